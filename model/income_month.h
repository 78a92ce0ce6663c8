#pragma once
// The income of a property for any month of the projection: gross scheduled
// income (GSI), vacancy, other income, gross operating income (GOI) and, with
// the expenses of expense_month.h, net operating income (NOI).
//
// Every routine here except CalcIncomeMonth and CalcNOIMonth computes from the
// property's inputs alone (its income record, other income by year and the
// unit-mix income cache CO.cfMixCalcGSIArr), never from the month arrays, so
// it can be called before or outside the month loop. The month routines
// allocate nothing and never read the rent-roll lines: the itemized GSI comes
// from the cache, which the calculation fills before the loop.
//
// One switch, cfUseItemizedIncome, decides between itemized income (the unit
// mix and other income by year) and estimated income, for GSI, vacancy and
// other income together. The year of month m is (m + 11) div 12. Monthly GSI
// and other income are the annual amounts / 12 and keep their cents; the
// vacancy dollars are rounded by the dollar-rounding option.

#include "model/property.h"

class TMonthArrObj;

// The unit-mix slot in force for month m: start and end slot with their month
// numbers (all -1 and false when none applies). Beyond the highest month
// number the highest defined slot applies; a slot whose month number is m
// applies alone; between two slots the earlier starts and the later ends.
bool inGetStartAndEndMonthIndex(const TProperty& prop, int m, int& startSlot, int& endSlot, int& startMonth,
                                int& endMonth);

// The annual GSI in force in month m. Itemized: the cached income of the start
// slot, grown at cfUnitMixHighestMonthNumGsiEscalator once per full year after
// the highest slot's month (months M+12, M+24, ... for a highest slot at month
// M); 0 when no slot applies. Estimated: cfEstGSI grown once per projection
// year from year 2 on at cfEstRentEscPct.
double GetAnnualGSIForMonth(const TProperty& prop, int m);
double GetGSIForMonth(const TProperty& prop, int m);
// Itemized: the total vacancy percent of the start slot (0 when none
// applies); estimated: cfEstVacancyPct.
double GetVacancyPctForMonth(const TProperty& prop, int m);
// The annual other income of year y. Itemized: the year's 25 amounts while y
// is within the entered years, beyond them the last entered year grown at
// cfItmOIncomeEscPct; estimated: cfEstOIncome grown at cfEstOIncomeEscPct.
double GetAnnualOtherIncomeForYear(const TProperty& prop, int y);
double GetOtherIncomeForMonth(const TProperty& prop, int m);
// GSI + other income - maRoundDollars(GSI x vacancy percent / 100).
double GetGOIForMonth(const TProperty& prop, int m);
// The sum of GetGOIForMonth over the twelve months of year y.
double GetGOIForYear(const TProperty& prop, int y);
// The mean vacancy percent of the twelve months of year y.
double GetAverageVacancyPctForYear(const TProperty& prop, int y);
// Itemized: the total vacancy percent of the highest defined slot; estimated:
// cfEstVacancyPct.
double GetVacancyPctAtHightestMonthNum(const TProperty& prop);

// The 25 amounts of other-income year y (1 to 5) add up to zero.
bool OtherIncomeYearIsBlank(const TOtherIncomeYearsArr& years, int y);
// The highest year 5, 4, ..., 1 that is not blank; 1 when all are.
int GetOtherIncomeYearCount(const TOtherIncomeYearsArr& years);

// Stores GSI, vacancy dollars, effective rental income, other income and GOI
// of month m; returns the GOI.
double CalcIncomeMonth(const TProperty& prop, int m, TMonthArrObj& ar);
// CalcIncomeMonth, then CalcExpensesMonth, then NOI = GOI - total expenses;
// returns the NOI.
double CalcNOIMonth(const TProperty& prop, int m, TMonthArrObj& ar);

// CalcNOIMonth for months 1 to n in turn. What the months of a year share
// (other income, estimated rent, estimated expenses) is worked out once per year.
void CalcNOIMonths(const TProperty& prop, int n, TMonthArrObj& ar);

// Makes the next calculation refill the unit-mix income cache (reading a
// property, moving an edited rent roll into it).
void InvalidateMixCalcGSI(TProperty& prop);
