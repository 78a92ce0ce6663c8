/*
 * Picks one file out of a ZIP archive in memory and unpacks it. The directory is walked first:
 * each entry must pass the name and size checks, and the files at the top level are collected.
 * Then the main file is chosen and read in full, and the results are set only after that, so a
 * failure leaves both outputs empty.
 */
#include "database/zipped_blob.h"

#include "common/text/text_prims.h"

#include <zip.h>

#include <memory>
#include <vector>

namespace {

struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// zip_fread may give fewer bytes than asked for, hence the loop. The buffer is sized from the
// directory's figure, so the caller must have bounded it before.
bool readEntry(zip_t* z, zip_uint64_t index, zip_uint64_t size, QByteArray& out) {
    std::unique_ptr<zip_file_t, ZipFileCloser> f(zip_fopen_index(z, index, 0));
    if (!f)
        return false;
    out.resize(qsizetype(size));
    zip_uint64_t got = 0;
    while (got < size) {
        const zip_int64_t n = zip_fread(f.get(), out.data() + got, size - got);
        if (n <= 0)
            return false;
        got += zip_uint64_t(n);
    }
    char extra = 0;
    // More data than the directory declared, or a checksum error at the end.
    return zip_fread(f.get(), &extra, 1) == 0;
}

}  // namespace

// The ".." test looks anywhere in the name, so "a..b.txt" is refused as well as "../b.txt".
bool zipEntryNameIsSafe(const QString& name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].toLatin1() != 0 && name[0].isLetter())
        return false;
    return true;
}

bool zipReadMainFile(const QByteArray& archive, QString& mainName, QByteArray& mainBytes) {
    mainName.clear();
    mainBytes.clear();
    if (archive.isEmpty())
        return false;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 means libzip neither copies nor frees the bytes, so archive must stay unchanged until
    // the archive handle is closed.
    zip_source_t* src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    if (!src) {
        zip_error_fini(&error);
        return false;
    }
    std::unique_ptr<zip_t, ZipCloser> z(zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!z) {
        // A successful open hands the source to the archive handle, which frees it; after a failed
        // open it still belongs to this function.
        zip_source_free(src);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    struct Entry {
        zip_uint64_t index;
        QString name;
        zip_uint64_t size;
    };
    std::vector<Entry> topFiles;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return false;
        const QString name = QString::fromUtf8(st.name);
        // Checked for entries that will not be read too, and before any buffer is made from the
        // declared size.
        if (!zipEntryNameIsSafe(name) || st.size > zip_uint64_t(kZipEntryMaxBytes))
            return false;
        if (!name.contains(QLatin1Char('/')))  // a file at the top, not a folder or a file in one
            topFiles.push_back({zip_uint64_t(i), name, st.size});
    }
    // A lone top-level file is taken whatever its name; the prefix matters only among several. The
    // pointer stays valid because topFiles no longer changes.
    const Entry* main = nullptr;
    if (topFiles.size() == 1) {
        main = &topFiles.front();
    } else {
        for (const Entry& e : topFiles) {
            if (stStartsWithText(QStringLiteral("BlobWpFile"), e.name)) {
                main = &e;
                break;
            }
        }
    }
    if (!main)
        return false;
    QByteArray bytes;
    if (!readEntry(z.get(), main->index, main->size, bytes))
        return false;
    mainName = main->name;
    mainBytes = bytes;
    return true;
}
