/*
 * Keeps a database, its last-updated stamp and a computer name in one folder of a cloud storage,
 * and brings them back. BackupToCloud and RestoreFromCloud run the whole job: each calls
 * session.connect first and then works through CloudSession. Name lookups read two cached
 * listings, the root and one folder, so refresh has to fill them beforehand. Files pass through
 * local temporary copies, and a cloud file takes its name from the local one. A CloudError tests
 * true on failure, the reverse of the bool results here.
 */
#include "database/cloud_session.h"

#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/time/dates.h"
#include "database/backup.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/sql_builders.h"
#include "database/sqlite_db.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

// Lets the user pick one of several cloud databases. While it is null, or when it returns an empty
// string, RestoreFromCloud takes it that nothing was selected and stops.
std::function<QString(const QStringList& names)> clSelectCloudDb;

namespace {

const ResetRegistration kResets{"clSelectCloudDb", [] { clSelectCloudDb = nullptr; }, ResetStage::Services};

// Used as the bare name of a folder in the cloud root: cloudPath puts the slashes round it, and
// hasTopFolder compares it with the root entries as it stands.
QString topFolder() { return PgmRec.PgmExeDir; }

QString cloudPath(const QString& folder, const QString& name) {
    return QLatin1Char('/') + folder + QLatin1Char('/') + name;
}

// Turns a day count from 30 December 1899 into a date and time; 0 stands for no date and gives a
// null value. For example 1.5 splits into day 1 and 0.5 * 86400000 = 43200000 ms, which is 31
// December 1899 at 12:00. A fraction that rounds up to a full day carries over into the next date
// through addMSecs.
QDateTime fromDayNumber(double d) {
    if (d == 0)
        return {};
    const double days = std::floor(d);
    const qint64 ms = std::llround((d - days) * 86400000.0);
    return QDateTime(QDate(1899, 12, 30).addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(ms);
}

// The way back from fromDayNumber, with an invalid date again as 0.
double toDayNumber(const QDateTime& dt) { return dt.isValid() ? tdEncodeSerial(dt.date(), dt.time()) : 0; }

// A unique file name beside pf, not yet made.
QString besideName(const QString& pf, DbWorkKind kind) {
    QString name;
    {
        QTemporaryFile temp(dbWorkFileTemplate(pf, kind));
        if (!temp.open())
            return QString();
        // The name has to be read while the temporary object lives; the end of this block deletes
        // the file, so that the name is free for the download.
        name = temp.fileName();
    }
    QFile::remove(name);
    return name;
}

}  // namespace

CloudSession::CloudSession(ICloudStorage& s) : m_storage(s) {
    // The storage returns an error, so the result is turned round: true means connected. The
    // lambda holds this, so a copy of the session would still call through the original object.
    connect = [this] { return !m_storage.connect(); };
}

bool CloudSession::refresh(const QString& folder) {
    m_folderName = folder;
    // Emptied before any call that can fail, so entries of a folder listed earlier can't be taken
    // for entries of this one. A folder absent from the root is no failure: the result is true
    // with an empty listing, which is why callers also ask hasTopFolder or fileInFolder.
    m_folder.clear();
    if (m_storage.list(QString(), m_root))
        return false;
    if (hasTopFolder(folder) && m_storage.list(QLatin1Char('/') + folder, m_folder))
        return false;
    return true;
}

bool CloudSession::hasTopFolder(const QString& name) const {
    return std::any_of(m_root.begin(), m_root.end(), [&](const CloudItem& i) { return i.isFolder && i.name == name; });
}

// The match is case-sensitive. The pointer leads into m_folder, so it must not be kept across the
// next refresh.
const CloudItem* CloudSession::fileInFolder(const QString& name) const {
    for (const CloudItem& i : m_folder)
        if (!i.isFolder && i.name == name)
            return &i;
    return nullptr;
}

bool CloudSession::FindOrCreateFolder(const QString& name) {
    if (refresh(name) && hasTopFolder(name))
        return true;
    if (m_storage.createFolder(QLatin1Char('/') + name)) {
        viInfo(QStringLiteral("Could not create folder on the web."));
        return false;
    }
    // Listed again after the creation, so success means the folder was seen in the root, and the
    // cached listings match the new state.
    return refresh(name) && hasTopFolder(name);
}

QStringList CloudSession::ListCloudDbFiles(const QString& folder) {
    QStringList out;
    if (!refresh(folder) || !hasTopFolder(folder))
        return out;
    for (const CloudItem& i : m_folder) {
        if (i.isFolder || QFileInfo(i.name).suffix().trimmed().compare(DataRec.DBExt, Qt::CaseInsensitive) != 0)
            continue;
        // Only names that can stand as a file in the databases folder.
        if (!fiIsValidEntryName(i.name) || i.name.contains(QLatin1Char('/')))
            continue;
        out << i.name;
    }
    std::sort(out.begin(), out.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return out;
}

bool CloudSession::UploadToTopFolder(const QString& folder, const QString& localPF) {
    if (!FindOrCreateFolder(folder)) {
        viInfo(QStringLiteral("Could not create top level folder \"%1\"").arg(folder));
        return false;
    }
    // The cloud name comes from the local file name, so callers must name their temporary file as
    // it is to appear on the cloud.
    if (m_storage.upload(localPF, cloudPath(folder, QFileInfo(localPF).fileName()))) {
        viInfo(QStringLiteral("Could not upload file to the web."));
        refresh(folder);
        return false;
    }
    // Brings the cached listing up to date with the new file. Its result is ignored, since the
    // upload has already succeeded.
    refresh(folder);
    return true;
}

bool CloudSession::DownloadFromFolder(const QString& folder, const QString& localPF) {
    const QString name = QFileInfo(localPF).fileName();
    // A failed listing and a file that isn't there both return false without a message; a message
    // comes only when the transfer itself fails.
    if (!refresh(folder) || !fileInFolder(name))
        return false;
    if (m_storage.download(cloudPath(folder, name), localPF)) {
        viInfo(QStringLiteral("Could not download file from the web"));
        return false;
    }
    return true;
}

bool WriteStatsFile(const QString& pf) {
    const QString dir = QFileInfo(pf).absolutePath();
    if (!fiCreateDir(dir, viNotShowMsg)) {
        viInfo(QStringLiteral("Couldn't create directory: ") + dir);
        return false;
    }
    if (!dbObj().MainConnectionIsActive()) {
        viInfo(QStringLiteral("Main Connection is not active"));
        return false;
    }
    const QString table = DataRec.BackupMaxDTTblName.isEmpty() ? QStringLiteral("prTbl1") : DataRec.BackupMaxDTTblName;
    const QString text = sqGetMaxDateTime(table, QStringLiteral("WhenUpdated"));
    IniFile ini(pf);
    ini.writeString(QStringLiteral("Stats"), QStringLiteral("DateTimeStr"), text);
    // Fifteen significant digits keep the time of day: a day number with five digits before the
    // point has ten after it, a step of about 0.009 ms. ReadStatsFile uses this number and not the
    // text above.
    ini.writeString(QStringLiteral("Stats"), QStringLiteral("DateTimeDbl"),
                    QString::number(tdSQLStrToDateTime(text), 'g', 15));
    return ini.save();
}

void ReadStatsFile(const QString& dbName, TDbDateTimeRec& rec) {
    rec = TDbDateTimeRec{};
    fiCreateDir(paGetTempDocPath(), viNotShowMsg);
    const IniFile ini(paGetTempDbDateTimePF(dbName));
    // A missing or unreadable number becomes 0 and so a null date, which CheckCloudDataAge lets
    // pass.
    rec.DBLastUpdatedDateTime =
        fromDayNumber(ini.readString(QStringLiteral("Stats"), QStringLiteral("DateTimeDbl"), QString()).toDouble());
    rec.DbName = dbName;
}

bool CloudSession::UploadStats(const QString& dbName) {
    const QString pf = paGetTempDbDateTimePF(dbName);
    if (!WriteStatsFile(pf))
        return false;
    const bool ok = UploadToTopFolder(topFolder(), pf);
    QFile::remove(pf);
    return ok;
}

bool CloudSession::UploadDatabase(const QString& dbName) {
    const QString pf = paGetDbPfFromDBName(dbName);
    if (!QFile::exists(pf)) {
        viInfo(QStringLiteral("Database file %1 does not exist").arg(pf));
        return false;
    }
    // A whole copy from the connection, under the database's own name.
    const QString dir = paGetTempDatabasesPath();
    if (!fiCreateDir(dir, viNotShowMsg)) {
        viInfo(QStringLiteral("Couldn't create directory: ") + dir);
        return false;
    }
    const QString copy = dir + QFileInfo(pf).fileName();
    std::optional<QString> error;
    // Absolute paths are compared, so two spellings of the path, one relative and one absolute,
    // still count as the same file. The open database is copied through its live connection, any
    // other through a connection of its own that closes at the end of the else block.
    const bool isOpen = dbObj().MainConnectionIsActive() &&
                        QFileInfo(DataRec.DatabasePF).absoluteFilePath() == QFileInfo(pf).absoluteFilePath();
    if (isOpen) {
        error = dbBackupToFile(dbObj().main(), copy);
    } else {
        SqliteDb db;
        error = db.open(pf, DbOpenMode::OpenExisting) ? dbBackupToFile(db, copy) : db.lastError();
    }
    if (error) {
        viInfo(QStringLiteral("Could not upload file to the web.;;") + *error);
        return false;
    }
    const bool ok = UploadToTopFolder(topFolder(), copy);
    QFile::remove(copy);
    // Runs whether or not the upload succeeded, but only for the database that is open.
    if (isOpen)
        SaveLocalBackupCopy();
    return ok;
}

bool CloudSession::UploadCptrName(const QString& dbName, const QString& cptrName) {
    const QString pf = paGetTempCptrNamePF(dbName);
    if (!fiCreateDir(QFileInfo(pf).absolutePath(), viNotShowMsg))
        return false;
    {
        QFile f(pf);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // The block closes the file, and so writes out its buffer, before the upload reads it.
        // DownloadCptrNameFile takes the line end off again.
        f.write(cptrName.toUtf8() + '\n');
    }
    const bool ok = UploadToTopFolder(topFolder(), pf);
    QFile::remove(pf);
    return ok;
}

bool CloudSession::DownloadStats(const QString& dbName, TDbDateTimeRec& rec) {
    const QString pf = paGetTempDbDateTimePF(dbName);
    // On failure rec is left as the caller passed it.
    if (!fiCreateDir(QFileInfo(pf).absolutePath(), viNotShowMsg) || !DownloadFromFolder(topFolder(), pf))
        return false;
    ReadStatsFile(dbName, rec);
    QFile::remove(pf);
    return true;
}

bool CloudSession::DownloadCptrNameFile(const QString& dbName, QString& name) {
    name.clear();
    const QString pf = paGetTempCptrNamePF(dbName);
    // A file left from an earlier run must not be read as the answer of this one.
    QFile::remove(pf);
    if (!fiCreateDir(QFileInfo(pf).absolutePath(), viNotShowMsg) || !DownloadFromFolder(topFolder(), pf))
        return false;
    QFile f(pf);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(f.readAll());
    // One line end is taken off, the line feed before the carriage return: "PC1\r\n" becomes
    // "PC1". If a line break remains, name stays empty although the result is true, so callers
    // must check the name as well.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    if (!text.isEmpty() && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        name = text;
    return true;
}

// Replaces the local database in a fixed order: download to a temporary file, check it, save the
// present database, close the connection, rename. Up to the rename the target file is untouched,
// so an earlier failure leaves the user's data in place.
bool CloudSession::DownloadDatabase(const QString& dbName, TclBackupRestoreFrom mode) {
    const QString target = QFileInfo(paGetDbPfFromDBName(dbName)).absoluteFilePath();
    auto fail = [](const QString& reason) {
        viInfo(reason.isEmpty() ? QStringLiteral("We could not restore your data from the cloud.")
                                : QStringLiteral("We could not restore your data from the cloud.;;") + reason);
        return false;
    };
    if (!fiCreateDir(paGetDatabasesPath(), viNotShowMsg))
        return fail(QStringLiteral("The folder \"%1\" could not be made.").arg(paGetDatabasesPath()));
    // In the same folder as the target, so the final rename stays within one file system.
    const QString temp = besideName(target, DbWorkKind::Cloud);
    if (temp.isEmpty())
        return fail(QStringLiteral("No file can be written beside \"%1\".").arg(target));
    // The download keeps the cloud file's name until it is checked.
    const QString name = QFileInfo(target).fileName();
    if (!refresh(topFolder()) || !fileInFolder(name))
        return fail(QStringLiteral("\"%1\" is not on the cloud.").arg(name));
    if (CloudError e = m_storage.download(cloudPath(topFolder(), name), temp)) {
        QFile::remove(temp);
        viInfo(QStringLiteral("Could not download file from the web"));
        return fail(*e);
    }
    // The database's real name goes along, because the temporary file has another one.
    if (std::optional<QString> problem = RestoreFileProblem(temp, name)) {
        QFile::remove(temp);
        return fail(*problem);
    }
    // The database as it was goes to the local copies first.
    const bool replacesOpen =
        dbObj().MainConnectionIsActive() && QFileInfo(DataRec.DatabasePF).absoluteFilePath() == target;
    if (QFile::exists(target)) {
        std::optional<QString> error;
        const QString safety = paGetLocalBackupDTPF(dbName);
        if (!fiCreateDir(paGetLocalBackupsPath(), viNotShowMsg)) {
            error = QStringLiteral("The folder \"%1\" could not be made.").arg(paGetLocalBackupsPath());
        } else if (replacesOpen) {
            // The open database is copied through its connection, a closed one as a plain file.
            // QFile::copy doesn't overwrite, so a safety copy that already exists under that name
            // counts as an error and ends the restore.
            error = dbBackupToFile(dbObj().main(), safety);
        } else if (!QFile::copy(target, safety)) {
            error = QStringLiteral("\"%1\" could not be copied.").arg(target);
        }
        if (error) {
            QFile::remove(temp);
            return fail(QStringLiteral("No safety copy of your database could be made: %1").arg(*error));
        }
    }
    // Must come before the rename, or the connection would go on with the old file. The method
    // returns with it closed, after success and after a failed rename alike.
    if (replacesOpen || mode == clRestoreFromMenu || mode == clRestoreFromStartupExistingData)
        dbObj().CloseMainConnection();
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        // The error text is taken first, as removing the file can change errno.
        const QString error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temp);
        return fail(error);
    }
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A rollback journal belongs to the replaced database; SQLite could otherwise play it back
    // into the new file.
    QFile::remove(target + QStringLiteral("-journal"));
    if (mode == clRestoreFromMenu || mode == clRestoreFromStartupExistingData)
        viInfo(QStringLiteral("Your data was successfully restored from the cloud."));
    return true;
}

bool BackupToCloud(CloudSession& session, TclCloudRec& rec) {
    if (!session.connect())
        return false;
    const QString db = DataRec.drDatabaseName;
    // The database first: a stamp never tells of a copy that is not there.
    const bool ok = session.UploadDatabase(db) && session.UploadStats(db);
    if (ok) {
        rec.UsingDrive = false;
        rec.UsingDropBox = true;
        clWriteCloudRec(rec);
        // The result is ignored: the database and its stamp are already stored, and a missing
        // computer name doesn't turn the backup into a failure.
        session.UploadCptrName(db, rec.CptrName);
    }
    viInfo(ok ? QStringLiteral("Your data was successfully saved to the cloud.")
              : QStringLiteral("We could not save your data to the cloud."));
    return ok;
}

// True means the restore may go on. An unknown date on either side passes, and so does a cloud
// copy up to 60 seconds older: with local data of 12:00:00, a stamp of 11:59:00 passes and
// 11:58:59 brings up the questions.
bool CheckCloudDataAge(const QDateTime& cloud) {
    const QDateTime local = GetDbLastUpdatedDT();
    if (!local.isValid() || !cloud.isValid() || cloud >= local.addSecs(-60))
        return true;
    const QString text =
        QStringLiteral("The data on the Cloud is older;than the data on this Computer.;;   Cloud:       "
                       "%1;   Computer: %2")
            .arg(tdDateTimeToStr(toDayNumber(cloud)), tdDateTimeToStr(toDayNumber(local)));
    // Only the second button goes on to the two further questions, and both of those need a yes.
    if (DialogMac(QStringLiteral("Restore from Cloud"), text, mtWarning,
                  {QStringLiteral("Cancel the download"), QStringLiteral("Download the older data")}, 1,
                  viNotBeep) != 2)
        return false;
    return viYesNo(QStringLiteral("Download the older data?")) &&
           viYesNo(QStringLiteral("Are you sure you want to download the older data?"));
}

bool RestoreFromCloud(CloudSession& session, TclCloudRec& rec, TclBackupRestoreFrom mode, QString& restoredPF) {
    if (!session.connect())
        return false;
    const bool hasWanted = mode == clRestoreFromMenu || mode == clRestoreFromStartupExistingData;
    const QString wanted = hasWanted ? DataRec.drDatabaseName : QString();
    QStringList names = session.ListCloudDbFiles(topFolder());
    for (QString& n : names)
        n = QFileInfo(n).completeBaseName();
    QString chosen;
    if (names.isEmpty()) {
        viInfo(QStringLiteral("There are no %1 databases on the cloud").arg(PgmRec.PgmName));
    } else if (hasWanted) {
        // The comparison ignores case, but chosen takes the cloud's spelling, which the
        // case-sensitive lookup in fileInFolder needs later.
        for (const QString& n : names)
            if (n.compare(wanted, Qt::CaseInsensitive) == 0)
                chosen = n;
        if (chosen.isEmpty())
            viInfo(QStringLiteral("There is no database named \"%1\" on the cloud.").arg(wanted));
    } else if (names.size() == 1) {
        chosen = names.first();
    } else {
        chosen = clSelectCloudDb ? clSelectCloudDb(names) : QString();
        if (chosen.isEmpty())
            viInfo(QStringLiteral("You did not select a database"));
    }
    if (chosen.isEmpty())
        return false;
    TDbDateTimeRec stamp;
    // A failed download of the stamp doesn't stop the restore: the date stays null and the age
    // check lets it pass. The check is made just for the modes that name an existing database.
    session.DownloadStats(chosen, stamp);
    if (hasWanted && !CheckCloudDataAge(stamp.DBLastUpdatedDateTime))
        return false;
    if (!session.DownloadDatabase(chosen, mode))
        return false;
    // Set only after the database is in place; on a false result the caller's value is unchanged.
    restoredPF = paGetDbPfFromDBName(chosen);
    if (mode == clRestoreFromStartupNoData) {
        // The cloud is in use from now on.
        rec.UsingDrive = false;
        rec.UsingDropBox = true;
        clWriteCloudRec(rec);
    }
    return true;
}
