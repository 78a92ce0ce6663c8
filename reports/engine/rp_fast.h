#pragma once
// The bridge between the report writer (inches) and the report engine's pages
// (whole pixels of 96 per inch, page margins in whole millimetres): the object
// description record, its enumerations, the unit conversions, the font-height
// and characters-per-inch tables, and the set-up of memo, box and picture
// objects from a description record.

#include <QImage>
#include <QRgb>
#include <QString>

struct RpItem;
struct RpPage;

// ---------------------------------------------------------------------------
// Enumerations (ordinal order matters: reports store and compare them).

enum TfrPrinting { frPrintingMemo, frPrintingBox, frPrintingPicture };
enum TrpWrap { rpWrap, rpNotWrap };
enum TrpFrame { rpFrameNone, rpFrameAll, rpFrameTop, rpFrameBottom, rpFrameSides, rpFrameLeft, rpFrameRight };
enum TrpBorder { rpBorder, rpNoBorder };
enum TrpShadow { rpShadow, rpNoShadow };
enum TrpOrientation { rpPortrait, rpLandscape };
enum TrpHorzPrintPos { rpPrintSectionLeft, rpPrintSectionCenter, rpPrintSectionRight };
enum TrpPictureMode { rpForceWidth, rpForceHeight, rpForceWidthHeight, rpMaxWidthHeight };
enum TPrintJustify { pjNA, pjCenter, pjLeft, pjRight, pjBlock };
enum TTabJustify { tjCenter, tjLeft, tjRight, tjBlock, tjNone };

// The engine's object alignment; the writer always passes baNone.
enum TfrxAlign { baNone };
// Horizontal text alignment of a memo.
enum TfrxHAlign { haLeft, haRight, haCenter, haBlock };

// Font style bits of a memo (a set: any sum).
enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };

// Frame lines of one object.
struct RpFrameLines {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const RpFrameLines&) const = default;
};

// TrpFrame to frame lines.
RpFrameLines frFrameLines(TrpFrame frame);
// Frame lines back to the TrpFrame that gives them (rpFrameAll for a set that
// no TrpFrame gives; tabs only ever hold sets made from a TrpFrame).
TrpFrame frFrameFromLines(bool left, bool top, bool right, bool bottom);

// ---------------------------------------------------------------------------
// The description of one report object.

struct TfrDataBandRec {
    TfrPrinting Printing = frPrintingMemo;
    QString FieldName;
    QString PicturePF;            // the file a picture came from (empty for a bitmap)
    QImage PictureImage;          // the decoded picture; pictures never pass through files
    bool PictureStretched = false;
    bool PictureHighQuality = false;
    QString MemoText;
    TrpWrap MemoWrap = rpNotWrap;
    TrpFrame BoxFrame = rpFrameNone;
    double BoxLeft = 0, BoxTop = 0, BoxWidth = 0, BoxHeight = 0;  // inches
    TfrxAlign TextAlign = baNone;
    TfrxHAlign TextHAlign = haLeft;
    TrpFrame MemoFrame = rpFrameNone;
    double MemoLeft = 0, MemoTop = 0, MemoWidth = 0, MemoHeight = 0;  // inches
    QString FontFamily;
    int FontSize = 0;
    int FontStyles = 0;           // TFontStyle bits
    QRgb FontColor = 0xFF000000;  // kept with the font; memos print in the default text colour
    bool DropShadow = false;
    TrpBorder Border = rpNoBorder;
    QRgb ShadowColor = 0xFF000000;
    double ShadowWidth = 0;       // engine pixels
};

// One tab stop of a tabbed row (owned by the writer's tab list).
struct TTab {
    double tbPos = 0;      // inches, left edge of the cell
    TPrintJustify tbJustify = pjNA;
    double tbWidth = 0;    // inches
    double tbMargin = 0;   // inches
    bool tbDrawLeft = false, tbDrawRight = false, tbDrawTop = false, tbDrawBottom = false;
    int tbShade = 0;       // percent
    int tbRefCount = 0;
    void Assign(const TTab& other) { *this = other; }
};

// ---------------------------------------------------------------------------
// Units.

constexpr double rpPixelsPerInch = 96.0;
constexpr double rpMMPerInchForMargins = 25.7;  // the writer's margin conversion (not 25.4)
constexpr double rpPaperWidthMM = 215.9;        // US Letter
constexpr double rpPaperHeightMM = 279.4;
constexpr double rpDefaultMarginInches = 0.5;

int frInchesToPixels(double inches);      // x * 96, truncated toward zero
int frInchesToMM(double inches);          // x * 25.7, truncated toward zero
double frMMToInches(double mm);           // mm / 25.7
double frPaperWidthMMToInches(double mm);   // mm * 8.5 / 216
double frPaperHeightMMToInches(double mm);  // mm * 11 / 279

// Printing width and height of a page: the paper less its margins, in inches.
double frPrintingWidth(const RpPage& page);
double frPrintingHeight(const RpPage& page);

// ---------------------------------------------------------------------------
// Tables.

// Height in inches of one text line: 0 for an empty family; an unlisted size
// shows "rpFast, FontHeight, invalid FontSize = %d" and gives 0.
double FontHeight(const QString& fontFamily, int fontSize);
// Average characters per inch ("Arial" only, exact case); 0 with a message otherwise.
double frGetCharsPerInch(const QString& fontFamily, int fontSize);

// ---------------------------------------------------------------------------
// Objects of a page.

// Creates a new page with the default set-up: 0.5-inch margins (12 mm), no
// frame, portrait, US Letter.
RpPage frCreatePage();
// Appends a memo (or box) object to the page and sets it up from the record.
RpItem& frCreateMemoView(RpPage& page, const TfrDataBandRec& dbr);
// Appends a picture object to the page and sets it up from the record.
RpItem& frCreatePictureView(RpPage& page, const TfrDataBandRec& dbr);
// Set-up of a created object: a memo or a box (frInitMemoViewWithDBR), a picture
// (frInitPictureViewWithDBR); a record of the other kind shows its message and
// leaves the object as created.
void frInitMemoViewWithDBR(RpItem& view, const TfrDataBandRec& dbr);
void frInitPictureViewWithDBR(RpItem& view, const TfrDataBandRec& dbr);

// ---------------------------------------------------------------------------
// Internal errors of the bridge, the writer and the procedures: shown in the
// plain message box as "Error: " and the text; printing goes on. While a report
// run is open, each distinct text is shown once per run.

void rpInternalError(const QString& text);
void rpBeginRun();  // runs nest; the outermost one owns the set of texts shown
void rpEndRun();
