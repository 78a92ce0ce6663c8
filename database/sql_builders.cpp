/*
 * Builds SQL clauses, runs queries, reads and changes the schema catalogue, and binds row buffers
 * to tables. The builders pass SqlText pieces along, so that the text and its bound values grow
 * together in the order of the ? marks. The single-value routines go through firstValue, which
 * works on the main connection of dbObj and gives NULL for a failed or empty query; the lenient
 * readers turn that into 0 or empty text. A query opened by sqOpenQuery already stands on its
 * first row, so loops after it test eof() before they call next().
 */
#include "database/sql_builders.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "database/db_obj.h"

#include <sqlite3.h>

namespace {

// The separator goes in only when something stands before it, so a skipped first condition leaves
// no stray AND. No brackets are added: "a = 1 OR b = 2" joined by AND to "c = 3" reads in SQL as a
// = 1 OR (b = 2 AND c = 3), so an OR list that goes into an AND list needs brackets of its own.
SqlText joinConditions(const QList<SqlText>& conditions, const QString& separator) {
    SqlText out;
    for (const SqlText& c : conditions) {
        if (c.text.isEmpty())
            continue;
        if (!out.text.isEmpty())
            out.text += separator;
        out += c;
    }
    return out;
}

bool allBlank(const QList<SqlText>& conditions) {
    for (const SqlText& c : conditions)
        if (!stBlank(c.text))
            return false;
    return true;
}

// The first column of the first row of a statement on the main connection.
SqlValue firstValue(const SqlText& sql) {
    SqlStatement st;
    if (!sqOpenQuery(st, sql) || st.eof())
        return SqlValue();
    return st.fieldValue(0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Builders

QString sqQuoteStr(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

SqlText sqFieldEqualsStr(const QString& field, const QString& value) {
    SqlText eq(QLatin1Char(' ') + field + QStringLiteral(" = ? "), {SqlValue(value)});
    if (!stBlank(value))
        return eq;
    // The brackets hold the OR together when this condition is joined to others by AND. The ? mark
    // still stands only once, so the values of eq carry over unchanged.
    return SqlText(QStringLiteral(" (") + eq.text + QStringLiteral(" or ") + field + QStringLiteral(" IS NULL ) "),
                   eq.values);
}

SqlText sqFieldEqualsInt(const QString& field, qint64 value) {
    // The digits can stand in the text because a qint64 cannot bring in any SQL of its own.
    const QString eq = field + QStringLiteral(" = ") + QString::number(value);
    if (value != 0)
        return SqlText(eq);
    return SqlText(QStringLiteral(" (") + eq + QStringLiteral(" or ") + field + QStringLiteral(" IS NULL ) "));
}

QString sqSelectClause(const QStringList& items) {
    return QStringLiteral(" SELECT ") + stJoinCommas(items);
}

QString sqFromClause(const QStringList& items) {
    return QStringLiteral(" FROM ") + stJoinCommas(items);
}

SqlText sqAndConditions(const QList<SqlText>& conditions) {
    return joinConditions(conditions, QStringLiteral(" AND "));
}

SqlText sqOrConditions(const QList<SqlText>& conditions) {
    return joinConditions(conditions, QStringLiteral(" OR "));
}

SqlText sqWhereAndClause(const QList<SqlText>& conditions) {
    // Without this test a list of blank conditions would end in a bare WHERE, which is a syntax
    // error.
    if (allBlank(conditions))
        return SqlText();
    return SqlText(QStringLiteral(" WHERE ")) + sqAndConditions(conditions);
}

SqlText sqWhereOrClause(const QList<SqlText>& conditions) {
    if (allBlank(conditions))
        return SqlText();
    return SqlText(QStringLiteral(" WHERE ")) + sqOrConditions(conditions);
}

QString sqOrderByClause(const QStringList& fields) {
    if (fields.isEmpty() || fields.first().isEmpty())
        return QString();
    return QStringLiteral(" ORDER BY ") + stJoinCommas(fields);
}

// ---------------------------------------------------------------------------
// Queries

bool sqOpenQueryOnConnection(SqliteDb& connection, SqlStatement& query, const SqlText& sql) {
    dbObj().dbQueryRunning = true;
    bool ok = query.prepare(connection, sql);
    // Only an error counts as failure. A query that finds no rows still returns true, and the
    // caller learns of it from eof().
    if (ok)
        ok = query.step() != SqlStatement::Step::Error;
    dbObj().dbQueryRunning = false;
    return ok;
}

bool sqOpenQuery(SqlStatement& query, const SqlText& sql) {
    return sqOpenQueryOnConnection(dbObj().main(), query, sql);
}

int sqQueryRecCount(const SqlStatement& query) {
    if (!query.db() || query.sql().isEmpty())
        return 0;
    dbObj().dbQueryRunning = true;
    QString inner = query.sql().text.trimmed();
    // The statement becomes a subquery in brackets, where a semicolon would be a syntax error.
    // "SELECT a FROM t ; ;" loses both marks and the blanks between them.
    while (inner.endsWith(QLatin1Char(';')))
        inner = inner.chopped(1).trimmed();
    SqlText count(QStringLiteral("SELECT count(*) FROM (") + inner + QLatin1Char(')'), query.sql().values);
    // The count runs as a second statement on the query's own connection with the same bound
    // values, so the position of the query itself does not move. SQLite works through the whole
    // inner query for it, which can be slow on a large result.
    SqlStatement st(*query.db(), count);
    const int n = st.next() ? sqlToInt(st.fieldValue(0)) : 0;
    dbObj().dbQueryRunning = false;
    viBusyOff();
    return n;
}

bool sqExecSqlOnConnection(SqliteDb& connection, const SqlText& sql) { return connection.exec(sql); }

bool sqExecSql(const SqlText& sql) { return sqExecSqlOnConnection(dbObj().main(), sql); }

int sqGetRecCount(const QString& table) {
    return sqlToInt(firstValue(SqlText(QStringLiteral("SELECT Count(*) FROM ") + sqlQuoteIdent(table))));
}

int sqGetRecCountWhereStr(const QString& table, const SqlText& where) {
    // Checks only that the word occurs somewhere, in any letter case. The empty text that
    // sqWhereAndClause gives for blank conditions does not meet it; a count without conditions
    // goes through sqGetRecCount.
    viAssert(where.text.toUpper().contains(QLatin1String("WHERE")),
             QStringLiteral("sqGetRecCountWhereStr, leading \"Where\" is missing"));
    return sqlToInt(firstValue(SqlText(QStringLiteral("SELECT Count(*) FROM ") + sqlQuoteIdent(table)) + where));
}

QString sqGetMaxDateTime(const QString& table, const QString& field) {
    const SqlValue v = firstValue(SqlText(QStringLiteral("SELECT MAX(") + sqlQuoteIdent(field) +
                                          QStringLiteral(") FROM ") + sqlQuoteIdent(table)));
    // SQLite ranks numbers below texts, so MAX gives a number only when the column holds no text
    // at all. A stored 44927.5 comes back as "2023-01-01 12:00:00", the same form as the newer
    // values.
    if (v.type() == SqlValue::Type::Integer || v.type() == SqlValue::Type::Real)
        return dayNumberToSqlText(sqlToDayNumber(v), false);  // a legacy day number
    return sqlToText(v);
}

double sqGetMaxDateTimeDbl(const QString& table, const QString& field) {
    // Goes by way of the text form, so a day number stored as REAL comes back rounded to the whole
    // second.
    return sqlToDayNumber(SqlValue(sqGetMaxDateTime(table, field)));
}

// ---------------------------------------------------------------------------
// Catalogue

void sqGetTableNames(SqliteDb& connection, StringList& names) {
    names.clear();
    SqlStatement st;
    if (!sqOpenQueryOnConnection(connection, st, SqlText("SELECT name FROM sqlite_master WHERE type='table'")))
        return;
    for (; !st.eof(); st.next())
        names.add(st.asStr(QStringLiteral("name")));
}

bool dbTableExists(const QString& table) {
    StringList names;
    sqGetTableNames(dbObj().main(), names);
    return slContains(table, names);
}

void sqGetIndexNames(SqliteDb& connection, const QString& table, StringList& names) {
    names.clear();
    // tbl_name is compared without case because the caller's spelling of the table may differ from
    // the one in the schema. This statement is prepared but not yet stepped, so here next() comes
    // first, unlike after sqOpenQuery.
    SqlStatement st(connection, SqlText(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                                       "tbl_name = ? COLLATE NOCASE"),
                                        {SqlValue(table)}));
    while (st.next())
        names.add(st.asStr(QStringLiteral("name")));
}

void sqGetIndexNames(const QString& table, StringList& names) { sqGetIndexNames(dbObj().main(), table, names); }

bool sqDropAllIndexes(QStringList* damaged) {
    SqliteDb& db = dbObj().main();
    StringList tables;
    sqGetTableNames(db, tables);
    bool allDropped = true;
    for (const QString& table : tables) {
        StringList indexes;
        // The names are copied to a list and the reading statement is gone before the first drop;
        // SQLite refuses to drop an index while a SELECT on the same connection is still under
        // way.
        sqGetIndexNames(db, table, indexes);
        for (const QString& index : indexes) {
            // SQLite's own indexes (UNIQUE and PRIMARY KEY constraints) cannot be dropped.
            if (stStartsWithText(QStringLiteral("sqlite_"), index) ||
                stStartsWithText(QStringLiteral("autoindex0"), index))
                continue;
            viStatusMsg(QStringLiteral("Deleting Index \"") + index + QLatin1Char('"'));
            const bool ok = db.exec(SqlText(QStringLiteral("DROP INDEX IF EXISTS ") + sqlQuoteIdent(index)));
            viBusyOff();
            // The low byte is SQLite's primary result code, so extended codes count too:
            // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT. Without a damaged
            // list such an index is handled like any other failed drop below.
            if (!ok && damaged && (db.lastErrorCode() & 0xff) == SQLITE_CORRUPT) {
                // The transaction cannot go on after this; the caller decides.
                damaged->append(index);
                viPleaseWaitOff();
                return false;
            }
            if (!ok) {
                // The loop goes on with the remaining indexes; the result only remembers that one
                // failed.
                allDropped = false;
                viErrorMsg(QStringLiteral("sqDropAllIndexes, Index \"") + index +
                           QStringLiteral("\" was not dropped;") + db.lastError());
            }
        }
        viPleaseWaitOff();
    }
    return allDropped;
}

bool dbTableHasField(const QString& table, const QString& field) {
    DbRow row;
    // A table that cannot be opened gives false as well, but tbOpenTable also shows its message.
    return tbOpenTable(dbObj().main(), row, table) && row.hasField(field);
}

// ---------------------------------------------------------------------------
// Table opens

bool OpenTablePrim(SqliteDb& connection, DbRow& table, const QString& name, TtbShowError show) {
    if (table.open(connection, name))
        return true;
    if (show == TtbShowError::tbShowError)
        viInfoNoBeep(QStringLiteral("Debug: tb.m, OpenTablePrim, Number of trys up, ") + connection.lastError());
    return false;
}

bool tbOpenTable(SqliteDb& connection, DbRow& table, const QString& name) {
    return OpenTablePrim(connection, table, name, TtbShowError::tbShowError);
}

bool tbOpenTableNoErrorMsg(SqliteDb& connection, DbRow& table, const QString& name) {
    return OpenTablePrim(connection, table, name, TtbShowError::tbNotShowError);
}

bool tbOpenMainTable(DbRow& table, const QString& name) {
    return tbOpenTableNoErrorMsg(dbObj().main(), table, name);
}

bool sqUnlinkIndexes(const QStringList& names) {
    SqliteDb& db = dbObj().main();
    // The rows are deleted one by one, so only a surrounding transaction lets the caller undo a
    // partial result. Nothing is rolled back here: if the second of two names is missing, the
    // result is false while the first deletion still stands in the transaction.
    if (!db.inTransaction())
        return false;
    // SQLite rejects a direct DELETE on sqlite_master unless this is on.
    bool ok = db.exec(SqlText("PRAGMA writable_schema = ON"));
    // After the first failure ok stays false and the remaining names are skipped. A DELETE that
    // matches no row succeeds in SQL, so changes() has to show that exactly one row went.
    for (const QString& name : names)
        ok = ok &&
             db.exec(SqlText(QStringLiteral("DELETE FROM sqlite_master WHERE type = 'index' AND name = ?"),
                             {SqlValue(name)})) &&
             db.changes() == 1;
    // Runs after a failure too, so that the schema does not stay writable. RESET, unlike OFF, also
    // makes SQLite reload the schema, so that the connection forgets the indexes just removed.
    db.exec(SqlText("PRAGMA writable_schema = RESET"));
    return ok;
}
