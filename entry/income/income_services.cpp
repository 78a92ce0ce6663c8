/*
 * Sends rent-roll printing and help videos through replaceable function slots. The slots and the
 * record lists are function-local statics, built on first use. When a slot is empty, the two
 * calling functions fall back to the recorders, whose lists grow until the reset empties them.
 */
#include "entry/income/income_services.h"

#include "common/reset_list.h"
#include "model/analysis_bundles.h"
#include "model/result_arrays.h"

namespace {

void recordPrint(TAllObj& ao) {
    RentRollPrintRecord r;
    // Without a property the request is still recorded, with a default TProperty.
    if (ao.Prop)
        r.prop = *ao.Prop;
    r.resultsValid = ao.YAR && ao.YAR->ResultsValid;
    recordedRentRollPrints().push_back(std::move(r));
}

void recordVideo(const QString& videoName) { recordedIncomeHelpVideos().push_back(videoName); }

IncomeEditorServices defaults() {
    IncomeEditorServices s;
    s.printRentRoll = recordPrint;
    s.showHelpVideo = recordVideo;
    return s;
}

}  // namespace

IncomeEditorServices& incomeEditorServices() {
    static IncomeEditorServices s = defaults();
    return s;
}

std::vector<RentRollPrintRecord>& recordedRentRollPrints() {
    static std::vector<RentRollPrintRecord> v;
    return v;
}

std::vector<QString>& recordedIncomeHelpVideos() {
    static std::vector<QString> v;
    return v;
}

QString& rentRollExportDir() {
    static QString dir;
    return dir;
}

void resetIncomeEditorServices() {
    incomeEditorServices() = defaults();
    rentRollExportDir().clear();
    recordedRentRollPrints().clear();
    recordedIncomeHelpVideos().clear();
}

void ExecuteSelPrintRentRoll(TAllObj& ao) {
    // Held by reference, not copied: the called function must not replace its own slot while it
    // runs.
    const auto& f = incomeEditorServices().printRentRoll;
    if (f)
        f(ao);
    else
        recordPrint(ao);
}

void ShowIncomeHelpVideo(const QString& videoName) {
    const auto& f = incomeEditorServices().showHelpVideo;
    if (f)
        f(videoName);
    else
        recordVideo(videoName);
}

namespace {
const ResetRegistration kResets{"incomeEditorServices", resetIncomeEditorServices, ResetStage::Services};
}  // namespace
