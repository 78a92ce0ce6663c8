#pragma once
// Dollar rounding in every stored property: the Setup menu's command "Set
// Dollar Rounding in All Properties" and the notice that introduces the
// option after an upgrade of older data.
//
// The writes of one command are one transaction of bound updates on the main
// database: every row (when confirmed), then the fix-and-flip and quick-analysis
// rows, each written row stamped with a new WhenUpdated. Nothing is
// recalculated; the property list is reloaded afterwards.

#include "database/sqlite_db.h"

class TcfTabFm;

// The command: the three-button question, the confirmation, both passes, the
// closing information, then the property list reloaded with the current
// filter (when the main window stands). True when the rows were written.
bool RoundDollarsInAllProperties();

// The notice shown once after an upgrade from data before 12.20; its first
// button opens the training video "qaDollarRounding".
void ShowDollarRoundingNotice();

// RoundDollars := value in every row. The command asks "Set all properties to
// rounded dollars" (true) or "... to NOT rounded dollars" (false) first,
// before the file is locked, and calls this only on Yes. False after a failed
// write (its message shown).
bool SetRoundDollarsAllRows(SqliteDb& db, bool value);
// RoundDollars := value in every row of analysis type 4 (fix and flip) or 11
// (quick analysis), whatever the answer of SetRoundDollarsAllRows.
bool SetRoundDollarsByAnalType(SqliteDb& db, bool value);

// Enables the main window's RoundDollarsMenu and connects it to the command.
void installDollarRoundingMenu(TcfTabFm& fm);
