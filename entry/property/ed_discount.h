#pragma once
// The "Discount Calculator": the market price, discount in dollars, discount
// in percent and discounted purchase price of a copy of the caller's record.
// The user fills in one price and another value; "Calculate " and leaving a
// box complete the other two (discountSolve). The boxes the user typed in
// last and before it decide which two figures stay as typed.

#include "model/data_rec.h"
#include "model/discount_solve.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TedDiscountFm : public QDialog {
    Q_OBJECT
public:
    explicit TedDiscountFm(QWidget* parent = nullptr);
    ~TedDiscountFm() override;

    void loadRecord(const TcfDataRec& dr) { FDR = dr; }
    const TcfDataRec& record() const { return FDR; }
    bool dataChanged() const { return FDataChanged; }

    void Calculate();
    void CalculateBtnClick() { Calculate(); }
    void ClearBtnClick();
    void OkBtnClick();
    void CancelBtnClick();

    QLineEdit* MarketPriceEdit = nullptr;
    QLineEdit* DiscountDollarEdit = nullptr;
    QLineEdit* DiscountPctEdit = nullptr;
    QLineEdit* DiscountPriceEdit = nullptr;
    QPushButton* CalculateBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Escape and the close box run Cancel.
    void reject() override;

private:
    QLineEdit* editOf(TDiscountBox box) const;
    void fillBoxes();
    TDiscountFigures readBoxes() const;
    void storeFigures(const TDiscountFigures& f);
    void closeCancelled();

    TcfDataRec FDR;
    bool FDataChanged = false;
    bool FInitialized = false;
    bool FLoading = false;
    bool FOk = true;
};

// The calculator on the record: True only when it closed with OK (or "&Save
// the changes") after a change; then the record takes the four figures, and
// the first mortgage follows the new discounted price from the old one.
bool ExecuteEdDiscount(TcfDataRec& dr);
