// The itemized expense panel of one year: the texts worked out without
// widgets (basis rows, monthly twelfths, totals, lease strike-out) and the
// same texts put on a tree of named controls, read back unchanged by the
// mover.
#include "entry/lists/itm_expense_panel.h"
#include "entry/lists/itm_expense_panel_fill.h"
#include "entry/entry_services.h"
#include "entry/page_movers.h"
#include "entry/widget_pages.h"
#include "model/expense_month.h"
#include "model/property.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The year 1 record behind both tests. Taxes are entered as a percent (1.25 % of the 240,000 price
// is 3,000 a year), insurance and the management fee in dollars, so both kinds of basis row occur.
// The amounts are annual in both modes; the mode changes only how they are shown. Dollar rounding
// is off so that a twelfth such as 83.33 keeps its cents.
TProperty panelProperty(TcfUseMonthYear mode) {
    TProperty p;
    p.DR.cfAnalType = TcfAnalType::cfPurchase;
    p.DR.cfBuyerPrice = 240000;
    p.DR.cfRoundDollars = false;
    p.ER.cfUseExpMonthYear = mode;
    TExpenseRecYear& y = p.ERA[1];
    y.cfUseTaxesPct = true;
    y.cfTaxesPctDol = 1.25;
    y.cfUseInsurancePct = false;
    y.cfInsurancePctDol = 1200;
    y.cfUseMgtFeePct = false;
    y.cfMgtFeePctDol = 600;
    y.cfRepairMaint = 1000;
    y.cfUtilitiesAmountArr[1] = 2400;
    return p;
}

}  // namespace

TEST(ItmExpensePanelFill, AnnualAndMonthlyTexts) {
    struct Case {
        TcfUseMonthYear mode;
        const char* word;
        const char* taxDollars;  // 1.25 % of 240,000 a year
        const char* insurance;
        const char* maint;
        const char* utilities;
    };
    for (const Case& c :
         {Case{TcfUseMonthYear::cfUseYear, "Annual", "$3,000.00", "$1,200.00", "$1,000.00", "$2,400.00"},
          Case{TcfUseMonthYear::cfUseMonth, "Monthly", "$250.00", "$100.00", "$83.33", "$200.00"}}) {
        SCOPED_TRACE(c.word);
        TProperty p = panelProperty(c.mode);
        const TItmExpPanelFill f = BuildItmExpensesPanelFill(p, 1);
        EXPECT_EQ(f.heading, QStringLiteral("Itemized %1 Expenses").arg(c.word));
        EXPECT_EQ(f.totalDesc, QStringLiteral("Total %1 Expenses").arg(c.word));
        EXPECT_TRUE(f.taxes.asPercent);
        EXPECT_EQ(f.taxes.comboText, "% of Purchase Price");
        EXPECT_EQ(f.taxes.comboItems, (QStringList{"% of Purchase Price", "Dollars"}));
        EXPECT_EQ(f.taxes.amountText, c.taxDollars);
        // A percent row leaves the dollar edit's text empty and gives the dollars it works out to
        // in amountText; a dollar row fills dolText instead.
        EXPECT_TRUE(f.taxes.dolText.isEmpty());
        EXPECT_FALSE(f.insurance.asPercent);
        EXPECT_EQ(f.insurance.comboText, "Dollars");
        EXPECT_EQ(f.insurance.dolText, c.insurance);
        EXPECT_EQ(f.mgtFee.comboItems, (QStringList{"% of GOI", "Dollars"}));
        EXPECT_EQ(f.repairMaintText, c.maint);
        EXPECT_EQ(f.utilitiesText, c.utilities);
        // The year's totals were brought up to date and the total shown from them.
        EXPECT_EQ(p.ERA[1].cfUtilitiesTotal, 2400.0);
        // The stored total is annual, so the divisor is 1 for the annual panel and 12 for the
        // monthly one.
        const double factor = c.mode == TcfUseMonthYear::cfUseYear ? 1 : 12;
        // The totals are worked out again on a copy, so the expected text does not depend on the
        // totals the fill left in p.
        TProperty check = p;
        CalcItemizedExpenseYearTotals(check, 1);
        EXPECT_EQ(f.totalText, ShownBoxText(GetItemizedAnnualExpensesForYear(check, 1), edcfDTM2Nb, factor));
    }
}

TEST(ItmExpensePanel, ShownOnNamedControlsAndReadBackUnchanged) {
    QWidget panel;
    // Names a control and hands it to the panel, which deletes it as its child. The concrete
    // widget type is returned, so callers can keep a typed pointer. The name is turned into a Qt
    // string inside the call, because the qPrintable buffers passed below last only until the end
    // of their statement.
    auto add = [&panel]<typename W>(W* w, const char* name) {
        w->setParent(&panel);
        w->setObjectName(QLatin1String(name));
        return w;
    };
    for (const char* row : {"ExpTax", "ExpInsurance", "ExpMgtFee"}) {
        const QString r = QLatin1String(row);
        add(new QComboBox, qPrintable(r + "Combo"));
        add(new QLineEdit, qPrintable(r + "DolEdit"));
        add(new QLineEdit, qPrintable(r + "PctEdit"));
        add(new QLabel, qPrintable(r + "AsLbl"));
        add(new QLabel, qPrintable(r + "DolLbl"));
    }
    auto* maint = add(new QLineEdit, "ExpRepairMaintEdit");
    auto* heading = add(new QLabel, "ExpItmExpGBLbl");
    auto* total = add(new QLabel, "ExpItmTotalDataLbl");
    TProperty p = panelProperty(TcfUseMonthYear::cfUseMonth);
    // A twelfth of 1000.01 shows as $83.33, and 83.33 times 12 is 999.96. Reading the shown text
    // back as a number would lose five cents, so this amount shows whether an untouched box keeps
    // its stored value.
    p.ERA[1].cfRepairMaint = 1000.01;
    ShowItmExpensesPanel(p, 1, &panel);
    EXPECT_EQ(heading->text(), "Itemized Monthly Expenses");
    EXPECT_EQ(maint->text(), "$83.33");
    EXPECT_FALSE(total->text().isEmpty());
    EXPECT_EQ(panel.findChild<QLabel*>("ExpTaxDolLbl")->text(), "$250.00");
    EXPECT_EQ(panel.findChild<QComboBox*>("ExpTaxCombo")->currentText(), "% of Purchase Price");
    EXPECT_EQ(panel.findChild<QLineEdit*>("ExpInsuranceDolEdit")->text(), "$100.00");

    // Taken after the panel is shown, so that only the read-back is compared. The panel has no
    // control for the 2400 of utilities; that amount has to survive as well.
    const TExpenseRecYear before = p.ERA[1];
    StdMoveItmExpEditsToProp(p, 1, ReadPageTexts(&panel));
    EXPECT_EQ(p.ERA[1], before);

    // A changed box is read in the panel's mode: 100 a month is stored as 1200 a year. The taxes
    // keep their percent, although $250.00 is what their label shows.
    maint->setText("100");
    StdMoveItmExpEditsToProp(p, 1, ReadPageTexts(&panel));
    EXPECT_EQ(p.ERA[1].cfRepairMaint, 1200.0);
    EXPECT_EQ(p.ERA[1].cfTaxesPctDol, 1.25);
}
