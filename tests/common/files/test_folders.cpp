// Folders and paths: the texts on the folder roots, and the routines that
// create, clean, list and show, on real folders.
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/time/dates.h"
#include "tests/common/folder_fixture.h"

namespace {

using Folders = FolderTest;

TEST_F(Folders, TheTreeStandsOnTheDocumentsAndExecutableFolders) {
    const QString docs = programDocs();
    const QString data = docs + "DataFiles/";
    const QString bin = at("bin/");
    // Expected texts are built from the two roots, the documents folder and the folder of the
    // executable. Each folder text ends in "/", since callers append file names to it directly.
    const struct {
        QString got;
        QString expected;
    } rows[] = {
        {paGetProgramDocumentsPath(), docs},
        {paGetDatabasesPath(), docs + "Databases/"},
        {paGetDataFilesPath(), data},
        {paGetIniFilesPath(), data + "IniFiles/"},
        {paGetUserIniPF(), data + "IniFiles/User.ini"},
        {paGetCloudIniPF(), data + "IniFiles/CloudRec.ini"},
        {paGetRentBuyIniPF(), data + "IniFiles/RentBuy.ini"},
        {paGetDropBoxTokensPF(), data + "IniFiles/dropbox.ini"},
        {paGetGoogleDriveTokensPF(), data + "IniFiles/gdrive.ini"},
        {paGetPgmConfigPF(), data + "IniFiles/Pgm.Cfg"},
        {paGetDataConfigPF(), data + "IniFiles/Data.Cfg"},
        {paGetIniFilesWebHelpURLsPF(), data + "IniFiles/WebHelpURLs.txt"},
        {paGetTempDataFilesPath(), data + "Temp/"},
        {paGetTempDatabasesPath(), data + "Temp/TempDb/"},
        {paGetTempDBPF(), data + "Temp/TempDb/TempDB.qadb"},
        {paGetTempDocPath(), data + "Temp/TempDoc/"},
        {paGetTempDbDateTimePF("Smith"), data + "Temp/Smith_DateTime.ini"},
        {paGetTempCptrNamePF("Smith"), data + "Temp/Smith_CptrName.txt"},
        {paGetTempWebHelpURLsPF(), data + "Temp/WebHelpURLs.txt"},
        {paGetTempHelpPFFromHelpBlobIs(cfHelpBlobIsTxt), data + "Temp/Help.txt"},
        {paGetTempHelpPFFromHelpBlobIs(cfHelpBlobIsRte), data + "Temp/Help.rte"},
        {paGetTempRestoredDataPath(), data + "TempRestoredData/"},
        {paGetTempBackupDataPath(), data + "TempBackupData/"},
        {paGetLocalBackupsPath(), data + "LocalBackups/"},
        {paGetDbFileNameFromDBName("Smith"), "Smith.qadb"},
        {paGetDbPfFromDBName("Smith"), docs + "Databases/Smith.qadb"},
        {paGetBlankDBFName(), "BlankDB.qadb"},
        {paGetPgmFilesPath(), bin},
        {paGetPgmFilesSubdirPath("SubDir"), bin + "SubDir/"},
        {paGetDropBoxHelpTokensPF(), bin + "WebHelpTokens.qatk"},
        // No share/ beside the executable here: the system's folder.
        {paGetSourceDBFilesPath(), "/usr/share/QuorvaneAnalyzer/"},
        {paGetBlankDbPF(), "/usr/share/QuorvaneAnalyzer/BlankDB.qadb"},
        {paGetHelpDbPF(), "/usr/share/QuorvaneAnalyzer/Help.qadb"},
        {paGetOpeningFmHelpPF(), "/usr/share/QuorvaneAnalyzer/OpeningFm.rte"},
        {paGetBlankPresDbPF("pres"), "/usr/share/QuorvaneAnalyzer/BlankPres.pres"},
    };
    // Compared as std::string, which prints as readable text when a row fails.
    for (const auto& r : rows)
        EXPECT_EQ(r.got.toStdString(), r.expected.toStdString());
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // Texts only: nothing was created.
    EXPECT_FALSE(exists(docs));
}

TEST_F(Folders, InstalledDataBesideTheExecutableComesFirst) {
    // The folder alone decides: it is still empty when the next line expects it to replace
    // /usr/share as the source of installed data.
    QDir().mkpath(at("bin/share/QuorvaneAnalyzer"));
    EXPECT_EQ(paGetSourceDBFilesPath(), at("bin/share/QuorvaneAnalyzer/"));
    writeFile(at("bin/share/QuorvaneAnalyzer/BlankDB.qadb"), "old template");
    paDeleteBlankDbPF();
    EXPECT_FALSE(exists(at("bin/share/QuorvaneAnalyzer/BlankDB.qadb")));
    paDeleteBlankDbPF();  // nothing there: nothing happens
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Folders, ProgramVersion) {
    EXPECT_EQ(paGetPgmVerInt(), 1230);
    EXPECT_EQ(paGetPgmVerStrNoSuffix(), "12.30");
    // Both routines read the global PgmRec at each call, so the change shows at once. "12.30"
    // gives 1230 with its period left out; a version without digits gives 0 and a blank text.
    PgmRec.PgmVersion = "Beta";
    EXPECT_EQ(paGetPgmVerInt(), 0);
    EXPECT_EQ(paGetPgmVerStrNoSuffix(), "");
}

TEST_F(Folders, DatabaseNameOfAPathFileStripsTheLastExtensionOnly) {
    EXPECT_EQ(paGetDbNameFromDbPF("/x/Databases/Smith.qadb"), "Smith");
    // The name holds a period of its own, so cutting at the first one would return "Smith St".
    EXPECT_EQ(paGetDbNameFromDbPF("/x/Databases/Smith St. Deals.qadb"), "Smith St. Deals");
    EXPECT_EQ(paGetDbNameFromDbPF("/x/Databases/Smith.QADB"), "Smith");
    EXPECT_EQ(paGetDbNameFromDbPF(""), "");
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // A wrong extension is reported but still stripped, so the caller gets a usable name along
    // with the message. A blank path above is quiet.
    EXPECT_EQ(paGetDbNameFromDbPF("/x/Smith.db"), "Smith");
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: paGetDbNameFromDbPF, invalid extension: \"/x/Smith.db\""});
}

TEST_F(Folders, BlankDatabaseNameIsReportedAndBuiltAllTheSame) {
    EXPECT_EQ(paGetDbPfFromDBName(""), programDocs() + "Databases/.qadb");
    // Two messages for one call: paGetDbPfFromDBName reports the blank name and goes on to
    // paGetDbFileNameFromDBName, which reports it again.
    EXPECT_EQ(testMessages().texts(), QStringList({"Error: paGetDbPfFromDBName, DBName is blank",
                                                   "Error: paGetDbFileNameFromDBName, DBName is blank"}));
}

TEST_F(Folders, DatabaseNamesFromOutsideNeverLeaveTheirFolder) {
    using Fn = QString (*)(const QString&);
    // The routines share one signature, so a table of function pointers puts each through the same
    // bad names. The routine's name is kept beside it because the message has to carry it.
    const struct {
        const char* routine;
        Fn fn;
    } routines[] = {
        {"paGetDbPfFromDBName", paGetDbPfFromDBName},     {"paGetDbFileNameFromDBName", paGetDbFileNameFromDBName},
        {"paGetTempDbDateTimePF", paGetTempDbDateTimePF}, {"paGetTempCptrNamePF", paGetTempCptrNamePF},
        {"paGetLocalBackupDTPF", paGetLocalBackupDTPF},
    };
    for (const auto& r : routines) {
        // The last name holds a line break followed by a section heading, which would start a new
        // section if it were ever written to an ini file.
        for (const char* bad : {"../x", "..", ".", "a/b", "a\\b", "x\n[Computer]"}) {
            testMessages().clear();
            EXPECT_EQ(r.fn(bad), "") << r.routine << " " << bad;
            // Exactly one message, naming the routine that was called. The bad name is therefore
            // stopped before an inner routine sees it, unlike the blank name above.
            EXPECT_EQ(str(testMessages().texts()), str(QString("Error: %1, invalid name: \"%2\"").arg(r.routine, bad)));
        }
    }
    // Names with periods, apostrophes and letters outside A to Z are fine.
    testMessages().clear();
    EXPECT_EQ(paGetDbPfFromDBName(QString::fromUtf8("O'Brien St. \xc3\x9c")),
              programDocs() + QString::fromUtf8("Databases/O'Brien St. \xc3\x9c.qadb"));
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Folders, LocalBackupNameCarriesTheClocksStamp) {
    // Month, day, hour, minute and second are all below ten or close to it, so a missing leading
    // zero would show: 5 minutes and 9 seconds must become "05-09".
    setFixedClock(QDateTime(QDate(2020, 3, 1), QTime(14, 5, 9)));
    EXPECT_EQ(paGetLocalBackupDTPF("Smith"), programDocs() + "DataFiles/LocalBackups/Smith_2020-03-01_14-05-09.qadb");
}

TEST_F(Folders, StartUpCleanUpKeepsOnlyTheShutdownFlag) {
    const QString temp = paGetTempDataFilesPath();
    for (const char* f : {"AppException.flg", "Help.txt", "Help.rte", "Smith_DateTime.ini", "Smith_CptrName.txt",
                          "TempDoc/report.pdf", "TempDb/TempDB.qadb"})
        writeFile(temp + f, "x");
    // The flag left in Temp must outlast the start-up cleaning so that the program can still find
    // it. The working subfolders stay but lose their files.
    EXPECT_TRUE(paCreateCleanTempPathsOnStartup());
    EXPECT_EQ(entries(temp), QStringList({"AppException.flg", "TempDb", "TempDoc"}));
    EXPECT_TRUE(entries(temp + "TempDoc").isEmpty());
    EXPECT_TRUE(entries(temp + "TempDb").isEmpty());
    // A normal close empties them all.
    paCleanTempPaths();
    // The flag is gone now: paCleanTempPaths makes no exception for it, which is the difference
    // between the two routines.
    EXPECT_EQ(entries(temp), QStringList({"TempDb", "TempDoc"}));
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // From nothing, the folders are created.
    QDir(programDocs()).removeRecursively();
    EXPECT_TRUE(paCreateCleanTempPathsOnStartup());
    EXPECT_TRUE(QFileInfo(temp).isDir());
}

TEST_F(Folders, FoldersThatCantBeCreatedAreReportedOnce) {
    // A file where the data files folder should be.
    QDir().mkpath(programDocs());
    // A plain file in place of DataFiles makes every folder below it impossible to create,
    // whatever rights the user has.
    writeFile(programDocs() + "DataFiles", "not a folder");
    const QString data = programDocs() + "DataFiles/";
    EXPECT_FALSE(paCreateCleanTempPathsOnStartup());
    EXPECT_FALSE(paCheckCreateIniFilesPath());
    EXPECT_FALSE(paCheckCreateUserIniPath());
    EXPECT_FALSE(paInitAndCleanupTempPath());
    EXPECT_FALSE(paCreateDir(data + "Temp/"));
    // Five calls, five messages, in the order of the calls. The whole list is compared, so a
    // second message from the folder routine underneath would fail the test. Only the last text,
    // which comes from that routine, names the folder without its trailing slash.
    EXPECT_EQ(
        testMessages().texts(),
        QStringList({"paCreateCleanTempPathsOnStartup: Can't create Temp Path: " + data + "Temp/",
                     "Can't create paGetIniFilesPath: " + data + "IniFiles/",
                     "Can't create paGetUserIniPath: " + data + "IniFiles/",
                     "Can't create Temp Path: " + data + "Temp/", "Couldn't create directory: " + data + "Temp"}));
    for (const auto& m : testMessages().messages())
        EXPECT_EQ(m.caption, "Information");
    EXPECT_EQ(readFile(programDocs() + "DataFiles"), "not a folder");
    // Nothing was put beside or in place of the blocking file.
    EXPECT_EQ(entries(programDocs()), QStringList{"DataFiles"});
}

TEST_F(Folders, DataFilesCleanUpRemovesOnlyTheWorkingFolders) {
    const QString data = paGetDataFilesPath();
    // Loose files of many kinds stand beside the two working folders, which hold files at several
    // depths. The cleaning has to go by folder and not by extension.
    for (const char* f :
         {"notes.txt", "memo.rtf", "page.htm", "photo.jpg", "Report.pdf", "noext", "TempRestoredData/Restored.qadb",
          "TempRestoredData/sub/deeper/x.jpg", "TempBackupData/Backup.qadb", "TempBackupData/sub/y.txt"})
        writeFile(data + f, "x");
    EXPECT_TRUE(paInitAndCleanupTempPath());
    // Both working folders are gone with everything in them, the loose files are untouched, and
    // Temp is there although nothing above created it.
    EXPECT_EQ(entries(data),
              QStringList({"Report.pdf", "Temp", "memo.rtf", "noext", "notes.txt", "page.htm", "photo.jpg"}));
}

TEST_F(Folders, DatabaseFilesOfAFolder) {
    const QString dbs = paGetDatabasesPath();
    StringList sl;
    EXPECT_TRUE(paGetDatabaseFiles(dbs, sl));  // created when missing
    EXPECT_TRUE(QFileInfo(dbs).isDir());
    // The folder exists now but holds no database, and it is the files that count.
    EXPECT_FALSE(paDatabasesExist(dbs));
    for (const char* f : {"Smith.qadb", "Jones.QADB", "old.db", "Smith St. Deals.qadb"})
        writeFile(dbs + f, "x");
    EXPECT_TRUE(paGetDatabaseFiles(dbs, sl));
    // Jones.QADB is counted whatever its letter case, while old.db has another extension: three of
    // the four files.
    EXPECT_EQ(sl.count(), 3);
    EXPECT_EQ(paGetDatabaseCount(dbs), 3);
    EXPECT_TRUE(paDatabasesExist(dbs));
    // The waiting state must be closed as often as it was opened, including for the empty folder
    // at the start.
    EXPECT_EQ(testMessages().waitCalls().count("busyOn"), testMessages().waitCalls().count("busyOff"));
}

TEST_F(Folders, CurrentDatabaseNotice) {
    DataRec.drDatabaseName = "Smith";
    paShowCurrentDatabase();
    // The notice asks this function for the location at the time of the call, so the same database
    // gets a different text the second time.
    commonServices().upward.ntGetDbLocationStr = [] { return QString("on the Network"); };
    paShowCurrentDatabase();
    EXPECT_EQ(testMessages().texts(), QStringList({"You are now in Database Smith on this Computer",
                                                   "You are now in Database Smith on the Network"}));
    EXPECT_EQ(testMessages().messages()[0].kind, MsgKind::Dialog);
}

TEST_F(Folders, PathListingBuildsTextsOnlyAndShowsThemInTheViewer) {
    setFixedClock(QDateTime(QDate(2021, 3, 4), QTime(14, 5, 9)));  // the backup entry carries a stamp
    StringList sl;
    paListPaths(sl);
    // The listing calls the path routines for their texts, so looking at the paths must not have
    // the side effects of the routines that create or clean folders.
    EXPECT_FALSE(exists(programDocs()));  // no folder created, nothing cleaned
    const QStringList lines = sl.lines();
    QStringList headings;
    for (const QString& l : lines)
        if (l.startsWith("{---"))
            headings << l;
    EXPECT_EQ(headings, QStringList({"{--- Program ---}", "{--- Data---}", "{--- Ini ---}", "{--- Blank Data---}",
                                     "{--- Backups ---}", "{--- Temp ---}", "{--- Help ---}", "{--- Valid ---}",
                                     "{--- Web ---}"}));
    // The "=" signs line up on the longest name of the block: "paGetPgmFilesSubdirPath(SubDir)"
    // has 31 characters, so the 22 of "paGetPgmVerStrNoSuffix" are followed by ten spaces.
    EXPECT_EQ(lines.mid(0, 6), QStringList({
                                   "{--- Program ---}",
                                   "paGetPgmVerStrNoSuffix          = 12.30",
                                   "paGetPgmVerInt                  = 1230",
                                   "paGetPgmFilesPath               = " + at("bin/"),
                                   "paGetPgmConfigPF                = " + paGetPgmConfigPF(),
                                   "paGetPgmFilesSubdirPath(SubDir) = " + at("bin/SubDir/"),
                               }));
    // The ini folder doesn't exist, and the listing says so instead of creating it.
    EXPECT_TRUE(lines.contains("paCheckCreateUserIniPath = No"));
    EXPECT_TRUE(lines.contains("paGetLocalBackupDTPF(dbName) = " + paGetLocalBackupsPath() +
                               "dbName_2021-03-04_14-05-09.qadb"));
    const qsizetype valid = lines.indexOf("{--- Valid ---}");
    EXPECT_EQ(lines.at(valid + 1), "");
    // Routines that take an argument are listed with a sample one, "DbExt" here, which then shows
    // up as the extension in the result.
    EXPECT_EQ(lines.last(), "paGetBlankPresDbPF(DbExt) = /usr/share/QuorvaneAnalyzer/BlankPres.DbExt");
    EXPECT_EQ(lines.at(lines.size() - 2), "");
    EXPECT_TRUE(testMessages().texts().isEmpty());

    QString caption;
    QStringList shown;
    // The hook stands in for the viewer window and hands the caption and lines out through the
    // captured locals.
    commonHooks().showStringList = [&](const QString& c, const QString&, const QStringList& l, bool) {
        caption = c;
        shown = l;
        return true;
    };
    paShowPaths();
    EXPECT_EQ(str(caption), "SL");
    // The lines can be compared with the earlier listing only because the clock stands still;
    // otherwise the stamp in the backup entry could differ.
    EXPECT_EQ(str(shown), str(lines));
    EXPECT_FALSE(exists(programDocs()));
}

}  // namespace
