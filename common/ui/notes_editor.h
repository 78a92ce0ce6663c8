#pragma once
// The notes editor (TEditMemoFm): a modal dialog around one memo that puts a
// date or date-and-time stamp at the top when it opens, inserts stamps and
// stock phrases at the caret, and prints the notes. The caller sets the
// inputs, shows it modally and, after OK, reads the memo's lines (meLines).

#include "common/program_records.h"
#include "common/text/text_limits.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>

class QGroupBox;
class QPushButton;

enum class TedAddDateTime { edAddDateTime, edAddDate, edAddNothing };
using enum TedAddDateTime;

// A plain-text memo that refuses typing and pasting beyond a length, with a beep.
class LimitedPlainTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit LimitedPlainTextEdit(QWidget* parent = nullptr);
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }  // 0: no limit

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether replacing the selection with `added` characters stays in the limit.
    bool fits(qsizetype added) const;
    int m_maxLength = 0;
};

class TEditMemoFm : public QDialog {
    Q_OBJECT
public:
    // The memo limit, counted as the database counts it (slMemoLength).
    static constexpr int MaxNotesLength = slMaxMemoLength;

    explicit TEditMemoFm(QWidget* parent = nullptr);

    QGroupBox* InsertGB = nullptr;
    QPushButton* PhraseBtn = nullptr;
    QPushButton* DateBtn = nullptr;
    QPushButton* DateTimeBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    LimitedPlainTextEdit* Memo = nullptr;

    QString FPhrasesPF;        // blank: the Insert group is hidden
    QString FDefaultPhrases;   // phrases between ";" for an empty phrase list
    TmeLineSpacing FLineSpacing = meSingleSpace;
    TedAddDateTime FAddDateTime = edAddNothing;
    QString FNick;
    QString FStampStr;  // the last stamp inserted

    // "Mar 4, 21 Ann: " and "Mar 4, 21 3:05p Ann: ".
    QString dateStamp() const;
    QString dateTimeStamp() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void insertStamp(const QString& stamp);
    void phraseClick();
    void printClick();
    void okClick();
    bool FFormShown = false;
};

// The notes editor on the lines; True on OK with lines the notes.
bool edEditNotes(QStringList& lines, const QString& phrasesPF, const QString& defaultPhrases,
                 TmeLineSpacing lineSpacing, TedAddDateTime addDateTime, const QString& nick);
