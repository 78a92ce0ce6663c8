// Page primitives: section headers, footer, page columns, rows, room checks, grids.
#include "tests/reports/writer/writer_fixture.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/words.h"

#include <QRegularExpression>

namespace {

// Slack for positions in inches. The right column's edges use 5e-4 instead, half a unit of the
// third decimal in which they are written.
constexpr double tol = 1e-6;

QStringList pdfLines(const QString& path) { return pdfText(path).split('\n', Qt::SkipEmptyParts); }

// Words of a page in points, the "Prepared By" word of that page (its top is
// where the footer begins).
double footerTopPt(const QList<PdfWord>& words, int page) {
    for (const PdfWord& w : words)
        if (w.page == page && w.text == "Prepared")
            return w.yMin;
    // No footer on that page. Callers test that a word ends above the returned value, so -1 makes
    // a missing footer fail for every word on the page.
    return -1;
}

}  // namespace

// A header equal to the remembered one gets "Cont.". "Prepared By" does not replace the remembered
// "Income", so " Income " still counts as a repeat: outer blanks are ignored in the comparison but
// kept in the print, which gives two blanks before "Cont.". Case does matter, so "income" is new.
TEST_F(WriterTest, SectionHeaderRepeatsWithCont) {
    PrintSectionHeader(R, PRR, "Income");
    PrintSectionHeader(R, PRR, "Income");
    PrintSectionHeader(R, PRR, "Prepared By");
    PrintSectionHeader(R, PRR, " Income ");
    PrintSectionHeader(R, PRR, "income");
    EXPECT_EQ(memoTexts(), (QStringList{"Income", "Income Cont.", "Prepared By", " Income  Cont.", "income"}));
    EXPECT_EQ(PRR.prLastColHeader, "income");
}

TEST_F(WriterTest, FooterHeightLinesAndText) {
    EXPECT_NEAR(GetPageFooterHeight(R), 1.015, 1e-9);
    // After the measurement the report stands at Arial 8, so a caller that prints body text next
    // has to set its own font.
    EXPECT_EQ(R.FontFamily(), "Arial");
    EXPECT_EQ(R.FontSize(), 8);
    EXPECT_EQ(GetPageFooterLines(R), 6);

    QString disclaimer;
    for (int i = 0; i < 10; ++i)
        disclaimer += QStringLiteral("Figures are estimates only. ");
    // Goes in as one long line. Printing the footer wraps it inside this same list, which is why
    // the count is above 2 afterwards.
    curAgent().agDisclaimerSL.add(disclaimer);
    PrintPageFooter(R, PRR);
    const QString pdf = writePdf("footer.pdf");
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Prepared By"));
    EXPECT_TRUE(text.contains("Pat Preparer, 555-0100"));
    EXPECT_TRUE(text.contains("Oakline Realty, Springfield IL 62701"));
    EXPECT_GT(curAgent().agDisclaimerSL.count(), 2);  // wrapped in place
    const QList<PdfWord> words = pdfWords(pdf);
    int estimates = 0;
    for (const PdfWord& w : words) {
        if (w.text == "estimates") {
            ++estimates;
            // Inches times 72 give PDF points. No word may pass the 7.562 inch section width, with
            // one point of slack.
            EXPECT_LE(w.xMax, (R.LeftMargin() + 7.562) * 72 + 1);
        }
    }
    EXPECT_EQ(estimates, 10);
    const double top = footerTopPt(words, 1);
    // The footer sits at the bottom of the section: 10.082 less its height of 1.015 is 9.067
    // inches, or about 653 points, below the top margin.
    EXPECT_NEAR(top, (R.TopMargin() + 10.082 - 1.015) * 72, 12);
}

TEST_F(WriterTest, PageColumnsAndInvalidTabCol) {
    SetPrinting2TabCol(PRR, 2.4, 1.2);
    PRR.prPageColumnTop = 1.5;
    BeginRightPageColumn(R, PRR);
    // A column is 2.4 + 1.2 = 3.6 inches wide. The right one ends at 7.562 and so starts at 3.962;
    // the left one runs from 0 to 3.6.
    EXPECT_NEAR(R.SectionLeft(), 3.962, 5e-4);
    EXPECT_NEAR(R.SectionRight(), 7.562, 5e-4);
    EXPECT_NEAR(R.SectionTop(), 1.5, tol);
    EXPECT_NEAR(R.GetMemoWidth(), 3.6, tol);
    BeginLeftPageColumn(R, PRR);
    EXPECT_NEAR(R.SectionLeft(), 0, tol);
    EXPECT_NEAR(R.SectionRight(), 3.6, tol);

    BeginLeftTextPageColumn(R, PRR);  // text columns only under one tab column
    EXPECT_TRUE(testMessages().has("Error: cfPrintPrim.GetSectionWidth, invalid prPrintingTabCol"));
    EXPECT_NEAR(R.SectionWidth(), 0, tol);
    // A value outside the known layouts gives width 0 too, so callers must set a valid layout
    // before they open a column.
    PRR.prPrintingTabCol = TprPrintingTabCol(7);
    EXPECT_EQ(GetSectionWidth(PRR), 0);
}

TEST_F(WriterTest, LineBuildersAndRows) {
    StringList sl;
    // A zero value adds no line in any of these builders. In the money and percent line the money
    // decides: the 5 percent does not save it.
    AddMoneyLine(sl, "Zero", 0);
    AddPctLine(sl, "Zero", 0);
    AddNumberLine(sl, "Zero", 0);
    AddNumberLine2Dec(sl, "Zero", 0);
    AddMoneyTextLine(sl, "Zero", "t", 0);
    AddMoneyPctLine(sl, "Zero", 0, 5);
    EXPECT_EQ(sl.count(), 0);
    // Only a true zero is dropped here: this amount is kept as the first of the four lines, which
    // is why "Big" is at index 1. A text line is kept even when its text is empty.
    AddMoneyLine(sl, "Tiny", 0.000001);
    AddMoneyLine(sl, "Big", 1234567.89);
    AddTextLine(sl, "Text", "");
    AddMoneyPctLine(sl, "Both", 100, 12.5);
    ASSERT_EQ(sl.count(), 4);
    EXPECT_EQ(sl[1], "Big|" + stcfDTMNb(1234567.89));
    // Either form is right, as whole dollars or cents depend on the rounding setting in force.
    EXPECT_TRUE(sl[1].contains("1,234,567.89") || sl[1].contains("1,234,568")) << sl[1].toStdString();
    EXPECT_EQ(sl[2], stJoinBars({"Text", ""}));
    EXPECT_EQ(sl[3], "Both|" + stcfDTMNb(100) + "|" + stDTPct2(12.5));

    SetPrinting2TabCol(PRR, 2.5, 1.2);
    // Unlike the money builder, the percent row treats so small a value as zero and prints
    // nothing.
    PrintPctParenRow(R, PRR, "Pct", 0.000001);
    EXPECT_TRUE(memos().empty());
    PrintPctParenRow(R, PRR, "Pct", -5);
    PrintYearsRow(R, PRR, "Life", 27.5);
    const QStringList texts = memoTexts();
    EXPECT_TRUE(texts.contains(stDTPct2Paren(-5)));
    EXPECT_TRUE(texts.contains("27.5 years"));

    // EnsureRoomForSL leaves this flag false; it is set by hand because no room check runs before
    // the rows are printed.
    PRR.prFirstPass = false;
    PrintTwoColSL(R, PRR, sl);
    // Printing empties the list, so it has to be filled again before another print.
    EXPECT_EQ(sl.count(), 0);

    TcfDataRec dr;
    dr.cfCloneDesc = "  ";
    // A description of blanks only gives an empty text, without the prefix and suffix around it.
    EXPECT_EQ(GetCloneDescLine("Actual (", dr, ")"), "");
    dr.cfCloneDesc = "Proforma";
    EXPECT_EQ(GetCloneDescLine("(", dr, ")"), "(Proforma)");
}

TEST_F(WriterTest, CentsSurviveTheBuildersInPrint) {
    // A property without dollar rounding, the money texts following it.
    prop.DR.cfRoundDollars = false;
    // Must be in force before the line is added, since the amount is turned into text at that
    // moment and not when it is printed.
    const RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    StringList sl;
    AddMoneyLine(sl, "Big", 1234567.89);
    ASSERT_EQ(sl.count(), 1);
    EXPECT_EQ(sl[0], stJoinBars({"Big", stcfDTMNb(1234567.89)}));
    // Comparing with the formatter alone would also pass for rounded dollars; this pins the cents.
    EXPECT_TRUE(sl[0].contains("1,234,567.89")) << sl[0].toStdString();
    SetPrinting2TabCol(PRR, 2.5, 1.2);
    PRR.prFirstPass = false;
    PrintTwoColSL(R, PRR, sl);
    EXPECT_TRUE(pdfText(writePdf("cents.pdf")).contains("1,234,567.89"));
}

TEST_F(WriterTest, EnsureRoomInAFullRightColumnGoesToANewPage) {
    SetPrinting2TabCol(PRR, 2.4, 1.2);
    PRR.prPageHeader = "Annual Report";
    PrintLogoPhotoPageHeaderGO(R, &bundle, PRR.prPageHeader, PRR);
    InitColHeader(PRR, "Income");
    BeginRightPageColumn(R, PRR);
    rpSetSectionTopAndHome(R, R.SectionBottom() - 1.2);  // nearly full
    StringList sl;
    for (int i = 0; i < 5; ++i)
        AddTextLine(sl, "Row" + QString::number(i), "1");
    // With 1.2 inches left and a footer of 1.015, under 0.2 inch remains, too little for five
    // rows. There is no column to the right of this one, so the check ends the page and starts
    // again in column 1.
    EnsureRoomForSL(sl, R, &bundle, PRR);
    EXPECT_EQ(R.CurrentPage(), 2);
    EXPECT_EQ(PRR.prColNum, 1);
    EXPECT_FALSE(PRR.prFirstPass);
    const QStringList texts = memoTexts();
    EXPECT_TRUE(texts.contains("Annual Report Cont.")) << texts.join(" / ").toStdString();
    EXPECT_TRUE(texts.contains("Income"));  // its first header, on this page
    PrintTwoColSL(R, PRR, sl);
    // no second header after the room check
    EXPECT_EQ(memoTexts().count("Income") + memoTexts().count("Income Cont."), 1);
    const QString pdf = writePdf("room.pdf");
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // The test does not print a footer itself; the room check did so when it left page 1.
    EXPECT_TRUE(pdfText(pdf).contains("Prepared By"));
}

TEST_F(WriterTest, LongTwoColumnBlockIsSplitAboveTheFooter) {
    SetPrinting2TabCol(PRR, 2.4, 1.2);
    PRR.prPageHeader = "Annual Report";
    PrintLogoPhotoPageHeaderGO(R, &bundle, PRR.prPageHeader, PRR);
    InitColHeader(PRR, "Amenities");
    BeginLeftPageColumn(R, PRR);
    StringList sl;
    // Numbers are padded to two digits and joined to "Item", so each row's label reads back as one
    // word: "Item07" gives 7.
    for (int i = 1; i <= 80; ++i)
        AddTextLine(sl, QStringLiteral("Item%1").arg(i, 2, 10, QLatin1Char('0')), "x");
    EnsureRoomForSL(sl, R, &bundle, PRR);
    PrintTwoColSL(R, PRR, sl);
    PrintPageFooter(R, PRR);
    const QString pdf = writePdf("split.pdf");
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QList<PdfWord> words = pdfWords(pdf);
    int next = 1;
    double prevPage = 1;
    bool sawRight = false;
    int conts = 0;
    for (const PdfWord& w : words) {
        if (w.text == "Cont.")
            ++conts;
        if (!w.text.startsWith("Item"))
            continue;
        // Expecting exactly the next number catches lost, doubled and swapped rows alike. It
        // relies on words being read down the left column before the right.
        EXPECT_EQ(w.text.mid(4).toInt(), next) << w.text.toStdString();
        ++next;
        EXPECT_GE(w.page, prevPage);
        prevPage = w.page;
        // The left column ends at 3.6 inches and the right one starts at 3.962, so 3.9 tells them
        // apart.
        if (w.xMin > (R.LeftMargin() + 3.9) * 72)
            sawRight = true;
        EXPECT_LT(w.yMax, footerTopPt(words, w.page)) << w.text.toStdString();
    }
    EXPECT_EQ(next, 81);
    EXPECT_TRUE(sawRight);
    EXPECT_GE(conts, 2);  // the right column, page 2
}

TEST_F(WriterTest, HundredTextLinesRepeatTheHeaderOncePerColumn) {
    // The text columns need this layout with one tab column; under the two-column layout their
    // width would be 0.
    SetPrinting1TabCol(PRR, 3.6);
    PRR.prPageHeader = "Notes";
    PrintLogoPhotoPageHeaderGO(R, &bundle, PRR.prPageHeader, PRR);
    InitColHeader(PRR, "Comments");
    BeginLeftTextPageColumn(R, PRR);
    // There is no room check in this loop: each call moves on to the next column or page by itself
    // when the current one is full.
    for (int i = 1; i <= 100; ++i)
        PrintTextLineGO(R, &bundle, PRR, QStringLiteral("Line%1").arg(i, 3, 10, QLatin1Char('0')));
    PrintPageFooter(R, PRR);
    const QString pdf = writePdf("text.pdf");
    ASSERT_GE(pdfPageCount(pdf), 2);
    const QStringList lines = pdfLines(pdf);
    QStringList headers;
    for (const QString& l : lines)
        if (l.trimmed().startsWith("Comments"))
            headers << l.trimmed();
    // Two pages or more mean both columns of page 1 and at least one on page 2, so three headers
    // is the least possible.
    ASSERT_GE(headers.size(), 3);
    EXPECT_EQ(headers[0], "Comments");
    for (int i = 1; i < headers.size(); ++i)
        EXPECT_EQ(headers[i], "Comments Cont.");
    const QList<PdfWord> words = pdfWords(pdf);
    int next = 1;
    for (const PdfWord& w : words)
        if (w.text.startsWith("Line")) {
            EXPECT_EQ(w.text.mid(4).toInt(), next++);
        }
    // One past the last line. The header count below expects two per page, less one if the last
    // word read lies in the left column: two pages give 4 or 3.
    EXPECT_EQ(next, 101);
    // every column: one header, then its lines (no header twice in a row)
    EXPECT_EQ(headers.size(), 2 * pdfPageCount(pdf) - (words.last().xMin < (R.LeftMargin() + 3.9) * 72 ? 1 : 0));
}

// ---------------------------------------------------------------------------
// Grids

namespace {
// Builds a titled section of rows, a blank line, a section end mark and the title of a second
// section. Each cell is year * 100 + row index, so with up to 100 rows no two cells are alike:
// year 1 ends at 199 and year 2 starts at 200.
void fillGrid(StringList& years, StringList& lines, int nYears, int rows) {
    for (int y = 1; y <= nYears; ++y)
        years.add(QString::number(y));
    lines.add("Income|a|b");
    for (int r = 0; r < rows; ++r) {
        QString line = QStringLiteral("Row%1").arg(r + 1, 3, 10, QLatin1Char('0'));
        for (int y = 1; y <= nYears; ++y)
            line += QStringLiteral("|  %1").arg(y * 100 + r);
        lines.add(line);
    }
    lines.add("");
    lines.add(kGridSectionEnd);
    lines.add("Expenses");
}
}  // namespace

TEST_F(WriterTest, GridOfTwelveYearsTakesThreePages) {
    // Drops whatever the fixture put in the report, so that the pages counted are the grid's
    // alone.
    R.ClearReport();
    StringList years, lines;
    fillGrid(years, lines, 12, 3);
    PrintGridSectionPages(R, &bundle, 1, ptPrintPageFooter, years, lines, "Spreadsheet");
    // Printing uses up its input: each page takes up to five years and their fields, so 12 years
    // go as 5, 5 and 2. The years end up empty and the rows keep only their descriptions.
    EXPECT_EQ(years.count(), 0);
    EXPECT_EQ(lines[1], "Row001");
    EXPECT_EQ(lines[0], "Income");
    // Only fields are removed, not lines: a title, three rows, the blank, the end mark and
    // "Expenses".
    EXPECT_EQ(lines.count(), 7);
    const QString pdf = dir.filePath("grid.pdf");
    rpInstallPdfSink(pdf);
    R.ShowReport();
    ASSERT_EQ(pdfPageCount(pdf), 3);
    const QList<PdfWord> words = pdfWords(pdf);
    // Indexed by page number from 1, so slot 0 stays unused. The page count asserted above keeps
    // the index within the array.
    int yearCols[4] = {0, 0, 0, 0};
    // "Year" and its number are separate words. Text that is not a number converts to 0, so only a
    // real year heading on the same page is counted.
    for (int i = 0; i + 1 < words.size(); ++i)
        if (words[i].text == "Year" && words[i + 1].text.toInt() > 0 && words[i + 1].page == words[i].page)
            ++yearCols[words[i].page];
    EXPECT_EQ(yearCols[1], 5);
    EXPECT_EQ(yearCols[2], 5);
    EXPECT_EQ(yearCols[3], 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Year 11"));
    EXPECT_TRUE(text.contains("Year 12"));
    EXPECT_TRUE(text.contains("1201"));  // year 12 of row 2, leading blanks dropped
    EXPECT_TRUE(text.contains("Prepared By"));
    EXPECT_FALSE(text.contains("GridSectionEnd"));
    EXPECT_TRUE(text.contains("Expenses"));
}

TEST_F(WriterTest, GridEdgeCases) {
    R.ClearReport();
    {   // no years: one page; a title with "|" is cut and still a title
        StringList years, lines{"Title|x|y", "Row|1"};
        PrintGridSectionPages(R, &bundle, 1, ptNotPrintPageFooter, years, lines, "Msg");
        const auto m = memos();
        bool titleFound = false;
        for (const RpMemo& mm : m)
            if (mm.text.startsWith("Title")) {
                titleFound = true;
                EXPECT_TRUE(mm.font.styles & fsBold);
                EXPECT_TRUE(mm.frame.bottom);
            }
        EXPECT_TRUE(titleFound);
    }
    const QString pdf = dir.filePath("grid0.pdf");
    rpInstallPdfSink(pdf);
    R.ShowReport();
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_FALSE(pdfText(pdf).contains("Prepared By"));

    TPropReportRec prr;
    // Starts an empty page, so the check for no memos below concerns this call alone.
    rpNewPage(R);
    PrintGridSectionPage(R, &bundle, prr, "Msg", StringList{"1"}, StringList{});
    EXPECT_TRUE(testMessages().has("cfPrintPrim, OnePageDescDataSL.Count = 0"))
        << testMessages().texts().join(" / ").toStdString();
    EXPECT_TRUE(memos().empty());
}

TEST_F(WriterTest, LongGridGoesOnOnNewPages) {
    R.ClearReport();
    for (TptPrintPageFooter footer : {ptPrintPageFooter, ptNotPrintPageFooter}) {
        StringList years, lines;
        fillGrid(years, lines, 3, 100);
        // A new report for each footer setting; a shared one would add the first run's pages to
        // the second's count.
        TBaseReport W;
        PrintGridSectionPages(W, &bundle, 1, footer, years, lines, "Spreadsheet");
        const QString pdf = dir.filePath(QStringLiteral("long%1.pdf").arg(int(footer)));
        rpInstallPdfSink(pdf);
        W.ShowReport();
        const int pages = pdfPageCount(pdf);
        ASSERT_GE(pages, 2);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains("Spreadsheet Cont."));
        EXPECT_TRUE(text.contains(QRegularExpression("Income[^\\n]* Cont\\.")));
        const QList<PdfWord> words = pdfWords(pdf);
        int next = 1;
        for (const PdfWord& w : words) {
            if (!w.text.startsWith("Row"))
                continue;
            EXPECT_EQ(w.text.mid(3).toInt(), next++);
            // With a footer the rows must end above it; without one they may run down to the
            // bottom of the section.
            const double limit = footer == ptPrintPageFooter ? footerTopPt(words, w.page)
                                                              : (W.TopMargin() + W.SectionBottom()) * 72;
            EXPECT_LT(w.yMax, limit + 1) << w.text.toStdString();
        }
        EXPECT_EQ(next, 101);
        int yearRows = 0;
        for (int i = 0; i + 1 < words.size(); ++i)
            if (words[i].text == "Year" && words[i + 1].text == "1")
                ++yearRows;
        // The year headings are repeated at the top of the grid on each page. With three years
        // "Year 1" occurs once per page, so the two counts must agree.
        EXPECT_EQ(yearRows, pages);
    }
}
