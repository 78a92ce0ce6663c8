#pragma once
// Hooks of the common layer beside those of services.h: the string-list
// viewer, the request to end the program, and the desktop's open-address call.
//
// Each has a safe headless default; app/ installs the real ones (the viewer
// window, a quit of the application, QDesktopServices::openUrl) and tests
// install their own. resetCommonHooks() restores every default.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

struct CommonHooks {
    // Shows lines in the string-list viewer with a caption and a header line;
    // returns whether the viewer was closed with its OK (or Close) button.
    // Default: the lines go to stderr, the answer is True.
    std::function<bool(const QString& caption, const QString& header, const QStringList& lines, bool beep)>
        showStringList;
    // Asks the application to end once control is back in its event loop.
    // Default: a queued QCoreApplication::quit() (nothing without an application
    // object), which also works when the loop has not started yet.
    std::function<void()> quitApplication;
    // Hands an address (web page, mail, local file) to the desktop, which opens
    // it with its handler for the scheme; returns whether that was possible.
    // Default: nothing is opened, the answer is False.
    std::function<bool(const QUrl& address)> openAddress;
};

CommonHooks& commonHooks();
void resetCommonHooks();
