/*
 * Keeps one row numbering over a QTableWidget whose header row may or may not count as row 0, and
 * builds cell access, clearing, selection, scrolling and hit-testing on it. The header count and
 * the update depth live as dynamic properties on the widget itself, so the routines stay free
 * functions and a grid nobody has set up reads 0 for both. Cell routines go through grCellItem,
 * which does the range checks and picks the header item or the table item. Calls to grBeginUpdate
 * and grEndUpdate must pair up, since painting stays off until the outermost end.
 */
#include "common/ui/grid_helpers.h"

#include "common/text/text_prims.h"
#include "common/ui/form_helpers.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include <cmath>

namespace {

// Keys of the dynamic properties on the grid; a property that was never set converts to 0, meaning
// no header row and no update under way.
const char* const kFixedRows = "grFixedRows";
const char* const kUpdateDepth = "grUpdateDepth";

// Strips the space character alone; tabs and line breaks at the ends stay, unlike with
// QString::trimmed.
QString trimSpaces(const QString& text) {
    qsizetype a = 0;
    qsizetype b = text.size();
    while (a < b && text.at(a) == u' ')
        ++a;
    while (b > a && text.at(b - 1) == u' ')
        --b;
    return text.mid(a, b - a);
}

// Cuts towards zero, so 12.9 gives 12 and -0.5 gives 0; an infinite or NaN position becomes -1
// because converting it to int is undefined.
int cutToInt(double v) { return std::isfinite(v) ? int(std::trunc(v)) : -1; }

}  // namespace

// ---------------------------------------------------------------------------
// Rows and cells

int grFixedRows(const QTableWidget* grid) { return grid && grid->property(kFixedRows).toInt() > 0 ? 1 : 0; }

// Stores 0 or 1 whatever count is passed, and shows or hides the real header to match. Changing it
// renumbers the rows but leaves the table's own row count alone.
void grSetFixedRows(QTableWidget* grid, int fixedRows) {
    if (!grid)
        return;
    grid->setProperty(kFixedRows, fixedRows > 0 ? 1 : 0);
    grid->horizontalHeader()->setVisible(fixedRows > 0);
}

int grRowCount(const QTableWidget* grid) { return grid ? grid->rowCount() + grFixedRows(grid) : 0; }

// The header is taken off the wanted count: with a header, 5 grid rows make 4 table rows, and a
// count of 0 is held at 0 table rows instead of -1.
void grSetRowCount(QTableWidget* grid, int rowCount) {
    if (grid)
        grid->setRowCount(std::max(0, rowCount - grFixedRows(grid)));
}

int grTableRow(const QTableWidget* grid, int row) { return row - grFixedRows(grid); }

// A negative table row stays -1 and is not shifted to 0, so Qt's "no current row" is not mistaken
// for the header row.
int grGridRow(const QTableWidget* grid, int tableRow) { return tableRow < 0 ? -1 : tableRow + grFixedRows(grid); }

// Gives null for a missing grid or a cell outside it, which callers use as their range check. A
// created item belongs to the grid once it is set, so callers must not delete it.
QTableWidgetItem* grCellItem(QTableWidget* grid, int col, int row, bool create) {
    if (!grid || col < 0 || col >= grid->columnCount() || row < 0 || row >= grRowCount(grid))
        return nullptr;
    const int tr = grTableRow(grid, row);
    // A negative table row here can only be the header row, since the range check above has
    // passed.
    if (tr < 0) {
        QTableWidgetItem* h = grid->horizontalHeaderItem(col);
        if (!h && create) {
            h = new QTableWidgetItem;
            grid->setHorizontalHeaderItem(col, h);
        }
        return h;
    }
    QTableWidgetItem* it = grid->item(tr, col);
    if (!it && create) {
        it = new QTableWidgetItem;
        grid->setItem(tr, col, it);
    }
    return it;
}

const QTableWidgetItem* grCellItem(const QTableWidget* grid, int col, int row) {
    // The cast is harmless because create is false, and on that path the grid is only read.
    return grCellItem(const_cast<QTableWidget*>(grid), col, row, false);
}

QString grGetCellStr(const QTableWidget* grid, int col, int row) {
    const QTableWidgetItem* it = grCellItem(grid, col, row);
    return it ? it->text() : QString();
}

// Creates the cell when it is missing and sets the font on each write, so a new item does not stay
// in the widget's default font. A cell outside the grid is skipped without a message.
void grPutCellStr(QTableWidget* grid, const QString& text, int col, int row) {
    QTableWidgetItem* it = grCellItem(grid, col, row, true);
    if (!it)
        return;
    it->setText(trimSpaces(text));
    it->setFont(fmArialFont(12));
}

int grGetCellObjInt(const QTableWidget* grid, int col, int row) {
    const QTableWidgetItem* it = grCellItem(grid, col, row);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void grSetCellObjInt(QTableWidget* grid, int col, int row, int n) {
    if (QTableWidgetItem* it = grCellItem(grid, col, row, true))
        it->setData(Qt::UserRole, n);
}

void grClearGrid(QTableWidget* grid) {
    if (!grid)
        return;
    // QTableWidget::clear drops the header items too, so header texts must be written again
    // afterwards. The one row left is the header row itself when there is one, otherwise a single
    // empty table row.
    grid->clear();
    grSetRowCount(grid, 1);
}

// Empties texts in existing items and creates none; the items stay, and with them their object
// number, font and flags. The range is clipped to the grid, so a last row past the end does no
// harm.
void grClearRows(QTableWidget* grid, int firstRow, int lastRow) {
    if (!grid)
        return;
    for (int r = std::max(0, firstRow); r <= lastRow && r < grRowCount(grid); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* it = grCellItem(grid, c, r, false))
                it->setText(QString());
}

void grClearDataRows(QTableWidget* grid) {
    if (!grid)
        return;
    // With a header the items survive with empty texts; without one, clear removes the items
    // themselves. The row count stays the same on both paths.
    if (grFixedRows(grid) > 0)
        grClearRows(grid, grFixedRows(grid), grRowCount(grid) - 1);
    else
        grid->clear();
}

namespace {

// Closes every open cell editor (a shown direct child of the viewport),
// committing its text first or not.
void closeEditors(QTableWidget* grid, bool commit) {
    if (!grid)
        return;
    // Works on a list taken beforehand, because closing an editor changes the viewport's children.
    // Hidden children are passed over as not being open editors.
    const auto children = grid->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* editor : children) {
        if (!editor->isVisible())
            continue;
        // The commit must come before the close, while the editor still holds its text. Both slots
        // are protected in the view, so they are invoked by name, and directly, so the cell is up
        // to date on return.
        if (commit)
            QMetaObject::invokeMethod(grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(grid, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint,
                                        commit ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache));
    }
}

}  // namespace

void grStopEdit(QTableWidget* grid) { closeEditors(grid, true); }

void grCancelEdit(QTableWidget* grid) { closeEditors(grid, false); }

void grBeginUpdate(QTableWidget* grid) {
    if (!grid)
        return;
    // Painting is switched off at the outermost begin alone, while the depth counts the nested
    // ones. An open edit is ended at every level, before the caller changes cells under it.
    const int depth = grid->property(kUpdateDepth).toInt();
    grid->setProperty(kUpdateDepth, depth + 1);
    if (depth == 0)
        grid->setUpdatesEnabled(false);
    grStopEdit(grid);
}

void grRefreshScrollBars(QTableWidget* grid) {
    if (!grid)
        return;
    // The lambda gives a policy different from the one passed: off becomes on, while on and
    // as-needed become off. Setting the saved policy afterwards is therefore a real change.
    auto flip = [](Qt::ScrollBarPolicy p) { return p == Qt::ScrollBarAlwaysOff ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    const Qt::ScrollBarPolicy h = grid->horizontalScrollBarPolicy();
    const Qt::ScrollBarPolicy v = grid->verticalScrollBarPolicy();
    grid->setHorizontalScrollBarPolicy(flip(h));
    grid->setHorizontalScrollBarPolicy(h);
    grid->setVerticalScrollBarPolicy(flip(v));
    grid->setVerticalScrollBarPolicy(v);
}

void grEndUpdate(QTableWidget* grid) {
    if (!grid)
        return;
    grRefreshScrollBars(grid);
    // Two nested begins count 2, then 1, then 0, and painting returns with the last end. An end
    // without a begin leaves the depth at 0 instead of going negative.
    const int depth = grid->property(kUpdateDepth).toInt();
    if (depth <= 1) {
        grid->setProperty(kUpdateDepth, 0);
        grid->setUpdatesEnabled(true);
    } else {
        grid->setProperty(kUpdateDepth, depth - 1);
    }
}

void grBeginUpdateClear(QTableWidget* grid) {
    grBeginUpdate(grid);
    grClearGrid(grid);
}

namespace {

// Shared by the read and edit set-up: a read grid selects whole rows and has no edit triggers, an
// edit grid selects single cells and opens on a double click, the edit key or typing.
void setUpGrid(QTableWidget* grid, bool edit) {
    if (!grid)
        return;
    grSetSelectionMode(grid, edit ? smSingleCell : smSingleRow);
    grid->setEditTriggers(edit ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                     QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setVisible(false);
    grid->setTabKeyNavigation(true);
}

}  // namespace

void grSetUpForRead(QTableWidget* grid) { setUpGrid(grid, false); }

void grSetUpForEdit(QTableWidget* grid) { setUpGrid(grid, true); }

// The mode is worked out from Qt's two settings and not stored: no selection gives smNone, row
// behaviour gives smSingleRow, and any other behaviour counts as smSingleCell.
TgrSelectionMode grGetSelectionMode(const QTableWidget* grid) {
    if (!grid || grid->selectionMode() == QAbstractItemView::NoSelection)
        return smNone;
    return grid->selectionBehavior() == QAbstractItemView::SelectRows ? smSingleRow : smSingleCell;
}

void grSetSelectionMode(QTableWidget* grid, TgrSelectionMode mode) {
    if (!grid)
        return;
    // Clears what is selected before switching selection off. The behaviour (rows or cells) and
    // the current cell are left as they are.
    if (mode == smNone) {
        grid->clearSelection();
        grid->setSelectionMode(QAbstractItemView::NoSelection);
        return;
    }
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(mode == smSingleRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void grSetNoSelection(QTableWidget* grid) { grSetSelectionMode(grid, smNone); }

// ---------------------------------------------------------------------------
// Selecting rows

int grGetSelectedRow(const QTableWidget* grid) { return grid ? grGridRow(grid, grid->currentRow()) : -1; }

// Gives 0 both when no row is current and when the current row's first cell holds no number.
int grGetFocusedRowObjInt(const QTableWidget* grid) {
    const int row = grGetSelectedRow(grid);
    return row < 0 ? 0 : grGetCellObjInt(grid, 0, row);
}

// For an empty table this is the number the first data row would have: 1 with a header, 0 without.
// When no row lies at the viewport's top edge, table row 0 is taken.
int grGetTopRow(const QTableWidget* grid) {
    if (!grid || grid->rowCount() == 0)
        return grFixedRows(grid);
    const int tr = grid->rowAt(0);
    return grGridRow(grid, tr < 0 ? 0 : tr);
}

void grSetTopRow(QTableWidget* grid, int row) {
    if (!grid)
        return;
    const int tr = std::max(0, grTableRow(grid, row));
    // Scrolling per item, the scroll bar's value counts rows. Scrolling per pixel it counts
    // pixels, and rowViewportPosition is relative to the current scroll, so the value is added
    // back: a row seen at 40 with the bar at 100 lies at 140.
    if (grid->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        grid->verticalScrollBar()->setValue(tr);
    else
        grid->verticalScrollBar()->setValue(grid->rowViewportPosition(tr) + grid->verticalScrollBar()->value());
}

bool grSelectRow(QTableWidget* grid, int row) {
    if (!grid || row < grFixedRows(grid) || row >= grRowCount(grid))
        return false;
    const int tr = grTableRow(grid, row);
    // Keeps the current column, or takes column 0 when no cell is current.
    const int col = std::max(0, grid->currentColumn());
    QItemSelectionModel* sm = grid->selectionModel();
    const QModelIndex at = grid->model()->index(tr, col);
    // Moving the current cell with NoUpdate leaves the selection to the next call, which replaces
    // it with the whole row. Going through the selection model also works while the view's own
    // mode is NoSelection.
    sm->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    sm->select(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Row 20 puts row 15 at the top; row 3 under a header is held at row 1, the first data row.
    grSetTopRow(grid, std::max(grFixedRows(grid), row - 5));
    return true;
}

bool grSelectFirstDataRow(QTableWidget* grid) { return grSelectRow(grid, grFixedRows(grid)); }

bool grSelectRowByObjInt(QTableWidget* grid, int n) {
    if (n == 0 || !grid)
        return false;
    // Starts at row 0, so a number kept in a header cell counts as well; grSelectRow then answers
    // False for that row.
    for (int r = 0; r < grRowCount(grid); ++r)
        if (grGetCellObjInt(grid, 0, r) == n)
            return grSelectRow(grid, r);
    return false;
}

// The output row is written on a match alone and keeps its old value otherwise. Cells without an
// item are skipped and do not match an empty text.
bool grFindRowByText(const QTableWidget* grid, const QString& text, int col, int& row) {
    if (!grid)
        return false;
    for (int r = 0; r < grRowCount(grid); ++r) {
        const QTableWidgetItem* it = grCellItem(grid, col, r);
        if (it && it->text() == text) {
            row = r;
            return true;
        }
    }
    return false;
}

bool grSelectRowByText(QTableWidget* grid, const QString& text, int col) {
    int row = 0;
    if (grFindRowByText(grid, text, col, row))
        return grSelectRow(grid, row);
    return grSelectFirstDataRow(grid);
}

void grAppendRow(QTableWidget* grid, int& formerLastRow) {
    if (!grid)
        return;
    // Fills keep one blank row at the bottom: the caller writes into the former last row and the
    // new row becomes the blank one. With 2 rows, formerLastRow is 1 and the grid grows to 3.
    formerLastRow = grRowCount(grid) - 1;
    grSetRowCount(grid, grRowCount(grid) + 1);
}

void grAddRowFromSL(QTableWidget* grid, int firstCol, const QStringList& lines) {
    if (!grid)
        return;
    int row = 0;
    grAppendRow(grid, row);
    // Lines that would fall past the last column are dropped by grCellItem's range check.
    for (int i = 0; i < lines.size(); ++i)
        grPutCellStr(grid, lines.at(i), firstCol + i, row);
}

// ---------------------------------------------------------------------------
// Under the mouse

namespace {

int headerBand(const QTableWidget* grid) {
    return grFixedRows(grid) > 0 ? grid->horizontalHeader()->height() : 0;
}

}  // namespace

QPoint grGridPos(const QTableWidget* grid, QPoint viewportPos) {
    return grid ? QPoint(viewportPos.x(), viewportPos.y() + headerBand(grid)) : viewportPos;
}

int grGetColAtX(const QTableWidget* grid, double x) {
    if (!grid)
        return -1;
    // The header's offset turns the viewport x into a position across all columns, scrolled ones
    // included.
    const int at = cutToInt(x) + grid->horizontalHeader()->offset();
    int left = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const int right = left + (grid->isColumnHidden(c) ? 0 : grid->columnWidth(c));
        // The right edge belongs to the column on its left: with widths 50 and 30, position 50 is
        // column 0 and 51 is column 1. A hidden column adds no width.
        if (at >= left && at <= right)
            return c;
        left = right;
    }
    return -1;
}

int grGetRowAtY(const QTableWidget* grid, double y) {
    if (!grid)
        return -1;
    const int at = cutToInt(y);
    int top = 0;
    if (grFixedRows(grid) > 0) {
        const int bottom = headerBand(grid);
        // The header band takes its bottom line too: with a 20 pixel header and 18 pixel rows, y
        // 20 is the header, 21 to 38 the top row shown and 39 the next row.
        if (at >= 0 && at <= bottom)
            return 0;
        top = bottom;
    }
    // Walks down from the top row shown, as if it began right under the header, so rows scrolled
    // out above are not counted.
    const int first = grTableRow(grid, grGetTopRow(grid));
    for (int tr = std::max(0, first); tr < grid->rowCount(); ++tr) {
        const int bottom = top + (grid->isRowHidden(tr) ? 0 : grid->rowHeight(tr));
        if (at >= top && at <= bottom)
            return grGridRow(grid, tr);
        top = bottom;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// Description cells

int grHelpColWidth() { return 0; }

// Gives the sign as a one-character text; blank text is turned away first, because the first
// character is read without a further check.
QString grGetDescSign(const QString& text) {
    const QString t = trimSpaces(text);
    if (stBlank(t) || t.isEmpty())
        return {};
    const QChar c = t.at(0);
    return c == u'+' || c == u'-' || c == u'=' ? QString(c) : QString();
}

QString grBlankToSpace(const QString& text) { return stBlank(text) ? QStringLiteral(" ") : text; }

QString grAddLeadingSpace(const QString& text) { return QLatin1Char(' ') + text; }
