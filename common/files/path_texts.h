#pragma once
// The program's model of paths, as text: which part of a path is the folder,
// the file name and the extension, how trailing separators are treated, what
// a root is; and the two tests for an existing file and an existing folder.
//
// Paths use "/" as the separator; a folder path ends with "/"; a path-file
// (PF) is a folder path followed by a file name. The model:
//   - the file name is the part after the last "/" once trailing "/" are removed;
//   - the extension is the file name from its last period on, period included;
//   - the name without extension is the file name up to its first period
//     (report.final.pdf: name "report", extension ".pdf");
//   - a path that ends in "/" is a folder; so is a path whose extension is
//     empty, "." alone or ".app" (case ignored); every other path is a file,
//     whose folder is the part up to its last "/";
//   - the root is "/"; a volume root is /Volumes/<disk>/;
//   - folder names are the non-empty texts between the "/" of a path's folder.
// Every routine here takes any text and works on the text alone, except
// fiFileExists and fiDirExists, which look at the disk.

#include <QString>

enum class TfiSlash { fiSlash, fiDirSlash, fiNoSlash, fiNoSlashNoColon, fiPathFileSlash };
using enum TfiSlash;

QString fiTrimTrailingSlashes(const QString& p);
QString fiGetFileName(const QString& p);
QString fiGetExt(const QString& p);
QString fiGetExtUpper(const QString& p);  // without the period
QString fiGetExtLower(const QString& p);  // without the period
bool fiHasExt(const QString& p);
QString fiGetFileNameNoExt(const QString& p);
bool fiHasFileName(const QString& p);
// True when the path is read as a folder (see above).
bool fiIsFolderPath(const QString& p);
// The folder of p with exactly one trailing "/": p itself for a folder, the
// part up to the last "/" for a file; empty for a blank p or a bare file name.
QString fiGetPath(const QString& p);
// Empty for a blank p; otherwise the folder of p (backslashes read as "/")
// with its trailing "/" treated by the mode: fiDirSlash removes it when the
// text is longer than 3 characters, fiNoSlash removes it, the others keep it.
QString fiNormalizePath(const QString& p, TfiSlash slash);
// Empty for a blank p; "/Volumes/<disk>/" when the first folder name is
// "Volumes" (case ignored) and a second follows; otherwise "/".
QString fiGetVolumeRoot(const QString& p);
// fiGetPath(p) without its volume root (/Users/ann/ gives Users/ann/).
QString fiDeleteVolumeRoot(const QString& p);
// The file system root or a volume root; False for a blank p.
bool fiIsRootPath(const QString& p);
// fiGetPath(p) without its trailing "/", cut after its n-th "/" from the end
// (that "/" kept); empty when it has fewer. n = 0 gives fiGetPath(p).
QString fiGetAncestorPath(int n, const QString& p);
// s holds a period and its last period is followed by at most four characters.
bool fiHasExtOfUpTo4(const QString& s);
// The running program file's path contains "PAServer" (case-sensitive).
bool fiRunningUnderPAServer();
// The name without extension and the extension of the file, in capitals,
// each match those of the mask (stMatchesMask).
bool fiMatchesMask(const QString& file, const QString& mask);

// False for a blank pf; otherwise whether pf without trailing "/" names an
// existing file (a link counts by its target; a folder is no file).
bool fiFileExists(const QString& pf);
// False for a blank p; otherwise whether the folder fiNormalizePath(p, fiSlash)
// exists and can be read. Lets pending events run first.
bool fiDirExists(const QString& p);
