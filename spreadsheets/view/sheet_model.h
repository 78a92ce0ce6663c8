#pragma once
// A read-only table model over a Sheet: column 0 the row number, column 1 the
// help topic, column 2 the label, then one column per year or month. The
// labels and numbers stand left, the values right; the headers are centred.

#include "spreadsheets/sheet.h"

#include <QAbstractTableModel>

class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SheetModel(QObject* parent = nullptr);

    // Replaces columns and rows in one reset; a sheet of the same columns
    // and rows (only figures differ) replaces the cells that changed, each
    // row's changed span told by dataChanged.
    void setSheet(Sheet sheet);
    const Sheet& sheet() const { return m_sheet; }
    // The help topic of a row (0 for none or a row outside the sheet).
    int helpAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    Sheet m_sheet;
};
