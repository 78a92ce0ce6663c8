/*
 * Picks wording from the sign of a tax amount or the kind of analysis, and copies one year's tax
 * figures out of the yearly result arrays. The tax texts share one test, tax <= 0, so they agree
 * for the same amount and zero counts as savings. The arrays must already hold the results for
 * year y, because nothing is calculated here beyond one sum of interest.
 */
#include "model/tax_texts.h"

#include "model/data_rec.h"
#include "model/property.h"
#include "model/result_arrays.h"

QString GetCashOnCashLabel(TcfAnalType analType) {
    return AnalTypeIsBuyer(analType) ? QStringLiteral("Cash on Cash") : QStringLiteral("Cash on Original Cash");
}

QString GetTaxLabelSigned(double tax) {
    return tax <= 0 ? QStringLiteral("+ Tax Savings") : QStringLiteral("- Tax Liability");
}
QString GetTaxLabelTotal(double tax) {
    return tax <= 0 ? QStringLiteral("= Tax Savings") : QStringLiteral("= Tax Liability");
}
QString GetTaxLabel(double tax) { return tax <= 0 ? QStringLiteral("Tax Savings") : QStringLiteral("Tax Liability"); }

void FillTaxCalculationsRec(int y, const TProperty& prop, const TYearArrObj& yar, TTaxCalculationsRec& r) {
    r = TTaxCalculationsRec{};
    r.NOI = yar.cfNOIArrYear[y];
    // The interest of entries 1 and 2 is shown as one figure: 9,000 and 1,500 give 10,500.
    r.MtgInterest = yar.MYArr[1].MtgInterestArrYear[y] + yar.MYArr[2].MtgInterestArrYear[y];
    r.PointsAmortization = yar.cfAllMtgPointsCostRecoveryArrYear[y];
    r.CostRecovery = yar.cfCostRecImprovPersonalCapAddArrYear[y];
    const TInvestorStatus status = GetInvestorStatus(prop);
    const bool professional = status == TInvestorStatus::RealEstateProfessional;
    r.TaxableIncome = yar.cfRETaxableIncomeArrYear[y];
    r.TaxableIncomeMin0 = yar.cfRETaxableIncomeMin0ArrYear[y];
    // Figures that do not apply to the investor's status are set to 0 here and below, even when
    // the yearly arrays hold a value for them.
    r.PassiveLossesAllowed = status == TInvestorStatus::ActiveInvestor ? yar.cfPassiveLossesAllowedArrYear[y] : 0.0;
    r.SuspendedLossesAllowed = professional ? 0.0 : yar.cfSuspendedLossesAllowedArrYear[y];
    r.AdjustedRETaxableIncome = professional ? 0.0 : yar.cfAdjustedRETaxableIncomeArrYear[y];
    r.InvestorTaxPct = professional ? 0.0 : prop.DR.cfInvestorTaxPct;
    r.TaxLiabilitySavings = yar.cfTaxLiabilitySavingsArrYear[y];
}
