// Every key typed into a dialog of the entry road arrives, also the keys typed
// as it opens, on the real window, and finds every character in the dialog's
// focus control, in order. Offscreen the keys go to the window that has the
// keyboard. On an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb, as
// ctest's DialogKeysRoad.OnAnXDisplay does) they come from the X server the
// way the keyboard's do: until the server has given the new dialog the input
// focus, the keys typed go to the window below it (the main window, which the
// dialog blocks, or a message just answered); the first keys are typed before
// the program has even built the dialog.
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
#include <QGuiApplication>
#include <QHash>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cstdlib>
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

// The keyboard of an X display: each key goes where the X server sends a key
// typed now, to the window that has the input focus, as the keyboard's own
// keys do (the program sees it arrive from the server, in the order typed).
class XKeyboard {
public:
    XKeyboard() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        if (!m_connection)
            return;
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        m_root = xcb_setup_roots_iterator(setup).data->root;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(
            m_connection, xcb_get_keyboard_mapping(m_connection, setup->min_keycode, count), nullptr);
        if (!map)
            return;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        for (int i = 0; i < count; ++i)
            for (int level = 0; level < 2 && level < perCode; ++level) {
                const xcb_keysym_t sym = syms[i * perCode + level];
                if (sym >= 0x20 && sym <= 0x7e && !m_keys.contains(sym))
                    m_keys.insert(sym, {xcb_keycode_t(setup->min_keycode + i), level == 1});
            }
        std::free(map);
    }
    bool available() const { return m_connection && !m_keys.isEmpty(); }

    void type(const QString& text) {
        for (const QChar c : text) {
            ASSERT_TRUE(m_keys.contains(c.unicode())) << "no key for " << c.toLatin1();
            const Key key = m_keys.value(c.unicode());
            // A window the server named as the focus may be gone by the time
            // the key reaches the server (a real keyboard's key then goes to
            // the window that has the focus next): typed again there.
            for (int attempt = 0; attempt < 100; ++attempt) {
                const xcb_window_t focus = windowWithFocus();
                if (send(XCB_KEY_PRESS, key, focus)) {
                    send(XCB_KEY_RELEASE, key, focus);
                    break;
                }
                QTest::qWait(10);
            }
        }
        xcb_flush(m_connection);
    }

private:
    struct Key {
        xcb_keycode_t code = 0;
        bool shift = false;
    };

    // Without a window manager, a window that closes leaves no window with
    // the input focus until the program gives it to one: a key typed then
    // goes nowhere on any X server, with or without this program. Such a key
    // is typed once a window has the focus again (at most a second later).
    xcb_window_t windowWithFocus() const {
        xcb_window_t focus = focusNow();
        for (int wait = 0; wait < 100 && (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT); ++wait) {
            QTest::qWait(10);
            focus = focusNow();
        }
        return focus;
    }

    xcb_window_t focusNow() const {
        xcb_window_t focus = XCB_NONE;
        if (xcb_get_input_focus_reply_t* r =
                xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr)) {
            focus = r->focus;
            std::free(r);
        }
        return focus;
    }

    // True when the server took the event (the window still exists).
    bool send(uint8_t type, const Key& key, xcb_window_t window) const {
        xcb_key_press_event_t e{};
        e.response_type = type;
        e.detail = key.code;
        e.time = XCB_CURRENT_TIME;
        e.root = m_root;
        e.event = window;
        e.child = XCB_NONE;
        e.same_screen = 1;
        e.state = key.shift ? XCB_MOD_MASK_SHIFT : 0;
        xcb_generic_error_t* error = xcb_request_check(
            m_connection, xcb_send_event_checked(m_connection, false, window,
                                                 XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                                                 reinterpret_cast<const char*>(&e)));
        const bool taken = error == nullptr;
        std::free(error);
        return taken;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    QHash<uint, Key> m_keys;
};

bool onXDisplay() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The window has the keyboard, as after a click on it.
void giveKeyboard(QWidget* window) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window->windowHandle()));
}

struct Typed {
    QString atFocus;  // what the dialog's focus control received
    QString inBox;    // the text of the focus control when it is a line edit
    bool opened = false;
};

// With the main window at the keyboard, runs `open` and types `first` at
// once, then `rest` as soon as the dialog (not a message) shows; closes the
// dialog with `close` once every key has come in (or it is clear that some
// never will). On an X display the keys go where the X server sends them: the
// first ones, typed before the program has even built the dialog, to the main
// window (or, with `typeFirst` set, from the handler of a message the opening
// asks, to that message); the rest to whichever window has the input focus
// then. Elsewhere the keys go to the dialog once it has the keyboard.
Typed typeIntoDialog(TcfTabFm& fm, const std::function<void()>& open, const QString& first, const QString& rest,
                     const std::function<void(QDialog*)>& close, std::function<void()>* typeFirst = nullptr) {
    Typed result;
    XKeyboard keyboard;
    const bool onX = onXDisplay() && keyboard.available();
    EXPECT_EQ(onX, onXDisplay()) << "the X keyboard map is not readable";
    giveKeyboard(&fm);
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
        if (onX) {
            keyboard.type(rest);
        } else {
            // Without a display server there is no keyboard whose keys could
            // be held while the dialog opens (that road is checked on an X
            // display): the keys are typed once the dialog has the keyboard
            // and what it left to the event loop has run; what is checked is
            // that the dialog takes the keyboard and that nothing overwrites
            // what comes in.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog->windowHandle()));
            QTest::qWait(100);
            typeAt(QGuiApplication::focusWindow(), first);
            typeAt(QGuiApplication::focusWindow(), rest);
        }
        const qsizetype all = first.size() + rest.size();
        // Waits as the program waits for the user (an event loop that sleeps
        // until something comes), for at most five seconds.
        QEventLoop wait;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &wait, [&] {
            if (keys.typed.size() >= all)
                wait.quit();
        });
        check.start(10);
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        wait.exec();
        result.atFocus = keys.typed;
        if (auto* edit = qobject_cast<QLineEdit*>(dialog->focusWidget()))
            result.inBox = edit->text();
        close(dialog);
    });
    poll->start();
    if (onX) {
        if (typeFirst)
            *typeFirst = [&keyboard, first] { keyboard.type(first); };
        else
            keyboard.type(first);
    }
    open();
    if (typeFirst)
        *typeFirst = nullptr;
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

// New, Copy to a new address, Address and Description, a loan editor and a
// list: the keys typed right after the opening all arrive, in order.
TEST(DialogKeysRoad, KeysTypedAsADialogOpensAllArrive) {
    first_start::FirstStart start;
    // Set while Copy asks its question: the keys typed as its answer is clicked.
    std::function<void()> typeWithAnswer;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() != QLatin1String("Copy Selected Property"))
            return false;
        if (typeWithAnswer) {
            // Typed as the answer is clicked: at the question, which has the keyboard.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog->windowHandle()));
            typeWithAnswer();
        }
        return pressMessageButton(dialog, QStringLiteral("Copy to a new address"));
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
                           cancelAddressDialog, &typeWithAnswer);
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
