#pragma once
// The property list's commands that change which properties exist: adding a
// new property, copying the selected one to a new address or under its own
// address, the Actual/Proforma pair, and deleting the selected properties.
//
// Each change to the database is one transaction on the main connection: a
// copy (the source's copy fields, the new row, its loans and pictures), a
// renumbering of copies, a delete of the whole selection (rows, loans,
// pictures and the clearing of a row left alone at its address). A failure
// rolls everything back and is told once ("Error: ..."); the property in
// memory stays as it was. In cloud read-only mode the commands do nothing.
//
// The routines work on the one main window (cfTabFm()); without it, or
// before it has its bundles, they do nothing. The callers have saved a
// changed property first (SaveChangesBeforeAction).

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class SqliteDb;
class StringList;

// The copy values.
inline constexpr int kNewCopyIndex = 9999;
// The written help of the copy questions: a property with copies, a property
// without copies, a copy, and the Actual/Proforma pair.
inline constexpr int CopyWithCopiesHelpTopic = 1289;
inline constexpr int CopyPropertyHelpTopic = 1290;
inline constexpr int CopyOfCopyHelpTopic = 1291;
inline constexpr int ActualProformaHelpTopic = 1276;

inline QString OriginalCopyDesc() { return QStringLiteral("Original"); }
inline QString ActualCopyDesc() { return QStringLiteral("Actual"); }
inline QString ProformaCopyDesc() { return QStringLiteral("Proforma"); }

// Adds a new property: "Address and Description", then "Defaults" (not for
// fix and flip and quick analysis, which show the new-property notice
// instead), the new row, the list reloaded on it.
void HandleNewBtnClick(QTreeWidget* tree);
// The copy command: one selected item; the three-ways (single property) or
// two-ways (a parent or a copy) question, then the chosen copy.
void HandleCopyBtnClick(QTreeWidget* tree);
// Asks, then makes the pair; "Help" asks again after the help.
void AskCreateActualProformaPair(QTreeWidget* tree);
// The current property becomes "Actual" (index 0) and gets the copy "Proforma".
bool CreateActualProformaPair(QTreeWidget* tree);

// After sliding: the changed property saved as a new copy under its address
// (its description asked), the source row put back as it was (undo), the
// copies renumbered. A failed copy is told once and the source shown again.
bool CloneChangedProperty(QTreeWidget* tree);

// Asks for a copy description that no property at the address has (ignoring
// case); False when the user gives up.
bool AskCloneDesc(const QString& address, QString& desc);
// Writes the current property as a new copy at its address (description desc,
// index kNewCopyIndex) with the source's loans and pictures; the source row
// becomes "Actual" (pair tag "Actual" with desc "Proforma") or, when it had
// no description, "Original". One transaction; newID is the new row's key.
// loansAsShown: the copy's loans are the current property's as they stand in
// memory (a slid copy), not the source's stored rows.
bool CopyPropUnderAddress(const QString& pairTag, const QString& desc, qint64& newID, bool loansAsShown = false);
// Gives the copies under the item's parent the indexes 1, 2, ... in tree
// order, in one transaction. A top-level item changes nothing.
bool RenumberCopies(QTreeWidgetItem* item);

// One copy field of one row (inside the caller's transaction when there is one).
bool UpdateCloneIndexInDB(SqliteDb& db, qint64 id, int value);
bool UpdateCloneDescInDB(SqliteDb& db, qint64 id, const QString& value);
// When exactly one row is left at the address, its copy fields become "" and 0.
bool CheckClearChildlessParentCloneData(SqliteDb& db, const QString& address);

// Confirms and deletes the selected items' properties with their loans and
// pictures, and clears the copy fields of a row left alone at an address,
// all in one transaction; then the comparison drops them
// (windowTargets().ClearGroupIfPropsDeleted) and the list is reloaded on its
// first property. The confirmation names the selected item, whichever
// property is current. deleted (when given) receives the deleted entries.
// Every delete trigger (button, menus, Delete key) comes here.
void DeleteSelectedProperties(QTreeWidget* tree, StringList* deleted = nullptr);
