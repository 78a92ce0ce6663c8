/*
 * Covers the ten month slots of a property, each with a month number, a choice between estimated
 * and itemized vacancy, and percentages for six categories. Slots are stored as text lines and
 * read back, and slot 0 stands for month 1 even when its number was not set. Estimated percentages
 * come from the slot itself, while itemized ones are worked out from the income of the rows in
 * UnitMixRowSL and their vacancy status. The description list links the two sides, since its order
 * gives the category and therefore the status. Bad indexes, statuses and line counts are reported
 * through msgs().
 */
#include "model/unit_mix_slots.h"

#include "common/text/string_list.h"
#include "common/text/words.h"
#include "model/property.h"
#include "tests/model/income_test_support.h"
#include "tests/model/model_test_support.h"

namespace {

class UnitMixSlots : public ModelTest {};

using S = TmxVacancyStatus;

// The position is the category number, so entry 0 names mxVacant0 and entry 5 names mxVacant5.
StringList vacancyDescs() {
    return StringList{"Turnover", "Concession", "Model Unit", "Down Unit", "Employee", "Bad Debt"};
}

TEST_F(UnitMixSlots, MonthLinesRoundTrip) {
    TProperty p;
    TUnitMixMonthDataArr& a = p.IR.cfUnitMixMonthDataArr;
    a[0].mxMonthNum = 0;  // a property made in memory
    a[0].mxTotalVacancyPct = 5;
    a[0].mxEstVacancyPctArr[0] = 3;
    a[0].mxEstVacancyPctArr[5] = 2;
    a[1].mxMonthNum = 13;
    a[1].mxVacancyEstItm = TmxVacancyEstItm::mxVacancyItm;
    a[1].mxTotalVacancyPct = 7.25;
    a[1].mxSmooth = true;
    a[3].mxMonthNum = 1250;
    a[3].mxEstVacancyPctArr[2] = 1.5;

    StringList sl;
    MoveUnitMixMonthDataRecToSL(p, sl);
    ASSERT_EQ(sl.count(), MixSlotCount);
    for (const QString& line : sl)
        EXPECT_EQ(line.split('|').size(), 10) << line.toStdString();
    // The fields are month, smoothing, choice, total and the six categories. A zero is written as
    // a space, so month 0 leaves the first field blank.
    EXPECT_EQ(sl[0], " |No|Estimated Vacancy|5.00|3.00| | | | |2.00");
    // Smoothing was set to true in this slot, yet the line says No.
    EXPECT_EQ(sl[1], "13|No|Itemized Vacancy|7.25| | | | | | ");
    EXPECT_EQ(sl[3], "1,250|No|Estimated Vacancy| | | |1.50| | | ");

    TProperty q;
    MoveSLToUnitMixMonthDataRec(q, sl);
    TUnitMixMonthDataArr expected = a;
    // The round trip changes two values: month 0 of the first slot comes back as 1, and the
    // smoothing flag comes back false.
    expected[0].mxMonthNum = 1;
    expected[1].mxSmooth = false;
    EXPECT_EQ(q.IR.cfUnitMixMonthDataArr, expected);
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(UnitMixSlots, MonthLinesOfTheWrongLength) {
    TProperty p;
    p.IR.cfUnitMixMonthDataArr[4].mxMonthNum = 40;
    // An empty list resets every slot, including the month 40 set above, and gives no message,
    // unlike the other wrong lengths below.
    MoveSLToUnitMixMonthDataRec(p, StringList{});
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(p, 0), 1);
    EXPECT_EQ(p.IR.cfUnitMixMonthDataArr[0].mxMonthNum, 1);
    for (int n = 1; n < MixSlotCount; ++n)
        EXPECT_FALSE(UnitMixMonthIsDefined(p, n)) << n;
    EXPECT_TRUE(msgs().texts().isEmpty());

    // A wrong count is reported, but the lines present are still read. Slots beyond them fall back
    // to their defaults.
    MoveSLToUnitMixMonthDataRec(p, StringList{"1|No|Itemized Vacancy|4", "7|No|Estimated Vacancy|6"});
    EXPECT_TRUE(msgs().has("Error: UnitMixProcs.m, MoveSLToUnitMixMonthDataRec, SL.Count of 2 <> CMixMonth9+1"));
    EXPECT_EQ(GetUnitMixTotalVacancyPct(p, 0), 4);
    EXPECT_TRUE(UnitMixMonthIsItmVacancy(p, 0));
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(p, 1), 7);
    EXPECT_EQ(GetUnitMixTotalVacancyPct(p, 1), 6);
    EXPECT_EQ(p.IR.cfUnitMixMonthDataArr[2], TUnitMixMonthDataRec{});

    // With twelve lines the first ten fill the slots, and the last two are dropped.
    StringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve.add(QString::number(i + 1) + "|No|Estimated Vacancy|1");
    msgs().clear();
    MoveSLToUnitMixMonthDataRec(p, twelve);
    EXPECT_TRUE(msgs().has("Error: UnitMixProcs.m, MoveSLToUnitMixMonthDataRec, SL.Count of 12 <> CMixMonth9+1"));
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(p, 9), 10);
}

TEST_F(UnitMixSlots, SlotQueries) {
    TProperty p;
    // Slot 2 stays undefined between these two, so the queries must step over a gap: the highest
    // index is 3, but only three months are listed.
    PutUnitMixMonthNumberInProp(p, 1, 7);
    PutUnitMixMonthNumberInProp(p, 3, 25);
    EXPECT_EQ(GetUnitMixHighestMonthIndex(p), 3);
    EXPECT_EQ(GetUnitMixHighestMonthNumber(p), 25);
    EXPECT_EQ(GetUnitMixMonthIndexFromMonthNumber(p, 25), 3);
    EXPECT_EQ(GetUnitMixMonthIndexFromMonthNumber(p, 1), 0);
    // No slot has month 8, and the answer is 0, the same as for month 1. A result of 0 alone does
    // not show that the month was found.
    EXPECT_EQ(GetUnitMixMonthIndexFromMonthNumber(p, 8), 0);
    StringList months;
    LoadUnitMixMonthNumberSL(p, months);
    EXPECT_EQ(months.lines(), QStringList({"1", "7", "25"}));

    EXPECT_EQ(GetUnitMixHighestMonthIndex(TProperty{}), 0);

    // Valid indexes run from 0 to 9. Outside them the result is 0, with a message that names the
    // index.
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(p, 10), 0);
    EXPECT_TRUE(msgs().has("Error: GetUnitMixMonthNumberFromProp, MonthIndex = 10"));
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(p, -1), 0);
    EXPECT_TRUE(msgs().has("Error: GetUnitMixMonthNumberFromProp, MonthIndex = -1"));
    EXPECT_FALSE(UnitMixSmoothingEnabled());
}

TEST_F(UnitMixSlots, ClearingASlotKeepsItsVacancyChoice) {
    TProperty p;
    TUnitMixMonthDataRec& s = p.IR.cfUnitMixMonthDataArr[2];
    s.mxMonthNum = 19;
    s.mxVacancyEstItm = TmxVacancyEstItm::mxVacancyItm;
    s.mxTotalVacancyPct = 6;
    s.mxEstVacancyPctArr[1] = 4;
    // The reference s looks into the property, so it shows the change directly. Only the month and
    // the category percentages are emptied; the choice and the total remain.
    ClearUnitMixMonth(p, 2);
    EXPECT_EQ(s.mxMonthNum, 0);
    EXPECT_EQ(s.mxEstVacancyPctArr, TmxVacancyPctArr{});
    EXPECT_EQ(s.mxVacancyEstItm, TmxVacancyEstItm::mxVacancyItm);
    EXPECT_EQ(s.mxTotalVacancyPct, 6);

    p.IR.cfUnitMixMonthDataArr[0].mxEstVacancyPctArr[1] = 4;
    // Slot 0 is left as it was, since the first month cannot be removed.
    ClearUnitMixMonth(p, 0);
    EXPECT_EQ(p.IR.cfUnitMixMonthDataArr[0].mxEstVacancyPctArr[1], 4);
}

TEST_F(UnitMixSlots, ItemizedVacancyFromTheRows) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.VacancyDescSL = vacancyDescs();
    p.UnitMixRowSL.add(resLine("A", "2Bd", 10, 800, {{0, 1000}}));
    p.UnitMixRowSL.add(resLine("B", "2Bd", 2, 800, {{0, 1000}}, {{0, S::mxVacant0}}));
    PutUnitMixVacancyEstItm(p, 0, TmxVacancyEstItm::mxVacancyItm);

    const TmxVacancyPctArr pct = CalcUnitMixItmVacancyPctArr(p, 0);
    // Vacancy is weighted by income: the vacant row brings 2 x 1,000 of a total of 12,000, or
    // 16.67%.
    EXPECT_NEAR(pct[0], 16.6667, 1e-4);
    for (int c = 1; c < VacancyCategoryCount; ++c)
        EXPECT_EQ(pct[c], 0) << c;
    // Slot 0 is set to itemized, so this reads the share worked out from the rows. Slot 1 below
    // keeps the estimated choice and returns the percentage stored in it.
    EXPECT_NEAR(GetMixVacancyPctForCategory(p, 0, 0), 16.6667, 1e-4);
    EXPECT_NEAR(GetOccupiedPctFromVacancyArr(pct), 83.3333, 1e-4);
    // A slot without rows' income has no vacancy.
    EXPECT_EQ(CalcUnitMixItmVacancyPctArr(p, 5), TmxVacancyPctArr{});

    StringList lines;
    LoadMixVacancyDescPctSL(p, 0, lines);
    // Categories at zero are left out of the list.
    EXPECT_EQ(lines.lines(), QStringList({"Turnover|16.67%"}));

    // Estimated vacancy of slot 1 in two categories: used are categories 0, 3 and 5.
    PutUnitMixMonthNumberInProp(p, 1, 13);
    PutUnitMixEstVacancyPct(p, 1, 3, 2);
    PutUnitMixEstVacancyPct(p, 1, 5, 1.5);
    EXPECT_EQ(SumUnitMixEstVacancyPct(p, 1), 3.5);
    EXPECT_EQ(GetMixVacancyPctForCategory(p, 1, 3), 2);
    LoadUsedMixVacancyDescSL(p, lines);
    EXPECT_EQ(lines.lines(), QStringList({"Turnover", "Down Unit", "Bad Debt"}));

    // Commercial rows: rounded rent plus CAMS of each tenant.
    TProperty c;
    c.DR.cfPropType = TcfPropType::cfCommercial;
    c.UnitMixRowSL.add(comLine("Acme", 1000, {{0, 1.5}}, {{0, 100}}));
    c.UnitMixRowSL.add(comLine("Baker", 500, {{0, 2}}, {}, {{0, S::mxVacant2}}));
    // Acme brings 1,500 + 100 and Baker 1,000, so the vacant share is 1,000 of 2,600, about
    // 38.46%.
    EXPECT_NEAR(CalcUnitMixItmVacancyPctArr(c, 0)[2], 1000.0 / 2600 * 100, 1e-9);

    // The obsolete residential type counts every row occupied.
    p.DR.cfPropType = TcfPropType::cfObsResidential;
    EXPECT_EQ(CalcUnitMixItmVacancyPctArr(p, 0), TmxVacancyPctArr{});

    EXPECT_EQ(GetOccupiedPctFromVacancyArr(TmxVacancyPctArr{}), 100);
}

TEST_F(UnitMixSlots, VacancyStatusTexts) {
    const StringList descs = vacancyDescs();
    EXPECT_EQ(MixVacancyStatusToStr(S::mxOccupied, descs), "Occupied");
    EXPECT_EQ(MixVacancyStatusToStr(S::mxVacant0, descs), "Turnover");
    EXPECT_EQ(MixVacancyStatusToStr(S::mxVacant5, descs), "Bad Debt");
    EXPECT_TRUE(msgs().texts().isEmpty());
    // The ordinals end at 6, so 9 gives a placeholder text and a message.
    EXPECT_EQ(MixVacancyStatusToStr(static_cast<S>(9), descs), "???");
    EXPECT_TRUE(msgs().has("Error: MixVacancyStatusToStr, invalid status"));

    struct Case {
        QString text;
        std::optional<S> status;
    };
    // Blank text means occupied, and upper or lower case does not matter. The rest must match a
    // description in full: a trailing space is enough to make it unknown.
    const Case cases[] = {
        {"Occupied", S::mxOccupied}, {"", S::mxOccupied},         {"  ", S::mxOccupied},
        {"Turnover", S::mxVacant0},  {"down unit", S::mxVacant3}, {"Bad Debt", S::mxVacant5},
        {"Vacant", std::nullopt},    {"Turnover ", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StrToMixVacancyStatus(c.text, descs), c.status) << c.text.toStdString();

    // Occupied takes ordinal 0, so category i becomes status i + 1. An index outside 0 to 5 gives
    // occupied.
    for (int i = -1; i <= 6; ++i)
        EXPECT_EQ(VacancyIndexToMixStatus(i), i >= 0 && i <= 5 ? static_cast<S>(i + 1) : S::mxOccupied) << i;
}

// An unknown status typed into the grid keeps the row's status and says so.
TEST_F(UnitMixSlots, UnknownVacancyTextKeepsThePreviousStatus) {
    const StringList descs = vacancyDescs();
    S status = S::mxVacant2;
    EXPECT_FALSE(PutMixVacancyStatusFromStr("Vacant", descs, status));
    EXPECT_EQ(status, S::mxVacant2);
    EXPECT_EQ(msgs().texts(), QStringList({"Error: StrToMixVacancyStatus, unknown status: Vacant"}));
    EXPECT_TRUE(PutMixVacancyStatusFromStr("Employee", descs, status));
    EXPECT_EQ(status, S::mxVacant4);
    EXPECT_TRUE(PutMixVacancyStatusFromStr("Occupied", descs, status));
    EXPECT_EQ(status, S::mxOccupied);
}

TEST_F(UnitMixSlots, VacancyChoiceTextsAndButtons) {
    EXPECT_EQ(MixVacancyEstItmToStr(TmxVacancyEstItm::mxVacancyEst), "Estimated Vacancy");
    EXPECT_EQ(MixVacancyEstItmToStr(TmxVacancyEstItm::mxVacancyItm), "Itemized Vacancy");
    EXPECT_EQ(MixVacancyEstItmToStr(static_cast<TmxVacancyEstItm>(5)), "");
    EXPECT_EQ(StrToMixVacancyEstItm("Estimated Vacancy"), TmxVacancyEstItm::mxVacancyEst);
    EXPECT_EQ(StrToMixVacancyEstItm("Itemized Vacancy"), TmxVacancyEstItm::mxVacancyItm);
    // A blank choice reads as itemized, although a slot that was never set is estimated.
    EXPECT_EQ(StrToMixVacancyEstItm(" "), TmxVacancyEstItm::mxVacancyItm);

    TProperty p;
    PutUnitMixVacancyEstItm(p, 2, TmxVacancyEstItm::mxVacancyItm);
    const TMixVacancyEstItmRB rb = ShowMixVacancyEstItmInRB(p, 2);
    EXPECT_FALSE(rb.estChecked);
    EXPECT_TRUE(rb.itmChecked);
    EXPECT_TRUE(ShowMixVacancyEstItmInRB(p, 0).estChecked);
    // The state of the estimated button is enough, because the two choices exclude each other.
    EXPECT_EQ(GetMixVacancyEstItmFromRB(true), TmxVacancyEstItm::mxVacancyEst);
    EXPECT_EQ(GetMixVacancyEstItmFromRB(false), TmxVacancyEstItm::mxVacancyItm);

    // Itemized vacancy needs both the slot's own choice and itemized income on the property. Slot
    // 2 already has the first, so the flag set next is what turns the answer.
    EXPECT_FALSE(PropUsesItmVacancyForMonth(p, 2));  // estimated income
    p.IR.cfUseItemizedIncome = true;
    EXPECT_TRUE(PropUsesItmVacancyForMonth(p, 2));
    EXPECT_TRUE(UnitMixMonthUsesEstVacancy(p, 0));
}

TEST_F(UnitMixSlots, FirstMonthOccupancy) {
    TProperty p;
    p.DR.cfNumUnits = 10;
    p.IR.cfEstVacancyPct = 5;
    // With estimated income the percentage comes from the property; with itemized income it is the
    // total of slot 0.
    EXPECT_EQ(GetVacancyPctMonth1(p), 5);
    EXPECT_EQ(GetOccupancyPctMonth1(p), 95);
    // Five percent of 10 units is half a unit, which counts as none. Occupied units are the
    // remainder, so both figures add up to the unit count.
    EXPECT_EQ(GetVacantUnitsMonth1(p), 0);
    EXPECT_EQ(GetOccupiedUnitsMonth1(p), 10);

    p.IR.cfUseItemizedIncome = true;
    PutUnitMixTotalVacancyPct(p, 0, 25);
    EXPECT_EQ(GetVacancyPctMonth1(p), 25);
    EXPECT_EQ(GetVacantUnitsMonth1(p), 2);  // 2.5 units
    EXPECT_EQ(GetOccupiedUnitsMonth1(p), 8);
}

}  // namespace
