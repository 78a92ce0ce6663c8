// The "Print Reports" dialog with the spreadsheet, rent roll, property
// details and amortization reports chosen: one PDF with their pages in the
// plan's order.
#include "reports/property/print_form.h"

#include "reports/amortization_report.h"
#include "reports/property/property_details_report.h"
#include "tests/reports/property/print_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>

#include <map>

namespace {

// Prints four chosen reports through the real dialog and reads the page order back from the PDF.
// Control passes from the settings files to the form, from the form's Choices() and Facts() to the
// plan, and from PrintSelectedReports() to the pages. The plan is checked on its own before
// printing, so a wrong choice shows up apart from a wrongly printed section. The settings files
// must be written before the form is built with that folder.
class PrintReportsSectionsTest : public PropReportTest {};

TEST_F(PrintReportsSectionsTest, TheFourReportsPrintInOneReportInThePlansOrder) {
    // R4: itemized income (a rent roll), a fixed first and an adjustable second mortgage.
    useProperty(referenceR4());
    const QString folder = dir.filePath(QStringLiteral("IniFiles"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString ini = QStringLiteral("[cfPrintFm]\n");
    // Each saved control gets an explicit 1 or 0, so a default cannot add a section. Keys
    // containing "Edit" get no line at all.
    for (const QString& key : PrintFmSavedControls()) {
        if (key.contains(QStringLiteral("Edit")))
            continue;
        // The last two keys are radio buttons that add no section of their own: the plan below has
        // just the four sections of the check boxes.
        const bool on = key == QLatin1String("SummaryCB") || key == QLatin1String("RentRollMonthsCB") ||
                        key == QLatin1String("PropDetailsCB") || key == QLatin1String("AmortizationScheduleCB") ||
                        key == QLatin1String("BWChartRB") || key == QLatin1String("UseInitialInvestmentRB");
        ini += key + (on ? QStringLiteral("=1\n") : QStringLiteral("=0\n"));
    }
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/") + kPrintFmIniName, ini.toUtf8()));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/") + kSpreadsheetPickerName, QByteArray("Y\nY\n")));

    TPrintFormHost host;
    host.settingsFolder = folder;
    TcfPrintForm form(go, host);
    form.show();
    QApplication::processEvents();
    ASSERT_TRUE(form.box(QStringLiteral("PropDetailsCB"))->isEnabled());
    ASSERT_TRUE(form.box(QStringLiteral("RentRollMonthsCB"))->isEnabled());
    auto* months = form.ctrl<QListWidget>(QStringLiteral("RentRollLB"));
    ASSERT_GE(months->count(), 1);
    // A single checked month is what the one RentRoll entry in the plan and the one rent roll page
    // rest on.
    for (int i = 0; i < months->count(); ++i)
        months->item(i)->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    const QList<TPropReportCall> plan = PropertyReportPlan(form.Choices(), form.Facts());
    QList<TPropReportSection> sections;
    for (const TPropReportCall& c : plan)
        sections << c.Section;
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    ASSERT_EQ(sections, (QList<TPropReportSection>{TPropReportSection::SpreadsheetSection, TPropReportSection::RentRoll,
                                                   TPropReportSection::PropertyDetails,
                                                   TPropReportSection::AmortizationSchedule}));

    bool printed = false;
    const QString pdf = pdfOf(QStringLiteral("four.pdf"), [&] { printed = form.PrintSelectedReports(); });
    form.reject();
    ASSERT_TRUE(printed);
    // The page header message of each page, in page order.
    const QList<PdfWord> words = pdfWords(pdf);
    const int pages = pdfPageCount(pdf);
    std::map<int, QString> text;
    // A space follows each word, the last one too, so a phrase can be searched with a closing
    // space: "Month 1 " does not match "Month 13 ".
    for (const PdfWord& w : words)
        text[w.page] += w.text + QLatin1Char(' ');
    QStringList order;
    // Pages count from 1. The first phrase found names the page, and a page without words gets an
    // empty text from the map and becomes "?".
    for (int p = 1; p <= pages; ++p) {
        const QString& t = text[p];
        if (t.contains(QStringLiteral("Investment Summary")))
            order << QStringLiteral("summary");
        else if (t.contains(QStringLiteral("Rent Roll at Month 1 ")))
            order << QStringLiteral("rent roll");
        else if (t.contains(GetPropertyDetailsTitle() + QLatin1Char(' ')))
            order << QStringLiteral("details");
        else if (t.contains(QStringLiteral("Amortization Schedule ")))
            order << QStringLiteral("amortization");
        else
            order << QStringLiteral("?");
    }
    // The amortization report takes two pages, and the monthly table must be on the second, the
    // last of the PDF.
    EXPECT_EQ(order, (QStringList{"summary", "rent roll", "details", "amortization", "amortization"}))
        << order.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(text[pages].contains(QStringLiteral("Monthly Amortization Table")));
    EXPECT_FALSE(cfRec.PrintingReports);
}

}  // namespace
