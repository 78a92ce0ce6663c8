#include "analysis/pages/capadd_page.h"

std::span<const TInputCtrlDef> CapAddPageControls() { return {}; }

void ShowCapAddTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowCapAddTabBody();
}

void ShowCapAddTabBody() { ShowMoverTexts(5); }
