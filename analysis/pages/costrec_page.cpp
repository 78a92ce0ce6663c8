/*
 * Lists the controls of the cost recovery page and refreshes them from the calculated property.
 * Each refresh gets its window from pageWindow, then showPanels recalculates, fills the controls,
 * adjusts their layout and redraws the chart. ShowCostRecTab takes the loading guard around
 * ShowCostRecTabBody, which takes none itself, so a direct caller has to hold it.
 * RefreshCostRecAfterPurchaseDate begins and clears the loading state on its own and doesn't ask
 * for the tab to be shown.
 */
#include "analysis/pages/costrec_page.h"

#include "analysis/pages/costrec_page_fill.h"
#include "entry/entry_services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using K = TInputCtrlKind;

// A parent stands above its children in the table. showPanels finds some of these controls by name
// and silently passes over a name it can't find, so a rename here alone would lose that control's
// alignment or width.
const TInputCtrlDef kControls[] = {
    // The basis and the recovery amounts side by side, the allocation below.
    {"CostRecPanelsRow", K::Row, ""},
    {"CostRecBasisGB", K::Group, "CostRecPanelsRow", "Cost Basis at Acquisition", 234},
    {"CostRecPurchasePriceValue", K::ValueLabel, "CostRecBasisGB", "Purchase Price $", 245, "CostRecPurchasePriceLbl"},
    {"CostRecClosingCostsValue", K::ValueLabel, "CostRecBasisGB", "+ Cap. Closing Costs", 227},
    {"BasisAdjDlg", K::EllipsisEdit, "CostRecBasisGB", "+ 1031 Exchange Basis Adj.", 350},
    {"CostRecBasisValue", K::ValueLabel, "CostRecBasisGB", "= Cost Basis at Acquistion", 246},
    {"CostRecAmountsGB", K::Group, "CostRecPanelsRow", "Cost Recovery", 518},
    {"CostRecImprovLbl", K::Label, "CostRecAmountsGB", "Improvements"},
    {"CostRecImprovCostRecYrsEdit", K::Edit, "CostRecAmountsGB", "Years", 168},
    {"CostRecImprovAnnualValue", K::ValueLabel, "CostRecAmountsGB", "Annual", 520},
    {"CostRecImprovMidMonthValue", K::ValueLabel, "CostRecAmountsGB", "Mid-month", 521},
    {"CostRecPersonalLbl", K::Label, "CostRecAmountsGB", "Personal Property"},
    {"CostRecPersonalCostRecYrsEdit", K::Edit, "CostRecAmountsGB", "Years", 169},
    {"CostRecPersonalAnnualValue", K::ValueLabel, "CostRecAmountsGB", "Annual", 523},
    {"CostRecAllocGB", K::Group, "", "Allocation of Basis", 250},
    {"LandDollarDlg", K::EllipsisEdit, "CostRecAllocGB", "Land Value", 247},
    {"LandPctDlg", K::EllipsisEdit, "CostRecAllocGB", "", 0, nullptr, true},
    {"ImprovDollarDlg", K::EllipsisEdit, "CostRecAllocGB", "+ Improvements", 248},
    {"ImprovPctDlg", K::EllipsisEdit, "CostRecAllocGB", "", 0, nullptr, true},
    {"PersonalDollarDlg", K::EllipsisEdit, "CostRecAllocGB", "+ Personal Property", 249},
    {"PersonalPctDlg", K::EllipsisEdit, "CostRecAllocGB", "", 0, nullptr, true},
    {"CostRecAllocBasisValue", K::ValueLabel, "CostRecAllocGB", "= Cost Basis at Acquistion", 246},
};

// The data-entry notebook's page of the cost recovery.
constexpr int kCostRecPage = 6;

// Chart and title are separate services, and either may be unset without stopping the other.
void redrawChart() {
    const EntryServices& s = entryServices();
    if (s.refreshCostRecChart)
        s.refreshCostRecChart();
    if (s.setCostRecChartTitle)
        s.setCostRecChartTitle();
}

// Steps shared by both refreshes: the panels from the calculated property,
// then the chart.
void showPanels(const TDispatchWindow& w, bool showTab) {
    TAllObj& ao = *w.ao;
    // Calculated before the fill is built, because the fill takes its figures from the property
    // and its yearly results.
    CalcAO(ao);
    PageFill fill = CostRecPanelsFill(*ao.Prop, *ao.YAR);
    if (showTab)
        fill.look(PageFill::tabName(QStringLiteral("DataEntryTabControl"), kCostRecPage)).visible = true;
    ApplyPageFill(w.widget, fill);
    // The price caption's right edge lines up with the captions below it.
    for (const char* name : {"CostRecPurchasePriceLbl", "CostRecClosingCostsValueLbl", "BasisAdjDlgLbl",
                             "CostRecBasisValueLbl"})
        if (auto* l = w.widget->findChild<QLabel*>(QLatin1String(name)))
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The allocation's boxes wide enough for their amounts beside the
    // recovery panel.
    for (const char* name : {"LandDollarDlg", "ImprovDollarDlg", "PersonalDollarDlg"})
        if (auto* e = w.widget->findChild<QLineEdit*>(QLatin1String(name)))
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("$9,999,999.99")) + 8);
    // The width is measured in each box's own font, with 8 pixels added. It is a minimum, so the
    // layout may still make a box wider.
    for (const char* name : {"LandPctDlg", "ImprovPctDlg", "PersonalPctDlg"})
        if (auto* e = w.widget->findChild<QLineEdit*>(QLatin1String(name)))
            e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("100.0%")) + 8);
    redrawChart();
}

std::optional<TDispatchWindow> pageWindow() {
    std::optional<TDispatchWindow> w = InputPageWindow();
    // showPanels dereferences YAR, so a window without yearly results counts as no window.
    if (w && !w->ao->YAR)
        return std::nullopt;
    return w;
}

}  // namespace

std::span<const TInputCtrlDef> CostRecPageControls() { return kControls; }

void ShowCostRecTab() {
    const std::optional<TDispatchWindow> w = pageWindow();
    if (!w || GetAnalHidesTaxes(*w->ao->Prop))
        return;
    LoadingInputTabGuard guard;
    if (guard)
        ShowCostRecTabBody();
}

// Repeats the tests of ShowCostRecTab because it can also be called directly.
void ShowCostRecTabBody() {
    const std::optional<TDispatchWindow> w = pageWindow();
    if (!w || GetAnalHidesTaxes(*w->ao->Prop))
        return;
    showPanels(*w, true);
}

void RefreshCostRecAfterPurchaseDate() {
    const std::optional<TDispatchWindow> w = pageWindow();
    // The window is tested first: if the loading state were begun before that test, a missing
    // window would return with the state still set.
    if (!w || !BeginLoadingInputTab())
        return;
    // Declared only after the begin succeeded, so a refused begin doesn't clear a state that
    // another load holds. The destructor also clears it when showPanels throws.
    struct Clear {
        ~Clear() { ClearLoadingInputTab(); }
    } clear;
    showPanels(*w, false);
}
