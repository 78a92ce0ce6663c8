/*
 * Three modal dialogs for small texts: one string, a pair of strings, and a list of lines kept in
 * a file. The ed... functions run them: each turns the busy state on, builds the dialog on the
 * stack, fills it, runs exec() and hands results back only if it was accepted; showEvent() turns
 * the busy state off once the window appears. The list dialog uses the one-string dialog to add or
 * change a line. It works on its own list, FSL, and refills the list box after a change, so a row
 * number serves as an index into FSL. The file is written only after the dialog has been accepted
 * with changes.
 */
#include "common/ui/small_editors.h"

#include "common/files/files.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "common/files/path_texts.h"
#include "common/text/text_prims.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/form_helpers.h"
#include "common/ui/form_sizing.h"
#include "common/ui/list_helpers.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* makeLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Captions come from the caller; as plain text, a "<" in them is shown and not taken for
    // markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QLineEdit* makeEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setFont(fmArialFont(13));
    return e;
}

}  // namespace

// --- One string ------------------------------------------------------------------

TEditOneStringFm::TEditOneStringFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEditOneStringFm"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    EditFldDescLbl = makeLabel(frame.bgPanel, QStringLiteral("EditFldDescLbl"));
    Edit1 = makeEdit(frame.bgPanel, QStringLiteral("Edit1"));
    OKBtn = makeDialogButton(frame.bgPanel, QStringLiteral("OKBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(frame.bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                                 QStringLiteral("Cancel"));
    frame.body->addWidget(EditFldDescLbl);
    frame.body->addWidget(Edit1);
    frame.body->addStretch(1);
    addButtonRow(frame.body, {OKBtn, CancelBtn});
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &TEditOneStringFm::okClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    fmSizeDialog(this, QSize(380, 140));
}

void TEditOneStringFm::setup(const QString& caption, const QString& prompt, const QString& value, int maxLength,
                             TEdMode mode) {
    setWindowTitle(caption);
    // A blank prompt falls back to the caption. TEdPickFm::editClick() relies on this: it passes
    // no prompt and the label shows the item description.
    EditFldDescLbl->setText(stBlank(prompt) ? caption : prompt);
    Edit1->setText(value);
    FFld1Len = maxLength;
    FFld1Type = mode;
    // The binding is given the mode and length, so both fields are set before it is attached.
    EditModeBinding::attach(Edit1, FFld1Type, FFld1Len);
}

QString TEditOneStringFm::value() const { return stTrim(Edit1->text()); }

void TEditOneStringFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Ends the busy state that edEditOneString() began, as the dialog now waits for the user.
    viBusyOff();
    focusCaretToEnd(Edit1);
}

void TEditOneStringFm::okClick() {
    // A false result means the text in the focused box was not accepted, and the dialog stays
    // open.
    if (!commitFocusedEdit(this))
        return;
    OKBtn->setFocus();
    accept();
}

// On Cancel the caller's value is unchanged. On OK it is the trimmed text, which may be empty:
// true does not mean that something was typed, so a caller that needs text must test for it, as
// addClick() does.
bool edEditOneString(const QString& caption, const QString& prompt, QString& value, int maxLength, TEdMode mode) {
    viBusyOn();
    TEditOneStringFm fm;
    fm.setup(caption, prompt, value, maxLength, mode);
    if (fm.exec() != QDialog::Accepted)
        return false;
    value = fm.value();
    return true;
}

// --- Two strings -----------------------------------------------------------------

TEditTwoStringsFm::TEditTwoStringsFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEditTwoStringsFm"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("aScaledLayout"), QStringLiteral("bgPanel"));
    Lbl1 = makeLabel(frame.bgPanel, QStringLiteral("Lbl1"));
    Lbl2 = makeLabel(frame.bgPanel, QStringLiteral("Lbl2"));
    Edit1 = makeEdit(frame.bgPanel, QStringLiteral("Edit1"));
    Edit2 = makeEdit(frame.bgPanel, QStringLiteral("Edit2"));
    OkBtn = makeDialogButton(frame.bgPanel, QStringLiteral("OkBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(frame.bgPanel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                                 QStringLiteral("Cancel"));
    auto* grid = new QGridLayout;
    grid->addWidget(Lbl1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Lbl2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->setColumnStretch(1, 1);
    frame.body->addLayout(grid);
    frame.body->addStretch(1);
    addButtonRow(frame.body, {OkBtn, CancelBtn});
    OkBtn->setDefault(true);
    // Together with the textEdited connection below, this makes OK the default button again
    // whenever Edit2 gets the focus or is typed in, so that Enter there means OK.
    Edit2->installEventFilter(this);
    connect(Edit2, &QLineEdit::textEdited, OkBtn, [this] { OkBtn->setDefault(true); });
    connect(OkBtn, &QPushButton::clicked, this, &TEditTwoStringsFm::okClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    fmSizeDialog(this, QSize(420, 150));
}

// Call it after the type and length fields are set, since they are passed on here;
// edEditTwoStrings() does so just before exec().
void TEditTwoStringsFm::bindBoxes() {
    EditModeBinding::attach(Edit1, FField1Type, FField1Len);
    EditModeBinding::attach(Edit2, FField2Type, FField2Len);
}

void TEditTwoStringsFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    viBusyOff();
    focusCaretToEnd(Edit1);
}

bool TEditTwoStringsFm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit2 && event->type() == QEvent::FocusIn)
        OkBtn->setDefault(true);
    // The event is only observed: it goes on to the base class, and Edit2 still receives its
    // focus.
    return QDialog::eventFilter(watched, event);
}

void TEditTwoStringsFm::okClick() {
    if (!commitFocusedEdit(this))
        return;
    // The label's text names the box in the message, so a label Name is passed on as "Name" with
    // its quotes.
    const auto quoted = [](const QLabel* l) { return u'"' + l->text() + u'"'; };
    // The boxes are checked in order and the first one that fails ends the click, so the user gets
    // one message at a time. A box that may be blank is not checked.
    if (FAllow1Blank == edNotAllowBlank && !edCheckNotBlank(Edit1, quoted(Lbl1)))
        return;
    if (FAllow2Blank == edNotAllowBlank && !edCheckNotBlank(Edit2, quoted(Lbl2)))
        return;
    accept();
}

bool edEditTwoStrings(const QString& caption, const QString& label1, QString& value1, int maxLength1,
                      TEdMode mode1, TedAllowBlank allowBlank1, const QString& label2, QString& value2,
                      int maxLength2, TEdMode mode2, TedAllowBlank allowBlank2) {
    viBusyOn();
    TEditTwoStringsFm fm;
    fm.setWindowTitle(caption);
    fm.Lbl1->setText(label1);
    fm.Lbl2->setText(label2);
    fm.Edit1->setText(value1);
    fm.Edit2->setText(value2);
    fm.FField1Len = maxLength1;
    fm.FField2Len = maxLength2;
    fm.FField1Type = mode1;
    fm.FField2Type = mode2;
    fm.FAllow1Blank = allowBlank1;
    fm.FAllow2Blank = allowBlank2;
    fm.bindBoxes();
    if (fm.exec() != QDialog::Accepted)
        return false;
    // Both values are replaced together after OK; on Cancel neither is touched.
    value1 = stTrim(fm.Edit1->text());
    value2 = stTrim(fm.Edit2->text());
    return true;
}

// --- String-list editor ------------------------------------------------------------

TEdPickFm::TEdPickFm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TEdPickFm"));
    setWindowTitle(QStringLiteral("Edit SL"));
    const DialogFrame frame = makeDialogFrame(this, QStringLiteral("ScaledLayout1"), QStringLiteral("BgPanel"));
    QWidget* panel = frame.bgPanel;
    ListBoxLbl = makeLabel(panel, QStringLiteral("ListBoxLbl"));
    ListBox = new QListWidget(panel);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    NewBtn = makeDialogButton(panel, QStringLiteral("NewBtn"), QStringLiteral("Add"), QStringLiteral("Add"));
    EditBtn = makeDialogButton(panel, QStringLiteral("EditBtn"), QStringLiteral("Edit"), QStringLiteral("Edit"));
    DeleteBtn = makeDialogButton(panel, QStringLiteral("DeleteBtn"), QStringLiteral("Delete"), QStringLiteral("Delete"));
    UpBtn = makeDialogButton(panel, QStringLiteral("UpBtn"), QString(), QStringLiteral("Up"));
    DnBtn = makeDialogButton(panel, QStringLiteral("DnBtn"), QString(), QStringLiteral("Down"));
    ClearBtn = makeDialogButton(panel, QStringLiteral("ClearBtn"), QStringLiteral("Clear"), QStringLiteral("Clear"));
    OkBtn = makeDialogButton(panel, QStringLiteral("OkBtn"), QStringLiteral("&OK"), QStringLiteral("OK"));
    CancelBtn = makeDialogButton(panel, QStringLiteral("CancelBtn"), QStringLiteral("&Cancel"),
                                 QStringLiteral("Cancel"));

    frame.body->addWidget(ListBoxLbl);
    auto* middle = new QHBoxLayout;
    middle->addWidget(ListBox, 1);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {NewBtn, EditBtn, DeleteBtn, UpBtn, DnBtn, ClearBtn})
        side->addWidget(b);
    side->addStretch(1);
    middle->addLayout(side);
    frame.body->addLayout(middle, 1);
    addButtonRow(frame.body, {OkBtn, CancelBtn});

    connect(NewBtn, &QPushButton::clicked, this, &TEdPickFm::addClick);
    connect(EditBtn, &QPushButton::clicked, this, &TEdPickFm::editClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TEdPickFm::deleteClick);
    // The step is added to the selected index: -1 is towards the top of the list, 1 towards the
    // end.
    connect(UpBtn, &QPushButton::clicked, this, [this] { moveClick(-1); });
    connect(DnBtn, &QPushButton::clicked, this, [this] { moveClick(1); });
    connect(ClearBtn, &QPushButton::clicked, this, &TEdPickFm::clearClick);
    connect(OkBtn, &QPushButton::clicked, this, &TEdPickFm::okClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox, &QListWidget::itemDoubleClicked, this, &TEdPickFm::doubleClick);
    fmSizeDialog(this, QSize(440, 420));
}

// Gives the text as the list box shows it, so for a line "Size=10" the result is "Size". The test
// of FCleared is needed because clearClick() empties FSL without refilling the list box, which
// still has its old rows and selection at that point.
QString TEdPickFm::chosen() const {
    const int at = selectedIndex();
    return FCleared || at < 0 ? QString() : ListBox->item(at)->text();
}

int TEdPickFm::selectedIndex() const {
    // The current row counts only when it is selected: a list box that takes
    // the focus makes its first row current without choosing it.
    const QListWidgetItem* item = ListBox->currentItem();
    return item && item->isSelected() ? ListBox->row(item) : -1;
}

void TEdPickFm::fillListBox() {
    lbBeginUpdate(ListBox);
    ListBox->clear();
    for (const QString& line : FSL) {
        // Only the part before the first "=" is shown: "Size=10" appears as "Size", while FSL
        // keeps the whole line. A line without "=" is shown in full.
        const qsizetype eq = line.indexOf(u'=');
        lbAddStr(ListBox, eq < 0 ? line : line.left(eq));
    }
    lbEndUpdate(ListBox);
}

void TEdPickFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The setup runs on the first show only; a repeat would refill the list box and lose the
    // user's selection.
    if (FFormShown)
        return;
    FFormShown = true;
    OkBtn->setDefault(true);
    // Sorting comes before the list box is filled and the start line is looked up, so that both
    // use the final order.
    if (FslSort == slSort)
        FSL.setSorted(true);
    fillListBox();
    // Without a match for FStartAtStr nothing is selected, and OK on an unchanged list then ends
    // as Cancel.
    lbUnselect(ListBox);
    const int start = slIndexOfStartsWith(FStartAtStr, FSL, false);
    if (start >= 0)
        lbSelectIndex(ListBox, start);

    QString title;
    if (FEditPick == eddEdit) {
        title = QStringLiteral("Edit ") + FItemDesc;
        OkBtn->setText(QStringLiteral("&OK"));
    } else {
        // "Select" is not doubled: the description "Font" gives "Select Font", while "Select a
        // font" is used as it stands.
        title = stStartsWith(QStringLiteral("Select"), FItemDesc) ? FItemDesc : QStringLiteral("Select ") + FItemDesc;
        OkBtn->setText(QStringLiteral("&Select"));
    }
    setWindowTitle(title);
    ListBoxLbl->setText(title);
    OkBtn->setFocus();
    const bool editing = FEditPick != eddPick;
    fmSetVisibleArr(editing, {EditBtn, NewBtn, DeleteBtn});
    // Moving lines by hand makes sense only where the list keeps the user's own order, so a sorted
    // list gets no Up and Down.
    fmSetVisibleArr(editing && FslSort == slNotSort, {UpBtn, DnBtn});
    viBusyOff();
}

// skip is the index of the line being edited, so that leaving it unchanged is not reported as a
// duplicate of itself; -1 compares with all lines, for a new one. Whole lines are compared,
// including what follows an "=" and is not shown in the list box.
bool TEdPickFm::lineOk(const QString& line, int skip) const {
    if (stBlank(line)) {
        viInfo(QStringLiteral("Line can't be blank."));
        return false;
    }
    for (int i = 0; i < FSL.count(); ++i)
        if (i != skip && stSameTextTrim(FSL[i], line)) {
            viInfo(u'"' + line + QStringLiteral("\" already exists."));
            return false;
        }
    return true;
}

void TEdPickFm::addClick() {
    if (FSL.count() >= FMaxLines) {
        viInfo(QStringLiteral("The max number of lines is ") + stIntToStr(FMaxLines) + u'.');
        return;
    }
    const QString caption = QStringLiteral("New ") + FItemDesc;
    // Declared outside the loop, so a refused text comes back in the next dialog for the user to
    // correct.
    QString line;
    for (;;) {
        // A blank text ends adding just as Cancel does, without the message lineOk() would give.
        if (!edEditOneString(caption, caption, line, FMaxLineLen, FFieldType) || stBlank(line))
            break;
        FEdited = true;
        if (!lineOk(line, -1))
            continue;
        // The new line goes in front of the selected one: with B selected in A, B, C, adding X
        // gives A, X, B, C. With no selection it goes to the end.
        const int at = selectedIndex();
        if (at < 0)
            FSL.add(line);
        else
            FSL.insert(at, line);
        fillListBox();
        lbSelectStr(ListBox, line);
        break;
    }
    OkBtn->setFocus();
}

void TEdPickFm::editClick() {
    const int at = selectedIndex();
    if (at < 0) {
        // With nothing selected, Edit acts as Add.
        addClick();
        return;
    }
    for (;;) {
        // Read from FSL, so the user edits the whole line and not just the part shown. It is read
        // anew on each pass: after a refusal the dialog starts again from the stored line, unlike
        // in addClick().
        QString line = FSL.line(at);
        if (!edEditOneString(FItemDesc, QString(), line, FMaxLineLen, FFieldType))
            break;
        FEdited = true;
        if (!lineOk(line, at))
            continue;
        FSL.setLine(at, line);
        fillListBox();
        lbSelectIndex(ListBox, at);
        break;
    }
    OkBtn->setFocus();
}

void TEdPickFm::deleteClick() {
    if (FSL.isEmpty()) {
        viInfo(QStringLiteral("There is nothing to delete."));
        return;
    }
    // The last line can't go this way; only clearClick() empties the list.
    if (FSL.count() == 1) {
        viInfo(QStringLiteral("You can't delete the last ") + FItemDesc + u'.');
        return;
    }
    const int at = selectedIndex();
    if (at < 0 || !viAskDelete(ListBox->item(at)->text()))
        return;
    FEdited = true;
    CancelBtn->setEnabled(false);
    FSL.removeAt(at);
    fillListBox();
    // The selection stays at the same index, or moves up one if the last line went. Of three
    // lines, deleting index 1 selects 1 again, the former third line; deleting index 2 leaves two
    // lines, so 1 is selected.
    lbSelectIndex(ListBox, at < FSL.count() ? at : at - 1);
}

void TEdPickFm::moveClick(int by) {
    const int at = selectedIndex();
    const int to = at + by;
    // at needs its own test: with no selection it is -1, and a step of 1 would give 0, a valid
    // target.
    if (at < 0 || to < 0 || to >= FSL.count())
        return;
    FSL.exchange(at, to);
    fillListBox();
    lbSelectIndex(ListBox, to);
    FEdited = true;
}

void TEdPickFm::clearClick() {
    if (!viAskDeleteTwice(QStringLiteral("Delete all items and close the window")))
        return;
    FSL.clear();
    // Tells chosen() to return nothing and edEditPickFilePrim() to save the empty list. Accepting
    // closes the window at once, so the list box is not refilled.
    FCleared = true;
    accept();
}

void TEdPickFm::okClick() {
    // With no line selected an edited list is still kept (nothing is chosen);
    // an unchanged one ends as Cancel.
    if (selectedIndex() >= 0 || FEdited)
        accept();
    else
        reject();
}

void TEdPickFm::doubleClick() {
    // A double click has just selected the line, so outside eddEdit it chooses that line and
    // closes the window.
    if (FEditPick == eddEdit)
        editClick();
    else
        accept();
}

bool edEditPickFilePrim(TslSort sort, TedEditPick editPick, const QString& pf, QString& chosen,
                        const QString& itemDesc, const QString& defaultItems, int maxLines, int maxLineLen,
                        TEdMode fieldType) {
    StringList defaults;
    slSetFromWords(defaults, defaultItems);
    slLimitCount(defaults, 21);

    StringList list;
    // A missing file is no error: the list stays empty and the default items are offered below.
    if (fiFileExists(pf))
        slLoadFromFile(list, pf);

    viBusyOn();
    TEdPickFm fm;
    fm.FSL = list;
    // The defaults fill in for an empty file too, so after Clear they are offered again at the
    // next call. They don't count as an edit, so merely choosing one does not write the file.
    if (fm.FSL.isEmpty())
        for (const QString& item : defaults)
            slAddNotBlank(fm.FSL, item);
    fm.FslSort = sort;
    fm.FEditPick = editPick;
    fm.FItemDesc = itemDesc;
    // 0 stands for no limit given by the caller and becomes 1000 lines.
    fm.FMaxLines = maxLines == 0 ? 1000 : maxLines;
    fm.FMaxLineLen = maxLineLen;
    fm.FFieldType = fieldType;
    fm.FStartAtStr = chosen;
    if (fm.exec() != QDialog::Accepted)
        return false;

    const bool changed = fm.FCleared || fm.FEdited;
    // Set on each accepted end, so it becomes empty when the user kept an edited list without
    // selecting a line, or cleared it.
    chosen = fm.chosen();
    if (changed) {
        // With sorting off, the lines are written in the order the dialog left them, including
        // moves made with Up and Down.
        list.setSorted(false);
        list.setLines(fm.FSL.lines());
        QString error;
        // A save that fails with an error text is reported, but the result is still true, since
        // the user's choice stands.
        if (!fiSaveSLToFile(list, pf, &error) && !error.isEmpty())
            viErrorMsg(QStringLiteral("edEditPickFilePrim, ") + error);
    }
    return true;
}

bool edSelectFromPickFile(TedEditPick editPick, const QString& pf, QString& chosen, const QString& itemDesc,
                          const QString& defaultItems, int maxLines, int maxLineLen, TEdMode fieldType) {
    // Fixes the order as unsorted, so the lines appear as they are in the file and can be moved
    // when editing is allowed.
    return edEditPickFilePrim(slNotSort, editPick, pf, chosen, itemDesc, defaultItems, maxLines, maxLineLen,
                              fieldType);
}
