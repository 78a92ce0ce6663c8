#pragma once
// The small routines every line chart of the main window shares, on QtCharts:
// the title, the point markers, and month points with their year labels
// (ChartPoints decides which months are points).
//
// A point's horizontal position is its index in its series; the labels of a
// series' points are kept on the series (ChartSeriesPointLabels) and the
// bottom axis shows the year labels at their points (ShowChartPointLabels).

#include <QString>
#include <QStringList>

class QChartView;
class QXYSeries;
struct ChartPoint;

// The chart's title in Arial 13, plain (QtCharts draws it above the plot).
void SetChartTitle(QChartView* chart, const QString& text);
// Shows or hides the point markers of every series of the chart.
void SetChartSeriesPointsVisible(QChartView* chart, bool show);
// Adds the value as the series' next point, with its label, when month i is a
// point month of a chart of ChartYearCount() years (see ChartPoints::forMonth).
void AddChartYearPoint(QXYSeries* series, int i, bool annualOnly, double value);
// Appends one ready point (its label kept with it).
void AppendChartPoint(QXYSeries* series, const ChartPoint& point);
// Empties the series: its points and their labels.
void ClearChartSeries(QXYSeries* series);
// The labels of the series' points, in order.
QStringList ChartSeriesPointLabels(const QXYSeries* series);
// The bottom axis shows the labels of the series' points that are not blank,
// each at its point; the left axis spans the values. The series is attached
// to both axes (made when the chart has none).
void ShowChartPointLabels(QChartView* chart, QXYSeries* series);
// Hides the minor ticks of the chart's bottom axis.
void HideChartBottomMinorTicks(QChartView* chart);
// Undoes any zoom of the chart.
void ResetChartZoom(QChartView* chart);

// --- Charts drawn from a ChartData -------------------------------------------

class QChart;
struct ChartData;

// The look of every chart of the main window: no axis lines, no 3-D, line
// pens of width 4, background $FFFFFAFA (snow), legend on top.
void ApplyChartLook(QChartView* chart);
// The footer title under the chart, Arial 13 plain; ChartFooterTitle reads it.
void SetChartFooterTitle(QChart* chart, const QString& text);
QString ChartFooterTitle(const QChartView* chart);
// Replaces everything the chart shows with the data: a line series per active
// series (x = point index, pen 4, the series' colour), its markers as a
// scatter twin shown only with showPoints, the bottom axis labelled with the
// first active series' non-blank labels, the value axis on nice ticks in the
// data's y kind. No axis lines, legend on top. Titles are left to the caller.
void FillChart(QChart* chart, const ChartData& data, bool showPoints);
// The screen chart: its look, FillChart, the footer title, zoom undone.
void showChart(QChartView* view, const ChartData& data, bool showPoints);
// The text of a value-axis tick in the y kind (money from our formatter,
// " #0.00 %", " #0.00").
QString ChartValueLabel(int yKind, double value, double step);
