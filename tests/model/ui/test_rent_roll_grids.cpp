/*
 * Loads the rent lines of a property into a visible grid for one month slot, edits cells as a user
 * would, writes the grid back and compares the stored lines. A typical case builds a TProperty,
 * opens a RentRoll on it, types into cells, then calls the matching Move function with the same
 * slot number. The write-back is an explicit step, so edits are checked in the property after that
 * call. The lines are then parsed again, which shows whether the slots that were not on screen
 * kept their values.
 */
#include "common/math/numeric.h"
#include "common/text/string_list.h"
#include "common/ui/grid_obj.h"
#include "model/ui/rent_roll_grids.h"
#include "model/unit_mix_slots.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/model/income_test_support.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPixmap>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Slot k of tenant i: rent per square foot i + k / 10, CAMS 10 i + k.
QString tenantLine(int i) {
    // Values differ by tenant and slot, so a mix-up shows in the number itself: tenant 2 has 2,000
    // square feet and, in slot 4, a rent of 2.4 and CAMS of 24.
    TComMixRow row;
    row.cmTenant = QStringLiteral("Tenant %1").arg(i);
    row.cmSqFt = 1000.0 * i;
    for (int k = 0; k < MixSlotCount; ++k) {
        row.cmMonthArr[k].cmRentSqFt = i + k / 10.0;
        row.cmMonthArr[k].cmCAMS = 10.0 * i + k;
    }
    return MoveComMixRowToStr(row);
}

TProperty commercial(int tenants) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfCommercial;
    for (int i = 1; i <= tenants; ++i)
        p.UnitMixRowSL.add(tenantLine(i));
    return p;
}

// Takes finished lines, so a case can fill just the slots it needs and leave the others without a
// rent.
TProperty residential(std::initializer_list<QString> lines) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    for (const QString& l : lines)
        p.UnitMixRowSL.add(l);
    return p;
}

// A shown rent-roll grid of one slot, in mode 1 for slot 0 and mode 2 otherwise.
struct RentRoll {
    // The initialiser of obj takes the address of grid, so grid must be declared first: members
    // are built in this order and destroyed in reverse.
    QTableWidget grid;
    GridObj obj{&grid};
    // commercialRows must fit the lines in p, since it picks both the column layout and the
    // loader. The columns are defined before the rows are loaded into them.
    RentRoll(TProperty& p, int n, bool commercialRows) {
        grid.resize(700, 400);
        obj.InitializeForHeader(grSetGridWidth, grSetVertScroll, 22, false);
        const int mode = n == 0 ? 1 : 2;
        // The vacancy choice is read here, once, and decides the columns; a case that wants
        // another one must store it in p before building the RentRoll.
        const TmxVacancyEstItm vac = GetUnitMixVacancyEstItm(p, n);
        if (commercialRows) {
            DefineComMixGridColumns(mode, p.IR.cfUseComIncMonthYear, vac, obj);
            LoadComMixGrid(obj, p, n);
        } else {
            DefineResMixGridColumns(mode, p.IR.cfUseResIncMonthYear, vac, obj);
            LoadResMixGrid(obj, p, n);
        }
        grid.show();
        // Pending show and layout events run before a case reads sizes, opens an editor or grabs a
        // picture.
        waitUntil([this] { return grid.isVisible(); });
        QApplication::processEvents();
    }
};

// Parses line i, counted from 0, into a fresh record, so a comparison never sees values left from
// an earlier line.
TComMixRow comRow(const TProperty& p, int i) {
    TComMixRow r;
    GetComMixRowFromProp(r, p, i);
    return r;
}

TResMixRow resRow(const TProperty& p, int i) {
    TResMixRow r;
    GetResMixRowFromProp(r, p, i);
    return r;
}

}  // namespace

TEST(RentRollGrids, CommercialGridShowsEveryTenantAnd500Rows) {
    TProperty p = commercial(3);
    // A copy, because the write-back below rebuilds the list in p.
    const StringList before = p.UnitMixRowSL;
    RentRoll g(p, 0, true);
    EXPECT_EQ(g.obj.GetDataRowCount(), 500);
    EXPECT_EQ(g.obj.GetColumnCount(), 5);
    EXPECT_EQ(g.grid.horizontalHeaderItem(3)->text(), "Rent / Sq Ft /\nMonth");
    EXPECT_EQ(g.grid.horizontalHeader()->height(), 40);
    // The five column widths plus 20 make 428, so the grid was fitted to its columns and did not
    // keep the 700 it was resized to.
    EXPECT_EQ(g.grid.width(), 30 + 130 + 80 + 84 + 84 + 20);
    // GetStr takes the column first and counts data rows from 1; column 0 holds the row number.
    // Tenant 2 is thus row 2, with rent 2 + 0 / 10 = 2.00 and CAMS 10 * 2 + 0 = 20.00.
    EXPECT_EQ(g.obj.GetStr(0, 1), "1");
    EXPECT_EQ(g.obj.GetStr(1, 2), "Tenant 2");
    EXPECT_EQ(g.obj.GetStr(2, 2), "2,000");
    EXPECT_EQ(g.obj.GetStr(3, 2), "$2.00");
    EXPECT_EQ(g.obj.GetStr(4, 2), "$20.00");
    EXPECT_EQ(g.obj.GetStr(1, 4), "");
    EXPECT_EQ(g.obj.GetStr(0, 500), "500");
    EXPECT_EQ(grGetSelectionMode(&g.grid), smNone);

    // Written back untouched, the lines stay exactly as they were: the empty rows make none.
    MoveComMixGridToProp(g.obj, p, 0);
    EXPECT_EQ(p.UnitMixRowSL.lines(), before.lines());
}

TEST(RentRollGrids, ErasingARowRemovesItsLine) {
    TProperty p = commercial(4);
    const QString fourth = p.UnitMixRowSL[3];
    RentRoll g(p, 0, true);
    // Blanking the name and the area is enough to drop the line, although the rent and CAMS cells
    // of row 3 still hold values. The fourth line then moves up to index 2 with its text
    // unchanged.
    ASSERT_TRUE(typeIntoCell(&g.grid, 1, 3, ""));
    ASSERT_TRUE(typeIntoCell(&g.grid, 2, 3, ""));
    MoveComMixGridToProp(g.obj, p, 0);
    ASSERT_EQ(p.UnitMixRowSL.count(), 3);
    EXPECT_EQ(comRow(p, 0).cmTenant, "Tenant 1");
    EXPECT_EQ(comRow(p, 1).cmTenant, "Tenant 2");
    EXPECT_EQ(p.UnitMixRowSL[2], fourth);
}

TEST(RentRollGrids, EditingOneSlotKeepsTheOtherNine) {
    TProperty p = commercial(3);
    p.IR.cfUnitMixMonthDataArr[4].mxMonthNum = 13;
    // The whole property is copied so that the slots not on screen can be compared after the
    // write-back.
    const TProperty before = p;
    RentRoll g(p, 4, true);
    // Tenant and area are edited in slot 0 only.
    EXPECT_FALSE(g.grid.item(0, 1)->flags() & Qt::ItemIsEditable);
    // QTableWidget's item() takes the row first and counts from 0, so item(0, 2) is the cell that
    // GridObj addresses as column 2, row 1.
    EXPECT_FALSE(g.grid.item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(g.grid.item(0, 3)->flags() & Qt::ItemIsEditable);
    // Tenant 1 in slot 4: 1 + 4 / 10 = 1.40.
    EXPECT_EQ(g.obj.GetStr(3, 1), "$1.40");
    ASSERT_TRUE(typeIntoCell(&g.grid, 3, 2, "9.5"));
    ASSERT_TRUE(typeIntoCell(&g.grid, 4, 1, "77"));
    MoveComMixGridToProp(g.obj, p, 4);
    ASSERT_EQ(p.UnitMixRowSL.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TComMixRow was = comRow(before, i);
        const TComMixRow now = comRow(p, i);
        EXPECT_EQ(now.cmTenant, was.cmTenant);
        EXPECT_EQ(now.cmSqFt, was.cmSqFt);
        for (int k = 0; k < MixSlotCount; ++k)
            if (k != 4) {
                EXPECT_EQ(now.cmMonthArr[k], was.cmMonthArr[k]) << "line " << i << " slot " << k;
            }
    }
    EXPECT_DOUBLE_EQ(comRow(p, 1).cmMonthArr[4].cmRentSqFt, 9.5);
    // The monthly rent follows the typed rate through the stored area: 9.5 * 2000 = 19,000, even
    // though the area cell is locked in this slot.
    EXPECT_DOUBLE_EQ(comRow(p, 1).cmMonthArr[4].cmRent, 9.5 * 2000);
    EXPECT_DOUBLE_EQ(comRow(p, 0).cmMonthArr[4].cmCAMS, 77);
    EXPECT_EQ(comRow(p, 2), comRow(before, 2));
}

TEST(RentRollGrids, ANewTenantInSlotZero) {
    // With rounding off, dollar texts keep their cents, which the "$1.25" and "$150.00" below
    // depend on.
    RoundDollarsScope rounding(false);
    TProperty p = commercial(0);
    RentRoll g(p, 0, true);
    ASSERT_TRUE(typeIntoCell(&g.grid, 1, 1, "Acme"));
    ASSERT_TRUE(typeIntoCell(&g.grid, 2, 1, "1,200"));
    ASSERT_TRUE(typeIntoCell(&g.grid, 3, 1, "1.25"));
    ASSERT_TRUE(typeIntoCell(&g.grid, 4, 1, "150"));
    EXPECT_EQ(g.obj.GetStr(2, 1), "1,200");
    EXPECT_EQ(g.obj.GetStr(3, 1), "$1.25");
    EXPECT_EQ(g.obj.GetStr(4, 1), "$150.00");
    MoveComMixGridToProp(g.obj, p, 0);
    ASSERT_EQ(p.UnitMixRowSL.count(), 1);
    const QString line = p.UnitMixRowSL[0];
    // The line has its full number of fields although a single slot was filled.
    EXPECT_EQ(line.split('|').size(), 32);
    EXPECT_TRUE(line.startsWith("Acme|1,200.00|$1.25|150.00")) << line.toStdString();
    // Income is rate times area plus CAMS: 1.25 * 1200 + 150 = 1650.
    EXPECT_DOUBLE_EQ(comRow(p, 0).cmMonthArr[0].cmIncome, 1.25 * 1200 + 150);
}

TEST(RentRollGrids, BarsCannotBeTypedIntoTextFields) {
    TProperty p = commercial(1);
    RentRoll g(p, 0, true);
    // "|" separates the fields of a stored line, so one inside a name would shift every field
    // after it. The editor drops it while the text is typed.
    ASSERT_TRUE(typeIntoCell(&g.grid, 1, 1, "A|B"));
    EXPECT_EQ(g.obj.GetStr(1, 1), "AB");

    TProperty r = residential({resLine("1", "Studio", 1, 400, {{0, 900}})});
    RentRoll res(r, 0, false);
    ASSERT_TRUE(typeIntoCell(&res.grid, 1, 1, "1|2"));
    ASSERT_TRUE(typeIntoCell(&res.grid, 2, 1, "Two|Bed"));
    EXPECT_EQ(res.obj.GetStr(1, 1), "12");
    EXPECT_EQ(res.obj.GetStr(2, 1), "TwoBed");
    MoveResMixGridToProp(res.obj, r, 0);
    EXPECT_EQ(r.UnitMixRowSL[0].split('|').size(), ResMixFieldCount);

    // A "|" that still arrives (a text the program wrote) becomes "/" in the line.
    g.obj.PutStr(1, 2, "Smith|Jones");
    // Row 2 had no line before; a name alone is enough to make one.
    MoveComMixGridToProp(g.obj, p, 0);
    ASSERT_EQ(p.UnitMixRowSL.count(), 2);
    EXPECT_EQ(p.UnitMixRowSL[1].split('|').size(), ComMixFieldCount);
    EXPECT_EQ(comRow(p, 1).cmTenant, "Smith/Jones");
}

TEST(RentRollGrids, ResidentialLaterSlotKeepsTheUnitData) {
    // The pairs at the end are slot and rent. Slot 5 of the first line is filled to show that a
    // slot later than the edited one survives as well.
    TProperty p = residential({resLine("1A", "2 Bed", 4, 850, {{0, 1000}, {2, 1100}, {5, 1200}}),
                               resLine("2B", "Studio", 2, 400, {{0, 700}, {2, 750}})});
    p.IR.cfUnitMixMonthDataArr[2].mxMonthNum = 25;
    const TProperty before = p;
    RentRoll g(p, 2, false);
    EXPECT_EQ(g.obj.GetColumnCount(), 8);
    // Columns 1 to 6 describe the unit and are locked in a later slot; the rent in column 7 stays
    // open.
    for (int c = 1; c <= 6; ++c)
        EXPECT_FALSE(g.grid.item(0, c)->flags() & Qt::ItemIsEditable) << c;
    EXPECT_TRUE(g.grid.item(0, 7)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(g.obj.GetStr(7, 1), "$1,100.00");
    ASSERT_TRUE(typeIntoCell(&g.grid, 7, 2, "800"));
    MoveResMixGridToProp(g.obj, p, 2);
    ASSERT_EQ(p.UnitMixRowSL.count(), 2);
    EXPECT_EQ(p.UnitMixRowSL[0], before.UnitMixRowSL[0]);
    const TResMixRow was = resRow(before, 1);
    const TResMixRow now = resRow(p, 1);
    EXPECT_EQ(now.rmUnitNum, was.rmUnitNum);
    EXPECT_EQ(now.rmUnitType, was.rmUnitType);
    EXPECT_EQ(now.rmNumOfType, was.rmNumOfType);
    EXPECT_EQ(now.rmSqFt, was.rmSqFt);
    for (int k = 0; k < MixSlotCount; ++k)
        if (k != 2) {
            EXPECT_EQ(now.rmMonthArr[k], was.rmMonthArr[k]) << k;
        }
    EXPECT_DOUBLE_EQ(now.rmMonthArr[2].rmRent, 800);
    // 800 over the stored 400 square feet gives 2.0.
    EXPECT_DOUBLE_EQ(now.rmMonthArr[2].rmRentSqFt, 2.0);
}

TEST(RentRollGrids, StoredValuesSurviveAnEditOfAnotherCell) {
    // Rounding is on so that the cell shows less than the line holds: 1234.56 appears as $1,235.
    RoundDollarsScope rounding(true);
    TProperty p = residential({resLine("1", "Duplex", 2.5, 900, {{0, 1234.56}})});
    RentRoll g(p, 0, false);
    EXPECT_EQ(g.obj.GetStr(3, 1), "2.50");     // a fraction is shown, not cut
    EXPECT_EQ(g.obj.GetStr(7, 1), "$1,235");   // whole dollars while rounding is on
    EXPECT_EQ(g.obj.GetStr(6, 1), "900");
    // "." cannot be typed into the whole-number units: the cell shows its
    // value again (the "3" before goes too), and the "5" typed before the
    // cell told why is not taken either: "3.5" never becomes 3 or 35.
    auto* le = qobject_cast<QLineEdit*>(editCell(&g.grid, 3, 1));
    ASSERT_NE(le, nullptr);
    // Selecting everything makes the typed text replace the old value instead of joining it.
    le->selectAll();
    typeText(le, "3.5");
    EXPECT_EQ(le->text(), "2.50");
    g.obj.CancelEdit();
    EXPECT_EQ(g.obj.GetStr(3, 1), "2.50");

    // Editing the neighbouring column forces a rewrite of the line. The rent must come from the
    // stored value, not from the rounded cell text, or 1234.56 would turn into 1235.
    ASSERT_TRUE(typeIntoCell(&g.grid, 4, 1, "3"));
    MoveResMixGridToProp(g.obj, p, 0);
    const TResMixRow now = resRow(p, 0);
    EXPECT_DOUBLE_EQ(now.rmNumOfType, 2.5);
    EXPECT_DOUBLE_EQ(now.rmMonthArr[0].rmRent, 1234.56);
    EXPECT_DOUBLE_EQ(now.rmBd, 3);
}

TEST(RentRollGrids, ItemizedVacancyAndYearHeaders) {
    TProperty p = commercial(2);
    p.VacancyDescSL = StringList({"Vacant", "Down unit", "Model", "Eviction", "Other", "Employee"});
    p.IR.cfUseComIncMonthYear = TcfUseMonthYear::cfUseYear;
    // Must come before the RentRoll, whose constructor reads this setting; it adds the sixth
    // column.
    PutUnitMixVacancyEstItm(p, 0, TmxVacancyEstItm::mxVacancyItm);
    RentRoll g(p, 0, true);
    EXPECT_EQ(g.obj.GetColumnCount(), 6);
    EXPECT_EQ(g.grid.horizontalHeaderItem(3)->text(), "Rent / Sq Ft /\nYear");
    EXPECT_EQ(g.grid.horizontalHeaderItem(4)->text(), "CAMS /\nYear");
    EXPECT_EQ(g.grid.horizontalHeaderItem(5)->text(), "Vacancy Status");
    EXPECT_EQ(g.obj.GetStr(5, 1), "Occupied");
    // The six descriptions plus "Occupied".
    EXPECT_EQ(g.obj.CellComboItems().size(), 7);

    auto* co = qobject_cast<QComboBox*>(editCell(&g.grid, 5, 2));
    ASSERT_NE(co, nullptr);
    co->setCurrentIndex(co->findText("Model"));
    // Ending the edit moves the combo's choice into the cell; the write-back reads the cell.
    grStopEdit(&g.grid);
    EXPECT_EQ(g.obj.GetStr(5, 2), "Model");
    MoveComMixGridToProp(g.obj, p, 0);
    // "Model" is the third description, index 2 when counted from 0, and "Occupied" stands outside
    // that numbering.
    EXPECT_EQ(comRow(p, 1).cmMonthArr[0].cmStatus, TmxVacancyStatus::mxVacant2);
    EXPECT_EQ(comRow(p, 0).cmMonthArr[0].cmStatus, TmxVacancyStatus::mxOccupied);
}

TEST(RentRollGrids, PictureOfACommercialGrid) {
    RoundDollarsScope rounding(false);
    TProperty p = commercial(3);
    RentRoll g(p, 0, true);
    grSelectRow(&g.grid, 2);
    const QPixmap shot = g.grid.grab();
    const QString dir = testHome() + "/grabs";
    QDir().mkpath(dir);
    const QString path = dir + "/commercial_rent_roll.png";
    ASSERT_TRUE(shot.save(path));
    if (const char* keep = std::getenv("QA_KEEP_GRABS")) {
        QDir().mkpath(keep);
        // QFile::copy does not overwrite, so a picture kept from an earlier run has to go first.
        QFile::remove(QString(keep) + "/commercial_rent_roll.png");
        QFile::copy(path, QString(keep) + "/commercial_rent_roll.png");
    }
    // The picture is read back from disk, so the check covers the saved file and not just the
    // pixmap in memory. The sizes agree when one widget unit is one pixel.
    const QImage img(path);
    EXPECT_EQ(img.size(), g.grid.size());
    EXPECT_TRUE(hasSeveralColours(img));
}
