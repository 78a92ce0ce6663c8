/*
 * Runs the list box, tree, tab and combo box helpers against real Qt widgets and reads the outcome
 * back, partly through the helpers and partly through plain Qt calls. A test builds its own
 * widgets and then works on them step by step, so an expectation often depends on the state that
 * the lines above it left. Reported errors and questions are read from testMessages(), where an
 * answer has to be queued before the call that asks. A few combo helpers keep state outside the
 * widget, namely the saved text and the change-blocking flag.
 */
#include "common/ui/list_helpers.h"
#include "common/ui/qt_message_service.h"
#include "common/ui/text_measure.h"
#include "tests/support/recording_messages.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The parent owns the list, so it goes when the parent does. Items are added through lbAddStr and
// not addItem, because the tests also check the font it gives each item.
QListWidget* listOf(QWidget* parent, const QStringList& items) {
    auto* lb = new QListWidget(parent);
    for (const QString& s : items)
        lbAddStr(lb, s);
    return lb;
}

// Two top items, the first with three children, the second with one.
struct Tree {
    // The order of the members matters: they are initialised from top to bottom, so tv must exist
    // before a and b, and each parent before its children. The tree owns the items.
    QTreeWidget tv;
    QTreeWidgetItem* a = tvAddItem(&tv, "A", 1);
    QTreeWidgetItem* a1 = tvAddChild(a, "A1");
    QTreeWidgetItem* a2 = tvAddChild(a, "A2");
    QTreeWidgetItem* a3 = tvAddChild(a, "A3");
    QTreeWidgetItem* b = tvAddItem(&tv, "B", 2);
    QTreeWidgetItem* b1 = tvAddChild(b, "B1");
    // Without multi-selection, selecting one item would drop the one before, and tvSelectAll could
    // not reach the count of 6.
    Tree() { tv.setSelectionMode(QAbstractItemView::MultiSelection); }
};

class ListHelpers : public testing::Test {
protected:
};

}  // namespace

TEST_F(ListHelpers, ListBoxSelection) {
    QWidget w;
    QListWidget* lb = listOf(&w, {"Alpha", "Beta", "Gamma"});
    EXPECT_EQ(lb->item(0)->font().family(), "Arial");
    EXPECT_EQ(lb->item(0)->font().pixelSize(), 12);
    lbSelectStr(lb, "Beta");
    EXPECT_EQ(lbGetSelectedIndex(lb), 1);
    lbSelectStr(lb, "Nowhere");  // unchanged
    EXPECT_EQ(lbGetSelectedStr(lb), "Beta");
    lbSelectStr(lb, " ,");  // blank: the first
    EXPECT_EQ(lbGetSelectedIndex(lb), 0);
    lbSelectIndex(lb, 7);  // past the end: the first
    EXPECT_EQ(lbGetSelectedIndex(lb), 0);
    lbSelectIndex(lb, 2);
    EXPECT_EQ(lbGetItemIndex(lb), 2);
    lbUnselect(lb);
    EXPECT_EQ(lbGetSelectedIndex(lb), -1);
    EXPECT_EQ(lbGetSelectedStr(lb), "");
    // The search ignores case: "gamma" finds "Gamma".
    EXPECT_TRUE(lbContainsStr(lb, "gamma"));
    EXPECT_FALSE(lbContainsStr(lb, "delta"));

    QListWidget* empty = listOf(&w, {});
    EXPECT_TRUE(lbIsEmpty(empty));
    EXPECT_EQ(lbGetSelectedIndex(empty), -1);
    // The fallback to the first row must not apply to an empty list: there is no row 0, so the
    // current row stays -1.
    lbSelectFirst(empty);
    lbSelectIndex(empty, 3);
    lbSelectStr(empty, "x");
    EXPECT_EQ(empty->currentRow(), -1);

    lb->setSelectionMode(QAbstractItemView::MultiSelection);
    lb->clearSelection();
    EXPECT_EQ(lbGetSelectedIndex(lb), -1);
    // Row 2 is selected before row 1, yet the answer is 1: the lower row counts, not the earlier
    // selection.
    lb->item(2)->setSelected(true);
    lb->item(1)->setSelected(true);
    EXPECT_EQ(lbGetSelectedIndex(lb), 1);
}

TEST_F(ListHelpers, ListBoxChecks) {
    QWidget w;
    QListWidget* lb = listOf(&w, {"a", "b", "c"});
    lbCheckItem(lb, 0);
    lbCheckItem(lb, 2);
    lbUncheckItem(lb, 1);
    lbCheckItem(lb, 9);  // past the end: nothing
    EXPECT_TRUE(lbItemIsChecked(lb, 2));
    EXPECT_FALSE(lbItemIsChecked(lb, 1));
    EXPECT_FALSE(lbItemIsChecked(lb, -1));
    EXPECT_EQ(lbGetCheckedCount(lb), 2);
    // Unlike in ListBoxSelection, where lbUnselect leaves -1, row 1 must survive here because the
    // items have check boxes.
    lb->setCurrentRow(1);
    lbUnselect(lb);  // a list with check boxes keeps its row
    EXPECT_EQ(lb->currentRow(), 1);
    lbAddStrObj(lb, "d", 42);
    EXPECT_EQ(lb->item(3)->data(Qt::UserRole).toInt(), 42);
    lbClear(lb);
    EXPECT_TRUE(lbIsEmpty(lb));
}

TEST_F(ListHelpers, NamesIntoAListBox) {
    QWidget w;
    auto* lb = new QListWidget(&w);
    lb->addItem("old");
    // The name is the part before "=", so "Zeta=1" gives "Zeta"; "Mid" has no "=" and is taken
    // whole. A count of 3 also shows that "old" was replaced, not added to.
    StringList sl{"Zeta=1", "alpha=2", "Mid"};
    slToListBoxNames(sl, lb);
    ASSERT_EQ(lb->count(), 3);
    EXPECT_EQ(lb->item(0)->text(), "Zeta");
    EXPECT_EQ(lb->item(2)->text(), "Mid");
    EXPECT_EQ(lb->currentRow(), 0);
    // Sorting ignores case. By character code the order would be "Mid", "Zeta", "alpha", as
    // capitals come before small letters.
    slToListBoxNamesSorted(sl, lb);
    EXPECT_EQ(lb->item(0)->text(), "alpha");
    EXPECT_EQ(lb->item(1)->text(), "Mid");
    EXPECT_EQ(lb->item(2)->text(), "Zeta");
}

TEST_F(ListHelpers, WidthsInAFont) {
    const QFont f("Arial");
    const QFontMetricsF fm(f);
    EXPECT_DOUBLE_EQ(stTextWidth("Hello", f), fm.horizontalAdvance("Hello"));
    // The result is the widest text with a "W" added as a margin: "abcdef" is measured as
    // "abcdefW". An empty list gives 0, not the width of the "W".
    EXPECT_DOUBLE_EQ(slMaxTextWidth(StringList{"a", "abcdef", "ab"}, f), fm.horizontalAdvance("abcdefW"));
    EXPECT_EQ(slMaxTextWidth(StringList{}, f), 0);
    // The limit includes the dots, so the text is cut far enough for the part that is kept and
    // "..." to fit together.
    const QString cut = stEllipsisToWidth(f, "A rather long sentence", fm.horizontalAdvance("A rather..."));
    EXPECT_TRUE(cut.endsWith("..."));
    EXPECT_LE(fm.horizontalAdvance(cut), fm.horizontalAdvance("A rather..."));
    EXPECT_EQ(stEllipsisToWidth(f, "short", 1000), "short");
}

TEST_F(ListHelpers, TreeCountsAndSelectsTwoLevels) {
    Tree t;
    // Sits on the third level. The helpers count two levels only: 2 top items and 4 children make
    // 6.
    auto* grandchild = new QTreeWidgetItem(t.a1, QStringList{"deep"});
    EXPECT_EQ(tvGetItemCount(&t.tv), 6);  // the grandchild is not counted
    (void)grandchild;
    t.b1->setSelected(true);
    EXPECT_EQ(tvGetFirstSelectedItem(&t.tv), t.b1);
    EXPECT_EQ(tvGetSelectedCount(&t.tv), 1);
    tvSelectAll(&t.tv);
    EXPECT_EQ(tvGetSelectedCount(&t.tv), 6);
    // The index is the position among the top items, from 0, so 1 means b. The six selections made
    // before are dropped.
    tvSelectOnlyIndex(1, &t.tv);
    EXPECT_EQ(tvGetSelectedCount(&t.tv), 1);
    EXPECT_EQ(tvGetSelected(&t.tv), t.b);
    EXPECT_TRUE(tvHasSelected(&t.tv));
    tvSelectOnlyIndex(5, &t.tv);  // no such top item: nothing
    EXPECT_EQ(tvGetSelected(&t.tv), t.b);
    tvSelectFirstOnly(&t.tv);
    EXPECT_EQ(tvGetFirstSelectedItem(&t.tv), t.a);
    tvUnselectAll(&t.tv);
    EXPECT_EQ(tvGetFirstSelectedItem(&t.tv), nullptr);
}

TEST_F(ListHelpers, TreeNavigation) {
    Tree t;
    // The search stays under one parent: a3 is the last child of a, so the answer is null and not
    // the next top item b.
    EXPECT_EQ(tvGetNextSibling(t.a3), nullptr);
    EXPECT_EQ(tvGetNextSibling(t.a1), t.a2);
    EXPECT_EQ(tvGetNextSibling(t.a), t.b);
    EXPECT_EQ(tvGetNextSibling(t.b), nullptr);
    EXPECT_EQ(tvGetNextSibling(nullptr), nullptr);
    EXPECT_EQ(tvGetFirstChildOrSelf(t.a), t.a1);
    EXPECT_EQ(tvGetFirstChildOrSelf(t.a1), t.a1);
    EXPECT_EQ(tvGetFirstChildOrSelf(nullptr), nullptr);
    EXPECT_TRUE(tvIsTopParent(t.a));
    EXPECT_FALSE(tvIsTopLeaf(t.a));
    EXPECT_TRUE(tvIsLevel2(t.b1));
    EXPECT_FALSE(tvIsLevel2(t.b));
    EXPECT_FALSE(tvIsLevel2(nullptr));
    // The order of these checks matters. A top item simply has no parent and reports nothing,
    // which can only be seen while the message list is still empty; the null item after it does
    // report.
    EXPECT_EQ(tlGetParentOfItem(t.a2), t.a);
    EXPECT_EQ(tlGetParentOfItem(t.a), nullptr);
    EXPECT_TRUE(testMessages().messages().empty());
    EXPECT_EQ(tlGetParentOfItem(nullptr), nullptr);
    EXPECT_TRUE(testMessages().has("tlGetParentOfItem, Item is nil"));
    EXPECT_EQ(t.a->data(0, Qt::UserRole).toInt(), 1);

    tvExpandParent(t.a2);
    EXPECT_TRUE(t.a->isExpanded());
    tvExpandParent(t.b);  // a top item: nothing
    EXPECT_FALSE(t.b->isExpanded());
    tvExpandAll(&t.tv);
    EXPECT_TRUE(t.b->isExpanded());
}

TEST_F(ListHelpers, TreeFonts) {
    Tree t;
    EXPECT_EQ(t.a1->font(0).pixelSize(), 12);
    tvSetItemBold(t.a1);
    EXPECT_TRUE(t.a1->font(0).bold());
    tvSetItemBold(nullptr);
    EXPECT_TRUE(testMessages().has("tvSetItemBold, Item = nil"));
    // Every item gets the standard font back, which also takes away the bold set above.
    tvSetAllItemsFont(&t.tv);
    EXPECT_FALSE(t.a1->font(0).bold());
    EXPECT_EQ(t.a1->font(0).family(), "Arial");
    tvClear(&t.tv);
    EXPECT_EQ(tvGetItemCount(&t.tv), 0);
}

TEST_F(ListHelpers, TreeFromLeveledLines) {
    QTreeWidget tv;
    // The caller keeps these variables from line to line. The calls change topAdded and top, so
    // one run of lines must use the same set throughout.
    int level = 0;
    bool topAdded = false;
    QTreeWidgetItem* top = nullptr;
    QTreeWidgetItem* last = nullptr;
    // A child before any top item is dropped.
    tvAddItemAtLevel("orphan", {}, 2, level, &tv, topAdded, top, last);
    EXPECT_FALSE(topAdded);
    EXPECT_EQ(tvGetItemCount(&tv), 0);
    // A level 1 line starts a new top item and a level 2 line goes under the latest one. "Actual"
    // and "Proforma" therefore land under "Smith St", and "Main St" then becomes top.
    tvAddItemAtLevel("Smith St", 10, 1, level, &tv, topAdded, top, last);
    tvAddItemAtLevel("Actual", 11, 2, level, &tv, topAdded, top, last);
    tvAddItemAtLevel("Proforma", 12, 2, level, &tv, topAdded, top, last);
    tvAddItemAtLevel("Main St", 20, 1, level, &tv, topAdded, top, last);
    EXPECT_TRUE(topAdded);
    ASSERT_EQ(tv.topLevelItemCount(), 2);
    QTreeWidgetItem* smith = tv.topLevelItem(0);
    ASSERT_EQ(smith->childCount(), 2);
    EXPECT_EQ(smith->child(1)->text(0), "Proforma");
    EXPECT_EQ(smith->child(1)->data(0, Qt::UserRole).toInt(), 12);
    EXPECT_EQ(top, tv.topLevelItem(1));
}

TEST_F(ListHelpers, Tabs) {
    QTabWidget tc;
    // addTab makes the tab widget the owner of each page, so the pages need no parent here.
    for (const char* t : {"Zero", "One", "Two", "Three"})
        tc.addTab(new QWidget, t);
    tcSetStdTabFonts(&tc);
    EXPECT_EQ(tc.tabBar()->height(), 25);
    EXPECT_EQ(tc.tabBar()->font().pixelSize(), 13);

    tcSelectTab(&tc, 1);
    EXPECT_TRUE(tcIsActiveTab(&tc, 1));
    tcHideTabSelectVisible(&tc, 3);  // not the active one
    EXPECT_EQ(tcGetTabIndex(&tc), 1);
    EXPECT_FALSE(tcTabIsVisible(&tc, 3));
    // With 3 already hidden, hiding 0 and then the active 1 leaves 2 as the only tab that can be
    // chosen.
    tcHideTab(&tc, 0);
    tcHideTabSelectVisible(&tc, 1);  // the active one: the first still visible
    EXPECT_EQ(tcGetTabIndex(&tc), 2);

    tcSelectTab(&tc, 1);  // hidden: refused, the current one stays
    EXPECT_TRUE(testMessages().has("Error: tcSelectTab, TabIndex 1 is not visible"));
    EXPECT_EQ(tcGetTabIndex(&tc), 2);

    // Tab 0 is hidden at this point, so it has to be shown first; tcSelectTab alone would refuse
    // it.
    tcShowAndSelectTab(&tc, 0);
    EXPECT_EQ(tcGetTabIndex(&tc), 0);
    tcSetTabText(&tc, 0, "First");
    EXPECT_EQ(tc.tabText(0), "First");
    tcShowTabStrip(false, &tc);
    // isHidden is asked, not isVisible: the tab widget itself is never shown, so isVisible would
    // be false in both cases.
    EXPECT_TRUE(tc.tabBar()->isHidden());
    tcShowTabStrip(true, &tc);
    EXPECT_FALSE(tc.tabBar()->isHidden());
    tcShowTab(&tc, 9);  // past the end: nothing
    tcSelectFirstVisibleTab(&tc);
    EXPECT_EQ(tcGetTabIndex(&tc), 0);
}

TEST_F(ListHelpers, ComboFilledFromTextEndsWithTheBlankItem) {
    QComboBox co;
    // Three pieces give four items, because a "\t" item is put at the end as the blank choice. The
    // empty text to select picks the first item.
    coLoadFromText(&co, "A;B;C", "");
    ASSERT_EQ(co.count(), 4);
    EXPECT_EQ(co.itemText(3), "\t");
    EXPECT_EQ(co.currentIndex(), 0);
    EXPECT_EQ(co.maxVisibleItems(), 5);
    EXPECT_EQ(co.itemData(0, Qt::FontRole).value<QFont>().pixelSize(), 12);

    coLoadFromText(&co, "A; ;B", "");  // a blank piece adds no item
    EXPECT_EQ(co.count(), 3);

    // Filling again replaces the old items. The empty string is left out, so "x", "y" and the
    // blank item make 3, and "Y" selects "y" regardless of case.
    coLoadFromArr(&co, {"x", "", "y"}, "Y");
    EXPECT_EQ(co.count(), 3);
    EXPECT_EQ(coGetSelText(&co), "y");
}

TEST_F(ListHelpers, SelectingAnAbsentTextAddsItBeforeTheBlankItem) {
    QComboBox co;
    coLoadFromText(&co, "A;B;C", "b");
    EXPECT_EQ(coGetSelText(&co), "B");
    // False means that the text was not in the list and had to be added. It takes index 3, and the
    // blank item moves from 3 to 4 so that it stays last.
    EXPECT_FALSE(coSelectStr(&co, "Legacy type"));
    EXPECT_EQ(coGetSelText(&co), "Legacy type");
    EXPECT_EQ(co.itemText(3), "Legacy type");
    EXPECT_EQ(co.itemText(4), "\t");
    EXPECT_TRUE(coSelectStr(&co, "c"));
    EXPECT_EQ(co.currentIndex(), 2);
    EXPECT_TRUE(coSelectStr(&co, ""));  // blank: the first item
    EXPECT_EQ(co.currentIndex(), 0);
    EXPECT_EQ(coIndexOf(&co, "legacy TYPE"), 3);
}

TEST_F(ListHelpers, ComboEditing) {
    QComboBox co;
    EXPECT_EQ(coGetSelText(&co), "");
    coSelectFirst(&co);
    EXPECT_EQ(co.currentIndex(), -1);
    coAddStr(&co, "one");
    coAddStr(&co, "two");
    coAddStr(&co, "three");
    // Deleting ignores case, and a text that is absent removes nothing, so "one" and "three"
    // remain.
    coDeleteStr(&co, "TWO");
    coDeleteStr(&co, "none");
    EXPECT_EQ(co.count(), 2);
    coDeleteFirst(&co);
    coDeleteLast(&co);
    EXPECT_EQ(co.count(), 0);
    coDeleteLast(&co);  // empty: nothing
    coAddStr(&co, "x");
    coClear(&co);
    EXPECT_EQ(co.count(), 0);
    EXPECT_EQ(co.currentIndex(), -1);
    // The flag does not belong to the combo box and outlives it, so it has to be released again
    // before the test ends.
    coBlockOnChange();
    EXPECT_TRUE(coOnChangeBlocked);
    coUnblockOnChange();
    EXPECT_FALSE(coOnChangeBlocked);
}

TEST_F(ListHelpers, BlankItemAndSeparatorRevert) {
    QComboBox co;
    // The items become "A" at 0, the separator at 1, "B" at 2 and the blank item at 3. The
    // selected text must be saved before the blank item is picked, since that is what the revert
    // goes back to.
    coLoadFromArr(&co, {"A", coSeparatorItem, "B"}, "A");
    coSaveSelText(&co);
    EXPECT_EQ(coSavedSelText, "A");
    co.setCurrentIndex(3);  // the user picks "\t"
    EXPECT_TRUE(coRevertIfBlankItem(&co));
    EXPECT_EQ(coGetSelText(&co), "A");
    EXPECT_FALSE(coRevertIfBlankItem(&co));

    co.setCurrentIndex(1);  // the separator
    EXPECT_TRUE(coRejectSeparator(&co, "A"));
    EXPECT_EQ(coGetSelText(&co), "A");
    // True covers two cases, the separator and a choice equal to the old text. Only false means
    // that there is a new value to act on.
    EXPECT_TRUE(coRejectSeparator(&co, "A"));  // nothing changed
    co.setCurrentIndex(2);
    EXPECT_FALSE(coRejectSeparator(&co, "A"));  // a real choice
}

TEST_F(ListHelpers, ConfirmChange) {
    QComboBox co;
    coLoadFromText(&co, "A;B", "B");
    // With no old value there is nothing to lose, so the change is accepted without a question.
    EXPECT_TRUE(coConfirmChange(&co, "Type", ""));
    EXPECT_TRUE(testMessages().messages().empty());

    testMessages().answer(1);
    EXPECT_TRUE(coConfirmChange(&co, "Type", "A"));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages()[0].text, "Change \"Type\" ;from \"A\" ;to \"B\" ?");
    EXPECT_EQ(testMessages().messages()[0].caption, "Confirmation");

    testMessages().answer(2);
    // Answer 2 refuses the change, and the helper itself puts the old "A" back into the combo box.
    EXPECT_FALSE(coConfirmChange(&co, "Type", "A"));
    EXPECT_EQ(coGetSelText(&co), "A");
}
