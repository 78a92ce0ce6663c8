/*
 * Shows a set of notes in a modal dialog and gives them back changed only when the user presses
 * OK. edEditNotes fills the memo and the F fields before exec, because the first show event reads
 * them to decide on the Insert group and the opening stamp. The stamps go in through insertStamp,
 * which remembers the text so that okClick can later drop a stamp nothing was typed after. okClick
 * also tidies the memo and checks its length before it accepts; edEditNotes then reads the lines
 * from the memo. LimitedPlainTextEdit keeps typing, composed text and pasting within the limit.
 */
#include "common/ui/notes_editor.h"

#include "common/message_helpers.h"
#include "common/time/dates.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/memo_helpers.h"
#include "common/ui/small_editors.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

// --- LimitedPlainTextEdit ------------------------------------------------------------

LimitedPlainTextEdit::LimitedPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

// Selected text is about to be replaced, so it does not count: with a limit of 10, 8 characters
// held and 3 of them selected, 5 more still fit (8 - 3 + 5 = 10).
bool LimitedPlainTextEdit::fits(qsizetype added) const {
    if (m_maxLength <= 0)
        return true;
    const QTextCursor c = textCursor();
    // Qt's count includes the paragraph separator that ends even an empty document, hence the 1
    // taken off.
    const qsizetype length = document()->characterCount() - 1;
    return length - (c.selectionEnd() - c.selectionStart()) + added <= m_maxLength;
}

void LimitedPlainTextEdit::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Backspace and the arrow keys do not count as adding text, so a full memo can still be edited
    // down. Return and Tab are not printable but do add a character, so they are named here.
    const bool adds = !text.isEmpty() && (text.at(0).isPrint() || text == u"\r" || text == u"\t");
    // Ctrl and Meta combinations go on to the base class unchecked, so that shortcuts such as copy
    // and undo work in a full memo; a paste is checked in insertFromMimeData.
    if (adds && !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && !fits(text.size())) {
        edBeepHook()();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// Text composed with an input method comes as a commit string and not as key presses, so it needs
// a check of its own.
void LimitedPlainTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!fits(event->commitString().size())) {
        edBeepHook()();
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

// Both a paste and a drop of text come through here.
void LimitedPlainTextEdit::insertFromMimeData(const QMimeData* source) {
    // A paste that does not fit is refused whole.
    if (source && source->hasText() && !fits(source->text().size())) {
        edBeepHook()();
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

// --- TEditMemoFm --------------------------------------------------------------------------

TEditMemoFm::TEditMemoFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEditMemoFm"));
    setWindowTitle(QStringLiteral("Notes"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("ScaledLayout1"), QStringLiteral("bgPanel"));
    QWidget* panel = frame.bgPanel;
    InsertGB = new QGroupBox(QStringLiteral(" Insert "), panel);
    InsertGB->setObjectName(QStringLiteral("InsertGB"));
    PhraseBtn = makeDialogButton(InsertGB, QStringLiteral("PhraseBtn"), QStringLiteral("Phrase"));
    DateBtn = makeDialogButton(InsertGB, QStringLiteral("DateBtn"), QStringLiteral("Date"));
    DateTimeBtn = makeDialogButton(InsertGB, QStringLiteral("DateTimeBtn"), QStringLiteral("Date/Time"));
    auto* insertRow = new QHBoxLayout(InsertGB);
    insertRow->addWidget(PhraseBtn);
    insertRow->addWidget(DateBtn);
    insertRow->addWidget(DateTimeBtn);
    insertRow->addStretch(1);

    Memo = new LimitedPlainTextEdit(panel);
    Memo->setObjectName(QStringLiteral("Memo"));
    meSetStdFont(Memo);
    // Setting the limit only stores it: text already in the memo is not cut, and the length is
    // checked again on OK.
    Memo->setMaxLength(MaxNotesLength);

    OKBtn = makeDialogButton(panel, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                                 QStringLiteral("Cancel"));
    PrintBtn = makeDialogButton(panel, QStringLiteral("PrintBtn"), QStringLiteral("Print"), QStringLiteral("Print"));
    frame.body->addWidget(InsertGB);
    frame.body->addWidget(Memo, 1);
    addButtonRow(frame.body, {OKBtn, CancelBtn, PrintBtn});

    connect(PhraseBtn, &QPushButton::clicked, this, &TEditMemoFm::phraseClick);
    // The stamp is made inside the lambda, so it carries the time of the click and not that of the
    // dialog's opening.
    connect(DateBtn, &QPushButton::clicked, this, [this] { insertStamp(dateStamp()); });
    connect(DateTimeBtn, &QPushButton::clicked, this, [this] { insertStamp(dateTimeStamp()); });
    connect(PrintBtn, &QPushButton::clicked, this, &TEditMemoFm::printClick);
    connect(OKBtn, &QPushButton::clicked, this, &TEditMemoFm::okClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    fmSizeDialog(this, QSize(560, 440));
}

// The nick goes through the tab replacement together with the date. The blank after the colon lets
// the user type on directly.
QString TEditMemoFm::dateStamp() const {
    return stTabsToSingleSpaces(tdTodayStr() + u' ' + FNick + QStringLiteral(": "));
}

QString TEditMemoFm::dateTimeStamp() const {
    return stTabsToSingleSpaces(tdTodayStr() + u' ' + tdNowTimeStr() + u' ' + FNick + QStringLiteral(": "));
}

// Every stamp must go in through here: okClick compares the first line with FStampStr, which holds
// just the latest one.
void TEditMemoFm::insertStamp(const QString& stamp) {
    FStampStr = stamp;
    meInsertAtCaret(Memo, stamp);
}

// A dialog can be shown more than once; FFormShown keeps a later show from adding a second stamp.
void TEditMemoFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FFormShown)
        return;
    FFormShown = true;
    // Without a phrase file the whole group goes, the two date buttons included.
    InsertGB->setVisible(stNotBlank(FPhrasesPF));
    if (FAddDateTime == edAddNothing) {
        meCaretToStart(Memo);
        return;
    }
    // The stamp goes on a new first line above the notes; double spacing adds
    // an empty line between them. The caret stays after the stamp.
    const int breaks = FLineSpacing == meDoubleSpace ? 2 : 1;
    // With double spacing, the notes "Called." become two empty lines and "Called."; the stamp
    // then fills the first line and the second stays empty. An empty memo gets no breaks.
    QTextCursor c(Memo->document());
    c.movePosition(QTextCursor::Start);
    if (!Memo->document()->isEmpty())
        c.insertText(QString(breaks, u'\n'));
    // The cursor stands after the breaks it inserted, so it goes back to the first line. It is a
    // separate cursor: the memo's own caret, where the stamp goes in, moves only with
    // setTextCursor.
    c.movePosition(QTextCursor::Start);
    Memo->setTextCursor(c);
    insertStamp(FAddDateTime == edAddDateTime ? dateTimeStamp() : dateStamp());
}

void TEditMemoFm::phraseClick() {
    QString chosen;
    if (edSelectFromPickFile(eddPickEdit, FPhrasesPF, chosen, QStringLiteral("Phrase"), FDefaultPhrases, 250, 70,
                             edCapFirstWord) &&
        !chosen.isEmpty())
        meInsertAtCaret(Memo, stTrimRightAddSpace(chosen));
    // The focus returns to the memo after a cancelled pick too, so that typing can go on.
    Memo->setFocus();
}

// Prints the memo as it stands, without the trimming that OK does and without closing the dialog.
void TEditMemoFm::printClick() {
    StringList sl;
    meMemoToSL(sl, Memo);
    PrintSL(QString(), std::nullopt, sl.lines());
}

void TEditMemoFm::okClick() {
    if (!meLines(Memo).isEmpty()) {
        meTrimBlankLines(Memo);
        QStringList lines = meLines(Memo);
        // A first line equal to the stamp means nothing was typed after it, so it goes. The second
        // trim removes the empty line that double spacing left below it: the stamp, "" and
        // "Called." end as "Called.".
        if (!lines.isEmpty() && stSameTrim(lines.first(), FStampStr)) {
            lines.removeFirst();
            meSetLines(Memo, lines);
            meTrimBlankLines(Memo);
        }
    }
    // Typing and pasting stop at the limit; a stamp put in by the editor
    // itself may pass it: the notes are refused here, never cut later.
    const qsizetype length = slMemoLength(meLines(Memo));
    // Measured after the trimming, so dropped lines do not count; exactly the limit is accepted. A
    // refusal leaves the dialog open with the text in it.
    if (length > MaxNotesLength) {
        viInfo(QStringLiteral("The notes hold %1 characters, more than the %2 they may hold. Shorten them, then "
                              "press OK again.")
                   .arg(length)
                   .arg(MaxNotesLength));
        return;
    }
    accept();
}

bool edEditNotes(QStringList& lines, const QString& phrasesPF, const QString& defaultPhrases,
                 TmeLineSpacing lineSpacing, TedAddDateTime addDateTime, const QString& nick) {
    TEditMemoFm fm;
    meSetLines(fm.Memo, lines);
    fm.FPhrasesPF = phrasesPF;
    fm.FDefaultPhrases = defaultPhrases;
    fm.FLineSpacing = lineSpacing;
    fm.FAddDateTime = addDateTime;
    fm.FNick = nick;
    if (fm.exec() != QDialog::Accepted)
        return false;
    // Reached on OK only; after Cancel the caller's lines are untouched.
    lines = meLines(fm.Memo);
    return true;
}
