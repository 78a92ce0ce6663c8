#pragma once
// The "Expenses" page of the main window (data-entry page 3): its boxes as a
// table (input_page_controls.h), their arrangement on the frame's EstExpTab,
// and its routines. What the routines show is built headless
// (expense_page_fill.h); here it is put on the window under the input-page
// guard. The window reaches the page through incExpPagesHost()
// (income_page.h).

#include "analysis/pages/input_page_controls.h"

#include <span>

class QWidget;

std::span<const TInputCtrlDef> ExpensePageControls();

// Once, after the table is built on the tab: the "View" and "Using" combos
// captioned, the itemized panel's columns lined up.
void ArrangeExpensePage(QWidget* tab);

// Refreshes the page: under the input-page guard (nothing when a page is
// being filled already).
void ShowExpensesTab();
// The same without taking the guard (the page dispatch holds it): the
// notice, the two choices and the tab page, the itemized page of year 1
// (FExpItmTabYear := 1, ShowingItmExpTab() meanwhile), the estimated page.
void ShowExpensesTabBody();
// The estimated page in the mode of ExpMonthlyAnnualCombo; under the guard.
void ShowEstExpenses();
// The itemized page of expense year `year`; under the guard.
void ShowItmExpenses(int year);
// True while ShowExpensesTab fills the itemized page.
bool ShowingItmExpTab();
// EstExpCombo closed on another basis: the expenses shown, converted into
// the new basis, go into EstExpEdit; the page is moved into the property
// (incExpPagesHost().moveEditsToPropAndRecalc) and shown again.
void HandleEstExpBasisChange();
// The notice about the two choices, unless a presentation runs.
void ExplainEstItmExpenses();
