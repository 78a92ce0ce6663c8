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
#include <QTemporaryFile>

#include "tests/support/test_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray sha256(const QString& path) { return QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha256); }

void touch(const QString& pf) {
    QDir().mkpath(QFileInfo(pf).absolutePath());
    writeBytes(pf, "copy");
}

class Backup : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        setFolderRoots({folder() + "/Documents", folder() + "/exe"});
        QDir().mkpath(paGetDatabasesPath());
        m_db = paGetDbPfFromDBName("Rentals");
        std::vector<OldProperty> props{oldSampleProperty(1), oldSampleProperty(2)};
        const QString error = writeOldDatabase(m_db, 1230, props);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        rawExec(m_db, "update prTbl1 set WhenUpdated = '2024-03-07 10:20:30'");
        DataRec.DatabasePF = m_db;
        DataRec.drDatabaseName = "Rentals";
        ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
        setFixedClock(QDateTime(QDate(2024, 3, 8), QTime(17, 5, 41)));
        testMessages().clear();
    }
    void TearDown() override {
        dbObj().CloseMainConnection();
        SchemaDbTest::TearDown();
    }
    QStringList localCopies() const { return QDir(paGetLocalBackupsPath()).entryList(QDir::Files, QDir::Name); }
    QString m_db;
};

}  // namespace

TEST_F(Backup, TheCopyIsNamedByTheLastChangeAndEqualsTheOpenDatabase) {
    EXPECT_EQ(BackupFileName(), "Quorvane AnalyzerBackup_V12.30_2024-03-07_Rentals.qadb");
    const QString target = pf("drive/") + BackupFileName();
    QDir().mkpath(pf("drive"));
    EXPECT_FALSE(BackupDatabaseToFile(target).has_value());
    EXPECT_EQ(rawOne(target, "pragma integrity_check"), "ok");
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
    const std::optional<QString> error = BackupDatabaseToFile(pf("drive/x.qadb"));
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->isEmpty());
    EXPECT_EQ(fileBytes(pf("drive")), "not a folder");
    EXPECT_EQ(localCopies(), QStringList{"Rentals_2024-03-08_17-05-41.qadb"});
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
}

TEST_F(Backup, PruningKeepsFiveOfTheOwnCopiesAndTouchesNothingElse) {
    const QString dir = paGetLocalBackupsPath();
    auto stamp = [](int day) { return QStringLiteral("2024-02-%1_09-00-00.qadb").arg(day, 2, 10, QLatin1Char('0')); };
    for (int d = 1; d <= 3; ++d)
        touch(dir + "Alpha_" + stamp(d));
    for (int d = 1; d <= 5; ++d)
        touch(dir + "Beta_2_" + stamp(d));
    // Name order and date order differ: "beta" sorts after "Beta" by name.
    const QStringList beta{"Beta_" + stamp(11), "beta_" + stamp(10), "Beta_" + stamp(12), "Beta_" + stamp(13),
                           "BETA_" + stamp(14)};
    for (const QString& b : beta)
        touch(dir + b);
    for (const char* other : {"Beta.qadb", "Beta_notes.qadb", "Beta_2024-02-30_09-00-00.qadb", "Beta_2024-02-01.txt"})
        touch(dir + other);
    const QStringList before = localCopies();

    DataRec.drDatabaseName = "Beta";
    SaveLocalBackupCopy();
    QStringList expected = before;
    expected.removeOne("beta_" + stamp(10));
    expected << "Beta_2024-03-08_17-05-41.qadb";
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
    QByteArray random(65536, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    writeBytes(pf("random.qadb"), random);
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
        QFile::remove(pf(c.file));
        ASSERT_TRUE(QFile::copy(m_db, pf(c.file)));
        rawExec(pf(c.file), c.change);
        testMessages().clear();
        EXPECT_FALSE(RestoreDatabaseFromFile(pf(c.file)));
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
    const QString address = rawOne(m_db, "select Address from prTbl1 order by pr1ID limit 1");
    struct Case {
        const char* file;
        const char* change;
        QString told;
    };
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
        for (const QString& command : c.commands)
            sqliteCli(file, command);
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
    for (int v : {1205, 1217, 1218, 1222, 1223, 1224, 1225, 1226, 1227, 1229, 1230}) {
        SCOPED_TRACE(v);
        const QString old = pf(QStringLiteral("v%1.qadb").arg(v));
        ASSERT_TRUE(writeOldDatabase(old, v, {oldSampleProperty(1), oldSampleProperty(2)}).isEmpty());
        const QString upgraded = pf(QStringLiteral("v%1-upgraded.qadb").arg(v));
        ASSERT_TRUE(QFile::copy(old, upgraded));
        {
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
    files << pf("drive/backup.qadb") << paGetLocalBackupsPath() + localCopies().value(0);
    const QString share = QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/");
    files << share + "SampleProperties.qadb" << share + "PresProperties.qadb" << share + "BlankDB.qadb";
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(QFileInfo::exists(file));
        const std::optional<QString> problem = RestoreFileProblem(file);
        EXPECT_FALSE(problem.has_value()) << problem.value_or(QString()).toStdString();
    }
    // One of them the whole way, over the open database.
    testMessages().clear();
    ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    EXPECT_TRUE(RestoreDatabaseFromFile(pf("v1205-upgraded.qadb")));
    EXPECT_EQ(testMessages().texts(), QStringList{"Your database is restored"});
}

TEST_F(Backup, AGoodRestoreReplacesTheDatabaseAfterASafetyCopy) {
    const QString source = pf("drive/backup.qadb");
    QDir().mkpath(pf("drive"));
    ASSERT_FALSE(BackupDatabaseToFile(source).has_value());
    rawExec(source, "update prTbl1 set Address = 'Restored Street'");
    const QString oldDump = sqliteCli(m_db, ".dump");
    QFile::remove(paGetLocalBackupsPath() + "Rentals_2024-03-08_17-05-41.qadb");
    setFixedClock(QDateTime(QDate(2024, 3, 9), QTime(6, 7, 8)));

    EXPECT_TRUE(RestoreDatabaseFromFile(source));
    EXPECT_EQ(testMessages().texts(), QStringList{"Your database is restored"});
    EXPECT_FALSE(dbObj().MainConnectionIsActive());
    EXPECT_EQ(sqliteCli(paGetLocalBackupsPath() + "Rentals_2024-03-09_06-07-08.qadb", ".dump"), oldDump);
    EXPECT_EQ(sqliteCli(m_db, ".dump"), sqliteCli(source, ".dump"));
    EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
    ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    EXPECT_EQ(rawOne(m_db, "select count(*) from prTbl1 where Address = 'Restored Street'"), "2");
}

namespace {

constexpr const char* kRestoreLoopVar = "QA_RESTORE_LOOP";

}  // namespace

// The child's part of the killed restore: restores the two files in turn
// until it is killed (or 30 s pass); one byte to <fd> once the first is done.
TEST(RestoreLoop, ChildProcess) {
    const char* arg = std::getenv(kRestoreLoopVar);
    if (!arg)
        GTEST_SKIP() << "the restoring process of Backup.AKilledRestoreLeavesNothingBehindAfterTheNextStart";
    const QStringList parts = QString::fromUtf8(arg).split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 6);
    setFolderRoots({parts[0], parts[1]});
    DataRec.DatabasePF = parts[2];
    DataRec.drDatabaseName = "Rentals";
    const int fd = parts[5].toInt();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; timer.elapsed() < 30000; ++i) {
        ASSERT_TRUE(dbObj().OpenMainConnection(parts[2]));
        ASSERT_TRUE(RestoreDatabaseFromFile(parts[3 + i % 2]));
        if (i == 0) {
            const char ready = 'r';
            ASSERT_EQ(::write(fd, &ready, 1), 1);
        }
    }
}

TEST_F(Backup, AKilledRestoreLeavesNothingBehindAfterTheNextStart) {
    // Two sources of some size, so that the kills fall in every step.
    const QString sources[2] = {pf("drive/a.qadb"), pf("drive/b.qadb")};
    QDir().mkpath(pf("drive"));
    for (int k = 0; k < 2; ++k) {
        ASSERT_FALSE(BackupDatabaseToFile(sources[k]).has_value());
        rawExec(sources[k], QStringLiteral("update prTbl1 set Address = 'Street %1'; insert into imTbl (prTbl1ID, "
                                           "ImagePos, Image) values (1, 9, randomblob(3000000))")
                                .arg(k));
    }
    dbObj().CloseMainConnection();
    // How long one restore takes here.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    ASSERT_TRUE(RestoreDatabaseFromFile(sources[0]));
    const qint64 cycleUs = qMax<qint64>(2000, timer.nsecsElapsed() / 1000);

    std::mt19937 rng(std::random_device{}());
    const unsigned seed = rng();
    rng.seed(seed);
    std::uniform_int_distribution<qint64> delayUs(0, 2 * cycleUs);
    const QString roots = folder() + "/Documents|" + folder() + "/exe|" + m_db + "|" + sources[0] + "|" + sources[1];
    int leftovers = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = spawnTestChild("RestoreLoop.ChildProcess", kRestoreLoopVar,
                                         (roots + "|" + QString::number(fds[1])).toStdString(),
                                         folder().toStdString(), pf("child.log").toStdString());
        ::close(fds[1]);
        ASSERT_GT(pid, 0);
        pollfd waitFor{fds[0], POLLIN, 0};
        char byte = 0;
        const bool ready = ::poll(&waitFor, 1, 20000) == 1 && ::read(fds[0], &byte, 1) == 1;
        ::close(fds[0]);
        if (ready)
            std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(ready) << fileBytes(pf("child.log")).toStdString();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // The next start, a while later.
        const QDateTime later = QDateTime::currentDateTime().addSecs(5);
        leftovers += RemoveStaleWorkCopies(paGetDatabasesPath(), later);
        leftovers += RemoveStaleWorkCopies(paGetLocalBackupsPath(), later);
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files | QDir::Hidden), QStringList{"Rentals.qadb"});
        EXPECT_EQ(rawQuery(m_db, "pragma integrity_check"), QStringList{"ok"});
        const QStringList addresses = rawQuery(m_db, "select distinct Address from prTbl1");
        EXPECT_TRUE(addresses == QStringList{"Street 0"} || addresses == QStringList{"Street 1"})
            << addresses.join(", ").toStdString();
        for (const QString& name : QDir(paGetLocalBackupsPath()).entryList(QDir::Files | QDir::Hidden)) {
            EXPECT_TRUE(IsLocalBackupNameOf(name, "Rentals")) << name.toStdString();
            EXPECT_EQ(rawQuery(paGetLocalBackupsPath() + name, "pragma integrity_check"), QStringList{"ok"});
        }
    }
    RecordProperty("workCopiesRemoved", leftovers);
}

TEST_F(Backup, StaleWorkCopiesOfTheProgramsNamingGoAndNothingElse) {
    const QString dir = paGetDatabasesPath();
    const QStringList work{"Rentals.qadb.restore.Ab12Cd", "Rentals.qadb.part.x9Y8z7", "Rentals.qadb.part.x9Y8z7-journal",
                           "Rentals.qadb.cloud.QQwwEE", "Rentals_2024-03-08_17-05-41.qadb.aB3dE5",
                           // the copy an upgrade keeps, while it is written
                           "Rentals.qadb.v1205.bak.part.kLm9Qw", "Rentals.qadb.v1205.bak.part.kLm9Qw-journal",
                           "Rentals_2024-03-08_17-05-41.qadb.part.Pq1Rs2"};
    const QStringList kept{"Rentals.qadb",      "Rentals.qadb.backup",          "Rentals.qadb.restore",
                           "notes.txt.part.Ab12Cd", "Rentals.qadb.restore.Ab12Cd.txt", "Young.qadb.part.Zz00Zz",
                           "Rentals_2024-03-08_17-05-41.qadb", "Rentals_2024.qadb.aB3dE5",
                           // a database's and a kept copy's own files, whatever their age
                           "Rentals.qadb-journal", "Rentals.qadb.v1205.bak", "Rentals.qadb.v1205.bak-journal",
                           "Rentals.qadb.v1205.bak.part", "Rentals.qadb.vx.bak.part.kLm9Qw", "notes.bak.part.kLm9Qw"};
    for (const QString& name : work + kept)
        if (name != "Rentals.qadb")
            writeBytes(dir + name, "x");
    const QDateTime old = QDateTime::currentDateTime().addSecs(-600);
    for (const QString& name : work + kept) {
        QFile f(dir + name);
        if (name != "Young.qadb.part.Zz00Zz" && f.open(QIODevice::ReadWrite))
            f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    EXPECT_EQ(RemoveStaleWorkCopies(dir, QDateTime::currentDateTime().addSecs(-60)), work.size());
    QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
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
        EXPECT_FALSE(dbIsWorkFileName(QFileInfo(target).fileName()));
        EXPECT_FALSE(dbIsWorkFileName(QFileInfo(target).fileName() + "-journal"));
        for (const DbWorkKind kind : {DbWorkKind::Part, DbWorkKind::Restore, DbWorkKind::Cloud}) {
            QDir().mkpath(QFileInfo(target).absolutePath());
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
