// What a projection reports about its loans: each fault once per calculation.

#include "model/engine_messages.h"
#include "tests/model/test_mortgage_month_support.h"

namespace {

using T = TcfMtgType;

class MortgageMonthMessages : public MortgageMonthTest {
protected:
    // An owner's existing ARM: the owner editor sets only MtgInterest.
    void ownerArm() {
        prop->DR.cfAnalType = TcfAnalType::cfPortfolio;
        TMortgage& g = mtg(1);
        g.MtgType = T::ArmFullyAmortized;
        g.MtgSellerLoanBalance = 100000;
        g.MtgInterest = 6;
        g.MtgAmortPeriod = 30;
        g.MtgTerm = 30;
    }
};

TEST_F(MortgageMonthMessages, OwnerLoanOfAnotherTypeIsReportedOnceAndRunsAtItsRate) {
    const QString text = QStringLiteral("Error: ShowMtgTypeError: GetSellerInterest, MtgType = 4");
    ownerArm();
    run();
    EXPECT_EQ(msgs().texts(), QStringList{text});
    EXPECT_NEAR(a().MtgInterestArrMonth[1], 500, 1e-9);
    EXPECT_NEAR(a().MtgDebtSvcArrMonth[1], 599.55, 0.005);
    EXPECT_DOUBLE_EQ(a().MtgInterestPctArrMonth[482], 6);

    // Once per calculation, with or without the calculation's message scope.
    run();
    EXPECT_EQ(msgs().count(text), 2);
    {
        CalcMessageScope scope;
        run();
    }
    EXPECT_EQ(msgs().count(text), 3);
    EXPECT_EQ(msgs().texts().size(), 3);
}

TEST_F(MortgageMonthMessages, UndefinedTypeComputesNothingAndIsReportedOnce) {
    const QString text = QStringLiteral("Error: ShowMtgTypeError: CalcMtg, MtgType = 14");
    buyerLoan(1).MtgType = MtgTypeFromCode(14);
    buyerLoan(2, 20000);
    run();
    EXPECT_EQ(msgs().texts(), QStringList{text});
    for (const QString& name : TMonthArrObj::MtgMonthArrayNames())
        EXPECT_TRUE(MonthArrIsZero(*ar->FindMonthArray(name, 1))) << name.toStdString();
    // The other loan is computed as usual.
    EXPECT_NEAR(a(2).MtgInterestArrMonth[1], 100, 1e-9);
    EXPECT_NEAR(ar->cfAllMtgInterestArrMonth[1], 100, 1e-9);

    CalcMessageScope scope;
    run();
    EXPECT_EQ(msgs().count(text), 2);
}

TEST_F(MortgageMonthMessages, PastTheTermTheGateIsQuiet) {
    // An invalid interest-only-first loan (no amortization period) whose
    // interest-only months exceed it: incomplete, it counts nowhere, quietly.
    TMortgage& g = buyerLoan(1, 100000, T::FixedInterestOnlyFirst);
    g.MtgAmortPeriod = 0;
    g.MtgInterestOnlyMonths = 24;
    g.MtgTerm = 10;
    run();
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join(QStringLiteral(" / ")).toStdString();
    for (int m : {1, 120, 121}) {
        EXPECT_EQ(a().MtgInterestPctArrMonth[m], 0) << m;
        EXPECT_EQ(a().MtgDebtSvcArrMonth[m], 0) << m;
        EXPECT_EQ(a().MtgLoanBalanceArrBeginMonth[m], 0) << m;
    }

    // Buyer types 9, 10 and 12 are valid: nothing to report past their term.
    for (T type : {T::ArmHeloc, T::ArmMTA, T::FixedInterestOnlyVariable}) {
        TMortgage& loan = buyerLoan(1, 100000, type);
        loan.MtgTerm = 5;
        loan.MtgArmIndex = 6;
        loan.MtgArmMinPmtStartRate = 2;
        run();
        EXPECT_TRUE(msgs().texts().isEmpty()) << MtgTypeMemberName(type).toStdString();
        EXPECT_GT(a().MtgInterestPctArrMonth[61], 0);
    }
}

}  // namespace
