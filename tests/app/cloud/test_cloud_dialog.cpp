// The cloud's backup and restore dialog on screen against the HTTP stand-in:
// a blank computer name keeps it open, Backup sends the database with its
// stamps and closes it, a copy without the service settings says so, and the
// menu's restore brings the cloud's copy, the sign-in's wait can be closed,
// and Cancel stops a transfer.
#include "app/backup_commands.h"
#include "app/cloud/cloud_backup_dialog.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "database/cloud_service.h"
#include "database/cloud_tokens.h"
#include "database/db_obj.h"
#include "database/sqlite_db.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/cloud_standin.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CloudDialog : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The roots come first, because the database, settings and token paths used below are
        // derived from them.
        setFolderRoots({m_dir.path() + "/Documents", m_dir.path() + "/exe"});
        QDir().mkpath(m_dir.path() + "/exe/share/" + PgmRec.PgmExeDir);
        QDir().mkpath(paGetDatabasesPath());
        QDir().mkpath(paGetIniFilesPath());
        cloud.writeServiceSettings(clServiceSettingsPF());
        cloudNetwork = [this]() -> QNetworkAccessManager& { return net; };
        // Turned off before the tokens are saved, so that a test run leaves the user's own keyring
        // alone.
        clKeyringAllowed = false;
        cloud.signedIn("access-1", "refresh-1");
        clSaveCloudTokens({"access-1", "refresh-1"});
        m_db = paGetDbPfFromDBName("Rentals");
        // The writer returns a list of problems, and an empty one means success. It works on the
        // main connection, so that connection is opened on the database only afterwards.
        ASSERT_TRUE(writeOldDatabase(m_db, 1230, {oldSampleProperty(1)}).isEmpty());
        DataRec.DatabasePF = m_db;
        DataRec.drDatabaseName = "Rentals";
        ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
        // The record is global, so it is reset to its defaults first and nothing from an earlier
        // test remains in it.
        CloudRec = TclCloudRec{};
        CloudRec.CptrName = "Office Mac";
        CloudRec.CloudNumCptrs = "1 Computer";
        clWriteCloudRec(CloudRec);
        // Several tests compare the whole message list, so anything recorded during the set-up is
        // dropped.
        testMessages().clear();
    }
    // Runs before the members are destroyed, so the database file is closed when the temporary
    // directory is removed.
    void TearDown() override { dbObj().CloseMainConnection(); }

    QTemporaryDir m_dir{testHome() + "/cloud-dialog-XXXXXX"};
    QString m_db;
    CloudStandIn cloud;
    LocalOnlyNetwork net;
};

}  // namespace

TEST_F(CloudDialog, BackupNeedsANameThenSendsTheDatabaseAndItsStamps) {
    TcfCloudBackupRestoreFm fm(clBackup);
    fm.show();
    EXPECT_EQ(fm.windowTitle(), "Backup");
    EXPECT_EQ(fm.CptrNameEdit->text(), "Office Mac");
    EXPECT_EQ(fm.NumCptrsDlg->text(), "1 Computer");
    // The component's callback reaches the settings the first time.
    EXPECT_EQ(fm.CallBackURLEdit->text(), "http://127.0.0.1:8888/");
    // Read with a default of 0, so 8888 can only come from the file: showing the dialog has
    // already written the port.
    EXPECT_EQ(IniFile(paGetCloudIniPF()).readInteger("Backup", "CallBackPort", 0), 8888);

    // Two blanks rather than an empty text: a name made of blanks alone is refused as well.
    fm.CptrNameEdit->setText("  ");
    fm.BackupRestoreBtn->click();
    EXPECT_EQ(testMessages().texts(), QStringList{"This Computer's Name can't be blank"});
    EXPECT_TRUE(fm.isVisible());

    testMessages().clear();
    fm.CptrNameEdit->setText("Home Mac");
    fm.BackupRestoreBtn->click();
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_EQ(testMessages().texts(), QStringList{"Your data was successfully saved to the cloud."});
    // The database and its two stamps, Rentals_DateTime.ini and Rentals_CptrName.txt.
    EXPECT_EQ(cloud.names("/QuorvaneAnalyzer").size(), 3);
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Rentals_CptrName.txt"), "Home Mac\n");
    // The settings are read back from the file, not from CloudRec, to prove that the backup saved
    // them.
    const IniFile ini(paGetCloudIniPF());
    EXPECT_EQ(ini.readString("Backup", "CptrName", ""), "Home Mac");
    EXPECT_EQ(ini.readString("Backup", "UsingDropbox", ""), "1");
    // The program goes on working after a backup, so its database must be open again or still.
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
}

TEST_F(CloudDialog, WithoutTheServiceSettingsNothingIsSent) {
    // Overwrites the settings file from SetUp with one whose second argument is empty.
    cloud.writeServiceSettings(clServiceSettingsPF(), "");
    TcfCloudBackupRestoreFm fm(clBackup);
    fm.show();
    fm.BackupRestoreBtn->click();
    EXPECT_EQ(fm.result(), QDialog::Rejected);
    EXPECT_EQ(testMessages().texts(), QStringList{"The cloud service is not set up in this copy of the program."});
    // Not one request was made, so the settings are checked before the network is used.
    EXPECT_TRUE(cloud.calls.isEmpty());
}

TEST_F(CloudDialog, TheMenuRestoreBringsTheCloudCopyAndClaimsIt) {
    // Has the same file name as the local database but lies in another folder and holds another
    // sample property.
    const QString other = m_dir.path() + "/Rentals.qadb";
    // The writer works on the main connection: the database is opened again.
    ASSERT_TRUE(writeOldDatabase(other, 1230, {oldSampleProperty(2)}).isEmpty());
    if (!dbObj().MainConnectionIsActive()) {
        ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    }
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", f.readAll());
    TcfCloudBackupRestoreFm fm(clRestoreFromMenu);
    fm.show();
    EXPECT_EQ(fm.windowTitle(), "Restore");
    fm.BackupRestoreBtn->click();
    EXPECT_EQ(fm.result(), QDialog::Accepted) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(fm.FSelectedDBPF, m_db);
    EXPECT_TRUE(testMessages().has("Your data was successfully restored from the cloud."));
    // No stamp was put in the cloud beforehand, so this one was sent by the restore, with the name
    // from SetUp.
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Rentals_CptrName.txt"), "Office Mac\n");
    // A restore over existing data is expected to leave one file in the local backups folder.
    EXPECT_EQ(QDir(paGetLocalBackupsPath()).entryList(QDir::Files).size(), 1);
}

TEST_F(CloudDialog, SeveralCloudDatabasesAtStartAreChosenInTheList) {
    installBackupServices();
    for (const char* name : {"Office", "beach", "Home"}) {
        const QString pf = m_dir.path() + "/" + name + ".qadb";
        ASSERT_TRUE(writeOldDatabase(pf, 1230, {oldSampleProperty(1)}).isEmpty());
        QFile f(pf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        cloud.putFile(QStringLiteral("/QuorvaneAnalyzer/%1.qadb").arg(name), f.readAll());
    }
    // A start without data has no database open, so the one from SetUp is closed.
    dbObj().CloseMainConnection();
    QStringList shown;
    int current = -1;
    auto look = [&](TcfCloudSelFm* sel) {
        shown.clear();
        for (int i = 0; i < sel->LB->count(); ++i)
            shown << sel->LB->item(i)->text();
        current = sel->LB->currentRow();
    };
    // Cancel: nothing is restored.
    whenModalOfClass<TcfCloudSelFm>([&](TcfCloudSelFm* sel) {
        look(sel);
        sel->CancelBtn->click();
    });
    QString pf;
    {
        TcfCloudBackupRestoreFm fm(clRestoreFromStartupNoData);
        fm.show();
        fm.BackupRestoreBtn->click();
        EXPECT_EQ(fm.result(), QDialog::Rejected);
    }
    // The order ignores case: by plain character codes "beach" would come after "Home" and
    // "Office".
    EXPECT_EQ(shown, (QStringList{"beach", "Home", "Office"}));
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(testMessages().has("You did not select a database"));
    // "Home" chosen: it is restored and claimed for this computer.
    whenModalOfClass<TcfCloudSelFm>([&](TcfCloudSelFm* sel) {
        // Row 1 of the sorted list beach, Home, Office.
        sel->LB->setCurrentRow(1);
        sel->OKBtn->click();
    });
    TcfCloudBackupRestoreFm fm(clRestoreFromStartupNoData);
    fm.show();
    fm.BackupRestoreBtn->click();
    EXPECT_EQ(fm.result(), QDialog::Accepted) << testMessages().texts().join('\n').toStdString();
    // The restored file goes into the program's databases folder under its cloud name.
    EXPECT_EQ(fm.FSelectedDBPF, paGetDbPfFromDBName("Home"));
    EXPECT_TRUE(QFile::exists(paGetDbPfFromDBName("Home")));
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Home_CptrName.txt"), "Office Mac\n");
    EXPECT_EQ(IniFile(paGetCloudIniPF()).readString("Backup", "UsingDropbox", ""), "1");
}

// Without a sign-in the browser is opened and the wait shows; closing the
// wait (or its Cancel) ends the attempt without the retry questions, and
// nothing reaches the cloud.
TEST_F(CloudDialog, ClosingTheSignInWaitEndsTheAttemptWithoutRetrying) {
    installBackupServices();
    // Without saved tokens the backup has to go through the browser sign-in.
    ClearCloudTokens();
    int opened = 0;
    // Stands in for the browser: it reports success but nobody ever allows access, so the wait
    // stays up until the test closes it.
    commonHooks().openAddress = [&](const QUrl& address) {
        EXPECT_EQ(address.host(), "127.0.0.1");
        ++opened;
        return true;
    };
    for (bool byCancel : {false, true}) {
        SCOPED_TRACE(byCancel);
        testMessages().clear();
        // Cleared in each round, so the check at the end covers this round's attempt alone.
        cloud.calls.clear();
        bool waitShown = false;
        // The wait appears while the click below is still running, so a timer looks for it from
        // within the event loop.
        QTimer look;
        look.setInterval(10);
        QObject::connect(&look, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* wait = qobject_cast<QProgressDialog*>(w);
                    wait && wait->isVisible() && wait->objectName() == QLatin1String("CloudSignInWait")) {
                    // Stopped before the wait is closed, so a later timeout cannot find it a
                    // second time.
                    look.stop();
                    waitShown = true;
                    EXPECT_EQ(wait->labelText(), "Waiting for you to allow access in your web browser.");
                    if (byCancel)
                        wait->findChild<QPushButton*>()->click();
                    else
                        wait->close();
                    return;
                }
        });
        look.start();
        TcfCloudBackupRestoreFm fm(clBackup);
        fm.show();
        fm.BackupRestoreBtn->click();
        EXPECT_TRUE(waitShown);
        EXPECT_EQ(fm.result(), QDialog::Rejected);
        EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join('\n').toStdString();
        EXPECT_FALSE(testMessages().texts().join('\n').contains("connect to the web"));
        EXPECT_TRUE(cloud.calls.isEmpty()) << cloud.calls.join('\n').toStdString();
    }
    // One opening for each of the two rounds; a retry would have raised the number.
    EXPECT_EQ(opened, 2);
}

// Cancel while the database goes up stops the transfer: the backup fails as
// a failed upload does, the cloud keeps what it had and no stamp is sent.
TEST_F(CloudDialog, CancelDuringATransferStopsItAndKeepsTheCloudCopy) {
    cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", "the old copy");
    // A database above one upload piece, so that the transfer takes a while.
    {
        // A second connection beside the main one; the block closes it before the backup starts.
        SqliteDb db;
        ASSERT_TRUE(db.open(m_db, DbOpenMode::OpenExisting));
        ASSERT_TRUE(db.exec(SqlText("create table Filler(b blob)")));
        // Twelve blobs of 1,048,576 bytes make the database at least 12 MiB.
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(db.exec(SqlText("insert into Filler values (randomblob(1048576))")));
    }
    TcfCloudBackupRestoreFm fm(clBackup);
    fm.show();
    bool cancelled = false;
    QObject::connect(fm.ProgressBar, &QProgressBar::valueChanged, &fm, [&](int v) {
        // A value above 0 means that the transfer is under way, and the flag keeps later progress
        // from clicking Cancel again.
        if (!cancelled && v > 0) {
            cancelled = true;
            EXPECT_TRUE(fm.CancelBtn->isEnabled());
            EXPECT_FALSE(fm.BackupRestoreBtn->isEnabled());
            fm.CancelBtn->click();
        }
    });
    fm.BackupRestoreBtn->click();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(fm.result(), QDialog::Rejected);
    EXPECT_TRUE(testMessages().has("We could not save your data to the cloud."))
        << testMessages().texts().join('\n').toStdString();
    // The cloud's file is replaced only by a completed upload, so the pieces already sent leave it
    // as it was.
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Rentals.qadb"), "the old copy");
    EXPECT_FALSE(cloud.hasFile("/QuorvaneAnalyzer/Rentals_DateTime.ini"));
    EXPECT_FALSE(cloud.hasFile("/QuorvaneAnalyzer/Rentals_CptrName.txt"));
}
