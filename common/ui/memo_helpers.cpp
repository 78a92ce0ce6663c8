#include "common/ui/memo_helpers.h"

#include "common/text/text_prims.h"
#include "common/ui/form_helpers.h"
#include "common/ui/text_measure.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

QStringList meLines(const QPlainTextEdit* memo) {
    if (!memo)
        return {};
    const QString text = memo->toPlainText();
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

void meSetLines(QPlainTextEdit* memo, const QStringList& lines) {
    if (memo)
        memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void meSetStdFont(QPlainTextEdit* memo) {
    if (!memo)
        return;
    meBeginUpdate(memo);
    memo->setFont(fmArialFont(13));
    meEndUpdate(memo);
}

void meClear(QPlainTextEdit* memo) {
    if (memo)
        memo->clear();
}

void meAddLine(QPlainTextEdit* memo, const QString& text) {
    if (!memo)
        return;
    QString line = text;
    if (memo->lineWrapMode() != QPlainTextEdit::NoWrap) {
        // Measured as a label with the memo's font would measure it.
        QLabel* measure = fmCreateCanvasLbl(memo);
        const QFont font = measure ? measure->font() : memo->font();
        delete measure;
        const double room = memo->viewport()->width() - 2 * memo->document()->documentMargin();
        line = stEllipsisToWidth(font, line, room);
    }
    memo->appendPlainText(line);
}

void meMemoToSL(StringList& list, const QPlainTextEdit* memo) {
    list.clear();
    if (memo)
        slAddTextLines(memo->toPlainText(), list);
}

void meSLToMemo(const StringList& list, QPlainTextEdit* memo) {
    meSetLines(memo, list.lines());
}

void meBeginUpdate(QPlainTextEdit* memo) {
    if (memo)
        memo->setUpdatesEnabled(false);
}

void meEndUpdate(QPlainTextEdit* memo) {
    if (memo)
        memo->setUpdatesEnabled(true);
}

void meCaretToStart(QPlainTextEdit* memo) {
    if (!memo)
        return;
    if (!meLines(memo).isEmpty()) {
        QTextCursor c = memo->textCursor();
        c.clearSelection();
        c.movePosition(QTextCursor::Start);
        memo->setTextCursor(c);
    }
    fmSetFocus(memo);
}

void meInsertAtCaret(QPlainTextEdit* memo, const QString& text) {
    if (!memo)
        return;
    fmSetFocus(memo);
    memo->insertPlainText(text);
}

void meDeleteLeadingBlankLines(QPlainTextEdit* memo) {
    QStringList lines = meLines(memo);
    const qsizetype before = lines.size();
    while (!lines.isEmpty() && stBlank(lines.first()))
        lines.removeFirst();
    if (lines.size() != before)
        meSetLines(memo, lines);
}

void meDeleteTrailingBlankLines(QPlainTextEdit* memo) {
    QStringList lines = meLines(memo);
    const qsizetype before = lines.size();
    while (!lines.isEmpty() && stTrim(lines.last()).isEmpty())
        lines.removeLast();
    if (lines.size() != before)
        meSetLines(memo, lines);
}

void meTrimBlankLines(QPlainTextEdit* memo) {
    meDeleteLeadingBlankLines(memo);
    meDeleteTrailingBlankLines(memo);
}

void meInsertBlankLinesAtTop(QPlainTextEdit* memo, int count) {
    if (!memo)
        return;
    for (int i = 0; i < count; ++i) {
        meCaretToStart(memo);
        QTextCursor c(memo->document());
        c.movePosition(QTextCursor::Start);
        c.insertText(QStringLiteral("\n"));  // a new, empty first line
        meInsertAtCaret(memo, QStringLiteral("\n"));
        meCaretToStart(memo);
    }
}
