#pragma once
// Entry points of the data-entry work that the main window's frame calls.
// Each one is a seam that the data-entry issues fill: until then it does
// nothing and gives the neutral result. IgnoreControlChange is already real.

class QTreeWidget;
class TAllObj;
class TProperty;

// Moves the focus off the edits, then SaveChangesIfChanged. (Data entry fills it.)
void SaveChangesBeforeAction(QTreeWidget* tree);
// Saves the current property when it changed. (Data entry fills it.)
void SaveChangesIfChanged();
// Moves the page's edits in, recalculates and writes when changed. (Data entry fills it.)
void WriteEditsAndRecalcIfChanged(bool flag);
// Copies the property into the undo bundle. (Data entry fills it.)
void SaveUndoSnapshot(TProperty& prop, TAllObj& undo);
// Clears the changed marks of the property and its picture. (Data entry fills it.)
void ClearPropChanged();
// Sets the six year track bars and their labels from cfRec.TrackbarPos. (Data entry fills it.)
void SyncYearTrackBars();

// True while change events must be ignored: the main window not shown yet,
// edits or an input page being loaded, radio-button clicks blocked, or a
// property being written (cfRec.SavingData). True without a main window.
bool IgnoreControlChange();
