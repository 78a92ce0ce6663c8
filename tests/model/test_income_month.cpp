/*
 * Checks the monthly income of a property: GSI, vacancy, other income and GOI, either estimated
 * from yearly figures or taken from itemized slots and years. The tests build small properties in
 * memory and ask for months on either side of a year or slot boundary, where an off-by-one would
 * show. Later tests let CalcIncomeMonth and CalcNOIMonth fill the month arrays and compare these
 * with the functions that return a single figure. Where rounding matters it is set through a scope
 * object, which has to live as long as the checks that depend on it.
 */
#include "model/income_month.h"

#include "common/math/numeric.h"
#include "model/result_arrays.h"
#include "model/unit_mix_rows.h"
#include "tests/model/income_test_support.h"
#include "tests/model/model_test_support.h"

namespace {

class IncomeMonth : public ModelTest {};

TProperty estimatedIncome(double gsi, double escPct) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.IR.cfEstGSI = gsi;
    p.IR.cfEstRentEscPct = escPct;
    return p;
}

// Expected monthly GSI of the months from..to.
void expectGSI(const TProperty& p, int from, int to, double monthly) {
    for (int m = from; m <= to; ++m)
        EXPECT_NEAR(GetGSIForMonth(p, m), monthly, 1e-9) << "month " << m;
}

TEST_F(IncomeMonth, EstimatedGSIGrowsOncePerYear) {
    RoundDollarsScope rounding(true);
    const TProperty p = estimatedIncome(120000, 3);
    // A twelfth of the year's figure, escalated once per year: 120,000, then 123,600, then
    // 127,308, each divided by 12.
    expectGSI(p, 1, 12, 10000);
    expectGSI(p, 13, 24, 10300);
    expectGSI(p, 25, 36, 10609);
}

TEST_F(IncomeMonth, SingleSlotEscalatesLikeTheEstimate) {
    RoundDollarsScope rounding(true);
    // An entry gives slot, first month, vacancy percent and yearly GSI.
    const TProperty p = itemizedIncomeProperty({{0, 1, 0, 120000}}, 3);
    expectGSI(p, 1, 12, 10000);
    expectGSI(p, 13, 24, 10300);
    expectGSI(p, 25, 36, 10609);
}

// Slots at months 1 and 13: slot 1 applies from month 13 as entered and is
// escalated once per anniversary of month 13.
TEST_F(IncomeMonth, LaterSlotEscalatesFromItsOwnMonth) {
    RoundDollarsScope rounding(true);
    const TProperty p = itemizedIncomeProperty({{0, 1, 5, 120000}, {1, 13, 8, 150000}}, 3);
    expectGSI(p, 1, 12, 10000);
    expectGSI(p, 13, 24, 12500);
    // Month 25 is the first anniversary of month 13: 150,000 * 1.03 = 154,500, or 12,875 a month.
    // Counted from month 1 it would already be the second increase.
    expectGSI(p, 25, 36, 12875);
    expectGSI(p, 37, 37, 13261.25);  // 159,135 / 12
    EXPECT_EQ(GetVacancyPctForMonth(p, 12), 5);
    EXPECT_EQ(GetVacancyPctForMonth(p, 13), 8);
    EXPECT_EQ(GetVacancyPctForMonth(p, 40), 8);
    EXPECT_EQ(GetVacancyPctAtHightestMonthNum(p), 8);
}

TEST_F(IncomeMonth, SlotInForce) {
    // Slot 0 is not listed, yet the cases expect it to be in force from month 1.
    const TProperty p = itemizedIncomeProperty({{1, 13, 0, 0}, {2, 25, 0, 0}});
    // start is the slot in force and end the next one. On a slot's own month, and beyond the
    // highest slot, both name the same slot.
    struct Case {
        int m, start, end, startMonth, endMonth;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 1},      // exact match of slot 0
        {5, 0, 1, 1, 13},     // between slots 0 and 1
        {13, 1, 1, 13, 13},   // exact match of slot 1
        {14, 1, 2, 13, 25},   // between slots 1 and 2
        {25, 2, 2, 25, 25},   // exact match of the highest slot
        {26, 2, 2, 25, 25},   // beyond the highest month
        {482, 2, 2, 25, 25},
    };
    for (const Case& c : cases) {
        int s = 0, e = 0, sm = 0, em = 0;
        EXPECT_TRUE(inGetStartAndEndMonthIndex(p, c.m, s, e, sm, em)) << c.m;
        EXPECT_EQ(s, c.start) << c.m;
        EXPECT_EQ(e, c.end) << c.m;
        EXPECT_EQ(sm, c.startMonth) << c.m;
        EXPECT_EQ(em, c.endMonth) << c.m;
    }
    // A property made in memory holds month 0 in slot 0: it still applies from month 1.
    TProperty fresh;
    fresh.IR.cfUseItemizedIncome = true;
    // The cached yearly GSI is put in directly; 12,000 gives 1,000 a month without any rent roll.
    fresh.CO.cfMixCalcGSIArr[0] = 12000;
    int s = 0, e = 0, sm = 0, em = 0;
    EXPECT_TRUE(inGetStartAndEndMonthIndex(fresh, 1, s, e, sm, em));
    EXPECT_EQ(sm, 1);
    expectGSI(fresh, 1, 12, 1000);
}

TEST_F(IncomeMonth, ItemizedOtherIncomeByYear) {
    RoundDollarsScope rounding(true);
    TProperty p = itemizedIncomeProperty({{0, 1, 0, 0}});
    p.IR.cfItmOIncomeEscPct = 4;
    // Year 1 totals 1,200, or 100 a month, and year 2 totals 2,500. Beyond the last year entered,
    // that year's total grows by 4 %: 2,600 in year 3 and 2,704 in year 4.
    p.OIRA[1][1] = 1000;
    p.OIRA[1][7] = 200;
    p.OIRA[2][3] = 2500;
    EXPECT_EQ(GetOtherIncomeYearCount(p.OIRA), 2);
    EXPECT_DOUBLE_EQ(GetOtherIncomeForMonth(p, 1), 100);
    EXPECT_DOUBLE_EQ(GetOtherIncomeForMonth(p, 24), 2500.0 / 12);
    EXPECT_DOUBLE_EQ(GetOtherIncomeForMonth(p, 25), 2600.0 / 12);
    EXPECT_DOUBLE_EQ(GetOtherIncomeForMonth(p, 37), 2704.0 / 12);

    // A blank first year still counts: the count is the highest year entered.
    p.OIRA[1] = TdaAmountArr{};
    EXPECT_TRUE(OtherIncomeYearIsBlank(p.OIRA, 1));
    EXPECT_EQ(GetOtherIncomeYearCount(p.OIRA), 2);
    EXPECT_EQ(GetOtherIncomeForMonth(p, 12), 0);
    EXPECT_DOUBLE_EQ(GetOtherIncomeForMonth(p, 13), 2500.0 / 12);

    // Amounts that cancel out leave the year blank.
    p.OIRA[2][4] = -2500;
    EXPECT_TRUE(OtherIncomeYearIsBlank(p.OIRA, 2));
    // Both years are blank by now, yet the count stays at 1, as it does for an empty array.
    EXPECT_EQ(GetOtherIncomeYearCount(p.OIRA), 1);
    EXPECT_EQ(GetOtherIncomeYearCount(TOtherIncomeYearsArr{}), 1);
}

TEST_F(IncomeMonth, EstimatedOtherIncome) {
    RoundDollarsScope rounding(true);
    TProperty p = estimatedIncome(0, 0);
    p.IR.cfEstOIncome = 1200;
    p.IR.cfEstOIncomeEscPct = 5;
    EXPECT_DOUBLE_EQ(GetOtherIncomeForMonth(p, 12), 100);
    EXPECT_DOUBLE_EQ(GetOtherIncomeForMonth(p, 13), 105);
    EXPECT_DOUBLE_EQ(GetOtherIncomeForMonth(p, 25), 1323.0 / 12);
}

TEST_F(IncomeMonth, AverageVacancyOfAYearWithTwoSlots) {
    const TProperty p = itemizedIncomeProperty({{0, 1, 4, 60000}, {1, 7, 10, 60000}});
    // Averaged over the months: six at 4 and six at 10 give 84 / 12 = 7. Year 2 lies wholly in
    // slot 1.
    EXPECT_DOUBLE_EQ(GetAverageVacancyPctForYear(p, 1), 7);
    EXPECT_DOUBLE_EQ(GetAverageVacancyPctForYear(p, 2), 10);
    EXPECT_EQ(GetVacancyPctForMonth(p, 6), 4);
    EXPECT_EQ(GetVacancyPctForMonth(p, 7), 10);
}

// Vacancy dollars are rounded while GSI and other income keep their cents.
TEST_F(IncomeMonth, IncomeMonthArrays) {
    RoundDollarsScope rounding(true);
    TProperty p = estimatedIncome(100001, 0);
    p.IR.cfEstVacancyPct = 5;
    p.IR.cfEstOIncome = 1000;
    auto ar = TMonthArrObj::Create();
    const double goi = CalcIncomeMonth(p, 1, *ar);
    // The exact twelfth, 8,333.4167; 5 % of it is 416.67, and only that vacancy figure is rounded.
    const double gsi = 100001.0 / 12;
    EXPECT_DOUBLE_EQ(ar->cfGSIArrMonth[1], gsi);
    EXPECT_EQ(ar->cfVacancyArrMonth[1], 417);  // 416.67
    EXPECT_DOUBLE_EQ(ar->cfEffectiveRentalIncomeArrMonth[1], gsi - 417);
    EXPECT_DOUBLE_EQ(ar->cfOtherIncomeArrMonth[1], 1000.0 / 12);
    EXPECT_DOUBLE_EQ(ar->cfGOIArrMonth[1], gsi + 1000.0 / 12 - 417);
    EXPECT_EQ(goi, ar->cfGOIArrMonth[1]);
    EXPECT_EQ(GetGOIForMonth(p, 1), goi);

    double year = 0;
    // The year is the plain sum of its months in rising order, so exact equality is expected.
    for (int m = 1; m <= 12; ++m)
        year += GetGOIForMonth(p, m);
    EXPECT_EQ(GetGOIForYear(p, 1), year);

    // Without rounding the vacancy keeps its cents too.
    RoundDollarsScope noRounding(false);
    CalcIncomeMonth(p, 2, *ar);
    EXPECT_DOUBLE_EQ(ar->cfVacancyArrMonth[2], gsi * 5 / 100);
}

TEST_F(IncomeMonth, NoSlotNoCacheNoIncome) {
    // The slot has a vacancy percent but no GSI. Income and NOI then come out as 0 and no message
    // is shown.
    TProperty p = itemizedIncomeProperty({{0, 1, 5, 0}});
    EXPECT_EQ(GetGSIForMonth(p, 1), 0);
    EXPECT_EQ(GetGOIForYear(p, 3), 0);
    auto ar = TMonthArrObj::Create();
    EXPECT_EQ(CalcNOIMonth(p, 1, *ar), 0);
    EXPECT_TRUE(msgs().texts().isEmpty());

    InvalidateMixCalcGSI(p);
    EXPECT_EQ(p.CO.cfMixCalcGSIArr[0], 0);
}

}  // namespace
