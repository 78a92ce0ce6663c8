#include "database/db_obj.h"
#include "database/field_access.h"
#include "database/zipped_blob.h"
#include "tests/database/db_test_support.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QFile>

#include <gtest/gtest.h>

#include <zip.h>

#include <utility>
#include <vector>

using ZippedBlob = DbTest;

namespace {

using Entries = std::vector<std::pair<QString, QByteArray>>;

// Builds an archive with libzip in a file of the test folder and returns its bytes.
QByteArray makeZip(const QString& scratch, const Entries& entries) {
    int err = 0;
    zip_t* z = zip_open(scratch.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    EXPECT_NE(z, nullptr);
    if (!z)
        return {};
    std::vector<QByteArray> keep;
    keep.reserve(entries.size());
    for (const auto& [name, bytes] : entries) {
        keep.push_back(bytes);
        if (name.endsWith('/')) {
            EXPECT_GE(zip_dir_add(z, name.chopped(1).toUtf8().constData(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        zip_source_t* s = zip_source_buffer(z, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
        EXPECT_GE(zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0) << name.toStdString();
    }
    EXPECT_EQ(zip_close(z), 0);
    QFile f(scratch);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray out = f.readAll();
    f.close();
    f.remove();
    return out;
}

}  // namespace

TEST_F(ZippedBlob, TheMainFileIsTheOnlyOneOrTheBlobWpFile) {
    const QString scratch = pf("scratch.zip");
    const struct {
        const char* what;
        Entries entries;
        bool ok;
        const char* main;
    } cases[] = {
        {"one file of any name", {{"letter.rtf", "{\\rtf1 hi}"}}, true, "letter.rtf"},
        {"the prefix, ignoring case",
         {{"BlobImage1.jpg", "img"}, {"blobwpfile_7.rtf", "main"}, {"BlobBgImage.png", "bg"}},
         true,
         "blobwpfile_7.rtf"},
        {"files in folders do not count", {{"pics/", ""}, {"pics/a.jpg", "a"}, {"doc.txt", "doc"}}, true, "doc.txt"},
        {"two without the prefix", {{"a.txt", "a"}, {"b.txt", "b"}}, false, ""},
        {"no file at the top", {{"pics/a.jpg", "a"}}, false, ""},
        {"a parent folder", {{"BlobWpFile.rtf", "m"}, {"../evil.txt", "evil"}}, false, ""},
        {"an absolute name", {{"/abs/evil.txt", "evil"}}, false, ""},
        {"a backslash", {{"dir\\evil.txt", "evil"}}, false, ""},
        {"a drive letter", {{"C:evil.txt", "evil"}}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray zip = makeZip(scratch, c.entries);
        ASSERT_FALSE(zip.isEmpty());
        const QStringList before = filesUnder(testHome());
        QString name = "stale";
        QByteArray bytes = "stale";
        EXPECT_EQ(zipReadMainFile(zip, name, bytes), c.ok);
        EXPECT_EQ(name, c.main);
        if (c.ok) {
            for (const auto& [n, b] : c.entries) {
                if (n == c.main) {
                    EXPECT_EQ(bytes, b);
                }
            }
        } else {
            EXPECT_TRUE(bytes.isEmpty());
        }
        EXPECT_EQ(filesUnder(testHome()), before);  // nothing is written anywhere
    }
}

TEST_F(ZippedBlob, BytesThatAreNotAnArchiveAndOversizedEntriesGiveFalse) {
    QString name;
    QByteArray bytes;
    QByteArray random(5000, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 31 + 7) % 256);
    EXPECT_FALSE(zipReadMainFile(random, name, bytes));
    EXPECT_FALSE(zipReadMainFile(QByteArray(), name, bytes));
    QByteArray good = makeZip(pf("scratch.zip"), {{"a.txt", "hello"}});
    EXPECT_FALSE(zipReadMainFile(good.left(good.size() / 2), name, bytes));  // cut short
    QByteArray damaged = good;
    damaged[damaged.indexOf("hello")] = 'j';  // stored data no longer matches its checksum
    EXPECT_FALSE(zipReadMainFile(damaged, name, bytes));
    EXPECT_TRUE(zipReadMainFile(good, name, bytes));

    const QByteArray huge(int(kZipEntryMaxBytes + 1), '\0');
    EXPECT_FALSE(zipReadMainFile(makeZip(pf("scratch.zip"), {{"big.bin", huge}}), name, bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST_F(ZippedBlob, FromABlobField) {
    const QString path = makePeopleDb();
    const QByteArray zip = makeZip(pf("scratch.zip"), {{"BlobWpFile.txt", "main text"}, {"BlobImage.jpg", "x"}});
    DbRow row;
    ASSERT_TRUE(row.open(dbObj().main(), "People"));
    ASSERT_TRUE(row.insert());
    ASSERT_TRUE(dbPutBlob(row, "Photo", zip));
    ASSERT_TRUE(dbPutBlob(row, "Notes", QByteArray("not a zip at all")));
    ASSERT_TRUE(row.post());
    QString name;
    QByteArray bytes;
    ASSERT_TRUE(dbUnzipBlob(row, "Photo", name, bytes));
    EXPECT_EQ(name, "BlobWpFile.txt");
    EXPECT_EQ(bytes, "main text");
    EXPECT_FALSE(dbUnzipBlob(row, "Notes", name, bytes));
    EXPECT_FALSE(dbUnzipBlob(row, "NoSuchField", name, bytes));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}
