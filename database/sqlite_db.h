#pragma once
// The SQLite wrapper: a connection (SqliteDb), a prepared statement with bound
// values and typed reads by column name (SqlStatement), SQL texts that carry
// their bound values (SqlText) and one transaction helper (SqlTransaction).
//
// Every value from outside the program is a bound "?" parameter; identifiers
// come only from the program's own schema (sqlQuoteIdent when one is written).

#include "database/sql_value.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// ---------------------------------------------------------------------------
// A piece of SQL and the values for its "?" marks, in order.

struct SqlText {
    QString text;
    QList<SqlValue> values;

    SqlText() = default;
    SqlText(const QString& t) : text(t) {}
    SqlText(const char* t) : text(QString::fromUtf8(t)) {}
    SqlText(const QString& t, const QList<SqlValue>& v) : text(t), values(v) {}

    bool isEmpty() const { return text.isEmpty(); }
    SqlText& operator+=(const SqlText& o) {
        text += o.text;
        values += o.values;
        return *this;
    }
    friend SqlText operator+(SqlText a, const SqlText& b) { return a += b; }
    bool operator==(const SqlText& o) const { return text == o.text && values == o.values; }
};

// An identifier in double quotes, each double quote inside doubled.
QString sqlQuoteIdent(const QString& name);

// ---------------------------------------------------------------------------
// Reading a row's fields by name (ignoring case). A missing field gives the
// type's empty value. Implemented by statements (read-only) and row buffers.

class FieldRow {
public:
    virtual ~FieldRow() = default;
    // -1 when the row has no field of that name.
    virtual int fieldIndex(const QString& name) const = 0;
    virtual SqlValue fieldValue(int index) const = 0;
    // Writes a field; false when the row cannot take writes (a statement, a
    // row buffer outside edit or insert).
    virtual bool setFieldValue(int index, const SqlValue& value);
    // True for a column declared DATE (written as 'YYYY-MM-DD').
    virtual bool fieldIsDateOnly(int index) const;

    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    SqlValue value(const QString& name) const;
    int asInt(const QString& name) const;
    qint64 asInt64(const QString& name) const;
    QString asStr(const QString& name) const;
    bool asBool(const QString& name) const;
    double asDbl(const QString& name) const;
    double asDateTime(const QString& name) const;  // day number since 1899-12-30
    QByteArray asBlob(const QString& name) const;
};

// ---------------------------------------------------------------------------

enum class DbOpenMode {
    OpenExisting,     // a missing file is an error; nothing is created
    CreateIfMissing,  // only for the routines that make a new database
};

// Prepared statements of a connection kept for reuse: a statement that is done
// goes back here (reset, bindings cleared) and the next prepare of the same
// text takes it instead of compiling the SQL again.
struct SqlStatementCache;
struct DbTableLayout;  // database/db_row.h

class SqliteDb {
public:
    // How long a write waits for a database that another connection has locked.
    static constexpr int kDefaultBusyBoundMs = 8640;
    static constexpr int kBusyStepMs = 20;

    SqliteDb();
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // Closes first. True when the file is open and is an SQLite database; on
    // failure the connection stays closed and lastError() tells why.
    bool open(const QString& pathFile, DbOpenMode mode);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    const QString& pathFile() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // The last failure on this connection (extended result code and text).
    int lastErrorCode() const { return m_errCode; }
    const QString& lastError() const { return m_errText; }
    void clearError();
    // Records a failure of the caller's own (a row that is gone, a missing table).
    void setError(int code, const QString& text);

    void setBusyBoundMs(int ms) { m_busyBoundMs = ms < 0 ? 0 : ms; }
    int busyBoundMs() const { return m_busyBoundMs; }

    // While marked, every statement that would change the file fails (no message).
    void setReadOnlyMarked(bool on) { m_readOnlyMarked = on; }
    bool isReadOnlyMarked() const { return m_readOnlyMarked; }

    // Asked before each statement that would change the file (not for
    // reading, nor for BEGIN, COMMIT or ROLLBACK); false refuses the statement,
    // which then fails as on a connection marked read-only. The gate may
    // remove itself; closing the connection removes it.
    using WriteGate = std::function<bool(SqliteDb&)>;
    void setWriteGate(WriteGate gate) { m_writeGate = std::move(gate); }
    bool hasWriteGate() const { return bool(m_writeGate); }

    // Runs one statement with its bound values, or (without values) several
    // statements separated by ";". True when every one ran to its end.
    bool exec(const SqlText& sql);

    // The table layouts that row buffers read on this connection and the
    // schema version they were read at; emptied when the connection closes.
    struct LayoutCache {
        int schemaVersion = -1;
        QMultiHash<QString, std::shared_ptr<const DbTableLayout>> byTable;
    };
    LayoutCache& layoutCache() { return m_layouts; }

    qint64 lastInsertRowId() const;
    int changes() const;
    bool inTransaction() const;

private:
    friend class SqlStatement;
    friend class SqlTransaction;
    friend class SqlWholeTransactionScope;
    void setErrorFromHandle(int code);
    // The transaction of a SqlWholeTransactionScope was ended by the error
    // just set; the first such error is kept.
    void noteWholeEnded();
    // A statement or nested transaction refused after that: the error that
    // ended the transaction (or SQLITE_ABORT) becomes the last error.
    void refuseAfterWholeEnded();
    static int busyHandler(void* self, int count);
    void endBusyWait();

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_errCode = 0;
    QString m_errText;
    int m_busyBoundMs = kDefaultBusyBoundMs;
    bool m_readOnlyMarked = false;
    WriteGate m_writeGate;
    bool m_busyShowing = false;
    QElapsedTimer m_busyTimer;
    int m_savepointDepth = 0;
    // While a SqlWholeTransactionScope is held: the nested transactions take
    // no savepoints, and whether one of them rolled back (nothing undone).
    int m_wholeScopes = 0;
    bool m_nestedUndoSkipped = false;
    int m_wholeEndCode = 0;  // the error that ended the whole change's transaction
    QString m_wholeEndText;
    std::shared_ptr<SqlStatementCache> m_stmtCache;
    LayoutCache m_layouts;
};

// ---------------------------------------------------------------------------

class SqlStatement : public FieldRow {
public:
    enum class Step { Row, Done, Error };

    SqlStatement() = default;
    SqlStatement(SqliteDb& db, const SqlText& sql) { prepare(db, sql); }
    ~SqlStatement() override;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Prepares the first statement of the text and binds its values.
    bool prepare(SqliteDb& db, const SqlText& sql);
    bool isPrepared() const { return m_stmt != nullptr; }
    void finalize();
    // Back before the first row; bound values are kept.
    bool reset();
    bool bind(int index1, const SqlValue& value);

    Step step();
    // Steps once; true when it stands on a row.
    bool next();
    // Steps to the end; true when no step failed.
    bool run();
    // Not standing on a row (before the first step, after the last, after an error).
    bool eof() const { return !m_onRow; }
    bool failed() const { return m_failed; }

    int columnCount() const;
    QString columnName(int index) const;

    int fieldIndex(const QString& name) const override;
    SqlValue fieldValue(int index) const override;
    bool fieldIsDateOnly(int index) const override;

    const SqlText& sql() const { return m_sql; }
    SqliteDb* db() const { return m_dbRef; }

private:
    SqliteDb* m_dbRef = nullptr;
    // The connection's statement cache; expired when the connection is gone.
    std::weak_ptr<SqlStatementCache> m_cache;
    sqlite3_stmt* m_stmt = nullptr;
    SqlText m_sql;
    bool m_onRow = false;
    bool m_failed = false;
    mutable QHash<QString, int> m_names;  // lower-case name -> column, built on first lookup
    mutable QHash<QString, int> m_declaredNames;  // each name as the statement spells it -> the same column
};

// ---------------------------------------------------------------------------
// One logical change: BEGIN IMMEDIATE ... COMMIT on a connection with no open
// transaction, a savepoint inside one. Destroyed without commit() it rolls back.

class SqlTransaction {
public:
    explicit SqlTransaction(SqliteDb& db);
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    bool begun() const { return m_begun; }
    // True when the change is now part of the file (or of the enclosing transaction).
    bool commit();
    void rollback();

private:
    SqliteDb& m_db;
    QString m_savepoint;  // empty for the outermost transaction
    bool m_inWhole = false;  // nested inside a SqlWholeTransactionScope: no savepoint
    bool m_begun = false;
    bool m_done = false;
};

// A long transaction that is only ever committed or rolled back as a whole
// (the upgrade of a file): while the scope is held, a transaction begun inside
// it takes no savepoint of its own. Each savepoint copies every page its
// change touches to the statement journal first, and those copies are work
// (and heap traffic) for every row that nothing here would ever use. A nested
// transaction that rolls back undoes nothing then: the outermost transaction
// refuses to commit afterwards (it rolls back instead), so that no half of a
// change reaches the file. Held only inside an open transaction.
//
// When SQLite itself ends the transaction after an error (disk full, an I/O
// error, no memory, a lock given up) while the scope is held, nothing more of
// the change may reach the file: a nested transaction is not begun (nor one
// that was begun committed), and a statement that would write or begin a
// transaction fails, each with the error that ended the transaction; reads
// go on. nestedRolledBack() is then true.
class SqlWholeTransactionScope {
public:
    explicit SqlWholeTransactionScope(SqliteDb& db);
    ~SqlWholeTransactionScope();
    SqlWholeTransactionScope(const SqlWholeTransactionScope&) = delete;
    SqlWholeTransactionScope& operator=(const SqlWholeTransactionScope&) = delete;

    // A nested transaction rolled back while the scope was held.
    bool nestedRolledBack() const { return m_db.m_nestedUndoSkipped; }

private:
    SqliteDb& m_db;
    bool m_held = false;
};

// A group of reads that sees one state of the file: a deferred transaction
// (a shared lock taken at the first read) when the connection has none open,
// ended when the scope ends; inside an open transaction it does nothing.
// The reads take the lock once instead of once per statement.
class SqlReadScope {
public:
    explicit SqlReadScope(SqliteDb& db);
    ~SqlReadScope();
    SqlReadScope(const SqlReadScope&) = delete;
    SqlReadScope& operator=(const SqlReadScope&) = delete;

private:
    SqliteDb& m_db;
    bool m_begun = false;
};

// Runs work inside one transaction; commits when it returns true, rolls back
// when it returns false or the commit fails. True when committed.
bool dbRunInTransaction(SqliteDb& db, const std::function<bool()>& work);
