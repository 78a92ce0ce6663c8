#pragma once
// The cloud's computer check at start-up, for a database shared by two or
// three computers: before the database is opened, the cloud copy's name stamp
// is compared with this computer's name, and the user restores the cloud's
// copy, keeps the local data, works read-only or halts. The start-up form is
// a plain object that is never shown: it holds the storage and the cloud
// session while the check (or the claim after a "No Data" restore) runs.

#include <QString>

#include <memory>

class CloudSession;
class DropboxStorage;

class TuCloudStartupFm {
public:
    // Reads the cloud settings into CloudRec; unless the cloud is off,
    // connects (with the port-retry rule).
    TuCloudStartupFm();
    ~TuCloudStartupFm();
    TuCloudStartupFm(const TuCloudStartupFm&) = delete;
    TuCloudStartupFm& operator=(const TuCloudStartupFm&) = delete;

    bool FAbort = true;       // the cloud is not used: nothing connected
    bool FConnected = false;
    std::unique_ptr<DropboxStorage> storage;
    std::unique_ptr<CloudSession> FCO;
    int progressPosition = 0;
    int progressTotal = 0;

    // The name stamp's one line; "" when it is missing or not one line.
    QString DownloadCptrName(const QString& dbName);
    void ShowProgress(qint64 position, qint64 total);
};

// The one start-up form while it exists.
extern TuCloudStartupFm* CloudStartupFm;
// Busy cursor on, the form made (it connects).
void CreateCloudStartupFm();
// The form freed, the busy cursor off.
void CloseCloudStartupFm();

// The check on the database's path-file, which a restore from the cloud may
// replace. It may set CloudReadOnly or halt the program (erProgramHalting).
// When the cloud cannot be reached it says so ("Can't Check the Cloud") and
// offers read-only mode, the local data or a halt.
void CheckCloudCptrAtStartup(QString& pathFile);

// After a "No Data" restore: this computer claims the restored database's
// cloud copy with its name stamp. True when the form connected and the cloud
// is used.
bool UploadCptrNameAtStartup(const QString& dbName);
