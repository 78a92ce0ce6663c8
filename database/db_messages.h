#pragma once
// The few message forms the database layer shows, in one place.

#include <QString>

// The "Information" dialog with "&OK" (";" is a line break), with or without a beep.
void dbInfoMsg(const QString& text);
void dbInfoNoBeepMsg(const QString& text);
// The plain box "Error: " + text; the caller carries on.
void dbErrorMsg(const QString& text);
// The plain box "Exception: " + text; the caller carries on.
void dbExceptionMsg(const QString& text);
// Shows the text with dbInfoMsg when the condition is false; returns the condition.
bool dbAssert(bool condition, const QString& text);
