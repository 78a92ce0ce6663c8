#pragma once
// The application object: a QApplication whose notify catches whatever an
// event handler throws, so that nothing crosses the event loop. The error is
// handed to the main window's AppException (the fatal path: message, flag
// file "AppException.flg", halt); without a main window to
// erOnUnhandledException.

#include <QApplication>
#include <QString>

#include <functional>

class QaApplication : public QApplication {
public:
    QaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs deliver() and catches what it throws: the message goes to
// AppUnhandledError and the result is false.
bool qaDeliverGuarded(const std::function<bool()>& deliver);
// An error that escaped a handler: the main window's AppException, or
// erOnUnhandledException when there is none.
void AppUnhandledError(const QString& message);
