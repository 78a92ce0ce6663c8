// The upgrade of older databases as the start runs it (the local database
// check on real files built at old data versions), and the command that sets
// dollar rounding in all properties, through the real main window.
#include "state/cf_recs.h"
#include "app/check_local.h"
#include "app/db_select.h"
#include "app/dollar_rounding.h"
#include "app/main_window.h"
#include "app/run_application.h"
#include "app/start_sequence.h"
#include "common/common_hooks.h"
#include "common/forms/form_sizes.h"
#include "database/network.h"
#include "database/upgrade.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/prop_filter.h"
#include "model/property.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"
#include "tests/database/test_agent_support.h"
#include "tests/support/old_databases.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QCryptographicHash>
#include <QTreeWidget>
#include <QUrl>

namespace {

QByteArray sha256(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

class UpgradeStart : public AgentDbTest {
protected:
    void SetUp() override {
        AgentDbTest::SetUp();
        dbObj().CloseMainConnection();
        m_roots = folderRoots();
        const QString exe = m_dir->filePath("exe");
        ASSERT_TRUE(QDir().mkpath(exe + "/share/" + PgmRec.PgmExeDir));
        setFolderRoots({m_roots.documents, exe});
        sqliteCliOut(paGetHelpDbPF(), "create table cfHelp (HelpNum INTEGER, HelpDesc VARCHAR(50), HelpBlobIs INTEGER, HelpBlob BLOB)");
        testMessages().clear();
    }
    void TearDown() override {
        dbCloseConnection(DM().HelpConnection);
        setFolderRoots(m_roots);
        AgentDbTest::TearDown();
    }
    // The file at an old version with three properties and one user.
    void make(int v) {
        std::vector<OldProperty> props;
        for (int i = 1; i <= 3; ++i) props.push_back(oldSampleProperty(i));
        props[1].mtg1InterestOnlyYears = 5;
        const QString error = writeOldDatabase(m_path, v, props);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        addUserRow(1, "Ann Lee", "Ann");
    }
    bool run() { return RunCheckLocal(m_path, stAllowCheckTables); }
    QStringList texts() {
        QStringList out;
        for (const QString& t : testMessages().texts())
            if (!t.contains("OpenHelpFilesConnectionAndTable") && !t.startsWith("dbOpenConnection"))
                out << t;
        return out;
    }
    QString copyPF(int v) const { return m_path + QStringLiteral(".v%1.bak").arg(v); }
    FolderRoots m_roots;
};

const QString kNoticeCaption = QStringLiteral("Dollar Rounding");

}  // namespace

TEST_F(UpgradeStart, TooOldDataIsRefusedAndTheFileIsUntouched) {
    make(1204);
    const QByteArray before = sha256(m_path);
    EXPECT_FALSE(run());
    const QStringList t = texts();
    ASSERT_EQ(t.size(), 2) << t.join('\n').toStdString();
    EXPECT_TRUE(t[0].startsWith("Program Version: 12.30N;Data Version: 12.04;;You must install and run Quorvane "
                                "Analyzer V 12.17;before you can use Quorvane Analyzer V 12.30N."))
        << t[0].toStdString();
    EXPECT_EQ(t[1], "Halting the program.");
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(m_path), before);
    EXPECT_FALSE(QFile::exists(copyPF(1204)));
}

TEST_F(UpgradeStart, An1218FileIsUpgradedThenTheNoticeAndTheV1228FlagFollow) {
    make(1218);
    QString versionAtNotice;
    auto recorder = commonServices().messages.show;
    commonServices().messages.show = [&, recorder](const MessageRequest& r) {
        if (r.caption == kNoticeCaption)
            versionAtNotice = sqliteCliOut(m_path, "select DataVersion from Fixed");
        return recorder(r);
    };
    testMessages().answer(2);  // the videos later
    const bool ok = run();
    commonServices().messages.show = recorder;
    ASSERT_TRUE(ok) << texts().join('\n').toStdString();
    EXPECT_EQ(versionAtNotice, "12.30");  // after the commit
    ASSERT_EQ(texts().size(), 1) << texts().join('\n').toStdString();
    const RecordedMessage& notice = testMessages().messages().back();
    EXPECT_EQ(notice.caption, kNoticeCaption);
    EXPECT_EQ(notice.text, "In Quorvane Analyzer you now have the option;of rounding data to the nearest dollar.;;You "
                           "can set dollar rounding in two places:;1. When you add a new property.;2. When you click "
                           "the \"Edit Property Data\" button;   for an existing property.");
    EXPECT_EQ(notice.buttons, QStringList({"View a short video now on dollar rounding.",
                                           "View the help videos later for rounding help."}));
    EXPECT_TRUE(cfRec.UpdatingTo1228);
    EXPECT_EQ(cli("select MtgArmInterestOnlyYears from mtTbl where prTbl1ID = 2 and MtgNumber = 1"), "60");
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.30");
    ASSERT_TRUE(QFile::exists(copyPF(1218)));
    EXPECT_EQ(sqliteCliOut(copyPF(1218), "select DataVersion from Fixed"), "12.18");
}

TEST_F(UpgradeStart, AFailedStepHaltsAndLeavesTheOldFile) {
    make(1218);
    cli("create trigger Refuse2 before update on prTbl1 when old.pr1ID = 2 begin select raise(abort, 'refused'); end");
    const QString dump = cli(".dump");
    EXPECT_FALSE(run());
    const QStringList t = texts();
    ASSERT_GE(t.size(), 2) << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains("Error: UpdateDataToPgmVersion, step 12.24: the row 2 of prTbl1 could not be written: refused"))
        << t.join('\n').toStdString();
    EXPECT_EQ(t.last(), "Halting the program.");
    EXPECT_FALSE(cfRec.UpdatingTo1228);
    dbObj().CloseMainConnection();
    EXPECT_EQ(cli(".dump"), dump);
}

TEST_F(UpgradeStart, AFileUsedReadOnlyIsNotUpgraded) {
    make(1218);
    const QByteArray before = sha256(m_path);
    CloudReadOnly = true;
    DataRec.DatabasePF = m_path;
    ASSERT_TRUE(siOpenQuorvaneDatabaseLocalOrRemote());
    EXPECT_FALSE(run());
    EXPECT_EQ(texts(), QStringList({"Data Version 12.18 must be upgraded, which Read-Only mode does not allow.",
                                    "Halting the program."}));
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(m_path), before);
    EXPECT_FALSE(QFile::exists(copyPF(1218)));
}

TEST_F(UpgradeStart, AnImportedCopyIsUpgradedWithoutACopyOfItsOwn) {
    make(1219);
    ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    testMessages().answer(2);
    ASSERT_TRUE(CheckDataStructure(stAllowCheckTables));
    int pgmVer = 0, dataVer = 0;
    QString dataVerStr;
    Fxd().GetPgmVerAndDataVer(pgmVer, dataVer, dataVerStr);
    EXPECT_TRUE(CheckDataVersion(1, pgmVer, dataVer, dataVerStr));
    EXPECT_EQ(testMessages().messages().back().caption, kNoticeCaption);
    EXPECT_TRUE(cfRec.UpdatingTo1228);
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.30");
    EXPECT_FALSE(QFile::exists(copyPF(1219)));
}

TEST_F(UpgradeStart, TheNoticesFirstButtonOpensTheRoundingVideo) {
    QStringList opened;
    commonHooks().openAddress = [&](const QUrl& address) {
        opened << address.toString();
        return true;
    };
    testMessages().answer(1);
    ShowDollarRoundingNotice();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("qaDollarRounding.mp4")) << opened[0].toStdString();
    testMessages().answer(2);
    ShowDollarRoundingNotice();
    EXPECT_EQ(opened.size(), 1);
}

// --- Set Dollar Rounding in All Properties -------------------------------------------------------------

namespace {

class DollarRoundingMenu : public UpgradeStart {
protected:
    void SetUp() override {
        UpgradeStart::SetUp();
        addUserRow(1, "Ann Lee", "Ann");
        ASSERT_TRUE(run());
        ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
        m_fm = std::make_unique<TcfTabFm>();
        m_fm->startSequence = [](TcfTabFm&) {};
        m_fm->FormShow();
        m_item = m_fm->menuItem("RoundDollarsMenu");
        ASSERT_NE(m_item, nullptr);
        testMessages().clear();
    }
    void TearDown() override {
        m_fm.reset();
        UpgradeStart::TearDown();
    }
    // Rows of the analysis types (0 purchase, 4 fix and flip, 11 quick analysis), all rounding, old stamps.
    void addRows() {
        for (int type : {0, 4, 11, 2})
            cli(QStringLiteral("insert into prTbl1 (Address, AnalysisType, RoundDollars, WhenUpdated) values ('%1 Oak', "
                               "%1, %2, '2001-01-01 00:00:00')")
                    .arg(type)
                    .arg(type == 2 ? 0 : 1));
    }
    QString rounding() { return cli("select group_concat(RoundDollars, ',') from (select RoundDollars from prTbl1 order by pr1ID)"); }
    QString oldStamps() { return cli("select count(*) from prTbl1 where WhenUpdated = '2001-01-01 00:00:00'"); }
    std::unique_ptr<TcfTabFm> m_fm;
    QAction* m_item = nullptr;
};

}  // namespace

TEST_F(DollarRoundingMenu, DoNothingWritesAndAsksNothingMore) {
    addRows();
    EXPECT_TRUE(m_item->isEnabled());
    testMessages().answer(3);
    m_item->trigger();
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& q = testMessages().messages()[0];
    EXPECT_EQ(q.caption, "Round Dollars In All Properties");
    EXPECT_EQ(q.text, "Many users want Quorvane Analyzer to round the data;in their properties to the nearest dollar.;;"
                      "You can always set individual properties;to round or not to round.");
    EXPECT_EQ(q.buttons, QStringList({"Set rounding to the nearest dollar in all my properties",
                                      "Cancel rounding to the nearest dollar in all my properties", "Do nothing"}));
    EXPECT_EQ(rounding(), "1,1,1,0");
    EXPECT_EQ(oldStamps(), "4");
}

TEST_F(DollarRoundingMenu, NoToAllPropertiesStillSetsFixAndFlipAndQuickAnalysis) {
    addRows();
    testMessages().answers({2, 1, 2, 2});  // cancel rounding, yes, no backup, then No to every property
    m_item->trigger();
    const QStringList t = testMessages().texts();
    ASSERT_EQ(t.size(), 5) << t.join('\n').toStdString();
    EXPECT_EQ(t[1], "Cancel rounding to the nearest dollar in all my properties?");
    EXPECT_EQ(t[2], "Would you like to backup your data first?");
    EXPECT_EQ(t[3], "Set all properties to NOT rounded dollars?");
    EXPECT_EQ(t[4], "Dollar rounding has been canceled in all your properties.");
    EXPECT_EQ(rounding(), "1,0,0,0");
    EXPECT_EQ(oldStamps(), "2");  // rows 1 and 4 untouched
}

TEST_F(DollarRoundingMenu, CancellingWritesEveryRowAgainWithNewStamps) {
    addRows();
    testMessages().answers({2, 1, 2, 1});
    m_item->trigger();
    EXPECT_EQ(testMessages().texts().value(4), "Dollar rounding has been canceled in all your properties.");
    EXPECT_EQ(rounding(), "0,0,0,0");
    EXPECT_EQ(oldStamps(), "0");  // the row already False too
    // The list is reloaded with the rows.
    EXPECT_EQ(m_fm->PropTree()->topLevelItemCount() > 0, true);
}

TEST_F(DollarRoundingMenu, SettingOnAnEmptyTableStillCloses) {
    testMessages().answers({1, 1, 2, 1});
    m_item->trigger();
    const QStringList t = testMessages().texts();
    ASSERT_EQ(t.size(), 5) << t.join('\n').toStdString();
    EXPECT_EQ(t[1], "Set rounding to the nearest dollar in all my properties?");
    EXPECT_EQ(t[2], "Would you like to backup your data first?");
    EXPECT_EQ(t[3], "Set all properties to rounded dollars?");
    EXPECT_EQ(t[4], "Dollar rounding has been set in all your properties.");
    // No at the first confirmation stops there.
    testMessages().clear();
    testMessages().answers({1, 2});
    m_item->trigger();
    EXPECT_EQ(testMessages().texts().size(), 2);
}

TEST_F(UpgradeStart, TheKeptCopyIsNoDatabaseOfTheList) {
    ASSERT_TRUE(QDir().mkpath(paGetDatabasesPath()));
    const QString rentals = paGetDatabasesPath() + "Rentals.qadb";
    ASSERT_TRUE(writeOldDatabase(rentals, 1218, {oldSampleProperty(1)}).isEmpty());
    ASSERT_TRUE(dbObj().OpenMainConnection(rentals));
    ASSERT_TRUE(UpdateDataToPgmVersion(dbObj().main(), 1218, "12.18", true).ok);
    dbObj().CloseMainConnection();
    ASSERT_TRUE(QFile::exists(rentals + ".v1218.bak"));
    TntUseLocalOrNetworkData location = ntUseLocalData;
    QString chosen;
    EXPECT_EQ(ntSelectDatabase("use", location, chosen), dbSelectOK);
    EXPECT_EQ(LocalDbCount, 1);
    EXPECT_EQ(QFileInfo(chosen), QFileInfo(rentals));
}

TEST_F(UpgradeStart, ACurrentFileLackingADefinedColumnOrIndexIsCompleted) {
    make(1230);
    cli("drop index IrrInd; alter table prTbl1 drop column TICSL");
    ASSERT_TRUE(run()) << texts().join('\n').toStdString();
    EXPECT_EQ(cli("select count(*) from sqlite_master where name = 'IrrInd'"), "1");
    EXPECT_EQ(cli("select count(*) from pragma_table_info('prTbl1') where name = 'TICSL'"), "1");
    EXPECT_FALSE(QFile::exists(copyPF(1230)));
}

// --- The real start --------------------------------------------------------------------------------

TEST(UpgradeRealStart, AnOldDatabaseIsUpgradedAtStartAndTheWindowShowsItsProperties) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    setFolderRoots({home.filePath("Documents"), QStringLiteral(QA_BINARY_DIR)});
    const QString rentals = home.filePath("Documents/QuorvaneAnalyzer/Databases/Rentals.qadb");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(rentals).absolutePath()));
    std::vector<OldProperty> props;
    for (int i = 1; i <= 3; ++i) props.push_back(oldSampleProperty(i));
    props[0].mtg1InterestOnlyYears = 5;
    ASSERT_TRUE(writeOldDatabase(rentals, 1218, props).isEmpty());
    sqliteCliOut(rentals, "insert into Agents (agNickID, agName, agNick) values (1, 'Pat Doe', 'Pat')");
    restartProgramState();
    setFolderRoots({home.filePath("Documents"), QStringLiteral(QA_BINARY_DIR)});

    char name[] = "quorvane-analyzer";
    char* argv[] = {name, nullptr};
    QStringList dialogs;
    QString versionAtNotice;
    int rows = -1;
    auto* driver = new QTimer(qApp);
    driver->setInterval(25);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(driver, &QTimer::timeout, [&] {
        if (clock.elapsed() > 90000) {
            driver->stop();
            QCoreApplication::exit(9);
            return;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->objectName() != "DialogMacFm")
                continue;
            const QLabel* text = top->findChild<QLabel*>("MsgLbl");
            dialogs << top->windowTitle() + (text && top->windowTitle() != "Dollar Rounding" ? ": " + text->text() : QString());
            if (top->windowTitle() == "Dollar Rounding") {
                versionAtNotice = sqliteCliOut(rentals, "select DataVersion from Fixed");
                for (QPushButton* b : top->findChildren<QPushButton*>())
                    if (b->text() == "View the help videos later for rounding help.")
                        b->click();
            } else {
                // The V12.28 question: "No, I am not"; any other message: its first button.
                QPushButton* press = nullptr;
                for (QPushButton* b : top->findChildren<QPushButton*>())
                    if (b->objectName().startsWith("Button") && (!press || b->text() == "No, I am not"))
                        press = b;
                if (press)
                    press->click();
                else
                    top->close();
            }
            return;
        }
        TcfTabFm* fm = cfTabFm();
        if (fm && fm->isVisible() && startState().FFinishedWithFormShow) {
            driver->stop();
            rows = fm->PropTree()->topLevelItemCount();
            fm->FForceClose = true;
            fm->close();
        }
    });
    driver->start();
    const int rc = runApplication(1, argv);
    delete driver;
    dbObj().CloseMainConnection();
    EXPECT_EQ(rc, 0);
    // The notice after the upgrade, then the start's V12.28 question that the upgrade's flag asks for.
    ASSERT_GE(dialogs.size(), 3) << dialogs.join('\n').toStdString();
    EXPECT_EQ(dialogs[0], "Dollar Rounding");
    EXPECT_EQ(dialogs[1], "Information: We will update your Sample Properties\nto make them compatible with V12.28.")
        << dialogs.join('\n').toStdString();
    EXPECT_EQ(dialogs[2].section(':', 0, 0), "V12.28");
    EXPECT_EQ(versionAtNotice, "12.30");
    // The three upgraded properties and the four "Purchase and Hold" samples
    // that the V12.28 question imported: the list is reloaded after the import.
    EXPECT_EQ(rows, 7);
    EXPECT_EQ(sqliteCliOut(rentals, "select count(*) from prTbl1 where Address like '% Elm Street'"), "3");
    EXPECT_EQ(sqliteCliOut(rentals, "select DataVersion from Fixed"), "12.30");
    EXPECT_EQ(sqliteCliOut(rentals, "select MtgArmInterestOnlyYears from mtTbl where prTbl1ID = 1 and MtgNumber = 1"), "60");
    EXPECT_EQ(sqliteCliOut(rentals + ".v1218.bak", "pragma integrity_check"), "ok");
}
