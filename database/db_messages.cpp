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

}  // namespace

void dbInfoMsg(const QString& text) { info(text, true); }
void dbInfoNoBeepMsg(const QString& text) { info(text, false); }

bool dbAssert(bool condition, const QString& text) {
    if (!condition)
        dbInfoMsg(text);
    return condition;
}
