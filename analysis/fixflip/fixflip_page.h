#pragma once
// The fix-and-flip page of the main window (page 2 of BtnNotebook): its four
// tabs on FixFlipTabControl ("Property", "Financing", "Other Data",
// "Spreadsheet") refreshed together, the moves of its edits into the
// property, and the results grid. The window is reached through the page
// dispatch's host (controls by name; the grid object as "FFixFlipGridObj").

#include "analysis/fixflip/fixflip_calc.h"

class GridObj;
class TProperty;
struct PageTexts;

// The latest calculation of the current property (the window's FFixFlipCalcRec).
TffCalcRec& FixFlipPageCalcRec();

// Hides the "Slide" tab, recalculates FFixFlipCalcRec from dr and refreshes
// the four tabs, whichever is visible.
void ShowFixFlipTab(const TcfDataRec& dr);
// The "Other Data" tab's values from dr.
void ShowFixFlipOtherDataTab(const TcfDataRec& dr);

// The results grid: column definitions, then the rows of FixFlipRows.
void InitFixFlipGrid(GridObj& grid);
void FillFixFlipGrid(GridObj& grid, const TProperty& prop);
void ShowFixFlipGrid(GridObj& grid, const TProperty& prop);

// The edits of one tab (0 Property, 1 Financing, 2 Other Data; any other
// index moves nothing) into prop. A box the page does not have leaves its
// field alone; a box showing the stored value leaves it bit-identical.
void MoveFixFlipEditsToProp(TProperty& prop, int tabIndex, const PageTexts& page);
