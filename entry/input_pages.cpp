#include "entry/input_pages.h"

#include "analysis/pages/page_dispatch.h"
#include "common/picture/picture_decode.h"
#include "common/reset_list.h"
#include "state/cf_recs.h"
#include "common/messages.h"
#include "common/ui/images.h"
#include "common/ui/list_helpers.h"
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

namespace {

constexpr int kBuyerVariant = 0;
constexpr int kOwnerVariant = 1;
constexpr int kHardMoneyLayout = InputPagesHardMoneyLayout;

const QString& kBuyerMtgTabs = InputPagesBuyerMtgTabs;
const QString& kSellerMtgTabs = InputPagesSellerMtgTabs;
const QString kLayouts = QStringLiteral("BuyerMtgTypeTabControl");
const QString& kEditButton = InputPagesEditButton;
const QString& kSellerCombo = InputPagesSellerCombo;

QString buyerCombo(int layout) { return InputPagesBuyerCombo(layout); }

// The window with a current property; prop is nullptr without one.
TInputPagesWindow windowWithProp() {
    const TInputPagesHost& h = inputPagesHost();
    TInputPagesWindow w = h.window ? h.window() : TInputPagesWindow{};
    if (!w.control || !w.ao)
        w.prop = nullptr;
    return w;
}

template <class T>
T* ctrl(const TInputPagesWindow& w, const QString& name) {
    return qobject_cast<T*>(w.control(name));
}
QComboBox* comboBox(const TInputPagesWindow& w, const QString& name) { return ctrl<QComboBox>(w, name); }
QTabWidget* tabControl(const TInputPagesWindow& w, const QString& name) { return ctrl<QTabWidget>(w, name); }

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

void FillBuyerMtgTypeCombos(const TInputPagesWindow& fm, int n) {
    const QStringList items = buyerTypeItems(n);
    for (int layout = 0; layout <= kHardMoneyLayout; ++layout)
        if (layout != 9)  // the variable interest-only layout keeps its combo as it is
            coLoadFromArr(comboBox(fm, buyerCombo(layout)), items, items.first());
}

void ShowBuyerMtg(const TInputPagesWindow& fm, int n) {
    const TcfDataRec& dr = fm.prop->DR;
    FillBuyerMtgTypeCombos(fm, n);
    const TcfMtgType type = GetMtgTypeFromDR(n, dr);
    const int layout = GetBuyerMtgTypeControlIndexFromMtgType(type);
    QTabWidget* layouts = tabControl(fm, kLayouts);
    if (QTabWidget* mtgTabs = tabControl(fm, kBuyerMtgTabs))
        moveInto(layouts, mtgTabs->widget(n - 1));
    bool* settingFlag = fm.settingMainTabControlIndex;
    const bool setting = settingFlag && *settingFlag;
    if (settingFlag)
        *settingFlag = true;
    tcShowAndSelectTab(layouts, layout);
    if (settingFlag)
        *settingFlag = setting;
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
    QComboBox* combo = comboBox(fm, buyerCombo(layout));
    coSelectStr(combo, GetMtgTypeStr(type));
    auto* edit = ctrl<QPushButton>(fm, kEditButton);
    if (QWidget* row = comboRow(combo); row && edit) {
        if (edit->parentWidget() != row) {
            edit->setParent(row);
            if (row->layout())
                row->layout()->addWidget(edit);
        }
        edit->setVisible(type != TcfMtgType::NoLoan);
    }
}

void ShowSellerMtg(const TInputPagesWindow& fm, int n) {
    const TcfMtgType type = GetMtgTypeFromDR(n, fm.prop->DR);
    QComboBox* combo = comboBox(fm, kSellerCombo);
    if (QTabWidget* tabs = tabControl(fm, kSellerMtgTabs))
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

}  // namespace

TInputPagesHost& inputPagesHost() {
    static TInputPagesHost h;
    return h;
}

QString InputPagesBuyerCombo(int layout) { return QStringLiteral("BuyerMtgTypeCombo%1").arg(layout); }

bool InputPagesHaveProperty() { return windowWithProp().prop != nullptr; }

void ShowPropertyPhoto() {
    const TInputPagesWindow fm = windowWithProp();
    auto* image = fm.prop ? ctrl<ImageLabel>(fm, QStringLiteral("PropImage")) : nullptr;
    if (!image)
        return;
    // Stored bytes come from outside (imports, other copies of the database):
    // decoded in memory within the picture limits, anything else is no photo.
    QImage picture;
    if (!fm.prop->PropImage.isEmpty() && !piDecodePicture(fm.prop->PropImage, picture))
        picture = QImage();
    if (imBitmapIsEmpty(&picture))
        imClearImage(image);
    else
        image->setBitmap(picture);
    // The panel's layout places the image; it paints the picture fitted, in
    // its proportions (imFitImageInPanel).
    if (inputPagesHost().fitPropertyPhoto)
        inputPagesHost().fitPropertyPhoto();
}

void ShowFinancingTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowFinancingTabBody();
}

void ShowFinancingTabBody() {
    const TInputPagesWindow fm = windowWithProp();
    if (!fm.prop)
        return;
    CalcAO(*fm.ao);
    const TcfDataRec& dr = fm.prop->DR;
    const bool buyer = AnalTypeIsBuyer(dr.cfAnalType);
    if (QTabWidget* variants = tabControl(fm, QStringLiteral("FinancingTabControl")))
        variants->setCurrentIndex(buyer ? kBuyerVariant : kOwnerVariant);
    QTabWidget* mtgTabs = tabControl(fm, buyer ? kBuyerMtgTabs : kSellerMtgTabs);
    if (mtgTabs)
        mtgTabs->setVisible(!dr.cf100PctDown);
    if (buyer)
        ShowBuyerMtg(fm, mtgNumOf(mtgTabs));
    else
        ShowSellerMtg(fm, mtgNumOf(mtgTabs));
}

void ShowQuickMtgType() {
    const TInputPagesWindow fm = windowWithProp();
    QComboBox* combo = fm.prop ? comboBox(fm, QStringLiteral("QuickMtgTypeComboBox")) : nullptr;
    if (!combo)
        return;
    switch (GetMtgTypeFromDR(1, fm.prop->DR)) {
    case TcfMtgType::FixedFullyAmortized: combo->setCurrentIndex(0); break;
    case TcfMtgType::FixedInterestOnly: combo->setCurrentIndex(1); break;
    default: combo->setCurrentIndex(2); break;
    }
}

void ShowFixFlipTabs() {
    if (!InputPagesHaveProperty())
        return;
    ShowPropertyPhoto();
    ShowFinancingTab();
}

namespace {
const ResetRegistration kResets{"inputPagesHost", [] { inputPagesHost() = TInputPagesHost{}; }, ResetStage::Services};
}  // namespace
