// No property without an address, on the real window over the installed
// samples: a copy to a new address whose emptied address is left empty is a
// property being added, so OK asks "Blank Address" and "Do not add a property"
// stores nothing; with an address typed the copy is stored under it. A
// property stored without an address (an older file) tells the user that its
// edits can't be saved, instead of dropping them silently.
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/sql_value.h"
#include "database/sqlite_db.h"
#include "entry/property/ed_prop.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using first_start::click;
using first_start::clickItem;
using first_start::clickTab;
using first_start::messageText;
using first_start::pressMessageButton;
using first_start::whenModalShows;

const QString kAspen = QStringLiteral("100 Aspen (Single-family)");
const QString kBirch = QStringLiteral("200 Birch (Multi-family)");

// Every row of the three property tables as texts in key order.
QStringList dump() {
    QStringList rows;
    for (const QString& table : {QStringLiteral("prTbl1"), QStringLiteral("mtTbl"), QStringLiteral("imTbl")}) {
        SqlStatement q(dbObj().main(), SqlText(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)));
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.columnCount(); ++c)
                cells << sqlToText(q.fieldValue(c));
            rows << table + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

int count(const QString& sql) {
    SqlStatement q(dbObj().main(), SqlText(sql));
    return q.next() ? sqlToInt(q.fieldValue(0)) : -1;
}

void waitForNoModal() {
    for (int i = 0; i < 500 && QApplication::activeModalWidget(); ++i)
        QTest::qWait(10);
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(BlankAddressRoad, ACopyToANewAddressNeedsOneAndAnEditThatCantBeSavedIsTold) {
    first_start::FirstStart start;
    QStringList told;
    QString blankAnswer = QStringLiteral("Do &not add a property");
    start.answer = [&](QWidget* dialog) {
        if (pressMessageButton(dialog, QStringLiteral("Remind me again next time")))
            return true;
        const QString title = dialog->windowTitle();
        told << messageText(dialog);
        if (title == QLatin1String("Copy Selected Property"))
            return pressMessageButton(dialog, QStringLiteral("Copy to a new address"));
        if (title == QLatin1String("Blank Address"))
            return pressMessageButton(dialog, blankAnswer);
        if (title == QLatin1String("Information"))
            return pressMessageButton(dialog, QStringLiteral("&OK"));
        told.removeLast();
        return false;
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        QTreeWidget* tree = fm.PropTree();
        clickItem(tree, first_start::propertyItem(tree, kAspen));
        ASSERT_EQ(fm.FProp->DR.cfAddress, kAspen);
        const QStringList before = dump();
        const int rows = count(QStringLiteral("SELECT COUNT(*) FROM prTbl1"));

        // Copy, "Copy to a new address", the emptied address left empty, OK:
        // "Blank Address", "Do not add a property": nothing is stored.
        whenModalShows(QStringLiteral("TcfEdPropFm"), [](QWidget* dialog) {
            auto* ed = static_cast<TcfEdPropFm*>(dialog);
            EXPECT_TRUE(ed->AddressEdit->text().isEmpty());
            QTest::mouseClick(ed->OKBtn, Qt::LeftButton);
        });
        click(fm.ctrl<QWidget>(QStringLiteral("CopyBtn")));
        waitForNoModal();
        EXPECT_EQ(told, (QStringList{QStringLiteral("Copy Selected Property: \"%1\" is selected.\n\nThere are three "
                                                    "ways to copy this property.")
                                         .arg(kAspen),
                                     QStringLiteral("Blank Address: The address is blank.")}));
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(fm.FProp->DR.cfAddress, kAspen);

        // "Edit the Address", an address typed, OK: the copy is stored under it.
        told.clear();
        blankAnswer = QStringLiteral("&Edit the Address");
        whenModalShows(QStringLiteral("TcfEdPropFm"), [](QWidget* dialog) {
            auto* ed = static_cast<TcfEdPropFm*>(dialog);
            QTest::mouseClick(ed->OKBtn, Qt::LeftButton);
            // The "Blank Address" question answered, the dialog on top again.
            (void)QTest::qWaitFor([ed] { return QApplication::activeModalWidget() == ed; }, 20000);
            ASSERT_TRUE(ed->isVisible()) << "the dialog stays open to edit the address";
            ed->AddressEdit->setFocus();
            QTest::keyClicks(ed->AddressEdit, QStringLiteral("101 Aspen"));
            QTest::mouseClick(ed->OKBtn, Qt::LeftButton);
        });
        click(fm.ctrl<QWidget>(QStringLiteral("CopyBtn")));
        waitForNoModal();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM prTbl1")), rows + 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM prTbl1 WHERE Address = '101 Aspen'")), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM prTbl1 WHERE TRIM(IFNULL(Address, '')) = ''")), 0);
        EXPECT_EQ(fm.FProp->DR.cfAddress, QStringLiteral("101 Aspen"));

        // A row stored without an address (an older file): a price typed on
        // it can't be saved, and the user is told so once.
        clickItem(tree, first_start::propertyItem(tree, kBirch));
        const qint64 birch = fm.FProp->DR.prID1;
        ASSERT_TRUE(dbObj().main().exec(
            SqlText(QStringLiteral("UPDATE prTbl1 SET Address = '' WHERE pr1ID = ?"), {SqlValue(birch)})));
        clickItem(tree, first_start::propertyItem(tree, kAspen));
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(tree, cfPropFilter);
        QTreeWidgetItem* blank = nullptr;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (GetItemPropID(tree->topLevelItem(i)) == birch)
                blank = tree->topLevelItem(i);
        clickItem(tree, blank);
        ASSERT_EQ(fm.FProp->DR.prID1, birch);
        const QStringList stored = dump();
        told.clear();
        click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
        clickTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 0);
        auto* price = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        ASSERT_NE(price, nullptr);
        price->setFocus();
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("111000"));
        QTest::keyClick(price, Qt::Key_Tab);
        QApplication::processEvents();
        clickItem(tree, first_start::propertyItem(tree, kAspen));
        waitForNoModal();
        EXPECT_EQ(told.join('\n').toStdString(), QStringLiteral("Information: This property has no address, so its changes "
                                                   "can't be saved.\n\nGive it an address in \"Address and "
                                                   "Description\" to keep them. They are lost when another property "
                                                   "is selected.").toStdString());
        EXPECT_EQ(dump(), stored);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

}  // namespace
