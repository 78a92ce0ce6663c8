#pragma once
// The buttons of the page shown while the property list is empty
// ("NoPropsTab"): add a property, import the samples, import a "qadb" file,
// show all analysis types.

class TcfTabFm;

// Connects "ProShowAllPropsBtn" to ShowAllAnalysisTypes. Once, in the
// window's set-up. "ProSampleBtn" and "ProImportBtn" are bound with the
// data-file commands (app/data_file_commands.h).
void installNoPropsButtons(TcfTabFm& fm);
