/*
 * Runs a QTableWidget as a grid whose columns, or rows, carry an edit mode, a length and a read or
 * edit mark. An Initialize call comes first, then BeforeAddColumnDefs, the column definitions in
 * order and AfterAddColumnDefs; a fill then adds rows between BeforeAddRowsToGrid and one of the
 * AfterAddRowsToGrid methods. Until the definitions are complete, BlockGridEvents keeps the cell
 * queries quiet. The delegate builds editors from those queries and hands typed text to
 * CommitCellText, which checks, formats and writes it, emits cellEdited and starts the timer that
 * later emits cellValidated.
 */
#include "common/ui/grid_obj.h"

#include "common/time/dates.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/program_records.h"
#include "common/services.h"
#include "common/ui/edit_binding.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <cmath>

namespace {

// The text a fill wrote into a cell (CellChanged compares with it).
constexpr int kBaselineRole = Qt::UserRole + 1;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kReadOnlyGray = 0xFFE0E0E0;
constexpr QRgb kSelectedBlue = 0xFFC1E2F7;
constexpr QRgb kBlack = 0xFF000000;

// Leading, and any value outside the enumeration, comes out as left.
Qt::Alignment horizontal(TTextAlign a) {
    switch (a) {
    case TTextAlign::Center: return Qt::AlignHCenter;
    case TTextAlign::Trailing: return Qt::AlignRight;
    case TTextAlign::Leading: break;
    }
    return Qt::AlignLeft;
}

QString rowLimitText(const char* what) {
    return QStringLiteral("uGridObj.%1:  ACol > TotalColCount-1").arg(QLatin1String(what));
}

}  // namespace

// ---------------------------------------------------------------------------
// The delegate: editors by the cell's mode, colours and alignment.

class GridObj::Delegate : public QStyledItemDelegate {
public:
    // The GridObj is both the delegate's parent and the source of its rules, so the delegate goes
    // when its owner goes and m_owner stays valid for its lifetime.
    Delegate(GridObj* owner) : QStyledItemDelegate(owner), m_owner(owner) {}

    // Asks the owner for read-only state, editor type and mode as a cell opens, so changed
    // definitions take effect with the next edit. Returning null keeps the cell closed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        QTableWidget* grid = m_owner->Grid();
        if (!grid)
            return nullptr;
        const int col = index.column();
        const int row = grGridRow(grid, index.row());
        // Starts as read-only because OnGetCellReadOnly leaves the value untouched while the grid
        // is not set up or its events are blocked.
        bool readOnly = true;
        m_owner->OnGetCellReadOnly(col, row, readOnly);
        if (readOnly)
            return nullptr;
        TCellEditorType type = etEdit;
        m_owner->OnGetCellEditorType(col, row, type);
        if (type == etComboBox) {
            auto* co = new QComboBox(parent);
            co->setFont(fmArialFont(12));
            coClear(co);
            for (const QString& s : m_owner->CellComboItems())
                coAddStr(co, s);
            coFinishItems(co, QString());
            return co;
        }
        auto* le = new QLineEdit(parent);
        le->setFrame(false);
        le->setFont(fmArialFont(12));
        le->setAlignment(m_owner->OnGetCellLayout(col, row, false).alignment);
        EditModeBinding* b =
            EditModeBinding::attach(le, m_owner->sg2GetColRowEditMode(col, row), m_owner->sg2GetColRowEditLength(col, row));
        // Refused characters belong to the column, while the mode and length above may come from
        // the row's definition.
        if (b && m_owner->colDefined(col))
            b->setRefusedChars(m_owner->ColDefArr[size_t(col)].ColRefusedChars);
        return le;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto* co = qobject_cast<QComboBox*>(editor)) {
            // The earlier state is kept and put back, not just set to false, so that loading an
            // editor inside an already blocked stretch does not end the block.
            const bool kept = coOnChangeBlocked;
            coOnChangeBlocked = true;
            // A text missing from the list gives -1, which shows no choice; setModelData then
            // leaves the cell alone unless the user picks an item.
            const int at = co->findText(text, Qt::MatchExactly);
            co->setCurrentIndex(at);
            coOnChangeBlocked = kept;
        } else if (auto* le = qobject_cast<QLineEdit*>(editor)) {
            le->setText(text);
        }
    }

    // Passes the text to CommitCellText and does not write to the model itself, so each typed
    // value goes through the same checks, formatting and signals.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        QTableWidget* grid = m_owner->Grid();
        if (!grid)
            return;
        QString text;
        if (auto* co = qobject_cast<QComboBox*>(editor)) {
            text = co->currentText();
            if (co->currentIndex() < 0 || text == coBlankItem || text == coSeparatorItem)
                return;  // nothing chosen: the cell keeps its text
        } else if (auto* le = qobject_cast<QLineEdit*>(editor)) {
            text = le->text();
        }
        // An editor closed without a change leaves the cell (and its stored value) alone.
        if (text == index.data(Qt::DisplayRole).toString())
            return;
        m_owner->CommitCellText(index.column(), grGridRow(grid, index.row()), text);
    }

    // Tab and Shift+Tab in a cell's editor commit it and open the next
    // cell that takes typing, skipping the row numbers and fixed columns.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            auto* editor = qobject_cast<QWidget*>(object);
            QTableWidget* grid = m_owner->Grid();
            // With Ctrl or Alt held the key goes on to the base class. Backtab and Shift+Tab both
            // count as backward.
            if (tab && editor && grid && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                // The starting cell is taken before the commit and the close, whose handlers may
                // move the current cell.
                const QModelIndex at = grid->currentIndex();
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_owner->TabToEditableCell(at, forward);
                // Swallows the key, since the base delegate would otherwise handle Tab a second
                // time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

protected:
    // Runs for each cell as it is painted. The layout's background also becomes the highlight
    // colour and its text the highlighted text, so a selected cell shows the owner's colours and
    // not the style's. Colours left invalid in the layout change nothing.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        QTableWidget* grid = m_owner->Grid();
        if (!grid)
            return;
        const bool selected = option->state & QStyle::State_Selected;
        const TGridCellLayout layout = m_owner->OnGetCellLayout(index.column(), grGridRow(grid, index.row()), selected);
        option->displayAlignment = layout.alignment;
        if (layout.background.isValid()) {
            option->backgroundBrush = layout.background;
            option->palette.setColor(QPalette::Highlight, layout.background);
        }
        if (layout.text.isValid()) {
            option->palette.setColor(QPalette::Text, layout.text);
            option->palette.setColor(QPalette::HighlightedText, layout.text);
        }
    }

private:
    GridObj* m_owner;
};

// ---------------------------------------------------------------------------
// Creation

GridObj::GridObj(QTableWidget* grid, QObject* parent) : QObject(parent), m_grid(grid) {
    // The delegate and the timer exist even without a grid, so methods can rely on them; the
    // wiring below needs a real grid.
    m_delegate = new Delegate(this);
    m_validateTimer.setInterval(10);
    connect(&m_validateTimer, &QTimer::timeout, this, &GridObj::onValidateTimer);
    if (!grid)
        return;
    grid->setItemDelegate(m_delegate);
    // Two filters are needed: the grid receives the keys, its viewport the mouse events.
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // Without tracking, mouse moves arrive only while a button is held, and the help cursor would
    // not follow the pointer.
    grid->viewport()->setMouseTracking(true);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { OnFixedCellClickShowHelp(col, 0); });
    if (!qApp)
        return;
    // Leaving the grid (the focus going from it or its editor to anything else) ends an open edit.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        QTableWidget* g = m_grid;
        if (!g || !old)
            return;
        // An open editor is a descendant of the grid, so moving between the two is not leaving.
        // When the whole application loses the focus, the new widget is null, which does count as
        // leaving and commits the edit.
        const bool wasIn = old == g || g->isAncestorOf(old);
        const bool isIn = now && (now == g || g->isAncestorOf(now));
        if (wasIn && !isIn)
            GridObjOnExit();
    });
}

// Gives null once the widget has been destroyed; callers have to test it.
QTableWidget* GridObj::Grid() const { return m_grid.data(); }

GridObj::~GridObj() {
    // The delegate dies with this object, so a grid that lives on gets a plain one, owned by the
    // grid. A delegate someone else has installed meanwhile stays in place.
    if (m_grid && m_grid->itemDelegate() == m_delegate)
        m_grid->setItemDelegate(new QStyledItemDelegate(m_grid));
}

// ---------------------------------------------------------------------------
// Set-up

void GridObj::initialize(int fixedRows, int footerRows, TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight,
                         bool blockResize) {
    // Forgets the texts and row definitions of an earlier use; column definitions are replaced
    // later, in beforeAddColumnDefs.
    GridObjColDataSL.clear();
    GridRowDefObjSL.clear();
    if (m_grid) {
        grBeginUpdate(m_grid);
        QHeaderView* v = m_grid->verticalHeader();
        // The minimum is lowered first, because a header raises section sizes below its minimum
        // and low rows would come out taller than asked.
        v->setMinimumSectionSize(1);
        v->setSectionResizeMode(QHeaderView::Fixed);
        v->setDefaultSectionSize(rowHeight);
        // Scrolling by whole rows makes the scroll bar's value a row number and keeps the top row
        // flush with the viewport's edge, which grGetRowAtY's walk from the top row counts on.
        m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        grEndUpdate(m_grid);
    }
    DefaultRowHeight = rowHeight;
    FixedRowCount = fixedRows;
    SetHorz = setHorz;
    SetVert = setVert;
    BlockResize = blockResize;
    // The cell queries and click handling do nothing before this is set.
    GridObjInitialized = true;
    libProcessPaint();
    FixedFooterRowCount = footerRows;
}

void GridObj::InitializeForHeader(TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight, bool blockResize) {
    initialize(1, 0, setHorz, setVert, rowHeight, blockResize);
}

void GridObj::InitializeForHeaderFooter(TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight, bool blockResize) {
    initialize(1, 1, setHorz, setVert, rowHeight, blockResize);
}

void GridObj::InitializeForNoHeader(TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight, bool blockResize) {
    initialize(0, 0, setHorz, setVert, rowHeight, blockResize);
}

void GridObj::InitializeForNoHeaderFooter(TgrSetHorz setHorz, TgrSetVert setVert, int rowHeight, bool blockResize) {
    initialize(0, 1, setHorz, setVert, rowHeight, blockResize);
}

void GridObj::beforeAddColumnDefs(int columnCount, bool edit) {
    // Stays set until AfterAddColumnDefs, so no query runs against half-built definitions.
    BlockGridEvents = true;
    TotalColCount = std::max(0, columnCount);
    // Replaces the old definitions with as many empty ones as announced; AddColDef refuses any
    // beyond that number.
    SetColDefArrLen(TotalColCount);
    if (edit)
        grSetUpForEdit(m_grid);
    else
        grSetUpForRead(m_grid);
    // Opens an update that AfterAddColumnDefs closes at its very end. Leaving that call out would
    // keep the grid unpainted.
    grBeginUpdateClear(m_grid);
    EditColCount = 0;
    NextFldDefArrIndex = 0;
    SelectionMode = edit ? smSingleCell : smSingleRow;
    FixedColumns = 0;
    if (!edit)
        grSetSelectionMode(m_grid, smSingleRow);
    // The header must be set before the row count, which is counted with it. With a header, 2 grid
    // rows leave one table row, the spare row a fill writes into.
    grSetFixedRows(m_grid, FixedRowCount);
    grSetRowCount(m_grid, FixedRowCount + 1);
}

void GridObj::BeforeAddColumnDefsForEdit(int columnCount) { beforeAddColumnDefs(columnCount, true); }

void GridObj::BeforeAddColumnDefsForRead(int columnCount) { beforeAddColumnDefs(columnCount, false); }

// Has to be the first definition, as AddRowNum formats its number by column 0 and is meant to be
// the row's first text.
void GridObj::AddRowNumColDef(int colWidth) {
    AddColDef({}, {}, colWidth, TTextAlign::Center, TTextAlign::Leading, edStr, 0, grRead);
}

// The width is 0, so AfterAddColumnDefs hides the column, yet it still takes an index and its
// number can be read to open help.
void GridObj::AddHelpNumColDef() {
    AddColDef({}, QStringLiteral("Help"), grHelpColWidth(), TTextAlign::Center, TTextAlign::Leading, edStr, 0, grRead);
}

void GridObj::AddFixedColDef(const QString& headerText, int colWidth, TTextAlign headerAlign, TTextAlign dataAlign,
                             TEdMode editMode) {
    // FixedColumns is a plain count that OnGetCellLayout compares with the column index, so it is
    // the leftmost columns of the grid that keep the grid's own look.
    if (AddColDef({}, headerText, colWidth, headerAlign, dataAlign, editMode, 0, grRead))
        ++FixedColumns;
}

void GridObj::AddReadColDef(const QString& headerText, int colWidth, TTextAlign headerAlign, TTextAlign dataAlign,
                            TEdMode editMode) {
    AddColDef({}, headerText, colWidth, headerAlign, dataAlign, editMode, 0, grRead);
}

void GridObj::AddEditColDef(const QString& headerText, int colWidth, TTextAlign headerAlign, TTextAlign dataAlign,
                            TEdMode editMode, int editLength) {
    // Counted only when the definition was accepted. A count above 0 is what makes the whole grid
    // editable: it decides the colours, the edit triggers, the Tab handling and OnGetCellReadOnly.
    if (AddColDef({}, headerText, colWidth, headerAlign, dataAlign, editMode, editLength, grEdit))
        ++EditColCount;
}

// The edNoEdit mode marks a column defined by rows: mode, length and read or edit mark then come
// from GridRowDefObjSL.
void GridObj::sg2AddEditColDef(const QString& headerText, int colWidth, TTextAlign headerAlign, TTextAlign dataAlign) {
    if (AddColDef({}, headerText, colWidth, headerAlign, dataAlign, edNoEdit, 0, grEdit))
        ++EditColCount;
}

// Fills the next free definition, so the order of the calls is the order of the columns. Past the
// announced number it reports an error and gives False, leaving the existing definitions as they
// were.
bool GridObj::AddColDef(const QString& fldName, const QString& headerText, int colWidth, TTextAlign headerAlign,
                        TTextAlign dataAlign, TEdMode editMode, int editLength, TgrReadOrEdit readOrEdit) {
    if (NextFldDefArrIndex < 0 || NextFldDefArrIndex > TotalColCount - 1 ||
        NextFldDefArrIndex >= int(ColDefArr.size())) {
        viErrorMsg(QStringLiteral("uGridObj.AddColDef:  NextFldDefArrIndex > TotalColCount-1"));
        return false;
    }
    TGridObjColDefRec& d = ColDefArr[size_t(NextFldDefArrIndex)];
    d.ColFldName = fldName;
    d.ColHeaderText = headerText;
    d.ColWidth = colWidth;
    d.ColHeaderAlignment = headerAlign;
    d.ColDataAlignment = dataAlign;
    d.ColEditMode = editMode;
    d.ColEditLength = editLength;
    d.ColReadOrEdit = readOrEdit;
    d.ColRefusedChars.clear();
    ++NextFldDefArrIndex;
    return true;
}

void GridObj::SetColDefArrLen(int colCount) {
    ColDefArr.assign(size_t(std::max(0, colCount)), TGridObjColDefRec{});
}

// Call it after the column's own definition, because AddColDef empties the refused characters. An
// undefined column is ignored.
void GridObj::SetColRefusedChars(int col, const QString& chars) {
    if (colDefined(col))
        ColDefArr[size_t(col)].ColRefusedChars = chars;
}

// Applies the collected definitions to the widget in order: widths and scroll bars, header texts
// and fonts, edit triggers, header height. It then lifts the event block and closes the update
// opened in beforeAddColumnDefs.
void GridObj::AfterAddColumnDefs() {
    QTableWidget* g = m_grid;
    if (g) {
        BlockResize = true;
        grBeginUpdate(g);
        const bool vert = SetVert == grSetVertScroll;
        g->setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        g->setColumnCount(TotalColCount);
        int sum = 0;
        for (int c = 0; c < TotalColCount; ++c) {
            // A width of 0 or less hides the column; it keeps its index, so column numbers
            // elsewhere still hold.
            const int w = std::max(0, ColDefArr[size_t(c)].ColWidth);
            g->setColumnWidth(c, w);
            g->setColumnHidden(c, w == 0);
            sum += w;
        }
        const int s = vert ? 20 : 0;
        switch (SetHorz) {
        case grSetHorzScroll: g->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); break;
        case grSetLastColWidth:
            if (TotalColCount > 0) {
                const int last = TotalColCount - 1;
                const int lastWidth = std::max(0, ColDefArr[size_t(last)].ColWidth);
                const int free = s != 0 ? s + 7 : 1;
                // The last column takes what the others leave. In a grid 400 wide whose other
                // columns take 300, it gets 73 with the vertical scroll bar (27 kept free) and 99
                // without (1 kept free); too little room gives 0.
                g->setColumnWidth(last, std::max(0, g->width() - (sum - lastWidth) - free));
            }
            g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            break;
        case grSetGridWidth:
            // Here the grid follows its columns: their widths, plus 20 when the vertical scroll
            // bar is shown, become its fixed width.
            g->setFixedWidth(sum + s);
            g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            break;
        }
        // The texts go in before SetStdGridFonts, because grPutCellStr creates the header items
        // and gives them size 12, which the next loop raises to 13.
        if (FixedRowCount > 0)
            for (int c = 0; c < TotalColCount; ++c)
                grPutCellStr(g, ColDefArr[size_t(c)].ColHeaderText.trimmed(), c, 0);
        for (int c = 0; c < TotalColCount; ++c)
            SetStdGridFonts(c);
        grEndUpdate(g);
        BlockResize = false;
    }

    // Read-only columns are grey only where editable ones stand beside them; a grid without
    // editable columns stays white.
    ReadOnlyColor = EditColCount > 0 ? kReadOnlyGray : kWhite;
    if (g) {
        // With these triggers a cell opens as soon as it becomes current, which TabToEditableCell
        // counts on. Without editable columns they are taken away again.
        const auto direct = QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked;
        auto triggers = g->editTriggers();
        if (EditColCount > 0)
            triggers |= direct;
        else
            triggers &= ~direct;
        g->setEditTriggers(triggers);
    }

    HeaderContainsLF = false;
    for (const TGridObjColDefRec& d : ColDefArr)
        HeaderContainsLF = HeaderContainsLF || stHasLineFeed(d.ColHeaderText);
    if (g) {
        // A line break in any header text makes the header 1.8 rows high: 36 for a row height of
        // 20.
        const int h = HeaderContainsLF ? int(std::lround(DefaultRowHeight * 1.8)) : DefaultRowHeight;
        g->horizontalHeader()->setFixedHeight(h);
        // The header view paints its own sections, so the delegate's alignment does not reach them
        // and it is stored on the items.
        for (int c = 0; c < TotalColCount; ++c)
            if (QTableWidgetItem* it = g->horizontalHeaderItem(c))
                it->setTextAlignment(horizontal(ColDefArr[size_t(c)].ColHeaderAlignment) |
                                     (HeaderContainsLF ? Qt::AlignTop : Qt::AlignVCenter));
    }

    BlockGridEvents = false;
    if (g) {
        // NoUpdate makes the first cell current without selecting it; grids with a header row get
        // no current cell here.
        if (FixedRowCount == 0 && g->rowCount() > 0 && TotalColCount > 0)
            g->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
        // Closes the update from beforeAddColumnDefs; the pair further up was nested inside it,
        // and painting resumes here.
        grEndUpdate(g);
    }
}

// ---------------------------------------------------------------------------
// Rows

void GridObj::BeforeAddRowsToGrid() {
    // Starts a fill: numbering from 1, old data emptied, and the grid cut to the header plus one
    // spare row. The update opened here ends in finishFill, so one of the AfterAddRowsToGrid
    // methods must follow.
    DataRowNum = 1;
    // A fill adds its rows from the top: the row definitions start again with them.
    GridRowDefObjSL.clear();
    grBeginUpdate(m_grid);
    grClearDataRows(m_grid);
    grSetRowCount(m_grid, FixedRowCount + 1);
}

// Starts a row with no texts; without this call the new texts would be appended behind those of
// the row before.
void GridObj::BeforeAddRowToGrid() { GridObjColDataSL.clear(); }

void GridObj::AddRowNum() { AddStrToGridColDataSL(0, stIntToStr(DataRowNum)); }

// Appends the text, with col serving for the range check and the format alone. A row's texts must
// therefore be added from column 0 on without gaps, or they land in the wrong columns.
void GridObj::AddStrToGridColDataSL(int col, const QString& st) {
    if (!colInRange(col)) {
        viErrorMsg(rowLimitText("AddStrToGridColDataSL"));
        return;
    }
    GridObjColDataSL.append(edFormatStrByEdMode(st, GetColEditMode(col)));
}

void GridObj::InsertStrInGridColDataSL(int col, const QString& st) {
    if (!colInRange(col)) {
        viErrorMsg(rowLimitText("InsertStrInGridColDataSL"));
        return;
    }
    // Unlike the appending methods, this one uses col as the place, held at the end of the list:
    // with 2 texts so far, column 5 becomes position 2. Texts behind it move one column right.
    GridObjColDataSL.insert(std::min<qsizetype>(col, GridObjColDataSL.size()), edFormatStrByEdMode(st, GetColEditMode(col)));
}

namespace {

// A number in a cell's mode: number modes format the double itself, so no
// digit is lost; other modes format its four-decimal text.
QString numberInMode(double dbl, TEdMode mode) {
    if (edNumberModes(mode))
        return edFormatDblByEdMode(mode, dbl);
    return edFormatStrByEdMode(stDblToStr(20, 4, dbl), mode);
}

}  // namespace

void GridObj::AddDblToGridColDataSL(int col, double dbl) {
    if (!colInRange(col)) {
        viAssert(false, QStringLiteral("Error: uGridObj.AddDbl:  ACol > TotalColCount-1"));
        return;
    }
    // The row being built is the spare last row, so a column defined by rows takes its mode from
    // that row's definition, which must already be in the list.
    GridObjColDataSL.append(numberInMode(dbl, sg2GetColRowEditMode(col, grRowCount(m_grid) - 1)));
}

void GridObj::AddIntToGridColDataSL(int col, int n) {
    if (!colInRange(col)) {
        viAssert(false, QStringLiteral("Error: uGridObj.AddInt:  ACol > TotalColCount-1"));
        return;
    }
    GridObjColDataSL.append(edFormatStrByEdMode(stIntToStr(n), GetColEditMode(col)));
}

// Only edDate and edDigDate columns can show a date, long or short; any other mode writes the
// bad-date text, so a wrongly defined column shows up in the grid.
void GridObj::AddDateToGridColDataSL(int col, double date) {
    if (!colInRange(col)) {
        viAssert(false, QStringLiteral("Error: uGridObj.AddDate:  ACol > TotalColCount-1"));
        return;
    }
    switch (GetColEditMode(col)) {
    case edDate: GridObjColDataSL.append(tdDateToStrLong(date)); break;
    case edDigDate: GridObjColDataSL.append(tdDateToStrShort(date)); break;
    case edTime:
        viErrorMsg(QStringLiteral("TTMSGridObj.AddDate, ColEditMode is edTime"));
        GridObjColDataSL.append(edBadDateText);
        break;
    default: GridObjColDataSL.append(edBadDateText); break;
    }
}

// Skips the formatting by mode; the spaces at both ends are still cut when grPutCellStr writes the
// cell.
void GridObj::AddTextAsIsToGridColDataSL(int col, const QString& st) {
    if (!colInRange(col)) {
        viErrorMsg(rowLimitText("AddStrToGridColDataSL"));
        return;
    }
    GridObjColDataSL.append(st);
}

void GridObj::AfterAddRowToGrid() {
    if (m_grid) {
        int row = 0;
        // The texts go into the spare row while a new spare row is added below. Texts beyond the
        // last column are dropped.
        grAppendRow(m_grid, row);
        for (int i = 0; i < GridObjColDataSL.size() && i < m_grid->columnCount(); ++i)
            grPutCellStr(m_grid, GridObjColDataSL.at(i), i, row);
        // Must follow the texts, because it records them as the baseline CellChanged compares
        // with. It also creates the cells the row left out.
        settleRow(row, true);
    }
    ++DataRowNum;
}

void GridObj::finishFill() {
    // Closes the update from BeforeAddRowsToGrid and drops the spare row: a header and 3 data rows
    // stood at 5 rows during the fill and end at 4.
    grEndUpdate(m_grid);
    grSetRowCount(m_grid, grRowCount(m_grid) - 1);
}

// The three endings remove the same single spare row and differ only in the selection: this one
// leaves it as it is, the next shows none, the last selects the first data row.
void GridObj::AfterAddRowsToGridNotDeleteTrailingBlanks() { finishFill(); }

void GridObj::AfterAddRowsToGridDeleteTrailingBlanks() {
    finishFill();
    // This switches the view's selection mode off altogether; GridObjOnClick brings back the
    // grid's own mode at the next mouse press.
    grSetNoSelection(m_grid);
}

void GridObj::AfterAddRowsToGridDeleteTrailingBlanksSelectTopRow() {
    finishFill();
    grSelectFirstDataRow(m_grid);
}

void GridObj::AddBlankRow(int descColIndex) {
    BeforeAddRowToGrid();
    AddStrToGridColDataSL(descColIndex, QString());
    AfterAddRowToGrid();
}

void GridObj::sg2AddDataRow(int helpNum, const QString& desc, double dbl, TEdMode editMode, int editLength) {
    BeforeAddRowToGrid();
    // The definition goes in before the value and the finished row, because both the number format
    // and the cell's editable flag are looked up from it.
    GridRowDefObjSL.push_back({editMode, editLength, grEdit});
    AddStrToGridColDataSL(0, stIntToStrBlankZero(helpNum));
    AddStrToGridColDataSL(1, QStringLiteral("   ") + desc);
    AddDblToGridColDataSL(2, dbl);
    AfterAddRowToGrid();
    checkRowDefCount();
}

void GridObj::sg2AddDescRow(int helpNum, const QString& desc) {
    BeforeAddRowToGrid();
    // Marked grRead, so the row's cell in a column defined by rows does not open for typing.
    GridRowDefObjSL.push_back({edNoEdit, 0, grRead});
    AddStrToGridColDataSL(0, stIntToStrBlankZero(helpNum));
    AddStrToGridColDataSL(1, desc);
    AfterAddRowToGrid();
    checkRowDefCount();
}

void GridObj::sg2AddBlankRow(int descColIndex) {
    BeforeAddRowToGrid();
    GridRowDefObjSL.push_back({edNoEdit, 0, grRead});
    AddStrToGridColDataSL(descColIndex, QString());
    AfterAddRowToGrid();
    checkRowDefCount();
}

void GridObj::checkRowDefCount() {
    // The rows built so far: every row but the header and the spare row.
    const int rows = grRowCount(m_grid) - 1 - FixedRowCount;
    const int defs = int(GridRowDefObjSL.size());
    if (rows == defs)
        return;
    viErrorSL({QStringLiteral("SLCount <> GridRowDefObjSL.Count"), QStringLiteral("SLCount = %1").arg(rows),
               QStringLiteral("GridRowDefObjSL.Count = %1").arg(defs)});
}

// Brings a whole row into a known state: an item in each column, font size 12 and flags that match
// the definitions. With baseline set, the present texts become the unchanged state.
void GridObj::settleRow(int row, bool baseline) {
    if (!m_grid)
        return;
    for (int c = 0; c < m_grid->columnCount(); ++c) {
        QTableWidgetItem* it = grCellItem(m_grid, c, row, true);
        if (!it)
            continue;
        if (it->font().pixelSize() != 12)
            it->setFont(fmArialFont(12));
        if (baseline)
            it->setData(kBaselineRole, it->text());
        applyCellFlags(c, row);
    }
}

// Stores the read-only answer as an item flag, since Qt looks at ItemIsEditable before it asks the
// delegate for an editor. Header cells are left alone, and while grid events are blocked the cell
// comes out read-only.
void GridObj::applyCellFlags(int col, int row) {
    QTableWidgetItem* it = grCellItem(m_grid, col, row, false);
    if (!it || row < FixedRowCount)
        return;
    bool readOnly = true;
    OnGetCellReadOnly(col, row, readOnly);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!readOnly)
        f |= Qt::ItemIsEditable;
    it->setFlags(f);
}

// ---------------------------------------------------------------------------
// Cells and columns

int GridObj::GetTopDataRowIndex() const { return grFixedRows(m_grid); }

// Counts the rows below the header; during a fill that includes the spare row.
int GridObj::GetDataRowCount() const {
    const int n = grRowCount(m_grid);
    return grFixedRows(m_grid) > 0 ? n - 1 : n;
}

int GridObj::GetColumnCount() const { return m_grid ? m_grid->columnCount() : 0; }

QString GridObj::GetStr(int col, int row) const { return grGetCellStr(m_grid, col, row); }

// Reads the number back from the shown text, so it is no more exact than what the cell's format
// displays.
double GridObj::GetDbl(int col, int row) const { return stFmtStrToDbl(GetStr(col, row)); }

int GridObj::GetInt(int col, int row) const { return stStrToInt(GetStr(col, row)); }

// Leaves the baseline alone, so a text that differs from the filled one makes CellChanged answer
// True.
void GridObj::PutStr(int col, int row, const QString& st) {
    grPutCellStr(m_grid, st, col, row);
    applyCellFlags(col, row);
}

void GridObj::PutDbl(int col, int row, double dbl) { PutStr(col, row, numberInMode(dbl, sg2GetColRowEditMode(col, row))); }

void GridObj::PutInt(int col, int row, int n) {
    PutStr(col, row, edFormatStrByEdMode(stIntToStr(n), sg2GetColRowEditMode(col, row)));
}

bool GridObj::SelectRowByTextInCol(const QString& text, int col) { return grSelectRowByText(m_grid, text, col); }

void GridObj::ClearRow(int row) { grClearRows(m_grid, row, row); }

void GridObj::ClearRows(int firstRow, int lastRow) { grClearRows(m_grid, firstRow, lastRow); }

TEdMode GridObj::GetColEditMode(int col) const { return colDefined(col) ? ColDefArr[size_t(col)].ColEditMode : edStr; }

// The column's mode wins; edNoEdit there sends the question to the row's definition. The grid row
// number is used directly as the index: without a header row, the first data row is row 0 and uses
// definition 0.
TEdMode GridObj::sg2GetColRowEditMode(int col, int row) const {
    const TEdMode m = GetColEditMode(col);
    if (m != edNoEdit)
        return m;
    return row >= 0 && row < int(GridRowDefObjSL.size()) ? GridRowDefObjSL[size_t(row)].EditMode : edNoEdit;
}

// Follows the same column-then-row rule as the mode; anything undefined counts as read-only.
TgrReadOrEdit GridObj::sg2GetColRowReadOrEdit(int col, int row) const {
    if (!colDefined(col))
        return grRead;
    const TGridObjColDefRec& d = ColDefArr[size_t(col)];
    if (d.ColEditMode != edNoEdit)
        return d.ColReadOrEdit;
    return row >= 0 && row < int(GridRowDefObjSL.size()) ? GridRowDefObjSL[size_t(row)].ReadOrEdit : grRead;
}

// Same rule again; 0 stands for no definition as well as for no given length.
int GridObj::sg2GetColRowEditLength(int col, int row) const {
    if (!colDefined(col))
        return 0;
    const TGridObjColDefRec& d = ColDefArr[size_t(col)];
    if (d.ColEditMode != edNoEdit)
        return d.ColEditLength;
    return row >= 0 && row < int(GridRowDefObjSL.size()) ? GridRowDefObjSL[size_t(row)].EditLength : 0;
}

void GridObj::SetStdGridFonts(int col) {
    if (!m_grid)
        return;
    if (QTableWidgetItem* h = m_grid->horizontalHeaderItem(col))
        h->setFont(fmArialFont(13));
}

// Compares with the text recorded when the row was filled. A cell without an item counts as
// unchanged; one without a recorded text counts as changed as soon as it holds any text.
bool GridObj::CellChanged(int col, int row) const {
    const QTableWidgetItem* it = grCellItem(m_grid, col, row);
    if (!it)
        return false;
    return it->text() != it->data(kBaselineRole).toString();
}

void GridObj::BeforeAddItemToCellComboBox() { m_comboItems.clear(); }

void GridObj::AddItemToCellComboBox(const QString& st) { m_comboItems.append(st); }

void GridObj::AfterAddItemToCellComboBox() {}

void GridObj::CancelEdit() { grCancelEdit(m_grid); }

// Commits and closes at once, so on return the typed text has already been through CommitCellText.
void GridObj::CheckStopEditing() {
    try {
        grStopEdit(m_grid);
    } catch (...) {
        // ending an edit never stops the caller
    }
}

// The first call commits and closes; the second drops, without committing, an editor still open
// after it.
void GridObj::CheckStopEditingAndCancelEdit() {
    CheckStopEditing();
    CancelEdit();
}

// ---------------------------------------------------------------------------
// Grid events

TGridCellLayout GridObj::OnGetCellLayout(int col, int row, bool selected) const {
    // Returned as it stands while the grid is not ready or the column is unknown, leaving both
    // colours to the grid.
    TGridCellLayout layout;
    if (!GridObjInitialized || BlockGridEvents || !colInRange(col) || !colDefined(col))
        return layout;
    const TGridObjColDefRec& d = ColDefArr[size_t(col)];
    const bool header = FixedRowCount > 0 && row == 0;
    if (header)
        layout.alignment = horizontal(d.ColHeaderAlignment) | (HeaderContainsLF ? Qt::AlignTop : Qt::AlignVCenter);
    else
        layout.alignment = horizontal(d.ColDataAlignment) | Qt::AlignVCenter;
    if (header || col < FixedColumns)
        return layout;  // fixed cells keep the grid's own look
    // A grid without editable columns shows its selected row in blue. With editable columns the
    // selection is not coloured; the column's read or edit mark decides between the read-only
    // colour and white.
    if (EditColCount == 0) {
        layout.background = QColor::fromRgba(selected ? kSelectedBlue : kWhite);
        if (selected)
            layout.text = QColor::fromRgba(kBlack);
    } else {
        layout.background = QColor::fromRgba(d.ColReadOrEdit == grRead ? ReadOnlyColor : kWhite);
        layout.text = QColor::fromRgba(kBlack);
    }
    return layout;
}

// When the grid is not ready the caller's value stays, so callers pass True to be on the closed
// side. With no editable column the answer is True for all cells.
void GridObj::OnGetCellReadOnly(int col, int row, bool& readOnly) const {
    if (!GridObjInitialized || BlockGridEvents)
        return;
    readOnly = EditColCount > 0 ? sg2GetColRowReadOrEdit(col, row) != grEdit : true;
}

void GridObj::OnGetCellEditorType(int col, int row, TCellEditorType& editorType) const {
    (void)row;
    if (!GridObjInitialized || BlockGridEvents || EditColCount == 0)
        return;
    // A time column is reported as an error and keeps the editor type the caller passed in.
    const TEdMode m = GetColEditMode(col);
    if (m == edTime) {
        viErrorMsg(QStringLiteral("TTMSGridObj.SetDefaultEditor, invalid EdMode = Time"));
        return;
    }
    editorType = m == edComboBox ? etComboBox : etEdit;
}

void GridObj::OnCellEditValidateData(int col, int row, QString& cellString, bool& allow) const {
    (void)allow;
    if (!GridObjInitialized || BlockGridEvents || EditColCount == 0)
        return;
    if (FixedRowCount > 0 && row == 0)
        return;
    const TEdMode mode = sg2GetColRowEditMode(col, row);
    // Formatting comes before the cut, so the length applies to the text as it will be shown.
    QString s = edFormatStrByEdMode(cellString, mode);
    // Only texts are cut to the column's length: cutting a formatted number
    // ("$12,345,678.00" to 10 characters) would change its value.
    const int length = colDefined(col) ? ColDefArr[size_t(col)].ColEditLength : 0;
    if (length > 0 && s.size() > length && !edNumberModes(mode))
        s.truncate(length);
    cellString = s;
}

// Puts the grid's own selection mode back after a fill that ended with none. It runs from the
// event filter, before the view handles the press, so that same click already selects.
void GridObj::GridObjOnClick() {
    if (!GridObjInitialized || BlockGridEvents || !m_grid)
        return;
    if (grGetSelectionMode(m_grid) != SelectionMode)
        grSetSelectionMode(m_grid, SelectionMode);
}

void GridObj::GridObjOnExit() {
    if (!GridObjInitialized || BlockGridEvents)
        return;
    CheckStopEditing();
}

void GridObj::OnMouseEnter() { MouseInGrid = true; }

// Gives back the viewport's normal cursor, so a help cursor does not linger from the last move.
void GridObj::OnMouseLeave() {
    MouseInGrid = false;
    if (m_grid)
        m_grid->viewport()->unsetCursor();
}

// Takes grid coordinates, with y counted from the top of the header band. The help cursor shows
// over a data row's description when the column to its left holds a number above 0.
void GridObj::OnMouseMoveDescCol(double x, double y, int gridDescColIndex) {
    if (MouseInGrid) {
        MouseColIndex = grGetColAtX(m_grid, x);
        MouseRowIndex = grGetRowAtY(m_grid, y);
    } else {
        MouseColIndex = -1;
        MouseRowIndex = -1;
    }
    if (!m_grid)
        return;
    const bool dataRow = FixedRowCount > 0 ? MouseRowIndex > 0 : MouseRowIndex >= 0;
    const bool help = MouseColIndex == gridDescColIndex && dataRow && GetInt(gridDescColIndex - 1, MouseRowIndex) > 0;
    m_grid->viewport()->setCursor(help ? Qt::WhatsThisCursor : Qt::ArrowCursor);
}

void GridObj::OnFixedCellClickShowHelp(int col, int row) {
    if (FixedRowCount > 0 && row == 0)
        return;
    // The help number stands in the column left of the one clicked; a blank cell opens nothing and
    // the click just selects the row.
    const int n = GetInt(col - 1, row);
    grSelectRow(m_grid, row);
    if (n > 0) {
        ShowHelpNum(n);
        // Selects the row again, in case the current row moved while the help was shown.
        grSelectRow(m_grid, row);
    }
}

// The one way typed text gets into a cell: refuse, format, write, then signal. The baseline stays
// as filled, so CellChanged sees the edit.
void GridObj::CommitCellText(int col, int row, const QString& text) {
    if (!m_grid)
        return;
    // A number that can't be read, a date that forms none, or a value the
    // form's check refuses: the cell keeps its text and stored value, and the
    // user is told once the editor has closed (a dialog while it closes would
    // take its focus).
    const TEdMode mode = sg2GetColRowEditMode(col, row);
    // An empty date is allowed; only a date text that is not blank and forms no date counts as
    // unreadable.
    const bool unreadable = edNumberTextIsBad(text, mode) ||
                            (edDateModes(mode) && !text.trimmed().isEmpty() &&
                             edFormatStrByEdMode(text, mode) == edBadDateText);
    // The form's own check is asked only about readable text, and only when one is set; an empty
    // answer means accepted.
    const QString refused = unreadable      ? edUnreadableTextMessage(text, mode)
                            : m_cellRefusal ? m_cellRefusal(col, row, text, mode)
                                            : QString();
    if (!refused.isEmpty()) {
        // The message text is copied into the lambda, as the local is gone by the time it runs.
        // With this object as context, the call is dropped if the GridObj is destroyed first.
        QTimer::singleShot(0, this, [refused] { viInfo(refused); });
        return;
    }
    QString s = text;
    bool allow = true;
    OnCellEditValidateData(col, row, s, allow);
    if (!allow)
        return;
    grPutCellStr(m_grid, s, col, row);
    // Listeners hear of the edit at once, with the text already in the cell; cellValidated follows
    // from the timer, after the editor has had time to close.
    emit cellEdited(col, row);
    TriggerValidateTimer(&m_validateTimer, col, row);
}

void GridObj::TabToEditableCell(const QModelIndex& from, bool forward) {
    QTableWidget* g = m_grid;
    if (!g)
        return;
    const int rows = g->rowCount(), cols = g->columnCount();
    // Hidden rows and columns are skipped, and the read-only question is the one the delegate
    // asks, so a cell chosen here does open.
    const auto takesTyping = [&](int tr, int c) {
        if (g->isRowHidden(tr) || g->isColumnHidden(c))
            return false;
        bool readOnly = true;
        OnGetCellReadOnly(c, grGridRow(g, tr), readOnly);
        return !readOnly;
    };
    // Reading order: row by row, left to right.
    int at = from.isValid() ? from.row() * cols + from.column() : (forward ? -1 : rows * cols);
    // Cells are numbered in one line: with 4 columns, row 1 column 3 is 7, and the step to 8 is
    // row 2 column 0. Without a starting cell the search begins at -1 or one past the last, so the
    // first step lands on the first or last cell.
    for (at += forward ? 1 : -1; at >= 0 && at < rows * cols; at += forward ? 1 : -1) {
        if (!takesTyping(at / cols, at % cols))
            continue;
        const QModelIndex next = g->model()->index(at / cols, at % cols);
        g->setCurrentIndex(next);
        g->scrollTo(next);
        // The grid opens the cell as it becomes current; a grid that does
        // not is told to.
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !g->viewport()->isAncestorOf(focus))
            g->edit(next);
        return;
    }
    // No cell left: the next control of the window.
    for (QWidget* w = forward ? g->nextInFocusChain() : g->previousInFocusChain(); w && w != g;
         w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        // Skips the grid's own children, other windows and controls that are hidden, disabled or
        // take no Tab. The focus chain is a ring, so the loop ends on reaching the grid again.
        if (g->isAncestorOf(w) || w->window() != g->window() || !(w->focusPolicy() & Qt::TabFocus) ||
            !w->isVisible() || !w->isEnabled())
            continue;
        w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

// Passes keys on the grid and mouse events on its viewport to the handlers. Apart from Tab it
// swallows nothing, so the view still does its own work afterwards.
bool GridObj::eventFilter(QObject* watched, QEvent* event) {
    if (m_grid && watched == m_grid && event->type() == QEvent::KeyPress) {
        // Tab on the grid itself (no cell open) goes to the next cell that takes typing.
        auto* key = static_cast<QKeyEvent*>(event);
        // A grid without editable columns leaves Tab to Qt's own handling.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && EditColCount > 0) {
            TabToEditableCell(m_grid->currentIndex(),
                              key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    if (m_grid && watched == m_grid->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: GridObjOnClick(); break;
        case QEvent::MouseButtonRelease:
            // Help clicks are off while m_helpDescCol is negative.
            if (m_helpDescCol >= 0) {
                // The event's position starts below the header, so grGridPos adds the header band
                // before the row is looked up.
                const QPoint p = grGridPos(m_grid, static_cast<QMouseEvent*>(event)->position().toPoint());
                const int col = grGetColAtX(m_grid, p.x());
                const int row = grGetRowAtY(m_grid, p.y());
                if (col == m_helpDescCol && row >= 0)
                    OnFixedCellClickShowHelp(col, row);
            }
            OnMouseUp();
            break;
        case QEvent::Enter: OnMouseEnter(); break;
        case QEvent::Leave: OnMouseLeave(); break;
        case QEvent::MouseMove:
            if (m_helpDescCol >= 0) {
                const QPoint p = grGridPos(m_grid, static_cast<QMouseEvent*>(event)->position().toPoint());
                OnMouseMoveDescCol(p.x(), p.y(), m_helpDescCol);
            }
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Validation timer

void GridObj::TriggerValidateTimer(QTimer* timer, int col, int row) {
    // There is room for one cell only, and start begins the 10 ms anew: two commits within that
    // time give a single cellValidated, for the second cell.
    CellValidateCol = col;
    CellValidateRow = row;
    GridTimerStatus = gtValidatingCell;
    if (timer) {
        timer->setInterval(10);
        timer->start();
    }
}

void GridObj::CancelGridValidateTimer(QTimer* timer) {
    if (timer)
        timer->stop();
    GridTimerStatus = gtDisabled;
}

bool GridObj::ExitIfEditingFocusedCellAfterGridTimer(QTimer* timer) {
    // Read before the cancel, which sets the status to gtDisabled and would make the answer False
    // each time.
    const bool editing = GridTimerStatus == gtEditingCell;
    CancelGridValidateTimer(timer);
    return editing;
}

void GridObj::onValidateTimer() {
    // Also stops the timer, which would otherwise fire again every 10 ms. A cell being edited by
    // now holds the signal back.
    if (ExitIfEditingFocusedCellAfterGridTimer(&m_validateTimer))
        return;
    emit cellValidated(CellValidateCol, CellValidateRow);
}
