#pragma once
// Memo routines (prefix me) on QPlainTextEdit: the standard font, filling line
// by line, lines to and from string lists, trimming blank lines and inserting
// at the caret. A memo's lines are its text blocks; an empty memo has none.

#include "common/text/string_list.h"

#include <QString>
#include <QStringList>

class QPlainTextEdit;

// The memo's lines (none for an empty memo).
QStringList meLines(const QPlainTextEdit* memo);
void meSetLines(QPlainTextEdit* memo, const QStringList& lines);

// Arial, 13 pixels, set inside meBeginUpdate/meEndUpdate.
void meSetStdFont(QPlainTextEdit* memo);
void meClear(QPlainTextEdit* memo);
// Adds the text as the last line; a memo that wraps words gets it shortened to
// the memo's width with "..." at its end.
void meAddLine(QPlainTextEdit* memo, const QString& text);
// Clears the list and adds the memo's text line by line (slAddTextLines).
void meMemoToSL(StringList& list, const QPlainTextEdit* memo);
void meSLToMemo(const StringList& list, QPlainTextEdit* memo);
void meBeginUpdate(QPlainTextEdit* memo);
void meEndUpdate(QPlainTextEdit* memo);
// When the memo has lines: no selection, caret at the start; then the focus.
void meCaretToStart(QPlainTextEdit* memo);
// Focus, then the text inserted at the caret.
void meInsertAtCaret(QPlainTextEdit* memo, const QString& text);
// First lines removed while blank (stBlank: a lone "," or "." is blank too).
void meDeleteLeadingBlankLines(QPlainTextEdit* memo);
// Last lines removed while empty after trimming spaces.
void meDeleteTrailingBlankLines(QPlainTextEdit* memo);
void meTrimBlankLines(QPlainTextEdit* memo);
// Count times: an empty first line and a line break at the caret, caret at the start.
void meInsertBlankLinesAtTop(QPlainTextEdit* memo, int count);
