#pragma once
// EditSession: the changed marks, the write of a page's edits into the
// property and the database, saving, and the undo snapshot of the main
// window's current property.
//
// The session works on the window's bundle (its Prop is the current
// property) and reaches the window only through EntryPages and the seam of
// entry/entry_services.h. It includes no widget header.
//
// Marks: FDataIsModified / FImageIsModified mean that the property differs
// from its undo snapshot; the edits themselves reach the database at every
// page change. A save clears the marks but keeps the snapshot (Undo goes back
// to the property as it was selected), so the Undo controls are enabled
// exactly while the property differs from the snapshot: while a mark is set,
// or after a save of changes until the next snapshot.
//
// Every write of the current property goes through the one guarded writer.
// A failed database write keeps the marks and the edits in memory and is
// never followed by a clearing of the marks or a reload of the list.

#include "entry/busy_scopes.h"
#include "entry/entry_pages.h"
#include "entry/entry_services.h"
#include "entry/entry_state.h"
#include "entry/guarded_writer.h"
#include "model/analysis_bundles.h"
#include "model/property.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

class SqliteDb;

// Where the session's state lives. Unset pointers: records of the session's
// own (tests, tools); the main window points them at its state record, its
// own fields and its undo bundle's property.
struct TEntryBindings {
    TEntryStateRef state;
    TEntryFlagsRef flags;
    TProperty* snapshot = nullptr;
};

// One stored photo row of the property (imTbl), as read.
struct TPhotoRow {
    int ImagePos = 0;
    QByteArray Image;
    QString ImageDesc;
    QString WhenAdded;    // stored texts, written back as they were
    QString WhenUpdated;
};

class EditSession {
public:
    // ao: the window's bundle (Prop is the current property). pages may be
    // null (no window). db: the connection; empty uses the main connection.
    EditSession(TAllObj& ao, EntryPages* pages, std::function<SqliteDb*()> db = {},
                const TEntryBindings& bindings = {});

    TProperty& prop() { return *m_ao.Prop; }
    TAllObj& bundle() { return m_ao; }
    EntryPages& pages() { return *m_pages; }
    TEntryStateRef& state() { return m_state; }
    TEntryFlagsRef& flags() { return m_flags; }
    const GuardedPropWriter& writer() const { return m_writer; }
    SqliteDb* db() const { return m_writer.db(); }

    // --- marks --------------------------------------------------------------
    void SetPropChanged();
    void SetImageChanged();
    void ClearPropChanged();
    bool IsPropChanged() const { return m_dataModified || m_imageModified; }
    bool DataIsModified() const { return m_dataModified; }
    bool ImageIsModified() const { return m_imageModified; }
    // The property differs from its undo snapshot: the Undo controls are enabled.
    bool UndoControlsEnabled() const { return m_undoEnabled; }

    // --- the update bracket ---------------------------------------------------
    // BeginPropUpdate / EndPropUpdate as a scope: SavingData and the absolute
    // busy state for its life.
    class PropUpdateScope {
    public:
        explicit PropUpdateScope(EditSession& s);
        ~PropUpdateScope();
        PropUpdateScope(const PropUpdateScope&) = delete;
        PropUpdateScope& operator=(const PropUpdateScope&) = delete;

    private:
        AbsBusyScope m_busy;
        EditSession& m_s;
        bool m_saved;
    };

    // True when a change event must be ignored (the program's own change).
    bool IgnoreControlChange() const;

    // --- moving and writing --------------------------------------------------
    // GetMoveEditsTabIndex.
    int MoveEditsTabIndex(TmvUseTabIndex use) const;
    // MoveEditsToProp of the page that Use names, read from the window.
    // Nothing while the analysis or the no-property page is shown: no input
    // page is in view, and the hidden ones may hold stale values.
    void MoveEditsToProp(int pageIndex);
    void MoveEditsToPropAndMarkChanged(TmvUseTabIndex use);
    void MoveEditsToPropAndRecalc(TmvUseTabIndex use);

    // Skipped under the list guards; with a blank address the edits reach the
    // property and only the database write is skipped.
    TPropWriteStatus WriteEditsToPropAndDB(TmvUseTabIndex use);
    TPropWriteStatus WriteChangedEditsAndRefreshGroup(TmvUseTabIndex use);
    TPropWriteStatus WriteEditsAndRecalc(TmvUseTabIndex use);
    TPropWriteStatus WriteEditsAndRecalcIfChanged(TmvUseTabIndex use);
    // "Saving Changes". False when the write failed (marks kept, nothing reloaded).
    bool SaveChanges(TmvUseTabIndex use);
    bool SetPropChangedAndSave(TmvUseTabIndex use);
    bool SaveChangesIfChanged(TmvUseTabIndex use);
    bool SaveChangesBeforeAction();
    // A write of the current property outside the page moves (the cash-purchase
    // box, the mortgage editors): guarded, then marked changed.
    TPropWriteStatus WriteCurrentProp();

    // --- loading and undo ----------------------------------------------------
    // Reads the property of the key into the bundle, takes the snapshot,
    // clears the marks and refreshes the window. False when it cannot be read.
    bool LoadAndShowProp(qint64 propID);
    void SaveUndoSnapshot();
    const TProperty& Snapshot() const { return *m_snapshot; }
    // The photos dialog is about to open: the first time after a load, the
    // property's photo rows join the snapshot.
    void NotePhotosDialogOpening();
    bool SnapshotHasPhotos() const { return m_photosTaken; }
    const std::vector<TPhotoRow>& SnapshotPhotos() const { return m_photos; }
    // The Undo button and menu item.
    void HandleUndoClick();
    // Writes the snapshot back (row, loans and the photos it holds, in one
    // transaction) and reads the property again. Under a guard the property
    // is restored from the snapshot in memory. False when the write failed.
    bool UndoChanges();

private:
    TMoveContext moveContext() const;
    TPropWriteStatus writeEdits(TmvUseTabIndex use);
    bool readPhotoRows(qint64 propID, std::vector<TPhotoRow>& rows) const;
    bool writePhotoRows(qint64 propID, const std::vector<TPhotoRow>& rows) const;

    TAllObj& m_ao;
    EntryPages m_noPages;
    EntryPages* m_pages;
    TEntryState m_ownState;
    TEntryFlags m_ownFlags;
    TEntryStateRef m_state;
    TEntryFlagsRef m_flags;
    GuardedPropWriter m_writer;
    bool m_dataModified = false;
    bool m_imageModified = false;
    bool m_undoEnabled = false;
    bool m_savedSinceSnapshot = false;  // changes were saved since the snapshot was taken
    bool m_toldNoAddress = false;       // since the snapshot: edits a blank address keeps from the file were told
    TProperty m_ownSnapshot;
    TProperty* m_snapshot;
    bool m_photosTaken = false;
    qint64 m_photosPropID = 0;  // the property the photo rows were taken from
    std::vector<TPhotoRow> m_photos;
};
