#pragma once
// Messages of the property model and the projection engine.
//
// Every message of this layer goes through the MessageService of
// common/services.h. Internal errors read "Error: <routine>, <problem>",
// exceptions "Exception: <step>"; notices use the program's "Information"
// dialog. While a CalcMessageScope is open (the calculation entry opens one),
// each distinct text is shown once only, so a fault met in every month of a
// projection is reported once instead of 494 times.

#include <QString>
#include <QStringList>

// The platform's plain box: "Error: " + text.
void engErrorMsg(const QString& text);
// The platform's plain box: "Exception: " + text.
void engExceptionMsg(const QString& text);
// The platform's plain box: "\"<name>\" is under construction."
void engUnderConstruction(const QString& name);
// The "Information" dialog with its "&OK" button, with or without a beep.
void engInfo(const QString& text);
void engInfoNoBeep(const QString& text);
// Shows the text with engInfo when the condition is false; returns the condition.
bool engAssert(bool condition, const QString& text);
// A question in the program's message dialog (confirmation icon); returns the
// 1-based number of the button pressed. Questions are never suppressed.
int engAskDlg(const QString& caption, const QString& message, const QStringList& buttons,
              int cancelButton, bool beep);

// One calculation's message scope. Scopes nest; the outermost one decides.
class CalcMessageScope {
public:
    CalcMessageScope();
    ~CalcMessageScope();
    CalcMessageScope(const CalcMessageScope&) = delete;
    CalcMessageScope& operator=(const CalcMessageScope&) = delete;

    // True while some scope is open.
    static bool active();
};
