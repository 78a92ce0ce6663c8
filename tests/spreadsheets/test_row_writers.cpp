// The row writers, the block tables and the section loader frame.

#include "spreadsheets/row_writers.h"
#include "spreadsheets/sheet_blocks.h"

#include "tests/spreadsheets/sheet_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using K = TgrDollarPctYear;

// Turns row numbers into text, with an empty string for 0, so the expected lists show at a glance
// which rows are not counted.
QStringList numbers(const Sheet& s) {
    QStringList l;
    for (const SheetRow& r : s.rows)
        l << (r.number ? QString::number(r.number) : QString());
    return l;
}

// Writes the same rows to whichever writer it gets. The separator is told the print flag and the
// section end follows the writer, so the same calls give seven rows on screen and five in print.
void twoBlocks(GridYWriter& w, const TDblYearArr& arr) {
    w.AddGridHeadingRow(759, QStringLiteral("ANNUAL INCOME"));
    w.AddGridArrayRow(760, QStringLiteral("  Gross Scheduled Income"), arr, K::dpyDollar);
    w.AddGridValueRow(0, QStringLiteral("  Loan Amount"), K::dpyDollar, 1000);
    w.AddGridBlockSeparator(w.printFlag());
    w.AddGridHeadingRow(805, QStringLiteral("NET OPERATING INCOME"));
    w.AddGridTextRow(0, QStringLiteral("  Amortization Period"), QStringLiteral("N.A."));
    w.AddGridSectionEnd();
}

TEST(RowWriters, NumberingOnScreenAndInPrint) {
    TDblYearArr arr;
    // Arrays are read from index 1. The values differ by year, so a shift by one column would show
    // in the cells.
    for (int y = 1; y <= 41; ++y)
        arr[y] = 1000.0 * y;
    Sheet view;
    GridYWriter wv(view, 3, true, false);
    twoBlocks(wv, arr);
    EXPECT_EQ(numbers(view), (QStringList{"1", "2", "3", "", "4", "5", ""}));
    // RowNum holds the last number given, 5, although the sheet has seven rows.
    EXPECT_EQ(wv.RowNum, 5);

    Sheet print;
    GridYWriter wp(print, 3, true, true);
    twoBlocks(wp, arr);
    EXPECT_EQ(numbers(print), (QStringList{"1", "2", "3", "4", "5"}));

    // Labels get one leading space, cells come from years 1..n.
    const SheetRow& gsi = view.rows[1];
    EXPECT_EQ(gsi.label, QStringLiteral("   Gross Scheduled Income"));
    EXPECT_EQ(gsi.help, 760);
    EXPECT_EQ(gsi.cells, (QStringList{"$1,000", "$2,000", "$3,000"}));
    EXPECT_EQ(view.rows[2].cells, (QStringList{"$1,000", "$1,000", "$1,000"}));
    EXPECT_EQ(view.rows[5].cells, (QStringList{"N.A.", "N.A.", "N.A."}));
    EXPECT_EQ(view.rows[3].label, QStringLiteral("   "));
    EXPECT_EQ(view.rows[0].cells, (QStringList{"", "", ""}));
}

TEST(RowWriters, SpacerBlankRateAndBlanking) {
    Sheet s;
    // The third argument is false here, so amounts keep their cents: "- $100.00" below, where the
    // test above has "$1,000".
    GridYWriter w(s, 4, false, false);
    w.AddGridSpacerRow();
    w.AddGridHeadingRow(0, QStringLiteral("  "));
    TDblYearArr arr;
    arr.fill(100);
    w.AddGridArrayRateRow(0, QStringLiteral("- Cost of Sale"), arr, K::dpyDollar, 6);
    // Columns count from 1 and the range is cut at the last one: 2 to 9 on four columns blanks 2,
    // 3 and 4. The cells become empty but are not removed.
    w.BlankLastRowCells(2, 9);
    ASSERT_EQ(s.rows.size(), 3u);
    EXPECT_EQ(s.rows[0].label, QStringLiteral("     "));
    EXPECT_EQ(s.rows[0].number, 0);
    EXPECT_EQ(s.rows[1].number, 0);  // a blank heading is not counted
    EXPECT_EQ(s.rows[2].label, QStringLiteral(" - Cost of Sale @ 6.00%"));
    EXPECT_EQ(s.rows[2].number, 1);
    EXPECT_EQ(s.rows[2].cells, (QStringList{"- $100.00", "", "", ""}));
}

TEST(RowWriters, InvalidKindReportsOncePerCellAndKeepsTheRow) {
    Sheet s;
    GridYWriter w(s, 3, false, false);
    TDblYearArr arr;
    w.AddGridArrayRow(0, QStringLiteral("  x"), arr, K::dpyInt);
    w.AddGridValueRow(0, QStringLiteral("  y"), K::dpyInt, 1);
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].cells, (QStringList{"", "", ""}));
    // Two rows of three cells give six reports. An unsupported kind leaves the cells empty but
    // does not drop the row.
    EXPECT_EQ(testMessages().count(QStringLiteral("Error: GetGridStrFromRowDescAndDbl, Invalid DollarPctYear")), 6);
}

TEST(RowWriters, MonthlyRowsAndFirstMonthValue) {
    Sheet s;
    GridMWriter w(s, 24, true, false);
    TDblMonthArr arr;
    // The array holds far more months than the 24 columns shown; the writer's column count decides
    // where the row ends.
    for (int m = 1; m <= 494; ++m)
        arr[m] = m;
    w.AddGridArrayRow(716, QStringLiteral("  Monthly Principal"), arr, K::dpyDollar);
    // The amount goes into month 1 alone. Later months show a signed zero, "-$0", not an empty
    // cell.
    w.AddGridFirstMonthValueRow(0, QStringLiteral("- Down Payment"), 1200);
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].cells.size(), 24);
    EXPECT_EQ(s.rows[0].cells[23], QStringLiteral("$24"));
    EXPECT_EQ(s.rows[1].cells[0], QStringLiteral("-$1,200"));
    EXPECT_EQ(s.rows[1].cells[1], QStringLiteral("-$0"));
    EXPECT_EQ(s.rows[1].number, 2);
}

// Adds nothing to SheetTest; it groups the tests that need its setup to run a section loader.
class SectionFrame : public SheetTest {};

TEST_F(SectionFrame, AFailingSourceKeepsTheRowsWritten) {
    // Rows without an op name an array in source and are written from it. The throwing row has one
    // more after it, to show that writing stops at the failure.
    static const RowSpec rows[] = {
        {.op = RowOp::Heading, .label = "PRICE", .help = 746},
        {.op = RowOp::Value, .label = "  a", .value = [](const SheetLoadCtx&) { return 1.0; }},
        {.op = RowOp::Value, .label = "  b", .value = [](const SheetLoadCtx&) { return 2.0; }},
        {.label = "  c", .source = "cfGSIArrYear"},
        {.label = "  d", .source = "cfNOIArrYear"},
        {.op = RowOp::Value,
         .label = "  e",
         .value = [](const SheetLoadCtx&) -> double { throw std::runtime_error("source failed"); }},
        {.label = "  f", .source = "cfNOIArrYear"},
    };
    SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    testMessages().clear();
    const SheetInput in = f.input();
    SheetLoadCtx ctx(in, false);
    Sheet s;
    GridYWriter w(s, 40, true, false);
    RunSectionLoader(QStringLiteral("LoadFinancingValues"), TSheetPeriod::Year, w,
                     [&] { WriteYearRows(ctx, w, rows); });
    // The heading, a, b, c and d stay. Row e throws before it is added, and f is not reached.
    EXPECT_EQ(s.rows.size(), 5u);  // no section end after the failure
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Error: cfGridYLoadError: LoadFinancingValues")});
    EXPECT_EQ(s.rows[3].source, QStringLiteral("cfGSIArrYear"));
}

TEST_F(SectionFrame, MonthlyFailureNamesTheMonthlyLoader) {
    Sheet s;
    GridMWriter w(s, 12, true, false);
    // Throws an int, so the frame has to catch more than std::exception. The period picks the name
    // in the report: cfGridMLoadError for months, cfGridYLoadError for years.
    RunSectionLoader(QStringLiteral("LoadEquityValues"), TSheetPeriod::Month, w, [] { throw 1; });
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: cfGridMLoadError: LoadEquityValues")));
}

}  // namespace
