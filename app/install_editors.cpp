#include "app/install_editors.h"

#include "app/cf_recs.h"
#include "entry/entry_services.h"
#include "entry/mortgage/ed_mtg_buyer1.h"
#include "entry/mortgage/mortgage_services.h"

void installEntryEditors() {
    // The editors of the other loan kinds come with their own dialogs; until
    // then they open nothing, as before.
    auto others = entryServices().executeMtgEditor;
    entryServices().executeMtgEditor = [others](TMtgEditorKind kind, int mtgNum, TcfDataRec& dr) {
        if (kind == TMtgEditorKind::Buyer1)
            return ExecuteEdMtgBuyer1(dr);
        return others ? others(kind, mtgNum, dr) : false;
    };
    mortgageEditorServices().setAmortTablePrinting = [](bool printing, int years) {
        cfRec.PrintingAmortTable = printing;
        cfRec.PrintingAmortTableYears = years;
    };
}
