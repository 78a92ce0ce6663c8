#include "app/wiring/input_pages_wiring.h"

#include "analysis/pages/page_dispatch.h"
#include "app/main_window.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "entry/entry_services.h"
#include "entry/input_pages.h"
#include "entry/mortgage_selection.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// A type picked in a type combo: the data-entry type change, after the popup
// has closed. The combo showed the stored type before the choice.
void typeChosen(const QString& comboName, const QString& editButton) {
    QTimer::singleShot(0, [comboName, editButton] {
        TcfTabFm* fm = InputPagesHaveProperty() ? cfTabFm() : nullptr;
        MainWindowEntry* entry = fm ? mainWindowEntry() : nullptr;
        if (!entry || !fm->FFormShown || IgnoreControlChange())
            return;
        EditSession& s = entry->session();
        const int n = GetCurrentMtgNum(s);
        if (n != 1 && n != 2)
            return;
        fm->FOrigComboText = GetMtgTypeStr(GetMtgTypeFromDR(n, s.prop().DR));
        HandleMtgTypeComboCloseup(s, comboName, editButton);
    });
}

void bindMtgTabs(TcfTabFm& fm, const QString& name, int TcfTabFm::*lastIndex) {
    QTabWidget* tabs = fm.tabControl(name);
    if (!tabs)
        return;
    QObject::connect(tabs, &QTabWidget::currentChanged, &fm, [&fm, lastIndex](int index) {
        if (!fm.TabFormCreatedAndShown() || fm.FSettingTabControlIndex || fm.FDestroyingCFTabsFm)
            return;
        ShowFinancingTab();
        fm.*lastIndex = index;
    });
}

}  // namespace

void AttachInputPages(TcfTabFm& fm) {
    TPageDispatch& d = pageDispatch();
    d.dataEntryPages[0] = [] { ShowPropertyPhoto(); };
    d.dataEntryPages[1] = [] { ShowFinancingTabBody(); };
    d.showFixFlipTab = [] { ShowFixFlipTabs(); };
    d.showQuickAnalysisTab = [] { ShowQuickMtgType(); };
    entryServices().showFinancingTab = [] { ShowFinancingTab(); };
    entryServices().showFixFlipTab = [](const TcfDataRec&) { ShowFixFlipTabs(); };

    const QString& editButton = InputPagesEditButton;
    if (auto* edit = fm.ctrl<QPushButton>(editButton))
        QObject::connect(edit, &QPushButton::clicked, &fm, [] {
            if (!InputPagesHaveProperty())
                return;
            if (MainWindowEntry* entry = mainWindowEntry())
                EditCurrentMtg(entry->session());
        });
    bindMtgTabs(fm, InputPagesBuyerMtgTabs, &TcfTabFm::FLastBuyerMtgTabIndex);
    bindMtgTabs(fm, InputPagesSellerMtgTabs, &TcfTabFm::FLastSellerMtgTabIndex);
    for (int layout = 0; layout <= InputPagesHardMoneyLayout; ++layout)
        if (QComboBox* combo = fm.comboBox(InputPagesBuyerCombo(layout)))
            QObject::connect(combo, &QComboBox::activated, &fm,
                             [name = InputPagesBuyerCombo(layout), editButton] { typeChosen(name, editButton); });
    if (QComboBox* combo = fm.comboBox(InputPagesSellerCombo))
        QObject::connect(combo, &QComboBox::activated, &fm, [] { typeChosen(InputPagesSellerCombo, QString()); });
}
