#pragma once
// The property list: the tree PropTree on the "Select" page of the main
// window. It shows the rows of prTbl1 that pass the list's filter, in the
// order of cfRec.OrderBy, flat (cfShowOnlyParents) or with the copies of an
// address under its first row (cfShowParentAndChildren). Selecting an item
// makes that row the current property of the main window.
//
// The query behind the list is app/prop_tree_query.h. Every routine here
// works on the one main window (cfTabFm()); without it they do nothing.
// An item keeps its property's ID; its text and its data (TPropTreeObj, see
// itemObj) are made from its listed row when first asked for, and kept.
// A load reads the rows once, through the indexes made for the list, and
// keeps only what the items show; an item is made when it is first needed,
// so a list of 100,000 properties costs its query and the items in view
// until it shows. A shown list then makes the rest of its items in idle
// time, a step of some milliseconds at a time, so that the first End or
// Ctrl+A finds every item made.

#include "database/prop_filter.h"
#include "model/analysis_bundles.h"

#include <QString>

#include <cstdint>

class QTreeWidget;
class QWidget;
class QTreeWidgetItem;
class StringList;

// --- Loading ------------------------------------------------------------------

// Builds and opens the list query for the filter and refills the tree; the
// person and keyword boxes show the filter's names; the window is refreshed.
// Nothing while the main window is being destroyed.
void LoadPropTree(QTreeWidget* tree, const TcfPropFilter& filter);
// Fills the tree from the rows of the last list query. The list keeps the
// rows; the items of the first ones are made at once, the others as the view
// scrolls to them, as an item is selected by its ID (SelectPropTreeItemByID),
// as the list goes to its end or selects all (End, Ctrl+A), or ahead in idle
// time once the tree shows (a list read in part waits to be read whole).
void FillPropTreeFromQry(QTreeWidget* tree);
// Makes the items of every listed row (for commands that act on all of them).
void MakeAllPropTreeItems(QTreeWidget* tree);
// The next load reads only the first rows of its query (the start's first
// list: the window and the first property show before the rest is read).
// Until CompletePropTreeRows reads the whole list again (keeping the
// selection), the record count is that of the rows read; selecting an ID not
// read yet, scrolling to the end, typing to find, End, Ctrl+A and the commands
// that need every item read the whole list first.
void LimitNextPropTreeLoad(int rows);
void CompletePropTreeRows(QTreeWidget* tree);
// True while the last load has read only its first rows.
bool PropTreeRowsPending();
// LoadPropTree, then LocateAndShowProp with the ID.
void LoadPropTreeAndLocate(QTreeWidget* tree, qint64 id, const TcfPropFilter& filter);
// LoadPropTree, then the first property of the new list becomes current.
void LoadPropTreeAndSelect(QTreeWidget* tree, const TcfPropFilter& filter);
// LoadPropTreeAndSelect with the global filter cfPropFilter.
void ReloadPropTree(QTreeWidget* tree);
// Frees the item data of every item, then removes all items.
void ClearPropTree(QTreeWidget* tree);

// --- Showing a property ----------------------------------------------------------

// Positions the list's table on the ID (its first row when the ID is not
// there) and shows that property; an empty list only hides the labels.
void LocateAndShowProp(QTreeWidget* tree, qint64 id);
// Reads the property the table stands on (with its loans and picture), takes
// the undo copy, selects its item, recalculates and shows it.
void ShowPropPointedToByTbl1(QTreeWidget* tree);
// Reads the property the table stands on into the bundle and takes the undo copy.
void LoadAndShowPropPointedToByTbl1();
// Reads the property the table stands on into the bundle, nothing more.
void LoadPropPointedToByTbl1();
// With a non-empty list: the table on the ID (else its first row), then
// ShowPropPointedToByTbl1 / LoadPropPointedToByTbl1; the window is refreshed.
void ShowPropByID(qint64 id);
void LoadPropByID(qint64 id);
// The key the list's table stands on (0 for none).
qint64 PropTbl1CurrentID();

// --- Selection ---------------------------------------------------------------------

// Selects only the item of the ID (expanding its parent); changes no data.
void SelectPropTreeItemByID(QTreeWidget* tree, qint64 id);
// The body of the tree's change event.
void HandlePropTreeChange(QTreeWidget* tree);
// After a save: reloads the list (keeping the selected item) when a value
// the list sorts by differs between the bundle and its undo copy.
void CheckLoadPropTreeIfOrderByDblsChanged(QTreeWidget* tree, const TAllObj& ao, const TAllObj& origAO);
// One entry per selected item (address text, ID as the entry's object),
// sorted by text without regard to case, duplicates kept.
void GetSelectedPropIDSL(QTreeWidget* tree, StringList& list);
int GetSelectedPropCount(QTreeWidget* tree);
// The ID of the current item when it is selected, else of the first selected item; 0 for none.
qint64 GetSelectedPropID(QTreeWidget* tree);
// True (after the information message) when no item is selected.
bool CheckPropSelected(QTreeWidget* tree);
// Unselects all, selects the first top-level item, refreshes the window.
void SelectFirstProp(QTreeWidget* tree);
int GetPropTreeRecordCount();

// --- Items ---------------------------------------------------------------------------

// The data of an item (nullptr for none).
const TPropTreeObj* itemObj(const QTreeWidgetItem* item);
// The item's fields; for no item the ID is 0 and the texts are "???".
qint64 GetItemPropID(const QTreeWidgetItem* item);
QString GetItemAddress(const QTreeWidgetItem* item);
QString GetItemCloneDesc(const QTreeWidgetItem* item);
QString GetItemPropTypeStr(const QTreeWidgetItem* item);
QString GetItemAnalTypeStr(const QTreeWidgetItem* item);

// The list's tree, made by the window: its typing-to-find (keyboardSearch)
// looks through every listed row, not only the items made so far.
QTreeWidget* NewPropTreeWidget(QWidget* parent);

// Connects the tree's change event to HandlePropTreeChange and the list's
// menu commands ("Clear selections", "Select First Property") of the window.
void installPropTree();
