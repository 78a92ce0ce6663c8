// The state record's routines: texts of values, the order list, the mortgage
// help topics and layout pages, and the page test.
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "state/cf_recs.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

// The fixture holds no members or setup of its own, so the tests below work directly on the global
// cfRec and on the messages recorded by testMessages().
class CfRecs : public testing::Test {
protected:
};

}  // namespace

TEST_F(CfRecs, DefaultsOfTheRecord) {
    EXPECT_TRUE(cfRec.CloseShouldTerminateApplication);
    EXPECT_FALSE(cfRec.Initialized1);
    EXPECT_EQ(cfRec.TrackbarPos, 0);
    cfRec.TrackbarPos = 2;
    // Trackbar position 2 stands for month 121, the first month of year 11 (10 * 12 + 1), by the
    // same count that gives 25 for year 3 on the next line (2 * 12 + 1).
    EXPECT_EQ(GetMonthFromTrackbar(), 121);
    EXPECT_EQ(GetFirstMonthOfYear(3), 25);
    SetPrintingReports();
    EXPECT_TRUE(cfRec.PrintingReports);
    ClearPrintingReports();
    EXPECT_FALSE(cfRec.PrintingReports);
    EXPECT_EQ(GetNegative(12.5), -12.5);
    EXPECT_EQ(GetYearStr(7), QStringLiteral("Year 7"));
}

TEST_F(CfRecs, ValueTexts) {
    EXPECT_EQ(GetInvestorStatusFromStr(QStringLiteral("Passive Investor")), TInvestorStatus::PassiveInvestor);
    EXPECT_EQ(GetInvestorStatusFromStr(QStringLiteral("Active Investor")), TInvestorStatus::ActiveInvestor);
    // The match is case-sensitive, and a text that is not recognised becomes
    // RealEstateProfessional without any error being returned.
    EXPECT_EQ(GetInvestorStatusFromStr(QStringLiteral("passive investor")), TInvestorStatus::RealEstateProfessional);
    for (TInvestorStatus s :
         {TInvestorStatus::PassiveInvestor, TInvestorStatus::ActiveInvestor, TInvestorStatus::RealEstateProfessional})
        EXPECT_EQ(GetInvestorStatusFromStr(GetInvestorStatusStr(s)), s);

    // The three basis codes 0 to 2 must survive the trip to text and back.
    for (int basis = 0; basis < 3; ++basis)
        EXPECT_EQ(GetExpenseBasisFromStr(GetExpenseBasisStr(basis)), basis);
    EXPECT_EQ(GetExpenseBasisStr(1), QStringLiteral("Dollars"));
    // Code 3 has no text of its own, so the caller's second argument comes back unchanged.
    EXPECT_EQ(GetExpenseBasisStr(3, QStringLiteral("kept")), QStringLiteral("kept"));
    // Lower case misses "Dollars", which would be 1, and falls back to 0.
    EXPECT_EQ(GetExpenseBasisFromStr(QStringLiteral("dollars")), 0);

    EXPECT_EQ(cfGetStrFromUseFutureValue(TUseFutureValue::cfUseCapRate), QStringLiteral("Cap Rate"));
    EXPECT_EQ(cfGetStrFromUseFutureValue(TUseFutureValue::cfUseGRM), QStringLiteral("GRM"));
    EXPECT_EQ(cfGetStrFromUseFutureValue(TUseFutureValue::cfUseSAppreciation), QStringLiteral("Appreciation"));
    // 9 is no valid enumerator: the text falls back to the one for appreciation, and the message
    // checked next is what tells the two cases apart.
    EXPECT_EQ(cfGetStrFromUseFutureValue(static_cast<TUseFutureValue>(9)), QStringLiteral("Appreciation"));
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: cfGetStrFromUseFutureValue, invalid UseFutureValue")));

    EXPECT_EQ(GetItemizedOrEstimatedStr(true), QStringLiteral("Itemized"));
    EXPECT_EQ(GetDataFileNameWithExt(QStringLiteral("SampleProperties")), QStringLiteral("SampleProperties.qadb"));
    // Only the end of the path is compared, because the folder in front of it is not fixed by this
    // test.
    EXPECT_TRUE(GetSamplePropsPF().endsWith(QStringLiteral("/SampleProperties.qadb")));
}

TEST_F(CfRecs, OrderTextsBothWays) {
    // One text carries two settings: the order ignores the "No Copy, " prefix, while the tree
    // setting depends on it.
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("No Copy, Cap Rate")), TcfOrderBy::cfOrderCapRate);
    EXPECT_EQ(GetShowInTreeTypeFromText(QStringLiteral("No Copy, Cap Rate")), TcfShowInTree::cfShowOnlyParents);
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("Cap Rate")), TcfOrderBy::cfOrderCapRate);
    EXPECT_EQ(GetShowInTreeTypeFromText(QStringLiteral("Cap Rate")), TcfShowInTree::cfShowParentAndChildren);
    // Order texts are matched without regard to case, unlike the investor and basis texts, and two
    // different captions lead to cfOrderPrice.
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("no copy, discounted price")), TcfOrderBy::cfOrderPrice);
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("Current Value")), TcfOrderBy::cfOrderPrice);
    // This has to come before the unknown text below, which records a message; up to here every
    // text must have been recognised silently.
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_EQ(GetOrderByTypeFromText(QStringLiteral("Shoe size")), TcfOrderBy::cfOrderAddress);
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: GetOrderByTypeFromText")));

    TcfDataRec dr;
    // Each order code from 0 up must give a text that reads back as the same code; the streamed
    // index names the failing one.
    for (int i = 0; i < cfOrderByCount; ++i) {
        const auto order = static_cast<TcfOrderBy>(i);
        EXPECT_EQ(GetOrderByTypeFromText(GetOrderByTextFromType(dr, order)), order) << i;
    }
    EXPECT_EQ(GetOrderByTextFromType(dr, static_cast<TcfOrderBy>(10)), QString());
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: GetOrderByTextFromType, invalid Type")));
}

TEST_F(CfRecs, MortgageHelpTopicsAndLayoutPages) {
    for (int code = 0; code <= 8; ++code) {
        // Codes 0 to 8 map onto consecutive topics, so code 0 gives 1097 and code 8 gives 1105,
        // while the layout page equals the code itself.
        EXPECT_EQ(GetMtgTypeHelpNumFromDR(MtgTypeFromCode(code)), 1097 + code);
        EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(MtgTypeFromCode(code)), code);
    }
    // The types from here on lie outside that run, so each has its own topic and page.
    EXPECT_EQ(GetMtgTypeHelpNumFromDR(TcfMtgType::FixedInterestOnlyVariable), 1275);
    EXPECT_EQ(GetMtgTypeHelpNumFromDR(TcfMtgType::NoLoan), 0);
    EXPECT_EQ(GetMtgTypeHelpNumFromDR(TcfMtgType::HardMoney), 0);
    EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(TcfMtgType::FixedInterestOnlyVariable), 9);
    EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(TcfMtgType::NoLoan), 10);
    EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(TcfMtgType::HardMoney), 11);
    // Topic 0 for NoLoan and HardMoney is a regular answer and leaves no message, in contrast to
    // the 0 given for the types below.
    EXPECT_TRUE(testMessages().texts().isEmpty());

    for (TcfMtgType bad : {TcfMtgType::ArmHeloc, TcfMtgType::ArmMTA, MtgTypeFromCode(14)}) {
        // Clearing on each pass makes the count of 2 mean one message from each of the two calls
        // for this type alone.
        testMessages().clear();
        EXPECT_EQ(GetMtgTypeHelpNumFromDR(bad), 0);
        EXPECT_EQ(GetBuyerMtgTypeControlIndexFromMtgType(bad), 0);
        EXPECT_EQ(testMessages().texts().size(), 2);
    }

    TcfDataRec dr;
    dr.cfMtgArr[2].MtgType = TcfMtgType::FixedInterestOnlyVariable;
    EXPECT_EQ(GetMtgHelpNumFromDR(2, dr), 1275);
    QString text;
    // Starting from -1 shows that the call really wrote the topic.
    int topic = -1;
    GetMtgTypeDescAndHelpNum(2, dr, text, topic);
    EXPECT_EQ(topic, 1275);
    EXPECT_EQ(text, QStringLiteral("2nd MTG - ") + GetMtgTypeShortStr(TcfMtgType::FixedInterestOnlyVariable));
}

TEST_F(CfRecs, PageTest) {
    cfRec.BtnNotebookTabIndex = 1;
    cfRec.ThisAnalysisNotebookTabIndex = 3;
    EXPECT_TRUE(IsBtnNotebookTabIndex(1, 3));
    EXPECT_FALSE(IsBtnNotebookTabIndex(1, 2));
    EXPECT_FALSE(IsBtnNotebookTabIndex(0, 3));
    cfRec.BtnNotebookTabIndex = 3;
    // ThisAnalysisNotebookTabIndex is still 3 here, so a match with 0 proves that button page 3 is
    // compared against a different field.
    EXPECT_TRUE(IsBtnNotebookTabIndex(3, 0));  // ThisFixQuickAnalysisTabIndex stays 0
    EXPECT_TRUE(testMessages().texts().isEmpty());
    cfRec.BtnNotebookTabIndex = 4;
    // Button page 4 is not a known one: the answer is true whatever the second index, and the
    // message is the only sign of it.
    EXPECT_TRUE(IsBtnNotebookTabIndex(4, 7));
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: IsBtnNotebookTabIndex , Invalid BtnTabIndex")));
}
