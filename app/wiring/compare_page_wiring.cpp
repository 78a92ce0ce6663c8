/*
 * Puts the comparison page on the window's tab and joins the two with callbacks in both
 * directions. The page asks the window for its database, selection, refresh and printing through
 * the host filled by pageHost. In return, the dispatch, the edit session and the window targets
 * receive callbacks that lead to the page. Window and page are captured as QPointer, so a callback
 * called after either is gone gives a neutral answer instead of following a dead pointer. The
 * print dialog gets a second host, made anew for each run, through which it can have the page's
 * table rebuilt for another year.
 */
#include "app/wiring/compare_page_wiring.h"

#include "analysis/compare/compare_page.h"
#include "analysis/core/comparison_group.h"
#include "analysis/pages/page_dispatch.h"
#include "app/commands/print_commands.h"
#include "app/handlers/window_targets.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/wiring/entry_points.h"
#include "common/text/string_list.h"
#include "database/db_obj.h"
#include "entry/entry_services.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "reports/compare_report.h"
#include "reports/report_bundle.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {

TComparePageHost pageHost(TcfTabFm& fm) {
    QPointer<TcfTabFm> w(&fm);
    TComparePageHost h;
    // The connection is tested at each call, so the page gets null while the main connection is
    // not active and must not keep the pointer between calls.
    h.db = [] { return dbObj().MainConnectionIsActive() ? &dbObj().main() : nullptr; };
    h.currentProp = [w]() -> const TProperty* { return w ? w->FProp.get() : nullptr; };
    h.selectedIDs = [w] {
        QList<qint64> ids;
        if (!w)
            return ids;
        StringList sl;
        GetSelectedPropIDSL(w->PropTree(), sl);
        // The property IDs are the objects attached to the list entries; the entry texts are not
        // used.
        for (int i = 0; i < sl.count(); ++i)
            ids << sl.object(i);
        return ids;
    };
    h.noPropSelected = [w] { return !w || CheckPropSelected(w->PropTree()); };
    // After an Add the window tells one property: the one it shows stays
    // current while it is among the selected ones (RefreshMainForm), else
    // the property the list now names is loaded.
    h.refreshMainForm = [w] {
        RefreshMainForm();
        // The window is tested after the refresh as well, and the tree is read only then, so the
        // ID compared below is the one named by the refreshed list.
        if (!w || !w->FProp)
            return;
        const qint64 named = GetSelectedPropID(w->PropTree());
        // With property 12 shown and 15 named, 15 is loaded and the form refreshed again; with 12
        // or 0 named, the first refresh is enough.
        if (named != 0 && named != w->FProp->DR.prID1) {
            LocateAndShowProp(w->PropTree(), named);
            RefreshMainForm();
        }
    };
    h.includeSummary = [w] { return w && w->GetGrIncludeSummaryFromCB(); };
    h.saveChangesBeforeAction = [w] { return w && SaveChangesBeforeAction(w->PropTree()); };
    h.printComparison = [w] {
        if (w)
            PrintComparison(*w);
    };
    h.ignoreControlChange = [] { return IgnoreControlChange(); };
    return h;
}

bool executeComparePrintFm(TcfTabFm& fm, ComparePage& page) {
    if (!fm.FProp)
        return false;
    // The host takes a plain pointer from this local bundle, so the bundle has to stay in scope
    // until ExecuteComparePrintFm returns.
    TReportBundle bundle(fm.FProp.get());
    QPointer<ComparePage> p(&page);
    TComparePrintHost host;
    host.maxMtgTermYears = GetMaxMtgTermFromDR(fm.FProp->DR);
    host.bundle = bundle.get();
    host.rebuildForYear = [p](int year) -> const ComparisonTable& {
        // The callback returns a reference, so a page that is gone still needs a table that
        // outlives the call; the static empty one serves for that.
        static const ComparisonTable none;
        if (!p)
            return none;
        // The year box is set before the grid is built, so that box and table agree on the year;
        // the table is read last because ShowGroupGrid fills it.
        p->setSpinYear(year);
        p->ShowGroupGrid(year, p->currentID(), p->includeSummary());
        return p->table();
    };
    host.rebuildForSpinYear = [p] {
        if (p)
            p->ShowGroupGrid(p->spinYear(), p->currentID(), p->includeSummary());
    };
    host.group = []() -> const ComparisonGroup& { return comparisonGroup(); };
    host.hideMainForm = [] { HideMainForm(); };
    host.showMainFormAgain = [] { ShowMainFormAgain(); };
    host.editUserInfo = [] { EditUserInfo(); };
    return ExecuteComparePrintFm(std::move(host));
}

}  // namespace

void AttachComparePage(TcfTabFm& fm) {
    // A second call leaves the existing page alone, so controls are not built twice and the
    // callbacks stay as they are.
    if (ComparePageOf(fm))
        return;
    auto* tab = fm.ctrl<QWidget>(QStringLiteral("xCompareTab"));
    if (!tab)
        return;
    auto* page = new ComparePage(tab, fm.spinBox(QStringLiteral("GroupSpinbox")),
                                 fm.ctrl<QCheckBox>(QStringLiteral("GroupShowSummaryCB")),
                                 fm.gridObj(QStringLiteral("FGroupGridObj")), fm.timer(QStringLiteral("GroupTimer")),
                                 pageHost(fm));
    // The list type is spelled out because the controls belong to different classes and a bare
    // brace list would have no common type to deduce.
    for (QObject* o : std::initializer_list<QObject*>{page->addBtn(), page->printBtn(), page->clearBtn(),
                                                      page->fullAddressCB(), page->helpPanel()})
        fm.addControl(o);
    page->ClearGroup(fm.GetGrIncludeSummaryFromCB());

    QPointer<ComparePage> p(page);
    QPointer<TcfTabFm> w(&fm);
    pageDispatch().showGroupGrid = [p](int year, int id, bool summary) {
        if (p)
            p->ShowGroupGrid(year, id, summary);
    };
    // Same routine as the dispatch's callback above, but this seam passes the ID as qint64 where
    // the dispatch passes int.
    entryServices().showGroupGrid = [p](int year, qint64 id, bool summary) {
        if (p)
            p->ShowGroupGrid(year, id, summary);
    };
    TWindowTargets& t = windowTargets();
    t.HandleGroupSpinboxChange = [p] {
        if (p)
            p->HandleGroupSpinboxChange();
    };
    t.HandleGroupShowFullAddressChange = [p] {
        if (p)
            p->HandleGroupShowFullAddressChange();
    };
    t.RefreshGroupGridForSpinYear = [p] {
        if (p)
            p->RefreshGroupGridForSpinYear();
    };
    t.ClearGroupIfPropsDeleted = [p](const StringList& deleted) {
        if (p)
            p->ClearGroupIfPropsDeleted(deleted);
    };
    // The count comes from the group itself, not from the page, so it needs no check of the page.
    t.GetGroupPropCount = [] { return comparisonGroup().GetGroupPropCount(); };
    // False when the window or the page is gone, and also when the window holds no property, since
    // the dialog is then not opened.
    t.ExecuteComparePrintFm = [w, p] { return w && p && executeComparePrintFm(*w, *p); };
}

// The search goes through all levels below the window, so the page is found by its object name
// even when its parent is the tab.
ComparePage* ComparePageOf(const TcfTabFm& fm) { return fm.findChild<ComparePage*>(QStringLiteral("ComparePage")); }
