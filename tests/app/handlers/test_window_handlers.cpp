// The window's handlers driven by focus, keys and lists as a user drives
// them: exits that call their routine only on a change, grid validations,
// track bars, spin boxes and the timers that defer the work, the edits that
// reach the property, and the screen-size command.
#include "app/calc_period_now.h"
#include "app/form_size_hint.h"
#include "common/forms/form_sizes.h"
#include "common/ui/grid_obj.h"
#include "entry/change_handlers.h"
#include "model/property.h"
#include "tests/app/handlers/handlers_fixture.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

#include <map>

using namespace handlers_test;

namespace {

// The recorders count calls by routine name in `called`. A test clears the map when it starts a
// new phase; otherwise the counts add up over the whole test.
class WindowHandlersTest : public HandlersTest {
protected:
    // Recorders in the routines the exits hand over to.
    void recordTargets() {
        // The tests call this after showWindow(), so whatever the window calls while it is being
        // shown is not counted. Each recorder holds `this` and writes to `called`, so it can only
        // run while the test object lives.
        TWindowTargets& t = windowTargets();
        t.ShowEstIncome = [this] { ++called["ShowEstIncome"]; };
        t.ShowEstExpenses = [this] { ++called["ShowEstExpenses"]; };
        t.ShowItmExpenses = [this](int) { ++called["ShowItmExpenses"]; };
        t.HandleSliderEditExit = [this](QObject*) { ++called["HandleSliderEditExit"]; };
        t.UpdateQuickAnalysis = [this] { ++called["UpdateQuickAnalysis"]; };
        t.ShowAnnualChart = [this](bool) { ++called["ShowAnnualChart"]; };
        t.HandleCapAddHistGridTimer = [this] { ++called["HandleCapAddHistGridTimer"]; };
        t.HandleRetTimer1 = [this] { ++called["HandleRetTimer1"]; };
    }
    // Summing over all names also catches a call to the wrong routine: one count under the
    // expected name and a total of 1 mean that nothing else ran. Reading called[...] for a name
    // not yet there adds a zero, which leaves the sum alone.
    int total() const {
        int n = 0;
        for (const auto& [name, count] : called)
            n += count;
        return n;
    }
    std::map<std::string, int> called;
};

TEST_F(WindowHandlersTest, AnExitCallsItsRoutineOnceWhenTheTextChangedAndNothingOtherwise) {
    const struct {
        const char* box;
        const char* page;
        const char* routine;
        bool onlyWhenChanged;
    } kCases[] = {
        {"EstGSIEdit", "EstIncTab", "ShowEstIncome", true},
        {"EstExpEdit", "EstExpTab", "ShowEstExpenses", true},
        {"ExpTaxDolEdit", "EstExpTab", "ShowItmExpenses", true},
        {"SliderEdit1", nullptr, "HandleSliderEditExit", false},  // the window's own box
        {"QuickPriceEdit", nullptr, "UpdateQuickAnalysis", false},  // the quick page's own box
    };
    // The income and expense pages make their own boxes; the others stand in.
    const auto windowMakesIt = [](const char* page) {
        // A null page gives false, so SliderEdit1 and QuickPriceEdit get neither the page check
        // nor the starting text "100".
        return page && (QLatin1String(page) == QLatin1String("EstIncTab") || QLatin1String(page) == QLatin1String("EstExpTab"));
    };
    for (const auto& c : kCases)
        if (c.page && !windowMakesIt(c.page))
            addEdit(c.box, c.page)->setText(QStringLiteral("100"));
    showWindow();
    recordTargets();
    for (const auto& c : kCases)
        if (windowMakesIt(c.page)) {
            QWidget* page = find<QWidget>(c.page);
            auto* box = find<QLineEdit>(c.box);
            // The ancestor check shows that the box found by name sits on the page named in the
            // table and is not a box of the same name elsewhere.
            ASSERT_TRUE(page && box && page->isAncestorOf(box)) << c.box;
            box->setText(QStringLiteral("100"));
        }
    for (const auto& c : kCases) {
        auto* edit = find<QLineEdit>(c.box);
        ASSERT_NE(edit, nullptr) << c.box;
        called.clear();
        calcs = 0;
        // Focus comes and goes with nothing typed, which is the unchanged case. The first three
        // boxes must then call nothing, while SliderEdit1 and QuickPriceEdit hand over on this
        // exit too, hence the expected 0 or 1.
        focusIn(edit);
        focusOut(edit);
        EXPECT_EQ(total(), c.onlyWhenChanged ? 0 : 1) << c.box << " unchanged";
        if (c.onlyWhenChanged) {
            EXPECT_EQ(calcs, 0) << c.box << " recalculated without a change";
        }
        called.clear();
        // The counters were cleared just before, so the unchanged exit of the two unconditional
        // boxes does not add to this one. For the first three boxes "250" differs from the "100"
        // set above, and the changed exit must also recalculate exactly once.
        retype(edit, QStringLiteral("250"));
        EXPECT_EQ(called[c.routine], 1) << c.box;
        EXPECT_EQ(total(), 1) << c.box;
        if (c.onlyWhenChanged) {
            EXPECT_EQ(calcs, 1) << c.box;
        }
    }
}

TEST_F(WindowHandlersTest, AGridValidationMarksTheChangeAndStartsTheGridsTimer) {
    showWindow();
    recordTargets();
    auto* grid = find<QTableWidget>("CapAddHistoryGrid");
    ASSERT_NE(grid, nullptr);
    grid->setRowCount(3);
    grid->setColumnCount(3);
    // The mark is cleared after the grid is resized, so the modified state checked below can only
    // come from the committed cell.
    session().ClearPropChanged();
    // The cell is committed through the grid's helper object, the path that runs the validation.
    // Cell 1, 1 exists because the grid was just given three rows and three columns.
    fm->FCapAddHistoryGridObj->CommitCellText(1, 1, QStringLiteral("500"));
    EXPECT_TRUE(session().DataIsModified());
    QTimer* t = fm->timer(QStringLiteral("CapAddHistGT"));
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 10);
    // 60 ms would be enough for several runs of a 10 ms timer, so a count of one together with a
    // stopped timer shows that it does not repeat.
    waitMs(60);
    EXPECT_EQ(called["HandleCapAddHistGridTimer"], 1);
    EXPECT_FALSE(t->isActive());
}

TEST_F(WindowHandlersTest, AChartTrackBarRedrawsOnlyForANewPositionOnceLetGo) {
    auto* label = add<QLabel>("AnnualTrackBarLbl", "ChartsTabControlPage0");
    showWindow();
    recordTargets();
    auto* bar = find<QSlider>("AnnualTrackBar");
    ASSERT_TRUE(bar && label);
    ASSERT_EQ(cfRec.TrackbarPos, 2);
    // Dragged away and back: the label follows, nothing is drawn.
    bar->setSliderDown(true);
    // While the slider is held down only the label moves: position 5 reads "25 Years", but the
    // stored position stays 2. The release compares against that stored value, so going back to 2
    // first means no redraw.
    bar->setValue(5);
    EXPECT_EQ(label->text(), QStringLiteral("25 Years"));
    EXPECT_EQ(cfRec.TrackbarPos, 2);
    bar->setValue(2);
    bar->setSliderDown(false);
    EXPECT_EQ(called["ShowAnnualChart"], 0);
    // Dragged to a new position: one redraw at the release, every bar follows.
    bar->setSliderDown(true);
    // Two moves in one drag, 2 to 4 to 6, must still give a single redraw, and only at the
    // release.
    bar->setValue(4);
    bar->setValue(6);
    EXPECT_EQ(called["ShowAnnualChart"], 0);
    bar->setSliderDown(false);
    EXPECT_EQ(called["ShowAnnualChart"], 1);
    EXPECT_EQ(cfRec.TrackbarPos, 6);
    EXPECT_EQ(find<QSlider>("EquityTrackBar")->value(), 6);
    // A key moves it at once.
    QTest::keyClick(bar, Qt::Key_Left);
    // The count is not cleared after the drag, so 2 means one redraw for the drag and one for the
    // key, which took the position from 6 to 5 without any release.
    EXPECT_EQ(called["ShowAnnualChart"], 2);
    EXPECT_EQ(cfRec.TrackbarPos, 5);
}

TEST_F(WindowHandlersTest, ARetirementSpinBoxStartsItsTimerOnlyWithoutTheGuard) {
    showWindow();
    // The Retire page's own box.
    auto* spin = fm->ctrl<QSpinBox>(QStringLiteral("retPHNumPropsToPurchaseSpinBox"));
    ASSERT_NE(spin, nullptr);
    recordTargets();
    bool settingItself = true;
    // The guard reads settingItself by reference, so changing the flag below takes effect without
    // installing it again. It answers true only for box number 1, which also checks the number
    // that the handler passes.
    windowTargets().RetireSettingSpinBox = [&](int which) { return which == 1 && settingItself; };
    QTimer* t = fm->timer(QStringLiteral("retTimer1"));
    spin->setValue(3);
    EXPECT_FALSE(t->isActive());
    settingItself = false;
    // The value has to differ from the 3 set under the guard, because a spin box signals only a
    // real change; setting 3 again would start nothing.
    spin->setValue(4);
    EXPECT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), 250);
    waitMs(320);
    EXPECT_EQ(called["HandleRetTimer1"], 1);
}

TEST_F(WindowHandlersTest, TheSpreadsheetTimerWaitsForTheWindowThenLoadsOnce) {
    showWindow();
    int loads = 0;
    pageDispatch().showSpreadsheet = [&](TPropGO&, int) { ++loads; };
    // The spin box starts the window's one timer.
    QTimer* t = fm->timer(QStringLiteral("SpreadSheetTimer"));
    // The handlers and the window must share one timer object. With two, the stop and the new
    // interval below would act on a timer that the handlers do not use.
    EXPECT_EQ(&entry->handlers().spreadSheetTimer(), t);
    auto* years = fm->spinBox(QStringLiteral("SpreadsheetSpinBox"));
    years->setValue(15);
    EXPECT_TRUE(t->isActive());
    t->stop();

    fm->FInitialized = false;
    // A shorter interval replaces the timer's own so that the wait below covers several expiries:
    // 120 ms at 30 ms is about four. The timer is stopped first, so the earlier start plays no
    // part.
    t->setInterval(30);
    t->start();
    waitMs(120);  // expired more than once
    EXPECT_EQ(loads, 0);
    EXPECT_TRUE(t->isActive());
    // Nothing restarts the timer here. It was still running from before, and its next expiry finds
    // the window ready, loads once and stops.
    fm->FInitialized = true;
    waitMs(120);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(t->isActive());
    EXPECT_EQ(cfRec.SpreadsheetSpinboxValue, years->value());
}

TEST_F(WindowHandlersTest, EditsReachThePropertyAndThePeriodFollowsTheTopPage) {
    showWindow();
    auto* vacancy = find<QLineEdit>("EstVacancyEdit");  // the income page's own box
    ASSERT_NE(vacancy, nullptr);
    // The cost recovery and taxes pages' own boxes.
    auto* improv = find<QLineEdit>("CostRecImprovCostRecYrsEdit");
    auto* assume = find<QLineEdit>("AssumeImprovCostRecYrsEdit");
    ASSERT_TRUE(improv && assume);
    // The income page is the one shown.
    fm->tabControl(QStringLiteral("DataEntryTabControl"))->setCurrentIndex(2);
    ASSERT_EQ(cfRec.ThisDataEntryNotebookTabIndex, 2);
    calcs = 0;
    retype(vacancy, QStringLiteral("5"));
    // The box takes a vacancy, while the property also keeps the occupancy as its complement: 100
    // - 5 = 95.
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfOccupancy, 95);
    EXPECT_DOUBLE_EQ(fm->FProp->IR.cfEstVacancyPct, 5);
    // The move recalculates; the estimated income page then shows the
    // projection it calculates itself.
    EXPECT_EQ(calcs, 2);
    EXPECT_EQ(vacancy->text(), QStringLiteral("5.0%"));

    retype(improv, QStringLiteral("27.5"));
    // Both boxes show the same property value, so an edit in one must appear in the other without
    // a visit to its page.
    EXPECT_EQ(assume->text(), QStringLiteral("27.5"));
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfImprovCostRecoveryYrs, 27.5);

    // The APOD page of the analysis with year 1.
    fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(1);
    EXPECT_EQ(cfRec.BtnNotebookTabIndex, 1);
    fm->tabControl(QStringLiteral("DataAnalysisTabControl"))->setCurrentIndex(0);
    fm->spinBox(QStringLiteral("ApodSpinBox"))->setValue(1);
    TprMaxCalcVarsRec rec;
    // Only the property and the result record are passed, so the page and the year chosen above
    // must reach the calculation through state the window shares with it.
    GetCalcPeriod(*fm->FProp, rec);
    EXPECT_EQ(rec.MaxCalcMonths, 26);
    EXPECT_EQ(rec.MaxCalcYears, 3);
    EXPECT_EQ(rec.MaxCalcYearsAsMonths, 24);
}

TEST_F(WindowHandlersTest, AdjustScreenSizeTwiceShowsTwoHintsThatCloseAndFreeThemselves) {
    showWindow();
    // A size different from 830 by 662 makes the size check below prove that the command resized
    // the window.
    fm->resize(600, 400);
    QAction* item = fm->menuItem(QStringLiteral("ScreenSizeMenu"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    item->trigger();
    // QPointer turns null when its object is destroyed, which is how the end of the test can tell
    // a freed hint from one that was only hidden.
    QList<QPointer<TFormSize1Fm>> hints;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* hint = qobject_cast<TFormSize1Fm*>(w); hint && hint->isVisible())
            hints << hint;
    ASSERT_EQ(hints.size(), 2);
    for (TFormSize1Fm* hint : hints) {
        EXPECT_EQ(hint->windowTitle(), QStringLiteral("EditTwoStringsFm"));
        // Without a parent no other widget deletes the hint, so it has to free itself when it
        // closes.
        EXPECT_EQ(hint->parentWidget(), nullptr);
        EXPECT_FALSE(hint->isModal());
        EXPECT_EQ(hint->CancelBtn->text(), QStringLiteral("   Close"));
        EXPECT_TRUE(hint->Label1->text().startsWith(QStringLiteral("Using your mouse, right-click and drag")));
    }
    EXPECT_EQ(fm->size(), QSize(830, 662));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Integer halves can put the two centres a pixel apart in each direction, hence the
        // allowance of 2 in total.
        const QPoint offset = fm->frameGeometry().center() - screen->availableGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2);
    }
    // Each closes and frees itself; the other stays.
    QTest::mouseClick(hints[0]->CancelBtn, Qt::LeftButton);
    // Deferred deletes wait for the event loop, which does not run here, so they are delivered by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hints[0].isNull());
    ASSERT_FALSE(hints[1].isNull());
    EXPECT_TRUE(hints[1]->isVisible());
    QTest::mouseClick(hints[1]->CancelBtn, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(hints[1].isNull());
}

}  // namespace
