// The other-income dialog on real widgets (offscreen): year tabs with Add and
// Delete and their refusals, the year's total by entry mode, the list editor
// per year, and Cancel.
#include "common/services.h"
#include "entry/lists/desc_amount_editor.h"
#include "entry/lists/other_income_dialog.h"
#include "model/property.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

TProperty incomeProperty(std::initializer_list<std::pair<int, double>> yearAmounts) {
    TProperty p;
    p.DR.cfRoundDollars = false;
    p.IR.cfUseComIncMonthYear = TcfUseMonthYear::cfUseYear;
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseYear;
    p.IR.cfOtherIncomeDescArr[1] = "Laundry";
    for (const auto& [year, amount] : yearAmounts)
        p.OIRA[year][1] = amount;
    return p;
}

// Holds at most one dialog shown without a modal loop, so a test can call its click handlers
// directly and read its state between steps. Tests of the return value and of the written-back
// property go through ExecuteEdOInc instead and leave m_fm empty.
class OtherIncomeDialogTest : public testing::Test {
protected:
    void TearDown() override { m_fm.reset(); }
    RecordingMessages& msgs() { return testMessages(); }
    // Opening again destroys the dialog opened before, so a reference from an earlier call must
    // not be used afterwards. The property is taken as const: edits are seen through prop(), not
    // in the caller's p.
    TcfEdOIncFm& open(const TProperty& p, TcfUseMonthYear mode = TcfUseMonthYear::cfUseYear) {
        m_fm = std::make_unique<TcfEdOIncFm>(mode, p);
        m_fm->show();
        QApplication::processEvents();
        return *m_fm;
    }
    // Tabs count from 0 and years from 1.
    void selectYear(int year) {
        m_fm->TabControl->setCurrentIndex(year - 1);
        QApplication::processEvents();
    }
    std::unique_ptr<TcfEdOIncFm> m_fm;
};

}  // namespace

TEST_F(OtherIncomeDialogTest, TabsReachEveryYearUpToTheLastFilled) {
    struct Case {
        const char* name;
        TProperty prop;
        int last;
        const char* deleteText;  // nullptr: hidden
    };
    // In the second case year 2 has no amounts but its tab still shows, because it lies before the
    // last filled year. Year 1 cannot be deleted, so with that year alone the Delete button is
    // hidden.
    const Case cases[] = {
        {"year 1 only", incomeProperty({{1, 1200}}), 1, nullptr},
        {"years 1 and 3", incomeProperty({{1, 1200}, {3, 600}}), 3, "Delete Year 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcfEdOIncFm& fm = open(c.prop);
        EXPECT_EQ(fm.windowTitle(), "Other Income");
        EXPECT_EQ(fm.GetLastOtherIncomeYear(), c.last);
        for (int y = 1; y <= 5; ++y)
            EXPECT_EQ(fm.TabControl->isTabVisible(y - 1), y <= c.last) << y;
        EXPECT_EQ(fm.DeleteYearBtn->isVisible(), c.deleteText != nullptr);
        if (c.deleteText) {
            EXPECT_EQ(fm.DeleteYearBtn->text(), c.deleteText);
        }
    }
}

TEST_F(OtherIncomeDialogTest, TotalFollowsTheEntryMode) {
    // The stored 1200 is annual in both cases; monthly entry shows a twelfth of it, $100.00.
    for (auto [mode, label, shown] : {std::tuple{TcfUseMonthYear::cfUseMonth, "Monthly Other Income", "$100.00"},
                                      std::tuple{TcfUseMonthYear::cfUseYear, "Annual Other Income", "$1,200.00"}}) {
        SCOPED_TRACE(label);
        TcfEdOIncFm& fm = open(incomeProperty({{1, 1200}}), mode);
        EXPECT_EQ(fm.TotalDollarsLbl->text(), label);
        EXPECT_EQ(fm.ItmOtherIncomeDlg->text(), shown);
    }
}

TEST_F(OtherIncomeDialogTest, AddCopiesAndStopsAtFiveDeleteOnlyTheLast) {
    TcfEdOIncFm& fm = open(incomeProperty({{1, 1200}, {2, 2400}}));
    selectYear(2);
    const QString year2 = fm.ItmOtherIncomeDlg->text();
    // Answers count the buttons from 1, in the order checked below: 1 copies year 2 into year 3, 2
    // adds a blank year.
    msgs().answer(1);
    fm.AddYearBtnClick();
    const RecordedMessage& ask = msgs().messages().back();
    EXPECT_EQ(ask.caption, "Add a Year?");
    EXPECT_EQ(ask.text, "Add a new year of Other Income?");
    EXPECT_EQ(ask.buttons, (QStringList{"Copy income for Year 2 into Year 3", "Add a blank Year 3", "&Cancel"}));
    EXPECT_EQ(fm.shownYear(), 3);
    EXPECT_EQ(fm.ItmOtherIncomeDlg->text(), year2);
    EXPECT_EQ(fm.prop().OIRA[3], fm.prop().OIRA[2]);

    // Only the last year may be deleted, and only from its own tab. From tab 1 the click is
    // refused with a message and year 3 stays.
    selectYear(1);
    fm.DeleteYearBtnClick();
    EXPECT_TRUE(msgs().has("You must click Tab Year 3 before you can delete it."));
    EXPECT_EQ(fm.GetLastOtherIncomeYear(), 3);

    // Years 4 and 5 are added blank and still count as the last year, so during one session the
    // last year does not depend on amounts alone.
    msgs().answers({2, 2});  // two blank years
    fm.AddYearBtnClick();
    fm.AddYearBtnClick();
    EXPECT_EQ(fm.GetLastOtherIncomeYear(), 5);
    // Clears the earlier questions, so that the checks below see only what the sixth year brings
    // up: a refusal and no question.
    msgs().clear();
    fm.AddYearBtnClick();
    EXPECT_TRUE(msgs().has("You can only add 5 years of Other Income."));
    EXPECT_TRUE(msgs().unscripted().isEmpty());
}

// Year 2 is empty here, so once year 3 is deleted the dialog goes back to year 1, the last year
// with an amount, and not to tab 2. After OK the amounts of year 3 must equal a fresh array, and a
// dialog opened on the written property shows the tab of year 1 only.
TEST_F(OtherIncomeDialogTest, DeletedYearIsGoneWhenOpenedAgain) {
    TProperty p = incomeProperty({{1, 1200}, {3, 600}});
    whenModalOfClass<TcfEdOIncFm>([this](TcfEdOIncFm* fm) {
        QApplication::processEvents();
        fm->TabControl->setCurrentIndex(2);
        msgs().answer(1);
        fm->DeleteYearBtnClick();
        EXPECT_TRUE(msgs().has("Delete Year 3?"));
        EXPECT_EQ(fm->shownYear(), 1);
        EXPECT_EQ(fm->TabControl->currentIndex(), 0);
        fm->OKBtn->click();
    });
    ASSERT_TRUE(ExecuteEdOInc(TcfUseMonthYear::cfUseYear, p));
    EXPECT_EQ(p.OIRA[3], TdaAmountArr{});
    TcfEdOIncFm& fm = open(p);
    EXPECT_FALSE(fm.TabControl->isTabVisible(2));
    EXPECT_FALSE(fm.TabControl->isTabVisible(1));
    EXPECT_FALSE(fm.DeleteYearBtn->isVisible());
}

// Two modal loops are nested. The outer callback drives the income dialog, and for each year it
// registers an inner callback before the click that opens the list editor, since that click
// returns only when the list closes. The list's OK changes the income dialog's own copy; whether
// the caller's property gets it depends on the answer to Cancel.
TEST_F(OtherIncomeDialogTest, ListNamesOnlyInYearOneAndCancelAsks) {
    struct Case {
        const char* name;
        int answer;  // to "Data Changed"
        bool kept;
    };
    for (const Case& c : {Case{"discard", 2, false}, Case{"save", 1, true}}) {
        SCOPED_TRACE(c.name);
        msgs().clear();
        TProperty p = incomeProperty({{1, 1200}, {2, 600}});
        const TProperty before = p;
        bool descEditable[2] = {false, false};
        whenModalOfClass<TcfEdOIncFm>([&](TcfEdOIncFm* fm) {
            QApplication::processEvents();
            for (int year : {1, 2}) {
                fm->TabControl->setCurrentIndex(year - 1);
                // The year is captured by value, since the loop variable changes from pass to
                // pass.
                whenModalOfClass<TcfEdDescAmountFm>([&, year](TcfEdDescAmountFm* list) {
                    QApplication::processEvents();
                    // A cell that takes typing yields a line edit. Row 1's description does so in
                    // year 1 and not in year 2, as the descriptions are shared by the years.
                    descEditable[year - 1] = qobject_cast<QLineEdit*>(editCell(list->DescAmountGrid, 1, 1)) != nullptr;
                    // Ends the edit begun just for this check before another cell is typed into.
                    grStopEdit(list->DescAmountGrid);
                    EXPECT_TRUE(typeIntoCell(list->DescAmountGrid, 2, 2, "240"));
                    list->OKBtn->click();
                });
                fm->ItmOtherIncomeDlgClick();
            }
            // Year 2 is on show at this point: its 600 plus the new line of 240.
            EXPECT_EQ(fm->ItmOtherIncomeDlg->text(), "$840.00");
            msgs().answer(c.answer);
            fm->CancelBtn->click();
        });
        EXPECT_EQ(ExecuteEdOInc(TcfUseMonthYear::cfUseYear, p), c.kept);
        EXPECT_TRUE(descEditable[0]);
        EXPECT_FALSE(descEditable[1]);
        bool asked = false;
        for (const RecordedMessage& m : msgs().messages())
            asked = asked || m.caption == "Data Changed";
        EXPECT_TRUE(asked);
        if (c.kept) {
            EXPECT_EQ(p.OIRA[1][1], 1200.0);
            EXPECT_EQ(p.OIRA[1][2], 240.0);
            EXPECT_EQ(p.OIRA[2][2], 240.0);
        } else {
            // On discard the whole property must equal the copy taken before, including the lines
            // already accepted with the list's own OK.
            EXPECT_TRUE(p == before);
        }
    }
}

TEST_F(OtherIncomeDialogTest, CancelUntouchedAndHelp) {
    TProperty p = incomeProperty({{1, 1200}});
    const TProperty before = p;
    std::vector<int> topics;
    // Records the topics in the order they are asked for: the Help button gives the dialog's
    // topic, a click on the total's label that label's own. Neither counts as a change, so Cancel
    // closes without a question.
    commonServices().upward.showHelpNum = [&topics](int t) { topics.push_back(t); };
    whenModalOfClass<TcfEdOIncFm>([](TcfEdOIncFm* fm) {
        QApplication::processEvents();
        fm->HelpBtn->click();
        clickAt(fm->TotalDollarsLbl, QPoint(2, 2));
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteEdOInc(TcfUseMonthYear::cfUseYear, p));
    EXPECT_TRUE(p == before);
    EXPECT_EQ(topics, (std::vector<int>{289, 292}));
    EXPECT_TRUE(msgs().messages().empty());
}
