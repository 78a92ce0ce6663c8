/*
 * Turns the figures of one property and year into panels of captioned texts. The constructor lays
 * out the panels with their captions and help numbers; Refresh then has the record m_rec filled
 * from the bundle and writes the texts into the lines. Values and captions meet only by position,
 * so a line added or moved in the constructor needs the same change where its panel is filled.
 * Expenses and cash flow have two alternative panels each, and m_expensesPage and m_reservesPage
 * say which one holds the current figures.
 */
#include "analysis/core/apod_view_model.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/analysis_bundles.h"
#include "model/data_rec.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/reserves.h"
#include "model/result_arrays.h"
#include "model/tax_texts.h"

namespace {

struct LineDef {
    const char* caption;
    int help;
};

TPanelView makePanel(const char* name, const char* title, int help, std::initializer_list<LineDef> lines) {
    TPanelView v = TPanelView::Named(QString::fromLatin1(name), QString::fromLatin1(title), help);
    for (const LineDef& d : lines) {
        TPanelLine l;
        l.caption = QString::fromLatin1(d.caption);
        l.help = d.help;
        v.lines.push_back(l);
    }
    // PlaceRows works on the finished list of lines, so it comes last here and has to be called
    // again wherever a line is shown or hidden.
    v.PlaceRows();
    return v;
}

QString money(double x) { return stcfDTMNb(x); }
QString pct(double x) { return stDTPct2Paren(x); }
QString number(double x) { return stDblToStrCommasParens(0, 2, x); }

// Values in line order; the lines keep their captions.
void setValues(TPanelView& v, std::initializer_list<QString> texts) {
    // There is no bounds check: a list longer than the panel would write past its lines, and a
    // shorter one leaves the remaining lines with their earlier texts.
    size_t i = 0;
    for (const QString& t : texts)
        v.lines[i++].text = t;
}

}  // namespace

ApodViewModel::ApodViewModel() {
    // Three lines are the most that a price display needs, for a discount purchase in year 1. They
    // stay blank and hidden until ShowPriceAtTopOfApodScreen fills them.
    TPanelView& price = m_panels[Price] = makePanel("ApodPrice", "", 1158, {{"", 0}, {"", 0}, {"", 0}});
    price.captionPrefix = QStringLiteral("PriceDescLbl");
    price.valuePrefix = QStringLiteral("PriceLbl");
    for (TPanelLine& l : price.lines)
        l.visible = false;
    // makePanel placed the rows before the lines were hidden, so they are placed once more.
    price.PlaceRows();

    m_panels[InitialInvestment] = makePanel("ApodInitialInvestment", " Initial Investment ", 498,
                                            {{"Down Payment", 77},
                                             {"+ Closing Costs", 78},
                                             {"+ Loan Points", 50},
                                             {"+ Mtg. Ins. Upfront", 1333},
                                             {"+ Other Costs", 79},
                                             {"+ Rehab Costs", 0},
                                             {"= Initial Investment", 80}});
    m_panels[InitialInvestment].lines.back().captionName = QStringLiteral("InitInvestLblEqual");
    m_panels[Income] = makePanel("ApodIncome", "Annual Income ", 499,
                                 {{"Gross Scheduled Income", 81},
                                  {"- Vacancy", 83},
                                  {"= Effective Rental Income", 51},
                                  {"+ Other Income", 82},
                                  {"= Gross Operating Income", 84}});
    m_panels[ExpensesItemized] = makePanel("ApodItmExpenses", "Annual Operating Expenses ", 501,
                                           {{"Taxes", 85},
                                            {"+ Insurance", 86},
                                            {"+ Property Management", 87},
                                            {"+ Maintenance and Repair", 88},
                                            {"+ Utilities", 89},
                                            {"+ Services", 276},
                                            {"+ Other Expenses", 90},
                                            {"= Annual Operating Expenses", 91}});
    // An estimate is a single total without a breakdown, hence one line where the itemized panel
    // has eight.
    m_panels[ExpensesEstimated] =
        makePanel("ApodEstExpenses", "Annual Operating Expenses ", 502, {{"  Estimated Annual Expenses", 501}});
    m_panels[NetOpIncome] = makePanel(
        "ApodNOI", "Net Operating Income ", 504,
        {{"Gross Operating Income", 98}, {"- Annual Operating Expenses", 91}, {"= Net Operating Income", 182}});
    m_panels[DebtService] = makePanel("ApodDebtService", "Annual Debt Service ", 0,
                                      {{"Principal", 1418},
                                       {"+ Interest", 62},
                                       {"+ Extra Payment", 1343},
                                       {"+ Mtg. Ins. Monthly", 1334},
                                       {"= Annual Debt Service", 184}});
    m_panels[CashFlowWithReserves] = makePanel("ApodCashFlowRes", "Annual Cash Flow Before Tax ", 506,
                                               {{"Net Operating Income", 182},
                                                {"- Annual Debt Service", 184},
                                                {"- Annual Funded Reserves", 447},
                                                {"- Funded Reserves Shortfall", 447},
                                                {"= Cash Flow Before Tax", 186}});
    m_panels[CashFlowWithoutReserves] = makePanel("ApodCashFlowNoRes", "Annual Cash Flow Before Tax ", 506,
                                                  {{"Net Operating Income", 182},
                                                   {"- Annual Debt Service", 184},
                                                   {"- Capital Additions", 185},
                                                   {"= Cash Flow Before Tax", 186}});
    // fillIndicators addresses these lines by number, from 0 for the cap rate to 5 for the
    // internal rate of return.
    m_panels[Indicators] = makePanel("ApodIndicators", "Financial Indicators", 507,
                                     {{"Cap Rate", 92},
                                      {"Gross Rent Multiplier", 93},
                                      {"Cash on Cash", 64},
                                      {"Default Ratio (Break Even)", 1245},
                                      {"Debt Coverage Ratio", 235},
                                      {"Internal Rate of Return", 97}});
    m_panels[Indicators].lines[2].captionName = QStringLiteral("ProfApodCashOnCashDescLbl");
    m_panels[Price].titleName = QStringLiteral("ApodPriceLbl");
    m_panels[InitialInvestment].titleName = QStringLiteral("ApodInitialInvestmentLbl");
}

// Without a property or year arrays the result is false and the panels keep their earlier texts,
// although m_year has already changed. When FillPropRec alone reports false, the panels are still
// written, with zeros for the debt service, and the caller learns of it from the result.
bool ApodViewModel::Refresh(TAllObj& ao, int year, bool announce) {
    m_year = year;
    const bool filled = FillPropRec(ao, year, m_rec);
    if (!ao.Prop || !ao.YAR)
        return false;
    // The scope lasts to the end of the method and is opened before the first amount is formatted,
    // so that one rounding setting, the property's own, covers the whole refresh.
    RoundDollarsScope rounding(ao.Prop->DR.cfRoundDollars);
    fillInitialInvestment(ao);
    ShowPriceAtTopOfApodScreen(m_rec, year, announce);
    const TprPropRec& r = m_rec;
    setValues(m_panels[InitialInvestment],
              {money(r.prDownPmt), money(r.prClosingCosts), money(r.prLoanPointsDollars), money(r.prPMIUpFrontDollars),
               money(r.prOtherInitInvestmentCosts), money(r.prRehabCosts), money(r.prInitialInvestment)});
    // Effective rental income is worked out here: 60,000 scheduled less 3,000 vacancy shows
    // 57,000. Other income is added only in the line for gross operating income.
    setValues(m_panels[Income],
              {money(r.prGrossSchedIncome), money(r.prVacancy), money(r.prGrossSchedIncome - r.prVacancy),
               money(r.prOtherIncome), money(r.prGrossOpIncome)});
    fillExpenses(ao);
    setValues(m_panels[NetOpIncome], {money(r.prGrossOpIncome), money(r.prTotalExpenses), money(r.prNetOpIncome)});
    // The arrays are indexed by year without a check, so they are read only after FillPropRec has
    // accepted the year.
    if (filled) {
        const TYearArrObj& y = *ao.YAR;
        setValues(m_panels[DebtService],
                  {money(y.cfAllMtgPrincipalArrYear[year]), money(y.cfAllMtgInterestArrYear[year]),
                   money(y.cfAllMtgExtraPaymentArrYear[year]), money(y.cfAllMtgPMIMonthlyDollarsArrYear[year]),
                   money(r.prMtg1DebtSvc + r.prMtg2DebtSvc)});
    } else {
        setValues(m_panels[DebtService], {money(0), money(0), money(0), money(0), money(0)});
    }
    fillCashFlow(ao);
    fillIndicators(ao);
    return filled;
}

void ApodViewModel::fillInitialInvestment(const TAllObj& ao) {
    TPanelView& v = m_panels[InitialInvestment];
    const TcfDataRec& dr = ao.Prop->DR;
    // Both branches set the title and the last caption, so a change between a buyer's analysis and
    // another type leaves no wording of the former one behind.
    if (AnalTypeIsBuyer(dr.cfAnalType)) {
        v.title = QStringLiteral(" %1 ").arg(GetInitialInvestmentLabelFromDR(dr));
        v.lines.back().caption = QStringLiteral("= Initial Investment");
    } else {
        v.title = QStringLiteral(" Original Investment  (at acquisition) ");
        v.lines.back().caption = QStringLiteral("= Original Investment");
    }
}

// Picks the price lines by analysis type and by whether this is the first year, when a buyer's
// acquisition price is shown. The title takes the year for every type, including those that set no
// lines.
void ApodViewModel::ShowPriceAtTopOfApodScreen(const TprPropRec& rec, int y, bool announce) {
    TPanelView& v = m_panels[Price];
    v.title = QStringLiteral(" Price for Year %1 ").arg(stIntToStr(y));
    struct Shown {
        QString caption;
        double value;
        int help;
    };
    // Fills lines from the top and hides the rest. Going from year 1 to year 2 of a discount
    // purchase cuts three lines to two, and without the hiding the old third price would stay.
    // More than three entries would run past the panel.
    auto show = [&v](std::initializer_list<Shown> lines) {
        size_t i = 0;
        for (const Shown& s : lines) {
            TPanelLine& l = v.lines[i++];
            l.caption = s.caption;
            l.text = stcfDTMNb(s.value);
            l.help = s.help;
            l.visible = true;
        }
        for (; i < v.lines.size(); ++i)
            v.lines[i].visible = false;
        v.PlaceRows();
    };
    const QString boy = QStringLiteral("Price (BOY)");
    const QString eoy = QStringLiteral("Price (EOY)");
    const QString marketBoy = QStringLiteral("Market Price (BOY)");
    const QString marketEoy = QStringLiteral("Market Price (EOY)");
    switch (rec.prAnalType) {
    case TcfAnalType::cfPurchase:
        // In year 1 the start is the acquisition price under its own caption; from year 2 on it is
        // the appreciated price at the beginning of the year.
        if (y == 1)
            show({{rec.prAcquirePriceStr, rec.prAcquirePrice, 1165}, {eoy, rec.prApprecPriceEndYear, 1166}});
        else
            show({{boy, rec.prApprecPriceBeginYear, 1168}, {eoy, rec.prApprecPriceEndYear, 1169}});
        break;
    case TcfAnalType::cfDiscount:
        // With a discount the price paid differs from the market price, so year 1 shows both of
        // them next to the year-end value.
        if (y == 1)
            show({{rec.prAcquirePriceStr, rec.prAcquirePrice, 1159},
                  {marketBoy, rec.prApprecPriceBeginYear, 1160},
                  {marketEoy, rec.prApprecPriceEndYear, 1161}});
        else
            show({{marketBoy, rec.prApprecPriceBeginYear, 1162}, {marketEoy, rec.prApprecPriceEndYear, 1163}});
        break;
    case TcfAnalType::cfPortfolio:
        // A portfolio property is already owned, so year 1 starts from its current value and not
        // from an acquisition price.
        if (y == 1)
            show({{QStringLiteral("Current Value start of Year 1"), rec.prApprecPriceBeginYear, 1171},
                  {eoy, rec.prApprecPriceEndYear, 1172}});
        else
            show({{boy, rec.prApprecPriceBeginYear, 1174}, {eoy, rec.prApprecPriceEndYear, 1175}});
        break;
    case TcfAnalType::cfRefinance:
        if (announce)
            viUnderConstruction(QStringLiteral("ShowOut.m, ShowPriceAtTopOfApodScreen, cfRefinance"));
        break;
    case TcfAnalType::cfStayVsBuy:
        if (announce)
            viUnderConstruction(QStringLiteral("ShowOut.m, ShowPriceAtTopOfApodScreen, cfStayVsBuy"));
        break;
    default:
        break;  // the lines keep what they showed
    }
}

// Writes only the panel that applies and records it in m_expensesPage. The other panel keeps texts
// from an earlier refresh, so a reader has to go by that page value.
void ApodViewModel::fillExpenses(const TAllObj& ao) {
    const TprPropRec& r = m_rec;
    // Every refresh starts from the normal font: a lease shown before leaves nothing struck.
    m_panels[ExpensesItemized].ClearStrikeOut();
    if (r.prUsingItemizedExpenses) {
        m_expensesPage = ItemizedPage;
        setValues(m_panels[ExpensesItemized],
                  {money(r.prTaxes), money(r.prInsurance), money(r.prMgtFee), money(r.prRepairMaint),
                   money(r.prUtilities), money(r.prServices), money(r.prOtherExpenses), money(r.prTotalExpenses)});
        applyNetLeaseStrikeOut(ao);
    } else {
        m_expensesPage = EstimatedPage;
        setValues(m_panels[ExpensesEstimated], {money(r.prTotalExpenses)});
    }
}

// Under a net lease the tenant bears some of the expenses. Their lines are marked as struck but
// keep their amounts, and the total is not changed here.
void ApodViewModel::applyNetLeaseStrikeOut(const TAllObj& ao) {
    const TcfDataRec& dr = ao.Prop->DR;
    // The lease type counts only for commercial property; other types keep the normal font
    // whatever their lease field holds.
    if (dr.cfPropType != TcfPropType::cfCommercial)
        return;
    // This counts how many entries of the lines table below are struck, as each step of net lease
    // adds one expense to those before it.
    int struck = 0;
    switch (dr.cfLeaseType) {
    case TLease::cfSingleNetLease:
        struck = 1;
        break;
    case TLease::cfDoubleNetLease:
        struck = 2;
        break;
    case TLease::cfTripleNetLease:
        struck = 3;
        break;
    case TLease::cfOtherLease:
        break;
    }
    // Taxes, insurance, then maintenance and repair (the fourth line).
    static const int lines[] = {0, 1, 3};
    for (int i = 0; i < struck; ++i)
        m_panels[ExpensesItemized].lines[size_t(lines[i])].struck = true;
}

void ApodViewModel::fillCashFlow(const TAllObj& ao) {
    const TYearArrObj& y = *ao.YAR;
    const int n = m_year;
    // Refresh comes here even when FillPropRec reported false, so the year is checked again before
    // it is used as an index. A year out of range shows each amount as zero.
    const bool valid = n >= PropRecFirstYear && n <= PropRecLastYear;
    auto at = [&](const TDblYearArr& arr) { return money(valid ? arr[n] : 0.0); };
    // The test takes the year arrays but not the year, so stepping through the years of one
    // property does not switch between the two panels.
    if (RepResFundedInYears(y)) {
        m_reservesPage = WithReservesPage;
        setValues(m_panels[CashFlowWithReserves],
                  {at(y.cfNOIArrYear), at(y.cfAllMtgAnnualDebtSvcArrYear), at(y.cfRepResArrYearAnnualFunded),
                   at(y.cfRepResArrYearShortfall), at(y.cfBeforeTaxCashFlowArrYear)});
    } else {
        m_reservesPage = WithoutReservesPage;
        setValues(m_panels[CashFlowWithoutReserves], {at(y.cfNOIArrYear), at(y.cfAllMtgAnnualDebtSvcArrYear),
                                                      at(y.cfCapAddCurrentArrYear), at(y.cfBeforeTaxCashFlowArrYear)});
    }
}

void ApodViewModel::fillIndicators(const TAllObj& ao) {
    const TprPropRec& r = m_rec;
    TPanelView& v = m_panels[Indicators];
    const TcfAnalType type = ao.Prop->DR.cfAnalType;
    // Only the debt coverage ratio and the rate of return are read from the year arrays and need
    // this check; the other figures come from the record.
    const bool valid = m_year >= PropRecFirstYear && m_year <= PropRecLastYear;
    const TYearArrObj& y = *ao.YAR;
    v.lines[0].text = pct(r.prCapRateBeginYear);
    v.lines[1].text = number(r.prGRMBeginYear);
    // The wording of this caption depends on the analysis type, so it is set at each refresh over
    // the constructor's text.
    v.lines[2].caption = GetCashOnCashLabel(type);
    v.lines[2].text = pct(r.prCashFlowPct);
    v.lines[4].text = number(valid ? y.cfDCRRepResArrBeginYear[m_year] : 0.0);
    v.lines[3].text = pct(r.prDefaultRatioBeginYear);
    v.lines[5].text = pct(valid ? y.cfBeforeTaxIRREndYear[m_year] : 0.0);
    // The rate of return appears only for a buyer's analysis from year 2 on. In year 1 its text is
    // still written but the line is hidden, and the PlaceRows call that follows closes the panel
    // up to five lines.
    v.lines[5].visible = AnalTypeIsBuyer(type) && m_year > 1;
    v.PlaceRows();
}
