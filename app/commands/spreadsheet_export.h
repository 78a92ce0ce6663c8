#pragma once
// Exporting the spreadsheet to an Excel "xlsx" file: the question, the save
// dialog (its folder kept between exports), the workbook, then the notice of
// the file written or the reason it could not be.

#include <QString>

struct Sheet;
class TcfTabFm;

// The question and the dialog, then the sheet written to the chosen file.
void ExportSheet(const Sheet& sheet);
// ExportSheet of the Spreadsheets page's section on show; nothing without the page.
void ExportSpreadsheet(const TcfTabFm& fm);

// Connects "SpreadsheetExportBtn" of the Spreadsheets page to ExportSpreadsheet.
// Once, in the window's set-up.
void installSpreadsheetExportCommand(TcfTabFm& fm);

// The folder the save dialog starts in (empty: the first export).
QString& spreadsheetExportDir();
