#pragma once
// The tenants-in-common dialog: eight rows of a co-owner's name and percent
// share, edited on a private copy of the property; the caller's property
// changes only on OK. The shares must total 0 (no co-owners) or 100.

#include "model/property.h"
#include "model/tic.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class TcfEdTICFm : public QDialog {
    Q_OBJECT
public:
    explicit TcfEdTICFm(QWidget* parent = nullptr);
    ~TcfEdTICFm() override;

    bool FInitialized = false;
    bool FDataChanged = false;
    bool FMovingDataToEdits = false;
    TProperty FProp;
    TTicArr FTicArr;

    std::array<QLineEdit*, kTicRows> DescEdit{};
    std::array<QLineEdit*, kTicRows> Edit{};
    QLabel* NameLbl = nullptr;
    QLabel* PercentLbl = nullptr;
    QLabel* exAnnualExpensesLbl = nullptr;
    QLabel* TotalLbl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadBoxes();
    // The boxes into the rows and TICSL; True when the total is 0 or 100.
    bool SaveBoxes();
    void ShowTotal();
    void OKBtnClick();
    void CancelBtnClick();
    void refuseTotal();

    bool m_shown = false;
};

bool ExecuteEdTIC(TProperty& prop);
