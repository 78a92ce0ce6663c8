#include "database/db_row.h"

#include "database/write_failure.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"

#include <QSet>

ColumnKind dbColumnKindOf(const QString& declaredType) {
    const QString t = declaredType.trimmed().toUpper();
    if (t.contains(QLatin1String("BOOL")))
        return ColumnKind::Boolean;
    if (t.contains(QLatin1String("TIMESTAMP")) || t.contains(QLatin1String("DATETIME")))
        return ColumnKind::DateTime;
    if (t.startsWith(QLatin1String("DATE")))
        return ColumnKind::Date;
    if (t.contains(QLatin1String("INT")))
        return ColumnKind::Integer;
    if (t.startsWith(QLatin1String("VARCHAR")) || t.startsWith(QLatin1String("CHAR")) ||
        t.startsWith(QLatin1String("NVARCHAR")) || t.startsWith(QLatin1String("NCHAR")))
        return ColumnKind::FixedText;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")))
        return ColumnKind::Text;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("NUMERIC")) ||
        t.contains(QLatin1String("DECIMAL")))
        return ColumnKind::Real;
    return ColumnKind::Blob;
}

// ---------------------------------------------------------------------------

namespace {

// The columns of the table as the file declares them, restricted to
// onlyColumns (the key always kept); nullptr when the table is missing or
// cannot be read.
std::shared_ptr<const DbTableLayout> readLayout(SqliteDb& db, const QString& table, const QStringList& onlyColumns) {
    SqlStatement info(db, SqlText(QStringLiteral("PRAGMA table_info(") + sqlQuoteIdent(table) + QLatin1Char(')')));
    QSet<QString> wanted;
    for (const QString& c : onlyColumns)
        wanted.insert(c.toLower());
    auto layout = std::make_shared<DbTableLayout>();
    std::vector<DbColumn>& cols = layout->cols;
    int pkCount = 0;
    QString pkType;
    QString pkName;
    while (info.next()) {
        DbColumn c;
        c.name = info.asStr(QStringLiteral("name"));
        c.declaredType = info.asStr(QStringLiteral("type"));
        c.kind = dbColumnKindOf(c.declaredType);
        if (info.asInt(QStringLiteral("pk")) > 0) {
            ++pkCount;
            pkType = c.declaredType;
            pkName = c.name;
        }
        if (!onlyColumns.isEmpty() && !wanted.contains(c.name.toLower()) &&
            c.name.compare(pkName, Qt::CaseInsensitive) != 0)
            continue;
        cols.push_back(c);
    }
    if (info.failed() || cols.empty()) {
        if (!info.failed())
            db.setError(1, QStringLiteral("no such table: ") + table);
        return nullptr;
    }
    // Only a single INTEGER PRIMARY KEY is the row id itself.
    if (pkCount == 1 && pkType.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
        layout->keyName = pkName;
    else
        layout->keyName = QStringLiteral("rowid");
    layout->table = table;
    layout->onlyColumns = onlyColumns;
    layout->selectList = QStringLiteral("SELECT rowid");
    for (int i = 0; i < int(cols.size()); ++i) {
        const QString& name = cols[size_t(i)].name;
        layout->names.insert(name.toLower(), i);
        layout->declaredNames.insert(name, i);
        if (name.compare(layout->keyName, Qt::CaseInsensitive) == 0)
            layout->keyIndex = i;
        layout->selectList += QStringLiteral(", ") + sqlQuoteIdent(name);
    }
    layout->selectList += QStringLiteral(" FROM ") + sqlQuoteIdent(table);
    layout->selectByKey = layout->selectList + QStringLiteral(" WHERE rowid = ?");
    return layout;
}

// The layout kept on the connection, read again when the file's schema
// version has moved on (this or another connection changed a table).
std::shared_ptr<const DbTableLayout> layoutOf(SqliteDb& db, const QString& table, const QStringList& onlyColumns) {
    SqliteDb::LayoutCache& cache = db.layoutCache();
    SqlStatement version(db, SqlText("PRAGMA schema_version"));
    if (!version.next())
        return readLayout(db, table, onlyColumns);
    const int schemaVersion = int(sqlToInt64(version.fieldValue(0)));
    version.finalize();
    if (schemaVersion != cache.schemaVersion) {
        cache.byTable.clear();
        cache.schemaVersion = schemaVersion;
    }
    for (auto it = cache.byTable.constFind(table); it != cache.byTable.cend() && it.key() == table; ++it)
        if (it.value()->onlyColumns == onlyColumns)
            return it.value();
    std::shared_ptr<const DbTableLayout> layout = readLayout(db, table, onlyColumns);
    if (layout)
        cache.byTable.insert(table, layout);
    return layout;
}

}  // namespace

const std::shared_ptr<const DbTableLayout>& DbRow::emptyLayout() {
    static const std::shared_ptr<const DbTableLayout> empty = std::make_shared<DbTableLayout>();
    return empty;
}

bool DbRow::open(SqliteDb& db, const QString& table, const QStringList& onlyColumns) {
    close();
    std::shared_ptr<const DbTableLayout> layout = layoutOf(db, table, onlyColumns);
    if (!layout)
        return false;
    m_db = &db;
    m_layout = std::move(layout);
    m_table = m_layout->table;
    m_keyName = m_layout->keyName;
    m_keyIndex = m_layout->keyIndex;
    m_values.assign(cols().size(), SqlValue());
    m_changed.assign(cols().size(), 0);
    m_rowid = 0;
    m_state = DsState::Browse;
    return true;
}

void DbRow::close() {
    m_db = nullptr;
    m_table.clear();
    m_keyName.clear();
    m_keyIndex = -1;
    m_layout = emptyLayout();
    m_values.clear();
    m_changed.clear();
    m_savedValues.clear();
    m_rowid = 0;
    m_savedRowid = 0;
    m_keys.clear();
    m_pos = -1;
    m_state = DsState::Inactive;
}

int DbRow::fieldIndex(const QString& name) const {
    // Most callers spell a column as the table does: no lower-case copy then.
    const auto exact = m_layout->declaredNames.constFind(name);
    if (exact != m_layout->declaredNames.cend())
        return exact.value();
    return m_layout->names.value(name.toLower(), -1);
}

SqlValue DbRow::fieldValue(int index) const {
    if (index < 0 || index >= int(m_values.size()))
        return SqlValue();
    return m_values[size_t(index)];
}

bool DbRow::setFieldValue(int index, const SqlValue& value) {
    if (m_state != DsState::Edit && m_state != DsState::Insert)
        return false;
    if (index < 0 || index >= int(m_values.size()) || index == m_keyIndex)
        return false;
    if (m_values[size_t(index)] != value) {
        m_values[size_t(index)] = value;
        m_changed[size_t(index)] = 1;
    }
    return true;
}

bool DbRow::fieldIsDateOnly(int index) const {
    return index >= 0 && index < int(cols().size()) && cols()[size_t(index)].kind == ColumnKind::Date;
}

bool DbRow::put(const QString& name, const SqlValue& value) { return setFieldValue(fieldIndex(name), value); }

bool DbRow::isChanged(const QString& name) const {
    const int i = fieldIndex(name);
    return i >= 0 && m_changed[size_t(i)];
}

// ---------------------------------------------------------------------------
// Reading rows

bool DbRow::loadWhere(const SqlText& condition) { return loadStatement(SqlText(m_layout->selectList) + condition); }

bool DbRow::loadStatement(const SqlText& sql) {
    if (!isOpen() || m_state != DsState::Browse)
        return false;
    SqlStatement st(*m_db, sql);
    if (!st.next())
        return false;
    m_rowid = st.fieldValue(0).type() == SqlValue::Type::Integer ? st.fieldValue(0).integer() : 0;
    for (int i = 0; i < int(cols().size()); ++i)
        m_values[size_t(i)] = st.fieldValue(i + 1);
    m_changed.assign(cols().size(), 0);
    return true;
}

bool DbRow::loadById(qint64 id) {
    if (id == 0)
        return false;
    return loadStatement(SqlText(m_layout->selectByKey, {SqlValue(id)}));
}

bool DbRow::locate(const QString& field, qint64 value) {
    if (field.compare(m_keyName, Qt::CaseInsensitive) == 0 || field.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0)
        return loadById(value);
    const int i = fieldIndex(field);
    if (i < 0)
        return false;
    return loadWhere(SqlText(QStringLiteral(" WHERE ") + sqlQuoteIdent(cols()[size_t(i)].name) +
                                 QStringLiteral(" = ? ORDER BY rowid LIMIT 1"),
                             {SqlValue(value)}));
}

bool DbRow::refresh() { return m_rowid != 0 && loadById(m_rowid); }

bool DbRow::select(const SqlText& where, const QString& orderBy) {
    if (!isOpen() || m_state != DsState::Browse)
        return false;
    m_keys.clear();
    m_pos = -1;
    SqlText sql = SqlText(QStringLiteral("SELECT rowid FROM ") + sqlQuoteIdent(m_table)) + where;
    sql.text += orderBy.trimmed().isEmpty() ? QStringLiteral(" ORDER BY rowid") : orderBy;
    SqlStatement st(*m_db, sql);
    while (st.next())
        m_keys.append(sqlToInt64(st.fieldValue(0)));
    if (st.failed()) {
        m_keys.clear();
        return false;
    }
    first();
    return true;
}

// Loads the row at pos; rows that another connection deleted meanwhile are
// dropped from the selection and the move goes on in its direction.
bool DbRow::moveTo(int pos, int direction) {
    if (!isOpen() || m_state != DsState::Browse)
        return false;
    while (pos >= 0 && pos < int(m_keys.size())) {
        if (loadById(m_keys[pos])) {
            m_pos = pos;
            return true;
        }
        m_keys.removeAt(pos);
        if (direction < 0)
            --pos;
    }
    m_pos = pos < 0 ? -1 : int(m_keys.size());
    return false;
}

bool DbRow::first() { return moveTo(0, 1); }
bool DbRow::last() { return moveTo(int(m_keys.size()) - 1, -1); }
bool DbRow::next() { return moveTo(m_pos + 1, 1); }
bool DbRow::prior() { return moveTo(m_pos - 1, -1); }

bool DbRow::skip(int n) {
    if (n == 0)
        return m_rowid != 0;
    int target = m_pos + n;
    if (target < 0)
        target = 0;
    if (target >= int(m_keys.size()))
        target = int(m_keys.size());
    if (target == int(m_keys.size())) {
        m_pos = target;
        return false;
    }
    return moveTo(target, n > 0 ? 1 : -1);
}

// ---------------------------------------------------------------------------
// Changing rows

void DbRow::snapshot() {
    m_savedValues = m_values;
    m_savedRowid = m_rowid;
}

void DbRow::restore() {
    m_values = m_savedValues;
    m_rowid = m_savedRowid;
    m_changed.assign(cols().size(), 0);
}

bool DbRow::edit() {
    if (m_state != DsState::Browse || m_rowid == 0)
        return m_state == DsState::Edit;
    snapshot();
    m_state = DsState::Edit;
    return true;
}

bool DbRow::insert() {
    if (m_state != DsState::Browse)
        return false;
    snapshot();
    m_values.assign(cols().size(), SqlValue());
    m_changed.assign(cols().size(), 0);
    m_rowid = 0;
    m_state = DsState::Insert;
    return true;
}

void DbRow::cancel() {
    if (m_state != DsState::Edit && m_state != DsState::Insert)
        return;
    restore();
    m_state = DsState::Browse;
}

void DbRow::stamp(const QString& column, const SqlValue& value) {
    const int i = fieldIndex(column);
    if (i < 0 || i == m_keyIndex)
        return;
    m_values[size_t(i)] = value;
    m_changed[size_t(i)] = 1;
}

QString dbStoredTextForm(const QString& text) {
    return stTrimRightChars(stTabsToSingleSpaces(text), stCharSet(u" "));
}

void DbRow::cleanFixedTexts() {
    for (size_t i = 0; i < cols().size(); ++i) {
        if (cols()[i].kind != ColumnKind::FixedText || m_values[i].type() != SqlValue::Type::Text)
            continue;
        const QString cleaned = dbStoredTextForm(m_values[i].text());
        if (cleaned != m_values[i].text()) {
            m_values[i] = SqlValue(cleaned);
            m_changed[i] = 1;
        }
    }
}

// The statement of the pending change; runs inside the caller's transaction.
bool DbRow::writePending() {
    QStringList names;
    QList<SqlValue> values;
    for (size_t i = 0; i < cols().size(); ++i) {
        if (!m_changed[i] || int(i) == m_keyIndex)
            continue;
        names << sqlQuoteIdent(cols()[i].name);
        values << m_values[i];
    }
    const QString table = sqlQuoteIdent(m_table);
    if (m_state == DsState::Insert) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
                  QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        if (!m_db->exec(SqlText(sql, values)))
            return false;
        m_rowid = m_db->lastInsertRowId();
        return m_rowid != 0;
    }
    if (names.isEmpty())
        return true;  // nothing changed and nothing to stamp
    QStringList sets;
    for (const QString& n : names)
        sets << n + QStringLiteral(" = ?");
    values << SqlValue(m_rowid);
    const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE rowid = ?");
    if (!m_db->exec(SqlText(sql, values)))
        return false;
    if (m_db->changes() != 1) {
        m_db->setError(1, QStringLiteral("the row is no longer in the table"));
        return false;
    }
    return true;
}

bool DbRow::post(const QString& /*label*/) {
    if (m_state != DsState::Edit && m_state != DsState::Insert)
        return false;
    if (m_db->isReadOnlyMarked()) {
        cancel();
        return false;
    }
    const bool inserting = m_state == DsState::Insert;
    cleanFixedTexts();
    const SqlValue now = sqlFromDayNumber(sqlDayNumberOf(clockNow()), false);
    if (inserting)
        stamp(QStringLiteral("WhenAdded"), now);
    stamp(QStringLiteral("WhenUpdated"), now);

    const qint64 before = m_rowid;
    const bool ok = dbRunInTransaction(*m_db, [this] { return writePending(); });
    if (!ok) {
        m_rowid = before;
        cancel();
        viErrorMsg(dbWriteFailureText(*m_db, false));
        return false;
    }
    const qint64 written = m_rowid;
    m_state = DsState::Browse;
    m_changed.assign(cols().size(), 0);
    if (!m_reloadAfterPost || !loadById(written))
        m_rowid = written;  // the values stay as written
    return true;
}

bool DbRow::remove(const QString& /*label*/) {
    if (m_state == DsState::Insert) {
        cancel();
        return true;  // nothing was stored
    }
    if (m_state == DsState::Edit)
        cancel();
    if (m_state != DsState::Browse)
        return false;
    if (m_db->isReadOnlyMarked())
        return false;
    const qint64 id = m_rowid;
    const bool ok = id != 0 && dbRunInTransaction(*m_db, [this, id] {
        return m_db->exec(SqlText(QStringLiteral("DELETE FROM ") + sqlQuoteIdent(m_table) +
                                      QStringLiteral(" WHERE rowid = ?"),
                                  {SqlValue(id)}));
    });
    if (!ok) {
        viErrorMsg(dbWriteFailureText(*m_db, false));
        return false;
    }
    m_rowid = 0;
    m_values.assign(cols().size(), SqlValue());
    m_changed.assign(cols().size(), 0);
    const int at = m_keys.indexOf(id);
    if (at >= 0) {
        m_keys.removeAt(at);
        moveTo(at, 1);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Dataset routines

QString dbGetStateStr(const DbRow& row) {
    switch (row.state()) {
    case DsState::Inactive:
        return QStringLiteral("dsInactive");
    case DsState::Browse:
        return QStringLiteral("dsBrowse");
    case DsState::Edit:
        return QStringLiteral("dsEdit");
    case DsState::Insert:
        return QStringLiteral("dsInsert");
    }
    return QString();
}

bool dbCheckBrowse(const DbRow& row, const QString& label) {
    if (row.state() == DsState::Browse)
        return true;
    viInfo(QStringLiteral("Error: Not browsing; ") + label);
    return false;
}

bool dbEof(const DbRow& row) {
    if (!dbCheckBrowse(row, QStringLiteral("dbEof")))
        return true;  // a loop over a buffer that is not browsing ends at once
    return row.eof();
}

bool dbEof(const SqlStatement& query) { return query.eof(); }

void dbNext(DbRow& row) {
    if (dbCheckBrowse(row, QStringLiteral("dbSkip")))
        row.next();
}

void dbNext(SqlStatement& query) { query.next(); }

void dbPrior(DbRow& row) {
    if (dbCheckBrowse(row, QStringLiteral("dbSkip")))
        row.prior();
}

void dbSkip(DbRow& row, int n) {
    if (dbCheckBrowse(row, QStringLiteral("dbSkip")))
        row.skip(n);
}

void dbFirstRec(DbRow& row) {
    if (dbCheckBrowse(row, QStringLiteral("dbFirstRec")))
        row.first();
}

void dbLastRec(DbRow& row) {
    if (dbCheckBrowse(row, QStringLiteral("dbLastRec")))
        row.last();
}

void dbFlushBuffers(DbRow& row) { row.refresh(); }

namespace {

bool checkEditInsert(const DbRow& row, const QString& label, const QString& request) {
    if (row.state() == DsState::Browse)
        return true;
    viInfo(QStringLiteral("TrySetEditInsert, ") +
              stJoinCommas({label, QStringLiteral("TrySetEditInsert"), QStringLiteral("WriteStat = ") + request,
                            QStringLiteral("DSet.State = ") + dbGetStateStr(row)}));
    return false;
}

}  // namespace

bool dbSetEditOK(DbRow& row, const QString& label) {
    if (!checkEditInsert(row, label, QStringLiteral("dbSetEdit")))
        return row.state() == DsState::Edit;
    return row.edit();
}

bool dbInsert(DbRow& row) {
    if (!checkEditInsert(row, QString(), QStringLiteral("dbInsert")))
        return false;
    return row.insert();
}

bool dbTryPostOK(DbRow& row, const QString& label) {
    if (row.state() != DsState::Edit && row.state() != DsState::Insert) {
        viAssert(false, QStringLiteral("TryPostInsert, State <> dsInsert"));
        return false;
    }
    return row.post(label);
}

bool dbDeleteRecOK(DbRow& row, const QString& label) { return row.remove(label); }

bool dbLocateID(DbRow& row, const QString& keyField, qint64 id) {
    if (id == 0)
        return false;
    return row.locate(keyField, id);
}

bool dbCloseDSet(DbRow& row) {
    if (!row.isOpen())
        return false;
    row.close();
    return true;
}
