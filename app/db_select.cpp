/*
 * Gets the program from its start checks to an open database, and creates, restores or connects to
 * one when there is none. CheckPgmFiles prepares dbObj() and the settings; SelectAndOpenDatabase
 * then repeats the choice until a database opens, the user gives up or an error ends it. The
 * chosen path travels in DataRec, which siOpenQuorvaneDatabaseLocalOrRemote reads, so DataRec must
 * be set before that call. ReselectDatabase runs the same selection again and is also reached from
 * AskNoDataChoice, so one selection can run inside another.
 */
#include "app/db_select.h"
#include "app/backup_commands.h"
#include "app/cloud/cloud_backup_dialog.h"
#include "app/cloud/cloud_startup.h"
#include "app/cloud/cloud_view.h"

#include "app/main_window.h"
#include "app/check_local.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/files/ini.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/files/path_texts.h"
#include "common/forms/please_wait.h"
#include "common/program_records.h"
#include "common/ui/string_list_viewer.h"
#include "database/blank_db.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/network.h"
#include "database/schema_maker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

const QString kDb1 = QStringLiteral("DB1");

// Name and path are set together, because the open uses the path while other steps use the name.
void setDataRecToDb1() {
    DataRec.drDatabaseName = kDb1;
    DataRec.DatabasePF = paGetDbPfFromDBName(kDb1);
}

// A database of this program holds at least one of its tables (the check
// that follows the open makes any that are missing). A database that holds
// none is another program's, or an empty file, and is left as it is. A
// catalogue that cannot be read now (a lock held too long) is left to the
// check to report.
bool holdsProgramTables(SqliteDb& db) {
    StringList required;
    dbLoadRequiredQATblNameSL(required, dbClearRequiredTblNameSL);
    for (int i = 0; i < required.count(); ++i) {
        SqlStatement st(db, SqlText(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? "
                                                   "COLLATE NOCASE"),
                                    {SqlValue(required[i])}));
        // Done means that no row was found. A row or an error ends the search with true, so one
        // table is enough and an unreadable catalogue does not get the file turned away.
        if (st.step() != SqlStatement::Step::Done)
            return true;
    }
    return false;
}

// Without a template there is nothing to copy, so the build starts without a question. With one,
// answer 1 copies it and any other answer builds.
bool askDebugCreate() {
    const QString tpl = paGetBlankDbPF();
    if (!fiFileExists(tpl))
        return BuildBlankDatabase();
    const int answer = DialogMac(QStringLiteral("Debug: How Create Blank Data"),
                                 QStringLiteral("Creating blank data while running on Development Path."), mtConfirmation,
                                 {QStringLiteral("Use %1").arg(tpl), QStringLiteral("Create blank DB1, then copy to %1").arg(tpl)},
                                 0, viNotBeep);
    return answer == 1 ? CopyBlankDatabase() : BuildBlankDatabase();
}

}  // namespace

// --- Program files ------------------------------------------------------------------------

TStartupPgmChecks CheckPgmFiles() {
    if (syParamExists(QStringLiteral("ShowPaths"))) {
        paShowPaths();
        const int answer = DialogMac(QStringLiteral("After Show File Stats"), QStringLiteral("After Show File Stats"),
                                     mtConfirmation, {QStringLiteral("Continue"), QStringLiteral("Halt")}, 0, viNotBeep);
        if (answer == 2) {
            erHaltProgram();
            return stStartupPgmChecksNotOKMsg;
        }
    }
    if (erProgramHalting)
        return stStartupPgmChecksNotOKNoMsg;
    viPleaseWait(QStringLiteral("Checking Program Files"));
    // The main connection is later opened through dbObj(), so this has to run before a database is
    // selected.
    dbObj().Initialize(DM().MainConnection, DM().TempConnection, DataRec.DataProviderName);
    // The second check runs only when the first succeeded, and the settings below are read only
    // when both did.
    const bool ok = paCreateCleanTempPathsOnStartup() && paCheckCreateIniFilesPath();
    if (ok && !erProgramHalting) {
        fiReadComputerCfg(PgmConfigRec);
        ntReadNetworkSettings(NetworkConfig);
    }
    viPleaseWaitOff();
    return ok ? stStartupPgmChecksOK : stStartupPgmChecksNotOKMsg;
}

// --- Choosing and opening ---------------------------------------------------------------------

TstSelOpen SelectAndOpenDatabase() {
    // Cancel is the starting value, so the early returns below report it without setting anything.
    TstSelOpen result = stSelOpenCancel;
    if (erProgramHalting)
        return result;
    try {
        CloudRec = clReadCloudRec();
        bool restoredFromCloud = false;
        // A database chosen in "Select Database" that does not open: its
        // message has said why, and the choice is offered again.
        for (;;) {
            QString pf;
            // A working copy: the global location changes only once a selection has been accepted,
            // so a cancelled dialog leaves it alone.
            TntUseLocalOrNetworkData location = UseLocalOrNetworkData;
            const TdbSelectNewDb selected = ntSelectDatabase(QStringLiteral("use"), location, pf);
            // Only a choice the user was offered may be repeated. A file picked without a dialog
            // could be picked again on each pass, and the loop would not end.
            const bool chosenInDialog = selected == dbSelectOK && ntSelectionWasOffered();
            switch (selected) {
            case dbSelectNoData:
                if (!AskNoDataChoice(pf, &restoredFromCloud))
                    return result;
                // AskNoDataChoice sets the global location for the database it made or restored,
                // so the copy is read again; otherwise the old location would be written back
                // below.
                location = UseLocalOrNetworkData;
                break;
            case dbSelectCancel: return result;
            case dbSelectOK: break;
            }
            // Kept so that a choice that fails to open can be undone in DataRec before the dialog
            // is offered again.
            const QString previousName = DataRec.drDatabaseName;
            const QString previousPF = DataRec.DatabasePF;
            UseLocalOrNetworkData = location;
            DataRec.UseLocalOrNetworkData = location == ntUseNetworkData ? paUseNetworkData : paUseLocalData;
            viBusyOffAll();
            DataRec.drDatabaseName = paGetDbNameFromDbPF(pf);
            DataRec.DatabasePF = pf;
            clWriteCloudRec(CloudRec);
            // Comes after DataRec is filled, since it opens that path itself, and before the real
            // open, since it closes the main connection when it is done.
            ShowCloudViewAtStart();
            // The computer check of a cloud copy shared by several computers;
            // a database just restored from the cloud has been claimed.
            if (!restoredFromCloud && clUsingCloud(CloudRec) && clUsingMultipleCptrs(CloudRec)) {
                CheckCloudCptrAtStartup(pf);
                if (erProgramHalting)
                    return result;
                // Taken from pf once more, so that DataRec agrees with it after the computer
                // check.
                DataRec.drDatabaseName = paGetDbNameFromDbPF(pf);
                DataRec.DatabasePF = pf;
            }
            // A file that does not open is not examined further; the open has
            // shown its one message.
            if (!siOpenQuorvaneDatabaseLocalOrRemote()) {
                if (chosenInDialog && !erProgramHalting) {
                    DataRec.drDatabaseName = previousName;
                    DataRec.DatabasePF = previousPF;
                    continue;
                }
                result = stSelOpenError;
                break;
            }
            // The check makes missing tables, so the fixed table is read only after it has passed.
            if (startServices().runCheckLocal(DataRec.DatabasePF)) {
                result = stSelOpenOK;
                Fxd().ReadFxdTbl();
            } else {
                result = stSelOpenError;
            }
            break;
        }
    } catch (const std::exception& e) {
        // An exception from any step of the selection halts the program, after its text is shown
        // if there is one.
        viInfoIfNotBlank(QString::fromStdString(e.what()));
        erHaltProgram();
    }
    return result;
}

// True means that pathFile names a database to open. False covers the halt button as well as a
// step that failed or was cancelled, and makes SelectAndOpenDatabase return cancel; the halt
// itself is not started here.
bool AskNoDataChoice(QString& pathFile, bool* restoredFromCloud) {
    viBusyOffAll();
    const QString create = QStringLiteral("Create a database");
    const QString restore = QStringLiteral("Restore a database from a Drive");
    const QString cloud = QStringLiteral("Restore a database from the Cloud");
    const QString connect = QStringLiteral("Connect to a database on a network server");
    const QString halt = QStringLiteral("&Halt the program");
    const QStringList buttons{create, restore, cloud, connect, halt};
    const int answer = DialogMac(QStringLiteral("No Data"),
                                 QStringLiteral("There are no %1 databases on this computer.;;Normally you should select ")
                                         .arg(PgmRec.PgmName) +
                                     QLatin1Char('"') + create + QLatin1Char('"'),
                                 mtConfirmation, buttons, 0, viBeep);
    // The number becomes the button's label, so the branches do not depend on the button order:
    // answer 4 gives buttons[3], the network choice. A number outside 1 to 5 counts as halt.
    const QString chosen = answer >= 1 && answer <= buttons.size() ? buttons[answer - 1] : halt;
    if (chosen == create) {
        if (!CreateNewDatabase())
            return false;
        UseLocalOrNetworkData = ntUseLocalData;
        // CreateNewDatabase has left the new file's path in DataRec. It has also opened the file,
        // and the caller opens it again through the usual steps.
        pathFile = DataRec.DatabasePF;
        return true;
    }
    if (chosen == restore) {
        if (!RestoreFromDriveAtStart())
            return false;
        UseLocalOrNetworkData = ntUseLocalData;
        pathFile = DataRec.DatabasePF;
        return true;
    }
    if (chosen == cloud) {
        QString restored;
        if (!ShowCloudRestoreNoDataDlg(restored))
            return false;
        UseLocalOrNetworkData = ntUseLocalData;
        // DataRec is filled before the computer name is uploaded, because the upload is given the
        // database name from it.
        DataRec.DatabasePF = restored;
        DataRec.drDatabaseName = paGetDbNameFromDbPF(restored);
        if (!UploadCptrNameAtStartup(DataRec.drDatabaseName))
            return false;
        // Set only after the upload succeeded; it makes SelectAndOpenDatabase leave out the
        // computer check for this copy. The pointer may be null.
        if (restoredFromCloud)
            *restoredFromCloud = true;
        pathFile = restored;
        return true;
    }
    if (chosen == connect) {
        // ReselectDatabase runs a whole selection of its own, which sets the location, so this
        // branch only passes the path on.
        if (!ntEditNetworkSettings() || !ReselectDatabase())
            return false;
        pathFile = DataRec.DatabasePF;
        return true;
    }
    return false;
}

bool siOpenQuorvaneDatabaseLocalOrRemote() {
    if (!dbObj().OpenMainConnection(DataRec.DatabasePF, DbOpenMode::OpenExisting))
        return false;
    if (!holdsProgramTables(dbObj().main())) {
        // Closed again before the message, so a refused file does not stay open as the main
        // connection.
        dbObj().CloseMainConnection();
        viBusyOffAll();
        viInfoNoBeep(dbNotProgramDatabaseText(DataRec.DatabasePF));
        return false;
    }
    // Applied after every successful open, so the connection follows the current CloudReadOnly
    // value.
    dbObj().main().setReadOnlyMarked(CloudReadOnly);
    return true;
}

// --- A new database ---------------------------------------------------------------------------

bool CreateNewDatabase() {
    viPleaseWait(QStringLiteral("Creating new database"));
    bool ok = false;
    if (syParamExists(QStringLiteral("CreateBlankDb")))
        ok = askDebugCreate();
    else
        ok = CopyBlankDatabase() || BuildBlankDb1();
    viPleaseWaitOff();
    return ok && siOpenQuorvaneDatabaseLocalOrRemote();
}

bool CopyBlankDatabase() {
    // Must come first, since the copy's destination is the path it puts in DataRec.
    setDataRecToDb1();
    const bool ok = CopyBlankDbTo(DataRec.DatabasePF);
    viPleaseWaitOff();
    return ok;
}

bool BuildBlankDb1() {
    setDataRecToDb1();
    // The database file needs its folder, so a folder that cannot be created ends the build before
    // the file is tried.
    if (!fiCreateDir(paGetDatabasesPath(), viNotShowMsg))
        return false;
    const bool ok = dbMakeBlankDatabase(DataRec.DatabasePF);
    viPleaseWaitOff();
    return ok;
}

// Never returns true: a failed build gives false, and a successful one lists the file and then
// throws to end the run.
bool BuildBlankDatabase() {
    if (!BuildBlankDb1())
        return false;
    slShowArr(QStringLiteral("Files Copied"), QStringLiteral("Blank DB's created"), {DataRec.DatabasePF}, viNotBeep);
    throw EStartDatErr(QStringLiteral("Debug: Terminate after CreateBlankDB"));
}

void ShowCloudViewAtStart() {
    if (!syParamExists(QStringLiteral("ViewCloudOnStartup")))
        return;
    // A failure is only reported; the view is shown and the connection closed in either case.
    if (!siOpenQuorvaneDatabaseLocalOrRemote() || !startServices().runCheckLocal(DataRec.DatabasePF))
        viInfo(QStringLiteral("ViewCloudOnStartup, Could not open DB"));
    ShowCloudView();
    dbObj().CloseMainConnection();
}

bool ReselectDatabase() {
    if (SelectAndOpenDatabase() != stSelOpenOK)
        return false;
    // The main window may not exist yet when this runs during the start, so the caption is set
    // only if there is one.
    if (TcfTabFm* fm = cfTabFm())
        startServices().setMainFormCaption(*fm);
    paShowCurrentDatabase();
    return true;
}
