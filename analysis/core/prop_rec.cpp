/*
 * Gathers one year of a property's projection into a flat record. FillPropRec clears the record,
 * checks the year, recalculates the bundle and then runs three steps: copy the figures, derive
 * sums and gains from them, and work out the per-unit and per-foot figures. The later steps read
 * fields the first one wrote, so their order matters. LoadPropRecForProperty does the same for a
 * property that comes in a TPropGO.
 */
#include "analysis/core/prop_rec.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/data_rec.h"
#include "model/expense_month.h"
#include "model/income_month.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "model/returns.h"

namespace {

// Year y of the property's arrays and of its two mortgages' arrays.
void fillFromArrays(const TProperty& p, const TYearArrObj& yar, int y, TprPropRec& r) {
    // The arrays below are indexed with y unchecked; FillPropRec has already refused a year
    // outside its range.
    const TcfDataRec& dr = p.DR;
    // Slots 1 and 2 hold the two mortgages, matching the numbers passed to
    // GetCountedMtgLoanAmountFromDR further down.
    const TMtgYearArrRec& m1 = yar.MYArr[1];
    const TMtgYearArrRec& m2 = yar.MYArr[2];

    r.prAnalHidesTaxes = GetAnalHidesTaxes(p);
    r.prID = dr.prID1;
    r.prAddress = GetTrimmedAddressFromProp(p);
    r.prPropDesc = dr.cfPropDesc;
    r.prCloneDesc = dr.cfCloneDesc;
    r.prAnalType = dr.cfAnalType;
    r.prUsingItemizedExpenses = UsesItemizedExpenses(p);
    r.prLeaseType = dr.cfLeaseType;
    r.prRepReservesShortfall = yar.cfRepResArrYearShortfall[y];
    r.prAcquirePrice = GetAcquirePriceFromDRDbl(dr);
    r.prAcquirePriceStr = GetAcquirePriceStrFromDR(dr);
    r.prMarketPrice = GetMarketPriceOrCurrentValueDblFromDR(dr);
    // What the investor brings, part by part (what a loan finances left out),
    // so that the parts add up to the initial investment.
    const TInitialInvestmentParts parts = GetInitialInvestmentParts(p);
    r.prDownPmt = parts.downPayment;
    r.prClosingCosts = parts.closingCosts;
    r.prLoanPointsDollars = parts.points;
    r.prOtherInitInvestmentCosts = parts.otherCosts;
    r.prRehabCosts = parts.rehab;
    // Unlike the investor's part just above, this figure depends on the year.
    r.prRehabTotal = yar.cfRehabCostsArrYear[y];
    r.prMortgage = GetCountedTotalLoanAmount(dr);
    // A whole year's debt service; fillDerived takes the monthly payment from it.
    r.prAnnualPayment = yar.cfAllMtgAnnualDebtSvcArrYear[y];
    r.prApprecPriceBeginYear = yar.cfAppreciatedPriceArrBeginYear[y];
    r.prApprecPriceEndYear = yar.cfAppreciatedPriceArrEndYear[y];
    r.prMtg1LoanBalanceBeginYear = m1.MtgLoanBalanceArrBeginYear[y];
    r.prMtg2LoanBalanceBeginYear = m2.MtgLoanBalanceArrBeginYear[y];
    r.prAllMtgLoanBalanceBeginYear = yar.cfAllMtgLoanBalanceArrBeginYear[y];
    r.prGrossSchedIncome = yar.cfGSIArrYear[y];
    r.prOtherIncome = yar.cfOtherIncomeArrYear[y];
    r.prVacancy = yar.cfVacancyArrYear[y];
    r.prVacancyPct = GetAverageVacancyPctForYear(p, y);
    r.prGrossOpIncome = yar.cfGOIArrYear[y];
    r.prNetOpIncome = yar.cfNOIArrYear[y];
    r.prCashFlowBT = yar.cfBeforeTaxCashFlowArrYear[y];
    r.prCashFlowAT = yar.cfAfterTaxCashFlowArrYear[y];
    r.prTaxes = yar.cfTaxesArrYearItm[y];
    r.prInsurance = yar.cfInsuranceArrYearItm[y];
    r.prMgtFee = yar.cfMgtFeeArrYearItm[y];
    r.prMgtPct = GetMgtFeePctForYear(p, y);
    r.prRepairMaint = yar.cfRepairMaintArrYearItm[y];
    r.prUtilities = yar.cfUtilitiesArrYearItm[y];
    r.prServices = yar.cfServicesArrYearItm[y];
    r.prOtherExpenses = yar.cfOtherExpensesArrYearItm[y];
    r.prRepReserves = yar.cfRepResArrYearAnnualFunded[y];
    r.prTotalExpenses = yar.cfTotalExpensesArrYear[y];
    // The last of the initial investment parts fetched above; it has to be counted with them for
    // the parts to add up.
    r.prPMIUpFrontDollars = parts.pmiUpFront;
    r.prPropIs100PctDown = dr.cf100PctDown;
    r.prMtg1DebtSvc = m1.MtgAnnualDebtSvcArrYear[y];
    r.prMtg1Interest = m1.MtgInterestArrYear[y];
    r.prMtg1 = GetCountedMtgLoanAmountFromDR(1, dr);
    r.prMtg2DebtSvc = m2.MtgAnnualDebtSvcArrYear[y];
    r.prMtg2Interest = m2.MtgInterestArrYear[y];
    r.prMtg2 = GetCountedMtgLoanAmountFromDR(2, dr);
    r.prCapAddCashFlow = yar.cfCapAddCurrentArrYear[y];
    r.prCapAddCum = yar.cfCapAddAccumulatedTotalArrYear[y];
    r.prAdjustedBasis = yar.cfAdjustedBasisArrYear[y];
    r.prGrossEquityBeginYear = yar.cfGrossEquityArrBeginYear[y];
    r.prGrossEquityEndYear = yar.cfGrossEquityArrEndYear[y];
    r.prInitialInvestmentStr = GetInitialInvestmentLabelUpperFromDR(dr);
    // The initial investment of the calculation, which the returns, the ROI
    // page and the accumulated investment of year 1 use.
    r.prInitialInvestment = p.CO.cfInitialInvestment;
    r.prAccumulatedInvestment = yar.cfAccumulatedInvestmentArrBeginYear[y];
    r.prNetEquityBeginYear = yar.cfCostToSellNetEquityArrBeginYear[y];
    r.prNetEquityEndYear = yar.cfCostToSellNetEquityArrEndYear[y];
    r.prGrossPctReturnOnEquityBeginYear = yar.cfBeforeTaxCashFlowPctReturnOnGrossEquityBeginYear[y];
    r.prGrossPctReturnOnEquityEndYear = yar.cfBeforeTaxCashFlowPctReturnOnGrossEquityEndYear[y];
    r.prNetPctReturnOnEquityBeginYear = yar.cfNetCashFlowPctReturnOnEquityBeginYear[y];
    r.prNetPctReturnOnEquityEndYear = yar.cfNetCashFlowPctReturnOnEquityEndYear[y];
    r.prCapRateBeginYear = yar.cfCapRateArrBeginYear[y];
    r.prGRMBeginYear = yar.cfGRMArrBeginYear[y];
    r.prDCRBeginYear = yar.cfDCRArrBeginYear[y];
    r.prDefaultRatioBeginYear = yar.cfDefaultRatioBeginYear[y];
    r.prImprovCostRecovery = yar.cfCostRecImprovHistFutureArrYearSum[y];
    r.prPersonalCostRecovery = yar.cfCostRecPersonalArrYear[y];
    r.prCapAddCostRecovery = yar.cfCostRecCapAddHistFutureArrYearSum[y];
    r.prDeductibleExpenses = yar.cfDeductibleExpensesArrYear[y];
    r.prCostToSellBeginYear = yar.cfCostToSellArrBeginYear[y];
    r.prCostToSellEndYear = yar.cfCostToSellArrEndYear[y];
    r.prTotalReturnEndYear = yar.cfReturnOnInvestmentArrEndYear[y];
    r.prCashFlowPct = yar.cfBeforeTaxCashOnCashArrYear[y];
    // Comes from a helper rather than straight from one array, so a change to the paydown rule
    // belongs there.
    r.prLoanEquity = GetPrincipalPaydownForYear(yar, y);  // the extra principal with the scheduled
    r.prPctLoanEquity = yar.cfEquityPctArrYear[y];
    r.prApprecEquity = yar.cfAnnualAppreciationArrYear[y];
    r.prPctApprecEquity = yar.cfAppreciationPctArrYear[y];
    // A setting of the data record, so it is the same whichever year is asked for, as is the tax
    // bracket below.
    r.prCostToSellPct = dr.cfCostToSellPct;
    r.prTotalPctReturn = yar.cfWoShelterPercentReturnArrYear[y];
    r.prReplacementReserveBalance = yar.cfRepResArrYearBalanceGt0[y];
    // These two are not on the same footing: the IRR is read from a before-tax array and the MIRR
    // from an after-tax one.
    r.prIRR = yar.cfBeforeTaxIRREndYear[y];
    r.prMIRR = yar.cfAfterTaxMIRREndYear[y];
    r.prNPV = yar.cfNPVEndYear[y];
    r.prTaxBracketPct = dr.cfInvestorTaxPct;
    r.prTaxLiability = yar.cfNegativeTaxLiabilitySavingsArrYear[y];
    r.prTotalInvestmentReturn = yar.cfTotalReturnDollarsArrEndYear[y];
    // The next five fields measure the year's returns against the initial investment; the five
    // after them measure the same returns against the accumulated investment.
    r.prPctReturnOnCashFlow = yar.cfPctReturnOnCashFlowInitInvestmentArrYear[y];
    r.prPctReturnOnAppreciation = yar.cfPctReturnOnAppreciationInitInvestmentArrYear[y];
    r.prPctReturnOnMtgPaydown = yar.cfPctReturnOnMtgPaydownInitInvestmentArrYear[y];
    r.prNegativePctReturnOnTaxes = yar.cfNegativePctReturnOnTaxesInitInvestmentArrYear[y];
    r.prPctReturnOnTotalInitInvestment = yar.cfPctReturnOnTotalInitInvestmentArrYear[y];
    r.prPctReturnOnCashFlowAccum = yar.cfPctReturnOnCashFlowAccumInvestmentArrYear[y];
    r.prPctReturnOnAppreciationAccum = yar.cfPctReturnOnAppreciationAccumInvestmentArrYear[y];
    r.prPctReturnOnMtgPaydownAccum = yar.cfPctReturnOnMtgPaydownAccumInvestmentArrYear[y];
    r.prNegativePctReturnOnTaxesAccum = yar.cfNegativePctReturnOnTaxesAccumInvestmentArrYear[y];
    r.prPctReturnOnTotalAccumInvestment = yar.cfPctReturnOnTotalAccumInvestmentArrYear[y];
}

// The derived money and percent figures.
void fillDerived(TprPropRec& r) {
    // An annual payment of 12,000 gives 1,000 a month.
    r.prMonthlyPayment = maSafeDiv(r.prAnnualPayment, 12);
    r.prTotalDebtSvc = r.prMtg1DebtSvc + r.prMtg2DebtSvc;
    // Both gains subtract the same initial investment, not the accumulated one, so money put in
    // during later years does not lower them.
    r.prNetGainOnInvestmentBeginYear = r.prNetEquityBeginYear - r.prInitialInvestment;
    // With a net equity of 150,000 and an initial investment of 100,000 the gain is 50,000; on a
    // price of 400,000 the percent below is then 12.5.
    r.prNetGainOnInvestmentEndYear = r.prNetEquityEndYear - r.prInitialInvestment;
    // The gain is taken on the price, not on the investment; the test is exact.
    r.prNetPctGainOnInvestmentEndYear =
        r.prAcquirePrice == 0 ? 0.0 : r.prNetGainOnInvestmentEndYear / r.prAcquirePrice * 100.0;
}

// The per-unit and per-foot figures, then 1 unit and 1 square foot for a
// property that has none, so that a reader can divide by them.
void fillPerUnit(const TcfDataRec& dr, TprPropRec& r) {
    // Opened before the first division, because maSafeDivRound rounds by the option this scope
    // sets from the property.
    RoundDollarsScope rounding(dr.cfRoundDollars);
    r.prNumUnits = dr.cfNumUnits;
    r.prSqFt = dr.cfSqFt;
    if (r.prNumUnits > 0) {
        r.prPricePerUnit = maSafeDivRound(r.prAcquirePrice, r.prNumUnits);
        // The yearly figure is rounded first and the twelfth is not: with dollar rounding on,
        // 50,000 over 3 units is 16,667, and a month is about 1,388.92.
        r.prRentPerUnit = maSafeDivRound(r.prGrossSchedIncome, r.prNumUnits) / 12;
        r.prMonthlyRentPerUnit = r.prRentPerUnit;
        r.prExpensesPerUnit = maSafeDivRound(r.prTotalExpenses, r.prNumUnits);
    }
    // The price, rent and expense figures of a property without units or square feet are skipped,
    // so they keep the 0 of the cleared record.
    if (r.prSqFt > 0) {
        r.prPricePerSqFt = maSafeDivRound(r.prAcquirePrice, r.prSqFt);
        r.prRentPerSqFt = maSafeDivRound(r.prGrossSchedIncome, r.prSqFt) / 12;
    }
    if (r.prNumUnits == 0)
        r.prNumUnits = 1;
    if (r.prSqFt == 0)
        r.prSqFt = 1;
}

}  // namespace

bool FillPropRec(TAllObj& ao, int y, TprPropRec& rec) {
    // Clearing first matters because the steps below do not write every field: some are never
    // filled, and the per-unit ones only when there are units. Old values would otherwise show
    // through in a reused record.
    rec = TprPropRec{};
    // Checked before the calculation, so a wrong year costs only the message and leaves the bundle
    // as it was.
    if (y < PropRecFirstYear || y > PropRecLastYear) {
        viErrorMsg(QStringLiteral("FillPropRec, invalid Year = %1").arg(stIntToStr(y)));
        return false;
    }
    // The arrays are read only after this call, so the record reflects the property's present
    // data. The pointers are tested after it too, before either is followed.
    CalcAO(ao);
    if (!ao.Prop || !ao.YAR)
        return false;
    rec.prYear = y;
    // The copy comes first: the derived step needs its debt service, equity and price, and the
    // per-unit step its price, income and expenses.
    fillFromArrays(*ao.Prop, *ao.YAR, y, rec);
    fillDerived(rec);
    fillPerUnit(ao.Prop->DR, rec);
    return true;
}

bool LoadPropRecForProperty(TPropGO& go, int y, TprPropRec& rec) {
    // The temporary bundle lives on the stack: it goes also when the fill throws.
    TAllObj ao(go.Prop, go.AR, go.YAR, go.RepRes, go.TreeList, go.PropImage);
    // The result is passed on as it is, so false here has the same causes as in FillPropRec.
    return FillPropRec(ao, y, rec);
}
