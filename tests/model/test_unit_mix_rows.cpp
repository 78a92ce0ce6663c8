/*
 * Exercises the income rows that a property keeps as bar-separated text in UnitMixRowSL, one line
 * for each commercial tenant or residential unit group. Records are written to lines and read
 * back, and the list-wide operations read, change and rewrite those lines. The property type
 * selects the row layout, and the month/year mode tells whether amounts are monthly or annual. A
 * row holds ten slots of rent and status beside the values shared by the whole row, so slot
 * operations must leave the shared values alone. Reading does not stop at bad input; an invalid
 * status is replaced and reported through msgs().
 */
#include "model/unit_mix_rows.h"

#include "common/text/string_list.h"
#include "common/text/words.h"
#include "model/property.h"
#include "model/unit_mix_slots.h"
#include "tests/model/income_test_support.h"
#include "tests/model/model_test_support.h"

#include <QStringList>

namespace {

class UnitMixRows : public ModelTest {};

// Empty fields count too, so the result is the number of bars plus one.
int fieldCount(const QString& line) { return int(line.split(QLatin1Char('|')).size()); }

TProperty commercial(TcfUseMonthYear mode = TcfUseMonthYear::cfUseMonth) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.IR.cfUseComIncMonthYear = mode;
    return p;
}

// Residential rows take their mode from a field of their own, apart from the commercial one.
TProperty residential(TcfUseMonthYear mode = TcfUseMonthYear::cfUseMonth) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.IR.cfUseResIncMonthYear = mode;
    return p;
}

TEST_F(UnitMixRows, CommercialTenantLineAndDerivedValues) {
    TComMixRow row;
    row.cmTenant = "Acme Corp";
    row.cmSqFt = 1200;
    row.cmMonthArr[0].cmRentSqFt = 1.25;
    row.cmMonthArr[0].cmCAMS = 150;
    row.cmMonthArr[3].cmRentSqFt = 1.37625;
    row.cmMonthArr[3].cmStatus = TmxVacancyStatus::mxVacant2;
    // Rent is area times the rate, 1,200 x 1.25 = 1,500, and income adds the CAMS of 150 to make
    // 1,650.
    CalcComMixRowDerived(row);
    EXPECT_DOUBLE_EQ(row.cmMonthArr[0].cmRent, 1500);
    EXPECT_DOUBLE_EQ(row.cmMonthArr[0].cmIncome, 1650);

    const QString line = MoveComMixRowToStr(row);
    EXPECT_EQ(fieldCount(line), ComMixFieldCount);
    EXPECT_TRUE(line.startsWith("Acme Corp|1,200.00|$1.25|150.00|")) << line.toStdString();
    // stExtractBarField counts from 1. Tenant and area come first, then a rate and CAMS pair for
    // each slot, so the rate of slot n is field 3 + 2n, here 9.
    EXPECT_EQ(stExtractBarField(9, line), "$1.37625");  // slot 3, 5 decimals
    // The statuses follow the ten pairs, from field 23 on. Occupied is ordinal 0, which makes
    // mxVacant2 a 3.
    EXPECT_EQ(stExtractBarField(23 + 3, line), "3");    // slot 3's status ordinal

    TComMixRow back;
    MoveStrToComMixRow(back, line);
    EXPECT_EQ(back, row);
}

TEST_F(UnitMixRows, ConvertingCommercialRowsToAnnualAndBackKeepsTheValues) {
    TProperty p = commercial(TcfUseMonthYear::cfUseMonth);
    p.UnitMixRowSL.add(comLine("Acme", 1200, {{0, 1.25}, {4, 1.3}}, {{0, 150}, {4, 155.55}}));
    p.UnitMixRowSL.add(comLine("Baker", 800, {{0, 2.10}}, {{0, 75}}));
    const StringList before = p.UnitMixRowSL;

    // The mode on the property gives the direction: in month mode the amounts are multiplied by
    // 12, so 1.25 becomes 15 and 150 becomes 1,800.
    ConvertComMixRowsMonthlyAnnual(p);
    TComMixRow row;
    GetComMixRowFromProp(row, p, 0);
    EXPECT_DOUBLE_EQ(row.cmMonthArr[0].cmRentSqFt, 15);
    EXPECT_DOUBLE_EQ(row.cmMonthArr[0].cmCAMS, 1800);
    // Income is worked out again from the converted values: 1,200 x 15 + 1,800.
    EXPECT_DOUBLE_EQ(row.cmMonthArr[0].cmIncome, 19800);

    // With the mode now annual, the same call divides by 12. Calling it again without this change
    // would multiply a second time.
    p.IR.cfUseComIncMonthYear = TcfUseMonthYear::cfUseYear;
    ConvertComMixRowsMonthlyAnnual(p);
    // Whole lines are compared, so a rounding loss in 1.3 or 155.55 on the way there and back
    // would show.
    EXPECT_EQ(p.UnitMixRowSL, before);

    // This mode has no monthly or annual counterpart, so the rows stay untouched.
    p.IR.cfUseComIncMonthYear = TcfUseMonthYear::cfUseOnce;
    ConvertComMixRowsMonthlyAnnual(p);
    EXPECT_EQ(p.UnitMixRowSL, before);
}

TEST_F(UnitMixRows, ResidentialGroupLineAndDerivedValues) {
    TProperty p = residential(TcfUseMonthYear::cfUseYear);
    p.UnitMixRowSL.add(resLine("A", "2Bd/1Ba", 4, 850, {{0, 1100}}));
    TResMixRow row;
    GetResMixRowFromProp(row, p, 0);
    // The rate is derived from the rent of one unit, 1,100 / 850. A slot without rent gets 0.
    EXPECT_NEAR(row.rmMonthArr[0].rmRentSqFt, 1.294117647, 1e-9);
    EXPECT_EQ(row.rmMonthArr[1].rmRentSqFt, 0);
    // Rent counts once for each unit: 4 x 1,100.
    EXPECT_DOUBLE_EQ(SumResMixIncomeForMonth(p, 0), 4400);
    EXPECT_DOUBLE_EQ(CalcMixGSIForMonthSlot(p, 0), 4400);  // annual rows

    const QString line = p.UnitMixRowSL[0];
    EXPECT_EQ(fieldCount(line), ResMixFieldCount);
    EXPECT_TRUE(line.startsWith("A|2Bd/1Ba|4.00| | |850.00|1,100.00| |")) << line.toStdString();

    // Rents without a unit count are one unit.
    TResMixRow one;
    // The rents start at field 7, so 650 belongs to slot 1. A rent in a later slot is enough to
    // turn a blank unit count into 1, but a type and an area alone are not, as the next line
    // shows.
    StrToResMixRow(one, "7|Studio| | | |400| |650");
    EXPECT_EQ(one.rmNumOfType, 1);
    EXPECT_EQ(one.rmMonthArr[1].rmRent, 650);
    StrToResMixRow(one, "7|Studio| | | |400");
    EXPECT_EQ(one.rmNumOfType, 0);
}

// A "|" typed into a text field reaches the line as "/", so the line keeps
// its field count and every later field stays where it belongs.
TEST_F(UnitMixRows, BarInTextsIsWrittenAsSlash) {
    TComMixRow c;
    c.cmTenant = "A|B Corp";
    c.cmSqFt = 1000;
    // The status of the last slot sits far to the right in the line, so one field too many, caused
    // by the bar in the name, would shift it and be noticed.
    c.cmMonthArr[9].cmStatus = TmxVacancyStatus::mxVacant5;
    CalcComMixRowDerived(c);
    const QString cl = MoveComMixRowToStr(c);
    EXPECT_EQ(fieldCount(cl), ComMixFieldCount);
    TComMixRow cb;
    MoveStrToComMixRow(cb, cl);
    EXPECT_EQ(cb.cmTenant, "A/B Corp");
    EXPECT_EQ(cb.cmSqFt, 1000);
    EXPECT_EQ(cb.cmMonthArr[9].cmStatus, TmxVacancyStatus::mxVacant5);

    TResMixRow r;
    r.rmUnitNum = "1|2";
    r.rmUnitType = "2|1";
    r.rmNumOfType = 3;
    r.rmSqFt = 900;
    r.rmMonthArr[0].rmRent = 1000;
    r.rmMonthArr[9].rmStatus = TmxVacancyStatus::mxVacant1;
    const QString rl = ResMixRowToStr(r);
    EXPECT_EQ(fieldCount(rl), ResMixFieldCount);
    TResMixRow rb;
    StrToResMixRow(rb, rl);
    EXPECT_EQ(rb.rmUnitNum, "1/2");
    EXPECT_EQ(rb.rmUnitType, "2/1");
    EXPECT_EQ(rb.rmNumOfType, 3);
    EXPECT_EQ(rb.rmSqFt, 900);
    EXPECT_EQ(rb.rmMonthArr[0].rmRent, 1000);
    EXPECT_EQ(rb.rmMonthArr[9].rmStatus, TmxVacancyStatus::mxVacant1);
}

// Old or damaged lines: missing fields read as a blank text or 0, extra
// fields are ignored, money texts read back, garbage reads 0.
TEST_F(UnitMixRows, LenientReadingOfDamagedLines) {
    TComMixRow c;
    MoveStrToComMixRow(c, "Acme|$1,234.50");
    EXPECT_EQ(c.cmTenant, "Acme");
    EXPECT_EQ(c.cmSqFt, 1234.5);
    EXPECT_EQ(c.cmMonthArr[0], TComMixMonthRec{});

    // The record still holds Acme. Reading must replace all of it, and a tenant of one space
    // counts as blank.
    MoveStrToComMixRow(c, "");
    EXPECT_EQ(c.cmTenant, " ");
    EXPECT_TRUE(ComMixRowIsBlank(c));

    // Each field is read by itself: the unreadable area and CAMS become 0 while the rate between
    // them survives.
    MoveStrToComMixRow(c, "Acme|abc|$2.00|x");
    EXPECT_EQ(c.cmSqFt, 0);
    EXPECT_EQ(c.cmMonthArr[0].cmRentSqFt, 2);
    EXPECT_EQ(c.cmMonthArr[0].cmCAMS, 0);

    // Start from a complete line, so the two added fields lie beyond the last one the reader uses.
    QStringList extra = MoveComMixRowToStr(c).split('|');
    extra << "99" << "junk";
    TComMixRow e;
    MoveStrToComMixRow(e, extra.join('|'));
    EXPECT_EQ(e, c);

    TResMixRow r;
    StrToResMixRow(r, "12");
    EXPECT_EQ(r.rmUnitNum, "12");
    EXPECT_EQ(r.rmUnitType, " ");
    // Short lines are accepted without a message.
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(UnitMixRows, StatusOutsideTheRangeReadsOccupiedWithAnError) {
    QStringList f = comLine("Acme", 100, {{0, 1}}).split('|');
    // The split list counts from 0, so index 22 is field 23, the first status. The highest valid
    // ordinal is 6, for mxVacant5.
    f[22] = "7";  // slot 0
    f[23] = "4";  // slot 1
    TComMixRow c;
    MoveStrToComMixRow(c, f.join('|'));
    EXPECT_EQ(c.cmMonthArr[0].cmStatus, TmxVacancyStatus::mxOccupied);
    EXPECT_EQ(c.cmMonthArr[1].cmStatus, TmxVacancyStatus::mxVacant3);
    EXPECT_TRUE(msgs().has("Error: MoveStrToComMixRow, invalid status = 7"));

    QStringList g = resLine("1", "A", 1, 100, {{0, 500}}).split('|');
    // In a residential line the statuses start at index 16, after six leading fields and ten
    // rents.
    g[16] = "12";
    TResMixRow r;
    StrToResMixRow(r, g.join('|'));
    EXPECT_EQ(r.rmMonthArr[0].rmStatus, TmxVacancyStatus::mxOccupied);
    EXPECT_TRUE(msgs().has("Error: StrToResMixRow, invalid status = 12"));
}

TEST_F(UnitMixRows, CleanResidentialRowsAfterReading) {
    const QString blankRow = ResMixRowToStr(TResMixRow{});
    StringList sl{
        "5| | | | | |950",  // a unit number and a rent, in an older short form
        blankRow,
        "6|Loft| | | |1,200",  // a type and an area, no rent yet
        "7",                   // a unit number only
    };
    // Rewrites every line at full length and fills in missing unit counts. It goes further than
    // plain reading: a type and an area are enough here for a count of 1, while a unit number
    // alone still leaves 0. Blank rows stay in place, so the row positions do not move.
    CleanResMixRowSL(sl);
    ASSERT_EQ(sl.count(), 4);
    TResMixRow r;
    StrToResMixRow(r, sl[0]);
    EXPECT_EQ(r.rmUnitNum, "5");
    EXPECT_EQ(r.rmNumOfType, 1);
    EXPECT_EQ(r.rmMonthArr[0].rmRent, 950);
    EXPECT_EQ(fieldCount(sl[0]), ResMixFieldCount);
    EXPECT_EQ(sl[1], blankRow);
    StrToResMixRow(r, sl[1]);
    EXPECT_TRUE(ResMixRowIsBlank(r));
    StrToResMixRow(r, sl[2]);
    EXPECT_EQ(r.rmNumOfType, 1);
    StrToResMixRow(r, sl[3]);
    EXPECT_EQ(r.rmUnitNum, "7");
    EXPECT_EQ(r.rmNumOfType, 0);
}

TEST_F(UnitMixRows, WholeListOperationsOnCommercialRows) {
    TProperty p = commercial();
    p.UnitMixRowSL.add(comLine("Acme", 1000, {{0, 1.5}, {2, 1.6}}, {{0, 100}}, {{0, TmxVacancyStatus::mxVacant0}}));
    p.UnitMixRowSL.add(comLine("Baker", 500, {{0, 2}}));

    // The whole slot is copied in every row, with rent, CAMS and status, and the other slots keep
    // their values.
    CopyUnitMixMonthInRows(p, 0, 4);
    TComMixRow row;
    for (int i = 0; i < 2; ++i) {
        GetComMixRowFromProp(row, p, i);
        EXPECT_EQ(row.cmMonthArr[4], row.cmMonthArr[0]) << i;
    }
    GetComMixRowFromProp(row, p, 0);
    EXPECT_EQ(row.cmMonthArr[2].cmRentSqFt, 1.6);
    EXPECT_EQ(GetComMixRowStatusForMonth(p, 0, 4), TmxVacancyStatus::mxVacant0);

    // The copy in slot 4 must not depend on its source, so it keeps 1.5 when slot 0 is cleared.
    ClearUnitMixMonthInRows(p, 0);
    GetComMixRowFromProp(row, p, 0);
    EXPECT_EQ(row.cmMonthArr[0], TComMixMonthRec{});
    EXPECT_EQ(row.cmMonthArr[4].cmRentSqFt, 1.5);
    EXPECT_EQ(row.cmTenant, "Acme");

    // The record still holds Acme's values, so a row that does not exist must reset it.
    GetComMixRowFromProp(row, p, 5);  // past the last line
    EXPECT_EQ(row, TComMixRow{});

    // Rows are blanked, not removed: the list keeps its two lines.
    ClearUnitMixRows(p, 0);
    ASSERT_EQ(p.UnitMixRowSL.count(), 2);
    GetComMixRowFromProp(row, p, 1);
    EXPECT_TRUE(ComMixRowIsBlank(row));
}

TEST_F(UnitMixRows, WholeListOperationsOnResidentialRows) {
    TProperty p = residential();
    p.UnitMixRowSL.add(resLine("1", "2Bd", 2, 800, {{0, 1000}, {1, 1050}}, {{1, TmxVacancyStatus::mxVacant3}}));
    CopyUnitMixMonthInRows(p, 1, 6);
    TResMixRow row;
    GetResMixRowFromProp(row, p, 0);
    EXPECT_EQ(row.rmMonthArr[6], row.rmMonthArr[1]);
    EXPECT_EQ(GetResMixRowStatusForMonth(p, 0, 6), TmxVacancyStatus::mxVacant3);
    // Two units at the copied rent of 1,050.
    EXPECT_EQ(GetResMixRowIncomeForMonth(p, 0, 6), 2100);

    ClearUnitMixMonthInRows(p, 1);
    GetResMixRowFromProp(row, p, 0);
    EXPECT_EQ(row.rmMonthArr[1], TResMixMonthRec{});
    // The unit count belongs to the row, so clearing one slot leaves it alone.
    EXPECT_EQ(row.rmNumOfType, 2);

    SwitchUnitMixRowsMonthYear(p);  // monthly rents become annual ones
    GetResMixRowFromProp(row, p, 0);
    EXPECT_EQ(row.rmMonthArr[0].rmRent, 12000);

    ClearUnitMixRows(p, 3);
    ASSERT_EQ(p.UnitMixRowSL.count(), 1);
    GetResMixRowFromProp(row, p, 0);
    EXPECT_TRUE(ResMixRowIsBlank(row));

    // The obsolete residential type keeps its lines as they are.
    TProperty old = residential();
    old.DR.cfPropType = TcfPropType::cfObsResidential;
    // This line has far too few fields, so any operation that parsed it and wrote it back would
    // change its text.
    old.UnitMixRowSL.add("raw|line");
    ClearUnitMixRows(old, 0);
    CopyUnitMixMonthInRows(old, 0, 1);
    ClearUnitMixMonthInRows(old, 0);
    EXPECT_EQ(old.UnitMixRowSL[0], "raw|line");
}

TEST_F(UnitMixRows, SlotIncomeAndTotals) {
    // Two monthly tenants: (1,000 x 1.50 + 100 + 500 x 2.00) x 12.
    TProperty c = commercial(TcfUseMonthYear::cfUseMonth);
    c.UnitMixRowSL.add(comLine("Acme", 1000, {{0, 1.5}, {1, 1.6}}, {{0, 100}}));
    c.UnitMixRowSL.add(comLine("Baker", 500, {{0, 2}}));
    EXPECT_DOUBLE_EQ(CalcMixGSIForMonthSlot(c, 0), 31200);
    // Only Acme has a rent in slot 1: 1,000 x 1.60 x 12. An empty slot takes over nothing from the
    // slot before it, neither Baker's rent nor Acme's CAMS.
    EXPECT_DOUBLE_EQ(CalcMixGSIForMonthSlot(c, 1), 19200);
    // A commercial row counts as one unit. Residential rows add up their unit counts, and multiply
    // the area by them.
    EXPECT_EQ(GetUnitMixUnitCount(c), 2);
    EXPECT_EQ(GetUnitMixTotalSqFt(c), 1500);
    // This sum stays in the unit of the rows, so it is 2,600 a month, where the slot income above
    // is annual.
    EXPECT_DOUBLE_EQ(SumComMixIncomeForMonth(c, 0), 2600);

    CalcMixGSIArr(c);
    EXPECT_DOUBLE_EQ(c.CO.cfMixCalcGSIArr[0], 31200);
    EXPECT_DOUBLE_EQ(c.CO.cfMixCalcGSIArr[1], 19200);
    EXPECT_EQ(c.CO.cfMixCalcGSIArr[2], 0);

    TProperty r = residential(TcfUseMonthYear::cfUseMonth);
    r.UnitMixRowSL.add(resLine("A", "1Bd", 6, 650, {{0, 900}}));
    r.UnitMixRowSL.add(resLine("B", "2Bd", 4, 900, {{0, 1200}}));
    EXPECT_DOUBLE_EQ(CalcMixGSIForMonthSlot(r, 0), (6 * 900 + 4 * 1200) * 12.0);
    EXPECT_EQ(GetUnitMixUnitCount(r), 10);
    EXPECT_EQ(GetUnitMixTotalSqFt(r), 6 * 650 + 4 * 900);

    // The rows are still there, but this type yields 0 for income, units and area.
    r.DR.cfPropType = TcfPropType::cfObsResidential;
    EXPECT_EQ(CalcMixGSIForMonthSlot(r, 0), 0);
    EXPECT_EQ(GetUnitMixUnitCount(r), 0);
    EXPECT_EQ(GetUnitMixTotalSqFt(r), 0);
}

}  // namespace

// The ten slot incomes read in one pass over the lines equal the slot-by-slot
// sums bit for bit, for both kinds of rows and both income modes.
TEST_F(UnitMixRows, SlotIncomeArrayEqualsEachSlotBitForBit) {
    // Fractions such as 1.37 or a third have no exact binary form, so adding or scaling in another
    // order could change the last bit.
    TProperty c = commercial(TcfUseMonthYear::cfUseMonth);
    c.UnitMixRowSL.add(comLine("Acme", 1234.5, {{0, 1.37}, {3, 1.61}, {9, 2.05}}, {{0, 101.1}, {9, 7.3}}));
    c.UnitMixRowSL.add(comLine("Baker", 777.25, {{0, 2.11}, {1, 0.3}, {5, 19.99}}, {{5, 0.01}}));
    c.UnitMixRowSL.add(comLine("Cole", 0.1, {{0, 1e6 / 3}}, {{2, 1.0 / 3}}));
    // The copy shares the same lines and differs only in mode, so the same numbers are tested with
    // and without the factor of 12.
    TProperty cy = c;
    cy.IR.cfUseComIncMonthYear = TcfUseMonthYear::cfUseYear;
    TProperty r = residential(TcfUseMonthYear::cfUseMonth);
    r.UnitMixRowSL.add(resLine("A", "1Bd", 3, 650, {{0, 899.99}, {4, 912.13}, {9, 1000.01}}));
    r.UnitMixRowSL.add(resLine("B", "2Bd", 7, 900, {{0, 1200.07}, {1, 1.0 / 7}}));
    r.UnitMixRowSL.add(resLine("C", "3Bd", 1, 1100, {{8, 0.1}}));
    TProperty ry = r;
    ry.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseYear;
    for (const TProperty* p : {&c, &cy, &r, &ry}) {
        TmxMonthDblArr gsi;
        CalcMixGSIArr(*p, gsi);
        // The comparison is exact on purpose; EXPECT_DOUBLE_EQ would let small differences pass.
        for (int n = 0; n < MixSlotCount; ++n)
            EXPECT_EQ(gsi[n], CalcMixGSIForMonthSlot(*p, n)) << "slot " << n;
    }
}
