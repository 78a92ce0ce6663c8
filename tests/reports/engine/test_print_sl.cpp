// One-page text printouts through the PrintSL seam.
#include "common/services.h"
#include "reports/engine/print_sl.h"
#include "reports/engine/rp_output.h"
#include "tests/reports/engine/engine_test_tools.h"
#include "tests/support/recording_messages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// 12 mm in points, about 34.02.
constexpr double marginPt = 12 / 25.4 * 72;

class PrintSLTest : public testing::Test {
protected:
    // The sink must be in place before a case prints, because it sends the output to pdf. Each
    // case has its own temporary folder and so never reads another case's file.
    void SetUp() override {
        installPrintSL();
        pdf = dir.filePath(QStringLiteral("sl.pdf"));
        rpInstallPdfSink(pdf);
    }

    QTemporaryDir dir;
    QString pdf;
};

}  // namespace

TEST_F(PrintSLTest, LongListAndMemoContinueOnFurtherPages) {
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Row%1 of the list").arg(i);
    QStringList memoLines;
    for (int i = 1; i <= 40; ++i)
        memoLines << QStringLiteral("Memo%1 is a line of the memo text that is long enough to be wrapped by the "
                                    "writer once or twice when it meets the right edge of the page")
                         .arg(i);
    PrintSL(QStringLiteral("Title of the list"), memoLines.join(QLatin1Char('\n')), lines);

    keepSample(pdf);
    const int pages = pdfPageCount(pdf);
    // A lower bound, as the exact count depends on how the memo lines wrap.
    EXPECT_GE(pages, 4);
    const auto words = pdfWords(pdf);
    ASSERT_FALSE(words.isEmpty());
    EXPECT_EQ(words.first().text, "Title");
    EXPECT_EQ(words.first().page, 1);
    // The next numbers expected. They run on across pages, so a line lost, doubled or swapped at a
    // page break fails at once.
    int row = 1, memo = 1;
    for (const PdfWord& w : words) {
        // 792 is the height of a letter page in points; no word may reach below 792 - 34.02 =
        // 757.98.
        EXPECT_LE(w.yMax, 792 - marginPt) << w.text.toStdString() << " on page " << w.page;
        EXPECT_GE(w.yMin, marginPt - 0.5) << w.text.toStdString();
        if (w.text.startsWith(QLatin1String("Row"))) {
            EXPECT_EQ(w.text, QStringLiteral("Row%1").arg(row)) << "list order";
            ++row;
        } else if (w.text.startsWith(QLatin1String("Memo"))) {
            // row is 121 only after all 120 list lines have passed. The prefix test is
            // case-sensitive, so the word "memo" within the text is not counted.
            EXPECT_EQ(row, 121) << "the memo follows the list";
            EXPECT_EQ(w.text, QStringLiteral("Memo%1").arg(memo)) << "memo order";
            ++memo;
        }
    }
    EXPECT_EQ(row, 121);
    EXPECT_EQ(memo, 41);
    // Wrapped, not cut: the last words of every memo line are printed.
    EXPECT_EQ(pdfText(pdf).count(QStringLiteral("edge of the page")), 40);
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(PrintSLTest, EmptyTitlePutsTheFirstLineAtTheTop) {
    PrintSL(QString(), std::nullopt, QStringList{"First", "Second"});
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const auto words = pdfWords(pdf);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].text, "First");
    // No space is kept for the missing title: the first word starts near 34.02 + 0.75 = 34.77
    // points.
    EXPECT_NEAR(words[0].yMin, marginPt + 0.75, 1.0);
    // The line step is 0.9 * 0.23 inch, or about 14.9 points.
    EXPECT_NEAR(words[1].yMin - words[0].yMin, 0.9 * 0.23 * 72, 1.0);  // Arial 12
}

TEST_F(PrintSLTest, FontFamilyDefaultsToArial) {
    // A family name of blanks counts as none. The memo holds tags to show that they are printed as
    // plain text.
    PrintSLWithFont(QStringLiteral("  "), 9, QStringLiteral("T"), nullptr, QStringLiteral("<b>memo</b>"));
    const auto words = pdfWords(pdf);
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[1].text, "<b>memo</b>");
    // Title to memo is one line at size 9: 0.9 * 0.19 inch, about 12.3 points, which would differ
    // if the font had not been resolved.
    EXPECT_NEAR(words[1].yMin - words[0].yMin, 0.9 * 0.19 * 72, 1.0);
}
