#pragma once
// Folders and paths: every folder and fixed file name of the program comes
// from one routine here, so the layout on disk is decided in one place.
//
// Three roots (common/services.h, folderRoots()):
// - the program's documents folder, Documents/<PgmExeDir>/: the databases and
//   the data files folder (settings, temporary files, local backups);
// - the installed support folder: share/<PgmExeDir>/ beside the executable
//   when it exists, else /usr/share/<PgmExeDir>/ (read only): the blank
//   template, the help database, the opening window's help text;
// - the program files folder: the executable's own folder.
//
// A folder path ends with "/"; a path-file (PF) is a folder path and a file
// name. The pa*Get* routines build texts only; the routines under "On disk"
// create, clean, list or show.
//
// Names from outside (typed, from data files, from the cloud) never leave
// their folder: a database name holding "/", "\" or a control character, or
// equal to "." or "..", is refused with "<routine>, invalid name: "<name>""
// and the routine gives "".

#include "common/program_records.h"
#include "common/text/string_list.h"

#include <QString>

// ---------------------------------------------------------------------------
// Program

int paGetPgmVerInt();              // "12.30N" -> 1230
QString paGetPgmVerStrNoSuffix();  // "12.30N" -> "12.30"
QString paGetPgmFilesPath();       // the executable's folder
QString paGetPgmFilesSubdirPath(const QString& subDir);
QString paGetDropBoxHelpTokensPF();  // none is shipped; the path stays for the move to the keyring

// ---------------------------------------------------------------------------
// Documents, databases and installed data

QString paGetProgramDocumentsPath();  // Documents/<PgmExeDir>/
QString paGetDataFilesPath();
QString paGetDatabasesPath();
QString paGetDbFileNameFromDBName(const QString& dbName);  // "<name>.qadb"
QString paGetDbPfFromDBName(const QString& dbName);        // databases folder + file name
// The database name of a database path-file: its file name without the last
// extension ("Smith St. Deals.qadb" -> "Smith St. Deals"); "" for a blank pf.
// Another extension than DBExt is reported and the name still returned.
QString paGetDbNameFromDbPF(const QString& pf);
QString paGetSourceDBFilesPath();  // the installed support folder
QString paGetBlankDBFName();
QString paGetBlankDbPF();
QString paGetHelpDbPF();
QString paGetOpeningFmHelpPF();
QString paGetBlankPresDbPF(const QString& ext);

// ---------------------------------------------------------------------------
// Settings

QString paGetIniFilesPath();
QString paGetUserIniPF();
QString paGetCloudIniPF();
QString paGetRentBuyIniPF();
QString paGetDropBoxTokensPF();  // tokens move to the keyring; the paths stay for that move
QString paGetGoogleDriveTokensPF();
QString paGetPgmConfigPF();
QString paGetDataConfigPF();
QString paGetIniFilesWebHelpURLsPF();

// ---------------------------------------------------------------------------
// Temporary folders and local backups

QString paGetTempDataFilesPath();
QString paGetTempDatabasesPath();
QString paGetTempDBPF();
QString paGetTempDocPath();
QString paGetTempDbDateTimePF(const QString& dbName);  // Temp/<name>_DateTime.ini
QString paGetTempCptrNamePF(const QString& dbName);    // Temp/<name>_CptrName.txt
QString paGetTempWebHelpURLsPF();
QString paGetTempHelpPFFromHelpBlobIs(THelpBlobIs helpBlobIs);
QString paGetTempRestoredDataPath();  // DataFiles/TempRestoredData/
QString paGetTempBackupDataPath();    // DataFiles/TempBackupData/
QString paGetLocalBackupsPath();
// LocalBackups/<name>_yyyy-mm-dd_hh-mm-ss.qadb at the clock's now.
QString paGetLocalBackupDTPF(const QString& dbName);

// The improper-shutdown flag file's name, kept in the temporary folder.
inline constexpr const char* paAppExceptionFlagFName = "AppException.flg";

// ---------------------------------------------------------------------------
// On disk

// Creates the folder with its parents, with the generic message on failure.
bool paCreateDir(const QString& path);
// Create the ini files folder; on failure "Can't create paGetIniFilesPath: " /
// "Can't create paGetUserIniPath: " and the folder. Return whether it exists.
bool paCheckCreateIniFilesPath();
bool paCheckCreateUserIniPath();
// Start-up: creates the temporary folder and deletes its files except
// "AppException.flg", and the files of TempDoc and TempDb. False (with
// "paCreateCleanTempPathsOnStartup: Can't create Temp Path: ") when the
// temporary folder can't be created.
bool paCreateCleanTempPathsOnStartup();
// Normal close: deletes the files of Temp, TempDoc and TempDb.
void paCleanTempPaths();
// Creates the temporary folder ("Can't create Temp Path: " on failure), then
// paCleanDataFilesPath.
bool paInitAndCleanupTempPath();
// Removes the restore and backup working folders with their contents. The
// user's own files in the data files folder stay.
void paCleanDataFilesPath();
// Clears sl, creates path when missing and fills sl with the database files
// directly in it; returns whether the folder exists.
bool paGetDatabaseFiles(const QString& path, StringList& sl);
int paGetDatabaseCount(const QString& path);
bool paDatabasesExist(const QString& path);
void paDeleteBlankDbPF();
// "You are now in Database <name> on this Computer" (or "on the Network").
void paShowCurrentDatabase();
// The path listing, a diagnostic display. Builds texts only: the two entries
// that the listing used to create folders with now say whether they exist.
void paListPaths(StringList& sl);
// The path listing in the string-list viewer, caption "SL".
void paShowPaths();
