/*
 * Builds the controls of the input pages on the main window, then connects them to data entry. The
 * routines that show pages go into the page dispatch and the session's seams, and the handlers'
 * callbacks go into the window targets and page hosts. Buttons, mortgage tabs and type combos are
 * bound directly to the window's signals. The controls have to be built first, because the later
 * steps look them up by name and skip those not found. Most callbacks ask for the window or its
 * entry when they run, because the entry can be dropped and made again after the binding.
 */
#include "app/wiring/input_pages_wiring.h"

#include "analysis/fixflip/fixflip_page.h"
#include "analysis/pages/assume_page.h"
#include "analysis/pages/capadd_page.h"
#include "analysis/pages/capadd_res_page.h"
#include "analysis/pages/costrec_page.h"
#include "analysis/pages/expense_page.h"
#include "analysis/pages/financing_page.h"
#include "analysis/pages/income_page.h"
#include "analysis/pages/input_page_controls.h"
#include "analysis/pages/page_dispatch.h"
#include "analysis/pages/property_page.h"
#include "analysis/pages/taxes_page.h"
#include "app/handlers/window_actions.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "app/wiring/retire_page_wiring.h"
#include "entry/entry_services.h"
#include "entry/input_pages.h"
#include "entry/mortgage_selection.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// A type picked in a type combo: the data-entry type change, after the popup
// has closed. The combo showed the stored type before the choice.
void typeChosen(const QString& comboName, const QString& editButton) {
    // A zero timer runs the body from the event loop, after the combo's signal has returned. The
    // property, the window or the entry may have changed by then, so all are looked up and checked
    // again, and both names are captured by value.
    QTimer::singleShot(0, [comboName, editButton] {
        TcfTabFm* fm = InputPagesHaveProperty() ? cfTabFm() : nullptr;
        MainWindowEntry* entry = fm ? mainWindowEntry() : nullptr;
        if (!entry || !fm->FFormShown || IgnoreControlChange())
            return;
        EditSession& s = entry->session();
        const int n = GetCurrentMtgNum(s);
        // The type change handles loans 1 and 2 only; for another number the choice is left
        // without further action.
        if (n != 1 && n != 2)
            return;
        // The old type is read from the stored data because the combo already shows the new one.
        // The session's flags point to this same window field, so it must be set before the
        // handler runs.
        fm->FOrigComboText = GetMtgTypeStr(GetMtgTypeFromDR(n, s.prop().DR));
        HandleMtgTypeComboCloseup(s, comboName, editButton);
    });
}

// The member pointer says which field remembers the tab, so one routine serves both the buyer's
// and the seller's tabs.
void bindMtgTabs(TcfTabFm& fm, const QString& name, int TcfTabFm::*lastIndex) {
    QTabWidget* tabs = fm.tabControl(name);
    if (!tabs)
        return;
    QObject::connect(tabs, &QTabWidget::currentChanged, &fm, [&fm, lastIndex](int index) {
        // Index changes made while the window is being built, set by code or destroyed are not
        // user choices; they must neither redraw the page nor overwrite the remembered tab.
        if (!fm.TabFormCreatedAndShown() || fm.FSettingTabControlIndex || fm.FDestroyingCFTabsFm)
            return;
        // The page is shown before the new index is stored, so during ShowFinancingTab the field
        // still holds the previous tab.
        ShowFinancingTab();
        fm.*lastIndex = index;
    });
}

}  // namespace

void AttachInputPages(TcfTabFm& fm) {
    // The boxes of the eight pages, found by name like the frame's own controls.
    const auto find = [&fm](const QString& name) { return qobject_cast<QWidget*>(fm.control(name)); };
    const auto add = [&fm](QObject* obj) { fm.addControl(obj); };
    // A table whose tab is not on the window is skipped, and the other pages are still built.
    for (const TInputPageTable& t : InputPageTables())
        if (QWidget* tab = find(QString::fromLatin1(t.tab)))
            BuildInputControls(t.controls, tab, find, add);
    // The arranging steps follow the building loop because they work on boxes that must already
    // exist.
    AttachFinancingPage(find, add);
    ArrangePropertyPage(find);
    ArrangeIncomePage(find(QStringLiteral("EstIncTab")));
    ArrangeExpensePage(find(QStringLiteral("EstExpTab")));
    // The Retire page's controls, its routine and its window targets.
    AttachRetirePage(fm);

    TPageDispatch& d = pageDispatch();
    // The slot number alone ties a page to its routine, from 0 for Property and 1 for Financing to
    // 7 for Taxes. Moving a page means changing its slot here too.
    d.dataEntryPages[0] = [] { ShowPropertyTabBody(); };
    d.dataEntryPages[1] = [] { ShowFinancingTabBody(); };
    d.dataEntryPages[2] = [] { ShowIncomeTabBody(); };
    d.dataEntryPages[3] = [] { ShowExpensesTabBody(); };
    d.dataEntryPages[4] = [] { ShowAssumeTabBody(); };
    d.dataEntryPages[5] = [] { ShowCapAddResTabBody(); };
    d.dataEntryPages[6] = [] { ShowCostRecTabBody(); };
    d.dataEntryPages[7] = [] { ShowTaxesTabBody(); };
    entryServices().showIncomeTab = [] { ShowIncomeTab(); };
    // The income and expense pages: the window's flags, the move of the
    // shown page, and the routines the input handlers call back.
    QPointer<TcfTabFm> window(&fm);
    TIncExpPagesHost& incExp = incExpPagesHost();
    incExp.initialized = [window] { return window && window->FInitialized; };
    // This callback and the next hand out the address of the window's own field, so the page can
    // change it as well as read it. They return null once the window is gone, and the address must
    // not be kept beyond that.
    incExp.settingMainTabControlIndex = [window] { return window ? &window->FSettingMainTabControlIndex : nullptr; };
    incExp.expItmTabYear = [window] { return window ? &window->FExpItmTabYear : nullptr; };
    incExp.moveEditsToPropAndRecalc = [window] {
        // The entry is asked for only while the window still exists; without either, the edits
        // stay where they are and nothing is recalculated.
        if (MainWindowEntry* entry = window ? mainWindowEntry() : nullptr)
            entry->session().MoveEditsToPropAndRecalc(TmvUseTabIndex::mvUseSelectedTabIndex);
    };
    TWindowTargets& targets = windowTargets();
    targets.ShowEstIncome = [] { ShowEstIncome(); };
    targets.ShowEstExpenses = [] { ShowEstExpenses(); };
    targets.ShowItmExpenses = [](int year) { ShowItmExpenses(year); };
    targets.HandleEstExpEditExit = [] { HandleEstExpBasisChange(); };
    d.showFixFlipTab = [] {
        // The property is taken from the window at each call, so the page shows the one loaded now
        // and not the one loaded at binding time.
        if (TcfTabFm* f = cfTabFm(); f && f->FProp)
            ShowFixFlipTab(f->FProp->DR);
    };
    d.showQuickAnalysisTab = [] { ShowQuickMtgType(); };
    entryServices().showFinancingTab = [] { ShowFinancingTab(); };
    entryServices().showFixFlipTab = [](const TcfDataRec& dr) { ShowFixFlipTab(dr); };
    fixFlipPageHost().setPropChangedAndSave = [] {
        MainWindowEntry* entry = mainWindowEntry();
        // Without an entry the answer is false, the same as a save that did not succeed.
        return entry && entry->session().SetPropChangedAndSave(TmvUseTabIndex::mvUseSelectedTabIndex);
    };
    // The fix-and-flip page's dialog edits open their dialogs from their "..." buttons.
    for (const char* name : {"ffPropertyTaxDlg", "ffInsuranceDlg", "ffEscrowSaleFeesDlg", "ffMarketingExpensesDlg",
                             "ffAdditionalSaleFeesDlg", "ffTicDlg"})
        if (auto* button = fm.ctrl<QAbstractButton>(QString::fromLatin1(name) + QStringLiteral("Btn")))
            QObject::connect(button, &QAbstractButton::clicked, &fm, [name = QString::fromLatin1(name)] {
                // The handler passes on the edit's name without the button's suffix: the button
                // ffTicDlgBtn runs the dialog edit ffTicDlg.
                if (InputPagesHaveProperty())
                    RunFixFlipDialogEdit(name);
            });
    entryServices().moveFixFlipEditsToProp = [](TProperty& prop, TmvUseTabIndex use, const PageTexts& page) {
        // The session turns the choice of selected or last tab into a tab index before the edits
        // are moved; without an entry the property is left unchanged.
        if (MainWindowEntry* entry = mainWindowEntry())
            MoveFixFlipEditsToProp(prop, entry->session().MoveEditsTabIndex(use), page);
    };
    windowTargets().HandleSellerPurchaseDateChange = [] { HandleSellerPurchaseDateChange(); };
    // The assumptions and cost recovery pages' routines for the input handlers.
    windowTargets().AutoPopulateFutureValueEdits = [] {
        if (InputPagesHaveProperty())
            if (TcfTabFm* w = cfTabFm(); w && w->FProp)
                AutoPopulateFutureValueEdits(w->FProp->DR.cfUseFutureValue);
    };
    windowTargets().RefreshCostRecAfterPurchaseDate = [] { RefreshCostRecAfterPurchaseDate(); };
    // The escalator's two forms switch through the window's actions.
    const auto switchButton = [&fm](const char* name, void (*action)(WindowHandlers&)) {
        // The action is a plain function pointer copied into the connection. The handlers it works
        // on belong to the entry, so they are fetched at each click and not captured.
        if (auto* b = fm.ctrl<QPushButton>(QString::fromLatin1(name)))
            QObject::connect(b, &QPushButton::clicked, &fm, [action] {
                if (!InputPagesHaveProperty())
                    return;
                if (MainWindowEntry* entry = mainWindowEntry())
                    action(entry->windowHandlers());
            });
    };
    switchButton("HideFutureValueEscBtn", SwitchToSimpleAppreciation);
    switchButton("ShowFutureValueEscBtn", SwitchToFutureValueEscalator);

    // The buyer combos below pass this button name on to typeChosen, and each connection keeps its
    // own copy of it.
    const QString& editButton = InputPagesEditButton;
    // Each Edit Loan button opens the editor of the loan shown.
    for (const QString& name : {editButton, QStringLiteral("EditBuyerMtgBtn2"), QStringLiteral("EditSellerMtgBtn"),
                                QStringLiteral("ffEditBuyerMtgBtn")})
        if (auto* edit = fm.ctrl<QPushButton>(name))
            QObject::connect(edit, &QPushButton::clicked, &fm, [] {
                if (!InputPagesHaveProperty())
                    return;
                if (MainWindowEntry* entry = mainWindowEntry())
                    EditCurrentMtg(entry->session());
            });
    // The existing loan's history button and the Yes of its points question
    // both ask whether to show the points-amortization fields.
    for (const char* name : {"SellerMtgHistoryBtn", "SellerMtg1RemainingPointsYesBtn"})
        if (auto* b = fm.ctrl<QPushButton>(QString::fromLatin1(name)))
            QObject::connect(b, &QPushButton::clicked, &fm, [] {
                if (!InputPagesHaveProperty())
                    return;
                if (MainWindowEntry* entry = mainWindowEntry())
                    AskShowPointsAmortization(entry->session());
            });
    // These two fields are also the ones the session's flags point to, so a tab remembered here is
    // at once visible to data entry.
    bindMtgTabs(fm, InputPagesBuyerMtgTabs, &TcfTabFm::FLastBuyerMtgTabIndex);
    bindMtgTabs(fm, InputPagesSellerMtgTabs, &TcfTabFm::FLastSellerMtgTabIndex);
    // The bound is inclusive because the hard-money layout is itself the last one with a combo;
    // each layout has its own combo name. The activated signal comes only from a choice by the
    // user, so filling a combo from the property does not start a type change.
    for (int layout = 0; layout <= InputPagesHardMoneyLayout; ++layout)
        if (QComboBox* combo = fm.comboBox(InputPagesBuyerCombo(layout)))
            QObject::connect(combo, &QComboBox::activated, &fm,
                             [name = InputPagesBuyerCombo(layout), editButton] { typeChosen(name, editButton); });
    // The seller's side has a single combo for all layouts, so no loop is needed.
    if (QComboBox* combo = fm.comboBox(InputPagesSellerCombo))
        QObject::connect(combo, &QComboBox::activated, &fm, [] { typeChosen(InputPagesSellerCombo, QString()); });
}
