/*
 * Supplies the page dispatch and the input pages with records of the window's controls, flags and
 * bundles. InstallWindowHosts stores the functions that build these records, so each request gets
 * the current pointers; installing again just assigns the same functions.
 */
#include "app/wiring/window_hosts.h"

#include "analysis/pages/page_dispatch.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "app/wiring/main_window_page.h"
#include "entry/edit_session.h"
#include "entry/input_pages.h"
#include "spreadsheets/view/spreadsheet_page.h"

namespace {

QObject* controlOf(const QString& name) {
    TcfTabFm* fm = cfTabFm();
    return fm ? fm->control(name) : nullptr;
}

TDispatchWindow dispatchWindow() {
    TDispatchWindow w;
    TcfTabFm* fm = cfTabFm();
    if (!fm)
        return w;
    w.widget = fm;
    w.control = controlOf;
    w.loadingInputTab = &fm->FLoadingInputTab;
    w.userFocusTarget = &fm->FUserFocusTarget;
    w.settingMainTabControlIndex = &fm->FSettingMainTabControlIndex;
    // A window being destroyed still yields a filled record here, with the flag's address for the
    // reader to test. inputPagesWindow differs: it returns an empty record in that case.
    w.destroying = &fm->FDestroyingCFTabsFm;
    w.ao = fm->FAO.get();
    w.go = fm->FGO.get();
    w.includeSummary = [] {
        TcfTabFm* f = cfTabFm();
        return f && f->GetGrIncludeSummaryFromCB();
    };
    return w;
}

// The window with a current property, not being destroyed.
TInputPagesWindow inputPagesWindow() {
    TInputPagesWindow w;
    TcfTabFm* fm = cfTabFm();
    if (!fm || !fm->FProp || !fm->FAO || fm->FDestroyingCFTabsFm)
        return w;
    w.control = controlOf;
    w.prop = fm->FProp.get();
    w.ao = fm->FAO.get();
    w.settingMainTabControlIndex = &fm->FSettingMainTabControlIndex;
    // Without a window entry the field keeps the record's default.
    if (MainWindowEntry* entry = mainWindowEntry())
        w.pointsAmortizationShown = entry->session().flags().FForceSellerMtgHistoryValid;
    return w;
}

}  // namespace

void InstallWindowHosts() {
    TPageDispatchHost& d = pageDispatchHost();
    d.window = dispatchWindow;
    d.ignoreControlChange = [] { return IgnoreControlChange(); };
    d.showSpreadsheetOnWindow = [](TPropGO& go, int section) {
        // Nothing is drawn unless both the window and its attached spreadsheet page are found.
        if (TcfTabFm* fm = cfTabFm())
            if (SpreadsheetPage* page = SpreadsheetPageOf(*fm))
                page->ShowSpreadsheet(go, section);
    };

    TInputPagesHost& in = inputPagesHost();
    in.window = inputPagesWindow;
    in.fitPropertyPhoto = [] { FitPropertyPhoto(); };
}
