// A property report run: the sections of a plan run in order with the run's
// flags and horizon, and what an exception inside a section leaves.

#include "analysis/core/property_report_plan.h"
#include "app/calc_period_now.h"
#include "reports/property/print_run.h"
#include "tests/analysis/core/report_choices_fixture.h"
#include "tests/reports/property/print_test_support.h"

#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"

#include <stdexcept>

namespace {

using S = TPropReportSection;

// Both tests replace entries of the propReportSections() table with small functions, so they
// exercise the run around the sections and not the real report pages. PrintSelectedReports() is
// handed a plan and a context directly, without a dialog.
class PrintRunTest : public PropReportTest {};

TEST_F(PrintRunTest, SectionsRunInOrderWithTheRunsFlagsAndHorizon) {
    QStringList seen;
    installCalcPeriodServices();
    cfRec.Initialized1 = true;
    cfRec.BtnNotebookTabIndex = 1;  // an analysis page with a shorter horizon of its own
    QList<int> horizons;
    // Starts true and is ANDed at each call, so one section run with a flag down leaves it false
    // to the end.
    bool printingSeen = true;
    // One function serves every section and looks at call.Section for the checks that concern just
    // one. It prints exactly one page per call, which lets the PDF's page count stand for the
    // number of calls.
    const auto record = [&](TBaseReport& R, TPropReportContext& ctx, const TPropReportCall& call) {
        seen << PropReportCallName(call);
        horizons << modelServices().calcPeriodMonths();
        printingSeen = printingSeen && cfRec.PrintingReports && cfRec.PrintingChartShowHidePoints;
        if (call.Section == S::AnnualReport) {
            EXPECT_TRUE(cfRec.PrintApodROI && cfRec.PrintMonthlyValues);
        }
        if (call.Section == S::SpreadsheetSection) {
            EXPECT_EQ(ctx.PageRec.prStartYear, 2);
        }
        if (call.Section == S::EquityChart) {
            EXPECT_EQ(cfRec.TrackbarPos, 3);
        }
        rpNewPage(R);
        rpPrintLn(R, PropReportCallName(call));
        rpEndPage(R);
    };
    // Every entry is replaced, so no real section adds pages to the count.
    for (int s = 0; s < kPropReportSectionCount; ++s)
        propReportSections().fn[size_t(s)] = record;
    TPropReportFacts f;
    f.Mtg1Valid = true;
    TPropReportContext ctx;
    ctx.GO = &go;
    ctx.BWChart = true;
    int before = 0, after = 0;
    ctx.beforeSpreadsheets = [&] { ++before; };
    ctx.afterSpreadsheets = [&] { ++after; };
    bool shown = false;
    const QString pdf = pdfOf(QStringLiteral("run.pdf"),
                              [&] { shown = PrintSelectedReports(PropertyReportPlan(everyReportChoice(), f), ctx); });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(printingSeen);
    // Counts calls of the plan, not kinds of section: a section planned for several years is
    // counted once per call.
    EXPECT_EQ(seen.size(), 18);
    // The two hooks belong to the run of spreadsheets as a whole, so each fires once however many
    // calls the plan has.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(pdfPageCount(pdf), 18);
    EXPECT_FALSE(cfRec.PrintingReports);
    EXPECT_FALSE(cfRec.PrintingChartShowHidePoints);
    // All 18 calls must see 480 months, although the notebook tab set above has a shorter horizon.
    EXPECT_EQ(horizons, QList<int>(18, 480));
}

TEST_F(PrintRunTest, AnExceptionInASectionShowsItsMessageAndNoPreview) {
    int sinkCalls = 0;
    reportServices().outputSink = [&](const RpDocument&) { ++sinkCalls; };
    // Throws after a page has been started, so the run is left with a partly built document that
    // must not reach the output sink.
    propReportSections()[S::CoverPage] = [](TBaseReport& R, TPropReportContext&, const TPropReportCall&) {
        rpNewPage(R);
        throw std::runtime_error("cover page failed");
    };
    TPropReportChoices c;
    c.CoverPage = true;
    c.AnnualReport = true;
    c.ApodYears = {1};
    TPropReportContext ctx;
    ctx.GO = &go;
    EXPECT_FALSE(PrintSelectedReports(PropertyReportPlan(c, TPropReportFacts{}), ctx));
    EXPECT_EQ(sinkCalls, 0);
    EXPECT_FALSE(cfRec.PrintingReports);
    EXPECT_FALSE(cfRec.PrintingChartShowHidePoints);
    // An ASSERT, because last() may not be called on an empty list.
    ASSERT_FALSE(testMessages().texts().isEmpty());
    EXPECT_TRUE(testMessages().texts().last().startsWith(QStringLiteral("Exception: PrintSelectedReports")));
    EXPECT_TRUE(testMessages().texts().last().contains(QStringLiteral("cover page failed")));
}

}  // namespace
