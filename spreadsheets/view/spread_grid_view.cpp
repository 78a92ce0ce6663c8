/*
 * Shows one model through two table views that share a selection: the grid itself, which scrolls
 * sideways, and a child view on top of it that keeps the number and label columns in place. Their
 * vertical scroll bars drive each other, and both viewports send mouse moves and clicks to the
 * grid. A model reset sets the column widths anew and clears m_laidOut, which makes the next
 * scrollToTopRow finish the layout before it scrolls.
 */
#include "spreadsheets/view/spread_grid_view.h"

#include "common/services.h"
#include "spreadsheets/view/sheet_model.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int NumberWidth = 27;
constexpr int LabelWidth = 220;
constexpr int ValueWidth = 92;
constexpr int RowHeight = 22;
constexpr int LabelColumn = 2;

// Both views get the same row height and the same scrolling by whole rows. The linked scroll bars
// depend on this: a value must mean the same row in each view, or labels and figures would drift
// apart.
void setUpView(QTableView* v) {
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(RowHeight);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setWordWrap(false);
    // Without tracking, mouse moves arrive only while a button is held, and eventFilter could not
    // switch the cursor on hover.
    v->viewport()->setMouseTracking(true);
}

// The view of the fixed columns: the value columns it hides never repaint it.
class FixedColumnsView : public QTableView {
public:
    using QTableView::QTableView;

protected:
    // A span that starts in columns 0 to 2 still goes to the base class, even if it reaches into
    // the hidden value columns.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override {
        if (topLeft.isValid() && topLeft.column() > LabelColumn)
            return;
        QTableView::dataChanged(topLeft, bottomRight, roles);
    }
};

}  // namespace

SpreadGridView::SpreadGridView(SheetModel* model, QWidget* parent)
    : QTableView(parent), m_model(model), m_frozen(new FixedColumnsView(this)) {
    setObjectName(QStringLiteral("SpreadGrid"));
    setModel(model);
    setUpView(this);
    // moveCursor adds pixel distances to the scroll bar's value, which is right only with
    // scrolling per pixel.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    m_frozen->setObjectName(QStringLiteral("SpreadGridFixedColumns"));
    m_frozen->setModel(model);
    // A selection model belongs to one model, so this has to follow setModel; sharing it makes a
    // row's selection and current cell agree in both views.
    m_frozen->setSelectionModel(selectionModel());
    setUpView(m_frozen);
    // The keyboard stays with the outer grid, whose moveCursor knows about the covered strip.
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    viewport()->stackUnder(m_frozen);

    // The two connections do not loop: a slider set to the value it already has emits nothing.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    // Connected after setModel, so the views have handled the reset themselves before the columns
    // are sized.
    connect(model, &QAbstractItemModel::modelReset, this, &SpreadGridView::layOutColumns);
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_laidOut = false; });
    for (QTableView* v : {static_cast<QTableView*>(this), m_frozen}) {
        v->viewport()->installEventFilter(this);
        connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { openHelpOfCell(i); });
    }
    // The model may already hold a sheet, for which no reset will come.
    layOutColumns();
}

// The label column: its design width, wider where a label needs it (a rate
// row's "@ 25.0%" included), so that no label is cut.
int SpreadGridView::labelColumnWidth() const {
    int widest = 0;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QModelIndex i = m_model->index(r, LabelColumn);
        const QVariant font = m_model->data(i, Qt::FontRole);
        const QFontMetrics fm(font.isValid() ? font.value<QFont>() : this->font());
        widest = std::max(widest, fm.horizontalAdvance(m_model->data(i, Qt::DisplayRole).toString()));
    }
    // The cell's margins on both sides of the text.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    return std::max(LabelWidth, widest + margins);
}

void SpreadGridView::layOutColumns() {
    const int n = m_model->columnCount();
    // An empty sheet has no label column to measure, so the design width stands in.
    const int labelWidth = n > LabelColumn ? labelColumnWidth() : LabelWidth;
    for (QTableView* v : {static_cast<QTableView*>(this), m_frozen}) {
        for (int c = 0; c < n; ++c) {
            const int w = c == 0 ? NumberWidth : c == 1 ? 0 : c == LabelColumn ? labelWidth : ValueWidth;
            v->setColumnWidth(c, w);
            v->setColumnHidden(c, c == 1 || (v == m_frozen && c > LabelColumn));
        }
    }
    updateFrozenGeometry();
}

int SpreadGridView::frozenWidth() const { return columnWidth(0) + columnWidth(LabelColumn); }

void SpreadGridView::updateFrozenGeometry() {
    // The height takes in the horizontal header, because the upper view shows its own header over
    // the grid's, and both must line up.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
}

void SpreadGridView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    // Cells of one row right of the fixed columns: only their place repaints.
    if (topLeft.isValid() && bottomRight.isValid() && topLeft.row() == bottomRight.row() &&
        topLeft.column() > LabelColumn) {
        // The part of the span under the fixed columns is cut off. A span from x = 150 to 425 with
        // fixed columns 247 wide repaints from 247 on; one that ends left of 247 becomes an
        // invalid rectangle and repaints nothing.
        QRect r = (visualRect(topLeft) | visualRect(bottomRight)).intersected(viewport()->rect());
        r.setLeft(std::max(r.left(), frozenWidth()));
        if (r.isValid())
            viewport()->update(r);
        return;
    }
    QTableView::dataChanged(topLeft, bottomRight, roles);
}

void SpreadGridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    updateFrozenGeometry();
}

QModelIndex SpreadGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    if (cursorAction == MoveLeft && current.column() > LabelColumn &&
        visualRect(current).topLeft().x() < frozenWidth()) {
        // Brings the cell's left edge to the border of the fixed columns. With the scroll bar at
        // 184, a cell at x = 155 and a fixed width of 247, the new value is 184 + 155 - 247 = 92.
        const int newValue = horizontalScrollBar()->value() + visualRect(current).topLeft().x() - frozenWidth();
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void SpreadGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // The fixed columns never scroll sideways to show a cell.
    if (index.column() > LabelColumn)
        QTableView::scrollTo(index, hint);
    else if (index.isValid())
        QTableView::scrollTo(m_model->index(index.row(), m_model->columnCount() > 3 ? 3 : index.column()), hint);
}

// With scrolling by whole rows the scroll bar's value is itself the index of the top row.
int SpreadGridView::topRow() const { return m_model->rowCount() > 0 ? verticalScrollBar()->value() : 0; }

void SpreadGridView::scrollToTopRow(int row) {
    const int rows = m_model->rowCount();
    if (rows <= 0)
        return;
    // The rows of a load just made are laid out first, so the range is theirs.
    if (!m_laidOut) {
        // setValue clamps to the scroll bar's present range, so with the range of the former rows
        // a valid row could be cut short. A sheet of the same shape causes no reset and skips this
        // step.
        executeDelayedItemsLayout();
        updateGeometries();
        m_laidOut = true;
    }
    if (row >= rows) {
        scrollToBottom();
        return;
    }
    verticalScrollBar()->setValue(std::max(row, 0));
}

// Both views' clicks end here, whichever column was hit; cells other than labels and rows without
// a topic are turned away with false.
bool SpreadGridView::openHelpOfCell(const QModelIndex& index) {
    if (!index.isValid() || index.column() != LabelColumn)
        return false;
    const int help = m_model->helpAt(index.row());
    if (help <= 0)
        return false;
    ShowHelpNum(help);
    return true;
}

bool SpreadGridView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        for (QTableView* v : {static_cast<QTableView*>(this), m_frozen}) {
            if (watched != v->viewport())
                continue;
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The position is relative to the viewport that got the event, so the lookup has to
            // use the view owning that viewport.
            const QModelIndex i = v->indexAt(pos);
            if (i.isValid() && i.column() == LabelColumn && m_model->helpAt(i.row()) > 0)
                v->viewport()->setCursor(Qt::WhatsThisCursor);
            else
                v->viewport()->unsetCursor();
        }
    }
    // The filter changes the cursor and nothing else; the event goes on to the base class.
    return QTableView::eventFilter(watched, event);
}
