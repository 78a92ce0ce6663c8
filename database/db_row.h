#pragma once
// The row buffer: one row of one table in memory, found and written by its key.
//
// A buffer is bound to a table (the columns the file has, by PRAGMA table_info,
// optionally restricted to the schema's columns). It loads a row by key, steps
// through the rows of a condition, and writes a row in one transaction: post()
// cleans declared-length text columns, stamps WhenAdded (insert) and
// WhenUpdated (every post) from the clock, names the key in every UPDATE and
// DELETE and takes a new key from sqlite3_last_insert_rowid.

#include "database/sqlite_db.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

enum class DsState { Inactive, Browse, Edit, Insert };

// How a column's declared type is read and written.
enum class ColumnKind {
    Integer,    // INTEGER, SMALLINT, ...
    Real,       // FLOAT, REAL, DOUBLE, NUMERIC
    Boolean,    // BOOLEAN: INTEGER 0/1
    Date,       // DATE: TEXT 'YYYY-MM-DD'
    DateTime,   // TIMESTAMP, DATETIME: TEXT 'YYYY-MM-DD HH:MM:SS'
    FixedText,  // VARCHAR(n), CHAR(n): cleaned before a post
    Text,       // TEXT, CLOB
    Blob,       // BLOB (memos and pictures) or no declared type
};

ColumnKind dbColumnKindOf(const QString& declaredType);

struct DbColumn {
    QString name;
    QString declaredType;
    ColumnKind kind = ColumnKind::Blob;
};

// What a buffer knows of its table: the columns (as restricted), the key and
// the select list. Read once per connection, table and restriction, and read
// again when the schema version of the file changes (SqliteDb::layoutCache).
struct DbTableLayout {
    QString table;
    QStringList onlyColumns;  // the restriction it was read for
    std::vector<DbColumn> cols;
    QHash<QString, int> names;          // lower-case name -> column
    QHash<QString, int> declaredNames;  // name as the table spells it -> column
    QString keyName;
    int keyIndex = -1;  // the key among the columns; -1 when it is the hidden rowid
    QString selectList; // "SELECT rowid, ... FROM table"
    QString selectByKey; // the select list " WHERE rowid = ?", made once: a load by key copies no text
};

class DbRow : public FieldRow {
public:
    DbRow() = default;
    DbRow(const DbRow&) = delete;
    DbRow& operator=(const DbRow&) = delete;

    // Binds the buffer to a table; state Browse with no current row. False (and
    // the buffer closed) when the table is missing or cannot be read.
    bool open(SqliteDb& db, const QString& table, const QStringList& onlyColumns = {});
    void close();
    bool isOpen() const { return m_state != DsState::Inactive; }
    SqliteDb* db() const { return m_db; }
    const QString& tableName() const { return m_table; }
    // The table's INTEGER PRIMARY KEY column, "rowid" when it has none.
    const QString& keyName() const { return m_keyName; }
    // The key of the current row; 0 when there is none (or an insert is pending).
    qint64 key() const { return m_rowid; }
    bool hasRow() const { return m_rowid != 0; }
    DsState state() const { return m_state; }
    int columnCount() const { return int(m_layout->cols.size()); }
    const DbColumn& column(int index) const { return m_layout->cols[size_t(index)]; }

    // FieldRow
    int fieldIndex(const QString& name) const override;
    SqlValue fieldValue(int index) const override;
    // Only in Edit or Insert; the key column is never written (keys come from SQLite).
    bool setFieldValue(int index, const SqlValue& value) override;
    bool fieldIsDateOnly(int index) const override;
    // setFieldValue by name; a missing column changes nothing (false).
    bool put(const QString& name, const SqlValue& value);
    bool isChanged(const QString& name) const;

    // Loads the row with this key. 0, a missing row, or a pending change give
    // false and leave the buffer as it was.
    bool loadById(qint64 id);
    // Loads the first row (in key order) whose field equals the value.
    bool locate(const QString& field, qint64 value);
    // Reads the current row again.
    bool refresh();

    // Navigation: the keys of the rows of a condition (a clause that begins
    // with WHERE, or empty) are read in the order (a clause that begins with
    // ORDER BY, or empty: key order); the rows are then loaded one at a time.
    // Moves to the first row.
    bool select(const SqlText& where = {}, const QString& orderBy = {});
    int rowCount() const { return int(m_keys.size()); }
    bool first();
    bool last();
    bool next();
    bool prior();
    bool skip(int n);
    // Past the last row (or the selection is empty). bof(): before the first.
    bool eof() const { return m_pos >= int(m_keys.size()); }
    bool bof() const { return m_pos < 0 || m_keys.isEmpty(); }

    // Browse with a current row -> Edit.
    bool edit();
    // Browse -> Insert with every field NULL.
    bool insert();
    // Back to Browse; the pending change is dropped.
    void cancel();
    // Writes the pending insert or edit in one transaction. A failure shows
    // one "Error: " message naming the file and the reason in words
    // (dbWriteFailureText, database/write_failure.h), drops the pending change
    // and gives false; on a connection marked read-only it gives false without
    // a message. The label is the caller's name for the table.
    bool post(const QString& label = {});
    // Off: a post keeps the row as written instead of reading it again (for
    // writers that drop the buffer afterwards). On by default.
    void setReloadAfterPost(bool on) { m_reloadAfterPost = on; }
    // Deletes the current row in one transaction; the next row of a selection
    // becomes current. Failure: the same message as post's, false.
    bool remove(const QString& label = {});

private:
    static const std::shared_ptr<const DbTableLayout>& emptyLayout();
    const std::vector<DbColumn>& cols() const { return m_layout->cols; }
    bool loadWhere(const SqlText& condition);
    bool loadStatement(const SqlText& sql);
    bool moveTo(int pos, int direction);
    void snapshot();
    void restore();
    bool writePending();
    void stamp(const QString& column, const SqlValue& value);
    void cleanFixedTexts();

    SqliteDb* m_db = nullptr;
    QString m_table;
    QString m_keyName;
    int m_keyIndex = -1;  // the key among the columns; -1 when it is the hidden rowid
    std::shared_ptr<const DbTableLayout> m_layout = emptyLayout();
    std::vector<SqlValue> m_values;
    std::vector<char> m_changed;
    qint64 m_rowid = 0;
    DsState m_state = DsState::Inactive;
    // The row as it was when the pending change began.
    std::vector<SqlValue> m_savedValues;
    qint64 m_savedRowid = 0;
    // The selection being stepped through.
    QList<qint64> m_keys;
    int m_pos = -1;
    bool m_reloadAfterPost = true;
};

// ---------------------------------------------------------------------------
// The dataset routines over a row buffer (or a statement, for stepping).

// "dsInactive", "dsBrowse", "dsEdit", "dsInsert".
QString dbGetStateStr(const DbRow& row);
// True in Browse; otherwise "Error: Not browsing; " + label (Information) and false.
bool dbCheckBrowse(const DbRow& row, const QString& label);
bool dbEof(const DbRow& row);
bool dbEof(const SqlStatement& query);
void dbNext(DbRow& row);
void dbNext(SqlStatement& query);
void dbPrior(DbRow& row);
void dbSkip(DbRow& row, int n);
void dbFirstRec(DbRow& row);
void dbLastRec(DbRow& row);
void dbFlushBuffers(DbRow& row);
// Edit (dbSetEditOK) or insert (dbInsert) outside Browse shows "TrySetEditInsert, "
// with the label, the routine, the request and the state; false.
bool dbSetEditOK(DbRow& row, const QString& label);
bool dbInsert(DbRow& row);
bool dbTryPostOK(DbRow& row, const QString& label);
// A text as a post stores it in a declared-length column: tabs as blanks,
// runs of blanks as one, no trailing blanks. Look-ups of typed names compare
// this form, so that they find the rows the names were saved in.
QString dbStoredTextForm(const QString& text);
bool dbDeleteRecOK(DbRow& row, const QString& label);
// Loads the first row whose key field equals id; 0 gives false at once.
bool dbLocateID(DbRow& row, const QString& keyField, qint64 id);
bool dbCloseDSet(DbRow& row);
