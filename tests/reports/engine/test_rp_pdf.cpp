// Layout, renderer and PDF output, read back with poppler's tools.
#include "reports/engine/rp_layout.h"
#include "reports/engine/rp_output.h"
#include "reports/engine/rp_pdf.h"
#include "reports/engine/rp_procs.h"
#include "reports/engine/rp_render.h"
#include "reports/engine/rp_text.h"
#include "tests/reports/engine/engine_test_tools.h"
#include "tests/support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Expected PDF positions are built as marginPt plus layout pixels times ptPerPx. The margin comes
// to about 34.02 points.
constexpr double marginPt = 12 / 25.4 * 72;  // the 12 mm page margin
// Layout uses 96 pixels to the inch and PDF 72 points, hence 72 / 96.
constexpr double ptPerPx = 0.75;

class RpPdf : public testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // googletest builds a new fixture for each test, so each gets its own folder, which is deleted
    // with its contents when the test ends.
    QTemporaryDir dir;
};

// A text of n words that wraps to exactly `lines` lines in the given width.
QString textOfLines(const RpFont& font, double widthPx, int lines) {
    QString text;
    for (int i = 1; i < 1000; ++i) {
        const QString next = text.isEmpty() ? QStringLiteral("word%1").arg(i) : text + QStringLiteral(" word%1").arg(i);
        // The longer text is tried before it is kept, so the result is the last one that still
        // fitted. The numbered words differ from each other, which lets a test look up the last
        // one on the page.
        if (rpWrapText(font, next, widthPx).size() > lines)
            break;
        text = next;
    }
    return text;
}

}  // namespace

TEST_F(RpPdf, TwoPagesOnLetterWithEveryText) {
    TBaseReport R;
    // A page is opened with rpNewPage and closed with rpEndPage before the document is read; the
    // tests here all keep this order.
    rpNewPage(R);
    rpPrintLn(R, QStringLiteral("First page title"));
    rpPrintLn(R, QStringLiteral("Amount $1,234.56"));
    rpEndPage(R);
    rpNewPage(R);
    rpSetFont(R, QStringLiteral("Arial"), 13, rpStyleBold | rpStyleItalic);
    rpPrintLnCenter(R, QStringLiteral("Second page header"));
    rpEndPage(R);
    const QString pdf = path(QStringLiteral("two.pdf"));
    ASSERT_TRUE(writeReportPdf(R.PreparedDocument(), pdf));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // 612 x 792 points is 8.5 x 11 inches. Only the start is compared, so a paper name after the
    // size does no harm.
    EXPECT_TRUE(pdfPageSize(pdf).startsWith(QLatin1String("612 x 792 pts"))) << pdfPageSize(pdf).toStdString();
    const QString text = pdfText(pdf);
    for (const char* t : {"First page title", "Amount $1,234.56", "Second page header"})
        EXPECT_TRUE(text.contains(QLatin1String(t))) << t;
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(RpPdf, FirstWordSitsAtMarginPlusPixelsPlusGap) {
    TBaseReport R;
    rpNewPage(R);
    R.SetMemoWidth(3);
    // The position is in inches from the margin, not from the paper edge: 2.0 is 192 pixels down
    // in the expected value below.
    R.GotoXY(0, 2.0);
    R.PrintLeftPos(QStringLiteral("Anchor word"), 1.0);
    R.SetYPos(3.0);
    rpSetFont(R, QStringLiteral("Arial"), 9, 0);
    R.PrintLeftPos(QStringLiteral("Second"), 0.3);
    rpEndPage(R);
    const QString pdf = path(QStringLiteral("pos.pdf"));
    ASSERT_TRUE(writeReportPdf(R.PreparedDocument(), pdf));
    const auto words = pdfWords(pdf);
    const PdfWord anchor = pdfFindWord(words, QStringLiteral("Anchor"));
    ASSERT_EQ(anchor.page, 1);
    // Text starts 2 pixels inside the memo's left edge and 1 pixel below its top. Here that is
    // 34.02 + 98 * 0.75 = 107.5 points.
    EXPECT_NEAR(anchor.xMin, marginPt + (96 + 2) * ptPerPx, 1.0);
    EXPECT_NEAR(anchor.yMin, marginPt + (192 + 1) * ptPerPx, 1.0);
    const PdfWord second = pdfFindWord(words, QStringLiteral("Second"));
    ASSERT_EQ(second.page, 1);
    EXPECT_NEAR(second.xMin, marginPt + (28 + 2) * ptPerPx, 1.0);  // 0.3 in = 28 px
    EXPECT_NEAR(second.yMin, marginPt + (288 + 1) * ptPerPx, 1.0);
}

TEST_F(RpPdf, AlignmentsInTheMemo) {
    TBaseReport R;
    rpNewPage(R);
    R.SetMemoWidth(4);
    R.SetYPos(1);
    R.PrintRight(QStringLiteral("Righty"));
    R.SetYPos(2);
    R.PrintCenter(QStringLiteral("Middle"));
    rpEndPage(R);
    const QString pdf = path(QStringLiteral("align.pdf"));
    ASSERT_TRUE(writeReportPdf(R.PreparedDocument(), pdf));
    const auto words = pdfWords(pdf);
    const PdfWord right = pdfFindWord(words, QStringLiteral("Righty"));
    // The 4 inch memo is 384 pixels wide and right-aligned text ends 2 pixels before its edge:
    // 34.02 + 382 * 0.75 = 320.5 points.
    EXPECT_NEAR(right.xMax, marginPt + (384 - 2) * ptPerPx, 1.0);
    const PdfWord mid = pdfFindWord(words, QStringLiteral("Middle"));
    // The middle of the word is compared, not its start, so the expected value, 34.02 + 144 = 178
    // points, does not depend on the word's width.
    EXPECT_NEAR((mid.xMin + mid.xMax) / 2, marginPt + 192 * ptPerPx, 1.0);
}

TEST_F(RpPdf, WrappedMemoPushesTheMemoUnderIt) {
    const RpFont font{QStringLiteral("Arial"), 10, 0};
    // The 2.0 inch memo is 192 pixels wide and loses a 2 pixel gap on both sides, so the text is
    // wrapped to 188. Wrapping to the full width here could give a different line count from the
    // engine's.
    const QString text = textOfLines(font, 192 - 4, 6);
    TBaseReport R;
    rpNewPage(R);
    R.SetMemoWidth(2.0);
    R.SetYPos(1.0);
    // The writer moves on as if this memo were one line high, so "Below" is first placed inside
    // the area the six lines need. Only the layout step can clear that overlap.
    R.PrintMemoWrap(text);
    R.NewLine();
    R.Println(QStringLiteral("Below"));
    R.SetMemoWidth(2.0);
    R.PrintLeftPos(QStringLiteral("Beside"), 3.0);  // no horizontal overlap: stays
    rpEndPage(R);

    const RpPage& page = R.PreparedDocument().pages.at(0);
    // The lines are already present in the prepared document, so layout has run by the time
    // rpEndPage returns. Item 0 is the memo because it was printed first.
    ASSERT_EQ(page.items[0].memo().lines.size(), 6);
    // The grown height is 2 pixels of gap plus six line spacings, whatever height the memo was
    // created with.
    EXPECT_NEAR(page.items[0].rect().height(), 2 + 6 * rpLineSpacingPx(font), 1e-6);

    const QString pdf = path(QStringLiteral("wrap.pdf"));
    ASSERT_TRUE(writeReportPdf(R.PreparedDocument(), pdf));
    keepSample(pdf);
    const auto words = pdfWords(pdf);
    const QString lastWord = text.section(QLatin1Char(' '), -1);
    const PdfWord last = pdfFindWord(words, lastWord);
    const PdfWord below = pdfFindWord(words, QStringLiteral("Below"));
    const PdfWord beside = pdfFindWord(words, QStringLiteral("Beside"));
    const PdfWord first = pdfFindWord(words, QStringLiteral("word1"));
    ASSERT_EQ(last.page, 1);
    ASSERT_EQ(below.page, 1);
    // The first and sixth lines are five spacings apart; 40 points is a loose lower bound, so
    // small changes in font metrics do not break the check.
    EXPECT_GT(last.yMin, first.yMin + 4 * 10);  // the sixth line, well below the first
    // Half a point of overlap is allowed because word boxes are read back with the font's own
    // ascent and descent.
    EXPECT_GE(below.yMin, last.yMax - 0.5);
    // Beside the memo, not under it: not moved.
    EXPECT_NEAR(beside.yMin, marginPt + (frInchesToPixels(1.378) + 1) * ptPerPx, 1.0);
    // Every word of the memo is there, in order.
    const QString all = pdfText(pdf).simplified();
    EXPECT_TRUE(all.contains(text)) << all.toStdString();
}

TEST_F(RpPdf, GrowingMemoContinuesOnAnInsertedPage) {
    const RpFont font{QStringLiteral("Arial"), 10, 0};
    TBaseReport R;
    rpNewPage(R);
    // The printing area is about 10.08 inches high, so a memo starting at 8.0 has some two inches
    // left, far too little for 400 words in a 3 inch column.
    R.SetYPos(8.0);
    R.SetMemoWidth(3.0);
    QString text;
    for (int i = 1; i <= 400; ++i)
        text += QStringLiteral("w%1 ").arg(i);
    R.PrintMemoWrap(text.trimmed());
    // This lies under the memo's first lines and shares its columns, so it has to travel with the
    // end of the memo onto a later page.
    R.SetYPos(8.3);
    R.Println(QStringLiteral("Trailer"));
    R.SetYPos(9.5);
    R.PrintLeftPos(QStringLiteral("Footer"), 4.0);  // beside the memo: stays on the first page
    rpEndPage(R);
    const RpDocument& doc = R.PreparedDocument();
    // Only one rpNewPage was called; any further page was inserted by the layout.
    ASSERT_GE(doc.pages.size(), 2u);

    const QString pdf = path(QStringLiteral("grow.pdf"));
    ASSERT_TRUE(writeReportPdf(doc, pdf));
    keepSample(pdf);
    EXPECT_EQ(pdfPageCount(pdf), int(doc.pages.size()));
    const auto words = pdfWords(pdf);
    int expected = 1;
    int lastPage = 0;
    for (const PdfWord& w : words) {
        // No word, from the memo or otherwise, may reach into the bottom margin: 792 - 34.02 + 0.5
        // gives a limit of about 758.5 points.
        EXPECT_LE(w.yMax, 792 - marginPt + 0.5) << w.text.toStdString();
        // Only memo words begin with a small w; "Trailer" and "Footer" drop out of the count.
        if (w.text.startsWith(QLatin1Char('w'))) {
            EXPECT_EQ(w.text, QStringLiteral("w%1").arg(expected)) << "order";
            ++expected;
            lastPage = w.page;
        }
    }
    // The counter starts at 1 and rises once for each memo word, so 401 means all 400 came through
    // the page break, none lost or printed twice.
    EXPECT_EQ(expected, 401);
    const PdfWord trailer = pdfFindWord(words, QStringLiteral("Trailer"));
    EXPECT_EQ(trailer.page, lastPage);
    EXPECT_EQ(pdfFindWord(words, QStringLiteral("Footer")).page, 1);
}

TEST_F(RpPdf, BoxEdgesAreDarkAtSeventyTwoDpi) {
    TBaseReport R;
    rpNewPage(R);
    R.PrintBox(1, 1, 2, 1);
    rpPrintHorzRule(R, 3, 1, 2);
    rpEndPage(R);
    const QString pdf = path(QStringLiteral("box.pdf"));
    ASSERT_TRUE(writeReportPdf(R.PreparedDocument(), pdf));
    keepSample(pdf);
    // At 72 dpi one image pixel is one point, so the point positions computed below can be used
    // directly as pixel coordinates.
    const QImage img = pdfPageImage(pdf, 1, 72);
    ASSERT_EQ(img.size(), QSize(612, 792));
    // Looks at the 3 x 3 pixels around a point, because rounding can put a thin line one pixel to
    // either side.
    auto darkNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (qGray(img.pixel(x + dx, y + dy)) < 200)  // a 1 px line is 0.75 pt: grey at 72 dpi
                    return true;
        return false;
    };
    // The box starts 1 inch right and 1 inch down, so left and top are both 34.02 + 72, rounded to
    // 106. Right becomes 250 and bottom 178.
    const int left = qRound(marginPt + 96 * ptPerPx), top = left;
    const int right = qRound(marginPt + 288 * ptPerPx), bottom = qRound(marginPt + 192 * ptPerPx);
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    EXPECT_TRUE(darkNear(midX, top));
    EXPECT_TRUE(darkNear(midX, bottom));
    EXPECT_TRUE(darkNear(left, midY));
    EXPECT_TRUE(darkNear(right, midY));
    EXPECT_FALSE(darkNear(midX, midY));  // a box is not filled
    EXPECT_TRUE(darkNear(midX, qRound(marginPt + 288 * ptPerPx)));  // the rule
}

TEST_F(RpPdf, TextIsPlainNeverMarkup) {
    TBaseReport R;
    rpNewPage(R);
    // The tags and the ampersand must come back letter for letter. If the text were drawn as rich
    // text, the tags would vanish and the words change style.
    rpPrintLn(R, QStringLiteral("<b>not bold</b> & <i>x</i>"));
    rpEndPage(R);
    const QString pdf = path(QStringLiteral("plain.pdf"));
    ASSERT_TRUE(writeReportPdf(R.PreparedDocument(), pdf));
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("<b>not bold</b> & <i>x</i>")));
}

TEST_F(RpPdf, PicturesAndShadowsAreDrawn) {
    // The image is 3 to 2, as is the 3 x 2 inch target. A single flat colour keeps its exact value
    // when scaled, so pixels can be compared for equality.
    QImage red(60, 40, QImage::Format_RGB32);
    red.fill(QColor(255, 0, 0));
    TBaseReport R;
    rpNewPage(R);
    rpPrintBitmapForceWidthHeight(R, &red, rpBorder, rpShadow, rpPrintSectionLeft, 1, 1, 3, 2);
    rpEndPage(R);
    // At 96 dpi an image pixel is a layout pixel, so no conversion to points is needed here.
    const QImage img = rpPageImage(R.PreparedDocument().pages[0], 96);
    const double ox = R.PreparedDocument().pages[0].originXPx();
    // The picture covers 1 to 4 inches across and 1 to 3 down, so 2.5 and 2 is its centre. The
    // horizontal origin serves for y as well, since the left and top margins are equal.
    const QPoint inside(int(ox + 96 * 2.5), int(ox + 96 * 2));
    EXPECT_EQ(img.pixel(inside), qRgb(255, 0, 0));
    const QPoint shadow(int(ox + 96 * 4 + 2), int(ox + 96 * 2));  // right of the picture
    EXPECT_EQ(img.pixel(shadow), qRgb(0xA9, 0xA9, 0xA9));
}

TEST_F(RpPdf, PrinterGetsTheSamePages) {
    TBaseReport R;
    for (int p = 1; p <= 3; ++p) {
        rpNewPage(R);
        rpPrintLn(R, QStringLiteral("Printed page %1").arg(p));
        rpEndPage(R);
    }
    const QString out = path(QStringLiteral("printer.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    // Page set-up is applied to the printer before the range is chosen and before anything is
    // drawn.
    rpSetUpPrinter(printer);
    printer.setPrintRange(QPrinter::PageRange);
    // The range counts from 1 and includes both ends, so 2 to 3 must give two pages out of the
    // three prepared.
    printer.setFromTo(2, 3);
    ASSERT_TRUE(rpPrintDocument(printer, R.PreparedDocument()));
    EXPECT_EQ(pdfPageCount(out), 2);
    EXPECT_TRUE(pdfPageSize(out).startsWith(QLatin1String("612 x 792")));
    const QString text = pdfText(out);
    EXPECT_FALSE(text.contains("Printed page 1"));
    EXPECT_TRUE(text.contains("Printed page 2"));
    EXPECT_TRUE(text.contains("Printed page 3"));
}

TEST_F(RpPdf, FailedExportWritesNothingAndKeepsWhatWasThere) {
    RpDocument doc;
    doc.pages.push_back(frCreatePage());
    // A folder that cannot exist: its parent is a file.
    const QString blocker = path(QStringLiteral("file.txt"));
    ASSERT_TRUE(writeFile(blocker, "keep"));
    const QString target = blocker + QStringLiteral("/out.pdf");
    EXPECT_FALSE(writeReportPdf(doc, target));
    // Exactly one message is expected for a failed write, and it names the full target path.
    ASSERT_EQ(testMessages().messages().size(), 1u);
    EXPECT_TRUE(testMessages().texts()[0].startsWith(QStringLiteral("Error: Could not write \"") + target))
        << testMessages().texts()[0].toStdString();
    EXPECT_EQ(readFile(blocker), "keep");

    // A folder in the place of the file: left as it was.
    const QString folder = path(QStringLiteral("taken.pdf"));
    // The inner folder makes the target non-empty, so its survival shows that nothing was removed
    // or replaced.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/inside")));
    EXPECT_FALSE(writeReportPdf(doc, folder));
    EXPECT_TRUE(QDir(folder + QStringLiteral("/inside")).exists());
    // Only files are listed, so the folder "taken.pdf" does not appear and a leftover partial
    // output would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"file.txt"});  // no half file beside it
}

TEST_F(RpPdf, ExportAsksBeforeReplacing) {
    RpDocument doc;
    doc.pages.push_back(frCreatePage());
    const QString target = path(QStringLiteral("exists.pdf"));
    ASSERT_TRUE(writeFile(target, "old"));
    // The answer is set before the call because the question is asked and answered inside it.
    // Buttons count from 1, so 2 is the second one, "&No".
    testMessages().answer(2);  // No
    EXPECT_FALSE(rpExportPdfConfirmed(doc, target));
    EXPECT_EQ(readFile(target), "old");
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& q = testMessages().messages()[0];
    EXPECT_EQ(q.kind, MsgKind::Dialog);
    EXPECT_EQ(q.buttons, (QStringList{"&Yes", "&No"}));
    EXPECT_TRUE(q.text.contains(target));

    testMessages().answer(1);  // Yes
    EXPECT_TRUE(rpExportPdfConfirmed(doc, target));
    EXPECT_TRUE(readFile(target).startsWith("%PDF"));

    EXPECT_TRUE(rpExportPdfConfirmed(doc, path(QStringLiteral("new.pdf"))));  // no question for a new file
    // The two messages are the two questions about the existing file. Neither a successful export
    // nor a new target adds one.
    EXPECT_EQ(testMessages().messages().size(), 2u);
}

TEST_F(RpPdf, LayoutLeavesUnwrappedMemosAndPlacedItemsAlone) {
    RpPage page = frCreatePage();
    RpMemo m;
    // The printing area ends near 968 pixels (10.08 * 96). This memo ends at 920, and the box
    // below it runs from 1000 to 1050, past the area.
    m.rect = QRectF(0, 900, 100, 20);
    m.text = QStringLiteral("one\ntwo");
    m.font = RpFont{QStringLiteral("Arial"), 10, 0};
    page.items.emplace_back(m);
    RpBox b;
    b.rect = QRectF(0, 1000, 50, 50);  // placed below the area by the writer itself
    page.items.emplace_back(b);
    const auto pages = rpLayoutPage(page);
    // An item placed past the bottom does not cause a new page; only growth by wrapping may do
    // that.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].items[0].memo().lines.size(), 2);
    // The text splits at its line break into two lines, but without wrapping the rectangle stays
    // 20 pixels high, so nothing under it is pushed.
    EXPECT_EQ(pages[0].items[0].rect(), m.rect);
    EXPECT_EQ(pages[0].items[1].rect(), b.rect);
}

// A printed line is as wide as it was measured, whatever its font and length:
// a line wrapped to a width never prints past it.
TEST_F(RpPdf, PrintedLinesAreAsWideAsMeasured) {
    struct Case {
        int size;
        int styles;
        double inches;
    };
    const QString words = QStringLiteral(
        "In this analysis you purchase one or more rental properties and hold them until you are ready to retire. "
        "As you hold the properties, the renter makes your mortgage payments and the value appreciates.");
    // Counts the lines really compared, as the loop below skips those it cannot locate with
    // certainty.
    int n = 0, checked = 0;
    for (const Case& c : {Case{11, 0, 6.9}, Case{8, 0, 3.0}, Case{11, fsBold, 5.0}, Case{18, fsBold, 7.0}}) {
        const RpFont font{QStringLiteral("Arial"), c.size, c.styles};
        // Widths are given in inches and wrapped in layout pixels, so 6.9 inches is 662.4.
        const QList<RpTextLine> lines = rpWrapText(font, words, c.inches * 96);
        ASSERT_GE(lines.size(), 2);
        TBaseReport R;
        rpNewPage(R);
        rpSetFont(R, font.family, font.size, c.styles);
        // Wider than the widest case, 7.0 inches, so each line already wrapped is printed as it
        // stands.
        R.SetMemoWidth(7.5);
        for (const RpTextLine& l : lines)
            rpPrintLn(R, l.text);
        rpEndPage(R);
        const QString pdf = path(QStringLiteral("widths%1.pdf").arg(++n));
        ASSERT_TRUE(writeReportPdf(R.PreparedDocument(), pdf));
        const QList<PdfWord> printed = pdfWords(pdf);
        for (const RpTextLine& l : lines) {
            const QStringList lineWords = l.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The last word of the line, found on the page, ends where the line was measured to end.
            double first = -1, last = -1;
            // The first match gives the start and the last match gives the end, which is right
            // only for words that occur once; the check after the loop drops the others.
            for (const PdfWord& w : printed) {
                if (w.text == lineWords.first() && first < 0)
                    first = w.xMin;
                if (w.text == lineWords.last())
                    last = w.xMax;
            }
            // count() finds the word inside longer words too, so "you" is also counted in "your"
            // and its line is left out.
            if (lineWords.size() < 3 || words.count(lineWords.last()) > 1 || words.count(lineWords.first()) > 1)
                continue;  // a word met twice in the text cannot place its line
            // The line is joined again with single blanks, so a trailing blank does not add to the
            // measured width. The tolerance grows with the width: for 6.9 inches it is 0.005 *
            // 496.8 + 0.5, about 3 points.
            EXPECT_NEAR(last - first, rpTextWidthPx(font, lineWords.join(QLatin1Char(' '))) * ptPerPx,
                        0.005 * c.inches * 72 + 0.5)
                << c.size << " " << l.text.toStdString();
            // The wrap width itself gets only half a point, whatever the line's length, because
            // text past it would leave its column.
            EXPECT_LE(last - first, c.inches * 72 + 0.5) << c.size << " " << l.text.toStdString();
            ++checked;
        }
    }
    // Without this the test could pass with all lines skipped.
    EXPECT_GE(checked, 4);
}
