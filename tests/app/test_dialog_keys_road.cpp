// Every key typed into a dialog of the entry road arrives, also the keys typed
// as it opens, on the real window, and finds every character in the dialog's
// focus control, in order. Offscreen the keys go to the window that has the
// keyboard. On an X display (run under xvfb-run with QT_QPA_PLATFORM=xcb, as
// ctest's DialogKeysRoad.OnAnXDisplay does) they come from the X server the
// way the keyboard's do: until the server has given the new dialog the input
// focus, the keys typed go to the window below it (the main window, which the
// dialog blocks, or a message just answered); the first keys are typed before
// the program has even built the dialog.
#include "analysis/pages/financing_page.h"
#include "app/commands/property_commands.h"
#include "app/commands/property_editors.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_entry.h"
#include "common/files/user_settings.h"
#include "database/prop_filter.h"
#include "entry/edit_session.h"
#include "entry/mortgage_selection.h"
#include "entry/property/ed_prop.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "state/cf_recs.h"
#include "tests/app/first_start.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <xcb/xcb.h>
#include <xcb/xproto.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

using first_start::messageButton;
using first_start::pressMessageButton;

// The texts of the key presses that reach the dialog's focus control. Kept
// from the moment the recorder is made, for every window, since the keys held
// while a dialog opens are sent on as soon as it has the keyboard: they can be
// in before a poll of the road has seen the dialog shown.
class KeysAtFocus : public QObject {
public:
    KeysAtFocus() { qApp->installEventFilter(this); }
    ~KeysAtFocus() override { qApp->removeEventFilter(this); }
    KeysAtFocus(const KeysAtFocus&) = delete;
    KeysAtFocus& operator=(const KeysAtFocus&) = delete;

    // The dialog whose keys count.
    void watch(QWidget* dialog) { m_dialog = dialog; }

    QString typed() const {
        QString text;
        for (const auto& [window, key] : m_keys)
            if (m_dialog && window == m_dialog)
                text += key;
        return text;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == w->window()->focusWidget())
                m_keys.emplace_back(w->window(), static_cast<QKeyEvent*>(event)->text());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_dialog;
    std::vector<std::pair<QPointer<QWidget>, QString>> m_keys;
};

// Key after key at the window, as the window system delivers them.
void typeAt(QWindow* window, const QString& text) {
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The keyboard and the pointer of an X display, driven through the server's
// test extension: a key is a real key of the server's keyboard, so the server
// delivers it as it delivers the keyboard's own, to the window that has the
// input focus when it processes the key (when that is the screen itself, as
// after a focused window closed without a window manager, to the program's
// window under the pointer), and the program sees it arrive in the order typed.
class XKeyboard {
public:
    XKeyboard() {
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        m_connection = x11 ? x11->connection() : nullptr;
        if (!m_connection)
            return;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
        if (!xtest || !xtest->present)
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
        constexpr xcb_keysym_t kShiftL = 0xffe1;
        for (int i = 0; i < count; ++i)
            for (int level = 0; level < 2 && level < perCode; ++level) {
                const xcb_keysym_t sym = syms[i * perCode + level];
                const auto code = xcb_keycode_t(setup->min_keycode + i);
                if (sym == kShiftL && level == 0 && m_shift == 0)
                    m_shift = code;
                if (sym >= 0x20 && sym <= 0x7e && !m_keys.contains(sym))
                    m_keys.insert(sym, {code, level == 1});
                // Return and Tab, typed as "\r" and "\t".
                constexpr xcb_keysym_t kReturn = 0xff0d, kTab = 0xff09;
                if ((sym == kReturn || sym == kTab) && level == 0)
                    m_keys.insert(sym == kReturn ? '\r' : '\t', {code, false});
                // The keys that move in a list, pressed by name (pressKey).
                if (level == 0 && !m_special.contains(sym))
                    m_special.insert(sym, code);
            }
        std::free(map);
    }
    ~XKeyboard() { finishTyping(); }
    XKeyboard(const XKeyboard&) = delete;
    XKeyboard& operator=(const XKeyboard&) = delete;

    bool available() const { return m_connection && m_shift != 0 && !m_keys.isEmpty(); }

    // With a pace, the keys are typed that many milliseconds apart by a hand
    // of their own (a thread with its own connection to the server), as a
    // user types on while the program is busy; `type` returns at once.
    void setPace(int ms) { m_paceMs = ms; }

    // Waits until the keys typed at a pace are all typed.
    void finishTyping() {
        if (m_hand.joinable())
            m_hand.join();
    }

    void type(const QString& text) {
        if (m_paceMs > 0) {
            finishTyping();
            std::vector<Key> keys;
            for (const QChar c : text) {
                ASSERT_TRUE(m_keys.contains(c.unicode())) << "no key for " << c.toLatin1();
                keys.push_back(m_keys.value(c.unicode()));
            }
            m_hand = std::thread([keys = std::move(keys), shift = m_shift, pace = m_paceMs] {
                xcb_connection_t* c = xcb_connect(nullptr, nullptr);
                if (xcb_connection_has_error(c) == 0) {
                    const auto fake = [c](uint8_t type, xcb_keycode_t code) {
                        xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                    };
                    for (const Key& key : keys) {
                        for (int wait = 0; wait < 100 && focusOf(c) == XCB_NONE; ++wait)
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        if (key.shift)
                            fake(XCB_KEY_PRESS, shift);
                        fake(XCB_KEY_PRESS, key.code);
                        fake(XCB_KEY_RELEASE, key.code);
                        if (key.shift)
                            fake(XCB_KEY_RELEASE, shift);
                        xcb_flush(c);
                        std::this_thread::sleep_for(std::chrono::milliseconds(pace));
                    }
                    // Every key processed by the server before the hand goes.
                    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
                }
                xcb_disconnect(c);
            });
            return;
        }
        for (const QChar c : text) {
            ASSERT_TRUE(m_keys.contains(c.unicode())) << "no key for " << c.toLatin1();
            const Key key = m_keys.value(c.unicode());
            waitForAFocusedWindow();
            if (key.shift)
                fake(XCB_KEY_PRESS, m_shift);
            fake(XCB_KEY_PRESS, key.code);
            fake(XCB_KEY_RELEASE, key.code);
            if (key.shift)
                fake(XCB_KEY_RELEASE, m_shift);
            xcb_flush(m_connection);
        }
    }

    // A key without a character (an arrow, Home, End), by its X key symbol.
    void pressKey(xcb_keysym_t sym) {
        ASSERT_TRUE(m_special.contains(sym)) << "no key for the symbol " << sym;
        waitForAFocusedWindow();
        fake(XCB_KEY_PRESS, m_special.value(sym));
        fake(XCB_KEY_RELEASE, m_special.value(sym));
        xcb_flush(m_connection);
    }

    // The pointer goes to the middle of the widget (or the point of it), as
    // the user's hand moves it there to click.
    void pointAt(QWidget* widget, std::optional<QPoint> point = std::nullopt) {
        const QPoint at = widget->mapToGlobal(point.value_or(widget->rect().center())) * widget->devicePixelRatioF();
        xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, int16_t(at.x()),
                            int16_t(at.y()), 0);
        xcb_flush(m_connection);
    }

    // A click of the pointer's first button where the pointer is.
    void click() {
        xcb_test_fake_input(m_connection, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(m_connection, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(m_connection);
    }

private:
    struct Key {
        xcb_keycode_t code = 0;
        bool shift = false;
    };

    void fake(uint8_t type, xcb_keycode_t code) const {
        xcb_test_fake_input(m_connection, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    // A key typed while no window has the input focus (a window that had it
    // closed and gave it back to nobody) goes nowhere on any X server, with
    // or without this program: it is typed once a window has the focus again
    // (at most a second later).
    void waitForAFocusedWindow() const {
        for (int wait = 0; wait < 100 && focusNow() == XCB_NONE; ++wait)
            QTest::qWait(10);
    }

    xcb_window_t focusNow() const { return focusOf(m_connection); }

    static xcb_window_t focusOf(xcb_connection_t* connection) {
        xcb_window_t focus = XCB_NONE;
        if (xcb_get_input_focus_reply_t* r =
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)) {
            focus = r->focus;
            std::free(r);
        }
        return focus;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    xcb_keycode_t m_shift = 0;
    QHash<uint, Key> m_keys;
    QHash<xcb_keysym_t, xcb_keycode_t> m_special;
    int m_paceMs = 0;
    std::thread m_hand;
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
// asks, to that message, with the pointer on the answer about to be clicked);
// the rest to whichever window has the input focus then (while the screen
// itself has it, the window under the pointer). Elsewhere the keys go to the
// dialog once it has the keyboard. The dialog is waited for until `arriving`
// keys came in (all of them unless told).
Typed typeIntoDialog(TcfTabFm& fm, const std::function<void()>& open, const QString& first, const QString& rest,
                     const std::function<void(QDialog*)>& close, std::function<void(QWidget*)>* typeFirst = nullptr,
                     qsizetype arriving = -1, int paceMs = 0) {
    Typed result;
    XKeyboard keyboard;
    keyboard.setPace(paceMs);
    const bool onX = onXDisplay() && keyboard.available();
    EXPECT_EQ(onX, onXDisplay()) << "the X keyboard (its map or the server's test extension) is not available";
    if (onX)
        keyboard.pointAt(&fm);
    giveKeyboard(&fm);
    KeysAtFocus keys;
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->objectName() == QLatin1String("DialogMacFm"))
            return;
        poll->stop();
        poll->deleteLater();
        result.opened = true;
        keys.watch(dialog);
        if (onX) {
            if (!rest.isEmpty())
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
        const qsizetype all = arriving >= 0 ? arriving : first.size() + rest.size();
        // Waits as the program waits for the user (an event loop that sleeps
        // until something comes), for at most five seconds.
        QEventLoop wait;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &wait, [&] {
            if (keys.typed().size() >= all)
                wait.quit();
        });
        check.start(10);
        QTimer::singleShot(5000, &wait, &QEventLoop::quit);
        wait.exec();
        keyboard.finishTyping();
        result.atFocus = keys.typed();
        if (auto* edit = qobject_cast<QLineEdit*>(dialog->focusWidget()))
            result.inBox = edit->text();
        close(dialog);
    });
    poll->start();
    if (onX) {
        if (typeFirst)
            *typeFirst = [&keyboard, first](QWidget* clicked) {
                keyboard.pointAt(clicked);
                keyboard.type(first);
            };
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
    std::function<void(QWidget*)> typeWithAnswer;
    // Set when the keys typed at the question answer it themselves (its
    // space presses the focused answer) instead of a click.
    bool keysAnswer = false;
    QElapsedTimer keysTyped;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() != QLatin1String("Copy Selected Property"))
            return false;
        if (keysAnswer) {
            QPushButton* copyTo = messageButton(dialog, QStringLiteral("Copy to a new address"));
            if (!keysTyped.isValid()) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog->windowHandle()));
                EXPECT_EQ(dialog->focusWidget(), copyTo) << "the answer the space presses";
                keysTyped.start();
                if (copyTo && typeWithAnswer)
                    typeWithAnswer(copyTo);
                return true;
            }
            if (keysTyped.elapsed() < 3000)
                return true;  // the space is on its way
            ADD_FAILURE() << "the space typed at the question did not answer it";
            keysAnswer = false;
            return pressMessageButton(dialog, QStringLiteral("Copy to a new address"));
        }
        if (typeWithAnswer) {
            // Typed as the answer is clicked: at the question, which has the
            // keyboard, with the pointer on the answer.
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog->windowHandle()));
            if (QPushButton* copyTo = messageButton(dialog, QStringLiteral("Copy to a new address")))
                typeWithAnswer(copyTo);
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

        // New clicked with the pointer and the address typed in the same
        // moment: the click and the keys reach the program together, the
        // keys addressed to the main window the dialog is about to block.
        if (onXDisplay()) {
            QTest::qWait(50);
            auto* newBtn = fm.findChild<QAbstractButton*>(QStringLiteral("NewBtn"));
            ASSERT_NE(newBtn, nullptr);
            bool closed = false;
            t = typeIntoDialog(
                fm,
                [&] {
                    XKeyboard keyboard;
                    keyboard.pointAt(newBtn);
                    QTest::qWait(50);
                    keyboard.click();
                    keyboard.type(QStringLiteral("18 Cedar St"));
                    EXPECT_TRUE(QTest::qWaitFor([&] { return closed; }, 10000));
                },
                QString(), QString(),
                [&](QDialog* dialog) {
                    cancelAddressDialog(dialog);
                    closed = true;
                },
                nullptr, 11);
            EXPECT_TRUE(t.opened);
            EXPECT_EQ(t.inBox, QStringLiteral("18 Cedar St"));
        }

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

        // Copy answered by the keyboard: all of "del test" typed at once at
        // the question, whose space presses its focused answer; "test" comes
        // as the question closes, while no window of the program has the
        // keyboard yet, and belongs to the address box of the dialog the
        // answer opens. Only a display server's keyboard can type there: at
        // once, and by a hand that types on at a typist's pace (12 to 25 ms a
        // key) while the question closes and the dialog is being shown, each
        // pace again and again, as the first key after the space comes at
        // another moment of that each time.
        if (onXDisplay()) {
            for (const int pace : {0, 12, 25, 15, 20, 18, 13, 22, 16, 24, 12, 19, 14, 23, 17, 21, 25, 12}) {
                SCOPED_TRACE(pace);
                QTest::qWait(50);
                keysAnswer = true;
                keysTyped.invalidate();
                t = typeIntoDialog(fm, [&] { HandleCopyBtnClick(tree); }, QStringLiteral("del test"), QString(),
                                   cancelAddressDialog, &typeWithAnswer, 4, pace);
                keysAnswer = false;
                EXPECT_TRUE(t.opened);
                EXPECT_EQ(t.inBox, QStringLiteral("test"));
            }
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

}  // namespace

namespace {

// The text dump of the database file (sqlite3's own), to compare before and after.
QString databaseDump(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), path, QStringLiteral(".dump")});
    if (!p.waitForFinished(30000))
        return QStringLiteral("sqlite3 did not finish");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The captions of the messages shown, also of those answered before the road saw them.
class ShownMessages : public QObject {
public:
    ShownMessages() { qApp->installEventFilter(this); }
    ~ShownMessages() override { qApp->removeEventFilter(this); }
    QStringList captions;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowTitleChange && watched->objectName() == QLatin1String("DialogMacFm"))
            captions << static_cast<QWidget*>(watched)->windowTitle();
        return QObject::eventFilter(watched, event);
    }
};

// Keys typed at the window with the keyboard offscreen: "\r" Return, "\t" Tab.
void typeKeysAt(QWindow* window, const QString& keys) {
    for (const QChar c : keys)
        QTest::keyClick(window, c == u'\r' ? Qt::Key_Return : c == u'\t' ? Qt::Key_Tab : c == u' ' ? Qt::Key_Space
                                                                                                  : Qt::Key(c.toUpper().unicode()),
                        Qt::NoModifier);
}

}  // namespace

// A notice or question that opens together with a dialog or a page has the
// keyboard and takes the keys typed at it: Return presses its first button,
// Tab moves to the next, space presses the one focused. Keys typed at once
// with the click, while the program opens the dialog, go to the notice, the
// first window that takes the keyboard, and never on to the dialog after it:
// the photos dialog shows with nothing typed, its captions as loaded, and the
// database is as it was.
TEST(DialogKeysRoad, ANoticeThatOpensWithADialogOrAPageTakesTheKeysTypedAtIt) {
    first_start::FirstStart start;
    struct Case {
        const char* what;
        std::function<std::pair<QWidget*, QPoint>(TcfTabFm&)> target;  // where the user clicks
        const char* notice;      // its caption
        const char* keys;        // typed at it
        bool atOnce;             // with the click, before the notice shows (on an X display)
        const char* notShownKey;  // the notice's "Do not show again" key; nullptr for the print question
        bool silenced;           // that key is set after the answer
        const char* dialogAfter;  // the dialog the click opens after the notice, by name
    };
    const auto tabOf = [](TcfTabFm& fm, const char* control, int index) {
        QTabBar* bar = fm.tabControl(QString::fromLatin1(control))->tabBar();
        return std::pair<QWidget*, QPoint>(bar, bar->tabRect(index).center());
    };
    const auto widget = [](TcfTabFm& fm, const char* name) {
        auto* w = fm.ctrl<QWidget>(QString::fromLatin1(name));
        return std::pair<QWidget*, QPoint>(w, w ? w->rect().center() : QPoint());
    };
    const Case cases[] = {
        // The photo's own click runs the command (no target to click).
        {"photos, Tab and space at the notice", [](TcfTabFm&) { return std::pair<QWidget*, QPoint>(); },
         "Three Pages", "\t ", false, "cfEdImagesFm", false, "cfEdImagesFm"},
        {"photos, Return with the click", [](TcfTabFm&) { return std::pair<QWidget*, QPoint>(); }, "Three Pages",
         "\r", true, "cfEdImagesFm", true, "cfEdImagesFm"},
        {"income page, Tab and space at the notice", [&](TcfTabFm& fm) { return tabOf(fm, "DataEntryTabControl", 2); },
         "Income", "\t ", false, "ExplainEstItmIncome", false, nullptr},
        {"expenses page, space at the notice", [&](TcfTabFm& fm) { return tabOf(fm, "DataEntryTabControl", 3); },
         "Expenses", " ", false, "ExplainEstItmExpenses", true, nullptr},
        {"spreadsheets, Return at the notice",
         [&](TcfTabFm& fm) { return tabOf(fm, "DataAnalysisTabControl", 2); }, "Spreadsheet Help", "\r", false,
         "SpreadsheetHelp", true, nullptr},
        {"print, Tab, Tab and space with the click", [&](TcfTabFm& fm) { return widget(fm, "cfTabsPrintBtn"); },
         "Blank User Data", "\t\t ", true, nullptr, false, nullptr},
    };
    const Case* now = nullptr;
    XKeyboard keyboard;
    const bool onX = onXDisplay() && keyboard.available();
    QPointer<QWidget> notice;
    bool typedAtNotice = false;
    QElapsedTimer noticeClock;
    QStringList otherDialogs;
    ShownMessages shown;
    start.answer = [&](QWidget* dialog) {
        if (!now || dialog->windowTitle() != QLatin1String(now->notice))
            return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time"));
        if (!notice) {
            notice = dialog;
            noticeClock.start();
        }
        if (!typedAtNotice && (!now->atOnce || !onX)) {
            typedAtNotice = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog->windowHandle())) << now->what;
            if (onX)
                keyboard.type(QString::fromLatin1(now->keys));
            else
                typeKeysAt(dialog->windowHandle(), QString::fromLatin1(now->keys));
            return true;
        }
        if (noticeClock.elapsed() < 8000)
            return true;  // the keys are on their way
        ADD_FAILURE() << now->what << ": the keys typed did not answer the notice";
        return first_start::pressMessageButton(dialog, QStringLiteral("Remind me again next time")) ||
               first_start::pressMessageButton(dialog, QStringLiteral("Cancel"));
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        const QString db = start.home() + QStringLiteral("/Documents/QuorvaneAnalyzer/Databases/DB1.qadb");
        const QString before = databaseDump(db);
        ASSERT_TRUE(before.contains(QLatin1String("CREATE TABLE"))) << before.left(200).toStdString();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            now = &c;
            shown.captions.clear();
            notice = nullptr;
            typedAtNotice = false;
            if (QString::fromLatin1(c.what).startsWith(QLatin1String("photos")) ||
                QString::fromLatin1(c.what).startsWith(QLatin1String("income")) ||
                QString::fromLatin1(c.what).startsWith(QLatin1String("expenses"))) {
                first_start::click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
                if (QString::fromLatin1(c.what).startsWith(QLatin1String("photos")))
                    first_start::clickTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 0);
            } else if (QString::fromLatin1(c.what).startsWith(QLatin1String("spreadsheets"))) {
                first_start::click(fm.ctrl<QWidget>(QStringLiteral("DataAnalysisBtn")));
                first_start::clickTab(fm.tabControl(QStringLiteral("DataAnalysisTabControl")), 0);
            }
            const TProperty propBefore = *fm.FProp;
            const auto [w, at] = c.target(fm);
            ASSERT_TRUE(!w || w->isVisible());
            // The dialog after the notice: what reaches it, then Cancel.
            bool dialogSeen = false, dialogDone = false, closedByKeys = false;
            QString atDialog, caption1, caption1Loaded;
            auto* poll = new QTimer;
            poll->setInterval(10);
            QPointer<QDialog> after;
            // Also the keys that reach the dialog before the poll sees it.
            auto keys = std::make_unique<KeysAtFocus>();
            bool sentinel = false;
            QObject::connect(poll, &QTimer::timeout, [&] {
                if (dialogSeen && !after && !dialogDone) {
                    closedByKeys = true;
                    dialogDone = true;
                }
                auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                // (The please-wait window of a slow moment is no dialog of the click's.)
                if (!d || !d->isVisible() || d->objectName() == QLatin1String("DialogMacFm") ||
                    d->objectName() == QLatin1String("uVideoFm") || dialogDone)
                    return;
                if (!c.dialogAfter || d->objectName() != QLatin1String(c.dialogAfter)) {
                    otherDialogs << d->objectName();
                    d->reject();
                    return;
                }
                if (!dialogSeen) {
                    dialogSeen = true;
                    after = d;
                    keys->watch(d);
                    if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("Edit1")))
                        caption1Loaded = e->text();
                    if (!QTest::qWaitForWindowActive(d->windowHandle()))
                        return;
                    // A key typed now comes after every key held: once it is
                    // in, nothing is on its way any more.
                    if (onX)
                        keyboard.type(QStringLiteral("z"));
                    else
                        typeKeysAt(QGuiApplication::focusWindow(), QStringLiteral("z"));
                    sentinel = true;
                    return;
                }
                if (sentinel && !keys->typed().contains(u'z') && keys->typed().size() < 20)
                    return;
                atDialog = keys->typed();
                if (auto* e = d->findChild<QLineEdit*>(QStringLiteral("Edit1")))
                    caption1 = e->text();
                keys.reset();
                dialogDone = true;
                d->reject();
            });
            poll->start();
            giveKeyboard(&fm);
            if (onX) {
                if (w) {
                    keyboard.pointAt(w, at);
                    QTest::qWait(20);
                    keyboard.click();
                }
                if (c.atOnce)
                    keyboard.type(QString::fromLatin1(c.keys));
                if (!w)
                    EditPropertyPhotos(fm);
            } else if (w) {
                QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
            } else {
                EditPropertyPhotos(fm);
            }
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return notice.isNull() && shown.captions.contains(QLatin1String(c.notice)) &&
                           (!c.dialogAfter || dialogDone) &&
                           !(QApplication::activeModalWidget() &&
                             QApplication::activeModalWidget()->windowTitle() == QLatin1String(c.notice));
                },
                20000));
            poll->stop();
            poll->deleteLater();
            EXPECT_FALSE(noticeClock.isValid() && noticeClock.elapsed() > 8000)
                << "the notice was answered by the road, not by the keys";
            noticeClock.invalidate();
            if (c.notShownKey) {
                EXPECT_EQ(usIsNotShowAgain(QString::fromLatin1(c.notShownKey)), c.silenced);
            }
            if (c.dialogAfter) {
                EXPECT_TRUE(dialogSeen);
                EXPECT_FALSE(closedByKeys) << "the keys closed the dialog after the notice";
                EXPECT_EQ(atDialog, QStringLiteral("z"));
                EXPECT_EQ(caption1, caption1Loaded);
            }
            EXPECT_TRUE(*fm.FProp == propBefore);
        }
        now = nullptr;
        EXPECT_TRUE(otherDialogs.isEmpty()) << otherDialogs.join(QStringLiteral(", ")).toStdString();
        // Only the user's settings changed: the database is as it was.
        EXPECT_EQ(databaseDump(db), before);
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}

namespace {

// How a loan type is chosen on the Financing page: a click on the list and
// one on the item; the list clicked open, arrows and Return; keys on the
// closed list (an arrow, Home, End, or the first character of an item).
enum class ChooseBy { Mouse, ListKeys, ClosedKeys };

// The X key symbols of the keys that move in a list.
constexpr xcb_keysym_t kXHome = 0xff50, kXUp = 0xff52, kXDown = 0xff54, kXEnd = 0xff57, kXReturn = 0xff0d;

Qt::Key qtKeyOf(xcb_keysym_t sym) {
    switch (sym) {
    case kXHome: return Qt::Key_Home;
    case kXUp: return Qt::Key_Up;
    case kXDown: return Qt::Key_Down;
    case kXEnd: return Qt::Key_End;
    default: return Qt::Key_Return;
    }
}

struct TypeChoice {
    ChooseBy by;
    QString target;              // the type chosen
    bool yes;                    // "Change to ..." (else "&Cancel")
    xcb_keysym_t closedKey = 0;  // on the closed list: the key, or 0 for `letter`
    QString letter = {};
};

// The loan-type combo of the layout shown.
QComboBox* shownTypeCombo(TcfTabFm& fm) {
    for (int layout = 0; layout < 12; ++layout)
        if (QComboBox* c = fm.comboBox(QStringLiteral("BuyerMtgTypeCombo%1").arg(layout)); c && c->isVisible())
            return c;
    return nullptr;
}

// The keys go where the window system sends them: on an X display from its
// keyboard, offscreen to the open list or else to the window that has the keyboard.
class ChoosingHand {
public:
    ChoosingHand() : m_onX(onXDisplay() && m_keyboard.available()) {}
    bool onX() const { return m_onX; }
    XKeyboard& keyboard() { return m_keyboard; }

    void press(xcb_keysym_t sym) {
        if (m_onX)
            m_keyboard.pressKey(sym);
        else
            QTest::keyClick(keyWindow(), qtKeyOf(sym));
    }
    void type(const QString& text) {
        if (m_onX)
            m_keyboard.type(text);
        else
            for (const QChar c : text)
                QTest::keyClick(keyWindow(), c.toLatin1());
    }
    // A click in the middle of the widget (or at the point of it), the pointer moved there first.
    void click(QWidget* w, QPoint at) {
        if (m_onX) {
            m_keyboard.pointAt(w, at);
            QTest::qWait(20);
            m_keyboard.click();
        } else {
            QTest::mouseMove(w, at);
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
        }
    }

private:
    static QWindow* keyWindow() {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup->windowHandle();
        return QGuiApplication::focusWindow();
    }

    XKeyboard m_keyboard;
    bool m_onX;
};

// Opens the combo's list with a click, as a user does.
bool clickListOpen(ChoosingHand& hand, QComboBox* combo) {
    hand.click(combo, combo->rect().center());
    return QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 20000);
}

void choose(ChoosingHand& hand, QComboBox* combo, const TypeChoice& c) {
    const int from = combo->currentIndex();
    const int to = combo->findText(c.target);
    ASSERT_GE(to, 0) << c.target.toStdString();
    switch (c.by) {
    case ChooseBy::Mouse: {
        ASSERT_TRUE(clickListOpen(hand, combo)) << "the list did not open";
        QAbstractItemView* view = combo->view();
        const QModelIndex item = view->model()->index(to, 0);
        view->scrollTo(item);
        hand.click(view->viewport(), view->visualRect(item).center());
        break;
    }
    case ChooseBy::ListKeys:
        ASSERT_TRUE(clickListOpen(hand, combo)) << "the list did not open";
        for (int k = from; k != to; k += to > from ? 1 : -1)
            hand.press(to > from ? kXDown : kXUp);
        hand.press(kXReturn);
        break;
    case ChooseBy::ClosedKeys:
        // The list takes the keyboard as Tab gives it.
        combo->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(combo->window()));
        combo->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->hasFocus(); }, 20000));
        if (c.closedKey)
            hand.press(c.closedKey);
        else
            hand.type(c.letter);
        break;
    }
}

}  // namespace

// "Loan Type" of the first and the second loan, with the loan holding data:
// every type chosen by the mouse and by keys on the open list, and keys on
// the closed list, asks "Changing Mortgage Type" once, and the key that picks
// the type never answers it (on an X display the Return of the list used to
// reach the question and press "Change to ..."). "&Cancel" keeps the loan and
// the list's text; "Change to ..." changes the type: "No Loan" at once, any
// other type with its editor open (whose Cancel then puts the loan back).
TEST(DialogKeysRoad, EveryWayOfChoosingALoanTypeAsksOnceAndTheKeyThatPicksNeverAnswers) {
    first_start::FirstStart start;
    ChoosingHand hand;
    EXPECT_EQ(hand.onX(), onXDisplay()) << "the X keyboard (its map or the server's test extension) is not available";
    ShownMessages shown;
    const TypeChoice* now = nullptr;
    QPointer<QWidget> question;
    QElapsedTimer questionClock;
    KeysAtFocus* keys = nullptr;
    int answeredByRoad = 0;
    QString asked;
    start.answer = [&](QWidget* dialog) {
        if (dialog->windowTitle() != QLatin1String("Changing Mortgage Type"))
            return false;
        if (!now) {
            ADD_FAILURE() << "asked with no choice made";
            return pressMessageButton(dialog, QStringLiteral("&Cancel"));
        }
        if (question != dialog) {
            // A key typed now comes after the keys of the choice: once it is
            // in, the question has had every key that could reach it.
            question = dialog;
            questionClock.start();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog->windowHandle()));
            keys->watch(dialog);
            hand.type(QStringLiteral("z"));
            return true;
        }
        if (!keys->typed().contains(u'z') && questionClock.elapsed() < 8000)
            return true;
        ++answeredByRoad;
        asked = first_start::messageText(dialog);
        return pressMessageButton(dialog, now->yes ? QStringLiteral("Change to ") + now->target
                                                   : QStringLiteral("&Cancel"));
    };
    const int rc = start.run([&](TcfTabFm& fm) {
        // The editor of the new type: the type it was opened for, then Cancel.
        QString editor;
        TcfMtgType editorType = TcfMtgType::NoLoan;
        int mtgNum = 1;
        QTimer editors;
        editors.setInterval(20);
        QObject::connect(&editors, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || d->objectName() == QLatin1String("DialogMacFm") || !editor.isEmpty())
                return;
            editor = d->objectName();
            editorType = fm.FProp->DR.cfMtgArr[mtgNum].MtgType;
            d->reject();
        });
        editors.start();
        const struct {
            const char* address;
            int tab;  // of BuyerMtgTabControl
        } loans[] = {{"100 Aspen (Single-family)", 0}, {"200 Birch (Multi-family)", 1}};
        for (const auto& loan : loans) {
            SCOPED_TRACE(loan.address);
            ClearPropFilter(cfPropFilter);
            LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter);
            QTreeWidget* tree = fm.PropTree();
            const QList<QTreeWidgetItem*> items = tree->findItems(QString::fromLatin1(loan.address), Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1);
            first_start::clickItem(tree, items.first());
            ASSERT_TRUE(QTest::qWaitFor([&] { return fm.FProp->DR.cfAddress == QLatin1String(loan.address); }, 20000));
            first_start::click(fm.ctrl<QWidget>(QStringLiteral("DataEntryBtn")));
            first_start::clickTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 1);
            first_start::clickTab(fm.tabControl(QStringLiteral("BuyerMtgTabControl")), loan.tab);
            mtgNum = loan.tab + 1;
            const TMortgage saved = fm.FProp->DR.cfMtgArr[mtgNum];
            ASSERT_TRUE(MtgDataValidNoMsg(mtgNum, fm.FProp->DR));
            const QString stored = GetMtgTypeStr(saved.MtgType);
            QComboBox* combo = shownTypeCombo(fm);
            ASSERT_NE(combo, nullptr);
            ASSERT_EQ(combo->currentText(), stored);

            // Every other type by the mouse and by the open list's keys, each
            // answered both ways; then the closed list's keys.
            std::vector<TypeChoice> choices;
            for (int i = 0; i < combo->count(); ++i) {
                const QString type = combo->itemText(i);
                if (type == stored)
                    continue;
                const bool yesByMouse = (i % 2 == 0) == (loan.tab == 0);
                choices.push_back({ChooseBy::Mouse, type, yesByMouse});
                choices.push_back({ChooseBy::ListKeys, type, !yesByMouse});
            }
            const int at = combo->currentIndex();
            choices.push_back({ChooseBy::ClosedKeys, combo->itemText(at + 1), true, kXDown});
            choices.push_back({ChooseBy::ClosedKeys, combo->itemText(at - 1), false, kXUp});
            choices.push_back({ChooseBy::ClosedKeys, combo->itemText(0), true, kXHome});
            choices.push_back({ChooseBy::ClosedKeys, combo->itemText(combo->count() - 1), false, kXEnd});
            // Type-ahead: the one item that begins with the letter (a letter
            // for each loan, as letters typed one after the other are read
            // together).
            if (loan.tab == 0)
                choices.push_back(
                    {ChooseBy::ClosedKeys, QStringLiteral("Option ARM, Minimum Paid"), true, 0, QStringLiteral("o")});
            else
                choices.push_back({ChooseBy::ClosedKeys, QStringLiteral("No Loan"), false, 0, QStringLiteral("n")});
            for (const TypeChoice& c : choices) {
                SCOPED_TRACE(QStringLiteral("%1 by %2, %3")
                                 .arg(c.target,
                                      c.by == ChooseBy::Mouse      ? QStringLiteral("the mouse")
                                      : c.by == ChooseBy::ListKeys ? QStringLiteral("the open list's keys")
                                                                   : QStringLiteral("the closed list's keys"),
                                      c.yes ? QStringLiteral("changed") : QStringLiteral("cancelled"))
                                 .toStdString());
                // The loan as stored, on its page.
                if (fm.FProp->DR.cfMtgArr[mtgNum] != saved) {
                    fm.FProp->DR.cfMtgArr[mtgNum] = saved;
                    ShowFinancingTab();
                }
                combo = shownTypeCombo(fm);
                ASSERT_NE(combo, nullptr);
                ASSERT_EQ(combo->currentText(), stored);
                shown.captions.clear();
                editor.clear();
                answeredByRoad = 0;
                asked.clear();
                question = nullptr;
                auto recorder = std::make_unique<KeysAtFocus>();
                keys = recorder.get();
                now = &c;
                choose(hand, combo, c);
                const bool editorOpens = c.yes && GetMtgTypeFromStr(c.target) != TcfMtgType::NoLoan;
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        QComboBox* shownNow = shownTypeCombo(fm);
                        return shown.captions.contains(QLatin1String("Changing Mortgage Type")) && !question &&
                               !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
                               (!editorOpens || !editor.isEmpty()) && shownNow &&
                               (c.yes && !editorOpens ? shownNow->currentText() == c.target
                                                      : shownNow->currentText() == stored);
                    },
                    20000));
                now = nullptr;
                keys = nullptr;
                EXPECT_EQ(shown.captions.count(QLatin1String("Changing Mortgage Type")), 1);
                EXPECT_EQ(answeredByRoad, 1) << "the question was answered by the key that picked the type";
                EXPECT_EQ(asked, QStringLiteral("Changing Mortgage Type: Changing mortage types from\n%1\nto\n%2\nwill "
                                                "clear the %1 mortgage.")
                                     .arg(stored, c.target));
                if (editorOpens) {
                    EXPECT_EQ(editorType, GetMtgTypeFromStr(c.target)) << editor.toStdString();
                    EXPECT_TRUE(fm.FProp->DR.cfMtgArr[mtgNum] == saved) << "the editor's Cancel puts the loan back";
                } else if (c.yes) {
                    EXPECT_EQ(fm.FProp->DR.cfMtgArr[mtgNum].MtgType, TcfMtgType::NoLoan);
                    EXPECT_TRUE(editor.isEmpty()) << editor.toStdString();
                } else {
                    EXPECT_TRUE(fm.FProp->DR.cfMtgArr[mtgNum] == saved);
                    EXPECT_TRUE(editor.isEmpty()) << editor.toStdString();
                }
            }
        }
    });
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(start.unexpected.isEmpty()) << start.unexpected.join("\n").toStdString();
}
