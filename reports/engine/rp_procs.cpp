/*
 * Gives report code short procedures for fonts, sections, lines, tabbed rows and pictures, nearly
 * all of them built from a few calls on the report object passed in. That object holds all the
 * state: font, section edges, cursor, tabs and memo width stay as a procedure leaves them and
 * affect what is printed next. Order therefore matters, for example edges before Home, and font
 * before a height is measured. Lists are printed string by string or joined into one wrapped memo,
 * and the picture procedures all end in one primitive with different sizing modes.
 */
#include "reports/engine/rp_procs.h"

#include "common/picture/picture_decode.h"

#include "common/math/numeric.h"
#include "common/text/text_prims.h"

// ---------------------------------------------------------------------------
// Fonts and line spacing

void rpSetFont(TBaseReport& R, const QString& family, int size, int style) {
    // Each flag is set on or off explicitly, so bold, italic or underline left from earlier text
    // does not leak into this font. A style of 0 gives plain text.
    R.SetFontFamilyAndSize(family, size);
    R.SetBold((style & rpStyleBold) != 0);
    R.SetItalic((style & rpStyleItalic) != 0);
    R.SetUnderline((style & rpStyleUnderline) != 0);
}

void rpClearTabsSetFont(TBaseReport& R, const QString& family, int size, int style) {
    R.ClearTabs();
    rpSetFont(R, family, size, style);
}

double rpGetLineHeight(const TBaseReport& R) { return R.LineHeight(); }
// The factor is relative to the default multiplier of 0.9: 1.0 equals rpSetLineSpacingDefault, and
// 1.5 sets 1.35.
void rpSetLineSpacing(TBaseReport& R, double factor) { R.SetLineHeightMult(factor * 0.9); }
void rpSetLineSpacingDefault(TBaseReport& R) { R.SetLineHeightMult(0.9); }

// Counts one line per string, without regard to wrapping, so an empty list gives 0. It is not a
// pure query: the report is left with this family and size in plain style, and a caller that needs
// its earlier font must set it again.
double rpGetSLHeight(TBaseReport& R, const StringList& SL, const QString& family, int size) {
    rpSetFont(R, family, size, rpStyleBold);
    rpSetFont(R, family, size, 0);
    return SL.count() * R.LineHeight();
}

// ---------------------------------------------------------------------------
// Sections and cursor

void rpSetSectionTop(TBaseReport& R, double top) { R.SetSectionTop(top); }

void rpSetSectionTopAndHome(TBaseReport& R, double top) {
    R.SetSectionTop(top);
    R.Home();
}

void rpSetSectionLeftRightAndHome(TBaseReport& R, double left, double right) {
    R.SetSectionLeft(left);
    R.SetSectionRight(right);
    R.Home();
}

void rpSetSectionTopBelowYPos(TBaseReport& R, double dy) { R.SetSectionTop(R.YPos() + dy); }

// The top is set first because it is derived from the cursor position, which Home may change.
void rpSetSectionTopBelowYPosAndHome(TBaseReport& R, double dy) {
    rpSetSectionTopBelowYPos(R, dy);
    R.Home();
}

void rpMoveYPos(TBaseReport& R, double dy) { R.SetYPos(R.YPos() + dy); }
double rpGetSectionHeight(const TBaseReport& R) { return R.SectionBottom() - R.SectionTop(); }
void rpResetSectionsToMargins(TBaseReport& R) { R.ResetSectionsToMargins(); }

void rpResetSectionsToMarginsAndHome(TBaseReport& R) {
    R.ResetSectionsToMargins();
    R.Home();
}

void rpSetSectionFullWidthAndHome(TBaseReport& R) {
    R.SetSectionLeft(0);
    R.SetSectionRight(R.PrintingWidth());
    R.Home();
}

void rpSetSectionFullHeightAndHome(TBaseReport& R) {
    R.SetSectionTop(0);
    R.SetSectionBottom(R.PrintingHeight());
    R.Home();
}

void rpSetSectionIndentAndHome(TBaseReport& R, double x) {
    rpSetSectionFullWidthAndHome(R);
    R.SetSectionLeft(x);
    R.SetSectionRight(R.PrintingWidth() - 2 * x);
    R.Home();
}

void rpSetSectionVertIndentAndHome(TBaseReport& R, double y) {
    rpSetSectionFullHeightAndHome(R);
    R.SetSectionTop(y);
    R.SetSectionBottom(R.PrintingHeight() - 2 * y);
    R.Home();
}

// Keeps the four edges only. Cursor, font, tabs and memo width are not part of the saved section,
// so code that changes them in between has to put them back itself.
void rpSaveSection(const TBaseReport& R, TrpSection& S) {
    S.Left = R.SectionLeft();
    S.Top = R.SectionTop();
    S.Right = R.SectionRight();
    S.Bottom = R.SectionBottom();
}

// Calls no Home, unlike many procedures here; a caller that wants the cursor back at the start of
// the section must ask for that.
void rpRestoreSection(TBaseReport& R, const TrpSection& S) {
    R.SetSectionLeft(S.Left);
    R.SetSectionRight(S.Right);
    R.SetSectionTop(S.Top);
    R.SetSectionBottom(S.Bottom);
}

// The result depends on the line height in force, so font and line spacing should be set before
// asking whether a block still fits.
double rpGetHeightLeft(const TBaseReport& R) { return R.LinesLeft() * R.LineHeight(); }
void rpNewLine(TBaseReport& R) { R.NewLine(); }
void rpSetMemoWidth(TBaseReport& R, double w) { R.SetMemoWidth(w); }
// Taken from the edges as they are now; after a later change of the section, call it again to make
// the memo width match.
void rpSetMemoWidthToSection(TBaseReport& R) { R.SetMemoWidth(R.SectionRight() - R.SectionLeft()); }

// ---------------------------------------------------------------------------
// Pages and the report

void rpNewPage(TBaseReport& R) {
    // The order counts: the sections are reset on the new page before Home, and the memo width
    // comes last because it is read from the reset section.
    R.BeginPage();
    R.ResetSectionsToMargins();
    R.Home();
    R.SetMemoWidth(R.SectionWidth());
}

void rpEndPage(TBaseReport& R) { R.EndPage(); }

// Margins come in inches and are kept twice: as given in the report object, and in millimetres in
// the page, so 0.5 is stored there as 12.7. Both must change together. The sections are reset only
// after all four margins are in place, and the cursor follows them.
void rpSetPageMargins(TBaseReport& R, double left, double top, double right, double bottom) {
    R.SetLeftMargin(left);
    R.SetTopMargin(top);
    R.SetRightMargin(right);
    R.SetBottomMargin(bottom);
    RpPage& page = R.GetReportPage();
    page.marginLeftMM = frInchesToMM(left);
    page.marginTopMM = frInchesToMM(top);
    page.marginRightMM = frInchesToMM(right);
    page.marginBottomMM = frInchesToMM(bottom);
    R.ResetSectionsToMargins();
    R.Home();
}

void rpSetAllMargins(TBaseReport& R, double m) { R.SetMargins(m); }
void rpSetPageFrame(TBaseReport& R, TrpFrame frame) { R.SetPageFrame(frame); }

void rpShowReportAndClearTemp(TBaseReport& R) {
    R.ShowReport();
    // Comes after ShowReport has returned, so the temporary files still exist while the report is
    // being shown.
    R.DeleteTempFiles();
}

// ---------------------------------------------------------------------------
// Justification texts

void rpPrintJustifyToStr(QString& text, TPrintJustify justify) {
    switch (justify) {
    case pjCenter: text = QStringLiteral("pjCenter"); break;
    case pjLeft: text = QStringLiteral("pjLeft"); break;
    case pjRight: text = QStringLiteral("pjRight"); break;
    case pjBlock: text = QStringLiteral("pjBlock"); break;
    // Leaves text as it was, so the caller should give it a value beforehand if pjNA can occur.
    case pjNA: break;
    }
}

// Reads back the names that rpPrintJustifyToStr writes. The comparison is exact, including case,
// and any text other than the three tested names gives pjBlock. An index outside the list, such as
// 3 in a list of 3, is reported as an internal error and gives pjLeft.
TPrintJustify rpGetPrintJustifyFromSL(const StringList& SL, int SLIndex) {
    if (SLIndex < 0 || SLIndex > SL.count() - 1) {
        rpInternalError(QStringLiteral("rpGetPrintJustifyFromSL: (SLIndex < 0) or (SLIndex > SL.Count-1)"));
        return pjLeft;
    }
    const QString& s = SL[SLIndex];
    if (s == QLatin1String("pjCenter"))
        return pjCenter;
    if (s == QLatin1String("pjLeft"))
        return pjLeft;
    if (s == QLatin1String("pjRight"))
        return pjRight;
    return pjBlock;
}

// ---------------------------------------------------------------------------
// Lines and string lists

void rpPrintLn(TBaseReport& R, const QString& text) { R.Println(text); }

// A blank text is skipped entirely and leaves no empty row, which suits optional lines such as a
// second address line.
void rpPrintLnIfNotBlank(TBaseReport& R, const QString& text) {
    if (!stBlank(text))
        R.Println(text);
}

// Bold stays on afterwards; the next plain line needs rpPrintLnNotBold or a new font.
void rpPrintLnBold(TBaseReport& R, const QString& text) {
    R.SetBold(true);
    R.Println(text);
}

void rpPrintLnNotBold(TBaseReport& R, const QString& text) {
    R.SetBold(false);
    R.Println(text);
}

void rpPrintLnCenter(TBaseReport& R, const QString& text) {
    R.PrintCenter(text);
    R.NewLine();
}

void rpPrintLnCenterIfNotBlank(TBaseReport& R, const QString& text) {
    if (!stBlank(text))
        rpPrintLnCenter(R, text);
}

void rpPrintRightPos(TBaseReport& R, const QString& text, double pos) { R.PrintRightPos(text, pos); }

void rpPrintRightAligned(TBaseReport& R, const QString& text) {
    R.PrintRightPos(text, R.SectionRight() - R.GetMemoWidth());
}

void rpPrintLnRightAligned(TBaseReport& R, const QString& text) {
    rpPrintRightAligned(R, text);
    R.NewLine();
}

void rpPrintLnSL(TBaseReport& R, const StringList& SL) {
    for (const QString& s : SL)
        R.Println(s);
}

void rpPrintLnSLNotBlank(TBaseReport& R, const StringList& SL) {
    for (const QString& s : SL)
        if (!stBlank(s))
            R.Println(s);
}

// Joins the strings into a single text that is wrapped as one memo, whereas rpPrintLnSL prints
// every string with its own Println.
void rpPrintMemoSL(TBaseReport& R, const StringList& SL) { R.PrintMemoWrap(slToStrCR(SL)); }

namespace {

template <class PrintLine>
void printFirstLineBold(TBaseReport& R, const StringList& SL, const QString& family, int size, PrintLine print) {
    // Returns before the font is touched, and keeps SL[0] below valid.
    if (SL.isEmpty())
        return;
    rpSetFont(R, family, size, rpStyleBold);
    print(SL[0]);
    // Runs even when there is only one string, so the report is left in the plain style whenever
    // something was printed.
    rpSetFont(R, family, size, 0);
    for (int i = 1; i < SL.count(); ++i)
        print(SL[i]);
}

}  // namespace

void rpPrintSLFirstLineBold(TBaseReport& R, const StringList& SL, const QString& family, int size) {
    printFirstLineBold(R, SL, family, size, [&](const QString& s) { rpPrintLn(R, s); });
}

void rpPrintSLFirstLineBoldRight(TBaseReport& R, const StringList& SL, const QString& family, int size) {
    printFirstLineBold(R, SL, family, size, [&](const QString& s) { rpPrintLnRightAligned(R, s); });
}

// ---------------------------------------------------------------------------
// Tabbed rows

void rpSetTab(TBaseReport& R, double newPos, TPrintJustify newJustify, double newWidth, double newMargin,
              TrpFrame newFrame, int newShade) {
    R.SetTab(newPos, newJustify, newWidth, newMargin, newFrame, newShade);
}

void rpPrintTab(TBaseReport& R, const QString& text) { R.PrintTab(text); }
void rpPrintTabLn(TBaseReport& R, const QString& text) { R.PrintTabLn(text); }

void rpPrintTwoTabsLn(TBaseReport& R, const QString& a, const QString& b) {
    R.PrintTab(a);
    R.PrintTabLn(b);
}

void rpPrintLabelValue(TBaseReport& R, const std::pair<QString, QString>& pair) {
    R.PrintTab(pair.first);
    R.PrintTabLn(pair.second);
}

// The last text goes through PrintTabLn, which ends the row: three texts give PrintTab, PrintTab,
// PrintTabLn. An empty list prints nothing and does not start a new line either.
void rpPrintTabRow(TBaseReport& R, const QStringList& texts) {
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i + 1 < texts.size())
            R.PrintTab(texts[i]);
        else
            R.PrintTabLn(texts[i]);
    }
}

// A null list is allowed and prints nothing.
void rpPrintTabsSL(TBaseReport& R, const StringList* SL) {
    if (SL)
        rpPrintTabRow(R, SL->lines());
}

// Bold stays on for the cells that follow in the row.
void rpPrintTabBold(TBaseReport& R, const QString& text) {
    R.SetBold(true);
    R.PrintTab(text);
}

void rpPrintTabBoldLn(TBaseReport& R, const QString& text) {
    R.SetBold(true);
    R.PrintTab(text);
    R.NewLine();
}

// ---------------------------------------------------------------------------
// Pictures and rules

void rpPrintPictureFileWithBorder(TBaseReport& R, const QString& PF, TrpBorder border, TrpShadow dropShadow,
                                  TrpHorzPrintPos horzPrintPos, double leftOfs, double topPos, double width,
                                  double height) {
    // The primitive reports the final size through these two; with both sides forced the caller
    // knows it already, so they are dropped.
    double fw = 0, fh = 0;
    R.PrintPicturePrim(PF, nullptr, rpForceWidthHeight, horzPrintPos, leftOfs, topPos, width, height, fw, fh, border,
                       dropShadow, rpShadowColor, rpShadowWidth);
}

void rpPrintBitmapForceHeight(TBaseReport& R, const QImage* bmp, TrpBorder border, TrpShadow dropShadow,
                              TrpHorzPrintPos horzPrintPos, double& finalWidth, double leftOfs, double topPos,
                              double height) {
    double fh = 0;
    // The primitive takes either a file name or a bitmap, hence the empty name. Only the height is
    // forced, so the width is passed as 0 and the resulting one comes back in finalWidth.
    R.PrintPicturePrim(QString(), bmp, rpForceHeight, horzPrintPos, leftOfs, topPos, 0, height, finalWidth, fh,
                       border, dropShadow, rpShadowColor, rpShadowWidth);
}

void rpPrintBitmapForceWidthHeight(TBaseReport& R, const QImage* bmp, TrpBorder border, TrpShadow dropShadow,
                                   TrpHorzPrintPos horzPrintPos, double leftOfs, double topPos, double width,
                                   double height) {
    double fw = 0, fh = 0;
    R.PrintPicturePrim(QString(), bmp, rpForceWidthHeight, horzPrintPos, leftOfs, topPos, width, height, fw, fh,
                       border, dropShadow, rpShadowColor, rpShadowWidth);
}

void rpPrintBitmapMaxWidthHeight(TBaseReport& R, const QImage* bmp, TrpBorder border, TrpShadow dropShadow,
                                 TrpHorzPrintPos horzPrintPos, double& finalWidth, double& finalHeight,
                                 double leftOfs, double topPos, double maxWidth, double maxHeight) {
    // The two sizes are upper limits here, so both resulting sides are returned for the caller to
    // place what comes next.
    R.PrintPicturePrim(QString(), bmp, rpMaxWidthHeight, horzPrintPos, leftOfs, topPos, maxWidth, maxHeight,
                       finalWidth, finalHeight, border, dropShadow, rpShadowColor, rpShadowWidth);
}

// A rule is a box of height 0. Mind the order: this procedure takes top before left, PrintBox
// takes left before top.
void rpPrintHorzRule(TBaseReport& R, double top, double left, double width) { R.PrintBox(left, top, width, 0); }

// On failure the error has already been reported, so the caller only has to skip the picture and
// not use out.
bool rpBitmapFromBlob(const QByteArray& blob, QImage& out) {
    if (piDecodePicture(blob, out))
        return true;
    rpInternalError(QStringLiteral("PrintPicturePrim, unreadable picture"));
    return false;
}

// ---------------------------------------------------------------------------
// Bitmap proportions

double rpGetBitmapHeightToWidth(const QImage& bmp) { return maSafeDiv(bmp.height(), bmp.width()); }
double rpGetBitmapWidthToHeight(const QImage& bmp) { return maSafeDiv(bmp.width(), bmp.height()); }
double rpGetBitmapHeightForWidth(const QImage& bmp, double w) { return maSafeDiv(w * bmp.height(), bmp.width()); }
double rpGetBitmapWidthForHeight(const QImage& bmp, double h) { return maSafeDiv(h * bmp.width(), bmp.height()); }
