// The property list's filter record and its tests.
#include "common/reset_list.h"
#include "database/prop_filter.h"

#include <gtest/gtest.h>

namespace {

// Checks the property list's filter, which holds two type texts, a person ID and a keyword ID,
// against records built by this helper. A blank or "All ..." text and a zero ID let a property
// through that test, and a property passes when it meets all four. The filter in use is the global
// cfPropFilter, which runAllResets returns to its empty state.
TcfDataRec prop(TcfPropType pt, TcfAnalType at, qint64 person, qint64 keyword) {
    TcfDataRec dr;
    dr.cfPropType = pt;
    dr.cfAnalType = at;
    dr.cfPersonID = person;
    dr.cfKeywordID = keyword;
    return dr;
}

using PT = TcfPropType;
using AT = TcfAnalType;

}  // namespace

TEST(PropFilter, AllTypeTextsAreBlankOrExactlyTheAllText) {
    for (const QString& s : {QString(), QString(" "), QString("All Property Types")})
        EXPECT_TRUE(IsAllPropertyTypes(s)) << s.toStdString();
    // Case counts, and the "all" text of the analysis list does not stand for all property types.
    for (const QString& s : {QString("all property types"), QString("All Analysis Types"), QString("Commercial")})
        EXPECT_FALSE(IsAllPropertyTypes(s)) << s.toStdString();
    EXPECT_TRUE(IsAllAnalysisTypes("All Analysis Types"));
    EXPECT_TRUE(IsAllAnalysisTypes(""));
    EXPECT_FALSE(IsAllAnalysisTypes("All Property Types"));
}

// Two different filters let all properties through: the empty one with blank texts, and the
// cleared one with the "All ..." texts. PropFilterIsEmpty accepts the first alone, so it must not
// be used to ask whether a filter narrows the list.
TEST(PropFilter, EmptyOnlyWithBlankTextsAndZeroIds) {
    TcfPropFilter f;
    EXPECT_TRUE(PropFilterIsEmpty(f));
    ClearPropFilter(f);
    EXPECT_FALSE(PropFilterIsEmpty(f));
    EXPECT_EQ(f, (TcfPropFilter{"All Property Types", "All Analysis Types", 0, 0}));
    EXPECT_FALSE(PropFilterIsEmpty(TcfPropFilter{"", "", 0, 3}));
    SetPropFilterFromAnalType(AT::cfFixFlip, f);
    EXPECT_EQ(f, (TcfPropFilter{"All Property Types", "Fix and Flip", 0, 0}));

    cfPropFilter = f;
    runAllResets();
    EXPECT_TRUE(PropFilterIsEmpty(cfPropFilter));
}

TEST(PropFilter, PropertiesPassEachOfTheFourTests) {
    const TcfDataRec props[] = {
        prop(PT::cfMultiFamily, AT::cfFixFlip, 7, 2),   // 0
        prop(PT::cfSingleFamily, AT::cfFixFlip, 0, 0),  // 1
        prop(PT::cfCommercial, AT::cfPurchase, 7, 0),   // 2
        prop(PT::cfMultiFamily, AT::cfPortfolio, 8, 2), // 3
        prop(PT::cfSingleFamily, AT::cfQuickAnalysis, 7, 3),  // 4
    };
    // The expected result is the passing indexes written one after another, which stays
    // unambiguous with fewer than ten properties. For "Single-family", "Fix and Flip" and person
    // 7, property 1 matches both texts but has person 0, so nothing passes: a zero is a wildcard
    // in the filter, not in the property.
    struct Case {
        TcfPropFilter filter;
        QString passing;  // indexes of the properties that pass
    } cases[] = {
        {{"All Property Types", "Fix and Flip", 0, 0}, "01"},
        {{"", "", 7, 0}, "024"},
        {{}, "01234"},
        {{"All Property Types", "All Analysis Types", 0, 0}, "01234"},
        {{"Multi-family", "", 0, 0}, "03"},
        {{"Multi-family", "Existing Portfolio", 8, 2}, "3"},
        {{"", "", 0, 2}, "03"},
        {{"Single-family", "Fix and Flip", 7, 0}, ""},
        {{"multi-family", "", 0, 0}, ""},  // texts compare exactly
    };
    for (const Case& c : cases) {
        QString got;
        for (int i = 0; i < 5; ++i)
            if (PropPassesFilter(props[i], c.filter)) got += QString::number(i);
        EXPECT_EQ(got, c.passing) << c.filter.pfPropTypeStr.toStdString() << " / " << c.filter.pfAnalTypeStr.toStdString()
                                  << " / " << c.filter.pfPersonID << " / " << c.filter.pfKeywordID;
    }
}
