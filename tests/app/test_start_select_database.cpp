// "Select Database" in the real start (runApplication, offscreen): the
// databases are made by a first start of the program itself (DB1 with the
// samples), copied under other names and told apart by their addresses; the
// dialogs are answered with the keys and clicks a user would give them.
#include "app/main_window.h"
#include "app/run_application.h"
#include "app/start_sequence.h"
#include "common/files/folders.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "database/db_obj.h"
#include "database/network.h"
#include "database/sqlite_db.h"
#include "state/cf_recs.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/forms/form_sizes.h"
#include "common/services.h"
#include "database/fixed_row.h"
#include "database/prop_filter.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "model/property.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QStringList kPurchaseSamples{"100 Aspen (Single-family)", "150 Aspen (Cash Purchase)", "200 Birch (Multi-family)",
                                   "300 Canyon Rd (Commercial)"};

QStringList prefixed(const QString& prefix, const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts)
        out << prefix + t;
    return out;
}

QStringList treeTexts(QTreeWidget* tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

QByteArray fileBytes(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& pf, const QByteArray& bytes) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A key pressed on the widget, as the keyboard gives it to the focus widget:
// what the widget does not take goes on to its parents (Return to the dialog's
// default button).
void pressKey(QWidget* w, int key) {
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// A click on a list's row, as the mouse gives it (the list takes the focus).
void clickRow(QListWidget* lb, int row) {
    const QPoint at = lb->visualItemRect(lb->item(row)).center();
    QWidget* viewport = lb->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
}

QStringList listTexts(const QListWidget* lb) {
    QStringList texts;
    for (int i = 0; i < lb->count(); ++i)
        texts << lb->item(i)->text();
    return texts;
}

// What one run of the program showed.
struct StartRun {
    QStringList dialogs;  // object name, or "caption: text" of a message, in the order they showed
    QStringList tree;     // the property list once the window showed
    QString databasePF;
    TntUseLocalOrNetworkData location = ntUseLocalData;
    bool windowShown = false;
    bool closedByUser = false;  // the program ran until its window was closed
    bool halting = false;  // when the window showed, or else when the run ended
    int rc = -1;
};

// Answers a choosing dialog of the run (the run has recorded it already).
using ChooseDatabase = std::function<void(QDialog& dialog, int showing)>;

// The program's own start on the documents folder: "No Data" answered with
// "Create a database", "Welcome" with a name, every other message with its
// first button, the choosing dialogs by `choose`. Once the window has shown
// and the start is done, the program is left running a while, then the
// window is closed as a user closes it; 90 s end the run in any case.
StartRun runProgram(const QString& documents, const ChooseDatabase& choose) {
    restartProgramState();
    setFolderRoots({documents, QStringLiteral(QA_BINARY_DIR)});
    StartRun run;
    int selectShowings = 0;
    int shownTicks = 0;
    char name[] = "quorvane-analyzer";
    char* argv[] = {name, nullptr};
    auto driver = std::make_unique<QTimer>();
    driver->setInterval(25);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(driver.get(), &QTimer::timeout, [&] {
        if (clock.elapsed() > 90000) {  // never hang the test program
            driver->stop();
            QCoreApplication::exit(9);
            return;
        }
        // A dialog is answered once it is on the screen and has the focus, as
        // a user can only answer it then.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || !top->isActiveWindow())
                continue;
            const QString object = top->objectName();
            if (object == "TdbSelNet1Fm" || object == "TdbSelNet2Fm") {
                run.dialogs << object;
                choose(*qobject_cast<QDialog*>(top), ++selectShowings);
                return;
            }
            if (object == "TWelcomeFm") {
                run.dialogs << object;
                top->findChild<QLineEdit*>("NameEdit")->setText("Pat Doe");
                top->findChild<QPushButton*>("OKBtn")->click();
                return;
            }
            if (object == "DialogMacFm") {
                run.dialogs << top->windowTitle() + ": " + top->findChild<QLabel*>("MsgLbl")->text();
                if (auto* first = top->findChild<QPushButton*>("Button1"))
                    first->click();
                else
                    top->close();
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(top)) {
                run.dialogs << box->windowTitle() + ": " + box->text();
                box->buttons().first()->click();
                return;
            }
        }
        TcfTabFm* fm = cfTabFm();
        if (!fm || !fm->isVisible() || !startState().FFinishedWithFormShow)
            return;
        if (!run.windowShown) {
            run.windowShown = true;
            run.tree = treeTexts(fm->PropTree());
            run.databasePF = DataRec.DatabasePF;
            run.location = UseLocalOrNetworkData;
            run.halting = erProgramHalting;
        }
        // The program goes on working once its window is there; then the
        // user closes it.
        if (++shownTicks < 10)
            return;
        driver->stop();
        run.closedByUser = true;
        fm->FForceClose = true;  // no backup offer
        fm->close();
    });
    driver->start();
    run.rc = runApplication(1, argv);
    if (!run.windowShown)
        run.halting = erProgramHalting;
    driver.reset();
    dbObj().CloseMainConnection();
    return run;
}

void noChoice(QDialog&, int) { ADD_FAILURE() << "a choosing dialog showed"; }

// Prefixes every address of the database, to tell it from its copies.
void markAddresses(const QString& pf, const QString& prefix) {
    SqliteDb db;
    ASSERT_TRUE(db.open(pf, DbOpenMode::OpenExisting)) << db.lastError().toStdString();
    ASSERT_TRUE(db.exec(SqlText(QStringLiteral("UPDATE prTbl1 SET Address = ? || Address"), {SqlValue(prefix)})))
        << db.lastError().toStdString();
}

// The bytes of an SQLite database with a table of its own and none of ours.
QByteArray otherProgramsDatabase() {
    QTemporaryDir dir;
    const QString pf = dir.filePath("other.db");
    {
        SqliteDb db;
        if (!db.open(pf, DbOpenMode::CreateIfMissing) ||
            !db.exec(SqlText(QStringLiteral("CREATE TABLE Recipes(Name TEXT); INSERT INTO Recipes VALUES('Soup')"))))
            ADD_FAILURE() << db.lastError().toStdString();
    }
    return fileBytes(pf);
}

class StartSelectDatabase : public testing::Test {
protected:
    // One first start of the program for the whole suite: its DB1, with the
    // samples and the user, is the database every test copies.
    static void SetUpTestSuite() {
        s_first = std::make_unique<QTemporaryDir>();
        const QString documents = s_first->filePath("Documents");
        const StartRun run = runProgram(documents, noChoice);
        s_db1 = documents + "/QuorvaneAnalyzer/Databases/DB1.qadb";
        if (!run.windowShown || !QFileInfo::exists(s_db1))
            s_db1.clear();
    }
    static void TearDownTestSuite() { s_first.reset(); }

    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_FALSE(s_db1.isEmpty()) << "the first start made no DB1";
        QDir().mkpath(databases());
    }

    QString documents() const { return home.filePath("Documents"); }
    QString databases() const { return documents() + "/QuorvaneAnalyzer/Databases/"; }
    // A copy of the first start's DB1, its addresses marked unless the prefix is blank.
    void copyDb1(const QString& pf, const QString& prefix) {
        ASSERT_TRUE(QFile::copy(s_db1, pf));
        if (!prefix.isEmpty())
            markAddresses(pf, prefix);
    }

    QTemporaryDir home;
    static inline std::unique_ptr<QTemporaryDir> s_first;
    static inline QString s_db1;
};

}  // namespace

TEST_F(StartSelectDatabase, TheSecondOfTwoLocalDatabasesChosenWithReturnOpensAndTheWindowShowsItsProperties) {
    copyDb1(databases() + "Alpha.qadb", "");
    copyDb1(databases() + "Beta.qadb", "Beta ");
    QStringList offered;
    QString label;
    const StartRun run = runProgram(documents(), [&](QDialog& dialog, int) {
        auto* lb = dialog.findChild<QListWidget*>("LB");
        offered = listTexts(lb);
        label = dialog.findChild<QLabel*>("CurrentDBLbl")->text();
        pressKey(lb, Qt::Key_Down);
        pressKey(lb, Qt::Key_Return);
    });
    EXPECT_EQ(offered, (QStringList{"Alpha", "Beta"}));
    EXPECT_EQ(label, "Welcome to Quorvane Analyzer");
    EXPECT_EQ(run.dialogs, QStringList{"TdbSelNet1Fm"});
    ASSERT_TRUE(run.windowShown);
    EXPECT_EQ(run.tree, prefixed("Beta ", kPurchaseSamples));
    EXPECT_EQ(run.databasePF, databases() + "Beta.qadb");
    EXPECT_EQ(run.location, ntUseLocalData);
    EXPECT_FALSE(run.halting);
    EXPECT_EQ(run.rc, 0);
    EXPECT_TRUE(run.closedByUser);
}

TEST_F(StartSelectDatabase, WithAServerFolderInUserIniEitherListsDatabaseOpens) {
    // A database on this computer and one in the server folder of User.ini.
    const QString server = home.filePath("server/Databases");
    ASSERT_TRUE(QDir().mkpath(server));
    struct Case {
        const char* what;
        std::function<void(QDialog&)> choose;
        QString pf;
        TntUseLocalOrNetworkData location;
        QStringList tree;
    };
    const QList<Case> cases = {
        {"Return on the server list, which has the first choice",
         [](QDialog& d) { pressKey(d.findChild<QListWidget*>("lbNetwork"), Qt::Key_Return); }, server + "/Office.qadb",
         ntUseNetworkData, prefixed("Office ", kPurchaseSamples)},
        {"a click on this computer's database, then Return",
         [](QDialog& d) {
             auto* local = d.findChild<QListWidget*>("lbLocal");
             clickRow(local, 0);
             pressKey(local, Qt::Key_Return);
         },
         databases() + "Alpha.qadb", ntUseLocalData, kPurchaseSamples},
    };
    copyDb1(databases() + "Alpha.qadb", "");
    copyDb1(server + "/Office.qadb", "Office ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server folder as "Network Client Setup" saves it, for the run to read.
        restartProgramState();
        setFolderRoots({documents(), QStringLiteral(QA_BINARY_DIR)});
        ASSERT_TRUE(paCheckCreateIniFilesPath());
        TntConfigRec rec;
        rec.ServerDataPath = server;
        ntSaveNetworkSettings(rec);

        QStringList localList, serverList;
        const StartRun run = runProgram(documents(), [&](QDialog& dialog, int) {
            localList = listTexts(dialog.findChild<QListWidget*>("lbLocal"));
            serverList = listTexts(dialog.findChild<QListWidget*>("lbNetwork"));
            c.choose(dialog);
        });
        EXPECT_EQ(localList, QStringList{"Alpha"});
        EXPECT_EQ(serverList, QStringList{"Office"});
        EXPECT_EQ(run.dialogs, QStringList{"TdbSelNet2Fm"});
        ASSERT_TRUE(run.windowShown);
        EXPECT_EQ(run.tree, c.tree);
        EXPECT_EQ(QFileInfo(run.databasePF), QFileInfo(c.pf));
        EXPECT_EQ(run.location, c.location);
        EXPECT_FALSE(run.halting);
        EXPECT_EQ(run.rc, 0);
        EXPECT_TRUE(run.closedByUser);
    }
}

TEST_F(StartSelectDatabase, AChoiceThatDoesNotOpenSaysWhyAndTheDialogIsOfferedAgain) {
    copyDb1(databases() + "Alpha.qadb", "");
    struct Case {
        const char* file;
        QByteArray bytes;
        QString message;
    };
    const QString notOurs = "Information: The file \"%1\" is not a Quorvane Analyzer database.";
    const QList<Case> cases = {
        {"Notes.qadb", QByteArray("These are my notes, not a database.\n").repeated(100), notOurs},
        {"Cut.qadb", fileBytes(s_db1).left(8192),
         "Information: The database \"%1\" is damaged and cannot be opened (database disk image is malformed)."},
        // A database of another program is not filled with this one's tables, nor is an empty file.
        {"Other.qadb", otherProgramsDatabase(), notOurs},
        {"Empty.qadb", QByteArray(), notOurs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString bad = databases() + c.file;
        writeBytes(bad, c.bytes);
        QList<QStringList> offered;
        const StartRun run = runProgram(documents(), [&](QDialog& dialog, int showing) {
            auto* lb = dialog.findChild<QListWidget*>("LB");
            offered << listTexts(lb);
            // First the bad file (after "Alpha"), then Alpha.
            if (showing == 1)
                pressKey(lb, Qt::Key_Down);
            pressKey(lb, Qt::Key_Return);
        });
        const QStringList list{"Alpha", QFileInfo(c.file).completeBaseName()};
        EXPECT_EQ(offered, (QList<QStringList>{list, list}));
        EXPECT_EQ(run.dialogs, (QStringList{"TdbSelNet1Fm", QString(c.message).arg(bad), "TdbSelNet1Fm"}));
        ASSERT_TRUE(run.windowShown);
        EXPECT_EQ(run.tree, kPurchaseSamples);
        EXPECT_EQ(run.databasePF, databases() + "Alpha.qadb");
        EXPECT_EQ(run.rc, 0);
        EXPECT_TRUE(run.closedByUser);
        EXPECT_EQ(fileBytes(bad), c.bytes);  // left as it was
        EXPECT_FALSE(QFileInfo::exists(bad + "-journal"));
        ASSERT_TRUE(QFile::remove(bad));
    }
}

TEST_F(StartSelectDatabase, ACancelledChoiceEndsTheStart) {
    copyDb1(databases() + "Alpha.qadb", "");
    copyDb1(databases() + "Beta.qadb", "Beta ");
    const StartRun run = runProgram(documents(), [](QDialog& dialog, int) {
        dialog.findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_EQ(run.dialogs, QStringList{"TdbSelNet1Fm"});
    EXPECT_FALSE(run.windowShown);
    EXPECT_TRUE(run.halting);
    EXPECT_EQ(run.rc, 0);
}

TEST_F(StartSelectDatabase, TheOnlyDatabaseBeingNoDatabaseIsSaidInOneMessageAndTheStartHalts) {
    const QString notes = databases() + "Notes.qadb";
    const QByteArray bytes = QByteArray("These are my notes, not a database.\n").repeated(100);
    writeBytes(notes, bytes);
    const StartRun run = runProgram(documents(), noChoice);
    EXPECT_EQ(run.dialogs,
              QStringList{QStringLiteral("Information: The file \"%1\" is not a Quorvane Analyzer database.").arg(notes)});
    EXPECT_FALSE(run.windowShown);
    EXPECT_TRUE(run.halting);
    EXPECT_EQ(run.rc, 0);
    EXPECT_EQ(fileBytes(notes), bytes);
}
