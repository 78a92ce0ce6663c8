/*
 * Turns a property into the texts, captions, enabled states and panel places of a PageFill.
 * PropertyPageFill runs the price, identification and physical data steps on one fill, and each
 * step adds its own controls to it. The price and physical data steps format under a
 * RoundDollarsScope made from the property's cfRoundDollars, so that scope has to stand before the
 * first text. FillCapRateAndGRM and CurrentValueText stand apart: the first writes to whatever
 * labels the caller names, the second works from texts alone and needs no property.
 */
#include "analysis/pages/property_page_fill.h"

#include "common/math/finance.h"
#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "common/time/dates.h"
#include "entry/page_movers.h"
#include "model/data_rec.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/result_arrays.h"

#include <cmath>

namespace {

using namespace PropertyPage;

// The controls each analysis type switches on. A box added to a price panel needs its name here as
// well as a text line in FillPricePanel, or the fill gives it a text but no enabled state.
const char* const kPurchaseEdits[] = {"PropBuyerPurchasePriceEdit"};
const char* const kDiscountEdits[] = {"DiscountPriceDlg", "MarketPriceDlg", "DiscountDollarsDlg", "DiscountPctDlg"};
// The last name is a button, so it is enabled with the boxes but left out of the texts copied for
// this type.
const char* const kPortfolioEdits[] = {"PropSellerPurchasePriceEdit", "PropSellerCurrentValueEdit",
                                       "PropSellerPurchaseDateEdit", "CalcCurrentValueBtn"};
const char* const kFixFlipEdits[] = {"FixFlipPurchasePriceEdit", "FixFlipAfterRepairValueEdit"};

// The array comes by reference so that its length N is deduced and a list can grow without a count
// to keep in step. Nothing in this file disables a control.
template <size_t N>
void enable(PageFill& fill, const char* const (&names)[N]) {
    for (const char* name : names)
        fill.setEnabled(QString::fromLatin1(name), true);
}

// A whole number with commas, empty for 0 (the value truncated first).
QString wholeBlankZero(double x) {
    // NaN and infinity count as 0 and so show as empty. Truncation goes towards zero: 12.9 gives
    // 12, and 0.6 gives 0 and an empty text.
    const double t = std::isfinite(x) ? std::trunc(x) : 0.0;
    // Beyond these limits the cast to int would be undefined, so the double formatter takes over:
    // 3000000000 goes this way, 2147483647 still goes through int.
    if (t > 2147483647.0 || t < -2147483647.0)
        return stDblToStrCommas0BlankZero(t);
    return stIntToStrCommasBlankZero(int(t));
}

}  // namespace

QString PropertyTypeLine(const TProperty& prop) {
    const TcfDataRec& dr = prop.DR;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the property type's
    // text would not be taken for the second place.
    return QStringLiteral("%1, %2").arg(GetPropTypeStr(dr.cfPropType), GetAnalTypeStr(dr.cfAnalType)) +
           (GetAnalHidesTaxes(prop) ? QStringLiteral(" ") : QStringLiteral(" with after-tax data"));
}

void FillPricePanel(const TProperty& prop, PageFill& fill) {
    // Stands before FillPageTexts so that the copied texts and the ones formatted below are made
    // under the same rounding choice.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TcfDataRec& dr = prop.DR;
    // The price boxes carry the mover's texts, whichever variant shows.
    const PageTexts shown = FillPageTexts(prop, dePropertyPage);
    const auto copy = [&](const QString& name) { fill.setText(name, shown.text(name)); };
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
        fill.tabIndex[PriceTabs] = 0;
        // The 0 is written, not left out: it names the design place outright, while an unset
        // offset would say nothing about where the panel goes.
        fill.look(PhysicalPanel).offsetY = 0;
        enable(fill, kPurchaseEdits);
        fill.setCaption(PurchaseGroup, QStringLiteral("Price"));
        copy(QStringLiteral("PropBuyerPurchasePriceEdit"));
        break;
    case TcfAnalType::cfDiscount:
        fill.tabIndex[PriceTabs] = 1;
        fill.look(PhysicalPanel).offsetY = PhysicalPanelDrop;
        enable(fill, kDiscountEdits);
        fill.setCaption(DiscountGroup, QStringLiteral("Price and Discount"));
        for (const char* name : {"DiscountPriceDlg", "MarketPriceDlg", "DiscountDollarsDlg"})
            copy(QString::fromLatin1(name));
        // Formatted here from cfDiscountPct, not copied from the mover's texts like the three
        // boxes above.
        fill.setText(QStringLiteral("DiscountPctDlg"), stDTPct2(dr.cfDiscountPct));
        break;
    // Sets neither a tab of PriceTabs nor the place of PhysicalPanel: this type has a price panel
    // of its own, which gets its own offset.
    case TcfAnalType::cfFixFlip:
        enable(fill, kFixFlipEdits);
        fill.setCaption(FixFlipGroup, QStringLiteral("Price and After Repair Value"));
        fill.look(FixFlipPanel).offsetY = FixFlipPriceGap;
        fill.setText(QStringLiteral("FixFlipPurchasePriceEdit"), ShownBoxText(dr.cfAcquirePrice, edcfDTM2Nb, 1));
        // The after-repair value is held in cfMarketPrice.
        fill.setText(QStringLiteral("FixFlipAfterRepairValueEdit"), ShownBoxText(dr.cfMarketPrice, edcfDTM2Nb, 1));
        break;
    case TcfAnalType::cfPortfolio:
        fill.tabIndex[PriceTabs] = 2;
        fill.look(PhysicalPanel).offsetY = PhysicalPanelDrop;
        enable(fill, kPortfolioEdits);
        fill.setCaption(PortfolioGroup, QStringLiteral("Current Value and Purchase Price "));
        for (const char* name : {"PropSellerPurchasePriceEdit", "PropSellerCurrentValueEdit", "PropSellerPurchaseDateEdit"})
            copy(QString::fromLatin1(name));
        break;
    case TcfAnalType::cfQuickAnalysis:
        viErrorMsg(QStringLiteral("Invalid cfAnalType ShowPrice"));
        break;
    default:
        viErrorMsg(QStringLiteral("ShowPrice, invalid cfAnalType"));
        break;
    }
}

// Opens no rounding scope, unlike the other two steps: the texts here are names, addresses and
// notes, taken as they are or joined from string lists.
void FillPropertyHeader(const TProperty& prop, const TPropertyHeaderNames& names, PageFill& fill) {
    const TcfDataRec& dr = prop.DR;
    fill.setText(QStringLiteral("AddressPanelLbl"), dr.cfAddress);
    fill.setText(QStringLiteral("CityStateZipLbl"), dr.cfCSZ);
    fill.setText(QStringLiteral("DescPanelLbl"), dr.cfPropDesc);
    fill.setText(QStringLiteral("AnalTypePanelLbl"), PropertyTypeLine(prop));
    fill.setText(QStringLiteral("PersonPanelLbl"), names.person);
    fill.setText(QStringLiteral("KeywordPanelLbl"), names.keyword);
    fill.setText(QStringLiteral("FeaturesLbl"), slToStrConcat(prop.PropSLObj.AmenitiesSL));
    fill.setText(QStringLiteral("PrivateLbl"), slToStrConcat(prop.PropSLObj.PrivateNotesSL));
    // The copy's description is the caption of its button (the button opens
    // the editor of the description).
    fill.setCaption(QStringLiteral("CloneDescEditBtn"), dr.cfCloneDesc);
}

void FillPhysicalData(const TProperty& prop, PageFill& fill) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TcfDataRec& dr = prop.DR;
    const auto set = [&](const char* name, const QString& text) { fill.setText(QString::fromLatin1(name), text); };
    set("PhysYearBuiltLbl", stDblToStr0BlankZero(dr.cfYearBuilt));
    // With the decimals it has, as the vacancy box shows its complement.
    set("PhysOccupancyLbl", edFormatDblKeepingDecimals(edDTPct1, dr.cfOccupancy));
    set("PhysZoningLbl", dr.cfZoning);
    set("PhysLandAreaLbl", dr.cfLandArea);
    set("PhysRoofLbl", dr.cfRoof);
    set("PhysBuildingsLbl", wholeBlankZero(dr.cfBuildings));
    set("PhysStoriesLbl", wholeBlankZero(dr.cfStories));
    set("PhysNumUnitsLbl", wholeBlankZero(dr.cfNumUnits));
    set("PhysSqFtLbl", wholeBlankZero(dr.cfSqFt));
    set("PhysParkingLbl", stDblToStrCommas0BlankZero(dr.cfParking));
    set("PhysGasMetersLbl", stDblToStrCommas0BlankZero(dr.cfGasMeters));
    set("PhysElecMetersLbl", stDblToStrCommas0BlankZero(dr.cfElectricMeters));
    // The price of the analysis types without one (no market price) is 0.
    double price = 0;
    // The quick analysis is listed here although FillPricePanel reports it as an error: it has no
    // price panel, but its price still feeds the ratios.
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
    case TcfAnalType::cfDiscount:
    case TcfAnalType::cfFixFlip:
    case TcfAnalType::cfPortfolio:
    case TcfAnalType::cfQuickAnalysis:
        // A price of 600,000 with 4 units and 3,000 square feet gives 150,000 per unit and 200 per
        // square foot in the lines below.
        price = GetMarketPriceOrCurrentValueDblFromDR(dr);
        break;
    default:
        break;
    }
    set("PhysPricePerUnitLbl", stcfDTMNb(maSafeDiv(price, dr.cfNumUnits)));
    set("PhysPricePerSqFtLbl", stcfDTMNb(maSafeDiv(price, dr.cfSqFt)));
    set("PhysParkingPerUnitLbl", stDblToStrCommas1(maSafeDiv(dr.cfParking, dr.cfNumUnits)));
}

PageFill PropertyPageFill(const TProperty& prop, const TPropertyHeaderNames& names) {
    PageFill fill;
    FillPricePanel(prop, fill);
    FillPropertyHeader(prop, names, fill);
    FillPhysicalData(prop, fill);
    return fill;
}

void FillCapRateAndGRM(const TProperty& prop, const TYearArrObj& yar, int y, const TCapRateGRMLabels& labels,
                       PageFill& fill) {
    const QString market = AnalTypeIsDiscount(prop.DR.cfAnalType) ? QStringLiteral("Market ") : QString();
    fill.setText(labels.capRateCaption, market + QStringLiteral("Cap Rate"));
    fill.setText(labels.grmCaption, market + QStringLiteral("GRM"));
    // Tested before either array is read. The year is the index itself, so year 1 reads element 1,
    // while 0 and MaxYearArr + 1 both take the 0.0 below.
    const bool inRange = y >= 1 && y <= MaxYearArr;
    fill.setText(labels.capRateValue, stDTPct2Nb(inRange ? yar.cfCapRateArrBeginYear[y] : 0.0));
    fill.setText(labels.grmValue, stDblToStrCommas2(inRange ? yar.cfGRMArrBeginYear[y] : 0.0));
}

std::optional<QString> CurrentValueText(const QString& priceText, const QString& purchaseDateText,
                                        const QString& rateText, double today, bool roundDollars) {
    // Comes before any parsing, so tdStrToDate gets no blank text and the caller can tell a
    // missing date from a value of 0.
    if (stBlank(purchaseDateText))
        return std::nullopt;
    RoundDollarsScope rounding(roundDollars);
    const double rate = stFmtStrToDbl(rateText);
    const double price = stFmtStrToDbl(priceText);
    const double years = tdYearsBetween(tdStrToDate(purchaseDateText), today);
    // The part year is dropped: 100,000 at 5 percent held for 2.9 years compounds twice, 100,000 *
    // 1.05 * 1.05 = 110,250. A purchase less than a year old keeps its price.
    const double value = fiCompoundGrowth(price, rate, std::trunc(years));
    return stDTM0Nb(value);
}
