// The "CapAdd/Res" page's routines: the grids' columns and rows, the check
// of the future grid, the funding panel, the reserves chart and its titles,
// headless and on widgets of the test's own.
#include "charts/chart_view.h"
#include "analysis/pages/capadd_res_fill.h"
#include "analysis/pages/capadd_res_page.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/ui/grid_obj.h"
#include "model/property_enums.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "state/cf_recs.h"
#include "app/handlers/window_targets.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/model/reference_properties.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QtCharts/QChartView>

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::pair<int, int>>;

// CapAddFutureCheckMessage takes the edited column and every row, and returns at most one text
// however many rows are wrong. Columns 1 and 2 get no message even with a wrong row, because a
// year and its month are entered one after the other and the row is half done in between.
TEST(CapAddResFill, TheFutureCheckReportsOnceAndNeverForTheYearOrMonthColumn) {
    const QString message = QStringLiteral("Valid Months are 1 to 12.;;Valid Years are 1 to 40");
    struct Case {
        const char* what;
        int column;
        // Each pair is (year, month). {0, 0} counts as an empty row and passes, while {0, 4} is
        // wrong because a month needs a year.
        Rows rows;
        bool reported;
    };
    const Case cases[] = {
        {"year 3, month 0", 3, {{3, 0}}, true},
        {"an empty row", 3, {{0, 0}}, false},
        {"a good row", 4, {{3, 7}, {0, 0}}, false},
        {"the Year column", 1, {{3, 0}}, false},
        {"the Month column", 2, {{0, 5}}, false},
        {"two wrong rows", 5, {{41, 1}, {1, 13}}, true},
        {"negative", 3, {{-1, 2}}, true},
        {"month without year", 3, {{0, 4}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional means nothing to report, so the text is compared only when there is
        // one.
        const std::optional<QString> m = CapAddFutureCheckMessage(c.column, c.rows);
        EXPECT_EQ(m.has_value(), c.reported);
        if (m) {
            EXPECT_EQ(*m, message);
        }
    }
}

// A cell committed to a future row: refused (the message of valid years and
// months) when the row could not hold it, as the row's cells stand.
TEST(CapAddResFill, ACellIsRefusedWhenItLeavesAnAdditionInNoMonth) {
    const QString message = QStringLiteral("Valid Months are 1 to 12.;;Valid Years are 1 to 40");
    // The texts are indexed from 0 but the columns from 1: row[0] is column 1, the year, and
    // row[4] is column 5, the recovery period.
    const QStringList roof = {"2", "6", "Roof", "15,000.00", "27.5"};
    const QStringList empty = {"", "", "", "", ""};
    const QStringList olderFile = {"0", "0", "Roof", "15,000.00", "27.5"};  // in no month already
    struct Case {
        const char* what;
        QStringList row;
        int column;
        QString text;
        bool refused;
    };
    // The new text is judged together with the row's other cells. Year "0" is refused in the roof
    // row because its description and amounts would be left in no month, yet a year alone in an
    // empty row passes, since nothing is lost there. A row that already had no month stays
    // editable one cell at a time, so year "2" is accepted while the month is still "0".
    const Case cases[] = {
        {"year 41", roof, 1, "41", true},
        {"month 13", roof, 2, "13", true},
        {"year 0 under an addition", roof, 1, "0", true},
        {"year emptied under an addition", roof, 1, "", true},
        {"month 0 under an addition", roof, 2, "0", true},
        {"another year", roof, 1, "40", false},
        {"another month", roof, 2, "1", false},
        {"another amount", roof, 4, "9,000", false},
        {"the amount emptied", roof, 4, "", false},
        {"an amount in an empty row", empty, 4, "5,000", true},
        {"a description in an empty row", empty, 3, "Roof", true},
        {"a period in an empty row", empty, 5, "27.5", true},
        {"a blank description in an empty row", empty, 3, "  ", false},
        {"a year in an empty row", empty, 1, "2", false},
        {"a month in an empty row", empty, 2, "6", false},
        {"an amount after the year alone", {"2", "", "", "", ""}, 4, "5,000", true},
        {"an amount after year and month", {"2", "6", "", "", ""}, 4, "5,000", false},
        {"the last addition emptied, then the year", {"2", "6", "", "0.00", "0.0"}, 1, "", false},
        {"an older file's row: its year", olderFile, 1, "2", false},
        {"an older file's row: its month", {"2", "0", "Roof", "15,000.00", "27.5"}, 2, "6", false},
        {"an older file's row: its amount", olderFile, 4, "1,000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An accepted cell gives an empty text. Converting both sides to std::string makes a null
        // and an empty QString compare equal.
        EXPECT_EQ(CapAddFutureCellRefusal(c.column, c.text, c.row).toStdString(),
                  (c.refused ? message : QString()).toStdString());
    }
}

TEST(CapAddResFill, ColumnsCaptionsTitlesAndTheFundingLine) {
    // The sizes are asserted first because the lines below index into the lists. These lists leave
    // out the grid's column 0, so entry [4] describes grid column 5.
    ASSERT_EQ(CapAddHistoryColumns().size(), 4u);
    ASSERT_EQ(CapAddFutureColumns().size(), 5u);
    EXPECT_STREQ(CapAddHistoryColumns()[0].header, "Date");
    EXPECT_EQ(CapAddHistoryColumns()[1].maxLength, 21);
    EXPECT_STREQ(CapAddFutureColumns()[4].header, "Recovery Period (Years)");
    EXPECT_EQ(CapAddFutureColumns()[1].width, 44);

    EXPECT_EQ(CapAddUpfrontCaption(TcfAnalType::cfPortfolio), "Historical Funding");
    EXPECT_EQ(CapAddUpfrontCaption(TcfAnalType::cfPurchase), "Up-front Funding");
    // The second argument is the slider position, at five years a step: 2 gives 10 years and 3
    // gives 15.
    EXPECT_EQ(CapAddChartTitle(false, 2), "Cost Recovery History, 10 Year Analysis Period (Year 0 is Today)");
    EXPECT_EQ(CapAddChartTitle(true, 3), "Cost Recovery and Funded Reserves, 15 Year Analysis Period");

    // stRoundDollars is shared by the whole program, so it is saved here and put back below. The
    // checks in between are EXPECTs, which do not leave the test early and skip the restore.
    const bool saved = stRoundDollars;
    stRoundDollars = false;
    EXPECT_EQ(RepResPctGoiMathText(120000, 5), "$120,000.00 = $6,000.00");
    stRoundDollars = true;
    EXPECT_EQ(RepResPctGoiMathText(120000, 5), "$120,000 = $6,000");
    stRoundDollars = saved;

    TcfCapAddFutureRec rec;
    // Months are numbered from 1 across the years: (3 - 1) * 12 + 3 = 27. The row texts split this
    // number back into a year and a month.
    rec.cfCapAddMonth = 27;  // year 3, month 3
    rec.cfCapAddDesc = QStringLiteral("Roof");
    rec.cfCapAddAmount = 12000;
    rec.cfCapAddPeriod = 27.5;
    const QStringList row = CapAddFutureRowTexts(rec);
    ASSERT_EQ(row.size(), 5);
    EXPECT_EQ(row[0], "3");
    EXPECT_EQ(row[1], "3");
    EXPECT_EQ(row[2], "Roof");
    EXPECT_EQ(row[4], "27.5");
    EXPECT_EQ(CapAddFutureRowTexts(TcfCapAddFutureRec{})[0], "");  // month index 0: an empty row
}

TEST(CapAddResFill, TheChartIsRedWhenAnyMonthIsShortAndEmptyInTheHistoryView) {
    PropBundle b;
    // The month arrays are used from index 1 up to and including MaxMonthArr.
    for (int m = 1; m <= MaxMonthArr; ++m)
        b.ar->cfRepResArrMonthBalanceGt0[m] = 100.0 * m;
    const ChartData green = CapAddChartData(b.ao, true, 121, 10, false);
    ASSERT_EQ(green.series.size(), 2u);
    EXPECT_EQ(green.series[1].colour, kCapAddShortfallGreen);
    // Ten years in quarterly steps give 10 * 4 + 1 = 41 points, with both ends counted: months 1,
    // 4, 7 and so on up to 121.
    EXPECT_EQ(green.series[0].points.size(), 41);
    // Month 100 lies inside the 121 months of the 10-year chart, so a single short month is enough
    // to turn the whole line red.
    b.ar->cfRepResArrMonthShortfall[100] = 5;
    const ChartData red = CapAddChartData(b.ao, true, 121, 10, false);
    EXPECT_EQ(red.series[1].colour, kCapAddShortfallRed);
    // Month 100 lies beyond a 5-year chart: green again.
    EXPECT_EQ(CapAddChartData(b.ao, true, 61, 5, false).series[1].colour, kCapAddShortfallGreen);
    // The shortfall in month 100 is still set here, which shows that the history view leaves both
    // series out whatever the results hold.
    const ChartData history = CapAddChartData(b.ao, false, 121, 10, false);
    EXPECT_FALSE(history.series[0].active);
    EXPECT_FALSE(history.series[1].active);
    EXPECT_TRUE(history.series[0].points.empty());
}

// The page's controls as the test's own widgets.
class CapAddResPageTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Position 2 stands for a 10-year chart, which the titles and the slider checks below rely
        // on.
        cfRec.TrackbarPos = 2;
        history = std::make_unique<GridObj>(&historyGrid);
        future = std::make_unique<GridObj>(&futureGrid);
        // The order matters: the tests expect index 1 to be the percent of GOI, both in this list
        // and in the method tabs.
        combo.addItems({QStringLiteral("Annual Dollar Amount"), QStringLiteral("Annual Percent of GOI")});
        for (const char* t : {"Dollars", "Percent of GOI", "Detailed Reserve Budget"})
            methods.addTab(new QWidget, QString::fromLatin1(t));
        upfront.addTab(new QWidget, QStringLiteral("Annual Funding"));
        // The "?" is a caption the page has to replace, so a later check of this tab's text proves
        // that the fill has set it.
        upfront.addTab(new QWidget, QStringLiteral("?"));
        for (const char* t : {"Historical Capital Additions", "Future Capital Additions", "Funded Replacement Reserves"})
            capAdd.addTab(new QWidget, QString::fromLatin1(t));
        track.setRange(1, 8);
        // The widgets are collected anew at each call, so a bundle replaced by use() is picked up
        // without installing the host again.
        capAddResHost().window = [this] {
            TCapAddResWidgets w;
            w.history = history.get();
            w.future = future.get();
            w.fundingCombo = &combo;
            w.fundingMethodTabs = &methods;
            w.dollarsEdit = &dollars;
            w.pctGoiEdit = &pct;
            w.pctGoiMathLbl = &math;
            w.annualUpfrontTabs = &upfront;
            w.buyerFundingEdit = &buyer;
            w.sellerFundingEdit = &seller;
            w.capAddTabs = &capAdd;
            w.chart = &chart;
            w.trackBar = &track;
            w.ao = &b->ao;
            w.pageShowing = [] { return true; };
            return w;
        };
    }
    void TearDown() override {
        // The host outlives the test and its callbacks hold this fixture's address, so they are
        // dropped before the fixture goes away.
        capAddResHost() = TCapAddResHost{};
        PageTest::TearDown();
    }
    // Call this before the page is shown. The previous bundle is destroyed, and pointers taken
    // from it no longer hold.
    void use(const TProperty& p) { b = std::make_unique<PropBundle>(p); }

    QTableWidget historyGrid, futureGrid;
    // Declared after the tables they wrap, so they are destroyed before them.
    std::unique_ptr<GridObj> history, future;
    QComboBox combo;
    QTabWidget methods, upfront, capAdd;
    QLineEdit dollars, pct, buyer, seller;
    QLabel math;
    QChartView chart;
    QSlider track;
    // Tests that never call use() run on this purchase property.
    std::unique_ptr<PropBundle> b = std::make_unique<PropBundle>(purchaseFixture());
};

TEST_F(CapAddResPageTest, ABuyersPageShowsItsGridsFundingAndChart) {
    TProperty p = purchaseFixture();
    p.DR.cfCapAddFutureRecArr[1].cfCapAddMonth = 27;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddDesc = QStringLiteral("Roof");
    p.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 12000;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddPeriod = 27.5;
    p.RRD.AnnualMode = TRepResAnnualMode::mPctGOI;
    p.RRD.AnnualPctGOI = 5;
    use(p);
    ShowCapAddResTabBody();
    // Five data columns plus the grid's own column 0. The history grid has 4 + 1 = 5 in the same
    // way.
    ASSERT_EQ(futureGrid.columnCount(), 6);
    EXPECT_EQ(future->GetStr(3, future->GetTopDataRowIndex()), "Roof");
    EXPECT_EQ(future->GetInt(1, future->GetTopDataRowIndex()), 3);
    EXPECT_EQ(historyGrid.columnCount(), 5);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(methods.currentIndex(), 1);
    EXPECT_EQ(pct.text(), "5.00%");  // a percent with two decimals, as the mover reads it
    {
        // In the property's own dollar rounding.
        RoundDollarsScope rounding(p.DR.cfRoundDollars);
        EXPECT_EQ(math.text(), RepResPctGoiMathText(b->yar->cfGOIArrYear[1], 5));
    }
    // Rules out a math line that matches above only because both of its amounts are zero.
    EXPECT_TRUE(b->yar->cfGOIArrYear[1] > 0);
    EXPECT_EQ(upfront.tabText(1), "Up-front Funding");
    EXPECT_EQ(ChartFooterTitle(&chart), "Cost Recovery and Funded Reserves, 10 Year Analysis Period");
    EXPECT_EQ(track.value(), 2);
    // No tab was selected by the test, so the tabs started on index 0, the history. A buyer still
    // ends up in the future view.
    EXPECT_TRUE(IsCapAddFutureShowing());
}

TEST_F(CapAddResPageTest, AnOwnersHistoryShowsNoSeriesAndTheHistoryTitle) {
    use(referenceR3());
    capAdd.setCurrentIndex(0);
    ShowCapAddResTabBody();
    EXPECT_FALSE(IsCapAddFutureShowing());
    EXPECT_EQ(upfront.tabText(1), "Historical Funding");
    EXPECT_EQ(ChartFooterTitle(&chart), "Cost Recovery History, 10 Year Analysis Period (Year 0 is Today)");
    // Series that are not active are left out of the chart altogether, not added without points.
    EXPECT_TRUE(chart.chart()->series().isEmpty());
    capAdd.setCurrentIndex(1);
    // The answer follows the selected tab at once, with no new fill of the page.
    EXPECT_TRUE(IsCapAddFutureShowing());
}

TEST_F(CapAddResPageTest, TheFutureGridsCheckShowsOneMessageForItsWrongRows) {
    ShowCapAddResTabBody();
    const int top = future->GetTopDataRowIndex();
    // The cells of the second data row are written below, so the table is first grown until it has
    // enough rows.
    while (future->GetDataRowCount() < 3)
        futureGrid.setRowCount(futureGrid.rowCount() + 1);
    future->PutInt(1, top, 3);  // year 3, month 0
    // The arguments are column, row, value. The second row becomes year 2, month 13, so two rows
    // are wrong at the same time.
    future->PutInt(2, top + 1, 13);
    future->PutInt(1, top + 1, 2);
    ValidateCapAddFutureCell(1, top);
    ValidateCapAddFutureCell(2, top);
    EXPECT_TRUE(msgs().texts().isEmpty());
    ValidateCapAddFutureCell(3, top);
    // Two wrong rows, one message. The assert also protects the index on the next line.
    ASSERT_EQ(msgs().texts().size(), 1);
    EXPECT_TRUE(msgs().texts()[0].contains(QStringLiteral("Valid Months are 1 to 12.")));
}

// On the program's main window, with the data-entry entry 5 switched to the
// page's routine as the integration does.
class CapAddResOnTheWindowTest : public MainWindowPageTest {};

TEST_F(CapAddResOnTheWindowTest, TheWindowsGridsChartAndCheckUseThePageRoutines) {
    TProperty p = purchaseFixture();
    p.DR.cfCapAddFutureRecArr[1].cfCapAddMonth = 27;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddDesc = QStringLiteral("Roof");
    fm->FProp->Assign(p);
    cfRec.TrackbarPos = 2;
    // Index 5 here is the same number as the DataEntryTabControl page selected below;
    // ShowDataEntryTab reaches the routine through this entry.
    pageDispatch().dataEntryPages[5] = [] { ShowCapAddResTabBody(); };
    select("BtnNotebook", 0);
    select("DataEntryTabControl", 5);
    ShowDataEntryTab();
    GridObj* future = fm->FCapAddFutureGridObj.get();
    ASSERT_NE(future, nullptr);
    const int top = future->GetTopDataRowIndex();
    EXPECT_EQ(future->GetStr(3, top), "Roof");
    EXPECT_EQ(ChartFooterTitle(fm->ctrl<QChartView>(QStringLiteral("CapAddChart"))),
              "Cost Recovery and Funded Reserves, 10 Year Analysis Period");
    // Only the month is overwritten; the year 3 that came from month 27 stays, which makes the row
    // wrong.
    future->PutInt(2, top, 0);  // year 3, month 0
    ASSERT_TRUE(windowTargets().ValidateCapAddFutureCell);
    windowTargets().ValidateCapAddFutureCell(1, top);
    EXPECT_TRUE(msgs().texts().isEmpty());
    windowTargets().ValidateCapAddFutureCell(4, top);
    EXPECT_EQ(msgs().texts().size(), 1);
}

}  // namespace

namespace {

// The tab change and grid timers through the host's edit-session calls.
TEST_F(CapAddResPageTest, TheTabChangeAndGridTimersMoveTheValuesAndRefresh) {
    int changed = 0, moved = 0;
    bool ignore = false;
    bool setting = false;
    // These callbacks refer to locals of the test body, so they may run only while it does.
    // TearDown clears the host afterwards.
    capAddResHost().ignoreControlChange = [&] { return ignore; };
    capAddResHost().setPropChanged = [&] { ++changed; };
    bool edited = false;  // the page holds a change the move takes into the property
    // A copy of the fixture's callback, taken before it is replaced below. The new one calls this
    // copy; going through the host instead would make it call itself without end.
    const auto window = capAddResHost().window;
    capAddResHost().moveEditsToProp = [&, window] {
        ++moved;
        // The amount grows by 1 only while edited is set, so a move can be made with or without a
        // real change to the property.
        if (TAllObj* ao = window().ao; edited && ao && ao->Prop)
            ao->Prop->DR.cfCapAddFutureRecArr[1].cfCapAddAmount += 1;
    };
    capAddResHost().window = [&, window] {
        TCapAddResWidgets w = window();
        w.settingTabControlIndex = &setting;
        return w;
    };
    // With this flag set the handler returns before it moves anything, so a tab selected by the
    // program does not count as a user's edit.
    setting = true;
    HandleCapAddTabChange();  // a tab set in code
    EXPECT_EQ(moved, 0);
    setting = false;
    // The move is made, but the property is the same afterwards, so setPropChanged is not called:
    // moved is 1 and changed stays 0.
    HandleCapAddTabChange();  // nothing changed on the page: no change mark
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(moved, 1);
    ASSERT_TRUE(window().ao && window().ao->Prop);
    edited = true;
    HandleCapAddTabChange();
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(moved, 2);
    // (The page refresh takes the input-page guard: without a window it does nothing.)
    EXPECT_EQ(historyGrid.columnCount(), 0);
    // While changes are ignored, the future grid's timer makes no move, so the count stays at 2.
    ignore = true;
    HandleCapAddFutureGridTimer();
    EXPECT_EQ(moved, 2);
    ignore = false;
    // The page was never filled in this test, so the slider still stands at its minimum of 1.
    // Position 2 matches the 10 years in the title checked below.
    track.setValue(2);
    HandleCapAddFutureGridTimer();
    HandleCapAddHistGridTimer();
    // Each timer moves once, 2 + 2 = 4. As edited is still set, each also marks a change, 1 + 2 =
    // 3.
    EXPECT_EQ(moved, 4);
    EXPECT_EQ(changed, 3);
    // The timers redraw the chart.
    EXPECT_EQ(ChartFooterTitle(&chart), "Cost Recovery and Funded Reserves, 10 Year Analysis Period");
}

}  // namespace
