#pragma once
// The tax and cash-on-cash texts of the analysis pages and the annual report,
// and the tax figures of one year that the ROI page shows.

#include "model/property_enums.h"

#include <QString>

class TProperty;
class TYearArrObj;

// The tax figures of one year for the ROI page.
struct TTaxCalculationsRec {
    double NOI = 0;
    double MtgInterest = 0;
    double TaxableIncome = 0;
    double TaxableIncomeMin0 = 0;
    double CostRecovery = 0;
    double PointsAmortization = 0;
    double PassiveLossesAllowed = 0;
    double SuspendedLossesAllowed = 0;
    double AdjustedRETaxableIncome = 0;
    double InvestorTaxPct = 0;
    double TaxLiabilitySavings = 0;
};

// "Cash on Cash" for a buyer's analysis, else "Cash on Original Cash".
QString GetCashOnCashLabel(TcfAnalType analType);
QString GetTaxLabelSigned(double tax);  // "+ Tax Savings" (tax <= 0) / "- Tax Liability"
QString GetTaxLabelTotal(double tax);   // "= Tax Savings" / "= Tax Liability"
QString GetTaxLabel(double tax);        // "Tax Savings" / "Tax Liability"

// Clears r, then the year-y figures by the property's investor status.
void FillTaxCalculationsRec(int y, const TProperty& prop, const TYearArrObj& yar, TTaxCalculationsRec& r);
