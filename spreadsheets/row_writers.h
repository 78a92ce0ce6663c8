#pragma once
// The row writers of the spreadsheet: every row of every section is appended
// by one of these, in call order.
//
// Counted writers add 1 to the load's row counter and show the new number;
// blank, spacer and separator rows leave it alone. A row is built once in a
// buffer of cell texts (one per value column) and then appended. GridYWriter
// writes year cells (years 1..n) and GridMWriter month cells (months 1..12n);
// they share everything else.

#include "spreadsheets/cell_format.h"
#include "spreadsheets/sheet.h"

#include <QString>

class GridWriterBase {
public:
    // Rows go to sheet; values columns = the cells of each row.
    GridWriterBase(Sheet& sheet, int valueColumns, bool roundDollars, bool printFlag);

    Sheet& sheet() { return m_sheet; }
    int valueColumns() const { return m_n; }
    bool roundDollars() const { return m_roundDollars; }
    bool printFlag() const { return m_printFlag; }
    int RowNum = 0;  // the section's row counter

    // Appends the row as given: the number is shown unless the label is
    // blank (stBlank) or the number is 0.
    void AddGridRow(int help, int rowNum, const QString& label, QStringList cells, const QString& source = {},
                    TgrDollarPctYear kind = TgrDollarPctYear::dpyDollar);
    void AddGridTextRow(int help, const QString& label, const QString& text);
    void AddGridValueRow(int help, const QString& label, TgrDollarPctYear kind, double value);
    // A blank label gives a blank row (label three spaces, not counted).
    void AddGridHeadingRow(int help, const QString& label);
    void AddGridSpacerRow();
    void AddGridBlankRow();
    // A blank row unless flag.
    void AddGridBlockSeparator(bool flag);
    // A blank row unless the load prints.
    void AddGridSectionEnd();

    // Empties the cells of value columns first..last (1-based, clipped to the
    // row) of the row written last.
    void BlankLastRowCells(int first, int last);

protected:
    // Formats n values of a row taken from data (element 0 = column 1).
    QStringList formatValues(const double* data, int n, const QString& label, TgrDollarPctYear kind) const;
    // A counted row of count values from data; with a rate the label gets it.
    void addValuesRow(int help, const QString& label, const double* data, int count, TgrDollarPctYear kind,
                      const double* rate, const QString& source);

    Sheet& m_sheet;
    int m_n;
    bool m_roundDollars;
    bool m_printFlag;
};

class GridYWriter : public GridWriterBase {
public:
    using GridWriterBase::GridWriterBase;
    // Cell of year y = element y of the array.
    void AddGridArrayRow(int help, const QString& label, const TDblYearArr& arr, TgrDollarPctYear kind,
                         const QString& source = {});
    // As AddGridArrayRow, label "<label> @ <rate>%".
    void AddGridArrayRateRow(int help, const QString& label, const TDblYearArr& arr, TgrDollarPctYear kind,
                             double rate, const QString& source = {});
};

class GridMWriter : public GridWriterBase {
public:
    using GridWriterBase::GridWriterBase;
    void AddGridArrayRow(int help, const QString& label, const TDblMonthArr& arr, TgrDollarPctYear kind,
                         const QString& source = {});
    void AddGridArrayRateRow(int help, const QString& label, const TDblMonthArr& arr, TgrDollarPctYear kind,
                             double rate, const QString& source = {});
    // Month 1 = the value, every other month 0, as money with the sign put
    // directly in front ("-$1,200").
    void AddGridFirstMonthValueRow(int help, const QString& label, double value);
};

// "Error: cfGridYLoadError: <name>" / "Error: cfGridMLoadError: <name>".
void cfGridYLoadError(const QString& loaderName);
void cfGridMLoadError(const QString& loaderName);
