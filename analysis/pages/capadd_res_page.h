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
class QTimer;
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
    GridObj* repRes = nullptr;                  // FRepResGridObj
    QTimer* historyTimer = nullptr;             // CapAddHistGT
    QTimer* futureTimer = nullptr;              // CapAddFutureGT
    bool* settingTabControlIndex = nullptr;     // FSettingTabControlIndex
    bool* handlingTabControlChange = nullptr;   // FHandlingTabControlChange (the page's own flag when none)
    QTabWidget* dataEntryTabs = nullptr;        // DataEntryTabControl: page 5 made visible by the refresh
    QTimer* repResTimer = nullptr;              // RepResGT
    // True when the window shows "Entry" and data-entry page 5.
    std::function<bool()> pageShowing;
};
struct TCapAddResHost {
    std::function<TCapAddResWidgets()> window;
    std::function<void()> refreshMainForm;
    // The edit session: change events ignored, the property marked changed,
    // page 5's values moved into the property.
    std::function<bool()> ignoreControlChange;
    std::function<void()> setPropChanged;
    std::function<void()> moveEditsToProp;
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
// CapAddTabControl's change: nothing while the tab is set in code or a change
// is handled; else the grids' editing ended, the page's values into the
// property and the page refreshed (the flag cleared also on an exception).
void HandleCapAddTabChange();
// The grid timers: nothing while change events are ignored or while the grid
// still edits its cell; else the values into the property and the chart.
void HandleCapAddHistGridTimer();
void HandleCapAddFutureGridTimer();
// The reserve budget grid's timer: as the two above, but run also while
// change events are ignored.
void HandleRepResGTTimer();

// The reserves panel's handlers.
// The funding method chosen: the combo's index is the annual mode, the
// property marked changed, the page refreshed.
void HandleRepResFundingComboChange();
// Leaving the annual dollars or percent box: nothing while change events are
// ignored; else the box reformatted, its number stored (only when it differs
// from the stored value as the box shows it), the property marked changed and
// the page refreshed.
void HandleRepResDollarsEditExit();
void HandleRepResPctGOIEditExit();
// Leaving a buyer or seller funding box: nothing while change events are
// ignored; else the page's values into the property and the page refreshed.
void HandleUpFrontFundingEditExit();
// RepResAnnualUpfrontTabControl's change: as HandleCapAddTabChange, ending
// the editing of the reserve budget grid only.
void HandleRepResAnnualUpfrontTabControlChange();
