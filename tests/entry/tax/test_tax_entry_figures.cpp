// The figures of the cost-recovery and taxes dialogs without widgets: the
// basis allocation's totals check and its message, and the cost-recovery
// chart's points.
#include "entry/tax/tax_entry_figures.h"
#include "model/result_arrays.h"

#include <gtest/gtest.h>

namespace {

TEST(BasisTotals, PartsMustAddUpToTheWholeOrBeLeftEmpty) {
    struct Case {
        const char* label;
        bool pctMode;
        double land, improv, personal, basisShown;
        bool ok;
        double sum;
    };
    const Case cases[] = {
        {"20/75/5", true, 20, 75, 5, 200000, true, 100},
        {"20/75/4.95", true, 20, 75, 4.95, 200000, true, 99.95},
        {"20/75/4.8", true, 20, 75, 4.8, 200000, false, 99.8},
        {"100.05", true, 20, 75, 5.05, 0, true, 100.05},
        {"100.2", true, 20, 75, 5.2, 0, false, 100.2},
        {"empty", true, 0, 0, 0, 200000, true, 0},
        {"negative parts", true, -10, 100, 10, 200000, true, 100},
        {"80 %", true, 20, 60, 0, 200000, false, 80},
        // Dollars against the basis as shown: 300.45 shows as $300 under dollar rounding.
        {"dollars 100 + 200 of $300", false, 100, 200, 0, 300, true, 100},
        {"dollars of an unrounded $300.45", false, 100, 200, 0, 300.45, false, 100.0 * 300 / 300.45},
        {"dollars short", false, 50000, 140000, 0, 200000, false, 95},
        {"zero basis", false, 50000, 140000, 999, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const TBasisTotalsCheck r = CheckBasisTotals(c.pctMode, c.land, c.improv, c.personal, c.basisShown);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_NEAR(r.pctSum, c.sum, 1e-9);
    }
}

TEST(BasisTotals, TheMessageNamesTheSumInThreeLines) {
    EXPECT_EQ(BasisTotalsMessage(99.8), "Land, Improvements, and Personal;add up to 99.80%,;but should add up to 100%.");
    EXPECT_EQ(BasisTotalsMessage(1234.5), "Land, Improvements, and Personal;add up to 1,234.50%,;but should add up to 100%.");
}

TEST(CostRecChartPointList, AnnualRatesOfThePointMonthsTheLastTakingTheMonthBefore) {
    auto ar = TMonthArrObj::Create();
    for (int m = 1; m <= 130; ++m)
        ar->cfCostRecImprovPersonalCapAddArrMonth[m] = 100 + m;
    const ChartPoints tenYears = CostRecChartPoints(*ar, 1, 121, 10, false);
    ASSERT_EQ(tenYears.size(), 41);
    EXPECT_EQ(tenYears[0].month, 1);
    EXPECT_DOUBLE_EQ(tenYears[0].value, 12 * 101.0);
    EXPECT_EQ(tenYears[1].month, 4);
    EXPECT_DOUBLE_EQ(tenYears[1].value, 12 * 104.0);
    EXPECT_EQ(tenYears[40].month, 121);
    EXPECT_EQ(tenYears[40].label, "10");
    EXPECT_DOUBLE_EQ(tenYears[40].value, 12 * 220.0);  // month 120's value

    // Printing: one point a year, the last still drawn with the month before.
    const ChartPoints printed = CostRecChartPoints(*ar, 1, 121, 10, true);
    ASSERT_EQ(printed.size(), 11);
    EXPECT_EQ(printed[1].month, 13);
    EXPECT_DOUBLE_EQ(printed[10].value, 12 * 220.0);

    // Five years: every month.
    EXPECT_EQ(CostRecChartPoints(*ar, 1, 61, 5, false).size(), 61);
    // Months outside the arrays give no point.
    EXPECT_EQ(CostRecChartPoints(*ar, -3, 0, 5, false).size(), 0);
    EXPECT_EQ(CostRecChartPoints(*ar, 494, 600, 5, false).size(), 1);
}

}  // namespace
