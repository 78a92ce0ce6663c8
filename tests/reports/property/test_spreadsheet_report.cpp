// The spreadsheet report: lines from the print Sheet, chosen years, pages of
// five years, the titles, every row of a section (the last one too) and
// every printed cell against the Sheet, read back with pdftotext -bbox; the
// Spreadsheets page is left as it was.
#include "reports/property/spreadsheet_report.h"

#include "common/text/text_prims.h"
#include "model/mortgage_record.h"
#include "reports/engine/rp_base.h"
#include "reports/writer/print_prim.h"
#include "spreadsheets/sheet.h"
#include "spreadsheets/view/spreadsheet_page.h"
#include "tests/reports/property/print_test_support.h"

#include <algorithm>
#include <map>

namespace {

// One printed line put together from the words of pdftotext: top is the yMin of its first word,
// and text joins the words from left to right with one blank each.
struct PdfLine {
    int page = 0;
    double top = 0;
    QString text;
};

// Sorts by page, then height, then left edge, so the order in which the words arrive does not
// matter. Two words whose tops differ by no more than 1.5 count as level and are ordered by xMin,
// since a label and its figures need not have quite the same top.
QList<PdfLine> pdfLines(const QList<PdfWord>& words) {
    QList<PdfWord> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) {
        if (a.page != b.page)
            return a.page < b.page;
        if (std::abs(a.yMin - b.yMin) > 1.5)
            return a.yMin < b.yMin;
        return a.xMin < b.xMin;
    });
    QList<PdfLine> lines;
    for (const PdfWord& w : sorted) {
        // The top is compared with the line's first word, not with the word before, so a line
        // cannot creep downwards. With a first word at 100.0, a word at 101.4 joins it and one at
        // 101.6 starts a new line.
        if (lines.isEmpty() || lines.last().page != w.page || std::abs(lines.last().top - w.yMin) > 1.5)
            lines << PdfLine{w.page, w.yMin, w.text};
        else
            lines.last().text += QLatin1Char(' ') + w.text;
    }
    return lines;
}

// The text a data row prints as: its label and the cells of the years.
QString printedRow(const SheetRow& row, const QList<int>& years) {
    // simplified() drops the label's indent and doubled blanks, because pdfLines joins words with
    // single blanks and the two strings are compared whole.
    QStringList parts{row.label.simplified()};
    // Years count from 1 and cells from 0. An empty cell leaves no word in the PDF, so it is left
    // out here too: "  Rate" with only "6%" in year 3 gives "Rate 6%" for the years 2 and 3.
    for (int y : years)
        if (!row.cells.value(y - 1).trimmed().isEmpty())
            parts << row.cells.value(y - 1).simplified();
    return parts.join(QLatin1Char(' '));
}

// A heading such as "  Income" has a label but no values and is no data row. Any column may supply
// the value, so a row that starts empty still counts.
bool isDataRow(const SheetRow& row) {
    return !row.label.trimmed().isEmpty() &&
           std::any_of(row.cells.begin(), row.cells.end(), [](const QString& c) { return !c.trimmed().isEmpty(); });
}

class SpreadsheetReportTest : public PropReportTest {
protected:
    // Prints one section (from 0) for the given years (from 1) from the fixture's current go, so a
    // test that needs another property calls useProperty first. The section is laid out into R
    // before ShowReport puts it out.
    QString printPdf(const QString& name, int section, const QList<int>& years) {
        return pdfOf(name, [&] {
            TBaseReport R;
            TPageRec rec;
            PrintSpreadsheetSection(R, section, years, go, rec);
            R.ShowReport();
        });
    }
};

TEST_F(SpreadsheetReportTest, LinesHoldTheChosenYearsOfEverySheetRow) {
    Sheet sheet;
    sheet.headers = SheetHeaders(TSheetPeriod::Year, 8);
    const auto row = [](const QString& label, QStringList cells) {
        SheetRow r;
        r.label = label;
        r.cells = std::move(cells);
        return r;
    };
    const QStringList blank(8, QString());
    // The rows cover a heading, a full row, a blank separator, and rows with gaps at the front, in
    // the middle and at the end.
    sheet.rows = {row(QStringLiteral("  Income"), blank),
                  row(QStringLiteral("  Rent"), {"1", "2", "3", "4", "5", "6", "7", "8"}),
                  row(QStringLiteral("   "), blank),
                  row(QStringLiteral("  Loan"), blank),
                  // No value in year 1 (a fixed period): still a data row.
                  row(QStringLiteral("  Rate"), {"", "", "6%", "", "", "", "7%", ""}),
                  row(QStringLiteral("  Last"), {"a", "b", "", "", "", "", "", ""})};
    // Each chosen year gives one field after a bar, and empty fields at the end are dropped. "
    // Rate" keeps the bar of its empty year 2, so 6% and 7% stay under years 3 and 7, while "
    // Last" ends after "b". The blank row becomes " " followed by a section end, and a further
    // section end closes the list.
    const StringList lines = LoadGridSectionLines(sheet, {2, 3, 7});
    EXPECT_EQ(lines, (StringList{"  Income", "  Rent|2|3|7", " ", kGridSectionEnd, "  Loan", "  Rate||6%|7%",
                                 "  Last|b", kGridSectionEnd}));
}

TEST_F(SpreadsheetReportTest, RowsWithoutAFirstYearValueKeepTheirLaterValues) {
    // An interim ARM's fixed years leave the first cells of its rows empty.
    TProperty p = referenceR4();
    TMortgage& m2 = p.DR.cfMtgArr[2];
    m2.MtgType = TcfMtgType::InterimArmFixedFirst;
    m2.MtgArmFixedYears = 3;
    m2.MtgArmFixedYearsRate = 4.5;
    useProperty(p);
    // Years 1 and 2 lie in the three fixed years, 4 and 5 after them, so a row can have empty
    // fields first and values behind them.
    const QList<int> years{1, 2, 4, 5};
    int found = 0;
    for (int section = 0; section < 8; ++section) {
        const Sheet sheet = BuildPrintSheet(go, section);
        const StringList lines = LoadGridSectionLines(sheet, years);
        for (const SheetRow& r : sheet.rows) {
            // Keeps just the rows that are blank in year 1 but hold a value in some later year.
            if (stBlank(r.label) || !r.cells.value(0).trimmed().isEmpty() || !isDataRow(r))
                continue;
            ++found;
            QString line = r.label;
            for (int y : years)
                line += QLatin1Char('|') + r.cells.value(y - 1);
            // Bars at the end are cut as LoadGridSectionLines cuts them. A row with no value in
            // the four chosen years comes down to its bare label.
            while (line.endsWith(QLatin1Char('|')))
                line.chop(1);
            EXPECT_TRUE(lines.contains(line)) << section << " " << line.toStdString();
        }
    }
    // Without such a row the loops would check nothing and still pass.
    EXPECT_GT(found, 0);
}

TEST_F(SpreadsheetReportTest, ChosenYearsPrintTheirOwnCellsUnderTheirHeaders) {
    // The years have gaps, so a report that printed the first three columns instead of the chosen
    // ones would fail.
    const QList<int> years{2, 3, 7};
    const Sheet sheet = BuildPrintSheet(go, 2);
    ASSERT_FALSE(sheet.rows.empty());
    const QString pdf = printPdf(QStringLiteral("years.pdf"), 2, years);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    QStringList texts;
    for (const PdfLine& l : pdfLines(pdfWords(pdf)))
        texts << l.text;
    // The heading line opens with a "Year" of its own, ahead of the names of the chosen years.
    EXPECT_TRUE(texts.contains(QStringLiteral("Year Year 2 Year 3 Year 7"))) << texts.join('\n').toStdString();
    int data = 0;
    for (const SheetRow& r : sheet.rows)
        if (isDataRow(r)) {
            ++data;
            EXPECT_TRUE(texts.contains(printedRow(r, years))) << printedRow(r, years).toStdString();
        }
    EXPECT_GT(data, 5);
    EXPECT_TRUE(texts.contains(QStringLiteral("Annual Cash Flow Before Tax")));
}

TEST_F(SpreadsheetReportTest, TwelveYearsTakeThreePagesEverySectionEndsWithItsLastRow) {
    QList<int> years;
    for (int y = 1; y <= 12; ++y)
        years << y;
    for (int section = 0; section < 8; ++section) {
        const Sheet sheet = BuildPrintSheet(go, section);
        ASSERT_FALSE(sheet.rows.empty()) << section;
        const QString pdf = printPdf(QStringLiteral("s%1.pdf").arg(section), section, years);
        ASSERT_EQ(pdfPageCount(pdf), 3) << section;
        const QList<PdfLine> lines = pdfLines(pdfWords(pdf));
        // Lines are kept by page, so a row found on page 1 cannot stand in for the same row
        // missing on page 3.
        std::map<int, QStringList> pageTexts;
        for (const PdfLine& l : lines)
            pageTexts[l.page] << l.text;
        // Twelve years at five a page fall into 1 to 5, 6 to 10 and 11 to 12.
        EXPECT_TRUE(pageTexts[1].contains(QStringLiteral("Year Year 1 Year 2 Year 3 Year 4 Year 5")));
        EXPECT_TRUE(pageTexts[3].contains(QStringLiteral("Year Year 11 Year 12"))) << section;
        // The last data row of the Sheet, on each page with that page's years.
        const auto last = std::find_if(sheet.rows.rbegin(), sheet.rows.rend(), isDataRow);
        // The search runs from the bottom and skips trailing blank rows and headings. It must have
        // found a row before last is dereferenced below.
        ASSERT_NE(last, sheet.rows.rend());
        EXPECT_TRUE(pageTexts[1].contains(printedRow(*last, {1, 2, 3, 4, 5})))
            << section << " " << printedRow(*last, {1, 2, 3, 4, 5}).toStdString();
        EXPECT_TRUE(pageTexts[3].contains(printedRow(*last, {11, 12}))) << section;
        for (int page = 1; page <= 3; ++page)
            EXPECT_TRUE(pageTexts[page].contains(QStringLiteral("Prepared By"))) << section << " " << page;
    }
}

TEST_F(SpreadsheetReportTest, TitlesCarryTheCopyAndThePortfolio) {
    struct Case {
        int section;
        const char* copy;
        const char* title;
    };
    // The strings are compared exactly, blanks at the end included: without a copy name section 0
    // ends in one blank and section 2 in two.
    for (const Case c : {Case{0, "", "Investment Summary "}, Case{0, "Actual", "Investment Summary  (Actual)"},
                         Case{2, "", "Annual Cash Flow Before Tax  "}, Case{7, "B", "Return on Investment  (B)"}}) {
        // The title reads the copy name through go from prop, so setting the field is enough and
        // no new projection is needed.
        prop.DR.cfCloneDesc = QString::fromLatin1(c.copy);
        EXPECT_EQ(GetSpreadsheetReportTitle(GetSpreadsheetSectionTitle(c.section), go), QString::fromLatin1(c.title));
    }
    // useProperty replaces prop, so the copy name has to be set again after it.
    useProperty(referenceR3());
    prop.DR.cfCloneDesc = QStringLiteral("Actual");
    EXPECT_EQ(GetSpreadsheetReportTitle(GetSpreadsheetSectionTitle(0), go),
              QStringLiteral("Portfolio Investment Summary  (Actual)"));
    const QString text = pdfText(printPdf(QStringLiteral("owner.pdf"), 0, {1}));
    // The two blanks before the bracket may come back from the PDF as one, so either form passes.
    EXPECT_TRUE(text.contains(QStringLiteral("Portfolio Investment Summary  (Actual)")) ||
                text.contains(QStringLiteral("Portfolio Investment Summary (Actual)")));
}

TEST_F(SpreadsheetReportTest, TheSpreadsheetsPageIsLeftAsItWas) {
    SpreadsheetPageWidget widget;
    SpreadsheetPage& page = *widget.page();
    // The page shows section 1 by month while section 0 is printed by year, so a print that wrote
    // into the page's state would change the section, the headers or the rows.
    page.LoadSpreadGrid(go, 1, TInitSpreadGridHow::InitForViewMonthly);
    // Held by value, so it keeps the rows as they were before the print.
    const Sheet before = page.currentSheet();
    const int shown = page.shownSection();
    printPdf(QStringLiteral("page.pdf"), 0, {1, 2});
    EXPECT_EQ(page.shownSection(), shown);
    EXPECT_EQ(page.currentSheet().headers, before.headers);
    EXPECT_TRUE(page.currentSheet().rows == before.rows);
    // The printed sheet holds years whatever the page shows.
    EXPECT_EQ(BuildPrintSheet(go, 1).headers.value(3), QStringLiteral("Year 1"));
}

}  // namespace
