#pragma once
// The annual property operating data report of one year: the sections in a
// fixed order, laid out in two page columns, each section placed whole (a
// section that does not fit goes to the right column, then to a new page
// whose header reads "Annual Report, Year %d Cont.").
//
// The rows are built without the writer as "|" lines (description first),
// one block per section; PrintAnnualReport lays the blocks out. A row whose
// amount is exactly zero is left out, and a section left without rows is not
// printed at all. The figures are those of the year's TprPropRec, the record
// the operating-data and ROI pages show: the down payment that counts both
// loans, the initial investment of the calculation, the year's returns.
//
// Itemized detail rows (other income, utilities, services, other expenses)
// carry the amounts of the first itemized year, so they print only in the
// year-1 report; later years show one total row per category. The rehab list
// (initial costs) prints in every year.

#include "common/text/string_list.h"
#include "analysis/core/property_report_plan.h"
#include "reports/writer/print_vars.h"

#include <QList>
#include <QString>

class TBaseReport;
class TPropGO;
struct TprPropRec;

enum class TAnnualBlockKind { Amenities, TwoColumns, ThreeColumns };

struct TAnnualReportBlock {
    TAnnualBlockKind Kind = TAnnualBlockKind::TwoColumns;
    QString Title;
    StringList Rows;  // "|" lines; the amenities block: its text lines
};

// "Annual Report, Year %d".
QString GetAnnualReportTitle(int Year);

// The blocks of year y in print order (sections without their option left
// out; the amenities block only when the list has lines).
QList<TAnnualReportBlock> BuildAnnualReportBlocks(const TPropGO& GO, int Year, const TprPropRec& Rec,
                                                  const TAnnualReportOptions& Options);

// Prints the report of one year with the options of cfRec.
void PrintAnnualReport(TBaseReport& R, TPropGO& GO, int Year, TPageRec& PageRec, const TprPropRec& Rec);
