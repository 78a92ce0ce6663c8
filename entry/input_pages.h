#pragma once
// What the Property page of the main window (TcfTabFm) shows of the current
// property before its whole page routine comes: the photo. The fix-and-flip
// page shows the same photo and loan controls on its own Property and
// Financing tabs (the window moves them there; the Financing page's routine
// is analysis/pages/financing_page.h), the quick-analysis page its loan-type
// combo.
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
    const bool* pointsAmortizationShown = nullptr; // FForceSellerMtgHistoryValid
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

// The quick-analysis page's loan type: QuickMtgTypeComboBox's item 0 for
// FixedFullyAmortized, 1 for FixedInterestOnly, 2 for every other type.
void ShowQuickMtgType();

