#pragma once
// The projection spreadsheet as data: a Sheet is what the Spreadsheets page
// shows, what the printed spreadsheet prints and what the Excel export writes.
//
// A Sheet has the header texts of its columns and its rows; a row holds its
// number (0 = none), its help topic (0 = none), its label and one cell text
// per year or month, and, for a row taken from a result array, the array's
// name (see SheetSourceName). Nothing here knows a widget.

#include "model/calendar.h"
#include "model/result_arrays.h"
#include "spreadsheets/cell_format.h"
#include "model/sheet_kinds.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class TProperty;
class TPropGO;


// The eight sections, equal to the tab index of the page's tab control.
inline constexpr int SheetSectionCount = 8;
// The loader name of each section ("LoadSummaryValues", ...).
const char* SheetSectionLoaderName(int section);
// The name a failing section of the family reports: the loader name, but
// "LoadindicatorsValues" for the owner's indicators, as that report has always read.
const char* SheetSectionFailureName(bool buyer, int section);
// The tab caption of each section ("Summary", "Financing", ...).
QString SheetSectionCaption(int section);

struct SheetRow {
    int number = 0;      // shown row number; 0 = empty cell
    int help = 0;        // help topic; 0 = none
    QString label;
    QStringList cells;   // one per value column
    QString source;      // the result array of an array row, else empty
    TgrDollarPctYear kind = TgrDollarPctYear::dpyDollar;  // of a value or array row

    bool operator==(const SheetRow&) const = default;
};

struct Sheet {
    QStringList headers;  // "", "Help", the label header, then one per value column
    std::vector<SheetRow> rows;

    int valueColumnCount() const { return int(headers.size()) - 3; }
    int columnCount() const { return int(headers.size()); }
};

// Everything a section load reads. The property decides the family (buyer or
// owner) and every choice of rows, also where the main window shows another
// property (printing, comparisons).
struct SheetInput {
    const TProperty* prop = nullptr;
    const TYearArrObj* yar = nullptr;
    const TMonthArrObj* ar = nullptr;
    TprMaxCalcVarsRec horizon;
    bool testGrid = false;         // every optional row and block
    TGridLoad load = TGridLoad::GridLoadView;
    // The sections whose tab the page shows (index = section); printing and
    // the export load every section.
    std::array<bool, SheetSectionCount> tabVisible = {true, true, true, true, true, true, true, true};
    bool hidesTaxes = false;       // GetAnalHidesTaxes of prop
};

// The input of a bundle: its property, arrays and the given horizon; the
// TestGrid switch from sheetTestGrid(); hidesTaxes from the bundle's property.
SheetInput MakeSheetInput(const TPropGO& go, const TprMaxCalcVarsRec& horizon, TGridLoad load);

// Value columns of the horizon: min(MaxCalcYears - 1, 40) years, 12 months each.
int SheetYearColumns(const TprMaxCalcVarsRec& horizon);
int SheetColumns(const TprMaxCalcVarsRec& horizon, TSheetPeriod period);

// The period of a layout; any other value shows
// "Error: cfSpreadGrid, GetTotalColCount, invalid InitHow" and gives nothing.
std::optional<TSheetPeriod> SheetPeriodOfInitHow(TInitSpreadGridHow how);
// Value columns + 3 for the layout; 0 (with the message) for an invalid one.
int GetTotalColCount(TInitSpreadGridHow how, const TprMaxCalcVarsRec& horizon);

// "", "Help", " " and "Year 1" ... (yearly) or "", "Help", " Monthly Figures"
// and "Y 1, M 1" ... (monthly).
QStringList SheetHeaders(TSheetPeriod period, int valueColumns);

// The rows of one section: the section load (row numbers from 1, the
// family's loader of the section). A section outside 0..7 gives the columns
// and no rows.
Sheet buildSection(const SheetInput& in, int section, TSheetPeriod period);

// The name a row keeps of its array: "cfGSIArrYear" for a property array,
// "MYArr[2].MtgPrincipalArrYear" for an array of mortgage 2.
QString SheetSourceName(const QString& arrayName, int mtgNum);
// The array a source name names, or nullptr (no message) for another text.
const TDblYearArr* FindSheetSourceYear(const TYearArrObj& yar, const QString& source);
const TDblMonthArr* FindSheetSourceMonth(const TMonthArrObj& ar, const QString& source);
