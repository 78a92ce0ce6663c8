#pragma once
// The spreadsheet grid: a read-only table view over a SheetModel whose row
// number and label columns (0 and 2) stay in place while the values scroll
// sideways (a second view over the same model lies on top of them); the help
// column 1 is hidden. Over a label whose row has a help topic the mouse shows
// the help cursor, and a click opens the topic (ShowHelpNum).

#include <QTableView>

class SheetModel;

class SpreadGridView : public QTableView {
    Q_OBJECT
public:
    explicit SpreadGridView(SheetModel* model, QWidget* parent = nullptr);

    SheetModel* sheetModel() const { return m_model; }
    // The view that holds the fixed columns (for tests and the page).
    QTableView* frozenView() const { return m_frozen; }

    // The index of the top visible row (0 without rows).
    int topRow() const;
    // Scrolls so that the row is the top row; a row beyond the rows scrolls to the last one.
    void scrollToTopRow(int row);

    // The label cell of a row opens its topic when it has one; true when it did.
    bool openHelpOfCell(const QModelIndex& index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;

private:
    void layOutColumns();
    int labelColumnWidth() const;
    void updateFrozenGeometry();
    int frozenWidth() const;

    SheetModel* m_model;
    QTableView* m_frozen;
    bool m_laidOut = false;  // the rows of the last load laid out
};
