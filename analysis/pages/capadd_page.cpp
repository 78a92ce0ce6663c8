#include "analysis/pages/capadd_page.h"

#include "analysis/pages/capadd_res_page.h"

namespace {

using K = TInputCtrlKind;

// The boxes the page's mover reads (the reserves' annual and up-front
// funding) and the percent method's result line; the grids are the window's
// own.
const TInputCtrlDef kControls[] = {
    {"RepResDollarsPanel", K::Panel, "FundingMethodTabControlPage0"},
    {"RepResDollarsEdit", K::Edit, "RepResDollarsPanel", "Annual Dollars"},
    {"RepResPctGOIPanel", K::Panel, "FundingMethodTabControlPage1"},
    {"RepResPctGOIEdit", K::Edit, "RepResPctGOIPanel", "Annual Percent of GOI"},
    // The year-1 gross operating income and the reserve it funds.
    {"RepResPctGoiMathLbl", K::Label, "RepResPctGOIPanel", ""},
    {"RepResPctGOINoteLbl", K::Label, "RepResPctGOIPanel", "Funding is escalated according to GOI escalation."},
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
    // The page's own routine: the tab made visible, the grids, the funding
    // panel and the chart, each box in the text its mover reads back.
    ShowCapAddResTabBody();
}
