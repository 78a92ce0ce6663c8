// The bridge: tables, unit conversions, frame mapping and object set-up.
#include "reports/engine/rp_document.h"
#include "reports/engine/rp_fast.h"
#include "tests/support/recording_messages.h"

#include "common/text/string_list.h"

#include <gtest/gtest.h>

// Pins the small conversions between report measurements and page items, mostly by literal
// expected values. Table lookups and unit functions are called directly, while view tests fill one
// TfrDataBandRec, pass it with an RpPage to a create function and read the returned item. Inputs
// outside a table or of the wrong kind give zero or an unfilled item, and testMessages() records
// the error text. Message lists are compared whole, so their order and number matter as much as
// their wording.
TEST(RpFastTables, FontHeightTable) {
    const struct {
        int size;
        double height;
    } rows[] = {{8, 0.17}, {9, 0.19}, {10, 0.21}, {11, 0.21}, {12, 0.23},
                {13, 0.27}, {14, 0.28}, {18, 0.32}, {20, 0.37}, {24, 0.45}};
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(FontHeight(QStringLiteral("Arial"), r.size), r.height) << r.size;
    // Sizes 10 and 11 share the height 0.21, so the table is not strictly increasing and a size
    // cannot be recovered from a height.
    EXPECT_DOUBLE_EQ(FontHeight(QStringLiteral("Arial"), 11), FontHeight(QStringLiteral("Arial"), 10));
    EXPECT_TRUE(testMessages().messages().empty());
}

// Size 16 lies between the listed 14 and 18, yet nothing is interpolated: the result is 0.0 and
// one plain message names the size.
TEST(RpFastTables, FontHeightOfUnlistedSizeIsZeroWithItsMessage) {
    EXPECT_EQ(FontHeight(QStringLiteral("Arial"), 16), 0.0);
    ASSERT_EQ(testMessages().texts(), QStringList{"Error: rpFast, FontHeight, invalid FontSize = 16"});
    EXPECT_EQ(testMessages().messages()[0].kind, MsgKind::Plain);
}

// An empty family gives 0.0 silently even for size 16, which is reported when the family is Arial,
// so the family has to be tested before the size.
TEST(RpFastTables, FontHeightOfEmptyFamilyIsZeroWithoutMessage) {
    EXPECT_EQ(FontHeight(QString(), 10), 0.0);
    EXPECT_EQ(FontHeight(QString(), 16), 0.0);
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST(RpFastTables, CharsPerInch) {
    const struct {
        int size;
        double cpi;
    } rows[] = {{8, 18}, {9, 16.7}, {10, 15}, {11, 13.6}, {12, 7.5}};
    // The step from 11 to 12 is a jump, from 13.6 down to 7.5, so these values cannot be replaced
    // by a smooth formula.
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(frGetCharsPerInch(QStringLiteral("Arial"), r.size), r.cpi) << r.size;
    EXPECT_TRUE(testMessages().messages().empty());

    EXPECT_EQ(frGetCharsPerInch(QStringLiteral("Arial"), 14), 0.0);
    EXPECT_EQ(frGetCharsPerInch(QStringLiteral("Arial"), 7), 0.0);
    // The family name is matched with its case: "arial" fails at size 10, which works for "Arial",
    // and gets a different message from a bad size.
    EXPECT_EQ(frGetCharsPerInch(QStringLiteral("arial"), 10), 0.0);
    EXPECT_EQ(testMessages().texts(), (QStringList{"Error: rpFast, frGetCharsPerInch, invalid font size = 14",
                                                   "Error: rpFast, frGetCharsPerInch, invalid font size = 7",
                                                   "Error: rpFast, frGetCharsPerInch, invalid font family or size = 10"}));
}

TEST(RpFastTables, NoCharsPerInchLeavesTextUnwrapped) {
    // Sizes 13 and up have no characters per inch: wrapping at 0 must not loop
    // and leaves every line whole.
    const double cpi = frGetCharsPerInch(QStringLiteral("Arial"), 14);
    // The wrap below is only meaningful with a zero here, so the test stops if size 14 ever gains
    // a value.
    ASSERT_EQ(cpi, 0.0);
    StringList sl{"a line far longer than two inches could ever hold at any size", "short"};
    slWrapLines(sl, 2.0, cpi);
    EXPECT_EQ(sl.lines(), (QStringList{"a line far longer than two inches could ever hold at any size", "short"}));
    slWrapLines(sl, 2.0, frGetCharsPerInch(QStringLiteral("Arial"), 10));  // 30 characters a line
    // At 15 characters an inch, two inches hold 30, so the 61-character line needs at least three
    // lines and "short" adds another.
    EXPECT_GT(sl.count(), 2);
}

TEST(RpFastUnits, Conversions) {
    // Half an inch is 12.7 mm and the result is 12: the fraction is dropped, not rounded.
    EXPECT_EQ(frInchesToMM(0.5), 12);
    // The way back does not divide by 25.4: 12 / 25.7 gives 0.46692607, so a round trip from 0.5
    // inches does not return 0.5.
    EXPECT_NEAR(frMMToInches(12), 0.46692607, 1e-8);
    EXPECT_EQ(frInchesToMM(1.0), 25);
    // 0.3 * 96 is 28.8, cut to 28. Positions computed elsewhere must cut the same way to meet the
    // item.
    EXPECT_EQ(frInchesToPixels(0.3), 28);
    EXPECT_EQ(frInchesToPixels(1.0), 96);
    EXPECT_EQ(frInchesToPixels(0.25), 24);
    EXPECT_EQ(frInchesToPixels(-0.3), -28);  // toward zero
    // Paper sizes have their own factors: 215.9 mm is 8.5 inches by the standard 25.4, but 8.496
    // is expected, and the height comes out at 11.016 instead of 11.
    EXPECT_NEAR(frPaperWidthMMToInches(215.9), 8.496, 0.001);
    EXPECT_NEAR(frPaperHeightMMToInches(279.4), 11.016, 0.001);
}

TEST(RpFastUnits, PrintingAreaOfTheDefaultPage) {
    const RpPage page = frCreatePage();
    EXPECT_EQ(page.marginLeftMM, 12);
    EXPECT_EQ(page.marginBottomMM, 12);
    // The width is the converted paper width less two converted margins: 8.496 - 2 * 0.46693 =
    // 7.562. The height follows the same way from 11.016.
    EXPECT_NEAR(frPrintingWidth(page), 7.562, 0.0005);
    EXPECT_NEAR(frPrintingHeight(page), 10.082, 0.0005);
}

TEST(RpFastFrames, Mapping) {
    const struct {
        TrpFrame f;
        RpFrameLines lines;  // left, top, right, bottom
    } rows[] = {{rpFrameNone, {false, false, false, false}}, {rpFrameAll, {true, true, true, true}},
                {rpFrameTop, {false, true, false, false}},   {rpFrameBottom, {false, false, false, true}},
                {rpFrameSides, {true, false, true, false}},  {rpFrameLeft, {true, false, false, false}},
                {rpFrameRight, {false, false, true, false}}};
    // Each frame is taken to its lines and back, so both functions must change together when a
    // frame value is added.
    for (const auto& r : rows) {
        EXPECT_EQ(frFrameLines(r.f), r.lines) << int(r.f);
        EXPECT_EQ(frFrameFromLines(r.lines.left, r.lines.top, r.lines.right, r.lines.bottom), r.f) << int(r.f);
    }
}

// One record serves all three items, with Printing switched between them. Each returned reference
// is read before the next item is added, so the checks do not rely on page.items keeping its
// elements in place.
TEST(RpFastViews, MemoBoxAndPictureFromRecord) {
    RpPage page = frCreatePage();
    TfrDataBandRec dbr;
    dbr.Printing = frPrintingMemo;
    dbr.MemoText = QStringLiteral("Hello");
    dbr.MemoLeft = 0.3;
    dbr.MemoTop = 1.0;
    dbr.MemoWidth = 2.0;
    dbr.MemoHeight = 0.21;
    dbr.MemoFrame = rpFrameSides;
    dbr.FontFamily = QStringLiteral("Arial");
    dbr.FontSize = 9;
    dbr.FontStyles = fsBold | fsItalic;
    dbr.TextHAlign = haRight;
    dbr.MemoWrap = rpWrap;
    const RpItem& memo = frCreateMemoView(page, dbr);
    ASSERT_TRUE(memo.isMemo());
    // Inches become whole pixels field by field: 0.3 gives 28, 1.0 gives 96, 2.0 gives 192, and
    // 0.21 * 96 = 20.16 gives 20.
    EXPECT_EQ(memo.rect(), QRectF(28, 96, 192, 20));
    EXPECT_EQ(memo.memo().text, "Hello");
    EXPECT_EQ(memo.memo().font, (RpFont{"Arial", 9, fsBold | fsItalic}));
    EXPECT_EQ(memo.memo().hAlign, haRight);
    EXPECT_EQ(memo.memo().wrap, rpWrap);
    EXPECT_EQ(memo.memo().frame, frFrameLines(rpFrameSides));

    dbr.Printing = frPrintingBox;
    dbr.BoxLeft = 1;
    dbr.BoxTop = 2;
    dbr.BoxWidth = 3;
    dbr.BoxHeight = 0;
    dbr.BoxFrame = rpFrameAll;
    // Boxes are made by the memo function too; Printing alone decides which kind of item comes
    // back.
    const RpItem& box = frCreateMemoView(page, dbr);
    ASSERT_TRUE(box.isBox());
    // A height of zero is kept as it is, not raised to a minimum or rejected.
    EXPECT_EQ(box.rect(), QRectF(96, 192, 288, 0));

    dbr.Printing = frPrintingPicture;
    dbr.PictureImage = QImage(4, 2, QImage::Format_RGB32);
    const RpItem& pic = frCreatePictureView(page, dbr);
    ASSERT_TRUE(pic.isPicture());
    EXPECT_EQ(pic.picture().image.size(), QSize(4, 2));
    EXPECT_EQ(page.items.size(), 3u);
    EXPECT_TRUE(testMessages().messages().empty());
}

// The item is added before the record's kind is checked, so a mismatch still returns an item of
// the requested type, with none of the record's data: the text "x" does not arrive.
TEST(RpFastViews, WrongKindShowsItsMessageAndLeavesTheViewAsCreated) {
    RpPage page = frCreatePage();
    TfrDataBandRec dbr;
    dbr.Printing = frPrintingPicture;
    dbr.MemoText = QStringLiteral("x");
    const RpItem& memo = frCreateMemoView(page, dbr);
    EXPECT_TRUE(memo.isMemo());
    EXPECT_TRUE(memo.memo().text.isEmpty());
    dbr.Printing = frPrintingBox;
    const RpItem& pic = frCreatePictureView(page, dbr);
    EXPECT_TRUE(pic.isPicture());
    EXPECT_TRUE(pic.picture().image.isNull());
    EXPECT_EQ(testMessages().texts(), (QStringList{"Error: frInitMemoViewWithDBR, Invalid DBR.Printing",
                                                   "Error: frInitPictureViewWithDBR, Invalid DBR.Printing"}));
}

TEST(RpFastErrors, EachTextOncePerRun) {
    rpBeginRun();
    // Forty equal errors inside one run must leave a single message, so a fault repeated for each
    // printed line does not flood the user.
    for (int i = 0; i < 40; ++i)
        rpInternalError(QStringLiteral("rpBase: PrintTab, CurrentTab = nil"));
    rpInternalError(QStringLiteral("another"));
    rpInternalError(QStringLiteral("another"));
    rpEndRun();
    rpInternalError(QStringLiteral("another"));  // a new run (none open): shown again
    EXPECT_EQ(testMessages().texts(), (QStringList{"Error: rpBase: PrintTab, CurrentTab = nil", "Error: another",
                                                   "Error: another"}));
}
