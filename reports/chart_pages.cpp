/*
 * Prints a page with one chart, its explanation and some notes. The three public print functions
 * differ only in the page constant they give to printChartPage, which gets the data, prints header
 * and text, and places the picture and the notes by the height the text took. Title and text come
 * from functions of their own that need no report; without a property they leave out address and
 * amount and show rates of zero.
 */
#include "reports/chart_pages.h"

#include "charts/chart_picture.h"
#include "analysis/core/main_chart_data.h"
#include "common/text/money_texts.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "common/text/string_list.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_fast.h"
#include "reports/engine/rp_procs.h"
#include "reports/report_bundle.h"
#include "reports/writer/print_prim.h"
#include "reports/writer/print_vars.h"

#include <algorithm>
#include <cmath>

namespace {

// Brings the years to a multiple of five by way of the chart's track position. 12 years give
// lround(2.4) = 2 and 13 give lround(2.6) = 3, so 10 and 15 years if ChartTrackPos keeps those
// positions.
int yearsOf(int years) { return ChartTrackPos(int(std::lround(years / 5.0))) * 5; }

QString investmentText(const TPropGO& GO) { return GO.Prop ? stDTM0(GO.Prop->CO.cfInitialInvestment) : QString(); }
QString addressText(const TPropGO& GO) { return GO.Prop ? GetTrimmedAddressFromProp(*GO.Prop) : QString(); }
// The value is already a percentage, not a fraction: 5 prints as "5.0%".
QString pct1(double v) { return QString::number(v, 'f', 1) + QStringLiteral("%"); }

void printChartPage(int page, TBaseReport& R, TPropGO& GO, int years) {
    // Both the data and the text lines use n, not the years passed in, so the text names the span
    // the chart shows. The division by 5 below is exact.
    const int n = yearsOf(years);
    // The printed chart: one point a year, from the bundle as it is now.
    const ChartData data = MainChartPageData(page, GO, n / 5, true);
    const TReportBundle bundle(GO.Prop);
    rpNewPage(R);
    // One record serves header and footer, so it has to last until PrintPageFooter.
    TPropReportRec PRR;
    InitPropReportRec(PRR, prSetFirstPass);
    PRR.prPageHeader = ChartPageTitle(page, GO);
    PrintLogoPhotoPageHeaderGO(R, bundle.get(), PRR.prPageHeader, PRR);
    const double T = R.SectionTop() + 0.3;
    rpSetSectionTopAndHome(R, T);
    // The texts wrap at the page's width, on every chart page; the chart
    // starts below them.
    rpSetMemoWidthToSection(R);
    rpSetFont(R, QStringLiteral("Arial"), 11, 0);
    StringList lines;
    for (const QString& line : ChartPageLines(page, GO, n))
        lines.add(line);
    // The font and size given here must match the rpSetFont above, or the lines are wrapped for
    // the wrong character width.
    slWrapLines(lines, R.SectionRight() - R.SectionLeft(), frGetCharsPerInch(QStringLiteral("Arial"), 11));
    for (int i = 0; i < lines.count(); ++i)
        rpPrintLn(R, lines[i]);
    const double left = R.SectionLeft();
    const double width = R.SectionRight() - R.SectionLeft();
    // At least 0.5 below T, and always 0.1 below the text. With T = 2.0, text ending at 2.3 puts
    // the chart at 2.5, and text ending at 2.6 puts it at 2.7.
    const double chartTop = std::max(T + 0.5, R.YPos() + 0.1);
    PrintChartPicture(R, data, left, chartTop, width, 5.5);
    // The 5.5 is the picture height passed above; the two must change together.
    rpSetSectionTopAndHome(R, chartTop + 5.5 + 0.1);
    rpSetFont(R, QStringLiteral("Arial"), 11, 0);
    rpPrintLn(R, QStringLiteral("The lower chart axis is years."));
    rpPrintLn(R, QStringLiteral("Future assumptions have been factored in."));
    rpPrintLn(R, QStringLiteral("See the spreadsheet for raw data."));
    PrintPageFooter(R, PRR);
    rpEndPage(R);
}

}  // namespace

QString ChartPageTitle(int page, const TPropGO& GO) {
    const QString clone = GO.Prop ? GetCloneDescLine(QStringLiteral(" ("), GO.Prop->DR, QStringLiteral(")")) : QString();
    switch (page) {
        case CashFlowChartPage: return QStringLiteral("Cash Flow Chart %1").arg(clone);
        case EquityChartPage: return QStringLiteral("Equity Values Chart %1").arg(clone);
        default: break;
    }
    // A page value other than the two cases counts as the comparison chart, here as in
    // ChartPageLines.
    return QStringLiteral("Investment Comparison %1").arg(clone);
}

QStringList ChartPageLines(int page, const TPropGO& GO, int years) {
    const QString address = addressText(GO);
    switch (page) {
        case CashFlowChartPage:
            return {QStringLiteral("This chart shows cash flow  on a %1 investment").arg(investmentText(GO)),
                    QStringLiteral("in the property at %1 over a period of %2 years.").arg(address).arg(years)};
        case EquityChartPage:
            return {QStringLiteral("This chart shows the Price, Net Equity, and Loan values"),
                    QStringLiteral("for the property at %1 over a period of %2 years.").arg(address).arg(years)};
        default: break;
    }
    const double bank = GO.Prop ? GO.Prop->DR.cfBankCDPct : 0;
    const double fund = GO.Prop ? GO.Prop->DR.cfMutualFundPct : 0;
    // The rates are filled in together and the years after them. Their own percent signs are
    // followed by a space, so the later arg does not take them for place markers.
    return {QStringLiteral("This chart compares the return on a %1 investment in the property at %2")
                .arg(investmentText(GO), address),
            QStringLiteral("with a Bank CD at %1 and a Mutual Fund at %2 over a period of %3 years.")
                .arg(pct1(bank), pct1(fund))
                .arg(years)};
}

void PrintAnnualChartPage(TBaseReport& R, TPropGO& GO, int years) { printChartPage(CashFlowChartPage, R, GO, years); }
void PrintEquityChartPage(TBaseReport& R, TPropGO& GO, int years) { printChartPage(EquityChartPage, R, GO, years); }
void PrintComparisonChartPage(TBaseReport& R, TPropGO& GO, int years) {
    printChartPage(ComparisonChartPage, R, GO, years);
}
