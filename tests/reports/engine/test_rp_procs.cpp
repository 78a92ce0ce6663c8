// Report procedures on the writer.
#include "reports/engine/rp_output.h"
#include "reports/engine/rp_procs.h"
#include "tests/reports/engine/engine_test_tools.h"
#include "tests/support/recording_messages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Absolute tolerance for positions and widths in inches. One pixel at 96 per inch is about 0.0104,
// so 1e-4 is roughly a hundredth of a pixel and still catches a memo placed one pixel off.
constexpr double tol = 1e-4;

// Gives each test its own report writer with page 1 already started. The test framework builds a
// new fixture object per test, so sections, tabs, fonts and the pen position set in one test do
// not reach the next.
class RpProcs : public testing::Test {
protected:
    void SetUp() override {
        // A page has to be started first: the tests read the section, the pen position and the
        // memos of the current page straight away.
        rpNewPage(R);
    }

    // A snapshot of the current page's memos in print order. Call it after the printing is done,
    // since text printed later is not in the returned vector.
    std::vector<RpMemo> memos() { return pageMemos(R.GetReportPage()); }

    TBaseReport R;
};

}  // namespace

TEST_F(RpProcs, NewPageSetsTheMemoWidthToTheSection) {
    // The width follows from the default margins of 12 mm, taken at 25.7 mm per inch: 8.49583 - 24
    // / 25.7 = 7.562.
    EXPECT_NEAR(R.GetMemoWidth(), 7.562, 0.0005);
    EXPECT_EQ(R.CurrentPage(), 1);
}

TEST_F(RpProcs, IndentAndRightAlignedText) {
    rpSetSectionIndentAndHome(R, 0.4);
    EXPECT_NEAR(R.SectionLeft(), 0.4, tol);
    // The right edge comes in by twice the indent: 7.562 - 2 * 0.4 = 6.762.
    EXPECT_NEAR(R.SectionRight(), 6.762, 0.0005);
    EXPECT_NEAR(R.XPos(), 0.4, tol);
    rpPrintRightAligned(R, QStringLiteral("right"));
    const auto m = memos();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].hAlign, haRight);
    // The memo spans the full printing width, moved left: its text ends at 7.162.
    EXPECT_NEAR(m[0].rect.left() + m[0].rect.width(), 7.162 * 96, 1.5);

    rpSetSectionVertIndentAndHome(R, 0.5);
    EXPECT_NEAR(R.SectionTop(), 0.5, tol);
    // The vertical indent follows the same pattern: the bottom is 10.082 - 2 * 0.5 = 9.082.
    EXPECT_NEAR(R.SectionBottom(), 10.082 - 1.0, 0.0005);
    EXPECT_NEAR(R.YPos(), 0.5, tol);
}

TEST_F(RpProcs, JustificationTexts) {
    // Names are matched with their case, so "pjright" is as unknown as the empty text, and both
    // fall back to pjBlock.
    const StringList sl{"pjCenter", "pjLeft", "pjRight", "pjBlock", "pjright", ""};
    const TPrintJustify expected[] = {pjCenter, pjLeft, pjRight, pjBlock, pjBlock, pjBlock};
    for (int i = 0; i < sl.count(); ++i)
        EXPECT_EQ(rpGetPrintJustifyFromSL(sl, i), expected[i]) << i;
    // Checked before the bad indexes below, because an unknown name must fall back silently while
    // an index out of range must report an error.
    EXPECT_TRUE(testMessages().messages().empty());
    EXPECT_EQ(rpGetPrintJustifyFromSL(sl, -1), pjLeft);
    EXPECT_EQ(rpGetPrintJustifyFromSL(sl, 6), pjLeft);
    // Inside a report run each distinct internal error is shown once.
    EXPECT_EQ(testMessages().count("Error: rpGetPrintJustifyFromSL: (SLIndex < 0) or (SLIndex > SL.Count-1)"), 1);

    // pjNA has no text of its own: the string passed in has to stay as it was.
    QString t = QStringLiteral("keep");
    rpPrintJustifyToStr(t, pjNA);
    EXPECT_EQ(t, "keep");
    for (TPrintJustify j : {pjCenter, pjLeft, pjRight, pjBlock}) {
        rpPrintJustifyToStr(t, j);
        EXPECT_EQ(rpGetPrintJustifyFromSL(StringList{t}, 0), j);
    }
}

TEST_F(RpProcs, LineSpacing) {
    // The factor multiplies the default of 0.9: 1.1 * 0.9 = 0.99. With the default font's height
    // of 0.21 a line is then 0.99 * 0.21 = 0.2079.
    rpSetLineSpacing(R, 1.1);
    EXPECT_NEAR(R.LineHeightMult(), 0.99, 1e-9);
    EXPECT_NEAR(rpGetLineHeight(R), 0.2079, 1e-9);
    rpSetLineSpacingDefault(R);
    EXPECT_NEAR(R.LineHeightMult(), 0.9, 1e-9);
    // Three lines of Arial 12 at 0.23 each with the default spacing: 3 * 0.9 * 0.23 = 0.621.
    const double h = rpGetSLHeight(R, StringList{"a", "b", "c"}, QStringLiteral("Arial"), 12);
    EXPECT_NEAR(h, 3 * 0.9 * 0.23, 1e-9);
    EXPECT_FALSE(R.Bold());
}

TEST_F(RpProcs, SectionsSaveAndRestore) {
    rpSetSectionLeftRightAndHome(R, 1, 5);
    rpSetSectionTopAndHome(R, 2);
    EXPECT_EQ(R.YPos(), 2);
    EXPECT_EQ(R.XPos(), 1);
    TrpSection s;
    rpSaveSection(R, s);
    rpSetSectionFullWidthAndHome(R);
    rpSetSectionFullHeightAndHome(R);
    EXPECT_EQ(R.SectionLeft(), 0);
    EXPECT_EQ(R.SectionTop(), 0);
    rpRestoreSection(R, s);
    EXPECT_EQ(R.SectionLeft(), 1);
    EXPECT_EQ(R.SectionRight(), 5);
    EXPECT_EQ(R.SectionTop(), 2);
    EXPECT_NEAR(rpGetSectionHeight(R), 10.082 - 2, 0.0005);
    // The restored section starts at 2, so moving by 0.5 and adding a gap of 0.25 gives 2.75. This
    // holds only if restoring also brought the pen back from the page top.
    rpMoveYPos(R, 0.5);
    rpSetSectionTopBelowYPosAndHome(R, 0.25);
    EXPECT_NEAR(R.SectionTop(), 2.75, tol);
    EXPECT_NEAR(R.YPos(), 2.75, tol);
    rpSetMemoWidthToSection(R);
    EXPECT_EQ(R.GetMemoWidth(), 4);
}

TEST_F(RpProcs, MarginsOfThePageAndOfTheWriter) {
    rpSetAllMargins(R, 1.0);  // the writer's values only
    EXPECT_EQ(R.LeftMargin(), 1.0);
    // The printing width comes from the page's margins, so changing the writer's values leaves it
    // at 7.562.
    EXPECT_NEAR(R.PrintingWidth(), 7.562, 0.0005);
    EXPECT_EQ(R.GetReportPage().marginLeftMM, 12);

    rpSetPageMargins(R, 1.0, 0.5, 1.0, 0.5);
    EXPECT_EQ(R.GetReportPage().marginLeftMM, 25);
    // The page keeps whole millimetres, 25 on each side, and the width is computed back from them:
    // 8.49583 - 50 / 25.7 = 6.5503.
    EXPECT_NEAR(R.PrintingWidth(), 8.49583 - 50 / 25.7, 0.0005);
    EXPECT_NEAR(R.SectionRight(), R.PrintingWidth(), 1e-9);

    rpNewPage(R);  // a new page has the default margins again
    EXPECT_EQ(R.GetReportPage().marginLeftMM, 12);
    EXPECT_NEAR(R.LeftMargin(), 12 / 25.7, 1e-9);
}

TEST_F(RpProcs, LinesAndLists) {
    // Spaces, commas and periods alone count as blank: no memo is added and the pen does not move.
    rpPrintLnIfNotBlank(R, QStringLiteral(" ,. "));
    rpPrintLnIfNotBlank(R, QStringLiteral("title"));
    // Bold stays on after this call until something turns it off, as rpPrintLnNotBold does below.
    rpPrintLnBold(R, QStringLiteral("bold"));
    EXPECT_TRUE(R.Bold());
    rpPrintLnNotBold(R, QStringLiteral("plain"));
    rpPrintLnSLNotBlank(R, StringList{"a", "", "b"});
    rpPrintLnCenterIfNotBlank(R, QString());
    rpPrintSLFirstLineBold(R, StringList{"head", "body"}, QStringLiteral("Arial"), 9);
    const auto m = memos();
    QStringList texts;
    for (const auto& x : m)
        texts << x.text;
    EXPECT_EQ(texts, (QStringList{"title", "bold", "plain", "a", "b", "head", "body"}));
    EXPECT_TRUE(m[1].font.styles & fsBold);
    EXPECT_FALSE(m[2].font.styles & fsBold);
    EXPECT_EQ(m[5].font, (RpFont{"Arial", 9, fsBold}));
    EXPECT_EQ(m[6].font, (RpFont{"Arial", 9, 0}));
    // Five lines in the default font at 0.9 * 0.21 = 0.189 and two in Arial 9 at 0.9 * 0.19 =
    // 0.171 make 1.287. A skipped blank that still advanced the pen would show up here.
    EXPECT_NEAR(R.YPos(), 5 * 0.189 + 2 * 0.9 * 0.19, tol);
}

TEST_F(RpProcs, MemoOfAListIsOneWrappedMemo) {
    rpPrintMemoSL(R, StringList{"one", "two"});
    const auto m = memos();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].wrap, rpWrap);
    // The lines are joined by a carriage return, with none after the last.
    EXPECT_EQ(m[0].text, "one\rtwo");
}

TEST_F(RpProcs, TabbedRows) {
    R.SetTab(0.5, pjLeft, 1, 0, rpFrameNone, 0);
    // With -32768 as its position a tab starts where the previous one ends. The three tabs, each 1
    // wide, start at 0.5, 1.5 and 2.5, which is 48, 144 and 240 pixels.
    R.SetTab(-32768, pjRight, 1, 0, rpFrameNone, 0);
    R.SetTab(-32768, pjCenter, 1, 0, rpFrameNone, 0);
    rpPrintTabRow(R, QStringList{"a", "b", "c"});
    rpPrintTwoTabsLn(R, QStringLiteral("d"), QStringLiteral("e"));
    rpPrintLabelValue(R, {QStringLiteral("f"), QStringLiteral("g")});
    const StringList one{"h"};
    rpPrintTabsSL(R, &one);
    // A null list and an empty one print nothing and take no line: the nine memos fill five rows,
    // and the pen ends at 5 * 0.189.
    rpPrintTabsSL(R, nullptr);
    const StringList none;
    rpPrintTabsSL(R, &none);
    rpPrintTabBoldLn(R, QStringLiteral("i"));
    const auto m = memos();
    ASSERT_EQ(m.size(), 9u);
    EXPECT_EQ(m[2].rect.left(), 240);  // third tab at 2.5
    EXPECT_EQ(m[2].hAlign, haCenter);
    EXPECT_EQ(m[3].rect.top(), frInchesToPixels(0.189));
    EXPECT_EQ(m[4].rect.left(), 144);
    EXPECT_EQ(m[7].text, "h");
    EXPECT_EQ(m[7].rect.top(), frInchesToPixels(3 * 0.189));
    EXPECT_TRUE(m[8].font.styles & fsBold);
    EXPECT_NEAR(R.YPos(), 5 * 0.189, tol);
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(RpProcs, BitmapsAndProportions) {
    const QImage bmp(300, 150, QImage::Format_RGB32);
    double fw = 0, fh = 0;
    rpPrintBitmapForceHeight(R, &bmp, rpBorder, rpNoShadow, rpPrintSectionLeft, fw, 0, 0, 1);
    EXPECT_NEAR(fw, 2, tol);
    // The picture is twice as wide as high. At the full width of 4 it would be 2 high, so the
    // height limit of 1 decides and the width becomes 2.
    rpPrintBitmapMaxWidthHeight(R, &bmp, rpNoBorder, rpShadow, rpPrintSectionLeft, fw, fh, 0, 0, 4, 1);
    EXPECT_NEAR(fw, 2, tol);
    EXPECT_NEAR(fh, 1, tol);
    rpPrintBitmapForceWidthHeight(R, &bmp, rpNoBorder, rpNoShadow, rpPrintSectionLeft, 0, 0, 1, 1);
    EXPECT_EQ(R.GetReportPage().items.size(), 3u);
    EXPECT_EQ(rpGetBitmapHeightToWidth(bmp), 0.5);
    EXPECT_EQ(rpGetBitmapWidthToHeight(bmp), 2);
    EXPECT_EQ(rpGetBitmapHeightForWidth(bmp, 3), 1.5);
    EXPECT_EQ(rpGetBitmapWidthForHeight(bmp, 3), 6);
    // A null image has no width or height to divide by, so the proportions come back as 0.
    const QImage empty;
    EXPECT_EQ(rpGetBitmapHeightToWidth(empty), 0);
    EXPECT_EQ(rpGetBitmapWidthForHeight(empty, 3), 0);
}

TEST_F(RpProcs, BlobsAreDecodedWithLimits) {
    QImage src(30, 10, QImage::Format_RGB32);
    src.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    ASSERT_TRUE(src.save(&buf, "JPEG"));
    QImage out;
    EXPECT_TRUE(rpBitmapFromBlob(jpeg, out));
    EXPECT_EQ(out.size(), QSize(30, 10));

    EXPECT_FALSE(rpBitmapFromBlob(jpeg.left(20), out));
    // The picture left in out by the successful call must be cleared when decoding fails, or a
    // caller could print the previous one.
    EXPECT_TRUE(out.isNull());
    EXPECT_FALSE(rpBitmapFromBlob(QByteArray(), out));
    // A tiny file that claims a huge picture is refused before decoding.
    QByteArray huge("P5\n60000 60000\n255\n");
    huge.append(QByteArray(64, '\0'));
    EXPECT_FALSE(rpBitmapFromBlob(huge, out));
    EXPECT_EQ(testMessages().count("Error: PrintPicturePrim, unreadable picture"), 1);  // once per run
}

TEST_F(RpProcs, ClearTempDeletesOnlyTheFilesOfTheRun) {
    QTemporaryDir temp;
    const QString foreign = temp.filePath(QStringLiteral("foreign.txt"));
    const QString chart = temp.filePath(QStringLiteral("Chart.bmp"));
    ASSERT_TRUE(writeFile(foreign, "x"));
    ASSERT_TRUE(writeFile(chart, "x"));
    // Registration is what marks a file for deletion. The foreign file lies in the same folder but
    // is not registered, so it must survive.
    R.RegisterTempFile(chart);
    const QString pdf = temp.filePath(QStringLiteral("out.pdf"));
    rpInstallPdfSink(pdf);
    R.Println(QStringLiteral("x"));
    rpEndPage(R);
    rpShowReportAndClearTemp(R);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_FALSE(QFile::exists(chart));
    EXPECT_TRUE(R.TempFiles().isEmpty());
}
