#pragma once
// Reading a property: its prTbl1 row, its two loans from mtTbl and its main
// picture from imTbl into one TProperty.
//
// The property is initialized first, so nothing of an earlier property
// survives. When the row cannot be read the property stays initialized, is
// marked unreadable (UpdatePropInDB refuses it) and the reading gives false.

#include "database/db_row.h"
#include "database/sqlite_db.h"
#include "model/property.h"

#include <QSet>
#include <QString>


// Reads the row the prTbl1 buffer stands on; a null mtTbl or imTbl skips the
// loans or the picture. Sets stRoundDollars from the row and
// TprVars.SelectedAnalType from its stored analysis type.
bool GetPropFromDB(TProperty& prop, DbRow& prTbl1, DbRow* mtTbl, DbRow* imTbl);
// The same by key on a connection, with both loans and the picture. A key
// without a row gives false and leaves the property initialized.
bool GetPropFromDB(TProperty& prop, SqliteDb& db, qint64 pr1ID);
// The same without the picture (conversions that never write it).
bool GetPropFromDBNoPicture(TProperty& prop, SqliteDb& db, qint64 pr1ID);
// The same without the picture into buffers the caller keeps open (prTbl1 on
// kPrTbl1Def, mtTbl on kMtTblDef or closed): prTbl1 stands on the row read
// afterwards, for a write of the same property (UpdatePropInReadRow).
bool GetPropFromDBNoPicture(TProperty& prop, qint64 pr1ID, DbRow& prTbl1, DbRow& mtTbl);

// Step 1 alone: the columns of the current row. False after the message
// "Error reading prTbl1.;;This data may be invalid.;;Consider deleting the property.".
bool GetPropFromTbl1(TProperty& prop, FieldRow& row);

// Loan n (1 or 2) of property pr1ID; no row leaves the loan as InitMtg makes it.
void GetMtgFromDB(DbRow& mtTbl, TcfAnalType analType, int n, qint64 pr1ID, TMortgage& mtg);
// The loan row the buffer stands on, with the term check and the fix-ups of the analysis type.
void GetMtgFromTbl(const FieldRow& row, TMortgage& mtg, TcfAnalType analType);

// Locates the loan row of (pr1ID, n) (of duplicates the lowest mtID); pr1ID 0 finds none.
bool LocateMtgRow(DbRow& mtTbl, qint64 pr1ID, int n);

// The picture at a position: bytes and caption; none found empties both.
void GetPropImageFromDB(DbRow& imTbl, TProperty& prop, int imagePos);

// Keeps VacancyDescSL at six lines: an empty list gets the six standard
// descriptions, a shorter one is filled with "Other Vacancy", a longer one cut.
void FixVacancyDescSL(TProperty& prop);

// The rows whose stored analysis type was told as none of the program's
// (file, row and value), so that each is told once while the program runs.
QSet<QString>& toldUnknownAnalysisTypes();
// True the first time in a run that the text is met for the row (file, key),
// which is recorded above; false afterwards.
bool FirstTellingForRow(const QString& file, qint64 key, const QString& text);

// Properties whose reading failed: a save of them is refused until a reading succeeds.
bool PropIsMarkedUnreadable(const TProperty& prop);
void MarkPropUnreadable(const TProperty& prop, bool unreadable);
