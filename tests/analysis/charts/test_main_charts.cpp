// The Charts page on the program's real main window: the three charts drawn
// through the page dispatch, the shared year position of the track bars, and
// the screen charts left as they are while the chart pages print.
#include "charts/chart_view.h"
#include "analysis/charts/main_charts.h"
#include "analysis/core/property_report_plan.h"
#include "reports/engine/rp_output.h"
#include "reports/property/print_run.h"
#include "tests/analysis/pages/main_window_fixture.h"

#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <gtest/gtest.h>

namespace {

// Drives the charts the way a user does, by choosing tabs and moving a track bar on the main
// window, then reads the QtCharts series and titles back. SetUp must load the property and set the
// shared year position before a tab is chosen, because the tab change draws from both. The tests
// look a view up by control name and compare its line names, title and point count, and the print
// test takes these before the run and compares them again after it.
class MainChartsTest : public MainWindowPageTest {
protected:
    void SetUp() override {
        MainWindowPageTest::SetUp();
        fm->FProp->Assign(purchaseFixture());
        // Position 2 means 10 years, as position 4 gives 20 in the track bar test. The position is
        // global, so a value left by an earlier test would change the titles expected here.
        cfRec.TrackbarPos = 2;
        fm->FInitialized = true;
        ASSERT_NE(mainWindowEntry(), nullptr);  // the window's handlers
    }
    QChartView* chart(const char* name) { return fm->ctrl<QChartView>(QString::fromLatin1(name)); }
    // The chart's tab chosen as a user does: the tab's change handler draws it.
    void chooseChart(int page) {
        QTabWidget* tabs = fm->tabControl(QStringLiteral("ChartsTabControl"));
        // QTabWidget signals a change only when the index differs, so a page already showing is
        // left first. With three tabs, page 2 goes to (2 + 1) % 3 = 0 and then back to 2.
        if (tabs->currentIndex() == page)
            tabs->setCurrentIndex((page + 1) % tabs->count());
        tabs->setCurrentIndex(page);
    }
    QStringList lineNames(QChartView* view) {
        QStringList out;
        for (QAbstractSeries* s : view->chart()->series())
            if (!qobject_cast<QScatterSeries*>(s))
                out << s->name();
        return out;
    }
};

TEST_F(MainChartsTest, TheDispatchDrawsEachChartWithItsSeriesAndTitle) {
    struct Case {
        int page;
        const char* chart;
        QStringList series;
        QString title;
    };
    const Case cases[] = {
        {0, "AnnualChart", {"Cash Flow (BT)", "Cash Flow (AT)"}, "Annual Values, 10 Year Analysis Period"},
        {1, "EquityChart", {"Price", "Net Equity", "Loan"}, "Net Equity over 10 Years"},
        {2,
         "ComparisonChart",
         {"Bank CD", "Mutual Fund", "Property"},
         "Before-tax accumulation over 10 Years. Property value is less cost to sell."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chart);
        chooseChart(c.page);
        QChartView* view = chart(c.chart);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(lineNames(view), c.series);
        EXPECT_EQ(ChartFooterTitle(view), c.title);
        // Ten years on screen: a point every third month.
        auto* line = qobject_cast<QLineSeries*>(view->chart()->series().value(0));
        ASSERT_NE(line, nullptr);
        // Every third month from 1 to 121 gives 120 / 3 + 1 = 41 points; the range leaves room for
        // a line up to two points shorter.
        EXPECT_GE(line->count(), 39);
        EXPECT_LE(line->count(), 41);
    }
}

TEST_F(MainChartsTest, MovingTheEquityTrackBarSetsTheYearsOfTheNextCashFlowChart) {
    chooseChart(1);
    QSlider* equityBar = fm->ctrl<QSlider>(QStringLiteral("EquityTrackBar"));
    ASSERT_NE(equityBar, nullptr);
    // Dragged to 4 and let go.
    equityBar->setSliderDown(true);
    equityBar->setValue(4);
    // Letting go emits sliderReleased, so the handlers see a whole drag and not just a new value.
    equityBar->setSliderDown(false);
    EXPECT_EQ(cfRec.TrackbarPos, 4);
    EXPECT_EQ(ChartFooterTitle(chart("EquityChart")), "Net Equity over 20 Years");
    chooseChart(0);
    EXPECT_EQ(ChartFooterTitle(chart("AnnualChart")), "Annual Values, 20 Year Analysis Period");
    EXPECT_EQ(fm->ctrl<QSlider>(QStringLiteral("AnnualTrackBar"))->value(), 4);
}

TEST_F(MainChartsTest, PrintingTheChartPagesLeavesTheScreenChartsAlone) {
    chooseChart(0);
    QChartView* view = chart("AnnualChart");
    QWidget* parent = view->parentWidget();
    const QStringList names = lineNames(view);
    const QString title = ChartFooterTitle(view);
    // A printed line has one point a year, so drawing the print into this series would change its
    // count even with the same 10 years.
    const int points = qobject_cast<QLineSeries*>(view->chart()->series().value(0))->count();

    QList<TPropReportCall> plan;
    for (TPropReportSection s :
         {TPropReportSection::CashFlowChart, TPropReportSection::EquityChart, TPropReportSection::ComparisonChart}) {
        TPropReportCall c;
        c.Section = s;
        c.ChartYears = 10;
        plan << c;
    }
    TPropReportContext ctx;
    ctx.GO = fm->FGO.get();
    QTemporaryDir dir;
    rpInstallPdfSink(dir.filePath(QStringLiteral("charts.pdf")));
    EXPECT_TRUE(PrintSelectedReports(plan, ctx));

    EXPECT_EQ(view->parentWidget(), parent);
    EXPECT_EQ(lineNames(view), names);
    EXPECT_EQ(ChartFooterTitle(view), title);
    EXPECT_EQ(qobject_cast<QLineSeries*>(view->chart()->series().value(0))->count(), points);
    // Checked while dir is in scope, since QTemporaryDir deletes the folder when it is destroyed.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("charts.pdf"))));
}

}  // namespace
