/*
 * Shows a support window with the cloud's files as a tree on the right and the cloud and local
 * settings as a list on the left. The first activation queues ConnectAndRefresh, which connects
 * with the callback values on display, puts the settings file back as it was and hands a session,
 * or null, to refreshList. That fills the tree, picks a database and lists its stamp beside the
 * local record. The close paths use FConnected and the shared storage to cancel a transfer that is
 * still running.
 */
#include "app/cloud/cloud_view.h"

#include "app/backup_commands.h"
#include "app/cloud/cloud_backup_dialog.h"
#include "app/main_window.h"
#include "common/files/folders.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/text/text_prims.h"
#include "database/cloud_dropbox.h"
#include "database/cloud_service.h"
#include "database/cloud_session.h"
#include "database/cloud_settings.h"
#include "database/db_obj.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// Column 0 of a tree node carries the item's path, size and modification time under these roles;
// itemNode writes them and TVChange reads the last two.
constexpr int kItemRole = Qt::UserRole;
constexpr int kSizeRole = Qt::UserRole + 1;
constexpr int kModifiedRole = Qt::UserRole + 2;

// "mmm d, yyyy  h:nn AMPM"; an unset date-time is day 0.
QString stampText(const QDateTime& dt) {
    // An invalid date-time comes out as "Dec 30, 1899  12:00 AM". The fixed US English locale
    // keeps the text independent of the system's settings.
    const QDateTime shown = dt.isValid() ? dt : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(shown, QStringLiteral("MMM d, yyyy  h:mm AP"));
}

QString yesNo(bool b) { return b ? QStringLiteral("Yes") : QStringLiteral("No"); }

// exists tells whether the file could be opened, so an empty file (true, no bytes) differs from
// one that is not there (false, no bytes).
QByteArray fileBytes(const QString& pf, bool& exists) {
    QFile f(pf);
    exists = f.open(QIODevice::ReadOnly);
    return exists ? f.readAll() : QByteArray();
}

// The settings file as it was: the connection rule may write a port it
// adopted, which this window must not keep.
void restoreFile(const QString& pf, bool existed, const QByteArray& bytes) {
    bool nowExists = false;
    const QByteArray now = fileBytes(pf, nowExists);
    // Existence and bytes are both compared, so an unchanged file is not rewritten.
    if (nowExists == existed && now == bytes)
        return;
    // A file that appeared during the connection is removed again, so that the next read finds no
    // settings, as before.
    if (!existed) {
        QFile::remove(pf);
        return;
    }
    QFile f(pf);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The node is made without a parent; the caller must add it to the tree or to another node, which
// then owns it.
QTreeWidgetItem* itemNode(const CloudItem& item) {
    auto* node = new QTreeWidgetItem(QStringList{item.name});
    node->setData(0, kItemRole, item.path);
    node->setData(0, kSizeRole, item.size);
    node->setData(0, kModifiedRole, item.modified);
    return node;
}

QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* edit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

struct TuCloudViewFm::Impl {
    // Shared with a refresh under way: closing the window during a transfer
    // (which keeps the window's events running) cancels it, and the storage
    // lives until the refresh has returned.
    std::shared_ptr<DropboxStorage> storage;
};

// Builds the window in its disconnected state without touching the network; the connection waits
// for the first activation. The settings are loaded into a local record, so the shared CloudRec is
// not the one passed in here.
TuCloudViewFm::TuCloudViewFm(QWidget* parent) : QDialog(parent), d(new Impl) {
    setObjectName(QStringLiteral("TuCloudViewFm"));
    setWindowTitle(QStringLiteral("Cloud View"));

    auto* left = new QWidget(this);
    Label4 = label("Label4", QStringLiteral("Cloud/Local Stats"), left);
    LB = new QListWidget(left);
    LB->setObjectName(QStringLiteral("LB"));
    gbPanel = new QGroupBox(left);
    gbPanel->setObjectName(QStringLiteral("gbPanel"));
    ResetWebPWBtn = new QPushButton(gbPanel);
    ResetWebPWBtn->setObjectName(QStringLiteral("ResetWebPWBtn"));
    NumCprtsLbl = label("NumCprtsLbl", QStringLiteral("Number of Computers"), gbPanel);
    NumCptrsDlg = edit("NumCptrsDlg", gbPanel);
    CloudServiceLbl = label("CloudServiceLbl", QStringLiteral("Cloud Service: DropBox"), gbPanel);
    Label1 = label("Label1", QStringLiteral("Call Back Port"), gbPanel);
    CallBackPortEdit = edit("CallBackPortEdit", gbPanel);
    Label2 = label("Label2", QStringLiteral("Call Back URL"), gbPanel);
    CallBackURLEdit = edit("CallBackURLEdit", gbPanel);
    Label3 = label("Label3", QStringLiteral("This Compter's Name"), gbPanel);
    CptrNameEdit = edit("CptrNameEdit", gbPanel);
    auto* grid = new QGridLayout(gbPanel);
    grid->addWidget(ResetWebPWBtn, 0, 0, 1, 2);
    grid->addWidget(NumCprtsLbl, 1, 0);
    grid->addWidget(NumCptrsDlg, 1, 1);
    grid->addWidget(CloudServiceLbl, 2, 0, 1, 2);
    grid->addWidget(Label1, 3, 0);
    grid->addWidget(CallBackPortEdit, 3, 1);
    grid->addWidget(Label2, 4, 0);
    grid->addWidget(CallBackURLEdit, 4, 1);
    grid->addWidget(Label3, 5, 0);
    grid->addWidget(CptrNameEdit, 5, 1);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(Label4);
    leftLayout->addWidget(LB, 1);
    leftLayout->addWidget(gbPanel);

    auto* right = new QWidget(this);
    TV = new QTreeWidget(right);
    TV->setObjectName(QStringLiteral("TV"));
    TV->setHeaderHidden(true);
    DetailsGB = new QGroupBox(QStringLiteral("Details"), right);
    DetailsGB->setObjectName(QStringLiteral("DetailsGB"));
    FFileName = label("FFileName", QStringLiteral("Name:"), DetailsGB);
    FCreated = label("FCreated", QStringLiteral("Created:"), DetailsGB);
    FSize = label("FSize", QStringLiteral("Size:"), DetailsGB);
    FileName = label("FileName", QString(), DetailsGB);
    Created = label("Created", QString(), DetailsGB);
    Size = label("Size", QString(), DetailsGB);
    auto* details = new QGridLayout(DetailsGB);
    details->addWidget(FFileName, 0, 0);
    details->addWidget(FileName, 0, 1);
    details->addWidget(FCreated, 1, 0);
    details->addWidget(Created, 1, 1);
    details->addWidget(FSize, 2, 0);
    details->addWidget(Size, 2, 1);
    ProgressBar = new QProgressBar(right);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    CloseBtn = new QPushButton(QStringLiteral("     Close"), right);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(TV, 1);
    rightLayout->addWidget(DetailsGB);
    rightLayout->addWidget(ProgressBar);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(CloseBtn);
    rightLayout->addLayout(closeRow);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left);
    layout->addWidget(right, 1);

    // Created per opening.
    DetailsGB->hide();
    FRadioGroupIndex = 0;
    TclCloudRec rec;
    LoadCloudRecToEdits(NumCptrsDlg, CptrNameEdit, CallBackPortEdit, CallBackURLEdit, rec);
    if (stBlank(rec.CallBackURL)) {
        // The component's own callback, shown without being written.
        CallBackPortEdit->setText(QString::number(kDefaultCallBackPort));
        CallBackURLEdit->setText(clDefaultCallBackURL() + QLatin1Char('/'));
    }
    ResetWebPWBtn->setText(QStringLiteral("Reset DropBox Password"));
    FConnected = false;
    updateControls();

    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(TV, &QTreeWidget::currentItemChanged, this, [this] { TVChange(); });
    // Ends the busy cursor that ShowCloudView switched on before making the window.
    viBusyOff();
}

TuCloudViewFm::~TuCloudViewFm() { delete d; }

bool TuCloudViewFm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !m_activatedOnce) {
        // Once per opening: a message or the selection dialog of the refresh
        // takes the focus and gives it back without another refresh.
        m_activatedOnce = true;
        // Queued instead of called, so the activation event is finished before the connection
        // starts, which can show messages. With the window as context, the call is dropped if the
        // window is gone.
        QTimer::singleShot(0, this, [this] { ConnectAndRefresh(); });
    }
    return QDialog::event(e);
}

// Brings the widgets in line with FConnected and empties the detail texts, which would otherwise
// belong to an earlier selection. The settings panel is disabled in both states, so its values can
// be read but not edited.
void TuCloudViewFm::updateControls() {
    DetailsGB->setVisible(FConnected);
    for (QLabel* l : {FFileName, FCreated, FSize})
        l->setVisible(FConnected);
    for (QLabel* l : {FileName, Created, Size})
        l->clear();
    gbPanel->setEnabled(false);
    TV->expandAll();
}

// Works in a fixed order: remember the settings file, connect, put the file back, then load and
// show. The counter is raised and not lowered here, so a second call returns at once, also one
// that arrives while the first is still waiting for the network.
void TuCloudViewFm::ConnectAndRefresh() {
    if (m_refreshes > 0)
        return;
    ++m_refreshes;
    const QString iniPF = paGetCloudIniPF();
    bool iniExisted = false;
    const QByteArray iniBytes = fileBytes(iniPF, iniExisted);

    CloudCallBack component{CallBackPortEdit->text().trimmed().toInt(), CallBackURLEdit->text()};
    TclCloudRec rec = clReadCloudRec();
    // Without a stored URL the record takes the same pair as the component, so the retry rule
    // starts from two matching values.
    if (stBlank(rec.CallBackURL)) {
        rec.CallBackPort = component.port;
        rec.CallBackURL = component.url;
    }
    const CloudServiceSettings service = clReadServiceSettings();
    if (service.complete()) {
        d->storage = std::make_shared<DropboxStorage>(cloudNetwork(), service);
        d->storage->onProgress = [this](qint64 done, qint64 total) {
            ProgressBar->setMaximum(static_cast<int>(total / 1024));
            ProgressBar->setValue(static_cast<int>(done / 1024));
        };
        const std::shared_ptr<DropboxStorage> keep = d->storage;
        DropboxStorage& storage = *keep;
        // Takes the same steps as ConnectCloudStorage, but with the window's own callback and the
        // local rec in place of CloudRec.
        FConnected = ConnectCloudWithRetry(component, rec, [&storage](qint32 port, const QString& url) {
            storage.setCallBack(port, url);
            const CloudError e = storage.connect();
            if (e && *e == QLatin1String("Cloud Access Denied"))
                viInfo(*e);
            return e;
        });
    }
    // Closed while connecting: not connected any more.
    FConnected = FConnected && d->storage != nullptr;
    // Runs whether or not the connection worked, and before refreshList, whose load then shows the
    // stored port and not an adopted one.
    restoreFile(iniPF, iniExisted, iniBytes);
    updateControls();

    if (FConnected && d->storage) {
        // The local pointer keeps the storage alive when the window is closed during the refresh:
        // EndCloudViewConnection then cancels and drops d->storage, while the session still works
        // on the object. The session is declared after keep, so it is destroyed first.
        const std::shared_ptr<DropboxStorage> keep = d->storage;
        CloudSession session(*keep);
        refreshList(&session);
    } else {
        refreshList(nullptr);
    }
}

// Fills the edits, the tree and the list from the settings, the session and the open database.
// With a null session the tree stays empty and the cloud name blank, but the local values are
// still listed.
void TuCloudViewFm::refreshList(CloudSession* session) {
    TclCloudRec rec;
    LoadCloudRecToEdits(NumCptrsDlg, CptrNameEdit, CallBackPortEdit, CallBackURLEdit, rec);
    if (stBlank(rec.CallBackURL)) {
        CallBackPortEdit->setText(QString::number(kDefaultCallBackPort));
        CallBackURLEdit->setText(clDefaultCallBackURL() + QLatin1Char('/'));
    }

    // The tree: the root's items, each folder with its children.
    TV->clear();
    const QString top = PgmRec.PgmExeDir;
    QStringList names;
    if (session && session->refresh(top)) {
        for (const CloudItem& item : session->rootItems()) {
            QTreeWidgetItem* node = itemNode(item);
            TV->addTopLevelItem(node);
            if (!item.isFolder)
                continue;
            // The top folder's content comes from the session, so only other folders need a
            // further listing. Nesting stops at this level: a folder inside a folder appears as a
            // node without children.
            QList<CloudItem> children;
            if (item.name.compare(top, Qt::CaseInsensitive) == 0)
                children = session->folderItems();
            else
                session->storage().list(item.path, children);
            for (const CloudItem& child : children)
                node->addChild(itemNode(child));
        }
        if (session->hasTopFolder(top))
            names = session->ListCloudDbFiles(top);
        // Only the last extension is cut: "Shop.2.zip" becomes "Shop.2". The downloads below are
        // asked for by this base name.
        for (QString& n : names)
            n = QFileInfo(n).completeBaseName();
    }
    TV->expandAll();

    // The database, chosen as the restore chooses without a wanted name.
    QString chosen;
    // One name is taken without asking, and several go to the clSelectCloudDb hook. An unset hook
    // counts as no selection. With nothing chosen, the list below is still filled, only without
    // cloud values.
    if (names.isEmpty()) {
        viInfo(QStringLiteral("There are no %1 databases on the cloud").arg(PgmRec.PgmName));
    } else if (names.size() == 1) {
        chosen = names.first();
    } else {
        chosen = clSelectCloudDb ? clSelectCloudDb(names) : QString();
        if (chosen.isEmpty())
            viInfo(QStringLiteral("You did not select a database"));
    }
    TDbDateTimeRec stamp;
    QString cloudName;
    // The temporary name file is removed after the download has put its text into cloudName, so
    // that viewing leaves no stamp file behind at that path.
    if (session && !chosen.isEmpty()) {
        session->DownloadStats(chosen, stamp);
        session->DownloadCptrNameFile(chosen, cloudName);
        QFile::remove(paGetTempCptrNamePF(chosen));
    }

    QString dbUpdated = QStringLiteral("Database is not connected");
    if (dbObj().MainConnectionIsActive())
        dbUpdated = stampText(GetDbLastUpdatedDT());
    // The list is flat: a caption and its value are consecutive rows and must be added in pairs.
    // The two blank rows keep that pairing between the cloud and the local values.
    LB->clear();
    LB->addItems({QStringLiteral("Cloud CptrName"), cloudName, QStringLiteral("Cloud Date/Time"),
                  stampText(stamp.DBLastUpdatedDateTime), QStringLiteral(" "), QStringLiteral(" "),
                  QStringLiteral("Local CloudRec"), QStringLiteral("---------------"),
                  QStringLiteral("DB Last Updated DT"), dbUpdated, QStringLiteral("BackupInitDir"), rec.BackupInitDir,
                  QStringLiteral("UsingDrive"), yesNo(rec.UsingDrive), QStringLiteral("UsingDropBox"),
                  yesNo(rec.UsingDropBox), QStringLiteral("CloudService"), rec.CloudService,
                  QStringLiteral("CloudNumCptrs"), rec.CloudNumCptrs, QStringLiteral("CloudCptrName"), rec.CptrName});
}

void TuCloudViewFm::TVChange() {
    QTreeWidgetItem* node = TV->currentItem();
    // Clearing the tree in refreshList can leave no current item, and there is then nothing to
    // show.
    if (!node)
        return;
    FileName->setText(node->text(0));
    // The service gives no creation date: the modification date-time.
    const QDateTime dt = node->data(0, kModifiedRole).toDateTime().toLocalTime();
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    Created->setText(dt.isValid() ? us.toString(dt, QStringLiteral("M/d/yyyy h:mm:ss AP")) : QString());
    Size->setText(QString::number(node->data(0, kSizeRole).toLongLong()));
}

// cancel() comes before reset(), because afterwards the pointer is gone. A refresh under way holds
// its own reference, so the storage is freed only when that returns.
void TuCloudViewFm::EndCloudViewConnection() {
    if (d->storage)
        d->storage->cancel();
    d->storage.reset();
    FConnected = false;
    updateControls();
}

// The Close button comes through here, and QDialog::closeEvent goes on to done(). FConnected is
// false by then, so the connection is ended once.
void TuCloudViewFm::closeEvent(QCloseEvent* e) {
    if (FConnected)
        EndCloudViewConnection();
    QDialog::closeEvent(e);
}

// Escape arrives here through reject(), so the connection has to be ended on this path as well.
void TuCloudViewFm::done(int r) {
    if (FConnected)
        EndCloudViewConnection();
    QDialog::done(r);
}

void ShowCloudView() {
    viBusyOn();
    TuCloudViewFm fm;
    fm.exec();
}

// The question is asked only when glDebuggingOrCreateBlankDb() is false; answer 1 is the first
// button, Cancel.
void DebugCloudMenuClick() {
    if (!glDebuggingOrCreateBlankDb()) {
        const int answer = viAskDlg(QStringLiteral("Debug Cloud"),
                                    QStringLiteral("\"Debug Cloud\" is used;by tech support for debugging."),
                                    {QStringLiteral("Cancel"), QStringLiteral("Debug Cloud")}, 1, viBeep);
        if (answer == 1)
            return;
    }
    ShowCloudView();
}

void installCloudViewMenu(TcfTabFm& fm) {
    // A missing menu item is skipped. The connection has fm as its context, so it ends with that
    // window; installing twice on one window would open the view twice per click.
    if (QAction* action = fm.menuItem(QStringLiteral("DebugCloudMenu"))) {
        action->setEnabled(true);
        QObject::connect(action, &QAction::triggered, &fm, [] { DebugCloudMenuClick(); });
    }
}
