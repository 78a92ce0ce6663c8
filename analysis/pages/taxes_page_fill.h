#pragma once
// What the "Taxes" page (data-entry page 7) shows, worked out without
// widgets: the cost recovery periods, the investor's marginal rate, status
// and income with the passive loss exemption, and the capital gains and
// recapture rates of the sale. Every box carries the taxes mover's own
// text. A status other than "Active Investor" has no income and exemption
// lines: the cash-flow panel is shorter and the proceeds panel higher by
// their room (TaxesShrink).

#include "analysis/pages/page_fill.h"
#include "model/property.h"

// The heights on the window the shrink is worked out from.
struct TTaxesPageHeights {
    double incomeEdit = 0;       // BuyerIncomeEdit
    double allowanceLabel = 0;   // the exemption's value label
};

// The room of the hidden lines: the edit's height truncated plus 1.8 times
// the label's height truncated.
int TaxesShrink(const TTaxesPageHeights& heights);

PageFill TaxesPageFill(const TProperty& prop, const TTaxesPageHeights& heights);
