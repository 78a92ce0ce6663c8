#pragma once
// Edit modes on widgets: the keystroke filter of a line edit (or of an
// editable combo box's line edit) and the exit of a box.
//
// The filter runs from textEdited only, so texts the program writes are never
// filtered or cut. It compares the typed text with the last text the box
// accepted (kept by the box's EditModeBinding) and applies edFilterChange
// (common/edit_modes.h): refused characters and growth past the maximum length
// are undone with a beep. A character a number box refuses puts the box back
// as the user entered it (the text it held before the user began to type into
// it, all of it selected), so that the keys taken before it ("33" of "33o000")
// make no value either, and the form's change mark goes back to what it was
// then (EditChangeMark); the box then says why (edRefusedTextMessage). Until
// the user has had that message, nothing more is taken into the box. Any other
// refused change (the length, a character of a text box) undoes that change
// alone: the box holds its text and selection as they were before it.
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
    // The text the box held before the user began to type into it: when the
    // user last entered it (coming back from another window or a popup is no
    // entry) or the program last wrote it; a refused value puts it back.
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
    void noteEntry();
    void putBack(const QString& text, int caret);
    void putBackEntered();

    QPointer<QWidget> m_box;
    QPointer<QLineEdit> m_edit;
    TEdMode m_mode = edStr;
    int m_maxLength = 0;
    QString m_refused;
    QString m_last;
    QString m_entered;
    bool m_markedOnEntry = true;  // the form's change mark when the box was entered
    // A textEdited is being answered: the text changes until the textChanged
    // of that edit (whose text is m_editedText) are the user's.
    bool m_userEdit = false;
    QString m_editedText;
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

// The change mark of a form whose boxes mark it as the user types (the main
// window's property, a dialog's "data changed"): a character a box inside the
// form refuses puts the box back as the user entered it, and the mark too.
class EditChangeMark : public QObject {
    Q_OBJECT
public:
    // The mark of every bound box inside form. With lifetime, the mark goes
    // with that object (the owner of what the two functions reach).
    static EditChangeMark* attach(QWidget* form, std::function<bool()> isMarked, std::function<void()> unmark,
                                  QObject* lifetime = nullptr);
    // The mark of a form that keeps it in one flag of its own.
    static EditChangeMark* attach(QWidget* form, bool& changed);
    // The mark of the nearest form around the box; nullptr when none.
    static EditChangeMark* of(QWidget* box);

    bool isMarked() const { return m_isMarked ? m_isMarked() : true; }
    void unmark() const {
        if (m_unmark)
            m_unmark();
    }

private:
    explicit EditChangeMark(QWidget* form);
    std::function<bool()> m_isMarked;
    std::function<void()> m_unmark;
};

// Runs the exit of the bound box that has the focus inside window (for OK
// buttons, whose click does not take the focus away on every platform).
// True when no bound box has the focus or its exit passed.
bool commitFocusedEdit(QWidget* window);
