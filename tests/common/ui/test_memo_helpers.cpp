/*
 * Checks the helpers that fill, read, trim and edit a QPlainTextEdit line by line. Text goes in
 * through meSetLines, meAddLine or meSLToMemo and is compared through meLines, while caret
 * positions are read from the Qt text cursor.
 */
#include "common/ui/memo_helpers.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

QPlainTextEdit* memoWith(QWidget* parent, const QStringList& lines) {
    auto* m = new QPlainTextEdit(parent);
    meSetLines(m, lines);
    return m;
}

}  // namespace

TEST(MemoHelpers, AddLineCutsOnlyAWrappingMemo) {
    QWidget w;
    auto* memo = new QPlainTextEdit(&w);
    // The narrow width matters: 200 letters cannot fit on one line of 120 pixels, so the wrapping
    // memo has to cut them while the NoWrap one keeps them whole.
    memo->resize(120, 80);
    meSetStdFont(memo);
    EXPECT_EQ(memo->font().family(), "Arial");
    EXPECT_EQ(memo->font().pixelSize(), 13);
    const QString longText(200, QLatin1Char('x'));

    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    meAddLine(memo, longText);
    EXPECT_EQ(meLines(memo), QStringList{longText});

    meClear(memo);
    EXPECT_TRUE(meLines(memo).isEmpty());
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    meAddLine(memo, "short");
    meAddLine(memo, longText);
    const QStringList lines = meLines(memo);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "short");
    EXPECT_TRUE(lines[1].endsWith("..."));
    EXPECT_LT(lines[1].size(), longText.size());
}

TEST(MemoHelpers, TrimBlankLines) {
    QWidget w;
    auto* memo = memoWith(&w, {"", "a", "  ", ""});
    meTrimBlankLines(memo);
    EXPECT_EQ(meLines(memo), QStringList{"a"});

    // A lone comma is blank at the top, but not at the bottom.
    auto* commas = memoWith(&w, {",", "text", ","});
    meTrimBlankLines(commas);
    EXPECT_EQ(meLines(commas), (QStringList{"text", ","}));

    auto* empty = memoWith(&w, {});
    meTrimBlankLines(empty);
    EXPECT_TRUE(meLines(empty).isEmpty());
}

TEST(MemoHelpers, LinesToAndFromStringLists) {
    QWidget w;
    // The blank line in the middle must survive the copy, and "old" must be replaced.
    auto* memo = memoWith(&w, {"one", "", "three"});
    StringList sl{"old"};
    meMemoToSL(sl, memo);
    EXPECT_EQ(sl.lines(), (QStringList{"one", "", "three"}));
    meSLToMemo(StringList{"x", "y"}, memo);
    EXPECT_EQ(meLines(memo), (QStringList{"x", "y"}));
}

TEST(MemoHelpers, CaretAndInsertions) {
    QWidget w;
    auto* memo = memoWith(&w, {"first", "second"});
    // textCursor() returns a copy, so the move takes effect only with setTextCursor. Starting from
    // the end gives meCaretToStart something to do.
    QTextCursor c = memo->textCursor();
    c.movePosition(QTextCursor::End);
    memo->setTextCursor(c);
    meCaretToStart(memo);
    EXPECT_EQ(memo->textCursor().position(), 0);
    meInsertAtCaret(memo, "> ");
    EXPECT_EQ(meLines(memo).first(), "> first");

    // Asking for 1 blank line gives two empty lines: one to write on, with the caret in it, and
    // one that separates it from the old text. "stamp" then fills the first.
    meInsertBlankLinesAtTop(memo, 1);
    EXPECT_EQ(meLines(memo), (QStringList{"", "", "> first", "second"}));
    EXPECT_EQ(memo->textCursor().position(), 0);
    meInsertAtCaret(memo, "stamp");
    EXPECT_EQ(meLines(memo).first(), "stamp");
}
