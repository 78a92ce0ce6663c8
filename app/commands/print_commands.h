#pragma once
// The print command of the main window (the print button and File > Print):
// the report is chosen by the page shown and the selection of the property
// list. The comparison's reports, the fix-and-flip reports and forms and the
// quick analysis's print through windowTargets(); a missing one does nothing.

class TcfTabFm;

// The comparison while the "Compare" page shows more than one property in it;
// otherwise by the number of selected properties: none -> the no-selection
// message only, one -> the single-property reports, more -> the comparison.
void PrintCommand(TcfTabFm& fm);
// Unless the user cancels at the blank-user-data question: the comparison's
// print dialog, then a fresh calculation.
void PrintComparison(TcfTabFm& fm);
// Unless the user cancels there: by the top page, the fix-and-flip choice,
// the quick-analysis choice or the "Print Reports" dialog, then a fresh
// calculation.
void PrintSingleProperty(TcfTabFm& fm);
// Only while the current user's report data is blank: "Blank User Data".
// True when the user cancelled (nothing is printed).
bool AskBlankUserData();
void PrintFixFlipChoice(TcfTabFm& fm);
void PrintQuickAnalysisChoice(TcfTabFm& fm);
// The user's name and address for the reports, then the window refreshed.
void EditUserInfo();
void EditUserInfoAndRefresh();
