#pragma once
// The operating expenses of a property for a month of the projection, and its
// expense figures by year.
//
// Itemized expenses come from the expense years 1 to 5 (taxes, insurance,
// repairs and maintenance, utilities, management fee, services, other
// expenses); only the leading entered years count (a blank year ends them, as
// in the expense editor, which adds and removes years only at the end), and
// later years grow the last of them at cfItmExpenseEscPct without rounding.
// The month's total leaves out what the tenant pays under the property's
// effective lease (EffectiveLeaseType); the item arrays keep every amount.
//
// Estimated expenses are one annual figure: a percent of the year's GOI, or
// dollars, or dollars per unit, the last two grown once per projection year
// at cfEstExpenseEscPct. Its months add up to the rounded annual figure: month
// k of a year is rd(A x k / 12) - rd(A x (k - 1) / 12), rd being the
// dollar-rounding option (A / 12 while the option is off).
//
// The month routines take the property const and allocate nothing; the
// itemized ones read the year totals that CalcItemizedExpenseYearTotals keeps
// (the calculation runs it for years 1 to 5 before the month loop).

#include "model/property.h"

#include <array>

class TMonthArrObj;

// The five yearly amounts of one itemized expense, years 1 to 5 at 0 to 4.
using TExpenseYearAmounts = std::array<double, ItemizedYearCount>;

// CalcItemizedExpensesMonth or CalcEstimatedExpensesMonth by the expense mode.
void CalcExpensesMonth(const TProperty& prop, int m, TMonthArrObj& ar);
// As CalcExpensesMonth, with the GOI of month m already known (CalcNOIMonth).
void CalcExpensesMonthForGOI(const TProperty& prop, int m, double goiOfMonth, TMonthArrObj& ar);
// The estimated annual expenses of the year in progress (GetEstAnnualExpensesForYear),
// kept while the months of that year are computed one after the other.
struct TEstExpensesOfYear {
    int year = 0;  // 0: none yet
    double annual = 0;
    // Expenses as a percent of estimated income: the annual figure of the
    // latest month's GOI and percent (the same in every month of a year).
    bool ofGOIKnown = false;
    double ofGOIMonth = 0;
    double ofGOIPct = 0;
    double ofGOIAnnual = 0;
};
// As above; the estimated annual expenses are asked once per year and kept in `kept`.
void CalcExpensesMonthForGOI(const TProperty& prop, int m, double goiOfMonth, TMonthArrObj& ar,
                             TEstExpensesOfYear& kept);
// Stores the seven item arrays and the total of month m.
void CalcItemizedExpensesMonth(const TProperty& prop, int m, TMonthArrObj& ar);
// Stores the total of month m and zeroes its seven item arrays.
void CalcEstimatedExpensesMonth(const TProperty& prop, int m, TMonthArrObj& ar);

// The year total of expense year y (1 to 5) is zero.
bool ExpenseYearIsBlank(const TExpenseYearsArr& years, int y);
// The number of leading years that are not blank, 0 to 5.
int GetItemizedExpenseYearCount(const TExpenseYearsArr& years);
// min(GetItemizedExpenseYearCount, year of m), at least 1.
int GetItmExpenseYearForMonth(const TProperty& prop, int m);
// The monthly amount of one itemized expense in month m: the amount of the
// month's year while it is entered, else the last entered year's amount grown
// (year - last) times at pct, unrounded; / 12. 0 when no year is entered.
double GetItmExpenseForMonth(const TProperty& prop, int m, const TExpenseYearAmounts& amounts, double pct);
// The management fee of month m: a percent of the month's GOI (rounded by the
// dollar-rounding option) when the expense year says so, else its dollars
// as GetItmExpenseForMonth.
double GetItmMgtFeeForMonth(const TProperty& prop, int m);

// Brings expense year n (1 to 5) up to date: the utilities, services and
// other-expense totals, then the year total (leaving out what the tenant pays;
// a management fee in percent is taken of the GOI of year n).
void CalcItemizedExpenseYearTotals(TProperty& prop, int n);
// cfItemizedAnnualExpensesYearTotal of year n (1 to 5).
double GetItemizedAnnualExpensesForYear(const TProperty& prop, int n);
// The estimated annual expenses of year n, the figure the months of that year
// add up to (before rounding): AsPctGOI cfEstExpenses percent of the year's
// GOI; AsDollars cfEstExpenses, AsPerUnit cfEstExpenses x cfNumUnits, both
// grown (n - 1) times at cfEstExpenseEscPct; any other mode 0.
double GetEstAnnualExpensesForYear(const TProperty& prop, int n);
// The itemized total when the property uses itemized expenses, else the estimate.
double GetAnnualExpensesForYear(const TProperty& prop, int n);
// The management fee of expense year min(n, 5) as a percent of the GOI of year n.
double GetMgtFeePctForYear(const TProperty& prop, int n);
