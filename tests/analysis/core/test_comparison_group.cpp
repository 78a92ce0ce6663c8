// The comparison group on a real property file: the rules for adding in
// their order, the refusal lists, the limit of five, the controls for each
// count, the year clamps and the private loads of the yearly figures.
#include "analysis/core/comparison_group.h"

#include "common/math/numeric.h"
#include "database/prop_read.h"
#include "database/sql_builders.h"
#include "model/property.h"
#include "tests/analysis/core/compare_fixture.h"

namespace {

// Properties saved by the fixture are added to the group that comparisonGroup() returns, and the
// tests check which ids got a slot, why others were refused and which figures a load puts in.
// Adding writes the ids to GroupSlotIDs from index 1; loading a year then fills GroupSlotRecs at
// the same indexes, so a load needs an add before it. The two plain tests call free functions and
// need neither the group nor a database.
class GroupRules : public CompareFileTest {
protected:
    // The base runs first so that what it prepares is there before save() is used. Incomes differ
    // by row, 21000 for ids[0] up to 27000 for ids[6], so a loaded figure tells which row it came
    // from.
    void SetUp() override {
        CompareFileTest::SetUp();
        for (int i = 1; i <= 7; ++i)
            ids << save(QStringLiteral("%1 Main St").arg(i), 20000 + 1000 * i);
    }
    // Counted from 0 while slots count from 1: added in order, ids[k] lands in slot k + 1.
    QList<qint64> ids;
    TGroupRefusals refusals;
};

// The second call offers five ids with three slots taken: ids[1] is a duplicate, ids[3] and ids[4]
// take slots 4 and 5, and ids[5] meets the limit, so ids[6] is not reached.
TEST_F(GroupRules, ADuplicateFirstThenTheLimitEndsTheLoop) {
    ComparisonGroup& g = comparisonGroup();
    ASSERT_TRUE(g.AddPropsToGroup(db(), {ids[0], ids[1], ids[2]}, refusals));
    EXPECT_EQ(g.GetGroupPropCount(), 3);
    EXPECT_FALSE(refusals.limitReached);

    TGroupRefusals more;
    EXPECT_TRUE(g.AddPropsToGroup(db(), {ids[1], ids[3], ids[4], ids[5], ids[6]}, more));
    EXPECT_EQ(g.GetGroupPropCount(), 5);
    // Six elements for five slots, because index 0 holds no property and stays 0.
    const std::array<qint64, 6> want{0, ids[0], ids[1], ids[2], ids[3], ids[4]};
    EXPECT_EQ(g.GroupSlotIDs, want);
    EXPECT_TRUE(more.limitReached);
    ASSERT_EQ(more.alreadyIn.count(), 1);
    EXPECT_EQ(more.alreadyIn.line(0), QStringLiteral("Address: 2 Main St Description: Desc of 2 Main St Copy: "));
    // The limit has its own flag and gives no entry here; the one show comes from the duplicate.
    const QList<TGroupRefusalShow> shows = GroupRefusalShows(more);
    ASSERT_EQ(shows.size(), 1);
    EXPECT_EQ(shows[0].caption, QStringLiteral("These properties were already in the grid."));

    // A duplicate after the limit is not looked at.
    g.ClearGroupData();
    TGroupRefusals late;
    g.AddPropsToGroup(db(), {ids[0], ids[1], ids[2], ids[3], ids[4], ids[0]}, late);
    EXPECT_TRUE(late.limitReached);
    EXPECT_TRUE(late.alreadyIn.isEmpty());
}

// A refused property leaves no gap: after the discount and the cents property are turned away,
// ids[1] takes slot 2.
TEST_F(GroupRules, TheFirstPropertyDecidesTypeAndRoundingUntilCleared) {
    const qint64 discount = save(QStringLiteral("9 Discount Rd"), 30000, TcfAnalType::cfDiscount);
    const qint64 cents = save(QStringLiteral("10 Cents Ave"), 30000, TcfAnalType::cfPurchase, false);
    ComparisonGroup& g = comparisonGroup();
    ASSERT_TRUE(g.AddPropsToGroup(db(), {ids[0], discount, cents, ids[1]}, refusals));
    EXPECT_EQ(g.GetGroupPropCount(), 2);
    EXPECT_EQ(g.GroupSlotIDs[2], ids[1]);
    EXPECT_EQ(g.FGroupCol1AnalType, TcfAnalType::cfPurchase);
    EXPECT_TRUE(g.FGroupCol1DollarRoundingType);

    const QList<TGroupRefusalShow> shows = GroupRefusalShows(refusals);
    // Lists without entries give no show, so the empty duplicates list is left out and the type
    // refusal stands before the rounding one.
    ASSERT_EQ(shows.size(), 2);
    EXPECT_EQ(shows[0].caption, QStringLiteral("Different Analysis Type"));
    EXPECT_EQ(shows[0].lines.lines(),
              (QStringList{QStringLiteral("Because the properties below have a different Analysis Type"),
                           QStringLiteral("than the first property in the group, they were ignored."), QString(),
                           QStringLiteral("Address: 9 Discount Rd Description: Desc of 9 Discount Rd")}));
    EXPECT_EQ(shows[1].caption, QStringLiteral("Different Dollar Rounding "));
    EXPECT_EQ(shows[1].lines.line(0), QStringLiteral("Because the properties below have a different Dollar Rounding"));
    EXPECT_EQ(shows[1].lines.line(3), QStringLiteral("Address: 10 Cents Ave Description: Desc of 10 Cents Ave"));

    // After a clear the next first property decides anew.
    g.ClearGroupData();
    TGroupRefusals again;
    ASSERT_TRUE(g.AddPropsToGroup(db(), {cents, ids[0]}, again));
    EXPECT_EQ(g.GetGroupPropCount(), 1);
    EXPECT_FALSE(g.FGroupCol1DollarRoundingType);
    // ids[0], accepted above, is now the one refused: it rounds, and the first property of the new
    // group does not.
    EXPECT_EQ(again.rounding.count(), 1);
}

// The false result is the only sign the caller gets: no list is filled and no message is shown.
TEST_F(GroupRules, AnIdOfZeroOrAMissingRowIsDroppedSilently) {
    ComparisonGroup& g = comparisonGroup();
    EXPECT_FALSE(g.AddPropsToGroup(db(), {0, 987654}, refusals));
    EXPECT_EQ(g.GetGroupPropCount(), 0);
    EXPECT_TRUE(refusals.alreadyIn.isEmpty());
    EXPECT_TRUE(refusals.analType.isEmpty());
    EXPECT_TRUE(refusals.rounding.isEmpty());
    EXPECT_TRUE(GroupRefusalShows(refusals).isEmpty());
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(GroupRules, DeletedMembersAreFound) {
    ComparisonGroup& g = comparisonGroup();
    g.AddPropsToGroup(db(), {ids[0], ids[1]}, refusals);
    EXPECT_TRUE(g.HoldsAnyOf({ids[5], ids[1]}));
    // Index 0 of GroupSlotIDs holds 0, so asking for id 0 must not count as a hit.
    EXPECT_FALSE(g.HoldsAnyOf({ids[5], 0}));
}

// Spin and clear need one property and print needs two. The summary matters only to the last flag:
// with it, adding stops at four properties, without it at five.
TEST(GroupControls, EnabledAndShownByCountAndSummary) {
    struct Case {
        int count;
        bool summary;
        TGroupControls want;  // spin, clear, help, print, add
    };
    const Case cases[] = {
        {0, true, {false, false, true, false, true}},  {0, false, {false, false, true, false, true}},
        {1, true, {true, true, false, false, true}},   {1, false, {true, true, false, false, true}},
        {2, true, {true, true, false, true, true}},    {2, false, {true, true, false, true, true}},
        {4, true, {true, true, false, true, false}},   {4, false, {true, true, false, true, true}},
        {5, true, {true, true, false, true, false}},   {5, false, {true, true, false, true, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroupControlsFor(c.count, c.summary), c.want) << c.count << " " << c.summary;
}

// Fractions are cut, not rounded: 15.5 gives 15 and 7.9 gives 7. A term of 0 counts as 30 years,
// and the timer year stays within 1 to 41.
TEST(GroupYears, TheBoxAndTheTimerClamp) {
    EXPECT_EQ(GroupMaxYearForTerm(30), 30);
    EXPECT_EQ(GroupMaxYearForTerm(0), 30);
    EXPECT_EQ(GroupMaxYearForTerm(15.5), 15);
    EXPECT_EQ(GroupTimerYear(45), 41);
    EXPECT_EQ(GroupTimerYear(0), 1);
    EXPECT_EQ(GroupTimerYear(-3), 1);
    EXPECT_EQ(GroupTimerYear(7.9), 7);
}

TEST_F(GroupRules, LoadsReadEachSlotPrivatelyAndTheCurrentOneFromMemory) {
    ComparisonGroup& g = comparisonGroup();
    g.AddPropsToGroup(db(), {ids[0], ids[1], ids[2]}, refusals);
    // The current property with an unsaved GSI; the global rounding off.
    TProperty current;
    {
        RoundDollarsScope keep(stRoundDollars);
        ASSERT_TRUE(GetPropFromDB(current, db(), ids[1]));
    }
    // Set in memory only; the stored row still has 22000, so 99000 in slot 2 shows that this
    // object was used and not the file.
    current.IR.cfEstGSI = 99000;
    const TProperty before = current;
    // The group's properties round, so a load that left their setting behind would turn this to
    // true.
    stRoundDollars = false;
    QStringList steps;
    int begun = 0, ended = 0;
    TGroupLoadProgress progress;
    progress.begin = [&](const QString& text, int max) {
        ++begun;
        EXPECT_EQ(text, QStringLiteral("Loading Properties"));
        EXPECT_EQ(max, 3);
    };
    progress.step = [&](const QString& text) { steps << text; };
    progress.end = [&] { ++ended; };
    progress.failed = [&](const QString&) { ADD_FAILURE(); };
    g.LoadVGApodRecArrForYearWithValidatedProperties(&db(), 1, ids[1], &current, progress);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(steps, (QStringList{"Loading 1 Main St", "Loading 2 Main St", "Loading 3 Main St"}));
    EXPECT_FALSE(stRoundDollars);
    EXPECT_EQ(current.DR.prID1, before.DR.prID1);
    EXPECT_EQ(current.DR.cfAddress, before.DR.cfAddress);
    EXPECT_EQ(current.IR.cfEstGSI, 99000);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(g.GroupSlotRecs[i].prID, ids[i - 1]);
        EXPECT_EQ(g.GroupSlotRecs[i].prYear, 1);
    }
    // Year 1's GSI is the entered one; slot 2 has the unsaved one.
    EXPECT_DOUBLE_EQ(g.GroupSlotRecs[1].prGrossSchedIncome, 21000);
    EXPECT_DOUBLE_EQ(g.GroupSlotRecs[2].prGrossSchedIncome, 99000);
    EXPECT_DOUBLE_EQ(g.GroupSlotRecs[3].prGrossSchedIncome, 23000);
    // The global outlives the test. Only non-fatal checks stand between switching it off and this
    // line, so a failed one still gets here.
    stRoundDollars = true;
}

TEST_F(GroupRules, ASlotWhoseRowIsGoneFailsAndStaysEmpty) {
    ComparisonGroup& g = comparisonGroup();
    g.AddPropsToGroup(db(), {ids[0], ids[1], ids[2]}, refusals);
    // Deleted after the add, so slot 2 keeps its id while the load finds no row for it.
    ASSERT_TRUE(db().exec(SqlText("DELETE FROM prTbl1 WHERE pr1ID = ?", {SqlValue(ids[1])})));
    QStringList failed;
    // Only the failure callback is set; the load has to work with the other three empty.
    TGroupLoadProgress progress;
    progress.failed = [&](const QString& routine) { failed << routine; };
    g.LoadVGApodRecArrForYearWithValidatedProperties(&db(), 1, 0, nullptr, progress);
    EXPECT_EQ(failed, QStringList{QStringLiteral("LoadVGApodRecArrForYearWithValidatedProperties")});
    EXPECT_EQ(g.GroupSlotRecs[1].prID, ids[0]);
    // The failed slot equals a default record, and slot 3 still loads at its own index: a failure
    // neither stops the loop nor moves later slots up.
    EXPECT_EQ(g.GroupSlotRecs[2], TprPropRec());
    EXPECT_EQ(g.GroupSlotRecs[3].prID, ids[2]);
}

}  // namespace
