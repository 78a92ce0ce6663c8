// Printed sheets as they stand on screen, read back from the PDF
// (pdftotext -bbox) and from a page picture (pdftoppm): the printed
// spreadsheet sections of a sample keep the empty row before each section
// heading, with nothing printed in it, and no row reaches the footer; the
// percents of the annual report's return block and indicators have the
// pages' form, a negative one in parentheses.
#include "analysis/core/apod_view_model.h"
#include "analysis/core/roi_view_model.h"
#include "common/text/money_texts.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "reports/engine/rp_base.h"
#include "reports/property/spreadsheet_report.h"
#include "reports/writer/print_prim.h"
#include "spreadsheets/sheet.h"
#include "tests/reports/property/installed_samples.h"
#include "tests/reports/property/print_test_support.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct PrintedLine {
    int page = 0;
    double top = 0, bottom = 0;
    QString text;
};

// The words of one line of one page, left to right, joined by blanks; lines top to bottom.
QList<PrintedLine> printedLines(const QString& pdf) {
    std::map<std::pair<int, int>, QList<PdfWord>> byLine;
    for (const PdfWord& w : pdfWords(pdf))
        byLine[{w.page, int(std::lround(w.yMin))}].append(w);
    QList<PrintedLine> out;
    for (auto& [key, words] : byLine) {
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        PrintedLine l{key.first, words.first().yMin, words.first().yMax, QString()};
        QStringList texts;
        for (const PdfWord& w : words) {
            texts << w.text;
            l.bottom = std::max(l.bottom, w.yMax);
        }
        l.text = texts.join(QLatin1Char(' '));
        out << l;
    }
    return out;
}

// The cells printed after a label that stands at a line's start or after
// another label's cells, up to the next word that is not a cell; only rows
// whose last cell is a percent.
QStringList cellsAfter(const QList<PrintedLine>& lines, const QString& label) {
    QStringList out;
    for (const PrintedLine& l : lines) {
        const int at = l.text.indexOf(label + QLatin1Char(' '));
        if (at < 0 || (at > 0 && l.text[at - 1] != QLatin1Char(' ')))
            continue;
        QStringList cells;
        for (const QString& w : l.text.mid(at + label.size() + 1).split(QLatin1Char(' '))) {
            if (w.isEmpty() || !(w[0].isDigit() || w[0] == QLatin1Char('(') || w[0] == QLatin1Char('$') ||
                                 w[0] == QLatin1Char('-')))
                break;
            cells << w;
        }
        if (!cells.isEmpty() && cells.last().contains(QLatin1Char('%')))
            out << cells.join(QLatin1Char(' '));
    }
    return out;
}

bool isHeading(const SheetRow& r) {
    return !r.label.trimmed().isEmpty() &&
           std::all_of(r.cells.begin(), r.cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
}

class PrintAsShown : public PropReportTest {
protected:
    bool useSample(const QString& address) {
        for (const TProperty& p : installedSampleProperties())
            if (p.DR.cfAddress == address) {
                useProperty(p);
                return true;
            }
        return false;
    }
    QString printSection(const QString& name, int section, const QList<int>& years) {
        return pdfOf(name, [&] {
            TBaseReport R;
            TPageRec rec;
            PrintSpreadsheetSection(R, section, years, go, rec);
            R.ShowReport();
        });
    }
    // The annual report of year 1 with its return block, as the print dialog runs it.
    QString printYear1(const QString& name) {
        TPropReportChoices c;
        c.AnnualReport = true;
        c.ApodYears = {1};
        c.Annual.ApodROI = c.Annual.ApodROIUseInitialInvestment = true;
        TPropReportFacts f;
        f.Buyer = AnalTypeIsBuyer(prop.DR.cfAnalType);
        f.HidesTaxes = GetAnalHidesTaxes(prop);
        TPropReportContext ctx;
        ctx.GO = &go;
        return pdfOf(name, [&] { EXPECT_TRUE(PrintSelectedReports(PropertyReportPlan(c, f), ctx)); });
    }
};

}  // namespace

TEST_F(PrintAsShown, EverySectionHeadingOfTheSheetsHasItsEmptyRowAndNoRowReachesTheFooter) {
    ASSERT_TRUE(useSample(QStringLiteral("200 Birch (Multi-family)")));
    const QList<int> years{1, 2, 3, 4, 5};
    int headingsChecked = 0;
    for (int section : {1, 2}) {
        SCOPED_TRACE(section);
        const Sheet sheet = BuildPrintSheet(go, section);
        QStringList headings;
        for (const SheetRow& r : sheet.rows)
            if (isHeading(r))
                headings << r.label.simplified();
        ASSERT_GT(headings.size(), 1);
        const QString pdf = printSection(QStringLiteral("sheet%1.pdf").arg(section), section, years);
        const QList<PrintedLine> lines = printedLines(pdf);
        // The line pitch of the grid: the step between two data rows.
        double pitch = 1e9;
        for (int i = 1; i < lines.size(); ++i)
            if (lines[i].page == lines[i - 1].page && lines[i].top > lines[i - 1].top)
                pitch = std::min(pitch, lines[i].top - lines[i - 1].top);
        ASSERT_LT(pitch, 20);
        std::map<int, double> footerTop;  // "Prepared By" on each page
        for (const PrintedLine& l : lines)
            if (l.text.startsWith(QStringLiteral("Prepared By")) && !footerTop.count(l.page))
                footerTop[l.page] = l.top;
        const QImage picture = pdfPageImage(pdf, 1, 72);
        ASSERT_FALSE(picture.isNull());
        for (int i = 1; i < lines.size(); ++i) {
            const PrintedLine& l = lines[i];
            const PrintedLine& above = lines[i - 1];
            const bool isGridHeading = headings.contains(l.text) && headings.indexOf(l.text) > 0;
            if (!isGridHeading || above.page != l.page || above.text.startsWith(QStringLiteral("Year ")))
                continue;
            ++headingsChecked;
            // An empty row between the last row of a section and the next heading.
            EXPECT_GE(l.top - above.top, 1.8 * pitch) << above.text.toStdString() << " / " << l.text.toStdString();
            if (l.page == 1) {
                // Nothing is drawn in it.
                for (int y = int(std::ceil(above.bottom)) + 1; y < int(l.top) - 1; ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        ASSERT_GT(qGray(picture.pixel(x, y)), 200)
                            << "ink at " << x << "," << y << " above " << l.text.toStdString();
            }
        }
        // No grid row reaches the footer.
        for (const PrintedLine& l : lines) {
            if (!footerTop.count(l.page) || l.top >= footerTop[l.page])
                continue;
            EXPECT_LT(l.bottom, footerTop[l.page]) << l.text.toStdString();
        }
        EXPECT_FALSE(footerTop.empty());
    }
    EXPECT_GE(headingsChecked, 3);
}

TEST_F(PrintAsShown, ThePrintedPercentsHaveTheFormOfThePages) {
    // A sample as stored, and the same with a loan dear enough to turn the
    // cash flow negative: its percents print in parentheses, as on the pages.
    struct Case {
        const char* address;
        double interest;  // 0: as stored
    };
    int negatives = 0;
    for (const Case c : {Case{"100 Aspen (Single-family)", 0}, Case{"200 Birch (Multi-family)", 0},
                         Case{"100 Aspen (Single-family)", 14}, Case{"200 Birch (Multi-family)", 16}}) {
        SCOPED_TRACE(testing::Message() << c.address << " at " << c.interest);
        ASSERT_TRUE(useSample(QString::fromLatin1(c.address)));
        if (c.interest > 0) {
            prop.DR.cfMtgArr[1].MtgInterest = c.interest;
            useProperty(prop);
        }
        ApodViewModel apod;
        ASSERT_TRUE(apod.Refresh(go, 1, false));
        RoiViewModel roi;
        roi.Refresh(go, 1, true);
        const QList<PrintedLine> lines = printedLines(printYear1(QStringLiteral("annual%1.pdf").arg(negatives)));
        ASSERT_FALSE(lines.isEmpty());
        const auto expectShown = [&](const QString& label, const QString& shown) {
            if (stFmtStrToDbl(QString(shown).remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('%'))) == 0)
                return;
            // The indicators print two to a line: the label's words, then its cells.
            const QStringList printed = cellsAfter(lines, label);
            ASSERT_EQ(printed.size(), 1) << label.toStdString();
            EXPECT_TRUE(printed[0].split(QLatin1Char(' ')).contains(shown))
                << label.toStdString() << ": printed " << printed[0].toStdString() << ", shown " << shown.toStdString();
            if (shown.startsWith(QLatin1Char('(')))
                ++negatives;
        };
        // The indicators of the APOD page.
        const TPanelView& indicators = apod.panel(ApodViewModel::Indicators);
        for (int line : {0, 2, 3})
            expectShown(indicators.lines[size_t(line)].caption, indicators.lines[size_t(line)].text);
        // The return block of the ROI page.
        const TPanelView& ret = roi.returnPanel();
        for (const auto& [label, line] : {std::pair{"Cash Flow Before Tax", int(RoiViewModel::CashFlowLine)},
                                          std::pair{"+ Principal Reduction", int(RoiViewModel::PrincipalLine)},
                                          std::pair{"= Total Return", int(RoiViewModel::TotalLine)}})
            expectShown(QString::fromLatin1(label), ret.lines[size_t(line)].pct);
    }
    EXPECT_GE(negatives, 2) << "negatives";
}
