#pragma once
// The dialogs of the network module (database/network.h): choosing a database
// from one list (TdbSelNet1Fm) or from the local and the server lists
// (TdbSelNet2Fm), and setting the server folder (TntEdDBPathFm, "Network
// Client Setup"). installNetworkDialogs() puts them on networkServices().

#include "common/program_records.h"
#include "common/string_list.h"
#include "database/network.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Fills a list box with the database names of the path-files (each item
// keeps its index), the label with "Databases in  <volume>" ("Drive " in front
// unless it is a server path), and selects the first item.
void ntLoadDbListBox(QLabel* label, QListWidget* lb, const StringList& dbPFs);

class TdbSelNet1Fm : public QDialog {
    Q_OBJECT
public:
    explicit TdbSelNet1Fm(QWidget* parent = nullptr);

    QLabel* LBLbl = nullptr;
    QListWidget* LB = nullptr;
    QLabel* CurrentDBLbl = nullptr;
    QLabel* WishToLbl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    QString FWishToMsg;
    QString FSelectedDBPF;
    StringList FDbPFSL;
    TntUseLocalOrNetworkData FUseLocalOrNetworkData = ntUseLocalData;
    TdbSelectNewDb FResult = dbSelectNoData;

    void FormShow();
    void OkBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};

class TdbSelNet2Fm : public QDialog {
    Q_OBJECT
public:
    explicit TdbSelNet2Fm(QWidget* parent = nullptr);

    QLabel* NetworkLbl = nullptr;
    QListWidget* lbNetwork = nullptr;
    QLabel* LocalLbl = nullptr;
    QListWidget* lbLocal = nullptr;
    QLabel* CurrentDBLbl = nullptr;
    QLabel* WishToLbl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    QString FWishToMsg;
    QString FSelectedDBPF;
    StringList FLocalDBPFSL;
    StringList FNetworkDBPFSL;
    TntUseLocalOrNetworkData FUseLocalOrNetworkData = ntUseLocalData;
    TdbSelectNewDb FResult = dbSelectNoData;

    void FormShow();
    void OkBtnClick();
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_shown = false;
};

class TntEdDBPathFm : public QDialog {
    Q_OBJECT
public:
    explicit TntEdDBPathFm(QWidget* parent = nullptr);

    QLabel* Label24 = nullptr;
    QLabel* ServerEditLbl = nullptr;
    QLineEdit* ServerNameEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    bool FOk = false;
    TntConfigRec FPCR;

    void FormShow();
    // The typed folder checked; on success saved and the dialog closed with OK.
    void HandleOKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_shown = false;
};

TdbSelectNewDb ExecSelNet1(TntUseLocalOrNetworkData location, const QString& wishTo, const StringList& dbPFs,
                           QString& selectedPF);
TdbSelectNewDb ExecSelNet2(const QString& wishTo, const StringList& localPFs, const StringList& networkPFs,
                           TntUseLocalOrNetworkData& location, QString& selectedPF);
bool ExecEdDBPath(TntConfigRec& rec);

void installNetworkDialogs();
