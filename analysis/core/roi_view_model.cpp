/*
 * Turns one projection year of a property into three display panels: returns in money and percent,
 * taxable income, and a tax block whose rows depend on the investor's status. The constructor sets
 * control names and fixed captions; Refresh then recalculates the bundle, refills the year's tax
 * record and goes through the panels in turn. The taxable panel and the tax block both read that
 * record, so it has to be filled before them. When the property hides taxes, the tax line and both
 * tax panels become invisible.
 */
#include "analysis/core/roi_view_model.h"

#include "analysis/core/prop_rec.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "model/returns.h"

#include <cmath>

namespace {

TPanelLine line(const char* caption, int help) {
    TPanelLine l;
    l.caption = QString::fromLatin1(caption);
    l.help = help;
    return l;
}

}  // namespace

RoiViewModel::RoiViewModel() {
    m_return = TPanelView::Named(QStringLiteral("roiReturnPanel"), QString(), 1250);
    m_return.titleName = QStringLiteral("roiAnnualReturnOnInvestmentLbl");
    m_return.captionPrefix = QStringLiteral("roiDescLbl");
    m_return.valuePrefix = QStringLiteral("roiDollarLbl");
    m_return.pctPrefix = QStringLiteral("roiPctLbl");
    // The order must match the line enum, because the fill code addresses rows as lines[TaxLine]
    // and so on. The tax row has no caption yet: fillReturnPanel builds it from the year's tax
    // amount.
    m_return.lines = {line("Cash Flow Before Tax", 186), line("+ Appreciation @ ", 1002),
                      line("+ Principal Reduction", 1253), line("", 887), line("= Total Investment Return", 0)};
    m_return.lines[AppreciationLine].captionName = QStringLiteral("retApprecLbl");
    m_return.lines[TaxLine].captionName = QStringLiteral("roiPotentialTaxLiabilityLbl");
    m_return.PlaceRows();

    m_taxable = TPanelView::Named(QStringLiteral("TaxBenefitsGB"), QStringLiteral("Real Estate Taxable Income "), 848);
    m_taxable.titleName = QStringLiteral("TaxBenefitsLbl");
    m_taxable.captionPrefix = QStringLiteral("TaxBenefitsDescLbl");
    m_taxable.valuePrefix = QStringLiteral("TaxBenefitsValLbl");
    // These rows pair by position with the values array in fillTaxablePanel. A row moved or added
    // here needs the same change there, or amounts land beside the wrong caption.
    m_taxable.lines = {line("Net Operating Income", 182), line("- Mortgage Interest", 413),
                       line("- Points Amortization", 844), line("- Cost Recovery", 1260),
                       line("= R.E. Taxable Income", 848)};
    m_taxable.PlaceRows();

    m_taxBlock = TPanelView::Named(QStringLiteral("PassiveTaxGB"), QString(), 0);
    m_taxBlock.titleName = QStringLiteral("piGbLbl");
    m_taxBlock.captionPrefix = QStringLiteral("piLbl");
    m_taxBlock.valuePrefix = QStringLiteral("piDataLbl");
    // Six is the largest block fillTaxBlock builds: an active investor with suspended losses gets
    // income, suspended, passive, adjusted, rate and total.
    m_taxBlock.lines.resize(TaxBlockRows);
    for (TPanelLine& l : m_taxBlock.lines)
        l.visible = false;
    m_taxBlock.PlaceRows();
}

// An amount of 6,000 on a base of 80,000 gives 0.075, then 7.5 percent. A zero base gives 0
// through maSafeDiv, so a property without an investment shows 0.00%.
double RoiViewModel::percentOf(double x) const { return maRoundTo2(maSafeDiv(x, m_base) * 100.0); }

namespace {

// A line that shows an amount shows its percent: a zero as "0.00%", not blank.
QString pctText(double pct) { return pct == 0 ? stDTPct2Nb(0) : stDTPct2Paren(pct); }

}  // namespace

void RoiViewModel::Refresh(TAllObj& ao, int year, bool useInitialInvestment) {
    // 1: the tax block starts from hidden rows without topics
    for (TPanelLine& l : m_taxBlock.lines) {
        l.visible = false;
        l.help = 0;
    }
    // addTaxRow uses this count as its next index. Without the reset a second refresh would carry
    // on below the rows of the first and run past the end of the lines.
    m_taxRowsFilled = 0;
    // 2, 3
    CalcAO(ao);
    m_year = year;
    m_useInitialInvestment = useInitialInvestment;
    // Cleared before the early return and the year test, so that taxRec() does not keep the
    // figures of an earlier year when nothing refills it.
    m_tax = TTaxCalculationsRec{};
    if (!ao.Prop || !ao.YAR)
        return;
    RoundDollarsScope rounding(ao.Prop->DR.cfRoundDollars);
    // 4
    if (year >= PropRecFirstYear && year <= PropRecLastYear)
        FillTaxCalculationsRec(year, *ao.Prop, *ao.YAR, m_tax);
    const bool hidesTaxes = GetAnalHidesTaxes(*ao.Prop);
    fillReturnPanel(ao, hidesTaxes);
    fillTaxablePanel(hidesTaxes);
    m_taxBlock.visible = !hidesTaxes;
    if (!hidesTaxes)
        fillTaxBlock(ao);
    m_taxBlock.PlaceRows();
}

void RoiViewModel::fillReturnPanel(const TAllObj& ao, bool hidesTaxes) {
    const TProperty& p = *ao.Prop;
    const TYearArrObj& yar = *ao.YAR;
    const int y = m_year;
    const bool valid = y >= PropRecFirstYear && y <= PropRecLastYear;
    // Reads 0 outside the valid years instead of indexing beyond the array, which is how such a
    // year gets its zero lines.
    auto at = [&](const TDblYearArr& arr) { return valid ? arr[y] : 0.0; };

    m_return.title = QStringLiteral("Annual Return on Investment Year ") + stIntToStr(y);
    const double initial = p.CO.cfInitialInvestment;
    const double accumulated = at(yar.cfAccumulatedInvestmentArrBeginYear);
    m_initialText = stcfDTMNb(initial);
    m_accumulatedText = stcfDTMNb(accumulated);
    // Has to be set before the first moneyAndPct call, since percentOf divides by it; set later,
    // the percents would rest on the base of the previous refresh.
    m_base = m_useInitialInvestment ? initial : accumulated;

    // The percent of the amount as shown: under dollar rounding, of the whole dollars.
    auto moneyAndPct = [this](TPanelLine& l, double x) {
        l.text = stcfDTMNb(x);
        // With whole-dollar rounding, an amount of 10.40 on a base of 1,000 shows as 10 and its
        // percent as 1.00, not 1.04.
        l.pct = pctText(percentOf(stFmtStrToDbl(l.text)));
    };
    moneyAndPct(m_return.lines[CashFlowLine], at(yar.cfBeforeTaxCashFlowArrYear));
    moneyAndPct(m_return.lines[AppreciationLine], at(yar.cfAnnualAppreciationArrYear));
    moneyAndPct(m_return.lines[PrincipalLine], valid ? GetPrincipalPaydownForYear(yar, y) : 0.0);
    moneyAndPct(m_return.lines[TotalLine], at(yar.cfTotalReturnDollarsArrEndYear));
    const double rate = ao.AR && valid ? GetFutureValueRateForYear(y, p, *ao.AR) : 0.0;
    m_return.lines[AppreciationLine].caption = QStringLiteral("+ Appreciation @ ") + stDTPct1Paren(rate);

    TPanelLine& tax = m_return.lines[TaxLine];
    tax.visible = !hidesTaxes;
    if (!hidesTaxes) {
        const double t = at(yar.cfTaxLiabilitySavingsArrYear);
        tax.caption = QStringLiteral("%1 @ %2").arg(GetTaxLabelSigned(t), stDTPct1Paren(p.DR.cfInvestorTaxPct));
        // Text and percent are both negated so that their signs agree: a t of 2,500 on a base of
        // 100,000 gives -2,500 and -2.5 percent. A zero t yields a negative zero, which still
        // equals 0 in pctText.
        tax.text = stcfDTMNb(-t);
        // From the amount itself, not from its text.
        tax.pct = pctText(-percentOf(t));
    }
    m_return.PlaceRows();
}

void RoiViewModel::fillTaxablePanel(bool hidesTaxes) {
    m_taxable.visible = !hidesTaxes;
    if (hidesTaxes)
        return;
    const double values[] = {m_tax.NOI, m_tax.MtgInterest, m_tax.PointsAmortization, m_tax.CostRecovery,
                             m_tax.TaxableIncome};
    for (size_t i = 0; i < m_taxable.lines.size(); ++i)
        m_taxable.lines[i].text = stcfDTMNb(values[i]);
}

void RoiViewModel::addTaxRow(const QString& caption, const QString& text, int help) {
    TPanelLine& l = m_taxBlock.lines[size_t(m_taxRowsFilled++)];
    l.caption = caption;
    l.text = text;
    l.help = help;
    l.visible = true;
}

namespace {

// The topics of a full tax block's rows, by the figure each row shows.
struct TaxBlockHelps {
    int taxableIncome;
    int suspendedLosses;
    int passiveLosses;
    int adjustedIncome;
    int total;
};

}  // namespace

// Appends the rows from the top down, after Refresh has hidden them and filled m_tax. It also
// gives the return panel's tax line the topic of the block's total row, so that both lead to the
// same help.
void RoiViewModel::fillTaxBlock(const TAllObj& ao) {
    const TTaxCalculationsRec& t = m_tax;
    const double tls = t.TaxLiabilitySavings;
    const QString absTax = stcfDTMNb(std::fabs(tls));
    const bool suspended = !maIsZero(t.SuspendedLossesAllowed);
    TPanelLine& taxLine = m_return.lines[TaxLine];
    // A row's topic goes with the row, wherever the rows shown put it.
    auto fullBlock = [&](bool active, const TaxBlockHelps& h) {
        addTaxRow(QStringLiteral("R.E. Taxable Income"), stcfDTMNb(t.TaxableIncomeMin0), h.taxableIncome);
        // Without suspended losses the block has three rows: income, rate and total. With them a
        // passive investor gets five and an active one six.
        if (suspended) {
            addTaxRow(QStringLiteral("- Suspended Losses Allowed"), stcfDTMNb(t.SuspendedLossesAllowed),
                      h.suspendedLosses);
            if (active)
                addTaxRow(QStringLiteral("- Passive Losses Allowed"), stcfDTMNb(t.PassiveLossesAllowed),
                          h.passiveLosses);
            addTaxRow(QStringLiteral("= Adjusted R.E. Taxable Income"), stcfDTMNb(t.AdjustedRETaxableIncome),
                      h.adjustedIncome);
        }
        addTaxRow(QStringLiteral("x Tax Rate"), stDTPct2Paren(t.InvestorTaxPct), 525);
        addTaxRow(GetTaxLabelTotal(tls), absTax, h.total);
    };
    switch (GetInvestorStatus(*ao.Prop)) {
    case TInvestorStatus::PassiveInvestor:
        m_taxBlock.title = QStringLiteral(" Passive Investor %1 ").arg(GetTaxLabel(tls));
        fullBlock(false, {884, 885, 0, 886, 887});
        m_taxBlock.help = 883;
        taxLine.help = 887;
        break;
    case TInvestorStatus::ActiveInvestor:
        m_taxBlock.title = QStringLiteral(" Active Investor %1 ").arg(GetTaxLabel(tls));
        fullBlock(true, {893, 895, 894, 896, 897});
        m_taxBlock.help = 892;
        taxLine.help = 897;
        break;
    case TInvestorStatus::RealEstateProfessional:
        m_taxBlock.title = QStringLiteral(" Real Estate Professional %1 ").arg(GetTaxLabel(tls));
        addTaxRow(GetTaxLabel(tls), absTax, 899);
        m_taxBlock.help = 898;
        taxLine.help = 899;
        break;
    default:
        break;  // another status: every row hidden, the title as it was
    }
}
