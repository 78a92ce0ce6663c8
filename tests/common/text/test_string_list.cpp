// The sl* routines on string lists.
#include "common/text/string_list.h"

#include "common/text/words.h"

#include "tests/support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Turns the numbers stored beside the lines into texts, so that a test can compare them all at
// once. Checked together with lines(), it shows whether each number moved along with its line.
QStringList numbersOf(const StringList& sl) {
    QStringList out;
    for (int i = 0; i < sl.count(); ++i)
        out.append(QString::number(sl.object(i)));
    return out;
}

TEST(StringListSearch, IndexOfAndStartsWith) {
    // "Main St" and "main st" differ only in case, so a search that ignores case must return the
    // first, at 0, while one that respects it has to go on to 3.
    StringList sl{"Main St", "elm ave", "Oak", "main st"};
    EXPECT_EQ(slIndexOfText("MAIN ST", sl), 0);
    EXPECT_EQ(slIndexOf("ELM AVE", sl), 1);
    EXPECT_EQ(slIndexOf("Pine", sl), -1);
    EXPECT_TRUE(slContains("oak", sl));
    // The whole line has to match; a part of "Oak" is not enough.
    EXPECT_FALSE(slContains("oa", sl));
    EXPECT_EQ(slIndexOfText(u("ÉLM AVE"), sl), -1);

    // Sorting moves the lines already there, so the indexes below belong to the new order: Apple,
    // fig, pear. Searching a sorted list still ignores case.
    StringList sorted{"pear", "Apple", "fig"};
    sorted.setSorted(true);
    EXPECT_EQ(slIndexOf("APPLE", sorted), 0);
    EXPECT_EQ(slIndexOf("FIG", sorted), 1);
    EXPECT_EQ(slIndexOf("kiwi", sorted), -1);

    // The last argument says whether case is ignored. Every text starts with an empty one, yet an
    // empty prefix finds nothing.
    EXPECT_EQ(slIndexOfStartsWith("ELM", sl, true), 1);
    EXPECT_EQ(slIndexOfStartsWith("ELM", sl, false), -1);
    EXPECT_EQ(slIndexOfStartsWith("main", sl, false), 3);
    EXPECT_EQ(slIndexOfStartsWith("", sl, true), -1);
    EXPECT_EQ(slIndexOfStartsWith("a", StringList(), true), -1);

    // Valid indexes run from 0 to count() - 1, so an empty list has none.
    EXPECT_TRUE(slIndexValid(0, sl));
    EXPECT_TRUE(slIndexValid(3, sl));
    EXPECT_FALSE(slIndexValid(4, sl));
    EXPECT_FALSE(slIndexValid(-1, sl));
    EXPECT_FALSE(slIndexValid(0, StringList()));
}

TEST(StringListSearch, SortedWithoutDuplicates) {
    StringList sl{"b", "a"};
    // Sorts the lines now held and also sets the rule for later ones: "c" goes to its sorted
    // place, while "B" and "A" are dropped, because case is ignored and the spelling that came
    // first stays.
    slSetSortedNoDups(sl);
    EXPECT_EQ(sl.lines(), QStringList({"a", "b"}));
    sl.add("B");
    sl.add("c");
    sl.add("A");
    EXPECT_EQ(sl.lines(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(slContains("C", sl));
    slClear(sl);
    EXPECT_TRUE(sl.isEmpty());
}

TEST(StringListNumbers, ObjectsAndSortingByThem) {
    StringList sl;
    slAddObjectInt(sl, "twelve", 12);
    slAddObjectInt(sl, "three", 3);
    slAddObjectInt(sl, "seven", 7);
    EXPECT_EQ(slGetObjectInt(sl, 0), 12);
    EXPECT_EQ(slGetObjectInt(sl, 3), 0);  // invalid index: 0, never a crash
    EXPECT_EQ(slGetObjectInt(sl, -2), 0);
    // The order is that of the numbers. Compared as texts, "12" would come before "3".
    slSortByObjectInt(sl);
    EXPECT_EQ(sl.lines(), QStringList({"three", "seven", "twelve"}));
    EXPECT_EQ(numbersOf(sl), QStringList({"3", "7", "12"}));

    // Negative numbers in numeric order; equal numbers keep their order.
    StringList mixed;
    slAddObjectInt(mixed, "a", -5);
    slAddObjectInt(mixed, "b", 12);
    slAddObjectInt(mixed, "c", 3);
    slAddObjectInt(mixed, "d", 3);
    slAddObjectInt(mixed, "e", -40);
    // Does not fit in 32 bits, so both the stored number and the comparison have to be wider than
    // that.
    slAddObjectInt(mixed, "f", 5000000000LL);
    slAddObjectInt(mixed, "g", 3);
    // Three lines carry the number 3. They must come out as c, d, g, the order in which they were
    // added, so the sort has to be stable.
    slSortByObjectInt(mixed);
    EXPECT_EQ(numbersOf(mixed), QStringList({"-40", "-5", "3", "3", "3", "12", "5000000000"}));
    EXPECT_EQ(mixed.lines(), QStringList({"e", "a", "c", "d", "g", "b", "f"}));

    StringList three;
    slAddObjectInt(three, "x", -5);
    slAddObjectInt(three, "y", 12);
    slAddObjectInt(three, "z", 3);
    slSortByObjectInt(three);
    EXPECT_EQ(numbersOf(three), QStringList({"-5", "3", "12"}));

    // With no lines there is no first element to start from, and the sort must simply return.
    StringList empty;
    slSortByObjectInt(empty);
    EXPECT_TRUE(empty.isEmpty());
}

TEST(StringListNumbers, ReverseKeepsEachLinesNumber) {
    StringList sl;
    slAddObjectInt(sl, "a", 1);
    slAddObjectInt(sl, "b", 2);
    slAddObjectInt(sl, "c", 3);
    // Each number has to move with its line: "c" comes first and still carries 3.
    slReverse(sl);
    EXPECT_EQ(sl.lines(), QStringList({"c", "b", "a"}));
    EXPECT_EQ(numbersOf(sl), QStringList({"3", "2", "1"}));
    StringList one{"x"};
    slReverse(one);
    EXPECT_EQ(one.lines(), QStringList({"x"}));
}

TEST(StringListAdding, NotBlankArraysAndWords) {
    StringList sl{"keep"};
    // Blank means nothing but spaces, commas and points, so this line is skipped. "0" is real
    // content and is kept, and what is kept is not trimmed, as " b" shows.
    slAddNotBlank(sl, " ,. ");
    slAddNotBlank(sl, "");
    slAddNotBlank(sl, "0");
    slAddArrNotBlank(sl, {"a", ".", " b"});
    EXPECT_EQ(sl.lines(), QStringList({"keep", "0", "a", " b"}));
    // Replaces the old lines instead of adding to them, and line break characters count as blank
    // too.
    slSetFromArr(sl, {"", "x", "\r\n"});
    EXPECT_EQ(sl.lines(), QStringList({"x"}));

    // The text is cut at ";" alone. Blank pieces are dropped, but the others keep their outer
    // spaces, so "one;   ;  two" gives "one" and "  two".
    struct Row {
        const char* text;
        QStringList lines;
    } rows[] = {
        {"one;   ;  two", {"one", "  two"}},
        {"a;b;c", {"a", "b", "c"}},
        {";;a;", {"a"}},
        {"", {}},
        {"東京;Zürich", {u("東京"), u("Zürich")}},
        {"Zürich東京", {u("Zürich東京")}},  // no character but ";" ends a piece
        {" x ; y", {" x ", " y"}},
    };
    for (const Row& r : rows) {
        // The line "old" must be gone afterwards, even for an empty text, which leaves an empty
        // list.
        StringList w{"old"};
        slSetFromWords(w, u(r.text));
        EXPECT_EQ(w.lines(), r.lines) << r.text;
    }
}

TEST(StringListAdding, TextLines) {
    // Blank lines at the end are dropped, those before or between other lines are kept: "\n\na"
    // gives three lines, "a\n\n" only one. A carriage return is taken out wherever it stands and
    // never ends a line by itself, so "x\ry" stays one line.
    struct Row {
        const char* text;
        QStringList lines;
    } rows[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n   ", {"a"}},
        {"\n\na", {"", "", "a"}},
        {"a\n\n", {"a"}},
        {"", {}},
        {"\n", {}},
        {"x\ry", {"xy"}},
    };
    for (const Row& r : rows) {
        StringList sl;
        slAddTextLines(r.text, sl);
        EXPECT_EQ(sl.lines(), r.lines) << r.text;
    }
    // The call adds to the list and leaves what was there.
    StringList sl{"first"};
    slAddTextLines("second\nthird", sl);
    EXPECT_EQ(sl.lines(), QStringList({"first", "second", "third"}));
}

TEST(StringListChanging, DeletingAndEditingLines) {
    StringList sl{"a", "b", "c"};
    EXPECT_TRUE(slDeleteIfValid(1, sl));
    // Index 2 was valid a moment ago, but the deletion before it left only two lines.
    EXPECT_FALSE(slDeleteIfValid(2, sl));
    EXPECT_FALSE(slDeleteIfValid(-1, sl));
    EXPECT_EQ(sl.lines(), QStringList({"a", "c"}));

    StringList blanks{"", " ,", "x", "", ".", "y", " "};
    // A copy, since the same start is needed twice. The first call stops at "x" and leaves the
    // blank lines behind it; the second removes them everywhere.
    StringList lead = blanks;
    slDeleteLeadingBlankLines(lead);
    EXPECT_EQ(lead.lines(), QStringList({"x", "", ".", "y", " "}));
    slDeleteBlankLines(blanks);
    EXPECT_EQ(blanks.lines(), QStringList({"x", "y"}));
    // No line with text ends the search here, so it has to stop when the list runs out.
    StringList allBlank{" ", ""};
    slDeleteLeadingBlankLines(allBlank);
    EXPECT_TRUE(allBlank.isEmpty());

    // Straight and curly quotes are both removed. The numbers are checked because a line that is
    // rewritten must not lose the one stored with it.
    StringList quotes;
    slAddObjectInt(quotes, u("\"Big\" “Top”"), 4);
    slAddObjectInt(quotes, "plain", 5);
    slRemoveQuotes(quotes);
    EXPECT_EQ(quotes.lines(), QStringList({"Big Top", "plain"}));
    EXPECT_EQ(numbersOf(quotes), QStringList({"4", "5"}));

    // The suffix has to match in case, so "c.QADB" stays whole. A line that is nothing but the
    // suffix becomes empty and is not deleted, which keeps the count and the positions.
    StringList files{"a.qadb", "b.txt", "c.QADB", ".qadb"};
    slDeleteSuffixAll(".qadb", files);
    EXPECT_EQ(files.lines(), QStringList({"a", "b.txt", "c.QADB", ""}));

    // A limit above the count changes nothing and adds no lines. Zero and negative limits both
    // empty the list.
    StringList limit{"1", "2", "3"};
    slLimitCount(limit, 5);
    EXPECT_EQ(limit.count(), 3);
    slLimitCount(limit, 2);
    EXPECT_EQ(limit.lines(), QStringList({"1", "2"}));
    slLimitCount(limit, 0);
    EXPECT_TRUE(limit.isEmpty());
    StringList negative{"1"};
    slLimitCount(negative, -3);
    EXPECT_TRUE(negative.isEmpty());
}

TEST(StringListChanging, JoinToOneLine) {
    // A single line is already joined, so it is left untouched, outer spaces included.
    StringList one{"  only  "};
    slJoinToOneLine(one);
    EXPECT_EQ(one.lines(), QStringList({"  only  "}));
    StringList two{"first", "    second"};
    slJoinToOneLine(two);
    EXPECT_EQ(two.lines(), QStringList({"first second"}));
    // One space goes between two lines, and a line loses its leading spaces but not a leading tab
    // or its trailing spaces. "a " plus a space plus "\tb" thus has two spaces before the tab, and
    // the empty line leaves two before "c".
    StringList three{"a ", "\tb", "", "c"};
    slJoinToOneLine(three);
    EXPECT_EQ(three.lines(), QStringList({"a  \tb  c"}));
    StringList none;
    slJoinToOneLine(none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(StringListWrapping, WordsFitTheWidthAndNoneIsDropped) {
    StringList target{"old"};
    // The third argument says whether to add to the target. Here it is false, so "old" goes. A
    // width of 8 at 1 character each allows 8 characters: "one two" takes 7, and "three" no longer
    // fits.
    slWrapLineTo("one two three", target, false, 8, 1);
    EXPECT_EQ(target.lines(), QStringList({"one two", "three"}));
    slWrapLineTo("four", target, true, 8, 1);
    EXPECT_EQ(target.lines(), QStringList({"one two", "three", "four"}));

    // 10 characters per inch, 1 inch: lines of at most 10 characters.
    StringList src{"the quick brown fox jumps over the lazy dog", "", "abcdefghijklmnopqrstuvwxy z"};
    StringList out;
    slWrapLinesTo(src, out, false, 1.0, 10);
    QStringList words;
    for (const QString& l : out) {
        EXPECT_LE(l.size(), 10) << l.toStdString();
        EXPECT_FALSE(l.isEmpty());
        words.append(l);
    }
    // All spaces are taken out before comparing, so the places where lines were broken do not
    // matter, but a letter lost or repeated does.
    EXPECT_EQ(words.join(' ').split(' ', Qt::SkipEmptyParts).join(""),
              QString("thequickbrownfoxjumpsoverthelazydogabcdefghijklmnopqrstuvwxyz"));
    // "the quick" has 9 characters, and " brown" would make it 15.
    EXPECT_EQ(out.line(0), "the quick");
    EXPECT_TRUE(out.lines().contains("abcdefghij"));

    StringList inPlace{"aa bb cc", "dd"};
    // "aa bb" has exactly 5 characters, so a line may fill the width completely. "cc" is not
    // joined with "dd", because each source line is wrapped by itself.
    slWrapLines(inPlace, 5, 1);
    EXPECT_EQ(inPlace.lines(), QStringList({"aa bb", "cc", "dd"}));

    // The source may be the target.
    StringList self{"aa bb cc"};
    // The original line stays because the call adds to the target. The lines it adds must not be
    // read as source in turn, or they would be wrapped again.
    slWrapLinesTo(self, self, true, 2, 1);
    EXPECT_EQ(self.lines(), QStringList({"aa bb cc", "aa", "bb", "cc"}));
}

TEST(StringListStates, NamesAndCodesMatchLineByLine) {
    StringList names;
    StringList codes;
    slAddUSStateNames(names);
    slAddUSStateCodes(codes);
    // ASSERT and not EXPECT, because the checks below address lines by position and make no sense
    // with another count: fifty states and the District of Columbia.
    ASSERT_EQ(names.count(), 51);
    ASSERT_EQ(codes.count(), 51);
    EXPECT_EQ(names.line(0), "Alabama");
    EXPECT_EQ(codes.line(0), "AL");
    const int dc = slIndexOf("District of Columbia", names);
    EXPECT_EQ(dc, 8);
    EXPECT_EQ(codes.line(dc), "DC");
    EXPECT_EQ(names.line(dc - 1), "Delaware");
    EXPECT_EQ(names.line(dc + 1), "Florida");
    EXPECT_EQ(names.line(50), "Wyoming");
    EXPECT_EQ(codes.line(50), "WY");
    // A name's position is looked up in one list and used in the other, so a single line missing
    // or swapped in either shows up. "Virginia" must find its own line and not "West Virginia".
    struct Pair {
        const char* name;
        const char* code;
    } pairs[] = {{"Alaska", "AK"},   {"Arizona", "AZ"},  {"Iowa", "IA"},         {"Maine", "ME"},
                 {"Missouri", "MO"}, {"Montana", "MT"},  {"Nebraska", "NE"},     {"Nevada", "NV"},
                 {"Texas", "TX"},    {"Virginia", "VA"}, {"West Virginia", "WV"}};
    for (const Pair& p : pairs)
        EXPECT_EQ(codes.line(slIndexOf(p.name, names)), p.code) << p.name;
    QStringList sortedNames = names.lines();
    std::sort(sortedNames.begin(), sortedNames.end());
    EXPECT_EQ(sortedNames, names.lines());  // alphabetical
    // The codes are set once more after duplicates have been forbidden, so a code listed twice
    // would leave fewer than 51.
    StringList unique = codes;
    slSetSortedNoDups(unique);
    unique.setLines(codes.lines());
    EXPECT_EQ(unique.count(), 51);
}

TEST(StringListJoining, ToOneText) {
    StringList sl{"a", "", "b"};
    // The separator goes between lines and never after the last. An empty line still takes its
    // place, except in slToStrConcat, where it leaves no trace.
    EXPECT_EQ(slToStrCR(sl), "a\r\rb");
    EXPECT_EQ(slToStrCommas(sl), "a, , b");
    EXPECT_EQ(slToStrConcat(sl), "ab");
    // An empty line is written as one space, so that its field is not empty between two bars.
    EXPECT_EQ(slToStrBars(sl), "a| |b");
    EXPECT_EQ(slToStrBars(StringList()), "");
    EXPECT_EQ(slToStrCR(StringList()), "");
    // A "|" inside a line never makes a new field.
    EXPECT_EQ(slToStrBars({"A|B", "12", "|"}), "A/B|12|/");
    EXPECT_EQ(slToStrBars({"x"}), "x");
    EXPECT_EQ(slToStrBars({"  "}), "  ");

    // Read back field by field, every line comes back in its place.
    const StringList tenants{"Ann|Bob", "", "12.5", "|", "last"};
    const QString line = slToStrBars(tenants);
    EXPECT_EQ(stWordCount(line, "|"), tenants.count());
    // Not quite the lines that went in: a bar inside a line was turned into "/", and the empty
    // line into a space. What has to be kept is the number of fields and their order.
    const QStringList expected{"Ann/Bob", " ", "12.5", "/", "last"};
    for (int i = 0; i < tenants.count(); ++i)
        EXPECT_EQ(stExtractBarField(i + 1, line), expected.at(i)) << i;
}

TEST(StringListReading, RunningReadersAndWholeNumbers) {
    StringList sl{"2.5", "$1,234.50"};
    // The readers take the index by reference and move it on with every call, even past the end,
    // where they give 0, false or an empty text. Three reads on two lines therefore leave it at 3.
    int i = 0;
    EXPECT_DOUBLE_EQ(slNextDbl(sl, i), 2.5);
    EXPECT_DOUBLE_EQ(slNextDbl(sl, i), 1234.5);
    EXPECT_DOUBLE_EQ(slNextDbl(sl, i), 0.0);
    EXPECT_EQ(i, 3);

    // The spaces around " true " do not keep it from being read as true.
    StringList words{"first", " true ", "False"};
    i = 0;
    EXPECT_EQ(slNextStr(words, i), "first");
    EXPECT_TRUE(slNextBool(words, i));
    EXPECT_FALSE(slNextBool(words, i));
    EXPECT_FALSE(slNextBool(words, i));
    EXPECT_EQ(slNextStr(words, i), "");
    EXPECT_EQ(i, 5);
    // A negative index is not valid either, but it moves on in the same way, so the next read
    // would get the first line.
    i = -1;
    EXPECT_EQ(slNextStr(words, i), "");
    EXPECT_EQ(i, 0);

    StringList ints{"42", "", "abc", "7.9"};
    EXPECT_EQ(slGetInt(ints, 0), 42);
    EXPECT_EQ(slGetInt(ints, 1), 0);
    // The fraction is cut off, not rounded: "7.9" gives 7.
    EXPECT_EQ(slGetInt(ints, 3), 7);
    EXPECT_EQ(slGetInt(ints, 4), 0);  // invalid index: 0
    EXPECT_EQ(slGetInt(ints, -1), 0);
}

// Each test gets a new fixture and with it a temporary folder of its own, deleted with the
// fixture, so no test sees the files of another.
class StringListFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The recorder is shared by all tests, and many below require that no message was
        // recorded.
        testMessages().clear();
    }
    QString path(const QString& name) const { return m_dir.path() + "/" + name; }
    // The marker text keeps a file that cannot be opened apart from an empty one, which matters
    // where an empty file is the wanted result.
    static QByteArray bytesOf(const QString& pf) {
        QFile f(pf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A void function because ASSERT_TRUE returns from it without a value. The file is closed when
    // f goes out of scope, so all bytes are written before the code under test reads them.
    static void writeBytes(const QString& pf, const QByteArray& bytes) {
        QFile f(pf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir m_dir;
};

TEST_F(StringListFiles, SaveAndLoadKeepEveryCharacter) {
    StringList sl{u("Zürich"), u("東京"), "", "  spaced  ", "a|b", u("emoji 😀")};
    const QString pf = path("lines.txt");
    ASSERT_TRUE(slSaveToFile(sl, pf));
    // The bytes are compared, not just the lines, to fix the format: UTF-8, no byte order mark,
    // and "\n" after every line including the last.
    EXPECT_EQ(bytesOf(pf), u("Zürich\n東京\n\n  spaced  \na|b\nemoji 😀\n").toUtf8());
    // The old line has to vanish, which shows that loading replaces the list.
    StringList back{"stale"};
    ASSERT_TRUE(slLoadFromFile(back, pf));
    EXPECT_EQ(back.lines(), sl.lines());
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(StringListFiles, AnEmptiedListLeavesAnEmptyFile) {
    const QString pf = path("list.txt");
    ASSERT_TRUE(slSaveToFile({"one", "two"}, pf));
    // Saving an empty list is no reason to skip the write, or the two old lines would come back at
    // the next load.
    ASSERT_TRUE(slSaveToFile(StringList(), pf));
    EXPECT_EQ(bytesOf(pf), QByteArray());
    StringList back{"x"};
    EXPECT_TRUE(slLoadFromFile(back, pf));
    EXPECT_TRUE(back.isEmpty());
    // An empty list saved where no file was creates an empty one.
    ASSERT_TRUE(slSaveToFile(StringList(), path("new.txt")));
    EXPECT_TRUE(QFile::exists(path("new.txt")));
}

TEST_F(StringListFiles, ReadsOtherLineBreaksAndLatin1) {
    // The last line has no break after it and still counts, and the empty one before it is kept.
    writeBytes(path("crlf.txt"), "a\r\nb\r\n\r\nc");
    StringList sl;
    ASSERT_TRUE(slLoadFromFile(sl, path("crlf.txt")));
    EXPECT_EQ(sl.lines(), QStringList({"a", "b", "", "c"}));

    // 0xE9 followed by a line break is not valid UTF-8, so the reader has to fall back to Latin-1,
    // where each byte is one character.
    writeBytes(path("latin1.txt"), QByteArray("caf\xe9\nna\xefve\n"));
    ASSERT_TRUE(slLoadFromFile(sl, path("latin1.txt")));
    EXPECT_EQ(sl.lines(), QStringList({u("café"), u("naïve")}));

    // The three bytes before "head" are the UTF-8 byte order mark. It must not end up in the first
    // line.
    writeBytes(path("bom.txt"), QByteArray("\xef\xbb\xbfhead\n"));
    ASSERT_TRUE(slLoadFromFile(sl, path("bom.txt")));
    EXPECT_EQ(sl.lines(), QStringList({"head"}));
}

TEST_F(StringListFiles, MissingFilesAndFolders) {
    StringList sl{"x"};
    // A failed load still empties the list, so a caller who ignores the result does not go on with
    // old lines.
    EXPECT_FALSE(slLoadFromFile(sl, path("missing.txt")));
    EXPECT_TRUE(sl.isEmpty());
    // Filled again, or the next check would pass on a list that was already empty.
    sl.add("y");
    EXPECT_FALSE(slLoadFromFile(sl, m_dir.path() + "/"));
    EXPECT_TRUE(sl.isEmpty());

    // A missing folder: nothing written, nothing said.
    EXPECT_FALSE(slSaveToFile({"x"}, path("nofolder/list.txt")));
    EXPECT_FALSE(QDir(path("nofolder")).exists());
    EXPECT_TRUE(testMessages().messages().empty());
    // A bare name has no folder to go into.
    EXPECT_FALSE(slSaveToFile({"x"}, "bare-name.txt"));
    EXPECT_FALSE(QFile::exists("bare-name.txt"));
    // A file without an extension is still a file.
    EXPECT_TRUE(slSaveToFile({"x"}, path("notes")));
    EXPECT_EQ(bytesOf(path("notes")), QByteArray("x\n"));
}

TEST_F(StringListFiles, APathWithoutAFileNameIsRefused) {
    const QString folder = m_dir.path() + "/";
    // A path with no file name is reported, while a missing folder only gives false. The path is
    // quoted in the message, so the empty one still shows as "".
    EXPECT_FALSE(slSaveToFile({"x"}, folder));
    EXPECT_TRUE(testMessages().has("Error: slSaveToFile, PF \"" + folder + "\" has no file"));
    EXPECT_FALSE(slSaveToFile({"x"}, ""));
    EXPECT_TRUE(testMessages().has("Error: slSaveToFile, PF \"\" has no file"));
    EXPECT_EQ(testMessages().messages().size(), 2u);
    // Hidden files are listed too, so a temporary file left by the refused call would be found.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
    // An empty list has nothing to lose: no message.
    testMessages().clear();
    // Still false, since nothing was saved, but with no lines at stake the message is left out.
    EXPECT_FALSE(slSaveToFile(StringList(), folder));
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(StringListFiles, SavingReplacesTheWholeFileAndLeavesNoTemporaryFile) {
    const QString pf = path("data.txt");
    // The first save is much longer than the second, so any rest of the old content would show
    // behind "short".
    StringList big;
    for (int i = 0; i < 1000; ++i)
        big.add(QString("line %1").arg(i));
    ASSERT_TRUE(slSaveToFile(big, pf));
    ASSERT_TRUE(slSaveToFile({"short"}, pf));
    EXPECT_EQ(bytesOf(pf), QByteArray("short\n"));
    // Exactly one file may remain, hidden ones included. A temporary file used for the save has to
    // be gone.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"data.txt"}));
    // A path naming a folder (no trailing "/") cannot be replaced by a file.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub.d"));
    EXPECT_FALSE(slSaveToFile({"x"}, path("sub.d")));
    EXPECT_TRUE(QFileInfo(path("sub.d")).isDir());
}

TEST_F(StringListFiles, EveryLineComesBackFromSaveAndLoad) {
    // Lines as lists hold them: carriage returns of their own (alone, at the
    // end, doubled), NULs, and lines of files whose breaks were "\n", "\r\n"
    // or mixed. Each list is saved and loaded three times over.
    const QChar nul(u'\0');
    // The hard case is a line that ends in a carriage return: followed by the "\n" of the file it
    // looks like a "\r\n" break, yet it has to come back with the return still on it. The pair of
    // empty lines must not shrink to one or none either.
    const QStringList cases[] = {
        {"ends in CR\r"},
        {"a\r", "b"},
        {"a", "b\r\r", ""},
        {"\r", "\r\r", "", "\r"},
        {"mid\rdle", "tail\r"},
        {QString("nul") + nul + "inside", QString(nul), QString("cr") + nul + "\r"},
        {"lf", "crlf", "", "mixed"},
        {"", ""},
    };
    const QString pf = path("round.txt");
    for (const QStringList& lines : cases) {
        StringList sl(lines);
        QByteArray firstBytes;
        // Each pass saves what the one before loaded. A change too small to notice in one round,
        // such as an added or dropped return, would grow, and the bytes would differ from those of
        // the first save.
        for (int pass = 0; pass < 3; ++pass) {
            ASSERT_TRUE(slSaveToFile(sl, pf));
            if (pass == 0)
                firstBytes = bytesOf(pf);
            EXPECT_EQ(bytesOf(pf), firstBytes) << lines.join('|').toStdString() << " pass " << pass;
            StringList back;
            ASSERT_TRUE(slLoadFromFile(back, pf));
            EXPECT_EQ(back.lines(), lines) << lines.join('|').toStdString() << " pass " << pass;
            sl = back;
        }
    }
    // A file read once keeps its lines through every later save and load.
    const QByteArray files[] = {"a\nb\n", "a\r\nb\r\n", "a\r\r\nb\n", "a\rb\r\n\r\n", QByteArray("x\0\r\ny\r", 7)};
    for (const QByteArray& bytes : files) {
        writeBytes(pf, bytes);
        // The first load decides what the lines are. The test makes no claim about them, only that
        // saving and loading again leaves them as they were.
        StringList first;
        ASSERT_TRUE(slLoadFromFile(first, pf));
        ASSERT_TRUE(slSaveToFile(first, pf));
        StringList again;
        ASSERT_TRUE(slLoadFromFile(again, pf));
        EXPECT_EQ(again.lines(), first.lines()) << bytes.toStdString();
    }
    EXPECT_TRUE(testMessages().messages().empty());
}

}  // namespace
