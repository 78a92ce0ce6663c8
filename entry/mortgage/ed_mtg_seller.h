#pragma once
// The existing-loan editor (caption "Edit Mortgage"): mortgage 1 or 2 of an
// owner analysis, FixedFullyAmortized or FixedInterestOnly, on the record-copy
// base. The loan is described as taken out at the purchase (down payment,
// closing costs, points, rate, amortisation, the current balance with its
// estimate) or, with "Refinanced" ticked, as the refinance loan; both forms
// store into the same mortgage fields. The term is the amortisation left
// today.

#include "entry/mortgage/record_mortgage_dialog.h"
#include "entry/mortgage/seller_mtg_edits.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class TcfEdMtgSellerFM : public RecordMortgageDialog {
    Q_OBJECT
public:
    explicit TcfEdMtgSellerFM(QWidget* parent = nullptr);
    ~TcfEdMtgSellerFM() override;

    // The display refresh: every label and the edits of the form in force
    // from FMtg and FDR.
    void LoadSellerMtgEdits();
    // The edits into FMtg, FMtg into FDR, then the refresh.
    void MoveSellerEditsToMtg();
    // "Auto Calculate Loan Balance": the balance edit from the purchase edits.
    void AutoCalcBtnClick();

    QLabel* lblLoanType = nullptr;
    QLabel* FinSellerPurchasePriceLbl = nullptr;
    QLabel* FinSellerPurchaseDateLbl = nullptr;
    QLabel* FinSellerCurrentValueLbl = nullptr;
    QLabel* OriginalLoanAmountLbl = nullptr;
    QLineEdit* DownPmtDollarEdit = nullptr;
    QLineEdit* DownPmtPctEdit = nullptr;
    QWidget* PurchaseLoanPnl = nullptr;
    QLineEdit* ClosingCostsEdit = nullptr;
    QLineEdit* ClosingCostsPctEdit = nullptr;
    QLineEdit* LoanPointsEdit = nullptr;
    QLineEdit* LoanPointsPctEdit = nullptr;
    QLineEdit* InterestRateEdit = nullptr;
    QLineEdit* AmortPeriodEdit = nullptr;
    QLineEdit* LoanBalanceEdit = nullptr;
    QPushButton* AutoCalcBtn = nullptr;
    QCheckBox* RefinancedCB = nullptr;
    QWidget* RefiLoanPnl = nullptr;
    QLineEdit* RefiLoanDateEdit = nullptr;
    QLineEdit* RefiLoanAmountEdit = nullptr;
    QLineEdit* RefiClosingCostsEdit = nullptr;
    QLineEdit* RefiLoanPointsEdit = nullptr;
    QLineEdit* RefiInterestRateEdit = nullptr;
    QLineEdit* RefiAmortPeriodEdit = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

    // What each exit does after formatting its edit.
    enum class Exit {
        DownPmtPct,
        DownPmtDollar,
        ClosingCostsPct,
        PointsPct,
        ClosingCostsDollar,
        PointsDollar,
        Dollar,  // the edits taken in
        Pct3,
        Years,
        Date,
    };

protected:
    void firstDisplay() override;
    void moveEditsToMtg() override;
    bool editsAcceptable() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SellerMtgEdits currentEdits() const;
    // OK's range check of the boxes of the form in force; the message shown,
    // False when one is outside its range.
    bool rangesAcceptable();
    void editExit(QLineEdit* edit, Exit exit, bool unchangedTest);
    void refinancedToggled();
    void fmtgIntoRecord();
    void showOriginalLoanAmount();

    double FOrigEditValue = 0;
    QString FOrigEditText;  // the edit's text when it was entered
    bool m_enteredMarked = false;  // the change mark when it was entered
    bool m_loading = false;
};

// Edits mortgage mtgNum (1 or 2) of the record; on OK after a change the
// record copy, with the edited mortgage in it, replaces the caller's record
// and the result is True.
bool ExecuteEdMtgSeller(int mtgNum, TcfDataRec& dr);
