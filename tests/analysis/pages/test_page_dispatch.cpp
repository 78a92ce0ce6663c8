// The page dispatch on the program's main window: which routine runs for
// which page, the input-page guard around the data-entry routines, the
// conditions under which an analysis page is refreshed, the spreadsheet
// notice and the chart check box.
#include "analysis/pages/page_dispatch.h"

#include "app/wiring/entry_points.h"
#include "tests/analysis/pages/main_window_fixture.h"

#include <QCheckBox>
#include <QtGlobal>

#include <stdexcept>

namespace {

// Google Test builds a new fixture object for each test, so the counters start at zero every time.
// The counting routines hold a pointer to that fixture.
class PageDispatchTest : public MainWindowPageTest {
protected:
    // Each entry of both tables counts its runs.
    void countEveryPage() {
        // The index is captured by value because the routine runs long after the loop has ended. A
        // test that wants its own routine for one page must set it after this call, or the counter
        // overwrites it.
        for (int i = 0; i < DispatchEntryPageCount; ++i)
            pageDispatch().dataEntryPages[size_t(i)] = [this, i] { ++entryRuns[i]; };
        for (int i = 0; i < DispatchAnalysisPageCount; ++i)
            pageDispatch().analysisPages[size_t(i)] = [this, i] { ++analysisRuns[i]; };
    }
    int entryRuns[DispatchEntryPageCount] = {};
    int analysisRuns[DispatchAnalysisPageCount] = {};
};

// Global because a Qt message handler is a plain function pointer and can't capture a test's
// locals.
QStringList gWarnings;
// Messages of other types are dropped while this handler is installed.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg)
        gWarnings << text;
}

// Must match the dispatch's wording. After a change there, an expected count of 0 would still
// pass, and only the counts of 1 and 2 would fail.
const QString kNotice = QStringLiteral("For help with a word or phrase in the spreadsheet,;click the word or phrase.");

}  // namespace

TEST_F(PageDispatchTest, TheGuardIsTakenOnceAndReleasedWithTheFocusOnFocusEdit) {
    EXPECT_TRUE(BeginLoadingInputTab());
    EXPECT_TRUE(fm->FLoadingInputTab);
    // While the guard is held, control changes count as ignored, so filling a page doesn't set off
    // the handlers of its controls.
    EXPECT_TRUE(IgnoreControlChange());
    // A refused take leaves the flag set for the holder, so only a caller that got true may end
    // the guard.
    EXPECT_FALSE(BeginLoadingInputTab());
    EXPECT_TRUE(fm->FLoadingInputTab);
    EndLoadingInputTab();
    EXPECT_FALSE(fm->FLoadingInputTab);
    {
        LoadingInputTabGuard outer;
        EXPECT_TRUE(outer);
        // The guard object converts to whether it took the guard itself; the inner one finds it
        // already held.
        LoadingInputTabGuard inner;
        EXPECT_FALSE(inner);
    }
    EXPECT_FALSE(fm->FLoadingInputTab);
    ASSERT_TRUE(BeginLoadingInputTab());
    ClearLoadingInputTab();
    EXPECT_FALSE(fm->FLoadingInputTab);
}

TEST_F(PageDispatchTest, EachDataEntryPageRunsItsRoutineUnderTheGuard) {
    countEveryPage();
    bool guarded = false;
    // Set after countEveryPage to replace the counter of page 3. It counts its own run, so the
    // loop below can expect 1 for this page too.
    pageDispatch().dataEntryPages[3] = [&] {
        guarded = fm->FLoadingInputTab;
        ++entryRuns[3];
    };
    select("BtnNotebook", 0);
    for (int page = 0; page < DispatchEntryPageCount; ++page) {
        select("DataEntryTabControl", page);
        ShowBtnNotebookTab();
    }
    // Exactly 1 also rules out a second run caused by the tab change in select.
    for (int page = 0; page < DispatchEntryPageCount; ++page)
        EXPECT_EQ(entryRuns[page], 1) << page;
    EXPECT_TRUE(guarded);
    EXPECT_FALSE(fm->FLoadingInputTab);
    for (int page = 0; page < DispatchAnalysisPageCount; ++page)
        EXPECT_EQ(analysisRuns[page], 0) << page;
}

TEST_F(PageDispatchTest, ARefreshWhileAnotherFillsDoesNothing) {
    int runs = 0;
    pageDispatch().dataEntryPages[0] = [&] {
        ++runs;
        // The nested call finds the guard held and returns. Without that, the routine would call
        // itself without end.
        ShowDataEntryTab();  // a change event fired by the filling
        // The refused nested call must not release the guard of the outer one.
        EXPECT_TRUE(fm->FLoadingInputTab);
    };
    select("BtnNotebook", 0);
    select("DataEntryTabControl", 0);
    ShowDataEntryTab();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(fm->FLoadingInputTab);
}

TEST_F(PageDispatchTest, TheGuardIsFreeAfterARoutineThatThrows) {
    pageDispatch().dataEntryPages[2] = [] { throw std::runtime_error("filling failed"); };
    select("BtnNotebook", 0);
    select("DataEntryTabControl", 2);
    // The exception reaches the caller, but the guard is released on the way out; left set, it
    // would block every later refresh.
    EXPECT_THROW(ShowDataEntryTab(), std::runtime_error);
    EXPECT_FALSE(fm->FLoadingInputTab);
    EXPECT_TRUE(BeginLoadingInputTab());
}

TEST_F(PageDispatchTest, AnalysisPagesRunOnlyWhenAnalysisShowsAndNeverSyndication) {
    countEveryPage();
    select("BtnNotebook", 0);
    for (int page : {0, 1, 4, 6}) {
        // The analysis tab does change, but the notebook still shows page 0, so the refresh finds
        // no analysis page on view.
        select("DataAnalysisTabControl", page);
        ShowDataAnalysisTab();  // "Entry" shows
    }
    for (int page = 0; page < DispatchAnalysisPageCount; ++page)
        EXPECT_EQ(analysisRuns[page], 0) << page;
    // Page 7 has a counter in the table like the others, so its 0 below means that the dispatch
    // passed it over.
    for (int page : {0, 1, 4, 6, 7}) {
        showAnalysisPage(page);
        ShowDataAnalysisTab();
    }
    EXPECT_EQ(analysisRuns[0], 1);
    EXPECT_EQ(analysisRuns[1], 1);
    EXPECT_EQ(analysisRuns[4], 1);
    EXPECT_EQ(analysisRuns[6], 1);
    EXPECT_EQ(analysisRuns[7], 0);  // "Syndication"
    // and ShowBtnNotebookTab leaves the analysis pages to ShowDataAnalysisTab
    ShowBtnNotebookTab();
    EXPECT_EQ(analysisRuns[6], 1);
}

TEST_F(PageDispatchTest, IgnoredChangesStopTheRefreshExceptDuringTheFirstLoad) {
    countEveryPage();
    showAnalysisPage(0);
    fm->FLoadingEdits = true;  // change events are ignored
    ShowDataAnalysisTab();
    EXPECT_EQ(analysisRuns[0], 0);
    {
        // The scope lifts the ignoring only while it lives: the call inside it runs the page, the
        // same call after it doesn't.
        LoadingFirstPropertyScope first;
        ShowDataAnalysisTab();
    }
    EXPECT_EQ(analysisRuns[0], 1);
    ShowDataAnalysisTab();
    EXPECT_EQ(analysisRuns[0], 1);
    fm->FLoadingEdits = false;
    // These two flags outrank the first-load scope, which is open here and still doesn't let the
    // refresh through.
    for (bool TcfTabFm::*flag : {&TcfTabFm::FSettingMainTabControlIndex, &TcfTabFm::FDestroyingCFTabsFm}) {
        (*fm).*flag = true;
        LoadingFirstPropertyScope first;
        ShowDataAnalysisTab();
        ShowBtnNotebookTab();
        (*fm).*flag = false;
    }
    EXPECT_EQ(analysisRuns[0], 1);
    // With both flags cleared the page runs again, from 1 to 2, so the earlier stops left nothing
    // behind.
    ShowDataAnalysisTab();
    EXPECT_EQ(analysisRuns[0], 2);
}

TEST_F(PageDispatchTest, FixFlipAndQuickPagesAndIndexesOutsideTheTables) {
    int fixFlip = 0, quick = 0;
    pageDispatch().showFixFlipTab = [&] { ++fixFlip; };
    pageDispatch().showQuickAnalysisTab = [&] { ++quick; };
    countEveryPage();
    select("BtnNotebook", 2);
    ShowBtnNotebookTab();
    select("BtnNotebook", 3);
    ShowBtnNotebookTab();
    // The counts of 1 below show that this page reaches neither routine.
    select("BtnNotebook", 4);  // "NoProps"
    ShowBtnNotebookTab();
    EXPECT_EQ(fixFlip, 1);
    EXPECT_EQ(quick, 1);
    // An index outside the chart table must return without a lookup.
    ShowChart(-1);
    ShowChart(3);
    int total = 0;
    for (int n : entryRuns)
        total += n;
    EXPECT_EQ(total, 0);
}

TEST_F(PageDispatchTest, TheSpreadsheetNoticeIsNotOfferedWhilePrintingNorAfterDoNotShowAgain) {
    int sheets = 0;
    // Page 2 goes through this routine, so its runs are counted here.
    pageDispatch().showSpreadsheet = [&](TPropGO&, int) { ++sheets; };
    showAnalysisPage(2);
    // Printing holds back the notice only; the sheet is still shown.
    cfRec.PrintingReports = true;
    ShowDataAnalysisTab();
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(msgs().count(kNotice), 0);
    cfRec.PrintingReports = false;
    // The answer is set before the call because the notice is raised inside it.
    msgs().answer(2);  // "Remind me again next time"
    ShowDataAnalysisTab();
    EXPECT_EQ(msgs().count(kNotice), 1);
    ASSERT_FALSE(msgs().messages().empty());
    EXPECT_EQ(msgs().messages().back().caption, QStringLiteral("Spreadsheet Help"));
    msgs().answer(1);  // "Do not show again"
    ShowDataAnalysisTab();
    EXPECT_EQ(msgs().count(kNotice), 2);
    // The fourth refresh: the sheet count reaches 4 while the notices stay at 2, since answer 1
    // ended them.
    ShowDataAnalysisTab();
    EXPECT_EQ(msgs().count(kNotice), 2);
    EXPECT_EQ(sheets, 4);
}

TEST_F(PageDispatchTest, ChartsTakeTheShowPointsBoxAndSwallowTheirExceptions) {
    bool drawnWith = false;
    int drawn[DispatchChartPageCount] = {};
    for (int i = 0; i < DispatchChartPageCount; ++i)
        pageDispatch().charts[size_t(i)] = [&, i](bool points) {
            ++drawn[i];
            drawnWith = points;
        };
    for (int page = 0; page < DispatchChartPageCount; ++page) {
        ShowChart(page);
        // Looked up anew after each draw, as the box has to sit on the page just drawn.
        auto* cb = fm->findChild<QCheckBox*>(QStringLiteral("ChartShowPointsCB"));
        ASSERT_NE(cb, nullptr);
        EXPECT_EQ(cb->text(), QStringLiteral("Show Points on Chart"));
        EXPECT_EQ(cb->parentWidget()->objectName(), QStringLiteral("ChartsTabControlPage%1").arg(page));
        EXPECT_EQ(drawn[page], 1);
        cb->setChecked(true);
    }
    // After all pages were drawn there is still one box, not one for each page.
    EXPECT_EQ(fm->findChildren<QCheckBox*>(QStringLiteral("ChartShowPointsCB")).size(), 1);
    // The tab chosen as a user does: its change handler draws that chart.
    ASSERT_NE(fm->tabControl(QStringLiteral("ChartsTabControl"))->currentIndex(), 1);
    // QTabWidget signals a change only when the index really differs, hence the check before.
    // Chart 1 was drawn once in the loop and once by this change, which makes 2.
    fm->tabControl(QStringLiteral("ChartsTabControl"))->setCurrentIndex(1);
    EXPECT_EQ(drawn[1], 2);
    EXPECT_TRUE(drawnWith);
    pageDispatch().charts[0] = [](bool) { throw std::runtime_error("no series"); };
    gWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    // The macro catches an escaping exception itself, so the previous handler is put back even if
    // this expectation fails.
    EXPECT_NO_THROW(ShowChart(0));
    qInstallMessageHandler(previous);
    EXPECT_TRUE(msgs().texts().isEmpty());  // no message box
    // One warning in all, made of the routine's name and the exception's text.
    EXPECT_EQ(gWarnings, QStringList{QStringLiteral("ShowChart: no series")});
}
