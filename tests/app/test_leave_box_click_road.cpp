// The click that leaves a box of the Property page for another property of
// the list, through the program's own start on the installed samples: the
// typed price is stored for the property it was typed for, and the one click
// shows the property clicked, also when Shift+Tab came back into the box.
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "database/sqlite_db.h"
#include "model/property.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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

}  // namespace

TEST(LeaveBoxClickRoad, OneClickOnAnotherPropertyLeavesThePriceBoxAndShowsThatProperty) {
    FirstStart start;
    const int rc = start.run([&](TcfTabFm& fm) {
        QTreeWidget* tree = fm.PropTree();
        QTabWidget* entry = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        ASSERT_NE(entry, nullptr);
        // A purchase property of the samples, and another property.
        qint64 id = 0, otherID = 0;
        QList<qint64> ids;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ids << GetItemPropID(*it);
        for (const qint64 each : ids) {
            first_start::clickItem(tree, first_start::propertyItem(tree, each));
            if (!id && fm.FProp->DR.cfAnalType == TcfAnalType::cfPurchase)
                id = fm.FProp->DR.prID1;
            else if (!otherID)
                otherID = fm.FProp->DR.prID1;
            if (id && otherID)
                break;
        }
        ASSERT_TRUE(id && otherID) << "the samples hold no purchase property";
        auto* box = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        ASSERT_NE(box, nullptr);
        for (int round = 0; round < 5; ++round) {
            SCOPED_TRACE(round);
            first_start::clickItem(tree, first_start::propertyItem(tree, id));
            ASSERT_EQ(fm.FProp->DR.prID1, id);
            first_start::clickTab(entry, 0);
            ASSERT_TRUE(box->isVisible() && box->isEnabled());
            first_start::click(box);
            ASSERT_EQ(QApplication::focusWidget(), box);
            box->selectAll();
            const int price = 111000 + 1000 * round;
            QTest::keyClicks(box, QString::number(price));
            if (round % 2 == 1) {
                // Out by Tab and back by Shift+Tab, the keys sent to the box they leave.
                QTest::keyClick(box, Qt::Key_Tab);
                QWidget* next = QApplication::focusWidget();
                ASSERT_NE(next, box);
                QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
                ASSERT_EQ(QApplication::focusWidget(), box);
            }
            // One click on the other property, as soon as the keys are typed.
            QTreeWidgetItem* other = first_start::propertyItem(tree, otherID);
            ASSERT_NE(other, nullptr);
            tree->scrollToItem(other);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(other).center());
            EXPECT_TRUE(QTest::qWaitFor([&] { return fm.FProp->DR.prID1 == otherID; }, 5000));
            EXPECT_EQ(fm.FProp->DR.prID1, otherID);
            EXPECT_EQ(GetSelectedPropID(tree), otherID);
            EXPECT_DOUBLE_EQ(first_start::storedPrice(start.dbPath(), id), price);
        }
    });
    EXPECT_EQ(rc, 0);
}
