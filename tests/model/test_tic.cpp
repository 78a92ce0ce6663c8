// The tenants-in-common lines: eight "name|percent" lines written in row
// order, the first eight read back, and the co-owner count of a property.
#include "common/text/string_list.h"
#include "model/property.h"
#include "model/tic.h"

#include <gtest/gtest.h>

namespace {

// Fills the array from its first row on and leaves the other rows at their defaults. The index is
// not checked, so the list must not be longer than the array.
TTicArr rows(std::initializer_list<TTicRec> filled) {
    TTicArr a;
    size_t i = 0;
    for (const TTicRec& r : filled)
        a[i++] = r;
    return a;
}

TEST(TicLines, EightLinesInRowOrder) {
    // Writing replaces the list, so this line must be gone afterwards.
    StringList list{"left over"};
    TicArrToSL(list, rows({{"A", 50}, {"B", 30}, {"C", 20}}));
    EXPECT_EQ(list.lines(), QStringList({"A|50.0", "B|30.0", "C|20.0", " |0.0", " |0.0", " |0.0", " |0.0", " |0.0"}));

    // A name with a bar cannot split its line; thousands get commas.
    TicArrToSL(list, rows({{"Smith|Jones", 1234.5}, {"", 12.26}}));
    EXPECT_EQ(list[0], "Smith/Jones|1,234.5");
    // An empty name is written as one space, and the percent is rounded to one decimal, 12.26 to
    // 12.3.
    EXPECT_EQ(list[1], " |12.3");
    EXPECT_EQ(list.count(), 8);
}

TEST(TicLines, ReadingTakesTheFirstEightLines) {
    struct Case {
        QString line;
        QString name;
        double pct;
    };
    // Commas, spaces and a percent sign around the number are accepted. A missing or unreadable
    // percent gives 0 without losing the name, and a name of one space is kept as it is.
    const Case cases[] = {
        {"Ann|1,234.5", "Ann", 1234.5}, {"Bob|50.0", "Bob", 50}, {" |25", " ", 25}, {"Cy|abc", "Cy", 0},
        {"Dee| 12.5 %", "Dee", 12.5},   {"Eve", "Eve", 0},       {"", "", 0},
    };
    StringList list;
    for (const Case& c : cases)
        list.add(c.line);
    list.add("Gus|10");
    list.add("Ninth|99");  // after the eighth: ignored
    TTicArr a;
    // The cases fill rows 0 to 6, so Gus is the eighth line and must overwrite this row.
    a[7] = {"stale", 5};
    TicSLToArr(list, a);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line.toStdString());
        EXPECT_EQ(a[i].TicName, cases[i].name);
        EXPECT_DOUBLE_EQ(a[i].TicPct, cases[i].pct);
    }
    EXPECT_EQ(a[7].TicName, "Gus");
    EXPECT_DOUBLE_EQ(a[7].TicPct, 10);

    // A short list empties the rows it does not reach.
    TicSLToArr(StringList{"Solo|100.0"}, a);
    EXPECT_EQ(a[0].TicName, "Solo");
    EXPECT_EQ(a[1].TicName, "");
    EXPECT_EQ(a[7].TicPct, 0);
}

TEST(TicLines, CountOnlyRowsWithAPercent) {
    TProperty p;
    EXPECT_EQ(GetTicCount(p), 0);
    EXPECT_EQ(GetTicCountStr(p), "");
    // The percent decides, not the name: the nameless 30 counts and the named 0 does not, which
    // gives 3. A count of zero is shown as an empty text, not as "0".
    TicArrToSL(p.PropSLObj.TICSL, rows({{"A", 50}, {"Named only", 0}, {"", 30}, {"C", 20}}));
    EXPECT_EQ(GetTicCount(p), 3);
    EXPECT_EQ(GetTicCountStr(p), "3");
    TicArrToSL(p.PropSLObj.TICSL, TTicArr{});
    EXPECT_EQ(GetTicCount(p), 0);
    EXPECT_EQ(GetTicCountStr(p), "");
}

TEST(TicLines, TotalsOfZeroOrOneHundredAreValid) {
    struct Case {
        std::vector<double> pcts;
        bool valid;
    };
    // No shares at all is valid, since the total is then 0. Three times 33.3 makes 99.9 and fails,
    // so a gap of a tenth is not forgiven. The position of a share does not matter: 40 and 60 in
    // the last two rows pass.
    const Case cases[] = {
        {{}, true},
        {{50, 30, 20}, true},
        {{50, 30}, false},
        {{33.3, 33.3, 33.4}, true},
        {{33.3, 33.3, 33.3}, false},
        {{0, 0, 0, 0, 0, 0, 40, 60}, true},
        {{100.1}, false},
    };
    for (const Case& c : cases) {
        TTicArr a;
        for (size_t i = 0; i < c.pcts.size(); ++i)
            a[i].TicPct = c.pcts[i];
        EXPECT_EQ(TicTotalIsValid(a), c.valid) << testing::PrintToString(c.pcts);
    }
}

}  // namespace
