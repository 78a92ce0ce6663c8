/*
 * Turns the text lines of two older memo layouts into records. The layout before 12.18 goes in two
 * stages: a reader fills 1-based records, one for each year, and a separate move copies these into
 * the current records. The 12.23 layout goes straight into the current records in one pass, with
 * one index running through the lines. A memo may be shorter than its layout: the years or items
 * it does not reach keep their starting values.
 */
#include "database/upgrade_layouts.h"

#include "common/text/money_texts.h"
#include "common/math/numeric.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "database/prop_lines.h"

namespace {

QString descOf(const QString& field) { return DescFromField(field); }

// The "|" fields of a line as the bar-field routines read them (a run of
// bars is one separator, a leading bar gives a blank first field), split
// once instead of searched again for every field.
class BarFields {
public:
    // The space put before a leading bar keeps SkipEmptyParts from dropping the blank first field:
    // "|5||x" gives " ", "5" and "x". An empty field further on vanishes, so the fields after it
    // move up by one. A blank line gives no fields.
    explicit BarFields(const QString& line) {
        if (!stBlank(line))
            m_fields = (line.startsWith(QLatin1Char('|')) ? QLatin1Char(' ') + line : line)
                           .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }
    // Past the last field value() gives an empty string, so a line that is cut short needs no
    // check by the reader.
    QString next() { return m_fields.value(m_index++); }
    double nextDbl() { return stFmtStrToDbl(next()); }
    bool nextBool() { return stStrToBool(next()); }

private:
    QStringList m_fields;
    qsizetype m_index = 0;
};

// Takes twelve fields, an amount and then its description for each item; swapping the two reads
// would put each text into the other's place.
void readItems(BarFields& fields, xTcf6DollarArr& amounts, xTcf6DescArr& descs) {
    for (int i = 1; i <= xItemCount; ++i) {
        amounts[size_t(i)] = fields.nextDbl();
        descs[size_t(i)] = descOf(fields.next());
    }
}

}  // namespace

// The line index runs on through both loops: item i of year y stands at index (y - 1) * 6 + i - 1,
// so year 2 item 3 is read from index 8. Lines from index 30 on are ignored.
void ReadOldOtherIncomeMemo(const StringList& lines, xTOIncomeYears& years) {
    years = xTOIncomeYears{};
    int line = 0;
    for (int y = 1; y <= xYearCount; ++y)
        for (int i = 1; i <= xItemCount; ++i, ++line) {
            if (line >= lines.count())
                return;
            xTOIncomeRec& year = years[size_t(y)];
            BarFields f(lines[line]);
            year.cfOtherIncomeArr[size_t(i)] = f.nextDbl();
            year.cfOtherIncomeDescArr[size_t(i)] = descOf(f.next());
        }
}

// A full line holds 46 fields: ten single values, then three lists of twelve. The reads must stay
// in the order of the stored fields, because each one moves the position on.
void ReadOldExpenseMemo(const StringList& lines, xTExpenseYears& years) {
    years = xTExpenseYears{};
    for (int y = 1; y <= xYearCount && y <= lines.count(); ++y) {
        BarFields f(lines[y - 1]);
        xTExpenseRec& e = years[size_t(y)];
        e.cfUseTaxesPct = f.nextBool();
        e.cfTaxesPctDol = f.nextDbl();
        e.cfInsurancePctDol = f.nextDbl();
        e.cfUseMgtFeePct = f.nextBool();
        e.cfMgtFeePctDol = f.nextDbl();
        e.cfRepairMaint = f.nextDbl();
        // The move to the current records does not use the four totals, but they must be read to
        // bring the position to the first item.
        e.cfUtilitiesTotal = f.nextDbl();
        e.cfServicesTotal = f.nextDbl();
        e.cfOtherExpensesTotal = f.nextDbl();
        e.cfItemizedAnnualExpensesYearTotal = f.nextDbl();
        readItems(f, e.cfUtilitiesArr, e.cfUtilitiesDescArr);
        readItems(f, e.cfServicesArr, e.cfServicesDescArr);
        readItems(f, e.cfOtherExpensesArr, e.cfOtherExpensesDescArr);
    }
}

// The current layout has one set of descriptions for all years, so year 1 supplies them and a
// different text in years 2 to 5 is dropped.
void OldOtherIncomeToCurrent(const xTOIncomeYears& old, TdaDescArr& descs, TOtherIncomeYearsArr& years) {
    years = TOtherIncomeYearsArr{};
    for (int i = 1; i <= xItemCount; ++i)
        descs[i] = old[1].cfOtherIncomeDescArr[size_t(i)];
    for (int y = 1; y <= xYearCount; ++y)
        for (int i = 1; i <= xItemCount; ++i)
            years[y][i] = old[size_t(y)].cfOtherIncomeArr[size_t(i)];
}

void OldExpensesToCurrent(const xTExpenseYears& old, TExpenseDefRec& er, TExpenseYearsArr& years) {
    years = TExpenseYearsArr{};
    for (int i = 1; i <= xItemCount; ++i) {
        er.cfUtilitiesDescArr[i] = old[1].cfUtilitiesDescArr[size_t(i)];
        er.cfServicesDescArr[i] = old[1].cfServicesDescArr[size_t(i)];
        er.cfOtherExpensesDescArr[i] = old[1].cfOtherExpensesDescArr[size_t(i)];
    }
    for (int y = 1; y <= xYearCount; ++y) {
        const xTExpenseRec& o = old[size_t(y)];
        TExpenseRecYear& e = years[y];
        e.cfUseTaxesPct = o.cfUseTaxesPct;
        e.cfTaxesPctDol = o.cfTaxesPctDol;
        // The old record has no flag for insurance, so the flag is cleared and the value is
        // carried over unchanged.
        e.cfUseInsurancePct = false;
        e.cfInsurancePctDol = o.cfInsurancePctDol;
        e.cfUseMgtFeePct = o.cfUseMgtFeePct;
        e.cfMgtFeePctDol = o.cfMgtFeePctDol;
        e.cfRepairMaint = o.cfRepairMaint;
        for (int i = 1; i <= xItemCount; ++i) {
            e.cfUtilitiesAmountArr[i] = o.cfUtilitiesArr[size_t(i)];
            e.cfServicesAmountArr[i] = o.cfServicesArr[size_t(i)];
            e.cfOtherExpensesAmountArr[i] = o.cfOtherExpensesArr[size_t(i)];
        }
    }
}

// Nothing is cleared here, so the records must come in zeroed. The three description lists are
// read before the first year, and each value takes the next line.
void ReadExpenseMemo1223(const StringList& lines, TExpenseDefRec& er, TExpenseYearsArr& years) {
    int index = 0;
    for (int i = 1; i <= DescAmountRowCount; ++i) er.cfUtilitiesDescArr[i] = slNextStr(lines, index);
    for (int i = 1; i <= DescAmountRowCount; ++i) er.cfServicesDescArr[i] = slNextStr(lines, index);
    for (int i = 1; i <= DescAmountRowCount; ++i) er.cfOtherExpensesDescArr[i] = slNextStr(lines, index);
    for (int y = 1; y <= ItemizedYearCount; ++y) {
        // Tested only where a year begins; the years that are left keep what the caller put in
        // them.
        if (index >= lines.count())
            break;
        TExpenseRecYear& e = years[y];
        e.cfUseTaxesPct = slNextBool(lines, index);
        e.cfTaxesPctDol = slNextDbl(lines, index);
        // The flag is read before its value and decides the rounding: a dollar amount is rounded,
        // while a percentage keeps its decimals.
        if (!e.cfUseTaxesPct)
            e.cfTaxesPctDol = maRoundDollars(e.cfTaxesPctDol);
        e.cfUseInsurancePct = false;
        e.cfInsurancePctDol = slNextDbl(lines, index);
        e.cfUseMgtFeePct = slNextBool(lines, index);
        e.cfMgtFeePctDol = slNextDbl(lines, index);
        if (!e.cfUseMgtFeePct)
            e.cfMgtFeePctDol = maRoundDollars(e.cfMgtFeePctDol);
        e.cfRepairMaint = slNextDbl(lines, index);
        for (int i = 1; i <= DescAmountRowCount; ++i) e.cfUtilitiesAmountArr[i] = slNextDbl(lines, index);
        for (int i = 1; i <= DescAmountRowCount; ++i) e.cfServicesAmountArr[i] = slNextDbl(lines, index);
        for (int i = 1; i <= DescAmountRowCount; ++i) e.cfOtherExpensesAmountArr[i] = slNextDbl(lines, index);
    }
}

// The number of lines alone decides, not their content: a memo one line short of the current count
// is taken as an older one.
bool ExpenseMemoIsCurrentLayout(const StringList& lines) { return lines.count() == ExpenseMemoLineCount; }
