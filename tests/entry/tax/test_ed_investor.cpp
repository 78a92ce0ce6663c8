// "Investor Status" and "Investor Tax Bracket" as a user meets them: the
// status's page shown and its button checked, pages chosen by their tabs
// printed under their own status's name, OK deciding by the checked button;
// the tax rate with one decimal, stored only when typed and confirmed.
#include "entry/tax/ed_investor.h"
#include "entry/tax/tax_fm.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/tax/tax_dialog_support.h"
#include "tests/support/recording_messages.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One print request as the dialog issued it, kept so that a test can compare the title and the
// lines after the dialog has closed.
struct Printed {
    QString title;
    QStringList lines;
};

class InvestorDialogs : public testing::Test {
protected:
    void SetUp() override {
        testMessages().clear();
        // Takes the place of the print service, so that Print fills the list below instead of
        // reaching a printer. The service's second argument is not recorded. It is set for each
        // test anew, because googletest creates a new fixture object per test and the function
        // refers to that object.
        commonServices().upward.printSL = [this](const QString& title, const std::optional<QString>&,
                                                 const QStringList& lines) { printed.push_back({title, lines}); };
    }
    void TearDown() override { EXPECT_TRUE(testMessages().unscripted().isEmpty()); }

    // status goes in as the page to open on and comes back as the choice made. The returned bool
    // tells whether it changed, not merely whether OK was pressed.
    bool runStatus(TInvestorStatus& status, std::function<void(TInvestorStatusForm*)> action) {
        whenModalOfClass<TInvestorStatusForm>(std::move(action));
        return ExecuteEdInvestor(status);
    }
    // pct is read for the text shown at the start and is written only on a confirmed edit; the
    // result tells the two outcomes apart.
    bool runTax(double& pct, std::function<void(TcfTaxFm*)> action) {
        whenModalOfClass<TcfTaxFm>(std::move(action));
        return ExecuteTaxFm(pct);
    }
    std::vector<Printed> printed;
};

// Opens the dialog once per status and confirms it untouched, checking that tab, button and text
// agree on the status given.
TEST_F(InvestorDialogs, EachStatusOpensOnItsPage) {
    struct Case {
        TInvestorStatus status;
        const char* page;
        const char* name;
    };
    const Case cases[] = {
        {TInvestorStatus::PassiveInvestor, "Passive", "Passive Investor"},
        {TInvestorStatus::ActiveInvestor, "Active", "Active Investor"},
        {TInvestorStatus::RealEstateProfessional, "Professional", "Real Estate Professional"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TInvestorStatus status = c.status;
        const bool changed = runStatus(status, [&](TInvestorStatusForm* fm) {
            EXPECT_EQ(fm->TabControl->tabText(fm->TabControl->currentIndex()), c.page);
            const QList<QRadioButton*> radios = {fm->rbPassiveInvestor, fm->rbActiveInvestor,
                                                 fm->rbRealEstateProfessional};
            // Compares a button's state with its caption, so the one match must be checked and the
            // other two must not be.
            for (QRadioButton* rb : radios)
                EXPECT_EQ(rb->isChecked(), rb->text() == QLatin1String(c.name)) << rb->text().toStdString();
            // Each page begins with its status's name and the caution, and is read-only.
            for (QPlainTextEdit* m : {fm->PassiveMemo, fm->ActiveMemo, fm->ProfessionalMemo}) {
                EXPECT_TRUE(m->isReadOnly());
                // The third line of the page. value() gives an empty string when a text has fewer
                // lines, so a short page fails the comparison instead of reading past the end.
                EXPECT_EQ(m->toPlainText().split('\n').value(2), "Caution!");
            }
            // Indexed by the status's number, so the pages must stand in the order of the
            // enumeration: passive, active, professional.
            const QPlainTextEdit* own[] = {fm->PassiveMemo, fm->ActiveMemo, fm->ProfessionalMemo};
            EXPECT_TRUE(own[int(c.status)]->toPlainText().startsWith(QLatin1String(c.name)));
            fm->OKBtn->click();
        });
        EXPECT_FALSE(changed);  // OK without a change
        EXPECT_EQ(status, c.status);
    }
}

// Tab and button are separate choices. Moving to another tab changes what Print takes, while OK
// goes on following the button.
TEST_F(InvestorDialogs, PrintTakesThePageShownOkTheButtonChecked) {
    TInvestorStatus status = TInvestorStatus::PassiveInvestor;
    QStringList activeLines;
    const bool changed = runStatus(status, [&](TInvestorStatusForm* fm) {
        // The "Active" tab, chosen with the keyboard on the tab bar.
        QTabBar* bar = fm->TabControl->tabBar();
        bar->setFocus();
        // Right moves from the first tab, "Passive", to the second, "Active".
        QTest::keyClick(bar, Qt::Key_Right);
        ASSERT_EQ(fm->TabControl->currentIndex(), 1);
        // Turning to another page must not move the check mark, or merely reading about a status
        // would select it.
        EXPECT_TRUE(fm->rbPassiveInvestor->isChecked());
        // Copied while the form still exists, for comparison with the printed lines after it has
        // closed.
        activeLines = fm->ActiveMemo->toPlainText().split('\n');
        fm->PrintBtn->click();
        EXPECT_TRUE(fm->isVisible());
        fm->OKBtn->click();
    });
    EXPECT_FALSE(changed);
    EXPECT_EQ(status, TInvestorStatus::PassiveInvestor);
    // An ASSERT, because the lines below read printed[0], which exists only if Print was recorded.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].title, "Active Investor");
    EXPECT_EQ(printed[0].lines, activeLines);
    EXPECT_EQ(printed[0].lines.value(0), "Active Investor");
}

// Here the choice is made by the button, and the same choice is ended once with OK and once with
// Cancel.
TEST_F(InvestorDialogs, AnotherStatusConfirmedIsAChange) {
    struct Case {
        const char* label;
        bool ok;
        bool expected;
        TInvestorStatus after;
    };
    for (const Case c : {Case{"OK", true, true, TInvestorStatus::ActiveInvestor},
                         Case{"Cancel", false, false, TInvestorStatus::PassiveInvestor}}) {
        SCOPED_TRACE(c.label);
        TInvestorStatus status = TInvestorStatus::PassiveInvestor;
        const bool changed = runStatus(status, [&](TInvestorStatusForm* fm) {
            fm->rbActiveInvestor->setFocus();
            // Space checks the focused radio button, as it does for a user at the keyboard.
            QTest::keyClick(fm->rbActiveInvestor, Qt::Key_Space);
            EXPECT_TRUE(fm->rbActiveInvestor->isChecked());
            EXPECT_EQ(fm->TabControl->currentIndex(), 1);  // the button shows its page
            (c.ok ? fm->OKBtn : fm->CancelBtn)->click();
        });
        EXPECT_EQ(changed, c.expected);
        EXPECT_EQ(status, c.after);
    }
    EXPECT_TRUE(testMessages().messages().empty());  // Cancel asks nothing
}

// Follows the rate from its stored number to the text shown, through typing, and back to the
// number, with the result telling whether an edit was confirmed.
TEST_F(InvestorDialogs, TheTaxBracketIsStoredOnlyWhenTypedAndConfirmed) {
    struct Case {
        const char* label;
        double stored;
        const char* shown;
        const char* typed;  // nullptr: nothing typed
        const char* leftAs; // the edit once left
        bool ok;
        bool result;
        double after;
    };
    // With nothing typed OK returns false, and 33.33 stays 33.33 although "33.3" is shown: the
    // rounded text is not written back. A refused text still counts as an edit, so the last two
    // rows return true while the bracket stays 28.
    const Case cases[] = {
        {"typed 31.5 and OK", 28, "28.0", "31.5", "31.5", true, true, 31.5},
        {"typed and Cancel", 28, "28.0", "31.5", "31.5", false, false, 28},
        {"OK untouched", 28, "28.0", nullptr, nullptr, true, false, 28},
        {"zero opens empty", 0, "", "15", "15.0", true, true, 15},
        {"one decimal kept", 33.33, "33.3", nullptr, nullptr, true, false, 33.33},
        // Refused with a message where the second point is typed, the stored
        // bracket kept: OK confirms it as it was.
        {"no number", 28, "28.0", "1.2.3", "28.0", true, true, 28},
        {"over 100 %", 28, "28.0", "150", "28.0", true, true, 28},
    };
    // In the order of the cases. The first names "1.2." and not "1.2.3", because the refusal comes
    // at the second point, before the 3 is typed; "150" is judged as a whole against the range.
    const QStringList refusals = {
        QStringLiteral("\"1.2.\" can't be read as a number.;The value stays as it was."),
        QStringLiteral("\"150\" is not possible here: the value must lie between 0.0% and 100.0%.;The value stays as it "
                       "was."),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        double pct = c.stored;
        QString afterLeaving;
        const bool result = runTax(pct, [&](TcfTaxFm* fm) {
            EXPECT_EQ(fm->Edit->text(), c.shown);
            // Filling the edit from the stored rate must not count as an edit, or an untouched OK
            // would report a change.
            EXPECT_FALSE(fm->FDataModified);
            EXPECT_TRUE(fm->Memo->toPlainText().startsWith("Caution!\nTax savings and liability vary from one "
                                                           "investor to another."));
            if (c.typed) {
                retype(fm->Edit, c.typed);
                // The text is kept here because the edit can't be read after the dialog has
                // closed.
                afterLeaving = fm->Edit->text();
            }
            if (c.ok) {
                // Return presses OK.
                fm->Edit->setFocus();
                QTest::keyClick(fm->Edit, Qt::Key_Return);
                if (fm->isVisible() && !c.result) {
                    fm->OKBtn->click();  // a refused text stays refused
                    EXPECT_TRUE(fm->isVisible());
                    fm->CancelBtn->click();
                }
            } else {
                fm->CancelBtn->click();
            }
        });
        EXPECT_EQ(result, c.result);
        EXPECT_DOUBLE_EQ(pct, c.after);
        if (c.typed) {
            EXPECT_EQ(afterLeaving, c.leftAs);
        }
    }
    // Compared once for the whole table, which is why this loop does not clear the messages
    // between cases. It also proves that the other five cases, Cancel after typing included,
    // showed no message.
    EXPECT_EQ(testMessages().texts(), refusals);
}

}  // namespace
