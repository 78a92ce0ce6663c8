/*
 * Builds, fills and reads back the rent-roll grids, with one pair of templates doing the work for
 * commercial and residential rows alike. The caller defines the columns first, then loads slot n,
 * and later moves the grid back with the same n. Moving back relies on the order of the load,
 * since a grid row finds its line by position alone. The status column exists only for itemized
 * vacancy, so loading and moving both check for it before they touch it.
 */
#include "model/ui/rent_roll_grids.h"

#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/text/string_list.h"
#include "common/ui/grid_obj.h"
#include "model/property.h"
#include "model/unit_mix_slots.h"

#include <cmath>

namespace {

// Commercial columns.
constexpr int kComTenant = 1;
// These numbers must follow the order in which DefineComMixGridColumns adds its columns, the row
// number being column 0. The loader, the reader and the refused characters all address cells
// through them.
constexpr int kComSqFt = 2;
constexpr int kComRentSqFt = 3;
constexpr int kComCAMS = 4;
constexpr int kComStatus = 5;

// Residential columns.
constexpr int kResUnitNum = 1;
// The same rule ties these numbers to DefineResMixGridColumns.
constexpr int kResUnitType = 2;
constexpr int kResUnits = 3;
constexpr int kResBeds = 4;
constexpr int kResBaths = 5;
constexpr int kResSqFt = 6;
constexpr int kResRent = 7;
constexpr int kResStatus = 8;

const QString kBar = QStringLiteral("|");

// Both conditions are needed, because the property can be set to itemized vacancy while the grid
// was defined without the status column. For the commercial grid the status is column 5, so
// TotalColCount must be at least 6.
bool slotItemized(const GridObj& g, const TProperty& prop, int n, int statusCol) {
    return GetUnitMixVacancyEstItm(prop, n) == TmxVacancyEstItm::mxVacancyItm && g.TotalColCount > statusCol;
}

// A column shared by every slot is edited in slot 0 only.
void addSharedColDef(GridObj& g, int mode, const QString& header, int width, TTextAlign align, TEdMode editMode,
                     int length) {
    if (mode == 1)
        g.AddEditColDef(header, width, TTextAlign::Center, align, editMode, length);
    else
        g.AddReadColDef(header, width, TTextAlign::Center, align, editMode);
}

void addStatusColDef(GridObj& g) {
    g.AddEditColDef(QStringLiteral("Vacancy Status"), 105, TTextAlign::Center, TTextAlign::Leading, edComboBox, 20);
}

void finishColumns(GridObj& g, TcfUseMonthYear incMonthYear) {
    // The header texts are switched before AfterAddColumnDefs ends the column setup; both kinds of
    // grid finish here.
    if (incMonthYear == TcfUseMonthYear::cfUseYear)
        SetGridHeadersToYear(g);
    g.AfterAddColumnDefs();
}

// The statuses a cell of the vacancy column offers.
void loadStatusChoices(GridObj& g, const StringList& vacancyDescSL) {
    // Occupied comes first, then the vacancy categories in index order. The texts are made from
    // the same vacancyDescSL that readStatus later uses to turn the chosen text back into a
    // status, so the two must stay in step.
    g.BeforeAddItemToCellComboBox();
    g.AddItemToCellComboBox(MixVacancyStatusToStr(TmxVacancyStatus::mxOccupied, vacancyDescSL));
    for (int k = 0; k < VacancyCategoryCount; ++k)
        g.AddItemToCellComboBox(MixVacancyStatusToStr(VacancyIndexToMixStatus(k), vacancyDescSL));
    g.AfterAddItemToCellComboBox();
}

// A count (units, bedrooms, square feet) in a whole-number column: a stored
// fraction is shown with two decimals instead of being cut.
void addCount(GridObj& g, int col, double x) {
    // For 12 the difference is 0 and the cell gets a number; for 2.5 the rounded value is 3, the
    // difference is not 0, and the cell gets text.
    if (maIsZero(x - std::round(x)))
        g.AddDblToGridColDataSL(col, std::round(x));
    else
        g.AddTextAsIsToGridColDataSL(col, stDblToStrCommas(0, 2, x));
}

// The shared load for both kinds of row. addRow must open and close its own grid row, and it is
// told whether the status column can be filled, so the check is made once per load and not once
// per row.
template <class Row, class AddRow>
void loadGrid(GridObj& g, const TProperty& prop, int n, int statusCol, AddRow addRow) {
    g.BeforeAddRowsToGrid();
    const bool itemized = slotItemized(g, prop, n, statusCol);
    if (itemized)
        loadStatusChoices(g, prop.VacancyDescSL);
    ForEachMixRow<Row>(prop.UnitMixRowSL.lines(),
                       [&](const Row& row) { addRow(g, row, n, itemized, prop.VacancyDescSL); });
    // These filler rows carry only their row number and give the user room to type new entries.
    // The loop depends on the add-row calls raising DataRowNum and stops once that passes
    // RentRollGridRows.
    while (g.DataRowNum <= RentRollGridRows) {
        g.BeforeAddRowToGrid();
        g.AddRowNum();
        g.AfterAddRowToGrid();
    }
    g.AfterAddRowsToGridDeleteTrailingBlanks();
}

// Starts at column 1 because column 0 holds only the row number, which is not data.
bool rowChanged(const GridObj& g, int r) {
    for (int c = 1; c < g.TotalColCount; ++c)
        if (g.CellChanged(c, r))
            return true;
    return false;
}

// These overloads let moveGridToProp find the writer and the blank test from the row type alone.
QString writeRow(const TComMixRow& row) { return MoveComMixRowToStr(row); }
QString writeRow(const TResMixRow& row) { return ResMixRowToStr(row); }
bool rowIsBlank(const TComMixRow& row) { return ComMixRowIsBlank(row); }
bool rowIsBlank(const TResMixRow& row) { return ResMixRowIsBlank(row); }

// Works in two stages: lines are replaced, emptied or appended inside the loop, and empty ones are
// removed only after it. Deleting inside the loop would shift the later lines, and the grid rows
// would no longer match them.
template <class Row, class GetRow>
void moveGridToProp(const GridObj& g, TProperty& prop, int n, int statusCol, GetRow getRow) {
    StringList& sl = prop.UnitMixRowSL;
    const bool itemized = slotItemized(g, prop, n, statusCol);
    const int rows = g.GetDataRowCount();
    for (int r = 1; r <= rows; ++r) {
        const int i = r - 1;
        const bool existing = i < sl.count();
        // A line whose row the user left alone stays exactly as it was.
        if (!rowChanged(g, r)) {
            // An untouched row past the end of the list is only filler and must not create a line.
            if (!existing)
                continue;
            Row kept;
            ReadMixRow(kept, sl[i]);
            // An untouched line that holds a blank row goes on to be emptied below. Its separators
            // keep the text from being empty, so the final deletion would otherwise leave it in
            // place.
            if (!rowIsBlank(kept))
                continue;
        }
        Row row;
        if (existing)
            ReadMixRow(row, sl[i]);
        // For a row past the list, row still has its default values here, and only the changed
        // cells add to them.
        getRow(g, r, n, itemized, prop.VacancyDescSL, row);
        // The blank test comes after the derived values, and that decides some rows. A residential
        // row with only a rent has been given a unit count of 1 and is kept, while a commercial
        // row with only CAMS has neither tenant nor area and is dropped.
        const QString line = rowIsBlank(row) ? QString() : writeRow(row);
        // Rows typed below a gap close up: with 3 lines and only grid row 6 filled in, the new
        // text becomes the fourth line. At most one line is added per grid row, so an appended
        // line is never taken for the line of a later row.
        if (existing)
            sl.setLine(i, line);
        else if (!line.isEmpty())
            sl.add(line);
    }
    slDeleteBlankLines(sl);
}

// The three readers work alike: the value arrives with what the line or the default gave it, and
// only a changed cell replaces it.
void readText(const GridObj& g, int col, int r, QString& value) {
    if (g.CellChanged(col, r))
        value = g.GetStr(col, r);
}

void readNumber(const GridObj& g, int col, int r, double& value) {
    if (g.CellChanged(col, r))
        value = g.GetDbl(col, r);
}

void readStatus(const GridObj& g, int col, int r, bool itemized, const StringList& vacancyDescSL,
                TmxVacancyStatus& status) {
    // itemized is tested first because without it the grid may have no such column to ask about.
    if (itemized && g.CellChanged(col, r))
        PutMixVacancyStatusFromStr(g.GetStr(col, r), vacancyDescSL, status);
}

}  // namespace

// ---------------------------------------------------------------------------
// Commercial grid

void DefineComMixGridColumns(int mode, TcfUseMonthYear incMonthYear, TmxVacancyEstItm vacancyEstItm,
                             GridObj& gridObj) {
    const bool itemized = vacancyEstItm == TmxVacancyEstItm::mxVacancyItm;
    // The count includes the row number: that column plus four of data, and one more for the
    // status. It has to match the definitions added below.
    gridObj.BeforeAddColumnDefsForEdit(itemized ? 6 : 5);
    gridObj.AddRowNumColDef(30);
    addSharedColDef(gridObj, mode, QStringLiteral("Tenant"), 130, TTextAlign::Leading, edStr, 20);
    addSharedColDef(gridObj, mode, QStringLiteral("SqFt"), 80, TTextAlign::Center, edIntComma, 10);
    gridObj.AddEditColDef(QStringLiteral("Rent / Sq Ft /\nMonth"), 84, TTextAlign::Center, TTextAlign::Trailing,
                          edDTM5, 10);
    gridObj.AddEditColDef(QStringLiteral("CAMS /\nMonth"), 84, TTextAlign::Center, TTextAlign::Trailing, edcfDTM2,
                          10);
    // The status is added last, so leaving it out does not move any other column number.
    if (itemized)
        addStatusColDef(gridObj);
    gridObj.SetColRefusedChars(kComTenant, kBar);
    finishColumns(gridObj, incMonthYear);
}

void AddComMixRowToGrid(GridObj& gridObj, const TComMixRow& row, int n, bool vacancyItemized,
                        const StringList& vacancyDescSL) {
    // n indexes the slot array directly and must be from 0 to MixSlotCount - 1. Tenant and area
    // come from the row itself, the remaining values from this slot.
    const TComMixMonthRec& slot = row.cmMonthArr[n];
    gridObj.BeforeAddRowToGrid();
    gridObj.AddRowNum();
    gridObj.AddStrToGridColDataSL(kComTenant, row.cmTenant);
    addCount(gridObj, kComSqFt, row.cmSqFt);
    gridObj.AddDblToGridColDataSL(kComRentSqFt, slot.cmRentSqFt);
    gridObj.AddDblToGridColDataSL(kComCAMS, slot.cmCAMS);
    if (vacancyItemized)
        gridObj.AddStrToGridColDataSL(kComStatus, MixVacancyStatusToStr(slot.cmStatus, vacancyDescSL));
    gridObj.AfterAddRowToGrid();
}

void LoadComMixGrid(GridObj& gridObj, const TProperty& prop, int n) {
    loadGrid<TComMixRow>(gridObj, prop, n, kComStatus, AddComMixRowToGrid);
}

void GetComMixRowFromGrid(const GridObj& gridObj, int r, int n, bool vacancyItemized,
                          const StringList& vacancyDescSL, TComMixRow& row) {
    TComMixMonthRec& slot = row.cmMonthArr[n];
    readText(gridObj, kComTenant, r, row.cmTenant);
    readNumber(gridObj, kComSqFt, r, row.cmSqFt);
    readNumber(gridObj, kComRentSqFt, r, slot.cmRentSqFt);
    readNumber(gridObj, kComCAMS, r, slot.cmCAMS);
    readStatus(gridObj, kComStatus, r, vacancyItemized, vacancyDescSL, slot.cmStatus);
    // A changed area affects the rent of every slot, not just slot n: at 2.00 per square foot,
    // going from 1,000 to 1,200 square feet raises the rent from 2,000 to 2,400.
    CalcComMixRowDerived(row);
}

void MoveComMixGridToProp(const GridObj& gridObj, TProperty& prop, int n) {
    moveGridToProp<TComMixRow>(gridObj, prop, n, kComStatus, GetComMixRowFromGrid);
}

// ---------------------------------------------------------------------------
// Residential grid

void DefineResMixGridColumns(int mode, TcfUseMonthYear incMonthYear, TmxVacancyEstItm vacancyEstItm,
                             GridObj& gridObj) {
    const bool itemized = vacancyEstItm == TmxVacancyEstItm::mxVacancyItm;
    // The row number plus seven data columns, and one more for the status.
    gridObj.BeforeAddColumnDefsForEdit(itemized ? 9 : 8);
    gridObj.AddRowNumColDef(30);
    addSharedColDef(gridObj, mode, QStringLiteral("Unit #"), 42, TTextAlign::Center, edStr, 10);
    addSharedColDef(gridObj, mode, QStringLiteral("Unit Type"), 105, TTextAlign::Center, edStr, 20);
    addSharedColDef(gridObj, mode, QStringLiteral("# of\nUnits"), 46, TTextAlign::Center, edInt, 10);
    addSharedColDef(gridObj, mode, QStringLiteral("Beds"), 38, TTextAlign::Center, edInt, 10);
    addSharedColDef(gridObj, mode, QStringLiteral("Baths"), 43, TTextAlign::Center, edDTC2, 10);
    addSharedColDef(gridObj, mode, QStringLiteral("SqFt"), 55, TTextAlign::Center, edIntComma, 10);
    gridObj.AddEditColDef(QStringLiteral("Rent / Unit /\nMonth"), 88, TTextAlign::Center, TTextAlign::Trailing,
                          edcfDTM2, 10);
    if (itemized)
        addStatusColDef(gridObj);
    gridObj.SetColRefusedChars(kResUnitNum, kBar);
    gridObj.SetColRefusedChars(kResUnitType, kBar);
    finishColumns(gridObj, incMonthYear);
}

void AddResMixRowToGrid(GridObj& gridObj, const TResMixRow& row, int n, bool vacancyItemized,
                        const StringList& vacancyDescSL) {
    const TResMixMonthRec& slot = row.rmMonthArr[n];
    gridObj.BeforeAddRowToGrid();
    gridObj.AddRowNum();
    gridObj.AddStrToGridColDataSL(kResUnitNum, row.rmUnitNum);
    gridObj.AddStrToGridColDataSL(kResUnitType, row.rmUnitType);
    addCount(gridObj, kResUnits, row.rmNumOfType);
    addCount(gridObj, kResBeds, row.rmBd);
    // Baths go in as a plain number, unlike the other counts, whose columns show whole numbers and
    // need addCount to keep a fraction visible.
    gridObj.AddDblToGridColDataSL(kResBaths, row.rmBa);
    addCount(gridObj, kResSqFt, row.rmSqFt);
    gridObj.AddDblToGridColDataSL(kResRent, slot.rmRent);
    if (vacancyItemized)
        gridObj.AddStrToGridColDataSL(kResStatus, MixVacancyStatusToStr(slot.rmStatus, vacancyDescSL));
    gridObj.AfterAddRowToGrid();
}

void LoadResMixGrid(GridObj& gridObj, const TProperty& prop, int n) {
    loadGrid<TResMixRow>(gridObj, prop, n, kResStatus, AddResMixRowToGrid);
}

void GetResMixRowFromGrid(const GridObj& gridObj, int r, int n, bool vacancyItemized,
                          const StringList& vacancyDescSL, TResMixRow& row) {
    TResMixMonthRec& slot = row.rmMonthArr[n];
    readText(gridObj, kResUnitNum, r, row.rmUnitNum);
    readText(gridObj, kResUnitType, r, row.rmUnitType);
    readNumber(gridObj, kResUnits, r, row.rmNumOfType);
    readNumber(gridObj, kResBeds, r, row.rmBd);
    readNumber(gridObj, kResBaths, r, row.rmBa);
    readNumber(gridObj, kResSqFt, r, row.rmSqFt);
    readNumber(gridObj, kResRent, r, slot.rmRent);
    readStatus(gridObj, kResStatus, r, vacancyItemized, vacancyDescSL, slot.rmStatus);
    // Besides the rent per square foot this can set the unit count: if the user clears the units
    // while any slot still has a rent, the count becomes 1 again.
    CalcResMixRowDerived(row);
}

void MoveResMixGridToProp(const GridObj& gridObj, TProperty& prop, int n) {
    moveGridToProp<TResMixRow>(gridObj, prop, n, kResStatus, GetResMixRowFromGrid);
}

// ---------------------------------------------------------------------------

void SetGridHeadersToYear(GridObj& gridObj) {
    for (int c = 0; c < int(gridObj.ColDefArr.size()); ++c) {
        QString& header = gridObj.ColDefArr[size_t(c)].ColHeaderText;
        const qsizetype at = header.indexOf(QStringLiteral("Month"));
        if (at < 0)
            continue;
        // header refers into ColDefArr, so the column definition itself changes. The headers
        // defined above contain the word at most once, so a second call leaves them alone.
        header.replace(at, 5, QStringLiteral("Year"));
        // During column setup the grid may not have this column or a header row yet, and then
        // changing the definition is enough. Otherwise the header cell already exists in row 0 and
        // has to be rewritten too.
        if (gridObj.FixedRowCount > 0 && gridObj.GetColumnCount() > c) {
            gridObj.PutStr(c, 0, header);
            gridObj.SetStdGridFonts(c);
        }
    }
}
