// The financing and before-tax sections of the yearly buyer spreadsheet, on
// properties projected by the real engine.

#include "spreadsheets/buyer_sections.h"
#include "spreadsheets/sheet.h"

#include "model/mortgage_amounts.h"
#include "tests/spreadsheets/sheet_test_support.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

using K = TgrDollarPctYear;

class BuyerSections : public SheetTest {};

// Builds the input afresh on each call, so a test can change f.prop between calls and see other
// rows. The projected arrays are not recomputed here: a test that needs new yearly figures must
// assign f.proj = project(f.prop) first.
Sheet section(const SheetFixture& f, int s, TGridLoad load = TGridLoad::GridLoadView) {
    return buildSection(f.input(load), s, TSheetPeriod::Year);
}

// A zero number or help id is written as nothing, so an unnumbered row with help 751 starts
// "|751|". The four-argument arg() fills all places in one pass, so a percent sign inside a label
// can't be taken for a placeholder.
QString rowLine(const SheetRow& r) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(r.number ? QString::number(r.number) : QString(), r.help ? QString::number(r.help) : QString(),
             r.label, r.source);
}

// Leaves the cells out, so the golden files pin the order, numbers, help ids, labels and source
// names of the rows but no figures. The cell texts are checked in
// CellsAreTheNamedArraysYearByYear.
QString goldenText(const SheetFixture& f) {
    QString text;
    for (int s : {1, 2}) {
        text += QStringLiteral("# section %1\n").arg(s);
        for (const SheetRow& r : section(f, s).rows)
            text += rowLine(r) + QLatin1Char('\n');
    }
    return text;
}

TEST_F(BuyerSections, GoldenRowListsOfEveryFixture) {
    const QString dir = QStringLiteral(QA_TEST_DATA_DIR "/spreadsheets");
    // Only the presence of the variable counts; setting it to an empty value also turns on update
    // mode.
    const bool update = qEnvironmentVariableIsSet("QA_UPDATE_GOLDEN");
    for (const auto& [name, make] : sheetFixtureMakers()) {
        SheetFixture f = makeSheetFixture(name, make);
        const QString text = goldenText(f);
        QFile file(dir + QLatin1Char('/') + name + QStringLiteral(".txt"));
        // Update mode rewrites each file and compares nothing, so a pass in this mode says only
        // that the files could be opened. Run again without the variable to compare.
        if (update) {
            QDir().mkpath(dir);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
            continue;
        }
        // A fixture without its golden file stops the whole test here, while differing text below
        // is only recorded and the loop goes on to the next fixture.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
        // Both open calls leave out the Text flag, so line ends are compared as they lie on disk.
        // A golden file whose LF was turned into CRLF would fail although its rows are the same.
        EXPECT_EQ(QString::fromUtf8(file.readAll()), text) << qPrintable(name);
    }
}

// Every array row shows its array year by year; every value row one text.
TEST_F(BuyerSections, CellsAreTheNamedArraysYearByYear) {
    for (const auto& [name, make] : sheetFixtureMakers()) {
        SheetFixture f = makeSheetFixture(name, make);
        const SheetInput in = f.input();
        const int n = SheetColumns(in.horizon, TSheetPeriod::Year);
        ASSERT_EQ(n, 40);
        int arrayRows = 0;
        for (int s : {1, 2}) {
            const Sheet sheet = section(f, s);
            EXPECT_EQ(sheet.valueColumnCount(), n);
            for (const SheetRow& r : sheet.rows) {
                ASSERT_EQ(r.cells.size(), n) << qPrintable(r.label);
                // A row without a source name holds one typed or derived value, which must read
                // the same in each year. The rows skipped next are blank for part of the years, so
                // comparing them with their first cell would fail.
                if (r.source.isEmpty()) {
                    if (r.label.contains(QLatin1String("BOY 6")) || r.label.contains(QLatin1String("Fixed First")))
                        continue;  // the interim ARM's blanked rows
                    for (const QString& c : r.cells)
                        EXPECT_EQ(c, r.cells[0]) << qPrintable(name) << qPrintable(r.label);
                    continue;
                }
                const TDblYearArr* arr = FindSheetSourceYear(*f.proj.yar, r.source);
                ASSERT_NE(arr, nullptr) << qPrintable(r.source);
                ++arrayRows;
                for (int y = 1; y <= n; ++y) {
                    // The first five cells of these rows are blank although the array may hold
                    // figures for those years. InterimArmFixedPeriodCells checks the blanks
                    // themselves.
                    if (r.label.contains(QLatin1String("BOY 6")) && y <= 5)
                        continue;
                    // Cells count from 0 and the arrays from 1, so year 1 is cells[0] and
                    // (*arr)[1]. mid(1) drops the leading space of the label so that its sign
                    // comes first, as in "- Annual Debt Service". The expected text comes from
                    // formatCell, so this proves which array a row reads, not that the format is
                    // right.
                    ASSERT_EQ(r.cells[y - 1],
                              formatCell(r.kind, GetRowDescSign(r.label.mid(1)), (*arr)[y], f.prop.DR.cfRoundDollars))
                        << qPrintable(name) << qPrintable(r.label) << " year " << y;
                }
            }
        }
        // Without a lower bound the test could pass while comparing hardly any arrays, since rows
        // without a source take the other branch.
        EXPECT_GT(arrayRows, 15) << qPrintable(name);  // the investment's parts are values
    }
}

TEST_F(BuyerSections, PriceBlockByAnalysisType) {
    SheetFixture rvb = makeSheetFixture(QStringLiteral("rentvsbuy"));
    // Only the analysis type changes and the projection is kept, because just the choice of rows
    // is tested. For these three types the section has no price block: it opens with the
    // unnumbered separator, and the investment heading takes number 1.
    for (TcfAnalType t : {TcfAnalType::cfRentVsBuy, TcfAnalType::cfSpecHome, TcfAnalType::cfQuickAnalysis}) {
        rvb.prop.DR.cfAnalType = t;
        const Sheet s = section(rvb, 1);
        ASSERT_GE(s.rows.size(), 2u);
        EXPECT_EQ(s.rows[0].label, QStringLiteral("   "));
        EXPECT_EQ(s.rows[0].number, 0);
        EXPECT_EQ(s.rows[1].label, QStringLiteral(" INITIAL INVESTMENT"));
        EXPECT_EQ(s.rows[1].number, 1);
        EXPECT_FALSE(sheetLabels(s).contains(QStringLiteral(" PRICE")));
    }

    const SheetFixture purchase = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    const Sheet p = section(purchase, 1);
    EXPECT_EQ(sheetLabels(p).mid(0, 5), (QStringList{" PRICE", "   Purchase Price", "   Escalated Price  (BOY)",
                                                     "   Escalated Price  (EOY)", "   Price Escalator:  Appreciation"}));
    EXPECT_EQ(p.rows[1].cells[0], QStringLiteral("$200,000"));
    EXPECT_EQ(p.rows[4].help, 751);
    EXPECT_EQ(p.rows[4].cells[0], QStringLiteral("3.00 %"));

    SheetFixture grm = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    // The same property with another future value method: row 4 stays in its place but changes its
    // help id from 751 to 750 and its kind to a plain two-decimal number, where the appreciation
    // row showed "3.00 %".
    grm.prop.DR.cfUseFutureValue = TUseFutureValue::cfUseGRM;
    const Sheet g = section(grm, 1);
    EXPECT_EQ(g.rows[4].help, 750);
    EXPECT_EQ(g.rows[4].kind, K::dpyDbl2);

    const Sheet d = section(makeSheetFixture(QStringLiteral("discount")), 1);
    // With a discount the first price row changes its label and help id, and the market price
    // follows as a row of its own.
    EXPECT_EQ(d.rows[1].label, QStringLiteral("   Discounted Price"));
    EXPECT_EQ(d.rows[1].help, 985);
    EXPECT_EQ(d.rows[1].cells[0], QStringLiteral("$180,000"));
    EXPECT_EQ(d.rows[2].label, QStringLiteral("   Market Price  (BOY)"));

    const Sheet ff = section(makeSheetFixture(QStringLiteral("fixflip")), 1);
    EXPECT_EQ(sheetLabels(ff).mid(0, 6), (QStringList{" FIX AND FLIP", "   Purchase Price", "   Rehab Costs",
                                                      "   Projected Market Price", "   ", " ESCALATED PRICE"}));
    EXPECT_EQ(ff.rows[2].cells[0], QStringLiteral("$25,000"));
    // The blank row inside the block stays when printing.
    const Sheet ffPrint = section(makeSheetFixture(QStringLiteral("fixflip")), 1, TGridLoad::GridLoadPrint);
    // This row has the same three-space label as the separators that printing leaves out. Dropping
    // print rows by their label would therefore lose it.
    EXPECT_EQ(ffPrint.rows[4].label, QStringLiteral("   "));
}

TEST_F(BuyerSections, CashPurchase) {
    const Sheet s = section(makeSheetFixture(QStringLiteral("cash")), 1);
    const QStringList labels = sheetLabels(s);
    // The heading itself changes for a cash purchase, and the rows that depend on a loan are left
    // out rather than shown as zero.
    EXPECT_TRUE(labels.contains(QStringLiteral(" INITIAL INVESTMENT  100% DOWN")));
    EXPECT_FALSE(labels.contains(QStringLiteral(" + Loan Points")));
    EXPECT_FALSE(labels.contains(QStringLiteral("   Loan Amount")));
    EXPECT_FALSE(labels.contains(QStringLiteral("   Interest Rate")));
}

TEST_F(BuyerSections, OnlyMortgage1) {
    const SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    const QStringList fin = sheetLabels(section(f, 1));
    const qsizetype pt = fin.indexOf(QStringLiteral(" PRINCIPAL TRACKING"));
    // indexOf gives -1 for a missing heading, so the test stops here before a list is cut from a
    // wrong position.
    ASSERT_GE(pt, 0);
    // mid without a length runs to the end, so this also pins principal tracking as the last block
    // of the section, closed by one separator.
    EXPECT_EQ(fin.mid(pt), (QStringList{" PRINCIPAL TRACKING", "   1st Mortgage Loan Amount",
                                        " - 1st Mortgage Loan Balance (EOY)", " = Principal Paid (Interest Deferred)",
                                        "   "}));
    const QStringList bt = sheetLabels(section(f, 2));
    const qsizetype ds = bt.indexOf(QStringLiteral(" ANNUAL DEBT SERVICE"));
    ASSERT_GE(ds, 0);
    // With a single loan there is no total row: the separator follows the one payment row
    // directly.
    EXPECT_EQ(bt.mid(ds, 3), (QStringList{" ANNUAL DEBT SERVICE", "   Principal and Int. 1st Mortgage", "   "}));

    const SheetFixture both = makeSheetFixture(QStringLiteral("fixed30_both"));
    const QStringList fin2 = sheetLabels(section(both, 1));
    const qsizetype pt2 = fin2.indexOf(QStringLiteral(" PRINCIPAL TRACKING"));
    // The fifth label has five spaces. It is a different row from the three-space separators, and
    // the exact count of spaces matters in these comparisons.
    EXPECT_EQ(fin2.mid(pt2, 5), (QStringList{" PRINCIPAL TRACKING", "   1st Mortgage Loan Amount",
                                             " + 2nd Mortgage Loan Amount", " = Total Loan Amount", "     "}));
}

TEST_F(BuyerSections, TripleNetItemizedExpenses) {
    const QStringList bt = sheetLabels(section(makeSheetFixture(QStringLiteral("triple_net_itemized")), 2));
    const qsizetype ex = bt.indexOf(QStringLiteral(" ANNUAL OPERATING EXPENSES"));
    ASSERT_GE(ex, 0);
    EXPECT_EQ(bt.mid(ex, 6), (QStringList{" ANNUAL OPERATING EXPENSES", " + Property Management", " + Utilities",
                                          " + Services", " + Other Expenses", " = Annual Operating Expenses"}));
}

TEST_F(BuyerSections, ReservesAndCashFlowVariants) {
    struct Case {
        const char* fixture;
        bool reservesBlock;
        QStringList cashFlow;  // labels after the heading
        // Help id of the cash flow heading: 819 in the case without funded reserves, 813 in the
        // two cases with them.
        int headingHelp;
    };
    // The first two cases show either capital additions or the reserve rows. The test grid shows
    // both kinds together, and rehab costs too, which fixes their order relative to each other.
    const Case cases[] = {
        {"fixed30_mtg1",
         false,
         {"   Net Operating Income", " - Annual Debt Service", " - Capital Additions", " = Annual Cash Flow Before Tax"},
         819},
        {"reserves",
         true,
         {"   Net Operating Income", " - Annual Debt Service", " - Annual Funded Reserves",
          " - Funded Reserves Shortfall", " = Annual Cash Flow Before Tax"},
         813},
        {"testgrid",
         true,
         {"   Net Operating Income", " - Annual Debt Service", " - Capital Additions", " - Rehab Costs",
          " - Annual Funded Reserves", " - Funded Reserves Shortfall", " = Annual Cash Flow Before Tax"},
         813},
    };
    for (const Case& c : cases) {
        const Sheet s = section(makeSheetFixture(QString::fromLatin1(c.fixture)), 2);
        const QStringList labels = sheetLabels(s);
        EXPECT_EQ(labels.contains(QStringLiteral(" FUNDED RESERVES")), c.reservesBlock) << c.fixture;
        const qsizetype h = labels.indexOf(QStringLiteral(" ANNUAL CASH FLOW BEFORE TAX"));
        ASSERT_GE(h, 0);
        EXPECT_EQ(s.rows[size_t(h)].help, c.headingHelp) << c.fixture;
        // The slice is as long as the expected list, so both the rows and their order are
        // compared, starting right below the heading.
        EXPECT_EQ(labels.mid(h + 1, c.cashFlow.size()), c.cashFlow) << c.fixture;
        EXPECT_EQ(labels.last(), QStringLiteral("   "));  // the section end
    }
    const Sheet b = section(makeSheetFixture(QStringLiteral("fixed30_mtg1")), 2);
    const QStringList labels = sheetLabels(b);
    EXPECT_EQ(b.rows[size_t(labels.indexOf(QStringLiteral(" - Capital Additions")))].help, 822);
}

// The rows of one loan block written on their own.
struct Block {
    Sheet sheet;
    // The writer's row counter after the block was loaded. It is not the row count: the first loan
    // of fixed30_both leaves 16 rows in the sheet and the counter at 13.
    int rowNum = 0;
};

// Calls LoadBuyerMtg directly, so row positions and counts belong to one loan and don't shift with
// the price and investment blocks above it. The testGrid argument replaces whatever the fixture
// holds, and only in this local input.
Block loanBlock(const SheetFixture& f, int mtgNum, bool testGrid = false, int years = 40) {
    SheetInput in = f.input();
    in.testGrid = testGrid;
    // The horizon is given in months plus two: 40 years make 482, 10 years 122. It must be set
    // before the columns are taken from it.
    SetMaxCalcVars(years * 12 + 2, in.horizon);
    SheetLoadCtx ctx(in, false);
    Block b;
    GridYWriter w(b.sheet, SheetYearColumns(in.horizon), true, false);
    LoadBuyerMtg(ctx, w, mtgNum);
    // The counter has to be read after the load, as the loader moves it on while it writes its
    // rows into b.sheet.
    b.rowNum = w.RowNum;
    return b;
}

TEST_F(BuyerSections, FixedLoanBlocks) {
    const SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_both"));
    const Block b1 = loanBlock(f, 1);
    ASSERT_EQ(b1.sheet.rows.size(), 16u);  // the separator and 15 rows
    EXPECT_EQ(b1.sheet.rows[0].label, QStringLiteral("   "));
    EXPECT_EQ(b1.rowNum, 13);
    EXPECT_EQ(b1.sheet.rows[1].label, QStringLiteral(" 1st MTG - ") + GetMtgTypeShortStrFromDR(1, f.prop.DR));
    EXPECT_EQ(b1.sheet.rows[1].help, 1097);
    EXPECT_EQ(b1.sheet.rows[2].cells[0], QStringLiteral("$160,000"));
    // Index 39 is year 40, the last column, so this shows that the value is written across the
    // full width and not just in the first year.
    EXPECT_EQ(b1.sheet.rows[3].cells[39], QStringLiteral("80.00 %"));
    EXPECT_EQ(b1.sheet.rows[5].cells[0], QStringLiteral("30.0 Yrs"));
    const Block b2 = loanBlock(f, 2);
    // The second loan has no points row, which makes both the row count and the counter one less
    // than for the first loan.
    EXPECT_EQ(b2.sheet.rows.size(), 15u);
    EXPECT_EQ(b2.rowNum, 12);
    EXPECT_FALSE(sheetLabels(b2.sheet).contains(QStringLiteral("   Points")));

    // Points typed in dollars show as the percent of the loan they are.
    SheetFixture dollars = makeSheetFixture(QStringLiteral("fixed30_both"));
    // The percentage is cleared so that the dollar amount alone decides: 3,200 on the loan of
    // 160,000 is 2.0 %.
    dollars.prop.DR.cfMtgArr[1].MtgPointsPct = 0;
    dollars.prop.DR.cfMtgArr[1].MtgPointsDollar = 3200;
    dollars.proj = project(dollars.prop);
    const Block withDollars = loanBlock(dollars, 1);
    const QStringList labels1 = sheetLabels(withDollars.sheet);
    const int points = int(labels1.indexOf(QStringLiteral("   Points")));
    ASSERT_GE(points, 0);
    EXPECT_EQ(withDollars.sheet.rows[size_t(points)].cells[0],
              QString::number(GetMtgPointsPctFromDR(1, dollars.prop.DR), 'f', 1) + QStringLiteral(" %"));
    // The expected text above comes from GetMtgPointsPctFromDR, so if that gave zero, both sides
    // could agree on it. This line rules that out.
    EXPECT_NE(withDollars.sheet.rows[size_t(points)].cells[0], QStringLiteral("0.0 %"));

    // Extra payment and mortgage insurance bring their rows together.
    SheetFixture extra = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    extra.prop.DR.cfMtgArr[1].MtgExtraPayment = 100;
    extra.prop.DR.cfMtgArr[1].MtgPMIMonthlyPct = 0.5;
    // The extra payment and insurance change the yearly figures, so the property is projected
    // again before the block is written.
    extra.proj = project(extra.prop);
    const QStringList withExtras = sheetLabels(loanBlock(extra, 1).sheet);
    for (const char* l : {"   Extra Monthly Payment", "   Mtg. Ins. Monthly %", " + Annual Extra Paid",
                          " + Annual Mtg. Ins. Monthly", " - Annual Extra Paid"})
        EXPECT_TRUE(withExtras.contains(QString::fromLatin1(l))) << l;
    // The same on another type shows none of them.
    extra.prop.DR.cfMtgArr[1].MtgType = TcfMtgType::HardMoney;
    // The extra payment and insurance are still set in the record, but the type decides: the count
    // is back to the separator and 15 rows, the same as for hard money in RowsByMortgageType.
    EXPECT_EQ(loanBlock(extra, 1).sheet.rows.size(), 16u);
}

TEST_F(BuyerSections, NoLoanInvalidAndUnsupportedTypes) {
    SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    f.prop.DR.cfMtgArr[1].MtgType = TcfMtgType::NoLoan;
    // Without a loan the block writes nothing at all, not even its separator. The test grid goes
    // past that early end, and there the separator is all that remains.
    EXPECT_TRUE(loanBlock(f, 1).sheet.rows.empty());
    const Block lone = loanBlock(f, 1, true);
    ASSERT_EQ(lone.sheet.rows.size(), 1u);
    EXPECT_EQ(lone.sheet.rows[0].label, QStringLiteral("   "));

    // The messages are compared as a whole list below, so earlier ones must be cleared first.
    testMessages().clear();
    for (TcfMtgType t : {TcfMtgType::ArmHeloc, TcfMtgType::ArmMTA}) {
        f.prop.DR.cfMtgArr[1].MtgType = t;
        EXPECT_EQ(loanBlock(f, 1, true).sheet.rows.size(), 1u);
    }
    // Each unsupported type reports exactly one message carrying its numeric value, and the load
    // returns normally after writing the separator.
    EXPECT_EQ(testMessages().texts(), (QStringList{"Error: ShowMtgTypeError: cfGridY, LoadBuyerMtg, MtgType = 9",
                                                   "Error: ShowMtgTypeError: cfGridY, LoadBuyerMtg, MtgType = 10"}));
    // The section goes on after the lone separator.
    f.prop.DR.cfMtgArr[1].MtgType = TcfMtgType::ArmHeloc;
    // section() takes its input from the fixture, so the flag has to be set there; the argument of
    // loanBlock has no effect on it.
    f.testGrid = true;
    EXPECT_TRUE(sheetLabels(section(f, 1)).contains(QStringLiteral(" PRINCIPAL TRACKING")));
}

TEST_F(BuyerSections, RowsByMortgageType) {
    using T = TcfMtgType;
    struct Case {
        T type;
        int rows;  // after the separator
        const char* present;
        const char* absent;
    };
    // Labels are matched to the character. The interim ARM's principal row reads " -
    // AnnualPrincipal " with no inner space and one at the end, and the usual spelling must not
    // appear beside it.
    const Case cases[] = {
        {T::HardMoney, 15, "   Interest Rate", "   Index"},
        {T::FixedInterestOnly, 15, "   Amortization Period", "   Index"},
        {T::FixedInterestOnlyFirst, 16, "   Interest-only Months", "   Index"},
        {T::ArmFullyAmortized, 17, " = Fully Indexed Rate", "   Interest Rate"},
        {T::ArmInterestOnly, 17, " + Margin", "   Interest Rate"},
        {T::InterimArmInterestOnlyFirst, 17, " - AnnualPrincipal ", " - Annual Principal"},
        {T::OptionArmMinPayment, 27, "   Payment Recast this Period", " - Annual Principal"},
        {T::FixedInterestToAccrue, 15, "   Term (Due Date)", "   Index"},
        {T::FixedInterestOnlyVariable, 15, " = Annual Debt Service", "   Index"},
    };
    // One projection of a fixed loan serves all the types, since the loop looks only at the row
    // count, labels and one fixed text, not at yearly figures.
    SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    for (const Case& c : cases) {
        f.prop.DR.cfMtgArr[1].MtgType = c.type;
        const Block b = loanBlock(f, 1, true);
        const QStringList labels = sheetLabels(b.sheet);
        EXPECT_EQ(int(b.sheet.rows.size()) - 1, c.rows) << int(c.type);
        EXPECT_TRUE(labels.contains(QString::fromLatin1(c.present))) << int(c.type);
        EXPECT_FALSE(labels.contains(QString::fromLatin1(c.absent))) << int(c.type);
        // Loans that pay interest only for their whole term have no amortization, so the row stays
        // in place but shows "N.A." in place of years.
        if (c.type == T::FixedInterestOnly || c.type == T::ArmInterestOnly) {
            EXPECT_EQ(b.sheet.rows[size_t(labels.indexOf(QStringLiteral("   Amortization Period")))].cells[0],
                      QStringLiteral("N.A."));
        }
    }
    f.prop.DR.cfMtgArr[1].MtgType = T::FixedInterestOnlyFirst;
    f.prop.DR.cfMtgArr[1].MtgInterestOnlyMonths = 60;
    const Block io = loanBlock(f, 1, true);
    // Index 7 is year 8, past the 60 interest-only months that end with year 5. The setting is
    // repeated in every column, whether or not the period still runs.
    EXPECT_EQ(io.sheet.rows[size_t(sheetLabels(io.sheet).indexOf(QStringLiteral("   Interest-only Months")))].cells[7],
              QStringLiteral("60 Months"));
}

TEST_F(BuyerSections, InterimArmFixedPeriodCells) {
    SheetFixture f = makeSheetFixture(QStringLiteral("interim_arm5"));
    // Returns a reference into the block's own rows, so the Block must be kept in a variable while
    // the row is used. An unknown label gives a shared empty row, which the checks on the cell
    // count then catch.
    const auto rowOf = [](const Block& b, const QString& label) -> const SheetRow& {
        for (const SheetRow& r : b.sheet.rows)
            if (r.label == label)
                return r;
        static const SheetRow none;
        return none;
    };
    const Block b = loanBlock(f, 1);
    const SheetRow& fixed = rowOf(b, QStringLiteral("   Fixed Rate (Fixed First 5 Yrs)"));
    ASSERT_EQ(fixed.cells.size(), 40);
    // The fixed rate fills years 1 to 5 and is blank from year 6. The three rows below are the
    // exact opposite, so in any year just one of the two groups is filled.
    for (int y = 1; y <= 40; ++y)
        EXPECT_EQ(fixed.cells[y - 1].isEmpty(), y > 5) << y;
    EXPECT_EQ(fixed.cells[0], QStringLiteral("4.500 %"));
    for (const char* l : {"   Index BOY 6", " + Margin BOY 6", " = Fully Indexed Rate BOY 6"}) {
        const SheetRow& r = rowOf(b, QString::fromLatin1(l));
        ASSERT_EQ(r.cells.size(), 40) << l;
        for (int y = 1; y <= 40; ++y)
            EXPECT_EQ(r.cells[y - 1].isEmpty(), y <= 5) << l << " " << y;
    }
    // Index 5 is year 6, the first year after the fixed period and the first filled cell of the
    // row.
    EXPECT_EQ(rowOf(b, QStringLiteral(" + Margin BOY 6")).cells[5], QStringLiteral("+ 2.500 %"));

    // The year in the label is the fixed years plus one, so zero fixed years give "BOY 1". The
    // fixed rate row is still written with all 40 cells, but each is empty, and the index starts
    // in year 1.
    f.prop.DR.cfMtgArr[1].MtgArmFixedYears = 0;
    const Block zero = loanBlock(f, 1);
    const SheetRow& fixed0 = rowOf(zero, QStringLiteral("   Fixed Rate (Fixed First 0 Yrs)"));
    ASSERT_EQ(fixed0.cells.size(), 40);
    EXPECT_EQ(fixed0.cells.join(QString()), QString());
    for (const QString& c : rowOf(zero, QStringLiteral("   Index BOY 1")).cells)
        EXPECT_FALSE(c.isEmpty());

    // Fixed years beyond the grid: the index rows are empty, nothing past the row is touched.
    f.prop.DR.cfMtgArr[1].MtgArmFixedYears = 12;
    const Block shortGrid = loanBlock(f, 1, false, 10);
    EXPECT_EQ(rowOf(shortGrid, QStringLiteral("   Index BOY 13")).cells.join(QString()), QString());
    // The joined text of a row that wasn't found would be empty as well. The count of 10 proves
    // that the row exists and that its cells are blank.
    EXPECT_EQ(rowOf(shortGrid, QStringLiteral("   Index BOY 13")).cells.size(), 10);
}

TEST_F(BuyerSections, PrintHasNoSeparatorsAndTheSameNumbers) {
    const SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_both"));
    const Sheet view = section(f, 1);
    const Sheet print = section(f, 1, TGridLoad::GridLoadPrint);
    std::vector<int> viewNumbers;
    for (const SheetRow& r : view.rows) {
        // Only three-space labels are separators. The five-space row under the total loan amount
        // is kept, so its number enters both lists.
        if (r.label != QLatin1String("   "))
            viewNumbers.push_back(r.number);
    }
    std::vector<int> printNumbers;
    for (const SheetRow& r : print.rows) {
        EXPECT_NE(r.label, QStringLiteral("   "));
        printNumbers.push_back(r.number);
    }
    // Equal lists mean that leaving out separators when printing doesn't move the numbering, so a
    // row has the same number on screen and on paper.
    EXPECT_EQ(printNumbers, viewNumbers);
}

TEST_F(BuyerSections, DispatchAndColumns) {
    const SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    SheetInput in = f.input();
    // 122 months give 10 years. With the three leading columns that makes 13 columns by year and
    // 120 + 3 = 123 by month, as checked below.
    SetMaxCalcVars(10 * 12 + 2, in.horizon);
    const Sheet y = buildSection(in, 1, TSheetPeriod::Year);
    EXPECT_EQ(y.columnCount(), 13);
    EXPECT_EQ(y.headers.mid(0, 4), (QStringList{"", "Help", " ", "Year 1"}));
    EXPECT_EQ(y.headers.last(), QStringLiteral("Year 10"));
    const Sheet m = buildSection(in, 1, TSheetPeriod::Month);
    EXPECT_EQ(m.columnCount(), 123);
    EXPECT_EQ(m.headers[2], QStringLiteral(" Monthly Figures"));
    EXPECT_EQ(m.headers[3], QStringLiteral("Y 1, M 1"));
    EXPECT_EQ(m.headers.last(), QStringLiteral("Y 10, M 12"));
    EXPECT_EQ(GetTotalColCount(TInitSpreadGridHow::InitForPrintAnnual, in.horizon), 13);
    EXPECT_EQ(GetTotalColCount(TInitSpreadGridHow::InitForViewMonthly, in.horizon), 123);

    // A section number without a loader still yields a sheet with its headers, just no rows, and
    // reports nothing.
    const Sheet nine = buildSection(in, 9, TSheetPeriod::Year);
    EXPECT_EQ(nine.columnCount(), 13);
    EXPECT_TRUE(nine.rows.empty());
    EXPECT_TRUE(testMessages().messages().empty());

    // A value outside the enumeration gives zero columns and, unlike the unknown section above, an
    // error message. The check for no messages must therefore come before this call.
    EXPECT_EQ(GetTotalColCount(static_cast<TInitSpreadGridHow>(7), in.horizon), 0);
    EXPECT_TRUE(testMessages().has(QStringLiteral("Error: cfSpreadGrid, GetTotalColCount, invalid InitHow")));

    // A horizon record beyond the arrays is held to 40 year columns.
    in.horizon.MaxCalcYears = 60;
    EXPECT_EQ(SheetColumns(in.horizon, TSheetPeriod::Year), 40);
    EXPECT_EQ(SheetColumns(in.horizon, TSheetPeriod::Month), 480);
}

TEST_F(BuyerSections, TestGridFromTheSeam) {
    SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    TPropGO go(&f.prop, f.proj.ar.get(), f.proj.yar.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The flag is read while the input is made, so this input, made before the service is
    // replaced, has it off, and the one made afterwards has it on.
    EXPECT_FALSE(MakeSheetInput(go, TprMaxCalcVars, TGridLoad::GridLoadView).testGrid);
    sheetServices().testGrid = [] { return true; };
    const SheetInput in = MakeSheetInput(go, TprMaxCalcVars, TGridLoad::GridLoadPrint);
    EXPECT_TRUE(in.testGrid);
    EXPECT_EQ(in.load, TGridLoad::GridLoadPrint);
    // The input points to the caller's own property record and not to a copy, so the record must
    // outlive the input.
    EXPECT_EQ(in.prop, &f.prop);
}

}  // namespace
