#pragma once
// The "CapAdd/Res" page's routines on widgets: the two capital-addition
// grids through their grid objects, the reserves funding panel, the reserves
// chart and its title, and the check of the future grid.
//
// The page reaches its controls through TCapAddResHost (app/ builds it from
// the main window; tests from widgets of their own). ShowCapAddResTab takes
// the input-page guard; the page dispatch, which holds it already for its
// data-entry routines, runs ShowCapAddResTabBody.

#include <functional>

class GridObj;
class QChartView;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;
class TAllObj;

struct TCapAddResWidgets {
    GridObj* history = nullptr;   // FCapAddHistoryGridObj
    GridObj* future = nullptr;    // FCapAddFutureGridObj
    QComboBox* fundingCombo = nullptr;          // RepResFundingCombo
    QTabWidget* fundingMethodTabs = nullptr;    // FundingMethodTabControl
    QLineEdit* dollarsEdit = nullptr;           // RepResDollarsEdit
    QLineEdit* pctGoiEdit = nullptr;            // RepResPctGOIEdit
    QLabel* pctGoiMathLbl = nullptr;            // RepResPctGoiMathLbl
    QTabWidget* annualUpfrontTabs = nullptr;    // RepResAnnualUpfrontTabControl
    QLineEdit* buyerFundingEdit = nullptr;      // RepResBuyerFundingEdit
    QLineEdit* sellerFundingEdit = nullptr;     // RepResSellerFundingEdit
    QTabWidget* capAddTabs = nullptr;           // CapAddTabControl
    QChartView* chart = nullptr;                // CapAddChart
    QSlider* trackBar = nullptr;                // CapAddTrackbar
    bool* settingTrackBarValue = nullptr;       // FSettingTrackBarValue
    TAllObj* ao = nullptr;                      // FAO
    // True when the window shows "Entry" and data-entry page 5.
    std::function<bool()> pageShowing;
};
struct TCapAddResHost {
    std::function<TCapAddResWidgets()> window;
    std::function<void()> refreshMainForm;
};
TCapAddResHost& capAddResHost();

void ShowCapAddResTab();
void ShowCapAddResTabBody();
// The reserves chart over months 1 .. GetMonthFromTrackbar (page 5 shown only).
void ShowCapAddChart();
void SetCapAddChartTitle();
// The track bar to the shared position, ShowCapAddChart, the window refreshed.
void RefreshCapAddChart();
// Buyers always; owners when page 5 shows CapAddTabControl page 1 or 2.
bool IsCapAddFutureShowing();
// The check of the future grid for a selected cell: one message for any
// number of wrong rows; nothing for the "Year" and "Month" columns.
void ValidateCapAddFutureCell(int col, int row);
