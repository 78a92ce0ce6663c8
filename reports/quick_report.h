#pragma once
// The one-page quick analysis report of the main window's current property
// for one year: the title "Quick Analysis for <address>, Year <y>", the
// "Input Data" section in two columns, and below it "Annual Cash Flow Before
// Tax" and "Before Tax Indicators" side by side from the same top, then the
// page footer. It reads the model only (the property, its month and year
// arrays); the caller has the property calculated.

class TAllObj;
class TBaseReport;
class TYearArrObj;

// The report into R (one page); Year is brought into 1..41.
void PrintQuickAnalysisPage(TBaseReport& R, int Year, const TAllObj& AO, const TYearArrObj& YAR);
// Prints the report and shows it. A failure while printing or showing it shows
// "Exception: PrintQuickAnalysisReport" with its reason; the report is freed
// and nothing is shown.
void PrintQuickAnalysisReport(int Year, TAllObj& AO, TYearArrObj& YAR);
