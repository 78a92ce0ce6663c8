#include "common/ui/modal_keyboard.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <deque>

namespace {

const char* const kInstalledProperty = "qaModalKeyboardInstalled";
// The number of the last showing of a top-level widget, counted over all of them.
const char* const kShownAtProperty = "qaModalKeyboardShownAt";

// Written into the spare byte of a key event sent on by this handling, so that
// it is let through when the window system brings it back.
constexpr uint8_t kSentOn = 0x51;

// The window belongs to the modal dialog (the dialog itself, or a window it
// opened such as a message of its own).
bool belongsTo(const QWidget* window, const QWidget* modal) {
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal)
            return true;
    return false;
}

// A modal dialog being shown: its own show handling runs (and may let events
// run) before its window is shown and blocks the windows below it.
const QWidget* openingDialog() {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isModal() && w->windowType() != Qt::Popup &&
            !(w->windowHandle() && w->windowHandle()->isVisible()) && !w->testAttribute(Qt::WA_DontShowOnScreen))
            return w;
    return nullptr;
}

qulonglong shownAt(const QWidget* window) { return window->property(kShownAtProperty).toULongLong(); }

// A key typed at the window reaches a control there.
bool hasKeyControl(const QWidget* window) {
    const QWidget* control = window->focusWidget();
    return control && control->isVisible() && control->isEnabled();
}

// The window was shown while the dialog opens, after it: a notice that the
// dialog's own show handling asks, on the screen and waiting for its answer.
// The please-wait window of the dialog's loading has no control for keys:
// the keys typed at it are held like those typed at the window below.
bool shownByTheOpening(const QWidget* window, const QWidget* opening) {
    return shownAt(window) > shownAt(opening) && window->windowHandle() && window->windowHandle()->isVisible() &&
           hasKeyControl(window);
}

// The top-level widget is blocked by the modal dialog shown, or will be by the
// one being shown (unless that one's opening showed it).
bool blocked(const QWidget* window) {
    if (const QWidget* opening = openingDialog();
        opening && !belongsTo(window, opening) && !shownByTheOpening(window, opening))
        return true;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || belongsTo(window, modal))
        return false;
    // A dialog modal to its own window only blocks that window.
    return modal->windowModality() != Qt::WindowModal || belongsTo(modal, window);
}

QWindow* windowWithId(xcb_window_t id) {
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && static_cast<xcb_window_t>(w->winId()) == id)
            return w;
    return nullptr;
}

QWidget* widgetOf(QWindow* window) {
    if (!window)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowHandle() == window)
            return top;
    QWidget* w = QWidget::find(window->winId());
    return w ? w->window() : nullptr;
}

// A key handed to the window takes effect there. A window of the program that
// is no widget's handles its keys itself.
bool takesKeys(QWindow* window) {
    if (!window || !window->isVisible())
        return false;
    QWidget* w = widgetOf(window);
    return !w || (w->isVisible() && !blocked(w));
}

class ModalKeyboard : public QObject, public QAbstractNativeEventFilter {
public:
    explicit ModalKeyboard(QObject* parent) : QObject(parent) {
        // Sent on when the program waits for the user again: the work that
        // follows an answer (and the dialog it opens) is done by then.
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { sendOn(); });
        // Keys let through here are handed to their window a moment later,
        // after the events that came before them in the same read: a key that
        // answers a message closes it, and the keys typed right after it,
        // already on their way to that message, would reach a hidden window.
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            watched->setProperty(kShownAtProperty, ++m_showings);
            return false;
        }
        if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !event->spontaneous() ||
            !watched->isWindowType())
            return false;
        auto* window = static_cast<QWindow*>(watched);
        // A key that reaches a popup list after the list has closed is the
        // key that closed it, the Return that picked an item: the list's own,
        // never one for the window below (a question the choice asks would
        // take it as its answer).
        if (QApplication::activePopupWidget() || takesKeys(window) || window->type() == Qt::Popup)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->nativeScanCode() == 0)
            return false;  // not a key of the window system's keyboard
        xcb_key_press_event_t held{};
        held.response_type = type == QEvent::KeyPress ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        held.detail = static_cast<xcb_keycode_t>(key->nativeScanCode());
        held.time = static_cast<xcb_timestamp_t>(key->timestamp());
        held.event = window->handle() ? static_cast<xcb_window_t>(window->winId()) : XCB_NONE;
        held.state = static_cast<uint16_t>(key->nativeModifiers());
        held.same_screen = 1;
        // Older than every key held as it arrived: those came after it.
        m_held.insert(m_held.begin() + m_returned++, held);
        return true;
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        auto* event = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = event->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return false;
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (key->pad0 == kSentOn && (event->response_type & 0x80)) {
            // Back from the window system, in the order sent.
            if (m_onTheWay > 0)
                --m_onTheWay;
            key->pad0 = 0;
            if (!lost(*key))
                return false;
            // The keyboard moved again meanwhile: held before the newer keys.
            m_held.insert(m_held.begin() + m_returned++, *key);
            return true;
        }
        if (m_held.empty() && m_onTheWay == 0 && !lost(*key))
            return false;
        m_held.push_back(*key);
        return true;
    }

private:
    // Qt would drop the key, or hand it to the wrong window: it goes to a
    // window that is gone, hidden, blocked by a modal dialog or about to be.
    static bool lost(const xcb_key_press_event_t& key) {
        if (QApplication::activePopupWidget())
            return false;
        QWindow* source = windowWithId(key.event);
        // Qt hands the key to the window it knows to have the keyboard, else
        // to the window the key came to; a key to no window of its own it drops.
        // While no window has the keyboard (a message has just closed and the
        // work its answer starts has not yet shown its dialog), the key is held
        // for the window that takes the keyboard next.
        QWindow* focus = QGuiApplication::focusWindow();
        return !source || !takesKeys(source) || !focus || !takesKeys(focus);
    }

    // Sends the held keys on to the window that has the keyboard, once that
    // takes them and the program waits for the user.
    void sendOn() {
        QWindow* target = QGuiApplication::focusWindow();
        if (m_held.empty() || !takesKeys(target))
            return;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection) {
            m_held.clear();
            m_returned = 0;
            return;
        }
        const auto window = static_cast<xcb_window_t>(target->winId());
        for (xcb_key_press_event_t key : m_held) {
            key.response_type &= 0x7f;
            key.event = window;
            key.child = XCB_NONE;
            key.pad0 = kSentOn;
            xcb_send_event(connection, false, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                           reinterpret_cast<const char*>(&key));
            ++m_onTheWay;
        }
        m_held.clear();
        m_returned = 0;
        xcb_flush(connection);
    }

    std::deque<xcb_key_press_event_t> m_held;
    // Keys sent on and not yet back, and of the held keys, those that came back.
    int m_onTheWay = 0;
    int m_returned = 0;
    qulonglong m_showings = 0;
};

}  // namespace

void installModalKeyboard() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || !qGuiApp || app->property(kInstalledProperty).toBool())
        return;
    app->setProperty(kInstalledProperty, true);
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    app->installNativeEventFilter(new ModalKeyboard(app));
}
