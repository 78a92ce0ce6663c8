#pragma once
// The backup and restore commands: the questions that choose between a drive,
// a local copy and the cloud, the file dialogs, the backup offer at close, the
// restore from a drive at start, and the Database menu's three items. The
// copying itself is database/backup.h; the settings database/cloud_settings.h.

#include "database/cloud_settings.h"

#include <QString>

#include <functional>

class QLineEdit;
class TcfTabFm;

// The cloud's backup and restore dialog (app/cloud/); an empty target says
// "The cloud is not available in this build yet." and gives false.
// The Help buttons of the backup and the restore questions.
inline constexpr int BackupHelpTopic = 405;
inline constexpr int RestoreHelpTopic = 404;

struct CloudDialogTargets {
    std::function<bool(TclBackupRestoreFrom from)> ShowCloudBackupDlg;
    std::function<bool(TclBackupRestoreFrom from)> ShowCloudRestoreDlg;
};
CloudDialogTargets& cloudDialogTargets();
void resetCloudDialogTargets();

bool ShowCloudBackupDlg(TclBackupRestoreFrom from);
bool ShowCloudRestoreDlg(TclBackupRestoreFrom from);

// True when the cloud is offered before the drive: the cloud is used and the
// last backup did not go to a drive.
bool CloudComesFirst(const TclCloudRec& rec);

// "Backup" with the targets in the order of CloudComesFirst; "Help" opens
// topic 405 and gives clCancel.
TclBackupRestoreUse AskBackupTarget();
// "Restore" with the sources in that order; "Help" opens topic 404.
TclBackupRestoreUse AskRestoreSource();

void BackupDatabase();
void RestoreDatabase();

// The save dialog with the backup's name proposed in BackupInitDir, then the
// copy. False on Cancel, and when the copy failed ("We could not back up your
// database.;;<reason>", the settings as they were); the local copy is made
// either way.
bool BackupToDisk();
// The open dialog, the overwrite question and the checked restore. True when
// the database file was replaced.
bool RestoreFromFile();
bool RestoreLocalBackup();
void SetBackedUpToDrive();

// "Restore a database from a Drive" of "No Data": the file, a name for it (a
// name that cannot stand in the databases folder is refused and asked again),
// the checked copy into the databases folder. True with DatabasePF the new
// file.
bool RestoreFromDriveAtStart();

// "Close <program>": close, back up to a drive or the cloud and then close,
// or remain. True when the program may close (a backup that failed or was
// cancelled keeps it open).
bool OfferBackupOnClose();

// The computer-name question of the cloud settings on the one-text dialog.
void installBackupServices();

// The question "Number of Computers" for an edit that shows the number: the
// answer becomes its text; Help opens topic 407 and Cancel leaves it.
void AskNumberOfCptrs(QLineEdit* edit);
// Makes the edit ask the question on a click, on its ellipsis button and on
// any key; the text cannot be typed.
void installNumberOfCptrsEdit(QLineEdit* edit);

// The settings read again and shown in the four edits: the number of
// computers, the computer's name, the callback port and address.
void LoadCloudRecToEdits(QLineEdit* numCptrs, QLineEdit* cptrName, QLineEdit* port, QLineEdit* url, TclCloudRec& rec);
// The settings read again, the four fields taken from the edits (a port that
// is no number gives 0), and written; other keys keep what the file holds.
void SaveEditsToCloudRec(QLineEdit* numCptrs, QLineEdit* cptrName, QLineEdit* port, QLineEdit* url, TclCloudRec& rec);
// A record without a callback address adopts the component's port and
// address, is written, and shows both; otherwise nothing changes.
void SyncCallBackToEdits(const CloudCallBack& component, TclCloudRec& rec, QLineEdit* port, QLineEdit* url);

// The cloud's state and what to do with it in the future.
void ShowCloudStatus();

// The Database menu's "Backup Database", "Restore Database" and "View Cloud
// Status" enabled and connected.
void installBackupMenu(TcfTabFm& fm);
