#include "analysis/pages/income_page.h"

std::span<const TInputCtrlDef> IncomePageControls() { return {}; }

void ShowIncomeTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowIncomeTabBody();
}

void ShowIncomeTabBody() { ShowMoverTexts(2); }
