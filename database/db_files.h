#pragma once
// Whole database files: checking that a file is a sound program database, and
// copying the open database into another file without ever leaving a half
// written target.

#include "database/sqlite_db.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <limits>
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
// makes. Beyond these, every table, column and index of the program's names
// is compared with the program's definition by its whole text (type, default,
// collation, expression; database/schema_text.h): a column of another
// definition or of no version of the program, or an index of its own text
// under the program's name, is told too. Such an object would refuse the
// program's writes for good. Columns of earlier versions that the program no
// longer uses are no such object, and indexes the file lacks and columns the
// schema check can add when the file is opened are none either; a column
// that check cannot add, or that an index of the file names, is ("the table
// \"People\" without its column \"peID\""). Names are compared as SQLite
// compares them, ignoring case in ASCII only.
QStringList dbForeignSchemaRules(SqliteDb& db);

// Work files. Whatever the program writes before a database file is whole
// goes into a work file beside its target, "<target>.<kind>.XXXXXX" (the six
// letters and digits of QTemporaryFile), and is renamed over the target once
// whole; SQLite may give a work file its "-journal". A program that was killed
// leaves them; the next start removes them by dbIsWorkFileName, the same rule.
enum class DbWorkKind {
    Part,     // a copy, a backup, a new database
    Restore,  // a file taken in by a restore
    Cloud,    // a download from the cloud
};
// The template of a work file for the target (for QTemporaryFile).
QString dbWorkFileTemplate(const QString& targetPF, DbWorkKind kind);

// The copy of a database kept beside it before its upgrade from a data
// version: "<file>.v<version>.bak".
QString dbKeptCopyPF(const QString& databasePF, int dataVerInt);

// Whether the file name is a work file (or its "-journal") of a target the
// program names, exactly as dbWorkFileTemplate makes it: a database file
// "<name>.<ext>" (a backup and a dated local copy are such too; the letters of
// <ext> in either case) or a copy kept before an upgrade, then ".part.",
// ".restore." or ".cloud." and six ASCII letters and digits. A target itself
// and its own "-journal" never are, nor any other name a user or another
// program may give a file ("<name>.<ext>.backup", "<name>.<ext>.Ab12Cd",
// "<name>.<ext>.PART.Ab12Cd").
bool dbIsWorkFileName(const QString& fileName);

// Copies the database of a connection into the target path-file with SQLite's
// online backup: into a work file beside the target (DbWorkKind::Part),
// checked with dbCheckDatabaseFile, then renamed over the target. The error, or nothing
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

    // Where a stepwise check stands: the table (counted over the file's tables
    // in the order the file holds them), and in it the first row not yet
    // checked or, once its rows are checked, its counts.
    struct Position {
        int table = 0;
        qint64 fromRowid = std::numeric_limits<qint64>::min();
        bool rowsDone = false;
        bool operator==(const Position&) const = default;
    };
    // How long one step holds the read lock at most (about; a table's count
    // of rows and index entries is one step, however long it takes).
    static constexpr int kStepMs = 50;
    // The full check's index checks in steps, for a file the quick check found
    // sound: each row of a table is looked up in each of its indexes ("row N
    // missing from index X", and "non-unique entry in index X" for a unique
    // one), rows in the order of their ids, until about kStepMs have gone by;
    // then the statement ends, so that the read lock is let go and a write of
    // another connection or computer waits for one step at most, never for a
    // table or the whole check. Once a table's rows are checked, one step
    // compares its count of rows with each index's count of entries ("wrong #
    // of entries in index X"). A table whose indexes can't be looked up so
    // (an index on an expression or of a part of the rows, a table without
    // row ids) is checked whole in one step ("PRAGMA integrity_check" of that
    // table); tables without indexes have nothing to compare. The run begins
    // at `from`, and position() is, as it goes, where the next step begins, so
    // that a check that was interrupted resumes where it stopped, inside a
    // table too. afterStep, when given, runs on the checking thread after each
    // step with the lock let go, with the position reached (for tests).
    Answer runInSteps(const QString& pathFile, const Position& from, int maxLines,
                      const std::function<void(const Position& reached)>& afterStep = {});
    Position position() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_position;
    }
    // At most this many rows a step besides the time (for tests: steps inside
    // a small table); 0, as it begins, for no such bound.
    void setRowsPerStep(int rows) { m_rowsPerStep = rows; }
    // The steps the last runInSteps() took.
    int stepsTaken() const { return m_steps.load(std::memory_order_acquire); }
    void interrupt();

private:
    // The read-only connection of a check, or null with answer.failure set.
    sqlite3* openHandle(const QString& pathFile, Answer& answer);
    // One check statement run to its end: its lines added; false when it
    // could not run to its end (answer.failure says why).
    bool runCheck(sqlite3* handle, const QByteArray& sql, Answer& answer);
    void closeHandle(sqlite3* handle, Answer& answer, int maxLines);

    void setPosition(const Position& p) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_position = p;
    }
    bool interrupted() const {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_interrupted;
    }

    mutable std::mutex m_mutex;
    sqlite3* m_handle = nullptr;
    bool m_interrupted = false;
    Position m_position;
    std::atomic<int> m_steps{0};
    int m_rowsPerStep = 0;
};
