// The month points of the line charts on a QtCharts series: the points with
// their labels, the title and the point markers.
#include "analysis/core/chart_points.h"
#include "charts/chart_view.h"
#include "state/cf_recs.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

namespace {

TEST(ChartView, YearPointsReachTheSeriesWithTheirLabels) {
    cfRec.TrackbarPos = 2;
    QChartView view(new QChart);
    auto* series = new QLineSeries;
    view.chart()->addSeries(series);
    for (int i = 1; i <= 121; ++i)
        AddChartYearPoint(series, i, false, 100.0 + i);
    ASSERT_EQ(series->count(), 41);
    EXPECT_EQ(series->at(0), QPointF(0, 101));
    EXPECT_EQ(series->at(1), QPointF(1, 104));  // month 4 at index 1
    EXPECT_EQ(series->at(40), QPointF(40, 221));
    const QStringList labels = ChartSeriesPointLabels(series);
    EXPECT_EQ(labels.mid(0, 5), (QStringList{"0", "  ", "  ", "  ", "1"}));
    EXPECT_EQ(labels.last(), "10");

    // The bottom axis shows the year labels at their points.
    ShowChartPointLabels(&view, series);
    auto* bottom = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->categoriesLabels().size(), 11);
    EXPECT_EQ(bottom->endValue(QStringLiteral("1")), 4);
    EXPECT_EQ(bottom->endValue(QStringLiteral("10")), 40);

    // Printing: one point a year.
    ClearChartSeries(series);
    EXPECT_EQ(series->count(), 0);
    EXPECT_TRUE(ChartSeriesPointLabels(series).isEmpty());
    for (int i = 1; i <= 121; ++i)
        AddChartYearPoint(series, i, true, 100.0 + i);
    EXPECT_EQ(series->count(), 11);
    EXPECT_EQ(series->at(1), QPointF(1, 113));
}

TEST(ChartView, TitleAndMarkersApplyToTheWholeChart) {
    QChartView view(new QChart);
    auto* a = new QLineSeries;
    auto* b = new QLineSeries;
    view.chart()->addSeries(a);
    view.chart()->addSeries(b);
    SetChartTitle(&view, QStringLiteral("Cost Recovery, 10 Year Analysis Period"));
    EXPECT_EQ(view.chart()->title(), QStringLiteral("Cost Recovery, 10 Year Analysis Period"));
    EXPECT_EQ(view.chart()->titleFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(view.chart()->titleFont().pointSize(), 13);
    for (bool show : {true, false}) {
        SetChartSeriesPointsVisible(&view, show);
        EXPECT_EQ(a->pointsVisible(), show);
        EXPECT_EQ(b->pointsVisible(), show);
    }
    // Without a chart nothing happens.
    SetChartTitle(nullptr, QStringLiteral("x"));
    SetChartSeriesPointsVisible(nullptr, true);
    AddChartYearPoint(nullptr, 1, false, 1);
}

// A series below zero (the reserves' shortfall) takes the value axis below $0
// with it, so the shortfall shows under the balance, however it is drawn.
TEST(ChartView, ASeriesBelowZeroTakesTheValueAxisBelowZero) {
    ChartData data;
    data.yKind = ChartYKind::Money;
    ChartSeriesData balance;
    balance.title = QStringLiteral("Reserve Balance");
    ChartSeriesData shortfall;
    shortfall.title = QStringLiteral("Shortfall");
    const double balances[] = {1000, 500, 0, 0};
    const double shortfalls[] = {0, 0, -300, -700};
    for (int k = 0; k < 4; ++k) {
        balance.points.append({0, QString::number(k), balances[k]});
        shortfall.points.append({0, QString::number(k), shortfalls[k]});
    }
    data.series = {balance, shortfall};
    QChartView view(new QChart);
    for (int round = 0; round < 2; ++round) {  // the first showing, then the update in place
        SCOPED_TRACE(round);
        showChart(&view, data, false);
        auto* left = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Vertical).value(0));
        ASSERT_NE(left, nullptr);
        EXPECT_LE(left->min(), -700);
        EXPECT_GE(left->max(), 1000);
        EXPECT_LE(left->startValue(), -700);
    }
}

}  // namespace
