/*
 * Works on the QTextEdit a caller passes in and keeps no state of its own: what lasts between
 * calls is the editor's current character format. The line routines read that format, write with
 * it and put it back, so a caller sets a format once and adds many lines. Loading and saving go
 * through whole files, as plain text or HTML. HelpBrowser is an editor set up by the same
 * routines.
 */
#include "common/ui/rich_text.h"

#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/ui/form_helpers.h"

#include <QFile>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// The editor repaints once when the bracket ends.
class UpdateBracket {
public:
    // The earlier setting is remembered rather than assumed to be on, so an editor the caller has
    // already frozen stays frozen after the bracket.
    explicit UpdateBracket(QTextEdit* e) : m_editor(e), m_was(e->updatesEnabled()) { e->setUpdatesEnabled(false); }
    ~UpdateBracket() { m_editor->setUpdatesEnabled(m_was); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

private:
    QTextEdit* m_editor;
    bool m_was;
};

QTextCharFormat stdFormat() {
    QTextCharFormat f;
    f.setFont(fmArialFont(14));
    return f;
}

// When the file can't be opened, text is left untouched; the callers test the result before using
// it.
bool readText(const QString& pf, QString& text) {
    QFile f(pf);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    text = fiDecodeText(f.readAll());
    return true;
}

}  // namespace

void reAddLn(QTextEdit* editor, const QString& text) {
    if (!editor)
        return;
    const QTextCharFormat format = editor->currentCharFormat();
    // A separate cursor at the end does the writing, so text the user has selected is not
    // replaced.
    QTextCursor c(editor->document());
    c.movePosition(QTextCursor::End);
    c.insertText(text, format);
    c.insertBlock(c.blockFormat(), format);
    editor->setTextCursor(c);
    // Moving the editor's cursor can change its current format, so it is set again for the next
    // line.
    editor->setCurrentCharFormat(format);
}

void reAddIndentedLn(QTextEdit* editor, const QString& text) { reAddLn(editor, QStringLiteral("    ") + text); }

void reAddBoldLnPrim(QTextEdit* editor, const QString& text, quint32 argb) {
    if (!editor)
        return;
    UpdateBracket bracket(editor);
    const QTextCharFormat before = editor->currentCharFormat();
    QTextCharFormat bold = before;
    bold.setForeground(QColor::fromRgba(argb));
    bold.setFontWeight(QFont::Bold);
    // reAddLn() takes its format from the editor, so the bold one is put in force just for that
    // call.
    editor->setCurrentCharFormat(bold);
    reAddLn(editor, text);
    editor->setCurrentCharFormat(before);
}

void reAddBoldLn(QTextEdit* editor, const QString& text, quint32 argb) { reAddBoldLnPrim(editor, text, argb); }

void reSetStdFont(QTextEdit* editor) {
    if (!editor)
        return;
    UpdateBracket bracket(editor);
    editor->setFont(fmArialFont(14));
    editor->document()->setDefaultFont(fmArialFont(14));
    // Merging changes the font properties only; a text colour in force stays.
    editor->mergeCurrentCharFormat(stdFormat());
}

void reClear(QTextEdit* editor) {
    if (!editor)
        return;
    UpdateBracket bracket(editor);
    // QTextEdit::clear() can reset the current format, so it is saved first.
    const QTextCharFormat format = editor->currentCharFormat();
    editor->clear();
    editor->setCurrentCharFormat(format);
}

void reInitEditor(QTextEdit* editor) {
    if (!editor)
        return;
    {
        UpdateBracket bracket(editor);
        editor->setReadOnly(true);
        QPalette pal = editor->palette();
        pal.setColor(QPalette::Base, QColor::fromRgba(0xFFFFFFFFu));
        editor->setPalette(pal);
        editor->setFocusPolicy(Qt::NoFocus);
        editor->viewport()->setCursor(Qt::ArrowCursor);
        editor->setEnabled(true);
    }
    // The font comes before the clearing, because reClear() carries the current format over into
    // the empty editor.
    reSetStdFont(editor);
    reClear(editor);
}

void reMakeWritable(QTextEdit* editor) {
    if (!editor)
        return;
    editor->setReadOnly(false);
    editor->setTextInteractionFlags(Qt::TextEditorInteraction);
    editor->setFocusPolicy(Qt::StrongFocus);
    editor->viewport()->setCursor(Qt::IBeamCursor);
}

bool reLoadFromTextFile(QTextEdit* editor, const QString& pf) {
    if (!editor)
        return false;
    QString text;
    const bool ok = readText(pf, text);
    editor->setPlainText(ok ? text : QString());
    return ok;
}

bool reLoadFromRichFile(QTextEdit* editor, const QString& pf) {
    if (!editor)
        return false;
    QString text;
    const bool ok = readText(pf, text);
    if (ok)
        editor->setHtml(text);
    else
        editor->clear();
    return ok;
}

bool reSaveToTempHelpFile(QTextEdit* editor, THelpBlobIs kind, QString& pf) {
    // pf is set before anything can fail, so the caller has the path even when the result is
    // false.
    pf = paGetTempHelpPFFromHelpBlobIs(kind);
    if (!editor || !fiCreateDir(pf, viShowMsg))
        return false;
    const QString text = kind == cfHelpBlobIsRte ? editor->document()->toHtml() : editor->toPlainText();
    return fiSaveTextToFile(pf, text);
}

void reConvertToPlainText(QTextEdit* editor) {
    if (!editor)
        return;
    // The text must be read before the editor is cleared.
    const QString text = editor->toPlainText();
    reClear(editor);
    editor->setCurrentCharFormat(stdFormat());
    editor->setPlainText(text);
    QTextCursor all(editor->document());
    all.select(QTextCursor::Document);
    // setCharFormat() replaces formats instead of merging, so colours and links go too; the line
    // after it covers text added later.
    all.setCharFormat(stdFormat());
    editor->setCurrentCharFormat(stdFormat());
}

void reLoadFromSL(const StringList& sl, QTextEdit* editor) {
    // There is no line break after the last line: "a" and "b" become "a\nb".
    if (editor)
        editor->setPlainText(sl.lines().join(QLatin1Char('\n')));
}

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
    reInitEditor(this);
}

// Images and style sheets a page refers to get an invalid value, whatever their type or address.
QVariant HelpBrowser::loadResource(int, const QUrl&) { return QVariant(); }
