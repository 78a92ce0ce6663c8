// The summary and the tax, sale, equity, indicator and return sections of the
// yearly buyer spreadsheet, on properties projected by the real engine.

#include "spreadsheets/buyer_sections.h"
#include "spreadsheets/sheet.h"
#include "spreadsheets/shared_blocks.h"

#include "common/text/text_prims.h"
#include "model/property.h"
#include "tests/spreadsheets/sheet_golden.h"
#include "tests/spreadsheets/sheet_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Adds nothing to SheetTest; it only gives these tests a suite name of their own.
class BuyerTaxSections : public SheetTest {};

// Section indices as buildSection takes them. The tests below show 0 as the summary, 3 as taxes, 4
// as sale proceeds, 5 as equity, 6 as indicators and 7 as return on investment. Sections 1 and 2
// are visited only by TabGates.
constexpr int TaxSections[] = {0, 3, 4, 5, 6, 7};

// Builds one section with the yearly period. The load mode defaults to the on-screen grid; pass
// GridLoadPrint to get the sheet without its three-space separator rows.
Sheet section(const SheetFixture& f, int s, TGridLoad load = TGridLoad::GridLoadView) {
    return buildSection(f.input(load), s, TSheetPeriod::Year);
}

// Changes only the status and income of the R1 property, so differences between the status
// fixtures come from these two fields alone. Both are set before the projection runs, so the
// projected tax arrays follow them.
TProperty withStatus(TInvestorStatus status, double income = 0) {
    TProperty p = referenceR1();
    p.DR.cfInvestorStatus = status;
    p.DR.cfInvestorAnnualIncome = income;
    return p;
}

// The buyer fixtures of the tax sections: investor status, hidden taxes,
// reserves, the second loan, the rates of MIRR and NPV, suspended losses or
// none, TestGrid.
std::vector<std::pair<QString, std::function<TProperty()>>> taxFixtureMakers() {
    // Each entry is a maker, so every use starts from a fresh property and a test can't leak its
    // changes into another. The names also serve as golden names, so renaming one means renaming
    // its golden data. The testgrid maker returns the same property as passive_mtg1; only the name
    // passed to makeSheetFixture tells the two apart, yet LongCashFlowVariants expects different
    // rows from them.
    return {
        {QStringLiteral("passive_mtg1"), [] { return referenceR1(); }},
        {QStringLiteral("passive_both"),
         [] {
             TProperty p = referenceR1();
             secondFixedLoan(p.DR, 20000);
             return p;
         }},
        {QStringLiteral("active_120k"), [] { return withStatus(TInvestorStatus::ActiveInvestor, 120000); }},
        {QStringLiteral("professional"), [] { return withStatus(TInvestorStatus::RealEstateProfessional); }},
        {QStringLiteral("hides_taxes"),
         [] {
             TProperty p = referenceR1();
             p.DR.cfAnalHidesTaxes = true;
             return p;
         }},
        {QStringLiteral("reserves"), [] { return referenceR4(); }},
        {QStringLiteral("no_rates"),
         [] {
             // All three rates are zero, which the indicator section treats as not given:
             // IndicatorRowsByRates expects both the MIRR and the NPV row to be gone.
             TProperty p = referenceR1();
             p.DR.cfMIrrFinanceRate = 0;
             p.DR.cfMIrrReinvestRate = 0;
             p.DR.cfNpvDiscountRate = 0;
             return p;
         }},
        {QStringLiteral("cash_no_losses"), [] { return referenceR2(); }},
        {QStringLiteral("testgrid"), [] { return referenceR1(); }},
    };
}

// Finds the maker by name and projects only that property.
SheetFixture taxFixture(const QString& name) {
    for (const auto& [n, make] : taxFixtureMakers()) {
        if (n == name)
            return makeSheetFixture(n, make);
    }
    // A mistyped name marks the test as failed but doesn't stop it, because the fatal gtest macros
    // can't be used in a function that returns a value. The caller goes on with a
    // default-constructed fixture, so look at this failure first when others follow it.
    ADD_FAILURE() << qPrintable(name);
    return {};
}

// The labels of the heading rows, in order.
QStringList headings(const Sheet& s) {
    QStringList l;
    for (const SheetRow& r : s.rows) {
        // A heading has a label, no source array and no text in any cell. Rows such as "
        // Purchase Price" are left out because their cells hold text, and separator rows because
        // their label is blank.
        if (r.source.isEmpty() && !stBlank(r.label) && r.cells.join(QString()).isEmpty())
            l << r.label;
    }
    return l;
}

// Returns the first row whose label matches exactly, leading spaces included. Some labels occur
// twice in a section, such as " + Return on Appreciation" in section 7, and the second one can't
// be reached this way. The pointer goes into s.rows, so keep the sheet in a named variable for as
// long as the row is used.
const SheetRow* rowOf(const Sheet& s, const QString& label) {
    for (const SheetRow& r : s.rows) {
        if (r.label == label)
            return &r;
    }
    return nullptr;
}

TEST_F(BuyerTaxSections, GoldenRowListsOfEveryFixture) {
    const QString dir = QStringLiteral(QA_TEST_DATA_DIR "/spreadsheets/buyer_tax");
    for (const auto& [name, make] : taxFixtureMakers()) {
        const SheetFixture f = makeSheetFixture(name, make);
        QString text;
        for (int s : TaxSections) {
            // All six sections of a fixture go into one golden text, so each gets a marker line. A
            // section without rows, such as 3 and 4 of hides_taxes, still leaves its marker, which
            // makes the emptiness part of the golden data.
            text += QStringLiteral("# section %1\n").arg(s);
            for (const SheetRow& r : section(f, s).rows)
                text += sheetRowLine(r) + QLatin1Char('\n');
        }
        expectGolden(dir, name, text);
    }
}

TEST_F(BuyerTaxSections, CellsAreTheNamedArraysYearByYear) {
    for (const auto& [name, make] : taxFixtureMakers()) {
        const SheetFixture f = makeSheetFixture(name, make);
        int arrayRows = 0;
        for (int s : TaxSections) {
            const Sheet sheet = section(f, s);
            // The sheet has 40 value columns, cells 0 to 39, while the year arrays are read from
            // index 1 to 40. Year n is therefore array element n and cell n - 1.
            EXPECT_EQ(sheet.valueColumnCount(), 40);
            arrayRows += expectCellsAreArrayYears(sheet, *f.proj.yar, f.prop.DR.cfRoundDollars, name);
        }
        // Guards against a run that passes because hardly any row was compared: the six sections
        // together must yield at least 41 rows matched to a named array.
        EXPECT_GT(arrayRows, 40) << qPrintable(name);
    }
}

// The fixtures stand for what their names say.
TEST_F(BuyerTaxSections, FixturesAreWhatTheyClaim) {
    // The cumulative block of section 3 depends on this array. Checking the array as well as the
    // labels shows that the block is missing because there are no losses, and not because the
    // fixture was set up differently.
    EXPECT_FALSE(YearArrIsZero(taxFixture(QStringLiteral("passive_mtg1")).proj.yar->cfAnnualSuspendedLossesArrYear));
    EXPECT_TRUE(YearArrIsZero(taxFixture(QStringLiteral("cash_no_losses")).proj.yar->cfAnnualSuspendedLossesArrYear));
    const QStringList withLosses = sheetLabels(section(taxFixture(QStringLiteral("passive_mtg1")), 3));
    EXPECT_TRUE(withLosses.contains(QStringLiteral(" CUMULATIVE SUSPENDED LOSSES")));
    const QStringList without = sheetLabels(section(taxFixture(QStringLiteral("cash_no_losses")), 3));
    EXPECT_FALSE(without.contains(QStringLiteral(" CUMULATIVE SUSPENDED LOSSES")));
    // Only the cumulative block is optional here; the annual one is written even when every year
    // is zero.
    EXPECT_TRUE(without.contains(QStringLiteral(" ANNUAL SUSPENDED LOSSES")));
    // TestGrid writes the optional block all the same.
    SheetFixture grid = taxFixture(QStringLiteral("cash_no_losses"));
    // The flag is set after the projection, so the loss array is still all zero and the flag alone
    // brings the block back.
    grid.testGrid = true;
    EXPECT_TRUE(sheetLabels(section(grid, 3)).contains(QStringLiteral(" CUMULATIVE SUSPENDED LOSSES")));
}

TEST_F(BuyerTaxSections, HidesTaxes) {
    const SheetFixture f = taxFixture(QStringLiteral("hides_taxes"));
    // Cleared here so that the check after the loop sees only messages from these builds. Hidden
    // taxes are a normal case: sections 3 and 4 must come back empty without reporting an error,
    // on screen and in print.
    testMessages().clear();
    for (int s : {3, 4}) {
        EXPECT_TRUE(section(f, s).rows.empty()) << s;
        EXPECT_TRUE(section(f, s, TGridLoad::GridLoadPrint).rows.empty()) << s;
    }
    EXPECT_TRUE(testMessages().messages().empty());

    const QStringList ind = sheetLabels(section(f, 6));
    // This property keeps the MIRR and NPV rates of R1, which give passive_mtg1 both rows. Their
    // absence here is therefore due to the hidden taxes. The last entry is the section end row.
    EXPECT_EQ(ind, (QStringList{" INDICATORS", "   Cap Rate", "   Gross Rent Multiplier", "   Cash on Cash",
                                "   Debt Coverage Ratio", "   Modified DCR", "   Default Ratio (Break Even)",
                                "   IRR Before Tax", "   "}));
    const QStringList roi = sheetLabels(section(f, 7));
    // Matching on a part of the label covers both " + Tax Liability/Savings" and " + Return Tax
    // Liability/Savings".
    for (const QString& l : roi)
        EXPECT_FALSE(l.contains(QLatin1String("Tax Liability/Savings"))) << qPrintable(l);
    EXPECT_TRUE(roi.contains(QStringLiteral(" = Return on Accumulated Investment")));

    const Sheet summary = section(f, 0);
    // Hiding taxes removes the sale proceeds block altogether, while the cash flow block stays and
    // changes its heading from after tax to before tax.
    EXPECT_EQ(headings(summary), (QStringList{" NET EQUITY (EOY)", " RETURN ON INVESTMENT",
                                              " ANNUAL CASH FLOW BEFORE TAX", " INDICATORS"}));
    const QStringList labels = sheetLabels(summary);
    EXPECT_FALSE(labels.contains(QStringLiteral(" + Tax Liability/Savings")));
    EXPECT_FALSE(labels.contains(QStringLiteral(" SALE PROCEEDS AFTER TAX")));
    // The short cash flow form (variant B of this property).
    EXPECT_TRUE(labels.contains(QStringLiteral(" - Capital Additions")));
    EXPECT_FALSE(labels.contains(QStringLiteral("   Gross Scheduled Income")));
}

TEST_F(BuyerTaxSections, SummaryAndTheFullReturnOnInvestment) {
    const SheetFixture f = taxFixture(QStringLiteral("passive_mtg1"));
    const Sheet summary = section(f, 0);
    EXPECT_EQ(headings(summary), (QStringList{" NET EQUITY (EOY)", " SALE PROCEEDS AFTER TAX", " RETURN ON INVESTMENT",
                                              " ANNUAL CASH FLOW AFTER TAX", " INDICATORS"}));
    const QStringList labels = sheetLabels(summary);
    EXPECT_EQ(labels.first(), QStringLiteral(" NET EQUITY (EOY)"));
    EXPECT_EQ(summary.rows[0].number, 1);
    // A blank row before every block but the first, and the section end.
    for (const QString& h : headings(summary).mid(1)) {
        // The first heading is skipped by mid(1), so the index found is at least 1 and i - 1 stays
        // inside the list.
        const qsizetype i = labels.indexOf(h);
        EXPECT_EQ(labels[i - 1], QStringLiteral("   ")) << qPrintable(h);
    }
    EXPECT_EQ(labels.last(), QStringLiteral("   "));
    const qsizetype roi = labels.indexOf(QStringLiteral(" RETURN ON INVESTMENT"));
    // Seven rows: the heading, four terms, the total and the separator that follows the block.
    EXPECT_EQ(labels.mid(roi, 7),
              (QStringList{" RETURN ON INVESTMENT", " Cash Flow Before Tax", " + Appreciation", " + Principal Paydown",
                           " + Tax Liability/Savings", " = Total Investment Return", "   "}));

    const Sheet full = section(f, 7);
    const QStringList fl = sheetLabels(full);
    // Starts at index 5, the total of the first block. The separators between the blocks of this
    // section have five spaces, unlike the three-space row that ends it; the print test depends on
    // that difference.
    EXPECT_EQ(
        fl.mid(5),
        (QStringList{" = Total Investment Return", "     ", " INITIAL INVESTMENT", " Return on Cash Flow Before Tax",
                     " + Return on Appreciation", " + Return on Principal Paydown", " + Return Tax Liability/Savings",
                     " = Return on Initial Investment", "     ", " ACCUMULATED INVESTMENT",
                     " Return on Cash Flow Before Tax", " + Return on Appreciation", " + Return on Principal Paydown",
                     " + Return Tax Liability/Savings", " = Return on Accumulated Investment", "   "}));
    const SheetRow* init = rowOf(full, QStringLiteral(" INITIAL INVESTMENT"));
    ASSERT_NE(init, nullptr);
    // The initial investment is the accumulated investment at the beginning of year 1, repeated in
    // every column. Comparing the last column with array element 1 shows that the row doesn't
    // advance with the years, as the accumulated row does.
    EXPECT_EQ(init->cells[39], formatCell(TgrDollarPctYear::dpyDollar, QString(),
                                          f.proj.yar->cfAccumulatedInvestmentArrBeginYear[1], true));
    EXPECT_EQ(init->cells[0], init->cells[39]);
    EXPECT_EQ(rowOf(full, QStringLiteral(" ACCUMULATED INVESTMENT"))->source,
              QStringLiteral("cfAccumulatedInvestmentArrBeginYear"));
}

TEST_F(BuyerTaxSections, TaxBlocksByInvestorStatus) {
    struct Case {
        const char* fixture;
        QStringList blocks;  // the headings of section 3
        // The liability row has the same label and source for all three statuses, so the help
        // number is what shows which status block was written.
        int liabilityHelp;
    };
    const Case cases[] = {
        {"passive_mtg1",
         {" ANNUAL CASH FLOW BEFORE TAX", " REAL ESTATE TAXABLE INCOME ", " PASSIVE LOSS EXEMPTION",
          " ANNUAL SUSPENDED LOSSES", " CUMULATIVE SUSPENDED LOSSES", " TAX LIABILITY (SAVINGS)",
          " ANNUAL CASH FLOW AFTER TAX"},
         887},
        {"active_120k",
         {" ANNUAL CASH FLOW BEFORE TAX", " REAL ESTATE TAXABLE INCOME ", " PASSIVE LOSS EXEMPTION",
          " ANNUAL SUSPENDED LOSSES", " TAX LIABILITY (SAVINGS)", " ANNUAL CASH FLOW AFTER TAX"},
         897},
        {"professional",
         {" ANNUAL CASH FLOW BEFORE TAX", " REAL ESTATE TAXABLE INCOME ", " TAX LIABILITY (SAVINGS)",
          " ANNUAL CASH FLOW AFTER TAX"},
         899},
    };
    for (const Case& c : cases) {
        const SheetFixture f = taxFixture(QString::fromLatin1(c.fixture));
        const Sheet s = section(f, 3);
        QStringList h = headings(s);
        // The active investor's losses are all allowed: no cumulative block.
        EXPECT_EQ(h, c.blocks) << c.fixture;
        const SheetRow* liability = rowOf(s, QStringLiteral("   Tax Liability (Savings) @ 28.00%"));
        ASSERT_NE(liability, nullptr) << c.fixture;
        EXPECT_EQ(liability->help, c.liabilityHelp) << c.fixture;
        EXPECT_EQ(liability->source, QStringLiteral("cfTaxLiabilitySavingsArrYear"));
    }
    // Any other status: no tax block at all, and no message from the sheet.
    SheetFixture other = taxFixture(QStringLiteral("passive_mtg1"));
    // The status is changed after the projection, so the arrays still hold the passive investor's
    // numbers and only the choice of blocks is tested. The cash flow and taxable income blocks
    // don't depend on the status and must remain.
    other.prop.DR.cfInvestorStatus = static_cast<TInvestorStatus>(3);
    testMessages().clear();
    EXPECT_EQ(headings(section(other, 3)), (QStringList{" ANNUAL CASH FLOW BEFORE TAX", " REAL ESTATE TAXABLE INCOME ",
                                                        " ANNUAL CASH FLOW AFTER TAX"}));
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(BuyerTaxSections, PassiveLossExemptionAvailable) {
    struct Case {
        TInvestorStatus status;
        bool roundDollars;
        const char* text;
    };
    const Case cases[] = {
        {TInvestorStatus::ActiveInvestor, false, "$15,000.00"},
        {TInvestorStatus::ActiveInvestor, true, "$15,000"},
        {TInvestorStatus::PassiveInvestor, false, "$0.00"},
        {TInvestorStatus::PassiveInvestor, true, "$0"},
    };
    for (const Case& c : cases) {
        // Status and rounding are set inside the maker, so the projection sees them too. The
        // fixture is built anew for each case.
        SheetFixture f = makeSheetFixture(QStringLiteral("status"), [&] {
            TProperty p = withStatus(c.status, 120000);
            p.DR.cfRoundDollars = c.roundDollars;
            return p;
        });
        const Sheet s = section(f, 3);
        const SheetRow* r = rowOf(s, QStringLiteral("   Passive Loss Exemption Available"));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->help, 875);
        // The exemption is the same in every year, so each column must show the same text.
        for (const QString& cell : r->cells)
            EXPECT_EQ(cell, QString::fromLatin1(c.text)) << int(c.status) << c.roundDollars;
    }
}

TEST_F(BuyerTaxSections, TaxLiabilityLabelCarriesTheRate) {
    // The label shows the rate without decimals and with a thousands separator. A zero rate prints
    // as nothing, which leaves two spaces before the percent sign.
    EXPECT_EQ(TaxLiabilityAtRateLabel(28), QStringLiteral("- Tax Liability (Savings) @ 28 %"));
    EXPECT_EQ(TaxLiabilityAtRateLabel(0), QStringLiteral("- Tax Liability (Savings) @  %"));
    EXPECT_EQ(TaxLiabilityAtRateLabel(1250), QStringLiteral("- Tax Liability (Savings) @ 1,250 %"));
    const Sheet s = section(taxFixture(QStringLiteral("passive_mtg1")), 3);
    // In the sheet this label gets a leading space. It belongs to a different row from "   Tax
    // Liability (Savings) @ 28.00%", though both read the same array; the rate format and the help
    // number, 902 here against 887, tell them apart.
    const SheetRow* r = rowOf(s, QStringLiteral(" - Tax Liability (Savings) @ 28 %"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->help, 902);
    EXPECT_EQ(r->source, QStringLiteral("cfTaxLiabilitySavingsArrYear"));
}

TEST_F(BuyerTaxSections, IndicatorRowsByRates) {
    const QStringList all = sheetLabels(section(taxFixture(QStringLiteral("passive_mtg1")), 6));
    // Skips the heading and the six ratios from Cap Rate to Default Ratio, which don't depend on
    // the rates.
    EXPECT_EQ(all.mid(7),
              (QStringList{"   IRR Before Tax", "   IRR After Tax", "   MIRR After Tax", "   NPV After Tax", "   "}));
    EXPECT_EQ(sheetLabels(section(taxFixture(QStringLiteral("no_rates")), 6)).mid(7),
              (QStringList{"   IRR Before Tax", "   IRR After Tax", "   "}));
    // One rate of a pair missing is enough to leave its row out.
    SheetFixture oneMirr = taxFixture(QStringLiteral("passive_mtg1"));
    // The finance rate is still set, so MIRR drops out for want of the reinvest rate alone. NPV
    // has its own discount rate and stays.
    oneMirr.prop.DR.cfMIrrReinvestRate = 0;
    EXPECT_EQ(sheetLabels(section(oneMirr, 6)).mid(7),
              (QStringList{"   IRR Before Tax", "   IRR After Tax", "   NPV After Tax", "   "}));
}

TEST_F(BuyerTaxSections, YearWithoutRateOfReturnIsEmpty) {
    SheetFixture f = taxFixture(QStringLiteral("passive_mtg1"));
    TYearArrObj& yar = *f.proj.yar;
    // Each year without a result gets a zero value and a no-result flag, as separate arrays. The
    // value alone can't say it, because a zero rate formats as "0.00 %". Array years 3, 1 and 40
    // are checked below as cells 2, 0 and 39, which covers both ends of the range.
    yar.cfBeforeTaxIRREndYear[3] = 0;
    yar.cfBeforeTaxIRRNoResultEndYear[3] = 1;
    yar.cfAfterTaxIRREndYear[1] = 0;
    yar.cfAfterTaxIRRNoResultEndYear[1] = 1;
    yar.cfAfterTaxMIRREndYear[40] = 0;
    yar.cfAfterTaxMIRRNoResultEndYear[40] = 1;
    // The summary repeats the indicator rows, so both sections must leave the same years empty.
    for (int s : {6, 0}) {
        const Sheet sheet = section(f, s);
        const SheetRow* before = rowOf(sheet, QStringLiteral("   IRR Before Tax"));
        const SheetRow* after = rowOf(sheet, QStringLiteral("   IRR After Tax"));
        const SheetRow* mirr = rowOf(sheet, QStringLiteral("   MIRR After Tax"));
        ASSERT_TRUE(before && after && mirr) << s;
        EXPECT_EQ(before->cells[2], QString());
        EXPECT_EQ(after->cells[0], QString());
        EXPECT_EQ(mirr->cells[39], QString());
        // The years next to the emptied ones must keep their text, so a gap affects one cell and
        // not the rest of the row.
        EXPECT_FALSE(before->cells[1].isEmpty());
        EXPECT_TRUE(before->cells[1].endsWith(QLatin1String(" %")));
        EXPECT_FALSE(after->cells[1].isEmpty());
        EXPECT_FALSE(mirr->cells[38].isEmpty());
        // A real zero rate is shown.
        EXPECT_EQ(formatCell(TgrDollarPctYear::dpyPct2, QString(), 0, true), QStringLiteral("0.00 %"));
    }
}

TEST_F(BuyerTaxSections, LongCashFlowVariants) {
    struct Case {
        const char* fixture;
        bool testGrid;
        // The heading's help number changes with the form of the block: 836 for the plain one, 831
        // when the reserve rows are written.
        int headingHelp;
        QStringList after;  // the rows after "= Net Operating Income"
    };
    const Case cases[] = {
        {"passive_mtg1",
         false,
         836,
         {" - Annual Debt Service", " - Capital Additions", " = Annual Cash Flow Before Tax"}},
        {"reserves",
         false,
         831,
         {" - Annual Debt Service", " - Annual Funded Reserves", " - Funded Reserves Shortfall",
          " = Annual Cash Flow Before Tax"}},
        {"testgrid",
         true,
         831,
         {" - Annual Debt Service", " - Capital Additions", " - Rehab Costs", " - Annual Funded Reserves",
          " - Funded Reserves Shortfall", " = Annual Cash Flow Before Tax"}},
    };
    for (const Case& c : cases) {
        const Sheet s = section(taxFixture(QString::fromLatin1(c.fixture)), 3);
        ASSERT_FALSE(s.rows.empty());
        EXPECT_EQ(s.rows[0].label, QStringLiteral(" ANNUAL CASH FLOW BEFORE TAX"));
        EXPECT_EQ(s.rows[0].help, c.headingHelp) << c.fixture;
        const QStringList labels = sheetLabels(s);
        EXPECT_EQ(
            labels.mid(1, 7),
            (QStringList{"   Gross Scheduled Income", " - Vacancy", " = Effective Rental Income", " + Other Income",
                         " = Gross Operating Income", " - Annual Operating Expenses", " = Net Operating Income"}));
        // The heading is row 0 and the seven income rows are 1 to 7, so the variable part starts
        // at row 8. For passive_mtg1 it has three rows, 8 to 10, and the separator is row 11.
        EXPECT_EQ(labels.mid(8, c.after.size()), c.after) << c.fixture;
        EXPECT_EQ(labels[8 + c.after.size()], QStringLiteral("   ")) << c.fixture;
    }
    // The second loan's interest and balance rows come with the loan.
    const QStringList both = sheetLabels(section(taxFixture(QStringLiteral("passive_both")), 3));
    EXPECT_TRUE(both.contains(QStringLiteral(" - Interest 2nd Mortgage")));
    const QStringList one = sheetLabels(section(taxFixture(QStringLiteral("passive_mtg1")), 3));
    EXPECT_FALSE(one.contains(QStringLiteral(" - Interest 2nd Mortgage")));
    EXPECT_TRUE(one.contains(QStringLiteral(" - Interest 1st Mortgage")));
    // The same rule holds in the sale section: without a second loan there is no balance row for
    // it.
    EXPECT_FALSE(sheetLabels(section(taxFixture(QStringLiteral("passive_mtg1")), 4))
                     .contains(QStringLiteral(" - 2nd Mortgage Loan Balance")));
}

TEST_F(BuyerTaxSections, FundedReservesInTheSaleProceeds) {
    for (const char* name : {"reserves", "testgrid", "passive_mtg1"}) {
        // testgrid has the reserve rows as well, because that mode writes the optional rows
        // whatever the property holds.
        const bool rows = QLatin1String(name) != QLatin1String("passive_mtg1");
        const Sheet s4 = section(taxFixture(QString::fromLatin1(name)), 4);
        const Sheet s5 = section(taxFixture(QString::fromLatin1(name)), 5);
        for (const Sheet* s : {&s4, &s5}) {
            const QStringList l = sheetLabels(*s);
            EXPECT_EQ(l.contains(QStringLiteral(" + Balance of Funded Reserves")), rows) << name;
            // With reserves the total is written twice, so its rows are counted and not merely
            // looked for. The count takes whole labels only, so "  Sale Proceeds before Tax"
            // without the equals sign doesn't add to it.
            EXPECT_EQ(l.count(QStringLiteral(" = Sale Proceeds before Tax")), rows ? 2 : 1) << name;
        }
        EXPECT_EQ(sheetLabels(s4).count(QStringLiteral(" = Sale Proceeds after Tax")), rows ? 2 : 1) << name;
    }
}

TEST_F(BuyerTaxSections, SaleAndEquityBlocks) {
    const SheetFixture f = taxFixture(QStringLiteral("passive_both"));
    const Sheet s4 = section(f, 4);
    EXPECT_EQ(headings(s4), (QStringList{" SALE PROCEEDS BEFORE TAX", " BASIS AT ACQUISITION", " COST RECOVERY (CR)",
                                         " ADJUSTED BASIS AT SALE", " GAIN (LOSS) ON SALE", " TAXED AS ORDINARY INCOME",
                                         " SALE PROCEEDS AFTER TAX"}));
    const SheetRow* price = rowOf(s4, QStringLiteral("   Purchase Price"));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->help, 905);
    EXPECT_EQ(price->cells[0], QStringLiteral("$200,000"));
    const SheetRow* basis = rowOf(s4, QStringLiteral(" = Basis at Acquisition"));
    ASSERT_NE(basis, nullptr);
    // The basis is a single value of the property and not a year array, so any column will do for
    // the check; cell 7 is year 8. The equals sign is passed to formatCell as the prefix of the
    // amount.
    EXPECT_EQ(basis->cells[7],
              formatCell(TgrDollarPctYear::dpyDollar, QStringLiteral("="), f.prop.CO.cfBasisAtAcquisition, true));
    EXPECT_TRUE(rowOf(s4, QStringLiteral(" - Cost of Sale @ 6.00%")));
    EXPECT_TRUE(rowOf(s4, QStringLiteral(" - Cost Recovery Recapture @ 25.00%")));
    EXPECT_TRUE(rowOf(s4, QStringLiteral("  Sale Proceeds before Tax")));
    EXPECT_TRUE(rowOf(s4, QStringLiteral(" + Rehab Costs")));

    const Sheet s5 = section(f, 5);
    EXPECT_EQ(headings(s5),
              (QStringList{" SALE PROCEEDS BEFORE TAX", " GROSS EQUITY AT PURCHASE", " GROSS EQUITY (EOY)",
                           " GROSS EQUITY PLUS RESERVES", " RETURN ON GROSS EQUITY (EOY)", " NET EQUITY (EOY)"}));
    const QStringList l5 = sheetLabels(s5);
    const qsizetype g = l5.indexOf(QStringLiteral(" GROSS EQUITY AT PURCHASE"));
    EXPECT_EQ(l5.mid(g + 1, 3), (QStringList{"   Purchase Price", " - Loan Amount", " = Gross Equity at Purchase"}));
    // Row positions follow from the heading's place, as the label list has one entry for each row.
    // The three rows add up: 200,000 purchase price - 180,000 loans = 20,000 gross equity.
    EXPECT_EQ(s5.rows[size_t(g + 2)].cells[0], QStringLiteral("- $180,000"));
    EXPECT_EQ(s5.rows[size_t(g + 3)].cells[0], QStringLiteral("= $20,000"));
}

TEST_F(BuyerTaxSections, TabGates) {
    const SheetFixture f = taxFixture(QStringLiteral("passive_mtg1"));
    for (int hidden = 0; hidden < SheetSectionCount; ++hidden) {
        // A new input in each pass, so exactly one tab is hidden at a time.
        SheetInput in = f.input();
        in.tabVisible[size_t(hidden)] = false;
        // Only the tax and sale sections are left empty when their own tab is hidden; the others
        // are built all the same.
        const bool empty = hidden == 3 || hidden == 4;
        EXPECT_EQ(buildSection(in, hidden, TSheetPeriod::Year).rows.empty(), empty) << hidden;
    }
}

TEST_F(BuyerTaxSections, PrintHasNoSeparatorsAndTheSameNumbers) {
    for (const char* name : {"passive_both", "reserves", "hides_taxes"}) {
        const SheetFixture f = taxFixture(QString::fromLatin1(name));
        for (int s : TaxSections) {
            std::vector<SheetRow> viewRows;
            for (const SheetRow& r : section(f, s).rows) {
                // Drops only the three-space rows. The five-space rows between the blocks of
                // section 7 pass this filter, so the printed sheet must still contain them.
                if (r.label != QLatin1String("   "))
                    viewRows.push_back(r);
            }
            const Sheet print = section(f, s, TGridLoad::GridLoadPrint);
            EXPECT_EQ(print.rows, viewRows) << name << " " << s;
        }
    }
}

TEST_F(BuyerTaxSections, AFailingSectionNamesItsLoader) {
    const SheetFixture f = taxFixture(QStringLiteral("passive_mtg1"));
    const SheetInput in = f.input();
    for (int s : TaxSections) {
        // Cleared in every pass, so the message list below must hold exactly the one error of this
        // section.
        testMessages().clear();
        SheetLoadCtx ctx(in, false);
        Sheet sheet;
        GridYWriter w(sheet, 40, true, false);
        // The body loads the indicator rows for every s and then throws, so the row count is the
        // same each time and only the reported name changes. RunSectionLoader must catch the
        // exception, since it would otherwise end the test, and turn it into a message.
        RunSectionLoader(QString::fromLatin1(SheetSectionFailureName(true, s)), TSheetPeriod::Year, w, [&] {
            LoadIndicatorsValues(ctx, w);
            throw std::runtime_error("source failed");
        });
        // One heading, six ratios and the four rate rows (IRR before and after tax, MIRR, NPV)
        // make 11. Rows written before the failure stay in the sheet.
        EXPECT_EQ(sheet.rows.size(), 11u);  // the indicator rows, no section end
        EXPECT_EQ(testMessages().texts(),
                  QStringList{QStringLiteral("Error: cfGridYLoadError: ") + QLatin1String(SheetSectionLoaderName(s))});
    }
    EXPECT_STREQ(SheetSectionFailureName(true, 6), "LoadIndicatorsValues");
    // An index past the last of these sections gives an empty string and not a null pointer, which
    // EXPECT_STREQ would tell apart.
    EXPECT_STREQ(SheetSectionFailureName(true, 8), "");
}

}  // namespace
