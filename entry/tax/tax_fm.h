#pragma once
// "Investor Tax Bracket": the marginal tax rate in percent beside a
// cautionary note on the tax rules the analysis assumes.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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
    QString m_goodText;  // the last text that held a possible bracket

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OkBtnClick();
    bool bracketReadable();

    bool m_shown = false;
    bool m_watching = false;  // typing counts once the dialog shows
};

// The rate with one decimal (an empty edit for 0); True (pct replaced) only
// when the dialog closed with OK after the edit was changed.
bool ExecuteTaxFm(double& pct);
