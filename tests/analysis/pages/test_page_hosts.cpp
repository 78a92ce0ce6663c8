// The page dispatch and the APOD page away from the main window: each reaches
// its window only through its host, so a host of the test's own over a plain
// widget (controls found by name, flags of the test's own) drives them as the
// main window's host does.
#include "analysis/pages/apod_page.h"
#include "analysis/pages/page_dispatch.h"
#include "tests/analysis/core/page_fixtures.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window of plain widgets named as the main window's, and the host over it.
class HostedDispatchTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        addTabs("BtnNotebook", 4);
        addTabs("DataEntryTabControl", DispatchEntryPageCount);
        addTabs("DataAnalysisTabControl", DispatchAnalysisPageCount);
        addTabs("SpreadGridTabControl", 8);
        auto* focus = new QLineEdit(&window);
        focus->setObjectName(QStringLiteral("FocusEdit"));
        TPageDispatchHost& h = pageDispatchHost();
        h.window = [this] {
            TDispatchWindow w;
            if (!windowThere)
                return w;
            w.widget = &window;
            w.control = [this](const QString& name) { return window.findChild<QObject*>(name); };
            w.loadingInputTab = &loadingInputTab;
            w.settingMainTabControlIndex = &settingMainTab;
            w.destroying = &destroying;
            w.ao = &bundle.ao;
            w.go = &bundle.go;
            w.includeSummary = [] { return true; };
            return w;
        };
        h.ignoreControlChange = [this] { return ignoring; };
        h.showSpreadsheetOnWindow = [this](TPropGO& go, int section) {
            spreadsheets.push_back(section);
            EXPECT_EQ(&go, &bundle.go);
        };
        for (int i = 0; i < DispatchEntryPageCount; ++i)
            pageDispatch().dataEntryPages[size_t(i)] = [this, i] {
                entryRuns.push_back(i);
                EXPECT_TRUE(loadingInputTab) << "page " << i << " runs under the guard";
            };
        for (int i = 0; i < DispatchAnalysisPageCount; ++i)
            pageDispatch().analysisPages[size_t(i)] = [this, i] { analysisRuns.push_back(i); };
    }
    void addTabs(const char* name, int pages) {
        auto* tabs = new QTabWidget(&window);
        tabs->setObjectName(QString::fromLatin1(name));
        for (int i = 0; i < pages; ++i)
            tabs->addTab(new QWidget, QString::number(i));
    }
    void select(const char* name, int index) {
        window.findChild<QTabWidget*>(QString::fromLatin1(name))->setCurrentIndex(index);
    }

    QWidget window;
    PropBundle bundle{purchaseFixture()};
    bool windowThere = true;
    bool loadingInputTab = false;
    bool settingMainTab = false;
    bool destroying = false;
    bool ignoring = false;
    std::vector<int> entryRuns, analysisRuns, spreadsheets;
};

}  // namespace

TEST_F(HostedDispatchTest, ThePageShownRunsOnTheHostsWindowWithTheGuardInItsFlag) {
    select("BtnNotebook", 0);
    select("DataEntryTabControl", 3);
    ShowBtnNotebookTab();
    EXPECT_EQ(entryRuns, std::vector<int>{3});
    EXPECT_FALSE(loadingInputTab);

    select("BtnNotebook", 1);
    select("DataAnalysisTabControl", 1);
    ShowDataAnalysisTab();
    EXPECT_EQ(analysisRuns, std::vector<int>{1});

    select("DataAnalysisTabControl", 2);  // the window's own spreadsheet page, on its tab's section
    select("SpreadGridTabControl", 5);
    msgs().answer(2);  // the spreadsheet notice: "Remind me again next time"
    ShowDataAnalysisTab();
    EXPECT_EQ(spreadsheets, std::vector<int>{5});
}

TEST_F(HostedDispatchTest, TheHostsFlagsAndIgnoredChangesStopTheRefresh) {
    select("BtnNotebook", 1);
    select("DataAnalysisTabControl", 0);
    ignoring = true;
    ShowDataAnalysisTab();
    EXPECT_TRUE(analysisRuns.empty());
    {
        LoadingFirstPropertyScope first;
        ShowDataAnalysisTab();
    }
    EXPECT_EQ(analysisRuns, std::vector<int>{0});
    ignoring = false;
    for (bool* flag : {&settingMainTab, &destroying}) {
        *flag = true;
        ShowDataAnalysisTab();
        ShowBtnNotebookTab();
        *flag = false;
    }
    EXPECT_EQ(analysisRuns, std::vector<int>{0});
    EXPECT_TRUE(entryRuns.empty());

    loadingInputTab = true;  // a page is being filled: the guard is not free
    EXPECT_FALSE(BeginLoadingInputTab());
    select("BtnNotebook", 0);
    ShowDataEntryTab();
    EXPECT_TRUE(entryRuns.empty());
    EXPECT_TRUE(loadingInputTab);
}

TEST_F(HostedDispatchTest, WithoutAWindowNothingRuns) {
    for (bool hostEmpty : {false, true}) {
        SCOPED_TRACE(hostEmpty ? "no host" : "a host without a window");
        windowThere = false;
        if (hostEmpty)
            pageDispatchHost() = TPageDispatchHost{};
        select("BtnNotebook", 1);
        select("DataAnalysisTabControl", 2);
        EXPECT_FALSE(BeginLoadingInputTab());
        ClearLoadingInputTab();
        EndLoadingInputTab();
        ShowDataEntryTab();
        ShowDataAnalysisTab();
        ShowBtnNotebookTab();
        ShowChartsTab();
        if (hostEmpty)
            ShowSpreadsheet(bundle.go, 3);  // the default spreadsheet routine has no window to go to
        EXPECT_TRUE(entryRuns.empty());
        EXPECT_TRUE(analysisRuns.empty());
        EXPECT_TRUE(spreadsheets.empty());
        EXPECT_FALSE(loadingInputTab);
    }
}

TEST_F(PageTest, TheApodPagesTabChangesGoThroughItsHost) {
    PropBundle b(purchaseFixture());
    ApodPage page;
    page.setBundle(&b.ao);
    page.yearBox()->setValue(1);
    // Another page selected, so the refresh changes both tab controls.
    page.expensesTabs()->setCurrentIndex(1 - ApodViewModel::EstimatedPage);
    page.reservesTabs()->setCurrentIndex(1 - ApodViewModel::WithoutReservesPage);
    bool resting = false;
    int hosted = 0;
    std::vector<bool> restingAtChange;
    for (QTabWidget* tabs : {page.expensesTabs(), page.reservesTabs()})
        QObject::connect(tabs, &QTabWidget::currentChanged, &page, [&](int) { restingAtChange.push_back(resting); });
    TApodPageHost host;
    host.changingTabInCode = [&](const std::function<void()>& change) {
        ++hosted;
        resting = true;
        change();
        resting = false;
    };
    page.setHost(host);
    page.ShowApodTab();
    EXPECT_EQ(page.expensesTabs()->currentIndex(), ApodViewModel::EstimatedPage);
    EXPECT_EQ(page.reservesTabs()->currentIndex(), ApodViewModel::WithoutReservesPage);
    EXPECT_EQ(hosted, 2);
    EXPECT_EQ(restingAtChange, (std::vector<bool>{true, true}));

    // Without a host the page stands alone and still selects by its data.
    page.setHost({});
    page.expensesTabs()->setCurrentIndex(1 - ApodViewModel::EstimatedPage);
    page.ShowApodTab();
    EXPECT_EQ(page.expensesTabs()->currentIndex(), ApodViewModel::EstimatedPage);
    EXPECT_EQ(hosted, 2);
}
