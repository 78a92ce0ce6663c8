#pragma once
// The buttons of the page shown while the property list is empty
// ("NoPropsTab"): add a property, import the samples, import a "qadb" file,
// show all analysis types.

class TcfTabFm;

// Connects the buttons whose commands exist: "ProShowAllPropsBtn" to
// ShowAllAnalysisTypes. Once, in the window's set-up.
void installNoPropsButtons(TcfTabFm& fm);
