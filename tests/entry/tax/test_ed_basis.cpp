// "Allocation of Basis" as a user meets it: the parts typed in percents or
// dollars with the other unit beside them, the totals check on OK and on
// Cancel's save choice (the dialog stays open on a wrong sum), the mode
// switch with its question and the blank item, "Clear all edits".
#include "common/ui/list_helpers.h"
#include "entry/tax/ed_basis.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/tax/tax_dialog_support.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The semicolon and the quotes are part of the expected text. Only the switch from percents to
// dollars has its question spelled out, because the way back is tested with empty edits, where
// nothing is asked.
const QString kToDollars = QStringLiteral("Clear edits and switch edit mode;from \"Percent\" to \"Dollars\"?");
const QString kClearAll = QStringLiteral("Clear Land, Improvements, and Personal?");

// Takes the sum as text, not as a number, so that a case also fixes the two decimals: "99.80"
// gives "add up to 99.80%,", and a message ending in "99.8%," would not match.
QString sumMessage(const char* sum) {
    return QStringLiteral("Land, Improvements, and Personal;add up to %1%,;but should add up to 100%.")
        .arg(QString::fromLatin1(sum));
}

// The three parts are in the unit that pct selects: 20, 75, 5 with true, or 40000, 150000, 10000
// with false for a basis of 200000. Parts left out are zero, which the dialog shows as empty
// edits.
TcfDataRec stored(bool pct, double land = 0, double improv = 0, double personal = 0, bool roundDollars = false) {
    TcfDataRec dr;
    dr.cfUseBasisPct = pct;
    dr.cfLand = land;
    dr.cfImprov = improv;
    dr.cfPersonal = personal;
    dr.cfRoundDollars = roundDollars;
    return dr;
}

// Runs the dialog on dr; the action drives it and must close it.
bool runBasis(TcfDataRec& dr, double basis, std::function<void(TedBasisFm*)> action) {
    // The action has to be registered first: ExecuteEdBasis returns its result only once the
    // dialog has closed, so nothing after that call could still drive it.
    whenModalOfClass<TedBasisFm>(std::move(action));
    return ExecuteEdBasis(dr, basis);
}

// Closes a dialog still open without keeping anything.
void discardIfOpen(TedBasisFm* fm) {
    // Leaves before scripting an answer when OK or a save has already closed the dialog. Otherwise
    // an answer would be left waiting for a question that never comes.
    if (!fm->isVisible())
        return;
    // The answer is scripted ahead of the click, because the question is put and answered while
    // click() is still running.
    testMessages().answer(2);  // "&Discard the changes"
    fm->CancelBtn->click();
}

// Starts from an empty message record and fails a test at its end if a question came up that no
// answer was scripted for. A test that scripts nothing therefore also proves that nothing was
// asked.
class BasisDialog : public testing::Test {
protected:
    void SetUp() override { testMessages().clear(); }
    void TearDown() override { EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join('|').toStdString(); }
};

// Sends the same sums through both ways of keeping the edits, OK and the save choice of Cancel,
// and expects the same check, message and result from them.
TEST_F(BasisDialog, ThePartsMustAddUpOnOkAndOnSave) {
    struct Case {
        const char* land;
        const char* improv;
        const char* personal;
        bool ok;
        const char* sum;
    };
    // The second and third rows enclose the tolerance: 20 + 75 + 4.95 = 99.95 passes, while 20 +
    // 75 + 4.8 = 99.80 is refused. In the last row the part left empty counts as zero, so the sum
    // is 20 + 60 = 80.
    const Case cases[] = {
        {"20", "75", "5", true, ""},
        {"20", "75", "4.95", true, ""},
        {"20", "75", "4.8", false, "99.80"},
        {"20", "60", "", false, "80.00"},
    };
    for (bool viaSave : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.land << "/" << c.improv << "/" << c.personal
                                            << (viaSave ? " saved from Cancel" : " OK"));
            // SetUp runs once for the whole test, not once per case, so the record is emptied
            // here. The count below would otherwise include messages of earlier cases.
            testMessages().clear();
            TcfDataRec dr = stored(true);
            // Declared outside the action and filled inside it, since the form can be asked only
            // while the dialog is running.
            bool stayedOpen = false;
            const bool result = runBasis(dr, 200000, [&](TedBasisFm* fm) {
                retype(fm->LandEdit, c.land);
                retype(fm->ImprovEdit, c.improv);
                retype(fm->PersonalEdit, c.personal);
                if (viaSave) {
                    testMessages().answer(1);  // "&Save the changes"
                    fm->CancelBtn->click();
                } else {
                    fm->OKBtn->click();
                }
                // Must be read before discardIfOpen, which closes a refused dialog and would make
                // this false in both outcomes.
                stayedOpen = fm->isVisible();
                discardIfOpen(fm);
            });
            // For a refused sum the false comes from discardIfOpen: the check itself gives no
            // result, it keeps the dialog open until something else closes it.
            EXPECT_EQ(result, c.ok);
            EXPECT_EQ(stayedOpen, !c.ok);
            EXPECT_EQ(testMessages().count(sumMessage(c.sum)), c.ok ? 0 : 1) << testMessages().texts().join('|').toStdString();
            if (c.ok) {
                EXPECT_DOUBLE_EQ(dr.cfLand, 20);
                EXPECT_DOUBLE_EQ(dr.cfImprov, 75);
                // Compared with the typed text, so 4.95 must be stored as 4.95. The tolerance
                // accepts the sum of 99.95 but does not top a part up to reach 100.
                EXPECT_DOUBLE_EQ(dr.cfPersonal, QString::fromLatin1(c.personal).toDouble());
                EXPECT_TRUE(dr.cfUseBasisPct);
            } else {
                EXPECT_DOUBLE_EQ(dr.cfLand, 0);  // the caller's record changes only on a close with OK
            }
        }
    }
}

// Clears a filled dialog in either mode and confirms it. OK lets three empty parts through
// although they add up to 0 and not to 100%, so "no allocation" can be stored.
TEST_F(BasisDialog, EmptiedPartsAreStoredAsZerosInTheModeShown) {
    for (bool pct : {true, false}) {
        SCOPED_TRACE(pct ? "percent" : "dollars");
        testMessages().clear();
        // Both records describe the same split of 200000: 20% is 40000, 75% is 150000 and 5% is
        // 10000.
        TcfDataRec dr = pct ? stored(true, 20, 75, 5) : stored(false, 40000, 150000, 10000);
        const bool result = runBasis(dr, 200000, [](TedBasisFm* fm) {
            // Asks the form's own record for the mode, as the action captures nothing from the
            // loop.
            EXPECT_EQ(fm->ModeCombo->currentText(), fm->FDR.cfUseBasisPct ? "Edit Percent" : "Edit Dollars");
            testMessages().answer(1);  // Yes
            fm->ClearBtn->click();
            EXPECT_EQ(fm->LandEdit->text(), "");
            // An empty total looks different in the two modes: nothing at all in percents, "$0.00"
            // in dollars.
            EXPECT_EQ(fm->LeftTotalPanel->text(), fm->FDR.cfUseBasisPct ? "" : "$0.00");
            fm->OKBtn->click();
            discardIfOpen(fm);
        });
        EXPECT_TRUE(testMessages().has(kClearAll));
        EXPECT_TRUE(result);
        // Clearing empties the parts but must not fall back to a default mode.
        EXPECT_EQ(dr.cfUseBasisPct, pct);
        EXPECT_EQ(dr.cfLand, 0);
        EXPECT_EQ(dr.cfImprov, 0);
        EXPECT_EQ(dr.cfPersonal, 0);
    }

    // Answering No keeps the parts.
    TcfDataRec dr = stored(true, 20, 80);
    // No leaves the form unchanged, so the Cancel that follows closes without a second question.
    // If one came, it would have no scripted answer and TearDown would report it.
    EXPECT_FALSE(runBasis(dr, 1000, [](TedBasisFm* fm) {
        testMessages().answer(2);  // No
        fm->ClearBtn->click();
        EXPECT_EQ(fm->LandEdit->text(), "20.00%");
        fm->CancelBtn->click();
    }));
}

// Types one part in the unit being edited and checks its counterpart, both totals and the basis.
// With a single part filled, each total has to equal that part.
TEST_F(BasisDialog, ThePanelsShowTheOtherUnit) {
    struct Case {
        const char* label;
        bool pct;
        bool roundDollars;
        double basis;
        const char* typed;
        const char* edit;        // the edit after leaving it
        const char* panel;       // LandPanel
        const char* basisPanel;
        const char* leftTotal;
        const char* rightTotal;
    };
    // 25% of 200000 is $50,000, and 50000 of 200000 is 25% again. With a zero basis the two modes
    // differ: 25% of 0 is still "$0.00", but dollars have no share of nothing, so the percent
    // panels stay empty. A text that is no number empties the edit and counts as zero.
    const Case cases[] = {
        {"percent", true, false, 200000, "25", "25.00%", "$50,000.00", "$200,000.00", "25.00%", "$50,000.00"},
        {"percent, whole dollars", true, true, 200000, "25", "25.00%", "$50,000", "$200,000", "25.00%", "$50,000"},
        {"dollars", false, false, 200000, "50000", "$50,000.00", "25.00%", "$200,000.00", "$50,000.00", "25.00%"},
        {"dollars, zero basis", false, false, 0, "50000", "$50,000.00", "", "$0.00", "$50,000.00", ""},
        {"percent, zero basis", true, false, 0, "25", "25.00%", "$0.00", "$0.00", "25.00%", "$0.00"},
        {"no number", true, false, 200000, "1.2.3", "", "$0.00", "$200,000.00", "", "$0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testMessages().clear();
        // roundDollars changes how the dollar amounts are shown, without cents, while the percents
        // keep their two decimals.
        TcfDataRec dr = stored(c.pct, 0, 0, 0, c.roundDollars);
        runBasis(dr, c.basis, [&](TedBasisFm* fm) {
            EXPECT_EQ(fm->LeftLbl->text(), c.pct ? "Percent" : "Dollars");
            EXPECT_EQ(fm->RightLbl->text(), c.pct ? "Dollars" : "Percent");
            retype(fm->LandEdit, c.typed);
            // The edit is compared after it was left, because "25" becomes "25.00%" only then.
            EXPECT_EQ(fm->LandEdit->text(), c.edit);
            EXPECT_EQ(fm->LandPanel->text(), c.panel);
            EXPECT_EQ(fm->BasisPanel->text(), c.basisPanel);
            EXPECT_EQ(fm->LeftTotalPanel->text(), c.leftTotal);
            EXPECT_EQ(fm->RightTotalPanel->text(), c.rightTotal);
            testMessages().answer(2);
            fm->CancelBtn->click();
        });
    }
}

TEST_F(BasisDialog, TabLeavesAnEditForTheNext) {
    TcfDataRec dr = stored(true);
    runBasis(dr, 200000, [](TedBasisFm* fm) {
        // Qt gives keyboard focus only inside the active window. Without this, focusWidget() below
        // could not be relied on to name the edits.
        fm->activateWindow();
        fm->LandEdit->setFocus();
        QTest::keyClicks(fm->LandEdit, "25");
        // A real Tab, not retype, so that the focus change itself has to format the text and fill
        // the panel beside it.
        QTest::keyClick(fm->LandEdit, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), fm->ImprovEdit);
        EXPECT_EQ(fm->LandEdit->text(), "25.00%");
        EXPECT_EQ(fm->LandPanel->text(), "$50,000.00");
        // Entering the next edit notes the texts as they are then.
        EXPECT_EQ(fm->FLandEditOnEntry, "25.00%");
        EXPECT_EQ(fm->FImprovEditOnEntry, "");
        QTest::keyClicks(fm->ImprovEdit, "75");
        QTest::keyClick(fm->ImprovEdit, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), fm->PersonalEdit);
        EXPECT_EQ(fm->FImprovEditOnEntry, "75.00%");
        // 25% + 75% of 200000 gives the whole basis again, so the OK below passes the totals check
        // with the third part empty.
        EXPECT_EQ(fm->RightTotalPanel->text(), "$200,000.00");
        fm->OKBtn->click();
        discardIfOpen(fm);
    });
    EXPECT_DOUBLE_EQ(dr.cfLand, 25);
    EXPECT_DOUBLE_EQ(dr.cfImprov, 75);
}

// The totals check in dollar mode measures the parts against the basis as it is displayed, not
// against its hidden cents.
TEST_F(BasisDialog, DollarsAddUpToTheBasisAsShown) {
    struct Case {
        const char* label;
        double basis;
        const char* land;
        const char* improv;
        bool ok;
    };
    // With whole dollars 300.45 is shown as $300, which 100 + 200 meets exactly. A zero basis
    // gives nothing to add up to, so 350 is accepted. The last row reaches 250 of the 300 and is
    // refused.
    const Case cases[] = {
        {"300.45 shown as $300", 300.45, "100", "200", true},
        {"zero basis", 0, "100", "250", true},
        {"short of the basis", 300.45, "100", "150", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testMessages().clear();
        TcfDataRec dr = stored(false, 0, 0, 0, true);
        const bool result = runBasis(dr, c.basis, [&](TedBasisFm* fm) {
            retype(fm->LandEdit, c.land);
            retype(fm->ImprovEdit, c.improv);
            fm->OKBtn->click();
            discardIfOpen(fm);
        });
        EXPECT_EQ(result, c.ok);
        if (c.ok) {
            EXPECT_FALSE(dr.cfUseBasisPct);
            EXPECT_DOUBLE_EQ(dr.cfLand, 100);
        }
    }
}

TEST_F(BasisDialog, AStoredModeOpensAndStaysUntouched) {
    TcfDataRec dr = stored(false, 40000, 150000, 10000);
    // A copy taken before the dialog gets the record by reference, so that the fields can be
    // compared after Cancel.
    const TcfDataRec before = dr;
    // Cancel before any edit: no question, False.
    EXPECT_FALSE(runBasis(dr, 200000, [](TedBasisFm* fm) {
        EXPECT_EQ(fm->ModeCombo->currentText(), "Edit Dollars");
        EXPECT_EQ(fm->LandEdit->text(), "$40,000.00");
        EXPECT_EQ(fm->LandPanel->text(), "20.00%");
        EXPECT_EQ(fm->RightTotalPanel->text(), "100.00%");
        fm->CancelBtn->click();
    }));
    EXPECT_TRUE(testMessages().messages().empty());
    EXPECT_TRUE(dr.cfUseBasisPct == before.cfUseBasisPct && dr.cfLand == before.cfLand &&
                dr.cfImprov == before.cfImprov && dr.cfPersonal == before.cfPersonal);

    // A changed part keeps the dollar mode.
    EXPECT_TRUE(runBasis(dr, 200000, [](TedBasisFm* fm) {
        // Two parts change together to keep the sum: 30000 + 160000 + the untouched 10000 =
        // 200000. Changing one alone would fail the check on OK.
        retype(fm->LandEdit, "30000");
        retype(fm->ImprovEdit, "160000");
        fm->OKBtn->click();
        discardIfOpen(fm);
    }));
    EXPECT_FALSE(dr.cfUseBasisPct);
    EXPECT_DOUBLE_EQ(dr.cfLand, 30000);
    EXPECT_DOUBLE_EQ(dr.cfImprov, 160000);
    EXPECT_DOUBLE_EQ(dr.cfPersonal, 10000);
}

TEST_F(BasisDialog, SwitchingTheModeAsksBeforeClearing) {
    // No: the values stay and "Edit Percent" is selected again.
    TcfDataRec dr = stored(true, 20, 75, 5);
    EXPECT_FALSE(runBasis(dr, 200000, [](TedBasisFm* fm) {
        // The switch is made with a key press on the focused list, the way a user makes it. Down
        // goes from "Edit Percent" to "Edit Dollars".
        fm->ModeCombo->setFocus();
        testMessages().answer(2);  // No
        QTest::keyClick(fm->ModeCombo, Qt::Key_Down);
        EXPECT_EQ(fm->ModeCombo->currentText(), "Edit Percent");
        EXPECT_EQ(fm->LandEdit->text(), "20.00%");
        EXPECT_EQ(fm->LandPanel->text(), "$40,000.00");
        // A refused switch must not count as an edit, or the Cancel below would ask about saving.
        EXPECT_FALSE(fm->FDataChanged);
        fm->CancelBtn->click();
    }));
    // One question, although the selection moved twice: putting "Edit Percent" back after No must
    // not ask again.
    EXPECT_EQ(testMessages().count(kToDollars), 1);

    // Yes: the edits are emptied and the new mode is stored.
    testMessages().clear();
    // Starts from the same 20, 75, 5, since the cancelled run above left dr alone. The emptied
    // edits then pass OK as zeros.
    EXPECT_TRUE(runBasis(dr, 200000, [](TedBasisFm* fm) {
        fm->ModeCombo->setFocus();
        testMessages().answer(1);  // Yes
        QTest::keyClick(fm->ModeCombo, Qt::Key_Down);
        EXPECT_EQ(fm->ModeCombo->currentText(), "Edit Dollars");
        EXPECT_EQ(fm->LandEdit->text(), "");
        EXPECT_EQ(fm->LeftLbl->text(), "Dollars");
        fm->OKBtn->click();
        discardIfOpen(fm);
    }));
    EXPECT_EQ(testMessages().count(kToDollars), 1);
    EXPECT_FALSE(dr.cfUseBasisPct);
    EXPECT_EQ(dr.cfLand, 0);
    EXPECT_EQ(dr.cfImprov, 0);

    // Back to percents with the edits empty: no question.
    testMessages().clear();
    // dr now holds the dollar mode with zero parts from the run before, so there is nothing to
    // lose. The changed mode alone is enough for OK to return true.
    EXPECT_TRUE(runBasis(dr, 200000, [](TedBasisFm* fm) {
        fm->ModeCombo->setFocus();
        QTest::keyClick(fm->ModeCombo, Qt::Key_Up);
        EXPECT_EQ(fm->ModeCombo->currentText(), "Edit Percent");
        fm->OKBtn->click();
        discardIfOpen(fm);
    }));
    EXPECT_TRUE(testMessages().messages().empty());
    EXPECT_TRUE(dr.cfUseBasisPct);
}

TEST_F(BasisDialog, TheBlankItemLeavesTheModeAsItWas) {
    TcfDataRec dr = stored(false, 40000, 150000, 10000);
    EXPECT_FALSE(runBasis(dr, 200000, [](TedBasisFm* fm) {
        // The steps below rely on this order: the blank item is last, right after "Edit Dollars",
        // so a single Down reaches it.
        ASSERT_EQ(fm->ModeCombo->itemText(fm->ModeCombo->count() - 1), coBlankItem);
        fm->ModeCombo->setFocus();
        QTest::keyClick(fm->ModeCombo, Qt::Key_Down);  // the blank item
        // The blank item is no mode of its own, so the list returns to the mode in force. No
        // question appears and the parts stay.
        EXPECT_EQ(fm->ModeCombo->currentText(), "Edit Dollars");
        EXPECT_EQ(fm->LandEdit->text(), "$40,000.00");
        EXPECT_FALSE(fm->FDataChanged);
        fm->CancelBtn->click();
    }));
    EXPECT_TRUE(testMessages().messages().empty());
    EXPECT_FALSE(dr.cfUseBasisPct);
    EXPECT_DOUBLE_EQ(dr.cfLand, 40000);
}

}  // namespace
