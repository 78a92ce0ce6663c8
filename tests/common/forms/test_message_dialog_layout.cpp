/*
 * Tests the layout of a message dialog from measured widths and heights alone, without a font or a
 * window. A ";" in a message is a line break: dmMeasureLines splits the text there for measuring,
 * while dmLabelText and then dmDisplayText prepare it for showing. metricsOf turns the measured
 * lines and the captions into metrics of fixed character size, and dmComputeLayout makes sizes and
 * positions of them, so the expected numbers can be worked out by hand.
 */
#include "common/forms/message_dialog_layout.h"

#include <gtest/gtest.h>

namespace {

// Texts measured at 7 pixels per character, lines and "A" 16 high.
DialogMacMetrics metricsOf(const QString& msg, const QStringList& captions) {
    DialogMacMetrics m;
    const QStringList lines = dmMeasureLines(msg);
    for (const QString& l : lines)
        m.widestLine = std::max(m.widestLine, 7.0 * (l.size() + 1));  // each line with one "W"
    m.lineCount = int(lines.size());
    m.lineHeight = 16;
    m.aHeight = 16;
    // The "&" counts as a character, so "&Yes" measures 28.
    for (const QString& c : captions)
        m.captionWidths << 7.0 * c.size();
    return m;
}

}  // namespace

TEST(DialogMacLayout, MeasuredLines) {
    // An empty line is measured as "abc", so that it still counts towards the height of the text.
    EXPECT_EQ(dmMeasureLines("Line one;;Line three"), (QStringList{"Line one", "abc", "Line three"}));
    EXPECT_EQ(dmMeasureLines("a;;b"), (QStringList{"a", "abc", "b"}));
    EXPECT_EQ(dmMeasureLines("one line;"), QStringList{"one line"});
    EXPECT_EQ(dmMeasureLines(""), QStringList{});
    EXPECT_EQ(dmMeasureLines("a;b;"), (QStringList{"a", "b"}));
}

// A text of the user's quoted in a message keeps its ";" as typed.
TEST(DialogMacLayout, AQuotedSemicolonIsNoLineBreak) {
    // dmQuoted keeps the user's semicolons apart from the message's own. They come back as ";" by
    // way of either the display text or dmUnquoted, and only the one after "read." breaks the
    // line.
    const QString msg = QStringLiteral("\"%1\" can't be read.;The value stays.").arg(dmQuoted("1;2;;3"));
    EXPECT_EQ(dmMeasureLines(msg), (QStringList{"\"1;2;;3\" can't be read.", "The value stays."}));
    EXPECT_EQ(dmDisplayText(dmLabelText(msg)), QString("\"1;2;;3\" can't be read.\nThe value stays."));
    EXPECT_EQ(dmUnquoted(msg), QString("\"1;2;;3\" can't be read.;The value stays."));
}

TEST(DialogMacLayout, LabelTextDoublesTheFirstLoneAmpersandAndShowsItOnce) {
    struct Case {
        const char* msg;
        const char* label;
        const char* shown;
    } cases[] = {
        {"A & B", "A && B", "A & B"}, {"A && B", "A && B", "A & B"}, {"A & B & C", "A && B & C", "A & B  C"},
        {"a;;b", "a\r\rb", "a\n\nb"}, {"plain", "plain", "plain"},
    };
    // In "A & B & C" only the first "&" is doubled. The second stays single and vanishes on
    // showing, which leaves two spaces. Line breaks are "\r" in the label and "\n" in the shown
    // text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.msg);
        EXPECT_EQ(dmLabelText(c.msg), QString(c.label));
        EXPECT_EQ(dmDisplayText(dmLabelText(c.msg)), QString(c.shown));
    }
}

TEST(DialogMacLayout, ThreeLinesTwoButtons) {
    const DialogMacLayout l = dmComputeLayout(metricsOf("Line one;;Line three", {"&Yes", "&No"}));
    EXPECT_DOUBLE_EQ(l.labelWidth, 1.08 * 77);  // "Line three" + "W"
    EXPECT_DOUBLE_EQ(l.labelHeight, 3 * 1.08 * 16);
    EXPECT_EQ(l.buttonWidth, 80);
    // The buttons decide here: 62 + 80 + 30 = 172, while the text needs only 62 + 83.16 + 15 =
    // 160.16.
    EXPECT_EQ(l.width, 172);
    // 51.84 of text, 45 + 8 + 27 + 30, and 33 for the second button make 194.84, which is cut to
    // 194.
    EXPECT_EQ(l.height, 194);
    ASSERT_EQ(l.buttonTops.size(), 2);
    EXPECT_DOUBLE_EQ(l.buttonTops[0], 21 + 3 * 1.08 * 16 + 8 + 2);
    EXPECT_DOUBLE_EQ(l.buttonTops[1], l.buttonTops[0] + 33);
    EXPECT_EQ(l.labelLeft, 62);
    EXPECT_EQ(l.labelTop, 21);
    EXPECT_EQ(l.buttonLeft, 59);
    EXPECT_EQ(l.iconLeft, 15);
    EXPECT_EQ(l.iconTop, 15);
    EXPECT_FALSE(l.tooManyButtons);
}

TEST(DialogMacLayout, OneLineOneCaptionTakesTheHeightOfAOff) {
    const DialogMacLayout l = dmComputeLayout(metricsOf("Saved", {"&OK"}));
    EXPECT_EQ(l.height, 142 - 16);
    ASSERT_EQ(l.buttonTops.size(), 1);
    // A single line has its own rule: 21 + 17.28 + 8 would put the button at 46.28, not 45.
    EXPECT_DOUBLE_EQ(l.buttonTops[0], 45);
    // A trailing ";" adds no line: the same layout.
    const DialogMacLayout t = dmComputeLayout(metricsOf("Saved;", {"&OK"}));
    EXPECT_EQ(t.height, l.height);
    EXPECT_DOUBLE_EQ(t.buttonTops[0], 45);
}

TEST(DialogMacLayout, TwoLinesStartTheButtonsRightUnderTheText) {
    const DialogMacLayout l = dmComputeLayout(metricsOf("one;two", {"&OK"}));
    // T = 34.56, H = 34.56: first button at 21 + H + 8.
    EXPECT_DOUBLE_EQ(l.buttonTops[0], 21 + 2 * 1.08 * 16 + 8);
    // The sum is 144.56, cut to 144.
    EXPECT_EQ(l.height, int(2 * 1.08 * 16 + 45 + 8 + 27 + 30));
}

TEST(DialogMacLayout, ButtonWidthFollowsTheWidestCaption) {
    DialogMacMetrics m = metricsOf("x", {"&OK"});
    // Replaces the measured captions. The widest one sets the width of the buttons, and 80 is kept
    // while the captions are narrow.
    m.captionWidths = {59.9, 30};
    EXPECT_EQ(dmComputeLayout(m).buttonWidth, 80);
    m.captionWidths = {100, 30};
    const DialogMacLayout l = dmComputeLayout(m);
    EXPECT_EQ(l.buttonWidth, 120);
    EXPECT_EQ(l.width, 62 + 120 + 30);
}

TEST(DialogMacLayout, WideTextSetsTheWidth) {
    const QString msg(40, QLatin1Char('m'));  // 41 × 7 = 287 with the "W"
    const DialogMacLayout l = dmComputeLayout(metricsOf(msg, {"&OK"}));
    // 309.96 + 62 + 15 = 386.96 is cut to 386, well past the 172 that a button of 80 asks for.
    EXPECT_EQ(l.width, int(1.08 * 287 + 62 + 15));
}

TEST(DialogMacLayout, MoreThanSevenCaptionsShowSevenAndTakeTheirHeight) {
    QStringList eight;
    for (int i = 1; i <= 8; ++i)
        eight << QString("B%1").arg(i);
    // An eighth caption is no failure: the flag is set, the first seven get their places, and the
    // height has no room for the eighth.
    const DialogMacLayout l = dmComputeLayout(metricsOf("Pick one;of these", eight));
    EXPECT_TRUE(l.tooManyButtons);
    EXPECT_EQ(l.buttonTops.size(), 7);
    const DialogMacLayout seven = dmComputeLayout(metricsOf("Pick one;of these", eight.mid(0, 7)));
    EXPECT_EQ(l.height, seven.height);
    EXPECT_FALSE(seven.tooManyButtons);
    EXPECT_EQ(dmTooManyButtonsText(8), "DialogMac, ButtonCount of 8 has exceeded 7");
}
