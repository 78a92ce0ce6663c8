/*
 * Sets up the layout record that the report primitives share, and prints the top of a page in one
 * of two styles: logo, photo and address, or a centred title. The record carries fonts, pens,
 * column widths and the running position prTopPos from call to call. Both styles reset the section
 * to the margins, print, advance the section and only then copy prTopPos into prPageColumnTop. The
 * GO and AO entry points share one helper per style and differ only in their error text or closing
 * space.
 */
#include "reports/writer/print_vars.h"

#include "database/agent.h"
#include "common/text/names.h"
#include "common/text/text_prims.h"
#include "model/property.h"
#include "reports/engine/rp_procs.h"
#include "reports/writer/print_prim.h"

namespace {
bool bitmapIsEmpty(const QImage& bmp) { return bmp.isNull() || bmp.width() <= 0 || bmp.height() <= 0; }
}  // namespace

// Fonts, pens and spacing are reset on each call, but position, column mode, widths and header
// texts go back to their start only with prSetFirstPass. With prNotSetFirstPass a caller restores
// the standard style and keeps its place on the page. prBundle is left alone in both cases.
void InitPropReportRec(TPropReportRec& PRR, TprSetFirstPass SetFirstPass) {
    PRR.prHorzLineBottomSpace = 0;
    PRR.prPageHeaderFontName = QStringLiteral("Arial");
    PRR.prPageHeaderFontSize = 13;
    PRR.prSectionHeaderFontName = QStringLiteral("Arial");
    PRR.prSectionHeaderFontSize = 11;
    PRR.prDataFontName = QStringLiteral("Arial");
    PRR.prDataFontSize = 10;
    PRR.prSmallDataFontName = QStringLiteral("Arial");
    PRR.prSmallDataFontSize = 9;
    PRR.prTabPenWidth = 10;
    PRR.prTabPenColor = 0xFF808080;
    PRR.prPenWidth = 12;
    PRR.prThinPenWidth = 9;
    PRR.prPenColor = 0xFF000000;
    PRR.prSectionToSectionSpace = 0.2;
    if (SetFirstPass == prSetFirstPass) {
        PRR.prPrintingTabCol = prPrinting1TabCol;
        PRR.prTopPos = 0;
        PRR.prColNum = 1;
        PRR.prFirstPass = true;
        PRR.prPageColumnTop = 0;
        PRR.prPageHeader.clear();
        PRR.prLastColHeader.clear();
        PRR.prColHeader.clear();
        PRR.prCol1Width = 0.5;
        PRR.prCol2Width = 0.5;
        PRR.prCol3Width = 0.5;
    }
}

// Widths beyond the chosen mode, here the second and third, keep their earlier values.
void SetPrinting1TabCol(TPropReportRec& PRR, double W1) {
    PRR.prCol1Width = W1;
    PRR.prPrintingTabCol = prPrinting1TabCol;
}

void SetPrinting2TabCol(TPropReportRec& PRR, double W1, double W2) {
    PRR.prCol1Width = W1;
    PRR.prCol2Width = W2;
    PRR.prPrintingTabCol = prPrinting2TabCol;
}

void SetPrinting3TabCol(TPropReportRec& PRR, double W1, double W2, double W3) {
    PRR.prCol1Width = W1;
    PRR.prCol2Width = W2;
    PRR.prCol3Width = W3;
    PRR.prPrintingTabCol = prPrinting3TabCol;
}

void InitPropReportRec2TabCol(TPropReportRec& PRR, TprSetFirstPass SetFirstPass, double W1, double W2) {
    // The record is initialised first: with prSetFirstPass that call sets one-column mode and
    // widths of 0.5, which would wipe out W1 and W2 if the order were reversed.
    InitPropReportRec(PRR, SetFirstPass);
    SetPrinting2TabCol(PRR, W1, W2);
}

void InitColHeader(TPropReportRec& PRR, const QString& Title) {
    PRR.prLastColHeader.clear();
    PRR.prColHeader = Title;
    PRR.prFirstPass = true;
}

// ---------------------------------------------------------------------------
// Page header

TPageHeaderObj::TPageHeaderObj(TBaseReport& iR, const QString& iPropAddr, const QString& iPropDesc,
                               const QImage* PropImage, const QString& iPageHeaderMsg, double iPhotoHeight,
                               const QString& iFontFamily, int iFontSize)
    : R(iR), FontFamily(iFontFamily), FontSize(iFontSize), PropAddr(iPropAddr), PropDesc(iPropDesc),
      PageHeaderMsg(iPageHeaderMsg) {
    CalcPhotoHeight = iPhotoHeight;
    if (PropImage)
        PhotoBmp = *PropImage;
    // An empty picture counts as none, which also keeps the division by its height from dividing
    // by zero. Width follows from height: at 1.1 high, a 400 by 300 picture is 1.1 * 400 / 300,
    // about 1.47 wide.
    PhotoExists = !bitmapIsEmpty(PhotoBmp);
    if (PhotoExists)
        CalcPhotoWidth = CalcPhotoHeight * PhotoBmp.width() / PhotoBmp.height();

    LoadCurAgentLogo(LogoBmp);
    LogoExists = !bitmapIsEmpty(LogoBmp);
    if (LogoExists) {
        // The logo takes 70% of the photo height, so 1.1 gives 0.77. Beside a photo it is centred,
        // 0.165 below the section top; alone it sets the height of the band and the offset is
        // zero. The section top is read here, so the section must be in place before the object is
        // built.
        CalcLogoHeight = CalcPhotoHeight * 0.7;
        if (!PhotoExists)
            CalcPhotoHeight = CalcLogoHeight;
        CalcLogoWidth = CalcLogoHeight * LogoBmp.width() / LogoBmp.height();
        CalcLogoTop = R.SectionTop() + (CalcPhotoHeight - CalcLogoHeight) / 2;
    }
    if (!LogoExists && !PhotoExists)
        CalcPhotoHeight = 0.5;
}

void TPageHeaderObj::CalcPageHeaderVars() {
    // Text starts 0.2 to the right of the logo. This reads the current section bounds, so it has
    // to run before PrintPageHeader narrows them.
    CalcDataLeft = LogoExists ? CalcLogoWidth + R.SectionLeft() + 0.2 : R.SectionLeft();
    CalcHeaderLineTop = CalcPhotoHeight / 2 + R.SectionTop();
    CalcDataRight = PhotoExists ? R.SectionWidth() - CalcPhotoWidth - 0.2 : R.SectionWidth() - CalcDataLeft;
    CalcPageHeaderHeight = CalcPhotoHeight;
}

void TPageHeaderObj::PrintPageHeader(double PageHeaderTop, TPropReportRec& iPRR) {
    TrpSection saved;
    rpSaveSection(R, saved);
    CalcPageHeaderVars();
    double finalWidth = 0;
    if (LogoExists)
        rpPrintBitmapForceHeight(R, &LogoBmp, rpNoBorder, rpNoShadow, rpPrintSectionLeft, finalWidth, 0,
                                 CalcLogoTop, CalcLogoHeight);
    if (PhotoExists)
        rpPrintBitmapForceHeight(R, &PhotoBmp, rpBorder, rpNoShadow, rpPrintSectionRight, finalWidth, 0,
                                 PageHeaderTop, CalcPhotoHeight);

    R.SetSectionLeft(CalcDataLeft);
    R.SetSectionRight(CalcDataRight);
    rpSetFont(R, iPRR.prPageHeaderFontName, iPRR.prPageHeaderFontSize, rpStyleBold | rpStyleItalic);
    rpSetMemoWidthToSection(R);
    // Places the address one line above the middle of the band, so that the rule under it falls at
    // half height. With a 1.1 band and a font height of 0.2 the address starts 0.35 below the old
    // prTopPos and the rule comes at 0.55. The header font must be set before FontHeight is read.
    iPRR.prTopPos = iPRR.prTopPos + CalcPhotoHeight / 2 - R.FontHeight();
    rpSetSectionTopAndHome(R, iPRR.prTopPos);
    rpPrintLn(R, PropAddr);
    iPRR.prTopPos = R.SectionTop() + R.FontHeight();
    rpSetSectionTopAndHome(R, iPRR.prTopPos);
    rpPrintHorzRule(R, R.SectionTop(), R.SectionLeft(), R.SectionWidth());
    rpSetFont(R, QStringLiteral("Arial"), 11, 0);
    rpPrintLn(R, PropDesc);
    rpPrintLnIfNotBlank(R, PageHeaderMsg);

    rpRestoreSection(R, saved);
    // Counts the full band height after the restore, not from the last text line, so short text
    // still leaves room for the pictures.
    rpSetSectionTopAndHome(R, R.SectionTop() + CalcPageHeaderHeight);
}

// ---------------------------------------------------------------------------
// Header routines

QString GetPropAddressLine(const TcfDataRec& DR) {
    QString city, state, zip;
    // The postal code is split off only to be dropped: "12 Oak St" with city "Reno" and state "NV"
    // gives "12 Oak St, Reno NV".
    stSplitCityStateZip(DR.cfCSZ, city, state, zip);
    return stTrimRightSpacesCommas(DR.cfAddress + QStringLiteral(", ") + city + QStringLiteral(" ") + state);
}

QString GetPropAddressLine(const TProperty& Prop) { return GetPropAddressLine(Prop.DR); }

QString GetPropDescLine(const TProperty& Prop) { return Prop.DR.cfPropDesc; }

namespace {
void printLogoPhotoPageHeader(TBaseReport& R, const TPrintBundle& B, const QString& Msg, TPropReportRec& PRR) {
    rpResetSectionsToMargins(R);
    rpSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    // Without a property both texts are empty, but the logo, the photo and the message can still
    // print.
    const QString addr = B.Prop ? GetPropAddressLine(*B.Prop) : QString();
    const QString desc = B.Prop ? GetPropDescLine(*B.Prop) : QString();
    {
        TPageHeaderObj header(R, addr, desc, B.PropImage, Msg, 1.1, QStringLiteral("Arial"), 11);
        header.PrintPageHeader(R.SectionTop(), PRR);
    }
    AdvanceSectionTop(R, PRR, 0);
    PRR.prPageColumnTop = PRR.prTopPos;
}

void printTitlePageHeader(TBaseReport& R, const QString& Title, TPropReportRec& PRR, double lastDy) {
    rpResetSectionsToMargins(R);
    rpSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    PrintPageTitle(R, PRR, Title);
    AdvanceSectionTop(R, PRR, 0.1);
    AdvanceSectionTop(R, PRR, lastDy);
    PRR.prPageColumnTop = PRR.prTopPos;
}
}  // namespace

void PrintLogoPhotoPageHeaderGO(TBaseReport& R, const TPrintBundle* GO, const QString& Msg, TPropReportRec& PRR) {
    if (!GO) {
        rpInternalError(QStringLiteral("PrintLogoPhotoPageHeaderGO, GO is nil"));
        return;
    }
    printLogoPhotoPageHeader(R, *GO, Msg, PRR);
}

void PrintLogoPhotoPageHeaderAO(TBaseReport& R, const TPrintBundle* AO, const QString& Msg, TPropReportRec& PRR) {
    if (!AO) {
        rpInternalError(QStringLiteral("PrintLogoPhotoPageHeaderAO, AO is nil"));
        return;
    }
    printLogoPhotoPageHeader(R, *AO, Msg, PRR);
}

void PrintPageTitle(TBaseReport& R, TPropReportRec& PRR, const QString& Title) {
    R.Home();
    rpSetFont(R, PRR.prPageHeaderFontName, PRR.prPageHeaderFontSize, rpStyleBold | rpStyleItalic);
    rpPrintLnCenterIfNotBlank(R, Title);
    R.SetBold(false);
    R.SetItalic(false);
    // The advance and the rule follow even when the title is blank. FontHeight is read after bold
    // and italic are off, still at the header size.
    AdvanceSectionTop(R, PRR, R.FontHeight());
    PrintHorzLine(R, PRR);
}

// The bundle is not used, so null is accepted here, unlike in the logo and photo headers.
void PrintTitlePageHeaderGO(TBaseReport& R, const TPrintBundle*, const QString& Title, TPropReportRec& PRR) {
    printTitlePageHeader(R, Title, PRR, 0);
}

void PrintTitlePageHeaderAO(TBaseReport& R, const TPrintBundle*, const QString& Title, TPropReportRec& PRR) {
    printTitlePageHeader(R, Title, PRR, 0.3);
}
