#pragma once
// The whole program: the application (made here unless one exists, as in a
// test program), US English number and date texts, the title "Quorvane
// Analyzer", the command line, the program's real seams, the main window and
// the event loop. Returns the loop's exit code. Where no display can be
// reached (noDisplayMessage) it says so on stderr and returns 2 before any
// application is made.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

int runApplication(int argc, char** argv);

// The one line the program says when it cannot show a window: no display
// (DISPLAY and WAYLAND_DISPLAY unset or empty) and no window system chosen
// (QT_QPA_PLATFORM, or "-platform <name>" on the command line, names one, as
// the tests' "offscreen" does). Empty when the program can start.
QString noDisplayMessage(const QStringList& arguments, const QProcessEnvironment& environment);
inline const QString kNoDisplayText = QStringLiteral(
    "No display: start it on a desktop, or as `xvfb-run -a bash scripts/run.sh` on a machine without one");

// The program's real seams (messages, please-wait window, printing, the
// horizon, the list viewer, the editors, the network module and its dialogs,
// the start's calls); runApplication installs them, tests may too.
void installApplicationServices();
