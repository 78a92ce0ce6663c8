/*
 * Runs the notes editor as a user would: open it on some lines, type or press buttons, then leave
 * with OK, Cancel or Escape. The lines passed in change only when OK is accepted. The clock is
 * fixed and the nickname is "Ann", so the date stamps can be compared letter by letter. Actions
 * are registered before the modal window opens, and for the phrase picker that happens inside the
 * action of the editor. The last tests cover the length limit, which is enforced both while typing
 * and again at OK.
 */
#include "common/services.h"
#include "common/ui/edit_binding.h"
#include "common/ui/memo_helpers.h"
#include "common/ui/notes_editor.h"
#include "common/ui/small_editors.h"
#include "tests/common/ui/input_events.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// These belong to the fixed clock of March 4, 2021, 15:05. The space at the end counts: typed text
// follows directly after it.
const QString kStampDateTime = QStringLiteral("Mar 4, 21 3:05p Ann: ");
const QString kStampDate = QStringLiteral("Mar 4, 21 Ann: ");

class NotesEditor : public testing::Test {
protected:
    void SetUp() override {
        setFixedClock(QDateTime(QDate(2021, 3, 4), QTime(15, 5)));
        // Takes the place of real printing and keeps the arguments in the fixture, where the test
        // can compare them.
        commonServices().upward.printSL = [this](const QString& title, const std::optional<QString>& memo,
                                                 const QStringList& lines) {
            ++prints;
            printedTitle = title;
            printedMemo = memo;
            printedLines = lines;
        };
    }
    // Opens the editor on the lines; `act` runs on it while it shows.
    bool run(QStringList& lines, TedAddDateTime add, TmeLineSpacing spacing, std::function<void(TEditMemoFm*)> act,
             const QString& phrasesPF = QString(), const QString& defaults = QString()) {
        // Must come before edEditNotes, which blocks until the editor closes. The action has to
        // close it, and the result is true for OK and false for a cancel.
        whenModalOfClass<TEditMemoFm>(act);
        return edEditNotes(lines, phrasesPF, defaults, spacing, add, "Ann");
    }
    QTemporaryDir dir;
    int prints = 0;
    // Starts as a text that no print sends, so that an empty printed title can be told from no
    // print at all.
    QString printedTitle = "unset";
    std::optional<QString> printedMemo;
    QStringList printedLines;
};

int caret(const TEditMemoFm* fm) { return fm->Memo->textCursor().position(); }

}  // namespace

TEST_F(NotesEditor, StampsOfDateAndDateTime) {
    TEditMemoFm fm;
    fm.FNick = "Ann";
    EXPECT_EQ(fm.dateTimeStamp(), kStampDateTime);
    EXPECT_EQ(fm.dateStamp(), kStampDate);
    // A tab and two spaces inside the nickname shrink to a single space, which keeps the stamp on
    // one line with even gaps.
    fm.FNick = "Ann\t  Lee";
    EXPECT_EQ(fm.dateStamp(), "Mar 4, 21 Ann Lee: ");
}

TEST_F(NotesEditor, OpeningStampAboveTheOldNotes) {
    struct Case {
        TedAddDateTime add;
        TmeLineSpacing spacing;
        QStringList shown;
    } cases[] = {
        {edAddDateTime, meSingleSpace, {kStampDateTime, "Old note", "Second"}},
        {edAddDateTime, meDoubleSpace, {kStampDateTime, "", "Old note", "Second"}},
        {edAddDate, meSingleSpace, {kStampDate, "Old note", "Second"}},
        {edAddNothing, meDoubleSpace, {"Old note", "Second"}},
    };
    for (const Case& c : cases) {
        QStringList lines = {"Old note", "Second"};
        QStringList shown;
        int caretAt = -1;
        EXPECT_FALSE(run(lines, c.add, c.spacing, [&](TEditMemoFm* fm) {
            shown = meLines(fm->Memo);
            caretAt = caret(fm);
            fm->CancelBtn->click();
        }));
        EXPECT_EQ(shown, c.shown);
        // The caret waits right behind the stamp, at 21 for date and time or 15 for the date
        // alone. Without a stamp it is at 0.
        EXPECT_EQ(caretAt, c.add == edAddNothing ? 0 : c.shown.first().size());
        EXPECT_EQ(lines, QStringList({"Old note", "Second"}));  // cancelled
    }
}

TEST_F(NotesEditor, UntypedStampIsDroppedOnOk) {
    // OK still returns true when nothing was typed, but the stamp and the empty line below it are
    // taken out, so no empty entry is left behind.
    QStringList lines;
    ASSERT_TRUE(run(lines, edAddDate, meDoubleSpace, [](TEditMemoFm* fm) { fm->OKBtn->click(); }));
    EXPECT_TRUE(lines.isEmpty());

    // Blank lines around the old notes go as well, not just the unused stamp.
    lines = {"", "Old note", "  "};
    ASSERT_TRUE(run(lines, edAddDateTime, meDoubleSpace, [](TEditMemoFm* fm) { fm->OKBtn->click(); }));
    EXPECT_EQ(lines, QStringList({"Old note"}));

    lines = {"Old note"};
    ASSERT_TRUE(run(lines, edAddDateTime, meSingleSpace, [](TEditMemoFm* fm) {
        typeText(fm->Memo, "Called back");
        fm->OKBtn->click();
    }));
    EXPECT_EQ(lines, QStringList({kStampDateTime + "Called back", "Old note"}));
}

TEST_F(NotesEditor, DateButtonsInsertAtTheCaret) {
    QStringList lines = {"Note"};
    ASSERT_TRUE(run(
        lines, edAddNothing, meSingleSpace,
        [](TEditMemoFm* fm) {
            // The editor opens with the caret at 0, so it is moved to the end; otherwise the
            // stamps would go in front of "Note".
            QTextCursor c = fm->Memo->textCursor();
            c.movePosition(QTextCursor::End);
            fm->Memo->setTextCursor(c);
            fm->DateBtn->click();
            EXPECT_EQ(fm->FStampStr, kStampDate);
            fm->DateTimeBtn->click();
            EXPECT_EQ(fm->FStampStr, kStampDateTime);
            fm->OKBtn->click();
        },
        dir.filePath("Phrases.txt")));
    // Both stamps join the existing line, the second behind the first, and FStampStr holds the
    // latest one.
    EXPECT_EQ(lines, QStringList({"Note" + kStampDate + kStampDateTime}));
}

TEST_F(NotesEditor, PhraseInsertedWithOneTrailingSpace) {
    QStringList lines;
    QString afterPhrase;
    int caretAt = -1;
    QString pickTitle;
    ASSERT_TRUE(run(
        lines, edAddNothing, meSingleSpace,
        [&](TEditMemoFm* fm) {
            typeText(fm->Memo, "Note:");
            // The picker is a second modal window. Its action must be registered before PhraseBtn
            // is clicked, since the click does not return until the picker has closed.
            whenModalOfClass<TEdPickFm>([&](TEdPickFm* pick) {
                pickTitle = pick->windowTitle();
                pick->ListBox->setCurrentRow(1);
                pick->OkBtn->click();
            });
            fm->PhraseBtn->click();
            afterPhrase = fm->Memo->toPlainText();
            caretAt = caret(fm);
            fm->OKBtn->click();
        },
        dir.filePath("Phrases.txt"), "Left message;Called owner   ;Sent offer"));
    // The temporary folder holds no phrase file, so the phrases come from the defaults. Row 1 is
    // "Called owner" with three spaces behind it, of which one is left after the insertion.
    EXPECT_EQ(pickTitle, "Select Phrase");
    EXPECT_EQ(afterPhrase, "Note:Called owner ");
    EXPECT_EQ(caretAt, afterPhrase.size());
    EXPECT_EQ(lines, QStringList({"Note:Called owner "}));
}

TEST_F(NotesEditor, NoPhraseFileHidesTheInsertGroup) {
    QStringList lines;
    bool groupShown = true, buttonsShown = true, withFileShown = false;
    // Visibility is read while the editor is open, as nothing in it is visible once it has closed.
    run(lines, edAddNothing, meSingleSpace, [&](TEditMemoFm* fm) {
        groupShown = fm->InsertGB->isVisible();
        buttonsShown = fm->PhraseBtn->isVisible() || fm->DateBtn->isVisible() || fm->DateTimeBtn->isVisible();
        fm->CancelBtn->click();
    });
    run(
        lines, edAddNothing, meSingleSpace,
        [&](TEditMemoFm* fm) {
            withFileShown = fm->PhraseBtn->isVisible() && fm->DateBtn->isVisible() && fm->DateTimeBtn->isVisible();
            fm->CancelBtn->click();
        },
        dir.filePath("Phrases.txt"));
    EXPECT_FALSE(groupShown);
    EXPECT_FALSE(buttonsShown);
    EXPECT_TRUE(withFileShown);
}

TEST_F(NotesEditor, PrintSendsTheLinesWithoutTitle) {
    QStringList lines = {"First", "", "Third"};
    bool openAfterPrint = false;
    run(lines, edAddNothing, meSingleSpace, [&](TEditMemoFm* fm) {
        // Printing leaves the editor open, so Cancel is still needed to end it. The lines are sent
        // with their empty line kept.
        fm->PrintBtn->click();
        openAfterPrint = fm->isVisible();
        fm->CancelBtn->click();
    });
    EXPECT_TRUE(openAfterPrint);
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(printedTitle, "");
    EXPECT_FALSE(printedMemo.has_value());
    EXPECT_EQ(printedLines, QStringList({"First", "", "Third"}));
}

TEST_F(NotesEditor, EscapeInTheMemoCancels) {
    QStringList lines = {"Keep"};
    EXPECT_FALSE(run(lines, edAddDate, meSingleSpace, [](TEditMemoFm* fm) {
        typeText(fm->Memo, "x");
        // The key goes to the memo, which has the focus while typing, and must still reach the
        // form as a cancel.
        pressKey(fm->Memo, Qt::Key_Escape);
    }));
    EXPECT_EQ(lines, QStringList({"Keep"}));
}

TEST_F(NotesEditor, TypingPastTheLimitIsRefusedWithABeep) {
    int beeps = 0;
    edBeepHook() = [&beeps] { ++beeps; };
    LimitedPlainTextEdit memo;
    memo.setMaxLength(TEditMemoFm::MaxNotesLength);
    // One character below the limit: "b" fits, "c" is refused with the first beep, and the text
    // ends in "ab". Return would add a character too, so it gives the second.
    memo.setPlainText(QString(TEditMemoFm::MaxNotesLength - 1, u'a'));
    memo.moveCursor(QTextCursor::End);
    typeText(&memo, "bc");
    EXPECT_EQ(memo.toPlainText().size(), TEditMemoFm::MaxNotesLength);
    EXPECT_TRUE(memo.toPlainText().endsWith("ab"));
    EXPECT_EQ(beeps, 1);
    pressKey(&memo, Qt::Key_Return, "\r");
    EXPECT_EQ(beeps, 2);

    // Replacing a selection may stay within the limit.
    memo.moveCursor(QTextCursor::Start);
    // Selects the first letter. Typing "Z" over it takes one out and puts one in, so the length
    // stays at the limit and no beep follows.
    memo.moveCursor(QTextCursor::Right, QTextCursor::KeepAnchor);
    typeText(&memo, "Z");
    EXPECT_TRUE(memo.toPlainText().startsWith("Za"));
    EXPECT_EQ(beeps, 2);

    // A paste that does not fit is refused whole.
    QApplication::clipboard()->setText("pasted");
    memo.moveCursor(QTextCursor::End);
    memo.paste();
    EXPECT_FALSE(memo.toPlainText().contains("pasted"));
    EXPECT_EQ(beeps, 3);
    pressKey(&memo, Qt::Key_Backspace);  // deleting always works
    EXPECT_EQ(memo.toPlainText().size(), TEditMemoFm::MaxNotesLength - 1);
    EXPECT_EQ(beeps, 3);
}

TEST_F(NotesEditor, NotesOverTheLimitAreRefusedAtOkAndNeverCut) {
    // The notes already fill the limit of 100000. The editor adds its opening stamp all the same,
    // so only the check at OK can refuse them.
    const QStringList full{QString(TEditMemoFm::MaxNotesLength, u'a')};
    QStringList lines = full;
    bool refusedOpen = false;
    QStringList told;
    ASSERT_TRUE(run(lines, edAddDate, meSingleSpace, [&](TEditMemoFm* fm) {
        // A second stamp on the stamp's line: the notes pass the limit.
        fm->DateTimeBtn->click();
        // Cleared so that the texts read below come from this press of OK alone.
        testMessages().clear();
        fm->OKBtn->click();
        refusedOpen = fm->isVisible();
        told = testMessages().texts();
        // A refusal leaves the editor open for another try. Exactly the limit is accepted, as only
        // more than that is refused.
        meSetLines(fm->Memo, full);  // shortened to the limit: taken
        fm->OKBtn->click();
    }));
    EXPECT_TRUE(refusedOpen);
    // The date stamp has 15 characters, the other 21, and the line break below them counts as 1:
    // 100000 + 36 + 1 = 100037.
    const int over = TEditMemoFm::MaxNotesLength + int(kStampDate.size() + kStampDateTime.size()) + 1;
    EXPECT_EQ(told, QStringList{QStringLiteral("The notes hold %1 characters, more than the 100000 they may hold. "
                                               "Shorten them, then press OK again.")
                                    .arg(over)});
    EXPECT_EQ(lines, full);
}
