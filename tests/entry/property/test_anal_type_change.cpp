// The rule of a change of analysis type, headless: which changes need the
// user's consent, and what a consented change clears in each direction.
#include "entry/property/anal_type_change.h"
#include "model/mortgage_amounts.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

using A = TcfAnalType;

// The table treats cfPurchase, cfQuickAnalysis, cfFixFlip and cfDiscount as one family and
// cfPortfolio and cfRefinance as the other. Consent is due only for a crossing between them with a
// key other than 0. The last two cases start from types that need no consent even with key 5.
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
    // The check only answers the question; asking the user is left to its caller.
    EXPECT_TRUE(testMessages().messages().empty());
}

// Both directions start from the same filled record and are compared as whole records, so a field
// that is cleared without being listed, such as cfBuyerPrice, fails the test.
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
    // Built from the buyer's data and not from the result, with just the expected differences put
    // in by hand.
    TcfDataRec expected = buyer;
    expected.cfAnalType = A::cfPortfolio;
    expected.ffOtherPurchaseCostsTotal = 0;
    expected.ffOtherPurchaseCostsRecArr[2] = TdaDescAmountRec{};
    expected.cfUseBasisPct = false;
    expected.cfLand = expected.cfPersonal = expected.cfImprov = 0;
    expected.cf100PctDown = false;
    EXPECT_EQ(owner, expected);

    // The same data under an owner type, which lets the way back show that the costs and the basis
    // split are not touched.
    TcfDataRec back = buyer;
    back.cfAnalType = A::cfPortfolio;
    ApplyAnalTypeChange(back, A::cfDiscount);
    TcfDataRec expectedBack = buyer;
    expectedBack.cfAnalType = A::cfDiscount;
    expectedBack.cf100PctDown = false;
    EXPECT_EQ(back, expectedBack) << "toward a buyer type only the cash-purchase flag goes off";
}

// A change of family converts the loans the new family can't show, with one
// message, and lets a percent down payment follow the new family's price.
TEST(AnalTypeChange, LoansTheNewFamilyCantShowBecomeNoLoanWithOneMessage) {
    using T = TcfMtgType;
    // Two loans of types the owner family doesn't offer, in neighbouring places, so that one
    // change has to convert both and still give a single message.
    TcfDataRec buyer;
    buyer.cfAnalType = A::cfPurchase;
    buyer.prID1 = 7;
    TMortgage& arm = buyer.cfMtgArr[1];
    arm.mtID = 11;
    arm.MtgNum = 1;
    arm.MtgType = T::ArmFullyAmortized;
    arm.MtgDownPmtPct = 20;
    arm.MtgDownPmtDollar = 76000;
    arm.MtgArmIndex = 3;
    arm.MtgArmMargin = 2.5;
    TMortgage& second = buyer.cfMtgArr[2];
    second.MtgType = T::FixedInterestOnlyFirst;
    second.MtgInterest = 7;

    // The recorder is shared by the tests, so it is emptied before messages are compared.
    testMessages().clear();
    TcfDataRec owner = buyer;
    ApplyAnalTypeChange(owner, A::cfPortfolio);
    // The terms of the loan go back to 0, but its key and number stay, so the loan still belongs
    // to its stored row.
    EXPECT_EQ(owner.cfMtgArr[1].MtgType, T::NoLoan);
    EXPECT_EQ(owner.cfMtgArr[1].mtID, 11);  // the row is kept
    EXPECT_EQ(owner.cfMtgArr[1].MtgNum, 1);
    EXPECT_DOUBLE_EQ(owner.cfMtgArr[1].MtgArmIndex, 0);
    EXPECT_DOUBLE_EQ(owner.cfMtgArr[1].MtgDownPmtPct, 0);
    EXPECT_EQ(owner.cfMtgArr[2].MtgType, T::NoLoan);
    EXPECT_DOUBLE_EQ(owner.cfMtgArr[2].MtgInterest, 0);
    // Both loans are named in one text, each with the type it had before, so the old types must be
    // taken down before the loans are reset.
    EXPECT_EQ(testMessages().texts(),
              QStringList{QStringLiteral("\"Existing Portfolio\" offers no such loan type:;1st Mortgage: \"%1\" is now "
                                         "\"No Loan\".;2nd Mortgage: \"%2\" is now \"No Loan\".")
                              .arg(GetMtgTypeStr(T::ArmFullyAmortized), GetMtgTypeStr(T::FixedInterestOnlyFirst))});

    // An owner's fixed loan is offered by the buyer family: kept, its down
    // payment a share of the new price (20 % of it, not $76,000).
    testMessages().clear();
    // The percent and the dollar amount are both set and agree at a price of 380,000, of which 20
    // % is 76,000. After the change that amount would tie the loan to the old price, so it goes to
    // 0 and the 20 % stays to be applied to the new one.
    TcfDataRec existing;
    existing.cfAnalType = A::cfPortfolio;
    existing.cfMtgArr[1].MtgType = T::FixedFullyAmortized;
    existing.cfMtgArr[1].MtgInterest = 4.5;
    existing.cfMtgArr[1].MtgDownPmtPct = 20;
    existing.cfMtgArr[1].MtgDownPmtDollar = 76000;
    TcfDataRec flip = existing;
    ApplyAnalTypeChange(flip, A::cfFixFlip);
    EXPECT_EQ(flip.cfMtgArr[1].MtgType, T::FixedFullyAmortized);
    EXPECT_DOUBLE_EQ(flip.cfMtgArr[1].MtgInterest, 4.5);
    EXPECT_DOUBLE_EQ(flip.cfMtgArr[1].MtgDownPmtPct, 20);
    EXPECT_DOUBLE_EQ(flip.cfMtgArr[1].MtgDownPmtDollar, 0);
    // No loan was converted, so there is nothing to tell the user.
    EXPECT_TRUE(testMessages().messages().empty());
}

}  // namespace
