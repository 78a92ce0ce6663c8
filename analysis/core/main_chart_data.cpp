/*
 * Builds the chart data of a projection from its monthly result arrays. MainChartPageData picks
 * the chart; each chart function clamps the year position, derives the last month E and the year
 * count n from it, and feeds its series through addMonths. Point months run one ahead of the array
 * months they read, except in the after-tax cash flow. Without month arrays a chart still has its
 * title and its series, but no points.
 */
#include "analysis/core/main_chart_data.h"

#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <algorithm>

namespace {

ChartSeriesData series(const char* title, quint32 colour, ChartMarker marker) {
    ChartSeriesData s;
    s.title = QString::fromLatin1(title);
    s.colour = colour;
    s.marker = marker;
    return s;
}

// Months first .. last of arr, each through the point rule; value(i) is the
// value of point month i.
template <class ValueOf>
void addMonths(ChartSeriesData& s, int first, int last, int n, bool annualOnly, ValueOf value) {
    // Both ends are included, and value(i) is worked out for every month, whatever the point rule
    // then does with it.
    for (int i = first; i <= last; ++i)
        s.points.addMonth(i, n, annualOnly, value(i));
}

// Months count from 1; one outside the array reads as 0.0 rather than past its ends.
double at(const TDblMonthArr& arr, int month) {
    return month >= 1 && month <= MaxMonthArr ? arr[month] : 0.0;
}

}  // namespace

// Position 0 becomes 1 and position 12 becomes 8, so E stays within 60 to 480 months.
int ChartTrackPos(int trackbarPos) { return std::clamp(trackbarPos, 1, 8); }

ChartData AnnualChartData(const TAllObj& go, int trackbarPos, bool annualOnly, bool hidesTaxes) {
    const int pos = ChartTrackPos(trackbarPos);
    // Position 2 gives E = 120 months and n = 10 years.
    const int E = pos * 60;
    const int n = pos * 5;
    ChartData data;
    data.title = QStringLiteral("Annual Values, %1 Year Analysis Period").arg(n);
    ChartSeriesData bt = series("Cash Flow (BT)", kCashFlowBTColour, ChartMarker::Rectangle);
    // The trailing underscore keeps this name from hiding the helper at(), which the lambdas below
    // call.
    ChartSeriesData at_ = series("Cash Flow (AT)", kCashFlowATColour, ChartMarker::Circle);
    if (go.AR) {
        const TMonthArrObj& ar = *go.AR;
        // With E = 120, before-tax points 2 to 120 read months 1 to 119. After-tax points read
        // their own month, except that point 120 repeats month 119, so both series end on the same
        // month.
        addMonths(bt, 2, E, n, annualOnly, [&](int i) { return at(ar.cfBeforeTaxCashFlowArrMonthForCharts, i - 1); });
        if (!hidesTaxes)
            addMonths(at_, 1, E, n, annualOnly,
                      [&](int i) { return at(ar.cfAfterTaxCashFlowArrMonthForCharts, i < E ? i : E - 1); });
    }
    // A hidden after-tax series stays in the list, empty and inactive, so the chart has two series
    // either way.
    at_.active = !hidesTaxes;
    data.series.push_back(std::move(bt));
    data.series.push_back(std::move(at_));
    return data;
}

ChartData EquityChartData(const TAllObj& go, int trackbarPos, bool annualOnly) {
    const int pos = ChartTrackPos(trackbarPos);
    const int E = pos * 60;
    const int n = pos * 5;
    ChartData data;
    data.title = QStringLiteral("Net Equity over %1 Years").arg(n);
    ChartSeriesData price = series("Price", kEquityPriceColour, ChartMarker::Rectangle);
    ChartSeriesData equity = series("Net Equity", kEquityNetEquityColour, ChartMarker::Circle);
    ChartSeriesData loan = series("Loan", kEquityLoanColour, ChartMarker::Triangle);
    if (go.AR) {
        const TMonthArrObj& ar = *go.AR;
        // The range ends at E + 1 because point i reads month i - 1: at position 1, points 2 to 61
        // read months 1 to 60.
        addMonths(price, 2, E + 1, n, annualOnly, [&](int i) { return at(ar.cfAppreciatedPriceArrBeginMonth, i - 1); });
        addMonths(equity, 2, E + 1, n, annualOnly,
                  [&](int i) { return at(ar.cfCostToSellNetEquityArrEndMonth, i - 1); });
        addMonths(loan, 2, E + 1, n, annualOnly, [&](int i) { return at(ar.cfAllMtgLoanBalanceArrBeginMonth, i - 1); });
    }
    data.series.push_back(std::move(price));
    data.series.push_back(std::move(equity));
    data.series.push_back(std::move(loan));
    return data;
}

ChartData ComparisonChartData(const TAllObj& go, int trackbarPos, bool annualOnly) {
    const int pos = ChartTrackPos(trackbarPos);
    const int E = pos * 60;
    const int n = pos * 5;
    ChartData data;
    data.title =
        QStringLiteral("Before-tax accumulation over %1 Years. Property value is less cost to sell.").arg(n);
    ChartSeriesData bank = series("Bank CD", kComparisonBankCDColour, ChartMarker::Rectangle);
    ChartSeriesData fund = series("Mutual Fund", kComparisonMutualFundColour, ChartMarker::Circle);
    ChartSeriesData property = series("Property", kComparisonPropertyColour, ChartMarker::Triangle);
    if (go.AR) {
        const TMonthArrObj& ar = *go.AR;
        addMonths(property, 2, E + 1, n, annualOnly,
                  [&](int i) { return at(ar.cfCostToSellNetEquityArrEndMonth, i - 1); });
        addMonths(bank, 2, E + 1, n, annualOnly, [&](int i) { return at(ar.cfBankCDArrMonth, i - 1); });
        addMonths(fund, 2, E + 1, n, annualOnly, [&](int i) { return at(ar.cfMutualFundArrMonth, i - 1); });
    }
    // This order, not the order of filling above, sets the place of each series in the chart.
    data.series.push_back(std::move(bank));
    data.series.push_back(std::move(fund));
    data.series.push_back(std::move(property));
    return data;
}

ChartData MainChartPageData(int page, const TAllObj& go, int trackbarPos, bool annualOnly) {
    switch (page) {
        case CashFlowChartPage:
            // Without a property, taxes count as not hidden.
            return AnnualChartData(go, trackbarPos, annualOnly, go.Prop && GetAnalHidesTaxes(*go.Prop));
        case EquityChartPage: return EquityChartData(go, trackbarPos, annualOnly);
        default: break;
    }
    // Any page number other than the first two gets the comparison chart.
    return ComparisonChartData(go, trackbarPos, annualOnly);
}
