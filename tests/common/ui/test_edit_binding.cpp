#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/program_records.h"
#include "tests/common/ui/input_events.h"
#include "tests/support/recording_messages.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

class EditBinding : public testing::Test {
protected:
    void SetUp() override {
        edBeepHook() = [this] { ++beeps; };
    }

    int beeps = 0;
};

// A shown, active window with two line edits, so that focus changes happen.
struct TwoEdits {
    QWidget window;
    QLineEdit* a = new QLineEdit(&window);
    QLineEdit* b = new QLineEdit(&window);
    TwoEdits() {
        auto* lay = new QVBoxLayout(&window);
        lay->addWidget(a);
        lay->addWidget(b);
        (void)showActive(&window);
    }
};

}  // namespace

TEST_F(EditBinding, TypingIsFiltered) {
    QLineEdit edit;
    ASSERT_NE(EditModeBinding::attach(&edit, edInt, 0), nullptr);
    // A refused character puts the box back as it was before the typing.
    typeText(&edit, "12a");
    EXPECT_EQ(edit.text(), "");
    EXPECT_EQ(beeps, 1);
    QApplication::processEvents();

    // A digit typed inside a money text the program wrote stands.
    QLineEdit money;
    EditModeBinding::attach(&money, edcfDTM2Nb, 12);
    money.setText("($1,234.00)");
    money.setCursorPosition(6);
    typeText(&money, "5");
    EXPECT_EQ(money.text(), "($1,2354.00)");
    EXPECT_EQ(money.cursorPosition(), 7);
    typeText(&money, "a");
    EXPECT_EQ(money.text(), "($1,234.00)");
    EXPECT_EQ(money.selectedText(), "($1,234.00)");
    EXPECT_EQ(beeps, 2);
    QApplication::processEvents();

    // Capitals while typing; leading spaces go once there is a letter.
    QLineEdit caps;
    EditModeBinding::attach(&caps, edCapAllChrs, 0);
    typeText(&caps, " ab");
    EXPECT_EQ(caps.text(), "AB");
}

TEST_F(EditBinding, ProgramTextsAreNeverCut) {
    QLineEdit edit;
    EditModeBinding* b = EditModeBinding::attach(&edit, edStr, 25);
    const QString longText(30, QLatin1Char('x'));
    edit.setText(longText);
    EXPECT_EQ(edit.text(), longText);
    EXPECT_EQ(b->lastAcceptedText(), longText);
    typeText(&edit, "y");  // growth past 25: refused
    EXPECT_EQ(edit.text(), longText);
    EXPECT_EQ(beeps, 1);
    pressKey(&edit, Qt::Key_Backspace);  // shrinking stands
    EXPECT_EQ(edit.text().size(), 29);
    EXPECT_EQ(beeps, 1);
}

TEST_F(EditBinding, PastesAreRefusedWhole) {
    QLineEdit edit;
    EditModeBinding::attach(&edit, edDbName, 0);
    typeText(&edit, "ab");
    QApplication::clipboard()->setText("a/b");
    edit.paste();
    EXPECT_EQ(edit.text(), "ab");
    EXPECT_EQ(edit.cursorPosition(), 2);
    EXPECT_EQ(beeps, 1);
    QApplication::clipboard()->setText("cd");
    edit.paste();
    EXPECT_EQ(edit.text(), "abcd");

    // Extra refused characters (a "|" field).
    QLineEdit tenant;
    EditModeBinding::attach(&tenant, edStr, 20)->setRefusedChars("|");
    typeText(&tenant, "A|B");
    EXPECT_EQ(tenant.text(), "AB");
    QApplication::clipboard()->setText("x|y");
    tenant.paste();
    EXPECT_EQ(tenant.text(), "AB");
}

TEST_F(EditBinding, EditableComboBoxes) {
    QComboBox co;
    co.setEditable(true);
    co.addItems({"10", "20"});
    EditModeBinding::attach(&co, edInt, 4);
    co.lineEdit()->clear();
    // The box takes keys again once it said why it refused the "x".
    typeText(co.lineEdit(), "1x");
    QApplication::processEvents();
    typeText(co.lineEdit(), "23456");
    EXPECT_EQ(co.currentText(), "2345");
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(EditModeBinding::of(co.lineEdit()), EditModeBinding::of(&co));
}

TEST_F(EditBinding, CheckChangeFromAFormsHandler) {
    QLineEdit edit;
    QObject::connect(&edit, &QLineEdit::textEdited, [&] { edCheckChange(&edit, edInt, 5); });
    typeText(&edit, "12a");
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), "");
    typeText(&edit, "345");
    EXPECT_EQ(edit.text(), "345");
    typeText(&edit, "678");
    EXPECT_EQ(edit.text(), "34567");
    EXPECT_EQ(beeps, 2);

    QLineEdit noEdit;
    QObject::connect(&noEdit, &QLineEdit::textEdited, [&] { edCheckChange(&noEdit, edNoEdit, 0); });
    typeText(&noEdit, "x");
    EXPECT_EQ(noEdit.text(), "");
    EXPECT_TRUE(testMessages().has("Error: edCheckChange, EdMode = 53"));

    QLabel label;
    edCheckChange(&label, edStr, 0);
    EXPECT_TRUE(testMessages().has("Error: edCheckChange, unknown edit box type"));
    EXPECT_EQ(EditModeBinding::attach(&label, edStr, 0), nullptr);
}

TEST_F(EditBinding, ComboModeIsNotTypedInto) {
    QLineEdit edit;
    EditModeBinding::attach(&edit, edComboBox, 0);
    edit.setText("Occupied");
    typeText(&edit, "x");
    EXPECT_EQ(edit.text(), "Occupied");
    EXPECT_TRUE(testMessages().has("Error: edCheckChange, EdMode = 52"));
}

TEST_F(EditBinding, LeavingTheBoxRunsItsExit) {
    TwoEdits w;
    EditModeBinding* b = EditModeBinding::attach(w.a, edDTM0Nb, 12);
    int exits = 0;
    QObject::connect(b, &EditModeBinding::exited, [&] {
        ++exits;
        edFormatSender(w.a, edDTM0Nb);
    });
    w.a->setFocus();
    typeText(w.a, "1234.4");
    w.b->setFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(w.a->text(), "$1,234");

    // An OK button runs the exit of the box the user is still in.
    w.a->setFocus();
    b->setExitHandler([&] { return edFormatSender(w.a, edDTM0Nb) && w.a->text() != "$0"; });
    w.a->setText("0");
    EXPECT_FALSE(commitFocusedEdit(&w.window));
    EXPECT_EQ(w.a->text(), "$0");
    w.b->setFocus();
    EXPECT_TRUE(commitFocusedEdit(&w.window));  // b has no binding
}

namespace {

// A click on a button while a bound box has the focus: the box's exit runs in
// the focus change of the press and lets pending events run (the formatting
// does); mouse and key events wait meanwhile, so a release already queued
// cannot reach the button before its press, and the click runs its command
// after the exit.
TEST_F(EditBinding, AClickThatLeavesABoxRunsAfterTheExitWithInputHeldBack) {
    QWidget window;
    auto* lay = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    lay->addWidget(box);
    lay->addWidget(ok);
    ASSERT_TRUE(showActive(&window));
    EditModeBinding* b = EditModeBinding::attach(box, edDTM0Nb, 12);
    QStringList order;
    b->setExitHandler([&] {
        edFormatSender(box, edDTM0Nb);
        order << (LibHoldUserInputScope::holding() ? QStringLiteral("exit, input held")
                                                   : QStringLiteral("exit, input let through"));
        return true;
    });
    QObject::connect(ok, &QPushButton::clicked, [&] {
        order << QStringLiteral("click ") + box->text()
              << (LibHoldUserInputScope::holding() ? QStringLiteral("held") : QStringLiteral("free"));
    });
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        order.clear();
        box->setFocus();
        box->setText(QStringLiteral("1234.4"));
        // The press gives the button the focus, then reaches it.
        ok->setFocus(Qt::MouseFocusReason);
        clickAt(ok, ok->rect().center());
        EXPECT_EQ(order, (QStringList{QStringLiteral("exit, input held"), QStringLiteral("click $1,234"),
                                      QStringLiteral("free")}));
        EXPECT_FALSE(LibHoldUserInputScope::holding());
    }
}

}  // namespace

namespace {

// A refused character (typed, pasted or dropped) over a selection or at the
// end of a number box: the box shows again the text it held before the
// typing, all selected (the keys taken before the refused one go too), tells
// why once the key is handled, and takes nothing typed before the user had
// that message, so the keys after the refused one never make another number.
TEST_F(EditBinding, ARefusedCharacterKeepsTextAndSelectionAndTellsWhy) {
    const QString negative = QStringLiteral("\"%1\" is not possible here: the value can't be negative.;The value stays as it was.");
    const QString unreadable = QStringLiteral("\"%1\" can't be read as a number.;The value stays as it was.");
    struct Case {
        const char* name;
        TEdMode mode;
        QString start;  // the box's text; the "6" (or "$6") is selected when overSelection
        bool overSelection;
        QString typed;
        QString shown;     // afterwards
        QString selected;  // afterwards
        QString message;   // "" for none
    };
    const std::vector<Case> cases = {
        {"sign over a selected whole number", edInt, "6", true, "-3", "6", "6", negative.arg("-")},
        {"sign at the end of a whole number", edInt, "1", false, "-2", "1", "1", negative.arg("1-")},
        {"exponent at the end of money", edcfDTM2, "1", false, "e9", "1", "1", unreadable.arg("1e")},
        {"exponent over a selected amount", edcfDTM2Nb, "$6", true, "1e9", "$6", "$6", unreadable.arg("1e")},
        {"a letter for a zero", edcfDTM2Nb, "$325,000", true, "33o000", "$325,000", "$325,000", unreadable.arg("33o")},
        {"letters at the end of a percent", edDTPct2Nb, "5.00%", false, "x1", "5.00%", "5.00%", unreadable.arg("5.00%x")},
        {"letters over a selected number", edDTC1Nb, "6", true, "a", "6", "6", unreadable.arg("a")},
        {"a decimal point in a whole number", edInt, "1", false, ".5", "1", "1", unreadable.arg("1.")},
        {"a decimal point over a selected count", edIntNb, "6", true, ".5", "6", "6", unreadable.arg(".")},
        // A second decimal point, wherever it is typed.
        {"a second decimal point", edDTC2Nb, "1.2", false, ".3", "1.2", "1.2", unreadable.arg("1.2.")},
        {"a point before a rate", edDTPct3Nb, "6.500%", false, "1.2.3", "6.500%", "6.500%",
         unreadable.arg("1.6.500%")},
        // A number mode that takes "-": the sign is typed as it comes; the
        // box's exit reads what stands.
        {"a sign in money stands", edcfDTM2, "6", true, "-3", "-3", "", ""},
        // A text box refuses without a message.
        {"a refused character of a name", edDbName, "ab", false, " c", "abc", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessages msgs;
        beeps = 0;
        QLineEdit edit;
        EditModeBinding::attach(&edit, c.mode, 20);
        edit.setText(c.start);
        if (c.overSelection)
            edit.setSelection(0, int(c.start.size()));
        else if (QLatin1String(c.name) == QLatin1String("a point before a rate"))
            edit.setCursorPosition(0);
        else
            edit.setCursorPosition(int(c.start.size()));
        typeText(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_EQ(edit.selectedText(), c.selected);
        // The message comes once the key is handled, once.
        QApplication::processEvents();
        EXPECT_EQ(msgs.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(beeps > 0, c.shown != c.start + c.typed && c.shown != c.typed);
        // Once the user had it, the box takes keys again.
        typeText(&edit, "7");
        EXPECT_TRUE(edit.text().endsWith(QLatin1Char('7'))) << edit.text().toStdString();
    }
}

// A form that marks itself changed as the user types: a refused character
// puts the mark back as it was when the box was entered (off stays off, on
// stays on), once the form's own handler of the key has run.
TEST_F(EditBinding, ARefusedCharacterPutsTheFormsChangeMarkBack) {
    RecordingMessages msgs;
    for (const bool markedBefore : {false, true}) {
        SCOPED_TRACE(markedBefore);
        TwoEdits w;
        bool changed = markedBefore;
        EditModeBinding::attach(w.a, edcfDTM2Nb, 12);
        EditChangeMark::attach(&w.window, changed);
        QObject::connect(w.a, &QLineEdit::textChanged, [&] { changed = true; });
        w.a->setText("$325,000");
        changed = markedBefore;
        w.a->setFocus();
        ASSERT_TRUE(waitUntil([&] { return w.a->hasFocus(); }));
        w.a->selectAll();
        typeText(w.a, "33o000");
        EXPECT_EQ(w.a->text(), "$325,000");
        QApplication::processEvents();
        EXPECT_EQ(changed, markedBefore);
        // A good value marks it.
        typeText(w.a, "330000");
        EXPECT_TRUE(changed);
    }
}

// A paste of a text the box can't take says the same as the keys would; the
// text and its selection stay.
TEST_F(EditBinding, ARefusedPasteKeepsTheSelectionAndTellsWhy) {
    RecordingMessages msgs;
    QLineEdit edit;
    EditModeBinding::attach(&edit, edcfDTM2Nb, 12);
    edit.setText("$325,000");
    edit.selectAll();
    QApplication::clipboard()->setText("Price: 455,000.75 dollars -12");
    edit.paste();
    EXPECT_EQ(edit.text(), "$325,000");
    EXPECT_EQ(edit.selectedText(), "$325,000");
    QApplication::processEvents();
    EXPECT_EQ(msgs.texts(), QStringList{"\"Price: 455,000.75 dollars -12\" can't be read as a number.;The value stays "
                                        "as it was."});
    QApplication::clipboard()->setText("$450,000");
    edit.paste();
    EXPECT_EQ(edit.text(), "$450,000");
    QApplication::processEvents();
    EXPECT_EQ(msgs.texts().size(), 1);
}

}  // namespace
