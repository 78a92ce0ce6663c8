#pragma once
// What the Property and Financing pages of the main window (TcfTabFm) show
// of the current property before their whole page routines come: the photo,
// and which mortgage, of which type, the Financing page shows, with its Edit
// Loan button. The fix-and-flip page shows the same photo and loan controls
// on its own Property and Financing tabs (the window moves them there), the
// quick-analysis page its loan-type combo.
//
// They work on the one main window, reached only through inputPagesHost()
// (app/ builds it when the window is made); without a window, its bundles or
// a property they do nothing. The window's wiring (app/wiring/input_pages_wiring.h)
// puts them into the page dispatch and binds the Financing page's controls.

#include <QString>

#include <functional>

class QObject;
class TAllObj;
class TProperty;

// The main window as the pages see it at one moment: its controls by name, the
// current property and bundle, and the flag that rests the window's main
// tab-change handlers. No window with a current property (or one being
// destroyed): `prop` is nullptr and nothing else is used.
struct TInputPagesWindow {
    std::function<QObject*(const QString& name)> control;
    TProperty* prop = nullptr;                  // FProp
    TAllObj* ao = nullptr;                      // FAO
    bool* settingMainTabControlIndex = nullptr; // FSettingMainTabControlIndex
};

// What the pages need of the main window: plain data and std::function, no
// window header. Empty entries: there is no window.
struct TInputPagesHost {
    std::function<TInputPagesWindow()> window;
    // Fits the shown photo into its panel.
    std::function<void()> fitPropertyPhoto;
};

// The host; resets leave it, since it only forwards to whatever window exists.
TInputPagesHost& inputPagesHost();

// The control names the pages and their wiring share.
inline constexpr int InputPagesHardMoneyLayout = 11;
inline const QString InputPagesBuyerMtgTabs = QStringLiteral("BuyerMtgTabControl");
inline const QString InputPagesSellerMtgTabs = QStringLiteral("SellerMtgTabControl");
inline const QString InputPagesEditButton = QStringLiteral("EditBuyerMtgBtn1");
inline const QString InputPagesSellerCombo = QStringLiteral("SellerMtgTypeCombo");
// "BuyerMtgTypeCombo<layout>".
QString InputPagesBuyerCombo(int layout);

// True when the window has a current property (and is not being destroyed).
bool InputPagesHaveProperty();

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

// The fix-and-flip page: its Property and Financing tabs are both refreshed,
// whichever one shows (the photo, then the Financing page).
void ShowFixFlipTabs();
