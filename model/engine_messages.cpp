#include "model/engine_messages.h"

#include "common/messages.h"
#include "common/services.h"

#include <QString>

#include <unordered_set>

namespace {

struct ScopeState {
    int depth = 0;
    std::unordered_set<QString> shown;  // kind-prefixed texts already shown in this calculation
};

ScopeState& scope() {
    static ScopeState s;
    return s;
}

// False when the text was already shown inside the open scope.
bool firstTimeInScope(const QString& key) {
    ScopeState& s = scope();
    if (s.depth == 0)
        return true;
    if (s.shown.contains(key))
        return false;
    s.shown.insert(key);
    return true;
}

void showPlain(const QString& text) {
    if (firstTimeInScope(QStringLiteral("P:") + text))
        viPlainMsg(text);
}

void showInfo(const QString& text, bool beep) {
    if (!firstTimeInScope(QStringLiteral("I:") + text))
        return;
    MessageRequest r;
    r.kind = MsgKind::Dialog;
    r.caption = QStringLiteral("Information");
    r.text = text;
    r.buttons = QStringList{QStringLiteral("&OK")};
    r.cancelButton = 0;
    r.icon = MsgIcon::Information;
    r.beep = beep;
    showMessage(r);
}

}  // namespace

void engErrorMsg(const QString& text) { showPlain(QStringLiteral("Error: ") + text); }

void engExceptionMsg(const QString& text) { showPlain(QStringLiteral("Exception: ") + text); }

void engUnderConstruction(const QString& name) {
    // Inside a scope the first notice stands for all: a property of such a
    // type meets several routines that tell it, and an import opens one scope
    // for all its properties, so it tells them once.
    if (firstTimeInScope(QStringLiteral("U:")))
        viPlainMsg(QStringLiteral("\"%1\" is under construction.").arg(name));
}

void engInfo(const QString& text) { showInfo(text, true); }

void engInfoNoBeep(const QString& text) { showInfo(text, false); }

bool engAssert(bool condition, const QString& text) {
    if (!condition)
        engInfo(text);
    return condition;
}

int engAskDlg(const QString& caption, const QString& message, const QStringList& buttons,
              int cancelButton, bool beep) {
    MessageRequest r;
    r.kind = MsgKind::Dialog;
    r.caption = caption;
    r.text = message;
    r.buttons = buttons;
    r.cancelButton = cancelButton;
    r.icon = MsgIcon::Confirmation;
    r.beep = beep;
    return showMessage(r);
}

CalcMessageScope::CalcMessageScope() {
    if (scope().depth++ == 0)
        scope().shown.clear();
}

CalcMessageScope::~CalcMessageScope() {
    if (--scope().depth == 0)
        scope().shown.clear();
}

bool CalcMessageScope::active() { return scope().depth > 0; }
