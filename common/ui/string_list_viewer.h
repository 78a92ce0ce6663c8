#pragma once
// The string-list viewer (TShowSLFm): a modal window that shows lines in a
// read-only, word-wrapping memo under a header line, optionally numbered and
// with each line's number from the list appended, with Close and Print (or OK
// and Cancel). Print hands the memo's lines to the report writer (PrintSL of
// common/services.h) with the window's caption as title.

#include "common/program_records.h"
#include "common/text/string_list.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

enum class THowShowSL { ShowOkCancel, ShowClosePrint, ShowPrintOkCancel };
using enum THowShowSL;
enum class TShowLineCount { NotShowLineCount, ShowLineCountBase0, ShowLineCountBase1 };
using enum TShowLineCount;

class TShowSLFm : public QDialog {
    Q_OBJECT
public:
    // The design size of the client area.
    static constexpr int DesignWidth = 627;
    static constexpr int DesignHeight = 539;

    explicit TShowSLFm(QWidget* parent = nullptr);

    // Set before the first showing.
    THowShowSL FHowShowSL = ShowClosePrint;
    TShowLineCount FShowLineCount = NotShowLineCount;
    QString FDesc;
    QString FFormCaption;
    const StringList* FSL = nullptr;
    bool FShowIntObj = false;

    bool result() const { return FResult; }

    // The memo line of list line i as the window shows it.
    static QString memoLine(const StringList& sl, int i, TShowLineCount count, bool showIntObj);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void okClick();
    void cancelClick();
    void printClick();

    QLabel* HeaderLbl = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    bool FResult = false;
    bool FFormShown = false;
};

// Shows the list; an empty one is reported first ("ShowStringList, SL.Count =
// 0") and still shown. Returns whether the window closed with OK or Close.
bool ShowStringList(THowShowSL how, const QString& caption, const QString& desc, const StringList& sl, TviBeep beep,
                    bool showIntObj, TShowLineCount showLineCount);

// The list with Close and Print, no numbers; then the busy cursor goes.
bool slShowSL(const QString& caption, const QString& desc, const StringList& sl, TviBeep beep);
bool slShowSLCaption(const StringList& sl, const QString& caption);  // no header, with the bell
bool slShowSLBeep(const StringList& sl, const QString& caption);     // the bell first, no header
// The non-blank texts.
bool slShowArr(const QString& caption, const QString& desc, const QStringList& texts, TviBeep beep);

// Puts the viewer on the string-list hook of common/common_hooks.h.
void installStringListViewer();
