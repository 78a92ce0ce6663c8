#include "database/db_files.h"

#include "common/files/folders.h"
#include "common/program_records.h"
#include "common/text/text_prims.h"
#include "database/fixed_row.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "database/schema_text.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

struct WorkKindName {
    DbWorkKind kind;
    const char* tag;
};
constexpr WorkKindName kWorkKinds[] = {
    {DbWorkKind::Part, "part"},
    {DbWorkKind::Restore, "restore"},
    {DbWorkKind::Cloud, "cloud"},
};

QString workTag(DbWorkKind kind) {
    for (const WorkKindName& k : kWorkKinds)
        if (k.kind == kind)
            return QLatin1String(k.tag);
    return QStringLiteral("part");
}

// What QTemporaryFile puts in place of "XXXXXX", and SQLite's journal.
const QString kWorkSuffix = QStringLiteral("\\.[A-Za-z0-9]{6}(-journal)?");

const QString kKeptCopyVersion = QStringLiteral(".v");
const QString kKeptCopyEnd = QStringLiteral(".bak");

}  // namespace

QString dbWorkFileTemplate(const QString& targetPF, DbWorkKind kind) {
    return targetPF + QLatin1Char('.') + workTag(kind) + QStringLiteral(".XXXXXX");
}

QString dbKeptCopyPF(const QString& databasePF, int dataVerInt) {
    return databasePF + kKeptCopyVersion + QString::number(dataVerInt) + kKeptCopyEnd;
}

bool dbIsWorkFileName(const QString& fileName) {
    // The target's extension with its ASCII letters in either case, as the
    // database files are listed ("Office.QADB" is one); all that the program
    // adds to the target exactly as it makes it.
    QString ext;
    for (const QChar c : DataRec.DBExt)
        ext += c.isLetter() && c.unicode() < 128 ? QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']')
                                                 : QRegularExpression::escape(QString(c));
    QStringList tags;
    for (const WorkKindName& k : kWorkKinds)
        tags << QLatin1String(k.tag);
    // The targets: "<name>.<ext>", or that with the kept copy's ending
    // (dbKeptCopyPF); then the work kind.
    const QString kept = QRegularExpression::escape(kKeptCopyVersion) + QStringLiteral("[0-9]+") +
                         QRegularExpression::escape(kKeptCopyEnd);
    const QRegularExpression workFile(QRegularExpression::anchoredPattern(
        QStringLiteral(".+\\.%1(%2)?\\.(%3)").arg(ext, kept, tags.join(QLatin1Char('|'))) + kWorkSuffix));
    return workFile.match(fileName).hasMatch();
}

std::optional<QString> dbCheckDatabaseFile(const QString& pf) {
    SqliteDb db;
    if (!db.open(pf, DbOpenMode::OpenExisting))
        return db.lastError();
    db.setReadOnlyMarked(true);
    {
        SqlStatement st(db, SqlText("PRAGMA integrity_check"));
        if (!st.next() || st.asStr(QStringLiteral("integrity_check")) != QLatin1String("ok"))
            return QStringLiteral("the integrity check failed");
    }
    StringList required;
    dbLoadRequiredQATblNameSL(required, dbClearRequiredTblNameSL);
    for (int i = 0; i < required.count(); ++i) {
        SqlStatement st(db, SqlText(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                                   "COLLATE NOCASE"),
                                    {SqlValue(required[i])}));
        if (!st.next())
            return QStringLiteral("the table %1 is missing").arg(required[i]);
    }
    SqlStatement st(db, SqlText(QStringLiteral("SELECT DataVersion FROM Fixed")));
    if (!st.next() || dbVersionStrToInt(st.asStr(QStringLiteral("DataVersion"))) > paGetPgmVerInt())
        return QStringLiteral("its data version is missing or newer than the program's");
    return std::nullopt;
}

namespace {

// "<type> \"<name>\"" of every trigger and view of the connection.
QStringList triggersAndViews(SqliteDb& db) {
    QStringList names;
    SqlStatement st(db, SqlText(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('trigger', "
                                               "'view') ORDER BY type, name")));
    while (st.next())
        names << QStringLiteral("%1 \"%2\"").arg(st.asStr(QStringLiteral("type")), st.asStr(QStringLiteral("name")));
    return names;
}

}  // namespace

QStringList dbForeignSchemaObjects(SqliteDb& db) {
    QStringList found = triggersAndViews(db);
    if (found.isEmpty())
        return found;
    SqliteDb blank;
    const QString blankPF = paGetBlankDbPF();
    if (QFileInfo::exists(blankPF) && blank.open(blankPF, DbOpenMode::OpenExisting)) {
        blank.setReadOnlyMarked(true);
        for (const QString& name : triggersAndViews(blank))
            found.removeAll(name);
    }
    return found;
}

namespace {

// The words of an SQL text in ASCII upper case, without its strings, quoted
// names and comments: what the text says beyond its names and values.
QSet<QString> sqlWords(const QString& sql) {
    QSet<QString> words;
    for (const SqlSchemaToken& t : sqlSchemaTokens(sql))
        if (t.kind == SqlSchemaToken::Kind::Name && !t.quoted)
            words.insert(t.text);
    return words;
}

const TdbTableDef* const kProgramTables[] = {&kPrTbl1Def, &kMtTblDef,  &kImTblDef, &kPeopleDef,
                                             &kKeywordsDef, &kAgentsDef, &kFixedDef};

const TdbTableDef* programTable(const QString& name) {
    for (const TdbTableDef* def : kProgramTables)
        if (stSameText(def->name(), name))  // as SQLite compares names
            return def;
    return nullptr;
}

// The words of a table's text that mean a rule on its rows or its form.
const char* const kRuleWords[] = {"CHECK",     "UNIQUE",   "NOT",     "REFERENCES", "FOREIGN", "COLLATE",
                                  "GENERATED", "AS",       "WITHOUT", "STRICT",     "VIRTUAL", "CONSTRAINT",
                                  "CONFLICT",  "DEFERRABLE"};

// The indexes of the table that the file's own texts make.
QList<DbIndexText> indexTexts(SqliteDb& db, const QString& table) {
    QList<DbIndexText> indexes;
    SqlStatement st(db, SqlText(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                               "tbl_name = ? AND sql IS NOT NULL ORDER BY name"),
                                {SqlValue(table)}));
    while (st.next())
        indexes.push_back({st.asStr(QStringLiteral("name")), st.asStr(QStringLiteral("sql"))});
    return indexes;
}

}  // namespace

QStringList dbForeignSchemaRules(SqliteDb& db) {
    QStringList found;
    auto quoted = [](const QString& name) { return QLatin1Char('"') + name + QLatin1Char('"'); };
    SqlStatement st(db, SqlText(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                               "WHERE type IN ('table', 'index') ORDER BY type DESC, name")));
    while (st.next()) {
        const QString type = st.asStr(QStringLiteral("type"));
        const QString name = st.asStr(QStringLiteral("name"));
        const QString table = st.asStr(QStringLiteral("tbl_name"));
        const SqlValue sqlValue = st.value(QStringLiteral("sql"));
        const QString sql = sqlValue.isNull() ? QString() : st.asStr(QStringLiteral("sql"));
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) && type == QLatin1String("table"))
            continue;  // SQLite's own (the key counter, statistics)
        const TdbTableDef* def = programTable(table);
        if (type == QLatin1String("table")) {
            if (!def) {
                found << QStringLiteral("the table %1").arg(quoted(name));
                continue;
            }
            const QSet<QString> own = sqlWords(dbCreateTableSqlStr(*def));
            const QSet<QString> words = sqlWords(sql);
            bool ruled = false;
            for (const char* rule : kRuleWords) {
                const QString word = QString::fromLatin1(rule);
                if (words.contains(word) && !own.contains(word)) {
                    found << QStringLiteral("a %1 rule in the table %2").arg(word, quoted(name));
                    ruled = true;
                }
            }
            // Beyond the rules: every column as the program defines it, and
            // every column it lacks one the open can add.
            if (!ruled)
                found << dbTableDefinitionDifferences(*def, sql, indexTexts(db, name), quoted(name));
            continue;
        }
        if (!def)
            continue;  // told with its table
        if (sqlValue.isNull()) {
            found << QStringLiteral("the index %1 that a rule of the table %2 makes").arg(quoted(name), quoted(table));
            continue;
        }
        const QSet<QString> words = sqlWords(sql);
        const dbIndexRecType* known = nullptr;
        for (const dbIndexRecType& index : def->IndexDefArr)
            if (!known && stSameText(index.name(), name))
                known = &index;
        if (words.contains(QStringLiteral("UNIQUE")))
            found << QStringLiteral("a UNIQUE index %1 on the table %2").arg(quoted(name), quoted(table));
        else if (words.contains(QStringLiteral("WHERE")))
            found << QStringLiteral("a partial index %1 on the table %2").arg(quoted(name), quoted(table));
        else if (!known)
            found << QStringLiteral("the index %1 on the table %2").arg(quoted(name), quoted(table));
        else if (!dbIndexDefinitionIsOwn(*def, *known, sql))
            found << QStringLiteral("the index %1 of another definition on the table %2").arg(quoted(name), quoted(table));
    }
    if (st.failed())
        found << QStringLiteral("a schema that could not be read (%1)").arg(db.lastError());
    return found;
}

namespace {

QString sqliteText(sqlite3* db, int rc) {
    const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return QStringLiteral("%1 (%2)").arg(QString::fromUtf8(msg ? msg : sqlite3_errstr(rc))).arg(rc);
}

// The online backup of the source's main database into a new file.
std::optional<QString> backupInto(SqliteDb& source, const QString& pf) {
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(pf).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    std::optional<QString> error;
    if (rc != SQLITE_OK) {
        error = sqliteText(target, rc);
    } else {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source.handle(), "main");
        if (!backup) {
            error = sqliteText(target, sqlite3_errcode(target));
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errstr(rc))).arg(rc);
            else if (finish != SQLITE_OK)
                error = sqliteText(target, finish);
        }
    }
    const int closed = sqlite3_close(target);
    if (!error && closed != SQLITE_OK)
        error = QStringLiteral("%1 (%2)").arg(QString::fromUtf8(sqlite3_errstr(closed))).arg(closed);
    return error;
}

}  // namespace

std::optional<QString> dbBackupToFile(SqliteDb& source, const QString& targetPF) {
    if (!source.isOpen())
        return QStringLiteral("the database is not open");
    const QFileInfo target(targetPF);
    QString tempPF;
    {
        // Only a unique name beside the target; SQLite writes the file itself.
        QTemporaryFile temp(dbWorkFileTemplate(target.absoluteFilePath(), DbWorkKind::Part));
        if (!temp.open())
            return temp.errorString();
        tempPF = temp.fileName();
        temp.setAutoRemove(false);
    }
    auto removeTemp = [&] {
        QFile::remove(tempPF);
        QFile::remove(tempPF + QStringLiteral("-journal"));
    };
    std::optional<QString> error = backupInto(source, tempPF);
    if (!error)
        error = dbCheckDatabaseFile(tempPF);
    if (!error && std::rename(QFile::encodeName(tempPF).constData(),
                              QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        error = QString::fromLocal8Bit(std::strerror(errno));
    if (error)
        removeTemp();
    return error;
}

QStringList dbDamageLines(SqliteDb& db, bool quick, int maxLines) {
    QStringList lines;
    if (!db.isOpen())
        return {QStringLiteral("the database is not open")};
    // Checking reads only; it runs on a connection marked read-only too.
    SqlStatement st(db, SqlText(QStringLiteral("PRAGMA main.%1(%2)")
                                    .arg(quick ? QStringLiteral("quick_check") : QStringLiteral("integrity_check"))
                                    .arg(qMax(1, maxLines))));
    // A row may hold several lines of its own.
    while (st.next())
        lines << st.asStr(st.columnName(0)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (st.failed() || !st.isPrepared())
        lines << db.lastError();
    if (lines.size() == 1 && lines.first() == QLatin1String("ok"))
        return {};
    if (lines.isEmpty())
        lines << QStringLiteral("the check gave no answer");
    return lines.mid(0, qMax(1, maxLines));
}

sqlite3* DbFileCheck::openHandle(const QString& pathFile, Answer& answer) {
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(pathFile).constData(), &handle,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        answer.failure = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        return nullptr;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_interrupted) {
            sqlite3_close_v2(handle);
            answer.failure = QStringLiteral("interrupted");
            return nullptr;
        }
        m_handle = handle;
    }
    // Another program writing the file at this moment is waited for a while.
    sqlite3_busy_timeout(handle, SqliteDb::kDefaultBusyBoundMs);
    // Each page is read once: a small page cache is enough.
    sqlite3_exec(handle, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
    return handle;
}

bool DbFileCheck::runCheck(sqlite3* handle, const QByteArray& sql, Answer& answer) {
    sqlite3_stmt* st = nullptr;
    int step = sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr);
    QStringList lines;
    if (step == SQLITE_OK) {
        while ((step = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            lines << QString::fromUtf8(text ? text : "").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
    }
    bool done = false;
    if (step == SQLITE_DONE) {
        done = true;
        if (lines.isEmpty())
            lines << QStringLiteral("the check gave no answer");
        if (!(lines.size() == 1 && lines.first() == QLatin1String("ok")))
            answer.lines << lines;
    } else if (step == SQLITE_CORRUPT || step == SQLITE_NOTADB) {
        // A file too damaged for the check to go on is an answer too.
        done = true;
        answer.lines << lines << QString::fromUtf8(sqlite3_errmsg(handle));
    } else {
        answer.failure = QString::fromUtf8(sqlite3_errmsg(handle));
    }
    // Finalized: with no statement open the connection holds no lock.
    sqlite3_finalize(st);
    return done;
}

void DbFileCheck::closeHandle(sqlite3* handle, Answer& answer, int maxLines) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_handle = nullptr;
        if (m_interrupted && !answer.answered) {
            answer.failure = QStringLiteral("interrupted");
            answer.lines.clear();
        }
    }
    sqlite3_close_v2(handle);
    if (answer.answered)
        answer.lines = answer.lines.mid(0, qMax(1, maxLines));
}

DbFileCheck::Answer DbFileCheck::run(const QString& pathFile, bool quick, int maxLines) {
    Answer answer;
    sqlite3* handle = openHandle(pathFile, answer);
    if (!handle)
        return answer;
    const QByteArray sql = QStringLiteral("PRAGMA main.%1(%2)")
                               .arg(quick ? QStringLiteral("quick_check") : QStringLiteral("integrity_check"))
                               .arg(qMax(1, maxLines))
                               .toUtf8();
    answer.answered = runCheck(handle, sql, answer);
    closeHandle(handle, answer, maxLines);
    return answer;
}

namespace {

QString quotedName(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// The first `columns` columns of every row of a statement as texts; ok false
// when it could not run to its end.
// A value, when given, is bound to the statement's one parameter.
QList<QStringList> rowsOf(sqlite3* handle, const QString& sql, int columns, bool& ok, const QString* value = nullptr) {
    QList<QStringList> rows;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &st, nullptr);
    if (rc == SQLITE_OK && value)
        rc = sqlite3_bind_text(st, 1, value->toUtf8().constData(), -1, SQLITE_TRANSIENT);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < columns; ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            rows << row;
        }
    ok = rc == SQLITE_DONE;
    sqlite3_finalize(st);
    return rows;
}

// The text of each key of a CREATE INDEX statement, without its ASC or DESC:
// "CREATE INDEX i ON t (a COLLATE NOCASE, CASE b WHEN 1 THEN c END DESC)"
// gives "a COLLATE NOCASE" and "CASE b WHEN 1 THEN c END".
QStringList indexKeyTexts(const QString& sql) {
    QStringList keys;
    int depth = 0;
    qsizetype begin = -1;
    auto add = [&](qsizetype end) {
        QString key = sql.mid(begin, end - begin).trimmed();
        for (const QLatin1String order : {QLatin1String("ASC"), QLatin1String("DESC")})
            if (key.size() > order.size() && key.endsWith(order, Qt::CaseInsensitive) &&
                key.at(key.size() - order.size() - 1).isSpace()) {
                key = key.first(key.size() - order.size()).trimmed();
                break;
            }
        keys << key;
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const qsizetype end = sql.indexOf(close, i + 1);
            if (end < 0)
                return {};
            i = end;  // a doubled quote is two quoted parts in a row
        } else if (c == QLatin1Char('(')) {
            if (++depth == 1)
                begin = i + 1;
        } else if (c == QLatin1Char(')')) {
            if (--depth == 0) {
                add(i);
                return keys;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            add(i);
            begin = i + 1;
        }
    }
    return {};
}

// How the indexes of one table are compared with its rows: the statement of
// a row step (rows from a row id on, each with one column a check), the
// statement of its count step, and the words of each check's damage. Whole:
// the table is checked in one step by SQLite's own check instead; no
// indexes: there is nothing to compare.
struct TableChecks {
    bool whole = false;
    QString rowsSql;
    QString countSql;
    // Per check column of rowsSql, the words of its damage; a row's own begin
    // with its id ("row 5 missing from index x").
    struct Damage {
        QString words;
        bool ofRow;
    };
    QList<Damage> rowDamage;
    QStringList indexNames;  // per index column of countSql after the first
};

TableChecks planTableChecks(sqlite3* handle, const QString& table, bool& ok) {
    TableChecks plan;
    const QString t = quotedName(table);
    const QList<QStringList> kind = rowsOf(handle, QStringLiteral("PRAGMA main.table_list(%1)").arg(t), 6, ok);
    if (!ok)
        return plan;
    // A virtual table holds nothing to check; one without row ids is checked
    // whole.
    if (kind.isEmpty() || kind.first().at(2) != QLatin1String("table"))
        return plan;
    if (kind.first().at(4) != QLatin1String("0")) {
        plan.whole = true;
        return plan;
    }
    const QList<QStringList> columns = rowsOf(handle, QStringLiteral("PRAGMA main.table_xinfo(%1)").arg(t), 2, ok);
    if (!ok)
        return plan;
    // The row id by a name no column of the table has.
    QString rowid;
    for (const char* name : {"rowid", "_rowid_", "oid"}) {
        bool taken = false;
        for (const QStringList& c : columns)
            taken = taken || c.at(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        if (!taken) {
            rowid = QLatin1String(name);
            break;
        }
    }
    const QList<QStringList> indexes = rowsOf(handle, QStringLiteral("PRAGMA main.index_list(%1)").arg(t), 5, ok);
    if (!ok || indexes.isEmpty())
        return plan;
    if (rowid.isEmpty()) {
        plan.whole = true;
        return plan;
    }
    QStringList rowChecks;
    QStringList keyValues{rowid + QStringLiteral(" AS rid")};
    QStringList counts{QStringLiteral("(SELECT count(*) FROM %1 NOT INDEXED)").arg(t)};
    for (const QStringList& index : indexes) {
        const QString& name = index.at(1);
        if (index.at(4) != QLatin1String("0")) {  // a partial index
            plan.whole = true;
            return plan;
        }
        const QList<QStringList> keys =
            rowsOf(handle, QStringLiteral("PRAGMA main.index_xinfo(%1)").arg(quotedName(name)), 6, ok);
        if (!ok)
            return plan;
        QStringList items;  // the index's own text of each key, for expressions
        bool expressions = false;
        for (const QStringList& key : keys)
            expressions = expressions || (key.at(5) == QLatin1String("1") && key.at(1).toInt() == -2);
        if (expressions) {
            const QList<QStringList> sql =
                rowsOf(handle, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"), 1,
                       ok, &name);
            if (!ok)
                return plan;
            if (!sql.isEmpty())
                items = indexKeyTexts(sql.first().first());
        }
        QStringList same;
        QStringList equal;
        for (const QStringList& key : keys) {
            if (key.at(5) != QLatin1String("1"))
                continue;  // the row id that ends every entry
            const int seq = key.at(0).toInt();
            const int cid = key.at(1).toInt();
            QString expr;
            if (cid >= 0)
                expr = QStringLiteral("b.") + quotedName(key.at(2));
            else if (cid == -2 && seq < items.size())
                expr = QLatin1Char('(') + items.at(seq) + QLatin1Char(')');
            if (expr.isEmpty()) {  // the row id as a key, or a text not understood
                plan.whole = true;
                return plan;
            }
            const QString value = QStringLiteral("k%1").arg(keyValues.size());
            keyValues << (cid >= 0 ? quotedName(key.at(2)) : expr) + QStringLiteral(" AS ") + value;
            const QString coll = quotedName(key.at(4));
            same << QStringLiteral("%1 IS x.%2 COLLATE %3").arg(expr, value, coll);
            equal << QStringLiteral("%1 = x.%2 COLLATE %3").arg(expr, value, coll);
        }
        if (same.isEmpty()) {
            plan.whole = true;
            return plan;
        }
        const QString from = QStringLiteral("SELECT 1 FROM %1 AS b INDEXED BY %2 WHERE ").arg(t, quotedName(name));
        rowChecks << QStringLiteral("NOT EXISTS (%1%2 AND b.%3 = x.rid)")
                         .arg(from, same.join(QStringLiteral(" AND ")), rowid);
        plan.rowDamage << TableChecks::Damage{QStringLiteral(" missing from index ") + name, true};
        if (index.at(2) == QLatin1String("1")) {
            rowChecks << QStringLiteral("EXISTS (%1%2 AND b.%3 <> x.rid)")
                             .arg(from, equal.join(QStringLiteral(" AND ")), rowid);
            plan.rowDamage << TableChecks::Damage{QStringLiteral("non-unique entry in index ") + name, false};
        }
        counts << QStringLiteral("(SELECT count(%1) FROM %2 INDEXED BY %3)").arg(rowid, t, quotedName(name));
        plan.indexNames << name;
    }
    // The keys of each row as its indexes hold them, and each looked up in
    // its index (the row's own entry: its keys and its row id).
    plan.rowsSql = QStringLiteral("SELECT x.rid, %1 FROM (SELECT %2 FROM %3 NOT INDEXED WHERE %4 >= ?1 ORDER BY %4) "
                                  "AS x ORDER BY x.rid")
                       .arg(rowChecks.join(QStringLiteral(", ")), keyValues.join(QStringLiteral(", ")), t, rowid);
    plan.countSql = QStringLiteral("SELECT ") + counts.join(QStringLiteral(", "));
    return plan;
}

}  // namespace

DbFileCheck::Answer DbFileCheck::runInSteps(const QString& pathFile, const Position& from, int maxLines,
                                            const std::function<void(const Position&)>& afterStep) {
    Answer answer;
    const int most = qMax(1, maxLines);
    m_steps.store(0, std::memory_order_release);
    Position at = from;
    at.table = qMax(0, at.table);
    setPosition(at);
    sqlite3* handle = openHandle(pathFile, answer);
    if (!handle)
        return answer;
    bool ok = false;
    QStringList tables;
    for (const QStringList& row :
         rowsOf(handle,
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                               "ESCAPE '\\' ORDER BY rowid"),
                1, ok))
        tables << row.first();
    if (!ok) {
        answer.failure = QString::fromUtf8(sqlite3_errmsg(handle));
        closeHandle(handle, answer, maxLines);
        return answer;
    }
    // Ends a step: the lock is let go (no statement is open), the position
    // kept; false when the run stops here.
    auto stepDone = [&](const Position& reached) {
        setPosition(reached);
        m_steps.fetch_add(1, std::memory_order_acq_rel);
        if (afterStep)
            afterStep(reached);
        return !interrupted() && answer.lines.isEmpty();  // the damage is enough
    };
    bool done = true;
    bool go = true;
    while (go && at.table < tables.size()) {
        const QString& table = tables.at(at.table);
        const TableChecks plan = planTableChecks(handle, table, ok);
        const Position nextTable{at.table + 1};
        if (!ok) {
            answer.failure = QString::fromUtf8(sqlite3_errmsg(handle));
            done = false;
            break;
        }
        bool whole = plan.whole;
        sqlite3_stmt* st = nullptr;
        if (!whole && !plan.rowsSql.isEmpty()) {
            // A statement SQLite can't make of this file's indexes: the table
            // is checked whole instead.
            const int rc = sqlite3_prepare_v2(handle, (at.rowsDone ? plan.countSql : plan.rowsSql).toUtf8().constData(),
                                              -1, &st, nullptr);
            if (rc == SQLITE_ERROR) {
                sqlite3_finalize(std::exchange(st, nullptr));
                whole = true;
            } else if (rc != SQLITE_OK) {
                answer.failure = QString::fromUtf8(sqlite3_errmsg(handle));
                done = false;
                break;
            }
        }
        if (whole) {
            if (!runCheck(handle, QStringLiteral("PRAGMA main.integrity_check(%1)").arg(quotedName(table)).toUtf8(),
                          answer)) {
                done = false;
                break;
            }
            at = nextTable;
            go = stepDone(at);
            continue;
        }
        if (plan.rowsSql.isEmpty()) {  // nothing to compare: no step
            at = nextTable;
            setPosition(at);
            continue;
        }
        if (!at.rowsDone) {
            // Rows in the order of their ids until the step's time is up.
            int rc = sqlite3_bind_int64(st, 1, at.fromRowid);
            const auto begun = std::chrono::steady_clock::now();
            int rows = 0;
            bool more = false;
            while (rc == SQLITE_OK || rc == SQLITE_ROW) {
                rc = sqlite3_step(st);
                if (rc != SQLITE_ROW)
                    break;
                const qint64 rowid = sqlite3_column_int64(st, 0);
                for (int c = 0; c < plan.rowDamage.size(); ++c)
                    if (sqlite3_column_int(st, c + 1) != 0 && answer.lines.size() < most)
                        answer.lines << (plan.rowDamage.at(c).ofRow ? QStringLiteral("row ") + QString::number(rowid) +
                                                                          plan.rowDamage.at(c).words
                                                                    : plan.rowDamage.at(c).words);
                if (rowid == std::numeric_limits<qint64>::max()) {
                    rc = SQLITE_DONE;  // no row can follow
                    break;
                }
                at.fromRowid = rowid + 1;
                ++rows;
                if ((m_rowsPerStep > 0 && rows >= m_rowsPerStep) ||
                    std::chrono::steady_clock::now() - begun >= std::chrono::milliseconds(kStepMs)) {
                    more = true;
                    break;
                }
            }
            if (rc == SQLITE_DONE) {
                at.rowsDone = true;
                at.fromRowid = std::numeric_limits<qint64>::min();
            } else if (!more) {
                if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
                    answer.lines << QString::fromUtf8(sqlite3_errmsg(handle));
                } else {
                    answer.failure = QString::fromUtf8(sqlite3_errmsg(handle));
                    done = false;
                }
            }
            sqlite3_finalize(st);  // with no statement open the connection holds no lock
            if (!done) {
                setPosition(at);  // the rows checked stay checked
                break;
            }
            go = stepDone(at);
            continue;
        }
        // The counts of the rows and of each index's entries, at one moment.
        int rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const qint64 rows = sqlite3_column_int64(st, 0);
            for (int i = 0; i < plan.indexNames.size(); ++i)
                if (sqlite3_column_int64(st, i + 1) != rows && answer.lines.size() < most)
                    answer.lines << QStringLiteral("wrong # of entries in index ") + plan.indexNames.at(i);
        } else if (rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB) {
            answer.lines << QString::fromUtf8(sqlite3_errmsg(handle));
        } else {
            answer.failure = QString::fromUtf8(sqlite3_errmsg(handle));
            done = false;
        }
        sqlite3_finalize(st);
        if (!done)
            break;
        at = nextTable;
        go = stepDone(at);
    }
    answer.answered = (done && at.table >= tables.size()) || !answer.lines.isEmpty();
    closeHandle(handle, answer, maxLines);
    return answer;
}

void DbFileCheck::interrupt() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_interrupted = true;
    if (m_handle)
        sqlite3_interrupt(m_handle);
}
