#pragma once
// The Charts page's three charts: "Cash Flow", "Equity" and "Comparison" on
// the window's AnnualChart, EquityChart and ComparisonChart, and their
// printed pages.
//
// Each showing recalculates the window's bundle and draws a fresh ChartData
// (main_chart_data.h) for the shared year position cfRec.TrackbarPos; the
// chart's track bar is set to it by the program. The printed pages build
// their own ChartData from the bundle with one point a year and print an
// offscreen picture of it: the screen charts are left alone.

#include <QString>
#include <QStringList>

#include <functional>

class QChartView;
class QSlider;
class TBaseReport;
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

// The page of one chart over `years` years (5 to 40, five a step) of the
// bundle: title, two lines of text, the chart's picture, three notes, footer.
void PrintAnnualChartPage(TBaseReport& R, TPropGO& GO, int years);
void PrintEquityChartPage(TBaseReport& R, TPropGO& GO, int years);
void PrintComparisonChartPage(TBaseReport& R, TPropGO& GO, int years);

// The page titles ("Cash Flow Chart %s" ...) and text lines of a bundle.
QString ChartPageTitle(int page, const TPropGO& GO);
QStringList ChartPageLines(int page, const TPropGO& GO, int years);
