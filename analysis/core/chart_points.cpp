/*
 * Turns month or year values into labelled chart points. A month value goes through
 * AddChartYearPoint, which hands the track bar's year count to addMonth; forMonth then decides
 * whether the month is plotted and under which label. ThreeSeriesChartData builds year-based
 * charts whole and bypasses that filter.
 */
#include "analysis/core/chart_points.h"

#include "state/cf_recs.h"

#include <algorithm>

std::optional<QString> ChartPoints::forMonth(int i, int n, bool annualOnly) {
    const int m = i - 1;
    // Without this guard i = -11 would give m = -12, whose remainder by 12 is also 0, and a year
    // "-1" would be plotted.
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
    if (yearMonth)
        return QString::number(m / 12);
    // With n = 10, month 4 (m = 3) ends here, while month 13 (m = 12) has already returned "1".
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

void AddChartYearPoint(ChartSeriesData& series, int i, bool annualOnly, double value) {
    series.points.addMonth(i, ChartYearCount(), annualOnly, value);
}

const ChartSeriesData* ChartData::firstActive() const {
    for (const ChartSeriesData& s : series)
        if (s.active)
            return &s;
    return nullptr;
}

ChartData ThreeSeriesChartData(int count, int firstLabel, const QString& title, const ChartYearSeries& s1,
                               const ChartYearSeries& s2, const ChartYearSeries& s3) {
    // A year array holds 41 years: never more than 41 points.
    const int n = std::clamp(count, 0, MaxChartYearPoints - 1);
    ChartData data;
    data.title = title;
    for (const ChartYearSeries* in : {&s1, &s2, &s3}) {
        ChartSeriesData out;
        out.title = in->title;
        out.colour = in->colour;
        out.marker = in->marker;
        // A count of 50 is clamped to n = 40 and gives 41 points; a negative count still gives
        // one.
        for (int i = 1; i <= n + 1; ++i) {
            ChartPoint p;
            p.label = QString::number(firstLabel + i - 1);
            p.value = in->value ? in->value(i) : 0.0;
            out.points.append(p);
        }
        data.series.push_back(std::move(out));
    }
    return data;
}
