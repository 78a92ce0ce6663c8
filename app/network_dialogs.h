#pragma once
// The dialogs of the network module (database/network.h): choosing a database
// from one list (TdbSelNet1Fm) or from the local and the server lists
// (TdbSelNet2Fm), and setting the server folder (TntEdDBPathFm, "Network
// Client Setup"). installNetworkDialogs() puts them on networkServices().

#include "common/program_records.h"
#include "common/text/string_list.h"
#include "database/network.h"

#include <QBoxLayout>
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

// What both choosing dialogs share: the labels above the lists, the two
// buttons, the fields the callers read, and the first showing.
class TdbSelNetFm : public QDialog {
    Q_OBJECT
public:
    QLabel* CurrentDBLbl = nullptr;
    QLabel* WishToLbl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    QString FWishToMsg;
    QString FSelectedDBPF;
    TntUseLocalOrNetworkData FUseLocalOrNetworkData = ntUseLocalData;
    TdbSelectNewDb FResult = dbSelectNoData;

    virtual void FormShow() = 0;
    virtual void OkBtnClick() = 0;
    void CancelBtnClick();

protected:
    TdbSelNetFm(const QString& name, QWidget* parent);
    // The lists' panel; the buttons are added below what the form put on it.
    QWidget* panel() const { return m_panel; }
    QBoxLayout* body() const { return m_body; }
    void addButtons(QSize designSize);
    // The labels filled as both forms show them.
    void showLabels();
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_panel = nullptr;
    QBoxLayout* m_body = nullptr;
    bool m_shown = false;
};

class TdbSelNet1Fm : public TdbSelNetFm {
    Q_OBJECT
public:
    explicit TdbSelNet1Fm(QWidget* parent = nullptr);

    QLabel* LBLbl = nullptr;
    QListWidget* LB = nullptr;
    StringList FDbPFSL;

    void FormShow() override;
    void OkBtnClick() override;
};

class TdbSelNet2Fm : public TdbSelNetFm {
    Q_OBJECT
public:
    explicit TdbSelNet2Fm(QWidget* parent = nullptr);

    QLabel* NetworkLbl = nullptr;
    QListWidget* lbNetwork = nullptr;
    QLabel* LocalLbl = nullptr;
    QListWidget* lbLocal = nullptr;
    StringList FLocalDBPFSL;
    StringList FNetworkDBPFSL;

    void FormShow() override;
    void OkBtnClick() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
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
