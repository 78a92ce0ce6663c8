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
    QString printCharts(const QString& name, int years) {
        QList<TPropReportCall> plan;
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
