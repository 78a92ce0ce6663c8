#include "app/qa_application.h"

#include "app/main_window.h"
#include "common/halt.h"

#include <exception>

QaApplication::QaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool QaApplication::notify(QObject* receiver, QEvent* event) {
    return qaDeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

bool qaDeliverGuarded(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::exception& e) {
        AppUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        AppUnhandledError(QStringLiteral("Unknown exception"));
    }
    return false;
}

void AppUnhandledError(const QString& message) {
    try {
        if (TcfTabFm* fm = cfTabFm())
            fm->AppException(message);
        else
            erOnUnhandledException(message);
    } catch (...) {
        // The fatal path itself failed: end the program without another message.
        erHaltProgram();
    }
}
