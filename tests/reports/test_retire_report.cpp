// The retirement reports through the PDF sink, read back with poppler: one
// page per plan with its title, introduction and disclaimer, every line of
// the plan's texts, the rows of blocks where they belong (pdftotext -bbox),
// long texts wrapped inside the margins in the printed font, the chart
// picture drawn with its points; then the dialog "Print Retire Report"
// offscreen: its settings file, the blank-path messages and a run.
#include "reports/retire_report.h"

#include "charts/chart_picture.h"
#include "charts/chart_view.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_fast.h"
#include "reports/engine/rp_output.h"
#include "tests/analysis/core/retire_series_fixture.h"
#include "tests/reports/property/print_test_support.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include "tests/common/ui/input_events.h"
#include <QToolButton>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

// Word boxes read from the PDF are in points, while the rectangles inside an RpDocument are
// compared at 96 to the inch, so a check must use the factor of its own source.
constexpr double kPt = 72.0;  // points per inch
// The printed glyphs advance as the engine measured them; the edges below
// allow 0.3 % of a width for rounding in the PDF.
constexpr double kAdvanceSlack = 0.003;
// The renderer starts a memo's text 2 pixels inside it.
constexpr double kMemoGap = 1.5;
// The page's printable area begins 12 mm in from each edge.
const double kPageLeft = frMMToInches(12) * kPt;
// 612 points is a page 8.5 inches wide. With 12 mm being about 34.0 points, the printable area
// runs from about 34.0 to 578.0.
const double kPageRight = 612 - frMMToInches(12) * kPt;

// The lines of one page: words grouped by their baseline, left to right.
struct PdfLine {
    // y is the top edge of the leftmost word, although the lines are grouped by the bottom edges
    // of their words.
    double y = 0, xMin = 0, xMax = 0;
    QString text;
};
// Words share a line when their bottom edges round to the same whole point: 99.6 and 100.4 both
// give 100. Blocks printed side by side therefore come out as one line, the left block's words
// first.
QList<PdfLine> pageLines(const QList<PdfWord>& words, int page = 1) {
    std::map<int, QList<PdfWord>> byLine;
    for (const PdfWord& w : words)
        if (w.page == page)
            byLine[int(w.yMax + 0.5)].push_back(w);
    QList<PdfLine> out;
    // The map is ordered by its key, so the lines come out from the top of the page down. A line
    // in it holds at least one word, which makes first() and last() valid below.
    for (auto& [y, line] : byLine) {
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        PdfLine l{line.first().yMin, line.first().xMin, line.last().xMax, {}};
        QStringList texts;
        for (const PdfWord& w : line)
            texts << w.text;
        l.text = texts.join(QLatin1Char(' '));
        out << l;
    }
    return out;
}
// A phrase stays in one piece here if it fits on a line, or if it wraps across the full width. A
// text that wraps inside the right half can be cut up by the left half's words; bottomLineText
// reads that case.
QString allText(const QList<PdfWord>& words) {
    QStringList t;
    for (const PdfLine& l : pageLines(words))
        t << l.text;
    return t.join(QLatin1Char(' '));
}
// The words that begin at or right of x, on the line whose words include the given one.
const PdfWord* wordAt(const QList<PdfWord>& words, const QString& text, double minX = -1) {
    // The first match in the list's order wins, on whatever page it stands, so minX is what
    // separates equal words in the two halves. The result points into the caller's list and must
    // not outlive it.
    for (const PdfWord& w : words)
        if (w.text == text && w.xMin >= minX)
            return &w;
    return nullptr;
}

// The words of the right half below "Retirement Analysis Results", in reading order.
QString bottomLineText(const QList<PdfWord>& words) {
    // 300 lies just left of the middle of the printed section, which is near 304 points in one
    // plan and 302 in the other, so this finds the heading of the right half.
    const PdfWord* results = wordAt(words, QStringLiteral("Results"), 300);
    if (!results)
        return {};
    QList<PdfWord> below;
    // The extra point skips the heading's own row, and the window ends 120 points under it. It may
    // reach past the end of the text, so callers test how the result starts or what it contains,
    // not equality.
    for (const PdfWord& w : words)
        if (w.xMin > 300 && w.yMin > results->yMin + 1 && w.yMin < results->yMin + 120)
            below << w;
    std::sort(below.begin(), below.end(), [](const PdfWord& a, const PdfWord& b) {
        // Tops within one point count as the same row and are ordered by x. Rows lie a font height
        // apart, far more than that, so two rows do not mix.
        return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    QStringList t;
    for (const PdfWord& w : below)
        t << w.text;
    return t.join(QLatin1Char(' '));
}

ChartData sampleChart(int years, int age) {
    // A series is a function of the year: year 1 gives base itself, and year 27 of the first one
    // gives 120000 * (1 + 0.06 * 26) = 307200. base is captured by value because the function is
    // still called after this helper has returned.
    const auto series = [](const char* title, quint32 colour, double base) {
        return ChartYearSeries{QString::fromLatin1(title), colour, ChartMarker::Rectangle,
                               [base](int y) { return base * (1.0 + 0.06 * (y - 1)); }};
    };
    return ThreeSeriesChartData(years, age, QStringLiteral("Before-tax dollars at person's age."),
                                series("Property", 0xFF0000FF, 120000), series("Bank CD", 0xFFFF0000, 100000),
                                series("Mutual Fund", 0xFF008000, 110000));
}

// Texts as a purchase-and-hold calculation of ages 40 and 67 writes them.
TRetireReportTexts sampleTexts(bool discount = false, bool taxes = false) {
    // The listing lines keep their four leading spaces. Words read from the PDF are joined with
    // single spaces, so tests compare against simplified() texts.
    TRetireReportTexts t;
    t.PersonalData = QStringLiteral("Personal Data");
    t.CurrentAge = QStringLiteral("    Current Age: 40");
    t.RetirementAge = QStringLiteral("    Retirement Age: 67");
    t.DesiredDollarsAtRetirement = QStringLiteral("    Desired Dollars at Retirement: $1,000,000");
    t.AvailableInvestingDollars = QStringLiteral("    Available Investing Dollars: $250,000");
    t.SelectedInvestmentPropertyData = QStringLiteral("Property: 12 Oak St");
    // Without a discount MarketPrice is left unset, and the page is then expected to show no
    // "Market Price" at all.
    if (discount) {
        t.PurchasePrice = QStringLiteral("    Discounted Price: $180,000");
        t.MarketPrice = QStringLiteral("    Market Price: $200,000");
    } else {
        t.PurchasePrice = QStringLiteral("    Purchase Price: $200,000");
    }
    t.InitialInvestment = QStringLiteral("    Initial Investment: $60,000");
    t.AnnualCashFlow = QStringLiteral("    Annual Cash Flow at Purchase: $3,120");
    t.CapAndAppreciationRate = QStringLiteral("    Cap Rate: 6.50 %    Appreciation: 3.00 %");
    t.ResultsatRetirementAge = QStringLiteral("Totals at Retirement Age: 67");
    // This line and the next are filled in for both plans, so a purchase-and-hold page without
    // them shows that the report left them out, not that the data lacked them.
    t.NumberofSellBuyCycles = QStringLiteral("    Number of Sell-Buy Cycles: 3");
    // The counts 2 here and 4 below have to differ: "Properties Purchased: 2" is also the tail of
    // this line, so with equal numbers a search for the total would be met by this line alone.
    t.InitialPropertiesPurchased = QStringLiteral("    Initial Properties Purchased: 2");
    t.TotalPropertiesPurchased = QStringLiteral("    Properties Purchased: 4");
    t.TotalInitialInvestment = QStringLiteral("    Initial Investment: $240,000");
    t.TotalDollarsatRetirement = taxes ? QStringLiteral("    Sale Proceeds after tax at Retirement: $1,480,210")
                                       : QStringLiteral("    Net Equity before tax at Retirement: $1,702,550");
    t.TotalAnnualCashFlowAtRetirement = QStringLiteral("    Annual Cash Flow at Retirement: $41,600");
    // The bottom line is the same for both tax settings; its $702,550 is the before-tax $1,702,550
    // less the goal of $1,000,000.
    t.BottomLine = QStringLiteral("Success: Your retirement dollars goal of $1,000,000 at age 67 has been exceeded by "
                                  "$702,550.");
    t.TaxesShown = taxes;
    // 27 years take the chart from age 40 to the retirement age of 67.
    t.Chart = sampleChart(27, 40);
    t.ChartTitle = taxes ? QStringLiteral("After-tax dollars at person's age.  Property value subtracts cost to sell.")
                         : QStringLiteral("Before-tax dollars at person's age.  Property value subtracts cost to sell.");
    return t;
}

class RetireReportTest : public PropReportTest {
protected:
    void TearDown() override {
        // Sinks set in these tests refer to local variables of the function that set them. One
        // left in place would write through dangling references in a later run, so it is emptied
        // here even when a test ends early.
        reportServices().outputSink = {};
        PropReportTest::TearDown();
    }
    // The texts and the tab are copied into the host's functions, so the host does not depend on
    // the arguments staying alive.
    TRetirePrintHost host(const TRetireReportTexts& texts, int tab) {
        TRetirePrintHost h;
        h.settingsFolder = dir.filePath(QStringLiteral("IniFiles"));
        h.go = &go;
        h.retireTabIndex = [tab] { return tab; };
        // The tab passed in is ignored and the call succeeds with the same texts for either plan.
        // A difference between the two printed pages therefore comes from the report and not from
        // its input.
        h.lastResults = [texts](int, TRetireReportTexts& out) {
            out = texts;
            return true;
        };
        return h;
    }
    QList<PdfWord> print(const QString& name, const TRetireReportTexts& texts, int tab,
                         const QString& client = QString()) {
        // The checks in here do not stop the test: after a failed run the caller still gets
        // whatever words were read, and its own assertions have to cope with missing ones.
        const QString pdf = pdfOf(name, [&] { EXPECT_TRUE(RunRetireReport(host(texts, tab), tab, client)); });
        EXPECT_EQ(pdfPageCount(pdf), 1) << name.toStdString();
        return pdfWords(pdf);
    }
    // The document a run hands to the output.
    RpDocument document(const TRetireReportTexts& texts, int tab) {
        RpDocument doc;
        int calls = 0;
        // The sink receives the finished document in place of the normal output, which gives tests
        // access to pictures and item rectangles that the PDF's words do not carry. The copy is
        // needed because the argument belongs to the run.
        reportServices().outputSink = [&](const RpDocument& d) {
            doc = d;
            ++calls;
        };
        EXPECT_TRUE(RunRetireReport(host(texts, tab), tab, QString()));
        // Exactly one call is expected: with none doc would still be empty, and with two only the
        // last document would be seen.
        EXPECT_EQ(calls, 1);
        reportServices().outputSink = {};
        return doc;
    }
};

TEST_F(RetireReportTest, EachPlanPrintsOnePageWithItsTitleTextsAndBottomLine) {
    struct Case {
        int tab;
        bool discount, taxes;
        const char* title;
        const char* introStart;
    };
    // Discount and taxes are switched on together, so each plan runs once plain and once with
    // both.
    const Case cases[] = {
        {kRetirePurchaseHoldTab, false, false, "Property Purchase and Hold Retirement Analysis",
         "In this analysis you purchase one or more rental properties and hold them"},
        {kRetirePurchaseHoldTab, true, true, "Property Purchase and Hold Retirement Analysis",
         "In this analysis you purchase one or more rental properties and hold them"},
        {kRetirePurchaseSellTab, false, false, "Property Purchase-Sell-Purchase Retirement Analysis",
         "In this analysis you purchase one or more rental properties. You then hold them"},
        {kRetirePurchaseSellTab, true, true, "Property Purchase-Sell-Purchase Retirement Analysis",
         "In this analysis you purchase one or more rental properties. You then hold them"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const TRetireReportTexts t = sampleTexts(c.discount, c.taxes);
        const QList<PdfWord> words = print(QStringLiteral("retire_plan%1.pdf").arg(++n), t, c.tab);
        const QList<PdfLine> lines = pageLines(words);
        QStringList texts;
        for (const PdfLine& l : lines)
            texts << l.text;
        const std::string page = texts.join(QLatin1Char('\n')).toStdString();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.first().text, QString::fromLatin1(c.title)) << page;
        // The introduction and the disclaimer run across the whole section, so joining the page's
        // lines with spaces restores them however they were wrapped.
        const QString all = allText(words);
        EXPECT_TRUE(all.contains(QString::fromLatin1(c.introStart))) << page;
        EXPECT_TRUE(all.contains(RetireReportDisclaimer(c.taxes))) << page;
        // "Prepared for:" with an empty name: nothing after it in the left half.
        const PdfWord* forWord = wordAt(words, QStringLiteral("for:"));
        ASSERT_TRUE(forWord) << page;
        // The search stops at 290 points, short of the section's middle, so a word of the right
        // half on the same row does not count as a client name.
        EXPECT_TRUE(std::none_of(words.begin(), words.end(), [&](const PdfWord& w) {
            return std::abs(w.yMin - forWord->yMin) < 0.5 && w.xMin > forWord->xMax && w.xMin < 290;
        })) << page;

        // The lines both plans must print. The two that belong to the sell-buy plan alone are
        // checked separately below.
        QStringList expected{t.PersonalData,
                             t.CurrentAge,
                             t.RetirementAge,
                             t.DesiredDollarsAtRetirement,
                             t.AvailableInvestingDollars,
                             t.SelectedInvestmentPropertyData,
                             t.PurchasePrice,
                             t.InitialInvestment,
                             t.AnnualCashFlow,
                             t.CapAndAppreciationRate,
                             t.ResultsatRetirementAge,
                             t.TotalPropertiesPurchased,
                             t.TotalInitialInvestment,
                             t.TotalDollarsatRetirement,
                             t.TotalAnnualCashFlowAtRetirement};
        if (c.discount)
            expected << t.MarketPrice;
        const bool sellBuy = c.tab == kRetirePurchaseSellTab;
        for (const QString& e : expected)
            EXPECT_TRUE(all.contains(e.simplified())) << e.toStdString() << "\n" << page;
        // Comparing with sellBuy tests both directions: the line must be there in the
        // purchase-sell plan and must be missing in the other.
        EXPECT_EQ(all.contains(t.NumberofSellBuyCycles.simplified()), sellBuy) << page;
        EXPECT_EQ(all.contains(t.InitialPropertiesPurchased.simplified()), sellBuy) << page;
        EXPECT_EQ(all.contains(QStringLiteral("Market Price")), c.discount) << page;
        EXPECT_TRUE(all.contains(QStringLiteral("Retirement Analysis Results"))) << page;
        // The bottom line, wrapped in the right half: its words in order.
        EXPECT_TRUE(bottomLineText(words).startsWith(t.BottomLine)) << page;
        // The caption under the chart, in both plans.
        EXPECT_TRUE(all.contains(QStringLiteral("Property value subtracts cost to sell."))) << page;
        EXPECT_TRUE(all.contains(QStringLiteral("Prepared By"))) << page;
    }
}

// A purchase analysis has five property lines, a discounted one six: either
// way the personal block's six lines set the second row six font heights down.
// The chart goes below the longer second-row block; the caption 4 inches under it.
TEST_F(RetireReportTest, RowsOfBlocksAreTheLongerBlockOfFontHeightsApart) {
    // FontHeight gives inches here and is scaled to points to match the word boxes.
    const double fh = FontHeight(QStringLiteral("Arial"), 11) * kPt;
    struct Case {
        int tab;
        bool discount;
        int secondRowLines;
    };
    int n = 0;
    // The last number counts the lines of the totals block: a heading and four figures make 5, and
    // the sell-buy plan adds its cycles and initial purchases to make 7. A discount lengthens the
    // row above, so it leaves the 5 unchanged.
    for (const Case& c : {Case{kRetirePurchaseHoldTab, false, 5}, Case{kRetirePurchaseHoldTab, true, 5},
                          Case{kRetirePurchaseSellTab, false, 7}}) {
        const QList<PdfWord> words = print(QStringLiteral("retire_rows%1.pdf").arg(++n), sampleTexts(c.discount), c.tab);
        const PdfWord* personal = wordAt(words, QStringLiteral("Personal"));
        const PdfWord* property = wordAt(words, QStringLiteral("Property:"));
        const PdfWord* totals = wordAt(words, QStringLiteral("Totals"));
        const PdfWord* results = wordAt(words, QStringLiteral("Results"), 300);
        ASSERT_TRUE(personal && property && totals && results) << n;
        EXPECT_NEAR(property->yMin, personal->yMin, 0.5);
        EXPECT_GT(property->xMin, 290);
        EXPECT_NEAR(totals->yMin - personal->yMin, 6 * fh, 1.0) << n;
        EXPECT_NEAR(results->yMin, totals->yMin, 0.5);
        const PdfWord* caption = wordAt(words, QStringLiteral("Before-tax"));
        ASSERT_TRUE(caption) << n;
        if (c.tab == kRetirePurchaseHoldTab) {
            // Five lines of text plus 4 inches, which is 288 points, separate the top of the
            // totals heading from the caption.
            EXPECT_NEAR(caption->yMin - totals->yMin, c.secondRowLines * fh + 4.0 * kPt, 1.0) << n;
        } else {
            // At most the taller chart of 4.1 inches, its caption above the footer.
            EXPECT_LE(caption->yMin - totals->yMin, c.secondRowLines * fh + 4.1 * kPt + 1.0) << n;
            double footerTop = -1;  // the footer's "Prepared By", the lowest "Prepared"
            // "Prepared for:" near the top starts with the same word. y grows downwards, so the
            // largest yMin belongs to the footer.
            for (const PdfWord& w : words)
                if (w.text == QLatin1String("Prepared"))
                    footerTop = std::max(footerTop, w.yMin);
            ASSERT_GT(footerTop, 0) << n;
            EXPECT_LE(caption->yMax, footerTop + 0.5) << n;
        }
    }
}

TEST_F(RetireReportTest, LongNameIntroductionAndBottomLineStayInsideTheirEdges) {
    TRetireReportTexts t = sampleTexts();
    t.BottomLine = QStringLiteral("Warning: Your retirement dollars goal of $12,345,678,901 at age 67 is short by "
                                  "$11,234,567,890. Consider a longer horizon or more properties bought earlier.");
    t.SelectedInvestmentPropertyData =
        QStringLiteral("Property: 12345 Westminster Boulevard Northwest Apartment 1107, Springfield");
    // The name uses the full permitted length and a very wide letter, so it takes far more room
    // than an ordinary name.
    const QString name = QString(kRetireClientNameMaxLength, QLatin1Char('W'));
    for (int tab : {kRetirePurchaseHoldTab, kRetirePurchaseSellTab}) {
        const QList<PdfWord> words = print(QStringLiteral("retire_long%1.pdf").arg(tab), t, tab, name);
        // The purchase-sell plan is indented 0.1 inch, or 7.2 points, and the other 0.05 inch, or
        // 3.6.
        const double indent = (tab == kRetirePurchaseSellTab ? 0.1 : 0.05) * kPt;
        const double sectionLeft = kPageLeft + indent;
        // The section loses one indent on the left and two on the right. That gives about 37.6 to
        // 570.8 with its middle at 304.2 for purchase and hold, and 41.2 to 563.6 with its middle
        // at 302.4 for purchase-sell.
        const double sectionRight = kPageRight - 2 * indent;
        const double centre = (sectionLeft + sectionRight) / 2;
        // No word past the page's right margin.
        for (const PdfWord& w : words)
            EXPECT_LE(w.xMax, kPageRight + 0.5) << w.text.toStdString();
        // The introduction and disclaimer wrap to the section less half an inch.
        const PdfWord* intro = wordAt(words, QStringLiteral("In"));
        // "Personal Data" is the first heading under the introduction and disclaimer, so the lines
        // from "In" down to this word are those two texts.
        const PdfWord* rule = wordAt(words, QStringLiteral("Personal"));
        ASSERT_TRUE(intro && rule);
        int introLines = 0;
        for (const PdfLine& l : pageLines(words))
            if (l.y >= intro->yMin - 0.5 && l.y < rule->yMin) {
                ++introLines;
                // For purchase and hold this is 570.8 - 36 - 37.6, about 497.2 points. With the
                // memo's gap and 0.3 % of slack, a line may end at about 537.8.
                const double width = sectionRight - 0.5 * kPt - sectionLeft;
                EXPECT_LE(l.xMax, sectionLeft + kMemoGap + width * (1 + kAdvanceSlack)) << l.text.toStdString();
                EXPECT_NEAR(l.xMin, sectionLeft + kMemoGap, 0.5) << l.text.toStdString();
            }
        EXPECT_GE(introLines, 5);
        // The whole name prints, inside the left half.
        QString printedName;
        // The name may come back as several words if it was broken to fit, so the pieces made of
        // this letter alone are joined in the order they were read. Comparing the result with the
        // full name shows that no letter was lost.
        for (const PdfWord& w : words)
            if (w.text.count(QLatin1Char('W')) == w.text.size() && w.text.size() > 3) {
                printedName += w.text;
                EXPECT_LT(w.xMax, centre - 0.1 * kPt + kAdvanceSlack * (centre - sectionLeft)) << tab;
            }
        EXPECT_EQ(printedName, name);
        // The long address wraps inside the right half.
        const PdfWord* boulevard = wordAt(words, QStringLiteral("Boulevard"));
        const PdfWord* springfield = wordAt(words, QStringLiteral("Springfield"), 290);
        ASSERT_TRUE(boulevard && springfield);
        // A top more than one point lower means that the end of the address stands on a later row
        // than its middle.
        EXPECT_GT(springfield->yMin, boulevard->yMin + 1);
        // The bottom line: right half, indented 0.2, wrapped 0.25 before the edge.
        const PdfWord* results = wordAt(words, QStringLiteral("Results"), centre - 1);
        ASSERT_TRUE(results);
        int bottomWords = 0;
        double lastY = 0;
        // The window covers the right half from under the heading down to 128 points below it. The
        // count of words in it is compared with the text's own, so it must contain the whole
        // bottom line and nothing else.
        for (const PdfWord& w : words)
            if (w.yMin > results->yMin + 1 && w.xMin > centre && w.yMin < results->yMin + 8 * 16) {
                ++bottomWords;
                // The text starts 14.4 points right of the middle, at about 318.6 for purchase and
                // hold, and wraps 18 points before the section's right edge.
                const double left = centre + 0.2 * kPt;
                EXPECT_GE(w.xMin, left - 0.5) << w.text.toStdString();
                EXPECT_LE(w.xMax, left + kMemoGap + (sectionRight - 0.25 * kPt - left) * (1 + kAdvanceSlack))
                    << w.text.toStdString();
                lastY = std::max(lastY, w.yMin);
            }
        EXPECT_EQ(bottomWords, t.BottomLine.split(QLatin1Char(' ')).size());
        // The heading is row 0 and the text starts on row 1, so a top more than 2.5 font heights
        // down can only belong to the third row of text or a later one.
        EXPECT_GT(lastY, results->yMin + 2.5 * FontHeight(QStringLiteral("Arial"), 11) * kPt) << "wrapped to 3+ lines";
    }
}

TEST_F(RetireReportTest, WithoutEnoughInvestingDollarsTheLineAskingForMoreStandsForTheResults) {
    TRetireReportTexts t = sampleTexts();
    // The result texts of the sample stay filled in. Only this flag tells the report to leave them
    // out, which is what the loop at the end checks.
    t.EnoughInvestingDollars = false;
    t.NotEnoughLine = QStringLiteral(
        "You must increase your Available Investing Dollars to $60,000 before you can purchase any properties.");
    // NotEnoughLine is given here as a finished sentence; its $60,000 is the sample's initial
    // investment for one property.
    const QString all = allText(print(QStringLiteral("retire_short.pdf"), t, kRetirePurchaseHoldTab));
    EXPECT_TRUE(all.contains(t.NotEnoughLine)) << all.toStdString();
    EXPECT_TRUE(all.contains(t.AvailableInvestingDollars.simplified()));
    for (const QString& stale : {t.ResultsatRetirementAge, t.TotalPropertiesPurchased, t.BottomLine})
        EXPECT_FALSE(all.contains(stale.simplified())) << stale.toStdString();
}

TEST_F(RetireReportTest, TheChartPrintsFromItsDataWithPointsAndTheScreenChartStaysAsItWas) {
    const TRetireReportTexts t = sampleTexts();
    // The same data shown on a chart without points.
    QChartView view;
    showChart(&view, t.Chart, false);
    // True as soon as one line series of the on-screen chart shows its points. It reads the view
    // at each call, so it can be asked before and after the printing.
    const auto pointsShown = [&] {
        for (QAbstractSeries* s : view.chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(s); line && line->pointsVisible())
                return true;
        return false;
    };
    ASSERT_FALSE(pointsShown());
    const QImage withPoints = renderChartPicture(t.Chart, true);
    // The two pictures must differ, or the comparison with the printed picture below could not
    // tell whether it was drawn with points.
    ASSERT_NE(withPoints, renderChartPicture(t.Chart, false));
    for (int tab : {kRetirePurchaseHoldTab, kRetirePurchaseSellTab}) {
        const RpDocument doc = document(t, tab);
        ASSERT_EQ(doc.pages.size(), 1u);
        std::vector<RpPicture> pictures;
        for (const RpItem& item : doc.pages[0].items)
            if (item.isPicture())
                pictures.push_back(item.picture());
        ASSERT_EQ(pictures.size(), 1u) << tab;
        // The images are compared pixel by pixel, so the report has to draw the chart in the same
        // size and manner as renderChartPicture does for the same data.
        EXPECT_EQ(pictures[0].image, withPoints) << tab;
        // 4 inches; the taller purchase-sell-purchase chart ends with its
        // caption above the footer.
        if (tab == kRetirePurchaseHoldTab) {
            // Rectangles in the document are at 96 to the inch, so 4 inches are 384 units.
            EXPECT_NEAR(pictures[0].rect.height(), 4.0 * 96, 1.0);
        } else {
            EXPECT_LE(pictures[0].rect.height(), 4.1 * 96 + 0.5);
            EXPECT_GE(pictures[0].rect.height(), 3.5 * 96);
        }
        const double indent = tab == kRetirePurchaseSellTab ? 0.1 : 0.05;
        // Positions in the document count from the printable area and not from the paper's edge:
        // the left side is the bare indent, 4.8 or 9.6 units, without the 12 mm margin that the
        // PDF checks add.
        EXPECT_NEAR(pictures[0].rect.left(), indent * 96, 1.0);
        // Three indents are taken off the printing width, one on the left and two on the right,
        // 0.15 or 0.3 inch in total.
        EXPECT_NEAR(pictures[0].rect.width(), (frPrintingWidth(doc.pages[0]) - 3 * indent) * 96, 1.5);
        // Both flags are shared state that outlives the run. If either stayed set, whatever reads
        // it next would behave as if a report were still printing.
        EXPECT_FALSE(cfRec.PrintingChartShowHidePoints);
        EXPECT_FALSE(cfRec.PrintingReports);
    }
    EXPECT_FALSE(pointsShown());
}

// Texts that wrap to more lines push the chart down; it gets shorter and it
// and its caption stay above the footer.
TEST_F(RetireReportTest, ALongerSecondRowShortensTheChartAboveTheFooter) {
    TRetireReportTexts t = sampleTexts();
    // The 45 characters repeated 12 times give 540, many more rows in the right half than the
    // totals block has on the left, so this text decides where the chart starts.
    t.BottomLine = QString(QStringLiteral("Warning: a very long bottom line that wraps. ")).repeated(12);
    for (int tab : {kRetirePurchaseHoldTab, kRetirePurchaseSellTab}) {
        const RpDocument doc = document(t, tab);
        ASSERT_EQ(doc.pages.size(), 1u);
        const RpPage& page = doc.pages[0];
        // -1 stands for an item that was not found. The footer and the picture are asserted before
        // use, and a missing caption fails the comparison with the picture's bottom edge.
        double footerTop = -1, captionTop = -1, pictureBottom = -1, pictureHeight = 0;
        for (const RpItem& item : page.items) {
            if (item.isPicture()) {
                pictureBottom = item.rect().bottom();
                pictureHeight = item.rect().height();
            } else if (item.isMemo() && item.memo().text.contains(QStringLiteral("Prepared By"))) {
                footerTop = item.rect().top();
            } else if (item.isMemo() && item.memo().text.contains(t.ChartTitle)) {
                captionTop = item.rect().top();
            }
        }
        ASSERT_GT(footerTop, 0) << tab;
        ASSERT_GT(pictureBottom, 0) << tab;
        // The chart must be really shorter than its full 384 or 393.6 units, yet stay above 240,
        // so that it is still readable.
        EXPECT_LT(pictureHeight, (tab == kRetirePurchaseHoldTab ? 4.0 : 4.1) * 96) << tab;
        EXPECT_GT(pictureHeight, 2.5 * 96) << tab;
        EXPECT_LE(pictureBottom, footerTop) << tab;
        // The caption begins where the picture ends, so it has to move up together with the
        // shortened chart.
        EXPECT_NEAR(captionTop, pictureBottom, 1.0) << tab;
        // One line of caption text, its height converted from inches to document units, must still
        // fit above the footer.
        EXPECT_LE(captionTop + FontHeight(QStringLiteral("Arial"), 11) * 96, footerTop + 0.5) << tab;
    }
}

TEST_F(RetireReportTest, AnotherTabBuildsAnEmptyReportAndAFailureShowsItsMessage) {
    // A tab that belongs to neither plan is not an error: document() also checks that the run
    // succeeds and hands over one document, which merely has nothing on it.
    const RpDocument empty = document(sampleTexts(), 0);
    EXPECT_TRUE(empty.pages.empty() || empty.pages[0].items.empty());

    int sinkCalls = 0;
    reportServices().outputSink = [&](const RpDocument&) { ++sinkCalls; };
    TRetirePrintHost h = host(sampleTexts(), kRetirePurchaseHoldTab);
    // The exception is thrown while the report is fetching its texts. It must not leave
    // RunRetireReport: the run returns false, hands nothing to the sink, switches the printing
    // flags off again and reports the exception's text.
    h.lastResults = [](int, TRetireReportTexts&) -> bool { throw std::runtime_error("texts unavailable"); };
    // Earlier messages are dropped so that the last one can only come from this run.
    testMessages().clear();
    EXPECT_FALSE(RunRetireReport(h, kRetirePurchaseHoldTab, QString()));
    EXPECT_EQ(sinkCalls, 0);
    EXPECT_FALSE(cfRec.PrintingReports);
    EXPECT_FALSE(cfRec.PrintingChartShowHidePoints);
    ASSERT_FALSE(testMessages().texts().isEmpty());
    EXPECT_TRUE(testMessages().texts().last().startsWith(QStringLiteral("Exception: PreviewRetireReport")));
    EXPECT_TRUE(testMessages().texts().last().contains(QStringLiteral("texts unavailable")));
}

// The report of a real plan calculation, read from the last results as the
// print button gets it: every listing line and the bottom line of the
// screen's text, the lines of the other plan never.
class RetireReportOfACalculation : public RetireReportTest {
protected:
    void TearDown() override {
        // The last results are shared by the whole program and would carry over into other tests.
        // Clearing them here also covers a case that stops at an assertion before its own reset.
        resetLastRetireResults();
        RetireReportTest::TearDown();
    }
};

TEST_F(RetireReportOfACalculation, PrintsEveryListingLineAndTheBottomLineOfTheScreensText) {
    struct Case {
        const char* name;
        int tab;
        int current, retirement;
        double investing;
        bool discount, taxes;
        TRetirePHChoice ph;
        TRetirePSChoice ps;
        const char* mustHave;
    };
    const Case cases[] = {
        {"all now", kRetirePurchaseHoldTab, 40, 50, 250000, false, false, {true, 1, 1}, {}, "Properties Purchased: 1"},
        {"intervals", kRetirePurchaseHoldTab, 40, 49, 400000, true, true, {false, 5, 3}, {},
         "Properties Purchased: 4"},
        {"sell-buy", kRetirePurchaseSellTab, 40, 60, 250000, false, false, {}, {2, 3}, "Properties Purchased: 16"},
        {"too few dollars", kRetirePurchaseHoldTab, 40, 67, 50000, false, false, {true, 1, 1}, {},
         "You must increase your Available Investing Dollars to $60,000 before you can purchase any properties."},
    };
    int n = 0;
    for (const Case& c : cases) {
        RetireSeriesFixture f;
        f.prop.DR.cfAddress = QStringLiteral("12 Elm St");
        if (c.discount)
            f.prop.DR.cfAnalType = TcfAnalType::cfDiscount;
        // The setting says that taxes are hidden, hence the negation.
        f.prop.DR.cfAnalHidesTaxes = !c.taxes;
        TRetireDataRec rec = RetireSeriesFixture::inputs(c.current, c.retirement, 1000000, c.investing);
        const TRetireSource src = f.source();
        // This is a reference into the shared results, so the assignment below puts the
        // calculation where the report will look for it. It must not be read after the reset at
        // the end of the loop.
        TRetirePlanResults& last =
            c.tab == kRetirePurchaseHoldTab ? lastRetireResults().purchaseHold : lastRetireResults().purchaseSell;
        last = c.tab == kRetirePurchaseHoldTab ? RetirePHResults(rec, f.prop, src, c.ph)
                                               : RetirePSResults(rec, f.prop, src, c.ps);
        ASSERT_TRUE(last.calculated) << c.name;

        TRetirePrintHost h = host(sampleTexts(), c.tab);
        h.lastResults = {};  // the last results themselves
        const QString pdf = pdfOf(QStringLiteral("retire_calc%1.pdf").arg(++n),
                                  [&] { EXPECT_TRUE(RunRetireReport(h, c.tab, QString())); });
        ASSERT_EQ(pdfPageCount(pdf), 1) << c.name;
        const QList<PdfWord> words = pdfWords(pdf);
        const QString all = allText(words);
        EXPECT_TRUE(all.startsWith(RetireReportTitle(c.tab))) << c.name;
        // When the dollars do not suffice, the request for more of them is printed in the place of
        // the bottom line, so the same part of the page is checked for either text.
        if (last.enoughInvestingDollars)
            EXPECT_TRUE(bottomLineText(words).startsWith(last.bottomLine)) << c.name;
        else
            EXPECT_TRUE(bottomLineText(words).startsWith(QString::fromLatin1(c.mustHave))) << c.name;
        // The phrase may stand in the left half or wrap in the right one. allText finds the first
        // kind and bottomLineText the second, so either is enough.
        EXPECT_TRUE(all.contains(QString::fromLatin1(c.mustHave)) ||
                    bottomLineText(words).contains(QString::fromLatin1(c.mustHave)))
            << c.name << "\n"
            << all.toStdString();
        EXPECT_TRUE(all.contains(RetireReportDisclaimer(c.taxes))) << c.name;
        int listing = 0;
        for (const TRetireRichLine& line : last.lines) {
            // Only indented "label: value" lines count as listing lines; headings, blank lines and
            // the closing sentences are passed over.
            const bool isListing = line.text.startsWith(QStringLiteral("    ")) && line.text.contains(QStringLiteral(": "));
            if (!isListing)
                continue;
            ++listing;
            EXPECT_TRUE(all.contains(line.text.simplified())) << c.name << ": " << line.text.toStdString();
        }
        // This guards against a loop that checked nothing. Personal data, property and totals have
        // at least four such lines each, which makes 12; without the totals 8 remain.
        EXPECT_GE(listing, last.enoughInvestingDollars ? 12 : 8) << c.name;
        EXPECT_EQ(all.contains(QStringLiteral("Sale Proceeds after tax at Retirement")), c.taxes) << c.name;
        EXPECT_EQ(all.contains(QStringLiteral("Market Price")), c.discount) << c.name;
        EXPECT_EQ(all.contains(QStringLiteral("Number of Sell-Buy Cycles")), c.tab == kRetirePurchaseSellTab);
        // The other plan was never calculated: its report is the page without texts.
        const int other = c.tab == kRetirePurchaseHoldTab ? kRetirePurchaseSellTab : kRetirePurchaseHoldTab;
        TRetireReportTexts none;
        // The call returns false for a plan without a calculation, so figures of the calculated
        // plan cannot appear under the other one's title.
        EXPECT_FALSE(LastRetireReportTexts(other, none)) << c.name;
        // Without this reset the check above would fail once the cases change plan: the sell-buy
        // case would still find the purchase-and-hold results of the case before it.
        resetLastRetireResults();
    }
}

// ---- The dialog

class RetirePrintFormTest : public RetireReportTest {
protected:
    // The dialog is shown without a modal loop so that the test keeps control and can work its
    // buttons. The callbacks count through the fixture, so the form must be destroyed before the
    // fixture is; the returned pointer, kept in a local variable, sees to that.
    std::unique_ptr<TcfRetirePrintForm> open(const QString& folder, int tab = kRetirePurchaseHoldTab) {
        TRetirePrintHost h = host(sampleTexts(), tab);
        h.settingsFolder = folder;
        h.hideMainForm = [this] { ++hides; };
        h.showMainFormAgain = [this] { ++shows; };
        h.editUserInfo = [this] { ++userInfo; };
        auto f = std::make_unique<TcfRetirePrintForm>(h);
        f->show();
        QApplication::processEvents();
        return f;
    }
    QLineEdit* name(TcfRetirePrintForm& f) { return f.ctrl<QLineEdit>(QStringLiteral("ClientNameEdit")); }
    QString folder() const { return dir.filePath(QStringLiteral("IniFiles")); }
    // The counters add up over all the dialogs opened in one test.
    int hides = 0, shows = 0, userInfo = 0;
};

TEST_F(RetirePrintFormTest, TheClientNameKeepsAtMost45CharactersInItsSettingsFile) {
    {
        // The block ends the first dialog's life before its file is read, so the second dialog
        // below can get the name only from the settings file.
        auto f = open(folder());
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Print Retire Report"));
        EXPECT_TRUE(f->ok());
        EXPECT_TRUE(f->initialized());
        EXPECT_EQ(hides, 1);
        EXPECT_TRUE(name(*f)->text().isEmpty());
        EXPECT_EQ(f->ctrl<QPushButton>(QStringLiteral("PreviewBtn"))->text(),
                  QStringLiteral("       Print / Preview / PDF"));
        f->ctrl<QPushButton>(QStringLiteral("AgentDataBtn"))->click();
        EXPECT_EQ(userInfo, 1);
        name(*f)->setFocus();
        // Fifty typed characters leave 45 in the field: the surplus is refused while typing.
        typeText(name(*f), QString(50, QLatin1Char('a')));
        EXPECT_EQ(name(*f)->text(), QString(45, QLatin1Char('a')));
        name(*f)->clear();
        // The apostrophe, the ampersand and the spaces must survive being written to the settings
        // file and read back.
        typeText(name(*f), QStringLiteral("Dana O'Neil & Sons"));
        // Closing with this button gives the dialog result 1, brings the main form back once and
        // leaves the name in the settings file.
        f->ctrl<QPushButton>(QStringLiteral("CloseBtn"))->click();
        EXPECT_EQ(f->result(), 1);
        EXPECT_EQ(shows, 1);
    }
    QFile ini(folder() + QStringLiteral("/cfRetirePrintFm.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[cfRetirePrintFm]")));
    EXPECT_TRUE(text.contains(QStringLiteral("ClientNameEdit=")));
    ini.close();
    {
        auto f = open(folder());
        EXPECT_EQ(name(*f)->text(), QStringLiteral("Dana O'Neil & Sons"));
        f->ctrl<QToolButton>(QStringLiteral("CloseBtn2"))->click();
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(RetirePrintFormTest, APreviewPrintsTheShownTabWithTheClientNameAndTheDialogStays) {
    for (int tab : {kRetirePurchaseHoldTab, kRetirePurchaseSellTab}) {
        auto f = open(folder(), tab);
        name(*f)->setText(QStringLiteral("Robin Vale"));
        // The click handler is called directly because its return value tells whether the run
        // succeeded.
        const QString pdf =
            pdfOf(QStringLiteral("retire_dialog%1.pdf").arg(tab), [&] { EXPECT_TRUE(f->PreviewBtnClick()); });
        ASSERT_EQ(pdfPageCount(pdf), 1);
        const QString all = allText(pdfWords(pdf));
        EXPECT_TRUE(all.contains(QStringLiteral("Prepared for: Robin Vale"))) << all.toStdString();
        EXPECT_TRUE(all.startsWith(RetireReportTitle(tab))) << all.toStdString();
        EXPECT_TRUE(f->isVisible());
        // The name was saved before the run.
        QFile ini(folder() + QStringLiteral("/cfRetirePrintFm.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(ini.readAll()).contains(QStringLiteral("Robin Vale")));
        f->reject();
    }
}

TEST_F(RetirePrintFormTest, ABlankSettingsPathIsReportedAndTheDialogStillPrints) {
    // Messages of earlier steps are removed, so those found below come from this dialog.
    testMessages().clear();
    auto f = open(QStringLiteral(""));
    EXPECT_TRUE(testMessages().has(
        QStringLiteral("TcfRetirePrintForm.RestorePrinterCtrlStatus, paGetIniFilesPath is blank")));
    EXPECT_TRUE(name(*f)->text().isEmpty());
    const QString pdf = pdfOf(QStringLiteral("retire_blank_path.pdf"), [&] { EXPECT_TRUE(f->PreviewBtnClick()); });
    EXPECT_EQ(pdfPageCount(pdf), 1);
    // The preview saves the settings before it prints. With nowhere to save them it reports that
    // and goes on, so the page is still produced.
    EXPECT_TRUE(testMessages().has(QStringLiteral("SavePrinterCtrlStatus, paGetIniFilesPath is blank")));
    f->reject();
    // A bare file name refers to the working directory, so this checks that no settings file was
    // left there.
    EXPECT_FALSE(QFile::exists(QStringLiteral("cfRetirePrintFm.ini")));
}

}  // namespace
