// The cost-recovery chart on real widgets named as the main window's (the
// data-entry notebook, CostRecChart, CostRecTrackBar) over a real
// projection: the title by the track bars' period, the points and year
// labels of the months, one point a year while reports print, nothing while
// another page shows, and one drawing per refresh when the window's refresh
// asks for the chart again.
#include "charts/chart_view.h"
#include "entry/tax/cost_rec_chart.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/model_services.h"
#include "model/result_arrays.h"
#include "state/cf_recs.h"
#include "tests/entry/entry_test_support.h"

#include <QDir>
#include <QSlider>
#include <QTabWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

namespace {

class CostRecChart : public testing::Test {
protected:
    void SetUp() override {
        modelServices().calcInitialized = [] { return true; };
        prop = purchaseWithTwoLoans();
        // Improvements worth recovering and a personal part over five years.
        prop.DR.cfUseBasisPct = true;
        prop.DR.cfLand = 20;
        prop.DR.cfImprov = 75;
        prop.DR.cfPersonal = 5;
        prop.DR.cfImprovCostRecoveryYrs = 27.5;
        prop.DR.cfPersonalCostRecoveryYrs = 10;  // ends around month 121
        for (int i = 0; i < 8; ++i)
            tabs.addTab(new QWidget, QString::number(i));
        chart = new QChartView(new QChart, tabs.widget(6));
        chart->setObjectName(QStringLiteral("CostRecChart"));
        track = new QSlider(tabs.widget(6));
        track->setObjectName(QStringLiteral("CostRecTrackBar"));
        track->setRange(1, 8);
        tabs.setCurrentIndex(6);
        cfRec.TrackbarPos = 2;
        cfRec.PrintingReports = false;
        costRecChartHost().window = [this] {
            return TCostRecChartWindow{&tabs, chart, track, &ao, &settingTrackBar};
        };
        costRecChartHost().refreshMainForm = [this] { ++refreshes; };
    }
    void TearDown() override { costRecChartHost() = {}; }

    QLineSeries* series() { return CostRecSeries(chart); }

    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    TRepReserves holder{&prop.RRD};
    TAllObj ao{&prop, ar.get(), yar.get(), &holder, nullptr, nullptr};
    QTabWidget tabs;
    QChartView* chart = nullptr;
    QSlider* track = nullptr;
    bool settingTrackBar = false;
    int refreshes = 0;
};

TEST_F(CostRecChart, TenYearsDrawFortyOnePointsOfTheAnnualRate) {
    RefreshCostRecChart();
    SetCostRecChartTitle();
    EXPECT_EQ(track->value(), 2);
    EXPECT_FALSE(settingTrackBar);
    EXPECT_EQ(chart->chart()->title(), "Cost Recovery, 10 Year Analysis Period");
    QLineSeries* s = series();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->objectName(), "CostRecSeries");
    ASSERT_EQ(s->count(), 41);
    const QStringList labels = ChartSeriesPointLabels(s);
    EXPECT_EQ(labels.mid(0, 5), (QStringList{"0", "  ", "  ", "  ", "1"}));
    EXPECT_EQ(labels.last(), "10");
    const auto& month = ar->cfCostRecImprovPersonalCapAddArrMonth;
    ASSERT_GT(month[2], 0);
    ASSERT_NE(month[121], month[120]);  // the last point really takes the month before
    for (int k = 0; k < 40; ++k)
        ASSERT_DOUBLE_EQ(s->at(k).y(), 12 * month[1 + 3 * k]) << k;
    EXPECT_DOUBLE_EQ(s->at(40).y(), 12 * month[120]);  // month 121 with month 120's value
    EXPECT_FALSE(s->pointsVisible());
    EXPECT_EQ(refreshes, 1);
    // A picture of it for a look.
    chart->resize(640, 400);
    QDir().mkpath(QStringLiteral(QA_BINARY_DIR "/test_output"));
    EXPECT_TRUE(chart->grab().save(QStringLiteral(QA_BINARY_DIR "/test_output/cost_recovery_chart.png")));

    // While reports print: one point a year.
    cfRec.PrintingReports = true;
    DrawCostRecChart();
    ASSERT_EQ(series()->count(), 11);
    EXPECT_DOUBLE_EQ(series()->at(1).y(), 12 * month[13]);
    EXPECT_DOUBLE_EQ(series()->at(10).y(), 12 * month[120]);
}

TEST_F(CostRecChart, ThePeriodFollowsTheTrackBars) {
    struct Case {
        int pos;
        int points;
        const char* title;
    };
    for (const Case c : {Case{1, 61, "Cost Recovery, 5 Year Analysis Period"},
                         Case{3, 16, "Cost Recovery, 15 Year Analysis Period"},
                         Case{8, 41, "Cost Recovery, 40 Year Analysis Period"}}) {
        SCOPED_TRACE(c.pos);
        cfRec.TrackbarPos = c.pos;
        RefreshCostRecChart();
        SetCostRecChartTitle();
        EXPECT_EQ(track->value(), c.pos);
        EXPECT_EQ(series()->count(), c.points);
        EXPECT_EQ(chart->chart()->title(), c.title);
    }
}

TEST_F(CostRecChart, AnotherPageShownLeavesTheChartAlone) {
    RefreshCostRecChart();
    SetCostRecChartTitle();
    const QString title = chart->chart()->title();
    tabs.setCurrentIndex(7);
    EXPECT_FALSE(CostRecTabShowing());
    cfRec.TrackbarPos = 4;
    RefreshCostRecChart();
    SetCostRecChartTitle();
    DrawCostRecChart();
    AddCostRecChartPoints(1, 13);
    EXPECT_EQ(chart->chart()->title(), title);
    EXPECT_EQ(series()->count(), 41);
    EXPECT_EQ(track->value(), 2);
    EXPECT_EQ(refreshes, 1);
    // Without a window nothing happens either.
    costRecChartHost() = {};
    EXPECT_FALSE(CostRecTabShowing());
    RefreshCostRecChart();
}

TEST_F(CostRecChart, ARefreshThatAsksForTheChartAgainDrawsOnce) {
    // Every drawing starts the series again at its first point.
    int draws = 0;
    QObject::connect(series(), &QXYSeries::pointAdded, [&](int index) { draws += index == 0 ? 1 : 0; });
    // The window's refresh fills the cost-recovery page, whose routine
    // refreshes the chart and sets its title.
    costRecChartHost().refreshMainForm = [&] {
        ++refreshes;
        RefreshCostRecChart();
        SetCostRecChartTitle();
    };
    RefreshCostRecChart();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(series()->count(), 41);
    EXPECT_EQ(draws, 1);
    // The next move refreshes again.
    cfRec.TrackbarPos = 1;
    RefreshCostRecChart();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(series()->count(), 61);
}

}  // namespace
