/*
 * Puts titles, points, axes and zoom on a Qt chart view. An XY series holds only numbers, so the
 * label texts sit beside it in a string list, kept as a dynamic property of the series and indexed
 * like its points. Appending and clearing change both together. ShowChartPointLabels turns that
 * list into the bottom axis and fits the left axis to the values, so it has to run after the
 * points are in.
 */
#include "analysis/charts/chart_view.h"

#include "analysis/charts/chart_points.h"
#include "common/text/text_prims.h"

#include <QFont>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <algorithm>

namespace {

const char* const kLabelsProperty = "chartPointLabels";

QChart* chartOf(QChartView* view) { return view ? view->chart() : nullptr; }

QAbstractAxis* firstAxis(QChart* chart, Qt::Alignment alignment) {
    // Qt filters axes by orientation only, so an axis on the opposite side has to be ruled out by
    // its alignment.
    const QList<QAbstractAxis*> axes = chart->axes(alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    for (QAbstractAxis* a : axes)
        if (a->alignment() == alignment)
            return a;
    return nullptr;
}

}  // namespace

void SetChartTitle(QChartView* chart, const QString& text) {
    QChart* c = chartOf(chart);
    if (!c)
        return;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(13);
    c->setTitleFont(font);
    c->setTitle(text);
}

void SetChartSeriesPointsVisible(QChartView* chart, bool show) {
    QChart* c = chartOf(chart);
    if (!c)
        return;
    for (QAbstractSeries* s : c->series())
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            xy->setPointsVisible(show);
}

void AddChartYearPoint(QXYSeries* series, int i, bool annualOnly, double value) {
    const std::optional<QString> label = ChartPoints::forMonth(i, ChartYearCount(), annualOnly);
    if (label)
        AppendChartPoint(series, {i, *label, value});
}

void AppendChartPoint(QXYSeries* series, const ChartPoint& point) {
    if (!series)
        return;
    QStringList labels = ChartSeriesPointLabels(series);
    // The count before the append is the x value: the third point lands at 2, the same index as
    // its label.
    series->append(double(series->count()), point.value);
    labels << point.label;
    series->setProperty(kLabelsProperty, labels);
}

void ClearChartSeries(QXYSeries* series) {
    if (!series)
        return;
    series->clear();
    series->setProperty(kLabelsProperty, QStringList());
}

QStringList ChartSeriesPointLabels(const QXYSeries* series) {
    return series ? series->property(kLabelsProperty).toStringList() : QStringList();
}

void ShowChartPointLabels(QChartView* chart, QXYSeries* series) {
    QChart* c = chartOf(chart);
    if (!c || !series)
        return;
    if (!c->series().contains(series))
        c->addSeries(series);
    // A fresh category axis each time: its labels are the points' own.
    if (QAbstractAxis* old = firstAxis(c, Qt::AlignBottom)) {
        // removeAxis hands ownership back to the caller, so the old axis must be deleted here.
        c->removeAxis(old);
        delete old;
    }
    auto* bottom = new QCategoryAxis;
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const QStringList labels = ChartSeriesPointLabels(series);
    // Blank labels are skipped but still counted in k, so monthly points from month 1 get their
    // year labels at 0, 12 and 24.
    for (int k = 0; k < labels.size(); ++k)
        if (!stBlank(labels[k]))
            bottom->append(labels[k], k);
    // One point or none would give a range of no width, hence the upper end of at least 1.
    bottom->setRange(0, std::max(1, int(labels.size()) - 1));
    bottom->setMinorGridLineVisible(false);
    c->addAxis(bottom, Qt::AlignBottom);
    series->attachAxis(bottom);

    auto* left = qobject_cast<QValueAxis*>(firstAxis(c, Qt::AlignLeft));
    if (!left) {
        left = new QValueAxis;
        c->addAxis(left, Qt::AlignLeft);
    }
    if (!series->attachedAxes().contains(left))
        series->attachAxis(left);
    double lo = 0;
    double hi = 0;
    for (const QPointF& p : series->points()) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    // Both ends start at 0, so zero stays in view: values from 200 to 500 give 0 to 500. If
    // nothing differs from 0, the range becomes 0 to 1.
    left->setRange(lo, hi > lo ? hi : lo + 1);
    left->applyNiceNumbers();
    left->setLabelFormat(QStringLiteral("%.0f"));
}

void HideChartBottomMinorTicks(QChartView* chart) {
    QChart* c = chartOf(chart);
    if (!c)
        return;
    if (auto* v = qobject_cast<QValueAxis*>(firstAxis(c, Qt::AlignBottom)))
        v->setMinorTickCount(0);
    if (QAbstractAxis* a = firstAxis(c, Qt::AlignBottom))
        a->setMinorGridLineVisible(false);
}

void ResetChartZoom(QChartView* chart) {
    if (QChart* c = chartOf(chart))
        c->zoomReset();
}
