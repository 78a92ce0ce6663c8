#pragma once
// Bringing a database written by an older program up to this program's data
// version ("12.30").
//
// One upgrade is one change of the file, in one transaction that takes the
// file's write lock first. Under that lock the data version stored in Fixed
// is read again: the caller read it without the lock, and another copy of the
// program (a second start, another computer on a shared folder) may have
// upgraded the file since. The stored version decides: when it needs no
// upgrade any more nothing is done and nothing is said (no copy, no step, no
// notice); otherwise only its own steps run. Then, with keepCopy, the file is
// copied beside itself to "<file>.v<stored version>.bak" (kept), and the
// transaction holds the completion of the tables, columns and indexes, every
// step whose range holds that version, and the new data version in Fixed.
// Any failed read, step or write (or a Stop in the progress window) rolls the
// whole upgrade back: the file is as it was, with its old version, and the
// next start converts it again from the beginning.
//
// Before the steps, every stored choice that no reading can take (an analysis
// type or a choice of a list that the program does not have) is set to what a
// new record holds; the one message at the end ("The database was upgraded.
// What the upgrade could not read as it was stored:;;...") names each row it
// changed, with the value it held and the value it holds now, before the
// texts the steps could not read.
//
// The steps, each for the data versions up to its bound (from 1205):
//   1217  12.18  old other-income and expense memos into the current layout
//   1218  12.19  interest-only years of adjustable loans into months
//   1222  12.23  the down payment and closing costs of older columns into the loans
//   1223  12.24  the expense memo of the 12.23 layout (1218 to 1223 only, run
//                first), a fix-and-flip loan into its first mortgage, cash purchases
//   1225  12.26  the loan amounts of both loans
//   1226  12.27  the loan amounts from the down payments
//   1229  12.30  the update stamps of files whose first row has none
// The dollar-rounding notice (up to 1219) and the V12.28 question (up to
// 1227) are the caller's, after the commit.

#include "database/sqlite_db.h"

#include <QString>
#include <QStringList>

#include <optional>

// True while the menu's import of the sample properties runs; step 12.30 then
// does nothing.
extern bool ImportingSamplesFromMenu;

struct TUpgradeResult {
    bool ok = false;              // the file now holds data version 12.30 (or needed nothing)
    bool tooOld = false;          // 101 to 1204: nothing done, the caller shows ShowDataTooOldMsg
    bool roundingNotice = false;  // the caller shows ShowDollarRoundingNotice
    bool updatingTo1228 = false;  // the caller sets cfRec.UpdatingTo1228
    QString error;                // why the upgrade did not happen (its message shown)
    QStringList steps;            // the steps run, in order ("12.24", "12.18", ...)
};

// The file name of the copy kept before an upgrade from a data version.
QString UpgradeCopyPF(const QString& databasePF, int dataVerInt);

// Upgrades the database of the connection from the data version given, or
// from the one stored in the file once the write lock is held when that one
// differs (the result's flags and steps are the stored version's). Data
// versions below 101 and from 1230 need nothing (ok). A connection marked
// read-only is refused with "Data Version %s must be upgraded, which
// Read-Only mode does not allow.". A copy that cannot be made is refused with
// "The database could not be copied before its upgrade:;"<copy>";;<error>"
// before anything is written. A failed step shows "Error:
// UpdateDataToPgmVersion, step 12.NN: <error>".
TUpgradeResult UpdateDataToPgmVersion(SqliteDb& db, int dataVerInt, const QString& dataVerStr, bool keepCopy);

// The steps on a connection, inside the caller's transaction. Each gives the
// error of the row that failed, or nothing. Each row loop shows its progress
// text "Updating to V12.NN: %d of %d" (the first row 0 of n; nothing for an
// empty table).
std::optional<QString> UpdateTo1218(SqliteDb& db);
std::optional<QString> UpdateTo1219(SqliteDb& db);
std::optional<QString> UpdateTo1223(SqliteDb& db);
// The expense memos of the 12.23 layout; a memo of the current layout (485
// lines) is left alone.
std::optional<QString> UpdateTo1224Memos(SqliteDb& db);
// The fix-and-flip loans and the cash purchases.
std::optional<QString> UpdateTo1224(SqliteDb& db);
// storeResults: the write stores the results of the storing projection
// (otherwise the row keeps the results it has, for a later step to store).
std::optional<QString> UpdateTo1226(SqliteDb& db, bool storeResults = true);
std::optional<QString> UpdateTo1227(SqliteDb& db, bool storeResults = true);
std::optional<QString> UpdateTo1230(SqliteDb& db);
