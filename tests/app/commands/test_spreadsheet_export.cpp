// Exporting the Spreadsheets page's section to an Excel file, on the real
// main window offscreen: the question, the save dialog, the notice.

#include "app/commands/spreadsheet_export.h"

#include "app/main_window.h"
#include "app/wiring/main_window_page.h"
#include "model/model_services.h"
#include "model/property.h"
#include "spreadsheets/view/spreadsheet_page.h"
#include "spreadsheets/xlsx_export.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/model/reference_properties.h"
#include "tests/reports/property/installed_samples.h"
#include "tests/spreadsheets/sheet_rows.h"
#include "tests/support/recording_messages.h"
#include "tests/support/scratch_mount.h"
#include "tests/support/zip_entry.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Runs the export with its question answered in advance and its save dialog driven by
// answerFileDialog, writing into a temporary directory. Tests that need the main window create fm
// themselves; the others call ExportSheet on a small hand-made sheet. Both kinds then check the
// recorded messages and the files left on disk.
class SpreadsheetExport : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test writes to a folder
        // that was never created.
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
    }
    // Destroys the window while the rest of the fixture still exists. For tests that open no
    // window the pointer is null and the reset does nothing.
    void TearDown() override { fm.reset(); }

    // The window showing the before-tax section of a projected property.
    SpreadsheetPage* showWindow() {
        fm = std::make_unique<TcfTabFm>();
        // Replaced by an empty function before show(), so that the window's start sequence does
        // not run in the test.
        fm->startSequence = [](TcfTabFm&) {};
        fm->show();
        QCoreApplication::processEvents();
        // Returns null to the caller when there is no page, because ASSERT macros cannot be used
        // in a function that returns a value.
        SpreadsheetPage* page = SpreadsheetPageOf(*fm);
        if (!page)
            return nullptr;
        *fm->FProp = referenceR1();
        modelServices().calcInitialized = [] { return true; };
        modelServices().calcPeriodMonths = [] { return 120; };
        // Comes last, once the property and the 120-month period are in place for the section to
        // draw on.
        page->ShowSpreadsheet(*fm->FGO, 2);
        return page;
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<TcfTabFm> fm;
};

TEST_F(SpreadsheetExport, TheButtonWritesThePagesSectionAndTellsTheFile) {
    SpreadsheetPage* page = showWindow();
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(page->currentSheet().rows.empty());

    // The answer and the file name must both be set before the click, since the question and the
    // dialog run inside it.
    testMessages().answer(1);
    SeenFileDialog seen;
    answerFileDialog(folder + QStringLiteral("deals.xlsx"), &seen);
    auto* button = fm->ctrl<QAbstractButton>(QStringLiteral("SpreadsheetExportBtn"));
    ASSERT_NE(button, nullptr);
    button->click();

    const auto& msgs = testMessages().messages();
    // The question first, then the notice. A failure or a further question would change the count.
    ASSERT_EQ(msgs.size(), 2u);
    EXPECT_EQ(msgs[0].caption, QStringLiteral("Export Spreadsheet"));
    EXPECT_EQ(msgs[0].text, QStringLiteral("You can export the spreadsheet to an Excel \"xlsx\" file."));
    EXPECT_EQ(msgs[0].buttons,
              (QStringList{QStringLiteral("Select a XLSX file for the export"), QStringLiteral("Cancel")}));
    EXPECT_EQ(msgs[1].text, QStringLiteral("The spreadsheet has been exported to \"%1\".").arg(folder + "deals.xlsx"));
    EXPECT_EQ(seen.title, QStringLiteral("Select a XLSX file for the export."));
    EXPECT_EQ(seen.acceptMode, QFileDialog::AcceptSave);
    EXPECT_TRUE(seen.nameFilter.contains(QStringLiteral("*.xlsx"))) << qPrintable(seen.nameFilter);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("deals.xlsx")));
    EXPECT_EQ(QDir(spreadsheetExportDir()), QDir(folder));  // the next export starts here

    // A name without an extension gets the export's own.
    testMessages().clear();
    testMessages().answer(1);
    answerFileDialog(folder + QStringLiteral("plain"));
    ExportSpreadsheet(*fm);
    // The added extension is in capitals, which matters on a file system that tells case apart.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("plain.XLSX")));
}

// 600 Lakeview's monthly Proceeds tab through the page's Export: the owner's
// history rows are numbers in every month, and "- Historical Cost Recovery
// Taken" holds the recovery it subtracts, as the screen shows it.
TEST_F(SpreadsheetExport, TheOwnersMonthlyProceedsExportTheFiguresShown) {
    fm = std::make_unique<TcfTabFm>();
    fm->startSequence = [](TcfTabFm&) {};
    fm->show();
    QCoreApplication::processEvents();
    SpreadsheetPage* page = SpreadsheetPageOf(*fm);
    ASSERT_NE(page, nullptr);
    bool found = false;
    // Looks the sample up by the start of its address; found keeps the test from going on with the
    // window's initial property.
    for (const TProperty& p : installedSampleProperties())
        if (p.DR.cfAddress.startsWith(QLatin1String("600 Lakeview"))) {
            *fm->FProp = p;
            found = true;
        }
    ASSERT_TRUE(found);
    modelServices().calcInitialized = [] { return true; };
    modelServices().calcPeriodMonths = [] { return 240; };
    // The index is set before the section is shown, and the text check below catches a change in
    // the order of the combo's entries.
    page->monthlyAnnualCombo()->setCurrentIndex(1);  // "Monthly Numbers"
    ASSERT_EQ(page->monthlyAnnualCombo()->currentText(), QStringLiteral("Monthly Numbers"));
    page->ShowSpreadsheet(*fm->FGO, 4);
    const Sheet& sheet = page->currentSheet();
    // The loop further down reads month 12, so there must be at least that many value columns.
    ASSERT_GE(sheet.valueColumnCount(), 12);
    // The screen's headers have three columns before the first month, so month 1 is at index 3.
    ASSERT_TRUE(sheet.headers.value(3).startsWith(QLatin1String("Y 1, M 1"))) << sheet.headers.mid(0, 5).join(QLatin1Char('|')).toStdString();

    testMessages().answer(1);
    answerFileDialog(folder + QStringLiteral("lakeview.xlsx"));
    fm->ctrl<QAbstractButton>(QStringLiteral("SpreadsheetExportBtn"))->click();
    const QString ws = QString::fromUtf8(zipEntry(folder + QStringLiteral("lakeview.xlsx"), "xl/worksheets/sheet1.xml"));
    ASSERT_FALSE(ws.isEmpty());

    const double history = fm->FProp->CO.cfCostRecImprovPersonalCapAddHistory;
    // A figure well away from zero, so that an empty or zero cell cannot pass as the history
    // within the tolerance of 0.5.
    ASSERT_GT(history, 1000);
    // The stored cell of row r (from 0) in month m (from 1), or nothing for a text cell.
    const auto stored = [&](int r, int m) -> std::optional<double> {
        QString col;
        // Turns a column number counted from 1 into letters, last letter first. Month 1 is column
        // 3, "C"; month 12 is 14, "N"; month 25 is 27, which gives "A" twice, "AA". Taking 1 off
        // before dividing is needed because the letters have no zero.
        for (int n = m + 2; n > 0; n = (n - 1) / 26)
            col.prepend(QChar(u'A' + (n - 1) % 26));
        // Row r is found at r + 2: sheet rows count from 1 and the first holds the headers.
        const QRegularExpression cell(QStringLiteral("<c r=\"%1%2\"([^>]*)><v>([^<]*)</v>").arg(col).arg(r + 2));
        const QRegularExpressionMatch match = cell.match(ws);
        // The type t="s" marks a shared string, whose value is an index into the string table.
        // Read as a number it would look like a figure, so it counts as no number at all.
        if (!match.hasMatch() || match.captured(1).contains(QStringLiteral("t=\"s\"")))
            return std::nullopt;
        return match.captured(2).toDouble();
    };
    // The last two labels differ only in their sign, and both expect the same positive figure: the
    // subtracted row shows the amount itself, not its negative.
    const struct {
        const char* label;
        double month1;
    } rows[] = {
        {"+ Historical CR (Personal)", fm->FProp->CO.cfCostRecPersonalHistory},
        {"+ Historical CR (Cap. Add.)", fm->FProp->CO.cfCostRecCapAddHistory},
        {"= Historical Cost Recovery Taken", history},
        {"- Historical Cost Recovery Taken", history},
    };
    for (const auto& row : rows) {
        int r = -1;
        // Labels are trimmed before comparing, so indentation does not matter; if a label occurs
        // twice, the later row is taken.
        for (size_t i = 0; i < sheet.rows.size(); ++i)
            if (sheet.rows[i].label.trimmed() == QLatin1String(row.label))
                r = int(i);
        ASSERT_GE(r, 0) << row.label;
        for (const int m : {1, 2, 12, sheet.valueColumnCount()}) {
            const std::optional<double> v = stored(r, m);
            ASSERT_TRUE(v.has_value()) << row.label << ", month " << m << ": "
                                       << sheet.rows[size_t(r)].cells.value(m - 1).toStdString();
            // The history belongs to month 1 alone and the later months must hold a stored 0, not
            // a blank. With 1234.6 the expected value is 1235, and a cell of either 1234.6 or 1235
            // is accepted.
            EXPECT_NEAR(*v, m == 1 ? std::round(row.month1) : 0.0, 0.5) << row.label << ", month " << m;
        }
    }
}

TEST_F(SpreadsheetExport, CancelAtTheQuestionOrTheDialogWritesNothing) {
    Sheet s;
    s.headers = {QString(), QStringLiteral("Help"), QStringLiteral(" "), QStringLiteral("Year 1")};
    s.rows.push_back(sheetRow(1, 0, QStringLiteral("= Total"), {QStringLiteral("$5")}));

    // Cancels at the question, so that one message is all there is and no save dialog has to be
    // answered.
    testMessages().answer(2);
    ExportSheet(s);
    ASSERT_EQ(testMessages().messages().size(), 1u);

    testMessages().clear();
    testMessages().answer(1);
    // An empty name stands for a cancelled save dialog. The question is again the only message: no
    // notice of success and no error.
    answerFileDialog(QString());
    ExportSheet(s);
    EXPECT_EQ(testMessages().messages().size(), 1u);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(SpreadsheetExport, AFolderRefusingTheFileShowsWhyAndKeepsTheOldFile) {
    // A small disk of its own, so that it can be made read-only. Where mounting is not possible
    // the test is skipped, not failed.
    ScratchMount disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    const QString target = disk.filePath(QStringLiteral("out.xlsx"));
    {
        // The inner block closes the file, which flushes "old" to the disk before it becomes
        // read-only.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    ASSERT_TRUE(disk.setReadOnly(true));
    Sheet s;
    s.headers = {QString(), QStringLiteral("Help"), QStringLiteral(" "), QStringLiteral("Year 1")};
    s.rows.push_back(sheetRow(1, 0, QStringLiteral("= Total"), {QStringLiteral("$5")}));

    testMessages().answers({1, 1});  // export; replace the old file
    answerFileDialog(target);
    ExportSheet(s);
    ASSERT_TRUE(disk.setReadOnly(false));

    const auto& msgs = testMessages().messages();
    ASSERT_FALSE(msgs.empty());
    const QString text = msgs.back().text;
    // Only the start of the text is compared; what follows ";;" is the reason, whose wording is
    // left open.
    EXPECT_TRUE(text.startsWith(QStringLiteral("The spreadsheet could not be exported to \"%1\".;;").arg(target)))
        << qPrintable(text);
    EXPECT_EQ(msgs.back().icon, MsgIcon::Error);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The user agreed to replace the file, but a failed export must leave the old content whole,
    // neither emptied nor partly overwritten.
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

}  // namespace
