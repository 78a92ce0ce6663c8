// The handler tables bound to the window: every row to the controls it names
// and only those, the close-up values with their actions, the page query of
// the edit moves, and what typing and entering a box do.
#include "app/handlers/handler_tables.h"
#include "app/handlers/window_actions.h"
#include "app/main_window_tables.h"
#include "entry/change_bodies.h"
#include "tests/app/handlers/handlers_fixture.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <map>

using namespace handlers_test;

namespace {

QString qs(const char* t) { return QString::fromLatin1(t); }

// A control of the class the row's event needs.
QWidget* makeFor(TRowEvent e, QWidget* parent) {
    using E = TRowEvent;
    switch (e) {
    case E::Enter:
    case E::Change:
    case E::Exit:
        return new QLineEdit(parent);
    case E::ComboEnter:
    case E::ComboLeave:
    case E::ComboPopup:
    case E::ComboCloseup:
    case E::SliderCloseup:
        return new QComboBox(parent);
    case E::Page:
        return new QTabWidget(parent);
    case E::TrackChanging:
    case E::TrackChanged:
    case E::TrackDown:
    case E::TrackUp:
        return new QSlider(parent);
    case E::Spin:
        return new QSpinBox(parent);
    case E::Toggled:
    case E::Clicked:
        return new QRadioButton(parent);
    case E::CheckChanged:
        return new QCheckBox(parent);
    default:
        return nullptr;  // the grids are the window's own
    }
}

class HandlerTables : public HandlersTest {};

TEST_F(HandlerTables, EveryRowBindsTheControlsItNamesAndNoOthers) {
    // Every control of the tables made, where the window has none of that name yet.
    std::map<QString, QStringList> expected;
    auto* page = fm->findChild<QWidget*>(QStringLiteral("NoPropsTab"));
    for (const THandlerRow& row : HandlerRows()) {
        for (const char* name : row.controls) {
            if (!fm->findChild<QObject*>(qs(name)))
                if (QWidget* w = makeFor(row.event, page))
                    w->setObjectName(qs(name));
            if (!row.boundElsewhere)
                expected[qs(name)] << qs(row.handler);
        }
    }
    showWindow();
    for (const auto& [control, handlers] : expected)
        EXPECT_EQ(h->boundHandlers(control), handlers) << control.toStdString();
    EXPECT_EQ(h->boundControlCount(), int(expected.size()));

    // A few rows as the window's layout gives them.
    const struct {
        const char* control;
        QStringList handlers;
    } kSpots[] = {
        {"EstVacancyEdit", {"EditEnter", "EstIncomeEditExit"}},
        {"Edit1", {"EditEnter", "CloneDescEditExit"}},
        {"ComboBox10", {"BuyerMtgTypeCombo9Popup", "BuyerMtgTypeComboClosePopup"}},
        {"BuyerMtgTypeCombo0", {"ComboEnter", "ComboPopup"}},
        {"QuickMtgTypeComboBox", {"ComboEnter", "QuickMtgTypeComboBoxPopup", "QuickMtgTypeComboBoxClosePopup"}},
        {"SliderTrack2", {"SliderTrackValueChanging", "SliderTrackMouseDown", "SliderTrack1MouseUp"}},
        {"CapAddFutureGrid", {"CapAddFutureGridCellEditValidateData", "CapAddFutureGridSelectCell"}},
        {"DataEntryTabControl", {}},  // bound by the data-entry layer
    };
    for (const auto& spot : kSpots)
        EXPECT_EQ(h->boundHandlers(qs(spot.control)), spot.handlers) << spot.control;
}

TEST_F(HandlerTables, ARowWhoseControlIsMissingBindsNothing) {
    showWindow();
    // A box the window does not have binds nothing; a box a page makes (the
    // income page, the Retire page) is bound like the frame's own.
    EXPECT_EQ(fm->findChild<QObject*>(QStringLiteral("CheckBox1")), nullptr);
    EXPECT_TRUE(h->boundHandlers(QStringLiteral("CheckBox1")).isEmpty());
    EXPECT_FALSE(h->boundHandlers(QStringLiteral("EstVacancyEdit")).isEmpty());
    EXPECT_TRUE(h->boundHandlers(QStringLiteral("retCurrentAgeEdit")).contains(QStringLiteral("RetPersonalIntegerEditExit")));
    // The window's own controls are bound.
    EXPECT_EQ(h->boundHandlers(QStringLiteral("PropOrderByCombo")),
              (QStringList{"ComboEnter", "ComboPopup", "PropOrderByComboClosePopup"}));
    EXPECT_EQ(h->boundHandlers(QStringLiteral("ExtendedViewCB")), QStringList{"ExtendedViewCBChange"});
    // Every timer row names a timer of the window.
    QSet<QString> timers;
    for (const TFrameTimerDef& t : frameTimerTable())
        timers.insert(qs(t.name));
    for (const TTimerRow& t : TimerRows())
        EXPECT_TRUE(timers.contains(qs(t.timer))) << t.timer;
}

TEST(ComboCloseupValues, EighteenInOrderAndOnlyTheFirstWithoutAction) {
    EXPECT_STREQ(ComboCloseupName(THandlingComboBoxCloseup::HandlingAnalTypeComboCloseup),
                 "HandlingAnalTypeComboCloseup");
    EXPECT_STREQ(ComboCloseupName(THandlingComboBoxCloseup::HandlingExpExpComboCloseup), "HandlingExpExpComboCloseup");
    EXPECT_STREQ(ComboCloseupName(THandlingComboBoxCloseup::HandlingQuickMtgTypeComboClosePopup),
                 "HandlingQuickMtgTypeComboClosePopup");
    EXPECT_EQ(int(THandlingComboBoxCloseup::HandlingQuickMtgTypeComboClosePopup), kHandlingComboBoxCloseupCount - 1);
    EXPECT_EQ(ComboCloseupAction(THandlingComboBoxCloseup::HandlingAnalTypeComboCloseup), nullptr);
    for (int v = 1; v < kHandlingComboBoxCloseupCount; ++v)
        EXPECT_NE(ComboCloseupAction(THandlingComboBoxCloseup(v)), nullptr) << v;
    // Each close-up row of the tables records a value that has an action.
    for (const THandlerRow& row : HandlerRows())
        if (row.event == TRowEvent::ComboCloseup) {
            EXPECT_NE(ComboCloseupAction(row.closeup), nullptr) << row.handler;
        }
}

TEST(IsNotCurrentEntryPage, OverTheFivePagesOfTheNotebook) {
    cfRec.ThisDataEntryNotebookTabIndex = 2;
    cfRec.ThisFixFlipNotebookTabIndex = 1;
    const struct {
        int notebookPage;
        int index;
        bool notCurrent;
    } kCases[] = {
        {0, 2, false}, {0, 1, true}, {0, 3, true},  // data entry: the page shown
        {2, 1, false}, {2, 2, true},                // fix and flip: its own page
        {3, 3, false}, {3, 0, true}, {3, 2, true},  // quick analysis: page 3 only
        {1, 2, true},  {1, 0, true},                // analysis: no input page shows
        {4, 2, true},  {4, 0, true},                // no property
    };
    for (const auto& c : kCases) {
        cfRec.BtnNotebookTabIndex = c.notebookPage;
        EXPECT_EQ(IsNotCurrentEntryPage(c.index), c.notCurrent) << c.notebookPage << "/" << c.index;
    }
}

class Typing : public HandlersTest {};

TEST_F(Typing, FiltersMarksAndRemembersTheTextEntered) {
    // The boxes the bodies lacked have theirs now.
    const struct {
        const char* box;
        const char* body;
    } kBodies[] = {
        {"ItmGsiEscEdit", "Pct1Change"},
        {"CostRecImprovCostRecYrsEdit", "DblChange"},
        {"FixFlipAfterRepairValueEdit", "DollarChange"},
        {"PropSellerPurchaseDateEdit", "IncExpSellerPurchaseDateEditChange"},
        {"QuickNumUnitsEdit", "QuickNumUnitsEditChange"},
    };
    for (const auto& b : kBodies) {
        const TChangeBody* body = ChangeBodyOf(qs(b.box));
        ASSERT_NE(body, nullptr) << b.box;
        EXPECT_STREQ(body->handler, b.body);
    }

    QLineEdit* months = addEdit("FixFlipEstHoldMonthsEdit", "FixFlipTabControlPage2");
    showWindow();
    // The income page's own boxes.
    auto* gsi = find<QLineEdit>("EstGSIEdit");
    auto* locked = find<QLineEdit>("EstVacancyEdit");
    ASSERT_TRUE(gsi && locked);

    // A refused character puts the box back as it was before the typing,
    // and the change mark the keys set goes once the message is told.
    QTest::keyClicks(months, QStringLiteral("12a"));
    EXPECT_EQ(months->text(), QString());
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !session().DataIsModified(); }));
    QTest::keyClicks(months, QStringLiteral("12"));
    EXPECT_EQ(months->text(), QStringLiteral("12"));
    EXPECT_TRUE(session().DataIsModified());

    QTest::keyClicks(gsi, QStringLiteral("123456789012345"));
    EXPECT_EQ(gsi->text(), QStringLiteral("12345678901234"));  // the 15th is refused
    EXPECT_EQ(beeps, 2);

    // Entering remembers the text; a read-only box records nothing.
    focusIn(gsi);
    EXPECT_EQ(fm->FOrigEditText, gsi->text());
    locked->setText(QStringLiteral("7.0%"));
    locked->setReadOnly(true);
    focusIn(locked);
    EXPECT_EQ(fm->FOrigEditText, gsi->text());

    // While a page routine fills the boxes, typing marks nothing.
    session().ClearPropChanged();
    fm->FLoadingEdits = true;
    QTest::keyClicks(gsi, QStringLiteral("9"));
    fm->FLoadingEdits = false;
    EXPECT_FALSE(session().DataIsModified());
}

}  // namespace
