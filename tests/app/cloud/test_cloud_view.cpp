// The cloud view on screen against the HTTP stand-in: the stats list in its
// order for an empty cloud, a stamped database and a closed connection; the
// tree's details; nothing sent or written; the start's word and the Database
// menu's "Debug Cloud".
#include "app/cloud/cloud_view.h"
#include "app/db_select.h"
#include "app/cloud/cloud_backup_dialog.h"
#include "app/main_window.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/program_records.h"
#include "database/blank_db.h"
#include "database/cloud_service.h"
#include "database/cloud_tokens.h"
#include "database/db_obj.h"
#include "tests/app/welcome_answer.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/cloud_standin.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The digest lets a test tell whether a file changed without keeping its contents. A file that
// can't be opened gives an empty array, so two missing files compare as equal.
QByteArray sha(const QString& pf) {
    QFile f(pf);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QStringList lines(const QListWidget* lb) {
    QStringList out;
    for (int i = 0; i < lb->count(); ++i)
        out << lb->item(i)->text();
    return out;
}

// The 18 entries that follow the four cloud lines, as captions each followed by a value. The
// values repeat what SetUp puts in CloudRec, so a change there must be made here too. The updated
// text sits at index 5 here, which is index 9 of the whole list.
QStringList localLines(const QString& updated) {
    return {" ", " ", "Local CloudRec", "---------------", "DB Last Updated DT", updated, "BackupInitDir",
            "/Volumes/Stick", "UsingDrive", "No", "UsingDropBox", "Yes", "CloudService", "Dropbox",
            "CloudNumCptrs", "2 or 3 Computers", "CloudCptrName", "Office Mac"};
}

class CloudView : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The roots are set before the first path is asked for, so that the folders, the settings
        // and the database of each test land in its own temporary folder.
        setFolderRoots({m_dir.path() + "/Documents", m_dir.path() + "/exe"});
        QDir().mkpath(m_dir.path() + "/exe/share/" + PgmRec.PgmExeDir);
        QDir().mkpath(paGetDatabasesPath());
        QDir().mkpath(paGetIniFilesPath());
        cloud.writeServiceSettings(clServiceSettingsPF());
        // The hook hands out this fixture's own network object by reference, so it may be called
        // only while the fixture lives.
        cloudNetwork = [this]() -> QNetworkAccessManager& { return net; };
        clKeyringAllowed = false;
        cloud.signedIn("access-1", "refresh-1");
        clSaveCloudTokens({"access-1", "refresh-1"});
        m_db = paGetDbPfFromDBName("Rentals");
        // An empty result means the database was written; otherwise the text tells what failed.
        ASSERT_TRUE(writeOldDatabase(m_db, 1230, {oldSampleProperty(1)}).isEmpty());
        DataRec.DatabasePF = m_db;
        DataRec.drDatabaseName = "Rentals";
        // CloudRec outlives a single test, so it starts from a fresh record. The "No" expected for
        // UsingDrive comes from this reset, since no line below sets it.
        CloudRec = TclCloudRec{};
        CloudRec.BackupInitDir = "/Volumes/Stick";
        CloudRec.UsingDropBox = true;
        CloudRec.CloudService = "Dropbox";
        CloudRec.CptrName = "Office Mac";
        CloudRec.CloudNumCptrs = "2 or 3 Computers";
        clWriteCloudRec(CloudRec);
        // Taken after the record is written: this is the state that expectNothingChanged and the
        // tests compare with.
        m_iniSha = sha(paGetCloudIniPF());
        testMessages().clear();
    }
    // Runs before the members are destroyed, so the connection is closed while the temporary
    // folder still exists. Resetting the parameters here also covers a test that set some and then
    // stopped at a failed assertion.
    void TearDown() override {
        dbObj().CloseMainConnection();
        syResetParams();
    }
    // Puts a database, its time stamp and its name stamp on the cloud. Both forms of the time
    // agree: 45358 days after Dec 30, 1899 is Mar 7, 2024, and .5868055556 of a day is 14:05. The
    // two bytes of "db" are the size that the details test expects.
    void stampRentals() {
        cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", "db");
        cloud.putFile("/QuorvaneAnalyzer/Rentals_DateTime.ini",
                      "[Stats]\nDateTimeStr=2024-03-07 14:05:00\nDateTimeDbl=45358.5868055556\n");
        cloud.putFile("/QuorvaneAnalyzer/Rentals_CptrName.txt", "Office Mac\n");
    }
    // Nothing sent but listings and downloads; the settings file as it was.
    void expectNothingChanged() {
        // A call is judged by a word found anywhere in its recorded text, and an empty record
        // passes as well.
        for (const QString& c : cloud.calls) {
            EXPECT_FALSE(c.contains("upload") || c.contains("delete") || c.contains("create_folder"))
                << c.toStdString();
        }
        EXPECT_EQ(sha(paGetCloudIniPF()), m_iniSha);
    }

    QTemporaryDir m_dir{testHome() + "/cloud-view-XXXXXX"};
    QString m_db;
    QByteArray m_iniSha;
    CloudStandIn cloud;
    LocalOnlyNetwork net;
};

}  // namespace

TEST_F(CloudView, ControlsAndTextsAsCreated) {
    // The window is only constructed, neither shown nor connected, so these are the values before
    // any refresh.
    TuCloudViewFm fm;
    EXPECT_EQ(fm.windowTitle(), "Cloud View");
    EXPECT_EQ(fm.Label3->text(), "This Compter's Name");
    EXPECT_EQ(fm.CloudServiceLbl->text(), "Cloud Service: DropBox");
    EXPECT_EQ(fm.ResetWebPWBtn->text(), "Reset DropBox Password");
    EXPECT_EQ(fm.CloseBtn->text(), "     Close");
    EXPECT_EQ(fm.Label4->text(), "Cloud/Local Stats");
    // This name and the number of computers below come from the CloudRec filled in SetUp.
    EXPECT_EQ(fm.CptrNameEdit->text(), "Office Mac");
    EXPECT_EQ(fm.NumCptrsDlg->text(), "2 or 3 Computers");
    EXPECT_FALSE(fm.gbPanel->isEnabled());
    EXPECT_TRUE(fm.DetailsGB->isHidden());
    EXPECT_FALSE(fm.FConnected);
    EXPECT_EQ(fm.FRadioGroupIndex, 0);
    // The shown callback is not written into the settings.
    EXPECT_EQ(sha(paGetCloudIniPF()), m_iniSha);
}

TEST_F(CloudView, TheListInItsOrderForEachCloud) {
    // The head holds the four cloud lines at the top of the list. An empty message means that no
    // message may appear at all.
    struct Case {
        const char* name;
        bool stamped;
        bool dbOpen;
        QStringList head;
        const char* message;
    };
    // The order matters: stampRentals adds files that no case removes, so the empty cloud has to
    // come first. Without a stamp the date is day zero, shown as Dec 30, 1899.
    const Case cases[] = {
        {"empty cloud", false, true, {"Cloud CptrName", "", "Cloud Date/Time", "Dec 30, 1899  12:00 AM"},
         "There are no Quorvane Analyzer databases on the cloud"},
        {"stamped", true, true, {"Cloud CptrName", "Office Mac", "Cloud Date/Time", "Mar 7, 2024  2:05 PM"}, ""},
        {"closed connection", true, false,
         {"Cloud CptrName", "Office Mac", "Cloud Date/Time", "Mar 7, 2024  2:05 PM"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testMessages().clear();
        cloud.calls.clear();
        if (c.stamped)
            stampRentals();
        if (c.dbOpen) {
            ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
        } else {
            dbObj().CloseMainConnection();
        }
        // For an open database this is only a placeholder, replaced below by the time that the
        // list shows.
        const QString updated =
            c.dbOpen ? QString() : QStringLiteral("Database is not connected");
        TuCloudViewFm fm;
        fm.show();
        fm.ConnectAndRefresh();
        EXPECT_TRUE(fm.FConnected);
        // Asks about visibility relative to the window, so the answer doesn't depend on the window
        // itself being on screen.
        EXPECT_TRUE(fm.DetailsGB->isVisibleTo(&fm));
        const QStringList got = lines(fm.LB);
        // Four cloud lines and 18 local ones. The check must stop the test here, because got[9] is
        // read below.
        ASSERT_EQ(got.size(), 22);
        EXPECT_EQ(got.mid(0, 4), c.head);
        QStringList local = localLines(updated);
        // The time in an open database isn't known beforehand, so it is taken from the list
        // itself. The comparison then proves the other 17 local lines, and the check after it only
        // that this one isn't the text for a closed connection.
        if (c.dbOpen)
            local[5] = got[9];  // the database's own latest change
        EXPECT_EQ(got.mid(4), local);
        if (c.dbOpen) {
            EXPECT_NE(got[9], "Database is not connected");
        }
        if (*c.message) {
            EXPECT_EQ(testMessages().texts(), QStringList{c.message});
        } else {
            EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
        }
        // The name stamp's local copy is gone.
        EXPECT_FALSE(QFile::exists(paGetTempCptrNamePF("Rentals")));
        expectNothingChanged();
        fm.CloseBtn->click();
        EXPECT_FALSE(fm.FConnected);
        EXPECT_TRUE(fm.DetailsGB->isHidden());
    }
}

TEST_F(CloudView, AFailedConnectionListsDayZeroAndTheLocalSettings) {
    // Replaces the settings written in SetUp before the window is built, as the connection is to
    // fail because of them.
    cloud.writeServiceSettings(clServiceSettingsPF(), "");
    ASSERT_TRUE(dbObj().OpenMainConnection(m_db));
    TuCloudViewFm fm;
    fm.ConnectAndRefresh();
    EXPECT_FALSE(fm.FConnected);
    EXPECT_EQ(fm.TV->topLevelItemCount(), 0);
    EXPECT_TRUE(fm.DetailsGB->isHidden());
    const QStringList got = lines(fm.LB);
    // The list keeps its full length after a failure; only the cloud values fall back to a blank
    // name and day zero.
    ASSERT_EQ(got.size(), 22);
    EXPECT_EQ(got.mid(0, 4), (QStringList{"Cloud CptrName", "", "Cloud Date/Time", "Dec 30, 1899  12:00 AM"}));
    EXPECT_EQ(got.last(), "Office Mac");
    EXPECT_TRUE(testMessages().has("There are no Quorvane Analyzer databases on the cloud"));
    EXPECT_TRUE(cloud.calls.isEmpty());
}

TEST_F(CloudView, ANodeShowsItsNameDateTimeAndSize) {
    stampRentals();
    cloud.putFolder("/QuorvaneAnalyzer/Old");
    TuCloudViewFm fm;
    fm.show();
    fm.ConnectAndRefresh();
    ASSERT_EQ(fm.TV->topLevelItemCount(), 1);
    QTreeWidgetItem* top = fm.TV->topLevelItem(0);
    EXPECT_EQ(top->text(0), "QuorvaneAnalyzer");
    EXPECT_TRUE(top->isExpanded());
    // The three files from stampRentals and the folder "Old".
    EXPECT_EQ(top->childCount(), 4);
    fm.TV->setCurrentItem(top);
    EXPECT_EQ(fm.FileName->text(), "QuorvaneAnalyzer");
    EXPECT_EQ(fm.Size->text(), "0");
    QTreeWidgetItem* db = nullptr;
    // The file is looked up by its text, so the test doesn't depend on the order of the nodes.
    for (int i = 0; i < top->childCount(); ++i)
        if (top->child(i)->text(0) == "Rentals.qadb")
            db = top->child(i);
    ASSERT_NE(db, nullptr);
    fm.TV->setCurrentItem(db);
    EXPECT_EQ(fm.FileName->text(), "Rentals.qadb");
    EXPECT_EQ(fm.Size->text(), "2");
    // US short date, a space, the long time.
    EXPECT_TRUE(QRegularExpression(R"(^\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d\d:\d\d (AM|PM)$)")
                    .match(fm.Created->text())
                    .hasMatch())
        << fm.Created->text().toStdString();
    expectNothingChanged();
}

// The window closes while its refresh is still under way (the close comes
// from inside the transfer's event loop): the refresh ends without harm.
TEST_F(CloudView, RefreshesOncePerOpening) {
    stampRentals();
    int shown = 0;
    int refreshes = 0;
    // The callback is registered before ShowCloudView, which doesn't return until the window
    // closes.
    whenModalOfClass<TuCloudViewFm>([&](TuCloudViewFm* fm) {
        ++shown;
        fm->activateWindow();
        // Lets a pending activation be handled first, so that the direct call below comes on top
        // of it. The count must be 1 whichever of the two started the refresh.
        QApplication::processEvents();
        fm->ConnectAndRefresh();  // a later activation starts no other
        refreshes = fm->refreshCount();
        fm->CloseBtn->click();
    });
    ShowCloudView();
    // Proves that the callback ran; without it the count below would merely keep its initial 0.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(CloudView, TheStartWordShowsItAndClosesTheConnection) {
    stampRentals();
    // A database of this version: the start's check passes without questions.
    ASSERT_TRUE(QFile::remove(m_db));
    // Takes the place of the version 1230 database from SetUp, under the same path.
    ASSERT_TRUE(dbMakeBlankDatabase(m_db));
    sySetParams({"ViewCloudOnStartup"});
    WelcomeAnswerer welcome;  // the new database's first user
    bool openWhileShown = false;
    int shown = 0;
    whenModalOfClass<TuCloudViewFm>([&](TuCloudViewFm* fm) {
        ++shown;
        // Noted while the window is up, because the connection is expected to be closed again once
        // the call returns.
        openWhileShown = dbObj().MainConnectionIsActive();
        fm->CloseBtn->click();
    });
    ShowCloudViewAtStart();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(dbObj().MainConnectionIsActive());
    EXPECT_FALSE(testMessages().has("ViewCloudOnStartup, Could not open DB"));

    syResetParams();
    ShowCloudViewAtStart();  // without the word nothing opens
    EXPECT_EQ(shown, 1);
}

TEST_F(CloudView, DebugCloudAsksOutsideTheDebugModeOnly) {
    int shown = 0;
    // Arms a watcher for one window, for at most 1.5 seconds. It has to be armed before each
    // click, since the click doesn't return while the window is open.
    auto closeView = [&] {
        whenModalOfClass<TuCloudViewFm>([&](TuCloudViewFm* fm) {
            ++shown;
            fm->CloseBtn->click();
        }, 1500);
    };
    testMessages().answer(1);  // "Cancel"
    closeView();
    DebugCloudMenuClick();
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].caption, "Debug Cloud");
    EXPECT_EQ(testMessages().messages()[0].text, "\"Debug Cloud\" is used;by tech support for debugging.");
    EXPECT_EQ(testMessages().messages()[0].buttons, (QStringList{"Cancel", "Debug Cloud"}));
    // A fixed pause on purpose: the check is that no view comes at all (the
    // watcher gives up after its 1.5 s).
    QTest::qWait(1600);
    EXPECT_EQ(shown, 0);

    testMessages().clear();
    sySetParams({"Debugging"});
    closeView();
    DebugCloudMenuClick();
    EXPECT_EQ(shown, 1);
    // Other messages may be recorded as well, so only the caption of the question counts.
    bool asked = false;
    for (const RecordedMessage& m : testMessages().messages())
        asked = asked || m.caption == "Debug Cloud";
    EXPECT_FALSE(asked);
}
