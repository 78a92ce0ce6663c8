// The comparison table: its columns and headings, the sections and their
// row numbers, the summary column (sums, then averages formatted like the
// first property's cell), the Copy row, a slot that did not load, the price
// section by analysis type, and money in the group's rounding. Figures from
// a real property file are checked against the APOD page's view model.
#include "analysis/core/comparison_table.h"

#include "analysis/core/comparison_group.h"
#include "analysis/core/apod_view_model.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "database/prop_read.h"
#include "tests/analysis/core/compare_fixture.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Comparison tables are built from a group and checked as text: labels, headings, cells and
// widths. Tests on TableOnFile save properties, add them to the shared group and load a year
// before building; the plain tests fill the slots of a local group by hand and need no file. In
// t.cell, column 0 is the summary and column n is slot n, with or without a summary shown. Money
// texts depend on the global stRoundDollars, so expected texts are formatted under a
// RoundDollarsScope.
QStringList labels(const ComparisonTable& t) {
    QStringList out;
    for (const TGroupTableRow& r : t.rows)
        out << r.label;
    return out;
}

class TableOnFile : public CompareFileTest {
protected:
    // The ids into the group, loaded for the year with nothing current.
    void group(const QList<qint64>& ids, int year = 1) {
        TGroupRefusals r;
        // The result can be true though some ids were refused, so callers pass properties of one
        // type and one rounding. A failed ASSERT leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(comparisonGroup().AddPropsToGroup(db(), ids, r));
        // The table takes its figures from the loaded records, so this has to follow the add. Id 0
        // and a null pointer mean that no property is taken from memory.
        comparisonGroup().LoadVGApodRecArrForYearWithValidatedProperties(&db(), year, 0, nullptr, {});
    }
    // The APOD page's figures of a stored property for a year.
    TprPropRec apodRec(qint64 id, int year, ApodViewModel& vm) {
        PropBundle b;
        {
            // Given the value the global already has, the scope serves to bring it back after the
            // read.
            RoundDollarsScope keep(stRoundDollars);
            EXPECT_TRUE(GetPropFromDB(b.prop, db(), id));
        }
        // The figures are worked out under the stored property's own rounding, whatever the global
        // was before the call.
        RoundDollarsScope rounding(b.prop.DR.cfRoundDollars);
        EXPECT_TRUE(vm.Refresh(b.ao, year, false));
        // The record is handed back while vm stays with the caller, who later reads its total and
        // panel texts.
        return vm.rec();
    }
};

TEST(ComparisonTable, AnEmptyGroupHasHeadingsOnly) {
    const ComparisonGroup g;
    const ComparisonTable with = BuildComparisonTable(g, 1, true);
    // The summary adds exactly one column, "Group of n", between the year heading and the slots;
    // without it the empty group has four columns instead of five.
    EXPECT_EQ(with.headings(), (QStringList{"", "Help", "Year 1 Data", "Group of 0", ""}));
    EXPECT_TRUE(with.rows.empty());
    const ComparisonTable without = BuildComparisonTable(g, 7, false);
    EXPECT_EQ(without.headings(), (QStringList{"", "Help", "Year 7 Data", ""}));
    std::vector<int> widths;
    for (const TGroupTableColumn& c : without.columns)
        widths.push_back(c.width);
    // The Help column has a heading but no width. The trailing column is 95 wide here, where no
    // text-measuring function is passed; with one it is 0, as the last test shows.
    EXPECT_EQ(widths, (std::vector<int>{22, 0, 220, 95}));
}

// One property with a copy text is enough for the row; the other one gets an empty cell, and so
// does the summary. Blank rows carry no number and use none up, so PRICE is 2 although it is the
// third row.
TEST_F(TableOnFile, CopiesGiveTheCopyRowFirstAndTheNumbersRunOnFromIt) {
    group({save(QStringLiteral("1 Oak St"), 24000, TcfAnalType::cfPurchase, true, QStringLiteral("Actual")),
           save(QStringLiteral("2 Elm St"))});
    const ComparisonTable t = BuildComparisonTable(comparisonGroup(), 1, true);
    ASSERT_GE(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].label, QStringLiteral("  Copy"));
    EXPECT_EQ(t.rows[0].number, QStringLiteral("1"));
    EXPECT_EQ(t.rows[0].cells, (QStringList{"", "Actual", ""}));
    EXPECT_EQ(t.rows[1].kind, TGroupRowKind::Blank);
    EXPECT_EQ(t.rows[1].number, QString());
    EXPECT_EQ(t.rows[2].label, QStringLiteral("PRICE"));
    EXPECT_EQ(t.rows[2].number, QStringLiteral("2"));
    EXPECT_EQ(t.headings(), (QStringList{"", "Help", "Year 1 Data", "Group of 2", "1 Oak St", "2 Elm St", ""}));
    EXPECT_EQ(comparisonGroup().GetGroupCopyDescCount(), 1);
}

TEST_F(TableOnFile, ThreePropertiesSumMoneyAndAverageRatiosAsTheApodPageShowsThem) {
    const QList<qint64> ids{save(QStringLiteral("1 Oak St"), 24000), save(QStringLiteral("2 Elm St"), 30000),
                            save(QStringLiteral("3 Ash St"), 36500)};
    group(ids, 1);
    const ComparisonTable t = BuildComparisonTable(comparisonGroup(), 1, true);
    // Expected totals are gathered from the unrounded APOD records, so the ratios below are
    // averaged first and formatted afterwards, not averaged from shown texts.
    double investment = 0, capRate = 0, grm = 0;
    // One view model for each property, because the first one's texts are compared with slot 1
    // after the loop.
    std::vector<ApodViewModel> vms(3);
    for (int i = 0; i < 3; ++i) {
        const TprPropRec rec = apodRec(ids[i], 1, vms[i]);
        investment += rec.prInitialInvestment;
        capRate += rec.prCapRateBeginYear;
        grm += rec.prGRMBeginYear;
    }
    RoundDollarsScope rounding(true);  // the group's
    // Guards against a match of zeros: were nothing loaded, both sides could agree and prove
    // nothing.
    EXPECT_GT(investment, 120000);
    EXPECT_GT(capRate, 0);
    // The search text leaves out the indent and the equals sign that the row's label has. A row
    // that is not found gives a negative index, hence the check before rows[total].
    const int total = t.findRow(QStringLiteral("Total Investment"));
    ASSERT_GE(total, 0);
    EXPECT_EQ(t.rows[total].label, QStringLiteral("   = Total Investment"));
    EXPECT_EQ(t.cell(total, 0), stcfDTMNb(investment));
    EXPECT_EQ(t.cell(total, 1), vms[0].initInvestTotal().text);
    const int cap = t.findRow(QStringLiteral("Cap Rate"));
    EXPECT_EQ(t.cell(cap, 0), stDTPct2Nb(capRate / 3));
    EXPECT_TRUE(t.cell(cap, 0).endsWith(QLatin1Char('%')));
    EXPECT_EQ(t.cell(t.findRow(QStringLiteral("Gross Rent Multiplier")), 0), stDblToStrCommas2(grm / 3));
    // Slot 1's net operating income is the APOD page's for the year.
    QString apodNoi;
    for (const TPanelLine& line : vms[0].panel(ApodViewModel::NetOpIncome).lines)
        if (line.caption.contains(QStringLiteral("Net Operating Income")))
            apodNoi = line.text;
    // Without this, a caption that no longer matches would leave apodNoi empty, and the comparison
    // below would be made with an empty text.
    ASSERT_FALSE(apodNoi.isEmpty());
    EXPECT_EQ(t.cell(t.findRow(QStringLiteral("Net Operating Income"), 1), 1), apodNoi);
    // Every data row has the summary and three cells; the trailing column is empty.
    for (const TGroupTableRow& r : t.rows) {
        if (r.kind == TGroupRowKind::Sum || r.kind == TGroupRowKind::Average) {
            EXPECT_EQ(r.cells.size(), 4) << r.label.toStdString();
        }
    }
    EXPECT_EQ(t.headings().last(), QString());
}

// A money or percent cell as its number: "$1,234.56", "($12.00)", "7.11 %",
// "(0.03 %)"; nothing for an empty cell.
std::optional<double> cellNumber(QString text) {
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // Read before the brackets are removed, since they alone carry the sign: "(0.03 %)" is
    // stripped to 0.03 and returned as -0.03.
    const bool negative = text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'));
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('$')).remove(QLatin1Char('%'));
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    bool ok = false;
    const double v = text.toDouble(&ok);
    // An unreadable text fails the test but does not stop it; the value is then 0.
    EXPECT_TRUE(ok) << text.toStdString();
    return negative ? -v : v;
}

// The three return blocks: the rows after the header (and after the base
// investment row of the two percent blocks) up to the "=" row add up to it,
// for every slot and the summary (when shown). Gives the index of each block's tax row
// (-1 when the block has none).
std::vector<int> checkReturnBlocksAddUp(const ComparisonTable& t, int slotCount, const std::string& trace) {
    // hasBase marks a block whose first row is the investment the percentages refer to. That row
    // is no part of the sum and has to be skipped.
    struct Block {
        const char* header;
        bool hasBase;
    };
    std::vector<int> taxRows;
    for (const Block b : {Block{"RETURN ON INVESTMENT", false}, Block{"RETURN ON INITIAL INVESTMENT", true},
                          Block{"RETURN ON ACCUM. INVESTMENT", true}}) {
        const int header = t.findRow(QString::fromLatin1(b.header));
        EXPECT_GE(header, 0) << trace << b.header;
        // Leaves fewer than three entries, which the caller's size check turns into a stop before
        // it uses them.
        if (header < 0)
            return taxRows;
        // The first row that can be the total: with the header at row 10 the search starts at 11,
        // or at 12 when row 11 is the base investment.
        int total = header + 1 + (b.hasBase ? 1 : 0);
        while (total < int(t.rows.size()) && !t.rows[total].label.startsWith(QStringLiteral("   = ")))
            ++total;
        EXPECT_LT(total, int(t.rows.size())) << trace << b.header;
        int tax = -1;
        for (int r = header + 1; r < total; ++r)
            if (t.rows[r].label.contains(QStringLiteral("Tax Liability/Savings")))
                tax = r;
        taxRows.push_back(tax);
        // Column 0 is checked only when the table has a summary; the slots count from 1 either
        // way.
        for (int slot = t.includeSummary ? 0 : 1; slot <= slotCount; ++slot) {
            double parts = 0;
            // Sets the tolerance. Each part and the total may be off by half a hundredth, so four
            // parts allow 0.005 x 5 = 0.025. Empty cells are not counted.
            int counted = 0;
            for (int r = header + 1 + (b.hasBase ? 1 : 0); r < total; ++r) {
                // A slot that hides its taxes has an empty tax cell; its other parts must reach
                // the total without it.
                if (const auto v = cellNumber(t.cell(r, slot))) {
                    parts += *v;
                    ++counted;
                }
            }
            const auto shown = cellNumber(t.cell(total, slot));
            EXPECT_TRUE(shown.has_value()) << trace << b.header << " slot " << slot;
            // Each shown figure is rounded to cents or hundredths of a percent.
            EXPECT_NEAR(parts, shown.value_or(0), 0.005 * (counted + 1) + 1e-9)
                << trace << b.header << " slot " << slot << ": " << t.rows[total].label.toStdString() << " "
                << t.cell(total, slot).toStdString();
        }
    }
    return taxRows;
}

// Whether the tax row exists depends on all slots together, while its cells depend on each slot.
// Both orders are tried so that a table that looked only at the first property would fail.
TEST_F(TableOnFile, EveryReturnBlockAddsUpForSlotsThatShowAndHideTaxesInEitherOrder) {
    struct Case {
        const char* name;
        std::vector<bool> hides;  // per slot
    };
    const Case cases[] = {
        {"first hides, second shows", {true, false}},
        {"first shows, second hides", {false, true}},
        {"both hide", {true, true}},
        {"both show", {false, false}},
        {"hides, shows, hides", {true, false, true}},
    };
    for (const Case& c : cases) {
        // The shared group keeps its members from case to case; old ids would take the slots and
        // could set the type and rounding.
        comparisonGroup() = ComparisonGroup();
        QList<qint64> ids;
        for (size_t i = 0; i < c.hides.size(); ++i) {
            TProperty p = referenceR1();
            p.DR.cfAddress = QStringLiteral("%1 Oak St").arg(i + 1);
            // Rounding is off so that cells show cents. With whole dollars each figure could be
            // off by up to 0.50, far beyond the tolerance of the sum check.
            p.DR.cfRoundDollars = false;
            p.IR.cfEstGSI = 60000 + 3000 * double(i);  // a taxable income: a tax every year
            p.DR.cfAnalHidesTaxes = c.hides[i];
            ids << save(p);
        }
        const int slotCount = int(c.hides.size());
        // With one showing slot all three blocks must have a tax row; with none, no block may have
        // one, and its index is -1.
        const bool anyShows = std::find(c.hides.begin(), c.hides.end(), false) != c.hides.end();
        TGroupRefusals refused;
        ASSERT_TRUE(comparisonGroup().AddPropsToGroup(db(), ids, refused)) << c.name;
        // The members are added once and only reloaded for each year, which replaces the figures
        // in their slots.
        for (const int year : {1, 3}) {
            comparisonGroup().LoadVGApodRecArrForYearWithValidatedProperties(&db(), year, 0, nullptr, {});
            for (const bool summary : {true, false}) {
                const std::string trace = std::string(c.name) + ", year " + std::to_string(year) +
                                          (summary ? ", summary: " : ": ");
                const ComparisonTable t = BuildComparisonTable(comparisonGroup(), year, summary);
                const std::vector<int> taxRows = checkReturnBlocksAddUp(t, slotCount, trace);
                ASSERT_EQ(taxRows.size(), 3u) << trace;
                for (size_t b = 0; b < 3; ++b) {
                    const int row = taxRows[b];
                    EXPECT_EQ(row >= 0, anyShows) << trace << "block " << b;
                    if (row < 0)
                        continue;
                    for (int slot = 1; slot <= slotCount; ++slot) {
                        const TprPropRec& rec = comparisonGroup().GroupSlotRecs[slot];
                        // Slots count from 1 and the case's list from 0. The flag must have come
                        // through the save and the load before the cells can be judged by it.
                        ASSERT_EQ(rec.prAnalHidesTaxes, c.hides[size_t(slot - 1)]) << trace;
                        // The taxes are large enough that leaving one out shows.
                        EXPECT_GT(std::abs(rec.prNegativePctReturnOnTaxesAccum), 0.05) << trace;
                        const QString cell = t.cell(row, slot);
                        EXPECT_EQ(cell.isEmpty(), rec.prAnalHidesTaxes) << trace << "block " << b << " slot " << slot
                                                                        << " " << cell.toStdString();
                    }
                    if (summary) {
                        // Filled even when slot 1 hides its taxes, because the row is there only
                        // if some slot shows them.
                        EXPECT_FALSE(t.cell(row, 0).isEmpty()) << trace;
                    }
                }
            }
        }
    }
}

TEST_F(TableOnFile, MoneyFollowsTheGroupsRoundingNotTheCurrentPropertys) {
    struct Case {
        bool groupRounds;
        bool currentRounds;
    };
    // The two settings differ in both cases, so a table that used the current property's rounding
    // would fail each time.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        comparisonGroup() = ComparisonGroup();
        group({save(QStringLiteral("1 Oak St"), 24013.57, TcfAnalType::cfPurchase, c.groupRounds),
               save(QStringLiteral("2 Elm St"), 30001.25, TcfAnalType::cfPurchase, c.groupRounds)});
        // Opened after the load and before the build, so the global holds the other setting just
        // while the table is made.
        RoundDollarsScope current(c.currentRounds);
        const ComparisonTable t = BuildComparisonTable(comparisonGroup(), 1, true);
        // The build formats in the group's rounding but must leave the global as it found it.
        EXPECT_EQ(stRoundDollars, c.currentRounds);
        const int gsi = t.findRow(QStringLiteral("Gross Scheduled Income"));
        for (int slot = 0; slot <= 2; ++slot) {
            const QString cell = t.cell(gsi, slot);
            EXPECT_TRUE(cell.startsWith(QLatin1Char('$'))) << cell.toStdString();
            // The incomes have cents, 24013.57 and 30001.25, so a decimal point appears exactly
            // when the group does not round. The summary in column 0 follows the same rule.
            EXPECT_EQ(cell.contains(QLatin1Char('.')), !c.groupRounds) << cell.toStdString();
        }
    }
}

// Some types give no price rows: two report that they are under construction, one reports an
// invalid type, and cfNoAnalType says nothing. For cfPortfolio the year counts too: in year 1 the
// second price row repeats the current value label, from year 2 it reads "Price (BOY)".
TEST(ComparisonTable, PriceSectionByTheFirstPropertysType) {
    struct Case {
        TcfAnalType type;
        int year;
        QStringList rows;  // the labels before INITIAL INVESTMENT
        QString message;
    };
    const QString uc = QStringLiteral("\"cfCompare.ShowGridData.%1\" is under construction.");
    const Case cases[] = {
        {TcfAnalType::cfPurchase, 1,
         {"PRICE", "  Purchase Price", "  Escalated Price (BOY)", "  Escalated Price (EOY)", ""}, {}},
        {TcfAnalType::cfDiscount, 1,
         {"PRICE", "  Discounted Purchase Price", "  Market Price (BOY)", "  Market Price (EOY)", ""}, {}},
        {TcfAnalType::cfPortfolio, 1,
         {"PRICE", "  Current Value start of Year 1", "  Current Value start of Year 1", "  Price (EOY)", ""}, {}},
        {TcfAnalType::cfPortfolio, 2,
         {"PRICE", "  Current Value start of Year 1", "  Price (BOY)", "  Price (EOY)", ""}, {}},
        {TcfAnalType::cfFixFlip, 1,
         {"  Purchase Price", "  Rehab Costs", "  Projected Market Price", "", "PRICE", "  Escalated Price (BOY)",
          "  Escalated Price (EOY)", ""},
         {}},
        {TcfAnalType::cfRefinance, 1, {}, uc.arg(QStringLiteral("cfRefinance"))},
        {TcfAnalType::cfSpecHome, 1, {}, uc.arg(QStringLiteral("cfSpecHome"))},
        {TcfAnalType::cfQuickAnalysis, 1, {}, QStringLiteral("Error: Invalid cfAnalType AddPriceSection")},
        {TcfAnalType::cfNoAnalType, 1, {}, {}},
    };
    for (const Case& c : cases) {
        // Messages pile up across cases, so the earlier ones go before each build.
        testMessages().clear();
        ComparisonGroup g;
        g.GroupSlotIDs[1] = 11;
        // The id marks the slot as filled; a record left at its defaults counts as not loaded and
        // would end the rows.
        g.GroupSlotRecs[1].prID = 11;
        g.GroupSlotRecs[1].prAnalType = c.type;
        g.GroupSlotRecs[1].prYear = c.year;
        g.GroupSlotRecs[1].prAcquirePrice = 150000;
        const ComparisonTable t = BuildComparisonTable(g, c.year, true);
        const QStringList all = labels(t);
        // Takes the rows before the heading. For types without a price section the heading is the
        // first row, so the list is empty, as the case expects.
        EXPECT_EQ(all.mid(0, all.indexOf(QStringLiteral("INITIAL INVESTMENT"))), c.rows) << int(c.type);
        QStringList priceMessages;
        // Only messages of the price section are kept, so one from another part of the build does
        // not disturb the comparison.
        for (const QString& m : testMessages().texts())
            if (m.contains(QStringLiteral("ShowGridData")) || m.contains(QStringLiteral("AddPriceSection")))
                priceMessages << m;
        EXPECT_EQ(priceMessages, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << int(c.type);
    }
}

TEST(ComparisonTable, ASlotThatDidNotLoadEndsEveryRowAndTheSummaryCoversTheSlotsBefore) {
    ComparisonGroup g;
    for (int i = 1; i <= 3; ++i) {
        g.GroupSlotIDs[i] = i;
        g.GroupSlotRecs[i].prID = i;
        g.GroupSlotRecs[i].prAddress = QStringLiteral("%1 Pine St").arg(i);
        g.GroupSlotRecs[i].prDownPmt = 1000 * i;
        g.GroupSlotRecs[i].prCapRateBeginYear = 4 * i;
    }
    // Slot 2 keeps its id but loses its record, the state a failed load leaves behind.
    g.GroupSlotRecs[2] = TprPropRec();
    RoundDollarsScope rounding(true);
    const ComparisonTable t = BuildComparisonTable(g, 1, true);
    // The row stops at slot 2, so slot 3 is left out though it is loaded. The sum is 1000, not
    // 4000.
    EXPECT_EQ(t.rows[t.findRow(QStringLiteral("Down Payment"))].cells, (QStringList{"$1,000", "$1,000"}));
    // The average divides by the slots covered, not by the group's size: 4 / 1 = 4.
    EXPECT_EQ(t.rows[t.findRow(QStringLiteral("Cap Rate"))].cells, (QStringList{stDTPct2Nb(4), stDTPct2Nb(4)}));
    // Headings do not stop at the gap: the count is still 3, slot 2 has an empty heading and slot
    // 3 shows its address.
    EXPECT_EQ(t.headings(), (QStringList{"", "Help", "Year 1 Data", "Group of 3", "1 Pine St", "", "3 Pine St", ""}));
}

TEST(ComparisonTable, FullAddressesWidenEachColumnByAQuarterAndTheTrailingOneIsNarrow) {
    ComparisonGroup g;
    g.GroupSlotIDs[1] = 1;
    g.GroupSlotRecs[1].prID = 1;
    g.GroupSlotRecs[1].prAddress = QStringLiteral("1234 Long Avenue");
    // The function passed in stands for the text measurement and gives 7.3 for each character, so
    // no real font is needed.
    const ComparisonTable t = BuildComparisonTable(g, 1, false, [](const QString& s) { return s.size() * 7.3; });
    // Without a summary the first slot is column 3. Its address has 16 characters: 16 x 7.3 =
    // 116.8, and a quarter more makes about 146, cut to a whole number.
    EXPECT_EQ(t.columns[3].width, int(16 * 7.3 * 1.25));
    EXPECT_EQ(t.columns[4].width, 0);
    EXPECT_EQ(t.columns.size(), 5u);
}

}  // namespace
