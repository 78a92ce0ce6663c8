#include "app/install_editors.h"

#include "state/cf_recs.h"
#include "entry/entry_services.h"
#include "entry/income/income_services.h"
#include "entry/mortgage/ed_mtg_buyer1.h"
#include "entry/mortgage/mortgage_services.h"
#include "entry/property/ed_deflt.h"
#include "entry/property/ed_discount.h"
#include "entry/property/ed_other.h"
#include "entry/property/ed_prop.h"
#include "entry/property/property_dialog_services.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/person_keyword_dialogs.h"
#include "app/video_help.h"
#include "app/wiring/main_window_page.h"
#include "spreadsheets/view/spreadsheet_page.h"

void installEntryEditors() {
    // The editors of the other loan kinds come with their own dialogs; until
    // then they open nothing, as before.
    auto others = entryServices().executeMtgEditor;
    entryServices().executeMtgEditor = [others](TMtgEditorKind kind, int mtgNum, TcfDataRec& dr) {
        if (kind == TMtgEditorKind::Buyer1)
            return ExecuteEdMtgBuyer1(dr);
        return others ? others(kind, mtgNum, dr) : false;
    };
    // The rent roll's training video; its print dialog comes with the reports.
    incomeEditorServices().showHelpVideo = [](const QString& videoName) { ShowHelpVideo(videoName); };
    mortgageEditorServices().setAmortTablePrinting = [](bool printing, int years) {
        cfRec.PrintingAmortTable = printing;
        cfRec.PrintingAmortTableYears = years;
    };
    // The property set-up dialogs and the pickers they open.
    TWindowTargets& targets = windowTargets();
    targets.ExecuteEdProp = ExecuteEdProp;
    targets.ExecuteEdDeflt = ExecuteEdDeflt;
    targets.ExecuteEdDefltForProp = ExecuteEdDefltForProp;
    targets.ExecuteEdOther = ExecuteEdOther;
    targets.ExecuteEdDiscount = ExecuteEdDiscount;
    propertyDialogServices().editPerson = [](const QString& address, QString& person) {
        return ExecuteEdPerson(address, person);
    };
    propertyDialogServices().editKeyword = [](const QString& address, QString& keyword) {
        return ExecuteEdKeyword(address, keyword);
    };
    // The change handlers' spreadsheet calls go to the window's Spreadsheets page.
    entryServices().saveGridTopRow = [](int section) {
        if (const TcfTabFm* fm = cfTabFm())
            if (SpreadsheetPage* page = SpreadsheetPageOf(*fm))
                page->SaveGridTopRow(section);
    };
    entryServices().showSpreadsheet = [](int section) {
        if (const TcfTabFm* fm = cfTabFm())
            if (SpreadsheetPage* page = SpreadsheetPageOf(*fm))
                page->ShowSpreadsheetSection(section);
    };
}
