#pragma once
// The hard-money editor (caption "Edit Hard Money", group " Mortgage "): a
// HardMoney loan as mortgage 1 or 2 of a buyer analysis, on the
// live-recalculation base. Down payment, closing costs and points as pairs of
// dollars and percent, rate, amortization and term; every exit stores and
// refreshes. The down payment keeps the base loan in step, as in the
// first-mortgage editor, so a base loan kept from an older price never
// freezes the loan.

#include "entry/mortgage/live_mortgage_dialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TcfEdMtgHardMoneyFm : public LiveMortgageDialog {
    Q_OBJECT
public:
    explicit TcfEdMtgHardMoneyFm(int mtgNum, QWidget* parent = nullptr);

    QLabel* lblLoanType = nullptr;
    QGroupBox* MtgGB = nullptr;
    QLabel* PriceDescLbl = nullptr;
    QLabel* PriceLbl = nullptr;
    QLabel* MarketPriceDescLbl = nullptr;
    QLabel* MarketPriceLbl = nullptr;
    QLabel* InitialLoanAmountLbl = nullptr;
    QLabel* TotalLoanAmountLbl = nullptr;
    QLabel* LTVLbl = nullptr;
    QLabel* MonthlyDebtServiceLbl = nullptr;
    QLabel* ClosingCostsDescLbl = nullptr;
    QLabel* LoanPointsDescLbl = nullptr;
    QLabel* AmortYearsLbl = nullptr;
    QLineEdit* DownPmtDollarEdit = nullptr;
    QLineEdit* AmortPeriodEdit = nullptr;
    QPushButton* OkBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* PrintMtgBtn = nullptr;
    QPushButton* DebugBtn = nullptr;

protected:
    void fillResultLabels() override;
    void SetMtgTypeControls() override;
    void finalStore() override;
    QWidget* firstEdit() const override;
    void fillDebugSample() override;
};

// Edits mortgage mtgNum (1 or 2) of the record; on OK the edited mortgage is
// written into the record (nothing else of it changes) and the result is True.
bool ExecuteEdMtgHardMoney(int mtgNum, TcfDataRec& dr);
