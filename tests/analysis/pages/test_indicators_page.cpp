// The Indicators page on the program's real main window: the memo and chart
// of each indicator, the buttons an analysis type offers, the IRR and NPV
// memos, the print-out through the PDF sink, and no indicator checked.
#include "charts/chart_view.h"
#include "analysis/pages/indicators_page.h"
#include "common/services.h"
#include "common/ui/memo_helpers.h"
#include "reports/engine/print_sl.h"
#include "reports/engine/rp_output.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/model/reference_properties.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

namespace {

// The text of a PDF and its page count, read with poppler's tools.
QString runTool(const QString& tool, const QStringList& args) {
    // Waits up to 30 seconds for the tool. A tool that can't start and one that runs over the
    // limit both give an empty string, so callers see missing text and no error; the exit code
    // isn't looked at.
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
// The "-" argument sends the text to standard output, which is what runTool collects, and
// "-layout" keeps each printed line on a line of its own.
QString pdfText(const QString& path) { return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}); }
int pdfPageCount(const QString& path) {
    // Takes the number after the six characters of "Pages:", so "Pages:   3" gives 3. Without such
    // a line, or when the tool gave no output, the count is 0.
    for (const QString& line : runTool(QStringLiteral("pdfinfo"), {path}).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// Puts a purchase property with a known address on the window for each test. A test may swap the
// property with use(), then draws the page with check() and reads the result with memo().
class IndicatorsPageTest : public MainWindowPageTest {
protected:
    void SetUp() override {
        // The inherited set-up comes first because use() already writes through fm.
        MainWindowPageTest::SetUp();
        use(purchaseFixture());
        // The print test raises this position to 8, so it is set here again and no test depends on
        // which one ran before.
        cfRec.TrackbarPos = 2;
    }
    void use(const TProperty& p) {
        fm->FProp->Assign(p);
        // Written after Assign, which would otherwise overwrite them. The print test expects
        // exactly these two texts, joined by a comma, as its heading.
        fm->FProp->DR.cfAddress = QStringLiteral("12 Oak St");
        fm->FProp->DR.cfCSZ = QStringLiteral("Springfield IL 62701");
    }
    QRadioButton* rb(const char* name) { return fm->ctrl<QRadioButton>(QString::fromLatin1(name)); }
    QStringList memo() { return meLines(fm->ctrl<QPlainTextEdit>(QStringLiteral("IndicatorsMemo"))); }
    // Selects the indicator before drawing, since the draw works from the button that is checked
    // at that moment. Annual or raw stays as the test left it.
    void check(const char* name) {
        rb(name)->setChecked(true);
        showAnalysisPage(4);
        ShowDataAnalysisTab();
    }
};

// Runs through the indicators that have one value a year and checks heading, value format, labels
// and chart against the same case text.
TEST_F(IndicatorsPageTest, EachYearArrayIndicatorListsTenYearsWithItsSign) {
    struct Case {
        const char* button;
        const char* text;
        bool percent;
    };
    const Case cases[] = {
        {"rbCapRate", "Cap Rate", true},
        {"rbGRM", "Gross Rent Multiplier", false},
        {"rbCashOnCash", "Cash on Cash", true},
        {"rbDCR", "Debt Coverage Ratio", false},
        {"rbDefaultRatio", "Default Ratio (Break Even)", true},  // a percent, as on APOD and the sheets
        {"rbReturnOnGrossEquity", "Return on Gross Equity", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        check(c.button);
        const QStringList lines = memo();
        // One heading and ten years make 11 lines. This has to stop the test, because the lines
        // are then read by index up to 10.
        ASSERT_EQ(lines.size(), 11);
        EXPECT_EQ(lines[0], QStringLiteral("Year      %1").arg(c.text));
        EXPECT_TRUE(lines[1].startsWith("01           "));
        EXPECT_TRUE(lines[10].startsWith("10           "));
        // Compares both ways: a percent indicator needs the sign on all ten lines, and a plain
        // ratio must not have it on a single one.
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(lines[k].endsWith('%'), c.percent) << lines[k].toStdString();
        EXPECT_EQ(GetSelectedIndicatorsRgItem(), c.text);
        EXPECT_EQ(fm->ctrl<QLabel>(QStringLiteral("IndicatorsLBRG"))->text(), QStringLiteral(" Annual %1 ").arg(c.text));
        QChartView* chart = fm->ctrl<QChartView>(QStringLiteral("IndicatorsChart"));
        EXPECT_EQ(ChartFooterTitle(chart), QStringLiteral("%1 over 10 years.").arg(c.text));
        // value(0) gives null for a chart without series and the cast gives null for another
        // series type, so the check below covers both.
        auto* line = qobject_cast<QLineSeries*>(chart->chart()->series().value(0));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->count(), 10);
        // Passes only when the raw button is hidden. isHidden() reads the button's own state, so
        // the answer doesn't depend on the window being on screen.
        EXPECT_FALSE(rb("IndicatorsRawRB")->isHidden() == false);
    }
    // The value buttons stay a group of their own.
    EXPECT_TRUE(rb("IndicatorsAnnualRB")->isChecked());
    // Two radio buttons checked at once are possible only when they belong to different groups; in
    // one exclusive group the indicator would have unchecked "Annual".
    EXPECT_TRUE(rb("rbReturnOnGrossEquity")->isChecked());
}

// Checks a button that the property may not offer and expects the draw to move the choice to Cap
// Rate when it is hidden. A button that is still offered keeps its check, as in the "no taxes, IRR
// before tax" case.
TEST_F(IndicatorsPageTest, AHiddenIndicatorNeverStaysChecked) {
    struct Case {
        const char* what;
        TProperty prop;
        const char* checked;
        const char* shown;  // the button that ends up checked
        bool irrBT, afterTax;
    };
    TProperty noTaxes = purchaseFixture();
    noTaxes.DR.cfAnalHidesTaxes = true;
    const Case cases[] = {
        {"owner, NPV", referenceR3(), "rbNpvAfterTax", "rbCapRate", false, false},
        {"owner, IRR before tax", referenceR3(), "rbIrrBeforeTax", "rbCapRate", false, false},
        {"no taxes, IRR after tax", noTaxes, "rbIrrAfterTax", "rbCapRate", true, false},
        {"no taxes, NPV", noTaxes, "rbNpvAfterTax", "rbCapRate", true, false},
        {"no taxes, IRR before tax", noTaxes, "rbIrrBeforeTax", "rbIrrBeforeTax", true, false},
        {"buyer, NPV", purchaseFixture(), "rbNpvAfterTax", "rbNpvAfterTax", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The property has to be in place before check() draws the page, because it decides which
        // buttons are offered.
        use(c.prop);
        check(c.checked);
        EXPECT_TRUE(rb(c.shown)->isChecked());
        EXPECT_EQ(rb("rbIrrBeforeTax")->isHidden() == false, c.irrBT);
        // IRR after tax and NPV share one expected value, as the two are offered or hidden
        // together.
        EXPECT_EQ(rb("rbIrrAfterTax")->isHidden() == false, c.afterTax);
        EXPECT_EQ(rb("rbNpvAfterTax")->isHidden() == false, c.afterTax);
        // The block on button clicks must be lifted after each draw, also when the draw itself
        // moved the check.
        EXPECT_FALSE(fm->FRBClickBlocked);
    }
    use(referenceR3());
    check("rbCashOnCash");
    EXPECT_EQ(rb("rbCashOnCash")->text(), "Cash on Original Cash");
}

TEST_F(IndicatorsPageTest, IrrAndNpvMemosByAnnualOrRawValues) {
    // Set after SetUp, since the Assign inside use() would replace it. The 8 comes back as "8.00%"
    // in the memo.
    fm->FProp->DR.cfNpvDiscountRate = 8;
    check("rbNpvAfterTax");
    QStringList lines = memo();
    // A rate line, a heading and ten years make at least 12 lines.
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[0], "Discount Rate 8.00%");
    EXPECT_EQ(lines[1], "Year      NPV After Tax");
    EXPECT_TRUE(rb("IndicatorsRawRB")->isHidden() == false);

    rb("IndicatorsRawRB")->setChecked(true);
    ShowIndicatorsTab();
    lines = memo();
    EXPECT_EQ(lines[0], "Discount Rate 8.00%");
    // Raw values come as one block for each year, so ten separator lines replace the single annual
    // heading.
    EXPECT_EQ(lines.filter(QStringLiteral("----- Year ")).size(), 10);
    EXPECT_FALSE(lines.contains("Year      NPV After Tax"));

    // "Raw" is still checked from the step above, so the IRR memo is expected in blocks straight
    // away.
    check("rbIrrBeforeTax");
    lines = memo();
    EXPECT_EQ(lines.filter(QStringLiteral("----- Year ")).size(), 10);
    rb("IndicatorsAnnualRB")->setChecked(true);
    ShowIndicatorsTab();
    lines = memo();
    // IRR has no discount rate line, which leaves the heading and ten years.
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "Year      IRR Before Tax");
    EXPECT_TRUE(lines[10].startsWith("10")) << lines[10].toStdString();
}

// Drops blank lines and squeezes runs of spaces to one, so that the memo's columns and the PDF's
// layout can be compared as plain text.
QStringList simplified(const QStringList& lines) {
    QStringList out;
    for (const QString& l : lines)
        if (!l.trimmed().isEmpty())
            out << l.simplified();
    return out;
}

TEST_F(IndicatorsPageTest, PrintingGivesTheMemoLinesOverAsManyPagesAsNeeded) {
    installPrintSL();
    QTemporaryDir dir;
    struct Case {
        int trackPos;
        bool raw;
        bool manyPages;
    };
    // The first case must fit on one page; raw values at position 8 must run over to more.
    for (const Case& c : {Case{2, false, false}, Case{8, true, true}}) {
        SCOPED_TRACE(c.trackPos);
        cfRec.TrackbarPos = c.trackPos;
        // Chosen before check(), so that the one draw there already uses it.
        rb(c.raw ? "IndicatorsRawRB" : "IndicatorsAnnualRB")->setChecked(true);
        check("rbIrrAfterTax");
        // Each case has its own file name, so the check that the file exists can't be met by the
        // PDF of the case before.
        const QString path = dir.filePath(QStringLiteral("ind%1.pdf").arg(c.trackPos));
        rpInstallPdfSink(path);
        // The page's own Print button.
        auto* print = fm->ctrl<QPushButton>(QStringLiteral("IndicatorsPrintBtn"));
        ASSERT_NE(print, nullptr);
        print->click();
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(pdfPageCount(path) > 1, c.manyPages);
        QStringList printed = simplified(pdfText(path).split('\n'));
        const QStringList shown = simplified(memo());
        ASSERT_FALSE(printed.isEmpty());
        // Takes the heading off the list, leaving the memo lines and page furniture for the
        // comparison. The check above keeps takeFirst from running on an empty list.
        EXPECT_EQ(printed.takeFirst(), "12 Oak St, Springfield IL 62701");
        // Every memo line once, in order (page furniture aside).
        int at = 0;
        // Moves on only when a printed line equals the next expected one. With A, B expected and
        // A, "Page 1", B printed, the index goes 1, 1, 2; a missing line holds it there and the
        // final count falls short.
        for (const QString& l : printed)
            if (at < shown.size() && l == shown[at])
                ++at;
        EXPECT_EQ(at, shown.size()) << printed.mid(0, 15).join("|").toStdString() << "\n"
                                    << shown.mid(0, 15).join("|").toStdString();
    }
}

TEST_F(IndicatorsPageTest, NoIndicatorCheckedKeepsTheMemoAndOpensTopicZero) {
    check("rbGRM");
    const QStringList before = memo();
    auto* group = fm->findChild<QButtonGroup*>(QStringLiteral("IndicatorsButtonGroup"));
    ASSERT_NE(group, nullptr);
    // An exclusive group doesn't let its checked button be unchecked, so the state without a
    // choice can only be made after this.
    group->setExclusive(false);
    rb("rbGRM")->setChecked(false);
    ShowIndicatorsTab();
    // With no button checked the label shows this fixed fallback text, while the memo keeps the
    // lines of the last draw.
    EXPECT_EQ(fm->ctrl<QLabel>(QStringLiteral("IndicatorsLBRG"))->text(), " Annual GetSelectedIndicatorsRgItem ");
    EXPECT_EQ(memo(), before);
    // Starts at -1 so that a call with topic 0 can be told from no call at all.
    int topic = -1;
    commonServices().upward.showHelpNum = [&](int n) { topic = n; };
    ShowIndicatorsHelp();
    EXPECT_EQ(topic, 0);
    // The help topic follows the button checked now; the test asks for no redraw in between.
    rb("rbDCR")->setChecked(true);
    ShowIndicatorsHelp();
    EXPECT_EQ(topic, 235);
}

}  // namespace
