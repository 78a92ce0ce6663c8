#pragma once
// Whole database files: checking that a file is a sound program database, and
// copying the open database into another file without ever leaving a half
// written target.

#include "database/sqlite_db.h"

#include <QString>
#include <QStringList>

#include <optional>

// The problem of a file as a program database, or nothing when it is sound:
// not an SQLite database, "PRAGMA integrity_check" not "ok", a required table
// missing, or its data version missing or newer than the program's. The file
// is only read.
std::optional<QString> dbCheckDatabaseFile(const QString& pf);

// Copies the database of a connection into the target path-file with SQLite's
// online backup: into a temporary file beside the target, checked with
// dbCheckDatabaseFile, then renamed over the target. The error, or nothing
// when the target now holds the copy; on an error the target is as it was and
// no temporary file is left.
std::optional<QString> dbBackupToFile(SqliteDb& source, const QString& targetPF);

// The damage SQLite finds in the main database of an open connection: the
// first lines of "PRAGMA quick_check" (quick) or "PRAGMA integrity_check",
// at most maxLines of them; empty when the check says "ok". A check that
// cannot run at all gives SQLite's text of the failure as its one line.
QStringList dbDamageLines(SqliteDb& db, bool quick, int maxLines = 10);
