/*
 * Carries edits from the shown page into the current property, on to the database, and back again
 * through Undo. Page edits travel through MoveEditsToProp, then the guarded writer, and the marks
 * record that something changed. LoadAndShowProp starts each cycle: it reads the property, takes
 * the snapshot and clears the marks. Saving leaves the snapshot alone, so UndoChanges can write it
 * back and load again. During a page write or an undo write, SavingData is set so that change
 * events are ignored.
 */
#include "entry/edit_session.h"

#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/sqlite_db.h"
#include "database/write_failure.h"
#include "entry/busy_scopes.h"
#include "entry/page_movers.h"
#include "model/calc_entry.h"

// Only SavingData and FFormShown are tested to choose between bound and own records, so a caller
// that binds a record must set all of its pointers. The initializers rely on the member order: the
// own records come before the references to them, and m_state before the writer that receives it.
EditSession::EditSession(TAllObj& ao, EntryPages* pages, std::function<SqliteDb*()> db,
                         const TEntryBindings& bindings)
    : m_ao(ao),
      m_pages(pages ? pages : &m_noPages),
      m_state(bindings.state.SavingData ? bindings.state : TEntryStateRef(m_ownState)),
      m_flags(bindings.flags.FFormShown ? bindings.flags : TEntryFlagsRef(m_ownFlags)),
      m_writer(m_state, std::move(db)),
      m_snapshot(bindings.snapshot ? bindings.snapshot : &m_ownSnapshot) {}

// ---------------------------------------------------------------------------
// Marks

void EditSession::SetPropChanged() {
    m_dataModified = true;
    m_undoEnabled = true;
    m_pages->setUndoControlsEnabled(true);
}

void EditSession::SetImageChanged() {
    m_imageModified = true;
    m_undoEnabled = true;
    m_pages->setUndoControlsEnabled(true);
}

void EditSession::ClearPropChanged() {
    m_dataModified = false;
    m_imageModified = false;
    // Saved changes still differ from the snapshot: Undo can take them back.
    m_undoEnabled = m_savedSinceSnapshot;
    m_pages->setUndoControlsEnabled(m_undoEnabled);
}

// The former value is kept and put back instead of false, so an inner scope that ends does not
// clear SavingData while an outer one is still at work.
EditSession::PropUpdateScope::PropUpdateScope(EditSession& s) : m_s(s), m_saved((*s.m_state.SavingData)) {
    (*m_s.m_state.SavingData) = true;
}

EditSession::PropUpdateScope::~PropUpdateScope() { (*m_s.m_state.SavingData) = m_saved; }

// Any one of these conditions is enough to ignore the event. SavingData is among them because
// parking the focus or filling boxes during a write may raise change events nobody typed.
bool EditSession::IgnoreControlChange() const {
    return !(*m_flags.FFormShown) || (*m_flags.FLoadingEdits) || (*m_flags.FRBClickBlocked) || (*m_state.SavingData) ||
           (*m_flags.FLoadingInputTab);
}

// ---------------------------------------------------------------------------
// Moving

int EditSession::MoveEditsTabIndex(TmvUseTabIndex use) const {
    // The selected and last indexes differ only just after a tab change. Quick analysis has one
    // fixed index whatever is asked for, and the 0 of the Analysis and Other pages is not used, as
    // MoveEditsToProp returns for them.
    const bool selected = use == TmvUseTabIndex::mvUseSelectedTabIndex;
    switch (m_pages->btnNotebookPage()) {
    case TBtnNotebookPage::Entry:
        return selected ? (*m_state.ThisDataEntryNotebookTabIndex) : (*m_state.LastDataEntryNotebookTabIndex);
    case TBtnNotebookPage::FixFlip:
        return selected ? (*m_state.ThisFixFlipNotebookTabIndex) : (*m_state.LastFixFlipNotebookTabIndex);
    case TBtnNotebookPage::QuickAnalysis:
        return 3;
    default:
        return 0;
    }
}

// The tab indexes passed on are the selected ones, even when the page being moved is the one just
// left; that page is named by the separate pageIndex.
TMoveContext EditSession::moveContext() const {
    TMoveContext ctx;
    ctx.btnPage = m_pages->btnNotebookPage();
    ctx.thisDataEntryTabIndex = (*m_state.ThisDataEntryNotebookTabIndex);
    ctx.thisFixFlipTabIndex = (*m_state.ThisFixFlipNotebookTabIndex);
    ctx.expItmTabYear = (*m_flags.FExpItmTabYear);
    return ctx;
}

void EditSession::MoveEditsToProp(int pageIndex) {
    if (!m_ao.Prop)
        return;
    // No input page is shown: the hidden pages hold what they were last
    // filled with (perhaps another property's values, or the values before a
    // slide), and nothing was typed there since.
    const TBtnNotebookPage shown = m_pages->btnNotebookPage();
    if (shown == TBtnNotebookPage::Analysis || shown == TBtnNotebookPage::Other)
        return;
    ::MoveEditsToProp(m_ao, pageIndex, m_pages->readPage(pageIndex), moveContext());
}

void EditSession::MoveEditsToPropAndMarkChanged(TmvUseTabIndex use) {
    MoveEditsToProp(MoveEditsTabIndex(use));
    SetPropChanged();
}

void EditSession::MoveEditsToPropAndRecalc(TmvUseTabIndex use) {
    // The edits go in first because the calculation works on the bundle, not on the boxes.
    MoveEditsToPropAndMarkChanged(use);
    CalcAO(m_ao);
}

// ---------------------------------------------------------------------------
// Writing

TPropWriteStatus EditSession::writeEdits(TmvUseTabIndex use) {
    // The list guard is asked before anything is touched. The guard on the property itself comes
    // after the move, because the edits just moved may supply the address it asks for.
    if (!m_ao.Prop || m_writer.listGuard() != TPropWriteGuard::None)
        return TPropWriteStatus::Skipped;
    PropUpdateScope update(*this);
    // Inside the update scope, so a change event raised by the focus leaving a box is ignored.
    m_pages->parkFocus();
    BusyScope busy;
    MoveEditsToProp(MoveEditsTabIndex(use));
    // A property without an address keeps its edits in memory; only the
    // database write waits. The user is told once a shown property's edits
    // can't be saved that way: they go when another property is selected.
    if (m_writer.guard(*m_ao.Prop) != TPropWriteGuard::None) {
        if (!m_toldNoAddress && IsPropChanged()) {
            m_toldNoAddress = true;
            viInfoNoBeep(QStringLiteral("This property has no address, so its changes can't be saved.;;Give it an "
                                        "address in \"Address and Description\" to keep them. They are lost when "
                                        "another property is selected."));
        }
        return TPropWriteStatus::Skipped;
    }
    const TPropWriteStatus status = m_writer.write(m_ao);
    // Set after a failed write as well as a good one. The property may now differ from the
    // snapshot either way, and only a save, a load or an undo clears the mark.
    SetPropChanged();
    return status;
}

TPropWriteStatus EditSession::WriteEditsToPropAndDB(TmvUseTabIndex use) { return writeEdits(use); }

TPropWriteStatus EditSession::WriteChangedEditsAndRefreshGroup(TmvUseTabIndex use) {
    if (!IsPropChanged())
        return TPropWriteStatus::Skipped;
    const TPropWriteStatus status = WriteEditsToPropAndDB(use);
    for (int slot = 1; slot <= 5; ++slot) {
        // A slot holding 0 is passed over, and the first slot with the current property is enough,
        // since one call shows the grid.
        const qint64 id = m_pages->groupSlot(slot);
        if (id != 0 && id == m_ao.Prop->DR.prID1) {
            if (entryServices().showGroupGrid)
                entryServices().showGroupGrid(m_pages->groupYear(), id, m_pages->groupIncludeSummary());
            break;
        }
    }
    return status;
}

TPropWriteStatus EditSession::WriteEditsAndRecalc(TmvUseTabIndex use) {
    const TPropWriteStatus status = WriteEditsToPropAndDB(use);
    // Runs whatever the write's status, because the edits may have reached the property even when
    // the database was not written.
    CalcAO(m_ao);
    return status;
}

TPropWriteStatus EditSession::WriteEditsAndRecalcIfChanged(TmvUseTabIndex use) {
    return IsPropChanged() ? WriteEditsAndRecalc(use) : TPropWriteStatus::Skipped;
}

bool EditSession::SaveChanges(TmvUseTabIndex use) {
    if (entryServices().stopSliding)
        entryServices().stopSliding();
    PleaseWaitScope wait("Saving Changes");
    // Read before the write, which sets the mark itself; asked afterwards, an unchanged property
    // would look changed and leave Undo enabled.
    const bool changed = IsPropChanged();
    if (WriteEditsAndRecalc(use) == TPropWriteStatus::Failed)
        return false;  // the edits stay in memory and the marks stay set
    // What was saved differs from the snapshot (a reload of the list below
    // takes a new snapshot and forgets it).
    if (changed)
        m_savedSinceSnapshot = true;
    m_pages->checkListOrderAfterSave(*m_ao.Prop, *m_snapshot);
    // Comes after the list check because it derives the Undo state from m_savedSinceSnapshot,
    // which a reload there resets. Without a reload Undo stays enabled after a save of changes.
    ClearPropChanged();
    m_pages->refreshRecalcAndShow();
    return true;
}

bool EditSession::SetPropChangedAndSave(TmvUseTabIndex use) {
    // The mark makes SaveChanges count the save as one of changes, so Undo stays available for a
    // change made directly in the property.
    SetPropChanged();
    return SaveChanges(use);
}

bool EditSession::SaveChangesIfChanged(TmvUseTabIndex use) {
    // Nothing to save counts as success, so a caller can go on with its action.
    if (!IsPropChanged())
        return true;
    m_pages->parkFocus();
    const bool ok = SaveChanges(use);
    // SaveChanges has called stopSliding, so a slide that is still reported as on is begun again.
    if (entryServices().sliding && entryServices().sliding() && entryServices().beginSliding)
        entryServices().beginSliding();
    return ok;
}

bool EditSession::SaveChangesBeforeAction() {
    // Done before the mark is tested, so that a box which reports its change on losing the focus
    // still counts.
    m_pages->parkFocus();
    return SaveChangesIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
}

// Moves no edits and sets no SavingData: the caller must have the property ready and hold off
// change events itself, as SetCashPurchase does with FLoadingEdits.
TPropWriteStatus EditSession::WriteCurrentProp() {
    const TPropWriteStatus status = m_writer.write(m_ao);
    SetPropChanged();
    return status;
}

// ---------------------------------------------------------------------------
// Loading and undo

bool EditSession::LoadAndShowProp(qint64 propID) {
    SqliteDb* conn = db();
    if (!m_ao.Prop || !conn)
        return false;
    const qint64 before = m_ao.Prop->DR.prID1;
    const bool ok = GetPropFromDB(*m_ao.Prop, *conn, propID);
    // The points-amortization fields asked for belong to the property shown.
    if (m_ao.Prop->DR.prID1 != before)
        *m_flags.FForceSellerMtgHistoryValid = false;
    // The snapshot comes first: it resets m_savedSinceSnapshot, from which ClearPropChanged then
    // takes the Undo state. In the other order an earlier save would still enable the controls for
    // a moment.
    SaveUndoSnapshot();
    ClearPropChanged();
    m_pages->refreshRecalcAndShow();
    return ok;
}

// The data and image marks are not touched here; LoadAndShowProp clears them right afterwards.
void EditSession::SaveUndoSnapshot() {
    if (m_ao.Prop)
        m_snapshot->Assign(*m_ao.Prop);
    // A new snapshot is the property as it stands now, photos and all: the
    // photo copy of an earlier one (perhaps of another property) is dropped.
    m_photosTaken = false;
    m_photos.clear();
    m_photosPropID = 0;
    m_savedSinceSnapshot = false;
    m_undoEnabled = false;
    m_toldNoAddress = false;
    m_pages->setUndoControlsEnabled(false);
}

void EditSession::NotePhotosDialogOpening() {
    // A copy already taken for this property is kept, since the rows stored now may include
    // changes made in an earlier opening of the dialog.
    if (!m_ao.Prop || (m_photosTaken && m_photosPropID == m_ao.Prop->DR.prID1))
        return;
    std::vector<TPhotoRow> rows;
    // Read into a local list, so a failed read leaves the held copy and its key unchanged.
    if (readPhotoRows(m_ao.Prop->DR.prID1, rows)) {
        m_photos = std::move(rows);
        m_photosTaken = true;
        m_photosPropID = m_ao.Prop->DR.prID1;
    }
}

void EditSession::HandleUndoClick() {
    if (!m_undoEnabled)
        return;
    m_pages->parkFocus();
    const int answer = viMsgDlg(QStringLiteral("Undo Button Clicked"),
                                QStringLiteral("Do you want to undo all changes since you selected this property?"),
                                {QStringLiteral("&Undo the changes"), QStringLiteral("&Cancel")}, 0, viNotBeep,
                                mtConfirmation);
    if (answer != 1)
        return;
    if (!viYesNoNoBeep(QStringLiteral("Are you sure you want to undo the changes")))
        return;
    UndoChanges();
}

bool EditSession::UndoChanges() {
    if (!m_ao.Prop)
        return false;
    // The guard is asked about the snapshot, as that is what would be written. A property whose
    // address was blanked since its selection can therefore still be written back.
    if (m_writer.guard(*m_snapshot) != TPropWriteGuard::None) {
        // Nothing may be written: the property comes back from the snapshot in memory.
        m_ao.Prop->Assign(*m_snapshot);
        m_savedSinceSnapshot = false;
        ClearPropChanged();
        m_pages->refreshRecalcAndShow();
        return true;
    }
    SqliteDb* conn = db();
    if (!conn)
        return false;
    // A copy, because the load below overwrites the snapshot while the key and values are still
    // needed.
    TProperty restored = *m_snapshot;
    bool written = false;
    {
        PropUpdateScope update(*this);
        // The restored copy takes the place of Prop and shares the other members, so the current
        // property keeps its edits until the write has succeeded.
        TAllObj snapshotBundle(&restored, m_ao.AR, m_ao.YAR, m_ao.RepRes, m_ao.TreeList, m_ao.PropImage);
        // A refused begin or commit is told as well as a refused step.
        written = dbRunWriteTold(*conn, [&] {
            if (!UpdatePropInDB(snapshotBundle, *conn))
                return false;
            // Only rows taken from this very property go back under its key.
            if (m_photosTaken && m_photosPropID == restored.DR.prID1 &&
                !writePhotoRows(restored.DR.prID1, m_photos)) {
                viErrorMsg(QStringLiteral("UndoChanges, the photos could not be written back"));
                return false;
            }
            return true;
        }, true);
    }
    if (!written)
        return false;  // rolled back: the marks and the edits stay
    const qint64 id = restored.DR.prID1;
    // Taken before the load, whose new snapshot drops the photo copy. Putting them back lets a
    // later Undo restore the same photos; rows of another property are not carried over.
    const std::vector<TPhotoRow> photos = m_photos;
    const bool photosTaken = m_photosTaken && m_photosPropID == id;
    LoadAndShowProp(id);
    // The photos stay in the snapshot: the load state is what Undo goes back to.
    if (photosTaken) {
        m_photos = photos;
        m_photosTaken = true;
        m_photosPropID = id;
    }
    ClearPropChanged();
    viPleaseWaitOff();
    return true;
}

bool EditSession::readPhotoRows(qint64 propID, std::vector<TPhotoRow>& rows) const {
    SqliteDb* conn = db();
    if (!conn || propID == 0)
        return false;
    // Sorting by position and then imID gives rows with equal positions a fixed order, in which
    // they are inserted again. The key imID is not kept, so restored photos are new rows.
    SqlStatement st(*conn, SqlText(QStringLiteral("SELECT ImagePos, Image, ImageDesc, WhenAdded, WhenUpdated "
                                                  "FROM imTbl WHERE prTbl1ID = ? ORDER BY ImagePos, imID"),
                                   {SqlValue(propID)}));
    if (!st.isPrepared())
        return false;
    while (st.next()) {
        TPhotoRow r;
        r.ImagePos = st.asInt(QStringLiteral("ImagePos"));
        r.Image = st.asBlob(QStringLiteral("Image"));
        r.ImageDesc = st.asStr(QStringLiteral("ImageDesc"));
        r.WhenAdded = st.asStr(QStringLiteral("WhenAdded"));
        r.WhenUpdated = st.asStr(QStringLiteral("WhenUpdated"));
        rows.push_back(std::move(r));
    }
    // Tells a complete read from one that broke off. A partial list must not be accepted, because
    // writing it back deletes the stored rows first and would lose the rest.
    return !st.failed();
}

// Replaces all photo rows of the property, so an empty list correctly restores one that had none.
// It must run inside the caller's transaction: an insert that fails after the delete is made good
// only by the rollback. The connection must exist, which UndoChanges tests beforehand.
bool EditSession::writePhotoRows(qint64 propID, const std::vector<TPhotoRow>& rows) const {
    SqliteDb* conn = db();
    if (!conn->exec(SqlText(QStringLiteral("DELETE FROM imTbl WHERE prTbl1ID = ?"), {SqlValue(propID)})))
        return false;
    auto textOrNull = [](const QString& s) { return s.isEmpty() ? SqlValue() : SqlValue(s); };
    for (const TPhotoRow& r : rows) {
        const SqlText insert(QStringLiteral("INSERT INTO imTbl (prTbl1ID, ImagePos, Image, ImageDesc, WhenAdded, "
                                            "WhenUpdated) VALUES (?, ?, ?, ?, ?, ?)"),
                             {SqlValue(propID), SqlValue(r.ImagePos),
                              r.Image.isEmpty() ? SqlValue() : SqlValue::blob(r.Image), textOrNull(r.ImageDesc),
                              textOrNull(r.WhenAdded), textOrNull(r.WhenUpdated)});
        if (!conn->exec(insert))
            return false;
    }
    return true;
}
