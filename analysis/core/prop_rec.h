#pragma once
// TprPropRec: one property's figures for one year of its projection, in one
// flat record, so that the operating-data page, the comparison, the
// retirement inputs and the annual report read the same numbers the same way.
//
// Almost every field is year y of one year array of the bundle (or of one of
// its mortgages' arrays) or one value of the property's data record; a few
// are derived here: among them the down payment, which takes off the second
// loan (prDownPmt), and the initial investment, which is that of the
// calculation (prInitialInvestment = CO.cfInitialInvestment), so that the
// operating-data page, the ROI page and the annual report show one figure.
// FillPropRec recalculates the bundle first, then clears
// the record and fills it, so a record filled twice keeps nothing of the
// first year. The record is a plain value: declare one, fill it, read it.

#include "model/property_enums.h"

#include <QString>

#include <cstdint>

class TAllObj;
class TPropGO;

struct TprPropRec {
    int32_t prYear = 0;
    bool prAnalHidesTaxes = false;
    int32_t prID = 0;
    QString prAddress;
    QString prPropDesc;
    QString prCloneDesc;
    TcfAnalType prAnalType = TcfAnalType::cfPurchase;
    bool prUsingItemizedExpenses = false;
    TLease prLeaseType = TLease::cfOtherLease;
    double prRepReservesShortfall = 0;
    double prCapitalizedImprovements = 0;  // not filled: always 0
    double prAcquirePrice = 0;
    QString prAcquirePriceStr;
    double prMarketPrice = 0;
    double prDownPmt = 0;
    double prClosingCosts = 0;
    double prLoanPointsDollars = 0;
    double prOtherInitInvestmentCosts = 0;
    double prRehabCosts = 0;  // what of the rehab the investor brings (a loan may finance it)
    double prRehabTotal = 0;  // the rehab list's total
    double prMortgage = 0;
    double prAnnualPayment = 0;
    double prMonthlyPayment = 0;
    double prApprecPriceBeginYear = 0;
    double prApprecPriceEndYear = 0;
    double prMtg1LoanBalanceBeginYear = 0;
    double prMtg2LoanBalanceBeginYear = 0;
    double prAllMtgLoanBalanceBeginYear = 0;
    double prGrossSchedIncome = 0;
    double prOtherIncome = 0;
    double prVacancy = 0;
    double prVacancyPct = 0;
    double prGrossOpIncome = 0;
    double prNetOpIncome = 0;
    double prCashFlowBT = 0;
    double prCashFlowAT = 0;
    double prTaxes = 0;
    double prInsurance = 0;
    double prMgtFee = 0;
    double prMgtPct = 0;
    double prRepairMaint = 0;
    double prUtilities = 0;
    double prServices = 0;
    double prOtherExpenses = 0;
    double prRepReserves = 0;
    double prTotalExpenses = 0;
    double prPMIUpFrontDollars = 0;
    bool prPropIs100PctDown = false;
    double prMtg1DebtSvc = 0;
    double prMtg1Interest = 0;
    double prMtg1 = 0;
    double prMtg2DebtSvc = 0;
    double prMtg2Interest = 0;
    double prMtg2 = 0;
    double prTotalDebtSvc = 0;
    double prCapAddCashFlow = 0;
    double prCapAddCum = 0;
    double prAdjustedBasis = 0;
    double prGrossEquityBeginYear = 0;
    double prGrossEquityEndYear = 0;
    QString prInitialInvestmentStr;
    double prInitialInvestment = 0;
    double prAccumulatedInvestment = 0;
    double prNetEquityBeginYear = 0;
    double prNetEquityEndYear = 0;
    double prGrossPctReturnOnEquityBeginYear = 0;
    double prGrossPctReturnOnEquityEndYear = 0;
    double prNetPctReturnOnEquityBeginYear = 0;
    double prNetPctReturnOnEquityEndYear = 0;
    double prNetGainOnInvestmentBeginYear = 0;
    double prNetGainOnInvestmentEndYear = 0;
    double prNetPctGainOnInvestmentBeginYear = 0;  // not filled: always 0
    double prNetPctGainOnInvestmentEndYear = 0;
    double prCapRateBeginYear = 0;
    double prGRMBeginYear = 0;
    double prDCRBeginYear = 0;
    double prDefaultRatioBeginYear = 0;
    double prImprovCostRecovery = 0;
    double prPersonalCostRecovery = 0;
    double prCapAddCostRecovery = 0;
    double prDeductibleExpenses = 0;
    double prShelteredExpenses = 0;  // not filled: always 0
    double prCostToSellBeginYear = 0;
    double prCostToSellEndYear = 0;
    double prTotalReturnEndYear = 0;
    double prCashFlowPct = 0;
    double prLoanEquity = 0;
    double prPctLoanEquity = 0;
    double prApprecEquity = 0;
    double prPctApprecEquity = 0;
    double prCostToSellPct = 0;
    double prCostToSellPctOfInitInvest = 0;  // not filled: always 0
    double prTotalPctReturn = 0;
    double prReplacementReserveBalance = 0;
    double prIRR = 0;   // before tax
    double prMIRR = 0;  // after tax
    double prNPV = 0;
    double prTaxBracketPct = 0;
    double prNumUnits = 0;  // 1 when the property has none
    double prSqFt = 0;      // 1 when the property has none
    double prPricePerUnit = 0;
    double prPricePerSqFt = 0;
    double prRentPerUnit = 0;
    double prMonthlyRentPerUnit = 0;
    double prRentPerSqFt = 0;
    double prExpensesPerUnit = 0;
    double prTaxLiability = 0;
    double prTotalInvestmentReturn = 0;
    double prPctReturnOnCashFlow = 0;
    double prPctReturnOnAppreciation = 0;
    double prPctReturnOnMtgPaydown = 0;
    double prNegativePctReturnOnTaxes = 0;
    double prPctReturnOnTotalInitInvestment = 0;
    double prPctReturnOnCashFlowAccum = 0;
    double prPctReturnOnAppreciationAccum = 0;
    double prPctReturnOnMtgPaydownAccum = 0;
    double prNegativePctReturnOnTaxesAccum = 0;
    double prPctReturnOnTotalAccumInvestment = 0;

    bool operator==(const TprPropRec&) const = default;
};

// The years a record can be filled for.
inline constexpr int PropRecFirstYear = 1;
inline constexpr int PropRecLastYear = 41;

// Recalculates the bundle (CalcAO), clears rec and fills it for year y.
// A year outside 1..41 shows "Error: FillPropRec, invalid Year = <y>",
// reads no array and leaves rec cleared; the result is then false.
// A bundle without a property or arrays gives false too (rec cleared).
// Per-unit and per-foot figures divide with maSafeDivRound under the
// property's own dollar-rounding option; the divisions by 12 after them are
// plain. Exceptions are not caught.
bool FillPropRec(TAllObj& ao, int y, TprPropRec& rec);

// FillPropRec on a temporary bundle over the GO's property, arrays, reserves,
// tree list and picture; the temporary bundle goes on every path.
bool LoadPropRecForProperty(TPropGO& go, int y, TprPropRec& rec);
