/*
 * Puts the spreadsheet page over the window's existing tab control and combo box, in place of the
 * window's own grid, and finds it again later by object name.
 */
#include "app/wiring/main_window_page.h"

#include "state/cf_recs.h"
#include "app/main_window.h"
#include "common/cmdline.h"
#include "model/analysis_bundles.h"
#include "spreadsheets/sheet_services.h"
#include "spreadsheets/view/spreadsheet_page.h"

#include <QComboBox>
#include <QTabWidget>

SpreadsheetPage* AttachSpreadsheetPage(TcfTabFm& fm) {
    // Repeated calls return the page already there, so it is created and given its bundle once.
    if (SpreadsheetPage* page = SpreadsheetPageOf(fm))
        return page;
    QTabWidget* tabs = fm.tabControl(QStringLiteral("SpreadGridTabControl"));
    QComboBox* combo = fm.comboBox(QStringLiteral("SpreadsheetMonthlyAnnualCombo"));
    // Both controls are required; without either, nothing is created and the caller gets null.
    if (!tabs || !combo)
        return nullptr;
    auto* page = new SpreadsheetPage(tabs, combo, &fm);
    if (auto* frameGrid = fm.ctrl<QWidget>(QStringLiteral("SpreadGrid")))
        frameGrid->hide();
    page->setBundle(fm.FGO.get());
    // Evaluated at each call, so a later change of cfRec.TestGrid takes effect; the command-line
    // parameter turns it on as well.
    sheetServices().testGrid = [] { return cfRec.TestGrid || syParamExists(QStringLiteral("TestGrid")); };
    return page;
}

SpreadsheetPage* SpreadsheetPageOf(const TcfTabFm& fm) {
    // Searching direct children is enough because the page is created with the window as its
    // parent.
    return fm.findChild<SpreadsheetPage*>(QStringLiteral("SpreadsheetPage"), Qt::FindDirectChildrenOnly);
}
