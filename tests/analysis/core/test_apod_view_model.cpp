// The APOD page's panels as values: the price lines by analysis type and
// year, the investment captions, the income and indicator figures, the tab
// pages the data chooses and the net-lease strike-out.
#include "analysis/core/apod_view_model.h"

#include "common/text/money_texts.h"
#include "model/property.h"
#include "tests/analysis/core/page_fixtures.h"

namespace {

// The fixtures round to whole dollars: the expected texts are written so too.
class ApodViewModelTest : public PageTest {
protected:
    // The base set-up runs first, then the global rounding is switched on, because the tests build
    // many expected texts with stcfDTMNb, which is given only the amount. The fixtures' properties
    // round too, so both sides of a comparison are written in whole dollars.
    void SetUp() override {
        PageTest::SetUp();
        stRoundDollars = true;
    }
};

using P = ApodViewModel;

// The purchase property bought 20,000 under its market price. The two prices must differ for a
// discount, and the other inputs stay those of the purchase.
TProperty discountFixture() {
    TProperty p = purchaseFixture();
    p.DR.cfAnalType = TcfAnalType::cfDiscount;
    p.DR.cfAcquirePrice = 180000;
    p.DR.cfMarketPrice = 200000;
    return p;
}

// One row of the price table. The property comes from a function, so each case builds its own, and
// helps follows the order of the panel's lines, one id for each caption.
struct PriceCase {
    const char* what;
    TProperty (*make)();
    int year;
    QStringList captions;
    QList<int> helps;
};

}  // namespace

TEST_F(ApodViewModelTest, PriceLinesByAnalysisTypeAndYear) {
    // Year 1 names the price paid or the current value, while later years start from a
    // beginning-of-year price. The discount in year 1 is the one case with three lines, as it
    // shows the paid price and the market price together.
    const PriceCase cases[] = {
        {"purchase year 1", purchaseFixture, 1, {"Purchase Price", "Price (EOY)"}, {1165, 1166}},
        {"purchase year 2", purchaseFixture, 2, {"Price (BOY)", "Price (EOY)"}, {1168, 1169}},
        {"discount year 1",
         discountFixture,
         1,
         {"Discounted Price", "Market Price (BOY)", "Market Price (EOY)"},
         {1159, 1160, 1161}},
        {"discount year 3", discountFixture, 3, {"Market Price (BOY)", "Market Price (EOY)"}, {1162, 1163}},
        {"portfolio year 1", referenceR3, 1, {"Current Value start of Year 1", "Price (EOY)"}, {1171, 1172}},
        {"portfolio year 2", referenceR3, 2, {"Price (BOY)", "Price (EOY)"}, {1174, 1175}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropBundle b(c.make());
        ApodViewModel vm;
        ASSERT_TRUE(vm.Refresh(b.ao, c.year));
        const TPanelView& price = vm.panel(P::Price);
        EXPECT_EQ(price.title, QStringLiteral(" Price for Year %1 ").arg(c.year));
        EXPECT_EQ(price.visibleCaptions(), c.captions);
        // Lines are indexed directly, not by visibility, so this holds only while the visible
        // lines come first in the panel.
        for (int i = 0; i < c.helps.size(); ++i)
            EXPECT_EQ(price.lines[size_t(i)].help, c.helps[i]);
        // the rows stack from the top
        EXPECT_DOUBLE_EQ(price.lines[1].y, 31);
    }
    // These analysis types all have price lines, so no refresh may raise a notice such as the one
    // the refinance and stay-versus-buy types give.
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
}

TEST_F(ApodViewModelTest, PurchasePricesAreTheRecordsAndYearTwoStartsWhereYearOneEnded) {
    PropBundle b(purchaseFixture());
    ApodViewModel vm;
    ASSERT_TRUE(vm.Refresh(b.ao, 1));
    EXPECT_EQ(vm.panel(P::Price).lines[0].text, QStringLiteral("$200,000"));
    // Kept as a copy, because the next Refresh on the same view model rewrites the panel.
    const QString eoy1 = vm.panel(P::Price).lines[1].text;
    EXPECT_EQ(eoy1, stcfDTMNb(vm.rec().prApprecPriceEndYear));
    ASSERT_TRUE(vm.Refresh(b.ao, 2));
    EXPECT_EQ(vm.panel(P::Price).lines[0].text, eoy1);
    // The panel holds a third line even for a purchase; it is hidden here and used by the discount
    // in year 1.
    EXPECT_FALSE(vm.panel(P::Price).lines[2].visible);
}

// A buyer's money is the initial investment, an owner's the original one at acquisition, and the
// panel title, the total's caption and the cash-on-cash caption must change together.
TEST_F(ApodViewModelTest, InvestmentTitleAndTotalByFamily) {
    struct Case {
        const char* what;
        TProperty (*make)();
        const char* title;
        const char* total;
        const char* cashOnCash;
    } cases[] = {
        {"buyer", purchaseFixture, " Initial Investment ", "= Initial Investment", "Cash on Cash"},
        {"owner", referenceR3, " Original Investment  (at acquisition) ", "= Original Investment",
         "Cash on Original Cash"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropBundle b(c.make());
        ApodViewModel vm;
        ASSERT_TRUE(vm.Refresh(b.ao, 1));
        EXPECT_EQ(vm.panel(P::InitialInvestment).title, QLatin1String(c.title));
        EXPECT_EQ(vm.initInvestTotal().caption, QLatin1String(c.total));
        EXPECT_EQ(vm.initInvestTotal().captionName, QStringLiteral("InitInvestLblEqual"));
        EXPECT_EQ(vm.initInvestTotal().text, stcfDTMNb(vm.rec().prInitialInvestment));
        EXPECT_EQ(vm.panel(P::Indicators).lines[2].caption, QLatin1String(c.cashOnCash));
    }
    // Paying all cash alters the title alone in what is checked here; the flag is set on the
    // bundle's own property before the refresh reads it.
    PropBundle cash(purchaseFixture());
    cash.prop.DR.cf100PctDown = true;
    ApodViewModel vm;
    vm.Refresh(cash.ao, 1);
    EXPECT_EQ(vm.panel(P::InitialInvestment).title, QStringLiteral(" Initial Investment  100% Down "));
}

TEST_F(ApodViewModelTest, IncomeNoiAndDebtServiceOfThePurchase) {
    PropBundle b(purchaseFixture());
    ApodViewModel vm;
    ASSERT_TRUE(vm.Refresh(b.ao, 1));
    // GSI 24,000 less 5 % vacancy; other income is added only afterwards.
    const TPanelView& income = vm.panel(P::Income);
    // 5 % of 24,000 is 1,200, which leaves 22,800 of effective rental income.
    EXPECT_EQ(income.lines[0].text, QStringLiteral("$24,000"));
    EXPECT_EQ(income.lines[1].text, QStringLiteral("$1,200"));
    EXPECT_EQ(income.find(QStringLiteral("= Effective Rental Income"))->text, QStringLiteral("$22,800"));
    EXPECT_EQ(income.lines[4].text, stcfDTMNb(vm.rec().prGrossOpIncome));
    const TPanelView& noi = vm.panel(P::NetOpIncome);
    EXPECT_EQ(noi.find(QStringLiteral("= Net Operating Income"))->text, stcfDTMNb(vm.rec().prNetOpIncome));
    const TPanelView& debt = vm.panel(P::DebtService);
    EXPECT_EQ(debt.title, QStringLiteral("Annual Debt Service "));
    // The caption is one figure for both mortgages, so the expected text adds the two before
    // formatting; rounding each first could differ by a dollar.
    EXPECT_EQ(debt.find(QStringLiteral("= Annual Debt Service"))->text,
              stcfDTMNb(vm.rec().prMtg1DebtSvc + vm.rec().prMtg2DebtSvc));
    EXPECT_EQ(debt.find(QStringLiteral("Principal"))->text, stcfDTMNb(b.yar->cfAllMtgPrincipalArrYear[1]));
    // no funded reserves: the page without them, with the capital additions
    EXPECT_EQ(vm.reservesPage(), P::WithoutReservesPage);
    EXPECT_NE(vm.panel(P::CashFlowWithoutReserves).find(QStringLiteral("- Capital Additions")), nullptr);
    EXPECT_EQ(vm.panel(P::CashFlowWithoutReserves).lines.back().text, stcfDTMNb(b.yar->cfBeforeTaxCashFlowArrYear[1]));
    EXPECT_EQ(vm.expensesPage(), P::EstimatedPage);
    EXPECT_EQ(vm.panel(P::ExpensesEstimated).lines[0].text, stcfDTMNb(vm.rec().prTotalExpenses));
}

// The counterpart of the purchase above: funded reserves switch the cash flow to the other page.
// Year 2 also shows that the figures are taken from the asked year's array entries, not from the
// first.
TEST_F(ApodViewModelTest, FundedReservesChooseThePageWithReserves) {
    PropBundle b(referenceR4());
    ApodViewModel vm;
    ASSERT_TRUE(vm.Refresh(b.ao, 2));
    EXPECT_EQ(vm.reservesPage(), P::WithReservesPage);
    const TPanelView& cf = vm.panel(P::CashFlowWithReserves);
    EXPECT_EQ(cf.find(QStringLiteral("- Annual Funded Reserves"))->text,
              stcfDTMNb(b.yar->cfRepResArrYearAnnualFunded[2]));
    EXPECT_EQ(cf.find(QStringLiteral("= Cash Flow Before Tax"))->text, stcfDTMNb(b.yar->cfBeforeTaxCashFlowArrYear[2]));
}

TEST_F(ApodViewModelTest, IndicatorsTakeTheRatioWithReservesAndShowTheIrrForBuyersFromYearTwo) {
    struct Case {
        const char* what;
        TcfAnalType type;
        int year;
        bool irrShown;
    } cases[] = {
        {"buyer year 1", TcfAnalType::cfPurchase, 1, false},
        {"buyer year 2", TcfAnalType::cfPurchase, 2, true},
        {"discount year 5", TcfAnalType::cfDiscount, 5, true},
        {"owner year 2", TcfAnalType::cfPortfolio, 2, false},
    };
    // The ratios below are written into the year arrays by hand, and a calculation during Refresh
    // would overwrite them.
    freezeCalculation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropBundle b;
        b.prop.DR.cfAnalType = c.type;
        // The two coverage ratios differ on purpose: 1.25 on the page proves that the one with
        // reserves was taken and not the 1.1.
        b.yar->cfDCRArrBeginYear[c.year] = 1.1;
        b.yar->cfDCRRepResArrBeginYear[c.year] = 1.25;
        b.yar->cfCapRateArrBeginYear[c.year] = 7.5;
        b.yar->cfGRMArrBeginYear[c.year] = 8.333;
        b.yar->cfBeforeTaxIRREndYear[c.year] = -3.5;
        ApodViewModel vm;
        vm.Refresh(b.ao, c.year);
        const TPanelView& ind = vm.panel(P::Indicators);
        EXPECT_EQ(ind.find(QStringLiteral("Debt Coverage Ratio"))->text, QStringLiteral("1.25"));
        EXPECT_EQ(ind.find(QStringLiteral("Cap Rate"))->text, QStringLiteral("7.50%"));
        EXPECT_EQ(ind.find(QStringLiteral("Gross Rent Multiplier"))->text, QStringLiteral("8.33"));
        const TPanelLine* irr = ind.find(QStringLiteral("Internal Rate of Return"));
        EXPECT_EQ(irr->visible, c.irrShown);
        // The text is filled in even when the line is hidden, so it is checked in every case. A
        // negative rate stands in parentheses: -3.5 becomes (3.50%).
        EXPECT_EQ(irr->text, QStringLiteral("(3.50%)"));
    }
}

// Each step up in net lease strikes one more expense, but only for commercial property. The order
// of the cases matters: the residential and other-lease cases follow a struck one, so a strike-out
// left over from the previous refresh would show.
TEST_F(ApodViewModelTest, NetLeaseStrikeOutOnlyForCommercialAndClearedOnTheNextRefresh) {
    struct Case {
        const char* what;
        TcfPropType type;
        TLease lease;
        QStringList struck;
    } cases[] = {
        {"commercial single net", TcfPropType::cfCommercial, TLease::cfSingleNetLease, {"Taxes"}},
        {"commercial double net", TcfPropType::cfCommercial, TLease::cfDoubleNetLease, {"Taxes", "+ Insurance"}},
        {"commercial triple net",
         TcfPropType::cfCommercial,
         TLease::cfTripleNetLease,
         {"Taxes", "+ Insurance", "+ Maintenance and Repair"}},
        {"residential triple net", TcfPropType::cfMultiFamily, TLease::cfTripleNetLease, {}},
        {"commercial other lease", TcfPropType::cfCommercial, TLease::cfOtherLease, {}},
        {"commercial triple net again",
         TcfPropType::cfCommercial,
         TLease::cfTripleNetLease,
         {"Taxes", "+ Insurance", "+ Maintenance and Repair"}},
        {"single-family triple net", TcfPropType::cfSingleFamily, TLease::cfTripleNetLease, {}},
    };
    freezeCalculation();
    ApodViewModel vm;  // one page, refreshed for property after property
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropBundle b;
        // The strike-out is read from the itemized panel, so the property must itemize its
        // expenses for that page to be chosen.
        b.prop.ER.cfUseItemizedExpenses = true;
        b.prop.DR.cfPropType = c.type;
        b.prop.DR.cfLeaseType = c.lease;
        vm.Refresh(b.ao, 1);
        EXPECT_EQ(vm.expensesPage(), P::ItemizedPage);
        EXPECT_EQ(vm.panel(P::ExpensesItemized).struckCaptions(), c.struck);
    }
}

TEST_F(ApodViewModelTest, OwnerTypesWithoutPriceLinesKeepThemAndAnnounceOnlyWhenAsked) {
    PropBundle b(purchaseFixture());
    ApodViewModel vm;
    ASSERT_TRUE(vm.Refresh(b.ao, 1));
    // Captions of the purchase, taken before the type changes. The types below bring no price
    // lines of their own, so these must still stand after their refreshes.
    const QStringList before = vm.panel(P::Price).visibleCaptions();
    struct Case {
        TcfAnalType type;
        const char* notice;
    } cases[] = {
        {TcfAnalType::cfRefinance, "\"ShowOut.m, ShowPriceAtTopOfApodScreen, cfRefinance\" is under construction."},
        {TcfAnalType::cfStayVsBuy, "\"ShowOut.m, ShowPriceAtTopOfApodScreen, cfStayVsBuy\" is under construction."},
    };
    for (const auto& c : cases) {
        // The bundle points at this property, so changing the type in place is enough for the next
        // Refresh to see it.
        b.prop.DR.cfAnalType = c.type;
        // Emptied before each refresh, so that the count covers that one call only.
        msgs().clear();
        vm.Refresh(b.ao, 1, true);
        EXPECT_EQ(msgs().count(QLatin1String(c.notice)), 1);
        EXPECT_EQ(vm.panel(P::Price).visibleCaptions(), before);
        msgs().clear();
        // Without the announcing argument the notice stays away, yet the title still moves on to
        // year 2.
        vm.Refresh(b.ao, 2, false);
        EXPECT_EQ(msgs().count(QLatin1String(c.notice)), 0);
        EXPECT_EQ(vm.panel(P::Price).title, QStringLiteral(" Price for Year 2 "));
        // the record's price is 0 after the model's own message; the page goes on
        EXPECT_EQ(vm.rec().prAcquirePrice, 0);
        EXPECT_EQ(vm.panel(P::Income).lines[0].text, stcfDTMNb(vm.rec().prGrossSchedIncome));
    }
}

// Rounding comes from the property, not from the global that SetUp turns on: with the flag off,
// 1234.56 keeps its cents, and with it on, it becomes $1,235.
TEST_F(ApodViewModelTest, MoneyFollowsThePropertysRounding) {
    freezeCalculation();
    for (bool rounding : {true, false}) {
        SCOPED_TRACE(rounding);
        PropBundle b;
        b.prop.DR.cfRoundDollars = rounding;
        b.yar->cfGSIArrYear[1] = 1234.56;
        ApodViewModel vm;
        vm.Refresh(b.ao, 1);
        EXPECT_EQ(vm.panel(P::Income).lines[0].text, rounding ? QStringLiteral("$1,235") : QStringLiteral("$1,234.56"));
    }
}
