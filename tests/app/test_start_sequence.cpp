// The program's start offscreen, on an empty documents folder of its own and
// the support files the build installs: the "No Data" choices, the first
// database with its samples, a second start, the command-line words, the
// debug build of a blank database, bad database files and the cloud's
// read-only mode.
#include "state/cf_recs.h"
#include "app/check_local.h"
#include "app/db_select.h"
#include "app/main_window.h"
#include "app/network_dialogs.h"
#include "app/start_sequence.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/network.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "model/property.h"
#include "tests/support/test_env.h"
#include "tests/app/welcome_answer.h"
#include "tests/support/recording_messages.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QComboBox>
#include <QTreeWidget>

#include "tests/support/scratch_mount.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The whole message is compared, in the normal first start and in the one with nothing installed,
// so a change of its wording has to be made here too.
const QString kNoDataText = QStringLiteral("There are no Quorvane Analyzer databases on this computer.;;Normally you "
                                           "should select \"Create a database\"");
// In the order the tree shows them. The first entry also serves to check the address label, which
// shows the start of this text.
const QStringList kPurchaseSamples{"100 Aspen (Single-family)", "150 Aspen (Cash Purchase)", "200 Birch (Multi-family)",
                                   "300 Canyon Rd (Commercial)"};

// Runs the sqlite3 shell as a process of its own, so the file is read independently of the
// program's connection. The output keeps its line ends, which is why the expected values read
// "ok\n" or "9\n"; error text is not part of the result.
QString sqlite(const QString& pf, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {pf, sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A file that cannot be opened gives an empty array instead of a hash.
QByteArray sha256(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Every file under a folder with its hash.
QStringList folderState(const QString& folder) {
    // Each entry is the path, a space and the hash in hex, so an added, removed, renamed or
    // changed file makes two states differ.
    QStringList state;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        state << f + QLatin1Char(' ') + QString::fromLatin1(sha256(f).toHex());
    }
    // QDirIterator promises no order; without the sort two runs over the same folder could differ.
    state.sort();
    return state;
}

// First column of the top-level items only; children are not visited.
QStringList treeTexts(QTreeWidget* tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// Runs the real main window against a temporary documents folder. A test queues the answers to the
// coming messages, calls start(), then looks at the window, the recorded messages and the database
// file. For a later start on the same folders it calls restart() first, and clears messages and
// lists itself, since restart() leaves both alone.
class StartSequence : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        installSeams();
        // "Welcome" takes the first user's name whenever it shows.
        welcome = std::make_unique<WelcomeAnswerer>();
    }
    // The window goes here, while the temporary folder it worked on still exists.
    void TearDown() override {
        welcome.reset();
        fm.reset();
    }
    // The hooks of this fixture, its documents folder and the program's seams.
    void installSeams() {
        // A halt is only counted, so the test process lives on and start() can see that the
        // program wanted to end.
        commonHooks().quitApplication = [this] { ++quits; };
        // Stands in for the string-list viewer: the content is noted as "caption|header|lines" and
        // true is returned at once, so nothing waits for a user.
        commonHooks().showStringList = [this](const QString& caption, const QString& header, const QStringList& lines,
                                              bool) {
            lists << caption + "|" + header + "|" + lines.join(",");
            return true;
        };
        useInstalledFolder(QStringLiteral(QA_BINARY_DIR));
        installNetworkServices();
        installNetworkDialogs();
        installStartServices();
    }
    // The window closed and the program as a new process finds it, with the
    // same seams: the next start() is a later start on the same folders.
    void restart() {
        // The window goes before the state it uses is reset, and the seams are installed after the
        // reset, so the next start finds the fixture's hooks and folders whatever the reset did to
        // them. The installed folder is the build's again, even if the test had chosen another.
        fm.reset();
        restartProgramState();
        installSeams();
    }
    // The documents folder stays the same for the whole test; only the place of the installed
    // support files varies.
    void useInstalledFolder(const QString& exeDir) { setFolderRoots({dir.filePath("Documents"), exeDir}); }
    // Worked out from the current folder roots at every call, so it is valid only once
    // installSeams() has set them.
    QString db1() const { return paGetDbPfFromDBName("DB1"); }

    // The window with the program's own start; true when the start ended
    // (shown or halted).
    bool start(const QStringList& params = {}) {
        // Window and connection of an earlier start are dropped first, and the command-line words
        // are set before the new window is built, so that its construction can already see them.
        fm.reset();
        dbObj().CloseMainConnection();
        sySetParams(params);
        // Zeroed before the window exists, so a halt during construction or FormShow() counts as
        // well.
        quits = 0;
        fm = std::make_unique<TcfTabFm>();
        fm->FormShow();
        QElapsedTimer t;
        t.start();
        // The start goes on from the event loop after FormShow() returns, so events are handled
        // until the window shows or a halt is counted. After 60 seconds the wait ends and the
        // result is false, which fails the caller's ASSERT_TRUE.
        while (!(fm->isVisible() || quits > 0) && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return fm->isVisible() || quits > 0;
    }
    // In the order the messages came, so comparing the list also checks the sequence of questions.
    QStringList captions() const {
        QStringList c;
        for (const RecordedMessage& m : testMessages().messages())
            c << m.caption;
        return c;
    }

    // Declared first and therefore destroyed last, after the window and the welcome helper.
    QTemporaryDir dir;
    std::unique_ptr<TcfTabFm> fm;
    int quits = 0;
    std::unique_ptr<WelcomeAnswerer> welcome;
    // Filled by the showStringList hook, and by the timer of the blank-database test for the
    // viewer window it reads itself.
    QStringList lists;
};

}  // namespace

TEST_F(StartSequence, TheFirstStartCreatesDb1WithTheSamplesAndASecondStartOpensIt) {
    testMessages().answer(1);  // "No Data": "Create a database"
    ASSERT_TRUE(start());
    EXPECT_EQ(quits, 0);
    ASSERT_TRUE(fm->isVisible());
    const RecordedMessage& noData = testMessages().messages().front();
    EXPECT_EQ(noData.caption, QStringLiteral("No Data"));
    EXPECT_EQ(noData.text, kNoDataText);
    EXPECT_EQ(noData.buttons,
              (QStringList{"Create a database", "Restore a database from a Drive", "Restore a database from the Cloud",
                           "Connect to a database on a network server", "&Halt the program"}));
    EXPECT_TRUE(fm->FStartupchecksPerformed);
    EXPECT_TRUE(cfRec.Initialized1);

    // The list shows the "Purchase and Hold" samples and the first one's address.
    EXPECT_EQ(treeTexts(fm->PropTree()), kPurchaseSamples);
    // The label holds the address without the type in brackets, so it is compared as a beginning
    // of the first sample. The test for an empty text is needed because every string starts with
    // an empty one.
    const QString shownAddress = fm->ctrl<QLabel>("PropAddressLbl")->text();
    EXPECT_TRUE(!shownAddress.isEmpty() && kPurchaseSamples[0].startsWith(shownAddress)) << shownAddress.toStdString();
    EXPECT_EQ(cfPropFilter.pfAnalTypeStr, QStringLiteral("Purchase and Hold"));
    EXPECT_EQ(fm->tabControl("DataEntryTabControl")->tabText(4), QStringLiteral("Assumptions"));
    // The syndication page and the purchase-sell-purchase plan can be reached.
    EXPECT_TRUE(fm->tabControl("DataAnalysisTabControl")->isTabVisible(7));
    EXPECT_EQ(fm->tabControl("DataAnalysisTabControl")->tabText(7), QStringLiteral("Syndication"));
    EXPECT_TRUE(fm->tabControl("RetireTabControl")->isTabVisible(2));
    EXPECT_TRUE(fm->menuItem("EditNetworkSettingsMenu")->isEnabled());
    EXPECT_TRUE(fm->menuItem("NetworkHelpMenu")->isEnabled());
    EXPECT_EQ(fm->windowTitle(), QStringLiteral("Quorvane Analyzer  V 12.30N"));
    EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join("\n").toStdString();

    // DB1 as the program left it.
    EXPECT_EQ(DataRec.DatabasePF, db1());
    // Closed so that the shell and the second connection below read the file with the program's
    // own connection out of the way.
    dbObj().CloseMainConnection();
    EXPECT_EQ(sqlite(db1(), "pragma integrity_check"), "ok\n");
    EXPECT_EQ(sqlite(db1(), "select DataVersion from Fixed"), "12.30\n");
    // Nine rows although the tree shows four: the list is filtered by analysis type, and the
    // samples of the other types are in the table too.
    EXPECT_EQ(sqlite(db1(), "select count(*) from prTbl1"), "9\n");
    // The agent's name comes from the welcome helper, which must have answered exactly once.
    EXPECT_EQ(sqlite(db1(), "select agName from Agents"), "Pat Doe\n");
    EXPECT_EQ(welcome->answered(), 1);
    SqliteDb db;
    ASSERT_TRUE(db.open(db1(), DbOpenMode::OpenExisting));
    int withIrr = 0;
    // Each line is "id|IRR", so f[0] is the key and f[1] the stored value. The output ends with a
    // line end, and SkipEmptyParts drops the empty piece after it.
    for (const QString& line : sqlite(db1(), "select pr1ID, IRRActual from prTbl1").split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('|');
        TProperty prop;
        ASSERT_TRUE(GetPropFromDB(prop, db, f[0].toLongLong()));
        THeadlineResults fresh;
        // The stored IRR must equal one calculated afresh from the same row, so a sample saved
        // with outdated results fails here.
        ASSERT_TRUE(CalcStoredResults(prop, fresh));
        EXPECT_NEAR(f[1].toDouble(), fresh.IRR, 1e-9) << prop.DR.cfAddress.toStdString();
        withIrr += fresh.IRR != 0;
    }
    db.close();
    // Without this floor the comparison above would also pass if every IRR, stored and fresh, were
    // zero.
    EXPECT_GE(withIrr, 5);

    // A second start on the same documents opens DB1 without any question.
    restart();
    testMessages().clear();
    // Taken before the second start and compared after it: samples added or imported again would
    // change the ids or the WhenAdded values.
    const QString before = sqlite(db1(), "select pr1ID, WhenAdded from prTbl1");
    ASSERT_TRUE(start());
    EXPECT_TRUE(fm->isVisible());
    EXPECT_TRUE(testMessages().messages().empty()) << testMessages().texts().join("\n").toStdString();
    EXPECT_EQ(DataRec.DatabasePF, db1());
    dbObj().CloseMainConnection();
    EXPECT_EQ(sqlite(db1(), "select pr1ID, WhenAdded from prTbl1"), before);

    // A second timer tick or call does nothing.
    testMessages().clear();
    // The connection was closed just above, so a start that ran again would show itself by
    // messages or by an open connection.
    fm->ShowTimerTimer();
    InitTabFmOnStartup(*fm);
    EXPECT_TRUE(testMessages().messages().empty());
    EXPECT_FALSE(dbObj().MainConnectionIsActive());
}

TEST_F(StartSequence, NoSamplesAndPortfolioChangeWhatTheListShows) {
    testMessages().answer(1);
    // The word is in lower case here and "NoSamples" in other tests; both must work.
    ASSERT_TRUE(start({"nosamples"}));
    EXPECT_TRUE(fm->isVisible());
    EXPECT_EQ(sqlite(db1(), "select count(*) from prTbl1"), "0\n");
    EXPECT_EQ(fm->PropTree()->topLevelItemCount(), 0);
    // With no property to show, the notebook turns to its page for an empty list.
    EXPECT_EQ(fm->tabControl("BtnNotebook")->currentWidget()->objectName(), QStringLiteral("NoPropsTab"));

    // An empty database gets the samples on a later start without the word;
    // Portfolio then shows the portfolio samples.
    restart();
    QStringList firstLoad;
    // Both wrappers note the filter in force when a load begins and then call the real function,
    // which the capture saves before the assignment replaces it. They are set after restart(),
    // because that installs the start services again.
    startServices().reloadPropTree = [&, real = startServices().reloadPropTree](TcfTabFm& w) {
        firstLoad << cfPropFilter.pfAnalTypeStr;
        real(w);
    };
    startServices().loadPropTreeAndSelect = [&, real = startServices().loadPropTreeAndSelect](TcfTabFm& w) {
        firstLoad << cfPropFilter.pfAnalTypeStr;
        real(w);
    };
    ASSERT_TRUE(start({"Portfolio"}));
    // Two loads, in this order: the list comes up with the default type first, and the Portfolio
    // word then switches the filter and loads again.
    EXPECT_EQ(firstLoad, (QStringList{"Purchase and Hold", "Existing Portfolio"}));
    EXPECT_EQ(treeTexts(fm->PropTree()), (QStringList{"600 Lakeview (Portfolio)", "650 Lakeview (Cash Purchase)"}));
    EXPECT_EQ(TprVars.SelectedAnalType, TcfAnalType::cfPortfolio);
    EXPECT_EQ(fm->comboBox("AnalTypeSelCombo")->currentIndex(), 4);
}

TEST_F(StartSequence, ShowPathsAndTheHaltChoicesEndTheStartWithoutADatabase) {
    // Answers are button numbers counted from 1, used up in the order the messages appear;
    // captions lists the messages expected in that same order.
    struct Case {
        QStringList params;
        std::initializer_list<int> answers;
        bool shown;
        QStringList captions;
    };
    // First case: 1 is "Continue" after the paths, the next 1 "Create a database", so the window
    // shows. Second: 2 is "Halt", so "No Data" is never reached. Third: without the word "No Data"
    // comes at once, and 5 is its halt button. The two spellings show that case does not matter.
    const Case cases[] = {
        {{"ShowPaths"}, {1, 1}, true, {"After Show File Stats", "No Data"}},
        {{"SHOWPATHS"}, {2}, false, {"After Show File Stats"}},
        {{}, {5}, false, {"No Data"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.join(" ").toStdString());
        restart();
        // The first case creates DB1; left in place, it would keep "No Data" from appearing in the
        // cases after it.
        QDir(dir.filePath("Documents")).removeRecursively();
        testMessages().clear();
        lists.clear();
        testMessages().answers(c.answers);
        ASSERT_TRUE(start(c.params));
        EXPECT_EQ(fm->isVisible(), c.shown);
        EXPECT_EQ(quits, c.shown ? 0 : 1);
        EXPECT_EQ(erProgramHalting, !c.shown);
        EXPECT_EQ(captions(), c.captions);
        EXPECT_EQ(QFileInfo::exists(db1()), c.shown);
        // The paths go through the showStringList hook, once when the word was given and not at
        // all without it.
        EXPECT_EQ(lists.size(), c.params.isEmpty() ? 0 : 1);
        if (!c.captions.isEmpty() && c.captions[0] == "After Show File Stats") {
            EXPECT_EQ(testMessages().messages().front().buttons, (QStringList{"Continue", "Halt"}));
        }
    }
}

TEST_F(StartSequence, CreateBlankDbBuildsDb1InCodeAndLeavesTheInstalledFolder) {
    // Taken before the start and compared at the end, because this debug build could also write to
    // the installed blank database; the second answer picks the button that makes DB1 instead.
    const QStringList installed = folderState(QStringLiteral(QA_BINARY_DIR "/share"));
    testMessages().answers({1, 2});  // "Create a database", then "Create blank DB1, then copy to ..."
    // The list of the files made, in the string-list viewer.
    auto* timer = new QTimer(qApp);
    // A timer is used because it also fires inside a dialog's own event loop, where it can read
    // and close the viewer while start() has not yet returned.
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [this, timer] {
        QWidget* w = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle() == QStringLiteral("Files Copied"))
                w = top;
        if (!w)
            return;
        // Stopped before anything else, so the viewer is read once; deleteLater() because a timer
        // should not be deleted inside its own signal.
        timer->stop();
        timer->deleteLater();
        QStringList texts;
        for (QLabel* l : w->findChildren<QLabel*>())
            texts << l->text();
        for (QPlainTextEdit* m : w->findChildren<QPlainTextEdit*>())
            texts << m->toPlainText();
        lists << w->windowTitle() + "|" + texts.join("|");
        if (auto* d = qobject_cast<QDialog*>(w))
            d->done(QDialog::Accepted);
    });
    timer->start();
    ASSERT_TRUE(start({"CreateBlankDb"}));
    EXPECT_FALSE(fm->isVisible());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(captions(), (QStringList{"No Data", "Debug: How Create Blank Data", "Information"}));
    const RecordedMessage& how = testMessages().messages()[1];
    EXPECT_EQ(how.text, QStringLiteral("Creating blank data while running on Development Path."));
    // The first button offers the installed blank database by its path; the queued 2 passes it
    // over.
    EXPECT_EQ(how.buttons[0], QStringLiteral("Use ") + paGetBlankDbPF());
    EXPECT_EQ(testMessages().messages().back().text, QStringLiteral("Debug: Terminate after CreateBlankDB"));
    ASSERT_EQ(lists.size(), 1);
    EXPECT_TRUE(lists[0].startsWith("Files Copied|")) << lists[0].toStdString();
    EXPECT_TRUE(lists[0].contains("Blank DB's created")) << lists[0].toStdString();
    EXPECT_TRUE(lists[0].contains(db1())) << lists[0].toStdString();
    QFile golden(QStringLiteral(QA_TEST_DATA_DIR "/schema.sql"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The dump is compared as text, so the order of tables and indexes and the spacing of the
    // statements count as well as the columns.
    EXPECT_EQ(sqlite(db1(), ".schema"), QString::fromUtf8(golden.readAll()));
    EXPECT_EQ(sqlite(db1(), "select DataVersion from Fixed"), "12.30\n");
    EXPECT_EQ(folderState(QStringLiteral(QA_BINARY_DIR "/share")), installed);
}

TEST_F(StartSequence, AMissingTemplateBuildsDb1AndMissingSamplesLeaveTheListEmpty) {
    // Set after SetUp() chose the build's folder and before start(), which leaves the roots alone;
    // a restart() in between would undo it.
    useInstalledFolder(dir.filePath("exe"));  // nothing installed
    testMessages().answer(1);
    ASSERT_TRUE(start());
    EXPECT_TRUE(fm->isVisible());
    // Besides the help database's own reports (nothing is installed), the two missing files.
    QStringList texts;
    for (const QString& t : testMessages().texts())
        if (!t.contains("OpenHelpFilesConnectionAndTable") && !t.contains("Help.qadb"))
            texts << t;
    // The "No Data" question and one report for each missing file. DB1 is still made, as the
    // integrity check below shows, only without samples.
    ASSERT_EQ(texts.size(), 3) << texts.join("\n").toStdString();
    EXPECT_EQ(texts[0], kNoDataText);
    EXPECT_EQ(texts[1], QStringLiteral("CopyBlankDbTo, the blank database \"%1\" does not exist").arg(paGetBlankDbPF()));
    EXPECT_EQ(texts[2], QStringLiteral("cfImport, Sample Props File \"%1\" does not exist")
                            .arg(paGetSourceDBFilesPath() + "SampleProperties.qadb"));
    dbObj().CloseMainConnection();
    EXPECT_EQ(sqlite(db1(), "pragma integrity_check"), "ok\n");
    EXPECT_EQ(sqlite(db1(), "select count(*) from prTbl1"), "0\n");
    // Looking for the missing files must not create the folder they were expected in.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("exe")));
}

TEST_F(StartSequence, AFileThatIsNoDatabaseIsLeftAsItWasAndTheStartHalts) {
    // No start has run yet, so the folder is made here; opening a file for writing does not create
    // its folder.
    QDir().mkpath(paGetDatabasesPath());
    QFile f(db1());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' lack the header text every SQLite file begins with. As the file exists,
    // "No Data" is not asked, and no answer is queued.
    f.write(QByteArray(4096, 'x'));
    f.close();
    const QByteArray before = sha256(db1());
    ASSERT_TRUE(start());
    EXPECT_FALSE(fm->isVisible());
    EXPECT_EQ(quits, 1);
    const QStringList texts = testMessages().texts();
    // One message that names the file and says what it is not.
    EXPECT_EQ(texts, QStringList{QStringLiteral("The file \"%1\" is not a Quorvane Analyzer database.").arg(db1())});
    EXPECT_EQ(sha256(db1()), before);
}

TEST_F(StartSequence, CloudReadOnlyLeavesTheDatabaseUntouched) {
    testMessages().answer(1);
    // An empty database is the telling case: a normal later start would add the samples to it, so
    // the zero rows further down show that read-only mode held them back.
    ASSERT_TRUE(start({"NoSamples"}));
    dbObj().CloseMainConnection();
    const QByteArray before = sha256(db1());

    restart();
    testMessages().clear();
    // Set after restart(), so the reset of the program state cannot undo it.
    CloudReadOnly = true;
    ASSERT_TRUE(start());
    EXPECT_TRUE(fm->isVisible());
    EXPECT_TRUE(dbObj().main().isReadOnlyMarked());
    EXPECT_EQ(sqlite(db1(), "select count(*) from prTbl1"), "0\n");  // no samples written
    for (const char* name : {"FileMenu", "SetupMenu", "DatabaseMenu", "NetworkMenu"})
        EXPECT_FALSE(fm->menu(name)->menuAction()->isEnabled()) << name;
    // Closed before hashing, so that anything the connection still had to write would be in the
    // file and change the hash.
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(db1()), before);
}

TEST_F(StartSequence, ADatabaseThatCannotBeWrittenIsToldOnceAndTheWindowIsReadOnly) {
    testMessages().answer(1);
    ASSERT_TRUE(start({"NoSamples"}));
    dbObj().CloseMainConnection();
    QFile kept(db1());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // Kept in memory because mounting over the folder hides the files in it; the same bytes are
    // written into the new file system below.
    const QByteArray content = kept.readAll();
    kept.close();
    // The databases folder becomes a read-only file system holding the same file.
    ScratchMount mount(4 * 1024 * 1024, paGetDatabasesPath());
    // Mounting needs rights that not every machine grants, so the test is skipped there with the
    // reason instead of failing.
    if (!mount.mounted())
        GTEST_SKIP() << mount.reason().toStdString();
    {
        // The block closes the file before the switch to read-only, which a file still open for
        // writing would prevent.
        QFile f(db1());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(content), content.size());
    }
    ASSERT_TRUE(mount.setReadOnly(true));
    const QByteArray before = sha256(db1());

    testMessages().clear();
    ASSERT_TRUE(start());
    EXPECT_TRUE(fm->isVisible());
    EXPECT_EQ(testMessages().texts(),
              QStringList{"The database " + db1() +
                          " cannot be written: the file or its folder is read-only.;;The program runs in read-only "
                          "mode: you can look at every property, but no change is saved."});
    // Nothing in the test sets this flag; the start turns it on itself when it finds that the file
    // cannot be written.
    EXPECT_TRUE(CloudReadOnly);
    EXPECT_TRUE(dbObj().main().isReadOnlyMarked());
    for (const char* name : {"FileMenu", "SetupMenu", "DatabaseMenu", "NetworkMenu"})
        EXPECT_FALSE(fm->menu(name)->menuAction()->isEnabled()) << name;
    // The mount is a local object and goes at the end of this body, before TearDown() runs, so
    // window and connection let go of the database here.
    fm.reset();
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(db1()), before);
}

TEST_F(StartSequence, AServerDatabaseSetInNetworkClientSetupOpens) {
    const QString server = dir.filePath("server/Databases");
    QDir().mkpath(server);
    // The installed blank database serves as the server's file; its base name, Office, is the
    // database name expected below.
    ASSERT_TRUE(QFile::copy(paGetBlankDbPF(), server + "/Office.qadb"));
    testMessages().answer(4);  // "Connect to a database on a network server"
    bool setUpShown = false;
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    // Waits for the setup dialog by its object name and leaves other modal windows alone.
    // Capturing by reference works because start() runs the event loop while this function's
    // variables are still alive.
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w->objectName() != "TntEdDBPathFm")
            return;
        // Stopped before the click, so no later tick can fill in the dialog a second time.
        timer->stop();
        timer->deleteLater();
        setUpShown = true;
        w->findChild<QLineEdit*>("ServerNameEdit")->setText(server);
        w->findChild<QPushButton*>("OKBtn")->click();
    });
    timer->start();
    ASSERT_TRUE(start({"NoSamples"}));
    EXPECT_TRUE(setUpShown);
    ASSERT_TRUE(fm->isVisible());
    EXPECT_EQ(DataRec.drDatabaseName, QStringLiteral("Office"));
    EXPECT_EQ(UseLocalOrNetworkData, ntUseNetworkData);
    EXPECT_EQ(fm->windowTitle(), QStringLiteral("Quorvane Analyzer  V 12.30N   Office Database on the Network"));
    EXPECT_TRUE(testMessages().has("You are now in Database Office on the Network"));
    // Choosing the server must not create a local DB1 as well.
    EXPECT_FALSE(QFileInfo::exists(db1()));
}

TEST_F(StartSequence, TheV1228QuestionComesOnlyAfterThatUpgrade) {
    testMessages().answer(1);
    ASSERT_TRUE(start({"NoSamples"}));
    const QString instructions = QStringLiteral(
        "In Quorvane Analyzer V12.28 we have made major changes;to Portfolio properties financing tab data.;;On each "
        "of your portfolio properties you will need to do this:;1. Select the Portfolio Property;2. Click the "
        "Financing Tab;3. Click the Edit button;4. Edit the Loan Data");
    testMessages().clear();
    // Without the upgrade flag the call asks nothing.
    AskV1228PortfolioQuestion(*fm);
    EXPECT_TRUE(testMessages().messages().empty());
    for (int answer : {1, 2, 3}) {
        testMessages().clear();
        testMessages().answers({1, answer});  // the notice, then the question
        // Each call clears the flag, so it is set again for every answer. The queued 1 closes the
        // notice; then 1 and 3 bring up the instructions and 2 does not.
        cfRec.UpdatingTo1228 = true;
        AskV1228PortfolioQuestion(*fm);
        EXPECT_FALSE(cfRec.UpdatingTo1228);
        EXPECT_TRUE(testMessages().has("We will update your Sample Properties;to make them compatible with V12.28."));
        EXPECT_TRUE(captions().contains("V12.28"));
        EXPECT_EQ(testMessages().has(instructions), answer != 2) << answer;
        EXPECT_TRUE(testMessages().unscripted().isEmpty());
    }
}

// A damaged DB1 at a later start: the damage check runs while the window is
// built, and its choices come all the same, before anything is written to the
// file: the doctor repairs it and the list shows the samples, read-only use
// gives the read-only window, halting ends the program; the file is as it was
// until the doctor runs.
TEST_F(StartSequence, ADamagedDatabaseGetsItsChoicesWhileTheWindowComesUp) {
    testMessages().answer(1);
    ASSERT_TRUE(start());
    ASSERT_TRUE(fm->isVisible());
    fm.reset();
    dbObj().CloseMainConnection();
    // The damage is done to a copy, which every case below puts back as DB1, so a repair in one
    // case does not reach the next.
    const QString intact = dir.filePath("intact.qadb");
    ASSERT_TRUE(QFile::copy(db1(), intact));
    // The IRR index's page, past its header, inverted.
    const int page = sqlite(db1(), "select rootpage from sqlite_master where name = 'IrrInd'").trimmed().toInt();
    const int pageSize = sqlite(db1(), "pragma page_size").trimmed().toInt();
    // Page 1 holds the file header and the schema, which must stay readable; the check also
    // catches a failed query, which toInt() turns into 0.
    ASSERT_GT(page, 1);
    {
        QFile f(intact);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // SQLite counts pages from 1, so page p begins at (p - 1) * pageSize. With page 5 and 4096
        // bytes, bytes 16392 to 20479 are inverted and the first 8, from 16384, stay as they are.
        for (qsizetype i = qsizetype(page - 1) * pageSize + 8; i < qsizetype(page) * pageSize; ++i)
            bytes[i] = char(~bytes[i]);
        // Reading left the position at the end; without the seek the bytes would be appended
        // instead of replacing the old ones.
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    ASSERT_NE(sqlite(intact, "pragma quick_check"), "ok\n");
    // The same damage in a larger file, whose check is still running when the
    // check's other steps are done: its answer comes while the window shows.
    const QString large = dir.filePath("large.qadb");
    ASSERT_TRUE(QFile::copy(intact, large));
    // The recursive query counts from 1 to 300 and adds 200,000 random bytes for each number,
    // about 60 million in all, above the 50 million checked next.
    sqlite(large, "create table Padding (b blob); with recursive n(i) as (select 1 union all select i + 1 from n "
                  "where i < 300) insert into Padding select randomblob(200000) from n");
    ASSERT_GT(QFileInfo(large).size(), 50 * 1000 * 1000);
    const struct Case {
        int answer;  // 1 doctor, 2 read-only, 3 halt
        bool large;
    } cases[] = {{1, false}, {2, false}, {3, false}, {1, true}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("answer " + std::to_string(c.answer) + (c.large ? " large" : ""));
        restart();
        CloudReadOnly = false;
        // QFile::copy() does not overwrite, so the file of the case before has to go first.
        QFile::remove(db1());
        ASSERT_TRUE(QFile::copy(c.large ? large : intact, db1()));
        const QByteArray damaged = sha256(db1());
        testMessages().clear();
        testMessages().answer(c.answer);
        ASSERT_TRUE(start());
        QElapsedTimer t;
        t.start();
        // With the large file start() can return while the check still runs; its question arrives
        // through the event loop, so events are handled until it is settled, for 30 seconds at
        // most.
        while (IntactCheckPending() && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(IntactCheckPending());
        // Once the answer is given, no write gate may remain on the connection, whichever choice
        // was made.
        EXPECT_FALSE(dbObj().main().hasWriteGate());
        ASSERT_FALSE(testMessages().messages().empty());
        EXPECT_EQ(captions().count("Damaged Database"), 1) << captions().join('|').toStdString();
        const RecordedMessage& q = testMessages().messages().front();
        EXPECT_EQ(q.caption, QStringLiteral("Damaged Database"));
        EXPECT_TRUE(q.text.startsWith("The database " + db1() + " is damaged.;;")) << q.text.toStdString();
        EXPECT_EQ(q.buttons, QStringList({"Run the Database Doctor", "Open it read-only", "Halt the program"}));
        switch (c.answer) {
        // The doctor rewrites the file, so here it is checked for integrity and not against the
        // hash.
        case 1:
            EXPECT_EQ(quits, 0);
            EXPECT_TRUE(fm->isVisible());
            EXPECT_FALSE(CloudReadOnly);
            EXPECT_EQ(treeTexts(fm->PropTree()), kPurchaseSamples);
            dbObj().CloseMainConnection();
            EXPECT_EQ(sqlite(db1(), "pragma integrity_check"), "ok\n");
            break;
        // The samples must be listed in spite of the damaged index, and looking at them may not
        // change a byte.
        case 2:
            EXPECT_EQ(quits, 0);
            EXPECT_TRUE(fm->isVisible());
            EXPECT_TRUE(CloudReadOnly);
            EXPECT_TRUE(dbObj().main().isReadOnlyMarked());
            for (const char* name : {"FileMenu", "SetupMenu", "DatabaseMenu", "NetworkMenu"})
                EXPECT_FALSE(fm->menu(name)->menuAction()->isEnabled()) << name;
            EXPECT_EQ(treeTexts(fm->PropTree()), kPurchaseSamples);
            fm.reset();
            dbObj().CloseMainConnection();
            EXPECT_EQ(sha256(db1()), damaged);
            break;
        // Visibility is not checked, because with the large file the window may already be showing
        // when the halt is chosen.
        case 3:
            EXPECT_EQ(quits, 1);
            EXPECT_TRUE(testMessages().has("Halting the program."));
            fm.reset();
            dbObj().CloseMainConnection();
            EXPECT_EQ(sha256(db1()), damaged);
            break;
        }
    }
    // The flag is global and would make later tests in this process start read-only.
    CloudReadOnly = false;
}

// An empty damaged DB1: the samples are not written before the choice, and
// used read-only the file stays as it was, without samples.
TEST_F(StartSequence, TheSamplesWaitForTheDamageAnswerOfAnEmptyDatabase) {
    testMessages().answer(1);
    ASSERT_TRUE(start({"NoSamples"}));
    fm.reset();
    dbObj().CloseMainConnection();
    ASSERT_EQ(sqlite(db1(), "select count(*) from prTbl1"), "0\n");
    const int page = sqlite(db1(), "select rootpage from sqlite_master where name = 'IrrInd'").trimmed().toInt();
    const int pageSize = sqlite(db1(), "pragma page_size").trimmed().toInt();
    ASSERT_GT(page, 1);
    {
        QFile f(db1());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // Here the first 8 bytes of the index page are inverted, its header, where the test above
        // spares them and inverts the rest: for page 5 of 4096 bytes, 16384 to 16391.
        for (qsizetype i = qsizetype(page - 1) * pageSize; i < qsizetype(page - 1) * pageSize + 8; ++i)
            bytes[i] = char(~bytes[i]);
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    ASSERT_NE(sqlite(db1(), "pragma quick_check"), "ok\n");
    const QByteArray damaged = sha256(db1());
    restart();
    testMessages().clear();
    testMessages().answer(2);  // read-only
    ASSERT_TRUE(start());
    EXPECT_TRUE(fm->isVisible());
    EXPECT_FALSE(IntactCheckPending());
    ASSERT_FALSE(testMessages().messages().empty());
    EXPECT_EQ(testMessages().messages().front().caption, QStringLiteral("Damaged Database"))
        << captions().join('|').toStdString();
    EXPECT_TRUE(CloudReadOnly);
    fm.reset();
    dbObj().CloseMainConnection();
    // The database has no properties, so a start that added the samples before or after the answer
    // would change this hash.
    EXPECT_EQ(sha256(db1()), damaged);
    CloudReadOnly = false;
}
