// The monthly spreadsheet of a buyer analysis, sections 0 to 7, on
// properties projected by the real engine.

#include "spreadsheets/buyer_sections.h"
#include "spreadsheets/sheet.h"

#include "common/text/text_prims.h"
#include "model/desc_amount.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_type_desc.h"
#include "model/property.h"
#include "model/returns.h"
#include "tests/spreadsheets/sheet_golden.h"
#include "tests/spreadsheets/sheet_test_support.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using K = TgrDollarPctYear;

class BuyerMonthSections : public SheetTest {};

// Sections 6 and 7 are left out because they have no monthly form; a test of their own checks the
// message they give instead.
constexpr int MonthSections[] = {0, 1, 2, 3, 4, 5};

Sheet section(const SheetFixture& f, int s, TGridLoad load = TGridLoad::GridLoadView) {
    return buildSection(f.input(load), s, TSheetPeriod::Month);
}

// The buyer fixtures of the monthly sheet.
std::vector<std::pair<QString, std::function<TProperty()>>> monthFixtureMakers() {
    // Takes a maker of the shared list by name. The function is returned as a copy, since the list
    // is a temporary that ends with the loop. An unknown name gives an empty function, which
    // throws when makeSheetFixture calls it.
    const auto shared = [](const char* name) {
        for (const auto& [n, make] : sheetFixtureMakers()) {
            if (n == QLatin1String(name))
                return make;
        }
        return std::function<TProperty()>();
    };
    // The names double as the names of the golden files, so a renamed or added entry needs its
    // file under buyer_month as well.
    return {
        {QStringLiteral("fixed_both_extra_pmi"),
         [] {
             // Loan 1 carries the extra payment and the mortgage insurance, loan 2 neither. The
             // tests use this to see that the additional rows appear in the block of loan 1 only.
             TProperty p = referenceR1();
             TMortgage& m1 = p.DR.cfMtgArr[1];
             m1.MtgExtraPayment = 100;
             m1.MtgPMIMonthlyPct = 0.5;
             secondFixedLoan(p.DR, 20000);
             return p;
         }},
        {QStringLiteral("cash"), shared("cash")},
        {QStringLiteral("interim_arm5"), shared("interim_arm5")},
        {QStringLiteral("option_arm"),
         [] {
             TProperty p = referenceR1();
             TMortgage& m1 = p.DR.cfMtgArr[1];
             m1.MtgType = TcfMtgType::OptionArmMinPayment;
             m1.MtgArmIndex = 3.5;
             m1.MtgArmMargin = 2.5;
             m1.MtgArmMinPmtStartRate = 1.5;
             m1.MtgArmPmtAdjustMonths = 12;
             m1.MtgArmPmtChangeCap = 7.5;
             m1.MtgArmPmtRecastYears = 5;
             m1.MtgArmNegAmortCapPct = 110;
             m1.MtgArmCap = 11;
             return p;
         }},
        {QStringLiteral("fixflip"), shared("fixflip")},
        {QStringLiteral("discount"), shared("discount")},
        {QStringLiteral("hides_taxes"),
         [] {
             TProperty p = referenceR1();
             p.DR.cfAnalHidesTaxes = true;
             return p;
         }},
        {QStringLiteral("reserves"), shared("reserves")},
        {QStringLiteral("triple_net_itemized"), shared("triple_net_itemized")},
        {QStringLiteral("testgrid"), shared("testgrid")},
    };
}

SheetFixture monthFixture(const QString& name) {
    for (const auto& [n, make] : monthFixtureMakers()) {
        if (n == name)
            return makeSheetFixture(n, make);
    }
    // Unlike makeSheetFixture, this lookup reports an unknown name as a test failure before it
    // returns the empty fixture.
    ADD_FAILURE() << qPrintable(name);
    return {};
}

// Headings are recognised by their shape: no source, a label that is not blank and no text in any
// cell. A value row such as "   Down Payment" has no source either, but its filled cells keep it
// out.
QStringList headings(const Sheet& s) {
    QStringList l;
    for (const SheetRow& r : s.rows) {
        if (r.source.isEmpty() && !stBlank(r.label) && r.cells.join(QString()).isEmpty())
            l << r.label;
    }
    return l;
}

// Counts matches from 0: the decrement runs only when the label is equal, so with nth = 1 the
// first match turns it to 0 and the second is returned. The pointer leads into s, which must be a
// named sheet that lives as long as the pointer is used. It is null when there are too few
// matches.
const SheetRow* rowOf(const Sheet& s, const QString& label, int nth = 0) {
    for (const SheetRow& r : s.rows) {
        if (r.label == label && nth-- == 0)
            return &r;
    }
    return nullptr;
}

// Counts like rowOf but gives a position, for tests that look at the neighbours of a row. The -1
// for a missing row has to be caught before the result is cast to size_t, where it would become a
// huge index.
qsizetype indexOf(const Sheet& s, const QString& label, int nth = 0) {
    for (size_t i = 0; i < s.rows.size(); ++i) {
        if (s.rows[i].label == label && nth-- == 0)
            return qsizetype(i);
    }
    return -1;
}

// The interim ARM's cells emptied by its fixed period (5 years: 60 months).
bool interimArmBlank(const SheetRow& r, int month) {
    // The two groups of rows complement each other: at month 60 the fixed rate is filled and the
    // "BOY 6" rows are empty, at month 61 it is the other way round. Both labels contain the
    // number of years, so this function fits a fixed period of 5 years only.
    if (r.label.contains(QLatin1String("Fixed First 5 Yrs")))
        return month > 60;
    if (r.label.contains(QLatin1String("BOY 6")))
        return month <= 60;
    return false;
}

// The rows of one monthly loan block written on their own.
Sheet monthLoanBlock(const SheetFixture& f, int mtgNum, bool testGrid = false, int years = 40) {
    // Calls the loan loader directly, so the sheet holds this one block and nothing of the section
    // around it. The horizon of the input is replaced before the context and the writer are made,
    // because both are built from it: years = 10 gives 122 and a grid of 120 months. The loader
    // does not run inside RunSectionLoader here, so an exception would reach the test itself.
    SheetInput in = f.input();
    in.testGrid = testGrid;
    SetMaxCalcVars(years * 12 + 2, in.horizon);
    SheetLoadCtx ctx(in, false, TSheetPeriod::Month);
    Sheet s;
    GridMWriter w(s, SheetColumns(in.horizon, TSheetPeriod::Month), true, false);
    BuyerMonth::LoadBuyerMtg(ctx, w, mtgNum);
    return s;
}

// All six sections of a fixture go into one text with a line "# section n" before each, so a row
// that moves from one section to another changes the file even if the order of the rows stays the
// same. A file that cannot be opened ends only expectGolden, and the loop goes on with the next
// fixture.
TEST_F(BuyerMonthSections, GoldenRowListsOfEveryFixture) {
    const QString dir = QStringLiteral(QA_TEST_DATA_DIR "/spreadsheets/buyer_month");
    for (const auto& [name, make] : monthFixtureMakers()) {
        const SheetFixture f = makeSheetFixture(name, make);
        QString text;
        for (int s : MonthSections) {
            text += QStringLiteral("# section %1\n").arg(s);
            for (const SheetRow& r : section(f, s).rows)
                text += sheetRowLine(r) + QLatin1Char('\n');
        }
        expectGolden(dir, name, text);
    }
}

TEST_F(BuyerMonthSections, CellsAreTheNamedArraysMonthByMonth) {
    for (const auto& [name, make] : monthFixtureMakers()) {
        const SheetFixture f = makeSheetFixture(name, make);
        int arrayRows = 0;
        for (int s : MonthSections) {
            const Sheet sheet = section(f, s);
            EXPECT_EQ(sheet.valueColumnCount(), 480);
            // interimArmBlank can be passed for every fixture because it goes by labels with a
            // fixed period of 5 years. Passing it also matters for rows without a source: when
            // month 1 is empty, as in the "BOY 6" rows, the expected text is taken from the last
            // month instead.
            arrayRows +=
                expectCellsAreArrayMonths(sheet, *f.proj.ar, f.prop.DR.cfRoundDollars, name, {}, interimArmBlank);
        }
        // Guards against a check that passes because it compared nothing: rows without a source
        // are not counted, so a sheet that lost its sources would fall below this number.
        EXPECT_GT(arrayRows, 80) << qPrintable(name);
    }
}

TEST_F(BuyerMonthSections, ATenYearHorizonHasOneHundredTwentyMonths) {
    const SheetFixture f = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    SheetInput in = f.input();
    // 10 * 12 + 2 = 122 gives 120 month columns. The sheet has 123 columns in all, as three stand
    // in front of the values, and the last header names month 12 of year 10.
    SetMaxCalcVars(10 * 12 + 2, in.horizon);
    for (int s : MonthSections) {
        const Sheet sheet = buildSection(in, s, TSheetPeriod::Month);
        EXPECT_EQ(sheet.columnCount(), 123) << s;
        EXPECT_EQ(sheet.headers.last(), QStringLiteral("Y 10, M 12"));
        ASSERT_FALSE(sheet.rows.empty()) << s;
        for (const SheetRow& r : sheet.rows)
            EXPECT_EQ(r.cells.size(), 120) << s << qPrintable(r.label);
        EXPECT_GT(expectCellsAreArrayMonths(sheet, *f.proj.ar, true, QStringLiteral("10 years")), 5) << s;
    }
    // A horizon record beyond the arrays: 480 months, never a month past 494.
    in.horizon.MaxCalcYears = 60;
    // 60 years would ask for 60 * 12 = 720 columns; the grid has to stop at 480, in the count and
    // in the cells of each row.
    const Sheet longest = buildSection(in, 2, TSheetPeriod::Month);
    EXPECT_EQ(longest.valueColumnCount(), 480);
    for (const SheetRow& r : longest.rows)
        EXPECT_EQ(r.cells.size(), 480);
}

TEST_F(BuyerMonthSections, InvestmentValuesStandInEveryMonth) {
    const SheetFixture f = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    const Sheet fin = section(f, 1);
    const qsizetype h = indexOf(fin, QStringLiteral(" INITIAL INVESTMENT"));
    // The heading must exist and must not be the first row, because the price block comes before
    // it.
    ASSERT_GE(h, 1);
    EXPECT_EQ(fin.rows[size_t(h)].help, 752);
    struct Case {
        const char* label;
        int help;
        double value;
    };
    // What the buyer brings: the down payment with the second loan taken off,
    // the costs no loan finances; the rows add up to the sale investment.
    const TInitialInvestmentParts parts = GetInitialInvestmentParts(f.prop);
    ASSERT_EQ(parts.pmiUpFront, 0);  // mortgage 1 finances its insurance
    // The order counts: the loop below expects these rows directly under the heading, case i at h
    // + 1 + i, so a row added to the sheet in between shifts all later cases.
    const Case cases[] = {
        {"   Down Payment", 754, parts.downPayment},
        {" + Closing Costs", 755, parts.closingCosts},
        {" + Loan Points", 756, parts.points},
        {" + Other Costs", 757, parts.otherCosts},
        {" + Rehab Costs", 757, parts.rehab},
        {" = Sale Investment", 758, f.prop.CO.cfInitialInvestment},
    };
    // The parts are compared with the stored investment exactly, without a tolerance, which makes
    // the last row the true sum of the five above it.
    EXPECT_EQ(parts.Total(), f.prop.CO.cfInitialInvestment);
    EXPECT_EQ(parts.downPayment, GetTotalDownPmt(f.prop.DR) - f.prop.DR.cfMtgArr[2].MtgLoanAmountNotInclude);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const SheetRow& r = fin.rows[size_t(h) + 1 + i];
        EXPECT_EQ(r.label, QString::fromLatin1(cases[i].label));
        EXPECT_EQ(r.help, cases[i].help) << cases[i].label;
        EXPECT_TRUE(r.source.isEmpty());
        const QString text = formatCell(K::dpyDollar, GetRowDescSign(r.label.mid(1)), cases[i].value, true);
        // Counting the text instead of comparing cell by cell: 480 hits mean that the value stands
        // in every month of the 40 years.
        EXPECT_EQ(r.cells.count(text), 480) << cases[i].label;
    }
    EXPECT_EQ(rowOf(fin, QStringLiteral("   Down Payment"))->cells[0], QStringLiteral("$20,000"));  // 40,000 less the 20,000 loan
    // A cash purchase has no loan points, no loan block and one loan balance row.
    const Sheet cash = section(monthFixture(QStringLiteral("cash")), 1);
    const QStringList labels = sheetLabels(cash);
    EXPECT_FALSE(labels.contains(QStringLiteral(" + Loan Points")));
    EXPECT_TRUE(labels.contains(QStringLiteral(" INITIAL INVESTMENT  100% DOWN")));
    EXPECT_FALSE(labels.contains(QStringLiteral(" = Monthly Debt Service")));
    // The list of headings is compared as a whole, so a loan heading that slipped into the sheet
    // of a cash purchase would fail here too.
    EXPECT_EQ(headings(cash), (QStringList{" PRICE", " INITIAL INVESTMENT  100% DOWN", " PRINCIPAL TRACKING"}));
}

TEST_F(BuyerMonthSections, PriceAndPrincipalTracking) {
    const SheetFixture f = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    const Sheet fin = section(f, 1);
    EXPECT_EQ(sheetLabels(fin).mid(0, 5),
              (QStringList{" PRICE", "   Purchase Price", "   Escalated Price  (BOM)", "   Escalated Price  (EOM)",
                           "   Price Escalator:  Appreciation"}));
    EXPECT_EQ(fin.rows[2].source, QStringLiteral("cfAppreciatedPriceArrBeginMonth"));
    EXPECT_EQ(fin.rows[3].help, 1078);
    EXPECT_EQ(fin.rows[4].source, QStringLiteral("cfFutureValueArrMonth"));
    EXPECT_EQ(fin.rows[4].kind, K::dpyPct2);
    const qsizetype pt = indexOf(fin, QStringLiteral(" PRINCIPAL TRACKING"));
    ASSERT_GE(pt, 0);
    QStringList tracking;
    // Collects up to the last row, so the comparison below also proves that nothing follows the
    // tracking block.
    for (size_t i = size_t(pt); i < fin.rows.size(); ++i)
        tracking << sheetRowLine(fin.rows[i]);
    // Two kinds of blank rows occur: the one with five spaces divides a block from within, the one
    // with three spaces closes it. Neither has a number, so the numbering runs on from 46 to 47
    // across the gap.
    EXPECT_EQ(tracking,
              (QStringList{
                  "43|1049| PRINCIPAL TRACKING|",
                  "44|1051|   1st Mortgage Loan Amount|",
                  "45|1052| + 2nd Mortgage Loan Amount|",
                  "46|1053| = Sale Loan Amount|",
                  "||     |",
                  "47|1054| - 1st Mortgage Loan Balance (EOM)|MYArr[1].MtgLoanBalanceArrEndMonth",
                  "48|1067| - 2nd Mortgage Loan Balance (EOM)|MYArr[2].MtgLoanBalanceArrEndMonth",
                  "49|1050| = Principal Paid (Interest Deferred)|cfAllMtgPrincipalPaidInterestDeferredArrMonth",
                  "||   |",
              }));
    // Cell 479 is month 480. The row has no source, and its amount still has to stand in the last
    // month, when the loans themselves may long be paid.
    EXPECT_EQ(rowOf(fin, QStringLiteral(" = Sale Loan Amount"))->cells[479],
              formatCell(K::dpyDollar, QStringLiteral("="), GetTotalLoanAmount(f.prop.DR), true));

    const Sheet discount = section(monthFixture(QStringLiteral("discount")), 1);
    // The same rows carry other help topics and labels here: an analysis of type cfDiscount starts
    // from the market price instead of an escalated purchase price.
    EXPECT_EQ(discount.rows[1].help, 985);
    EXPECT_EQ(discount.rows[2].label, QStringLiteral("   Market Price  (BOM)"));
    const QStringList flip = sheetLabels(section(monthFixture(QStringLiteral("fixflip")), 1));
    // Fix and flip splits the price rows into two blocks, each closed by its blank row, so the
    // escalation starts only at the sixth row.
    EXPECT_EQ(flip.mid(0, 10),
              (QStringList{" FIX AND FLIP", "   Purchase Price", "   Rehab Costs", "   Projected Market Price", "   ",
                           " ESCALATED PRICE", "   Market Price  (BOM)", "   Market Price  (EOM)",
                           "   Price Escalator:  Appreciation", "   "}));
}

TEST_F(BuyerMonthSections, FixedLoanWithExtraPaymentAndMortgageInsurance) {
    const SheetFixture f = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    const Sheet b = monthLoanBlock(f, 1);
    const QStringList l = sheetLabels(b);
    // The first ten rows are the terms of the loan. From the eleventh on come the payment and the
    // balance, and comparing to the end shows that the block written alone has no closing
    // separator.
    EXPECT_EQ(l.mid(10),
              (QStringList{"     ", "   Monthly Principal", " + Monthly Interest", " + Monthly Extra Paid",
                           " + Mtg. Ins. Monthly", " = Monthly Debt Service", "     ", "   Loan Balance  (BOM)",
                           " - Monthly Principal", " - Annual Extra Paid", " = Loan Balance  (EOM)"}));
    EXPECT_EQ(rowOf(b, QStringLiteral(" + Monthly Extra Paid"))->help, 0);
    EXPECT_EQ(rowOf(b, QStringLiteral(" + Monthly Extra Paid"))->source,
              QStringLiteral("MYArr[1].MtgExtraPaymentArrMonth"));
    EXPECT_EQ(rowOf(b, QStringLiteral(" - Annual Extra Paid"))->help, 1123);
    EXPECT_EQ(rowOf(b, QStringLiteral(" + Mtg. Ins. Monthly"))->help, 1335);
    EXPECT_EQ(rowOf(b, QStringLiteral(" + Mtg. Ins. Monthly"))->source,
              QStringLiteral("MYArr[1].MtgPMIMonthlyDollarsArrMonth"));
    EXPECT_EQ(rowOf(b, QStringLiteral("   Extra Monthly Payment"))->cells[479], QStringLiteral("$100"));
    EXPECT_EQ(rowOf(b, QStringLiteral("   Interest Rate"))->source, QStringLiteral("MYArr[1].MtgInterestPctArrMonth"));

    // The debt service rows are the payment of each month.
    const TDblMonthArr& pay1 = f.proj.ar->MMArr[1].MtgDebtSvcArrMonth;
    // The source text says MYArr although the month object keeps these values in MMArr; the cells
    // are therefore compared with MMArr[1] directly, not only by the name of the source.
    const SheetRow* ds = rowOf(b, QStringLiteral(" = Monthly Debt Service"));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->help, 706);
    EXPECT_EQ(ds->source, QStringLiteral("MYArr[1].MtgDebtSvcArrMonth"));
    // These months cover the start, the last month of year 1, the first of year 2 and the end of a
    // 30-year span. The arrays count months from 1 and the cells from 0, hence m - 1.
    for (int m : {1, 2, 12, 13, 360})
        EXPECT_EQ(ds->cells[m - 1], formatCell(K::dpyDollar, QStringLiteral("="), pay1[m], true)) << m;
    // Catches a yearly total in a monthly array. With 12,000 a year a month is about 1,000, well
    // under 12,000 / 6 = 2,000, while the total itself would fail.
    EXPECT_LT(pay1[1], f.proj.yar->MYArr[1].MtgAnnualDebtSvcArrYear[1] / 6);
    const Sheet bt = section(f, 2);
    EXPECT_EQ(rowOf(bt, QStringLiteral("   Principal and Int. 1st Mortgage"))->source,
              QStringLiteral("MYArr[1].MtgDebtSvcArrMonth"));
    EXPECT_EQ(rowOf(bt, QStringLiteral(" + Principal and Int. 2nd Mortgage"))->source,
              QStringLiteral("MYArr[2].MtgDebtSvcArrMonth"));
    const SheetRow* total = rowOf(bt, QStringLiteral(" = Monthly Debt Service"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->help, 812);
    EXPECT_EQ(total->source, QStringLiteral("cfAllMtgAnnualDebtSvcArrMonth"));

    // Mortgage 2 has its own rows and no points.
    const QStringList l2 = sheetLabels(monthLoanBlock(f, 2));
    // The extra payment was set on loan 1 only, so its row must not appear here, while the balance
    // rows do.
    EXPECT_FALSE(l2.contains(QStringLiteral("   Points")));
    EXPECT_FALSE(l2.contains(QStringLiteral(" + Monthly Extra Paid")));
    EXPECT_TRUE(l2.contains(QStringLiteral(" = Loan Balance  (EOM)")));
}

TEST_F(BuyerMonthSections, InterimArmBlanksByMonths) {
    SheetFixture f = monthFixture(QStringLiteral("interim_arm5"));
    const Sheet b = monthLoanBlock(f, 1);
    const SheetRow* fixed = rowOf(b, QStringLiteral("   Fixed Rate (Fixed First 5 Yrs)"));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(fixed->cells.size(), 480);
    for (int m = 1; m <= 480; ++m)
        EXPECT_EQ(fixed->cells[m - 1].isEmpty(), m > 60) << m;
    // Cell 59 is month 60, the last one at the fixed rate; the margin below is read from cell 60,
    // month 61, the first one it applies to.
    EXPECT_EQ(fixed->cells[59], QStringLiteral("4.500 %"));
    for (const char* l : {"   Index BOY 6", " + Margin BOY 6", " = Fully Indexed Rate BOY 6"}) {
        const SheetRow* r = rowOf(b, QString::fromLatin1(l));
        ASSERT_NE(r, nullptr) << l;
        for (int m = 1; m <= 480; ++m)
            EXPECT_EQ(r->cells[m - 1].isEmpty(), m <= 60) << l << " " << m;
    }
    EXPECT_EQ(rowOf(b, QStringLiteral(" + Margin BOY 6"))->cells[60], QStringLiteral("+ 2.500 %"));
    EXPECT_EQ(rowOf(b, QStringLiteral("   Index BOY 6"))->source,
              QStringLiteral("MYArr[1].MtgFloatingIndexPctArrMonth"));
    const QStringList l = sheetLabels(b);
    // The label is matched exactly as the sheet writes it, without the space in the middle and
    // with one at the end; the form with the usual spacing belongs to other loan types.
    EXPECT_TRUE(l.contains(QStringLiteral(" - MonthlyPrincipal ")));
    EXPECT_FALSE(l.contains(QStringLiteral(" - Monthly Principal")));

    // A fixed period beyond a short grid empties every index cell and touches nothing else.
    f.prop.DR.cfMtgArr[1].MtgArmFixedYears = 12;
    // 12 fixed years are 144 months, more than the 120 of this grid, so the index rows stay empty
    // to the end and the fixed rate fills every cell. The label follows the property, 12 + 1 = 13.
    // The projection is still the one made with 5 years, which does no harm because only labels
    // and empty cells are checked.
    const Sheet shortGrid = monthLoanBlock(f, 1, false, 10);
    EXPECT_EQ(rowOf(shortGrid, QStringLiteral("   Index BOY 13"))->cells.join(QString()), QString());
    EXPECT_EQ(rowOf(shortGrid, QStringLiteral("   Index BOY 13"))->cells.size(), 120);
    EXPECT_EQ(rowOf(shortGrid, QStringLiteral("   Fixed Rate (Fixed First 12 Yrs)"))->cells.count(QString()), 0);
    // A stored count far beyond the arrays does not overflow into months.
    for (const int32_t years : {std::numeric_limits<int32_t>::max(), -3}) {
        // The largest 32-bit number times 12 does not fit into 32 bits, and a wrapped product
        // could land inside the grid. A negative count has to act like no fixed period at all.
        f.prop.DR.cfMtgArr[1].MtgArmFixedYears = years;
        const Sheet odd = monthLoanBlock(f, 1);
        const bool beyond = years > 0;
        for (const SheetRow& r : odd.rows) {
            // Compared by the start of the label only, since the rest contains the number of
            // years, which is different in each round.
            if (r.label.startsWith(QLatin1String("   Fixed Rate"))) {
                EXPECT_EQ(r.cells.count(QString()), beyond ? 0 : 480) << years;
            }
            if (r.label.startsWith(QLatin1String("   Index BOY"))) {
                EXPECT_EQ(r.cells.count(QString()), beyond ? 480 : 0) << years;
            }
        }
    }
}

TEST_F(BuyerMonthSections, RowsByMortgageType) {
    using T = TcfMtgType;
    struct Case {
        T type;
        int rows;  // after the separator
        const char* present;
        const char* absent;
    };
    // Each case names a label that belongs to its type and one that must be missing, so mixing up
    // the branches of two types is noticed even when their row counts agree. InterimArmFixedFirst
    // is not among them: its labels do contain "BOY", which the last check of the loop forbids.
    const Case cases[] = {
        {T::HardMoney, 15, "   Interest Rate", "   Index"},
        {T::FixedInterestOnly, 15, "   Amortization Period", "   Index"},
        {T::FixedInterestOnlyFirst, 16, "   Interest-only Months", "   Index"},
        {T::ArmFullyAmortized, 17, " = Fully Indexed Rate", "   Interest Rate"},
        {T::ArmInterestOnly, 17, " + Margin", "   Interest Rate"},
        {T::InterimArmInterestOnlyFirst, 17, " - MonthlyPrincipal ", " - Monthly Principal"},
        {T::OptionArmMinPayment, 27, "   Minimum Monthly Debt Service", " - Monthly Principal"},
        {T::FixedInterestToAccrue, 15, "   Term (Due Date)", "   Index"},
        {T::FixedInterestOnlyVariable, 15, " = Monthly Debt Service", " = Annual Debt Service"},
    };
    SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    for (const Case& c : cases) {
        // Only the type changes from case to case; the arrays still come from the fixed loan. The
        // test can therefore judge which rows are written, but not their numbers.
        f.prop.DR.cfMtgArr[1].MtgType = c.type;
        const Sheet b = monthLoanBlock(f, 1, true);
        const QStringList labels = sheetLabels(b);
        // The block is loaded with testGrid on, which puts one separator row in front of it; the
        // subtraction takes that row out of the count.
        EXPECT_EQ(int(b.rows.size()) - 1, c.rows) << int(c.type);
        EXPECT_TRUE(labels.contains(QString::fromLatin1(c.present))) << int(c.type);
        EXPECT_FALSE(labels.contains(QString::fromLatin1(c.absent))) << int(c.type);
        for (const QString& l : labels)
            EXPECT_FALSE(l.contains(QLatin1String("BOY")) || l.contains(QLatin1String("EOY"))) << qPrintable(l);
    }
    // The option ARM's tracking rows by month.
    const Sheet opt = section(monthFixture(QStringLiteral("option_arm")), 1);
    const qsizetype cap = indexOf(opt, QStringLiteral("   Negative Amortization Cap"));
    ASSERT_GE(cap, 0);
    QStringList after;
    // Takes the 11 rows after the cap, cap + 1 to cap + 11: two tracking rows, the payment part,
    // the balance part and the blanks that close each group.
    for (size_t i = size_t(cap) + 1; i < size_t(cap) + 12; ++i)
        after << sheetRowLine(opt.rows[i]);
    EXPECT_EQ(after, (QStringList{
                         "29|1180|   Loan Balance Tracking (BOM)|MYArr[1].LoanBalanceTrackingPctArrMonth",
                         "30|1121|   Payment Recast this Period|MYArr[1].MtgMinPmtWasRecastArrMonth",
                         "||     |",
                         "31|1125|   Minimum Monthly Debt Service|MYArr[1].MtgDebtSvcArrMonth",
                         "32|1126| - Monthly Interest|MYArr[1].MtgInterestArrMonth",
                         "33|1127| = Principal Paid (Interest Deferred)|MYArr[1].MtgPrincipalArrMonth",
                         "||     |",
                         "34|1128|   Loan Balance  (BOM)|MYArr[1].MtgLoanBalanceArrBeginMonth",
                         "35|1129| - Principal Paid (Interest Deferred)|MYArr[1].MtgPrincipalArrMonth",
                         "36|1130| = Loan Balance  (EOM)|MYArr[1].MtgLoanBalanceArrEndMonth",
                         "||   |",
                     }));
    EXPECT_EQ(opt.rows[size_t(cap) + 1].kind, K::dpyPct3);
    // The recast array holds numbers, and this kind turns them into words, so month 1 without a
    // recast reads "No" and not 0.
    EXPECT_EQ(opt.rows[size_t(cap) + 2].kind, K::dpyIntBool);
    EXPECT_EQ(opt.rows[size_t(cap) + 2].cells[0], QStringLiteral("No"));
}

TEST_F(BuyerMonthSections, HelocAndMtaShowTheInternalError) {
    SheetFixture f = makeSheetFixture(QStringLiteral("fixed30_mtg1"));
    for (TcfMtgType t : {TcfMtgType::ArmHeloc, TcfMtgType::ArmMTA}) {
        f.prop.DR.cfMtgArr[1].MtgType = t;
        // The recorder keeps collecting, so it has to be emptied in each round for the comparison
        // with a list of exactly one message to hold.
        testMessages().clear();
        const Sheet lone = monthLoanBlock(f, 1, true);
        ASSERT_EQ(lone.rows.size(), 1u) << int(t);
        EXPECT_EQ(lone.rows[0].label, QStringLiteral("   "));
        EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Error: cfGrid.m, invalid MtgType")}) << int(t);
    }
    // The section goes on after the lone separator, under TestGrid.
    f.testGrid = true;
    testMessages().clear();
    const QStringList l = sheetLabels(section(f, 1));
    EXPECT_TRUE(l.contains(QStringLiteral(" PRINCIPAL TRACKING")));
    // One message for the whole section: the loader reports the unsupported type once and not
    // again for each row or month.
    EXPECT_EQ(testMessages().texts().filter(QStringLiteral("cfGrid.m")).size(), 1);
    // NoLoan: nothing, under TestGrid only its separator, and no message.
    f.prop.DR.cfMtgArr[1].MtgType = TcfMtgType::NoLoan;
    testMessages().clear();
    // Compared with the unsupported types above, NoLoan is a regular case: the row counts look
    // alike under testGrid, and the missing message is what tells them apart.
    EXPECT_TRUE(monthLoanBlock(f, 1).rows.empty());
    EXPECT_EQ(monthLoanBlock(f, 1, true).rows.size(), 1u);
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(BuyerMonthSections, ItemizedTripleNetExpensesAreAllMonthly) {
    const SheetFixture f = monthFixture(QStringLiteral("triple_net_itemized"));
    const QStringList monthly = sheetLabels(section(f, 2));
    const qsizetype ex = monthly.indexOf(QStringLiteral(" MONTHLY OPERATING EXPENSES"));
    ASSERT_GE(ex, 0);
    // Nine rows: the heading, seven kinds of expense and the total. The first expense has no sign
    // and the others a plus, as they are added up.
    EXPECT_EQ(monthly.mid(ex, 9), (QStringList{" MONTHLY OPERATING EXPENSES", "   Taxes", " + Insurance",
                                               " + Property Management", " + Maintenance & Repair", " + Utilities",
                                               " + Services", " + Other Expenses", " = Monthly Operating Expenses"}));
    // The same input loaded by year serves as the contrast: its sheet has none of these three
    // single rows, so the monthly table cannot simply be the yearly one with other columns.
    const QStringList yearly = sheetLabels(buildSection(f.input(), 2, TSheetPeriod::Year));
    for (const char* l : {"   Taxes", " + Insurance", " + Maintenance & Repair"}) {
        EXPECT_TRUE(monthly.contains(QString::fromLatin1(l))) << l;
        EXPECT_FALSE(yearly.contains(QString::fromLatin1(l))) << l;
    }
    // Estimated expenses: the heading and one row.
    const Sheet est = section(monthFixture(QStringLiteral("fixed_both_extra_pmi")), 2);
    const qsizetype e = indexOf(est, QStringLiteral(" MONTHLY OPERATING EXPENSES"));
    ASSERT_GE(e, 0);
    EXPECT_EQ(est.rows[size_t(e)].help, 774);
    // The only row under the heading is already the result, so it starts with an equals sign, and
    // the next row is the separator that ends the block.
    EXPECT_EQ(est.rows[size_t(e) + 1].label, QStringLiteral(" = Estimated Expenses"));
    EXPECT_EQ(est.rows[size_t(e) + 1].help, 775);
    EXPECT_EQ(est.rows[size_t(e) + 2].label, QStringLiteral("   "));
}

TEST_F(BuyerMonthSections, HidesTaxes) {
    const SheetFixture f = monthFixture(QStringLiteral("hides_taxes"));
    // Cleared here so that the check for no messages further down covers exactly the sections
    // loaded in between.
    testMessages().clear();
    const Sheet s3 = section(f, 3);
    EXPECT_EQ(headings(s3),
              (QStringList{" MONTHLY CASH FLOW BEFORE TAX", " REAL ESTATE TAXABLE INCOME ", " PASSIVE LOSS EXEMPTION",
                           " Monthly SUSPENDED LOSSES", " CUMULATIVE SUSPENDED LOSSES", " TAX LIABILITY (SAVINGS)"}));
    EXPECT_EQ(s3.rows[1].label, QStringLiteral("   Gross Scheduled Income"));  // the long form
    EXPECT_EQ(sheetLabels(s3).last(), QStringLiteral("   "));
    const Sheet s4 = section(f, 4);
    EXPECT_FALSE(headings(s4).contains(QStringLiteral(" SALE PROCEEDS AFTER TAX")));
    EXPECT_EQ(headings(s4).last(), QStringLiteral(" TAXED AS ORDINARY INCOME"));
    EXPECT_EQ(headings(section(f, 0)), (QStringList{" NET EQUITY (EOM)", " MONTHLY CASH FLOW BEFORE TAX"}));
    EXPECT_TRUE(testMessages().messages().empty());
    // A hidden tab loads nothing, whatever the tax setting.
    for (const char* name : {"hides_taxes", "fixed_both_extra_pmi"}) {
        const SheetFixture g = monthFixture(QString::fromLatin1(name));
        for (int hidden = 0; hidden < 6; ++hidden) {
            SheetInput in = g.input();
            // The input is made anew in each round, so only one tab is hidden at a time. Of the
            // six sections only 3 and 4 come back empty; the others load their rows although their
            // tab is marked hidden.
            in.tabVisible[size_t(hidden)] = false;
            EXPECT_EQ(buildSection(in, hidden, TSheetPeriod::Month).rows.empty(), hidden == 3 || hidden == 4)
                << name << " " << hidden;
        }
    }
    // With taxes shown the after-tax blocks close their sections.
    const SheetFixture shown = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    // The counterpart of the checks above: the after-tax headings missing from the other fixture
    // stand last here, so the setting removes the end of a section.
    EXPECT_EQ(headings(section(shown, 3)).last(), QStringLiteral(" MONTHLY CASH FLOW AFTER TAX"));
    EXPECT_EQ(headings(section(shown, 4)).last(), QStringLiteral(" SALE PROCEEDS AFTER TAX"));
}

TEST_F(BuyerMonthSections, SummaryBlocks) {
    const Sheet summary = section(monthFixture(QStringLiteral("fixed_both_extra_pmi")), 0);
    EXPECT_EQ(headings(summary),
              (QStringList{" NET EQUITY (EOM)", " SALE PROCEEDS AFTER TAX", " MONTHLY CASH FLOW AFTER TAX"}));
    EXPECT_EQ(summary.rows[0].number, 1);
    const QStringList l = sheetLabels(summary);
    // The first heading is skipped because no row comes before it: l.indexOf(h) - 1 would be -1.
    for (const QString& h : headings(summary).mid(1))
        EXPECT_EQ(l[l.indexOf(h) - 1], QStringLiteral("   ")) << qPrintable(h);
    EXPECT_EQ(l.last(), QStringLiteral("   "));
    const SheetRow* tax = rowOf(summary, QStringLiteral(" - Tax Liability (Savings) @ 28.00%"));
    ASSERT_NE(tax, nullptr);
    EXPECT_EQ(tax->help, 902);
    EXPECT_EQ(tax->source, QStringLiteral("cfTaxLiabilitySavingsArrMonth"));
}

TEST_F(BuyerMonthSections, FundedReservesInTheSaleProceeds) {
    const SheetFixture f = monthFixture(QStringLiteral("reserves"));
    // Gives help topic and source of a run of rows as text. It does not check the range, so the
    // caller has to know that count rows exist from that position on.
    const auto lines = [](const Sheet& s, qsizetype from, int count) {
        QStringList l;
        for (qsizetype i = from; i < from + count; ++i)
            l << QStringLiteral("%1|%2").arg(s.rows[size_t(i)].help).arg(s.rows[size_t(i)].source);
        return l;
    };
    // Sections 4 and 5 both show the sale proceeds before tax, and in both the reserve balance and
    // the combined total have to follow directly.
    for (int s : {4, 5}) {
        const Sheet sheet = section(f, s);
        const qsizetype before = indexOf(sheet, QStringLiteral(" = Sale Proceeds before Tax"));
        ASSERT_GE(before, 0);
        EXPECT_EQ(lines(sheet, before, 3),
                  (QStringList{"919|cfSaleProceedsBeforeTaxArrMonth", "918|cfRepResArrMonthBalanceGt0",
                               "983|cfTotalProceedsBeforeTaxArrMonth"}))
            << s;
    }
    const Sheet s4 = section(f, 4);
    const qsizetype after = indexOf(s4, QStringLiteral(" = Sale Proceeds after Tax"));
    ASSERT_GE(after, 0);
    EXPECT_EQ(lines(s4, after, 3), (QStringList{"926|cfSaleProceedsAfterTaxArrMonth", "918|cfRepResArrMonthBalanceGt0",
                                                "984|cfTotalProceedsAfterTaxArrMonth"}));
    // The reserve balance is what separates the two totals.
    const TMonthArrObj& ar = *f.proj.ar;
    // A balance above zero is needed first, or the sum below would hold even if the reserves were
    // never added. Index 24 is month 24, as the arrays start at 1.
    EXPECT_GT(ar.cfRepResArrMonthBalanceGt0[24], 0);
    EXPECT_NEAR(ar.cfTotalProceedsBeforeTaxArrMonth[24],
                ar.cfSaleProceedsBeforeTaxArrMonth[24] + ar.cfRepResArrMonthBalanceGt0[24], 0.01);

    // The reserves block and the cash flow variant of the months.
    const Sheet bt = section(f, 2);
    EXPECT_EQ(rowOf(bt, QStringLiteral(" FUNDED RESERVES"))->help, 788);
    EXPECT_EQ(rowOf(bt, QStringLiteral("   At Beginning of Month"))->help, 789);
    EXPECT_EQ(rowOf(bt, QStringLiteral(" + Monthly Funded"))->source, QStringLiteral("cfRepResArrMonthAnnualFunded"));
    // The heading text is the same with and without reserves, so the help topic tells which
    // variant was written: 813 and 831 here, 819 and 836 for the property without reserves further
    // down.
    EXPECT_EQ(rowOf(bt, QStringLiteral(" MONTHLY CASH FLOW BEFORE TAX"))->help, 813);
    EXPECT_EQ(section(f, 3).rows[0].help, 831);

    // Without reserves: one total each, no reserves block, variant B.
    const SheetFixture plain = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    const QStringList l4 = sheetLabels(section(plain, 4));
    EXPECT_FALSE(l4.contains(QStringLiteral(" + Balance of Funded Reserves")));
    // A count and not just a search: with reserves a second total follows each of these rows, and
    // without them the one total must not be written twice.
    EXPECT_EQ(l4.count(QStringLiteral(" = Sale Proceeds before Tax")), 1);
    EXPECT_EQ(l4.count(QStringLiteral(" = Sale Proceeds after Tax")), 1);
    const Sheet pbt = section(plain, 2);
    EXPECT_EQ(rowOf(pbt, QStringLiteral(" FUNDED RESERVES")), nullptr);
    EXPECT_EQ(rowOf(pbt, QStringLiteral(" MONTHLY CASH FLOW BEFORE TAX"))->help, 819);
    EXPECT_EQ(section(plain, 3).rows[0].help, 836);
}

TEST_F(BuyerMonthSections, CashFlowVariantsUnderTestGrid) {
    // The property of this fixture is the plain reference one. The reserve rows found below
    // therefore come from the testGrid flag, which makes the loader write rows that it leaves out
    // otherwise.
    const SheetFixture f = monthFixture(QStringLiteral("testgrid"));
    const Sheet bt = section(f, 2);
    const qsizetype h = indexOf(bt, QStringLiteral(" MONTHLY CASH FLOW BEFORE TAX"));
    ASSERT_GE(h, 0);
    QStringList shortForm;
    for (size_t i = size_t(h); i < size_t(h) + 8; ++i)
        shortForm << QStringLiteral("%1|%2").arg(bt.rows[i].help).arg(bt.rows[i].label);
    // Help topics do not rise with the rows: the two cost rows with 822 and 1288 stand between 815
    // and 816, so sorting the table by help topic would break the order of the subtraction.
    EXPECT_EQ(shortForm, (QStringList{"813| MONTHLY CASH FLOW BEFORE TAX", "814|   Net Operating Income",
                                      "815| - Monthly Debt Service", "822| - Capital Additions", "1288| - Rehab Costs",
                                      "816| - Monthly Funded Reserves", "817| - Funded Reserves Shortfall",
                                      "818| = Monthly Cash Flow Before Tax"}));
    const Sheet s3 = section(f, 3);
    const QStringList l3 = sheetLabels(s3);
    const qsizetype rehab = l3.indexOf(QStringLiteral(" - Rehab Costs"));
    ASSERT_GE(rehab, 0);
    // The same label has help topic 1288 in section 2 and none here, so the two sections cannot
    // share this row definition unchanged.
    EXPECT_EQ(s3.rows[size_t(rehab)].help, 0);
    EXPECT_EQ(l3.mid(6, 8),
              (QStringList{" - Monthly Operating Expenses", " = Net Operating Income", " - Monthly Debt Service",
                           " - Capital Additions", " - Rehab Costs", " - Monthly Funded Reserves",
                           " - Funded Reserves Shortfall", " = Monthly Cash Flow Before Tax"}));
    // TestGrid writes the cumulative suspended losses and the reserve rows all the same.
    EXPECT_TRUE(l3.contains(QStringLiteral(" CUMULATIVE SUSPENDED LOSSES")));
    EXPECT_TRUE(sheetLabels(bt).contains(QStringLiteral(" + Seller Funded Up-front")));
}

TEST_F(BuyerMonthSections, SaleTaxAndEquityRows) {
    const SheetFixture f = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    const Sheet s4 = section(f, 4);
    EXPECT_EQ(headings(s4), (QStringList{" SALE PROCEEDS BEFORE TAX", " BASIS AT ACQUISITION", " COST RECOVERY (CR)",
                                         " ADJUSTED BASIS AT SALE", " GAIN (LOSS) ON SALE", " TAXED AS ORDINARY INCOME",
                                         " SALE PROCEEDS AFTER TAX"}));
    const SheetRow* closing = rowOf(s4, QStringLiteral(" + Capitalized Closing Costs"));
    ASSERT_NE(closing, nullptr);
    // A value row: the text is built from the closing costs of the property and has to fill all
    // 480 months.
    EXPECT_EQ(closing->cells.count(
                  formatCell(K::dpyDollar, QStringLiteral("+"), GetTotalClosingCostsDollar(f.prop.DR), true)),
              480);
    EXPECT_EQ(rowOf(s4, QStringLiteral(" + Rehab Costs"))->help, 0);
    EXPECT_EQ(rowOf(s4, QStringLiteral(" + Monthly CR (Cap. Add.)"))->source,
              QStringLiteral("cfCostRecCapAddHistFutureArrMonth"));
    // These labels are compared exactly, with their leading spaces and with the percentages worked
    // into the text. A changed number format for a rate would therefore make the row impossible to
    // find.
    for (const char* l :
         {" Sale Cost Recovery Taken", " = Sale Gain (Loss)", " - Sale Cost Recovery Taken (LTG)",
          " - Cost of Sale @ 6.00%", " - Cost Recovery Recapture @ 25.00%", "  Sale Proceeds before Tax"})
        EXPECT_NE(rowOf(s4, QString::fromLatin1(l)), nullptr) << l;
    EXPECT_EQ(rowOf(s4, QStringLiteral(" = Taxed as Ordinary Income"))->source,
              QStringLiteral("cfOrdinaryTaxableIncomeArrMonthNeg"));

    const Sheet s5 = section(f, 5);
    EXPECT_EQ(headings(s5),
              (QStringList{" SALE PROCEEDS BEFORE TAX", " GROSS EQUITY AT PURCHASE", " GROSS EQUITY (EOM)",
                           " GROSS EQUITY PLUS RESERVES", " RETURN ON GROSS EQUITY (EOM)", " NET EQUITY (EOM)"}));
    const qsizetype g = indexOf(s5, QStringLiteral(" GROSS EQUITY PLUS RESERVES"));
    // Rows of this block are addressed by their distance from the heading, because checking the
    // source at a fixed place also checks the order of the rows.
    EXPECT_EQ(s5.rows[size_t(g) + 1].source, QStringLiteral("cfGrossEquityArrBeginMonth"));
    EXPECT_EQ(s5.rows[size_t(g) + 3].label, QStringLiteral(" = Sale Gross Equity"));
    EXPECT_EQ(s5.rows[size_t(g) + 3].source, QStringLiteral("cfGrossEquityPlusRepResArrBeginMonth"));
    const SheetRow* roge = rowOf(s5, QStringLiteral(" = Return on Gross Equity"));
    EXPECT_EQ(roge->kind, K::dpyPct2);
    EXPECT_EQ(roge->source, QStringLiteral("cfCashFlowPctReturnOnGrossEquityEndMonth"));
    const qsizetype p = indexOf(s5, QStringLiteral(" GROSS EQUITY AT PURCHASE"));
    // Month 480 again shows a constant amount; the sign of the row stands in front of the dollar
    // sign, separated by a space.
    EXPECT_EQ(s5.rows[size_t(p) + 2].cells[479], QStringLiteral("- $180,000"));
    EXPECT_EQ(s5.rows[size_t(p) + 2].help, 0);
}

TEST_F(BuyerMonthSections, IndicatorAndReturnSectionsHaveNoMonthlyForm) {
    const SheetFixture f = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    SheetInput in = f.input();
    // The shorter horizon shows that the columns are still set up from the input, 120 months and
    // the three in front, although no row is loaded.
    SetMaxCalcVars(10 * 12 + 2, in.horizon);
    struct Case {
        int section;
        const char* message;
    };
    const Case cases[] = {
        {6, "Error: FillGridWithMonthlyViewValuesPurchase, CGridIndicatorsIndex"},
        {7, "Error: FillGridWithMonthlyViewValuesPurchase, CGridROIIndex"},
    };
    for (const Case& c : cases) {
        // Viewing and printing have to behave alike: one message, no rows and no recorded wait
        // call with "busy" in it.
        for (TGridLoad load : {TGridLoad::GridLoadView, TGridLoad::GridLoadPrint}) {
            in.load = load;
            testMessages().clear();
            const Sheet s = buildSection(in, c.section, TSheetPeriod::Month);
            EXPECT_EQ(s.columnCount(), 123);
            EXPECT_TRUE(s.rows.empty());
            EXPECT_EQ(testMessages().texts(), QStringList{QString::fromLatin1(c.message)});
            EXPECT_TRUE(testMessages().waitCalls().filter(QStringLiteral("busy")).isEmpty());
        }
    }
    // Outside 0..7: the columns and nothing else.
    testMessages().clear();
    // Numbers just outside the range on both sides. They get the columns like a real section, but
    // unlike 6 and 7 they cause no message.
    for (int s : {8, -1}) {
        const Sheet none = buildSection(in, s, TSheetPeriod::Month);
        EXPECT_EQ(none.columnCount(), 123);
        EXPECT_TRUE(none.rows.empty());
    }
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(BuyerMonthSections, PrintHasNoSeparatorsAndTheSameRows) {
    for (const char* name : {"fixed_both_extra_pmi", "reserves", "hides_taxes"}) {
        const SheetFixture f = monthFixture(QString::fromLatin1(name));
        for (int s : MonthSections) {
            std::vector<SheetRow> viewRows;
            for (const SheetRow& r : section(f, s).rows) {
                // Drops only the three-space separators that end a block. The five-space rows
                // within a block stay in the expected list, so the printed sheet must still
                // contain them.
                if (r.label != QLatin1String("   "))
                    viewRows.push_back(r);
            }
            EXPECT_EQ(section(f, s, TGridLoad::GridLoadPrint).rows, viewRows) << name << " " << s;
            // Export keeps the separators, so it is compared with the unfiltered view. Whole rows
            // are compared, not just their labels.
            EXPECT_EQ(section(f, s, TGridLoad::GridLoadExport).rows, section(f, s).rows) << name << " " << s;
        }
    }
}

TEST_F(BuyerMonthSections, AFailingSourceKeepsTheRowsWritten) {
    const SheetFixture f = monthFixture(QStringLiteral("fixed_both_extra_pmi"));
    const SheetInput in = f.input();
    // The second row names a yearly array on purpose, as the monthly writer translates it. The
    // third name does not exist and stops the load, so the fourth row, valid in itself, must never
    // appear.
    static constexpr RowSpec rows[] = {
        {.op = RowOp::Heading, .label = "MONTHLY INCOME", .help = 759},
        {.label = "  Gross Scheduled Income", .help = 760, .source = "cfGSIArrYear"},
        {.label = "  No such array", .source = "cfNoSuchArrMonth"},
        {.label = "  Never written", .source = "cfGSIArrMonth"},
    };
    for (int s : MonthSections) {
        testMessages().clear();
        SheetLoadCtx ctx(in, false, TSheetPeriod::Month);
        Sheet sheet;
        GridMWriter w(sheet, 480, true, false);
        // This wrapper is what turns the exception of the unknown source into the recorded
        // message; the rows already in the sheet stay there.
        RunSectionLoader(QString::fromLatin1(SheetSectionFailureName(true, s)), TSheetPeriod::Month, w,
                         [&] { WriteMonthRows(ctx, w, rows); });
        // The heading and the one good row. ASSERT is needed because the next line reads index 1.
        ASSERT_EQ(sheet.rows.size(), 2u);  // no section end
        EXPECT_EQ(sheet.rows[1].source, QStringLiteral("cfGSIArrMonth"));
        EXPECT_EQ(testMessages().texts(),
                  QStringList{QStringLiteral("Error: cfGridMLoadError: ") + QLatin1String(SheetSectionLoaderName(s))});
    }
    // A load without month arrays fails the same way, and a first-month row
    // has no yearly form.
    SheetInput noMonths = in;
    // Works on a copy, because the intact input is used once more for the yearly context below.
    noMonths.ar = nullptr;
    SheetLoadCtx ctx(noMonths, false, TSheetPeriod::Month);
    Sheet sheet;
    GridMWriter w(sheet, 480, true, false);
    testMessages().clear();
    RunSectionLoader(QStringLiteral("LoadBeforeTaxValues"), TSheetPeriod::Month, w,
                     [&] { BuyerMonth::LoadBeforeTaxValues(ctx, w); });
    // The heading needs no array and is written before the first lookup fails. Through
    // buildSection, checked two lines below, not even that row is left.
    EXPECT_EQ(sheet.rows.size(), 1u);  // the heading
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Error: cfGridMLoadError: LoadBeforeTaxValues")});
    EXPECT_TRUE(buildSection(noMonths, 2, TSheetPeriod::Month).rows.empty());
    static constexpr RowSpec firstMonth[] = {{.op = RowOp::FirstMonth, .label = "  Once"}};
    // Without a third argument the context is a yearly one, which fits the yearly writer with its
    // 40 columns.
    SheetLoadCtx yctx(in, false);
    Sheet ysheet;
    GridYWriter yw(ysheet, 40, true, false);
    // Called without RunSectionLoader, so the exception arrives here instead of becoming a
    // message, and it is thrown before any row is added.
    EXPECT_THROW(WriteYearRows(yctx, yw, firstMonth), std::logic_error);
    EXPECT_TRUE(ysheet.rows.empty());
}

// Tables written with yearly names serve the monthly sheet by a change of the name: "Year" becomes
// "Month" wherever it stands, at the end or before a suffix such as Shortfall or Gt0. A name
// without "Year" passes through unchanged. That works only while no month array has "Year" in its
// own name, since the translation would then ask for another array; the loop at the end keeps
// watch over this.
TEST_F(BuyerMonthSections, MonthSourcesOfTheYearlyTables) {
    EXPECT_EQ(MonthSourceOf("cfGSIArrYear"), QStringLiteral("cfGSIArrMonth"));
    EXPECT_EQ(MonthSourceOf("cfRepResArrYearShortfall"), QStringLiteral("cfRepResArrMonthShortfall"));
    EXPECT_EQ(MonthSourceOf("cfCapGainFromApprecArrYearGt0"), QStringLiteral("cfCapGainFromApprecArrMonthGt0"));
    EXPECT_EQ(MonthSourceOf("MtgLoanBalanceArrEndYear"), QStringLiteral("MtgLoanBalanceArrEndMonth"));
    EXPECT_EQ(MonthSourceOf("cfNOIArrMonth"), QStringLiteral("cfNOIArrMonth"));
    // No month array carries a year in its name, so a monthly table's names stay as written.
    for (const QString& n : TMonthArrObj::MonthArrayNames() + TMonthArrObj::MtgMonthArrayNames())
        EXPECT_FALSE(n.contains(QLatin1String("Year"))) << qPrintable(n);
}

}  // namespace
