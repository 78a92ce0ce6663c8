// Equity is the appreciated price less the debt, whatever pays the debt down:
// the identities of the equity over the reference properties and over loans
// with extra payments on either loan, interest-only, ARM, balloon and option
// ARM loans, with dollar rounding on and off. And the initial investment
// counts what the buyer brings: mortgage 1 finances its up-front mortgage
// insurance and its financed rehab.

#include "common/math/finance.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/returns.h"
#include "tests/model/projection_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class EquityIdentity : public ProjectionTest {};

// Price 240,000 at 3 %; mortgage 1 fixed 6.25 % 30/30 at 10 % down with 250
// a month extra, monthly insurance 0.55 %, up-front insurance 1.75 % and
// closing costs 1.75 % financed; mortgage 2 12,000 at 7.5 % due in month 84.
TProperty extraPaymentBalloon() {
    TProperty p = referenceR1();
    TcfDataRec& dr = p.DR;
    dr.cfBuyerPrice = 240000;
    TMortgage& m1 = fixedLoan(dr, 1, 6.25, 30);
    m1.MtgDownPmtPct = 10;
    m1.MtgClosingCostsDollar = 0;
    m1.MtgClosingCostsPct = 1.75;
    m1.MtgClosingCostsInclude = true;
    m1.MtgExtraPayment = 250;
    m1.MtgPMIMonthlyPct = 0.55;
    m1.MtgPMIUpFrontPct = 1.75;
    TMortgage& m2 = fixedLoan(dr, 2, 7.5, 30);
    m2.MtgTerm = 7;
    m2.MtgLoanAmountNotInclude = 12000;
    return p;
}

struct Case {
    const char* name;
    std::function<TProperty()> make;
};

std::vector<Case> cases() {
    std::vector<Case> c;
    for (int r = 1; r <= 5; ++r)
        c.push_back({"R", [r] { return referenceProperty(r); }});
    c.push_back({"extra payment, insurance, balloon", extraPaymentBalloon});
    c.push_back({"extra payment on mortgage 2", [] {
                     TProperty p = extraPaymentBalloon();
                     p.DR.cfMtgArr[1].MtgExtraPayment = 0;
                     p.DR.cfMtgArr[2].MtgExtraPayment = 75;
                     return p;
                 }});
    c.push_back({"extra payments on both, insurance in dollars", [] {
                     TProperty p = extraPaymentBalloon();
                     TMortgage& m1 = p.DR.cfMtgArr[1];
                     m1.MtgPMIMonthlyPct = 0;
                     m1.MtgPMIMonthlyDollar = 95;
                     m1.MtgPMIUpFrontPct = 0;
                     m1.MtgPMIUpFrontDollar = 3200;
                     p.DR.cfMtgArr[2].MtgExtraPayment = 40;
                     return p;
                 }});
    c.push_back({"interest-only first with extra", [] {
                     TProperty p = extraPaymentBalloon();
                     TMortgage& m1 = p.DR.cfMtgArr[1];
                     m1.MtgType = TcfMtgType::FixedInterestOnlyFirst;
                     m1.MtgInterestOnlyMonths = 36;
                     return p;
                 }});
    c.push_back({"ARM with extra", [] {
                     TProperty p = extraPaymentBalloon();
                     TMortgage& m1 = p.DR.cfMtgArr[1];
                     m1.MtgType = TcfMtgType::ArmFullyAmortized;
                     m1.MtgArmIndex = 3;
                     m1.MtgArmMargin = 2.5;
                     m1.MtgArmAdjMonth1 = 61;
                     m1.MtgArmAdjPct1 = 2;
                     m1.MtgArmAdjMonth2 = 73;
                     m1.MtgArmAdjPct2 = 1;
                     m1.MtgArmAdjMonth3 = 12;
                     m1.MtgArmAdjPct3 = 0.5;
                     m1.MtgArmCap = 11;
                     return p;
                 }});
    c.push_back({"extra payment beyond the balance", [] {
                     TProperty p = extraPaymentBalloon();
                     p.DR.cfMtgArr[1].MtgExtraPayment = 2500;
                     return p;
                 }});
    c.push_back({"option ARM and an extra payment on mortgage 2", [] {
                     TProperty p = extraPaymentBalloon();
                     TMortgage& m1 = p.DR.cfMtgArr[1];
                     m1.MtgType = TcfMtgType::OptionArmMinPayment;
                     m1.MtgArmIndex = 3.5;
                     m1.MtgArmMargin = 2.5;
                     m1.MtgArmMinPmtStartRate = 1.5;
                     m1.MtgArmPmtAdjustMonths = 12;
                     m1.MtgArmPmtChangeCap = 7.5;
                     m1.MtgArmPmtRecastYears = 5;
                     m1.MtgArmNegAmortCapPct = 110;
                     m1.MtgArmCap = 11;
                     p.DR.cfMtgArr[2].MtgExtraPayment = 60;
                     return p;
                 }});
    return c;
}

// At every month's end gross equity is the appreciated price less both
// balances; the year-end net equity is the proceeds of a sale before tax
// (no reference releases savings); and the beginning equity, the
// appreciation, the principal and the extra principal of every year add up to
// its ending equity.
TEST_F(EquityIdentity, EquityIsThePriceLessTheDebtAndItsRowsAddUp) {
    int withExtra = 0;
    for (const Case& c : cases()) {
        for (bool rounding : {true, false}) {
            TProperty p = c.make();
            p.DR.cfRoundDollars = rounding;
            SCOPED_TRACE(testing::Message() << c.name << " " << p.DR.cfBuyerPrice << " rounding " << rounding);
            const Projection r = project(p);
            ASSERT_EQ(r.status, TCalcStatus::Done);
            const TMonthArrObj& a = *r.ar;
            const TYearArrObj& y = *r.yar;
            const TMtgMonthArrRec& l1 = a.MMArr[1];
            const TMtgMonthArrRec& l2 = a.MMArr[2];
            const int n = TprMaxCalcVars.MaxCalcMonths;
            ASSERT_GT(n, 12 * 40);
            if (!YearArrIsZero(y.cfAllMtgExtraPaymentArrYear))
                ++withExtra;
            for (int m = 1; m < n; ++m) {
                ASSERT_NEAR(a.cfGrossEquityArrEndMonth[m],
                            a.cfAppreciatedPriceArrEndMonth[m] - l1.MtgLoanBalanceArrEndMonth[m] -
                                l2.MtgLoanBalanceArrEndMonth[m],
                            0.005)
                    << m;
                ASSERT_EQ(a.cfGrossEquityArrBeginMonth[m + 1], a.cfGrossEquityArrEndMonth[m]) << m;
                ASSERT_EQ(a.cfAllMtgExtraPaymentArrMonth[m], l1.MtgExtraPaymentArrMonth[m] + l2.MtgExtraPaymentArrMonth[m]);
            }
            ASSERT_TRUE(YearArrIsZero(y.cfReleasedSavingsArrEndYear));
            const int years = (n - 1) / 12;
            for (int k = 1; k <= years; ++k) {
                // Both hold the reserve balance.
                ASSERT_NEAR(y.cfCostToSellNetEquityArrEndYear[k], y.cfTotalProceedsBeforeTaxArrYear[k], 0.005) << k;
                // To the cent: without dollar rounding the year's principal is
                // its months' sum rounded to cents.
                ASSERT_NEAR(y.cfGrossEquityArrBeginYear[k] + y.cfAnnualAppreciationArrYear[k] +
                                y.cfAllMtgPrincipalArrYear[k] + y.cfAllMtgExtraPaymentArrYear[k],
                            y.cfGrossEquityArrEndYear[k], rounding ? 0.005 : 0.01)
                    << k;
                // The year's appreciation is the change of the appreciated price.
                ASSERT_NEAR(y.cfAnnualAppreciationArrYear[k],
                            y.cfAppreciatedPriceArrEndYear[k] -
                                (k == 1 ? a.cfAppreciatedPriceArrBeginMonth[1] : y.cfAppreciatedPriceArrEndYear[k - 1]),
                            0.005)
                    << k;
            }
        }
    }
    EXPECT_EQ(withExtra, 2 * 7);  // every new case pays extra on one loan or both
}

// The before-tax IRR ends on the net equity, which now counts the extra
// principal paid: with 250 a month extra the year-5 equity holds 60 payments
// of it more than the regular principal alone would give.
TEST_F(EquityIdentity, ExtraPrincipalIsInTheEquityAndTheBeforeTaxIrr) {
    TProperty p = extraPaymentBalloon();
    const Projection r = project(p);
    ASSERT_EQ(r.status, TCalcStatus::Done);
    const TYearArrObj& y = *r.yar;
    EXPECT_EQ(y.MYArr[1].MtgExtraPaymentArrYear[1], 3000);
    double extraPaid = 0;
    for (int k = 1; k <= 5; ++k)
        extraPaid += y.cfAllMtgExtraPaymentArrYear[k];
    EXPECT_EQ(extraPaid, 15000);
    double regular = y.cfGrossEquityArrBeginYear[1];
    for (int k = 1; k <= 5; ++k)
        regular += y.cfAnnualAppreciationArrYear[k] + y.cfAllMtgPrincipalArrYear[k];
    EXPECT_NEAR(y.cfGrossEquityArrEndYear[5], regular + 15000, 0.005);

    // The before-tax IRR of year 5 from its own flows: the initial
    // investment, five cash flows and the net equity, which is the sale's
    // proceeds before tax.
    std::vector<double> f{-p.CO.cfInitialInvestment};
    for (int k = 1; k <= 5; ++k)
        f.push_back(y.cfBeforeTaxCashFlowArrYear[k]);
    f.back() += y.cfSaleProceedsBeforeTaxArrYear[5];
    const std::optional<double> irr = fiInternalRateOfReturn(f, 0);
    ASSERT_TRUE(irr.has_value());
    EXPECT_NEAR(y.cfBeforeTaxIRREndYear[5], *irr * 100, 1e-6);
    f.back() -= 15000;  // the equity without the extra principal
    EXPECT_GT(y.cfBeforeTaxIRREndYear[5], *fiInternalRateOfReturn(f, 0) * 100 + 1);
}

// Price 210,000, 15 % down, 6.5 % 30/30, closing costs 3,800 and points 1,785
// in dollars, insurance 95 a month, 15,000 of rehab financed in mortgage 1 and
// the rehab list 8,000 + 5,500 + 1,500, other purchase costs 2,500.
TProperty financedRehab() {
    TProperty p = referenceR1();
    TcfDataRec& dr = p.DR;
    dr.cfBuyerPrice = 210000;
    TMortgage& m1 = fixedLoan(dr, 1, 6.5, 30);
    m1.MtgDownPmtPct = 15;
    m1.MtgClosingCostsDollar = 3800;
    m1.MtgPointsDollar = 1785;
    m1.MtgPMIMonthlyDollar = 95;
    m1.MtgFinancedRehabCosts = 15000;
    dr.ffRehabRecArr[1] = {QStringLiteral("Roof"), 8000};
    dr.ffRehabRecArr[2] = {QStringLiteral("Kitchen"), 5500};
    dr.ffRehabRecArr[3] = {QStringLiteral("Paint"), 1500};
    dr.ffOtherPurchaseCostsTotal = 2500;
    return p;
}

// The buyer brings 31,500 + 3,800 + 1,785 + 2,500 + (15,000 - 15,000):
// mortgage 1 lends 178,500 + 15,000 and the rehab it finances is not paid
// again at purchase. The basis counts the rehab all the same.
TEST_F(EquityIdentity, FinancedRehabAndUpFrontInsuranceArePaidOnceThroughTheLoan) {
    TProperty p = financedRehab();
    const Projection r = project(p);
    ASSERT_EQ(r.status, TCalcStatus::Done);
    const TYearArrObj& y = *r.yar;
    EXPECT_EQ(GetMtgLoanAmountFromDR(1, p.DR), 193500);
    EXPECT_EQ(p.CO.cfInitialInvestment, 39585);  // 54,585 when counted twice
    EXPECT_EQ(y.cfInitialInvestmentArrYear[1], 39585);
    EXPECT_EQ(y.cfAccumulatedInvestmentArrBeginYear[1], 39585);
    EXPECT_EQ(p.CO.cfBasisAtAcquisition, 210000 + 3800 + 15000);
    EXPECT_EQ(y.cfRehabCostsArrYear[1], 15000);
    const TInitialInvestmentParts parts = GetInitialInvestmentParts(p);
    EXPECT_EQ(parts.downPayment, 31500);
    EXPECT_EQ(parts.closingCosts, 3800);
    EXPECT_EQ(parts.points, 1785);
    EXPECT_EQ(parts.pmiUpFront, 0);
    EXPECT_EQ(parts.otherCosts, 2500);
    EXPECT_EQ(parts.rehab, 0);
    // The IRR measures the flows against what the buyer brought; against the
    // rehab counted twice the same flows gave far less.
    const auto irr = [&y](int n, double investment) {
        std::vector<double> f{-investment};
        for (int k = 1; k <= n; ++k)
            f.push_back(y.cfAfterTaxCashFlowArrYear[k]);
        f.back() += y.cfSaleProceedsAfterTaxArrYear[n];
        return *fiInternalRateOfReturn(f, 0) * 100;
    };
    EXPECT_NEAR(y.cfAfterTaxIRREndYear[5], irr(5, 39585), 1e-6);
    EXPECT_NEAR(y.cfAfterTaxIRREndYear[10], irr(10, 39585), 1e-6);
    EXPECT_NEAR(y.cfAfterTaxIRREndYear[5], 2.7283, 0.00005);
    EXPECT_NEAR(y.cfAfterTaxIRREndYear[10], 9.4257, 0.00005);
    EXPECT_NEAR(irr(5, 54585), -3.5228, 0.00005);
    EXPECT_NEAR(irr(10, 54585), 5.9431, 0.00005);

    // Financed rehab comes off at most as far as there is rehab; up-front
    // insurance is always mortgage 1's to finance, a second loan's is paid.
    struct {
        double financed, rehab, pmi1, pmi2, investment;
    } const table[] = {
        {15000, 15000, 0, 0, 39585},
        {20000, 15000, 0, 0, 39585},
        {5000, 15000, 0, 0, 49585},
        {0, 15000, 0, 0, 54585},
        {15000, 15000, 2000, 0, 39585},
        {15000, 15000, 2000, 300, 39885},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(testing::Message() << c.financed << " " << c.rehab << " " << c.pmi1 << " " << c.pmi2);
        TProperty q = financedRehab();
        q.DR.cfMtgArr[1].MtgFinancedRehabCosts = c.financed;
        q.DR.cfMtgArr[1].MtgPMIUpFrontDollar = c.pmi1;
        TMortgage& m2 = fixedLoan(q.DR, 2, 8, 15);
        m2.MtgLoanAmountNotInclude = 10000;
        m2.MtgPMIUpFrontDollar = c.pmi2;
        EXPECT_EQ(CalcInitialInvestment(q), c.investment - 10000);
        EXPECT_EQ(GetInitialInvestmentParts(q).Total(), CalcInitialInvestment(q));
        // What the buyer brings and what the loans lend pay for the price and
        // every cost, and for nothing else: financed rehab above the list is
        // lent by no loan.
        EXPECT_EQ(CalcInitialInvestment(q) + GetTotalLoanAmount(q.DR),
                  210000 + 3800 + 1785 + 2500 + c.rehab + c.pmi1 + c.pmi2);
    }
}

}  // namespace
