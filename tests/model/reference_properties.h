#pragma once
// The five reference properties R1 to R5 of the projection tests and the
// projection benchmark (no test framework here). R3 counts its dates back
// from projectionToday(), which the tests set as the Clock's today.

#include "common/time/dates.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/rep_reserves_data.h"
#include "tests/model/income_test_support.h"

#include <QDate>

// The Clock's today in every projection test.
inline QDate projectionToday() { return QDate(2024, 1, 15); }

// Tax inputs shared by the references: a passive investor at 28 %, land 20 %
// and improvements 80 % of the basis over 27.5 years, selling costs 6 %,
// capital gains 15 % federal and 5 % state, recapture 25 %, NPV at 10 %,
// MIRR at 6 % / 8 %, a bank CD at 2 % and a mutual fund at 7 %.
inline void setReferenceTaxInputs(TcfDataRec& dr) {
    dr.cfInvestorStatus = TInvestorStatus::PassiveInvestor;
    dr.cfInvestorTaxPct = 28;
    dr.cfUseBasisPct = true;
    dr.cfLand = 20;
    dr.cfImprov = 80;
    dr.cfImprovCostRecoveryYrs = 27.5;
    dr.cfCostToSellPct = 6;
    dr.cfFederalCapGainsTaxRate = 15;
    dr.cfStateCapGainsTaxRate = 5;
    dr.cfCostRecRecaptureRate = 25;
    dr.cfNpvDiscountRate = 10;
    dr.cfMIrrFinanceRate = 6;
    dr.cfMIrrReinvestRate = 8;
    dr.cfBankCDPct = 2;
    dr.cfMutualFundPct = 7;
}

// Estimated income and expenses: GSI per year, 5 % vacancy, 3 % escalator,
// expenses 35 % of GOI.
inline void setEstimatedIncome(TProperty& p, double gsi) {
    p.IR.cfEstGSI = gsi;
    p.IR.cfEstVacancyPct = 5;
    p.IR.cfEstRentEscPct = 3;
    p.ER.cfUseItemizedExpenses = false;
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    p.ER.cfEstExpenses = 35;
}

inline TMortgage& fixedLoan(TcfDataRec& dr, int n, double rate, double years) {
    TMortgage& g = dr.cfMtgArr[n];
    g.MtgNum = n;
    g.MtgType = TcfMtgType::FixedFullyAmortized;
    g.MtgInterest = rate;
    g.MtgAmortPeriod = years;
    g.MtgTerm = years;
    return g;
}

// R1: Purchase and Hold 200,000, 20 % down, 6 % 30/30, closing 3,000,
// estimated GSI 24,000, 5 % vacancy, 3 % escalator, expenses 35 % of GOI,
// appreciation 3 %, rounding on.
inline TProperty referenceR1() {
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.cfAnalType = TcfAnalType::cfPurchase;
    dr.cfPropType = TcfPropType::cfMultiFamily;
    dr.cfRoundDollars = true;
    dr.cfBuyerPrice = 200000;
    TMortgage& m1 = fixedLoan(dr, 1, 6, 30);
    m1.MtgDownPmtPct = 20;
    m1.MtgClosingCostsDollar = 3000;
    dr.cfMtgArr[2].MtgNum = 2;
    dr.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    p.FV.cfFutureValue1 = 3;
    setEstimatedIncome(p, 24000);
    setReferenceTaxInputs(dr);
    return p;
}

// P: R1 with no tax at all: no tax rate, no cost recovery, no cost to sell,
// no tax on the sale. Its before-tax and after-tax figures agree.
inline TProperty purchaseWithoutTax() {
    TProperty p = referenceR1();
    TcfDataRec& dr = p.DR;
    dr.cfInvestorTaxPct = 0;
    dr.cfUseBasisPct = false;
    dr.cfLand = 0;
    dr.cfImprov = 0;
    dr.cfImprovCostRecoveryYrs = 0;
    dr.cfCostToSellPct = 0;
    dr.cfFederalCapGainsTaxRate = 0;
    dr.cfStateCapGainsTaxRate = 0;
    dr.cfCostRecRecaptureRate = 0;
    return p;
}

// P with its closing costs and 1 point (1,600) both financed: a loan of 164,600.
inline TProperty purchaseWithoutTaxFinanced() {
    TProperty p = purchaseWithoutTax();
    TMortgage& m1 = p.DR.cfMtgArr[1];
    m1.MtgPointsPct = 1;
    m1.MtgClosingCostsInclude = true;
    m1.MtgPointsInclude = true;
    return p;
}

// R2: R1 bought for cash.
inline TProperty referenceR2() {
    TProperty p = referenceR1();
    TcfDataRec& dr = p.DR;
    dr.cf100PctDown = true;
    const double closing = dr.cfMtgArr[1].MtgClosingCostsDollar;
    ClearMtgsInDR(dr);
    dr.cfMtgArr[1].MtgClosingCostsDollar = closing;
    return p;
}

// Days before the Clock's today that make exactly that many months.
inline double daysBeforeToday(int months) {
    const int years = months / 12;
    const double days = years * 365 + (months - years * 12) * 30.5;
    return tdEncodeSerial(projectionToday()) - days;
}

// R3: Existing Portfolio bought 120 months ago for 150,000, now worth
// 250,000, a loan balance of 80,000 at 5 % with 20 years left, a past roof of
// 12,000 (15 years) made 60 months ago, estimated GSI 30,000.
inline TProperty referenceR3() {
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    dr.cfPropType = TcfPropType::cfMultiFamily;
    dr.cfRoundDollars = true;
    dr.cfSellerPrice = 150000;
    dr.cfSellerCurrentValue = 250000;
    dr.cfSellerPurchaseDate = daysBeforeToday(120);
    TMortgage& m1 = fixedLoan(dr, 1, 5, 20);
    m1.MtgSellerLoanBalance = 80000;
    m1.MtgDownPmtDollar = 30000;
    m1.MtgClosingCostsDollar = 2500;
    dr.cfMtgArr[2].MtgNum = 2;
    dr.cfCapAddHistoryRecArr[1].cfCapAddDate = daysBeforeToday(60);
    dr.cfCapAddHistoryRecArr[1].cfCapAddDesc = QStringLiteral("Roof");
    dr.cfCapAddHistoryRecArr[1].cfCapAddAmount = 12000;
    dr.cfCapAddHistoryRecArr[1].cfCapAddPeriod = 15;
    dr.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    p.FV.cfFutureValue1 = 3;
    setEstimatedIncome(p, 30000);
    setReferenceTaxInputs(dr);
    return p;
}

// R4: R1's price with 30 % down, a second mortgage (ARM, 30,000) that funds
// half of the down payment, a rent roll of 4 units (2,200 a month, 5 %
// vacancy, 3 % a year), reserves of 1,200 a year and a 5,000 addition in
// month 30 (15 years).
inline TProperty referenceR4() {
    TProperty p = referenceR1();
    TcfDataRec& dr = p.DR;
    TMortgage& m1 = dr.cfMtgArr[1];
    m1.MtgDownPmtPct = 30;
    TMortgage& m2 = dr.cfMtgArr[2];
    m2 = TMortgage{};
    m2.MtgNum = 2;
    m2.MtgType = TcfMtgType::ArmFullyAmortized;
    m2.MtgLoanAmountNotInclude = 30000;
    m2.MtgAmortPeriod = 30;
    m2.MtgTerm = 30;
    m2.MtgArmIndex = 3;
    m2.MtgArmMargin = 2.5;
    m2.MtgArmAdjMonth1 = 61;
    m2.MtgArmAdjPct1 = 2;
    m2.MtgArmAdjMonth2 = 73;
    m2.MtgArmAdjPct2 = 1;
    m2.MtgArmAdjMonth3 = 12;
    m2.MtgArmAdjPct3 = 0.5;
    m2.MtgArmCap = 9;

    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseMonth;
    p.IR.cfUnitMixHighestMonthNumGsiEscalator = 3;
    p.IR.cfUnitMixMonthDataArr[0].mxMonthNum = 1;
    p.IR.cfUnitMixMonthDataArr[0].mxTotalVacancyPct = 5;
    p.UnitMixRowSL.add(resLine(QStringLiteral("1"), QStringLiteral("2Bd"), 2, 850, {{0, 500}}));
    p.UnitMixRowSL.add(resLine(QStringLiteral("2"), QStringLiteral("3Bd"), 2, 1100, {{0, 600}}));
    p.CO.InvalidateMixCalcGSI();

    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    p.RRD.AnnualDollars = 1200;
    dr.cfCapAddFutureRecArr[1].cfCapAddMonth = 30;
    dr.cfCapAddFutureRecArr[1].cfCapAddDesc = QStringLiteral("Boiler");
    dr.cfCapAddFutureRecArr[1].cfCapAddAmount = 5000;
    dr.cfCapAddFutureRecArr[1].cfCapAddPeriod = 15;
    return p;
}

// R5: Fix and Flip bought for 150,000 and worth 220,000 after 25,000 of
// rehab, a hard-money loan at 12 % (30-year amortization, 1-year term, 20 %
// down, 2 points), estimated GSI 18,000.
inline TProperty referenceR5() {
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.cfAnalType = TcfAnalType::cfFixFlip;
    dr.cfPropType = TcfPropType::cfSingleFamily;
    dr.cfRoundDollars = true;
    dr.cfAcquirePrice = 150000;
    dr.cfMarketPrice = 220000;
    dr.ffEstHoldMonths = 6;
    dr.ffRehabRecArr[1].daDesc = QStringLiteral("Kitchen and baths");
    dr.ffRehabRecArr[1].daAmount = 25000;
    dr.ffRehabTotal = 25000;
    TMortgage& m1 = fixedLoan(dr, 1, 12, 30);
    m1.MtgType = TcfMtgType::HardMoney;
    m1.MtgTerm = 1;
    m1.MtgDownPmtPct = 20;
    m1.MtgPointsPct = 2;
    m1.MtgClosingCostsDollar = 2000;
    dr.cfMtgArr[2].MtgNum = 2;
    dr.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    p.FV.cfFutureValue1 = 3;
    setEstimatedIncome(p, 18000);
    setReferenceTaxInputs(dr);
    return p;
}

inline TProperty referenceProperty(int r) {
    switch (r) {
    case 1: return referenceR1();
    case 2: return referenceR2();
    case 3: return referenceR3();
    case 4: return referenceR4();
    default: return referenceR5();
    }
}
