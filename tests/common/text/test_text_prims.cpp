/*
 * Checks the small text helpers by calling them with fixed inputs and comparing exact results.
 * Where a helper has many cases, they sit in a local table that a loop runs through. Character
 * positions count from 1, and a search gives 0 when nothing is found. In the find and prefix
 * helpers the text looked for comes before the text it is looked for in. Case is folded for A to Z
 * alone, so é and É stay different. What the replace code reports is read back through
 * testMessages().
 */
#include "common/text/text_prims.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {
const CharSet kDash = stCharSet(u"-");
}

// Blank covers more than spaces: full stops, commas, the NUL character and line ends count too,
// but a tab does not. One other character makes the whole text not blank, as in " . a".
TEST(TextPrims, BlankTest) {
    const struct {
        QString text;
        bool blank;
    } rows[] = {
        {"", true},   {" ,.", true}, {".", true},   {",", true},     {QString(QChar(0)) + "\r\n", true},
        {"0", false}, {"x", false},  {"\t", false}, {" . a", false},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(stBlank(r.text), r.blank) << r.text.toStdString();
        EXPECT_EQ(stNotBlank(r.text), !r.blank);
    }
    // An empty list holds nothing that is not blank, so it passes.
    EXPECT_TRUE(stAllBlank({}));
    EXPECT_TRUE(stAllBlank({" ", ".,"}));
    EXPECT_FALSE(stAllBlank({" ", "a"}));
}

TEST(TextPrims, CharactersAndFilling) {
    EXPECT_EQ(stCharCount("banana", 'a'), 3);
    EXPECT_TRUE(stHasChar("banana", 'n'));
    EXPECT_FALSE(stHasChar("banana", 'x'));
    QString t = "abc";
    stSetChar(t, 2, 'X');
    EXPECT_EQ(t, "aXc");
    // 0 and 4 lie just outside a text of three characters. A write there is dropped: the text
    // neither changes nor grows.
    for (int outside : {0, -1, 4, 100}) {
        stSetChar(t, outside, 'Z');
        EXPECT_EQ(t, "aXc");
    }
    EXPECT_EQ(stDeleteLastChar("abc"), "ab");
    EXPECT_EQ(stDeleteLastChar(""), "");
    EXPECT_EQ(stLastChar("abc"), QChar('c'));
    // Empty text gives a space rather than a null character.
    EXPECT_EQ(stLastChar(""), QChar(' '));
    EXPECT_EQ(stRepeatChar(3, '*'), "***");
    EXPECT_EQ(stStringOfChar(-2, '*'), "");
    EXPECT_EQ(stSpaces(2), "  ");
    EXPECT_EQ(stPadLeft("7", '0', 3), "007");
    // Padding does not cut: a text longer than the width comes back whole.
    EXPECT_EQ(stPadLeft("1234", '0', 3), "1234");
    EXPECT_EQ(stPadLeftPrim("ab", ' ', 2), "ab");
}

TEST(TextPrims, SetsHoldEightBitCodesOnly) {
    // The low byte of U+0101 is 1. With code 1 in the set, a lookup that kept just the low eight
    // bits would take ā for a member.
    CharSet aAndOne = stCharSet(u"a");
    aAndOne.set(1);
    EXPECT_EQ(stKeepChars(QString::fromUtf8("aā"), aAndOne), "a");  // U+0101 is not code 1
    EXPECT_EQ(stStripChars(QString::fromUtf8("aā"), aAndOne), QString::fromUtf8("ā"));
    EXPECT_EQ(stStripChars("a-b-c", kDash), "abc");
    EXPECT_TRUE(stAllCharsInSet("---", kDash));
    // Empty text does not count as all in the set, whereas stAllBlank accepts an empty list.
    EXPECT_FALSE(stAllCharsInSet("", kDash));
    EXPECT_FALSE(stAllCharsInSet("-a", kDash));
    // The upper end may lie past 255 and the codes up to 255 still get in. In the next check 0x1FF
    // has 0xFF as its low byte, yet stays out even of the full set.
    EXPECT_TRUE(stInSet(QChar(0xFF), stCharRange(250, 300)));
    EXPECT_FALSE(stInSet(QChar(0x1FF), stCharRange(0, 255)));
}

TEST(TextPrims, Trims) {
    // These helpers share one signature, so a row can hold the function itself. The deletions of
    // one or two leading spaces take at most that many: three spaces less two leave one.
    // stTabsToSingleSpaces drops the space at the start but keeps the one at the end.
    const struct {
        QString (*fn)(const QString&);
        QString in, out;
    } rows[] = {
        {stTrim, QString(QChar(0)) + " \ta\tb \x1f", "a\tb"},
        {stTrimLeft, "  a  ", "a  "},
        {stTrimRight, "  a  ", "  a"},
        {stTrim, QString::fromUtf8("\u00a0a\u00a0"), QString::fromUtf8("\u00a0a\u00a0")},  // not 0..32
        {stTrimRightSpacesCommas, ", a ,, ", ", a"},
        {stTrimSpacesCommas, ", a ,, ", "a"},
        {stTrimLeadingDigits, "12 Main St ", "Main St"},
        {stTrimRightAddSpace, "abc \t\n", "abc "},
        {stDeleteLeadingSpace, "  a", " a"},
        {stDeleteLeadingSpace, "a", "a"},
        {stDeleteTwoLeadingSpaces, "   a", " a"},
        {stDeleteTwoLeadingSpaces, " a", "a"},
        {stSqueezeSpacesTrim, "  a   b  ", "a b"},
        {stTabsToSingleSpaces, "\ta\t\t b\t", "a b "},
        {stRemoveQuotes, QString::fromUtf8("\"a\u201cb\u201d'c"), "ab'c"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.fn(r.in), r.out) << r.in.toStdString();
    EXPECT_EQ(stTrimChars("--a-b--", kDash), "a-b");
    EXPECT_EQ(stTrimLeftChars("----", kDash), "");
    EXPECT_EQ(stTrimRightChars("-a--", kDash), "-a");
    // The run at the start goes completely and the later runs shrink to one space, so one is left
    // at the end, unlike with stSqueezeSpacesTrim.
    EXPECT_EQ(stSqueezeChar("  a   b  ", ' '), "a b ");
}

TEST(TextPrims, ComparisonsUseAsciiCase) {
    EXPECT_TRUE(stSameTrim(" a ", "a"));
    EXPECT_FALSE(stSameTrim("a", "A"));
    EXPECT_TRUE(stSameTextTrim(" Main ", "MAIN"));
    EXPECT_FALSE(stSameTextTrim(QString::fromUtf8("é"), QString::fromUtf8("É")));
    EXPECT_TRUE(stSameTextAny("yes", {"No", " YES "}));
    EXPECT_FALSE(stSameTextAny("yes", {}));
    EXPECT_TRUE(stEqualsAny("b", {"a", "b"}));
    EXPECT_FALSE(stEqualsAny("B", {"a", "b"}));
    EXPECT_TRUE(stStartsWith("ab", "abc"));
    EXPECT_FALSE(stStartsWith("AB", "abc"));
    // An empty prefix does not match, although QString::startsWith would accept it.
    EXPECT_FALSE(stStartsWith("", "abc"));
    EXPECT_TRUE(stStartsWithText("AB", "abc"));
    EXPECT_FALSE(stStartsWithText("", "abc"));
    EXPECT_FALSE(stStartsWithText("abcd", "abc"));
    EXPECT_TRUE(stContainsText(" MAIN ", "12 main st"));
    // An empty text is not found anywhere, although QString::contains would say it is.
    EXPECT_FALSE(stContainsText("", "12 main st"));
    EXPECT_FALSE(stContainsText("  ", "12 main st"));
    EXPECT_TRUE(stContainsAnyText({"x", "ST"}, "12 main st"));
    EXPECT_FALSE(stContainsAnyText({"x"}, "12 main st"));
    EXPECT_TRUE(stHasLineFeed("a\nb"));
    EXPECT_FALSE(stHasLineFeed("a\rb"));
    EXPECT_EQ(stIfThen(true, "a", "b"), "a");
    EXPECT_EQ(stUpperCase(QString::fromUtf8("aé")), QString::fromUtf8("Aé"));
    EXPECT_EQ(stLowerCase("ABc"), "abc");
    EXPECT_LT(stCompareText("apple", "Banana"), 0);
    EXPECT_EQ(stCompareText("ABC", "abc"), 0);
    // The m is the fourth character. The next call heeds case, finds nothing and gives 0.
    EXPECT_EQ(stPosText("MAIN", "12 main st"), 4);
    EXPECT_EQ(stPos("MAIN", "12 main st"), 0);
    // The search starts at position 3, so the a at 2 is passed over and the one at 4 is found.
    EXPECT_EQ(stPos("a", "banana", 3), 4);
}

TEST(TextPrims, Replacing) {
    // The replacement contains the target. Text just put in must not be searched again, or the
    // work would never end: three a's become three pairs.
    EXPECT_EQ(stReplaceAll("a", "aa", "banana"), "baanaanaa");
    EXPECT_EQ(ReplacePrim("x", "y", "xXx", stNoCase), "yyy");
    EXPECT_EQ(ReplacePrim("x", "y", "xXx", stCase), "yXy");
    // Matches are taken from the left without overlap: the first two a's become b and one a
    // remains.
    EXPECT_EQ(ReplacePrim("aa", "b", "aaa", stCase), "ba");
    // An empty target leaves the text as it is.
    EXPECT_EQ(ReplacePrim("", "b", "aaa", stCase), "aaa");
    EXPECT_EQ(ReplacePrim("a", "a", "aaa", stCase), "aaa");
    // Mended: a DEL already in the text stays as it is.
    const QString del(QChar(127));
    EXPECT_EQ(stReplaceAll("a", "b", "a" + del + "a"), "b" + del + "b");
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // A DEL in the target is another matter than one in the text: it is reported. The check for no
    // messages therefore has to come before this call.
    EXPECT_EQ(stReplaceAll("a" + del, "b", "abc"), "abc");
    EXPECT_EQ(testMessages().texts(), QStringList{"ReplacePrim, DEL in Target"});

    // The starting value does not limit the search: with 7 the "One" at position 1 is still
    // replaced. Both pos and t are changed in place, and pos ends at 0, the value for nothing
    // found.
    int pos = 7;
    QString t = "One one ONE";
    stReplaceAllTextPrim(pos, t, "one", "1");
    EXPECT_EQ(t, "1 1 1");
    EXPECT_EQ(pos, 0);
    stReplaceAllPrim(pos, t, "1", "one");
    EXPECT_EQ(t, "one one one");

    EXPECT_EQ(stReplaceFirst("a", "o", "banana"), "bonana");
    EXPECT_EQ(stReplaceFirst("x", "o", "banana"), "banana");
    EXPECT_EQ(stDeleteFirst("an", "banana"), "bana");
    EXPECT_EQ(stDeleteFirst("AN", "banana"), "banana");
    EXPECT_EQ(stDeleteFirstText("AN", "banana"), "bana");
    EXPECT_EQ(stDeleteSuffix("file.txt", ".txt"), "file");
    EXPECT_EQ(stDeleteSuffix("file.txt", ".TXT"), "file.txt");
    EXPECT_EQ(stUpCaseFirst("abc"), "Abc");
    EXPECT_EQ(stUpCaseFirst(QString::fromUtf8("éa")), QString::fromUtf8("éa"));
    EXPECT_EQ(stUpCaseFirst(""), "");
    // Just the first ampersand is doubled. A text whose first one is already doubled stays as it
    // is.
    EXPECT_EQ(stDoubleAmpersands("A & B & C"), "A && B & C");
    EXPECT_EQ(stDoubleAmpersands("A && B"), "A && B");
    EXPECT_EQ(stDoubleAmpersands("AB"), "AB");
}

TEST(TextPrims, BooleanTexts) {
    EXPECT_EQ(stBoolToStr(true), "True");
    EXPECT_EQ(stBoolToStr(false), "False");
    EXPECT_TRUE(stStrToBool(" tRUE "));
    // "True" is read in any case and with spaces around it, but "Yes" is not a true value here.
    // stYNToBool below is stricter and heeds case.
    EXPECT_FALSE(stStrToBool("Yes"));
    EXPECT_EQ(stBoolToYN(true), "Y");
    EXPECT_TRUE(stYNToBool("Y"));
    EXPECT_FALSE(stYNToBool("y"));
    EXPECT_EQ(stBoolToYesNo(false), "No");
}

TEST(TextPrims, Masks) {
    // A "*" takes any run of characters, but empty text matches the empty mask and not "*". "*.*"
    // does not need a dot. For "*abd" in "abcabd" the star must give up the "ab" at the start and
    // try again further on.
    const struct {
        const char* text;
        const char* mask;
        bool match;
    } rows[] = {
        {"Report.txt", "*.txt", true},
        {"report.TXT", "*.txt", false},
        {"README", "*.*", true},
        {"", "*", false},
        {"", "", true},
        {"a", "", false},
        {"ab", "a?", true},
        {"a", "a?", false},
        {"abcabd", "*abd", true},
        {"abcabd", "a*c*d", true},
        {"abc", "a*b", false},
        {"a.b.c", "*.c", true},
        {"abc", "abc*", true},
        {"abc", "***", true},
        {"x", "?*", true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(stMatchesMask(r.text, r.mask), r.match) << r.text << " ~ " << r.mask;
    // Both numbers are starting positions: matching begins at the third character, so "abc" is
    // held against "a*".
    EXPECT_TRUE(stMatchMaskPrim("xxabc", 3, "a*", 1));
    // A pathological mask stays fast.
    EXPECT_FALSE(stMatchesMask(QString(200, 'a'), "*a*a*a*a*a*a*a*a*a*b"));
}

TEST(TextPrims, WidthsThroughAWidthFunction) {
    // Every character is one unit wide, so the expected widths can be counted by hand.
    const TextWidthFn oneEach = [](const QString& s) { return double(s.size()); };
    EXPECT_EQ(stTextWidth("abcd", oneEach), 4.0);
    EXPECT_EQ(stEllipsisToWidth(oneEach, "short", 5), "short");
    // The dots count towards the width: four letters and three dots make 7. In the next call the
    // width is too small even for the dots, and they come back all the same.
    EXPECT_EQ(stEllipsisToWidth(oneEach, "longer text", 7), "long...");
    EXPECT_EQ(stEllipsisToWidth(oneEach, "longer text", 1), "...");

    // A line takes whole words while length divided by perUnit fits: 13 characters at 2 per unit
    // are 6.5 wide and fit in 8. With width 0 one character is still taken, so a caller that keeps
    // splitting the rest comes to an end.
    const struct {
        QString text;
        double width, perUnit;
        QString line, rest;
    } rows[] = {
        {"one two three", 8, 1, "one two", "three"},
        {"  one two three  ", 20, 1, "one two three", ""},
        {"one two three", 1000, 0, "one two three", ""},  // zero divisor always fits
        {"one two three", 4, 1, "one", "two three"},
        {"one two three", 8, 2, "one two three", ""},  // 13 / 2 characters per unit
        // Mended: an over-wide first word is broken, nothing lost.
        {"abcdefghij", 4, 1, "abcd", "efghij"},
        {"abcdefghij klm", 4, 1, "abcd", "efghij klm"},
        {"abc", 0, 1, "a", "bc"},
        {"", 4, 1, "", ""},
    };
    for (const auto& r : rows) {
        // Both outputs start with other text, so the empty row shows that they are overwritten
        // too.
        QString line = "x", rest = "y";
        stSplitLineToWidth(r.text, line, rest, r.width, r.perUnit);
        EXPECT_EQ(line, r.line) << r.text.toStdString();
        EXPECT_EQ(rest, r.rest) << r.text.toStdString();
    }
}

TEST(TextPrims, FillSReplacesEachPlaceInOrderAndNeverAValueItPutIn) {
    // Places without a value keep their "%s", and values without a place are ignored. In the last
    // row the first value itself holds "%s"; the second value skips it and goes to the format's
    // own second place.
    const struct {
        QString format;
        QStringList values;
        QString filled;
    } rows[] = {
        {"Program Version: %s;Data Version: %s", {"12.30", "12.18"}, "Program Version: 12.30;Data Version: 12.18"},
        {"%s and %s", {"one"}, "one and %s"},
        {"no places", {"x"}, "no places"},
        {"\"%s\";;%s", {"/data/100%s.qadb", "disk is full"}, "\"/data/100%s.qadb\";;disk is full"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(stFillS(r.format, r.values), r.filled) << r.format.toStdString();
}
