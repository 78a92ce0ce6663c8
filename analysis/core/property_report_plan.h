#pragma once
// What a "Print Reports" run prints, decided without widgets: the dialog's
// choices and a few facts of the property go in, the ordered list of section
// calls comes out. The run (print_run.h) walks the list; the dialog
// (print_form.h) only gathers the choices.
//
// The order is fixed: cover page, photo pages, one annual report per chosen
// year, the spreadsheet sections (all with the chosen years), rent roll,
// property details, amortization schedule, then the cash flow, equity and
// comparison charts.

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

enum class TPropReportSection {
    CoverPage,
    PropertyPhotos,
    AnnualReport,
    SpreadsheetSection,
    RentRoll,
    PropertyDetails,
    AmortizationSchedule,
    CashFlowChart,
    EquityChart,
    ComparisonChart,
};
inline constexpr int kPropReportSectionCount = 10;

// The spreadsheet sections in print order: Investment Summary, Financing,
// Before-tax Cash Flow, After-tax Cash Flow, After-tax Proceeds, Equity,
// Indicators, Return on Investment.
inline constexpr int kSpreadsheetSectionCount = 8;
inline constexpr int kAfterTaxCashFlowSection = 3;
inline constexpr int kAfterTaxProceedsSection = 4;

// The options the annual report of one year reads (copied into cfRec before
// each annual report prints).
struct TAnnualReportOptions {
    bool Amenities = false;
    bool PhysicalData = false;
    bool IncExpRehabDetails = false;
    bool MonthlyValues = false;
    bool ApodROI = false;
    bool ApodROIUseInitialInvestment = false;
    bool ApodProceeds = false;
};

// The dialog's choices as the run needs them. Each "enabled" flag is the
// state of the box's control (a disabled box prints nothing even when checked).
struct TPropReportChoices {
    bool CoverPage = false;
    QString Heading;
    QStringList SubHeadings;
    bool AdditionalPhotos = false;
    bool AnnualReport = false;
    QList<int> ApodYears;         // checked year items, ascending
    TAnnualReportOptions Annual;  // Annual.ApodROI: the RoiCB box as checked
    std::array<bool, kSpreadsheetSectionCount> Spreadsheet{};
    QList<int> SpreadsheetYears;  // checked year items, ascending
    bool RentRollMonths = false;
    bool RentRollEnabled = false;
    QStringList RentRollCheckedMonths;  // texts of the checked months, in list order
    bool PropDetails = false;
    bool PropDetailsEnabled = true;
    bool AmortizationSchedule = false;
    bool CashFlowChart = false;
    bool EquityChart = false;
    bool ComparisonChart = false;
    int ChartYears = 5;
    bool BWChart = true;
};

// What the plan needs to know of the property.
struct TPropReportFacts {
    bool Buyer = true;        // AnalTypeIsBuyer
    bool HidesTaxes = false;  // GetAnalHidesTaxes
    bool Mtg1Valid = false;   // MtgDataValidNoMsg for mortgage 1
};

struct TPropReportCall {
    TPropReportSection Section = TPropReportSection::CoverPage;
    int Year = 0;                 // the annual report's year
    int SpreadsheetSection = -1;  // 0..7 for a spreadsheet section
    QList<int> Years;             // the spreadsheet years
    QStringList Months;           // the rent roll's months
    int ChartYears = 0;           // the charts' number of years
    TAnnualReportOptions Annual;  // the annual report's options
};

// The selection test: at least one report box checked and enabled (the
// after-tax spreadsheet boxes not counted when the analysis hides taxes), or
// at least one rent-roll month checked.
bool PropReportSelected(const TPropReportChoices& choices, const TPropReportFacts& facts);

// The ordered section calls of one run (empty when nothing would print).
QList<TPropReportCall> PropertyReportPlan(const TPropReportChoices& choices, const TPropReportFacts& facts);

// "Cover Page", "Annual Report, Year 3", "Spreadsheet Section 2" ...: a name
// of one call for messages and tests.
QString PropReportCallName(const TPropReportCall& call);
