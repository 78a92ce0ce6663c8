#pragma once
// What the "Property" page (data-entry page 0) shows, worked out without
// widgets: the identification panel, the price panel of the analysis type,
// the physical data with its ratios, the cap-rate and GRM lines that the
// income and expense pages share, and the "Calculate Current Value" sum.
// The page routine (property_page.h) puts the fill on the window.

#include "analysis/pages/page_fill.h"

#include <QString>

#include <optional>

class TProperty;
class TYearArrObj;

// The names of the property's person and keyword (looked up by the page).
struct TPropertyHeaderNames {
    QString person;
    QString keyword;
};

// The control names the page and its tests share.
namespace PropertyPage {
inline const QString PriceTabs = QStringLiteral("PriceTabControl");
inline const QString PhysicalPanel = QStringLiteral("PhysicalDataPanel");
inline const QString PurchaseGroup = QStringLiteral("PurchasePriceGB");
inline const QString DiscountGroup = QStringLiteral("DiscountPriceGB");
inline const QString PortfolioGroup = QStringLiteral("PortfolioPriceGB");
inline const QString FixFlipGroup = QStringLiteral("FixFlipPriceGB");
inline const QString FixFlipPanel = QStringLiteral("FixFlipPricePanel");
// How far the physical data panel stands below its design place while the
// price panel has more lines (Discount, Portfolio).
inline constexpr int PhysicalPanelDrop = 15;
// The fix-and-flip price panel (FixFlipPanel) below the property data panel.
inline constexpr int FixFlipPriceGap = 40;
}  // namespace PropertyPage

// The "Type" line: "<property type>, <analysis type>" and " with after-tax
// data", or one blank when the analysis hides taxes.
QString PropertyTypeLine(const TProperty& prop);

// The price panel of the property's analysis type: the page of
// PriceTabControl, the title, the enabled edits and their texts (the texts
// the Property page's mover reads back: a filled page read back stores
// nothing), the physical panel's place. A type without a price panel is
// reported as an internal error ("Invalid cfAnalType ShowPrice" for the quick
// analysis, "ShowPrice, invalid cfAnalType" for the others); nothing else is
// filled then.
void FillPricePanel(const TProperty& prop, PageFill& fill);
// The identification panel.
void FillPropertyHeader(const TProperty& prop, const TPropertyHeaderNames& names, PageFill& fill);
// The physical data panel with its three ratios.
void FillPhysicalData(const TProperty& prop, PageFill& fill);
// The whole page in the routine's order: price, identification, physical data
// (the photo is the window's: ShowPropertyPhoto).
PageFill PropertyPageFill(const TProperty& prop, const TPropertyHeaderNames& names);

// The cap-rate and GRM lines of year y into four labels: "Cap Rate" and "GRM"
// (each "Market " in front for a Discounted Purchase), the year's beginning
// cap rate as a percent with two decimals and its GRM with commas and two
// decimals. A year outside the arrays shows zeros.
struct TCapRateGRMLabels {
    QString capRateCaption;
    QString grmCaption;
    QString capRateValue;
    QString grmValue;
};
void FillCapRateAndGRM(const TProperty& prop, const TYearArrObj& yar, int y, const TCapRateGRMLabels& labels,
                       PageFill& fill);

// "Calculate Current Value": the purchase price text grown by the rate text
// (a percent; no number counts as 0) per whole year between the purchase date
// text and today, compounding yearly; whole dollars with commas ("$110,250").
// Nothing for a blank purchase date.
std::optional<QString> CurrentValueText(const QString& priceText, const QString& purchaseDateText,
                                        const QString& rateText, double today, bool roundDollars);
