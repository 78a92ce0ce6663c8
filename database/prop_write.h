#pragma once
// Writing a property: its prTbl1 row, its two loans in mtTbl and the stored
// headline results, in one transaction (all or nothing).
//
// The stored results come from a projection of their own over the full
// horizon (482 months), whatever period the main window shows and whether or
// not calculations are allowed yet; when that projection fails the row keeps
// the results it had. The bundle's own arrays are recalculated by CalcAO.

#include "database/db_row.h"
#include "database/sqlite_db.h"
#include "model/calc_entry.h"
#include "model/calendar.h"
#include "model/property.h"

class TAllObj;

// Puts stRoundDollars and TprVars.SelectedAnalType back on exit (loops over rows).
class PropGlobalsGuard {
public:
    PropGlobalsGuard();
    ~PropGlobalsGuard();
    PropGlobalsGuard(const PropGlobalsGuard&) = delete;
    PropGlobalsGuard& operator=(const PropGlobalsGuard&) = delete;

private:
    bool m_roundDollars;
    TcfAnalType m_selectedAnalType;
};

// The storing projection: CalcTimeArrays over 482 months (482/41/480) with
// the history flag off, into arrays of the write layer. False (results
// untouched) when the calculation fails or the analysis type is one the
// program does not serve (AnalTypeIsInUse false: no price to project from).
bool CalcStoredResults(TProperty& prop, THeadlineResults& results);

// The seven result columns.
void PutCalcResultsInTbl1(const THeadlineResults& results, FieldRow& row);
// RoundDollars, Address, CapAddress, CSZ, PropDesc, AnalHidesTaxes, PropType,
// PctDown100, AnalysisType, PersonID, KeywordID, AmenitiesMemo, PrivateNotesMemo.
void PutMainPropDataInTbl1(const TProperty& prop, FieldRow& row);
// The part of the main data that the copies at one address share: Address,
// CapAddress, CSZ, PropDesc, PersonID, KeywordID, AmenitiesMemo and
// PrivateNotesMemo. Never the analysis type, the property type or the
// settings of one analysis (rounding, after-tax data, cash purchase).
void PutSharedPropDataInTbl1(const TProperty& prop, FieldRow& row);
// Parking .. Stories.
void PutOtherPropDataInTbl1(const TProperty& prop, FieldRow& row);
// The price columns of the analysis type; Refinance, Rent vs. Buy, Stay vs.
// Buy and Spec Home keep the stored price and show "Error: SavePrice: invalid
// cfAnalType = <name>", once in a run for the row (file and key; a new row
// without its key each time).
void SavePrice(const TProperty& prop, FieldRow& row);
// Every column but the results and the key.
void PutPropColumnsInTbl1(const TProperty& prop, FieldRow& row);

// Writes every loan column into a row in edit or insert.
void PutMtgInTbl(FieldRow& row, const TMortgage& mtg);
// False for a blank fixed or no-loan loan (no row is created for it).
bool MtgRowWanted(const TMortgage& mtg);
// Loan n of a property being saved: the row of (pr1ID, n) is written, a
// missing one inserted when MtgRowWanted. The row's keys go into mtg. A pr1ID
// of 0 is refused with "cfDbPrim, PutMortgagesInProp, prTbl1Id = CNullID".
// False when a post failed (its message shown).
bool PutMtgInDB(DbRow& mtTbl, int n, qint64 pr1ID, TMortgage& mtg);
// As PutMtgInDB, but a missing row is always inserted.
bool MoveMtgToDB(DbRow& mtTbl, int n, qint64 pr1ID, TMortgage& mtg);
// Loans 1 and 2 of the property; their keys go back into the property.
bool PutMortgagesInProp(TProperty& prop, DbRow* mtTbl);
// The columns of the row (in edit or insert) and the loans; the prTbl1 row is not posted.
bool PutPropAndMortgagesInDB(TAllObj& ao, DbRow& prTbl1, DbRow* mtTbl);

// Rewrites the property's row (found by DR.prID1) and its loans in one
// transaction. False, and the file as it was, when the connection is marked
// read-only, the property is marked unreadable, the key has no row, or any
// write fails (one "Error: ..." message). For a type the program does not
// serve nothing is projected (neither the bundle's arrays nor the stored
// results, which the row keeps as they were).
bool UpdatePropInDB(TAllObj& ao, SqliteDb& db);
// As UpdatePropInDB, but the row keeps the stored results it has (no storing
// projection): for conversions of several steps whose last write stores them.
bool UpdatePropInDBKeepResults(TAllObj& ao, SqliteDb& db);
// UpdatePropInDB (storeResults) or UpdatePropInDBKeepResults on the buffers of
// GetPropFromDBNoPicture(prop, key, prTbl1, mtTbl): the row it read is
// written as it stands, without reading it again (nothing may have written
// the row in between). A buffer on another row changes nothing (false).
bool UpdatePropInReadRow(TAllObj& ao, DbRow& prTbl1, DbRow& mtTbl, bool storeResults);
