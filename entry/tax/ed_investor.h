#pragma once
// "Investor Status": passive investor, active investor or real estate
// professional, each page explaining its status, with "  Print" for the page
// shown; and "Investor Tax Bracket": the marginal tax rate in percent beside a
// cautionary note on the tax rules the analysis assumes.

#include "model/property_enums.h"

#include <QDialog>

#include <array>

class QLineEdit;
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

class TcfTaxFm : public QDialog {
    Q_OBJECT
public:
    explicit TcfTaxFm(QWidget* parent = nullptr);
    ~TcfTaxFm() override;

    bool FOk = true;
    bool FDataModified = false;

    QLineEdit* Edit = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OkBtnClick();

    bool m_shown = false;
    bool m_watching = false;  // typing counts once the dialog shows
};

// The rate with one decimal (an empty edit for 0); True (pct replaced) only
// when the dialog closed with OK after the edit was changed.
bool ExecuteTaxFm(double& pct);
