#pragma once
// Reading and writing the values of boxes: the text reader and writer over
// line edits, combo boxes and labels, number readers that take any formatted
// number text, the exit routines that rewrite a box in its mode's format when
// the user leaves it, get-and-put routines that move one value between a box
// and a variable, and blank tests.
//
// Exit routines return False (and the caller keeps the stored value) when the
// box holds a date that forms no date or, in a number mode, a text that is no
// number ("1.2.3", "5-", a pasted "Price: 455,000.75 dollars -12"): the box
// then shows "???" and the user is told what could not be read. The number
// they return is the value of the rewritten text, the one edGetDblFromSender
// reads later (a whole-dollar box that now shows "$1,235" returns 1235).
//
// Controls of a kind a routine does not handle give the routine's internal
// error ("edGetStrFromSender, Invalid Sender Type"); the routine gives an
// empty text, False or 0 and the caller goes on.
#include "common/forms/edit_modes.h"

#include <QString>

#include <initializer_list>

class QObject;
class QWidget;

enum TedGetPut { edGet, edPut };

// ---------------------------------------------------------------------------
// Text reader and writer

// A line edit's text; a combo box's current text (an editable one's edit
// text); a label's text; "" for nullptr.
QString edGetStrFromSender(const QObject* sender);
// A line edit: the text set with the caret at its beginning (the start of a
// long text shows), then pending events run. An editable combo box: its edit
// text, the same way. A list-style combo box: the item with exactly that text
// is selected (nothing changes when there is none). A label: its text.
void edPutStrInSender(QObject* sender, const QString& text);
double edGetDblFromSender(const QObject* sender);  // stFmtStrToDbl of the text
int edGetIntFromSender(const QObject* sender);     // stStrToInt of the text

// ---------------------------------------------------------------------------
// Exit routines

bool edFormatSenderGetDbl(QObject* sender, TEdMode mode, double& dbl);
bool edFormatSender(QObject* sender, TEdMode mode);
bool edFormatSenderGetInt(QObject* sender, TEdMode mode, int& value);
bool edFormatSenderInt(QObject* sender, TEdMode mode);
// The exit of a box that keeps the decimals typed, up to three
// (edFormatDblKeepingDecimals): "4.95" in a one-decimal percent box shows
// "4.95%". False, as edFormatSender, for a text that is no number.
bool edFormatSenderKeepingDecimals(QObject* sender, TEdMode mode);
// A typed date rewritten as "mmm d, yyyy"; a text that forms no date stays as
// typed and gives False. An empty box gives True and the date 0.
bool edFormatDateSenderGetDate(QObject* sender, double& date);
bool edFormatDateSender(QObject* sender);

// ---------------------------------------------------------------------------
// Get and put: edGet reads the box into the value, edPut writes the value's
// text into the box (caret not moved, no events run). A sender that is not a
// line edit shows "<routine>, Sender not TEdit"; a label or a combo box is then
// still read or written through its text, anything else is left alone.

void edGetPutDTM0(TedGetPut direction, QObject* sender, double& value);        // "$1,235", "$0"
void edGetPutDTC0(TedGetPut direction, QObject* sender, double& value);        // "1,235", "0"
void edGetPutDTC2(TedGetPut direction, QObject* sender, double& value);        // "1 Year", "30 Years", " Years"
void edGetPutDTC2Months(TedGetPut direction, QObject* sender, double& value);  // "1 Month", "6 Months"
void edGetPutPct0(TedGetPut direction, QObject* sender, double& value);
void edGetPutPct1(TedGetPut direction, QObject* sender, double& value);
void edGetPutPct2(TedGetPut direction, QObject* sender, double& value);
void edGetPutInt(TedGetPut direction, QObject* sender, int& value);            // "" for zero

// ---------------------------------------------------------------------------
// Blank tests and small routines

// A line edit or a label: stBlank of its text; anything else "edBlank, invalid control" and False.
bool edBlank(const QObject* control);
bool edNotBlank(const QObject* control);
// False as soon as one control is not blank; True otherwise (also for none).
bool edAllBlank(std::initializer_list<const QObject*> controls);
// A blank box: "<description> can't be blank." (viInfo), the focus to the box, False.
bool edCheckNotBlank(QWidget* control, const QString& fieldDescription);
// 1 x 1 pixels: the control can hold the focus without being seen.
void edMakeDummyEdit(QWidget* control);
