#pragma once
// PageTexts: what one data-entry page of the main window shows, read out of
// its controls into plain values, so that the movers can apply a page to the
// property without touching a widget.
//
// Controls are keyed by their object name. A control the page reader did not
// find is absent, and a mover leaves the field it feeds alone.

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

struct PageTexts {
    // Edit boxes, combo boxes (the selected text, empty when none) and labels.
    QHash<QString, QString> texts;
    // Check boxes and radio buttons.
    QHash<QString, bool> checked;
    // Panels whose visibility a mover reads.
    QHash<QString, bool> visible;
    // Grids: data row r (from 1) is rows[r - 1]; column c is rows[r - 1][c]
    // (column 0 is the fixed column).
    QHash<QString, QVector<QStringList>> grids;
    // Edit boxes whose text the user typed since the program last wrote it
    // (a page that is built, not read, has none).
    QSet<QString> typed;
    // The picture the main window shows, when the page carries it.
    std::optional<QImage> picture;

    bool has(const QString& name) const { return texts.contains(name); }
    QString text(const QString& name) const { return texts.value(name); }
    bool hasCheck(const QString& name) const { return checked.contains(name); }
    bool isChecked(const QString& name) const { return checked.value(name, false); }
    bool isVisible(const QString& name) const { return visible.value(name, false); }
    bool wasTyped(const QString& name) const { return typed.contains(name); }

    bool hasGrid(const QString& name) const { return grids.contains(name); }
    int rowCount(const QString& grid) const { return int(grids.value(grid).size()); }
    // "" for a row or column the grid does not have.
    QString cell(const QString& grid, int row, int col) const;

    void setText(const QString& name, const QString& text) { texts.insert(name, text); }
    void setChecked(const QString& name, bool on) { checked.insert(name, on); }
    void setVisible(const QString& name, bool on) { visible.insert(name, on); }
    void setTyped(const QString& name) { typed.insert(name); }
    // Grows the grid as needed.
    void setCell(const QString& grid, int row, int col, const QString& text);
};
