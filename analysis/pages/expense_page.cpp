#include "analysis/pages/expense_page.h"

std::span<const TInputCtrlDef> ExpensePageControls() { return {}; }

void ShowExpensesTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowExpensesTabBody();
}

void ShowExpensesTabBody() { ShowMoverTexts(3); }
