/*
 * Gives one rect() for the three kinds of report item and converts page sizes from millimetres to
 * logical pixels at 25.4 mm to the inch.
 */
#include "reports/engine/rp_document.h"

namespace {
using ItemVariant = std::variant<RpMemo, RpBox, RpPicture>;
}

const QRectF& RpItem::rect() const {
    // The cast picks the std::variant base of RpItem, and the lambda compiles only while each
    // alternative has a QRectF named rect.
    return std::visit([](const auto& v) -> const QRectF& { return v.rect; },
                      static_cast<const ItemVariant&>(*this));
}

QRectF& RpItem::rect() {
    return std::visit([](auto& v) -> QRectF& { return v.rect; }, static_cast<ItemVariant&>(*this));
}

double rpMMToPx(double mm) { return mm / 25.4 * rpPixelsPerInch; }

// With the default page, (215.9 - 12 - 12) / 25.4 * 96 is about 725.3 pixels.
double RpPage::printableWidthPx() const { return rpMMToPx(paperWidthMM - marginLeftMM - marginRightMM); }
double RpPage::printableHeightPx() const { return rpMMToPx(paperHeightMM - marginTopMM - marginBottomMM); }
double RpPage::originXPx() const { return rpMMToPx(marginLeftMM); }
double RpPage::originYPx() const { return rpMMToPx(marginTopMM); }
double RpPage::paperWidthPx() const { return rpMMToPx(paperWidthMM); }
double RpPage::paperHeightPx() const { return rpMMToPx(paperHeightMM); }
