#pragma once
// The seam between the income editors and the windows around them: the
// rent-roll print dialog and the training videos, both of the main window's
// side. The app installs the real ones; tests install their own or read what
// the defaults recorded. resetIncomeEditorServices() restores the defaults and
// clears the records.

#include "model/property.h"

#include <QString>

#include <functional>
#include <vector>

class TAllObj;

struct IncomeEditorServices {
    // The rent-roll print dialog on the bundle (the user picks the months).
    // Default: the request is recorded (recordedRentRollPrints()).
    std::function<void(TAllObj& ao)> printRentRoll;
    // Opens a training video by name. Default: the name is recorded.
    std::function<void(const QString& videoName)> showHelpVideo;
};

IncomeEditorServices& incomeEditorServices();
void resetIncomeEditorServices();

// One request the default printRentRoll recorded: the bundle's property as it
// was handed over, and whether its year arrays held valid results.
struct RentRollPrintRecord {
    TProperty prop;
    bool resultsValid = false;
};
std::vector<RentRollPrintRecord>& recordedRentRollPrints();
std::vector<QString>& recordedIncomeHelpVideos();
// The folder the rent-roll export last wrote into (empty at start).
QString& rentRollExportDir();

// The calls through the seam, with the defaults when a test emptied one.
void ExecuteSelPrintRentRoll(TAllObj& ao);
void ShowIncomeHelpVideo(const QString& videoName);
