#pragma once
// The Information dialog of the database layer's notices (errors go through
// viErrorMsg of common/messages.h).

#include <QString>

// The "Information" dialog with "&OK" (";" is a line break), with or without a beep.
void dbInfoMsg(const QString& text);
void dbInfoNoBeepMsg(const QString& text);
// Shows the text with dbInfoMsg when the condition is false; returns the condition.
bool dbAssert(bool condition, const QString& text);
