// The state record's routines: texts of values, the order list, the mortgage
// help topics and descriptions, the page test and the tax figures.
#include "app/cf_rec_combos.h"
#include "app/cf_recs.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Checks the routines that turn state, mortgage and tax values into texts, help topics, page
// numbers and figures. Two pieces of shared state run through the tests: the global cfRec, which
// the fixture resets before and after each test, and the recorded messages. For several routines a
// bad value gives a fallback result and an error message, so those tests check both, and check
// that valid values leave the message list empty. The last two tests fill a tax record from year
// arrays and lay out an expense item on widgets.
class CfRecs : public testing::Test {
protected:
    void SetUp() override { resetCfRec(); }
    // cfRec outlives the test, so the values set here are taken back for whatever uses it next.
    void TearDown() override { resetCfRec(); }
};

}  // namespace

TEST_F(CfRecs, DefaultsOfTheRecord) {
    EXPECT_TRUE(cfRec.CloseShouldTerminateApplication);
    EXPECT_FALSE(cfRec.Initialized1);
    EXPECT_EQ(cfRec.TrackbarPos, 0);
    cfRec.TrackbarPos = 2;
    // Position 2 stands for month 121, the first month of year 11: 10 * 12 + 1.
    EXPECT_EQ(GetMonthFromTrackbar(), 121);
    // Months count from 1, so year 3 begins at (3 - 1) * 12 + 1 = 25.
    EXPECT_EQ(GetFirstMonthOfYear(3), 25);
    SetPrintingReports();
    EXPECT_TRUE(cfRec.PrintingReports);
    ClearPrintingReports();
    EXPECT_FALSE(cfRec.PrintingReports);
    EXPECT_EQ(GetNegative(12.5), -12.5);
    EXPECT_EQ(GetYearStr(7), QStringLiteral("Year 7"));
}

TEST_F(CfRecs, TaxLabelsAndValueTexts) {
    // Zero counts as savings, like a negative tax; one cent above zero already turns all three
    // labels to liability.
    const struct {
        double tax;
        const char *signedText, *total, *plain;
    } rows[] = {{0, "+ Tax Savings", "= Tax Savings", "Tax Savings"},
                {-10, "+ Tax Savings", "= Tax Savings", "Tax Savings"},
                {0.01, "- Tax Liability", "= Tax Liability", "Tax Liability"}};
    for (const auto& r : rows) {
        EXPECT_EQ(GetTaxLabelSigned(r.tax), QString::fromLatin1(r.signedText));
        EXPECT_EQ(GetTaxLabelTotal(r.tax), QString::fromLatin1(r.total));
        EXPECT_EQ(GetTaxLabel(r.tax), QString::fromLatin1(r.plain));
    }

    EXPECT_EQ(GetInvestorStatusFromStr(QStringLiteral("Passive Investor")), TInvestorStatus::PassiveInvestor);
    EXPECT_EQ(GetInvestorStatusFromStr(QStringLiteral("Active Investor")), TInvestorStatus::ActiveInvestor);
    // The match is case-sensitive, and a text that matches nothing becomes RealEstateProfessional.
    EXPECT_EQ(GetInvestorStatusFromStr(QStringLiteral("passive investor")), TInvestorStatus::RealEstateProfessional);
    for (TInvestorStatus s : {TInvestorStatus::PassiveInvestor, TInvestorStatus::ActiveInvestor, TInvestorStatus::RealEstateProfessional})
        EXPECT_EQ(GetInvestorStatusFromStr(GetInvestorStatusStr(s)), s);

    // Indexes 0 to 2 must come back unchanged from their own texts.
    for (int basis = 0; basis < 3; ++basis)
        EXPECT_EQ(GetExpenseBasisFromStr(GetExpenseBasisStr(basis)), basis);
    EXPECT_EQ(GetExpenseBasisStr(1), QStringLiteral("Dollars"));
    // Index 3 has no text, so the caller's default is returned.
    EXPECT_EQ(GetExpenseBasisStr(3, QStringLiteral("kept")), QStringLiteral("kept"));
    // The lower-case text is not recognised and falls back to 0, where "Dollars" itself gives 1.
    EXPECT_EQ(GetExpenseBasisFromStr(QStringLiteral("dollars")), 0);

    EXPECT_EQ(cfGetStrFromUseFutureValue(TUseFutureValue::cfUseCapRate), QStringLiteral("Cap Rate"));
    EXPECT_EQ(cfGetStrFromUseFutureValue(TUseFutureValue::cfUseGRM), QStringLiteral("GRM"));
    EXPECT_EQ(cfGetStrFromUseFutureValue(TUseFutureValue::cfUseSAppreciation), QStringLiteral("Appreciation"));
    // A value outside the enum gets the same text as appreciation, and the recorded error tells
    // the two apart.
    EXPECT_EQ(cfGetStrFromUseFutureValue(static_cast<TUseFutureValue>(9)), QStringLiteral("Appreciation"));
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: cfGetStrFromUseFutureValue, invalid UseFutureValue")));

    EXPECT_EQ(GetCashOnCashLabel(TcfAnalType::cfPurchase), QStringLiteral("Cash on Cash"));
    EXPECT_EQ(GetCashOnCashLabel(TcfAnalType::cfPortfolio), QStringLiteral("Cash on Original Cash"));
    EXPECT_EQ(GetItemizedOrEstimatedStr(true), QStringLiteral("Itemized"));
    EXPECT_EQ(GetDataFileNameWithExt(QStringLiteral("SampleProperties")), QStringLiteral("SampleProperties.qadb"));
    EXPECT_TRUE(GetSamplePropsPF().endsWith(QStringLiteral("/SampleProperties.qadb")));
}

TEST_F(CfRecs, OrderTextsBothWays) {
    // The "No Copy, " prefix does not change the order found; it changes the tree setting from
    // parents and children to parents alone.
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("No Copy, Cap Rate")), TcfOrderBy::cfOrderCapRate);
    EXPECT_EQ(GetShowInTreeTypeFromText(QStringLiteral("No Copy, Cap Rate")), TcfShowInTree::cfShowOnlyParents);
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("Cap Rate")), TcfOrderBy::cfOrderCapRate);
    EXPECT_EQ(GetShowInTreeTypeFromText(QStringLiteral("Cap Rate")), TcfShowInTree::cfShowParentAndChildren);
    // Unlike the investor status, order texts match in any case. The price order also has several
    // names, since its label depends on the data record, and these must lead to the same type.
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("no copy, discounted price")), TcfOrderBy::cfOrderPrice);
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("Current Value")), TcfOrderBy::cfOrderPrice);
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // Unknown text falls back to the address order and is reported.
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("Shoe size")), TcfOrderBy::cfOrderAddress);
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: GetOrderByTypeFromText")));

    TcfDataRec dr;
    // Turning each type into its text and back must give the same type; a new order needs both
    // directions to pass here.
    for (int i = 0; i < cfOrderByCount; ++i) {
        const auto order = static_cast<TcfOrderBy>(i);
        EXPECT_EQ(GetOrderByTypeFromText(GetOrderByTextFromType(dr, order)), order) << i;
    }
    // 10 lies outside the known orders: the text is empty and an error is recorded.
    EXPECT_EQ(GetOrderByTextFromType(dr, static_cast<TcfOrderBy>(10)), QString());
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: GetOrderByTextFromType, invalid Type")));
}

TEST_F(CfRecs, PropOrderByComboHoldsTheNineteenItems) {
    TcfDataRec dr;  // Purchase and Hold
    const QStringList expected = {
        "Address", "Description", "Date Modified", GetAcquirePriceStrFromDR(dr), "Cap Rate", "GRM", "Cash on Cash",
        "Cash Flow B.T.", "IRR Year 5", "NPV", " ", "No Copy, Date Modified", "No Copy, " + GetAcquirePriceStrFromDR(dr),
        "No Copy, Cap Rate", "No Copy, GRM", "No Copy, Cash on Cash", "No Copy, Cash Flow B.T.", "No Copy, IRR Year 5",
        "No Copy, NPV"};
    EXPECT_EQ(expected[3], QStringLiteral("Purchase Price"));
    EXPECT_EQ(GetPropOrderByItems(dr), expected);

    QComboBox combo;
    // Set to something other than the address order, so the check after loading proves that the
    // load moved it.
    cfRec.OrderBy = TcfOrderBy::cfOrderNPV;
    LoadPropOrderByCombo(&combo, dr);
    ASSERT_EQ(combo.count(), 20);  // and the hidden last item
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(combo.itemText(i), expected[i]);
    // Taken from the first item, then that order's item selected.
    EXPECT_EQ(cfRec.OrderBy, TcfOrderBy::cfOrderAddress);
    EXPECT_EQ(cfRec.cfShowInTree, TcfShowInTree::cfShowParentAndChildren);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Address"));

    // Item 13 is "No Copy, Cap Rate", so both the order and the tree setting must change.
    combo.setCurrentIndex(13);
    SetOrderByFromCombo(&combo);
    EXPECT_EQ(cfRec.OrderBy, TcfOrderBy::cfOrderCapRate);
    EXPECT_EQ(cfRec.cfShowInTree, TcfShowInTree::cfShowOnlyParents);
}

TEST_F(CfRecs, MortgageHelpTopicsAndLayoutPages) {
    // Codes 0 to 8 map in a straight line: code 3 has help topic 1100 and page 3. Reordering the
    // mortgage types breaks this link.
    for (int code = 0; code <= 8; ++code) {
        EXPECT_EQ(GetMtgTypeHelpNumFromDR(MtgTypeFromCode(code)), 1097 + code);
        EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(MtgTypeFromCode(code)), code);
    }
    // This type stands outside the run of topics, though its page, 9, follows on from the others.
    EXPECT_EQ(GetMtgTypeHelpNumFromDR(TcfMtgType::FixedInterestOnlyVariable), 1275);
    // No loan and hard money are valid types without a help topic, so their 0 comes without a
    // message. The bad types below also give 0, but are reported.
    EXPECT_EQ(GetMtgTypeHelpNumFromDR(TcfMtgType::NoLoan), 0);
    EXPECT_EQ(GetMtgTypeHelpNumFromDR(TcfMtgType::HardMoney), 0);
    EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(TcfMtgType::FixedInterestOnlyVariable), 9);
    EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(TcfMtgType::NoLoan), 10);
    EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(TcfMtgType::HardMoney), 11);
    EXPECT_TRUE(testMessages().texts().isEmpty());

    for (TcfMtgType bad : {TcfMtgType::ArmHeloc, TcfMtgType::ArmMTA, MtgTypeFromCode(14)}) {
        // Cleared for each type, so that the count of 2 means one message from each of the two
        // calls.
        testMessages().clear();
        EXPECT_EQ(GetMtgTypeHelpNumFromDR(bad), 0);
        EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(bad), 0);
        EXPECT_EQ(testMessages().texts().size(), 2);
    }

    TcfDataRec dr;
    // The array is indexed by mortgage number, so entry 2 yields the "2nd MTG - " prefix below.
    dr.cfMtgArr[2].MtgType = TcfMtgType::FixedInterestOnlyVariable;
    EXPECT_EQ(GetMtgHelpNumFromDR(2, dr), 1275);
    QString text;
    // Starts at a value that is no topic, so that 1275 can only come from the call.
    int topic = -1;
    GetMtgTypeDescAndHelpNum(2, dr, text, topic);
    EXPECT_EQ(topic, 1275);
    EXPECT_EQ(text, QStringLiteral("2nd MTG - ") + GetMtgTypeShortStr(TcfMtgType::FixedInterestOnlyVariable));
}

TEST_F(CfRecs, MortgageDescriptions) {
    TcfDataRec dr;
    // A reference into dr, so the type set in the loops is what GetMtgTypeDesc reads.
    TMortgage& mtg = dr.cfMtgArr[1];
    // Both figures are set for all the rows, so a description that shows the wrong one, or shows
    // one where none belongs, fails.
    mtg.MtgInterestOnlyMonths = 24;
    mtg.MtgArmFixedYears = 5;
    const auto shortText = [](TcfMtgType t) { return GetMtgTypeShortStr(t); };
    // Interest-only types add their months and InterimArmFixedFirst its years, while plain types
    // add nothing. No loan replaces the whole text, the "1st MTG - " prefix included.
    const struct {
        TcfMtgType type;
        QString text;
    } rows[] = {
        {TcfMtgType::FixedFullyAmortized, "1st MTG - " + shortText(TcfMtgType::FixedFullyAmortized)},
        {TcfMtgType::HardMoney, "1st MTG - " + shortText(TcfMtgType::HardMoney)},
        {TcfMtgType::FixedInterestOnly, "1st MTG - " + shortText(TcfMtgType::FixedInterestOnly) + " 24 months"},
        {TcfMtgType::FixedInterestOnlyFirst, "1st MTG - " + shortText(TcfMtgType::FixedInterestOnlyFirst) + " 24 months"},
        {TcfMtgType::InterimArmInterestOnlyFirst, "1st MTG - " + shortText(TcfMtgType::InterimArmInterestOnlyFirst) + " 24 months"},
        {TcfMtgType::InterimArmFixedFirst, "1st MTG - " + shortText(TcfMtgType::InterimArmFixedFirst) + " 5 yrs"},
        {TcfMtgType::NoLoan, "No Loan"},
    };
    for (const auto& r : rows) {
        mtg.MtgType = r.type;
        EXPECT_EQ(GetMtgTypeDesc(1, dr), r.text) << static_cast<int>(r.type);
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // These types have no description: the text is empty and one error is recorded.
    for (TcfMtgType bad : {TcfMtgType::ArmHeloc, TcfMtgType::ArmMTA}) {
        testMessages().clear();
        mtg.MtgType = bad;
        EXPECT_EQ(GetMtgTypeDesc(1, dr), QString());
        EXPECT_EQ(testMessages().texts().size(), 1);
    }
}

TEST_F(CfRecs, PageTest) {
    cfRec.BtnNotebookTabIndex = 1;
    cfRec.ThisAnalysisNotebookTabIndex = 3;
    // Both numbers must agree: the second call differs in the inner page, the third in the button
    // page.
    EXPECT_TRUE(IsBtnNotebookTabIndex(1, 3));
    EXPECT_FALSE(IsBtnNotebookTabIndex(1, 2));
    EXPECT_FALSE(IsBtnNotebookTabIndex(0, 3));
    // The button page decides which field holds the inner page: ThisAnalysisNotebookTabIndex for
    // 1, ThisFixQuickAnalysisTabIndex for 3. The 3 still in the first field must not count here.
    cfRec.BtnNotebookTabIndex = 3;
    EXPECT_TRUE(IsBtnNotebookTabIndex(3, 0));  // ThisFixQuickAnalysisTabIndex stays 0
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // Button page 4 has no inner page to compare, so the call reports an error and still answers
    // true.
    cfRec.BtnNotebookTabIndex = 4;
    EXPECT_TRUE(IsBtnNotebookTabIndex(4, 7));
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: IsBtnNotebookTabIndex , Invalid BtnTabIndex")));
}

TEST_F(CfRecs, TaxFiguresByInvestorStatus) {
    TProperty prop;
    prop.DR.cfInvestorTaxPct = 28;
    TYearArrObj yar;
    const int y = 3;
    yar.cfNOIArrYear[y] = 1000;
    // The interest of the mortgages is added up: 300 + 50 = 350 below.
    yar.MYArr[1].MtgInterestArrYear[y] = 300;
    yar.MYArr[2].MtgInterestArrYear[y] = 50;
    yar.cfAllMtgPointsCostRecoveryArrYear[y] = 7;
    yar.cfCostRecImprovPersonalCapAddArrYear[y] = 400;
    yar.cfRETaxableIncomeArrYear[y] = -100;
    yar.cfRETaxableIncomeMin0ArrYear[y] = 0;
    yar.cfPassiveLossesAllowedArrYear[y] = 60;
    yar.cfSuspendedLossesAllowedArrYear[y] = 40;
    yar.cfAdjustedRETaxableIncomeArrYear[y] = -20;
    yar.cfTaxLiabilitySavingsArrYear[y] = -28;
    // The year arrays stay the same for all rows, so the differences come from the status alone.
    // Allowed passive losses appear for the active investor, suspended losses and the adjusted
    // income for both active and passive, and a professional gets 0 in all four columns.
    const struct {
        TInvestorStatus status;
        double passive, suspended, adjusted, pct;
    } rows[] = {{TInvestorStatus::PassiveInvestor, 0, 40, -20, 28},
                {TInvestorStatus::ActiveInvestor, 60, 40, -20, 28},
                {TInvestorStatus::RealEstateProfessional, 0, 0, 0, 0}};
    for (const auto& r : rows) {
        prop.DR.cfInvestorStatus = r.status;
        TTaxCalculationsRec t;
        t.NOI = 99999;  // cleared first
        FillTaxCalculationsRec(y, prop, yar, t);
        EXPECT_EQ(t.NOI, 1000);
        EXPECT_EQ(t.MtgInterest, 350);
        EXPECT_EQ(t.PointsAmortization, 7);
        EXPECT_EQ(t.CostRecovery, 400);
        // The income, its floor at 0 and the tax result are copied whatever the status.
        EXPECT_EQ(t.TaxableIncome, -100);
        EXPECT_EQ(t.TaxableIncomeMin0, 0);
        EXPECT_EQ(t.TaxLiabilitySavings, -28);
        EXPECT_EQ(t.PassiveLossesAllowed, r.passive);
        EXPECT_EQ(t.SuspendedLossesAllowed, r.suspended);
        EXPECT_EQ(t.AdjustedRETaxableIncome, r.adjusted);
        EXPECT_EQ(t.InvestorTaxPct, r.pct);
    }
}

TEST_F(CfRecs, ExpenseItemAsPercentOrDollars) {
    // The page is not shown, so the checks use isHidden(), which reports a widget's own state;
    // isVisible() would be false for all of them.
    QWidget page;
    auto* anchor = new QWidget(&page);
    anchor->setGeometry(0, 40, 10, 10);
    auto* combo = new QComboBox(&page);
    auto* dollars = new QLineEdit(&page);
    // The amount label takes its place from two widgets: x, width and height from this edit, y
    // from the anchor at 40. That gives the rectangle (100, 40, 80, 20) below.
    dollars->setGeometry(100, 10, 80, 20);
    auto* amount = new QLabel(&page);
    auto* percent = new QLabel(&page);
    combo->addItems({QStringLiteral("% of GOI"), QStringLiteral("Dollars")});

    // The last argument selects percent and the first yearly figures: 5% of 24000 is 1200.
    ShowExpPctOrDollarItem(true, anchor, combo, dollars, amount, percent, 5, 24000, QStringLiteral("% of GOI"),
                           QStringLiteral("Dollars"), true);
    EXPECT_FALSE(percent->isHidden());
    EXPECT_TRUE(dollars->isHidden());
    EXPECT_FALSE(amount->isHidden());
    EXPECT_EQ(amount->geometry(), QRect(100, 40, 80, 20));
    EXPECT_EQ(combo->currentText(), QStringLiteral("% of GOI"));
    // The hidden edit gets the same text as the label.
    EXPECT_EQ(dollars->text(), amount->text());
    EXPECT_EQ(amount->text(), QStringLiteral("$1,200.00"));
    EXPECT_EQ(percent->text(), QStringLiteral("5.0%"));

    ShowExpPctOrDollarItem(false, anchor, combo, dollars, amount, percent, 5, 24000, QStringLiteral("% of GOI"),
                           QStringLiteral("Dollars"), true);
    EXPECT_EQ(amount->text(), QStringLiteral("$100.00"));  // monthly: a twelfth

    // In dollar mode the figure is itself a yearly amount: 2400 / 12 = 200. The base of 0 shows
    // that no percentage is taken.
    ShowExpPctOrDollarItem(false, anchor, combo, dollars, amount, percent, 2400, 0, QStringLiteral("% of GOI"),
                           QStringLiteral("Dollars"), false);
    EXPECT_TRUE(percent->isHidden());
    EXPECT_FALSE(dollars->isHidden());
    EXPECT_TRUE(amount->isHidden());
    EXPECT_EQ(combo->currentText(), QStringLiteral("Dollars"));
    EXPECT_EQ(dollars->text(), QStringLiteral("$200.00"));
}
