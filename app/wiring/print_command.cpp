/*
 * Opens the print dialog on the window's bundle, with the window's actions packed into a host of
 * callbacks, and recalculates the bundle once the dialog's run is over. The callbacks hold the
 * window by reference, so it must outlive the dialog.
 */
#include "app/wiring/print_command.h"

#include "app/main_window.h"
#include "app/user_dialogs.h"
#include "app/wiring/main_window_page.h"
#include "common/ui/list_helpers.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "common/picture/picture_decode.h"
#include "reports/property/print_form.h"
#include "spreadsheets/view/spreadsheet_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QTabWidget>

void ExecutePrintFmForWindow(TcfTabFm& fm) {
    // Both are dereferenced below: FProp for the picture, FGO for the dialog and the spreadsheet
    // reload.
    if (!fm.FGO || !fm.FProp)
        return;
    TPrintFormHost host;
    piDecodePicture(fm.FProp->PropImage, host.propImage);
    host.hideMainForm = [&fm] { fm.hide(); };
    host.showMainFormAgain = [&fm] { fm.ShowMainFormAgain(); };
    host.spreadsheetTabIndex = [&fm] {
        QTabWidget* tc = fm.tabControl(QStringLiteral("SpreadGridTabControl"));
        // A missing tab control counts as the first tab, index 0.
        return tc ? tc->currentIndex() : 0;
    };
    host.reloadSpreadsheet = [&fm](int section) {
        if (SpreadsheetPage* page = SpreadsheetPageOf(fm))
            page->ShowSpreadsheet(*fm.FGO, section);
    };
    host.dataEntryTabIndex = [&fm] {
        QTabWidget* tc = fm.tabControl(QStringLiteral("DataEntryTabControl"));
        return tc ? tc->currentIndex() : 0;
    };
    host.showDataEntryTab = [&fm](int index) {
        if (QTabWidget* tc = fm.tabControl(QStringLiteral("DataEntryTabControl")))
            tcShowAndSelectTab(tc, index);
    };
    host.editUserInfo = [] {
        QString before, after;
        agEditUserInfo(before, after);
    };
    ExecutePrintFm(*fm.FGO, std::move(host));
}

void RunPropertyPrintCommand(TcfTabFm& fm) {
    if (!fm.FGO)
        return;
    ExecutePrintFmForWindow(fm);
    // Runs even when the dialog was skipped for want of FProp, as only FGO is tested here.
    CalcGO(*fm.FGO);
}
