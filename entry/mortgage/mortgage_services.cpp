/*
 * Lets the mortgage editors request an amortization schedule and set its printing fields without
 * knowing who carries that out. The two wrappers run the installed function or, when it is empty,
 * a default that records the request or keeps the fields. The installed functions, fields and
 * records are program-wide statics built on first use.
 */
#include "entry/mortgage/mortgage_services.h"

#include "common/reset_list.h"
#include "model/analysis_bundles.h"
#include "model/property.h"

namespace {

void recordAmortPrint(int mtgSelector, int option, TPropGO& go) {
    AmortPrintRecord r;
    r.mtgSelector = mtgSelector;
    r.option = option;
    // Copied now because a caller may clear the fields after printing; a setter installed in place
    // of the default leaves these values unchanged.
    r.printingAmortTable = amortTablePrinting().PrintingAmortTable;
    r.printingAmortTableYears = amortTablePrinting().PrintingAmortTableYears;
    // Without a property the request is still recorded, with default mortgages. Selector 1 also
    // copies mortgage 2.
    if (go.Prop) {
        r.mtg1 = go.Prop->DR.cfMtgArr[1];
        r.mtg2 = go.Prop->DR.cfMtgArr[2];
    }
    recordedAmortPrints().push_back(r);
}

void keepAmortTablePrinting(bool printing, int years) {
    amortTablePrinting().PrintingAmortTable = printing;
    amortTablePrinting().PrintingAmortTableYears = years;
}

MortgageEditorServices defaults() {
    MortgageEditorServices s;
    s.printMtgAmortization = recordAmortPrint;
    s.setAmortTablePrinting = keepAmortTablePrinting;
    return s;
}

}  // namespace

MortgageEditorServices& mortgageEditorServices() {
    static MortgageEditorServices s = defaults();
    return s;
}

AmortTablePrintingState& amortTablePrinting() {
    static AmortTablePrintingState s;
    return s;
}

std::vector<AmortPrintRecord>& recordedAmortPrints() {
    static std::vector<AmortPrintRecord> v;
    return v;
}

void resetMortgageEditorServices() {
    // Assigned in place, so references obtained earlier stay valid.
    mortgageEditorServices() = defaults();
    amortTablePrinting() = AmortTablePrintingState{};
    recordedAmortPrints().clear();
}

void PrintMtgAmortization(int mtgSelector, int option, TPropGO& go) {
    const auto& f = mortgageEditorServices().printMtgAmortization;
    if (f)
        f(mtgSelector, option, go);
    else
        recordAmortPrint(mtgSelector, option, go);
}

void SetAmortTablePrinting(bool printing, int years) {
    const auto& f = mortgageEditorServices().setAmortTablePrinting;
    if (f)
        f(printing, years);
    else
        keepAmortTablePrinting(printing, years);
}

namespace {
const ResetRegistration kResets{"mortgageEditorServices", resetMortgageEditorServices, ResetStage::Services};
}  // namespace
