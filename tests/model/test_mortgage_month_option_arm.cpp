// Option ARM minimum-payment loans (codes 6 and 10).

#include "model/level_payment.h"
#include "tests/model/test_mortgage_month_oracle.h"
#include "tests/model/test_mortgage_month_support.h"

#include <vector>

namespace {

using T = TcfMtgType;

// Every test runs once per loan type given by GetParam(). A test takes the base loan from
// optionLoan(), changes the terms under test, calls run() and then reads the monthly arrays.
class OptionArm : public MortgageMonthTest, public testing::WithParamInterface<T> {
protected:
    // 200,000 over 360 months from a 1.5 % start rate, at 6 % in every month.
    TMortgage& optionLoan() {
        TMortgage& g = buyerLoan(1, 200000, GetParam());
        // With MtgInterest at 0, the 6 % comes from index plus margin, 3.5 + 2.5. The 1.5 % start
        // rate sets only the first minimum payment, not the interest charged.
        g.MtgInterest = 0;
        g.MtgArmIndex = 3.5;
        g.MtgArmMargin = 2.5;
        g.MtgArmMinPmtStartRate = 1.5;
        return g;
    }
    std::vector<int> recastMonths() const {
        std::vector<int> out;
        // Months count from 1, and the scan goes on past the 360-month term, because recast flags
        // are still set there.
        for (int m = 1; m <= 482; ++m)
            if (a().MtgMinPmtWasRecastArrMonth[m] == 1)
                out.push_back(m);
        return out;
    }
};

TEST_P(OptionArm, FirstMonthNegativeAmortization) {
    optionLoan();
    run();
    EXPECT_NEAR(a().MtgMinPmtDollarArrMonth[1], 690.24, 0.005);
    EXPECT_EQ(a().MtgMinPmtAmortPeriodArrMonth[1], 360);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 690.24, 0.005);
    EXPECT_NEAR(a().MtgInterestArrMonth[1], 1000, 1e-9);
    // Interest is 200,000 * 0.005 = 1,000 but only 690.24 is paid, so principal is negative and
    // the missing 309.76 is added to the balance.
    EXPECT_NEAR(a().MtgPrincipalArrMonth[1], -309.76, 0.005);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[1], 200309.76, 0.005);
    EXPECT_EQ(a().MtgFloatingLoanAmountArrMonth[1], 200000);
    EXPECT_EQ(a().LoanBalanceTrackingPctArrMonth[1], 100);
    EXPECT_NEAR(a().MtgCumInterestArrMonth[2], 1000 + 200309.76 * 0.005, 0.005);
    // A cap of 0 is no cap: without recasts or adjustments the payment never changes.
    EXPECT_TRUE(recastMonths().empty());
    EXPECT_NEAR(a().MtgMinPmtDollarArrMonth[359], 690.24, 0.005);
    // The term month repays the grown balance.
    const double owed = a().MtgLoanBalanceArrEndMonth[359];
    EXPECT_GT(owed, 200000);
    EXPECT_EQ(a().MtgPrincipalArrMonth[360], owed);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[360], 0);
}

// The cap is measured against the original 200,000, so the limit is 220,000. The balance first
// ends above it in month 57, and the recast follows in month 58 with 303 months left.
TEST_P(OptionArm, NegativeAmortizationCapRecasts) {
    optionLoan().MtgArmNegAmortCapPct = 110;
    run();
    const std::vector<int> recasts = recastMonths();
    ASSERT_FALSE(recasts.empty());
    const int m = recasts.front();
    // These two checks pin the trigger: the recast comes in the first month after the balance
    // passes the limit, neither earlier nor later.
    EXPECT_GT(a().MtgLoanBalanceArrEndMonth[m - 1], 220000);
    EXPECT_LE(a().MtgLoanBalanceArrEndMonth[m - 2], 220000);
    // The recast makes the grown balance the new base for the cap; until then the base remains the
    // original amount.
    EXPECT_EQ(a().MtgFloatingLoanAmountArrMonth[m], a().MtgLoanBalanceArrEndMonth[m - 1]);
    EXPECT_EQ(a().MtgFloatingLoanAmountArrMonth[m - 1], 200000);
    EXPECT_GT(a().LoanBalanceTrackingPctArrMonth[m], 110);
    EXPECT_EQ(a().MtgMinPmtAmortPeriodArrMonth[m], 360 - m + 1);
    EXPECT_NEAR(a().MtgMinPmtDollarArrMonth[m], CalcMtgPayment(360 - m + 1, a().MtgLoanBalanceArrEndMonth[m - 1], 6),
                1e-9);
    // The fully amortizing payment covers the interest: no second recast, repaid at the end.
    EXPECT_EQ(recasts.size(), 1u);
    // One level payment is left after month 359, and it covers the balance plus a month's
    // interest, so balance * 1.005 equals the payment.
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[359], a().MtgMinPmtDollarArrMonth[359] / 1.005, 0.01);
}

TEST_P(OptionArm, RecastEveryFiveYears) {
    optionLoan().MtgArmPmtRecastYears = 5;
    run();
    // A recast falls in the month after each 60 full months, and the flags keep that rhythm beyond
    // month 360.
    EXPECT_EQ(recastMonths(), (std::vector<int>{61, 121, 181, 241, 301, 361, 421, 481}));
    EXPECT_EQ(a().LoanBalanceTrackingPctArrMonth[61], 100);
    EXPECT_NEAR(a().MtgMinPmtDollarArrMonth[61], CalcMtgPayment(300, a().MtgLoanBalanceArrEndMonth[60], 6), 1e-9);
    EXPECT_NEAR(a().MtgMinPmtDollarArrMonth[120], a().MtgMinPmtDollarArrMonth[61], 1e-9);
}

TEST_P(OptionArm, PaymentAdjustmentIsCapped) {
    TMortgage& g = optionLoan();
    g.MtgArmPmtAdjustMonths = 12;
    g.MtgArmPmtChangeCap = 7.5;
    run();
    const double p12 = a().MtgMinPmtDollarArrMonth[12];
    const double p13 = a().MtgMinPmtDollarArrMonth[13];
    EXPECT_LE(p13, 1.075 * p12 + 1e-9);
    // The cap limits each step to 7.5 %: 690.24 becomes about 742.01 in month 13 and about 797.66
    // in month 25.
    EXPECT_NEAR(p13, 1.075 * p12, 1e-9);  // the fully amortizing payment is far above
    EXPECT_NEAR(a().MtgMinPmtDollarArrMonth[25], 1.075 * p13, 1e-9);
    EXPECT_TRUE(recastMonths().empty());

    // A lower fully amortizing payment is taken as it is: a start rate above
    // the rate makes the payment fall at the adjustment.
    g.MtgArmMinPmtStartRate = 8;
    // At 8 % the first payment is about 1,467.53, which repays principal; the fresh payment over
    // 348 months at 6 % is about 1,179. The cap limits increases only.
    run();
    const double fresh = CalcMtgPayment(348, a().MtgLoanBalanceArrEndMonth[12], 6);
    EXPECT_LT(fresh, a().MtgMinPmtDollarArrMonth[12]);
    EXPECT_NEAR(a().MtgMinPmtDollarArrMonth[13], fresh, 1e-9);

    RoundDollarsScope rounding(true);
    g.MtgArmMinPmtStartRate = 1.5;
    run();
    // Rounding must not break the cap: from a payment of 690 the limit is 741.75, so rounding to
    // the nearest dollar, 742, would be too much.
    EXPECT_LE(a().MtgMinPmtDollarArrMonth[13], 1.075 * a().MtgMinPmtDollarArrMonth[12]);
    EXPECT_EQ(a().MtgMinPmtDollarArrMonth[13], std::nearbyint(a().MtgMinPmtDollarArrMonth[13]));
}

TEST_P(OptionArm, NoMonthsLeftPaysInterestOnly) {
    TMortgage& g = optionLoan();
    g.MtgAmortPeriod = 25;
    g.MtgTerm = 35;
    g.MtgArmPmtAdjustMonths = 12;
    g.MtgArmPmtChangeCap = 7.5;
    run();
    // Adjustments after month 300 find no months left.
    const double owed = a().MtgLoanBalanceArrEndMonth[300];
    EXPECT_EQ(a().MtgMinPmtAmortPeriodArrMonth[301], 0);
    // Amortization ends at month 300 but the term runs to 420. In between, the payment equals the
    // interest and the balance stands still; month 420 is left out because it repays everything.
    for (int m = 301; m < 420; ++m) {
        ASSERT_NEAR(a().MtgDebtSvcArrMonth[m], a().MtgInterestArrMonth[m], 1e-9) << m;
        ASSERT_NEAR(a().MtgLoanBalanceArrEndMonth[m], owed, 1e-6) << m;
    }
    EXPECT_NEAR(a().MtgPrincipalArrMonth[420], owed, 1e-6);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[420], 0);
}

TEST_P(OptionArm, NoTermOrNoAmortizationGivesZeroMonths) {
    optionLoan().MtgTerm = 0;
    run();
    for (int m = 1; m <= 482; ++m) {
        ASSERT_EQ(a().MtgDebtSvcArrMonth[m], 0) << m;
        ASSERT_EQ(a().MtgLoanBalanceArrEndMonth[m], 0) << m;
    }
    optionLoan().MtgAmortPeriod = 0;
    run();
    for (int m = 1; m <= 482; ++m) {
        ASSERT_EQ(a().MtgMinPmtDollarArrMonth[m], 0) << m;
        ASSERT_EQ(a().MtgLoanBalanceArrBeginMonth[m], 0) << m;
    }
}

INSTANTIATE_TEST_SUITE_P(OptionArmAndMta, OptionArm, testing::Values(T::OptionArmMinPayment, T::ArmMTA),
                         [](const testing::TestParamInfo<T>& info) { return MtgTypeMemberName(info.param).toStdString(); });

}  // namespace
