#pragma once
// The year arrays of a finished month loop.
//
// FillYearTimeArray adds up the twelve months of each year 1 to MaxCalcYears,
// takes the values of a year's first or last month, and works out what exists
// only by year: the reserve balance, NOI, cash flows, taxable income and tax,
// the adjusted basis, equity ratios, the sale at every year end, indicators
// and returns. Year y covers months 12(y - 1) + 1 to 12y; the last year of a
// horizon may be partial (year 41 of 482 months holds months 481 and 482).
//
// The steps run in a fixed order, each reading what earlier ones stored. A
// failure in one shows "Exception: Exeption: cfTimeY.m, FillYearTimeArray"
// (the step's text as it has always read) and skips the later steps; what
// the earlier ones stored stays, and the fill reports failure.

#include "model/calendar.h"
#include "model/result_arrays.h"

class TProperty;

// Number of the steps; the test hook sees "FillYearTimeArray" with the step's number.
inline constexpr int YearStepCount = 29;

// Fills the year arrays from the month arrays. prop is not const: the last
// step brings the itemized expense-year totals up to date again.
bool FillYearTimeArray(TProperty& prop, const TprMaxCalcVarsRec& horizon, TMonthArrObj& ar, TYearArrObj& yar);

// Ways of forming year y of a month array (months 12(y - 1) + 1 to 12y).
double YearSum(const TDblMonthArr& a, int y);       // rounded to cents
double YearPlainSum(const TDblMonthArr& a, int y);  // unrounded
double YearAverage(const TDblMonthArr& a, int y);   // plain sum / 12
double YearFirst(const TDblMonthArr& a, int y);
double YearLast(const TDblMonthArr& a, int y);
