#pragma once
// GridObj: one QTableWidget of a form made into a data grid described by
// column definitions (header, width, alignments, edit mode, length, read or
// edit), or, for a row-defined grid, by one definition per row for its value
// column (the column whose mode is edNoEdit).
//
// Rows are numbered as in grid_helpers.h: with a header row, row 0 is the
// horizontal header and data row r is table row r - 1.
//
// The object answers the grid itself: a delegate gives each editable cell a
// line edit filtered by the cell's mode and length (or a combo box for
// edComboBox), colours and aligns the cells; read-only cells are so by their
// item flags. A committed number that can't be read, a date that is none, or
// a value the form's SetCellRefusal check refuses is not taken (the cell keeps
// its text; an information message follows). Any other committed text is
// formatted by the cell's mode (OnCellEditValidateData) and written; then
// cellEdited is emitted and the 10 ms validation timer starts, whose firing
// emits cellValidated for the cell (unless a cell is being edited again).
//
// Calling order of a form: GridObj(grid); an Initialize operation;
// BeforeAddColumnDefsForEdit / ...ForRead; the column definitions in column
// order; AfterAddColumnDefs; then for each fill BeforeAddRowsToGrid, per row
// BeforeAddRowToGrid, the Add operations in column order (or one sg2 row
// operation), AfterAddRowToGrid, and one of the AfterAddRowsToGrid operations.
#include "common/forms/edit_modes.h"
#include "common/ui/grid_helpers.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QModelIndex;
class QStyleOptionViewItem;
class QTableWidget;
class QTableWidgetItem;

enum class TTextAlign { Center, Leading, Trailing };
enum TGridTimerStatus { gtDisabled, gtValidatingCell, gtEditingCell };
enum TCellEditorType { etEdit, etComboBox };

struct TGridObjColDefRec {
    QString ColFldName;  // every Add operation leaves it empty
    QString ColHeaderText;  // may hold a line feed (two-line header)
    int ColWidth = 0;
    TTextAlign ColHeaderAlignment = TTextAlign::Center;
    TTextAlign ColDataAlignment = TTextAlign::Leading;
    TEdMode ColEditMode = edStr;
    int ColEditLength = 0;  // 0 = no limit
    TgrReadOrEdit ColReadOrEdit = grRead;
    QString ColRefusedChars;  // typed or pasted characters refused besides the mode's
};

using TGridObjColDefArr = std::vector<TGridObjColDefRec>;

struct TGridRowDefObj {
    TEdMode EditMode = edNoEdit;
    int EditLength = 0;
    TgrReadOrEdit ReadOrEdit = grRead;
};

// How a cell is drawn: its alignment and, when set, its colours.
struct TGridCellLayout {
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor background;  // invalid: the grid's own
    QColor text;        // invalid: the grid's own
};

class GridObj : public QObject {
    Q_OBJECT
public:
    explicit GridObj(QTableWidget* grid, QObject* parent = nullptr);
    ~GridObj() override;

    // -----------------------------------------------------------------------
    // State, as the operations below keep it
    bool BlockGridEvents = false;
    bool GridObjInitialized = false;
    int NextFldDefArrIndex = 0;
    int TotalColCount = 0;
    int EditColCount = 0;
    int FixedRowCount = 0;
    int FixedFooterRowCount = 0;
    int FixedColumns = 0;
    int DataRowNum = 0;
    int DefaultRowHeight = 22;
    bool HeaderContainsLF = false;
    TgrSelectionMode SelectionMode = smSingleRow;
    TgrSetHorz SetHorz = grSetHorzScroll;
    TgrSetVert SetVert = grSetVertScroll;
    bool BlockResize = false;
    bool BlockGetCellColor = false;
    QRgb ReadOnlyColor = 0xFFFFFFFF;
    QStringList GridObjColDataSL;
    bool MouseInGrid = false;
    int MouseColIndex = -1;
    int MouseRowIndex = -1;
    TGridObjColDefArr ColDefArr;
    int CellValidateCol = 0;
    int CellValidateRow = 0;
    TGridTimerStatus GridTimerStatus = gtDisabled;
    std::vector<TGridRowDefObj> GridRowDefObjSL;  // entry i for grid row i

    QTableWidget* Grid() const;
    bool GridIsInitialized() const { return GridObjInitialized; }

    // -----------------------------------------------------------------------
    // Set-up
    void InitializeForHeader(TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight, bool blockResize);
    void InitializeForHeaderFooter(TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight, bool blockResize);
    void InitializeForNoHeader(TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight, bool blockResize);
    void InitializeForNoHeaderFooter(TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight, bool blockResize);

    void BeforeAddColumnDefsForEdit(int columnCount);
    void BeforeAddColumnDefsForRead(int columnCount);
    void AddRowNumColDef(int colWidth);
    void AddHelpNumColDef();
    void AddFixedColDef(const QString& headerText, int colWidth, TTextAlign headerAlign, TTextAlign dataAlign,
                        TEdMode editMode);
    void AddReadColDef(const QString& headerText, int colWidth, TTextAlign headerAlign, TTextAlign dataAlign,
                       TEdMode editMode);
    void AddEditColDef(const QString& headerText, int colWidth, TTextAlign headerAlign, TTextAlign dataAlign,
                       TEdMode editMode, int editLength);
    void sg2AddEditColDef(const QString& headerText, int colWidth, TTextAlign headerAlign, TTextAlign dataAlign);
    // Stores the definition at NextFldDefArrIndex; False (after "uGridObj.AddColDef:
    // NextFldDefArrIndex > TotalColCount-1") when every column is already defined.
    bool AddColDef(const QString& fldName, const QString& headerText, int colWidth, TTextAlign headerAlign,
                   TTextAlign dataAlign, TEdMode editMode, int editLength, TgrReadOrEdit readOrEdit);
    void SetColDefArrLen(int colCount);
    void AfterAddColumnDefs();
    // Characters refused in the column's editor besides those of its mode.
    void SetColRefusedChars(int col, const QString& chars);

    // -----------------------------------------------------------------------
    // Rows
    void BeforeAddRowsToGrid();
    void BeforeAddRowToGrid();
    void AddRowNum();
    void AddStrToGridColDataSL(int col, const QString& st);
    void InsertStrInGridColDataSL(int col, const QString& st);
    void AddDblToGridColDataSL(int col, double dbl);
    void AddIntToGridColDataSL(int col, int n);
    void AddDateToGridColDataSL(int col, double date);
    // The text as it is, not formatted by the column's mode.
    void AddTextAsIsToGridColDataSL(int col, const QString& st);
    void AfterAddRowToGrid();
    void AfterAddRowsToGridNotDeleteTrailingBlanks();
    void AfterAddRowsToGridDeleteTrailingBlanks();
    void AfterAddRowsToGridDeleteTrailingBlanksSelectTopRow();
    void AddBlankRow(int descColIndex);
    void sg2AddDataRow(int helpNum, const QString& desc, double dbl, TEdMode editMode, int editLength);
    void sg2AddDescRow(int helpNum, const QString& desc);
    void sg2AddBlankRow(int descColIndex);

    // -----------------------------------------------------------------------
    // Cells and columns
    int GetTopDataRowIndex() const;
    int GetDataRowCount() const;
    int GetColumnCount() const;
    QString GetStr(int col, int row) const;
    double GetDbl(int col, int row) const;
    int GetInt(int col, int row) const;
    void PutStr(int col, int row, const QString& st);
    void PutDbl(int col, int row, double dbl);
    void PutInt(int col, int row, int n);
    bool SelectRowByTextInCol(const QString& text, int col);
    void ClearRow(int row);
    void ClearRows(int firstRow, int lastRow);
    TEdMode GetColEditMode(int col) const;
    TEdMode sg2GetColRowEditMode(int col, int row) const;
    TgrReadOrEdit sg2GetColRowReadOrEdit(int col, int row) const;
    // The editor's length of a cell: the column's, or the row definition's in an edNoEdit column.
    int sg2GetColRowEditLength(int col, int row) const;
    void SetStdGridFonts(int col);
    // True when the cell's text differs from the text the last fill wrote.
    bool CellChanged(int col, int row) const;

    void BeforeAddItemToCellComboBox();
    void AddItemToCellComboBox(const QString& st);
    void AfterAddItemToCellComboBox();
    const QStringList& CellComboItems() const { return m_comboItems; }

    void CancelEdit();
    void CheckStopEditing();
    void CheckStopEditingAndCancelEdit();

    // -----------------------------------------------------------------------
    // Grid events (the object receives them itself; forms may call them too)
    TGridCellLayout OnGetCellLayout(int col, int row, bool selected) const;
    void OnGetCellReadOnly(int col, int row, bool& readOnly) const;
    void OnGetCellEditorType(int col, int row, TCellEditorType& editorType) const;
    void OnCellEditValidateData(int col, int row, QString& cellString, bool& allow) const;
    // A form's check of a committed text beyond its mode (a value the cell
    // can't hold): a non-empty message refuses the text, the cell keeping its
    // value, and is shown once the editor has closed.
    using TCellRefusal = std::function<QString(int col, int row, const QString& text, TEdMode mode)>;
    void SetCellRefusal(TCellRefusal refusal) { m_cellRefusal = std::move(refusal); }
    void GridObjOnClick();
    void GridObjOnExit();
    void OnMouseEnter();
    void OnMouseLeave();
    void OnMouseMoveDescCol(double x, double y, int gridDescColIndex);
    void OnMouseUp() {}
    void OnFixedCellClickShowHelp(int col, int row);
    // The description column whose help numbers stand in the column left of
    // it: mouse moves show the help cursor there and clicks open the help.
    void SetHelpDescColIndex(int col) { m_helpDescCol = col; }

    // A typed text committed to a cell: validated, written, cellEdited, timer.
    void CommitCellText(int col, int row, const QString& text);

    // Tab (forward) or Shift+Tab from the grid's cell `from` (a table index):
    // the next cell that takes typing in reading order becomes current (and
    // opens for editing); past the last (or before the first) one the focus
    // leaves the grid for the next (previous) control of its window.
    void TabToEditableCell(const QModelIndex& from, bool forward);

    // -----------------------------------------------------------------------
    // Validation timer
    void TriggerValidateTimer(QTimer* timer, int col, int row);
    void CancelGridValidateTimer(QTimer* timer);
    bool ExitIfEditingFocusedCellAfterGridTimer(QTimer* timer);
    QTimer* ValidateTimer() { return &m_validateTimer; }

signals:
    void cellEdited(int col, int row);
    void cellValidated(int col, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initialize(int fixedRows, int footerRows, TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight,
                    bool blockResize);
    void beforeAddColumnDefs(int columnCount, bool edit);
    bool colInRange(int col) const { return col >= 0 && col < TotalColCount; }
    bool colDefined(int col) const { return col >= 0 && col < int(ColDefArr.size()); }
    void finishFill();
    // Items in every column of the row, with the flags of their cells; the
    // texts become the row's baseline for CellChanged.
    void settleRow(int row, bool baseline);
    void applyCellFlags(int col, int row);
    void checkRowDefCount();
    void onValidateTimer();

    QPointer<QTableWidget> m_grid;
    QStringList m_comboItems;
    QTimer m_validateTimer;
    TCellRefusal m_cellRefusal;
    int m_helpDescCol = -1;
    class Delegate;
    Delegate* m_delegate = nullptr;
};

// The former name of the grid object.
using TTMSGridObj = GridObj;
