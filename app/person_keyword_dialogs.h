#pragma once
// The person and keyword dialogs. The choosing dialog picks the person or
// keyword whose properties the property list shows; the editing dialog picks
// the one to assign to a property and adds, renames and deletes entries of
// the table. Both are one design for the two tables, driven by a table of
// their differences (captions, first entries, refusals, table routines).
//
// Table changes are written at once and stay when the dialog is closed.

#include "common/text/string_list.h"

#include <QDialog>
#include <QString>

class QBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;

enum class TEntryKind { Person, Keyword };

// What differs between the person and the keyword dialogs.
struct TEntryKindTexts {
    const char* chooseFormName;  // object name of the choosing dialog
    const char* editFormName;    // object name of the editing dialog
    const char* chooseCaption;
    const char* editCaption;
    const char* chooseLabel;
    const char* editLabel;
    QString allEntry;   // first entry when choosing
    QString noneEntry;  // first entry when assigning
    const char* addCaption;
    const char* addPrompt;
    const char* renameCaption;
    void (*loadList)(int flag, StringList& list);
    bool (*add)(const QString& name);
    bool (*remove)(const QString& name);
    bool (*rename)(const QString& oldName, const QString& newName);
};

const TEntryKindTexts& entryKindTexts(TEntryKind kind);

// The frame, list box, selection and Cancel / Close button both dialogs share.
class TcfEntryListFm : public QDialog {
    Q_OBJECT
public:
    const TEntryKindTexts& texts() const { return m_texts; }
    // The chosen entry: on Select, the selected text ("" for the pseudo-entry).
    QString FEntry;
    StringList FEntrySL;

    QListWidget* LB = nullptr;
    QLabel* EditSelLbl1 = nullptr;
    QPushButton* SelectBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void selectClick();

protected:
    TcfEntryListFm(TEntryKind kind, bool editing, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    // Runs once, when the dialog first shows: the entries are loaded.
    virtual void firstShow() { refresh(); }
    // Reloads the entries from the table and selects FEntry (the first entry
    // when it is blank or gone).
    void refresh();
    virtual void updateButtons() {}
    QString pseudoEntry() const { return m_editing ? m_texts.noneEntry : m_texts.allEntry; }
    // The panel's layout, holding EditSelLbl1 so far.
    QBoxLayout* body() const { return m_body; }

private:
    const TEntryKindTexts& m_texts;
    bool m_editing;
    bool m_shown = false;
    QBoxLayout* m_body = nullptr;
};

class TcfSelEntryFm : public TcfEntryListFm {
    Q_OBJECT
public:
    explicit TcfSelEntryFm(TEntryKind kind, QWidget* parent = nullptr);
};

class TcfEdEntryFm : public TcfEntryListFm {
    Q_OBJECT
public:
    explicit TcfEdEntryFm(TEntryKind kind, QWidget* parent = nullptr);

    QString FPropName;
    QLabel* EditSelLbl2 = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;

    void addClick();
    void editClick();
    void deleteClick();

protected:
    void firstShow() override;
    void updateButtons() override;
};

// True on Select with the chosen text ("" for all people / keywords); the
// text passed in is preselected.
bool ExecuteSelPerson(QString& person);
bool ExecuteSelKeyword(QString& keyword);
// True on Select with the chosen text ("" for nobody / no keyword); the
// property's name is shown in the dialog.
bool ExecuteEdPerson(const QString& propName, QString& person);
bool ExecuteEdKeyword(const QString& propName, QString& keyword);
