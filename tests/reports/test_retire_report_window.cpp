// The retirement report from the program's real main window, offscreen: a
// plan tab's "Print Retire Report" button opens the dialog (installed by the
// program's own editor installation), whose preview prints the plan shown
// with the very lines of the tab's rich text; the window is hidden meanwhile
// and comes back, and the tab's chart keeps its look.

#include "analysis/retire/retire_page.h"
#include "app/handlers/window_targets.h"
#include "app/install_editors.h"
#include "common/files/user_settings.h"
#include "reports/engine/rp_output.h"
#include "reports/retire_report.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/reports/engine/engine_test_tools.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

namespace {

// Each test starts from a fixed property and four saved retirement inputs, and ends with the
// process-wide sink, window targets and last results reset, so no test sees what another left
// behind.
class RetireReportWindowTest : public MainWindowPageTest {
protected:
    void SetUp() override {
        MainWindowPageTest::SetUp();
        installEntryEditors();
        fm->FProp->Assign(purchaseFixture());
        fm->FProp->DR.cfAddress = QStringLiteral("12 Oak St");
        // The inputs go in as saved settings keyed by edit name, in display form with dollar sign
        // and commas; the tests do not type them into the controls.
        const QString s = QString::fromLatin1(RetireIniSection);
        usWriteStr(s, QStringLiteral("retCurrentAgeEdit"), QStringLiteral("40"));
        usWriteStr(s, QStringLiteral("retRetirementAgeEdit"), QStringLiteral("67"));
        usWriteStr(s, QStringLiteral("retDollarsToRetireEdit"), QStringLiteral("$1,000,000"));
        usWriteStr(s, QStringLiteral("retInvestingDollarsEdit"), QStringLiteral("$250,000"));
    }
    // Resets the shared state first and runs the base teardown last, the reverse of SetUp.
    // printFromTab leaves its sink installed, so the clearing has to happen here.
    void TearDown() override {
        reportServices().outputSink = {};
        resetWindowTargets();
        resetLastRetireResults();
        MainWindowPageTest::TearDown();
    }
    void showRetire(int tab) {
        select("RetireTabControl", tab);
        showAnalysisPage(6);
        ShowDataAnalysisTab();
    }
    // True as soon as one line series has visible points. Series of other kinds fail the cast and
    // are skipped, and a chart without line series gives false.
    bool pointsShown(const char* chart) {
        for (QAbstractSeries* s : fm->ctrl<QChartView>(QString::fromLatin1(chart))->chart()->series())
            if (auto* l = qobject_cast<QLineSeries*>(s); l && l->pointsVisible())
                return true;
        return false;
    }
    // Clicks the tab's print button; the dialog previews once into a PDF and closes.
    QString printFromTab(const char* button, const QString& name, bool& windowHidden) {
        const QString pdf = dir.filePath(name);
        rpInstallPdfSink(pdf);
        // Has to be registered before the print button is clicked: the dialog is modal, so the
        // click returns only after this handler has run and closed it.
        whenModalOfClass<TcfRetirePrintForm>([&](TcfRetirePrintForm* f) {
            // Sampled while the dialog is open. The caller starts the flag at false, so a dialog
            // that never appears fails its check.
            windowHidden = !fm->isVisible();
            f->ctrl<QLineEdit>(QStringLiteral("ClientNameEdit"))->setText(QStringLiteral("Robin Vale"));
            EXPECT_TRUE(f->PreviewBtnClick());
            f->ctrl<QPushButton>(QStringLiteral("CloseBtn"))->click();
        });
        fm->ctrl<QPushButton>(QString::fromLatin1(button))->click();
        keepSample(pdf);
        return pdf;
    }
    QTemporaryDir dir;
};

TEST_F(RetireReportWindowTest, EachPlanTabPrintsItsOwnTextsAndChart) {
    struct Case {
        int tab;
        const char* button;
        const char* rich;
        const char* chart;
        const char* pointsBox;
    };
    for (const Case& c : {Case{1, "retPrintPHReportBtn", "retPHRichEdit", "retPHChart", "retPHShowPointsCB"},
                          Case{2, "retPrintPSReportBtn", "retPSRichEdit", "retPSChart", "retPSShowPointsCB"}}) {
        showRetire(c.tab);
        // Points must be off before printing, or the check after it could not tell an untouched
        // chart from a changed one.
        ASSERT_FALSE(fm->ctrl<QCheckBox>(QString::fromLatin1(c.pointsBox))->isChecked());
        ASSERT_FALSE(pointsShown(c.chart));
        const QStringList screen = fm->ctrl<QTextEdit>(QString::fromLatin1(c.rich))->toPlainText().split(QLatin1Char('\n'));
        ASSERT_GT(screen.size(), 10);

        bool hidden = false;
        const QString pdf = printFromTab(c.button, QStringLiteral("window%1.pdf").arg(c.tab), hidden);
        EXPECT_TRUE(hidden) << c.tab;
        EXPECT_TRUE(fm->isVisible()) << c.tab;
        ASSERT_EQ(pdfPageCount(pdf), 1) << c.tab;
        // Collapses line breaks and runs of blanks to single blanks. The screen lines get the same
        // treatment below, so "    Age: 40" would be looked up as "Age: 40".
        const QString text = pdfText(pdf).simplified();
        EXPECT_TRUE(text.startsWith(RetireReportTitle(c.tab))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Prepared for: Robin Vale"))) << text.toStdString();
        int listing = 0;
        for (const QString& line : screen) {
            // Only lines with a four-blank indent and a ": " count as listing lines; headings and
            // prose are passed over.
            if (!line.startsWith(QStringLiteral("    ")) || !line.contains(QStringLiteral(": ")))
                continue;
            ++listing;
            EXPECT_TRUE(text.contains(line.simplified())) << c.tab << ": " << line.toStdString();
        }
        // Without this minimum, a layout change that made the loop skip every line would still
        // pass.
        EXPECT_GE(listing, 12) << c.tab;
        // The bottom line's words, in order, wherever it wraps.
        const QString bottom = c.tab == 1 ? lastRetireResults().purchaseHold.bottomLine
                                          : lastRetireResults().purchaseSell.bottomLine;
        ASSERT_FALSE(bottom.isEmpty());
        EXPECT_TRUE(screen.contains(bottom));
        int from = 0;
        for (const QString& w : bottom.split(QLatin1Char(' '))) {
            const int at = text.indexOf(w, from);
            EXPECT_GE(at, 0) << w.toStdString();
            // A missing word gives -1, and the maximum then keeps the last good position, so the
            // words after it are still searched in order.
            from = std::max(from, at);
        }
        // The report drew its own chart with points; the tab's chart is as it was.
        EXPECT_FALSE(pointsShown(c.chart)) << c.tab;
        // These flags live in a shared record, so printing has to leave them off for the screen
        // drawing that follows.
        EXPECT_FALSE(cfRec.PrintingChartShowHidePoints);
        EXPECT_FALSE(cfRec.PrintingReports);
    }
}

}  // namespace
