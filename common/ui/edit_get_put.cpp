/*
 * Moves values between variables and the text of line edits, combo boxes and labels. The exit
 * routines for numbers and modes end in formatSender, which rewrites the box and reports text it
 * can't read, while the two date exits parse and write by themselves. The get-and-put routines for
 * doubles share getPutDbl and differ only in the format they hand over; they write line edits and
 * labels directly instead of through edPutStrInSender. No state is kept here, but selecting a
 * combo item briefly sets the shared flag coOnChangeBlocked.
 */
#include "common/ui/edit_get_put.h"

#include "common/time/dates.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/names.h"
#include "common/text/number_texts.h"
#include "common/program_records.h"
#include "common/text/text_prims.h"
#include "common/ui/edit_binding.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

// ---------------------------------------------------------------------------
// Text reader and writer

QString edGetStrFromSender(const QObject* sender) {
    if (!sender)
        return {};
    if (auto* le = qobject_cast<const QLineEdit*>(sender))
        return le->text();
    // A combo box owns its inner line edit, but the sender passed here is the combo itself, so it
    // needs its own branch.
    if (auto* co = qobject_cast<const QComboBox*>(sender))
        return co->currentText();
    if (auto* lb = qobject_cast<const QLabel*>(sender))
        return lb->text();
    viErrorMsg(QStringLiteral("edGetStrFromSender, Invalid Sender Type"));
    return {};
}

void edPutStrInSender(QObject* sender, const QString& text) {
    if (!sender)
        return;
    if (auto* le = qobject_cast<QLineEdit*>(sender)) {
        le->setText(text);
        le->setCursorPosition(0);
        libProcessPaint();
        return;
    }
    if (auto* co = qobject_cast<QComboBox*>(sender)) {
        if (co->isEditable()) {
            co->setEditText(text);
            co->lineEdit()->setCursorPosition(0);
        } else {
            const int at = co->findText(text, Qt::MatchExactly);
            if (at >= 0) {
                // The flag goes back to its former value instead of plain false, so a caller that
                // had already blocked change handling stays blocked after this call.
                const bool kept = coOnChangeBlocked;
                coOnChangeBlocked = true;
                co->setCurrentIndex(at);
                coOnChangeBlocked = kept;
            }
        }
        libProcessPaint();
        return;
    }
    // A label has no caret, and unlike the two branches above no pending events are run for it.
    if (auto* lb = qobject_cast<QLabel*>(sender)) {
        lb->setText(text);
        return;
    }
    viErrorMsg(QStringLiteral("edPutStrInSender, Invalid Control Type"));
}

double edGetDblFromSender(const QObject* sender) { return stFmtStrToDbl(edGetStrFromSender(sender)); }

int edGetIntFromSender(const QObject* sender) { return stStrToInt(edGetStrFromSender(sender)); }

// ---------------------------------------------------------------------------
// Exit routines

namespace {

// The exit of a box in its mode: false for a text that is no number or a
// date that forms none, and the user is told (once: leaving a box that shows
// "???" again says nothing more). A number box then shows the value it kept,
// the text it held before the user typed (a box without a binding, and a
// date box, show "???").
bool formatSender(QObject* sender, TEdMode mode, QString& shown) {
    // The typed text has to be kept before the box is rewritten, because both the choice of
    // message and its wording further down depend on it.
    const QString typed = edGetStrFromSender(sender);
    const bool badNumber = edNumberTextIsBad(typed, mode);
    shown = badNumber ? edBadDateText : edFormatStrByEdMode(typed, mode);
    // The kept text is used only when it passes the same number test; otherwise the marker chosen
    // above stays in the box.
    if (badNumber)
        if (const EditModeBinding* b = EditModeBinding::of(qobject_cast<QWidget*>(sender));
            b && !edNumberTextIsBad(b->enteredText(), mode))
            shown = b->enteredText();
    edPutStrInSender(sender, shown);
    // badNumber is tested as well as the shown text because a refused number box may by now show
    // its kept value, which alone would look like a success. A date that can't be formed is
    // recognised by the marker the formatter returned.
    if (!badNumber && shown != edBadDateText)
        return true;
    if (typed.trimmed() != edBadDateText)
        viInfo(edUnreadableTextMessage(typed, mode));
    return false;
}

}  // namespace

namespace {

// The exit, and the number of the box: a number box gives what it now shows,
// other modes what was typed.
template <class T, class Read>
bool formatSenderGet(QObject* sender, TEdMode mode, T& value, Read read) {
    const QString typed = edGetStrFromSender(sender);
    QString shown;
    const bool ok = formatSender(sender, mode, shown);
    // The value is assigned even when the exit failed, and then comes from the kept number or the
    // marker, so a caller must look at the result before storing it. Reading shown keeps variable
    // and box equal: 1234.6 in a whole-dollar box gives 1235, not the fraction.
    value = read(edNumberModes(mode) ? shown : typed);
    return ok;
}

}  // namespace

bool edFormatSenderGetDbl(QObject* sender, TEdMode mode, double& dbl) {
    return formatSenderGet(sender, mode, dbl, [](const QString& t) { return stFmtStrToDbl(t); });
}

bool edFormatSender(QObject* sender, TEdMode mode) {
    double ignored = 0;
    return edFormatSenderGetDbl(sender, mode, ignored);
}

bool edFormatSenderGetInt(QObject* sender, TEdMode mode, int& value) {
    return formatSenderGet(sender, mode, value, [](const QString& t) { return stStrToInt(t); });
}

bool edFormatSenderInt(QObject* sender, TEdMode mode) {
    int ignored = 0;
    return edFormatSenderGetInt(sender, mode, ignored);
}

// Runs the normal exit first for its check and message, then writes the box a second time from the
// text as typed. The copy must be taken before edFormatSender, which would already have cut "4.95"
// down to the decimals of the mode.
bool edFormatSenderKeepingDecimals(QObject* sender, TEdMode mode) {
    const QString typed = edGetStrFromSender(sender);
    if (!edFormatSender(sender, mode))
        return false;
    edPutStrInSender(sender, edFormatDblKeepingDecimals(mode, edReadNumberKeepingDecimals(typed, mode)));
    return true;
}

bool edFormatDateSenderGetDate(QObject* sender, double& date) {
    bool error = false;
    // The date is assigned before the error is known, so after False the variable no longer holds
    // its earlier value. Unlike formatSender, this path shows no message of its own and leaves the
    // box untouched.
    date = tdStrToDateErr(edGetStrFromSender(sender), error);
    if (error)
        return false;
    edPutStrInSender(sender, tdDateToStrLong(date));
    return true;
}

bool edFormatDateSender(QObject* sender) {
    double ignored = 0;
    return edFormatDateSenderGetDate(sender, ignored);
}

// ---------------------------------------------------------------------------
// Get and put

namespace {

// False when the sender has no text to move (after the routine's message for
// anything but a line edit).
bool getPutSenderUsable(const char* routine, const QObject* sender) {
    // A line edit passes silently. For other senders the message comes first, and the result then
    // tells whether there is still a text to move; nullptr fails every cast and gives False.
    if (qobject_cast<const QLineEdit*>(sender))
        return true;
    viAssert(false, QStringLiteral("%1, Sender not TEdit").arg(QLatin1String(routine)));
    return qobject_cast<const QLabel*>(sender) || qobject_cast<const QComboBox*>(sender);
}

// Line edits and labels are set directly, which avoids the caret move and the event run of
// edPutStrInSender. A combo box still goes there, since it needs either its edit text set or a
// matching item found.
void putText(QObject* sender, const QString& text) {
    if (auto* le = qobject_cast<QLineEdit*>(sender))
        le->setText(text);
    else if (auto* lb = qobject_cast<QLabel*>(sender))
        lb->setText(text);
    else
        edPutStrInSender(sender, text);
}

// One body for the double routines; format can be any callable that turns a double into a QString.
// With an unusable sender, neither the value nor the box changes.
template <class Format>
void getPutDbl(const char* routine, TedGetPut direction, QObject* sender, double& value, Format format) {
    if (!getPutSenderUsable(routine, sender))
        return;
    if (direction == edGet)
        value = edGetDblFromSender(sender);
    else if (direction == edPut)
        putText(sender, format(value));
}

QString countOf(const QString& noun, double x) {
    // The space is added apart from the number, so a zero, whose number part is blank, still
    // leaves it in front of the noun.
    return stDblToStrCommas0BlankZero(x) + QLatin1Char(' ') + stSingularPluralDbl(noun, x);
}

}  // namespace

void edGetPutDTM0(TedGetPut direction, QObject* sender, double& value) {
    // The name handed over appears in the message for a sender that is no line edit, so it has to
    // follow when a routine is renamed.
    getPutDbl("edGetPutDTM0", direction, sender, value, stDTM0Nb);
}

void edGetPutDTC0(TedGetPut direction, QObject* sender, double& value) {
    getPutDbl("edGetPutDTC0", direction, sender, value, stDblToStrCommas0);
}

void edGetPutDTC2(TedGetPut direction, QObject* sender, double& value) {
    getPutDbl("edGetPutDTC2", direction, sender, value, [](double x) { return countOf(QStringLiteral("Year"), x); });
}

void edGetPutDTC2Months(TedGetPut direction, QObject* sender, double& value) {
    getPutDbl("edGetPutDTC2Months", direction, sender, value,
              [](double x) { return countOf(QStringLiteral("Month"), x); });
}

void edGetPutPct0(TedGetPut direction, QObject* sender, double& value) {
    getPutDbl("edGetPutPct0", direction, sender, value, stDTPct0Nb);
}

void edGetPutPct1(TedGetPut direction, QObject* sender, double& value) {
    getPutDbl("edGetPutPct1", direction, sender, value, stDTPct1Nb);
}

void edGetPutPct2(TedGetPut direction, QObject* sender, double& value) {
    getPutDbl("edGetPutPct2", direction, sender, value, stDTPct2Nb);
}

// Repeats the steps of getPutDbl because that template binds to a double variable and reads with
// the double reader.
void edGetPutInt(TedGetPut direction, QObject* sender, int& value) {
    if (!getPutSenderUsable("edGetPutInt", sender))
        return;
    if (direction == edGet)
        value = edGetIntFromSender(sender);
    else if (direction == edPut)
        putText(sender, stIntToStrBlankZero(value));
}

// ---------------------------------------------------------------------------
// Blank tests and small routines

namespace {

// Combo boxes are left out although edGetStrFromSender could read them; the blank tests report
// them as invalid.
bool blankTestable(const QObject* control) {
    return qobject_cast<const QLineEdit*>(control) || qobject_cast<const QLabel*>(control);
}

}  // namespace

bool edBlank(const QObject* control) {
    if (!blankTestable(control)) {
        viErrorMsg(QStringLiteral("edBlank, invalid control"));
        return false;
    }
    return stBlank(edGetStrFromSender(control));
}

// Not the plain opposite of edBlank: for a control of another kind, or nullptr, both show their
// message and return False.
bool edNotBlank(const QObject* control) {
    if (!blankTestable(control)) {
        viErrorMsg(QStringLiteral("edNotBlank, invalid control"));
        return false;
    }
    return stNotBlank(edGetStrFromSender(control));
}

bool edAllBlank(std::initializer_list<const QObject*> controls) {
    for (const QObject* c : controls)
        if (edNotBlank(c))
            return false;
    return true;
}

bool edCheckNotBlank(QWidget* control, const QString& fieldDescription) {
    // The text is read directly instead of through edBlank, so a combo box can be checked too. A
    // nullptr reads as an empty text and ends in the message and False.
    if (!stBlank(edGetStrFromSender(control)))
        return true;
    viInfo(fieldDescription + QStringLiteral(" can't be blank."));
    fmSetFocus(control);
    return false;
}

void edMakeDummyEdit(QWidget* control) {
    if (control)
        control->resize(1, 1);
}
