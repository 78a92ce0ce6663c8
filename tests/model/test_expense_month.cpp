/*
 * Checks how monthly operating expenses come out of itemized entries for several years and out of
 * a single estimate given as a percent of GOI, per unit or in dollars. A test fills a property,
 * brings the itemized year totals up to date where it has any, runs the months into the fixture's
 * arrays and compares them with hand-worked figures. The annual getters are checked beside the
 * months, so both views of the same expense must agree. Itemized tests depend on the totals being
 * rebuilt after each change of the entries or the lease.
 */
#include "model/expense_month.h"

#include "common/math/numeric.h"
#include "model/income_month.h"
#include "model/result_arrays.h"
#include "tests/model/income_test_support.h"
#include "tests/model/model_test_support.h"

namespace {

class ExpenseMonth : public ModelTest {
protected:
    // Later runs within a test write into these same arrays, so an expectation must stand before
    // the next calculation of its month.
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();

    // Starts at month 1 and goes through the NOI calculation, which fills the income, expense
    // items and total of each month; tests that need the expenses alone call CalcExpensesMonth
    // directly.
    void runMonths(const TProperty& p, int last) {
        for (int m = 1; m <= last; ++m)
            CalcNOIMonth(p, m, *ar);
    }
};

// An itemized property bought for 250,000, expense years in dollars unless set.
TProperty itemizedExpenses(double escPct = 0) {
    TProperty p;
    // Multi-family keeps the lease type from taking items out of the total; the net lease test
    // sets commercial itself.
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.DR.cfBuyerPrice = 250000;
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfItmExpenseEscPct = escPct;
    // With the percent flags off, 3000 entered for taxes means 3,000 dollars a year, or 250 a
    // month.
    for (int y = 1; y <= ItemizedYearCount; ++y) {
        p.ERA[y].cfUseTaxesPct = false;
        p.ERA[y].cfUseInsurancePct = false;
        p.ERA[y].cfUseMgtFeePct = false;
    }
    return p;
}

// Needed after the entries are set: the count of itemized years works from these totals, so with
// stale totals a filled year still passes for blank.
void updateTotals(TProperty& p) {
    for (int n = 1; n <= ItemizedYearCount; ++n)
        CalcItemizedExpenseYearTotals(p, n);
}

TEST_F(ExpenseMonth, OnlyLeadingYearsCount) {
    TProperty p = itemizedExpenses(5);
    p.ERA[1].cfRepairMaint = 1200;
    p.ERA[2].cfRepairMaint = 2400;
    // Year 3 stays empty, so the run of counted years ends at 2 and these year 4 entries must not
    // reach any month.
    p.ERA[4].cfRepairMaint = 9999;
    p.ERA[4].cfUtilitiesAmountArr[2] = 5000;
    updateTotals(p);
    EXPECT_TRUE(ExpenseYearIsBlank(p.ERA, 3));
    EXPECT_EQ(GetItemizedExpenseYearCount(p.ERA), 2);
    EXPECT_EQ(GetItmExpenseYearForMonth(p, 1), 1);
    EXPECT_EQ(GetItmExpenseYearForMonth(p, 13), 2);
    EXPECT_EQ(GetItmExpenseYearForMonth(p, 40), 2);

    runMonths(p, 48);
    EXPECT_DOUBLE_EQ(ar->cfRepairMaintArrMonthItm[12], 100);
    EXPECT_DOUBLE_EQ(ar->cfRepairMaintArrMonthItm[13], 200);
    // Past the last counted year its amount grows by the 5 % escalation: 2,400 x 1.05 = 2,520 in
    // year 3, then 2,646 in year 4.
    EXPECT_DOUBLE_EQ(ar->cfRepairMaintArrMonthItm[25], 210);    // 2,520 / 12
    EXPECT_DOUBLE_EQ(ar->cfRepairMaintArrMonthItm[48], 220.5);  // 2,646 / 12
    EXPECT_EQ(ar->cfUtilitiesArrMonthItm[48], 0);
    EXPECT_DOUBLE_EQ(ar->cfTotalExpensesArrMonth[48], 220.5);

    // The annual lookup by year does not stop at the gap: it gives year 4's own entries, 9,999 +
    // 5,000.
    EXPECT_EQ(GetItemizedAnnualExpensesForYear(p, 4), 14999);
    EXPECT_EQ(GetAnnualExpensesForYear(p, 2), 2400);

    // A blank first year: nothing counts.
    TProperty none = itemizedExpenses();
    updateTotals(none);
    EXPECT_EQ(GetItemizedExpenseYearCount(none.ERA), 0);
    // The year falls back to 1 even when none counts, so it is no sign that there is anything to
    // charge; the zero amount below shows that.
    EXPECT_EQ(GetItmExpenseYearForMonth(none, 30), 1);
    TExpenseYearAmounts amounts{100, 200, 300, 400, 500};
    EXPECT_EQ(GetItmExpenseForMonth(none, 30, amounts, 3), 0);
}

TEST_F(ExpenseMonth, TaxesInPercentOfThePriceGrowUnrounded) {
    RoundDollarsScope rounding(true);
    TProperty p = itemizedExpenses(3);
    p.ERA[1].cfUseTaxesPct = true;
    // 1.2 % of the 250,000 price is 3,000 a year; at 3 % growth the months run 250, 257.5 and
    // 265.225, keeping their cents although dollar rounding is on.
    p.ERA[1].cfTaxesPctDol = 1.2;
    updateTotals(p);
    EXPECT_EQ(GetItemizedAnnualExpensesForYear(p, 1), 3000);
    runMonths(p, 25);
    EXPECT_DOUBLE_EQ(ar->cfTaxesArrMonthItm[1], 250);
    EXPECT_DOUBLE_EQ(ar->cfTaxesArrMonthItm[12], 250);
    EXPECT_DOUBLE_EQ(ar->cfTaxesArrMonthItm[13], 257.5);
    EXPECT_NEAR(ar->cfTaxesArrMonthItm[25], 265.225, 1e-9);
    EXPECT_NEAR(ar->cfTotalExpensesArrMonth[25], 265.225, 1e-9);
}

// Under a net lease the tenant's items leave the total; the item arrays keep them.
TEST_F(ExpenseMonth, NetLeasesLeaveOutWhatTheTenantPays) {
    TProperty p = itemizedExpenses();
    p.ERA[1].cfTaxesPctDol = 3000;
    p.ERA[1].cfInsurancePctDol = 1200;
    p.ERA[1].cfRepairMaint = 2400;
    p.ERA[1].cfServicesAmountArr[1] = 600;

    struct Case {
        TcfPropType type;
        TLease lease;
        double total;
    };
    // The items are 250 taxes, 100 insurance, 200 repairs and 50 services a month. Each step of
    // net lease drops one more in that order: 600, 350, 250, 50.
    const Case cases[] = {
        {TcfPropType::cfCommercial, TLease::cfOtherLease, 600},
        {TcfPropType::cfCommercial, TLease::cfSingleNetLease, 350},
        {TcfPropType::cfCommercial, TLease::cfDoubleNetLease, 250},
        {TcfPropType::cfCommercial, TLease::cfTripleNetLease, 50},
        {TcfPropType::cfMultiFamily, TLease::cfTripleNetLease, 600},  // no lease but a commercial one counts
    };
    for (const Case& c : cases) {
        p.DR.cfPropType = c.type;
        p.DR.cfLeaseType = c.lease;
        // Rebuilt for each case so that the annual figure checked below reflects the lease just
        // set.
        updateTotals(p);
        CalcExpensesMonth(p, 1, *ar);
        EXPECT_DOUBLE_EQ(ar->cfTotalExpensesArrMonth[1], c.total) << int(c.lease);
        EXPECT_DOUBLE_EQ(GetItemizedAnnualExpensesForYear(p, 1), c.total * 12) << int(c.lease);
        EXPECT_DOUBLE_EQ(ar->cfTaxesArrMonthItm[1], 250);
        EXPECT_DOUBLE_EQ(ar->cfInsuranceArrMonthItm[1], 100);
        EXPECT_DOUBLE_EQ(ar->cfRepairMaintArrMonthItm[1], 200);
        EXPECT_DOUBLE_EQ(ar->cfServicesArrMonthItm[1], 50);
    }
}

TEST_F(ExpenseMonth, ManagementFee) {
    RoundDollarsScope rounding(true);
    TProperty p = itemizedExpenses();
    p.IR.cfEstGSI = 120000;
    p.IR.cfEstRentEscPct = 3;
    p.ERA[1].cfUseMgtFeePct = true;
    p.ERA[1].cfMgtFeePctDol = 5;
    p.ERA[1].cfRepairMaint = 1200;
    p.ERA[2].cfMgtFeePctDol = 7200;  // dollars in year 2
    p.ERA[2].cfRepairMaint = 1200;
    updateTotals(p);
    EXPECT_EQ(GetItemizedAnnualExpensesForYear(p, 1), 6000 + 1200);
    runMonths(p, 13);
    EXPECT_EQ(ar->cfMgtFeeArrMonthItm[1], 500);
    EXPECT_EQ(ar->cfMgtFeeArrMonthItm[13], 600);
    EXPECT_EQ(GetItmMgtFeeForMonth(p, 1), 500);
    EXPECT_DOUBLE_EQ(GetMgtFeePctForYear(p, 1), 5);
    // A fee in dollars is turned back into a percent of that year's income: 120,000 grown by 3 %
    // is 123,600, so 7,200 is about 5.83 %.
    EXPECT_DOUBLE_EQ(GetMgtFeePctForYear(p, 2), 7200.0 * 100 / 123600);
    // Years beyond the fifth take the fifth's fee.
    p.ERA[5].cfMgtFeePctDol = 2;
    p.ERA[5].cfUseMgtFeePct = true;
    EXPECT_EQ(GetMgtFeePctForYear(p, 9), 2);

    // A blank first year leaves only a percent fee of year 1, which follows the GOI.
    TProperty blank = itemizedExpenses();
    blank.IR.cfEstGSI = 120000;
    blank.ERA[1].cfUseMgtFeePct = true;
    blank.ERA[1].cfMgtFeePctDol = 5;
    blank.ERA[1].cfTaxesPctDol = 3000;
    EXPECT_EQ(GetItemizedExpenseYearCount(blank.ERA), 0);  // totals not yet brought up to date
    CalcExpensesMonth(blank, 1, *ar);
    // The 3,000 of taxes is entered but no year counts, so it is left out, while the fee is still
    // 5 % of the month's 10,000.
    EXPECT_EQ(ar->cfTaxesArrMonthItm[1], 0);
    EXPECT_EQ(ar->cfMgtFeeArrMonthItm[1], 500);
    EXPECT_EQ(ar->cfTotalExpensesArrMonth[1], 500);
}

TEST_F(ExpenseMonth, EstimatedAsPercentOfGOIFollowsTheGOI) {
    RoundDollarsScope rounding(true);
    TProperty p;
    p.IR.cfEstGSI = 120000;
    p.IR.cfEstRentEscPct = 3;
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    p.ER.cfEstExpenses = 40;
    p.ER.cfEstExpenseEscPct = 10;  // not applied to a percent of GOI
    runMonths(p, 24);
    EXPECT_EQ(ar->cfTotalExpensesArrMonth[1], 4000);
    EXPECT_EQ(ar->cfTotalExpensesArrMonth[12], 4000);
    // 40 % of 10,300, the month's income after 3 % rent growth; the expense escalation would have
    // pushed it higher.
    EXPECT_EQ(ar->cfTotalExpensesArrMonth[13], 4120);
    EXPECT_DOUBLE_EQ(GetEstAnnualExpensesForYear(p, 2), 49440);
    EXPECT_EQ(ar->cfTaxesArrMonthItm[13], 0);
    EXPECT_DOUBLE_EQ(ar->cfNOIArrMonth[13], 10300 - 4120);
    // The same figures without the month's GOI at hand.
    CalcExpensesMonth(p, 13, *ar);
    EXPECT_EQ(ar->cfTotalExpensesArrMonth[13], 4120);
}

// The months of a year add up to the rounded annual figure.
TEST_F(ExpenseMonth, EstimatedPerUnitMonthsAddUpToTheYear) {
    RoundDollarsScope rounding(true);
    TProperty p;
    p.DR.cfNumUnits = 8;
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPerUnit;
    p.ER.cfEstExpenses = 500;
    p.ER.cfEstExpenseEscPct = 2;
    runMonths(p, 24);
    // 8 units at 500 make 4,000 a year, or 333.33 a month. The running total rounds to 333, 667
    // and 1,000, whose steps are 333, 334 and 333; twelve months of a flat 333 would fall 4 short.
    const double pattern[] = {333, 334, 333};
    double year1 = 0;
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(ar->cfTotalExpensesArrMonth[m], pattern[(m - 1) % 3]) << m;
        year1 += ar->cfTotalExpensesArrMonth[m];
    }
    EXPECT_EQ(year1, 4000);
    // Year 2 is 4,000 x 1.02 = 4,080, which divides evenly into 340 a month.
    for (int m = 13; m <= 24; ++m)
        EXPECT_EQ(ar->cfTotalExpensesArrMonth[m], 340) << m;
    EXPECT_EQ(GetEstAnnualExpensesForYear(p, 1), 4000);
    EXPECT_EQ(GetEstAnnualExpensesForYear(p, 2), 4080);
    EXPECT_EQ(GetAnnualExpensesForYear(p, 2), 4080);

    // Without rounding every month is a twelfth.
    RoundDollarsScope noRounding(false);
    CalcExpensesMonth(p, 1, *ar);
    EXPECT_DOUBLE_EQ(ar->cfTotalExpensesArrMonth[1], 4000.0 / 12);
}

TEST_F(ExpenseMonth, EstimatedDollarsAndUnknownModes) {
    RoundDollarsScope rounding(true);
    TProperty p;
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
    p.ER.cfEstExpenses = 6000;
    p.ER.cfEstExpenseEscPct = 2.5;
    EXPECT_EQ(GetEstAnnualExpensesForYear(p, 1), 6000);
    // Growth compounds: 2.5 % of 6,000 is 150, then 2.5 % of 6,150 is 153.75, giving 6,304.
    EXPECT_EQ(GetEstAnnualExpensesForYear(p, 3), 6000 + 150 + 154);  // 153.75 rounded
    // A mode that matches none of the handled ones yields zero for the year and the month, not the
    // entered 6,000.
    p.ER.cfUseEstExpensesAs = static_cast<TUseEstExpensesAs>(7);
    EXPECT_EQ(GetEstAnnualExpensesForYear(p, 1), 0);
    CalcExpensesMonth(p, 1, *ar);
    EXPECT_EQ(ar->cfTotalExpensesArrMonth[1], 0);
}

}  // namespace
