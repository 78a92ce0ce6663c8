// The comparison report on a real property file, read back from its PDF:
// the headings and the legend for three and for five properties, the Copy
// row left to the legend, the years of a run each from page 1, sections kept
// whole across pages, every cell inside the printing width; the dialog's
// year picker and its file.
#include "reports/compare_report.h"

#include "analysis/core/comparison_group.h"
#include "analysis/core/comparison_table.h"
#include "common/files/folders.h"
#include "common/ui/images.h"
#include "common/ui/pickers.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_output.h"
#include "reports/writer/print_vars.h"
#include "tests/analysis/core/compare_fixture.h"
#include "tests/reports/engine/engine_test_tools.h"

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QPushButton>
#include <QMap>
#include <QRegularExpression>

namespace {

// The words of each page as lines (words whose tops agree within a point).
QMap<int, QStringList> pageLines(const QString& pdf) {
    // Words are gathered by page first, because positions start again on each page and lines of
    // different pages would otherwise run together.
    QMap<int, QList<PdfWord>> byPage;
    for (const PdfWord& w : pdfWords(pdf))
        byPage[w.page] << w;
    QMap<int, QStringList> out;
    for (auto it = byPage.begin(); it != byPage.end(); ++it) {
        QList<PdfWord> words = it.value();
        // Words whose tops differ by at most a point count as one line and are ordered left to
        // right; other words are ordered by height.
        std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::abs(a.yMin - b.yMin) > 1 ? a.yMin < b.yMin : a.xMin < b.xMin;
        });
        QStringList lines;
        // Starts well above any page, so the first word opens a line and lines.last() below is
        // never asked of an empty list.
        double y = -100;
        for (const PdfWord& w : words) {
            // The top is compared with that of the line's first word, not of the previous word.
            // With a first top of 100.0, a word at 100.6 joins the line and one at 101.2 begins
            // the next.
            if (std::abs(w.yMin - y) > 1) {
                lines << w.text;
                y = w.yMin;
            } else {
                lines.last() += QLatin1Char(' ') + w.text;
            }
        }
        out[it.key()] = lines;
    }
    return out;
}

// Gives the lowest page holding a line that begins with the text, or 0 when none does; pages count
// from 1. Matching only the beginning finds a table row by its label, whatever figures follow it.
int pageOfLine(const QMap<int, QStringList>& pages, const QString& start) {
    for (auto it = pages.begin(); it != pages.end(); ++it)
        for (const QString& l : it.value())
            if (l.startsWith(start))
                return it.key();
    return 0;
}

// Saves properties into a comparison group, rebuilds the group's table for a year and prints it to
// a PDF, either directly with print() or through the dialog with host(). The dialog's callbacks
// write to this object, so a form must not outlive its test.
class CompareReport : public CompareFileTest {
protected:
    void SetUp() override {
        CompareFileTest::SetUp();
        dir = std::make_unique<QTemporaryDir>();
    }
    // Saves n properties and adds them to the group in that order, so "1 Birch Ln" becomes
    // Property 1. The amount differs for each, 21500, 23000, 24500 and so on, which keeps the
    // columns distinguishable. Only the first property receives firstCopy.
    QList<qint64> saveGroup(int n, const QString& firstCopy = QString()) {
        QList<qint64> ids;
        for (int i = 1; i <= n; ++i)
            ids << save(QStringLiteral("%1 Birch Ln").arg(i), 20000 + 1500 * i, TcfAnalType::cfPurchase, true,
                        i == 1 ? firstCopy : QString());
        TGroupRefusals r;
        EXPECT_TRUE(comparisonGroup().AddPropsToGroup(db(), ids, r));
        return ids;
    }
    // The group has to be loaded for the year before the table is built from it. The result is a
    // reference to the one table member, so the next call overwrites what an earlier caller still
    // holds.
    const ComparisonTable& rebuild(int year, bool summary) {
        comparisonGroup().LoadVGApodRecArrForYearWithValidatedProperties(&db(), year, 0, nullptr, {});
        table = BuildComparisonTable(comparisonGroup(), year, summary);
        return table;
    }
    // Prints all the years into one report and shows it once at the end, so they land in a single
    // PDF. The sink must be installed before ShowReport. Each year's table is rebuilt just as that
    // year is printed, since there is only one table to hold it.
    QString print(const QString& name, const QList<int>& years, bool summary) {
        const QString path = dir->filePath(name);
        rpInstallPdfSink(path);
        TBaseReport R;
        for (int y : years)
            PrintComparisonReport(R, &bundle, comparisonGroup(), rebuild(y, summary), y);
        R.ShowReport();
        keepSample(path);
        return path;
    }
    // What the dialog needs from its surroundings, with the calls recorded: yearsBuilt gets each
    // year it asks for, in order, and closings counts the calls made when it closes. Tables built
    // this way have the summary column.
    TComparePrintHost host(const QString& folder, double term = 30) {
        TComparePrintHost h;
        h.settingsFolder = folder;
        h.maxMtgTermYears = term;
        h.bundle = &bundle;
        h.rebuildForYear = [this](int y) -> const ComparisonTable& {
            yearsBuilt << y;
            return rebuild(y, true);
        };
        h.rebuildForSpinYear = [this] { ++closings; };
        h.group = []() -> const ComparisonGroup& { return comparisonGroup(); };
        return h;
    }

    std::unique_ptr<QTemporaryDir> dir;
    TPrintBundle bundle;
    // Holds the table of the latest rebuild, which lets a test compare the printed cells with
    // their source after print() returns.
    ComparisonTable table;
    QList<int> yearsBuilt;
    // Adds up over all dialogs of a test, so a test that opens several sets it back to 0 itself.
    int closings = 0;
};

TEST_F(CompareReport, ThreeWithTheSummaryHeadTheColumnsAndKeepSectionsWhole) {
    saveGroup(3);
    const QString pdf = print(QStringLiteral("three.pdf"), {1}, true);
    const QMap<int, QStringList> pages = pageLines(pdf);
    // Stops here if there is only one page, since the checks of page 2 and of the sections that
    // move would have nothing to read.
    ASSERT_GE(pages.size(), 2);
    const QStringList& first = pages.first();
    EXPECT_TRUE(first.contains(QStringLiteral("Property Comparison Year 1, Page 1"))) << first.join('\n').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("This is a comparison of 3 properties.")));
    // Expected as one line because pageLines joins all words of the same height, however far apart
    // they stand.
    EXPECT_TRUE(first.contains(QStringLiteral(
        "The \"Group\" values above the Indicators are totals The \"Group\" Indicators are averages.")));
    EXPECT_TRUE(first.contains(QStringLiteral("Property 3: 3 Birch Ln, Desc of 3 Birch Ln")));
    EXPECT_TRUE(first.contains(QStringLiteral("Group of 3 Property 1 Property 2 Property 3")));
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("Property 4")));
    // Page 2 repeats the header; every section ends on the page it begins on.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Property Comparison Year 1, Page 2")));
    // pageOfLine reports the first page found, so this shows that the line is on page 1, not that
    // it is missing from page 2.
    EXPECT_EQ(pageOfLine(pages, QStringLiteral("Prepared By")), 1);
    // Each section's heading with the beginning of its last line. "= Total Investment" also begins
    // "= Total Investment Return"; the first match in page order is the one that counts.
    const QList<QPair<QString, QString>> sections{
        {"PRICE", "Escalated Price (EOY)"},
        {"INITIAL INVESTMENT", "= Total Investment"},
        {"ANNUAL CASH FLOW BEFORE TAX", "= Annual Cash Flow Before Tax"},
        {"INDICATORS", "Internal Rate of Return"},
        {"RETURN ON INVESTMENT", "= Total Investment Return"},
        {"RETURN ON INITIAL INVESTMENT", "= Return on Initial Investment"},
        {"RETURN ON ACCUM. INVESTMENT", "= Return on Accum. Investment"}};
    // At least one section must begin after page 1. If all of them fitted on the first page, the
    // comparison below would hold without any page break having been tested.
    bool moved = false;
    for (const auto& s : sections) {
        const int at = pageOfLine(pages, s.first);
        EXPECT_GT(at, 0) << s.first.toStdString();
        // Heading and last line on the same page mean the section was not split. The check above
        // for a page over 0 is needed too, as two missing lines would both give 0 and compare
        // equal.
        EXPECT_EQ(at, pageOfLine(pages, s.second)) << s.first.toStdString();
        moved = moved || at > 1;
    }
    EXPECT_TRUE(moved);
    // The cells as in the table.
    const int noi = table.findRow(QStringLiteral("Net Operating Income"), 1);
    // Slot 0 is the group's column and slots 1 to 3 are the properties, in the order of the
    // headings. The table still holds year 1, the only year printed, so the page is compared with
    // the cells it came from.
    EXPECT_TRUE(pages.first().contains(QStringLiteral("= Net Operating Income %1 %2 %3 %4")
                                           .arg(table.cell(noi, 0), table.cell(noi, 1), table.cell(noi, 2),
                                                table.cell(noi, 3))));
}

// Without the summary the heading line has no group column. The first property's copy name stands
// in its legend line, between the address and the description.
TEST_F(CompareReport, WithoutTheSummaryAndWithACopyTheTableBeginsAtPrice) {
    saveGroup(3, QStringLiteral("Actual"));
    const QString pdf = print(QStringLiteral("copy.pdf"), {1}, false);
    const QStringList first = pageLines(pdf).first();
    EXPECT_TRUE(first.contains(QStringLiteral("Property 1: 1 Birch Ln, Actual, Desc of 1 Birch Ln")));
    const int headings = first.indexOf(QStringLiteral("Property 1 Property 2 Property 3"));
    // indexOf gives -1 when no line equals the heading exactly. Without this stop, the next check
    // would look at the page's first line instead.
    ASSERT_GE(headings, 0) << first.join('\n').toStdString();
    EXPECT_EQ(first.value(headings + 1), QStringLiteral("PRICE"));
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("Copy")));
    EXPECT_FALSE(pdfText(pdf).contains(QStringLiteral("Group of")));
}

TEST_F(CompareReport, FiveWithTheSummaryFitTheWidthAndNameTheFifth) {
    saveGroup(5);
    const QString pdf = print(QStringLiteral("five.pdf"), {1}, true);
    const QStringList first = pageLines(pdf).first();
    EXPECT_TRUE(first.contains(QStringLiteral("Group of 5 Property 1 Property 2 Property 3 Property 4 Property 5")))
        << first.join('\n').toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Property 5: 5 Birch Ln, Desc of 5 Birch Ln")));
    const int gsi = table.findRow(QStringLiteral("Gross Scheduled Income"));
    QStringList cells;
    // Six cells: slot 0 for the group and slots 1 to 5 for the properties. Joined by blanks after
    // the label they must equal the whole printed line, so a cell that is cut, missing or out of
    // order fails.
    for (int slot = 0; slot <= 5; ++slot)
        cells << table.cell(gsi, slot);
    EXPECT_TRUE(first.contains(QStringLiteral("Gross Scheduled Income ") + cells.join(' ')));
    // Letter paper: nothing right of the printing width's edge (0.47 in + 7.56 in).
    const double rightEdge = (8.5 - (8.5 - 7.562) / 2) * 72 + 1;
    // The margin is (8.5 - 7.562) / 2 = 0.469 in, which puts the edge at 8.031 in or 578.2 points;
    // one more point is allowed, giving 579.2.
    double widest = 0;
    for (const PdfWord& w : pdfWords(pdf))
        widest = std::max(widest, w.xMax);
    EXPECT_LE(widest, rightEdge);
    // The lower limit, about 539 points, shows that the columns really reach the right side. A
    // table squeezed into half the page would pass the upper limit alone.
    EXPECT_GT(widest, rightEdge - 40);
}

// The sink is installed before the dialog opens, and the dialog is closed and destroyed before the
// PDF and the picker file are read.
TEST_F(CompareReport, TheDialogPrintsEachChosenYearFromPageOne) {
    saveGroup(3);
    const QString pdf = dir->filePath(QStringLiteral("years.pdf"));
    rpInstallPdfSink(pdf);
    {
        TcfComparePrintForm form(host(dir->path()));
        CheckGroupPicker* picker = form.picker();
        ASSERT_EQ(picker->count(), 30);
        // Item i stands for year i + 1, so items 1 and 4 are years 2 and 5. Every item is set
        // explicitly because the dialog opens with the first one already checked.
        for (int i = 0; i < picker->count(); ++i)
            picker->setChecked(i, i == 1 || i == 4);
        EXPECT_TRUE(form.HandlePrintBtnClick());
        form.reject();
    }
    // Only the chosen years are rebuilt, once each and in ascending order.
    EXPECT_EQ(yearsBuilt, (QList<int>{2, 5}));
    EXPECT_EQ(closings, 1);
    const QString text = pdfText(pdf);
    // The gap between the two halves of the title may come back as several blanks or a line break,
    // hence the loose whitespace.
    static const QRegularExpression title(QStringLiteral("Property Comparison\\s+Year (\\d+), Page (\\d+)"));
    QStringList titles;
    for (auto it = title.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        titles << m.captured(1) + QLatin1Char('/') + m.captured(2);
    }
    // Year and page of each title: two pages for year 2, then two for year 5 with the count
    // starting again at 1.
    EXPECT_EQ(titles, (QStringList{"2/1", "2/2", "5/1", "5/2"}));
    // The choice is kept in the picker file.
    QFile file(dir->filePath(kGroupApodPickerName));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(1).trimmed(), QStringLiteral("Y"));
    EXPECT_EQ(lines.value(0).trimmed(), QStringLiteral("N"));
}

TEST_F(CompareReport, NoYearChosenPrintsNothing) {
    saveGroup(2);
    TcfComparePrintForm form(host(dir->path()));
    for (int i = 0; i < form.picker()->count(); ++i)
        form.picker()->setChecked(i, false);
    // Cleared after the form is built, so the message looked for below can only come from the
    // click.
    testMessages().clear();
    EXPECT_FALSE(form.HandlePrintBtnClick());
    EXPECT_TRUE(testMessages().has(QStringLiteral("You must select at least one year to print")));
    EXPECT_TRUE(yearsBuilt.isEmpty());
    // Looked up before reject(), so it tells that the refused click itself saved no choice.
    EXPECT_FALSE(QFile::exists(dir->filePath(kGroupApodPickerName)));
    form.reject();
}

// The number of items follows the loan term up to a limit of 41, and a term of 0 gives 30. When
// the file leaves no item checked, the first year is checked, so the dialog does not open with
// nothing chosen.
TEST_F(CompareReport, ThePickerOffersTheTermUpToTheProjectionsYears) {
    struct Case {
        double term;
        QByteArray file;  // empty: no file
        int count;
        QList<int> checked;
    };
    // With "N Y N Y" and a term of 15, items 1 and 3 are checked. With a term of 5 the two Y lines
    // are the sixth and seventh, beyond the five items, so nothing is checked from the file and
    // item 0 is taken.
    const Case cases[] = {
        {15, {}, 15, {0}},
        {50, {}, 41, {0}},
        {0, {}, 30, {0}},
        {15, "N\nN\nN\n", 15, {0}},
        {15, "N\nY\nN\nY\n", 15, {1, 3}},
        {5, "N\nN\nN\nN\nN\nY\nY\n", 5, {0}},  // lines beyond the items are ignored
    };
    for (const Case& c : cases) {
        // The term and the file's length name the folder, "term15-6" and "term15-8" for instance,
        // so no case reads the file of another. Two cases with the same term and length would
        // share a folder.
        const QString folder = dir->filePath(QStringLiteral("term%1-%2").arg(c.term).arg(c.file.size()));
        QDir().mkpath(folder);
        if (!c.file.isEmpty()) {
            ASSERT_TRUE(writeFile(folder + QStringLiteral("/") + kGroupApodPickerName, c.file));
        }
        TcfComparePrintForm form(host(folder, c.term));
        EXPECT_EQ(form.picker()->count(), c.count) << c.term;
        // The last item's text equals the count because the items are numbered from 1.
        EXPECT_EQ(form.picker()->itemText(c.count - 1), QString::number(c.count));
        EXPECT_EQ(form.picker()->columns(), 4);
        QList<int> checked;
        for (int i = 0; i < form.picker()->count(); ++i)
            if (form.picker()->isChecked(i))
                checked << i;
        EXPECT_EQ(checked, c.checked) << c.term << " " << c.file.toStdString();
        form.reject();
    }
}

// With no settings folder the dialog keeps five items although the host gives a term of 30, and
// not even the first is checked. The message appears while the form is being built, so the
// messages are cleared before that.
TEST_F(CompareReport, ABlankSettingsPathLeavesTheDesignItems) {
    testMessages().clear();
    TcfComparePrintForm form(host(QStringLiteral("")));
    EXPECT_TRUE(testMessages().has(QStringLiteral("RestorePrinterCtrlStatus, paGetIniFilesPath is blank")));
    EXPECT_EQ(form.picker()->items(), (QStringList{"1", "2", "3", "4", "5"}));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(form.picker()->isChecked(i));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Comparison Report"));
    EXPECT_EQ(form.ctrl<QPushButton>(QStringLiteral("PreviewBtn"))->text(), QStringLiteral("       Preview / PDF / Print"));
    form.reject();
}

}  // namespace

namespace {

// Every button the dialog shows has a caption, but for the picture button
// NewBtn: the "Cancel" picture, which closes the dialog as Close does.
TEST_F(CompareReport, EveryButtonShowsACaptionOrThePictureButtonThatCloses) {
    saveGroup(2);
    // Each button gets a dialog of its own, since the first click closes it. The group is saved
    // once, outside the loop, and serves both.
    for (const char* name : {"NewBtn", "CloseBtn"}) {
        SCOPED_TRACE(name);
        closings = 0;
        TcfComparePrintForm form(host(dir->path()));
        form.show();
        // Lets the pending show and layout events run, so that isVisible() below speaks of a
        // dialog really on screen.
        QApplication::processEvents();
        int shown = 0;
        for (QPushButton* b : form.findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            ++shown;
            if (b->objectName() == QLatin1String("NewBtn")) {
                EXPECT_TRUE(b->text().isEmpty());
                ASSERT_FALSE(b->icon().isNull());
                // Icons cannot be compared directly, so both are drawn at 24 by 24 and their
                // pixels compared.
                const auto picture = [](const QIcon& icon) { return icon.pixmap(QSize(24, 24)).toImage(); };
                EXPECT_EQ(picture(b->icon()), picture(ButtonPictures::icon(QStringLiteral("Cancel"))));
                // Rules out that the two pictures look alike, in which case the match with
                // "Cancel" would prove nothing.
                EXPECT_NE(picture(b->icon()), picture(ButtonPictures::icon(QStringLiteral("Close"))));
            } else {
                EXPECT_FALSE(b->text().trimmed().isEmpty()) << b->objectName().toStdString();
            }
        }
        EXPECT_GE(shown, 4);  // Preview, Close, the picture button, the user's data, the picker's
        QPushButton* button = form.ctrl<QPushButton>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        button->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), int(QDialog::Rejected));
        // One click must run the closing callback exactly once, whichever of the two buttons was
        // used.
        EXPECT_EQ(closings, 1);
    }
}

}  // namespace

namespace {

// A printed figure: its value and the right edge of its last word.
struct PrintedFigure {
    // Signed: a figure in parentheses or with a leading minus is negative, so "($12.00)" is -12.
    double value = 0;
    // In points. The columns are right-aligned, so this edge tells the column whatever the
    // figure's width.
    double right = 0;
};

// The figures of a printed line, left to right: "$1,234.56", "($12.00)",
// "7.11%", "-0.03%" (the percent sign glued or a word of its own).
QList<PrintedFigure> printedFigures(QList<PdfWord> words) {
    // The list is taken by value because it is sorted here, leaving the caller's order alone.
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    // The whole word has to be a figure, so words of a label are passed over. A bare number such
    // as "3" does match and would count as a figure if a label contained one.
    static const QRegularExpression number(QStringLiteral(R"(^[(-]?\$?[\d,]+(\.\d+)?%?\)?$)"));
    QList<PrintedFigure> out;
    for (const PdfWord& w : words) {
        if (number.match(w.text).hasMatch()) {
            QString digits = w.text;
            digits.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
            const bool negative = w.text.startsWith(QLatin1Char('(')) || w.text.startsWith(QLatin1Char('-'));
            out << PrintedFigure{(negative ? -1 : 1) * digits.toDouble(), w.xMax};
        } else if ((w.text == QLatin1String("%") || w.text == QLatin1String("%)")) && !out.isEmpty()) {
            // A percent sign standing apart moves the figure's right edge to its own; otherwise
            // the figure would seem to end left of its column.
            out.last().right = w.xMax;
        }
    }
    return out;
}

// Printed, each property's return blocks add up (the group column's too),
// with a property that hides taxes before and after one that shows them: the
// tax rows are printed, without a figure in the column of the one that hides.
TEST_F(CompareReport, ThePrintedReturnBlocksAddUpForPropertiesThatShowAndHideTaxes) {
    for (const bool firstHides : {true, false}) {
        SCOPED_TRACE(firstHides ? "first hides taxes" : "second hides taxes");
        // The group is shared by the whole test program. Without a fresh one the second round
        // would add its two properties to those of the first, and the columns would no longer be
        // three.
        comparisonGroup() = ComparisonGroup();
        QList<qint64> ids;
        for (int i = 1; i <= 2; ++i) {
            TProperty p = referenceR1();
            p.DR.cfAddress = QStringLiteral("%1 Birch Ln").arg(i);
            // If the rows were printed in whole dollars, their sum could miss the total by far
            // more than the 0.025 allowed at the end.
            p.DR.cfRoundDollars = false;
            p.IR.cfEstGSI = 57000 + 3000 * i;  // a taxable income: a tax every year
            // When firstHides is true, property 1 gets true and property 2 false; when it is
            // false, the two are swapped.
            p.DR.cfAnalHidesTaxes = (i == 1) == firstHides;
            ids << save(p);
        }
        TGroupRefusals refused;
        ASSERT_TRUE(comparisonGroup().AddPropsToGroup(db(), ids, refused));
        const QString pdf = print(firstHides ? QStringLiteral("hides1.pdf") : QStringLiteral("hides2.pdf"), {3}, true);
        const int hidingColumn = firstHides ? 1 : 2;  // 0 is the group column

        // The words of each printed line, in reading order.
        std::map<std::tuple<int, int>, QList<PdfWord>> byLine;
        // Keyed by page, then height, so the map runs through the lines in reading order and a
        // block that goes on overleaf still follows its heading.
        for (const PdfWord& w : pdfWords(pdf))
            byLine[{w.page, int(std::lround(w.yMin))}] << w;
        QList<QPair<QString, QList<PdfWord>>> lines;
        for (auto& [key, words] : byLine) {
            std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
            QStringList texts;
            for (const PdfWord& w : words)
                texts << w.text;
            lines.append({texts.join(QLatin1Char(' ')), words});
        }

        int blocks = 0;
        for (const char* header : {"RETURN ON INVESTMENT", "RETURN ON INITIAL INVESTMENT", "RETURN ON ACCUM. INVESTMENT"}) {
            SCOPED_TRACE(header);
            int at = -1;
            // The line must equal the heading exactly, and the search ends at the first one found.
            for (int i = 0; i < lines.size() && at < 0; ++i)
                if (lines[i].first == QLatin1String(header))
                    at = i;
            ASSERT_GE(at, 0) << pdfText(pdf).toStdString();
            // The other two blocks have a base line directly under the heading, which is not part
            // of the sum and is skipped below.
            const bool hasBase = QByteArray(header) != "RETURN ON INVESTMENT";
            int total = at + 1;
            // The block ends at the first line after the heading that begins with "= "; the rows
            // between the two are what must add up to it.
            while (total < lines.size() && !lines[total].first.startsWith(QLatin1String("= ")))
                ++total;
            ASSERT_LT(total, lines.size());
            const QList<PrintedFigure> totals = printedFigures(lines[total].second);
            ASSERT_EQ(totals.size(), 3) << lines[total].first.toStdString();
            // Finds a figure's column by comparing its right edge with those of the totals, within
            // 2 points. Counting from the left would not do: a tax row has only two figures, and
            // the second may belong to column 1 or 2.
            const auto columnOf = [&](const PrintedFigure& f) {
                for (int c = 0; c < totals.size(); ++c)
                    if (std::abs(totals[c].right - f.right) < 2)
                        return c;
                return -1;
            };
            double sums[3] = {0, 0, 0};
            bool taxRow = false;
            for (int i = at + 1 + (hasBase ? 1 : 0); i < total; ++i) {
                const QList<PrintedFigure> figures = printedFigures(lines[i].second);
                const bool tax = lines[i].first.contains(QStringLiteral("Tax Liability/Savings"));
                taxRow = taxRow || tax;
                EXPECT_EQ(figures.size(), tax ? 2 : 3) << lines[i].first.toStdString();
                for (const PrintedFigure& f : figures) {
                    const int c = columnOf(f);
                    // Must stop here: a figure under no total gives -1, which would index outside
                    // sums.
                    ASSERT_GE(c, 0) << lines[i].first.toStdString();
                    EXPECT_FALSE(tax && c == hidingColumn) << lines[i].first.toStdString();
                    sums[c] += f.value;
                }
            }
            // Makes sure the tax row was printed at all; without it the checks on the hiding
            // column would pass with nothing to look at.
            EXPECT_TRUE(taxRow);
            // Column 0 is the group, so its rows must add up as well. The allowance of 0.025
            // covers the cents lost where each row is rounded for itself.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(sums[c], totals[c].value, 0.025) << lines[total].first.toStdString() << ", column " << c;
            ++blocks;
        }
        EXPECT_EQ(blocks, 3);
    }
}

}  // namespace
