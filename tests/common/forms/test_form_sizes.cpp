/*
 * Checks the size arithmetic for the main window and its dialogs with plain numbers instead of
 * real windows. The state lives in global records: resetFormSizeRecs sets the screen,
 * fmInitFormSizeRecs the initial and minimum sizes, and fmUpdateResizeRatios turns each new main
 * window size into ratios and a centre. fmScaledDialogRect then derives a dialog's place from
 * these, so the calls have to come in that order. Since the records are shared, the fixture resets
 * them around each test. fmRectInsideArea is tested without the fixture, on its arguments alone.
 */
#include "common/forms/form_sizes.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

class FormSizes : public testing::Test {
protected:
    void SetUp() override { resetFormSizeRecs(1920, 1080); }
    void TearDown() override { resetFormSizeRecs(0, 0); }

    // The main window's creation and first showing at a size, centred on the screen.
    static void showMainAt(int w, int h) {
        // Has to precede the update: with no initial size known, the ratios stay at 1 and no
        // dialog would be scaled.
        fmInitFormSizeRecs(830, 662, 400, 300);
        // 960 and 540 are the centre of the 1920 x 1080 screen set in SetUp. For a width of 1245
        // the left edge is 960 - 622 = 338.
        fmUpdateResizeRatios(960 - w / 2, 540 - h / 2, w, h);
    }
};

}  // namespace

TEST_F(FormSizes, StartValues) {
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterX, 960);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterY, 540);
    EXPECT_EQ(fmResizeRec.ResizeWidthRatio, 1.0f);
    EXPECT_EQ(fmResizeRec.ResizeHeightRatio, 1.0f);
    EXPECT_EQ(fmResizeRec.MainFormWidth, 0);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmWidth, 0);
    EXPECT_EQ(fmMaxMinFormSizeRec.fmInitMainFormWidth, 0);
    EXPECT_FALSE(fmSkipDialogSizing);
    EXPECT_FALSE(CloudReadOnly);
    // Odd sizes show that the halves are cut: 1025 / 2 gives 512 and 769 / 2 gives 384.
    resetFormSizeRecs(1025, 769);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterX, 512);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterY, 384);
}

TEST_F(FormSizes, ErrCheckBeforeInitialisation) {
    EXPECT_FALSE(fmInitFormSizeRecsErrCheck());
    EXPECT_TRUE(
        testMessages().has("Error: fmInitFormSizeRecsErrCheck;must be initialized by callingfmInitFormSizeRecs"));
    // Drops the expected error, so that the check for no messages below covers only the call after
    // initialisation.
    testMessages().clear();
    fmInitFormSizeRecs(830, 662, 400, 300);
    EXPECT_TRUE(fmInitFormSizeRecsErrCheck());
    EXPECT_TRUE(testMessages().messages().empty());
    // Initialisation alone makes the initial size the user's size, before any resize is reported.
    EXPECT_EQ(fmResizeRec.UserResizedMainFmWidth, 830);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmHeight, 662);
}

TEST_F(FormSizes, StoredSizeBelowTheMinimumFallsBackInBothDimensions) {
    fmInitFormSizeRecs(830, 662, 400, 300);
    struct Case {
        int w, h, ew, eh;
    } cases[] = {
        {0, 0, 830, 662},       // nothing stored
        {1000, 250, 830, 662},  // height too small: both fall back
        {399, 700, 830, 662},  {400, 300, 400, 300}, {1245, 993, 1245, 993},
    };
    // The minimum itself is allowed, so 400 x 300 stands, while 399 x 700 loses its valid height
    // too.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        EXPECT_EQ(fmChooseMainFormSize(c.w, c.h), QSize(c.ew, c.eh));
    }
}

TEST_F(FormSizes, RatiosCentreAndCapsFollowTheMainWindow) {
    fmInitFormSizeRecs(830, 662, 400, 300);
    // 1245 / 830 and 993 / 662 are both 1.5. The centre is the corner plus the halved size, cut to
    // whole pixels: 100 + 622 and 50 + 496.
    fmUpdateResizeRatios(100, 50, 1245, 993);
    EXPECT_FLOAT_EQ(fmResizeRec.ResizeWidthRatio, 1.5f);
    EXPECT_FLOAT_EQ(fmResizeRec.ResizeHeightRatio, 1.5f);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterX, 100 + 622);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterY, 50 + 496);
    EXPECT_EQ(fmResizeRec.MainFormWidth, 1245);
    EXPECT_EQ(fmResizeRec.MainFormHeight, 993);
    // A running product: back to the initial size is back to 1.
    fmUpdateResizeRatios(0, 0, 900, 700);
    // The width ratio has now been through 1.5 * 900 / 1245 * 830 / 900, which is 1 except for
    // float rounding, hence the tolerance below.
    fmUpdateResizeRatios(0, 0, 830, 662);
    EXPECT_NEAR(fmResizeRec.ResizeWidthRatio, 1.0f, 1e-6);
    EXPECT_NEAR(fmResizeRec.ResizeHeightRatio, 1.0f, 1e-6);
    // A move shifts only the centre.
    fmUpdateMainFormCenter(300, 200, 830, 662);
    // 300 + 830 / 2 = 715, and 200 + 662 / 2 = 531 for the height.
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterX, 715);
    EXPECT_EQ(fmResizeRec.UserResizedMainFmCenterY, 531);
    EXPECT_EQ(fmResizeRec.MainFormWidth, 830);
}

TEST_F(FormSizes, RatiosBeforeTheInitialSizeIsKnownNeverDivideByZero) {
    // The initial width is still 0 here, so no ratio can be formed; the new size is recorded all
    // the same.
    fmUpdateResizeRatios(0, 0, 1000, 800);
    EXPECT_EQ(fmResizeRec.ResizeWidthRatio, 1.0f);
    EXPECT_EQ(fmResizeRec.MainFormWidth, 1000);
}

TEST_F(FormSizes, DialogScaledCappedAndCentred) {
    showMainAt(1245, 993);
    // At a ratio of 1.5 a 400 x 300 design becomes 600 x 450, placed half its size left of and
    // above the centre.
    EXPECT_EQ(fmScaledDialogRect(400, 300), QRect(960 - 300, 540 - 225, 600, 450));
    // Designed wider than the main window: the main window's width.
    EXPECT_EQ(fmScaledDialogRect(1300, 300).width(), 1245);
    // The same cap holds for the height: 1000 is already above 993 before scaling.
    EXPECT_EQ(fmScaledDialogRect(400, 1000).height(), 993);
}

TEST_F(FormSizes, ScaledPastTheMainWindowKeepsTheDesignSize) {
    // Only the width has grown. The design width 850 fits into 900, but scaled by 900 / 830 it
    // would not, so it stays unscaled instead of being capped at 900.
    showMainAt(900, 662);
    EXPECT_NEAR(fmResizeRec.ResizeWidthRatio, 900.0f / 830.0f, 1e-6);
    const QRect r = fmScaledDialogRect(850, 300);  // 921 would be wider than 900
    EXPECT_EQ(r.width(), 850);
    EXPECT_EQ(r.height(), 300);
}

TEST_F(FormSizes, DialogBeforeTheMainWindowShowsKeepsItsDesignSizeOnTheScreenCentre) {
    // Nothing was initialised, so the ratios are 1 and the centre is still that of the screen.
    const QRect r = fmScaledDialogRect(400, 300);
    EXPECT_EQ(r, QRect(960 - 200, 540 - 150, 400, 300));
}

TEST(FormSizesArea, RectMovedInsideTheAreaAndCutToIt) {
    const QRect area(0, 0, 1024, 768);
    struct Case {
        QRect rect;
        QRect inside;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},  // already inside: unchanged
        {{146, -37, 712, 843}, {146, 0, 712, 768}},    // taller than the screen: cut, top at the edge
        {{800, 600, 400, 300}, {624, 468, 400, 300}},  // past the right and bottom edges
        {{-50, -20, 200, 100}, {0, 0, 200, 100}},      // past the left and top edges
        {{-10, 10, 1300, 100}, {0, 10, 1024, 100}},    // wider than the screen
        {{0, 0, 1024, 768}, {0, 0, 1024, 768}},
    };
    // A rect that fits keeps its size and moves only as far as needed: 800 + 400 passes 1024, so x
    // becomes 1024 - 400 = 624, and y becomes 768 - 300 = 468.
    for (const Case& c : cases)
        EXPECT_EQ(fmRectInsideArea(c.rect, area), c.inside) << c.rect.x() << "," << c.rect.y();
    // A second screen to the right: its own coordinates.
    EXPECT_EQ(fmRectInsideArea(QRect(900, 100, 400, 300), QRect(1024, 0, 800, 600)), QRect(1024, 100, 400, 300));
    // An empty area gives nothing to fit into, and the rect comes back unchanged.
    EXPECT_EQ(fmRectInsideArea(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10));
}
