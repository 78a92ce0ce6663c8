#pragma once
// The Excel export of a spreadsheet: one "xlsx" workbook with one sheet
// "Quorvane Analyzer" holding the headers and then, per row, its number, its
// label and its cells.
//
// A cell whose text is one of our money, percent or number texts is written
// as that number (parentheses negative) in a format of its decimals; its
// operator ("+ ", "- ", "= " in front) stays in the row's label. Any other
// cell is written as text, as much of it as the format holds. A cell the
// library refuses fails the export.

#include "spreadsheets/sheet.h"

#include <QString>

#include <optional>

// A cell text read as a number: its value and the Excel number format.
struct XlsxNumber {
    double value = 0;
    QString format;  // "$#,##0.00;($#,##0.00)", "0.00\" %\"", "#,##0.00", ...

    bool operator==(const XlsxNumber&) const = default;
};

// The most characters a cell of the format holds.
inline constexpr qsizetype XlsxMaxCellChars = 32767;

// A cell text as the format can hold it: the characters that XML cannot carry
// (NUL and the other control characters but tab and line breaks, U+FFFE,
// U+FFFF, half surrogate pairs) left out, and cut after XlsxMaxCellChars
// characters.
QString XlsxCellText(const QString& text);

// The number a cell text reads as, or nothing for a text cell.
std::optional<XlsxNumber> XlsxNumberOfCell(const QString& cellText);

// Writes the sheet to pathFile: first to a temporary file in the same folder,
// which replaces pathFile only once the workbook is complete. Gives nothing on
// success, else the message "The spreadsheet could not be exported to
// \"<pathFile>\".;;<reason>"; after a failure no new file is left and an old
// file of that name is unchanged.
std::optional<QString> WriteSheetXlsx(const Sheet& sheet, const QString& pathFile);

// The name of the workbook's one sheet.
inline constexpr const char* XlsxSheetName = "Quorvane Analyzer";
