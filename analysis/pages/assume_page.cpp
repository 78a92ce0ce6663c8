#include "analysis/pages/assume_page.h"

std::span<const TInputCtrlDef> AssumePageControls() { return {}; }

void ShowAssumeTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowAssumeTabBody();
}

void ShowAssumeTabBody() { ShowMoverTexts(4); }
