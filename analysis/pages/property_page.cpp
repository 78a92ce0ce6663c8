#include "analysis/pages/property_page.h"

#include "entry/input_pages.h"

std::span<const TInputCtrlDef> PropertyPageControls() { return {}; }

void ShowPropertyTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowPropertyTabBody();
}

void ShowPropertyTabBody() {
    ShowPropertyPhoto();
    ShowMoverTexts(0);
}
