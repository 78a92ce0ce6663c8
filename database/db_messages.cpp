#include "database/db_messages.h"

#include "common/services.h"

namespace {

void info(const QString& text, bool beep) {
    MessageRequest r;
    r.kind = MsgKind::Dialog;
    r.caption = QStringLiteral("Information");
    r.text = text;
    r.buttons = {QStringLiteral("&OK")};
    r.icon = MsgIcon::Information;
    r.beep = beep;
    showMessage(r);
}

void plain(const QString& text) {
    MessageRequest r;
    r.kind = MsgKind::Plain;
    r.text = text;
    r.buttons = {QStringLiteral("OK")};
    showMessage(r);
}

}  // namespace

void dbInfoMsg(const QString& text) { info(text, true); }
void dbInfoNoBeepMsg(const QString& text) { info(text, false); }
void dbErrorMsg(const QString& text) { plain(QStringLiteral("Error: ") + text); }
void dbExceptionMsg(const QString& text) { plain(QStringLiteral("Exception: ") + text); }

bool dbAssert(bool condition, const QString& text) {
    if (!condition)
        dbInfoMsg(text);
    return condition;
}
