#pragma once
// The amortization schedule: one page per mortgage with valid loan data, a
// section with the loan's data in two columns and a table of the loan year by
// year (the year's average monthly payment, principal, interest and mortgage
// insurance, the running total paid and the balance at the end of the year).
//
// The page is built without the writer first (BuildAmortizationSchedule) and
// then printed. A table too long for its page goes on on a new page headed
// "Amortization Schedule Cont." with the table title + " Cont." and the
// column header row again; nothing is printed below the footer.
//
// A year-end balance within the zero tolerance counts as zero: it does not
// end the table and prints as $0.00, never as a negative amount.

#include "common/text/string_list.h"
#include "reports/writer/print_vars.h"

#include <QString>
#include <QStringList>

#include <vector>

class TBaseReport;
class TPropGO;
struct TcfDataRec;
class TYearArrObj;

inline const QString kAmortScheduleTitle = QStringLiteral("Amortization Schedule");
inline const QString kAmortTableTitle =
    QStringLiteral("Monthly Amortization Table with Yearly Total Paid and Loan Balance");

struct TAmortTableRow {
    int Year = 0;
    double Payment = 0;    // the year's debt service / 12
    double Principal = 0;  // / 12
    double Interest = 0;   // / 12
    double MtgIns = 0;     // monthly mortgage insurance of the year / 12
    double TotalPaid = 0;  // the debt service of years 1..Year
    double Balance = 0;    // at the end of the year
    // The line after the year in which a balloon pays the loan off: the
    // whole last payment with its principal and interest. The year's own
    // row then averages the year without the balloon.
    bool Balloon = false;
};

struct TAmortSchedule {
    int MtgNum = 0;
    QString SectionTitle;    // "<type description> <copy line>"
    StringList LeftLines;    // "label|value"
    StringList RightLines;   // "label|value"
    bool InvalidType = false;  // a type without loan data lines (message shown when printed)
    bool HasMtgIns = false;    // the "Mtg. Ins." column
    int YearCount = 0;         // N
    std::vector<TAmortTableRow> Rows;  // the printed rows (all-zero years left out)
    std::vector<QStringList> Cells;    // their texts, in the property's money format
};

// The longest term in whole years (30 when both are zero, at most 41), cut
// before the first year whose end balance of mortgage n is negative.
int GetAmortizationYearCount(const TcfDataRec& DR, const TYearArrObj& YAR, int n);

// The page of mortgage n (1 or 2) from the bundle's calculated arrays; false
// (nothing filled) when the mortgage's data is not valid. Texts in the
// property's money format.
bool BuildAmortizationSchedule(const TPropGO& GO, int n, TAmortSchedule& out);

// The table's cells of one row ("Year" first; "Mtg. Ins." only with HasMtgIns)
// in the money format of the moment.
QStringList AmortTableCells(const TAmortTableRow& row, bool hasMtgIns);
QStringList AmortTableHeaders(bool hasMtgIns);

// Selector 1 or 2: that mortgage; 3 (or more): mortgage 1, then mortgage 2. The bundle
// is recalculated first. The page record is not read.
void PrintAmortizationSchedule(int Selector, TBaseReport& R, TPropGO& GO, TPageRec& PageRec);

// The mortgage editors' print (installed into their print seam): the bundle
// recalculated under the printing flags the editor set, a report of its own
// with the schedule of the mortgage, then the preview. The option is not
// used. The preview is shown and the writer freed on every path; an exception
// goes on to the caller after that.
void PrintMtgAmortizationReport(int mtgSelector, int option, TPropGO& GO);
