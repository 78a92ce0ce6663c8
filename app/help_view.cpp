/*
 * Looks help topics up by number in the cfHelp table and shows them in a modal dialog.
 * ShowHelpTopic hands the number to the writer hook in help-writing mode; otherwise FindHelpTopic
 * reads the row and ExecuteHelpViewFm passes it to the dialog, which loads the text when first
 * shown. Lookups share DM().HelpConnection, opened by the first lookup if nothing has tried
 * before, and HelpDbState remembers how that went. installHelpServices has to run before
 * ShowHelpNum can arrive here.
 */
#include "app/help_view.h"

#include "app/main_window.h"

#include "app/video_help.h"
#include "common/common_hooks.h"
#include "common/files/files.h"
#include "common/files/path_texts.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "common/ui/form_helpers.h"
#include "common/links.h"
#include "common/text/number_texts.h"
#include "database/db_obj.h"
#include "database/sql_builders.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kNoHelp = QStringLiteral("No help is available on this topic.");
// Should several rows carry the same HelpNum, the one with the lowest rowid is taken, so repeated
// lookups agree.
const QString kTopicSelect =
    QStringLiteral("SELECT HelpNum, HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp WHERE HelpNum = ? ORDER BY rowid LIMIT 1");

// A failed open is remembered too: later lookups give up at once instead of trying the file again,
// until one of the OpenHelpFilesConnectionAndTable routines is called.
struct HelpDbState {
    bool tried = false;  // an open was attempted
    bool usable = false; // the table can be read
};
HelpDbState& helpDb() {
    static HelpDbState s;
    return s;
}

QString quoted(const QString& pf) { return QStringLiteral("\"") + pf + QStringLiteral("\""); }

// Preparing the statement is the whole test: it fails when the table or one of the four columns is
// missing, and LIMIT 0 means no row is wanted.
bool tableReadable(SqliteDb& db) {
    SqlStatement q;
    return q.prepare(db, SqlText(QStringLiteral("SELECT HelpNum, HelpDesc, HelpBlobIs, HelpBlob FROM cfHelp LIMIT 0")));
}

// Opens the help database; messages only when asked.
bool openHelp(const QString& pf, bool report) {
    HelpDbState& st = helpDb();
    st.tried = true;
    // Cleared, like the old connection, before anything is tested, so that a failed reopen turns
    // help off rather than leaving it on the previous file.
    st.usable = false;
    SqliteDb& conn = DM().HelpConnection;
    conn.close();
    // A missing file does not end the routine; the open below decides, and may add a second
    // message.
    if (!fiFileExists(pf) && report)
        viErrorMsg(QStringLiteral("OpenHelpFilesConnectionAndTable, Could not find ") + quoted(pf));
    if (!conn.open(pf, DbOpenMode::OpenExisting)) {
        if (report)
            viErrorMsg(QStringLiteral("OpenHelpFilesConnectionAndTable, Could not open HelpConnection on path ") + quoted(pf));
        return false;
    }
    if (!tableReadable(conn)) {
        if (report)
            viErrorMsg(QStringLiteral("OpenHelpFilesConnectionAndTable, Could not open Help Table on path ") + quoted(pf));
        conn.close();
        return false;
    }
    st.usable = true;
    return true;
}

// Opens the database silently on first need. The connection is checked as well as the flag because
// other code can reach it through DM() and close it.
bool helpUsable() {
    if (!helpDb().tried)
        openHelp(paGetHelpDbPF(), false);
    return helpDb().usable && DM().HelpConnection.isOpen();
}

}  // namespace

bool OpenHelpFilesConnectionAndTable() { return OpenHelpFilesConnectionAndTableOn(paGetHelpDbPF()); }

bool OpenHelpFilesConnectionAndTableOn(const QString& helpDbPF) { return openHelp(helpDbPF, true); }

bool FindHelpTopic(int helpNum, THelpTopic& topic) {
    // Emptied first, so a False result never leaves the fields of an earlier topic behind.
    topic = THelpTopic{};
    if (!helpUsable())
        return false;
    SqlStatement q;
    if (!sqOpenQueryOnConnection(DM().HelpConnection, q, SqlText(kTopicSelect, {SqlValue(static_cast<qint64>(helpNum))})) ||
        q.eof())
        return false;
    topic.HelpNum = q.asInt(QStringLiteral("HelpNum"));
    topic.HelpDesc = q.asStr(QStringLiteral("HelpDesc"));
    topic.HelpBlobIs = q.asInt(QStringLiteral("HelpBlobIs"));
    topic.HelpBlob = q.asBlob(QStringLiteral("HelpBlob"));
    return true;
}

HelpWriterHook& helpWriterHook() {
    static HelpWriterHook h;
    return h;
}

void ExecuteHelpEditFm(int helpNum) {
    if (helpWriterHook().executeHelpEditFm)
        helpWriterHook().executeHelpEditFm(helpNum);
}

void ShowHelpTopic(int helpNum) {
    try {
        // Tested before the lookup, so a number without a topic still reaches the writer, which
        // can offer to add it.
        if (gl2.WriteHelpMenuChecked) {
            ExecuteHelpEditFm(helpNum);
            return;
        }
        THelpTopic topic;
        if (FindHelpTopic(helpNum, topic))
            ExecuteHelpViewFm(topic);
        else
            viInfoNoBeep(kNoHelp);
    } catch (const std::exception& e) {
        viExceptionMsg(QStringLiteral("ShowHelpNum, ") + QString::fromUtf8(e.what()));
    } catch (...) {
        viExceptionMsg(QStringLiteral("ShowHelpNum"));
    }
}

void ShowHelpNumForBuyer(bool isBuyer, int buyerHelpNum, int otherHelpNum) {
    ShowHelpNum(isBuyer ? buyerHelpNum : otherHelpNum);
}

void AskVideoOrWrittenHelp(const QString& videoName, int helpNum) {
    const int answer = viAskDlg(QStringLiteral("Help"), QStringLiteral("Would you like Video or Written help?"),
                                {QStringLiteral("Show Video Help"), QStringLiteral("Show Written Help")}, 2, viNotBeep);
    // Only answer 1 leads to the video; whatever else the dialog returns shows the written topic.
    if (answer == 1)
        ShowHelpVideo(videoName);
    else
        ShowHelpNum(helpNum);
}

void LoadHelpTextIntoEditor(const THelpTopic& topic, QTextBrowser* editor) {
    if (!editor)
        return;
    viBusyOn();
    // Cleared before the blob is looked at, so an empty blob or an unknown format number ends with
    // an empty editor and not with the previous topic's text.
    editor->clear();
    if (!topic.HelpBlob.isEmpty()) {
        const QString text = QString::fromUtf8(topic.HelpBlob);
        editor->setUpdatesEnabled(false);
        switch (static_cast<THelpBlobIs>(topic.HelpBlobIs)) {
        case cfHelpBlobIsTxt: editor->setPlainText(text); break;
        case cfHelpBlobIsRte: editor->setHtml(text); break;
        default: break;
        }
        editor->setUpdatesEnabled(true);
    }
    viBusyOff();
}

// When the topic is not found the editor and both output values stay as they were.
bool LocateHelpNum(int helpNum, QTextBrowser* editor, int& helpBlobIs, QString& helpDesc) {
    THelpTopic topic;
    if (!FindHelpTopic(helpNum, topic))
        return false;
    helpBlobIs = topic.HelpBlobIs;
    helpDesc = topic.HelpDesc;
    LoadHelpTextIntoEditor(topic, editor);
    return true;
}

void ExecuteHelpViewFm(const THelpTopic& topic) {
    // The busy state started here is ended by the dialog's showEvent, once the text is in.
    viBusyOn();
    THelpViewFm fm(topic, QApplication::activeWindow());
    fm.exec();
}

// --- The viewer ------------------------------------------------------------------

THelpViewFm::THelpViewFm(const THelpTopic& topic, QWidget* parent) : QDialog(parent), FHelpNum(topic.HelpNum), FTopic(topic) {
    setObjectName(QStringLiteral("THelpViewFm"));
    setWindowTitle(QStringLiteral("Help   ^uHelpView"));
    auto* layout = new QVBoxLayout(this);
    RichEdit = new QTextBrowser(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setReadOnly(true);
    // Keeps the browser from following a link itself, which would replace the topic; a click then
    // only raises anchorClicked.
    RichEdit->setOpenLinks(false);
    RichEdit->setFont(QFont(QStringLiteral("Arial"), 15));
    // Links in a topic open through the program's link routines (web pages and mail only).
    connect(RichEdit, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        if (url.scheme() == QLatin1String("mailto"))
            syOpenMailTo(url.path());
        else
            syOpenWebPage(url.toString());
    });
    layout->addWidget(RichEdit, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("    Close"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(OKBtn);
    layout->addLayout(row);
    fmInitFormControls(this);
    resize(586, 573);
    centreOverMainWindow();
}

void THelpViewFm::centreOverMainWindow() {
    // Centred on the main window (on the screen while there is none), the
    // window's frame included.
    QRect area;
    if (TcfTabFm* main = cfTabFm(); main && main->isVisible())
        area = main->frameGeometry();
    else if (QScreen* screen = QApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    const QRect frame = frameGeometry();
    const QPoint frameOffset = pos() - frame.topLeft();
    // The centre less half the frame gives the corner. A main window at (100, 100) of 1000 x 800
    // has its centre at (599, 499); a frame of 602 x 612 then goes to (298, 193), with an offset
    // of zero.
    move(area.center() - QPoint(frame.width() / 2, frame.height() / 2) + frameOffset);
}

void THelpViewFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for instance after being minimized. The flag is set
    // before the work starts, so a further show event neither loads the text again nor moves the
    // dialog.
    if (FLoaded)
        return;
    FLoaded = true;
    // Repeated after the constructor's call because the size of the window's frame is generally
    // not known until the dialog has been shown.
    centreOverMainWindow();
    libProcessMessages();
    try {
        LoadHelpTextIntoEditor(FTopic, RichEdit);
    } catch (...) {
        viInfoNoBeep(QStringLiteral("Help Screen # %1 is not available").arg(stIntToStr(FHelpNum)));
    }
    RichEdit->viewport()->update();
    OKBtn->setFocus();
    viBusyOff();
}

void installHelpServices() {
    commonServices().upward.showHelpNum = [](int helpNum) { ShowHelpTopic(helpNum); };
    commonHooks().openAddress = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
}

namespace {
// After this reset the hook is empty and ExecuteHelpEditFm does nothing until installHelpWriter is
// called again.
const ResetRegistration kResets{"helpWriterHook", [] { helpWriterHook() = HelpWriterHook{}; }, ResetStage::Services};
}  // namespace
