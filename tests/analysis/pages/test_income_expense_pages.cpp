// The "Income" and "Expenses" pages on the program's own main window,
// offscreen: the boxes the movers and the change bodies name, what the pages
// show, typing and leaving the page through a real property database, the
// basis change, the lease buttons, the notices and pictures of the pages.
#include "analysis/pages/expense_page.h"
#include "analysis/pages/expense_page_fill.h"
#include "analysis/pages/income_page.h"

#include "common/math/numeric.h"
#include "common/ui/form_helpers.h"
#include "common/text/money_texts.h"
#include "database/db_obj.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/schema_maker.h"
#include "entry/change_bodies.h"
#include "entry/page_movers.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QKeyEvent>

namespace {

// Drives the real main window by object names: a test assigns a property, opens a tab with
// showPage(), acts through key, focus and combo box events, and then reads the widgets, the
// property or the database. The property has to be assigned before the page is shown, because
// showing the page is what fills its boxes. Leaving a page is what stores a changed one, so the
// database test moves to another tab before it reads. The fixture sets the window's start-up flags
// and keeps notices off, and the edit session's changed flag tells typing by the user from filling
// by the program.
QString pngPath(const char* name) {
    const QString dir = QStringLiteral(QA_BINARY_DIR "/test_output");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// Keys as the keyboard sends them.
void key(QWidget* w, int code, const QString& text = QString()) {
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack.
    // It goes straight to the widget, whether or not that has the keyboard focus.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}
// Qt numbers its letter keys by the capitals, so 'c' becomes Key_A + 2 while the event's text
// stays 'c'. Digits and the comma have the same number as their character and pass unchanged.
void typeText(QWidget* w, const QString& text) {
    for (const QChar ch : text)
        key(w, ch.unicode() >= 'a' && ch.unicode() <= 'z' ? Qt::Key_A + (ch.unicode() - 'a') : ch.unicode(), ch);
}

// Runs the widget's focus handlers without moving the application's focus, so it works even when
// the offscreen window is not the active one.
void focusIn(QWidget* w) {
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}
// With the Tab reason a QLineEdit takes this as the end of the edit and emits editingFinished if
// its input is acceptable.
void focusOut(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// Adds to the main window fixture what these two pages need: the sample property and helpers that
// act as a user would. Since w() and text() search the whole window, boxes on tabs not in front
// are found too.
class IncExpPages : public MainWindowPageTest {
protected:
    void SetUp() override {
        // The base class comes first, because the lines below already use the window it sets up.
        MainWindowPageTest::SetUp();
        // Without this flag the itemized income page is not filled at all, as a later test shows
        // by clearing it.
        fm->FInitialized = true;
        cfRec.Initialized1 = true;
        cfRec.PresentationRunning = true;  // no notices unless a test asks for them
        fm->resize(830, 662);
        fm->show();
        entry = mainWindowEntry();
        // An ASSERT in SetUp keeps the test body from running, so session() is not reached with a
        // null entry.
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override {
        // The flag is in a record that other tests use too, so it is put back before the window is
        // taken down.
        cfRec.PresentationRunning = false;
        MainWindowPageTest::TearDown();
    }
    // A purchase with estimated income 60,000, other income 6,000, 5 %
    // vacancy, expenses 18,000 in dollars, nothing growing.
    static TProperty sample() {
        TProperty p = purchaseFixture();
        p.DR.cfAddress = QStringLiteral("12 Elm Street");
        p.IR.cfEstGSI = 60000;
        p.IR.cfEstOIncome = 6000;
        p.IR.cfEstVacancyPct = 5;
        p.IR.cfEstRentEscPct = 0;
        p.IR.cfEstOIncomeEscPct = 0;
        p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
        p.ER.cfEstExpenses = 18000;
        p.ER.cfEstExpenseEscPct = 0;
        p.DR.cfNumUnits = 4;
        p.DR.cfSqFt = 3000;
        return p;
    }
    // The page shown as the user gets there: the Entry page, then its tab
    // (the window's own tab-change handler runs).
    void showPage(int page) {
        // The data entry tabs sit on the first notebook page, which has to be in front before
        // their visibility can be tested.
        select("BtnNotebook", 0);
        QTabWidget* tabs = fm->tabControl(QStringLiteral("DataEntryTabControl"));
        // A tab widget sends no change signal when the index stays the same. The page is then
        // shown by a direct call, so that a second showPage() of one page still refreshes it.
        if (tabs->currentIndex() == page)
            ShowDataEntryTab();
        else
            tabs->setCurrentIndex(page);
        QApplication::processEvents();
    }
    // Gives null when the name is missing or belongs to a widget of another type, so callers that
    // go on to use the result check it first.
    template <class T = QWidget>
    T* w(const char* name) const {
        return fm->findChild<T*>(QLatin1String(name));
    }
    // Reads the visible text by the kind of widget; for a group box that is its title. A missing
    // name or another kind gives "<no name>" with the name filled in, so a comparison fails and
    // tells which control it was.
    QString text(const char* name) const {
        QObject* o = fm->findChild<QObject*>(QLatin1String(name));
        if (auto* l = qobject_cast<QLabel*>(o))
            return l->text();
        if (auto* e = qobject_cast<QLineEdit*>(o))
            return e->text();
        if (auto* g = qobject_cast<QGroupBox*>(o))
            return g->title();
        if (auto* c = qobject_cast<QComboBox*>(o))
            return c->currentText();
        return QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
    // Empties the box with a key and not with clear(), so the handlers see the same events as from
    // a user. The order is focus, delete, type, leave: the value is complete only at the
    // focus-out.
    void retype(const char* name, const QString& typed) {
        auto* edit = w<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        focusIn(edit);
        edit->selectAll();
        key(edit, Qt::Key_Delete);
        typeText(edit, typed);
        focusOut(edit);
        QApplication::processEvents();
    }
    // The popup is opened and closed around the choice because the window acts on the close-up and
    // not on the index alone. An item that does not exist gives index -1 and so leaves the combo
    // box without a choice.
    void pick(const char* comboName, const QString& item) {
        auto* combo = w<QComboBox>(comboName);
        ASSERT_NE(combo, nullptr) << comboName;
        focusIn(combo);
        combo->showPopup();
        combo->setCurrentIndex(combo->findText(item));
        combo->hidePopup();
        // The window runs a close-up from its combo-box timer.
        QElapsedTimer t;
        t.start();
        // The loop keeps running events for a quarter of a second, since a timer cannot fire while
        // the thread merely sleeps.
        while (t.elapsed() < 250)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EditSession& session() { return entry->session(); }
    // Borrowed from mainWindowEntry() in SetUp; the fixture does not delete it.
    MainWindowEntry* entry = nullptr;
};

// The names in the movers are plain texts that no compiler checks, so a renamed box would
// otherwise go unnoticed.
TEST_F(IncExpPages, EveryBoxTheMoversAndChangeBodiesNameIsOnItsPage) {
    for (int page : {deIncomePage, deExpensesPage}) {
        QWidget* tab = fm->tabControl(QStringLiteral("DataEntryTabControl"))->widget(page);
        // An empty property is enough, because only the names in the result matter. Each one is
        // looked for under its own tab, so a box placed on the wrong page fails as well.
        const PageTexts filled = FillPageTexts(TProperty(), page);
        for (auto it = filled.texts.cbegin(); it != filled.texts.cend(); ++it)
            EXPECT_NE(tab->findChild<QWidget*>(it.key()), nullptr) << page << " " << it.key().toStdString();
        for (auto it = filled.checked.cbegin(); it != filled.checked.cend(); ++it)
            EXPECT_NE(tab->findChild<QWidget*>(it.key()), nullptr) << page << " " << it.key().toStdString();
    }
    // The expense movers' itemized boxes and lease buttons.
    for (const char* name : {"ExpTaxCombo", "ExpTaxPctEdit", "ExpTaxDolEdit", "ExpInsuranceCombo", "ExpInsurancePctEdit",
                             "ExpInsuranceDolEdit", "ExpMgtFeeCombo", "ExpMgtFeePctEdit", "ExpMgtFeeDolEdit",
                             "ExpRepairMaintEdit", "ItmExpensesEscEdit", "OtherNetRB", "SingleNetRB", "DoubleNetRB",
                             "TripleNetRB", "ItmGSIDlgBtn", "ItmVacancyDlgBtn", "ItmOtherIncomeDlgBtn",
                             "ExpUtilitiesEditBtn", "EditFutureExpensesBtn", "EditFutureOtherIncomeBtn",
                             "ExpEstGBPanel", "ExpItmGBPanel", "LeaseTypeGBPanel", "EstIncCapRateLbl", "ItmExpGRMLbl"})
        EXPECT_NE(w(name), nullptr) << name;

    fm->FProp->Assign(sample());
    showPage(deIncomePage);
    const QStringList pageBoxes = {
        "EstGSIEdit",          "EstOIncomeEdit",     "EstExpEdit",          "ExpTaxDolEdit",     "ExpInsuranceDolEdit",
        "ExpMgtFeeDolEdit",    "ExpRepairMaintEdit", "EstVacancyEdit",      "EstGSIEscalatorEdit", "EstOIncomeEscEdit",
        "EstExpensesEscEdit",  "ItmExpensesEscEdit", "ExpTaxPctEdit",       "ExpInsurancePctEdit", "ExpMgtFeePctEdit",
        "ItmOtherIncEscEdit",  "ItmGsiEscEdit"};
    // This direction checks that a box named by a change body exists as a line edit. Names that
    // belong to other pages are skipped.
    for (const TChangeBody& body : ChangeBodies())
        for (const char* name : body.controls)
            if (pageBoxes.contains(QLatin1String(name))) {
                ASSERT_NE(w<QLineEdit>(name), nullptr) << name;
            }
    // The other direction: each listed box must have a change body, and a single typed digit must
    // mark the property as changed.
    for (const QString& name : pageBoxes) {
        auto* edit = w<QLineEdit>(name.toLatin1().constData());
        ASSERT_NE(edit, nullptr) << name.toStdString();
        ASSERT_NE(ChangeBodyOf(name), nullptr) << name.toStdString();
        // Cleared for every box, so a mark left by the box before cannot count for this one.
        session().ClearPropChanged();
        edit->setFocus();
        // Puts the cursor at the end with nothing selected, so the digit is added to the text. The
        // keys are sent directly, so boxes on the hidden itemized tabs take them too.
        edit->end(false);
        typeText(edit, QStringLiteral("1"));
        EXPECT_TRUE(session().IsPropChanged()) << name.toStdString();
    }
}

// The two cases switch view and mode together, so the second undoes each choice left by the first.
TEST_F(IncExpPages, TheChoicesFollowThePropertyAndNoFillMarksItChanged) {
    const struct {
        bool itemized;
        TcfUseMonthYear mode;
        const char *view, *usingText, *caption;
    } cases[] = {
        {false, TcfUseMonthYear::cfUseMonth, "Estimated Income", "Monthly Numbers", " Estimated Monthly Income "},
        {true, TcfUseMonthYear::cfUseYear, "Itemized Income", "Annual Numbers", " Estimated Annual Income "},
    };
    for (const auto& c : cases) {
        TProperty p = sample();
        p.IR.cfUseItemizedIncome = c.itemized;
        p.IR.cfUseResIncMonthYear = c.mode;
        p.ER.cfUseItemizedExpenses = c.itemized;
        p.ER.cfUseExpMonthYear = c.mode;
        fm->FProp->Assign(p);
        // Assigning is not an edit here. The flag is cleared after it, so one found set later can
        // only come from showing a page.
        session().ClearPropChanged();
        // The income page is shown twice, so returning to a page that is already filled is checked
        // too.
        for (int page : {deIncomePage, deExpensesPage, deIncomePage}) {
            showPage(page);
            EXPECT_FALSE(session().IsPropChanged()) << page;
            // The loading flag must be off again after each showing.
            EXPECT_FALSE(fm->FLoadingInputTab);
        }
        EXPECT_EQ(text("IncEstItmCombo"), QLatin1String(c.view));
        EXPECT_EQ(text("IncMonthlyAnnualCombo"), QLatin1String(c.usingText));
        EXPECT_EQ(fm->tabControl(QStringLiteral("IncomeTabControl"))->currentIndex(), c.itemized ? 1 : 0);
        // The caption of the estimated side follows the mode even in the itemized case, where that
        // side is not in front.
        EXPECT_EQ(text("IncEstGSIGBLbl"), QLatin1String(c.caption));
        EXPECT_EQ(text("ExpMonthlyAnnualCombo"), QLatin1String(c.usingText));
        EXPECT_EQ(fm->tabControl(QStringLiteral("ExpensesTabControl"))->currentIndex(), c.itemized ? 1 : 0);
        EXPECT_EQ(text("EstGSIEdit"), c.mode == TcfUseMonthYear::cfUseMonth ? QStringLiteral("$5,000")
                                                                            : QStringLiteral("$60,000"));
        // Plain format stops QLabel from treating a text that looks like markup as rich text.
        EXPECT_EQ(w<QLabel>("EstGOIData")->textFormat(), Qt::PlainText);
        EXPECT_EQ(fm->FExpItmTabYear, 1);
    }

    // "Using" switched by the user: both pages follow.
    showPage(deIncomePage);
    // The last case left annual numbers, so this pick is a real change: 60,000 turns into 5,000,
    // and the captions of both income views change with it.
    pick("IncMonthlyAnnualCombo", QStringLiteral("Monthly Numbers"));
    EXPECT_EQ(text("IncEstGSIGBLbl"), QStringLiteral(" Estimated Monthly Income "));
    EXPECT_EQ(text("IncItmGSIGBLbl"), QStringLiteral(" Itemized Monthly Income "));
    EXPECT_EQ(text("EstGSIEdit"), QStringLiteral("$5,000"));
    EXPECT_EQ(GetIncMonthYearFromProp(*fm->FProp), TcfUseMonthYear::cfUseMonth);
    showPage(deExpensesPage);
    // Expenses keep a mode of their own, so this box is switched by its own pick; 18,000 / 12 then
    // shows as 1,500.
    pick("ExpMonthlyAnnualCombo", QStringLiteral("Monthly Numbers"));
    EXPECT_EQ(text("ExpEstExpGBLbl"), QStringLiteral(" Estimated Monthly Expenses"));
    EXPECT_EQ(text("EstExpEdit"), QStringLiteral("$1,500"));
    EXPECT_EQ(fm->FProp->ER.cfUseExpMonthYear, TcfUseMonthYear::cfUseMonth);
}

TEST_F(IncExpPages, TheNoticesComeAtEveryShowingUntilDoNotShowAgain) {
    fm->FProp->Assign(sample());
    // While a presentation runs no notice is offered.
    msgs().clear();
    // The third page gives the window another tab to move to, and it must stay silent as well.
    for (int page : {deIncomePage, deExpensesPage, deAssumePage})
        showPage(page);
    EXPECT_TRUE(msgs().messages().empty());
    cfRec.PresentationRunning = false;
    const struct {
        int page;
        const char *key, *caption;
    } cases[] = {{deIncomePage, "ExplainEstItmIncome", "Income"}, {deExpensesPage, "ExplainEstItmExpenses", "Expenses"}};
    for (const auto& c : cases) {
        msgs().clear();
        // Three answers are queued for four showings. The first two keep the notice alive and the
        // third ends it, so the fourth showing must bring none and the count is 3.
        msgs().answers({2, 2, 1});  // remind, remind, do not show again
        for (int i = 0; i < 4; ++i) {
            // Going through another page makes each round a real arrival at the page tested.
            showPage(deAssumePage);
            showPage(c.page);
        }
        int shown = 0;
        // Counted by caption, so a message from elsewhere does not disturb the number.
        for (const RecordedMessage& m : msgs().messages())
            if (m.caption == QLatin1String(c.caption)) {
                ++shown;
                EXPECT_TRUE(m.text.contains(QStringLiteral("View"))) << m.text.toStdString();
            }
        EXPECT_EQ(shown, 3) << c.key;
    }
    cfRec.PresentationRunning = true;
}

TEST_F(IncExpPages, ATypedMonthlyExpenseReachesTheDatabaseAndAnUntouchedOneStaysBitForBit) {
    const QString path = testHome() + QStringLiteral("/income_expense_pages.qadb");
    // Removes what a run that stopped early may have left; creating on top of it would keep old
    // rows.
    QFile::remove(path);
    ASSERT_TRUE(dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing));
    dbObj().CloseMainConnection();
    ASSERT_TRUE(dbObj().OpenMainConnection(path));
    // Reads the row anew each time, so the result is what was stored and not what the window
    // holds. It uses EXPECT because an ASSERT cannot stand in a function that returns a value.
    const auto stored = [&](qint64 id) {
        TProperty back;
        EXPECT_TRUE(GetPropFromDB(back, DM().MainConnection, id));
        return back.ER;
    };
    // A typed 1,100 a month is stored as 1,100 * 12 = 13,200. The second case shows 12,345.67 / 12
    // as "$1,029"; multiplying that text back would give 12,348, so the stored figure must survive
    // although the page is written. Percentages are stored as typed, without a factor of 12.
    const struct {
        TUseEstExpensesAs basis;
        double amount;
        const char *shown, *typed;
        double expected;
    } cases[] = {
        {TUseEstExpensesAs::AsDollars, 12000, "$1,000", "1,100", 13200},
        {TUseEstExpensesAs::AsDollars, 12345.67, "$1,029", nullptr, 12345.67},
        {TUseEstExpensesAs::AsPctGOI, 30.4, "30.4%", nullptr, 30.4},
        {TUseEstExpensesAs::AsPctGOI, 30.4, "30.4%", "31", 31},
    };
    for (const auto& c : cases) {
        TProperty p = sample();
        p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
        p.ER.cfUseEstExpensesAs = c.basis;
        p.ER.cfEstExpenses = c.amount;
        PropBundle b(p);
        qint64 id = 0;
        ASSERT_TRUE(AddNewPropToDB(b.ao, DM().MainConnection, id));
        TProperty loaded;
        // The window gets the property as read from the database, so the untouched cases compare
        // against a value that has already made the trip once.
        ASSERT_TRUE(GetPropFromDB(loaded, DM().MainConnection, id));
        fm->FProp->Assign(loaded);
        cfRec.PropTreeRecordCount = 1;
        session().ClearPropChanged();
        showPage(deAssumePage);
        showPage(deExpensesPage);
        EXPECT_EQ(text("EstExpCombo"), EstExpBasisStr(c.basis));
        EXPECT_EQ(text("EstExpEdit"), QLatin1String(c.shown));
        if (c.typed) {
            retype("EstExpEdit", QLatin1String(c.typed));
        } else {
            session().SetPropChanged();  // another box changed: the page is written whole
        }
        // Leaving the page is the step that writes it. In the untouched cases the flag set above
        // is what makes that write happen, and without it an unchanged row would prove nothing.
        showPage(deAssumePage);
        EXPECT_EQ(stored(id).cfEstExpenses, c.expected) << c.shown;
        EXPECT_EQ(stored(id).cfUseEstExpensesAs, c.basis);
    }
    // Closed before the file is removed, since some systems do not delete a file that is still
    // open.
    dbObj().CloseMainConnection();
    QFile::remove(path);
}

TEST_F(IncExpPages, ABasisChangeConvertsTheExpenseShownAndStoresItInTheNewBasis) {
    TProperty p = sample();  // a gross operating income of 60,000 a year
    // Without vacancy and other income the operating income is exactly 60,000, so 18,000 comes out
    // as a round 30 %.
    p.IR.cfEstVacancyPct = 0;
    p.IR.cfEstOIncome = 0;
    p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
    fm->FProp->Assign(p);
    showPage(deExpensesPage);
    EXPECT_EQ(text("EstExpEdit"), QStringLiteral("$1,500"));
    EXPECT_TRUE(w("EstExpensesEscEdit")->isVisible());

    // The shown 1,500 is set against 60,000 / 12 = 5,000. The property must take both the new
    // basis and the new amount; a 30 still read as dollars would be a different expense.
    pick("EstExpCombo", QStringLiteral("Percent of Gross Operating Income"));
    EXPECT_EQ(text("EstExpEdit"), QStringLiteral("30%"));
    EXPECT_EQ(fm->FProp->ER.cfUseEstExpensesAs, TUseEstExpensesAs::AsPctGOI);
    EXPECT_EQ(fm->FProp->ER.cfEstExpenses, 30);
    // A percentage grows with the income, so the escalator box gives way to a text that says so.
    EXPECT_FALSE(w("EstExpensesEscEdit")->isVisible());
    EXPECT_TRUE(w("EstExpEscTextLbl2")->isVisible());
    EXPECT_EQ(text("EstExpEscTextLbl2"), QStringLiteral("Escalated with"));
    EXPECT_EQ(text("EstExpEscTextLbl3"), QStringLiteral("Gross Operating Income"));

    // The way back: 30 % of 60,000 is 18,000 a year, shown as 1,500 for the month, with nothing
    // lost in the round trip.
    pick("EstExpCombo", QStringLiteral("Dollars"));
    EXPECT_EQ(text("EstExpEdit"), QStringLiteral("$1,500"));
    EXPECT_EQ(fm->FProp->ER.cfEstExpenses, 18000);
    EXPECT_TRUE(w("EstExpensesEscEdit")->isVisible());

    // Set on the property directly while the page is open. The conversion must then show zero
    // instead of dividing by no units.
    fm->FProp->DR.cfNumUnits = 0;
    pick("EstExpCombo", QStringLiteral("Dollars per unit"));
    EXPECT_EQ(text("EstExpEdit"), QStringLiteral("$0"));

    // An undefined basis: the message once, the box as it was.
    fm->FProp->ER.cfUseEstExpensesAs = static_cast<TUseEstExpensesAs>(9);
    // An unmistakable text that no calculation here yields, so finding it afterwards proves the
    // box was not written.
    w<QLineEdit>("EstExpEdit")->setText(QStringLiteral("$77"));
    msgs().clear();
    ShowEstExpenses();
    EXPECT_EQ(msgs().texts(),
              QStringList{QStringLiteral("Error: cfShowEstExp, GetcfEstExpeneseAndExpDollars, Invalid UseExpensesAs")});
    EXPECT_EQ(text("EstExpEdit"), QStringLiteral("$77"));
    // The loading flag has to be released on the error path too.
    EXPECT_FALSE(fm->FLoadingInputTab);
}

TEST_F(IncExpPages, TheLeaseButtonsStrikeOutWhatTheTenantPays) {
    TProperty p = sample();
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
    p.ERA[1].cfTaxesPctDol = 2400;
    p.ERA[1].cfInsurancePctDol = 1200;
    p.ERA[1].cfRepairMaint = 600;
    fm->FProp->Assign(p);
    showPage(deExpensesPage);
    EXPECT_TRUE(w("LeaseTypeGBPanel")->isVisible());
    EXPECT_EQ(text("ExpRepairMaintEdit"), QStringLiteral("$50"));
    // Looks at the font the widget really has, so it also covers the step from the fill to the
    // screen.
    const auto struck = [&](const char* name) { return w(name)->font().strikeOut(); };
    const struct {
        const char* radio;
        TLease lease;
        bool taxes, insurance, maintenance;
    } cases[] = {
        {"SingleNetRB", TLease::cfSingleNetLease, true, false, false},
        {"DoubleNetRB", TLease::cfDoubleNetLease, true, true, false},
        {"TripleNetRB", TLease::cfTripleNetLease, true, true, true},
        {"OtherNetRB", TLease::cfOtherLease, false, false, false},
    };
    // The order matters: the triple net lease strikes out all the checked boxes and the other
    // lease follows, so the last step proves that the lines are also taken away again.
    for (const auto& c : cases) {
        // click() runs the button's own handlers, so the lease type must reach the property
        // without any other call.
        w<QRadioButton>(c.radio)->click();
        QApplication::processEvents();
        EXPECT_EQ(fm->FProp->DR.cfLeaseType, c.lease) << c.radio;
        EXPECT_EQ(struck("ExpTaxDolEdit"), c.taxes) << c.radio;
        EXPECT_EQ(struck("ExpTaxAsLbl"), c.taxes) << c.radio;
        EXPECT_EQ(struck("ExpInsuranceDolEdit"), c.insurance) << c.radio;
        EXPECT_EQ(struck("ExpRepairMaintLbl"), c.maintenance) << c.radio;
        EXPECT_EQ(struck("ExpRepairMaintEdit"), c.maintenance) << c.radio;
    }
    // The income page's statistics captions and their help topics follow the type.
    showPage(deIncomePage);
    EXPECT_EQ(text("EstIncAveUnitLbl"), QStringLiteral("Ave Income/Unit"));
    EXPECT_EQ(fmTag(w("EstIncAveUnitLbl")), 1017);
    EXPECT_EQ(fmTag(w("ItmIncAveUnitLbl")), 1012);
    // The type changes while the income page is in front, so the next showPage() refreshes it by
    // the direct call and not through a tab change.
    fm->FProp->DR.cfPropType = TcfPropType::cfMultiFamily;
    showPage(deIncomePage);
    EXPECT_EQ(text("EstIncAveUnitLbl"), QStringLiteral("Ave Rent/Unit"));
    EXPECT_EQ(fmTag(w("EstIncAveUnitLbl")), 1014);
    EXPECT_EQ(fmTag(w("ItmIncAveUnitLbl")), 1011);
    showPage(deExpensesPage);
    EXPECT_FALSE(w("LeaseTypeGBPanel")->isVisible());
}

TEST_F(IncExpPages, TheItemizedSpinBoxChoosesTheMonthShown) {
    TProperty p = referenceR4();  // itemized income, monthly
    p.DR.cfAddress = QStringLiteral("4 Oak Court");
    p.DR.cfNumUnits = 4;
    fm->FProp->Assign(p);
    showPage(deIncomePage);
    auto* spin = w<QSpinBox>("ItmIncSpinBox");
    ASSERT_NE(spin, nullptr);
    // Despite the ending of its name, this control is a container, and the spin box sits inside
    // it.
    EXPECT_TRUE(w("ItmIncStatsLbl")->isAncestorOf(spin));
    spin->setValue(13);
    // Called directly, so the checks do not depend on when the spin box's own handler runs.
    ShowItmIncome();
    RoundDollarsScope rounding(true);
    EXPECT_EQ(text("ItmGSIDlg"), stcfDTMNb(fm->FAO->AR->cfGSIArrMonth[13]));
    // Month 13 is the first month of year 2, so the cash flow is a twelfth of that year's.
    EXPECT_EQ(text("ItmIncCashFlowData"), stcfDTMNb(fm->FAO->YAR->cfBeforeTaxCashFlowArrYear[2] / 12));
    EXPECT_EQ(text("ItmIncSpinBoxLbl"), QStringLiteral("Month"));
    EXPECT_EQ(text("IncItmGSIGBLbl"), QStringLiteral(" Itemized Monthly Income "));

    // Before the window's first showing the itemized page stays as it is.
    fm->FInitialized = false;
    // A marker text: if it is still there after both calls, neither of them wrote to the box.
    w<QLineEdit>("ItmGSIDlg")->setText(QStringLiteral("untouched"));
    ShowItmIncome();
    ShowIncomeTab();
    EXPECT_EQ(text("ItmGSIDlg"), QStringLiteral("untouched"));
    fm->FInitialized = true;
}

TEST_F(IncExpPages, PicturesOfBothPagesAtTheWindowsSize) {
    TProperty p = sample();
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
    // Taxes in dollars and insurance as a percentage put both kinds of entry into the expense
    // picture, and the commercial type brings in the lease panel.
    p.ERA[1].cfUseTaxesPct = false;
    p.ERA[1].cfTaxesPctDol = 2400;
    p.ERA[1].cfUseInsurancePct = true;
    p.ERA[1].cfInsurancePctDol = 0.5;
    p.ERA[1].cfRepairMaint = 600;
    p.DR.cfLeaseType = TLease::cfSingleNetLease;
    const struct {
        int page;
        bool itemized;
        const char* file;
        const char* tab;
    } shots[] = {
        {deIncomePage, false, "income_page_estimated.png", "EstIncTab"},
        {deIncomePage, true, "income_page_itemized.png", "EstIncTab"},
        {deExpensesPage, false, "expense_page_estimated.png", "EstExpTab"},
        {deExpensesPage, true, "expense_page_itemized.png", "EstExpTab"},
    };
    for (const auto& s : shots) {
        p.ER.cfUseItemizedExpenses = s.itemized;
        TProperty shown = p;
        // The sample has only estimated income, so the itemized income picture takes the other
        // property and gives it units and feet for its averages.
        if (s.page == deIncomePage && s.itemized) {  // a rent roll of four units
            shown = referenceR4();
            shown.DR.cfNumUnits = 4;
            shown.DR.cfSqFt = 3000;
        }
        fm->FProp->Assign(shown);
        showPage(deAssumePage);
        showPage(s.page);
        QApplication::processEvents();
        QWidget* tab = w(s.tab);
        ASSERT_NE(tab, nullptr);
        // The page scrolls down when it must, never sideways: every box
        // is reachable at the window's normal size.
        const char* content = s.page == deIncomePage ? (s.itemized ? "ItmIncRowScroll" : "EstIncRowScroll")
                                                     : (s.itemized ? "ExpItmRowScroll" : "ExpEstRowScroll");
        auto* scroll = w<QScrollArea>(content);
        ASSERT_NE(scroll, nullptr) << content;
        // Visible only if the right view is in front, so this also checks that the page followed
        // the property's choice.
        EXPECT_TRUE(scroll->isVisible()) << content;
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << content;
        // The narrowest width the content can take must fit the view. This would catch boxes cut
        // off at the side even if the scroll bar were switched off.
        EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width()) << content;
        // Only the saving is checked; the picture is not compared with another one.
        EXPECT_TRUE(fm->grab().save(pngPath(s.file)));
    }
}

}  // namespace
