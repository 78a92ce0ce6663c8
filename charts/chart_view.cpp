/*
 * Draws line charts by two routes that share the point labels stored on the series. On one, points
 * are appended singly and ShowChartPointLabels then builds the axes from them. On the other, a
 * ChartData is given whole: FillChart works out the axes, tries to swap points and labels into the
 * chart already there, and rebuilds series and axes when that does not fit. The in-place try
 * relies on the order in which the rebuild adds series, so the two must change together. Labels,
 * the twin mark and the footer text live as properties on the Qt objects and go when those do.
 */
#include "charts/chart_view.h"

#include "analysis/core/chart_points.h"
#include "common/text/money_texts.h"
#include "common/text/text_prims.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QPen>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>

namespace {

const char* const kLabelsProperty = "chartPointLabels";
const char* const kMarkerTwinProperty = "chartMarkerTwin";
const char* const kFooterProperty = "chartFooterTitle";
const char* const kFooterItemName = "chartFooterItem";
constexpr quint32 kSnow = 0xFFFFFAFA;
constexpr double kFooterRoom = 30;

QChart* chartOf(QChartView* view) { return view ? view->chart() : nullptr; }

QAbstractAxis* firstAxis(QChart* chart, Qt::Alignment alignment) {
    const QList<QAbstractAxis*> axes = chart->axes(alignment == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    for (QAbstractAxis* a : axes)
        if (a->alignment() == alignment)
            return a;
    return nullptr;
}

// The markers of a line drawn from a ChartData are a scatter twin of the
// line, out of the legend: the legend shows each series once. The legend
// shows a series' markers again whenever the series is shown, so they are
// hidden again each time the twin's visibility changes.
void keepTwinOutOfLegend(QChart* chart, QScatterSeries* twin) {
    const auto hide = [chart, twin] {
        for (QLegendMarker* m : chart->legend()->markers(twin))
            m->setVisible(false);
    };
    // Needs the twin to be in the chart already: before addSeries the legend has no markers for
    // it.
    hide();
    // With the twin as sender and the chart as context, Qt drops the connection when either is
    // destroyed, so the captured pointers are not used after that.
    QObject::connect(twin, &QAbstractSeries::visibleChanged, chart, hide);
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
    for (QAbstractSeries* s : c->series()) {
        // The markers of a line drawn from a ChartData are its scatter twin.
        if (s->property(kMarkerTwinProperty).toBool())
            s->setVisible(show);
        else if (auto* xy = qobject_cast<QXYSeries*>(s))
            xy->setPointsVisible(show);
    }
}

void AddChartYearPoint(QXYSeries* series, int i, bool annualOnly, double value) {
    const std::optional<QString> label = ChartPoints::forMonth(i, ChartYearCount(), annualOnly);
    // The test is on the optional, not on the text, so a point month with a blank label still
    // becomes a point. The month number does not set x; AppendChartPoint takes that from the
    // series' length.
    if (label)
        AppendChartPoint(series, {i, *label, value});
}

void AppendChartPoint(QXYSeries* series, const ChartPoint& point) {
    if (!series)
        return;
    // The property hands out a copy of the list, so it is read, extended and stored again. Blank
    // labels go in too, which keeps label k beside point k.
    QStringList labels = ChartSeriesPointLabels(series);
    series->append(double(series->count()), point.value);
    labels << point.label;
    series->setProperty(kLabelsProperty, labels);
}

void ClearChartSeries(QXYSeries* series) {
    if (!series)
        return;
    // Both go together: labels left behind would sit in front of those of the next points and
    // shift them.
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
        // removeAxis hands the axis back to the caller, so it has to be deleted here.
        c->removeAxis(old);
        delete old;
    }
    auto* bottom = new QCategoryAxis;
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    const QStringList labels = ChartSeriesPointLabels(series);
    // k counts the blanks too, so a label stays at its own point: the labels "A", "", "B" put A at
    // 0 and B at 2.
    for (int k = 0; k < labels.size(); ++k)
        if (!stBlank(labels[k]))
            bottom->append(labels[k], k);
    // Five points give 0..4; one or none gives 0..1 instead of a range of no width.
    bottom->setRange(0, std::max(1, int(labels.size()) - 1));
    bottom->setMinorGridLineVisible(false);
    // Series and axis must be in the same chart before attachAxis, hence addSeries above and
    // addAxis here.
    c->addAxis(bottom, Qt::AlignBottom);
    series->attachAxis(bottom);

    // Unlike the bottom axis, a value axis on the left is kept and given a new range, so the
    // series may still be attached to it from an earlier call.
    auto* left = qobject_cast<QValueAxis*>(firstAxis(c, Qt::AlignLeft));
    if (!left) {
        left = new QValueAxis;
        c->addAxis(left, Qt::AlignLeft);
    }
    if (!series->attachedAxes().contains(left))
        series->attachAxis(left);
    // Starting both ends at 0 keeps the zero line in view: values 120 to 480 give 0..480, values
    // -50 to -20 give -50..0.
    double lo = 0;
    double hi = 0;
    for (const QPointF& p : series->points()) {
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
    }
    // With no points, or all of them 0, the range becomes 0..1. applyNiceNumbers widens the range
    // to round ticks, so it has to follow setRange.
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

namespace {

QGraphicsSimpleTextItem* footerItem(QChart* chart) {
    // The item is recognised by its tag under data key 0, not by its type. The cast holds only
    // while nothing but a QGraphicsSimpleTextItem gets that tag.
    for (QGraphicsItem* item : chart->childItems())
        if (item->data(0).toString() == QLatin1String(kFooterItemName))
            return static_cast<QGraphicsSimpleTextItem*>(item);
    return nullptr;
}

// The footer title breaks at a blank into two lines when the chart is too
// narrow to show it whole, and the bottom margin makes room for them.
QString fittedFooterText(const QString& text, const QFont& font, double width) {
    const QFontMetricsF fm(font);
    if (fm.horizontalAdvance(text) <= width)
        return text;
    // best ends as the last blank whose left part still fits, so the first line takes as many
    // words as it can. If "Total cost" fits and "Total cost per" does not, "Total cost per year"
    // breaks after "cost".
    int best = -1;
    for (int i = text.indexOf(QLatin1Char(' ')); i > 0; i = text.indexOf(QLatin1Char(' '), i + 1))
        if (fm.horizontalAdvance(text.left(i).trimmed()) <= width)
            best = i;
    if (best < 0)
        return text;
    return text.left(best).trimmed() + QLatin1Char('\n') + text.mid(best).trimmed();
}

// Runs on geometry and plot area changes, and setting the margins here can itself cause one. Text
// and margin are therefore written only when they differ, which lets the calls settle instead of
// going round.
void placeFooter(QChart* chart) {
    QGraphicsSimpleTextItem* item = footerItem(chart);
    if (!item)
        return;
    const QRectF box = chart->boundingRect();
    const QString full = chart->property(kFooterProperty).toString();
    // The stored text, not the shown one, is fitted afresh, so a footer broken in two becomes one
    // line again once the chart is wide enough. The 12 leaves 6 free on either side.
    const QString shown = fittedFooterText(full, item->font(), box.width() - 12);
    if (item->text() != shown)
        item->setText(shown);
    const QRectF text = item->boundingRect();
    if (!full.isEmpty()) {
        // The 10 is 6 below the text, as in setPos, and 4 above. A height of 42.3 gives 43 + 10 =
        // 53, a height of 16 the minimum of 30.
        const int room = std::max(int(kFooterRoom), int(std::ceil(text.height())) + 10);
        QMargins m = chart->margins();
        if (m.bottom() != room) {
            m.setBottom(room);
            chart->setMargins(m);
        }
    }
    item->setPos(box.left() + (box.width() - text.width()) / 2, box.bottom() - text.height() - 6);
}

// Nice ticks over lo..hi: a step of 1, 2, 2.5 or 5 times a power of ten,
// about six ticks.
std::vector<double> niceTicks(double lo, double hi, double& step) {
    // Equal ends would make raw 0, for which log10 has no finite result.
    if (!(hi > lo))
        hi = lo + 1;
    // For 0..470 raw is 78.3 and mag 10; the candidates 10, 20, 25 and 50 are too small, so step
    // becomes 100 and the ticks run from 0 to 500.
    const double raw = (hi - lo) / 6;
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    step = mag * 10;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= f * mag) {
            step = f * mag;
            break;
        }
    // Rounded outwards, so that the ticks enclose the data: -30..470 with step 100 gives
    // -100..500.
    const double first = std::floor(lo / step) * step;
    const double last = std::ceil(hi / step) * step;
    std::vector<double> ticks;
    // Ticks are multiplied out from first rather than summed, so rounding errors do not pile up.
    // The thousandth of a step keeps the last tick when it lands slightly above last, and the cap
    // on k bounds the loop.
    for (int k = 0; first + k * step <= last + step / 1000 && k < 100; ++k)
        ticks.push_back(first + k * step);
    return ticks;
}

QScatterSeries::MarkerShape shapeOf(ChartMarker m) {
    switch (m) {
        case ChartMarker::Circle: return QScatterSeries::MarkerShapeCircle;
        case ChartMarker::Triangle: return QScatterSeries::MarkerShapeTriangle;
        case ChartMarker::Rectangle: break;
    }
    return QScatterSeries::MarkerShapeRectangle;
}

}  // namespace

QString ChartValueLabel(int yKind, double value, double step) {
    // A tick computed as first + k * step may miss zero by a rounding error, so anything under a
    // millionth of a step counts as zero.
    if (std::abs(value) < step / 1e6)
        value = 0;  // no "-0"
    switch (ChartYKind(yKind)) {
        case ChartYKind::Percent: return QStringLiteral(" %1 %").arg(value, 0, 'f', 2);
        case ChartYKind::Number: return QStringLiteral(" %1").arg(value, 0, 'f', 2);
        case ChartYKind::Money: break;
    }
    // The step decides, not the value, so the ticks of one axis share a form: a step of 250 uses
    // stDTM0Nb, one of 2.5 or 0.5 uses stDTM2Nb.
    return step >= 1 && std::abs(step - std::round(step)) < 1e-9 ? stDTM0Nb(value) : stDTM2Nb(value);
}

void ApplyChartLook(QChartView* chart) {
    QChart* c = chartOf(chart);
    if (!c)
        return;
    c->setBackgroundBrush(QColor::fromRgba(kSnow));
    c->legend()->setAlignment(Qt::AlignTop);
    for (QAbstractAxis* a : c->axes())
        a->setLineVisible(false);
    for (QAbstractSeries* s : c->series())
        if (auto* line = qobject_cast<QLineSeries*>(s); line && !qobject_cast<QScatterSeries*>(s)) {
            QPen pen = line->pen();
            pen.setWidth(4);
            line->setPen(pen);
        }
}

void SetChartFooterTitle(QChart* chart, const QString& text) {
    if (!chart)
        return;
    QGraphicsSimpleTextItem* item = footerItem(chart);
    if (!item) {
        item = new QGraphicsSimpleTextItem(chart);
        item->setData(0, QString::fromLatin1(kFooterItemName));
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(13);
        item->setFont(font);
        // Connected only when the item is made, so later footers do not add further calls of
        // placeFooter.
        QObject::connect(chart, &QChart::geometryChanged, chart, [chart] { placeFooter(chart); });
        QObject::connect(chart, &QChart::plotAreaChanged, chart, [chart] { placeFooter(chart); });
    }
    // The same footer again changes nothing (no new layout of the chart).
    if (chart->property(kFooterProperty).toString() == text && item->isVisible() == !text.isEmpty())
        return;
    // A new item starts out visible, so even an empty first text passes the test above and gets
    // here to hide it.
    item->setText(text);
    item->setVisible(!text.isEmpty());
    // Stored before the margins change, because that change may call placeFooter, which reads the
    // property.
    chart->setProperty(kFooterProperty, text);
    QMargins m = chart->margins();
    m.setBottom(text.isEmpty() ? 10 : int(kFooterRoom));
    chart->setMargins(m);
    placeFooter(chart);
}

QString ChartFooterTitle(const QChartView* chart) {
    return chart && chart->chart() ? chart->chart()->property(kFooterProperty).toString() : QString();
}

namespace {

// The categories of an axis: each label at its value.
using AxisCategories = QList<QPair<QString, double>>;

// What the axes of a chart of the data show.
struct ChartAxesOf {
    AxisCategories bottom;
    // Largest x of the bottom axis, taken over the active series; at least 1, so that a single
    // point still gets an axis with a width.
    int most = 1;
    AxisCategories left;
    double leftStart = 0;
    double leftEnd = 0;

    explicit ChartAxesOf(const ChartData& data) {
        if (const ChartSeriesData* first = data.firstActive()) {
            // Too many labels side by side are cut to "..." by the axis: beyond
            // kMostBottomLabels every step-th one is shown (the points keep all).
            constexpr int kMostBottomLabels = 20;
            int shown = 0;
            for (int k = 0; k < first->points.size(); ++k)
                shown += stBlank(first->points[k].label) ? 0 : 1;
            // Division by 14, rounded up: 21 labels give 34 / 14 = 2, so 11 are shown; 60 give 73
            // / 14 = 5, so 12 are shown.
            const int every = shown > kMostBottomLabels ? (shown + 13) / 14 : 1;
            int n = 0;
            // n counts non-blank labels only, so blanks between them do not disturb the stride. A
            // shown label keeps its point's index as its position.
            for (int k = 0; k < first->points.size(); ++k)
                if (!stBlank(first->points[k].label) && n++ % every == 0)
                    bottom.append({first->points[k].label, double(k)});
        }
        double lo = 0;
        double hi = 0;
        for (const ChartSeriesData& s : data.series) {
            if (!s.active)
                continue;
            most = std::max(most, s.points.size() - 1);
            for (const ChartPoint& p : s.points.points()) {
                lo = std::min(lo, p.value);
                hi = std::max(hi, p.value);
            }
        }
        double step = 1;
        const std::vector<double> ticks = niceTicks(lo, hi, step);
        for (double t : ticks)
            left.append({ChartValueLabel(int(data.yKind), t, step), t});
        leftStart = ticks.front();
        leftEnd = ticks.back();
    }
};

AxisCategories categoriesOf(QCategoryAxis* axis) {
    AxisCategories out;
    for (const QString& label : axis->categoriesLabels())
        out.append({label, axis->endValue(label)});
    return out;
}

// The axis shows the categories (set again only when they differ).
void setCategories(QCategoryAxis* axis, const AxisCategories& categories) {
    if (categoriesOf(axis) == categories)
        return;
    // The old labels go first: QCategoryAxis takes new ones in rising order of value and ignores a
    // label it already has.
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    for (const auto& [label, value] : categories)
        axis->append(label, value);
}

// Null unless the orientation holds exactly one axis and that is a category axis. A left value
// axis made by ShowChartPointLabels thus sends FillChart to the full rebuild.
QCategoryAxis* chartAxis(QChart* chart, Qt::Alignment where) {
    const QList<QAbstractAxis*> axes = chart->axes(where == Qt::AlignBottom ? Qt::Horizontal : Qt::Vertical);
    return axes.size() == 1 ? qobject_cast<QCategoryAxis*>(axes.front()) : nullptr;
}

QList<QPointF> pointsOf(const ChartSeriesData& s) {
    QList<QPointF> points;
    points.reserve(s.points.size());
    for (int k = 0; k < s.points.size(); ++k)
        points.append(QPointF(double(k), s.points[k].value));
    return points;
}

QStringList labelsOf(const ChartSeriesData& s) {
    QStringList labels;
    for (int k = 0; k < s.points.size(); ++k)
        labels << s.points[k].label;
    return labels;
}

// A chart that shows the same series (titles, colours, markers) and axes as
// the data would give: its points and axis labels replaced in place, so that
// the chart keeps its items and lays out and repaints only what changed (a
// what-if step redraws the lines, not the whole chart). False, with nothing
// changed, when the chart shows anything else.
bool refillInPlace(QChart* chart, const ChartData& data, const ChartAxesOf& axes, bool showPoints) {
    QCategoryAxis* bottom = chartAxis(chart, Qt::AlignBottom);
    QCategoryAxis* left = chartAxis(chart, Qt::AlignLeft);
    if (!bottom || !left || chart->axes().size() != 2)
        return false;
    const QList<QAbstractSeries*> series = chart->series();
    qsizetype i = 0;
    // i steps over the pairs FillChart adds: two active series must appear as line, twin, line,
    // twin. Inactive ones have no pair and are skipped in both loops.
    for (const ChartSeriesData& s : data.series) {
        if (!s.active)
            continue;
        if (i + 1 >= series.size())
            return false;
        auto* line = qobject_cast<QLineSeries*>(series[i]);
        auto* twin = qobject_cast<QScatterSeries*>(series[i + 1]);
        if (!line || qobject_cast<QScatterSeries*>(line) || !twin || !twin->property(kMarkerTwinProperty).toBool() ||
            line->name() != s.title || line->color() != QColor::fromRgba(s.colour) ||
            twin->markerShape() != shapeOf(s.marker))
            return false;
        i += 2;
    }
    if (i != series.size())
        return false;
    if (chart->legend()->alignment() != Qt::AlignTop)
        chart->legend()->setAlignment(Qt::AlignTop);
    if (!chart->legend()->isVisible())
        chart->legend()->setVisible(true);
    i = 0;
    for (const ChartSeriesData& s : data.series) {
        if (!s.active)
            continue;
        auto* line = static_cast<QLineSeries*>(series[i]);
        auto* twin = static_cast<QScatterSeries*>(series[i + 1]);
        const QList<QPointF> points = pointsOf(s);
        // The twin was filled from the line, so comparing the line is enough for both. replace
        // swaps the list with one signal instead of one per point.
        if (line->points() != points) {
            line->replace(points);
            twin->replace(points);
        }
        line->setProperty(kLabelsProperty, labelsOf(s));
        if (twin->isVisible() != showPoints)
            twin->setVisible(showPoints);
        i += 2;
    }
    setCategories(bottom, axes.bottom);
    if (bottom->min() != 0 || bottom->max() != axes.most)
        bottom->setRange(0, axes.most);
    if (left->startValue() != axes.leftStart)
        left->setStartValue(axes.leftStart);
    setCategories(left, axes.left);
    if (left->min() != axes.leftStart || left->max() != axes.leftEnd)
        left->setRange(axes.leftStart, axes.leftEnd);
    return true;
}

}  // namespace

void FillChart(QChart* chart, const ChartData& data, bool showPoints) {
    if (!chart)
        return;
    const ChartAxesOf axes(data);
    if (refillInPlace(chart, data, axes, showPoints))
        return;
    chart->removeAllSeries();
    for (QAbstractAxis* a : chart->axes()) {
        chart->removeAxis(a);
        delete a;
    }
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setVisible(true);

    auto* bottom = new QCategoryAxis;
    bottom->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    bottom->setLineVisible(false);
    bottom->setMinorGridLineVisible(false);
    for (const auto& [label, value] : axes.bottom)
        bottom->append(label, value);
    bottom->setRange(0, axes.most);
    chart->addAxis(bottom, Qt::AlignBottom);

    auto* left = new QCategoryAxis;
    left->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    left->setLineVisible(false);
    // Set while the axis is still empty: once it has categories, the start must lie below the
    // first one's value, and here the lowest tick equals it.
    left->setStartValue(axes.leftStart);
    for (const auto& [label, value] : axes.left)
        left->append(label, value);
    left->setRange(axes.leftStart, axes.leftEnd);
    chart->addAxis(left, Qt::AlignLeft);

    for (const ChartSeriesData& s : data.series) {
        if (!s.active)
            continue;
        const QColor colour = QColor::fromRgba(s.colour);
        // Line first, twin second: refillInPlace looks for this order, and for the title, colour
        // and marker shape set here.
        auto* line = new QLineSeries;
        line->setName(s.title);
        QPen pen(colour);
        pen.setWidth(4);
        line->setPen(pen);
        line->setColor(colour);
        line->append(pointsOf(s));
        line->setProperty(kLabelsProperty, labelsOf(s));
        chart->addSeries(line);
        line->attachAxis(bottom);
        line->attachAxis(left);

        auto* twin = new QScatterSeries;
        twin->setName(s.title);
        twin->setProperty(kMarkerTwinProperty, true);
        twin->setMarkerShape(shapeOf(s.marker));
        twin->setMarkerSize(9);
        twin->setColor(colour);
        twin->setBorderColor(colour);
        twin->append(line->points());
        chart->addSeries(twin);
        twin->attachAxis(bottom);
        twin->attachAxis(left);
        twin->setVisible(showPoints);
        keepTwinOutOfLegend(chart, twin);
    }
}

void showChart(QChartView* view, const ChartData& data, bool showPoints) {
    QChart* c = chartOf(view);
    if (!c)
        return;
    if (!c->title().isEmpty())
        c->setTitle(QString());
    FillChart(c, data, showPoints);
    // Follows FillChart because it works on the axes and series present at that moment, which may
    // just have been made.
    ApplyChartLook(view);
    SetChartFooterTitle(c, data.title);
    c->zoomReset();
    if (c->layout())
        c->layout()->activate();
}
