// The monthly spreadsheet of an owner analysis, sections 0 to 7, on owner
// properties projected by the real engine.

#include "spreadsheets/owner_sections.h"
#include "spreadsheets/sheet.h"

#include "common/text/text_prims.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_type_desc.h"
#include "model/property.h"
#include "model/returns.h"
#include "tests/spreadsheets/sheet_golden.h"
#include "tests/spreadsheets/sheet_test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using K = TgrDollarPctYear;

// Builds the monthly sheet of owner properties section by section and checks it from several
// sides: whole row lists against golden texts, cells against the projection's arrays, and single
// rows by label, help number and source. Most tests make a fixture by name, turn it into a Sheet
// with section() and look rows up with rowOf(), sheetLabels() or headings(). The recorded messages
// are shared state, so a test that checks them clears them before the load it is interested in.
class OwnerMonthSections : public SheetTest {};

// Sections 6 and 7 are left out because their monthly load gives no rows, only an error message;
// the gates test covers them.
constexpr int MonthSections[] = {0, 1, 2, 3, 4, 5};

// The default is the view load, which puts blank separator rows between blocks. Tests that address
// rows by a fixed index count those separators.
Sheet section(const SheetFixture& f, int s, TGridLoad load = TGridLoad::GridLoadView) {
    return buildSection(f.input(load), s, TSheetPeriod::Month);
}

// The owner fixtures of the monthly sheet: those of the yearly sheet that the
// monthly rows tell apart, and a property with every kind of historical cost
// recovery.
std::vector<std::pair<QString, std::function<TProperty()>>> ownerMonthFixtureMakers() {
    std::vector<std::pair<QString, std::function<TProperty()>>> list;
    // The outer loop runs over the names, so the list keeps this order and not that of the yearly
    // makers. A name that no yearly maker carries adds nothing to the list.
    for (const char* name :
         {"owner_one_loan", "owner_two_loans", "owner_refinanced", "owner_cash", "owner_triple_net_itemized",
          "owner_reserves", "owner_hides_taxes", "owner_professional"}) {
        for (const auto& [n, make] : ownerSheetFixtureMakers()) {
            if (n == QLatin1String(name))
                list.emplace_back(n, make);
        }
    }
    // Improvements and personal property are both set so that each kind of historical recovery
    // comes out above zero, which the historical cost recovery test asserts before it looks at the
    // rows.
    list.emplace_back(QStringLiteral("owner_history"), [] {
        TProperty p = referenceR3();
        p.DR.cfImprov = 70;
        p.DR.cfPersonal = 10;
        p.DR.cfPersonalCostRecoveryYrs = 7;
        return p;
    });
    return list;
}

// The fixture is built anew on each call, so a test may change its own without touching another's.
SheetFixture ownerMonthFixture(const QString& name) {
    for (const auto& [n, make] : ownerMonthFixtureMakers()) {
        if (n == name)
            return makeSheetFixture(n, make);
    }
    // An unknown name marks the test as failed but does not stop it: ASSERT macros cannot be used
    // in a function that returns a value, so the caller goes on with an empty fixture.
    ADD_FAILURE() << qPrintable(name);
    return {};
}

// The rows that show one amount in month 1.
bool firstMonthRow(const QString& label) {
    // The labels stand here without the first blank they have on the sheet, where the second one
    // reads " + Historical CR (Personal)". The comparison is exact, so a label passed in must have
    // that blank cut off.
    static const QStringList labels = {"  Historical CR (Improvements)", "+ Historical CR (Personal)",
                                       "+ Historical CR (Cap. Add.)", "= Historical Cost Recovery Taken",
                                       "- Historical Cost Recovery Taken"};
    return labels.contains(label);
}

QStringList headings(const Sheet& s) {
    QStringList l;
    for (const SheetRow& r : s.rows) {
        // A heading is told by three things together: no source array, a label that is not blank,
        // and nothing in any cell. Separators fail the second test, and rows such as the closing
        // costs, which have values but no array, fail the third.
        if (r.source.isEmpty() && !stBlank(r.label) && r.cells.join(QString()).isEmpty())
            l << r.label;
    }
    return l;
}

// Gives a pointer into the sheet's own rows, so the sheet must live as long as the pointer is
// used. A temporary sheet will do only when the row is read within the same expression.
const SheetRow* rowOf(const Sheet& s, const QString& label, int nth = 0) {
    for (const SheetRow& r : s.rows) {
        // The count goes down only on a row whose label matches, because && skips its right side
        // otherwise. With nth = 1 the first match lowers it to 0 and the second match is returned.
        if (r.label == label && nth-- == 0)
            return &r;
    }
    // Too few matches give null, so callers assert on the result where the row might be absent.
    return nullptr;
}

TEST_F(OwnerMonthSections, GoldenRowListsOfEveryFixture) {
    const QString dir = QStringLiteral(QA_TEST_DATA_DIR "/spreadsheets/owner_month");
    for (const auto& [name, make] : ownerMonthFixtureMakers()) {
        const SheetFixture f = makeSheetFixture(name, make);
        QString text;
        for (int s : MonthSections) {
            // The section line keeps the sections apart in the one text per fixture, so a row that
            // moves from one section to the next shows as a difference.
            text += QStringLiteral("# section %1\n").arg(s);
            for (const SheetRow& r : section(f, s).rows)
                text += sheetRowLine(r) + QLatin1Char('\n');
        }
        expectGolden(dir, name, text);
    }
}

TEST_F(OwnerMonthSections, CellsAreTheNamedArraysMonthByMonth) {
    for (const auto& [name, make] : ownerMonthFixtureMakers()) {
        const SheetFixture f = makeSheetFixture(name, make);
        int arrayRows = 0;
        for (int s : MonthSections) {
            const Sheet sheet = section(f, s);
            // 480 columns are 40 years of 12 months.
            EXPECT_EQ(sheet.valueColumnCount(), 480);
            // firstMonthRow goes along to mark the historical cost recovery rows, which show one
            // amount in month 1 and are not backed by a monthly array.
            arrayRows += expectCellsAreArrayMonths(sheet, *f.proj.ar, f.prop.DR.cfRoundDollars, name, firstMonthRow);
        }
        // Without this lower bound the test could pass with hardly any row compared. The count
        // runs over all six sections of one fixture.
        EXPECT_GT(arrayRows, 100) << qPrintable(name);
    }
}

TEST_F(OwnerMonthSections, DebtServiceTotalOnlyWithTheSecondLoan) {
    struct Case {
        const char* fixture;
        int loanBlocks;
        bool secondLoan;
    };
    // The refinanced property counts as one loan: it has a single block and no debt service total,
    // just like the plain one-loan case.
    const Case cases[] = {
        {"owner_one_loan", 1, false},
        {"owner_two_loans", 2, true},
        {"owner_refinanced", 1, false},
        {"owner_cash", 0, false},
    };
    for (const Case& c : cases) {
        const SheetFixture f = ownerMonthFixture(QString::fromLatin1(c.fixture));
        const QStringList fin = sheetLabels(section(f, 1));
        // The closing balance row occurs once in each loan block, so counting it counts the
        // blocks. Each block must also bring its own history heading.
        EXPECT_EQ(fin.count(QStringLiteral(" = Loan Balance  (EOM)")), c.loanBlocks) << c.fixture;
        EXPECT_EQ(fin.count(QStringLiteral(" LOAN HISTORY")), c.loanBlocks) << c.fixture;
        const Sheet bt = section(f, 2);
        const QStringList l = sheetLabels(bt);
        EXPECT_EQ(l.contains(QStringLiteral("   Principal and Int. 1st Mortgage")), c.loanBlocks > 0) << c.fixture;
        EXPECT_EQ(l.contains(QStringLiteral(" + Principal and Int. 2nd Mortgage")), c.secondLoan) << c.fixture;
        // The yearly sheet has its total with one loan; the monthly one only with two.
        EXPECT_EQ(l.contains(QStringLiteral(" = Monthly Debt Service")), c.secondLoan) << c.fixture;
        // Only here is the row sure to be wanted; in the other cases rowOf would give null and
        // must not be dereferenced.
        if (c.secondLoan) {
            EXPECT_EQ(rowOf(bt, QStringLiteral(" = Monthly Debt Service"))->help, 812);
        }
    }
    // The counterpart for the yearly sheet: the same one-loan property does have its total there.
    EXPECT_TRUE(
        sheetLabels(buildSection(ownerMonthFixture(QStringLiteral("owner_one_loan")).input(), 2, TSheetPeriod::Year))
            .contains(QStringLiteral(" = Annual Debt Service")));
}

TEST_F(OwnerMonthSections, PriceAndInvestmentValuesStandInEveryMonth) {
    const SheetFixture f = ownerMonthFixture(QStringLiteral("owner_one_loan"));
    const Sheet fin = section(f, 1);
    // This list also pins the row numbers used below: " INITIAL INVESTMENT" is row 6 because the
    // separator at row 5 counts, and the amounts follow in rows 7 to 11.
    EXPECT_EQ(sheetLabels(fin).mid(0, 13),
              (QStringList{" PRICE", "   Current Value", "   Escalated Price  (BOM)", "   Escalated Price  (EOM)",
                           "   Price Escalator:  Appreciation", "   ", " INITIAL INVESTMENT", "   Down Payment",
                           " + Closing Costs", " + Loan Points", " + Other Costs", " = Sale Investment", "   "}));
    EXPECT_EQ(fin.rows[1].help, 748);
    EXPECT_EQ(fin.rows[6].help, 753);
    struct Case {
        size_t row;
        int help;
        double value;
    };
    // The expected amounts come from the model's own functions and the calculation object, so the
    // test follows the fixture if its figures change.
    const Case cases[] = {
        {7, 754, GetTotalDownPmt(f.prop.DR)},      {8, 755, GetTotalClosingCostsDollar(f.prop.DR)},
        {9, 756, GetTotalPointsDollar(f.prop.DR)}, {10, 757, GetOtherCosts(f.prop)},
        {11, 758, f.prop.CO.cfInitialInvestment},
    };
    for (const Case& c : cases) {
        const SheetRow& r = fin.rows[c.row];
        EXPECT_EQ(r.help, c.help) << qPrintable(r.label);
        // A count of 480 means the same text in each month. The sign is taken from the row's
        // label, so " + Closing Costs" is expected with a plus in front of the amount and "   Down
        // Payment" without one.
        EXPECT_EQ(r.cells.count(formatCell(K::dpyDollar, GetRowDescSign(r.label.mid(1)), c.value, true)), 480)
            << qPrintable(r.label);
    }
    // One amount is spelled out, since the loop above would also accept a wrong figure that the
    // model function and the sheet share.
    EXPECT_EQ(fin.rows[7].cells[0], QStringLiteral("$30,000"));

    // Paid in cash: no loan points, the other values in every month, no loan block.
    const SheetFixture cash = ownerMonthFixture(QStringLiteral("owner_cash"));
    const Sheet cfin = section(cash, 1);
    const QStringList cl = sheetLabels(cfin);
    EXPECT_FALSE(cl.contains(QStringLiteral(" + Loan Points")));
    EXPECT_EQ(headings(cfin), (QStringList{" PRICE", " INITIAL INVESTMENT  100% DOWN"}));
    const SheetRow* down = rowOf(cfin, QStringLiteral("   Down Payment"));
    ASSERT_NE(down, nullptr);
    // Compares the row with its own first cell, so this proves only that the amount does not
    // change over the months.
    EXPECT_EQ(down->cells.count(down->cells[0]), 480);
    // Index 479 is the last month.
    EXPECT_EQ(rowOf(cfin, QStringLiteral(" = Sale Investment"))->cells[479],
              formatCell(K::dpyDollar, QStringLiteral("="), cash.prop.CO.cfInitialInvestment, true));
}

TEST_F(OwnerMonthSections, LoanBlockOfEitherTypeHasSevenRows) {
    // Eight labels follow the type's description, which makes the nine rows asserted below. The
    // two blanks belong to the block itself and are expected in the print load too.
    const QStringList rows = {"   ", "   Monthly Principal",   " + Monthly Interest",  " = Monthly Debt Service",
                              "   ", "   Loan Balance  (BOM)", " - Monthly Principal", " = Loan Balance  (EOM)"};
    SheetFixture f = ownerMonthFixture(QStringLiteral("owner_one_loan"));
    for (TcfMtgType t :
         {TcfMtgType::FixedFullyAmortized, TcfMtgType::FixedInterestOnly, TcfMtgType::FixedInterestToAccrue}) {
        // Only the loan type is switched on the finished fixture. The checks below therefore look
        // at labels, help numbers and sources, not at amounts.
        f.prop.DR.cfMtgArr[1].MtgType = t;
        for (TGridLoad load : {TGridLoad::GridLoadView, TGridLoad::GridLoadPrint}) {
            const SheetInput in = f.input(load);
            // The context and the writer each get the print flag, and the two have to agree on it.
            SheetLoadCtx ctx(in, load == TGridLoad::GridLoadPrint, TSheetPeriod::Month);
            Sheet s;
            GridMWriter w(s, 480, true, load == TGridLoad::GridLoadPrint);
            // Cleared on each pass so that the check for no messages speaks of this type and load
            // alone.
            testMessages().clear();
            OwnerMonth::ShowLoan(ctx, w, 1);
            QString desc;
            int help = 0;
            // Heading text and help number depend on the loan type, so they are asked for here and
            // not listed by hand. The sheet puts one blank in front of the description.
            GetMtgTypeDescAndHelpNum(1, f.prop.DR, desc, help);
            ASSERT_EQ(s.rows.size(), 9u) << int(t);
            EXPECT_EQ(s.rows[0].label, QLatin1Char(' ') + desc);
            EXPECT_EQ(s.rows[0].help, help);
            EXPECT_EQ(sheetLabels(s).mid(1), rows) << int(t);
            EXPECT_TRUE(testMessages().messages().empty()) << int(t);
            EXPECT_EQ(s.rows[2].help, 716);
            // Sources carry the loan's number as the array index, which is how the second loan's
            // rows are told from the first's further down.
            EXPECT_EQ(s.rows[2].source, QStringLiteral("MYArr[1].MtgPrincipalArrMonth"));
            EXPECT_EQ(s.rows[4].source, QStringLiteral("MYArr[1].MtgDebtSvcArrMonth"));
            EXPECT_EQ(s.rows[8].help, 718);
        }
    }
    // LOAN HISTORY: the yearly values in every month, the second loan's rows of its own.
    const SheetFixture two = ownerMonthFixture(QStringLiteral("owner_two_loans"));
    const Sheet fin = section(two, 1);
    const SheetRow* date = rowOf(fin, QStringLiteral("   Date Loan Obtained"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->kind, K::dpyDate);
    EXPECT_EQ(date->cells.count(date->cells[0]), 480);
    // Needed beside the count above, because 480 empty cells would also be equal to one another.
    EXPECT_FALSE(date->cells[0].isEmpty());
    // The last argument picks the second row with this label, which is the second loan's, as each
    // loan block has its own history.
    EXPECT_EQ(rowOf(fin, QStringLiteral("   Points Paid"), 1)->cells[479], QStringLiteral("$400"));
    // " - Monthly Principal" in the balance part is a different label, so the second match is the
    // first row of the second loan's block.
    EXPECT_EQ(rowOf(fin, QStringLiteral("   Monthly Principal"), 1)->source,
              QStringLiteral("MYArr[2].MtgPrincipalArrMonth"));
    const SheetFixture refi = ownerMonthFixture(QStringLiteral("owner_refinanced"));
    // Any month would do, as the history repeats one value; the row is read before the temporary
    // sheet goes away at the end of the statement.
    EXPECT_EQ(rowOf(section(refi, 1), QStringLiteral("   Date Loan Obtained"))->cells[100],
              QStringLiteral("Mar 5, 2019"));
}

TEST_F(OwnerMonthSections, ExpensesByKind) {
    const Sheet est = section(ownerMonthFixture(QStringLiteral("owner_one_loan")), 2);
    const QStringList el = sheetLabels(est);
    const qsizetype e = el.indexOf(QStringLiteral(" MONTHLY OPERATING EXPENSES"));
    // A label that is not found gives -1, which would turn into a huge row index in the size_t
    // casts below, so the test stops here.
    ASSERT_GE(e, 0);
    // Estimated expenses are a single total: the separator follows at once, with no items in
    // between.
    EXPECT_EQ(el.mid(e, 3), (QStringList{" MONTHLY OPERATING EXPENSES", " = Estimated Expenses", "   "}));
    EXPECT_EQ(est.rows[size_t(e)].help, 774);
    EXPECT_EQ(est.rows[size_t(e) + 1].help, 775);
    // Itemized under a triple net lease: only what the owner pays.
    const QStringList itm = sheetLabels(section(ownerMonthFixture(QStringLiteral("owner_triple_net_itemized")), 2));
    const qsizetype ex = itm.indexOf(QStringLiteral(" MONTHLY OPERATING EXPENSES"));
    ASSERT_GE(ex, 0);
    EXPECT_EQ(itm.mid(ex, 6), (QStringList{" MONTHLY OPERATING EXPENSES", " + Property Management", " + Utilities",
                                           " + Services", " + Other Expenses", " = Monthly Operating Expenses"}));
}

TEST_F(OwnerMonthSections, HistoricalCostRecoveryInTheFirstMonth) {
    const SheetFixture f = ownerMonthFixture(QStringLiteral("owner_history"));
    const TCalcObj& co = f.prop.CO;
    // The three amounts must be above zero, or a row of nothing but zeros would look right in the
    // checks below.
    ASSERT_GT(co.cfCostRecImprovHistory, 0);
    ASSERT_GT(co.cfCostRecPersonalHistory, 0);
    ASSERT_GT(co.cfCostRecCapAddHistory, 0);
    const Sheet s4 = section(f, 4);
    struct Case {
        const char* label;
        int help;
        double value;
    };
    // The total stands twice on the sheet, as the sum of its own block and as a deduction in the
    // adjusted basis. Both rows show the same amount under different signs and help numbers.
    const Case cases[] = {
        {"   Historical CR (Improvements)", 974, co.cfCostRecImprovHistory},
        {" + Historical CR (Personal)", 975, co.cfCostRecPersonalHistory},
        {" + Historical CR (Cap. Add.)", 976, co.cfCostRecCapAddHistory},
        {" = Historical Cost Recovery Taken", 977, co.cfCostRecImprovPersonalCapAddHistory},
        {" - Historical Cost Recovery Taken", 978, co.cfCostRecImprovPersonalCapAddHistory},
    };
    for (const Case& c : cases) {
        const SheetRow* r = rowOf(s4, QString::fromLatin1(c.label));
        ASSERT_NE(r, nullptr) << c.label;
        EXPECT_EQ(r->help, c.help) << c.label;
        // No array name stands behind these rows, as their cells come from single amounts of the
        // calculation.
        EXPECT_TRUE(r->source.isEmpty());
        // The first row has no sign in its label, so its cells are plain amounts and the same
        // comparison serves all five rows.
        const QString sign = GetRowDescSign(r->label.mid(1));
        // The sign directly in front, no space.
        EXPECT_EQ(r->cells[0], sign + formatCell(K::dpyDollar, QString(), c.value, true)) << c.label;
        // The 479 months after the first show zero with the sign attached, as in "+$0". An
        // ordinary row formatted with a sign would read "+ $0".
        EXPECT_EQ(r->cells.count(sign + QStringLiteral("$0")), 479) << c.label;
    }
    EXPECT_EQ(rowOf(s4, QStringLiteral(" + Historical CR (Personal)"))->cells[0].left(2), QStringLiteral("+$"));
    // The adjusted basis with its historical rows.
    const QStringList l4 = sheetLabels(s4);
    const qsizetype adj = l4.indexOf(QStringLiteral(" ADJUSTED BASIS AT SALE"));
    EXPECT_EQ(l4.mid(adj + 1, 6), (QStringList{"   Basis at Beginning of Month", " + Historical Capital Additions",
                                               " + Monthly Capital Additions", " - Historical Cost Recovery Taken",
                                               " - Monthly Cost Recovery Taken", " = Adjusted Basis at Sale"}));
    // Row adj is the heading, so adj + 2 is the historical capital additions and adj + 6 the
    // closing total.
    EXPECT_EQ(s4.rows[size_t(adj) + 2].source, QStringLiteral("cfCapAddHistoryArrMonth"));
    EXPECT_EQ(s4.rows[size_t(adj) + 6].help, 980);
    // Closing costs as one value in every month, and no rehab row.
    const SheetRow* closing = rowOf(s4, QStringLiteral(" + Capitalized Closing Costs"));
    ASSERT_NE(closing, nullptr);
    // Unlike the historical rows, this one uses the ordinary format with a blank after the sign,
    // and it repeats the amount in all 480 months.
    EXPECT_EQ(closing->cells.count(
                  formatCell(K::dpyDollar, QStringLiteral("+"), GetTotalClosingCostsDollar(f.prop.DR), true)),
              480);
    EXPECT_FALSE(l4.contains(QStringLiteral(" + Rehab Costs")));
    EXPECT_EQ(headings(s4),
              (QStringList{" SALE PROCEEDS BEFORE TAX", " BASIS AT ACQUISITION", " HISTORICAL COST RECOVERY (CR)",
                           " COST RECOVERY (CR)", " ADJUSTED BASIS AT SALE", " GAIN (LOSS) ON SALE",
                           " TAXED AS ORDINARY INCOME", " SALE PROCEEDS AFTER TAX"}));
    // Without rounding the cents show, the sign still in front.
    SheetFixture cents = ownerMonthFixture(QStringLiteral("owner_history"));
    // Rounding is switched off on the finished fixture, and the expected amount is read from that
    // same fixture, so only the way the cells are written differs.
    cents.prop.DR.cfRoundDollars = false;
    const Sheet c4 = section(cents, 4);
    const SheetRow* c = rowOf(c4, QStringLiteral(" - Historical Cost Recovery Taken"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->cells[1], QStringLiteral("-$0.00"));
    EXPECT_EQ(c->cells[0], QLatin1Char('-') + formatCell(K::dpyDollar, QString(),
                                                         cents.prop.CO.cfCostRecImprovPersonalCapAddHistory, false));
}

TEST_F(OwnerMonthSections, SummaryByHiddenTaxes) {
    const Sheet hidden = section(ownerMonthFixture(QStringLiteral("owner_hides_taxes")), 0);
    // With taxes hidden the sale proceeds block drops out and the cash flow block is the one
    // before tax; the one-loan property below shows the after-tax forms.
    EXPECT_EQ(headings(hidden), (QStringList{" NET EQUITY (EOM)", " MONTHLY CASH FLOW BEFORE TAX"}));
    EXPECT_EQ(hidden.rows[0].label, QStringLiteral(" NET EQUITY (EOM)"));
    EXPECT_EQ(rowOf(hidden, QStringLiteral(" MONTHLY CASH FLOW BEFORE TAX"))->help, 819);
    const Sheet shown = section(ownerMonthFixture(QStringLiteral("owner_one_loan")), 0);
    EXPECT_EQ(headings(shown),
              (QStringList{" NET EQUITY (EOM)", " SALE PROCEEDS AFTER TAX", " MONTHLY CASH FLOW AFTER TAX"}));
    // A view section closes with a separator row.
    EXPECT_EQ(sheetLabels(shown).last(), QStringLiteral("   "));
    // Sections 3 and 4 of an owner load although the analysis hides taxes.
    const SheetFixture hides = ownerMonthFixture(QStringLiteral("owner_hides_taxes"));
    // The after-tax block is the last one in both sections, so finding its heading at the end
    // shows that the section loaded to its end.
    EXPECT_EQ(headings(section(hides, 3)).last(), QStringLiteral(" MONTHLY CASH FLOW AFTER TAX"));
    EXPECT_EQ(headings(section(hides, 4)).last(), QStringLiteral(" SALE PROCEEDS AFTER TAX"));
}

TEST_F(OwnerMonthSections, TaxBlocksAndSuspendedLosses) {
    const SheetFixture f = ownerMonthFixture(QStringLiteral("owner_one_loan"));
    const Sheet s3 = section(f, 3);
    const QStringList l3 = sheetLabels(s3);
    const qsizetype hist = l3.indexOf(QStringLiteral(" - Historical CR (Cap. Add.)"));
    ASSERT_GE(hist, 0);
    EXPECT_EQ(s3.rows[size_t(hist)].source, QStringLiteral("cfCostRecCapAddHistoryArrMonth"));
    // The capital additions' history must be the last deduction, directly before the taxable
    // income.
    EXPECT_EQ(l3[hist + 1], QStringLiteral(" = R.E. Taxable Income (Loss)"));
    EXPECT_TRUE(l3.contains(QStringLiteral(" - Tax Liability (Savings) @ 28.00%")));
    EXPECT_TRUE(l3.contains(QStringLiteral(" Monthly SUSPENDED LOSSES")));
    // The cumulative block is tied to the monthly array: it appears exactly when some month has a
    // suspended loss. The expectation is worked out from the projection, so it holds whichever way
    // this fixture turns out.
    EXPECT_EQ(l3.contains(QStringLiteral(" CUMULATIVE SUSPENDED LOSSES")),
              !MonthArrIsZero(f.proj.ar->cfMonthlySuspendedLossesArrMonth));

    // A property without suspended losses has no cumulative block.
    const SheetFixture cash = ownerMonthFixture(QStringLiteral("owner_cash"));
    // Makes sure that the cash property really is the case without losses, so that the absence
    // checked next means something.
    ASSERT_TRUE(MonthArrIsZero(cash.proj.ar->cfMonthlySuspendedLossesArrMonth));
    const QStringList cl = sheetLabels(section(cash, 3));
    EXPECT_FALSE(cl.contains(QStringLiteral(" CUMULATIVE SUSPENDED LOSSES")));
    // The monthly block stays even when its amounts are all zero.
    EXPECT_TRUE(cl.contains(QStringLiteral(" Monthly SUSPENDED LOSSES")));
    // A real estate professional: his form only.
    const Sheet pro = section(ownerMonthFixture(QStringLiteral("owner_professional")), 3);
    // Neither suspended loss heading appears in this form.
    EXPECT_EQ(headings(pro), (QStringList{" MONTHLY CASH FLOW BEFORE TAX", " REAL ESTATE TAXABLE INCOME ",
                                          " TAX LIABILITY (SAVINGS)", " MONTHLY CASH FLOW AFTER TAX"}));
    EXPECT_EQ(rowOf(pro, QStringLiteral(" TAX LIABILITY (SAVINGS)"))->help, 898);
}

TEST_F(OwnerMonthSections, FundedReserves) {
    const SheetFixture f = ownerMonthFixture(QStringLiteral("owner_reserves"));
    const Sheet bt = section(f, 2);
    const QStringList l = sheetLabels(bt);
    const qsizetype h = l.indexOf(QStringLiteral(" FUNDED RESERVES"));
    ASSERT_GE(h, 0);
    EXPECT_EQ(bt.rows[size_t(h)].help, 797);
    // The list starts one row after the heading, so " + Previous Funding" is row h + 2 and " +
    // Monthly Funded" row h + 3 in the checks below.
    EXPECT_EQ(l.mid(h + 1, 7),
              (QStringList{"   At Beginning of Month", " + Previous Funding", " + Monthly Funded", " = Subtotal",
                           " - Capital Additions", " + Funded Reserves Shortfall", " = Funded Reserves Balance"}));
    EXPECT_EQ(bt.rows[size_t(h) + 2].source, QStringLiteral("cfRepResArrMonthBuyerFunded"));
    EXPECT_EQ(bt.rows[size_t(h) + 3].help, 800);
    // The same heading has help number 813 when reserves are funded and 819 when they are not, as
    // the plain property shows at the end of this test.
    EXPECT_EQ(rowOf(bt, QStringLiteral(" MONTHLY CASH FLOW BEFORE TAX"))->help, 813);
    EXPECT_EQ(section(f, 3).rows[0].help, 831);
    for (int s : {4, 5}) {
        const QStringList ls = sheetLabels(section(f, s));
        // The label occurs twice, before and after the reserves' balance is added. indexOf finds
        // the first, and the three rows from there must be subtotal, reserves and new total.
        const qsizetype b = ls.indexOf(QStringLiteral(" = Sale Proceeds before Tax"));
        ASSERT_GE(b, 0);
        EXPECT_EQ(ls.mid(b, 3), (QStringList{" = Sale Proceeds before Tax", " + Balance of Funded Reserves",
                                             " = Sale Proceeds before Tax"}))
            << s;
    }
    const Sheet s4 = section(f, 4);
    // The second row of this name is the total that includes the reserves, and it has its own
    // array.
    EXPECT_EQ(rowOf(s4, QStringLiteral(" = Sale Proceeds after Tax"), 1)->help, 984);
    EXPECT_EQ(rowOf(s4, QStringLiteral(" = Sale Proceeds after Tax"), 1)->source,
              QStringLiteral("cfTotalProceedsAfterTaxArrMonth"));
    const Sheet plain = section(ownerMonthFixture(QStringLiteral("owner_one_loan")), 2);
    EXPECT_EQ(rowOf(plain, QStringLiteral(" FUNDED RESERVES")), nullptr);
    EXPECT_EQ(rowOf(plain, QStringLiteral(" MONTHLY CASH FLOW BEFORE TAX"))->help, 819);
}

TEST_F(OwnerMonthSections, EquitySection) {
    const SheetFixture f = ownerMonthFixture(QStringLiteral("owner_one_loan"));
    const Sheet s5 = section(f, 5);
    EXPECT_EQ(headings(s5),
              (QStringList{" SALE PROCEEDS BEFORE TAX", " GROSS EQUITY AT PURCHASE", " GROSS EQUITY (EOM)",
                           " GROSS EQUITY PLUS RESERVES", " RETURN ON GROSS EQUITY (EOM)", " NET EQUITY (EOM)"}));
    const SheetRow* d = rowOf(s5, QStringLiteral("   Down Payment"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->help, 997);
    // The last month still shows the down payment, as this is a fixed amount and not a monthly
    // series.
    EXPECT_EQ(d->cells[479], QStringLiteral("$30,000"));
    EXPECT_EQ(rowOf(s5, QStringLiteral(" = Gross Equity at Purchase"))->help, 999);
    EXPECT_EQ(rowOf(s5, QStringLiteral(" + Principal Pay-down Equity"))->source,
              QStringLiteral("cfAllMtgPrincipalArrMonth"));
    // The closing row reads the array of gross equity plus reserves, although its label names
    // gross equity alone.
    EXPECT_EQ(rowOf(s5, QStringLiteral(" = Sale Gross Equity"))->source,
              QStringLiteral("cfGrossEquityPlusRepResArrBeginMonth"));
}

TEST_F(OwnerMonthSections, GatesAndTheSectionsWithoutAMonthlyForm) {
    const SheetFixture f = ownerMonthFixture(QStringLiteral("owner_one_loan"));
    testMessages().clear();
    // Hides one tab at a time, on a fresh input for each pass. Sections 0 to 2 load whether or not
    // their tab shows; 3 to 5 give no rows when theirs is hidden.
    for (int hidden = 0; hidden < 6; ++hidden) {
        SheetInput in = f.input();
        in.tabVisible[size_t(hidden)] = false;
        EXPECT_EQ(buildSection(in, hidden, TSheetPeriod::Month).rows.empty(), hidden >= 3) << hidden;
    }
    // A hidden section is skipped silently, unlike the two below that report an error.
    EXPECT_TRUE(testMessages().messages().empty());
    SheetInput in = f.input();
    // The argument is 122, and the empty sheets below must still have 123 columns, one more than
    // that.
    SetMaxCalcVars(10 * 12 + 2, in.horizon);
    struct Case {
        int section;
        const char* message;
    };
    const Case cases[] = {
        {6, "Error: FillGridWithMonthlyViewValuesPortfolio, CGridIndicatorsIndex"},
        {7, "Error: FillGridWithMonthlyViewValuesPortfolio, CGridROIIndex"},
    };
    for (const Case& c : cases) {
        testMessages().clear();
        const Sheet s = buildSection(in, c.section, TSheetPeriod::Month);
        EXPECT_EQ(s.columnCount(), 123);
        EXPECT_TRUE(s.rows.empty());
        // The whole list is compared, so each load must leave exactly this one message.
        EXPECT_EQ(testMessages().texts(), QStringList{QString::fromLatin1(c.message)});
    }
    // TestGrid adds nothing to an owner sheet.
    SheetFixture grid = ownerMonthFixture(QStringLiteral("owner_reserves"));
    // Both fixtures come from the same maker, so the testGrid flag is the only difference between
    // them.
    const SheetFixture plain = ownerMonthFixture(QStringLiteral("owner_reserves"));
    grid.testGrid = true;
    for (int s : MonthSections)
        EXPECT_EQ(section(grid, s).rows, section(plain, s).rows) << s;
}

TEST_F(OwnerMonthSections, PrintHasNoSeparatorsButKeepsTheLoanBlanks) {
    const SheetFixture f = ownerMonthFixture(QStringLiteral("owner_two_loans"));
    const Sheet print = section(f, 1, TGridLoad::GridLoadPrint);
    // The four blanks left are two for each of the two loan blocks.
    EXPECT_EQ(sheetLabels(print).count(QStringLiteral("   ")), 4);
    // The six extra rows of the view are the separators, which the print load leaves out.
    EXPECT_EQ(section(f, 1).rows.size(), print.rows.size() + 6);
    // Section 1 is missing from this loop because its loan blanks stay in print, and the rule
    // below, view rows without any blank ones, would not hold for it.
    for (int s : {0, 2, 3, 4, 5}) {
        std::vector<SheetRow> viewRows;
        for (const SheetRow& r : section(f, s).rows) {
            if (r.label != QLatin1String("   "))
                viewRows.push_back(r);
        }
        EXPECT_EQ(section(f, s, TGridLoad::GridLoadPrint).rows, viewRows) << s;
    }
}

// The loader writes its rows and then throws. RunSectionLoader has to catch the exception, keep
// the rows already written and report one message with the section's loader name.
TEST_F(OwnerMonthSections, AFailingLoaderNamesItself) {
    const SheetFixture f = ownerMonthFixture(QStringLiteral("owner_one_loan"));
    const SheetInput in = f.input();
    for (int s : MonthSections) {
        SheetLoadCtx ctx(in, false, TSheetPeriod::Month);
        Sheet sheet;
        GridMWriter w(sheet, 480, true, false);
        testMessages().clear();
        // The same equity rows are loaded on each pass; only the names taken from s change, so the
        // row count is 30 for each section.
        RunSectionLoader(QString::fromLatin1(SheetSectionFailureName(false, s)), TSheetPeriod::Month, w, [&] {
            OwnerMonth::LoadEquityValues(ctx, w);
            throw std::runtime_error("source failed");
        });
        EXPECT_EQ(sheet.rows.size(), 30u);  // the equity rows, no section end
        EXPECT_EQ(testMessages().texts(),
                  QStringList{QStringLiteral("Error: cfGridMLoadError: ") + QLatin1String(SheetSectionLoaderName(s))});
    }
}

}  // namespace
