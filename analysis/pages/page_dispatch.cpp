/*
 * Leads a change of the main window's tabs to the routine that refreshes the page now showing. The
 * window is asked for anew through pageDispatchHost() by each function that needs it, while the
 * page routines sit in pageDispatch(), where an empty entry means nothing is done.
 * ShowBtnNotebookTab chooses by main tab, ShowDataEntryTab and ShowDataAnalysisTab by the page
 * below it, and ShowChartsTab passes on to ShowChart. Data-entry routines run under a loading flag
 * that belongs to the window and keeps a second load from starting inside the first.
 */
#include "analysis/pages/page_dispatch.h"

#include "common/reset_list.h"
#include "state/cf_recs.h"
#include "common/message_helpers.h"
#include "common/forms/please_wait.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"
#include "common/files/user_settings.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"

#include <QApplication>
#include <QCheckBox>
#include <QSpinBox>
#include <QLayout>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QtGlobal>

#include <exception>
#include <optional>

namespace {

// The window now, or nullopt without one.
std::optional<TDispatchWindow> window() {
    const TPageDispatchHost& h = pageDispatchHost();
    if (!h.window)
        return std::nullopt;
    TDispatchWindow w = h.window();
    // A window struct without a widget counts as no window, so callers may use widget unchecked.
    if (!w.widget)
        return std::nullopt;
    return w;
}

// Null stands both for a control that is not there and for one of another type.
template <class T>
T* ctrl(const TDispatchWindow& w, const QString& name) {
    return w.control ? qobject_cast<T*>(w.control(name)) : nullptr;
}

QTabWidget* tabControl(const TDispatchWindow& w, const char* name) {
    return ctrl<QTabWidget>(w, QString::fromLatin1(name));
}

// Gives -1 for a missing tab control as well as for one without pages; the callers' switches and
// range tests treat that as no page.
int tabIndex(const TDispatchWindow& w, const char* name) {
    const QTabWidget* tc = tabControl(w, name);
    return tc ? tc->currentIndex() : -1;
}

bool flag(const bool* f) { return f && *f; }

bool ignoreControlChange() {
    const TPageDispatchHost& h = pageDispatchHost();
    // Without a callback the answer is true, so ShowDataAnalysisTab then refreshes only while the
    // first property loads.
    return h.ignoreControlChange ? h.ignoreControlChange() : true;
}

// The pointer leads into the table itself and not to a copy, so it holds only until the table is
// replaced, as resetPageDispatch does.
template <size_t N>
const std::function<void()>* entryAt(const std::array<std::function<void()>, N>& table, int index) {
    if (index < 0 || index >= int(N) || !table[size_t(index)])
        return nullptr;
    return &table[size_t(index)];
}

// The spreadsheet page of the window, when it has one.
void showSpreadsheetOnWindow(TPropGO& go, int section) {
    if (pageDispatchHost().showSpreadsheetOnWindow)
        pageDispatchHost().showSpreadsheetOnWindow(go, section);
}

// Indexed by chart page. ShowChart tries the panel first and falls back on the page of the same
// index below.
const char* const kChartPanels[DispatchChartPageCount] = {"ChartsCashFlowPanel", "ChartsEquityPanel",
                                                 "ChartsComparisonPanel"};
const char* const kChartPages[DispatchChartPageCount] = {"ChartsTabControlPage0", "ChartsTabControlPage1",
                                                "ChartsTabControlPage2"};

// The one "Show Points on Chart" box of the Charts page: the window makes it
// with the page's other controls (so its change handler is bound); made here
// only for a window without one.
QCheckBox* chartShowPointsCB(QWidget& fm) {
    if (auto* cb = fm.findChild<QCheckBox*>(QStringLiteral("ChartShowPointsCB")))
        return cb;
    auto* cb = new QCheckBox(QStringLiteral("Show Points on Chart"), &fm);
    cb->setObjectName(QStringLiteral("ChartShowPointsCB"));
    return cb;
}

// Every entry empty but the spreadsheet page's, which is the window's own.
TPageDispatch defaultDispatch() {
    TPageDispatch d;
    d.showSpreadsheet = showSpreadsheetOnWindow;
    return d;
}

}  // namespace

TPageDispatchHost& pageDispatchHost() {
    static TPageDispatchHost h;
    return h;
}

TPageDispatch& pageDispatch() {
    static TPageDispatch d = defaultDispatch();
    return d;
}

// Replaces the whole struct, loadingFirstProperty as well as the routines.
void resetPageDispatch() { pageDispatch() = defaultDispatch(); }

// Saving the former value lets scopes nest: an inner one restores true, and only the outermost
// goes back to what held before.
LoadingFirstPropertyScope::LoadingFirstPropertyScope() : m_saved(pageDispatch().loadingFirstProperty) {
    pageDispatch().loadingFirstProperty = true;
}

LoadingFirstPropertyScope::~LoadingFirstPropertyScope() { pageDispatch().loadingFirstProperty = m_saved; }

// --- The input-page guard ----------------------------------------------------

bool BeginLoadingInputTab() {
    // False means the caller does not hold the guard: there is no window, it has no such flag, or
    // a load is already under way. Only a true result should be paired with EndLoadingInputTab.
    const std::optional<TDispatchWindow> fm = window();
    if (!fm || !fm->loadingInputTab || *fm->loadingInputTab)
        return false;
    *fm->loadingInputTab = true;
    return true;
}

void EndLoadingInputTab() {
    const std::optional<TDispatchWindow> fm = window();
    if (!fm)
        return;
    // Cleared before the focus moves, so whatever reacts to the move finds the loading over.
    if (fm->loadingInputTab)
        *fm->loadingInputTab = false;
    // The focus leaves the page's boxes; a control of the left panel (the
    // property list, a slider row's track bar stepped by its arrow keys)
    // keeps it, and so does the box the user is moving into by Tab or a
    // click while the box left is filled again by its exit.
    QWidget* focus = QApplication::focusWidget();
    QWidget* left = ctrl<QWidget>(*fm, QStringLiteral("SelectSlideTabControl"));
    if (focus && left && left->isAncestorOf(focus))
        return;
    // A target that the refresh has hidden or disabled cannot keep the focus, which then goes to
    // "FocusEdit".
    if (focus && fm->userFocusTarget && *fm->userFocusTarget == focus && focus->isVisible() && focus->isEnabled())
        return;
    fmSetFocus(ctrl<QWidget>(*fm, QStringLiteral("FocusEdit")));
}

// Drops the flag alone and leaves the focus where it is, unlike EndLoadingInputTab.
void ClearLoadingInputTab() {
    if (const std::optional<TDispatchWindow> fm = window(); fm && fm->loadingInputTab)
        *fm->loadingInputTab = false;
}

// --- The refresh routines ----------------------------------------------------

void ShowBtnNotebookTab() {
    const std::optional<TDispatchWindow> fm = window();
    if (!fm || flag(fm->destroying) || flag(fm->settingMainTabControlIndex))
        return;
    const TPageDispatch& d = pageDispatch();
    // Main tab 1 and the -1 of a missing notebook both end in the default branch.
    switch (tabIndex(*fm, "BtnNotebook")) {
    case 0: ShowDataEntryTab(); break;
    case 2:
        if (d.showFixFlipTab)
            d.showFixFlipTab();
        break;
    case 3:
        if (d.showQuickAnalysisTab)
            d.showQuickAnalysisTab();
        break;
    default: break;  // "Analysis" goes through ShowDataAnalysisTab
    }
}

void ShowDataEntryTab() {
    const std::optional<TDispatchWindow> fm = window();
    if (!fm)
        return;
    viBusyOnAbs();
    // A local destructor ends the busy state on each way out, an exception from the page routine
    // included.
    struct BusyEnd {
        ~BusyEnd() { viBusyOffAll(); }
    } busyEnd;
    // Looked up before the guard is taken, so a page without a routine leaves the loading flag
    // alone.
    const std::function<void()>* routine =
        entryAt(pageDispatch().dataEntryPages, tabIndex(*fm, "DataEntryTabControl"));
    if (!routine)
        return;
    // The guard tests false while another load is running; the routine is then skipped, which
    // stops a refresh from starting itself again.
    LoadingInputTabGuard guard;
    if (guard)
        (*routine)();
}

void ShowDataAnalysisTab() {
    const std::optional<TDispatchWindow> fm = window();
    if (!fm || flag(fm->settingMainTabControlIndex) || flag(fm->destroying))
        return;
    const TPageDispatch& d = pageDispatch();
    // While the first property loads, the refresh goes ahead without asking whether control
    // changes are ignored.
    if (!d.loadingFirstProperty && ignoreControlChange())
        return;
    if (tabIndex(*fm, "BtnNotebook") != 1)
        return;
    const int page = tabIndex(*fm, "DataAnalysisTabControl");
    switch (page) {
    case 2:
        // The grid needs the window's go, but the help notice below is given without it too.
        if (fm->go)
            ShowSpreadsheet(*fm->go, tabIndex(*fm, "SpreadGridTabControl"));
        ShowSpreadsheetHelpNotice();
        break;
    case 3: ShowChartsTab(); break;
    case 5:
        if (d.showGroupGrid && fm->ao && fm->ao->Prop) {
            // Without the spin box the year is 1, and without an includeSummary callback the
            // summary is left out.
            const QSpinBox* year = ctrl<QSpinBox>(*fm, QStringLiteral("GroupSpinbox"));
            d.showGroupGrid(year ? year->value() : 1, fm->ao->Prop->DR.prID1,
                            fm->includeSummary && fm->includeSummary());
        }
        break;
    case 7: break;  // "Syndication" is not refreshed here
    default:
        // Pages 0, 1, 4 and 6 and any above 7 come here; entryAt turns away an index outside the
        // table, -1 included.
        if (const std::function<void()>* routine = entryAt(d.analysisPages, page))
            (*routine)();
        break;
    }
}

void ShowSpreadsheet(TPropGO& go, int section) {
    if (pageDispatch().showSpreadsheet)
        pageDispatch().showSpreadsheet(go, section);
}

void ShowSpreadsheetHelpNotice() {
    if (cfRec.PrintingReports)
        return;
    usAskNotShowAgain(QStringLiteral("SpreadsheetHelp"), QStringLiteral("Spreadsheet Help"),
                      QStringLiteral("For help with a word or phrase in the spreadsheet,;click the word or phrase."));
}

void ShowChartsTab() {
    const std::optional<TDispatchWindow> fm = window();
    if (!fm)
        return;
    // ShowChart does not recalculate, so code that calls it directly must have the figures up to
    // date.
    if (fm->ao)
        CalcAO(*fm->ao);
    ShowChart(tabIndex(*fm, "ChartsTabControl"));
}

void ShowChart(int page) {
    const std::optional<TDispatchWindow> fm = window();
    if (!fm || page < 0 || page >= DispatchChartPageCount)
        return;
    QCheckBox* cb = chartShowPointsCB(*fm->widget);
    QWidget* panel = ctrl<QWidget>(*fm, QString::fromLatin1(kChartPanels[page]));
    if (!panel)
        panel = ctrl<QWidget>(*fm, QString::fromLatin1(kChartPages[page]));
    // One box serves all the chart pages and moves to the panel being shown, so its checked state
    // carries over from page to page. This happens before the routine is looked up, so a page
    // without one still gets the box.
    if (panel && cb->parentWidget() != panel) {
        cb->setParent(panel);
        if (panel->layout())
            panel->layout()->addWidget(cb);
        // Qt hides a widget when its parent changes, so it has to be shown again.
        cb->show();
    }
    const auto& draw = pageDispatch().charts[size_t(page)];
    if (!draw)
        return;
    // A chart that fails is logged and left at that; the exception does not travel on into the
    // event handling that led here.
    try {
        draw(cb->isChecked());
    } catch (const std::exception& e) {
        qWarning("ShowChart: %s", e.what());
    } catch (...) {
        qWarning("ShowChart: an exception of an unknown kind");
    }
}

namespace {
// Both resets assign through the references, so later calls of pageDispatch() and
// pageDispatchHost() see the fresh values.
const ResetRegistration kResets1{"pageDispatch", resetPageDispatch, ResetStage::Services};
const ResetRegistration kResets2{"pageDispatchHost", [] { pageDispatchHost() = TPageDispatchHost{}; },
                                 ResetStage::Services};
}  // namespace
