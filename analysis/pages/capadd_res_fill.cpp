/*
 * Turns stored capital additions and reserve figures into the column layouts, texts, messages and
 * chart data that the page puts on its widgets. The column tables are shared: the row builders
 * format values in their columns' modes, and the cell check reads typed text back in those same
 * modes. Future rows are checked both as a cell is committed and across the whole grid when a cell
 * is selected. The chart builder reads month arrays that must already be calculated.
 */
#include "analysis/pages/capadd_res_fill.h"

#include "common/text/money_texts.h"
#include "common/text/text_prims.h"
#include "common/time/dates.h"
#include "model/analysis_bundles.h"
#include "model/calendar.h"
#include "model/data_rec.h"
#include "model/property_enums.h"
#include "model/result_arrays.h"

#include <algorithm>
#include <array>

std::span<const TCapAddColumn> CapAddHistoryColumns() {
    // Static, because the returned span only points at the array, which must outlive the call.
    // CapAddHistoryRowTexts lists its texts in this order and picks modes by position, so columns
    // and texts have to be reordered together.
    static const std::array<TCapAddColumn, 4> t = {{
        {"Date", 83, edDate, 0},
        {"Description", 150, edStr, 21},
        {"$ Amount", 90, edcfDTM2, 0},
        {"Recovery Period (Years)", 155, edDTC1, 0},
    }};
    return t;
}

std::span<const TCapAddColumn> CapAddFutureColumns() {
    // Positions matter beyond the row texts: FutureRowTexts reads the cells by index, and both
    // checks take columns 1 and 2 as year and month.
    static const std::array<TCapAddColumn, 5> t = {{
        {"Year", 32, edInt, 0},
        {"Month", 44, edInt, 0},
        {"Description", 160, edStr, 21},
        {"$ Amount", 90, edcfDTM2, 0},
        {"Recovery Period (Years)", 155, edDTC1, 0},
    }};
    return t;
}

QStringList CapAddHistoryRowTexts(const TcfCapAddHistoryRec& rec) {
    const auto cols = CapAddHistoryColumns();
    // A date column has no number format: the date as the page's date boxes
    // show it (blank for no date), which is the text the mover reads back.
    return {tdDateToStrLong(rec.cfCapAddDate), edFormatStrByEdMode(rec.cfCapAddDesc, cols[1].mode),
            edFormatDblByEdMode(cols[2].mode, rec.cfCapAddAmount), edFormatDblByEdMode(cols[3].mode, rec.cfCapAddPeriod)};
}

QStringList CapAddFutureRowTexts(const TcfCapAddFutureRec& rec) {
    const auto cols = CapAddFutureColumns();
    int year = 0;
    int month = 0;
    GetYearAndMonthOfMonthIndex(rec.cfCapAddMonth, year, month);
    return {edFormatDblByEdMode(cols[0].mode, year), edFormatDblByEdMode(cols[1].mode, month),
            edFormatStrByEdMode(rec.cfCapAddDesc, cols[2].mode), edFormatDblByEdMode(cols[3].mode, rec.cfCapAddAmount),
            edFormatDblByEdMode(cols[4].mode, rec.cfCapAddPeriod)};
}

bool CapAddFutureRowIsWrong(int year, int month) {
    if (year < 0 || month < 0 || year > 40 || month > 12)
        return true;
    // Both 0 is an unused row and passes. Year 3 with month 0 compares true with false, so the row
    // is wrong.
    return (year > 0) != (month > 0);
}

namespace {

// The limits are written out again in CapAddFutureRowIsWrong, inAMonth and
// CapAddFutureCellRefusal; changing one alone would make the message and the checks disagree.
QString validYearsAndMonthsText() {
    return QStringLiteral("Valid Months are %1 to %2.;;Valid Years are %3 to %4").arg(1).arg(12).arg(1).arg(40);
}

}  // namespace

std::optional<QString> CapAddFutureCheckMessage(int column, const std::vector<std::pair<int, int>>& rows) {
    // A row is half filled while its year or month is being entered, so the check waits for a
    // selection in another column.
    if (column == 1 || column == 2)
        return std::nullopt;
    for (const auto& [year, month] : rows)
        if (CapAddFutureRowIsWrong(year, month))
            return validYearsAndMonthsText();
    return std::nullopt;
}

namespace {

// A future row as its cells read, each in its column's mode.
struct FutureRowTexts {
    double year = 0;
    double month = 0;
    bool addition = false;  // a description, an amount or a recovery period

    explicit FutureRowTexts(const QStringList& texts) {
        const auto cols = CapAddFutureColumns();
        // value() gives an empty string for a missing cell, so a short list is never indexed past
        // its end.
        const auto number = [&](int k) { return edReadNumberOfMode(texts.value(k), cols[size_t(k)].mode); };
        year = number(0);
        month = number(1);
        addition = !stBlank(texts.value(2).trimmed()) || number(3) != 0 || number(4) != 0;
    }
    bool inAMonth() const { return year >= 1 && year <= 40 && month >= 1 && month <= 12; }
    bool additionInNoMonth() const { return addition && !inAMonth(); }
};

}  // namespace

QString CapAddFutureCellRefusal(int column, const QString& text, const QStringList& row) {
    if (column < 1 || column > 5)
        return {};
    // Read as the cell's mode reads it; a negative number is the grid's own
    // refusal.
    if (column <= 2 && edReadNumberOfMode(text, edInt) > (column == 1 ? 40 : 12))
        return validYearsAndMonthsText();
    QStringList after = row;
    while (after.size() < 5)
        after << QString();
    after[column - 1] = text;
    // Only a step from acceptable to unacceptable is refused. With year 2, month 5 and a
    // description, typing year 0 is refused; with year 0, month 0 and a description, typing year 2
    // passes although the month is still 0.
    return FutureRowTexts(after).additionInNoMonth() && !FutureRowTexts(row).additionInNoMonth()
               ? validYearsAndMonthsText()
               : QString();
}

// pct is a percentage, not a fraction: 200,000 at 2.5 gives 200,000 * 2.5 / 100 = 5,000 on the
// right.
QString RepResPctGoiMathText(double goiYear1, double pct) {
    // Zero shown as a money text too: "$0 = $0", never " = ".
    return QStringLiteral("%1 = %2").arg(stcfDTMNb(goiYear1), stcfDTMNb(goiYear1 * pct / 100));
}

QString CapAddUpfrontCaption(TcfAnalType analType) {
    return AnalTypeIsBuyer(analType) ? QStringLiteral("Up-front Funding") : QStringLiteral("Historical Funding");
}

QString CapAddChartTitle(bool futureView, int trackBarValue) {
    const int n = trackBarValue * 5;
    return futureView ? QStringLiteral("Cost Recovery and Funded Reserves, %1 Year Analysis Period").arg(n)
                      : QStringLiteral("Cost Recovery History, %1 Year Analysis Period (Year 0 is Today)").arg(n);
}

ChartData CapAddChartData(const TAllObj& ao, bool futureView, int lastMonth, int n, bool annualOnly) {
    ChartData data;
    data.yKind = ChartYKind::Money;
    ChartSeriesData balance;
    balance.title = QStringLiteral("Reserve Balance");
    balance.colour = kCapAddBalanceColour;
    balance.active = futureView;
    ChartSeriesData shortfall;
    shortfall.title = QStringLiteral("Shortfall");
    shortfall.marker = ChartMarker::Circle;
    shortfall.active = futureView;
    shortfall.colour = kCapAddShortfallGreen;
    const int last = std::min(lastMonth, MaxMonthArr);
    if (futureView && ao.AR) {
        const TMonthArrObj& ar = *ao.AR;
        bool short_ = false;
        // A shortfall falls in one month, and the chart has a point every
        // month, quarter or year: each point shows the largest shortfall of
        // the months since the point before it, so none goes unseen.
        double largest = 0;
        for (int m = 1; m <= last; ++m) {
            largest = std::max(largest, ar.cfRepResArrMonthShortfall[m]);
            // With a point every third month and shortfalls of 0, 500 and 200, the balance shows
            // month 3's own value while the shortfall shows -500.
            balance.points.addMonth(m, n, annualOnly, ar.cfRepResArrMonthBalanceGt0[m]);
            if (shortfall.points.addMonth(m, n, annualOnly, -largest))
                largest = 0;
            short_ = short_ || ar.cfRepResArrMonthShortfall[m] > 0;
        }
        if (short_)
            shortfall.colour = kCapAddShortfallRed;
    }
    // Both series are added even when no arrays were read, so the result has two series in this
    // order, possibly without points.
    data.series.push_back(std::move(balance));
    data.series.push_back(std::move(shortfall));
    return data;
}
