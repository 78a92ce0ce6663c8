// Every key typed into a dialog of the entry road arrives, also the keys typed
// as it opens, on the real window. Until the window system has made a new
// dialog the active window, the keys typed go to the window below it (the
// main window, which the dialog blocks): the test types the first keys there,
// at once, then the rest at the dialog, and finds every character in the
// dialog's focus control, in order.
#include "app/commands/property_commands.h"
#include "app/commands/property_editors.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_entry.h"
#include "database/prop_filter.h"
#include "entry/edit_session.h"
#include "entry/mortgage_selection.h"
#include "entry/property/ed_prop.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using first_start::pressMessageButton;

// The texts of the key presses that reach the dialog's focus control.
class KeysAtFocus : public QObject {
public:
    explicit KeysAtFocus(QWidget* dialog) : m_dialog(dialog) { qApp->installEventFilter(this); }
    ~KeysAtFocus() override { qApp->removeEventFilter(this); }
    QString typed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && m_dialog && watched == m_dialog->focusWidget())
            typed += static_cast<QKeyEvent*>(event)->text();
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_dialog;
};

// Key after key at the window, as the window system delivers them.
void typeAt(QWindow* window, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

struct Typed {
    QString atFocus;  // what the dialog's focus control received
    QString inBox;    // the text of the focus control when it is a line edit
    bool opened = false;
};

// Runs `open`; once a dialog (not a message) is the active modal window,
// types `first` at the main window and `rest` at the dialog, at once, then
// closes the dialog with `close`.
Typed typeIntoDialog(TcfTabFm& fm, const std::function<void()>& open, const QString& first, const QString& rest,
                     const std::function<void(QDialog*)>& close) {
    Typed result;
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->objectName() == QLatin1String("DialogMacFm"))
            return;
        poll->stop();
        poll->deleteLater();
        result.opened = true;
        KeysAtFocus keys(dialog);
        typeAt(fm.windowHandle(), first);
        typeAt(dialog->windowHandle(), rest);
        result.atFocus = keys.typed;
        if (auto* edit = qobject_cast<QLineEdit*>(dialog->focusWidget()))
            result.inBox = edit->text();
        close(dialog);
    });
    poll->start();
    open();
    if (!result.opened) {
        poll->stop();
        poll->deleteLater();
    }
    return result;
}

// The address box emptied first: Cancel then asks nothing.
void cancelAddressDialog(QDialog* dialog) {
    if (auto* fmProp = qobject_cast<TcfEdPropFm*>(dialog))
        fmProp->AddressEdit->clear();
    dialog->reject();
}

// Not yet passing: Qt 6.4 drops a key addressed to a window that a modal
// dialog blocks before any application hook sees it (no event filter, no
// shortcut override), so the keys typed before the window system activates
// the dialog are lost. Kept as the acceptance check of that mend.
TEST(DialogKeysRoad, DISABLED_KeysTypedAsADialogOpensAllArrive) {
    first_start::FirstStart start;
    start.answer = [](QWidget* dialog) {
        if (dialog->windowTitle() == QLatin1String("Copy Selected Property"))
            return pressMessageButton(dialog, QStringLiteral("Copy to a new address"));
        return false;
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        ClearPropFilter(cfPropFilter);
        LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
        QTreeWidget* tree = fm.PropTree();
        ASSERT_GT(tree->topLevelItemCount(), 0);
        tree->setFocus();
        QTest::qWait(50);

        // New: the address box has the keyboard.
        Typed t = typeIntoDialog(fm, [&] { HandleNewBtnClick(tree); }, QStringLiteral("18 "),
                                 QStringLiteral("Cedar St"), cancelAddressDialog);
        EXPECT_TRUE(t.opened);
        EXPECT_EQ(t.inBox, QStringLiteral("18 Cedar St"));
        EXPECT_EQ(t.atFocus, QStringLiteral("18 Cedar St"));

        // Copy to a new address.
        QTest::qWait(50);
        tree->setCurrentItem(tree->topLevelItem(0));
        tree->topLevelItem(0)->setSelected(true);
        t = typeIntoDialog(fm, [&] { HandleCopyBtnClick(tree); }, QStringLiteral("del "), QStringLiteral("test"),
                           cancelAddressDialog);
        EXPECT_TRUE(t.opened);
        EXPECT_EQ(t.inBox, QStringLiteral("del test"));

        // Address and Description of the property shown, the first loan's
        // editor and a list: whatever control has the keyboard gets every key.
        MainWindowEntry* entry = mainWindowEntry();
        ASSERT_NE(entry, nullptr);
        const struct {
            const char* what;
            std::function<void()> open;
        } others[] = {
            {"Address and Description", [&] { EditPropertyMainData(fm); }},
            {"the first loan's editor", [&] { EditCurrentMtg(entry->session()); }},
            {"the other-income list", [&] { RunPropertyEditor(fm, QStringLiteral("EditOtherIncomeList")); }},
        };
        for (const auto& o : others) {
            QTest::qWait(50);
            t = typeIntoDialog(fm, o.open, QStringLiteral("ab"), QStringLiteral("cd"),
                               [](QDialog* dialog) { dialog->reject(); });
            EXPECT_TRUE(t.opened) << o.what;
            EXPECT_EQ(t.atFocus, QStringLiteral("abcd")) << o.what;
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

}  // namespace
