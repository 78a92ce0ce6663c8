/*
 * Works out the texts of the panel from the property. Yearly figures are divided by a factor of 1
 * or 12, depending on whether expenses are entered annually, and formatted under the property's
 * rounding setting. The year's totals are recalculated before they are read, and basisRow handles
 * the three lines that can be a percent or dollars.
 */
#include "entry/lists/itm_expense_panel_fill.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "entry/page_movers.h"
#include "model/data_rec.h"
#include "model/expense_month.h"
#include "model/income_month.h"

namespace {

TItmExpBasisRowFill basisRow(const QString& pctItem, double value, bool asPercent, double base, double factor) {
    TItmExpBasisRowFill row;
    row.comboItems = {pctItem, QStringLiteral("Dollars")};
    row.asPercent = asPercent;
    if (asPercent) {
        row.comboText = pctItem;
        row.pctText = ShownBoxText(value, edDTPct1Nb, 1);
        // The percent is taken of the yearly base and then brought to the shown period: 1.5
        // percent of 240,000 is 3,600 a year, or 300 with a factor of 12.
        row.amountText = stcfDTMNb(base * value / 100 / factor);
    } else {
        row.comboText = QStringLiteral("Dollars");
        row.dolText = ShownBoxText(value, edcfDTM2Nb, factor);
    }
    return row;
}

}  // namespace

TItmExpPanelFill BuildItmExpensesPanelFill(TProperty& prop, int year) {
    TItmExpPanelFill fill;
    // A year out of range gives empty texts and combo lists, and the property is left untouched.
    if (year < 1 || year > ItemizedYearCount)
        return fill;
    // Must exist before the first amount is formatted; it lasts until the function returns.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const bool annual = prop.ER.cfUseExpMonthYear == TcfUseMonthYear::cfUseYear;
    const double factor = annual ? 1 : 12;
    const QString word = annual ? QStringLiteral("Annual") : QStringLiteral("Monthly");
    fill.heading = QStringLiteral("Itemized %1 Expenses").arg(word);
    fill.totalDesc = QStringLiteral("Total %1 Expenses").arg(word);

    // Has to come before the list totals are read below.
    CalcItemizedExpenseYearTotals(prop, year);
    const TExpenseRecYear& y = prop.ERA[year];
    const double price = GetAcquirePriceFromDRDbl(prop.DR);
    fill.taxes = basisRow(GetTaxesPctOfPriceStr(prop), y.cfTaxesPctDol, y.cfUseTaxesPct, price, factor);
    fill.insurance = basisRow(GetInsurancePctOfPriceStr(prop), y.cfInsurancePctDol, y.cfUseInsurancePct, price, factor);
    fill.mgtFee =
        basisRow(QStringLiteral("% of GOI"), y.cfMgtFeePctDol, y.cfUseMgtFeePct, GetGOIForYear(prop, year), factor);
    fill.repairMaintText = ShownBoxText(y.cfRepairMaint, edcfDTM2Nb, factor);
    fill.utilitiesText = stcfDTMNb(y.cfUtilitiesTotal / factor);
    fill.servicesText = stcfDTMNb(y.cfServicesTotal / factor);
    fill.otherExpensesText = stcfDTMNb(y.cfOtherExpensesTotal / factor);
    fill.totalText = stcfDTMNb(GetItemizedAnnualExpensesForYear(prop, year) / factor);

    const TLease lease = prop.DR.cfLeaseType;
    // Each step of net lease strikes one more line: single the taxes, double also insurance,
    // triple also maintenance.
    fill.taxes.struckOut =
        lease == TLease::cfSingleNetLease || lease == TLease::cfDoubleNetLease || lease == TLease::cfTripleNetLease;
    fill.insurance.struckOut = lease == TLease::cfDoubleNetLease || lease == TLease::cfTripleNetLease;
    fill.repairMaintStruckOut = lease == TLease::cfTripleNetLease;
    return fill;
}
