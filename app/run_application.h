#pragma once
// The whole program: the application (made here unless one exists, as in a
// test program), US English number and date texts, the title "Quorvane
// Analyzer", the command line, the program's real seams, the main window and
// the event loop. Returns the loop's exit code.

int runApplication(int argc, char** argv);

// The program's real seams (messages, please-wait window, printing, the
// horizon, the list viewer, the editors, the network module and its dialogs,
// the start's calls); runApplication installs them, tests may too.
void installApplicationServices();
