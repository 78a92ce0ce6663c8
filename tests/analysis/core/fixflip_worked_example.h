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
