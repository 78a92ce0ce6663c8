// The backup and restore commands: the order of the targets, help, a drive
// backup that fails, the close offer, the cloud's state, the restore from a
// drive at start with a name that must stay in the databases folder, the
// cloud settings on edits, the computer's name asked on screen, and the
// Database menu's restore through the real main window.
#include "app/backup_commands.h"
#include "app/dollar_rounding.h"
#include "app/main_window.h"
#include "app/start_services.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/forms/form_sizes.h"
#include "common/program_records.h"
#include "common/services.h"
#include "common/ui/small_editors.h"
#include "database/backup.h"
#include "database/cloud_settings.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/sql_builders.h"
#include "database/sqlite_db.h"
#include "state/cf_recs.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/database/foreign_schemas.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so comparing two
// results proves something only if the file was there.
QByteArray bytes(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Existing content is replaced. A failed open marks the test as failed but leaves only this
// helper; the calling test goes on.
void writeBytes(const QString& pf, const QByteArray& data) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// The next one-text dialog gets the text typed and OK; `then` runs first.
void answerOneString(const QString& text, std::function<void()> then = {}) {
    // This must be armed before the call that opens the dialog, because a modal dialog does not
    // return until it is closed. The text and `then` are copied, as they are used after this
    // function has returned.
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
        // The roots are moved into the temporary folder before any path is asked for, so the
        // databases, settings and local copies of a test all land there.
        setFolderRoots({m_dir.path() + "/Documents", m_dir.path() + "/exe"});
        QDir().mkpath(paGetDatabasesPath());
        m_db = paGetDbPfFromDBName("Rentals");
        // The version number 1230 is what appears as "V12.30" in the backup names expected further
        // down.
        const QString error = writeOldDatabase(m_db, 1230, {oldSampleProperty(1)});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        {
            // The block closes this connection before the test opens the main one.
            SqliteDb db;
            ASSERT_TRUE(db.open(m_db, DbOpenMode::OpenExisting));
            // A fixed date makes the backup name predictable: its "2024-03-07" part comes from
            // this row.
            ASSERT_TRUE(db.exec(SqlText("update prTbl1 set WhenUpdated = '2024-03-07 10:20:30'")));
        }
        DataRec.DatabasePF = m_db;
        DataRec.drDatabaseName = "Rentals";
        // Help calls are only recorded, so the tests can check which topics were asked for and in
        // which order.
        commonServices().upward.showHelpNum = [this](int n) { helps << n; };
        testMessages().clear();
    }
    void TearDown() override { dbObj().CloseMainConnection(); }
    // Opening is left to each test, because the restores at start have to run without a main
    // connection.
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
        // One answer for each of the four questions below, as button positions counted from 1. The
        // third is Help among the four backup buttons, the fourth is Help among the five restore
        // buttons.
        testMessages().answers({1, 2, 3, 4});
        const TclBackupRestoreUse first = AskBackupTarget();
        // The first button follows the last backup used: the cloud leads only when UsingDropBox is
        // set and UsingDrive is not. With both set, the drive leads.
        EXPECT_EQ(first, c.usingDropBox && !c.usingDrive ? clUseCloud : clUseUSBDrive);
        const TclBackupRestoreUse second = AskRestoreSource();
        // The second restore button is the drive when the cloud leads, and the locally saved
        // backup when the drive leads.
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
    // The settings are kept as bytes after they were written, so that the failed backup can be
    // shown to have changed nothing in the file, not even the remembered folder.
    const QByteArray settings = bytes(paGetCloudIniPF());
    // A name that cannot be written even by the superuser: its folder is a file.
    writeBytes(path("drive"), "a file");
    const QString target = path("drive") + "/x.qadb";

    testMessages().answer(2);  // "Backup to a USB Drive, then close"
    answerFileDialog(target);
    // False keeps the program open: the user chose to back up and then close, and the backup did
    // not succeed.
    EXPECT_FALSE(OfferBackupOnClose());
    ASSERT_EQ(testMessages().messages().size(), 2u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Close Quorvane Analyzer");
    EXPECT_TRUE(testMessages().texts()[1].startsWith("We could not back up your database.;;"))
        << testMessages().texts()[1].toStdString();
    EXPECT_EQ(bytes(paGetCloudIniPF()), settings);
    EXPECT_FALSE(CloudRec.UsingDrive);
    // The local copy is still made, even though the one on the drive failed.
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
    // The dialog is answered with the name the program itself builds, and `seen` keeps what it
    // proposed, so the literal name below checks both.
    answerFileDialog(path("usb/") + BackupFileName(), &seen);
    testMessages().answer(2);  // "Stop using 2 or 3 Computers with the cloud"
    EXPECT_TRUE(BackupToDisk());
    EXPECT_EQ(seen.title, "Backup Data Files");
    EXPECT_EQ(seen.proposedName, "Quorvane AnalyzerBackup_V12.30_2024-03-07_Rentals.qadb");
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Backing up to Disk");
    EXPECT_TRUE(QFile::exists(path("usb/Quorvane AnalyzerBackup_V12.30_2024-03-07_Rentals.qadb")));
    // The values are read back from the file, which shows that they were saved and not merely
    // changed in CloudRec. Choosing to stop turns the cloud off and the drive on.
    const IniFile ini(paGetCloudIniPF());
    EXPECT_EQ(ini.readString("Backup", "UsingDropbox", ""), "0");
    EXPECT_EQ(ini.readString("Backup", "UsingDrive", ""), "1");
    // Both paths are normalised first, so a trailing slash or a doubled separator makes no
    // difference.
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
        // With the cloud in use button 1 continues and changes nothing; without it button 2 is
        // Cancel, as button 1 would open the video.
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
    // The result holds an error only on failure, so an empty one means that the backup was
    // written.
    ASSERT_FALSE(BackupDatabaseToFile(backup).has_value());
    // The program has no database open when it restores at start, so the test closes the
    // connection once the backup exists.
    dbObj().CloseMainConnection();
    QString proposed;
    // The dialogs come one after another, so each answer is armed inside the one before it: the
    // file dialog arms the first name dialog, which in turn arms the second.
    answerFileDialog(backup, nullptr, [&] {
        whenModalOfClass<TEditOneStringFm>([&](TEditOneStringFm* fm) {
            proposed = fm->Edit1->text();
            // This must be armed before OK is clicked, because the refusal of "../evil" asks for
            // the name again.
            answerOneString("Office");
            fm->Edit1->setText("../evil");
            fm->OKBtn->click();
        });
    });
    testMessages().clear();
    ASSERT_TRUE(RestoreFromDriveAtStart());
    EXPECT_EQ(proposed, "Rentals");
    // The list is compared as a whole: one refusal, and no further message for the accepted name.
    EXPECT_EQ(testMessages().texts(), QStringList{"\"../evil\" can't be used as a database name."});
    EXPECT_EQ(DataRec.DatabasePF, paGetDatabasesPath() + "Office.qadb");
    EXPECT_FALSE(dbCheckDatabaseFile(DataRec.DatabasePF).has_value());
    // "../evil" would have put the file one level above the databases folder. Both ways of writing
    // that place are checked.
    EXPECT_FALSE(QFile::exists(m_dir.path() + "/Documents/evil.qadb"));
    EXPECT_FALSE(QFile::exists(paGetDatabasesPath() + "../evil.qadb"));
}

TEST_F(BackupCommands, ABadFileAtStartIsRefusedAndLeavesNothingBehind) {
    QDir().mkpath(path("usb"));
    // 4096 equal bytes do not begin with the SQLite header, so the file exists and can be read but
    // is no database.
    writeBytes(path("usb/Office.qadb"), QByteArray(4096, 'x'));
    const QString before = DataRec.DatabasePF;
    answerFileDialog(path("usb/Office.qadb"), nullptr, [] { answerOneString("Office"); });
    EXPECT_FALSE(RestoreFromDriveAtStart());
    EXPECT_EQ(testMessages().texts(), QStringList{"We could not restore your database.;;\"" + path("usb/Office.qadb") +
                                                  "\" is not a Quorvane Analyzer database."});
    // The current database must not change when the restore fails, or the program would go on with
    // a file that was never created.
    EXPECT_EQ(DataRec.DatabasePF, before);
    // Only the database that was there: no restored file, no half copy.
    EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
}

TEST_F(BackupCommands, ARestoreAtStartRefusesTheProgramsNamesWithTextsOfTheirOwn) {
    open();
    QDir().mkpath(path("usb"));
    // One good backup is the base for all cases, so the commands of a case are the only reason for
    // its file to be refused.
    ASSERT_FALSE(BackupDatabaseToFile(path("usb/good.qadb")).has_value());
    dbObj().CloseMainConnection();
    const QByteArray before = bytes(m_db);
    for (const ForeignSchemaCase& c : foreignSchemaCases()) {
        SCOPED_TRACE(c.file);
        const QString file = path(QStringLiteral("usb/") + c.file);
        // QFile::copy() does not overwrite, so a file left by an earlier case with the same name
        // has to go first.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(path("usb/good.qadb"), file));
        for (const QString& command : c.commands) {
            // One connection a command: the schema read again by the next.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
            char* error = nullptr;
            const int rc = sqlite3_exec(db, command.toUtf8().constData(), nullptr, nullptr, &error);
            EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
            // Freeing a null pointer does nothing, so this line serves both the success and the
            // error case.
            sqlite3_free(error);
            sqlite3_close(db);
        }
        testMessages().clear();
        answerFileDialog(file, nullptr, [] { answerOneString("Office"); });
        EXPECT_FALSE(RestoreFromDriveAtStart());
        EXPECT_EQ(testMessages().texts(), QStringList{"We could not restore your database.;;\"" + file +
                                                      "\" holds what no Quorvane Analyzer database has: " + c.told +
                                                      "."});
        EXPECT_EQ(QDir(paGetDatabasesPath()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
        // A refused file must leave the existing database untouched to the byte, not merely still
        // present.
        EXPECT_EQ(bytes(m_db), before);
    }
}

TEST_F(BackupCommands, TheSettingsGoToTheEditsAndBack) {
    CloudRec = TclCloudRec{};
    CloudRec.CloudNumCptrs = "2 or 3 Computers";
    CloudRec.CptrName = "Office";
    CloudRec.CallBackPort = 8887;
    CloudRec.CallBackURL = "http://127.0.0.1:8887/";
    ASSERT_TRUE(clWriteCloudRec(CloudRec));
    QLineEdit num, name, port, url;
    TclCloudRec rec;
    LoadCloudRecToEdits(&num, &name, &port, &url, rec);
    EXPECT_EQ(num.text(), "2 or 3 Computers");
    EXPECT_EQ(name.text(), "Office");
    EXPECT_EQ(port.text(), "8887");
    EXPECT_EQ(url.text(), "http://127.0.0.1:8887/");

    // A key written elsewhere meanwhile survives the save.
    TclCloudRec other = clReadCloudRec();
    other.BackupInitDir = "/media/usb";
    ASSERT_TRUE(clWriteCloudRec(other));
    // Spaces around the number are ignored, so " 8885 " is stored as 8885. A text that is no
    // number and an empty one are both stored as 0.
    const struct {
        const char* port;
        int stored;
    } ports[] = {{"8886", 8886}, {" 8885 ", 8885}, {"eighty", 0}, {"", 0}};
    for (const auto& c : ports) {
        SCOPED_TRACE(c.port);
        num.setText("1 Computer");
        name.setText("Home Mac");
        port.setText(c.port);
        url.setText("http://127.0.0.1:8886");
        SaveEditsToCloudRec(&num, &name, &port, &url, rec);
        const IniFile ini(paGetCloudIniPF());
        EXPECT_EQ(ini.readString("Backup", "CloudNumCptrs", ""), "1 Computer");
        EXPECT_EQ(ini.readString("Backup", "CptrName", ""), "Home Mac");
        // The default of -1 tells a stored 0 from a missing key.
        EXPECT_EQ(ini.readInteger("Backup", "CallBackPort", -1), c.stored);
        EXPECT_EQ(ini.readString("Backup", "CallBackURL", ""), "http://127.0.0.1:8886");
        EXPECT_EQ(ini.readString("Backup", "BackupInitDir", ""), "/media/usb");
        EXPECT_EQ(rec.CallBackPort, c.stored);
        // The save also brings `rec` up to date with the folder written by the other side.
        EXPECT_EQ(rec.BackupInitDir, "/media/usb");
    }
}

TEST_F(BackupCommands, ACallBackAddressIsAdoptedOnlyWhenThereIsNone) {
    const CloudCallBack component{8888, "http://127.0.0.1:8888/"};
    QLineEdit port, url;
    port.setText("typed");
    url.setText("typed");
    TclCloudRec rec;
    rec.CallBackPort = 8000;
    rec.CallBackURL = "http://127.0.0.1:8000";
    SyncCallBackToEdits(component, rec, &port, &url);
    // There is already an address, so the record keeps port 8000, the edits keep their text and no
    // settings file is created.
    EXPECT_EQ(rec.CallBackPort, 8000);
    EXPECT_EQ(url.text(), "typed");
    EXPECT_FALSE(QFile::exists(paGetCloudIniPF()));

    // An address of spaces counts as none. The port 8000 still in the record does not prevent the
    // change: port and address are replaced together.
    rec.CallBackURL = " ";
    SyncCallBackToEdits(component, rec, &port, &url);
    EXPECT_EQ(rec.CallBackPort, 8888);
    EXPECT_EQ(port.text(), "8888");
    EXPECT_EQ(url.text(), "http://127.0.0.1:8888/");
    const IniFile ini(paGetCloudIniPF());
    EXPECT_EQ(ini.readInteger("Backup", "CallBackPort", 0), 8888);
    EXPECT_EQ(ini.readString("Backup", "CallBackURL", ""), "http://127.0.0.1:8888/");
}

TEST_F(BackupCommands, TheNumberOfComputersEditAsksOnAClickAKeyAndItsButton) {
    QLineEdit edit;
    edit.setText("1 Computer");
    installNumberOfCptrsEdit(&edit);
    edit.show();
    // The clicks and keys are sent to a real window, so it has to be on the screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    auto* ellipsis = edit.findChild<QAction*>("NumberOfCptrsEllipsis");
    ASSERT_NE(ellipsis, nullptr);
    // The rows build on each other, as the edit keeps its text between them. Button 1 or 2 sets
    // the text, while 3 (Help) and 4 (Cancel) leave it: the last two rows still show the "2 or 3
    // Computers" set by the third.
    const struct {
        const char* how;
        int button;
        const char* text;
    } cases[] = {
        {"click", 2, "2 or 3 Computers"}, {"key", 1, "1 Computer"},         {"ellipsis", 2, "2 or 3 Computers"},
        {"key", 3, "2 or 3 Computers"},   {"click", 4, "2 or 3 Computers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        testMessages().clear();
        testMessages().answer(c.button);
        const std::string how = c.how;
        if (how == "click")
            QTest::mouseClick(&edit, Qt::LeftButton);
        else if (how == "key")
            QTest::keyClick(&edit, Qt::Key_A);
        else
            ellipsis->trigger();
        ASSERT_EQ(testMessages().messages().size(), 1u);
        EXPECT_EQ(testMessages().messages()[0].caption, "Number of Computers");
        EXPECT_EQ(testMessages().messages()[0].text,
                  "Will you be using just one computer with Quorvane Analzyer;or will you be synchronizing two or "
                  "three computers?");
        EXPECT_EQ(edit.text(), c.text);
    }
    // Of the five rows only the one with button 3 opens a help topic.
    EXPECT_EQ(helps, QList<int>{407});
    // Nothing typed reaches the text.
    testMessages().answer(4);
    QTest::keyClicks(&edit, "x");
    EXPECT_EQ(edit.text(), "2 or 3 Computers");
}

TEST_F(BackupCommands, TheComputerNameIsAskedOnTheScreenUntilGivenOrCancelled) {
    installBackupServices();
    // The settings file is written directly here, so its folder has to be made first.
    QDir().mkpath(paGetIniFilesPath());
    writeBytes(paGetCloudIniPF(), "[Backup]\nUsingDropbox=1\nCptrName=\n");
    const QByteArray before = bytes(paGetCloudIniPF());
    struct Seen {
        QString caption, prompt;
        int maxLength = 0;
        bool sizingSkipped = false;
    };
    QList<Seen> seen;
    // Each answer arms the next one first, for the dialog that follows.
    std::function<void(QStringList)> answer = [&seen, &answer](QStringList texts) {
        whenModalOfClass<TEditOneStringFm>([&seen, &answer, texts](TEditOneStringFm* fm) {
            seen.append({fm->windowTitle(), fm->EditFldDescLbl->text(), fm->FFld1Len, fmSkipDialogSizing});
            const QString text = texts.value(0);
            // The next answer is armed before a button is clicked, since the click can lead
            // straight to the next dialog. With {" ., ", "<cancel>"} the first dialog arms the
            // cancel and then enters " ., ".
            if (texts.size() > 1)
                answer(texts.mid(1));
            if (text == "<cancel>") {
                fm->CancelBtn->click();
                return;
            }
            fm->Edit1->setText(text);
            fm->OKBtn->click();
        });
    };

    // A blank answer is refused, then Cancel ends the asking.
    answer({" ., ", "<cancel>"});
    // Reading the settings is what asks for the name: the file has the cloud on and the name
    // empty.
    TclCloudRec rec = clReadCloudRec();
    EXPECT_EQ(testMessages().texts(),
              (QStringList{"Because you are using the Cloud for Backup and Restore,;we need a unique name for this "
                           "computer.",
                           "This computer must have a unique name.",
                           "Without a name for this computer the cloud is not used this time."}));
    ASSERT_EQ(seen.size(), 2);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.caption, "Computer Name");
        EXPECT_EQ(s.prompt, "Give this Computer a Unique Name.");
        EXPECT_EQ(s.maxLength, 30);
        EXPECT_TRUE(s.sizingSkipped);
    }
    // The flag was set while each dialog was open and has to be back afterwards, or later dialogs
    // would skip their sizing too.
    EXPECT_FALSE(fmSkipDialogSizing);
    // Cancel turns the cloud off only in the record returned. The file keeps UsingDropbox=1, as
    // the byte comparison below shows.
    EXPECT_FALSE(rec.UsingDropBox);
    EXPECT_EQ(bytes(paGetCloudIniPF()), before);

    // A name given is kept and written.
    clCloudOffThisRun = false;
    testMessages().clear();
    answer({"Office Mac"});
    rec = clReadCloudRec();
    EXPECT_TRUE(rec.UsingDropBox);
    EXPECT_EQ(rec.CptrName, "Office Mac");
    EXPECT_EQ(IniFile(paGetCloudIniPF()).readString("Backup", "CptrName", ""), "Office Mac");
}

TEST_F(BackupCommands, YesToTheRoundingCommandsBackupQuestionOpensTheSaveDialog) {
    open();
    QDir().mkpath(path("usb"));
    SeenFileDialog seen;
    answerFileDialog(QString(), &seen);  // cancelled: the command goes on
    // Set rounding, confirm, back up first, then No to every property.
    testMessages().answers({1, 1, 1, 2});
    // Cancelling the save dialog does not stop the rounding command; it still returns true and
    // finishes.
    EXPECT_TRUE(RoundDollarsInAllProperties());
    EXPECT_EQ(seen.title, "Backup Data Files");
    EXPECT_EQ(seen.proposedName, BackupFileName());
    // The texts are counted from 0: four questions take 0 to 3, so the backup question is 2 and
    // the closing message is 4.
    EXPECT_EQ(testMessages().texts().value(2), "Would you like to backup your data first?");
    EXPECT_EQ(testMessages().texts().value(4), "Dollar rounding has been set in all your properties.");
}

TEST_F(BackupCommands, TheRoundingCommandThatAnotherConnectionsLockStopsIsToldOnceAndGoesThroughOnceItIsFree) {
    // A writer stops the command at its begin, a reader at its commit.
    const char* locks[] = {"BEGIN IMMEDIATE", "BEGIN; SELECT count(*) FROM prTbl1;"};
    open();
    // A short wait for the lock keeps the test quick, since both locks are held throughout the
    // first attempt.
    dbObj().main().setBusyBoundMs(30);
    // The values are read over a connection of their own, so only what was really committed is
    // seen.
    auto rounding = [this] {
        QStringList rows;
        SqliteDb db;
        if (db.open(m_db, DbOpenMode::OpenExisting)) {
            SqlStatement st(db, SqlText("select RoundDollars from prTbl1 order by pr1ID"));
            while (st.next())
                rows << st.asStr(QStringLiteral("RoundDollars"));
        }
        return rows;
    };
    for (const char* lock : locks) {
        SCOPED_TRACE(lock);
        // Both rounds start from 0. Without this the second would begin with the 1 left by the
        // first, and its success would prove nothing.
        ASSERT_TRUE(dbObj().main().exec(SqlText("update prTbl1 set RoundDollars = 0")));
        const QByteArray before = bytes(m_db);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(m_db.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // The lock stays until the ROLLBACK below. In the second case the SELECT has finished, but
        // its open transaction keeps the read lock, which lets the command write and stops it only
        // at the commit.
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        // Set rounding, confirm, no backup, every property.
        testMessages().clear();
        testMessages().answers({1, 1, 2, 1});
        EXPECT_FALSE(RoundDollarsInAllProperties());
        const QStringList texts = testMessages().texts();
        ASSERT_GE(texts.size(), 5);
        // Everything from the fifth text on is compared, so a second error message or a false
        // success would show.
        EXPECT_EQ(texts.mid(4), QStringList{"Error: The changes could not be saved in the database \"" + m_db +
                                            "\": another program or computer holds the database."});
        // Equal bytes show that the stopped command left no partial change in the file.
        EXPECT_EQ(bytes(m_db), before);
        EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        testMessages().clear();
        // The same answers as before, now with the lock gone: the failed attempt must leave no
        // open transaction or state that would block this one.
        testMessages().answers({1, 1, 2, 1});
        EXPECT_TRUE(RoundDollarsInAllProperties());
        EXPECT_EQ(testMessages().texts().value(4), "Dollar rounding has been set in all your properties.");
        // A single "1", because the fixture's database holds one property.
        EXPECT_EQ(rounding(), QStringList{"1"});
    }
}

namespace {

// The real main window over the fixture's database, the start's checks done.
class BackupMenu : public BackupCommands {
protected:
    void SetUp() override {
        // The fixture's database has to exist before the user can be added to it and before the
        // window is opened over it.
        BackupCommands::SetUp();
        {
            // A user, so that the check after the restore asks for none.
            SqliteDb db;
            ASSERT_TRUE(db.open(m_db, DbOpenMode::OpenExisting));
            ASSERT_TRUE(db.exec(SqlText("insert into Agents (agNickID, agName, agNick) values (1, 'Ann Lee', 'Ann')")));
        }
        // The main connection is opened before the window is made, so the window finds its data
        // when it is shown.
        open();
        fm = std::make_unique<TcfTabFm>();
        // Set before FormShow(), so that the window does not run the real start sequence over this
        // database.
        fm->startSequence = [](TcfTabFm&) {};
        fm->FormShow();
        fm->FInitialized = true;
        fm->FStartupchecksPerformed = true;
        cfRec.Initialized1 = true;
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        testMessages().clear();
    }
    void TearDown() override {
        // The window goes first, while the connection that it works with is still open.
        fm.reset();
        BackupCommands::TearDown();
    }
    std::unique_ptr<TcfTabFm> fm;
};

}  // namespace

TEST_F(BackupMenu, TheMenuRestoreBringsBackTheDataAndReloadsTheList) {
    QDir().mkpath(path("usb"));
    const QString backup = path("usb/Rentals.qadb");
    ASSERT_FALSE(BackupDatabaseToFile(backup).has_value());
    // Local copies made so far are removed, so the single file counted at the end is the one left
    // by the restore.
    QDir(paGetLocalBackupsPath()).removeRecursively();
    // Emptying the table after the backup makes the two states easy to tell apart: rows in the
    // backup, none in the current database.
    ASSERT_TRUE(sqExecSql(SqlText("delete from prTbl1")));
    startServices().reloadPropTree(*fm);
    ASSERT_EQ(fm->PropTree()->topLevelItemCount(), 0);

    QAction* item = fm->menuItem("RestoreDatabase1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(fm->menuItem("BackupDatabase1")->isEnabled());
    EXPECT_TRUE(fm->menuItem("ViewCloudStatusMenu")->isEnabled());
    // With the cloud off the drive is the first button of the restore question, which is what the
    // first answer below relies on.
    CloudRec.UsingDropBox = false;
    testMessages().answers({1, 1});  // "Restore from a USB Drive", "Overwrite my Quorvane Analyzer data"
    answerFileDialog(backup);
    item->trigger();
    EXPECT_TRUE(testMessages().has("Your database is restored")) << testMessages().texts().join('\n').toStdString();
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
    EXPECT_GT(fm->PropTree()->topLevelItemCount(), 0);
    // The database as it was before is kept in the local copies.
    const QStringList kept = QDir(paGetLocalBackupsPath()).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    SqliteDb safety;
    ASSERT_TRUE(safety.open(paGetLocalBackupsPath() + kept[0], DbOpenMode::OpenExisting));
    SqlStatement rows(safety, SqlText("select count(*) as n from prTbl1"));
    ASSERT_TRUE(rows.next());
    // No rows means that the kept copy was taken before the restore replaced the data; a copy
    // taken afterwards would hold the property again.
    EXPECT_EQ(rows.asInt("n"), 0);
}
