// The directory lister on real folders.
#include "common/files/dir_lister.h"
#include "common/files/files.h"
#include "tests/common/folder_fixture.h"

#include <QDir>

namespace {

class DirLister : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        root = at("tree");
        for (const char* d : {"a/b/c", "a/d", "e", ".hidden/inner", "f.g"})
            QDir().mkpath(root + '/' + d);
        writeFile(root + "/top.txt", "x");
        writeFile(root + "/.dotfile", "x");
        writeFile(root + "/a/b/deep.qadb", "x");
        writeFile(root + "/.hidden/inner/secret.txt", "x");
    }
    // Lines of a list without the tree's own prefix.
    QStringList relative(const StringList& sl) const {
        QStringList out;
        for (const QString& line : sl)
            out << line.mid(root.size() + 1);
        return out;
    }
    QString root;
};

TEST_F(DirLister, FoldersComeInNameOrderParentsFirstHiddenLeftOut) {
    StringList sl;
    QString error;
    EXPECT_TRUE(syListDirsOnPath(root + '/', sl, true, {}, &error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(relative(sl), QStringList({"a", "e", "f.g", "a/b", "a/d", "a/b/c"}));

    StringList flat;
    EXPECT_TRUE(syListDirsOnPath(root, flat, false));
    EXPECT_EQ(relative(flat), QStringList({"a", "e", "f.g"}));
    // The list is not cleared.
    syListDirsOnPath(root + "/a", flat, false);
    EXPECT_EQ(flat.count(), 5);
}

TEST_F(DirLister, FilesListingHoldsEveryEntryAndEntersHiddenFolders) {
    StringList sl;
    EXPECT_TRUE(syListFilesOnPath(root, sl, true));
    const QStringList lines = relative(sl);
    EXPECT_EQ(lines.mid(0, 6), QStringList({".dotfile", ".hidden", "a", "e", "f.g", "top.txt"}));
    EXPECT_TRUE(lines.contains(".hidden/inner/secret.txt"));
    EXPECT_TRUE(lines.contains("a/b/deep.qadb"));
    for (const QString& line : sl) {
        EXPECT_FALSE(line.endsWith("/.")) << line.toStdString();
        EXPECT_FALSE(line.endsWith("/..")) << line.toStdString();
    }
    // Every line starts with the absolute folder that was read.
    EXPECT_TRUE(sl[0].startsWith(QDir::cleanPath(root) + '/'));
}

TEST_F(DirLister, FilterSeesEntriesAndCanAbortAPass) {
    // A filter that stops on the first entry it sees: at most that entry, no descent.
    StringList sl;
    int asked = 0;
    const TsyIncludeItemFunc stopAtOnce = [&asked](const QFileInfo&, bool, bool& abort) {
        ++asked;
        abort = true;
        return true;
    };
    EXPECT_TRUE(syListDirsOnPath(root, sl, true, stopAtOnce));
    EXPECT_LE(sl.count(), 1);
    EXPECT_EQ(asked, 1);

    // The filter of the file layer lists a folder with a period as a file.
    StringList files;
    syListFilesOnPath(root, files, false, fiFileFilterCallback);
    EXPECT_EQ(relative(files), QStringList({"f.g", "top.txt"}));

    // Refusing descent keeps the listing at the first level.
    StringList noDescent;
    syListDirsOnPath(root, noDescent, true, [](const QFileInfo&, bool forInclusion, bool&) { return forInclusion; });
    EXPECT_EQ(relative(noDescent), QStringList({"a", "e", "f.g"}));
}

TEST_F(DirLister, LinksAreListedButNeverEntered) {
    const QString outside = at("outside");
    QDir().mkpath(outside + "/sub");
    writeFile(outside + "/keep.txt", "x");
    ASSERT_TRUE(QFile::link(outside, root + "/link"));
    StringList dirs;
    syListDirsOnPath(root, dirs, true);
    EXPECT_TRUE(relative(dirs).contains("link"));
    EXPECT_FALSE(relative(dirs).contains("link/sub"));
    StringList files;
    syListFilesOnPath(root, files, true);
    EXPECT_TRUE(relative(files).contains("link"));
    EXPECT_FALSE(relative(files).contains("link/keep.txt"));
}

TEST_F(DirLister, AFolderThatCantBeReadIsAnErrorAndTheCurrentFolderStays) {
    const QString before = QDir::currentPath();
    StringList sl;
    QString error;
    EXPECT_FALSE(syListFilesOnPath(root + "/missing", sl, true, {}, &error));
    EXPECT_TRUE(error.contains(root + "/missing")) << error.toStdString();
    EXPECT_FALSE(syListDirsOnPath(root + "/top.txt", sl, false, {}, &error));
    EXPECT_EQ(sl.count(), 0);
    // An empty path lists nothing and is no error.
    EXPECT_TRUE(syListDirsOnPath(QString(), sl, true, {}, &error));
    EXPECT_EQ(sl.count(), 0);
    syListDirsOnPath(root, sl, true);
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(syDeleteTrailingSlash("/a/b//"), "/a/b/");
    EXPECT_EQ(syDeleteTrailingSlash("/a/b"), "/a/b");
}

}  // namespace
