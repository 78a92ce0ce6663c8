// What the charts show, without and with widgets: the three-series year
// charts, the Charts page's three charts from a bundle's month arrays, a
// chart drawn from its data on a QChartView, and the offscreen picture.
#include "charts/chart_picture.h"
#include "analysis/core/chart_points.h"
#include "charts/chart_view.h"
#include "analysis/core/main_chart_data.h"
#include "model/result_arrays.h"
#include "state/cf_recs.h"
#include "tests/analysis/core/page_fixtures.h"

#include <QCoreApplication>
#include <QGraphicsSimpleTextItem>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the points, so a test compares the whole sequence and not just the set of
// labels.
QStringList labelsOf(const ChartSeriesData& s) {
    QStringList out;
    for (const ChartPoint& p : s.points.points())
        out << p.label;
    return out;
}
std::vector<int> monthsOf(const ChartSeriesData& s) {
    std::vector<int> out;
    for (const ChartPoint& p : s.points.points())
        out.push_back(p.month);
    return out;
}
// Both ends are included: numbers(1, 9) has nine texts.
QStringList numbers(int from, int to) {
    QStringList out;
    for (int k = from; k <= to; ++k)
        out << QString::number(k);
    return out;
}

// The count is the number of steps after the first point, held between 0 and 40: 9 gives 10
// points, 45 gives 41 and -3 gives 1. Labels count up from the first label, so 41 points from 1
// end at 41.
TEST(ThreeSeriesChart, CountsAreClampedAndLabelsStartAtTheFirstLabel) {
    const ChartYearSeries a{QStringLiteral("A"), 0xFF112233, ChartMarker::Rectangle, [](int y) { return y * 10.0; }};
    const ChartYearSeries b{QStringLiteral("B"), 0xFF445566, ChartMarker::Circle, [](int y) { return -y; }};
    // The empty callback must not be called; the series still gets as many points as the others,
    // with zeros for values.
    const ChartYearSeries c{QStringLiteral("C"), 0xFF778899, ChartMarker::Triangle, {}};
    struct Case {
        int count, first, points;
        QString firstLabel, lastLabel;
    };
    const Case cases[] = {
        {0, 1, 1, "1", "1"},     // one point: year 1, labelled S
        {9, 0, 10, "0", "9"},
        {45, 1, 41, "1", "41"},  // never more than the 41 years of a year array
        {-3, 5, 1, "5", "5"},
    };
    for (const Case& k : cases) {
        // The cases share their assertions, so a failure message needs the count to tell which
        // case it belongs to.
        SCOPED_TRACE(k.count);
        const ChartData d = ThreeSeriesChartData(k.count, k.first, QStringLiteral("T"), a, b, c);
        ASSERT_EQ(d.series.size(), 3u);
        EXPECT_EQ(d.title, "T");
        for (const ChartSeriesData& s : d.series) {
            // An assertion that ends the test, because the next lines index the first and last
            // point.
            ASSERT_EQ(s.points.size(), k.points);
            EXPECT_EQ(s.points[0].label, k.firstLabel);
            EXPECT_EQ(s.points[k.points - 1].label, k.lastLabel);
        }
        EXPECT_EQ(d.series[0].points[0].value, 10.0);  // year 1
        // The years start at 1 whatever the first label is. With count 9 and first label 0, the
        // last point is labelled 9 but holds year 10, so 10.0 * 10 = 100.
        EXPECT_EQ(d.series[0].points[k.points - 1].value, 10.0 * k.points);
        EXPECT_EQ(d.series[1].marker, ChartMarker::Circle);
        EXPECT_EQ(d.series[2].points[0].value, 0.0);  // no values: zeros
    }
}

// A bundle whose month arrays hold recognisable values: month m of each
// array is m plus the array's own offset.
class MainChartDataTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        // Values are written through b.ar while the charts are given b.ao; the tests rely on the
        // bundle connecting the two.
        TMonthArrObj& ar = *b.ar;
        // Months count from 1 and element 0 is not filled. The offsets let an expected value name
        // its source: 3012 is month 12 of the net equity array, 4120 month 120 of the loan balance
        // array.
        for (int m = 1; m <= MaxMonthArr; ++m) {
            ar.cfBeforeTaxCashFlowArrMonthForCharts[m] = m;
            ar.cfAfterTaxCashFlowArrMonthForCharts[m] = 1000 + m;
            ar.cfAppreciatedPriceArrBeginMonth[m] = 2000 + m;
            ar.cfCostToSellNetEquityArrEndMonth[m] = 3000 + m;
            ar.cfAllMtgLoanBalanceArrBeginMonth[m] = 4000 + m;
            ar.cfBankCDArrMonth[m] = 5000 + m;
            ar.cfMutualFundArrMonth[m] = 6000 + m;
        }
    }
    PropBundle b;
};

// Position 2 stands for ten years, months 1 to 120 in the annual chart. Printing keeps one point
// for each twelve months, labelled with the full years before it: month 13 is "1" and month 109 is
// "9".
TEST_F(MainChartDataTest, PrintedTenYearChartsRunOverTheirYearLabels) {
    const ChartData annual = AnnualChartData(b.ao, 2, true, false);
    EXPECT_EQ(annual.title, "Annual Values, 10 Year Analysis Period");
    ASSERT_EQ(annual.series.size(), 2u);
    EXPECT_EQ(annual.series[0].title, "Cash Flow (BT)");
    // The before-tax line has no point for month 1, so its labels begin at 1, while the after-tax
    // line below begins at 0.
    EXPECT_EQ(labelsOf(annual.series[0]), numbers(1, 9));
    EXPECT_EQ(annual.series[0].points[0].value, 12.0);  // month 13 shows month 12
    EXPECT_EQ(annual.series[1].title, "Cash Flow (AT)");
    EXPECT_EQ(labelsOf(annual.series[1]), numbers(0, 9));
    EXPECT_EQ(annual.series[1].points[0].value, 1001.0);  // month 1 shows month 1
    EXPECT_EQ(annual.series[0].colour, kCashFlowBTColour);

    const ChartData equity = EquityChartData(b.ao, 2, true);
    EXPECT_EQ(equity.title, "Net Equity over 10 Years");
    const ChartData comparison = ComparisonChartData(b.ao, 2, true);
    EXPECT_EQ(comparison.title,
              "Before-tax accumulation over 10 Years. Property value is less cost to sell.");
    for (const ChartData* d : {&equity, &comparison}) {
        ASSERT_EQ(d->series.size(), 3u);
        // These two charts run one year mark further than the annual one, to month 121, which is
        // labelled 10.
        for (const ChartSeriesData& s : d->series)
            EXPECT_EQ(labelsOf(s), numbers(1, 10)) << s.title.toStdString();
    }
    EXPECT_EQ(equity.series[2].title, "Loan");
    EXPECT_EQ(equity.series[2].points.points().back().value, 4120.0);  // month 121 shows month 120
    EXPECT_EQ(comparison.series[0].title, "Bank CD");
    EXPECT_EQ(comparison.series[1].title, "Mutual Fund");
    EXPECT_EQ(comparison.series[2].title, "Property");
    // The property line takes the net equity array, 3000 + 12, and not the price array, which
    // would give 2012. That matches the title's "less cost to sell".
    EXPECT_EQ(comparison.series[2].points[0].value, 3012.0);
}

// A position p stands for 5 * p years: 1 gives 60 months, 2 gives 120, and 12 is held at 8, hence
// the 40 years in the last title.
TEST_F(MainChartDataTest, PrintingKeepsOnePointAYearAndScreenChartsFollowTheYearCount) {
    // A 5-year chart drawn while printing: months 1, 13, 25, ... only.
    const ChartData printed = AnnualChartData(b.ao, 1, true, false);
    EXPECT_EQ(monthsOf(printed.series[1]), (std::vector<int>{1, 13, 25, 37, 49}));
    // On screen the same chart has every month; the after-tax line's last
    // month repeats the month before.
    const ChartData screen = AnnualChartData(b.ao, 1, false, false);
    EXPECT_EQ(screen.series[1].points.size(), 60);
    // 1059 is 1000 + 59, the value of month 59 at the point of month 60.
    EXPECT_EQ(screen.series[1].points.points().back().value, 1059.0);
    EXPECT_EQ(screen.series[0].points.size(), 59);  // months 2 .. 60
    // Ten years on screen: every third month.
    EXPECT_EQ(AnnualChartData(b.ao, 2, false, false).series[1].points.size(), 40);
    // Positions outside 1..8 are taken as the nearest one.
    EXPECT_EQ(EquityChartData(b.ao, 12, true).title, "Net Equity over 40 Years");
}

// The after-tax series keeps its place in the list but is inactive and empty, so code that walks
// the series must test for activity instead of relying on the count of two.
TEST_F(MainChartDataTest, HiddenTaxesLeaveOnlyTheBeforeTaxSeries) {
    const ChartData d = AnnualChartData(b.ao, 2, true, true);
    ASSERT_EQ(d.series.size(), 2u);
    EXPECT_FALSE(d.series[1].active);
    EXPECT_TRUE(d.series[1].points.empty());
    // Compares addresses: firstActive() points into the chart data itself, so the result must not
    // outlive d.
    EXPECT_EQ(d.firstActive(), &d.series[0]);

    QChartView view;
    view.show();
    showChart(&view, d, false);
    QStringList lines;
    for (QAbstractSeries* s : view.chart()->series())
        if (!qobject_cast<QScatterSeries*>(s))
            lines << s->name();
    EXPECT_EQ(lines, QStringList{"Cash Flow (BT)"});
    QCoreApplication::processEvents();
    int legend = 0;
    for (QLegendMarker* m : view.chart()->legend()->markers())
        legend += m->isVisible() ? 1 : 0;
    EXPECT_EQ(legend, 1);
}

// A footer title wider than the chart breaks at a blank into two lines, each
// inside the chart; the title itself is kept whole.
TEST_F(MainChartDataTest, AFooterTitleTooWideForTheChartBreaksIntoTwoLines) {
    QChartView view;
    // Narrow enough that the long title below cannot fit on one line.
    view.resize(480, 360);
    view.show();
    ChartData d = EquityChartData(b.ao, 2, false);
    d.title = QStringLiteral("After-tax dollars at person's age.  Property value subtracts cost to sell.");
    showChart(&view, d, false);
    QCoreApplication::processEvents();
    EXPECT_EQ(ChartFooterTitle(&view), d.title);
    QGraphicsSimpleTextItem* footer = nullptr;
    // The footer is found by its kind: a visible, non-empty simple text item directly under the
    // chart. If several match, the last one is taken, so another such item in the chart could
    // mislead this search.
    for (QGraphicsItem* item : view.chart()->childItems())
        if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(item); t && t->isVisible() && !t->text().isEmpty())
            footer = t;
    ASSERT_NE(footer, nullptr);
    const QStringList lines = footer->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // The title has two blanks after "age." and the break replaces blanks, so runs of blanks are
    // evened out on both sides; a lost or repeated word still shows.
    EXPECT_EQ(lines.join(QLatin1Char(' ')).simplified(), d.title.simplified());
    const QRectF box = view.chart()->boundingRect();
    // The footer is a child of the chart, so mapping to its parent gives the rectangle in the
    // coordinates of the chart's own bounds.
    const QRectF shown = footer->mapRectToParent(footer->boundingRect());
    EXPECT_GE(shown.left(), box.left());
    EXPECT_LE(shown.right(), box.right());
    // The bottom margin must grow with the second line, or the footer would cover the plot.
    // Margins are whole numbers, hence the cut to int.
    EXPECT_GE(view.chart()->margins().bottom(), int(shown.height()));

    view.resize(1400, 500);  // wide enough again: one line
    QCoreApplication::processEvents();
    // Reads the item found before the resize, so the footer must be updated in place and not
    // replaced. No new showChart call is made; the resize alone has to lay out the text again.
    EXPECT_FALSE(footer->text().contains(QLatin1Char('\n')));
}

TEST_F(MainChartDataTest, AChartViewShowsTheDataWithItsLabelsMarkersAndFooter) {
    QChartView view;
    view.resize(700, 500);
    view.show();
    const ChartData d = EquityChartData(b.ao, 2, false);
    showChart(&view, d, false);
    QChart* c = view.chart();
    EXPECT_EQ(ChartFooterTitle(&view), "Net Equity over 10 Years");
    // The title is shown by the footer alone; setting the chart's own title as well would show it
    // twice.
    EXPECT_TRUE(c->title().isEmpty());
    EXPECT_EQ(c->legend()->alignment(), Qt::AlignTop);
    EXPECT_EQ(c->backgroundBrush().color().rgba(), 0xFFFFFAFAu);
    int lines = 0, twins = 0;
    // Each line has a scatter twin for its markers. Without points the twins exist but are hidden,
    // so they can be switched on later without drawing the chart again.
    for (QAbstractSeries* s : c->series()) {
        if (auto* sc = qobject_cast<QScatterSeries*>(s)) {
            ++twins;
            EXPECT_FALSE(sc->isVisible());
        } else if (auto* l = qobject_cast<QLineSeries*>(s)) {
            ++lines;
            EXPECT_EQ(l->pen().width(), 4);
            // Comparing with the first series is enough, because the three equity series have
            // equally many points.
            EXPECT_EQ(l->count(), d.series[0].points.size());
        }
    }
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(twins, 3);
    // The bottom axis: the year labels only, each once.
    auto bottoms = c->axes(Qt::Horizontal);
    ASSERT_EQ(bottoms.size(), 1);
    auto* bottom = qobject_cast<QCategoryAxis*>(bottoms[0]);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->categoriesLabels(), numbers(1, 10));
    EXPECT_FALSE(bottom->isLineVisible());
    // The value axis: money texts of our formatter.
    auto* left = qobject_cast<QCategoryAxis*>(c->axes(Qt::Vertical).value(0));
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->categoriesLabels().contains(QStringLiteral("$0")));
    EXPECT_TRUE(left->categoriesLabels().last().startsWith('$'));

    // Switches the markers on the chart already drawn; the events are then processed so that the
    // legend is up to date when it is counted.
    SetChartSeriesPointsVisible(&view, true);
    QCoreApplication::processEvents();
    int legend = 0;
    for (QAbstractSeries* s : c->series()) {
        if (qobject_cast<QScatterSeries*>(s)) {
            EXPECT_TRUE(s->isVisible());
        }
    }
    for (QLegendMarker* m : c->legend()->markers())
        legend += m->isVisible() ? 1 : 0;
    EXPECT_EQ(legend, 3);  // the marker twins stay out of the legend

    // Drawn again in place, with the points and without: each line once.
    for (const bool points : {true, false, true}) {
        // The sequence on, off, on covers both changes on the same view. Series or legend entries
        // left from an earlier drawing would repeat names in the joined text.
        showChart(&view, d, points);
        QCoreApplication::processEvents();
        QStringList names;
        for (QLegendMarker* m : c->legend()->markers())
            if (m->isVisible())
                names << m->label();
        EXPECT_EQ(names.join(QStringLiteral(", ")).toStdString(), "Price, Net Equity, Loan") << points;
    }
}

TEST(ChartYearPoints, AddChartYearPointFollowsTheSharedYearCount) {
    // The position is global state that other tests read too, so it is put back at the end. The
    // checks in the loop are EXPECTs, which let the test go on to that line after a failure.
    const int saved = cfRec.TrackbarPos;
    struct Case {
        int trackPos;
        bool annualOnly;
        int points;  // of months 1 .. 121
    };
    // Position 1 keeps each of the 121 months, position 2 every third (120 / 3 + 1 = 41) and
    // position 3 every twelfth (120 / 12 + 1 = 11). The annual flag forces the twelve-month step
    // at position 2.
    for (const Case c : {Case{1, false, 121}, Case{2, false, 41}, Case{3, false, 11}, Case{2, true, 11}}) {
        cfRec.TrackbarPos = c.trackPos;
        ChartSeriesData s;
        for (int i = 1; i <= 121; ++i)
            AddChartYearPoint(s, i, c.annualOnly, i);
        EXPECT_EQ(s.points.size(), c.points) << c.trackPos;
        EXPECT_EQ(s.points[0].label, "0");
    }
    cfRec.TrackbarPos = saved;
}

// Money has parentheses for negatives, and whole dollars or cents as the case needs: 25000 with
// 5000 shows none, 0.5 with 0.25 shows two decimals. Percent and number texts begin with a blank.
TEST(ChartValueLabels, EachYKindHasItsText) {
    EXPECT_EQ(ChartValueLabel(int(ChartYKind::Money), 25000, 5000), "$25,000");
    EXPECT_EQ(ChartValueLabel(int(ChartYKind::Money), -5000, 5000), "($5,000)");
    EXPECT_EQ(ChartValueLabel(int(ChartYKind::Money), 0.5, 0.25), "$0.50");
    EXPECT_EQ(ChartValueLabel(int(ChartYKind::Percent), 12.5, 2.5), " 12.50 %");
    EXPECT_EQ(ChartValueLabel(int(ChartYKind::Number), 1.25, 0.25), " 1.25");
    // A tiny negative remainder that rounds to zero must not keep a negative sign.
    EXPECT_EQ(ChartValueLabel(int(ChartYKind::Number), -1e-12, 0.25), " 0.00");
}

TEST_F(MainChartDataTest, ThePictureIs600By600AndLeavesTheScreenChartAlone) {
    QWidget page;
    // The page owns the view as its Qt parent and deletes it, so there is no delete here.
    auto* view = new QChartView(&page);
    const ChartData d = ComparisonChartData(b.ao, 2, false);
    showChart(view, d, false);
    // Counted after the chart is drawn, to show at the end that making the pictures neither added
    // series to the screen chart nor took any away.
    const int seriesBefore = int(view->chart()->series().size());

    const QImage bare = renderChartPicture(d, false);
    const QImage marked = renderChartPicture(d, true);
    // Ends the test on a wrong size, since the strip search below reads columns 0 to 79 without
    // checking the width.
    ASSERT_EQ(bare.size(), QSize(600, 600));
    int inked = 0;
    // Looking at every third pixel both ways samples 200 * 200 = 40,000 points, of which more than
    // 500 must differ from white.
    for (int y = 0; y < bare.height(); y += 3)
        for (int x = 0; x < bare.width(); x += 3)
            inked += bare.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
    EXPECT_GT(inked, 500);             // lines, axes and legend drawn
    // The value axis's labels are laid out and drawn: dark grey text in the
    // picture's left strip (the lines are coloured).
    int text = 0;
    for (int y = 0; y < bare.height(); ++y)
        for (int x = 0; x < 80; ++x) {
            const QColor p = bare.pixelColor(x, y);
            // Grey means that neighbouring colour channels differ by less than 16, and dark that
            // the brightest is below 140; a strongly coloured line fails the first test.
            text += std::abs(p.red() - p.green()) < 16 && std::abs(p.green() - p.blue()) < 16 && p.value() < 140;
        }
    EXPECT_GT(text, 100);
    EXPECT_EQ(bare.pixel(2, 2), qRgb(255, 255, 255));  // white, not snow
    // Both pictures come from the same data and differ only in the marker argument, so equal
    // images would mean that the markers were not drawn.
    EXPECT_NE(bare, marked);           // the markers show
    EXPECT_EQ(view->parentWidget(), &page);
    EXPECT_EQ(int(view->chart()->series().size()), seriesBefore);
    EXPECT_EQ(ChartFooterTitle(view), d.title);
}

}  // namespace
