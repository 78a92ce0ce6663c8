#pragma once
// The "Indicators" analysis page: one financial indicator of the current
// property, picked with a radio button, listed year by year in a memo and
// drawn as a line chart over the years of the shared year position.
//
// The frame has the page's first radio buttons, its track bar, print button
// and chart; BuildIndicatorsControls adds the rest (the other indicator
// buttons, "Raw Values", the memo, the title label and the help button).
// The page keeps no state of its own: the checked buttons and the track bar
// hold the user's choice.

#include "analysis/core/chart_points.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QObject;
class QWidget;
class TAllObj;

struct TIndicatorDef {
    const char* button;
    const char* text;
    ChartYKind kind;  // percent, number or money
    int helpTopic;
};
// The nine indicators in the order their buttons are tested.
const std::array<TIndicatorDef, 9>& IndicatorDefs();

// What the page needs of the window now; app/ builds it. No control: nothing.
struct TIndicatorsWindow {
    std::function<QObject*(const QString& name)> control;
    TAllObj* ao = nullptr;                 // FAO
    bool* rbClickBlocked = nullptr;        // FRBClickBlocked
    bool* settingTrackBarValue = nullptr;  // FSettingTrackBarValue
};
struct TIndicatorsHost {
    std::function<TIndicatorsWindow()> window;
    std::function<void()> refreshMainForm;
};
TIndicatorsHost& indicatorsHost();

// Adds the page's missing controls onto the tab (found first with find, so a
// second call adds nothing) and passes each new one to add. The indicator
// buttons, rbCapRate included, form one exclusive group, and the two value
// buttons another.
void BuildIndicatorsControls(QWidget* tab, const std::function<QObject*(const QString&)>& find,
                             const std::function<void(QObject*)>& add);

// The memo lines of an indicator read from a year array: the "Year" header,
// then years 1..n as two digits with the value (commas, two decimals, "%"
// for a percent indicator).
QStringList IndicatorYearLines(const QString& text, ChartYKind kind, const std::function<double(int)>& value, int n);

// The text of the first checked indicator button; "GetSelectedIndicatorsRgItem"
// when none is checked.
QString GetSelectedIndicatorsRgItem();
// Refreshes the page: buttons, title, memo and chart.
void ShowIndicatorsTab();
// The memo's lines as a report titled "<address>, <city state zip>".
void PrintIndicators();
// The help topic of the checked indicator (0 when none).
void ShowIndicatorsHelp();
