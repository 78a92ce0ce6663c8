// The fix-and-flip page on the program's own main window offscreen: the four
// tabs refreshed by the page dispatch, the "Slide" tab hidden, the Other Data
// values, the results grid read back from the window's table, and the moves
// of the page's edits into the property.
#include "analysis/fixflip/fixflip_page.h"
#include "analysis/core/fixflip_rows.h"

#include "analysis/pages/page_dispatch.h"
#include "app/main_refresh.h"
#include "entry/edit_session.h"
#include "entry/widget_pages.h"
#include "entry/fixflip/ed_fixflip_tax.h"
#include "tests/common/ui/modal_helpers.h"
#include "analysis/core/page_texts.h"
#include "state/cf_recs.h"
#include "model/property.h"
#include "tests/analysis/pages/main_window_fixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

using Mode = TcfAnnualMonthlyPctPurchasePrice;

TProperty flip() {
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.cfAnalType = TcfAnalType::cfFixFlip;
    dr.cfPropType = TcfPropType::cfSingleFamily;
    dr.cfAddress = QStringLiteral("12 Elm Street");
    dr.cfAcquirePrice = 200000;
    dr.cfMarketPrice = 260000;
    dr.ffEstHoldMonths = 6;
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgNum = 1;
    m.MtgType = TcfMtgType::FixedFullyAmortized;
    m.MtgDownPmtDollar = 40000;
    m.MtgInterest = 6;
    m.MtgAmortPeriod = 30;
    m.MtgTerm = 30;
    m.MtgClosingCostsDollar = 3000;
    m.MtgPointsPct = 1;
    dr.cfMtgArr[2].MtgNum = 2;
    dr.ffRehabTotal = 20000;
    dr.ffTaxesType = Mode::FixFlipTaxesAsAnnualPctOfPurchasePrice;
    dr.ffTaxesValue = 1.5;
    dr.ffInsuranceType = Mode::FixFlipAsMonthlyDollars;
    dr.ffInsuranceValue = 100;
    dr.ffTitleEscrowSaleFeesTotal = 2000;
    dr.ffMarketingExpensesTotal = 1000;
    dr.ffRECommissionPct = 6;
    p.PropSLObj.TICSL = StringList{QStringLiteral("Bob|60.0"), QStringLiteral("Ann|40.0")};
    return p;
}

class FixFlipPageTest : public MainWindowPageTest {
protected:
    template <class T = QWidget>
    T* ctrl(const char* name) {
        return fm->ctrl<T>(QString::fromLatin1(name));
    }
    void showFlip(const TProperty& p) {
        fm->FProp->Assign(p);
        fm->resize(830, 662);
        fm->show();
        ShowFixFlipLayout();
        select("BtnNotebook", 2);
        pageDispatch().showFixFlipTab();
        QApplication::processEvents();
    }
};

TEST_F(FixFlipPageTest, TheDispatchRefreshesAllFourTabs) {
    showFlip(flip());
    // The slide tab is hidden for a flip.
    EXPECT_FALSE(fm->tabControl(QStringLiteral("SelectSlideTabControl"))->isTabVisible(1));
    // Property tab: the price panel.
    EXPECT_EQ(ctrl<QLineEdit>("FixFlipPurchasePriceEdit")->text(), QStringLiteral("$200,000"));
    EXPECT_EQ(ctrl<QLineEdit>("FixFlipAfterRepairValueEdit")->text(), QStringLiteral("$260,000"));
    // Other Data tab, in its three groups.
    QWidget* other = ctrl("FixFlipTabControlPage2");
    const struct {
        const char* control;
        const char* text;
    } cases[] = {
        {"ffPropertyTaxDlg", "$1,500"},
        {"ffTaxesDescLbl", "6 months at 1.5% of Purchase Price"},
        {"ffInsuranceDlg", "$600"},
        {"ffInsuranceDescLbl", "6 x $100  (Months x Monthly Dollars)"},
        {"ffEscrowSaleFeesDlg", "$2,000"},
        {"ffRECommissionEdit", "6.0%"},
        {"ffMarketingExpensesDlg", "$1,000"},
        {"ffAdditionalSaleFeesDlg", ""},
        {"FixFlipEstHoldMonthsEdit", "6"},
        {"ffTicDlg", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QObject* o = fm->control(QString::fromLatin1(c.control));
        ASSERT_NE(o, nullptr);
        const QString text = qobject_cast<QLineEdit*>(o) ? qobject_cast<QLineEdit*>(o)->text()
                                                         : qobject_cast<QLabel*>(o)->text();
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        EXPECT_TRUE(other->isAncestorOf(qobject_cast<QWidget*>(o)));
    }
    EXPECT_EQ(ctrl<QGroupBox>("ffSellGB")->title(), QStringLiteral("Sell"));
    EXPECT_EQ(ctrl<QGroupBox>("ffHoldGB")->title(), QStringLiteral("Hold"));
    EXPECT_EQ(ctrl<QGroupBox>("ffTicGB")->title(), QStringLiteral("Tenants in Common"));
    // The page's calculation is the property's.
    EXPECT_NEAR(FixFlipPageCalcRec().SaleProceeds, 9912, 1.0);

    // Spreadsheet tab: the window's table holds the rows, numbered, headers
    // included (a cell shows its text without the leading sign space).
    auto* grid = ctrl<QTableWidget>("FixFlipGrid");
    ASSERT_NE(grid, nullptr);
    const auto rows = FixFlipRows(*fm->FProp);
    ASSERT_EQ(grid->rowCount(), int(rows.size()));
    ASSERT_EQ(grid->columnCount(), 4);
    const auto cell = [grid](int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };
    for (int r = 0; r < grid->rowCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(r, 0), rows[size_t(r)].number ? QString::number(rows[size_t(r)].number) : QString());
        EXPECT_EQ(cell(r, 1), rows[size_t(r)].description.trimmed());
        EXPECT_EQ(cell(r, 2), rows[size_t(r)].data.trimmed());
        EXPECT_EQ(cell(r, 3), rows[size_t(r)].notes.trimmed());
    }
    EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), QStringLiteral("Description"));
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Data"));
    EXPECT_EQ(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Notes"));
    EXPECT_EQ(cell(grid->rowCount() - 3, 1), QStringLiteral("Tenants in Common"));
    EXPECT_EQ(cell(grid->rowCount() - 2, 2), QStringLiteral("60.0 %"));

    // Shown again for a property without co-owners: the grid is rebuilt, not added to.
    TProperty alone = flip();
    alone.PropSLObj.TICSL.clear();
    showFlip(alone);
    EXPECT_EQ(grid->rowCount(), int(FixFlipRows(alone).size()));
    EXPECT_EQ(ctrl<QLineEdit>("ffTicDlg")->text(), QString());
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
}

TEST_F(FixFlipPageTest, TheMovesOfEachTab) {
    struct Case {
        const char* name;
        int tab;
        PageTexts page;
        void (*check)(const TcfDataRec& before, const TcfDataRec& after);
    };
    PageTexts property;
    property.setText("FixFlipPurchasePriceEdit", "$210,000");
    property.setText("FixFlipAfterRepairValueEdit", "$260,000");  // as shown: unchanged
    PageTexts financing;
    financing.setChecked("Buyer100PctDownCB", true);
    PageTexts other;
    other.setText("ffRECommissionEdit", "5.5%");
    other.setText("FixFlipEstHoldMonthsEdit", "8");
    PageTexts grid;
    grid.setText("ffRECommissionEdit", "9.0%");
    const Case cases[] = {
        {"property", 0, property,
         [](const TcfDataRec& b, const TcfDataRec& a) {
             EXPECT_DOUBLE_EQ(a.cfAcquirePrice, 210000);
             EXPECT_DOUBLE_EQ(a.cfMarketPrice, b.cfMarketPrice);
             // The loan follows the price from the old one: the dollar down
             // payment keeps its fifth of the price.
             EXPECT_DOUBLE_EQ(a.cfMtgArr[1].MtgDownPmtDollar, 42000);
             EXPECT_DOUBLE_EQ(a.cfMtgArr[1].MtgLoanAmountNotInclude, 168000);
         }},
        {"financing", 1, financing, [](const TcfDataRec&, const TcfDataRec& a) { EXPECT_TRUE(a.cf100PctDown); }},
        {"other data", 2, other,
         [](const TcfDataRec&, const TcfDataRec& a) {
             EXPECT_DOUBLE_EQ(a.ffRECommissionPct, 5.5);
             EXPECT_DOUBLE_EQ(a.cfCostToSellPct, 5.5);
             EXPECT_DOUBLE_EQ(a.cfDiscountDollars, 0);
             EXPECT_DOUBLE_EQ(a.cfDiscountPct, 0);
             EXPECT_DOUBLE_EQ(a.ffEstHoldMonths, 8);
         }},
        {"spreadsheet moves nothing", 3, grid,
         [](const TcfDataRec& b, const TcfDataRec& a) { EXPECT_EQ(a.ffRECommissionPct, b.ffRECommissionPct); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProperty p = flip();
        p.DR.cfDiscountDollars = 500;
        p.DR.cfDiscountPct = 1;
        const TcfDataRec before = p.DR;
        MoveFixFlipEditsToProp(p, c.tab, c.page);
        c.check(before, p.DR);
    }
}

// The Other Data tab as the page shows it stores nothing, whatever the
// display rounds (a hold of 5.5 months from an older file shows "6", a
// commission of 5.55 % its two decimals); a box the user typed into is
// stored as typed, even when it shows the rounded value; an empty box is 0.
TEST_F(FixFlipPageTest, OtherDataBoxesLeftAsShownKeepTheirValues) {
    const struct {
        const char* name;
        double hold, commission;
        const char* typedBox;  // typed into, nullptr for none
        const char* text;      // its text then
        const char* holdShown;
        const char* commissionShown;
        double holdAfter, commissionAfter;
    } cases[] = {
        {"a hold of 5.5 months", 5.5, 6, nullptr, nullptr, "6", "6.0%", 5.5, 6},
        {"a hold of 5.5 months typed as 6", 5.5, 6, "FixFlipEstHoldMonthsEdit", "6", "6", "6.0%", 6, 6},
        {"a commission of 5.55 %", 6, 5.55, nullptr, nullptr, "6", "5.55%", 6, 5.55},
        {"a commission of 5.55 % typed as 5.6", 6, 5.55, "ffRECommissionEdit", "5.6", "6", "5.55%", 6, 5.6},
        {"no hold", 0, 0, nullptr, nullptr, "", "", 0, 0},
        {"a hold emptied", 4, 0, "FixFlipEstHoldMonthsEdit", "", "4", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TProperty p = flip();
        p.DR.ffEstHoldMonths = c.hold;
        p.DR.ffRECommissionPct = c.commission;
        p.DR.cfCostToSellPct = c.commission;
        p.DR.cfRoundDollars = true;
        showFlip(p);
        auto* hold = ctrl<QLineEdit>("FixFlipEstHoldMonthsEdit");
        auto* commission = ctrl<QLineEdit>("ffRECommissionEdit");
        EXPECT_EQ(hold->text(), QLatin1String(c.holdShown));
        EXPECT_EQ(commission->text(), QLatin1String(c.commissionShown));
        if (c.typedBox) {
            auto* box = ctrl<QLineEdit>(c.typedBox);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, QLatin1String(c.text));
        }
        const TProperty before = *fm->FProp;
        MoveFixFlipEditsToProp(*fm->FProp, 2, ReadPageTexts(ctrl("FixFlipTabControlPage2")));
        EXPECT_EQ(fm->FProp->DR.ffEstHoldMonths, c.holdAfter);
        EXPECT_EQ(fm->FProp->DR.ffRECommissionPct, c.commissionAfter);
        if (!c.typedBox) {
            EXPECT_TRUE(*fm->FProp == before);
        }
    }
}

// The road a user takes: the hold months and the commission typed on the
// Other Data tab reach the property when the edits are moved.
TEST_F(FixFlipPageTest, TypedOtherDataEditsReachThePropertyFromTheWindow) {
    showFlip(flip());
    select("FixFlipTabControl", 2);
    cfRec.ThisFixFlipNotebookTabIndex = 2;
    ctrl<QLineEdit>("FixFlipEstHoldMonthsEdit")->setText(QStringLiteral("9"));
    ctrl<QLineEdit>("ffRECommissionEdit")->setText(QStringLiteral("5.0%"));
    MainWindowEntry* entry = mainWindowEntry();
    ASSERT_NE(entry, nullptr);
    entry->session().MoveEditsToProp(entry->session().MoveEditsTabIndex(TmvUseTabIndex::mvUseSelectedTabIndex));
    EXPECT_DOUBLE_EQ(fm->FProp->DR.ffEstHoldMonths, 9);
    EXPECT_DOUBLE_EQ(fm->FProp->DR.ffRECommissionPct, 5);
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfCostToSellPct, 5);
    // Untouched edits leave their fields bit-identical.
    EXPECT_EQ(fm->FProp->DR.cfAcquirePrice, 200000);
    cfRec.ThisFixFlipNotebookTabIndex = 0;
}

// The tax edit's "..." button opens the dialog on the property's entry; OK
// stores the new entry and saves, Cancel changes nothing.
TEST_F(FixFlipPageTest, TheTaxDialogEditStoresOnOkAndNothingOnCancel) {
    showFlip(flip());
    select("FixFlipTabControl", 2);
    int saves = 0;
    fixFlipPageHost().setPropChangedAndSave = [&saves] {
        ++saves;
        return true;
    };
    auto* button = ctrl<QAbstractButton>("ffPropertyTaxDlgBtn");
    ASSERT_NE(button, nullptr);

    whenModalOfClass<TcfEdFixFlipEstPropTaxFm>([](TcfEdFixFlipEstPropTaxFm* dlg) { dlg->CancelBtn->click(); });
    button->click();
    EXPECT_EQ(fm->FProp->DR.ffTaxesType, Mode::FixFlipTaxesAsAnnualPctOfPurchasePrice);
    EXPECT_DOUBLE_EQ(fm->FProp->DR.ffTaxesValue, 1.5);
    EXPECT_EQ(saves, 0);

    whenModalOfClass<TcfEdFixFlipEstPropTaxFm>([](TcfEdFixFlipEstPropTaxFm* dlg) {
        dlg->MonthlyDollarsRB->click();
        dlg->TaxesEdit->setText(QStringLiteral("250"));
        dlg->OKBtn->setFocus();
        dlg->OKBtn->click();
    });
    button->click();
    EXPECT_EQ(fm->FProp->DR.ffTaxesType, Mode::FixFlipAsMonthlyDollars);
    EXPECT_DOUBLE_EQ(fm->FProp->DR.ffTaxesValue, 250);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(ctrl<QLineEdit>("ffPropertyTaxDlg")->text(), QStringLiteral("250.00"));
    fixFlipPageHost() = TFixFlipPageHost{};
}

}  // namespace
