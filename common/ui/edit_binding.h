#pragma once
// Edit modes on widgets: the keystroke filter of a line edit (or of an
// editable combo box's line edit) and the exit of a box.
//
// The filter runs from textEdited only, so texts the program writes are never
// filtered or cut. It compares the typed text with the last text the box
// accepted (kept by the box's EditModeBinding) and applies edFilterChange
// (common/edit_modes.h): refused characters and growth past the maximum length
// are undone with a beep, and the box holds its text and selection as they
// were before the change. A number box then says why (edRefusedTextMessage),
// once the change is undone; until the user has had that message, nothing
// more is taken into the box, so the keys typed after a refused one never
// make another number of it ("-3" over a selected "6" never gives "36" or "3").
//
// A form binds each box once:
//     auto* b = EditModeBinding::attach(priceEdit, edcfDTM2, 12);
//     QObject::connect(b, &EditModeBinding::exited, form, [=] { edFormatSender(priceEdit, edcfDTM2); });
// and its OK button calls commitFocusedEdit(this) first, so that the box the
// user is still in runs its exit too.
#include "common/forms/edit_modes.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

// The bell of the typing filter. Default libBeep(); tests count.
std::function<void()>& edBeepHook();
void resetEdBeepHook();

// The line edit of a box: the QLineEdit itself, or an editable QComboBox's
// line edit; nullptr for anything else.
QLineEdit* edLineEditOf(QWidget* box);

// The keystroke filter for one change of the box's text, run from the box's
// textEdited handler. Anything but a line edit or an editable combo box gives
// "edCheckChange, unknown edit box type". Modes not meant for typing (52, 53)
// give "edCheckChange, EdMode = <code>" and refuse the change.
void edCheckChange(QWidget* box, TEdMode mode, int maxLength);

class EditModeBinding : public QObject {
    Q_OBJECT
public:
    // Binds the box (a QLineEdit or an editable QComboBox) to the mode: every
    // change the user makes is filtered, and leaving the box emits exited.
    // Binding a box again changes its mode and length. nullptr for any other
    // control (after "EditModeBinding.attach, unknown edit box type").
    static EditModeBinding* attach(QWidget* box, TEdMode mode, int maxLength);
    // Keeps the box's last accepted text from now on without filtering it
    // (the form's own change handler calls edCheckChange), so that a first
    // change that pastes or drops a whole text is tested in full.
    static EditModeBinding* track(QWidget* box);
    // The binding of a box (or of the combo box a line edit belongs to); nullptr when none.
    static EditModeBinding* of(QWidget* box);

    TEdMode mode() const { return m_mode; }
    int maxLength() const { return m_maxLength; }
    void setMode(TEdMode mode, int maxLength);
    // Characters refused in addition to those of the mode ("|" in a field of a line).
    void setRefusedChars(const QString& chars) { m_refused = chars; }
    const QString& refusedChars() const { return m_refused; }

    QWidget* box() const;
    QLineEdit* lineEdit() const;
    // The text the box held after the last accepted change or program write.
    const QString& lastAcceptedText() const { return m_last; }
    // The text the box held when the user last entered it (coming back from
    // another window or a popup is no entry); a refused value puts it back.
    const QString& enteredText() const { return m_entered; }

    // What leaving the box does besides emitting exited; its result is the
    // exit's (False keeps the user in the box). Optional.
    void setExitHandler(std::function<bool()> handler) { m_exitHandler = std::move(handler); }
    // Emits exited and runs the exit handler; True when there is none.
    bool runExit();

    // The filter for the change just made (edCheckChange calls it).
    void filterChange();

signals:
    void exited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void edCheckChange(QWidget* box, TEdMode mode, int maxLength);
    EditModeBinding(QWidget* box, QLineEdit* edit);
    void noteState();
    void putBack(const QString& text, int caret);

    QPointer<QWidget> m_box;
    QPointer<QLineEdit> m_edit;
    TEdMode m_mode = edStr;
    int m_maxLength = 0;
    QString m_refused;
    QString m_last;
    QString m_entered;
    // The text, caret and selection before the change being filtered: the
    // state the box had when its text last changed or its caret moved.
    struct Seen {
        QString text;
        int cursor = 0;
        int selStart = -1;
        int selLength = 0;
    } m_seen;
    bool m_telling = false;  // a refused change's message is on its way
    bool m_filtering = false;
    bool m_exiting = false;
    bool m_autoFilter = false;  // False: only the last text is kept (the form's handler filters)
    std::function<bool()> m_exitHandler;
};

// Runs the exit of the bound box that has the focus inside window (for OK
// buttons, whose click does not take the focus away on every platform).
// True when no bound box has the focus or its exit passed.
bool commitFocusedEdit(QWidget* window);
