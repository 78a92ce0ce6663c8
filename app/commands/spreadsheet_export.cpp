/*
 * Writes the spreadsheet section on show to an xlsx file. A click on the page's button finds the
 * page and passes its current sheet on; then come the question, the save dialog, the writing and
 * one closing message. Cancelling the question or the save dialog ends the export silently. The
 * folder handed to the save dialog is kept in a file-level string until the registered reset
 * clears it.
 */
#include "app/commands/spreadsheet_export.h"

#include "app/main_window.h"
#include "app/wiring/main_window_page.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/reset_list.h"
#include "common/ui/file_dialogs.h"
#include "spreadsheets/view/spreadsheet_page.h"
#include "spreadsheets/xlsx_export.h"

#include <QAbstractButton>
#include <QDir>

namespace {

QString g_exportDir;
const ResetRegistration kResets{"spreadsheetExportDir", [] { g_exportDir.clear(); }};

const QString kCaption = QStringLiteral("Export Spreadsheet");

}  // namespace

QString& spreadsheetExportDir() { return g_exportDir; }

void ExportSheet(const Sheet& sheet) {
    const int choice =
        viAskDlg(kCaption, QStringLiteral("You can export the spreadsheet to an Excel \"xlsx\" file."),
                 {QStringLiteral("Select a XLSX file for the export"), QStringLiteral("Cancel")}, 2, viNotBeep);
    if (choice != 1)
        return;
    QString fileName;
    if (!fiSelectSaveFile(QStringLiteral("Select a XLSX file for the export."), QStringLiteral("File (*.xlsx)|*.xlsx"),
                          QStringLiteral("XLSX"), NotForceExt, g_exportDir, fileName))
        return;
    // The result holds a value when the writing failed, and that value is the reason shown to the
    // user. The success notice below is therefore reached only after a complete write.
    if (const auto failure = WriteSheetXlsx(sheet, fileName)) {
        viMsgDlg(kCaption, *failure, {QStringLiteral("&OK")}, 1, viBeep, mtError);
        return;
    }
    viInfo(QStringLiteral("The spreadsheet has been exported to \"%1\".").arg(QDir::toNativeSeparators(fileName)));
}

void ExportSpreadsheet(const TcfTabFm& fm) {
    if (const SpreadsheetPage* page = SpreadsheetPageOf(fm))
        ExportSheet(page->currentSheet());
}

void installSpreadsheetExportCommand(TcfTabFm& fm) {
    if (auto* b = fm.ctrl<QAbstractButton>(QStringLiteral("SpreadsheetExportBtn")))
        QObject::connect(b, &QAbstractButton::clicked, &fm, [&fm] { ExportSpreadsheet(fm); });
}
