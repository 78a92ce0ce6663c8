/*
 * Sends plain texts to showMessage and keeps the program's cursor value. The error, exception and
 * construction notices all pass through viPlainMsg, which ignores the reply. Cursor changes go
 * through setCursor, except the reset, which writes the value directly.
 */
#include "common/messages.h"

#include "common/reset_list.h"
#include "common/services.h"

namespace {

CursorShape g_cursor = CursorShape::Default;

void setCursor(CursorShape shape) {
    // Stored before the hook runs, so crCursor() is right even with no hook set, or when the hook
    // itself asks for it.
    g_cursor = shape;
    if (auto& hook = commonServices().upward.setCursor)
        hook(shape == CursorShape::HourGlass);
}

}  // namespace

void viPlainMsg(const QString& text) {
    MessageRequest r;
    r.kind = MsgKind::Plain;
    r.text = text;
    r.buttons = {QStringLiteral("OK")};
    showMessage(r);
}

void viErrorMsg(const QString& text) { viPlainMsg(QStringLiteral("Error: ") + text); }

void viExceptionMsg(const QString& text) { viPlainMsg(QStringLiteral("Exception: ") + text); }

void viUnderConstruction(const QString& name) {
    viPlainMsg(QLatin1Char('"') + name + QStringLiteral("\" is under construction."));
}

void viStatusMsg(const QString&) {}

CursorShape crCursor() { return g_cursor; }
void crSetHourGlassCursor() { setCursor(CursorShape::HourGlass); }
void crSetDefaultCursor() { setCursor(CursorShape::Default); }
void crResetCursorValue() { g_cursor = CursorShape::Default; }

namespace {
const ResetRegistration kResets{"cursorValue", crResetCursorValue};
}  // namespace
