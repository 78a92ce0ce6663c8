// The file layer on real folders under a home whose name holds an apostrophe and "Ü".
#include "common/files/files.h"
#include "common/files/path_texts.h"
#include "tests/common/folder_fixture.h"

#include <unistd.h>

namespace {

using Files = FolderTest;

// A mount point that is safe to aim the delete guards at: nothing in it can be
// deleted even if a guard failed. (Qt's volume list leaves it out; the guard
// reads the kernel's mount table as well.)
QString safeMountPoint() {
    // The kernel's mount table is readable here only where /proc itself is mounted, so finding it
    // shows that /proc is a mount point. Elsewhere the empty string tells the caller to skip its
    // mount checks.
    return QFileInfo(QStringLiteral("/proc/self/mountinfo")).exists() ? QStringLiteral("/proc") : QString();
}

// ---------------------------------------------------------------------------
// Creating folders

TEST_F(Files, CreateDirMakesExactlyTheFolderWithItsParents) {
    // Non-ASCII letters are written as UTF-8 bytes and decoded with fromUtf8 below. The rows
    // settle when the last part is a file: "It's here/report.pdf" gives the folder "It's here",
    // while "x/Plan 1.2/" keeps its last part because of the slash.
    const struct {
        const char* given;   // under the home
        const char* folder;  // what must exist afterwards
    } rows[] = {
        {"Dat\xc3\xa4/one/two/", "Dat\xc3\xa4/one/two"},
        {"It's here/report.pdf", "It's here"},  // a path-file: its folder
        {"plain", "plain"},                     // no extension: a folder
        {"x/Plan 1.2/", "x/Plan 1.2"},          // a trailing "/" always means a folder
    };
    for (const auto& r : rows) {
        const QString given = at(QString::fromUtf8(r.given));
        EXPECT_TRUE(fiCreateDir(given, viShowMsg)) << r.given;
        EXPECT_TRUE(QFileInfo(at(QString::fromUtf8(r.folder))).isDir()) << r.given;
    }
    // A path-file only tells which folder to create; the file it names must not appear.
    EXPECT_FALSE(exists(at("It's here/report.pdf")));
    // An existing folder whose name holds a period is that folder.
    EXPECT_TRUE(fiCreateDir(at("x/Plan 1.2"), viShowMsg));
    // A blank path is a failure, while "/" exists already and so counts as created.
    EXPECT_FALSE(fiCreateDir(QString(), viShowMsg));
    EXPECT_TRUE(fiCreateDir("/", viShowMsg));
    // Every call above asked for messages, so an empty record shows that neither the existing
    // folders nor the refused blank path is worth telling the user.
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Files, CreateDirFailsWhereAFileStandsForAParent) {
    writeFile(at("blocker"), "keep me");
    // The same impossible folder is asked for twice. The quiet call comes first and is checked
    // before the second, so the one message found later must come from the viShowMsg call.
    EXPECT_FALSE(fiCreateDir(at("blocker/a/b/"), viNotShowMsg));
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_FALSE(fiCreateDir(at("blocker/a/b/"), viShowMsg));
    // An ASSERT, because the lines below index element 0 and would read past the end of an empty
    // record.
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].text, "Couldn't create directory: " + at("blocker/a/b"));
    EXPECT_EQ(testMessages().messages()[0].caption, "Information");
    EXPECT_EQ(readFile(at("blocker")), "keep me");
}

TEST_F(Files, CreateDirNeverCreatesAServerFolder) {
    const QString before = QDir::currentPath();
    // A backslash is an ordinary character in a Unix file name, so a server path handed to mkdir
    // would make an oddly named folder in the current folder. Working from the home brings such a
    // stray folder into the listing checked below.
    ASSERT_TRUE(QDir::setCurrent(home()));
    EXPECT_FALSE(fiCreateDir("\\\\server\\share\\Data\\", viShowMsg));
    EXPECT_TRUE(entries(home()).filter("server").isEmpty());
    // The current folder belongs to the whole process and would carry over into later tests. The
    // checks above are EXPECTs, so this line is reached even when they fail.
    QDir::setCurrent(before);
}

// ---------------------------------------------------------------------------
// Deleting

TEST_F(Files, DeleteFilesOnPathFollowsTheFileRuleAndTheKeepMask) {
    const QString temp = at("Temp");
    // The names cover both sides of the file rule. With "*.*", names with an extension go in any
    // letter case (Help.txt, x.ini, B.TXT), while "noext" and ".hidden" stay, and so does the
    // folder "sub.d" although its name matches.
    for (const char* f : {"AppException.flg", "Help.txt", "x.ini", "noext", ".hidden", "B.TXT"})
        writeFile(temp + '/' + f, "x");
    QDir().mkpath(temp + "/sub.d");
    EXPECT_TRUE(fiDeleteFilesOnPath(temp + '/', "*.*", "AppException.flg"));
    // AppException.flg has an extension and survives only because it was given as the keep mask;
    // the call to fiDeleteAllFilesOnPath further down, which has no such mask, removes it.
    EXPECT_EQ(entries(temp), QStringList({".hidden", "AppException.flg", "noext", "sub.d"}));

    // Two names that differ only in the case of the extension; this needs a file system that tells
    // them apart.
    writeFile(temp + "/a.txt", "x");
    writeFile(temp + "/a.TXT", "x");
    EXPECT_TRUE(fiDeleteFilesOnPathMask(temp, "*.txt"));  // case-sensitive mask
    EXPECT_TRUE(exists(temp + "/a.TXT"));
    EXPECT_FALSE(exists(temp + "/a.txt"));
    EXPECT_TRUE(fiDeleteAllFilesOnPath(temp));
    EXPECT_EQ(entries(temp), QStringList({".hidden", "noext", "sub.d"}));
    // A blank or missing folder deletes nothing.
    EXPECT_TRUE(fiDeleteFilesOnPath(QString(), "*.*"));
    // Nothing to delete counts as success, so callers needn't test for the folder first.
    // fiDeleteDir differs: it returns false for a missing folder.
    EXPECT_TRUE(fiDeleteFilesOnPath(at("missing/"), "*.*"));
}

TEST_F(Files, RootsAndMountPointsAreNeverEmptied) {
    // The refusal still returns true, so the message checked next is the only sign that the root
    // was recognized. fiDeleteDir and fiZapAllDirOnPath return false instead.
    EXPECT_TRUE(fiDeleteFilesOnPath("/", "*.*"));
    EXPECT_TRUE(testMessages().has("fiDeleteFilesOnPath, trying to delete root directory"));
    EXPECT_TRUE(fiIsRootOrMountPoint("/"));
    EXPECT_FALSE(fiIsRootOrMountPoint(home()));
    EXPECT_FALSE(fiDeleteDir("/"));
    EXPECT_TRUE(testMessages().has("Attempting to delete root directory: /"));
    EXPECT_FALSE(fiZapAllDirOnPath("/", true));
    const QString mount = safeMountPoint();
    // The checks on "/" have already run at this point; only the part that needs a second mount
    // point is skipped.
    if (mount.isEmpty())
        GTEST_SKIP() << "no /proc mount here";
    // The root check left the same "trying to delete root directory" text in the record, and
    // without clearing it the check for the mount point would pass on that old message.
    testMessages().clear();
    EXPECT_TRUE(fiIsRootOrMountPoint(mount));
    EXPECT_TRUE(fiDeleteFilesOnPath(mount, "*.*"));
    EXPECT_TRUE(testMessages().has("fiDeleteFilesOnPath, trying to delete root directory"));
    EXPECT_FALSE(fiZapAllDirOnPath(mount, true));
    // The mount was given without a trailing slash, yet the message names it with one, so the text
    // has to be compared in that form.
    EXPECT_TRUE(testMessages().has("Attempting to delete root directory: " + mount + "/"));
}

TEST_F(Files, DeleteFileRemovesALinkNeverItsTarget) {
    writeFile(at("target.txt"), "data");
    ASSERT_TRUE(QFile::link(at("target.txt"), at("link.txt")));
    EXPECT_TRUE(fiDeleteFile(at("link.txt")));
    EXPECT_FALSE(exists(at("link.txt")));
    EXPECT_EQ(readFile(at("target.txt")), "data");
    // A file that isn't there counts as deleted, so a true result means "it is gone", not "it was
    // removed just now".
    EXPECT_TRUE(fiDeleteFile(at("never.txt")));
    EXPECT_TRUE(fiDeleteFile(at("target.txt")));
    EXPECT_FALSE(exists(at("target.txt")));
}

TEST_F(Files, DeleteDirRemovesAFolderOnlyWhenTheFileRuleEmptiesIt) {
    writeFile(at("full/a.txt"), "x");
    writeFile(at("full/noext"), "x");
    // A false result doesn't mean that nothing changed: a.txt has an extension and is deleted,
    // then "noext" remains and keeps the folder from being removed.
    EXPECT_FALSE(fiDeleteDir(at("full")));
    EXPECT_EQ(entries(at("full")), QStringList{"noext"});
    writeFile(at("clean/a.txt"), "x");
    EXPECT_TRUE(fiDeleteDir(at("clean/")));
    EXPECT_FALSE(exists(at("clean")));
    EXPECT_FALSE(fiDeleteDir(at("missing")));
    EXPECT_FALSE(fiDeleteDir(QString()));
    // Success, a folder left with files, a missing folder and a blank path have all been tried by
    // now. Equal counts show that no way out of the routine leaves the busy cursor on.
    EXPECT_EQ(testMessages().waitCalls().count("busyOn"), testMessages().waitCalls().count("busyOff"));
}

TEST_F(Files, ZapRemovesTheTreeButNotWhatALinkPointsTo) {
    const QString outside = at("outside");
    writeFile(outside + "/precious.qadb", "precious");
    writeFile(outside + "/deeper/more.txt", "more");
    const QString tree = at("DataFiles/TempRestoredData");
    writeFile(tree + "/a/b/c/x.qadb", "x");
    writeFile(tree + "/a/y.txt", "y");
    writeFile(tree + "/z.ini", "z");
    // One link leads to a folder deep in the tree and one to a file at its top. A delete that
    // followed either would reach "outside", which is why the contents there are read back
    // afterwards.
    ASSERT_TRUE(QFile::link(outside, tree + "/a/b/link"));
    ASSERT_TRUE(QFile::link(outside + "/precious.qadb", tree + "/file-link.qadb"));

    EXPECT_TRUE(fiZapAllDirOnPath(tree, false));
    EXPECT_FALSE(exists(tree));
    EXPECT_EQ(readFile(outside + "/precious.qadb"), "precious");
    EXPECT_EQ(readFile(outside + "/deeper/more.txt"), "more");
    // The tree was given without a trailing slash; the notice shows it with one. The last call
    // recorded must be the one that takes the notice down again.
    EXPECT_TRUE(testMessages().waitCalls().contains("pleaseWait: Deleting directories on " + tree + "/"));
    EXPECT_EQ(testMessages().waitCalls().last(), "pleaseWaitOff");
    EXPECT_TRUE(testMessages().texts().isEmpty());

    // A link named as the tree is removed as a link.
    ASSERT_TRUE(QFile::link(outside, at("zap-link")));
    EXPECT_TRUE(fiZapAllDirOnPath(at("zap-link"), true));
    EXPECT_FALSE(exists(at("zap-link")));
    EXPECT_EQ(readFile(outside + "/precious.qadb"), "precious");
    // A missing tree is a failure here, unlike a missing file for fiDeleteFile.
    EXPECT_FALSE(fiZapAllDirOnPath(at("missing"), true));
}

TEST_F(Files, ZapReportsAFolderItCantReadAndRemovesWhatItCan) {
    if (geteuid() == 0)
        GTEST_SKIP() << "every folder can be read as root";
    const QString tree = at("tree");
    writeFile(tree + "/open/a.txt", "x");
    writeFile(tree + "/closed/b.txt", "x");
    // With only the write bit, the folder can be neither listed nor entered by its owner, so its
    // file can't be found and the folder can't be emptied.
    QFile::setPermissions(tree + "/closed", QFileDevice::WriteOwner);
    EXPECT_FALSE(fiZapAllDirOnPath(tree, true));
    // The bits go back before the checks, because looking up closed/b.txt needs the right to enter
    // the folder and exists() would otherwise report it as gone.
    QFile::setPermissions(tree + "/closed", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(testMessages().texts().size(), 1);
    // value(0) yields an empty string when there is no message, so the check fails cleanly instead
    // of indexing an empty list.
    EXPECT_TRUE(testMessages().texts().value(0).startsWith("Exception: fiZapAllDirOnPath, Can't read folder"));
    EXPECT_FALSE(exists(tree + "/open"));
    EXPECT_TRUE(exists(tree + "/closed/b.txt"));
}

TEST_F(Files, GetFilesWithExtsComparesInCapitalsAndCreatesTheFolder) {
    const QString dbs = at("Databases");
    EXPECT_FALSE(exists(dbs));
    StringList sl;
    // A leftover line shows that the routine replaces the list even when it finds no file.
    sl.add("old line");
    fiGetFilesWithExts(dbs + '/', {"qadb"}, sl);
    EXPECT_TRUE(QFileInfo(dbs).isDir());
    EXPECT_EQ(sl.count(), 0);
    for (const char* f : {"b.qadb", "A.QADB", "c.db", "noext", "Smith St. Deals.qadb"})
        writeFile(dbs + '/' + f, "x");
    // A folder with a matching name is listed like a file, as the expected lines below show, so
    // callers can't take each entry for a file.
    QDir().mkpath(dbs + "/folder.qadb");
    // The extension may come with or without leading periods: "qadb", ".qadb" and "..DB" are all
    // accepted. The expected order puts capitals before small letters, so "Smith St. Deals.qadb"
    // stands before "b.qadb".
    fiGetFilesWithExts(dbs, {".qadb"}, sl);
    const QString prefix = QDir::cleanPath(dbs) + '/';
    EXPECT_EQ(sl.lines(), QStringList({prefix + "A.QADB", prefix + "Smith St. Deals.qadb", prefix + "b.qadb",
                                       prefix + "folder.qadb"}));
    fiGetFilesWithExts(dbs, {"db", "..DB"}, sl);  // named twice: listed twice
    EXPECT_EQ(sl.lines(), QStringList({prefix + "c.db", prefix + "c.db"}));
}

// ---------------------------------------------------------------------------
// Copying, moving, renaming

TEST_F(Files, CopyOntoItselfLeavesTheFileAlone) {
    const QString f = at("data/Main.qadb");
    // The length is given because the bytes hold a zero: 15 characters, the zero and "abc" make
    // 19. Without it the array would end at the zero, and a copy that stopped there would go
    // unnoticed.
    const QByteArray bytes("SQLite format 3\0abc", 19);
    writeFile(f, bytes);
    ASSERT_TRUE(QFile::link(f, at("data/alias.qadb")));
    // Three spellings of one file: the same text, a link to it and a path through "..". Comparing
    // texts would catch only the first. Opening the target for writing would empty the source, and
    // a move that deleted its source afterwards would lose the data.
    for (const QString& dst : {f, at("data/alias.qadb"), at("data/../data/Main.qadb")}) {
        EXPECT_TRUE(fiCopyPF(f, dst)) << dst.toStdString();
        EXPECT_EQ(readFile(f), bytes);
        EXPECT_TRUE(fiMovePF(f, dst));
        EXPECT_EQ(readFile(f), bytes);
    }
    EXPECT_EQ(entries(at("data")), QStringList({"Main.qadb", "alias.qadb"}));
}

TEST_F(Files, CopyReplacesTheTargetWholeAndMoveRemovesTheSource) {
    writeFile(at("a/src.txt"), "new contents");
    writeFile(at("b/dst.txt"), "old");
    EXPECT_TRUE(fiCopyPF(at("a/src.txt"), at("b/dst.txt")));
    EXPECT_EQ(readFile(at("b/dst.txt")), "new contents");
    EXPECT_EQ(entries(at("b")), QStringList{"dst.txt"});  // no scratch file left beside it

    // The folders c and d don't exist yet; the move creates them.
    EXPECT_TRUE(fiMovePF(at("a/src.txt"), at("c/d/moved.txt")));
    EXPECT_EQ(readFile(at("c/d/moved.txt")), "new contents");
    EXPECT_FALSE(exists(at("a/src.txt")));

    QString error;
    // The error text is optional: the copy is given a place for it, and the move from the same
    // missing source fails without one.
    EXPECT_FALSE(fiCopyPF(at("a/none.txt"), at("b/x.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(fiMovePF(at("a/none.txt"), at("b/x.txt")));
}

TEST_F(Files, CopyThatCantBeWrittenLeavesEverythingAsItWas) {
    writeFile(at("src.txt"), "new");
    writeFile(at("blocker"), "a file, not a folder");
    EXPECT_FALSE(fiCopyPF(at("src.txt"), at("blocker/dst.txt")));
    // The copy tries to create the target's folder first, so the message comes from that step and
    // names "blocker", not the target file.
    EXPECT_TRUE(testMessages().has("Couldn't create directory: " + at("blocker")));
    EXPECT_EQ(readFile(at("blocker")), "a file, not a folder");
    // A folder where the target file should be stays a folder.
    QDir().mkpath(at("dir.txt"));
    writeFile(at("dir.txt/inside.txt"), "inside");
    QString error;
    EXPECT_FALSE(fiCopyPF(at("src.txt"), at("dir.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(at("dir.txt/inside.txt")), "inside");
    EXPECT_TRUE(fiFileExists(at("src.txt")));
}

TEST_F(Files, RenameKeepsNamesInsideTheFolder) {
    writeFile(at("f/old.txt"), "x");
    writeFile(at("f/taken.txt"), "taken");
    EXPECT_TRUE(fiRenameFile("old.txt", "new.txt", at("f/")));
    EXPECT_TRUE(fiFileExists(at("f/new.txt")));
    // The system's rename() silently replaces an existing target on POSIX, so a taken name has to
    // be refused before the data in it is lost.
    EXPECT_FALSE(fiRenameFile("new.txt", "taken.txt", at("f/")));  // never replaces
    EXPECT_EQ(readFile(at("f/taken.txt")), "taken");
    EXPECT_FALSE(fiRenameFile("missing.txt", "other.txt", at("f/")));
    // A taken name and a missing source are ordinary failures told only by the result. The
    // malformed names below are reported as well.
    EXPECT_TRUE(testMessages().texts().isEmpty());
    for (const char* bad : {"../escaped.txt", "..", ".", "a/b.txt", "a\\b.txt", "tab\tname.txt", ""}) {
        testMessages().clear();
        EXPECT_FALSE(fiRenameFile("new.txt", bad, at("f/"))) << bad;
        EXPECT_EQ(testMessages().texts(), QStringList{QString("Error: fiRenameFile, invalid name: \"%1\"").arg(bad)});
    }
    // The old name is held to the same rule as the new one, even though this path leads back to an
    // existing file.
    EXPECT_FALSE(fiRenameFile("../f/new.txt", "x.txt", at("f/")));
    EXPECT_EQ(entries(at("f")), QStringList({"new.txt", "taken.txt"}));
    EXPECT_FALSE(exists(at("escaped.txt")));
}

// ---------------------------------------------------------------------------
// Unique names

TEST_F(Files, UniqueFileNameCleansTheNamePart) {
    const struct {
        QString asked;
        QString result;
    } rows[] = {
        {"Smith Report!.PDF", "Smith Report.pdf"},
        {"Main St. Offer.pdf", "Main St. Offer.pdf"},  // only the last extension goes
        {"***.pdf", "File.pdf"},
        {QString(150, 'k') + ".txt", QString(100, 'k') + ".txt"},
        {"a/b\\c.txt", "abc.txt"},
        {QString::fromUtf8("Caf\xc3\xa9 (1) $&^_~-.doc"), "Caf (1) $&^_~-.doc"},
    };
    // Traced for "Smith Report!.PDF": the extension is split off and put in small letters, "!" is
    // dropped, giving "Smith Report.pdf". "***" leaves nothing, so "File" stands in. The limit of
    // 100 counts the name without its extension, so 150 letters become 100 plus ".txt".
    for (const auto& r : rows) {
        TfiUniqueFileNameRec rec;
        rec.FileName = r.asked;
        fiGetUniqueFileName(rec);
        EXPECT_EQ(rec.UniqueName, r.result) << r.asked.toStdString();
        EXPECT_EQ(rec.MaxNameLen, 100);
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
    TfiUniqueFileNameRec rec;
    rec.FileName = "nodot";
    fiGetUniqueFileName(rec);
    EXPECT_EQ(testMessages().texts(), QStringList{"fiGetUniqueFileName: FileName;\"nodot\";has no dot"});
}

TEST_F(Files, UniqueNameInPathTriesSuffixes) {
    const QString p = at("reports/");
    writeFile(p + "Smith Report.pdf", "x");
    writeFile(p + "Smith Report_a.pdf", "x");
    // The name is cleaned before the folder is searched. "Smith Report.pdf" and the "_a" form are
    // taken, so "_b" is the first free one.
    EXPECT_EQ(fiGetUniqueFileNameInPath(p, "Smith Report!.PDF"), "Smith Report_b.pdf");
    EXPECT_EQ(fiGetUniqueFileNameInPath(p, "Jones.pdf"), "Jones.pdf");
    // With "_b" to "_z" taken as well, the single letters are used up and the suffix grows to two
    // letters.
    for (char c = 'b'; c <= 'z'; ++c)
        writeFile(p + "Smith Report_" + c + ".pdf", "x");
    EXPECT_EQ(fiGetUniqueFileNameInPath(p, "Smith Report.pdf"), "Smith Report_aa.pdf");
    // A long name is cut so that name, "_" and the run fit in 100 characters.
    const QString longName(100, 'n');
    writeFile(p + longName + ".txt", "x");
    // 98 letters, "_" and "a" make exactly 100.
    EXPECT_EQ(fiGetUniqueFileNameInPath(p, longName + ".txt"), QString(98, 'n') + "_a.txt");
    EXPECT_EQ(fiGetUniquePF(p, "Jones.pdf"), p + "Jones.pdf");
}

TEST_F(Files, OutsideNamesNeverLeaveTheirFolder) {
    const QString p = at("reports/");
    for (const char* bad : {"../x.pdf", "a/b.pdf", "..", "\\evil.pdf", "line\nbreak.pdf"}) {
        testMessages().clear();
        // fiGetUniquePF refuses a name with a separator, whereas fiGetUniqueFileName above turned
        // "a/b\c.txt" into "abc.txt". The blank result must be checked before it is used as a
        // path.
        EXPECT_EQ(fiGetUniquePF(p, bad), "") << bad;
        EXPECT_EQ(testMessages().texts(), QStringList{QString("Error: fiGetUniquePF, invalid name: \"%1\"").arg(bad)});
    }
    // A missing slash after the folder is added, and a blank folder gives the bare name. A blank
    // name passes and leaves just the extension. The name is judged alone, so "." is refused even
    // with an extension to follow.
    EXPECT_EQ(fiPathInFolder("r", "/a/b/", "x", ".qadb"), "/a/b/x.qadb");
    EXPECT_EQ(fiPathInFolder("r", "/a/b", "x"), "/a/b/x");
    EXPECT_EQ(fiPathInFolder("r", "", "x", ".qadb"), "x.qadb");
    EXPECT_EQ(fiPathInFolder("r", "/a/", "", ".qadb"), "/a/.qadb");
    EXPECT_EQ(fiPathInFolder("r", "/a/", ".", "x"), "");
    EXPECT_TRUE(fiIsValidEntryName(QString::fromUtf8("Dan's \xc3\x9c report")));
    // Control characters are refused in both ranges, below 0x20 and from 0x80 to 0x9F, while the
    // apostrophe and "Ü" pass.
    EXPECT_FALSE(fiIsValidEntryName(QString("bell") + QChar(7)));
    EXPECT_FALSE(fiIsValidEntryName(QString("c1") + QChar(0x85)));
}

// ---------------------------------------------------------------------------
// Text files

TEST_F(Files, SaveAndLoadTextFilesInUtf8) {
    const QString pf = at("lists/names.txt");
    StringList sl{QString::fromUtf8("Z\xc3\xbcrich"), "", "last"};
    EXPECT_TRUE(fiSaveSLToFile(sl, pf));
    // Each line ends in "\n", the last one included, and the blank line in the middle is kept, so
    // loading gives back the same three lines.
    EXPECT_EQ(readFile(pf), QByteArray("Z\xc3\xbcrich\n\nlast\n"));
    StringList back;
    back.add("stale");
    EXPECT_TRUE(fiLoadSLFromFile(back, pf));
    EXPECT_EQ(back, sl);

    // An emptied list writes an empty file.
    EXPECT_TRUE(fiSaveSLToFile(StringList{}, pf));
    // Zero bytes, not a lone line break, which would load as one blank line.
    EXPECT_EQ(QFileInfo(pf).size(), 0);
    EXPECT_TRUE(fiLoadSLFromFile(back, pf));
    EXPECT_EQ(back.count(), 0);

    // Latin-1 and CRLF files are read without loss.
    writeFile(at("lists/old.txt"), "caf\xe9\r\nline two\r\n");
    EXPECT_TRUE(fiLoadSLFromFile(back, at("lists/old.txt")));
    EXPECT_EQ(back.lines(), QStringList({QString::fromUtf8("caf\xc3\xa9"), "line two"}));
    EXPECT_FALSE(fiLoadSLFromFile(back, at("lists/missing.txt")));
    // A failed load also empties the list, so the lines of the previous file can't be mistaken for
    // this one's.
    EXPECT_EQ(back.count(), 0);
}

TEST_F(Files, SaveRefusesAPathWithoutAFileAndKeepsTheOldFileOnFailure) {
    // A path that ends in a slash names no file, and is refused with a message of its own.
    EXPECT_FALSE(fiSaveSLToFile(StringList{"x"}, at("lists/")));
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: fiSaveSLToFile, PF \"" + at("lists/") + "\" has no file"});
    writeFile(at("blocker"), "old");
    QString error;
    EXPECT_FALSE(fiSaveSLToFile(StringList{"x"}, at("blocker/list.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(at("blocker")), "old");
}

TEST_F(Files, BlankLinesAndQuotes) {
    const QString pf = at("t/lines.txt");
    // Lines made only of spaces, commas, quotes and periods count as blank: of the six lines here,
    // only the two with "keep" remain. Quotes inside a kept line stay until fiRemoveQuotesInFile
    // takes them out.
    writeFile(pf, "keep 1\n\n , \" ,\"\n  \nkeep \"2\"\n.,.\n");
    EXPECT_TRUE(fiDeleteBlankLinesInFile(pf));
    EXPECT_EQ(readFile(pf), "keep 1\nkeep \"2\"\n");
    EXPECT_TRUE(fiRemoveQuotesInFile(pf));
    EXPECT_EQ(readFile(pf), "keep 1\nkeep 2\n");
    writeFile(pf, ",,,\n\"\"\n");
    EXPECT_TRUE(fiDeleteBlankLinesInFile(pf));
    EXPECT_EQ(QFileInfo(pf).size(), 0);
    EXPECT_FALSE(fiDeleteBlankLinesInFile(at("t/missing.txt")));
    // Cleaning a missing file must not leave an empty one behind.
    EXPECT_FALSE(exists(at("t/missing.txt")));
}

TEST_F(Files, FlagFileOnlyInAnExistingFolder) {
    EXPECT_FALSE(fiWriteFlagFile(at("NoTemp/"), "AppException.flg"));
    // The flag routine doesn't create the folder, unlike fiSaveSLToFile, which made "lists" on its
    // way.
    EXPECT_FALSE(exists(at("NoTemp")));
    EXPECT_FALSE(fiWriteFlagFile(QString(), "AppException.flg"));
    QDir().mkpath(at("Temp"));
    EXPECT_TRUE(fiWriteFlagFile(at("Temp/"), "AppException.flg"));
    EXPECT_EQ(readFile(at("Temp/AppException.flg")), "abc\n");
}

}  // namespace
