#pragma once
// The "Financing" page of the main window (data-entry page 1): its boxes as a
// table (input_page_controls.h). Its routine is ShowFinancingTab
// (entry/input_pages.h) until this page's own comes.

#include "analysis/pages/input_page_controls.h"

#include <span>

std::span<const TInputCtrlDef> FinancingPageControls();
