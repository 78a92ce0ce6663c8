#pragma once
// Whole database files: checking that a file is a sound program database, and
// copying the open database into another file without ever leaving a half
// written target.

#include "database/sqlite_db.h"

#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

struct sqlite3;

// The problem of a file as a program database, or nothing when it is sound:
// not an SQLite database, "PRAGMA integrity_check" not "ok", a required table
// missing, or its data version missing or newer than the program's. The file
// is only read.
std::optional<QString> dbCheckDatabaseFile(const QString& pf);

// The triggers and views of an open database that the blank template does not
// have, as "trigger \"<name>\"" or "view \"<name>\"" (empty when there are
// none). A file from outside that holds one would run code of its own on the
// program's writes.
QStringList dbForeignSchemaObjects(SqliteDb& db);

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

// The same check of a file on a read-only connection of its own, made for a
// worker thread: the program's main connection goes on reading meanwhile.
// run() is called once, on any thread; interrupt() may be called from any
// other thread and ends a running check early (its answer is then not given).
class DbFileCheck {
public:
    struct Answer {
        bool answered = false;  // false: the check could not run to its end
        QStringList lines;      // the damage; empty for "ok"
        QString failure;        // why there is no answer
    };
    DbFileCheck() = default;
    DbFileCheck(const DbFileCheck&) = delete;
    DbFileCheck& operator=(const DbFileCheck&) = delete;

    Answer run(const QString& pathFile, bool quick, int maxLines);
    void interrupt();

private:
    std::mutex m_mutex;
    sqlite3* m_handle = nullptr;
    bool m_interrupted = false;
};
