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
#include "tests/spreadsheets/sheet_rows.h"
#include "tests/support/recording_messages.h"
#include "tests/support/scratch_mount.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SpreadsheetExport : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QLatin1Char('/');
    }
    void TearDown() override { fm.reset(); }

    // The window showing the before-tax section of a projected property.
    SpreadsheetPage* showWindow() {
        fm = std::make_unique<TcfTabFm>();
        fm->startSequence = [](TcfTabFm&) {};
        fm->show();
        QCoreApplication::processEvents();
        SpreadsheetPage* page = SpreadsheetPageOf(*fm);
        if (!page)
            return nullptr;
        *fm->FProp = referenceR1();
        modelServices().calcInitialized = [] { return true; };
        modelServices().calcPeriodMonths = [] { return 120; };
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

    testMessages().answer(1);
    SeenFileDialog seen;
    answerFileDialog(folder + QStringLiteral("deals.xlsx"), &seen);
    auto* button = fm->ctrl<QAbstractButton>(QStringLiteral("SpreadsheetExportBtn"));
    ASSERT_NE(button, nullptr);
    button->click();

    const auto& msgs = testMessages().messages();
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
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("plain.XLSX")));
}

TEST_F(SpreadsheetExport, CancelAtTheQuestionOrTheDialogWritesNothing) {
    Sheet s;
    s.headers = {QString(), QStringLiteral("Help"), QStringLiteral(" "), QStringLiteral("Year 1")};
    s.rows.push_back(sheetRow(1, 0, QStringLiteral("= Total"), {QStringLiteral("$5")}));

    testMessages().answer(2);
    ExportSheet(s);
    ASSERT_EQ(testMessages().messages().size(), 1u);

    testMessages().clear();
    testMessages().answer(1);
    answerFileDialog(QString());
    ExportSheet(s);
    EXPECT_EQ(testMessages().messages().size(), 1u);
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(SpreadsheetExport, AFolderRefusingTheFileShowsWhyAndKeepsTheOldFile) {
    ScratchMount disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    const QString target = disk.filePath(QStringLiteral("out.xlsx"));
    {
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
    EXPECT_TRUE(text.startsWith(QStringLiteral("The spreadsheet could not be exported to \"%1\".;;").arg(target)))
        << qPrintable(text);
    EXPECT_EQ(msgs.back().icon, MsgIcon::Error);
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

}  // namespace
