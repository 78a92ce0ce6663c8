#pragma once
// The start-up checks before the main window shows a property: the program
// files and settings (CheckPgmFiles), then the choice and opening of the
// database (SelectAndOpenDatabase: a local or server database, or one of the
// choices of "No Data"), handed to the local database check. Any failure ends
// in a halt of the program (the start sequence halts on the result).

#include <QString>

enum class TStartupPgmChecks { stStartupPgmChecksOK, stStartupPgmChecksNotOKMsg, stStartupPgmChecksNotOKNoMsg };
using enum TStartupPgmChecks;
enum class TstSelOpen { stSelOpenOK, stSelOpenCancel, stSelOpenError };
using enum TstSelOpen;

// ShowPaths (the paths, then "After Show File Stats": Continue or Halt), the
// database object bound to the data module, the temporary folders made and
// emptied, the settings folder, this computer's record and the network settings.
TStartupPgmChecks CheckPgmFiles();

// Chooses the database ("No Data" when there is none), opens it and runs the
// local database check on it. stSelOpenOK: open, checked, the Fixed row read.
// A start-up failure raised inside is shown (unless blank) and halts the program.
TstSelOpen SelectAndOpenDatabase();

// "No Data": "Create a database", "Restore a database from a Drive",
// "Restore a database from the Cloud", "Connect to a database on a network
// server" or "&Halt the program". True with the path-file of the database to
// use; false gives up. A database restored from the cloud is claimed for this
// computer (its name stamp sent) and marked in restoredFromCloud.
bool AskNoDataChoice(QString& pathFile, bool* restoredFromCloud = nullptr);

// Opens the main connection on DataRec.DatabasePF (never creating a file);
// the connection is marked read-only while CloudReadOnly is set. A database
// that holds none of the program's tables (another program's, an empty
// file) is closed again untouched: "... is not a Quorvane Analyzer database."
bool siOpenQuorvaneDatabaseLocalOrRemote();

// A new database "DB1" in the databases folder, from the blank template (a
// missing template: its message, then DB1 built in code), opened.
bool CreateNewDatabase();
// DataRec on "DB1", the template copied to it.
bool CopyBlankDatabase();
// DataRec on "DB1" and DB1 built in code with the whole schema and the data
// version. The installed folder is never written.
bool BuildBlankDb1();
// The debug build of a blank database (command-line word CreateBlankDb):
// BuildBlankDb1, the files listed in "Files Copied", then the start-up
// failure "Debug: Terminate after CreateBlankDB".
bool BuildBlankDatabase();

// The step of the command-line word ViewCloudOnStartup; the cloud view comes
// with the cloud work, until then nothing is shown.
void ShowCloudViewAtStart();

// SelectAndOpenDatabase again; on success the caption written and the
// current database shown. The network-settings command and the "No Data"
// choice of a server call it.
bool ReselectDatabase();
