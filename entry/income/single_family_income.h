#pragma once
// The itemized income of a single-family property without its widgets: ten
// rows, one per month slot, each a month of the projection with its rent and
// vacancy percent, kept in the property as one residential unit-mix line and
// the ten month slots.
//
// The rows are checked before they are cleaned up or written: a row with a
// rent or a vacancy but no month, rows without month 1, and a month entered
// twice are refused with a message and nothing changes. An empty grid is
// valid and becomes month 1 with nothing else.

#include <QString>

#include <array>

class TProperty;

inline constexpr int SingleFamilyRowCount = 10;

struct TSingleFamilyRow {
    int month = 0;  // 0: blank
    double rent = 0;
    double vacancyPct = 0;

    bool operator==(const TSingleFamilyRow&) const = default;
};

using TSingleFamilyRows = std::array<TSingleFamilyRow, SingleFamilyRowCount>;

// Slot i into row i + 1: the slot's month (1 for slot 0 whatever is stored),
// the rent of slot i of the first unit-mix line (0 without one), the slot's
// total vacancy percent.
TSingleFamilyRows LoadResMixGrid1Rows(const TProperty& prop);

// The first refusal of the rows as its message, empty when they are valid:
// "Row %d has no month number.;;Fill in its month or clear the row.",
// "There is no row for month 1.;;Add a row for month 1." or
// "Month %d is entered twice.".
QString CheckResMixGrid1Rows(const TSingleFamilyRows& rows);

// Valid rows ordered by month with the blank ones at the end, the first row
// month 1, rents at two decimals and vacancy percents at one, as their texts
// show them.
TSingleFamilyRows CleanUpResMixGrid1Rows(const TSingleFamilyRows& rows);

// The cleaned-up rows into the property: slot r - 1 gets row r's month and
// vacancy; one unit-mix line with no unit data and row r's rent, occupied, in
// slot r - 1; the income cache invalidated.
void MoveResMixGrid1RowsToProperty(const TSingleFamilyRows& rows, TProperty& prop);
