#pragma once
// The cost-recovery chart of the main window's cost-recovery page (page 6 of
// DataEntryTabControl): the annual cost recovery of improvements, personal
// property and capital additions month by month, over the analysis period
// of the year track bars (TcfRec::TrackbarPos x 5 years).
//
// The routines reach the window only through costRecChartHost(), which app/
// fills; without a window, or while another page is shown, they do nothing.

#include <functional>

class QChartView;
class QLineSeries;
class QSlider;
class QTabWidget;
class TAllObj;

struct TCostRecChartWindow {
    QTabWidget* dataEntryTabs = nullptr;  // DataEntryTabControl
    QChartView* chart = nullptr;          // CostRecChart
    QSlider* trackBar = nullptr;          // CostRecTrackBar
    TAllObj* ao = nullptr;                // FAO, the current analysis
    bool* settingTrackBarValue = nullptr; // FSettingTrackBarValue: the program moves a track bar
};

struct TCostRecChartHost {
    std::function<TCostRecChartWindow()> window;
    // Rebuilds the main window for the selected property.
    std::function<void()> refreshMainForm;
};

// The host; resets leave it, since it only forwards to whatever window exists.
TCostRecChartHost& costRecChartHost();

inline constexpr int CostRecPageIndex = 6;

// True when DataEntryTabControl shows the cost-recovery page.
bool CostRecTabShowing();
// "Cost Recovery, %d Year Analysis Period" with the track bar's value x 5.
void SetCostRecChartTitle();
// The track bar from TrackbarPos, the chart drawn, then the main window
// refreshed. A call while a refresh runs (the window's refresh fills the
// page, which asks for the chart again) is skipped.
void RefreshCostRecChart();
// The projection recalculated, months 1 to GetMonthFromTrackbar() drawn, the
// title set, the zoom undone, the point markers hidden.
void DrawCostRecChart();
// CostRecSeries emptied and filled with months first to last.
void AddCostRecChartPoints(int first, int last);
// The chart's line series "CostRecSeries" (made and added when missing).
QLineSeries* CostRecSeries(QChartView* chart);
