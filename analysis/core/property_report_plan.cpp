/*
 * Turns a set of print choices and property facts into section calls, and answers separately
 * whether a selection counts as made. Both public functions ask spreadsheetSectionPrints, so the
 * after-tax rule cannot differ between them. The selection test is the looser one: it looks
 * neither at the chosen years nor at the mortgage, so a true answer can still go with an empty
 * plan.
 */
#include "analysis/core/property_report_plan.h"

#include <algorithm>

namespace {

bool spreadsheetSectionPrints(const TPropReportChoices& c, const TPropReportFacts& f, int section) {
    if (!c.Spreadsheet[size_t(section)])
        return false;
    // Sections 3 and 4 drop out when the analysis hides taxes, even with their boxes checked; the
    // other six depend on their box alone.
    const bool afterTax = section == kAfterTaxCashFlowSection || section == kAfterTaxProceedsSection;
    return !(afterTax && f.HidesTaxes);
}

QList<int> ascending(QList<int> years) {
    // std::unique removes only neighbouring duplicates, so the sort has to come first: 3, 1, 3
    // becomes 1, 3, 3 and then 1, 3.
    std::sort(years.begin(), years.end());
    years.erase(std::unique(years.begin(), years.end()), years.end());
    return years;
}

TPropReportCall call(TPropReportSection s) {
    TPropReportCall c;
    c.Section = s;
    return c;
}

}  // namespace

bool PropReportSelected(const TPropReportChoices& c, const TPropReportFacts& f) {
    // The optional annual-report boxes are enabled only with the annual
    // report itself, so that box stands for them. The comparison chart box
    // of an owner analysis is hidden and counts no more than the after-tax
    // boxes of an analysis that hides taxes.
    bool any = c.CoverPage || c.AnnualReport || c.AdditionalPhotos || (c.PropDetails && c.PropDetailsEnabled) ||
               c.AmortizationSchedule || c.EquityChart || c.CashFlowChart || (c.ComparisonChart && f.Buyer) ||
               (c.RentRollMonths && c.RentRollEnabled);
    for (int s = 0; s < kSpreadsheetSectionCount; ++s)
        any = any || spreadsheetSectionPrints(c, f, s);
    // A checked month is enough by itself, whatever the state of the rent-roll box, whereas the
    // plan wants the box, its enabled state and a month together.
    return any || !c.RentRollCheckedMonths.isEmpty();
}

QList<TPropReportCall> PropertyReportPlan(const TPropReportChoices& c, const TPropReportFacts& f) {
    QList<TPropReportCall> plan;
    if (c.CoverPage)
        plan << call(TPropReportSection::CoverPage);
    if (c.AdditionalPhotos)
        plan << call(TPropReportSection::PropertyPhotos);
    if (c.AnnualReport) {
        TAnnualReportOptions opts = c.Annual;
        // The ROI box arrives as checked, so the buyer condition is applied here; the other
        // options go through unchanged.
        opts.ApodROI = c.Annual.ApodROI && f.Buyer;
        for (int y : ascending(c.ApodYears)) {
            TPropReportCall a = call(TPropReportSection::AnnualReport);
            a.Year = y;
            a.Annual = opts;
            plan << a;
        }
    }
    const QList<int> sheetYears = ascending(c.SpreadsheetYears);
    // With no year chosen, no spreadsheet section is planned, whatever boxes are checked.
    if (!sheetYears.isEmpty()) {
        for (int s = 0; s < kSpreadsheetSectionCount; ++s) {
            if (!spreadsheetSectionPrints(c, f, s))
                continue;
            TPropReportCall sc = call(TPropReportSection::SpreadsheetSection);
            sc.SpreadsheetSection = s;
            sc.Years = sheetYears;
            plan << sc;
        }
    }
    if (c.RentRollMonths && c.RentRollEnabled && !c.RentRollCheckedMonths.isEmpty()) {
        TPropReportCall r = call(TPropReportSection::RentRoll);
        r.Months = c.RentRollCheckedMonths;
        plan << r;
    }
    if (c.PropDetails && c.PropDetailsEnabled)
        plan << call(TPropReportSection::PropertyDetails);
    // Mortgage 1 has to be valid as well, a condition that the selection test does not apply.
    if (c.AmortizationSchedule && f.Mtg1Valid)
        plan << call(TPropReportSection::AmortizationSchedule);
    const auto chart = [&](bool on, TPropReportSection s) {
        if (!on)
            return;
        TPropReportCall ch = call(s);
        ch.ChartYears = c.ChartYears;
        plan << ch;
    };
    chart(c.CashFlowChart, TPropReportSection::CashFlowChart);
    chart(c.EquityChart, TPropReportSection::EquityChart);
    chart(c.ComparisonChart && f.Buyer, TPropReportSection::ComparisonChart);
    return plan;
}

QString PropReportCallName(const TPropReportCall& c) {
    switch (c.Section) {
    case TPropReportSection::CoverPage:
        return QStringLiteral("Cover Page");
    case TPropReportSection::PropertyPhotos:
        return QStringLiteral("Property Photos");
    case TPropReportSection::AnnualReport:
        return QStringLiteral("Annual Report, Year %1").arg(c.Year);
    case TPropReportSection::SpreadsheetSection:
        return QStringLiteral("Spreadsheet Section %1").arg(c.SpreadsheetSection);
    case TPropReportSection::RentRoll:
        return QStringLiteral("Rent Roll");
    case TPropReportSection::PropertyDetails:
        return QStringLiteral("Property Details");
    case TPropReportSection::AmortizationSchedule:
        return QStringLiteral("Amortization Schedule");
    case TPropReportSection::CashFlowChart:
        return QStringLiteral("Cash Flow Chart");
    case TPropReportSection::EquityChart:
        return QStringLiteral("Equity Chart");
    case TPropReportSection::ComparisonChart:
        return QStringLiteral("Comparison Chart");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler that
    // warns about unhandled enum values can point out a newly added section.
    return QString();
}
