/*
 * Connects the charts, indicators, CapAdd/Res, APOD and ROI pages to the main window by filling
 * shared host, dispatch and window-target tables. The charts, indicators and CapAdd/Res routines
 * fetch a record of window pointers through a host function, which looks the window up anew at
 * each call and returns an empty record when its data is absent or it is being destroyed. The APOD
 * and ROI pages are widgets built here instead, and receive the window's bundle once, so
 * AttachAnalysisPages must run after FAO is set. The dispatch reaches pages by fixed index, so the
 * indexes used here must agree with its callers.
 */
#include "app/wiring/main_window_pages.h"

#include "analysis/charts/main_charts.h"
#include "analysis/pages/apod_page.h"
#include "analysis/pages/capadd_res_page.h"
#include "analysis/pages/indicators_page.h"
#include "analysis/pages/page_dispatch.h"
#include "analysis/pages/roi_page.h"
#include "app/handlers/window_targets.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/wiring/main_window_entry.h"
#include "entry/edit_session.h"
#include "app/wiring/compare_page_wiring.h"
#include "app/wiring/syndication_page_wiring.h"
#include "entry/entry_services.h"

#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QtCharts/QChartView>

namespace {

// The page in a scroll area on the tab: the panels keep the height of their
// rows and the width of their texts, and a window too small for them scrolls
// instead of cutting them off.
void putOnTab(TcfTabFm& fm, const char* tab, QWidget* page) {
    auto* w = fm.ctrl<QWidget>(QString::fromLatin1(tab));
    if (!w)
        return;
    auto* scroll = new QScrollArea(w);
    // The name is derived from the tab's, so "xApodTab" gets "xApodTabScrollBox" and each tab's
    // scroll area can be told apart.
    scroll->setObjectName(QString::fromLatin1(tab) + QStringLiteral("ScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page grow with the tab; without it the page would keep its own size however wide
    // the window is.
    scroll->setWidgetResizable(true);
    // The scroll area becomes the page's parent and owner here, which is why the callers may
    // create their pages without a parent.
    scroll->setWidget(page);
    // The scroll area takes the room below the tab's own controls: the
    // closing stretch that kept them at the top is no longer wanted.
    auto* box = qobject_cast<QBoxLayout*>(w->layout());
    // The count is tested first because an empty layout would ask for item -1. Only a spacer in
    // last place is removed, and takeAt merely unlinks it, so it has to be deleted as well.
    if (box && box->count() > 0 && box->itemAt(box->count() - 1)->spacerItem())
        delete box->takeAt(box->count() - 1);
    // The stretch of 1 gives the scroll area the spare height, while controls added without a
    // stretch keep their own.
    if (box)
        box->addWidget(scroll, 1);
    else if (w->layout())
        w->layout()->addWidget(scroll);
}

// The page's tab changes in code rest the window's tab-change handlers.
TApodPageHost apodHost() {
    TApodPageHost h;
    h.changingTabInCode = [](const std::function<void()>& change) {
        TcfTabFm* fm = cfTabFm();
        // The old value is put back afterwards instead of plain false, so nested changes work: if
        // the flag was already true on entry, it is still true when the inner change ends. Without
        // a window the change runs with no flag to set.
        const bool saved = fm ? fm->FSettingTabControlIndex : false;
        if (fm)
            fm->FSettingTabControlIndex = true;
        change();
        if (fm)
            fm->FSettingTabControlIndex = saved;
    };
    return h;
}

// The Charts page's charts on the window, drawn from FGO; empty without a
// window with a current property, or while it is being destroyed.
TMainChartsWindow mainChartsWindow() {
    TMainChartsWindow w;
    TcfTabFm* fm = cfTabFm();
    if (!fm || !fm->FProp || !fm->FGO || fm->FDestroyingCFTabsFm)
        return w;
    w.annual = fm->ctrl<QChartView>(QStringLiteral("AnnualChart"));
    w.equity = fm->ctrl<QChartView>(QStringLiteral("EquityChart"));
    w.comparison = fm->ctrl<QChartView>(QStringLiteral("ComparisonChart"));
    w.annualTrackBar = fm->ctrl<QSlider>(QStringLiteral("AnnualTrackBar"));
    w.equityTrackBar = fm->ctrl<QSlider>(QStringLiteral("EquityTrackBar"));
    w.comparisonTrackBar = fm->ctrl<QSlider>(QStringLiteral("ComparisonTrackbar"));
    // This is the address of the window's own flag, not a copy, so a value written through it is
    // seen by the window's handlers too.
    w.settingTrackBarValue = &fm->FSettingTrackBarValue;
    // The bundle is only borrowed from the window. Fetch a fresh record for each use instead of
    // keeping one, since the pointers in it do not follow a later change of bundle or window.
    w.go = fm->FGO.get();
    return w;
}

void attachCharts() {
    // The function itself is stored, not its result, so the window's state is read when a chart is
    // drawn and not at attach time.
    mainChartsHost().window = mainChartsWindow;
    mainChartsHost().refreshMainForm = [] { RefreshMainForm(); };
    // The same three routines go into two tables: by index for the page dispatch (0 annual, 1
    // equity, 2 comparison) and by name for the window's handlers. A replaced routine has to be
    // changed in both.
    pageDispatch().charts[0] = ShowAnnualChart;
    pageDispatch().charts[1] = ShowEquityChart;
    pageDispatch().charts[2] = ShowComparisonChart;
    windowTargets().ShowAnnualChart = ShowAnnualChart;
    windowTargets().ShowEquityChart = ShowEquityChart;
    windowTargets().ShowComparisonChart = ShowComparisonChart;
}

// The Indicators page: its missing controls onto the frame's tab, the window
// it reads, and the page routine for the dispatch and the window's handlers.
void attachIndicators(TcfTabFm& fm) {
    // The builder gets the window's lookup by name and its registration as callbacks, so it can
    // find what the frame already has and enter what it adds under the same scheme.
    BuildIndicatorsControls(
        fm.ctrl<QWidget>(QStringLiteral("xIndicatorsTab")), [&fm](const QString& name) { return fm.control(name); },
        [&fm](QObject* obj) { fm.addControl(obj); });
    // Captures nothing and asks cfTabFm() at each call, unlike the builder callbacks above, which
    // are tied to the window being attached.
    indicatorsHost().window = [] {
        TIndicatorsWindow w;
        TcfTabFm* f = cfTabFm();
        if (!f || !f->FProp || !f->FAO || f->FDestroyingCFTabsFm)
            return w;
        // This inner callback holds the plain window pointer found just above, so the record is
        // meant for use at once and not for storing.
        w.control = [f](const QString& name) { return f->control(name); };
        w.ao = f->FAO.get();
        w.rbClickBlocked = &f->FRBClickBlocked;
        w.settingTrackBarValue = &f->FSettingTrackBarValue;
        return w;
    };
    indicatorsHost().refreshMainForm = [] { RefreshMainForm(); };
    pageDispatch().analysisPages[4] = ShowIndicatorsTab;
    windowTargets().ShowIndicatorsTab = ShowIndicatorsTab;
}

// The CapAdd/Res page's routines on the window's controls (those that exist;
// a missing one is left alone). The track bar's and the future grid's
// handlers reach them through the window targets; the data-entry dispatch
// entry 5 is the input pages' wiring's.
TCapAddResWidgets capAddResWindow() {
    TCapAddResWidgets w;
    TcfTabFm* fm = cfTabFm();
    if (!fm || !fm->FProp || !fm->FAO || fm->FDestroyingCFTabsFm)
        return w;
    w.history = fm->FCapAddHistoryGridObj.get();
    w.future = fm->FCapAddFutureGridObj.get();
    w.fundingCombo = fm->ctrl<QComboBox>(QStringLiteral("RepResFundingCombo"));
    w.fundingMethodTabs = fm->ctrl<QTabWidget>(QStringLiteral("FundingMethodTabControl"));
    w.dollarsEdit = fm->ctrl<QLineEdit>(QStringLiteral("RepResDollarsEdit"));
    w.pctGoiEdit = fm->ctrl<QLineEdit>(QStringLiteral("RepResPctGOIEdit"));
    w.pctGoiMathLbl = fm->ctrl<QLabel>(QStringLiteral("RepResPctGoiMathLbl"));
    w.annualUpfrontTabs = fm->ctrl<QTabWidget>(QStringLiteral("RepResAnnualUpfrontTabControl"));
    w.buyerFundingEdit = fm->ctrl<QLineEdit>(QStringLiteral("RepResBuyerFundingEdit"));
    w.sellerFundingEdit = fm->ctrl<QLineEdit>(QStringLiteral("RepResSellerFundingEdit"));
    w.capAddTabs = fm->ctrl<QTabWidget>(QStringLiteral("CapAddTabControl"));
    w.chart = fm->ctrl<QChartView>(QStringLiteral("CapAddChart"));
    w.trackBar = fm->ctrl<QSlider>(QStringLiteral("CapAddTrackbar"));
    w.settingTrackBarValue = &fm->FSettingTrackBarValue;
    w.ao = fm->FAO.get();
    w.repRes = fm->FRepResGridObj.get();
    w.historyTimer = fm->timer(QStringLiteral("CapAddHistGT"));
    w.futureTimer = fm->timer(QStringLiteral("CapAddFutureGT"));
    w.settingTabControlIndex = &fm->FSettingTabControlIndex;
    w.dataEntryTabs = fm->tabControl(QStringLiteral("DataEntryTabControl"));
    w.repResTimer = fm->timer(QStringLiteral("RepResGT"));
    // Looks the window up again because the callback may run later than the record was made. The
    // page counts as showing only when both levels agree: BtnNotebook at 0 and DataEntryTabControl
    // at 5. With 0 and 4, or with either tab control missing, the answer is false.
    w.pageShowing = [] {
        TcfTabFm* f = cfTabFm();
        if (!f)
            return false;
        QTabWidget* top = f->tabControl(QStringLiteral("BtnNotebook"));
        QTabWidget* entry = f->tabControl(QStringLiteral("DataEntryTabControl"));
        return top && entry && top->currentIndex() == 0 && entry->currentIndex() == 5;
    };
    return w;
}

void attachCapAddRes() {
    capAddResHost().window = capAddResWindow;
    capAddResHost().refreshMainForm = [] { RefreshMainForm(); };
    windowTargets().SetCapAddChartTitle = SetCapAddChartTitle;
    windowTargets().RefreshCapAddChart = RefreshCapAddChart;
    windowTargets().ValidateCapAddFutureCell = ValidateCapAddFutureCell;
    capAddResHost().ignoreControlChange = [] {
        MainWindowEntry* entry = mainWindowEntry();
        // Without a window entry there is no session to record an edit in, so the answer is true
        // and control changes are ignored.
        return !entry || entry->session().IgnoreControlChange();
    };
    capAddResHost().setPropChanged = [] {
        if (MainWindowEntry* entry = mainWindowEntry())
            entry->session().SetPropChanged();
    };
    capAddResHost().moveEditsToProp = [] {
        if (MainWindowEntry* entry = mainWindowEntry())
            entry->session().MoveEditsToProp(5);  // the CapAdd/Res page
    };
    windowTargets().HandleCapAddTabChange = HandleCapAddTabChange;
    windowTargets().HandleCapAddHistGridTimer = HandleCapAddHistGridTimer;
    windowTargets().HandleCapAddFutureGridTimer = HandleCapAddFutureGridTimer;
    // The reserves panel's handlers.
    windowTargets().HandleRepResGTTimer = HandleRepResGTTimer;
    windowTargets().HandleRepResFundingComboChange = HandleRepResFundingComboChange;
    windowTargets().HandleRepResDollarsEditExit = HandleRepResDollarsEditExit;
    windowTargets().HandleRepResPctGOIEditExit = HandleRepResPctGOIEditExit;
    // The window target passes an object that the routine does not take, so the lambda drops it.
    windowTargets().HandleUpFrontFundingEditExit = [](QObject*) { HandleUpFrontFundingEditExit(); };
    windowTargets().HandleRepResAnnualUpfrontTabControlChange = HandleRepResAnnualUpfrontTabControlChange;
}

}  // namespace

void AttachAnalysisPages(TcfTabFm& fm) {
    attachCharts();
    attachIndicators(fm);
    attachCapAddRes();
    AttachSyndicationPage(fm);
    // The steps above only run again on a second call, while this check keeps a second pair of
    // APOD and ROI pages from being built. Everything below, the compare page included, is skipped
    // once an APOD page is found.
    if (ApodPageOf(fm))
        return;
    // Made without a parent, because putOnTab hands the page to the scroll area.
    auto* apod = new ApodPage(nullptr, fm.spinBox(QStringLiteral("ApodSpinBox")),
                              fm.tabControl(QStringLiteral("ApodExpensesTabControl")),
                              fm.tabControl(QStringLiteral("ApodReservesTabControl")));
    putOnTab(fm, "xApodTab", apod);
    apod->setBundle(fm.FAO.get());
    apod->setHost(apodHost());
    auto* roi = new RoiPage(nullptr, fm.spinBox(QStringLiteral("ReturnSpinBox")));
    putOnTab(fm, "xROITab", roi);
    roi->setBundle(fm.FAO.get());

    // The closures below are stored in tables that are not tied to the pages' lifetime. A QPointer
    // turns null when its page is deleted, so a late call does nothing instead of touching a
    // deleted page.
    QPointer<ApodPage> apodPtr(apod);
    QPointer<RoiPage> roiPtr(roi);
    auto showApod = [apodPtr] {
        if (apodPtr)
            apodPtr->ShowApodTab();
    };
    auto showRoi = [roiPtr] {
        if (roiPtr)
            roiPtr->ShowROITab();
    };
    pageDispatch().analysisPages[0] = showApod;
    pageDispatch().analysisPages[1] = showRoi;
    // The data-entry layer shares the closures installed in the dispatch, so a redraw takes the
    // same path from either side.
    entryServices().showApodTab = showApod;
    entryServices().showROITab = showRoi;
    entryServices().showDataAnalysisTab = [] { ShowDataAnalysisTab(); };
    AttachComparePage(fm);
}

// The search by type and object name covers all levels below the window, so the page is found
// although it sits inside a scroll area on a tab.
ApodPage* ApodPageOf(const TcfTabFm& fm) { return fm.findChild<ApodPage*>(QStringLiteral("ApodPage")); }
RoiPage* RoiPageOf(const TcfTabFm& fm) { return fm.findChild<RoiPage*>(QStringLiteral("RoiPage")); }
