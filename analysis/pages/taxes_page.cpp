#include "analysis/pages/taxes_page.h"

std::span<const TInputCtrlDef> TaxesPageControls() { return {}; }

void ShowTaxesTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowTaxesTabBody();
}

void ShowTaxesTabBody() { ShowMoverTexts(7); }
