#pragma once
// The report document: pages of positioned items. Positions are logical pixels
// of 96 per inch, measured from the top-left corner of the page's printable
// area (inside its margins); margins are whole millimetres of the paper.

#include "reports/engine/rp_fast.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include <variant>
#include <vector>

struct RpFont {
    QString family;
    int size = 10;   // points
    int styles = 0;  // TFontStyle bits
    bool operator==(const RpFont&) const = default;
};

struct RpShadow {
    bool on = false;
    QRgb color = 0xFF000000;
    double width = 0;  // pixels
};

// One line of a laid-out memo; the last line of a paragraph is never justified.
struct RpTextLine {
    QString text;
    bool endsParagraph = true;
};

struct RpMemo {
    QRectF rect;
    QString text;
    RpFont font;
    TfrxHAlign hAlign = haLeft;
    TrpWrap wrap = rpNotWrap;
    RpFrameLines frame;
    RpShadow shadow;
    // Filled by the layout pass (wrapped to the rect less the inner gaps for
    // rpWrap, split at line breaks only for rpNotWrap).
    QList<RpTextLine> lines;
    bool laidOut = false;
};

struct RpBox {
    QRectF rect;  // a box of height 0 is a horizontal rule
    RpFrameLines frame;
    RpShadow shadow;
};

struct RpPicture {
    QRectF rect;
    QImage image;  // kept in memory
    bool stretched = true;
    bool highQuality = true;
    RpFrameLines frame;
    RpShadow shadow;
};

struct RpItem : std::variant<RpMemo, RpBox, RpPicture> {
    using variant::variant;
    const QRectF& rect() const;
    QRectF& rect();
    bool isMemo() const { return std::holds_alternative<RpMemo>(*this); }
    bool isBox() const { return std::holds_alternative<RpBox>(*this); }
    bool isPicture() const { return std::holds_alternative<RpPicture>(*this); }
    RpMemo& memo() { return std::get<RpMemo>(*this); }
    const RpMemo& memo() const { return std::get<RpMemo>(*this); }
    RpPicture& picture() { return std::get<RpPicture>(*this); }
    const RpPicture& picture() const { return std::get<RpPicture>(*this); }
};

struct RpPage {
    int marginLeftMM = 12;
    int marginTopMM = 12;
    int marginRightMM = 12;
    int marginBottomMM = 12;
    double paperWidthMM = rpPaperWidthMM;
    double paperHeightMM = rpPaperHeightMM;
    TrpOrientation orientation = rpPortrait;
    TrpFrame frame = rpFrameNone;  // lines around the printable area
    std::vector<RpItem> items;
    bool laidOut = false;

    // The printable area on the paper, in logical pixels.
    double printableWidthPx() const;
    double printableHeightPx() const;
    // Top-left corner of the printable area on the paper, in logical pixels.
    double originXPx() const;
    double originYPx() const;
    double paperWidthPx() const;
    double paperHeightPx() const;
};

struct RpDocument {
    std::vector<RpPage> pages;
};

// Millimetres of paper to logical pixels (25.4 mm to the inch).
double rpMMToPx(double mm);
