#pragma once
// The second-mortgage editor (caption "Edit Mortgage", group " 2nd Mortgage "):
// mortgage 2 of a buyer analysis of type FixedFullyAmortized,
// FixedInterestOnly, FixedInterestOnlyFirst or FixedInterestToAccrue, on the
// live-recalculation base. The loan is typed as an amount (the base loan);
// closing costs and points in dollars; the first mortgage's amount is shown
// beside it for orientation. Every exit stores and refreshes.

#include "entry/mortgage/live_mortgage_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TcfEdMtgBuyer2Fm : public LiveMortgageDialog {
    Q_OBJECT
public:
    explicit TcfEdMtgBuyer2Fm(QWidget* parent = nullptr);

    // Mortgage 1's down-payment dollars when the dialog opened.
    double mtg1DownPmt() const { return FMtg1DownPmt; }

    QLabel* lblLoanType = nullptr;
    QGroupBox* MtgGB = nullptr;
    QLabel* PriceDescLbl = nullptr;
    QLabel* PriceLbl = nullptr;
    QLabel* MarketPriceDescLbl = nullptr;
    QLabel* MarketPriceLbl = nullptr;
    QLabel* Mtg1LoanAmountDescLbl = nullptr;
    QLabel* Mtg1LoanAmountLbl = nullptr;
    QLabel* TotalLoanAmountLbl = nullptr;
    QLabel* LTVLbl = nullptr;
    QLabel* MonthlyDebtServiceLbl = nullptr;
    QLabel* ClosingCostsDescLbl = nullptr;
    QLabel* LoanPointsDescLbl = nullptr;
    QLabel* AmortYearsLbl = nullptr;
    QLabel* InterestOnlyMonthsDescLbl = nullptr;
    QLineEdit* LoanAmountEdit = nullptr;
    QLineEdit* AmortPeriodEdit = nullptr;
    QLineEdit* TermEdit = nullptr;
    QLineEdit* InterestOnlyMonthsEdit = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* PrintMtgBtn = nullptr;
    QPushButton* DebugBtn = nullptr;

protected:
    void fillResultLabels() override;
    void SetMtgTypeControls() override;
    void beforeStore(MtgEditField field) override;
    QWidget* firstEdit() const override;
    void recordLoaded(const TcfDataRec& dr) override;

private:
    double FMtg1DownPmt = 0;
};

// Edits mortgage 2 of the record; on OK the edited mortgage is written into
// the record (nothing else of it changes) and the result is True.
bool ExecuteEdMtgBuyer2(TcfDataRec& dr);
