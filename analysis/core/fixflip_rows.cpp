/*
 * Turns a fix-and-flip calculation into one flat list of labelled text rows. The one-argument
 * FixFlipRows makes the calculation and hands it to the other, which writes the sections in a
 * fixed order through a single RowAdder. The adder has FixFlipDataText format each amount and
 * numbers the rows as they arrive. Totals are read from the calculation record, not summed from
 * the rows, so leaving out a zero row changes no total.
 */
#include "analysis/core/fixflip_rows.h"

#include "analysis/core/fixflip_calc.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/tic.h"

namespace {

// The sign comes from the label, not from the amount: "+ Rehab Costs" gives "+", while "Purchase
// Price" gives a space, so both texts have one character before the amount.
QString signChar(const QString& description) {
    const QString t = description.trimmed();
    if (!t.isEmpty() && (t[0] == u'+' || t[0] == u'-' || t[0] == u'='))
        return QString(t[0]);
    return QStringLiteral(" ");
}

class RowAdder {
public:
    explicit RowAdder(std::vector<TFixFlipRow>& rows) : m_rows(rows) {}

    void header(const QString& description) { add(description, QString(), QString(), TFixFlipRowKind::Header); }
    void blank() { add(QString(), QString(), QString(), TFixFlipRowKind::Blank); }
    void value(const QString& description, double x, int code = 0, const QString& notes = QString()) {
        add(QStringLiteral(" ") + description, FixFlipDataText(description, code, x), maIsZero(x) ? QString() : notes,
            TFixFlipRowKind::Value);
    }

private:
    void add(const QString& description, const QString& data, const QString& notes, TFixFlipRowKind kind) {
        TFixFlipRow row;
        row.description = description;
        row.data = data;
        row.notes = notes;
        row.kind = kind;
        // Blank rows keep number 0 and do not advance the counter: the first section takes 1 to 3,
        // the blank row after it 0, and the next header 4.
        if (!stBlank(description))
            row.number = ++m_counter;
        m_rows.push_back(row);
    }

    std::vector<TFixFlipRow>& m_rows;
    int m_counter = 0;
};

}  // namespace

QString FixFlipDataText(const QString& description, int code, double value) {
    switch (code) {
    case 0:
        return signChar(description) + stDTM0Nb(value);
    case 1: {
        // The number is made from the absolute value, so parentheses alone mark a negative: -12.5
        // under a "+" label gives "+(12.5) %". An empty number gets no parentheses.
        const QString number = stDblToStrCommas1BlankZero(std::abs(value));
        const QString shown = number.isEmpty() || value >= 0 ? number : QStringLiteral("(") + number + u')';
        return signChar(description) + shown + QStringLiteral(" %");
    }
    case 6:
        return stDblToStrCommas0(value);
    default:
        return QString();
    }
}

std::vector<TFixFlipRow> FixFlipRows(const TProperty& prop) {
    TffCalcRec r;
    CalcFixFlipRec(prop, r);
    return FixFlipRows(prop, r);
}

std::vector<TFixFlipRow> FixFlipRows(const TProperty& prop, const TffCalcRec& r) {
    // Has to stay alive until the last row is added, because each amount is turned into text at
    // the moment its row is added.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    std::vector<TFixFlipRow> rows;
    RowAdder add(rows);

    add.header(QStringLiteral("PRICE AND AFTER REPAIR VALUE"));
    add.value(QStringLiteral("Purchase Price"), r.PurchasePrice);
    add.value(QStringLiteral("After Repair Value"), r.AfterRepairValue);
    add.blank();

    add.header(GetInitialInvestmentLabelUpperFromDR(prop.DR));
    // What the buyer brings: the rows add up to the initial investment.
    const TInitialInvestmentParts& in = r.Investment;
    add.value(QStringLiteral("Down Payment"), in.downPayment);
    add.value(QStringLiteral("+ Closing Costs"), in.closingCosts);
    // Points paid count in the investment, so they are shown whenever there are any.
    if (CountMtgsWithDownPmt(prop.DR) > 0 || !maIsZero(in.points))
        add.value(QStringLiteral("+ Loan Points"), in.points);
    // Left out when zero, even where the points row above is shown at zero.
    if (!maIsZero(in.pmiUpFront))
        add.value(QStringLiteral("+ Mtg. Ins. Upfront"), in.pmiUpFront);
    add.value(QStringLiteral("+ Other Purchase Costs"), in.otherCosts);
    add.value(QStringLiteral("+ Rehab Costs"), in.rehab);
    add.value(QStringLiteral("= Initial Investment"), r.InitialInvestment);
    add.blank();

    add.header(QStringLiteral("HOLD COSTS"));
    add.value(QStringLiteral("Estimated Hold Months"), r.EstimatedHoldMonths, 6);
    add.value(QStringLiteral("Estimated Property Tax"), r.EstimatedPropertyTax);
    add.value(QStringLiteral("+ Estimated Insurance"), r.EstimatedInsurance);
    add.value(QStringLiteral("+ Loan Payments"), r.TotalPAndI);
    add.value(QStringLiteral("= Hold Costs"), r.TotalHoldCosts);
    add.blank();

    add.header(QStringLiteral("SALE COSTS"));
    add.value(QStringLiteral("Title and Escrow Sale Fees"), r.TitleAndEscrowSaleFees);
    add.value(QStringLiteral("+ Marketing Expenses"), r.MarketingExpenses);
    add.value(QStringLiteral("+ Additional Sale Fees"), r.AdditionalSaleFees);
    add.value(QStringLiteral("+ R.E. Commission on Sale"), r.RECommissionOnSale, 0, r.RECommissionNotes);
    add.value(QStringLiteral("= Sale Costs"), r.SaleCosts);
    add.blank();

    add.header(QStringLiteral("NET PROCEEDS FROM SALE"));
    add.value(QStringLiteral("After Repair Value"), r.AfterRepairValue);
    // The test is on the loan amount, not on the payoff, so a loan with a zero payoff still gets
    // its row.
    if (!maIsZero(r.TotalLoanAmount))
        add.value(QStringLiteral("- Loan Payoff"), r.TotalLoanPayoff);
    // The minus belongs to the label; the amounts below are passed as they stand and are not
    // negated here.
    add.value(QStringLiteral("- Initial Investment"), r.InitialInvestment);
    add.value(QStringLiteral("- Hold Costs"), r.TotalHoldCosts);
    add.value(QStringLiteral("- Sale Costs"), r.SaleCosts);
    add.value(QStringLiteral("= Net Proceeds from Sale"), r.SaleProceeds);
    add.blank();

    add.header(QStringLiteral("RETURN ON INVESTMENT"));
    add.value(QStringLiteral("Percent Return on Investment"), maPercentOf(r.SaleProceeds, r.InitialInvestment), 1,
              QStringLiteral("Net Proceeds from Sale / Initial Investment"));
    add.blank();

    if (GetTicCount(prop) > 0) {
        add.header(QStringLiteral("Tenants in Common"));
        const StringList& tic = prop.PropSLObj.TICSL;
        for (int i = 0; i < tic.count(); ++i) {
            // Each entry is bar-separated text: field 1 becomes the row's label and field 2 is the
            // percent. An entry with a zero percent gets no row.
            const double pct = stFmtStrToDbl(stExtractBarField(2, tic[i]));
            if (maIsZero(pct))
                continue;
            // The percent applies to both totals: 40 percent of an 80,000 investment and of 20,000
            // proceeds puts 32,000 and 8,000 in the notes.
            add.value(stExtractBarField(1, tic[i]), pct, 1,
                      QStringLiteral("Purchase Costs: %1   Net Proceeds: %2")
                          .arg(stcfDTM(pct / 100.0 * r.InitialInvestment), stcfDTM(pct / 100.0 * r.SaleProceeds)));
        }
    }
    return rows;
}
