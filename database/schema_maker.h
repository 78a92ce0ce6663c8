#pragma once
// The schema maker: makes the schema of database/schema_defs.h real in a
// database file. Missing tables are created, missing columns appended and
// missing indexes created; nothing is ever dropped or altered, and columns or
// indexes the file holds beyond the definitions are left alone.
//
// Every statement's result is checked. The changes of one check run in one
// transaction on the main connection of dbObj (begun at the first change, so
// a complete file is only read): the first failure rolls the whole check back,
// shows its message and makes the check false.

#include "common/text/string_list.h"
#include "database/schema_defs.h"
#include "database/sqlite_db.h"

#include <QString>

// ---------------------------------------------------------------------------
// SQL texts (nothing here touches a database)

// The SQL column type: "VARCHAR(n) COLLATE \"NOCASE\"" (CHAR(n) for the fixed
// variant), "INTEGER PRIMARY KEY" for the key, "INTEGER", "SMALLINT",
// "BOOLEAN", "FLOAT", "DATE", "TIME", "TIMESTAMP", "BLOB" (memos too).
QString FieldTypeAndLenToSqlStr(TFieldType fieldType, TSFieldType sFieldType, int length);
// CREATE TABLE "t" on its own line, "(", one line per column ("c" TYPE, with
// "," on every line but the last), ")".
QString dbCreateTableSqlStr(const TdbTableDef& def);
// "ALTER TABLE t ADD c TYPE".
QString dbAddFieldSqlStr(const TdbTableDef& def, const dbFieldRecType& field);
// The column list of a CREATE INDEX: each name quoted, with " DESC" under
// ixDescending, joined by " , " (or ", " after DESC). The names are split at
// ";", "[", "]", "^", "|", "`" and every character outside blank to tilde.
// Under ixExpression the parts are split at ";" only and a part holding a
// blank is an expression, written as it stands.
QString IndexFieldsToSqlStr(const QString& indexFields, TIndexOptions options);
// CREATE INDEX "i" ON "t" (<IndexFieldsToSqlStr>).
QString dbCreateIndexSqlStr(const TdbTableDef& def, const dbIndexRecType& index);

// ---------------------------------------------------------------------------
// Tables, columns and indexes on the main connection of dbObj. Each returns
// false after its message when a statement fails; what it changed is undone.

// Creates the table when it does not exist; existed tells whether it did.
// Failure: "Exception: dbMaker.m, create table & fields".
bool dbCreateTable(const TdbTableDef& def, bool& existed);
// dbCreateTable, and CheckAddMissingFields when the table existed.
bool dbCreateOrUpdateTable(const TdbTableDef& def);
// Appends every defined column the table lacks (ignoring case), in definition
// order. Failure: "Exception: dbMaker.m, CheckAddMissingField, St = " + statement.
bool CheckAddMissingFields(const TdbTableDef& def);
// The same on a given connection.
bool CheckAddMissingFields(SqliteDb& connection, const TdbTableDef& def);
// Clears the list and adds the table's column names in the file's order;
// false when the table cannot be read.
bool dbGetTableFieldNames(const TdbTableDef& def, StringList& names);
// Creates every defined index the table lacks (by name, ignoring case); an
// index of a defined name stays as it is, whatever its columns. SQLite's own
// "sqlite_autoindex_..." indexes never count. Failure: "Exception: dbMaker.m,
// CheckAddIndex, Sql = " + statement.
bool CheckAddIndexes(SqliteDb& connection, const TdbTableDef& def);

// Opens the main connection on the file and completes its schema: the tables
// in the order prTbl1, Fixed, People, Keywords, mtTbl, imTbl, Agents, then the
// indexes, with the please-wait texts "Checking Tables", "Checking Indexes",
// "Checking Image Indexes" ... "Checking Fixed Indexes". False when the file
// cannot be opened (after the open's message; nothing is written) or a
// change fails (rolled back; the file is as it was). CreateIfMissing (the
// routines that make a new database) creates the folder and the file.
bool dbCheckTablesAndIndexes(const QString& pathFile, DbOpenMode mode = DbOpenMode::OpenExisting);
// The same completion on a connection that is open already (inside its
// transaction when one is open: the changes then nest as a savepoint).
bool dbCheckTablesAndIndexes(SqliteDb& connection);
// True when every defined table of the file has every defined column and
// index (names ignoring case); the file is only read.
bool dbSchemaIsComplete(SqliteDb& connection);

// ---------------------------------------------------------------------------
// Required tables

enum TdbInitRequiredTblNameSL { dbClearRequiredTblNameSL, dbNotClearRequiredTblNameSL };

// Makes the list sorted without duplicates and adds "prTbl1", "imTbl",
// "mtTbl", "Agents", "Fixed", "People", "Keywords" (cleared first with
// dbClearRequiredTblNameSL). A name the list already holds stops the adding
// with "dbLoadRequiredQATblNameSL, duplicate table name exists".
void dbLoadRequiredQATblNameSL(StringList& names, TdbInitRequiredTblNameSL mode);
// True when every name of the list is a table of the main database (ignoring
// case); an empty list gives true.
bool dbRequiredTablesExist(const StringList& names);
