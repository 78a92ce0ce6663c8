// The Property page through the program's own start on a real database
// file: a purchase price typed by keys into its box reaches the property's
// row when the page changes, comes back into the box after another property
// was shown, and filling the page and leaving it writes nothing.
#include "analysis/core/apod_view_model.h"
#include "analysis/pages/apod_page.h"
#include "analysis/pages/property_page.h"
#include "app/wiring/main_window_pages.h"
#include "model/mortgage_amounts.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/sqlite_db.h"
#include "model/property.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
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

using first_start::clickTab;

using first_start::clickItem;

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

QString columnOf(const QString& db, qint64 id, const QString& column) {
    for (const QString& field : rowOf(db, id))
        if (field.startsWith(column + QLatin1Char('=')))
            return field.mid(column.size() + 1);
    return QString();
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
        // Select the text to type over it (a Ctrl key sent without its own
        // press and release would leave Ctrl held for the list's next click).
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("150,000"));
        EXPECT_EQ(box->text(), QStringLiteral("150,000"));
        clickTab(entry, 1);
        EXPECT_EQ(entry->currentIndex(), 1);
        EXPECT_DOUBLE_EQ(fm.FProp->DR.cfBuyerPrice, 150000);
        EXPECT_DOUBLE_EQ(first_start::storedPrice(start.dbPath(), id), 150000);

        // Another property and back: the box shows the stored price (a save
        // may reload the list: its items are found again by id).
        ASSERT_NE(first_start::propertyItem(tree, otherID), nullptr);
        clickItem(tree, first_start::propertyItem(tree, otherID));
        EXPECT_EQ(fm.FProp->DR.prID1, otherID);
        ASSERT_NE(first_start::propertyItem(tree, id), nullptr);
        clickItem(tree, first_start::propertyItem(tree, id));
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

// The investor's road through three pages: a price on the Property page, its
// loan on the Financing page, an income on the Income page, the operating
// data of the analysis, all in the file and shown again after another
// property.
TEST(PropertyPageRoad, APriceAndAnIncomeTypedReachTheLoanTheAnalysisAndTheFile) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTreeWidget* tree = fm.PropTree();
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        ASSERT_NE(entry, nullptr);
        // A purchase with estimated annual income and a fixed first loan at 20 % down.
        qint64 id = 0, otherID = 0;
        for (QTreeWidgetItem* item : allItems(tree)) {
            clickItem(tree, item);
            const TProperty& p = *fm.FProp;
            const bool fits = !id && p.DR.cfAnalType == TcfAnalType::cfPurchase && !p.IR.cfUseItemizedIncome &&
                              GetMtgTypeFromDR(1, p.DR) == TcfMtgType::FixedFullyAmortized &&
                              std::abs(GetMtgDownPmtPctFromDR(1, p.DR) - 20) < 0.001;
            if (fits)
                id = p.DR.prID1;
            else if (!otherID)
                otherID = p.DR.prID1;
        }
        ASSERT_TRUE(id && otherID) << "the sample data has no purchase at 20 % down with estimated income";
        clickItem(tree, first_start::propertyItem(tree, id));
        clickTab(entry, 0);

        auto* price = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        ASSERT_NE(price, nullptr);
        price->setFocus();
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("150,000"));
        clickTab(entry, 1);
        EXPECT_EQ(fm.ctrl<QLabel>(QStringLiteral("FinPriceLbl1"))->text(), QStringLiteral("$150,000"));
        EXPECT_EQ(fm.ctrl<QLabel>(QStringLiteral("BuyerMtgLoanAmountLbl"))->text(), QStringLiteral("$120,000"));

        clickTab(entry, 2);
        // Annual numbers, chosen as a user chooses them (the choice takes effect after the popup closes).
        QComboBox* mode = fm.comboBox(QStringLiteral("IncMonthlyAnnualCombo"));
        ASSERT_NE(mode, nullptr);
        const int annual = mode->findText(QStringLiteral("Annual Numbers"));
        ASSERT_GE(annual, 0);
        if (mode->currentIndex() != annual) {
            mode->setCurrentIndex(annual);
            emit mode->activated(annual);
            // Until the window's combo timer has run the choice (late on a loaded machine).
            QTimer* closeUp = fm.timer(QStringLiteral("ComboBoxTimer"));
            ASSERT_NE(closeUp, nullptr);
            EXPECT_TRUE(QTest::qWaitFor([closeUp] { return !closeUp->isActive(); }, 20000));
            QApplication::processEvents();
        }
        ASSERT_EQ(mode->currentText(), QStringLiteral("Annual Numbers"));
        auto* gsi = fm.ctrl<QLineEdit>(QStringLiteral("EstGSIEdit"));
        ASSERT_NE(gsi, nullptr);
        ASSERT_TRUE(gsi->isVisible());
        gsi->setFocus();
        gsi->selectAll();
        QTest::keyClicks(gsi, QStringLiteral("30,000"));
        auto* analysis = fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn"));
        QTest::mouseClick(analysis, Qt::LeftButton, Qt::NoModifier, analysis->rect().center());
        QApplication::processEvents();
        ApodPage* apod = ApodPageOf(fm);
        ASSERT_NE(apod, nullptr);
        EXPECT_EQ(apod->model().panel(ApodViewModel::Income).lines[0].text, QStringLiteral("$30,000"));

        EXPECT_DOUBLE_EQ(first_start::storedPrice(start.dbPath(), id), 150000);
        EXPECT_EQ(columnOf(start.dbPath(), id, QStringLiteral("EstGSI")), QStringLiteral("30000"));

        // Another property and back: both boxes show what was typed.
        clickItem(tree, first_start::propertyItem(tree, otherID));
        clickItem(tree, first_start::propertyItem(tree, id));
        ASSERT_EQ(fm.FProp->DR.prID1, id);
        auto* entryBtn = fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn"));
        QTest::mouseClick(entryBtn, Qt::LeftButton, Qt::NoModifier, entryBtn->rect().center());
        QApplication::processEvents();
        clickTab(entry, 0);
        EXPECT_EQ(price->text(), QStringLiteral("$150,000"));
        clickTab(entry, 2);
        EXPECT_EQ(gsi->text(), QStringLiteral("$30,000"));
    });
    EXPECT_EQ(rc, 0);
}
