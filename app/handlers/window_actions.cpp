/*
 * Carries a user's choice in the main window through to the current property or the list filter,
 * then has the affected page or list shown again. The handlers reach the property through the
 * session held by WindowHandlers, while the filter and list order live in the globals
 * cfPropFilter, TprVars and cfRec. Combo choices go largely through three shared routines, one
 * each for expense bases, page settings and list filters, which differ in what they store and
 * redraw. The order inside a handler matters: questions are asked before anything is changed, the
 * new value is stored next, and the redraw or reload comes last.
 */
#include "app/handlers/window_actions.h"

#include "analysis/pages/page_dispatch.h"
#include "app/cf_rec_combos.h"
#include "app/handlers/window_handlers.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/person_keyword_dialogs.h"
#include "app/prop_tree.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/list_helpers.h"
#include "database/keywords_people.h"
#include "database/prop_filter.h"
#include "entry/edit_session.h"
#include "entry/entry_services.h"
#include "entry/mortgage_selection.h"
#include "entry/page_movers.h"
#include "model/calendar.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/unit_mix_slots.h"
#include "state/cf_recs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The combo-change lock for the length of an action; `taken` is False when
// it was held already (the action then does nothing).
class ComboLock {
public:
    // The flag is read before coBlockOnChange runs, so `taken` tells whether this object made the
    // block or found one already in force.
    ComboLock() : taken(!coOnChangeBlocked) {
        if (taken)
            coBlockOnChange();
    }
    // Runs on every way out of the action, early returns included. An inner ComboLock that found
    // the flag set leaves it alone, so the outer action stays locked until its own end.
    ~ComboLock() {
        if (taken)
            coUnblockOnChange();
    }
    // A copy would carry the same `taken` and release the lock a second time.
    ComboLock(const ComboLock&) = delete;
    ComboLock& operator=(const ComboLock&) = delete;
    const bool taken;
};

// Page numbers as ShowEntryPage takes them: zero-based indexes into pageDispatch().dataEntryPages.
constexpr int kIncomePage = 2;
constexpr int kExpensesPage = 3;
constexpr int kAssumePage = 4;

TProperty& prop(WindowHandlers& h) { return h.session().prop(); }

// The input pages' controls are found by name under the window.
template <class T>
T* child(const TcfTabFm& fm, const char* name) {
    // Gives null when the window has no child of that name or the child is of another type, so a
    // misspelt name shows up only at run time.
    return fm.findChild<T*>(QLatin1String(name));
}
QRadioButton* radio(const TcfTabFm& fm, const char* name) { return child<QRadioButton>(fm, name); }
// A missing button counts as not checked, which decides the fallback of GetUseFutureValueFromRBs
// and FutureValueIsManual.
bool checked(const TcfTabFm& fm, const char* name) {
    const QRadioButton* r = radio(fm, name);
    return r && r->isChecked();
}
void setChecked(TcfTabFm& fm, const char* name, bool on) {
    if (QRadioButton* r = radio(fm, name))
        r->setChecked(on);
}

void showFinancingTab() {
    if (entryServices().showFinancingTab)
        entryServices().showFinancingTab();
}

// A basis combo of an itemized expense: confirmed, then both boxes emptied,
// the page moved and the projection rerun, the item's box focused.
void basisComboCloseup(WindowHandlers& h, QComboBox* combo, const char* field, const char* dollarsEdit,
                       const char* pctEdit) {
    TcfTabFm& fm = h.window();
    // The unchanged text is ruled out before the lock and the question, so picking the same basis
    // again neither asks nor empties the boxes.
    if (!fm.FInitialized || !h.comboChanged(combo))
        return;
    ComboLock lock;
    if (!lock.taken)
        return;
    // A refusal leaves here, before the boxes are emptied and before the property is touched.
    if (!coConfirmChange(combo, QLatin1String(field), fm.FOrigComboText))
        return;
    // Either box may be missing; the loop and the focus step below allow for null.
    auto* dollars = fm.findChild<QLineEdit*>(QLatin1String(dollarsEdit));
    auto* pct = fm.findChild<QLineEdit*>(QLatin1String(pctEdit));
    for (QLineEdit* e : {dollars, pct})
        if (e)
            e->clear();
    // Has to follow the clearing: the move takes what the boxes hold now, so the amounts of the
    // old basis would otherwise go into the property again.
    h.session().MoveEditsToPropAndRecalc(TmvUseTabIndex::mvUseSelectedTabIndex);
    callTarget(windowTargets().ShowItmExpenses, fm.FExpItmTabYear);
    // A read-only dollar box can't be typed into, so the percent box gets the focus instead. The
    // state is read after ShowItmExpenses has run, not before.
    QLineEdit* focus = dollars && dollars->isReadOnly() ? pct : dollars;
    if (focus)
        focus->setFocus();
}

void reloadListWithFilter(TcfTabFm& fm) { LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter); }

// `field` refers straight into the property, so a store through it changes the property at once.
// The recalculation is a separate step that depends on the text having changed since the box was
// entered.
void escalatorExit(WindowHandlers& h, QObject* sender, double& field) {
    // A text that is no number or a rate that can't be true keeps the stored rate.
    if (!edFormatSenderKeepingDecimals(sender, edDTPct1Nb))
        return;
    // When nothing is stored, the box is given the text of the rate still in `field`, so box and
    // property agree again and no recalculation is run.
    if (!StoreBoxIfChanged(edGetStrFromSender(sender), edDTPct1Nb, 1, field, false, sender->objectName())) {
        edPutStrInSender(sender, ShownBoxText(field, edDTPct1Nb, 1));
        return;
    }
    if (h.editChanged(sender))
        h.session().MoveEditsToPropAndRecalc(TmvUseTabIndex::mvUseSelectedTabIndex);
}

}  // namespace

// A page outside 0 to DispatchEntryPageCount - 1, or one with no routine registered, is passed
// over silently. Callers get no sign that nothing was drawn.
void ShowEntryPage(int page) {
    if (page < 0 || page >= DispatchEntryPageCount)
        return;
    const std::function<void()>& routine = pageDispatch().dataEntryPages[size_t(page)];
    if (!routine)
        return;
    // The guard lives until the routine has returned. It can also decline, in which case the page
    // is not drawn.
    LoadingInputTabGuard guard;
    if (guard)
        routine();
}

// ---------------------------------------------------------------------------
// Combo actions

namespace {

// A choice of the income or expenses page: when changed and not locked, the
// property takes it, is marked changed and the page is shown again.
template <class Apply>
void pageComboCloseup(WindowHandlers& h, QComboBox* combo, int page, Apply apply) {
    if (!h.comboChanged(combo))
        return;
    ComboLock lock;
    if (!lock.taken)
        return;
    // `apply` changes the property in place and must come before ShowEntryPage, so that the page
    // is shown with the new setting.
    apply(prop(h));
    h.session().SetPropChanged();
    ShowEntryPage(page);
}

}  // namespace

void HandleIncEstItmComboCloseup(WindowHandlers& h, QComboBox* combo) {
    pageComboCloseup(h, combo, kIncomePage, [combo](TProperty& p) { p.IR.cfUseItemizedIncome = ComboIsItemized(combo); });
}

void HandleIncMonthlyAnnualComboCloseup(WindowHandlers& h, QComboBox* combo) {
    pageComboCloseup(h, combo, kIncomePage, [combo](TProperty& p) {
        // This call is given the property but not the choice, so it runs before the new period is
        // put. It also relies on the comboChanged test in pageComboCloseup, which keeps a repeated
        // pick from switching the rows.
        SwitchUnitMixRowsMonthYear(p);
        PutIncMonthYearInProp(p, GetMonthYearFromCombo(coGetSelText(combo)));
    });
}

void HandleExpEstItmComboCloseup(WindowHandlers& h, QComboBox* combo) {
    pageComboCloseup(h, combo, kExpensesPage,
                     [combo](TProperty& p) { p.ER.cfUseItemizedExpenses = ComboIsItemized(combo); });
}

void HandleExpMonthlyAnnualComboCloseup(WindowHandlers& h, QComboBox* combo) {
    pageComboCloseup(h, combo, kExpensesPage,
                     [combo](TProperty& p) { p.ER.cfUseExpMonthYear = GetMonthYearFromCombo(coGetSelText(combo)); });
}

void HandleExpTaxComboCloseup(WindowHandlers& h, QComboBox* combo) {
    basisComboCloseup(h, combo, "Taxes", "ExpTaxDolEdit", "ExpTaxPctEdit");
}
void HandleExpInsuranceComboCloseup(WindowHandlers& h, QComboBox* combo) {
    basisComboCloseup(h, combo, "Insurance", "ExpInsuranceDolEdit", "ExpInsurancePctEdit");
}
void HandleExpMgtFeeComboCloseup(WindowHandlers& h, QComboBox* combo) {
    basisComboCloseup(h, combo, "Management Fee", "ExpMgtFeeDolEdit", "ExpMgtFeePctEdit");
}

void HandleRepResFundingComboCloseup(WindowHandlers& h, QComboBox* combo) {
    if (!h.comboChanged(combo))
        return;
    ComboLock lock;
    if (lock.taken)
        callTarget(windowTargets().HandleRepResFundingComboChange);
}

void HandleEstExpComboCloseup(WindowHandlers& h, QComboBox* combo) {
    if (!h.comboChanged(combo))
        return;
    ComboLock lock;
    if (lock.taken)
        callTarget(windowTargets().HandleEstExpEditExit);
}

void HandlePropOrderByComboCloseup(WindowHandlers& h, QComboBox* combo) {
    // There is no comboChanged test here: picking the order already in force still saves the edits
    // and reloads the list.
    ComboLock lock;
    if (!lock.taken || !combo)
        return;
    TcfTabFm& fm = h.window();
    // Taking the focus first lets an edit box that still has it go through its exit before the
    // save below.
    combo->setFocus();
    h.session().SaveChangesIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
    SetOrderByFromCombo(combo);
    // The text is selected anew from the stored order, so the box shows what cfRec.OrderBy holds.
    // The lock is still held, so this selection starts no second action.
    coSelectStr(combo, GetOrderByTextFromType(prop(h).DR, cfRec.OrderBy));
    // The list in its new order, with the property shown still current.
    LoadPropTreeAndLocate(fm.PropTree(), prop(h).DR.prID1, cfPropFilter);
}

void HandleBuyerMtgTypeComboCloseup(WindowHandlers& h, QComboBox* combo) {
    // Neither the lock nor the changed-text test is applied at this point; the combo is passed on
    // by its object name together with the name of the matching edit button.
    if (combo)
        HandleMtgTypeComboCloseup(h.session(), combo->objectName(), QStringLiteral("EditBuyerMtgBtn1"));
}

void HandleSellerMtgTypeComboCloseup(WindowHandlers& h, QComboBox* combo) {
    if (combo)
        HandleMtgTypeComboCloseup(h.session(), combo->objectName(), QStringLiteral("EditSellerMtgBtn"));
}

namespace {

// A choice of a list filter: the separator puts the filter in force back (the
// text the list showed when it opened is that filter; a choice made by keys on
// the closed box opens no list); otherwise the edits are written, the filter
// takes the choice and the list reloads.
template <class Apply>
void filterComboCloseup(WindowHandlers& h, QComboBox* combo, const QString& inForce, Apply apply) {
    TcfTabFm& fm = h.window();
    if (!combo)
        return;
    // `inForce` refers to the filter's own string, which `apply` overwrites later, so the text to
    // go back to is copied now. If the list has no such entry, findText gives -1 and
    // FOrigComboText is used.
    const QString before = combo->findText(inForce) >= 0 ? inForce : fm.FOrigComboText;
    if (coRejectSeparator(combo, before))
        return;
    ComboLock lock;
    if (!lock.taken)
        return;
    // The edits belong to the property shown now, and the reload may make another one current, so
    // they are written first.
    h.session().WriteEditsAndRecalcIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
    apply(coGetSelText(combo));
    reloadListWithFilter(fm);
}

}  // namespace

void HandlePropTypeSelComboCloseup(WindowHandlers& h, QComboBox* combo) {
    // The filter text and TprVars.SelectedPropType express the same choice and are set together;
    // changing one alone would let them disagree.
    filterComboCloseup(h, combo, cfPropFilter.pfPropTypeStr, [](const QString& text) {
        cfPropFilter.pfPropTypeStr = text;
        TprVars.SelectedPropType = GetPropTypeFromStr(text);
    });
}

void HandleAnalTypeSelComboCloseup(WindowHandlers& h, QComboBox* combo) {
    filterComboCloseup(h, combo, cfPropFilter.pfAnalTypeStr, [](const QString& text) {
        cfPropFilter.pfAnalTypeStr = text;
        TprVars.SelectedAnalType = GetAnalTypeFromStr(text);
    });
}

void HandleSpreadsheetMonthlyAnnualComboCloseup(WindowHandlers& h, QComboBox* combo) {
    TcfTabFm& fm = h.window();
    if (!fm.TabFormCreatedAndShown() || h.session().IgnoreControlChange() || !h.comboChanged(combo))
        return;
    ComboLock lock;
    if (!lock.taken)
        return;
    QTabWidget* tabs = fm.tabControl(QStringLiteral("SpreadGridTabControl"));
    const bool yearly = GetMonthYearFromCombo(coGetSelText(combo)) == TcfUseMonthYear::cfUseYear;
    // Tabs 6 and 7 are there only for the yearly view. With a monthly choice both are hidden, and
    // a user standing on one of them is moved to a visible tab.
    for (int tab : {6, 7}) {
        if (yearly)
            tcShowTab(tabs, tab);
        else
            tcHideTabSelectVisible(tabs, tab);
    }
    // The index is read after the loop, because hiding the current tab changes which one is
    // current.
    if (fm.FGO && tabs)
        ShowSpreadsheet(*fm.FGO, tabs->currentIndex());
}

// ---------------------------------------------------------------------------
// List-filter commands

void ShowAllAnalysisTypes(TcfTabFm& fm) {
    const QString all = QStringLiteral("All Analysis Types");
    // The filter below is set directly and does not depend on the combo, so the list is reloaded
    // unfiltered by type even when the combo is not found.
    if (QComboBox* combo = fm.comboBox(QStringLiteral("AnalTypeSelCombo")))
        coSelectStr(combo, all);
    cfPropFilter.pfAnalTypeStr = all;
    TprVars.SelectedAnalType = TcfAnalType::cfPurchase;
    reloadListWithFilter(fm);
}

void HandlePersonSelect(WindowHandlers& h) {
    QString person;
    // Cancelling the dialog leaves before the edits are written, so the filter and the list stay
    // as they were.
    if (!ExecuteSelPerson(person))
        return;
    h.session().WriteEditsAndRecalcIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
    cfPropFilter.pfPersonID = GetPeIDFromPerson(person);
    // The control is a line edit in spite of its name. setText does not emit textEdited, so
    // filling it does not count as typing.
    if (auto* box = h.window().ctrl<QLineEdit>(QStringLiteral("PersonSelCombo")))
        box->setText(person);
    reloadListWithFilter(h.window());
}

void HandleKeywordSelect(WindowHandlers& h) {
    QString keyword;
    if (!ExecuteSelKeyword(keyword))
        return;
    h.session().WriteEditsAndRecalcIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
    // The filter holds the keyword's ID, while the box shows its text.
    cfPropFilter.pfKeywordID = GetKyIDFromKeyword(keyword);
    if (auto* box = h.window().ctrl<QLineEdit>(QStringLiteral("KeywordSelCombo")))
        box->setText(keyword);
    reloadListWithFilter(h.window());
}

// ---------------------------------------------------------------------------
// Edit-box actions

void FinancingTabCtrlEditExitHandler(WindowHandlers& h) {
    switch (prop(h).DR.cfAnalType) {
    case TcfAnalType::cfPortfolio:
    case TcfAnalType::cfRefinance:
    case TcfAnalType::cfStayVsBuy:
        SaveSellerFinancingEdits(h);
        break;
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip:
    case TcfAnalType::cfRentVsBuy:
    case TcfAnalType::cfSpecHome:
        SaveBuyerFinancingEdits(h);
        break;
    case TcfAnalType::cfQuickAnalysis:
        viErrorMsg(QStringLiteral("Invalid cfAnalType FinancingTabCtrlEditExitHandler"));
        break;
    // An analysis type not listed above saves nothing and gives no message.
    default:
        break;
    }
}

// No pause between the move and the redraw: events run inside an exit
// handler would let other handlers in while the loan is half saved.
void SaveBuyerFinancingEdits(WindowHandlers& h) {
    // A reference into the session's flags, so code run by the move can see that a buyer loan save
    // is under way. It is cleared before the Financing page is redrawn, which therefore runs with
    // the flag off.
    bool& saving = *h.session().flags().FSavingBuyerMtg;
    saving = true;
    h.session().MoveEditsToPropAndMarkChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
    saving = false;
    showFinancingTab();
}

void SaveSellerFinancingEdits(WindowHandlers& h) {
    // The seller loans have a flag of their own, handled in the same order as in
    // SaveBuyerFinancingEdits.
    bool& saving = *h.session().flags().FSavingSellerMtg;
    saving = true;
    h.session().MoveEditsToPropAndMarkChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
    saving = false;
    showFinancingTab();
}

void HandleItmGsiEscEditExit(WindowHandlers& h, QObject* sender) {
    escalatorExit(h, sender, prop(h).IR.cfUnitMixHighestMonthNumGsiEscalator);
}
void HandleItmOtherIncEscEditExit(WindowHandlers& h, QObject* sender) {
    escalatorExit(h, sender, prop(h).IR.cfItmOIncomeEscPct);
}
void HandleItmExpensesEscEditExit(WindowHandlers& h, QObject* sender) {
    escalatorExit(h, sender, prop(h).ER.cfItmExpenseEscPct);
}

void HandleClosingCostsCustomDlg(WindowHandlers& h) {
    // While the session ignores control changes, the change is not the user's and must not mark
    // the property.
    if (h.session().IgnoreControlChange())
        return;
    h.session().SetPropChanged();
    showFinancingTab();
}

// ---------------------------------------------------------------------------
// Future-value mode

TUseFutureValue GetUseFutureValueFromRBs(const TcfTabFm& fm) {
    // Simple appreciation is never returned, as it has no button among those tested. GRM is the
    // fallback, also when no button is checked.
    if (checked(fm, "AppreciationRB"))
        return TUseFutureValue::cfUseAppreciation;
    if (checked(fm, "MktCapRateRB"))
        return TUseFutureValue::cfUseCapRate;
    return TUseFutureValue::cfUseGRM;
}

void CheckUseFutureValueRB(TcfTabFm& fm, TUseFutureValue use) {
    // Simple appreciation ends in the last branch and shares AppreciationRB with the escalator
    // mode.
    const char* on = use == TUseFutureValue::cfUseCapRate ? "MktCapRateRB"
                     : use == TUseFutureValue::cfUseGRM   ? "MktGrmRB"
                                                          : "AppreciationRB";
    // The others are switched off before the chosen one goes on, so two are not on together. Qt
    // ignores unchecking the checked button of an exclusive group; there the setChecked after the
    // loop switches it off.
    for (const char* name : {"AppreciationRB", "MktCapRateRB", "MktGrmRB"})
        if (qstrcmp(name, on) != 0)
            setChecked(fm, name, false);
    setChecked(fm, on, true);
}

// Tests only the automatic button, so manual is also the answer when neither button is checked.
bool FutureValueIsManual(const TcfTabFm& fm) { return !checked(fm, "AutoPopulateRB"); }

void CheckFutureValuePopulateRB(TcfTabFm& fm, bool manual) {
    setChecked(fm, manual ? "AutoPopulateRB" : "ManualEditRB", false);
    setChecked(fm, manual ? "ManualEditRB" : "AutoPopulateRB", true);
}

bool ConfirmFutureValueModeSwitch(WindowHandlers& h, TUseFutureValue use) {
    const QString question = use == TUseFutureValue::cfUseAppreciation ? QStringLiteral("Switch to Appreciation mode")
                             : use == TUseFutureValue::cfUseCapRate    ? QStringLiteral("Switch to Cap Rate mode")
                                                                       : QStringLiteral("Switch to GRM mode");
    if (viYesNo(question))
        return true;
    TcfTabFm& fm = h.window();
    // setChecked emits toggled like a click does, so the flag is raised while the buttons go back.
    // The property still holds the old mode, as callers store the new one only after a Yes.
    fm.FRBClickBlocked = true;
    CheckUseFutureValueRB(fm, prop(h).DR.cfUseFutureValue);
    fm.FRBClickBlocked = false;
    return false;
}

void HandleUseFutureValueChange(WindowHandlers& h) {
    const TUseFutureValue v = GetUseFutureValueFromRBs(h.window());
    TcfDataRec& dr = prop(h).DR;
    // Asks only when the mode differs. A property in simple appreciation differs from every result
    // of the buttons: with AppreciationRB checked, v is cfUseAppreciation and the question still
    // comes.
    if (v != dr.cfUseFutureValue && !ConfirmFutureValueModeSwitch(h, v))
        return;
    dr.cfUseFutureValue = v;
    // Reached also when the mode is unchanged, so confirming or repeating a mode always leaves the
    // values on manual.
    dr.cfFutureValuePopulate = TFutureValuePopulate::ManualPopulate;
    h.session().SetPropChanged();
    ShowEntryPage(kAssumePage);
}

void HandleFutureValuePopulateChange(WindowHandlers& h) {
    // The typed values go into the property before the page is shown again, or the redraw could
    // replace them.
    h.session().MoveEditsToPropAndRecalc(TmvUseTabIndex::mvUseSelectedTabIndex);
    h.session().SetPropChanged();
    ShowEntryPage(kAssumePage);
}

void SwitchToFutureValueEscalator(WindowHandlers& h) {
    TProperty& p = prop(h);
    const double rate = edGetDblFromSender(child<QLineEdit>(h.window(), "AppreciationEdit"));
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseAppreciation;
    // One rate fills all four periods: 3 in the box gives 3, 3, 3 and 3, a starting point that can
    // then be edited for each.
    p.FV.cfFutureValue1 = p.FV.cfFutureValue2 = p.FV.cfFutureValue3 = p.FV.cfFutureValue4 = rate;
    h.session().SetPropChanged();
    ShowEntryPage(kAssumePage);
}

void SwitchToSimpleAppreciation(WindowHandlers& h) {
    TProperty& p = prop(h);
    // Kept in a variable because the mode is overwritten below, before the last test needs it.
    const bool appreciation = p.DR.cfUseFutureValue == TUseFutureValue::cfUseAppreciation;
    const QString question = appreciation
                                 ? QStringLiteral("Switch to simple appreciation")
                                 : QStringLiteral("Clear the future value escalator;and switch to simple appreciation");
    if (!viYesNoNoBeep(question))
        return;
    // Read from the box while the page still shows the old mode; after ShowEntryPage it may hold
    // something else.
    const double first = edGetDblFromSender(child<QLineEdit>(h.window(), "FutureValueEdit1"));
    p.DR.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    p.FV = TFutureValueRec{};
    // Only an appreciation rate carries over. Rates of 3, 4, 5 and 6 leave 3 in the first value
    // and defaults in the rest; a cap rate or GRM is no growth rate, so from those modes the first
    // value is dropped too.
    if (appreciation)
        p.FV.cfFutureValue1 = first;
    h.session().SetPropChanged();
    ShowEntryPage(kAssumePage);
}

// ---------------------------------------------------------------------------
// Page queries

bool IsNotCurrentEntryPage(int pageIndex) {
    // With BtnNotebookTabIndex 0 and ThisDataEntryNotebookTabIndex 2, page 2 gives false and page
    // 4 gives true. The answer comes from the indexes stored in cfRec, not from the tab controls,
    // so those must be up to date.
    switch (cfRec.BtnNotebookTabIndex) {
    case 0:
        return pageIndex != cfRec.ThisDataEntryNotebookTabIndex;
    case 2:
        return pageIndex != cfRec.ThisFixFlipNotebookTabIndex;
    case 3:
        return pageIndex != 3;
    default:
        return true;  // the analysis and no-property pages show no input page
    }
}

void SelectFirstEntryAndSelectTabs(TcfTabFm& fm) {
    tcShowAndSelectTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 0);
    tcShowAndSelectTab(fm.tabControl(QStringLiteral("SelectSlideTabControl")), 0);
}
