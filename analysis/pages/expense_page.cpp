/*
 * Puts the expenses page on the window: a table describes its boxes, a one-time step arranges them
 * in grids, and the Show routines refresh them. A refresh finds the property shown, has a
 * TIncExpFill built from it and applies that to the window. The public refreshes take the
 * input-page guard themselves, except ShowExpensesTabBody, whose caller holds it. A change of the
 * estimate's basis runs the other way first: the converted text goes into the edit box, then into
 * the property, and then the estimated page is refreshed.
 */
#include "analysis/pages/expense_page.h"

#include "analysis/pages/expense_page_fill.h"
#include "analysis/pages/income_page.h"
#include "common/files/user_settings.h"
#include "common/ui/list_helpers.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/income_month.h"
#include "model/property.h"
#include "state/cf_recs.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

namespace {

using K = TInputCtrlKind;

// A row gives the box's name, its kind and its parent's name, then the optional caption and
// further settings. Apart from the two rows placed on the tab pages, the parent of a box stands
// above it in the table; keep that order when adding one. The names are plain strings that the
// arrangement below and the fills look up, so the compiler will not notice a rename made in one
// place.
const TInputCtrlDef kControls[] = {
    // Estimated
    {"ExpEstRow", K::Column, "ExpensesTabControlPage0"},
    {"ExpEstGBPanel", K::Column, "ExpEstRow"},
    {"ExpEstExpGBLbl", K::Group, "ExpEstGBPanel", " Estimated Annual Expenses"},
    {"EstExpCombo", K::Combo, "ExpEstExpGBLbl", "Expenses as", 502},
    {"EstExpEdit", K::Edit, "ExpEstExpGBLbl", "Estimated Expenses", 502},
    {"EstExpEscGB", K::Group, "ExpEstGBPanel", " Escalator "},
    {"EstExpEscEditPanel", K::Panel, "EstExpEscGB"},
    {"EstExpensesEscEdit", K::Edit, "EstExpEscEditPanel", "Annual Escalator", 216},
    {"EstExpEscTextPanel", K::Panel, "EstExpEscGB"},
    {"EstExpEscTextLbl1", K::Label, "EstExpEscTextPanel", "Annual Escalator"},
    {"EstExpEscTextLbl2", K::Label, "EstExpEscTextPanel", "Escalated with", 0, nullptr, true},
    {"EstExpEscTextLbl3", K::Label, "EstExpEscTextPanel", "Gross Operating Income"},
    {"EstExpenseStatsLbl", K::Group, "ExpEstRow", " Estimated Annual Expense Statistics "},
    {"EstExpPctGOIData", K::ValueLabel, "EstExpenseStatsLbl", "Percent of GOI", 0, "EstExpPctGOILbl"},
    {"EstExpExpensesData", K::ValueLabel, "EstExpenseStatsLbl", "Expenses", 0, "EstExpExpensesLbl"},
    {"EstExpPerSqFtData", K::ValueLabel, "EstExpenseStatsLbl", "Expense / Sq Ft", 0, "EstExpPerSqFtLbl"},
    {"EstExpCapRateData", K::ValueLabel, "EstExpenseStatsLbl", "Cap Rate", 0, "EstExpCapRateLbl"},
    {"EstExpGrmData", K::ValueLabel, "EstExpenseStatsLbl", "GRM", 0, "EstExpGrmLbl"},
    {"EstExpCashFlowData", K::ValueLabel, "EstExpenseStatsLbl", "Cash Flow", 0, "EstExpCashFlowLbl"},
    // Itemized
    {"ExpItmRow", K::Column, "ExpensesTabControlPage1"},
    {"ExpItmLeftCol", K::Column, "ExpItmRow"},
    {"ExpItmGBPanel", K::Column, "ExpItmLeftCol"},
    {"ExpItmExpGBLbl", K::Group, "ExpItmGBPanel", "Itemized Annual Expenses"},
    {"ExpTaxCombo", K::Combo, "ExpItmExpGBLbl", "Taxes as", 145, "ExpTaxAsLbl"},
    {"ExpTaxPctEdit", K::Edit, "ExpItmExpGBLbl", "", 0, nullptr, true},
    {"ExpTaxDolLbl", K::Label, "ExpItmExpGBLbl", "$", 145, nullptr, true},
    {"ExpTaxDolEdit", K::Edit, "ExpItmExpGBLbl", "", 0, nullptr, true},
    {"ExpInsuranceCombo", K::Combo, "ExpItmExpGBLbl", "+ Insurance as", 146, "ExpInsuranceAsLbl"},
    {"ExpInsurancePctEdit", K::Edit, "ExpItmExpGBLbl", "", 0, nullptr, true},
    {"ExpInsuranceDolLbl", K::Label, "ExpItmExpGBLbl", "$", 147, nullptr, true},
    {"ExpInsuranceDolEdit", K::Edit, "ExpItmExpGBLbl", "", 0, nullptr, true},
    {"ExpMgtFeeCombo", K::Combo, "ExpItmExpGBLbl", "+ Management Fee as", 147, "ExpMgtFeeAsLbl"},
    {"ExpMgtFeePctEdit", K::Edit, "ExpItmExpGBLbl", "", 0, nullptr, true},
    {"ExpMgtFeeDolLbl", K::Label, "ExpItmExpGBLbl", "$", 145, nullptr, true},
    {"ExpMgtFeeDolEdit", K::Edit, "ExpItmExpGBLbl", "", 0, nullptr, true},
    {"ExpRepairMaintEdit", K::Edit, "ExpItmExpGBLbl", "+ Maintenance and Repair", 88, "ExpRepairMaintLbl"},
    {"ExpUtilitiesEdit", K::EllipsisEdit, "ExpItmExpGBLbl", "+ Utilities", 89, "ExpUtilitiesLbl"},
    {"ExpServicesEdit", K::EllipsisEdit, "ExpItmExpGBLbl", "+ Services", 276, "ExpServicesLbl"},
    {"ExpOtherExpensesEdit", K::EllipsisEdit, "ExpItmExpGBLbl", "+ Other Expenses", 90, "ExpOtherExpensesLbl"},
    {"ExpItmTotalDataLbl", K::ValueLabel, "ExpItmExpGBLbl", "Total Annual Expenses", 91, "ExpItmTotalDescLbl"},
    {"EditFutureExpensesBtn", K::Button, "ExpItmExpGBLbl", "Expenses by Year..."},
    {"ItmExpEscGB", K::Group, "ExpItmGBPanel", " Escalator "},
    {"ItmExpensesEscEdit", K::Edit, "ItmExpEscGB", "Expenses escalator after Year 1"},
    {"LeaseTypeGBPanel", K::Column, "ExpItmLeftCol"},
    {"LeaseTypeGB", K::Group, "LeaseTypeGBPanel", " Lease Type "},
    {"OtherNetRB", K::Radio, "LeaseTypeGB", "Other"},
    {"SingleNetRB", K::Radio, "LeaseTypeGB", "Single Net", 0, nullptr, true},
    {"DoubleNetRB", K::Radio, "LeaseTypeGB", "Double Net"},
    {"TripleNetRB", K::Radio, "LeaseTypeGB", "Triple Net", 0, nullptr, true},
    {"ItmExpenseStatsGB", K::Column, "ExpItmRow"},
    {"ItmExpStatsLbl", K::Group, "ItmExpenseStatsGB", " Itemized Annual Expense Statistics "},
    {"ItmExpPctGOIData", K::ValueLabel, "ItmExpStatsLbl", "Percent of GOI", 0, "ItmExpPctGOILbl"},
    {"ItmExpPerUnitData", K::ValueLabel, "ItmExpStatsLbl", "Expense / Unit", 0, "ItmExpPerUnitLbl"},
    {"ItmExpPerSqFtData", K::ValueLabel, "ItmExpStatsLbl", "Expense / Sq Ft", 0, "ItmExpPerSqFtLbl"},
    {"ItmExpCashFlowData", K::ValueLabel, "ItmExpStatsLbl", "Cash Flow", 0, "ItmExpCashFlowLbl"},
    {"ItmExpCapRateData", K::ValueLabel, "ItmExpStatsLbl", "Cap Rate", 0, "ItmExpCapRateLbl"},
    {"ItmExpGrmData", K::ValueLabel, "ItmExpStatsLbl", "GRM", 0, "ItmExpGRMLbl"},
};

// Set and restored through ShowingItmExpScope; other code reads it through ShowingItmExpTab().
bool s_showingItmExpTab = false;

// Gives null for a null root, for an unknown name and for a child that is not a T. The search goes
// down through nested panels, so the tab or the whole window can serve as root.
template <class T>
T* find(QWidget* root, const char* name) {
    return root ? root->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Raises the flag for the life of a block and puts back the value found, not plain false, so a
// nested use does not end the outer one early. Copying is barred because a copy would restore the
// flag a second time.
class ShowingItmExpScope {
public:
    ShowingItmExpScope() : m_saved(s_showingItmExpTab) { s_showingItmExpTab = true; }
    ~ShowingItmExpScope() { s_showingItmExpTab = m_saved; }
    ShowingItmExpScope(const ShowingItmExpScope&) = delete;
    ShowingItmExpScope& operator=(const ShowingItmExpScope&) = delete;

private:
    bool m_saved;
};

}  // namespace

std::span<const TInputCtrlDef> ExpensePageControls() { return kControls; }

void ArrangeExpensePage(QWidget* tab) {
    if (!tab)
        return;
    TidyInputPageTable(tab, ExpensePageControls());
    ScrollInputPage(find<QWidget>(tab, "ExpEstRow"));
    ScrollInputPage(find<QWidget>(tab, "ExpItmRow"));
    // These two combos belong to the frame and have no row in the table, so their captions are
    // named here.
    NameFrameCaption(find<QWidget>(tab, "ExpEstItmCombo"), QStringLiteral("ExpEstItmComboLbl"), QStringLiteral("View"));
    NameFrameCaption(find<QWidget>(tab, "ExpMonthlyAnnualCombo"), QStringLiteral("ExpMonthlyAnnualComboLbl"),
                     QStringLiteral("Using"));
    // The itemized panel in columns: caption, basis, percent, "$" (or the
    // dollars a percent gives), dollars.
    int row = 0;
    // The box names are put together from the prefix, as "ExpTax" + "PctEdit", so the three basis
    // rows must keep the same endings. They take grid rows 0 to 2. The joined name lives until its
    // call ends, so the pointer from constData() must not be kept.
    for (const char* r : {"ExpTax", "ExpInsurance", "ExpMgtFee"}) {
        const QByteArray p(r);
        MoveIntoGridCell(tab, (p + "AsLbl").constData(), row, 0);
        MoveIntoGridCell(tab, (p + "Combo").constData(), row, 1);
        MoveIntoGridCell(tab, (p + "PctEdit").constData(), row, 2);
        MoveIntoGridCell(tab, (p + "DolLbl").constData(), row, 3);
        MoveIntoGridCell(tab, (p + "DolEdit").constData(), row, 4);
        // The boxes' own caption labels are empty here: out of the grid.
        for (const char* empty : {"PctEditLbl", "DolEditLbl"})
            if (auto* l = find<QLabel>(tab, (p + empty).constData())) {
                // Removing the label from the layout leaves it a child of the panel, where it
                // would still be drawn at its old place. The zero size below takes it out of
                // sight.
                if (QLayout* grid = l->parentWidget()->layout())
                    grid->removeWidget(l);
                l->setFixedSize(0, 0);
            }
        if (auto* l = find<QLabel>(tab, (p + "DolLbl").constData()))
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ++row;
    }
    const std::pair<const char*, const char*> lines[] = {{"ExpRepairMaintLbl", "ExpRepairMaintEdit"},
                                                         {"ExpUtilitiesLbl", "ExpUtilitiesEdit"},
                                                         {"ExpServicesLbl", "ExpServicesEdit"},
                                                         {"ExpOtherExpensesLbl", "ExpOtherExpensesEdit"},
                                                         {"ExpItmTotalDescLbl", "ExpItmTotalDataLbl"}};
    // Goes on from row 3 for maintenance to row 7 for the total, with the button after the loop in
    // row 8. The boxes go into column 4, under the dollar boxes of the basis rows.
    for (const auto& [caption, box] : lines) {
        MoveIntoGridCell(tab, caption, row, 0, 3);
        MoveIntoGridCell(tab, box, row, 4);
        ++row;
    }
    MoveIntoGridCell(tab, "EditFutureExpensesBtn", row, 0, 2);
    // This label lies in the escalator's text panel, so its row and column have nothing to do with
    // the running row above.
    MoveIntoGridCell(tab, "EstExpEscTextLbl3", 1, 1);
    if (auto* combo = find<QWidget>(tab, "EstExpCombo"))
        combo->setMinimumWidth(250);
    for (const char* combo : {"ExpTaxCombo", "ExpInsuranceCombo", "ExpMgtFeeCombo"})
        if (auto* c = find<QWidget>(tab, combo))
            c->setMinimumWidth(110);
    for (const char* box : {"ExpTaxPctEdit", "ExpInsurancePctEdit", "ExpMgtFeePctEdit"})
        if (auto* e = find<QWidget>(tab, box))
            e->setMinimumWidth(60);
    for (const char* box : {"ExpTaxDolEdit", "ExpInsuranceDolEdit", "ExpMgtFeeDolEdit", "ExpRepairMaintEdit",
                            "ExpUtilitiesEdit", "ExpServicesEdit", "ExpOtherExpensesEdit"})
        if (auto* e = find<QWidget>(tab, box))
            e->setMinimumWidth(84);
}

bool ShowingItmExpTab() { return s_showingItmExpTab; }

void ExplainEstItmExpenses() {
    if (cfRec.PresentationRunning)
        return;
    usAskNotShowAgain(QStringLiteral("ExplainEstItmExpenses"), QStringLiteral("Expenses"),
                      QStringLiteral("Please notice the two controls at the top of the page;that allow you to View "
                                     "Estimated or Itemized Expenses;and Use Monthly or Annual values."));
}

namespace {

// The page of the property shown: its choices, year 1 of its itemized
// expenses and its estimated expenses.
void fillExpensesPage() {
    // Empty when there is no property to show; the page is then left as it is.
    std::optional<TIncExpShown> s = ShownIncExpProperty();
    if (!s)
        return;
    TIncExpFill fill;
    AddExpenseChoices(fill, s->prop);
    {
        // The block limits the flag to the itemized part: it is down again before the estimated
        // part is built and the fill is applied.
        ShowingItmExpScope showing;
        // The host may have no such callback, and the callback may return null. Where there is a
        // year variable, it is reset to match the year 1 built below.
        if (incExpPagesHost().expItmTabYear)
            if (int* year = incExpPagesHost().expItmTabYear())
                *year = 1;
        AddItmExpenses(fill, s->prop, s->arrays, 1);
    }
    // The mode comes from the property and not from the combo, because the combo gets its new text
    // only when the fill is applied in the next step.
    AddEstExpenses(fill, s->prop, s->arrays, IncMonthYearToStr(s->prop.ER.cfUseExpMonthYear));
    ApplyIncExpFill(s->w.widget, fill, true);
}

}  // namespace

void ShowExpensesTab() {
    // Lives until the function returns, so the page counts as being filled during the whole body.
    LoadingInputTabGuard guard;
    if (guard)
        ShowExpensesTabBody();
}

// Reaches the page through fillExpensesPage and not through ShowEstExpenses or ShowItmExpenses:
// those ask for the guard the caller already holds and would return without filling anything.
void ShowExpensesTabBody() {
    std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w)
        return;
    // The notice shows over the page of the property named: the page is
    // filled first.
    const bool explain = IncExpControlInView(w->widget, "ExpEstItmCombo");
    // The test above sees the window as it was on entry; the fill may switch the tab page and the
    // combos before the notice appears.
    fillExpensesPage();
    if (explain)
        ExplainEstItmExpenses();
}

void ShowEstExpenses() {
    LoadingInputTabGuard guard;
    if (!guard)
        return;
    std::optional<TIncExpShown> s = ShownIncExpProperty();
    if (!s)
        return;
    TIncExpFill fill;
    // Reads the mode from the combo on the window, so a choice not yet moved into the property
    // already counts. The fill leaves out the two choices and the tab index, which therefore stay
    // as they are.
    AddEstExpenses(fill, s->prop, s->arrays, IncExpComboText(s->w.widget, "ExpMonthlyAnnualCombo"));
    ApplyIncExpFill(s->w.widget, fill, false);
}

// Unlike the full refresh this neither writes the host's year nor raises the ShowingItmExpTab()
// flag. The statistics follow the monthly or annual mode stored in the property, not the combo's
// text.
void ShowItmExpenses(int year) {
    LoadingInputTabGuard guard;
    if (!guard)
        return;
    std::optional<TIncExpShown> s = ShownIncExpProperty();
    if (!s)
        return;
    TIncExpFill fill;
    AddItmExpenses(fill, s->prop, s->arrays, year);
    ApplyIncExpFill(s->w.widget, fill, false);
}

void HandleEstExpBasisChange() {
    std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w)
        return;
    QWidget* root = w->widget;
    auto* edit = find<QLineEdit>(root, "EstExpEdit");
    const auto* shown = find<QLabel>(root, "EstExpExpensesData");
    // Both boxes are needed, the label as source and the edit as target; without either one
    // nothing is changed.
    if (!edit || !shown)
        return;
    const TProperty& prop = *w->ao->Prop;
    // The combo already holds the new basis. The amount to convert is the text of the expenses
    // label, which still comes from the last refresh, so it must be read before the page is shown
    // again.
    const TUseEstExpensesAs basis = EstExpBasisFromStr(IncExpComboText(root, "EstExpCombo"));
    const bool monthly =
        GetMonthYearInfoFromCombo(IncExpComboText(root, "ExpMonthlyAnnualCombo")).mode == TcfUseMonthYear::cfUseMonth;
    edit->setText(EstExpEditForBasis(prop, basis, monthly, shown->text(), GetGOIForYear(prop, 1)));
    // Must come before the refresh: ShowEstExpenses rewrites EstExpEdit from the property, so a
    // text not moved there first would be lost.
    if (incExpPagesHost().moveEditsToPropAndRecalc)
        incExpPagesHost().moveEditsToPropAndRecalc();
    // Takes the guard itself, so this handler must not hold it; otherwise the refresh would do
    // nothing.
    ShowEstExpenses();
}
