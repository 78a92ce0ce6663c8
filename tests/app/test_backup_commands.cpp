// The backup and restore commands: the order of the targets, help, a drive
// backup that fails, the close offer, the cloud's state, and the restore
// from a drive at start with a name that must stay in the databases folder.
#include "app/backup_commands.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "common/services.h"
#include "common/ui/small_editors.h"
#include "database/backup.h"
#include "database/cloud_settings.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/sqlite_db.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray bytes(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& pf, const QByteArray& data) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The next one-text dialog gets the text typed and OK; `then` runs first.
void answerOneString(const QString& text, std::function<void()> then = {}) {
    whenModalOfClass<TEditOneStringFm>([text, then](TEditOneStringFm* fm) {
        if (then)
            then();
        fm->Edit1->setText(text);
        fm->OKBtn->click();
    });
}

class BackupCommands : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        setFolderRoots({m_dir.path() + "/Documents", m_dir.path() + "/exe"});
        QDir().mkpath(paGetDatabasesPath());
        m_db = paGetDbPfFromDBName("Rentals");
        const QString error = writeOldDatabase(m_db, 1230, {oldSampleProperty(1)});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        {
            SqliteDb db;
            ASSERT_TRUE(db.open(m_db, DbOpenMode::OpenExisting));
            ASSERT_TRUE(db.exec(SqlText("update prTbl1 set WhenUpdated = '2024-03-07 10:20:30'")));
        }
        DataRec.DatabasePF = m_db;
        DataRec.drDatabaseName = "Rentals";
        commonServices().upward.showHelpNum = [this](int n) { helps << n; };
        testMessages().clear();
    }
    void TearDown() override { dbObj().CloseMainConnection(); }
    void open() { ASSERT_TRUE(dbObj().OpenMainConnection(m_db)); }
    QString path(const QString& name) const { return m_dir.path() + "/" + name; }

    QTemporaryDir m_dir{testHome() + "/backup-XXXXXX"};
    QString m_db;
    QList<int> helps;
};

}  // namespace

TEST_F(BackupCommands, TheTargetsComeInTheOrderOfTheLastBackup) {
    struct Case {
        bool usingDropBox, usingDrive;
        QStringList backup, restore;
        const char* backupText;
    };
    const QStringList driveFirst{"Backup to a USB Drive", "Backup to the Cloud", "Help", "&Cancel"};
    const QStringList cloudFirst{"Backup to the Cloud", "Backup to a USB Drive", "Help", "&Cancel"};
    const QStringList restoreDrive{"Restore from a USB Drive", "Restore a Locally Saved Backup",
                                   "Restore from the Cloud", "Help", "&Cancel"};
    const QStringList restoreCloud{"Restore from the Cloud", "Restore from a USB Drive",
                                   "Restore a Locally Saved Backup", "Help", "&Cancel"};
    const Case cases[] = {
        {false, false, driveFirst, restoreDrive, "Backup to USB Drive or Cloud"},
        {true, false, cloudFirst, restoreCloud, "Backup to Cloud or USB Drive"},
        {true, true, driveFirst, restoreDrive, "Backup to USB Drive or Cloud"},
    };
    for (const Case& c : cases) {
        CloudRec.UsingDropBox = c.usingDropBox;
        CloudRec.UsingDrive = c.usingDrive;
        testMessages().clear();
        helps.clear();
        testMessages().answers({1, 2, 3, 4});
        const TclBackupRestoreUse first = AskBackupTarget();
        EXPECT_EQ(first, c.usingDropBox && !c.usingDrive ? clUseCloud : clUseUSBDrive);
        const TclBackupRestoreUse second = AskRestoreSource();
        EXPECT_EQ(second, c.usingDropBox && !c.usingDrive ? clUseUSBDrive : clUseLocallySavedBackup);
        // Help opens its topic and ends the command.
        EXPECT_EQ(AskBackupTarget(), clCancel);
        EXPECT_EQ(AskRestoreSource(), clCancel);
        EXPECT_EQ(helps, (QList<int>{405, 404}));
        const auto& m = testMessages().messages();
        ASSERT_EQ(m.size(), 4u);
        EXPECT_EQ(m[0].caption, "Backup");
        EXPECT_EQ(m[0].text, c.backupText);
        EXPECT_EQ(m[0].buttons, c.backup);
        EXPECT_EQ(m[1].caption, "Restore");
        EXPECT_EQ(m[1].buttons, c.restore);
    }
}

TEST_F(BackupCommands, AFailedDriveBackupIsToldAndKeepsTheProgramOpen) {
    open();
    CloudRec.BackupInitDir = path("drive");
    clWriteCloudRec(CloudRec);
    const QByteArray settings = bytes(paGetCloudIniPF());
    // A name that cannot be written even by the superuser: its folder is a file.
    writeBytes(path("drive"), "a file");
    const QString target = path("drive") + "/x.qadb";

    testMessages().answer(2);  // "Backup to a USB Drive, then close"
    answerFileDialog(target);
    EXPECT_FALSE(OfferBackupOnClose());
    ASSERT_EQ(testMessages().messages().size(), 2u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Close Quorvane Analyzer");
    EXPECT_TRUE(testMessages().texts()[1].startsWith("We could not back up your database.;;"))
        << testMessages().texts()[1].toStdString();
    EXPECT_EQ(bytes(paGetCloudIniPF()), settings);
    EXPECT_FALSE(CloudRec.UsingDrive);
    EXPECT_EQ(QDir(paGetLocalBackupsPath()).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
}

TEST_F(BackupCommands, ADriveBackupAsksAboutSeveralComputersAndRemembersTheFolder) {
    open();
    QDir().mkpath(path("usb"));
    CloudRec.UsingDropBox = true;
    CloudRec.CloudNumCptrs = "2 or 3 Computers";
    CloudRec.BackupInitDir = path("usb");
    SeenFileDialog seen;
    answerFileDialog(path("usb/") + BackupFileName(), &seen);
    testMessages().answer(2);  // "Stop using 2 or 3 Computers with the cloud"
    EXPECT_TRUE(BackupToDisk());
    EXPECT_EQ(seen.title, "Backup Data Files");
    EXPECT_EQ(seen.proposedName, "Quorvane AnalyzerBackup_V12.30_2024-03-07_Rentals.qadb");
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Backing up to Disk");
    EXPECT_TRUE(QFile::exists(path("usb/Quorvane AnalyzerBackup_V12.30_2024-03-07_Rentals.qadb")));
    const IniFile ini(paGetCloudIniPF());
    EXPECT_EQ(ini.readString("Backup", "UsingDropbox", ""), "0");
    EXPECT_EQ(ini.readString("Backup", "UsingDrive", ""), "1");
    EXPECT_EQ(QDir::cleanPath(ini.readString("Backup", "BackupInitDir", "")), QDir::cleanPath(path("usb")));
}

TEST_F(BackupCommands, TheCloudStatusSaysHowManyComputersUseIt) {
    const struct {
        bool using_;
        const char* number;
        const char* text;
        QStringList buttons;
    } cases[] = {
        {true,
         "1 Computer",
         "You are using 1 Computer with the cloud.;What do you want to do in the future?",
         {"Continue using 1 Computer with the cloud", "Stop using 1 Computer with the cloud"}},
        {true,
         "2 or 3 Computers",
         "You are using 2 or 3 Computers with the cloud.;What do you want to do in the future?",
         {"Continue using 2 or 3 Computers with the cloud", "Stop using 2 or 3 Computers with the cloud"}},
        {false, "1 Computer", "You are not currently using the cloud.", {"View the Cloud Help Video", "&Cancel"}},
    };
    for (const auto& c : cases) {
        CloudRec.UsingDropBox = c.using_;
        CloudRec.CloudNumCptrs = c.number;
        testMessages().clear();
        testMessages().answer(c.using_ ? 1 : 2);
        ShowCloudStatus();
        ASSERT_EQ(testMessages().messages().size(), 1u);
        EXPECT_EQ(testMessages().messages()[0].text, c.text);
        EXPECT_EQ(testMessages().messages()[0].buttons, c.buttons);
    }
    // "Stop" turns the cloud off.
    CloudRec.UsingDropBox = true;
    testMessages().answer(2);
    ShowCloudStatus();
    EXPECT_FALSE(CloudRec.UsingDropBox);
    EXPECT_TRUE(testMessages().has("Cloud synchronization has been turned off"));
}

TEST_F(BackupCommands, ARestoreAtStartRefusesANameThatLeavesTheFolder) {
    open();
    QDir().mkpath(path("usb"));
    const QString backup = path("usb/Quorvane AnalyzerBackup_V12.30_2024-03-07_Rentals.qadb");
    ASSERT_FALSE(BackupDatabaseToFile(backup).has_value());
    dbObj().CloseMainConnection();
    QString proposed;
    answerFileDialog(backup, nullptr, [&] {
        whenModalOfClass<TEditOneStringFm>([&](TEditOneStringFm* fm) {
            proposed = fm->Edit1->text();
            answerOneString("Office");
            fm->Edit1->setText("../evil");
            fm->OKBtn->click();
        });
    });
    testMessages().clear();
    ASSERT_TRUE(RestoreFromDriveAtStart());
    EXPECT_EQ(proposed, "Rentals");
    EXPECT_EQ(testMessages().texts(), QStringList{"\"../evil\" can't be used as a database name."});
    EXPECT_EQ(DataRec.DatabasePF, paGetDatabasesPath() + "Office.qadb");
    EXPECT_FALSE(dbCheckDatabaseFile(DataRec.DatabasePF).has_value());
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/Documents/evil.qadb"));
    EXPECT_FALSE(QFile::exists(paGetDatabasesPath() + "../evil.qadb"));
}
