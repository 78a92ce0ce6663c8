#pragma once
// The projection calendar and its horizon.
//
// Month 1 is the first month of the analysis; year y covers months
// 12(y - 1) + 1 to 12y, so the year of month m is (m + 11) div 12. The result
// arrays hold months 1..494 and years 1..41. The horizon record tells every
// reader how many of them the latest period request made valid.

#include "model/property_enums.h"

#include <cstdint>

inline constexpr int MaxMonthArr = 494;    // months of a month array (41 x 12 + 2)
inline constexpr int MaxYearArr = 41;      // years of a year array
inline constexpr int MaxHistoryArr = 988;  // capital-addition history months

// The horizon: the number of valid months and years.
struct TprMaxCalcVarsRec {
    int32_t MaxCalcMonths = 0;         // number of valid months
    int32_t MaxCalcYears = 0;          // number of valid years (at most 41)
    int32_t MaxCalcYearsAsMonths = 0;  // the last month of the last whole year
};

// The one global horizon, set by the period routine before every calculation
// and every reading of the arrays. At launch it holds the default period
// (480 months + 2: 482 / 41 / 480).
extern TprMaxCalcVarsRec TprMaxCalcVars;

// Selections of the main window and the latest month fill. Zeroed at launch.
struct TprVarsRec {
    TcfAnalType SelectedAnalType = TcfAnalType::cfPurchase;
    TcfPropType SelectedPropType = TcfPropType::cfObsResidential;
    int32_t LastMaxCalcMonths = 0;  // MaxCalcMonths of the latest month fill
    bool CapAddHistoryTabShowing = false;
};

extern TprVarsRec TprVars;

// Puts TprMaxCalcVars and TprVars back to their launch values (fixtures).
void resetModelGlobals();

// MaxCalcMonths = m, MaxCalcYears = m div 12 + 1, MaxCalcYearsAsMonths =
// (m div 12) x 12, with m held to 0..494 and the years to at most 41, so no
// reader or writer goes past the arrays: 482 -> 482/41/480, 362 -> 362/31/360,
// 494 and more -> 494/41/492.
void SetMaxCalcVars(int m, TprMaxCalcVarsRec& rec);
void SetMaxCalcVars(int m);  // the global record

// True when year y lies wholly inside the horizon (12y <= MaxCalcMonths).
// The last year of a horizon (year 41 of 482 months) may be partial.
bool YearIsComplete(int y, const TprMaxCalcVarsRec& rec = TprMaxCalcVars);

// (m + 11) div 12, or 1 when that is 0.
int GetYearOfMonth(int m);
// (m + 10) div 12, or 1 when that is 0: the year of month m - 1 (year 1 for months 1 and 2).
int GetYearOfPriorMonth(int m);
// (min(y, 41) - 1) x 12, or 0 when negative.
int GetYearFirstMonthOffset(int y);
// GetYearFirstMonthOffset(y) + 1.
int GetYearFirstMonth(int y);
// first = offset + 1, last = offset + 12.
void GetMonthRangeOfYear(int y, int& first, int& last);
// True for the first months of years 1 to 41 (1, 13, ..., 481).
bool IsFirstMonthOfYear(int m);
// True when (m - 1) / 12 has no fraction (also beyond month 481).
bool MonthBeginsYear(int m);
// m = 0: 0 and 0; m up to 12 (and below 1): year 1, month m; above 12: the
// year of m and the month within it.
void GetYearAndMonthOfMonthIndex(int m, int& year, int& month);
// y x 12 + mm - 12, or 0 when y or mm is not positive.
int GetMonthIndexOfYearAndMonth(int y, int mm);
