#pragma once
// Grid helpers (gr*): free routines on a data grid, a QTableWidget.
//
// Row numbers: a grid has 0 or 1 header rows (grFixedRows). With a header
// row, row 0 is the table's horizontal header and data row r is table row
// r - 1; without one, row r is table row r. Every routine here takes and gives
// rows in that numbering; grTableRow and grGridRow convert, in one place. The
// vertical header is not used (column 0 of a data grid holds row numbers).
//
// Positions (grGetColAtX, grGetRowAtY) are in grid coordinates: x as in the
// table's viewport, y with the header band (when there is one) above the
// viewport's rows; grGridPos converts a viewport position.
//
// A cell's "object" is a whole number kept with its text (Qt::UserRole), such
// as the record number in the first cell of a row.
#include <QPoint>
#include <QString>
#include <QStringList>

class QTableWidget;
class QTableWidgetItem;

// How a column (or a row of a row-defined grid) is shown.
enum TgrReadOrEdit { grRead, grEdit };
// How the columns are fitted across: keep the widths and show a horizontal
// scroll bar; widen the last column to fill the grid; resize the grid to the columns.
enum TgrSetHorz { grSetHorzScroll, grSetLastColWidth, grSetGridWidth };
// The vertical scroll bar shown or not.
enum TgrSetVert { grSetVertScroll, grNotSetVertScroll };
// The display kinds of a value column.
enum TgrDollarPctYear { dpyDollar, dpyPct1, dpyPct2, dpyPct3, dpyDbl1, dpyDbl2, dpyInt, dpyIntBool, dpyMonth, dpyYear, dpyDate };
// The selection of a grid: one cell, one whole row, or none shown.
enum TgrSelectionMode { smSingleCell, smSingleRow, smNone };

// ---------------------------------------------------------------------------
// Rows and cells

int grFixedRows(const QTableWidget* grid);            // 0 or 1
void grSetFixedRows(QTableWidget* grid, int fixedRows); // shows the header for 1
// Rows in grid numbering: the header row and the table's rows.
int grRowCount(const QTableWidget* grid);
void grSetRowCount(QTableWidget* grid, int rowCount);
// Grid row -> table row (-1 for the header row) and back.
int grTableRow(const QTableWidget* grid, int row);
int grGridRow(const QTableWidget* grid, int tableRow);
// The item of a cell (a header item in the header row); with create, made when missing.
QTableWidgetItem* grCellItem(QTableWidget* grid, int col, int row, bool create);
const QTableWidgetItem* grCellItem(const QTableWidget* grid, int col, int row);

QString grGetCellStr(const QTableWidget* grid, int col, int row);
// The text without leading and trailing spaces; the cell's font size 12.
void grPutCellStr(QTableWidget* grid, const QString& text, int col, int row);
int grGetCellObjInt(const QTableWidget* grid, int col, int row);  // 0 when there is none
void grSetCellObjInt(QTableWidget* grid, int col, int row, int n);

// Every cell cleared and the grid down to one row (nothing for no grid).
void grClearGrid(QTableWidget* grid);
// The texts of the rows first..last emptied in every column.
void grClearRows(QTableWidget* grid, int firstRow, int lastRow);
// With a header row: the data rows emptied (the header kept); without: grClearGrid's clear.
void grClearDataRows(QTableWidget* grid);

// Updates held back until the matching grEndUpdate (they nest). An open cell
// editor is closed, its text committed.
void grBeginUpdate(QTableWidget* grid);
void grStopEdit(QTableWidget* grid);
// An open cell editor closed without committing its text.
void grCancelEdit(QTableWidget* grid);
// Each scroll bar's policy flipped and set back, so that the grid lays itself out again.
void grRefreshScrollBars(QTableWidget* grid);
void grEndUpdate(QTableWidget* grid);
void grBeginUpdateClear(QTableWidget* grid);

// The standard set-up: single-row selection and no editing (read) or
// single-cell selection and editing (edit); header clicks select nothing; Tab
// moves to the next cell; the Delete and Insert keys neither delete nor insert.
void grSetUpForRead(QTableWidget* grid);
void grSetUpForEdit(QTableWidget* grid);
TgrSelectionMode grGetSelectionMode(const QTableWidget* grid);
void grSetSelectionMode(QTableWidget* grid, TgrSelectionMode mode);
void grSetNoSelection(QTableWidget* grid);

// ---------------------------------------------------------------------------
// Selecting rows

int grGetSelectedRow(const QTableWidget* grid);  // the current row; -1 when none
int grGetFocusedRowObjInt(const QTableWidget* grid);
// The first row shown below the header.
int grGetTopRow(const QTableWidget* grid);
void grSetTopRow(QTableWidget* grid, int row);
// Selects the data row alone, with up to five rows shown above it; False (and
// nothing changed) for the header row or a row past the last.
bool grSelectRow(QTableWidget* grid, int row);
bool grSelectFirstDataRow(QTableWidget* grid);
// 0 gives False at once; otherwise the first row whose column-0 object is n.
bool grSelectRowByObjInt(QTableWidget* grid, int n);
// The first row from row 0 down whose cell in col equals text exactly.
bool grFindRowByText(const QTableWidget* grid, const QString& text, int col, int& row);
// The row found, else the first data row.
bool grSelectRowByText(QTableWidget* grid, const QString& text, int col);

// formerLastRow := the last row; then one row more.
void grAppendRow(QTableWidget* grid, int& formerLastRow);
// grAppendRow, then line i written into column firstCol + i of the former last row.
void grAddRowFromSL(QTableWidget* grid, int firstCol, const QStringList& lines);

// ---------------------------------------------------------------------------
// Under the mouse

// The grid position of a viewport position.
QPoint grGridPos(const QTableWidget* grid, QPoint viewportPos);
// The column whose bounds (both included) hold x, counting the horizontal
// scroll; -1 when none does.
int grGetColAtX(const QTableWidget* grid, double x);
// The row whose bounds hold y: the header band, then the rows from the top row
// shown; a point on the line between two rows belongs to the upper one; -1 when none.
int grGetRowAtY(const QTableWidget* grid, double y);

// ---------------------------------------------------------------------------
// Description cells

int grHelpColWidth();  // 0: a help-number column is not seen
// "+", "-" or "=" when the text begins with it after its leading spaces; else "".
QString grGetDescSign(const QString& text);
QString grBlankToSpace(const QString& text);     // " " for a blank text
QString grAddLeadingSpace(const QString& text);  // " " + text
