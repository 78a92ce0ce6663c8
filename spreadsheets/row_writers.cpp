/*
 * Turns texts and numbers into finished rows of cell texts and appends them to the sheet in call
 * order. The row methods all end in AddGridRow, which fits the cells to the width fixed at
 * construction. Counted writers raise RowNum before they append, so the numbers follow the order
 * of calls, while blank, spacer and separator rows leave the counter alone. Year and month arrays
 * share one path through addValuesRow and formatValues. The sheet is held by reference and must
 * outlive the writer.
 */
#include "spreadsheets/row_writers.h"

#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/text/text_prims.h"

#include <algorithm>

namespace {

QString spaced(const QString& label) { return QLatin1Char(' ') + label; }

QStringList repeated(const QString& text, int n) {
    QStringList cells;
    cells.reserve(n);
    for (int i = 0; i < n; ++i)
        cells.append(text);  // shares the one text
    return cells;
}

}  // namespace

// A negative column count becomes 0, so the later reserve, repeat and resize calls get a valid
// size.
GridWriterBase::GridWriterBase(Sheet& sheet, int valueColumns, bool roundDollars, bool printFlag)
    : m_sheet(sheet), m_n(std::max(0, valueColumns)), m_roundDollars(roundDollars), m_printFlag(printFlag) {}

void GridWriterBase::AddGridRow(int help, int rowNum, const QString& label, QStringList cells, const QString& source,
                                TgrDollarPctYear kind) {
    SheetRow row;
    row.number = stBlank(label) ? 0 : rowNum;
    row.help = help;
    row.label = label;
    // Pads a short row with empty cells and cuts a long one, so every appended row has m_n cells.
    cells.resize(m_n);
    row.cells = std::move(cells);
    row.source = source;
    row.kind = kind;
    m_sheet.rows.push_back(std::move(row));
}

void GridWriterBase::AddGridTextRow(int help, const QString& label, const QString& text) {
    ++RowNum;
    AddGridRow(help, RowNum, spaced(label), repeated(text, m_n));
}

void GridWriterBase::AddGridValueRow(int help, const QString& label, TgrDollarPctYear kind, double value) {
    ++RowNum;
    const QString text = formatCell(kind, GetRowDescSign(label), value, m_roundDollars);
    // An empty text is taken as a failed format. The call above has already reported once, so the
    // loop starts at 1: with 5 columns it adds 4 calls, 5 in all.
    if (text.isEmpty() && m_n > 1) {
        // An invalid kind reports once per cell.
        for (int i = 1; i < m_n; ++i)
            formatCell(kind, QString(), value, m_roundDollars);
    }
    AddGridRow(help, RowNum, spaced(label), repeated(text, m_n), QString(), kind);
}

void GridWriterBase::AddGridHeadingRow(int help, const QString& label) {
    // This path leaves RowNum as it is and passes number 0, so the next counted row continues the
    // sequence without a gap.
    if (stBlank(label)) {
        AddGridRow(help, 0, QStringLiteral("   ") + label, repeated(QString(), m_n));
        return;
    }
    ++RowNum;
    AddGridRow(help, RowNum, spaced(label), repeated(QString(), m_n));
}

void GridWriterBase::AddGridSpacerRow() { AddGridRow(0, 0, QStringLiteral("     "), repeated(QString(), m_n)); }

void GridWriterBase::AddGridBlankRow() { AddGridHeadingRow(0, QString()); }

void GridWriterBase::AddGridBlockSeparator(bool flag) {
    if (!flag)
        AddGridBlankRow();
}

void GridWriterBase::AddGridSectionEnd() {
    if (!m_printFlag)
        AddGridBlankRow();
}

void GridWriterBase::BlankLastRowCells(int first, int last) {
    if (m_sheet.rows.empty())
        return;
    QStringList& cells = m_sheet.rows.back().cells;
    // Clipping keeps the index valid: 0..99 on a row of 5 cells clears columns 1 to 5, and a range
    // that is empty after clipping clears nothing.
    first = std::max(first, 1);
    last = std::min(last, int(cells.size()));
    for (int c = first; c <= last; ++c)
        cells[c - 1].clear();
}

QStringList GridWriterBase::formatValues(const double* data, int n, const QString& label,
                                         TgrDollarPctYear kind) const {
    // The sign comes from the label as the caller wrote it, before the leading space is added.
    const QString sign = GetRowDescSign(label);
    QStringList cells;
    cells.reserve(m_n);
    QString last;
    double lastValue = 0;
    for (int i = 0; i < n; ++i) {
        const double v = data[i];
        // Equal neighbours share one text: most rows repeat their values.
        if (i == 0 || v != lastValue || last.isEmpty()) {
            // An empty text is not reused, so a kind that cannot be formatted is tried again for
            // each cell, as in AddGridValueRow.
            last = formatCell(kind, sign, v, m_roundDollars);
            lastValue = v;
        }
        cells.append(last);
    }
    return cells;
}

// ---------------------------------------------------------------------------

void GridWriterBase::addValuesRow(int help, const QString& label, const double* data, int count,
                                  TgrDollarPctYear kind, const double* rate, const QString& source) {
    ++RowNum;
    const QString shown = rate ? GridRateLabel(spaced(label), *rate) : spaced(label);
    // The smaller of the two counts prevents a read past the end of the array; columns beyond it
    // are left empty by the resize in AddGridRow.
    AddGridRow(help, RowNum, shown, formatValues(data, std::min(m_n, count), label, kind), source, kind);
}

void GridYWriter::AddGridArrayRow(int help, const QString& label, const TDblYearArr& arr, TgrDollarPctYear kind,
                                  const QString& source) {
    addValuesRow(help, label, arr.data(), TDblYearArr::Count, kind, nullptr, source);
}

void GridYWriter::AddGridArrayRateRow(int help, const QString& label, const TDblYearArr& arr,
                                      TgrDollarPctYear kind, double rate, const QString& source) {
    addValuesRow(help, label, arr.data(), TDblYearArr::Count, kind, &rate, source);
}

void GridMWriter::AddGridArrayRow(int help, const QString& label, const TDblMonthArr& arr, TgrDollarPctYear kind,
                                  const QString& source) {
    addValuesRow(help, label, arr.data(), TDblMonthArr::Count, kind, nullptr, source);
}

void GridMWriter::AddGridArrayRateRow(int help, const QString& label, const TDblMonthArr& arr,
                                      TgrDollarPctYear kind, double rate, const QString& source) {
    addValuesRow(help, label, arr.data(), TDblMonthArr::Count, kind, &rate, source);
}

void GridMWriter::AddGridFirstMonthValueRow(int help, const QString& label, double value) {
    ++RowNum;
    const QString sign = GetRowDescSign(label);
    // Must stay alive until both stcfDTMNb calls below are done, since that function is not passed
    // the rounding choice.
    RoundDollarsScope scope(m_roundDollars);
    QStringList cells = repeated(sign + stcfDTMNb(0), m_n);
    // With no columns the list is empty and has no first cell to replace.
    if (m_n > 0)
        cells[0] = sign + stcfDTMNb(value);
    AddGridRow(help, RowNum, spaced(label), std::move(cells));
}

void cfGridYLoadError(const QString& loaderName) { viErrorMsg(QStringLiteral("cfGridYLoadError: ") + loaderName); }
void cfGridMLoadError(const QString& loaderName) { viErrorMsg(QStringLiteral("cfGridMLoadError: ") + loaderName); }
