// The three chart pages through the print run and the PDF sink: their
// titles, texts, pictures and notes for the reference property.
#include "reports/chart_pages.h"
#include "analysis/core/apod_view_model.h"
#include "analysis/core/property_report_plan.h"
#include "common/files/folders.h"
#include "common/text/money_texts.h"
#include "reports/property/print_run.h"
#include "tests/reports/property/apod_figures.h"
#include "tests/reports/property/print_test_support.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

using S = TPropReportSection;

class ChartPagesTest : public PropReportTest {
protected:
    // The three chart pages, after the annual report of year 1 when asked
    // (whose two page columns leave a narrow memo behind).
    QString printCharts(const QString& name, int years, bool afterAnnualReport = false) {
        QList<TPropReportCall> plan;
        if (afterAnnualReport) {
            TPropReportCall a;
            a.Section = S::AnnualReport;
            a.Year = 1;
            a.Annual.PhysicalData = a.Annual.MonthlyValues = a.Annual.ApodProceeds = true;
            plan << a;
        }
        for (S s : {S::CashFlowChart, S::EquityChart, S::ComparisonChart}) {
            TPropReportCall c;
            c.Section = s;
            c.ChartYears = years;
            plan << c;
        }
        TPropReportContext ctx;
        ctx.GO = &go;
        ctx.BWChart = true;
        bool shown = false;
        const QString pdf = pdfOf(name, [&] { shown = PrintSelectedReports(plan, ctx); });
        EXPECT_TRUE(shown);
        return pdf;
    }
};

TEST_F(ChartPagesTest, ThreePagesWithTitlesTextsAndNotes) {
    prop.DR.cfAddress = QStringLiteral("\t12 Oak St  ");
    useProperty(prop);
    const QString pdf = printCharts(QStringLiteral("charts.pdf"), 10);
    EXPECT_EQ(pdfPageCount(pdf), 3);
    const QString text = pdfText(pdf);
    ApodViewModel apod;
    ASSERT_TRUE(apod.Refresh(go, 1, false));
    QString investment;
    for (const auto& [what, figure] : ApodFiguresForReport(apod))
        if (what == QLatin1String("= Initial Investment"))
            investment = figure;
    ASSERT_FALSE(investment.isEmpty());
    // The APOD page's figure in whole dollars.
    const double whole = std::round(prop.CO.cfInitialInvestment);
    EXPECT_EQ(stDTM0(whole), investment.section('.', 0, 0));
    const QStringList wanted = {
        QStringLiteral("Cash Flow Chart"),
        QStringLiteral("Equity Values Chart"),
        QStringLiteral("Investment Comparison"),
        QStringLiteral("This chart shows cash flow  on a %1 investment").arg(stDTM0(prop.CO.cfInitialInvestment)),
        QStringLiteral("in the property at 12 Oak St over a period of 10 years."),
        QStringLiteral("This chart shows the Price, Net Equity, and Loan values"),
        QStringLiteral("for the property at 12 Oak St over a period of 10 years."),
        QStringLiteral("Bank CD at 2.0% and a Mutual Fund at 7.0% over a period of 10 years."),
        QStringLiteral("The lower chart axis is years."),
        QStringLiteral("Future assumptions have been factored in."),
        QStringLiteral("See the spreadsheet for raw data."),
    };
    QString flat = text;
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QString& w : wanted) {
        QString one = w;
        // pdftotext may collapse the double blank of the cash-flow line.
        EXPECT_TRUE(flat.contains(one) || flat.contains(one.replace(QStringLiteral("  "), QStringLiteral(" "))))
            << w.toStdString();
    }
    EXPECT_EQ(text.count(QStringLiteral("The lower chart axis is years.")), 3);
    // Each page holds its picture: a page image has more ink than the text alone.
    const QImage page = pdfPageImage(pdf, 1, 50);
    int inked = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            inked += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(inked, 2000);
    // The pictures come from memory: no picture file in the temporary folder.
    QDirIterator it(paGetTempDataFilesPath(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        EXPECT_FALSE(it.next().endsWith(QStringLiteral("Chart.bmp")));
}

// A long address: the comparison page's first sentence wraps within the
// page, every word drawn (ink under it), none beyond the right margin.
TEST_F(ChartPagesTest, TheComparisonTextWrapsWithinThePage) {
    prop.DR.cfAddress = QStringLiteral("200 Birch Street, Building C, Unit 4 (Multi-family)");
    useProperty(prop);
    const QString pdf = printCharts(QStringLiteral("charts_long.pdf"), 10, true);
    const int page = pdfPageCount(pdf);  // the comparison is the last page
    ASSERT_GE(page, 4);
    const QList<PdfWord> words = pdfWords(pdf);
    const QImage picture = pdfPageImage(pdf, page, 72);
    ASSERT_FALSE(picture.isNull());
    int checked = 0;
    for (const PdfWord& w : words) {
        if (w.page != page || w.yMin > 200)  // the header and the text above the chart
            continue;
        EXPECT_LE(w.xMax, 612 - 0.4 * 72) << w.text.toStdString();
        int dark = 0;
        for (int y = int(w.yMin) + 1; y < int(w.yMax); ++y)
            for (int x = int(w.xMin) + 1; x < int(w.xMax) && x < picture.width(); ++x)
                dark += qGray(picture.pixel(x, y)) < 128;
        EXPECT_GT(dark, 0) << "no ink under \"" << w.text.toStdString() << "\"";
        ++checked;
    }
    EXPECT_GT(checked, 20);
    QString flat = pdfText(pdf);
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    EXPECT_TRUE(flat.contains(QStringLiteral("in the property at 200 Birch Street, Building C, Unit 4 (Multi-family)")));
}

TEST_F(ChartPagesTest, TitlesCarryTheCopyDescription) {
    EXPECT_EQ(ChartPageTitle(0, go), "Cash Flow Chart ");
    prop.DR.cfCloneDesc = QStringLiteral("Copy 2");
    EXPECT_EQ(ChartPageTitle(0, go), "Cash Flow Chart  (Copy 2)");
    EXPECT_EQ(ChartPageTitle(1, go), "Equity Values Chart  (Copy 2)");
    EXPECT_EQ(ChartPageTitle(2, go), "Investment Comparison  (Copy 2)");
    // The equity page's second line names the years.
    EXPECT_EQ(ChartPageLines(1, go, 20).value(1), "for the property at 12 Oak St over a period of 20 years.");
}

}  // namespace
