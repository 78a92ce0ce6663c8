/*
 * Works out what the expenses page shows, as texts, captions, visibility and checks in a
 * TIncExpFill, without widgets. The Add functions add their part to a fill the caller owns, so one
 * part can be refreshed alone or all of them applied together. Figures come from the property and
 * from the calculated month and year arrays handed in, which must belong to that property. The
 * estimated part takes its monthly or annual mode from a text the caller passes; the itemized part
 * takes it from the property.
 */
#include "analysis/pages/expense_page_fill.h"

#include "entry/lists/itm_expense_panel_fill.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "entry/page_movers.h"
#include "model/expense_month.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/result_arrays.h"

namespace {

QString qs(const char* s) { return QString::fromLatin1(s); }
void setText(TIncExpFill& f, const char* name, const QString& text) { f.page.setText(qs(name), text); }
void setCaption(TIncExpFill& f, const char* name, const QString& caption) { f.page.setCaption(qs(name), caption); }

// These texts are both the combo's items and what EstExpBasisFromStr compares with, so wording and
// parsing change together here.
const QString kPctGOI = QStringLiteral("Percent of Gross Operating Income");
const QString kDollars = QStringLiteral("Dollars");
const QString kPerUnit = QStringLiteral("Dollars per unit");

// The stored basis can hold a value outside the three known ones; callers use this to tell such a
// value from a real choice.
bool validBasis(TUseEstExpensesAs b) {
    return b == TUseEstExpensesAs::AsPctGOI || b == TUseEstExpensesAs::AsDollars || b == TUseEstExpensesAs::AsPerUnit;
}

// One basis row of the itemized panel: the combo, the percent or the dollar
// box (the other hidden), the dollars a percent gives in the "$" label.
void addBasisRow(TIncExpFill& fill, const QString& row, const TItmExpBasisRowFill& r) {
    PageFill& p = fill.page;
    const QString combo = row + QStringLiteral("Combo");
    p.comboItems.insert(combo, r.comboItems);
    p.setText(combo, r.comboText);
    p.setText(row + QStringLiteral("PctEdit"), r.pctText);
    // Both texts are filled whichever box is hidden, so the hidden one does not keep the text of
    // an earlier property.
    p.setText(row + QStringLiteral("DolEdit"), r.dolText);
    p.setVisible(row + QStringLiteral("PctEdit"), r.asPercent);
    p.setVisible(row + QStringLiteral("DolEdit"), !r.asPercent);
    p.setText(row + QStringLiteral("DolLbl"), r.asPercent ? r.amountText : QStringLiteral("$"));
    // The combo and the percent box are left out: a row struck out shows it on its caption and its
    // dollars.
    for (const char* part : {"AsLbl", "DolEdit", "DolLbl"})
        p.look(row + QLatin1String(part)).struck = r.struckOut;
}

}  // namespace

QStringList EstExpBasisItems() { return {kPctGOI, kDollars, kPerUnit}; }

QString EstExpBasisStr(TUseEstExpensesAs basis) {
    switch (basis) {
    case TUseEstExpensesAs::AsPctGOI: return kPctGOI;
    case TUseEstExpensesAs::AsDollars: return kDollars;
    case TUseEstExpensesAs::AsPerUnit: return kPerUnit;
    }
    return {};
}

// Any other text, the empty one included, counts as percent of GOI. An unknown basis turned into
// text and back therefore comes out as AsPctGOI.
TUseEstExpensesAs EstExpBasisFromStr(const QString& text) {
    if (text == kDollars)
        return TUseEstExpensesAs::AsDollars;
    if (text == kPerUnit)
        return TUseEstExpensesAs::AsPerUnit;
    return TUseEstExpensesAs::AsPctGOI;
}

// Gives the estimate in dollars for the mode asked. With a year-1 GOI of 60,000 and 40 percent the
// year is 24,000 and the month 2,000. An unknown basis returns 0 and clears *valid, which tells it
// from a true zero; valid may be null.
double GetcfEstExpeneseAndExpDollars(const TProperty& prop, TcfUseMonthYear mode, TUseEstExpensesAs basis,
                                     double amount, bool* valid) {
    if (valid)
        *valid = validBasis(basis);
    double dollars = 0;
    switch (basis) {
    case TUseEstExpensesAs::AsPctGOI: dollars = GetGOIForYear(prop, 1) * amount / 100; break;
    case TUseEstExpensesAs::AsDollars:
    case TUseEstExpensesAs::AsPerUnit: dollars = amount; break;
    default: return 0;
    }
    return mode == TcfUseMonthYear::cfUseMonth ? dollars / 12 : dollars;
}

void AddExpenseChoices(TIncExpFill& fill, const TProperty& prop) {
    const bool itemized = prop.ER.cfUseItemizedExpenses;
    setText(fill, "ExpEstItmCombo", itemized ? QStringLiteral("Itemized Expenses") : QStringLiteral("Estimated Expenses"));
    setText(fill, "ExpMonthlyAnnualCombo", IncMonthYearToStr(prop.ER.cfUseExpMonthYear));
    // The index follows the order of the tab pages: 0 holds the estimated boxes, 1 the itemized
    // ones.
    fill.page.tabIndex.insert(QStringLiteral("ExpensesTabControl"), itemized ? 1 : 0);
}

void AddEstExpenses(TIncExpFill& fill, const TProperty& prop, const TIncExpArrays& arrays, const QString& usingText) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TMonthYearInfo info = GetMonthYearInfoFromCombo(usingText);
    const bool monthly = info.mode == TcfUseMonthYear::cfUseMonth;
    const auto& ar = arrays.ar;
    const auto& yar = arrays.yar;
    setCaption(fill, "ExpEstExpGBLbl", QStringLiteral(" Estimated %1 Expenses").arg(info.word));
    setCaption(fill, "EstExpenseStatsLbl", QStringLiteral(" Estimated %1 Expense Statistics ").arg(info.word));

    const TUseEstExpensesAs basis = prop.ER.cfUseEstExpensesAs;
    fill.page.comboItems.insert(QStringLiteral("EstExpCombo"), EstExpBasisItems());
    setText(fill, "EstExpCombo", EstExpBasisStr(basis));
    // The boxes the movers read: EstExpEdit in its basis's mode (a whole
    // percent, or whole dollars of the entry mode), the escalator.
    PageTexts boxes;
    // Runs the whole set of expense movers into a scratch list, of which two texts are taken over.
    FillBoxes(prop, boxes, ExpenseBoxMovers());
    setText(fill, "EstExpensesEscEdit", boxes.text(QStringLiteral("EstExpensesEscEdit")));
    // With an unknown basis EstExpEdit gets no text in the fill, and the message goes into the
    // errors instead.
    if (validBasis(basis))
        setText(fill, "EstExpEdit", boxes.text(QStringLiteral("EstExpEdit")));
    else
        fill.errors << EstExpInvalidBasisMsg;

    const double goi = yar.cfGOIArrYear[1];
    const double annualExpenses = GetEstAnnualExpensesForYear(prop, 1);
    // Uses annual figures in both modes. A GOI of zero shows 0 percent instead of dividing by it.
    setText(fill, "EstExpPctGOIData", stDTPct0Nb(goi == 0 ? 0 : annualExpenses / goi * 100));
    const double expenses = monthly ? ar.cfTotalExpensesArrMonth[1] : yar.cfTotalExpensesArrYear[1];
    // HandleEstExpBasisChange reads this text back as the amount to convert, so a change of its
    // format or rounding reaches the converted estimate too.
    setText(fill, "EstExpExpensesData", monthly ? stDTM0Nb(expenses) : stcfDTM(expenses));
    setText(fill, "EstExpPerSqFtData", stDTM2Div(expenses, prop.DR.cfSqFt));
    AddCapRateAndGRM(fill, prop, yar, 1, QStringLiteral("EstExpCapRateLbl"), QStringLiteral("EstExpGrmLbl"),
                     QStringLiteral("EstExpCapRateData"), QStringLiteral("EstExpGrmData"));
    const double cashFlow = yar.cfBeforeTaxCashFlowArrYear[1];
    // The monthly cash flow is a twelfth of year 1, whereas the monthly expenses above are those
    // of month 1.
    setText(fill, "EstExpCashFlowData", stcfDTMNb(monthly ? cashFlow / 12 : cashFlow));

    // A percent of the GOI grows with the GOI: no escalator box then.
    const bool pct = basis == TUseEstExpensesAs::AsPctGOI;
    // The two panels exclude each other, so exactly one of them is visible.
    fill.page.setVisible(QStringLiteral("EstExpEscEditPanel"), !pct);
    fill.page.setVisible(QStringLiteral("EstExpEscTextPanel"), pct);
}

void AddItmExpenses(TIncExpFill& fill, TProperty& prop, const TIncExpArrays& arrays, int year) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TItmExpPanelFill panel = BuildItmExpensesPanelFill(prop, year);
    setCaption(fill, "ExpItmExpGBLbl", panel.heading);
    setCaption(fill, "ExpItmTotalDescLbl", panel.totalDesc);
    addBasisRow(fill, QStringLiteral("ExpTax"), panel.taxes);
    addBasisRow(fill, QStringLiteral("ExpInsurance"), panel.insurance);
    addBasisRow(fill, QStringLiteral("ExpMgtFee"), panel.mgtFee);
    setText(fill, "ExpRepairMaintEdit", panel.repairMaintText);
    fill.page.look(QStringLiteral("ExpRepairMaintLbl")).struck = panel.repairMaintStruckOut;
    fill.page.look(QStringLiteral("ExpRepairMaintEdit")).struck = panel.repairMaintStruckOut;
    setText(fill, "ExpUtilitiesEdit", panel.utilitiesText);
    setText(fill, "ExpServicesEdit", panel.servicesText);
    setText(fill, "ExpOtherExpensesEdit", panel.otherExpensesText);
    setText(fill, "ExpItmTotalDataLbl", panel.totalText);

    const bool commercial = prop.DR.cfPropType == TcfPropType::cfCommercial;
    // The radio buttons below are set even while this panel is hidden, so they are right when it
    // appears.
    fill.page.setVisible(QStringLiteral("LeaseTypeGBPanel"), commercial);
    const TLease lease = prop.DR.cfLeaseType;
    fill.page.setChecked(QStringLiteral("SingleNetRB"), lease == TLease::cfSingleNetLease);
    fill.page.setChecked(QStringLiteral("DoubleNetRB"), lease == TLease::cfDoubleNetLease);
    fill.page.setChecked(QStringLiteral("TripleNetRB"), lease == TLease::cfTripleNetLease);
    // "Other" stands for every lease type but the three named, so exactly one of the four buttons
    // is checked.
    fill.page.setChecked(QStringLiteral("OtherNetRB"), lease != TLease::cfSingleNetLease &&
                                                           lease != TLease::cfDoubleNetLease &&
                                                           lease != TLease::cfTripleNetLease);

    setText(fill, "ItmExpensesEscEdit", ShownBoxText(prop.ER.cfItmExpenseEscPct, edDTPct1Nb, 1));
    // The year in this caption is the count of itemized years, not the year being shown.
    setCaption(fill, "ItmExpensesEscEditLbl",
               QStringLiteral("Expenses escalator after Year %1").arg(GetItemizedExpenseYearCount(prop.ERA)));

    // The statistics: monthly figures are those of month 1.
    const bool annual = prop.ER.cfUseExpMonthYear == TcfUseMonthYear::cfUseYear;
    setCaption(fill, "ItmExpStatsLbl", QStringLiteral(" Itemized %1 Expense Statistics ").arg(GetExpMonthYearStr(prop)));
    const auto& ar = arrays.ar;
    const auto& yar = arrays.yar;
    // The arrays are read at this index, while the property's own function below takes the year as
    // passed; do not swap the two.
    const int y = IncExpYearIndex(year);
    const double itemized = GetItemizedAnnualExpensesForYear(prop, year);
    const double goi = annual ? yar.cfGOIArrYear[y] : ar.cfGOIArrMonth[1];
    // Both sides of the percent must cover the same span. In monthly mode, 12,000 a year against a
    // month-1 GOI of 4,000 gives 1,000 / 4,000, or 25 percent.
    const double shownItemized = annual ? itemized : itemized / 12;
    setText(fill, "ItmExpPctGOIData", stDTPct1Nb(goi == 0 ? 0 : shownItemized / goi * 100));
    // The two lines below rest on the calculated total expenses, while the percent above rests on
    // the itemized sum.
    const double total = annual ? yar.cfTotalExpensesArrYear[y] : ar.cfTotalExpensesArrMonth[1];
    setText(fill, "ItmExpPerUnitData", stcfDTMNbDiv(total, prop.DR.cfNumUnits));
    // Per square foot with cents, monthly as annually: whole dollars would round it to $1 or $0.
    setText(fill, "ItmExpPerSqFtData", stDTM2NbDiv(total, prop.DR.cfSqFt));
    const double cashFlow = yar.cfBeforeTaxCashFlowArrYear[y];
    setText(fill, "ItmExpCashFlowData", stcfDTMNb(annual ? cashFlow : cashFlow / 12));
    // "GRM" in the label's name and "Grm" in the data box's name are spelled as in the page's
    // table; the lookup by name minds the case.
    AddCapRateAndGRM(fill, prop, yar, y, QStringLiteral("ItmExpCapRateLbl"), QStringLiteral("ItmExpGRMLbl"),
                     QStringLiteral("ItmExpCapRateData"), QStringLiteral("ItmExpGrmData"));
}

// Builds the full page in the same order as the window's refresh, but leaves the host's year and
// the showing flag alone.
TIncExpFill BuildExpensePageFill(TProperty& prop, const TIncExpArrays& arrays) {
    TIncExpFill fill;
    AddExpenseChoices(fill, prop);
    AddItmExpenses(fill, prop, arrays, 1);
    AddEstExpenses(fill, prop, arrays, IncMonthYearToStr(prop.ER.cfUseExpMonthYear));
    return fill;
}

// Converts the expenses as displayed, so expensesShown must be in the mode monthly tells. An
// annual 24,000 gives 25 percent at a GOI of 96,000, or 3,000 per unit for 8 units. A GOI or unit
// count of zero gives 0, and an unknown basis an empty text.
QString EstExpEditForBasis(const TProperty& prop, TUseEstExpensesAs basis, bool monthly, const QString& expensesShown,
                           double goiYear1) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const double e = stFmtStrToDbl(expensesShown);
    switch (basis) {
    case TUseEstExpensesAs::AsPctGOI: {
        // goiYear1 is annual, so it is cut to a month to match a monthly amount: 2,000 against
        // 8,000 is again 25 percent.
        const double goi = monthly ? goiYear1 / 12 : goiYear1;
        return stDTPct0Nb(goi == 0 ? 0 : e / goi * 100);
    }
    case TUseEstExpensesAs::AsDollars: return stDTM0Nb(e);
    case TUseEstExpensesAs::AsPerUnit: return stDTM0Nb(prop.DR.cfNumUnits == 0 ? 0 : e / prop.DR.cfNumUnits);
    }
    return {};
}
