#include "common/ui/modal_keyboard.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

const char* const kInstalledProperty = "qaModalKeyboardInstalled";

// The window belongs to the modal dialog (the dialog itself, or a window it
// opened such as a popup or a message of its own).
bool belongsTo(const QWidget* window, const QWidget* modal) {
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal)
            return true;
    return false;
}

class ModalKeyboard : public QObject {
public:
    explicit ModalKeyboard(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            takeKeyboard(watched);
            break;
        case QEvent::ShortcutOverride:
            // Qt asks the blocked window's focus control about shortcuts
            // before it drops the key: the one moment the key can be saved.
            if (handToModal(watched, static_cast<QKeyEvent*>(event)))
                return true;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void takeKeyboard(QObject* watched) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !w->isWindow() || !w->isModal() || w->windowType() == Qt::Popup ||
            w->testAttribute(Qt::WA_DontShowOnScreen))
            return;
        w->raise();
        w->activateWindow();
    }

    // The widget of the receiver: a widget, or the top-level widget of a
    // window (Qt may ask the window itself).
    static QWidget* widgetOf(QObject* watched) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            return w;
        if (auto* window = qobject_cast<QWindow*>(watched))
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->windowHandle() == window)
                    return top;
        return nullptr;
    }

    static bool handToModal(QObject* watched, QKeyEvent* key) {
        QWidget* w = widgetOf(watched);
        QWidget* modal = QApplication::activeModalWidget();
        if (!w || !modal || !modal->isVisible() || belongsTo(w->window(), modal) || QApplication::activePopupWidget())
            return false;
        // A dialog modal to its own window only blocks that window.
        if (modal->windowModality() == Qt::WindowModal && !belongsTo(modal, w->window()))
            return false;
        QPointer<QWidget> target = modal->focusWidget() ? modal->focusWidget() : modal;
        QKeyEvent press(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                        key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
        QApplication::sendEvent(target.data(), &press);
        if (target) {
            QKeyEvent release(QEvent::KeyRelease, key->key(), key->modifiers(), key->nativeScanCode(),
                              key->nativeVirtualKey(), key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                              key->count());
            QApplication::sendEvent(target.data(), &release);
        }
        // Taken: no shortcut of the blocked window runs, and Qt drops its key.
        key->accept();
        return true;
    }
};

}  // namespace

void installModalKeyboard() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->property(kInstalledProperty).toBool())
        return;
    app->setProperty(kInstalledProperty, true);
    app->installEventFilter(new ModalKeyboard(app));
}
