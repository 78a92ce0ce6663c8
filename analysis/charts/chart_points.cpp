/*
 * Thins a month-by-month projection to the points a line chart can carry and marks the whole years
 * among them.
 */
#include "analysis/charts/chart_points.h"

#include "state/cf_recs.h"

std::optional<QString> ChartPoints::forMonth(int i, int n, bool annualOnly) {
    const int m = i - 1;
    if (m < 0)
        return std::nullopt;
    const bool yearMonth = m % 12 == 0;
    bool point = false;
    if (annualOnly)
        point = yearMonth;
    else if (n == 5)
        point = true;
    else if (n == 10)
        point = m % 3 == 0;
    else
        point = yearMonth;
    if (!point)
        return std::nullopt;
    // Month 1 is labelled 0 and month 13 is labelled 1, so a label counts the years completed
    // before that month.
    if (yearMonth)
        return QString::number(m / 12);
    return n == 5 ? QString() : QStringLiteral("  ");
}

bool ChartPoints::addMonth(int i, int n, bool annualOnly, double value) {
    const std::optional<QString> label = forMonth(i, n, annualOnly);
    if (!label)
        return false;
    m_points.push_back({i, *label, value});
    return true;
}

int ChartYearCount() { return GetMonthFromTrackbar() / 12; }
