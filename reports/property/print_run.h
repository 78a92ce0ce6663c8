#pragma once
// The "Print / Preview / PDF" run of the property print dialog: one report
// writer, the section calls of the plan in order, then the preview.
//
// Each kind of section is printed by the routine in the section table
// (propReportSections()). The cover page, the photo pages, the annual report,
// the spreadsheet sections, the rent roll, the property details and the
// amortization schedule (both mortgages) and the three chart pages
// (analysis/charts/main_charts.h) are filled here; an empty entry prints
// nothing.
//
// While the sections print, cfRec.PrintingReports is set (the horizon is 480
// months) and cfRec.PrintingChartShowHidePoints holds the black-and-white
// choice; both are cleared whatever happens. An exception inside a section
// ends the run: the flags are cleared, the report is dropped, the message
// "Exception: PrintSelectedReports" with the exception's text is shown and no
// preview opens.

#include "analysis/core/property_report_plan.h"
#include "reports/writer/print_vars.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TBaseReport;
class TPropGO;

// What every section of one run may read.
struct TPropReportContext {
    TPropGO* GO = nullptr;        // the main window's bundle (or a test's)
    TPageRec PageRec;             // the dialog's page record
    QImage PropImage;             // the main window's property picture (null when none)
    QString Heading;
    QStringList SubHeadings;
    bool BWChart = true;
    // Run around the spreadsheet sections (the dialog remembers and restores
    // the main window's data-entry tab there); optional.
    std::function<void()> beforeSpreadsheets;
    std::function<void()> afterSpreadsheets;
};

using TPropSectionFn = std::function<void(TBaseReport& R, TPropReportContext& ctx, const TPropReportCall& call)>;

struct TPropReportSections {
    std::array<TPropSectionFn, kPropReportSectionCount> fn;
    TPropSectionFn& operator[](TPropReportSection s) { return fn[size_t(s)]; }
};

TPropReportSections& propReportSections();
// The table back to the sections this folder prints (tests).
void resetPropReportSections();

// The annual report's options as cfRec carries them to PrintAnnualReport.
void SetAnnualReportOptions(const TAnnualReportOptions& options);
TAnnualReportOptions GetAnnualReportOptions();

// Runs the plan on one new report and shows it. True when the report was
// shown; false after an exception (its message shown).
bool PrintSelectedReports(const QList<TPropReportCall>& plan, TPropReportContext& ctx);
