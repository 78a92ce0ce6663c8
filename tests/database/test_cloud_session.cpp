// The cloud session against the HTTP stand-in: the backup of a database (the
// file, its date stamp and the computer-name stamp, in that order), a cut
// upload that keeps the old copy and sends no stamp, the listing of the cloud
// databases, the stamps read back, and the checked restore with its wanted
// name, the age check and the safety copy.
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "common/time/dates.h"
#include "database/cloud_dropbox.h"
#include "database/cloud_session.h"
#include "database/cloud_settings.h"
#include "database/cloud_tokens.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/sqlite_db.h"
#include "tests/database/foreign_schemas.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/cloud_standin.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray sha256(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256); }

// Fixture for backup and restore. makeDb() writes the local database and cloudDb() a cloud copy
// with its date stamp; the two times given to them decide how the age check of a restore turns
// out.
class CloudSessionTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // The main connection is closed before the folder roots change, so no open database is
        // left from the earlier setup and each test opens its own through makeDb().
        dbObj().CloseMainConnection();
        setFolderRoots({folder() + "/Documents", folder() + "/exe"});
        QDir().mkpath(paGetDatabasesPath());
        QDir().mkpath(paGetIniFilesPath());
        clKeyringAllowed = false;
        cloud.signedIn("access-1", "refresh-1");
        clSaveCloudTokens({"access-1", "refresh-1"});
        storage = std::make_unique<DropboxStorage>(net, cloud.settings());
        session = std::make_unique<CloudSession>(*storage);
        ASSERT_EQ(storage->connect(), std::nullopt);
        // Starts from a fresh record, so a flag such as UsingDropBox set by an earlier test cannot
        // pass a check here. The name is what the computer-name stamp has to carry.
        CloudRec = TclCloudRec{};
        CloudRec.CptrName = "Office Mac";
        testMessages().clear();
    }
    void TearDown() override {
        dbObj().CloseMainConnection();
        SchemaDbTest::TearDown();
    }
    // A database of one property last changed at the given time, opened.
    QString makeDb(const QString& name, const QString& whenUpdated, bool openIt = true) {
        const QString pf = paGetDbPfFromDBName(name);
        EXPECT_TRUE(writeOldDatabase(pf, 1230, {oldSampleProperty(1)}).isEmpty());
        {
            // The block closes this second connection before the main connection opens the same
            // file. The update has no condition, so each property row gets the same time.
            SqliteDb db;
            EXPECT_TRUE(db.open(pf, DbOpenMode::OpenExisting));
            EXPECT_TRUE(db.exec(SqlText("update prTbl1 set WhenUpdated = '" + whenUpdated + "'")));
        }
        if (openIt) {
            // The record has to name the file that is opened: cloudDb() uses DataRec.DatabasePF to
            // open the main connection again.
            DataRec.DatabasePF = pf;
            DataRec.drDatabaseName = name;
            EXPECT_TRUE(dbObj().OpenMainConnection(pf));
        }
        return pf;
    }
    QString cloudDb(const QString& name, const QString& whenUpdated) {
        // The copy is written outside the databases folder, so the program can get at it just
        // through the cloud. Its path is returned for tests that compare with it or derive changed
        // copies from it.
        const QString pf = folder() + "/" + name + ".qadb";
        // The writer works on the main connection: the open database is opened again.
        const bool wasOpen = dbObj().MainConnectionIsActive();
        EXPECT_TRUE(writeOldDatabase(pf, 1230, {oldSampleProperty(2)}).isEmpty());
        if (wasOpen && !dbObj().MainConnectionIsActive()) {
            EXPECT_TRUE(dbObj().OpenMainConnection(DataRec.DatabasePF));
        }
        SqliteDb db;
        EXPECT_TRUE(db.open(pf, DbOpenMode::OpenExisting));
        EXPECT_TRUE(db.exec(SqlText("update prTbl1 set WhenUpdated = '" + whenUpdated + "'")));
        // Closed before the bytes are read, so the file holds the update when it is put in the
        // cloud.
        db.close();
        cloud.putFile("/QuorvaneAnalyzer/" + name + ".qadb", fileBytes(pf));
        // Its date stamp as a backup leaves it.
        IniFile stamp(folder() + "/stamp.ini");
        stamp.writeString("Stats", "DateTimeStr", whenUpdated);
        // The same time as a day number with 15 significant digits: 2024-03-07 14:05:09 becomes
        // 45358.5869097222, which still resolves single seconds.
        stamp.writeString("Stats", "DateTimeDbl", QString::number(tdSQLStrToDateTime(whenUpdated), 'g', 15));
        stamp.save();
        cloud.putFile("/QuorvaneAnalyzer/" + name + "_DateTime.ini", stamp.text().toUtf8());
        return pf;
    }
    // Keeps the calls that change the cloud and leaves out the listings and downloads. The entries
    // carry the path behind the endpoint, so a test can check the order of the files as well.
    QStringList uploads() const {
        QStringList out;
        for (const QString& c : cloud.calls)
            if (c.startsWith("files/upload") || c.startsWith("files/delete"))
                out << c;
        return out;
    }

    // The order of these members matters: the session refers to the storage and the storage to the
    // network, and members are destroyed from the last to the first, so each goes before what it
    // uses.
    CloudStandIn cloud;
    LocalOnlyNetwork net;
    std::unique_ptr<DropboxStorage> storage;
    std::unique_ptr<CloudSession> session;
};

}  // namespace

TEST_F(CloudSessionTest, ABackupSendsTheDatabaseThenItsStampsAndSaysTheCloudIsUsed) {
    const QString pf = makeDb("Rentals", "2024-03-07 14:05:09");
    ASSERT_TRUE(BackupToCloud(*session, CloudRec));
    EXPECT_EQ(testMessages().texts(), QStringList{"Your data was successfully saved to the cloud."});
    // The database has to arrive before its stamps. The other way round, a cut in between would
    // leave a new date beside an old copy, and the age check of a restore would compare the wrong
    // time.
    EXPECT_EQ(uploads(), (QStringList{"files/upload /QuorvaneAnalyzer/Rentals.qadb",
                                      "files/upload /QuorvaneAnalyzer/Rentals_DateTime.ini",
                                      "files/upload /QuorvaneAnalyzer/Rentals_CptrName.txt"}));
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
    const QString back = folder() + "/back.qadb";
    writeBytes(back, cloud.file("/QuorvaneAnalyzer/Rentals.qadb"));
    // The dumps compare schema and rows, so the uploaded copy may differ from the local file in
    // its page layout.
    EXPECT_EQ(sqliteCli(back, ".dump"), sqliteCli(pf, ".dump"));
    writeBytes(folder() + "/stamp.ini", cloud.file("/QuorvaneAnalyzer/Rentals_DateTime.ini"));
    const IniFile stamp(folder() + "/stamp.ini");
    EXPECT_EQ(stamp.readString("Stats", "DateTimeStr", ""), "2024-03-07 14:05:09");
    // The whole part 45358 is the day 2024-03-07, counted from 1899-12-30; the fraction is 50709
    // seconds of 86400, about 0.58691. The tolerance of 1e-9 days is less than a tenth of a
    // millisecond.
    EXPECT_NEAR(stamp.readString("Stats", "DateTimeDbl", "").toDouble(), 45358 + (14 * 3600 + 5 * 60 + 9) / 86400.0,
                1e-9);
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Rentals_CptrName.txt"), "Office Mac\n");
    const IniFile settings(paGetCloudIniPF());
    EXPECT_EQ(settings.readString("Backup", "UsingDropbox", ""), "1");
    EXPECT_EQ(settings.readString("Backup", "UsingDrive", ""), "0");
    // The dated local copy, and nothing left in the temporary folders.
    EXPECT_EQ(QDir(paGetLocalBackupsPath()).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(QFile::exists(paGetTempDbDateTimePF("Rentals")));
    EXPECT_FALSE(QFile::exists(paGetTempCptrNamePF("Rentals")));

    // Again: one file a name, nothing deleted.
    cloud.calls.clear();
    ASSERT_TRUE(BackupToCloud(*session, CloudRec));
    // The second backup has to overwrite its three files. More than three names would mean
    // duplicates, and a delete call would mean a moment without any copy.
    EXPECT_EQ(cloud.names("/QuorvaneAnalyzer").size(), 3);
    EXPECT_TRUE(uploads().filter("delete").isEmpty());
}

TEST_F(CloudSessionTest, ACutUploadKeepsTheOldCopyAndSendsNoStamp) {
    makeDb("Rentals", "2024-03-07 14:05:09");
    cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", "the old copy");
    // Taken before the failed backup, to show below that it leaves the cloud settings untouched:
    // the cloud may be marked as used just after a backup that worked.
    const QByteArray settings = fileBytes(paGetCloudIniPF());
    cloud.cutNext("files/upload");
    EXPECT_FALSE(BackupToCloud(*session, CloudRec));
    EXPECT_EQ(testMessages().texts(),
              (QStringList{"Could not upload file to the web.", "We could not save your data to the cloud."}));
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Rentals.qadb"), "the old copy");
    // The cut hits the first upload, that of the database, and has to stop the backup there. With
    // one name in the folder, neither stamp was sent.
    EXPECT_EQ(cloud.names("/QuorvaneAnalyzer"), QStringList{"Rentals.qadb"});
    EXPECT_EQ(fileBytes(paGetCloudIniPF()), settings);
    EXPECT_FALSE(CloudRec.UsingDropBox);
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
}

TEST_F(CloudSessionTest, OnlyDatabaseFilesOfTheTopFolderAreListed) {
    // The ending is matched in any case, so Other.QADB counts, while .qadb.bak and the stamps do
    // not. The spaces around a name have to stay, since the trimmed name would be another file.
    for (const char* name : {"Rentals.qadb", "Other.QADB", "Rentals.qadb.bak", "Rentals_DateTime.ini", " Spaced.qadb "})
        cloud.putFile(QStringLiteral("/QuorvaneAnalyzer/") + name, "x");
    // A name that holds a path must not be listed: used as a local file name it would lead out of
    // the databases folder. The folder below has a database's ending but is no file.
    cloud.putNamedFile("/QuorvaneAnalyzer", "../x.qadb", "x");
    cloud.putFolder("/QuorvaneAnalyzer/Folder.qadb");
    EXPECT_EQ(session->ListCloudDbFiles("QuorvaneAnalyzer"),
              (QStringList{" Spaced.qadb ", "Other.QADB", "Rentals.qadb"}));

    // A file at the root named like the folder is no folder.
    CloudStandIn other;
    other.signedIn("access-1", "refresh-1");
    other.putFile("/QuorvaneAnalyzer", "a file");
    DropboxStorage s(net, other.settings());
    CloudSession otherSession(s);
    EXPECT_TRUE(otherSession.ListCloudDbFiles("QuorvaneAnalyzer").isEmpty());
    // The name is taken by a file, so the folder can be neither found nor created. The listing
    // before it says nothing; the single message comes from this call.
    EXPECT_FALSE(otherSession.FindOrCreateFolder("QuorvaneAnalyzer"));
    EXPECT_EQ(testMessages().texts(), QStringList{"Could not create folder on the web."});
}

TEST_F(CloudSessionTest, TheNameStampIsItsOnlyLine) {
    // One line ending, LF or CRLF, is dropped. A second line makes the whole stamp count as no
    // name: "Office\nHome\n" gives an empty name and not "Office".
    const struct {
        QByteArray stamp;
        const char* name;
    } cases[] = {{"Office Mac\n", "Office Mac"},
                 {"Office Mac", "Office Mac"},
                 {"Office Mac\r\n", "Office Mac"},
                 {"Office\nHome\n", ""},
                 {"", ""},
                 {"\n", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp.toStdString());
        cloud.putFile("/QuorvaneAnalyzer/Rentals_CptrName.txt", c.stamp);
        // A value is set beforehand so that an empty result proves the name was cleared. An
        // unusable stamp still returns true with an empty name; false is for a stamp that could
        // not be downloaded, and that clears the name too.
        QString name = "before";
        ASSERT_TRUE(session->DownloadCptrNameFile("Rentals", name));
        EXPECT_EQ(name, c.name);
    }
    QString name = "before";
    EXPECT_FALSE(session->DownloadCptrNameFile("Missing", name));
    EXPECT_EQ(name, "");
}

TEST_F(CloudSessionTest, TheMenuRestoreTakesOnlyTheWantedName) {
    const QString home = makeDb("Home", "2024-03-07 14:05:09");
    const QByteArray before = sha256(fileBytes(home));
    cloudDb("Office", "2024-03-07 14:05:09");
    QString restored = "unset";
    // The menu restore wants the name of the open database, "Home". The cloud has just "Office",
    // which must not be taken in its place.
    EXPECT_FALSE(RestoreFromCloud(*session, CloudRec, clRestoreFromMenu, restored));
    EXPECT_EQ(testMessages().texts(), QStringList{"There is no database named \"Home\" on the cloud."});
    // On a refusal the output path keeps its old value, so a caller has to go by the return value.
    EXPECT_EQ(restored, "unset");
    EXPECT_FALSE(QFile::exists(paGetDbPfFromDBName("Office")));
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(fileBytes(home)), before);

    // At start without data the one database there is taken, and the cloud is in use.
    testMessages().clear();
    // With this start mode there is no wanted name to match, so the single database "Office" is
    // accepted, and without any message.
    ASSERT_TRUE(RestoreFromCloud(*session, CloudRec, clRestoreFromStartupNoData, restored));
    EXPECT_EQ(restored, paGetDbPfFromDBName("Office"));
    EXPECT_FALSE(dbCheckDatabaseFile(restored).has_value());
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('\n').toStdString();
    const IniFile settings(paGetCloudIniPF());
    EXPECT_EQ(settings.readString("Backup", "UsingDropbox", ""), "1");
    EXPECT_EQ(settings.readString("Backup", "UsingDrive", ""), "0");
}

TEST_F(CloudSessionTest, ABadCloudFileIsRefusedAndTheDatabaseStays) {
    const QString pf = makeDb("Rentals", "2024-03-07 14:05:09");
    const QString good = cloudDb("Rentals", "2024-03-07 14:05:09");
    const QByteArray whole = fileBytes(good);
    // What the next start would refuse, made from the good copy.
    auto changed = [&](const char* name, const QString& sql) {
        const QString copy = QFileInfo(good).absolutePath() + "/" + name;
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(good, copy));
        sqliteCli(copy, sql);
        return fileBytes(copy);
    };
    // Each case has to fail at a different check, which the expected reason tells apart. The cut
    // half still begins with a valid SQLite header, so it counts as damaged and not as something
    // foreign.
    const struct {
        const char* what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"random", QByteArray(8192, '\x5a'), "\"Rentals.qadb\" is not a Quorvane Analyzer database."},
        {"half", whole.left(whole.size() / 2), "\"Rentals.qadb\" is damaged."},
        {"12.04", changed("old.qadb", "update Fixed set DataVersion = '12.04'"), DataTooOldText("12.04", QString())},
        {"trigger",
         changed("trigger.qadb", "create trigger spread after update on prTbl1 begin update prTbl1 set Price = 1 "
                                 "where pr1ID <> new.pr1ID; end"),
         "\"Rentals.qadb\" holds what no Quorvane Analyzer database has: trigger \"spread\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testMessages().clear();
        // Hashed in each pass right before the restore, so a change made by one case cannot hide
        // behind a later one.
        const QByteArray before = sha256(fileBytes(pf));
        cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", c.bytes);
        QString restored = "unset";
        EXPECT_FALSE(RestoreFromCloud(*session, CloudRec, clRestoreFromMenu, restored));
        EXPECT_EQ(testMessages().texts(),
                  QStringList{QStringLiteral("We could not restore your data from the cloud.;;") + c.reason});
        EXPECT_EQ(restored, "unset");
        EXPECT_TRUE(dbObj().MainConnectionIsActive());
        EXPECT_EQ(sha256(fileBytes(pf)), before);
        // Looks for leftovers: a refused download may leave neither a temporary file nor a journal
        // in the databases folder.
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
    }
}

TEST_F(CloudSessionTest, ACloudCopyWithTheProgramsNamesOfAnotherDefinitionIsRefused) {
    const QString pf = makeDb("Rentals", "2024-03-07 14:05:09");
    // The copy is 30 seconds older than the local one, which raises no age question, so the
    // refusal is the one message to expect.
    const QString good = cloudDb("Rentals", "2024-03-07 14:04:39");
    const QByteArray before = sha256(fileBytes(pf));
    for (const ForeignSchemaCase& c : foreignSchemaCases()) {
        SCOPED_TRACE(c.file);
        const QString copy = QFileInfo(good).absolutePath() + "/" + c.file;
        // Each case starts from the good copy again, so just its own commands can be the reason
        // for the refusal. They run one by one, and c.told is the part of the message that names
        // what was found.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(good, copy));
        for (const QString& command : c.commands)
            sqliteCli(copy, command);
        cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", fileBytes(copy));
        testMessages().clear();
        QString restored = "unset";
        EXPECT_FALSE(RestoreFromCloud(*session, CloudRec, clRestoreFromMenu, restored));
        EXPECT_EQ(testMessages().texts(),
                  QStringList{"We could not restore your data from the cloud.;;\"Rentals.qadb\" holds what no "
                              "Quorvane Analyzer database has: " + c.told + "."});
        EXPECT_EQ(restored, "unset");
        EXPECT_TRUE(dbObj().MainConnectionIsActive());
        EXPECT_EQ(sha256(fileBytes(pf)), before);
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
    }
}

TEST_F(CloudSessionTest, AGoodCopyReplacesTheDatabaseAndKeepsASafetyCopy) {
    const QString pf = makeDb("Rentals", "2024-03-07 14:05:09");
    // The content before the restore, kept to compare with the safety copy at the end.
    const QString dumpBefore = sqliteCli(pf, ".dump");
    const QString good = cloudDb("Rentals", "2024-03-07 14:04:39");  // 30 s older: no question
    QString restored;
    ASSERT_TRUE(RestoreFromCloud(*session, CloudRec, clRestoreFromMenu, restored));
    EXPECT_EQ(testMessages().texts(), QStringList{"Your data was successfully restored from the cloud."});
    EXPECT_EQ(restored, pf);
    EXPECT_EQ(sqliteCli(pf, ".dump"), sqliteCli(good, ".dump"));
    // One file is expected, and it has to hold the data from before the restore. Were the safety
    // copy made after the replacing, its dump would equal the cloud's and not dumpBefore.
    const QStringList kept = QDir(paGetLocalBackupsPath()).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(sqliteCli(paGetLocalBackupsPath() + kept[0], ".dump"), dumpBefore);
}

TEST_F(CloudSessionTest, AnOlderCloudCopyAsksThreeTimes) {
    makeDb("Rentals", "2024-03-07 14:05:09");
    cloudDb("Rentals", "2024-03-07 14:03:09");  // two minutes older
    // The first question has its cancel button first, so 1 stops there and 2 goes on; in the next
    // two, 1 goes on and 2 stops. {2, 1, 2} thus passes two questions and stops at the third. The
    // restoring case has to come last: after it the local data is as old as the cloud's, and no
    // question would be asked.
    const struct {
        std::initializer_list<int> answers;
        bool restored;
        int questions;
    } cases[] = {{{1}, false, 1}, {{2, 2}, false, 2}, {{2, 1, 2}, false, 3}, {{2, 1, 1}, true, 3}};
    for (const auto& c : cases) {
        testMessages().clear();
        testMessages().answers(c.answers);
        // Each pass has to begin with the database open, whatever state the restore before it
        // left.
        if (!dbObj().MainConnectionIsActive()) {
            ASSERT_TRUE(dbObj().OpenMainConnection(DataRec.DatabasePF));
        }
        QString restored;
        EXPECT_EQ(RestoreFromCloud(*session, CloudRec, clRestoreFromMenu, restored), c.restored);
        const auto& m = testMessages().messages();
        // At least, not exactly: a restore that goes through adds its own message after the
        // questions. The assertion also guards the indexes used below.
        ASSERT_GE(m.size(), size_t(c.questions));
        EXPECT_EQ(m[0].caption, "Restore from Cloud");
        // Two minutes are enough for the question, where 30 seconds were not. The times are shown
        // without their seconds: 14:03:09 as 2:03 PM and 14:05:09 as 2:05 PM.
        EXPECT_EQ(m[0].text, "The data on the Cloud is older;than the data on this Computer.;;   Cloud:       Mar 7, "
                             "2024  2:03 PM;   Computer: Mar 7, 2024  2:05 PM");
        EXPECT_EQ(m[0].buttons, (QStringList{"Cancel the download", "Download the older data"}));
        if (c.questions >= 2) {
            EXPECT_EQ(m[1].text, "Download the older data?");
        }
        if (c.questions >= 3) {
            EXPECT_EQ(m[2].text, "Are you sure you want to download the older data?");
        }
    }
}
