#pragma once
// Report procedures: the small steps every report repeats, each taking the
// writer first. Positions and sizes are inches.

#include "reports/engine/rp_base.h"

#include "common/text/string_list.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>

// Style bits of rpSetFont (any sum).
constexpr int rpStyleBold = 1;
constexpr int rpStyleItalic = 2;
constexpr int rpStyleUnderline = 4;

// Drop shadows of the picture procedures.
constexpr QRgb rpShadowColor = 0xFFA9A9A9;
constexpr double rpShadowWidth = 4;

struct TrpSection {
    double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// ---- Fonts and line spacing
void rpSetFont(TBaseReport& R, const QString& family, int size, int style);
void rpClearTabsSetFont(TBaseReport& R, const QString& family, int size, int style);
double rpGetLineHeight(const TBaseReport& R);
void rpSetLineSpacing(TBaseReport& R, double factor);
void rpSetLineSpacingDefault(TBaseReport& R);
double rpGetSLHeight(TBaseReport& R, const StringList& SL, const QString& family, int size);

// ---- Sections and cursor
void rpSetSectionTop(TBaseReport& R, double top);
void rpSetSectionTopAndHome(TBaseReport& R, double top);
void rpSetSectionLeftRightAndHome(TBaseReport& R, double left, double right);
void rpSetSectionTopBelowYPos(TBaseReport& R, double dy);
void rpSetSectionTopBelowYPosAndHome(TBaseReport& R, double dy);
void rpMoveYPos(TBaseReport& R, double dy);
double rpGetSectionHeight(const TBaseReport& R);
void rpResetSectionsToMargins(TBaseReport& R);
void rpResetSectionsToMarginsAndHome(TBaseReport& R);
void rpSetSectionFullWidthAndHome(TBaseReport& R);
void rpSetSectionFullHeightAndHome(TBaseReport& R);
void rpSetSectionIndentAndHome(TBaseReport& R, double x);
void rpSetSectionVertIndentAndHome(TBaseReport& R, double y);
void rpSaveSection(const TBaseReport& R, TrpSection& S);
void rpRestoreSection(TBaseReport& R, const TrpSection& S);
double rpGetHeightLeft(const TBaseReport& R);
void rpNewLine(TBaseReport& R);
void rpSetMemoWidth(TBaseReport& R, double w);
void rpSetMemoWidthToSection(TBaseReport& R);

// ---- Pages and the report
void rpNewPage(TBaseReport& R);
void rpEndPage(TBaseReport& R);
void rpSetPageMargins(TBaseReport& R, double left, double top, double right, double bottom);
// The writer's margin values only; the page keeps its margins.
void rpSetAllMargins(TBaseReport& R, double m);
void rpSetPageFrame(TBaseReport& R, TrpFrame frame);
// ShowReport, then deletes the temporary files this report run registered
// (never another file).
void rpShowReportAndClearTemp(TBaseReport& R);

// ---- Justification texts
void rpPrintJustifyToStr(QString& text, TPrintJustify justify);
TPrintJustify rpGetPrintJustifyFromSL(const StringList& SL, int SLIndex);

// ---- Lines and string lists
void rpPrintLn(TBaseReport& R, const QString& text);
void rpPrintLnIfNotBlank(TBaseReport& R, const QString& text);
void rpPrintLnBold(TBaseReport& R, const QString& text);
void rpPrintLnNotBold(TBaseReport& R, const QString& text);
void rpPrintLnCenter(TBaseReport& R, const QString& text);
void rpPrintLnCenterIfNotBlank(TBaseReport& R, const QString& text);
void rpPrintRightPos(TBaseReport& R, const QString& text, double pos);
void rpPrintRightAligned(TBaseReport& R, const QString& text);
void rpPrintLnRightAligned(TBaseReport& R, const QString& text);
void rpPrintLnSL(TBaseReport& R, const StringList& SL);
void rpPrintLnSLNotBlank(TBaseReport& R, const StringList& SL);
void rpPrintMemoSL(TBaseReport& R, const StringList& SL);
void rpPrintSLFirstLineBold(TBaseReport& R, const StringList& SL, const QString& family, int size);
void rpPrintSLFirstLineBoldRight(TBaseReport& R, const StringList& SL, const QString& family, int size);

// ---- Tabbed rows
void rpSetTab(TBaseReport& R, double newPos, TPrintJustify newJustify, double newWidth, double newMargin,
              TrpFrame newFrame, int newShade);
void rpPrintTab(TBaseReport& R, const QString& text);
void rpPrintTabLn(TBaseReport& R, const QString& text);
void rpPrintTwoTabsLn(TBaseReport& R, const QString& a, const QString& b);
void rpPrintLabelValue(TBaseReport& R, const std::pair<QString, QString>& pair);
void rpPrintTabRow(TBaseReport& R, const QStringList& texts);
void rpPrintTabsSL(TBaseReport& R, const StringList* SL);
void rpPrintTabBold(TBaseReport& R, const QString& text);
void rpPrintTabBoldLn(TBaseReport& R, const QString& text);

// ---- Pictures and rules
void rpPrintPictureFileWithBorder(TBaseReport& R, const QString& PF, TrpBorder border, TrpShadow dropShadow,
                                  TrpHorzPrintPos horzPrintPos, double leftOfs, double topPos, double width,
                                  double height);
void rpPrintBitmapForceHeight(TBaseReport& R, const QImage* bmp, TrpBorder border, TrpShadow dropShadow,
                              TrpHorzPrintPos horzPrintPos, double& finalWidth, double leftOfs, double topPos,
                              double height);
void rpPrintBitmapForceWidthHeight(TBaseReport& R, const QImage* bmp, TrpBorder border, TrpShadow dropShadow,
                                   TrpHorzPrintPos horzPrintPos, double leftOfs, double topPos, double width,
                                   double height);
void rpPrintBitmapMaxWidthHeight(TBaseReport& R, const QImage* bmp, TrpBorder border, TrpShadow dropShadow,
                                 TrpHorzPrintPos horzPrintPos, double& finalWidth, double& finalHeight,
                                 double leftOfs, double topPos, double maxWidth, double maxHeight);
void rpPrintHorzRule(TBaseReport& R, double top, double left, double width);
// A picture held as bytes (a database blob): decoded with the limits of
// common/picture/picture_decode.h; a picture that cannot be read shows
// "PrintPicturePrim, unreadable picture" and gives false (print nothing then).
bool rpBitmapFromBlob(const QByteArray& blob, QImage& out);

// ---- Bitmap proportions (0 when the divisor is 0)
double rpGetBitmapHeightToWidth(const QImage& bmp);
double rpGetBitmapWidthToHeight(const QImage& bmp);
double rpGetBitmapHeightForWidth(const QImage& bmp, double w);
double rpGetBitmapWidthForHeight(const QImage& bmp, double h);
