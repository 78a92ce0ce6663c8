/*
 * Wraps SQLite for the rest of the program: a connection opens the file and keeps the last error,
 * statements compile, bind and step SQL, and scope objects group statements into transactions. SQL
 * given to exec() or to a SqlStatement ends up in SqlStatement::step(), where the write gate, the
 * read-only mark and the state of a whole change are checked before SQLite runs it. Compiled
 * statements move between the connection's cache and the SqlStatement using them, so one compiled
 * statement has one user at a time. Transactions, savepoints and whole scopes share counters and
 * flags on the connection, so these objects have to end in the reverse order of their creation.
 * SQLite may end a transaction by itself after an error, which is why the code asks for the
 * autocommit state again instead of remembering it.
 */
#include "database/sqlite_db.h"

#include "common/message_helpers.h"
#include "database/db_services.h"

#include <QStringDecoder>

#include <sqlite3.h>

#include <algorithm>

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b", with the outer
// quotes included.
QString sqlQuoteIdent(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// ---------------------------------------------------------------------------
// FieldRow

bool FieldRow::setFieldValue(int, const SqlValue&) { return false; }
bool FieldRow::fieldIsDateOnly(int) const { return false; }

// A missing field and a stored NULL both come back as an empty SqlValue; hasField() tells them
// apart.
SqlValue FieldRow::value(const QString& name) const {
    const int i = fieldIndex(name);
    return i < 0 ? SqlValue() : fieldValue(i);
}

// The typed readers look the field up by name on each call and leave the conversion to the sqlTo
// functions, so a missing field converts like a NULL one.
int FieldRow::asInt(const QString& name) const { return sqlToInt(value(name)); }
qint64 FieldRow::asInt64(const QString& name) const { return sqlToInt64(value(name)); }
QString FieldRow::asStr(const QString& name) const { return sqlToText(value(name)); }
bool FieldRow::asBool(const QString& name) const { return sqlToBool(value(name)); }
double FieldRow::asDbl(const QString& name) const { return sqlToDouble(value(name)); }
double FieldRow::asDateTime(const QString& name) const { return sqlToDayNumber(value(name)); }
QByteArray FieldRow::asBlob(const QString& name) const { return sqlToBytes(value(name)); }

// ---------------------------------------------------------------------------
// SqliteDb

struct SqlStatementCache {
    static constexpr int kMaxStatements = 64;
    sqlite3* db = nullptr;
    // Holds only statements that nobody is using, keyed by their exact SQL text; a difference in
    // blanks or case makes another entry.
    QHash<QString, sqlite3_stmt*> idle;

    // The statement leaves the table while in use. A second SqlStatement with the same text
    // therefore finds nothing here and compiles its own, and the two never share a cursor or
    // bindings.
    sqlite3_stmt* take(const QString& text) {
        const auto it = idle.find(text);
        if (it == idle.end())
            return nullptr;
        sqlite3_stmt* st = it.value();
        idle.erase(it);
        return st;
    }
    // Keeps a statement of this connection for reuse, or finalizes it.
    void giveBack(const QString& text, sqlite3_stmt* st) {
        // The reset ends a read that stopped halfway, which would otherwise keep its lock.
        // Clearing the bindings stops old values from reaching the next user, since a parameter
        // left unbound reads as NULL.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        // The handle is compared because a statement may outlive close() and come back after the
        // connection was opened again; it then belongs to the old handle. A second statement with
        // a text already kept is finalized, as is one that comes when 64 are idle.
        if (db && sqlite3_db_handle(st) == db && !idle.contains(text) && idle.size() < kMaxStatements)
            idle.insert(text, st);
        else
            sqlite3_finalize(st);
    }
    // With db null, statements still in use at this moment are finalized when they come back
    // instead of being kept.
    void clear() {
        for (sqlite3_stmt* st : std::as_const(idle))
            sqlite3_finalize(st);
        idle.clear();
        db = nullptr;
    }
};

// Statements hold the cache by weak reference, so they can tell when the connection object is
// gone.
SqliteDb::SqliteDb() : m_stmtCache(std::make_shared<SqlStatementCache>()) {}

// A SqlStatement may still be finalized after this, but it must not be stepped or prepared on this
// connection: its m_dbRef is a plain pointer to this object.
SqliteDb::~SqliteDb() { close(); }

void SqliteDb::clearError() {
    m_errCode = SQLITE_OK;
    m_errText.clear();
}

void SqliteDb::setError(int code, const QString& text) {
    m_errCode = code;
    m_errText = text;
}

// SQLite's message describes the latest call on the connection, so this has to run before another
// SQLite call replaces it. Without an open handle the general text for the code is used.
void SqliteDb::setErrorFromHandle(int code) {
    QString text = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
    setError(code, text);
}

bool SqliteDb::open(const QString& pathFile, DbOpenMode mode) {
    close();
    clearError();
    int flags = SQLITE_OPEN_READWRITE;
    if (mode == DbOpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(pathFile.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        setError(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        // SQLite usually hands out a handle even when opening fails, and it has to be closed;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    // Until this is set, giveBack() finalizes statements instead of keeping them.
    m_stmtCache->db = db;
    m_path = pathFile;
    sqlite3_extended_result_codes(m_db, 1);
    // The handler gets this object as its context, so the object must stay at its address while
    // the connection is open; the deleted copy operations help to keep that so.
    sqlite3_busy_handler(m_db, &SqliteDb::busyHandler, this);
    // Opening reads nothing; reading the catalogue shows whether the file is a
    // database at all (random bytes, a cut-off file).
    SqlStatement probe(*this, SqlText("SELECT count(*) FROM sqlite_master"));
    if (probe.step() != SqlStatement::Step::Row) {
        const int code = m_errCode;
        const QString text = m_errText;
        // Gives the statement back before close() empties the cache, so that no statement holds
        // the handle open.
        probe.finalize();
        close();
        setError(code, text);
        return false;
    }
    return true;
}

// Ends the connection's state but leaves the read-only mark, the busy bound and the last error as
// they are, so they carry over to a later open().
void SqliteDb::close() {
    if (!m_db)
        return;
    endBusyWait();
    // Idle statements go first, because SQLite keeps a connection alive until its last statement
    // is finalized.
    m_stmtCache->clear();
    m_layouts = LayoutCache();
    // The v2 form accepts statements still in use: SQLite frees the connection when the last of
    // them is finalized, where sqlite3_close would refuse.
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_path.clear();
    m_savepointDepth = 0;
    m_nestedUndoSkipped = false;
    m_writeGate = {};
}

// Text without values that contains a semicolon goes through the loop below, even if the semicolon
// is only at the end or inside a string, because SQLite itself decides where a statement ends.
// Empty text counts as success. A failure stops the run, and what earlier statements did stays
// unless the caller has a transaction open.
bool SqliteDb::exec(const SqlText& sql) {
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("the connection is not open"));
        return false;
    }
    // One statement (the transaction and savepoint statements are such): through
    // the statement cache, compiled once.
    if (!sql.values.isEmpty() || (!sql.text.contains(QLatin1Char(';')) && !sql.text.trimmed().isEmpty())) {
        SqlStatement st;
        return st.prepare(*this, sql) && st.run();
    }
    // Several statements: prepare and run one after the other.
    const QByteArray utf8 = sql.text.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    while (tail < end) {
        sqlite3_stmt* raw = nullptr;
        const char* next = nullptr;
        // This compile only finds the end of the statement. It can't be done for the whole text
        // beforehand, since a later statement may use a table that an earlier one creates.
        const int rc = sqlite3_prepare_v2(m_db, tail, int(end - tail), &raw, &next);
        if (rc != SQLITE_OK) {
            setErrorFromHandle(rc);
            sqlite3_finalize(raw);
            return false;
        }
        if (!raw)  // only blanks or a comment left
            break;
        const QString one = QString::fromUtf8(tail, int(next - tail));
        sqlite3_finalize(raw);
        // Running it through SqlStatement applies the checks in step(), which a direct
        // sqlite3_step would pass by.
        SqlStatement st;
        if (!st.prepare(*this, SqlText(one)) || !st.run())
            return false;
        tail = next;
    }
    return true;
}

qint64 SqliteDb::lastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }
int SqliteDb::changes() const { return m_db ? sqlite3_changes(m_db) : 0; }
// SQLite leaves autocommit mode at BEGIN or an outer SAVEPOINT and returns to it at the end of the
// transaction, also when it rolls back by itself after an error.
bool SqliteDb::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

// SQLite calls this again and again while a lock is held elsewhere, with count starting at 0 for
// each wait. Returning 1 tries again; returning 0 gives up, and the statement fails as busy.
int SqliteDb::busyHandler(void* self, int count) {
    auto* db = static_cast<SqliteDb*>(self);
    if (count == 0) {
        db->m_busyTimer.start();
        // One statement can wait more than once, and each wait starts with count 0. The flag shows
        // the notice once, so that viBusyOn and viBusyOff stay paired.
        if (!db->m_busyShowing) {
            db->m_busyShowing = true;
            viBusyOn();
            viPleaseWait(QStringLiteral("Opening Database"));
        }
    }
    const qint64 elapsed = db->m_busyTimer.elapsed();
    if (elapsed >= db->m_busyBoundMs)
        return 0;
    if (auto& repaint = dbServices().repaintPleaseWait)
        repaint();
    // The last sleep is cut to what is left of the bound: with 8640 ms allowed and 8630 gone it
    // sleeps 10 ms instead of 20.
    sqlite3_sleep(int(std::min<qint64>(kBusyStepMs, db->m_busyBoundMs - elapsed)));
    return 1;
}

// Called after each compile and step, whether or not there was a wait; the flag makes it do
// nothing when no notice is up.
void SqliteDb::endBusyWait() {
    if (!m_busyShowing)
        return;
    m_busyShowing = false;
    viPleaseWaitOff();
    viBusyOff();
}

// Relies on the error having been set just before. Only the first one is copied, because later
// failures are mere consequences of it.
void SqliteDb::noteWholeEnded() {
    m_nestedUndoSkipped = true;
    if (m_wholeEndCode == 0) {
        m_wholeEndCode = m_errCode;
        m_wholeEndText = m_errText;
    }
}

// Setting the flag again makes sure that the outermost commit() refuses, even if the caller
// ignores this failure.
void SqliteDb::refuseAfterWholeEnded() {
    m_nestedUndoSkipped = true;
    if (m_wholeEndCode != 0)
        setError(m_wholeEndCode, QStringLiteral("the change was ended by an error: ") + m_wholeEndText);
    else
        setError(SQLITE_ABORT, QStringLiteral("the transaction of the change has ended"));
}

// ---------------------------------------------------------------------------
// SqlStatement

namespace {

// BEGIN or SAVEPOINT: a statement that starts a transaction outside one.
bool beginsTransaction(sqlite3_stmt* stmt) {
    const char* sql = sqlite3_sql(stmt);
    if (!sql)
        return false;
    while (*sql == ' ' || *sql == '\t' || *sql == '\n' || *sql == '\r')
        ++sql;
    return sqlite3_strnicmp(sql, "BEGIN", 5) == 0 || sqlite3_strnicmp(sql, "SAVEPOINT", 9) == 0;
}

}  // namespace

SqlStatement::~SqlStatement() { finalize(); }

void SqlStatement::finalize() {
    if (m_stmt) {
        // Locking the weak reference keeps the cache alive during the hand-back. When the
        // connection object is gone, the statement is finalized directly.
        if (const std::shared_ptr<SqlStatementCache> cache = m_cache.lock())
            cache->giveBack(m_sql.text, m_stmt);
        else
            sqlite3_finalize(m_stmt);
    }
    m_stmt = nullptr;
    m_cache.reset();
    m_onRow = false;
    m_names.clear();
    m_declaredNames.clear();
}

bool SqlStatement::prepare(SqliteDb& db, const SqlText& sql) {
    // Has to come before m_sql is replaced, since the old text is the key under which the old
    // statement goes back to the cache.
    finalize();
    m_dbRef = &db;
    m_sql = sql;
    m_failed = false;
    if (!db.m_db) {
        db.setError(SQLITE_MISUSE, QStringLiteral("the connection is not open"));
        m_failed = true;
        return false;
    }
    m_cache = db.m_stmtCache;
    m_stmt = db.m_stmtCache->take(sql.text);
    int rc = SQLITE_OK;
    if (!m_stmt) {
        const QByteArray utf8 = sql.text.toUtf8();
        rc = sqlite3_prepare_v3(db.m_db, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &m_stmt,
                                nullptr);
        // Compiling may read the schema and so wait for a lock, which puts up the busy notice.
        db.endBusyWait();
    }
    // SQLite reports success with a null statement for text that holds only blanks or a comment;
    // that counts as a failure here.
    if (rc != SQLITE_OK || !m_stmt) {
        db.setErrorFromHandle(rc == SQLITE_OK ? SQLITE_MISUSE : rc);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        m_failed = true;
        return false;
    }
    // SQLite numbers parameters from 1, so values[0] goes to the first mark. A value too many
    // fails the prepare, while a mark without a value reads as NULL.
    for (int i = 0; i < sql.values.size(); ++i) {
        if (!bind(i + 1, sql.values[i])) {
            finalize();
            m_failed = true;
            return false;
        }
    }
    return true;
}

bool SqlStatement::reset() {
    if (!m_stmt)
        return false;
    m_onRow = false;
    m_failed = false;
    return sqlite3_reset(m_stmt) == SQLITE_OK;
}

// SQLite refuses to bind to a statement that has been stepped and not reset, so call reset()
// before binding new values for another run.
bool SqlStatement::bind(int index1, const SqlValue& v) {
    if (!m_stmt)
        return false;
    int rc = SQLITE_OK;
    switch (v.type()) {
    case SqlValue::Type::Null:
        rc = sqlite3_bind_null(m_stmt, index1);
        break;
    case SqlValue::Type::Integer:
        rc = sqlite3_bind_int64(m_stmt, index1, v.integer());
        break;
    case SqlValue::Type::Real:
        rc = sqlite3_bind_double(m_stmt, index1, v.real());
        break;
    case SqlValue::Type::Text: {
        const QByteArray u = v.text().toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy; the UTF-8 buffer is gone at the end of
        // this block, long before the statement runs.
        rc = sqlite3_bind_text64(m_stmt, index1, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT,
                                 SQLITE_UTF8);
        break;
    }
    case SqlValue::Type::Blob: {
        const QByteArray& b = v.bytes();
        rc = sqlite3_bind_blob64(m_stmt, index1, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK) {
        m_dbRef->setErrorFromHandle(rc);
        return false;
    }
    return true;
}

// The checks run in a fixed order: write gate, read-only mark, then the state of the whole change.
// A refused statement never reaches SQLite, and the reason becomes the connection's last error.
// The gate is asked at each step of a writing statement, not once per statement.
SqlStatement::Step SqlStatement::step() {
    m_onRow = false;
    if (!m_stmt) {
        m_failed = true;
        return Step::Error;
    }
    if (m_dbRef->m_writeGate && !sqlite3_stmt_readonly(m_stmt)) {
        // A copy: the gate may take itself away while it is asked.
        const SqliteDb::WriteGate gate = m_dbRef->m_writeGate;
        if (!gate(*m_dbRef)) {
            m_dbRef->setError(SQLITE_READONLY, QStringLiteral("the database is not yet known to be sound"));
            m_failed = true;
            return Step::Error;
        }
    }
    if (m_dbRef->m_readOnlyMarked && !sqlite3_stmt_readonly(m_stmt)) {
        m_dbRef->setError(SQLITE_READONLY, QStringLiteral("the connection is marked read-only"));
        m_failed = true;
        return Step::Error;
    }
    // Inside a whole change whose transaction SQLite has ended after an error
    // (disk full, an I/O error, no memory, a lock given up), a write would
    // commit by itself and a BEGIN would start a transaction of its own: both
    // would put part of the change into the file.
    const bool whole = m_dbRef->m_wholeScopes > 0;
    if (whole && sqlite3_get_autocommit(m_dbRef->m_db) &&
        (!sqlite3_stmt_readonly(m_stmt) || beginsTransaction(m_stmt))) {
        m_dbRef->refuseAfterWholeEnded();
        m_failed = true;
        return Step::Error;
    }
    // Taken before the step, so that afterwards a transaction that this step's error ended can be
    // told from one that was already gone.
    const bool inTransaction = whole && !sqlite3_get_autocommit(m_dbRef->m_db);
    const int rc = sqlite3_step(m_stmt);
    m_dbRef->endBusyWait();
    if (rc == SQLITE_ROW) {
        m_onRow = true;
        return Step::Row;
    }
    if (rc == SQLITE_DONE)
        return Step::Done;
    // Comes before noteWholeEnded(), which copies the connection's last error.
    m_dbRef->setErrorFromHandle(rc);
    if (inTransaction && sqlite3_get_autocommit(m_dbRef->m_db))
        m_dbRef->noteWholeEnded();
    m_failed = true;
    // The error stays with the statement until it is reset; reset now so that
    // a later reset() or finalize() does not report it again.
    sqlite3_reset(m_stmt);
    return Step::Error;
}

// False means either the end of the rows or an error; failed() tells which.
bool SqlStatement::next() { return step() == Step::Row; }

// Rows are read and dropped, so a statement that returns rows still runs to its end.
bool SqlStatement::run() {
    Step s;
    do {
        s = step();
    } while (s == Step::Row);
    return s == Step::Done;
}

int SqlStatement::columnCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString SqlStatement::columnName(int index) const {
    if (!m_stmt)
        return QString();
    const char* n = sqlite3_column_name(m_stmt, index);
    return n ? QString::fromUtf8(n) : QString();
}

// Builds both tables on the first lookup and keeps them until finalize(). For columns Id, Name, ID
// the backward loop stores id as 2, name as 1, then id as 0, so the first column wins. The second
// table gives ID the same column 0, so both ways of looking up agree.
int SqlStatement::fieldIndex(const QString& name) const {
    if (!m_stmt)
        return -1;
    if (m_names.isEmpty()) {
        const int n = columnCount();
        for (int i = n - 1; i >= 0; --i)  // the first of equal names wins
            m_names.insert(columnName(i).toLower(), i);
        for (int i = 0; i < n; ++i)
            m_declaredNames.insert(columnName(i), m_names.value(columnName(i).toLower()));
    }
    // Most callers spell a column as the statement does: no lower-case copy then.
    const auto declared = m_declaredNames.constFind(name);
    if (declared != m_declaredNames.cend())
        return declared.value();
    return m_names.value(name.toLower(), -1);
}

// Off a row, or with an index out of range, the result is an empty value and no error is set.
SqlValue SqlStatement::fieldValue(int index) const {
    if (!m_stmt || !m_onRow || index < 0 || index >= columnCount())
        return SqlValue();
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return SqlValue(qint64(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return SqlValue(sqlite3_column_double(m_stmt, index));
    case SQLITE_TEXT: {
        // The text is fetched before its length, because fetching may convert the value and the
        // length has to match the converted bytes. The pointer is good only until the statement
        // moves on, so the bytes are copied out.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, index));
        const int n = sqlite3_column_bytes(m_stmt, index);
        // Plain ASCII (most fields) is UTF-8 as it stands.
        bool ascii = true;
        for (int i = 0; i < n && ascii; ++i)
            ascii = static_cast<unsigned char>(p[i]) < 0x80;
        if (ascii)
            return SqlValue(QString::fromLatin1(p, n));
        QStringDecoder decode(QStringDecoder::Utf8);
        // The decoding takes place when the result is turned into a QString, so hasError() means
        // something only after this line. The bytes 41 FF, for example, fail here and come back as
        // a two-byte blob.
        QString text = decode(QByteArrayView(p, n));
        if (decode.hasError())  // not UTF-8: kept as the bytes, so that nothing is lost
            return SqlValue::blob(QByteArray(p, n));
        return SqlValue(text);
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_column_blob(m_stmt, index));
        const int n = sqlite3_column_bytes(m_stmt, index);
        return SqlValue::blob(QByteArray(p, n));
    }
    default:
        return SqlValue();
    }
}

// Compares the whole declared type, so DATETIME does not count. An expression has no declared type
// and gives false.
bool SqlStatement::fieldIsDateOnly(int index) const {
    if (!m_stmt)
        return false;
    const char* d = sqlite3_column_decltype(m_stmt, index);
    return d && QString::fromUtf8(d).trimmed().compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0;
}

// ---------------------------------------------------------------------------
// SqlTransaction

SqlTransaction::SqlTransaction(SqliteDb& db) : m_db(db) {
    if (!db.isOpen()) {
        db.setError(SQLITE_MISUSE, QStringLiteral("the connection is not open"));
        return;
    }
    if (db.m_wholeScopes > 0 && !db.inTransaction()) {
        // The whole change's transaction was ended by an error: a change
        // inside it never begins (and commits) one of its own.
        db.refuseAfterWholeEnded();
        return;
    }
    if (db.inTransaction() && db.m_wholeScopes > 0) {
        m_inWhole = true;
        m_begun = true;
    } else if (db.inTransaction()) {
        // The depth makes the names differ: the first nested change is qa_change_1, one inside it
        // qa_change_2. It is counted back when the savepoint fails to start.
        m_savepoint = QStringLiteral("qa_change_%1").arg(++db.m_savepointDepth);
        m_begun = db.exec(SqlText(QStringLiteral("SAVEPOINT ") + m_savepoint));
        if (!m_begun)
            --db.m_savepointDepth;
    } else {
        // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and
        // not in the middle of the change.
        m_begun = db.exec(SqlText("BEGIN IMMEDIATE"));
        if (m_begun)
            db.m_nestedUndoSkipped = false;
    }
}

SqlTransaction::~SqlTransaction() {
    if (m_begun && !m_done)
        rollback();
}

bool SqlTransaction::commit() {
    if (!m_begun || m_done)
        return false;
    if (m_inWhole) {
        // Set on both paths below, so the destructor does not roll back after a commit() that has
        // already been answered.
        m_done = true;
        if (!m_db.inTransaction()) {
            // The enclosing transaction was ended by an error meanwhile.
            m_db.refuseAfterWholeEnded();
            return false;
        }
        return true;  // part of the enclosing transaction already
    }
    bool ok;
    // An empty savepoint name marks the outermost transaction, the only one that can put the
    // change into the file and so the one that must refuse.
    if (m_savepoint.isEmpty() && m_db.m_nestedUndoSkipped) {
        // A change inside was given up but not undone: the whole goes.
        rollback();
        m_db.setError(SQLITE_ABORT, QStringLiteral("a change inside the transaction failed"));
        return false;
    }
    if (m_savepoint.isEmpty()) {
        ok = m_db.exec(SqlText("COMMIT"));
    } else {
        ok = m_db.exec(SqlText(QStringLiteral("RELEASE ") + m_savepoint));
    }
    if (!ok) {
        // The change is not in the file; undo it (keeping the error text).
        const int code = m_db.lastErrorCode();
        const QString text = m_db.lastError();
        // A failed COMMIT, for instance on a lock, can leave the transaction open, so it is ended
        // here. The rollback also counts the savepoint depth down, which is why the decrement
        // below is for success only.
        rollback();
        m_db.setError(code, text);
        return false;
    }
    if (!m_savepoint.isEmpty())
        --m_db.m_savepointDepth;
    m_done = true;
    return true;
}

void SqlTransaction::rollback() {
    if (!m_begun || m_done)
        return;
    // Set first, so that the destructor or a second call does not undo twice.
    m_done = true;
    if (m_inWhole) {
        // Nothing is undone here: the enclosing transaction may no longer commit.
        m_db.m_nestedUndoSkipped = true;
        return;
    }
    if (!m_db.isOpen())
        return;
    const bool wasMarked = m_db.m_readOnlyMarked;
    m_db.m_readOnlyMarked = false;  // undoing is always allowed
    // The failure that made the change roll back stays the connection's last error.
    const int code = m_db.lastErrorCode();
    const QString text = m_db.lastError();
    if (m_savepoint.isEmpty()) {
        // SQLite may have rolled back by itself already, and ROLLBACK without a transaction is an
        // error.
        if (m_db.inTransaction())
            m_db.exec(SqlText("ROLLBACK"));
    } else {
        if (m_db.inTransaction()) {
            m_db.exec(SqlText(QStringLiteral("ROLLBACK TO ") + m_savepoint));
            // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE removes it.
            m_db.exec(SqlText(QStringLiteral("RELEASE ") + m_savepoint));
        }
        --m_db.m_savepointDepth;
    }
    m_db.m_readOnlyMarked = wasMarked;
    if (code != 0)
        m_db.setError(code, text);
}

// Has to be made after the outermost SqlTransaction, which keeps its real COMMIT and ROLLBACK, and
// destroyed before it. Without an open transaction the scope holds nothing. Scopes may nest; only
// the first clears the error kept from an earlier change.
SqlWholeTransactionScope::SqlWholeTransactionScope(SqliteDb& db) : m_db(db) {
    if (!db.inTransaction())
        return;
    m_held = true;
    if (db.m_wholeScopes++ == 0) {
        db.m_wholeEndCode = 0;
        db.m_wholeEndText.clear();
    }
}

SqlWholeTransactionScope::~SqlWholeTransactionScope() {
    if (m_held)
        --m_db.m_wholeScopes;
}

// The plain BEGIN counts as read-only for SQLite, so it also works on a connection marked
// read-only. A SqlTransaction made inside the scope joins this transaction, so its change reaches
// the file only with the COMMIT at the end.
SqlReadScope::SqlReadScope(SqliteDb& db) : m_db(db) {
    if (!db.isOpen() || db.inTransaction())
        return;
    // The connection's error stays as it was: a scope that cannot begin only
    // leaves each read to take its own lock.
    const int code = db.lastErrorCode();
    const QString text = db.lastError();
    m_begun = db.exec(SqlText("BEGIN"));
    if (!m_begun)
        db.setError(code, text);
}

SqlReadScope::~SqlReadScope() {
    // Skips the COMMIT if the connection was closed or the transaction has ended in the meantime.
    if (!m_begun || !m_db.isOpen() || !m_db.inTransaction())
        return;
    const int code = m_db.lastErrorCode();
    const QString text = m_db.lastError();
    // COMMIT of a transaction that only read ends it; it is allowed on a
    // connection marked read-only (it changes nothing).
    if (!m_db.exec(SqlText("COMMIT")))
        m_db.exec(SqlText("ROLLBACK"));
    m_db.setError(code, text);
}

// The caller finds the error that work() left, not one from undoing. If work() throws, the
// destructor of the transaction rolls back.
bool dbRunInTransaction(SqliteDb& db, const std::function<bool()>& work) {
    SqlTransaction t(db);
    if (!t.begun())
        return false;
    if (!work()) {
        // rollback() puts back only an error that is not 0. Saving it here also keeps the state
        // free of errors when work() returned false without setting one.
        const int code = db.lastErrorCode();
        const QString text = db.lastError();
        t.rollback();
        db.setError(code, text);
        return false;
    }
    return t.commit();
}
