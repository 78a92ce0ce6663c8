/*
 * Converts between month indices and years by integer division, and holds the global horizon and
 * the main-window selections. Both globals start with the values that resetModelGlobals puts back,
 * and that routine is handed to a ResetRegistration at startup. SetMaxCalcVars derives all three
 * horizon fields from one clamped count, so they agree with each other.
 */
#include "model/calendar.h"

#include "common/reset_list.h"

#include <algorithm>

namespace {

TprMaxCalcVarsRec launchHorizon() {
    TprMaxCalcVarsRec r;
    SetMaxCalcVars(482, r);
    return r;
}

}  // namespace

TprMaxCalcVarsRec TprMaxCalcVars = launchHorizon();
TprVarsRec TprVars;

void resetModelGlobals() {
    TprMaxCalcVars = launchHorizon();
    TprVars = TprVarsRec{};
}

void SetMaxCalcVars(int m, TprMaxCalcVarsRec& rec) {
    m = std::clamp(m, 0, MaxMonthArr);
    rec.MaxCalcMonths = m;
    rec.MaxCalcYears = std::min(m / 12 + 1, MaxYearArr);
    rec.MaxCalcYearsAsMonths = (m / 12) * 12;
}

void SetMaxCalcVars(int m) { SetMaxCalcVars(m, TprMaxCalcVars); }

bool YearIsComplete(int y, const TprMaxCalcVarsRec& rec) {
    // With 482 valid months, year 40 passes (480) and year 41 fails (492).
    return y >= 1 && y <= MaxYearArr && 12 * y <= rec.MaxCalcMonths;
}

int GetYearOfMonth(int m) {
    // Adding 11 rounds up: month 12 gives 23 div 12 = 1, month 13 gives 24 div 12 = 2.
    const int y = (m + 11) / 12;
    return y == 0 ? 1 : y;
}

int GetYearOfPriorMonth(int m) {
    const int y = (m + 10) / 12;
    return y == 0 ? 1 : y;
}

int GetYearFirstMonthOffset(int y) {
    const int off = (std::min(y, MaxYearArr) - 1) * 12;
    return off < 0 ? 0 : off;
}

int GetYearFirstMonth(int y) { return GetYearFirstMonthOffset(y) + 1; }

void GetMonthRangeOfYear(int y, int& first, int& last) {
    const int off = GetYearFirstMonthOffset(y);
    first = off + 1;
    last = off + 12;
}

bool IsFirstMonthOfYear(int m) {
    return m >= 1 && m <= GetYearFirstMonth(MaxYearArr) && (m - 1) % 12 == 0;
}

bool MonthBeginsYear(int m) { return (m - 1) % 12 == 0; }

void GetYearAndMonthOfMonthIndex(int m, int& year, int& month) {
    if (m == 0) {
        year = 0;
        month = 0;
    } else if (m <= 12) {
        year = 1;
        month = m;
    } else {
        // Month 30 gives year 41 div 12 = 3 and month 30 - 24 = 6; GetMonthIndexOfYearAndMonth(3,
        // 6) leads back to 30.
        year = GetYearOfMonth(m);
        month = m - (year - 1) * 12;
    }
}

int GetMonthIndexOfYearAndMonth(int y, int mm) {
    if (y <= 0 || mm <= 0)
        return 0;
    return y * 12 + mm - 12;
}

namespace {
const ResetRegistration kResets{"modelGlobals", resetModelGlobals};
}  // namespace
