#pragma once
// ApodViewModel: the "APOD" page (annual property operating data) as plain
// values, for one year of the projection: the price, the initial investment,
// the income, the operating expenses (itemized or estimated), the net
// operating income, the debt service, the cash flow before tax (with or
// without reserves) and the financial indicators. Headless: the page
// (apod_page.h) draws it and the annual report may read it.
//
// The model lives as long as its page: a refresh rewrites every panel except
// the price lines of the analysis types that have none of their own, which
// keep what they showed.

#include "analysis/core/panel_view.h"
#include "analysis/core/prop_rec.h"

class TAllObj;

class ApodViewModel {
public:
    enum Panel {
        Price,
        InitialInvestment,
        Income,
        ExpensesItemized,
        ExpensesEstimated,
        NetOpIncome,
        DebtService,
        CashFlowWithReserves,
        CashFlowWithoutReserves,
        Indicators,
        PanelCount
    };
    // Pages of ApodExpensesTabControl and ApodReservesTabControl.
    enum { ItemizedPage = 0, EstimatedPage = 1 };
    enum { WithReservesPage = 0, WithoutReservesPage = 1 };

    ApodViewModel();

    // ShowApodTab's work: the year's record (FillPropRec recalculates the
    // bundle first), then every panel. Under construction: the "Refinance"
    // and "Stay vs. Buy" notice is shown only when announce is set (the page
    // asks once per property load). Money follows the property's own
    // dollar-rounding option. Returns false when the record could not be
    // filled (a year outside 1..41): the panels then show the cleared record.
    bool Refresh(TAllObj& ao, int year, bool announce = true);
    // The price panel for year y by the analysis type of rec.
    void ShowPriceAtTopOfApodScreen(const TprPropRec& rec, int y, bool announce = true);

    TPanelView& panel(Panel p) { return m_panels[p]; }
    const TPanelView& panel(Panel p) const { return m_panels[p]; }
    int year() const { return m_year; }
    int expensesPage() const { return m_expensesPage; }
    int reservesPage() const { return m_reservesPage; }
    const TprPropRec& rec() const { return m_rec; }
    // The total line of the initial-investment panel (InitInvestLblEqual).
    const TPanelLine& initInvestTotal() const { return m_panels[InitialInvestment].lines.back(); }

private:
    void fillInitialInvestment(const TAllObj& ao);
    void fillExpenses(const TAllObj& ao);
    void fillCashFlow(const TAllObj& ao);
    void fillIndicators(const TAllObj& ao);
    void applyNetLeaseStrikeOut(const TAllObj& ao);

    TPanelView m_panels[PanelCount];
    TprPropRec m_rec;
    int m_year = 0;
    int m_expensesPage = ItemizedPage;
    int m_reservesPage = WithReservesPage;
};
