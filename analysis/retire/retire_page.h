#pragma once
// The Retire page of the main window (Analysis page 6): the tab control
// RetireTabControl with the input tab (0), "Purchase and Hold" (1) and
// "Purchase-Sell-Purchase" (2). The page's own controls are made here on the
// frame's tab pages; the page reaches the window through the page dispatch's
// host (controls by name, the bundle) and the few window flags of
// TRetirePageHost, which app/ fills.
//
// The plans are calculated by retire_calc.h; the results of the last run of
// each plan stay in lastRetireResults() for the printed report.

#include "analysis/core/retire_calc.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

// The user settings section of the four personal edits.
inline constexpr const char* RetireIniSection = "cfRetire";

struct TRetirePageHost {
    // The window's FLoadingEdits (the edits' change handlers rest while set).
    std::function<bool*()> loadingEdits;
    // The window's FSettingTabControlIndex: True while tab changes are made in code.
    std::function<bool()> settingTabControlIndex;
    // The address and the copy description of the property tree's selected
    // item ("???" each when none is selected).
    std::function<QStringList()> selectedItemTexts;
};
TRetirePageHost& retirePageHost();

// The page's controls on the frame's pages (found through `find`), each
// handed to `registerCtrl` so that the window finds them by name. Pages that
// are not there are passed over.
void BuildRetireControls(const std::function<QWidget*(const QString&)>& find,
                         const std::function<void(QObject*)>& registerCtrl);

// The record of the personal and property inputs of the page.
TRetireDataRec& RetirePageDataRec();

// Refreshes the whole page: the property figures, the four edits from the
// user settings (a retirement age more than 40 years out is set to the
// current age + 40 and saved), the labels and the plan of the shown tab.
void ShowRetireTab();
// How 0: the four edits from the user settings; 1: the edits into them.
void SaveRestoreRetireCtrls(int how);
// The four edits into the record (a blank reads 0), then the two counts.
void GetPutRetirePersonalData();
// After an edit's exit: a retirement age more than 40 years after the current
// age is set to the current age + 40 with a message; then the edits are saved
// and read. Nothing is recalculated.
void StoreRetirePersonalData();
void ShowRetireInputLabels();
// Nothing while the window changes tabs in code; leaving the input tab saves
// the edits; then RecalcRetirement.
void HandleRetireTabChange();
// The plan of the shown tab (nothing for the input tab).
void RecalcRetirement();
// The purchase-and-hold recalculation (also on a radio button's change).
void HandleRetPurchaseRBChange();
void RecalcRetirePSPlan();
// The purchasing-plan panel: 167 high with the years hidden for "all now",
// 235 with them shown for "at intervals".
void ApplyRetirePHPlanControls();
// The plans' charts from their last results.
void ShowRetirePHResultsChart(bool showPoints);
void ShowRetirePSResultsChart(bool showPoints);
void ShowRetirePHResultsChart();  // with the check box's state
void ShowRetirePSResultsChart();
// The deferred spin boxes: clamp the box, then RecalcRetirement.
void HandleRetTimer1();
void HandleRetTimer2();
void HandleRetTimer3();
void HandleRetTimer4();
// True while the page itself sets spin box `which` (1 to 4).
bool RetireSettingSpinBox(int which);
