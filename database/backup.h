#pragma once
// Whole-database backups: the drive backup's file name, the copy into a
// chosen file, the dated local copies in LocalBackups with their pruning, and
// the checked restore that keeps a safety copy of the database it replaces.
// All copies are made from the open main connection, which stays open.

#include <QDateTime>
#include <QString>

#include <optional>

class QFile;

// "<program>Backup_V<version without letters>_<yyyy-mm-dd>_<db>.qadb": the
// date of the latest change of the open database, today when it has none.
QString BackupFileName();

// The open database into the chosen file (checked, renamed over it), then
// the local copy all the same. The work copies a killed backup left in the
// chosen file's folder go first (RemoveStaleWorkCopies, before
// StaleWorkCopiesBefore()). The reason of a failed copy, or nothing.
std::optional<QString> BackupDatabaseToFile(const QString& targetPF);

// The dated copy of the open database in LocalBackups, then the pruning. A
// failed copy is not told; the pruning runs all the same.
void SaveLocalBackupCopy();

// Deletes the oldest local copies of the current database (by the date in
// their names) until five remain. Only files named exactly
// "<db>_yyyy-mm-dd_hh-mm-ss.qadb" (ASCII case ignored) count; nothing else in
// the folder is touched.
void PruneLocalBackups();

// True when the file name is a local copy of the database name.
bool IsLocalBackupNameOf(const QString& fileName, const QString& dbName);

// The problem of a file chosen for a restore, as the second part of
// "We could not restore your database.;;...", or nothing when it is a sound
// database of this program: "\"<pf>\" is not a Quorvane Analyzer database.",
// "\"<pf>\" is damaged." or "\"<pf>\" has Data Version <v>, newer than this
// program.".
std::optional<QString> RestoreFileProblem(const QString& sourcePF);
// The same for a copy at checkPF, told as the file shownPF.
std::optional<QString> RestoreFileProblem(const QString& checkPF, const QString& shownPF);

// The checked restore of the open database from a file: the file copied
// beside the database and checked, a dated safety copy of the database in
// LocalBackups (not pruned), the main connection closed and the checked copy
// renamed over DatabasePF. On any failure "We could not restore your
// database.;;<reason>" is shown and the database file is as it was (still
// open when it was never closed). True when the file was replaced; the main
// connection is then closed for the caller to open again.
bool RestoreDatabaseFromFile(const QString& sourcePF);

// Removes what a backup, restore, upgrade copy or local copy that was killed
// left in the folder: the work files of the program's own naming and their
// "-journal" files (dbIsWorkFileName: "<name>.<ext>.part.XXXXXX",
// "<name>.<ext>.v1205.bak.part.XXXXXX", ".restore.", ".cloud.", ...) last
// written before `before` (a younger one may be another running copy's). A
// database, a kept copy and their journals are never touched. The number of
// files removed.
int RemoveStaleWorkCopies(const QString& folder, const QDateTime& before);
// The `before` of the start's and the backup's clean-up: a minute ago (a work
// copy written since may be another running copy's).
QDateTime StaleWorkCopiesBefore();

// The bytes of the file written whole into the open file (a work copy of a
// restore): nothing is written anywhere else.
bool CopyFileInto(const QString& sourcePF, QFile& out);

// The database name a backup or local-copy file name stands for, else the
// file's base name; at most 25 characters.
QString ProposedDbNameFromFile(const QString& pf);
