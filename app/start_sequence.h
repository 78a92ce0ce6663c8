#pragma once
// The program's start sequence, run once by the main window's start timer:
// the start-up checks (program files, database choice and opening, the local
// database check), the tabs, the samples for an empty database, the gate of
// the calculation, the first list load with its filter, the question left
// over from the V12.28 upgrade, and the window shown.

#include "app/db_select.h"
#include "model/property_enums.h"

#include <QString>

class TcfTabFm;

// The start's own state beside the window's flags.
struct TStartState {
    TStartupPgmChecks FPgmStartupChecksOK = stStartupPgmChecksNotOKNoMsg;
    bool FLoadingFirstProperty = false;
    TcfAnalType FLastAnalType = TcfAnalType::cfPurchase;
    bool FFinishedWithFormShow = false;
    int FOrigTFLeft = 0;
};
TStartState& startState();
void resetStartState();

// The sixteen steps; nothing when the window is being destroyed or the
// sequence has run before. A failed check halts the program.
void InitTabFmOnStartup(TcfTabFm& fm);

// True at once once the checks have passed in this run; otherwise
// CheckPgmFiles, then SelectAndOpenDatabase, and True when both passed.
bool RunStartupChecksOnce(TcfTabFm& fm);
// RunStartupChecksOnce (the close query, backup and restore ask it).
bool StartupChecksPassed(TcfTabFm& fm);

// The steps.
void InitMainFormTabs(TcfTabFm& fm);
void ImportSamplesIfNoProperties(TcfTabFm& fm);
void SelectInitialAnalTypeFilter(TcfTabFm& fm, const QString& analTypeText, TcfAnalType analType);
void AskV1228PortfolioQuestion(TcfTabFm& fm);
// The Network menu's two items enabled and connected (once).
void ConnectNetworkMenu(TcfTabFm& fm);
// "Edit Network Settings": the settings, then the database chosen and opened
// again and the list reloaded; a failed choice halts the program.
void EditNetworkSettingsCommand(TcfTabFm& fm);
// The sample properties imported again (properties at the sample addresses
// replaced after "Import Sample Properties", or at once with consent) and
// the list's first item selected.
void ImportSamplesAndRefresh(TcfTabFm& fm, bool consentGiven = false);
