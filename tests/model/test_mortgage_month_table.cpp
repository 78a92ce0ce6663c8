// Every loan type against the independent month model, and the invariants of
// every month with and without dollar rounding.

#include "tests/model/test_mortgage_month_oracle.h"
#include "tests/model/test_mortgage_month_support.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using T = TcfMtgType;

// One row of the table. set runs after buyerLoan has filled in the basic loan, so a row states
// just what differs. name becomes part of the test's name and must therefore be unique.
struct LoanCase {
    const char* name;
    double L;
    std::function<void(TMortgage&)> set;  // on top of the 6 %, 30/30 fixed loan
};

// The 1.5 % start rate makes the payment too small for the interest: 690.24 against 1,000 on
// 200,000 over 30 years. The shortfall of 309.76 is added to the balance in month 1. The caller
// sets the type and any recast or adjustment terms.
void optionArm(TMortgage& g) {
    g.MtgArmIndex = 3.5;
    g.MtgArmMargin = 2.5;  // 6 % in every month
    g.MtgArmMinPmtStartRate = 1.5;
}

// The interest-only months end just as the rate first steps up, so month 61 brings both the first
// level payment and a rise from 5.5 % to 6.5 %.
void ioFirstArm(TMortgage& g) {
    g.MtgInterestOnlyMonths = 60;
    g.MtgArmIndex = 3;
    g.MtgArmMargin = 2.5;
    g.MtgArmAdjMonth1 = 61;
    g.MtgArmAdjPct1 = 1;
    g.MtgArmAdjMonth3 = 12;
    g.MtgArmAdjPct3 = 0.25;
    g.MtgArmCap = 10;
}

const std::vector<LoanCase>& loanCases() {
    // Built on the first call and kept, so an index used as test parameter stands for the same row
    // in each test.
    static const std::vector<LoanCase> cases = {
        {"Fixed", 100000, [](TMortgage&) {}},
        {"FixedFiveYearTerm", 100000, [](TMortgage& g) { g.MtgTerm = 5; }},
        {"FixedExtra200", 100000, [](TMortgage& g) { g.MtgExtraPayment = 200; }},
        {"FixedNoTerm", 100000, [](TMortgage& g) { g.MtgTerm = 0; }},
        {"FixedTermPastAmortization", 100000, [](TMortgage& g) { g.MtgTerm = 40; }},
        {"FixedZeroRate", 100000, [](TMortgage& g) { g.MtgInterest = 0; }},
        {"FixedZeroAmortization", 100000, [](TMortgage& g) { g.MtgAmortPeriod = 0; g.MtgTerm = 10; }},
        {"InterestOnly", 100000, [](TMortgage& g) { g.MtgType = T::FixedInterestOnly; g.MtgTerm = 10; }},
        {"InterestOnlyNoTerm", 100000, [](TMortgage& g) { g.MtgType = T::FixedInterestOnly; g.MtgTerm = 0; }},
        {"InterestOnlyFirst", 100000,
         [](TMortgage& g) {
             g.MtgType = T::FixedInterestOnlyFirst;
             // Leaves 360 - 60 = 300 amortizing months, so the payment from month 61 is 644.30
             // instead of 599.55.
             g.MtgInterestOnlyMonths = 60;
         }},
        {"InterestOnlyFirstExtra", 100000,
         [](TMortgage& g) {
             g.MtgType = T::FixedInterestOnlyFirst;
             g.MtgInterestOnlyMonths = 60;
             g.MtgExtraPayment = 300;
         }},
        {"InterestOnlyFirstNoAmortizationLeft", 100000,
         [](TMortgage& g) {
             g.MtgType = T::FixedInterestOnlyFirst;
             // More interest-only months than the 360 of the amortization. No level payment
             // starts, and month 480 repays the full loan.
             g.MtgInterestOnlyMonths = 400;
             g.MtgTerm = 40;
         }},
        {"Accruing", 100000,
         [](TMortgage& g) {
             g.MtgType = T::FixedInterestToAccrue;
             // The balance grows by 1 % a month and nothing is paid until month 120, when about
             // 326,771 of balance falls due with that month's interest.
             g.MtgInterest = 12;
             g.MtgTerm = 10;
         }},
        {"Arm", 100000,
         [](TMortgage& g) {
             g.MtgType = T::ArmFullyAmortized;
             SetArmExample(g);
         }},
        {"ArmFloor", 100000,
         [](TMortgage& g) {
             g.MtgType = T::ArmFullyAmortized;
             SetArmExample(g);
             g.MtgArmFloor = 6;
         }},
        {"ArmExtra", 100000,
         [](TMortgage& g) {
             g.MtgType = T::ArmFullyAmortized;
             SetArmExample(g);
             g.MtgExtraPayment = 150;
         }},
        {"ArmTermPastAmortization", 100000,
         [](TMortgage& g) {
             g.MtgType = T::ArmFullyAmortized;
             SetArmExample(g);
             g.MtgAmortPeriod = 25;
             g.MtgTerm = 35;
         }},
        {"ArmInterestOnly", 100000,
         [](TMortgage& g) {
             g.MtgType = T::ArmInterestOnly;
             g.MtgArmIndex = 3;
             g.MtgArmMargin = 2.5;
             g.MtgArmAdjMonth1 = 61;
             g.MtgArmAdjPct1 = 1;
             g.MtgTerm = 10;
         }},
        {"OptionArm", 200000,
         [](TMortgage& g) {
             g.MtgType = T::OptionArmMinPayment;
             optionArm(g);
         }},
        {"OptionArmNegAmortCap", 200000,
         [](TMortgage& g) {
             g.MtgType = T::OptionArmMinPayment;
             optionArm(g);
             // The balance passes 110 % of the loan, 220,000, at the end of month 57, so month 58
             // recasts the payment over the remaining 303 months.
             g.MtgArmNegAmortCapPct = 110;
         }},
        {"OptionArmRecastYears", 200000,
         [](TMortgage& g) {
             g.MtgType = T::OptionArmMinPayment;
             optionArm(g);
             g.MtgArmPmtRecastYears = 5;
         }},
        {"OptionArmAdjusted", 200000,
         [](TMortgage& g) {
             g.MtgType = T::OptionArmMinPayment;
             optionArm(g);
             g.MtgArmPmtAdjustMonths = 12;
             // Limits rises: 690.24 in month 1 becomes 742.01 in month 13 and 797.66 in month 25,
             // where the rate step also falls.
             g.MtgArmPmtChangeCap = 7.5;
             g.MtgArmAdjMonth1 = 25;
             g.MtgArmAdjPct1 = 1.5;
         }},
        {"OptionArmTermPastAmortization", 200000,
         [](TMortgage& g) {
             g.MtgType = T::OptionArmMinPayment;
             optionArm(g);
             g.MtgArmPmtAdjustMonths = 12;
             g.MtgArmPmtChangeCap = 7.5;
             // The amortization runs out after month 300 while the term goes on to month 420, so
             // late adjustments find no months left.
             g.MtgAmortPeriod = 25;
             g.MtgTerm = 35;
         }},
        {"InterimArmFixedFirst", 100000,
         [](TMortgage& g) {
             g.MtgType = T::InterimArmFixedFirst;
             g.MtgArmFixedYears = 5;
             g.MtgArmFixedYearsRate = 5;
             g.MtgArmIndex = 4;
             g.MtgArmMargin = 2.5;
             // Months 1 to 60 are at 5 %. The 12-month steps count from month 1, not from the end
             // of the fixed period, so month 61 is already five steps up: 4 + 2.5 + 5 * 0.25 =
             // 7.75 %.
             g.MtgArmAdjMonth3 = 12;
             g.MtgArmAdjPct3 = 0.25;
             g.MtgArmCap = 9;
         }},
        {"InterimArmInterestOnlyFirst", 100000,
         [](TMortgage& g) {
             g.MtgType = T::InterimArmInterestOnlyFirst;
             ioFirstArm(g);
         }},
        {"Heloc", 100000,
         [](TMortgage& g) {
             g.MtgType = T::ArmHeloc;
             ioFirstArm(g);
         }},
        {"Mta", 200000,
         [](TMortgage& g) {
             g.MtgType = T::ArmMTA;
             optionArm(g);
             // The cap triggers in month 58, before the five-year recast of month 61, so both
             // kinds of recast occur in one loan.
             g.MtgArmNegAmortCapPct = 110;
             g.MtgArmPmtRecastYears = 5;
         }},
        {"NoLoan", 100000, [](TMortgage& g) { g.MtgType = T::NoLoan; }},
        {"InterestOnlyVariable", 100000,
         [](TMortgage& g) {
             g.MtgType = T::FixedInterestOnlyVariable;
             g.MtgTerm = 10;
         }},
        {"HardMoney", 100000,
         [](TMortgage& g) {
             g.MtgType = T::HardMoney;
             g.MtgInterest = 12;
             // The payment is that of a 30-year loan, 1,028.61, and month 12 repays the rest.
             g.MtgTerm = 1;
         }},
        {"HardMoneyExtra", 100000,
         [](TMortgage& g) {
             g.MtgType = T::HardMoney;
             g.MtgInterest = 12;
             g.MtgTerm = 5;
             g.MtgExtraPayment = 500;
         }},
    };
    return cases;
}

// The parameter is an index into loanCases. The fixture is built anew for each test, so no loan or
// array is left over from another case.
class LoanTypeTable : public MortgageMonthTest, public testing::WithParamInterface<size_t> {
protected:
    const LoanCase& loanCase() const { return loanCases()[GetParam()]; }

    // Mortgage 1 is the case; mortgage 2 a fixed 20,000 at 7 % over 15 years.
    void setUpLoans() {
        const LoanCase& c = loanCase();
        TMortgage& g = buyerLoan(1, c.L);
        // Must follow buyerLoan, which resets the record and would wipe out the case's changes.
        c.set(g);
        TMortgage& second = buyerLoan(2, 20000);
        second.MtgInterest = 7;
        second.MtgAmortPeriod = 15;
        second.MtgTerm = 15;
    }

    // Compares the arrays with one another and not with the oracle, whose figures are unrounded,
    // so it also serves with dollar rounding on. The identities within a loan come first, then the
    // sums over both loans.
    void expectInvariants() {
        const int last = TprMaxCalcVars.MaxCalcMonths;
        for (int n = 1; n <= 2; ++n) {
            const TMtgMonthArrRec& x = a(n);
            for (int m = 1; m <= last; ++m) {
                SCOPED_TRACE(testing::Message() << "mortgage " << n << " month " << m);
                // Extra payments lower the balance but are kept apart from principal, here and in
                // the cumulative figures below.
                EXPECT_NEAR(x.MtgLoanBalanceArrEndMonth[m],
                            x.MtgLoanBalanceArrBeginMonth[m] - x.MtgPrincipalArrMonth[m] - x.MtgExtraPaymentArrMonth[m],
                            0.01);
                EXPECT_NEAR(x.MtgCumPrincipalArrEndMonth[m] - x.MtgCumPrincipalArrBeginMonth[m],
                            x.MtgPrincipalArrMonth[m], 0.01);
                if (m < last) {
                    EXPECT_NEAR(x.MtgLoanBalanceArrBeginMonth[m + 1], x.MtgLoanBalanceArrEndMonth[m], 0.01);
                }
                EXPECT_GE(x.MtgLoanBalanceArrEndMonth[m], -0.01);
            }
            // Goes through the arrays by name, so those that no identity above covers are at least
            // tested for NaN and infinity, over their full length.
            for (const QString& name : TMonthArrObj::MtgMonthArrayNames()) {
                const TDblMonthArr* arr = ar->FindMonthArray(name, n);
                ASSERT_NE(arr, nullptr);
                for (double v : *arr)
                    ASSERT_TRUE(std::isfinite(v)) << name.toStdString();
            }
        }
        auto both = [&](auto member, int m) { return (a(1).*member)[m] + (a(2).*member)[m]; };
        for (int m = 1; m <= last; ++m) {
            SCOPED_TRACE(testing::Message() << "all mortgages, month " << m);
            EXPECT_NEAR(ar->cfAllMtgLoanBalanceArrBeginMonth[m], both(&TMtgMonthArrRec::MtgLoanBalanceArrBeginMonth, m), 0.01);
            // The summed end balance of a month is written when the next month is computed, so the
            // last month has none to compare.
            if (m < last) {
                EXPECT_NEAR(ar->cfAllMtgLoanBalanceArrEndMonth[m], both(&TMtgMonthArrRec::MtgLoanBalanceArrEndMonth, m), 0.01);
            }
            EXPECT_NEAR(ar->cfAllMtgAnnualDebtSvcArrMonth[m], both(&TMtgMonthArrRec::MtgDebtSvcArrMonth, m), 0.01);
            EXPECT_NEAR(ar->cfAllMtgPrincipalArrMonth[m], both(&TMtgMonthArrRec::MtgPrincipalArrMonth, m), 0.01);
            EXPECT_NEAR(ar->cfAllMtgCumPrincipalArrMonth[m], both(&TMtgMonthArrRec::MtgCumPrincipalArrEndMonth, m), 0.01);
            EXPECT_NEAR(ar->cfAllMtgInterestArrMonth[m], both(&TMtgMonthArrRec::MtgInterestArrMonth, m), 0.01);
            EXPECT_NEAR(ar->cfAllMtgPITIArrMonth[m], both(&TMtgMonthArrRec::MtgPITIArrMonth, m), 0.01);
            EXPECT_NEAR(ar->cfAllMtgFloatingLoanAmountArrMonth[m],
                        both(&TMtgMonthArrRec::MtgFloatingLoanAmountArrMonth, m), 0.01);
            EXPECT_NEAR(ar->cfAllMtgPMIMonthlyDollarsArrMonth[m],
                        both(&TMtgMonthArrRec::MtgPMIMonthlyDollarsArrMonth, m), 0.01);
        }
        for (const QString& name : TMonthArrObj::MonthArrayNames()) {
            if (!name.startsWith(QStringLiteral("cfAllMtg")))
                continue;
            for (double v : *ar->FindMonthArray(name, 0))
                ASSERT_TRUE(std::isfinite(v)) << name.toStdString();
        }
    }
};

// Runs both loans and compares them month by month with OracleLoan. A loan judged incomplete must
// show zeros here and is then run again as an owner's loan, where its own figures are compared.
TEST_P(LoanTypeTable, AgreesWithTheIndependentMonthModel) {
    setUpLoans();
    run();
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join(QStringLiteral(" / ")).toStdString();

    // A loan the program holds incomplete (no term, no amortization period)
    // counts nowhere: its months are no loan's. Its arithmetic is that of an
    // owner's loan of the same inputs, which needs only a balance.
    std::vector<int> incomplete;
    for (int n = 1; n <= 2; ++n)
        if (!MtgDataValidNoMsg(n, prop->DR))
            incomplete.push_back(n);
    for (int n = 1; n <= 2; ++n) {
        const double L = n == 1 ? loanCase().L : 20000;
        const bool counts = std::find(incomplete.begin(), incomplete.end(), n) == incomplete.end();
        const OracleMonths want = counts ? OracleLoan(mtg(n), L, false) : OracleMonths{};
        const TMtgMonthArrRec& got = a(n);
        const int term = int(mtg(n).MtgTerm * 12);
        // A failed ASSERT ends the test, so listing these months first makes a failure show at a
        // telling month and not just at the earliest one.
        std::vector<int> months = {1, 12, 60, 61, 120, 482};
        if (term >= 1 && term <= 482)
            months.push_back(term);
        // Every month is checked; the months named above are the ones that matter most.
        for (int m = 1; m <= 482; ++m)
            months.push_back(m);
        for (int m : months) {
            SCOPED_TRACE(testing::Message() << "mortgage " << n << " month " << m);
            const OracleMonth& w = want[size_t(m)];
            ASSERT_NEAR(got.MtgDebtSvcArrMonth[m], w.debtSvc, 0.01);
            ASSERT_NEAR(got.MtgInterestArrMonth[m], w.interest, 0.01);
            ASSERT_NEAR(got.MtgPrincipalArrMonth[m], w.principal, 0.01);
            ASSERT_NEAR(got.MtgExtraPaymentArrMonth[m], w.extra, 0.01);
            ASSERT_NEAR(got.MtgLoanBalanceArrBeginMonth[m], w.begin, 0.01);
            ASSERT_NEAR(got.MtgLoanBalanceArrEndMonth[m], w.end, 0.01);
            // The model gives NoLoan an all-zero table, so it has no rate to compare.
            if (mtg(n).MtgType != T::NoLoan) {
                ASSERT_NEAR(got.MtgInterestPctArrMonth[m], w.rate, 1e-9);
            }
            if (mtg(n).MtgType == T::OptionArmMinPayment || mtg(n).MtgType == T::ArmMTA) {
                ASSERT_NEAR(got.MtgMinPmtDollarArrMonth[m], w.minPmt, 0.01);
                ASSERT_EQ(got.MtgMinPmtWasRecastArrMonth[m] == 1, w.recast);
            }
        }
    }
    for (int n : incomplete) {
        SCOPED_TRACE(testing::Message() << "mortgage " << n << " as an owner's loan");
        const double L = n == 1 ? loanCase().L : 20000;
        // The loan amount now comes from the owner's balance; run() clears the arrays of the first
        // pass.
        prop->DR.cfAnalType = TcfAnalType::cfPortfolio;
        mtg(n).MtgSellerLoanBalance = L;
        run();
        const OracleMonths want = OracleLoan(mtg(n), L, true);
        for (int m = 1; m <= 482; ++m) {
            SCOPED_TRACE(m);
            ASSERT_NEAR(a(n).MtgDebtSvcArrMonth[m], want[size_t(m)].debtSvc, 0.01);
            ASSERT_NEAR(a(n).MtgInterestArrMonth[m], want[size_t(m)].interest, 0.01);
            ASSERT_NEAR(a(n).MtgLoanBalanceArrEndMonth[m], want[size_t(m)].end, 0.01);
        }
    }
}

TEST_P(LoanTypeTable, InvariantsHoldInEveryMonthWithAndWithoutRounding) {
    for (bool rounding : {false, true}) {
        SCOPED_TRACE(rounding ? "dollar rounding on" : "dollar rounding off");
        RoundDollarsScope scope(rounding);
        setUpLoans();
        run();
        expectInvariants();
        if (rounding) {
            // Whole dollars where the arithmetic rounds: the amortizing and option ARM figures.
            const T type = mtg(1).MtgType;
            if (type != T::FixedInterestOnly && type != T::ArmInterestOnly && type != T::FixedInterestOnlyVariable &&
                type != T::FixedInterestToAccrue && type != T::FixedInterestOnlyFirst &&
                type != T::InterimArmInterestOnlyFirst && type != T::ArmHeloc) {
                for (int m = 1; m <= 482; ++m) {
                    // Equal to its nearest whole number, with no tolerance. Principal can be
                    // negative on an option ARM.
                    ASSERT_EQ(a(1).MtgPrincipalArrMonth[m], std::nearbyint(a(1).MtgPrincipalArrMonth[m])) << m;
                    ASSERT_EQ(a(1).MtgLoanBalanceArrEndMonth[m], std::nearbyint(a(1).MtgLoanBalanceArrEndMonth[m])) << m;
                }
            }
        }
    }
}

// Calculates the loans once through run() and once month by month without passing a state, and
// expects exactly equal figures, not just close ones.
TEST_P(LoanTypeTable, ExplicitAndRunningCalculationStatesAgree) {
    setUpLoans();
    run();
    // A copy, because ClearMAObj wipes the arrays. Without the clearing, figures left from the
    // first run could hide a month that was not computed.
    const TMtgMonthArrRec explicitRun = a(1);
    ar->ClearMAObj();
    for (int m = 1; m <= 482; ++m)
        CalcMtgsForMonth(m, *prop, *ar);
    EXPECT_TRUE(a(1).MtgDebtSvcArrMonth == explicitRun.MtgDebtSvcArrMonth);
    EXPECT_TRUE(a(1).MtgLoanBalanceArrEndMonth == explicitRun.MtgLoanBalanceArrEndMonth);

    // A month computed on its own, out of order, starts again from the month
    // before in the arrays and gives the same figures (with an extra payment
    // the schedule's payment is then that of the balance as it stands).
    if (mtg(1).MtgExtraPayment != 0)
        return;
    TMtgLoanCalcState fresh;
    TMtgMonthArrRec& rec = ar->MMArr[1];
    // The arrays still hold the whole second run, so the month before is there for each of these.
    // Month 61 is where ARM rate steps and five-year recasts fall.
    for (int m : {2, 61, 97, 200}) {
        CalcMtg(*prop, m, 1, rec, fresh);
        // Makes the next call start from the arrays again instead of from this state.
        fresh.lastMonth = 0;
        EXPECT_NEAR(rec.MtgDebtSvcArrMonth[m], explicitRun.MtgDebtSvcArrMonth[m], 0.01) << m;
        EXPECT_NEAR(rec.MtgLoanBalanceArrEndMonth[m], explicitRun.MtgLoanBalanceArrEndMonth[m], 0.01) << m;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTypes, LoanTypeTable, testing::Range<size_t>(0, loanCases().size()),
                         [](const testing::TestParamInfo<size_t>& info) { return loanCases()[info.param].name; });

}  // namespace
