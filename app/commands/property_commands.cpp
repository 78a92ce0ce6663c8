/*
 * Adds, copies, renumbers and deletes properties, and keeps the stored rows, the property list,
 * its filter and the current property in step. The add, copy and delete commands first get the
 * window with its bundles and stop while CloudReadOnly is set. Copies and deletions are then
 * written through RunOneChange, so a failed step leaves no half-made change, and the list is
 * loaded again on the row that matters. Copies at one address are told apart by CloneDesc and
 * ordered by CloneIndex. Rollback covers only the database, so the code puts the property and
 * filter in memory back itself.
 */
#include "app/commands/property_commands.h"
#include "app/commands/one_change.h"

#include "app/handlers/window_targets.h"
#include "app/help_view.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_filter_ui.h"
#include "app/prop_tree.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "common/files/user_settings.h"
#include "common/forms/form_sizes.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/prop_filter.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/write_failure.h"
#include "entry/busy_scopes.h"
#include "entry/edit_session.h"
#include "entry/entry_services.h"
#include "model/analysis_bundles.h"
#include "model/calendar.h"
#include "model/property.h"
#include "state/cf_recs.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <exception>
#include <functional>

namespace {

const QString kNewPropertyNoticeKey = QStringLiteral("AddNewProperty");

// The window with its bundles, or nullptr.
TcfTabFm* window() {
    // FProp and FAO are both tested here, so callers may use them without testing again.
    TcfTabFm* fm = cfTabFm();
    return fm && fm->FProp && fm->FAO ? fm : nullptr;
}

SqliteDb& mainDb() { return dbObj().main(); }

// These two types skip the defaults dialog when a property is added and get the notice about the
// new property instead.
bool skipsDefaults(TcfAnalType t) { return t == TcfAnalType::cfFixFlip || t == TcfAnalType::cfQuickAnalysis; }

// SavingData and FAdding for the span of writing a new row and reloading the list on it.
class AddingScope {
public:
    // Both flags are dropped by the destructor, so an early return or an exception cannot leave
    // them set. They go to false and not to their earlier values, so scopes must not be nested:
    // the inner one would clear the flags of the outer one.
    explicit AddingScope(TcfTabFm& fm) : m_fm(fm) {
        cfRec.SavingData = true;
        m_fm.FAdding = true;
    }
    ~AddingScope() {
        cfRec.SavingData = false;
        m_fm.FAdding = false;
    }
    // A copy would clear the flags when it is destroyed, while the original is still at work.
    AddingScope(const AddingScope&) = delete;
    AddingScope& operator=(const AddingScope&) = delete;

private:
    TcfTabFm& m_fm;
};

// The list filter as it was, to put back when a new row could not be written.
struct SavedFilter {
    // The copy is taken when the object is made, so it must be made before letFilterShow can
    // change the filter.
    TcfPropFilter filter = cfPropFilter;
};

void showFilter(TcfTabFm& fm) {
    ShowPropFilter(cfPropFilter, fm.comboBox(QStringLiteral("PropTypeSelCombo")),
                   fm.comboBox(QStringLiteral("AnalTypeSelCombo")), fm.ctrl<QWidget>(QStringLiteral("PersonSelCombo")),
                   fm.ctrl<QWidget>(QStringLiteral("KeywordSelCombo")));
}

// A property the list's filter would hide switches the filter to its analysis type.
void letFilterShow(TcfTabFm& fm, const TcfDataRec& dr) {
    if (PropPassesFilter(dr, cfPropFilter))
        return;
    SetPropFilterFromAnalType(dr.cfAnalType, cfPropFilter, fm.comboBox(QStringLiteral("PropTypeSelCombo")),
                              fm.comboBox(QStringLiteral("AnalTypeSelCombo")),
                              fm.ctrl<QWidget>(QStringLiteral("PersonSelCombo")),
                              fm.ctrl<QWidget>(QStringLiteral("KeywordSelCombo")));
}

void restoreFilter(TcfTabFm& fm, const SavedFilter& saved) {
    // An unchanged filter leaves the combo boxes untouched.
    if (cfPropFilter == saved.filter)
        return;
    cfPropFilter = saved.filter;
    showFilter(fm);
}

QTreeWidgetItem* firstSelectedItem(QTreeWidget* tree) {
    if (!tree)
        return nullptr;
    const QList<QTreeWidgetItem*> sel = tree->selectedItems();
    if (sel.isEmpty())
        return nullptr;
    QTreeWidgetItem* current = tree->currentItem();
    // The current item need not be selected, since Ctrl can take it out of the selection. It is
    // preferred when it is selected; otherwise the first selected item stands in.
    return current && current->isSelected() ? current : sel.first();
}

// A selection made with Ctrl or Shift does not load the property: the
// command works on the item the user selected, so it is made current first.
void makeSelectedCurrent(TcfTabFm& fm, QTreeWidgetItem* item) {
    const qint64 id = GetItemPropID(item);
    // An item without a key, or one whose property is already loaded, needs no loading.
    if (id != 0 && id != fm.FProp->DR.prID1)
        ShowPropByID(id);
}

// Puts the copy fields of one row; a missing row changes nothing.
bool putCloneFields(SqliteDb& db, qint64 id, const QString& routine, const QString* desc, const int* index) {
    DbRow row;
    if (!dbOpenSchemaTable(db, row, kPrTbl1Def))
        return false;
    // Counted as success, so a row that has gone does not roll back the whole transaction around
    // this call.
    if (!LocatePr1ID(row, id))
        return true;
    if (!dbSetEditOK(row, routine))
        return false;
    // A null pointer means that the column keeps its value. A blank text or a zero is a value and
    // is written.
    if (desc)
        row.put(QStringLiteral("CloneDesc"), SqlValue(*desc));
    if (index)
        row.put(QStringLiteral("CloneIndex"), SqlValue(*index));
    return dbTryPostOK(row, routine);
}

bool cloneDescExists(SqliteDb& db, const QString& address, const QString& desc) {
    // NOCASE makes "Main" and "MAIN" equal, and IFNULL lets a row without a description count as
    // one with an empty description. Both arguments are first brought to the form in which texts
    // are stored, so that they compare with the column on equal terms.
    SqlStatement q(db, SqlText(QStringLiteral("SELECT 1 FROM prTbl1 WHERE Address = ? COLLATE NOCASE AND "
                                              "IFNULL(CloneDesc, '') = ? COLLATE NOCASE LIMIT 1"),
                               {SqlValue(dbStoredTextForm(address)), SqlValue(dbStoredTextForm(desc))}));
    return q.next();
}

// The address of a row; false when there is no row with the key.
bool addressOfRow(SqliteDb& db, qint64 id, QString& address) {
    // A null address comes back as empty text, so false means only that the row is missing.
    SqlStatement q(db, SqlText(QStringLiteral("SELECT IFNULL(Address, '') AS Address FROM prTbl1 WHERE pr1ID = ?"),
                               {SqlValue(id)}));
    if (!q.next())
        return false;
    address = q.asStr(QStringLiteral("Address"));
    return true;
}

void showNewPropertyNotice() {
    usAskNotShowAgain(
        kNewPropertyNoticeKey, QStringLiteral("New Property Added"),
        QStringLiteral("The new property has been added.;;To enter data on the new property,;click the "
                       "\"Data Entry\" button at the top of the screen.;;To view analyzed data on the new "
                       "property,;click the \"Data Analysis\" button at the top of the screen.;;For help "
                       "with data entry and analysis,;click Help button at the upper-right of the "
                       "screen.;;"));
}

void firstEntryPages(TcfTabFm& fm) {
    for (const char* name : {"DataEntryTabControl", "SelectSlideTabControl"})
        if (QTabWidget* tc = fm.tabControl(QString::fromLatin1(name)))
            tc->setCurrentIndex(0);
}

// Copying to a new address: the copy's "Address and Description", then the
// new row with the source's loans (no pictures) in one transaction.
void copyToNewAddress(TcfTabFm& fm, QTreeWidget* tree) {
    RefreshRecalcAndShow();
    // Pending edits are written before the copy is taken from FProp. If that fails, nothing has
    // been changed for the copy yet.
    if (!WriteEditsAndRecalcIfChanged(false))
        return;
    // The dialog works on a separate object, so cancelling it leaves the current property as it
    // was.
    TProperty copy;
    copy.Assign(*fm.FProp);
    copy.DR.cfAddress.clear();
    copy.DR.cfCSZ.clear();
    // The lone row at the new address is no copy of anything yet.
    copy.DR.cfCloneDesc.clear();
    copy.DR.cfCloneIndex = 0;
    // A missing dialog target counts as a cancel.
    if (!windowTargets().ExecuteEdProp || !windowTargets().ExecuteEdProp(copy))
        return;
    // No property is stored without an address.
    if (stBlank(copy.DR.cfAddress)) {
        viInfoNoBeep(QStringLiteral("The address can't be blank."));
        return;
    }
    // Kept for two uses: its key finds the loans to copy, and its data goes back into FProp if the
    // copy fails. It must be filled before the copy is assigned to FProp below.
    TProperty source;
    source.Assign(*fm.FProp);
    const qint64 sourceID = source.DR.prID1;
    const SavedFilter savedFilter;
    // AddNewPropToDB is handed only the window's bundle, so the data of the new row has to be in
    // the window's property first.
    fm.FProp->Assign(copy);
    viPleaseWait(QStringLiteral("Copying property"));
    letFilterShow(fm, fm.FProp->DR);
    qint64 newID = 0;
    bool ok = false;
    {
        AddingScope adding(fm);
        SqliteDb& db = mainDb();
        // The first step sets newID and the second stores the loans under it, so their order
        // matters. If the loans fail, the new property row is rolled back as well.
        ok = RunOneChange(db, QStringLiteral("The property could not be copied."), [&] {
            return AddNewPropToDB(*fm.FAO, db, newID) &&
                   AddMortgagesToDbByPropID(db, sourceID, db, newID, fm.FProp->DR.cfAnalType);
        });
        viPleaseWaitOff();
        if (ok) {
            LoadPropTreeAndLocate(tree, newID, cfPropFilter);
        } else {
            // The rollback does not reach memory, so the property and the filter are put back by
            // hand.
            fm.FProp->Assign(source);
            restoreFilter(fm, savedFilter);
        }
    }
    viPleaseWaitOff();
    RefreshMainForm();
    ClearPropChanged();
}

// Copying under the selected address: a new description, the copy, the list
// on the new copy; a copy made from a copy renumbers the copies.
void copyUnderSelectedAddress(TcfTabFm& fm, QTreeWidget* tree, bool fromCopy) {
    QString desc;
    // Asked before anything is written, so a cancel leaves no trace.
    if (!AskCloneDesc(fm.FProp->DR.cfAddress, desc))
        return;
    qint64 newID = 0;
    {
        AddingScope adding(fm);
        // Returning here ends the scope, which clears the two adding flags.
        if (!CopyPropUnderAddress(QString(), desc, newID))
            return;
        LoadPropTreeAndLocate(tree, newID, cfPropFilter);
    }
    // The reload has put the list on the new copy, so the selected item leads to the parent whose
    // copies are numbered. This comes after the adding scope has ended.
    if (fromCopy)
        RenumberCopies(firstSelectedItem(tree));
}

// The copy's help: the video or the written topic.
void copyHelp(int topic) { AskVideoOrWrittenHelp(QStringLiteral("qaAddingProperties"), topic); }

}  // namespace

// --- Adding --------------------------------------------------------------------------

void HandleNewBtnClick(QTreeWidget* tree) {
    TcfTabFm* fm = window();
    if (!fm || CloudReadOnly)
        return;
    firstEntryPages(*fm);
    TProperty newProp;
    // The new property starts with the person and keyword the list is filtered by. An empty filter
    // leaves the defaults.
    if (!PropFilterIsEmpty(cfPropFilter)) {
        newProp.DR.cfPersonID = cfPropFilter.pfPersonID;
        newProp.DR.cfKeywordID = cfPropFilter.pfKeywordID;
    }
    // A missing target counts as a cancel. A cancel skips the whole block below but still
    // refreshes the window.
    const bool confirmed = windowTargets().ExecuteEdProp && windowTargets().ExecuteEdProp(newProp);
    bool added = false;
    if (confirmed) {
        if (!skipsDefaults(newProp.DR.cfAnalType) && windowTargets().ExecuteEdDefltForProp)
            windowTargets().ExecuteEdDefltForProp(newProp);
        viPleaseWait(QStringLiteral("Adding new property"));
        // Read before the current property is cleared, because after a failure the list goes back
        // to this key.
        const qint64 previousID = fm->FProp->DR.prID1;
        // Taken before letFilterShow, which may switch the filter to the new property's type.
        const SavedFilter savedFilter;
        // The change mark goes first, so that edits of the old property are not taken for changes
        // of the new one.
        ClearPropChanged();
        ClearCurrentProperty();
        fm->FProp->Assign(newProp);
        TprVars.SelectedAnalType = newProp.DR.cfAnalType;
        letFilterShow(*fm, fm->FProp->DR);
        AddingScope adding(*fm);
        qint64 newID = 0;
        QString reason;
        try {
            // Messages of the write are held so that the user gets a single one. The first held
            // message becomes the reason, or the exception's text if one was thrown.
            DbHeldMessages held;
            added = AddNewPropToDB(*fm->FAO, mainDb(), newID);
            held.release();
            if (!added && !held.held().empty())
                reason = held.held().front().text;
        } catch (const std::exception& e) {
            added = false;
            reason = QString::fromUtf8(e.what());
        }
        if (added) {
            LoadPropTreeAndLocate(tree, newID, cfPropFilter);
        } else {
            // Removes the 7 characters of the prefix, so "Error: Disk full" is shown as "Disk
            // full" under the heading below.
            if (reason.startsWith(QStringLiteral("Error: ")))
                reason.remove(0, 7);
            viExceptionMsg(QStringLiteral("Could not add new property") +
                           (reason.isEmpty() ? QString() : QStringLiteral(";;") + reason));
            // Nothing was written: the list shows what it showed before.
            restoreFilter(*fm, savedFilter);
            LoadPropTreeAndLocate(tree, previousID, cfPropFilter);
        }
    }
    cfRec.SavingData = false;
    fm->FAdding = false;
    viPleaseWaitOff();
    // Only fix and flip and quick analysis get the notice, and only after the row was really
    // written.
    if (added && skipsDefaults(newProp.DR.cfAnalType))
        showNewPropertyNotice();
    RefreshMainForm();
    ClearPropChanged();
}

// --- Copying ---------------------------------------------------------------------------

void HandleCopyBtnClick(QTreeWidget* tree) {
    TcfTabFm* fm = window();
    if (!fm || CloudReadOnly)
        return;
    // Copying works on exactly one property, so both an empty and a multiple selection end here.
    if (GetSelectedPropCount(tree) != 1) {
        viInfo(QStringLiteral("Please select just one property."));
        return;
    }
    QTreeWidgetItem* item = firstSelectedItem(tree);
    if (!item) {
        viInfo(QStringLiteral("Selected Item is nil."));
        return;
    }
    // With no record in the list there is nothing to copy, so the command adds a property instead.
    if (GetPropTreeRecordCount() == 0) {
        HandleNewBtnClick(tree);
        return;
    }
    // The copy routines read the window's current property and not the item, so the selected item
    // has to be loaded first.
    makeSelectedCurrent(*fm, item);
    const QString address = GetItemAddress(item);
    const QString cloneDesc = GetItemCloneDesc(item);
    const QString copyTo = QStringLiteral("Copy to a new address");
    const QString copyUnder = QStringLiteral("Copy under the selected address");
    // A top-level item without children is a lone property, and only that can become an
    // Actual/Proforma pair. An item that has copies, or is one, gets the shorter question without
    // that choice, so the answer numbers differ: Help is 4 here and 3 below.
    if (!item->parent() && item->childCount() == 0) {
        const int r = DialogMac(QStringLiteral("Copy Selected Property"),
                                QStringLiteral("\"") + address + QStringLiteral("\" is selected.;;") +
                                    QStringLiteral("There are three ways to copy this property."),
                                mtConfirmation,
                                {copyTo, copyUnder, QStringLiteral("Create an Actual/Proforma pair"),
                                 QStringLiteral("Help"), QStringLiteral("Cancel")},
                                0, viBeep);
        switch (r) {
        case 1:
            copyToNewAddress(*fm, tree);
            break;
        case 2:
            copyUnderSelectedAddress(*fm, tree, false);
            break;
        case 3:
            CreateActualProformaPair(tree);
            break;
        case 4:
            copyHelp(CopyWithCopiesHelpTopic);
            break;
        default:
            break;
        }
    } else {
        const bool isCopy = item->parent() != nullptr;
        // A copy shares its address with others, so its description is added to the name: address
        // "A" with description "Proforma" is shown as "A, Proforma".
        const QString named = isCopy ? QStringLiteral("%1, %2").arg(address, cloneDesc) : address;
        const int r =
            DialogMac(QStringLiteral("Create a Copy"),
                      QStringLiteral("\"") + named + QStringLiteral("\" is selected.;;") +
                          QStringLiteral("There are two ways to copy this property"),
                      mtConfirmation, {copyTo, copyUnder, QStringLiteral("Help"), QStringLiteral("Cancel")}, 0, viBeep);
        switch (r) {
        case 1:
            copyToNewAddress(*fm, tree);
            break;
        case 2:
            // The flag makes a copy taken from a copy renumber the whole set, while a copy taken
            // from the top item does not.
            copyUnderSelectedAddress(*fm, tree, isCopy);
            break;
        case 3:
            copyHelp(isCopy ? CopyOfCopyHelpTopic : CopyPropertyHelpTopic);
            break;
        default:
            break;
        }
    }
    RefreshMainForm();
}

void AskCreateActualProformaPair(QTreeWidget* tree) {
    TcfTabFm* fm = window();
    if (!fm || CloudReadOnly)
        return;
    QTreeWidgetItem* item = firstSelectedItem(tree);
    if (item)
        makeSelectedCurrent(*fm, item);
    // Without a selected item the question names the current property.
    const QString address = item ? GetItemAddress(item) : fm->FProp->DR.cfAddress;
    for (;;) {
        const int r = DialogMac(
            QStringLiteral("Create a Copy"),
            QStringLiteral("\"") + address + QStringLiteral("\" is selected.;") +
                QStringLiteral("Would you like to create an Actual/Proforma pair?"),
            mtConfirmation,
            {QStringLiteral("Create an Actual/Proforma pair"), QStringLiteral("Help"), QStringLiteral("Cancel")}, 0,
            viBeep);
        if (r == 1)
            CreateActualProformaPair(tree);
        // Only Help, answer 2, asks again after the help was offered. Creating the pair ends the
        // loop here too, whether or not it succeeded.
        if (r != 2)
            return;
        copyHelp(ActualProformaHelpTopic);
    }
}

bool CreateActualProformaPair(QTreeWidget* tree) {
    TcfTabFm* fm = window();
    if (!fm || CloudReadOnly)
        return false;
    qint64 newID = 0;
    {
        AddingScope adding(*fm);
        // The two descriptions together mark a pair: the current property becomes the actual one
        // and the new row the proforma one.
        if (!CopyPropUnderAddress(ActualCopyDesc(), ProformaCopyDesc(), newID))
            return false;
        LoadPropTreeAndLocate(tree, newID, cfPropFilter);
    }
    // Runs after the adding scope has ended. A false here means that the numbering failed,
    // although the pair itself is stored.
    return RenumberCopies(firstSelectedItem(tree));
}

bool CloneChangedProperty(QTreeWidget* tree) {
    TcfTabFm* fm = window();
    MainWindowEntry* entry = mainWindowEntry();
    if (!fm || !entry || CloudReadOnly)
        return false;
    QString desc;
    // Asked before the edits are moved, so a cancel leaves the pages and the property as they
    // were.
    if (!AskCloneDesc(fm->FProp->DR.cfAddress, desc))
        return false;
    if (!firstSelectedItem(tree))
        viErrorMsg(QStringLiteral("CloneChangedProperty, PropTree.Selected = nil"));
    EditSession& s = entry->session();
    // The values on the pages must reach FProp before it is kept below, or the copy would lack the
    // latest edits.
    s.MoveEditsToPropAndRecalc(TmvUseTabIndex::mvUseSelectedTabIndex);
    TProperty kept;
    kept.Assign(*fm->FProp);
    const qint64 sourceID = kept.DR.prID1;
    // The undo comes before the copy because CopyPropUnderAddress saves pending changes first. The
    // changed values belong in the new row and not in the row of the source.
    if (!s.UndoChanges())
        return false;
    // The undo has put the stored values back into the property, so the changed ones are assigned
    // again for the new row to be built from.
    fm->FProp->Assign(kept);
    qint64 newID = 0;
    bool ok = false;
    {
        AddingScope adding(*fm);
        // The copy holds the slid values, its loans included.
        ok = CopyPropUnderAddress(QString(), desc, newID, true);
        if (!ok)
            s.ClearPropChanged();  // the source's row is as it was; show it again
        // After a failure the list goes back to the source.
        LoadPropTreeAndLocate(tree, ok ? newID : sourceID, cfPropFilter);
    }
    // Skipped after a failure, since the selected item is then the source and there is no new copy
    // to number.
    const bool renumbered = ok && RenumberCopies(firstSelectedItem(tree));
    // The pages show the property now current (the copy), not the source
    // read back by the undo.
    RefreshRecalcAndShow();
    // False can also mean that the copy was stored but not renumbered.
    return renumbered;
}

bool AskCloneDesc(const QString& address, QString& desc) {
    desc.clear();
    QString typed;
    for (;;) {
        // Each round starts from what was typed last, so after "Plan" was refused the user can
        // change it to "Plan 2" without starting over.
        QString text = typed;
        const auto& edit = entryServices().editOneString;
        // Without an editor service the function behaves as if the user had cancelled. The
        // description stays empty on each path that returns false.
        if (!edit ||
            !edit(QStringLiteral("Describe the Copy"), QStringLiteral("Describe the Copy"), text, 15, edCapAllWords))
            return false;
        typed = text;
        // Only a description not yet used at this address is accepted, since it is what tells the
        // copies apart in the list.
        if (!cloneDescExists(mainDb(), address, text)) {
            desc = text;
            return true;
        }
        if (!viYesNo(QStringLiteral("Description \"%1\" already exists.;;Try another description.").arg(text)))
            return false;
    }
}

bool CopyPropUnderAddress(const QString& pairTag, const QString& desc, qint64& newID, bool loansAsShown) {
    TcfTabFm* fm = window();
    if (!fm || CloudReadOnly)
        return false;
    // Saved first, because the loans and pictures are copied from the source's stored rows and
    // should match what is shown.
    if (!SaveChangesIfChanged())
        return false;
    TProperty& prop = *fm->FProp;
    const qint64 sourceID = prop.DR.prID1;
    // The work below changes the property in memory, which a rollback does not undo. This copy,
    // taken after the save, restores it on failure.
    const TcfDataRec before = prop.DR;
    // Both texts must match. A description of ProformaCopyDesc without the pair tag makes an
    // ordinary copy.
    const bool pair = pairTag.trimmed() == ActualCopyDesc() && desc.trimmed() == ProformaCopyDesc();
    viPleaseWait(QStringLiteral("Copying property"));
    SqliteDb& db = mainDb();
    const bool ok = RunOneChange(db, QStringLiteral("The property could not be copied."), [&] {
        if (pair) {
            // In a pair the source becomes the actual one with index 0, and a description it had
            // before is replaced.
            if (!UpdateCloneIndexInDB(db, sourceID, 0) || !UpdateCloneDescInDB(db, sourceID, ActualCopyDesc()))
                return false;
        } else if (stBlank(prop.DR.cfCloneDesc)) {
            // The first ordinary copy gives the source the original's description, so the two can
            // be told apart. A source that already has a description keeps it.
            if (!UpdateCloneDescInDB(db, sourceID, OriginalCopyDesc()))
                return false;
        }
        // The property in memory now describes the new row, although it still holds the source's
        // data. The source's own row was updated above by its key, so the two do not get mixed.
        prop.DR.cfCloneDesc = desc;
        prop.DR.cfCloneIndex = kNewCopyIndex;
        // Sets newID, which the loans and pictures below need as their owner.
        if (!AddNewPropToDB(*fm->FAO, db, newID))
            return false;
        // CloneChangedProperty asks for the loans as they are in memory, with the changed values.
        // The other copies take the stored loans of the source.
        if (loansAsShown) {
            DbRow loans;
            if (!dbOpenSchemaTable(db, loans, kMtTblDef) || !PutMortgagesInProp(prop, &loans))
                return false;
        } else if (!AddMortgagesToDbByPropID(db, sourceID, db, newID, prop.DR.cfAnalType)) {
            return false;
        }
        // Pictures are copied in both cases, but not when copying to a new address, which does not
        // come through here.
        return AddImagesToDbByPropID(db, db, sourceID, newID);
    });
    viPleaseWaitOff();
    if (!ok) {
        prop.DR = before;
        // A key from a rolled-back insert belongs to no row, so it must not reach the caller.
        newID = 0;
    }
    return ok;
}

bool RenumberCopies(QTreeWidgetItem* item) {
    // A missing or top-level item has no siblings to number, and that counts as success.
    if (!item || !item->parent())
        return true;
    QTreeWidgetItem* parent = item->parent();
    BusyScope busy;
    SqliteDb& db = mainDb();
    const bool ok = RunOneChange(db, QStringLiteral("The copies could not be renumbered."), [&] {
        // The order in the list becomes the stored order: three copies under one parent get 1, 2
        // and 3. They are written in one transaction, so a failure cannot leave two copies with
        // the same new number.
        for (int i = 0; i < parent->childCount(); ++i)
            if (!UpdateCloneIndexInDB(db, GetItemPropID(parent->child(i)), i + 1))
                return false;
        return true;
    });
    // The current property and its undo copy hold the index written, so that
    // a later save does not put the old one back.
    if (TcfTabFm* fm = window(); ok && fm) {
        for (int i = 0; i < parent->childCount(); ++i) {
            if (GetItemPropID(parent->child(i)) != fm->FProp->DR.prID1)
                continue;
            fm->FProp->DR.cfCloneIndex = i + 1;
            // The undo copy may belong to another property, and then it must not get this index.
            if (fm->xOrigProp && fm->xOrigProp->DR.prID1 == fm->FProp->DR.prID1)
                fm->xOrigProp->DR.cfCloneIndex = i + 1;
        }
    }
    return ok;
}

bool UpdateCloneIndexInDB(SqliteDb& db, qint64 id, int value) {
    // The null description leaves that column alone and only the index is written.
    return putCloneFields(db, id, QStringLiteral("UpdateCloneIndexInDB"), nullptr, &value);
}

bool UpdateCloneDescInDB(SqliteDb& db, qint64 id, const QString& value) {
    // Here the null index leaves the order of the copies unchanged.
    return putCloneFields(db, id, QStringLiteral("UpdateCloneDescInDB"), &value, nullptr);
}

// A property that is alone at its address is no longer a copy, so its description and index are
// cleared. When "Actual" and "Proforma" share an address and one is deleted, the other is left
// with a blank description and index 0. With no row or several rows nothing changes and the answer
// is true.
bool CheckClearChildlessParentCloneData(SqliteDb& db, const QString& address) {
    const QList<qint64> keys = Pr1IDsForAddress(db, address);
    if (keys.size() != 1)
        return true;
    const QString blank;
    const int zero = 0;
    return putCloneFields(db, keys.front(), QStringLiteral("prTbl1"), &blank, &zero);
}

// --- Deleting ----------------------------------------------------------------------------

void DeleteSelectedProperties(QTreeWidget* tree, StringList* deleted) {
    TcfTabFm* fm = window();
    if (!fm || !tree || CloudReadOnly)
        return;
    const int count = GetSelectedPropCount(tree);
    if (count == 0) {
        viInfo(QStringLiteral("No properties have been selected to delete."));
        return;
    }
    if (count == 1) {
        const QTreeWidgetItem* item = firstSelectedItem(tree);
        const QString desc = GetItemCloneDesc(item);
        QString name = GetItemAddress(item);
        // The description is added because several copies can share the address, and the user must
        // see which of them will go.
        if (!stBlank(desc))
            name += QStringLiteral(" (") + desc + QStringLiteral(")");
        if (!viAskDeleteTwice(QStringLiteral("\"") + name + QStringLiteral("\"")))
            return;
    } else {
        const int r = viAskDlg(
            QStringLiteral("Delete Properties"), QStringLiteral("You have selected %1 properties to delete").arg(count),
            {QStringLiteral("Delete the %1 selected properties").arg(count), QStringLiteral("&Cancel")}, 2, viBeep);
        // The second question comes only after the first was answered with the delete button; both
        // must be confirmed.
        if (r != 1 || !viYesNo(QStringLiteral("Are you sure you want to;delete %1")
                                   .arg(QStringLiteral("the %1 selected properties").arg(count))))
            return;
    }
    StringList selected;
    // Collected before anything is deleted. Each line holds an item's text, with the property's
    // key as its object.
    GetSelectedPropIDSL(tree, selected);

    viPleaseWait(QStringLiteral("Deleting selected properties"));
    SqliteDb& db = mainDb();
    StringList gone;
    QList<qint64> notLocated;
    const bool ok = RunOneChange(db, QStringLiteral("The selected properties could not be deleted."), [&] {
        // The lists live outside the work, so it empties them before it fills them.
        gone.clear();
        notLocated.clear();
        QStringList addresses;
        for (int i = 0; i < selected.count(); ++i) {
            const qint64 id = selected.object(i);
            QString address;
            // The address has to be read while the row still exists, because the clean-up below
            // needs it. A row that is already gone is only noted and does not fail the deletion of
            // the others.
            if (!addressOfRow(db, id, address)) {
                notLocated << id;
                continue;
            }
            if (!DeletePropByID(db, id))
                return false;
            addresses << address;
            gone.add(selected.line(i), id);
        }
        // A second pass, because the number of rows left at an address is final only after all
        // deletions. With three copies and two selected, a check after the first would find two
        // rows left and clear nothing. An address listed twice just gets the same values written
        // again.
        for (const QString& address : std::as_const(addresses))
            if (!CheckClearChildlessParentCloneData(db, address))
                return false;
        return true;
    });
    viPleaseWaitOff();
    // Told after the transaction, since messages shown inside it would be held back.
    for (qint64 id : std::as_const(notLocated))
        viInfo(QStringLiteral("prID1 \"%1\" not located").arg(id));
    // The deletions were rolled back, so the list is not read again and the caller's list stays
    // untouched.
    if (!ok) {
        RefreshMainForm();
        return;
    }
    if (deleted)
        *deleted = gone;
    // The group hears only of the properties that were really deleted, not of the keys that were
    // not found.
    if (!gone.isEmpty())
        callTarget(windowTargets().ClearGroupIfPropsDeleted, gone);
    // The current property may be gone: nothing of it is written back.
    ClearPropChanged();
    // The list read again under the filter in force; its first property is current.
    LoadPropTreeAndSelect(tree, cfPropFilter);
    RefreshMainForm();
    ClearPropChanged();
}
