/*
 * Reads and writes single values of the user's ini file, and builds the control texts and the
 * silenced prompts on those calls. A control's text travels through a Qt property chosen by the
 * control's class, with the object name as its key, so renaming a control cuts it off from its
 * stored text. The file's path is asked for at each call and no value is kept in memory here.
 */
#include "common/files/user_settings.h"

#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace {

// The property that holds the control's shown text; null for other kinds.
// Combo boxes show "currentText", text edits "plainText"; any other control
// its writable "text" (line edits, labels, buttons).
const char* textProperty(const QObject* ctrl) {
    if (!ctrl)
        return nullptr;
    if (ctrl->inherits("QComboBox"))
        return "currentText";
    if (ctrl->inherits("QPlainTextEdit") || ctrl->inherits("QTextEdit"))
        return "plainText";
    // A "text" property that can't be written counts as none, because reading a setting has to set
    // it; storing such a control is barred by the same test.
    const QMetaObject* meta = ctrl->metaObject();
    const int index = meta->indexOfProperty("text");
    return index >= 0 && meta->property(index).isWritable() ? "text" : nullptr;
}

// The gate for both reading and writing: the routine name opens the error message, and null tells
// the caller to skip the control. An empty object name is refused because it would become the ini
// key.
const char* checkedProperty(const QString& routine, const QObject* ctrl) {
    const char* prop = textProperty(ctrl);
    if (!prop || ctrl->objectName().isEmpty()) {
        viErrorMsg(routine + QStringLiteral(", invalid control"));
        return nullptr;
    }
    return prop;
}

const QString notShowAgain() { return QString::fromLatin1(usNotShowAgainSection); }

}  // namespace

QString usReadStr(const QString& section, const QString& key, const QString& defaultValue) {
    return fiReadIniStr(paGetUserIniPF(), section, key, defaultValue);
}

bool usWriteStr(const QString& section, const QString& key, const QString& text) {
    return fiWriteIniStr(paGetUserIniPF(), section, key, text);
}

bool usReadBool(const QString& section, const QString& key) { return fiReadIniBool(paGetUserIniPF(), section, key); }

bool usWriteBool(const QString& section, const QString& key, bool value) {
    return fiWriteIniBool(paGetUserIniPF(), section, key, value);
}

void usReadCtrlText(const QString& section, QObject* ctrl, const QString& defaultValue) {
    if (const char* prop = checkedProperty(QStringLiteral("usReadCtrlText"), ctrl))
        ctrl->setProperty(prop, usReadStr(section, ctrl->objectName(), defaultValue));
}

void usWriteCtrlText(const QString& section, const QObject* ctrl) {
    if (const char* prop = checkedProperty(QStringLiteral("usWriteCtrlText"), ctrl))
        usWriteStr(section, ctrl->objectName(), ctrl->property(prop).toString());
}

void usReadCtrlTextArr(const QString& section, const QList<QObject*>& ctrls, const QString& defaultValue) {
    // A refused control is reported and skipped; the loop goes on with the rest.
    for (QObject* c : ctrls)
        usReadCtrlText(section, c, defaultValue);
}

void usWriteCtrlTextArr(const QString& section, const QList<QObject*>& ctrls) {
    for (const QObject* c : ctrls)
        usWriteCtrlText(section, c);
}

bool usIsNotShowAgain(const QString& key) { return usReadBool(notShowAgain(), key); }

void usSetNotShowAgain(const QString& key) { usWriteBool(notShowAgain(), key, true); }

void usAskNotShowAgain(const QString& key, const QString& caption, const QString& message, quint8 /*flag*/) {
    if (usIsNotShowAgain(key))
        return;
    // Answer 1 is the first button; after any other answer nothing is stored, so the prompt comes
    // back at the next call.
    const int answer =
        DialogMac(caption, message, mtConfirmation,
                  {QStringLiteral("Do not show again"), QStringLiteral("Remind me again next time")}, 0, viNotBeep);
    if (answer == 1)
        usSetNotShowAgain(key);
}
