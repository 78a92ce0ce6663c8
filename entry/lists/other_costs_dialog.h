#pragma once
// "Other Initial Investment Costs" (TEdCostsFM): the other costs and credits
// of the initial investment (a 25-row description-and-amount list; credits
// are negative) on one tab, the buyer's up-front funding of the replacement
// reserves on the other, and the totals of both below. The dialog works on
// copies and hands them back only on OK. Amounts not typed since the list
// was shown, and a reserve box not typed in, come back exactly as stored.

#include "model/desc_amount.h"

#include <QDialog>

#include <memory>

class GridObj;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TRepReserves;

class TEdCostsFM : public QDialog {
    Q_OBJECT
public:
    TEdCostsFM(const TdaDescAmountRecArr& recs, double total, double buyerUpFrontDollars, QWidget* parent = nullptr);
    ~TEdCostsFM() override;

    const TdaDescAmountRecArr& recArr() const { return FRecArr; }
    double total() const { return FTotal; }
    double buyerUpFrontDollars() const { return FBuyerUpFrontDollars; }
    bool dataChanged() const { return FDataChanged; }
    GridObj* gridObj() const { return FGridObj.get(); }

    void OKBtnClick();
    void CancelBtnClick();
    void ShowTotals();

    QTabWidget* Notebook = nullptr;
    QTableWidget* DescAmountGrid = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* RepResBuyerFundingEdit = nullptr;
    QPlainTextEdit* Memo2 = nullptr;
    QLabel* OtherCostsTotalLbl = nullptr;
    QLabel* BuyerFundingPanel = nullptr;
    QLabel* GrandTotalPanel = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadGrid();
    void MoveToData();
    void ReserveBoxExit();
    double reserveShown() const;

    std::unique_ptr<GridObj> FGridObj;
    TdaDescAmountRecArr FRecArr;
    double FTotal = 0;
    double FBuyerUpFrontDollars = 0;
    bool FDataChanged = false;
    bool FInitialized = false;
    bool FReserveTyped = false;
    TdaDescArr FDescArr;
    TdaAmountArr FAmountArr;
};

// The dialog over copies of recs, total and the reserves' BuyerUpFrontDollars;
// on OK all three are written back, total being the sum of the returned
// amounts. True only on OK.
bool ExecuteEdCosts(TdaDescAmountRecArr& recs, double& total, TRepReserves& repRes);
