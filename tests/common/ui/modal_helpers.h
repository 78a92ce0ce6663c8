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

inline void whenModalShows(std::function<void(QWidget*)> action, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, timeoutMs] {
        QWidget* w = QApplication::activeModalWidget();
        *waited += 5;
        if ((w && w->isVisible()) || *waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (w)
                action(w);
        }
    });
    timer->start();
}

// Answers the modal widget that shows after the one given (a box on top of a dialog).
inline void whenModalOtherThan(const QWidget* current, std::function<void(QWidget*)> action, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action, current, timeoutMs] {
        QWidget* w = QApplication::activeModalWidget();
        *waited += 5;
        if ((w && w != current && w->isVisible()) || *waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            if (w && w != current)
                action(w);
        }
    });
    timer->start();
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
