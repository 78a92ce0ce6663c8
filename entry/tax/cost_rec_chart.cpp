/*
 * Draws the cost-recovery line chart on whatever window the host reports, asking the host anew in
 * each routine instead of keeping widget pointers. A refresh sets the track bar from cfRec, then
 * drawing recalculates the analysis, fills the series, and sets title and zoom. The file-wide flag
 * refreshing stops a refresh from starting inside another.
 */
#include "entry/tax/cost_rec_chart.h"

#include "charts/chart_view.h"
#include "entry/tax/tax_entry_figures.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "state/cf_recs.h"

#include <QSlider>
#include <QTabWidget>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

namespace {

const QString kSeriesName = QStringLiteral("CostRecSeries");
bool refreshing = false;

TCostRecChartWindow windowNow() {
    const TCostRecChartHost& h = costRecChartHost();
    return h.window ? h.window() : TCostRecChartWindow{};
}

// Clears the flag however RefreshCostRecChart is left; a flag left set would turn later refreshes
// into no-ops.
class RefreshScope {
public:
    RefreshScope() { refreshing = true; }
    ~RefreshScope() { refreshing = false; }
    RefreshScope(const RefreshScope&) = delete;
    RefreshScope& operator=(const RefreshScope&) = delete;
};

}  // namespace

TCostRecChartHost& costRecChartHost() {
    static TCostRecChartHost host;
    return host;
}

bool CostRecTabShowing() {
    const TCostRecChartWindow w = windowNow();
    return w.dataEntryTabs && w.chart && w.dataEntryTabs->currentIndex() == CostRecPageIndex;
}

QLineSeries* CostRecSeries(QChartView* chart) {
    if (!chart || !chart->chart())
        return nullptr;
    for (QAbstractSeries* s : chart->chart()->series())
        if (s->objectName() == kSeriesName)
            if (auto* line = qobject_cast<QLineSeries*>(s))
                return line;
    // The object name set here is what the loop above finds on the next call; without it each draw
    // would add another line. addSeries hands ownership to the chart.
    auto* series = new QLineSeries;
    series->setObjectName(kSeriesName);
    QPen pen = series->pen();
    pen.setWidth(4);
    series->setPen(pen);
    chart->chart()->addSeries(series);
    chart->chart()->legend()->hide();
    return series;
}

void SetCostRecChartTitle() {
    if (!CostRecTabShowing())
        return;
    const TCostRecChartWindow w = windowNow();
    // The live bar wins over the stored position; a value of 3 gives "15 Year".
    const int value = w.trackBar ? w.trackBar->value() : cfRec.TrackbarPos;
    SetChartTitle(w.chart, QStringLiteral("Cost Recovery, %1 Year Analysis Period").arg(value * 5));
}

void RefreshCostRecChart() {
    if (!CostRecTabShowing() || refreshing)
        return;
    RefreshScope scope;
    const TCostRecChartWindow w = windowNow();
    HideChartBottomMinorTicks(w.chart);
    if (w.trackBar) {
        // The program moves the bar: its change handler leaves the chart alone.
        bool dummy = false;
        bool& setting = w.settingTrackBarValue ? *w.settingTrackBarValue : dummy;
        // The former value is put back, not plain false, so a caller that had already set the flag
        // keeps it.
        const bool before = setting;
        setting = true;
        w.trackBar->setValue(cfRec.TrackbarPos);
        setting = before;
    }
    DrawCostRecChart();
    if (costRecChartHost().refreshMainForm)
        costRecChartHost().refreshMainForm();
}

void DrawCostRecChart() {
    if (!CostRecTabShowing())
        return;
    const TCostRecChartWindow w = windowNow();
    // Recalculated before the points are read from AR, or the line would show old figures.
    if (w.ao)
        CalcAO(*w.ao);
    AddCostRecChartPoints(1, GetMonthFromTrackbar());
    SetCostRecChartTitle();
    ResetChartZoom(w.chart);
    SetChartSeriesPointsVisible(w.chart, false);
}

void AddCostRecChartPoints(int first, int last) {
    if (!CostRecTabShowing())
        return;
    const TCostRecChartWindow w = windowNow();
    QLineSeries* series = CostRecSeries(w.chart);
    // Emptied before the test for an analysis, so having none leaves a blank chart, not the
    // previous line.
    ClearChartSeries(series);
    if (w.ao && w.ao->AR) {
        const ChartPoints points =
            CostRecChartPoints(*w.ao->AR, first, last, ChartYearCount(), cfRec.PrintingReports);
        for (const ChartPoint& p : points.points())
            AppendChartPoint(series, p);
    }
    ShowChartPointLabels(w.chart, series);
}
