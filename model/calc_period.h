#pragma once
// The calculation horizon: how many months and years a projection, a view or
// a report covers follows what the main window shows. GetCalcPeriod reads the
// state (print flags, shown pages, year spin boxes, the year track bars, the
// spreadsheet period) and fills a horizon record from one month count.
//
// The rule here is a pure function of TCalcPeriodState. The state of the
// moment (cfRec and the main window's controls) and the seam that puts the
// rule on the projection are in app/calc_period_now.h.

#include "model/calendar.h"
#include "model/property_enums.h"

#include <QString>

struct TCalcPeriodState {
    bool PrintingReports = false;
    bool PrintingAmortTable = false;
    int PrintingAmortTableYears = 0;
    bool FinancingTabPrintBtnClicked = false;
    int BtnNotebookTabIndex = 0;
    int ThisDataEntryNotebookTabIndex = 0;
    int ThisAnalysisNotebookTabIndex = 0;
    double ItmIncSpinBoxValue = 1;  // whole part used
    QString ApodSpinBoxText = QStringLiteral("1");
    QString ReturnSpinBoxText = QStringLiteral("1");
    QString GroupSpinboxText = QStringLiteral("1");
    int TrackbarPos = 2;
    int SpreadsheetSpinboxValue = 10;
    int CapAddTabIndex = 0;  // page shown by CapAddTabControl
};

// The horizon never asks for more than the result arrays hold.
inline constexpr int kMaxCalcPeriodMonths = 494;  // months 1..494
inline constexpr int kMaxCalcPeriodYears = 41;    // years 1..41

// The month count m chosen by the first rule that applies (480 by default),
// cut to 0 .. 492 so that m + 2 stays within the month arrays.
int GetCalcPeriodMonthCount(const TCalcPeriodState& state);
// Fills rec from M = m + 2: MaxCalcMonths = M, MaxCalcYears = min(M div 12 + 1,
// 41), MaxCalcYearsAsMonths = min((M div 12) x 12, 492).
void GetCalcPeriod(const TCalcPeriodState& state, TprMaxCalcVarsRec& rec);

// Whole months for a year spin box's text: n (0 when blank or negative) gives
// (n + 1) x 12 below 41 and n x 12 from 41 on.
int GetYearSpinBoxMonths(const QString& text);

// True for an owner analysis (Existing Portfolio, Refinance, Stay vs. Buy)
// while the "CapAdd/Res" entry page shows its first tab ("Historical Capital
// Additions"); false for every other analysis type.
bool IsCapAddHistoryTabShowing(TcfAnalType analType, const TCalcPeriodState& state);
