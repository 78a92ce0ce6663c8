/*
 * Builds the page of percent returns and refreshes it from the view model. ShowROITab has the
 * model work out the figures for the bundle, the year and the stored base, then render puts them
 * on the labels and panels. A click on a radio button stores and saves the new base and goes
 * through the same refresh.
 */
#include "analysis/pages/roi_page.h"

#include "analysis/pages/panel_widget.h"
#include "common/ui/form_helpers.h"
#include "database/fixed_row.h"
#include "model/analysis_bundles.h"

#include <QButtonGroup>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QLabel* moneyLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

}  // namespace

RoiPage::RoiPage(QWidget* parent, QSpinBox* yearBox) : QWidget(parent) {
    setObjectName(QStringLiteral("RoiPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_year = yearBox;
    // A year box passed in keeps its own range and name and is not put into this layout. Nothing
    // here listens to its changes, so whoever changes the year calls ShowROITab.
    if (!m_year) {
        m_year = new QSpinBox(this);
        m_year->setObjectName(QStringLiteral("ReturnSpinBox"));
        m_year->setRange(1, 41);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Year"), this));
        row->addWidget(m_year);
        row->addStretch(1);
        layout->addLayout(row);
    }

    auto* base = new QGroupBox(QStringLiteral("Calculate % Return Based On"), this);
    base->setObjectName(QStringLiteral("roiBaseGB"));
    fmSetTag(base, 1388);
    auto* baseGrid = new QGridLayout(base);
    m_initialRB = new QRadioButton(QStringLiteral("Initial Investment"), base);
    m_initialRB->setObjectName(QStringLiteral("roiUseInitialInvestmentRB"));
    m_accumulatedRB = new QRadioButton(QStringLiteral("Accumulated Investment"), base);
    m_accumulatedRB->setObjectName(QStringLiteral("roiUseAccumulatedInvestmentRB"));
    auto* group = new QButtonGroup(base);
    group->addButton(m_initialRB);
    group->addButton(m_accumulatedRB);
    m_initialLbl = moneyLabel(base, "UseInitialInvestmentLbl");
    m_accumulatedLbl = moneyLabel(base, "UseAccumulatedInvestmentLbl");
    baseGrid->addWidget(m_initialRB, 0, 0);
    baseGrid->addWidget(m_initialLbl, 0, 1);
    baseGrid->addWidget(m_accumulatedRB, 1, 0);
    baseGrid->addWidget(m_accumulatedLbl, 1, 1);
    layout->addWidget(base);

    m_return = new PanelWidget(m_model.returnPanel(), this);
    m_taxable = new PanelWidget(m_model.taxablePanel(), this);
    m_taxBlock = new PanelWidget(m_model.taxBlock(), this);
    layout->addWidget(m_return);
    auto* taxes = new QHBoxLayout;
    taxes->addWidget(m_taxable);
    taxes->addWidget(m_taxBlock, 0, Qt::AlignTop);
    layout->addLayout(taxes);
    layout->addStretch(1);

    // A switch fires toggled twice, off for one button and on for the other. Only the "on" is
    // passed, so one click saves the row once.
    for (QRadioButton* rb : {m_initialRB, m_accumulatedRB})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                UseInvestmentRBChange();
        });
}

void RoiPage::ShowROITab() {
    if (!m_ao)
        return;
    m_model.Refresh(*m_ao, m_year->value(), Fxd().fxUseInitialInvestment);
    render();
}

void RoiPage::UseInvestmentRBChange() {
    if (FShowingEquityReturns)
        return;
    // Stored before the refresh, because ShowROITab reads the choice back from Fxd(). Accumulated
    // is simply "initial not checked".
    Fxd().fxUseInitialInvestment = m_initialRB->isChecked();
    Fxd().UpdateFixed();
    ShowROITab();
}

void RoiPage::render() {
    // setChecked emits toggled at once. Without the flag that would run UseInvestmentRBChange,
    // which saves the row and renders again inside this render.
    FShowingEquityReturns = true;
    (m_model.useInitialInvestment() ? m_initialRB : m_accumulatedRB)->setChecked(true);
    // The colour value has alpha first, so this is opaque blue.
    fmColorCheckedRadioArr({m_initialRB, m_accumulatedRB}, QColor::fromRgba(0xFF0000FFu));
    m_initialLbl->setText(m_model.initialInvestmentText());
    m_accumulatedLbl->setText(m_model.accumulatedInvestmentText());
    FShowingEquityReturns = false;
    m_return->render(m_model.returnPanel());
    m_taxable->render(m_model.taxablePanel());
    m_taxBlock->render(m_model.taxBlock());
}
