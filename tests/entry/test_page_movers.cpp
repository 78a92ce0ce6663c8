// Moving a data-entry page into the property: the page tables, the price by
// analysis type, capital additions, and the rule that an untouched box leaves
// its field exactly as stored.
#include "entry/entry_services.h"
#include "common/time/dates.h"
#include "entry/change_bodies.h"
#include "entry/page_movers.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/recording_messages.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class PageMovers : public testing::Test {
protected:
    // Moves one page of a property (a copy of prop) and gives the result.
    TProperty moved(const TProperty& prop, int page, const PageTexts& texts, TMoveContext ctx = {}) {
        TProperty p = prop;
        TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
        MoveEditsToProp(ao, page, texts, ctx);
        return p;
    }
};

TEST_F(PageMovers, MonthlyIncomeIsStoredYearlyButTheVacancyNever) {
    TProperty p = purchaseWithTwoLoans();
    PageTexts page;
    page.setText("IncEstItmCombo", "Estimated Income");
    page.setText("IncMonthlyAnnualCombo", "Monthly");
    page.setText("EstGSIEdit", "$1,000.00");
    page.setText("EstVacancyEdit", "5.0%");
    page.setText("EstOIncomeEdit", "50");
    const TProperty monthly = moved(p, deIncomePage, page);
    EXPECT_EQ(monthly.IR.cfEstGSI, 12000);
    EXPECT_EQ(monthly.IR.cfEstVacancyPct, 5);
    EXPECT_EQ(monthly.IR.cfEstOIncome, 600);
    EXPECT_FALSE(monthly.IR.cfUseItemizedIncome);

    page.setText("IncMonthlyAnnualCombo", "Annual");
    page.setText("IncEstItmCombo", "Itemized Income");
    const TProperty annual = moved(p, deIncomePage, page);
    EXPECT_EQ(annual.IR.cfEstGSI, 1000);
    EXPECT_EQ(annual.IR.cfEstVacancyPct, 5);
    EXPECT_EQ(annual.IR.cfUseResIncMonthYear, TcfUseMonthYear::cfUseYear);
    EXPECT_TRUE(annual.IR.cfUseItemizedIncome);
}

TEST_F(PageMovers, EstimatedExpensesByBasisAndEntryMode) {
    struct Case {
        const char* basis;
        const char* mode;
        const char* typed;
        TUseEstExpensesAs as;
        double stored;
    };
    const Case cases[] = {
        {"Percent of Gross Operating Income", "Monthly", "40.0%", TUseEstExpensesAs::AsPctGOI, 40},
        {"Percent of Gross Operating Income", "Annual", "40.0%", TUseEstExpensesAs::AsPctGOI, 40},
        {"Dollars", "Monthly", "$1,000.00", TUseEstExpensesAs::AsDollars, 12000},
        {"Dollars", "Annual", "$1,000.00", TUseEstExpensesAs::AsDollars, 1000},
        {"Dollars per unit", "Monthly", "$100.00", TUseEstExpensesAs::AsPerUnit, 1200},
    };
    for (const Case& c : cases) {
        PageTexts page;
        page.setText("EstExpCombo", c.basis);
        page.setText("ExpMonthlyAnnualCombo", c.mode);
        page.setText("EstExpEdit", c.typed);
        const TProperty p = moved(purchaseWithTwoLoans(), deExpensesPage, page);
        EXPECT_EQ(p.ER.cfUseEstExpensesAs, c.as) << c.basis;
        EXPECT_EQ(p.ER.cfEstExpenses, c.stored) << c.basis << " " << c.mode;
    }
}

TEST_F(PageMovers, FutureCapitalAdditionMonths) {
    struct Case {
        const char* year;
        const char* month;
        int stored;
    };
    const Case cases[] = {{"2", "3", 15}, {"1", "1", 1}, {"40", "12", 480}, {"41", "3", 0},
                          {"2", "13", 0}, {"", "3", 0},  {"0", "5", 0},     {"3", "", 0}};
    TProperty p = purchaseWithTwoLoans();
    PageTexts page;
    int r = 1;
    for (const Case& c : cases) {
        page.setCell("CapAddFutureGrid", r, 1, c.year);
        page.setCell("CapAddFutureGrid", r, 2, c.month);
        page.setCell("CapAddFutureGrid", r, 3, "Roof");
        page.setCell("CapAddFutureGrid", r, 4, "$5,000.00");
        page.setCell("CapAddFutureGrid", r, 5, "27.5");
        ++r;
    }
    const TProperty after = moved(p, deCapAddResPage, page);
    r = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(after.DR.cfCapAddFutureRecArr[r].cfCapAddMonth, c.stored) << c.year << "/" << c.month;
        EXPECT_EQ(after.DR.cfCapAddFutureRecArr[r].cfCapAddAmount, 5000);
        EXPECT_EQ(after.DR.cfCapAddFutureRecArr[r].cfCapAddPeriod, 27.5);
        EXPECT_EQ(after.DR.cfCapAddFutureRecArr[r].cfCapAddDesc, "Roof");
        ++r;
    }
}

TEST_F(PageMovers, ReservesFollowTheirModeAndTheFundingAlways) {
    TProperty p = purchaseWithTwoLoans();
    p.RRD.AnnualMode = TRepResAnnualMode::mPctGOI;
    PageTexts page;
    page.setText("RepResDollarsEdit", "$900.00");
    page.setText("RepResPctGOIEdit", "2.25%");
    page.setText("RepResBuyerFundingEdit", "$1,500.00");
    page.setText("RepResSellerFundingEdit", "$250.00");
    const TProperty pct = moved(p, deCapAddResPage, page);
    EXPECT_EQ(pct.RRD.AnnualPctGOI, 2.25);
    EXPECT_EQ(pct.RRD.AnnualDollars, 0);
    EXPECT_EQ(pct.RRD.BuyerUpFrontDollars, 1500);
    EXPECT_EQ(pct.RRD.SellerUpFrontDollars, 250);
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    const TProperty dollars = moved(p, deCapAddResPage, page);
    EXPECT_EQ(dollars.RRD.AnnualDollars, 900);
    EXPECT_EQ(dollars.RRD.AnnualPctGOI, 0);
}

TEST_F(PageMovers, PagesWithoutAMoverAndOwnMoversOfFixFlipAndQuickAnalysis) {
    // A page that would change every field if any of the eight movers ran.
    PageTexts page;
    for (int i = 0; i < DataEntryPageCount; ++i) {
        const PageTexts filled = FillPageTexts(TProperty(), i);
        for (auto it = filled.texts.cbegin(); it != filled.texts.cend(); ++it)
            page.setText(it.key(), "123");
    }
    page.setChecked("Buyer100PctDownCB", true);
    const TProperty p = purchaseWithTwoLoans();
    for (int index : {int(deCostRecPage), 8, -1})
        EXPECT_TRUE(moved(p, index, page) == p) << index;

    int fixFlip = 0, quick = 0;
    TmvUseTabIndex lastUse{};
    entryServices().moveFixFlipEditsToProp = [&](TProperty&, TmvUseTabIndex use, const PageTexts&) {
        ++fixFlip;
        lastUse = use;
    };
    entryServices().moveQuickEditsToProp = [&](TProperty&, const PageTexts&) { ++quick; };
    TProperty flip = p;
    flip.DR.cfAnalType = TcfAnalType::cfFixFlip;
    TProperty quickProp = p;
    quickProp.DR.cfAnalType = TcfAnalType::cfQuickAnalysis;
    TMoveContext ctx;
    ctx.thisDataEntryTabIndex = 2;
    for (int index = -1; index <= 8; ++index) {
        EXPECT_TRUE(moved(flip, index, page, ctx) == flip) << index;
        EXPECT_TRUE(moved(quickProp, index, page, ctx) == quickProp) << index;
    }
    EXPECT_EQ(fixFlip, 10);
    EXPECT_EQ(quick, 10);
    moved(flip, 2, page, ctx);
    EXPECT_EQ(lastUse, TmvUseTabIndex::mvUseSelectedTabIndex);
    moved(flip, 3, page, ctx);
    EXPECT_EQ(lastUse, TmvUseTabIndex::mvUseLastTabIndex);
    ctx.btnPage = TBtnNotebookPage::FixFlip;
    ctx.thisFixFlipTabIndex = 3;
    moved(flip, 3, page, ctx);
    EXPECT_EQ(lastUse, TmvUseTabIndex::mvUseSelectedTabIndex);
    ctx.btnPage = TBtnNotebookPage::Analysis;
    moved(flip, 5, page, ctx);
    EXPECT_EQ(lastUse, TmvUseTabIndex::mvUseSelectedTabIndex);
}

TEST_F(PageMovers, SavePriceByAnalysisType) {
    struct Case {
        TcfAnalType type;
        const char* message;  // "" for none
    };
    const Case cases[] = {
        {TcfAnalType::cfPurchase, ""},
        {TcfAnalType::cfPortfolio, ""},
        {TcfAnalType::cfDiscount, ""},
        {TcfAnalType::cfFixFlip, ""},
        {TcfAnalType::cfRefinance, "Error: SavePrice: invalid cfAnalType = cfRefinance"},
        {TcfAnalType::cfRentVsBuy, "Error: SavePrice: invalid cfAnalType = cfRentVsBuy"},
        {TcfAnalType::cfSpecHome, "Error: SavePrice: invalid cfAnalType = cfRentVsBuy"},
        {TcfAnalType::cfStayVsBuy, "Error: SavePrice: invalid cfAnalType = cfStayVsBuy"},
        {TcfAnalType::cfQuickAnalysis, "Error: Invalid cfAnalType SavePrice"},
        {TcfAnalType::cfObsListX, "Error: cfMoveEditsToProp, invalid cfAnalType"},
        {TcfAnalType::cfObsFixHold, "Error: cfMoveEditsToProp, invalid cfAnalType"},
        {TcfAnalType::cfNoAnalType, "Error: cfMoveEditsToProp, invalid cfAnalType"},
        {EnumFromOrdinal<TcfAnalType>(40), "Error: cfMoveEditsToProp, invalid cfAnalType"},
    };
    PageTexts page;
    page.setText("PropBuyerPurchasePriceEdit", "$150,000.00");
    page.setText("PropSellerPurchasePriceEdit", "$90,000.00");
    page.setText("PropSellerCurrentValueEdit", "$160,000.00");
    page.setText("PropSellerPurchaseDateEdit", "Mar 4, 2015");
    page.setText("DiscountPriceDlg", "$80,000.00");
    page.setText("MarketPriceDlg", "$100,000.00");
    page.setText("DiscountDollarsDlg", "$20,000.00");
    page.setText("DiscountPctDlg", "20.00%");
    for (const Case& c : cases) {
        testMessages().clear();
        TProperty p = purchaseWithTwoLoans();
        p.DR.cfAnalType = c.type;
        SavePrice(p, page);
        const QStringList expected = *c.message ? QStringList{c.message} : QStringList{};
        EXPECT_EQ(testMessages().texts(), expected) << int(c.type);
        if (c.type == TcfAnalType::cfPurchase) {
            EXPECT_EQ(p.DR.cfBuyerPrice, 150000);
        }
        if (c.type == TcfAnalType::cfPortfolio) {
            EXPECT_EQ(p.DR.cfSellerPrice, 90000);
            EXPECT_EQ(p.DR.cfSellerCurrentValue, 160000);
            EXPECT_EQ(tdDateToStrLong(p.DR.cfSellerPurchaseDate), "Mar 4, 2015");
        }
        if (c.type == TcfAnalType::cfDiscount) {
            EXPECT_EQ(p.DR.cfAcquirePrice, 80000);
            EXPECT_EQ(p.DR.cfMarketPrice, 100000);
            EXPECT_EQ(p.DR.cfDiscountDollars, 20000);
            EXPECT_EQ(p.DR.cfDiscountPct, 20);
        }
        if (c.type == TcfAnalType::cfFixFlip) {
            EXPECT_EQ(p.DR.cfBuyerPrice, 100000);
        }
    }
}

TEST_F(PageMovers, PriceChangeMovesTheMortgagesFromTheOldPrice) {
    const TProperty p = purchaseWithTwoLoans();
    PageTexts page = FillPageTexts(p, dePropertyPage);
    // An unchanged price leaves both loans exactly as they were.
    const TProperty same = moved(p, dePropertyPage, page);
    EXPECT_EQ(same.DR.cfMtgArr[1], p.DR.cfMtgArr[1]);
    EXPECT_EQ(same.DR.cfMtgArr[2], p.DR.cfMtgArr[2]);
    page.setText("PropBuyerPurchasePriceEdit", "$120,000.00");
    const TProperty higher = moved(p, dePropertyPage, page);
    EXPECT_EQ(higher.DR.cfBuyerPrice, 120000);
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(1, higher.DR), 96000);
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(2, higher.DR), 30000);
    EXPECT_EQ(higher.DR.cfMtgArr[2].MtgLoanAmountNotInclude, 30000);
}

TEST_F(PageMovers, UntouchedBoxesNeverDrift) {
    for (bool rounding : {false, true}) {
        TProperty p = purchaseWithTwoLoans();
        p.DR.cfRoundDollars = rounding;
        p.IR.cfEstGSI = 100000;
        p.IR.cfEstVacancyPct = 7.26;
        p.IR.cfEstOIncome = 1234.56;
        p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
        p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
        p.ER.cfEstExpenses = 35000.01;
        p.DR.cfInvestorTaxPct = 27.45;
        p.DR.cfCostToSellPct = 6.125;
        p.DR.cfUseFutureValue = TUseFutureValue::cfUseAppreciation;
        p.FV.cfFutureValue2 = 3.333;
        p.RRD.AnnualDollars = 999.999;
        for (int page = 0; page < DataEntryPageCount; ++page) {
            const PageTexts shown = FillPageTexts(p, page);
            const TProperty after = moved(p, page, shown);
            EXPECT_TRUE(after == p) << "page " << page << " rounding " << rounding;
        }
        PageTexts income = FillPageTexts(p, deIncomePage);
        EXPECT_EQ(income.text("EstGSIEdit"), rounding ? "$8,333" : "$8,333.33");
        EXPECT_EQ(income.text("EstVacancyEdit"), "7.26%");  // the decimals it has
        income.setText("EstGSIEdit", "8,400");
        const TProperty typed = moved(p, deIncomePage, income);
        EXPECT_EQ(typed.IR.cfEstGSI, 100800);
        EXPECT_EQ(typed.IR.cfEstVacancyPct, 7.26);
    }
}

// A percent box keeps three decimals, so the bound is checked at three:
// 100.04 % of vacancy is over 100 %, 100.0004 % is 100 %.
TEST_F(PageMovers, APercentJustOverItsBoundIsRefusedAtTheDecimalsKept) {
    TProperty p = purchaseWithTwoLoans();
    p.IR.cfEstVacancyPct = 5;
    PageTexts page = FillPageTexts(p, deIncomePage);
    page.setText("EstVacancyEdit", "100.04");
    EXPECT_EQ(moved(p, deIncomePage, page).IR.cfEstVacancyPct, 5);
    page.setText("EstVacancyEdit", "100.0004");
    EXPECT_EQ(moved(p, deIncomePage, page).IR.cfEstVacancyPct, 100);
    page.setText("EstVacancyEdit", "99.999");
    EXPECT_EQ(moved(p, deIncomePage, page).IR.cfEstVacancyPct, 99.999);
}

TEST_F(PageMovers, BadNumbersStoreZeroAndUnknownStatusKeepsTheStored) {
    TProperty p = purchaseWithTwoLoans();
    p.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    p.DR.cfFederalCapGainsTaxRate = 15;
    PageTexts page = FillPageTexts(p, deTaxesPage);
    page.setText("FedCapGainTaxRateEdit", "abc");
    for (const char* status : {"", "Somebody", "\t"}) {
        page.setText("InvestorStatusDlg", status);
        const TProperty after = moved(p, deTaxesPage, page);
        EXPECT_EQ(after.DR.cfInvestorStatus, TInvestorStatus::ActiveInvestor) << status;
        EXPECT_EQ(after.DR.cfFederalCapGainsTaxRate, 0);
    }
    const struct {
        const char* text;
        TInvestorStatus status;
    } known[] = {{"Passive Investor", TInvestorStatus::PassiveInvestor},
                 {"Active Investor", TInvestorStatus::ActiveInvestor},
                 {"Real Estate Professional", TInvestorStatus::RealEstateProfessional}};
    for (const auto& k : known) {
        page.setText("InvestorStatusDlg", k.text);
        EXPECT_EQ(moved(p, deTaxesPage, page).DR.cfInvestorStatus, k.status) << k.text;
    }
}

TEST_F(PageMovers, FinancingPageTakesTheCashPurchaseBoxOfTheFamily) {
    PageTexts page;
    page.setChecked("Buyer100PctDownCB", true);
    page.setChecked("Seller100PctDownCB", false);
    TProperty p = purchaseWithTwoLoans();
    EXPECT_TRUE(moved(p, deFinancingPage, page).DR.cf100PctDown);
    p.DR.cfAnalType = TcfAnalType::cfPortfolio;
    p.DR.cf100PctDown = true;
    EXPECT_FALSE(moved(p, deFinancingPage, page).DR.cf100PctDown);
}

TEST_F(PageMovers, ItemizedExpensesAndLeaseThroughTheDefaultMovers) {
    TProperty p = purchaseWithTwoLoans();
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseYear;
    PageTexts page = FillPageTexts(p, deExpensesPage);
    page.setText("ExpMonthlyAnnualCombo", "Monthly");
    page.setText("ExpTaxCombo", GetTaxesPctOfPriceStr(p));
    page.setText("ExpTaxPctEdit", "1.5%");
    page.setText("ExpInsuranceCombo", "Dollars");
    page.setText("ExpInsuranceDolEdit", "$100.00");
    page.setText("ExpMgtFeeCombo", "% of GOI");
    page.setText("ExpMgtFeePctEdit", "4.0%");
    page.setText("ExpRepairMaintEdit", "$50.00");
    page.setText("ItmExpensesEscEdit", "2.5%");
    page.setChecked("OtherNetRB", false);
    page.setChecked("SingleNetRB", false);
    page.setChecked("DoubleNetRB", true);
    page.setChecked("TripleNetRB", false);
    TMoveContext ctx;
    ctx.expItmTabYear = 2;
    const TProperty after = moved(p, deExpensesPage, page, ctx);
    const TExpenseRecYear& y = after.ERA[2];
    EXPECT_TRUE(y.cfUseTaxesPct);
    EXPECT_EQ(y.cfTaxesPctDol, 1.5);
    EXPECT_FALSE(y.cfUseInsurancePct);
    EXPECT_EQ(y.cfInsurancePctDol, 1200);
    EXPECT_TRUE(y.cfUseMgtFeePct);
    EXPECT_EQ(y.cfMgtFeePctDol, 4);
    EXPECT_EQ(y.cfRepairMaint, 600);
    EXPECT_EQ(after.ER.cfItmExpenseEscPct, 2.5);
    EXPECT_EQ(after.DR.cfLeaseType, TLease::cfDoubleNetLease);
    EXPECT_TRUE(after.ERA[1] == p.ERA[1]);
}

TEST_F(PageMovers, FutureValuesFillForwardBeforeTheyAreStored) {
    TProperty p = purchaseWithTwoLoans();
    PageTexts page;
    page.setVisible("SimpleFutureValueEscGB", false);
    page.setChecked("AppreciationRB", false);
    page.setChecked("MktCapRateRB", true);
    page.setChecked("AutoPopulateRB", true);
    page.setText("FutureValueEdit1", "8.0%");
    page.setText("FutureValueEdit2", "8.5%");
    page.setText("FutureValueEdit3", "");
    page.setText("FutureValueEdit4", "");
    const TProperty capRate = moved(p, deAssumePage, page);
    EXPECT_EQ(capRate.DR.cfUseFutureValue, TUseFutureValue::cfUseCapRate);
    EXPECT_EQ(capRate.FV.cfFutureValue2, 8);
    EXPECT_EQ(capRate.FV.cfFutureValue4, 8);
    page.setChecked("MktCapRateRB", false);
    page.setChecked("AppreciationRB", true);
    const TProperty byYear = moved(p, deAssumePage, page);
    EXPECT_EQ(byYear.FV.cfFutureValue2, 8.5);
    EXPECT_EQ(byYear.FV.cfFutureValue3, 8.5);
    EXPECT_EQ(byYear.FV.cfFutureValue4, 8.5);
    page.setVisible("SimpleFutureValueEscGB", true);
    page.setText("AppreciationEdit", "3.0%");
    const TProperty simple = moved(byYear, deAssumePage, page);
    EXPECT_EQ(simple.DR.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
    EXPECT_EQ(simple.FV.cfFutureValue1, 3);
}

TEST_F(PageMovers, PictureIsADeepCopyAndAnUnchangedOneKeepsItsBytes) {
    TProperty p = purchaseWithTwoLoans();
    QImage shown(8, 6, QImage::Format_RGB32);
    shown.fill(Qt::darkGreen);
    MovePictureToProp(p, shown);
    ASSERT_FALSE(p.PropImage.isEmpty());
    const QByteArray bytes = p.PropImage;
    shown.fill(Qt::red);  // the window's image changes afterwards
    QImage back;
    ASSERT_TRUE(back.loadFromData(bytes));
    EXPECT_NE(back.pixel(0, 0), shown.pixel(0, 0));
    MovePictureToProp(p, back);
    EXPECT_EQ(p.PropImage, bytes);
    MovePictureToProp(p, QImage());
    EXPECT_TRUE(p.PropImage.isEmpty());
}

// Every number box of the main window (the input pages, the Quick Analysis,
// fix-and-flip and retirement pages) has a range a property can have: one
// value past each end is refused with the message, the ends are taken.
TEST(BoxRanges, EveryPageBoxRefusesOneValuePastEachEnd) {
    int boxes = 0;
    for (const TChangeBody& body : ChangeBodies()) {
        if (!edNumberModes(body.mode))
            continue;
        const bool pct = edPctModes(body.mode);
        const auto typed = [pct](double x) { return QString::number(x, 'f', pct ? 3 : 0); };
        const double step = pct ? 0.001 : 1;
        for (const char* name : body.controls) {
            SCOPED_TRACE(name);
            ++boxes;
            const std::optional<TBoxRange> range = BoxRangeOf(QLatin1String(name), body.mode);
            ASSERT_TRUE(range);
            EXPECT_LE(range->max, BoxMoneyMax);
            for (const double end : {range->min, range->max})
                EXPECT_EQ(BoxRangeMessage(QLatin1String(name), typed(end), body.mode), QString()) << end;
            for (const double past : {range->min - step, range->max + step}) {
                const QString message = BoxRangeMessage(QLatin1String(name), typed(past), body.mode);
                EXPECT_TRUE(message.startsWith(QStringLiteral("\"%1\" is not possible here: ").arg(typed(past))))
                    << message.toStdString();
                EXPECT_TRUE(message.endsWith(QStringLiteral(";The value stays as it was."))) << message.toStdString();
            }
        }
    }
    EXPECT_GT(boxes, 50);

    // The kinds by name, and the messages of the examples.
    const struct {
        const char* box;
        TEdMode mode;
        TBoxKind kind;
    } kinds[] = {
        {"QuickAmortPeriodEdit", edcfDTM2Nb, TBoxKind::Years},
        {"QuickInterestOnlyMonthsEdit", edcfDTM2Nb, TBoxKind::Months},
        {"QuickNumUnitsEdit", edDTC0Nb, TBoxKind::Count},
        {"QuickInterestEdit", edDTPct1Nb, TBoxKind::Share},
        {"QuickAppreciationEdit", edDTPct0Nb, TBoxKind::Rate},
        {"QuickPriceEdit", edDTM0Nb, TBoxKind::Money},
        {"FixFlipEstHoldMonthsEdit", edIntNb, TBoxKind::Months},
        {"retRetirementAgeEdit", edIntNb, TBoxKind::Age},
        {"CostRecImprovCostRecYrsEdit", edcfDTM2Nb, TBoxKind::Years},
        {"ffRECommissionEdit", edcfDTM2Nb, TBoxKind::Share},
        {"BuildingsEdit", edDTC0Nb, TBoxKind::Count},
        {"EstVacancyEdit", edDTPct1Nb, TBoxKind::Share},
        {"EstGSIEscalatorEdit", edDTPct1Nb, TBoxKind::Rate},
        {"EstGSIEdit", edcfDTM2Nb, TBoxKind::Money},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(BoxKindOf(QLatin1String(k.box), k.mode), k.kind) << k.box;
    const QString tail = QStringLiteral(";The value stays as it was.");
    EXPECT_EQ(BoxRangeMessage("QuickAmortPeriodEdit", "803,109", edcfDTM2Nb),
              "\"803,109\" is not possible here: the value must lie between 0 and 100." + tail);
    EXPECT_EQ(BoxRangeMessage("QuickNumUnitsEdit", "5,000,000,000,000", edDTC0Nb),
              "\"5,000,000,000,000\" is not possible here: the value must lie between 0 and 10,000." + tail);
    EXPECT_EQ(BoxRangeMessage("PropBuyerPurchasePriceEdit", "2,000,000,000,000", edcfDTM2Nb),
              "\"2,000,000,000,000\" is not possible here: the value must lie between $0.00 and "
              "$1,000,000,000,000.00." + tail);
    EXPECT_EQ(BoxRangeMessage("PropBuyerPurchasePriceEdit", "-5", edcfDTM2Nb),
              "\"-5\" is not possible here: the value can't be negative." + tail);
    EXPECT_EQ(BoxRangeMessage("ffRECommissionEdit", "150", edcfDTM2Nb),
              "\"150\" is not possible here: the value must lie between 0.0% and 100.0%." + tail);
    EXPECT_EQ(BoxRangeMessage("ZipEdit", "99999", edStr), QString());
}

// The grids' cells (rent roll and unit mix, itemized income, description and
// amount lists), the basis adjustments and the rent roll's month number are
// held by the same rule: per kind, the ends are taken and one value past
// each end is refused with the message.
TEST(BoxRanges, GridCellsBasisAdjustmentsAndMonthNumbersRefuseOneValuePastEachEnd) {
    const struct {
        const char* control;
        TEdMode mode;
        const char* low;
        const char* high;
        const char* belowLow;
        const char* aboveHigh;
        const char* shownLow;
        const char* shownHigh;
    } cases[] = {
        // a basis adjustment may be negative on purpose
        {"BasisAdjAmountEdit", edDTC2, "-1000000000000", "1000000000000", "-1000000000000.01", "1000000000000.01",
         "-1,000,000,000,000.00", "1,000,000,000,000.00"},
        // a seller's funding, a rent, CAMS, a description's amount: money
        {"RepResSellerFundingEdit", edDTC2, "0", "1000000000000", "-0.01", "1000000000000.01", "", ""},
        {"", edcfDTM2, "0", "1000000000000", "-0.01", "1000000000000.01", "", ""},
        {"", edDTM5, "0", "1000000000000", "-0.01", "1000000000000.01", "", ""},
        // units, beds (whole) and baths (decimals) of the unit mix
        {"MixCountCell", edInt, "0", "10000", "-1", "10001", "0", "10000"},
        {"MixCountCell", edDTC2, "0", "10000", "-0.01", "10000.01", "0", "10,000.00"},
        {"MixAreaCell", edIntComma, "0", "100000000", "-1", "100000001", "0", "100,000,000"},
        // a vacancy is a share of the income
        {"VacancyPctCell", edDTPct1, "0", "100", "-0.1", "100.1", "0", "100.0%"},
        // a month of the projection, in a grid or asked on its own
        {"IncomeMonthCell", edInt, "0", "1200", "-1", "1201", "0", "1200"},
        {"RentRollMonthNumber", edIntNb, "0", "1200", "-1", "1201", "0", "1200"},
    };
    const QString tail = QStringLiteral(";The value stays as it was.");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(int(c.mode)));
        const QString control = QLatin1String(c.control);
        EXPECT_EQ(BoxRangeMessage(control, QLatin1String(c.low), c.mode), QString());
        EXPECT_EQ(BoxRangeMessage(control, QLatin1String(c.high), c.mode), QString());
        for (const char* past : {c.belowLow, c.aboveHigh}) {
            const QString message = BoxRangeMessage(control, QLatin1String(past), c.mode);
            EXPECT_TRUE(message.startsWith(QStringLiteral("\"%1\" is not possible here: ").arg(QLatin1String(past))))
                << past << ": " << message.toStdString();
            EXPECT_TRUE(message.endsWith(tail)) << message.toStdString();
            if (*c.shownLow) {
                EXPECT_TRUE(message.contains(
                    QStringLiteral("between %1 and %2.").arg(QLatin1String(c.shownLow), QLatin1String(c.shownHigh))))
                    << message.toStdString();
            } else if (past == c.belowLow) {
                EXPECT_TRUE(message.contains(QStringLiteral("can't be negative"))) << message.toStdString();
            }
        }
    }
}

}  // namespace
