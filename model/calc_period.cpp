/*
 * Turns what the main window shows into one month count and derives the horizon record from it.
 * GetCalcPeriod calls GetCalcPeriodMonthCount, which clamps the count chosen by an ordered chain
 * of tests on print flags and page indices. Year spin boxes come in as text and are converted by
 * GetYearSpinBoxMonths.
 */
#include "model/calc_period.h"

#include "common/text/number_texts.h"
#include "common/text/text_prims.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool entryPage(const TCalcPeriodState& s, int p) {
    return s.BtnNotebookTabIndex == 0 && s.ThisDataEntryNotebookTabIndex == p;
}
bool analysisPage(const TCalcPeriodState& s, int p) {
    return s.BtnNotebookTabIndex == 1 && s.ThisAnalysisNotebookTabIndex == p;
}

int chooseMonths(const TCalcPeriodState& s) {
    // The order of the tests decides: the printing flags win over the page on screen, so a report
    // keeps its 480 months whatever tab is open.
    if (s.PrintingReports)
        return 480;
    if (s.PrintingAmortTable)
        return s.PrintingAmortTableYears * 12;
    if (entryPage(s, 2)) {
        const double v = std::trunc(s.ItmIncSpinBoxValue);
        // 9.7 gives (9 + 1) x 12 = 120. The limit is tested while the value is still a double,
        // because converting one too large for an int is undefined.
        const double m = (v + 1) * 12;
        return m > kMaxCalcPeriodMonths ? kMaxCalcPeriodMonths : static_cast<int>(std::max(m, 0.0));
    }
    if (s.FinancingTabPrintBtnClicked || entryPage(s, 1))
        return 360;
    if (entryPage(s, 6) || entryPage(s, 5))
        return s.TrackbarPos * 60;
    if (analysisPage(s, 3))
        return s.TrackbarPos * 60;
    if (analysisPage(s, 5))
        return GetYearSpinBoxMonths(s.GroupSpinboxText);
    if (analysisPage(s, 1))
        return GetYearSpinBoxMonths(s.ReturnSpinBoxText);
    if (analysisPage(s, 0))
        return GetYearSpinBoxMonths(s.ApodSpinBoxText);
    if (analysisPage(s, 2))
        return s.SpreadsheetSpinboxValue * 12;
    if (analysisPage(s, 4))
        return s.TrackbarPos * 60;
    return 480;
}

}  // namespace

int GetCalcPeriodMonthCount(const TCalcPeriodState& state) {
    return std::clamp(chooseMonths(state), 0, kMaxCalcPeriodMonths - 2);
}

void GetCalcPeriod(const TCalcPeriodState& state, TprMaxCalcVarsRec& rec) {
    // A count of 120 gives M = 122, hence 11 years and 120 months of whole years; at 492 the year
    // count of 42 is cut to 41.
    const int M = GetCalcPeriodMonthCount(state) + 2;
    rec.MaxCalcMonths = std::min(M, kMaxCalcPeriodMonths);
    rec.MaxCalcYears = std::min(M / 12 + 1, kMaxCalcPeriodYears);
    rec.MaxCalcYearsAsMonths = std::min((M / 12) * 12, kMaxCalcPeriodMonths - 2);
}

int GetYearSpinBoxMonths(const QString& text) {
    const QString t = stTrim(text);
    if (t.isEmpty() || t.startsWith(QLatin1Char('-')))
        return 12;
    bool error = false;
    const int n = stStrToIntErr(t, error);
    if (error)
        return kMaxCalcPeriodMonths;  // far beyond any year: the longest horizon
    // The two formulas meet at the limit: 40 and 41 both give 492. The product is 64-bit so that
    // it cannot overflow before the cut to int.
    const qint64 months = n < 41 ? (qint64(n) + 1) * 12 : qint64(n) * 12;
    return static_cast<int>(std::min<qint64>(months, std::numeric_limits<int>::max()));
}

bool IsCapAddHistoryTabShowing(TcfAnalType analType, const TCalcPeriodState& state) {
    switch (analType) {
    case TcfAnalType::cfPortfolio:
    case TcfAnalType::cfRefinance:
    case TcfAnalType::cfStayVsBuy:
        return entryPage(state, 5) && state.CapAddTabIndex == 0;
    default:
        return false;
    }
}
