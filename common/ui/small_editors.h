#pragma once
// The small string editors: the one-string dialog (TEditOneStringFm), the
// two-string dialog (TEditTwoStringsFm) and the ordered string-list editor
// (TEdPickFm), which keeps its lines in a text file. Each is opened by one
// entry routine that creates it, fills it, shows it modally, copies the result
// back on OK and frees it. Every box filters what is typed by its edit mode
// (common/ui/edit_binding.h), and OK runs the focused box's exit first.

#include "common/forms/edit_modes.h"
#include "common/program_records.h"
#include "common/text/string_list.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

enum class TedAllowBlank { edAllowBlank, edNotAllowBlank };
using enum TedAllowBlank;
enum class TedEditPick { eddPick, eddEdit, eddPickEdit };
using enum TedEditPick;

class TEditOneStringFm : public QDialog {
    Q_OBJECT
public:
    explicit TEditOneStringFm(QWidget* parent = nullptr);
    void setup(const QString& caption, const QString& prompt, const QString& value, int maxLength, TEdMode mode);
    QString value() const;

    QLabel* EditFldDescLbl = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int FFld1Len = 0;
    TEdMode FFld1Type = edStr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void okClick();
};

class TEditTwoStringsFm : public QDialog {
    Q_OBJECT
public:
    explicit TEditTwoStringsFm(QWidget* parent = nullptr);

    QLabel* Lbl1 = nullptr;
    QLabel* Lbl2 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    int FField1Len = 0;
    int FField2Len = 0;
    TEdMode FField1Type = edStr;
    TEdMode FField2Type = edStr;
    TedAllowBlank FAllow1Blank = edAllowBlank;
    TedAllowBlank FAllow2Blank = edAllowBlank;

    // Binds both boxes to their modes (after the fields are set).
    void bindBoxes();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void okClick();
};

class TEdPickFm : public QDialog {
    Q_OBJECT
public:
    explicit TEdPickFm(QWidget* parent = nullptr);

    QListWidget* ListBox = nullptr;
    QLabel* ListBoxLbl = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* UpBtn = nullptr;
    QPushButton* DnBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    TslSort FslSort = slNotSort;
    StringList FSL;
    QString FItemDesc;
    int FMaxLines = 1000;
    int FMaxLineLen = 0;
    TEdMode FFieldType = edStr;
    TedEditPick FEditPick = eddPickEdit;
    QString FStartAtStr;
    bool FEdited = false;
    bool FCleared = false;

    // The list-box text of the selected line; empty when none.
    QString chosen() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillListBox();
    int selectedIndex() const;
    // Blank and duplicate lines are refused with a message; skip is the line edited.
    bool lineOk(const QString& line, int skip) const;
    void addClick();
    void editClick();
    void deleteClick();
    void moveClick(int by);
    void clearClick();
    void okClick();
    void doubleClick();
    bool FFormShown = false;
};

// True on OK; value is then the typed text trimmed of codes 0 to 32 at both ends.
bool edEditOneString(const QString& caption, const QString& prompt, QString& value, int maxLength, TEdMode mode);
// True on OK; both values trimmed. A box that may not be blank keeps the
// dialog open with '"<its label>" can't be blank.'.
bool edEditTwoStrings(const QString& caption, const QString& label1, QString& value1, int maxLength1,
                      TEdMode mode1, TedAllowBlank allowBlank1, const QString& label2, QString& value2,
                      int maxLength2, TEdMode mode2, TedAllowBlank allowBlank2);
// The list of the file pf (the default items, up to 21 of those between ";",
// when it is missing or empty) in the list editor; True on OK with chosen the
// selected line's name part (empty after Clear, or after OK with no line
// selected once the list was changed). A changed list is written back to pf,
// an empty one as an empty file; an unchanged one is not rewritten.
bool edEditPickFilePrim(TslSort sort, TedEditPick editPick, const QString& pf, QString& chosen,
                        const QString& itemDesc, const QString& defaultItems, int maxLines, int maxLineLen,
                        TEdMode fieldType);
bool edSelectFromPickFile(TedEditPick editPick, const QString& pf, QString& chosen, const QString& itemDesc,
                          const QString& defaultItems, int maxLines, int maxLineLen, TEdMode fieldType);
