#pragma once
// Message helpers (headless): the notices, assertions and please-wait calls
// through which every layer talks to the user in passing. Notices go to the
// program's message dialog through the MessageService (common/services.h); the
// busy and please-wait calls go to the please-wait window through the same
// service, which keeps its keep-showing rules above this file.

#include <QString>

// ---------------------------------------------------------------------------
// Notices and assertions (the message dialog, caption "Information", one
// button "&OK", information icon, no Escape answer)

void viInfo(const QString& text);        // with the bell
void viInfoNoBeep(const QString& text);  // without it
// Shows the text with viInfo when the condition is False; returns the condition.
bool viAssert(bool condition, const QString& text);
// viExceptionMsg (common/messages.h), but only when the text is not blank
// (stNotBlank).
void viExceptionMsgIfNotBlank(const QString& text);

// ---------------------------------------------------------------------------
// Busy cursor and please-wait window

void viBusyOn();      // busy cursor on
void viBusyOff();     // hides the window unless something keeps it showing
void viBusyOffAll();  // clears what keeps it showing, then hides it
// Shows the please-wait message (";" breaks the line) until viPleaseWaitOff.
void viPleaseWait(const QString& text);
void viPleaseWaitOff();
