#include "analysis/pages/capadd_page.h"

#include "analysis/pages/capadd_res_page.h"

namespace {

using K = TInputCtrlKind;

// The boxes the page's mover reads (the reserves' annual and up-front
// funding); the grids are the window's own.
const TInputCtrlDef kControls[] = {
    {"RepResDollarsPanel", K::Panel, "FundingMethodTabControlPage0"},
    {"RepResDollarsEdit", K::Edit, "RepResDollarsPanel", "Annual Dollars"},
    {"RepResPctGOIPanel", K::Panel, "FundingMethodTabControlPage1"},
    {"RepResPctGOIEdit", K::Edit, "RepResPctGOIPanel", "Annual Percent of GOI"},
    {"RepResUpFrontPanel", K::Panel, "RepResAnnualUpfrontTabControlPage1"},
    {"RepResBuyerFundingEdit", K::Edit, "RepResUpFrontPanel", "Buyer Funding", 444},
    {"RepResSellerFundingEdit", K::Edit, "RepResUpFrontPanel", "Seller Funding", 445},
};

}  // namespace

std::span<const TInputCtrlDef> CapAddPageControls() { return kControls; }

void ShowCapAddTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowCapAddTabBody();
}

void ShowCapAddTabBody() {
    // The grids, the funding panel and the chart, then the boxes the movers
    // read in the movers' own texts, so a page read back stores nothing.
    ShowCapAddResTabBody();
    ShowMoverTexts(5);
}
