/*
 * Draws two kinds of page straight onto a report writer, each opening and closing its own pages.
 * The cover runs from top to bottom: each helper prints its part and leaves the section top and
 * position where the next one starts, except the closing block, which is placed from the bottom
 * up. The photo pages step through one query and take page breaks, column and row from a running
 * count. Without a property or an open database the photo printing does nothing, and the cover
 * needs the property too.
 */
#include "reports/property/cover_photo_pages.h"

#include "database/agent.h"
#include "common/text/text_prims.h"
#include "database/db_obj.h"
#include "database/prop_rows.h"
#include "database/sqlite_db.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "common/picture/picture_decode.h"
#include "reports/engine/rp_procs.h"

#include <algorithm>

namespace {

const QString kArial = QStringLiteral("Arial");

// ---- Cover page

void printTitles(TBaseReport& R, const QString& heading, const QStringList& subHeadings) {
    rpSetSectionTopAndHome(R, 0.6);
    rpSetMemoWidthToSection(R);
    rpSetFont(R, kArial, 24, rpStyleBold);
    rpPrintLnCenterIfNotBlank(R, stTrim(heading));
    rpSetSectionTopBelowYPosAndHome(R, 0.2);
    rpSetFont(R, kArial, 14, 0);
    for (const QString& s : subHeadings)
        rpPrintLnCenterIfNotBlank(R, stTrim(s));
}

void printMainPhoto(TBaseReport& R, const TProperty& prop, const QImage* propImage) {
    // The caller's image decides whether a main photo prints at all: when it is null the stored
    // bytes are not tried either.
    if (!propImage || propImage->isNull())
        return;
    QImage picture;
    if (!piDecodePicture(prop.PropImage, picture))
        picture = *propImage;  // the window's picture when the stored bytes are unreadable
    rpNewLine(R);
    rpNewLine(R);
    // The top is kept because the photo's real height is known only after printing; the position
    // is then set to top plus that height by hand.
    const double top = R.YPos();
    double w = 0, h = 0;
    rpPrintBitmapMaxWidthHeight(R, &picture, rpBorder, rpNoShadow, rpPrintSectionCenter, w, h, R.SectionLeft(), top,
                                6, 4);
    R.SetYPos(top + h);
    rpSetSectionTopBelowYPosAndHome(R, 0.2);
}

void printPropertyLines(TBaseReport& R, const TProperty& prop) {
    rpSetFont(R, kArial, 14, 0);
    rpPrintLnCenterIfNotBlank(R, stTrim(prop.DR.cfPropDesc));
    rpPrintLnCenterIfNotBlank(R, GetTrimmedAddressFromProp(prop));
    rpPrintLnCenterIfNotBlank(R, stTrim(prop.DR.cfCSZ));
}

void printPreparedBy(TBaseReport& R) {
    rpResetSectionsToMargins(R);
    rpSetSectionIndentAndHome(R, 0.4);
    rpSetSectionVertIndentAndHome(R, 0.2);

    QImage logo, photo;
    LoadCurAgentLogo(logo);
    LoadCurAgentPhoto(photo);
    StringList company, personal;
    curAgent().LoadMultiLIneCompanyDataSL(company);
    curAgent().LoadMultiLineAgentDataSL(personal);

    // The block hangs from the bottom: the taller list plus 0.8 is taken off the section height,
    // so longer lists start it higher. Lists 1.2 and 0.9 high give a block of 2.0.
    const double blockHeight =
        std::max(rpGetSLHeight(R, company, kArial, 10), rpGetSLHeight(R, personal, kArial, 10)) + 0.8;
    const double top = rpGetSectionHeight(R) - blockHeight;

    rpSetFont(R, kArial, 11, 0);
    R.SetYPos(top);
    rpPrintLnCenter(R, QStringLiteral("Report Prepared By"));
    // Half a line under the caption's middle: just below its text.
    const double ruleTop = top + R.LineHeight();
    rpPrintHorzRule(R, ruleTop, R.SectionLeft(), R.SectionWidth());
    const double t = ruleTop + 0.15;

    double logoWidth = 0, photoWidth = 0;
    if (!logo.isNull())
        rpPrintBitmapForceHeight(R, &logo, rpNoBorder, rpNoShadow, rpPrintSectionLeft, logoWidth, 0, t, 0.8);
    if (!photo.isNull())
        rpPrintBitmapForceHeight(R, &photo, rpBorder, rpNoShadow, rpPrintSectionRight, photoWidth, 0.4, t, 0.8);

    // Each list starts under its own picture, or at the picture line when there is none, so the
    // two may begin at different heights. The position is set again for the second list because
    // printing the first has moved it.
    R.SetYPos(logo.isNull() ? t : t + 0.8);
    rpPrintSLFirstLineBold(R, company, kArial, 10);
    R.SetYPos(photo.isNull() ? t : t + 0.8);
    rpPrintSLFirstLineBoldRight(R, personal, kArial, 10);
}

// ---- Photo pages

constexpr double kPhotoColumnWidth = 3.2;
// Two thirds of the column width, 3.2 x 2 / 3, so each cell has the shape 3:2.
constexpr double kPhotoHeight = 2.1333;
constexpr double kPhotoRowStep = kPhotoHeight + 1;
// Must stay even: the row advances only after a right-hand photo, and left or right comes from a
// count that runs on across pages.
constexpr int kPhotosPerPage = 6;

void beginPhotoPage(TBaseReport& R, const TProperty& prop) {
    rpNewPage(R);
    rpSetPageMargins(R, 0.65, 0.8, 0.65, 0.8);
    rpResetSectionsToMarginsAndHome(R);
    rpSetMemoWidthToSection(R);
    rpSetFont(R, kArial, 18, rpStyleBold);
    rpPrintLnCenter(R, QStringLiteral("Property Photos"));
    rpSetFont(R, kArial, 14, rpStyleBold);
    rpPrintLnCenterIfNotBlank(R, GetPhotoPageDescLine(prop));
}

void printPhoto(TBaseReport& R, const QByteArray& blob, const QString& caption, bool left, double y) {
    // The right column is measured back from the section's right edge: in a section 7 wide it
    // begins 3.8 from the left.
    const double colLeft = left ? R.SectionLeft() : R.SectionRight() - kPhotoColumnWidth;
    QImage picture;
    if (piDecodePicture(blob, picture)) {
        // This call takes its x from the section's left edge, whereas PrintBox below gets the
        // column's full position.
        rpPrintBitmapForceWidthHeight(R, &picture, rpBorder, rpNoShadow, rpPrintSectionLeft,
                                      colLeft - R.SectionLeft(), y, kPhotoColumnWidth, kPhotoHeight);
    } else {
        R.PrintBox(colLeft, y, kPhotoColumnWidth, kPhotoHeight);
    }
    if (stBlank(caption))
        return;
    rpSetFont(R, kArial, 12, 0);
    // The memo stays narrowed to the column after this; beginPhotoPage widens it again for the
    // next page's headings.
    R.SetMemoWidth(kPhotoColumnWidth);
    R.SetYPos(y + kPhotoHeight + 0.05);
    R.PrintCenterPos(stTrim(caption), colLeft - R.SectionLeft());  // centred in a memo as wide as the column
}

}  // namespace

void PrintCoverPage(TBaseReport& R, TPropGO& GO, const QImage* PropImage, const QString& Heading,
                    const QStringList& SubHeadings) {
    if (!GO.Prop)
        return;
    const TProperty& prop = *GO.Prop;
    rpNewPage(R);
    rpSetAllMargins(R, 0.75);
    rpSetPageFrame(R, rpFrameAll);
    printTitles(R, Heading, SubHeadings);
    printMainPhoto(R, prop, PropImage);
    printPropertyLines(R, prop);
    printPreparedBy(R);
    rpEndPage(R);
}

QString GetPhotoPageDescLine(const TProperty& Prop) {
    QString line = stTrim(Prop.DR.cfPropDesc) + QStringLiteral(", ") + GetTrimmedAddressFromProp(Prop);
    const auto junk = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(','); };
    qsizetype b = 0, e = line.size();
    while (b < e && junk(line[b]))
        ++b;
    while (e > b && junk(line[e - 1]))
        --e;
    // Commas inside the line stay. With both halves blank the line is ", ", the first loop runs to
    // the end and the result is empty.
    return line.mid(b, e - b);
}

int CountPropertyPhotos(SqliteDb& Db, qint64 Pr1ID) {
    if (!Db.isOpen())
        return 0;
    // Steps through the same query that PrintPropertyPhotos prints from, so the count matches the
    // cells it would draw.
    SqlStatement q(Db, GetImagesSqlForPropID(Pr1ID));
    int n = 0;
    while (q.next())
        ++n;
    return n;
}

void PrintPropertyPhotos(TBaseReport& R, const TProperty& Prop, SqliteDb& Db) {
    if (!Db.isOpen())
        return;
    SqlStatement q(Db, GetImagesSqlForPropID(Prop.DR.prID1));
    bool pageOpen = false;
    int n = 0;
    double y = 0;
    while (q.next()) {
        // Tested before the count goes up: the seventh picture arrives with n = 6, closes the
        // page, opens the next and becomes n = 7, a left one.
        if (n % kPhotosPerPage == 0) {
            if (pageOpen)
                rpEndPage(R);
            beginPhotoPage(R, Prop);
            pageOpen = true;
            y = R.SectionTop() + 1;
        }
        ++n;
        const bool left = n % 2 == 1;
        printPhoto(R, q.asBlob(QStringLiteral("Image")), q.asStr(QStringLiteral("ImageDesc")), left, y);
        if (!left)
            y += kPhotoRowStep;
    }
    // With no rows no page was ever opened, so there is none to end.
    if (pageOpen)
        rpEndPage(R);
}

void PrintPropertyPhotos(TBaseReport& R, TPropGO& GO) {
    if (GO.Prop)
        PrintPropertyPhotos(R, *GO.Prop, dbObj().main());
}
