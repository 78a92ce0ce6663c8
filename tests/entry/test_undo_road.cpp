// Undo on the real window: the button and the File menu's item follow the
// change mark (opening the menu with nothing changed enables nothing), and
// the question says what is undone.
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_entry.h"
#include "database/prop_filter.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using first_start::messageText;
using first_start::pressMessageButton;

// The File menu opened and closed again, as a user glances at it.
void glanceAtFileMenu(TcfTabFm& fm) {
    QMenu* file = fm.menu(QStringLiteral("FileMenu"));
    ASSERT_TRUE(file);
    file->popup(fm.mapToGlobal(QPoint(10, 10)));
    QTest::qWait(20);
    file->hide();
    QTest::qWait(10);
}

TEST(UndoRoad, TheUndoControlsFollowTheChangeMarkAndTheQuestionSaysWhatIsUndone) {
    first_start::FirstStart start;
    QStringList asked;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() != QLatin1String("Undo Button Clicked") &&
            dialog->windowTitle() != QLatin1String("Confirmation"))
            return false;
        asked << messageText(dialog);
        return pressMessageButton(dialog, QStringLiteral("&Cancel")) || pressMessageButton(dialog, QStringLiteral("&No"));
    };
    struct Seen {
        bool button = true, item = true;
    } untouched, afterMenu, changed, changedAfterMenu;
    const int rc = start.run([&](TcfTabFm& fm) {
        auto* undoBtn = fm.ctrl<QWidget>(QStringLiteral("UndoBtn"));
        auto* undoItem = fm.findChild<QAction*>(QStringLiteral("UndoMenu"));
        ASSERT_TRUE(undoBtn && undoItem);
        const auto seen = [&] { return Seen{undoBtn->isEnabled(), undoItem->isEnabled()}; };
        QTest::qWait(50);
        untouched = seen();
        glanceAtFileMenu(fm);
        afterMenu = seen();

        // A typed price sets the mark.
        QTabWidget* tabs = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        QTest::qWait(20);
        auto* price = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        if (!price || !price->isVisible())
            price = fm.ctrl<QLineEdit>(QStringLiteral("PropSellerPurchasePriceEdit"));
        ASSERT_TRUE(price && price->isVisible());
        price->setFocus();
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("123,456"));
        changed = seen();
        glanceAtFileMenu(fm);
        changedAfterMenu = seen();
        ASSERT_TRUE(mainWindowEntry()->session().IsPropChanged());
        QTest::mouseClick(undoBtn, Qt::LeftButton);
        QTest::qWait(20);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    EXPECT_FALSE(untouched.button);
    EXPECT_FALSE(untouched.item);
    EXPECT_FALSE(afterMenu.button);
    EXPECT_FALSE(afterMenu.item);
    EXPECT_TRUE(changed.button);
    EXPECT_TRUE(changed.item);
    EXPECT_TRUE(changedAfterMenu.button);
    EXPECT_TRUE(changedAfterMenu.item);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().toStdString(),
              "Undo Button Clicked: Do you want to undo all changes since you selected this property?");
}

}  // namespace
