/*
 * Reads and writes single grid cells by data row, counted from 1, and column, counted from 0.
 */
#include "analysis/core/page_texts.h"

QString PageTexts::cell(const QString& grid, int row, int col) const {
    const auto it = grids.constFind(grid);
    if (it == grids.constEnd() || row < 1 || row > it->size() || col < 0)
        return {};
    const QStringList& cells = it->at(row - 1);
    return col < cells.size() ? cells.at(col) : QString();
}

void PageTexts::setCell(const QString& grid, int row, int col, const QString& text) {
    if (row < 1 || col < 0)
        return;
    QVector<QStringList>& rows = grids[grid];
    // Setting row 3 of a new grid first adds three empty rows; existing cells keep their texts.
    while (rows.size() < row)
        rows.append(QStringList());
    QStringList& cells = rows[row - 1];
    while (cells.size() <= col)
        cells.append(QString());
    cells[col] = text;
}
