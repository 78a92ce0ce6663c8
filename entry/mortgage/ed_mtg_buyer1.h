#pragma once
// The first-mortgage editor (caption "Edit Mortgage", group "1st Mortgage"):
// mortgage 1 of a buyer analysis of type FixedFullyAmortized,
// FixedInterestOnly, FixedInterestOnlyFirst or FixedInterestToAccrue, on the
// live-recalculation base. The down payment also sets the mortgage's base
// loan amount; the six edits of the down-payment, closing-cost and loan-point
// pairs skip exits that leave their number unchanged.

#include "entry/mortgage/live_mortgage_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TcfEdMtgBuyer1Fm : public LiveMortgageDialog {
    Q_OBJECT
public:
    explicit TcfEdMtgBuyer1Fm(QWidget* parent = nullptr);

    QLabel* lblLoanType = nullptr;
    QGroupBox* MtgGB = nullptr;
    QLabel* PriceDescLbl = nullptr;
    QLabel* PriceLbl = nullptr;
    QLabel* MarketPriceDescLbl = nullptr;
    QLabel* MarketPriceLbl = nullptr;
    QLabel* InitialLoanAmountDescLbl = nullptr;
    QLabel* InitialLoanAmountLbl = nullptr;
    QLabel* TotalLoanAmountDescLbl = nullptr;
    QLabel* TotalLoanAmountLbl = nullptr;
    QLabel* LTVDescLbl = nullptr;
    QLabel* LTVLbl = nullptr;
    QLabel* MonthlyDebtServiceDescLbl = nullptr;
    QLabel* MonthlyDebtServiceLbl = nullptr;
    QLabel* ClosingCostsDescLbl = nullptr;
    QLabel* LoanPointsDescLbl = nullptr;
    QLabel* AmortPeriodDescLbl = nullptr;
    QLabel* AmortYearsLbl = nullptr;
    QLabel* TermYearsLbl = nullptr;
    QLabel* InterestOnlyMonthsDescLbl = nullptr;
    QLineEdit* DownPmtDollarEdit = nullptr;
    QLineEdit* DownPmtPctEdit = nullptr;
    QLineEdit* AmortPeriodEdit = nullptr;
    QLineEdit* InterestOnlyMonthsEdit = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* PrintMtgBtn = nullptr;
    QPushButton* DebugBtn = nullptr;

protected:
    void fillResultLabels() override;
    void SetMtgTypeControls() override;
    void finalStore() override;
    void beforeStore(MtgEditField field) override;
    QWidget* firstEdit() const override;
};

// Edits mortgage 1 of the record; on OK the edited mortgage is written into
// the record (nothing else of it changes) and the result is True.
bool ExecuteEdMtgBuyer1(TcfDataRec& dr);
