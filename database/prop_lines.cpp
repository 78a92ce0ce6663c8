/*
 * Turns a property's fixed tables into text lines and back, in matched pairs of writer and reader.
 * The short lists put one row on a line, its fields joined by bars; other income and expenses put
 * one value on a line without a label, so position alone says what a value is. Table rows count
 * from 1 and lines from 0, hence the i + 1 in the readers of the short lists. A change to the
 * order or number of values in a writer needs the same change in its reader.
 */
#include "database/prop_lines.h"

#include "common/time/dates.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"

namespace {

QString num(double x) { return stDblToStrCommas2(x); }
double numField(int n, const QString& line) { return stFmtStrToDbl(stExtractBarField(n, line)); }

// The next line as a number; 0 past the end.
double nextAmount(const StringList& lines, int& index) { return slNextDbl(lines, index); }

}  // namespace

QString DescFieldText(const QString& desc) {
    QString text = desc;
    text.replace(QLatin1Char('|'), QLatin1Char('/'));
    return text;
}

// A field with text in it comes back untouched, its leading and trailing spaces included.
QString DescFromField(const QString& field) { return stBlank(field) ? QString() : field; }

StringList DescAmountArrToLines(const TdaDescAmountRecArr& rows) {
    StringList out;
    for (int i = 1; i <= DescAmountRowCount; ++i) {
        const TdaDescAmountRec& row = rows[i];
        // Skipping empty rows closes gaps: with only rows 1 and 3 filled, two lines are written,
        // and they read back as rows 1 and 2.
        if (stBlank(row.daDesc) && row.daAmount == 0) continue;
        out.add(stJoinBars({DescFieldText(row.daDesc), num(row.daAmount)}));
    }
    return out;
}

void DescAmountArrFromLines(const StringList& lines, TdaDescAmountRecArr& rows, double& total) {
    rows = TdaDescAmountRecArr{};
    total = 0;
    const int n = std::min(lines.count(), DescAmountRowCount);
    for (int i = 0; i < n; ++i) {
        TdaDescAmountRec& row = rows[i + 1];
        row.daDesc = DescFromField(stExtractBarField(1, lines[i]));
        row.daAmount = maRoundDollars(numField(2, lines[i]));
        // Adds the amount after rounding, so the total agrees with the rows: where 10.40 is
        // rounded to 10, two such rows total 20, not 20.80.
        total += row.daAmount;
    }
}

StringList BasisAdjToLines(const TcfBasisAdjRecArr& rows) {
    StringList out;
    // Every row is written, even a blank one, so a row keeps its number through writing and
    // reading.
    for (int i = 1; i <= BasisAdjRowCount; ++i)
        out.add(stJoinBars({DescFieldText(rows[i].Desc), num(rows[i].Amount)}));
    return out;
}

void BasisAdjFromLines(const StringList& lines, TcfBasisAdjRecArr& rows, double& total) {
    rows = TcfBasisAdjRecArr{};
    total = 0;
    const int n = std::min(lines.count(), BasisAdjRowCount);
    for (int i = 0; i < n; ++i) {
        const double amount = numField(2, lines[i]);
        rows[i + 1].Desc = DescFromField(stExtractBarField(1, lines[i]));
        rows[i + 1].Amount = maRoundDollars(amount);
        // Adds the amount before rounding: where 10.40 is rounded to 10, two such rows total 20.80
        // although the rows hold 10 each.
        total += amount;
    }
}

StringList CapAddFutureToLines(const TcfCapAddFutureRecArr& rows) {
    StringList out;
    for (int i = 1; i <= CapAddRowCount; ++i) {
        const auto& r = rows[i];
        out.add(stJoinBars({stIntToStr(r.cfCapAddMonth), DescFieldText(r.cfCapAddDesc), num(r.cfCapAddAmount),
                            num(r.cfCapAddPeriod)}));
    }
    return out;
}

void CapAddFutureFromLines(const StringList& lines, TcfCapAddFutureRecArr& rows) {
    rows = TcfCapAddFutureRecArr{};
    const int n = std::min(lines.count(), CapAddRowCount);
    for (int i = 0; i < n; ++i) {
        auto& r = rows[i + 1];
        const QString& line = lines[i];
        r.cfCapAddMonth = stStrToInt(stExtractBarField(1, line).trimmed());
        r.cfCapAddDesc = DescFromField(stExtractBarField(2, line));
        r.cfCapAddAmount = maRoundDollars(numField(3, line));
        // The period is not a dollar amount, so it skips the rounding the amount gets.
        r.cfCapAddPeriod = numField(4, line);
    }
}

StringList CapAddHistoryToLines(const TcfCapAddHistoryRecArr& rows) {
    StringList out;
    for (int i = 1; i <= CapAddRowCount; ++i) {
        const auto& r = rows[i];
        // Both 0 and the -1 set by the reader count as no date and leave the field empty.
        const QString date = r.cfCapAddDate > 0 ? tdDateToStrLong(r.cfCapAddDate) : QString();
        out.add(stJoinBars({date, DescFieldText(r.cfCapAddDesc), num(r.cfCapAddAmount), num(r.cfCapAddPeriod)}));
    }
    return out;
}

void CapAddHistoryFromLines(const StringList& lines, TcfCapAddHistoryRecArr& rows) {
    rows = TcfCapAddHistoryRecArr{};
    const int n = std::min(lines.count(), CapAddRowCount);
    for (int i = 0; i < n; ++i) {
        auto& r = rows[i + 1];
        const QString& line = lines[i];
        const QString dateText = stExtractBarField(1, line).trimmed();
        // An empty field is not passed to tdStrToDate. It ends as -1, as does text that converts
        // to 0.
        const double date = dateText.isEmpty() ? 0 : tdStrToDate(dateText);
        r.cfCapAddDate = date == 0 ? -1 : date;
        r.cfCapAddDesc = DescFromField(stExtractBarField(2, line));
        r.cfCapAddAmount = maRoundDollars(numField(3, line));
        r.cfCapAddPeriod = numField(4, line);
    }
}

StringList OtherIncomeToLines(const TdaDescArr& descs, const TOtherIncomeYearsArr& years) {
    StringList out;
    for (int i = 1; i <= DescAmountRowCount; ++i) out.add(descs[i]);
    // Amount i of year y lands at index 25 * y + i - 1; amount 3 of year 2, for example, is at
    // index 52.
    for (int y = 1; y <= ItemizedYearCount; ++y)
        for (int i = 1; i <= DescAmountRowCount; ++i) out.add(daAmountStr(i, years[y]));
    return out;
}

void OtherIncomeFromLines(const StringList& lines, TdaDescArr& descs, TOtherIncomeYearsArr& years) {
    years = TOtherIncomeYearsArr{};
    if (lines.isEmpty()) return;
    int index = 0;
    for (int i = 1; i <= DescAmountRowCount; ++i) descs[i] = slNextStr(lines, index);
    for (int y = 1; y <= ItemizedYearCount; ++y) {
        // Checked once per year, not per line, so a list ending inside a year still fills that
        // year, with 0 past the end. With 60 lines, year 1 is complete, year 2 gets 10 amounts and
        // 15 zeros, and the loop stops before year 3.
        if (!slIndexValid(index, lines)) break;
        for (int i = 1; i <= DescAmountRowCount; ++i) years[y][i] = maRoundDollars(nextAmount(lines, index));
    }
}

StringList ExpensesToLines(const TExpenseDefRec& er, const TExpenseYearsArr& years) {
    StringList out;
    for (int i = 1; i <= DescAmountRowCount; ++i) out.add(er.cfUtilitiesDescArr[i]);
    for (int i = 1; i <= DescAmountRowCount; ++i) out.add(er.cfServicesDescArr[i]);
    for (int i = 1; i <= DescAmountRowCount; ++i) out.add(er.cfOtherExpensesDescArr[i]);
    // The block of year y starts at index 75 + (y - 1) * 82, so year 2 starts at 157.
    for (int y = 1; y <= ItemizedYearCount; ++y) {
        const TExpenseRecYear& e = years[y];
        // Each flag goes out ahead of its value, because the reader must know whether the value is
        // a percentage before it decides on rounding.
        out.add(stBoolToStr(e.cfUseTaxesPct));
        out.add(num(e.cfTaxesPctDol));
        out.add(stBoolToStr(e.cfUseInsurancePct));
        out.add(num(e.cfInsurancePctDol));
        out.add(stBoolToStr(e.cfUseMgtFeePct));
        out.add(num(e.cfMgtFeePctDol));
        out.add(num(e.cfRepairMaint));
        // The three amount groups follow the order of the description groups above, and amount i
        // belongs to description i of its group.
        for (int i = 1; i <= DescAmountRowCount; ++i) out.add(daAmountStr(i, e.cfUtilitiesAmountArr));
        for (int i = 1; i <= DescAmountRowCount; ++i) out.add(daAmountStr(i, e.cfServicesAmountArr));
        for (int i = 1; i <= DescAmountRowCount; ++i) out.add(daAmountStr(i, e.cfOtherExpensesAmountArr));
    }
    return out;
}

void ExpensesFromLines(const StringList& lines, TExpenseDefRec& er, TExpenseYearsArr& years) {
    if (lines.isEmpty()) return;
    int index = 0;
    for (int i = 1; i <= DescAmountRowCount; ++i) er.cfUtilitiesDescArr[i] = slNextStr(lines, index);
    for (int i = 1; i <= DescAmountRowCount; ++i) er.cfServicesDescArr[i] = slNextStr(lines, index);
    for (int i = 1; i <= DescAmountRowCount; ++i) er.cfOtherExpensesDescArr[i] = slNextStr(lines, index);
    // Reads a flag and then its value, both moving the shared index on. A percentage such as 8.25
    // keeps its decimals; only a dollar value is rounded.
    auto pair = [&](bool& isPct, double& value) {
        isPct = slNextBool(lines, index);
        value = slNextDbl(lines, index);
        if (!isPct) value = maRoundDollars(value);
    };
    for (int y = 1; y <= ItemizedYearCount; ++y) {
        // Later years keep whatever the caller passed in, since nothing here clears them.
        if (!slIndexValid(index, lines)) break;
        TExpenseRecYear& e = years[y];
        pair(e.cfUseTaxesPct, e.cfTaxesPctDol);
        pair(e.cfUseInsurancePct, e.cfInsurancePctDol);
        pair(e.cfUseMgtFeePct, e.cfMgtFeePctDol);
        e.cfRepairMaint = slNextDbl(lines, index);
        for (int i = 1; i <= DescAmountRowCount; ++i) e.cfUtilitiesAmountArr[i] = slNextDbl(lines, index);
        for (int i = 1; i <= DescAmountRowCount; ++i) e.cfServicesAmountArr[i] = slNextDbl(lines, index);
        for (int i = 1; i <= DescAmountRowCount; ++i) e.cfOtherExpensesAmountArr[i] = slNextDbl(lines, index);
    }
}
