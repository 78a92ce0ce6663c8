/*
 * Builds the quick-analysis page on its tab and ties it to the window, the data-entry session and
 * the shared tables. Calls into the page go through guarded closures in the dispatch, entry
 * services and window targets; the page's own requests go out through the host made by hostOf. The
 * host must be set before any routine runs, and a second attach returns early so that one page
 * serves the window.
 */
#include "app/wiring/quick_page_wiring.h"

#include "analysis/pages/page_dispatch.h"
#include "analysis/quick/quick_page.h"
#include "analysis/core/quick_rules.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/wiring/main_window_entry.h"
#include "common/ui/list_helpers.h"
#include "entry/edit_session.h"
#include "entry/entry_services.h"
#include "entry/widget_pages.h"
#include "model/analysis_bundles.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>

namespace {

constexpr int kQuickPage = 3;
constexpr int kSlideTab = 1;

TQuickPageHost hostOf(TcfTabFm& fm) {
    QPointer<TcfTabFm> w(&fm);
    TQuickPageHost h;
    h.bundle = [w]() -> TAllObj* { return w && !w->FDestroyingCFTabsFm ? w->FAO.get() : nullptr; };
    // These two are plain addresses of window members and are valid only while the window lives,
    // whereas the callbacks that use the guarded pointer test it at each call.
    h.loadingEdits = &fm.FLoadingEdits;
    h.initialized = &fm.FInitialized;
    h.origEditText = [w] { return w ? w->FOrigEditText : QString(); };
    h.ignoreControlChange = [] {
        MainWindowEntry* e = mainWindowEntry();
        // With no session to take the edit, changes are reported as ignored.
        return e ? e->session().IgnoreControlChange() : true;
    };
    h.setPropChanged = [] {
        if (MainWindowEntry* e = mainWindowEntry())
            e->session().SetPropChanged();
    };
    h.hideSlideTab = [w] {
        QTabWidget* tc = w ? w->tabControl(QStringLiteral("SelectSlideTabControl")) : nullptr;
        // The count is compared first so that the index is valid for isTabVisible. A tab already
        // hidden is left alone, which avoids another change of selection.
        if (tc && kSlideTab < tc->count() && tc->isTabVisible(kSlideTab))
            tcHideTabSelectVisible(tc, kSlideTab);
    };
    h.selectPage = [w] {
        QTabWidget* tc = w ? w->tabControl(QStringLiteral("BtnNotebook")) : nullptr;
        if (!tc || tc->currentIndex() == kQuickPage)
            return;
        // As the window's own page changes in code: its tab-change handlers rest meanwhile.
        const bool saved = w->FSettingTabControlIndex;
        // Both flags are saved and later restored, not cleared, so a caller that had already set
        // one finds it still set.
        const bool savedMain = w->FSettingMainTabControlIndex;
        w->FSettingTabControlIndex = true;
        w->FSettingMainTabControlIndex = true;
        tcShowAndSelectTab(tc, kQuickPage);
        w->FSettingTabControlIndex = saved;
        w->FSettingMainTabControlIndex = savedMain;
    };
    h.writeGuard = [](const TProperty& prop) {
        MainWindowEntry* e = mainWindowEntry();
        return e ? e->session().writer().guard(prop) : TPropWriteGuard::EmptyList;
    };
    h.db = []() -> SqliteDb* {
        MainWindowEntry* e = mainWindowEntry();
        return e ? e->session().db() : nullptr;
    };
    return h;
}

// The page's controls by name on the window, as the frame's own are.
void registerControls(TcfTabFm& fm, QuickPage* page) {
    for (QWidget* w : page->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // The search covers nested children too. Names starting with "qt_" belong to Qt's internal
        // parts, and a name the window already knows keeps its present control.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !fm.control(name))
            fm.addControl(w);
    }
}

}  // namespace

void AttachQuickPage(TcfTabFm& fm) {
    if (QuickPageOf(fm))
        return;
    auto* tab = fm.ctrl<QWidget>(QStringLiteral("QuickAnalysis"));
    if (!tab)
        return;
    auto* page = new QuickPage(tab, fm.comboBox(QStringLiteral("QuickMtgTypeComboBox")),
                               fm.spinBox(QStringLiteral("QuickSpinbox")));
    // In a box layout the page goes in first, ahead of the tab's existing items; other layouts
    // offer no such position, so it is simply added.
    if (auto* box = qobject_cast<QBoxLayout*>(tab->layout()))
        box->insertWidget(0, page);
    else if (tab->layout())
        tab->layout()->addWidget(page);
    page->setHost(hostOf(fm));
    registerControls(fm, page);

    // Its "Edit" button is a control of the window's row PropertyDataEditBtnClick,
    // bound once the pages are attached (BindWindowCommandControls).

    QPointer<QuickPage> ptr(page);
    pageDispatch().showQuickAnalysisTab = [ptr] {
        if (ptr)
            ptr->ShowQuickAnalysisTab();
    };
    entryServices().moveQuickEditsToProp = [ptr](TProperty& prop, const PageTexts& texts) {
        if (!ptr)
            return;
        TAllObj* ao = ptr->host().bundle ? ptr->host().bundle() : nullptr;
        // The page's own mover is used only when prop is the very object in the page's bundle,
        // compared by address. For another property the texts are moved instead: those passed in
        // if they contain the price edit, otherwise the ones read from the page now.
        if (ao && ao->Prop == &prop)
            ptr->MoveQuickEditsToProp();
        else
            MoveQuickTextsToProp(prop, texts.has(quick_names::PriceEdit) ? texts : ReadPageTexts(ptr));
    };
    TWindowTargets& t = windowTargets();
    // Wraps a page method in a closure that does nothing once the page is gone.
    const auto run = [ptr](void (QuickPage::*routine)()) {
        return [ptr, routine] {
            if (ptr)
                (ptr->*routine)();
        };
    };
    t.UpdateQuickAnalysis = run(&QuickPage::UpdateQuickAnalysis);
    t.HandleQuickNumUnitsEditChange = run(&QuickPage::HandleQuickNumUnitsEditChange);
    t.HandleQuickSpinboxChange = run(&QuickPage::HandleQuickSpinboxChange);
    t.HandleQuickComboChange = run(&QuickPage::HandleQuickComboChange);
    t.HandleQuickMtgTypeComboChange = run(&QuickPage::HandleQuickMtgTypeComboChange);
}

QuickPage* QuickPageOf(const TcfTabFm& fm) { return fm.findChild<QuickPage*>(QStringLiteral("QuickPage")); }
