/*
 * Runs the small modal editors as a user would: a one-string box, a two-string box and a list
 * editor kept in a text file. Each edit function blocks until its dialog closes, so a test first
 * registers a handler that will act on the dialog, then makes the call, and afterwards checks the
 * return value, the string passed by reference, the recorded messages and the file's bytes.
 * Dialogs that open from within a dialog need handlers registered inside the outer handler, just
 * before the click that opens them. Tests of the list editor share one file path in a temporary
 * directory that is new for each test.
 */
#include "common/ui/small_editors.h"
#include "tests/common/ui/input_events.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/recording_messages.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QStringList items(const QListWidget* lb) {
    QStringList r;
    for (int i = 0; i < lb->count(); ++i)
        r << lb->item(i)->text();
    return r;
}

// "<missing>" keeps an absent file apart from an empty one, a difference the clearing test relies
// on.
QByteArray fileBytes(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The file is closed on return, so the bytes are on disk before a dialog reads them.
void writeFile(const QString& pf, const QByteArray& bytes) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The next one-string dialog: its caption, label and text are kept, then
// `answer` runs on it (type, OK, Cancel).
struct SeenOneString {
    QString caption, label, text;
};
// Call it before the action that opens the dialog. Both arguments are copied into the handler,
// which runs later, but `seen` itself has to outlive the dialog. It may be null when only the
// answer matters.
void onOneString(SeenOneString* seen, std::function<void(TEditOneStringFm*)> answer) {
    whenModalOfClass<TEditOneStringFm>([seen, answer](TEditOneStringFm* fm) {
        if (seen)
            *seen = {fm->windowTitle(), fm->EditFldDescLbl->text(), fm->Edit1->text()};
        answer(fm);
    });
}
// setText sends no key events, so the capitalising and filtering done while typing don't apply:
// "alpha" stays "alpha". Tests of those use typeText instead.
void typeAndOk(TEditOneStringFm* fm, const QString& text) {
    fm->Edit1->setText(text);
    fm->OKBtn->click();
}

// The directory is created with the fixture and removed with it, so no list is carried from one
// test to the next.
class SmallEditors : public testing::Test {
protected:
    QString pf(const char* name = "Phrases.txt") const { return dir.filePath(QString::fromLatin1(name)); }
    // Runs the list editor with `act` on its dialog.
    bool pick(TedEditPick mode, QString& chosen, const QString& defaults, std::function<void(TEdPickFm*)> act,
              TslSort sort = slNotSort, int maxLines = 0, const QString& desc = "Phrase") {
        // Registered first, because the call below returns only when the dialog has closed.
        // `chosen` goes in as the text to start at and comes out as the picked line.
        whenModalOfClass<TEdPickFm>(act);
        return edEditPickFilePrim(sort, mode, pf(), chosen, desc, defaults, maxLines, 70, edCapFirstWord);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(SmallEditors, OneStringShowsCaptionAsLabelAndCapitalisesWhenTyped) {
    QString value = "ann lee";
    SeenOneString seen;
    QString afterTyping;
    onOneString(&seen, [&](TEditOneStringFm* fm) {
        // Typing over a selection would replace "ann lee", so the key is sent only once the box
        // has focus and nothing is selected. The cursor then stands at 7, the length of the text,
        // and "s" is appended.
        ASSERT_TRUE(waitUntil([fm] { return fm->Edit1->hasFocus() && !fm->Edit1->hasSelectedText(); }));
        EXPECT_EQ(fm->Edit1->cursorPosition(), 7);
        typeText(fm->Edit1, "s");
        afterTyping = fm->Edit1->text();
        fm->OKBtn->click();
    });
    // The label argument is empty, so the caption serves as the label too.
    ASSERT_TRUE(edEditOneString("Edit Person", "", value, 35, edCapFirstWord));
    EXPECT_EQ(seen.caption, "Edit Person");
    EXPECT_EQ(seen.label, "Edit Person");
    EXPECT_EQ(seen.text, "ann lee");
    // Only the first letter of the whole text is raised; "lees" keeps its small l.
    EXPECT_EQ(afterTyping, "Ann lees") << afterTyping.toStdString();
    EXPECT_EQ(value, "Ann lees");
}

TEST_F(SmallEditors, OneStringTrimsOnOkAndKeepsValueOnCancel) {
    QString value = "  x  ";
    onOneString(nullptr, [](TEditOneStringFm* fm) { fm->OKBtn->click(); });
    ASSERT_TRUE(edEditOneString("Rate", "New rate", value, 10, edStr));
    EXPECT_EQ(value, "x");

    value = "keep";
    SeenOneString seen;
    onOneString(&seen, [](TEditOneStringFm* fm) {
        // The box changes but value must not: it is written on OK only.
        fm->Edit1->setText("changed");
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(edEditOneString("Rate", "New rate", value, 10, edStr));
    EXPECT_EQ(seen.label, "New rate");
    EXPECT_EQ(value, "keep");
}

TEST_F(SmallEditors, OneStringFiltersTypingByItsMode) {
    QString value;
    onOneString(nullptr, [](TEditOneStringFm* fm) {
        ASSERT_TRUE(waitUntil([fm] { return fm->Edit1->hasFocus(); }));
        // The "a" is refused and told, the "12" before it goes too; the box
        // takes keys again after that.
        typeText(fm->Edit1, "12a");
        EXPECT_EQ(fm->Edit1->text(), "");
        // The message may come after the key event has returned, so it is waited for before more
        // is typed.
        EXPECT_TRUE(waitUntil([] { return !testMessages().texts().isEmpty(); }));
        typeText(fm->Edit1, "3");
        fm->OKBtn->click();
    });
    ASSERT_TRUE(edEditOneString("Month", "", value, 3, edInt));
    EXPECT_EQ(value, "3");
    EXPECT_EQ(testMessages().texts(),
              QStringList{QStringLiteral("\"12a\" can't be read as a number.;The value stays as it was.")});
}

TEST_F(SmallEditors, TwoStringsRequiredBoxKeepsTheDialogOpen) {
    // v1 starts blank, so the first OK is refused: a message is recorded, the dialog stays open
    // and focus goes to the first box. The second OK accepts " 1204 ", and both values come back
    // trimmed.
    QString v1, v2 = "  Cash flow  ";
    bool openAfterFirstOk = false;
    whenModalOfClass<TEditTwoStringsFm>([&](TEditTwoStringsFm* fm) {
        EXPECT_TRUE(fm->OkBtn->isDefault());
        fm->OkBtn->click();
        // Read inside the handler, straight after the click; once the edit function has returned,
        // the dialog would be closed either way.
        openAfterFirstOk = fm->isVisible();
        EXPECT_TRUE(waitUntil([fm] { return fm->Edit1->hasFocus(); }));
        fm->Edit1->setText(" 1204 ");
        fm->OkBtn->click();
    });
    ASSERT_TRUE(edEditTwoStrings("Help Topic", "Topic #", v1, 6, edInt, edNotAllowBlank, "Description", v2, 60, edStr,
                                 edNotAllowBlank));
    EXPECT_TRUE(openAfterFirstOk);
    EXPECT_EQ(testMessages().texts(), QStringList({"\"Topic #\" can't be blank."}));
    EXPECT_EQ(v1, "1204");
    EXPECT_EQ(v2, "Cash flow");
}

TEST_F(SmallEditors, TwoStringsSecondBoxCheckedAndBlankAllowed) {
    QString v1 = "12", v2;
    // Each box follows its own blank rule. The first OK fails on the empty second box; the next
    // passes although the first is now empty. A single recorded message shows that the cleared box
    // raised none.
    whenModalOfClass<TEditTwoStringsFm>([&](TEditTwoStringsFm* fm) {
        fm->OkBtn->click();  // the second may not be blank
        fm->Edit2->setText("Rents");
        fm->Edit1->clear();  // the first may
        fm->OkBtn->click();
    });
    ASSERT_TRUE(
        edEditTwoStrings("T", "Number", v1, 6, edInt, edAllowBlank, "Name", v2, 60, edStr, edNotAllowBlank));
    EXPECT_EQ(testMessages().texts(), QStringList({"\"Name\" can't be blank."}));
    EXPECT_EQ(v1, "");
    EXPECT_EQ(v2, "Rents");
}

TEST_F(SmallEditors, ListStartsFromDefaultsOrFromTheFile) {
    QString chosen;
    QStringList shown;
    // The blank entry between B and C is dropped, leaving three lines. OK with no selected line
    // and no change returns false and writes no file, so the defaults alone don't create one.
    EXPECT_FALSE(pick(eddPickEdit, chosen, "A;B; ;C", [&](TEdPickFm* fm) {
        shown = items(fm->ListBox);
        EXPECT_EQ(fm->ListBox->currentRow(), -1);  // nothing to start at
        fm->OkBtn->click();                        // no line, nothing changed: as Cancel
    }));
    EXPECT_EQ(shown, QStringList({"A", "B", "C"}));
    EXPECT_FALSE(QFile::exists(pf()));

    // Once the file has lines, they are shown and the defaults are ignored.
    writeFile(pf(), "Called owner\nSent offer\n");
    EXPECT_FALSE(pick(eddPickEdit, chosen, "A;B;C", [&](TEdPickFm* fm) {
        shown = items(fm->ListBox);
        fm->CancelBtn->click();
    }));
    EXPECT_EQ(shown, QStringList({"Called owner", "Sent offer"}));

    QStringList many;
    for (int i = 1; i <= 25; ++i)
        many << QString::number(i);
    // Without this the two lines in the file would win over the defaults.
    QFile::remove(pf());
    pick(eddPick, chosen, many.join(';'), [&](TEdPickFm* fm) {
        shown = items(fm->ListBox);
        fm->CancelBtn->click();
    });
    // Of the 25 defaults, 21 are shown.
    EXPECT_EQ(shown.size(), 21);
}

TEST_F(SmallEditors, TitlesAndButtonsByMode) {
    struct Case {
        TedEditPick mode;
        TslSort sort;
        const char* desc;
        const char* title;
        const char* ok;
        bool editButtons, arrows;
    } cases[] = {
        {eddPickEdit, slNotSort, "Phrase", "Select Phrase", "&Select", true, true},
        {eddEdit, slNotSort, "Phrase", "Edit Phrase", "&OK", true, true},
        {eddPick, slNotSort, "Select Keyword", "Select Keyword", "&Select", false, false},
        {eddPickEdit, slSort, "Phrase", "Select Phrase", "&Select", true, false},
    };
    writeFile(pf(), "b\nC\na\n");
    for (const Case& c : cases) {
        QString chosen, title, label, ok;
        bool edit = false, arrows = false;
        QStringList shown;
        pick(
            c.mode, chosen, "",
            [&](TEdPickFm* fm) {
                title = fm->windowTitle();
                label = fm->ListBoxLbl->text();
                ok = fm->OkBtn->text();
                // isHidden() reports whether the button itself was hidden, whatever the state of
                // the window around it.
                edit = !fm->NewBtn->isHidden() && !fm->EditBtn->isHidden() && !fm->DeleteBtn->isHidden();
                arrows = !fm->UpBtn->isHidden() && !fm->DnBtn->isHidden();
                shown = items(fm->ListBox);
                fm->CancelBtn->click();
            },
            c.sort, 0, c.desc);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(label, c.title);
        EXPECT_EQ(ok, c.ok) << c.title;
        EXPECT_EQ(edit, c.editButtons) << c.title;
        EXPECT_EQ(arrows, c.arrows) << c.title;
        // The sort ignores case: b, C, a becomes a, b, C, where a plain character comparison would
        // put C first.
        EXPECT_EQ(shown, c.sort == slSort ? QStringList({"a", "b", "C"}) : QStringList({"b", "C", "a"}));
    }
    EXPECT_EQ(fileBytes(pf()), QByteArray("b\nC\na\n"));  // cancelled: never rewritten
}

TEST_F(SmallEditors, StartAtAndChosenNamePart) {
    // Only the part before "=" is shown and returned.
    writeFile(pf(), "Apple=1\nCarrot=2\nCabbage=3\n");
    // Taken as the beginning of a name. Both Carrot and Cabbage fit, and the first in list order,
    // row 1, is selected.
    QString chosen = "Ca";
    QStringList shown;
    ASSERT_TRUE(pick(eddPick, chosen, "", [&](TEdPickFm* fm) {
        shown = items(fm->ListBox);
        EXPECT_EQ(fm->ListBox->currentRow(), 1);
        fm->OkBtn->click();
    }));
    EXPECT_EQ(shown, QStringList({"Apple", "Carrot", "Cabbage"}));
    EXPECT_EQ(chosen, "Carrot");

    chosen = "ca";  // case-sensitive: nothing selected
    EXPECT_FALSE(pick(eddPick, chosen, "", [&](TEdPickFm* fm) {
        EXPECT_EQ(fm->ListBox->currentRow(), -1);
        // With no line selected, OK counts as Cancel.
        fm->OkBtn->click();
    }));
}

TEST_F(SmallEditors, DuplicateLineIsRefusedAndTheDialogReopens) {
    writeFile(pf(), "Called owner\nSent offer\n");
    QString chosen;
    SeenOneString first, again;
    QStringList shown;
    ASSERT_TRUE(pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) {
        // With no selection a new line goes to the end; with one it would go in before the
        // selected line.
        fm->ListBox->setCurrentRow(-1);
        // One click on New opens two dialogs here: the duplicate is refused and the box comes back
        // with the typed line. The blank answer ends that round, and the handler for the third
        // dialog waits for the second click on New.
        onOneString(&first, [&](TEditOneStringFm* one) {
            onOneString(&again, [&](TEditOneStringFm* two) {
                onOneString(nullptr, [](TEditOneStringFm* three) { typeAndOk(three, "Left message"); });
                typeAndOk(two, "  ");  // a blank line: the adding ends
            });
            // Compared after trimming and without regard to case, so this equals "Sent offer".
            typeAndOk(one, "  SENT OFFER ");
        });
        fm->NewBtn->click();
        shown = items(fm->ListBox);
        fm->NewBtn->click();  // the third dialog: a new line, appended
        shown = items(fm->ListBox);
        fm->OkBtn->click();
    }));
    EXPECT_EQ(first.caption, "New Phrase");
    EXPECT_EQ(first.label, "New Phrase");
    EXPECT_EQ(again.text, "SENT OFFER");  // the typed line, trimmed, again
    EXPECT_EQ(testMessages().texts(), QStringList({"\"SENT OFFER\" already exists."}));
    EXPECT_EQ(shown, QStringList({"Called owner", "Sent offer", "Left message"}));
    EXPECT_EQ(chosen, "Left message");
    EXPECT_EQ(fileBytes(pf()), QByteArray("Called owner\nSent offer\nLeft message\n"));
}

TEST_F(SmallEditors, AddInsertsBeforeTheSelectedLine) {
    writeFile(pf(), "one\ntwo\n");
    // Starts the selection at row 1. "between" takes that row and pushes "two" down, and as the
    // new line becomes the selected one, OK returns it.
    QString chosen = "two";
    ASSERT_TRUE(pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) {
        onOneString(nullptr, [](TEditOneStringFm* one) { typeAndOk(one, "between"); });
        fm->NewBtn->click();
        fm->OkBtn->click();
    }));
    EXPECT_EQ(chosen, "between");
    EXPECT_EQ(fileBytes(pf()), QByteArray("one\nbetween\ntwo\n"));
}

TEST_F(SmallEditors, EditReplacesTheLineOrReopensOnTheStoredOne) {
    writeFile(pf(), "one\ntwo\nthree\n");
    QString chosen = "two";
    SeenOneString first, again;
    ASSERT_TRUE(pick(eddEdit, chosen, "", [&](TEdPickFm* fm) {
        // After a refused edit the box reopens with the stored "two", not with the typed "THREE".
        // Adding differs: there the typed text comes back.
        onOneString(&first, [&](TEditOneStringFm* one) {
            onOneString(&again, [](TEditOneStringFm* two) { typeAndOk(two, "Two and a half"); });
            typeAndOk(one, "THREE");
        });
        fm->EditBtn->click();
        // An edited line keeps its row.
        EXPECT_EQ(fm->ListBox->currentRow(), 1);
        fm->OkBtn->click();
    }));
    // Editing uses the bare description as the caption; adding puts "New" before it.
    EXPECT_EQ(first.caption, "Phrase");
    EXPECT_EQ(first.label, "Phrase");
    EXPECT_EQ(again.text, "two");
    EXPECT_EQ(testMessages().texts(), QStringList({"\"THREE\" already exists."}));
    EXPECT_EQ(chosen, "Two and a half");
    EXPECT_EQ(fileBytes(pf()), QByteArray("one\nTwo and a half\nthree\n"));
}

TEST_F(SmallEditors, DeleteRulesAndCancelDisabledAfterwards) {
    writeFile(pf(), "only\n");
    QString chosen = "only";
    EXPECT_FALSE(pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) {
        fm->DeleteBtn->click();
        fm->CancelBtn->click();
    }));
    EXPECT_EQ(testMessages().texts(), QStringList({"You can't delete the last Phrase."}));

    // Drops the message of the first half, so that the count of 1 below covers just the delete
    // question.
    testMessages().clear();
    writeFile(pf(), "a\nb\nc\n");
    chosen = "c";
    // Set before the dialog runs, because the question comes up during the click on Delete.
    testMessages().answer(1);  // Yes, delete
    bool cancelEnabled = true;
    // currentRow() gives -1 for no selection, so -2 would show that the handler never got this
    // far.
    int selectedAfter = -2;
    ASSERT_TRUE(pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) {
        fm->DeleteBtn->click();
        cancelEnabled = fm->CancelBtn->isEnabled();
        selectedAfter = fm->ListBox->currentRow();
        fm->OkBtn->click();
    }));
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_EQ(testMessages().messages().front().text, "Delete c?");
    // Once a line has been deleted, the dialog can't be left through Cancel.
    EXPECT_FALSE(cancelEnabled);
    EXPECT_EQ(selectedAfter, 1);  // the last line went: the one before it
    EXPECT_EQ(chosen, "b");
    EXPECT_EQ(fileBytes(pf()), QByteArray("a\nb\n"));
}

TEST_F(SmallEditors, OkWithoutSelectionAfterEditsKeepsTheList) {
    writeFile(pf(), "a\nb\nc\n");
    QString chosen = "a";
    ASSERT_TRUE(pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) {
        // Moves a from row 0 to row 1, giving b, a, c, and the selection moves with it.
        fm->DnBtn->click();
        EXPECT_EQ(fm->ListBox->currentRow(), 1);
        fm->ListBox->setCurrentRow(-1);
        // No line is selected but the order has changed, so OK returns true, saves the list and
        // leaves chosen empty. Without a change the same click would count as Cancel.
        fm->OkBtn->click();
    }));
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(fileBytes(pf()), QByteArray("b\na\nc\n"));

    // Starts from the b, a, c just saved. Moving c up from row 2 gives b, c, a.
    chosen = "c";
    ASSERT_TRUE(pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) {
        fm->UpBtn->click();
        fm->OkBtn->click();
    }));
    EXPECT_EQ(chosen, "c");
    EXPECT_EQ(fileBytes(pf()), QByteArray("b\nc\na\n"));
}

TEST_F(SmallEditors, UnchangedOkDoesNotRewriteTheFile) {
    writeFile(pf(), "a\nb\n");
    const QDateTime before = QFileInfo(pf()).lastModified();
    // Lets the clock move on, so that a rewrite would show as a later modification time.
    QThread::msleep(20);
    QString chosen = "b";
    ASSERT_TRUE(pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) { fm->OkBtn->click(); }));
    EXPECT_EQ(chosen, "b");
    EXPECT_EQ(QFileInfo(pf()).lastModified(), before);
}

TEST_F(SmallEditors, MaxLinesDefaultsToAThousand) {
    QByteArray lines;
    for (int i = 1; i <= 1000; ++i)
        lines += "line " + QByteArray::number(i) + "\n";
    writeFile(pf(), lines);
    QString chosen;
    // pick() passes 0 as maxLines, which here means a limit of 1000. The list is already that
    // long, so New gives the message and opens no box; that's why no one-string handler is set up.
    pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) {
        fm->NewBtn->click();
        fm->CancelBtn->click();
    });
    EXPECT_EQ(testMessages().texts(), QStringList({"The max number of lines is 1000."}));
}

TEST_F(SmallEditors, ClearEmptiesTheFileAndReopeningGivesTheDefaults) {
    writeFile(pf(), "old one\nold two\n");
    QString chosen = "old one";
    // Clearing asks two questions, so two answers are queued.
    testMessages().answers({1, 1});
    // The handler presses only Clear: with both answers given, the dialog closes by itself and the
    // call returns true.
    ASSERT_TRUE(pick(eddPickEdit, chosen, "A;B", [&](TEdPickFm* fm) { fm->ClearBtn->click(); }));
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(testMessages().texts(),
              QStringList({"Delete Delete all items and close the window?",
                           "Are you sure you want to delete;Delete all items and close the window?"}));
    // The file still exists with no bytes in it; an absent one would read "<missing>".
    EXPECT_EQ(fileBytes(pf()), QByteArray());

    QStringList shown;
    // An empty file counts as having no list, so the defaults come back.
    pick(eddPickEdit, chosen, "A;B", [&](TEdPickFm* fm) {
        shown = items(fm->ListBox);
        fm->CancelBtn->click();
    });
    EXPECT_EQ(shown, QStringList({"A", "B"}));
}

TEST_F(SmallEditors, DoubleClickPicksOrEdits) {
    writeFile(pf(), "a\nb\n");
    QString chosen;
    ASSERT_TRUE(pick(eddPickEdit, chosen, "", [&](TEdPickFm* fm) {
        fm->ListBox->setCurrentRow(1);
        // The signal is emitted directly in place of a mouse double-click. With eddPickEdit it
        // acts as OK on that line and closes the dialog, so no button is pressed.
        emit fm->ListBox->itemDoubleClicked(fm->ListBox->item(1));
    }));
    EXPECT_EQ(chosen, "b");

    // With eddEdit a double-click opens the one-string box for that line, and the list stays open
    // until OK. chosen still holds "b" and would start at row 1, so row 0 is selected explicitly.
    ASSERT_TRUE(pick(eddEdit, chosen, "", [&](TEdPickFm* fm) {
        fm->ListBox->setCurrentRow(0);
        onOneString(nullptr, [](TEditOneStringFm* one) { typeAndOk(one, "alpha"); });
        emit fm->ListBox->itemDoubleClicked(fm->ListBox->item(0));
        EXPECT_TRUE(fm->isVisible());
        fm->OkBtn->click();
    }));
    EXPECT_EQ(chosen, "alpha");
}
