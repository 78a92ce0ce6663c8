/*
 * Decides which database file the program opens and keeps the server folder setting in step with
 * that choice. ntSelectDatabase lists the local and the server folder, stores the results in the
 * three counts, and either takes the single file found or calls a dialog through the services
 * table. The menu actions later change the same counts and NetworkConfig, so the counts are only
 * as fresh as the last listing or action. A selection reports its location through the caller's
 * reference and does not set UseLocalOrNetworkData by itself.
 */
#include "database/network.h"

#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/files/path_texts.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "database/db_obj.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TntConfigRec NetworkConfig;
TntUseLocalOrNetworkData UseLocalOrNetworkData = ntUseLocalData;
int LocalDbCount = 0;
int NetworkDbCount = 0;
int TotalDbCount = 0;

namespace {

const QString kSection = QStringLiteral("Network");
const QString kServerKey = QStringLiteral("ServerName");
const QString kAgentKey = QStringLiteral("LastAgentID");

NetworkServices defaultNetworkServices() {
    NetworkServices s;
    // Each slot gets a function that cancels, so callers can run it without a test; calling an
    // empty std::function would throw.
    s.execSelNet1 = [](TntUseLocalOrNetworkData, const QString&, const StringList&, QString&) { return dbSelectCancel; };
    s.execSelNet2 = [](const QString&, const StringList&, const StringList&, TntUseLocalOrNetworkData&, QString&) {
        return dbSelectCancel;
    };
    s.execEdDBPath = [](TntConfigRec&) { return false; };
    return s;
}

NetworkServices& services() {
    // Built on the first call, so the table is ready even when code in another file asks for it
    // during static initialization.
    static NetworkServices s = defaultNetworkServices();
    return s;
}

QString cleanFolder(const QString& path) {
    if (path.trimmed().isEmpty())
        return {};
    // Trimming comes first, then slashes, then cleanPath, which drops a trailing slash: " /mnt/db/
    // " becomes "/mnt/db". A root such as "/" keeps its slash, which is why callers look for one
    // before adding it.
    return QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
}

// Path-files of the database files directly in a folder, by name.
void listDatabaseFiles(const QString& folder, StringList& pfs) {
    // Cleared before the listing, so a folder that cannot be listed gives an empty list and not
    // the files of an earlier call.
    pfs.clear();
    StringList names;
    if (!paGetDatabaseFiles(folder, names))
        return;
    for (int i = 0; i < names.count(); ++i) {
        const QString entry = names[i];
        pfs.add(QFileInfo(entry).isAbsolute() ? entry : QDir(folder).filePath(entry));
    }
}

bool serverFolderReachable(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && QDir(folder).isReadable();
}

}  // namespace

NetworkServices& networkServices() { return services(); }
// Assigns into the same static object: references from networkServices() stay valid, but dialogs
// installed earlier are replaced by the cancelling defaults.
void resetNetworkServices() { services() = defaultNetworkServices(); }

void resetNetworkGlobals() {
    NetworkConfig = {};
    UseLocalOrNetworkData = ntUseLocalData;
    LocalDbCount = 0;
    NetworkDbCount = 0;
    TotalDbCount = 0;
}

// --- Settings ------------------------------------------------------------------------

void ntReadNetworkSettings(TntConfigRec& rec) {
    // The result is not tested here because the save at the end makes the same check and skips the
    // writing.
    paCheckCreateIniFilesPath();
    {
        // The inner block ends this reader before ntSaveNetworkSettings opens the same file for
        // writing.
        const IniFile ini(paGetUserIniPF());
        rec.ServerDataPath = ini.readString(kSection, kServerKey, QString());
        rec.LastAgentID = ini.readInteger(kSection, kAgentKey, 0);
    }
    ntSaveNetworkSettings(rec);
}

void ntSaveNetworkSettings(const TntConfigRec& rec) {
    // Without a settings folder the values live on only in the record; the caller is not told.
    if (!paCheckCreateIniFilesPath())
        return;
    IniFile ini(paGetUserIniPF());
    ini.writeInteger(kSection, kAgentKey, rec.LastAgentID);
    ini.writeString(kSection, kServerKey, rec.ServerDataPath);
    ini.save();
}

QString ntServerFolder(const TntConfigRec& rec) {
    const QString folder = cleanFolder(rec.ServerDataPath);
    if (folder.isEmpty())
        return {};
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool ntIsServerPath(const QString& path) {
    // Tested on the raw text, because cleanFolder may turn the leading backslashes into slashes.
    if (path.startsWith(QLatin1String("\\\\")))
        return true;
    const QString server = cleanFolder(NetworkConfig.ServerDataPath);
    const QString p = cleanFolder(path);
    if (server.isEmpty() || p.isEmpty())
        return false;
    // The slash closes the folder name: with the server at "/mnt/db", "/mnt/db/a" is inside but
    // "/mnt/db2/a" is not.
    return p == server || p.startsWith(server.endsWith(QLatin1Char('/')) ? server : server + QLatin1Char('/'));
}

QString ntDbLocationStr() {
    return UseLocalOrNetworkData == ntUseLocalData ? QStringLiteral("on this Computer")
                                                   : QStringLiteral("on the Network");
}

QString ntGetDbLocationCaption() { return NetworkDbCount <= 0 ? QString() : ntDbLocationStr(); }

void installNetworkServices() {
    commonServices().upward.ntIsUNCPath = ntIsServerPath;
    commonServices().upward.ntGetDbLocationStr = ntDbLocationStr;
}

// --- Listing and choosing --------------------------------------------------------------

void ntCheckServerDatabases(StringList& networkPFs) {
    networkPFs.clear();
    for (;;) {
        // Worked out again on each pass, and a blank setting ends the check without a message.
        const QString folder = ntServerFolder(NetworkConfig);
        if (folder.isEmpty())
            return;
        if (serverFolderReachable(folder)) {
            listDatabaseFiles(folder, networkPFs);
            return;
        }
        // Answers count the buttons from 1 in the order listed, so moving a button means changing
        // the cases below.
        const int answer = DialogMac(QStringLiteral("Network Server Unavailable"),
                                     QStringLiteral("We are unable to connect with the network server.;;Server DB Path: ") +
                                         NetworkConfig.ServerDataPath,
                                     mtWarning,
                                     {QStringLiteral("Try again"), QStringLiteral("Ignore the Server this time"),
                                      QStringLiteral("Never check the Server again"), QStringLiteral("Help")},
                                     0, viBeep);
        switch (answer) {
        // Inside the switch, continue acts on the surrounding loop and tests the folder again; the
        // other answers leave with an empty list.
        case 1: continue;
        case 3:
            NetworkConfig.ServerDataPath.clear();
            ntSaveNetworkSettings(NetworkConfig);
            return;
        case 4: ntShowNetworkHelp(); return;
        default: return;
        }
    }
}

// The two counts pick the branch: 0 and 0 gives dbSelectNoData, 1 and 1 the dialog with both
// lists, 2 and 0 or 0 and 2 the dialog with one list, and 1 and 0 or 0 and 1 takes the file
// without asking.
TdbSelectNewDb ntSelectDatabase(const QString& wishTo, TntUseLocalOrNetworkData& location, QString& selectedPF) {
    StringList localPFs;
    StringList networkPFs;
    listDatabaseFiles(paGetDatabasesPath(), localPFs);
    ntCheckServerDatabases(networkPFs);
    LocalDbCount = localPFs.count();
    NetworkDbCount = networkPFs.count();
    TotalDbCount = LocalDbCount + NetworkDbCount;

    if (LocalDbCount == 0 && NetworkDbCount == 0)
        return dbSelectNoData;
    if (LocalDbCount > 0 && NetworkDbCount > 0) {
        // The dialog works on copies, so cancelling leaves the caller's location and path-file as
        // they were.
        TntUseLocalOrNetworkData chosenAt = location;
        QString pf;
        const TdbSelectNewDb r = services().execSelNet2(wishTo, localPFs, networkPFs, chosenAt, pf);
        if (r == dbSelectOK) {
            selectedPF = pf;
            location = chosenAt;
        }
        return r;
    }
    if (LocalDbCount == 0 && NetworkDbCount >= 2) {
        // Here the dialog gets the caller's selectedPF directly, and location is set whatever the
        // answer; callers should look at the result first.
        const TdbSelectNewDb r = services().execSelNet1(ntUseNetworkData, wishTo, networkPFs, selectedPF);
        location = ntUseNetworkData;
        return r;
    }
    if (LocalDbCount >= 2 && NetworkDbCount == 0) {
        const TdbSelectNewDb r = services().execSelNet1(ntUseLocalData, wishTo, localPFs, selectedPF);
        location = ntUseLocalData;
        return r;
    }
    // Only 1 and 0 or 0 and 1 get this far, so index 0 exists in the list that is used.
    if (NetworkDbCount == 1) {
        selectedPF = networkPFs[0];
        location = ntUseNetworkData;
    } else {
        selectedPF = localPFs[0];
        location = ntUseLocalData;
    }
    return dbSelectOK;
}

// Reads the live total, so after ntStopUsingServer or ntAskDeleteLocalDb it follows the changed
// counts and not the last choice.
bool ntSelectionWasOffered() { return TotalDbCount >= 2; }

// --- The Network menu -------------------------------------------------------------------

bool ntEditNetworkSettings() {
    if (!NetworkConfig.ServerDataPath.trimmed().isEmpty())
        return ntAskServerPathAction();
    const bool ok = services().execEdDBPath(NetworkConfig);
    // The offer comes only when a server folder was set where none was before, and only if the
    // last listing found local files.
    if (ok && LocalDbCount > 0)
        ntAskDeleteLocalDb();
    return ok;
}

bool ntAskServerPathAction() {
    const int answer = DialogMac(QStringLiteral("Server Database Path"),
                                 QStringLiteral("Server DB Path: ") + NetworkConfig.ServerDataPath, mtConfirmation,
                                 {QStringLiteral("Edit the Server DB Path"), QStringLiteral("Stop using the network server"),
                                  QStringLiteral("Help"), QStringLiteral("&Cancel")},
                                 0, viBeep);
    switch (answer) {
    // OK with the folder left blank gives false, the same as cancelling.
    case 1: return services().execEdDBPath(NetworkConfig) && !NetworkConfig.ServerDataPath.trimmed().isEmpty();
    case 2: ntStopUsingServer(); return true;
    case 3: ntShowNetworkHelp(); return false;
    default: return false;
    }
}

void ntStopUsingServer() {
    // Both counts change together to keep the total equal to local plus server.
    NetworkDbCount = 0;
    TotalDbCount = LocalDbCount;
    UseLocalOrNetworkData = ntUseLocalData;
    NetworkConfig.ServerDataPath.clear();
    ntSaveNetworkSettings(NetworkConfig);
    if (LocalDbCount == 0)
        viInfoNoBeep(QStringLiteral("Because you stopped using the network server;and there are no databases on this "
                                    "computer,;we will create a new blank database for you."));
}

bool ntMoveLocalDatabasesToBackups(StringList& moved) {
    moved.clear();
    StringList localPFs;
    listDatabaseFiles(paGetDatabasesPath(), localPFs);
    // Nothing to move counts as success, and no backup folder is made for it.
    if (localPFs.count() == 0)
        return true;
    if (!paCreateDir(paGetLocalBackupsPath()))
        return false;
    for (int i = 0; i < localPFs.count(); ++i) {
        const QString pf = localPFs[i];
        const QString name = paGetDbNameFromDbPF(pf);
        QString target = paGetLocalBackupDTPF(name);
        // Two moves within one second keep both files.
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = paGetLocalBackupDTPF(name + QLatin1Char('_') + QString::number(n));
        // An empty target passes the exists loop and is caught here. QFile::rename does not
        // overwrite an existing file; it returns false.
        if (target.isEmpty() || !QFile::rename(pf, target)) {
            viErrorMsg(QStringLiteral("ntAskDeleteLocalDb, could not move \"%1\" to \"%2\"").arg(pf, target));
            return false;
        }
        // A journal left beside the file goes with it.
        if (QFileInfo::exists(pf + QStringLiteral("-journal")))
            QFile::rename(pf + QStringLiteral("-journal"), target + QStringLiteral("-journal"));
        // Added only after the rename worked, so on failure the list still names the files already
        // moved.
        moved.add(target);
    }
    return true;
}

void ntAskDeleteLocalDb() {
    const int answer = DialogMac(
        QStringLiteral("Local Database Status"),
        QStringLiteral("You now have access to a database on the server,;but there is still a database on this "
                       "computer.;;If will only be accessing the network database,;you should delete the database "
                       "from this computer."),
        mtConfirmation,
        {QStringLiteral("Delete the database from this computer"), QStringLiteral("Leave the database on this computer")},
        0, viBeep);
    if (answer != 1 || !viYesNoNoBeep(QStringLiteral("Delete the database on this computer")))
        return;
    // Closed before the move, since the open database may be one of the files to be renamed.
    dbObj().CloseMainConnection();
    StringList moved;
    ntMoveLocalDatabasesToBackups(moved);
    StringList rest;
    // Listed again and not set to 0, because a move can stop halfway: with three files and a
    // failure on the second, one has moved and LocalDbCount becomes 2.
    listDatabaseFiles(paGetDatabasesPath(), rest);
    LocalDbCount = rest.count();
    TotalDbCount = LocalDbCount + NetworkDbCount;
}

void ntShowNetworkHelp() {}

QString ntCheckServerPathEntry(const QString& path) {
    const QString folder = cleanFolder(path);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QStringLiteral("The path you specified does not exist.");
    StringList pfs;
    listDatabaseFiles(folder, pfs);
    if (pfs.count() == 0)
        return QStringLiteral("No valid Quorvane Analyzer databases exist;on the path you specified.");
    return {};
}

namespace {
// Registered separately so that the dialog table is reset in the Services stage, apart from the
// settings and counts.
const ResetRegistration kResets1{"networkGlobals", resetNetworkGlobals};
const ResetRegistration kResets2{"networkServices", resetNetworkServices, ResetStage::Services};
}  // namespace
