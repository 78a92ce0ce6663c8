// The descriptions of a property's mortgages.
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_record.h"
#include "model/mortgage_type_desc.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

TEST(MortgageTypeDesc, MortgageDescriptions) {
    TcfDataRec dr;
    // A reference into dr, so each type set through it is what GetMtgTypeDesc(1, dr) reads.
    TMortgage& mtg = dr.cfMtgArr[1];
    // Both periods stay set for the whole table. A row without a suffix thus shows that the type
    // decides on the suffix, not a non-zero field.
    mtg.MtgInterestOnlyMonths = 24;
    mtg.MtgArmFixedYears = 5;
    const auto shortText = [](TcfMtgType t) { return GetMtgTypeShortStr(t); };
    const struct {
        TcfMtgType type;
        QString text;
    } rows[] = {
        {TcfMtgType::FixedFullyAmortized, "1st MTG - " + shortText(TcfMtgType::FixedFullyAmortized)},
        {TcfMtgType::HardMoney, "1st MTG - " + shortText(TcfMtgType::HardMoney)},
        {TcfMtgType::FixedInterestOnly, "1st MTG - " + shortText(TcfMtgType::FixedInterestOnly) + " 24 months"},
        {TcfMtgType::FixedInterestOnlyFirst,
         "1st MTG - " + shortText(TcfMtgType::FixedInterestOnlyFirst) + " 24 months"},
        {TcfMtgType::InterimArmInterestOnlyFirst,
         "1st MTG - " + shortText(TcfMtgType::InterimArmInterestOnlyFirst) + " 24 months"},
        {TcfMtgType::InterimArmFixedFirst, "1st MTG - " + shortText(TcfMtgType::InterimArmFixedFirst) + " 5 yrs"},
        {TcfMtgType::NoLoan, "No Loan"},
    };
    for (const auto& r : rows) {
        mtg.MtgType = r.type;
        EXPECT_EQ(GetMtgTypeDesc(1, dr), r.text) << static_cast<int>(r.type);
    }
    // Has to come before the next loop, which clears the recorded messages.
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // These two types have no description here: the result is an empty string and one message.
    // Clearing in each pass makes the count apply to one type alone.
    for (TcfMtgType bad : {TcfMtgType::ArmHeloc, TcfMtgType::ArmMTA}) {
        testMessages().clear();
        mtg.MtgType = bad;
        EXPECT_EQ(GetMtgTypeDesc(1, dr), QString());
        EXPECT_EQ(testMessages().texts().size(), 1);
    }
}
