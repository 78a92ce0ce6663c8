#pragma once
// Plain messages and the busy cursor: the lowest layer through which the
// program reports to the user. Internal errors, exceptions and a few fixed
// notices go to the plain message box (one OK button) through showMessage()
// with MsgKind::Plain; the caller carries on after each.
//
// Internal-error texts are the routine's name, a comma and the problem
// ("fmGetCtrlTextWidth, invalid Obj"); viErrorMsg puts "Error: " in front.

#include <QString>

// The plain box with exactly this text (no prefix).
void viPlainMsg(const QString& text);
// "Error: " + text.
void viErrorMsg(const QString& text);
// "Exception: " + text.
void viExceptionMsg(const QString& text);
// "\"<name>\" is under construction."
void viUnderConstruction(const QString& name);
// Status texts of long operations; shows nothing.
void viStatusMsg(const QString& text);

// The one busy-cursor value of the program (default at start). Setting it
// hands it to the platform through the cursor hook of commonServices().
enum class CursorShape { Default, HourGlass };

CursorShape crCursor();
void crSetHourGlassCursor();
void crSetDefaultCursor();
// Back to the launch value without calling the hook (fixtures; resetCommonGlobals).
void crResetCursorValue();
