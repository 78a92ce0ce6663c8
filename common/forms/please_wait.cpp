/*
 * Keeps the state of one shared please-wait and progress window and pushes each change to an
 * attached view. Three flags, for a shown message, a lock and a progress run, decide whether the
 * window may hide, and a run takes precedence over please-wait messages. Cancel does not interrupt
 * anything: it records a request that the working loop has to poll. Free functions and the
 * callbacks set by installPleaseWaitCalls all lead to the same state object, and the progress
 * functions go through those callbacks.
 */
#include "common/forms/please_wait.h"

#include "common/messages.h"
#include "common/reset_list.h"
#include "common/services.h"

namespace {

QString withLineBreaks(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char(';'), QLatin1Char('\n'));
    return s;
}

bool askYesNoPlain(const QString& text) {
    MessageRequest r;
    r.kind = MsgKind::Plain;
    r.text = text;
    r.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    // Ties cancelling the question to No, so dismissing it lets the work go on.
    r.cancelButton = 2;
    r.icon = MsgIcon::Confirmation;
    return showMessage(r) == 1;
}

}  // namespace

// Fills the first "%d" with the step and the second with the total: "Item %d of %d" with 3 and 10
// gives "Item 3 of 10". With a single mark just the step appears, and a third mark stays as it is.
QString pwFillCount(const QString& text, int step, int total) {
    QString s = text;
    const QString mark = QStringLiteral("%d");
    qsizetype at = s.indexOf(mark);
    if (at < 0)
        return s;
    const QString stepText = QString::number(step);
    s.replace(at, mark.size(), stepText);
    at = s.indexOf(mark, at + stepText.size());
    if (at >= 0)
        s.replace(at, mark.size(), QString::number(total));
    return s;
}

PleaseWaitState& pleaseWaitState() {
    // Created on the first call, so it does not depend on the order in which static objects of
    // different source files are built.
    static PleaseWaitState state;
    return state;
}

// A new view gets the current state at once, so one attached in the middle of a run shows the
// right contents. The pointer is used on later changes, so a view has to be detached with null
// before it is destroyed.
void PleaseWaitState::setView(PleaseWaitView* view) {
    m_view = view;
    if (m_view)
        m_view->pleaseWaitChanged(m_shown);
}

// Puts everything but the view back to its start values and tells the view, without touching the
// cursor or processing messages.
void PleaseWaitState::reset() {
    m_stopBtnPressed = false;
    m_askCancel = viAskCancel;
    m_expectDelay = viExpectDelay;
    m_absLocked = false;
    m_absShowing = false;
    m_progressShowing = false;
    m_progressText.clear();
    m_shown = PleaseWaitShown{};
    if (m_view)
        m_view->pleaseWaitChanged(m_shown);
}

void PleaseWaitState::changed() {
    // The view is updated before messages are processed, so it already holds the new contents when
    // they run.
    if (m_view)
        m_view->pleaseWaitChanged(m_shown);
    libProcessMessages();
}

void PleaseWaitState::hideWindow() {
    try {
        m_shown.visible = false;
        if (m_view)
            m_view->pleaseWaitChanged(m_shown);
    } catch (...) {
        viErrorMsg(QStringLiteral(
            "Application.CreateForm(TuVideoFm, uVideoFm) must be just before Application.Run in project?"));
        return;
    }
    crSetDefaultCursor();
    libProcessMessages();
}

void PleaseWaitState::hideIfFree() {
    // Any one of the three holders keeps the window up: after pleaseWaitLocked, a pleaseWaitOff
    // clears m_absShowing but the lock still blocks hiding.
    if (m_absShowing || m_progressShowing || m_absLocked)
        return;
    hideWindow();
}

// Sets visibility and text together before the single notification. The layout routines do not
// notify, so their callers finish with this call.
void PleaseWaitState::showText(const QString& text) {
    m_shown.visible = true;
    m_shown.message = withLineBreaks(text);
    crSetHourGlassCursor();
    changed();
}

void PleaseWaitState::applyPleaseWaitLayout() {
    m_stopBtnPressed = false;
    m_shown.layout = shHideProgressBarHideCancelBtn;
    m_shown.cancelEnabled = true;
    m_shown.progressBarVisible = false;
    m_shown.cancelVisible = false;
    m_shown.clientHeight = pw::messageOnlyHeight;
}

void PleaseWaitState::applyProgressLayout() {
    // A run always brings back the bar and Cancel at the design height, also
    // after a please-wait message shortened the window, and a Cancel that an
    // earlier run disabled is usable again.
    m_shown.layout = shShowProgressBarShowCancelBtn;
    m_shown.cancelEnabled = true;
    m_shown.progressBarVisible = true;
    m_shown.cancelVisible = true;
    m_shown.clientHeight = pw::clientHeight;
}

// Sets the cursor without raising a flag, so the next busyOff hides the window and restores the
// cursor unless another holder is active.
void PleaseWaitState::busyOn() { crSetHourGlassCursor(); }

void PleaseWaitState::busyOff() { hideIfFree(); }

// Drops every holder at once, whatever calls are still unpaired, and therefore hides without
// asking hideIfFree.
void PleaseWaitState::busyOffAll() {
    m_absShowing = false;
    m_progressShowing = false;
    m_absLocked = false;
    m_stopBtnPressed = false;
    hideWindow();
}

void PleaseWaitState::busyOnAbs() {
    // Unlike busyOn this raises a flag, so a busyOff inside the bracket does not end the busy
    // state; busyOffAbs does.
    m_absShowing = true;
    crSetHourGlassCursor();
}

void PleaseWaitState::busyOffAbs() {
    m_absShowing = false;
    hideIfFree();
}

void PleaseWaitState::pleaseWait(const QString& text) {
    if (m_progressShowing)
        return;  // the run keeps the window
    applyPleaseWaitLayout();
    m_absShowing = true;
    showText(text);
}

void PleaseWaitState::pleaseWaitOff() {
    if (m_progressShowing)
        return;
    m_absShowing = false;
    hideIfFree();
}

void PleaseWaitState::pleaseWaitLocked(const QString& text) {
    // The lock is set even when a run makes pleaseWait return early, so it still holds the window
    // after that run ends.
    m_absLocked = true;
    pleaseWait(text);
}

void PleaseWaitState::pleaseWaitUnlock() {
    // The lock has to go first; otherwise hideIfFree, called from pleaseWaitOff, would refuse to
    // hide.
    m_absLocked = false;
    pleaseWaitOff();
}

void PleaseWaitState::showMsgForTime(const QString& text, quint16 time) {
    // During a run the text is not shown, but the delay still takes place. No flag is raised for
    // the message, so the last call hides it unless another holder is active.
    if (!m_progressShowing) {
        applyPleaseWaitLayout();
        showText(text);
    }
    libDelay(time);
    hideIfFree();
}

void PleaseWaitState::progressBegin(const QString& text, int maximum) {
    m_stopBtnPressed = false;
    m_progressShowing = true;
    // Kept with its "%d" marks unfilled, so that every step can put in its own number.
    m_progressText = text;
    m_shown.progressPosition = 0;
    m_shown.progressMaximum = maximum;
    applyProgressLayout();
    showText(pwFillCount(text, 0, maximum));
}

void PleaseWaitState::setProgressText(const QString& text) { m_progressText = text; }

void PleaseWaitState::progressStep(int position) {
    m_shown.progressPosition = position;
    // The total is the maximum given to progressBegin; the position is passed on without being
    // limited to it.
    m_shown.message = withLineBreaks(pwFillCount(m_progressText, position, m_shown.progressMaximum));
    changed();
}

void PleaseWaitState::progressStep(const QString& text, int position) {
    setProgressText(text);
    progressStep(position);
}

void PleaseWaitState::progressEnd() {
    m_progressShowing = false;
    // Whether the run was cancelled has to be read before this point, because the request is
    // cleared here.
    m_stopBtnPressed = false;
    hideIfFree();
}

void PleaseWaitState::cancelClicked() {
    // Asked only when m_askCancel says so; a No leaves the run and its Cancel button as they were.
    if (m_askCancel == viAskCancel && !askYesNoPlain(QStringLiteral("Cancel")))
        return;
    if (m_expectDelay == viExpectDelay)
        viPlainMsg(QStringLiteral("It may be a few seconds before the process stops."));
    // The button stays disabled until one of the layout routines enables it again, so one run
    // takes one request.
    m_shown.cancelEnabled = false;
    m_stopBtnPressed = true;
    changed();
}

void installPleaseWaitCalls() {
    // Until this has run, the progress functions below find no callback of this state and the
    // calls do not reach it.
    auto& w = commonServices().messages.wait;
    w.busyOn = [] { pleaseWaitState().busyOn(); };
    w.busyOff = [] { pleaseWaitState().busyOff(); };
    w.busyOffAll = [] { pleaseWaitState().busyOffAll(); };
    w.pleaseWait = [](const QString& text) { pleaseWaitState().pleaseWait(text); };
    w.pleaseWaitOff = [] { pleaseWaitState().pleaseWaitOff(); };
    w.progressBegin = [](const QString& text, int total) { pleaseWaitState().progressBegin(text, total); };
    w.progressStep = [](int step) { pleaseWaitState().progressStep(step); };
    w.progressEnd = [] { pleaseWaitState().progressEnd(); };
    w.stopRequested = [] { return pleaseWaitState().stopRequested(); };
}

void viBusyOnAbs() { pleaseWaitState().busyOnAbs(); }
void viBusyOffAbs() { pleaseWaitState().busyOffAbs(); }
void viPleaseWaitLocked(const QString& text) { pleaseWaitState().pleaseWaitLocked(text); }
void viPleaseWaitUnlock() { pleaseWaitState().pleaseWaitUnlock(); }
void viShowMsgForTime(const QString& text, quint16 time) { pleaseWaitState().showMsgForTime(text, time); }

void viProgressBegin(const QString& text, int maximum, int& counter) {
    // Cleared even when no callback is installed, so the caller's count is valid either way.
    counter = 0;
    if (auto& f = commonServices().messages.wait.progressBegin)
        f(text, maximum);
}

void viProgressStep(int& counter) {
    // Counts before reporting, so the first step after viProgressBegin reports 1 and a loop over
    // 10 items ends at 10.
    ++counter;
    if (auto& f = commonServices().messages.wait.progressStep)
        f(counter);
}

void viProgressStep(const QString& text, int& counter) {
    // Stored first, so the step that follows already shows the new text.
    pleaseWaitState().setProgressText(text);
    viProgressStep(counter);
}

void viProgressEnd() {
    if (auto& f = commonServices().messages.wait.progressEnd)
        f();
}

bool viStopRequested() {
    auto& f = commonServices().messages.wait.stopRequested;
    // Without a callback the answer is false, so a polling loop simply runs to its end.
    return f ? f() : false;
}

namespace {
const ResetRegistration kResets{"pleaseWaitState", [] { pleaseWaitState().reset(); }};
}  // namespace
