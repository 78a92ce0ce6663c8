#include "analysis/pages/page_dispatch.h"

#include "state/cf_recs.h"
#include "app/main_window.h"
#include "common/message_helpers.h"
#include "common/forms/please_wait.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"
#include "common/files/user_settings.h"
#include "entry/entry_points.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "spreadsheets/view/main_window_page.h"
#include "spreadsheets/view/spreadsheet_page.h"

#include <QCheckBox>
#include <QSpinBox>
#include <QLayout>
#include <QTabWidget>
#include <QtGlobal>

#include <exception>

namespace {

int tabIndex(const TcfTabFm& fm, const char* name) {
    const QTabWidget* tc = fm.tabControl(QString::fromLatin1(name));
    return tc ? tc->currentIndex() : -1;
}

template <size_t N>
const std::function<void()>* entryAt(const std::array<std::function<void()>, N>& table, int index) {
    if (index < 0 || index >= int(N) || !table[size_t(index)])
        return nullptr;
    return &table[size_t(index)];
}

// The spreadsheet page of the window, when it has one.
void showSpreadsheetOnWindow(TPropGO& go, int section) {
    if (TcfTabFm* fm = cfTabFm())
        if (SpreadsheetPage* page = SpreadsheetPageOf(*fm))
            page->ShowSpreadsheet(go, section);
}

const char* const kChartPanels[DispatchChartPageCount] = {"ChartsCashFlowPanel", "ChartsEquityPanel",
                                                 "ChartsComparisonPanel"};
const char* const kChartPages[DispatchChartPageCount] = {"ChartsTabControlPage0", "ChartsTabControlPage1",
                                                "ChartsTabControlPage2"};

// The one "Show Points on Chart" box of the Charts page (made on first use).
QCheckBox* chartShowPointsCB(TcfTabFm& fm) {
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

TPageDispatch& pageDispatch() {
    static TPageDispatch d = defaultDispatch();
    return d;
}

void resetPageDispatch() { pageDispatch() = defaultDispatch(); }

LoadingFirstPropertyScope::LoadingFirstPropertyScope() : m_saved(pageDispatch().loadingFirstProperty) {
    pageDispatch().loadingFirstProperty = true;
}

LoadingFirstPropertyScope::~LoadingFirstPropertyScope() { pageDispatch().loadingFirstProperty = m_saved; }

// --- The input-page guard ----------------------------------------------------

bool BeginLoadingInputTab() {
    TcfTabFm* fm = cfTabFm();
    if (!fm || fm->FLoadingInputTab)
        return false;
    fm->FLoadingInputTab = true;
    return true;
}

void EndLoadingInputTab() {
    TcfTabFm* fm = cfTabFm();
    if (!fm)
        return;
    fm->FLoadingInputTab = false;
    fmSetFocus(fm->ctrl<QWidget>(QStringLiteral("FocusEdit")));
}

void ClearLoadingInputTab() {
    if (TcfTabFm* fm = cfTabFm())
        fm->FLoadingInputTab = false;
}

// --- The refresh routines ----------------------------------------------------

void ShowBtnNotebookTab() {
    TcfTabFm* fm = cfTabFm();
    if (!fm || fm->FDestroyingCFTabsFm || fm->FSettingMainTabControlIndex)
        return;
    const TPageDispatch& d = pageDispatch();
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
    TcfTabFm* fm = cfTabFm();
    if (!fm)
        return;
    viBusyOnAbs();
    struct BusyEnd {
        ~BusyEnd() { viBusyOffAll(); }
    } busyEnd;
    const std::function<void()>* routine =
        entryAt(pageDispatch().dataEntryPages, tabIndex(*fm, "DataEntryTabControl"));
    if (!routine)
        return;
    LoadingInputTabGuard guard;
    if (guard)
        (*routine)();
}

void ShowDataAnalysisTab() {
    TcfTabFm* fm = cfTabFm();
    if (!fm || fm->FSettingMainTabControlIndex || fm->FDestroyingCFTabsFm)
        return;
    const TPageDispatch& d = pageDispatch();
    if (!d.loadingFirstProperty && IgnoreControlChange())
        return;
    if (tabIndex(*fm, "BtnNotebook") != 1)
        return;
    const int page = tabIndex(*fm, "DataAnalysisTabControl");
    switch (page) {
    case 2:
        if (fm->FGO)
            ShowSpreadsheet(*fm->FGO, tabIndex(*fm, "SpreadGridTabControl"));
        ShowSpreadsheetHelpNotice();
        break;
    case 3: ShowChartsTab(); break;
    case 5:
        if (d.showGroupGrid && fm->FAO && fm->FAO->Prop) {
            const QSpinBox* year = fm->spinBox(QStringLiteral("GroupSpinbox"));
            d.showGroupGrid(year ? year->value() : 1, fm->FAO->Prop->DR.prID1, fm->GetGrIncludeSummaryFromCB());
        }
        break;
    case 7: break;  // "Syndication" is not refreshed here
    default:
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
    TcfTabFm* fm = cfTabFm();
    if (!fm)
        return;
    if (fm->FAO)
        CalcAO(*fm->FAO);
    ShowChart(tabIndex(*fm, "ChartsTabControl"));
}

void ShowChart(int page) {
    TcfTabFm* fm = cfTabFm();
    if (!fm || page < 0 || page >= DispatchChartPageCount)
        return;
    QCheckBox* cb = chartShowPointsCB(*fm);
    QWidget* panel = fm->ctrl<QWidget>(QString::fromLatin1(kChartPanels[page]));
    if (!panel)
        panel = fm->ctrl<QWidget>(QString::fromLatin1(kChartPages[page]));
    if (panel && cb->parentWidget() != panel) {
        cb->setParent(panel);
        if (panel->layout())
            panel->layout()->addWidget(cb);
        cb->show();
    }
    const auto& draw = pageDispatch().charts[size_t(page)];
    if (!draw)
        return;
    try {
        draw(cb->isChecked());
    } catch (const std::exception& e) {
        qWarning("ShowChart: %s", e.what());
    } catch (...) {
        qWarning("ShowChart: an exception of an unknown kind");
    }
}

void SelectAndShowChart(int page) {
    TcfTabFm* fm = cfTabFm();
    if (!fm)
        return;
    tcSelectTab(fm->tabControl(QStringLiteral("ChartsTabControl")), page);
    ShowChartsTab();
}
