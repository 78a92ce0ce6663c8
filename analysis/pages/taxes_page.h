#pragma once
// The "Taxes" page of the main window (data-entry page 7): its boxes as a
// table (input_page_controls.h) and its routine. What the page shows is
// worked out by taxes_page_fill.h; the routine puts it on the window.

#include "analysis/pages/input_page_controls.h"

#include <span>

std::span<const TInputCtrlDef> TaxesPageControls();

// Refreshes the page: under the input-page guard (nothing when a page is
// being filled already).
void ShowTaxesTab();
// The same without taking the guard (the page dispatch holds it).
void ShowTaxesTabBody();
