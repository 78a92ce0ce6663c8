#pragma once
// The cloud's backup and restore dialog: the number of computers, this
// computer's name, the sign-in reset, and Backup or Restore, which connects
// (with the port-retry rule) and runs the backup or the restore of the cloud
// session. Four modes: the backup, the menu's restore, and the two restores
// of the start (no data, existing data).

#include "database/cloud_settings.h"

#include <QDialog>

#include <functional>

// The written help offered by the cloud backup and restore dialog.
inline constexpr int CloudBackupHelpTopic = 402;

class DropboxStorage;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;

class TcfCloudBackupRestoreFm : public QDialog {
    Q_OBJECT
public:
    explicit TcfCloudBackupRestoreFm(TclBackupRestoreFrom mode, QWidget* parent = nullptr);

    TclBackupRestoreFrom FBackupRestore;
    QString FSelectedDBPF;  // the restored database, after a restore

    QLabel* gbLbl = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* BackupRestoreBtn = nullptr;
    QPushButton* ResetWebPWBtn = nullptr;
    QLineEdit* NumCptrsDlg = nullptr;
    QLineEdit* CptrNameEdit = nullptr;
    QLineEdit* CloudServiceDlg = nullptr;
    QLineEdit* CallBackURLEdit = nullptr;
    QLineEdit* CallBackPortEdit = nullptr;
    QProgressBar* ProgressBar = nullptr;

private:
    void backupRestoreClick();
    void helpClick();
    void resetClick();
    void setBusy(bool busy);
    std::function<void()> m_cancelTransfer;  // set while a transfer runs
};

// "Select Database": the list of names sorted, the first selected; the name
// chosen with "Select" or a double click, "" on Cancel.
class QListWidget;
class TcfCloudSelFm : public QDialog {
    Q_OBJECT
public:
    TcfCloudSelFm(const QStringList& names, QWidget* parent = nullptr);
    QString FSelectedDbName;
    QListWidget* LB = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
};
QString SelectCloudDb(const QStringList& names);

// The network manager of the cloud dialogs; tests put their own.
extern std::function<QNetworkAccessManager&()> cloudNetwork;

// The storage connected on the settings' callback port with the port-retry
// rule ("Cloud Access Denied" told); the settings keep a lowered port.
bool ConnectCloudStorage(DropboxStorage& storage);

// The dialog in each mode; True when it closed after a backup or restore
// that succeeded. The start's two restores give the restored database.
bool ShowCloudBackupDialog(TclBackupRestoreFrom mode);
bool ShowCloudRestoreNoDataDlg(QString& pf);
bool ShowCloudRestoreExistingDlg(QString& pf);
