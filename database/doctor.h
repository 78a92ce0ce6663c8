#pragma once
// The database doctor: repairs the structure of the open property database
// (drops the indexes, then creates every missing table, column and index of
// the schema again) and recomputes the stored headline results of every
// property row.
//
// Each run is one transaction on the main connection: a failure anywhere
// rolls the whole run back, leaves the file as it was and shows one message.
// A file that cannot be written (read-only file or folder, a connection used
// read-only) gets one message with the reason, false, and no try. After a
// committed repair "PRAGMA integrity_check" runs; pages it finds in no tree
// (those of a damaged index taken out of the schema, by this run or by one
// that was stopped before its end) are given back by a VACUUM and the check
// runs again; what it still finds is told once and the run gives false.
// The recomputation reads each row into a property of its own; the property
// the window shows and the rounding globals are never touched.

#include <QString>

// The tables, columns and indexes of the open database have been examined in
// this check of the database (set by the schema check when it succeeds;
// cleared by the check of the database before and after its run).
extern bool TablesAndIndexesChecked;

// Opens the analysis tables of the main connection (imTbl, prTbl1, People,
// Keywords, Agents, mtTbl); false when one cannot be opened.
bool OpenAnalTables();

// Completes the schema of DataRec.DatabasePF on the main connection (opened
// on it when it is not), reopens the analysis tables and sets
// TablesAndIndexesChecked; hides the please-wait window. The result of the
// schema check.
bool drCheckTablesAndReopen();
// "Checking fields and indexes", then drCheckTablesAndReopen.
bool drCheckFieldsAndIndexes();

// The structural part: unless the command line holds RawDoctor, drops every
// index whose name does not begin with "sqlite_" or "autoindex0" (ignoring
// case), then the schema check; last the improper-shutdown flag file is
// deleted. One transaction. The result of the schema check.
bool drRunDoctor();

// Recomputes the seven stored results of every prTbl1 row with the storing
// projection ("Checking Calc Fields", "Checking Record %d of %d"), then asks
// for a reload of the property list. One transaction: false, and every row
// as it was, when a row cannot be written. Cancel stops the run after the
// record it is on: the rows done keep their new results, the file is
// checked, and the count of the records checked is told.
bool drFixCalcFields();

// The Database menu's command: "Run the database doctor to fix tables and
// indexes" (yes/no, no beep); on Yes the structural part and the
// recomputation in one transaction. True when the run was committed.
bool drAskRunDoctor();
