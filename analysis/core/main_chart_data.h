#pragma once
// What the Charts page's three charts show, without widgets: the cash-flow,
// equity and investment-comparison chart of a projection, for a year
// position (1 to 8, five years a step) and the point rule of ChartPoints.
//
// The screen charts and the printed chart pages both draw these; a printed
// chart passes annualOnly so every year has one point.

#include "analysis/core/chart_points.h"

class TAllObj;

// The series colours of the charts.
inline constexpr quint32 kCashFlowBTColour = 0xFFDF6F20;
inline constexpr quint32 kCashFlowATColour = 0xFF1771E8;
inline constexpr quint32 kEquityPriceColour = 0xFFFF7700;
inline constexpr quint32 kEquityNetEquityColour = 0xFFDE0813;
inline constexpr quint32 kEquityLoanColour = 0xFF0039FF;
// The comparison chart's three colours, in series order.
inline constexpr quint32 kComparisonBankCDColour = 0xFF2E8B57;    // sea green
inline constexpr quint32 kComparisonMutualFundColour = 0xFFB8860B;  // dark goldenrod
inline constexpr quint32 kComparisonPropertyColour = 0xFF6A5ACD;    // slate blue

// The year position clamped to 1..8.
int ChartTrackPos(int trackbarPos);

// "Cash Flow (BT)" of months 2 .. E and "Cash Flow (AT)" of months 1 .. E
// (E = position x 60); with hidesTaxes the after-tax series is inactive.
ChartData AnnualChartData(const TAllObj& go, int trackbarPos, bool annualOnly, bool hidesTaxes);
// "Price", "Net Equity", "Loan" of months 2 .. E + 1.
ChartData EquityChartData(const TAllObj& go, int trackbarPos, bool annualOnly);
// "Bank CD", "Mutual Fund", "Property" (net equity less cost to sell) of months 2 .. E + 1.
ChartData ComparisonChartData(const TAllObj& go, int trackbarPos, bool annualOnly);

// The three charts of the Charts page, in page order.
enum MainChartPage { CashFlowChartPage = 0, EquityChartPage = 1, ComparisonChartPage = 2 };
// The chart of one page: the cash-flow chart hides the after-tax series where
// the property's analysis hides taxes.
ChartData MainChartPageData(int page, const TAllObj& go, int trackbarPos, bool annualOnly);
