#pragma once
// The "CostRec" page of the main window (data-entry page 6): its boxes as a
// table (input_page_controls.h) and its routines. What the page shows is
// worked out by costrec_page_fill.h; these put it on the window.

#include "analysis/pages/input_page_controls.h"

#include <span>

std::span<const TInputCtrlDef> CostRecPageControls();

// Refreshes the page: nothing for an analysis that hides taxes; otherwise
// under the input-page guard (nothing when a page is being filled already).
void ShowCostRecTab();
// The same without taking the guard (the page dispatch holds it).
void ShowCostRecTabBody();
// The page's panels and chart after the owner's purchase date changed:
// under the guard, released without moving the focus. Whether the analysis
// hides taxes is not asked.
void RefreshCostRecAfterPurchaseDate();
