#pragma once
// The "Financing" page of the main window (data-entry page 1): its boxes as a
// table (input_page_controls.h) and its routines. What the page shows is
// worked out by FinancingPageFill (financing_page_fill.h); the routines here
// put it on the window: they move the one set of buyer mortgage controls (the
// type pages BuyerMtgTypeTabControl, the value lines, Edit Loan) under the
// mortgage tab shown, and the owner's controls likewise, then apply the fill.

#include "analysis/pages/input_page_controls.h"

#include <QString>

#include <functional>
#include <span>

class QObject;
class QWidget;

std::span<const TInputCtrlDef> FinancingPageControls();

// After the page's table is built on the window: the tab fonts of the
// mortgage tabs, the page in a scroll area, the price panel's design height
// and line pitch, the owner's Edit Loan beside its type combo. `find` looks a
// control of the window up by name, `registerCtrl` names a new one to it.
void AttachFinancingPage(const std::function<QWidget*(const QString&)>& find,
                         const std::function<void(QObject*)>& registerCtrl);

// Refreshes the page: under the input-page guard (nothing when a page is
// being filled already), the projection, the variant (buyer or owner), the
// price lines, the mortgage of the mortgage tab shown and the initial
// investment; internal errors are reported ("Error: ...") and the page goes on.
void ShowFinancingTab();
// The same without taking the guard (the page dispatch holds it).
void ShowFinancingTabBody();
// After the owner's purchase date changed: the page without the variant's
// selection and the price lines; the guard is let go without moving the focus.
void HandleSellerPurchaseDateChange();
// The owner's type combo (with its caption SellerMtgLbl and Edit Loan) and
// data panels under SellerMtgPanel1st for the first owner mortgage tab,
// SellerMtgPanel2nd for the second; another tab index is reported.
void SetMtgControlsParent();
