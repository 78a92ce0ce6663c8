#pragma once
// Chart points without widgets: which months of a month-based line chart
// become points, with which year labels, and the point lists the charts (on
// screen and in reports) draw.
//
// The year count n of a chart is five times the year track bars' position
// (TcfRec::TrackbarPos); ChartYearCount() gives it. A point's horizontal
// place is its index in its list; the bottom axis shows the labels.

#include <QString>

#include <optional>
#include <vector>

struct ChartPoint {
    int month = 0;  // 1-based month of the projection (0 for year-based points)
    QString label;
    double value = 0;

    bool operator==(const ChartPoint&) const = default;
};

class ChartPoints {
public:
    // The label of month i's point, or nothing when month i is no point month.
    // With m = i - 1: annualOnly -> every 12th month (m mod 12 = 0); otherwise
    // n = 5 every month, n = 10 every third month, any other n every 12th.
    // The label is the whole years m div 12 on a year month, else "" (n = 5)
    // or two blanks (other n).
    static std::optional<QString> forMonth(int i, int n, bool annualOnly);

    // Adds the value as a point when month i is a point month; True when added.
    bool addMonth(int i, int n, bool annualOnly, double value);
    void clear() { m_points.clear(); }

    const std::vector<ChartPoint>& points() const { return m_points; }
    int size() const { return int(m_points.size()); }
    bool empty() const { return m_points.empty(); }
    const ChartPoint& operator[](int index) const { return m_points[size_t(index)]; }

private:
    std::vector<ChartPoint> m_points;
};

// The chart year count: GetMonthFromTrackbar() div 12 (TrackbarPos x 5).
int ChartYearCount();
