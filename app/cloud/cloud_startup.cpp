/*
 * Decides at start-up whether this computer goes on with its local database when several computers
 * share a copy in the cloud. CheckCloudCptrAtStartup makes the global form, which connects in its
 * constructor, reads the name stamp and passes to one of three dialogs: no connection, an own or
 * missing stamp, or another computer's stamp. The choices act through pathFile, DataRec,
 * CloudReadOnly or a halt. The form lives only as long as one check or one name upload.
 */
#include "app/cloud/cloud_startup.h"

#include "app/cloud/cloud_backup_dialog.h"
#include "app/db_select.h"
#include "app/start_services.h"
#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "common/forms/message_questions.h"
#include "common/forms/please_wait.h"
#include "common/halt.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/text/text_prims.h"
#include "database/cloud_dropbox.h"
#include "database/cloud_service.h"
#include "database/cloud_session.h"
#include "database/cloud_settings.h"
#include "database/db_obj.h"

#include <QFileInfo>

TuCloudStartupFm* CloudStartupFm = nullptr;

// Leaves one of three states: FAbort true when Dropbox is off, both flags false when the setup is
// incomplete or the connection fails, or only FConnected true. The check tests FAbort first,
// because FConnected is false in the first state too. FCO works on storage and is declared after
// it, so the session is destroyed first.
TuCloudStartupFm::TuCloudStartupFm() {
    CloudRec = clReadCloudRec();
    FAbort = !CloudRec.UsingDropBox;
    if (FAbort)
        return;
    const CloudServiceSettings service = clReadServiceSettings();
    if (!service.complete()) {
        viInfo(clServiceNotSetUpText());
        return;
    }
    storage = std::make_unique<DropboxStorage>(cloudNetwork(), service);
    storage->onProgress = [this](qint64 done, qint64 total) { ShowProgress(done, total); };
    FCO = std::make_unique<CloudSession>(*storage);
    progressPosition = 0;
    progressTotal = 0;
    // A stored sign-in connects without a call: the top listing shows that
    // the cloud answers.
    FConnected = ConnectCloudStorage(*storage) && FCO->refresh(PgmRec.PgmExeDir);
}

// Defined here because the header only forward-declares the two types, and unique_ptr needs them
// complete to delete them.
TuCloudStartupFm::~TuCloudStartupFm() = default;

QString TuCloudStartupFm::DownloadCptrName(const QString& dbName) {
    QString name;
    // A failed download gives the same empty text as a missing stamp, and the check then treats
    // both alike.
    if (!FCO || !FCO->DownloadCptrNameFile(dbName, name))
        return QString();
    return name;
}

void TuCloudStartupFm::ShowProgress(qint64 position, qint64 total) {
    progressPosition = static_cast<int>(position / 1024);
    progressTotal = static_cast<int>(total / 1024);
}

void CreateCloudStartupFm() {
    viBusyOn();
    delete CloudStartupFm;
    // Cleared before the constructor runs, since connecting can show messages and the pointer must
    // not refer to the freed form meanwhile.
    CloudStartupFm = nullptr;
    CloudStartupFm = new TuCloudStartupFm;
}

void CloseCloudStartupFm() {
    // The early return allows a second close: a halt branch closes the form and
    // CheckCloudCptrAtStartup closes again, yet the busy cursor is released once.
    if (!CloudStartupFm)
        return;
    delete CloudStartupFm;
    CloudStartupFm = nullptr;
    viBusyOff();
}

namespace {

const QString kHalt = QStringLiteral("Halt the program");
const QString kUseThisCptr = QStringLiteral("Use the data in this Computer");

// Opens the database, runs the start's check on it and, when that passes,
// the restore of the start's existing data; the connection is closed again
// for the start to open the (perhaps other) database.
void restoreAtStart(QString& pathFile) {
    viBusyOffAll();
    // The open call takes no path, so DataRec has to name the database first.
    DataRec.DatabasePF = pathFile;
    DataRec.drDatabaseName = paGetDbNameFromDbPF(pathFile);
    if (siOpenQuorvaneDatabaseLocalOrRemote() && startServices().runCheckLocal(DataRec.DatabasePF)) {
        // Works on a copy, so a cancelled restore leaves pathFile alone; on success pathFile and
        // both DataRec fields change together to name the same database.
        QString restored = pathFile;
        if (ShowCloudRestoreExistingDlg(restored) && !restored.isEmpty()) {
            pathFile = restored;
            DataRec.DatabasePF = restored;
            DataRec.drDatabaseName = paGetDbNameFromDbPF(restored);
        }
    }
    dbObj().CloseMainConnection();
}

void askRestoreFromCloud(QString& pathFile, const QString& dbName) {
    const int answer = DialogMac(QStringLiteral("Restore from Cloud"),
                                 QStringLiteral("You are using ") + CloudRec.CloudNumCptrs +
                                     QStringLiteral(" with the Cloud.;;Do you want to synchronize this computer;by "
                                                    "restoring a backup from the Cloud?"),
                                 mtConfirmation, {QStringLiteral("Restore a backup from the Cloud"), kUseThisCptr, kHalt},
                                 0, viBeep);
    if (answer == 1) {
        CloudStartupFm->FCO.reset();  // the restore's dialog connects its own
        restoreAtStart(pathFile);
    } else if (answer == 2) {
        // Keeping the local data claims the cloud copy, so the stamp will carry this computer's
        // name.
        CloudStartupFm->FCO->UploadCptrName(dbName, CloudRec.CptrName);
    } else {
        CloseCloudStartupFm();
        erHaltProgram();
    }
}

void haltReadOnly() {
    CloudReadOnly = true;
    CloseCloudStartupFm();
    erHaltProgram();
}

// Forcing a restore takes two confirmations, as it can leave the two computers out of step.
// Read-only is offered in both, and an answer other than the first two halts. Both names go into
// one arg() call, so a "%2" inside the first name is not replaced by the second.
void askAnotherCptr(QString& pathFile, const QString& other) {
    const QString caption = QStringLiteral("Another Computer is Using the Cloud");
    const int first = DialogMac(
        caption,
        QStringLiteral("This computer's name is \"%1\";;The computer named \"%2\" is using the Cloud")
            .arg(CloudRec.CptrName, other),
        mtConfirmation,
        {QStringLiteral("Use %1 in Read-Only mode").arg(PgmRec.PgmName),
         QStringLiteral("Force a Restore from the Cloud"), kHalt},
        0, viBeep);
    if (first == 1) {
        CloudReadOnly = true;
        return;
    }
    if (first != 2) {
        haltReadOnly();
        return;
    }
    const int second = DialogMac(
        caption,
        QStringLiteral("The computer named \"%1\" is using the Cloud;;If you restore from the cloud now,;and the other "
                       "computer makes changes to the database,;your computers data will no longer be synchronized.")
            .arg(other),
        mtConfirmation,
        {QStringLiteral("Use %1in Read-Only mode").arg(PgmRec.PgmName),
         QStringLiteral("Force a \"Restore from the Cloud\" into this computer"), kHalt},
        0, viBeep);
    if (second == 1) {
        CloudReadOnly = true;
    } else if (second == 2) {
        CloudStartupFm->FCO.reset();
        restoreAtStart(pathFile);
    } else {
        haltReadOnly();
    }
}

// The cloud could not be reached: whether another computer uses the copy is
// not known, so the user chooses.
void askCantCheck() {
    viBusyOffAll();
    const int answer = DialogMac(QStringLiteral("Can't Check the Cloud"),
                                 QStringLiteral("We could not connect to the cloud to check;which computer is using "
                                                "this database.;;If another computer is using it,;changes made here "
                                                "can be lost."),
                                 mtWarning,
                                 {QStringLiteral("Use %1 in Read-Only mode").arg(PgmRec.PgmName), kUseThisCptr, kHalt},
                                 0, viBeep);
    if (answer == 1) {
        CloudReadOnly = true;
    } else if (answer != 2) {
        CloseCloudStartupFm();
        erHaltProgram();
    }
}

}  // namespace

void CheckCloudCptrAtStartup(QString& pathFile) {
    const QString dbName = QFileInfo(pathFile).completeBaseName();
    CreateCloudStartupFm();
    if (CloudStartupFm->FAbort) {
        CloseCloudStartupFm();
        return;
    }
    if (!CloudStartupFm->FConnected) {
        askCantCheck();
        CloseCloudStartupFm();
        return;
    }
    const QString stamp = CloudStartupFm->DownloadCptrName(dbName).trimmed();
    // The comparison ignores case and outer spaces: a stamp "OFFICE " matches a computer named
    // "Office", while "Laptop" leads to askAnotherCptr. An empty stamp takes the same path as an
    // own one.
    if (stamp.isEmpty() || QString::compare(stamp, CloudRec.CptrName.trimmed(), Qt::CaseInsensitive) == 0)
        askRestoreFromCloud(pathFile, dbName);
    else
        askAnotherCptr(pathFile, stamp);
    CloseCloudStartupFm();
}

bool UploadCptrNameAtStartup(const QString& dbName) {
    CreateCloudStartupFm();
    // FConnected implies that FCO was made, so the upload below can use it. ok reports the
    // connection, not the upload.
    const bool ok = CloudStartupFm->FConnected && !CloudStartupFm->FAbort;
    if (ok && CloudRec.UsingDropBox)
        CloudStartupFm->FCO->UploadCptrName(dbName, CloudRec.CptrName);
    CloseCloudStartupFm();
    return ok;
}
