/*
 * Turns a plan of section calls into one report and shows it. PrintSelectedReports passes
 * PrintAndShowReport a callback that sets the print flags, recalculates the bundle and hands the
 * plan to printSections, which looks up the routine for each call in a replaceable table. What the
 * routines need travels in two ways: through the context and the call, and through the global
 * cfRec. Values in cfRec must therefore be set before the calculation or routine that reads them.
 */
#include "reports/property/print_run.h"

#include "reports/chart_pages.h"
#include "analysis/core/prop_rec.h"
#include "common/reset_list.h"
#include "state/cf_recs.h"
#include "common/messages.h"
#include "common/forms/please_wait.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "reports/property/annual_report.h"
#include "reports/property/cover_photo_pages.h"
#include "reports/property/property_details_report.h"
#include "reports/property/spreadsheet_report.h"
#include "reports/amortization_report.h"
#include "reports/rent_roll_report.h"
#include "reports/report_run.h"

#include <exception>
#include <memory>

namespace {

TPropReportSections defaultSections() {
    TPropReportSections t;
    t[TPropReportSection::CoverPage] = [](TBaseReport& R, TPropReportContext& ctx, const TPropReportCall&) {
        PrintCoverPage(R, *ctx.GO, &ctx.PropImage, ctx.Heading, ctx.SubHeadings);
    };
    t[TPropReportSection::PropertyPhotos] = [](TBaseReport& R, TPropReportContext& ctx, const TPropReportCall&) {
        PrintPropertyPhotos(R, *ctx.GO);
    };
    // The property record is local to the call, so a plan with several annual reports loads a
    // separate one for each year and carries nothing over from the year before.
    t[TPropReportSection::AnnualReport] = [](TBaseReport& R, TPropReportContext& ctx, const TPropReportCall& call) {
        TprPropRec rec;
        LoadPropRecForProperty(*ctx.GO, call.Year, rec);
        PrintAnnualReport(R, *ctx.GO, call.Year, ctx.PageRec, rec);
    };
    t[TPropReportSection::SpreadsheetSection] = [](TBaseReport& R, TPropReportContext& ctx,
                                                   const TPropReportCall& call) {
        PrintSpreadsheetSection(R, call.SpreadsheetSection, call.Years, *ctx.GO, ctx.PageRec);
    };
    t[TPropReportSection::RentRoll] = [](TBaseReport& R, TPropReportContext& ctx, const TPropReportCall& call) {
        PrintRentRoll(R, *ctx.GO, ctx.PageRec, call.Months);
    };
    t[TPropReportSection::PropertyDetails] = [](TBaseReport& R, TPropReportContext& ctx, const TPropReportCall&) {
        PrintPropertyDetails(R, *ctx.GO, ctx.PageRec);
    };
    t[TPropReportSection::AmortizationSchedule] = [](TBaseReport& R, TPropReportContext& ctx,
                                                     const TPropReportCall&) {
        PrintAmortizationSchedule(3, R, *ctx.GO, ctx.PageRec);
    };
    // The chart pages draw their pictures offscreen from the bundle.
    t[TPropReportSection::CashFlowChart] = [](TBaseReport& R, TPropReportContext& ctx, const TPropReportCall& call) {
        PrintAnnualChartPage(R, *ctx.GO, call.ChartYears);
    };
    t[TPropReportSection::EquityChart] = [](TBaseReport& R, TPropReportContext& ctx, const TPropReportCall& call) {
        PrintEquityChartPage(R, *ctx.GO, call.ChartYears);
    };
    t[TPropReportSection::ComparisonChart] = [](TBaseReport& R, TPropReportContext& ctx,
                                                const TPropReportCall& call) {
        PrintComparisonChartPage(R, *ctx.GO, call.ChartYears);
    };
    return t;
}

// Without a bundle the calculation is skipped. The default sections dereference GO, so a null GO
// suits only a table whose entries do not need it.
void recalc(TPropReportContext& ctx) {
    if (ctx.GO)
        CalcGO(*ctx.GO);
}

bool isChart(TPropReportSection s) {
    return s == TPropReportSection::CashFlowChart || s == TPropReportSection::EquityChart ||
           s == TPropReportSection::ComparisonChart;
}

// The sections in order, with what the run does around some of them.
void printSections(TBaseReport& R, const QList<TPropReportCall>& plan, TPropReportContext& ctx) {
    bool inSheets = false;
    // Ends a block of consecutive spreadsheet calls. Clearing inSheets makes further calls
    // harmless, so the closing hook runs once per block. For annual, sheet, sheet, chart, the
    // opening hook runs ahead of the first sheet and the closing hook ahead of the chart.
    const auto leaveSheets = [&] {
        if (inSheets && ctx.afterSpreadsheets)
            ctx.afterSpreadsheets();
        inSheets = false;
    };
    for (const TPropReportCall& call : plan) {
        if (call.Section == TPropReportSection::SpreadsheetSection) {
            if (!inSheets) {
                recalc(ctx);
                if (ctx.beforeSpreadsheets)
                    ctx.beforeSpreadsheets();
                inSheets = true;
                // The start year comes from the first call of the block; later sheets in the same
                // block leave it alone. An empty year list gives 0.
                ctx.PageRec.prStartYear = call.Years.isEmpty() ? 0 : call.Years.first();
            }
        } else {
            leaveSheets();
        }
        // The options go through cfRec, so they are set immediately before the routine runs, and
        // each annual call can carry its own.
        if (call.Section == TPropReportSection::AnnualReport)
            SetAnnualReportOptions(call.Annual);
        // The position is a whole-number division, so 30 years give 6 and 12 years give 2. It is
        // stored before the recalculation.
        if (isChart(call.Section)) {
            // The chart pages render offscreen from the year count; the
            // window's track bars follow the shared position.
            cfRec.TrackbarPos = call.ChartYears / 5;
            recalc(ctx);
        }
        // The entry is tested only here, so the hooks and recalculations above run even for a
        // section whose entry is empty.
        const TPropSectionFn& fn = propReportSections()[call.Section];
        if (fn)
            fn(R, ctx, call);
    }
    // A plan that ends with a spreadsheet has no later call to close the block.
    leaveSheets();
}

}  // namespace

// The values stay in cfRec until the next call. GetAnnualReportOptions reads back the same fields,
// so a new option has to be added to both.
void SetAnnualReportOptions(const TAnnualReportOptions& o) {
    cfRec.PrintAmenities = o.Amenities;
    cfRec.PrintPhysicalData = o.PhysicalData;
    cfRec.PrintIncExpRehabDetails = o.IncExpRehabDetails;
    cfRec.PrintMonthlyValues = o.MonthlyValues;
    cfRec.PrintApodROI = o.ApodROI;
    cfRec.PrintApodROIUseInitialInvestment = o.ApodROIUseInitialInvestment;
    cfRec.PrintApodProceeds = o.ApodProceeds;
}

TAnnualReportOptions GetAnnualReportOptions() {
    TAnnualReportOptions o;
    o.Amenities = cfRec.PrintAmenities;
    o.PhysicalData = cfRec.PrintPhysicalData;
    o.IncExpRehabDetails = cfRec.PrintIncExpRehabDetails;
    o.MonthlyValues = cfRec.PrintMonthlyValues;
    o.ApodROI = cfRec.PrintApodROI;
    o.ApodROIUseInitialInvestment = cfRec.PrintApodROIUseInitialInvestment;
    o.ApodProceeds = cfRec.PrintApodProceeds;
    return o;
}

// Built on first use, so it is ready whatever the order of static initialisation. The reference is
// to the live table: an entry assigned through it takes effect at the next lookup.
TPropReportSections& propReportSections() {
    static TPropReportSections table = defaultSections();
    return table;
}

void resetPropReportSections() { propReportSections() = defaultSections(); }

bool PrintSelectedReports(const QList<TPropReportCall>& plan, TPropReportContext& ctx) {
    return PrintAndShowReport(QStringLiteral("PrintSelectedReports"), [&](TBaseReport& R) {
        // Set ahead of the recalculation so that the results cover the longer print horizon.
        cfRec.PrintingReports = true;
        recalc(ctx);
        cfRec.PrintingChartShowHidePoints = ctx.BWChart;
        printSections(R, plan, ctx);
    });
}

namespace {
// Constructed during static initialisation, which puts the table's reset on the common list
// without a call from elsewhere.
const ResetRegistration kResets{"propReportSections", resetPropReportSections};
}  // namespace
