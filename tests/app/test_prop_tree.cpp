// The property list offscreen on a real database file: loading, the item
// texts of both displays, the empty list, and the selection road.
#include "app/main_refresh.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_entry.h"
#include "common/text/string_list.h"
#include "common/ui/list_helpers.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/returns.h"
#include "tests/app/prop_tree_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QAction>
#include <QItemSelectionModel>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using O = TcfOrderBy;
using S = TcfShowInTree;

class PropTree : public WindowOnFile {
protected:
    QStringList load(O order, S show) {
        cfRec.OrderBy = order;
        cfRec.cfShowInTree = show;
        ReloadPropTree(tree());
        return shown();
    }
    // `rows` properties "<prefix> 0000", ... in one transaction; every
    // `copyEvery`-th is an "Original" with a "Proforma" copy. The IDs of the
    // rows, and the list's texts grouped by address.
    void addNumbered(const QString& prefix, int rows, int copyEvery, QList<qint64>& ids, QStringList& expected) {
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("BEGIN"))));
        for (int i = 0; i < rows; ++i) {
            const QByteArray address = QStringLiteral("%1 %2").arg(prefix).arg(i, 4, 10, QLatin1Char('0')).toUtf8();
            ids << add({address.constData(), i % copyEvery == 0 ? "Original" : "", 0});
            expected << QString::fromUtf8(address);
            if (i % copyEvery == 0) {
                add({address.constData(), "Proforma", 1});
                expected << QStringLiteral("  Proforma");
            }
        }
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("COMMIT"))));
    }
};

QByteArray jpeg() {
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    return bytes;
}

}  // namespace

TEST_F(PropTree, GroupedCopiesFollowTheirAddressAndCaseKeepsAddressesApart) {
    add({"7 Elm St", "", 0});
    add({"12 Oak St", "Original", 0});
    add({"12 Oak St", "Proforma", 1});
    EXPECT_EQ(load(O::cfOrderAddress, S::cfShowParentAndChildren), (QStringList{"12 Oak St", "  Proforma", "7 Elm St"}));
    EXPECT_EQ(cfRec.PropTreeRecordCount, 3);
    // The flat display: every copy its own item with the address.
    EXPECT_EQ(load(O::cfOrderAddress, S::cfShowOnlyParents), (QStringList{"12 Oak St", "12 Oak St", "7 Elm St"}));

    // Addresses that differ only in case sort together but are not copies of one another.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("DELETE FROM prTbl1 WHERE CloneIndex = 1"))));
    add({"12 OAK ST", "", 0});
    const QStringList grouped = load(O::cfOrderAddress, S::cfShowParentAndChildren);
    EXPECT_EQ(grouped.size(), 3) << grouped.join('|').toStdString();
    EXPECT_EQ(tree()->topLevelItemCount(), 3);
    EXPECT_TRUE(grouped.contains("12 OAK ST"));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

TEST_F(PropTree, SortValuesStandBeforeTheAddressOrTheCopyDescription) {
    add({"12 Oak St", "", 0, TcfAnalType::cfPurchase, SqlValue(12.5)});
    add({"12 Oak St", "Proforma", 1, TcfAnalType::cfPurchase, SqlValue(14.0)});
    add({"7 Elm St", "", 0, TcfAnalType::cfPurchase, SqlValue(-3.2)});
    EXPECT_EQ(load(O::cfOrderIrrYear5, S::cfShowParentAndChildren),
              (QStringList{"12.5%, 12 Oak St", "  14.0%, Proforma", "(3.2%), 7 Elm St"}));
}

TEST_F(PropTree, DateModifiedShowsTheNewestFirstAndACopyByItsDescriptionOnly) {
    add({"3 Ash Ct", "", 0, TcfAnalType::cfPurchase, {}, {}, {}, SqlValue("2023-01-02 10:00:00")});
    add({"9 Fir Rd", "", 0, TcfAnalType::cfPurchase, {}, {}, {}, SqlValue("2024-05-06 09:00:00")});
    add({"9 Fir Rd", "Actual", 1, TcfAnalType::cfPurchase, {}, {}, {}, SqlValue("2024-05-05 09:00:00")});
    EXPECT_EQ(load(O::cfOrderWhenUpdated, S::cfShowParentAndChildren),
              (QStringList{"5/6/24, 9 Fir Rd", "  Actual", "1/2/23, 3 Ash Ct"}));
}

TEST_F(PropTree, PriceFollowsEachRowsOwnAnalysisType) {
    // A discount row with a stale Price sorts by its DiscountPrice; a fix and
    // flip row by its Price; a refinance row has no price and shows none.
    add({"1 Disc Ave", "", 0, TcfAnalType::cfDiscount, {}, SqlValue(200000.0), SqlValue(90000.0)});
    add({"2 Flip Ln", "", 0, TcfAnalType::cfFixFlip, {}, SqlValue(150000.0), SqlValue(10.0)});
    add({"3 Buy Way", "", 0, TcfAnalType::cfPurchase, {}, SqlValue(120000.0)});
    add({"4 Refi Row", "", 0, TcfAnalType::cfRefinance, {}, SqlValue(5.0)});
    EXPECT_EQ(load(O::cfOrderPrice, S::cfShowOnlyParents),
              (QStringList{"4 Refi Row", "$90,000, 1 Disc Ave", "$120,000, 3 Buy Way", "$150,000, 2 Flip Ln"}));
    // The list itself has nothing to report (the projection of the shown row may).
    for (const QString& t : testMessages().texts())
        EXPECT_FALSE(t.contains("GetPriceFldName") || t.contains("GetQryOrderByData") || t.contains("PropTree")) << t.toStdString();
}

TEST_F(PropTree, AFilterMatchingNothingClearsTheCurrentPropertyAndShowsOnlyTheEmptyPage) {
    const qint64 oak = add({"12 Oak St", "", 0});
    load(O::cfOrderAddress, S::cfShowOnlyParents);
    ASSERT_EQ(fm->FProp->DR.prID1, oak);
    ASSERT_FALSE(fm->ctrl<QLabel>("PropAddressLbl")->isHidden());

    cfPropFilter.pfAnalTypeStr = QStringLiteral("Fix and Flip");
    ReloadPropTree(tree());
    EXPECT_EQ(tvGetItemCount(tree()), 0);
    EXPECT_EQ(cfRec.PropTreeRecordCount, 0);
    EXPECT_EQ(fm->FProp->DR.prID1, 0);
    EXPECT_TRUE(fm->FProp->DR.cfAddress.isEmpty());
    EXPECT_TRUE(fm->ctrl<QLabel>("PropAddressLbl")->isHidden());
    EXPECT_TRUE(fm->ctrl<QLabel>("PropDescLbl")->isHidden());
    EXPECT_EQ(fm->tabControl("BtnNotebook")->currentIndex(), 4);
    EXPECT_FALSE(fm->tabControl("SelectSlideTabControl")->isTabVisible(1));
    for (const char* name : {"DataEntryBtn", "DataAnalysisBtn", "cfTabsPrintBtn", "cfTabsDelBtn", "CopyBtn"})
        EXPECT_TRUE(fm->ctrl<QWidget>(name)->isHidden()) << name;
    EXPECT_EQ(GetSelectedPropID(tree()), 0);
    EXPECT_EQ(GetItemAddress(nullptr), QStringLiteral("???"));
    EXPECT_TRUE(CheckPropSelected(tree()));
    EXPECT_TRUE(testMessages().has("No properties are selected (highlighted).;;Please select a property by clicking on it."));
}

TEST_F(PropTree, SelectingAnItemReadsItsRowLoansAndPictureOnce) {
    const qint64 elm = add({"7 Elm St", "", 0});
    const qint64 oak = add({"12 Oak St", "", 0});
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("INSERT INTO mtTbl (prTbl1ID, MtgNumber, MtgType, MtgInterestPct, MtgDueYears) "
                                                 "VALUES (?, 1, 0, 6.5, 30)"),
                                  {SqlValue(elm)})));
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("INSERT INTO imTbl (prTbl1ID, ImagePos, Image) VALUES (?, 0, ?)"),
                                  {SqlValue(elm), SqlValue::blob(jpeg())})));
    load(O::cfOrderAddress, S::cfShowOnlyParents);
    ASSERT_EQ(fm->FProp->DR.prID1, oak);  // the first of the list

    // The user picks 7 Elm St.
    QTreeWidgetItem* elmItem = tree()->topLevelItem(1);
    ASSERT_EQ(GetItemPropID(elmItem), elm);
    tree()->setCurrentItem(elmItem);
    EXPECT_EQ(fm->FProp->DR.prID1, elm);
    EXPECT_EQ(fm->FProp->DR.cfAddress, QStringLiteral("7 Elm St"));
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfMtgArr[1].MtgInterest, 6.5);
    EXPECT_FALSE(fm->FProp->PropImage.isEmpty());
    EXPECT_EQ(fm->FOrigAO->Prop->DR.prID1, elm);  // the undo copy
    EXPECT_EQ(fm->ctrl<QLabel>("PropAddressLbl")->text(), QStringLiteral("7 Elm St"));

    // The row changes behind the program's back; choosing the item shown reads nothing.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("UPDATE prTbl1 SET Address = 'Changed' WHERE pr1ID = ?"), {SqlValue(elm)})));
    HandlePropTreeChange(tree());
    EXPECT_EQ(fm->FProp->DR.cfAddress, QStringLiteral("7 Elm St"));
    EXPECT_EQ(GetSelectedPropID(tree()), elm);

    StringList sl;
    GetSelectedPropIDSL(tree(), sl);
    ASSERT_EQ(sl.count(), 1);
    EXPECT_EQ(sl.object(0), elm);
}

TEST_F(PropTree, ChangeEventsWhileImportingOrSlidingDoNothing) {
    add({"7 Elm St", "", 0});
    const qint64 oak = add({"12 Oak St", "", 0});
    load(O::cfOrderAddress, S::cfShowOnlyParents);
    ASSERT_EQ(fm->FProp->DR.prID1, oak);
    const struct {
        const char* what;
        std::function<void(bool)> set;
    } guards[] = {
        {"importing", [](bool on) { cfRec.Importing = on; }},
        {"sliding", [this](bool on) { fm->FSObj->Sliding = on; }},
        {"calculations not allowed", [](bool on) { cfRec.Initialized1 = !on; }},
    };
    for (const auto& g : guards) {
        g.set(true);
        tree()->setCurrentItem(tree()->topLevelItem(1));
        EXPECT_EQ(fm->FProp->DR.prID1, oak) << g.what;
        g.set(false);
        tree()->setCurrentItem(tree()->topLevelItem(0));
    }
}

TEST_F(PropTree, SelectingByIdChangesNoDataAndSeveralCopiesListEachEntry) {
    add({"12 Oak St", "", 0});
    const qint64 copy = add({"12 Oak St", "Proforma", 1});
    const qint64 first = [&] {
        load(O::cfOrderAddress, S::cfShowParentAndChildren);
        return fm->FProp->DR.prID1;
    }();
    SelectPropTreeItemByID(tree(), copy);
    EXPECT_EQ(GetSelectedPropID(tree()), copy);
    EXPECT_EQ(fm->FProp->DR.prID1, first);  // selected, not read
    EXPECT_TRUE(tree()->topLevelItem(0)->isExpanded());

    tvSelectAll(tree());
    StringList sl;
    GetSelectedPropIDSL(tree(), sl);
    ASSERT_EQ(sl.count(), 2);
    EXPECT_EQ(sl[0], QStringLiteral("12 Oak St"));
    EXPECT_EQ(sl[1], QStringLiteral("12 Oak St"));
    EXPECT_NE(sl.object(0), sl.object(1));
    EXPECT_EQ(GetSelectedPropCount(tree()), 2);

    SelectFirstProp(tree());
    EXPECT_EQ(GetSelectedPropCount(tree()), 1);
    EXPECT_EQ(GetSelectedPropID(tree()), first);
}

TEST_F(PropTree, ASaveReloadsTheListOnlyWhenAValueItSortsByChanged) {
    const qint64 oak = add({"12 Oak St", "", 0, TcfAnalType::cfPurchase, SqlValue(5.0)});
    add({"7 Elm St", "", 0, TcfAnalType::cfPurchase, SqlValue(9.0)});
    load(O::cfOrderIrrYear5, S::cfShowOnlyParents);
    SelectPropTreeItemByID(tree(), oak);
    // The row's stored result changes as a save would write it.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("UPDATE prTbl1 SET IRRActual = 11 WHERE pr1ID = ?"), {SqlValue(oak)})));
    TProperty now, before;
    TAllObj ao(&now, nullptr, nullptr, nullptr, nullptr, nullptr);
    TAllObj orig(&before, nullptr, nullptr, nullptr, nullptr, nullptr);
    now.DR.cfIRR = before.DR.cfIRR = 5.0;
    now.DR.cfBuyerPrice = before.DR.cfBuyerPrice = 100000.0;

    CheckLoadPropTreeIfOrderByDblsChanged(tree(), ao, orig);  // nothing differs
    EXPECT_EQ(shown(), (QStringList{"5.0%, 12 Oak St", "9.0%, 7 Elm St"}));
    now.DR.cfIRR = 11.0;
    cfRec.OrderBy = O::cfOrderAddress;
    CheckLoadPropTreeIfOrderByDblsChanged(tree(), ao, orig);  // the order does not sort by it
    EXPECT_EQ(shown(), (QStringList{"5.0%, 12 Oak St", "9.0%, 7 Elm St"}));
    cfRec.OrderBy = O::cfOrderIrrYear5;
    CheckLoadPropTreeIfOrderByDblsChanged(tree(), ao, orig);
    EXPECT_EQ(shown(), (QStringList{"9.0%, 7 Elm St", "11.0%, 12 Oak St"}));
    EXPECT_EQ(GetSelectedPropID(tree()), oak);  // moved and still selected
}

TEST_F(PropTree, TheEditSessionsSaveReachesTheListOrderCheck) {
    const qint64 oak = add({"12 Oak St", "", 0, TcfAnalType::cfPurchase, SqlValue(5.0)});
    add({"7 Elm St", "", 0, TcfAnalType::cfPurchase, SqlValue(9.0)});
    load(O::cfOrderIrrYear5, S::cfShowOnlyParents);
    SelectPropTreeItemByID(tree(), oak);
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("UPDATE prTbl1 SET IRRActual = 11 WHERE pr1ID = ?"), {SqlValue(oak)})));
    ASSERT_NE(mainWindowEntry(), nullptr);
    TProperty now, before;
    now.DR.cfIRR = 11.0;
    before.DR.cfIRR = 5.0;
    mainWindowEntry()->pages().checkListOrderAfterSave(now, before);
    EXPECT_EQ(shown(), (QStringList{"9.0%, 7 Elm St", "11.0%, 12 Oak St"}));
    EXPECT_EQ(GetSelectedPropID(tree()), oak);
}

TEST_F(PropTree, ARefusedSaveOfThePropertyLeftKeepsItShownSelectedAndMarked) {
    const qint64 oak = add({"12 Oak St", "", 0});
    const qint64 elm = add({"7 Elm St", "", 0});
    load(O::cfOrderAddress, S::cfShowOnlyParents);
    ASSERT_EQ(fm->FProp->DR.prID1, oak);
    ASSERT_NE(mainWindowEntry(), nullptr);
    EditSession& session = mainWindowEntry()->session();
    ASSERT_TRUE(sqExecSql(SqlText("CREATE TRIGGER Refuse BEFORE UPDATE ON prTbl1 BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    session.SetPropChanged();
    testMessages().clear();
    // The user picks 7 Elm St while the edits of 12 Oak St cannot be saved.
    SelectPropTreeItemByID(tree(), elm);
    HandlePropTreeChange(tree());
    EXPECT_EQ(fm->FProp->DR.prID1, oak);
    EXPECT_EQ(GetSelectedPropID(tree()), oak);
    EXPECT_TRUE(session.IsPropChanged());
    ASSERT_EQ(testMessages().texts().size(), 1) << testMessages().texts().join('\n').toStdString();
    EXPECT_TRUE(testMessages().texts().first().endsWith(": refused. Your changes are kept; save again when the cause is mended."))
        << testMessages().texts().first().toStdString();

    // Once the file takes the save, the same choice goes through.
    ASSERT_TRUE(sqExecSql(SqlText("DROP TRIGGER Refuse")));
    SelectPropTreeItemByID(tree(), elm);
    HandlePropTreeChange(tree());
    EXPECT_EQ(fm->FProp->DR.prID1, elm);
    EXPECT_FALSE(session.IsPropChanged());
}

// A long list: its items are made as they are needed, and every routine of the
// list behaves as over a list made whole.
TEST_F(PropTree, ALongListMakesItsItemsAsTheyAreNeededAndActsAsAWholeOne) {
    constexpr int kRows = 1500;
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("BEGIN"))));
    QList<qint64> ids;  // in address order: "Prop 0001" ... ; every tenth has a copy
    QStringList expected;
    for (int i = 0; i < kRows; ++i) {
        const QByteArray address = QStringLiteral("Prop %1").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        ids << add({address.constData(), i % 10 == 0 ? "Original" : "", 0});
        expected << QString::fromUtf8(address);
        if (i % 10 == 0) {
            add({address.constData(), "Proforma", 1});
            expected << QStringLiteral("  Proforma");
        }
    }
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("COMMIT"))));
    cfRec.OrderBy = O::cfOrderAddress;
    cfRec.cfShowInTree = S::cfShowParentAndChildren;
    ReloadPropTree(tree());
    const int rows = kRows + kRows / 10;
    EXPECT_EQ(GetPropTreeRecordCount(), rows);
    const int first = tree()->topLevelItemCount();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, kRows);
    // The first property is current and selected; the items made are the list's first ones.
    EXPECT_EQ(GetSelectedPropID(tree()), ids[0]);
    EXPECT_EQ(shown(), expected.mid(0, shown().size()));

    // Selecting by ID far down the list makes the items up to it.
    SelectPropTreeItemByID(tree(), ids[1200]);
    EXPECT_GT(tree()->topLevelItemCount(), 1200);
    EXPECT_EQ(GetSelectedPropCount(tree()), 1);
    EXPECT_EQ(GetSelectedPropID(tree()), ids[1200]);
    EXPECT_EQ(tree()->currentItem()->text(0), QStringLiteral("Prop 1200"));

    // A reload that keeps that property selected.
    LoadPropTreeAndLocate(tree(), ids[1300], cfPropFilter);
    EXPECT_EQ(GetSelectedPropID(tree()), ids[1300]);
    EXPECT_EQ(fm->FProp->DR.prID1, ids[1300]);

    // Scrolling to the end of the items made makes more.
    ReloadPropTree(tree());
    const int before = tree()->topLevelItemCount();
    fm->show();
    QApplication::processEvents();
    QScrollBar* bar = tree()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QApplication::processEvents();
    EXPECT_GT(tree()->topLevelItemCount(), before);

    // Select all (Ctrl+A) and End reach the whole list; the texts are those of a list made whole.
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(tree()->topLevelItemCount(), kRows);
    EXPECT_EQ(shown(), expected);
    tvExpandAll(tree());
    tvSelectAll(tree());
    EXPECT_EQ(GetSelectedPropCount(tree()), rows);
    StringList selected;
    GetSelectedPropIDSL(tree(), selected);
    EXPECT_EQ(selected.count(), rows);
    ReloadPropTree(tree());
    QTest::keyClick(tree(), Qt::Key_End);
    EXPECT_EQ(tree()->topLevelItemCount(), kRows);
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

TEST_F(PropTree, TheSelectAllAndExpandCommandsReachEveryListedProperty) {
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("BEGIN"))));
    for (int i = 0; i < 700; ++i)
        add({QStringLiteral("%1 Elm").arg(i).toUtf8().constData()});
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("COMMIT"))));
    ReloadPropTree(tree());
    ASSERT_LT(tree()->topLevelItemCount(), 700);
    fm->menuItem(QStringLiteral("SelectAllPropertiesMenu"))->trigger();
    EXPECT_EQ(GetSelectedPropCount(tree()), 700);
    // "Expand" too reaches every listed property.
    ReloadPropTree(tree());
    ASSERT_LT(tree()->topLevelItemCount(), 700);
    fm->menuItem(QStringLiteral("ExpandMenu"))->trigger();
    EXPECT_EQ(tree()->topLevelItemCount(), 700);
}

// Once the list shows, its items are made ahead in idle time, so that End
// and Ctrl+A find the whole list made; a list not shown makes only the items
// in view, and a reload lets the items made ahead go and makes its own. The
// selected count follows the selection: one range of every row, several
// ranges, ranges that overlap, copies under their address.
TEST_F(PropTree, AShownListIsMadeAheadAndEndAndSelectAllReachItsLastRow) {
    constexpr int kRows = 1500;
    QList<qint64> ids;
    QStringList expected;
    ASSERT_NO_FATAL_FAILURE(addNumbered(QStringLiteral("Lot"), kRows, 100, ids, expected));
    cfRec.OrderBy = O::cfOrderAddress;
    cfRec.cfShowInTree = S::cfShowParentAndChildren;
    ReloadPropTree(tree());
    fm->hide();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const int inView = tree()->topLevelItemCount();
    ASSERT_LT(inView, kRows);  // not shown: nothing made ahead

    fm->show();
    for (int i = 0; i < 200 && tree()->topLevelItemCount() < kRows; ++i)
        QApplication::processEvents();
    ASSERT_EQ(tree()->topLevelItemCount(), kRows);
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(GetSelectedPropID(tree()), ids[0]);

    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_End);
    EXPECT_EQ(GetSelectedPropCount(tree()), 1);
    EXPECT_EQ(GetSelectedPropID(tree()), ids.back());
    EXPECT_EQ(fm->FProp->DR.prID1, ids.back());
    QTest::keyClick(tree(), Qt::Key_A, Qt::ControlModifier);
    // Every row in view: the entries, and the copies of the entry expanded
    // as it was selected (the first).
    const auto item = [&](int i) { return tree()->topLevelItem(i); };
    ASSERT_TRUE(item(0)->isExpanded());
    EXPECT_EQ(GetSelectedPropCount(tree()), kRows + 1);
    EXPECT_EQ(fm->FProp->DR.prID1, ids.back());

    // Selections of several ranges, overlapping or not, and copies.
    const struct Case {
        const char* what;
        std::function<void()> select;
        int count;
    } cases[] = {
        {"one item", [&] { item(7)->setSelected(true); }, 1},
        {"items apart", [&] { for (int i : {3, 5, 6, 7, 1499}) item(i)->setSelected(true); }, 5},
        {"ranges that overlap", [&] {
             QItemSelectionModel* m = tree()->selectionModel();
             const auto at = [&](int i) { return tree()->indexFromItem(item(i)); };
             m->select(QItemSelection(at(10), at(20)), QItemSelectionModel::Select);
             m->select(QItemSelection(at(15), at(30)), QItemSelectionModel::Select);
             m->select(QItemSelection(at(31), at(31)), QItemSelectionModel::Select);
         }, 22},
        {"an address and its copy", [&] {
             item(100)->setExpanded(true);
             item(100)->setSelected(true);
             item(100)->child(0)->setSelected(true);
             item(101)->setSelected(true);
         }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tree()->clearSelection();
        c.select();
        int selectedItems = 0;
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            selectedItems += item(i)->isSelected() ? 1 : 0;
            for (int j = 0; j < item(i)->childCount(); ++j)
                selectedItems += item(i)->child(j)->isSelected() ? 1 : 0;
        }
        EXPECT_EQ(selectedItems, c.count);
        EXPECT_EQ(GetSelectedPropCount(tree()), c.count);
    }

    // A reload in the flat display lists its own rows, made ahead again.
    cfRec.OrderBy = O::cfOrderAddress;
    cfRec.cfShowInTree = S::cfShowOnlyParents;
    ReloadPropTree(tree());
    EXPECT_LT(tree()->topLevelItemCount(), kRows);
    for (int i = 0; i < 200 && tree()->topLevelItemCount() < kRows + kRows / 100; ++i)
        QApplication::processEvents();
    EXPECT_EQ(tree()->topLevelItemCount(), kRows + kRows / 100);
    EXPECT_EQ(tree()->topLevelItem(1)->text(0), QStringLiteral("Lot 0000"));
    EXPECT_EQ(tree()->topLevelItem(kRows + kRows / 100 - 1)->text(0), QStringLiteral("Lot 1499"));
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

// Rows the list cannot sort by price (an analysis type out of range, no price)
// list by their address alone, and listing writes nothing to the file.
TEST_F(PropTree, DamagedRowsListByTheirAddressAndListingWritesNothing) {
    add({"9 Bad Type", "", 0, static_cast<TcfAnalType>(77), {}, SqlValue(5000.0)});
    add({"8 No Price", "", 0, TcfAnalType::cfPurchase});
    add({"7 Elm", "", 0, TcfAnalType::cfPurchase, {}, SqlValue(1000.0)});
    dbObj().CloseMainConnection();
    QFile file(m_pf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(dbObj().OpenMainConnection(m_pf));
    const QStringList grouped = load(O::cfOrderPrice, S::cfShowParentAndChildren);
    EXPECT_EQ(grouped, (QStringList{"$1,000, 7 Elm", "8 No Price", "9 Bad Type"}));
    // The flat display sorts the rows without a price first.
    const QStringList flat = load(O::cfOrderPrice, S::cfShowOnlyParents);
    EXPECT_EQ(flat.mid(2), QStringList{"$1,000, 7 Elm"});
    EXPECT_EQ(GetPropTreeRecordCount(), 3);
    dbObj().CloseMainConnection();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

// Typing in the list goes to the first property whose text begins with what
// was typed, among every listed property, made into an item or not; a key
// typed again and again steps through the properties beginning with it, and
// the search goes on from the current property to the end, then from the top.
TEST_F(PropTree, TypingFindsAnyListedPropertyByItsText) {
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("BEGIN"))));
    QMap<QString, qint64> ids;
    for (int i = 0; i < 1500; ++i) {
        const QByteArray address = QStringLiteral("Prop %1").arg(i, 4, 10, QLatin1Char('0')).toUtf8();
        ids[QString::fromUtf8(address)] = add({address.constData()});
    }
    for (const char* address : {"Zephyr Ct", "Zinc Way", "zulu Rd"})
        ids[QString::fromUtf8(address)] = add({address});
    add({"Zinc Way", "Proforma", 1});
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("COMMIT"))));
    cfRec.OrderBy = O::cfOrderAddress;
    cfRec.cfShowInTree = S::cfShowParentAndChildren;
    ReloadPropTree(tree());
    ASSERT_LT(tree()->topLevelItemCount(), 1500);
    fm->show();
    QApplication::processEvents();
    tree()->setFocus();
    // Keys of one case count as typed together however slow the machine is.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60000);
    const struct Case {
        const char* typed;
        const char* found;
    } cases[] = {
        {"Zep", "Zephyr Ct"},        // far past the items made
        {"prop 1234", "Prop 1234"},  // any case, from the top again
        {"zz", "Zinc Way"},          // the second property beginning with z
        {"zzz", "Zephyr Ct"},        // past the last one, from the top again
        {"Q", "Zephyr Ct"},          // nothing begins with it: the list stays
        {"Prop 0002", "Prop 0002"},
        {"zulu", "zulu Rd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        tree()->keyboardSearch(QString());  // a new search
        QTest::keyClicks(tree(), QString::fromLatin1(c.typed));
        const qint64 id = ids.value(QString::fromLatin1(c.found));
        ASSERT_TRUE(tree()->currentItem());
        EXPECT_EQ(tree()->currentItem()->text(0), QString::fromLatin1(c.found));
        EXPECT_EQ(GetSelectedPropCount(tree()), 1);
        EXPECT_EQ(GetSelectedPropID(tree()), id);
        EXPECT_EQ(fm->FProp->DR.prID1, id);
    }
    QApplication::setKeyboardInputInterval(interval);
    // The items made on the way are those of the list made whole.
    MakeAllPropTreeItems(tree());
    EXPECT_EQ(tree()->topLevelItemCount(), 1503);
    EXPECT_EQ(tree()->topLevelItem(1501)->text(0), QStringLiteral("Zinc Way"));
    EXPECT_EQ(tree()->topLevelItem(1501)->childCount(), 1);
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

// A load that reads only the first rows (the start's first list): the rows
// read show as a list made whole would show them, a property whose copies
// are not all read yet is not shown, and each routine that needs a row not
// read yet reads the whole list first, keeping the selection.
TEST_F(PropTree, AListReadInPartReadsTheRestWhenARoutineNeedsIt) {
    constexpr int kRows = 1500;
    QList<qint64> ids;
    QStringList expected;
    ASSERT_NO_FATAL_FAILURE(addNumbered(QStringLiteral("Prop"), kRows, 10, ids, expected));
    cfRec.OrderBy = O::cfOrderAddress;
    cfRec.cfShowInTree = S::cfShowParentAndChildren;
    fm->show();
    QApplication::processEvents();
    // 309 rows end with "Prop 0280", whose copy is not read.
    const auto loadInPart = [&] {
        LimitNextPropTreeLoad(309);
        ReloadPropTree(tree());
        ASSERT_TRUE(PropTreeRowsPending());
        EXPECT_EQ(GetPropTreeRecordCount(), 309);
        const QStringList part = shown();
        ASSERT_FALSE(part.isEmpty());
        EXPECT_EQ(part, expected.mid(0, part.size()));
        EXPECT_FALSE(part.contains(QStringLiteral("Prop 0280")));
        EXPECT_EQ(GetSelectedPropID(tree()), ids[0]);
    };
    const struct Case {
        const char* what;
        std::function<void()> act;
        qint64 selected;
    } cases[] = {
        {"selecting an ID not read", [&] { SelectPropTreeItemByID(tree(), ids[1400]); }, ids[1400]},
        {"typing to find", [&] {
             tree()->setFocus();
             tree()->keyboardSearch(QString());
             QTest::keyClicks(tree(), QStringLiteral("Prop 1300"));
         }, ids[1300]},
        {"select all", [&] {
             tree()->setFocus();
             QTest::keyClick(tree(), Qt::Key_A, Qt::ControlModifier);
             QTest::keyRelease(tree(), Qt::Key_Control);
         }, ids[0]},
        {"scrolling to the end", [&] {
             for (int i = 0; i < 40 && PropTreeRowsPending(); ++i) {
                 QScrollBar* bar = tree()->verticalScrollBar();
                 bar->setValue(bar->maximum());
                 QApplication::processEvents();
             }
         }, ids[0]},
        {"the rest read at once", [&] {
             SelectPropTreeItemByID(tree(), ids[150]);
             EXPECT_TRUE(PropTreeRowsPending());  // a row already read
             CompletePropTreeRows(tree());
         }, ids[150]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadInPart();
        const qint64 shownBefore = fm->FProp->DR.prID1;
        c.act();
        EXPECT_FALSE(PropTreeRowsPending());
        EXPECT_EQ(GetPropTreeRecordCount(), kRows + kRows / 10);
        EXPECT_EQ(GetSelectedPropID(tree()), c.selected);
        if (c.selected == ids[150]) {
            EXPECT_EQ(fm->FProp->DR.prID1, shownBefore);  // selecting by ID changes no data
        }
        MakeAllPropTreeItems(tree());
        EXPECT_EQ(shown(), expected);
    }
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}

// A stored loan the program holds incomplete (a fix and flip's first loan of
// the whole price: no down payment) counts nowhere, and the reason is told
// once, as the property is opened, in the mortgage editor's words; a blank
// loan row says nothing.
TEST_F(PropTree, AnIncompleteStoredLoanIsToldOnceWhenThePropertyIsOpened) {
    const qint64 flip = add({"7 Elm St", "", 0, TcfAnalType::cfFixFlip, {}, SqlValue(200000.0)});
    const qint64 blank = add({"12 Oak St", "", 0, TcfAnalType::cfPurchase, {}, SqlValue(200000.0)});
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("INSERT INTO mtTbl (prTbl1ID, MtgNumber, MtgType, MtgInterestPct, "
                                                 "MtgDueYears, MtgTerm, MtgLoanAmountNotInclude) "
                                                 "VALUES (?, 1, 0, 8, 30, 30, 200000)"),
                                  {SqlValue(flip)})));
    ASSERT_TRUE(sqExecSql(
        SqlText(QStringLiteral("INSERT INTO mtTbl (prTbl1ID, MtgNumber, MtgType) VALUES (?, 1, 0)"), {SqlValue(blank)})));
    load(O::cfOrderAddress, S::cfShowOnlyParents);
    ASSERT_EQ(fm->FProp->DR.prID1, blank);
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
    testMessages().clear();

    tree()->setCurrentItem(tree()->topLevelItem(1));
    ASSERT_EQ(fm->FProp->DR.prID1, flip);
    EXPECT_EQ(testMessages().texts(), QStringList{QStringLiteral("Down Payment is missing")});
    // The buyer brings the price: the loan counts nowhere.
    EXPECT_EQ(GetInitialInvestmentParts(*fm->FProp).downPayment, 200000);
    EXPECT_EQ(fm->FProp->CO.cfInitialInvestment, 200000);
    testMessages().clear();
    RefreshRecalcAndShow();
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

// A stored state whose loans lend more than the price (an older file, an
// import) is told once as the property is opened, and no figure counts a
// negative down payment; a property whose loans fit says nothing.
TEST_F(PropTree, LoansThatLendMoreThanThePriceAreToldOnceWhenThePropertyIsOpened) {
    const qint64 elm = add({"7 Elm St", "", 0, TcfAnalType::cfPurchase, {}, SqlValue(200000.0)});
    const qint64 oak = add({"12 Oak St", "", 0, TcfAnalType::cfPurchase, {}, SqlValue(200000.0)});
    const auto loan = [](qint64 id, int n, double amount) {
        // Complete loans: the first with its down payment (an incomplete loan counts nowhere).
        ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("INSERT INTO mtTbl (prTbl1ID, MtgNumber, MtgType, MtgInterestPct, "
                                                     "MtgDueYears, MtgTerm, MtgLoanAmountNotInclude, MtgDownPmtPct) "
                                                     "VALUES (?, ?, 0, 6.5, 30, 30, ?, ?)"),
                                      {SqlValue(id), SqlValue(n), SqlValue(amount), SqlValue(n == 1 ? 20.0 : 0.0)})));
    };
    loan(elm, 1, 160000);
    loan(elm, 2, 60000);  // 220,000 of loans on a price of 200,000
    loan(oak, 1, 160000);
    loan(oak, 2, 40000);
    load(O::cfOrderAddress, S::cfShowOnlyParents);
    ASSERT_EQ(fm->FProp->DR.prID1, oak);
    testMessages().clear();

    tree()->setCurrentItem(tree()->topLevelItem(1));
    ASSERT_EQ(fm->FProp->DR.prID1, elm);
    EXPECT_EQ(testMessages().texts(),
              QStringList{QStringLiteral("Mortgage 1 and Mortgage 2 lend $160,000.00 and $60,000.00, $220,000.00 "
                                         "together, more than the purchase price of $200,000.00. The figures count "
                                         "no down payment until the loans are corrected in the mortgage editors.")});
    EXPECT_EQ(GetInitialInvestmentParts(*fm->FProp).downPayment, 0);  // never a negative one
    EXPECT_EQ(CalcInitialInvestment(*fm->FProp), 0);
    // Shown again (a refresh), it is not told again.
    testMessages().clear();
    RefreshRecalcAndShow();
    EXPECT_TRUE(testMessages().texts().isEmpty());

    tree()->setCurrentItem(tree()->topLevelItem(0));
    ASSERT_EQ(fm->FProp->DR.prID1, oak);
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('|').toStdString();
}
