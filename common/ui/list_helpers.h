#pragma once
// List box (lb), tree view (tv, tl), tab control (tc) and combo box (co)
// helpers: one look and one way of filling, searching and selecting across
// every dialog and page.
//
// List boxes are QListWidget, trees QTreeWidget (two levels: top items and
// their children), tab controls QTabWidget, combo boxes QComboBox. An item's
// object is a QVariant in Qt::UserRole. Fonts are pixel sizes.
//
// A combo box filled here ends with the blank item "\t"; the separator item
// "----------------------" divides groups. While the program itself changes a
// combo box, coOnChangeBlocked is set and the forms' change handlers skip.

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Choice types of the combo and tree helpers (no routine here takes them).
enum class TcoPickEdit { coAllowPick, coAllowEdit };
using enum TcoPickEdit;
enum class TcoAutoDropDown { coAutoDropDown, coNotAutoDropDown };
using enum TcoAutoDropDown;
enum class TcoForceInitTxt { coIgnoreInitTxt, coForceInitTxt, coFindInitTxt, coItem0 };
using enum TcoForceInitTxt;
enum class TtvAddInsert { tvAdd, tvInsert };
using enum TtvAddInsert;

inline const QString coBlankItem = QStringLiteral("\t");
inline const QString coSeparatorItem = QStringLiteral("----------------------");

// --- List boxes --------------------------------------------------------------

void lbSetItemFont(QListWidgetItem* item);
bool lbIsEmpty(const QListWidget* lb);
void lbClear(QListWidget* lb);
void lbBeginUpdate(QListWidget* lb);
void lbEndUpdate(QListWidget* lb);
// -1 for an empty list; with multiple selection the first selected (-1 when
// none); otherwise the current row.
int lbGetSelectedIndex(const QListWidget* lb);
int lbGetItemIndex(const QListWidget* lb);
QString lbGetSelectedStr(const QListWidget* lb);
void lbSelectStr(QListWidget* lb, const QString& text);
void lbUnselect(QListWidget* lb);
void lbSelectFirst(QListWidget* lb);
void lbSelectIndex(QListWidget* lb, int index);
void lbAddStr(QListWidget* lb, const QString& text);
void lbAddStrObj(QListWidget* lb, const QString& text, const QVariant& obj);
bool lbContainsStr(const QListWidget* lb, const QString& text);
void lbCheckItem(QListWidget* lb, int index);
void lbUncheckItem(QListWidget* lb, int index);
bool lbItemIsChecked(const QListWidget* lb, int index);
int lbGetCheckedCount(const QListWidget* lb);

// --- Tree views --------------------------------------------------------------

void tvBeginUpdate(QTreeWidget* tv);
void tvEndUpdate(QTreeWidget* tv);
void tvClear(QTreeWidget* tv);
int tvGetItemCount(const QTreeWidget* tv);
int tvGetSelectedCount(const QTreeWidget* tv);
QTreeWidgetItem* tvGetFirstSelectedItem(const QTreeWidget* tv);
// The tree's current item, else the first selected one.
QTreeWidgetItem* tvGetSelected(const QTreeWidget* tv);
bool tvHasSelected(const QTreeWidget* tv);
// Null for a top item; for a null item, null and "tlGetParentOfItem, Item is nil".
QTreeWidgetItem* tlGetParentOfItem(QTreeWidgetItem* item);
QTreeWidgetItem* tvGetFirstChildOrSelf(QTreeWidgetItem* item);
QTreeWidgetItem* tvGetNextSibling(QTreeWidgetItem* item);
bool tvIsTopLeaf(const QTreeWidgetItem* item);
bool tvIsTopParent(const QTreeWidgetItem* item);
bool tvIsLevel2(const QTreeWidgetItem* item);
void tvSelectAll(QTreeWidget* tv);
void tvUnselectAll(QTreeWidget* tv);
void tvSelectOnly(QTreeWidget* tv, QTreeWidgetItem* item);
void tvSelectOnlyIndex(int index, QTreeWidget* tv);
void tvSelectFirstOnly(QTreeWidget* tv);
void tvSetItemFont(QTreeWidgetItem* item);
void tvSetAllItemsFont(QTreeWidget* tv);
// Bold; a null item shows "tvSetItemBold, Item = nil".
void tvSetItemBold(QTreeWidgetItem* item);
QTreeWidgetItem* tvAddItem(QTreeWidget* owner, const QString& text, const QVariant& obj = {});
QTreeWidgetItem* tvAddItem(QTreeWidgetItem* owner, const QString& text, const QVariant& obj = {});
QTreeWidgetItem* tvAddChild(QTreeWidgetItem* parent, const QString& text, const QVariant& obj = {});
// One call per line of a flat list of leveled lines (level 1 or 2); the caller
// keeps the four state variables across the calls.
void tvAddItemAtLevel(const QString& text, const QVariant& obj, int level, int& currentLevel, QTreeWidget* tv,
                      bool& topAdded, QTreeWidgetItem*& topItem, QTreeWidgetItem*& lastItem);
void tvExpandAll(QTreeWidget* tv);
void tvExpandParent(QTreeWidgetItem* item);

// --- Tab controls ------------------------------------------------------------

int tcGetTabIndex(const QTabWidget* tc);
bool tcIsActiveTab(const QTabWidget* tc, int index);
void tcShowTabStrip(bool show, QTabWidget* tc);
void tcBeginUpdate(QTabWidget* tc);
void tcEndUpdate(QTabWidget* tc);
void tcShowTab(QTabWidget* tc, int index);
void tcHideTab(QTabWidget* tc, int index);
bool tcTabIsVisible(const QTabWidget* tc, int index);
void tcSelectFirstVisibleTab(QTabWidget* tc);
// Hides the tab; when it was the active one, the first visible tab is selected.
void tcHideTabSelectVisible(QTabWidget* tc, int index);
// A hidden tab is not selected: "Error: tcSelectTab, TabIndex %d is not visible".
void tcSelectTab(QTabWidget* tc, int index);
void tcShowAndSelectTab(QTabWidget* tc, int index);
void tcSetTabText(QTabWidget* tc, int index, const QString& text);
void tcSetTabFont(QTabWidget* tc, int index);
void tcSetStdTabFonts(QTabWidget* tc);

// --- Combo boxes -------------------------------------------------------------

extern bool coOnChangeBlocked;
extern QString coSavedSelText;
// Both globals back to their start values (fixtures).
void resetComboGlobals();

QString coGetSelText(const QComboBox* co);
void coSaveSelText(const QComboBox* co);
// Selects the item (case of a to z ignored) and focuses the combo box. A
// non-blank text that is not among the items is added before the blank item
// and selected, and the result is False; a blank one selects the first item.
bool coSelectStr(QComboBox* co, const QString& text);
void coSelectFirst(QComboBox* co);
int coIndexOf(const QComboBox* co, const QString& text);
void coSetItemFont(QComboBox* co, int index);
void coSetAllItemsFont(QComboBox* co);
void coClear(QComboBox* co);
void coAddStr(QComboBox* co, const QString& text);
void coFinishItems(QComboBox* co, const QString& textToSelect);
void coLoadFromText(QComboBox* co, const QString& items, const QString& textToSelect);
void coLoadFromArr(QComboBox* co, const QStringList& items, const QString& textToSelect);
void coDeleteStr(QComboBox* co, const QString& text);
void coDeleteFirst(QComboBox* co);
void coDeleteLast(QComboBox* co);
// When the blank item is selected: the remembered text again, and True.
bool coRevertIfBlankItem(QComboBox* co);
// True when nothing really changed (also when the separator was picked and
// the previous text is selected again); False for a real new choice.
bool coRejectSeparator(QComboBox* co, const QString& previousText);
// Asks 'Change "<description>" ;from "<previous>" ;to "<new>" ?' unless the
// previous text is blank; on No the previous text is selected again.
bool coConfirmChange(QComboBox* co, const QString& description, const QString& previousText);
void coBlockOnChange();
void coUnblockOnChange();
