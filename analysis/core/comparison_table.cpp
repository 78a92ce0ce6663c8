/*
 * Turns the slot records of a property group into the columns and rows of a one-year comparison,
 * with every figure already formatted as text. BuildComparisonTable lays out the columns, then has
 * a RowBuilder append the sections in order to the same table. The helpers sum, avg and taxAvg all
 * end in row, which reads one figure per slot through a small lambda, formats it and, when a
 * summary is wanted, puts the group's figure in front. Slots count from 1, and slot 1 speaks for
 * the whole group where a section or label depends on the analysis type. findRow and cell read the
 * finished table back, relying on the prefixes and cell order set by row.
 */
#include "analysis/core/comparison_table.h"

#include "analysis/core/comparison_group.h"
#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/tax_texts.h"

#include <array>

namespace {

// The prefixes are part of the stored label. findRow takes them off again by trimming and then
// removing a sign and one space, so a prefix with a new sign also needs an entry there.
const QString kPlain = QStringLiteral("  ");
const QString kPlus = QStringLiteral("   + ");
const QString kMinus = QStringLiteral("   - ");
const QString kEquals = QStringLiteral("   = ");

// Text marks a row whose cells are copied from the records as they are; the other three go through
// format, for the slots and in some cases for the average.
enum class TFmt { Money, Pct, Num, Text };

// The working cell of one slot while a row is built. Data feeds the sum and DataStr is what is
// shown, so a slot with no figure keeps 0 and an empty string.
struct TGroupRec {
    int Help = 0;
    QString Desc;
    double Data = 0;
    QString DataStr;
};

// Appends rows to a table it doesn't own: both the group and the table must outlive it. The slot
// count is read once at construction, so the group must not change size while rows are being
// added.
class RowBuilder {
public:
    RowBuilder(const ComparisonGroup& g, ComparisonTable& t) : m_g(g), m_t(t), m_count(g.GetGroupPropCount()) {}

    const TprPropRec& rec(int i) const { return m_g.GroupSlotRecs[i]; }
    const TprPropRec& first() const { return rec(1); }

    // A header takes a row number but has no cells, so cell gives an empty string for it.
    void header(const QString& text) {
        TGroupTableRow r;
        r.number = QString::number(m_number++);
        r.label = text;
        r.kind = TGroupRowKind::Header;
        m_t.rows.push_back(r);
    }
    // A default row is a Blank one. It takes no number, so the numbering runs on across the gap:
    // after row 4 and a blank comes row 5.
    void blank() { m_t.rows.push_back(TGroupTableRow()); }

    // One data row: the value of each slot from get, formatted by fmt. A slot
    // for which shown is false has no figure on the row (an empty cell that
    // counts as 0 in the summary's average).
    void row(TGroupRowKind kind, const QString& prefix, const QString& desc, int help, TFmt fmt,
             const std::function<double(const TprPropRec&)>& get,
             const std::function<QString(const TprPropRec&)>& text = {},
             const std::function<bool(const TprPropRec&)>& shown = {}) {
        // One element more than the slots, so that a slot's number is its index and element 0
        // stays unused. This holds as long as the group's count is no greater than kGroupMaxProps.
        std::array<TGroupRec, kGroupMaxProps + 1> cells{};
        for (int i = 1; i <= m_count; ++i) {
            TGroupRec& c = cells[i];
            c.Help = help;
            c.Desc = desc;
            if (fmt == TFmt::Text) {
                // A Text row must be given text, and the other formats must be given get: calling
                // an empty std::function throws. Data stays 0 here.
                c.DataStr = text(rec(i));
            } else if (!shown || shown(rec(i))) {
                c.Data = get(rec(i));
                c.DataStr = format(fmt, c.Data);
            }
        }
        TGroupTableRow r;
        r.number = QString::number(m_number++);
        r.help = cells[1].Help;
        r.label = prefix + cells[1].Desc;
        r.kind = kind;
        double sum = 0;
        int written = 0;
        QStringList data;
        // Writing ends at the first slot without a property ID, even if later slots are filled.
        // The row then has fewer cells than the table has slot columns, which cell answers with an
        // empty string.
        for (int i = 1; i <= m_count; ++i) {
            if (rec(i).prID == 0)
                break;
            data << cells[i].DataStr;
            sum += cells[i].Data;
            ++written;
        }
        if (m_t.includeSummary) {
            QString summary;
            if (kind == TGroupRowKind::Sum) {
                // The Copy row is of kind Sum but holds text, so its sum is 0 and would show as a
                // meaningless amount. The test is on the description without its prefix; renaming
                // that row means changing this too.
                if (cells[1].Desc.trimmed() != QLatin1String("Copy"))
                    summary = stcfDTMNb(sum);
            } else {
                // The divisor counts the written slots, including those with no figure. Slots of
                // 600, hidden and 300 give 900 / 3 = 300, not 450. If slot 1 has no property ID
                // nothing is written and the divisor is 0, hence maSafeDiv.
                const double avg = maSafeDiv(sum, written);
                // The average takes its format from the text in slot 1: a percent sign or a dollar
                // sign decides, and a plain number has neither. An empty slot 1 gives no such
                // hint, so the first branch falls back on fmt; without it a tax row hidden in slot
                // 1 would show its average as a plain number.
                const QString& like = cells[1].DataStr;
                if (like.isEmpty() && fmt != TFmt::Text)
                    summary = format(fmt, avg);  // slot 1 has no figure on the row
                else if (like.contains(QLatin1Char('%')))
                    summary = stDTPct2Nb(avg);
                else if (like.contains(QLatin1Char('$')))
                    summary = stcfDTMNb(avg);
                else
                    summary = stDblToStrCommas2(avg);
            }
            // The summary goes in front of the slots, which puts slot i at index i. cell depends
            // on this shift.
            data.prepend(summary);
        }
        r.cells = data;
        m_t.rows.push_back(r);
    }
    void sum(const QString& prefix, const QString& desc, const std::function<double(const TprPropRec&)>& get,
             int help = 0) {
        row(TGroupRowKind::Sum, prefix, desc, help, TFmt::Money, get);
    }
    void avg(const QString& prefix, const QString& desc, TFmt fmt, const std::function<double(const TprPropRec&)>& get) {
        row(TGroupRowKind::Average, prefix, desc, 0, fmt, get);
    }
    // A return block's tax row. Each slot's total counts the tax only when the
    // slot's analysis shows taxes, so the row stands when any written slot
    // shows them and a slot that hides them has no figure on it: every
    // slot's rows add up to its total.
    void taxAvg(const QString& desc, TFmt fmt, const std::function<double(const TprPropRec&)>& get) {
        // The scan stops at the same slot as the writing loop in row, so a slot that won't be
        // written can't keep the tax row alive.
        bool anyShows = false;
        for (int i = 1; i <= m_count && rec(i).prID != 0; ++i)
            anyShows = anyShows || !rec(i).prAnalHidesTaxes;
        if (!anyShows)
            return;
        row(TGroupRowKind::Average, kPlus, desc, 0, fmt, get, {},
            [](const TprPropRec& r) { return !r.prAnalHidesTaxes; });
    }

    static QString format(TFmt fmt, double v) {
        switch (fmt) {
        case TFmt::Money: return stcfDTMNb(v);
        case TFmt::Pct: return stDTPct2Nb(v);
        case TFmt::Num: return stDblToStrCommas2(v);
        case TFmt::Text: break;
        }
        return QString();
    }

    // Picks the price rows by the analysis type of slot 1 and applies them to all slots, so the
    // labels and help topics fit the group only if its properties share that type. The types that
    // merely report a message add no rows, not even a blank one.
    void addPriceSection() {
        using A = TcfAnalType;
        const auto acquire = [](const TprPropRec& r) { return r.prAcquirePrice; };
        const auto boy = [](const TprPropRec& r) { return r.prApprecPriceBeginYear; };
        const auto eoy = [](const TprPropRec& r) { return r.prApprecPriceEndYear; };
        switch (first().prAnalType) {
        case A::cfPurchase:
            header(QStringLiteral("PRICE"));
            sum(kPlain, QStringLiteral("Purchase Price"), acquire, 746);
            sum(kPlain, QStringLiteral("Escalated Price (BOY)"), boy, 749);
            sum(kPlain, QStringLiteral("Escalated Price (EOY)"), eoy, 1078);
            blank();
            break;
        case A::cfDiscount:
            header(QStringLiteral("PRICE"));
            sum(kPlain, QStringLiteral("Discounted Purchase Price"), acquire, 1159);
            sum(kPlain, QStringLiteral("Market Price (BOY)"), boy, 1159);
            sum(kPlain, QStringLiteral("Market Price (EOY)"), eoy, 1161);
            blank();
            break;
        case A::cfPortfolio: {
            // The year is read from slot 1's record, not from the table; it decides the help topic
            // of the end-of-year price, 1172 in year 1 and 1175 later.
            const bool year1 = first().prYear == 1;
            header(QStringLiteral("PRICE"));
            sum(kPlain, QStringLiteral("Current Value start of Year 1"), acquire, 1171);
            if (year1)
                sum(kPlain, QStringLiteral("Current Value start of Year 1"), acquire, 1171);
            else
                sum(kPlain, QStringLiteral("Price (BOY)"), boy, 1174);
            sum(kPlain, QStringLiteral("Price (EOY)"), eoy, year1 ? 1172 : 1175);
            blank();
            break;
        }
        case A::cfFixFlip:
            sum(kPlain, QStringLiteral("Purchase Price"), acquire, 747);
            sum(kPlain, QStringLiteral("Rehab Costs"), [](const TprPropRec& r) { return r.prRehabTotal; }, 747);
            // This figure is worked out here, not read from a field, so it agrees with the two
            // rows above: 200,000 plus 40,000 of rehab gives 240,000.
            sum(kPlain, QStringLiteral("Projected Market Price"),
                [](const TprPropRec& r) { return r.prAcquirePrice + r.prRehabTotal; }, 747);
            blank();
            header(QStringLiteral("PRICE"));
            sum(kPlain, QStringLiteral("Escalated Price (BOY)"), boy, 1174);
            sum(kPlain, QStringLiteral("Escalated Price (EOY)"), eoy, 1161);
            blank();
            break;
        case A::cfRefinance: underConstruction(QStringLiteral("cfCompare.ShowGridData.cfRefinance")); break;
        case A::cfRentVsBuy: underConstruction(QStringLiteral("cfCompare.ShowGridData.cfRentVsBuy")); break;
        case A::cfStayVsBuy: underConstruction(QStringLiteral("cfCompare.ShowGridData.cfStayVsBuy")); break;
        case A::cfSpecHome: underConstruction(QStringLiteral("cfCompare.ShowGridData.cfSpecHome")); break;
        case A::cfQuickAnalysis: {
            const QString text = QStringLiteral("Invalid cfAnalType AddPriceSection");
            m_t.messages << text;
            viErrorMsg(text);
            break;
        }
        case A::cfObsListX:
        case A::cfObsFixHold:
        case A::cfNoAnalType: break;
        }
    }
    // Leaves the name in the table's messages as well as reporting it, so a reader of the table
    // can tell why the price rows are absent.
    void underConstruction(const QString& name) {
        m_t.messages << name;
        viUnderConstruction(name);
    }

    // The order of the calls is the order of the printed rows and sets their numbers. The prefixes
    // are only text: a total marked with an equals sign is mostly read from its own field, not
    // added up from the rows above it.
    void addAll() {
        using R = TprPropRec;
        // Without any copy description the row and its blank are left out, which moves all later
        // rows up; find rows by label, not by a fixed index.
        if (m_g.GetGroupCopyDescCount() > 0) {
            row(TGroupRowKind::Sum, kPlain, QStringLiteral("Copy"), 0, TFmt::Text, {},
                [](const R& r) { return r.prCloneDesc; });
            blank();
        }
        addPriceSection();

        header(QStringLiteral("INITIAL INVESTMENT"));
        sum(kPlain, QStringLiteral("Down Payment"), [](const R& r) { return r.prDownPmt; });
        sum(kPlus, QStringLiteral("Closing Costs"), [](const R& r) { return r.prClosingCosts; });
        sum(kPlus, QStringLiteral("Loan Points"), [](const R& r) { return r.prLoanPointsDollars; });
        sum(kPlus, QStringLiteral("Other Costs"), [](const R& r) { return r.prOtherInitInvestmentCosts; });
        sum(kPlus, QStringLiteral("Rehab Costs"), [](const R& r) { return r.prRehabCosts; });
        // Read from the record, so a cost row added above must already be counted in
        // prInitialInvestment, or the column stops adding up.
        sum(kEquals, QStringLiteral("Total Investment"), [](const R& r) { return r.prInitialInvestment; });
        blank();

        header(QStringLiteral("FINANCING"));
        sum(kPlain, QStringLiteral("Mortgage"), [](const R& r) { return r.prMortgage; });
        sum(kPlain, QStringLiteral("Annual Payment"), [](const R& r) { return r.prAnnualPayment; });
        sum(kPlain, QStringLiteral("Monthly Payment"), [](const R& r) { return r.prMonthlyPayment; });
        blank();

        header(QStringLiteral("ANNUAL INCOME"));
        sum(kPlain, QStringLiteral("Gross Scheduled Income"), [](const R& r) { return r.prGrossSchedIncome; });
        sum(kMinus, QStringLiteral("Vacancy"), [](const R& r) { return r.prVacancy; });
        // No field is read for this subtotal; it is worked out from the two rows above, such as
        // 24,000 - 1,200 = 22,800.
        sum(kEquals, QStringLiteral("Effective Rental Income"),
            [](const R& r) { return r.prGrossSchedIncome - r.prVacancy; });
        sum(kPlus, QStringLiteral("Other Income"), [](const R& r) { return r.prOtherIncome; });
        sum(kEquals, QStringLiteral("Gross Operating Income"), [](const R& r) { return r.prGrossOpIncome; });
        blank();

        header(QStringLiteral("ANNUAL EXPENSES"));
        sum(kEquals, QStringLiteral("Total Expenses"), [](const R& r) { return r.prTotalExpenses; });
        blank();

        header(QStringLiteral("NET OPERATING INCOME"));
        // This label and Total Expenses already stand in earlier sections. To reach the rows here,
        // findRow needs nth = 1.
        sum(kPlain, QStringLiteral("Gross Operating Income"), [](const R& r) { return r.prGrossOpIncome; });
        sum(kMinus, QStringLiteral("Total Expenses"), [](const R& r) { return r.prTotalExpenses; });
        sum(kEquals, QStringLiteral("Net Operating Income"), [](const R& r) { return r.prNetOpIncome; });
        blank();

        header(QStringLiteral("ANNUAL CASH FLOW BEFORE TAX"));
        sum(kPlain, QStringLiteral("Net Operating Income"), [](const R& r) { return r.prNetOpIncome; });
        // Both mortgages are combined in one row, so the debt of a second loan is not shown apart.
        sum(kMinus, QStringLiteral("Annual Debt Service"), [](const R& r) { return r.prMtg1DebtSvc + r.prMtg2DebtSvc; });
        sum(kMinus, QStringLiteral("Capitalized Improvements"), [](const R& r) { return r.prCapitalizedImprovements; });
        sum(kMinus, QStringLiteral("Annual Funded Reserves"), [](const R& r) { return r.prRepReserves; });
        sum(kMinus, QStringLiteral("Funded Reserves Shortfall"), [](const R& r) { return r.prRepReservesShortfall; });
        sum(kEquals, QStringLiteral("Annual Cash Flow Before Tax"), [](const R& r) { return r.prCashFlowBT; });
        blank();

        // From here on the rows are averaged over the group, since ratios and percentages of
        // several properties can't usefully be added.
        header(QStringLiteral("INDICATORS"));
        avg(kPlain, QStringLiteral("Cap Rate"), TFmt::Pct, [](const R& r) { return r.prCapRateBeginYear; });
        avg(kPlain, QStringLiteral("Gross Rent Multiplier"), TFmt::Num, [](const R& r) { return r.prGRMBeginYear; });
        // The label depends on slot 1's analysis type, so code looking for this row must ask
        // GetCashOnCashLabel for the same type.
        avg(kPlain, GetCashOnCashLabel(first().prAnalType), TFmt::Pct, [](const R& r) { return r.prCashFlowPct; });
        avg(kPlain, QStringLiteral("Debt Coverage Ratio"), TFmt::Num, [](const R& r) { return r.prDCRBeginYear; });
        avg(kPlain, QStringLiteral("Internal Rate of Return"), TFmt::Pct, [](const R& r) { return r.prIRR; });

        blank();
        header(QStringLiteral("RETURN ON INVESTMENT"));
        // The same field was summed in the cash flow section and is averaged here: 3,000 and 5,000
        // show 8,000 there and 4,000 here.
        avg(kPlain, QStringLiteral("Annual Cash Flow Before Tax"), TFmt::Money, [](const R& r) { return r.prCashFlowBT; });
        avg(kPlus, QStringLiteral("Appreciation"), TFmt::Money, [](const R& r) { return r.prApprecEquity; });
        avg(kPlus, QStringLiteral("Principal Paydown"), TFmt::Money, [](const R& r) { return r.prLoanEquity; });
        // This row can be missing altogether, so the number and index of the rows after it vary
        // from group to group.
        taxAvg(QStringLiteral("Tax Liability/Savings"), TFmt::Money, [](const R& r) { return r.prTaxLiability; });
        avg(kEquals, QStringLiteral("Total Investment Return"), TFmt::Money,
            [](const R& r) { return r.prTotalInvestmentReturn; });
        blank();

        header(QStringLiteral("RETURN ON INITIAL INVESTMENT"));
        avg(kPlain, QStringLiteral("Initial Investment"), TFmt::Money, [](const R& r) { return r.prInitialInvestment; });
        avg(kPlain, QStringLiteral("Return on Cash Flow Before Tax"), TFmt::Pct,
            [](const R& r) { return r.prPctReturnOnCashFlow; });
        avg(kPlus, QStringLiteral("Return on Appreciation"), TFmt::Pct,
            [](const R& r) { return r.prPctReturnOnAppreciation; });
        avg(kPlus, QStringLiteral("Return on Principal Paydown"), TFmt::Pct,
            [](const R& r) { return r.prPctReturnOnMtgPaydown; });
        taxAvg(QStringLiteral("Return Tax Liability/Savings"), TFmt::Pct,
               [](const R& r) { return r.prNegativePctReturnOnTaxes; });
        avg(kEquals, QStringLiteral("Return on Initial Investment"), TFmt::Pct,
            [](const R& r) { return r.prPctReturnOnTotalInitInvestment; });
        blank();

        header(QStringLiteral("RETURN ON ACCUM. INVESTMENT"));
        avg(kPlain, QStringLiteral("Accumulated Investment"), TFmt::Money,
            [](const R& r) { return r.prAccumulatedInvestment; });
        avg(kPlain, QStringLiteral("Return on Cash Flow Before Tax"), TFmt::Pct,
            [](const R& r) { return r.prPctReturnOnCashFlowAccum; });
        avg(kPlus, QStringLiteral("Return on Appreciation"), TFmt::Pct,
            [](const R& r) { return r.prPctReturnOnAppreciationAccum; });
        avg(kPlus, QStringLiteral("Return on Principal Paydown"), TFmt::Pct,
            [](const R& r) { return r.prPctReturnOnMtgPaydownAccum; });
        taxAvg(QStringLiteral("Return Tax Liability/Savings"), TFmt::Pct,
               [](const R& r) { return r.prNegativePctReturnOnTaxesAccum; });
        // The last section ends without a blank row.
        avg(kEquals, QStringLiteral("Return on Accum. Investment"), TFmt::Pct,
            [](const R& r) { return r.prPctReturnOnTotalAccumInvestment; });
    }

private:
    const ComparisonGroup& m_g;
    ComparisonTable& m_t;
    int m_count = 0;
    // The number given to the next row that isn't blank, counted from 1 across all sections.
    int m_number = 1;
};

}  // namespace

QStringList ComparisonTable::headings() const {
    QStringList out;
    for (const TGroupTableColumn& c : columns)
        out << c.heading;
    return out;
}

// Headers and blank rows are searched too, so a header's text is a valid label. A negative nth
// finds nothing.
int ComparisonTable::findRow(const QString& label, int nth) const {
    for (int i = 0; i < int(rows.size()); ++i) {
        // Trimming removes the leading spaces, which is all there is to the plain prefix; "   -
        // Vacancy" becomes "- Vacancy" here and "Vacancy" after the loop below.
        QString l = rows[i].label.trimmed();
        for (const char* p : {"+ ", "- ", "= "})
            if (l.startsWith(QLatin1String(p)))
                l = l.mid(2);
        // The count goes down only on a match, because the right side isn't evaluated otherwise.
        // With nth = 1 the first match lowers it to 0 and the second one is returned.
        if (l == label && nth-- == 0)
            return i;
    }
    return -1;
}

QString ComparisonTable::cell(int row, int slot) const {
    if (row < 0 || row >= int(rows.size()))
        return QString();
    // With the summary in front slot 1 is at index 1, without it at index 0. Asking for slot 0
    // when there is no summary gives -1, which value answers with an empty string, as it does for
    // an index past the end.
    const int index = includeSummary ? slot : slot - 1;
    return rows[row].cells.value(index);
}

// The year only labels the table; the figures are whatever the group's records hold, so they must
// have been filled for that year beforehand.
ComparisonTable BuildComparisonTable(const ComparisonGroup& group, int year, bool includeSummary,
                                     const std::function<double(const QString&)>& addressWidth) {
    // Must stay in scope until addAll is done, because the amounts become text there and can't be
    // rounded differently afterwards.
    RoundDollarsScope rounding(group.FGroupCol1DollarRoundingType);
    ComparisonTable t;
    t.year = year;
    // Must be set before the rows are built: row reads it to decide whether each row gets a
    // summary cell, and the columns below must match.
    t.includeSummary = includeSummary;
    t.count = group.GetGroupPropCount();
    t.columns.push_back({QString(), 22, true, true});
    t.columns.push_back({QStringLiteral("Help"), 0, true, false});
    t.columns.push_back({QStringLiteral("%1 %2 %3").arg(QStringLiteral("Year")).arg(year).arg(QStringLiteral("Data")), 220,
                         true, false});
    if (includeSummary)
        t.columns.push_back({QStringLiteral("%1 of %2").arg(QStringLiteral("Group")).arg(t.count), kGroupNarrowColWidth,
                             false, true});
    // Goes one past the last slot to make the empty closing column.
    for (int i = 1; i <= t.count + 1; ++i) {
        // In a full group the closing column's index is kGroupMaxProps + 1, which is no slot, so
        // the records are not read for it.
        const QString address = i <= kGroupMaxProps ? group.GroupSlotRecs[i].prAddress : QString();
        const QString heading = address.trimmed().isEmpty() ? QString() : address;
        // The measured width gets a quarter more room and is cut to a whole number: 101 becomes
        // 126. An empty heading is measured as well.
        const int width = addressWidth ? static_cast<int>(addressWidth(heading) * 1.25) : kGroupNarrowColWidth;
        t.columns.push_back({heading, width, false, true});
    }
    // An empty group keeps its columns but gets no rows, since the sections look at slot 1 to
    // choose their content.
    if (t.count > 0) {
        RowBuilder b(group, t);
        b.addAll();
    }
    return t;
}
