#pragma once
// ComparisonTable: the Compare page's figures for one year as plain values,
// the columns (row number, help topic, label, the summary column when chosen,
// one per slot and one empty column after the last) and the rows of the
// twelve sections from Copy to RETURN ON ACCUM. INVESTMENT. The grid object
// shows it and the comparison report prints it; both read it, never each
// other. Headless.
//
// Every money cell, the summary's included, is formatted with the group's
// dollar rounding (that of the property added first), whatever property is
// current.
//
// The tax rows of the three return blocks stand while any property of the
// group shows taxes; a property whose analysis hides them has an empty cell
// there (0 in the summary's average), as its totals leave the tax out, so
// each column's rows add up to its total.

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ComparisonGroup;

enum class TGroupRowKind { Sum, Average, Header, Blank };

struct TGroupTableRow {
    QString number;     // empty on a blank row
    int help = 0;       // help topic of the label
    QString label;      // with its prefix: "  ", "   + ", "   - ", "   = "
    QStringList cells;  // value cells in column order (the summary first when chosen)
    TGroupRowKind kind = TGroupRowKind::Blank;
};

struct TGroupTableColumn {
    QString heading;
    int width = 0;
    bool fixed = false;
    bool trailingCells = true;  // else leading
};

struct ComparisonTable {
    int year = 1;
    int count = 0;
    bool includeSummary = true;
    std::vector<TGroupTableColumn> columns;
    std::vector<TGroupTableRow> rows;
    // The messages of the price section (under construction, invalid type).
    QStringList messages;

    // The value columns: the summary (when chosen) and the slots 1..count.
    int printedValueColumns() const { return (includeSummary ? 1 : 0) + count; }
    QStringList headings() const;
    // The index of the nth row (from 0) with that label without its prefix; -1 when none.
    int findRow(const QString& label, int nth = 0) const;
    // The cell of a row for slot i (1..count), or the summary (slot 0); empty past the row's cells.
    QString cell(int row, int slot) const;
};

inline constexpr int kGroupNarrowColWidth = 95;

// Builds the table from the group's records. addressWidth measures an
// address for "Show Full Address" (empty: every slot column 95 wide).
ComparisonTable BuildComparisonTable(const ComparisonGroup& group, int year, bool includeSummary,
                                     const std::function<double(const QString&)>& addressWidth = {});
