#pragma once
// Databases on this computer and in a shared server folder: the server folder
// kept in User.ini, the listing of both places, the choice of the database at
// start (the only one there is, or one of the two choosing dialogs), the
// report of a server folder that cannot be reached, and setting, changing or
// no longer using the server folder.
//
// The server folder is any folder the user gives, normally a mounted network
// folder; the program never creates it. SQLite's locking there is only as
// good as the network file system's.
//
// The choosing dialogs live in app/ (app/network_dialogs.h); this layer calls
// them through networkServices(), whose headless defaults choose nothing.

#include "common/program_records.h"
#include "common/text/string_list.h"

#include <QString>

#include <functional>

// The settings of the run: the server folder ("" when no server is used) and
// the last user's id (read and written back unchanged).
struct TntConfigRec {
    QString ServerDataPath;
    qint32 LastAgentID = 0;
};

enum class TntUseLocalOrNetworkData { ntUseLocalData, ntUseNetworkData };
using enum TntUseLocalOrNetworkData;

extern TntConfigRec NetworkConfig;
// Where the open database lies.
extern TntUseLocalOrNetworkData UseLocalOrNetworkData;
// The counts of the last listing.
extern int LocalDbCount;
extern int NetworkDbCount;
extern int TotalDbCount;

// Everything above back to its start values.
void resetNetworkGlobals();

// ---------------------------------------------------------------------------
// The dialogs this layer asks for (app/ installs the real ones).

struct NetworkServices {
    // TdbSelNet1Fm on one list: the result, the chosen path-file.
    std::function<TdbSelectNewDb(TntUseLocalOrNetworkData location, const QString& wishTo, const StringList& dbPFs,
                                 QString& selectedPF)>
        execSelNet1;
    // TdbSelNet2Fm on both lists: the result, the chosen path-file and its location.
    std::function<TdbSelectNewDb(const QString& wishTo, const StringList& localPFs, const StringList& networkPFs,
                                 TntUseLocalOrNetworkData& location, QString& selectedPF)>
        execSelNet2;
    // TntEdDBPathFm on the record: True on OK (the record then holds the new folder).
    std::function<bool(TntConfigRec& rec)> execEdDBPath;
};

NetworkServices& networkServices();
void resetNetworkServices();

// ---------------------------------------------------------------------------
// Settings

// Makes sure the settings folder exists, reads "ServerName" and "LastAgentID"
// of section "Network" of User.ini and writes them back at once.
void ntReadNetworkSettings(TntConfigRec& rec);
// Writes "LastAgentID", then "ServerName", when the settings folder exists or
// can be made.
void ntSaveNetworkSettings(const TntConfigRec& rec);

// The server folder as a folder path ("/" at the end), "" for a blank one.
QString ntServerFolder(const TntConfigRec& rec);
// True for a path beginning with two backslashes and for any path inside the
// configured server folder: such folders are only tested, never created.
bool ntIsServerPath(const QString& path);
// "on this Computer" or "on the Network", by UseLocalOrNetworkData.
QString ntDbLocationStr();
// The same, but "" while NetworkDbCount is 0 or less.
QString ntGetDbLocationCaption();
// Puts ntIsServerPath and ntDbLocationStr on the common seams.
void installNetworkServices();

// ---------------------------------------------------------------------------
// Listing and choosing

// The database files of the server folder (nothing without one). A folder
// that is missing or cannot be listed brings "Network Server Unavailable":
// try again, ignore the server this time, never check it again (the setting
// cleared and saved) or help (the list stays empty).
void ntCheckServerDatabases(StringList& networkPFs);

// Lists both places, sets the counts and decides: no database at all, the one
// there is, or one of the choosing dialogs. location is in and out.
TdbSelectNewDb ntSelectDatabase(const QString& wishTo, TntUseLocalOrNetworkData& location, QString& selectedPF);
// True when the last ntSelectDatabase offered a choosing dialog (more than one
// database in the two places together), false when it took the one there is.
bool ntSelectionWasOffered();

// ---------------------------------------------------------------------------
// The Network menu

// True when the database must be chosen and opened again.
bool ntEditNetworkSettings();
// "Server Database Path": edit the folder, stop using the server, help or cancel.
bool ntAskServerPathAction();
// The server no longer used: counts, location and setting cleared; with no
// local database the notice that a new blank database will be made.
void ntStopUsingServer();
// "Local Database Status": after Yes the main connection is closed and every
// database file of the local Databases folder moves into LocalBackups as
// <name>_yyyy-mm-dd_hh-mm-ss.qadb. Nothing is deleted.
void ntAskDeleteLocalDb();
// Moves the database files of the local Databases folder into LocalBackups;
// the moved files' new path-files in moved. False when one could not move
// (the ones before it stay moved, the rest stay in place).
bool ntMoveLocalDatabasesToBackups(StringList& moved);
// Does nothing on this platform (the help entries of the Network menu and dialogs).
void ntShowNetworkHelp();

// The check of "Network Client Setup": the typed folder must exist (it is
// never created) and hold at least one database file. "" when it passes,
// else the message to show.
QString ntCheckServerPathEntry(const QString& path);
// The maximum length of the typed server folder.
inline constexpr int kntServerPathMaxLength = 150;
