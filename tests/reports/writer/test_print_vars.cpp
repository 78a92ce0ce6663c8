// Layout record and page header.
#include "tests/reports/writer/writer_fixture.h"

namespace {
constexpr double tol = 1e-6;
}

// The expected numbers follow from a header height of 1.1: the photo, twice as wide as high,
// becomes 2.2 wide; the logo gets 0.7 of the height, 0.77, and is 1.54 wide; centring it leaves
// (1.1 - 0.77) / 2 = 0.165 above it. The text lies between the two pictures with a gap of 0.2 on
// each side.
TEST_F(WriterTest, HeaderNumbersFollowTheLogoAndThePhoto) {
    const QImage photo(200, 100, QImage::Format_RGB32);  // twice as wide as high
    const double top = R.SectionTop();
    {   // photo and logo
        // The logo belongs to the current agent, which all three blocks share, so the second block
        // still sees this picture and the third has to overwrite it.
        curAgent().agLogo = pngBytes(100, 50, 0xFF0000FF);
        TPageHeaderObj h(R, "a", "d", &photo, "", 1.1, "Arial", 11);
        h.CalcPageHeaderVars();
        EXPECT_TRUE(h.LogoExists && h.PhotoExists);
        EXPECT_NEAR(h.CalcPageHeaderHeight, 1.1, tol);
        EXPECT_NEAR(h.CalcLogoHeight, 0.77, tol);
        EXPECT_NEAR(h.CalcLogoTop - top, 0.165, tol);
        EXPECT_NEAR(h.CalcDataLeft, 1.54 + R.SectionLeft() + 0.2, tol);
        EXPECT_NEAR(h.CalcDataRight, R.SectionWidth() - 2.2 - 0.2, tol);
    }
    {   // logo only
        TPageHeaderObj h(R, "a", "d", nullptr, "", 1.1, "Arial", 11);
        h.CalcPageHeaderVars();
        EXPECT_NEAR(h.CalcPageHeaderHeight, 0.77, tol);
        EXPECT_NEAR(h.CalcLogoTop, top, tol);
        // Without a photo the right edge mirrors the left one: the text ends as far from
        // SectionWidth as CalcDataLeft lies from zero.
        EXPECT_NEAR(h.CalcDataRight, R.SectionWidth() - h.CalcDataLeft, tol);
    }
    {   // neither; an unreadable logo counts as none
        curAgent().agLogo = QByteArray("not a picture");
        // The pointer handed over below is not null but the image behind it is, and that too has
        // to count as no photo.
        const QImage empty;
        TPageHeaderObj h(R, "a", "d", &empty, "", 1.1, "Arial", 11);
        h.CalcPageHeaderVars();
        EXPECT_FALSE(h.LogoExists || h.PhotoExists);
        EXPECT_NEAR(h.CalcPageHeaderHeight, 0.5, tol);
        EXPECT_NEAR(h.CalcDataLeft, R.SectionLeft(), tol);
        EXPECT_NEAR(h.CalcDataRight, R.SectionWidth() - R.SectionLeft(), tol);
    }
}

TEST_F(WriterTest, AddressLineLeavesOutThePostalCode) {
    struct Case {
        const char *addr, *csz, *expected;
    } cases[] = {
        {"12 Oak St", "Springfield IL 62701", "12 Oak St, Springfield IL"},
        {"12 Oak St", "", "12 Oak St"},
        {"", "", ""},
    };
    // The last word of the city line is dropped, and the comma is written only when both parts
    // have text: an empty second part gives the bare street, two empty parts an empty line.
    for (const Case& c : cases) {
        prop.DR.cfAddress = c.addr;
        prop.DR.cfCSZ = c.csz;
        EXPECT_EQ(GetPropAddressLine(prop), QString(c.expected)) << c.addr << " / " << c.csz;
    }
    EXPECT_EQ(GetPropDescLine(prop), QStringLiteral("Duplex near the park"));
}

TEST_F(WriterTest, InitPropReportRecKeepsOrResetsTheRunState) {
    TPropReportRec r;
    InitPropReportRec(r, prSetFirstPass);
    SetPrinting3TabCol(r, 2, 1.2, 1.3);
    r.prColNum = 2;
    r.prFirstPass = false;
    r.prPageHeader = "Page";
    r.prColHeader = "Income";
    r.prLastColHeader = "Taxes";
    r.prDataFontSize = 7;
    // Without the first-pass flag the column number, tab mode, widths and headers set above
    // survive, while the font size still goes back from 7 to 10.
    InitPropReportRec(r, prNotSetFirstPass);
    EXPECT_EQ(r.prColNum, 2);
    EXPECT_EQ(r.prPrintingTabCol, prPrinting3TabCol);
    EXPECT_DOUBLE_EQ(r.prCol1Width, 2);
    EXPECT_DOUBLE_EQ(r.prCol3Width, 1.3);
    EXPECT_EQ(r.prPageHeader, "Page");
    EXPECT_EQ(r.prLastColHeader, "Taxes");
    EXPECT_EQ(r.prDataFontSize, 10);
    // The same record with the first-pass flag loses all of that: one tab column, widths of 0.5
    // and empty headers.
    InitPropReportRec(r, prSetFirstPass);
    EXPECT_EQ(r.prColNum, 1);
    EXPECT_TRUE(r.prFirstPass);
    EXPECT_EQ(r.prPrintingTabCol, prPrinting1TabCol);
    EXPECT_DOUBLE_EQ(r.prCol1Width, 0.5);
    EXPECT_DOUBLE_EQ(r.prCol2Width, 0.5);
    EXPECT_DOUBLE_EQ(r.prCol3Width, 0.5);
    EXPECT_TRUE(r.prPageHeader.isEmpty() && r.prColHeader.isEmpty() && r.prLastColHeader.isEmpty());

    InitPropReportRec2TabCol(r, prSetFirstPass, 2.5, 1.1);
    EXPECT_EQ(r.prPrintingTabCol, prPrinting2TabCol);
    EXPECT_DOUBLE_EQ(r.prCol2Width, 1.1);
    r.prFirstPass = false;
    r.prLastColHeader = "Old";
    // A new column header has to restart the first pass and forget the last header, which is why
    // both are given stale values first.
    InitColHeader(r, "New");
    EXPECT_TRUE(r.prFirstPass);
    EXPECT_EQ(r.prColHeader, "New");
    EXPECT_TRUE(r.prLastColHeader.isEmpty());
}

TEST_F(WriterTest, LogoPhotoHeaderPrintsAddressDescriptionAndMessage) {
    curAgent().agLogo = pngBytes(100, 50, 0xFF0000FF);
    const QImage photo = QImage::fromData(pngBytes(300, 200, 0xFF00AA00));
    bundle.PropImage = &photo;
    PrintLogoPhotoPageHeaderGO(R, &bundle, "Annual Report", PRR);
    EXPECT_NEAR(PRR.prPageColumnTop, 1.1, 1e-6);
    EXPECT_NEAR(R.SectionTop(), 1.1, 1e-6);
    const QStringList texts = memoTexts();
    EXPECT_TRUE(texts.contains("12 Oak St, Springfield IL")) << texts.join(" / ").toStdString();
    EXPECT_TRUE(texts.contains("Duplex near the park"));
    EXPECT_TRUE(texts.contains("Annual Report"));

    // writePdf ends the page, so the header has to be printed completely before this call.
    const QString pdf = writePdf("header.pdf");
    const QList<PdfWord> words = pdfWords(pdf);
    const PdfWord oak = pdfFindWord(words, "Oak");
    // Stops the test if the word was not found on page 1, since its position would then mean
    // nothing. The check after it turns inches into points, 72 to the inch, and uses 1.7 instead
    // of 1.74 to leave a little slack.
    ASSERT_EQ(oak.page, 1);
    // The text block begins right of the logo (1.54 + 0.2 inch) and lies in the header.
    EXPECT_GT(oak.xMin, (R.LeftMargin() + 1.7) * 72);
    const QImage page = pdfPageImage(pdf, 1, 60);
    ASSERT_FALSE(page.isNull());
    page.save(dir.filePath("header.png"));
    keepSample(dir.filePath("header.png"));
}

TEST_F(WriterTest, MissingBundleSkipsTheHeader) {
    const double top = R.SectionTop();
    PrintLogoPhotoPageHeaderGO(R, nullptr, "x", PRR);
    PrintLogoPhotoPageHeaderAO(R, nullptr, "x", PRR);
    EXPECT_TRUE(testMessages().has("Error: PrintLogoPhotoPageHeaderGO, GO is nil"))
        << testMessages().texts().join(" / ").toStdString();
    EXPECT_TRUE(testMessages().has("Error: PrintLogoPhotoPageHeaderAO, AO is nil"));
    EXPECT_TRUE(memos().empty());
    EXPECT_DOUBLE_EQ(R.SectionTop(), top);
}

TEST_F(WriterTest, TitleHeaderCentresTheTitleUnderARule) {
    PrintTitlePageHeaderAO(R, &bundle, "Fix and Flip, Page 1", PRR);
    const auto m = memos();
    // The lines below index the first memo, so an empty page has to end the test here.
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0].text, "Fix and Flip, Page 1");
    EXPECT_EQ(m[0].hAlign, haCenter);
    EXPECT_EQ(m[0].font.styles & (fsBold | fsItalic), fsBold | fsItalic);
    // title 0.21 high (13 pt), then 0.1 and 0.3
    EXPECT_NEAR(PRR.prPageColumnTop, R.FontHeight() + 0.4, 0.05);
}
