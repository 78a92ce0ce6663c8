// The month loop: worked examples of the appreciated price, the points, the
// cash flow, equity, the comparison investments and the sale of a month.

#include "common/math/numeric.h"
#include "model/month_loop.h"
#include "tests/model/projection_test_support.h"

#include <cmath>

namespace {

class ProjectionMonth : public ProjectionTest {};

// A plain purchase of 100,000 at 3 % appreciation with no loan and no income.
TProperty appreciationProperty() {
    TProperty p;
    p.DR.cfAnalType = TcfAnalType::cfPurchase;
    p.DR.cfRoundDollars = true;
    p.DR.cfBuyerPrice = 100000;
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    p.FV.cfFutureValue1 = 3;
    return p;
}

TEST_F(ProjectionMonth, AppreciatedPriceByASingleRate) {
    TProperty p = appreciationProperty();
    // Comes first because the table below reads the global horizon this calculation sets and the
    // month arrays it fills.
    const Projection r = project(p);
    ASSERT_EQ(r.status, TCalcStatus::Done);
    TFutureValueTable fv;
    CalcFutureValueYears(p, TprMaxCalcVars, *r.ar, fv);
    EXPECT_EQ(fv.FV[0], 100000);
    // 100,000 x 1.03 = 103,000, and once more x 1.03 = 106,090: the rate compounds by the year.
    EXPECT_EQ(fv.FV[1], 103000);
    EXPECT_EQ(fv.FV[2], 106090);
    EXPECT_NE(fv.FV[41], 0);  // 482 months fill years 0 to 41

    const TMonthArrObj& ar = *r.ar;
    const auto step = [&ar](int m) { return ar.cfAnnualAppreciationArrMonth[m]; };
    // The month's appreciation is the step of the end value: the end of a
    // year's first month keeps last year's step (250); the next end value
    // adds the new year's 258 (257.50 to the even neighbour) on a start value
    // that has it already: 258 + 258 - 250.
    EXPECT_EQ(step(1), 250);
    EXPECT_EQ(step(13), 250);
    // In figures: month 13 runs from 103,000 to 103,250. Month 14 starts at 103,258, not at the
    // end of month 13, and ends at 103,516. The step between the two ends is 266.
    EXPECT_EQ(step(14), 266);
    EXPECT_EQ(step(15), 258);
    double year2 = 0;
    for (int m = 13; m <= 24; ++m)
        year2 += step(m);
    // The steps are differences of neighbouring end values, so a year's steps must add up to the
    // change over that year, uneven months included.
    EXPECT_EQ(year2, ar.cfAppreciatedPriceArrEndMonth[24] - ar.cfAppreciatedPriceArrEndMonth[12]);
    EXPECT_EQ(ar.cfAppreciatedPriceArrEndMonth[12], 103000);
    EXPECT_EQ(ar.cfAppreciatedPriceArrBeginMonth[1], 100000);
    EXPECT_EQ(ar.cfAppreciatedPriceArrBeginMonth[13], ar.cfAppreciatedPriceArrEndMonth[12]);
    EXPECT_EQ(ar.cfAppreciatedPriceArrBeginMonth[14], ar.cfAppreciatedPriceArrBeginMonth[13] + 258);
    EXPECT_EQ(ar.cfAppreciationForMonthArr[13], 258);  // by the month's own year
    // The month steps run for months 1 to 482 and no further.
    EXPECT_NE(ar.cfAppreciatedPriceArrEndMonth[482], 0);
    // Cell 483 exists in the array but lies past the horizon of 480 + 2 months, so it keeps its
    // zero.
    EXPECT_EQ(ar.cfAppreciatedPriceArrEndMonth[483], 0);
    EXPECT_EQ(TprVars.LastMaxCalcMonths, 482);
}

TEST_F(ProjectionMonth, MonthsBeyondYear41TakeYear41) {
    TProperty p = appreciationProperty();
    const Projection r = project(p, 540);  // held to 494 months
    ASSERT_EQ(r.status, TCalcStatus::Done);
    EXPECT_EQ(TprMaxCalcVars.MaxCalcMonths, 494);
    const TMonthArrObj& ar = *r.ar;
    // Month 492 is the last of year 41, and months 493 and 494 would fall into a year 42 that the
    // tables do not have. They go on with year 41's amount, so the price keeps rising.
    EXPECT_EQ(ar.cfAppreciationForMonthArr[494], ar.cfAppreciationForMonthArr[492]);
    EXPECT_EQ(ar.cfAnnualAppreciationArrMonth[494], ar.cfAnnualAppreciationArrMonth[493]);
    EXPECT_GT(ar.cfAppreciatedPriceArrEndMonth[494], ar.cfAppreciatedPriceArrEndMonth[492]);
    EXPECT_FALSE(msgs().texts().join('\n').contains(QStringLiteral("Index =")));
}

TEST_F(ProjectionMonth, BuyerPointsOverTheTerm) {
    TProperty p = referenceR1();
    p.DR.cfMtgArr[1].MtgPointsDollar = 3000;
    const Projection r = project(p);
    const TDblMonthArr& points = r.ar->MMArr[1].MtgPointsCostRecoveryArrMonth;
    // 3,000 / 360 = 8.333333 in each month of the term, first and last included; month 361 gets
    // nothing. The share keeps its fraction here, although the debt service of this property is in
    // whole dollars.
    for (int m : {1, 2, 180, 360})
        EXPECT_NEAR(points[m], 8.333333, 1e-6) << m;
    EXPECT_EQ(points[361], 0);
    EXPECT_NEAR(r.ar->cfAllMtgPointsCostRecoveryArrMonth[7], 3000.0 / 360, 1e-9);
    // By the last month of the term the points not yet written off are used up. The tolerance
    // allows for the rounding left by 360 subtractions.
    EXPECT_NEAR(r.ar->cfUnamortizedLoanPointsArrMonthNeg[360], 0, 1e-6);
}

TEST_F(ProjectionMonth, OwnerPointsRecoveryCountsFromTheClock) {
    TProperty p = referenceR3();
    TMortgage& m1 = p.DR.cfMtgArr[1];
    m1.MtgTerm = 30;
    m1.MtgAmortPeriod = 30;
    m1.MtgSellerRefinanced = true;
    m1.MtgSellerRefiLoanAmount = 80000;
    // The refinancing is dated so that 24 of the 360 months have gone by, which leaves 336 for the
    // recovery.
    m1.MtgSellerRefiLoanDate = daysBeforeToday(24);
    m1.MtgPointsDollar = 3000;
    // The function is called directly and not through a calculation that applies the property's
    // rounding, so the flag is set here for the rest of the test.
    RoundDollarsScope rounding(true);
    const TPointsRecovery now = GetMtgPointsRecovery(p, 1, tdGetToday());
    EXPECT_EQ(now.amount, 8);  // 3,000 / 360, dollar-rounded
    EXPECT_EQ(now.lastMonth, 336);
    // With the clock a year on, 36 months have gone by and 324 are left. Month 324 still gets its
    // 8 and month 325 nothing, so the end moves with today's date and is not stored.
    setFixedClock(QDateTime(projectionToday().addDays(365), QTime(9, 0)));
    EXPECT_EQ(CalcMtgPointsCostRecovery(p, 1, 324), 8);
    EXPECT_EQ(CalcMtgPointsCostRecovery(p, 1, 325), 0);
}

TEST_F(ProjectionMonth, AdditionWithoutReservesLowersTheCashFlow) {
    TProperty p = referenceR1();
    p.DR.cfCapAddFutureRecArr[1].cfCapAddMonth = 5;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 10000;
    const Projection with = project(p);
    // A zero amount switches the addition off while its month stays set, so the two runs differ in
    // nothing but the 10,000.
    p.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 0;
    const Projection without = project(p);
    const TMonthArrObj& a = *with.ar;
    EXPECT_EQ(a.cfCapAddCurrentArrMonth[5], 10000);
    EXPECT_NEAR(a.cfBeforeTaxCashFlowArrMonth[5],
                a.cfNOIArrMonth[5] - a.MMArr[1].MtgDebtSvcArrMonth[5] - a.MMArr[2].MtgDebtSvcArrMonth[5] - 10000,
                1e-9);
    EXPECT_NEAR(without.ar->cfBeforeTaxCashFlowArrMonth[5] - a.cfBeforeTaxCashFlowArrMonth[5], 10000, 1e-9);
    EXPECT_NEAR(without.ar->cfBeforeTaxCashFlowArrMonthForCharts[5] - a.cfBeforeTaxCashFlowArrMonthForCharts[5],
                10000, 1e-9);
    EXPECT_EQ(a.cfCapAddAccumulatedTotalArrMonth[4], 0);
    // The total starts with the month of the addition and is carried to the horizon.
    EXPECT_EQ(a.cfCapAddAccumulatedTotalArrMonth[482], 10000);
    // With no reserves set up, the cost goes straight to the cash flow and is not booked as a
    // shortfall.
    EXPECT_EQ(a.cfRepResArrMonthShortfall[5], 0);
}

// Equity with reserves takes the balance of the same point in time, and the
// net equity at a month's end takes the equity at its end.
TEST_F(ProjectionMonth, EquityWithReservesAndNetEquity) {
    TProperty p = referenceR1();
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    p.RRD.AnnualDollars = 1200;
    p.DR.cfReleasedSavingsApplyTo = TprApplyTo::ApplyToSavings;
    p.DR.cfReleasedSavingsAmount = 100;
    const Projection r = project(p);
    const TMonthArrObj& a = *r.ar;
    // The difference between equity with and without reserves is the reserve balance alone, at the
    // start or the end of a month.
    const auto withRes = [&a](int m, bool end) {
        return end ? a.cfGrossEquityPlusRepResArrEndMonth[m] - a.cfGrossEquityArrEndMonth[m]
                   : a.cfGrossEquityPlusRepResArrBeginMonth[m] - a.cfGrossEquityArrBeginMonth[m];
    };
    EXPECT_EQ(a.cfGrossEquityArrBeginMonth[1], 40000);  // 200,000 - 160,000
    EXPECT_EQ(withRes(1, false), 0);                     // nothing brought forward into month 1
    EXPECT_EQ(withRes(1, true), 1200);
    EXPECT_EQ(withRes(12, false), 1200);
    EXPECT_EQ(withRes(13, false), 1200);
    EXPECT_EQ(withRes(13, true), 2400);
    // A year's 1,200 arrives whole in its first month. Month 481 = 40 x 12 + 1 opens year 41, so
    // 41 payments are in.
    EXPECT_EQ(withRes(481, true), 41 * 1200);
    EXPECT_NEAR(a.cfGrossEquityArrEndMonth[1],
                40000 + a.cfAnnualAppreciationArrMonth[1] + a.cfAllMtgPrincipalArrMonth[1], 1e-9);
    EXPECT_EQ(a.cfGrossEquityArrBeginMonth[2], a.cfGrossEquityArrEndMonth[1]);
    EXPECT_EQ(a.cfGrossEquityArrEndMonth[482], 0);  // month N's end values stay open

    // Month 1's start leaves the month's released savings out.
    EXPECT_EQ(a.cfCostToSellNetEquityArrBeginMonth[1], 40000 - a.cfCostToSellArrBeginMonth[1]);
    // Month 1's start was the exception; from then on, a month's start takes over the net equity
    // of the previous month's end, released savings included.
    for (int k : {1, 2, 100}) {
        EXPECT_NEAR(a.cfCostToSellNetEquityArrEndMonth[k],
                    a.cfReleasedSavingsArrMonth[k] + a.cfGrossEquityPlusRepResArrEndMonth[k] -
                        a.cfCostToSellArrEndMonth[k],
                    1e-9)
            << k;
        EXPECT_EQ(a.cfCostToSellNetEquityArrBeginMonth[k + 1], a.cfCostToSellNetEquityArrEndMonth[k]);
    }
    EXPECT_EQ(a.cfCostToSellNetEquityArrEndMonth[482], 0);
    // The return divides by the equity at the end of the month before. The factor 1200 is 12
    // months x 100 for percent.
    EXPECT_NEAR(a.cfCashFlowPctReturnOnGrossEquityEndMonth[5],
                a.cfBeforeTaxCashFlowArrMonth[5] / a.cfGrossEquityArrEndMonth[4] * 1200, 1e-9);
}

// Released savings and the bank CD compound daily at rate / 365 over 365 / 12
// days every month; the mutual fund grows once a year in twelve steps.
TEST_F(ProjectionMonth, ComparisonInvestments) {
    TProperty p = referenceR1();
    p.DR.cfReleasedSavingsApplyTo = TprApplyTo::ApplyToSavings;
    p.DR.cfReleasedSavingsAmount = 100;
    p.DR.cfReleasedSavingsPct = 4;
    p.DR.cfReleasedEquityApplyTo = TprApplyTo::ApplyToSavings;
    p.DR.cfReleasedEquityAmount = 5000;
    const Projection r = project(p);
    const TMonthArrObj& a = *r.ar;
    // A rate in percent over 36500 is the daily rate as a fraction, and 365 / 12 is the length of
    // an average month in days.
    const double f4 = std::pow(1 + 4.0 / 36500, 365.0 / 12);
    const double f2 = std::pow(1 + 2.0 / 36500, 365.0 / 12);
    // 5,000 of released equity plus the first 100 of savings. From month 2 on, the balance grows
    // first and is rounded, and then the month's 100 is added without growth.
    EXPECT_EQ(a.cfReleasedSavingsArrMonth[1], 5100);
    EXPECT_EQ(a.cfReleasedSavingsArrMonth[2], 100 + std::nearbyint(5100 * f4));
    EXPECT_EQ(a.cfReleasedSavingsArrMonth[3], 100 + std::nearbyint(a.cfReleasedSavingsArrMonth[2] * f4));
    EXPECT_EQ(a.cfBankCDArrMonth[1], 43000);
    double cd = 43000;
    for (int m = 2; m <= 24; ++m) {
        // Has to be rounded in every pass, as the next month grows from the rounded amount;
        // rounding only at the end would drift away from the array.
        cd = std::nearbyint(cd * f2);
        ASSERT_EQ(a.cfBankCDArrMonth[m], cd) << m;
    }
    // Twelve months of a 366-day year would have grown it more.
    EXPECT_LT(a.cfBankCDArrMonth[13], std::nearbyint(43000 * std::pow(1 + 2.0 / 36500, 366)));

    EXPECT_EQ(a.cfMutualFundArrMonth[1], 43000);
    const double step = 3010.0 / 12;  // rd(43,000 x 7 %) over 12
    double fund = 43000;
    for (int m = 2; m <= 13; ++m) {
        // The step of 250.83 stays the same all year and only the sum is rounded: 43,250.83
        // becomes 43,251, then 43,501.83 becomes 43,502.
        fund = std::nearbyint(fund + step);
        ASSERT_EQ(a.cfMutualFundArrMonth[m], fund) << m;
    }
}

TEST_F(ProjectionMonth, ChartDebtServiceRefusesAThirdMortgage) {
    TProperty p = referenceR1();
    const Projection r = project(p);
    // Drops what the calculation may have recorded, so the message found below comes from the
    // refused call.
    msgs().clear();
    EXPECT_EQ(CalcChartMtgDebtService(3, p, *r.ar, 1), 0);
    EXPECT_TRUE(msgs().has(QStringLiteral("Error: CalcChartMtgDebtService, MtgNumber = 3")));
    EXPECT_EQ(CalcChartMtgDebtService(1, p, *r.ar, 12), 959);
}

// The sale of a month on arrays set by hand.
class SaleAtMonth : public ProjectionMonth {
protected:
    // Only the fields set in SetUp and in the tests carry values. CalcSaleAtMonths is called
    // directly, with no month loop before it.
    TProperty p;
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    void SetUp() override {
        // The base fixture must be ready before the records are filled.
        ProjectionMonth::SetUp();
        p.DR.cfInvestorTaxPct = 28;
        p.DR.cfCostRecRecaptureRate = 25;
        p.DR.cfFederalCapGainsTaxRate = 15;
        p.DR.cfStateCapGainsTaxRate = 5;
        // The sale stands at the month's end: the start-of-month figures are not read.
        ar->cfAppreciatedPriceArrBeginMonth[1] = 240000;
        ar->cfCostToSellArrBeginMonth[1] = 9000;
        ar->MMArr[1].MtgLoanBalanceArrBeginMonth[1] = 151000;
        ar->cfAdjustedBasisArrMonth[1] = 200000;
        ar->MMArr[1].MtgLoanBalanceArrEndMonth[1] = 150000;
        // The reserve balance is paid out on top of the sale, so it is part of the total proceeds
        // but not of the sale proceeds or the gain.
        ar->cfRepResArrMonthBalanceGt0[1] = 1000;
    }
};

TEST_F(SaleAtMonth, GainBelowTheRecoveryIsAllRecapture) {
    ar->cfAppreciatedPriceArrEndMonth[1] = 250000;
    ar->cfTotalCostRecTakenArrMonth[1] = 60000;
    // The gain is 250,000 - 200,000 = 50,000, less than the 60,000 of recovery taken. All of it is
    // recapture, taxed at 25 % = 12,500, and nothing is left for the 15 % and 5 % rates. After
    // tax, 100,000 - 12,500 = 87,500 remains.
    CalcSaleAtMonths(p, *ar, 1, 1);
    EXPECT_EQ(ar->cfSaleProceedsBeforeTaxArrMonth[1], 100000);
    EXPECT_EQ(ar->cfTotalProceedsBeforeTaxArrMonth[1], 101000);
    EXPECT_EQ(ar->cfTotalGainLossArrMonth[1], 50000);
    EXPECT_EQ(ar->cfTotalCostRecTakenLTGArrMonth[1], 50000);
    EXPECT_EQ(ar->cfCapGainFromApprecArrMonth[1], 0);
    EXPECT_EQ(ar->cfFedTaxOnGainArrMonth[1], 0);
    EXPECT_EQ(ar->cfStateTaxOnGainArrMonth[1], 0);
    EXPECT_EQ(ar->cfTaxOnCostRecArrMonthCombinedLTG[1], 12500);
    EXPECT_EQ(ar->cfSaleProceedsAfterTaxArrMonth[1], 87500);
    EXPECT_EQ(ar->cfTotalProceedsAfterTaxArrMonth[1], 88500);
}

TEST_F(SaleAtMonth, LossLowersTheOrdinaryIncome) {
    ar->cfAppreciatedPriceArrEndMonth[1] = 180000;
    ar->cfTotalCostRecTakenArrMonth[1] = 60000;
    CalcSaleAtMonths(p, *ar, 1, 1);
    EXPECT_EQ(ar->cfLossAtDispositionArrMonth[1], -20000);
    EXPECT_EQ(ar->cfTotalCostRecTakenLTGArrMonth[1], 0);
    EXPECT_EQ(ar->cfOrdinaryTaxableIncomeArrMonthNeg[1], -20000);
    // The loss of 180,000 - 200,000 = -20,000 is set against ordinary income at 28 %, which gives
    // -5,600. Being negative, this tax raises the proceeds: 30,000 + 5,600 = 35,600.
    EXPECT_EQ(ar->cfTaxOnOrdinaryIncomeArrMonth[1], -5600);  // a saving
    EXPECT_EQ(ar->cfSaleProceedsBeforeTaxArrMonth[1], 30000);  // 180,000 - 150,000
    EXPECT_EQ(ar->cfSaleProceedsAfterTaxArrMonth[1], 35600);
}

TEST_F(ProjectionMonth, CapRateAndGrmExtrapolation) {
    auto ar = TMonthArrObj::Create();
    // A local horizon, passed to each call, so the test does not depend on the global one.
    TprMaxCalcVarsRec h;
    SetMaxCalcVars(30, h);
    for (int m = 1; m <= 30; ++m) {
        ar->cfNOIArrMonth[m] = m <= 12 ? 1000 : 1100;
        ar->cfGSIArrMonth[m] = m <= 12 ? 2000 : 2200;
    }
    EXPECT_EQ(CalcForCapRate(h, *ar, 2, 8), 13200);  // a year within the horizon
    // Year 3 needs months 25 to 36 but the horizon ends at 30, so it is extended from the 12,000
    // and 13,200 of years 1 and 2. Their difference of 1,200 is added with the factor 8 / 1200 +
    // 1: 13,200 + 1,208 = 14,408.
    EXPECT_NEAR(CalcForCapRate(h, *ar, 3, 8), 13200 + (8.0 / 1200 + 1) * 1200, 1e-9);
    // The same way with the 24,000 and 26,400 of GSI and a monthly rate: 26,400 + 1.5 x 2,400 =
    // 30,000.
    EXPECT_NEAR(CalcForGRM(h, *ar, 3, 6), 26400 + (6.0 / 12 + 1) * 2400, 1e-9);
    EXPECT_TRUE(msgs().texts().isEmpty());

    SetMaxCalcVars(14, h);
    // With 14 months only year 1 is whole, so there is no earlier year to measure growth against.
    // The cap rate version gives up with 0 and a message.
    EXPECT_EQ(CalcForCapRate(h, *ar, 2, 8), 0);
    EXPECT_TRUE(msgs().has(QStringLiteral("Error: You are using Cap Rate to determine future value;and you have "
                                          "specified a Custom Future Rent as $0.00 dollars.")));
    // The GRM version reports the case too but goes on with 0 as the earlier year. The difference
    // is then the full 24,000, and the result is 60,000.
    EXPECT_NEAR(CalcForGRM(h, *ar, 2, 6), 24000 + 1.5 * 24000, 1e-9);
    EXPECT_TRUE(msgs().has(QStringLiteral("Error: CalcForGRM;D1 = 0;D2 = 24,000")));
}

TEST_F(ProjectionMonth, FutureValueByCapRate) {
    TProperty p = referenceR1();
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseCapRate;
    p.DR.cfFutureValuePopulate = TFutureValuePopulate::ManualPopulate;
    p.FV.cfFutureValue1 = 7.41;
    p.FV.cfFutureValue2 = 7.5;
    p.FV.cfFutureValue3 = 7.75;
    p.FV.cfFutureValue4 = 8;
    const Projection r = project(p);
    TFutureValueTable fv;
    CalcFutureValueYears(p, TprMaxCalcVars, *r.ar, fv);
    EXPECT_EQ(fv.FV[0], 200000);
    // A year's end value is the NOI of the following year over that year's rate: the end of year 1
    // takes months 13 to 24 and the second rate. The first rate belongs to the start, where 14,820
    // / 0.0741 gives the price of 200,000.
    EXPECT_NEAR(fv.FV[1], SumMonthArr(13, 24, r.ar->cfNOIArrMonth) / 0.075, 1e-6);
    EXPECT_NEAR(fv.FV[2], SumMonthArr(25, 36, r.ar->cfNOIArrMonth) / 0.0775, 1e-6);
    EXPECT_NEAR(fv.FV[3], SumMonthArr(37, 48, r.ar->cfNOIArrMonth) / 0.08, 1e-6);
    // One rate missing: no table, the price stays.
    p.FV.cfFutureValue3 = 0;
    // The table from the first call is passed in again, so the zeros show that its old values are
    // cleared and not left standing.
    CalcFutureValueYears(p, TprMaxCalcVars, *r.ar, fv);
    EXPECT_EQ(fv.FV[0], 0);
    EXPECT_EQ(fv.FV[5], 0);
}

}  // namespace
