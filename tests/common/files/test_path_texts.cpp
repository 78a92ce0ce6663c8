// Path texts and the two existence tests.
#include "common/files/path_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Pins down path functions that work on the text of a path, then two that ask the disk. Most tests
// walk a table whose rows pair an input with the expected results, so a new case is usually one
// more row. The text tests need no files, and whether a path counts as a folder follows there from
// its spelling. The existence test builds its own temporary tree, with links and a folder without
// permissions, and relies on the same spelling rules when a path ends in a file name.
QString u(const char* s) { return QString::fromUtf8(s); }

// The extension starts at the last dot, but noExt stops at the first one after the folder. For
// "report.final.pdf" they are ".pdf" and "report", so joining the two columns does not always give
// back fileName.
struct PartsRow {
    const char* path;
    const char* fileName;
    const char* ext;
    const char* noExt;
    // Either empty or ending in exactly one slash: "Plan 1.2//" loses its second one, while
    // "Reports", having no extension, counts as a folder and gains one.
    const char* folder;  // fiGetPath
    // The same name can go either way: "/Users/ann/Plan 1.2" is a file because of ".2", and a
    // closing slash makes it a folder. An .app path is a folder even without the slash, in upper
    // or lower case.
    bool isFolder;
    // A non-empty ext is not enough: "a." has the extension "." and "a. " has ". ", yet both are
    // false here.
    bool hasExt;
    // Not the opposite of isFolder. "Tool.app" is true for both, and ".config" is false for both.
    bool hasFileName;
};

TEST(PathTexts, PartsOfAPath) {
    const PartsRow rows[] = {
        {"/Users/ann/report.pdf", "report.pdf", ".pdf", "report", "/Users/ann/", false, true, true},
        {"/Users/ann/Reports", "Reports", "", "Reports", "/Users/ann/Reports/", true, false, false},
        {"/Applications/Tool.app", "Tool.app", ".app", "Tool", "/Applications/Tool.app/", true, true, true},
        {"/Applications/Tool.APP", "Tool.APP", ".APP", "Tool", "/Applications/Tool.APP/", true, true, true},
        // A path that ends in "/" is a folder, whatever its name holds.
        {"/Users/ann/Plan 1.2/", "Plan 1.2", ".2", "Plan 1", "/Users/ann/Plan 1.2/", true, true, false},
        {"/Users/ann/Plan 1.2//", "Plan 1.2", ".2", "Plan 1", "/Users/ann/Plan 1.2/", true, true, false},
        {"/Users/ann/Plan 1.2", "Plan 1.2", ".2", "Plan 1", "/Users/ann/", false, true, true},
        {"archive.tar.gz", "archive.tar.gz", ".gz", "archive", "", false, true, true},
        {"/d/report.final.pdf", "report.final.pdf", ".pdf", "report", "/d/", false, true, true},
        {"/Users/ann/my.folder/sub", "sub", "", "sub", "/Users/ann/my.folder/sub/", true, false, false},
        {"/home/x/.config", ".config", ".config", "", "/home/x/", false, true, false},
        {"", "", "", "", "", true, false, false},
        {"/", "", "", "", "/", true, false, false},
        {"///", "", "", "", "/", true, false, false},
        {"/a//", "a", "", "a", "/a/", true, false, false},
        {"a.", "a.", ".", "a", "a./", true, false, false},
        {"..", "..", ".", "", "../", true, false, false},
        {"/x/../y.txt", "y.txt", ".txt", "y", "/x/../", false, true, true},
        {"Reports", "Reports", "", "Reports", "Reports/", true, false, false},
        {"C:\\dir\\file.txt", "C:\\dir\\file.txt", ".txt", "C:\\dir\\file", "", false, true, true},
        {"/tmp/東京/データ.csv", "データ.csv", ".csv", "データ", "/tmp/東京/", false, true, true},
        {"/tmp/a. ", "a. ", ". ", "a", "/tmp/", false, false, false},
    };
    for (const PartsRow& r : rows) {
        const QString p = u(r.path);
        // The failed checks below print values but not the row, so the trace adds the path.
        SCOPED_TRACE(r.path);
        EXPECT_EQ(fiGetFileName(p), u(r.fileName));
        EXPECT_EQ(fiGetExt(p), u(r.ext));
        EXPECT_EQ(fiGetFileNameNoExt(p), u(r.noExt));
        EXPECT_EQ(fiGetPath(p), u(r.folder));
        EXPECT_EQ(fiIsFolderPath(p), r.isFolder);
        EXPECT_EQ(fiHasExt(p), r.hasExt);
        EXPECT_EQ(fiHasFileName(p), r.hasFileName);
    }
    EXPECT_EQ(fiTrimTrailingSlashes("/a/b///"), "/a/b");
    // Nothing is kept for the root, unlike fiGetPath, which turns the same "///" into "/".
    EXPECT_EQ(fiTrimTrailingSlashes("///"), "");
    // The upper and lower forms leave out the dot that fiGetExt keeps.
    EXPECT_EQ(fiGetExtUpper("/x/Data.QaDb"), "QADB");
    EXPECT_EQ(fiGetExtLower("/x/Data.QaDb"), "qadb");
    EXPECT_EQ(fiGetExtUpper(u("/x/a.é")), u("é"));  // only ASCII letters change case
    EXPECT_EQ(fiGetExtLower("/x/noext"), "");
}

TEST(PathTexts, NormalizePath) {
    struct Row {
        const char* path;
        // The mode decides the closing slash. fiNoSlash drops it even from "/", which leaves an
        // empty text; fiDirSlash keeps it on "/" and "/a/" but drops it from "/ab/". In every mode
        // tried, a file name at the end is removed first.
        TfiSlash mode;
        const char* result;
    } rows[] = {
        {"", fiSlash, ""},
        {"  ", fiNoSlash, ""},
        {"/Users/ann/report.pdf", fiSlash, "/Users/ann/"},
        {"/Users/ann/report.pdf", fiDirSlash, "/Users/ann"},
        {"/Users/ann/report.pdf", fiNoSlash, "/Users/ann"},
        {"/Users/ann/report.pdf", fiNoSlashNoColon, "/Users/ann/"},
        {"/Users/ann/report.pdf", fiPathFileSlash, "/Users/ann/"},
        {"/Users/ann/Plan 1.2/", fiNoSlash, "/Users/ann/Plan 1.2"},
        {"/ab/", fiDirSlash, "/ab"},
        {"/a/", fiDirSlash, "/a/"},
        {"/", fiDirSlash, "/"},
        {"/", fiNoSlash, ""},
        {"C:\\dir\\file.txt", fiSlash, "C:/dir/"},
        {"\\\\server\\share\\db\\", fiSlash, "//server/share/db/"},
        {"/Users/ann/Reports", fiSlash, "/Users/ann/Reports/"},
    };
    // One path appears with several modes, so the message needs both to identify a row.
    for (const Row& r : rows)
        EXPECT_EQ(fiNormalizePath(u(r.path), r.mode), u(r.result)) << r.path << " " << int(r.mode);
}

TEST(PathTexts, VolumeRootsAndRoots) {
    struct Row {
        const char* path;
        // "/Volumes/" counts only with a disk name after it; "/Volumes/a.txt" falls back to "/"
        // because a.txt is taken as a file. The match ignores case, and "/volumes/Disk/Work/"
        // comes back spelled "/Volumes/Disk/".
        const char* volumeRoot;
        // What is left of the folder, not of the whole path: "/Volumes/Disk/Work/a.txt" gives
        // "Work/".
        const char* withoutRoot;
        // An empty remainder does not by itself mean a root: "a.txt" has no folder to leave over
        // and is still false.
        bool isRoot;
    } rows[] = {
        {"", "", "", false},
        {"   ", "", "   /", false},
        {"/", "/", "", true},
        {"//", "/", "", true},
        {"/Users/ann/", "/", "Users/ann/", false},
        {"/Users", "/", "Users/", false},
        {"/Users/ann/report.pdf", "/", "Users/ann/", false},
        {"/Volumes/Disk/", "/Volumes/Disk/", "", true},
        {"/Volumes/Disk", "/Volumes/Disk/", "", true},
        {"/volumes/Disk/Work/", "/Volumes/Disk/", "Work/", false},
        {"/Volumes/Disk/Work/a.txt", "/Volumes/Disk/", "Work/", false},
        {"/Volumes/", "/", "Volumes/", false},
        {"/Volumes/a.txt", "/", "Volumes/", false},
        {"Users/ann/", "/", "Users/ann/", false},  // relative: nothing to take off
        {"a.txt", "/", "", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(fiGetVolumeRoot(u(r.path)), u(r.volumeRoot));
        EXPECT_EQ(fiDeleteVolumeRoot(u(r.path)), u(r.withoutRoot));
        EXPECT_EQ(fiIsRootPath(u(r.path)), r.isRoot);
    }
}

TEST(PathTexts, AncestorsAndShortExtensions) {
    const QString p = "/a/b/c/file.txt";
    // Step 0 is the path's own folder and each further step drops one level. Here step 3 reaches
    // "/", and step 4, like a negative step, gives an empty text.
    EXPECT_EQ(fiGetAncestorPath(0, p), "/a/b/c/");
    EXPECT_EQ(fiGetAncestorPath(1, p), "/a/b/");
    EXPECT_EQ(fiGetAncestorPath(2, p), "/a/");
    EXPECT_EQ(fiGetAncestorPath(3, p), "/");
    EXPECT_EQ(fiGetAncestorPath(4, p), "");
    EXPECT_EQ(fiGetAncestorPath(-1, p), "");
    EXPECT_EQ(fiGetAncestorPath(1, "/a/b/c/"), "/a/b/");
    EXPECT_EQ(fiGetAncestorPath(1, "/"), "");
    EXPECT_EQ(fiGetAncestorPath(1, ""), "");

    // The limit counts characters after the last dot, without the dot: "jpeg" has 4 and passes,
    // "xlsxx" has 5 and fails. "a." has none and passes, although fiHasExt rejects it.
    struct Row {
        const char* s;
        bool upTo4;
    } rows[] = {{"a.pdf", true}, {"a.jpeg", true}, {"a.xlsxx", false}, {"a.", true},
                {"abc", false},  {"", false},      {"x.y.tar", true},  {"a.b/long", false}};
    for (const Row& r : rows)
        EXPECT_EQ(fiHasExtOfUpTo4(r.s), r.upTo4) << r.s;
    EXPECT_FALSE(fiRunningUnderPAServer());
}

// Case is ignored, and a middle part does not count: "report.final.pdf" matches "report.pdf", in
// line with the first-dot and last-dot split above. "*" does not match an empty name, and "*.*"
// does not match a name without an extension.
TEST(PathTexts, MatchesMask) {
    struct Row {
        const char* file;
        const char* mask;
        bool match;
    } rows[] = {
        {"report.txt", "*.TXT", true},
        {"REPORT.TXT", "r*.txt", true},
        {"report.final.pdf", "report.pdf", true},
        {"readme", "*.*", false},
        {"readme", "*", true},
        {"a.qadb", "*.qadb", true},
        {"a.qadb.bak", "*.qadb", false},
        {"", "*", false},
        {"Plan7.qadb", "Plan?.qadb", true},
        {"Plan17.qadb", "Plan?.qadb", false},
        {"x.ini", "", false},
        {"AppException.flg", "*.flg", true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(fiMatchesMask(r.file, r.mask), r.match) << r.file << " " << r.mask;
}

// Results cast to void are not checked; those calls only have to return for every odd text. Just
// the folder rule at the end has expectations.
TEST(PathTexts, AnyTextIsTakenWithoutHarm) {
    const QString odd[] = {"",
                           " ",
                           "/",
                           "//",
                           "\\",
                           "\\\\server\\",
                           "..",
                           "../..",
                           ".",
                           "...",
                           "/..",
                           "a/./b/../c.d/",
                           u("/Ünïcødé/文件.数据"),
                           u("😀.😀"),
                           QString(3, QChar(0)),
                           "/Volumes",
                           "/Volumes/",
                           "Volumes/x",
                           "*.*",
                           "?",
                           "/a b/c d.e f"};
    for (const QString& p : odd) {
        // Runs from a negative step to more steps than most of these paths have levels.
        for (int n = -1; n <= 3; ++n)
            (void)fiGetAncestorPath(n, p);
        // The modes are listed by hand, so a new TfiSlash value is not covered until it is added
        // here.
        for (TfiSlash m : {fiSlash, fiDirSlash, fiNoSlash, fiNoSlashNoColon, fiPathFileSlash})
            (void)fiNormalizePath(p, m);
        (void)fiGetExtUpper(p);
        (void)fiGetExtLower(p);
        (void)fiHasFileName(p);
        (void)fiDeleteVolumeRoot(p);
        (void)fiIsRootPath(p);
        (void)fiHasExtOfUpTo4(p);
        (void)fiMatchesMask(p, p);
        (void)fiMatchesMask(p, "*.*");
        // The folder of a path is always a folder path, and taking it again changes nothing.
        const QString folder = fiGetPath(p);
        // A bare file name such as "archive.tar.gz" has an empty folder, which cannot end in a
        // slash.
        if (!folder.isEmpty()) {
            EXPECT_TRUE(folder.endsWith('/')) << p.toStdString();
            // This depends on the closing slash: without it, "/Users/ann/Plan 1.2" would be read
            // as a file and shrink to "/Users/ann/".
            EXPECT_EQ(fiGetPath(folder), folder) << p.toStdString();
        }
    }
}

TEST(PathTexts, ExistenceTests) {
    // Removes the whole tree when it goes out of scope at the end of the test.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString root = tmp.path() + "/";
    ASSERT_TRUE(QDir(root).mkpath("Plan 1.2"));
    ASSERT_TRUE(QDir(root).mkpath("sub"));
    QFile f(root + "a.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_TRUE(QFile::link(root + "a.txt", root + "link.txt"));
    ASSERT_TRUE(QFile::link(root + "sub", root + "linkdir"));
    // The target is never created; a symbolic link can still be made to it.
    ASSERT_TRUE(QFile::link(root + "gone.txt", root + "dangling.txt"));

    EXPECT_FALSE(fiFileExists(""));
    EXPECT_FALSE(fiFileExists("  "));
    EXPECT_FALSE(fiFileExists("/"));
    EXPECT_TRUE(fiFileExists(root + "a.txt"));
    // The closing slash has to be taken off before the disk is asked, since the system refuses a
    // regular file's path that ends in one.
    EXPECT_TRUE(fiFileExists(root + "a.txt/"));
    EXPECT_TRUE(fiFileExists(root + "link.txt"));
    // Links are followed, so the answer is about the target: link.txt passes, while this one and
    // linkdir fail.
    EXPECT_FALSE(fiFileExists(root + "dangling.txt"));
    EXPECT_FALSE(fiFileExists(root + "sub"));
    EXPECT_FALSE(fiFileExists(root + "linkdir"));
    EXPECT_FALSE(fiFileExists(root + "missing.txt"));

    // An empty text does not stand for the current directory.
    EXPECT_FALSE(fiDirExists(""));
    EXPECT_FALSE(fiDirExists(" ,. "));
    EXPECT_TRUE(fiDirExists(root));
    EXPECT_TRUE(fiDirExists(root + "sub"));
    EXPECT_TRUE(fiDirExists(root + "sub/"));
    EXPECT_TRUE(fiDirExists(root + "linkdir/"));
    // The slash matters: without it the path would stand for its parent, which exists, and the
    // check would pass without looking at this folder.
    EXPECT_TRUE(fiDirExists(root + "Plan 1.2/"));
    EXPECT_FALSE(fiDirExists(root + "missing/"));
    EXPECT_FALSE(fiDirExists(root + "missing.d/x/"));
    // A path-file stands for its folder.
    EXPECT_TRUE(fiDirExists(root + "a.txt"));
    EXPECT_FALSE(fiDirExists(root + "missing/a.txt"));

    // Root is not held back by permission bits, so the closed folder would not be closed to it.
    if (geteuid() != 0) {
        ASSERT_TRUE(QDir(root).mkpath("closed"));
        QFile::setPermissions(root + "closed", QFileDevice::Permissions());
        // The folder is there but cannot be read or entered, so true means more than being
        // present. EXPECT rather than ASSERT lets the test go on to restore the permissions if
        // this fails.
        EXPECT_FALSE(fiDirExists(root + "closed/"));
        // Gives the owner access again before the temporary tree is removed.
        QFile::setPermissions(root + "closed",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

}  // namespace
