// Whole-database backups: the backup's name, the copy into a chosen file, the
// local copies and their pruning, and the checked restore with its safety copy.
#include "common/files/folders.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/backup.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/sqlite_db.h"
#include "database/upgrade.h"
#include "tests/database/foreign_schemas.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryFile>

#include "tests/support/test_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>

namespace {

// An unreadable file hashes like an empty one, because fileBytes gives empty bytes for it; equal
// hashes therefore say something only about a file that exists.
QByteArray sha256(const QString& path) { return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256); }

// The content is no database. That is enough for the pruning test, which is about names and the
// dates in them.
void touch(const QString& pf) {
    QDir().mkpath(QFileInfo(pf).absolutePath());
    writeBytes(pf, "copy");
}

// Every test starts with the database "Rentals" of data version 12.30, holding two properties and
// open as the main connection. The folders lie inside the test's own folder and the clock stands
// at 2024-03-08 17:05:41, so the names of local copies can be foretold.
class Backup : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // The roots come before the first request for a program path, so that the database is made
        // below the test's folder.
        setFolderRoots({folder() + "/Documents", folder() + "/exe"});
        QDir().mkpath(paGetDatabasesPath());
        m_db = paGetDbPfFromDBName("Rentals");
        std::vector<OldProperty> props{oldSampleProperty(1), oldSampleProperty(2)};
        const QString error = writeOldDatabase(m_db, 1230, props);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // One day before the fixed clock, so that a name taken from the last change can be told
        // from a name taken from today.
        rawExec(m_db, "update prTbl1 set WhenUpdated = '2024-03-07 10:20:30'");
        DataRec.DatabasePF = m_db;
        DataRec.drDatabaseName = "Rentals";
        ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
        setFixedClock(QDateTime(QDate(2024, 3, 8), QTime(17, 5, 41)));
        testMessages().clear();
    }
    void TearDown() override {
        // The main connection is closed first, while what the base class set up still stands.
        dbObj().CloseMainConnection();
        SchemaDbTest::TearDown();
    }
    // A folder that does not exist gives an empty list too, so an empty result also covers a
    // LocalBackups folder that was never made.
    QStringList localCopies() const { return QDir(paGetLocalBackupsPath()).entryList(QDir::Files, QDir::Name); }
    QString m_db;
};

}  // namespace

TEST_F(Backup, TheCopyIsNamedByTheLastChangeAndEqualsTheOpenDatabase) {
    EXPECT_EQ(BackupFileName(), "Quorvane AnalyzerBackup_V12.30_2024-03-07_Rentals.qadb");
    const QString target = pf("drive/") + BackupFileName();
    QDir().mkpath(pf("drive"));
    // The optional holds the error text; no value means that the copy was made.
    EXPECT_FALSE(BackupDatabaseToFile(target).has_value());
    EXPECT_EQ(rawOne(target, "pragma integrity_check"), "ok");
    // The dumps are compared, not the bytes: the copy must hold the same schema and rows, but its
    // pages may be laid out otherwise.
    EXPECT_EQ(sqliteCli(target, ".dump"), sqliteCli(m_db, ".dump"));
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
    // The local copy is taken at the clock's now.
    EXPECT_EQ(localCopies(), QStringList{"Rentals_2024-03-08_17-05-41.qadb"});
    EXPECT_EQ(sqliteCli(paGetLocalBackupsPath() + "Rentals_2024-03-08_17-05-41.qadb", ".dump"),
              sqliteCli(m_db, ".dump"));

    // Without a dated row the name takes today.
    rawExec(m_db, "update prTbl1 set WhenUpdated = NULL");
    EXPECT_EQ(BackupFileName(), "Quorvane AnalyzerBackup_V12.30_2024-03-08_Rentals.qadb");
}

TEST_F(Backup, AFailedCopyStillLeavesTheLocalCopy) {
    // A folder that cannot be written to, even by the superuser: a file holds its name.
    writeBytes(pf("drive"), "not a folder");
    // The target's parent is a plain file, so nothing can be created below it. The error comes
    // back as a text, and the local copy is made all the same.
    const std::optional<QString> error = BackupDatabaseToFile(pf("drive/x.qadb"));
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(fileBytes(pf("drive")), "not a folder");
    EXPECT_EQ(localCopies(), QStringList{"Rentals_2024-03-08_17-05-41.qadb"});
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
}

TEST_F(Backup, PruningKeepsFiveOfTheOwnCopiesAndTouchesNothingElse) {
    const QString dir = paGetLocalBackupsPath();
    // Pads the day to two digits: stamp(1) is "2024-02-01_09-00-00.qadb".
    auto stamp = [](int day) { return QStringLiteral("2024-02-%1_09-00-00.qadb").arg(day, 2, 10, QLatin1Char('0')); };
    for (int d = 1; d <= 3; ++d)
        touch(dir + "Alpha_" + stamp(d));
    // "Beta_2" is another database whose copies begin with "Beta_" as well. They must not be
    // counted as copies of "Beta", nor removed with them.
    for (int d = 1; d <= 5; ++d)
        touch(dir + "Beta_2_" + stamp(d));
    // Name order and date order differ: "beta" sorts after "Beta" by name.
    const QStringList beta{"Beta_" + stamp(11), "beta_" + stamp(10), "Beta_" + stamp(12), "Beta_" + stamp(13),
                           "BETA_" + stamp(14)};
    for (const QString& b : beta)
        touch(dir + b);
    // Near misses that are no dated copies: no stamp at all, a word in its place, 30 February,
    // which is no date, and another file ending.
    for (const char* other : {"Beta.qadb", "Beta_notes.qadb", "Beta_2024-02-30_09-00-00.qadb", "Beta_2024-02-01.txt"})
        touch(dir + other);
    const QStringList before = localCopies();

    DataRec.drDatabaseName = "Beta";
    SaveLocalBackupCopy();
    QStringList expected = before;
    // Five copies and the new one make six, so one goes: the copy of 10 February, the oldest by
    // date. Its spelling "beta_" shows that the database's name is compared without case.
    expected.removeOne("beta_" + stamp(10));
    expected << "Beta_2024-03-08_17-05-41.qadb";
    // Both lists are sorted the same way, since the new name was simply appended to the expected
    // ones.
    expected.sort();
    QStringList after = localCopies();
    after.sort();
    EXPECT_EQ(after, expected);

    // Seven own copies and a backup leave five.
    for (int d = 20; d <= 22; ++d)
        touch(dir + "Beta_" + stamp(d));
    setFixedClock(QDateTime(QDate(2024, 3, 9), QTime(8, 0, 0)));
    SaveLocalBackupCopy();
    QStringList own;
    for (const QString& f : localCopies())
        if (IsLocalBackupNameOf(f, "Beta"))
            own << f;
    // The first pass left days 11 to 14 of February and 8 March. With days 20 to 22 and the copy
    // of 9 March there are nine; the five newest are the three late February ones and the two of
    // March, so day 13 is gone.
    EXPECT_EQ(own.size(), 5) << own.join(' ').toStdString();
    EXPECT_TRUE(own.contains("Beta_2024-03-09_08-00-00.qadb"));
    EXPECT_FALSE(own.contains("Beta_" + stamp(13)));
    for (const char* other : {"Beta.qadb", "Beta_notes.qadb", "Beta_2024-02-30_09-00-00.qadb", "Beta_2024-02-01.txt"})
        EXPECT_TRUE(QFile::exists(dir + other)) << other;
    EXPECT_EQ(localCopies().filter("Alpha_").size(), 3);
    EXPECT_EQ(localCopies().filter("Beta_2_").size(), 5);
}

TEST_F(Backup, ABadRestoreFileIsToldAndTheDatabaseStaysAsItWas) {
    const QByteArray before = sha256(m_db);
    const QByteArray good = fileBytes(m_db);

    const QString other = pf("other.qadb");
    rawExec(other, "create table t(a)");
    const QString newer = pf("newer.qadb");
    QFile::copy(m_db, newer);
    rawExec(newer, "update Fixed set DataVersion = '12.31'");
    // Computed bytes, the same in each run, so a failure can be repeated. The largest product,
    // 65535 * 7919, is about 519 million and fits an int.
    QByteArray random(65536, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    writeBytes(pf("random.qadb"), random);
    // The first half still begins like a database, which is why this file is told as damaged and
    // not as a foreign one.
    writeBytes(pf("half.qadb"), good.left(good.size() / 2));

    struct Case {
        const char* file;
        const char* told;
    };
    const Case cases[] = {
        {"random.qadb", "is not a Quorvane Analyzer database."},
        {"half.qadb", "is damaged."},
        {"other.qadb", "is not a Quorvane Analyzer database."},
        {"newer.qadb", "has Data Version 12.31, newer than this program."},
        {"missing.qadb", "could not be copied."},
    };
    // A refusal must leave four things alone: the bytes of the database, the open connection, the
    // Databases folder, where no work file may stay behind, and LocalBackups, checked after the
    // loop. The last file, "missing.qadb", is not created on purpose.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testMessages().clear();
        EXPECT_FALSE(RestoreDatabaseFromFile(pf(c.file)));
        EXPECT_EQ(testMessages().texts(),
                  QStringList{"We could not restore your database.;;\"" + pf(c.file) + "\" " + c.told});
        EXPECT_EQ(sha256(m_db), before);
        EXPECT_TRUE(dbObj().MainConnectionIsActive());
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
    }
    // The copy of the current database is taken only for a restore that goes ahead, so refused
    // files leave none.
    EXPECT_TRUE(localCopies().isEmpty());
}

TEST_F(Backup, ARestoreRefusesWhatTheNextStartWouldRefuseAndTriggersOfTheFilesOwn) {
    // Each file passes the integrity check and holds every table.
    struct Case {
        const char* file;
        const char* change;
        QString told;
    };
    const QString notOurs = QStringLiteral(" is not a Quorvane Analyzer database.");
    // The trigger would set the price of all other properties to 1 whenever one is updated; the
    // integrity check says nothing about such a rule. A told text has either a "%1" for the file's
    // path or, for the data that is too old, no place marker at all.
    const Case cases[] = {
        {"old.qadb", "update Fixed set DataVersion = '12.04'", DataTooOldText("12.04", QString())},
        {"older.qadb", "update Fixed set DataVersion = '1.01'", DataTooOldText("1.01", QString())},
        {"word.qadb", "update Fixed set DataVersion = 'latest'", "\"%1\"" + notOurs},
        {"blank.qadb", "update Fixed set DataVersion = NULL", "\"%1\"" + notOurs},
        {"trigger.qadb",
         "create trigger spread after update on prTbl1 begin update prTbl1 set Price = 1 where pr1ID <> new.pr1ID; "
         "end",
         "\"%1\" holds what no Quorvane Analyzer database has: trigger \"spread\"."},
        {"view.qadb", "create view Everything as select * from prTbl1",
         "\"%1\" holds what no Quorvane Analyzer database has: view \"Everything\"."},
    };
    const QByteArray before = sha256(m_db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // QFile::copy does not overwrite, so a file of that name has to go first.
        QFile::remove(pf(c.file));
        ASSERT_TRUE(QFile::copy(m_db, pf(c.file)));
        rawExec(pf(c.file), c.change);
        testMessages().clear();
        EXPECT_FALSE(RestoreDatabaseFromFile(pf(c.file)));
        // QString::arg needs a place marker to fill, so a text without one is used as it stands.
        const QString told = c.told.contains("%1") ? c.told.arg(pf(c.file)) : c.told;
        EXPECT_EQ(testMessages().texts(), QStringList{"We could not restore your database.;;" + told});
        EXPECT_EQ(sha256(m_db), before);
        EXPECT_TRUE(dbObj().MainConnectionIsActive());
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
    }
    EXPECT_TRUE(localCopies().isEmpty());
}

TEST_F(Backup, ARestoreRefusesIndexesRulesAndValuesOfTheFilesOwnWithOneMessage) {
    // Each file is sound and of the program's version; what it holds beyond
    // the program's own schema, or a value no read takes, refuses it.
    const QString holds = QStringLiteral("\"%1\" holds what no Quorvane Analyzer database has: ");
    // The row with the lowest key is the one the last case spoils with min(pr1ID), and the message
    // names the property by this address.
    const QString address = rawOne(m_db, "select Address from prTbl1 order by pr1ID limit 1");
    struct Case {
        const char* file;
        const char* change;
        QString told;
    };
    // "OneBigPrice" is both UNIQUE and partial and is told as UNIQUE. The added columns suit the
    // rows already there: Guard is null in them, and SQLite accepts a NOT NULL column in ALTER
    // TABLE only with a default that is not null.
    const Case cases[] = {
        {"index.qadb", "create index Spare on prTbl1(Price)", holds + "the index \"Spare\" on the table \"prTbl1\"."},
        {"unique.qadb", "create unique index OneBigPrice on prTbl1(Price) where Price > 1e15",
         holds + "a UNIQUE index \"OneBigPrice\" on the table \"prTbl1\"."},
        {"partial.qadb", "create index SomePrices on prTbl1(Price) where Price > 0",
         holds + "a partial index \"SomePrices\" on the table \"prTbl1\"."},
        {"check.qadb", "alter table prTbl1 add column Guard integer check (Guard is null)",
         holds + "a CHECK rule in the table \"prTbl1\"."},
        {"notnull.qadb", "alter table mtTbl add column Must integer not null default 0",
         holds + "a NOT rule in the table \"mtTbl\"."},
        {"table.qadb", "create table Extra(a)", holds + "the table \"Extra\"."},
        {"values.qadb", "update prTbl1 set AnalysisType = 99 where pr1ID = (select min(pr1ID) from prTbl1)",
         "\"%1\" cannot be restored: the property \"" + address +
             "\": AnalysisType holds 99, which is no analysis type of this program."},
    };
    const QByteArray before = sha256(m_db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QFile::remove(pf(c.file));
        ASSERT_TRUE(QFile::copy(m_db, pf(c.file)));
        rawExec(pf(c.file), c.change);
        // Taken after the change, so that the later comparison shows whether the refused restore
        // wrote into the file the user chose.
        const QByteArray source = sha256(pf(c.file));
        testMessages().clear();
        EXPECT_FALSE(RestoreDatabaseFromFile(pf(c.file)));
        EXPECT_EQ(testMessages().texts(), QStringList{"We could not restore your database.;;" + c.told.arg(pf(c.file))});
        EXPECT_EQ(sha256(m_db), before);
        EXPECT_EQ(sha256(pf(c.file)), source);
        EXPECT_TRUE(dbObj().MainConnectionIsActive());
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
    }
    EXPECT_TRUE(localCopies().isEmpty());
    // The program's own indexes, and columns of earlier versions, restore.
    const QString own = pf("own.qadb");
    ASSERT_TRUE(QFile::copy(m_db, own));
    // A column of an earlier version is let through, unlike Guard and Must above, which bring a
    // rule along.
    rawExec(own, "alter table prTbl1 add column UseDownPmtPct boolean");
    testMessages().clear();
    EXPECT_TRUE(RestoreDatabaseFromFile(own));
    EXPECT_EQ(testMessages().texts(), QStringList{"Your database is restored"});
}

TEST_F(Backup, ARestoreRefusesTheProgramsNamesWithDefinitionsOfTheirOwn) {
    // Each file is sound, of the program's version, with nothing the program
    // lacks but a text of its own under one of the program's names.
    const QByteArray before = sha256(m_db);
    for (const ForeignSchemaCase& c : foreignSchemaCases()) {
        SCOPED_TRACE(c.file);
        const QString file = pf(c.file);
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(m_db, file));
        // Each command is a run of the sqlite3 tool of its own, so settings of one connection do
        // not last into the next command.
        for (const QString& command : c.commands)
            sqliteCli(file, command);
        // Shows that the file is sound, so the refusal can only come from the definitions and not
        // from damage.
        ASSERT_EQ(rawQuery(file, "pragma integrity_check"), QStringList{"ok"});
        const QByteArray source = sha256(file);
        testMessages().clear();
        EXPECT_FALSE(RestoreDatabaseFromFile(file));
        EXPECT_EQ(testMessages().texts(),
                  QStringList{"We could not restore your database.;;\"" + file +
                              "\" holds what no Quorvane Analyzer database has: " + c.told + "."});
        EXPECT_EQ(sha256(m_db), before);
        EXPECT_EQ(sha256(file), source);
        EXPECT_TRUE(dbObj().MainConnectionIsActive());
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
    }
    EXPECT_TRUE(localCopies().isEmpty());
}

TEST_F(Backup, FilesOfEveryVersionTheProgramWritesOrTakesRestore) {
    // Files of each data version as their programs left them, the same files
    // once upgraded, the program's own definitions written otherwise, the
    // program's backups and the installed sample databases.
    QStringList files;
    // Gives two files for each version, the old one and an upgraded copy of it, so 22 in all. The
    // upgrade works on the copy, which leaves the old file at its own version.
    for (int v : {1205, 1217, 1218, 1222, 1223, 1224, 1225, 1226, 1227, 1229, 1230}) {
        SCOPED_TRACE(v);
        const QString old = pf(QStringLiteral("v%1.qadb").arg(v));
        ASSERT_TRUE(writeOldDatabase(old, v, {oldSampleProperty(1), oldSampleProperty(2)}).isEmpty());
        const QString upgraded = pf(QStringLiteral("v%1-upgraded.qadb").arg(v));
        ASSERT_TRUE(QFile::copy(old, upgraded));
        {
            // The connection ends with this block, before the version is read and the file is
            // checked.
            SqliteDb db;
            ASSERT_TRUE(db.open(upgraded, DbOpenMode::OpenExisting));
            ASSERT_TRUE(UpdateDataToPgmVersion(db, v, oldVersionText(v), false).ok);
        }
        ASSERT_EQ(rawOne(upgraded, "select DataVersion from Fixed"), "12.30");
        files << old << upgraded;
    }
    for (const ForeignSchemaCase& c : ownSchemaWrittenOtherwise()) {
        const QString file = pf(c.file);
        ASSERT_TRUE(QFile::copy(m_db, file));
        for (const QString& command : c.commands)
            sqliteCli(file, command);
        ASSERT_EQ(rawQuery(file, "pragma integrity_check"), QStringList{"ok"});
        files << file;
    }
    ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    QDir().mkpath(pf("drive"));
    ASSERT_FALSE(BackupDatabaseToFile(pf("drive/backup.qadb")).has_value());
    // The first local copy is the one the backup just made; until then the test has none.
    files << pf("drive/backup.qadb") << paGetLocalBackupsPath() + localCopies().value(0);
    const QString share = QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/");
    files << share + "SampleProperties.qadb" << share + "PresProperties.qadb" << share + "BlankDB.qadb";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFileInfo::exists(file));
        // Only the check is asked here, for every file; no value means that a restore would take
        // it. The replacing itself is tried once, below.
        const std::optional<QString> problem = RestoreFileProblem(file);
        EXPECT_FALSE(problem.has_value()) << problem.value_or(QString()).toStdString();
    }
    // One of them the whole way, over the open database.
    testMessages().clear();
    // The restore needs the database open to be tested as the program uses it.
    ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    EXPECT_TRUE(RestoreDatabaseFromFile(pf("v1205-upgraded.qadb")));
    EXPECT_EQ(testMessages().texts(), QStringList{"Your database is restored"});
}

TEST_F(Backup, AGoodRestoreReplacesTheDatabaseAfterASafetyCopy) {
    const QString source = pf("drive/backup.qadb");
    QDir().mkpath(pf("drive"));
    ASSERT_FALSE(BackupDatabaseToFile(source).has_value());
    // Changes the source after the backup, so that the restored content differs from the current
    // one and a restore that did nothing would be noticed.
    rawExec(source, "update prTbl1 set Address = 'Restored Street'");
    const QString oldDump = sqliteCli(m_db, ".dump");
    // The backup above left a local copy too. It is removed, and the clock is moved on, so that
    // the copy found under the new time can only come from the restore.
    QFile::remove(paGetLocalBackupsPath() + "Rentals_2024-03-08_17-05-41.qadb");
    setFixedClock(QDateTime(QDate(2024, 3, 9), QTime(6, 7, 8)));

    EXPECT_TRUE(RestoreDatabaseFromFile(source));
    EXPECT_EQ(testMessages().texts(), QStringList{"Your database is restored"});
    // A restore that succeeds leaves the connection closed, whereas a refused one leaves it open;
    // whoever goes on with the data has to open it again.
    EXPECT_FALSE(dbObj().MainConnectionIsActive());
    // The copy must hold the rows from before the replacement, not the restored ones.
    EXPECT_EQ(sqliteCli(paGetLocalBackupsPath() + "Rentals_2024-03-09_06-07-08.qadb", ".dump"), oldDump);
    EXPECT_EQ(sqliteCli(m_db, ".dump"), sqliteCli(source, ".dump"));
    EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
    ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    EXPECT_EQ(rawOne(m_db, "select count(*) from prTbl1 where Address = 'Restored Street'"), "2");
}

namespace {

// The parent hands its values to the child process in the environment variable of this name.
// Without it the child's test skips itself, as in a normal run of all tests.
constexpr const char* kRestoreLoopVar = "QA_RESTORE_LOOP";

// The parts of a killed child's value, "<documents>|<exe>|<database>|...":
// the parent's folders and its database ("Rentals") are the child's.
QStringList childParts(const char* value) {
    const QStringList parts = QString::fromUtf8(value).split(QLatin1Char('|'));
    // With fewer than three parts nothing is set; each caller then fails on its own count of
    // parts.
    if (parts.size() >= 3) {
        setFolderRoots({parts[0], parts[1]});
        DataRec.DatabasePF = parts[2];
        DataRec.drDatabaseName = "Rentals";
    }
    return parts;
}

}  // namespace

// The child's part of the killed restore: restores the two files in turn
// until it is killed (or 30 s pass); one byte to <fd> once the first is done.
TEST(RestoreLoop, ChildProcess) {
    const char* arg = std::getenv(kRestoreLoopVar);
    if (!arg)
        GTEST_SKIP() << "the restoring process of Backup.AKilledRestoreLeavesNothingBehindAfterTheNextStart";
    const QStringList parts = childParts(arg);
    // Documents, exe, database, the two sources and the descriptor. The parent lists only the
    // first five; the last one is added when the child is started.
    ASSERT_EQ(parts.size(), 6);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; timer.elapsed() < 30000; ++i) {
        // Opened again in each turn, because a successful restore closes the connection.
        ASSERT_TRUE(dbObj().OpenMainConnection(parts[2]));
        // i % 2 picks parts 3 and 4 in turn, so the database changes between "Street 0" and
        // "Street 1" with every restore.
        ASSERT_TRUE(RestoreDatabaseFromFile(parts[3 + i % 2]));
        // Telling the parent only after a whole restore makes sure that the kill falls into a
        // running loop and not into the start of the process.
        if (i == 0) {
            ASSERT_TRUE(tellTestParentReady(parts[5].toInt()));
        }
    }
}

TEST_F(Backup, AKilledRestoreLeavesNothingBehindAfterTheNextStart) {
    // Two sources of some size, so that the kills fall in every step.
    const QString sources[2] = {pf("drive/a.qadb"), pf("drive/b.qadb")};
    QDir().mkpath(pf("drive"));
    for (int k = 0; k < 2; ++k) {
        ASSERT_FALSE(BackupDatabaseToFile(sources[k]).has_value());
        // The address tells which source a database came from, and a picture of 3,000,000 random
        // bytes makes the copying long enough to be hit by a kill.
        rawExec(sources[k], QStringLiteral("update prTbl1 set Address = 'Street %1'; insert into imTbl (prTbl1ID, "
                                           "ImagePos, Image) values (1, 9, randomblob(3000000))")
                                .arg(k));
    }
    // From here on the child works on the same file, so the parent must not hold it open.
    dbObj().CloseMainConnection();
    // How long one restore takes here.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    // Also puts "Street 0" into the database, so that one of the two addresses is there before the
    // first kill.
    ASSERT_TRUE(RestoreDatabaseFromFile(sources[0]));
    // The lower limit of 2000 microseconds keeps a range for the delays even if the measured time
    // is tiny.
    const qint64 cycleUs = qMax<qint64>(2000, timer.nsecsElapsed() / 1000);

    std::mt19937 rng(std::random_device{}());
    // The first random number becomes the seed and is printed with each failing round. The drawn
    // numbers can be repeated from it, though where a kill falls still depends on the machine.
    const unsigned seed = rng();
    rng.seed(seed);
    // Up to two whole turns. If one takes 50 ms, the kill comes 0 to 100 ms after the ready byte
    // and can fall into opening, copying or replacing.
    std::uniform_int_distribution<qint64> delayUs(0, 2 * cycleUs);
    const QString roots = folder() + "/Documents|" + folder() + "/exe|" + m_db + "|" + sources[0] + "|" + sources[1];
    int leftovers = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        const KilledTestChild child =
            killTestChildWhenReady("RestoreLoop.ChildProcess", kRestoreLoopVar, roots.toStdString(),
                                   folder().toStdString(), pf("child.log").toStdString(),
                                   std::chrono::microseconds(delayUs(rng)));
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.ready) << fileBytes(pf("child.log")).toStdString();
        ASSERT_TRUE(child.killed);

        // The next start, a while later.
        const QDateTime later = QDateTime::currentDateTime().addSecs(5);
        leftovers += RemoveStaleWorkCopies(paGetDatabasesPath(), later);
        leftovers += RemoveStaleWorkCopies(paGetLocalBackupsPath(), later);
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"Rentals.qadb"});
        EXPECT_EQ(rawQuery(m_db, "pragma integrity_check"), QStringList{"ok"});
        // One distinct address means that the database is wholly from one source; a mixture would
        // give two rows.
        const QStringList addresses = rawQuery(m_db, "select distinct Address from prTbl1");
        EXPECT_TRUE(addresses == QStringList{"Street 0"} || addresses == QStringList{"Street 1"})
            << addresses.join(", ").toStdString();
        // Hidden files are listed as well, so a leftover cannot escape notice. What stays must be
        // a finished dated copy that is sound.
        for (const QString& name : QDir(paGetLocalBackupsPath()).entryList(QDir::Files | QDir::Hidden)) {
            EXPECT_TRUE(IsLocalBackupNameOf(name, "Rentals")) << name.toStdString();
            EXPECT_EQ(rawQuery(paGetLocalBackupsPath() + name, "pragma integrity_check"), QStringList{"ok"});
        }
    }
    // Reported but not checked, since a kill can fall where no work file exists.
    RecordProperty("workCopiesRemoved", leftovers);
}

TEST_F(Backup, StaleWorkCopiesOfTheProgramsNamingGoAndNothingElse) {
    const QString dir = paGetDatabasesPath();
    // A work name is the name of a database or a kept copy, then ".part", ".restore" or ".cloud"
    // in lower case, a dot and six ASCII letters or digits, with at most one "-journal" after
    // them. The database's own ending may be in capitals, as in "Office.QADB".
    const QStringList work{"Rentals.qadb.restore.Ab12Cd", "Rentals.qadb.part.x9Y8z7", "Rentals.qadb.part.x9Y8z7-journal",
                           "Rentals.qadb.cloud.QQwwEE", "Office.QADB.restore.Ab12Cd",
                           // the copy an upgrade keeps, while it is written
                           "Rentals.qadb.v1205.bak.part.kLm9Qw", "Rentals.qadb.v1205.bak.part.kLm9Qw-journal",
                           "Rentals_2024-03-08_17-05-41.qadb.part.Pq1Rs2"};
    const QStringList kept{"Rentals.qadb",      "Rentals.qadb.backup",          "Rentals.qadb.restore",
                           "notes.txt.part.Ab12Cd", "Rentals.qadb.restore.Ab12Cd.txt", "Young.qadb.part.Zz00Zz",
                           "Rentals_2024-03-08_17-05-41.qadb", "Rentals_2024.qadb.aB3dE5",
                           // a database's and a kept copy's own files, whatever their age
                           "Rentals.qadb-journal", "Rentals.qadb.v1205.bak", "Rentals.qadb.v1205.bak-journal",
                           "Rentals.qadb.v1205.bak.part", "Rentals.qadb.vx.bak.part.kLm9Qw", "notes.bak.part.kLm9Qw",
                           // names a user or another program gives: no work kind, or not as the program writes it
                           "Rentals_2024-03-08_17-05-41.qadb.aB3dE5", "Rentals.qadb.PART.Ab12Cd",
                           "Rentals.qadb.Restore.Ab12Cd", "Rentals.qadb.V1205.bak.part.Ab12Cd",
                           "Rentals.qadb.v1205.BAK.part.Ab12Cd", "Rentals.qadb.part.Ab12C", "Rentals.qadb.part.Ab12Cd7",
                           "Rentals.qadb.part.Ab_2Cd", "Rentals.qadb.part.Ab12Cd-Journal",
                           "Rentals.qadb.part.Ab12Cd-journal-journal", "Rentals.qadb.part.\u00c4b12Cd",
                           "Rentals.qadb.v\u0661\u0662.bak.part.Ab12Cd", "Rentals.q\u00e1db.part.Ab12Cd"};
    for (const QString& name : work + kept)
        if (name != "Rentals.qadb")
            writeBytes(dir + name, "x");
    // Ten minutes old, against the limit of one minute used below. Only "Young.qadb.part.Zz00Zz"
    // keeps the time of its writing, so it stays because of its age although its name fits.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
    for (const QString& name : work + kept) {
        QFile f(dir + name);
        if (name != "Young.qadb.part.Zz00Zz" && f.open(QIODevice::ReadWrite))
            f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    // The result is the number of files removed, so the eight work names must be counted exactly,
    // journals included.
    EXPECT_EQ(RemoveStaleWorkCopies(dir, QDateTime::currentDateTime().addSecs(-60)), work.size());
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
}

namespace {

// Names the variable for the second child, apart from the first, so that starting one child leaves
// the other one's test skipped.
constexpr const char* kWorkKillVar = "QA_WORK_KILL";

// Names a user or another program gives files in the program's folders; none
// is a work file of the program's.
const QStringList kOthersNames{"Old_2024-05-01_12-00-00.qadb.before",    "Rentals_2024-05-01_12-00-00.qadb.backup",
                               "Rentals_2024-05-01_12-00-00.qadb.sqlite", "Rentals_2024-05-01_12-00-00.QADB.Backup",
                               "Rentals_2024-05-01_12-00-00.qadb.2024v2", ".Rentals_2024-05-01_12-00-00.qadb.Ab12Cd",
                               "Rentals.qadb.Ab12Cd",                     "Rentals.qadb.PART.Ab12Cd",
                               "Rentals.qadb.part.Ab12Cd.txt",            "Rentals.qadb.part.Ab12Cd~",
                               ".Rentals.qadb.part.Ab12Cd.swp",           "Rentals.qadb.part",
                               "notes.txt.part.Ab12Cd",                   "Rentals.qadb.v1205.bak"};

// The files the program writes while it runs, in each of its folders: the
// database, a new one, the copy an upgrade keeps, a dated local copy, a
// database of a folder of its own with its upgrade copy, and a backup.
QStringList writtenFiles(const QString& databasePF, const QString& serverPF, const QString& backupFolder) {
    return {databasePF,
            paGetDatabasesPath() + "New.qadb",
            UpgradeCopyPF(databasePF, 1205),
            paGetLocalBackupDTPF("Rentals"),
            serverPF,
            UpgradeCopyPF(serverPF, 1229),
            backupFolder + BackupFileName()};
}

}  // namespace

// The child's part of the killed run: beside each file the program writes, a
// work file of each kind as the program's writers leave it half written, each
// with a write of SQLite's under way in it (its "-journal"); their names into
// <list>, one byte to <fd>; then drive backups into the backup folder, one
// after the other, until it is killed.
TEST(WorkKill, ChildProcess) {
    const char* arg = std::getenv(kWorkKillVar);
    if (!arg)
        GTEST_SKIP() << "the killed process of Backup.AKilledRunLeavesOnlyTheProgramsWorkFilesForTheNextStartAndBackup";
    const QStringList parts = childParts(arg);
    // Documents, exe, database, the database in the folder of its own, the backup folder, the list
    // file and the descriptor added at the start.
    ASSERT_EQ(parts.size(), 7);
    ASSERT_TRUE(dbObj().OpenMainConnection(parts[2]));
    // The connections are kept here because closing one would roll its transaction back and take
    // the journal away, which is just what the killed run has to leave behind.
    std::vector<std::unique_ptr<SqliteDb>> writes;  // open until the kill
    QStringList names;
    for (const QString& target : writtenFiles(parts[2], parts[3], parts[4]))
        for (const DbWorkKind kind : {DbWorkKind::Part, DbWorkKind::Restore, DbWorkKind::Cloud}) {
            QString workPF;
            {
                // Serves only to make a file with a free name from the template. Auto-removal is
                // switched off so that the file stays, and the block closes it before SQLite opens
                // it; an empty file is a new database to SQLite.
                QTemporaryFile work(dbWorkFileTemplate(target, kind));
                ASSERT_TRUE(work.open()) << target.toStdString();
                work.setAutoRemove(false);
                workPF = work.fileName();
            }
            writes.push_back(std::make_unique<SqliteDb>());
            ASSERT_TRUE(writes.back()->open(workPF, DbOpenMode::CreateIfMissing));
            // The transaction is left open on purpose: SQLite keeps the "-journal" file beside the
            // database until a commit or a rollback.
            ASSERT_TRUE(writes.back()->exec(SqlText("BEGIN")));
            ASSERT_TRUE(writes.back()->exec(SqlText("CREATE TABLE t (x)")));
            ASSERT_TRUE(writes.back()->exec(SqlText("INSERT INTO t VALUES (randomblob(20000))")));
            ASSERT_TRUE(QFileInfo::exists(workPF + "-journal"));
            names << workPF << workPF + "-journal";
        }
    // The list is written before the ready byte, so the parent finds it complete whenever the kill
    // comes.
    writeBytes(parts[5], names.join('\n').toUtf8());
    ASSERT_TRUE(tellTestParentReady(parts[6].toInt()));
    QElapsedTimer timer;
    timer.start();
    // Keeps a backup running nearly all the time, so that the kill is likely to interrupt one. The
    // loop ends after 30 s if no kill arrives.
    while (timer.elapsed() < 30000)
        ASSERT_FALSE(BackupDatabaseToFile(parts[4] + BackupFileName()).has_value());
}

// A run killed while it writes leaves the program's work files in the
// Databases folder, LocalBackups, a database's own folder and the chosen
// backup folder; the next start removes those of the first three, the next
// backup those of its folder, once they are a minute old. What a user or
// another program put there stays byte for byte, and so does a work file
// still young (another running copy's).
TEST_F(Backup, AKilledRunLeavesOnlyTheProgramsWorkFilesForTheNextStartAndBackup) {
    // Makes the child's backups long enough to be caught half way.
    rawExec(m_db, "insert into imTbl (prTbl1ID, ImagePos, Image) values (1, 9, randomblob(3000000))");
    const QString serverPF = pf("server/Office.qadb");
    const QString backupFolder = pf("drive/");
    // Asked while the main connection is open and before the child runs; the child works out the
    // same name from the same data.
    const QString backupPF = backupFolder + BackupFileName();  // the child's backup
    const QStringList folders{paGetDatabasesPath(), paGetLocalBackupsPath(), pf("server/"), backupFolder};
    for (const QString& f : folders)
        QDir().mkpath(f);
    ASSERT_TRUE(QFile::copy(m_db, serverPF));
    const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
    // An ASSERT inside the lambda leaves only the lambda: a file that cannot be opened is recorded
    // as a failure, and the test goes on.
    auto age = [&](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file.toStdString();
        f.setFileTime(old, QFileDevice::FileModificationTime);
    };
    QMap<QString, QByteArray> others;  // path-file: bytes
    for (const QString& f : folders)
        for (const QString& name : kOthersNames) {
            // The content starts with the file's own path, so two files that changed places would
            // be noticed as well as a changed one.
            others[f + name] = (f + name).toUtf8() + QByteArray(100, 'x');
            writeBytes(f + name, others[f + name]);
            age(f + name);
        }
    dbObj().CloseMainConnection();

    std::mt19937 rng(std::random_device{}());
    const unsigned seed = rng();
    rng.seed(seed);
    std::uniform_int_distribution<int> delayMs(0, 400);
    const QString roots = folder() + "/Documents|" + folder() + "/exe|" + m_db + "|" + serverPF + "|" + backupFolder;
    int removedByTheBackup = 0;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        const KilledTestChild child =
            killTestChildWhenReady("WorkKill.ChildProcess", kWorkKillVar, (roots + "|" + pf("work.list")).toStdString(),
                                   folder().toStdString(), pf("child.log").toStdString(),
                                   std::chrono::milliseconds(delayMs(rng)));
        ASSERT_TRUE(child.started);
        ASSERT_TRUE(child.ready) << fileBytes(pf("child.log")).toStdString();
        ASSERT_TRUE(child.killed);
        const QStringList work = QString::fromUtf8(fileBytes(pf("work.list"))).split('\n');
        // Seven targets, three kinds, and a work file with its journal for each: 42 names.
        ASSERT_EQ(work.size(), 7 * 3 * 2);
        for (const QString& w : work)
            ASSERT_TRUE(QFileInfo::exists(w)) << w.toStdString();

        // A while later: every file is old, but for one work file in the
        // Databases folder and one in the backup folder, just made.
        QStringList young;
        // Everything is made old first, finished files included, so that only the names decide
        // what goes. The young files are made afterwards and keep their fresh time.
        for (const QString& f : folders)
            for (const QString& name : QDir(f).entryList(QDir::Files | QDir::Hidden))
                age(f + name);
        for (const QString& target : {paGetDatabasesPath() + "Rentals.qadb", backupFolder + "Other.qadb"}) {
            QTemporaryFile work(dbWorkFileTemplate(target, DbWorkKind::Part));
            ASSERT_TRUE(work.open());
            work.setAutoRemove(false);
            young << work.fileName();
        }
        // The next start, then a backup into the same folder.
        const QDateTime before = StaleWorkCopiesBefore();
        // The backup folder is left out: its work files are for the next backup to remove, which
        // is counted below.
        for (const QString& f : {paGetDatabasesPath(), paGetLocalBackupsPath(), pf("server/")})
            RemoveStaleWorkCopies(f, before);
        ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
        // Listed before the backup, so that the count covers only files that were there and have
        // gone, and nothing the backup made and cleared itself.
        const QStringList inBackupFolder = QDir(backupFolder).entryList(QDir::Files | QDir::Hidden);
        ASSERT_FALSE(BackupDatabaseToFile(backupFolder + "Next.qadb").has_value());
        dbObj().CloseMainConnection();
        for (const QString& name : inBackupFolder)
            removedByTheBackup += QFileInfo::exists(backupFolder + name) ? 0 : 1;

        for (const QString& w : work)
            EXPECT_FALSE(QFileInfo::exists(w)) << w.toStdString();
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            EXPECT_EQ(fileBytes(it.key()), it.value()) << it.key().toStdString();
        // Looks from the other side: each file still there must be another's, a young one or a
        // finished file of the program. "New.qadb" is not among them, as the child made only work
        // files beside that name.
        for (const QString& f : folders)
            for (const QString& name : QDir(f).entryList(QDir::Files | QDir::Hidden)) {
                const QString file = f + name;
                const bool written = file == m_db || file == serverPF || file == backupPF ||
                                     file == backupFolder + "Next.qadb" ||
                                     (f == paGetLocalBackupsPath() && IsLocalBackupNameOf(name, "Rentals"));
                EXPECT_TRUE(others.contains(file) || young.contains(file) || written) << file.toStdString();
                if (written) {
                    // The child may have been killed during a backup, so a file under a finished
                    // name must be whole, whichever round left it.
                    EXPECT_EQ(rawQuery(file, "pragma integrity_check"), QStringList{"ok"}) << file.toStdString();
                }
            }
        // Removed so that they are not made old in the next round, where they would count as the
        // program's leftovers.
        for (const QString& y : young)
            EXPECT_TRUE(QFile::remove(y)) << y.toStdString();
    }
    // The backup removed the work files of its folder: the child's 6 at least.
    EXPECT_GE(removedByTheBackup, 3 * 6);
}

// Each work file the program makes, beside each file it writes, is known
// again by the start's clean-up; the file it stands for never is.
TEST_F(Backup, EveryWorkFileTheProgramNamesIsKnownAgainAndItsTargetIsNot) {
    const QString dir = paGetDatabasesPath();
    const QStringList targets{dir + "Rentals.qadb", UpgradeCopyPF(dir + "Rentals.qadb", 1205),
                              UpgradeCopyPF(dir + "Rentals.qadb", 1229), paGetLocalBackupDTPF("Rentals"),
                              dir + BackupFileName()};
    for (const QString& target : targets) {
        SCOPED_TRACE(target.toStdString());
        // A target taken for a work file would be deleted by the clean-up, and so would a journal
        // SQLite still needs to bring a database back to a whole state.
        EXPECT_FALSE(dbIsWorkFileName(QFileInfo(target).fileName()));
        EXPECT_FALSE(dbIsWorkFileName(QFileInfo(target).fileName() + "-journal"));
        for (const DbWorkKind kind : {DbWorkKind::Part, DbWorkKind::Restore, DbWorkKind::Cloud}) {
            // The temporary file cannot be created in a missing folder, and LocalBackups need not
            // exist yet.
            QDir().mkpath(QFileInfo(target).absolutePath());
            // Left with its automatic removal, so the file goes at the end of each turn and only
            // its name is tested.
            QTemporaryFile work(dbWorkFileTemplate(target, kind));
            ASSERT_TRUE(work.open());
            const QString name = QFileInfo(work.fileName()).fileName();
            EXPECT_TRUE(name.startsWith(QFileInfo(target).fileName() + ".")) << name.toStdString();
            EXPECT_TRUE(dbIsWorkFileName(name)) << name.toStdString();
            EXPECT_TRUE(dbIsWorkFileName(name + "-journal")) << name.toStdString();
        }
    }
}

TEST_F(Backup, TheNameProposedForARestoredFile) {
    // A backup's name loses everything up to the date, and a local copy's name its stamp at the
    // end; underscores within the database's name stay, as in "My_Homes" and "Beta_2". The long
    // name comes out as its first 25 characters. Only names are worked on, so the paths need not
    // exist.
    const struct {
        const char* file;
        const char* name;
    } cases[] = {
        {"/d/Quorvane AnalyzerBackup_V12.30_2024-03-07_Rentals.qadb", "Rentals"},
        {"/d/Quorvane AnalyzerBackup_V12.30_2024-03-07_My_Homes.qadb", "My_Homes"},
        {"/d/Rentals_2024-03-08_17-05-41.qadb", "Rentals"},
        {"/d/Beta_2_2024-03-08_17-05-41.qadb", "Beta_2"},
        {"/d/Office.qadb", "Office"},
        {"/d/A very long database file name indeed.qadb", "A very long database file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProposedDbNameFromFile(c.file), c.name) << c.file;
}
