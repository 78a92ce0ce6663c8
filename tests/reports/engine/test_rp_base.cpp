// The report writer: page cycle, cursor, lines, columns, tabs, boxes, pictures.
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_output.h"
#include "reports/engine/rp_procs.h"
#include "tests/reports/engine/engine_test_tools.h"
#include "tests/support/recording_messages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// In inches, the unit of the writer's positions; finished items are in pixels, 96 to the inch.
constexpr double tol = 1e-4;

// Holds no report: each case creates its own TBaseReport, so fonts, tabs and columns do not carry
// over. The folder is for cases that write pictures or PDF files.
class RpBase : public testing::Test {
protected:
    static std::vector<RpMemo> memos(const RpPage& page) { return pageMemos(page); }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(RpBase, StateAfterCreateAndBeginPage) {
    // Before BeginPage the page number is 0; the section and the cursor are checked after it.
    TBaseReport R;
    EXPECT_EQ(R.CurrentPage(), 0);
    EXPECT_TRUE(R.Printing());
    EXPECT_EQ(R.FirstPage(), 1);
    EXPECT_EQ(R.LastPage(), 9999);
    EXPECT_EQ(R.JobPages(), 9999);
    EXPECT_EQ(R.TabJustify(), tjNone);
    R.BeginPage();
    EXPECT_EQ(R.CurrentPage(), 1);
    EXPECT_EQ(R.SectionLeft(), 0);
    EXPECT_EQ(R.SectionTop(), 0);
    EXPECT_NEAR(R.SectionRight(), 7.562, 0.0005);
    EXPECT_NEAR(R.SectionBottom(), 10.082, 0.0005);
    EXPECT_EQ(R.XPos(), 0);
    EXPECT_EQ(R.YPos(), 0);
    EXPECT_EQ(R.FontFamily(), "Arial");
    EXPECT_EQ(R.FontSize(), 10);
    EXPECT_NEAR(R.LineHeight(), 0.189, tol);
    EXPECT_NEAR(R.LeftMargin(), 12 / 25.7, 1e-9);
    EXPECT_EQ(R.Columns(), 1);
    EXPECT_EQ(R.ColumnNum(), 1);
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(RpBase, LineAdvanceAndSectionSetters) {
    TBaseReport R;
    R.BeginPage();
    R.SetMemoWidth(R.SectionWidth());
    R.SetYPos(1.0);
    // One line at the default font moves the cursor by 0.189 inch, from 1.0 to 1.189.
    R.Println(QStringLiteral("x"));
    EXPECT_NEAR(R.YPos(), 1.189, tol);
    EXPECT_EQ(R.LineNum(), 2);

    R.SetYPos(1.0);
    // A section edge moves the cursor when the cursor would fall outside it. A top of 0.5 leaves
    // YPos at 1.0, a top of 2.0 pushes it down to 2.0.
    R.SetSectionTop(0.5);
    EXPECT_EQ(R.YPos(), 1.0);
    R.SetSectionTop(2.0);
    EXPECT_EQ(R.YPos(), 2.0);
    // The new bottom lies above the current top, and the cursor still follows the edge set last.
    R.SetSectionBottom(1.5);
    EXPECT_EQ(R.YPos(), 1.5);
    // The same rule holds across: the right edge pulls XPos back from 3.0 to 2.5, then the left
    // edge pushes it to 2.7.
    R.SetXPos(3.0);
    R.SetSectionRight(2.5);
    EXPECT_EQ(R.XPos(), 2.5);
    R.SetSectionLeft(2.7);
    EXPECT_EQ(R.XPos(), 2.7);
}

TEST_F(RpBase, LinesLeftAndHeightLeft) {
    TBaseReport R;
    R.BeginPage();
    R.SetSectionBottom(1.0);
    // Whole lines count, so the rest of 0.29 is dropped and HeightLeft is 5 * 0.189 = 0.945, not
    // 1.0.
    EXPECT_EQ(R.LinesLeft(), 5);  // 1.0 / 0.189 = 5.29
    EXPECT_NEAR(R.HeightLeft(), 5 * 0.189, tol);
    R.SetYPos(2.0);  // below the section
    // Below the bottom the count stops at 0 and does not go negative.
    EXPECT_EQ(R.LinesLeft(), 0);
    // Size 16 has no known height. LinesLeft then gives 0 and NewLine leaves the cursor where it
    // is, and the message appears once although several calls follow.
    R.SetFontFamilyAndSize(QStringLiteral("Arial"), 16);  // no line height
    EXPECT_EQ(R.LinesLeft(), 0);
    R.SetYPos(0.5);
    R.NewLine();
    EXPECT_EQ(R.YPos(), 0.5);
    EXPECT_EQ(testMessages().count("Error: rpFast, FontHeight, invalid FontSize = 16"), 1);
}

TEST_F(RpBase, ColumnsAdvanceToTheNextColumnThenRunPastTheBottom) {
    TBaseReport R;
    R.BeginPage();
    R.SetColumns(2, 0.5);
    // Two columns with a gap of 0.5: (7.562 + 0.5) / 2 = 4.031 from one column start to the next,
    // less the gap gives a width of 3.531.
    EXPECT_NEAR(R.ColumnWidth(), (R.SectionWidth() + 0.5) / 2 - 0.5, tol);
    // Room for one and a half lines counts as one. After NewLine no whole line is left, which
    // sends the cursor to the second column.
    R.SetYPos(R.SectionBottom() - 0.189 * 1.5);  // one line left
    ASSERT_EQ(R.LinesLeft(), 1);
    R.NewLine();
    EXPECT_EQ(R.ColumnNum(), 2);
    // A new column starts at the section top and its lines count from 1 again.
    EXPECT_EQ(R.YPos(), R.SectionTop());
    EXPECT_NEAR(R.XPos(), (R.SectionWidth() + 0.5) / 2, tol);
    EXPECT_EQ(R.LineNum(), 1);
    R.SetYPos(R.SectionBottom() - 0.1);
    R.NewLine();  // the last column: no page break without a handler
    EXPECT_EQ(R.ColumnNum(), 2);
    EXPECT_GT(R.YPos(), R.SectionBottom());
    EXPECT_EQ(R.CurrentPage(), 1);
}

TEST_F(RpBase, ColumnWidthAndClearColumns) {
    TBaseReport R;
    R.BeginPage();
    R.SetColumnWidth(2.0, 0.25);
    // A column and its gap take 2.25, so three fit and the rest stays unused.
    EXPECT_EQ(R.Columns(), 3);  // 7.562 / 2.25
    R.SetColumnNum(2);
    // Setting the column number also moves the cursor to where that column begins.
    EXPECT_NEAR(R.XPos(), 2.25, tol);
    // A width of 0 falls back to one column instead of dividing by 0; SetColumns(0, 0) below does
    // likewise.
    R.SetColumnWidth(0, 0);
    EXPECT_EQ(R.Columns(), 1);
    R.ClearColumns();
    EXPECT_EQ(R.Columns(), 1);
    EXPECT_EQ(R.XPos(), 0);
    R.SetColumns(0, 0);
    EXPECT_EQ(R.Columns(), 1);
}

TEST_F(RpBase, TabsRunOutThenStartAgain) {
    TBaseReport R;
    R.BeginPage();
    R.SetTab(1.0, pjLeft, 2.0, 5, rpFrameAll, 0);
    // The position -32768 means "right after the previous tab": 1.0 + 2.0 = 3.0.
    R.SetTab(-32768, pjRight, 1.0, 0, rpFrameNone, 0);
    ASSERT_EQ(R.TabCount(), 2);
    EXPECT_NEAR(R.GetTab(2)->tbPos, 3.0, tol);
    // The margin is given in hundredths of an inch, so 5 is 0.05. It is taken off both sides: text
    // runs from 1.05 to 2.95, a width of 1.9.
    EXPECT_NEAR(R.GetTab(1)->tbMargin, 0.05, tol);
    EXPECT_NEAR(R.TabStart(1), 1.05, tol);
    EXPECT_NEAR(R.TabEnd(1), 2.95, tol);
    EXPECT_NEAR(R.TabWidth(1), 1.9, tol);
    // Asking for a tab that does not exist gives 0.
    EXPECT_EQ(R.TabStart(3), 0);

    R.SetYPos(1.0);
    R.PrintTab(QStringLiteral("A"));
    R.PrintTab(QStringLiteral("B"));
    R.PrintTab(QStringLiteral("C"));  // no third tab
    // Running past the last tab prints nothing and leaves no current tab; the next PrintTab begins
    // the row again at the first one.
    EXPECT_FALSE(R.OnTab());
    R.PrintTab(QStringLiteral("D"));  // the first tab again
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: rpBase: PrintTab, CurrentTab = nil"});

    const auto m = memos(R.GetReportPage());
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].text, "A");
    // The frame box spans the full tab, not the text area inside the margins: left 1.0 * 96, width
    // 2.0 * 96. It is 20 pixels high, slightly more than the line step of about 18.
    EXPECT_EQ(m[0].rect, QRectF(96, 96, 192, 20));
    EXPECT_EQ(m[0].frame, frFrameLines(rpFrameAll));
    EXPECT_EQ(m[1].text, "B");
    // The second tab starts at 3.0 inches, 3 * 96 = 288 pixels.
    EXPECT_EQ(m[1].rect.left(), 288);
    EXPECT_EQ(m[1].hAlign, haRight);
    EXPECT_FALSE(m[1].frame.any());
    EXPECT_EQ(m[2].text, "D");
    EXPECT_EQ(m[2].rect.left(), 96);
    // The section stays at the cell until PrintTabLn restores it.
    EXPECT_NEAR(R.SectionLeft(), 1.0, tol);
    // "E" lands on the second tab, as "D" used the first, so the width that stays behind is 1.0.
    R.PrintTabLn(QStringLiteral("E"));
    EXPECT_EQ(R.SectionLeft(), 0);
    EXPECT_NEAR(R.SectionRight(), 7.562, 0.0005);
    EXPECT_NEAR(R.YPos(), 1.189, tol);
    // The memo width stays at the last tab's width (sticky).
    EXPECT_NEAR(R.GetMemoWidth(), 1.0, tol);
}

TEST_F(RpBase, TabPositionsWidthZeroAndJustifyOverride) {
    TBaseReport R;
    R.BeginPage();
    R.SetTab(-32768, pjLeft, 1.0, 0, rpFrameNone, 0);
    // With no tab before it, the -32768 position falls back to the left margin.
    EXPECT_NEAR(R.GetTab(1)->tbPos, R.LeftMargin(), 1e-9);
    R.ClearTabs();
    // Changing the margin first shows that the fallback is read when the tab is set: the next one
    // starts at 0.25.
    rpSetAllMargins(R, 0.25);
    // A width of 0 switches off the margin of 40, the full frame and the shade of 50 together, so
    // none of them reaches the stored tab.
    R.SetTab(-32768, pjCenter, 0, 40, rpFrameAll, 50);
    const TTab* t = R.GetTab(1);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->tbPos, 0.25);
    EXPECT_EQ(t->tbWidth, 0);
    EXPECT_EQ(t->tbMargin, 0);
    EXPECT_FALSE(t->tbDrawLeft || t->tbDrawTop || t->tbDrawRight || t->tbDrawBottom);
    EXPECT_EQ(t->tbShade, 0);
    EXPECT_EQ(R.GetTab(0), t);  // the tab defined last is current

    R.ClearTabs();
    R.SetTab(0.5, pjLeft, 1.0, 0, rpFrameNone, 0);
    // The report-wide setting wins over the pjLeft of the tab itself.
    R.SetTabJustify(tjRight);
    R.PrintTab(QStringLiteral("r"));
    R.SetTabJustify(tjBlock);
    R.PrintTabLn(QStringLiteral("block prints nothing"));
    const auto m = memos(R.GetReportPage());
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].hAlign, haRight);
}

TEST_F(RpBase, ManyOverflowingCellsShowOneMessage) {
    TBaseReport R;
    R.BeginPage();
    R.SetTab(0.5, pjLeft, 1.0, 0, rpFrameNone, 0);
    // Each row's second print finds no tab, 40 times in all, yet the message is recorded once.
    for (int row = 0; row < 40; ++row) {
        R.PrintTab(QStringLiteral("a"));
        R.PrintTabLn(QStringLiteral("b"));  // one tab only
    }
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: rpBase: PrintTab, CurrentTab = nil"});
}

TEST_F(RpBase, TabShadeIsClamped) {
    TBaseReport R;
    // Values outside 0 to 100 are set to the nearer end instead of being refused.
    R.SetTabShade(-5);
    EXPECT_EQ(R.TabShade(), 0);
    R.SetTabShade(150);
    EXPECT_EQ(R.TabShade(), 100);
    R.SetTabShade(40);
    EXPECT_EQ(R.TabShade(), 40);
    // Opacity is half the percentage: a shade of 40 gives 0.2, not 0.4.
    EXPECT_EQ(R.PctToOpacity(40), 0.2);
}

TEST_F(RpBase, TextOperationsPlaceTheirMemos) {
    TBaseReport R;
    R.BeginPage();
    // The positions passed to PrintRightPos and PrintLeftPos count from this edge: 0.5 + 1.0 = 1.5
    // inches is 144 pixels, 0.5 + 0.25 is 72.
    R.SetSectionLeft(0.5);
    R.SetMemoWidth(2.0);
    R.SetYPos(1.0);
    R.PrintCenter(QStringLiteral("c"));
    R.PrintRightPos(QStringLiteral("r"), 1.0);
    R.PrintLeftPos(QStringLiteral("l"), 0.25);
    R.PrintMemoWrap(QStringLiteral("w"));
    // Puts placeholder text and no wrapping into the memo record; the four memos already on the
    // page are not touched.
    R.CancelMemo();
    EXPECT_EQ(R.MemoDBR().MemoText, "????????????");
    EXPECT_EQ(R.MemoDBR().MemoWrap, rpNotWrap);
    const auto m = memos(R.GetReportPage());
    ASSERT_EQ(m.size(), 4u);
    // Centred within the memo width from SectionLeft, not within the section.
    EXPECT_EQ(m[0].rect, QRectF(48, 96, 192, 20));
    EXPECT_EQ(m[0].hAlign, haCenter);
    EXPECT_EQ(m[1].rect.left(), 144);
    EXPECT_EQ(m[1].hAlign, haRight);
    EXPECT_EQ(m[2].rect.left(), 72);
    EXPECT_EQ(m[3].wrap, rpWrap);
    EXPECT_NEAR(R.XPos(), 0.5, tol);  // the last memo's left edge
    EXPECT_EQ(R.YPos(), 1.0);         // none of these advance
}

TEST_F(RpBase, PicturesAreSizedByMode) {
    TBaseReport R;
    R.BeginPage();
    // Twice as wide as high, so an expected size that keeps the shape has a width of two heights.
    const QImage bmp(200, 100, QImage::Format_RGB32);
    const struct {
        TrpPictureMode mode;
        double maxW, maxH, w, h;
    } rows[] = {{rpMaxWidthHeight, 2, 0.5, 1.0, 0.5}, {rpMaxWidthHeight, 2, 2, 2, 1},
                {rpForceWidth, 3, 0.1, 3, 1.5},       {rpForceHeight, 0.1, 1, 2, 1},
                {rpForceWidthHeight, 2, 2, 2, 2}};
    for (const auto& r : rows) {
        // Starting at -1 shows that the call really sets both sizes.
        double fw = -1, fh = -1;
        R.PrintPicturePrim(QString(), &bmp, r.mode, rpPrintSectionLeft, 0, 1, r.maxW, r.maxH, fw, fh, rpBorder,
                           rpNoShadow, 0, 0);
        EXPECT_NEAR(fw, r.w, tol) << int(r.mode);
        EXPECT_NEAR(fh, r.h, tol) << int(r.mode);
    }
    const RpItem& last = R.GetReportPage().items.back();
    ASSERT_TRUE(last.isPicture());
    EXPECT_EQ(last.rect(), QRectF(0, 96, 192, 192));
    EXPECT_EQ(last.picture().frame, frFrameLines(rpFrameAll));
    // The stored image keeps its own 200 by 100 pixels; the size on the page is in the rectangle
    // alone.
    EXPECT_EQ(last.picture().image.size(), QSize(200, 100));

    double fw = 0, fh = 0;
    R.PrintPicturePrim(QString(), &bmp, rpForceWidthHeight, rpPrintSectionCenter, 0.5, 0, 2, 1, fw, fh, rpNoBorder,
                       rpShadow, 0xFFA9A9A9, 4);
    const RpPicture& centred = R.GetReportPage().items.back().picture();
    // The offset is added after centring: (7.562 - 2) / 2 + 0.5 = 3.281 inches.
    EXPECT_EQ(centred.rect.left(), frInchesToPixels((R.SectionWidth() - 2) / 2 + 0.5));
    EXPECT_TRUE(centred.shadow.on);
    EXPECT_EQ(centred.shadow.width, 4);
    R.PrintPicturePrim(QString(), &bmp, rpForceWidthHeight, rpPrintSectionRight, 0, 0, 2, 1, fw, fh, rpNoBorder,
                       rpNoShadow, 0, 0);
    EXPECT_EQ(R.GetReportPage().items.back().rect().left(), frInchesToPixels(R.SectionRight() - 2));

    // An empty image has no shape to work from: the forced width stays 2, the height becomes 0 and
    // no message appears.
    const QImage empty;
    R.PrintPicturePrim(QString(), &empty, rpForceWidth, rpPrintSectionLeft, 0, 0, 2, 1, fw, fh, rpNoBorder,
                       rpNoShadow, 0, 0);
    EXPECT_EQ(fw, 2);
    EXPECT_EQ(fh, 0);
    EXPECT_TRUE(testMessages().messages().empty());
}

TEST_F(RpBase, PictureWithoutSourceOrUnreadableShowsItsMessage) {
    TBaseReport R;
    R.BeginPage();
    // Starting at 1 shows that a failed call sets both sizes to 0.
    double fw = 1, fh = 1;
    R.PrintPicturePrim(QString(), nullptr, rpForceWidth, rpPrintSectionLeft, 0, 0, 2, 1, fw, fh, rpBorder,
                       rpNoShadow, 0, 0);
    const QString junk = dir.filePath(QStringLiteral("junk.jpg"));
    ASSERT_TRUE(writeFile(junk, "this is no picture"));
    R.PrintPicturePrim(junk, nullptr, rpForceWidth, rpPrintSectionLeft, 0, 0, 2, 1, fw, fh, rpBorder, rpNoShadow, 0,
                       0);
    R.PrintPicturePrim(dir.filePath(QStringLiteral("missing.png")), nullptr, rpForceWidth, rpPrintSectionLeft, 0, 0,
                       2, 1, fw, fh, rpBorder, rpNoShadow, 0, 0);
    // Three calls have failed by now, each leaving the page without an item, but the missing file
    // adds no further message to that of the unreadable one.
    EXPECT_EQ(fw, 0);
    EXPECT_EQ(fh, 0);
    EXPECT_TRUE(R.GetReportPage().items.empty());
    EXPECT_EQ(testMessages().texts(), (QStringList{"Error: PrintPicturePrim, PF = ' and Bmp = nil",
                                                   "Error: PrintPicturePrim, unreadable picture"}));
}

TEST_F(RpBase, PictureFromAFileIsDecodedIntoTheDocument) {
    // PNG keeps colours exactly, so the pixel can be compared for equality below.
    const QString png = dir.filePath(QStringLiteral("p.png"));
    QImage src(40, 20, QImage::Format_RGB32);
    src.fill(Qt::red);
    ASSERT_TRUE(src.save(png));
    TBaseReport R;
    R.BeginPage();
    rpPrintPictureFileWithBorder(R, png, rpBorder, rpShadow, rpPrintSectionLeft, 0, 1, 2, 1);
    QFile::remove(png);  // nothing refers to the file any more
    const RpPicture& p = R.GetReportPage().items.back().picture();
    EXPECT_EQ(p.image.size(), QSize(40, 20));
    EXPECT_EQ(p.image.pixel(5, 5), QColor(Qt::red).rgb());
    // This call names no shadow colour or width; the helper fills in the standard ones.
    EXPECT_EQ(p.shadow.color, rpShadowColor);
    EXPECT_EQ(p.shadow.width, rpShadowWidth);
}

TEST_F(RpBase, BoxesAndRules) {
    TBaseReport R;
    R.BeginPage();
    // The arguments are left, top, width and height in inches, giving 96, 96, 192 and 96 pixels.
    R.PrintBox(1, 1, 2, 1);
    R.PrintBoxShadow(1, 3, 2, 1, 0xFF808080, 3);
    // Here the vertical position comes first, then left and width. The rule is stored as an item
    // of height 0.
    rpPrintHorzRule(R, 5, 0.5, 4);
    const auto& items = R.GetReportPage().items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].isBox());
    EXPECT_EQ(items[0].rect(), QRectF(96, 96, 192, 96));
    EXPECT_FALSE(std::get<RpBox>(items[0]).shadow.on);
    EXPECT_TRUE(std::get<RpBox>(items[1]).shadow.on);
    EXPECT_EQ(std::get<RpBox>(items[1]).shadow.color, 0xFF808080u);
    EXPECT_EQ(items[2].rect(), QRectF(48, 480, 384, 0));
}

TEST_F(RpBase, PageCycle) {
    TBaseReport R;
    R.BeginPage();
    // The width is set again after each BeginPage before text that has to be found later.
    R.SetMemoWidth(3);
    R.Println(QStringLiteral("lost page"));
    R.BeginPage();  // without EndPage: the first page is lost
    R.SetMemoWidth(3);
    R.Println(QStringLiteral("page one"));
    R.EndPage();
    R.BeginPage();
    R.SetMemoWidth(3);
    R.Println(QStringLiteral("page two"));
    R.EndPage();
    R.BeginPage();
    R.Println(QStringLiteral("begun, never ended"));
    // Ended pages exist here, so the open third page is left out. A report with no ended page is
    // treated differently: its open page is taken.
    const RpDocument doc = R.FinishedDocument();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(memos(doc.pages[0])[0].text, "page one");
    EXPECT_EQ(memos(doc.pages[1])[0].text, "page two");

    const QString pdf = dir.filePath(QStringLiteral("cycle.pdf"));
    // ShowReport writes to the sink, so the sink has to be installed first.
    rpInstallPdfSink(pdf);
    R.ShowReport();
    EXPECT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("page one"));
    EXPECT_TRUE(text.contains("page two"));
    EXPECT_FALSE(text.contains("lost page"));
    EXPECT_FALSE(text.contains("never ended"));
}

TEST_F(RpBase, OnePageReportsShowTheirPageEndedOrNot) {
    TBaseReport R;
    R.BeginPage();
    R.SetMemoWidth(3);
    R.Println(QStringLiteral("only"));
    // Nothing has been prepared yet, so the open page itself makes up the document.
    EXPECT_EQ(R.FinishedDocument().pages.size(), 1u);  // not ended
    R.EndPage();
    R.EndPage();  // the first page replaces what was prepared
    EXPECT_EQ(R.PreparedDocument().pages.size(), 1u);
    EXPECT_EQ(R.FinishedDocument().pages.size(), 1u);
}

TEST_F(RpBase, PageBreakHandlerContinuesOnTheNextPage) {
    TBaseReport R;
    int breaks = 0;
    // The writer calls this when no line is left, and ending the old page and beginning the new
    // one is the handler's job.
    R.SetPageBreakHandler([&](TBaseReport& r) {
        ++breaks;
        r.EndPage();
        r.BeginPage();
        r.SetMemoWidth(r.SectionWidth());
        r.Println(QStringLiteral("Header"));
        // Moves the section top below the header, so that the lines that follow start under it and
        // not over it.
        rpSetSectionTopBelowYPos(r, 0);
    });
    R.BeginPage();
    R.SetMemoWidth(R.SectionWidth());
    for (int i = 1; i <= 120; ++i)
        R.Println(QStringLiteral("Line ") + QString::number(i));
    R.EndPage();
    const RpDocument& doc = R.PreparedDocument();
    // 10.082 / 0.189 gives 53 lines on the first page. The header takes one line from later pages,
    // leaving 52, so 53 + 52 = 105 and the last 15 go to a third page: two breaks.
    EXPECT_EQ(breaks, 2);
    ASSERT_EQ(doc.pages.size(), 3u);
    // Runs on across pages, so a line lost or printed twice at a break shows as a wrong number.
    int next = 1;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const auto m = memos(doc.pages[p]);
        for (const RpMemo& memo : m) {
            // Every memo ends inside the section.
            EXPECT_LE(memo.rect.bottom(), frInchesToPixels(R.SectionBottom())) << memo.text.toStdString();
            if (memo.text == "Header")
                continue;
            EXPECT_EQ(memo.text, QStringLiteral("Line ") + QString::number(next++));
        }
        if (p > 0) {
            EXPECT_EQ(m[0].text, "Header");
            EXPECT_EQ(m[1].rect.top(), frInchesToPixels(0.189));  // right under the furniture
        }
    }
    EXPECT_EQ(next, 121);
}

TEST_F(RpBase, NewColumnInTheLastColumnBreaksThePageThroughTheHandler) {
    TBaseReport R;
    R.SetPageBreakHandler([](TBaseReport& r) {
        r.EndPage();
        r.BeginPage();
    });
    R.BeginPage();
    R.SetMemoWidth(2);
    R.Println(QStringLiteral("first"));
    // With a single column the current one is also the last, so asking for the next column means a
    // new page.
    R.NewColumn();
    R.Println(QStringLiteral("second"));
    R.EndPage();
    EXPECT_EQ(R.PreparedDocument().pages.size(), 2u);
    EXPECT_EQ(R.CurrentPage(), 2);
}

TEST_F(RpBase, ResetAndAbort) {
    TBaseReport R;
    R.BeginPage();
    // Each setting is moved away from its default, so the checks after Reset cannot pass by
    // chance.
    R.SetColumns(3, 0.1);
    R.SetTab(1, pjLeft, 1, 0, rpFrameNone, 0);
    R.SetTabJustify(tjCenter);
    R.SetSectionLeft(1);
    R.SetYPos(4);
    R.Reset();
    EXPECT_EQ(R.Columns(), 1);
    EXPECT_EQ(R.TabCount(), 0);
    EXPECT_EQ(R.TabJustify(), tjNone);
    EXPECT_EQ(R.SectionLeft(), 0);
    EXPECT_EQ(R.YPos(), 0);
    EXPECT_FALSE(R.Aborted());
    // Aborting also marks the page invalid; the two flags are read separately.
    R.Abort();
    EXPECT_TRUE(R.Aborted());
    EXPECT_TRUE(R.PageInvalid());
}

TEST_F(RpBase, FontPropertiesAndRelativePage) {
    TBaseReport R;
    // A size of 0 is dropped and the default of 10 stays, unlike 16, which is taken but has no
    // height.
    R.SetFontFamilyAndSize(QStringLiteral("Arial"), 0);  // ignored
    EXPECT_EQ(R.FontSize(), 10);
    // Styles are bits joined with "|"; one that is not named, here italic, is off.
    rpSetFont(R, QStringLiteral("Arial"), 12, rpStyleBold | rpStyleUnderline);
    EXPECT_TRUE(R.Bold());
    EXPECT_FALSE(R.Italic());
    EXPECT_TRUE(R.Underline());
    // The line step at size 12 is 0.9 * 0.23 = 0.207 inch, about 4.83 lines to the inch.
    EXPECT_NEAR(R.LinesPerInch(), 1 / (0.9 * 0.23), tol);
    R.BeginPage();
    R.SetPageNumOffset(4);
    // The offset is added to the current page: 1 + 4 = 5.
    EXPECT_EQ(R.RelativePage(), 5);
}
