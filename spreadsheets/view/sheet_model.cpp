/*
 * Feeds a Sheet to Qt's table views and reports changes narrowly. setSheet compares the new sheet
 * with the one held: another shape resets the model, the same shape swaps texts row by row and
 * signals the changed spans. The reading methods answer from the held sheet, where view column c
 * stands for cell c - 3, after number, help topic and label.
 */
#include "spreadsheets/view/sheet_model.h"

#include "common/text/number_texts.h"

SheetModel::SheetModel(QObject* parent) : QAbstractTableModel(parent) {}

namespace {

// Same columns and the same rows (numbers, help topics, labels): only cell
// texts may differ.
bool sameShape(const Sheet& a, const Sheet& b) {
    // The row counts must match before the loop, which reads b.rows at the indexes of a.rows.
    if (a.headers != b.headers || a.rows.size() != b.rows.size())
        return false;
    for (size_t r = 0; r < a.rows.size(); ++r) {
        const SheetRow& x = a.rows[r];
        const SheetRow& y = b.rows[r];
        if (x.number != y.number || x.help != y.help || x.label != y.label || x.cells.size() != y.cells.size())
            return false;
    }
    return true;
}

}  // namespace

void SheetModel::setSheet(Sheet sheet) {
    if (!sameShape(m_sheet, sheet)) {
        beginResetModel();
        m_sheet = std::move(sheet);
        endResetModel();
        return;
    }
    // The same grid with new figures: each row tells the span of its cells
    // that changed, so that a view repaints those cells and nothing else.
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        SheetRow& now = m_sheet.rows[r];
        SheetRow& next = sheet.rows[r];
        // Positions within cells, -1 while no change is found. With cells 2 and 5 changed, first
        // is 2 and last is 5, so view columns 5 to 8 are signalled, the unchanged ones between
        // them included.
        int first = -1, last = -1;
        for (int c = 0; c < int(next.cells.size()); ++c)
            if (now.cells[c] != next.cells[c]) {
                if (first < 0)
                    first = c;
                last = c;
            }
        // Source and kind are outside the shape test, so they are taken over even for a row whose
        // texts all stayed the same.
        now.source = std::move(next.source);
        now.kind = next.kind;
        if (first < 0)
            continue;
        now.cells = std::move(next.cells);
        emit dataChanged(index(int(r), first + 3), index(int(r), last + 3), {Qt::DisplayRole});
    }
}

int SheetModel::helpAt(int row) const {
    if (row < 0 || row >= int(m_sheet.rows.size()))
        return 0;
    return m_sheet.rows[size_t(row)].help;
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_sheet.rows.size());
}

int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_sheet.columnCount(); }

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const SheetRow& r = m_sheet.rows[size_t(index.row())];
    const int c = index.column();
    if (role == Qt::TextAlignmentRole)
        return int((c < 3 ? Qt::AlignLeading : Qt::AlignTrailing) | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (c) {
    // A zero number or help topic shows as a blank cell, not as 0.
    case 0: return r.number ? stIntToStr(r.number) : QString();
    case 1: return r.help ? stIntToStr(r.help) : QString();
    case 2: return r.label;
    // A row may hold fewer cells than there are headers; the rest of it shows empty.
    default: return c - 3 < r.cells.size() ? r.cells[c - 3] : QString();
    }
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return m_sheet.headers[section];
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags SheetModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
