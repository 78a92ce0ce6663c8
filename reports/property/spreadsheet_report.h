#pragma once
// The spreadsheet report: one section of the yearly spreadsheet for the
// chosen years, five years a page. The rows come from a Sheet built for print
// (the yearly section on the printing horizon), never from the Spreadsheets
// page, which stays as it was.
//
// A row with a label and no value in any year is a heading: the first of a
// group is the group's title line, a further one closes the group
// ("GridSectionEnd") and opens the next. A row with a blank label is a blank
// line " "; any other row is "<label>|<cell of year y>|..." for the chosen
// years, trailing "|" removed. Every row of the Sheet is read.

#include "common/text/string_list.h"
#include "reports/writer/print_vars.h"

#include <QList>
#include <QString>

class TBaseReport;
class TPropGO;
struct Sheet;

// The section titles, index = the spreadsheet's section index 0..7
// ("Annual Cash Flow Before Tax " ends with a blank); empty outside 0..7.
QString GetSpreadsheetSectionTitle(int Section);

// "<title> <copy line>" for a buyer, "Portfolio <title> <copy line>" for an
// owner; the copy line is " (<copy description>)" or empty.
QString GetSpreadsheetReportTitle(const QString& SectionTitle, const TPropGO& GO);

// The section's lines in the grid-line form of the page printer.
StringList LoadGridSectionLines(const Sheet& sheet, const QList<int>& Years);

// The Sheet of one section as it prints (the bundle's arrays, the current
// horizon, every optional row of a print load).
Sheet BuildPrintSheet(const TPropGO& GO, int Section);

// Recalculates the bundle and prints the section for the years (ascending,
// at least one) with the page footer. The page record is not read.
void PrintSpreadsheetSection(TBaseReport& R, int Section, const QList<int>& Years, TPropGO& GO, TPageRec& PageRec);
