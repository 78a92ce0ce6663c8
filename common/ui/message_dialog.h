#pragma once
// The program's own modal message dialog (DialogMacFm): a caption, a message of
// one or more lines (";" a line break, ";;" an empty line), one to seven buttons
// stacked under the message, the number of the button that Escape presses, an
// icon and an optional beep. One instance per question, without an owner.
//
// The window has no close button. Escape, or closing it by other means, answers
// the cancel button; when that is 0 or past the button count, nothing happens.
// The layout (common/message_dialog_layout.h) runs on the first showing, from
// texts measured in the dialog's fonts, and the window is centred on the main
// window's recorded centre, inside the available area of the screen there.

#include "common/forms/message_dialog_layout.h"
#include "common/services.h"
#include "common/text/string_list.h"

#include <QDialog>
#include <QStringList>

class GradientPanel;
class QLabel;
class QPushButton;

class DialogMacFm : public QDialog {
public:
    explicit DialogMacFm(QWidget* parent = nullptr);

    // Copies caption, message, icon, captions, cancel button number and beep in.
    void setRequest(const MessageRequest& request);

    // Children, named as designed.
    GradientPanel* bgPanel = nullptr;
    QLabel* Image = nullptr;
    QLabel* MsgLbl = nullptr;
    QPushButton* Buttons[dmMaxButtons] = {};

    // Fields.
    bool FFormShown = false;
    StringList MsgSL;       // the message cut into the lines that are measured
    StringList FBtnNameSL;  // the button captions, first button first
    QString FFormCaption;
    QString FMsg;
    MsgIcon FDlgType = MsgIcon::Information;
    int FCancelBtnNum = 0;
    bool FBeep = false;
    int FCalculatedWidth = 0;
    int FCalculatedHeight = 0;

    // The layout of the first showing (also callable before, for measuring).
    void layOut();
    const DialogMacLayout& layout() const { return m_layout; }
    // The number of buttons that show.
    int buttonCount() const { return m_buttonCount; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Escape and closing

private:
    DialogMacLayout m_layout;
    int m_buttonCount = 0;
};

// Shows the dialog for a request modally and returns the button pressed (from 1).
int qtShowDialogMac(const MessageRequest& request);
