// The first-mortgage editor on real widgets (offscreen): typing, exits, the
// pair rules, the type-dependent controls, OK, Cancel, Clear All, printing,
// and the main window's write into a real database file.
#include "common/ui/edit_binding.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/db_services.h"
#include "database/fixed_row.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "entry/mortgage/ed_mtg_buyer1.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "tests/common/ui/input_events.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/mortgage/mortgage_test_support.h"
#include "tests/support/test_env.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

using T = TcfMtgType;

// Holds one live dialog at a time and drives it the way a user would. A test builds a record,
// passes it to open(), types through typeInto() or the enter()/leave() steps, then compares three
// things: the text the controls show, the mortgage in the dialog's model, and the messages
// recorded by msgs(). Answers to prompts are queued before the action that raises them, because
// the prompt appears and is answered inside that action.
class Buyer1DialogTest : public MortgageEditorTest {
protected:
    // The dialog is destroyed before the base class tears down, so it never outlives what the base
    // fixture set up.
    void TearDown() override {
        m_fm.reset();
        MortgageEditorTest::TearDown();
    }
    // Each call replaces the dialog of the call before. Widget pointers from ed() and references
    // from mtg() that were taken earlier are dangling afterwards and have to be fetched again.
    TcfEdMtgBuyer1Fm& open(const TcfDataRec& dr) {
        m_fm = std::make_unique<TcfEdMtgBuyer1Fm>();
        m_fm->loadRecord(dr);
        m_fm->show();
        return *m_fm;
    }
    // A name that finds nothing is recorded as a failure, but the null pointer is still returned,
    // so the name must exist in the dialog before the result is used.
    QLineEdit* ed(const char* name) const {
        auto* e = m_fm->findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_TRUE(e) << name;
        return e;
    }
    // Looks for a label first and for an edit second, so one helper reads both kinds of control.
    // An unknown name fails the test and yields an empty string rather than stopping it.
    QString text(const char* name) const {
        if (auto* l = m_fm->findChild<QLabel*>(QString::fromLatin1(name)))
            return l->text();
        if (auto* e = m_fm->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        ADD_FAILURE() << "no control " << name;
        return QString();
    }
    // The user enters the edit, types over its text and leaves it.
    void enter(QLineEdit* e) {
        // The event is sent straight to the edit without moving the real keyboard focus, so this
        // works in a window that is not active. Code that asks which widget has the focus sees no
        // difference; a test that depends on that must use setFocus().
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(e, &in);
    }
    // Runs the exit bound to the edit directly, with no focus-out event, so the checks and the
    // storing have finished when this returns.
    void leave(QLineEdit* e) { EditModeBinding::of(e)->runExit(); }
    // A whole visit to one edit. Selecting everything first makes the typed keys replace the
    // formatted text, so "25" typed over "0.00%" is read as 25 and not appended to it.
    void typeInto(const char* name, const QString& typed) {
        QLineEdit* e = ed(name);
        enter(e);
        e->selectAll();
        typeText(e, typed);
        leave(e);
    }
    // This is a reference into the live model and follows each change. A test that compares before
    // and after must copy it into a TMortgage by value.
    const TMortgage& mtg() const { return m_fm->model().mtg(); }
    // 25 % down, 6 %, 30 years, typed into a dialog that shows modally.
    void typeLoan(TcfEdMtgBuyer1Fm* fm) {
        for (auto [name, typed] : {std::pair{"DownPmtPctEdit", "25"}, {"InterestRateEdit", "6"},
                                    {"AmortPeriodEdit", "30"}}) {
            QLineEdit* e = fm->findChild<QLineEdit*>(name);
            enter(e);
            e->selectAll();
            typeText(e, typed);
            leave(e);
        }
    }

    std::unique_ptr<TcfEdMtgBuyer1Fm> m_fm;
};

TEST_F(Buyer1DialogTest, TwentyFivePercentOfTwoHundredThousand) {
    open(purchaseRecord(200000));
    // The percent entry sets the other half of the pair and the loan: 25 % of 200,000 is 50,000,
    // which leaves 150,000 to borrow.
    typeInto("DownPmtPctEdit", "25");
    EXPECT_EQ(text("DownPmtDollarEdit"), "$50,000.00");
    EXPECT_EQ(text("DownPmtPctEdit"), "25.00%");
    EXPECT_EQ(text("InitialLoanAmountLbl"), "$150,000.00");
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 150000);
    typeInto("InterestRateEdit", "6");
    typeInto("AmortPeriodEdit", "30");
    // The term was never typed; the amortization entry filled it.
    EXPECT_EQ(text("TermEdit"), "30.0");
    EXPECT_EQ(text("LTVLbl"), "75.00%");
    // 150,000 at 0.5 % a month over 360 payments comes to 899.33. The loan to value above is
    // 150,000 / 200,000.
    EXPECT_EQ(text("MonthlyDebtServiceLbl"), "$899.33");
    EXPECT_EQ(text("TotalLoanAmountLbl"), "$150,000.00");
    EXPECT_EQ(text("PriceLbl"), "$200,000.00");
    EXPECT_EQ(text("PriceDescLbl"), "Purchase Price");
    EXPECT_EQ(text("lblLoanType"), " Fixed, Fully Amortized  1st Mtg. ");
    EXPECT_TRUE(m_fm->changed());
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
}

TEST_F(Buyer1DialogTest, OkRunsTheExitOfTheEditStillBeingTyped) {
    open(purchaseRecord(200000));
    // Real focus needs an active window, unlike the simulated entry used by typeInto().
    ASSERT_TRUE(showActive(m_fm.get()));
    typeInto("InterestRateEdit", "6");
    typeInto("AmortPeriodEdit", "30");
    QLineEdit* pct = ed("DownPmtPctEdit");
    pct->setFocus();
    ASSERT_TRUE(waitUntil([pct] { return pct->hasFocus(); }));
    pct->selectAll();
    typeText(pct, "25");
    // click() does not take the focus away from the percent edit, and leave() is not called. The
    // 25 can only reach the model if OK itself runs the exit that is still pending.
    m_fm->findChild<QPushButton*>("OkBtn")->click();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 25);
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 150000);
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
}

TEST_F(Buyer1DialogTest, EscapeAfterAChangeAsksLikeCancel) {
    open(completeRecord());
    typeInto("TermEdit", "25");
    // Queued before the key press, since the question is asked and answered while the key is being
    // handled. The number is the position of the button, counted from 1.
    msgs().answer(2);  // "&Discard the changes"
    pressKey(m_fm.get(), Qt::Key_Escape);
    ASSERT_EQ(msgs().messages().size(), 1u);
    EXPECT_EQ(msgs().messages()[0].caption, "Data Changed");
    EXPECT_EQ(m_fm->result(), QDialog::Rejected);
    EXPECT_FALSE(m_fm->isVisible());
}

TEST_F(Buyer1DialogTest, FreeingAChangedDialogAsksNothing) {
    open(completeRecord());
    typeInto("TermEdit", "25");
    // Destroying the dialog is not the same as cancelling it: the pending change is dropped
    // without the question that Escape or Cancel would ask.
    m_fm.reset();
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
}

TEST_F(Buyer1DialogTest, RefusedKeystrokesAreRemoved) {
    open(purchaseRecord());
    QLineEdit* pct = ed("DownPmtPctEdit");
    enter(pct);
    pct->selectAll();
    // The "x" is refused and told, and the "2" before it goes too: the box
    // shows its value again, all selected; it takes keys again after that.
    const QString shown = pct->text();
    typeText(pct, "2x");
    EXPECT_EQ(pct->text(), shown);
    EXPECT_EQ(pct->selectedText(), shown);
    // The refusal is finished only after pending events have run. The "5" typed then replaces the
    // selected text, so the box holds "5" alone.
    QApplication::processEvents();
    typeText(pct, "5");
    EXPECT_EQ(pct->text(), "5");
    QLineEdit* rate = ed("InterestRateEdit");
    rate->selectAll();
    // Running into the length limit differs from a refused character: the eighth key is dropped
    // and the seven before it stay.
    typeText(rate, "12345678");  // seven characters at most
    EXPECT_EQ(rate->text(), "1234567");
}

// Numbers above what a field can hold are refused as the edit is left, with a
// message; the edit shows the value it had, which stays.
TEST_F(Buyer1DialogTest, ADownPaymentOrRateAboveWhatIsPossibleIsRefused) {
    open(completeRecord());
    struct Case {
        const char* edit;
        const char* typed;
        const char* bounds;
    } const cases[] = {
        {"DownPmtPctEdit", "150", "0.00% and 100.00%"},
        {"InterestRateEdit", "250", "0.00% and 100.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // A copy of the whole mortgage, so the comparison below also catches a refused entry that
        // changed the other half of a pair or the loan amount.
        const TMortgage before = mtg();
        const QString shown = text(c.edit);
        msgs().clear();
        typeInto(c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(c.edit), shown);
        EXPECT_EQ(mtg(), before);
        // The two-argument form of arg() fills both places in one pass, so the percent signs
        // inside the inserted bounds are not taken for further place markers.
        EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("\"%1\" is not possible here: the value must lie between "
                                                             "%2.;The value stays as it was.")
                                                  .arg(QLatin1String(c.typed), QLatin1String(c.bounds))});
    }
    // 100 % down stands.
    msgs().clear();
    // The upper bound belongs to the range: 150 is refused above, exactly 100 is stored.
    typeInto("DownPmtPctEdit", "100");
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 100);
    EXPECT_TRUE(msgs().messages().empty());
}

// The loan finances at most the rehab on the property's rehab list: more is
// refused as the edit is left, with the reason and the range; the value
// stays. A stored state with more is refused at OK.
TEST_F(Buyer1DialogTest, FinancedRehabAboveTheRehabListIsRefused) {
    // Each case names the size of the rehab list, the text typed and the outcome. The cent above
    // the list and the exact total mark both sides of the limit.
    struct Case {
        const char* name;
        double list;
        const char* typed;
        double stored;  // what the loan holds afterwards; -1: refused
    };
    const Case cases[] = {
        {"above the list", 40000, "50,000", -1},
        {"a cent above", 40000, "40000.01", -1},
        {"all of the list", 40000, "40,000", 40000},
        {"part of it", 40000, "15000", 15000},
        {"no list", 0, "1", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcfDataRec dr = completeRecord();
        if (c.list > 0) {
            // The two items add up to the total set below, 35,000 + 5,000 = 40,000, so the list
            // and its total agree whichever of them is read.
            dr.ffRehabRecArr[1] = {QStringLiteral("Kitchen"), c.list - 5000};
            dr.ffRehabRecArr[2] = {QStringLiteral("Roof"), 5000};
            dr.ffRehabTotal = c.list;
        }
        // A start value other than zero shows that a refusal restores the old amount instead of
        // clearing it. In the "no list" case this 2,000 is itself above the limit of 0, yet it
        // stays: leaving the edit judges the newly typed number, not the one already stored.
        dr.cfMtgArr[1].MtgFinancedRehabCosts = 2000;
        open(dr);
        // Taken before the entry, to show that a refused amount does not get into the total loan
        // either.
        const QString loanShown = text("TotalLoanAmountLbl");
        msgs().clear();
        typeInto("FinancedRehabCostsEdit", QString::fromLatin1(c.typed));
        if (c.stored < 0) {
            EXPECT_DOUBLE_EQ(mtg().MtgFinancedRehabCosts, 2000);
            EXPECT_EQ(text("FinancedRehabCostsEdit"), "$2,000.00");
            EXPECT_EQ(text("TotalLoanAmountLbl"), loanShown);
            // The limit appears twice in the message, once as the estimated costs and once as the
            // end of the range; both come from the same %2.
            EXPECT_EQ(msgs().texts(),
                      QStringList{QStringLiteral("\"%1\" is not possible here: the loan can't finance more rehab than "
                                                 "the estimated rehab costs of %2: the value must lie between $0.00 "
                                                 "and %2.;The value stays as it was.")
                                      .arg(QLatin1String(c.typed), c.list > 0 ? QStringLiteral("$40,000.00")
                                                                              : QStringLiteral("$0.00"))});
        } else {
            EXPECT_DOUBLE_EQ(mtg().MtgFinancedRehabCosts, c.stored);
            EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
        }
    }

    // A stored 50,000 against a list of 40,000: OK says why and keeps the
    // dialog open; with 40,000 typed, OK takes it.
    TcfDataRec dr = completeRecord();
    dr.ffRehabRecArr[1] = {QStringLiteral("Kitchen"), 40000};
    dr.ffRehabTotal = 40000;
    dr.cfMtgArr[1].MtgFinancedRehabCosts = 50000;
    open(dr);
    msgs().clear();
    // Nothing was typed, so no exit has checked the 50,000 that came with the record. The check at
    // OK is the one that stops it.
    m_fm->OkBtnClick();
    EXPECT_NE(m_fm->result(), QDialog::Accepted);
    EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("Financed Rehab Costs of $50,000.00 are more than the "
                                                         "estimated rehab costs of $40,000.00, and the loan can't "
                                                         "finance more rehab than that.")});
    typeInto("FinancedRehabCostsEdit", QStringLiteral("40000"));
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(mtg().MtgFinancedRehabCosts, 40000);
}

TEST_F(Buyer1DialogTest, ATextThatIsNoNumberIsRefusedAndTheValueStays) {
    open(completeRecord());
    const double rate = mtg().MtgInterest;
    const QString shown = text("InterestRateEdit");
    msgs().clear();
    // The second point is refused as it is typed, which is why the expected message quotes "1.2."
    // and not the full text. The "3" after it has no effect: there is no second message and the
    // old rate stays.
    typeInto("InterestRateEdit", "1.2.3");
    EXPECT_DOUBLE_EQ(mtg().MtgInterest, rate);
    EXPECT_EQ(text("InterestRateEdit"), shown);
    // Also in an edit of a pair whose number was already 0.
    typeInto("ClosingCostsPctEdit", "5-");
    EXPECT_EQ(text("ClosingCostsPctEdit"), "0.00%");
    // The second decimal point is refused where it is typed.
    EXPECT_EQ(msgs().texts(), (QStringList{"\"1.2.\" can't be read as a number.;The value stays as it was.",
                                           "\"5-\" can't be read as a number.;The value stays as it was."}));
}

// A character refused in the down payment at 0 % leaves the box showing
// 0.00%, not blank, when it is left; Cancel then asks nothing.
TEST_F(Buyer1DialogTest, ARefusedCharacterAtNoDownPaymentShowsTheValueKept) {
    TcfDataRec dr = purchaseRecord(200000);
    dr.cfMtgArr[1].MtgDownPmtDollar = 0;
    dr.cfMtgArr[1].MtgDownPmtPct = 0;
    open(dr);
    ASSERT_EQ(text("DownPmtPctEdit"), "0.00%");
    msgs().clear();
    QLineEdit* pct = ed("DownPmtPctEdit");
    // The steps of typeInto() are written out here so that pending events can run between the
    // refusal and the exit. The exit then meets the box after the refusal is complete.
    enter(pct);
    pct->selectAll();
    typeText(pct, "$5");
    QApplication::processEvents();
    leave(pct);
    EXPECT_EQ(text("DownPmtPctEdit"), "0.00%");
    EXPECT_EQ(msgs().texts(), QStringList{"\"$\" can't be read as a number.;The value stays as it was."});
    // A refused entry must not count as a change, otherwise Cancel would ask about a record nobody
    // altered.
    EXPECT_FALSE(m_fm->changed());
}

TEST_F(Buyer1DialogTest, UnchangedExitsStoreNothingAndRunNoProjection) {
    TcfDataRec dr = purchaseRecord(200000);
    // The down payment is held in dollars with a stored percent of 0. The 20.00% in the box is
    // worked out for display, 40,000 / 200,000.
    dr.cfMtgArr[1].MtgDownPmtDollar = 40000;
    dr.cfMtgArr[1].MtgLoanAmountNotInclude = 160000;
    open(dr);
    EXPECT_EQ(text("DownPmtPctEdit"), "20.00%");
    const int projections = m_fm->model().recalcCount();
    // Both halves of the down payment are visited, along with edits of two other pairs. Passing
    // through must not turn the displayed 20 % into a stored percent, which would switch the loan
    // from a dollar to a percent down payment.
    for (const char* name : {"DownPmtPctEdit", "DownPmtDollarEdit", "ClosingCostsPctEdit", "LoanPointsDollarEdit"}) {
        QLineEdit* e = ed(name);
        enter(e);
        leave(e);
    }
    EXPECT_EQ(m_fm->model().recalcCount(), projections);
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtDollar, 40000);
    // Still 0 although the box shows 20.00%: the displayed percent was not written back.
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 0);
    EXPECT_DOUBLE_EQ(mtg().MtgLoanAmountNotInclude, 160000);

    // A percent entry, then the dollars changed by one cent: dollars again.
    typeInto("DownPmtPctEdit", "25");
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 25);
    // The half typed last decides. The percent goes back to 0, the dollars hold 50,000.01, and the
    // loan becomes 200,000 - 50,000.01 = 149,999.99.
    typeInto("DownPmtDollarEdit", "50000.01");
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 0);
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtDollar, 50000.01);
    EXPECT_NEAR(mtg().MtgLoanAmountNotInclude, 149999.99, 1e-9);
    EXPECT_GT(m_fm->model().recalcCount(), projections);
}

TEST_F(Buyer1DialogTest, OkStoresTheBaseLoanFromThePairRule) {
    TcfDataRec dr = completeRecord();
    // The price is picked so that the percent ends in half a cent: 123,457 x 0.175 = 21,604.975.
    // The exact loan is 101,852.025, while subtracting the rounded display would give 101,852.02,
    // far outside the tolerance used below.
    dr.cfBuyerPrice = 123457;
    dr.cfMtgArr[1].MtgDownPmtPct = 0;
    dr.cfMtgArr[1].MtgDownPmtDollar = 30000;
    open(dr);
    typeInto("DownPmtPctEdit", "17.5");
    EXPECT_EQ(text("DownPmtDollarEdit"), "$21,604.98");  // 21,604.975 to the cent
    m_fm->OkBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Accepted);
    // Not 123,457 less the $21,604.98 shown.
    EXPECT_NEAR(mtg().MtgLoanAmountNotInclude, 101852.025, 1e-9);
}

TEST_F(Buyer1DialogTest, AmortizationAndTermAndTypeControls) {
    open(purchaseRecord());
    // With no term in the record, the amortization entry supplies it.
    typeInto("AmortPeriodEdit", "30");
    EXPECT_EQ(text("TermEdit"), "30.0");
    EXPECT_DOUBLE_EQ(mtg().MtgTerm, 30);

    TcfDataRec dr = purchaseRecord();
    // A term that is already there is kept: 30 years of amortization with the loan due after 15.
    dr.cfMtgArr[1].MtgTerm = 15;
    open(dr);
    typeInto("AmortPeriodEdit", "30");
    EXPECT_DOUBLE_EQ(mtg().MtgTerm, 15);
    EXPECT_DOUBLE_EQ(mtg().MtgAmortPeriod, 30);
    // isVisibleTo() asks whether the control would show whenever the dialog does, so it tests the
    // hiding by loan type and not the state of the window.
    EXPECT_FALSE(m_fm->findChild<QLineEdit*>("InterestOnlyMonthsEdit")->isVisibleTo(m_fm.get()));

    // Interest that accrues has no monthly payment and no amortization, so both read N/A and the
    // edit is hidden.
    open(completeRecord(T::FixedInterestToAccrue));
    EXPECT_EQ(text("MonthlyDebtServiceLbl"), "N/A");
    EXPECT_EQ(text("AmortYearsLbl"), "N/A");
    EXPECT_FALSE(ed("AmortPeriodEdit")->isVisibleTo(m_fm.get()));

    open(completeRecord(T::FixedInterestOnly));
    EXPECT_EQ(text("AmortYearsLbl"), "N/A");
    // 150,000 x 6 % / 12 = 750, with no principal in the payment.
    EXPECT_EQ(text("MonthlyDebtServiceLbl"), "$750.00");  // interest only
    const QString loan = text("TotalLoanAmountLbl");
    // For this type mortgage insurance does not take hold. Both halves of both pairs must read
    // zero after the entries, and the total loan must not grow by an up-front premium.
    typeInto("MtgInsUpFrontPctEdit", "1");
    typeInto("MtgInsMonthlyDollarEdit", "50");
    for (const char* name : {"MtgInsUpFrontPctEdit", "MtgInsMonthlyPctEdit"})
        EXPECT_EQ(text(name), "0.00%") << name;
    for (const char* name : {"MtgInsUpFrontDollarEdit", "MtgInsMonthlyDollarEdit"})
        EXPECT_EQ(text(name), "$0.00") << name;
    EXPECT_EQ(text("TotalLoanAmountLbl"), loan);

    open(completeRecord(T::FixedInterestOnlyFirst));
    EXPECT_TRUE(ed("InterestOnlyMonthsEdit")->isVisibleTo(m_fm.get()));
    EXPECT_EQ(text("InterestOnlyMonthsEdit"), "24");
    EXPECT_EQ(text("AmortYearsLbl"), "Years");
}

TEST_F(Buyer1DialogTest, UntickingFinancedClosingCosts) {
    TcfDataRec dr = completeRecord();
    dr.cfMtgArr[1].MtgClosingCostsPct = 2;
    dr.cfMtgArr[1].MtgClosingCostsInclude = true;
    open(dr);
    // The percent is taken of the price, not of the loan: 2 % of 200,000 is 4,000, so 150,000
    // becomes 154,000. Two percent of the loan would have given 153,000.
    EXPECT_EQ(text("TotalLoanAmountLbl"), "$154,000.00");
    EXPECT_EQ(text("ClosingCostsDescLbl"), "+ Cap. Closing Costs");
    // The texts are read before the click because the same labels show other values after it. Loan
    // to value falls from 154,000 / 200,000 = 77 % to 75 %, and the payment falls with the loan.
    const QString ltv = text("LTVLbl");
    const QString service = text("MonthlyDebtServiceLbl");
    m_fm->findChild<QCheckBox*>("ClosingCostsIncludeCB")->click();
    EXPECT_EQ(text("TotalLoanAmountLbl"), "$150,000.00");
    EXPECT_EQ(text("ClosingCostsDescLbl"), "Cap Closing Costs");
    EXPECT_EQ(ltv, "77.00%");
    EXPECT_EQ(text("LTVLbl"), "75.00%");
    EXPECT_EQ(service, "$923.31");
    EXPECT_EQ(text("MonthlyDebtServiceLbl"), "$899.33");
    EXPECT_FALSE(mtg().MtgClosingCostsInclude);
    EXPECT_TRUE(m_fm->changed());
}

TEST_F(Buyer1DialogTest, CancelWithoutAndWithChanges) {
    open(completeRecord());
    m_fm->CancelBtnClick();
    EXPECT_EQ(m_fm->result(), QDialog::Rejected);
    EXPECT_FALSE(m_fm->isVisible());
    EXPECT_TRUE(msgs().messages().empty());

    // Save after Cancel runs OK's checks and keeps the dialog open.
    TcfDataRec noTerm = completeRecord();
    // The missing term makes OK refuse, and the rate typed next makes the dialog count as changed,
    // so that Cancel has something to ask about.
    noTerm.cfMtgArr[1].MtgTerm = 0;
    open(noTerm);
    typeInto("InterestRateEdit", "6.5");
    msgs().answer(1);  // "&Save the changes"
    m_fm->CancelBtnClick();
    // Two messages in order: the question from Cancel, then the refusal from the OK checks that
    // the answer "Save" started.
    ASSERT_EQ(msgs().messages().size(), 2u);
    EXPECT_EQ(msgs().messages()[0].caption, "Data Changed");
    EXPECT_EQ(msgs().messages()[0].buttons, (QStringList{"&Save the changes", "&Discard the changes"}));
    EXPECT_EQ(msgs().messages()[1].text, "Term (Due Date) is missing");
    EXPECT_TRUE(m_fm->isVisible());

    // A negative rate: its exit refuses it with the rate's range, and OK then
    // takes the loan as it was.
    open(completeRecord());
    msgs().clear();
    typeInto("InterestRateEdit", "-2");
    // The refused -2 left the old rate in place, so OK finds a complete loan and closes without a
    // further message.
    m_fm->OkBtnClick();
    EXPECT_EQ(msgs().texts(), QStringList{"\"-2\" is not possible here: the value must lie between 0.00% and "
                                          "100.00%.;The value stays as it was."});
    EXPECT_FALSE(m_fm->isVisible());
}

TEST_F(Buyer1DialogTest, ExecuteReturnsOnlyOnOkAndWritesMortgageOne) {
    const TcfDataRec original = purchaseRecord(200000);
    // Discard after a change: False, record untouched.
    TcfDataRec dr = original;
    // Has to be set up before ExecuteEdMtgBuyer1 is called, since that call does not return until
    // the dialog closes. The callback acts on the dialog from inside the modal loop.
    whenModalOfClass<TcfEdMtgBuyer1Fm>([this](TcfEdMtgBuyer1Fm* fm) {
        QLineEdit* pct = fm->findChild<QLineEdit*>("DownPmtPctEdit");
        enter(pct);
        pct->selectAll();
        typeText(pct, "25");
        leave(pct);
        msgs().answer(2);  // "&Discard the changes"
        fm->findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_FALSE(ExecuteEdMtgBuyer1(dr));
    EXPECT_EQ(dr, original);

    // OK: True, mortgage 1 as the dialog had it, nothing else changed.
    TMortgage shown;
    whenModalOfClass<TcfEdMtgBuyer1Fm>([&, this](TcfEdMtgBuyer1Fm* fm) {
        typeLoan(fm);
        fm->findChild<QPushButton*>("OkBtn")->click();
        // Copied inside the callback because the dialog belongs to ExecuteEdMtgBuyer1 and can't be
        // counted on after that call returns.
        shown = fm->model().mtg();
    });
    EXPECT_TRUE(ExecuteEdMtgBuyer1(dr));
    EXPECT_EQ(dr.cfMtgArr[1], shown);
    EXPECT_DOUBLE_EQ(dr.cfMtgArr[1].MtgLoanAmountNotInclude, 150000);
    // The original record with only mortgage 1 exchanged. Comparing whole records shows that OK
    // wrote nothing else, the second mortgage included.
    TcfDataRec expected = original;
    expected.cfMtgArr[1] = shown;
    EXPECT_EQ(dr, expected);
}

TEST_F(Buyer1DialogTest, AfterOkTheWriteStoresTheBaseLoanInTheDatabase) {
    // Declared first and so destroyed last: the directory with the database file is removed after
    // the other local objects are gone.
    QTemporaryDir dir(testHome() + QStringLiteral("/mtg-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(dbCheckTablesAndIndexes(dir.path() + QStringLiteral("/mtg.qadb"), DbOpenMode::CreateIfMissing));
    SqliteDb& db = DM().MainConnection;
    DbRow row;
    ASSERT_TRUE(dbOpenSchemaTable(db, row, kPrTbl1Def));
    // The property row must exist before the write, because its key goes into the record as prID1
    // and is used again to read the property back.
    ASSERT_TRUE(row.insert());
    ASSERT_TRUE(row.post());

    TProperty prop;
    prop.DR = purchaseRecord(200000);
    prop.DR.prID1 = int(row.key());
    // The database is new and has no mortgage rows, so neither loan may bring along an id from the
    // sample record.
    prop.DR.cfMtgArr[1].mtID = 0;
    prop.DR.cfMtgArr[2].mtID = 0;
    whenModalOfClass<TcfEdMtgBuyer1Fm>([&, this](TcfEdMtgBuyer1Fm* fm) {
        typeLoan(fm);
        fm->findChild<QPushButton*>("OkBtn")->click();
    });
    ASSERT_TRUE(ExecuteEdMtgBuyer1(prop.DR));
    // What the main window's mortgage button does on True: the property's write.
    TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(UpdatePropInDB(ao, db));

    // An empty property, so whatever it holds after the read came from the database and not from
    // the object that was written.
    TProperty back;
    ASSERT_TRUE(GetPropFromDB(back, db, row.key()));
    EXPECT_DOUBLE_EQ(back.DR.cfMtgArr[1].MtgLoanAmountNotInclude, 150000);
    EXPECT_DOUBLE_EQ(back.DR.cfMtgArr[1].MtgInterest, 6);
    EXPECT_DOUBLE_EQ(back.DR.cfMtgArr[1].MtgDownPmtPct, 25);
    // Reads the column directly, so the stored amount is checked without relying on GetPropFromDB.
    // The file holds one property, so the mortgage number is enough to pick the row.
    SqlStatement q(db, QStringLiteral("SELECT MtgLoanAmountNotInclude FROM mtTbl WHERE MtgNumber = 1"));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.asDbl(QStringLiteral("MtgLoanAmountNotInclude")), 150000);
    // The statement is finalized before the connection closes, since SQLite does not fully close a
    // connection that still has open statements.
    q.finalize();
    dbCloseConnection(db);
}

TEST_F(Buyer1DialogTest, PrintAmortTableLeavesTheDialogAsItWas) {
    open(completeRecord());
    const TMortgage before = mtg();
    const QString loan = text("TotalLoanAmountLbl");
    m_fm->findChild<QPushButton*>("PrintMtgBtn")->click();
    ASSERT_EQ(recordedAmortPrints().size(), 1u);
    EXPECT_EQ(recordedAmortPrints()[0].mtgSelector, 1);
    EXPECT_EQ(recordedAmortPrints()[0].option, 0);
    EXPECT_EQ(recordedAmortPrints()[0].printingAmortTableYears, 30);
    // The flag is on while the report runs and off again once the click returns, as the check on
    // the shared printing state below shows.
    EXPECT_TRUE(recordedAmortPrints()[0].printingAmortTable);
    EXPECT_EQ(recordedAmortPrints()[0].mtg1, before);
    EXPECT_FALSE(amortTablePrinting().PrintingAmortTable);
    EXPECT_EQ(mtg(), before);
    EXPECT_EQ(text("TotalLoanAmountLbl"), loan);

    // Interest only: the term's years; a failing report still clears the flag.
    TcfDataRec io = completeRecord(T::FixedInterestOnly);
    // An interest-only loan has no amortization period to print, so the table covers the term,
    // here 10 years where the first loan gave 30.
    io.cfMtgArr[1].MtgTerm = 10;
    open(io);
    m_fm->findChild<QPushButton*>("PrintMtgBtn")->click();
    ASSERT_EQ(recordedAmortPrints().size(), 2u);
    EXPECT_EQ(recordedAmortPrints()[1].printingAmortTableYears, 10);
    // Replaces the recording service with one that throws. The click handler has to catch the
    // exception, report it, clear the flag and leave the dialog open.
    mortgageEditorServices().printMtgAmortization = [](int, int, TPropGO&) { throw std::runtime_error("no printer"); };
    m_fm->findChild<QPushButton*>("PrintMtgBtn")->click();
    EXPECT_FALSE(amortTablePrinting().PrintingAmortTable);
    EXPECT_EQ(msgs().texts(), QStringList{"Exception: PrintMtgBtnClick, no printer"});
    EXPECT_TRUE(m_fm->isVisible());
}

TEST_F(Buyer1DialogTest, DebugPopulateOnlyInDebugModeAndClearAll) {
    open(completeRecord());
    EXPECT_FALSE(m_fm->findChild<QPushButton*>("DebugBtn")->isVisibleTo(m_fm.get()));
    for (const char* word : {"Debugging", "CreateBlankDb"}) {
        // The parameters are set before open(), so a new dialog is built under each word. Either
        // word alone is enough to show the button.
        sySetParams({QString::fromLatin1(word)});
        open(completeRecord());
        EXPECT_TRUE(m_fm->findChild<QPushButton*>("DebugBtn")->isVisibleTo(m_fm.get())) << word;
    }
    // The parameters are shared state, so they are emptied again before the rest of the test opens
    // its dialog.
    sySetParams({});

    TcfDataRec dr = completeRecord(T::FixedInterestOnlyFirst);
    open(dr);
    const TMortgage before = mtg();
    msgs().answer(2);  // No
    m_fm->findChild<QPushButton*>("ClearBtn")->click();
    EXPECT_EQ(msgs().messages().back().text, "Clear all edits?");
    EXPECT_EQ(mtg(), before);
    EXPECT_EQ(text("DownPmtPctEdit"), "25.00%");
    msgs().answer(1);  // Yes
    m_fm->findChild<QPushButton*>("ClearBtn")->click();
    // Clearing keeps what identifies the loan, its type and its id, and sets the entered values to
    // zero.
    EXPECT_EQ(mtg().MtgType, T::FixedInterestOnlyFirst);
    EXPECT_EQ(mtg().mtID, 7);
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 0);
    EXPECT_DOUBLE_EQ(mtg().MtgInterest, 0);
    EXPECT_EQ(text("DownPmtPctEdit"), "0.00%");

    m_fm->DebugBtnClick();
    // The sample is 20 % down, which at a price of 200,000 gives the loan of 160,000 checked
    // below. The 24 interest-only months belong to the loan type that Clear All left in place.
    EXPECT_DOUBLE_EQ(mtg().MtgDownPmtPct, 20);
    EXPECT_EQ(mtg().MtgInterestOnlyMonths, 24);
    EXPECT_EQ(text("InterestOnlyMonthsEdit"), "24");
    EXPECT_EQ(text("InitialLoanAmountLbl"), "$160,000.00");
}

TEST_F(Buyer1DialogTest, AnotherTypeReportsAtEveryRefreshAndStaysUsable) {
    open(completeRecord(T::ArmFullyAmortized));
    EXPECT_EQ(msgs().count("Error: cfEdMtgBuyer, InvalidMtgType"), 1);
    // The report does not block editing: the term is stored, and the refresh that follows the
    // entry reports the type a second time.
    typeInto("TermEdit", "20");
    EXPECT_EQ(msgs().count("Error: cfEdMtgBuyer, InvalidMtgType"), 2);
    EXPECT_DOUBLE_EQ(mtg().MtgTerm, 20);
    m_fm->DebugBtnClick();
    EXPECT_EQ(msgs().count("Error: cfEdMtgBuyer, InvalidMtgType"), 4);  // the sample and its refresh
    EXPECT_TRUE(m_fm->isVisible());
}

TEST_F(Buyer1DialogTest, CaptionsOpenTheirHelpTopics) {
    std::vector<int> topics;
    // The hook is installed before the dialog opens and writes to a local vector by reference, so
    // it is valid only while this test body runs.
    commonServices().upward.showHelpNum = [&](int n) { topics.push_back(n); };
    open(completeRecord());
    for (const char* name : {"DownPmtDescLbl", "InterestRateDescLbl", "LTVDescLbl", "PriceDescLbl"}) {
        auto* l = m_fm->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(l) << name;
        clickAt(l, QPoint(2, 2));
    }
    // Topics arrive in the order of the clicks, so each number belongs to the label at the same
    // position in the list above.
    EXPECT_EQ(topics, (std::vector<int>{354, 55, 54, 353}));
}

// The interest-only months open their own topic, the first loan's amount the
// topic of a buyer's loan amount.
TEST_F(Buyer1DialogTest, TheInterestOnlyMonthsAndTheLoanAmountOpenTheirTopics) {
    std::vector<int> topics;
    commonServices().upward.showHelpNum = [&](int n) { topics.push_back(n); };
    TcfDataRec dr = completeRecord(T::FixedInterestOnlyFirst);
    dr.cfMtgArr[1].MtgInterestOnlyMonths = 24;
    open(dr);
    // The layout has to settle after the controls for this type are shown; until then a label may
    // not yet be where the click goes.
    QApplication::processEvents();
    for (const char* name : {"InterestOnlyMonthsDescLbl", "TotalLoanAmountDescLbl", "InitialLoanAmountDescLbl"}) {
        auto* l = m_fm->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(l) << name;
        ASSERT_TRUE(l->isVisible()) << name;
        clickAt(l, QPoint(2, 2));
    }
    EXPECT_EQ(topics, (std::vector<int>{426, 1420, 1387}));
}

TEST_F(Buyer1DialogTest, LooksRightOffscreen) {
    TcfDataRec dr = completeRecord();
    dr.cfMtgArr[1].MtgClosingCostsPct = 2;
    dr.cfMtgArr[1].MtgClosingCostsInclude = true;
    dr.cfMtgArr[1].MtgPointsPct = 1;
    // The discount analysis changes the price caption and brings in the market price. Together
    // with the interest-only months it shows controls that the plain record leaves hidden, which
    // makes the layout check stricter.
    dr.cfAnalType = TcfAnalType::cfDiscount;
    dr.cfAcquirePrice = 200000;
    dr.cfMarketPrice = 220000;
    dr.cfMtgArr[1].MtgType = T::FixedInterestOnlyFirst;
    dr.cfMtgArr[1].MtgInterestOnlyMonths = 24;
    open(dr);
    QApplication::processEvents();  // the layout after the first refresh's hiding and showing
    const QImage image = m_fm->grab().toImage();
    EXPECT_TRUE(hasSeveralColours(image));
    EXPECT_EQ(text("PriceDescLbl"), "Disc. Purchase Price");
    EXPECT_TRUE(m_fm->findChild<QLabel*>("MarketPriceLbl")->isVisible());
    // Every control lies inside the dialog.
    for (QWidget* w : m_fm->findChildren<QWidget*>()) {
        // The position check covers the visible line edits; other widgets are passed over.
        if (!w->isVisibleTo(m_fm.get()) || qobject_cast<QLineEdit*>(w) == nullptr)
            continue;
        // An edit may sit inside a nested container, so its corner is converted to dialog
        // coordinates before the comparison.
        const QRect r(w->mapTo(m_fm.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(m_fm->rect().contains(r)) << w->objectName().toStdString();
    }
    // The picture is saved for viewing only when the variable is set. The directory must already
    // exist, as saving an image does not create it.
    if (const char* out = std::getenv("QA_GRAB_DIR"))
        image.save(QString::fromLocal8Bit(out) + QStringLiteral("/ed_mtg_buyer1.png"));
}

}  // namespace
