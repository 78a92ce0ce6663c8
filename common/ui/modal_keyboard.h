#pragma once
// Every key typed into a dialog arrives, also the keys typed as it opens.
//
// A modal dialog that shows takes the keyboard at once: it is raised and
// activated before its first paint. Until the window system has made it the
// active window, the keys typed go to the window that had the keyboard (the
// main window below the dialog), which the dialog blocks; left to Qt, those
// keys are dropped. Here a key that reaches a window blocked by the active
// modal dialog is handed to the dialog's focus control instead, in the order
// typed, so "18 Cedar St" typed right after "New" arrives whole.

// Installs the keyboard handling once on the application.
void installModalKeyboard();
