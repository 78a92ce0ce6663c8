#pragma once
// What the Property and Financing pages of the main window (TcfTabFm) show
// of the current property before their whole page routines come: the photo,
// and which mortgage, of which type, the Financing page shows, with its Edit
// Loan button. The fix-and-flip page shows the same photo and loan controls
// on its own Property and Financing tabs (the window moves them there), the
// quick-analysis page its loan-type combo.
//
// Like entry_points.h these work on the one main window (cfTabFm()) and its
// data-entry session; without a window, its bundles or a property they do
// nothing.

class TcfTabFm;

// The property's main picture (its PropImage bytes, decoded whole: the
// Property page's mover compares the shown picture with the stored one) in
// the image PropImage, fitted into its panel with its proportions kept; a
// property without a picture, or bytes that are no picture, clear the image.
void ShowPropertyPhoto();

// The Financing page: under the input-page guard (nothing when a page is
// being filled already), the projection, then
// - FinancingTabControl's page 0 for a buyer analysis, page 1 for an owner one;
// - buyer: the type layouts (BuyerMtgTypeTabControl) under the page of the
//   mortgage tab shown, the layout of that mortgage's stored type selected
//   and its type combo reading the type; the type combos hold "No Loan", the
//   four fixed types and, for the first mortgage, the five adjustable ones;
//   Edit Loan stands beside the combo and is hidden for No Loan;
// - owner: SellerMtgTypeCombo ("No Loan" and the two fixed types) under the
//   page of the owner mortgage tab shown, reading its type;
// - in a cash purchase the mortgage tabs of the variant are hidden.
// A type the layout cannot show is reported ("ShowBuyerMtg, invalid MtgType",
// "ShowSellerMtg, invalid MtgType").
void ShowFinancingTab();
// The same without taking the guard (the page dispatch holds it).
void ShowFinancingTabBody();

// The quick-analysis page's loan type: QuickMtgTypeComboBox's item 0 for
// FixedFullyAmortized, 1 for FixedInterestOnly, 2 for every other type.
void ShowQuickMtgType();

// Puts the routines above into the page dispatch (the Property and Financing
// pages, the fix-and-flip page, whose Property and Financing tabs are both
// refreshed whichever tab shows, the quick-analysis page) and the data-entry seams (showFinancingTab,
// showFixFlipTab), and binds the Financing page's controls: Edit Loan opens
// the editor of the loan shown (EditCurrentMtg), a change of mortgage tab
// shows the page again and remembers the tab, and a type picked in a type
// combo goes through the type change of data entry (question, change or
// the old type back, then the editor of the new type).
void AttachInputPages(TcfTabFm& fm);
