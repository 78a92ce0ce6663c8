#include "entry/input_pages.h"

#include "analysis/pages/page_dispatch.h"
#include "state/cf_recs.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "common/messages.h"
#include "common/ui/images.h"
#include "common/ui/list_helpers.h"
#include "entry/entry_points.h"
#include "entry/entry_services.h"
#include "entry/main_window_entry.h"
#include "entry/mortgage_selection.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

constexpr int kBuyerVariant = 0;
constexpr int kOwnerVariant = 1;
constexpr int kHardMoneyLayout = 11;

const QString kBuyerMtgTabs = QStringLiteral("BuyerMtgTabControl");
const QString kSellerMtgTabs = QStringLiteral("SellerMtgTabControl");
const QString kLayouts = QStringLiteral("BuyerMtgTypeTabControl");
const QString kEditButton = QStringLiteral("EditBuyerMtgBtn1");
const QString kSellerCombo = QStringLiteral("SellerMtgTypeCombo");

QString buyerCombo(int layout) { return QStringLiteral("BuyerMtgTypeCombo%1").arg(layout); }

// The window with a current property, else nullptr.
TcfTabFm* windowWithProp() {
    TcfTabFm* fm = cfTabFm();
    return fm && fm->FProp && fm->FAO && !fm->FDestroyingCFTabsFm ? fm : nullptr;
}

// Puts w last into the panel's layout (before the stretch that keeps the
// panel's controls at its top), keeping w shown or hidden as it was.
void moveInto(QWidget* w, QWidget* panel) {
    if (!w || !panel || w->parentWidget() == panel)
        return;
    const bool hidden = w->isHidden();
    w->setParent(panel);
    if (auto* layout = qobject_cast<QBoxLayout*>(panel->layout())) {
        int at = layout->count();
        if (at > 0 && layout->itemAt(at - 1)->spacerItem())
            --at;
        layout->insertWidget(at, w);
    }
    w->setVisible(!hidden);
}

// The row that holds a combo with its caption (made by the window's frame).
QWidget* comboRow(QComboBox* combo) { return combo ? combo->parentWidget() : nullptr; }

// The type texts a buyer type combo offers for mortgage n: adjustable types
// only for the first mortgage; HELOC, MTA, the variable interest-only loan
// and hard money never.
QStringList buyerTypeItems(int n) {
    using T = TcfMtgType;
    QStringList items;
    for (T t : {T::NoLoan, T::FixedFullyAmortized, T::FixedInterestOnly, T::FixedInterestOnlyFirst,
                T::FixedInterestToAccrue})
        items << GetMtgTypeStr(t);
    if (n == 1)
        for (T t : {T::ArmFullyAmortized, T::ArmInterestOnly, T::OptionArmMinPayment, T::InterimArmFixedFirst,
                    T::InterimArmInterestOnlyFirst})
            items << GetMtgTypeStr(t);
    return items;
}

void FillBuyerMtgTypeCombos(TcfTabFm& fm, int n) {
    const QStringList items = buyerTypeItems(n);
    for (int layout = 0; layout <= kHardMoneyLayout; ++layout)
        if (layout != 9)  // the variable interest-only layout keeps its combo as it is
            coLoadFromArr(fm.comboBox(buyerCombo(layout)), items, items.first());
}

void ShowBuyerMtg(TcfTabFm& fm, int n) {
    const TcfDataRec& dr = fm.FProp->DR;
    FillBuyerMtgTypeCombos(fm, n);
    const TcfMtgType type = GetMtgTypeFromDR(n, dr);
    const int layout = GetBuyerMtgTypeControlIndexFromMtgType(type);
    QTabWidget* layouts = fm.tabControl(kLayouts);
    if (QTabWidget* mtgTabs = fm.tabControl(kBuyerMtgTabs))
        moveInto(layouts, mtgTabs->widget(n - 1));
    const bool setting = fm.FSettingMainTabControlIndex;
    fm.FSettingMainTabControlIndex = true;
    tcShowAndSelectTab(layouts, layout);
    fm.FSettingMainTabControlIndex = setting;
    switch (type) {
    case TcfMtgType::ArmHeloc:
    case TcfMtgType::ArmMTA:
    case TcfMtgType::FixedInterestOnlyVariable:
        viErrorMsg(QStringLiteral("ShowBuyerMtg, invalid MtgType"));
        return;
    default: break;
    }
    // The layout's combo reads the type (a type it does not offer, hard money,
    // is added to it) and Edit Loan stands beside it.
    QComboBox* combo = fm.comboBox(buyerCombo(layout));
    coSelectStr(combo, GetMtgTypeStr(type));
    auto* edit = fm.ctrl<QPushButton>(kEditButton);
    if (QWidget* row = comboRow(combo); row && edit) {
        if (edit->parentWidget() != row) {
            edit->setParent(row);
            if (row->layout())
                row->layout()->addWidget(edit);
        }
        edit->setVisible(type != TcfMtgType::NoLoan);
    }
}

void ShowSellerMtg(TcfTabFm& fm, int n) {
    const TcfMtgType type = GetMtgTypeFromDR(n, fm.FProp->DR);
    QComboBox* combo = fm.comboBox(kSellerCombo);
    if (QTabWidget* tabs = fm.tabControl(kSellerMtgTabs))
        moveInto(comboRow(combo), tabs->widget(n - 1));
    switch (type) {
    case TcfMtgType::NoLoan:
    case TcfMtgType::FixedFullyAmortized:
    case TcfMtgType::FixedInterestOnly: coSelectStr(combo, GetMtgTypeStr(type)); break;
    default: viErrorMsg(QStringLiteral("ShowSellerMtg, invalid MtgType")); break;
    }
}

// The mortgage number (1 or 2) of a tab control's page.
int mtgNumOf(const QTabWidget* tabs) { return tabs && tabs->currentIndex() == 1 ? 2 : 1; }

// A type picked in a type combo: the data-entry type change, after the popup
// has closed. The combo showed the stored type before the choice.
void typeChosen(const QString& comboName, const QString& editButton) {
    QTimer::singleShot(0, [comboName, editButton] {
        TcfTabFm* fm = windowWithProp();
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

// The fix-and-flip page refreshes its tabs whichever one is visible.
void ShowFixFlipTabs() {
    if (!windowWithProp())
        return;
    ShowPropertyPhoto();
    ShowFinancingTab();
}

}  // namespace

void ShowPropertyPhoto() {
    TcfTabFm* fm = windowWithProp();
    auto* image = fm ? fm->ctrl<ImageLabel>(QStringLiteral("PropImage")) : nullptr;
    if (!image)
        return;
    QImage picture;
    if (!fm->FProp->PropImage.isEmpty())
        picture.loadFromData(fm->FProp->PropImage);
    if (imBitmapIsEmpty(&picture))
        imClearImage(image);
    else
        image->setBitmap(picture);
    // The panel's layout places the image; it paints the picture fitted, in
    // its proportions (imFitImageInPanel).
    FitPropertyPhoto();
}

void ShowFinancingTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowFinancingTabBody();
}

void ShowFinancingTabBody() {
    TcfTabFm* fm = windowWithProp();
    if (!fm)
        return;
    CalcAO(*fm->FAO);
    const TcfDataRec& dr = fm->FProp->DR;
    const bool buyer = AnalTypeIsBuyer(dr.cfAnalType);
    if (QTabWidget* variants = fm->tabControl(QStringLiteral("FinancingTabControl")))
        variants->setCurrentIndex(buyer ? kBuyerVariant : kOwnerVariant);
    QTabWidget* mtgTabs = fm->tabControl(buyer ? kBuyerMtgTabs : kSellerMtgTabs);
    if (mtgTabs)
        mtgTabs->setVisible(!dr.cf100PctDown);
    if (buyer)
        ShowBuyerMtg(*fm, mtgNumOf(mtgTabs));
    else
        ShowSellerMtg(*fm, mtgNumOf(mtgTabs));
}

void ShowQuickMtgType() {
    TcfTabFm* fm = windowWithProp();
    QComboBox* combo = fm ? fm->comboBox(QStringLiteral("QuickMtgTypeComboBox")) : nullptr;
    if (!combo)
        return;
    switch (GetMtgTypeFromDR(1, fm->FProp->DR)) {
    case TcfMtgType::FixedFullyAmortized: combo->setCurrentIndex(0); break;
    case TcfMtgType::FixedInterestOnly: combo->setCurrentIndex(1); break;
    default: combo->setCurrentIndex(2); break;
    }
}

void AttachInputPages(TcfTabFm& fm) {
    TPageDispatch& d = pageDispatch();
    d.dataEntryPages[0] = [] { ShowPropertyPhoto(); };
    d.dataEntryPages[1] = [] { ShowFinancingTabBody(); };
    d.showFixFlipTab = [] { ShowFixFlipTabs(); };
    d.showQuickAnalysisTab = [] { ShowQuickMtgType(); };
    entryServices().showFinancingTab = [] { ShowFinancingTab(); };
    entryServices().showFixFlipTab = [](const TcfDataRec&) { ShowFixFlipTabs(); };

    if (auto* edit = fm.ctrl<QPushButton>(kEditButton))
        QObject::connect(edit, &QPushButton::clicked, &fm, [] {
            if (!windowWithProp())
                return;
            if (MainWindowEntry* entry = mainWindowEntry())
                EditCurrentMtg(entry->session());
        });
    bindMtgTabs(fm, kBuyerMtgTabs, &TcfTabFm::FLastBuyerMtgTabIndex);
    bindMtgTabs(fm, kSellerMtgTabs, &TcfTabFm::FLastSellerMtgTabIndex);
    for (int layout = 0; layout <= kHardMoneyLayout; ++layout)
        if (QComboBox* combo = fm.comboBox(buyerCombo(layout)))
            QObject::connect(combo, &QComboBox::activated, &fm,
                             [name = buyerCombo(layout)] { typeChosen(name, kEditButton); });
    if (QComboBox* combo = fm.comboBox(kSellerCombo))
        QObject::connect(combo, &QComboBox::activated, &fm, [] { typeChosen(kSellerCombo, QString()); });
}
