#pragma once
// The itemized income of a single-family property, "Single-family Itemized
// Income" (TcfEdInc1Fm): one grid of ten rows, a month of the projection
// with its rent and vacancy percent each, over the rows of
// single_family_income.h. The dialog edits the bundle's property in place;
// ExecuteEdInc1 gives it back the copy taken at entry when the dialog ends
// with anything but OK.
//
// Check Data, OK, saving after Cancel and the monthly/annual switch first
// check the rows: a refused grid is told and stays as it is, the property
// unchanged, the dialog open (the switch keeps its old choice).

#include "entry/income/single_family_income.h"
#include "model/property.h"

#include <QDialog>

#include <memory>
#include <optional>

class GridObj;
class PopupComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TAllObj;

class TcfEdInc1Fm : public QDialog {
    Q_OBJECT
public:
    explicit TcfEdInc1Fm(TAllObj& ao, QWidget* parent = nullptr);
    ~TcfEdInc1Fm() override;

    GridObj* gridObj() const { return FGridObj.get(); }
    bool dataChanged() const { return FDataChanged; }

    // The grid's rows as they stand, and the grid filled from rows.
    TSingleFamilyRows gridRows() const;
    // The grid's rows checked (a refusal told, nothing changed) and cleaned up
    // into the grid again; none when refused.
    std::optional<TSingleFamilyRows> CheckedCleanRows();
    void LoadResMixGrid1(const TSingleFamilyRows& rows);

    // The handlers, bound to their controls. Each returns False when the
    // rows were refused.
    bool CheckDataBtnClick();
    bool OKBtnClick();
    void CancelBtnClick();
    void HelpBtnClick();
    void EdInc1MonthlyAnnualComboPopup();
    void EdInc1MonthlyAnnualComboClosePopup();

    QLabel* Label17 = nullptr;
    QLabel* IncEstItmLbl = nullptr;
    PopupComboBox* EdInc1MonthlyAnnualCombo = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* CheckDataBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* HelpBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void DefineResMixGrid1Columns();
    // The rows checked (a refusal is told) and, when valid, written.
    bool MoveResMixGrid1ToProperty();

    TProperty* FProp;
    std::unique_ptr<GridObj> FGridObj;
    bool FDataChanged = false;
    bool FFormShown = false;
    QString FOrigComboText;
};

bool ExecuteEdInc1(TAllObj& ao);

// The itemized-income editor of the property's type: the single-family
// dialog, or the rent roll at the given bounds (the main window's).
bool ExecuteItemizedIncomeEditor(TAllObj& ao, int left, int top, int width, int height);
