/*
 * Builds the program's questions and notices on top of one routine, showDialog, which settles the
 * button list, fills a MessageRequest and returns the answer of showMessage. Buttons are numbered
 * from 1 in caption order, so the yes/no helpers test for 1 and treat every other answer as a
 * refusal. The helpers differ mainly in their fixed captions, in the button tied to Escape and in
 * the beep.
 */
#include "common/forms/message_questions.h"

#include "common/forms/message_dialog_layout.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"

MsgIcon msgIconOf(TMsgDlgType type) {
    switch (type) {
    case mtWarning:
        return MsgIcon::Warning;
    case mtError:
        return MsgIcon::Error;
    case mtInformation:
        return MsgIcon::Information;
    case mtConfirmation:
        return MsgIcon::Confirmation;
    case mtCustom:
        break;
    }
    // Reached by mtCustom and by any value outside the enumeration, so there is always an icon.
    return MsgIcon::Custom;
}

namespace {

int showDialog(const QString& caption, const QString& msg, TMsgDlgType dlgType, QStringList captions, int cancelBtnNum,
               TviBeep beep) {
    // The error is shown before the list is cut, so it reports the real count. The dialog still
    // follows with the first seven buttons, and cancelBtnNum is passed on unchanged.
    if (captions.size() > dmMaxButtons) {
        viErrorMsg(dmTooManyButtonsText(int(captions.size())));
        captions = captions.mid(0, dmMaxButtons);
    }
    if (captions.isEmpty())
        captions << QStringLiteral("&OK");  // a dialog without buttons could not be closed
    MessageRequest r;
    r.kind = MsgKind::Dialog;
    r.caption = caption;
    r.text = msg;
    r.buttons = captions;
    r.cancelButton = cancelBtnNum;
    r.icon = msgIconOf(dlgType);
    r.beep = beep == viBeep;
    return showMessage(r);
}

const QStringList& yesNo() {
    // Built on the first call and shared by reference afterwards; "&Yes" has to stay first because
    // callers compare the answer with 1.
    static const QStringList b{QStringLiteral("&Yes"), QStringLiteral("&No")};
    return b;
}

}  // namespace

int DialogMac(const QString& caption, const QString& msg, TMsgDlgType dlgType, const QStringList& btnCaptions,
              int cancelBtnNum, TviBeep beep) {
    return showDialog(caption, msg, dlgType, btnCaptions, cancelBtnNum, beep);
}

int DialogMacSL(const QString& caption, const QString& msg, TMsgDlgType dlgType, const StringList& btnCaptions,
                int cancelBtnNum, TviBeep beep) {
    return showDialog(caption, msg, dlgType, btnCaptions.lines(), cancelBtnNum, beep);
}

int viMsgDlg(const QString& caption, const QString& msg, const QStringList& btnCaptions, int cancelBtnNum, TviBeep beep,
             TMsgDlgType dlgType) {
    // The icon type comes last in this signature but third in DialogMac.
    return DialogMac(caption, msg, dlgType, btnCaptions, cancelBtnNum, beep);
}

int viAskDlg(const QString& caption, const QString& msg, const QStringList& btnCaptions, int cancelBtnNum,
             TviBeep beep) {
    return DialogMac(caption, msg, mtConfirmation, btnCaptions, cancelBtnNum, beep);
}

QString viAddQuestionMark(const QString& text) {
    QString s = text;
    while (s.endsWith(QLatin1Char('?')))
        s.chop(1);
    return s + QLatin1Char('?');
}

bool viYesNo(const QString& text) {
    // Escape gives button 2, which is No and so returns false.
    return DialogMac(QStringLiteral("Confirmation"), viAddQuestionMark(text), mtConfirmation, yesNo(), 2, viBeep) == 1;
}

bool viYesNoNoBeep(const QString& text) {
    return DialogMac(QStringLiteral("Confirmation"), viAddQuestionMark(text), mtConfirmation, yesNo(), 2, viNotBeep) ==
           1;
}

bool viAskDelete(const QString& name) {
    // Cancel button 0 ties Escape to no button, so the user has to choose Yes or No explicitly.
    return DialogMac(QStringLiteral("Dudare Delete"), QStringLiteral("Delete ") + name + QLatin1Char('?'),
                     mtConfirmation, yesNo(), 0, viBeep) == 1;
}

bool viAskDeleteTwice(const QString& name) {
    // A refusal here skips the second question. That one goes through viYesNo, where Escape does
    // count as No.
    if (!viAskDelete(name))
        return false;
    return viYesNo(QStringLiteral("Are you sure you want to delete;%1").arg(name));
}

void viInfoIfNotBlank(const QString& text) {
    if (stNotBlank(text))
        viInfo(text);
}

void viErrorSL(const QStringList& texts) { viErrorMsg(stJoinSemicolons(texts)); }

int fmAskSaveChanges(bool changed) {
    // An unchanged form gives the same result as "Discard", so a caller needs one test only: 1
    // means save, 2 means leave without saving.
    if (!changed)
        return 2;
    const int answer = DialogMac(
        QStringLiteral("Data Changed"),
        QStringLiteral("You clicked the \"Cancel\" button,;but you changed the data on this form."), mtConfirmation,
        {QStringLiteral("&Save the changes"), QStringLiteral("&Discard the changes")}, 2, viNotBeep);
    // Folds every answer other than 1 into 2, so callers never meet a third value.
    return answer == 1 ? 1 : 2;
}
