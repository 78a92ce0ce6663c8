// The Property page through the program's own start on a real database
// file: a purchase price typed by keys into its box reaches the property's
// row when the page changes, comes back into the box after another property
// was shown, and filling the page and leaving it writes nothing.
#include "analysis/pages/property_page.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/sqlite_db.h"
#include "model/property.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class FirstStart : public first_start::FirstStart {
public:
    FirstStart() {
        answer = [](QWidget* dialog) {
            return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
        };
    }
    QString dbPath() const { return home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb"); }
};

void clickTab(QTabWidget* tabs, int index) {
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
    QApplication::processEvents();
}

void clickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    QApplication::processEvents();
}

QList<QTreeWidgetItem*> allItems(QTreeWidget* tree) {
    QList<QTreeWidgetItem*> items;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        items << tree->topLevelItem(i);
        for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k)
            items << tree->topLevelItem(i)->child(k);
    }
    return items;
}

// The property's row as the file holds it, column by column.
QStringList rowOf(const QString& db, qint64 id) {
    SqliteDb conn;
    QStringList row;
    if (!conn.open(db, DbOpenMode::OpenExisting))
        return row;
    {
        SqlStatement q(conn, SqlText(QStringLiteral("select * from prTbl1 where pr1ID = ?"), {SqlValue(id)}));
        if (q.next())
            for (int c = 0; c < q.columnCount(); ++c)
                row << q.columnName(c) + QLatin1Char('=') + q.asStr(q.columnName(c));
    }
    conn.close();
    return row;
}

double priceOf(const QString& db, qint64 id) {
    SqliteDb conn;
    double price = -1;
    if (!conn.open(db, DbOpenMode::OpenExisting))
        return price;
    {
        SqlStatement q(conn, SqlText(QStringLiteral("select Price from prTbl1 where pr1ID = ?"), {SqlValue(id)}));
        if (q.next())
            price = q.asDbl(QStringLiteral("Price"));
    }
    conn.close();
    return price;
}

}  // namespace

TEST(PropertyPageRoad, APriceTypedOnThePropertyPageReachesTheFileAndComesBack) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTreeWidget* tree = fm.PropTree();
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        ASSERT_NE(entry, nullptr);
        // A purchase property of the sample data, and another one.
        QTreeWidgetItem* purchase = nullptr;
        QTreeWidgetItem* other = nullptr;
        for (QTreeWidgetItem* item : allItems(tree)) {
            clickItem(tree, item);
            if (!purchase && fm.FProp->DR.cfAnalType == TcfAnalType::cfPurchase)
                purchase = item;
            else if (!other)
                other = item;
            if (purchase && other)
                break;
        }
        ASSERT_TRUE(purchase && other) << "the sample data has no purchase property";
        clickItem(tree, purchase);
        const qint64 id = fm.FProp->DR.prID1;
        const qint64 otherID = GetItemPropID(other);
        // A save may reload the list: its items are found again by id.
        const auto itemOf = [tree](qint64 propID) -> QTreeWidgetItem* {
            for (QTreeWidgetItem* item : allItems(tree))
                if (GetItemPropID(item) == propID)
                    return item;
            return nullptr;
        };
        clickTab(entry, 0);

        // Filling the page and leaving it writes nothing.
        const QStringList before = rowOf(start.dbPath(), id);
        ASSERT_FALSE(before.isEmpty());
        ShowPropertyTab();
        clickTab(entry, 1);
        clickTab(entry, 0);
        EXPECT_EQ(rowOf(start.dbPath(), id), before);

        // "150,000" by keys, then another page.
        auto* box = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        ASSERT_TRUE(box->isEnabled());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("150,000"));
        EXPECT_EQ(box->text(), QStringLiteral("150,000"));
        clickTab(entry, 1);
        EXPECT_EQ(entry->currentIndex(), 1);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfBuyerPrice, 150000);
        EXPECT_DOUBLE_EQ(priceOf(start.dbPath(), id), 150000);

        // Another property and back: the box shows the stored price.
        ASSERT_NE(itemOf(otherID), nullptr);
        clickItem(tree, itemOf(otherID));
        EXPECT_EQ(fm.FProp->DR.prID1, otherID);
        ASSERT_NE(itemOf(id), nullptr);
        clickItem(tree, itemOf(id));
        ASSERT_EQ(fm.FProp->DR.prID1, id);
        clickTab(entry, 0);
        EXPECT_EQ(box->text(), QStringLiteral("$150,000"));
        const QStringList after = rowOf(start.dbPath(), id);
        ShowPropertyTab();
        clickTab(entry, 1);
        EXPECT_EQ(rowOf(start.dbPath(), id), after);
    });
    EXPECT_EQ(rc, 0);
}
