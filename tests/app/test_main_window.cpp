// The main window offscreen: its tables, the one-time set-up, the close
// sequence, the handler of errors that reach the event loop and the cloud
// read-only mode.
#include "app/calc_period_now.h"
#include "database/agent.h"
#include "state/cf_recs.h"
#include "app/main_window.h"
#include "app/main_window_tables.h"
#include "app/qa_application.h"
#include "app/start_points.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/folders.h"
#include "common/forms/form_sizes.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "common/services.h"
#include "common/ui/grid_obj.h"
#include "database/db_obj.h"
#include "app/wiring/entry_points.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/model_services.h"
#include "tests/app/welcome_answer.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtCharts/QChartView>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Turns the plain character texts of the tables and of the name lists below into Qt strings.
QString qs(const char* t) { return QString::fromLatin1(t); }

// The text a user reads on or beside a control.
QString shownCaption(TcfTabFm& fm, QWidget* w) {
    // Buttons, labels and group boxes carry their own text. QAbstractButton also covers check
    // boxes and radio buttons, so they need no case of their own.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<QGroupBox*>(w))
        return g->title();
    // An edit or a combo box has no caption itself; the label that names it as its buddy is what
    // the user reads beside it.
    for (QLabel* l : fm.findChildren<QLabel*>())
        if (l->buddy() == w)
            return l->text();
    // No caption found. For a table row that expects one, the comparison then fails and names the
    // control.
    return {};
}

// Handles events until the condition holds or the time is up. It does not report a timeout, so a
// test that depends on the condition checks it again afterwards. With a condition that is never
// true it serves as a fixed pause in which timers still fire.
void waitFor(const std::function<bool()>& done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    // The condition is tested before the first events are handled, so one that already holds costs
    // no time. Each turn handles events for at most about 20 ms before it is looked at again.
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Holds the one window of a test and counts the two things that must not really happen here: the
// start of the program and its end.
class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        // Quitting would end the test program itself, so the request is only counted.
        commonHooks().quitApplication = [this] { ++quits; };
    }
    void TearDown() override {
        // The order matters: the window goes first, while the connection is still open, then the
        // connection is closed, and last goes the temporary folder, whose removal deletes the
        // database file inside it.
        fm.reset();
        dbObj().CloseMainConnection();
        docs.reset();
    }
    // A window whose start only records that it ran.
    TcfTabFm& make() {
        // The new window is built before the assignment destroys an old one. Tests that make
        // several windows therefore call fm.reset() at the end of each round, so that two never
        // exist together.
        fm = std::make_unique<TcfTabFm>();
        // A test of the real start replaces this after make() and before the window is shown.
        fm->startSequence = [this](TcfTabFm&) { ++starts; };
        return *fm;
    }
    // Owned here, so a reference returned by make() is good only until the next make() or reset().
    std::unique_ptr<TcfTabFm> fm;
    std::unique_ptr<QTemporaryDir> docs;  // a documents folder of a test's own
    int starts = 0;
    // A test that closes a window in several rounds sets this back to zero itself.
    int quits = 0;
};

}  // namespace

// Walks the tables row by row and looks each name up in a window that has been built but not
// shown. Lookups are asserted where the found object is used next, and the name in the message
// tells which row failed.
TEST_F(MainWindow, EveryTableRowIsThereWithItsCaption) {
    TcfTabFm& w = make();
    EXPECT_EQ(w.size(), QSize(830, 662));
    EXPECT_EQ(w.minimumSize(), QSize(400, 300));
    EXPECT_EQ(cfTabFm(), &w);

    for (const TFrameCtrlDef& d : frameCtrlTable()) {
        auto* c = w.findChild<QWidget*>(qs(d.name));
        ASSERT_NE(c, nullptr) << d.name;
        // An empty caption in the table means that there is none to compare.
        if (*d.caption) {
            EXPECT_EQ(shownCaption(w, c), qs(d.caption)) << d.name;
        }
        if (*d.parent) {
            // The parent of the table may be any ancestor, as layouts and pages can lie between
            // the two.
            EXPECT_TRUE(w.findChild<QWidget*>(qs(d.parent))->isAncestorOf(c)) << d.name;
        }
    }
    for (const TFrameTabDef& t : framePageTable()) {
        auto* tc = w.findChild<QTabWidget*>(qs(t.name));
        ASSERT_NE(tc, nullptr) << t.name;
        // The counts must agree before the loop, which uses the index of the tab to read the row's
        // page list.
        ASSERT_EQ(tc->count(), static_cast<int>(t.pages.size())) << t.name;
        for (int i = 0; i < tc->count(); ++i) {
            EXPECT_EQ(tc->tabText(i), qs(t.pages[static_cast<size_t>(i)].caption)) << t.name << " " << i;
            // A page without a name in the table is checked by its caption only.
            if (*t.pages[static_cast<size_t>(i)].name) {
                EXPECT_EQ(tc->widget(i)->objectName(), qs(t.pages[static_cast<size_t>(i)].name));
            }
        }
    }
    // Pages in order, as the page numbers of the program count them.
    auto* entry = w.findChild<QTabWidget*>(QStringLiteral("DataEntryTabControl"));
    // This is the caption before the start has run; the test of the real start finds "Assumptions"
    // on the same page afterwards.
    EXPECT_EQ(entry->tabText(4), QStringLiteral("Assume"));
    EXPECT_EQ(entry->widget(5)->objectName(), QStringLiteral("CapAddRepResTab"));
    auto* analysis = w.findChild<QTabWidget*>(QStringLiteral("DataAnalysisTabControl"));
    EXPECT_EQ(analysis->widget(5)->objectName(), QStringLiteral("xCompareTab"));
    EXPECT_EQ(w.findChild<QTabWidget*>(QStringLiteral("ffBuyerMtgTabControl"))->tabText(2), QStringLiteral("3rd Mortage"));
    // The fix-and-flip Financing page has one strip of tabs, its loans'.
    QStringList ffTabs;
    // The search goes through all levels, so a second strip nested anywhere in the page would make
    // the list longer.
    for (const QTabWidget* t : w.findChild<QWidget*>(QStringLiteral("FixFlipTabControlPage1"))->findChildren<QTabWidget*>())
        ffTabs << t->objectName();
    EXPECT_EQ(ffTabs, QStringList{QStringLiteral("ffBuyerMtgTabControl")});

    for (const TFrameGridDef& g : frameGridTable()) {
        auto* grid = w.findChild<QTableWidget*>(qs(g.name));
        ASSERT_NE(grid, nullptr) << g.name;
        EXPECT_TRUE(w.findChild<QWidget*>(qs(g.parent))->isAncestorOf(grid)) << g.name;
    }
    for (const TFrameChartDef& c : frameChartTable()) {
        auto* chart = w.findChild<QChartView*>(qs(c.name));
        ASSERT_NE(chart, nullptr) << c.name;
        EXPECT_TRUE(w.findChild<QWidget*>(qs(c.parent))->isAncestorOf(chart)) << c.name;
    }
    for (const TFrameTimerDef& d : frameTimerTable()) {
        auto* t = w.findChild<QTimer*>(qs(d.name));
        ASSERT_NE(t, nullptr) << d.name;
        // Each timer fires once per start and is idle in a new window, so no timed work can run
        // before something asks for it.
        EXPECT_TRUE(t->isSingleShot()) << d.name;
        EXPECT_EQ(t->interval(), d.intervalMs) << d.name;
        EXPECT_FALSE(t->isActive()) << d.name;
    }
    for (const TFrameMenuDef& d : frameMenuTable()) {
        // The table has two kinds of rows: one without an item name describes the menu itself, the
        // others an item in the menu they name.
        if (!*d.name) {
            auto* m = w.findChild<QMenu*>(qs(d.menu));
            ASSERT_NE(m, nullptr) << d.menu;
            EXPECT_EQ(m->title(), qs(d.caption));
            // Checked in both directions: a popup menu must be missing from the menu bar, and any
            // other menu must be in it.
            EXPECT_EQ(w.menuBar()->actions().contains(m->menuAction()), !d.popup) << d.menu;
            continue;
        }
        auto* a = w.findChild<QAction*>(qs(d.name));
        ASSERT_NE(a, nullptr) << d.name;
        EXPECT_EQ(a->text(), qs(d.caption)) << d.name;
        // An item with no command behind it is greyed, so the user cannot pick something that does
        // nothing.
        EXPECT_EQ(a->isEnabled(), d.hasCommand) << d.name;
        EXPECT_TRUE(w.findChild<QMenu*>(qs(d.menu))->actions().contains(a)) << d.name;
    }
    EXPECT_FALSE(w.menu(QStringLiteral("PresentationsMenu"))->menuAction()->isVisible());
    EXPECT_FALSE(w.menu(QStringLiteral("TestMenu"))->menuAction()->isVisible());
    EXPECT_FALSE(w.menu(QStringLiteral("HelpWriterMenu"))->menuAction()->isVisible());
    EXPECT_TRUE(w.menu(QStringLiteral("FileMenu"))->menuAction()->isVisible());
    // The window is not shown yet, so isVisible() would be false for every control in it.
    // isHidden() tells which ones were hidden on purpose.
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("PopPanel"))->isHidden());
    EXPECT_TRUE(w.findChild<QWidget*>(QStringLiteral("TabFmPresPanel"))->isHidden());
    // The Indicators page prints its memo: its Print button shows.
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("IndicatorsPrintBtn"))->isHidden());
    // Building and showing are two separate states. The constructor reaches only the first; the
    // second becomes true with the first showing.
    EXPECT_TRUE(w.FFormCreated);
    EXPECT_FALSE(w.TabFormCreatedAndShown());
    EXPECT_EQ(w.FExpItmTabYear, 1);
}

TEST_F(MainWindow, DebugMenusFollowTheCommandLine) {
    // Either of two parameters brings up both menus, and "ShowTabs" alone does not.
    const struct {
        QStringList params;
        bool shown;
    } rows[] = {{{}, false}, {{"debugging"}, true}, {{"CreateBlankDb"}, true}, {{"ShowTabs"}, false}};
    for (const auto& r : rows) {
        // Set before make(), because the visibility of the menus is read from the new window
        // before FormShow() is called.
        sySetParams(r.params);
        TcfTabFm& w = make();
        EXPECT_EQ(w.menu(QStringLiteral("TestMenu"))->menuAction()->isVisible(), r.shown) << r.params.join(' ').toStdString();
        EXPECT_EQ(w.menu(QStringLiteral("HelpWriterMenu"))->menuAction()->isVisible(), r.shown);
        EXPECT_FALSE(w.menu(QStringLiteral("PresentationsMenu"))->menuAction()->isVisible());
        // "ShowTabs" only counts in debug mode.
        w.FormShow();
        EXPECT_TRUE(w.tabControl(QStringLiteral("BtnNotebook"))->tabBar()->isHidden());
        // Destroyed here so that the next round builds its window with no other one alive.
        fm.reset();
    }
    // Spelled with a capital here and without one in the rows above; both spellings switch the
    // debug mode on.
    sySetParams({QStringLiteral("Debugging"), QStringLiteral("ShowTabs")});
    TcfTabFm& w = make();
    w.FormShow();
    for (const char* name : {"PriceTabControl", "BtnNotebook", "IncomeTabControl", "ExpensesTabControl", "FinancingTabControl",
                             "BuyerMtgTypeTabControl", "ApodReservesTabControl", "ApodExpensesTabControl"})
        EXPECT_FALSE(w.tabControl(qs(name))->tabBar()->isHidden()) << name;
    // This strip stays hidden even when the debug mode shows the others.
    EXPECT_TRUE(w.tabControl(QStringLiteral("FundingMethodTabControl"))->tabBar()->isHidden());
}

TEST_F(MainWindow, SetUpRunsOnceAndTheWindowWaitsHiddenForTheStart) {
    TcfTabFm& w = make();
    w.show();  // the first showing runs the set-up and hides the window again
    // The set-up belongs to the first showing, not to the constructor, and is counted so that a
    // repeat can be seen below.
    EXPECT_EQ(w.setUpRuns(), 1);
    EXPECT_TRUE(w.TabFormCreatedAndShown());
    QTimer* showTimer = w.timer(QStringLiteral("ShowTimer"));
    // The start is left to a timer, so the showing is finished before any long work begins.
    EXPECT_TRUE(showTimer->isActive());
    // Handles what is already waiting. The window must still be hidden and the start not run, as
    // the timer has not fired.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(starts, 0);

    // What the set-up left.
    EXPECT_EQ(cfRec.TrackbarPos, 2);
    EXPECT_EQ(cfRec.SpreadsheetSpinboxValue, 10);
    QSpinBox* years = w.spinBox(QStringLiteral("SpreadsheetSpinBox"));
    // The box and the record must agree on ten years. The range of 5 to 40 moves in steps of five,
    // so the arrows stay on multiples of five.
    EXPECT_EQ(years->value(), 10);
    EXPECT_EQ(years->minimum(), 5);
    EXPECT_EQ(years->maximum(), 40);
    EXPECT_EQ(years->singleStep(), 5);
    for (const char* name : {"ApodSpinBox", "ReturnSpinBox", "GroupSpinbox", "EstIncSpinBox", "ItmIncSpinBox", "QuickSpinbox"}) {
        EXPECT_EQ(w.spinBox(qs(name))->value(), 1) << name;
        EXPECT_EQ(w.spinBox(qs(name))->minimum(), 1) << name;
    }
    const struct {
        const char* combo;
        QStringList items;
    } combos[] = {
        {"IncEstItmCombo", {"Estimated Income", "Itemized Income"}},
        {"ExpEstItmCombo", {"Estimated Expenses", "Itemized Expenses"}},
        {"IncMonthlyAnnualCombo", {"Annual Numbers", "Monthly Numbers"}},
        {"ExpMonthlyAnnualCombo", {"Annual Numbers", "Monthly Numbers"}},
        {"SpreadsheetMonthlyAnnualCombo", {"Annual Numbers", "Monthly Numbers"}},
        {"QuickMtgTypeComboBox", {"Fully Amortized", "Interest-only", "Interest-only First 'n' Months"}},
        {"SellerMtgTypeCombo",
         {GetMtgTypeStr(TcfMtgType::NoLoan), GetMtgTypeStr(TcfMtgType::FixedFullyAmortized),
          GetMtgTypeStr(TcfMtgType::FixedInterestOnly)}},
        {"RepResFundingCombo", {"Annual Dollar Amount", "Annual Percent of GOI"}},
        {"AnalTypeSelCombo", {"Purchase and Hold", "Discounted Purchase", "Fix and Flip", "Quick Analysis", "Existing Portfolio"}},
    };
    for (const auto& c : combos) {
        QComboBox* co = w.comboBox(qs(c.combo));
        // A combo box may hold more entries than are listed here, but the listed ones must come
        // first and in this order, since the program can work with the index.
        ASSERT_GE(co->count(), c.items.size()) << c.combo;
        for (int i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(co->itemText(i), c.items[i]) << c.combo;
        EXPECT_EQ(co->currentIndex(), 0) << c.combo;
    }
    // The rows above compare this combo with the function that supplies its texts, which would
    // hide a changed text. This line pins the wording itself.
    EXPECT_EQ(w.comboBox(QStringLiteral("SellerMtgTypeCombo"))->itemText(0), QStringLiteral("No Loan"));
    EXPECT_EQ(w.comboBox(QStringLiteral("PropTypeSelCombo"))->currentText(), QStringLiteral("All Property Types"));
    EXPECT_EQ(w.comboBox(QStringLiteral("PropOrderByCombo"))->count(), 20);
    EXPECT_TRUE(w.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn"))->isChecked());
    EXPECT_FALSE(w.ctrl<QAbstractButton>(QStringLiteral("DataAnalysisBtn"))->isChecked());
    EXPECT_TRUE(w.ctrl<QAbstractButton>(QStringLiteral("rbCapRate"))->isChecked());
    EXPECT_TRUE(w.ctrl<QAbstractButton>(QStringLiteral("IndicatorsAnnualRB"))->isChecked());
    EXPECT_EQ(w.PropTree()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(w.tabControl(QStringLiteral("FundingMethodTabControl"))->tabBar()->isHidden());
    EXPECT_FALSE(w.tabControl(QStringLiteral("DataEntryTabControl"))->tabBar()->isHidden());
    EXPECT_TRUE(w.tabControl(QStringLiteral("PriceTabControl"))->tabBar()->isHidden());
    for (const char* grid : {"FCapAddHistoryGridObj", "FCapAddFutureGridObj", "FRepResGridObj", "FSpreadGridObj", "FGroupGridObj",
                             "FFixFlipGridObj"})
        EXPECT_NE(w.gridObj(qs(grid)), nullptr) << grid;
    // All of these are used through their pointers next, so the test stops here if one is missing.
    ASSERT_TRUE(w.FAO && w.FGO && w.FOrigAO && w.FSObj && w.FSliderDetailsSL);
    // The analysis objects point at the window's own properties and not at copies. A change that
    // replaces a property object must also set these pointers again.
    EXPECT_EQ(w.FAO->Prop, w.FProp.get());
    EXPECT_EQ(w.FOrigAO->Prop, w.xOrigProp.get());
    EXPECT_EQ(w.FGO->SpreadGridObj, w.FSpreadGridObj.get());
    EXPECT_EQ(w.FGO->SpreadGridROIPanel, w.control(QStringLiteral("SpreadGridROIPanel")));
    // Kept to show later that a further showing leaves the same object in place; a new one would
    // drop the loaded data and break the links checked above.
    TProperty* prop = w.FProp.get();

    // Showing again: no second set-up, no second start timer.
    waitFor([&] { return starts == 1; });
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(showTimer->isActive());
    w.show();
    w.hide();
    w.show();
    // Called directly as well, since the guard against a second set-up must hold for the method
    // itself and not only for the show event.
    w.FormShow();
    EXPECT_EQ(w.setUpRuns(), 1);
    EXPECT_EQ(w.FProp.get(), prop);
    EXPECT_FALSE(showTimer->isActive());
    waitFor([] { return false; }, 150);  // a fixed pause: no second start may come
    EXPECT_EQ(starts, 1);
}

TEST_F(MainWindow, TheRealStartOpensADatabaseAndShowsTheWindow) {
    // A documents folder of its own, so that the start makes a new database
    // there and asks for its first user in "Welcome".
    docs = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/start-XXXXXX"));
    ASSERT_TRUE(docs->isValid());
    FolderRoots roots = folderRoots();
    // Only the documents folder is changed; the other roots keep the values they had.
    roots.documents = docs->path();
    setFolderRoots(roots);
    // In place before the window is shown, because the start asks its question while the events
    // below are being handled.
    WelcomeAnswerer welcome;
    TcfTabFm& w = make();
    // Replaces the counting start that make() put in.
    w.startSequence = [](TcfTabFm& f) { RunStartSequence(f); };  // the program's own
    w.FormShow();
    EXPECT_FALSE(w.isVisible());
    // Given three times the usual limit, because creating a new database is part of this start.
    waitFor([&] { return w.isVisible(); }, 60000);
    // Repeated as an expectation, since the wait ends without a word when the time is up.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.FStartupchecksPerformed);
    EXPECT_TRUE(w.FInitialized);
    EXPECT_TRUE(cfRec.Initialized1);
    EXPECT_EQ(w.tabControl(QStringLiteral("DataEntryTabControl"))->tabText(4), QStringLiteral("Assumptions"));
    EXPECT_TRUE(QFileInfo(DataRec.DatabasePF).isFile());
    // The slash keeps a neighbouring folder whose name merely begins the same from passing.
    EXPECT_TRUE(DataRec.DatabasePF.startsWith(docs->path() + QLatin1Char('/')));
    EXPECT_EQ(welcome.answered(), 1);
    // The first user entered in "Welcome" has become the current one.
    EXPECT_EQ(curAgent().agName, QStringLiteral("Pat Doe"));
    EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Quorvane Analyzer")));
    EXPECT_EQ(quits, 0);
}

TEST_F(MainWindow, CloseBeforeTheChecksIsRefusedSilently) {
    TcfTabFm& w = make();
    w.FormShow();
    // The start of the fixture only counts, so the checks are never marked as done, and the window
    // refuses to close while they are open.
    EXPECT_FALSE(w.close());
    // A refused close must leave no trace in these flags, or a later close would be taken for one
    // already under way.
    EXPECT_FALSE(w.FForceClose);
    EXPECT_FALSE(w.FClosingForm);
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // No please-wait or progress; only the busy cursor of the spreadsheet's summary load.
    const QStringList waits = testMessages().waitCalls();
    EXPECT_EQ(waits.count(QStringLiteral("busyOn")), waits.count(QStringLiteral("busyOff")));
    // Together with the line before, this rules out any other kind of call: with one pair the list
    // has 1 * 2 = 2 entries, and a single please-wait would make it 3.
    EXPECT_EQ(waits.count(QStringLiteral("busyOn")) * 2, waits.size()) << qPrintable(waits.join(QLatin1Char('|')));
    EXPECT_FALSE(erProgramHalting);
    EXPECT_EQ(quits, 0);
}

TEST_F(MainWindow, CloseWithNotAskBackupHaltsWithoutAQuestion) {
    // Two separate reasons to skip the backup question: the parameter with normal access, and
    // read-only mode without the parameter.
    for (bool readOnly : {false, true}) {
        // These outlive the window, so each round has to begin with them cleared.
        erProgramHalting = false;
        quits = 0;
        testMessages().clear();
        sySetParams(readOnly ? QStringList() : QStringList{QStringLiteral("NotAskBackup")});
        CloudReadOnly = readOnly;
        TcfTabFm& w = make();
        w.FormShow();
        // Set by hand because the real start does not run here. Without it the close would be
        // refused, as in the test before.
        w.FStartupchecksPerformed = true;
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(w.FForceClose);
        EXPECT_TRUE(w.FDestroyingCFTabsFm);
        // Any question the test had not prepared an answer for would be listed here.
        EXPECT_TRUE(testMessages().unscripted().isEmpty());
        EXPECT_TRUE(erProgramHalting);
        // The quit request reaches the hook, so the test goes on and can count it.
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(testMessages().waitCalls().join('\n').contains(QStringLiteral("Halting program")));
        // A second close is accepted without asking and halts nothing more.
        EXPECT_TRUE(w.FormCloseQuery());
        w.FormClose();
        EXPECT_EQ(quits, 1);
        fm.reset();
    }
}

TEST_F(MainWindow, AnErrorThatReachesTheLoopTakesTheFatalPathOnce) {
    TcfTabFm& w = make();
    w.FormShow();
    // The fatal path writes its flag file into this folder, so the folder has to exist first.
    ASSERT_TRUE(paCreateDir(paGetTempDataFilesPath()));  // made by the start

    // An object that throws from inside its event handler, which is where an error of a real
    // control would come from.
    struct Thrower : QObject {
        QString what;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User)
                throw std::runtime_error(what.toStdString());
            return QObject::event(e);
        }
    } thrower;
    // Delivered directly and never posted, so it can live on the stack and be used for all three
    // deliveries.
    QEvent ev(QEvent::User);

    // An error about the focus is dropped: no message, no halt.
    thrower.what = QStringLiteral("Cannot Focus control");
    // The guard catches the exception and returns false, so nothing is thrown through the event
    // loop.
    EXPECT_FALSE(qaDeliverGuarded([&] { return QCoreApplication::instance()->notify(&thrower, &ev); }));
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_FALSE(erProgramHalting);

    thrower.what = QStringLiteral("boom");
    EXPECT_FALSE(qaDeliverGuarded([&] { return QCoreApplication::instance()->notify(&thrower, &ev); }));
    const QString fatal = QStringLiteral(
        "The following error just occurred:;;Caller: TcfTabFm.AppException;;Error: boom;;We are halting the program.");
    // Exactly one message, checked before the first is read by its index.
    ASSERT_EQ(testMessages().texts().size(), 1);
    EXPECT_TRUE(testMessages().texts()[0].contains(QStringLiteral("boom")));
    EXPECT_EQ(testMessages().texts()[0], fatal);
    // The fatal path also leaves this file behind, next to the message.
    EXPECT_TRUE(QFileInfo::exists(paGetTempDataFilesPath() + QStringLiteral("AppException.flg")));
    EXPECT_TRUE(paGetTempDataFilesPath().startsWith(testHome()));
    EXPECT_TRUE(paGetTempDataFilesPath().endsWith(QStringLiteral("DataFiles/Temp/")));
    EXPECT_TRUE(erProgramHalting);
    EXPECT_EQ(quits, 1);
    // FormShow() left the window hidden, so it was brought up while the error was handled.
    EXPECT_TRUE(w.isVisible());

    // Once halting, a further error shows nothing.
    EXPECT_FALSE(qaDeliverGuarded([&] { return QCoreApplication::instance()->notify(&thrower, &ev); }));
    EXPECT_EQ(testMessages().texts().size(), 1);
    EXPECT_EQ(quits, 1);
    // Removed so that the file is not found by anything that runs later in the same home.
    QFile::remove(paGetTempDataFilesPath() + QStringLiteral("AppException.flg"));
}

TEST_F(MainWindow, ReadOnlyModeDisablesTheWritingCommands) {
    const QStringList menus = {"FileMenu", "SetupMenu", "DatabaseMenu", "NetworkMenu", "PresentationsMenu"};
    const QStringList items = {"AddNewProperty1", "AddCopyofProperty1", "ActualProformaMenuPop", "PopDeleteMenu"};
    // The round with full access comes first and shows that these commands are enabled without the
    // mode, so the mode is what turns them off in the second.
    for (bool readOnly : {false, true}) {
        CloudReadOnly = readOnly;
        TcfTabFm& w = make();
        w.FormShow();
        w.ApplyReadOnlyMode();
        for (const QString& m : menus)
            EXPECT_EQ(w.menu(m)->isEnabled(), !readOnly) << m.toStdString();
        for (const QString& i : items)
            EXPECT_EQ(w.menuItem(i)->isEnabled(), !readOnly) << i.toStdString();
        EXPECT_EQ(w.ctrl<QWidget>(QStringLiteral("cfTabsDelBtn"))->isEnabled(), !readOnly);
        // The buttons that add, copy or delete properties.
        for (const char* b : {"NewBtn", "CopyBtn", "cfTabsDelBtn", "ProAddBtn", "ProImportBtn", "ProSampleBtn"})
            EXPECT_EQ(w.ctrl<QWidget>(QString::fromLatin1(b))->isEnabled(), !readOnly) << b;
        EXPECT_EQ(w.comboBox(QStringLiteral("PropOrderByCombo"))->isEnabled(), !readOnly);
        // Help writes nothing and stays available in both rounds.
        EXPECT_TRUE(w.menu(QStringLiteral("MainHelpMenu"))->isEnabled());
        // The menu bar draws an entry from the menu's action, so the action has to follow the menu
        // or the entry would still look usable.
        EXPECT_EQ(w.menu(QStringLiteral("FileMenu"))->menuAction()->isEnabled(), !readOnly);
        fm.reset();
    }
}

// The first half sets one reason to ignore a change at a time and takes it back before the next,
// so each is shown to be enough alone.
TEST_F(MainWindow, KeysAndTheChangeGuard) {
    EXPECT_TRUE(IgnoreControlChange());  // no window
    TcfTabFm& w = make();
    EXPECT_TRUE(IgnoreControlChange());  // not shown yet
    w.FormShow();
    EXPECT_FALSE(IgnoreControlChange());
    // While data is saved, a changed control must not be taken for the user's input.
    cfRec.SavingData = true;
    EXPECT_TRUE(IgnoreControlChange());
    cfRec.SavingData = false;
    // The same while the controls are being filled from a property.
    w.FLoadingEdits = true;
    EXPECT_TRUE(IgnoreControlChange());
    w.FLoadingEdits = false;

    // False means that the key goes on to the control; the window only remembers that it is down.
    EXPECT_FALSE(w.FormKeyDown(Qt::Key_Shift, Qt::ShiftModifier));
    EXPECT_FALSE(w.FormKeyDown(Qt::Key_Control, Qt::ControlModifier));
    EXPECT_TRUE(w.FShiftKeyDown && w.FControlKeyDown);
    // The release is told without saying which key it was, so it clears both.
    w.FormKeyUp();
    EXPECT_FALSE(w.FShiftKeyDown || w.FControlKeyDown);
    w.FShiftKeyDown = true;
    // Letting go of the mouse over the list clears the flag too, so it does not stay set if the
    // release of the key was missed.
    w.PropTreeMouseUp();
    EXPECT_FALSE(w.FShiftKeyDown);

    // Without a presentation the arrow belongs to the control that has the focus.
    EXPECT_FALSE(w.FormKeyDown(Qt::Key_Right, {}));
    w.ctrl<QWidget>(QStringLiteral("TabFmPresPanel"))->show();  // a presentation runs
    // During a presentation these keys are taken by the window and return true; a letter, below,
    // still passes.
    for (int key : {Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Return})
        EXPECT_TRUE(w.FormKeyDown(key, {})) << key;
    EXPECT_FALSE(w.FormKeyDown(Qt::Key_A, {}));

    // The box works the other way round from the method: ticked gives false, cleared gives true.
    w.ctrl<QCheckBox>(QStringLiteral("GroupShowSummaryCB"))->setChecked(true);
    EXPECT_FALSE(w.GetGrIncludeSummaryFromCB());
    w.ctrl<QCheckBox>(QStringLiteral("GroupShowSummaryCB"))->setChecked(false);
    EXPECT_TRUE(w.GetGrIncludeSummaryFromCB());
}

TEST_F(MainWindow, ScreenshotOfTheShownWindow) {
    TcfTabFm& w = make();
    w.FormShow();
    // Marked by hand, since the start that would do it is replaced by the counter.
    w.FStartupchecksPerformed = true;
    w.ShowMainFormAgain();
    waitFor([&] { return w.isVisible(); });
    // grab() draws the widget into a picture itself, so it needs no real screen.
    const QPixmap shot = w.grab();
    EXPECT_EQ(shot.size(), w.size());
    const QString pf = QDir(testHome()).filePath(QStringLiteral("main_window.png"));
    EXPECT_TRUE(shot.save(pf));
    // A low limit that only shows the file has content; the picture is not compared with another.
    EXPECT_GT(QFileInfo(pf).size(), 1000);
    // A second copy for someone to look at, saved only when the variable is set.
    if (const char* out = std::getenv("QA_SCREENSHOT_DIR"))
        shot.save(QDir(QString::fromLocal8Bit(out)).filePath(QStringLiteral("main_window.png")));
}

TEST_F(MainWindow, TheHorizonReadsTheControlOfTheShownPage) {
    // Puts the program's own calculation of the period in place before it is asked for.
    installCalcPeriodServices();
    TcfTabFm& w = make();
    w.FormShow();
    cfRec.BtnNotebookTabIndex = 1;
    cfRec.ThisAnalysisNotebookTabIndex = 1;
    w.spinBox(QStringLiteral("ReturnSpinBox"))->setValue(30);
    // One year more than the box shows: (30 + 1) * 12 = 372 months.
    EXPECT_EQ(calcPeriodMonths(), 372);
    cfRec.ThisAnalysisNotebookTabIndex = 5;
    {
        // Set in code: the Compare page would bring a typed 41 down to the
        // property's 30-year term.
        const QSignalBlocker quiet(w.spinBox(QStringLiteral("GroupSpinbox")));
        w.spinBox(QStringLiteral("GroupSpinbox"))->setValue(41);
    }
    // 42 years would be 504 months, but the result stays at 41 * 12 = 492, the longest period seen
    // here.
    EXPECT_EQ(calcPeriodMonths(), 492);

    // On this page of the outer notebook the other inner index decides, so the box of the analysis
    // page no longer counts.
    cfRec.BtnNotebookTabIndex = 0;
    cfRec.ThisDataEntryNotebookTabIndex = 2;
    w.spinBox(QStringLiteral("ItmIncSpinBox"))->setValue(40);
    // The top of the year range reaches the same length: (40 + 1) * 12 = 492.
    EXPECT_EQ(calcPeriodMonths(), 492);

    cfRec.ThisDataEntryNotebookTabIndex = 0;
    w.FFinancingTabPrintBtnClicked = true;
    // With this flag set the financing page gives 30 * 12 = 360 months, without the extra year.
    EXPECT_EQ(calcPeriodMonths(), 360);

    cfRec.ThisDataEntryNotebookTabIndex = 5;
    TProperty prop;
    prop.DR.cfAnalType = TcfAnalType::cfPortfolio;
    // The first inner tab is current, so the history counts as showing for a portfolio property.
    // Moving to the second tab is enough to turn the answer.
    EXPECT_TRUE(IsCapAddHistoryTabShowing(prop));
    w.tabControl(QStringLiteral("CapAddTabControl"))->setCurrentIndex(1);
    EXPECT_FALSE(IsCapAddHistoryTabShowing(prop));
}

TEST_F(MainWindow, TimersStopBeforeTheirWorkAndMenuCommandsRun) {
    TcfTabFm& w = make();
    w.FormShow();
    QTimer* group = w.timer(QStringLiteral("GroupTimer"));
    int runs = 0;
    // Begins as true, so the expectation below cannot pass unless the action really ran and found
    // the timer stopped.
    bool activeDuringWork = true;
    w.setTimerAction(QStringLiteral("GroupTimer"), [&] {
        ++runs;
        // Read inside the action: a timer still running during long work could fire again into it.
        activeDuringWork = group->isActive();
    });
    group->start();
    waitFor([&] { return runs > 0; });
    waitFor([] { return false; }, 600);  // a fixed pause: no second run may come
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(activeDuringWork);

    QList<int> topics;
    // Collects the topic numbers instead of opening the help.
    commonServices().upward.showHelpNum = [&](int n) { topics << n; };
    w.menuItem(QStringLiteral("MouseOverHelpMenu1"))->trigger();
    w.menuItem(QStringLiteral("MouseOverHelpMenu2"))->trigger();
    EXPECT_EQ(topics, (QList<int>{512, 512}));

    // The two help items exclude each other: choosing one ticks it and takes the tick from the
    // other.
    w.menuItem(QStringLiteral("WriteHelpMenu"))->trigger();
    EXPECT_TRUE(w.menuItem(QStringLiteral("WriteHelpMenu"))->isChecked());
    EXPECT_FALSE(w.menuItem(QStringLiteral("ShowHelpMenu"))->isChecked());
    w.menuItem(QStringLiteral("ShowHelpMenu"))->trigger();
    EXPECT_FALSE(w.menuItem(QStringLiteral("WriteHelpMenu"))->isChecked());
    EXPECT_TRUE(w.menuItem(QStringLiteral("ShowHelpMenu"))->isChecked());

    // The tree owns both rows and deletes them with the window.
    auto* parent = new QTreeWidgetItem(w.PropTree(), {QStringLiteral("12 Main St")});
    new QTreeWidgetItem(parent, {QStringLiteral("Proforma")});
    w.menuItem(QStringLiteral("ExpandMenu"))->trigger();
    EXPECT_TRUE(parent->isExpanded());
    w.menuItem(QStringLiteral("CollapseMenu"))->trigger();
    EXPECT_FALSE(parent->isExpanded());
    w.menuItem(QStringLiteral("SelectAllPropertiesMenu"))->trigger();
    // The parent is collapsed at this point, and the row inside it is selected all the same.
    EXPECT_EQ(w.PropTree()->selectedItems().size(), 2);

    // Quit runs the close sequence: refused before the checks.
    w.show();
    w.menuItem(QStringLiteral("QuitQuorvaneAnalyzerMenu"))->trigger();
    // The fixture's start never marks the checks as done, so the command ends like any other early
    // close: the window stays and no quit is asked for.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(quits, 0);
}
