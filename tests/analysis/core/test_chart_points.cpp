// Month points of the line charts: which months of a chart of n years become
// points and how their year labels read.
#include "analysis/core/chart_points.h"
#include "state/cf_recs.h"


#include <gtest/gtest.h>

#include <optional>

namespace {

// The months 1 to last that are points, and their labels.
struct Walk {
    std::vector<int> months;
    QStringList labels;
};
Walk walk(int last, int n, bool annualOnly) {
    Walk w;
    for (int i = 1; i <= last; ++i)
        if (const std::optional<QString> label = ChartPoints::forMonth(i, n, annualOnly)) {
            w.months.push_back(i);
            w.labels << *label;
        }
    return w;
}

TEST(ChartPoints, TheYearCountDecidesWhichMonthsArePoints) {
    struct Case {
        int n;
        bool annualOnly;
        int count;       // points of months 1 to n x 12 + 1
        int secondMonth; // the month of the second point
        QString between; // the label of a point between two years ("-" when none)
    };
    const Case cases[] = {
        {5, false, 61, 2, ""},      // every month, empty labels between the years
        {10, false, 41, 4, "  "},   // every third month, two blanks between the years
        {15, false, 16, 13, "-"},   // one point a year
        {40, false, 41, 13, "-"},
        {5, true, 6, 13, "-"},      // printing: one point a year whatever the count
        {10, true, 11, 13, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n = " << c.n << (c.annualOnly ? " annual" : ""));
        const Walk w = walk(c.n * 12 + 1, c.n, c.annualOnly);
        ASSERT_EQ(int(w.months.size()), c.count);
        EXPECT_EQ(w.months[0], 1);
        EXPECT_EQ(w.labels[0], "0");  // month 1 is always the point of year 0
        EXPECT_EQ(w.months[1], c.secondMonth);
        EXPECT_EQ(w.labels.last(), QString::number(c.n));
        if (c.between == "-") {
            for (int k = 0; k < w.labels.size(); ++k)
                EXPECT_EQ(w.labels[k], QString::number(k));
        } else {
            EXPECT_EQ(w.labels[1], c.between);
        }
    }
}

TEST(ChartPoints, TenYearsGiveFortyOnePointsLabelledByYear) {
    ChartPoints points;
    for (int i = 1; i <= 121; ++i)
        points.addMonth(i, 10, false, i * 1.5);
    ASSERT_EQ(points.size(), 41);
    const QStringList firstFive = {"0", "  ", "  ", "  ", "1"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(points[k].label, firstFive[k]);
        EXPECT_EQ(points[k].month, 1 + 3 * k);
        EXPECT_DOUBLE_EQ(points[k].value, (1 + 3 * k) * 1.5);
    }
    EXPECT_EQ(points[40].month, 121);
    EXPECT_EQ(points[40].label, "10");
}

TEST(ChartPoints, MonthsBeforeTheFirstAreNoPoints) {
    EXPECT_FALSE(ChartPoints::forMonth(0, 5, false));
    EXPECT_FALSE(ChartPoints::forMonth(-11, 10, true));
    ChartPoints points;
    EXPECT_FALSE(points.addMonth(0, 5, false, 1));
    EXPECT_TRUE(points.empty());
}

TEST(ChartPoints, TheYearCountFollowsTheTrackBars) {
    for (int pos : {1, 2, 8}) {
        cfRec.TrackbarPos = pos;
        EXPECT_EQ(ChartYearCount(), pos * 5);
    }
}

}  // namespace
