/*
 * Edits the help topics in a modal dialog: a grid lists the cfHelp rows, the chosen one is loaded
 * into a text editor, and texts, descriptions, new rows and deletions are written back through
 * DM().HelpConnection. FHelpNum, FHelpBlobIs and FHelpDesc describe the topic being edited, and a
 * save goes to FHelpNum, so text must be saved before that number changes. The document's modified
 * flag tells whether there is anything to save. installHelpWriter puts the dialog on the hook that
 * help_view calls, and ExecuteHelpEditFmOn settles whether it is read-only before showing it.
 */
#include "app/help_writer.h"

#include "app/help_view.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/text/text_prims.h"
#include "common/ui/rich_text.h"
#include "common/ui/small_editors.h"
#include "database/db_obj.h"
#include "database/sql_builders.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Lets the read-only notice appear once more after a reset.
const ResetRegistration kResets{"helpWriterReadOnlyTold", [] { helpWriterReadOnlyTold() = false; },
                                ResetStage::Services};

SqliteDb& helpConn() { return DM().HelpConnection; }

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them, Delete included.
    b->setAutoDefault(false);
    return b;
}

// A query that fails gives False as well, just like a number that is not in the table.
bool topicExists(int n) {
    SqlStatement q;
    return sqOpenQueryOnConnection(helpConn(), q,
                                   SqlText(QStringLiteral("SELECT HelpNum FROM cfHelp WHERE HelpNum = ? LIMIT 1"),
                                           {SqlValue(static_cast<qint64>(n))})) &&
           !q.eof();
}

// Empty when the topic is missing or the query fails.
QString topicDesc(int n) {
    SqlStatement q;
    if (!sqOpenQueryOnConnection(helpConn(), q,
                                 SqlText(QStringLiteral("SELECT HelpDesc FROM cfHelp WHERE HelpNum = ? LIMIT 1"),
                                         {SqlValue(static_cast<qint64>(n))})) ||
        q.eof())
        return QString();
    return q.asStr(QStringLiteral("HelpDesc"));
}

// The order by number matters beyond the display: DeleteHelpRecord takes the entry after the
// deleted one as the next topic to show.
QList<std::pair<int, QString>> allTopics() {
    QList<std::pair<int, QString>> out;
    SqlStatement q;
    if (!sqOpenQueryOnConnection(helpConn(), q,
                                 SqlText(QStringLiteral("SELECT HelpNum, HelpDesc FROM cfHelp ORDER BY HelpNum"))))
        return out;
    while (!q.eof()) {
        out.append({q.asInt(QStringLiteral("HelpNum")), q.asStr(QStringLiteral("HelpDesc"))});
        q.next();
    }
    return out;
}

}  // namespace

// Returned by reference so that HelpDatabaseWritable can set it and the reset can clear it.
bool& helpWriterReadOnlyTold() {
    static bool told = false;
    return told;
}

// The answer is worked out afresh on each call, but the notice appears only on the first refusal.
// The folder has to be writable too, because SQLite creates its journal file beside the database.
bool HelpDatabaseWritable() {
    const QString pf = helpConn().pathFile();
    const QFileInfo fi(pf);
    // A file marked read-only counts as such even for a user whom the system
    // would let write it.
    const bool writable = helpConn().isOpen() && fi.isWritable() && (fi.permissions() & QFileDevice::WriteOwner) &&
                          QFileInfo(fi.absolutePath()).isWritable();
    if (!writable && !helpWriterReadOnlyTold()) {
        helpWriterReadOnlyTold() = true;
        viInfo(QStringLiteral("The help database \"%1\" is read-only.").arg(pf));
    }
    return writable;
}

// Only builds and connects the controls. The grid and the topic are read in showEvent, which
// leaves the caller time to set FReadOnly.
THelpEditFm::THelpEditFm(int helpNum, QWidget* parent) : QDialog(parent), FHelpNum(helpNum) {
    setObjectName(QStringLiteral("THelpEditFm"));
    setWindowTitle(QStringLiteral("Edit Help"));
    resize(900, 600);

    RichEdit = new QTextBrowser(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    // A followed link would replace the text being edited.
    RichEdit->setOpenLinks(false);
    reInitEditor(RichEdit);
    // The author types the topic here.
    reMakeWritable(RichEdit);

    FormatToolBar = new QToolBar(this);
    FormatToolBar->setObjectName(QStringLiteral("FormatToolBar"));
    QAction* bold = FormatToolBar->addAction(QStringLiteral("Bold"));
    bold->setObjectName(QStringLiteral("BoldAct"));
    connect(bold, &QAction::triggered, this, [this] {
        // Any weight from Bold upwards counts as bold and goes back to Normal; anything lighter
        // becomes Bold.
        RichEdit->setFontWeight(RichEdit->fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    });
    QAction* italic = FormatToolBar->addAction(QStringLiteral("Italic"));
    connect(italic, &QAction::triggered, this, [this] { RichEdit->setFontItalic(!RichEdit->fontItalic()); });
    QAction* underline = FormatToolBar->addAction(QStringLiteral("Underline"));
    connect(underline, &QAction::triggered, this, [this] { RichEdit->setFontUnderline(!RichEdit->fontUnderline()); });
    EditToolBar = new QToolBar(this);
    EditToolBar->setObjectName(QStringLiteral("EditToolBar"));
    connect(EditToolBar->addAction(QStringLiteral("Cut")), &QAction::triggered, RichEdit, &QTextEdit::cut);
    connect(EditToolBar->addAction(QStringLiteral("Copy")), &QAction::triggered, RichEdit, &QTextEdit::copy);
    connect(EditToolBar->addAction(QStringLiteral("Paste")), &QAction::triggered, RichEdit, &QTextEdit::paste);
    connect(EditToolBar->addAction(QStringLiteral("Undo")), &QAction::triggered, RichEdit, &QTextEdit::undo);

    rteRB = new QRadioButton(QStringLiteral("RTE"), this);
    rteRB->setObjectName(QStringLiteral("rteRB"));
    txtRB = new QRadioButton(QStringLiteral("TXT"), this);
    txtRB->setObjectName(QStringLiteral("txtRB"));
    // The handlers set the pair themselves.
    rteRB->setAutoExclusive(false);
    txtRB->setAutoExclusive(false);

    CloseBtn = button("CloseBtn", QStringLiteral("Close"), this);
    SaveAndCloseBtn = button("SaveAndCloseBtn", QStringLiteral("Save && Close"), this);
    SaveAndReloadBtn = button("SaveAndReloadBtn", QStringLiteral("Save && Reload"), this);
    RemoveQuotesBtn = button("RemoveQuotesBtn", QStringLiteral("Remove Quotes"), this);
    DeleteBtn = button("DeleteBtn", QStringLiteral("Delete"), this);
    NewBtn = button("NewBtn", QStringLiteral("New"), this);
    EditDescBtn = button("EditDescBtn", QStringLiteral("Edit Desc"), this);

    Grid = new QTableWidget(0, 2, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    // Cells cannot be typed into; descriptions are changed through EditHelpDesc, which checks and
    // writes them.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setColumnWidth(0, 40);
    Grid->setColumnWidth(1, 220);
    Grid->setFixedWidth(40 + 220 + 24);

    auto* tools = new QHBoxLayout;
    tools->addWidget(FormatToolBar);
    tools->addWidget(EditToolBar);
    tools->addStretch();
    tools->addWidget(rteRB);
    tools->addWidget(txtRB);
    auto* editorSide = new QVBoxLayout;
    editorSide->addLayout(tools);
    editorSide->addWidget(RichEdit, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(editorSide, 1);
    body->addWidget(Grid);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {NewBtn, EditDescBtn, DeleteBtn, RemoveQuotesBtn})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton* b : {SaveAndReloadBtn, SaveAndCloseBtn, CloseBtn})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    // Only a mouse click loads a topic. Selecting a row from code, as FillHelpGrid does, loads
    // nothing, so its callers call LoadHelpRecord themselves where they need it.
    connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int) { GridCellClick(row); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    connect(SaveAndCloseBtn, &QPushButton::clicked, this, [this] { SaveAndCloseBtnClick(); });
    connect(SaveAndReloadBtn, &QPushButton::clicked, this, [this] { SaveAndReloadBtnClick(); });
    // A click on the format already chosen keeps it chosen: the pair always
    // shows the format the topic is saved in.
    connect(rteRB, &QRadioButton::toggled, this, [this](bool on) {
        // Qt has already switched the button when this runs. Switching on asks the author;
        // switching off by hand is undone from FHelpBlobIs, while changes made by code are let
        // through by the block flag.
        if (on)
            rteRBChange();
        else if (!FBlockRBChange)
            showBlobFormat();
    });
    connect(txtRB, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            txtRBChange();
        else if (!FBlockRBChange)
            showBlobFormat();
    });
    connect(EditDescBtn, &QPushButton::clicked, this, [this] { EditHelpDesc(FHelpNum); });
    connect(NewBtn, &QPushButton::clicked, this, [this] { AddHelpRecord(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
    connect(RemoveQuotesBtn, &QPushButton::clicked, this, [this] { RemoveQuotesFromAllHelp(); });
}

// Does its work on the first show only, since a later show event would reload the topic over
// unsaved typing. The grid is filled before the load because the load may end in adding a topic,
// which fills the grid again. The last call ends the busy state begun in ExecuteHelpEditFmOn.
void THelpEditFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (FFormShown)
        return;
    FFormShown = true;
    FillHelpGrid(FHelpNum);
    LoadHelpRecord(FHelpNum);
    viBusyOff();
}

bool THelpEditFm::modified() const { return RichEdit->document()->isModified(); }

// Takes the number stored with the cell in column 0, not its text; 0 when no row is current.
int THelpEditFm::focusedHelpNum() const {
    const int row = Grid->currentRow();
    QTableWidgetItem* item = row >= 0 ? Grid->item(row, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

// Both bars follow the format: on for RTE and off for plain text, the editing commands included.
void THelpEditFm::setToolBars(bool on) {
    FormatToolBar->setEnabled(on);
    EditToolBar->setEnabled(on);
}

void THelpEditFm::FillHelpGrid(int helpNum) {
    const QList<std::pair<int, QString>> topics = allTopics();
    // Going through zero rows drops the old cells before the new count is set.
    Grid->setRowCount(0);
    Grid->setRowCount(static_cast<int>(topics.size()));
    // The first row is the fallback when the number is not listed. With topics 10, 20 and 30,
    // asking for 20 selects row 1 and asking for 25 selects row 0; an empty table selects nothing.
    int selectRow = topics.isEmpty() ? -1 : 0;
    for (int r = 0; r < topics.size(); ++r) {
        auto* num = new QTableWidgetItem(QString::number(topics[r].first));
        num->setData(Qt::UserRole, topics[r].first);
        Grid->setItem(r, 0, num);
        Grid->setItem(r, 1, new QTableWidgetItem(topics[r].second));
        if (topics[r].first == helpNum)
            selectRow = r;
    }
    if (selectRow >= 0)
        Grid->selectRow(selectRow);
}

// Loads the topic and takes over its number, format and description together. When the number is
// not found, the editor and these fields are left alone and the author may add the topic; addTopic
// then calls back here for the row it has inserted.
void THelpEditFm::LoadHelpRecord(int helpNum) {
    int blobIs = 0;
    QString desc;
    if (LocateHelpNum(helpNum, RichEdit, blobIs, desc)) {
        FHelpNum = helpNum;
        FHelpBlobIs = blobIs;
        FHelpDesc = desc;
        // From here on the flag stands for changes since the load, which SaveHelpText and the
        // question on closing rely on.
        RichEdit->document()->setModified(false);
        showBlobFormat();
        setToolBars(blobIs == static_cast<int>(cfHelpBlobIsRte));
        giveEditorFocus();
        return;
    }
    if (viAskDlg(QStringLiteral("Could not locate HelpNum"),
                 QStringLiteral("Could not locate HelpNum: ") + QString::number(helpNum),
                 {QStringLiteral("Add a new Description"), QStringLiteral("&Cancel")}, 2, viBeep) == 1)
        AddHelpRecordForNum(helpNum);
}

// Writes to single rows pass through here, so the read-only rule holds for them in one place.
// Read-only gives False without a message; a failed statement names the routine in its message.
// Callers must test the result before they treat the change as stored.
bool THelpEditFm::writeRow(const QString& routine, const QString& sql, const QList<SqlValue>& values) {
    if (FReadOnly)
        return false;
    if (!sqExecSqlOnConnection(helpConn(), SqlText(sql, values))) {
        viExceptionMsg(routine);
        return false;
    }
    return true;
}

void THelpEditFm::showBlobFormat() {
    // Setting the buttons raises their toggled signals, which would otherwise ask the author about
    // the format. The earlier value is put back, not simply False, so a call from within a blocked
    // stretch leaves it blocked.
    const bool wasBlocked = FBlockRBChange;
    FBlockRBChange = true;
    rteRB->setChecked(FHelpBlobIs == static_cast<int>(cfHelpBlobIsRte));
    // Any format number other than RTE is shown as TXT.
    txtRB->setChecked(FHelpBlobIs != static_cast<int>(cfHelpBlobIsRte));
    FBlockRBChange = wasBlocked;
}

void THelpEditFm::giveEditorFocus() {
    RichEdit->setFocus(Qt::OtherFocusReason);
}

// Does nothing for unmodified text. The format number is written in the same statement as the
// text, because LoadHelpTextIntoEditor reads the blob by that number. The modified flag is cleared
// only after the write succeeded, so a refused save still counts as unsaved.
void THelpEditFm::SaveHelpText() {
    if (!modified())
        return;
    const bool rich = FHelpBlobIs == static_cast<int>(cfHelpBlobIsRte);
    const QByteArray blob = (rich ? RichEdit->toHtml() : RichEdit->toPlainText()).toUtf8();
    // The topic loaded last, by its number.
    if (writeRow(QStringLiteral("EditUpdateHelpDesc"),
                 QStringLiteral("UPDATE cfHelp SET HelpBlobIs = ?, HelpBlob = ? WHERE HelpNum = ?"),
                 {SqlValue(static_cast<qint64>(FHelpBlobIs)), SqlValue::blob(blob), SqlValue(static_cast<qint64>(FHelpNum))}))
        RichEdit->document()->setModified(false);
}

// The order matters: the row is selected first because focusedHelpNum reads the current row, and
// the old text is saved before FHelpNum changes, or it would be written to the topic just clicked.
// The save happens without a question.
void THelpEditFm::GridCellClick(int row) {
    Grid->selectRow(row);
    SaveHelpText();
    FHelpNum = focusedHelpNum();
    LoadHelpRecord(FHelpNum);
}

void THelpEditFm::CloseBtnClick() {
    // Answer 1 saves first; the answer then becomes the dialog's result code, 1 being the same
    // number as QDialog::Accepted.
    const int answer = fmAskSaveChanges(modified());
    if (answer == 1)
        SaveHelpText();
    done(answer);
}

void THelpEditFm::SaveAndCloseBtnClick() {
    SaveHelpText();
    done(QDialog::Accepted);
}

void THelpEditFm::SaveAndReloadBtnClick() {
    // SaveHelpText skips unmodified text, so the flag is set by hand; a topic of which only the
    // format was changed is thus written too. The load afterwards shows the text as the table
    // returns it.
    RichEdit->document()->setModified(true);
    SaveHelpText();
    LoadHelpRecord(FHelpNum);
}

// Runs after the button has gone on. On a TXT topic, Yes sets the format to RTE and enables the
// tool bars; No leaves FHelpBlobIs alone, and showBlobFormat moves the mark back to TXT. The
// choice reaches the table only with the next save.
void THelpEditFm::rteRBChange() {
    if (FBlockRBChange)
        return;
    // Blocked during the question and the change, so that switching the other button off does not
    // run its handler.
    FBlockRBChange = true;
    if (viYesNoNoBeep(QStringLiteral("Edit as RTE"))) {
        txtRB->setChecked(false);
        FHelpBlobIs = static_cast<int>(cfHelpBlobIsRte);
        setToolBars(true);
    }
    FBlockRBChange = false;
    showBlobFormat();
    giveEditorFocus();
}

void THelpEditFm::txtRBChange() {
    if (FBlockRBChange)
        return;
    FBlockRBChange = true;
    if (viYesNoNoBeep(QStringLiteral("Edit as TXT"))) {
        rteRB->setChecked(false);
        FHelpBlobIs = static_cast<int>(cfHelpBlobIsTxt);
        setToolBars(false);
        // Plain text cannot hold fonts or styles, so the formatting is dropped from the editor as
        // soon as the format changes.
        reConvertToPlainText(RichEdit);
        RichEdit->document()->setModified(false);
    }
    FBlockRBChange = false;
    showBlobFormat();
    giveEditorFocus();
}

// The caller's text is what the author starts from and receives the new one. False covers both
// cancelling and a blank entry, so callers should use the text only on True.
bool THelpEditFm::AskHelpDesc(int helpNum, QString& desc) {
    if (!edEditOneString(QStringLiteral("Edit Help Description"),
                         QStringLiteral("Edit Description for HelpNum = ") + QString::number(helpNum), desc,
                         HelpDescLen, edStr))
        return false;
    if (stBlank(desc)) {
        viInfo(QStringLiteral("HelpDesc is blank"));
        return false;
    }
    return true;
}

void THelpEditFm::EditHelpDesc(int helpNum) {
    // Read from the table rather than taken from FHelpDesc, so the right text appears for whatever
    // number is passed.
    QString desc = topicDesc(helpNum);
    if (!AskHelpDesc(helpNum, desc))
        return;
    if (writeRow(QStringLiteral("EditUpdateHelpDesc"), QStringLiteral("UPDATE cfHelp SET HelpDesc = ? WHERE HelpNum = ?"),
                 {SqlValue(desc), SqlValue(static_cast<qint64>(helpNum))}))
        FHelpDesc = desc;
    // Refilled even when the write was refused, so the grid shows what the table holds. The
    // topic's text in the editor is not touched.
    FillHelpGrid(helpNum);
    showBlobFormat();
    giveEditorFocus();
}

// The row has to be inserted before the load, since LoadHelpRecord would otherwise ask whether to
// add the missing number.
void THelpEditFm::addTopic(int helpNum, const QString& desc) {
    FHelpBlobIs = static_cast<int>(cfHelpBlobIsTxt);
    if (!writeRow(QStringLiteral("EditAddNewDescForHelpNum"),
                  QStringLiteral("INSERT INTO cfHelp (HelpNum, HelpDesc, HelpBlobIs, HelpBlob) VALUES (?, ?, 0, ?)"),
                  {SqlValue(static_cast<qint64>(helpNum)), SqlValue(desc), SqlValue::blob(QByteArray(""))}))
        return;
    RichEdit->clear();
    FHelpNum = helpNum;
    FillHelpGrid(helpNum);
    LoadHelpRecord(helpNum);
    // Must follow the load, which clears the flag. A new topic counts as unsaved from the start,
    // so closing asks about it even if nothing was typed.
    RichEdit->document()->setModified(true);
}

void THelpEditFm::AddHelpRecord() {
    QString numText;
    QString desc;
    // Asks again until the entry is valid or the author cancels. Both strings live outside the
    // loop, so a rejected entry can be corrected instead of typed anew.
    for (;;) {
        if (!edEditTwoStrings(QStringLiteral("HelpNum and Desc"), QStringLiteral("HelpNum"), numText, 6, edInt,
                              TedAllowBlank::edAllowBlank, QStringLiteral("HelpDesc"), desc, HelpDescLen, edStr,
                              TedAllowBlank::edAllowBlank))
            return;
        bool isNumber = false;
        const int n = numText.trimmed().toInt(&isNumber);
        // Spaces around the number are ignored, so " 12 " counts as 12. The table is asked only
        // when the text is a number; blank or other text is rejected here as well.
        if (!isNumber || topicExists(n)) {
            viInfo(QStringLiteral("HelpNum %1 is already used.").arg(numText));
            continue;
        }
        if (stBlank(desc)) {
            viInfo(QStringLiteral("HelpDesc is blank"));
            continue;
        }
        addTopic(n, desc);
        return;
    }
}

// For a number already settled, so only the description is asked for, and only once.
void THelpEditFm::AddHelpRecordForNum(int helpNum) {
    QString desc;
    if (AskHelpDesc(helpNum, desc))
        addTopic(helpNum, desc);
}

void THelpEditFm::DeleteBtnClick() {
    // The question concerns the topic in FHelpNum, which need not be the highlighted row when the
    // selection was moved with the keys.
    if (viYesNoNoBeep(QStringLiteral("Delete ") + QString::number(FHelpNum) + QStringLiteral("  ") + topicDesc(FHelpNum)))
        DeleteHelpRecord(FHelpNum);
}

void THelpEditFm::DeleteHelpRecord(int helpNum) {
    // The list has to be read while the row still exists, or its neighbour could not be found: of
    // 10, 20 and 30, deleting 20 goes on to 30.
    const QList<std::pair<int, QString>> topics = allTopics();
    int next = helpNum;
    for (int i = 0; i < topics.size(); ++i)
        if (topics[i].first == helpNum && i + 1 < topics.size())
            next = topics[i + 1].first;
    if (!writeRow(QStringLiteral("DeleteHelpRecord"), QStringLiteral("DELETE FROM cfHelp WHERE HelpNum = ?"),
                  {SqlValue(static_cast<qint64>(helpNum))}))
        return;
    // The editor still holds the deleted topic's text; clearing the flag keeps it from being
    // treated as unsaved work.
    RichEdit->document()->setModified(false);
    FillHelpGrid(next);
    LoadHelpRecord(next);
}

void THelpEditFm::RemoveQuotesFromAllHelp() {
    // Checked here because the updates below do not go through writeRow.
    if (FReadOnly)
        return;
    viBusyOn();
    struct Row {
        int num;
        QByteArray blob;
    };
    QList<Row> rows;
    {
        // The rows are collected first, and the block closes the query before any update. Changing
        // a table while a SELECT is still stepping through it on the same connection can make rows
        // appear twice or not at all.
        SqlStatement q;
        // Limited to format 0, the number addTopic stores for new plain text topics; in HTML the
        // quotes delimit attribute values and removing them could damage the topic.
        if (sqOpenQueryOnConnection(helpConn(), q,
                                    SqlText(QStringLiteral("SELECT HelpNum, HelpBlob FROM cfHelp WHERE HelpBlobIs = 0 "
                                                           "ORDER BY HelpNum")))) {
            while (!q.eof()) {
                rows.append({q.asInt(QStringLiteral("HelpNum")), q.asBlob(QStringLiteral("HelpBlob"))});
                q.next();
            }
        }
    }
    for (const Row& r : std::as_const(rows)) {
        if (!r.blob.contains('"'))
            continue;
        QByteArray stripped = r.blob;
        // Working on bytes is sound in UTF-8, where a double quote is one byte that never occurs
        // inside a longer character.
        stripped.replace("\"", "");
        // A row that cannot be written is skipped.
        sqExecSqlOnConnection(helpConn(), SqlText(QStringLiteral("UPDATE cfHelp SET HelpBlob = ? WHERE HelpNum = ?"),
                                                  {SqlValue::blob(stripped), SqlValue(static_cast<qint64>(r.num))}));
    }
    viBusyOff();
}

void ExecuteHelpEditFmOn(int helpNum) {
    viBusyOn();
    THelpEditFm fm(helpNum, QApplication::activeWindow());
    // Has to be set before exec, because the dialog's writes test it. The notice about a read-only
    // file therefore comes before the dialog; topics can still be read.
    fm.FReadOnly = !HelpDatabaseWritable();
    fm.exec();
}

// Has to be called again after the Services reset, which empties the hook.
void installHelpWriter() { helpWriterHook().executeHelpEditFm = [](int n) { ExecuteHelpEditFmOn(n); }; }
