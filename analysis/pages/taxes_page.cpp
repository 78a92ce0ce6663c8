#include "analysis/pages/taxes_page.h"

#include "analysis/pages/taxes_page_fill.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using K = TInputCtrlKind;

// The window's two panels hold the page's lines; the income and exemption
// lines come last in the cash-flow panel, the room they leave when hidden.
const TInputCtrlDef kControls[] = {
    {"TaxesCashFlowPanel", K::Panel, "TaxesCashFlowGB"},
    {"AssumeImprovCostRecYrsEdit", K::Edit, "TaxesCashFlowPanel", "Improvements Cost Recovery (Years)", 168},
    {"AssumePersonalCostRecYrsEdit", K::Edit, "TaxesCashFlowPanel", "Personal Property Cost Recovery (Years)", 169},
    {"MarginalTaxRateCombo", K::EllipsisEdit, "TaxesCashFlowPanel", "Investor's Marginal Tax Rate", 525},
    {"InvestorStatusDlg", K::EllipsisEdit, "TaxesCashFlowPanel", "Investor's Status", 460},
    {"BuyerIncomeEdit", K::Edit, "TaxesCashFlowPanel", "Adjusted Gross Annual Income", 437},
    {"PassiveLossExemptionValue", K::ValueLabel, "TaxesCashFlowPanel", "Passive Loss Exemption Available", 459},
    {"TaxesProceedsPanel", K::Panel, "TaxesProceedsGB"},
    {"FedCapGainTaxRateEdit", K::Edit, "TaxesProceedsPanel", "Federal Capital Gains Tax Rate", 438},
    {"StateCapGainTaxRateEdit", K::Edit, "TaxesProceedsPanel", "State Capital Gains Tax Rate", 439},
    {"CostRecTaxRateEdit", K::Edit, "TaxesProceedsPanel", "Cost Recovery Recapture Tax Rate", 440},
};

}  // namespace

std::span<const TInputCtrlDef> TaxesPageControls() { return kControls; }

void ShowTaxesTab() {
    LoadingInputTabGuard guard;
    if (guard)
        ShowTaxesTabBody();
}

void ShowTaxesTabBody() {
    const std::optional<TDispatchWindow> w = InputPageWindow();
    if (!w)
        return;
    CalcAO(*w->ao);
    TTaxesPageHeights heights;
    if (auto* income = w->widget->findChild<QLineEdit*>(QStringLiteral("BuyerIncomeEdit")))
        heights.incomeEdit = income->sizeHint().height();
    if (auto* allowance = w->widget->findChild<QLabel*>(QStringLiteral("PassiveLossExemptionValue")))
        heights.allowanceLabel = allowance->sizeHint().height();
    PageFill fill = TaxesPageFill(*w->ao->Prop, heights);
    // The fill says by how much the panels change; on the window they sit in
    // the tab's layout, which closes the hidden lines' room by itself (the
    // cash-flow panel shrinks, the proceeds panel moves up with it). Setting
    // the heights as well would cut the panel's last line.
    fill.look(QStringLiteral("TaxesCashFlowGB")).heightDelta.reset();
    fill.look(QStringLiteral("TaxesProceedsGB")).offsetY.reset();
    ApplyPageFill(w->widget, fill);
}
