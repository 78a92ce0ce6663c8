#pragma once
// The Excel export of a spreadsheet: one "xlsx" workbook with one sheet
// "Quorvane Analyzer" holding the headers and then, per row, its number, its
// label and its cells.
//
// A cell whose text is one of our money, percent or number texts is written
// as that number (parentheses negative) in a format of its decimals; its
// operator stays in the row's label. The operator is the row's description
// sign repeated in front of the value, with a blank ("- $1,200", "= (7.50 %)")
// or without one ("-$115,156", "=1.25"): one rule for every row, so a "-" row
// exports the amount it subtracts, as it shows it. Any other cell is written
// as text, as much of it as the format holds. A cell the library refuses
// fails the export.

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

// The number a cell text reads as, or nothing for a text cell. rowSign is the
// description sign of the cell's row ("+", "-", "=" or empty, GetRowDescSign):
// that sign in front of the value, glued or with a blank, is the row's
// operator, not the value's sign. Without it only "+ ", "- " and "= " (with
// their blank) are read as the operator, and a glued "-" makes the value
// negative.
std::optional<XlsxNumber> XlsxNumberOfCell(const QString& cellText, const QString& rowSign = QString());

// Writes the sheet to pathFile: first to a temporary file in the same folder,
// which replaces pathFile only once the workbook is complete. Gives nothing on
// success, else the message "The spreadsheet could not be exported to
// \"<pathFile>\".;;<reason>"; after a failure no new file is left and an old
// file of that name is unchanged.
std::optional<QString> WriteSheetXlsx(const Sheet& sheet, const QString& pathFile);

// Work files of the export: ".xlsx-export-<process id>-XXXXXX" beside the
// target. One that a killed export left (its process is gone, or it is this
// process's own: an export of this process never runs while another is under
// way) is removed by the next export into that folder, and at the start for
// the folders of exports that never finished (their folders are listed in
// "XlsxExportWork.txt" of the ini folder while they run). A work file of
// another running copy of the program is left alone; one of the earlier form
// ".xlsx-export-XXXXXX" goes once it is a minute old. The number removed.
int RemoveXlsxWorkFiles(const QString& folder);
int RemoveXlsxWorkFilesOfUnfinishedExports();
// The list file of the folders of exports under way.
QString XlsxExportWorkListPF();

// The name of the workbook's one sheet.
inline constexpr const char* XlsxSheetName = "Quorvane Analyzer";
