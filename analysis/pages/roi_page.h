#pragma once
// The "ROI" page (Analysis page 1): the panels of RoiViewModel on widgets,
// with the two "Calculate % Return Based On" radio buttons. The choice is
// the one stored setting fxUseInitialInvestment of the Fixed row (Fxd()),
// shared by every property: a click writes it back and saves the row, except
// while the page itself sets the buttons (FShowingEquityReturns).

#include "analysis/core/roi_view_model.h"

#include <QWidget>

class PanelWidget;
class QLabel;
class QRadioButton;
class QSpinBox;
class TAllObj;

class RoiPage : public QWidget {
    Q_OBJECT
public:
    explicit RoiPage(QWidget* parent = nullptr, QSpinBox* yearBox = nullptr);

    void setBundle(TAllObj* ao) { m_ao = ao; }
    TAllObj* bundle() const { return m_ao; }

    // Refreshes the page for the spin box's year.
    void ShowROITab();
    // The radio buttons' change handler: the choice into the Fixed row and
    // saved, then the page again. Nothing while FShowingEquityReturns is set.
    void UseInvestmentRBChange();

    const RoiViewModel& model() const { return m_model; }
    QSpinBox* yearBox() const { return m_year; }
    QRadioButton* initialRB() const { return m_initialRB; }
    QRadioButton* accumulatedRB() const { return m_accumulatedRB; }
    PanelWidget* returnPanel() const { return m_return; }
    PanelWidget* taxablePanel() const { return m_taxable; }
    PanelWidget* taxBlock() const { return m_taxBlock; }

    bool FShowingEquityReturns = false;

private:
    void render();

    RoiViewModel m_model;
    TAllObj* m_ao = nullptr;
    QSpinBox* m_year = nullptr;
    QRadioButton* m_initialRB = nullptr;
    QRadioButton* m_accumulatedRB = nullptr;
    QLabel* m_initialLbl = nullptr;
    QLabel* m_accumulatedLbl = nullptr;
    PanelWidget* m_return = nullptr;
    PanelWidget* m_taxable = nullptr;
    PanelWidget* m_taxBlock = nullptr;
};
