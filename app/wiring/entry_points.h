#pragma once
// Entry points of the data-entry work that the main window's frame calls.
// They go to the window's data-entry session (app/wiring/main_window_entry.h);
// before the window has made its bundles they do nothing.

class QTreeWidget;
class TAllObj;
class TProperty;

// Moves the focus off the edits, then SaveChangesIfChanged. False when the
// save failed: its message has been shown, the edits and marks are kept, and
// the caller must not load another property over them.
bool SaveChangesBeforeAction(QTreeWidget* tree);
// Saves the current property when it changed; false when the save failed.
bool SaveChangesIfChanged();
// Moves the edits of a page in (the last page shown when useLastTab, else the
// page now selected), recalculates and writes when the property changed.
// False when the write failed (the edits and marks are kept).
bool WriteEditsAndRecalcIfChanged(bool useLastTab);
// Copies the property into the undo bundle.
void SaveUndoSnapshot(TProperty& prop, TAllObj& undo);
// Clears the changed marks of the property and its picture.
void ClearPropChanged();
// Sets the six year track bars and their labels from cfRec.TrackbarPos.
void SyncYearTrackBars();

// True while change events must be ignored: the main window not shown yet,
// edits or an input page being loaded, radio-button clicks blocked, or a
// property being written (cfRec.SavingData). True without a main window.
bool IgnoreControlChange();
