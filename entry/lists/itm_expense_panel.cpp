/*
 * Puts the worked-out texts of one expense year into the widgets of a panel.
 * BuildItmExpensesPanelFill does the arithmetic and formatting, and the helpers here find each
 * control by object name and set its text, visibility and strike-out. No figure is computed here.
 */
#include "entry/lists/itm_expense_panel.h"

#include "entry/lists/itm_expense_panel_fill.h"
#include "common/ui/list_helpers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// The search covers nested children too and gives null when no control has that name and type, so
// callers test the result.
template <typename T>
T* child(QWidget* panel, const QString& name) {
    return panel->findChild<T*>(name);
}

void setText(QWidget* panel, const QString& name, const QString& text) {
    if (auto* l = child<QLabel>(panel, name))
        l->setText(text);
    else if (auto* e = child<QLineEdit>(panel, name))
        e->setText(text);
}

// The font is changed on a copy and set back, which keeps the widget's family and size.
void strikeOut(QWidget* w, bool on) {
    if (!w)
        return;
    QFont f = w->font();
    f.setStrikeOut(on);
    w->setFont(f);
}

void showBasisRow(QWidget* panel, const QString& row, const TItmExpBasisRowFill& fill) {
    if (auto* combo = child<QComboBox>(panel, row + QStringLiteral("Combo"))) {
        // The flag is put back to its earlier value, not simply cleared, because
        // ComboBoxTimerTimer reloads the panel inside its own block, which must outlast this call.
        const bool blocked = coOnChangeBlocked;
        coOnChangeBlocked = true;
        coLoadFromArr(combo, fill.comboItems, fill.comboText);
        coOnChangeBlocked = blocked;
    }
    auto* pct = child<QLineEdit>(panel, row + QStringLiteral("PctEdit"));
    auto* dol = child<QLineEdit>(panel, row + QStringLiteral("DolEdit"));
    auto* dolLbl = child<QLabel>(panel, row + QStringLiteral("DolLbl"));
    if (pct) {
        pct->setText(fill.pctText);
        // Exactly one of the two boxes is visible; the hidden one gets an empty text from the
        // fill.
        pct->setVisible(fill.asPercent);
    }
    if (dol) {
        dol->setText(fill.dolText);
        dol->setVisible(!fill.asPercent);
    }
    if (dolLbl)
        dolLbl->setText(fill.asPercent ? fill.amountText : QStringLiteral("$"));
    strikeOut(child<QLabel>(panel, row + QStringLiteral("AsLbl")), fill.struckOut);
    strikeOut(dol, fill.struckOut);
    strikeOut(dolLbl, fill.struckOut);
}

}  // namespace

void ShowItmExpensesPanel(TProperty& prop, int year, QWidget* panel) {
    if (!panel)
        return;
    // The property is not const because building the fill also updates the year's totals in it.
    const TItmExpPanelFill fill = BuildItmExpensesPanelFill(prop, year);
    setText(panel, QStringLiteral("ExpItmExpGBLbl"), fill.heading);
    setText(panel, QStringLiteral("ExpItmTotalDescLbl"), fill.totalDesc);
    showBasisRow(panel, QStringLiteral("ExpTax"), fill.taxes);
    showBasisRow(panel, QStringLiteral("ExpInsurance"), fill.insurance);
    showBasisRow(panel, QStringLiteral("ExpMgtFee"), fill.mgtFee);
    setText(panel, QStringLiteral("ExpRepairMaintEdit"), fill.repairMaintText);
    strikeOut(child<QLabel>(panel, QStringLiteral("ExpRepairMaintLbl")), fill.repairMaintStruckOut);
    strikeOut(child<QLineEdit>(panel, QStringLiteral("ExpRepairMaintEdit")), fill.repairMaintStruckOut);
    setText(panel, QStringLiteral("ExpUtilitiesEdit"), fill.utilitiesText);
    setText(panel, QStringLiteral("ExpServicesEdit"), fill.servicesText);
    setText(panel, QStringLiteral("ExpOtherExpensesEdit"), fill.otherExpensesText);
    setText(panel, QStringLiteral("ExpItmTotalDataLbl"), fill.totalText);
}
