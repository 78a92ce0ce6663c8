/*
 * Binds each call of the start to the program's own routine for the local check, the property list
 * or the window, and hands out one shared set that callers may overwrite and a reset restores.
 */
#include "app/start_services.h"

#include "app/check_local.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "common/reset_list.h"
#include "database/prop_filter.h"

namespace {

// The program's own routines: the local check, the property list and the
// window refresh.
StartServices programStartServices() {
    StartServices s;
    s.runCheckLocal = [](const QString& pf) { return RunCheckLocal(pf, stAllowCheckTables); };
    s.reloadPropTree = [](TcfTabFm& fm) { ReloadPropTree(fm.PropTree()); };
    s.refreshMainForm = [](TcfTabFm&) { return RefreshMainForm(); };
    s.selectPropTreeItemByID = [](TcfTabFm& fm, qint64 id) { SelectPropTreeItemByID(fm.PropTree(), id); };
    s.loadPropTreeAndSelect = [](TcfTabFm& fm) { LoadPropTreeAndSelect(fm.PropTree(), cfPropFilter); };
    s.selectFirstProp = [](TcfTabFm& fm) {
        // The window is rebuilt after the selection, since it shows the selected item.
        SelectFirstProp(fm.PropTree());
        RefreshMainForm();
    };
    s.setMainFormCaption = [](TcfTabFm&) { SetMainFormCaption(); };
    return s;
}

}  // namespace

StartServices& startServices() {
    // Built on the first call, so a caller during static initialization already finds the calls
    // filled.
    static StartServices s = programStartServices();
    return s;
}

void resetStartServices() { startServices() = programStartServices(); }

void installStartServices() { resetStartServices(); }

namespace {
const ResetRegistration kResets{"startServices", resetStartServices, ResetStage::Services};
}  // namespace
