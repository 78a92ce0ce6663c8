#pragma once
// Rich-text routines (prefix re) on QTextEdit: adding lines and bold coloured
// headings, the standard font, clearing, a read-only display state, and the
// temporary help files.
//
// The program's rich format (cfHelpBlobIsRte, "Help.rte", "OpeningFm.rte") is
// Qt rich text: the HTML of QTextDocument::toHtml(), stored as UTF-8 and read
// back with setHtml(). Plain texts (cfHelpBlobIsTxt, "Help.txt") are UTF-8.
// Colours are 32-bit ARGB values (0xFF008000 green).

#include "common/program_records.h"
#include "common/text/string_list.h"

#include <QString>
#include <QTextBrowser>

class QTextEdit;

// Adds the text at the end in the editor's current character format, then a
// line break.
void reAddLn(QTextEdit* editor, const QString& text);
// reAddLn of the text after four spaces.
void reAddIndentedLn(QTextEdit* editor, const QString& text);
// A bold line in the colour; the format in force before comes back afterwards.
void reAddBoldLnPrim(QTextEdit* editor, const QString& text, quint32 argb);
void reAddBoldLn(QTextEdit* editor, const QString& text, quint32 argb);
// Arial, 14 pixels.
void reSetStdFont(QTextEdit* editor);
void reClear(QTextEdit* editor);
// Read-only, white background, no tab stop, arrow cursor, enabled; the
// standard font; empty.
void reInitEditor(QTextEdit* editor);
// An editor the user types in: writable, takes the keyboard focus from a
// click or Tab, text cursor. The font and content stay as they are.
void reMakeWritable(QTextEdit* editor);
// Loads a UTF-8 text file as plain text (an unreadable file empties the editor).
bool reLoadFromTextFile(QTextEdit* editor, const QString& pf);
// Loads a file of the program's rich format.
bool reLoadFromRichFile(QTextEdit* editor, const QString& pf);
// pf := the temporary help file of the kind ("Help.txt" or "Help.rte"); the
// editor's text is written there as plain text or in the rich format.
bool reSaveToTempHelpFile(QTextEdit* editor, THelpBlobIs kind, QString& pf);
// The same characters without any formatting.
void reConvertToPlainText(QTextEdit* editor);
// The editor shows the list's lines as plain text (none for an empty list).
void reLoadFromSL(const StringList& sl, QTextEdit* editor);

// The viewer of written help: read-only, initialised as above, and it follows
// no link and loads no outside resource itself (its owner handles
// anchorClicked).
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);
    QVariant loadResource(int type, const QUrl& name) override;
};
