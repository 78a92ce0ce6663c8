#pragma once
// The fix-and-flip property of the calculation's worked example, shared by
// the calculation's and the report's tests: price 200,000, ARV 260,000,
// mortgage 1 fixed fully amortized with 40,000 down (160,000 at 6 % over 30
// years, closing 3,000, 1 point), rehab 20,000, hold 6 months, taxes 1.5 %
// of the price a year, insurance $100 a month, title 2,000 and marketing
// 1,000 as totals, commission 6 %; dollar rounding off.

#include "model/data_rec.h"
#include "model/property.h"

#include <QString>

inline TProperty FixFlipWorkedExample() {
    using Mode = TcfAnnualMonthlyPctPurchasePrice;
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.cfAnalType = TcfAnalType::cfFixFlip;
    dr.cfPropType = TcfPropType::cfSingleFamily;
    dr.cfRoundDollars = false;
    dr.cfAcquirePrice = 200000;
    dr.cfMarketPrice = 260000;
    dr.ffEstHoldMonths = 6;
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgNum = 1;
    m.MtgType = TcfMtgType::FixedFullyAmortized;
    m.MtgDownPmtDollar = 40000;
    m.MtgInterest = 6;
    m.MtgAmortPeriod = 30;
    m.MtgTerm = 30;
    m.MtgClosingCostsDollar = 3000;
    m.MtgPointsPct = 1;
    dr.cfMtgArr[2].MtgNum = 2;
    dr.ffRehabRecArr[1] = {QStringLiteral("Kitchen"), 20000};
    dr.ffRehabTotal = 20000;
    dr.ffTaxesType = Mode::FixFlipTaxesAsAnnualPctOfPurchasePrice;
    dr.ffTaxesValue = 1.5;
    dr.ffInsuranceType = Mode::FixFlipAsMonthlyDollars;
    dr.ffInsuranceValue = 100;
    dr.ffTitleEscrowSaleFeesTotal = 2000;
    dr.ffMarketingExpensesTotal = 1000;
    dr.ffRECommissionPct = 6;
    return p;
}

// The worked example bought with two loans and 1,500 of buyer-funded
// reserves: price 210,000, ARV 285,000; mortgage 1 fixed 7 % 30/30 at 20 %
// down, closing costs 2,600; mortgage 2 fixed 9 % 15/15 of 21,000 with 420 of
// up-front insurance; rehab 22,000 (not financed); other purchase costs
// 1,300; hold 6 months, taxes 1.1 % of the price, insurance 95 a month, title
// 1,500, commission 5 %; dollar rounding on.
inline TProperty FixFlipReservesExample() {
    TProperty p = FixFlipWorkedExample();
    p.DR.cfAddress = QStringLiteral("9 Reserve Flip");
    TcfDataRec& dr = p.DR;
    dr.cfRoundDollars = true;
    dr.cfAcquirePrice = 210000;
    dr.cfMarketPrice = 285000;
    TMortgage& m1 = dr.cfMtgArr[1];
    m1.MtgDownPmtDollar = 0;
    m1.MtgDownPmtPct = 20;
    m1.MtgInterest = 7;
    m1.MtgClosingCostsDollar = 2600;
    m1.MtgPointsPct = 0;
    TMortgage& m2 = dr.cfMtgArr[2];
    m2.MtgType = TcfMtgType::FixedFullyAmortized;
    m2.MtgLoanAmountNotInclude = 21000;
    m2.MtgInterest = 9;
    m2.MtgAmortPeriod = 15;
    m2.MtgTerm = 15;
    m2.MtgPMIUpFrontDollar = 420;
    dr.ffRehabRecArr[1] = {QStringLiteral("Rehab"), 22000};
    dr.ffRehabTotal = 22000;
    dr.ffOtherPurchaseCostsRecArr[1] = {QStringLiteral("Inspection"), 1300};
    dr.ffOtherPurchaseCostsTotal = 1300;
    p.RRD.BuyerUpFrontDollars = 1500;
    dr.ffTaxesValue = 1.1;
    dr.ffInsuranceValue = 95;
    dr.ffTitleEscrowSaleFeesTotal = 1500;
    dr.ffMarketingExpensesTotal = 0;
    dr.ffRECommissionPct = 5;

    return p;
}
