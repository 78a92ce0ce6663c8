#pragma once
// The fix-and-flip taxes or insurance dialog: how one of the two holding
// costs is entered (annual dollars, monthly dollars or an annual percent of
// the purchase price) and its value, in the unit the way names. The same
// dialog serves both items; only the item name tells them apart.

#include "model/property_enums.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TcfEdFixFlipEstPropTaxFm : public QDialog {
    Q_OBJECT
public:
    explicit TcfEdFixFlipEstPropTaxFm(QWidget* parent = nullptr);
    ~TcfEdFixFlipEstPropTaxFm() override;

    bool FDataChanged = false;
    bool FOk = true;
    TcfAnnualMonthlyPctPurchasePrice FAnnualMonthlyPctPurchasePrice =
        TcfAnnualMonthlyPctPurchasePrice::FixFlipAsAnnualDollars;
    double FValue = 0;
    QString FMsg;
    bool FMovingDataToEdits = false;

    QGroupBox* EstPropTaxGB = nullptr;
    QRadioButton* AnnualDollarsRB = nullptr;
    QRadioButton* MonthlyDollarsRB = nullptr;
    QRadioButton* AnnualPctRB = nullptr;
    QLabel* TaxesLbl = nullptr;
    QLineEdit* TaxesEdit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void MoveDataToEdits();
    void MoveEditsToData();
    bool percentWay() const;
    void TaxesEditExit();
    void RadioChange();
    void OKBtnClick();
    void CancelBtnClick();

    bool m_shown = false;
};

// Edits the way and value of the item ("Taxes" or "Insurance"); True only on
// OK, with way and value then copied back.
bool ExecuteEdFixFlipEstPropTax(const QString& itemName, TcfAnnualMonthlyPctPurchasePrice& way, double& value);
