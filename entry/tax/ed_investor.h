#pragma once
// "Investor Status": passive investor, active investor or real estate
// professional, each page explaining its status, with "  Print" for the page
// shown.

#include "model/property_enums.h"

#include <QDialog>

#include <array>

class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class TInvestorStatusForm : public QDialog {
    Q_OBJECT
public:
    explicit TInvestorStatusForm(QWidget* parent = nullptr);

    TInvestorStatus FStatus = TInvestorStatus::PassiveInvestor;

    QRadioButton* rbPassiveInvestor = nullptr;
    QRadioButton* rbActiveInvestor = nullptr;
    QRadioButton* rbRealEstateProfessional = nullptr;
    QTabWidget* TabControl = nullptr;
    QPlainTextEdit* PassiveMemo = nullptr;
    QPlainTextEdit* ActiveMemo = nullptr;
    QPlainTextEdit* ProfessionalMemo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* PrintBtn = nullptr;

    // Checks the radio button of FStatus and shows its page.
    void ShowInvestorStatus();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<QRadioButton*> radios() const;
    void OkBtnClick();
    void PrintBtnClick();

    bool m_shown = false;
};

// True (status replaced) only when the dialog closed with OK on another status.
bool ExecuteEdInvestor(TInvestorStatus& status);
