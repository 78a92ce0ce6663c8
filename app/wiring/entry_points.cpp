#include "app/wiring/entry_points.h"

#include "state/cf_recs.h"
#include "app/main_window.h"
#include "app/wiring/main_window_entry.h"

// The frame's calls go to the data-entry session of the main window; before
// the window has made its bundles there is no session and they do nothing.

bool SaveChangesBeforeAction(QTreeWidget*) {
    if (MainWindowEntry* e = mainWindowEntry())
        return e->session().SaveChangesBeforeAction();
    return true;
}

bool SaveChangesIfChanged() {
    if (MainWindowEntry* e = mainWindowEntry())
        return e->session().SaveChangesIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
    return true;
}

bool WriteEditsAndRecalcIfChanged(bool useLastTab) {
    if (MainWindowEntry* e = mainWindowEntry())
        return e->session().WriteEditsAndRecalcIfChanged(useLastTab ? TmvUseTabIndex::mvUseLastTabIndex
                                                                    : TmvUseTabIndex::mvUseSelectedTabIndex) !=
               TPropWriteStatus::Failed;
    return true;
}

// The session keeps its snapshot in the window's undo bundle.
void SaveUndoSnapshot(TProperty&, TAllObj&) {
    if (MainWindowEntry* e = mainWindowEntry())
        e->session().SaveUndoSnapshot();
}

void ClearPropChanged() {
    if (MainWindowEntry* e = mainWindowEntry())
        e->session().ClearPropChanged();
}

void SyncYearTrackBars() {
    if (MainWindowEntry* e = mainWindowEntry())
        e->handlers().SyncYearTrackBars();
}

bool IgnoreControlChange() {
    const TcfTabFm* fm = cfTabFm();
    if (!fm)
        return true;
    return !fm->FFormShown || fm->FLoadingEdits || fm->FLoadingInputTab || fm->FRBClickBlocked || cfRec.SavingData;
}
