#pragma once
// The seam between the mortgage editors and the windows around them: the
// amortization-schedule report and the main window's amortization-printing
// fields. (The main window's mortgage button calls the editors' Execute
// operations and makes the guarded write itself.)
//
// Each call has a headless default; the app installs the real ones (the report
// once it exists, the state record's two fields), tests install their own. resetMortgageEditorServices() restores
// every default and clears what the defaults recorded.

#include "model/mortgage_record.h"

#include <functional>
#include <vector>

class TPropGO;

struct MortgageEditorServices {
    // Prints the amortization schedule of the bundle's mortgage (selector 1
    // or 2, 3 and above for both; the editors pass 0 as the option) and shows
    // the preview. Default: the request is recorded (recordedAmortPrints()).
    std::function<void(int mtgSelector, int option, TPropGO& go)> printMtgAmortization;
    // Sets the main window's PrintingAmortTable and PrintingAmortTableYears
    // (while printing, the period routine projects that many years).
    // Default: kept in amortTablePrinting().
    std::function<void(bool printing, int years)> setAmortTablePrinting;
};

MortgageEditorServices& mortgageEditorServices();
void resetMortgageEditorServices();

// The two printing fields as the default setAmortTablePrinting keeps them.
struct AmortTablePrintingState {
    bool PrintingAmortTable = false;
    int PrintingAmortTableYears = 0;
};
AmortTablePrintingState& amortTablePrinting();

// One request that the default printMtgAmortization recorded: its arguments,
// the printing fields at the time and the mortgage(s) of the bundle.
struct AmortPrintRecord {
    int mtgSelector = 0;
    int option = 0;
    bool printingAmortTable = false;
    int printingAmortTableYears = 0;
    TMortgage mtg1;
    TMortgage mtg2;
};
std::vector<AmortPrintRecord>& recordedAmortPrints();

// Wrappers that fall back to the defaults when a test emptied a function.
void PrintMtgAmortization(int mtgSelector, int option, TPropGO& go);
void SetAmortTablePrinting(bool printing, int years);
