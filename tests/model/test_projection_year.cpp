// The year arrays: worked examples of the ways of forming a year, the
// mortgages, the reserves, cost recovery and the mended year arrays.

#include "common/math/numeric.h"
#include "model/year_arrays_fill.h"
#include "tests/model/projection_test_support.h"

namespace {

// Checks how a projection's years are formed from its months: sums to the cent, averages, first
// and last values, and figures worked out by year. Most tests take a reference property, change a
// few inputs, run project() and compare the year arrays in yar with hand-worked numbers or with
// the month arrays in ar. Year k covers months 12(k-1)+1 to 12k, and the horizon of 482 months
// leaves year 41 with two months. The run also fills the property's CO part, so those figures are
// read after project(), and a changed property has to be projected again.
class ProjectionYear : public ProjectionTest {};

// Only year 2's months, 13 to 24, are filled, so a window that is off by one month shows up as a
// wrong sum here or as a non-zero sum in year 1 or 3.
TEST_F(ProjectionYear, WaysOfFormingAYear) {
    TDblMonthArr a;
    for (int m = 13; m <= 24; ++m)
        a[m] = 1000.004;
    EXPECT_EQ(YearSum(a, 2), 12000.05);  // 12,000.048 to the cent
    EXPECT_NEAR(YearPlainSum(a, 2), 12000.048, 1e-9);
    EXPECT_NEAR(YearAverage(a, 2), 1000.004, 1e-9);
    // The edge months get values unlike the ten between them, so reading month 14 or 23 by mistake
    // would return 1000.004.
    a[13] = 1;
    a[24] = 2;
    EXPECT_EQ(YearFirst(a, 2), 1);
    EXPECT_EQ(YearLast(a, 2), 2);
    EXPECT_EQ(YearSum(a, 1), 0);
    EXPECT_EQ(YearSum(a, 3), 0);
}

// With no escalator set, a month has 1,000 of rent, 50 of vacancy and 100 of other income in each
// full year, so GOI is 12,000 - 600 + 1,200 = 12,600.
TEST_F(ProjectionYear, IncomeOfTheYear) {
    TProperty p;
    p.DR.cfRoundDollars = true;
    p.DR.cfBuyerPrice = 100000;
    p.IR.cfEstGSI = 12000;
    p.IR.cfEstVacancyPct = 5;
    p.IR.cfEstOIncome = 1200;
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    for (int k = 1; k <= 40; ++k) {
        ASSERT_EQ(y.cfGSIArrYear[k], 12000) << k;
        ASSERT_EQ(y.cfVacancyArrYear[k], 600) << k;
        ASSERT_EQ(y.cfEffectiveRentalIncomeArrYear[k], 11400) << k;
        ASSERT_EQ(y.cfGOIArrYear[k], 12600) << k;
    }
    // Year 41 of 482 months holds months 481 and 482 only.
    EXPECT_EQ(y.cfGSIArrYear[41], 2000);
    // Two months of 1,000 - 50 + 100.
    EXPECT_EQ(y.cfGOIArrYear[41], 2100);
}

// The second loan has an amount but no period to repay it over. It must add nothing, so the totals
// over both loans have to equal the first loan's figures exactly.
TEST_F(ProjectionYear, InvalidSecondMortgageLeavesItsYearArraysZero) {
    TProperty p = referenceR1();
    TMortgage& m2 = fixedLoan(p.DR, 2, 6, 0);  // no amortization period, no term
    m2.MtgLoanAmountNotInclude = 20000;
    // Guards the test itself: if this loan passed validation, the zeros expected below would no
    // longer follow.
    ASSERT_FALSE(MtgDataValidNoMsg(2, p.DR));
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    // Going through the name table means a mortgage array added to it is checked here without a
    // change to the test.
    for (const QString& name : TYearArrObj::MtgYearArrayNames())
        EXPECT_TRUE(YearArrIsZero(*y.FindYearArray(name, 2))) << name.toStdString();
    for (int k = 1; k <= 41; ++k) {
        ASSERT_EQ(y.cfAllMtgAnnualDebtSvcArrYear[k], y.MYArr[1].MtgAnnualDebtSvcArrYear[k]) << k;
        ASSERT_EQ(y.cfAllMtgLoanBalanceArrEndYear[k], y.MYArr[1].MtgLoanBalanceArrEndYear[k]) << k;
        ASSERT_EQ(y.cfAllMtgInterestArrYear[k], y.MYArr[1].MtgInterestArrYear[k]) << k;
        ASSERT_EQ(y.cfAllMtgPITIArrYear[k], y.MYArr[1].MtgPITIArrYear[k]) << k;
    }
    // The payment on 160,000 at 6 % over 360 months is 959.28, rounded to 959, and 12 x 959 =
    // 11,508.
    EXPECT_EQ(y.MYArr[1].MtgAnnualDebtSvcArrYear[1], 11508);
    // Still 30 in year 3: the buyer's arrays repeat the full term, unlike the owner's remaining
    // term, which counts down.
    EXPECT_EQ(y.MYArr[1].MtgBuyerTermYear[3], 30);
    EXPECT_EQ(y.MYArr[1].MtgBuyerAmortPeriodYear[3], 30);
}

// Month 18 lies in year 2. The 1,200 carried from year 1 and year 2's 1,200 make 2,400 against an
// addition of 3,000, so the balance stops at 0 and 600 is left as shortfall. Year 3 then starts
// again from nothing.
TEST_F(ProjectionYear, ReservesPayTheAdditions) {
    TProperty p = referenceR1();
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    p.RRD.AnnualDollars = 1200;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddMonth = 18;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 3000;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddPeriod = 15;
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    EXPECT_EQ(y.cfRepResArrYearBalanceGt0[1], 1200);
    EXPECT_EQ(y.cfRepResArrYearBalanceGt0Forward[2], 1200);
    EXPECT_EQ(y.cfRepResArrYearBalanceGt0Subtotal[2], 2400);
    EXPECT_EQ(y.cfRepResArrYearBalanceGt0[2], 0);
    EXPECT_EQ(y.cfRepResArrYearShortfall[2], 600);
    EXPECT_EQ(y.cfRepResArrYearBalanceGt0[3], 1200);
    // The cash flow bears the funding and the shortfall, not the addition itself: 1,200 in year 1
    // and 1,800 in year 2 make up the 3,000. Charging the addition as well would count it twice.
    EXPECT_NEAR(y.cfBeforeTaxCashFlowArrYear[2],
                y.cfNOIArrYear[2] - y.cfAllMtgAnnualDebtSvcArrYear[2] - 1200 - 600, 1e-9);
    EXPECT_NEAR(y.cfBeforeTaxCashFlowArrYear[1], y.cfNOIArrYear[1] - y.cfAllMtgAnnualDebtSvcArrYear[1] - 1200, 1e-9);
}

TEST_F(ProjectionYear, WithoutReservesTheAdditionsLowerTheCashFlow) {
    TProperty p = referenceR1();
    p.DR.cfCapAddFutureRecArr[1].cfCapAddMonth = 18;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 3000;
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    // With no reserve to draw on, the whole 3,000 falls on the year of month 18.
    EXPECT_EQ(y.cfCapAddCurrentArrYear[2], 3000);
    EXPECT_NEAR(y.cfBeforeTaxCashFlowArrYear[2], y.cfNOIArrYear[2] - y.cfAllMtgAnnualDebtSvcArrYear[2] - 3000, 1e-9);
    EXPECT_NEAR(y.cfBeforeTaxCashFlowArrYear[2], YearSum(r.ar->cfBeforeTaxCashFlowArrMonth, 2), 0.005);
}

TEST_F(ProjectionYear, PartialLastYear) {
    TProperty p = referenceR1();
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    const TMonthArrObj& a = *r.ar;
    EXPECT_EQ(y.cfGSIArrYear[41], maRoundTo2(a.cfGSIArrMonth[481] + a.cfGSIArrMonth[482]));
    // Averages still divide by 12; end-of-year values (month 492) are 0.
    EXPECT_NEAR(y.MYArr[1].MtgInterestPctArrYear[30], 6, 1e-9);
    EXPECT_EQ(y.cfAppreciatedPriceArrEndYear[41], 0);
    EXPECT_EQ(y.cfGrossEquityArrEndYear[41], 0);
    // This zero comes from repayment, not from the horizon: the loan's 360th month is the last
    // month of year 30, so year 31 is the first without debt service.
    EXPECT_EQ(y.MYArr[1].MtgLoanBalanceArrEndYear[30], 0);
    EXPECT_EQ(y.cfAllMtgAnnualDebtSvcArrYear[31], 0);
}

TEST_F(ProjectionYear, AverageOfAPartialYearDividesByTwelve) {
    TProperty p = referenceR1();
    p.DR.cfMtgArr[1].MtgType = TcfMtgType::FixedInterestOnly;
    p.DR.cfMtgArr[1].MtgTerm = 41;  // interest only beyond the horizon
    const Projection r = project(p);
    EXPECT_NEAR(r.yar->MYArr[1].MtgInterestPctArrYear[40], 6, 1e-9);
    // Months 481 and 482 at 6 % add up to 12, and 12 / 12 gives 1 rather than 6.
    EXPECT_NEAR(r.yar->MYArr[1].MtgInterestPctArrYear[41], 6.0 * 2 / 12, 1e-9);
}

// An owner whose past addition is still being recovered: the year's recovery
// is the sum of its months, so deductions and tax follow the months.
TEST_F(ProjectionYear, OwnerPastAdditionsInTheYearTotals) {
    TProperty p = referenceR3();
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    const TMonthArrObj& a = *r.ar;
    // Without recovery left from the past addition, the checks below could pass even if the year
    // totals left it out.
    ASSERT_GT(a.cfCostRecCapAddHistoryArrMonth[1], 0);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(y.cfCostRecImprovPersonalCapAddArrYear[k], YearSum(a.cfCostRecImprovPersonalCapAddArrMonth, k)) << k;
        // The total is rounded after adding its months, while the parts are year figures of their
        // own, so the two sides may differ by a cent or two.
        EXPECT_NEAR(y.cfCostRecImprovPersonalCapAddArrYear[k],
                    y.cfCostRecImprovArrYear[k] + y.cfCostRecPersonalArrYear[k] + y.cfCostRecCapAddArrYear[k] +
                        y.cfCostRecCapAddHistoryArrYear[k],
                    0.02)
            << k;
        EXPECT_NEAR(y.cfDeductibleExpensesArrYear[k],
                    y.cfAllMtgInterestArrYear[k] + y.cfCostRecImprovPersonalCapAddArrYear[k] +
                        y.cfAllMtgPMIMonthlyDollarsArrYear[k] + y.cfAllMtgPointsCostRecoveryArrYear[k],
                    1e-9);
    }
    EXPECT_EQ(y.cfCostRecCapAddHistoryArrYear[1], YearSum(a.cfCostRecCapAddHistoryArrMonth, 1));
    EXPECT_GT(y.cfCostRecCapAddHistoryArrYear[1], 0);
    // A running total, so the year takes the value of its last month, 3 x 12 = 36, and not a sum.
    EXPECT_EQ(y.cfTotalCostRecTakenArrYear[3], a.cfTotalCostRecTakenArrMonth[36]);
    // The past addition of 12,000 was made 60 months ago over 180 months.
    EXPECT_NEAR(p.CO.cfCostRecCapAddHistory, 12000.0 * 60 / 180, 12000.0 / 180 + 0.01);
    // The recovery a sale recaptures starts from all the recovery taken
    // before the projection, as the basis takes it off: the improvements'
    // 120 months and the past addition's.
    EXPECT_GT(p.CO.cfCostRecImprovHistory, 0);
    // Month 1's running total already includes month 1's own recovery; taking that off leaves the
    // amount brought in from before the projection.
    EXPECT_NEAR(a.cfTotalCostRecTakenArrMonth[1] - a.cfCostRecImprovPersonalCapAddArrMonth[1],
                p.CO.cfCostRecImprovPersonalCapAddHistory, 1e-6);
    // The owner's basis subtracts the same recovery as the months.
    EXPECT_NEAR(y.cfAdjustedBasisArrYear[1],
                p.CO.cfBasisAtAcquisition + y.cfCapAddHistoryArrYear[1] - y.cfCostRecImprovPersonalCapAddHistArrYear[1] -
                    y.cfCostRecImprovPersonalCapAddArrYear[1],
                1e-6);
    EXPECT_FALSE(msgs().texts().join('\n').contains(QStringLiteral("CalcMtgSeller")));
}

TEST_F(ProjectionYear, OwnerRemainingTerm) {
    TProperty p = referenceR3();
    const Projection r = project(p);
    const TMtgYearArrRec& y = r.yar->MYArr[1];
    // The remaining term is 21 less the year for this 20-year loan: 20 in year 1, 1 in year 20,
    // then 0.
    EXPECT_EQ(y.MtgSellerRemainingTerm[1], 20);
    EXPECT_EQ(y.MtgSellerRemainingTerm[21], 0);
    EXPECT_EQ(y.MtgSellerRemainingTerm[20], 1);
    EXPECT_EQ(y.MtgBuyerTermYear[1], 0);

    p.DR.cfMtgArr[1].MtgType = TcfMtgType::FixedInterestToAccrue;
    const Projection accrue = project(p);
    // The same countdown holds for the accruing type: 21 - 5 = 16.
    EXPECT_EQ(accrue.yar->MYArr[1].MtgSellerRemainingTerm[5], 16);
    // The accrued loan is repaid in the year of its term.
    EXPECT_EQ(accrue.yar->MYArr[1].MtgPrincipalArrYear[20], accrue.yar->MYArr[1].MtgLoanBalanceArrBeginYear[20]);

    // For this type the remaining term stays zero in every year, and no CalcMtgSeller message may
    // be raised about it.
    p.DR.cfMtgArr[1].MtgType = TcfMtgType::FixedInterestOnlyFirst;
    const Projection other = project(p);
    EXPECT_TRUE(YearArrIsZero(other.yar->MYArr[1].MtgSellerRemainingTerm));
    EXPECT_FALSE(msgs().texts().join('\n').contains(QStringLiteral("CalcMtgSeller")));
}

TEST_F(ProjectionYear, RecastMarksTheYearOfItsMonth) {
    TProperty p = referenceR1();
    TMortgage& g = p.DR.cfMtgArr[1];
    g.MtgType = TcfMtgType::OptionArmMinPayment;
    g.MtgInterest = 0;
    g.MtgArmIndex = 3.5;
    g.MtgArmMargin = 2.5;
    g.MtgArmMinPmtStartRate = 1.5;
    g.MtgArmPmtRecastYears = 5;
    const Projection r = project(p);
    const TMonthArrObj& a = *r.ar;
    // Five years are 60 payments, so the first recast falls in month 61, which opens year 6; the
    // next comes 60 months later, in month 121 of year 11. The flag belongs to the year holding
    // the month, so year 5 stays 0, and it does not carry over into year 7.
    ASSERT_EQ(a.MMArr[1].MtgMinPmtWasRecastArrMonth[61], 1);
    const TDblYearArr& recast = r.yar->MYArr[1].MtgMinPmtWasRecastArrYear;
    EXPECT_EQ(recast[5], 0);
    EXPECT_EQ(recast[6], 1);
    EXPECT_EQ(recast[11], 1);
    EXPECT_EQ(recast[7], 0);
}

TEST_F(ProjectionYear, ZeroInitialInvestment) {
    TProperty p;  // no price and no loan: nothing invested (without a loan the price is brought whole)
    p.IR.cfEstGSI = 12000;
    const Projection r = project(p);
    ASSERT_EQ(p.CO.cfInitialInvestment, 0);
    // Cash on cash divides by the initial investment; with nothing invested the ratios must be 0
    // instead of an infinite or undefined value, while the cash flow itself is still worked out.
    EXPECT_TRUE(YearArrIsZero(r.yar->cfAfterTaxCashOnCashArrYear));
    EXPECT_TRUE(MonthArrIsZero(r.ar->cfBeforeTaxCashOnCashArrMonth));
    EXPECT_EQ(r.yar->cfAfterTaxCashFlowArrYear[1], 12000);
}

TEST_F(ProjectionYear, FutureValueIntoItsMonths) {
    TProperty p = referenceR1();
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseAppreciation;
    p.FV.cfFutureValue1 = 3;
    p.FV.cfFutureValue2 = 4;
    p.FV.cfFutureValue3 = 5;
    p.FV.cfFutureValue4 = 2;
    const Projection r = project(p);
    EXPECT_EQ(r.yar->cfFutureValueArrYear[1], 3);
    EXPECT_EQ(r.yar->cfFutureValueArrYear[2], 4);
    // The fourth value is still in use in year 9, well past the four years that have values of
    // their own.
    EXPECT_EQ(r.yar->cfFutureValueArrYear[9], 2);
    EXPECT_EQ(r.ar->cfFutureValueArrMonth[12], 3);
    EXPECT_EQ(r.ar->cfFutureValueArrMonth[13], 4);
    EXPECT_EQ(r.ar->cfFutureValueArrMonth[25], 5);
    EXPECT_EQ(r.ar->cfFutureValueArrMonth[493], 2);  // year 41's thirteenth month
}

// Year arrays formed from month arrays that no other step forms.
TEST_F(ProjectionYear, MonthFiguresByYear) {
    TProperty p = referenceR1();
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    const TMonthArrObj& a = *r.ar;
    for (int k : {1, 2, 15}) {
        EXPECT_EQ(y.cfInterestAndCostRecoveryArrYear[k], YearSum(a.cfInterestAndCostRecoveryArrMonth, k));
        EXPECT_EQ(y.cfShelteredInterestArrYear[k], YearSum(a.cfShelteredInterestArrMonth, k));
        EXPECT_EQ(y.cfShelteredInterestAndCostRecoveryArrYear[k],
                  YearSum(a.cfShelteredInterestAndCostRecoveryArrMonth, k));
        EXPECT_EQ(y.cfReturnOnInvestmentArrEndYear[k], YearSum(a.cfReturnOnInvestmentArrEndMonth, k));
        EXPECT_EQ(y.cfEquityPctArrYear[k], YearSum(a.cfEquityPctArrMonth, k));
        EXPECT_EQ(y.cfAppreciationPctArrYear[k], YearSum(a.cfAppreciationPctArrMonth, k));
        EXPECT_EQ(y.cfWoShelterPercentReturnArrYear[k], YearSum(a.cfWoShelterPercentReturnArrMonth, k));
        // Cumulative figures are read at the year's last month, such as month 180 for year 15;
        // summing them would count earlier months again and again.
        EXPECT_EQ(y.cfCumShelteredInterestArrYear[k], a.cfCumShelteredInterestArrMonth[12 * k]);
        EXPECT_EQ(y.cfReturnOnInvestmentCumArrYear[k], a.cfReturnOnInvestmentCumArrMonth[12 * k]);
    }
    // The divisor is R1's initial investment, 40,000 down and 3,000 of costs.
    EXPECT_NEAR(y.cfEquityPctArrYear[1], y.cfAllMtgPrincipalArrYear[1] / 43000 * 100, 0.01);
    EXPECT_TRUE(YearArrIsZero(y.cfWShelterPercentReturnArrYear));
    EXPECT_TRUE(YearArrIsZero(y.cfEffectivePctArrYear));
    EXPECT_TRUE(YearArrIsZero(y.cfRehabCurrentArrYear));
}

TEST_F(ProjectionYear, AnnualCostRecoveryOfTheImprovements) {
    TProperty p = referenceR1();
    p.DR.cfBuyerPrice = 272000;  // + 3,000 closing = a basis of 275,000
    p.DR.cfImprov = 80;
    p.DR.cfImprovCostRecoveryYrs = 27.5;
    // Works out only the CO figures, without a projection, so it is called again after the
    // recovery period changes.
    CalcCalcObjInputs(p);
    EXPECT_EQ(p.CO.cfBasisAtAcquisition, 275000);
    // 80 % of 275,000 is 220,000, and over 27.5 years that gives 8,000 a year.
    EXPECT_EQ(p.CO.cfImprovAnnualCostRecovery, 8000);
    p.DR.cfImprovCostRecoveryYrs = 0;
    CalcCalcObjInputs(p);
    // A recovery period of zero years yields no recovery rather than a division by zero.
    EXPECT_EQ(p.CO.cfImprovAnnualCostRecovery, 0);
}

}  // namespace
