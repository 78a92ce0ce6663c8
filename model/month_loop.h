#pragma once
// The month loop: one property turned into its month arrays.
//
// FillMonthTimeArray clears both result objects and fills months 1 to
// MaxCalcMonths (N) in a fixed order, some steps over all months before the
// next begins: income and expenses, the future-value table, the appreciated
// price with capital additions and reserves, both mortgages and their
// insurance, then, month by month, cost recovery, basis, taxable income, tax,
// cash flows, equity, percent returns and the comparison investments, and
// last a whole sale calculated as of every month.
//
// Each named step runs under a guard. A failure shows "Exception: <step>"
// ("CalcPrelimVars"; "<step>, Month = <m>" for the month steps and the sale;
// "CalcMutualFundArr, Month = <m>"), the loop goes on as far as the step
// allows, and the fill reports failure. The future-value table lives on the
// stack and every other value in the preallocated arrays: the loop allocates
// nothing.

#include "model/calendar.h"
#include "model/result_arrays.h"

#include <array>
#include <cstddef>

class TProperty;
class TRepReserves;

// The value of the property at the end of years 0 to 41 (FV[0] at the start).
struct TFutureValueTable {
    std::array<double, MaxYearArr + 1> FV{};
    // Year i clamped to 0..41: the months 493 and 494 take year 41's figures.
    double at(int i) const { return FV[static_cast<std::size_t>(i < 0 ? 0 : (i > MaxYearArr ? MaxYearArr : i))]; }
};

// Fills months 1 to horizon.MaxCalcMonths of the month arrays (both objects
// cleared first; the year arrays only cleared). The reserves holder is not
// read: the steps read the property's own reserve data. False when a step failed.
bool FillMonthTimeArray(const TProperty& prop, bool capAddHistoryTabShowing, const TprMaxCalcVarsRec& horizon,
                        TMonthArrObj& ar, TYearArrObj& yar, const TRepReserves* repRes);

// ---------------------------------------------------------------------------
// Future values

// The table by cfUseFutureValue for years 0 to min(N div 12 + 1, 41): by
// appreciation (FV[i] = FV[i - 1] + rd(FV[i - 1] x rate(i) / 100)), by the
// next year's NOI capitalized at the cap rate, or by the next year's GSI times
// the gross rent multiplier. The arrays must hold the months' income.
void CalcFutureValueYears(const TProperty& prop, const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar,
                          TFutureValueTable& fv);
// The NOI of year y: its months when 12y <= N, else extrapolated from the two
// years before, c + (r / 100 / 12 + 1)(c - b); exactly one of them zero shows
// the cap-rate notice and gives 0.
double CalcForCapRate(const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar, int y, double r);
// The same on the GSI, extrapolated as c + (r / 12 + 1)(c - b); exactly one of
// the two years zero reports "CalcForGRM;D1 = %s;D2 = %s" and still extrapolates.
double CalcForGRM(const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar, int y, double r);
// Cap rate and GRM: the price and rate(1) to rate(4) are all non-zero.
bool FutureValueRatesGiven(const TProperty& prop, const TMonthArrObj& ar);

// ---------------------------------------------------------------------------
// Single figures, also used outside the loop

// The sum of the past capital additions' amounts.
double GetCapAddHistoryTotal(const TProperty& prop);
// The market price or current value less both mortgages' loan amounts (of
// the loans the figures count, MtgCountsInFigures).
double CalcGrossEquityAtPurchase(const TProperty& prop);

// The loan points' cost recovery of mortgage n: the amount of every month up
// to lastMonth. Buyers: the points over the term months; owners: the points
// (GetClosingCostsForSellerMtg) over the term months, dollar-rounded, for
// the term months left after the months from MtgSellerRefiLoanDate to today.
// None for no loan or one the figures do not count.
struct TPointsRecovery {
    double amount = 0;
    int lastMonth = 0;
    double at(int m) const { return m >= 1 && m <= lastMonth ? amount : 0.0; }
};
TPointsRecovery GetMtgPointsRecovery(const TProperty& prop, int n, double today);
double CalcMtgPointsCostRecovery(const TProperty& prop, int n, int m);

// The month's factor of a yearly percent compounded daily (rate / 365) over
// 365 / 12 days.
double MonthlyDailyCompoundFactor(double pctPerYear);

// Debt service of mortgage n in month m for the charts: divided by 12 in the
// month right after the term month. Any other n reports
// "CalcChartMtgDebtService, MtgNumber = <n>" and gives 0.
double CalcChartMtgDebtService(int n, const TProperty& prop, const TMonthArrObj& ar, int m);

// The figures of a sale at the end of each month first to last, one moment
// for every figure (as the year's sale at the end of a year): the proceeds
// before tax (end-of-month price, cost of sale and balances), the gain
// (end-of-month price and basis) with its recapture part, the ordinary income
// at sale, the four taxes (unrounded) and the proceeds after tax. Month 12y is
// the sale of the year arrays' year y. Every other month array of those
// months must be filled.
void CalcSaleAtMonths(const TProperty& prop, TMonthArrObj& ar, int first, int last);

// A sale at the start of month 1, the moment of purchase: the net equity
// after the cost of sale (cfCostToSellNetEquityArrBeginMonth of month 1)
// and that less the taxes of the sale, taken as CalcSaleAtMonths takes them
// on the start-of-month price and basis (month 1's basis before its own
// additions and cost recovery, every loan point unamortized). Needs the
// filled month arrays.
struct TSaleAtPurchase {
    double beforeTax = 0;
    double afterTax = 0;
};
TSaleAtPurchase GetSaleAtPurchase(const TProperty& prop, const TMonthArrObj& ar);
