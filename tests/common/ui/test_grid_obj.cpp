/*
 * Drives GridObj, which defines columns, fills rows, formats texts and handles editing, help and
 * selection for a QTableWidget. The calls follow a fixed order: initialize, announce the number of
 * columns, define them and close the definitions, then open the rows, collect the texts of one row
 * at a time and close the rows. Editing then passes through a cell editor to a validation that
 * runs later on a timer. Cells are addressed as column, row, and row 0 is the header unless the
 * grid was initialized without one.
 */
#include "common/services.h"
#include "common/ui/edit_binding.h"
#include "common/ui/grid_obj.h"
#include "common/ui/list_helpers.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/support/recording_messages.h"

#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A grid of a given width under its object.
struct Fixture {
    // Declared before obj, which takes its address on construction and, in turn, is destroyed
    // before it.
    QTableWidget grid;
    GridObj obj{&grid};
    explicit Fixture(int width = 400, int height = 300) { grid.resize(width, height); }
    // Needed by the tests that open editors or click: item rectangles and editors are reliable
    // only once the grid is visible and laid out.
    void show() {
        grid.show();
        waitUntil([this] { return grid.isVisible(); });
        QApplication::processEvents();
    }
};

// The read-only set-up of three columns 30, 175 and 88 pixels wide.
void defineThreeReadColumns(GridObj& o, TgrSetHorz horz, TgrSetVert vert) {
    o.InitializeForHeader(horz, vert, 22, false);
    // The number announced here has to cover the definitions that follow, as one beyond it is
    // reported and ignored.
    o.BeforeAddColumnDefsForRead(3);
    o.AddRowNumColDef(30);
    o.AddReadColDef("Description", 175, TTextAlign::Center, TTextAlign::Leading, edStr);
    o.AddReadColDef("Amount", 88, TTextAlign::Center, TTextAlign::Trailing, edcfDTM2);
    o.AfterAddColumnDefs();
}

// The description-and-amount set-up of the dialogs.
void defineDescAmount(GridObj& o) {
    o.InitializeForHeader(grSetLastColWidth, grSetVertScroll, 22, false);
    o.BeforeAddColumnDefsForEdit(3);
    o.AddRowNumColDef(30);
    // The last argument is the maximum text length: 5 characters here and 12 for the amount. The
    // validation and editor tests rely on both.
    o.AddEditColDef("Description", 175, TTextAlign::Center, TTextAlign::Leading, edStr, 5);
    o.AddEditColDef("Amount", 88, TTextAlign::Center, TTextAlign::Trailing, edcfDTM2, 12);
    o.AfterAddColumnDefs();
}

void addDescAmountRow(GridObj& o, const QString& desc, double amount) {
    // The texts of a row are collected in a list first, and AfterAddRowToGrid then puts them into
    // the grid.
    o.BeforeAddRowToGrid();
    o.AddRowNum();
    o.AddStrToGridColDataSL(1, desc);
    o.AddDblToGridColDataSL(2, amount);
    o.AfterAddRowToGrid();
}

void fillDescAmount(GridObj& o, int rows) {
    o.BeforeAddRowsToGrid();
    // Row i gets the amount i * 100, so row 1 shows "$100.00", which the refused edit later has to
    // leave in place.
    for (int i = 1; i <= rows; ++i)
        addDescAmountRow(o, QStringLiteral("Item %1").arg(i), i * 100.0);
    o.AfterAddRowsToGridNotDeleteTrailingBlanks();
}

class GridObjTest : public testing::Test {
protected:
    void SetUp() override {
        // The services are shared by the whole program, so the former hook is kept and put back in
        // TearDown. The replacement captures this fixture and must not outlive it.
        saved = commonServices().upward.showHelpNum;
        commonServices().upward.showHelpNum = [this](int n) { helpShown.push_back(n); };
        edBeepHook() = [this] { ++beeps; };
    }
    void TearDown() override {
        commonServices().upward.showHelpNum = saved;
    }
    std::function<void(int)> saved;
    std::vector<int> helpShown;
    int beeps = 0;
};

}  // namespace

TEST_F(GridObjTest, ColumnsFittedAcross) {
    struct Case {
        TgrSetHorz horz;
        TgrSetVert vert;
        int lastCol, gridWidth;
    };
    // The columns add up to 30 + 175 + 88 = 293. Fitting the last column gives it 400 - 205 - 1 =
    // 194, or 168 beside a vertical scroll bar. Fitting the grid keeps the columns and makes it
    // 293 wide, or 313 with the scroll bar. With horizontal scrolling both widths stay as given.
    for (const Case& c : {Case{grSetLastColWidth, grSetVertScroll, 168, 400},
                          Case{grSetLastColWidth, grNotSetVertScroll, 194, 400},
                          Case{grSetGridWidth, grSetVertScroll, 88, 313},
                          Case{grSetGridWidth, grNotSetVertScroll, 88, 293},
                          Case{grSetHorzScroll, grSetVertScroll, 88, 400}}) {
        Fixture f;
        defineThreeReadColumns(f.obj, c.horz, c.vert);
        EXPECT_EQ(f.grid.columnWidth(2), c.lastCol);
        EXPECT_EQ(f.grid.width(), c.gridWidth);
        EXPECT_EQ(f.grid.verticalScrollBarPolicy(),
                  c.vert == grSetVertScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        if (c.horz != grSetHorzScroll) {
            EXPECT_EQ(f.grid.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
    }
}

TEST_F(GridObjTest, HeadersAndReadOnlyColumns) {
    Fixture f;
    defineThreeReadColumns(f.obj, grSetLastColWidth, grSetVertScroll);
    EXPECT_EQ(f.grid.horizontalHeaderItem(1)->text(), "Description");
    EXPECT_EQ(f.grid.horizontalHeaderItem(1)->font().pixelSize(), 13);
    EXPECT_EQ(f.grid.horizontalHeader()->height(), 22);
    EXPECT_FALSE(f.obj.HeaderContainsLF);
    // A read set-up leaves its read-only columns white, whereas the edit set-up below greys them
    // to set them apart from the cells that can be typed in.
    EXPECT_EQ(f.obj.ReadOnlyColor, 0xFFFFFFFFu);
    EXPECT_FALSE(f.grid.verticalHeader()->isVisible());
    // Moving to another cell must not open an editor in a grid meant for reading.
    EXPECT_EQ(f.grid.editTriggers() & QAbstractItemView::CurrentChanged, 0);

    // A line feed in a header: 1.8 rows high, texts at the top.
    Fixture two;
    two.obj.InitializeForHeader(grSetHorzScroll, grSetVertScroll, 22, false);
    two.obj.BeforeAddColumnDefsForEdit(2);
    two.obj.AddRowNumColDef(30);
    two.obj.AddEditColDef("Rent / Unit /\nMonth", 88, TTextAlign::Center, TTextAlign::Trailing, edcfDTM2, 10);
    two.obj.AfterAddColumnDefs();
    EXPECT_TRUE(two.obj.HeaderContainsLF);
    // 22 * 1.8 = 39.6, rounded to 40.
    EXPECT_EQ(two.grid.horizontalHeader()->height(), 40);
    EXPECT_EQ(two.grid.horizontalHeaderItem(1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignTop));
    EXPECT_EQ(two.obj.ReadOnlyColor, 0xFFE0E0E0u);
}

TEST_F(GridObjTest, RowsCountsAndNumbers) {
    Fixture f;
    f.obj.InitializeForHeader(grSetHorzScroll, grSetVertScroll, 22, false);
    f.obj.BeforeAddColumnDefsForRead(4);
    f.obj.AddRowNumColDef(30);
    f.obj.AddReadColDef("Money", 80, TTextAlign::Center, TTextAlign::Trailing, edDTM5);
    f.obj.AddReadColDef("Text", 80, TTextAlign::Center, TTextAlign::Leading, edStr);
    f.obj.AddReadColDef("Count", 80, TTextAlign::Center, TTextAlign::Leading, edIntComma);
    f.obj.AfterAddColumnDefs();
    f.obj.BeforeAddRowsToGrid();
    for (int i = 0; i < 3; ++i) {
        f.obj.BeforeAddRowToGrid();
        f.obj.AddRowNum();
        // The same value goes into a money column and a text column, to show that the column's
        // mode decides the format.
        f.obj.AddDblToGridColDataSL(1, 0.123456);
        f.obj.AddDblToGridColDataSL(2, 0.123456);
        f.obj.AddIntToGridColDataSL(3, 1234567);
        f.obj.AfterAddRowToGrid();
    }
    f.obj.AfterAddRowsToGridDeleteTrailingBlanksSelectTopRow();
    // The header is not counted, so the data rows are 1 to 3.
    EXPECT_EQ(f.obj.GetDataRowCount(), 3);
    EXPECT_EQ(f.obj.GetTopDataRowIndex(), 1);
    EXPECT_EQ(f.obj.GetColumnCount(), 4);
    EXPECT_EQ(f.obj.GetStr(0, 3), "3");
    // Number modes format the double itself; other modes its four-decimal text.
    EXPECT_EQ(f.obj.GetStr(1, 1), "$0.12346");
    EXPECT_EQ(f.obj.GetStr(2, 1), "0.1235");
    EXPECT_EQ(f.obj.GetStr(3, 2), "1,234,567");
    // Reading back parses the displayed text, so the thousands separators have to be skipped.
    EXPECT_EQ(f.obj.GetInt(3, 2), 1234567);
    // The cell keeps only its text: the digits lost in formatting are gone, and 0.123456 comes
    // back as 0.12346.
    EXPECT_DOUBLE_EQ(f.obj.GetDbl(1, 1), 0.12346);
    EXPECT_EQ(grGetSelectedRow(&f.grid), 1);

    // Writing into an existing cell uses the same formats as filling a row.
    f.obj.PutDbl(1, 2, 0.123456);
    f.obj.PutDbl(2, 2, 0.123456);
    f.obj.PutInt(3, 3, 7);
    EXPECT_EQ(f.obj.GetStr(1, 2), "$0.12346");
    EXPECT_EQ(f.obj.GetStr(2, 2), "0.1235");
    EXPECT_EQ(f.obj.GetStr(3, 3), "7");
    // Only the cell written by PutInt is checked as changed. The one above it still has the text
    // from the fill, so it reads as unchanged.
    EXPECT_TRUE(f.obj.CellChanged(3, 3));
    EXPECT_FALSE(f.obj.CellChanged(3, 2));
    // Clearing empties the row number too, although the row itself remains.
    f.obj.ClearRow(3);
    EXPECT_EQ(f.obj.GetStr(0, 3), "");
    EXPECT_TRUE(f.obj.SelectRowByTextInCol("2", 0));
    EXPECT_EQ(grGetSelectedRow(&f.grid), 2);
}

TEST_F(GridObjTest, DatesInColumns) {
    Fixture f;
    // Without a header the data starts at row 0, and the column titles passed below are not shown
    // as a row.
    f.obj.InitializeForNoHeader(grSetHorzScroll, grSetVertScroll, 22, false);
    f.obj.BeforeAddColumnDefsForRead(4);
    f.obj.AddReadColDef("Long", 90, TTextAlign::Center, TTextAlign::Leading, edDate);
    f.obj.AddReadColDef("Short", 90, TTextAlign::Center, TTextAlign::Leading, edDigDate);
    f.obj.AddReadColDef("Text", 90, TTextAlign::Center, TTextAlign::Leading, edStr);
    f.obj.AddReadColDef("Time", 90, TTextAlign::Center, TTextAlign::Leading, edTime);
    f.obj.AfterAddColumnDefs();
    f.obj.BeforeAddRowsToGrid();
    f.obj.BeforeAddRowToGrid();
    for (int c = 0; c < 4; ++c)
        f.obj.AddDateToGridColDataSL(c, 44259);  // 4 March 2021
    f.obj.AfterAddRowToGrid();
    f.obj.AfterAddRowsToGridNotDeleteTrailingBlanks();
    EXPECT_EQ(f.obj.GetDataRowCount(), 1);
    EXPECT_EQ(f.obj.GetTopDataRowIndex(), 0);
    EXPECT_EQ(f.obj.GetStr(0, 0), "Mar 4, 2021");
    EXPECT_EQ(f.obj.GetStr(1, 0), "3/4/21");
    EXPECT_EQ(f.obj.GetStr(2, 0), "???");
    EXPECT_EQ(f.obj.GetStr(3, 0), "???");
    EXPECT_TRUE(testMessages().has("Error: TTMSGridObj.AddDate, ColEditMode is edTime"));
}

TEST_F(GridObjTest, DefinitionsAndTextsPastTheLastColumn) {
    Fixture f;
    f.obj.InitializeForHeader(grSetHorzScroll, grSetVertScroll, 22, false);
    f.obj.BeforeAddColumnDefsForEdit(8);
    // One definition more than announced: the ninth is reported once and dropped, so eight columns
    // remain.
    for (int c = 0; c < 9; ++c)
        f.obj.AddEditColDef(QStringLiteral("C%1").arg(c), 40, TTextAlign::Center, TTextAlign::Leading, edStr, 0);
    EXPECT_EQ(testMessages().count("Error: uGridObj.AddColDef:  NextFldDefArrIndex > TotalColCount-1"), 1);
    EXPECT_EQ(f.obj.ColDefArr.size(), 8u);
    EXPECT_EQ(f.obj.EditColCount, 8);
    f.obj.AfterAddColumnDefs();
    EXPECT_EQ(f.grid.columnCount(), 8);

    f.obj.BeforeAddRowsToGrid();
    f.obj.BeforeAddRowToGrid();
    f.obj.AddStrToGridColDataSL(0, "a");
    // Valid columns are 0 to 7. Each of the five calls with a column past that reports under its
    // own name and adds nothing to the list, so "b" still lands right behind "a".
    f.obj.AddStrToGridColDataSL(8, "dropped");
    f.obj.InsertStrInGridColDataSL(9, "dropped");
    f.obj.AddDblToGridColDataSL(8, 1);
    f.obj.AddIntToGridColDataSL(8, 1);
    f.obj.AddDateToGridColDataSL(8, 1);
    f.obj.AddStrToGridColDataSL(1, "b");
    EXPECT_EQ(f.obj.GridObjColDataSL, QStringList({"a", "b"}));
    // Two texts for eight columns are enough, as a row may be shorter than the definitions.
    f.obj.AfterAddRowToGrid();
    f.obj.AfterAddRowsToGridNotDeleteTrailingBlanks();
    EXPECT_EQ(f.obj.GetStr(1, 1), "b");
    EXPECT_TRUE(testMessages().has("Error: uGridObj.AddStrToGridColDataSL:  ACol > TotalColCount-1"));
    EXPECT_TRUE(testMessages().has("Error: uGridObj.InsertStrInGridColDataSL:  ACol > TotalColCount-1"));
    EXPECT_TRUE(testMessages().has("Error: uGridObj.AddDbl:  ACol > TotalColCount-1"));
    EXPECT_TRUE(testMessages().has("Error: uGridObj.AddInt:  ACol > TotalColCount-1"));
    EXPECT_TRUE(testMessages().has("Error: uGridObj.AddDate:  ACol > TotalColCount-1"));
}

TEST_F(GridObjTest, ValidatingTypedTexts) {
    Fixture f;
    defineDescAmount(f.obj);
    fillDescAmount(f.obj, 2);
    QString s = "abcdefg";
    bool allow = true;
    // The text is passed by reference and comes back corrected: cut to the 5 characters of the
    // column.
    f.obj.OnCellEditValidateData(1, 1, s, allow);
    EXPECT_EQ(s, "abcde");
    s = "12345678";
    f.obj.OnCellEditValidateData(2, 1, s, allow);
    // The result has 14 characters although the column allows 12. Cutting it would change the
    // amount.
    EXPECT_EQ(s, "$12,345,678.00");  // a number is never cut
    s = "header";
    f.obj.OnCellEditValidateData(1, 0, s, allow);
    EXPECT_EQ(s, "header");  // the header is not validated

    Fixture none;
    none.obj.InitializeForNoHeader(grSetHorzScroll, grSetVertScroll, 22, false);
    none.obj.BeforeAddColumnDefsForEdit(1);
    // A length of 0 means no limit, so the whole sentence survives and is only turned into
    // capitals.
    none.obj.AddEditColDef("Text", 80, TTextAlign::Center, TTextAlign::Leading, edCapAllChrs, 0);
    none.obj.AfterAddColumnDefs();
    s = "row zero is data here";
    // Row 0 is validated here, because this grid has no header.
    none.obj.OnCellEditValidateData(0, 0, s, allow);
    EXPECT_EQ(s, "ROW ZERO IS DATA HERE");
    EXPECT_TRUE(allow);
}

TEST_F(GridObjTest, EditingACellThroughItsEditor) {
    Fixture f;
    defineDescAmount(f.obj);
    fillDescAmount(f.obj, 2);
    f.show();
    std::vector<std::pair<int, int>> edited, validated;
    QObject::connect(&f.obj, &GridObj::cellEdited, [&](int c, int r) { edited.push_back({c, r}); });
    QObject::connect(&f.obj, &GridObj::cellValidated, [&](int c, int r) { validated.push_back({c, r}); });

    auto* le = qobject_cast<QLineEdit*>(editCell(&f.grid, 2, 2));
    ASSERT_NE(le, nullptr);
    // The binding attached to the editor carries the column's mode and length, and it decides
    // which keys are accepted.
    EditModeBinding* b = EditModeBinding::of(le);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mode(), edcfDTM2);
    EXPECT_EQ(b->maxLength(), 12);
    // A refused character puts the cell's text back, the keys before it too.
    const QString original = le->text();
    // Selecting everything makes the typed keys replace the old amount instead of being added to
    // it.
    le->selectAll();
    typeText(le, "1234.5x");
    EXPECT_EQ(le->text(), original);
    // The restored text is selected again, so the next key starts a fresh entry.
    EXPECT_EQ(le->selectedText(), original);
    EXPECT_EQ(beeps, 1);
    QApplication::processEvents();  // the message
    le->selectAll();
    typeText(le, "1234.5");
    // Closing the editor commits the text, and the column's mode turns "1234.5" into "$1,234.50".
    grStopEdit(&f.grid);
    EXPECT_EQ(f.obj.GetStr(2, 2), "$1,234.50");
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], std::make_pair(2, 2));
    // cellEdited is emitted at once, whereas cellValidated waits for the timer. Between the two
    // the status is gtValidatingCell, and it returns to gtDisabled once the validation has run.
    EXPECT_EQ(f.obj.GridTimerStatus, gtValidatingCell);
    ASSERT_TRUE(waitUntil([&] { return !validated.empty(); }));
    EXPECT_EQ(validated[0], std::make_pair(2, 2));
    EXPECT_EQ(f.obj.GridTimerStatus, gtDisabled);

    // A typed text that is no number is refused: the cell keeps its amount,
    // nothing is edited and the user is told once the editor has closed.
    {
        RecordingMessages msgs;
        // Emptied so that the later checks see only signals from the steps after it.
        edited.clear();
        // Each key of "5-" is accepted by itself. Only the finished text fails to read as a
        // number, so the refusal comes when the editor closes.
        ASSERT_TRUE(typeIntoCell(&f.grid, 2, 1, "5-"));
        EXPECT_EQ(f.obj.GetStr(2, 1), "$100.00");
        EXPECT_TRUE(edited.empty());
        ASSERT_TRUE(waitUntil([&] { return !msgs.texts().isEmpty(); }));
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("\"5-\" can't be read as a number.;The value stays as it was.")});
    }
    edited.clear();

    // Closing an editor without a change leaves the cell alone.
    editCell(&f.grid, 1, 1);
    grStopEdit(&f.grid);
    EXPECT_TRUE(edited.empty());

    // The row numbers are read-only: no editor.
    EXPECT_FALSE(f.grid.item(0, 0)->flags() & Qt::ItemIsEditable);
    f.grid.editItem(f.grid.item(0, 0));
    EXPECT_EQ(openCellEditor(&f.grid), nullptr);
}

TEST_F(GridObjTest, ComboBoxCells) {
    Fixture f;
    f.obj.InitializeForHeader(grSetHorzScroll, grSetVertScroll, 22, false);
    f.obj.BeforeAddColumnDefsForEdit(2);
    f.obj.AddRowNumColDef(30);
    f.obj.AddEditColDef("Status", 105, TTextAlign::Center, TTextAlign::Leading, edComboBox, 20);
    f.obj.AfterAddColumnDefs();
    // The items belong between these two calls, and the closing one comes before the rows are
    // filled.
    f.obj.BeforeAddItemToCellComboBox();
    f.obj.AddItemToCellComboBox("Occupied");
    f.obj.AddItemToCellComboBox("Vacant");
    f.obj.AfterAddItemToCellComboBox();
    f.obj.BeforeAddRowsToGrid();
    f.obj.BeforeAddRowToGrid();
    f.obj.AddRowNum();
    f.obj.AddStrToGridColDataSL(1, "Occupied");
    f.obj.AfterAddRowToGrid();
    f.obj.AfterAddRowsToGridNotDeleteTrailingBlanks();
    f.show();
    // Starts as a plain edit, so that the combo box type below can only come from the call.
    TCellEditorType type = etEdit;
    f.obj.OnGetCellEditorType(1, 1, type);
    EXPECT_EQ(type, etComboBox);

    auto* co = qobject_cast<QComboBox*>(editCell(&f.grid, 1, 1));
    ASSERT_NE(co, nullptr);
    EXPECT_EQ(co->count(), 3);  // the items and the blank item
    EXPECT_EQ(co->currentText(), "Occupied");
    co->setCurrentIndex(1);
    grStopEdit(&f.grid);
    EXPECT_EQ(f.obj.GetStr(1, 1), "Vacant");
    editCell(&f.grid, 1, 1);
    // Index 2 is the blank item behind "Occupied" and "Vacant". Choosing it is not taken as a
    // value, so the cell keeps its text.
    static_cast<QComboBox*>(openCellEditor(&f.grid))->setCurrentIndex(2);  // the blank item
    grStopEdit(&f.grid);
    EXPECT_EQ(f.obj.GetStr(1, 1), "Vacant");
}

TEST_F(GridObjTest, SelectionComesBackOnTheFirstClick) {
    Fixture f;
    defineThreeReadColumns(f.obj, grSetLastColWidth, grSetVertScroll);
    f.obj.BeforeAddRowsToGrid();
    for (int i = 0; i < 3; ++i) {
        f.obj.BeforeAddRowToGrid();
        f.obj.AddRowNum();
        f.obj.AfterAddRowToGrid();
    }
    // Two single blank rows after the three numbered ones give the 5 rows expected below.
    f.obj.AddBlankRow(1);
    f.obj.AddBlankRow(1);
    f.obj.AfterAddRowsToGridDeleteTrailingBlanks();
    EXPECT_EQ(f.obj.GetDataRowCount(), 5);  // the trailing blank rows stay
    f.show();
    // After filling, nothing is selected and selection is switched off. The first click has to
    // bring back row selection and select the clicked row in one go.
    EXPECT_EQ(grGetSelectionMode(&f.grid), smNone);
    EXPECT_TRUE(f.grid.selectedItems().isEmpty());
    // item() takes the table row first, without the header: table row 1 is grid row 2.
    const QRect cell = f.grid.visualItemRect(f.grid.item(1, 1));
    clickAt(f.grid.viewport(), cell.center());
    EXPECT_EQ(grGetSelectionMode(&f.grid), smSingleRow);
    EXPECT_EQ(grGetSelectedRow(&f.grid), 2);
}

TEST_F(GridObjTest, CellLayout) {
    Fixture f;
    defineDescAmount(f.obj);
    fillDescAmount(f.obj, 1);
    TGridCellLayout l = f.obj.OnGetCellLayout(0, 1, false);
    // The row number column is read-only, so in an edit set-up it is grey.
    EXPECT_EQ(l.background, QColor::fromRgba(0xFFE0E0E0));
    EXPECT_EQ(l.text, QColor::fromRgba(0xFF000000));
    // A selected editable cell stays white, while in the read grid further down the selected row
    // changes colour.
    l = f.obj.OnGetCellLayout(2, 1, true);
    EXPECT_EQ(l.background, QColor::fromRgba(0xFFFFFFFF));
    EXPECT_EQ(l.alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(f.obj.OnGetCellLayout(2, 0, false).alignment, Qt::AlignHCenter | Qt::AlignVCenter);
    // A column that does not exist gives a layout without a valid colour, not an error.
    EXPECT_FALSE(f.obj.OnGetCellLayout(9, 1, false).background.isValid());

    Fixture r;
    defineThreeReadColumns(r.obj, grSetLastColWidth, grSetVertScroll);
    EXPECT_EQ(r.obj.OnGetCellLayout(1, 1, true).background, QColor::fromRgba(0xFFC1E2F7));
    EXPECT_EQ(r.obj.OnGetCellLayout(1, 1, false).background, QColor::fromRgba(0xFFFFFFFF));
    bool readOnly = false;
    r.obj.OnGetCellReadOnly(1, 1, readOnly);
    EXPECT_TRUE(readOnly);
}

TEST_F(GridObjTest, HelpColumn) {
    Fixture f(560, 300);
    f.obj.InitializeForHeader(grSetHorzScroll, grSetVertScroll, 22, false);
    f.obj.BeforeAddColumnDefsForRead(4);
    f.obj.AddRowNumColDef(27);
    f.obj.AddHelpNumColDef();
    f.obj.AddFixedColDef("Description", 220, TTextAlign::Center, TTextAlign::Leading, edStr);
    f.obj.AddReadColDef("Year 1", 92, TTextAlign::Center, TTextAlign::Trailing, edStr);
    f.obj.AfterAddColumnDefs();
    // The help number column is hidden but keeps its index, so the description is still column 2.
    EXPECT_TRUE(f.grid.isColumnHidden(1));
    EXPECT_EQ(f.obj.FixedColumns, 1);
    f.obj.BeforeAddRowsToGrid();
    // Row 1 gets help number 0, meaning no help, and row 2 gets 7.
    for (int help : {0, 7}) {
        f.obj.BeforeAddRowToGrid();
        f.obj.AddRowNum();
        f.obj.AddIntToGridColDataSL(1, help);
        f.obj.AddStrToGridColDataSL(2, "Line");
        f.obj.AddStrToGridColDataSL(3, "1");
        f.obj.AfterAddRowToGrid();
    }
    f.obj.AfterAddRowsToGridNotDeleteTrailingBlanks();
    f.show();

    f.obj.OnFixedCellClickShowHelp(2, 1);  // help 0: the row is selected, no help
    EXPECT_EQ(grGetSelectedRow(&f.grid), 1);
    EXPECT_TRUE(helpShown.empty());
    f.obj.OnFixedCellClickShowHelp(2, 0);  // the header: nothing
    EXPECT_EQ(grGetSelectedRow(&f.grid), 1);
    f.obj.OnFixedCellClickShowHelp(2, 2);
    EXPECT_EQ(helpShown, std::vector<int>{7});
    EXPECT_EQ(grGetSelectedRow(&f.grid), 2);

    // The mouse over the description cell of a row with help shows the help cursor.
    f.obj.OnMouseEnter();
    const int header = f.grid.horizontalHeader()->height();
    // x = 40 lies past the 27 pixels of column 0, and column 1 is hidden, so it falls in the
    // description. 27 pixels below the header is in the second row, which has help.
    f.obj.OnMouseMoveDescCol(40, header + 22 + 5, 2);
    EXPECT_EQ(f.obj.MouseColIndex, 2);
    EXPECT_EQ(f.obj.MouseRowIndex, 2);
    EXPECT_EQ(f.grid.viewport()->cursor().shape(), Qt::WhatsThisCursor);
    f.obj.OnMouseMoveDescCol(40, header + 5, 2);
    EXPECT_EQ(f.grid.viewport()->cursor().shape(), Qt::ArrowCursor);
    f.obj.OnMouseLeave();
    // After the mouse has left, moves are ignored until it enters again, so the column index stays
    // at -1.
    f.obj.OnMouseMoveDescCol(40, header + 22 + 5, 2);
    EXPECT_EQ(f.obj.MouseColIndex, -1);

    // A click in the description column opens its help.
    f.obj.SetHelpDescColIndex(2);
    const QRect cell = f.grid.visualItemRect(f.grid.item(1, 2));
    clickAt(f.grid.viewport(), cell.center());
    // The list still holds the 7 from the direct call, so the click adds a second one.
    EXPECT_EQ(helpShown, (std::vector<int>{7, 7}));
}

TEST_F(GridObjTest, RowDefinedGrid) {
    Fixture f;
    f.obj.InitializeForNoHeader(grSetLastColWidth, grSetVertScroll, 22, false);
    f.obj.BeforeAddColumnDefsForEdit(3);
    f.obj.AddHelpNumColDef();
    f.obj.AddFixedColDef("Description", 175, TTextAlign::Center, TTextAlign::Leading, edStr);
    f.obj.sg2AddEditColDef("Value", 88, TTextAlign::Center, TTextAlign::Trailing);
    f.obj.AfterAddColumnDefs();
    f.obj.BeforeAddRowsToGrid();
    f.obj.sg2AddDescRow(0, "Income");
    // Each data row brings its help number, description, value, mode and length. The value column
    // itself has no mode, as its rows differ.
    f.obj.sg2AddDataRow(12, "Rent", 1234.5, edDTM2, 10);
    f.obj.sg2AddDataRow(0, "Rate", 7.25, edDTPct2, 6);
    f.obj.sg2AddBlankRow(1);
    f.obj.AfterAddRowsToGridNotDeleteTrailingBlanks();
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join("\n").toStdString();
    EXPECT_EQ(f.obj.GetDataRowCount(), 4);
    EXPECT_EQ(f.obj.GetStr(0, 1), "12");
    // A help number of 0 is written as an empty text, so it does not appear as a number.
    EXPECT_EQ(f.obj.GetStr(0, 0), "");
    EXPECT_EQ(f.obj.GetStr(1, 1), "Rent");
    EXPECT_EQ(f.obj.GetStr(2, 1), "$1,234.50");
    EXPECT_EQ(f.obj.GetStr(2, 2), "7.25%");
    EXPECT_EQ(f.obj.sg2GetColRowEditMode(2, 1), edDTM2);
    // A pure description row has no value, so its cell in the value column cannot be edited.
    EXPECT_EQ(f.obj.sg2GetColRowEditMode(2, 0), edNoEdit);
    EXPECT_EQ(f.obj.sg2GetColRowEditLength(2, 2), 6);
    EXPECT_EQ(f.obj.sg2GetColRowReadOrEdit(2, 0), grRead);
    EXPECT_EQ(f.obj.sg2GetColRowReadOrEdit(2, 1), grEdit);
    // item() takes the row first, whereas the grid object's own calls take the column first.
    // Without a header the row numbers agree.
    EXPECT_FALSE(f.grid.item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f.grid.item(1, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(f.grid.item(1, 1)->flags() & Qt::ItemIsEditable);
    // The value column is white in every row.
    EXPECT_EQ(f.obj.OnGetCellLayout(2, 0, false).background, QColor::fromRgba(0xFFFFFFFF));

    // The row's mode and length reach its editor.
    f.show();
    ASSERT_TRUE(typeIntoCell(&f.grid, 2, 2, "8.5"));
    // The percent mode comes from row 2 itself. Row 1 would have formatted the same column as
    // money.
    EXPECT_EQ(f.obj.GetStr(2, 2), "8.50%");
    auto* le = qobject_cast<QLineEdit*>(editCell(&f.grid, 2, 2));
    ASSERT_NE(le, nullptr);
    EXPECT_EQ(EditModeBinding::of(le)->maxLength(), 6);
    grStopEdit(&f.grid);

    // A refill starts the row definitions again; a row without one is reported.
    f.obj.BeforeAddRowsToGrid();
    // AddBlankRow adds a row without a definition, unlike sg2AddBlankRow. Two rows then stand
    // against one definition, and closing the rows reports the mismatch.
    f.obj.AddBlankRow(1);
    f.obj.sg2AddDataRow(0, "Rent", 1, edDTM2, 10);
    f.obj.AfterAddRowsToGridNotDeleteTrailingBlanks();
    EXPECT_TRUE(testMessages().has("Error: SLCount <> GridRowDefObjSL.Count;SLCount = 2;GridRowDefObjSL.Count = 1"));

    // Initializing again drops the row texts and definitions.
    f.obj.InitializeForNoHeader(grSetLastColWidth, grSetVertScroll, 22, false);
    EXPECT_TRUE(f.obj.GridRowDefObjSL.empty());
    EXPECT_TRUE(f.obj.GridObjColDataSL.isEmpty());
}

TEST_F(GridObjTest, ValidationTimerProtocol) {
    Fixture f;
    QTimer timer;
    // Stores the cell, sets the status and starts the timer at 10 milliseconds. No event loop runs
    // in this test, so the timer cannot fire and the state can be read calmly.
    f.obj.TriggerValidateTimer(&timer, 2, 3);
    EXPECT_EQ(f.obj.CellValidateCol, 2);
    EXPECT_EQ(f.obj.CellValidateRow, 3);
    EXPECT_EQ(f.obj.GridTimerStatus, gtValidatingCell);
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 10);
    // Stops the timer and resets the status in either case. The result is true only if a cell was
    // being edited, which tells the caller to leave without validating.
    EXPECT_FALSE(f.obj.ExitIfEditingFocusedCellAfterGridTimer(&timer));
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(f.obj.GridTimerStatus, gtDisabled);
    f.obj.GridTimerStatus = gtEditingCell;
    EXPECT_TRUE(f.obj.ExitIfEditingFocusedCellAfterGridTimer(&timer));
    EXPECT_EQ(f.obj.GridTimerStatus, gtDisabled);
}
