#include "analysis/pages/costrec_page.h"

std::span<const TInputCtrlDef> CostRecPageControls() { return {}; }

void ShowCostRecTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowCostRecTabBody();
}

void ShowCostRecTabBody() { ShowMoverTexts(6); }
