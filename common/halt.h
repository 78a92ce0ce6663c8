#pragma once
// Orderly halt: the one way the program ends itself after an error it can't
// carry on from. It shows what happened, marks the program as halting and asks
// the application to end (through commonHooks().quitApplication). Routines
// that close or start the program test erProgramHalting and skip their work.

#include <QString>
#include <QStringList>

// False at start, set by erHaltProgram, never cleared while the program runs.
extern bool erProgramHalting;

// Sets erProgramHalting and asks the application to end; returns at once.
void erHaltProgram();
// Shows the non-empty lines (each ended by a line break) in the warning box,
// then erHaltProgram.
void erShowMsgLinesAndHalt(const QStringList& lines);
// The bell, then the lines in the warning box; the program goes on.
void erShowMsgLinesBeep(const QStringList& lines);
// The text followed by a line break; "" for an empty text.
QString erAddCR(const QString& text);
// Fatal error: "The following error just occurred:;;Caller: <caller>;;Error:
// <error>;;We are halting the program.", the improper-shutdown flag file
// "AppException.flg" in the temporary folder, then erHaltProgram.
void paHaltOnError(const QString& caller, const QString& errorText);
// The application's handler of an error that reached the event loop: nothing
// while halting or when the message holds "cannot focus" (case ignored), else
// paHaltOnError("TcfTabFm.AppException", message).
void erOnUnhandledException(const QString& message);

// erProgramHalting back to False (test fixtures).
void resetHaltState();
