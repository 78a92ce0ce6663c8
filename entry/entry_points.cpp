/*
 * Judges whether a control's change event comes from the user, by reading the main window's show
 * and load flags and the shared saving mark; the answer changes nothing.
 */
#include "entry/entry_points.h"

#include "app/cf_recs.h"
#include "app/main_window.h"

// The data-entry issues fill these; until then they do nothing.
void SaveChangesBeforeAction(QTreeWidget*) {}
void SaveChangesIfChanged() {}
void WriteEditsAndRecalcIfChanged(bool) {}
void SaveUndoSnapshot(TProperty&, TAllObj&) {}
void ClearPropChanged() {}
void SyncYearTrackBars() {}

bool IgnoreControlChange() {
    const TcfTabFm* fm = cfTabFm();
    if (!fm)
        return true;
    return !fm->FFormShown || fm->FLoadingEdits || fm->FLoadingInputTab || fm->FRBClickBlocked || cfRec.SavingData;
}
