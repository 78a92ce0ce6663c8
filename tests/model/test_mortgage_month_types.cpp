// The worked figures of each loan type, the level-payment helpers and bad input.

#include "common/time/dates.h"
#include "model/level_payment.h"
#include "model/seller_mortgage.h"
#include "tests/model/test_mortgage_month_oracle.h"
#include "tests/model/test_mortgage_month_support.h"

#include <cmath>
#include <limits>

namespace {

using T = TcfMtgType;

class MortgageMonth : public MortgageMonthTest {
protected:
    // Every money figure of months first..last of mortgage n is zero.
    void expectZeroMonths(int first, int last, int n = 1) {
        for (int m = first; m <= last; ++m) {
            SCOPED_TRACE(testing::Message() << "month " << m);
            EXPECT_EQ(a(n).MtgDebtSvcArrMonth[m], 0);
            EXPECT_EQ(a(n).MtgInterestArrMonth[m], 0);
            EXPECT_EQ(a(n).MtgPrincipalArrMonth[m], 0);
            EXPECT_EQ(a(n).MtgExtraPaymentArrMonth[m], 0);
            EXPECT_EQ(a(n).MtgLoanBalanceArrBeginMonth[m], 0);
            EXPECT_EQ(a(n).MtgLoanBalanceArrEndMonth[m], 0);
        }
    }
    double totalInterest(int n = 1) { return SumMonthArr(1, 482, a(n).MtgInterestArrMonth); }
};

// ---------------------------------------------------------------------------
// Level payment

TEST_F(MortgageMonth, LevelPaymentHelpers) {
    EXPECT_NEAR(CalcMtgPayment(360, 100000, 6), 599.55, 0.005);
    EXPECT_NEAR(CalcCumPrincipalThroughPmt(360, 12, 100000, 6), 1228.01, 0.005);
    EXPECT_NEAR(CalcCumPrincipalThroughPmt(360, 360, 100000, 6), 100000, 1e-6);
    EXPECT_NEAR(CalcPmtPrincipal(360, 1, 100000, 6), 99.55, 0.005);
    EXPECT_NEAR(CalcPmtInterest(360, 1, 100000, 6), 500, 1e-6);
    EXPECT_NEAR(CalcBalanceAfterPmt(360, 12, 100000, 6), 100000 - 1228.01, 0.005);
    // The closed form against the textbook balance after k payments.
    const double i = 0.005;
    const double P = OracleAnnuity(100000, 6, 360);
    for (int k : {1, 59, 60, 180, 359}) {
        const double balance = 100000 * std::pow(1 + i, k) - P * (std::pow(1 + i, k) - 1) / i;
        EXPECT_NEAR(CalcBalanceAfterPmt(360, k, 100000, 6), balance, 0.005) << k;
    }
    // A zero rate: the straight-line share; no amount or no months: no payment.
    EXPECT_NEAR(CalcMtgPayment(360, 100000, 0), 277.78, 0.005);
    EXPECT_NEAR(CalcPmtInterest(360, 17, 100000, 0), 0, 1e-9);
    EXPECT_EQ(CalcMtgPayment(360, 0, 6), 0);
    EXPECT_EQ(CalcMtgPayment(360, -5, 6), 0);
    EXPECT_EQ(CalcMtgPayment(0, 100000, 6), 0);
    EXPECT_EQ(CalcCumPrincipalThroughPmt(0, 5, 100000, 6), 0);
    EXPECT_EQ(CalcCumPrincipalThroughPmt(360, 0, 100000, 6), 0);
    EXPECT_TRUE(std::isfinite(CalcMtgPayment(360, 100000, 1e9)));
    EXPECT_TRUE(std::isfinite(CalcPmtInterest(360, 200, 100000, 1e9)));

    RoundDollarsScope rounding(true);
    EXPECT_EQ(CalcMtgPayment(360, 100000, 6), 600);
    EXPECT_EQ(CalcCumPrincipalThroughPmt(360, 12, 100000, 6), 1234);
    EXPECT_EQ(CalcPmtPrincipal(360, 1, 100000, 6), 100);
    EXPECT_EQ(CalcPmtInterest(360, 1, 100000, 6), 500);
    // Principal of a payment and the cumulative principal never disagree.
    for (int k = 1; k <= 360; ++k)
        ASSERT_EQ(CalcPmtPrincipal(360, k, 100000, 6),
                  CalcCumPrincipalThroughPmt(360, k, 100000, 6) - CalcCumPrincipalThroughPmt(360, k - 1, 100000, 6));
}

// A run along one schedule gives the closed-form figures bit for bit, taken
// in order, out of order, past the last payment, and when the rounding option
// changes under it; also at a zero, a negative and a huge rate.
TEST_F(MortgageMonth, LevelPaymentRunMatchesTheClosedForm) {
    const struct { int N; double L, r; } schedules[] = {
        {360, 100000, 6}, {12, 5000, 12.5}, {300, 87654.32, 0}, {120, 40000, -3}, {360, 100000, 1e9}, {0, 1000, 5},
        {240, 0, 5},
    };
    for (const bool rounded : {false, true})
        for (const auto& s : schedules) {
            SCOPED_TRACE(testing::Message() << s.N << " " << s.L << " " << s.r << " rounded " << rounded);
            RoundDollarsScope rounding(rounded);
            TLevelPaymentRun run;
            run.Start(s.N, s.L, s.r);
            EXPECT_EQ(run.Payment(), CalcMtgPayment(s.N, s.L, s.r));
            for (int k = 0; k <= s.N + 2; ++k) {
                ASSERT_EQ(run.PmtPrincipal(k), CalcPmtPrincipal(s.N, k, s.L, s.r)) << k;
                ASSERT_EQ(run.CumPrincipalThrough(k), CalcCumPrincipalThroughPmt(s.N, k, s.L, s.r)) << k;
            }
            for (int k : {7, 3, 200, 1})
                EXPECT_EQ(run.PmtPrincipal(k), CalcPmtPrincipal(s.N, k, s.L, s.r)) << k;
            RoundDollarsScope other(!rounded);
            EXPECT_EQ(run.PmtPrincipal(5), CalcPmtPrincipal(s.N, 5, s.L, s.r));
            EXPECT_EQ(run.CumPrincipalThrough(5), CalcCumPrincipalThroughPmt(s.N, 5, s.L, s.r));
        }
}

// The kept values of a schedule give the same figures bit for bit: a second
// run along it, runs of two schedules side by side, and more schedules than
// are kept (each taking another's place) all equal the closed form.
TEST_F(MortgageMonth, LevelPaymentRunKeptValuesMatchTheClosedForm) {
    for (const bool rounded : {false, true}) {
        RoundDollarsScope rounding(rounded);
        for (int pass = 0; pass < 2; ++pass) {
            TLevelPaymentRun a, b;
            a.Start(360, 100000, 6);
            b.Start(480, 250000.55, 7.125);
            for (int k = 1; k <= 482; ++k) {
                ASSERT_EQ(a.PmtPrincipal(k), CalcPmtPrincipal(360, k, 100000, 6)) << pass << " " << k;
                ASSERT_EQ(b.PmtPrincipal(k), CalcPmtPrincipal(480, k, 250000.55, 7.125)) << pass << " " << k;
            }
        }
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 40; ++i) {
                const double r = 3 + 0.25 * i;
                TLevelPaymentRun run;
                run.Start(300 - i, 80000 + i, r);
                ASSERT_EQ(run.Payment(), CalcMtgPayment(300 - i, 80000 + i, r)) << i;
                for (int k : {1, 2, 150, 299 - i, 300 - i, 301 - i, 2})
                    ASSERT_EQ(run.CumPrincipalThrough(k), CalcCumPrincipalThroughPmt(300 - i, k, 80000 + i, r))
                        << i << " " << k;
            }
    }
}

// ---------------------------------------------------------------------------
// 0 Fixed, fully amortized

TEST_F(MortgageMonth, FixedThirtyYears) {
    buyerLoan();
    run();
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 599.55, 0.005);
    EXPECT_NEAR(a().MtgInterestArrMonth[1], 500.00, 0.005);
    EXPECT_NEAR(a().MtgPrincipalArrMonth[1], 99.55, 0.005);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[360], 0, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[360], 599.55, 0.01);
    EXPECT_EQ(a().MtgFloatingLoanAmountArrMonth[200], 100000);
    expectZeroMonths(361, 482);

    RoundDollarsScope rounding(true);
    run();
    EXPECT_EQ(a().MtgDebtSvcArrMonth[1], 600);
    EXPECT_EQ(a().MtgInterestArrMonth[1], 500);
    EXPECT_EQ(a().MtgPrincipalArrMonth[1], 100);
    // The rounded payment repays the loan a little early; the last payment
    // is what is owed with its month's interest, and nothing goes negative.
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[360], 0);
    for (int m = 1; m <= 360; ++m) {
        ASSERT_GE(a().MtgLoanBalanceArrEndMonth[m], 0) << m;
        ASSERT_GE(a().MtgInterestArrMonth[m], 0) << m;
    }
}

// The last month of a loan: where the schedule's principal reaches the
// balance owed, the month charges interest on that balance and repays it;
// later months are zero, and no month has negative interest, principal or
// balance. With the rounded payment of 1,029 the loan of 100,000 at 12 %
// ends a month early, in month 359, on 700 owed.
TEST_F(MortgageMonth, TheLastMonthRepaysTheBalanceWithItsInterest) {
    for (const bool rounded : {true, false}) {
        SCOPED_TRACE(rounded ? "rounding on" : "rounding off");
        RoundDollarsScope rounding(rounded);
        buyerLoan().MtgInterest = 12;
        run();
        int last = 0;
        for (int m = 1; m <= 482; ++m) {
            ASSERT_GE(a().MtgInterestArrMonth[m], 0) << m;
            ASSERT_GE(a().MtgPrincipalArrMonth[m], 0) << m;
            ASSERT_GE(a().MtgLoanBalanceArrEndMonth[m], 0) << m;
            if (a().MtgLoanBalanceArrBeginMonth[m] > 0)
                last = m;
        }
        ASSERT_GT(last, 0);
        const double owed = a().MtgLoanBalanceArrBeginMonth[last];
        const double interest = owed * 12 / 1200;
        EXPECT_EQ(a().MtgInterestArrMonth[last], rounded ? std::nearbyint(interest) : interest);
        EXPECT_EQ(a().MtgPrincipalArrMonth[last], owed);
        EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[last], 0);
        EXPECT_NEAR(a().MtgCumPrincipalArrEndMonth[last], 100000, 1e-6);
        expectZeroMonths(last + 1, 482);
        if (rounded) {
            EXPECT_EQ(a().MtgDebtSvcArrMonth[1], 1029);
            EXPECT_EQ(last, 359);
            EXPECT_EQ(owed, 700);
            EXPECT_EQ(a().MtgInterestArrMonth[359], 7);
            EXPECT_EQ(a().MtgPrincipalArrMonth[359], 700);
            EXPECT_EQ(a().MtgDebtSvcArrMonth[359], 707);
        } else {
            EXPECT_EQ(last, 360);
            EXPECT_NEAR(a().MtgDebtSvcArrMonth[360], 1028.61, 0.005);
        }
    }
}

TEST_F(MortgageMonth, FixedFiveYearTermRepaysTheBalanceInMonth60) {
    buyerLoan().MtgTerm = 5;
    run();
    EXPECT_NEAR(a().MtgPrincipalArrMonth[60], 93187.97, 0.005);
    EXPECT_NEAR(a().MtgInterestArrMonth[60], 465.94, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[60], 93653.91, 0.005);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[60], 0);
    EXPECT_NEAR(a().MtgCumPrincipalArrEndMonth[60], 100000, 1e-6);
    expectZeroMonths(61, 482);
    EXPECT_EQ(a().MtgFloatingLoanAmountArrMonth[61], 0);
}

TEST_F(MortgageMonth, ExtraPaymentsRunOnTheActualBalanceUntilRepaid) {
    buyerLoan();
    run();
    const double interestWithout = totalInterest();

    buyerLoan().MtgExtraPayment = 200;
    run();
    for (int m = 1; m <= 482; ++m)
        ASSERT_GE(a().MtgLoanBalanceArrEndMonth[m], 0) << m;
    EXPECT_GT(a().MtgLoanBalanceArrEndMonth[196], 0);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[197], 0);
    EXPECT_LT(a().MtgExtraPaymentArrMonth[197], 200);  // only what is left
    expectZeroMonths(198, 482);
    EXPECT_LT(totalInterest(), interestWithout - 40000);
    // Month 1: interest on the loan, the level payment's principal, the extra.
    EXPECT_NEAR(a().MtgInterestArrMonth[1], 500, 1e-9);
    EXPECT_NEAR(a().MtgPrincipalArrMonth[1], 99.55, 0.005);
    EXPECT_EQ(a().MtgExtraPaymentArrMonth[1], 200);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 799.55, 0.005);
    // Month 2's interest is on the balance the extra payment left.
    EXPECT_NEAR(a().MtgInterestArrMonth[2], (100000 - 99.5505 - 200) * 0.005, 0.005);
}

TEST_F(MortgageMonth, AmortizedLoanWithoutTermOwesEverythingAndPaysNothing) {
    // A buyer's loan without a term is incomplete and counts nowhere.
    buyerLoan().MtgTerm = 0;
    run();
    expectZeroMonths(1, 482);
    // An owner's loan needs only its balance: without a term it is owed in
    // full and nothing is paid.
    prop->DR.cfAnalType = TcfAnalType::cfPortfolio;
    mtg().MtgSellerLoanBalance = 100000;
    run();
    for (int m : {1, 60, 482}) {
        EXPECT_EQ(a().MtgLoanBalanceArrBeginMonth[m], 100000);
        EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[m], 100000);
        EXPECT_EQ(a().MtgDebtSvcArrMonth[m], 0);
        EXPECT_EQ(a().MtgInterestArrMonth[m], 0);
        EXPECT_EQ(a().MtgPrincipalArrMonth[m], 0);
    }
}

TEST_F(MortgageMonth, NoAmortizationMonthsLeftPaysInterestOnlyUntilTheTerm) {
    // A 10-year loan with no amortization period: interest only, then the
    // balloon (an owner's loan; a buyer's without the period is incomplete
    // and counts nowhere).
    buyerLoan().MtgAmortPeriod = 0;
    mtg().MtgTerm = 10;
    run();
    expectZeroMonths(1, 482);
    prop->DR.cfAnalType = TcfAnalType::cfPortfolio;
    mtg().MtgSellerLoanBalance = 100000;
    run();
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 500, 1e-9);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[119], 100000);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[120], 100500, 1e-9);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[120], 0);

    // A term past the amortization period: repaid in month 300, nothing more to pay.
    buyerLoan().MtgAmortPeriod = 25;
    mtg().MtgTerm = 35;
    run();
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[300], 0, 0.005);
    expectZeroMonths(301, 482);
}

// ---------------------------------------------------------------------------
// 1, 12 Interest only

TEST_F(MortgageMonth, InterestOnlyTenYears) {
    for (T type : {T::FixedInterestOnly, T::FixedInterestOnlyVariable}) {
        SCOPED_TRACE(MtgTypeMemberName(type).toStdString());
        buyerLoan(1, 100000, type).MtgTerm = 10;
        run();
        EXPECT_TRUE(msgs().texts().isEmpty());
        for (int m = 1; m <= 119; ++m) {
            ASSERT_NEAR(a().MtgInterestArrMonth[m], 500, 1e-9) << m;
            ASSERT_NEAR(a().MtgDebtSvcArrMonth[m], 500, 1e-9) << m;
            ASSERT_EQ(a().MtgLoanBalanceArrEndMonth[m], 100000) << m;
        }
        EXPECT_NEAR(a().MtgInterestArrMonth[120], 500, 1e-9);
        EXPECT_EQ(a().MtgPrincipalArrMonth[120], 100000);
        EXPECT_NEAR(a().MtgDebtSvcArrMonth[120], 100500, 1e-9);
        EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[120], 0);
        expectZeroMonths(121, 482);

        mtg().MtgTerm = 0;
        run();
        expectZeroMonths(1, 482);
    }
}

// ---------------------------------------------------------------------------
// 2 Fixed, interest only first

TEST_F(MortgageMonth, InterestOnlyFirstSixtyMonths) {
    buyerLoan(1, 100000, T::FixedInterestOnlyFirst).MtgInterestOnlyMonths = 60;
    run();
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[60], 500, 1e-9);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[60], 100000);
    // Month 61 is payment 1 of a 300-month schedule of the whole loan.
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[61], 644.30, 0.005);
    EXPECT_NEAR(a().MtgInterestArrMonth[61], 500, 1e-9);
    EXPECT_NEAR(a().MtgPrincipalArrMonth[61], 144.30, 0.005);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[360], 0, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[300], 644.30, 0.005);
}

TEST_F(MortgageMonth, InterestOnlyFirstWithNoAmortizationLeft) {
    TMortgage& g = buyerLoan(1, 100000, T::FixedInterestOnlyFirst);
    g.MtgInterestOnlyMonths = 400;
    g.MtgTerm = 40;
    run();
    for (int m : {1, 399, 400, 401, 479}) {
        EXPECT_NEAR(a().MtgDebtSvcArrMonth[m], 500, 1e-9) << m;
        EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[m], 100000) << m;
    }
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[480], 100500, 1e-9);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[480], 0);
}

// ---------------------------------------------------------------------------
// 3 Interest to accrue

TEST_F(MortgageMonth, AccruingInterest) {
    TMortgage& g = buyerLoan(1, 100000, T::FixedInterestToAccrue);
    g.MtgInterest = 12;
    g.MtgTerm = 10;
    run();
    EXPECT_NEAR(a().MtgInterestArrMonth[1], 1000, 1e-9);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[1], 101000, 1e-9);
    EXPECT_NEAR(a().MtgPrincipalArrMonth[1], -1000, 1e-9);
    EXPECT_EQ(a().MtgDebtSvcArrMonth[1], 0);
    EXPECT_NEAR(a().MtgInterestArrMonth[2], 1010, 1e-9);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[2], 102010, 1e-9);
    const double owed = 100000 * std::pow(1.01, 119);
    EXPECT_NEAR(a().MtgLoanBalanceArrBeginMonth[120], owed, 0.005);
    EXPECT_NEAR(a().MtgPrincipalArrMonth[120], owed, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[120], owed * 1.01, 0.005);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[120], 0);
    // The deferred interest shows as negative principal paid.
    EXPECT_NEAR(ar->cfAllMtgPrincipalPaidInterestDeferredArrMonth[1], -1000, 1e-9);
    expectZeroMonths(121, 482);
}

// ---------------------------------------------------------------------------
// 4 ARM, 7 interim ARM

TEST_F(MortgageMonth, ArmRatesAndReamortizedPayments) {
    TMortgage& g = buyerLoan(1, 100000, T::ArmFullyAmortized);
    SetArmExample(g);
    run();
    const std::pair<int, double> rates[] = {{60, 5.5}, {61, 7.5}, {73, 8.5}, {85, 9}, {97, 9}};
    for (auto [m, rate] : rates)
        EXPECT_DOUBLE_EQ(a().MtgInterestPctArrMonth[m], rate) << m;
    EXPECT_DOUBLE_EQ(a().MtgFloatingIndexPctArrMonth[61], 5);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 567.79, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[60], 567.79, 0.005);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[60], 92460.60, 0.005);
    // No jump: month 61 begins where month 60 ended.
    EXPECT_EQ(a().MtgLoanBalanceArrBeginMonth[61], a().MtgLoanBalanceArrEndMonth[60]);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[61], 683.28, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[72], 683.28, 0.005);
    EXPECT_NEAR(a().MtgInterestArrMonth[61], 92460.60 * 7.5 / 1200, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[73], 742.96, 0.005);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[360], 0, 0.005);
    // The capped rate of 97 equals that of 96: the payment stays.
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[97], a().MtgDebtSvcArrMonth[96], 1e-9);

    g.MtgArmFloor = 6;
    run();
    for (int m = 1; m <= 60; ++m)
        ASSERT_DOUBLE_EQ(a().MtgInterestPctArrMonth[m], 6) << m;
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 599.55, 0.005);
}

TEST_F(MortgageMonth, InterimArmFixedThenReamortized) {
    TMortgage& g = buyerLoan(1, 100000, T::InterimArmFixedFirst);
    g.MtgArmFixedYears = 5;
    g.MtgArmFixedYearsRate = 5;
    g.MtgArmIndex = 4;
    g.MtgArmMargin = 2.5;
    run();
    for (int m = 1; m <= 60; ++m)
        ASSERT_DOUBLE_EQ(a().MtgInterestPctArrMonth[m], 5) << m;
    EXPECT_DOUBLE_EQ(a().MtgInterestPctArrMonth[61], 6.5);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[60], OracleAnnuity(100000, 5, 360), 0.005);
    const double balance60 = a().MtgLoanBalanceArrEndMonth[60];
    EXPECT_EQ(a().MtgLoanBalanceArrBeginMonth[61], balance60);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[61], OracleAnnuity(balance60, 6.5, 300), 0.005);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[360], 0, 0.005);
}

// ---------------------------------------------------------------------------
// 5 interest-only ARM, 8 and 9 interest-only-first ARMs

TEST_F(MortgageMonth, InterestOnlyArmRunsAtTheArmRate) {
    TMortgage& g = buyerLoan(1, 100000, T::ArmInterestOnly);
    g.MtgInterest = 0;  // the ARM editor has no such box
    g.MtgArmIndex = 3;
    g.MtgArmMargin = 2.5;
    g.MtgTerm = 10;
    run();
    EXPECT_NEAR(a().MtgInterestArrMonth[1], 458.33, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[119], 458.33, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[120], 100458.33, 0.005);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[120], 0);
    expectZeroMonths(121, 482);
}

TEST_F(MortgageMonth, InterestOnlyFirstArmsAndHelocAgree) {
    auto setUp = [&](T type) {
        TMortgage& g = buyerLoan(1, 100000, type);
        g.MtgInterestOnlyMonths = 60;
        g.MtgArmIndex = 3;
        g.MtgArmMargin = 2.5;
        g.MtgArmAdjMonth1 = 61;
        g.MtgArmAdjPct1 = 1;
    };
    setUp(T::InterimArmInterestOnlyFirst);
    run();
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 458.33, 0.005);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[60], 458.33, 0.005);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[60], 100000);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[61], OracleAnnuity(100000, 6.5, 300), 0.005);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[360], 0, 0.005);
    const TMtgMonthArrRec interim = a();

    setUp(T::ArmHeloc);
    run();
    EXPECT_TRUE(msgs().texts().isEmpty());
    EXPECT_TRUE(a().MtgDebtSvcArrMonth == interim.MtgDebtSvcArrMonth);
    EXPECT_TRUE(a().MtgLoanBalanceArrEndMonth == interim.MtgLoanBalanceArrEndMonth);
    EXPECT_TRUE(a().MtgInterestPctArrMonth == interim.MtgInterestPctArrMonth);
}

// ---------------------------------------------------------------------------
// 11 No loan, 13 hard money

TEST_F(MortgageMonth, NoLoanIsAllZero) {
    buyerLoan(1, 100000, T::NoLoan);
    run();
    for (const QString& name : TMonthArrObj::MtgMonthArrayNames())
        EXPECT_TRUE(MonthArrIsZero(*ar->FindMonthArray(name, 1))) << name.toStdString();
}

TEST_F(MortgageMonth, HardMoneyOneYearTerm) {
    TMortgage& g = buyerLoan(1, 100000, T::HardMoney);
    g.MtgInterest = 12;
    g.MtgTerm = 1;
    run();
    const double payment = OracleAnnuity(100000, 12, 360);
    for (int m = 1; m <= 11; ++m)
        ASSERT_NEAR(a().MtgDebtSvcArrMonth[m], payment, 0.005) << m;
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 1028.61, 0.005);
    const double owed = a().MtgLoanBalanceArrEndMonth[11];
    EXPECT_EQ(a().MtgPrincipalArrMonth[12], owed);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[12], owed * 1.01, 0.005);
    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[12], 0);
    expectZeroMonths(13, 482);
}

// ---------------------------------------------------------------------------
// Owner loans

TEST_F(MortgageMonth, OwnerLoanRunsAtItsRateFromMonthOne) {
    prop->DR.cfAnalType = TcfAnalType::cfPortfolio;
    TMortgage& g = mtg(1);
    g.MtgType = T::FixedFullyAmortized;
    g.MtgSellerLoanBalance = 150000;
    g.MtgInterest = 5;
    g.MtgAmortPeriod = 25;
    g.MtgTerm = 25;
    run();
    EXPECT_TRUE(msgs().texts().isEmpty());
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], OracleAnnuity(150000, 5, 300), 0.005);
    EXPECT_NEAR(a().MtgInterestArrMonth[1], 625, 1e-9);
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[300], 0, 0.005);
    const OracleMonths want = OracleLoan(g, 150000, true);
    for (int m = 1; m <= 482; ++m)
        ASSERT_NEAR(a().MtgLoanBalanceArrEndMonth[m], want[size_t(m)].end, 0.01) << m;

    // An owner's interest-only loan.
    g.MtgType = T::FixedInterestOnly;
    run();
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 625, 1e-9);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[300], 150625, 1e-9);
}

// An existing loan entered by its original figures: the balance is the
// estimate of what is owed today and the term the years left. The projection
// pays it at its scheduled payment, the level payment of the balance over the
// months left, and it ends at the term with nothing left to repay.
TEST_F(MortgageMonth, AnEstimatedExistingLoanIsPaidAtItsScheduledPayment) {
    prop->DR.cfAnalType = TcfAnalType::cfPortfolio;
    const double purchase = tdEncodeDateSafe(2018, 3, 15);
    const double today = tdEncodeDateSafe(2026, 12, 15);
    const std::optional<double> balance = EstimateSellerLoanBalance(380000, 76000, 4.5, 30, purchase, today);
    ASSERT_TRUE(balance);
    TMortgage& g = mtg(1);
    g.MtgType = T::FixedFullyAmortized;
    g.MtgSellerLoanBalance = *balance;
    g.MtgInterest = 4.5;
    g.MtgAmortPeriod = 30;
    g.MtgTerm = SellerMtgRemainingTerm(30, purchase, today);
    const int left = int(g.MtgTerm * 12);
    ASSERT_GT(left, 250);
    ASSERT_LT(left, 260);
    run();
    EXPECT_TRUE(msgs().texts().isEmpty());
    // The level payment of the balance over the months left (about $1,540),
    // not the balance spread over 30 years again (about $1,280).
    const double i = 4.5 / 1200;
    const double scheduled = *balance * i / (1 - std::pow(1 + i, -left));
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], scheduled, 0.01);
    EXPECT_GT(a().MtgDebtSvcArrMonth[1], 1500);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[left], scheduled, 0.05);  // no balloon at the term
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[left], 0, 0.005);

    // A loan whose term is its whole period keeps its schedule.
    g.MtgTerm = 30;
    run();
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], OracleAnnuity(*balance, 4.5, 360), 0.005);
}

// The existing loan of a house bought on March 15, 2018 for 400,000 with 20 %
// down: 320,000 at 4.5 % over 30 years. On December 17, 2026, 105 monthly
// payments have been made (8 years of 365 days and 279 days). By hand: the
// level payment A = L i / (1 - (1 + i)^-360) with i = 0.045 / 12 is 1,621.39,
// and the balance after k payments L (1 + i)^k - A ((1 + i)^k - 1) / i is
// 265,900.05 for k = 105. The estimate is that balance, the months left are
// 360 - 105 = 255, and the projection pays the loan's own 1,621.39 a month.
TEST_F(MortgageMonth, AnExistingLoanIsPaidAtItsOwnPaymentOnTheBalanceOfThePaymentsMade) {
    prop->DR.cfAnalType = TcfAnalType::cfPortfolio;
    const double purchase = tdEncodeDateSafe(2018, 3, 15);
    const double today = tdEncodeDateSafe(2026, 12, 17);
    const double L = 400000 - 0.2 * 400000;
    const double i = 4.5 / 1200;
    const double A = L * i / (1 - std::pow(1 + i, -360));
    const double g105 = std::pow(1 + i, 105);
    const double byHand = L * g105 - A * (g105 - 1) / i;
    ASSERT_NEAR(A, 1621.39, 0.005);
    ASSERT_NEAR(byHand, 265900.05, 0.01);

    const std::optional<double> balance = EstimateSellerLoanBalance(400000, 80000, 4.5, 30, purchase, today);
    ASSERT_TRUE(balance);
    EXPECT_DOUBLE_EQ(*balance, std::nearbyint(byHand));
    EXPECT_DOUBLE_EQ(*balance, 265900);
    TMortgage& g = mtg(1);
    g.MtgType = T::FixedFullyAmortized;
    g.MtgSellerLoanBalance = *balance;
    g.MtgInterest = 4.5;
    g.MtgAmortPeriod = 30;
    g.MtgTerm = SellerMtgRemainingTerm(30, purchase, today);
    EXPECT_DOUBLE_EQ(g.MtgTerm, 21.25);
    EXPECT_EQ(GetMtgTermMonths(1, prop->DR), 255);
    run();
    EXPECT_TRUE(msgs().texts().isEmpty());
    for (const int m : {1, 12, 254})
        EXPECT_NEAR(a().MtgDebtSvcArrMonth[m], 1621.39, 0.005) << m;
    EXPECT_NEAR(a().MtgLoanBalanceArrEndMonth[255], 0, 0.005);
    // A year's debt service, the figure APOD shows: 12 payments of 1,621.39.
    double year1 = 0;
    for (int m = 1; m <= 12; ++m)
        year1 += a().MtgDebtSvcArrMonth[m];
    EXPECT_NEAR(year1, 12 * 1621.39, 0.06);

    // The months left count whole months as the payments made do: from the
    // 105th month to the last day before the 106th, 105 made and 255 left.
    for (const double day : {tdEncodeDateSafe(2026, 12, 15), tdEncodeDateSafe(2027, 1, 10)}) {
        EXPECT_DOUBLE_EQ(*EstimateSellerLoanBalance(400000, 80000, 4.5, 30, purchase, day), 265900);
        EXPECT_DOUBLE_EQ(SellerMtgRemainingTerm(30, purchase, day) * 12, 255);
    }
}

// ---------------------------------------------------------------------------
// Bad input

TEST_F(MortgageMonth, BadInputGivesZeroMonthsOrTheFullBalanceAndNeverNaN) {
    struct Case {
        const char* name;
        std::function<void(TMortgage&)> set;
        enum { ZeroMonths, FullBalance, Finite } outcome;
    };
    const double huge = 1e15;
    const Case cases[] = {
        {"no loan amount", [](TMortgage& g) { g.MtgLoanAmountNotInclude = 0; }, Case::ZeroMonths},
        {"zero term (incomplete: counts nowhere)", [](TMortgage& g) { g.MtgTerm = 0; }, Case::ZeroMonths},
        {"absurd term", [huge](TMortgage& g) { g.MtgTerm = huge; }, Case::FullBalance},
        {"absurd amortization", [huge](TMortgage& g) { g.MtgAmortPeriod = huge; }, Case::Finite},
        {"zero rate", [](TMortgage& g) { g.MtgInterest = 0; }, Case::Finite},
        {"negative rate", [](TMortgage& g) { g.MtgInterest = -3; }, Case::Finite},
        {"negative extra", [](TMortgage& g) { g.MtgExtraPayment = -50; }, Case::Finite},
        {"option ARM without amortization",
         [](TMortgage& g) {
             g.MtgType = T::OptionArmMinPayment;
             g.MtgAmortPeriod = 0;
         },
         Case::ZeroMonths},
        {"option ARM absurd amortization",
         [huge](TMortgage& g) {
             g.MtgType = T::OptionArmMinPayment;
             g.MtgAmortPeriod = huge;
         },
         Case::ZeroMonths},
        {"accruing at an absurd rate",
         [](TMortgage& g) {
             g.MtgType = T::FixedInterestToAccrue;
             g.MtgInterest = 1e6;
         },
         Case::Finite},
    };
    for (bool rounding : {false, true}) {
        RoundDollarsScope scope(rounding);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (rounding ? ", rounding" : ""));
            c.set(buyerLoan());
            if (std::string(c.name) == "no loan amount")
                prop->DR.cfBuyerPrice = 20000;  // less than the down payment
            run();
            for (const QString& name : TMonthArrObj::MtgMonthArrayNames())
                for (double v : *ar->FindMonthArray(name, 1))
                    ASSERT_TRUE(std::isfinite(v)) << name.toStdString();
            if (c.outcome == Case::ZeroMonths)
                expectZeroMonths(1, 482);
            if (c.outcome == Case::FullBalance) {
                for (int m : {1, 482}) {
                    EXPECT_EQ(a().MtgLoanBalanceArrEndMonth[m], 100000);
                    EXPECT_EQ(a().MtgDebtSvcArrMonth[m], 0);
                }
            }
        }
    }
}

}  // namespace
