/*
 * Creates, empties and removes folders, copies and moves files, finds free names, and reads and
 * writes text files. The folder routines turn their path into a folder through folderOf before
 * they act on the disk. Deleting a tree runs from fiZapAllDirOnPath through fiDeleteDir and
 * fiDeleteFilesOnPath down to fiDeleteFile, with links and mount points tested before a folder is
 * emptied. Writing ends in saveWhole, which replaces the target only on commit. fiRenameFile,
 * fiGetUniquePF and fiWriteFlagFile build their paths with fiPathInFolder, which refuses names
 * that would lead elsewhere.
 */
#include "common/files/files.h"

#include "common/files/dir_lister.h"
#include "common/files/path_texts.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/text/text_limits.h"
#include "common/text/text_prims.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>

namespace {

const QChar kSlash = QLatin1Char('/');

// The folder that p names, with one trailing "/": an existing folder is itself,
// everything else is read by the path model.
QString folderOf(const QString& p) {
    const QString t = fiTrimTrailingSlashes(p);
    // isDir() looks through links, so a link to a folder passes as that folder; callers that must
    // spare the target ask isLink first.
    if (!t.isEmpty() && QFileInfo(t).isDir())
        return t + kSlash;
    return fiGetPath(p);
}

// A path without its trailing "/" ("/" stays "/").
QString withoutSlash(const QString& folder) {
    const QString t = fiTrimTrailingSlashes(folder);
    return t.isEmpty() && folder.startsWith(kSlash) ? QStringLiteral("/") : t;
}

bool isLink(const QString& path) {
    // The trailing "/" has to go first: with it the system resolves the link, and the target would
    // be examined instead of the link.
    const QString t = fiTrimTrailingSlashes(path);
    return !t.isEmpty() && QFileInfo(t).isSymLink();
}

// A mount point of /proc/self/mountinfo, with its octal escapes ("\040").
QString unescapeMountPath(const QByteArray& field) {
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool ok = false;
        // "\040" is read as octal 40, which is code 32, a space, and its three digits are skipped.
        // A backslash without three octal digits after it, or a value outside 1 to 255 such as
        // "\777" (511), is copied as it stands.
        const int code = field.at(i) == '\\' && i + 3 < field.size() ? field.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok && code > 0 && code < 256) {
            out.append(char(code));
            i += 3;
        } else {
            out.append(field.at(i));
        }
    }
    return QString::fromUtf8(out);
}

// Mount points, read once per use: the volumes Qt reports, and the pseudo file
// systems (/proc, /sys, /dev, ...) that it leaves out.
class MountPoints {
public:
    MountPoints() {
        m_roots.insert(QStringLiteral("/"));
        for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
            m_roots.insert(QDir::cleanPath(v.rootPath()));
        QFile info(QStringLiteral("/proc/self/mountinfo"));
        if (info.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : info.readAll().split('\n')) {
                const QList<QByteArray> fields = line.split(' ');
                // The fifth field of a line is the mount point; the empty piece after the last
                // line end has too few fields and drops out.
                if (fields.size() > 4)
                    m_roots.insert(QDir::cleanPath(unescapeMountPath(fields.at(4))));
            }
        }
    }
    bool contains(const QString& path) const {
        // The canonical path has links and ".." resolved, so a path that reaches a mount point by
        // a detour is still recognised. It is empty for a path that doesn't exist, which therefore
        // is no mount point.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        return !canonical.isEmpty() && m_roots.contains(canonical);
    }

private:
    QSet<QString> m_roots;
};

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F);
}

// Leading periods removed.
QString withoutLeadingPeriods(const QString& ext) {
    qsizetype i = 0;
    while (i < ext.size() && ext.at(i) == QLatin1Char('.'))
        ++i;
    return ext.mid(i);
}

// Any entry (file, folder, link, even a broken one) under that name.
bool entryExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

const QString kFlagText = QStringLiteral("abc\n");

// True when both name one existing file (through links and "..").
bool sameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // Two missing files both give an empty path; without the first test they would count as the
    // same file.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Writes pf whole through QSaveFile: next(chunk, error) gives the contents
// piece by piece, an empty chunk ending them, and returns false on a failure
// of its own. The old file stays as it was unless everything was written.
template <typename NextChunk>
bool saveWhole(const QString& pf, NextChunk next, QString* error) {
    QSaveFile out(pf);
    if (!out.open(QIODevice::WriteOnly)) {
        setError(error, out.errorString());
        return false;
    }
    for (;;) {
        QByteArray chunk;
        QString readError;
        if (!next(chunk, readError)) {
            setError(error, readError);
            out.cancelWriting();
            return false;
        }
        if (chunk.isEmpty())
            break;
        // A short count is a failure too. Leaving without commit() discards the temporary file,
        // and pf keeps its old contents.
        if (out.write(chunk) != chunk.size()) {
            setError(error, out.errorString());
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit()) {
        setError(error, out.errorString());
        return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Folders

bool fiIsRootOrMountPoint(const QString& p) {
    if (stBlank(p))
        return false;
    const QString folder = folderOf(p);
    if (folder.isEmpty())
        return false;
    if (fiIsRootPath(folder))
        return true;
    return MountPoints().contains(withoutSlash(folder));
}

bool fiCreateDir(const QString& p, TviShowMsg showMsg) {
    if (ntIsUNCPath(p))
        return fiDirExists(p);
    const QString folder = folderOf(p);
    if (stBlank(folder))
        return false;
    const QString dir = withoutSlash(folder);
    if (fiIsRootPath(folder))
        return fiDirExists(folder);
    if (QFileInfo(dir).isDir())
        return true;

    // One level after the other from the root; the first that fails ends the walk.
    const QStringList names = dir.split(kSlash, Qt::SkipEmptyParts);
    // A relative path is walked from the current folder: "a/b" tries "./a", then "./a/b"; "/x/y"
    // tries "/x", then "/x/y".
    QString level = dir.startsWith(kSlash) ? QString() : QStringLiteral(".");
    for (const QString& name : names) {
        level += kSlash + name;
        if (QFileInfo(level).isDir())
            continue;
        if (!QDir().mkdir(level))
            break;
    }
    // The disk decides the result, not mkdir's answers: a folder that another process made in the
    // meantime counts as success.
    const bool exists = fiDirExists(dir);
    if (!exists && showMsg == viShowMsg)
        viAssert(false, QStringLiteral("Couldn't create directory: ") + dir);
    return exists;
}

bool fiDeleteDir(const QString& p, bool) {
    viBusyOn();
    // The link test must precede folderOf, whose isDir() looks through links; otherwise the target
    // folder would be emptied. Each return below has its own viBusyOff to match the viBusyOn
    // above, and a new one needs it too.
    if (isLink(p)) {
        const bool removed = QFile::remove(fiTrimTrailingSlashes(p));
        viBusyOff();
        return removed;
    }
    const QString folder = folderOf(p);
    if (stBlank(folder) || !QFileInfo(withoutSlash(folder)).isDir()) {
        viBusyOff();
        return false;
    }
    if (fiIsRootOrMountPoint(folder)) {
        viBusyOff();
        viInfo(QStringLiteral("Attempting to delete root directory: ") + folder);
        return false;
    }
    // The result isn't needed here: rmdir removes only an empty folder, so anything left behind,
    // such as a subfolder or a file without an extension, makes it fail and this method return
    // False.
    fiDeleteAllFilesOnPath(folder);
    const bool removed = QDir().rmdir(withoutSlash(folder));
    viBusyOff();
    return removed;
}

bool fiZapAllDirOnPath(const QString& p, bool quiet) {
    if (isLink(p))
        return fiDeleteDir(p);
    const QString folder = folderOf(p);
    if (stBlank(folder) || !QFileInfo(withoutSlash(folder)).isDir())
        return false;
    if (fiIsRootOrMountPoint(folder)) {
        viInfo(QStringLiteral("Attempting to delete root directory: ") + folder);
        return false;
    }
    if (!quiet)
        viPleaseWait(QStringLiteral("Deleting directories on ") + folder);

    // Every folder below, links listed but not entered; a mount point inside
    // the tree is neither listed nor entered, so nothing on it is touched.
    const MountPoints mounts;
    const TsyIncludeItemFunc notMountPoint = [&mounts](const QFileInfo& entry, bool, bool&) {
        // A link passes before the mount table is asked, even one that leads to a mount point,
        // because fiDeleteDir removes just the link. The one table read above serves the whole
        // listing.
        return entry.isSymLink() || !entry.isDir() || !mounts.contains(entry.absoluteFilePath());
    };
    StringList dirs;
    QString error;
    if (!syListDirsOnPath(folder, dirs, true, notMountPoint, &error))
        viExceptionMsgIfNotBlank(QStringLiteral("fiZapAllDirOnPath, ") + error);
    // The list holds a folder before those inside it, so it is worked off from the end: for /x/a
    // and /x/a/b the deeper b goes first. Going forwards, rmdir would fail on a because b still
    // stands in it.
    for (int i = dirs.count() - 1; i >= 0; --i)
        fiDeleteDir(dirs[i]);
    fiDeleteDir(folder);
    if (!quiet)
        viPleaseWaitOff();
    // The single results are dropped; what counts is whether the top folder is gone. Anything that
    // stayed, at whatever depth, keeps its parents and so the top in place.
    return !entryExists(withoutSlash(folder));
}

bool fiFileFilterCallback(const QFileInfo& entry, bool forInclusion, bool&) {
    return !forInclusion || fiHasFileName(entry.fileName());
}

void fiGetFilesWithExts(const QString& p, const QStringList& exts, StringList& sl) {
    fiCreateDir(p, viShowMsg);
    sl.clear();
    const QString folder = folderOf(p);
    if (folder.isEmpty())
        return;
    StringList listed;
    syListFilesOnPath(folder, listed, false, fiFileFilterCallback);
    QStringList wanted;
    for (const QString& e : exts)
        wanted << stUpperCase(withoutLeadingPeriods(e));
    for (const QString& entry : listed) {
        const QString ext = fiGetExtUpper(entry);
        for (const QString& w : wanted)
            if (w == ext)
                sl.add(entry);
    }
}

// ---------------------------------------------------------------------------
// Files

bool fiDeleteFile(const QString& pf) {
    const QString path = fiTrimTrailingSlashes(pf);
    if (stBlank(path))
        return true;
    const QFileInfo info(path);
    // isDir() looks through a link, so a link to a folder is left where it is and the answer is
    // True; fiDeleteDir is the routine that removes one. A broken link is no folder and is removed
    // here.
    if ((info.isSymLink() && !info.isDir()) || info.isFile())
        return QFile::remove(path);
    return true;
}

bool fiDeleteFilesOnPath(const QString& p, const QString& mask, const QString& keepMask) {
    if (stBlank(p))
        return true;
    const QString folder = folderOf(p);
    if (folder.isEmpty() || !QFileInfo(withoutSlash(folder)).isDir())
        return true;
    if (mask == QLatin1String("*.*") && fiIsRootOrMountPoint(folder)) {
        viInfo(QStringLiteral("fiDeleteFilesOnPath, trying to delete root directory"));
        return true;
    }
    // The names are gathered before the first deletion, so deleting can't disturb the listing.
    // With no filter given, subfolders are in the list too; fiDeleteFile passes over them.
    StringList entries;
    syListFilesOnPath(folder, entries, false);
    for (const QString& entry : entries) {
        const QString name = fiGetFileName(entry);
        if (!stMatchesMask(name, mask) || !fiHasFileName(name))
            continue;
        if (!keepMask.isEmpty() && fiMatchesMask(name, keepMask))
            continue;
        if (!fiDeleteFile(folder + name))
            return false;
    }
    return true;
}

bool fiDeleteFilesOnPathMask(const QString& p, const QString& mask, const QString& keepMask) {
    return fiDeleteFilesOnPath(p, mask, keepMask);
}

bool fiDeleteAllFilesOnPath(const QString& p) { return fiDeleteFilesOnPath(p, QStringLiteral("*.*")); }

bool fiCopyPF(const QString& src, const QString& dst, QString* error) {
    setError(error, QString());
    if (!fiFileExists(src)) {
        setError(error, QStringLiteral("No such file: ") + src);
        return false;
    }
    const QString dstFolder = fiGetPath(dst);
    if (!fiCreateDir(dstFolder, viShowMsg)) {
        setError(error, QStringLiteral("Couldn't create directory: ") + withoutSlash(dstFolder));
        return false;
    }
    if (!QFileInfo(withoutSlash(dstFolder)).isDir()) {
        viInfo(QStringLiteral("fiCopyPF: DestPath %1 does not exist.").arg(dstFolder));
        return false;
    }
    if (sameFile(src, dst))
        return true;  // the same file: nothing to do, and nothing is lost

    QFile in(src);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, in.errorString());
        return false;
    }
    constexpr qint64 kChunk = 1 << 20;
    // Reading at most 1,048,576 bytes at a time keeps memory use small for large files. At the end
    // of src, read() gives an empty chunk without an error, which tells saveWhole to commit.
    return saveWhole(
        fiTrimTrailingSlashes(dst),
        [&in](QByteArray& chunk, QString& readError) {
            chunk = in.read(kChunk);
            if (in.error() == QFileDevice::NoError)
                return true;
            readError = in.errorString();
            return false;
        },
        error);
}

bool fiMovePF(const QString& src, const QString& dst, QString* error) {
    // fiCopyPF answers True for one file under two names without copying, and deleting src after
    // that would destroy the only copy.
    if (fiFileExists(src) && sameFile(src, dst))
        return true;
    const bool copied = fiCopyPF(src, dst, error);
    if (copied)
        fiDeleteFile(src);
    return copied;
}

bool fiRenameFile(const QString& oldName, const QString& newName, const QString& p) {
    const QString folder = folderOf(p);
    for (const QString& name : {oldName, newName}) {
        if (stBlank(name)) {
            viErrorMsg(QStringLiteral("fiRenameFile, invalid name: \"") + name + QLatin1Char('"'));
            return false;
        }
    }
    const QString from = fiPathInFolder(QStringLiteral("fiRenameFile"), folder, oldName);
    if (from.isEmpty())
        return false;
    const QString to = fiPathInFolder(QStringLiteral("fiRenameFile"), folder, newName);
    if (to.isEmpty())
        return false;
    if (!fiFileExists(from))
        return false;
    return QFile::rename(from, to);
}

void fiGetUniqueFileName(TfiUniqueFileNameRec& rec) {
    if (!rec.FileName.contains(QLatin1Char('.')))
        viAssert(false, QStringLiteral("fiGetUniqueFileName: FileName;\"%1\";has no dot").arg(rec.FileName));
    // The limit is set here whatever the caller put in, and fiGetUniqueFileNameInPath relies on it
    // when it shortens names. It counts the name part alone, without the period and extension.
    rec.MaxNameLen = 100;
    const QString ext = fiGetExt(rec.FileName);
    rec.Ext = fiGetExtLower(rec.FileName);
    // Only the last extension goes: "Main St. Offer.pdf" keeps "Main St. Offer".
    const QString base = rec.FileName.left(rec.FileName.size() - ext.size());
    static const CharSet allowed =
        stCharRange('A', 'Z') | stCharRange('a', 'z') | stCharRange('0', '9') | stCharSet(u" $&()-.^_~");
    QString part = stKeepChars(base, allowed);
    if (part.isEmpty())
        part = QStringLiteral("File");
    rec.NamePart = part.left(rec.MaxNameLen);
    rec.UniqueName = rec.NamePart + QLatin1Char('.') + rec.Ext;
}

QString fiGetUniqueFileNameInPath(const QString& p, const QString& fileName) {
    TfiUniqueFileNameRec rec;
    rec.FileName = fileName;
    fiGetUniqueFileName(rec);
    const QString folder = folderOf(p);
    if (!entryExists(folder + rec.UniqueName))
        return rec.UniqueName;
    // Each run length gives 26 names. For a name part of 100 characters, length 1 cuts it to 98,
    // since "_a" takes two more; length 2 cuts it to 97 for "_aa". The loop ends after length 99,
    // where nothing of the name is left, and the empty string returned then means that no free
    // name was found.
    for (int runLength = 1; runLength < rec.MaxNameLen; ++runLength) {
        QString name = rec.NamePart;
        if (name.size() + 1 + runLength > rec.MaxNameLen)
            name = name.left(rec.MaxNameLen - 1 - runLength);
        const QString run = QString(runLength - 1, QLatin1Char('a'));
        for (char16_t last = u'a'; last <= u'z'; ++last) {
            const QString candidate = name + QLatin1Char('_') + run + QChar(last) + QLatin1Char('.') + rec.Ext;
            if (!entryExists(folder + candidate))
                return candidate;
        }
    }
    return QString();
}

QString fiGetUniquePF(const QString& p, const QString& fileName) {
    const QString routine = QStringLiteral("fiGetUniquePF");
    const QString folder = folderOf(p);
    // The name is checked as given, before the cleaning: "a/b.pdf" would lose its "/" in
    // fiGetUniqueFileName and no longer be refused.
    if (fiPathInFolder(routine, folder, fileName).isEmpty())
        return QString();
    const QString unique = fiGetUniqueFileNameInPath(folder, fileName);
    return unique.isEmpty() ? QString() : fiPathInFolder(routine, folder, unique);
}

QString fiDecodeText(const QByteArray& bytes) {
    // A byte-order mark tells how the text is written and is never part of
    // it: it comes off first, whatever decoding follows.
    QByteArrayView data(bytes);
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        const bool little = data.front() == '\xFF';
        // The mark is cut off by hand, so ConvertInitialBom makes the decoder keep a second U+FEFF
        // as text instead of swallowing it.
        QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::ConvertInitialBom);
        return utf16.decode(data.sliced(2));
    }
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(data);
    // The bytes C3 A9 are valid UTF-8 and give "é"; a lone E9 is not, and Latin-1 reads it as "é".
    // Latin-1 has a character for every byte, so the second decoding can't fail.
    if (utf8.hasError()) {
        text = QString();  // let the failed decoding go before the second is made
        text = QString::fromLatin1(data);
    }
    return text;
}

bool fiSaveTextToFile(const QString& pf, const QString& text, QString* error) {
    setError(error, QString());
    QByteArray bytes = text.toUtf8();
    return saveWhole(
        pf,
        [&bytes](QByteArray& chunk, QString&) {
            chunk.swap(bytes);  // everything at once, then the empty end
            return true;
        },
        error);
}

bool fiSaveSLToFile(const StringList& sl, const QString& pf, QString* error) {
    setError(error, QString());
    if (!fiHasFileName(pf) || QFileInfo(fiTrimTrailingSlashes(pf)).isDir()) {
        viErrorMsg(QStringLiteral("fiSaveSLToFile, PF \"") + pf + QStringLiteral("\" has no file"));
        setError(error, QStringLiteral("No file name"));
        return false;
    }
    const QString folder = fiGetPath(pf);
    if (!fiCreateDir(folder, viNotShowMsg)) {
        setError(error, QStringLiteral("Couldn't create directory: ") + withoutSlash(folder));
        return false;
    }
    const QString text = sl.text();
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so the size times 3 is an upper bound: 1000
    // units can't pass 3000 bytes. Only when that bound is over the limit is the text converted to
    // count its true size.
    if (text.size() * 3 > slMaxFileBytes && text.toUtf8().size() > slMaxFileBytes) {  // the reader would refuse it
        if (error)  // the caller tells it
            *error = slFileTooLargeToWriteText(pf);
        else
            viErrorMsg(slFileTooLargeToWriteText(pf));
        return false;
    }
    return fiSaveTextToFile(pf, text, error);
}

bool fiLoadSLFromFile(StringList& sl, const QString& pf, QString* error) {
    setError(error, QString());
    const bool loaded = slLoadFromFile(sl, pf);
    // A missing file gives False with error left blank, so the caller can tell it from a file that
    // exists but couldn't be read.
    if (!loaded && fiFileExists(pf))
        setError(error, QStringLiteral("Can't read ") + pf);
    return loaded;
}

bool fiDeleteBlankLinesInFile(const QString& pf) {
    StringList sl;
    if (!fiLoadSLFromFile(sl, pf))
        return false;
    static const CharSet spacesQuotesCommas = stCharSet(u" \",");
    // Going from the end keeps the indexes of the lines still to be looked at unchanged when one
    // is removed. A line such as "","" strips to nothing and goes.
    for (int i = sl.count() - 1; i >= 0; --i)
        if (stBlank(stStripChars(sl[i], spacesQuotesCommas)))
            sl.removeAt(i);
    return fiSaveSLToFile(sl, pf);
}

bool fiRemoveQuotesInFile(const QString& pf) {
    StringList sl;
    if (!fiLoadSLFromFile(sl, pf))
        return false;
    slRemoveQuotes(sl);
    return fiSaveSLToFile(sl, pf);
}

bool fiWriteFlagFile(const QString& p, const QString& fileName) {
    if (stBlank(p))
        return false;
    const QString folder = folderOf(p);
    if (folder.isEmpty() || !QFileInfo(withoutSlash(folder)).isDir())
        return false;
    const QString pf = fiPathInFolder(QStringLiteral("fiWriteFlagFile"), folder, fileName);
    if (pf.isEmpty())
        return false;
    fiSaveTextToFile(pf, kFlagText);
    libProcessMessages();
    return fiFileExists(pf);
}

// ---------------------------------------------------------------------------
// Outside names in paths

bool fiIsValidEntryName(const QString& name) {
    // Only these whole names are refused for their periods; "..a" and "a..b" pass.
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c == kSlash || c == QLatin1Char('\\') || isControl(c))
            return false;
    return true;
}

QString fiPathInFolder(const QString& routine, const QString& folderIn, const QString& name, const QString& suffix) {
    const QString folder = folderIn.isEmpty() || folderIn.endsWith(kSlash) ? folderIn : folderIn + kSlash;
    const QString result = folder + name + suffix;
    // The name is tested alone and with its suffix, because an empty name passes the first test,
    // yet with the suffix ".." the two would make "..".
    bool ok = fiIsValidEntryName(name) && fiIsValidEntryName(name + suffix);
    if (ok) {
        // A second check looks at the finished path: for folder "/x/" and name "n.txt" the cleaned
        // "/x/n.txt" has the parent "/x" and the name "n.txt". An empty name without a suffix
        // fails there, as "/x" has the parent "/". For an empty folder the parent is ".", which is
        // what QFileInfo gives as the path of a bare name.
        const QString parent = folder.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(folder);
        const QString cleaned = QDir::cleanPath(folder.isEmpty() ? QStringLiteral("./") + result : result);
        ok = QFileInfo(cleaned).path() == parent && QFileInfo(cleaned).fileName() == name + suffix;
    }
    if (!ok) {
        viErrorMsg(routine + QStringLiteral(", invalid name: \"") + name + QLatin1Char('"'));
        return QString();
    }
    return result;
}
