#pragma once
// Answers a modal dialog that a test is about to open: the action runs on the
// first modal widget that shows (polled by a timer), inside its event loop.

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs the action on the first visible modal widget that the test accepts.
inline void whenModal(std::function<bool(QWidget*)> accept, std::function<void(QWidget*)> action,
                      int timeoutMs = 5000) {
    // Owned by the application: a watcher whose dialog never came goes with it.
    auto* timer = new QTimer(QCoreApplication::instance());
    auto waited = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, accept, action, timeoutMs] {
        QWidget* w = QApplication::activeModalWidget();
        *waited += 5;
        const bool found = w && w->isVisible() && accept(w);
        if (found || *waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (found)
                action(w);
        }
    });
    timer->start();
}

inline void whenModalShows(std::function<void(QWidget*)> action, int timeoutMs = 5000) {
    whenModal([](QWidget*) { return true; }, std::move(action), timeoutMs);
}

// The next modal widget of a class (a message box on top of the please-wait window).
template <typename T>
void whenModalOfClass(std::function<void(T*)> action, int timeoutMs = 5000) {
    whenModal([](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
              [action](QWidget* w) { action(qobject_cast<T*>(w)); }, timeoutMs);
}

// True when the picture holds more than one colour.
inline bool hasSeveralColours(const QImage& img) {
    if (img.isNull())
        return false;
    const QRgb first = img.pixel(0, 0);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != first)
                return true;
    return false;
}

#include <QKeyEvent>

// A key press and release sent straight to a widget.
inline void sendKey(QWidget* w, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}
