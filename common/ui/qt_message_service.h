#pragma once
// The Qt side of the message service: installs on commonServices().messages
// the program's message dialog (DialogMacFm) for the Dialog kind, a QMessageBox
// for the plain and warning boxes (also the Yes/No box of the please-wait
// Cancel), the please-wait window as the view of the please-wait state, and
// the busy cursor as the application's override cursor (the wait cursor while
// busy, lifted while a message, dialog or preview waits for the user).
// The app calls it once the QApplication exists; widget tests call it per test.

#include "common/services.h"

void installQtMessageService();

// Detaches and deletes the please-wait window and drops the wait cursor
// (program end, tests).
void removeQtPleaseWaitWindow();

// The platform box for a Plain or Warning request; returns the button pressed (from 1).
int qtShowMessageBox(const MessageRequest& request);

// Routes a request to the dialog or the box.
int qtShowMessage(const MessageRequest& request);
