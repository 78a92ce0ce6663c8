// The ROI page's panels as values: the return lines in dollars and percent
// (the percent of the money shown), the tax line, the taxable income and the
// tax block of each investor status with its rows and help topics.
#include "analysis/core/roi_view_model.h"

#include "common/text/money_texts.h"
#include "model/property.h"
#include "tests/analysis/core/page_fixtures.h"

#include <cmath>

namespace {

// Calls freezeCalculation() after the base set-up and before each test body, because the tests
// write the year arrays by hand and expect Refresh to show exactly those numbers.
class RoiViewModelTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        freezeCalculation();
    }
};

using R = RoiViewModel;

// A bundle whose year-3 arrays a test writes; the percent base 1,000.
struct RoiFixture : PropBundle {
    // Rounding is off so money texts keep their cents, the 28 comes back in the tax captions as "@
    // 28.0%", and a base of 1,000 makes every expected percent the dollars divided by ten: 300
    // gives 30.00%.
    RoiFixture() {
        prop.DR.cfRoundDollars = false;
        prop.DR.cfInvestorTaxPct = 28;
        prop.CO.cfInitialInvestment = 1000;
    }
    // Hands out the bundle's own arrays by reference, so a write here is what Refresh later reads
    // through ao. Values have to be written before Refresh, since the panels hold finished texts.
    TYearArrObj& y() { return *yar; }
};

}  // namespace

// The array keeps a liability as a positive number, while the return panel shows it as money lost:
// 5,000 becomes ($5,000.00), and -5,000 / 1,000 gives (500.00%). Negative tax is a saving and is
// shown positive. Zero falls on the savings side and the line stays visible.
TEST_F(RoiViewModelTest, TaxLineOfALiabilityAndOfSavings) {
    struct Case {
        double tax;
        const char *caption, *money, *pct;
    } cases[] = {
        {5000, "- Tax Liability @ 28.0%", "($5,000.00)", "(500.00%)"},
        {-5000, "+ Tax Savings @ 28.0%", "$5,000.00", "500.00%"},
        {0, "+ Tax Savings @ 28.0%", "$0.00", "0.00%"},  // shown, so its percent too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tax);
        RoiFixture f;
        // Index 3 has to match the year given to Refresh, because the panels show that year's
        // element.
        f.y().cfTaxLiabilitySavingsArrYear[3] = c.tax;
        RoiViewModel vm;
        // The last argument picks the percent base: true takes the initial investment, false the
        // accumulated investment at the beginning of the year.
        vm.Refresh(f.ao, 3, true);
        const TPanelLine& tax = vm.returnPanel().lines[R::TaxLine];
        EXPECT_TRUE(tax.visible);
        EXPECT_EQ(tax.caption, QLatin1String(c.caption));
        EXPECT_EQ(tax.captionName, QStringLiteral("roiPotentialTaxLiabilityLbl"));
        EXPECT_EQ(tax.text, QLatin1String(c.money));
        EXPECT_EQ(tax.pct, QLatin1String(c.pct));
    }
}

// With rounding on, the percent is taken after the money is rounded: 1,234.56 shows as 1,235, and
// 1,235 / 1,000 is 123.50%. With rounding off the same cash flow gives 123.46%. In the last case
// -250.4 becomes -250 and so (25.00%), where the unrounded amount would give 25.04%.
TEST_F(RoiViewModelTest, PercentsAreOfTheMoneyAsShown) {
    struct Case {
        bool rounding;
        double cashFlow;
        const char *money, *pct;
    } cases[] = {
        {true, 1234.56, "$1,235", "123.50%"},  // of the whole dollars shown
        {false, 1234.56, "$1,234.56", "123.46%"},
        {true, -250.4, "($250)", "(25.00%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        RoiFixture f;
        f.prop.DR.cfRoundDollars = c.rounding;
        f.y().cfBeforeTaxCashFlowArrYear[3] = c.cashFlow;
        RoiViewModel vm;
        vm.Refresh(f.ao, 3, true);
        const TPanelLine& cf = vm.returnPanel().lines[R::CashFlowLine];
        EXPECT_EQ(cf.text, QLatin1String(c.money));
        EXPECT_EQ(cf.pct, QLatin1String(c.pct));
    }
}

// Two view models read the same bundle and differ only in the base flag, so their money texts must
// agree line by line while the percents differ by a factor of three: 1,050 is 105.00% of 1,000 but
// 35.00% of 3,000.
TEST_F(RoiViewModelTest, TheBaseChangesOnlyThePercents) {
    RoiFixture f;
    f.y().cfBeforeTaxCashFlowArrYear[3] = 300;
    f.y().cfAnnualAppreciationArrYear[3] = 600;
    f.y().cfAllMtgPrincipalArrYear[3] = 150;
    f.y().cfTotalReturnDollarsArrEndYear[3] = 1050;
    f.y().cfAccumulatedInvestmentArrBeginYear[3] = 3000;
    RoiViewModel initial, accumulated;
    initial.Refresh(f.ao, 3, true);
    accumulated.Refresh(f.ao, 3, false);
    EXPECT_EQ(initial.initialInvestmentText(), QStringLiteral("$1,000.00"));
    EXPECT_EQ(initial.accumulatedInvestmentText(), QStringLiteral("$3,000.00"));
    EXPECT_DOUBLE_EQ(initial.percentBase(), 1000);
    EXPECT_DOUBLE_EQ(accumulated.percentBase(), 3000);
    // The entries follow the order of the panel's lines: cash flow, appreciation, principal, tax,
    // total. The tax amount is not set in this test, hence 0.00% in fourth place under either
    // base.
    const QStringList initialPcts = {"30.00%", "60.00%", "15.00%", "0.00%", "105.00%"};
    const QStringList accumulatedPcts = {"10.00%", "20.00%", "5.00%", "0.00%", "35.00%"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(initial.returnPanel().lines[size_t(i)].text, accumulated.returnPanel().lines[size_t(i)].text);
        EXPECT_EQ(initial.returnPanel().lines[size_t(i)].pct, initialPcts[i]);
        EXPECT_EQ(accumulated.returnPanel().lines[size_t(i)].pct, accumulatedPcts[i]);
    }
    EXPECT_EQ(initial.returnPanel().title, QStringLiteral("Annual Return on Investment Year 3"));
}

// Cash flow and tax are nonzero here, so a plain division by the base would give infinity. Each
// percent must read 0.00% instead, and the refresh must raise no message.
TEST_F(RoiViewModelTest, AZeroBaseGivesZeroPercents) {
    RoiFixture f;
    f.prop.CO.cfInitialInvestment = 0;
    f.y().cfBeforeTaxCashFlowArrYear[3] = 300;
    f.y().cfTaxLiabilitySavingsArrYear[3] = 100;
    RoiViewModel vm;
    vm.Refresh(f.ao, 3, true);
    for (const TPanelLine& l : vm.returnPanel().lines)
        EXPECT_EQ(l.pct, QStringLiteral("0.00%")) << l.caption.toStdString();
    EXPECT_TRUE(msgs().texts().isEmpty());
}

// One investor status with its inputs and the expected block. The entries of helps pair with rows
// by position, so both lists need the same length; taxLineHelp belongs to the tax line of the
// return panel, not to the block.
struct BlockCase {
    const char* what;
    TInvestorStatus status;
    double suspended;
    double tax;
    QString title;
    QStringList rows;
    QList<int> helps;
    int taxLineHelp;
};

// Each row opens the topic of the figure it shows, whichever rows are shown.
TEST_F(RoiViewModelTest, TaxBlockRowsPlacesAndHelpsByStatus) {
    // Suspended losses bring in the deduction and adjusted income rows, and an active investor
    // also gets the passive losses row. A professional has a single row even with 2,000 suspended.
    // The sign of the tax chooses between "Liability" and "Savings" in both the title and the last
    // row.
    const BlockCase cases[] = {
        {"passive without suspended losses",
         TInvestorStatus::PassiveInvestor,
         0,
         5000,
         " Passive Investor Tax Liability ",
         {"R.E. Taxable Income", "x Tax Rate", "= Tax Liability"},
         {884, 525, 887},
         887},
        {"passive with suspended losses",
         TInvestorStatus::PassiveInvestor,
         2000,
         -700,
         " Passive Investor Tax Savings ",
         {"R.E. Taxable Income", "- Suspended Losses Allowed", "= Adjusted R.E. Taxable Income", "x Tax Rate",
          "= Tax Savings"},
         {884, 885, 886, 525, 887},
         887},
        {"active with suspended losses",
         TInvestorStatus::ActiveInvestor,
         2000,
         5000,
         " Active Investor Tax Liability ",
         {"R.E. Taxable Income", "- Suspended Losses Allowed", "- Passive Losses Allowed",
          "= Adjusted R.E. Taxable Income", "x Tax Rate", "= Tax Liability"},
         {893, 895, 894, 896, 525, 897},
         897},
        {"active without suspended losses",
         TInvestorStatus::ActiveInvestor,
         0,
         5000,
         " Active Investor Tax Liability ",
         {"R.E. Taxable Income", "x Tax Rate", "= Tax Liability"},
         {893, 525, 897},
         897},
        {"real estate professional",
         TInvestorStatus::RealEstateProfessional,
         2000,
         -300,
         " Real Estate Professional Tax Savings ",
         {"Tax Savings"},
         {899},
         899},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RoiFixture f;
        f.prop.DR.cfInvestorStatus = c.status;
        f.y().cfSuspendedLossesAllowedArrYear[3] = c.suspended;
        f.y().cfPassiveLossesAllowedArrYear[3] = 4000;  // counts only with suspended losses
        f.y().cfTaxLiabilitySavingsArrYear[3] = c.tax;
        f.y().cfRETaxableIncomeMin0ArrYear[3] = 17857.14;
        RoiViewModel vm;
        vm.Refresh(f.ao, 3, true);
        const TPanelView& block = vm.taxBlock();
        EXPECT_TRUE(block.visible);
        EXPECT_EQ(block.title, c.title);
        EXPECT_EQ(block.visibleCaptions(), c.rows);
        const int n = int(c.rows.size());
        // Shown rows are packed from index 0 without gaps, so k serves as both the row's place and
        // its slot. Tops are 23 apart starting at 8: 8, 31, 54 and so on.
        for (int k = 0; k < n; ++k) {
            EXPECT_DOUBLE_EQ(block.lines[size_t(k)].y, 23.0 * k + 8);
            EXPECT_EQ(block.lines[size_t(k)].help, c.helps[k]);
        }
        // The height follows the number of shown rows: one row gives 34.5, three give 80.5 and six
        // give 149.5.
        EXPECT_DOUBLE_EQ(block.height, 23.0 * n + 11.5);
        // The last row shows the amount without its sign, as the caption already says which way it
        // goes: -700 appears as 700 beside "= Tax Savings".
        EXPECT_EQ(block.lines[size_t(n - 1)].text, stcfDTMNb(std::fabs(c.tax)));
        EXPECT_EQ(vm.returnPanel().lines[R::TaxLine].help, c.taxLineHelp);
    }
}

TEST_F(RoiViewModelTest, PassiveBlockValuesAndHeightOfThreeRows) {
    RoiFixture f;
    f.y().cfRETaxableIncomeMin0ArrYear[3] = 17857.14;
    f.y().cfTaxLiabilitySavingsArrYear[3] = 5000;
    RoiViewModel vm;
    vm.Refresh(f.ao, 3, true);
    const TPanelView& block = vm.taxBlock();
    EXPECT_DOUBLE_EQ(block.height, 80.5);
    EXPECT_EQ(block.lines[0].text, QStringLiteral("$17,857.14"));
    EXPECT_EQ(block.lines[1].text, QStringLiteral("28.00%"));
    EXPECT_EQ(block.lines[2].text, QStringLiteral("$5,000.00"));
    // Slots behind the last shown row still exist but are hidden, so code walking lines has to
    // check visible.
    EXPECT_FALSE(block.lines[3].visible);
}

TEST_F(RoiViewModelTest, AnalysesThatHideTaxesShowOnlyTheReturnPanel) {
    RoiFixture f;
    f.prop.DR.cfAnalHidesTaxes = true;
    f.y().cfTaxLiabilitySavingsArrYear[3] = 5000;
    RoiViewModel vm;
    vm.Refresh(f.ao, 3, true);
    EXPECT_FALSE(vm.returnPanel().lines[R::TaxLine].visible);
    EXPECT_FALSE(vm.taxablePanel().visible);
    EXPECT_FALSE(vm.taxBlock().visible);
    EXPECT_TRUE(vm.taxBlock().visibleCaptions().isEmpty());
    // Four of the five return lines remain once the tax line is hidden.
    EXPECT_EQ(vm.returnPanel().visibleCaptions().size(), 4);
}

TEST_F(RoiViewModelTest, AnUnknownStatusLeavesTheBlockEmptyAndItsTitle) {
    RoiFixture f;
    f.y().cfTaxLiabilitySavingsArrYear[3] = 5000;
    RoiViewModel vm;
    vm.Refresh(f.ao, 3, true);
    const QString title = vm.taxBlock().title;
    // The cast makes a status that none of the block's layouts covers. The same view model is
    // refreshed again on purpose: the rows must go, while the title from the first refresh stays.
    f.prop.DR.cfInvestorStatus = TInvestorStatus(7);
    vm.Refresh(f.ao, 3, true);
    EXPECT_TRUE(vm.taxBlock().visibleCaptions().isEmpty());
    EXPECT_EQ(vm.taxBlock().title, title);
}

TEST_F(RoiViewModelTest, TaxableIncomePanel) {
    RoiFixture f;
    f.y().cfNOIArrYear[3] = 20000;
    // Interest is kept per mortgage and the panel shows the sum: 8,000 + 1,000 = 9,000.
    f.y().MYArr[1].MtgInterestArrYear[3] = 8000;
    f.y().MYArr[2].MtgInterestArrYear[3] = 1000;
    f.y().cfAllMtgPointsCostRecoveryArrYear[3] = 100;
    f.y().cfCostRecImprovPersonalCapAddArrYear[3] = 5000;
    // Written by hand to agree with the other lines: 20,000 - 9,000 - 100 - 5,000 = 5,900.
    f.y().cfRETaxableIncomeArrYear[3] = 5900;
    RoiViewModel vm;
    vm.Refresh(f.ao, 3, true);
    const TPanelView& p = vm.taxablePanel();
    EXPECT_TRUE(p.visible);
    EXPECT_EQ(p.title, QStringLiteral("Real Estate Taxable Income "));
    QStringList texts;
    for (const TPanelLine& l : p.lines)
        texts << l.text;
    EXPECT_EQ(texts, (QStringList{"$20,000.00", "$9,000.00", "$100.00", "$5,000.00", "$5,900.00"}));
}
