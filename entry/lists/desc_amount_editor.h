#pragma once
// The description-and-amount list editor (TcfEdDescAmountFm): a grid of
// exactly 25 rows, each a description with an amount, a running total, and
// OK, Cancel and Clear. The dialog works on copies of the two arrays and
// hands them back only when it closes with OK (directly, or by saving after
// Cancel).
//
// Amounts are stored annual for cfUseMonth and cfUseYear: under cfUseMonth
// the grid shows each stored amount divided by 12 and stores a typed amount
// multiplied by 12. Reading the grid back takes only the cells typed since
// the last fill; every other cell keeps its stored value as it was, so that
// showing a list and closing it with OK changes nothing.

#include "model/desc_amount.h"
#include "model/property.h"

#include <QDialog>

#include <memory>

class GridObj;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

enum TcfDescReadOnly { cfDescReadOnly, cfDescNotReadOnly };

// False gives cfDescNotReadOnly.
TcfDescReadOnly DescReadOnlyOf(bool descReadOnly);

class TcfEdDescAmountFm : public QDialog {
    Q_OBJECT
public:
    explicit TcfEdDescAmountFm(QWidget* parent = nullptr);
    ~TcfEdDescAmountFm() override;

    // The list to edit; called once, before the dialog shows.
    void SetList(const QString& title, TcfUseMonthYear useMonthYear, TcfDescReadOnly descReadOnly,
                 const TdaDescArr& descs, const TdaAmountArr& amounts);

    const TdaDescArr& descArr() const { return FDescArr; }
    const TdaAmountArr& amountArr() const { return FAmountArr; }
    bool dataChanged() const { return FDataChanged; }
    GridObj* gridObj() const { return FGridObj.get(); }

    void OKBtnClick();
    void CancelBtnClick();
    void ClearDescAmountFields();
    // The amount column's sum as shown, into TotalAmountLbl.
    void ShowDescAmountTotal();

    QLabel* MsgLbl = nullptr;
    QTableWidget* DescAmountGrid = nullptr;
    QLabel* TotalAmountLbl = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* UpBtn = nullptr;
    QPushButton* DownBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DefineColumns();
    void LoadDescAmountGrid();
    void MoveDescAmountGridToArrays();

    TdaDescArr FDescArr;
    TdaAmountArr FAmountArr;
    QString FMsg;
    bool FDataChanged = false;
    std::unique_ptr<GridObj> FGridObj;
    bool FFormShown = false;
    TcfDescReadOnly FDescReadOnly = cfDescNotReadOnly;
    TcfUseMonthYear FUseMonthYear = TcfUseMonthYear::cfUseYear;
};

// The editor over copies of descs and amounts; on OK both are handed back and
// total is the sum of the returned (stored) amounts. True only on OK; on any
// other end the caller's arrays and total are untouched.
bool ExecuteEdDescAmount(const QString& title, TcfUseMonthYear useMonthYear, TcfDescReadOnly descReadOnly,
                         TdaDescArr& descs, TdaAmountArr& amounts, double& total);

// The lists of a property, year 1 to 5; the property is changed in place on OK.
bool ExecuteEdUtilities(TcfUseMonthYear useMonthYear, TProperty& prop, int year, bool descReadOnly);
bool ExecuteEdServices(TcfUseMonthYear useMonthYear, TProperty& prop, int year, bool descReadOnly);
bool ExecuteEdOtherExpenses(TcfUseMonthYear useMonthYear, TProperty& prop, int year, bool descReadOnly);
bool ExecuteEdOtherIncome(TcfUseMonthYear useMonthYear, TProperty& prop, int year, bool descReadOnly);

// The grid of a description-and-amount list: its rows filled from the arrays
// (each amount divided by amountDivisor, 12 for a monthly view) with the
// trailing blank rows dropped, and the sum of its amount column as shown.
void FillDescAmountGrid(GridObj& g, const TdaDescArr& descs, const TdaAmountArr& amounts, double amountDivisor);
double SumDescAmountGrid(const GridObj& g);

// A one-time list kept as records; on OK recs and total are rewritten and the
// total is written into edit (two decimals with commas, empty for zero),
// caret at the end.
bool ExecuteEdDescAmountRecArr(QLineEdit* edit, const QString& title, TdaDescAmountRecArr& recs, double& total);
