#pragma once
// "Cloud View": a support window that connects to the cloud, shows the
// program's cloud folders and files in a tree with the details of the
// selected item, and lists what the cloud holds for the database (its
// computer-name and date stamps) beside this computer's cloud settings. It
// changes nothing in the cloud or in the settings: it only lists and
// downloads the name stamp into the temporary folder.

#include <QDialog>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TcfTabFm;

class TuCloudViewFm : public QDialog {
    Q_OBJECT
public:
    explicit TuCloudViewFm(QWidget* parent = nullptr);
    ~TuCloudViewFm() override;

    qint32 FRadioGroupIndex = 0;
    bool FConnected = false;

    QLabel* Label4 = nullptr;
    QListWidget* LB = nullptr;
    QGroupBox* gbPanel = nullptr;
    QPushButton* ResetWebPWBtn = nullptr;
    QLabel* NumCprtsLbl = nullptr;
    QLineEdit* NumCptrsDlg = nullptr;
    QLabel* CloudServiceLbl = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* CallBackPortEdit = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* CallBackURLEdit = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* CptrNameEdit = nullptr;
    QTreeWidget* TV = nullptr;
    QGroupBox* DetailsGB = nullptr;
    QLabel* FFileName = nullptr;
    QLabel* FCreated = nullptr;
    QLabel* FSize = nullptr;
    QLabel* FileName = nullptr;
    QLabel* Created = nullptr;
    QLabel* Size = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* CloseBtn = nullptr;

    // Connect and refresh; run once per opening, at the first activation.
    void ConnectAndRefresh();
    void TVChange();
    void EndCloudViewConnection();
    // How many times the window connected and refreshed (at most once).
    int refreshCount() const { return m_refreshes; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    void updateControls();
    void refreshList(class CloudSession* session);
    struct Impl;
    Impl* d;
    bool m_activatedOnce = false;
    int m_refreshes = 0;
};

// The window shown modally and freed.
void ShowCloudView();

// The Database menu's "Debug Cloud": outside the debug mode a question first
// ("Cancel" opens nothing).
void DebugCloudMenuClick();
void installCloudViewMenu(TcfTabFm& fm);
