#pragma once
// The memo layouts of older databases that the upgrade reads: the other-income
// and expense memos written before data version 12.18 (one "|" line per item
// or per year) and the expense memo of the 12.23 layout (one value a line, six
// values before the amounts of each year). Garbage reads as 0 or empty.

#include "common/text/string_list.h"
#include "model/property.h"

#include <array>

inline constexpr int xItemCount = 6;  // items of each old list
inline constexpr int xYearCount = 5;

using xTcf6DollarArr = std::array<double, xItemCount + 1>;  // 1-based
using xTcf6DescArr = std::array<QString, xItemCount + 1>;

// One year of other income before 12.18.
struct xTOIncomeRec {
    xTcf6DollarArr cfOtherIncomeArr{};
    xTcf6DescArr cfOtherIncomeDescArr{};
};

// One year of expenses before 12.18.
struct xTExpenseRec {
    bool cfUseTaxesPct = false;
    double cfTaxesPctDol = 0;
    double cfInsurancePctDol = 0;
    bool cfUseMgtFeePct = false;
    double cfMgtFeePctDol = 0;
    double cfRepairMaint = 0;
    double cfUtilitiesTotal = 0;
    xTcf6DollarArr cfUtilitiesArr{};
    xTcf6DescArr cfUtilitiesDescArr{};
    double cfServicesTotal = 0;
    xTcf6DollarArr cfServicesArr{};
    xTcf6DescArr cfServicesDescArr{};
    double cfOtherExpensesTotal = 0;
    xTcf6DollarArr cfOtherExpensesArr{};
    xTcf6DescArr cfOtherExpensesDescArr{};
    double cfItemizedAnnualExpensesYearTotal = 0;
};

using xTOIncomeYears = std::array<xTOIncomeRec, xYearCount + 1>;  // years 1..5
using xTExpenseYears = std::array<xTExpenseRec, xYearCount + 1>;

// "amount|description" lines, in order year 1 items 1..6, year 2 items 1..6, ...;
// items past the last line stay 0 and empty.
void ReadOldOtherIncomeMemo(const StringList& lines, xTOIncomeYears& years);
// One line of 46 "|" fields per year, years 1..5; years past the last line stay zero.
void ReadOldExpenseMemo(const StringList& lines, xTExpenseYears& years);

// The moves of the 12.18 conversion into the current records: the year-1
// descriptions, the amounts of every year; the income record's other
// descriptions and the expense record's columns are the caller's.
void OldOtherIncomeToCurrent(const xTOIncomeYears& old, TdaDescArr& descs, TOtherIncomeYearsArr& years);
void OldExpensesToCurrent(const xTExpenseYears& old, TExpenseDefRec& er, TExpenseYearsArr& years);

// The 12.23 expense layout into zeroed records: dollar values of taxes and the
// management fee rounded with maRoundDollars (the caller sets the rounding of
// the row), cfUseInsurancePct false.
void ReadExpenseMemo1223(const StringList& lines, TExpenseDefRec& er, TExpenseYearsArr& years);
// True for a memo already in the current layout (485 lines), which is never converted.
bool ExpenseMemoIsCurrentLayout(const StringList& lines);
