#pragma once
// Blocks of rows as tables. A RowSpec says what one row is (heading, value,
// array, rate, text, spacer, blank row or block separator), its label, help
// topic, source and cell kind, and when it is shown; WriteYearRows writes a
// table in order. The section loaders and the loan blocks are such tables.

#include "spreadsheets/row_writers.h"
#include "spreadsheets/sheet.h"

#include <QString>

#include <functional>
#include <span>

struct TcfDataRec;

// What the rows of one load read.
struct SheetLoadCtx {
    SheetLoadCtx(const SheetInput& input, bool printFlag);

    const SheetInput& in;
    const TProperty& prop;
    const TcfDataRec& dr;
    const TYearArrObj& yar;
    bool printFlag;
    bool showAll;        // the TestGrid switch: every optional row
    int mtgNum = 1;      // the mortgage of the loan block being written
    bool inSummary = false;
};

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
// array name throws (the section's loader reports it).
void WriteYearRows(SheetLoadCtx& ctx, GridYWriter& w, std::span<const RowSpec> rows);

// The section loader frame: busy cursor on, the body, the section end; a
// failure of either is caught and shown as "cfGridYLoadError: <name>"
// (monthly: cfGridMLoadError) and the rows already written stay; the busy
// cursor goes off on every path.
void RunSectionLoader(const QString& name, TSheetPeriod period, GridWriterBase& w,
                      const std::function<void()>& body);

// The switch of every optional row: the input's TestGrid flag.
bool ShowAllGridRows(const SheetLoadCtx& ctx);
// Non-zero reserves balance or shortfall within the horizon's years (months).
bool GridHasFundedReserves(const SheetLoadCtx& ctx);
bool GridHasFundedReservesMonthly(const SheetLoadCtx& ctx);
