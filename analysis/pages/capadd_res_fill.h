#pragma once
// What the "CapAdd/Res" page shows, without widgets: the columns of its two
// capital-addition grids and the texts of their rows, the check of the
// future grid, the reserves panel's result line and captions, and the
// reserves chart's data and titles.

#include "analysis/core/chart_points.h"
#include "common/forms/edit_modes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <utility>
#include <vector>

class TAllObj;
struct TcfCapAddFutureRec;
struct TcfCapAddHistoryRec;
enum class TcfAnalType : uint8_t;

struct TCapAddColumn {
    const char* header;
    int width;
    TEdMode mode;
    int maxLength;  // 0: none
};
// "Date", "Description", "$ Amount", "Recovery Period (Years)".
std::span<const TCapAddColumn> CapAddHistoryColumns();
// "Year", "Month", "Description", "$ Amount", "Recovery Period (Years)".
std::span<const TCapAddColumn> CapAddFutureColumns();
inline constexpr int CapAddGridRowHeight = 22;
inline constexpr int CapAddRowNumWidth = 20;

// A row's values as its columns show them.
QStringList CapAddHistoryRowTexts(const TcfCapAddHistoryRec& rec);
QStringList CapAddFutureRowTexts(const TcfCapAddFutureRec& rec);

// A future row is wrong when its year or month is negative, the year above
// 40, the month above 12, or exactly one of them above 0.
bool CapAddFutureRowIsWrong(int year, int month);
// The check of the future grid when a cell of `column` is selected: nothing
// for the "Year" and "Month" columns (1, 2) or when no row is wrong; else the
// one message for all wrong rows.
std::optional<QString> CapAddFutureCheckMessage(int column, const std::vector<std::pair<int, int>>& yearMonthRows);
// A text committed to a cell (`column` 1 to 5) of a future row whose texts
// stand in `row` (columns 1 to 5, "Year" first): the grid's message of valid
// years and months when the row can't take it, so the cell is refused where
// it is typed. Refused are a year above 40 or a month above 12, and a text
// that leaves a row holding an addition (a description, an amount or a
// recovery period) in no month: a year or a month of 0 under an addition, or
// an addition typed into a row without its year and month. A row on its way
// (a year or a month typed into an empty row) and a row emptied stand; so
// does every text of a row that already held an addition in no month (an
// older file's), so that it can be mended. Empty when the text may stand.
QString CapAddFutureCellRefusal(int column, const QString& text, const QStringList& row);

// "<GOI of year 1> = <GOI x pct / 100>" in money texts (the dollar-rounding flag).
QString RepResPctGoiMathText(double goiYear1, double pct);
// The up-front page's caption: "Historical Funding" (owners), "Up-front Funding" (buyers).
QString CapAddUpfrontCaption(TcfAnalType analType);
// The chart title for the track bar's value.
QString CapAddChartTitle(bool futureView, int trackBarValue);

inline constexpr quint32 kCapAddBalanceColour = 0xFF1771E8;
inline constexpr quint32 kCapAddShortfallRed = 0xFFFF0000;
inline constexpr quint32 kCapAddShortfallGreen = 0xFF008000;
// The reserves chart over months 1 .. lastMonth of an n-year chart: the
// balance and the (negated) shortfall, both inactive outside the future view;
// the shortfall red when any shown month is short, else green.
ChartData CapAddChartData(const TAllObj& ao, bool futureView, int lastMonth, int n, bool annualOnly);
