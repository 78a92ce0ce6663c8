/*
 * Turns the table definitions into SQL texts and runs those a database still lacks. The public
 * functions wrap a connection in a SchemaChange, hand it to the helpers that compare names and run
 * statements, and end with finish(), which commits. Helpers report by bool: false means the change
 * is already rolled back, so callers just stop and pass it on. The text builders touch no
 * database, and schema_text.cpp compares existing files against their output, so a change of
 * wording there also changes what counts as the program's own definition.
 */
#include "database/schema_maker.h"

#include "common/files/files.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/files/path_texts.h"
#include "common/text/words.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/sql_builders.h"

#include <optional>

namespace {

// One change of the schema: its statements run in one transaction, begun at
// the first statement. The first failure rolls everything back and shows its
// message; every later statement is refused.
class SchemaChange {
public:
    explicit SchemaChange(SqliteDb& db) : m_db(db) {}
    SchemaChange(const SchemaChange&) = delete;
    SchemaChange& operator=(const SchemaChange&) = delete;

    SqliteDb& db() const { return m_db; }

    bool run(const QString& sql, const QString& failureText) {
        if (m_failed)
            return false;
        // Started lazily, so a check that finds nothing missing never opens a transaction, and
        // finish() then has nothing to commit.
        if (!m_tx) {
            m_tx.emplace(m_db);
            if (!m_tx->begun())
                return fail(failureText);
        }
        if (!m_db.exec(SqlText(sql)))
            return fail(failureText);
        return true;
    }

    // Gives up after a failure that has shown its own message.
    bool abort() {
        // The flag stays set for the object's life: run() and finish() return false from here on,
        // so statements after the rollback cannot slip in outside the transaction.
        m_failed = true;
        if (m_tx)
            m_tx->rollback();
        return false;
    }

    // Makes the change part of the file. True when there was nothing to do.
    bool finish() {
        if (m_failed)
            return false;
        if (!m_tx || m_tx->commit())
            return true;
        m_failed = true;
        // lastError() is read straight after the failed commit, before another statement on the
        // connection can replace it.
        viErrorMsg(QStringLiteral("dbMaker.m, the schema changes were not saved;") + m_db.lastError());
        return false;
    }

private:
    bool fail(const QString& failureText) {
        // The rollback comes before the message, so the transaction is not held open while the
        // text is shown.
        abort();
        viExceptionMsg(failureText);
        return false;
    }

    // Held by reference: the connection must outlive this object.
    SqliteDb& m_db;
    std::optional<SqlTransaction> m_tx;
    bool m_failed = false;
};

// Reads the names anew on each call over the change's own connection, so a table created earlier
// in the still uncommitted change is found too.
bool tableExists(SqliteDb& db, const QString& table) {
    StringList names;
    sqGetTableNames(db, names);
    return slContains(table, names);
}

// The names come from opening the table itself, so it must exist. On failure the list is left
// empty, not with its former content.
bool tableFieldNames(SqliteDb& db, const TdbTableDef& def, StringList& names) {
    names.clear();
    DbRow row;
    if (!tbOpenTable(db, row, def.name()))
        return false;
    for (int i = 0; i < row.columnCount(); ++i)
        names.add(row.column(i).name);
    return true;
}

// The return value tells success, existed tells which way: true with existed false means the table
// was just created, with every defined column in it.
bool createTable(SchemaChange& change, const TdbTableDef& def, bool& existed) {
    existed = tableExists(change.db(), def.name());
    if (existed)
        return true;
    viStatusMsg(QStringLiteral("Creating Table: ") + def.name());
    const bool ok = change.run(dbCreateTableSqlStr(def), QStringLiteral("dbMaker.m, create table & fields"));
    viBusyOff();
    return ok;
}

bool addMissingFields(SchemaChange& change, const TdbTableDef& def) {
    viStatusMsg(QStringLiteral("Checking Table: ") + def.name());
    StringList existing;
    // There is no statement to blame here, so abort() ends the change without a further message.
    if (!tableFieldNames(change.db(), def, existing))
        return change.abort();
    bool ok = true;
    for (const dbFieldRecType& field : def.FieldDefArr) {
        if (slContains(field.name(), existing))
            continue;
        viStatusMsg(QStringLiteral("Adding Field: ") + field.name());
        const QString st = dbAddFieldSqlStr(def, field);
        // The result is kept in ok and the loop left with break instead of return, so that
        // viBusyOff() below runs after a failure as well.
        if (!(ok = change.run(st, QStringLiteral("dbMaker.m, CheckAddMissingField, St = ") + st)))
            break;
    }
    viBusyOff();
    return ok;
}

bool createOrUpdateTable(SchemaChange& change, const TdbTableDef& def) {
    bool existed = false;
    if (!createTable(change, def, existed))
        return false;
    // A table created a moment ago has all its columns, so only one that was there before is
    // compared field by field.
    return !existed || addMissingFields(change, def);
}

bool addMissingIndexes(SchemaChange& change, const TdbTableDef& def) {
    StringList all;
    sqGetIndexNames(change.db(), def.name(), all);
    StringList existing;
    for (const QString& name : all)
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            existing.add(name);
    bool ok = true;
    for (const dbIndexRecType& index : def.IndexDefArr) {
        if (slContains(index.name(), existing))
            continue;
        const QString sql = dbCreateIndexSqlStr(def, index);
        if (!(ok = change.run(sql, QStringLiteral("dbMaker.m, CheckAddIndex, Sql = ") + sql)))
            break;
    }
    viBusyOff();
    return ok;
}

// The order in which the indexes are checked, with each table's please-wait text.
struct IndexCheck {
    const TdbTableDef* def;
    const char* text;
};

// completeSchemaOn creates indexes for the tables listed here, while dbSchemaIsComplete looks at
// the indexes of all kSchemaTables. A new table with indexes therefore needs an entry in both, or
// its file never counts as complete.
constexpr IndexCheck kIndexChecks[] = {
    {&kImTblDef, "Checking Image Indexes"},     {&kPrTbl1Def, "Checking Property Indexes"},
    {&kMtTblDef, "Checking Mortgage Indexes"},  {&kAgentsDef, "Checking Agent Indexes"},
    {&kPeopleDef, "Checking People Indexes"},   {&kKeywordsDef, "Checking Keyword Indexes"},
    {&kFixedDef, "Checking Fixed Indexes"},
};

// Blank and comma are not separators: "Last Name" stays one column name, and so does "A,B".
bool isIndexNameSeparator(QChar c) {
    const char16_t u = c.unicode();
    return u < u' ' || u > u'~' || u == u';' || u == u'[' || u == u']' || u == u'^' || u == u'|' || u == u'`';
}

}  // namespace

// ---------------------------------------------------------------------------
// SQL texts

QString FieldTypeAndLenToSqlStr(TFieldType fieldType, TSFieldType sFieldType, int length) {
    // sFieldType matters for strings and integers only, and length for strings only: ftString with
    // length 40 gives VARCHAR(40) COLLATE "NOCASE", while ftDate ignores both.
    switch (fieldType) {
    case ftString:
        return (sFieldType == dbCharField ? QStringLiteral("CHAR(") : QStringLiteral("VARCHAR(")) +
               QString::number(length) + QStringLiteral(") COLLATE \"NOCASE\"");
    case ftSmallint:
        return QStringLiteral("SMALLINT");
    case ftInteger:
        // SQLite makes a column an alias of the rowid, and numbers new rows itself, only when the
        // type is exactly INTEGER; another integer type name with PRIMARY KEY would lose that.
        return sFieldType == dbAutoIncField ? QStringLiteral("INTEGER PRIMARY KEY") : QStringLiteral("INTEGER");
    case ftBoolean:
        return QStringLiteral("BOOLEAN");
    case ftFloat:
    case ftCurrency:
        return QStringLiteral("FLOAT");
    case ftDate:
        return QStringLiteral("DATE");
    case ftTime:
        return QStringLiteral("TIME");
    case ftDateTime:
        return QStringLiteral("TIMESTAMP");
    case ftBlob:
    case ftMemo:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");  // not reached: every type is listed above
}

QString dbCreateTableSqlStr(const TdbTableDef& def) {
    QStringList lines;
    lines << QStringLiteral("CREATE TABLE ") + sqlQuoteIdent(def.name()) << QStringLiteral("(");
    for (int i = 0; i < def.FieldNum(); ++i) {
        const dbFieldRecType& f = def.FieldDefArr[size_t(i)];
        QString line = sqlQuoteIdent(f.name()) + QLatin1Char(' ') +
                       FieldTypeAndLenToSqlStr(f.FieldType, f.SFieldType, f.FieldLength);
        // With three fields the comma follows fields 0 and 1; at i = 2 the test 3 < 3 fails, since
        // SQL allows no comma before the closing bracket.
        if (i + 1 < def.FieldNum())
            line += QLatin1Char(',');
        lines << line;
    }
    lines << QStringLiteral(")");
    return lines.join(QLatin1Char('\n'));
}

// Both names go in unquoted, so they must be plain identifiers and no reserved words. SQLite
// refuses to add a PRIMARY KEY column this way, so an auto-increment key has to be there from
// CREATE TABLE on.
QString dbAddFieldSqlStr(const TdbTableDef& def, const dbFieldRecType& field) {
    return stJoinSpaces({QStringLiteral("ALTER TABLE"), def.name(), QStringLiteral("ADD"), field.name(),
                         FieldTypeAndLenToSqlStr(field.FieldType, field.SFieldType, field.FieldLength)});
}

QString IndexFieldsToSqlStr(const QString& indexFields, TIndexOptions options) {
    if (options & ixExpression) {
        // The parts are columns (quoted) or expressions of our own definitions
        // (written as they stand), separated by ";".
        QStringList parts;
        // The blank decides: "lower(Name)" has none and would be quoted as a column name, so an
        // expression must contain one inside. ixDescending has no effect in this branch; a
        // direction is written into the part itself, as in "Price DESC".
        for (const QString& part : indexFields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString p = part.trimmed();
            parts << (p.contains(QLatin1Char(' ')) ? p : sqlQuoteIdent(p));
        }
        return parts.join(QStringLiteral(" , "));
    }
    // Under ixDescending "Name;Price" grows to ' "Name" DESC, "Price" DESC,' and is trimmed to
    // '"Name" DESC, "Price" DESC'. Without it the empty desc leaves a blank before each comma.
    const QString desc = (options & ixDescending) ? QStringLiteral("DESC") : QString();
    QString out;
    QString name;
    auto flush = [&] {
        // Leading, trailing or doubled separators produce empty names, which are dropped here.
        if (!name.isEmpty())
            out += QLatin1Char(' ') + sqlQuoteIdent(name) + QLatin1Char(' ') + desc + QLatin1Char(',');
        name.clear();
    };
    for (QChar c : indexFields) {
        if (isIndexNameSeparator(c))
            flush();
        else
            name += c;
    }
    // The last name has no separator after it, so it is still waiting in name.
    flush();
    // Blanks and commas off both ends.
    qsizetype from = 0;
    // Trimming cannot eat into a name, because the quote around it stops both loops. Input without
    // any name gives an empty text.
    qsizetype to = out.size();
    auto trimmed = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(','); };
    while (from < to && trimmed(out[from]))
        ++from;
    while (to > from && trimmed(out[to - 1]))
        --to;
    return out.mid(from, to - from);
}

// There is no IF NOT EXISTS, so the statement fails for a name already taken; addMissingIndexes
// filters those out first.
QString dbCreateIndexSqlStr(const TdbTableDef& def, const dbIndexRecType& index) {
    return QStringLiteral("CREATE INDEX ") + sqlQuoteIdent(index.name()) + QStringLiteral(" ON ") +
           sqlQuoteIdent(def.name()) + QStringLiteral(" (") + IndexFieldsToSqlStr(index.fields(), index.IndexOptions) +
           QLatin1Char(')');
}

// ---------------------------------------------------------------------------
// Tables, columns and indexes

bool dbCreateTable(const TdbTableDef& def, bool& existed) {
    SchemaChange change(dbObj().main());
    // When the table existed no statement has run, and finish() returns true without a commit.
    return createTable(change, def, existed) && change.finish();
}

bool dbCreateOrUpdateTable(const TdbTableDef& def) {
    SchemaChange change(dbObj().main());
    return createOrUpdateTable(change, def) && change.finish();
}

bool CheckAddMissingFields(const TdbTableDef& def) { return CheckAddMissingFields(dbObj().main(), def); }

bool CheckAddMissingFields(SqliteDb& connection, const TdbTableDef& def) {
    SchemaChange change(connection);
    return addMissingFields(change, def) && change.finish();
}

bool dbGetTableFieldNames(const TdbTableDef& def, StringList& names) {
    return tableFieldNames(dbObj().main(), def, names);
}

bool CheckAddIndexes(SqliteDb& connection, const TdbTableDef& def) {
    SchemaChange change(connection);
    return addMissingIndexes(change, def) && change.finish();
}

namespace {
// Declared ahead because both overloads below call it before its definition.
bool completeSchemaOn(SqliteDb& connection);
}  // namespace

bool dbCheckTablesAndIndexes(const QString& pathFile, DbOpenMode mode) {
    if (mode == DbOpenMode::CreateIfMissing) {
        const QString folder = fiGetPath(pathFile);
        // A path without a folder part skips this step. Failure returns before the please-wait
        // text is put up, so there is none to take down.
        if (!folder.isEmpty() && !fiCreateDir(folder, viNotShowMsg)) {
            viAssert(false, QStringLiteral("dbCheckTablesAndIndexes, could not create directory \"") + folder +
                                QLatin1Char('"'));
            return false;
        }
    }
    viPleaseWait(QStringLiteral("Checking Tables"));
    // After a successful open, completeSchemaOn takes the please-wait text down; here it must be
    // done by hand.
    if (!dbObj().OpenMainConnection(pathFile, mode)) {
        viPleaseWaitOff();
        return false;
    }
    return completeSchemaOn(dbObj().main());
}

bool dbCheckTablesAndIndexes(SqliteDb& connection) {
    viPleaseWait(QStringLiteral("Checking Tables"));
    return completeSchemaOn(connection);
}

namespace {

bool completeSchemaOn(SqliteDb& connection) {
    // One change spans all tables and indexes, so a failure at the last index also undoes tables
    // created at the start. Tables come first because an index can name a column that was only
    // just added.
    SchemaChange change(connection);
    bool ok = true;
    for (const TdbTableDef* def : kSchemaTables)
        if (!(ok = createOrUpdateTable(change, *def)))
            break;
    if (ok) {
        viPleaseWait(QStringLiteral("Checking Indexes"));
        for (const IndexCheck& check : kIndexChecks) {
            viPleaseWait(QString::fromLatin1(check.text));
            if (!(ok = addMissingIndexes(change, *check.def)))
                break;
        }
    }
    ok = ok && change.finish();
    viPleaseWaitOff();
    return ok;
}

}  // namespace

// Compares names only: a column of the right name but another type passes.
// dbTableDefinitionDifferences compares the definitions themselves.
bool dbSchemaIsComplete(SqliteDb& connection) {
    StringList tables;
    sqGetTableNames(connection, tables);
    for (const TdbTableDef* def : kSchemaTables) {
        if (!slContains(def->name(), tables))
            return false;
        StringList columns;
        if (!tableFieldNames(connection, *def, columns))
            return false;
        for (const dbFieldRecType& field : def->FieldDefArr)
            if (!slContains(field.name(), columns))
                return false;
        StringList indexes;
        sqGetIndexNames(connection, def->name(), indexes);
        for (const dbIndexRecType& index : def->IndexDefArr)
            if (!slContains(index.name(), indexes))
                return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Required tables

void dbLoadRequiredQATblNameSL(StringList& names, TdbInitRequiredTblNameSL mode) {
    if (mode == dbClearRequiredTblNameSL)
        names.clear();
    slSetSortedNoDups(names);
    for (const TdbTableDef* def : {&kPrTbl1Def, &kImTblDef, &kMtTblDef, &kAgentsDef, &kFixedDef, &kPeopleDef,
                                   &kKeywordsDef}) {
        // Names added before the clash stay in the list. If it already holds "mtTbl", then
        // "prTbl1" and "imTbl" are added and the four after it are not.
        if (names.contains(def->name())) {
            viInfo(QStringLiteral("dbLoadRequiredQATblNameSL, duplicate table name exists"));
            return;
        }
        names.add(def->name());
    }
}

// Looks at table names alone; columns and indexes are the business of dbSchemaIsComplete.
bool dbRequiredTablesExist(const StringList& names) {
    StringList tables;
    sqGetTableNames(dbObj().main(), tables);
    for (const QString& name : names)
        if (!slContains(name, tables))
            return false;
    return true;
}
