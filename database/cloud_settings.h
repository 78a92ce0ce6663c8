#pragma once
// The cloud and backup settings of "CloudRec.ini" (section "Backup"), the
// types shared by the backup and restore routines, the date of the latest
// change of the open database, and the connection rule on the local
// authorisation port.

#include "common/program_records.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

// The mode of the cloud backup and restore dialog.
// The Help of the question how many computers share the cloud database.
inline constexpr int CloudSettingsHelpTopic = 407;

enum TclBackupRestoreFrom { clBackup, clRestoreFromMenu, clRestoreFromStartupNoData, clRestoreFromStartupExistingData };

// The answer of the backup-target and restore-source questions.
enum TclBackupRestoreUse { clUseUSBDrive, clUseLocallySavedBackup, clUseCloud, clCancel };

// The date stamp of a database copy in the cloud.
struct TDbDateTimeRec {
    QDateTime DBLastUpdatedDateTime;
    QString DbName;
};

// The callback port and address the storage component starts with.
inline constexpr qint32 kDefaultCallBackPort = 8888;
QString clDefaultCallBackURL();  // "http://127.0.0.1:8888"

// Reads the eight keys of section "Backup" (missing keys give "Dropbox",
// "1 Computer", port 0 and empty texts; a port that is no number reads 0).
// When the folder cannot be made the record is empty. When the cloud is used
// and the computer has no name, the name is asked through
// dbServices().askCptrName until one is given, then the settings are written;
// a cancelled question ends the asking with the notice "Without a name for
// this computer the cloud is not used this time." and the returned record has
// UsingDropBox false (the file keeps its value).
TclCloudRec clReadCloudRec();
// True after the computer's name was refused this run: the cloud is off in
// memory and every write keeps the file's "UsingDropbox" as it is.
extern bool clCloudOffThisRun;
// Writes the eight keys in the order of the record. Whether it was written.
bool clWriteCloudRec(const TclCloudRec& rec);
bool clUsingCloud(const TclCloudRec& rec);
// Exactly "2 or 3 Computers".
bool clUsingMultipleCptrs(const TclCloudRec& rec);

// The latest WhenUpdated of prTbl1 on the main connection; invalid when the
// table has no dated row.
QDateTime GetDbLastUpdatedDT();

// The callback settings of a storage component.
struct CloudCallBack {
    qint32 port = kDefaultCallBackPort;
    QString url = clDefaultCallBackURL();
};

// One connection attempt on a port and address: nothing on success, else the
// reason it failed.
using CloudConnectAttempt = std::function<std::optional<QString>(qint32 port, const QString& url)>;

// A record without an address adopts the component's port and address and is
// written; otherwise the component takes the record's.
void SyncCallBackPort(CloudCallBack& component, TclCloudRec& rec);

// Connects with the retry rule: after a first failure the user is asked
// whether the computer is on the web (on: the port is lowered by one; off:
// try again on the same port or quit); the second and third failures lower
// the port again, the fourth gives up. A lowered port stays in the record for
// the run; the port and address are written only on a success that followed
// a failure.
// A sign-in the user cancelled (clSignInCancelledText) ends it at once.
bool ConnectCloudWithRetry(CloudCallBack& component, TclCloudRec& rec, const CloudConnectAttempt& attempt);
// "The sign-in was cancelled."
QString clSignInCancelledText();

// "1 Computer" or "2 or 3 Computers" from the question "Number of Computers";
// nothing when it was cancelled or help was asked (help topic 407 opens).
std::optional<QString> clAskNumberOfCptrs();
