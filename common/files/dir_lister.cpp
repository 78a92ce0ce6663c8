/*
 * Lists the entries of a folder, or of the whole tree below it, as absolute paths. Both public
 * functions go through listOnPath, which normalises the path and starts a Lister. Each folder is
 * read once and walked twice, so its own entries come before those of its subfolders. The include
 * callback is asked in both walks, with true for listing an entry and false for entering it. A
 * folder that can't be read is noted as an error, and the walk goes on with the others.
 */
#include "common/files/dir_lister.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfoList>

#include <algorithm>

namespace {

enum class ListKind { Dirs, Files };

bool isHidden(const QFileInfo& entry) { return entry.fileName().startsWith(QLatin1Char('.')); }

// A folder that may be entered: a real folder, not a link to one.
bool canDescend(const QFileInfo& entry) { return entry.isDir() && !entry.isSymLink(); }

class Lister {
public:
    Lister(ListKind kind, StringList& sl, bool recursive, const TsyIncludeItemFunc& include)
        : m_kind(kind), m_sl(sl), m_recursive(recursive), m_include(include) {}

    // folder: the absolute path without trailing "/" (empty for the root).
    void listFolder(const QString& folder) {
        const QString real = folder.isEmpty() ? QStringLiteral("/") : folder;
        const QFileInfo self(real);
        if (!self.isDir() || !self.isReadable()) {
            noteError(real, self.exists() ? QStringLiteral("Permission denied") : QStringLiteral("No such folder"));
            return;
        }
        const QFileInfoList entries = readEntries(real);

        // First pass: what goes into the list.
        bool abort = false;
        for (const QFileInfo& entry : entries) {
            if (abort)
                break;
            // Hidden names are left out of folder lists only; in a file list they stay unless
            // include refuses them.
            if (m_kind == ListKind::Dirs && isHidden(entry))
                continue;
            // An entry that sets abort but is accepted is still added; the loop ends before the
            // next one.
            if (m_include && !m_include(entry, true, abort))
                continue;
            // The Files kind takes folders too, so a caller who wants plain files must refuse them
            // in include.
            if (m_kind == ListKind::Files || entry.isDir())
                m_sl.add(folder + QLatin1Char('/') + entry.fileName());
        }
        if (abort || !m_recursive)
            return;

        // Second pass: the folders below.
        for (const QFileInfo& entry : entries) {
            if (abort)
                break;
            // A link to a folder may be listed but is not entered, so a link pointing back up the
            // tree can't make the recursion endless.
            if (!canDescend(entry) || (m_kind == ListKind::Dirs && isHidden(entry)))
                continue;
            if (m_include && !m_include(entry, false, abort))
                continue;
            listFolder(folder + QLatin1Char('/') + entry.fileName());
        }
    }

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

private:
    static QFileInfoList readEntries(const QString& folder) {
        QFileInfoList entries;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            entries.append(it.fileInfo());
        }
        // QDirIterator promises no order; sorting by name makes the list repeatable.
        std::sort(entries.begin(), entries.end(),
                  [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
        return entries;
    }

    void noteError(const QString& folder, const QString& reason) {
        // Keeps the first error; later ones are dropped.
        if (m_error.isEmpty())
            m_error = QStringLiteral("Can't read folder \"") + folder + QStringLiteral("\": ") + reason;
    }

    ListKind m_kind;
    StringList& m_sl;
    bool m_recursive;
    const TsyIncludeItemFunc& m_include;
    QString m_error;
};

bool listOnPath(ListKind kind, const QString& path, StringList& sl, bool recursive, const TsyIncludeItemFunc& include,
                QString* error) {
    if (error)
        error->clear();
    const QString p = syDeleteTrailingSlash(path);
    // An empty path lists nothing and counts as success.
    if (p.isEmpty() && path.isEmpty())
        return true;
    // "/" itself loses its slash above; list the root then.
    const QString folder = p.isEmpty() ? QStringLiteral("/") : QDir::cleanPath(QDir(p).absolutePath());
    Lister lister(kind, sl, recursive, include);
    // The root goes in as an empty string because listFolder puts "/" before each name: "" gives
    // "/etc", where "/" would give "//etc".
    lister.listFolder(folder == QLatin1String("/") ? QString() : folder);
    if (!lister.ok() && error)
        *error = lister.error();
    return lister.ok();
}

}  // namespace

bool syListDirsOnPath(const QString& path, StringList& sl, bool recursive, const TsyIncludeItemFunc& include,
                      QString* error) {
    return listOnPath(ListKind::Dirs, path, sl, recursive, include, error);
}

bool syListFilesOnPath(const QString& path, StringList& sl, bool recursive, const TsyIncludeItemFunc& include,
                       QString* error) {
    return listOnPath(ListKind::Files, path, sl, recursive, include, error);
}

// Removes one slash at most: "a//" becomes "a/", and "/" becomes empty.
QString syDeleteTrailingSlash(const QString& p) { return p.endsWith(QLatin1Char('/')) ? p.left(p.size() - 1) : p; }
