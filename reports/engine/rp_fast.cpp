/*
 * Turns description records in inches into page items in whole pixels, and holds the conversions
 * and tables that go with them. A frCreate call appends a default item and hands it to the
 * matching frInit function, which builds a new object from the record and puts it in the item's
 * place, or reports a record of the wrong kind. Bad sizes and kinds end in rpInternalError, which
 * shares one run state with rpBeginRun and rpEndRun to hold back repeated texts.
 */
#include "reports/engine/rp_fast.h"

#include "common/messages.h"
#include "common/text/number_texts.h"
#include "reports/engine/rp_document.h"

#include <QSet>

#include <cmath>

namespace {

// Guards a truncation against the noise of binary fractions (0.25 * 96 stays 24,
// never 23.999...).
int truncTowardZero(double x) {
    constexpr double noise = 1e-7;
    // The noise pushes away from zero on both sides, so -23.99999999 becomes -24 just as
    // 23.99999999 becomes 24, while a real fraction such as 12.85 still drops to 12.
    return static_cast<int>(x < 0 ? std::ceil(x - noise) : std::floor(x + noise));
}

struct RunState {
    int depth = 0;
    QSet<QString> shown;
};

RunState& runState() {
    static RunState s;
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------

RpFrameLines frFrameLines(TrpFrame frame) {
    RpFrameLines l;
    switch (frame) {
    case rpFrameNone: break;
    case rpFrameAll: l.left = l.right = l.top = l.bottom = true; break;
    case rpFrameTop: l.top = true; break;
    case rpFrameBottom: l.bottom = true; break;
    case rpFrameSides: l.left = l.right = true; break;
    case rpFrameLeft: l.left = true; break;
    case rpFrameRight: l.right = true; break;
    }
    return l;
}

TrpFrame frFrameFromLines(bool left, bool top, bool right, bool bottom) {
    const RpFrameLines l{left, top, right, bottom};
    // Each TrpFrame gives a different set of lines, so the order of this list does not matter.
    // Left with right finds rpFrameSides; left with top matches none and falls to rpFrameAll. A
    // new TrpFrame value has to be added both here and to the switch in frFrameLines.
    for (TrpFrame f : {rpFrameNone, rpFrameAll, rpFrameTop, rpFrameBottom, rpFrameSides, rpFrameLeft, rpFrameRight})
        if (frFrameLines(f) == l)
            return f;
    return rpFrameAll;
}

// ---------------------------------------------------------------------------

int frInchesToPixels(double inches) { return truncTowardZero(inches * rpPixelsPerInch); }
int frInchesToMM(double inches) { return truncTowardZero(inches * rpMMPerInchForMargins); }
double frMMToInches(double mm) { return mm / rpMMPerInchForMargins; }
double frPaperWidthMMToInches(double mm) { return mm * 8.5 / 216.0; }
double frPaperHeightMMToInches(double mm) { return mm * 11.0 / 279.0; }

// Uses the writer's own ratios, so the result differs slightly from printableWidthPx: the default
// page gives 8.496 - 2 * 12 / 25.7, about 7.562 inches, against 725.3 / 96, about 7.555.
double frPrintingWidth(const RpPage& page) {
    return frPaperWidthMMToInches(page.paperWidthMM) - frMMToInches(page.marginLeftMM) -
           frMMToInches(page.marginRightMM);
}

double frPrintingHeight(const RpPage& page) {
    return frPaperHeightMMToInches(page.paperHeightMM) - frMMToInches(page.marginTopMM) -
           frMMToInches(page.marginBottomMM);
}

// ---------------------------------------------------------------------------

double FontHeight(const QString& fontFamily, int fontSize) {
    // Apart from this test the family plays no part: all other families share the table below, and
    // an empty one gives 0 without a message.
    if (fontFamily.isEmpty())
        return 0;
    switch (fontSize) {
    case 8: return 0.17;
    case 9: return 0.19;
    case 10: return 0.21;
    case 11: return 0.21;
    case 12: return 0.23;
    case 13: return 0.27;
    case 14: return 0.28;
    case 18: return 0.32;
    case 20: return 0.37;
    case 24: return 0.45;
    default:
        rpInternalError(QStringLiteral("rpFast, FontHeight, invalid FontSize = ") + stIntToStr(fontSize));
        return 0;
    }
}

double frGetCharsPerInch(const QString& fontFamily, int fontSize) {
    if (fontFamily != QLatin1String("Arial")) {
        rpInternalError(QStringLiteral("rpFast, frGetCharsPerInch, invalid font family or size = ") +
                        stIntToStr(fontSize));
        return 0;
    }
    double cpi = 0;
    switch (fontSize) {
    case 8: cpi = 18; break;
    case 9: cpi = 16.7; break;
    case 10: cpi = 15; break;
    case 11: cpi = 13.6; break;
    case 12: cpi = 7.5; break;
    default: cpi = 0; break;
    }
    // No listed size has the value 0, so 0 can mark an unlisted one. A caller that divides by the
    // result has to check for it first.
    if (cpi == 0)
        rpInternalError(QStringLiteral("rpFast, frGetCharsPerInch, invalid font size = ") + stIntToStr(fontSize));
    return cpi;
}

// ---------------------------------------------------------------------------

RpPage frCreatePage() {
    RpPage p;
    // 0.5 * 25.7 is 12.85, cut to 12 whole millimetres.
    const int mm = frInchesToMM(rpDefaultMarginInches);
    p.marginLeftMM = p.marginTopMM = p.marginRightMM = p.marginBottomMM = mm;
    p.frame = rpFrameNone;
    p.orientation = rpPortrait;
    p.paperHeightMM = rpPaperHeightMM;
    p.paperWidthMM = rpPaperWidthMM;
    return p;
}

// The returned reference points into page.items, so a later append to the same page may leave it
// dangling.
RpItem& frCreateMemoView(RpPage& page, const TfrDataBandRec& dbr) {
    page.items.emplace_back(RpMemo{});
    RpItem& item = page.items.back();
    frInitMemoViewWithDBR(item, dbr);
    return item;
}

RpItem& frCreatePictureView(RpPage& page, const TfrDataBandRec& dbr) {
    page.items.emplace_back(RpPicture{});
    RpItem& item = page.items.back();
    frInitPictureViewWithDBR(item, dbr);
    return item;
}

namespace {

QRectF pixelRect(double left, double top, double width, double height) {
    // The four values are cut separately, so the right edge can fall a pixel short of the
    // converted sum: left 0.12 and width 0.12 give 11 + 11 = 22, while 0.24 inches alone gives 23.
    return QRectF(frInchesToPixels(left), frInchesToPixels(top), frInchesToPixels(width), frInchesToPixels(height));
}

RpShadow shadowOf(const TfrDataBandRec& dbr) {
    return RpShadow{dbr.DropShadow, dbr.ShadowColor, dbr.ShadowWidth};
}

}  // namespace

void frInitMemoViewWithDBR(RpItem& view, const TfrDataBandRec& dbr) {
    switch (dbr.Printing) {
    case frPrintingMemo: {
        RpMemo m;
        m.text = dbr.MemoText;
        m.rect = pixelRect(dbr.MemoLeft, dbr.MemoTop, dbr.MemoWidth, dbr.MemoHeight);
        m.frame = frFrameLines(dbr.MemoFrame);
        m.font = RpFont{dbr.FontFamily, dbr.FontSize, dbr.FontStyles};
        m.hAlign = dbr.TextHAlign;
        m.shadow = shadowOf(dbr);
        m.wrap = dbr.MemoWrap;
        view = RpItem(std::move(m));
        break;
    }
    case frPrintingBox: {
        RpBox b;
        b.rect = pixelRect(dbr.BoxLeft, dbr.BoxTop, dbr.BoxWidth, dbr.BoxHeight);
        b.frame = frFrameLines(dbr.BoxFrame);
        b.shadow = shadowOf(dbr);
        // Assigning a whole new item changes the kind held, so the empty memo appended by
        // frCreateMemoView becomes a box here.
        view = RpItem(std::move(b));
        break;
    }
    case frPrintingPicture:
        rpInternalError(QStringLiteral("frInitMemoViewWithDBR, Invalid DBR.Printing"));
        break;
    }
}

void frInitPictureViewWithDBR(RpItem& view, const TfrDataBandRec& dbr) {
    if (dbr.Printing != frPrintingPicture) {
        rpInternalError(QStringLiteral("frInitPictureViewWithDBR, Invalid DBR.Printing"));
        return;
    }
    RpPicture p;
    // Pictures take their position and frame from the record's Box fields, not its Memo fields.
    p.rect = pixelRect(dbr.BoxLeft, dbr.BoxTop, dbr.BoxWidth, dbr.BoxHeight);
    p.frame = frFrameLines(dbr.BoxFrame);
    p.image = dbr.PictureImage;
    p.stretched = dbr.PictureStretched;
    p.highQuality = dbr.PictureHighQuality;
    p.shadow = shadowOf(dbr);
    view = RpItem(std::move(p));
}

// ---------------------------------------------------------------------------

void rpInternalError(const QString& text) {
    RunState& s = runState();
    // Outside a run nothing is remembered, so the same text is shown on each call.
    if (s.depth > 0) {
        if (s.shown.contains(text))
            return;
        s.shown.insert(text);
    }
    viErrorMsg(text);
}

void rpBeginRun() {
    RunState& s = runState();
    // Only the step from 0 to 1 clears the set; a nested run keeps the texts its outer run has
    // already shown.
    if (s.depth++ == 0)
        s.shown.clear();
}

void rpEndRun() {
    RunState& s = runState();
    // The first test makes an rpEndRun without a matching begin do nothing, so depth cannot fall
    // below 0.
    if (s.depth > 0 && --s.depth == 0)
        s.shown.clear();
}
