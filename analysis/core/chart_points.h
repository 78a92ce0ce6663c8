#pragma once
// Chart points without widgets: which months of a month-based line chart
// become points, with which year labels, and the point lists the charts (on
// screen and in reports) draw.
//
// The year count n of a chart is five times the year track bars' position
// (TcfRec::TrackbarPos); ChartYearCount() gives it. A point's horizontal
// place is its index in its list; the bottom axis shows the labels.

#include <QString>
#include <QtGlobal>

#include <functional>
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
    // Appends a ready point (a year-based chart's).
    void append(const ChartPoint& point) { m_points.push_back(point); }

    const std::vector<ChartPoint>& points() const { return m_points; }
    int size() const { return int(m_points.size()); }
    bool empty() const { return m_points.empty(); }
    const ChartPoint& operator[](int index) const { return m_points[size_t(index)]; }

private:
    std::vector<ChartPoint> m_points;
};

// The chart year count: GetMonthFromTrackbar() div 12 (TrackbarPos x 5).
int ChartYearCount();

// --- What a chart shows --------------------------------------------------------
//
// Every chart and printed chart picture is drawn from a ChartData; no chart
// widget is ever read back for its values.

enum class ChartMarker { Rectangle, Circle, Triangle };
// How the value axis labels its ticks: money from our formatter, " #0.00 %",
// " #0.00".
enum class ChartYKind { Money, Percent, Number };

struct ChartSeriesData {
    QString title;
    quint32 colour = 0xFF000000;  // ARGB
    ChartMarker marker = ChartMarker::Rectangle;
    // An inactive series is neither drawn nor listed in the legend.
    bool active = true;
    ChartPoints points;
};

struct ChartData {
    QString title;  // the footer title under the chart
    std::vector<ChartSeriesData> series;
    ChartYKind yKind = ChartYKind::Money;

    // The first active series (its labels are the bottom axis's), or nullptr.
    const ChartSeriesData* firstActive() const;
};

// Adds the value to the series when month i is a point month of a chart of
// ChartYearCount() years (ChartPoints::forMonth).
void AddChartYearPoint(ChartSeriesData& series, int i, bool annualOnly, double value);

// The most years a year-based chart holds (years 1 to 41 are N + 1 points).
inline constexpr int MaxChartYearPoints = 41;

// One series of a three-series year chart: its look and its value of year y
// (1-based, 1..41).
struct ChartYearSeries {
    QString title;
    quint32 colour = 0xFF000000;
    ChartMarker marker = ChartMarker::Rectangle;
    std::function<double(int year)> value;
};

// The three series, each with N + 1 points (years 1 .. N + 1, N clamped to
// 0..40) labelled S, S + 1, ... S + N.
ChartData ThreeSeriesChartData(int count, int firstLabel, const QString& title, const ChartYearSeries& s1,
                               const ChartYearSeries& s2, const ChartYearSeries& s3);
