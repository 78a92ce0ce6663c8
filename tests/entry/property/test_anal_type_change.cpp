// The rule of a change of analysis type, headless: which changes need the
// user's consent, and what a consented change clears in each direction.
#include "entry/property/anal_type_change.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

using A = TcfAnalType;

TEST(AnalTypeChange, OnlyAnExistingPropertyCrossingTheFamiliesNeedsConsent) {
    struct Case {
        int key;
        A from;
        A to;
        bool needs;
    } const cases[] = {
        {5, A::cfPurchase, A::cfPortfolio, true},      {5, A::cfPortfolio, A::cfPurchase, true},
        {5, A::cfQuickAnalysis, A::cfPortfolio, true}, {5, A::cfPortfolio, A::cfFixFlip, true},
        {5, A::cfPurchase, A::cfDiscount, false},      {5, A::cfFixFlip, A::cfQuickAnalysis, false},
        {5, A::cfPortfolio, A::cfPortfolio, false},    {5, A::cfPortfolio, A::cfRefinance, false},
        {0, A::cfPurchase, A::cfPortfolio, false},     {0, A::cfPortfolio, A::cfDiscount, false},
        {5, A::cfObsFixHold, A::cfPortfolio, false},   {5, A::cfObsListX, A::cfPurchase, false},
    };
    for (const Case& c : cases) {
        TcfDataRec dr;
        dr.prID1 = c.key;
        dr.cfAnalType = c.from;
        EXPECT_EQ(AnalTypeChangeNeedsConsent(dr, c.to), c.needs)
            << GetAnalTypeStr(c.from).toStdString() << " -> " << GetAnalTypeStr(c.to).toStdString() << " key " << c.key;
    }
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST(AnalTypeChange, TowardAnOwnerTypeTheBuyerDataGoBackTheyStay) {
    TcfDataRec buyer;
    buyer.cfAnalType = A::cfPurchase;
    buyer.ffOtherPurchaseCostsTotal = 900;
    buyer.ffOtherPurchaseCostsRecArr[2] = TdaDescAmountRec{QStringLiteral("Survey"), 900};
    buyer.cfUseBasisPct = true;
    buyer.cfLand = 25;
    buyer.cfPersonal = 5;
    buyer.cfImprov = 70;
    buyer.cf100PctDown = true;
    buyer.cfBuyerPrice = 150000;

    TcfDataRec owner = buyer;
    ApplyAnalTypeChange(owner, A::cfPortfolio);
    TcfDataRec expected = buyer;
    expected.cfAnalType = A::cfPortfolio;
    expected.ffOtherPurchaseCostsTotal = 0;
    expected.ffOtherPurchaseCostsRecArr[2] = TdaDescAmountRec{};
    expected.cfUseBasisPct = false;
    expected.cfLand = expected.cfPersonal = expected.cfImprov = 0;
    expected.cf100PctDown = false;
    EXPECT_EQ(owner, expected);

    TcfDataRec back = buyer;
    back.cfAnalType = A::cfPortfolio;
    ApplyAnalTypeChange(back, A::cfDiscount);
    TcfDataRec expectedBack = buyer;
    expectedBack.cfAnalType = A::cfDiscount;
    expectedBack.cf100PctDown = false;
    EXPECT_EQ(back, expectedBack) << "toward a buyer type only the cash-purchase flag goes off";
}

}  // namespace
