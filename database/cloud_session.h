#pragma once
// One cloud session of a dialog: the storage, the items of the program's top
// folder (listed again after every change), the transfers into and out of
// that folder, the three things kept there for a database (the file, its date
// stamp "<db>_DateTime.ini" and the computer-name stamp "<db>_CptrName.txt"),
// and the backup and restore flows on top of them.

#include "database/cloud_settings.h"
#include "database/cloud_storage.h"

#include <QStringList>

#include <functional>

class CloudSession {
public:
    explicit CloudSession(ICloudStorage& storage);

    ICloudStorage& storage() { return m_storage; }
    // How the session connects; by default the storage's own connect.
    std::function<bool()> connect;

    // The root's and a folder's items listed again.
    bool refresh(const QString& folder);
    const QList<CloudItem>& rootItems() const { return m_root; }
    const QList<CloudItem>& folderItems() const { return m_folder; }
    // A folder at the root of that name (a file of that name is none).
    bool hasTopFolder(const QString& name) const;
    // A file of that name directly in the listed folder.
    const CloudItem* fileInFolder(const QString& name) const;

    // The top folder, made when it is missing ("Could not create folder on
    // the web." when that fails).
    bool FindOrCreateFolder(const QString& name);
    // The database files of the folder (extension "qadb", any case), sorted
    // without regard to case; names that cannot be local file names are left
    // out.
    QStringList ListCloudDbFiles(const QString& folder);
    // The replacing upload of a local file into the top folder: the cloud's
    // copy of that name is replaced only when the new one is whole.
    bool UploadToTopFolder(const QString& folder, const QString& localPF);
    // The file of the local file's name in the top folder, downloaded there.
    bool DownloadFromFolder(const QString& folder, const QString& localPF);

    bool UploadStats(const QString& dbName);
    // A copy of the database made from its connection (which stays open) is
    // uploaded; then the dated local copy.
    bool UploadDatabase(const QString& dbName);
    bool UploadCptrName(const QString& dbName, const QString& cptrName);
    bool DownloadStats(const QString& dbName, TDbDateTimeRec& rec);
    // The stamp's one line; "" for a stamp of no line or several.
    bool DownloadCptrNameFile(const QString& dbName, QString& name);
    // The cloud copy downloaded beside the database, checked, a dated safety
    // copy of the database kept in LocalBackups, then renamed over it. A
    // failure changes nothing ("We could not restore your data from the
    // cloud.;;<reason>").
    bool DownloadDatabase(const QString& dbName, TclBackupRestoreFrom mode);

private:
    ICloudStorage& m_storage;
    QList<CloudItem> m_root;
    QList<CloudItem> m_folder;
    QString m_folderName;
};

// The date stamp of the open database: section "Stats", "DateTimeStr" the
// latest WhenUpdated of prTbl1 as stored, "DateTimeDbl" its day number.
bool WriteStatsFile(const QString& pf);
// The temporary date stamp of the database read into the record.
void ReadStatsFile(const QString& dbName, TDbDateTimeRec& rec);

// The backup of the open database: the database, then its date stamp, then
// the name stamp; with the first two done the settings say the cloud is used.
bool BackupToCloud(CloudSession& session, TclCloudRec& rec);
// The restore: the wanted name (the open database's in the menu and
// existing-data modes, only that name is taken), the age check, the checked
// download. restoredPF is set only on success.
bool RestoreFromCloud(CloudSession& session, TclCloudRec& rec, TclBackupRestoreFrom mode, QString& restoredPF);
// True when the cloud's copy may replace the local data: not older than the
// local data by more than a minute, or the user says so three times.
bool CheckCloudDataAge(const QDateTime& cloud);

// The cloud database chosen from several (""): the selection dialog, put in
// by the app.
extern std::function<QString(const QStringList& names)> clSelectCloudDb;
