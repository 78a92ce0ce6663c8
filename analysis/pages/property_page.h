#pragma once
// The "Property" page of the main window (data-entry page 0): its boxes as a
// table (input_page_controls.h) and its routines. The fills themselves are
// worked out headless in property_page_fill.h.

#include "analysis/pages/input_page_controls.h"
#include "analysis/pages/property_page_fill.h"

#include <functional>
#include <span>

std::span<const TInputCtrlDef> PropertyPageControls();

// Puts the page's panels side by side in a scroll area on the tab (once, after
// the table was built): the property data with the photo on the left, the
// price panel above the physical data on the right. find: the window's
// controls by name.
void ArrangePropertyPage(const std::function<QWidget*(const QString&)>& find);

// Refreshes the page: under the input-page guard (nothing when a page is
// being filled already).
void ShowPropertyTab();
// The same without taking the guard (the page dispatch holds it): the
// projection, then the photo, the price panel, the identification and the
// physical data, in this order.
void ShowPropertyTabBody();

// The parts of the page, each on its own (the caller holds the guard where
// the boxes' change handlers must stay quiet). ShowPricePanel is also run by
// the window after the price changed and by the fix-and-flip page.
void ShowPricePanel();
void ShowPropertyHeader();
void ShowPhysicalData();
// The fix-and-flip page's share of the page (its Property tab holds the
// identification and the fix-and-flip price panel): under the input-page
// guard, for a fix-and-flip property only.
void ShowFixFlipPropertyPanels();
// The cap-rate and GRM lines of year y (FillCapRateAndGRM) on the window's
// labels named in `labels`: the income and expense pages' shared lines.
void ShowCapRateAndGRM(int y, const TCapRateGRMLabels& labels);

// "Calculate Current Value" (the button of the Existing Portfolio price
// panel): a blank purchase date is refused ("The Purchase Date can't be
// blank."); otherwise the rate is asked ("Estimated Appreciation Rate") and
// PropSellerCurrentValueEdit gets the purchase price grown by it for the whole
// years since the purchase date. Cancel changes nothing. The value reaches the
// property through the edit's own exit.
void CalcCurrentValue();
