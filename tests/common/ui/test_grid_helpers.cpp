/*
 * Checks the free functions that treat a QTableWidget as a grid whose rows are counted with the
 * header as row 0. With one fixed row, grid row r is therefore table row r - 1, and the helpers
 * take the column before the row. The tests cover cell texts, selection, hit testing, nested
 * updates and the standard set-ups. The tests that depend on layout or scrolling use TestGrid,
 * which shows a filled table and waits until its geometry is settled.
 */
#include "common/ui/grid_helpers.h"
#include "tests/common/ui/grid_test_support.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// A shown grid with a header row, cols columns of the widths and n data rows
// whose column-0 texts are "r1", "r2", ...
struct TestGrid {
    QTableWidget grid;
    TestGrid(int n, std::initializer_list<int> widths, int fixedRows = 1, QSize size = {300, 200}) {
        grid.setColumnCount(int(widths.size()));
        int c = 0;
        for (int w : widths)
            grid.setColumnWidth(c++, w);
        grid.verticalHeader()->setVisible(false);
        // A style may impose a larger minimum height. Lowering it lets the 22 pixels below hold,
        // on which the row positions in the tests depend.
        grid.verticalHeader()->setMinimumSectionSize(1);
        grid.verticalHeader()->setDefaultSectionSize(22);
        // With per-item scrolling a scroll bar step is one row or column, so a value of 1 means
        // one column and not one pixel.
        grid.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        grid.setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        // Comes before the row count, because that count includes the fixed rows.
        grSetFixedRows(&grid, fixedRows);
        grSetRowCount(&grid, n + fixedRows);
        for (int r = fixedRows; r < n + fixedRows; ++r)
            grPutCellStr(&grid, QStringLiteral("r%1").arg(r), 0, r);
        grid.resize(size);
        grid.show();
        // Top rows and hit tests depend on the final layout, so construction ends only after the
        // window is visible and pending events have run.
        waitUntil([this] { return grid.isVisible(); });
        QApplication::processEvents();
    }
};

}  // namespace

TEST(GridHelpers, RowNumberingAndCellTexts) {
    TestGrid t(3, {50, 50});
    QTableWidget* g = &t.grid;
    // Three data rows and the header make 4, while the table itself knows 3.
    EXPECT_EQ(grRowCount(g), 4);
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(grTableRow(g, 1), 0);
    EXPECT_EQ(grGridRow(g, 0), 1);
    grPutCellStr(g, "  word  ", 1, 2);
    EXPECT_EQ(grGetCellStr(g, 1, 2), "word");
    EXPECT_EQ(g->item(1, 1)->font().pixelSize(), 12);
    grPutCellStr(g, " Head ", 1, 0);  // the header row
    EXPECT_EQ(g->horizontalHeaderItem(1)->text(), "Head");

    // Empties the data cells but keeps the rows and the header text. grClearGrid further down also
    // removes the rows and empties the header.
    grClearDataRows(g);
    EXPECT_EQ(grGetCellStr(g, 1, 0), "Head");
    EXPECT_EQ(grGetCellStr(g, 1, 2), "");
    EXPECT_EQ(grRowCount(g), 4);

    int former = 0;
    // The out parameter receives the index of the row that was last before the call: of rows 0 to
    // 3 that is 3, and the new one is row 4.
    grAppendRow(g, former);
    EXPECT_EQ(former, 3);
    EXPECT_EQ(grRowCount(g), 5);
    // The texts land in row 4, the one just appended, trimmed like a single cell's text.
    grAddRowFromSL(g, 0, {" a ", "b"});
    EXPECT_EQ(grGetCellStr(g, 0, 4), "a");
    EXPECT_EQ(grGetCellStr(g, 1, 4), "b");

    grClearGrid(g);
    EXPECT_EQ(grRowCount(g), 1);
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_EQ(grGetCellStr(g, 1, 0), "");
}

TEST(GridHelpers, SelectingRows) {
    TestGrid t(40, {60, 60});
    QTableWidget* g = &t.grid;
    EXPECT_TRUE(grSelectRow(g, 12));
    EXPECT_EQ(grGetSelectedRow(g), 12);
    // Selecting scrolls so that rows 7 to 11 remain above row 12. Row 3 has fewer rows above it,
    // so there the list starts at row 1.
    EXPECT_EQ(grGetTopRow(g), 7);
    EXPECT_EQ(g->selectionModel()->selectedRows().size(), 1);
    EXPECT_FALSE(grSelectRow(g, 41));  // past the last row
    EXPECT_FALSE(grSelectRow(g, 0));   // the header
    EXPECT_EQ(grGetSelectedRow(g), 12);
    EXPECT_TRUE(grSelectRow(g, 3));
    EXPECT_EQ(grGetTopRow(g), 1);

    grSetCellObjInt(g, 0, 20, 77);
    // Zero counts as "no number" and is refused, although most cells have none. As with 78, no row
    // is selected by it.
    EXPECT_FALSE(grSelectRowByObjInt(g, 0));
    EXPECT_FALSE(grSelectRowByObjInt(g, 78));
    EXPECT_TRUE(grSelectRowByObjInt(g, 77));
    EXPECT_EQ(grGetFocusedRowObjInt(g), 77);

    int row = -1;
    EXPECT_TRUE(grFindRowByText(g, "r30", 0, row));
    EXPECT_EQ(row, 30);
    EXPECT_FALSE(grFindRowByText(g, "R30", 0, row));  // case counts
    EXPECT_TRUE(grSelectRowByText(g, "r25", 0));
    EXPECT_EQ(grGetSelectedRow(g), 25);
    // A text that is not found still returns true and selects row 1, unlike the search by number,
    // which returns false.
    EXPECT_TRUE(grSelectRowByText(g, "nowhere", 0));
    EXPECT_EQ(grGetSelectedRow(g), 1);
}

TEST(GridHelpers, ColumnAndRowUnderTheMouse) {
    TestGrid t(10, {30, 100});
    QTableWidget* g = &t.grid;
    // A boundary pixel belongs to the column on its left: column 0 reaches to 30, and column 1
    // runs from 31 to just below 131.
    EXPECT_EQ(grGetColAtX(g, 30), 0);
    EXPECT_EQ(grGetColAtX(g, 31), 1);
    EXPECT_EQ(grGetColAtX(g, 130.9), 1);
    EXPECT_EQ(grGetColAtX(g, 131), -1);
    const int header = g->horizontalHeader()->height();
    EXPECT_EQ(grGetRowAtY(g, 0), 0);
    EXPECT_EQ(grGetRowAtY(g, header + 1), 1);
    EXPECT_EQ(grGetRowAtY(g, header + 22), 1);  // the line between two rows belongs to the upper one
    EXPECT_EQ(grGetRowAtY(g, header + 23), 2);
    // Ten rows of 22 pixels end 220 below the header, so 225 is past the last one.
    EXPECT_EQ(grGetRowAtY(g, header + 22 * 10 + 5), -1);
    // Turns a viewport position into a grid position by adding the header height, which the y
    // values above include.
    EXPECT_EQ(grGridPos(g, QPoint(5, 3)), QPoint(5, 3 + header));

    // Scrolled one column (30 pixels) to the right: x = 1 is in column 1.
    TestGrid wide(3, {30, 100, 100, 100}, 1, {150, 150});
    QTableWidget* w = &wide.grid;
    w->horizontalScrollBar()->setValue(1);
    QApplication::processEvents();
    // Makes sure the scroll really happened. With an offset of 30, x = 1 corresponds to 31 in the
    // unscrolled grid, which is column 1.
    ASSERT_EQ(w->horizontalHeader()->offset(), 30);
    EXPECT_EQ(grGetColAtX(w, 1), 1);
}

TEST(GridHelpers, UpdatesNestAndEndAnOpenEdit) {
    TestGrid t(2, {60, 60});
    QTableWidget* g = &t.grid;
    g->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto* le = qobject_cast<QLineEdit*>(editCell(g, 1, 1));
    ASSERT_NE(le, nullptr);
    le->setText("typed");
    // Starting an update closes the open editor and commits its text, so "typed" is in the cell
    // before any update code runs.
    grBeginUpdate(g);
    EXPECT_EQ(openCellEditor(g), nullptr);
    EXPECT_EQ(grGetCellStr(g, 1, 1), "typed");
    grBeginUpdate(g);
    EXPECT_FALSE(g->updatesEnabled());
    // Two begins need two ends: painting stays off after the first and comes back with the second.
    grEndUpdate(g);
    EXPECT_FALSE(g->updatesEnabled());
    grEndUpdate(g);
    EXPECT_TRUE(g->updatesEnabled());
    EXPECT_EQ(g->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);  // flipped and set back
}

TEST(GridHelpers, StandardSetUps) {
    QTableWidget g;
    grSetUpForRead(&g);
    EXPECT_EQ(grGetSelectionMode(&g), smSingleRow);
    EXPECT_EQ(g.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(g.horizontalHeader()->sectionsClickable());
    // The same table goes through all three set-ups, so each must replace the selection mode left
    // by the one before.
    grSetUpForEdit(&g);
    EXPECT_EQ(grGetSelectionMode(&g), smSingleCell);
    EXPECT_TRUE(g.editTriggers() & QAbstractItemView::AnyKeyPressed);
    EXPECT_TRUE(g.tabKeyNavigation());
    grSetNoSelection(&g);
    EXPECT_EQ(grGetSelectionMode(&g), smNone);
}

TEST(GridHelpers, DescriptionTexts) {
    // The sign is the first character after leading blanks, if it is one of the signs. A comma or
    // a letter gives an empty result.
    EXPECT_EQ(grGetDescSign("  +5 units"), "+");
    EXPECT_EQ(grGetDescSign("-"), "-");
    EXPECT_EQ(grGetDescSign(" = total"), "=");
    EXPECT_EQ(grGetDescSign("Rent"), "");
    EXPECT_EQ(grGetDescSign(" , "), "");
    EXPECT_EQ(grBlankToSpace(" . "), " ");
    EXPECT_EQ(grBlankToSpace("x"), "x");
    EXPECT_EQ(grAddLeadingSpace("x"), " x");
    EXPECT_EQ(grHelpColWidth(), 0);
}
