#pragma once
// Whole database files: checking that a file is a sound program database, and
// copying the open database into another file without ever leaving a half
// written target.

#include "database/sqlite_db.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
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

// The tables, indexes and rules of an open database that the program does not
// make, each in words ("the table \"x\"", "the index \"x\" on the table
// \"prTbl1\"", "a UNIQUE index \"x\" on the table \"prTbl1\"", "a CHECK rule in
// the table \"prTbl1\""); empty when there are none. Its tables are compared
// with the program's own: a table of another name, a rule the program's table
// lacks (CHECK, UNIQUE, NOT NULL, REFERENCES, COLLATE, a generated column, a
// table without row ids or a strict or virtual one), an index of a name the
// program does not give, a UNIQUE or partial index, or an index that a rule
// makes. Such an object would refuse the program's writes for good. Columns
// of earlier versions that the program no longer uses are no such object.
QStringList dbForeignSchemaRules(SqliteDb& db);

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
    // The full check's index checks in steps, for a file the quick check found
    // sound: one table with its indexes a step ("PRAGMA integrity_check" of
    // that table), each step a statement of its own, so that the read lock is
    // let go between the tables and a write of another connection or
    // computer waits for one table at most, never for the whole check. Steps
    // are counted over the tables in the order the file holds them; the run
    // begins at step `from`, and nextStep() is, as it goes, the first step not
    // yet done, so that a check that was interrupted resumes where it stopped.
    // afterStep, when given, runs on the checking thread after each step with
    // the lock let go (for tests).
    Answer runInSteps(const QString& pathFile, int from, int maxLines,
                      const std::function<void(int step)>& afterStep = {});
    int nextStep() const { return m_next.load(std::memory_order_acquire); }
    void interrupt();

private:
    // The read-only connection of a check, or null with answer.failure set.
    sqlite3* openHandle(const QString& pathFile, Answer& answer);
    // One check statement run to its end: its lines added; false when it
    // could not run to its end (answer.failure says why).
    bool runCheck(sqlite3* handle, const QByteArray& sql, Answer& answer);
    void closeHandle(sqlite3* handle, Answer& answer, int maxLines);

    std::mutex m_mutex;
    sqlite3* m_handle = nullptr;
    bool m_interrupted = false;
    std::atomic<int> m_next{0};
};
