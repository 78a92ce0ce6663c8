/*
 * Builds and runs the modal dialog that backs up to, or restores from, Dropbox, and the small list
 * dialog that picks one database name. A click on Backup or Restore copies the edits into the
 * shared CloudRec, builds a storage and a session on the stack, and runs the whole transfer before
 * the dialog closes with the result. The Show functions turn that result into a bool, the start's
 * two also giving back the restored path. The network hook defined here also serves the start-up
 * check and the cloud view.
 */
#include "app/cloud/cloud_backup_dialog.h"

#include "app/backup_commands.h"
#include "app/video_help.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "database/cloud_dropbox.h"
#include "database/cloud_service.h"
#include "database/cloud_session.h"
#include "database/cloud_tokens.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One manager is made on the first call and reused after that. It is a child of qApp, so the first
// call has to come after the QApplication exists.
QNetworkAccessManager& appNetwork() {
    static QNetworkAccessManager* net = new QNetworkAccessManager(qApp);
    return *net;
}

// A reset puts the application's own manager back, so that a replacement put into the hook does
// not outlive it.
const ResetRegistration kResets{"cloudNetwork", [] { cloudNetwork = appNetwork; }, ResetStage::Services};

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in an edit could
    // then press it.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* edit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

}  // namespace

std::function<QNetworkAccessManager&()> cloudNetwork = appNetwork;

// Each attempt of the retry rule calls the lambda with the port and URL to try; the storage takes
// them before connect() runs, since the sign-in must use that callback. Only a denied access is
// shown to the user here. Other errors go back to the retry rule without a message.
bool ConnectCloudStorage(DropboxStorage& storage) {
    CloudCallBack component{kDefaultCallBackPort, clDefaultCallBackURL() + QLatin1Char('/')};
    return ConnectCloudWithRetry(component, CloudRec, [&storage](qint32 port, const QString& url) {
        storage.setCallBack(port, url);
        const CloudError e = storage.connect();
        if (e && *e == QLatin1String("Cloud Access Denied"))
            viInfo(*e);
        return e;
    });
}

TcfCloudBackupRestoreFm::TcfCloudBackupRestoreFm(TclBackupRestoreFrom mode, QWidget* parent)
    : QDialog(parent), FBackupRestore(mode) {
    setObjectName(QStringLiteral("TcfCloudBackupRestoreFm"));
    const bool backup = mode == clBackup;
    setWindowTitle(backup ? QStringLiteral("Backup") : QStringLiteral("Restore"));

    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("gbPanel"));
    gbLbl = new QLabel(backup ? QStringLiteral("Backup my data to the Cloud")
                              : QStringLiteral("Restore my data from the Cloud"),
                       panel);
    gbLbl->setObjectName(QStringLiteral("gbLbl"));
    ResetWebPWBtn = button("ResetWebPWBtn", QStringLiteral("Reset Dropbox Password"), panel);
    auto* numLbl = new QLabel(QStringLiteral("Number of Computers"), panel);
    numLbl->setObjectName(QStringLiteral("NumCprtsLbl"));
    NumCptrsDlg = edit("NumCptrsDlg", panel);
    auto* nameLbl = new QLabel(QStringLiteral("This Compter's Name"), panel);
    nameLbl->setObjectName(QStringLiteral("Label3"));
    CptrNameEdit = edit("CptrNameEdit", panel);
    CptrNameEdit->setMaxLength(30);
    CloudServiceDlg = edit("CloudServiceDlg", panel);
    CloudServiceDlg->setReadOnly(true);
    CloudServiceDlg->hide();
    // The callback edits are hidden, but they carry the port and URL from LoadCloudRecToEdits to
    // SaveEditsToCloudRec, so they must exist although the user can't change them.
    CallBackURLEdit = edit("CallBackURLEdit", this);
    CallBackURLEdit->hide();
    CallBackPortEdit = edit("CallBackPortEdit", this);
    CallBackPortEdit->hide();
    auto* grid = new QGridLayout(panel);
    grid->addWidget(gbLbl, 0, 0, 1, 2);
    grid->addWidget(numLbl, 1, 0);
    grid->addWidget(NumCptrsDlg, 1, 1);
    grid->addWidget(nameLbl, 2, 0);
    grid->addWidget(CptrNameEdit, 2, 1);
    grid->addWidget(ResetWebPWBtn, 3, 1);

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    ProgressBar->hide();

    HelpBtn = button("HelpBtn", QStringLiteral("Help"), this);
    CancelBtn = button("CancelBtn", QStringLiteral("Cancel"), this);
    BackupRestoreBtn = button("BackupRestoreBtn", backup ? QStringLiteral("Backup") : QStringLiteral("Restore"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HelpBtn);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    buttons->addWidget(BackupRestoreBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(ProgressBar);
    layout->addLayout(buttons);

    // The stored settings are loaded before the callback pair is synchronized with the default
    // one; the other way round, the load would overwrite the synchronized values.
    installNumberOfCptrsEdit(NumCptrsDlg);
    LoadCloudRecToEdits(NumCptrsDlg, CptrNameEdit, CallBackPortEdit, CallBackURLEdit, CloudRec);
    SyncCallBackToEdits(CloudCallBack{kDefaultCallBackPort, clDefaultCallBackURL() + QLatin1Char('/')}, CloudRec,
                        CallBackPortEdit, CallBackURLEdit);

    // While a transfer runs, Cancel stops it; the flow then fails as any
    // failed transfer does and the dialog closes.
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        if (m_cancelTransfer)
            m_cancelTransfer();
        else
            reject();
    });
    connect(BackupRestoreBtn, &QPushButton::clicked, this, [this] { backupRestoreClick(); });
    connect(HelpBtn, &QPushButton::clicked, this, [this] { helpClick(); });
    connect(ResetWebPWBtn, &QPushButton::clicked, this, [this] { resetClick(); });
    CancelBtn->setFocus();
}

// Locks the inputs while backupRestoreClick is still running, because events are handled during a
// transfer and a second click would start another one inside it. Cancel stays enabled as the way
// to stop.
void TcfCloudBackupRestoreFm::setBusy(bool busy) {
    for (QWidget* w : std::initializer_list<QWidget*>{ResetWebPWBtn, BackupRestoreBtn, NumCptrsDlg, CptrNameEdit,
                                                      HelpBtn})
        w->setEnabled(!busy);
    CancelBtn->setEnabled(true);
}

// Runs the transfer from start to end inside the click, with the storage and the session as
// locals. A blank name keeps the dialog open for another try, while an incomplete service setup
// closes it as rejected.
void TcfCloudBackupRestoreFm::backupRestoreClick() {
    if (stBlank(CptrNameEdit->text())) {
        viInfo(QStringLiteral("This Computer's Name can't be blank"));
        return;
    }
    SaveEditsToCloudRec(NumCptrsDlg, CptrNameEdit, CallBackPortEdit, CallBackURLEdit, CloudRec);
    const CloudServiceSettings service = clReadServiceSettings();
    if (!service.complete()) {
        viInfo(clServiceNotSetUpText());
        reject();
        return;
    }
    DropboxStorage storage(cloudNetwork(), service);
    // Progress is counted in units of 1024 bytes to keep large sizes inside the bar's int range:
    // 5,242,880 of 10,485,760 bytes gives 5120 of 10240. A total under 1024 gives a maximum of 0,
    // which QProgressBar shows as a busy indicator.
    storage.onProgress = [this](qint64 done, qint64 total) {
        ProgressBar->setMaximum(static_cast<int>(total / 1024));
        ProgressBar->setValue(static_cast<int>(done / 1024));
    };
    CloudSession session(storage);
    session.connect = [&storage] { return ConnectCloudStorage(storage); };
    m_cancelTransfer = [&storage] { storage.cancel(); };
    setBusy(true);
    ProgressBar->show();
    bool ok = false;
    if (FBackupRestore == clBackup) {
        ok = BackupToCloud(session, CloudRec);
    } else {
        ok = RestoreFromCloud(session, CloudRec, FBackupRestore, FSelectedDBPF);
        // After a successful restore the cloud copy is stamped with this computer's name, which
        // the start-up check compares later. The database name is the restored file's name without
        // its last extension. The upload's outcome does not change ok.
        if (ok)
            session.UploadCptrName(QFileInfo(FSelectedDBPF).completeBaseName(), CptrNameEdit->text());
    }
    ProgressBar->hide();
    // Cleared before the storage goes out of scope, since the function holds a reference to it;
    // from here on Cancel means reject() again.
    m_cancelTransfer = nullptr;
    setBusy(false);
    if (ok)
        accept();
    else
        reject();
}

void TcfCloudBackupRestoreFm::helpClick() {
    const bool backup = FBackupRestore == clBackup;
    const QString caption = backup ? QStringLiteral("Backup Help") : QStringLiteral("Restore Help");
    const int answer =
        DialogMac(caption, caption, mtConfirmation,
                  {QStringLiteral("Show written help"), QStringLiteral("Show video help"), QStringLiteral("Cancel")},
                  backup ? 3 : 0, viNotBeep);
    if (answer == 1)
        ShowHelpNum(CloudBackupHelpTopic);
    else if (answer == 2)
        ShowHelpVideo(QStringLiteral("qaBackupAndRestoreCloud"));
}

void TcfCloudBackupRestoreFm::resetClick() {
    if (viYesNoNoBeep(QStringLiteral("Clear your Dropbox password?")))
        ClearCloudTokens();
}

bool ShowCloudBackupDialog(TclBackupRestoreFrom mode) {
    TcfCloudBackupRestoreFm fm(mode);
    return fm.exec() == QDialog::Accepted;
}

namespace {

bool restoreAtStart(TclBackupRestoreFrom mode, QString& pf) {
    TcfCloudBackupRestoreFm fm(mode);
    // pf is written only on success; after a cancelled or failed restore the caller still has the
    // path it passed in.
    if (fm.exec() != QDialog::Accepted)
        return false;
    pf = fm.FSelectedDBPF;
    return true;
}

}  // namespace

bool ShowCloudRestoreNoDataDlg(QString& pf) { return restoreAtStart(clRestoreFromStartupNoData, pf); }

bool ShowCloudRestoreExistingDlg(QString& pf) { return restoreAtStart(clRestoreFromStartupExistingData, pf); }

TcfCloudSelFm::TcfCloudSelFm(const QStringList& names, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TcfCloudSelFm"));
    setWindowTitle(QStringLiteral("Select Database"));
    auto* label = new QLabel(QStringLiteral("Select the database you wish to download."), this);
    label->setObjectName(QStringLiteral("WishToLbl"));
    LB = new QListWidget(this);
    LB->setObjectName(QStringLiteral("LB"));
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    LB->addItems(sorted);
    if (LB->count() > 0)
        LB->setCurrentRow(0);
    OKBtn = button("OKBtn", QStringLiteral("Select"), this);
    // The one auto-default button of this dialog, so Enter takes the selected name.
    OKBtn->setAutoDefault(true);
    CancelBtn = button("CancelBtn", QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(LB);
    layout->addLayout(buttons);
    // Shared by the Select button and the double click. With an empty list there is no current
    // item, so Select does nothing and the dialog stays open.
    auto take = [this] {
        if (QListWidgetItem* item = LB->currentItem()) {
            FSelectedDbName = item->text();
            accept();
        }
    };
    connect(OKBtn, &QPushButton::clicked, this, take);
    connect(LB, &QListWidget::itemDoubleClicked, this, take);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QString SelectCloudDb(const QStringList& names) {
    TcfCloudSelFm fm(names);
    return fm.exec() == QDialog::Accepted ? fm.FSelectedDbName : QString();
}
