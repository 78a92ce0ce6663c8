// The yearly owner spreadsheet, all eight sections, on owner properties
// projected by the real engine.

#include "spreadsheets/owner_sections.h"
#include "spreadsheets/sheet.h"

#include "common/text/text_prims.h"
#include "common/time/dates.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_type_desc.h"
#include "model/property.h"
#include "tests/spreadsheets/sheet_golden.h"
#include "tests/spreadsheets/sheet_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using K = TgrDollarPctYear;

// The fixture adds nothing to SheetTest; it exists so that these tests share its setup and run
// under one suite name.
class OwnerSections : public SheetTest {};

// Builds one yearly section from scratch on every call. The default load is the screen form, which
// has blank separator rows; tests of the printed form must pass GridLoadPrint. The index goes
// through unchecked, and TabGatesAndSectionRange relies on that to hand over 8 and -1.
Sheet section(const SheetFixture& f, int s, TGridLoad load = TGridLoad::GridLoadView) {
    return buildSection(f.input(load), s, TSheetPeriod::Year);
}

double refiDate() { return ownerRefiDate(); }

std::vector<std::pair<QString, std::function<TProperty()>>> ownerFixtureMakers() { return ownerSheetFixtureMakers(); }

// Looks the fixture up by name and projects just that one. An unknown name records a failure
// carrying the name and returns a default fixture, because a fatal ASSERT cannot be used in a
// function that returns a value. The calling test therefore runs on, and later failures in it may
// merely follow from the bad name.
SheetFixture ownerFixture(const QString& name) {
    for (const auto& [n, make] : ownerFixtureMakers()) {
        if (n == name)
            return makeSheetFixture(n, make);
    }
    ADD_FAILURE() << qPrintable(name);
    return {};
}

// Collects the heading labels in sheet order. Nothing on a row is read as a heading mark here: a
// row counts when it names no source array, its label is not blank and its cells are all empty. A
// text row such as the loan term is left out because its cells are filled.
QStringList headings(const Sheet& s) {
    QStringList l;
    for (const SheetRow& r : s.rows) {
        // Joining with an empty separator gives an empty string exactly when no cell has text,
        // whatever the number of columns.
        if (r.source.isEmpty() && !stBlank(r.label) && r.cells.join(QString()).isEmpty())
            l << r.label;
    }
    return l;
}

// Finds the nth row with this label, counting from 0, or nullptr when there are too few. The
// pointer refers into s.rows, so the sheet has to be a named variable that outlives it, not a
// temporary.
const SheetRow* rowOf(const Sheet& s, const QString& label, int nth = 0) {
    for (const SheetRow& r : s.rows) {
        // The count drops only on a label match, since && skips the right side otherwise. With nth
        // = 1 the first match compares 1 with 0, fails and leaves 0; the second match compares 0
        // with 0 and is returned.
        if (r.label == label && nth-- == 0)
            return &r;
    }
    return nullptr;
}

// Writes all sections of a fixture into one text and compares it with the stored golden file of
// the same name. Any intended change to a row's label, order or cells that sheetRowLine prints
// needs the golden files brought up to date as well.
TEST_F(OwnerSections, GoldenRowListsOfEveryFixture) {
    const QString dir = QStringLiteral(QA_TEST_DATA_DIR "/spreadsheets/owner");
    for (const auto& [name, make] : ownerFixtureMakers()) {
        const SheetFixture f = makeSheetFixture(name, make);
        QString text;
        for (int s = 0; s < SheetSectionCount; ++s) {
            // The section line keeps the boundaries visible in the text, so a row that moves from
            // the end of one section to the start of the next still changes the golden text.
            text += QStringLiteral("# section %1\n").arg(s);
            for (const SheetRow& r : section(f, s).rows)
                text += sheetRowLine(r) + QLatin1Char('\n');
        }
        expectGolden(dir, name, text);
    }
}

// Checks cells against the projected arrays themselves, where the golden test compares with stored
// text. The rounding flag comes from the property, because the expected cell text depends on
// whether cents are shown.
TEST_F(OwnerSections, CellsAreTheNamedArraysYearByYear) {
    for (const auto& [name, make] : ownerFixtureMakers()) {
        const SheetFixture f = makeSheetFixture(name, make);
        int arrayRows = 0;
        for (int s = 0; s < SheetSectionCount; ++s) {
            const Sheet sheet = section(f, s);
            EXPECT_EQ(sheet.valueColumnCount(), 40);
            arrayRows += expectCellsAreArrayYears(sheet, *f.proj.yar, f.prop.DR.cfRoundDollars, name);
        }
        // Guards against an empty pass: the helper's row counts are summed over the sections, and
        // if rows stopped naming their arrays there would be little left to compare and no
        // mismatch to report.
        EXPECT_GT(arrayRows, 100) << qPrintable(name);
    }
}

// Follows the number of loans through the four sections that show them: financing (1), cash flow
// before tax (2), taxes (3) and sale proceeds (4). Second mortgage rows depend on a second loan,
// while some first mortgage rows stay even with none.
TEST_F(OwnerSections, LoanBlocksByValidMortgages) {
    struct Case {
        const char* fixture;
        // Expected number of loan blocks in section 1. The balance row and the history heading
        // occur once per block, so both are counted against it.
        int loanBlocks;
        bool secondDebtRow;
        // Whether the debt service total is written. It goes with the first loan, so one loan is
        // enough for a total.
        bool debtTotal;
    };
    const Case cases[] = {
        {"owner_one_loan", 1, false, true},
        {"owner_two_loans", 2, true, true},
        {"owner_no_loan", 0, false, false},
    };
    for (const Case& c : cases) {
        const SheetFixture f = ownerFixture(QString::fromLatin1(c.fixture));
        const QStringList fin = sheetLabels(section(f, 1));
        EXPECT_EQ(fin.count(QStringLiteral(" = Loan Balance  (EOY)")), c.loanBlocks) << c.fixture;
        EXPECT_EQ(fin.count(QStringLiteral(" LOAN HISTORY")), c.loanBlocks) << c.fixture;
        const QStringList bt = sheetLabels(section(f, 2));
        const qsizetype ds = bt.indexOf(QStringLiteral(" ANNUAL DEBT SERVICE"));
        // Fatal, because the position is used below to cut out the rows that follow the heading.
        ASSERT_GE(ds, 0);
        EXPECT_EQ(bt.contains(QStringLiteral("   Principal and Int. 1st Mortgage")), c.loanBlocks > 0) << c.fixture;
        EXPECT_EQ(bt.contains(QStringLiteral(" + Principal and Int. 2nd Mortgage")), c.secondDebtRow) << c.fixture;
        EXPECT_EQ(bt.contains(QStringLiteral(" = Annual Debt Service")), c.debtTotal) << c.fixture;
        if (c.loanBlocks == 0) {
            // Without a loan the heading stays and the blank separator follows it directly, with
            // neither payment rows nor a total between them.
            EXPECT_EQ(bt.mid(ds, 2), (QStringList{" ANNUAL DEBT SERVICE", "   "}));
        }
        // The first mortgage's interest and balance rows stay without a loan.
        EXPECT_TRUE(sheetLabels(section(f, 3)).contains(QStringLiteral(" - Interest 1st Mortgage"))) << c.fixture;
        EXPECT_EQ(sheetLabels(section(f, 3)).contains(QStringLiteral(" - Interest 2nd Mortgage")), c.secondDebtRow);
        const QStringList proceeds = sheetLabels(section(f, 4));
        EXPECT_TRUE(proceeds.contains(QStringLiteral(" - 1st Mortgage Loan Balance"))) << c.fixture;
        EXPECT_EQ(proceeds.contains(QStringLiteral(" - 2nd Mortgage Loan Balance")), c.secondDebtRow) << c.fixture;
    }
}

// Pins the full row order of a loan block on the two-loan fixture, then calls ShowLoan directly to
// see how the block changes with the mortgage type.
TEST_F(OwnerSections, LoanBlockRows) {
    const SheetFixture f = ownerFixture(QStringLiteral("owner_two_loans"));
    const Sheet fin = section(f, 1);
    const QStringList l = sheetLabels(fin);
    QString desc;
    int help = 0;
    // Fills desc and help by reference. The expected heading and help number come from the same
    // routine, so the test does not fix the wording of the type text itself.
    GetMtgTypeDescAndHelpNum(1, f.prop.DR, desc, help);
    const qsizetype b1 = l.indexOf(QLatin1Char(' ') + desc);
    // The bound is 1 and not 0 because the row before the heading is read next; a heading in the
    // first row would make that index -1.
    ASSERT_GE(b1, 1);
    EXPECT_EQ(fin.rows[size_t(b1)].help, help);
    EXPECT_EQ(l[b1 - 1], QStringLiteral("   "));
    // The 17 labels after the first loan's heading: fifteen that end with its points, one blank
    // row, and the heading of the second loan. Reaching into the next block proves that a single
    // separator lies between them.
    EXPECT_EQ(
        l.mid(b1 + 1, 17),
        (QStringList{"   Remaining Term", "   ", "   Annual Principal", " + Annual Interest", " = Annual Debt Service",
                     "   ", "   Loan Balance  (BOY)", " - Annual Principal", " = Loan Balance  (EOY)", "   ",
                     " LOAN HISTORY", "   Date Loan Obtained", "   Loan Amount", "   Term (Due Date)", "   Points Paid",
                     "   ", " 2nd MTG - " + GetMtgTypeShortStrFromDR(2, f.prop.DR)}));
    const SheetRow* term = rowOf(fin, QStringLiteral("   Remaining Term"));
    EXPECT_EQ(term->kind, K::dpyDbl1);
    EXPECT_EQ(term->source, QStringLiteral("MYArr[1].MtgSellerRemainingTerm"));
    // Asks for the second match of the same label. The index inside the source name has to follow
    // the loan, or the second block would show the first loan's term.
    EXPECT_EQ(rowOf(fin, QStringLiteral("   Remaining Term"), 1)->source,
              QStringLiteral("MYArr[2].MtgSellerRemainingTerm"));
    // The history heading repeats the help number of the loan's type heading.
    EXPECT_EQ(rowOf(fin, QStringLiteral(" LOAN HISTORY"))->help, help);
    EXPECT_EQ(rowOf(fin, QStringLiteral("   Term (Due Date)"))->cells[0], QStringLiteral("20.0 Yrs"));
    EXPECT_EQ(rowOf(fin, QStringLiteral("   Term (Due Date)"), 1)->cells[0], QStringLiteral("15.0 Yrs"));
    // Points of this loan only.
    EXPECT_EQ(rowOf(fin, QStringLiteral("   Points Paid"))->cells[0],
              formatCell(K::dpyDollar, QString(), GetClosingCostsForSellerMtg(1, f.prop.DR), true));
    // A literal amount for the second loan: if points were summed over both loans, or read from
    // the first, this cell would differ.
    EXPECT_EQ(rowOf(fin, QStringLiteral("   Points Paid"), 1)->cells[0], QStringLiteral("$400"));

    // Interest-only loans have no remaining term; unsupported types report and go on.
    struct Case {
        TcfMtgType type;
        bool remainingTerm;
        // The expected report, or nullptr when the type is supported and nothing may be reported.
        const char* message;
    };
    const Case cases[] = {
        {TcfMtgType::FixedInterestToAccrue, true, nullptr},
        {TcfMtgType::FixedInterestOnly, false, nullptr},
        {TcfMtgType::ArmHeloc, false, "Error: ShowMtgTypeError: cfGridYP, ShowLoan, MtgType = 9"},
        {TcfMtgType::ArmMTA, false, "Error: ShowMtgTypeError: cfGridYP, ShowLoan, MtgType = 10"},
        {TcfMtgType::HardMoney, false, "Error: ShowMtgTypeError: cfGridYP, ShowLoan, MtgType = 13"},
    };
    SheetFixture one = ownerFixture(QStringLiteral("owner_one_loan"));
    for (const Case& c : cases) {
        // The type is changed on the finished fixture, so input() has to be called after this line
        // in each pass for the block to see it.
        one.prop.DR.cfMtgArr[1].MtgType = c.type;
        const SheetInput in = one.input();
        SheetLoadCtx ctx(in, false);
        Sheet s;
        // Forty year columns, whole dollars, screen form. The block is written without the section
        // frame around it, so the labels hold ShowLoan's own rows alone.
        GridYWriter w(s, 40, true, false);
        // Messages pile up over the passes; without clearing, the report for one type would be
        // counted against the next.
        testMessages().clear();
        OwnerYear::ShowLoan(ctx, w, 1);
        const QStringList labels = sheetLabels(s);
        EXPECT_EQ(labels.contains(QStringLiteral("   Remaining Term")), c.remainingTerm) << int(c.type);
        // Counts from the end because the rows above vary with the type. The last eight are the
        // same for all five types, which shows that an unsupported type is reported but does not
        // cut the block short. They end with the balance, as ShowLoan does not write the history.
        EXPECT_EQ(labels.mid(labels.size() - 8),
                  (QStringList{"   ", "   Annual Principal", " + Annual Interest", " = Annual Debt Service", "   ",
                               "   Loan Balance  (BOY)", " - Annual Principal", " = Loan Balance  (EOY)"}))
            << int(c.type);
        // The heading routine reports a type it has no text for on its own.
        const QStringList texts = testMessages().texts();
        EXPECT_EQ(texts.filter(QStringLiteral("cfGridYP")),
                  c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList())
            << int(c.type);
        // For supported types the whole message list must be empty, not just the part that passed
        // the filter.
        if (!c.message) {
            EXPECT_TRUE(texts.isEmpty()) << int(c.type);
        }
    }
}

// The history block depends on the loan date: the refinance date for a refinanced loan, otherwise
// the purchase date. A blank date removes the whole history and leaves the debt service and
// balance rows alone.
TEST_F(OwnerSections, LoanHistoryByRefinance) {
    struct Case {
        const char* fixture;
        QString date;  // empty: no LOAN HISTORY
        double amount;
    };
    const SheetFixture plain = ownerFixture(QStringLiteral("owner_one_loan"));
    const Case cases[] = {
        {"owner_refinanced", QStringLiteral("Mar 5, 2019"), 95000},
        {"owner_one_loan", tdDateToStrLong(plain.prop.DR.cfSellerPurchaseDate), 80000},
        {"owner_blank_date", QString(), 0},
    };
    for (const Case& c : cases) {
        const SheetFixture f = ownerFixture(QString::fromLatin1(c.fixture));
        // Restates the choice of date from the fixture's own flag, so a fixture that no longer
        // matches its name is noticed here before the rows are looked at.
        EXPECT_EQ(GetSellerMtgLoanDate(1, f.prop.DR),
                  f.prop.DR.cfMtgArr[1].MtgSellerRefinanced ? refiDate() : f.prop.DR.cfSellerPurchaseDate);
        const Sheet fin = section(f, 1);
        const SheetRow* date = rowOf(fin, QStringLiteral("   Date Loan Obtained"));
        // There is no row to inspect in this case, so the pass ends early; the checks further down
        // read through the date pointer.
        if (c.date.isEmpty()) {
            EXPECT_EQ(date, nullptr);
            EXPECT_FALSE(sheetLabels(fin).contains(QStringLiteral(" LOAN HISTORY")));
            EXPECT_TRUE(sheetLabels(fin).contains(QStringLiteral(" = Loan Balance  (EOY)")));
            continue;
        }
        ASSERT_NE(date, nullptr) << c.fixture;
        EXPECT_EQ(date->kind, K::dpyDate);
        // The date does not vary by year, so each column repeats it.
        for (const QString& cell : date->cells)
            EXPECT_EQ(cell, c.date) << c.fixture;
        // Looks at the sixth year on purpose: the amount is the original loan and must not shrink
        // as the balance does.
        EXPECT_EQ(rowOf(fin, QStringLiteral("   Loan Amount"))->cells[5],
                  formatCell(K::dpyDollar, QString(), c.amount, true))
            << c.fixture;
    }
    // A refinanced loan without its date: no history, though the purchase date is set.
    SheetFixture undated = ownerFixture(QStringLiteral("owner_refinanced"));
    // Zero is the blank date. The loan is still marked as refinanced, so the lookup does not fall
    // back on the purchase date.
    undated.prop.DR.cfMtgArr[1].MtgSellerRefiLoanDate = 0;
    EXPECT_FALSE(sheetLabels(section(undated, 1)).contains(QStringLiteral(" LOAN HISTORY")));
    EXPECT_FALSE(tdDateIsBlank(undated.prop.DR.cfSellerPurchaseDate));

    // The refinance date is read only while the loan is marked refinanced.
    TcfDataRec dr;
    dr.cfSellerPurchaseDate = 40000;
    dr.cfMtgArr[2].MtgSellerRefiLoanDate = 43000;
    EXPECT_EQ(GetSellerMtgLoanDate(2, dr), 40000);
    // The flag belongs to one loan. Marking loan 2 moves its date from 40000 to 43000, while loan
    // 1 keeps the purchase date of 40000.
    dr.cfMtgArr[2].MtgSellerRefinanced = true;
    EXPECT_EQ(GetSellerMtgLoanDate(2, dr), 43000);
    EXPECT_EQ(GetSellerMtgLoanDate(1, dr), 40000);
}

// Print drops the separators between blocks, but the two blank rows within a loan block are part
// of its layout and stay. Section 1 is therefore checked by count, and the other sections by
// filtering the screen rows.
TEST_F(OwnerSections, PrintKeepsTheBlankRowsInsideLoanBlocks) {
    const SheetFixture f = ownerFixture(QStringLiteral("owner_two_loans"));
    const Sheet print = section(f, 1, TGridLoad::GridLoadPrint);
    const QStringList l = sheetLabels(print);
    EXPECT_EQ(l.count(QStringLiteral("   ")), 4);  // two in each loan block
    const qsizetype hist = l.indexOf(QStringLiteral(" LOAN HISTORY"));
    // On screen a blank row stands between these two; in print the history heading follows the
    // balance at once.
    EXPECT_EQ(l[hist - 1], QStringLiteral(" = Loan Balance  (EOY)"));
    // On screen: the separators before the investment, both loans and both
    // histories, and the section end.
    EXPECT_EQ(section(f, 1).rows.size(), print.rows.size() + 6);
    // Every other section: the screen's rows less its blank rows.
    for (int s : {0, 2, 3, 4, 5, 6, 7}) {
        std::vector<SheetRow> viewRows;
        for (const SheetRow& r : section(f, s).rows) {
            if (r.label != QLatin1String("   "))
                viewRows.push_back(r);
        }
        // Whole rows are compared, not just labels. Leaving out blank rows does not disturb the
        // numbering of the others, since a blank row takes no number.
        EXPECT_EQ(section(f, s, TGridLoad::GridLoadPrint).rows, viewRows) << s;
    }
}

TEST_F(OwnerSections, PriceInvestmentAndEquityRows) {
    const SheetFixture f = ownerFixture(QStringLiteral("owner_one_loan"));
    const Sheet fin = section(f, 1);
    // Fixes the first five labels so that the row indexes used below are known: 1 is the value, 3
    // the escalator and 5 the investment heading.
    EXPECT_EQ(sheetLabels(fin).mid(0, 5), (QStringList{" PRICE", "   Current Value", "   Escalated Price",
                                                       "   Price Escalator:  Appreciation", "   "}));
    EXPECT_EQ(fin.rows[1].help, 748);
    EXPECT_EQ(fin.rows[1].cells[0], QStringLiteral("$250,000"));
    EXPECT_EQ(fin.rows[3].help, 751);
    EXPECT_EQ(fin.rows[3].kind, K::dpyPct2);
    EXPECT_EQ(fin.rows[5].label, QStringLiteral(" INITIAL INVESTMENT"));
    EXPECT_EQ(fin.rows[5].help, 753);
    EXPECT_TRUE(sheetLabels(fin).contains(QStringLiteral(" + Loan Points")));
    EXPECT_FALSE(sheetLabels(fin).contains(QStringLiteral(" + Rehab Costs")));

    const Sheet grm = section(ownerFixture(QStringLiteral("owner_grm")), 1);
    // With this fixture the escalator row keeps its place but becomes a plain number with two
    // decimals: help 750 in place of 751, and no percent sign in the cell.
    EXPECT_EQ(grm.rows[3].help, 750);
    EXPECT_EQ(grm.rows[3].kind, K::dpyDbl2);
    EXPECT_FALSE(grm.rows[3].cells[0].endsWith(QLatin1Char('%')));

    const Sheet cash = section(ownerFixture(QStringLiteral("owner_cash")), 1);
    // An all-cash purchase changes the investment heading itself and, having no loan, loses the
    // points row.
    EXPECT_TRUE(sheetLabels(cash).contains(QStringLiteral(" INITIAL INVESTMENT  100% DOWN")));
    EXPECT_FALSE(sheetLabels(cash).contains(QStringLiteral(" + Loan Points")));

    const Sheet s4 = section(f, 4);
    const SheetRow* price = rowOf(s4, QStringLiteral("   Original Purchase Price"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->help, 905);
    EXPECT_EQ(price->cells[0], QStringLiteral("$150,000"));
    EXPECT_FALSE(sheetLabels(s4).contains(QStringLiteral(" + Rehab Costs")));
    EXPECT_EQ(headings(s4),
              (QStringList{" SALE PROCEEDS BEFORE TAX", " BASIS AT ACQUISITION", " HISTORICAL COST RECOVERY (CR)",
                           " COST RECOVERY (CR)", " ADJUSTED BASIS AT SALE", " GAIN (LOSS) ON SALE",
                           " TAXED AS ORDINARY INCOME", " SALE PROCEEDS AFTER TAX"}));
    const QStringList l4 = sheetLabels(s4);
    const qsizetype adj = l4.indexOf(QStringLiteral(" ADJUSTED BASIS AT SALE"));
    EXPECT_EQ(l4.mid(adj + 1, 6), (QStringList{"   Basis at Beginning of Year", " + Historical Capital Additions",
                                               " + Annual Capital Additions", " - Historical Cost Recovery Taken",
                                               " - Annual Cost Recovery Taken", " = Adjusted Basis at Sale"}));
    // The labels were cut from adj + 1 with a length of 6, so adj + 6 is the last of them, the
    // total.
    EXPECT_EQ(s4.rows[size_t(adj + 6)].help, 980);

    const Sheet s5 = section(f, 5);
    const QString down = formatCell(K::dpyDollar, QString(), GetTotalDownPmt(f.prop.DR), true);
    const SheetRow* d = rowOf(s5, QStringLiteral("   Down Payment"));
    const SheetRow* g = rowOf(s5, QStringLiteral(" = Gross Equity at Purchase"));
    ASSERT_TRUE(d && g);
    EXPECT_EQ(d->help, 997);
    EXPECT_EQ(g->help, 999);
    EXPECT_EQ(d->cells[0], down);
    // The second argument is the row's leading sign, which takes part in formatting. At purchase
    // the gross equity equals the down payment, so both rows start from the same amount.
    EXPECT_EQ(g->cells[0], formatCell(K::dpyDollar, QStringLiteral("="), GetTotalDownPmt(f.prop.DR), true));
    // The two expected cells above are computed with the program's own routines; this literal ties
    // them to a known figure.
    EXPECT_EQ(down, QStringLiteral("$30,000"));
}

// Covers the row order around historical cost recovery, the tax rate inside the label, and the
// sections that load even when taxes are hidden.
TEST_F(OwnerSections, TaxSectionRows) {
    const SheetFixture f = ownerFixture(QStringLiteral("owner_one_loan"));
    const Sheet s3 = section(f, 3);
    const QStringList l3 = sheetLabels(s3);
    const qsizetype hist = l3.indexOf(QStringLiteral(" - Historical CR (Cap. Add.)"));
    // Fatal, since both neighbours of this row are read by index.
    ASSERT_GE(hist, 0);
    EXPECT_EQ(s3.rows[size_t(hist)].help, 972);
    EXPECT_EQ(l3[hist - 1], QStringLiteral(" - Cost Recovery (Cap. Add.)"));
    EXPECT_EQ(l3[hist + 1], QStringLiteral(" = R.E. Taxable Income (Loss)"));
    EXPECT_TRUE(l3.contains(QStringLiteral(" - Tax Liability (Savings) @ 28 %")));

    SheetFixture noTax = ownerFixture(QStringLiteral("owner_one_loan"));
    noTax.prop.DR.cfInvestorTaxPct = 0;
    // The rate is part of the label: 28 gives "@ 28 %", while 0 is written as nothing and leaves
    // two spaces before the percent sign. Looking the row up with a "0" in the text would not find
    // it.
    EXPECT_TRUE(sheetLabels(section(noTax, 3)).contains(QStringLiteral(" - Tax Liability (Savings) @  %")));

    const Sheet pro = section(ownerFixture(QStringLiteral("owner_professional")), 3);
    // The trailing space in the second heading belongs to the label; the comparison is exact.
    EXPECT_EQ(headings(pro), (QStringList{" ANNUAL CASH FLOW BEFORE TAX", " REAL ESTATE TAXABLE INCOME ",
                                          " TAX LIABILITY (SAVINGS)", " ANNUAL CASH FLOW AFTER TAX"}));
    EXPECT_EQ(rowOf(pro, QStringLiteral(" TAX LIABILITY (SAVINGS)"))->help, 898);

    // Sections 3 and 4 of an owner load although the analysis hides taxes.
    const SheetFixture hides = ownerFixture(QStringLiteral("owner_hides_taxes"));
    EXPECT_FALSE(section(hides, 3).rows.empty());
    EXPECT_FALSE(section(hides, 4).rows.empty());
}

TEST_F(OwnerSections, IndicatorsAndReturns) {
    const SheetFixture f = ownerFixture(QStringLiteral("owner_one_loan"));
    const Sheet ind = section(f, 6);
    EXPECT_EQ(sheetLabels(ind),
              (QStringList{"   ", " INDICATORS", "   Cap Rate", "   Gross Rent Multiplier", "   Cash on Original Cash",
                           "   Debt Coverage Ratio", "   Modified DCR", "   Default Ratio (Break Even)", "   "}));
    // The heading is the second row but has number 1, because the blank row before it is not
    // counted.
    EXPECT_EQ(ind.rows[1].number, 1);
    EXPECT_EQ(ind.rows[4].help, 970);
    EXPECT_EQ(ind.rows[7].kind, K::dpyPct2);  // a percent, as on the buyer sheet and the APOD page
    const Sheet roi = section(f, 7);
    EXPECT_EQ(roi.rows[0].label, QStringLiteral("   "));
    // The list lookup is case-sensitive and matches whole labels, so this pair tells the
    // mixed-case row from an all-capitals heading.
    EXPECT_TRUE(sheetLabels(roi).contains(QStringLiteral(" Accumulated Investment")));
    EXPECT_FALSE(sheetLabels(roi).contains(QStringLiteral(" ACCUMULATED INVESTMENT")));
    // Printed: no blank row first.
    EXPECT_EQ(section(f, 6, TGridLoad::GridLoadPrint).rows[0].label, QStringLiteral(" INDICATORS"));
    EXPECT_EQ(section(f, 7, TGridLoad::GridLoadPrint).rows[0].label, QStringLiteral(" RETURN ON INVESTMENT"));

    const Sheet summary = section(f, 0);
    EXPECT_EQ(headings(summary), (QStringList{" NET EQUITY (EOY)", " SALE PROCEEDS AFTER TAX", " RETURN ON INVESTMENT",
                                              " ANNUAL CASH FLOW AFTER TAX", " INDICATORS"}));
    EXPECT_EQ(summary.rows[0].label, QStringLiteral(" NET EQUITY (EOY)"));
    const QStringList sl = sheetLabels(summary);
    // A missing total would give -1 + 1 = 0 and so pick the first row, the net equity heading.
    // That is not blank, so the check would fail rather than pass by accident.
    EXPECT_EQ(sl[sl.indexOf(QStringLiteral(" = Total Investment Return")) + 1], QStringLiteral("   "));
    const Sheet hidden = section(ownerFixture(QStringLiteral("owner_hides_taxes")), 0);
    // Hiding taxes drops the sale proceeds heading from the summary and turns the cash flow
    // heading from after tax to before tax; the other three headings stay.
    EXPECT_EQ(headings(hidden), (QStringList{" NET EQUITY (EOY)", " RETURN ON INVESTMENT",
                                             " ANNUAL CASH FLOW BEFORE TAX", " INDICATORS"}));
    EXPECT_FALSE(sheetLabels(hidden).contains(QStringLiteral(" + Tax Liability/Savings")));
}

// Compares a property with funded reserves with one without. Reserves add rows in sections 2 and 4
// and also change the help number of rows both have, so labels alone would not show the
// difference.
TEST_F(OwnerSections, ExpensesReservesAndCashFlow) {
    const QStringList itm = sheetLabels(section(ownerFixture(QStringLiteral("owner_triple_net_itemized")), 2));
    const qsizetype ex = itm.indexOf(QStringLiteral(" ANNUAL OPERATING EXPENSES"));
    ASSERT_GE(ex, 0);
    EXPECT_EQ(itm.mid(ex, 6), (QStringList{" ANNUAL OPERATING EXPENSES", " + Property Management", " + Utilities",
                                           " + Services", " + Other Expenses", " = Annual Operating Expenses"}));

    const SheetFixture res = ownerFixture(QStringLiteral("owner_reserves"));
    const Sheet bt = section(res, 2);
    const SheetRow* heading = rowOf(bt, QStringLiteral(" FUNDED RESERVES"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->help, 797);
    EXPECT_EQ(rowOf(bt, QStringLiteral(" + Previous Funding"))->help, 799);
    EXPECT_EQ(rowOf(bt, QStringLiteral(" ANNUAL CASH FLOW BEFORE TAX"))->help, 813);
    // The first row of section 3 has help 831 with reserves and 836 without; the cash flow heading
    // in section 2 likewise has 813 or 819.
    EXPECT_EQ(section(res, 3).rows[0].help, 831);
    EXPECT_TRUE(sheetLabels(section(res, 4)).contains(QStringLiteral(" + Balance of Funded Reserves")));

    const SheetFixture plain = ownerFixture(QStringLiteral("owner_one_loan"));
    const Sheet pbt = section(plain, 2);
    EXPECT_EQ(rowOf(pbt, QStringLiteral(" FUNDED RESERVES")), nullptr);
    EXPECT_EQ(rowOf(pbt, QStringLiteral(" ANNUAL CASH FLOW BEFORE TAX"))->help, 819);
    EXPECT_EQ(section(plain, 3).rows[0].help, 836);
    EXPECT_FALSE(sheetLabels(section(plain, 4)).contains(QStringLiteral(" + Balance of Funded Reserves")));

    // TestGrid adds nothing to an owner sheet.
    SheetFixture grid = ownerFixture(QStringLiteral("owner_one_loan"));
    grid.testGrid = true;
    for (int s = 0; s < SheetSectionCount; ++s)
        EXPECT_EQ(section(grid, s).rows, section(plain, s).rows) << s;
}

TEST_F(OwnerSections, TabGatesAndSectionRange) {
    const SheetFixture f = ownerFixture(QStringLiteral("owner_one_loan"));
    testMessages().clear();
    // Hides one tab at a time on a fresh input. Sections 0 to 2 load regardless of their flag,
    // while 3 to 7 come back without rows. A hidden tab is a normal state, so no message may be
    // reported.
    for (int hidden = 0; hidden < SheetSectionCount; ++hidden) {
        SheetInput in = f.input();
        in.tabVisible[size_t(hidden)] = false;
        EXPECT_EQ(buildSection(in, hidden, TSheetPeriod::Year).rows.empty(), hidden >= 3) << hidden;
    }
    EXPECT_TRUE(testMessages().messages().empty());
    for (int s : {8, -1}) {
        const Sheet none = section(f, s);
        // An index outside 0 to 7 still gives a sheet with its columns set up, 43 in all for 40
        // years, so a caller can lay it out without a special case.
        EXPECT_EQ(none.columnCount(), 43);
        EXPECT_TRUE(none.rows.empty());
    }
}

TEST_F(OwnerSections, AFailingIndicatorsSectionKeepsItsRows) {
    const SheetFixture f = ownerFixture(QStringLiteral("owner_one_loan"));
    const SheetInput in = f.input();
    SheetLoadCtx ctx(in, false);
    Sheet sheet;
    GridYWriter w(sheet, 40, true, false);
    testMessages().clear();
    // Runs the real loader in the section frame and throws after it has written its rows. The
    // frame must stop the exception, report it under the given name and keep the rows.
    RunSectionLoader(QString::fromLatin1(SheetSectionFailureName(false, 6)), TSheetPeriod::Year, w, [&] {
        OwnerYear::LoadIndicatorsValues(ctx, w);
        throw std::runtime_error("source failed");
    });
    // The full section has nine rows. The closing blank is missing here because the frame does not
    // reach the section end after a failure: one blank, one heading and six indicators remain.
    EXPECT_EQ(sheet.rows.size(), 8u);
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Error: cfGridYLoadError: LoadindicatorsValues")});
    // Section 6 is left out because its failure name is spelled with a small i, as in the message
    // above, and so differs from the loader's name. For the rest the two names agree.
    for (int s : {0, 1, 2, 3, 4, 5, 7})
        EXPECT_STREQ(SheetSectionFailureName(false, s), SheetSectionLoaderName(s)) << s;
}

// For these two analysis types the price routines report a message yet still return something, and
// the sheet must show that and carry on to the end of the section.
TEST_F(OwnerSections, OtherOwnerAnalysesWriteWhatThePriceRoutinesGive) {
    for (TcfAnalType t : {TcfAnalType::cfRefinance, TcfAnalType::cfStayVsBuy}) {
        SheetFixture f = ownerFixture(QStringLiteral("owner_one_loan"));
        f.prop.DR.cfAnalType = t;
        // Cleared after the fixture is made, so that messages from its making or from the previous
        // pass cannot satisfy the check below.
        testMessages().clear();
        const Sheet fin = section(f, 1);
        ASSERT_GE(fin.rows.size(), 2u);
        EXPECT_EQ(fin.rows[1].help, 748);
        EXPECT_EQ(fin.rows[1].label, QStringLiteral("   ") + GetMarketPriceOrCurrentValueStrFromDR(f.prop.DR));
        EXPECT_FALSE(testMessages().messages().empty()) << int(t);
        const Sheet s4 = section(f, 4);
        EXPECT_TRUE(rowOf(s4, QStringLiteral(" BASIS AT ACQUISITION")));
        EXPECT_EQ(sheetLabels(s4).last(), QStringLiteral("   "));  // the section went on to its end
    }
}

}  // namespace
