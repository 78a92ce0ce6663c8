#pragma once
// The fix-and-flip page of the main window (page 2 of BtnNotebook): its four
// tabs on FixFlipTabControl ("Property", "Financing", "Other Data",
// "Spreadsheet") refreshed together, the moves of its edits into the
// property, and the results grid. The window is reached through the page
// dispatch's host (controls by name; the grid object as "FFixFlipGridObj").

#include "analysis/core/fixflip_calc.h"

#include "model/desc_amount.h"

#include <QString>

#include <functional>

class GridObj;
class QLineEdit;
class TProperty;
struct PageTexts;

// What the page's dialog edits need of the window besides its controls,
// filled by app/: marking the current property changed and saving it (which
// recalculates it and refreshes the page shown). Empty: nothing is saved.
struct TFixFlipPageHost {
    std::function<bool()> setPropChangedAndSave;
};
TFixFlipPageHost& fixFlipPageHost();

// The latest calculation of the current property (the window's FFixFlipCalcRec).
TffCalcRec& FixFlipPageCalcRec();

// Hides the "Slide" tab, recalculates FFixFlipCalcRec from dr and refreshes
// the four tabs, whichever is visible.
void ShowFixFlipTab(const TcfDataRec& dr);
// Its Property and Financing tabs are both refreshed, whichever one shows (the
// photo, then the Financing page); nothing without a current property.
void ShowFixFlipTabs();
// The "Other Data" tab's values from dr.
void ShowFixFlipOtherDataTab(const TcfDataRec& dr);

// The results grid: column definitions, then the rows of FixFlipRows.
void InitFixFlipGrid(GridObj& grid);
void FillFixFlipGrid(GridObj& grid, const TProperty& prop);
void ShowFixFlipGrid(GridObj& grid, const TProperty& prop);

// The edits of one tab (0 Property, 1 Financing, 2 Other Data; any other
// index moves nothing) into prop. A box the page does not have leaves its
// field alone; a box showing the stored value that the user did not type
// into leaves it bit-identical. A new purchase price brings the first loan to
// it from the old price (UpdateMtgsForNewPrice).
void MoveFixFlipEditsToProp(TProperty& prop, int tabIndex, const PageTexts& page);

// The dialog edits of the page. Each opens its dialog on the property's data;
// on OK the edit shows the result, the property is marked changed and saved,
// and the caret goes to the end of the edit. A cancelled dialog changes
// nothing. True on OK.
bool EditFixFlipEstPropTax(QLineEdit* edit, const QString& caption, TcfAnnualMonthlyPctPurchasePrice& mode,
                           double& value);
bool EditFixFlipDescAmountList(QLineEdit* edit, const QString& caption, TdaDescAmountRecArr& list, double& total);
bool EditFixFlipTic(QLineEdit* edit, TProperty& prop);
// The dialog of a dialog edit by its name ("ffPropertyTaxDlg", "ffInsuranceDlg",
// "ffEscrowSaleFeesDlg", "ffMarketingExpensesDlg", "ffAdditionalSaleFeesDlg",
// "ffTicDlg") on the window's current property; False for another name,
// without a window or on Cancel.
bool RunFixFlipDialogEdit(const QString& editName);
