// The StringList class: lines with numbers, sorted and unsorted lists,
// duplicates, the text form.
#include "common/text/string_list.h"
#include "common/text/text_prims.h"

#include <gtest/gtest.h>

namespace {

QStringList linesOf(const StringList& sl) { return sl.lines(); }

TEST(StringListClass, UnsortedKeepsOrderAndNumbers) {
    StringList sl;
    EXPECT_TRUE(sl.isEmpty());
    EXPECT_EQ(sl.add("b", 2), 0);
    EXPECT_EQ(sl.add("a", -7), 1);
    EXPECT_EQ(sl.insert(0, "c", 9), 0);
    EXPECT_EQ(linesOf(sl), QStringList({"c", "b", "a"}));
    EXPECT_EQ(sl.object(0), 9);
    EXPECT_EQ(sl.object(2), -7);
    EXPECT_EQ(sl.object(3), 0);  // invalid index
    EXPECT_EQ(sl.object(-1), 0);
    EXPECT_EQ(sl.line(5), QString());
    sl.setObject(1, 0x7fffffffffffLL);
    EXPECT_EQ(sl.object(1), 0x7fffffffffffLL);
    sl.exchange(0, 2);
    EXPECT_EQ(linesOf(sl), QStringList({"a", "b", "c"}));
    EXPECT_EQ(sl.object(0), -7);
    EXPECT_TRUE(sl.removeAt(1));
    EXPECT_FALSE(sl.removeAt(2));
    EXPECT_EQ(linesOf(sl), QStringList({"a", "c"}));
    EXPECT_EQ(sl.object(1), 9);
    EXPECT_EQ(sl.indexOf("C"), 1);
    EXPECT_EQ(sl.indexOf("x"), -1);
}

TEST(StringListClass, SortedListsOrderIgnoringAsciiCaseAndFindByBinarySearch) {
    StringList sl{"pear", "Apple", "banana", "apple", "_x", "Zed"};
    sl.setSorted(true);
    // A to Z fold to capitals: "_" (95) sorts after the letters, and equal
    // lines keep the order they came in.
    EXPECT_EQ(linesOf(sl), QStringList({"Apple", "apple", "banana", "pear", "Zed", "_x"}));
    EXPECT_EQ(sl.add("Cherry", 5), 3);
    EXPECT_EQ(sl.line(3), "Cherry");
    EXPECT_EQ(sl.object(3), 5);
    EXPECT_EQ(sl.add("APPLE"), 2);  // after the equal lines
    int pos = -1;
    EXPECT_TRUE(sl.find("BANANA", pos));
    EXPECT_EQ(sl.line(pos), "banana");
    EXPECT_FALSE(sl.find("carrot", pos));
    EXPECT_EQ(sl.line(pos), "Cherry");  // where it would go
    EXPECT_EQ(sl.indexOf("zED"), 6);
    EXPECT_EQ(sl.indexOf("Apple"), 0);
    EXPECT_EQ(sl.insert(0, "aaa"), 0);  // the position is ignored, the order kept
    EXPECT_EQ(sl.insert(0, "zzz"), 8);
    // Changing a line moves it to its place with its number.
    int at = sl.setLine(sl.indexOf("Cherry"), "Zebra");
    EXPECT_EQ(sl.line(at), "Zebra");
    EXPECT_EQ(sl.object(at), 5);
    for (int i = 1; i < sl.count(); ++i)
        EXPECT_LE(stCompareText(sl.line(i - 1), sl.line(i)), 0) << i;
}

TEST(StringListClass, IgnoreDuplicatesAddsATextOnce) {
    StringList sl;
    sl.setSorted(true);
    sl.setIgnoreDuplicates(true);
    EXPECT_EQ(sl.add("Main St"), 0);
    EXPECT_EQ(sl.add("Elm"), 0);
    EXPECT_EQ(sl.add("MAIN ST", 4), 1);  // found, nothing added
    EXPECT_EQ(sl.count(), 2);
    EXPECT_EQ(sl.object(1), 0);
    sl.setLines({"b", "a", "B", "c"});
    EXPECT_EQ(linesOf(sl), QStringList({"a", "b", "c"}));
}

TEST(StringListClass, NonAsciiCharactersCompareByCode) {
    EXPECT_EQ(stCompareText("abc", "ABC"), 0);
    EXPECT_LT(stCompareText("ab", "abc"), 0);
    EXPECT_NE(stCompareText(QString::fromUtf8("é"), QString::fromUtf8("É")), 0);
    EXPECT_LT(stCompareText("z", QString::fromUtf8("é")), 0);
    StringList sl{QString::fromUtf8("東京"), QString::fromUtf8("Zürich"), "Bern"};
    sl.setSorted(true);
    EXPECT_EQ(linesOf(sl), QStringList({"Bern", QString::fromUtf8("Zürich"), QString::fromUtf8("東京")}));
    EXPECT_EQ(sl.indexOf(QString::fromUtf8("東京")), 2);
}

TEST(StringListClass, TextForm) {
    struct Row {
        const char* text;
        QStringList lines;
    } rows[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\nb", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"\n", {""}},
        {"a\n\n", {"a", ""}},
        {"a\rb\n", {"a\rb"}},  // a lone carriage return is part of the line
        {"  \n", {"  "}},
    };
    for (const Row& r : rows) {
        StringList sl;
        sl.setText(QString::fromUtf8(r.text));
        EXPECT_EQ(linesOf(sl), r.lines) << r.text;
        StringList back;
        back.setText(sl.text());
        EXPECT_EQ(linesOf(back), r.lines) << r.text;
    }
    StringList sl{"x", "", "y"};
    EXPECT_EQ(sl.text(), "x\n\ny\n");
    // A line ending in its own carriage return keeps it through the text form.
    StringList cr{"x\r", "y"};
    EXPECT_EQ(cr.text(), "x\r\r\ny\r\n");
    StringList crBack;
    crBack.setText(cr.text());
    EXPECT_EQ(linesOf(crBack), QStringList({"x\r", "y"}));
    EXPECT_EQ(StringList().text(), "");
}

TEST(StringListClass, EqualityComparesLinesAndNumbers) {
    StringList a{"x", "y"};
    StringList b(QStringList{"x", "y"});
    EXPECT_TRUE(a == b);
    b.setObject(1, 3);
    EXPECT_FALSE(a == b);
    int n = 0;
    for (const QString& s : a)
        n += int(s.size());
    EXPECT_EQ(n, 2);
}

}  // namespace
