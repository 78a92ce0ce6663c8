// The fix-and-flip taxes or insurance dialog: its wording for either item,
// the whole-dollar rewrite of a typed amount, a change of way emptying the
// value, and Cancel leaving the caller's values alone.
#include "entry/fixflip/ed_fixflip_tax.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using W = TcfAnnualMonthlyPctPurchasePrice;

// The action once the dialog shows and is the active window (so that Tab
// and focus changes reach its boxes).
void whenTaxDialogShows(std::function<void(TcfEdFixFlipEstPropTaxFm*)> action) {
    // Must be called before the dialog is executed, since that call returns only once the dialog
    // closes. The action therefore has to close the dialog itself.
    whenModalOfClass<TcfEdFixFlipEstPropTaxFm>([action](TcfEdFixFlipEstPropTaxFm* fm) {
        fm->activateWindow();
        // Activation is asynchronous, so typing straight away could miss the box. The check is
        // non-fatal: the action still runs and closes the dialog even if the wait times out.
        EXPECT_TRUE(QTest::qWaitForWindowActive(fm));
        action(fm);
    });
}

TEST(FixFlipTaxDialog, WordingFollowsTheItemName) {
    struct Case {
        QString item;
        QString title;  // the caption: the text before the form's name
        QString group;
        QString annual;
        QString pct;
    };
    // The third item, " insurance " with blanks around it, shows how each text treats the name.
    // The group title trims it, the window title loses only the trailing blank, and the buttons
    // keep both, giving "Annual  insurance  in Dollars". The first two rows show that the group
    // title also lowers the case.
    const Case cases[] = {
        {"Taxes", "Edit Taxes", " Select how taxes are entered below ", "Annual Taxes in Dollars",
         "Annual Taxes as % of Purchase Price"},
        {"Insurance", "Edit Insurance", " Select how insurance is entered below ", "Annual Insurance in Dollars",
         "Annual Insurance as % of Purchase Price"},
        {" insurance ", "Edit  insurance", " Select how insurance is entered below ", "Annual  insurance  in Dollars",
         "Annual  insurance  as % of Purchase Price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // Starting with the monthly way checks that the dialog selects the caller's choice, and
        // that the label above the box repeats the selected button's text.
        W way = W::FixFlipAsMonthlyDollars;
        double value = 250;
        whenTaxDialogShows([&](TcfEdFixFlipEstPropTaxFm* fm) {
            EXPECT_EQ(fm->windowTitle(), c.title);
            EXPECT_EQ(fm->EstPropTaxGB->title(), c.group);
            EXPECT_EQ(fm->AnnualDollarsRB->text(), c.annual);
            EXPECT_EQ(fm->MonthlyDollarsRB->text(), "Monthly " + c.item + " in Dollars");
            EXPECT_EQ(fm->AnnualPctRB->text(), c.pct);
            EXPECT_TRUE(fm->MonthlyDollarsRB->isChecked());
            EXPECT_EQ(fm->TaxesLbl->text(), fm->MonthlyDollarsRB->text());
            EXPECT_EQ(fm->TaxesEdit->text(), "$250");
            // Nothing was changed, so Cancel must close without a question; the check for
            // unscripted messages after the loop would reveal one.
            fm->CancelBtn->click();
        });
        EXPECT_FALSE(ExecuteEdFixFlipEstPropTax(c.item, way, value));
        EXPECT_EQ(way, W::FixFlipAsMonthlyDollars);
        EXPECT_EQ(value, 250);
    }
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
}

TEST(FixFlipTaxDialog, TypedDollarsAreStoredWhole) {
    W way = W::FixFlipAsAnnualDollars;
    double value = 0;
    whenTaxDialogShows([](TcfEdFixFlipEstPropTaxFm* fm) {
        fm->TaxesEdit->setFocus();
        fm->TaxesEdit->selectAll();
        QTest::keyClicks(fm->TaxesEdit, "1,234.56");
        // Tab leaves the box, which triggers the rewrite: 1,234.56 rounds up to $1,235.
        QTest::keyClick(fm->TaxesEdit, Qt::Key_Tab);
        EXPECT_EQ(fm->TaxesEdit->text(), "$1,235");
        EXPECT_TRUE(fm->FDataChanged);
        fm->OKBtn->click();
    });
    EXPECT_TRUE(ExecuteEdFixFlipEstPropTax("Taxes", way, value));
    EXPECT_EQ(way, W::FixFlipAsAnnualDollars);
    // The caller gets the rounded 1235, not the 1234.56 that was typed.
    EXPECT_EQ(value, 1235);
}

TEST(FixFlipTaxDialog, ChangingTheWayEmptiesTheValue) {
    W way = W::FixFlipAsAnnualDollars;
    double value = 3600;
    whenTaxDialogShows([](TcfEdFixFlipEstPropTaxFm* fm) {
        EXPECT_EQ(fm->TaxesEdit->text(), "$3,600");
        // The 3,600 is dropped, not converted: it would make no sense as a percentage.
        fm->AnnualPctRB->click();
        EXPECT_EQ(fm->FValue, 0);
        EXPECT_EQ(fm->TaxesLbl->text(), "Percent of Purchase Price");
        EXPECT_EQ(fm->TaxesEdit->text(), "0.0%");
        // A percent typed in the percent way keeps its decimal.
        fm->TaxesEdit->setFocus();
        fm->TaxesEdit->selectAll();
        QTest::keyClicks(fm->TaxesEdit, "1.26");
        // Moving the focus away commits the entry, and 1.26 is rounded to 1.3%.
        fm->OKBtn->setFocus();
        EXPECT_EQ(fm->TaxesEdit->text(), "1.3%");
        fm->AnnualDollarsRB->click();
        EXPECT_EQ(fm->FValue, 0);
        EXPECT_EQ(fm->TaxesEdit->text(), "$0");
        EXPECT_EQ(fm->TaxesLbl->text(), "Annual Insurance in Dollars");
        // Going back to percent must not revive the earlier 1.3, so OK hands the caller the
        // percent way with the value 0.
        fm->AnnualPctRB->click();
        fm->OKBtn->click();
    });
    EXPECT_TRUE(ExecuteEdFixFlipEstPropTax("Insurance", way, value));
    EXPECT_EQ(way, W::FixFlipTaxesAsAnnualPctOfPurchasePrice);
    EXPECT_EQ(value, 0);
}

TEST(FixFlipTaxDialog, CancelAfterAChangeAsksAndCanSave) {
    // "&Discard the changes" keeps the caller's values; "&Save the changes" acts as OK.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        // The answer is queued before the dialog opens because the question appears while the
        // execute call is still blocking.
        testMessages().answer(answer);
        W way = W::FixFlipAsAnnualDollars;
        double value = 1000;
        whenTaxDialogShows([](TcfEdFixFlipEstPropTaxFm* fm) {
            fm->MonthlyDollarsRB->click();
            fm->TaxesEdit->setFocus();
            fm->TaxesEdit->selectAll();
            QTest::keyClicks(fm->TaxesEdit, "150");
            // click() does not move the focus, so the typed 150 is still being edited when Cancel
            // runs. The save round nevertheless expects it to reach the caller.
            fm->CancelBtn->click();
        });
        const bool ok = ExecuteEdFixFlipEstPropTax("Taxes", way, value);
        // Fatal, because back() on an empty list would be undefined.
        ASSERT_FALSE(testMessages().messages().empty());
        EXPECT_EQ(testMessages().messages().back().caption, "Data Changed");
        EXPECT_EQ(ok, answer == 1);
        // Way and value must travel together: discarding leaves annual with 1000, saving gives
        // monthly with 150.
        EXPECT_EQ(way, answer == 1 ? W::FixFlipAsMonthlyDollars : W::FixFlipAsAnnualDollars);
        EXPECT_EQ(value, answer == 1 ? 150 : 1000);
    }
    EXPECT_TRUE(testMessages().unscripted().isEmpty());
}

}  // namespace
