#pragma once
// Editing grid cells the way a user does: the cell's editor is opened, its
// text replaced by typing and the edit ended, which commits it.

#include "common/ui/grid_helpers.h"
#include "tests/common/ui/input_events.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

// The open cell editor of a grid; nullptr when none.
inline QWidget* openCellEditor(QTableWidget* grid) {
    const auto children = grid->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : children)
        if (w->isVisible())
            return w;
    return nullptr;
}

// Makes the cell current and opens its editor (grid row numbering).
inline QWidget* editCell(QTableWidget* grid, int col, int row) {
    const int tr = grTableRow(grid, row);
    grid->setCurrentCell(tr, col);
    if (!openCellEditor(grid))
        grid->editItem(grid->item(tr, col));
    return openCellEditor(grid);
}

// Replaces the cell's text by typing it (an empty text erases) and commits.
inline bool typeIntoCell(QTableWidget* grid, int col, int row, const QString& text) {
    auto* le = qobject_cast<QLineEdit*>(editCell(grid, col, row));
    if (!le)
        return false;
    le->selectAll();
    if (text.isEmpty())
        pressKey(le, Qt::Key_Backspace);
    else
        typeText(le, text);
    grStopEdit(grid);
    return true;
}
