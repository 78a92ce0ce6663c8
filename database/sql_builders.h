#pragma once
// SQL clause builders, query routines, catalogue routines and table opens.
//
// Builders return SQL text with its bound values: a text value is always a "?"
// mark, whole numbers may stand as digits. Field and table names are the
// program's own identifiers, never outside text.

#include "common/text/string_list.h"
#include "database/db_row.h"
#include "database/sqlite_db.h"

#include <QList>
#include <QString>
#include <QStringList>

// ---------------------------------------------------------------------------
// Clause builders (nothing here touches a database)

// A single-quoted SQL literal, each single quote inside doubled. For the
// program's own constant texts only; outside text is always bound.
QString sqQuoteStr(const QString& text);
// " Field = ? " with the value bound; a blank value also matches NULL:
// " ( Field = ?  or Field IS NULL ) ".
SqlText sqFieldEqualsStr(const QString& field, const QString& value);
// "Field = 7"; 0 also matches NULL: " (Field = 0 or Field IS NULL ) ".
SqlText sqFieldEqualsInt(const QString& field, qint64 value);
// " SELECT a, b" and " FROM t" (blank items skipped).
QString sqSelectClause(const QStringList& items);
QString sqFromClause(const QStringList& items);
// The non-empty conditions joined with " AND " / " OR ".
SqlText sqAndConditions(const QList<SqlText>& conditions);
SqlText sqOrConditions(const QList<SqlText>& conditions);
// " WHERE " + the joined conditions; empty when every condition is blank.
SqlText sqWhereAndClause(const QList<SqlText>& conditions);
SqlText sqWhereOrClause(const QList<SqlText>& conditions);
// " ORDER BY a, b"; empty when the first item is empty.
QString sqOrderByClause(const QStringList& fields);

// ---------------------------------------------------------------------------
// Query routines. They report failure by their result (false, 0, empty) and
// show nothing; the connection's lastError() tells why.

// Prepares the statement, binds its values and steps to the first row (eof()
// when there is none). The plain forms work on the main connection of dbObj.
bool sqOpenQueryOnConnection(SqliteDb& connection, SqlStatement& query, const SqlText& sql);
bool sqOpenQuery(SqlStatement& query, const SqlText& sql);
// The number of rows the query's statement gives; 0 on failure.
int sqQueryRecCount(const SqlStatement& query);
// Runs a statement to its end; true when it ran.
bool sqExecSqlOnConnection(SqliteDb& connection, const SqlText& sql);
bool sqExecSql(const SqlText& sql);
// SELECT Count(*) of a table, optionally with a built WHERE clause.
int sqGetRecCount(const QString& table);
int sqGetRecCountWhereStr(const QString& table, const SqlText& where);
// The latest value of a date-time column as stored text ('YYYY-MM-DD HH:MM:SS'),
// and as a day number; empty / 0 when the table is empty or unreadable.
QString sqGetMaxDateTime(const QString& table, const QString& field);
double sqGetMaxDateTimeDbl(const QString& table, const QString& field);

// ---------------------------------------------------------------------------
// Catalogue routines

// Clears the list and adds the name of every table (of every index of a table).
void sqGetTableNames(SqliteDb& connection, StringList& names);
bool dbTableExists(const QString& table);
void sqGetIndexNames(SqliteDb& connection, const QString& table, StringList& names);
void sqGetIndexNames(const QString& table, StringList& names);
// Drops every index of every table of the main database except SQLite's own
// ("sqlite_...") and those whose name begins with "autoindex0" (ignoring case).
// A failed drop is reported; false when one failed. With damaged given, an
// index whose pages are damaged (SQLite says the file is corrupt, and the
// open transaction can do nothing more) ends the drops without a message,
// its name appended to damaged.
bool sqDropAllIndexes(QStringList* damaged = nullptr);
// Takes indexes out of the schema without reading their pages, inside the
// open transaction: the way to be rid of an index too damaged to drop. Its
// pages stay in the file, unused, until a VACUUM. False when one was not there.
bool sqUnlinkIndexes(const QStringList& names);
// Whether the table of the main database has the column (ignoring case).
bool dbTableHasField(const QString& table, const QString& field);

// ---------------------------------------------------------------------------
// Table opens: a row buffer bound to a table by name.

enum class TtbShowError { tbShowError, tbNotShowError };

// The buffer is (re)bound to the named table. With tbShowError a failure shows
// "Debug: tb.m, OpenTablePrim, Number of trys up, " + the reason.
bool OpenTablePrim(SqliteDb& connection, DbRow& table, const QString& name, TtbShowError show);
bool tbOpenTable(SqliteDb& connection, DbRow& table, const QString& name);
bool tbOpenTableNoErrorMsg(SqliteDb& connection, DbRow& table, const QString& name);
bool tbOpenMainTable(DbRow& table, const QString& name);
