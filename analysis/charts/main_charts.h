#pragma once
// The Charts page's three charts: "Cash Flow", "Equity" and "Comparison" on
// the window's AnnualChart, EquityChart and ComparisonChart.
//
// Each showing recalculates the window's bundle and draws a fresh ChartData
// (analysis/core/main_chart_data.h) for the shared year position
// cfRec.TrackbarPos; the chart's track bar is set to it by the program. Their
// printed pages are reports/chart_pages.h.

#include <QString>

#include <functional>

class QChartView;
class QSlider;
class TPropGO;

// What the charts need of the window now; app/ builds it. Empty pointers:
// nothing is drawn.
struct TMainChartsWindow {
    QChartView* annual = nullptr;
    QChartView* equity = nullptr;
    QChartView* comparison = nullptr;
    QSlider* annualTrackBar = nullptr;
    QSlider* equityTrackBar = nullptr;
    QSlider* comparisonTrackBar = nullptr;
    bool* settingTrackBarValue = nullptr;  // FSettingTrackBarValue
    TPropGO* go = nullptr;                 // FGO
};

struct TMainChartsHost {
    std::function<TMainChartsWindow()> window;
    std::function<void()> refreshMainForm;
};
TMainChartsHost& mainChartsHost();

// Recalculate FGO and draw the chart; showPoints shows the point markers.
void ShowAnnualChart(bool showPoints);
void ShowEquityChart(bool showPoints);
void ShowComparisonChart(bool showPoints);
