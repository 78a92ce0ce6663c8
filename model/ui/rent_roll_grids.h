#pragma once
// The rent-roll grids: a property's rent roll for one unit-mix slot in a
// GridObj, one grid row per commercial tenant or residential unit group.
//
// Mode 1 (slot 0) makes every column editable; Mode 2 (a later slot) makes
// the columns shared by all slots (tenant and area; the unit data) read-only.
// A load shows every line in list order and then empty rows up to 500 data
// rows. Writing back, grid data row r belongs to line r - 1: the line is read
// first, so the other nine slots keep their values, and only the cells the
// user changed are read from the grid (an unchanged cell keeps the line's
// exact value, never the rounded text it shows). A blank row becomes an empty
// line, rows past the list are added when not blank, and the empty lines are
// deleted at the end, so an erased row disappears and the rows below move up.
//
// "|" separates the fields of a line: it cannot be typed or pasted into the
// text columns (and the row writers turn any that still comes into "/").
#include "model/property_enums.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slot.h"

class GridObj;
class StringList;
class TProperty;

inline constexpr int RentRollGridRows = 500;

// Commercial grid: row number, "Tenant", "SqFt", "Rent / Sq Ft /\nMonth",
// "CAMS /\nMonth" and, with itemized vacancy, "Vacancy Status".
void DefineComMixGridColumns(int mode, TcfUseMonthYear incMonthYear, TmxVacancyEstItm vacancyEstItm,
                             GridObj& gridObj);
void LoadComMixGrid(GridObj& gridObj, const TProperty& prop, int n);
void AddComMixRowToGrid(GridObj& gridObj, const TComMixRow& row, int n, bool vacancyItemized,
                        const StringList& vacancyDescSL);
// Grid data row r into row: the cells the user changed overwrite the tenant,
// the area and slot n's values; then the derived values.
void GetComMixRowFromGrid(const GridObj& gridObj, int r, int n, bool vacancyItemized,
                          const StringList& vacancyDescSL, TComMixRow& row);
void MoveComMixGridToProp(const GridObj& gridObj, TProperty& prop, int n);

// Residential grid: row number, "Unit #", "Unit Type", "# of\nUnits", "Beds",
// "Baths", "SqFt", "Rent / Unit /\nMonth" and, with itemized vacancy, "Vacancy Status".
void DefineResMixGridColumns(int mode, TcfUseMonthYear incMonthYear, TmxVacancyEstItm vacancyEstItm,
                             GridObj& gridObj);
void LoadResMixGrid(GridObj& gridObj, const TProperty& prop, int n);
void AddResMixRowToGrid(GridObj& gridObj, const TResMixRow& row, int n, bool vacancyItemized,
                        const StringList& vacancyDescSL);
void GetResMixRowFromGrid(const GridObj& gridObj, int r, int n, bool vacancyItemized,
                          const StringList& vacancyDescSL, TResMixRow& row);
void MoveResMixGridToProp(const GridObj& gridObj, TProperty& prop, int n);

// In every column header the first "Month" becomes "Year".
void SetGridHeadersToYear(GridObj& gridObj);
