#pragma once
// The main-window state that the data-entry layer reads and writes: the
// property-update flag, the import block, the list's record count, the page
// indexes of the notebooks and the shared track-bar position. The main
// window keeps one of these for the life of the program.

#include <cstdint>

struct TEntryState {
    bool SavingData = false;                       // between BeginPropUpdate and EndPropUpdate
    bool BlockSaveDataToDiskDuringImport = false;  // a data-file import runs
    int PropTreeRecordCount = 0;                   // properties in the list; 0: none to write
    int LastDataEntryNotebookTabIndex = 0;
    int ThisDataEntryNotebookTabIndex = 0;
    int LastAnalysisNotebookTabIndex = 0;
    int ThisAnalysisNotebookTabIndex = 0;
    int LastFixFlipNotebookTabIndex = 0;
    int ThisFixFlipNotebookTabIndex = 0;
    int TrackbarPos = 2;  // p means p x 5 years
};
