/*
 * Builds the program's paths as plain texts, each routine extending the result of another: the
 * documents folder leads to the data files folder, and that one to the settings, temporary and
 * backup folders, so a change in one routine moves everything below it. The texts are put together
 * anew on each call from PgmRec, DataRec and folderRoots(), which therefore have to be filled in
 * before the first call. Database names handed in by a caller pass through fiPathInFolder, whose
 * empty result means a refused name. The later routines take these texts to the disk to create,
 * empty, count or list, and the last ones gather nearly all the paths into one diagnostic listing.
 */
#include "common/files/folders.h"

#include "common/common_hooks.h"
#include "common/files/files.h"
#include "common/files/path_texts.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/text/number_texts.h"
#include "common/text/text_prims.h"
#include "common/time/dates.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QChar kSlash = QLatin1Char('/');

// DBExt holds the extension without its dot. It is read on each call, not kept in a constant, so
// the result follows what DataRec holds at that moment.
QString dotExt() { return QLatin1Char('.') + DataRec.DBExt; }

QString yesNo(bool flag) { return flag ? QStringLiteral("Yes") : QStringLiteral("No"); }

using Entry = std::pair<QString, QString>;  // routine with its sample argument, result

// A group of the path listing: its heading, the entries with their "=" lined
// up, and an empty line.
void addGroup(StringList& sl, const QString& heading, const std::vector<Entry>& entries) {
    sl.add(heading);
    // The longest name sets the column: with names of 4 and 9 characters both are padded to 9, and
    // the " = " signs stand below each other. With no entries both loops do nothing, and the group
    // is its heading and the empty line.
    qsizetype width = 0;
    for (const Entry& e : entries)
        width = std::max(width, e.first.size());
    for (const Entry& e : entries)
        sl.add(e.first.leftJustified(width) + QStringLiteral(" = ") + e.second);
    sl.add(QString());
}

}  // namespace

// ---------------------------------------------------------------------------
// Program

int paGetPgmVerInt() {
    // Built on the first call and kept, since the set doesn't change during a run.
    static const CharSet digits = stCharRange('0', '9');
    // The digits on both sides of the point run together, so "12.5" gives 125 but "12.30" gives
    // 1230. Two results can be compared as versions only when both have the same number of
    // decimals.
    const QString text = stKeepChars(PgmRec.PgmVersion, digits);
    bool ok = false;
    const int n = text.toInt(&ok);
    // A version without digits, or with more digits than an int can hold, gives 0.
    return ok ? n : 0;
}

// Takes out the letters A to Z and a to z wherever they stand, not only at the end. Points, digits
// and other signs stay.
QString paGetPgmVerStrNoSuffix() {
    static const CharSet letters = stCharRange('A', 'Z') | stCharRange('a', 'z');
    return stStripChars(PgmRec.PgmVersion, letters);
}

QString paGetPgmFilesPath() { return folderRoots().executableDir + kSlash; }

QString paGetPgmFilesSubdirPath(const QString& subDir) { return paGetPgmFilesPath() + subDir + kSlash; }

QString paGetDropBoxHelpTokensPF() { return paGetPgmFilesPath() + QStringLiteral("WebHelpTokens.qatk"); }

// ---------------------------------------------------------------------------
// Documents, databases and installed data

QString paGetProgramDocumentsPath() { return folderRoots().documents + kSlash + PgmRec.PgmExeDir + kSlash; }

QString paGetDataFilesPath() { return paGetProgramDocumentsPath() + DataRec.DataFilesDir + kSlash; }

QString paGetDatabasesPath() { return paGetProgramDocumentsPath() + QStringLiteral("Databases/"); }

// With an empty folder fiPathInFolder serves as the check of the name and the result is the bare
// file name. A refused name comes back empty and gets no further message here; a blank name that
// passes is reported, yet its file name is still returned.
QString paGetDbFileNameFromDBName(const QString& dbName) {
    const QString routine = QStringLiteral("paGetDbFileNameFromDBName");
    const QString fileName = fiPathInFolder(routine, QString(), dbName, dotExt());
    if (!fileName.isEmpty() && stBlank(dbName))
        viErrorMsg(routine + QStringLiteral(", DBName is blank"));
    return fileName;
}

QString paGetDbPfFromDBName(const QString& dbName) {
    const QString routine = QStringLiteral("paGetDbPfFromDBName");
    const QString folder = paGetDatabasesPath();
    // The name is checked before the join. Without this a refused name would add an empty file
    // name to the folder, and the caller would get the databases folder itself as if it were a
    // file.
    if (fiPathInFolder(routine, folder, dbName, dotExt()).isEmpty())
        return QString();
    if (stBlank(dbName))
        viErrorMsg(routine + QStringLiteral(", DBName is blank"));
    return folder + paGetDbFileNameFromDBName(dbName);
}

// Works on the file name alone, so dots in the folder part play no role. A wrong extension is cut
// off like the right one: "Deals.bak" is reported and gives "Deals".
QString paGetDbNameFromDbPF(const QString& pf) {
    if (stBlank(pf))
        return QString();
    const QString name = fiGetFileName(pf);
    const QString ext = fiGetExt(name);
    // The extension comes with its dot, which mid(1) skips because DBExt has none. A file without
    // an extension compares as an empty text and is reported too.
    if (!stSameText(ext.mid(1), DataRec.DBExt))
        viErrorMsg(QStringLiteral("paGetDbNameFromDbPF, invalid extension: \"%1\"").arg(pf));
    return name.left(name.size() - ext.size());
}

// The folder beside the executable is looked for on each call, so a program run from its own
// directory tree finds its own support files before the installed ones. The second folder is
// returned without a test whether it exists.
QString paGetSourceDBFilesPath() {
    const QString beside = folderRoots().executableDir + QStringLiteral("/share/") + PgmRec.PgmExeDir;
    if (QFileInfo(beside).isDir())
        return beside + kSlash;
    return QStringLiteral("/usr/share/") + PgmRec.PgmExeDir + kSlash;
}

QString paGetBlankDBFName() { return paGetDbFileNameFromDBName(QStringLiteral("BlankDB")); }

QString paGetBlankDbPF() { return paGetSourceDBFilesPath() + paGetBlankDBFName(); }

QString paGetHelpDbPF() { return paGetSourceDBFilesPath() + QStringLiteral("Help") + DataRec.DBDotExt; }

QString paGetOpeningFmHelpPF() { return paGetSourceDBFilesPath() + QStringLiteral("OpeningFm.rte"); }

// The extension is passed without a dot, as the constant already ends with one.
QString paGetBlankPresDbPF(const QString& ext) { return paGetSourceDBFilesPath() + QStringLiteral("BlankPres.") + ext; }

// ---------------------------------------------------------------------------
// Settings

QString paGetIniFilesPath() { return paGetDataFilesPath() + QStringLiteral("IniFiles/"); }
QString paGetUserIniPF() { return paGetIniFilesPath() + QStringLiteral("User.ini"); }
QString paGetCloudIniPF() { return paGetIniFilesPath() + QStringLiteral("CloudRec.ini"); }
QString paGetRentBuyIniPF() { return paGetIniFilesPath() + QStringLiteral("RentBuy.ini"); }
QString paGetDropBoxTokensPF() { return paGetIniFilesPath() + QStringLiteral("dropbox.ini"); }
QString paGetGoogleDriveTokensPF() { return paGetIniFilesPath() + QStringLiteral("gdrive.ini"); }
QString paGetPgmConfigPF() { return paGetIniFilesPath() + QStringLiteral("Pgm.Cfg"); }
QString paGetDataConfigPF() { return paGetIniFilesPath() + QStringLiteral("Data.Cfg"); }
QString paGetIniFilesWebHelpURLsPF() { return paGetIniFilesPath() + QStringLiteral("WebHelpURLs.txt"); }

// ---------------------------------------------------------------------------
// Temporary folders and local backups

QString paGetTempDataFilesPath() { return paGetDataFilesPath() + QStringLiteral("Temp/"); }
QString paGetTempDatabasesPath() { return paGetTempDataFilesPath() + QStringLiteral("TempDb/"); }
QString paGetTempDBPF() { return paGetTempDatabasesPath() + paGetDbFileNameFromDBName(QStringLiteral("TempDB")); }
QString paGetTempDocPath() { return paGetTempDataFilesPath() + QStringLiteral("TempDoc/"); }

// The database name is part of the file name, so the files of two databases can lie side by side
// in the temporary folder. A refused name gives an empty text, which callers have to test before
// they use it as a path.
QString paGetTempDbDateTimePF(const QString& dbName) {
    return fiPathInFolder(QStringLiteral("paGetTempDbDateTimePF"), paGetTempDataFilesPath(), dbName,
                          QStringLiteral("_DateTime.ini"));
}

QString paGetTempCptrNamePF(const QString& dbName) {
    return fiPathInFolder(QStringLiteral("paGetTempCptrNamePF"), paGetTempDataFilesPath(), dbName,
                          QStringLiteral("_CptrName.txt"));
}

QString paGetTempWebHelpURLsPF() { return paGetTempDataFilesPath() + QStringLiteral("WebHelpURLs.txt"); }

// Only cfHelpBlobIsRte leads to the rich text file; any other value gives Help.txt.
QString paGetTempHelpPFFromHelpBlobIs(THelpBlobIs helpBlobIs) {
    return paGetTempDataFilesPath() +
           (helpBlobIs == cfHelpBlobIsRte ? QStringLiteral("Help.rte") : QStringLiteral("Help.txt"));
}

// This folder and the next lie beside Temp, not in it. Emptying the temporary folders doesn't
// reach them; paCleanDataFilesPath removes them.
QString paGetTempRestoredDataPath() { return paGetDataFilesPath() + QStringLiteral("TempRestoredData/"); }
QString paGetTempBackupDataPath() { return paGetDataFilesPath() + QStringLiteral("TempBackupData/"); }

QString paGetLocalBackupsPath() { return paGetDataFilesPath() + QStringLiteral("LocalBackups/"); }

// The clock is read on each call, so two calls a second apart give two different files. Call it
// once for a backup and keep the result.
QString paGetLocalBackupDTPF(const QString& dbName) {
    return fiPathInFolder(QStringLiteral("paGetLocalBackupDTPF"), paGetLocalBackupsPath(), dbName,
                          QLatin1Char('_') + tdDateTimeToFileStamp(tdGetNow()) + dotExt());
}

// ---------------------------------------------------------------------------
// On disk

bool paCreateDir(const QString& path) { return fiCreateDir(path, viShowMsg); }

namespace {

// Creates a folder without the generic message; on failure shows the text
// followed by the folder. Returns whether it exists.
bool createFolderOrSay(const QString& folder, const QString& failureText) {
    // The creation runs without its own message, so that a failure shows one message, the
    // caller's, and not two.
    return viAssert(fiCreateDir(folder, viNotShowMsg), failureText + folder);
}

}  // namespace

bool paCheckCreateIniFilesPath() {
    return createFolderOrSay(paGetIniFilesPath(), QStringLiteral("Can't create paGetIniFilesPath: "));
}

// User.ini lies in the ini files folder, so this creates the same folder as
// paCheckCreateIniFilesPath; only the failure text differs.
bool paCheckCreateUserIniPath() {
    return createFolderOrSay(paGetIniFilesPath(), QStringLiteral("Can't create paGetUserIniPath: "));
}

// The parent folder comes first: when it can't be created there is nothing to empty, and the
// routine stops before any delete.
bool paCreateCleanTempPathsOnStartup() {
    const QString temp = paGetTempDataFilesPath();
    if (!createFolderOrSay(temp, QStringLiteral("paCreateCleanTempPathsOnStartup: Can't create Temp Path: ")))
        return false;
    // The flag of an improper shutdown stays for the start-up checks.
    fiDeleteFilesOnPath(temp, QStringLiteral("*.*"), QLatin1String(paAppExceptionFlagFName));
    fiDeleteAllFilesOnPath(paGetTempDocPath());
    fiDeleteAllFilesOnPath(paGetTempDatabasesPath());
    // True says that the temporary folder exists. Whether each file could be deleted is not looked
    // at.
    return true;
}

// Unlike the start-up routine this names no file to keep, so the improper-shutdown flag goes with
// the rest. That is how the next start can tell a normal close from a broken one.
void paCleanTempPaths() {
    fiDeleteAllFilesOnPath(paGetTempDataFilesPath());
    fiDeleteAllFilesOnPath(paGetTempDocPath());
    fiDeleteAllFilesOnPath(paGetTempDatabasesPath());
}

// Leaves the files in Temp alone. It makes sure the folder exists and then clears the restore and
// backup working folders beside it.
bool paInitAndCleanupTempPath() {
    if (!createFolderOrSay(paGetTempDataFilesPath(), QStringLiteral("Can't create Temp Path: ")))
        return false;
    paCleanDataFilesPath();
    return true;
}

void paCleanDataFilesPath() {
    fiZapAllDirOnPath(paGetTempRestoredDataPath(), true);
    fiZapAllDirOnPath(paGetTempBackupDataPath(), true);
}

// The list is emptied first, so after a failure the caller holds an empty list and not the names
// of an earlier call. There is no return between viBusyOn and viBusyOff; an early exit added there
// would leave the busy state on.
bool paGetDatabaseFiles(const QString& path, StringList& sl) {
    sl.clear();
    viBusyOn();
    // The result is not used, because the test on the next line decides, and it also covers a
    // folder that was there before.
    fiCreateDir(path, viShowMsg);
    const bool exists = fiDirExists(path);
    if (exists)
        fiGetFilesWithExts(path, {DataRec.DBExt}, sl);
    viBusyOff();
    return exists;
}

// Asking for the count creates a missing folder, as paGetDatabaseFiles does. A folder that can't
// be created counts as 0, the same as an empty one.
int paGetDatabaseCount(const QString& path) {
    StringList sl;
    paGetDatabaseFiles(path, sl);
    return sl.count();
}

bool paDatabasesExist(const QString& path) { return paGetDatabaseCount(path) > 0; }

void paDeleteBlankDbPF() {
    const QString pf = paGetBlankDbPF();
    if (fiFileExists(pf))
        fiDeleteFile(pf);
}

void paShowCurrentDatabase() {
    // Both texts go in through one arg call. With two chained calls a "%2" inside a database name
    // would be taken for the second place.
    viInfoNoBeep(QStringLiteral("You are now in Database %1 %2").arg(DataRec.drDatabaseName, ntGetDbLocationStr()));
}

// Shows the routines' real results, with made-up names where one needs an argument. A new path
// routine appears here only when an entry is added by hand.
void paListPaths(StringList& sl) {
    sl.clear();
    addGroup(sl, QStringLiteral("{--- Program ---}"),
             {{"paGetPgmVerStrNoSuffix", paGetPgmVerStrNoSuffix()},
              {"paGetPgmVerInt", stIntToStr(paGetPgmVerInt())},
              {"paGetPgmFilesPath", paGetPgmFilesPath()},
              {"paGetPgmConfigPF", paGetPgmConfigPF()},
              {"paGetPgmFilesSubdirPath(SubDir)", paGetPgmFilesSubdirPath(QStringLiteral("SubDir"))}});
    addGroup(sl, QStringLiteral("{--- Data---}"),
             {{"paGetDataFilesPath", paGetDataFilesPath()},
              {"paGetDatabasesPath", paGetDatabasesPath()},
              {"paGetDataConfigPF", paGetDataConfigPF()},
              {"paGetSourceDBFilesPath", paGetSourceDBFilesPath()},
              {"paGetDbPfFromDBName(DBName)", paGetDbPfFromDBName(QStringLiteral("DBName"))},
              {"paGetDbFileNameFromDBName(DBName)", paGetDbFileNameFromDBName(QStringLiteral("DBName"))}});
    addGroup(sl, QStringLiteral("{--- Ini ---}"),
             {{"paGetIniFilesPath", paGetIniFilesPath()},
              {"paCheckCreateUserIniPath", yesNo(fiDirExists(paGetIniFilesPath()))},
              {"paGetUserIniPF", paGetUserIniPF()},
              {"paGetCloudIniPF", paGetCloudIniPF()},
              {"paGetRentBuyIniPF", paGetRentBuyIniPF()}});
    addGroup(sl, QStringLiteral("{--- Blank Data---}"),
             {{"paGetBlankDBFName", paGetBlankDBFName()}, {"paGetBlankDbPF", paGetBlankDbPF()}});
    addGroup(sl, QStringLiteral("{--- Backups ---}"),
             {{"paGetLocalBackupsPath", paGetLocalBackupsPath()},
              {"paGetLocalBackupDTPF(dbName)", paGetLocalBackupDTPF(QStringLiteral("dbName"))}});
    addGroup(sl, QStringLiteral("{--- Temp ---}"),
             {{"paGetTempDBPF", paGetTempDBPF()},
              {"paInitAndCleanupTempPath", yesNo(fiDirExists(paGetTempDataFilesPath()))},
              {"paGetTempDataFilesPath", paGetTempDataFilesPath()},
              {"paGetTempDatabasesPath", paGetTempDatabasesPath()},
              {"paGetTempDocPath", paGetTempDocPath()},
              {"paGetTempDbDateTimePF(DbName)", paGetTempDbDateTimePF(QStringLiteral("DbName"))},
              {"paGetTempCptrNamePF(DbName)", paGetTempCptrNamePF(QStringLiteral("DbName"))}});
    addGroup(sl, QStringLiteral("{--- Help ---}"),
             {{"paGetHelpDbPF", paGetHelpDbPF()},
              {"paGetTempHelpPFFromHelpBlobIs(HelpBlobIs)", paGetTempHelpPFFromHelpBlobIs(cfHelpBlobIsTxt)},
              {"paGetOpeningFmHelpPF", paGetOpeningFmHelpPF()}});
    // This group has no entries, so only its heading and an empty line appear.
    addGroup(sl, QStringLiteral("{--- Valid ---}"), {});
    addGroup(sl, QStringLiteral("{--- Web ---}"),
             {{"paGetDropBoxTokensPF", paGetDropBoxTokensPF()},
              {"paGetGoogleDriveTokensPF", paGetGoogleDriveTokensPF()},
              {"paGetDropBoxHelpTokensPF", paGetDropBoxHelpTokensPF()},
              {"paGetTempWebHelpURLsPF", paGetTempWebHelpURLsPF()},
              {"paGetIniFilesWebHelpURLsPF", paGetIniFilesWebHelpURLsPF()}});
    // Added directly and not through addGroup, so the line stands alone after the last group and
    // no column is lined up for it.
    sl.add(QStringLiteral("paGetBlankPresDbPF(DbExt) = ") + paGetBlankPresDbPF(QStringLiteral("DbExt")));
}

void paShowPaths() {
    StringList sl;
    paListPaths(sl);
    // The viewer is a hook that may be unset; then the list is built and nothing is shown.
    if (auto& show = commonHooks().showStringList)
        show(QStringLiteral("SL"), QString(), sl.lines(), true);
    viBusyOff();
}
