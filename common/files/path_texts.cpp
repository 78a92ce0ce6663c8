/*
 * Takes path texts apart and rebuilds them with "/" as the separator, and tests files and folders
 * on disk. Whether a path means a folder is decided from its text alone: fiIsFolderPath looks at
 * the final slash and the extension, fiGetPath builds on that answer, and the volume, ancestor and
 * normalizing routines build on fiGetPath. Backslashes are converted only in fiNormalizePath, so
 * the other routines see them as ordinary characters.
 */
#include "common/files/path_texts.h"

#include "common/program_records.h"
#include "common/text/text_prims.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

namespace {

const QChar kSlash = QLatin1Char('/');

// The folder names of a path: the non-empty pieces of its folder.
QStringList folderNames(const QString& p) { return fiGetPath(p).split(kSlash, Qt::SkipEmptyParts); }

}  // namespace

// The root "/" becomes empty, so callers that need a folder append a slash again.
QString fiTrimTrailingSlashes(const QString& p) {
    qsizetype n = p.size();
    while (n > 0 && p.at(n - 1) == kSlash)
        --n;
    return p.left(n);
}

QString fiGetFileName(const QString& p) {
    const QString t = fiTrimTrailingSlashes(p);
    return t.mid(t.lastIndexOf(kSlash) + 1);
}

// The extension keeps its dot and starts at the last one: "a.tar.gz" gives ".gz", while
// fiGetFileNameNoExt cuts at the first dot and gives "a".
QString fiGetExt(const QString& p) {
    const QString name = fiGetFileName(p);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString fiGetExtUpper(const QString& p) { return stUpperCase(fiGetExt(p).mid(1)); }

QString fiGetExtLower(const QString& p) { return stLowerCase(fiGetExt(p).mid(1)); }

bool fiHasExt(const QString& p) { return stNotBlank(fiGetExt(p).mid(1)); }

QString fiGetFileNameNoExt(const QString& p) {
    const QString name = fiGetFileName(p);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// ".profile" gives False, because nothing stands before its first dot.
bool fiHasFileName(const QString& p) { return !p.endsWith(kSlash) && stNotBlank(fiGetFileNameNoExt(p)) && fiHasExt(p); }

// Without a final slash, "/a/b" and "/a/b.app" count as folders but "/a/b.d" as a file; a folder
// with such a name needs the slash.
bool fiIsFolderPath(const QString& p) {
    if (p.endsWith(kSlash))
        return true;
    const QString ext = fiGetExt(p);
    return ext.isEmpty() || ext == QLatin1String(".") || stSameText(ext, QStringLiteral(".app"));
}

QString fiGetPath(const QString& p) {
    if (p.isEmpty())
        return QString();
    if (fiIsFolderPath(p))
        return fiTrimTrailingSlashes(p) + kSlash;
    // A bare file name such as "a.txt" has no folder and gives the empty text.
    const qsizetype slash = p.lastIndexOf(kSlash);
    return slash < 0 ? QString() : p.left(slash + 1);
}

QString fiNormalizePath(const QString& p, TfiSlash slash) {
    if (stBlank(p))
        return QString();
    QString path = p;
    path.replace(QLatin1Char('\\'), kSlash);
    path = fiGetPath(path);
    switch (slash) {
    case fiDirSlash:
        // Up to three characters keep their slash, so "/" and "/a/" stay whole while "/ab/"
        // becomes "/ab".
        if (path.size() > 3)
            path = fiTrimTrailingSlashes(path);
        break;
    case fiNoSlash:
        path = fiTrimTrailingSlashes(path);
        break;
    case fiSlash:
    case fiNoSlashNoColon:
    case fiPathFileSlash:
        break;
    }
    return path;
}

QString fiGetVolumeRoot(const QString& p) {
    if (stBlank(p))
        return QString();
    const QStringList names = folderNames(p);
    if (names.size() >= 2 && stSameText(names.at(0), QStringLiteral("Volumes")))
        return QStringLiteral("/Volumes/") + names.at(1) + kSlash;
    return QStringLiteral("/");
}

QString fiDeleteVolumeRoot(const QString& p) {
    const QString path = fiGetPath(p);
    const QString root = fiGetVolumeRoot(p);
    // A relative path doesn't begin with the root "/" and is returned with nothing removed.
    if (!root.isEmpty() && stSameText(path.left(root.size()), root))
        return path.mid(root.size());
    return path;
}

bool fiIsRootPath(const QString& p) {
    if (stBlank(p) || fiGetPath(p).isEmpty())
        return false;
    const QStringList names = folderNames(p);
    return names.isEmpty() || (names.size() == 2 && stSameText(names.at(0), QStringLiteral("Volumes")));
}

QString fiGetAncestorPath(int n, const QString& p) {
    if (n < 0)
        return QString();
    if (n == 0)
        return fiGetPath(p);
    const QString t = fiTrimTrailingSlashes(fiGetPath(p));
    qsizetype pos = t.size();
    for (int i = 0; i < n; ++i) {
        // A negative start position would make lastIndexOf count from the end of the text, so the
        // climb must stop here. For "/a/b/", 1 gives "/a/", 2 gives "/" and 3 gives the empty
        // text.
        if (pos <= 0)
            return QString();
        pos = t.lastIndexOf(kSlash, pos - 1);
        if (pos < 0)
            return QString();
    }
    return t.left(pos + 1);
}

bool fiHasExtOfUpTo4(const QString& s) {
    const qsizetype dot = s.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && s.size() - dot - 1 <= 4;
}

bool fiRunningUnderPAServer() {
    // applicationFilePath needs the application object; before it exists the answer is False.
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return exe.contains(QLatin1String("PAServer"));
}

bool fiMatchesMask(const QString& file, const QString& mask) {
    return stMatchesMask(stUpperCase(fiGetFileNameNoExt(file)), stUpperCase(fiGetFileNameNoExt(mask))) &&
           stMatchesMask(stUpperCase(fiGetExt(file)), stUpperCase(fiGetExt(mask)));
}

bool fiFileExists(const QString& pf) {
    if (stBlank(pf))
        return false;
    const QString path = fiTrimTrailingSlashes(pf);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool fiDirExists(const QString& p) {
    if (stBlank(p))
        return false;
    libProcessMessages();
    // A path that reads as a file is cut to its folder, so "/a/b.txt" tests "/a/".
    const QString dir = fiNormalizePath(p, fiSlash);
    if (dir.isEmpty())
        return false;
    const QFileInfo info(dir);
    return info.isDir() && info.isReadable();
}
