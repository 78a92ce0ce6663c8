#pragma once
// The rows of a rent roll, kept as field lines in the property's UnitMixRowSL:
// commercial tenants (TComMixRow, a 32-field line) or residential unit groups
// (TResMixRow, a 26-field line). Each row carries one set of rent and vacancy
// values for each of the ten unit-mix month slots.
//
// Line formats (fields joined by "|" with slToStrBars: an empty field is
// written as one blank and a "|" inside a text becomes "/", so a line always
// has all its fields; read field by field with stExtractBarField):
//
//   commercial   1 tenant, 2 square feet, 3/4 ... 21/22 rent per square foot
//                and CAMS of slots 0..9, 23..32 statuses of slots 0..9
//   residential  1 unit number, 2 unit type, 3 units, 4 bedrooms, 5 baths,
//                6 square feet, 7..16 rent of slots 0..9, 17..26 statuses
//
// Numbers are written with thousands commas (rent per square foot as money
// with 2 to 5 decimals) and read back with stFmtStrToDbl; a status is its
// ordinal 0..6. Reading is lenient: a missing text field reads as one blank,
// a missing or unreadable number as 0, extra fields are ignored, and a status
// outside 0..6 reads as occupied after the internal error "<reader>, invalid
// status = <n>". The derived values (commercial rent and income, residential
// rent per square foot) are never stored; they are completed on every read.
//
// Money values are per month or per year as the property's income mode for
// its kind of rows says (cfUseComIncMonthYear, cfUseResIncMonthYear).

#include "model/checked_array.h"
#include "model/unit_mix_slot.h"

#include <QString>

class StringList;
class TProperty;

inline constexpr int ComMixFieldCount = 32;
inline constexpr int ResMixFieldCount = 26;

// ---------------------------------------------------------------------------
// Commercial rows

struct TComMixMonthRec {
    double cmRentSqFt = 0;  // rent per square foot
    double cmRent = 0;      // cmRentSqFt x cmSqFt (derived)
    double cmCAMS = 0;      // common-area maintenance charge
    double cmIncome = 0;    // cmRent + cmCAMS (derived)
    TmxVacancyStatus cmStatus = TmxVacancyStatus::mxOccupied;

    bool operator==(const TComMixMonthRec&) const = default;
};

using TComMixMonthArr = TCheckedArr<TComMixMonthRec, 0, MixSlotCount - 1, TArrKind::Slot>;

struct TComMixRow {
    QString cmTenant;
    double cmSqFt = 0;  // leased square feet
    TComMixMonthArr cmMonthArr;

    bool operator==(const TComMixRow&) const = default;
};

// cmRent and cmIncome of all ten slots from the rent per square foot, the
// area and the CAMS.
void CalcComMixRowDerived(TComMixRow& row);
// The tenant is blank and the area is zero.
bool ComMixRowIsBlank(const TComMixRow& row);
// Empty tenant, every value 0, every status occupied.
void ClearComMixRow(TComMixRow& row);

QString MoveComMixRowToStr(const TComMixRow& row);
// Clears the row, reads the fields, completes the derived values.
void MoveStrToComMixRow(TComMixRow& row, const QString& line);
// The row of line i (0-based) of UnitMixRowSL; a cleared row past the last line.
void GetComMixRowFromProp(TComMixRow& row, const TProperty& prop, int i);

// Whole-list operations: each line is read, changed and written back in place.
// Slot b becomes a copy of slot a.
void CopyComMixMonth(TProperty& prop, int a, int b);
// Slot n's values become 0 and its status occupied.
void ClearComMixMonth(TProperty& prop, int n);
// Every line becomes the line of a cleared row (the number of lines stays).
void ClearComMixRows(TProperty& prop);
// By cfUseComIncMonthYear: monthly amounts x 12, annual ones / 12, cfUseOnce
// nothing (rent per square foot, rent, CAMS and income of every slot).
void ConvertComMixRowsMonthlyAnnual(TProperty& prop);

// The potential income of a row in slot n: maRoundDollars(cmRent) + cmCAMS.
double ComMixRowIncomeOfSlot(const TComMixRow& row, int n);
// The same for line i of UnitMixRowSL.
double GetComMixRowIncomeForMonth(const TProperty& prop, int i, int n);
double SumComMixIncomeForMonth(const TProperty& prop, int n);
TmxVacancyStatus GetComMixRowStatusForMonth(const TProperty& prop, int i, int n);

// ---------------------------------------------------------------------------
// Residential rows

struct TResMixMonthRec {
    double rmRent = 0;      // rent of one unit
    double rmRentSqFt = 0;  // rmRent / rmSqFt, 0 without square feet (derived)
    TmxVacancyStatus rmStatus = TmxVacancyStatus::mxOccupied;

    bool operator==(const TResMixMonthRec&) const = default;
};

using TResMixMonthArr = TCheckedArr<TResMixMonthRec, 0, MixSlotCount - 1, TArrKind::Slot>;

struct TResMixRow {
    QString rmUnitNum;
    QString rmUnitType;
    double rmNumOfType = 0;  // units of this type
    double rmBd = 0;
    double rmBa = 0;
    double rmSqFt = 0;  // of one unit
    TResMixMonthArr rmMonthArr;

    bool operator==(const TResMixRow&) const = default;
};

// rmRentSqFt of all ten slots; a row with a rent in some slot but a unit
// count of exactly 0 gets one unit.
void CalcResMixRowDerived(TResMixRow& row);
// Both texts blank and units, bedrooms, baths and square feet zero.
bool ResMixRowIsBlank(const TResMixRow& row);
void ClearResMixRow(TResMixRow& row);

QString ResMixRowToStr(const TResMixRow& row);
// Clears the row, reads the fields, completes the derived values.
void StrToResMixRow(TResMixRow& row, const QString& line);
// The row of line i (0-based) of UnitMixRowSL; a cleared row past the last line.
void GetResMixRowFromProp(TResMixRow& row, const TProperty& prop, int i);

// Slot b becomes a copy of slot a in every line.
void CopyResMixMonth(TProperty& prop, int a, int b);
// Slot n's rent, rent per square foot and status become 0 / occupied in every line.
void ClearResMixMonth(TProperty& prop, int n);
// Every line becomes the line of a cleared row (the number of lines stays; n is not used).
void ClearAllResMixRows(TProperty& prop, int n);
// By cfUseResIncMonthYear: monthly rents x 12, annual ones / 12, cfUseOnce nothing.
void ConvertResMixRentsMonthlyAnnual(TProperty& prop);

// The clean-up after reading the rows of a residential property from the
// database: every line is read and written back in the current format, and a
// line with a unit count of exactly 0 gets one unit when it has a unit type,
// bedrooms, baths or square feet (reading already gives a line with a rent
// one unit); a line that holds none of them keeps 0.
void CleanResMixRowSL(StringList& sl);

// The potential income of a row in slot n: maRoundDollars(rmRent) x rmNumOfType.
double ResMixRowIncomeOfSlot(const TResMixRow& row, int n);
// The same for line i of UnitMixRowSL.
double GetResMixRowIncomeForMonth(const TProperty& prop, int i, int n);
double SumResMixIncomeForMonth(const TProperty& prop, int n);
TmxVacancyStatus GetResMixRowStatusForMonth(const TProperty& prop, int i, int n);

// ---------------------------------------------------------------------------
// Sums over the rows

// Either reader, by the kind of row.
inline void ReadMixRow(TComMixRow& row, const QString& line) { MoveStrToComMixRow(row, line); }
inline void ReadMixRow(TResMixRow& row, const QString& line) { StrToResMixRow(row, line); }

// Reads every line of the list as a Row and hands it to f.
template <class Row, class Lines, class F>
void ForEachMixRow(const Lines& lines, F f) {
    Row row;
    for (const QString& line : lines) {
        ReadMixRow(row, line);
        f(row);
    }
}

// The yearly gross scheduled income of slot n: commercial rows sum
// cmRentSqFt x cmSqFt + cmCAMS, single- and multi-family rows rmRent x
// rmNumOfType, any other property type 0; monthly rows are multiplied by 12.
double CalcMixGSIForMonthSlot(const TProperty& prop, int n);
// The ten slot incomes of CalcMixGSIForMonthSlot into an array.
void CalcMixGSIArr(const TProperty& prop, TmxMonthDblArr& gsi);
// Refills the property's unit-mix income cache (CO.cfMixCalcGSIArr) from its
// rows. When the cache is refilled is the calculation's decision.
void CalcMixGSIArr(TProperty& prop);

// Commercial: the number of lines; single- and multi-family: the sum of the
// unit counts; any other property type 0.
double GetUnitMixUnitCount(const TProperty& prop);
// Commercial: the sum of the leased areas; single- and multi-family: the sum
// of square feet x unit count; any other property type 0.
double GetUnitMixTotalSqFt(const TProperty& prop);
