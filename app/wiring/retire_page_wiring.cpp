/*
 * Gives the Retire page its controls, its host and its entries in the dispatch and window targets.
 * The controls are built first, through the window's lookup and registration; afterwards the
 * page's free functions reach the window only through the host, whose callbacks hold a guarded
 * pointer and give null, false or empty selections when the window is gone.
 */
#include "app/wiring/retire_page_wiring.h"

#include "analysis/pages/page_dispatch.h"
#include "analysis/retire/retire_page.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/prop_tree.h"

#include <QPointer>
#include <QTreeWidget>

void AttachRetirePage(TcfTabFm& fm) {
    // A registered object that is not a widget comes back as null, as if it were missing.
    const auto find = [&fm](const QString& name) { return qobject_cast<QWidget*>(fm.control(name)); };
    const auto add = [&fm](QObject* obj) { fm.addControl(obj); };
    BuildRetireControls(find, add);

    QPointer<TcfTabFm> window(&fm);
    TRetirePageHost& host = retirePageHost();
    host.loadingEdits = [window]() -> bool* { return window ? &window->FLoadingEdits : nullptr; };
    host.settingTabControlIndex = [window] { return window && window->FSettingTabControlIndex; };
    host.selectedItemTexts = [window] {
        QTreeWidget* tree = window ? window->PropTree() : nullptr;
        QTreeWidgetItem* item = nullptr;
        if (tree) {
            item = tree->currentItem();
            // A tree's current item need not be selected, so an unselected one is dropped and the
            // first selected item is taken. With no selection item stays null, and the list still
            // has two entries: address, then clone description.
            if (item && !item->isSelected())
                item = nullptr;
            if (!item && !tree->selectedItems().isEmpty())
                item = tree->selectedItems().constFirst();
        }
        return QStringList{GetItemAddress(item), GetItemCloneDesc(item)};
    };

    pageDispatch().analysisPages[6] = [] { ShowRetireTab(); };

    TWindowTargets& t = windowTargets();
    t.StoreRetirePersonalData = [] { StoreRetirePersonalData(); };
    t.HandleRetireTabChange = [] { HandleRetireTabChange(); };
    t.HandleRetPurchaseRBChange = [] { HandleRetPurchaseRBChange(); };
    t.ShowRetirePHResultsChart = [] { ShowRetirePHResultsChart(); };
    t.ShowRetirePSResultsChart = [] { ShowRetirePSResultsChart(); };
    t.HandleRetTimer1 = [] { HandleRetTimer1(); };
    t.HandleRetTimer2 = [] { HandleRetTimer2(); };
    t.HandleRetTimer3 = [] { HandleRetTimer3(); };
    t.HandleRetTimer4 = [] { HandleRetTimer4(); };
    t.RetireSettingSpinBox = [](int which) { return RetireSettingSpinBox(which); };
}
