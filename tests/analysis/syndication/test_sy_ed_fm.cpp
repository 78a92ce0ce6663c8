// The syndication editor offscreen: the worked example's figures, the percent
// check and its question, Cancel's save choice, a new fee mode emptying the
// fee, a "|" refused in a name, the debugging button, and the caller's
// property changed only when the dialog is confirmed.
#include "analysis/syndication/sy_ed_fm.h"

#include "common/math/numeric.h"
#include "common/cmdline.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/text/string_list.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Messages are compared with this text verbatim, so the semicolon is part of what is expected.
// arg() fills %1 with the total shown and %2 with the wanted one.
const QString kQuestion = QStringLiteral("The total percent of initial investment;is %1, but it should be %2.");

// Call this before ExecuteSyEdit, since the action has to be in place when the dialog comes up.
// Each action must end by closing the dialog. Actions capture the test's locals by reference and
// fill them for checks made after ExecuteSyEdit returns.
void whenEditorShows(std::function<void(TcfSyEdFm*)> action) { whenModalOfClass<TcfSyEdFm>(std::move(action)); }

// The user enters the box, replaces its text by typing and leaves it.
void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    // Deleting first, rather than letting the first key replace the selection, means an empty text
    // would also clear the box.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    // Focus-out is sent by hand, so leaving the box does not depend on another widget taking the
    // focus. sendEvent is synchronous: the editor's direct reaction to it has run by the time
    // retype returns and the labels can be read.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

class SyEdFmTest : public testing::Test {
protected:
    // The message recorder, the rounding flag and the parameters are shared by the whole process,
    // so they are set here to keep one test from depending on another.
    void SetUp() override {
        testMessages().clear();
        stRoundDollars = true;
        syResetParams();
    }
    void TearDown() override {
        stRoundDollars = false;
        syResetParams();
        // The help test installs a lambda that refers to its own local list; left in place, it
        // would point to a destroyed object once that test ends.
        commonServices().upward.showHelpNum = nullptr;
    }

    // Initial investment $120,000, a fee of 2 % of it, sponsor 20 %.
    static TProperty example() {
        TProperty p;
        p.DR.cfAnalType = TcfAnalType::cfPurchase;
        p.DR.cfAddress = QStringLiteral("12 Oak St");
        p.DR.cfCloneDesc = QStringLiteral("Offer 1");
        p.DR.cfBuyerPrice = 500000;
        p.CO.cfInitialInvestment = 120000;
        p.DR.sySponsorName = QStringLiteral("Acme");
        p.DR.sySponsorAcqFeeUse = TsySponsorAcqFeeUse::syUsePctOfInitInvestment;
        p.DR.sySponsorAcqFeeDbl = 2;
        // The sponsor's 20 % counts toward the total, so the investors must add up to 80 % for OK
        // to close without a question.
        p.DR.sySponsorInitInvPct = 20;
        return p;
    }
};

TEST_F(SyEdFmTest, WorkedExampleShowsSharesAndOkAsksNothing) {
    TProperty prop = example();
    // This list already holds 100 %. It must neither enter the editor's total nor be rewritten
    // when the syndication lines are saved.
    prop.PropSLObj.TICSL = StringList{"Co-owner|100.0"};
    QStringList seen;
    whenEditorShows([&](TcfSyEdFm* fm) {
        // Typed in lower case on purpose: the box is expected to show "Ann Lee" once it is left.
        retype(fm->InvEdit[0], QStringLiteral("ann lee"));
        retype(fm->InvPctEdit[0], QStringLiteral("50"));
        retype(fm->InvEdit[1], QStringLiteral("Bob"));
        retype(fm->InvPctEdit[1], QStringLiteral("30"));
        // The texts are read while the dialog is open and compared later in this order. Each
        // investor bears a share of the $2,400 fee: 50 % gives $60,000 + $1,200 = $61,200, and 30
        // % gives $36,000 + $720 = $36,720. Row 2 was never filled in, so its dollar label stays
        // empty rather than showing $0.
        seen << fm->sySponsorAcqFeeEdit->text() << fm->sySponsorAcqFeeLbl->text() << fm->sySponsorDolLbl->text()
             << fm->InvEdit[0]->text() << fm->InvPctEdit[0]->text() << fm->InvDolLbl[0]->text()
             << fm->AcqDolLbl[0]->text() << fm->SumDolLbl[0]->text() << fm->InvDolLbl[1]->text()
             << fm->AcqDolLbl[1]->text() << fm->SumDolLbl[1]->text() << fm->InvDolLbl[2]->text()
             << fm->InvDollarTotalLbl->text() << fm->AcqDolTotalLbl->text() << fm->SumDolTotalLbl->text()
             << fm->InvPctTotalLbl->text() << fm->sySponsorPctLbl->text() << fm->syTotalPctLbl->text()
             << fm->syStillNeededLbl->text() << fm->syInitInvestmentLbl->text() << fm->PriceDescLbl1->text()
             << fm->PriceLbl1->text() << fm->HeaderLbl->text();
        EXPECT_TRUE(fm->sySponsorAcqFeeLbl->isVisibleTo(fm));
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ExecuteSyEdit(prop));
    EXPECT_EQ(seen, QStringList({"2.0", "$2,400", "$24,000", "Ann Lee", "50.0%", "$60,000", "$1,200", "$61,200",
                                 "$36,000", "$720", "$36,720", "", "$96,000", "$1,920", "$97,920", "80.0%", "20.0%",
                                 "100.0%", "0.0%", "$120,000", "Purchase Price", "$500,000",
                                 "12 Oak St Offer 1"}));
    EXPECT_TRUE(testMessages().texts().isEmpty());  // no question
    // Eight three-field lines; the co-owners are not touched.
    ASSERT_EQ(prop.PropSLObj.SyndicationSL.count(), 8);
    // A saved line is name, percent and dollars, both numbers with two decimals and no % or $
    // sign, unlike the text on screen.
    EXPECT_EQ(prop.PropSLObj.SyndicationSL[0], "Ann Lee|50.00|60,000.00");
    EXPECT_EQ(prop.PropSLObj.SyndicationSL[1], "Bob|30.00|36,000.00");
    // An unused row is still written, with a single space as its name.
    EXPECT_EQ(prop.PropSLObj.SyndicationSL[7], " |0.00|0.00");
    EXPECT_EQ(prop.PropSLObj.TICSL.lines(), QStringList{"Co-owner|100.0"});
}

// 50 % and 25 %: OK asks; "Edit the data again" keeps the dialog open,
// "Close this form" saves. Cancel's "Save the changes" runs the same check.
TEST_F(SyEdFmTest, ATotalOtherThanHundredAsks) {
    // One way through the dialog: the first button clicked, the scripted replies and the outcome
    // expected.
    struct Case {
        const char* label;
        bool viaCancel;
        // Numbers are button positions. In the percent question 1 edits again and 2 closes; in
        // Cancel's question 1 saves and 2 discards. So {1, 1, 2} means save, edit again, then
        // discard on the second Cancel.
        std::vector<int> answers;  // the scripted answers, in order
        bool confirmed;
        // Counts the percent question only; Cancel's own question about saving is left out.
        int questions;
        bool staysOpen;  // after the first button
    };
    const Case cases[] = {
        {"OK, close this form", false, {2}, true, 1, false},
        {"OK, edit again, then discard", false, {1, 2}, false, 1, true},
        {"Cancel, save, close this form", true, {1, 2}, true, 1, false},
        {"Cancel, save, edit again, then discard", true, {1, 1, 2}, false, 1, true},
        {"Cancel, discard", true, {2}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testMessages().clear();
        for (int a : c.answers)
            testMessages().answer(a);
        TProperty prop = example();
        bool stayedOpen = false;
        whenEditorShows([&](TcfSyEdFm* fm) {
            retype(fm->InvEdit[0], QStringLiteral("Ann"));
            retype(fm->InvPctEdit[0], QStringLiteral("50"));
            retype(fm->InvEdit[1], QStringLiteral("Bob"));
            retype(fm->InvPctEdit[1], QStringLiteral("25"));
            // 50 + 25 + the sponsor's 20 = 95, which leaves 5 % still needed.
            EXPECT_EQ(fm->syTotalPctLbl->text(), "95.0%");
            EXPECT_EQ(fm->syStillNeededLbl->text(), "5.0%");
            (c.viaCancel ? fm->CancelBtn : fm->OKBtn)->click();
            // The click returns after the scripted replies have been used, so visibility now tells
            // whether the dialog refused to close. If it did, a second Cancel must end it, or
            // ExecuteSyEdit would not return.
            stayedOpen = fm->isVisible();
            if (stayedOpen)
                fm->CancelBtn->click();  // the next answer: discard
        });
        EXPECT_EQ(ExecuteSyEdit(prop), c.confirmed);
        int asked = 0;
        for (const RecordedMessage& m : testMessages().messages())
            if (m.caption == "Percent Total") {
                ++asked;
                EXPECT_EQ(m.text, kQuestion.arg("95.0%", "100.0%"));
                EXPECT_EQ(m.buttons, QStringList({"Edit the data again", "Close this form"}));
            }
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(stayedOpen, c.staysOpen);
        // The example starts with no syndication lines, so a count of 0 shows that a discarded
        // edit wrote nothing back.
        EXPECT_EQ(prop.PropSLObj.SyndicationSL.count(), c.confirmed ? 8 : 0);
        EXPECT_TRUE(testMessages().unscripted().isEmpty());
    }
}

TEST_F(SyEdFmTest, CancelWithoutChangesAsksNothingAndKeepsTheProperty) {
    TProperty prop = example();
    // One line instead of the eight that a save writes, so padding the list on Cancel would also
    // break the final comparison. The $30,000 is 25 % of $120,000.
    prop.PropSLObj.SyndicationSL = StringList{"Investor A|25.00|30,000.00"};
    const TProperty before = prop;
    QString shownName, shownPct, shownDollars;
    whenEditorShows([&](TcfSyEdFm* fm) {
        shownName = fm->InvEdit[0]->text();
        shownPct = fm->InvPctEdit[0]->text();
        shownDollars = fm->InvDolLbl[0]->text();
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteSyEdit(prop));
    EXPECT_EQ(shownName, "Investor A");
    EXPECT_EQ(shownPct, "25.0%");
    EXPECT_EQ(shownDollars, "$30,000");
    // The total here is only 25 + 20 = 45 %, yet nothing is asked: an unchanged form skips both
    // the save question and the percent check.
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_EQ(prop, before);
}

// A type without an acquire price: the price line stays empty and no figure
// raises the model's "under construction" message.
TEST_F(SyEdFmTest, ATypeWithoutAPriceShowsNoMessages) {
    TProperty prop = example();
    prop.DR.cfAnalType = TcfAnalType::cfRefinance;
    // Bases the fee on the figure this type lacks. The example's 500,000 purchase price is still
    // in the data but must not be used: the fee reads $0, not $10,000.
    prop.DR.sySponsorAcqFeeUse = TsySponsorAcqFeeUse::syUsePctOfPropertyValue;
    QStringList seen;
    whenEditorShows([&](TcfSyEdFm* fm) {
        // Brings the total to 100 %, so OK has no percent question to raise and any recorded
        // message is a failure.
        retype(fm->InvPctEdit[0], QStringLiteral("80"));
        seen << fm->PriceDescLbl1->text() << fm->PriceLbl1->text() << fm->sySponsorAcqFeeLbl->text()
             << fm->AcqDolLbl[0]->text();
        fm->OKBtn->click();
    });
    EXPECT_TRUE(ExecuteSyEdit(prop));
    EXPECT_EQ(seen, QStringList({"", "", "$0", ""}));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('\n').toStdString();
}

TEST_F(SyEdFmTest, ANewFeeModeStartsWithNoFee) {
    TProperty prop = example();
    prop.DR.sySponsorAcqFeeUse = TsySponsorAcqFeeUse::syUseDollars;
    prop.DR.sySponsorAcqFeeDbl = 5000;
    QStringList fees;
    whenEditorShows([&](TcfSyEdFm* fm) {
        fees << fm->sySponsorAcqFeeEdit->text();
        // In dollar mode the box already holds the amount, so the label that converts a percent to
        // dollars is hidden.
        EXPECT_FALSE(fm->sySponsorAcqFeeLbl->isVisibleTo(fm));
        // The user picks "% of Property Value": the fee is emptied.
        fm->syAcqFeeCombo->setCurrentIndex(2);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits
        // it to stand in for the user.
        emit fm->syAcqFeeCombo->activated(2);
        fees << fm->sySponsorAcqFeeEdit->text() << fm->sySponsorAcqFeeLbl->text();
        EXPECT_TRUE(fm->sySponsorAcqFeeLbl->isVisibleTo(fm));
        // 1.5 % of the $500,000 price is the $7,500 expected in the label.
        retype(fm->sySponsorAcqFeeEdit, QStringLiteral("1.5"));
        fees << fm->sySponsorAcqFeeEdit->text() << fm->sySponsorAcqFeeLbl->text();
        // The blank last item puts the mode back and changes nothing.
        const int blank = fm->syAcqFeeCombo->count() - 1;
        fm->syAcqFeeCombo->setCurrentIndex(blank);
        emit fm->syAcqFeeCombo->activated(blank);
        fees << fm->syAcqFeeCombo->currentText() << fm->sySponsorAcqFeeEdit->text();
        // With no investors entered, the sponsor must hold the full 100 % for OK to close without
        // asking.
        retype(fm->sySponsorPctEdit, QStringLiteral("100"));
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ExecuteSyEdit(prop));
    EXPECT_EQ(fees, QStringList({"$5,000", "0.0", "$0", "1.5", "$7,500", "% of Property Value", "1.5"}));
    EXPECT_EQ(prop.DR.sySponsorAcqFeeUse, TsySponsorAcqFeeUse::syUsePctOfPropertyValue);
    EXPECT_DOUBLE_EQ(prop.DR.sySponsorAcqFeeDbl, 1.5);
}

TEST_F(SyEdFmTest, TypedFieldsReachTheDataAndNamesRefuseABar) {
    TProperty prop = example();
    whenEditorShows([&](TcfSyEdFm* fm) {
        // The bar separates the fields of a saved line, so one inside a name would shift the
        // percent and dollars. Only the bar is dropped; the rest of the typing stays.
        retype(fm->sySponsorNameEdit, QStringLiteral("big|deal capital"));
        retype(fm->InvEdit[0], QStringLiteral("smith|jones"));
        retype(fm->InvPctEdit[0], QStringLiteral("80"));
        retype(fm->sySponsorPctSplitEdit, QStringLiteral("30"));
        retype(fm->sySponsorMgtFeeEdit, QStringLiteral("1.5"));
        retype(fm->syInvPreferredReturnEdit, QStringLiteral("8"));
        retype(fm->syPayoutIntervalEdit, QStringLiteral("3"));
        // The "x" is refused, the "60" before it too: the box shows its value.
        const QString holding = fm->syHoldingPeriodEdit->text();
        retype(fm->syHoldingPeriodEdit, QStringLiteral("60x"));
        EXPECT_EQ(fm->syHoldingPeriodEdit->text(), holding);
        // Lets events still queued after the refused entry run before the same box is typed into
        // again.
        QApplication::processEvents();
        retype(fm->syHoldingPeriodEdit, QStringLiteral("60"));
        EXPECT_EQ(fm->sySponsorMgtFeeEdit->text(), "1.5%");
        EXPECT_EQ(fm->syHoldingPeriodEdit->text(), "60");
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ExecuteSyEdit(prop));
    EXPECT_EQ(prop.DR.sySponsorName, "Bigdeal Capital");
    // The bar is gone before capitals are applied, so the "j" no longer starts a word and stays
    // small. 80 % of $120,000 is 96,000.00.
    EXPECT_EQ(prop.PropSLObj.SyndicationSL[0], "Smithjones|80.00|96,000.00");
    EXPECT_DOUBLE_EQ(prop.DR.sySponsorProfitSplitPct, 30);
    EXPECT_DOUBLE_EQ(prop.DR.sySponsorAssetMtgFeePct, 1.5);
    EXPECT_DOUBLE_EQ(prop.DR.syPreferredReturnPct, 8);
    EXPECT_EQ(prop.DR.syPayoutMonths, 3);
    EXPECT_EQ(prop.DR.syHoldingMonths, 60);
    // Two bars mean exactly three fields, and this has to hold for the blank rows as well.
    for (const QString& line : prop.PropSLObj.SyndicationSL.lines())
        EXPECT_EQ(line.count('|'), 2) << line.toStdString();
}

TEST_F(SyEdFmTest, HelpAndTheDebuggingButton) {
    QList<int> topics;
    commonServices().upward.showHelpNum = [&](int n) { topics << n; };
    struct Case {
        QStringList params;
        bool populate;
    };
    // Either of two parameters brings up the button; an unrelated one, or none, leaves it hidden.
    const Case cases[] = {{{}, false}, {{"Debugging"}, true}, {{"createblankdb"}, true}, {{"Doctor"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.join(' ').toStdString());
        // Set before the dialog is opened, because the button's visibility is checked as soon as
        // the action starts.
        sySetParams(c.params);
        TProperty prop = example();
        whenEditorShows([&](TcfSyEdFm* fm) {
            EXPECT_EQ(fm->PopulateBtn->isVisibleTo(fm), c.populate);
            fm->cfTabsHelpBtn->click();
            // A caption label opens the topic of its own figure.
            for (QLabel* l : fm->findChildren<QLabel*>())
                if (l->text() == QStringLiteral("Profit Split"))
                    QTest::mouseClick(l, Qt::LeftButton);
            if (c.populate) {
                fm->PopulateBtn->click();
                // The button has to fill all eight rows so that, with the sponsor's share, the
                // total is complete; OK then closes without a question.
                EXPECT_EQ(fm->syTotalPctLbl->text(), "100.0%");
                EXPECT_EQ(fm->InvEdit[7]->text(), "Investor 8");
            }
            fm->OKBtn->click();
        });
        testMessages().clear();
        if (!c.populate)
            testMessages().answer(2);  // the sponsor's 20 % alone: close anyway
        EXPECT_TRUE(ExecuteSyEdit(prop));
        EXPECT_EQ(testMessages().count(kQuestion.arg("20.0%", "100.0%")), c.populate ? 0 : 1);
        EXPECT_TRUE(testMessages().unscripted().isEmpty());
        EXPECT_EQ(prop.PropSLObj.SyndicationSL.count(), 8);
    }
    // The topics pile up over all four cases, two per case in click order. A second label reading
    // "Profit Split" would add an extra entry and fail the comparison.
    QList<int> expected;
    for (int i = 0; i < 4; ++i)
        expected << 1389 << SyHelpTermsOnRecord;  // the Help button, then "Profit Split"
    EXPECT_EQ(topics, expected);
}

}  // namespace
