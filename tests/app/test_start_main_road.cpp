// The whole program through runApplication on an empty documents folder,
// with the program's own dialogs answered by object name: "No Data" ->
// "Create a database", "Welcome" -> a name. A screenshot of the window is
// kept in the build folder.
#include "app/main_window.h"
#include "app/run_application.h"
#include "app/start_sequence.h"
#include "app/start_services.h"
#include "state/cf_recs.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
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
#include "common/forms/form_sizes.h"
#include "tests/support/test_env.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Runs the sqlite3 command-line tool, so the database is read by a process other than the program
// under test. The tool must be on the path. Only standard output comes back: a tool that does not
// start gives an empty string, which the comparisons then report.
QString sqlite(const QString& pf, const QString& sql) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {pf, sql});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes column 0 of the top-level rows in their order in the tree; child rows are left out.
QStringList treeTexts(QTreeWidget* tree) {
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// Presses the button of the program's message dialog that carries the text.
bool pressMessageButton(QWidget* dialog, const QString& text) {
    // The text must match exactly. Without a match nothing is pressed, the dialog stays open, and
    // the driver meets it again at its next tick.
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->objectName().startsWith("Button") && b->text() == text) {
            b->click();
            return true;
        }
    return false;
}

}  // namespace

TEST(StartMainRoad, TheFirstRunMakesDb1WithSamplesAndTheSecondOpensItWithoutAQuestion) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Must come before runApplication, so that the start finds the empty temporary folder as its
    // documents.
    setFolderRoots({home.filePath("Documents"), QStringLiteral(QA_BINARY_DIR)});
    char name[] = "quorvane-analyzer";
    char* argv[] = {name, nullptr};

    // First run: answer "No Data" and "Welcome", look at the window, close it.
    QStringList dialogs;
    QStringList tree;
    QString address;
    QString shot = QStringLiteral(QA_BINARY_DIR "/tests/start_main_road.png");
    // runApplication blocks until the program ends, so the test acts from a timer, which also
    // fires inside the event loops of modal dialogs.
    auto* driver = new QTimer(qApp);
    driver->setInterval(25);
    QElapsedTimer clock;
    clock.start();
    // A tick answers at most one dialog and returns at once, because a click or close can change
    // the very widgets being looped over. The window is looked at only when no dialog was handled.
    QObject::connect(driver, &QTimer::timeout, [&] {
        if (clock.elapsed() > 90000) {  // never hang the test program
            driver->stop();
            QCoreApplication::exit(9);
            return;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            // Has to stand before the general DialogMacFm branch below: both share the object
            // name, and that branch would close the question instead of answering it.
            if (top->objectName() == "DialogMacFm" && top->windowTitle() == "No Data") {
                dialogs << "No Data";
                pressMessageButton(top, "Create a database");
                return;
            }
            if (top->objectName() == "TWelcomeFm") {
                dialogs << "Welcome";
                top->findChild<QLineEdit*>("NameEdit")->setText("Pat Doe");
                top->findChild<QPushButton*>("OKBtn")->click();
                return;
            }
            // An unexpected message is recorded with its text and closed, so the run goes on and
            // the comparison of dialogs shows what it said.
            if (top->objectName() == "DialogMacFm") {
                dialogs << top->windowTitle() + ": " + top->findChild<QLabel*>("MsgLbl")->text();
                top->close();
                return;
            }
        }
        TcfTabFm* fm = cfTabFm();
        if (fm && fm->isVisible() && startState().FFinishedWithFormShow) {
            // Stopped first, so that no further tick acts on the window while it is closing.
            driver->stop();
            tree = treeTexts(fm->PropTree());
            address = fm->ctrl<QLabel>("PropAddressLbl")->text();
            fm->grab().save(shot);
            fm->FForceClose = true;  // no backup offer
            fm->close();
        }
    });
    driver->start();
    const int rc = runApplication(1, argv);
    delete driver;
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(dialogs, (QStringList{"No Data", "Welcome"}));
    EXPECT_EQ(tree, (QStringList{"100 Aspen (Single-family)", "150 Aspen (Cash Purchase)", "200 Birch (Multi-family)",
                                 "300 Canyon Rd (Commercial)"}));
    // The label may hold just the start of the tree's text: "100 Aspen" passes, "150 Aspen" does
    // not. Blank is ruled out separately, since every string starts with an empty one.
    EXPECT_TRUE(!address.isEmpty() && QStringLiteral("100 Aspen (Single-family)").startsWith(address))
        << address.toStdString();
    // A missing file has size 0 too, so this also catches a failed save.
    EXPECT_TRUE(QFileInfo(shot).size() > 0);

    const QString db1 = home.filePath("Documents/QuorvaneAnalyzer/Databases/DB1.qadb");
    dbObj().CloseMainConnection();
    EXPECT_EQ(sqlite(db1, "pragma integrity_check"), "ok\n");
    EXPECT_EQ(sqlite(db1, "select DataVersion from Fixed"), "12.30\n");
    EXPECT_EQ(sqlite(db1, "select count(*) from Agents"), "1\n");
    SqliteDb db;
    ASSERT_TRUE(db.open(db1, DbOpenMode::OpenExisting));
    int rows = 0;
    // A line has the form "id|IRR", split into f[0] and f[1]. Skipping empty parts drops the blank
    // piece after the last newline, which would have no f[1].
    for (const QString& line : sqlite(db1, "select pr1ID, IRRActual from prTbl1").split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split('|');
        TProperty prop;
        ASSERT_TRUE(GetPropFromDB(prop, db, f[0].toLongLong()));
        THeadlineResults fresh;
        ASSERT_TRUE(CalcStoredResults(prop, fresh));
        // The stored figure is compared with one calculated afresh from the property as read back
        // from the file.
        EXPECT_NEAR(f[1].toDouble(), fresh.IRR, 1e-9) << prop.DR.cfAddress.toStdString();
        // Without this, a stored 0 would pass whenever the fresh calculation also gave 0.
        if (prop.DR.cfAnalType == TcfAnalType::cfPurchase) {
            EXPECT_NE(f[1].toDouble(), 0) << prop.DR.cfAddress.toStdString();
        }
        ++rows;
    }
    db.close();
    // Also proves that the loop ran: empty output from sqlite3 would have skipped every check in
    // it.
    EXPECT_EQ(rows, 9);

    // Second run on the same folder: no modal dialog before the window shows.
    restartProgramState();
    setFolderRoots({home.filePath("Documents"), QStringLiteral(QA_BINARY_DIR)});
    QStringList modals;
    auto* second = new QTimer(qApp);
    second->setInterval(25);
    // Gives the second run its own full 90 seconds.
    clock.restart();
    QObject::connect(second, &QTimer::timeout, [&] {
        if (clock.elapsed() > 90000) {
            second->stop();
            QCoreApplication::exit(9);
            return;
        }
        // The please-wait window is modal too; it is not a question.
        if (QWidget* m = QApplication::activeModalWidget(); m && m->objectName() != "uVideoFm") {
            // Any other modal is recorded and closed, so the run can reach the window and the list
            // names what showed.
            modals << m->objectName() + " " + m->windowTitle();
            m->close();
            return;
        }
        TcfTabFm* fm = cfTabFm();
        if (fm && fm->isVisible() && startState().FFinishedWithFormShow) {
            second->stop();
            fm->FForceClose = true;
            fm->close();
        }
    });
    second->start();
    EXPECT_EQ(runApplication(1, argv), 0);
    delete second;
    EXPECT_TRUE(modals.isEmpty()) << modals.join(", ").toStdString();
    // Still nine rows: the second start did not add the samples again.
    EXPECT_EQ(sqlite(db1, "select count(*) from prTbl1"), "9\n");
}
