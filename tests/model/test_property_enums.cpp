/*
 * Checks the enums of the property model and the data record that stores them: conversion to and
 * from display texts, the filter lists, the question asked after an import, the record's defaults,
 * and the prices and labels chosen by analysis type. The tests pass values through the functions
 * and then read msgs() to see which of them were reported. Several functions answer an unsuitable
 * value with a usable fallback, so the message, or its absence, is checked together with the
 * result. Tests that go through several values clear the messages first, so that each pass sees
 * only its own.
 */
#include "model/data_rec.h"
#include "model/property_enums.h"

#include "tests/model/model_test_support.h"

namespace {

class PropertyEnums : public ModelTest {};

TEST_F(PropertyEnums, FamiliesOfEveryOrdinal) {
    // An invalid ordinal is treated as a buyer type, and both functions report it. This holds for
    // values inside the range, such as 1 and 5, as well as for 255, which is far outside it.
    struct {
        int ordinal;
        bool buyer, seller, invalid;
    } cases[] = {
        {0, true, false, false},  {1, true, false, true},  {2, false, true, false},  {3, true, false, false},
        {4, true, false, false},  {5, true, false, true},  {6, false, true, false},  {7, true, false, false},
        {8, false, true, false},  {9, true, false, false}, {10, true, false, true},  {11, true, false, false},
        {12, true, false, true},  {255, true, false, true},
    };
    for (const auto& c : cases) {
        // Without this, the messages of an invalid ordinal would carry over and fail the next
        // valid one.
        msgs().clear();
        // Going through the ordinal allows values that have no named member.
        const auto t = EnumFromOrdinal<TcfAnalType>(c.ordinal);
        EXPECT_EQ(AnalTypeIsBuyer(t), c.buyer) << c.ordinal;
        EXPECT_EQ(AnalTypeIsSeller(t), c.seller) << c.ordinal;
        if (c.invalid)
            EXPECT_EQ(msgs().texts(), (QStringList{"Error: AnalTypeIsBuyer, invalid cfAnalType",
                                                   "Error: AnalTypeIsSeller, invalid cfAnalType"}))
                << c.ordinal;
        else
            EXPECT_TRUE(msgs().texts().isEmpty()) << c.ordinal;
    }
}

TEST_F(PropertyEnums, AnalysisTexts) {
    // Each text must lead back to its own type, so no two types may share one.
    struct {
        TcfAnalType t;
        const char* text;
    } cases[] = {
        {TcfAnalType::cfPurchase, "Purchase and Hold"},    {TcfAnalType::cfDiscount, "Discounted Purchase"},
        {TcfAnalType::cfFixFlip, "Fix and Flip"},          {TcfAnalType::cfRentVsBuy, "Rent vs. Buy"},
        {TcfAnalType::cfSpecHome, "Spec Home"},            {TcfAnalType::cfQuickAnalysis, "Quick Analysis"},
        {TcfAnalType::cfPortfolio, "Existing Portfolio"}, {TcfAnalType::cfRefinance, "Refinance"},
        {TcfAnalType::cfStayVsBuy, "Stay vs. Buy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetAnalTypeStr(c.t), c.text);
        EXPECT_EQ(GetAnalTypeFromStr(c.text), c.t) << c.text;
        EXPECT_EQ(TryGetAnalTypeFromStr(c.text), c.t) << c.text;
    }
    EXPECT_EQ(GetAnalTypeStr(TcfAnalType::cfNoAnalType), "");
    EXPECT_EQ(GetAnalTypeStr(TcfAnalType::cfObsListX), "");
    EXPECT_EQ(GetAnalTypeStr(EnumFromOrdinal<TcfAnalType>(40)), "");
    // Other letter case, the filter's "All Analysis Types" and a blank match nothing.
    for (const char* t : {"purchase and hold", "FIX AND FLIP", "All Analysis Types", "", " Refinance"}) {
        // GetAnalTypeFromStr falls back to cfPurchase, so its result alone cannot tell an unknown
        // text from a real purchase. The Try variant returns no value instead. Blanks count as
        // well: " Refinance" fails although "Refinance" matches.
        EXPECT_EQ(GetAnalTypeFromStr(t), TcfAnalType::cfPurchase) << t;
        EXPECT_FALSE(TryGetAnalTypeFromStr(t).has_value()) << t;
    }
    EXPECT_TRUE(AnalTypeIsInUse(TcfAnalType::cfQuickAnalysis));
    // Having a display text does not mean being in use: Refinance converts both ways above but is
    // not in use.
    EXPECT_FALSE(AnalTypeIsInUse(TcfAnalType::cfRefinance));
    EXPECT_TRUE(AnalTypeIsFixFlip(TcfAnalType::cfFixFlip));
    EXPECT_TRUE(AnalTypeIsDiscount(TcfAnalType::cfDiscount));
    EXPECT_TRUE(AnalTypeIsQuickAnalysis(TcfAnalType::cfQuickAnalysis));
    EXPECT_EQ(AnalTypeMemberName(TcfAnalType::cfSpecHome), "cfSpecHome");
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(PropertyEnums, PropertyTypeTexts) {
    // The obsolete value and unknown ordinals are shown as single-family.
    EXPECT_EQ(GetPropTypeStr(TcfPropType::cfObsResidential), "Single-family");
    EXPECT_EQ(GetPropTypeStr(TcfPropType::cfSingleFamily), "Single-family");
    EXPECT_EQ(GetPropTypeStr(TcfPropType::cfMultiFamily), "Multi-family");
    EXPECT_EQ(GetPropTypeStr(TcfPropType::cfCommercial), "Commercial");
    EXPECT_EQ(GetPropTypeStr(EnumFromOrdinal<TcfPropType>(9)), "Single-family");
    EXPECT_EQ(GetPropTypeFromStr("Commercial"), TcfPropType::cfCommercial);
    EXPECT_EQ(GetPropTypeFromStr("Multi-family"), TcfPropType::cfMultiFamily);
    EXPECT_EQ(GetPropTypeFromStr("Single-family"), TcfPropType::cfSingleFamily);
    EXPECT_EQ(GetPropTypeFromStr("All Property Types"), TcfPropType::cfSingleFamily);
    EXPECT_FALSE(TryGetPropTypeFromStr("commercial").has_value());
    EXPECT_TRUE(PropTypeIsCommercial(TcfPropType::cfCommercial));
    EXPECT_TRUE(PropTypeIsSingleFamily(TcfPropType::cfSingleFamily));
    // The check by value is stricter than the text: cfObsResidential is displayed as
    // "Single-family" but does not pass as cfSingleFamily.
    EXPECT_FALSE(PropTypeIsSingleFamily(TcfPropType::cfObsResidential));
}

// The row of dashes is an ordinary item in the list, so code that handles a selection can meet it.
// The two lists also start differently: the property filter on everything, the analysis filter on
// one type.
TEST_F(PropertyEnums, FilterCombos) {
    const auto p = LoadPropTypeFilterCombo();
    EXPECT_EQ(p.items, (QStringList{"Single-family", "Multi-family", "Commercial", "----------------------",
                                    "All Property Types"}));
    EXPECT_EQ(p.select, "All Property Types");
    const auto a = LoadAnalTypeFilterCombo();
    EXPECT_EQ(a.items, (QStringList{"Purchase and Hold", "Discounted Purchase", "Fix and Flip", "Quick Analysis",
                                    "Existing Portfolio", "----------------------", "All Analysis Types"}));
    EXPECT_EQ(a.select, "Purchase and Hold");
}

TEST_F(PropertyEnums, AskAnalTypeAfterImportMapsEveryAnswer) {
    // Ordered like the buttons. Answers count from 1 and the array from 0, hence answer - 1 below.
    // The first button, for all types, gives cfNoAnalType.
    const TcfAnalType expected[] = {TcfAnalType::cfNoAnalType, TcfAnalType::cfPurchase, TcfAnalType::cfDiscount,
                                    TcfAnalType::cfFixFlip, TcfAnalType::cfPortfolio};
    for (int answer = 1; answer <= 5; ++answer) {
        msgs().clear();
        // The reply has to be set before the call, because the function asks and returns its
        // result in one go.
        msgs().answer(answer);
        EXPECT_EQ(AskAnalTypeAfterImport(), expected[answer - 1]) << answer;
        // An assertion that ends the test, because front() on an empty list would be undefined.
        ASSERT_EQ(msgs().messages().size(), 1u);
        const auto& m = msgs().messages().front();
        EXPECT_EQ(m.kind, MsgKind::Dialog);
        EXPECT_EQ(m.caption, "Finished Importing");
        EXPECT_EQ(m.text, "We have finished importing the selected file.;Which analysis type do you want to view?");
        EXPECT_EQ(m.buttons, (QStringList{"All Analysis Types", "Purchase and Hold", "Discounted Purchase",
                                          "Fix and Flip", "Existing Portfolio"}));
        EXPECT_EQ(m.cancelButton, 0);
    }
    msgs().clear();
    msgs().answer(0);  // Escape with no cancel button, or a closed dialog
    // A dismissed dialog gives the same result as the button for all types, so the caller cannot
    // tell the two apart.
    EXPECT_EQ(AskAnalTypeAfterImport(), TcfAnalType::cfNoAnalType);
}

// ---------------------------------------------------------------------------
// The record

class DataRec : public ModelTest {};

// Fills fields of several kinds, including the last rehab row used here and both mortgages, so
// that the checks after ClearDataRec show real resets and not values that were never changed.
TEST_F(DataRec, ClearedRecordHasItsDefaults) {
    TcfDataRec dr;
    dr.cfBuyerPrice = 5;
    dr.cfAnalType = TcfAnalType::cfFixFlip;
    dr.cfMtgArr[1].MtgType = TcfMtgType::HardMoney;
    dr.cfMtgArr[2].MtgInterest = 7;
    dr.ffRehabRecArr[25].daDesc = "Roof";
    dr.cfAddress = "1 Main St";
    // ClearDataRec also resets this selection, which lives outside the record. Clearing any record
    // therefore changes shared state.
    TprVars.SelectedAnalType = TcfAnalType::cfPortfolio;
    ClearDataRec(dr);
    EXPECT_EQ(TprVars.SelectedAnalType, TcfAnalType::cfPurchase);
    // Some defaults are not zero, so filling the record with zeros would not be enough to clear
    // it.
    EXPECT_TRUE(dr.cfRoundDollars);
    EXPECT_TRUE(dr.cfUseBasisPct);
    EXPECT_FALSE(dr.cfAnalHidesTaxes);
    EXPECT_EQ(dr.cfLeaseType, TLease::cfOtherLease);
    EXPECT_EQ(dr.cfAnalType, TcfAnalType::cfPurchase);
    EXPECT_EQ(dr.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
    EXPECT_EQ(dr.cfBuyerPrice, 0);
    EXPECT_EQ(dr.cfSellerPurchaseDate, 0);
    EXPECT_TRUE(dr.cfAddress.isEmpty());
    EXPECT_TRUE(dr.ffRehabRecArr[25].daDesc.isEmpty());
    for (int n = 1; n <= 2; ++n) {
        EXPECT_EQ(dr.cfMtgArr[n], TMortgage{});
        EXPECT_EQ(dr.cfMtgArr[n].MtgType, TcfMtgType::NoLoan);
        EXPECT_EQ(dr.cfMtgArr[n].MtgSellerRefiLoanDate, 0);
    }
    // Covers the fields not named above: a cleared record must equal a newly built one, so a
    // default changed in one place has to change in the other.
    EXPECT_EQ(dr, TcfDataRec{});
}

TEST_F(DataRec, LabelsOfTheRecord) {
    TcfDataRec dr;
    EXPECT_EQ(GetInitialInvestmentLabelFromDR(dr), "Initial Investment");
    dr.cf100PctDown = true;
    EXPECT_TRUE(Get100PctDownFromDR(dr));
    // The down payment note is joined on with two spaces, and the upper-case label keeps them.
    EXPECT_EQ(GetInitialInvestmentLabelFromDR(dr), "Initial Investment  100% Down");
    EXPECT_EQ(GetInitialInvestmentLabelUpperFromDR(dr), "INITIAL INVESTMENT  100% DOWN");
    // Both kinds of appreciation share one label. The rent multiplier is a plain factor and so has
    // no percent sign.
    const struct {
        TUseFutureValue v;
        const char *method, *unit;
    } fv[] = {{TUseFutureValue::cfUseAppreciation, "Appreciation", "%"},
              {TUseFutureValue::cfUseSAppreciation, "Appreciation", "%"},
              {TUseFutureValue::cfUseCapRate, "Cap Rate", "%"},
              {TUseFutureValue::cfUseGRM, "Gross Rent Multiplier", ""}};
    for (const auto& c : fv) {
        dr.cfUseFutureValue = c.v;
        EXPECT_EQ(GetFutureValueMethodStr(dr), c.method);
        EXPECT_EQ(GetFutureValueUnitStr(dr), c.unit);
    }
    dr.cfUseFutureValue = EnumFromOrdinal<TUseFutureValue>(7);
    EXPECT_EQ(GetFutureValueMethodStr(dr), "");
}

// Five different prices make the returned number show which field was read. Purchase and quick
// analysis use the buyer's price for both roles. Portfolio uses the seller's price and current
// value. Discount and fix and flip read the same two fields and differ only in their labels.
TEST_F(DataRec, PricesByAnalysisType) {
    TcfDataRec dr;
    dr.cfBuyerPrice = 1;
    dr.cfAcquirePrice = 2;
    dr.cfMarketPrice = 3;
    dr.cfSellerPrice = 4;
    dr.cfSellerCurrentValue = 5;
    const struct {
        TcfAnalType t;
        double acquire;
        const char* acquireStr;
        double market;
        const char* marketStr;
    } cases[] = {
        {TcfAnalType::cfPurchase, 1, "Purchase Price", 1, "Purchase Price"},
        {TcfAnalType::cfQuickAnalysis, 1, "Purchase Price", 1, "Purchase Price"},
        {TcfAnalType::cfPortfolio, 4, "Original Purchase Price", 5, "Current Value"},
        {TcfAnalType::cfDiscount, 2, "Discounted Price", 3, "Market Price"},
        {TcfAnalType::cfFixFlip, 2, "Purchase Price", 3, "Projected Market Price"},
    };
    for (const auto& c : cases) {
        dr.cfAnalType = c.t;
        EXPECT_EQ(GetAcquirePriceFromDRDbl(dr), c.acquire);
        EXPECT_EQ(GetAcquirePriceStrFromDR(dr), c.acquireStr);
        EXPECT_EQ(GetMarketPriceFromDRDbl(dr), c.market);
        EXPECT_EQ(GetMarketPriceFromDRStr(dr), c.marketStr);
        // For these five types the combined functions must agree with the separate market price
        // functions.
        EXPECT_EQ(GetMarketPriceOrCurrentValueDblFromDR(dr), c.market);
        EXPECT_EQ(GetMarketPriceOrCurrentValueStrFromDR(dr), c.marketStr);
        EXPECT_TRUE(IsMarketPriceOrCurrentValueStr(c.marketStr));
    }
    EXPECT_TRUE(msgs().texts().isEmpty());

    dr.cfAnalType = TcfAnalType::cfPortfolio;
    // Writes to the field that the getter reads for the same type: the current value for a
    // portfolio, the market price for a flip.
    PutMarketPriceorCurrentValueInDR(dr, 99);
    EXPECT_EQ(dr.cfSellerCurrentValue, 99);
    dr.cfAnalType = TcfAnalType::cfFixFlip;
    PutMarketPriceorCurrentValueInDR(dr, 98);
    EXPECT_EQ(dr.cfMarketPrice, 98);
    // The text must match exactly. The original price is an acquiring price, not a market one, and
    // lower case is refused.
    EXPECT_FALSE(IsMarketPriceOrCurrentValueStr("Original Purchase Price"));
    EXPECT_FALSE(IsMarketPriceOrCurrentValueStr("market price"));
}

TEST_F(DataRec, TypesWithoutPricesSayUnderConstruction) {
    TcfDataRec dr;
    // A nonzero price shows that the zeros below come from the type and not from an empty record.
    dr.cfBuyerPrice = 1;
    for (TcfAnalType t : {TcfAnalType::cfRefinance, TcfAnalType::cfRentVsBuy, TcfAnalType::cfStayVsBuy,
                          TcfAnalType::cfSpecHome}) {
        msgs().clear();
        dr.cfAnalType = t;
        const QString member = AnalTypeMemberName(t);
        // The four calls each report once, and the list below expects the messages in this order.
        // A number comes back as 0, a text as a placeholder containing the function's name.
        EXPECT_EQ(GetAcquirePriceFromDRDbl(dr), 0);
        EXPECT_EQ(GetAcquirePriceStrFromDR(dr), "?? GetAcquirePriceStrFromDR");
        EXPECT_EQ(GetMarketPriceFromDRDbl(dr), 0);
        EXPECT_EQ(GetMarketPriceFromDRStr(dr), "GetMarketPriceFromDRStr");
        EXPECT_EQ(msgs().texts(),
                  (QStringList{"\"GetAcquirePriceFromDRDbl, " + member + "\" is under construction.",
                               "\"GetAcquirePriceStrFromDR, " + member + "\" is under construction.",
                               "\"GetMarketPriceFromDRDbl, " + member + "\" is under construction.",
                               "\"GetMarketPriceFromDRStr, " + member + "\" is under construction."}));
        msgs().clear();
        EXPECT_EQ(GetMarketPriceOrCurrentValueDblFromDR(dr), 0);
        // The text variant returns its placeholder without a message, so the two calls leave only
        // the error of the number variant.
        EXPECT_EQ(GetMarketPriceOrCurrentValueStrFromDR(dr), "GetMarketPriceOrCurrentValueStrFromDR");
        EXPECT_EQ(msgs().texts(), QStringList{"Error: GetMarketPriceOrCurrentValueDblFromDR, Invalid cfAnalType"});
    }
    msgs().clear();
    // With no type chosen, these getters give the same fallbacks as above but report nothing.
    dr.cfAnalType = TcfAnalType::cfNoAnalType;
    EXPECT_EQ(GetAcquirePriceFromDRDbl(dr), 0);
    EXPECT_EQ(GetMarketPriceFromDRStr(dr), "GetMarketPriceFromDRStr");
    EXPECT_TRUE(msgs().texts().isEmpty());
    // The setter is stricter: it reports the missing type and leaves the buyer's price at 1.
    // Because the getters above were silent, its error is the only message.
    PutMarketPriceorCurrentValueInDR(dr, 5);
    EXPECT_EQ(dr.cfBuyerPrice, 1);
    EXPECT_EQ(msgs().texts(), QStringList{"Error: PutMarketPriceorCurrentValueInDR, Invalid cfAnalType"});
}

}  // namespace
