/*
 * Draws the three main charts through one routine, in which the page number picks the view, the
 * track bar and the data. The window's pointers are fetched from the host at each showing and not
 * kept.
 */
#include "analysis/charts/main_charts.h"

#include "charts/chart_view.h"
#include "analysis/core/main_chart_data.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "state/cf_recs.h"

#include <QSlider>
#include <QtCharts/QChartView>

namespace {

TMainChartsWindow windowNow() {
    const TMainChartsHost& h = mainChartsHost();
    // Without a window function the pointers are all null, which showOne takes as nothing to draw.
    return h.window ? h.window() : TMainChartsWindow{};
}

// The track bar shows the shared position; its change handler rests meanwhile.
void setTrackBar(QSlider* bar, bool* setting) {
    if (!bar)
        return;
    bool dummy = false;
    bool& flag = setting ? *setting : dummy;
    // The earlier value is put back rather than false, so a caller that had already raised the
    // flag still finds it raised.
    const bool saved = flag;
    flag = true;
    bar->setValue(ChartTrackPos(cfRec.TrackbarPos));
    flag = saved;
}

void showOne(int page, bool showPoints) {
    const TMainChartsWindow w = windowNow();
    QChartView* view = page == CashFlowChartPage ? w.annual : page == EquityChartPage ? w.equity : w.comparison;
    QSlider* bar = page == CashFlowChartPage  ? w.annualTrackBar
                   : page == EquityChartPage ? w.equityTrackBar
                                             : w.comparisonTrackBar;
    if (!view || !w.go)
        return;
    // The recalculation comes before MainChartPageData, which is given the same bundle and would
    // otherwise draw from figures that predate it.
    CalcGO(*w.go);
    setTrackBar(bar, w.settingTrackBarValue);
    showChart(view, MainChartPageData(page, *w.go, cfRec.TrackbarPos, cfRec.PrintingReports), showPoints);
    if (mainChartsHost().refreshMainForm)
        mainChartsHost().refreshMainForm();
}

}  // namespace

TMainChartsHost& mainChartsHost() {
    static TMainChartsHost host;
    return host;
}

void ShowAnnualChart(bool showPoints) { showOne(CashFlowChartPage, showPoints); }
void ShowEquityChart(bool showPoints) { showOne(EquityChartPage, showPoints); }
void ShowComparisonChart(bool showPoints) { showOne(ComparisonChartPage, showPoints); }
