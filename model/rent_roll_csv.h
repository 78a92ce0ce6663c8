#pragma once
// The rent roll as comma-separated text, for the rent-roll export.
//
// A header line, then one line per row of UnitMixRowSL and month slot in use
// (slot 0 and every later slot with a month number), month by month in slot
// order and the rows of each month in list order:
//
//   residential  "Month","Unit #","Unit Type","# of Units","Beds","Baths",
//                "SqFt","Rent / Unit / Month","Vacancy Status"
//   commercial   "Month","Tenant","SqFt","Rent / Sq Ft / Month",
//                "CAMS / Month","Vacancy Status"
//
// Under annual rents the rent headers say "Year" instead of "Month"; the first
// column is always the projection month of the slot. Numbers are plain: "."
// for decimals, no "$" and no thousands commas; money with 2 decimals, the
// rent per square foot with 5, counts and areas without trailing zeros. The
// vacancy status is written only for a month with itemized vacancy (empty
// otherwise). Texts that come from the user (unit number, unit type, tenant,
// status names) are always quoted; any other field is quoted when it holds a
// comma, a quote or a line break. Quotes inside a quoted field are doubled.
// Lines end with CR LF.

#include <QString>

class TProperty;

QString RentRollCsvText(const TProperty& prop);

// One field: quoted (inner quotes doubled) when forced or when it holds a
// comma, a quote, a CR or an LF.
QString CsvField(const QString& text, bool forceQuotes = false);
