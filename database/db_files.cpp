#include "database/db_files.h"

#include "database/fixed_row.h"
#include "database/schema_maker.h"
#include "common/files/folders.h"

#include <QFile>
#include <QFileInfo>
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

DbFileCheck::Answer DbFileCheck::run(const QString& pathFile, bool quick, int maxLines) {
    Answer answer;
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(pathFile).constData(), &handle,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        answer.failure = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(handle);
        return answer;
    }
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_interrupted) {
            sqlite3_close_v2(handle);
            answer.failure = QStringLiteral("interrupted");
            return answer;
        }
        m_handle = handle;
    }
    // Another program writing the file at this moment is waited for a while.
    sqlite3_busy_timeout(handle, SqliteDb::kDefaultBusyBoundMs);
    // Each page is read once: a small page cache is enough.
    sqlite3_exec(handle, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
    const QByteArray sql = QStringLiteral("PRAGMA main.%1(%2)")
                               .arg(quick ? QStringLiteral("quick_check") : QStringLiteral("integrity_check"))
                               .arg(qMax(1, maxLines))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    int step = sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr);
    if (step == SQLITE_OK) {
        while ((step = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            answer.lines << QString::fromUtf8(text ? text : "").split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
    }
    if (step == SQLITE_DONE) {
        answer.answered = true;
    } else if (step == SQLITE_CORRUPT || step == SQLITE_NOTADB) {
        // A file too damaged for the check to go on is an answer too.
        answer.answered = true;
        answer.lines << QString::fromUtf8(sqlite3_errmsg(handle));
    } else {
        answer.failure = QString::fromUtf8(sqlite3_errmsg(handle));
    }
    sqlite3_finalize(st);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_handle = nullptr;
        if (m_interrupted && !answer.answered)
            answer.failure = QStringLiteral("interrupted");
    }
    sqlite3_close_v2(handle);
    if (answer.answered) {
        if (answer.lines.size() == 1 && answer.lines.first() == QLatin1String("ok"))
            answer.lines.clear();
        else if (answer.lines.isEmpty())
            answer.lines << QStringLiteral("the check gave no answer");
        answer.lines = answer.lines.mid(0, qMax(1, maxLines));
    }
    return answer;
}

void DbFileCheck::interrupt() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_interrupted = true;
    if (m_handle)
        sqlite3_interrupt(m_handle);
}
