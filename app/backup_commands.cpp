/*
 * Runs the backup and restore commands from the question to the finished file. The menu's two
 * database commands pass through runDatabaseCommand, which saves and checks first; then a question
 * picks drive, local copy or cloud, and the choice leads to a file dialog here or to a cloud
 * dialog through replaceable targets. CloudRec is the shared state: it decides which target is
 * offered first, and a backup to disk writes it back. The restore at start builds a new database
 * file and only then points DataRec at it. The rest installs hooks for the database layer and ties
 * the cloud settings to their edits.
 */
#include "app/backup_commands.h"

#include "app/cloud/cloud_backup_dialog.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/start_sequence.h"
#include "app/start_services.h"
#include "app/video_help.h"
#include "app/wiring/entry_points.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/forms/edit_modes.h"
#include "common/forms/form_sizes.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/small_editors.h"
#include "database/backup.h"
#include "database/cloud_session.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/db_services.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QLineEdit>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// These captions are also the keys by which the questions recognise the chosen button, so a button
// list and its comparisons must use the same constant.
const QString kDriveBackup = QStringLiteral("Backup to a USB Drive");
const QString kCloudBackup = QStringLiteral("Backup to the Cloud");
const QString kDriveRestore = QStringLiteral("Restore from a USB Drive");
const QString kLocalRestore = QStringLiteral("Restore a Locally Saved Backup");
const QString kCloudRestore = QStringLiteral("Restore from the Cloud");
const QString kHelp = QStringLiteral("Help");
const QString kCancel = QStringLiteral("&Cancel");
// Also compared with CloudRec.CloudNumCptrs in BackupToDisk, so this text must stay equal to the
// stored setting.
const QString kMultiple = QStringLiteral("2 or 3 Computers");

// False counts as "not backed up", so OfferBackupOnClose keeps the program open after this
// message.
bool cloudNotAvailable(TclBackupRestoreFrom) {
    viInfo(QStringLiteral("The cloud is not available in this build yet."));
    return false;
}

// One dialog serves both directions; the TclBackupRestoreFrom argument tells it which one is
// wanted.
CloudDialogTargets makeDefaults() { return {ShowCloudBackupDialog, ShowCloudBackupDialog}; }

const ResetRegistration kResets{"cloudDialogTargets", resetCloudDialogTargets, ResetStage::Services};

// The caption of the chosen button, "" when none was chosen.
QString chosenButton(const QStringList& buttons, int answer) {
    // Answers count from 1: answer 2 of {cloud, drive, help, cancel} gives buttons[1], the drive.
    // Any number outside the list gives an empty text, which equals no caption and so falls
    // through to the caller's last return.
    return answer >= 1 && answer <= buttons.size() ? buttons[answer - 1] : QString();
}

QString databaseFilter() { return DataRec.DBFilter; }

}  // namespace

CloudDialogTargets& cloudDialogTargets() {
    static CloudDialogTargets t = makeDefaults();
    return t;
}

void resetCloudDialogTargets() { cloudDialogTargets() = makeDefaults(); }

bool ShowCloudBackupDlg(TclBackupRestoreFrom from) {
    const auto& f = cloudDialogTargets().ShowCloudBackupDlg;
    return f ? f(from) : cloudNotAvailable(from);
}

bool ShowCloudRestoreDlg(TclBackupRestoreFrom from) {
    const auto& f = cloudDialogTargets().ShowCloudRestoreDlg;
    return f ? f(from) : cloudNotAvailable(from);
}

// When both flags are set the drive still comes first.
bool CloudComesFirst(const TclCloudRec& rec) { return rec.UsingDropBox && !rec.UsingDrive; }

TclBackupRestoreUse AskBackupTarget() {
    const bool cloudFirst = CloudComesFirst(CloudRec);
    const QStringList buttons = cloudFirst ? QStringList{kCloudBackup, kDriveBackup, kHelp, kCancel}
                                           : QStringList{kDriveBackup, kCloudBackup, kHelp, kCancel};
    // The order of the buttons changes with CloudComesFirst, so the answer is turned into its
    // caption before it is compared; a fixed number would mean the drive for one user and the
    // cloud for another.
    const QString chosen = chosenButton(buttons, viAskDlg(QStringLiteral("Backup"),
                                                          cloudFirst ? QStringLiteral("Backup to Cloud or USB Drive")
                                                                     : QStringLiteral("Backup to USB Drive or Cloud"),
                                                          buttons, 0, viNotBeep));
    if (chosen == kDriveBackup)
        return clUseUSBDrive;
    if (chosen == kCloudBackup)
        return clUseCloud;
    if (chosen == kHelp)
        ShowHelpNum(BackupHelpTopic);
    return clCancel;
}

TclBackupRestoreUse AskRestoreSource() {
    const QStringList buttons = CloudComesFirst(CloudRec)
                                    ? QStringList{kCloudRestore, kDriveRestore, kLocalRestore, kHelp, kCancel}
                                    : QStringList{kDriveRestore, kLocalRestore, kCloudRestore, kHelp, kCancel};
    const QString chosen = chosenButton(
        buttons, viAskDlg(QStringLiteral("Restore"), QStringLiteral("Restore a Database"), buttons, 0, viNotBeep));
    if (chosen == kDriveRestore)
        return clUseUSBDrive;
    if (chosen == kLocalRestore)
        return clUseLocallySavedBackup;
    if (chosen == kCloudRestore)
        return clUseCloud;
    // Help ends the question instead of asking again, so the command does nothing more after the
    // topic opens.
    if (chosen == kHelp)
        ShowHelpNum(RestoreHelpTopic);
    return clCancel;
}

void BackupDatabase() {
    switch (AskBackupTarget()) {
    case clUseUSBDrive:
        BackupToDisk();
        break;
    case clUseCloud:
        ShowCloudBackupDlg(clBackup);
        break;
    // clCancel lands here, after Cancel as well as after Help.
    default:
        break;
    }
}

void RestoreDatabase() {
    switch (AskRestoreSource()) {
    case clUseUSBDrive:
        RestoreFromFile();
        break;
    case clUseLocallySavedBackup:
        RestoreLocalBackup();
        break;
    case clUseCloud:
        ShowCloudRestoreDlg(clRestoreFromMenu);
        break;
    default:
        break;
    }
}

void SetBackedUpToDrive() {
    // The two flags change together: with UsingDropBox off, CloudComesFirst is false and the next
    // question offers the drive first.
    CloudRec.UsingDrive = true;
    CloudRec.UsingDropBox = false;
    clWriteCloudRec(CloudRec);
}

bool BackupToDisk() {
    // A working copy for the dialog; CloudRec keeps its old folder until the backup has succeeded.
    QString dir = CloudRec.BackupInitDir;
    QString fileName = BackupFileName();
    if (!fiSelectSaveFile(QStringLiteral("Backup Data Files"), databaseFilter(), DataRec.DBExt, NotForceExt, dir,
                          fileName))
        return false;
    // The name may be absolute or relative to dir: "a.bak" with dir "/media/usb" becomes
    // "/media/usb/a.bak", while "/home/a.bak" is taken as it is.
    const QString target = QFileInfo(fileName).isAbsolute() ? fileName : dir + QLatin1Char('/') + fileName;
    // A value here is the reason for a failure; an empty optional means success.
    if (const std::optional<QString> error = BackupDatabaseToFile(target)) {
        viInfo(QStringLiteral("We could not back up your database.;;%1").arg(*error));
        return false;
    }
    // Set in memory only; each way out below writes the record, either directly or through
    // SetBackedUpToDrive.
    CloudRec.BackupInitDir = dir;
    // SetBackedUpToDrive would switch the cloud off, so a user who shares the database between
    // computers is asked first. For others the switch happens without a question.
    if (CloudRec.UsingDropBox && CloudRec.CloudNumCptrs == kMultiple) {
        const int answer = viAskDlg(QStringLiteral("Backing up to Disk"),
                                    QStringLiteral("Your database is backed up to your computer.;;You are using 2 or 3 "
                                                   "Computers with the cloud.;What do you want to do in the future?"),
                                    {QStringLiteral("Continue using 2 or 3 Computers with the cloud"),
                                     QStringLiteral("Stop using 2 or 3 Computers with the cloud")},
                                    0, viNotBeep);
        // Only the first button keeps the cloud flags; any other answer switches to the drive. The
        // backup itself is already done, so the result is true either way.
        if (answer == 1)
            clWriteCloudRec(CloudRec);
        else
            SetBackedUpToDrive();
        return true;
    }
    SetBackedUpToDrive();
    viInfo(QStringLiteral("Your database is backed up."));
    return true;
}

namespace {

bool restoreFrom(QString dir) {
    QString fileName;
    if (!fiSelectFile(QStringLiteral("Select Database File"), databaseFilter(), dir, fileName))
        return false;
    const QString overwrite = QStringLiteral("Overwrite my %1 data").arg(PgmRec.PgmName);
    const int answer = viAskDlg(QStringLiteral("Restore Database"),
                                QStringLiteral("Warning: Restoring the database from file;\"%1\",;will overwrite your "
                                               "%2 data.")
                                    .arg(fileName, PgmRec.PgmName),
                                {overwrite, kCancel}, 2, viNotBeep);
    if (answer != 1)
        return true;
    RestoreDatabaseFromFile(fileName);
    return true;
}

}  // namespace

bool RestoreFromFile() { return restoreFrom(QString()); }

bool RestoreLocalBackup() { return restoreFrom(paGetLocalBackupsPath()); }

// Picks a file, settles a name, copies into a work file, checks that and renames it into place.
// DataRec changes only after the rename has succeeded, so every false return leaves it pointing
// where it did.
bool RestoreFromDriveAtStart() {
    QString dir = CloudRec.BackupInitDir;
    QString fileName;
    if (!fiSelectFile(QStringLiteral("Select Database File"), databaseFilter(), dir, fileName))
        return false;
    QString name = ProposedDbNameFromFile(fileName);
    QString target;
    // Runs until the name gives a usable path or the user cancels. name is edited in place, so a
    // refused name comes back for correction instead of the first proposal.
    for (;;) {
        if (!edEditOneString(QStringLiteral("Database Name"), QStringLiteral("Choose a name for the Database"), name,
                             25, edDbName))
            return false;
        // Only a name that stays inside the databases folder.
        target = stBlank(name) || !fiIsValidEntryName(name + DataRec.DBDotExt)
                     ? QString()
                     : fiPathInFolder(QStringLiteral("RestoreFromDriveAtStart"), paGetDatabasesPath(), name,
                                      DataRec.DBDotExt);
        if (!target.isEmpty())
            break;
        viInfo(QStringLiteral("\"%1\" can't be used as a database name.").arg(name));
    }
    // The folder must exist before the work file is created, because that file lies beside the
    // target.
    if (!fiCreateDir(paGetDatabasesPath(), viShowMsg))
        return false;
    // Copied beside its place, checked, then renamed into it.
    QString tempPF;
    // The result and the path live outside the block because temp does not. The end of the block
    // closes the file, so buffered bytes are written out before RestoreFileProblem opens it by its
    // path.
    bool copied = false;
    {
        // Written into the work copy only: a killed start leaves nothing else.
        QTemporaryFile temp(dbWorkFileTemplate(target, DbWorkKind::Restore));
        if (!temp.open()) {
            viInfo(QStringLiteral("We could not restore your database.;;") + temp.errorString());
            return false;
        }
        // Without this the destructor would delete the copy at the end of the block, before it is
        // checked and renamed. From here on the function must remove it itself, which the problem
        // branch below does.
        temp.setAutoRemove(false);
        tempPF = temp.fileName();
        copied = CopyFileInto(fileName, temp);
    }
    std::optional<QString> problem;
    if (!copied)
        problem = QStringLiteral("\"%1\" could not be copied.").arg(fileName);
    else
        problem = RestoreFileProblem(tempPF, fileName);
    // Reached with an unchanged problem only when the copy and its check went well. Both paths lie
    // side by side, so this is a rename rather than a second copy, and the target never shows a
    // half-written database.
    if (!problem && std::rename(QFile::encodeName(tempPF).constData(), QFile::encodeName(target).constData()) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    if (problem) {
        // Covers all three failures: an incomplete copy, a copy that did not pass the check and a
        // failed rename.
        QFile::remove(tempPF);
        viInfo(QStringLiteral("We could not restore your database.;;") + *problem);
        return false;
    }
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DataRec.DatabasePF = target;
    // Only the last suffix is dropped: "My.Homes.db" gives "My.Homes".
    DataRec.drDatabaseName = QFileInfo(target).completeBaseName();
    return true;
}

// The result is the permission to close, so a backup's own success is passed straight on. An
// answer that matches no caption counts as remaining.
bool OfferBackupOnClose() {
    const QString close = QStringLiteral("Close the program");
    const QString drive = QStringLiteral("Backup to a USB Drive, then close");
    const QString cloud = QStringLiteral("Backup to the Cloud, then close");
    const QString remain = QStringLiteral("Remain in the program");
    const QStringList buttons =
        CloudComesFirst(CloudRec) ? QStringList{close, cloud, drive, remain} : QStringList{close, drive, cloud, remain};
    const QString chosen = chosenButton(buttons, viAskDlg(QStringLiteral("Close %1").arg(PgmRec.PgmName),
                                                          QStringLiteral("You should backup your data every day."),
                                                          buttons, 0, viNotBeep));
    if (chosen == close)
        return true;
    if (chosen == drive)
        return BackupToDisk();
    if (chosen == cloud)
        return ShowCloudBackupDlg(clBackup);
    return false;
}

void installBackupServices() {
    clSelectCloudDb = SelectCloudDb;
    // HelpAddresses is asked at each call, so the number is not frozen at installation.
    dbServices().supportTelephone = [] { return HelpAddresses().Telephone; };
    // The browser sign-in's wait with its Cancel.
    static QPointer<QProgressDialog> wait;
    dbServices().showCancelableWait = [](const QString& text, const std::function<void()>& cancel) {
        // At most one wait dialog exists: a second call replaces the first.
        delete wait;
        // The range 0 to 0 gives a busy indicator, since the length of the wait is unknown.
        wait = new QProgressDialog(text, QStringLiteral("Cancel"), 0, 0);
        wait->setObjectName(QStringLiteral("CloudSignInWait"));
        wait->setWindowTitle(PgmRec.PgmName);
        wait->setWindowModality(Qt::ApplicationModal);
        // By default a QProgressDialog holds back for a few seconds; zero makes the Cancel button
        // available at once.
        wait->setMinimumDuration(0);
        // cancel is captured by value because the reference parameter may be gone by the time the
        // button is pressed. The dialog as context ends the connection with it.
        QObject::connect(wait, &QProgressDialog::canceled, wait, [cancel] { cancel(); });
        wait->show();
    };
    // Deleted rather than closed, because closing a QProgressDialog emits canceled and would run
    // the cancel callback after a normal end.
    dbServices().hideCancelableWait = [] { delete wait; };
    dbServices().askCptrName = [](const QString& caption, const QString& prompt, int maxLen,
                                  const QString& text) -> std::optional<QString> {
        QString value = text;
        // The main window may not be there yet.
        const bool skipped = fmSkipDialogSizing;
        // The old value is put back right after the dialog, whichever button ended it, so other
        // dialogs are sized as before.
        fmSkipDialogSizing = true;
        const bool ok = edEditOneString(caption, prompt, value, maxLen, edStr);
        fmSkipDialogSizing = skipped;
        // An empty optional means Cancel; an accepted empty text is still returned as a value.
        if (!ok)
            return std::nullopt;
        return value;
    };
}

void AskNumberOfCptrs(QLineEdit* edit) {
    if (const std::optional<QString> answer = clAskNumberOfCptrs(); answer && edit)
        edit->setText(*answer);
}

namespace {

// Opens the number-of-computers question on a click or a key in the edit.
class NumberOfCptrsFilter : public QObject {
public:
    // The edit is the parent, so the filter is deleted with it and m_edit cannot outlive its
    // target.
    explicit NumberOfCptrsFilter(QLineEdit* edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_edit && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
            // Tab and Shift+Tab still move on.
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                    return false;
            }
            AskNumberOfCptrs(m_edit);
            // True swallows the event, so the edit itself never sees the click or key that opened
            // the question.
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_edit;
};

}  // namespace

void installNumberOfCptrsEdit(QLineEdit* edit) {
    if (!edit)
        return;
    edit->setReadOnly(true);
    QAction* ellipsis = edit->addAction(QIcon(), QLineEdit::TrailingPosition);
    ellipsis->setObjectName(QStringLiteral("NumberOfCptrsEllipsis"));
    ellipsis->setText(QStringLiteral("..."));
    ellipsis->setToolTip(QStringLiteral("Number of Computers"));
    // The ellipsis button is a separate child widget whose clicks do not pass through the edit's
    // event filter, so it needs its own connection.
    QObject::connect(ellipsis, &QAction::triggered, edit, [edit] { AskNumberOfCptrs(edit); });
    edit->installEventFilter(new NumberOfCptrsFilter(edit));
}

// The four edits must exist; none is checked for null. rec receives the fresh record, so unsaved
// changes in it are lost.
void LoadCloudRecToEdits(QLineEdit* numCptrs, QLineEdit* cptrName, QLineEdit* port, QLineEdit* url, TclCloudRec& rec) {
    rec = clReadCloudRec();
    numCptrs->setText(rec.CloudNumCptrs);
    cptrName->setText(rec.CptrName);
    port->setText(QString::number(rec.CallBackPort));
    url->setText(rec.CallBackURL);
}

void SaveEditsToCloudRec(QLineEdit* numCptrs, QLineEdit* cptrName, QLineEdit* port, QLineEdit* url, TclCloudRec& rec) {
    // Starting from the stored record keeps the fields that have no edit here.
    rec = clReadCloudRec();
    rec.CloudNumCptrs = numCptrs->text();
    rec.CptrName = cptrName->text();
    bool isNumber = false;
    // " 8080 " gives 8080; "80a" and an empty text are no numbers and give 0.
    const int n = port->text().trimmed().toInt(&isNumber);
    rec.CallBackPort = isNumber ? n : 0;
    rec.CallBackURL = url->text();
    clWriteCloudRec(rec);
}

void SyncCallBackToEdits(const CloudCallBack& component, TclCloudRec& rec, QLineEdit* port, QLineEdit* url) {
    // The address alone decides: when it is blank, a port already in the record is replaced too,
    // so that port and address come from the same component.
    if (stNotBlank(rec.CallBackURL))
        return;
    rec.CallBackPort = component.port;
    rec.CallBackURL = component.url;
    clWriteCloudRec(rec);
    port->setText(QString::number(rec.CallBackPort));
    url->setText(rec.CallBackURL);
}

void ShowCloudStatus() {
    const QString caption = QStringLiteral("Using the Cloud");
    if (clUsingCloud(CloudRec)) {
        const QString n = clUsingMultipleCptrs(CloudRec) ? kMultiple : QStringLiteral("1 Computer");
        const int answer = viAskDlg(
            caption, QStringLiteral("You are using %1 with the cloud.;What do you want to do in the future?").arg(n),
            {QStringLiteral("Continue using %1 with the cloud").arg(n),
             QStringLiteral("Stop using %1 with the cloud").arg(n)},
            0, viNotBeep);
        // Only an explicit second button changes the settings; every other answer leaves the cloud
        // as it was.
        if (answer == 2) {
            SetBackedUpToDrive();
            viInfo(QStringLiteral("Cloud synchronization has been turned off"));
        }
        return;
    }
    if (viAskDlg(caption, QStringLiteral("You are not currently using the cloud."),
                 {QStringLiteral("View the Cloud Help Video"), kCancel}, 2, viNotBeep) == 1)
        ShowHelpVideo(QStringLiteral("qaGt1CptrCloud"));
}

namespace {

// Save first, the start's checks, the command; then the database opened and
// checked again and the list reloaded.
void runDatabaseCommand(TcfTabFm& fm, const std::function<void()>& command) {
    // The checks run only after a successful save, and the command only after both, so it works on
    // a database that holds the user's latest changes.
    if (!SaveChangesBeforeAction(fm.PropTree()) || !StartupChecksPassed(fm))
        return;
    command();
    RefreshCaptionAfterEvents();
    // The command may leave the connection closed; an open one is kept. DatabasePF is read after
    // the command, so a path changed by it is the one used.
    if (!dbObj().MainConnectionIsActive())
        dbObj().OpenMainConnection(DataRec.DatabasePF);
    // The commands report no result, so the check and the reload also follow a cancelled question.
    startServices().runCheckLocal(DataRec.DatabasePF);
    startServices().reloadPropTree(fm);
}

}  // namespace

void installBackupMenu(TcfTabFm& fm) {
    // The handlers run long after this function has returned, so they hold a pointer to the
    // window. As the context of the connections, the window also ends them when it is destroyed.
    TcfTabFm* window = &fm;
    const struct {
        const char* name;
        std::function<void()> run;
    } items[] = {
        {"BackupDatabase1", [window] { runDatabaseCommand(*window, BackupDatabase); }},
        {"RestoreDatabase1", [window] { runDatabaseCommand(*window, RestoreDatabase); }},
        {"ViewCloudStatusMenu", [] { ShowCloudStatus(); }},
    };
    for (const auto& item : items) {
        QAction* action = fm.menuItem(QString::fromLatin1(item.name));
        // A window without this item is tolerated; the others are still connected.
        if (!action)
            continue;
        action->setEnabled(true);
        // connect copies item.run, so the local table may go out of scope.
        QObject::connect(action, &QAction::triggered, &fm, item.run);
    }
}
