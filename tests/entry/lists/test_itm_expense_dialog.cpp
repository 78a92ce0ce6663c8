// The itemized annual expenses dialog on real widgets (offscreen): the year
// tabs with Add and Delete, the basis questions, the lists, the refusal of
// lower blank years, and figures that survive the round trip unchanged.
#include "entry/lists/itm_expense_panel.h"
#include "common/services.h"
#include "common/ui/grid_obj.h"
#include "entry/lists/desc_amount_editor.h"
#include "entry/lists/itm_expense_dialog.h"
#include "entry/lists/itm_expense_years.h"
#include "entry/page_movers.h"
#include "model/expense_month.h"
#include "model/property.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr const char* kPctOfPrice = "% of Purchase Price";

// A purchase with itemized expenses on and rounding off, so the expected texts carry cents. The
// years are left as a new property has them, and each test fills those it needs.
TProperty expenseProperty(TcfUseMonthYear mode = TcfUseMonthYear::cfUseYear) {
    TProperty p;
    p.DR.cfAnalType = TcfAnalType::cfPurchase;
    p.DR.cfBuyerPrice = 200000;
    p.DR.cfRoundDollars = false;
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfUseExpMonthYear = mode;
    return p;
}

// A filled year: taxes in dollars, insurance in dollars, fee in dollars, maintenance.
void fillYear(TProperty& p, int y, double taxes, double maint) {
    TExpenseRecYear& r = p.ERA[y];
    r.cfUseTaxesPct = false;
    r.cfTaxesPctDol = taxes;
    r.cfUseInsurancePct = false;
    r.cfInsurancePctDol = 500;
    r.cfUseMgtFeePct = false;
    r.cfMgtFeePctDol = 300;
    r.cfRepairMaint = maint;
    // Must come after the fields are set, because the totals are worked out from them. A test that
    // changes a year afterwards has to call it again, as the one that adds utilities does.
    CalcItemizedExpenseYearTotals(p, y);
}

class ItmExpenseDialogTest : public testing::Test {
protected:
    void TearDown() override { m_fm.reset(); }
    RecordingMessages& msgs() { return testMessages(); }
    // The dialog edits its own property, so tests read results from fm.prop() while p keeps its
    // values. Another call replaces the dialog and ends the life of the earlier reference.
    TcfEdExpFm& open(const TProperty& p) {
        m_fm = std::make_unique<TcfEdExpFm>(p.ER.cfUseExpMonthYear, p);
        m_fm->show();
        QApplication::processEvents();
        return *m_fm;
    }
    void selectYear(int year) {
        // Years count from 1 and tabs from 0, so year 2 is tab 1.
        m_fm->TabControl->setCurrentIndex(year - 1);
        QApplication::processEvents();
    }
    // Picks a combo item the way the user does and lets the deferred check run.
    void pick(QComboBox* combo, const QString& text) {
        m_fm->BasisComboPopup(combo);
        combo->setCurrentIndex(combo->findText(text));
        // Qt sends activated only for a user's choice, so it is emitted by hand. It starts the
        // deferred check, which may ask a question, so the answer has to be queued before pick is
        // called.
        emit combo->activated(combo->currentIndex());
        // Until the dialog's combo timer has run the check (late on a loaded machine).
        QTimer* check = m_fm->ComboBoxTimer;
        // Waits for the timer to stop instead of sleeping for a fixed time, with a limit of 20
        // seconds. The events still pending are handled afterwards.
        EXPECT_TRUE(QTest::qWaitFor([check] { return !check->isActive(); }, 20000));
        QApplication::processEvents();
    }
    // Selecting everything first makes the new text replace the old. The value is taken over only
    // when the box loses the focus, which is why the focus moves to OK without a click.
    void typeInto(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        typeText(box, text);
        m_fm->OKBtn->setFocus();  // leaving the box runs its exit
        QApplication::processEvents();
    }
    std::unique_ptr<TcfEdExpFm> m_fm;
};

}  // namespace

TEST_F(ItmExpenseDialogTest, ZeroTaxesAndFeeOpenAsPercentInsuranceStays) {
    TProperty p = expenseProperty();
    p.ERA[1].cfUseTaxesPct = false;
    p.ERA[1].cfUseMgtFeePct = false;
    p.ERA[1].cfUseInsurancePct = false;
    p.ERA[1].cfRepairMaint = 1000;
    CalcItemizedExpenseYearTotals(p, 1);
    TcfEdExpFm& fm = open(p);
    EXPECT_EQ(fm.windowTitle(), "Itemized Annual Expenses");
    // A zero in dollars opens as a percentage for taxes and management fee, although both flags
    // were stored as false. Insurance keeps its dollars even at zero.
    EXPECT_EQ(fm.ExpTaxCombo->currentText(), kPctOfPrice);
    EXPECT_EQ(fm.ExpMgtFeeCombo->currentText(), "% of GOI");
    EXPECT_EQ(fm.ExpInsuranceCombo->currentText(), "Dollars");
    EXPECT_EQ(fm.ExpItmExpGBLbl->text(), "Itemized Annual Expenses");
    EXPECT_EQ(fm.ExpItmTotalDescLbl->text(), "Total Annual Expenses");
    EXPECT_FALSE(fm.DeleteYearBtn->isVisible());
}

TEST_F(ItmExpenseDialogTest, GapYearHasItsTabAndOkRefusesIt) {
    TProperty p = expenseProperty();
    fillYear(p, 1, 1000, 100);
    fillYear(p, 3, 2000, 200);
    TcfEdExpFm& fm = open(p);
    // The last filled year decides the count: with years 1 and 3 filled there are three tabs, the
    // blank year 2 among them, and year 4 (tab 3) stays hidden.
    EXPECT_EQ(fm.shownYearCount(), 3);
    EXPECT_TRUE(fm.TabControl->isTabVisible(1));
    EXPECT_FALSE(fm.TabControl->isTabVisible(3));
    EXPECT_EQ(fm.DeleteYearBtn->text(), "     Delete Year 3");
    selectYear(2);
    EXPECT_EQ(fm.shownYear(), 2);
    fm.OKBtn->click();
    EXPECT_TRUE(msgs().has(kLowerYearsBlankMsg));
    EXPECT_TRUE(fm.isVisible());
    // A result of 0 together with a visible form shows that OK did not close the dialog.
    EXPECT_EQ(fm.result(), 0);

    // Filling the gap makes the years acceptable.
    selectYear(2);
    typeInto(fm.ExpRepairMaintEdit, "50");
    msgs().clear();
    fm.OKBtn->click();
    EXPECT_FALSE(msgs().has(kLowerYearsBlankMsg));
    EXPECT_EQ(fm.result(), int(QDialog::Accepted));
    EXPECT_EQ(fm.prop().ERA[2].cfRepairMaint, 50.0);
}

TEST_F(ItmExpenseDialogTest, AddCopiesOrBlanksAndStopsAtFive) {
    TProperty p = expenseProperty();
    fillYear(p, 1, 1000, 100);
    p.ER.cfUtilitiesDescArr[1] = "Water";
    p.ERA[1].cfUtilitiesAmountArr[1] = 600;
    CalcItemizedExpenseYearTotals(p, 1);
    TcfEdExpFm& fm = open(p);
    const QString year1Total = fm.ExpItmTotalDataLbl->text();
    const QString year1Utilities = fm.ExpUtilitiesEdit->text();

    // The answer is the button's position: 1 copies the year before, 2 adds a blank year and 3
    // cancels.
    msgs().answer(1);  // copy
    fm.AddYearBtnClick();
    // A reference to the newest message. It is read before the next click, which would add another
    // message to the list.
    const RecordedMessage& ask = msgs().messages().back();
    EXPECT_EQ(ask.caption, "Add a Year?");
    EXPECT_EQ(ask.text, "Add a new year of annual expenses?");
    EXPECT_EQ(ask.buttons, (QStringList{"Copy expenses for Year 1 into Year 2", "Add a blank Year 2", "&Cancel"}));
    EXPECT_EQ(fm.shownYear(), 2);
    EXPECT_EQ(fm.ExpItmTotalDataLbl->text(), year1Total);
    EXPECT_EQ(fm.ExpUtilitiesEdit->text(), year1Utilities);
    EXPECT_EQ(fm.ExpTaxDolEdit->text(), "$1,000.00");
    // The whole year record has to match, so the copy takes the list amounts and totals along with
    // the boxes on the page.
    EXPECT_EQ(fm.prop().ERA[2], fm.prop().ERA[1]);
    EXPECT_EQ(fm.DeleteYearBtn->text(), "     Delete Year 2");

    msgs().answer(3);  // cancel: nothing added
    fm.AddYearBtnClick();
    EXPECT_EQ(fm.shownYearCount(), 2);

    for (int n = 3; n <= 5; ++n) {
        msgs().answer(1);
        fm.AddYearBtnClick();
        EXPECT_EQ(fm.shownYear(), n);
    }
    msgs().clear();
    fm.AddYearBtnClick();
    EXPECT_TRUE(msgs().has("You can only add 5 years of itemized expenses."));
    EXPECT_EQ(fm.shownYearCount(), 5);
    // No answer was queued for the click after year 5, so an empty list shows that the limit is
    // reported before the question is asked.
    EXPECT_TRUE(msgs().unscripted().isEmpty());
}

TEST_F(ItmExpenseDialogTest, DeleteOnlyTheLastYear) {
    TProperty p = expenseProperty();
    fillYear(p, 1, 1000, 100);
    fillYear(p, 2, 2000, 200);
    TcfEdExpFm& fm = open(p);
    // The dialog opens on year 1, and deleting from there is refused with a hint. Only the last
    // year can go, and only while its tab is shown, so no gap can arise.
    fm.DeleteYearBtnClick();
    EXPECT_TRUE(msgs().has("You must click Tab Year 2 before you can delete it."));
    EXPECT_EQ(fm.prop().ERA[2].cfTaxesPctDol, 2000.0);

    selectYear(2);
    msgs().answer(1);  // Yes
    fm.DeleteYearBtnClick();
    EXPECT_TRUE(msgs().has("Delete Year 2?"));
    EXPECT_EQ(fm.shownYear(), 1);
    EXPECT_EQ(fm.TabControl->currentIndex(), 0);
    EXPECT_FALSE(fm.TabControl->isTabVisible(1));
    EXPECT_FALSE(fm.DeleteYearBtn->isVisible());
    // The deleted year is reset to a blank record, not just hidden. The page falls back to year 1
    // and shows its figures again.
    EXPECT_EQ(fm.prop().ERA[2], BlankExpenseYear());
    EXPECT_EQ(fm.ExpTaxDolEdit->text(), "$1,000.00");
    EXPECT_TRUE(fm.dataChanged());
}

TEST_F(ItmExpenseDialogTest, BasisChangeAsksAndEmptiesOnYes) {
    struct Case {
        const char* name;
        const char* item;  // picked
        int answer;        // 0: no question expected
        bool asPercent;
        double value;
    };
    // Yes switches the basis and empties the value, since 1000 dollars would make no sense as a
    // percentage. No puts the combo back to Dollars and keeps the 1000. The blank item is undone
    // without a question.
    for (const Case& c : {Case{"yes", kPctOfPrice, 1, true, 0}, Case{"no", kPctOfPrice, 2, false, 1000},
                          Case{"blank item", "\t", 0, false, 1000}}) {
        SCOPED_TRACE(c.name);
        msgs().clear();
        TProperty p = expenseProperty();
        fillYear(p, 1, 1000, 100);
        TcfEdExpFm& fm = open(p);
        if (c.answer)
            msgs().answer(c.answer);
        pick(fm.ExpTaxCombo, QString::fromLatin1(c.item));
        EXPECT_EQ(msgs().has("Change \"Taxes\" ;from \"Dollars\" ;to \"% of Purchase Price\" ?"), c.answer != 0);
        EXPECT_TRUE(msgs().unscripted().isEmpty());
        EXPECT_EQ(fm.ExpTaxCombo->currentText(), c.asPercent ? QString(kPctOfPrice) : QStringLiteral("Dollars"));
        // Accepting shows that the stored basis agrees with the combo. Only the Yes case counts as
        // a change of data.
        fm.OKBtn->click();
        ASSERT_EQ(fm.result(), int(QDialog::Accepted));
        EXPECT_EQ(fm.prop().ERA[1].cfUseTaxesPct, c.asPercent);
        EXPECT_EQ(fm.prop().ERA[1].cfTaxesPctDol, c.value);
        EXPECT_EQ(fm.dataChanged(), c.answer == 1);
    }
}

TEST_F(ItmExpenseDialogTest, FiguresSurviveTabsAndOkAndTypedMonthlyMaintenance) {
    TProperty p = expenseProperty(TcfUseMonthYear::cfUseMonth);
    p.ERA[1].cfUseTaxesPct = true;
    p.ERA[1].cfTaxesPctDol = 1.25;
    p.ERA[1].cfRepairMaint = 1000;
    p.ERA[1].cfUseInsurancePct = false;
    // Chosen to expose rounding: 1234.57 / 12 is shown as 102.88, and 102.88 * 12 would give
    // 1234.56. The maintenance of 1000 would likewise come back as 999.96.
    p.ERA[1].cfInsurancePctDol = 1234.57;
    CalcItemizedExpenseYearTotals(p, 1);
    fillYear(p, 2, 999.99, 1000);
    TcfEdExpFm& fm = open(p);
    EXPECT_EQ(fm.ExpTaxPctEdit->text(), ShownBoxText(1.25, edDTPct1Nb, 1));
    EXPECT_EQ(fm.ExpItmExpGBLbl->text(), "Itemized Monthly Expenses");
    // Leaving a tab and returning to it stores and reloads the page, so the figures make that trip
    // before OK reads them.
    selectYear(2);
    selectYear(1);
    fm.OKBtn->click();
    ASSERT_EQ(fm.result(), int(QDialog::Accepted));
    EXPECT_EQ(fm.prop().ERA[1].cfTaxesPctDol, 1.25);
    EXPECT_EQ(fm.prop().ERA[1].cfRepairMaint, 1000.0);
    EXPECT_EQ(fm.prop().ERA[1].cfInsurancePctDol, 1234.57);
    EXPECT_EQ(fm.prop().ERA[2].cfTaxesPctDol, 999.99);

    TcfEdExpFm& again = open(p);
    typeInto(again.ExpRepairMaintEdit, "100");
    EXPECT_TRUE(again.dataChanged());
    // A typed monthly 100 is stored as 100 * 12 = 1200, while the box goes on showing $100.00.
    EXPECT_EQ(again.prop().ERA[1].cfRepairMaint, 1200.0);
    EXPECT_EQ(again.ExpRepairMaintEdit->text(), "$100.00");
    // Works the totals out again on a copy. If they match, the dialog had already brought its own
    // total up to date when the box was left.
    TProperty check = again.prop();
    CalcItemizedExpenseYearTotals(check, 1);
    EXPECT_EQ(again.prop().ERA[1].cfItemizedAnnualExpensesYearTotal, check.ERA[1].cfItemizedAnnualExpensesYearTotal);
    EXPECT_EQ(again.ExpTaxPctEdit->text(), ShownBoxText(1.25, edDTPct1Nb, 1));
    // The tax percentage is no monthly figure, so editing another box in monthly mode must neither
    // scale it nor round it.
    EXPECT_EQ(again.prop().ERA[1].cfTaxesPctDol, 1.25);
}

TEST_F(ItmExpenseDialogTest, ListsOpenWithReadOnlyDescriptionsAfterYearOne) {
    TProperty p = expenseProperty();
    fillYear(p, 1, 1000, 100);
    fillYear(p, 2, 1000, 100);
    p.ER.cfServicesDescArr[1] = "Trash";
    TcfEdExpFm& fm = open(p);
    for (int year : {1, 2}) {
        SCOPED_TRACE(year);
        selectYear(year);
        bool descEditor = false;
        // Set up before EditList, which runs the list dialog and returns only once this action has
        // closed it.
        whenModalOfClass<TcfEdDescAmountFm>([&](TcfEdDescAmountFm* list) {
            QApplication::processEvents();
            descEditor = qobject_cast<QLineEdit*>(editCell(list->DescAmountGrid, 1, 1)) != nullptr;
            grStopEdit(list->DescAmountGrid);
            EXPECT_TRUE(typeIntoCell(list->DescAmountGrid, 2, 1, year == 1 ? "240" : "360"));
            list->OKBtn->click();
        });
        fm.EditList(fm.ExpServicesEdit);
        // The descriptions are shared by all years, so they can be edited from year 1 only. The
        // amounts belong to the year, which is why 240 and 360 are kept side by side.
        EXPECT_EQ(descEditor, year == 1);
        EXPECT_EQ(fm.prop().ERA[year].cfServicesTotal, year == 1 ? 240.0 : 360.0);
        EXPECT_EQ(fm.ExpServicesEdit->text(), year == 1 ? "$240.00" : "$360.00");
    }
    EXPECT_TRUE(fm.dataChanged());
}

TEST_F(ItmExpenseDialogTest, CancelWithoutChangeLeavesThePropertyAlone) {
    TProperty p = expenseProperty();
    fillYear(p, 1, 1000, 100);
    p.ERA[1].cfUseTaxesPct = false;
    const TProperty before = p;
    whenModalOfClass<TcfEdExpFm>([](TcfEdExpFm* fm) {
        QApplication::processEvents();
        // Setting the tab that is already current must not count as a change, so Cancel closes
        // without asking and the message list stays empty.
        fm->TabControl->setCurrentIndex(0);
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteEdExp(TcfUseMonthYear::cfUseYear, p));
    EXPECT_TRUE(p == before);
    EXPECT_TRUE(msgs().messages().empty());
}

TEST_F(ItmExpenseDialogTest, PanelStrikesOutWhatTheLeaseLeavesToTheTenant) {
    struct Case {
        TLease lease;
        bool taxes, insurance, maint;
    };
    // Each lease adds to the one before: single net strikes out taxes, double net adds insurance
    // and triple net adds maintenance. The management fee stays unstruck in all four.
    for (const Case& c :
         {Case{TLease::cfOtherLease, false, false, false}, Case{TLease::cfSingleNetLease, true, false, false},
          Case{TLease::cfDoubleNetLease, true, true, false}, Case{TLease::cfTripleNetLease, true, true, true}}) {
        SCOPED_TRACE(int(c.lease));
        TProperty p = expenseProperty();
        fillYear(p, 1, 1000, 100);
        p.DR.cfLeaseType = c.lease;
        TcfEdExpFm& fm = open(p);
        ShowItmExpensesPanel(p, 1, fm.ItmPanel);
        // Finds the panel's widgets by object name, so the names have to stay as they are. A name
        // that is not found would give a null pointer here.
        auto struck = [&](const char* name) {
            return fm.ItmPanel->findChild<QWidget*>(QLatin1String(name))->font().strikeOut();
        };
        EXPECT_EQ(struck("ExpTaxAsLbl"), c.taxes);
        EXPECT_EQ(struck("ExpTaxDolEdit"), c.taxes);
        EXPECT_EQ(struck("ExpInsuranceAsLbl"), c.insurance);
        EXPECT_EQ(struck("ExpInsuranceDolLbl"), c.insurance);
        EXPECT_EQ(struck("ExpRepairMaintLbl"), c.maint);
        EXPECT_EQ(struck("ExpRepairMaintEdit"), c.maint);
        EXPECT_FALSE(struck("ExpMgtFeeAsLbl"));
    }
}

TEST_F(ItmExpenseDialogTest, EachRowsLabelOpensItsHelpTopic) {
    TProperty p = expenseProperty();
    CalcItemizedExpenseYearTotals(p, 1);
    TcfEdExpFm& fm = open(p);
    std::vector<int> topics;
    // Collects every topic in the order of the clicks. The expected list is matched by position,
    // so a new or moved label needs its number at the same place.
    commonServices().upward.showHelpNum = [&topics](int t) { topics.push_back(t); };
    const char* labels[] = {"ExpTaxAsLbl",    "ExpTaxDolLbl",        "ExpInsuranceAsLbl", "ExpInsuranceDolLbl",
                            "ExpMgtFeeAsLbl", "ExpMgtFeeDolLbl",     "ExpRepairMaintLbl", "ExpUtilitiesLbl",
                            "ExpServicesLbl", "ExpOtherExpensesLbl", "ExpItmTotalDescLbl"};
    for (const char* name : labels) {
        auto* label = fm.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(label, nullptr) << name;
        // Clicks just inside the label's top left corner, which works for short labels too.
        QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    }
    EXPECT_EQ(topics, (std::vector<int>{145, 145, 146, 147, 147, 145, 88, 89, 276, 90, 91}));
    EXPECT_TRUE(msgs().messages().empty());
}
