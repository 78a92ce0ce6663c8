/*
 * Runs the modal dialogs in which the user chooses a person or keyword, or assigns one to a
 * property and maintains the table behind the list. An Execute routine hands its text to
 * executeEntryForm, which puts it into FEntry, runs the form and copies FEntry back on Select. The
 * list is loaded when the form first shows, so FEntry and FPropName must be set between
 * construction and exec. Adding, renaming and deleting write to the table and then call refresh,
 * which rebuilds the list and reselects FEntry. The two kinds differ just in the TEntryKindTexts
 * record the form refers to.
 */
#include "app/person_keyword_dialogs.h"

#include "common/forms/edit_modes.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/text/text_prims.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/form_sizing.h"
#include "common/ui/list_helpers.h"
#include "common/ui/small_editors.h"
#include "database/db_row.h"
#include "database/keywords_people.h"
#include "database/sel_lists.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int kNameLength = 35;

// Built on first use: the pseudo-entries are texts of another file.
const TEntryKindTexts& personTexts() {
    // The values are matched to the fields of TEntryKindTexts by position alone, so two
    // neighbouring captions swapped would still compile. A table built at program start could copy
    // kAllPeopleEntry before its own file had constructed it.
    static const TEntryKindTexts texts{
    "TcfSelPersonFm",
    "TcfEdPersonFm",
    "Select Person",
    "Select Person",
    "Select the Person whose properties you want to view.",
    "Select the Person you wish to assign to",
    kAllPeopleEntry,
    kNoPersonEntry,
    "New Person",
    "Person's Name",
    "Edit Person",
    LoadPersonSelList,
    AddPersonNoID,
    DeletePerson,
    RenamePerson,
    };
    return texts;
}

const TEntryKindTexts& keywordTexts() {
    static const TEntryKindTexts texts{
    "TcfSelKeywordFm",
    "TcfEdKeywordFm",
    "Select Keyword",
    "Select Keyword",
    "Select the Keyword of properties to view.",
    "Select the Keyword you wish to assign to",
    kAllKeywordsEntry,
    kNoKeywordEntry,
    "New Keyword",
    "New Keyword",
    "Edit Keyword",
    LoadKeywordSelList,
    AddKeywordNoID,
    DeleteKeyword,
    RenameKeyword,
    };
    return texts;
}

QLabel* makeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps a property name that contains something like <b> from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// Creates the form with the application's window as owner, shows it modally
// and frees it; the chosen text on Select.
template <typename Form, typename Setup>
bool executeEntryForm(TEntryKind kind, QString& entry, Setup setup) {
    // The busy state begun here ends in showEvent, once the entries are loaded.
    viBusyOn();
    Form fm(kind, QApplication::activeWindow());
    // FEntry and whatever setup stores must be in place before exec, because the first show reads
    // them.
    fm.FEntry = entry;
    setup(fm);
    // Cancel and Close end with 2 and Escape with 0; neither is Accepted (1), so the caller's text
    // stays as it was.
    if (fm.exec() != QDialog::Accepted)
        return false;
    entry = fm.FEntry;
    return true;
}

}  // namespace

const TEntryKindTexts& entryKindTexts(TEntryKind kind) {
    // Both records are function-local statics, so a form can hold the reference in m_texts for its
    // whole life.
    return kind == TEntryKind::Person ? personTexts() : keywordTexts();
}

// --- The shared list ---------------------------------------------------------------

TcfEntryListFm::TcfEntryListFm(TEntryKind kind, bool editing, QWidget* parent)
    : QDialog(parent), m_texts(entryKindTexts(kind)), m_editing(editing) {
    setObjectName(QString::fromLatin1(editing ? m_texts.editFormName : m_texts.chooseFormName));
    setWindowTitle(QString::fromLatin1(editing ? m_texts.editCaption : m_texts.chooseCaption));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    m_body = frame.body;
    LB = new QListWidget(frame.bgPanel);
    LB->setObjectName(QStringLiteral("LB"));
    EditSelLbl1 = makeLabel(frame.bgPanel, QStringLiteral("EditSelLbl1"));
    EditSelLbl1->setText(QString::fromUtf8(editing ? m_texts.editLabel : m_texts.chooseLabel));
    // The derived constructors add LB and the button rows themselves, since the editing form puts
    // a second label between this one and the list.
    m_body->addWidget(EditSelLbl1);
    SelectBtn = makeDialogButton(frame.bgPanel, QStringLiteral("SelectBtn"), QStringLiteral("    Select"),
                                 QStringLiteral("OK"));
    SelectBtn->setDefault(true);
    CancelBtn = editing ? makeDialogButton(frame.bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("   Close"),
                                           QStringLiteral("Close"))
                        : makeDialogButton(frame.bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("     Cancel"),
                                           QStringLiteral("Cancel"));
    connect(SelectBtn, &QPushButton::clicked, this, &TcfEntryListFm::selectClick);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(2); });
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { selectClick(); });
}

void TcfEntryListFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading waits for the first show because FEntry is not yet set during construction, and a
    // virtual call from the base constructor would not reach the overrides of TcfEdEntryFm. A
    // later show keeps the list as it is.
    if (!m_shown) {
        m_shown = true;
        firstShow();
    }
    viBusyOff();
}

void TcfEntryListFm::selectClick() {
    FEntry = lbGetSelectedStr(LB);
    // Callers get "" instead of the displayed pseudo-entry. The way back fits: "" passed in
    // matches no entry, so refresh selects the first one, and Select gives "" again.
    if (FEntry == pseudoEntry())
        FEntry.clear();
    done(QDialog::Accepted);
}

void TcfEntryListFm::refresh() {
    m_texts.loadList(m_editing ? 0 : 1, FEntrySL);
    lbBeginUpdate(LB);
    lbClear(LB);
    for (int i = 0; i < FEntrySL.count(); ++i)
        lbAddStr(LB, FEntrySL[i]);
    lbEndUpdate(LB);
    // Clearing the list dropped the selection. FEntry is looked up by its text, not its row,
    // because an added or renamed entry can move the others.
    lbSelectStr(LB, FEntry);
    if (LB->currentRow() < 0)
        lbSelectFirst(LB);
    updateButtons();
}

// --- Choosing ----------------------------------------------------------------------

TcfSelEntryFm::TcfSelEntryFm(TEntryKind kind, QWidget* parent) : TcfEntryListFm(kind, false, parent) {
    body()->addWidget(LB);
    addButtonRow(body(), {SelectBtn, CancelBtn});
    fmSizeDialog(this, QSize(360, 420));
}

// --- Assigning and editing ---------------------------------------------------------

TcfEdEntryFm::TcfEdEntryFm(TEntryKind kind, QWidget* parent) : TcfEntryListFm(kind, true, parent) {
    // The base constructor made LB on the background panel; the extra controls need that same
    // parent.
    QWidget* panel = LB->parentWidget();
    EditSelLbl2 = makeLabel(panel, QStringLiteral("EditSelLbl2"));
    EditBtn = makeDialogButton(panel, QStringLiteral("EditBtn"), QStringLiteral("Edit"), QStringLiteral("Edit"));
    AddBtn = makeDialogButton(panel, QStringLiteral("AddBtn"), QStringLiteral(" Add"), QStringLiteral("Add"));
    DeleteBtn = makeDialogButton(panel, QStringLiteral("DeleteBtn"), QStringLiteral("     Delete"), QStringLiteral("Delete"));
    connect(EditBtn, &QPushButton::clicked, this, &TcfEdEntryFm::editClick);
    connect(AddBtn, &QPushButton::clicked, this, &TcfEdEntryFm::addClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TcfEdEntryFm::deleteClick);
    // Edit and Delete follow the selected row. The connection comes after both buttons exist, as
    // updateButtons uses their pointers.
    connect(LB, &QListWidget::currentRowChanged, this, [this] { updateButtons(); });
    body()->addWidget(EditSelLbl2);
    body()->addWidget(LB);
    addButtonRow(body(), {SelectBtn, EditBtn, AddBtn, DeleteBtn});
    addButtonRow(body(), {CancelBtn});
    fmSizeDialog(this, QSize(460, 460));
}

void TcfEdEntryFm::firstShow() {
    // This override replaces the base version, so it has to load the list itself.
    refresh();
    // Finishes the sentence begun in EditSelLbl1: for a property named Oak House the second label
    // reads "Oak House". with quotes and full stop.
    EditSelLbl2->setText(QLatin1Char('"') + FPropName + QStringLiteral("\"."));
}

void TcfEdEntryFm::updateButtons() {
    // An empty list leaves nothing to edit or delete, and the "none" entry stands for no
    // assignment, not for a row that can be changed.
    const bool real = !lbIsEmpty(LB) && lbGetSelectedStr(LB) != texts().noneEntry;
    EditBtn->setEnabled(real);
    DeleteBtn->setEnabled(real);
}

void TcfEdEntryFm::addClick() {
    QString typed;
    if (!edEditOneString(QString::fromUtf8(texts().addCaption), QString::fromUtf8(texts().addPrompt), typed,
                         kNameLength, edCapFirstWord))
        return;
    // Compared as it will be stored, so that "Bob " is the "Bob" already there.
    const QString name = dbStoredTextForm(typed);
    // A blank name, or one that matches the "none" entry, is dropped without a message.
    if (stBlank(name) || stSameText(stTrim(name), texts().noneEntry))
        return;
    if (FEntrySL.contains(name)) {
        viInfo(name + QStringLiteral(" already exists."));
        return;
    }
    // Setting FEntry first makes refresh select the new entry.
    FEntry = name;
    texts().add(name);
    refresh();
}

void TcfEdEntryFm::editClick() {
    const QString old = lbGetSelectedStr(LB);
    const QString refusal = QStringLiteral("You can't edit ") + texts().noneEntry;
    // Tested here as well as through the disabled button, because editClick is public and can be
    // called directly.
    if (old == texts().noneEntry) {
        viInfo(refusal);
        return;
    }
    QString typed = old;
    if (!edEditOneString(QString::fromUtf8(texts().renameCaption), QString(), typed, kNameLength, edCapFirstWord))
        return;
    const QString name = dbStoredTextForm(typed);
    // An unchanged name must leave before the duplicate test, which would otherwise find the entry
    // itself and report that it already exists.
    if (stBlank(name) || stSameText(stTrim(name), stTrim(old)))
        return;
    if (FEntrySL.contains(name)) {
        viInfo(name + QStringLiteral(" already exists."));
        return;
    }
    if (stSameText(stTrim(name), texts().noneEntry)) {
        viInfo(refusal);
        return;
    }
    // FEntry takes the new name, since the old one is gone from the list after the rename and
    // refresh would fall back to the first entry.
    FEntry = name;
    texts().rename(old, name);
    refresh();
}

void TcfEdEntryFm::deleteClick() {
    const QString name = lbGetSelectedStr(LB);
    if (name == texts().noneEntry) {
        viInfo(QStringLiteral("You can't delete ") + texts().noneEntry);
        return;
    }
    if (!viAskDeleteTwice(name))
        return;
    texts().remove(name);
    // FEntry is not changed by a deletion. If the dialog was opened with "Ann" and "Bob" is
    // deleted, the selection returns to "Ann"; if "Ann" herself is deleted, it goes to the first
    // entry.
    refresh();
}

// --- Entry routines ----------------------------------------------------------------

bool ExecuteSelPerson(QString& person) {
    return executeEntryForm<TcfSelEntryFm>(TEntryKind::Person, person, [](TcfSelEntryFm&) {});
}

bool ExecuteSelKeyword(QString& keyword) {
    return executeEntryForm<TcfSelEntryFm>(TEntryKind::Keyword, keyword, [](TcfSelEntryFm&) {});
}

bool ExecuteEdPerson(const QString& propName, QString& person) {
    // The setup runs inside this call, so capturing propName by reference is enough.
    return executeEntryForm<TcfEdEntryFm>(TEntryKind::Person, person,
                                          [&](TcfEdEntryFm& fm) { fm.FPropName = propName; });
}

bool ExecuteEdKeyword(const QString& propName, QString& keyword) {
    return executeEntryForm<TcfEdEntryFm>(TEntryKind::Keyword, keyword,
                                          [&](TcfEdEntryFm& fm) { fm.FPropName = propName; });
}
