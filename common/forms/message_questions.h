#pragma once
// Questions and notices in the program's own message dialog, headless: each
// builds a MessageRequest and hands it to commonServices().messages, which the
// app fills with the Qt dialog (installQtMessageService, common/ui) and tests
// with a recorder. In message texts ";" is a line break and ";;" an empty line.
//
// viInfo, viInfoNoBeep and viAssert live in common/message_helpers.h.

#include "common/program_records.h"
#include "common/services.h"
#include "common/text/string_list.h"

#include <QString>
#include <QStringList>

// The icon of the dialog, in the dialog's own order (the same as MsgIcon).
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

MsgIcon msgIconOf(TMsgDlgType type);

// The program's message dialog: a caption, the message, one to seven buttons
// stacked under it (first caption first), the number of the button that Escape
// presses (0 or past the count: none), the icon and an optional beep. Returns
// the number of the button pressed, from 1. More than seven captions show
// "Error: DialogMac, ButtonCount of %d has exceeded 7" and the first seven;
// no captions give one "&OK".
int DialogMac(const QString& caption, const QString& msg, TMsgDlgType dlgType, const QStringList& btnCaptions,
              int cancelBtnNum, TviBeep beep);
int DialogMacSL(const QString& caption, const QString& msg, TMsgDlgType dlgType, const StringList& btnCaptions,
                int cancelBtnNum, TviBeep beep);

int viMsgDlg(const QString& caption, const QString& msg, const QStringList& btnCaptions, int cancelBtnNum, TviBeep beep,
             TMsgDlgType dlgType);
int viAskDlg(const QString& caption, const QString& msg, const QStringList& btnCaptions, int cancelBtnNum,
             TviBeep beep);

// The text without its trailing "?" characters, then one "?".
QString viAddQuestionMark(const QString& text);

// "Confirmation", the text with one "?", "&Yes"/"&No", Escape = No. True on Yes.
bool viYesNo(const QString& text);
bool viYesNoNoBeep(const QString& text);

// "Dudare Delete", "Delete <name>?", "&Yes"/"&No", no Escape answer. True on Yes.
bool viAskDelete(const QString& name);
// viAskDelete and, only after Yes, viYesNo("Are you sure you want to delete;<name>").
bool viAskDeleteTwice(const QString& name);

// viInfo, only when the text is not blank.
void viInfoIfNotBlank(const QString& text);

// The non-blank texts joined with ";" through viErrorMsg (the semicolons show as they are).
void viErrorSL(const QStringList& texts);

// The prompt of a dialog's Cancel: without changes 2 at once; otherwise
// "Data Changed" with "&Save the changes" (1) and "&Discard the changes" (2,
// also Escape).
int fmAskSaveChanges(bool changed);
