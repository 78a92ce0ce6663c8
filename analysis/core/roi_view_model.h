#pragma once
// RoiViewModel: the "ROI" page (return on investment) as plain values, for
// one year of the projection: the base of the percents (initial or
// accumulated investment), the return panel in dollars and percent, the
// real-estate taxable income, and the tax block of the investor's status.
// Headless: the page (roi_page.h) draws it.
//
// The model lives as long as its page: a refresh rebuilds the tax block from
// hidden rows; the help topics that a status leaves alone keep what they had.

#include "analysis/core/panel_view.h"
#include "model/tax_texts.h"

class TAllObj;

class RoiViewModel {
public:
    // Lines of the return panel, top to bottom.
    enum { CashFlowLine, AppreciationLine, PrincipalLine, TaxLine, TotalLine };
    enum { TaxBlockRows = 6 };

    RoiViewModel();

    // ShowROITab's work for the year: recalculates the bundle (CalcAO), fills
    // the year's tax figures and the panels. useInitialInvestment is the
    // stored choice of the percent base (the Fixed row's
    // fxUseInitialInvestment). Money follows the property's own
    // dollar-rounding option. A year outside 1..41 shows zeros.
    void Refresh(TAllObj& ao, int year, bool useInitialInvestment);

    int year() const { return m_year; }
    bool useInitialInvestment() const { return m_useInitialInvestment; }
    // The money beside each radio button.
    const QString& initialInvestmentText() const { return m_initialText; }
    const QString& accumulatedInvestmentText() const { return m_accumulatedText; }
    double percentBase() const { return m_base; }

    const TPanelView& returnPanel() const { return m_return; }
    const TPanelView& taxablePanel() const { return m_taxable; }
    const TPanelView& taxBlock() const { return m_taxBlock; }
    const TTaxCalculationsRec& taxRec() const { return m_tax; }

private:
    void fillReturnPanel(const TAllObj& ao, bool hidesTaxes);
    void fillTaxablePanel(bool hidesTaxes);
    void fillTaxBlock(const TAllObj& ao);
    // The next row of the tax block, with the topic of the figure it shows.
    void addTaxRow(const QString& caption, const QString& text, int help);
    // The percent of x in the base, rounded to cents of a percent.
    double percentOf(double x) const;

    TPanelView m_return;
    TPanelView m_taxable;
    TPanelView m_taxBlock;
    TTaxCalculationsRec m_tax;
    int m_year = 0;
    bool m_useInitialInvestment = true;
    QString m_initialText;
    QString m_accumulatedText;
    double m_base = 0;
    int m_taxRowsFilled = 0;
};
