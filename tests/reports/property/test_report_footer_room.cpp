// The report pages of every installed sample property, with every section and
// the spreadsheets of years 1 to 5 and 10, read back with pdftotext -bbox: no
// word of a page's body reaches down into its footer ("Prepared By", the
// preparer's lines and the disclaimer). A row that does not fit above the
// footer goes on the next page.

#include "tests/reports/property/installed_samples.h"
#include "tests/reports/property/print_test_support.h"

#include "analysis/core/property_report_plan.h"
#include "common/text/text_prims.h"
#include "database/prop_read.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "tests/analysis/core/report_choices_fixture.h"

#include <QSet>

#include <map>

namespace {

class ReportFooterRoom : public PropReportTest {
protected:
    QList<TProperty> samples() { return installedSampleProperties(); }

    QString printAll(const QString& name) {
        TPropReportChoices c = everyReportChoice();
        c.CoverPage = c.AdditionalPhotos = false;
        c.ApodYears = {1};
        c.SpreadsheetYears = {1, 2, 3, 4, 5, 10};
        TPropReportFacts f;
        f.Buyer = AnalTypeIsBuyer(prop.DR.cfAnalType);
        f.HidesTaxes = GetAnalHidesTaxes(prop);
        f.Mtg1Valid = MtgDataValidNoMsg(1, prop.DR);
        TPropReportContext ctx;
        ctx.GO = &go;
        return pdfOf(name, [&] { PrintSelectedReports(PropertyReportPlan(c, f), ctx); });
    }
};

TEST_F(ReportFooterRoom, NoBodyTextOfAnySamplePageRunsIntoTheFooter) {
    curAgent().agDisclaimerSL.clear();
    curAgent().agDisclaimerSL.add(QStringLiteral("Figures are estimates and not guaranteed."));
    // The footer's own words; every other word of a page is its body's.
    QSet<QString> footerWords = {QStringLiteral("Prepared"), QStringLiteral("By")};
    StringList agentLines;
    curAgent().LoadAgentCompany2LineSL(agentLines);
    for (int i = 0; i < agentLines.count(); ++i)
        for (const QString& w : agentLines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            footerWords.insert(w);
    for (const QString& w : curAgent().agDisclaimerSL[0].split(QLatin1Char(' '), Qt::SkipEmptyParts))
        footerWords.insert(w);

    const QList<TProperty> all = samples();
    ASSERT_EQ(all.size(), 9);
    int n = 0, pagesWithFooter = 0, birchPages = 0;
    for (const TProperty& sample : all) {
        useProperty(sample);
        SCOPED_TRACE(sample.DR.cfAddress.toStdString());
        const QString pdf = printAll(QStringLiteral("footer%1.pdf").arg(++n));
        const QList<PdfWord> words = pdfWords(pdf);
        ASSERT_FALSE(words.isEmpty());
        // The footer's top on each page: the "Prepared" of its heading, the lowest one.
        std::map<int, double> footerTop;
        for (const PdfWord& w : words)
            if (w.text == QLatin1String("Prepared"))
                footerTop[w.page] = std::max(footerTop[w.page], w.yMin);
        pagesWithFooter += int(footerTop.size());
        if (sample.DR.cfAddress.startsWith(QLatin1String("200 Birch")))
            birchPages = int(footerTop.size());
        for (const PdfWord& w : words) {
            const auto top = footerTop.find(w.page);
            if (top == footerTop.end() || footerWords.contains(w.text))
                continue;
            EXPECT_LE(w.yMax, top->second + 0.5)
                << "page " << w.page << " \"" << w.text.toStdString() << "\" at " << w.yMin << ".." << w.yMax
                << ", footer from " << top->second;
        }
    }
    EXPECT_GT(birchPages, 10);
    EXPECT_GT(pagesWithFooter, 9 * 10);
}

}  // namespace
