#pragma once
// The file layer: creating folders with their parents, deleting files by mask
// and folders with their contents, copying, moving and renaming files, making
// file names unique within a folder, and reading and writing text files as
// string lists.
//
// Rules shared by every routine here:
// - Paths are read by the path model of common/path_texts.h, except that a
//   path naming an existing folder is that folder (so /x/Plan 1.2 is the
//   folder Plan 1.2 when it exists, not a file in /x/).
// - Failures of the system return False; where a routine takes an error
//   pointer it receives the system's text. Nothing here throws.
// - Text files are UTF-8 with "\n" line ends; reading also takes "\r\n", and
//   a file that is not valid UTF-8 is read as Latin-1, so nothing is lost.
//   Files are written whole through QSaveFile: a failed write leaves the old
//   file as it was.
// - Deleting never follows a link: a link is removed, never its target.
// - The file system root and every mount point count as roots, which the
//   delete routines refuse to empty.

#include "common/program_records.h"
#include "common/text/string_list.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QStringList>

// ---------------------------------------------------------------------------
// Folders

// Makes sure the folder of p exists, creating its missing parents one level
// after the other; returns whether it exists afterwards. A server folder (two
// leading backslashes) is never created. With viShowMsg a failure shows
// "Couldn't create directory: " and the folder.
bool fiCreateDir(const QString& p, TviShowMsg showMsg);
// Deletes the folder's files (the file rule of fiDeleteFilesOnPath) and then
// the folder; False when something stays. A link is removed as a link. quiet
// is not used.
bool fiDeleteDir(const QString& p, bool quiet = true);
// Removes a folder with all its subfolders and files; returns whether it was
// removed. Unless quiet the please-wait window shows "Deleting directories on ".
bool fiZapAllDirOnPath(const QString& p, bool quiet);
// Fills sl with the entries directly in p whose extension is one of exts
// (leading periods ignored; compared in capitals), in name order, creating p
// when it is missing. An extension named twice adds its entries twice.
void fiGetFilesWithExts(const QString& p, const QStringList& exts, StringList& sl);
// The lister's filter of fiGetFilesWithExts: accepts an entry whose name has a
// name part and an extension; always lets the lister descend.
bool fiFileFilterCallback(const QFileInfo& entry, bool forInclusion, bool& abort);
// True for the file system root and for every mount point (a path that does
// not exist is no root).
bool fiIsRootOrMountPoint(const QString& p);

// ---------------------------------------------------------------------------
// Files

// Removes the file (a link as a link) and returns whether that worked; True
// when there was nothing to remove.
bool fiDeleteFile(const QString& pf);
// Deletes the entries of folder p whose names match mask ("*" any run, "?" one
// character, case-sensitive) and have a name part and an extension, except
// those that match keepMask (fiMatchesMask; an empty keepMask keeps nothing).
// Subfolders are never removed. Stops at the first failed deletion and then
// returns False. A blank or missing folder deletes nothing (True); a root with
// the mask "*.*" is refused with a message (True).
bool fiDeleteFilesOnPath(const QString& p, const QString& mask, const QString& keepMask = QString());
bool fiDeleteFilesOnPathMask(const QString& p, const QString& mask, const QString& keepMask = QString());
bool fiDeleteAllFilesOnPath(const QString& p);

// Copies src over dst (creating dst's folder, with the generic message); the
// copy is written beside dst and renamed over it, so dst is either the old
// file or the whole new one. src and dst naming the same file leave it alone
// (True). Returns True when dst now holds src's contents.
bool fiCopyPF(const QString& src, const QString& dst, QString* error = nullptr);
// fiCopyPF, then deletes src when the copy was made (nothing when both name the
// same file); returns the copy's result.
bool fiMovePF(const QString& src, const QString& dst, QString* error = nullptr);
// When p + oldName exists, renames it to p + newName (an existing newName is
// not replaced). Names holding "/", "\" or a control character, or equal to "."
// or "..", are refused with "fiRenameFile, invalid name: "<name>"".
bool fiRenameFile(const QString& oldName, const QString& newName, const QString& p);

// The record of fiGetUniqueFileName.
struct TfiUniqueFileNameRec {
    QString FileName;      // the file name asked for
    int MaxNameLen = 100;  // the longest name part
    QString Ext;           // lower case, no period
    QString NamePart;      // the cleaned name without its extension
    QString UniqueName;    // the result: NamePart, ".", Ext
};
// Cleans the file name: the name part (the name without its last extension)
// keeps letters A-Z a-z, digits, space and $ & ( ) - . ^ _ ~ ("File" when
// nothing is left), cut to 100 characters; the extension in lower case.
void fiGetUniqueFileName(TfiUniqueFileNameRec& rec);
// A cleaned file name that no file in folder p bears yet: the name itself, else
// name_a ... name_z, name_aa ... name_az, name_aaa ... (the last letter varies).
QString fiGetUniqueFileNameInPath(const QString& p, const QString& fileName);
// p followed by fiGetUniqueFileNameInPath; a file name holding "/", "\" or a
// control character, or equal to "." or "..", gives "" and
// "fiGetUniquePF, invalid name: "<name>"".
QString fiGetUniquePF(const QString& p, const QString& fileName);

// Writes the lines of sl to pf (each followed by "\n"), replacing the file; an
// empty list writes an empty file. Creates pf's folder without the generic
// message. A pf without a file name is the internal error
// "fiSaveSLToFile, PF "<pf>" has no file".
bool fiSaveSLToFile(const StringList& sl, const QString& pf, QString* error = nullptr);
// Clears sl; when pf is a file loads its lines; returns whether it was read.
bool fiLoadSLFromFile(StringList& sl, const QString& pf, QString* error = nullptr);
// Removes the lines that are blank once their spaces, double quotes and commas
// are gone; a file of blank lines only becomes empty. A missing file stays missing.
bool fiDeleteBlankLinesInFile(const QString& pf);
// Removes every double quote from every line of the file.
bool fiRemoveQuotesInFile(const QString& pf);
// When p is not blank and exists (it is not created), writes fileName there
// holding the line "abc"; returns whether the file exists now.
bool fiWriteFlagFile(const QString& p, const QString& fileName);

// ---------------------------------------------------------------------------
// Outside names in paths

// True when name can stand in one entry name of a folder: not "." or "..", and
// free of "/", "\" and control characters. (An empty name is left to callers.)
bool fiIsValidEntryName(const QString& name);
// folder + name + suffix when name is valid and the cleaned result lies
// directly in the cleaned folder; otherwise the internal error
// "<routine>, invalid name: "<name>"" and "". Every routine that puts a name
// from outside (typing, data files, the cloud) into a folder goes through it.
QString fiPathInFolder(const QString& routine, const QString& folder, const QString& name,
                       const QString& suffix = QString());

// ---------------------------------------------------------------------------
// Whole text files

// Bytes of a text file as text. A byte-order mark comes off first: UTF-16
// (either order) after its mark, otherwise UTF-8, or Latin-1 when the bytes
// are not valid UTF-8; the mark is never part of the text.
QString fiDecodeText(const QByteArray& bytes);
// Writes text as UTF-8 to pf through QSaveFile (the folder must exist).
bool fiSaveTextToFile(const QString& pf, const QString& text, QString* error = nullptr);
