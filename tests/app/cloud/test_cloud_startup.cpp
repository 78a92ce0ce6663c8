// The cloud's computer check at start-up against the HTTP stand-in: the name
// stamp compared with this computer's name (case and blanks aside), no stamp,
// another computer's stamp with its read-only, forced-restore and halt
// choices, a cloud that does not answer, the claim after a "No Data" restore,
// and the program's real start in read-only mode, which leaves the database
// file as it was.
#include "app/cloud/cloud_backup_dialog.h"
#include "app/cloud/cloud_startup.h"
#include "app/db_select.h"
#include "app/main_window.h"
#include "app/network_dialogs.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "database/cloud_service.h"
#include "database/cloud_settings.h"
#include "database/cloud_tokens.h"
#include "database/db_obj.h"
#include "database/network.h"
#include "tests/app/welcome_answer.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/cloud_standin.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

QByteArray sha256(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

const QString kStamp = QStringLiteral("/QuorvaneAnalyzer/Rentals_CptrName.txt");
const QString kAnother = QStringLiteral("Another Computer is Using the Cloud");

class CloudStartup : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The installed support files, with a service file of the test's own.
        const QString exe = m_dir.path() + "/exe";
        const QString share = exe + "/share/" + PgmRec.PgmExeDir;
        QDir().mkpath(share);
        const QDir installed(QStringLiteral(QA_BINARY_DIR) + "/share/" + PgmRec.PgmExeDir);
        for (const QString& name : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (name != QLatin1String("Cloud.ini"))
                QFile::link(installed.filePath(name), share + "/" + name);
        useFolders();
        QDir().mkpath(paGetDatabasesPath());
        QDir().mkpath(paGetIniFilesPath());
        cloud.writeServiceSettings(clServiceSettingsPF());
        cloud.signedIn("access-1", "refresh-1");
        clSaveCloudTokens({"access-1", "refresh-1"});
        cloud.putFolder("/QuorvaneAnalyzer");
        m_db = paGetDbPfFromDBName("Rentals");
        ASSERT_TRUE(writeOldDatabase(m_db, 1230, {oldSampleProperty(1)}).isEmpty());
        dbObj().CloseMainConnection();
        DataRec.DatabasePF = m_db;
        DataRec.drDatabaseName = "Rentals";
        setCloud("2 or 3 Computers");
        CloudReadOnly = false;
        erProgramHalting = false;
        testMessages().clear();
    }
    void TearDown() override {
        fm.reset();
        dbObj().CloseMainConnection();
        CloudReadOnly = false;
        erProgramHalting = false;
    }
    // This test's folders, network and seams (again after a restart).
    void useFolders() {
        setFolderRoots({m_dir.path() + "/Documents", m_dir.path() + "/exe"});
        cloudNetwork = [this]() -> QNetworkAccessManager& { return net; };
        clKeyringAllowed = false;
        commonHooks().quitApplication = [this] { ++quits; };
    }
    void setCloud(const QString& numCptrs) {
        CloudRec = TclCloudRec{};
        CloudRec.CptrName = "Office Mac";
        CloudRec.CloudNumCptrs = numCptrs;
        CloudRec.UsingDropBox = true;
        ASSERT_TRUE(clWriteCloudRec(CloudRec));
    }
    QStringList captions() const {
        QStringList c;
        for (const RecordedMessage& m : testMessages().messages())
            c << m.caption;
        return c;
    }
    // The program's own start with its window; true when it ended (shown or halted).
    bool start() {
        installNetworkServices();
        installNetworkDialogs();
        installStartServices();
        sySetParams({});
        fm = std::make_unique<TcfTabFm>();
        fm->FormShow();
        QElapsedTimer t;
        t.start();
        while (!(fm->isVisible() || quits > 0) && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return fm->isVisible() || quits > 0;
    }

    QTemporaryDir m_dir{testHome() + "/cloud-startup-XXXXXX"};
    QString m_db;
    CloudStandIn cloud;
    LocalOnlyNetwork net;
    int quits = 0;
    std::unique_ptr<TcfTabFm> fm;
    WelcomeAnswerer welcome;
};

}  // namespace

// Which question the stamp brings, and what each answer does.
TEST_F(CloudStartup, TheNameStampDecidesTheQuestionAndEachAnswerItsEffect) {
    struct Case {
        const char* stamp;  // nullptr: no stamp in the cloud
        std::vector<int> answers;
        QStringList captions;
        bool readOnly;
        bool halting;
        QByteArray stampAfter;  // nullptr stamp and empty: still none
    };
    const QString restore = QStringLiteral("Restore from Cloud");
    const std::vector<Case> cases{
        // First use, no stamp: the local data claims the copy.
        {nullptr, {2}, {restore}, false, false, "Office Mac\n"},
        // The same computer, whatever the case and the blanks.
        {"office mac \n", {2}, {restore}, false, false, "Office Mac\n"},
        // The first question's halt does not set read-only mode.
        {"Office Mac\n", {3}, {restore}, false, true, "Office Mac\n"},
        // Another computer: read-only, the stamp left as it is.
        {"Home PC\n", {1}, {kAnother}, true, false, "Home PC\n"},
        // Another computer, halt: read-only is set first.
        {"Home PC\n", {3}, {kAnother}, true, true, "Home PC\n"},
        // The forced restore's second question: read-only, or a halt.
        {"Home PC\n", {2, 1}, {kAnother, kAnother}, true, false, "Home PC\n"},
        {"Home PC\n", {2, 3}, {kAnother, kAnother}, true, true, "Home PC\n"},
        // A stamp of two lines counts as none.
        {"Home PC\nBeach\n", {2}, {restore}, false, false, "Office Mac\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp ? c.stamp : "(none)");
        CloudReadOnly = false;
        erProgramHalting = false;
        quits = 0;
        testMessages().clear();
        if (c.stamp)
            cloud.putFile(kStamp, c.stamp);
        for (int a : c.answers)
            testMessages().answer(a);
        QString pf = m_db;
        const QByteArray before = sha256(m_db);
        CheckCloudCptrAtStartup(pf);
        EXPECT_EQ(captions(), c.captions);
        EXPECT_TRUE(testMessages().unscripted().isEmpty());
        EXPECT_EQ(CloudReadOnly, c.readOnly);
        EXPECT_EQ(erProgramHalting, c.halting);
        EXPECT_EQ(pf, m_db);
        EXPECT_EQ(sha256(m_db), before);
        EXPECT_EQ(cloud.file(kStamp), c.stampAfter);
        EXPECT_EQ(CloudStartupFm, nullptr);
        EXPECT_FALSE(dbObj().MainConnectionIsActive());
        if (c.captions.size() != 2)
            continue;
        // The texts, verbatim.
        const std::vector<RecordedMessage> shown = testMessages().messages();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].text,
                  "This computer's name is \"Office Mac\";;The computer named \"Home PC\" is using the Cloud");
        EXPECT_EQ(shown[0].buttons, (QStringList{"Use Quorvane Analyzer in Read-Only mode",
                                                 "Force a Restore from the Cloud", "Halt the program"}));
        EXPECT_EQ(shown[1].text,
                  "The computer named \"Home PC\" is using the Cloud;;If you restore from the cloud now,;and the "
                  "other computer makes changes to the database,;your computers data will no longer be synchronized.");
        EXPECT_EQ(shown[1].buttons, (QStringList{"Use Quorvane Analyzerin Read-Only mode",
                                                 "Force a \"Restore from the Cloud\" into this computer",
                                                 "Halt the program"}));
    }
}

TEST_F(CloudStartup, TheFirstQuestionsTextNamesTheNumberOfComputers) {
    testMessages().answer(2);
    QString pf = m_db;
    CheckCloudCptrAtStartup(pf);
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& m = testMessages().messages()[0];
    EXPECT_EQ(m.text, "You are using 2 or 3 Computers with the Cloud.;;Do you want to synchronize this computer;by "
                      "restoring a backup from the Cloud?");
    EXPECT_EQ(m.buttons, (QStringList{"Restore a backup from the Cloud", "Use the data in this Computer",
                                      "Halt the program"}));
}

// A cloud that does not answer: the user is told and chooses.
TEST_F(CloudStartup, ACloudThatDoesNotAnswerIsToldWithThreeChoices) {
    cloud.stop();
    struct Case {
        int answer;
        bool readOnly;
        bool halting;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, false, false}, Case{3, false, true}}) {
        SCOPED_TRACE(c.answer);
        CloudReadOnly = false;
        erProgramHalting = false;
        testMessages().clear();
        testMessages().answer(c.answer);
        QString pf = m_db;
        CheckCloudCptrAtStartup(pf);
        ASSERT_EQ(captions(), QStringList{"Can't Check the Cloud"});
        const RecordedMessage& m = testMessages().messages()[0];
        EXPECT_EQ(m.text, "We could not connect to the cloud to check;which computer is using this database.;;If "
                          "another computer is using it,;changes made here can be lost.");
        EXPECT_EQ(m.buttons, (QStringList{"Use Quorvane Analyzer in Read-Only mode", "Use the data in this Computer",
                                          "Halt the program"}));
        EXPECT_EQ(CloudReadOnly, c.readOnly);
        EXPECT_EQ(erProgramHalting, c.halting);
        EXPECT_EQ(pf, m_db);
    }
}

// "Restore a backup from the Cloud": the database opened and checked, the
// restore of the existing data brings the cloud's copy, which this computer
// then claims.
TEST_F(CloudStartup, TheRestoreAnswerBringsTheCloudCopyAndClaimsIt) {
    installStartServices();
    const QString other = m_dir.path() + "/Rentals.qadb";
    ASSERT_TRUE(writeOldDatabase(other, 1230, {oldSampleProperty(2)}).isEmpty());
    dbObj().CloseMainConnection();
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray cloudCopy = f.readAll();
    cloud.putFile("/QuorvaneAnalyzer/Rentals.qadb", cloudCopy);
    cloud.putFile(kStamp, "Office Mac\n");
    testMessages().answer(1);
    bool dialogShown = false;
    whenModalOfClass<TcfCloudBackupRestoreFm>([&](TcfCloudBackupRestoreFm* dlg) {
        dialogShown = true;
        EXPECT_EQ(dlg->FBackupRestore, clRestoreFromStartupExistingData);
        dlg->BackupRestoreBtn->click();
    }, 20000);
    QString pf = m_db;
    CheckCloudCptrAtStartup(pf);
    EXPECT_TRUE(dialogShown);
    EXPECT_FALSE(erProgramHalting);
    EXPECT_EQ(pf, m_db);
    EXPECT_TRUE(testMessages().has("Your data was successfully restored from the cloud."))
        << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(sha256(m_db), QCryptographicHash::hash(cloudCopy, QCryptographicHash::Sha256));
    EXPECT_EQ(cloud.file(kStamp), "Office Mac\n");
    EXPECT_FALSE(dbObj().MainConnectionIsActive());
}

TEST_F(CloudStartup, TheClaimAfterANoDataRestoreSendsTheStampOnlyWhenTheCloudIsUsed) {
    EXPECT_TRUE(UploadCptrNameAtStartup("Rentals"));
    EXPECT_EQ(cloud.file(kStamp), "Office Mac\n");
    EXPECT_EQ(CloudStartupFm, nullptr);

    CloudRec.UsingDropBox = false;
    ASSERT_TRUE(clWriteCloudRec(CloudRec));
    cloud.calls.clear();
    EXPECT_FALSE(UploadCptrNameAtStartup("Office"));
    EXPECT_TRUE(cloud.calls.isEmpty());
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

// The program's start: "1 Computer" asks nothing, even with another computer's
// stamp; "2 or 3 Computers" with another computer's stamp and read-only mode
// gives a window whose typing, page changes and closing leave the file as it
// was, and no backup is offered at the close.
TEST_F(CloudStartup, TheStartChecksOnlyForSeveralComputersAndReadOnlyChangesNothing) {
    cloud.putFile(kStamp, "Home PC\n");
    setCloud("1 Computer");
    ASSERT_TRUE(start());
    ASSERT_TRUE(fm->isVisible()) << testMessages().texts().join('\n').toStdString();
    EXPECT_FALSE(captions().contains(kAnother));
    EXPECT_FALSE(CloudReadOnly);
    fm.reset();
    dbObj().CloseMainConnection();
    restartProgramState();
    useFolders();
    quits = 0;

    setCloud("2 or 3 Computers");
    testMessages().clear();
    const QByteArray before = sha256(m_db);
    testMessages().answer(1);  // read-only
    ASSERT_TRUE(start());
    ASSERT_TRUE(fm->isVisible()) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(captions().first(), kAnother);
    EXPECT_TRUE(CloudReadOnly);
    EXPECT_TRUE(dbObj().main().isReadOnlyMarked());

    // Typing into every edit the window shows, then every page of every tab;
    // a dialog that an edit opens (a person's or keyword's list) is closed.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    closer.start();
    int typed = 0;
    for (QLineEdit* e : fm->findChildren<QLineEdit*>()) {
        if (!e->isVisible())
            continue;
        e->setFocus();
        QTest::keyClicks(e, "987");
        QTest::keyClick(e, Qt::Key_Tab);
        ++typed;
    }
    EXPECT_GT(typed, 0);
    for (QTabWidget* tabs : fm->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
    for (QTabWidget* tabs : fm->findChildren<QTabWidget*>())
        tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    closer.stop();
    testMessages().clear();
    EXPECT_TRUE(fm->close());
    EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join('\n').toStdString();
    for (const QString& t : testMessages().texts())
        EXPECT_FALSE(t.contains("ackup")) << t.toStdString();
    EXPECT_TRUE(erProgramHalting);
    fm.reset();
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(m_db), before);
    EXPECT_EQ(cloud.file(kStamp), "Home PC\n");
}

// "No Data" on a computer without databases: the cloud's one database is
// restored into the databases folder, claimed for this computer and opened,
// and the computer check does not run after it.
TEST_F(CloudStartup, ANoDataRestoreFromTheCloudIsOpenedWithoutTheCheck) {
    const QString office = m_dir.path() + "/Office.qadb";
    ASSERT_TRUE(writeOldDatabase(office, 1230, {oldSampleProperty(2)}).isEmpty());
    dbObj().CloseMainConnection();
    QFile f(office);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    cloud.putFile("/QuorvaneAnalyzer/Office.qadb", f.readAll());
    cloud.putFile("/QuorvaneAnalyzer/Office_CptrName.txt", "Home PC\n");
    ASSERT_TRUE(QFile::remove(m_db));
    CloudRec.UsingDropBox = false;
    ASSERT_TRUE(clWriteCloudRec(CloudRec));
    testMessages().answer(3);  // "Restore a database from the Cloud"
    bool dialogShown = false;
    whenModalOfClass<TcfCloudBackupRestoreFm>([&](TcfCloudBackupRestoreFm* dlg) {
        dialogShown = true;
        EXPECT_EQ(dlg->FBackupRestore, clRestoreFromStartupNoData);
        dlg->BackupRestoreBtn->click();
    }, 30000);
    ASSERT_TRUE(start());
    EXPECT_TRUE(dialogShown);
    ASSERT_TRUE(fm->isVisible()) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(captions().first(), "No Data");
    EXPECT_FALSE(captions().contains("Restore from Cloud"));
    EXPECT_FALSE(captions().contains(kAnother));
    EXPECT_EQ(DataRec.DatabasePF, paGetDbPfFromDBName("Office"));
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
    EXPECT_EQ(cloud.file("/QuorvaneAnalyzer/Office_CptrName.txt"), "Office Mac\n");
    const IniFile ini(paGetCloudIniPF());
    EXPECT_EQ(ini.readString("Backup", "UsingDropbox", ""), "1");
    EXPECT_EQ(ini.readString("Backup", "UsingDrive", ""), "0");
    EXPECT_FALSE(CloudReadOnly);
}
