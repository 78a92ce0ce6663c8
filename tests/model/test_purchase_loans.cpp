// What a purchase pays and what a sale recaptures, through the real
// projection: without a loan the buyer brings the whole price (a down
// payment stored on no loan is no loan's); a loan the program holds
// incomplete counts in no month, no year and no part of the investment; the
// cost recovery an owner took before the projection is recaptured by a sale.
// In every case month 12y's sale is year y's.

#include "common/math/numeric.h"
#include "model/month_loop.h"
#include "model/mortgage_amounts.h"
#include "model/returns.h"
#include "tests/model/projection_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using T = TcfMtgType;

class PurchaseLoans : public ProjectionTest {};

// R1 ($200,000 at 20 % down, $3,000 closing) with its first loan made "No
// Loan": the stored 20 % is no loan's down payment.
TProperty r1WithoutLoan() {
    TProperty p = referenceR1();
    p.DR.cfMtgArr[1].MtgType = T::NoLoan;
    return p;
}

// A $150,000 purchase whose mortgage 1 is "No Loan" with 20 % down and
// $2,000 of closing costs stored (an older file).
TProperty storedNoLoan() {
    TProperty p = referenceR1();
    TMortgage& m1 = p.DR.cfMtgArr[1];
    p.DR.cfBuyerPrice = 150000;
    m1.MtgType = T::NoLoan;
    m1.MtgClosingCostsDollar = 2000;
    return p;
}

// A new fix and flip of $200,000 with $40,000 of rehab and no loan.
TProperty flipWithoutLoan() {
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.cfAnalType = TcfAnalType::cfFixFlip;
    dr.cfRoundDollars = true;
    dr.cfAcquirePrice = 200000;
    dr.cfMarketPrice = 300000;
    dr.ffEstHoldMonths = 6;
    dr.cfMtgArr[1].MtgNum = 1;
    dr.cfMtgArr[2].MtgNum = 2;
    dr.ffRehabRecArr[1] = {QStringLiteral("Everything"), 40000};
    dr.ffRehabTotal = 40000;
    return p;
}

// R1 with a first loan of the whole price: no down payment, so the program
// holds the loan incomplete ("Down Payment is missing").
TProperty r1WithoutDownPayment() {
    TProperty p = referenceR1();
    TMortgage& m1 = p.DR.cfMtgArr[1];
    m1.MtgDownPmtPct = 0;
    m1.MtgPointsPct = 2;  // of a loan that counts nowhere: no points either
    return p;
}

TEST_F(PurchaseLoans, WithoutALoanOrWithAnIncompleteOneTheBuyerBringsThePrice) {
    struct Case {
        const char* name;
        std::function<TProperty()> make;
        double investment;
        double irr1;  // year 1's IRR before tax, in percent (as bought for cash); < 0: not checked
    };
    const Case cases[] = {
        // 43,000 before, and a year-1 IRR as if 43,000 had bought the house.
        {"no loan, 20 % down stored", r1WithoutLoan, 203000, 2.69},
        // 32,000 before.
        {"a stored $150,000 with no loan", storedNoLoan, 152000, -1},
        {"cash purchase (unchanged)", [] { return referenceR2(); }, 203000, 2.69},
        // 40,000 before.
        {"fix and flip without a loan", flipWithoutLoan, 240000, -1},
        {"incomplete first loan (no down payment)", r1WithoutDownPayment, 203000, 2.69},
        {"first loan (unchanged)", [] { return referenceR1(); }, 43000, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProperty p = c.make();
        const Projection r = project(p);
        ASSERT_EQ(r.status, TCalcStatus::Done);
        const TMonthArrObj& a = *r.ar;
        const TYearArrObj& y = *r.yar;
        EXPECT_EQ(p.CO.cfInitialInvestment, c.investment);
        EXPECT_EQ(GetInitialInvestmentParts(p).Total(), c.investment);
        EXPECT_EQ(y.cfInitialInvestmentArrYear[1], c.investment);
        EXPECT_EQ(y.cfAccumulatedInvestmentArrBeginYear[1], c.investment);
        EXPECT_EQ(a.cfBankCDArrMonth[1], c.investment);
        if (c.irr1 >= 0) {
            EXPECT_NEAR(y.cfBeforeTaxIRREndYear[1], c.irr1, 0.005);
        }
        // What the buyer brings and what the counted loans lend pay the price once.
        EXPECT_NEAR(GetInitialInvestmentParts(p).downPayment + GetCountedTotalLoanAmount(p.DR),
                    GetAcquirePriceFromDRDbl(p.DR), 0.005);
        // One rule for the months and the years: month 12y's sale is year y's.
        for (int year = 1; year <= 10; ++year) {
            const int m = 12 * year;
            EXPECT_NEAR(a.cfSaleProceedsBeforeTaxArrMonth[m], y.cfSaleProceedsBeforeTaxArrYear[year], 1e-6) << year;
            EXPECT_NEAR(a.cfTotalProceedsAfterTaxArrMonth[m], y.cfTotalProceedsAfterTaxArrYear[year], 2.0) << year;
            EXPECT_NEAR(SumMonthArr(m - 11, m, a.cfAllMtgAnnualDebtSvcArrMonth), y.cfAllMtgAnnualDebtSvcArrYear[year],
                        0.01)
                << year;
        }
    }
}

// The incomplete loan counts nowhere: no month, no year, no equity, no points,
// and the program says why once, in the words of the mortgage editor.
TEST_F(PurchaseLoans, AnIncompleteLoanCountsNowhereAndItsReasonIsTold) {
    TProperty p = r1WithoutDownPayment();
    ASSERT_FALSE(MtgDataValidNoMsg(1, p.DR));
    const Projection r = project(p);
    const TMonthArrObj& a = *r.ar;
    const TYearArrObj& y = *r.yar;
    for (int m : {1, 12, 360}) {
        EXPECT_EQ(a.MMArr[1].MtgLoanBalanceArrBeginMonth[m], 0) << m;
        EXPECT_EQ(a.MMArr[1].MtgDebtSvcArrMonth[m], 0) << m;
        EXPECT_EQ(a.MMArr[1].MtgPointsCostRecoveryArrMonth[m], 0) << m;
    }
    EXPECT_EQ(y.cfAllMtgAnnualDebtSvcArrYear[1], 0);
    EXPECT_EQ(a.cfGrossEquityArrBeginMonth[1], 200000);
    EXPECT_EQ(y.cfLoanPointsDollarsArrYear[1], 0);
    EXPECT_EQ(a.cfUnamortizedLoanPointsArrMonthNeg[1], 0);
    EXPECT_EQ(GetInitialInvestmentParts(p).points, 0);
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join('\n').toStdString();

    struct Told {
        const char* name;
        std::function<void(TcfDataRec&)> set;
        QString text;
    };
    const Told told[] = {
        {"no down payment", [](TcfDataRec&) {}, QStringLiteral("Down Payment is missing")},
        {"no term",
         [](TcfDataRec& dr) {
             dr.cfMtgArr[1].MtgDownPmtPct = 20;
             dr.cfMtgArr[1].MtgTerm = 0;
         },
         QStringLiteral("Term (Due Date) is missing")},
        {"both loans",
         [](TcfDataRec& dr) {
             dr.cfMtgArr[2].MtgType = T::FixedFullyAmortized;
             dr.cfMtgArr[2].MtgInterest = 7;
             dr.cfMtgArr[2].MtgAmortPeriod = 15;
             dr.cfMtgArr[2].MtgTerm = 15;
         },
         QStringLiteral("Down Payment is missing;Loan Amount is missing")},
        {"complete", [](TcfDataRec& dr) { dr.cfMtgArr[1].MtgDownPmtPct = 20; }, QString()},
        {"no loan", [](TcfDataRec& dr) { dr.cfMtgArr[1].MtgType = T::NoLoan; }, QString()},
        {"an owner's loan", [](TcfDataRec& dr) { dr.cfAnalType = TcfAnalType::cfPortfolio; }, QString()},
    };
    for (const Told& t : told) {
        SCOPED_TRACE(t.name);
        TProperty q = r1WithoutDownPayment();
        t.set(q.DR);
        EXPECT_EQ(IncompleteLoansProblem(q.DR), t.text);
    }
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join('\n').toStdString();
}

// An owner's sale recaptures all the cost recovery taken before the
// projection (improvements, personal property and past additions), as the
// adjusted basis takes it off; R3's 43,990.33 of improvements' recovery was
// taxed at 15 % + 5 % before, at 25 % now.
TEST_F(PurchaseLoans, AnOwnersSaleRecapturesTheRecoveryTakenBeforeTheProjection) {
    TProperty p = referenceR3();
    const Projection r = project(p);
    const TMonthArrObj& a = *r.ar;
    const TYearArrObj& y = *r.yar;
    const double history = p.CO.cfCostRecImprovPersonalCapAddHistory;
    EXPECT_NEAR(p.CO.cfCostRecImprovHistory, 43990.33, 0.005);
    EXPECT_NEAR(history, p.CO.cfCostRecImprovHistory + p.CO.cfCostRecPersonalHistory + p.CO.cfCostRecCapAddHistory,
                1e-9);
    EXPECT_NEAR(a.cfTotalCostRecTakenArrMonth[1], history + a.cfCostRecImprovPersonalCapAddArrMonth[1], 1e-6);
    EXPECT_NEAR(y.cfTotalCostRecTakenArrYear[1], 53226.33, 0.005);  // 9,236 before
    for (int year : {1, 5, 17}) {
        SCOPED_TRACE(year);
        const int m = 12 * year;
        EXPECT_EQ(y.cfTotalCostRecTakenArrYear[year], a.cfTotalCostRecTakenArrMonth[m]);
        // The gain covers it all: the recapture part is the recovery taken.
        ASSERT_GT(y.cfTotalGainLossArrYear[year], y.cfTotalCostRecTakenArrYear[year]);
        EXPECT_EQ(y.cfTotalCostRecTakenLTGArrYear[year], y.cfTotalCostRecTakenArrYear[year]);
        EXPECT_EQ(y.cfTaxOnCostRecArrYearCombinedLTG[year], std::nearbyint(y.cfTotalCostRecTakenArrYear[year] * 0.25));
        EXPECT_EQ(a.cfTotalCostRecTakenLTGArrMonth[m], a.cfTotalCostRecTakenArrMonth[m]);
        EXPECT_NEAR(a.cfTotalProceedsAfterTaxArrMonth[m], y.cfTotalProceedsAfterTaxArrYear[year], 2.0);
    }
    // A buyer took none before the projection.
    TProperty buyer = referenceR1();
    const Projection b = project(buyer);
    EXPECT_NEAR(b.ar->cfTotalCostRecTakenArrMonth[1], b.ar->cfCostRecImprovPersonalCapAddArrMonth[1], 1e-9);
}

}  // namespace
