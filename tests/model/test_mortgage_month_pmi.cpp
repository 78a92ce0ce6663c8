// Mortgage insurance, PITI, the all-mortgage sums, yearly principal and payoff.

#include "model/level_payment.h"
#include "tests/model/test_mortgage_month_oracle.h"
#include "tests/model/test_mortgage_month_support.h"

#include <cmath>

namespace {

using T = TcfMtgType;

class MortgageInsurance : public MortgageMonthTest {};

// The percent is yearly and applies to the average opening balance of a twelve-month block, so the
// premium is constant within a block and falls from one to the next. Block 1 averages about
// 99,443, and 0.5 % of that over 12 months is 41.43.
TEST_F(MortgageInsurance, PercentInBlocksOfTwelveMonths) {
    buyerLoan().MtgPMIMonthlyPct = 0.5;
    run();
    for (int block : {1, 13, 121}) {
        const double average = SumMonthArr(block, block + 11, a().MtgLoanBalanceArrBeginMonth) / 12;
        const double expected = 0.5 / 100 * average / 12;
        for (int m = block; m <= block + 11; ++m) {
            ASSERT_NEAR(a().MtgPMIMonthlyDollarsArrMonth[m], expected, 1e-9) << m;
            ASSERT_EQ(ar->cfAllMtgPMIMonthlyDollarsArrMonth[m], a().MtgPMIMonthlyDollarsArrMonth[m]) << m;
        }
    }
    EXPECT_NEAR(a().MtgPMIMonthlyDollarsArrMonth[1], 41.43, 0.005);
    // Added to the debt service, not to the PITI.
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 599.55 + a().MtgPMIMonthlyDollarsArrMonth[1], 0.005);
    EXPECT_NEAR(ar->cfAllMtgAnnualDebtSvcArrMonth[1], a().MtgDebtSvcArrMonth[1], 1e-9);
    EXPECT_NEAR(a().MtgPITIArrMonth[1], 599.55, 0.005);
    EXPECT_EQ(a().MtgPMIMonthlyDollarsArrMonth[361], 0);  // repaid

    // Only a fixed, fully amortized loan pays it.
    for (T type : {T::HardMoney, T::ArmFullyAmortized, T::FixedInterestOnly}) {
        TMortgage& g = buyerLoan(1, 100000, type);
        // Both insurance inputs are filled in, so the zeros expected below come from the loan type
        // and not from a blank input.
        g.MtgPMIMonthlyPct = 0.5;
        g.MtgPMIMonthlyDollar = 85;
        g.MtgArmIndex = 6;
        run();
        EXPECT_TRUE(MonthArrIsZero(a().MtgPMIMonthlyDollarsArrMonth)) << MtgTypeMemberName(type).toStdString();
    }

    RoundDollarsScope rounding(true);
    // Replaces the interest-only loan left by the loop, which would pay no insurance.
    buyerLoan().MtgPMIMonthlyPct = 0.5;
    run();
    EXPECT_EQ(a().MtgPMIMonthlyDollarsArrMonth[1], 41);
}

// 494 months are 41 full blocks and two months over. The balance sum of months 493 and 494 is
// still divided by 12, not by 2, so the premium drops sharply there. A 45-year loan still owes a
// balance that far out.
TEST_F(MortgageInsurance, LastBlockOfA494MonthHorizon) {
    TMortgage& g = buyerLoan();
    g.MtgAmortPeriod = 45;
    g.MtgTerm = 45;
    g.MtgPMIMonthlyPct = 0.5;
    run(494);
    ASSERT_EQ(TprMaxCalcVars.MaxCalcMonths, 494);
    const double average = (a().MtgLoanBalanceArrBeginMonth[493] + a().MtgLoanBalanceArrBeginMonth[494]) / 12;
    EXPECT_GT(average, 0);
    EXPECT_NEAR(a().MtgPMIMonthlyDollarsArrMonth[493], 0.5 / 100 * average / 12, 1e-9);
    EXPECT_NEAR(a().MtgPMIMonthlyDollarsArrMonth[494], 0.5 / 100 * average / 12, 1e-9);
    const double block481 = SumMonthArr(481, 492, a().MtgLoanBalanceArrBeginMonth) / 12;
    EXPECT_NEAR(a().MtgPMIMonthlyDollarsArrMonth[492], 0.5 / 100 * block481 / 12, 1e-9);
    EXPECT_TRUE(msgs().texts().isEmpty());  // nothing past month 494 was touched
}

// A five-year term repays the loan in month 60. The premium is still due in that month, as the
// balance was owed at its start, and stops in month 61.
TEST_F(MortgageInsurance, DollarsWhileTheBalanceIsOwed) {
    TMortgage& g = buyerLoan();
    g.MtgPMIMonthlyDollar = 85;
    g.MtgTerm = 5;
    run();
    for (int m = 1; m <= 60; ++m)
        ASSERT_EQ(a().MtgPMIMonthlyDollarsArrMonth[m], 85) << m;
    for (int m = 61; m <= 482; ++m)
        ASSERT_EQ(a().MtgPMIMonthlyDollarsArrMonth[m], 0) << m;
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 599.55 + 85, 0.005);
    EXPECT_NEAR(a().MtgPITIArrMonth[1], 599.55, 0.005);

    // A percent takes precedence over dollars.
    g.MtgPMIMonthlyPct = 0.5;
    run();
    EXPECT_NEAR(a().MtgPMIMonthlyDollarsArrMonth[1], 41.43, 0.005);

    RoundDollarsScope rounding(true);
    // The percent must go back to 0, or it would override the dollars again.
    g.MtgPMIMonthlyPct = 0;
    g.MtgPMIMonthlyDollar = 85.4;
    run();
    EXPECT_EQ(a().MtgPMIMonthlyDollarsArrMonth[7], 85);
}

// Yearly amounts are spread over twelve months: 2,400 and 1,200 add 200 and 100 a month in year 1,
// 3,600 and 1,800 add 300 and 150 from year 2 on. The 85 of mortgage insurance stays out of PITI.
TEST_F(MortgageInsurance, PitiAddsTheYearsTaxesAndInsurance) {
    buyerLoan().MtgPMIMonthlyDollar = 85;
    prop->ER.cfUseItemizedExpenses = true;
    const double taxes[] = {2400, 3600};
    const double insurance[] = {1200, 1800};
    for (int y = 1; y <= 2; ++y) {
        TExpenseRecYear& e = prop->ERA[y];
        e.cfUseTaxesPct = false;
        e.cfTaxesPctDol = taxes[y - 1];
        e.cfUseInsurancePct = false;
        e.cfInsurancePctDol = insurance[y - 1];
        // Year 3 gets no such total and counts as blank, so months 40 and 400 go on with year 2's
        // amounts.
        e.cfItemizedAnnualExpensesYearTotal = taxes[y - 1] + insurance[y - 1];
    }
    // Year 3 is blank: its figures are never used.
    prop->ERA[3].cfUseTaxesPct = false;
    prop->ERA[3].cfTaxesPctDol = 99999;
    run();
    const double ds = CalcMtgPayment(360, 100000, 6);
    EXPECT_NEAR(a().MtgPITIArrMonth[1], ds + 200 + 100, 1e-9);
    EXPECT_NEAR(a().MtgPITIArrMonth[12], ds + 200 + 100, 1e-9);
    EXPECT_NEAR(a().MtgPITIArrMonth[13], ds + 300 + 150, 1e-9);
    EXPECT_NEAR(a().MtgPITIArrMonth[40], ds + 300 + 150, 1e-9);
    EXPECT_NEAR(GetMtgPITIForMonth(1, *prop, *ar, 40), ds + 300 + 150, 1e-9);
    // A month past the term still carries the taxes and insurance.
    EXPECT_NEAR(a().MtgPITIArrMonth[400], 300 + 150, 1e-9);

    prop->ER.cfUseItemizedExpenses = false;
    // This call also stores its result in the month array, which the next check relies on, since
    // there is no run() after the switch is turned off.
    EXPECT_NEAR(GetMtgPITIForMonth(1, *prop, *ar, 13), ds, 1e-9);
    EXPECT_NEAR(a().MtgPITIArrMonth[13], ds, 1e-9);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[13], ds + 85, 1e-9);
}

// The second loan pays 100 of interest a month and its whole 20,000 in month 120.
TEST_F(MortgageInsurance, AllMortgageSumsOfTwoLoans) {
    buyerLoan(1);
    TMortgage& second = buyerLoan(2, 20000, T::FixedInterestOnly);
    second.MtgTerm = 10;
    run();
    EXPECT_NEAR(ar->cfAllMtgAnnualDebtSvcArrMonth[1], 599.55 + 100, 0.005);
    EXPECT_NEAR(ar->cfAllMtgInterestArrMonth[1], 500 + 100, 1e-9);
    EXPECT_NEAR(ar->cfAllMtgLoanBalanceArrBeginMonth[1], 120000, 1e-9);
    // The end balance of a month is written with the month after it.
    EXPECT_NEAR(ar->cfAllMtgLoanBalanceArrEndMonth[1], a(1).MtgLoanBalanceArrEndMonth[1] + 20000, 1e-9);
    EXPECT_EQ(ar->cfAllMtgLoanBalanceArrEndMonth[482], 0);
    EXPECT_NEAR(ar->cfAllMtgPrincipalPaidInterestDeferredArrMonth[12],
                120000 - a(1).MtgLoanBalanceArrEndMonth[12] - 20000, 1e-9);
    EXPECT_NEAR(ar->cfAllMtgFloatingLoanAmountArrMonth[5], 120000, 1e-9);

    // Year 1 holds the first loan's principal alone. Year 10 is months 109 to 120 and includes the
    // second loan's repayment; year 41 lies past both loans.
    EXPECT_NEAR(GetAllMtgPrincipalForYear(*ar, 1), 1228.01, 0.005);
    EXPECT_NEAR(GetAllMtgPrincipalForYear(*ar, 10), SumMonthArr(109, 120, a(1).MtgPrincipalArrMonth) + 20000, 1e-6);
    EXPECT_NEAR(GetAllMtgPrincipalForYear(*ar, 41), 0, 1e-9);
}

TEST_F(MortgageInsurance, PayoffAfterMonths) {
    buyerLoan();
    run();
    const double i = 0.005;
    const double P = OracleAnnuity(100000, 6, 360);
    // Balance after 12 months: the loan grown at 0.5 % a month, less the payments grown the same
    // way.
    const double closedForm = 100000 * std::pow(1 + i, 12) - P * (std::pow(1 + i, 12) - 1) / i;
    EXPECT_NEAR(GetMtgPayoffAfterMonths(1, *ar, 12), closedForm, 0.005);
    EXPECT_NEAR(GetMtgPayoffAfterMonths(1, *ar, 12), 98771.99, 0.005);
    EXPECT_EQ(GetMtgPayoffAfterMonths(1, *ar, 0), 100000);
    EXPECT_EQ(GetMtgPayoffAfterMonths(1, *ar, 400), 0);
    EXPECT_EQ(GetMtgPayoffAfterMonths(1, *ar, 10000), 0);  // past the arrays: repaid long before
    EXPECT_TRUE(msgs().texts().isEmpty());

    // buyerLoan starts from a blank record, so the first loan's inputs are gone. An interest-only
    // loan owes its full amount until the term month.
    buyerLoan(1, 100000, T::FixedInterestOnly).MtgTerm = 1;
    run();
    EXPECT_EQ(GetMtgPayoffAfterMonths(1, *ar, 6), 100000);
    EXPECT_EQ(GetMtgPayoffAfterMonths(1, *ar, 0), 100000);
}

}  // namespace
