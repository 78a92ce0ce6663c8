/*
 * Helpers for list boxes, two-level trees, tab controls and combo boxes that mostly accept a null
 * control and then do nothing or return an empty result. Tree functions that visit many items
 * share one walk over top items and their children, so deeper items are outside their reach. Combo
 * loading runs through loadItems and coFinishItems, which append a hidden blank item as the last
 * row; selecting and inserting text rely on that position. Two globals, a blocking flag and one
 * saved selection text, are shared by all combos and cleared through the reset registration at the
 * end. The begin and end update calls simply switch painting off and on, without counting nested
 * pairs.
 */
#include "common/ui/list_helpers.h"

#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "common/ui/form_helpers.h"

#include <QComboBox>
#include <QListView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The combo must not be null; coIndexOf checks that before calling.
QStringList comboTexts(const QComboBox* co) {
    QStringList out;
    for (int i = 0; i < co->count(); ++i)
        out << co->itemText(i);
    return out;
}

// The list must not be null; lbContainsStr checks that before calling.
QStringList listTexts(const QListWidget* lb) {
    QStringList out;
    for (int i = 0; i < lb->count(); ++i)
        out << lb->item(i)->text();
    return out;
}

bool multiSelect(const QListWidget* lb) {
    // Other modes, ContiguousSelection included, are handled through the current row.
    const auto m = lb->selectionMode();
    return m == QAbstractItemView::MultiSelection || m == QAbstractItemView::ExtendedSelection;
}

// The list shows check boxes when its items carry a check state.
bool showsCheckboxes(const QListWidget* lb) {
    // An item has no valid check state until one is set, so a single item that was checked or
    // unchecked makes the whole list count as one with check boxes.
    for (int i = 0; i < lb->count(); ++i)
        if (lb->item(i)->data(Qt::CheckStateRole).isValid())
            return true;
    return false;
}

// Gives nullptr for a null list and for an index outside 0..count-1, so callers need only test the
// result.
QListWidgetItem* validItem(const QListWidget* lb, int index) {
    return lb && index >= 0 && index < lb->count() ? lb->item(index) : nullptr;
}

// The two levels in order: each top item followed by its children.
template <typename F>
void forTwoLevels(const QTreeWidget* tv, F f) {
    if (!tv)
        return;
    // When f returns false the whole walk ends, not just the current branch. Children of
    // second-level items are not visited.
    for (int i = 0; i < tv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tv->topLevelItem(i);
        if (!f(top))
            return;
        for (int j = 0; j < top->childCount(); ++j)
            if (!f(top->child(j)))
                return;
    }
}

}  // namespace

// --- List boxes --------------------------------------------------------------

void lbSetItemFont(QListWidgetItem* item) {
    if (item)
        item->setFont(fmArialFont(12));
}

bool lbIsEmpty(const QListWidget* lb) { return !lb || lb->count() == 0; }

void lbClear(QListWidget* lb) {
    if (lb)
        lb->clear();
}

// Calls do not nest: one lbEndUpdate turns painting on again however many times this was called.
void lbBeginUpdate(QListWidget* lb) {
    if (lb)
        lb->setUpdatesEnabled(false);
}

void lbEndUpdate(QListWidget* lb) {
    if (lb)
        lb->setUpdatesEnabled(true);
}

int lbGetSelectedIndex(const QListWidget* lb) {
    if (lbIsEmpty(lb))
        return -1;
    // With multiple selection the current row need not be selected, so the lowest selected row is
    // looked up instead.
    if (multiSelect(lb)) {
        for (int i = 0; i < lb->count(); ++i)
            if (lb->item(i)->isSelected())
                return i;
        return -1;
    }
    return lb->currentRow();
}

int lbGetItemIndex(const QListWidget* lb) { return lbGetSelectedIndex(lb); }

QString lbGetSelectedStr(const QListWidget* lb) {
    // An index of -1 for "nothing selected" gives no item and so an empty string.
    QListWidgetItem* item = validItem(lb, lbGetSelectedIndex(lb));
    return item ? item->text() : QString();
}

void lbSelectStr(QListWidget* lb, const QString& text) {
    if (!lb)
        return;
    if (lb->count() == 0) {
        lb->setCurrentRow(-1);
        return;
    }
    // A lone item is selected whatever the text says, and blank text selects the first row.
    if (lb->count() == 1 || stBlank(text)) {
        lb->setCurrentRow(0);
        return;
    }
    // The match is exact, including case. Without one the current row stays as it was.
    for (int i = 0; i < lb->count(); ++i) {
        if (lb->item(i)->text() == text) {
            lb->setCurrentRow(i);
            return;
        }
    }
}

void lbUnselect(QListWidget* lb) {
    // A list with check boxes keeps its current row.
    if (lb && !showsCheckboxes(lb))
        lb->setCurrentRow(-1);
}

void lbSelectFirst(QListWidget* lb) {
    if (lbIsEmpty(lb))
        return;
    // In a multiple-selection list this adds to the selection; rows already selected stay so.
    if (multiSelect(lb))
        lb->item(0)->setSelected(true);
    else
        lb->setCurrentRow(0);
}

void lbSelectIndex(QListWidget* lb, int index) {
    if (lbIsEmpty(lb) || index < 0)
        return;
    // An index past the end falls back to the first row: index 5 in a list of 3 selects row 0. A
    // negative index changes nothing.
    if (index >= lb->count()) {
        lbSelectFirst(lb);
        return;
    }
    if (multiSelect(lb))
        lb->item(index)->setSelected(true);
    else
        lb->setCurrentRow(index);
}

void lbAddStr(QListWidget* lb, const QString& text) { lbAddStrObj(lb, text, {}); }

void lbAddStrObj(QListWidget* lb, const QString& text, const QVariant& obj) {
    if (!lb)
        return;
    // Passing the list to the constructor appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(text, lb);
    // Without a valid obj nothing is stored, so Qt::UserRole reads back as an invalid QVariant.
    if (obj.isValid())
        item->setData(Qt::UserRole, obj);
    lbSetItemFont(item);
}

bool lbContainsStr(const QListWidget* lb, const QString& text) {
    return lb && slContains(text, StringList(listTexts(lb)));
}

void lbCheckItem(QListWidget* lb, int index) {
    if (QListWidgetItem* item = validItem(lb, index)) {
        // The flag lets the user toggle the box; the check state is what makes the box appear.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void lbUncheckItem(QListWidget* lb, int index) {
    if (QListWidgetItem* item = validItem(lb, index)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // This gives the item an empty box, it does not take the box away, and from then on
        // lbUnselect leaves this list alone.
        item->setCheckState(Qt::Unchecked);
    }
}

bool lbItemIsChecked(const QListWidget* lb, int index) {
    QListWidgetItem* item = validItem(lb, index);
    // An item that never had a check state reads as unchecked.
    return item && item->checkState() == Qt::Checked;
}

int lbGetCheckedCount(const QListWidget* lb) {
    int n = 0;
    for (int i = 0; lb && i < lb->count(); ++i)
        if (lb->item(i)->checkState() == Qt::Checked)
            ++n;
    return n;
}

// --- Tree views --------------------------------------------------------------

void tvBeginUpdate(QTreeWidget* tv) {
    if (tv)
        tv->setUpdatesEnabled(false);
}

void tvEndUpdate(QTreeWidget* tv) {
    if (!tv)
        return;
    tv->setUpdatesEnabled(true);
    // Repaints at once instead of waiting for the event loop.
    tv->repaint();
}

void tvClear(QTreeWidget* tv) {
    if (tv)
        tv->clear();
}

// Counts top items and their children, whether expanded or not.
int tvGetItemCount(const QTreeWidget* tv) {
    int n = 0;
    forTwoLevels(tv, [&](QTreeWidgetItem*) { ++n; return true; });
    return n;
}

int tvGetSelectedCount(const QTreeWidget* tv) {
    int n = 0;
    forTwoLevels(tv, [&](QTreeWidgetItem* it) {
        if (it->isSelected())
            ++n;
        return true;
    });
    return n;
}

// The first in walk order: a top item comes before its own children, and those before the next top
// item.
QTreeWidgetItem* tvGetFirstSelectedItem(const QTreeWidget* tv) {
    QTreeWidgetItem* found = nullptr;
    forTwoLevels(tv, [&](QTreeWidgetItem* it) {
        if (it->isSelected())
            found = it;
        // Returning false once an item is found stops the walk.
        return found == nullptr;
    });
    return found;
}

QTreeWidgetItem* tvGetSelected(const QTreeWidget* tv) {
    if (!tv)
        return nullptr;
    // The current item wins even when it is not selected; the selection is searched only when
    // there is no current item.
    if (QTreeWidgetItem* cur = tv->currentItem())
        return cur;
    return tvGetFirstSelectedItem(tv);
}

// Looks at the current item only, without the search through the selection that tvGetSelected
// falls back on.
bool tvHasSelected(const QTreeWidget* tv) { return tv && tv->currentItem() != nullptr; }

QTreeWidgetItem* tlGetParentOfItem(QTreeWidgetItem* item) {
    if (!item) {
        viPlainMsg(QStringLiteral("tlGetParentOfItem, Item is nil"));
        return nullptr;
    }
    // A top item has no parent, so nullptr is also a normal result here, without the message.
    return item->parent();
}

QTreeWidgetItem* tvGetFirstChildOrSelf(QTreeWidgetItem* item) {
    if (!item || item->childCount() == 0)
        return item;
    return item->child(0);
}

QTreeWidgetItem* tvGetNextSibling(QTreeWidgetItem* item) {
    if (!item)
        return nullptr;
    // A child finds its neighbour through its parent, a top item through the tree. With three
    // siblings the one at index 2 has no next, as 2 + 1 is not below 3.
    if (QTreeWidgetItem* parent = item->parent()) {
        const int at = parent->indexOfChild(item);
        return at + 1 < parent->childCount() ? parent->child(at + 1) : nullptr;
    }
    QTreeWidget* tv = item->treeWidget();
    // An item that has not been added to a tree has no siblings to offer.
    if (!tv)
        return nullptr;
    const int at = tv->indexOfTopLevelItem(item);
    return at + 1 < tv->topLevelItemCount() ? tv->topLevelItem(at + 1) : nullptr;
}

bool tvIsTopLeaf(const QTreeWidgetItem* item) { return item && !item->parent() && item->childCount() == 0; }
bool tvIsTopParent(const QTreeWidgetItem* item) { return item && !item->parent() && item->childCount() > 0; }
// Exactly one ancestor: top items and anything below the second level are excluded.
bool tvIsLevel2(const QTreeWidgetItem* item) {
    return item && item->parent() && !item->parent()->parent();
}

namespace {

void setAllSelected(QTreeWidget* tv, bool selected) {
    tvBeginUpdate(tv);
    if (!selected && tv && tv->selectionModel()) {
        // Every item unselected in one change of the selection (a list of
        // 100,000 items is one step, not 100,000).
        tv->selectionModel()->clearSelection();
    } else {
        // Also taken for a null tree, where the walk does nothing.
        forTwoLevels(tv, [&](QTreeWidgetItem* it) {
            it->setSelected(selected);
            return true;
        });
    }
    tvEndUpdate(tv);
}

}  // namespace

void tvSelectAll(QTreeWidget* tv) { setAllSelected(tv, true); }
void tvUnselectAll(QTreeWidget* tv) { setAllSelected(tv, false); }

void tvSelectOnly(QTreeWidget* tv, QTreeWidgetItem* item) {
    if (!tv)
        return;
    // The old selection goes first, so a null item leaves the tree with nothing selected.
    tvUnselectAll(tv);
    if (!item)
        return;
    // NoUpdate moves the current item without touching the selection, which the next step sets
    // explicitly. Both are needed, as tvGetSelected reads the current item and tvGetSelectedCount
    // the selection.
    tv->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    item->setSelected(true);
}

void tvSelectOnlyIndex(int index, QTreeWidget* tv) {
    // An index out of range leaves the present selection alone instead of clearing it.
    if (tv && index >= 0 && index < tv->topLevelItemCount())
        tvSelectOnly(tv, tv->topLevelItem(index));
}

void tvSelectFirstOnly(QTreeWidget* tv) { tvSelectOnlyIndex(0, tv); }

void tvSetItemFont(QTreeWidgetItem* item) {
    if (!item)
        return;
    // Column 0 gets the font even when the item reports no columns yet.
    for (int c = 0; c < qMax(1, item->columnCount()); ++c)
        item->setFont(c, fmArialFont(12));
}

void tvSetAllItemsFont(QTreeWidget* tv) {
    tvBeginUpdate(tv);
    forTwoLevels(tv, [](QTreeWidgetItem* it) {
        tvSetItemFont(it);
        return true;
    });
    tvEndUpdate(tv);
}

void tvSetItemBold(QTreeWidgetItem* item) {
    if (!item) {
        viPlainMsg(QStringLiteral("tvSetItemBold, Item = nil"));
        return;
    }
    for (int c = 0; c < qMax(1, item->columnCount()); ++c) {
        // Starts from the column's own font, so family and size survive and only the weight
        // changes.
        QFont f = item->font(c);
        f.setBold(true);
        item->setFont(c, f);
    }
}

namespace {

// The new item belongs to nobody until the caller adds it to a tree or a parent item, which then
// owns it.
QTreeWidgetItem* newTreeItem(const QString& text, const QVariant& obj) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    if (obj.isValid())
        item->setData(0, Qt::UserRole, obj);
    tvSetItemFont(item);
    return item;
}

}  // namespace

QTreeWidgetItem* tvAddItem(QTreeWidget* owner, const QString& text, const QVariant& obj) {
    // Checked before the item is created, since without an owner nothing would delete it.
    if (!owner)
        return nullptr;
    QTreeWidgetItem* item = newTreeItem(text, obj);
    owner->addTopLevelItem(item);
    return item;
}

QTreeWidgetItem* tvAddItem(QTreeWidgetItem* owner, const QString& text, const QVariant& obj) {
    if (!owner)
        return nullptr;
    QTreeWidgetItem* item = newTreeItem(text, obj);
    owner->addChild(item);
    return item;
}

QTreeWidgetItem* tvAddChild(QTreeWidgetItem* parent, const QString& text, const QVariant& obj) {
    return tvAddItem(parent, text, obj);
}

// Builds a tree from lines with levels, one call per line, keeping its place in the caller's
// variables, which must be passed unchanged from call to call. Lines A, B, C with levels 1, 2, 2:
// A becomes topItem and currentLevel 1; B differs from that level, so it goes under lastItem A and
// currentLevel becomes 2; C equals the level and goes under topItem A.
void tvAddItemAtLevel(const QString& text, const QVariant& obj, int level, int& currentLevel, QTreeWidget* tv,
                      bool& topAdded, QTreeWidgetItem*& topItem, QTreeWidgetItem*& lastItem) {
    if (level == 1) {
        QTreeWidgetItem* item = tvAddItem(tv, text, obj);
        if (!item)
            return;
        topItem = lastItem = item;
        // Only ever set to true here; clearing it is up to the caller.
        topAdded = true;
        currentLevel = 1;
        return;
    }
    // Without a top item (or a last item) the line is not added.
    if (level == currentLevel) {
        if (QTreeWidgetItem* item = tvAddChild(topItem, text, obj))
            lastItem = item;
    } else if (QTreeWidgetItem* item = tvAddChild(lastItem, text, obj)) {
        lastItem = item;
        ++currentLevel;
    }
}

void tvExpandAll(QTreeWidget* tv) {
    if (!tv)
        return;
    tvBeginUpdate(tv);
    tv->expandAll();
    tvEndUpdate(tv);
    libProcessPaint();
}

void tvExpandParent(QTreeWidgetItem* item) {
    // Top items, deeper items and null are ignored.
    if (!tvIsLevel2(item))
        return;
    QTreeWidgetItem* parent = item->parent();
    parent->setExpanded(true);
    // The siblings and the item itself are opened too, so their own children show.
    for (int i = 0; i < parent->childCount(); ++i)
        parent->child(i)->setExpanded(true);
}

// --- Tab controls ------------------------------------------------------------

namespace {

bool validTab(const QTabWidget* tc, int index) { return tc && index >= 0 && index < tc->count(); }

}  // namespace

int tcGetTabIndex(const QTabWidget* tc) { return tc ? tc->currentIndex() : -1; }
bool tcIsActiveTab(const QTabWidget* tc, int index) { return tc && tc->currentIndex() == index; }

void tcShowTabStrip(bool show, QTabWidget* tc) {
    if (tc)
        tc->tabBar()->setVisible(show);
}

void tcBeginUpdate(QTabWidget* tc) {
    if (tc)
        tc->setUpdatesEnabled(false);
}

void tcEndUpdate(QTabWidget* tc) {
    if (!tc)
        return;
    tc->setUpdatesEnabled(true);
    tc->repaint();
    libProcessPaint();
}

// Makes the tab visible but does not select it.
void tcShowTab(QTabWidget* tc, int index) {
    if (!validTab(tc, index))
        return;
    tcBeginUpdate(tc);
    tc->setTabVisible(index, true);
    tcEndUpdate(tc);
}

void tcHideTab(QTabWidget* tc, int index) {
    if (!validTab(tc, index))
        return;
    tcBeginUpdate(tc);
    tc->setTabVisible(index, false);
    tcEndUpdate(tc);
}

bool tcTabIsVisible(const QTabWidget* tc, int index) { return validTab(tc, index) && tc->isTabVisible(index); }

void tcSelectFirstVisibleTab(QTabWidget* tc) {
    if (!tc)
        return;
    // When every tab is hidden the current index stays as it is.
    for (int i = 0; i < tc->count(); ++i) {
        if (tc->isTabVisible(i)) {
            tc->setCurrentIndex(i);
            return;
        }
    }
}

void tcHideTabSelectVisible(QTabWidget* tc, int index) {
    if (!validTab(tc, index))
        return;
    // Both values must be read before hiding, because QTabWidget moves its current index when the
    // active tab disappears.
    const bool wasActive = tc->currentIndex() == index;
    const int before = tc->currentIndex();
    tcHideTab(tc, index);
    // The choice is the first visible tab, not the neighbour: hiding active tab 2 of three visible
    // tabs selects tab 0.
    if (wasActive) {
        tcBeginUpdate(tc);
        tcSelectFirstVisibleTab(tc);
        tcEndUpdate(tc);
    } else if (tc->currentIndex() != before && tcTabIsVisible(tc, before)) {
        tc->setCurrentIndex(before);  // hiding another tab leaves the active one alone
    }
}

void tcSelectTab(QTabWidget* tc, int index) {
    if (!tc)
        return;
    // An index out of range counts as not visible and gets the same message.
    if (!tcTabIsVisible(tc, index)) {
        viErrorMsg(QStringLiteral("tcSelectTab, TabIndex %1 is not visible").arg(index));
        return;
    }
    tc->setCurrentIndex(index);
}

void tcShowAndSelectTab(QTabWidget* tc, int index) {
    // The order matters, since tcSelectTab refuses a hidden tab. An invalid index passes silently
    // here and is reported by the second call.
    tcShowTab(tc, index);
    tcSelectTab(tc, index);
}

void tcSetTabText(QTabWidget* tc, int index, const QString& text) {
    if (validTab(tc, index))
        tc->setTabText(index, text);
}

void tcSetTabFont(QTabWidget* tc, int index) {
    // A tab bar has one font for all its tabs.
    if (validTab(tc, index))
        tc->tabBar()->setFont(fmArialFont(13));
}

void tcSetStdTabFonts(QTabWidget* tc) {
    if (!tc)
        return;
    tc->tabBar()->setFixedHeight(25);
    // Each pass sets the same font for the whole bar; with no tabs the font is not set.
    for (int i = 0; i < tc->count(); ++i)
        tcSetTabFont(tc, i);
}

// --- Combo boxes -------------------------------------------------------------

bool coOnChangeBlocked = false;
// One slot for all combos: coRevertIfBlankItem uses whatever coSaveSelText stored last, so the two
// calls must concern the same combo.
QString coSavedSelText;

void resetComboGlobals() {
    coOnChangeBlocked = false;
    coSavedSelText.clear();
}

QString coGetSelText(const QComboBox* co) {
    // No selection and a selected item with empty text look the same to the caller.
    if (!co || co->count() == 0 || co->currentIndex() < 0)
        return QString();
    return co->itemText(co->currentIndex());
}

void coSaveSelText(const QComboBox* co) { coSavedSelText = coGetSelText(co); }

int coIndexOf(const QComboBox* co, const QString& text) {
    return co ? slIndexOf(text, StringList(comboTexts(co))) : -1;
}

// Selects text, inserting it when the list lacks it, and returns false only in that case. With
// items A, B and the blank item, selecting X gives A, B, X, blank with index 2 current. The combo
// also takes the keyboard focus.
bool coSelectStr(QComboBox* co, const QString& text) {
    if (!co)
        return false;
    bool found = true;
    int at = coIndexOf(co, text);
    if (at < 0) {
        // Blank text that is not listed selects the first item, or nothing in an empty combo, and
        // still counts as found.
        if (stBlank(text)) {
            at = co->count() > 0 ? 0 : -1;
        } else {
            // Picking item 0 instead would later save a value the user never chose.
            int insertAt = co->count();
            if (insertAt > 0 && co->itemText(insertAt - 1) == coBlankItem)
                --insertAt;
            // Inserted ahead of the trailing blank item, which has to stay last for this check to
            // work the next time.
            co->insertItem(insertAt, text);
            coSetItemFont(co, insertAt);
            at = insertAt;
            found = false;
        }
    }
    co->setCurrentIndex(at);
    co->setFocus();
    return found;
}

void coSelectFirst(QComboBox* co) {
    if (co)
        co->setCurrentIndex(co->count() > 0 ? 0 : -1);
}

void coSetItemFont(QComboBox* co, int index) {
    if (co && index >= 0 && index < co->count())
        co->setItemData(index, fmArialFont(12), Qt::FontRole);
}

void coSetAllItemsFont(QComboBox* co) {
    for (int i = 0; co && i < co->count(); ++i)
        coSetItemFont(co, i);
}

void coClear(QComboBox* co) {
    if (!co)
        return;
    // Deselecting first lets the index change be signalled while the items still exist.
    co->setCurrentIndex(-1);
    co->clear();
}

void coAddStr(QComboBox* co, const QString& text) {
    if (!co)
        return;
    co->addItem(text);
    coSetItemFont(co, co->count() - 1);
}

// Completes a combo whose items have just been added. Call it once per load, as each call appends
// another blank item.
void coFinishItems(QComboBox* co, const QString& textToSelect) {
    if (!co)
        return;
    co->addItem(coBlankItem);
    // The blank item stays behind the list: its row is not drawn in the open list.
    if (auto* list = qobject_cast<QListView*>(co->view()))
        list->setRowHidden(co->count() - 1, true);
    coSetAllItemsFont(co);
    co->setUpdatesEnabled(false);
    // Qt selects the first item by itself when an empty combo is filled; this drops that choice
    // before the wanted one is made.
    co->setCurrentIndex(-1);
    co->unsetCursor();
    // Only the second branch moves the focus to the combo and may insert a missing text.
    if (stBlank(textToSelect))
        coSelectFirst(co);
    else
        coSelectStr(co, textToSelect);
    // Set after the selection, which may have added an item, so that the open list has room for
    // every row without scrolling.
    co->setMaxVisibleItems(co->count() + 1);
    co->setUpdatesEnabled(true);
}

namespace {

// The combo must not be null; both callers check. Items are added without a font because
// coFinishItems sets it for all of them.
void loadItems(QComboBox* co, const StringList& items, const QString& textToSelect) {
    co->setUpdatesEnabled(false);
    coClear(co);
    for (const QString& t : items)
        co->addItem(t);
    coFinishItems(co, textToSelect);
    co->setUpdatesEnabled(true);
    libProcessPaint();
}

}  // namespace

void coLoadFromText(QComboBox* co, const QString& items, const QString& textToSelect) {
    if (!co)
        return;
    StringList sl;
    slSetFromWords(sl, items);
    loadItems(co, sl, textToSelect);
}

// Both loaders fill a StringList and then share loadItems, so they differ only in how the items
// arrive.
void coLoadFromArr(QComboBox* co, const QStringList& items, const QString& textToSelect) {
    if (!co)
        return;
    StringList sl;
    slSetFromArr(sl, items);
    loadItems(co, sl, textToSelect);
}

void coDeleteStr(QComboBox* co, const QString& text) {
    // A null combo gives -1 and so needs no test of its own.
    const int at = coIndexOf(co, text);
    if (at >= 0)
        co->removeItem(at);
}

void coDeleteFirst(QComboBox* co) {
    if (co && co->count() > 0)
        co->removeItem(0);
}

// After coFinishItems the last row is the blank item, so that is what this removes.
void coDeleteLast(QComboBox* co) {
    if (co && co->count() > 0)
        co->removeItem(co->count() - 1);
}

bool coRevertIfBlankItem(QComboBox* co) {
    // True means the blank item had been picked and the saved text was selected again, so the
    // caller has no new value to handle.
    if (coGetSelText(co) != coBlankItem)
        return false;
    coSelectStr(co, coSavedSelText);
    return true;
}

bool coRejectSeparator(QComboBox* co, const QString& previousText) {
    const QString now = coGetSelText(co);
    // True tells the caller there is nothing to act on: either the text is unchanged or a
    // separator was picked and the previous text restored. False is a real change.
    if (now == previousText)
        return true;
    if (now == coSeparatorItem) {
        coSelectStr(co, previousText);
        return true;
    }
    return false;
}

bool coConfirmChange(QComboBox* co, const QString& description, const QString& previousText) {
    // With no earlier value there is nothing to overwrite, so the change is accepted without a
    // question.
    if (stBlank(previousText))
        return true;
    const QString question = QStringLiteral("Change \"%1\" ;from \"%2\" ;to \"%3\" ")
                                 .arg(description, previousText, coGetSelText(co));
    if (viYesNoNoBeep(question))
        return true;
    // Going back changes the index once more, so the combo signals another change;
    // coOnChangeBlocked is not set here.
    coSelectStr(co, previousText);
    return false;
}

// Only raises a flag. The combo keeps sending its signals, and a handler has to test the flag
// itself. Blocks are not counted, so one unblock ends them all.
void coBlockOnChange() { coOnChangeBlocked = true; }
void coUnblockOnChange() { coOnChangeBlocked = false; }

namespace {
// Being a namespace-scope object, it registers the reset during static initialisation, with no
// call needed elsewhere.
const ResetRegistration kResets{"comboGlobals", resetComboGlobals};
}  // namespace
