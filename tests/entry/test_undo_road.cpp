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
#include <QClipboard>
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
    // A fatal check leaves just this helper, so the caller's callback goes on to its next reading.
    ASSERT_TRUE(file);
    // popup() returns at once, where exec() would block until the menu closes, so the same code
    // can wait for the menu and hide it again.
    file->popup(fm.mapToGlobal(QPoint(10, 10)));
    (void)QTest::qWaitFor([file] { return file->isVisible(); }, 20000);
    file->hide();
    // Lets events still queued from the hiding run before the caller reads the controls.
    QTest::qWait(10);
}

TEST(UndoRoad, TheUndoControlsFollowTheChangeMarkAndTheQuestionSaysWhatIsUndone) {
    first_start::FirstStart start;
    QStringList asked;
    // Takes either of two titles and passes on any other dialog by returning false. No is tried
    // just when pressing Cancel returns false, so the question is turned down whichever pair of
    // buttons it has.
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() != QLatin1String("Undo Button Clicked") &&
            dialog->windowTitle() != QLatin1String("Confirmation"))
            return false;
        asked << messageText(dialog);
        return pressMessageButton(dialog, QStringLiteral("&Cancel")) || pressMessageButton(dialog, QStringLiteral("&No"));
    };
    // The first two readings are expected to be false but start as true, so a callback that stops
    // early can't pass for controls that were off.
    struct Seen {
        bool button = true, item = true;
    } untouched, afterMenu, changed, changedAfterMenu;
    const int rc = start.run([&](TcfTabFm& fm) {
        auto* undoBtn = fm.ctrl<QWidget>(QStringLiteral("UndoBtn"));
        auto* undoItem = fm.findChild<QAction*>(QStringLiteral("UndoMenu"));
        ASSERT_TRUE(undoBtn && undoItem);
        // Reads both controls together, so each snapshot shows whether the button and the menu
        // item agree at that moment.
        const auto seen = [&] { return Seen{undoBtn->isEnabled(), undoItem->isEnabled()}; };
        QTest::qWait(50);
        untouched = seen();
        glanceAtFileMenu(fm);
        afterMenu = seen();

        // A typed price sets the mark.
        QTabWidget* tabs = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        // A real click on the first tab, so the page changes the way it does for a user. The price
        // box has to be visible before it can take the keys below.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        (void)QTest::qWaitFor([tabs] { return tabs->currentIndex() == 0; }, 20000);
        auto* price = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        // The seller's price box stands in when the buyer's is absent or hidden.
        if (!price || !price->isVisible())
            price = fm.ctrl<QLineEdit>(QStringLiteral("PropSellerPurchasePriceEdit"));
        ASSERT_TRUE(price && price->isVisible());
        price->setFocus();
        // With the old text selected, the first typed key replaces it instead of adding to it.
        price->selectAll();
        QTest::keyClicks(price, QStringLiteral("123,456"));
        // Read with the focus still in the box and no wait in between: the controls must follow
        // the keys themselves, not the leaving of the box.
        changed = seen();
        glanceAtFileMenu(fm);
        changedAfterMenu = seen();
        // Checks the session's own mark too, so the enabled controls are tied to it, before the
        // click brings up the question.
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
    // Fatal, because first() below needs a non-empty list. Exactly one question may have come from
    // the one click.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().toStdString(),
              "Undo Button Clicked: Do you want to undo all changes since you selected this property?");
}

// A value refused as its box is left changed nothing: the mark its keys set
// is cleared again, so Undo is off; a paste the box's filter refuses whole
// sets no mark at all; a good value keeps it on.
TEST(UndoRoad, ARefusedValueLeavesUndoOff) {
    first_start::FirstStart start;
    QStringList told;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() != QLatin1String("Information"))
            return false;
        told << messageText(dialog);
        return pressMessageButton(dialog, QStringLiteral("&OK"));
    };
    // Each flag starts as the opposite of what is expected below, so a callback that ends early
    // fails the test.
    bool afterRefused = true, markAfterRefused = true, afterGood = false;
    bool afterRefusedPaste = true, markAfterRefusedPaste = true;
    QString shown, pastedShown;
    const int rc = start.run([&](TcfTabFm& fm) {
        auto* undoBtn = fm.ctrl<QWidget>(QStringLiteral("UndoBtn"));
        ASSERT_TRUE(undoBtn);
        QTabWidget* tabs = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
        (void)QTest::qWaitFor([tabs] { return tabs->currentIndex() == 0; }, 20000);
        auto* price = fm.ctrl<QLineEdit>(QStringLiteral("PropBuyerPurchasePriceEdit"));
        ASSERT_TRUE(price && price->isVisible());
        // The refusals below prove something only if Undo is off to begin with.
        ASSERT_FALSE(undoBtn->isEnabled());
        // Replaces the box's text by keys and leaves with Tab, since the value is judged on
        // leaving. Delete clears the selected text first, so the typing starts from an empty box.
        const auto typeAndLeave = [&](const QString& text) {
            fm.activateWindow();
            // Activation comes asynchronously, and a line edit gets keyboard focus only in the
            // active window; the message box answered in an earlier round may have taken it.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&fm));
            price->setFocus();
            QApplication::processEvents();
            price->selectAll();
            QTest::keyClick(price, Qt::Key_Delete);
            QTest::keyClicks(price, text);
            QTest::keyClick(price, Qt::Key_Tab);
            QTest::qWait(50);
        };
        typeAndLeave(QStringLiteral("-5"));
        // Read after leaving: "-5" has gone and the box shows its former $325,000 again.
        shown = price->text();
        afterRefused = undoBtn->isEnabled();
        markAfterRefused = mainWindowEntry()->session().IsPropChanged();
        // A paste the box's filter refuses whole changes nothing either.
        fm.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fm));
        price->setFocus();
        QApplication::processEvents();
        QGuiApplication::clipboard()->setText(QStringLiteral("Price: 455,000.75 dollars -12"));
        price->selectAll();
        QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
        // Read before Tab, so it shows what the paste itself did to the box: nothing, it still
        // reads $325,000.
        pastedShown = price->text();
        QTest::keyClick(price, Qt::Key_Tab);
        QTest::qWait(50);
        afterRefusedPaste = undoBtn->isEnabled();
        markAfterRefusedPaste = mainWindowEntry()->session().IsPropChanged();
        // The good value comes last because the mark it sets would spoil the checks for an unset
        // one. 330,000 differs from the 325,000 in the box, so it is a real change.
        typeAndLeave(QStringLiteral("330,000"));
        afterGood = undoBtn->isEnabled();
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
    // The refused number is told, and so is the refused paste.
    ASSERT_EQ(told.size(), 2);
    // Only the start of this message is pinned; the wording after it may vary.
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("Information: \"-5\" is not possible here"))) << told.first().toStdString();
    EXPECT_EQ(told.last().toStdString(),
              "Information: \"Price: 455,000.75 dollars -12\" can't be read as a number.\nThe value stays as it was.");
    EXPECT_EQ(shown.toStdString(), "$325,000");
    EXPECT_FALSE(afterRefused);
    EXPECT_FALSE(markAfterRefused);
    EXPECT_EQ(pastedShown.toStdString(), "$325,000");
    EXPECT_FALSE(afterRefusedPaste);
    EXPECT_FALSE(markAfterRefusedPaste);
    EXPECT_TRUE(afterGood);
}

}  // namespace
