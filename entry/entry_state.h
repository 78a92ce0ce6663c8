#pragma once
// The main-window state that the data-entry layer reads and writes: the
// property-update flag, the import block, the list's record count, the page
// indexes of the notebooks and the shared track-bar position (TEntryState),
// and the window's flags that decide whether a change is the user's
// (TEntryFlags).
//
// The session works through the Ref forms, which point at the fields: by
// default at a record of its own, in the program at the main window's state
// record and the window's own fields, so both always see the same values.

#include <QString>

#define QA_ENTRY_STATE_FIELDS(X)                                                           \
    X(bool, SavingData, false)                      /* between Begin- and EndPropUpdate */ \
    X(bool, BlockSaveDataToDiskDuringImport, false) /* a data-file import runs */          \
    X(int, PropTreeRecordCount, 0)                  /* properties in the list */           \
    X(int, LastDataEntryNotebookTabIndex, 0)                                               \
    X(int, ThisDataEntryNotebookTabIndex, 0)                                               \
    X(int, LastAnalysisNotebookTabIndex, 0)                                                \
    X(int, ThisAnalysisNotebookTabIndex, 0)                                                \
    X(int, LastFixFlipNotebookTabIndex, 0)                                                 \
    X(int, ThisFixFlipNotebookTabIndex, 0)                                                 \
    X(int, TrackbarPos, 2) /* p means p x 5 years */

#define QA_ENTRY_FLAG_FIELDS(X)                      \
    X(bool, FFormShown, false)                       \
    X(bool, FLoadingEdits, false)                    \
    X(bool, FRBClickBlocked, false)                  \
    X(bool, FLoadingInputTab, false)                 \
    X(bool, FSettingMainTabControlIndex, false)      \
    X(bool, FDestroyingCFTabsFm, false)              \
    X(bool, FInitialized, false)                     \
    X(bool, FSpinboxChanging, false)                 \
    X(bool, FSavingBuyerMtg, false)                  \
    X(int, FLastBuyerMtgTabIndex, 0)                 \
    X(bool, FSavingSellerMtg, false)                 \
    X(int, FLastSellerMtgTabIndex, 0)                \
    X(QString, FOrigComboText, {})                   \
    X(bool, FForceSellerMtgHistoryValid, false)      \
    X(int, FExpItmTabYear, 1)

#define QA_ENTRY_VALUE_FIELD(type, name, init) type name = init;
#define QA_ENTRY_POINTER_FIELD(type, name, init) type* name = nullptr;
#define QA_ENTRY_BIND_FIELD(type, name, init) name = &s.name;

struct TEntryState {
    QA_ENTRY_STATE_FIELDS(QA_ENTRY_VALUE_FIELD)
};

struct TEntryFlags {
    QA_ENTRY_FLAG_FIELDS(QA_ENTRY_VALUE_FIELD)
};

// Pointers at the fields of a state; every one must be set.
struct TEntryStateRef {
    QA_ENTRY_STATE_FIELDS(QA_ENTRY_POINTER_FIELD)
    TEntryStateRef() = default;
    explicit TEntryStateRef(TEntryState& s) { QA_ENTRY_STATE_FIELDS(QA_ENTRY_BIND_FIELD) }
};

struct TEntryFlagsRef {
    QA_ENTRY_FLAG_FIELDS(QA_ENTRY_POINTER_FIELD)
    TEntryFlagsRef() = default;
    explicit TEntryFlagsRef(TEntryFlags& s) { QA_ENTRY_FLAG_FIELDS(QA_ENTRY_BIND_FIELD) }
};

#undef QA_ENTRY_VALUE_FIELD
#undef QA_ENTRY_POINTER_FIELD
#undef QA_ENTRY_BIND_FIELD
