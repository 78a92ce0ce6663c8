#include "database/db_files.h"

#include "database/fixed_row.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "common/files/folders.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// The words of an SQL text in upper case, without its strings, quoted names
// and comments: what the text says beyond its names and values.
QSet<QString> sqlWords(const QString& sql) {
    QSet<QString> words;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto skipTo = [&](QChar close) {
        ++i;
        while (i < n) {
            if (sql.at(i) == close) {
                if (close != QLatin1Char(']') && i + 1 < n && sql.at(i + 1) == close) {
                    i += 2;  // a doubled quote inside
                    continue;
                }
                ++i;
                return;
            }
            ++i;
        }
    };
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            skipTo(c);
        } else if (c == QLatin1Char('[')) {
            skipTo(QLatin1Char(']'));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            const qsizetype start = i;
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('_')))
                ++i;
            words.insert(sql.mid(start, i - start).toUpper());
        } else {
            ++i;
        }
    }
    return words;
}

const TdbTableDef* const kProgramTables[] = {&kPrTbl1Def, &kMtTblDef,  &kImTblDef, &kPeopleDef,
                                             &kKeywordsDef, &kAgentsDef, &kFixedDef};

const TdbTableDef* programTable(const QString& name) {
    for (const TdbTableDef* def : kProgramTables)
        if (def->name().compare(name, Qt::CaseInsensitive) == 0)
            return def;
    return nullptr;
}

// The words of a table's text that mean a rule on its rows or its form.
const char* const kRuleWords[] = {"CHECK",     "UNIQUE",   "NOT",     "REFERENCES", "FOREIGN", "COLLATE",
                                  "GENERATED", "AS",       "WITHOUT", "STRICT",     "VIRTUAL", "CONSTRAINT",
                                  "CONFLICT",  "DEFERRABLE"};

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
            for (const char* rule : kRuleWords) {
                const QString word = QString::fromLatin1(rule);
                if (words.contains(word) && !own.contains(word))
                    found << QStringLiteral("a %1 rule in the table %2").arg(word, quoted(name));
            }
            continue;
        }
        if (!def)
            continue;  // told with its table
        if (sqlValue.isNull()) {
            found << QStringLiteral("the index %1 that a rule of the table %2 makes").arg(quoted(name), quoted(table));
            continue;
        }
        const QSet<QString> words = sqlWords(sql);
        bool known = false;
        for (const dbIndexRecType& index : def->IndexDefArr)
            known = known || index.name().compare(name, Qt::CaseInsensitive) == 0;
        if (words.contains(QStringLiteral("UNIQUE")))
            found << QStringLiteral("a UNIQUE index %1 on the table %2").arg(quoted(name), quoted(table));
        else if (words.contains(QStringLiteral("WHERE")))
            found << QStringLiteral("a partial index %1 on the table %2").arg(quoted(name), quoted(table));
        else if (!known)
            found << QStringLiteral("the index %1 on the table %2").arg(quoted(name), quoted(table));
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
        QTemporaryFile temp(target.absoluteFilePath() + QStringLiteral(".part.XXXXXX"));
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

DbFileCheck::Answer DbFileCheck::runInSteps(const QString& pathFile, int from, int maxLines,
                                            const std::function<void(int)>& afterStep) {
    Answer answer;
    m_next.store(qMax(0, from), std::memory_order_release);
    sqlite3* handle = openHandle(pathFile, answer);
    if (!handle)
        return answer;
    QStringList tables;
    {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(handle,
                                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                    "ESCAPE '\\' ORDER BY rowid",
                                    -1, &st, nullptr);
        if (rc == SQLITE_OK)
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE) {
            answer.failure = QString::fromUtf8(sqlite3_errmsg(handle));
            sqlite3_finalize(st);
            closeHandle(handle, answer, maxLines);
            return answer;
        }
        sqlite3_finalize(st);
    }
    bool done = true;
    for (int i = m_next.load(std::memory_order_acquire); i < tables.size(); ++i) {
        QString quoted = tables.at(i);
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QByteArray sql = QStringLiteral("PRAGMA main.integrity_check(\"%1\")").arg(quoted).toUtf8();
        if (!runCheck(handle, sql, answer)) {
            done = false;
            break;
        }
        m_next.store(i + 1, std::memory_order_release);
        if (afterStep)
            afterStep(i);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_interrupted) {
                done = false;
                break;
            }
        }
        if (!answer.lines.isEmpty())
            break;  // the damage is enough
    }
    answer.answered = done || !answer.lines.isEmpty();
    closeHandle(handle, answer, maxLines);
    return answer;
}

void DbFileCheck::interrupt() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_interrupted = true;
    if (m_handle)
        sqlite3_interrupt(m_handle);
}
