#pragma once
// Every key typed as a dialog opens arrives in it.
//
// The keys a user types right after the key or click that opens a modal
// dialog reach the program addressed to the window that had the keyboard:
// the keys typed while the dialog is being built, and those typed until the
// window system has given the new dialog the input focus. By then that window
// is blocked by the dialog (or, after a message was answered, hidden), and Qt
// drops a key addressed to it before any part of the program sees it: "18 "
// of "18 Cedar St" would be lost.
//
// On X11 (the xcb platform) such a key is taken out of the window system's
// stream as it arrives, also a key that arrives while a dialog's own show
// handling lets events run (it would land in the window below), and held in
// the order typed. So is a key that was let through to a message when an
// earlier key of the same moment (a space on its focused answer) closed it:
// Qt would hand it to the hidden message. Once the program waits for the
// user again and the window that has the keyboard takes keys (the new dialog,
// or the main window when no dialog came), the held keys are sent on to it.
// A notice that the dialog's own show handling asks (before the dialog is on
// the screen) is the first window that takes the keyboard: it takes the keys
// typed at it, and the keys held while the dialog opens go to it, not on to
// the dialog. The please-wait window of that opening takes no keys: those
// typed at it are held with the others.
// A key that reaches a popup list after it has closed (the Return that picked
// an item: the list takes it before the key itself comes) is the list's and
// is never held: a question that the choice asks must not take it as its
// answer.
// While keys are held or on their way, the keys typed after them wait behind
// them, so the text arrives in the order typed. Offscreen there is no
// keyboard of a window system: nothing to do there.

// Installs the keyboard handling once on the application (the program's start).
void installModalKeyboard();
