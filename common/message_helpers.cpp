/*
 * Builds the Information notices as dialog requests for showMessage and forwards the busy and
 * please-wait calls to hooks held by commonServices(). Both notices share one builder and differ
 * only in the bell. No state is kept here.
 */
#include "common/message_helpers.h"

#include "common/messages.h"
#include "common/services.h"
#include "common/text/text_prims.h"

namespace {

void showInformation(const QString& text, bool beep) {
    MessageRequest r;
    r.kind = MsgKind::Dialog;
    r.caption = QStringLiteral("Information");
    r.text = text;
    r.buttons = {QStringLiteral("&OK")};
    r.cancelButton = 0;
    r.icon = MsgIcon::Information;
    r.beep = beep;
    showMessage(r);
}

// Returned by reference and fetched anew at each call, so the callers below test and run the hook
// currently set; an unset one makes the call do nothing.
PleaseWaitCalls& waitCalls() { return commonServices().messages.wait; }

}  // namespace

void viInfo(const QString& text) { showInformation(text, true); }

void viInfoNoBeep(const QString& text) { showInformation(text, false); }

bool viAssert(bool condition, const QString& text) {
    if (!condition)
        viInfo(text);
    return condition;
}

void viBusyOn() {
    if (auto& f = waitCalls().busyOn)
        f();
}

void viBusyOff() {
    if (auto& f = waitCalls().busyOff)
        f();
}

void viBusyOffAll() {
    if (auto& f = waitCalls().busyOffAll)
        f();
}

void viPleaseWait(const QString& text) {
    if (auto& f = waitCalls().pleaseWait)
        f(text);
}

void viPleaseWaitOff() {
    if (auto& f = waitCalls().pleaseWaitOff)
        f();
}

void viExceptionMsgIfNotBlank(const QString& text) {
    if (stNotBlank(text))
        viExceptionMsg(text);
}
