#pragma once
// The "Income" page of the main window (data-entry page 2): its boxes as a
// table (input_page_controls.h) and its routine.

#include "analysis/pages/input_page_controls.h"

#include <span>

std::span<const TInputCtrlDef> IncomePageControls();

// Refreshes the page: under the input-page guard (nothing when a page is
// being filled already).
void ShowIncomeTab();
// The same without taking the guard (the page dispatch holds it).
void ShowIncomeTabBody();
