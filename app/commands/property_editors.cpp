/*
 * Runs the dialogs that edit the current property and carries an accepted edit on into memory, the
 * database and the window. Each routine that edits gets the edit session first and does nothing
 * without it. The main data, other data and photo editors save pending changes, write at once and
 * can reach the other properties at the same address. The remaining editors change the property in
 * memory and mark or move the change through the session, with no database write of their own
 * here. The simpler dialogs are rows of one table that a single routine runs by name.
 */
#include "app/commands/property_editors.h"

#include "app/commands/one_change.h"
#include "app/handlers/window_actions.h"
#include "app/handlers/window_targets.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_filter_ui.h"
#include "app/prop_tree.h"
#include "app/wiring/main_window_entry.h"
#include "common/forms/form_sizes.h"
#include "common/forms/message_questions.h"
#include "common/message_helpers.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/list_helpers.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "entry/edit_session.h"
#include "entry/entry_services.h"
#include "entry/guarded_writer.h"
#include "entry/input_pages.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/calendar.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/unit_mix_slots.h"
#include "state/cf_recs.h"

#include <QComboBox>
#include <QRect>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The session and the connection it writes on, or nullptr.
EditSession* sessionOf(TcfTabFm& fm) {
    // Callers dereference fm.FProp and fm.FAO without a test of their own, so a non-null result
    // has to vouch for both. The connection is not checked here; the code that writes tests db()
    // itself.
    MainWindowEntry* e = mainWindowEntry();
    return e && fm.FProp && fm.FAO ? &e->session() : nullptr;
}

// The ids include the property's own row: one id means no copies, two ids mean one copy.
bool hasCopies(SqliteDb& db, const QString& address) { return Pr1IDsForAddress(db, address).size() > 1; }

// Whether the property is the top item of a group of copies: only then does
// an edit of its address and description reach the copies. In the grouped
// list that is a top-level item with children; in the flat list, the first
// property at its address (by copy number, then key) when it has copies.
bool isTopOfGroup(QTreeWidget* tree, SqliteDb& db, qint64 id, const QString& address) {
    if (tree) {
        QList<QTreeWidgetItem*> items = tree->selectedItems();
        // The current item need not be selected, so it is added. If it comes twice, that does no
        // harm, because the first item with the id decides.
        if (QTreeWidgetItem* current = tree->currentItem())
            items << current;
        for (const QTreeWidgetItem* item : items) {
            if (GetItemPropID(item) != id)
                continue;
            if (item->parent())
                return false;
            if (item->childCount() > 0)
                return true;
            // A top-level item without children settles nothing: the list may be flat. The
            // database decides then, as it does without a tree or a matching item.
            break;
        }
    }
    // Both tests are needed, since a property alone at its address is also the first one there.
    return hasCopies(db, address) && FirstPr1IDAtAddress(db, address) == id;
}

// The dialog on a copy of the property: True (the copy taken over) on OK.
bool editCopy(TProperty& prop, const std::function<bool(TProperty&)>& dialog, TProperty& before) {
    // The dialog never touches prop itself, so a cancel needs no undo. before is filled only on
    // OK, and holds what a caller must put back if its write fails.
    TProperty edited;
    edited.Assign(prop);
    if (!callDialogTarget(dialog, edited))
        return false;
    before.Assign(prop);
    prop.Assign(edited);
    return true;
}

// The write of an editor: nothing under a guard (True, nothing tried), else
// the work in one transaction.
bool guardedWrite(EditSession& s, const TProperty& prop, const QString& wait, const QString& fallback,
                  const std::function<bool(SqliteDb&)>& work, bool& written) {
    // The result and written together tell three cases: true with written true is stored, true
    // with written false means nothing was tried and the edit stays in memory only, false means
    // the write failed and the caller must restore the property.
    written = false;
    SqliteDb* db = s.db();
    if (!db || s.writer().guard(prop) != TPropWriteGuard::None)
        return true;
    viPleaseWait(wait);
    bool ok = false;
    {
        // The braces end the update scope before the wait message is taken down.
        EditSession::PropUpdateScope update(s);
        ok = RunOneChange(*db, fallback, [&] { return work(*db); });
    }
    viPleaseWaitOff();
    written = ok;
    return ok;
}

}  // namespace

void EditPropertyMainData(TcfTabFm& fm) {
    EditSession* s = sessionOf(fm);
    // Pending edits are saved before the dialog opens; a false result ends the command there.
    if (!s || !s->SaveChangesIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex))
        return;
    TProperty& prop = *fm.FProp;
    // Kept before the dialog can change it, because the copies' rows are still stored under the
    // old address.
    const QString oldAddress = prop.DR.cfAddress;
    TProperty before;
    if (!editCopy(prop, windowTargets().ExecuteEdProp, before))
        return;
    // The property's own row with its loans (converted by a family change) in
    // one transaction; the copies at the address take the shared texts of an
    // edit of the group's top item, never its analysis type.
    bool written = false;
    const bool ok = guardedWrite(
        *s, prop, QStringLiteral("Updating Property Main Data"), QStringLiteral("The property could not be updated."),
        [&](SqliteDb& db) {
            // Must be asked before the row is written. If the address goes from A to B, the
            // updated row is no longer found at A, so the database test would say no and the
            // copies would stay behind at A.
            const bool topOfGroup = isTopOfGroup(fm.PropTree(), db, prop.DR.prID1, oldAddress);
            return UpdatePropInDB(*fm.FAO, db) &&
                   (!topOfGroup || UpdateAllPropsMainPropDataForAddrInDB(db, oldAddress, prop));
        },
        written);
    if (!ok) {
        prop.Assign(before);  // nothing was written: the property as it was
        return;
    }
    TprVars.SelectedAnalType = prop.DR.cfAnalType;
    s->SetPropChanged();
    // Nothing was stored, so a reload of the list would bring nothing new; only the form is
    // refreshed.
    if (!written) {
        RefreshMainForm();
        return;
    }
    // An edit can take the property out of the current filter, for example by a new analysis type.
    // The filter then follows that type, so that the reload below can find the property.
    if (!PropPassesFilter(prop.DR, cfPropFilter))
        SetPropFilterFromAnalType(prop.DR.cfAnalType, cfPropFilter, fm.comboBox(QStringLiteral("PropTypeSelCombo")),
                                  fm.comboBox(QStringLiteral("AnalTypeSelCombo")),
                                  fm.ctrl<QWidget>(QStringLiteral("PersonSelCombo")),
                                  fm.ctrl<QWidget>(QStringLiteral("KeywordSelCombo")));
    QTreeWidget* tree = fm.PropTree();
    // Only one item can be selected while the list is refilled; extended selection comes back
    // afterwards.
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    LoadPropTreeAndLocate(tree, prop.DR.prID1, cfPropFilter);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void EditPropertyOtherData(TcfTabFm& fm) {
    EditSession* s = sessionOf(fm);
    if (!s || !s->SaveChangesIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex))
        return;
    TProperty& prop = *fm.FProp;
    TProperty before;
    if (!editCopy(prop, windowTargets().ExecuteEdOther, before))
        return;
    bool written = false;
    const bool ok = guardedWrite(
        *s, prop, QStringLiteral("Updating Property Other Data"), QStringLiteral("The property could not be updated."),
        [&](SqliteDb& db) {
            // Unlike the main data, this goes out from whichever property at the address was
            // edited, top item or copy.
            return UpdatePropInDB(*fm.FAO, db) &&
                   (!hasCopies(db, prop.DR.cfAddress) || UpdateAllPropsOtherPropDataForAddrInDB(db, prop));
        },
        written);
    if (!ok) {
        prop.Assign(before);
        return;
    }
    s->SetPropChanged();
    RefreshRecalcAndShow();
}

void EditPropertyPhotos(TcfTabFm& fm) {
    EditSession* s = sessionOf(fm);
    if (!s || CloudReadOnly || (fm.FSObj && fm.FSObj->Sliding))
        return;
    TProperty& prop = *fm.FProp;
    const qint64 id = prop.DR.prID1;
    s->NotePhotosDialogOpening();
    // The dialog gets only the key, not the property, so the pictures in memory are read again
    // from the database further down.
    if (!callDialogTarget(windowTargets().ExecuteEdImages, id))
        return;
    s->SetImageChanged();
    if (!s->SaveChangesIfChanged(TmvUseTabIndex::mvUseSelectedTabIndex))
        return;
    SqliteDb* db = s->db();
    if (!db)
        return;
    DbRow im;
    // The pictures in memory are dropped only once the table is open; if it cannot be opened, they
    // stay.
    if (dbOpenSchemaTable(*db, im, kImTblDef)) {
        prop.PropImage.clear();
        prop.ImageDesc.clear();
        GetPropImageFromDB(im, prop, 0);
    }
    ShowPropertyPhoto();
    // A separate transaction after the property's own save: if it fails, only the copying is
    // undone.
    if (s->writer().guard(prop) == TPropWriteGuard::None && hasCopies(*db, prop.DR.cfAddress))
        RunOneChange(*db, QStringLiteral("The photos could not be copied to the other properties at the address."),
                     [&] { return CopyImagesToOtherPropsAtAddr(*db, prop.DR.cfAddress, id); });
}

// Here the dialog works on the property itself, not on a copy, so typed values are moved in first
// for it to see. Afterwards the occupancy is derived from the first month's vacancy: 5 percent
// vacant gives 95.
void EditItemizedIncome(TcfTabFm& fm) {
    EditSession* s = sessionOf(fm);
    if (!s)
        return;
    TProperty& prop = *fm.FProp;
    s->MoveEditsToProp(s->MoveEditsTabIndex(TmvUseTabIndex::mvUseSelectedTabIndex));
    // Read while the window is still shown; the dialog for other than single-family properties
    // receives this place and size.
    const QRect r = fm.geometry();
    HideMainForm();
    if (PropTypeIsSingleFamily(prop.DR.cfPropType))
        callDialogTarget(windowTargets().ExecuteEdInc1, prop);
    else
        callDialogTarget(windowTargets().ExecuteEdInc, prop, r.x(), r.y(), r.width(), r.height());
    ShowMainFormAgain();
    // Also after a cancel: the dialog has put the property back itself.
    prop.DR.cfOccupancy = 100 - GetVacancyPctMonth1(prop);
    s->SetPropChanged();
    CalcAO(*fm.FAO);
    if (entryServices().showIncomeTab)
        entryServices().showIncomeTab();
}

// A row holds a pointer to the dialog's member, not the dialog, so the target is looked up in
// windowTargets() at the time of the call. The pages are shown in the order written.
const std::vector<TPropertyEditorDef>& propertyEditorTable() {
    // routine, dialog, moves the page's edits first, recalculates, pages shown after OK
    static const std::vector<TPropertyEditorDef> t = {
        {"EditDiscount", &TWindowTargets::ExecuteEdDiscount, false, false, {0, 1, 6}},
        {"EditBasisAllocation", &TWindowTargets::ExecuteEdBasis, false, false, {6, 1}},
        {"EditBasisAdjustments", &TWindowTargets::ExecuteEdBasisAdj, false, true, {6}},
        {"EditOtherIncomeList", &TWindowTargets::ExecuteEdOtherIncome, false, true, {2}},
        {"EditOtherIncomeByYear", &TWindowTargets::ExecuteEdOInc, true, false, {2}},
        {"EditExpensesByYear", &TWindowTargets::ExecuteEdExp, true, false, {3}},
        {"EditUtilities", &TWindowTargets::ExecuteEdUtilities, false, true, {}},
        {"EditServices", &TWindowTargets::ExecuteEdServices, false, true, {}},
        {"EditOtherExpenses", &TWindowTargets::ExecuteEdOtherExpenses, false, true, {}},
        {"EditOtherCosts", &TWindowTargets::ExecuteEdCosts, false, true, {5}},
        {"EditSyndication", &TWindowTargets::ExecuteSyEdit, false, false, {}},
    };
    return t;
}

// The name must match a row exactly, including case. False covers three cases: no session, an
// unknown name, and a dialog that was not accepted.
bool RunPropertyEditor(TcfTabFm& fm, const QString& routine) {
    EditSession* s = sessionOf(fm);
    if (!s)
        return false;
    for (const TPropertyEditorDef& row : propertyEditorTable()) {
        if (routine != QLatin1String(row.routine))
            continue;
        // These edits stay in the property even when the dialog is then cancelled.
        if (row.movesEditsFirst)
            s->MoveEditsToProp(s->MoveEditsTabIndex(TmvUseTabIndex::mvUseSelectedTabIndex));
        // Needed only for the call; with no write here that could fail, it is never put back.
        TProperty before;
        if (!editCopy(*fm.FProp, windowTargets().*(row.dialog), before))
            return false;
        s->SetPropChanged();
        // Recalculated before the pages are shown, so that they come up with the new results.
        if (row.recalculates)
            CalcAO(*fm.FAO);
        for (int page : row.entryPages)
            ShowEntryPage(page);
        return true;
    }
    return false;
}

namespace {

constexpr int kTaxesPage = 7;

// The box's new text, the page moved into the property and recalculated, the page shown.
void afterTaxPageDialog(TcfTabFm& fm, EditSession& s, const char* box, const QString& text) {
    // The window's own lookup comes first, then a search by object name among its children.
    // Without the box the page is still moved and shown.
    QObject* c = fm.control(QString::fromLatin1(box));
    if (!c)
        c = fm.findChild<QObject*>(QString::fromLatin1(box));
    // The text must be in the box before the page is moved, or the move would take the old text
    // back over the value just set.
    if (c)
        edPutStrInSender(c, text);
    s.MoveEditsToPropAndRecalc(TmvUseTabIndex::mvUseSelectedTabIndex);
    ShowEntryPage(kTaxesPage);
}

}  // namespace

bool EditInvestorStatus(TcfTabFm& fm) {
    EditSession* s = sessionOf(fm);
    if (!s)
        return false;
    // The dialog edits a local value, so a cancel leaves the property as it was.
    TInvestorStatus status = fm.FProp->DR.cfInvestorStatus;
    if (!callDialogTarget(windowTargets().ExecuteEdInvestor, status))
        return false;
    fm.FProp->DR.cfInvestorStatus = status;
    afterTaxPageDialog(fm, *s, "InvestorStatusDlg", GetInvestorStatusStr(status));
    return true;
}

bool EditTaxBracket(TcfTabFm& fm) {
    EditSession* s = sessionOf(fm);
    if (!s)
        return false;
    double pct = fm.FProp->DR.cfInvestorTaxPct;
    if (!callDialogTarget(windowTargets().ExecuteTaxFm, pct))
        return false;
    fm.FProp->DR.cfInvestorTaxPct = pct;
    afterTaxPageDialog(fm, *s, "MarginalTaxRateCombo", stDTPct1Nb(pct));
    return true;
}

void AskEditFundedReserves(TcfTabFm& fm) {
    const int r = viAskDlg(QStringLiteral("Funded Replacement Reserves"),
                           QStringLiteral("You can edit Funded Replacement Reserves;by clicking the \"CapAdd/Res\" "
                                          "tab,;and then the \"Funded Replacement Reserves\" tab."),
                           {QStringLiteral("OK"), QStringLiteral("Edit Funded Replacement Reserves")}, 1, viNotBeep);
    // The answer is the button's number counted from 1: 2 is the edit button, and anything else
    // leaves the tabs alone.
    if (r != 2)
        return;
    // The outer tab is opened first, since the second tab control lies inside that page.
    tcShowAndSelectTab(fm.tabControl(QStringLiteral("DataEntryTabControl")), 5);
    tcShowAndSelectTab(fm.tabControl(QStringLiteral("CapAddTabControl")), 2);
}

// Picks the help by which of the first three tabs are visible, and the order of the tests counts:
// with all three visible the first test already matches and gives topic 0. Tabs 0 and 1 alone give
// topic 1, tabs 1 and 2 alone give topic 2, and a single tab or none gives topic 3.
int CapAddChartHelpTopic(const TcfTabFm& fm) {
    const QTabWidget* tc = fm.tabControl(QStringLiteral("CapAddTabControl"));
    // A missing tab control or an index past its end counts as not shown.
    const auto shown = [tc](int i) { return tc && i < tc->count() && tc->isTabVisible(i); };
    if (shown(0) && shown(2))
        return CapAddChartHelpTopics[0];
    if (shown(0) && shown(1))
        return CapAddChartHelpTopics[1];
    if (shown(1) && shown(2))
        return CapAddChartHelpTopics[2];
    return CapAddChartHelpTopics[3];
}

void ShowCapAddChartHelp(const TcfTabFm& fm) { ShowHelpNum(CapAddChartHelpTopic(fm)); }
