#pragma once
// The page layout shared by the property reports: the layout record that every
// page primitive takes by reference, and the page header with the preparer's
// logo at the left, the property photo at the right and the property's address
// and description between them.

#include "reports/engine/rp_base.h"

#include <QImage>
#include <QRgb>
#include <QString>

class TProperty;
struct TcfDataRec;

// A fixed underlying type: a stored or computed value outside the three is
// reported by the routines that read it, not undefined.
enum TprPrintingTabCol : int { prPrinting1TabCol, prPrinting2TabCol, prPrinting3TabCol };
enum TprSetFirstPass { prSetFirstPass, prNotSetFirstPass };
enum TShowActualProforma { ShowActualProforma, NotShowActualProforma };
enum TObjIsCompanyOrAgent { ObjIsCompany, ObjIsAgent };

struct TPageRec {
    int prStartYear = 0;
};

// What a page header needs of an analysis bundle (the main window's bundle or
// a report's own): the property and its picture. Neither is owned.
struct TPrintBundle {
    const TProperty* Prop = nullptr;
    const QImage* PropImage = nullptr;
};

struct TPropReportRec {
    double prHorzLineBottomSpace = 0;
    TprPrintingTabCol prPrintingTabCol = prPrinting1TabCol;
    double prPageColumnTop = 0;
    double prTopPos = 0;
    double prSectionToSectionSpace = 0.2;
    bool prFirstPass = true;
    QString prPageHeader;
    QString prLastColHeader;
    QString prColHeader;
    int prColNum = 1;
    double prCol1Width = 0.5, prCol2Width = 0.5, prCol3Width = 0.5;
    QString prPageHeaderFontName = QStringLiteral("Arial");
    int prPageHeaderFontSize = 13;
    QString prSectionHeaderFontName = QStringLiteral("Arial");
    int prSectionHeaderFontSize = 11;
    QString prDataFontName = QStringLiteral("Arial");
    int prDataFontSize = 10;
    QString prSmallDataFontName = QStringLiteral("Arial");
    int prSmallDataFontSize = 9;
    int prTabPenWidth = 10;
    QRgb prTabPenColor = 0xFF808080;
    QRgb prPenColor = 0xFF000000;
    int prPenWidth = 12;
    int prThinPenWidth = 9;
    // The bundle of the last room check: the page header of a block that
    // runs on to a new page.
    const TPrintBundle* prBundle = nullptr;
};

void InitPropReportRec(TPropReportRec& PRR, TprSetFirstPass SetFirstPass);
void SetPrinting1TabCol(TPropReportRec& PRR, double W1);
void SetPrinting2TabCol(TPropReportRec& PRR, double W1, double W2);
void SetPrinting3TabCol(TPropReportRec& PRR, double W1, double W2, double W3);
void InitPropReportRec2TabCol(TPropReportRec& PRR, TprSetFirstPass SetFirstPass, double W1, double W2);
// A new section whose header prints with its first row.
void InitColHeader(TPropReportRec& PRR, const QString& Title);

class TPageHeaderObj {
public:
    // PropImage may be null; the logo is the current user's.
    TPageHeaderObj(TBaseReport& R, const QString& PropAddr, const QString& PropDesc, const QImage* PropImage,
                   const QString& iPageHeaderMsg, double iPhotoHeight, const QString& iFontFamily, int iFontSize);

    void CalcPageHeaderVars();
    void PrintPageHeader(double PageHeaderTop, TPropReportRec& PRR);
    void PrintNoLogoNoPhotoPageHeaderGO(double) {}

    TBaseReport& R;
    QString FontFamily;
    int FontSize = 11;
    bool LogoExists = false, PhotoExists = false;
    QImage LogoBmp, PhotoBmp;
    QString PropAddr, PropDesc, PageHeaderMsg;
    TPropReportRec PRR;
    double CalcPageHeaderHeight = 0;
    double CalcPhotoHeight = 0, CalcPhotoWidth = 0;
    double CalcLogoHeight = 0, CalcLogoWidth = 0, CalcLogoTop = 0;
    double CalcDataLeft = 0, CalcDataRight = 0;
    double CalcHeaderLineTop = 0;
    double CalcHeaderLineLen = 0;
};

// "address, city state" (no postal code), trailing blanks and commas dropped.
QString GetPropAddressLine(const TProperty& Prop);
QString GetPropAddressLine(const TcfDataRec& DR);
QString GetPropDescLine(const TProperty& Prop);

void PrintLogoPhotoPageHeaderGO(TBaseReport& R, const TPrintBundle* GO, const QString& Msg, TPropReportRec& PRR);
void PrintLogoPhotoPageHeaderAO(TBaseReport& R, const TPrintBundle* AO, const QString& Msg, TPropReportRec& PRR);
void PrintPageTitle(TBaseReport& R, TPropReportRec& PRR, const QString& Title);
void PrintTitlePageHeaderGO(TBaseReport& R, const TPrintBundle* GO, const QString& Title, TPropReportRec& PRR);
void PrintTitlePageHeaderAO(TBaseReport& R, const TPrintBundle* AO, const QString& Title, TPropReportRec& PRR);
