/*
 * Copies the open database to files and puts a chosen file in its place. Backups leave through
 * dbBackupToFile on the main connection, while a restore comes in as a work copy beside the
 * database that is checked first and then renamed over it. A local copy is known by the database
 * name and the stamp in its file name, and that alone decides what pruning may delete. DataRec and
 * PgmRec give the current names, paths and extension. After a successful restore the main
 * connection is closed, so the caller must open it before the next query.
 */
#include "database/backup.h"

#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/cloud_settings.h"
#include "database/data_files.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/db_services.h"
#include "database/fixed_row.h"
#include "database/sqlite_db.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const QString kStampFormat = QStringLiteral("yyyy-MM-dd_HH-mm-ss");
// The length of a text in kStampFormat: 10 for the day, 1 for the underscore, 8 for the time. Both
// constants must change together, since localCopyStamp and ProposedDbNameFromFile cut names by
// this length.
constexpr int kStampLength = 19;
constexpr int kKeptLocalCopies = 5;
constexpr int kDbNameMax = 25;
constexpr int kStaleWorkCopySecs = 60;

// Folds only A to Z, by adding 32, so 'Q' (81) becomes 'q' (113). Other letters, such as those
// with accents, stay as they are and must match exactly.
QChar asciiLower(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c; }

bool asciiEqualNoCase(QStringView a, QStringView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    return true;
}

// The date of a local copy's name, invalid when the name is no copy of dbName.
QDateTime localCopyStamp(const QString& fileName, const QString& dbName) {
    const QString dotExt = QLatin1Char('.') + DataRec.DBExt;
    const qsizetype prefix = dbName.size() + 1;
    // The exact length comes first, so that the index and the cuts below stay inside the name. For
    // the database "Main" and the extension "qadb" it is 5 + 19 + 5 = 29 characters.
    if (dbName.isEmpty() || fileName.size() != prefix + kStampLength + dotExt.size())
        return {};
    const QStringView name(fileName);
    if (!asciiEqualNoCase(name.left(dbName.size()), dbName) || name[dbName.size()] != QLatin1Char('_') ||
        !asciiEqualNoCase(name.right(dotExt.size()), dotExt))
        return {};
    // Nineteen characters that are no real day and time, such as a month 13, give an invalid
    // QDateTime, which the callers read as "not a copy".
    return QDateTime::fromString(fileName.mid(prefix, kStampLength), kStampFormat);
}

// Uses std::rename because QFile::rename refuses a target that exists, while the system call on
// POSIX replaces it in one step. errno is read at once, as a later library call may overwrite it.
bool renameOver(const QString& from, const QString& to, QString& error) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

}  // namespace

// Copies in pieces of 1 MB to where out stands; out must be open for writing. After a failure it
// may hold part of the source, so the caller has to discard it.
bool CopyFileInto(const QString& sourcePF, QFile& out) {
    QFile in(sourcePF);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray chunk;
    while (!in.atEnd()) {
        chunk = in.read(1024 * 1024);
        // An empty piece before the end means that the read failed; without this test the loop
        // could go on for ever.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return false;
    }
    // The loop may also have ended through a read error, so the error state is asked too. The
    // flush hands Qt's buffer to the system, so that a full disk is noticed here and not after the
    // caller took the copy as complete.
    return in.error() == QFileDevice::NoError && out.flush();
}

namespace {

void showRestoreFailure(const QString& reason) {
    viInfo(QStringLiteral("We could not restore your database.;;") + reason);
}

}  // namespace

QString BackupFileName() {
    QDateTime last = GetDbLastUpdatedDT();
    const QDate day = last.isValid() ? last.date() : clockNow().date();
    QString version = PgmRec.PgmVersion;
    version.remove(QRegularExpression(QStringLiteral("[A-Za-z]")));
    // The four texts go in with a single arg call, so a "%2" inside a database name is not taken
    // for a placeholder.
    return QStringLiteral("%1_V%2_%3_%4%5")
        .arg(PgmRec.PgmName + QStringLiteral("Backup"), version, day.toString(QStringLiteral("yyyy-MM-dd")),
             DataRec.drDatabaseName, QLatin1Char('.') + DataRec.DBExt);
}

std::optional<QString> BackupDatabaseToFile(const QString& targetPF) {
    RemoveStaleWorkCopies(QFileInfo(targetPF).absolutePath(), StaleWorkCopiesBefore());
    const std::optional<QString> error = dbBackupToFile(dbObj().main(), targetPF);
    SaveLocalBackupCopy();
    return error;
}

void SaveLocalBackupCopy() {
    if (fiCreateDir(paGetLocalBackupsPath(), viNotShowMsg)) {
        const QString pf = paGetLocalBackupDTPF(DataRec.drDatabaseName);
        if (!pf.isEmpty())
            dbBackupToFile(dbObj().main(), pf);
    }
    PruneLocalBackups();
}

bool IsLocalBackupNameOf(const QString& fileName, const QString& dbName) {
    return localCopyStamp(fileName, dbName).isValid();
}

void PruneLocalBackups() {
    const QString dbName = DataRec.drDatabaseName;
    struct Copy {
        QDateTime stamp;
        QString name;
    };
    std::vector<Copy> copies;
    const QDir dir(paGetLocalBackupsPath());
    for (const QString& name : dir.entryList(QDir::Files)) {
        const QDateTime stamp = localCopyStamp(name, dbName);
        if (stamp.isValid())
            copies.push_back({stamp, name});
    }
    // Oldest first. Two names with the same stamp can differ only in letter case; the name then
    // decides, so that the order does not depend on the folder's listing.
    std::sort(copies.begin(), copies.end(),
              [](const Copy& a, const Copy& b) { return a.stamp != b.stamp ? a.stamp < b.stamp : a.name < b.name; });
    // The constant is added to i and not subtracted from size(), which is unsigned and would wrap
    // with fewer than five copies. With 7 copies the loop runs for 0 and 1; with 5 or fewer it
    // does not run.
    for (std::size_t i = 0; i + kKeptLocalCopies < copies.size(); ++i)
        QFile::remove(dir.filePath(copies[i].name));
}

namespace {

// The problem of the file at checkPF, told as the file shownPF.
// What the start would refuse in a file that passed the file check: a data
// version it cannot read, and triggers or views of the file's own.
std::optional<QString> soundFileProblem(const QString& sourcePF, const QString& quoted) {
    SqliteDb db;
    if (!db.open(sourcePF, DbOpenMode::OpenExisting))
        return quoted + QStringLiteral(" is damaged.");
    db.setReadOnlyMarked(true);
    QString version;
    {
        SqlStatement st(db, SqlText(QStringLiteral("SELECT DataVersion FROM Fixed")));
        if (st.next())
            version = st.asStr(QStringLiteral("DataVersion")).trimmed();
    }
    // The too-old range is tested before the general one, so that these versions get the text that
    // names the support telephone. That hook may be unset; the text then gets an empty number.
    if (dbVersionStrToInt(version) >= 101 && dbVersionStrToInt(version) <= 1204)
        return DataTooOldText(version, dbServices().supportTelephone ? dbServices().supportTelephone() : QString());
    if (!dbDataVersionIsReadable(version))
        return quoted + QStringLiteral(" is not a Quorvane Analyzer database.");
    // Code, tables, indexes and rules of the file's own would run on, or
    // refuse, the program's writes after the restore.
    const QStringList foreign = dbForeignSchemaObjects(db) + dbForeignSchemaRules(db);
    if (!foreign.isEmpty())
        return quoted + QStringLiteral(" holds what no Quorvane Analyzer database has: %1.")
                            .arg(foreign.join(QStringLiteral(", ")));
    // Every value is taken whole, as the import takes it, or the file is
    // refused before anything replaces the database.
    if (const QString problem = DataFileStoredValueProblem(db); !problem.isEmpty())
        return quoted + QStringLiteral(" cannot be restored: ") + problem + QLatin1Char('.');
    return std::nullopt;
}

// Turns the technical text of dbCheckDatabaseFile into a message for the user by its opening
// words, so the prefixes compared here must stay equal to the texts that function makes. What
// matches no case is told as damage. A file without a problem there still has to pass
// soundFileProblem.
std::optional<QString> fileProblem(const QString& sourcePF, const QString& shownPF) {
    const std::optional<QString> problem = dbCheckDatabaseFile(sourcePF);
    const QString quoted = QLatin1Char('"') + shownPF + QLatin1Char('"');
    if (!problem)
        return soundFileProblem(sourcePF, quoted);
    QByteArray header;
    {
        QFile f(sourcePF);
        if (f.open(QIODevice::ReadOnly))
            header = f.read(16);
    }
    // The size is given because the SQLite header is 15 characters and a zero byte, which a plain
    // literal would lose. A file that is shorter or could not be opened fails here too.
    if (header != QByteArray("SQLite format 3\0", 16))
        return quoted + QStringLiteral(" is not a Quorvane Analyzer database.");
    if (problem->startsWith(QLatin1String("the table ")))
        return quoted + QStringLiteral(" is not a Quorvane Analyzer database.");
    if (problem->startsWith(QLatin1String("its data version"))) {
        SqliteDb db;
        QString version;
        if (db.open(sourcePF, DbOpenMode::OpenExisting)) {
            db.setReadOnlyMarked(true);
            SqlStatement st(db, SqlText(QStringLiteral("SELECT DataVersion FROM Fixed")));
            if (st.next())
                version = st.asStr(QStringLiteral("DataVersion"));
        }
        if (version.isEmpty())
            return quoted + QStringLiteral(" is not a Quorvane Analyzer database.");
        return quoted + QStringLiteral(" has Data Version %1, newer than this program.").arg(version);
    }
    return quoted + QStringLiteral(" is damaged.");
}

}  // namespace

std::optional<QString> RestoreFileProblem(const QString& sourcePF) { return fileProblem(sourcePF, sourcePF); }

std::optional<QString> RestoreFileProblem(const QString& checkPF, const QString& shownPF) {
    return fileProblem(checkPF, shownPF);
}

bool RestoreDatabaseFromFile(const QString& sourcePF) {
    const QString targetPF = QFileInfo(DataRec.DatabasePF).absoluteFilePath();
    QString tempPF;
    bool copied = false;
    {
        // A unique name beside the database: the final rename stays on one
        // disk. The copy is written into it and nowhere else, so that a
        // killed restore leaves only a work copy of this naming.
        QTemporaryFile temp(dbWorkFileTemplate(targetPF, DbWorkKind::Restore));
        if (!temp.open()) {
            showRestoreFailure(temp.errorString());
            return false;
        }
        // From here on the file outlives temp, so each failing path below must remove it by name;
        // on success the rename uses it up.
        temp.setAutoRemove(false);
        tempPF = temp.fileName();
        copied = CopyFileInto(sourcePF, temp);
    }
    if (!copied) {
        QFile::remove(tempPF);
        showRestoreFailure(QStringLiteral("\"%1\" could not be copied.").arg(sourcePF));
        return false;
    }
    // The rename carries these permissions along: the restored database is readable and writable
    // for its owner only, whatever the replaced file had.
    QFile(tempPF).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The copy is checked and not the source, so what passes is the very file that is renamed
    // later, even if the source changes in between. The messages still name the file the user
    // chose.
    if (const std::optional<QString> problem = fileProblem(tempPF, sourcePF)) {
        QFile::remove(tempPF);
        showRestoreFailure(*problem);
        return false;
    }
    // The database as it was, before anything replaces it.
    QString safetyError;
    if (!fiCreateDir(paGetLocalBackupsPath(), viNotShowMsg)) {
        safetyError = QStringLiteral("The folder \"%1\" could not be made.").arg(paGetLocalBackupsPath());
    } else if (const std::optional<QString> e =
                   dbBackupToFile(dbObj().main(), paGetLocalBackupDTPF(DataRec.drDatabaseName))) {
        safetyError = QStringLiteral("No safety copy of your database could be made: %1").arg(*e);
    }
    if (!safetyError.isEmpty()) {
        QFile::remove(tempPF);
        showRestoreFailure(safetyError);
        return false;
    }
    // The safety copy above needs the open connection, so it closes only now, and it must let go
    // of the old file before another takes its place. After a failed rename it stays closed as
    // well.
    dbObj().CloseMainConnection();
    QString error;
    if (!renameOver(tempPF, targetPF, error)) {
        QFile::remove(tempPF);
        showRestoreFailure(error);
        return false;
    }
    // SQLite finds a journal by the database's name. One left by the old file would be taken for
    // the new one's and could be played back into it.
    QFile::remove(targetPF + QStringLiteral("-journal"));
    viInfo(QStringLiteral("Your database is restored"));
    return true;
}

int RemoveStaleWorkCopies(const QString& folder, const QDateTime& before) {
    // QDir takes an empty path as the working folder, which must not be searched and cleaned by
    // accident.
    if (folder.isEmpty())
        return 0;
    int removed = 0;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden)) {
        // The tests run from left to right, so a removal is tried only on a work file that is old
        // enough, and is counted only when it succeeded.
        if (dbIsWorkFileName(info.fileName()) && info.lastModified() < before && QFile::remove(info.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

QDateTime StaleWorkCopiesBefore() { return QDateTime::currentDateTime().addSecs(-kStaleWorkCopySecs); }

QString ProposedDbNameFromFile(const QString& pf) {
    // completeBaseName cuts at the last dot only, so the dot in a version such as "V12.30" does
    // not end the name early.
    const QString base = QFileInfo(pf).completeBaseName();
    const QString fileName = QFileInfo(pf).fileName();
    QString name = base;
    // "<program>Backup_V<version>_<yyyy-mm-dd>_<db>"
    const QString backupPrefix = PgmRec.PgmName + QStringLiteral("Backup_V");
    if (base.startsWith(backupPrefix)) {
        const QStringList parts = base.mid(backupPrefix.size()).split(QLatin1Char('_'));
        // A database name may hold underscores itself, so everything from the third part on is
        // joined again: "12.30", the day, "My" and "Data" give "My_Data".
        if (parts.size() >= 3 && QDate::fromString(parts[1], QStringLiteral("yyyy-MM-dd")).isValid())
            name = parts.mid(2).join(QLatin1Char('_'));
    } else if (base.size() > kStampLength + 1) {
        // "<db>_yyyy-mm-dd_hh-mm-ss"
        const QString db = base.left(base.size() - kStampLength - 1);
        // The candidate is the name without its last 20 characters, and this test proves that
        // those are an underscore and a stamp. "My_Data" with its stamp has 27 characters, so the
        // first 7 are kept.
        if (IsLocalBackupNameOf(fileName, db))
            name = db;
    }
    return name.left(kDbNameMax);
}
