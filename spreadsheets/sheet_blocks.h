#pragma once
// Blocks of rows as tables. A RowSpec says what one row is (heading, value,
// array, rate, text, spacer, blank row, block separator or, in a monthly
// sheet, a first-month value), its label, help topic, source and cell kind,
// and when it is shown; WriteYearRows and WriteMonthRows write a table in
// order. The section loaders and the loan blocks are such tables.
//
// A monthly load reads a table's sources as month arrays: each name with
// Month for Year ("cfGSIArrYear" is read as "cfGSIArrMonth",
// "MtgLoanBalanceArrEndYear" as "MtgLoanBalanceArrEndMonth"), so that a block
// which is the same in both views is one table. A monthly table names its
// month arrays directly.

#include "spreadsheets/row_writers.h"
#include "spreadsheets/sheet.h"

#include <QString>

#include <functional>
#include <span>

struct TcfDataRec;

// What the rows of one load read.
struct SheetLoadCtx {
    SheetLoadCtx(const SheetInput& input, bool printFlag, TSheetPeriod period = TSheetPeriod::Year);

    const SheetInput& in;
    const TProperty& prop;
    const TcfDataRec& dr;
    const TYearArrObj& yar;
    const TMonthArrObj* ar;  // the month arrays; nullptr when the input has none
    TSheetPeriod period;     // of the cells being written
    bool printFlag;
    bool showAll;        // the TestGrid switch: every optional row
    int mtgNum = 1;      // the mortgage of the loan block being written
    bool inSummary = false;
};

// The month arrays of a load; throws (the loader reports it) when it has none.
const TMonthArrObj& SheetMonths(const SheetLoadCtx& ctx);

// ctx.inSummary for the time the summary writes, also when a block fails.
struct InSummaryScope {
    explicit InSummaryScope(SheetLoadCtx& c) : ctx(c) { ctx.inSummary = true; }
    ~InSummaryScope() { ctx.inSummary = false; }
    InSummaryScope(const InSummaryScope&) = delete;
    InSummaryScope& operator=(const InSummaryScope&) = delete;
    SheetLoadCtx& ctx;
};

enum class RowOp : uint8_t {
    Heading,    // AddGridHeadingRow
    Value,      // one value in every cell
    Array,      // a year array
    Rate,       // a year array, the label with its rate
    Text,       // one text (source) in every cell
    Spacer,     // AddGridSpacerRow
    Blank,      // AddGridBlankRow (also when printing)
    Separator,  // AddGridBlockSeparator with the load's print flag
    FirstMonth, // AddGridFirstMonthValueRow (monthly only): the value in month 1, zero after
};

// Cells emptied on the row just written (interim ARM fixed period).
enum class CellBlank : uint8_t { None, FixedPeriod, AfterFixedPeriod };

using SheetCond = bool (*)(const SheetLoadCtx&);
using SheetValue = double (*)(const SheetLoadCtx&);

struct RowSpec {
    RowOp op = RowOp::Array;
    const char* label = "";
    int help = 0;
    // Array and Rate rows: the array's name (a mortgage array is taken from
    // mortgage mtg, or from the block's mortgage when mtg is 0). Text rows:
    // the text.
    const char* source = nullptr;
    TgrDollarPctYear kind = TgrDollarPctYear::dpyDollar;
    SheetCond shown = nullptr;    // nullptr: always
    SheetValue value = nullptr;   // Value rows: the value; Rate rows: the rate
    int mtg = 0;
    // Computed parts (nullptr: the fixed ones above).
    QString (*labelOf)(const SheetLoadCtx&) = nullptr;
    int (*helpOf)(const SheetLoadCtx&) = nullptr;
    TgrDollarPctYear (*kindOf)(const SheetLoadCtx&) = nullptr;
    CellBlank blank = CellBlank::None;
    // Array rows of a rate of return: the year array that holds 1 in a year
    // without a result; that year's cell stays empty.
    const char* noResult = nullptr;
};

// Writes the rows of the table whose condition holds, in order. An unknown
// array name throws (the section's loader reports it), and so does a
// first-month row in a yearly table.
void WriteYearRows(SheetLoadCtx& ctx, GridYWriter& w, std::span<const RowSpec> rows);
// The same for months: cell m is month m of the array the source names with
// Month for Year (FindSheetSourceMonth); the interim ARM's fixed period is
// 12 months a year. Throws for an unknown name and for a load without month
// arrays.
void WriteMonthRows(SheetLoadCtx& ctx, GridMWriter& w, std::span<const RowSpec> rows);
// The month array name a table's source stands for: Month for every Year.
QString MonthSourceOf(const char* source);

// The section loader frame: busy cursor on, the body, the section end; a
// failure of either is caught and shown as "cfGridYLoadError: <name>"
// (monthly: cfGridMLoadError) and the rows already written stay; the busy
// cursor goes off on every path.
void RunSectionLoader(const QString& name, TSheetPeriod period, GridWriterBase& w,
                      const std::function<void()>& body);

// The switch of every optional row: the input's TestGrid flag.
bool ShowAllGridRows(const SheetLoadCtx& ctx);
// Non-zero reserves balance or shortfall within the horizon: in its years for
// a yearly load, in its months (GridHasFundedReservesMonthly) for a monthly one.
bool GridHasFundedReserves(const SheetLoadCtx& ctx);
bool GridHasFundedReservesMonthly(const SheetLoadCtx& ctx);
