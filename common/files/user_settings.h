#pragma once
// Per-user settings (prefix us): values of the user settings file "User.ini"
// in the ini files folder, the texts of controls stored under their object
// names, and hint prompts that the user can silence with "Do not show again".
//
// Every call opens the file, reads or writes one value, saves when it wrote
// and releases it (common/ini.h); a missing file, section or key reads as the
// default. The controls are reached through their Qt properties, so this file
// needs no widget header: combo boxes by "currentText", plain and rich text
// edits by "plainText", every other control by a writable "text" (line
// edits, labels, buttons).

#include <QList>
#include <QString>

class QObject;

// The section of the "Do not show again" answers.
inline constexpr const char* usNotShowAgainSection = "NotShowAgain";

QString usReadStr(const QString& section, const QString& key, const QString& defaultValue = QString());
bool usWriteStr(const QString& section, const QString& key, const QString& text);
bool usReadBool(const QString& section, const QString& key);
bool usWriteBool(const QString& section, const QString& key, bool value);

// The control's text becomes the text stored under its objectName, or the
// default. A control without a name or of another kind is reported
// ("usReadCtrlText, invalid control") and left alone.
void usReadCtrlText(const QString& section, QObject* ctrl, const QString& defaultValue = QString());
// Stores the control's current text under its objectName.
void usWriteCtrlText(const QString& section, const QObject* ctrl);
void usReadCtrlTextArr(const QString& section, const QList<QObject*>& ctrls, const QString& defaultValue = QString());
void usWriteCtrlTextArr(const QString& section, const QList<QObject*>& ctrls);

// True when the user chose "Do not show again" for the prompt.
bool usIsNotShowAgain(const QString& key);
// Records "Do not show again" (the value "1"; never written False).
void usSetNotShowAgain(const QString& key);
// Unless silenced, shows the caption and message (";" breaks lines) in the
// message dialog with the confirmation icon, no beep and no Escape answer, and
// the buttons "Do not show again" and "Remind me again next time"; the first
// silences the prompt for good. The flag is kept for the callers' sake and
// governs nothing.
void usAskNotShowAgain(const QString& key, const QString& caption, const QString& message, quint8 flag = 0);
