#pragma once
// The ten unit-mix month slots of a property's income record and the vacancy
// of the rent roll: the month lines in which the slots are stored, the slot
// and vacancy operations, the vacancy statuses of the rows, the itemized
// vacancy computed from the rows, the operations on rows of either kind and
// the first-month occupancy figures.
//
// Slot 0 always applies from month 1: GetUnitMixMonthNumberFromProp gives 1
// for it whatever the record holds (a property made in memory before its
// month lines were read holds 0 there). A later slot whose month number is 0 is not defined.
//
// Month lines: ten lines, slot 0 first, each of ten fields joined by "|":
//   1 month number (empty for 0), 2 "No" (smoothing, never used),
//   3 "Estimated Vacancy" or "Itemized Vacancy", 4 total vacancy percent,
//   5..10 the estimated vacancy percents of categories 0..5.
//
// The kind of rows follows the property type: commercial rows for
// cfCommercial, residential rows for cfSingleFamily and cfMultiFamily; the row
// clearing and copying operations do nothing for any other type.

#include "model/unit_mix_slot.h"

#include <QString>

#include <optional>

class StringList;
class TProperty;

// ---------------------------------------------------------------------------
// Month lines

// Clears the list and adds the ten month lines.
void MoveUnitMixMonthDataRecToSL(const TProperty& prop, StringList& sl);
// Reads the ten month lines back. An empty list gives slot 0 at month 1 and
// every other slot undefined. A list of another count is reported
// ("UnitMixProcs.m, MoveSLToUnitMixMonthDataRec, SL.Count of %d <>
// CMixMonth9+1") and read as far as it goes: a missing line leaves its slot
// zeroed, a surplus line is ignored. Slot 0's month number reads as 1.
void MoveSLToUnitMixMonthDataRec(TProperty& prop, const StringList& sl);

// ---------------------------------------------------------------------------
// Slots (n = 0 to 9)

// Trunc(mxMonthNum), 1 for slot 0; a slot outside 0..9 is reported
// ("GetUnitMixMonthNumberFromProp, MonthIndex = %d") and gives 0.
int GetUnitMixMonthNumberFromProp(const TProperty& prop, int n);
void PutUnitMixMonthNumberInProp(TProperty& prop, int n, int month);
bool UnitMixMonthIsDefined(const TProperty& prop, int n);
// Clears the list and adds, in slot order, the month number of every defined slot.
void LoadUnitMixMonthNumberSL(const TProperty& prop, StringList& sl);
// The first slot whose month number equals month; 0 when none does.
int GetUnitMixMonthIndexFromMonthNumber(const TProperty& prop, int month);
// The highest slot 1..9 that is defined; 0 when none is.
int GetUnitMixHighestMonthIndex(const TProperty& prop);
// The largest month number of the ten slots.
int GetUnitMixHighestMonthNumber(const TProperty& prop);
// For n > 0: the month number, smoothing and the six estimated percents become
// 0; the vacancy choice and the total percent stay. Slot 0 cannot be cleared.
void ClearUnitMixMonth(TProperty& prop, int n);
// Smoothing between slots is never offered.
bool UnitMixSmoothingEnabled();

TmxVacancyEstItm GetUnitMixVacancyEstItm(const TProperty& prop, int n);
void PutUnitMixVacancyEstItm(TProperty& prop, int n, TmxVacancyEstItm value);
bool UnitMixMonthIsItmVacancy(const TProperty& prop, int n);
bool UnitMixMonthUsesEstVacancy(const TProperty& prop, int n);
// Itemized income and a slot with itemized vacancy.
bool PropUsesItmVacancyForMonth(const TProperty& prop, int n);

double GetUnitMixTotalVacancyPct(const TProperty& prop, int n);
void PutUnitMixTotalVacancyPct(TProperty& prop, int n, double pct);
TmxVacancyPctArr GetUnitMixEstVacancyPctArr(const TProperty& prop, int n);
void PutUnitMixEstVacancyPctArr(TProperty& prop, int n, const TmxVacancyPctArr& pcts);
void PutUnitMixEstVacancyPct(TProperty& prop, int n, int category, double pct);
// The sum of the six stored percents.
double SumUnitMixEstVacancyPct(const TProperty& prop, int n);

// The itemized vacancy of slot n: per category, the potential income of the
// rows vacant in that category over the potential income of all rows, in
// percent (0 when the rows have no income).
TmxVacancyPctArr CalcUnitMixItmVacancyPctArr(const TProperty& prop, int n);
// The six percents of slot n: stored for estimated vacancy, else computed.
TmxVacancyPctArr GetMixVacancyPctArr(const TProperty& prop, int n);
double GetMixVacancyPctForCategory(const TProperty& prop, int n, int category);
// 100 less the sum of the six percents; 100 when the sum is zero.
double GetOccupiedPctFromVacancyArr(const TmxVacancyPctArr& pcts);

// "Estimated Vacancy" or "Itemized Vacancy"; empty for any other value.
QString MixVacancyEstItmToStr(TmxVacancyEstItm value);
// "Estimated Vacancy" gives mxVacancyEst, any other text mxVacancyItm.
TmxVacancyEstItm StrToMixVacancyEstItm(const QString& text);

// The radio buttons of the vacancy choice, as values (the dialog sets its
// buttons from them and reads them back).
struct TMixVacancyEstItmRB {
    bool estChecked = false;
    bool itmChecked = false;
};
TMixVacancyEstItmRB ShowMixVacancyEstItmInRB(const TProperty& prop, int n);
// mxVacancyEst when the estimated button is checked, else mxVacancyItm.
TmxVacancyEstItm GetMixVacancyEstItmFromRB(bool estChecked);

// ---------------------------------------------------------------------------
// Vacancy statuses

// "Occupied", or line 0..5 of the descriptions for mxVacant0..5; any other
// value is reported ("MixVacancyStatusToStr, invalid status") and gives "???".
QString MixVacancyStatusToStr(TmxVacancyStatus status, const StringList& vacancyDescSL);
// "Occupied" and a blank text give mxOccupied; a description at index 0..5 of
// the list (ASCII case ignored) gives mxVacant0..5; any other text no value.
std::optional<TmxVacancyStatus> StrToMixVacancyStatus(const QString& text, const StringList& vacancyDescSL);
// A status typed or chosen in a grid: status takes the value of the text; an
// unknown text leaves it as it was and is reported ("StrToMixVacancyStatus,
// unknown status: <text>"). Returns whether the text was known.
bool PutMixVacancyStatusFromStr(const QString& text, const StringList& vacancyDescSL, TmxVacancyStatus& status);
// 0..5 give mxVacant0..5, anything else mxOccupied.
TmxVacancyStatus VacancyIndexToMixStatus(int category);
// Clears the list and adds "<description>|<percent>" for each category with a
// non-zero percent in slot n.
void LoadMixVacancyDescPctSL(const TProperty& prop, int n, StringList& sl);
// Clears the list and adds, in the order of the descriptions, every
// description whose category has a non-zero percent in some slot.
void LoadUsedMixVacancyDescSL(const TProperty& prop, StringList& sl);

// ---------------------------------------------------------------------------
// Rows of either kind

void ClearUnitMixMonthInRows(TProperty& prop, int n);
void ClearUnitMixRows(TProperty& prop, int n);
void CopyUnitMixMonthInRows(TProperty& prop, int a, int b);
// Converts every money value of every row by the current income mode
// (monthly x 12, annual / 12); called just before the new mode is stored.
// Every type but cfCommercial counts as residential here.
void SwitchUnitMixRowsMonthYear(TProperty& prop);

// ---------------------------------------------------------------------------
// First month

// Itemized income: the total vacancy percent of slot 0; else cfEstVacancyPct.
double GetVacancyPctMonth1(const TProperty& prop);
double GetOccupancyPctMonth1(const TProperty& prop);
// Trunc(cfNumUnits x GetVacancyPctMonth1 / 100).
int GetVacantUnitsMonth1(const TProperty& prop);
// Trunc(cfNumUnits - GetVacantUnitsMonth1).
int GetOccupiedUnitsMonth1(const TProperty& prop);
