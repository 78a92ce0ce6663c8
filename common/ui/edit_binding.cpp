#include "common/ui/edit_binding.h"

#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/reset_list.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

EditModeBinding* findBinding(QWidget* w) {
    if (!w)
        return nullptr;
    return w->findChild<EditModeBinding*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

std::function<void()>& edBeepHook() {
    static std::function<void()> hook = [] { libBeep(); };
    return hook;
}

void resetEdBeepHook() {
    edBeepHook() = [] { libBeep(); };
}

QLineEdit* edLineEditOf(QWidget* box) {
    if (auto* le = qobject_cast<QLineEdit*>(box))
        return le;
    if (auto* co = qobject_cast<QComboBox*>(box))
        return co->isEditable() ? co->lineEdit() : nullptr;
    return nullptr;
}

EditModeBinding::EditModeBinding(QWidget* box, QLineEdit* edit) : QObject(box), m_box(box), m_edit(edit) {
    m_last = edit->text();
    noteEntry();
    noteState();
    // A line edit tells textEdited before the textChanged of the same edit;
    // what changes the text in between answers the user's edit.
    connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_userEdit = true;
        m_editedText = text;
    });
    // Every write, by the user or by the program, becomes the text to compare
    // with; a write of the program's is where the user's typing begins anew.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_edit)
            return;
        m_last = m_edit->text();
        if (m_userEdit) {
            if (text == m_editedText)
                m_userEdit = false;
        } else if (!m_filtering) {
            noteEntry();
        }
        noteState();
    });
    // A line edit tells its new caret and selection after textEdited, so the
    // state noted here is the one before the change the filter looks at.
    connect(edit, &QLineEdit::cursorPositionChanged, this, &EditModeBinding::noteState);
    connect(edit, &QLineEdit::selectionChanged, this, &EditModeBinding::noteState);
    box->installEventFilter(this);
    if (edit != box)
        edit->installEventFilter(this);
}

QWidget* EditModeBinding::box() const { return m_box.data(); }

QLineEdit* EditModeBinding::lineEdit() const { return m_edit.data(); }

EditModeBinding* EditModeBinding::attach(QWidget* box, TEdMode mode, int maxLength) {
    QLineEdit* edit = edLineEditOf(box);
    if (!edit) {
        viErrorMsg(QStringLiteral("EditModeBinding.attach, unknown edit box type"));
        return nullptr;
    }
    EditModeBinding* b = findBinding(box);
    if (!b)
        b = new EditModeBinding(box, edit);
    if (!b->m_autoFilter) {
        b->m_autoFilter = true;
        connect(edit, &QLineEdit::textEdited, b, &EditModeBinding::filterChange);
    }
    b->setMode(mode, maxLength);
    return b;
}

EditModeBinding* EditModeBinding::track(QWidget* box) {
    QLineEdit* edit = edLineEditOf(box);
    if (!edit)
        return nullptr;
    if (EditModeBinding* b = findBinding(box))
        return b;
    return new EditModeBinding(box, edit);
}

EditModeBinding* EditModeBinding::of(QWidget* box) {
    if (EditModeBinding* b = findBinding(box))
        return b;
    if (auto* le = qobject_cast<QLineEdit*>(box))
        return findBinding(qobject_cast<QComboBox*>(le->parentWidget()));
    return nullptr;
}

void EditModeBinding::setMode(TEdMode mode, int maxLength) {
    m_mode = mode;
    m_maxLength = maxLength;
}

// The text and the form's change mark the user's typing begins from.
void EditModeBinding::noteEntry() {
    if (!m_edit)
        return;
    m_entered = m_edit->text();
    const EditChangeMark* mark = EditChangeMark::of(m_box);
    m_markedOnEntry = !mark || mark->isMarked();
}

void EditModeBinding::noteState() {
    if (!m_edit || m_filtering)
        return;
    m_seen.text = m_edit->text();
    m_seen.cursor = m_edit->cursorPosition();
    m_seen.selStart = m_edit->hasSelectedText() ? m_edit->selectionStart() : -1;
    m_seen.selLength = m_edit->hasSelectedText() ? int(m_edit->selectedText().size()) : 0;
}

// The text before a refused change, with the caret and the selection it had
// (caret: where the change began, when that state is not known).
void EditModeBinding::putBack(const QString& text, int caret) {
    m_filtering = true;
    if (m_edit->text() != text) {
        m_edit->setText(text);
        m_edit->setModified(true);  // still the user's edit
    }
    if (m_seen.text != text) {
        m_edit->setCursorPosition(caret);
    } else if (m_seen.selStart >= 0 && m_seen.selLength > 0) {
        const int end = m_seen.selStart + m_seen.selLength;
        if (m_seen.cursor == m_seen.selStart)
            m_edit->setSelection(end, -m_seen.selLength);
        else
            m_edit->setSelection(m_seen.selStart, m_seen.selLength);
    } else {
        m_edit->setCursorPosition(m_seen.cursor);
    }
    m_filtering = false;
    noteState();
}

// The box as the user entered it, all of its text selected: what a refused
// character leaves, so that the value stays as it was.
void EditModeBinding::putBackEntered() {
    m_filtering = true;
    if (m_edit->text() != m_entered)
        m_edit->setText(m_entered);
    m_edit->setModified(false);
    m_edit->selectAll();
    m_filtering = false;
    noteState();
}

void EditModeBinding::filterChange() {
    if (m_filtering || !m_edit)
        return;
    const QString after = m_edit->text();
    if (m_telling) {
        // The user has not had the message of a refused change yet: what is
        // typed meanwhile is not taken either.
        if (after != m_entered) {
            edBeepHook()();
            putBackEntered();
        }
        return;
    }
    const int caret = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
    const EdFilterResult r = edFilterChange(m_last, after, caret, m_mode, m_maxLength, m_refused);
    m_last = r.text;
    if (!r.error.isEmpty())
        viErrorMsg(r.error);
    if (r.beep)
        edBeepHook()();
    if (r.refused) {
        const QString why = edRefusedTextMessage(after, r, m_mode);
        if (why.isEmpty()) {
            putBack(r.text, r.caret);
            return;
        }
        // The keys taken before the refused one go too: the message says the
        // value stays as it was.
        putBackEntered();
        // Told once the change is undone and the key handled: a message
        // opened inside it would take the focus from a box (a grid's cell
        // editor) that may close on it, and the binding with it. The form's
        // change mark goes back first, once the form's own handlers of the
        // keys (which mark it) have run.
        m_telling = true;
        QTimer::singleShot(0, this, [self = QPointer<EditModeBinding>(this), why] {
            if (self && !self->m_markedOnEntry)
                if (const EditChangeMark* mark = EditChangeMark::of(self->m_box))
                    mark->unmark();
            viInfoNoBeep(why);
            if (self)
                self->m_telling = false;
        });
        return;
    }
    m_filtering = true;
    if (r.text != after) {
        m_edit->setText(r.text);
        m_edit->setModified(true);  // still the user's edit
    }
    m_edit->setCursorPosition(r.caret);
    m_filtering = false;
}

bool EditModeBinding::runExit() {
    emit exited();
    return m_exitHandler ? m_exitHandler() : true;
}

bool EditModeBinding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == m_box || watched == m_edit) && m_edit) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            noteEntry();
    }
    if (event->type() == QEvent::FocusOut && (watched == m_box || watched == m_edit)) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup of the box itself or another window becoming active is no exit:
        // the focus comes back to the box.
        const bool leaves = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        // A combo box sends the line edit's focus-out on as its own: one exit.
        const bool once = watched == m_box || m_box == m_edit.data();
        if (leaves && once && !m_exiting) {
            // The click that took the focus waits until the exit is done.
            const LibHoldUserInputScope holdInput;
            m_exiting = true;
            runExit();
            m_exiting = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void edCheckChange(QWidget* box, TEdMode mode, int maxLength) {
    QLineEdit* edit = edLineEditOf(box);
    if (!edit) {
        viErrorMsg(QStringLiteral("edCheckChange, unknown edit box type"));
        return;
    }
    EditModeBinding* b = EditModeBinding::of(box);
    if (!b) {
        // First change of a box that was never bound: the text before it is
        // taken to be the text without the character left of the caret.
        b = new EditModeBinding(box, edit);
        QString before = edit->text();
        const int caret = edit->cursorPosition();
        if (caret > 0 && caret <= before.size())
            before.remove(caret - 1, 1);
        b->m_last = before;
        b->m_entered = before;
        b->m_userEdit = true;  // the textChanged of this change is still to come
        b->m_editedText = edit->text();
    }
    const TEdMode keptMode = b->mode();
    const int keptLength = b->maxLength();
    b->setMode(mode, maxLength);
    b->filterChange();
    b->setMode(keptMode, keptLength);
}

EditChangeMark::EditChangeMark(QWidget* form) : QObject(form) {}

EditChangeMark* EditChangeMark::attach(QWidget* form, std::function<bool()> isMarked, std::function<void()> unmark,
                                       QObject* lifetime) {
    if (!form)
        return nullptr;
    EditChangeMark* mark = form->findChild<EditChangeMark*>(QString(), Qt::FindDirectChildrenOnly);
    if (!mark)
        mark = new EditChangeMark(form);
    mark->m_isMarked = std::move(isMarked);
    mark->m_unmark = std::move(unmark);
    if (lifetime)
        connect(lifetime, &QObject::destroyed, mark, [mark] {
            mark->m_isMarked = nullptr;
            mark->m_unmark = nullptr;
        });
    return mark;
}

EditChangeMark* EditChangeMark::attach(QWidget* form, bool& changed) {
    return attach(form, [&changed] { return changed; }, [&changed] { changed = false; });
}

EditChangeMark* EditChangeMark::of(QWidget* box) {
    for (QWidget* w = box; w; w = w->parentWidget())
        if (auto* mark = w->findChild<EditChangeMark*>(QString(), Qt::FindDirectChildrenOnly))
            return mark;
    return nullptr;
}

bool commitFocusedEdit(QWidget* window) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused || (window && focused != window && !window->isAncestorOf(focused)))
        return true;
    EditModeBinding* b = EditModeBinding::of(focused);
    return b ? b->runExit() : true;
}

namespace {
const ResetRegistration kResets{"edBeepHook", resetEdBeepHook, ResetStage::Services};
}  // namespace
