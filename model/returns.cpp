#include "model/returns.h"

#include "common/math/finance.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "model/desc_amount.h"
#include "model/engine_messages.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>

namespace {

bool isBuyer(const TProperty& prop) { return AnalTypeIsBuyer(prop.DR.cfAnalType); }

double rehabTotal(const TProperty& prop) { return daSumRecArr(prop.DR.ffRehabRecArr); }

bool validYear(int n) { return n >= 1 && n <= MaxYearArr; }

int yearsOf(const TprMaxCalcVarsRec& horizon) { return std::clamp(horizon.MaxCalcYears, 0, MaxYearArr); }

// ---------------------------------------------------------------------------
// Memo texts

// Whole dollars, a negative amount in parentheses: "($14,652)".
QString money(double x) { return stDTM0Nb(x); }

QString percent(double x) { return stDblToStrCommas(0, 2, x) + QStringLiteral("%"); }

const QString ShortGap = QStringLiteral("           ");  // between the year and the figure

QString yearHeader(int n) { return QStringLiteral("----- Year %1 -----").arg(n); }

// "After Tax Cash Flow[i]: $8,000" for i = 1 to n - 1, then year n with the sale.
void addFlowLines(const TMemoSink& memo, const TReturnFlows& f, const QString& label, const QString& saleLabel) {
    for (int i = 1; i < f.n; ++i)
        memo(QStringLiteral("%1[%2]: %3").arg(label).arg(i).arg(money(f.F[static_cast<std::size_t>(i)])));
    memo(QStringLiteral("%1[%2]: %3 + %4: %5 = %6")
             .arg(label)
             .arg(f.n)
             .arg(money(f.lastCashFlow), saleLabel, money(f.saleAdded),
                  money(f.F[static_cast<std::size_t>(f.n)])));
}

// The initial-investment line of the IRR and MIRR memos.
QString initialInvestmentLine(const TProperty& prop, bool afterTax, double f0) {
    if (isBuyer(prop))
        return QStringLiteral("Initial Investment: ") + money(-f0);
    if (afterTax)
        return QStringLiteral("Initial Investment (Sales Proceeds after Tax))") + money(-f0);
    return QStringLiteral("Initial Investment (Sales Proceeds before Tax): ") + money(-f0);
}

// What a figure's memo says beside its flows.
struct MemoForm {
    QString shortFigure;  // the figure of the short line
    QString figureLine;   // "IRR: 12.66%"
    QString initialLine;  // "Initial Investment: $100,000"
    QString flowLabel;    // "After Tax Cash Flow"
    QString saleLabel;    // "Sales Proceeds after Tax"
};

// The short line of year n, or the detail lines and an empty line.
void writeMemo(const TMemoSink& memo, int n, bool shortLine, const MemoForm& form, const TReturnFlows& f) {
    if (shortLine) {
        memo(stIntToStrZeroPad(n, 2) + ShortGap + form.shortFigure);
        return;
    }
    memo(yearHeader(n));
    memo(form.figureLine);
    memo(form.initialLine);
    addFlowLines(memo, f, form.flowLabel, form.saleLabel);
    memo(QString());
}

QString shortPercent(double x) { return stDblToStrCommas2BlankZero(x) + QStringLiteral("%"); }

// ---------------------------------------------------------------------------
// Flows

// F[0] of the IRR and MIRR: the buyer's initial investment, or the owner's
// total proceeds (the reserve balance with them) of a sale at the end of
// year 1, as the sale of year n counts them.
double baseFlow(const TProperty& prop, const TYearArrObj& yar, bool afterTax) {
    if (isBuyer(prop))
        return -prop.CO.cfInitialInvestment;
    return afterTax ? -yar.cfTotalProceedsAfterTaxArrYear[1] : -yar.cfTotalProceedsBeforeTaxArrYear[1];
}

// What the sale adds to F[n] of the after-tax-only figures: the total
// proceeds after tax (the reserves paid in and never spent come back with
// the sale); asked for before tax, the routine's internal error and 0.
double afterTaxSale(const TYearArrObj& yar, bool afterTax, int n, const QString& beforeTaxError) {
    if (afterTax)
        return yar.cfTotalProceedsAfterTaxArrYear[n];
    engErrorMsg(beforeTaxError);
    return 0;
}

// Fills F[1..n] from the cash flows and adds the sale to F[n].
void fillYears(TReturnFlows& f, int n, const TDblYearArr& cashFlow, double sale) {
    f.n = n;
    for (int i = 1; i <= n; ++i)
        f.F[static_cast<std::size_t>(i)] = cashFlow[i];
    f.lastCashFlow = cashFlow[n];
    f.saleAdded = sale;
    f.F[static_cast<std::size_t>(n)] += sale;
}

}  // namespace

// ---------------------------------------------------------------------------
// Initial investment and basis

double GetOtherCosts(const TProperty& prop) { return prop.DR.ffOtherPurchaseCostsTotal + prop.RRD.BuyerUpFrontDollars; }

namespace {

// The closing costs and the points that mortgage n finances, as counted in
// the costs: the loan amount takes them in and its debt service repays them,
// so the buyer does not bring them at purchase. No loan, or a loan the
// program holds incomplete, finances nothing, whatever its flags say.
bool financesCosts(int n, const TcfDataRec& dr) { return MtgCountsInFigures(n, dr); }

double financedClosingCosts(int n, const TcfDataRec& dr) {
    return financesCosts(n, dr) && GetMtgClosingCostsIncludeFromDR(n, dr) ? GetMtgClosingCostsDollarFromDR(n, dr) : 0.0;
}

double financedPoints(int n, const TcfDataRec& dr) {
    return financesCosts(n, dr) && GetMtgPointsIncludeFromDR(n, dr) ? GetMtgPointsDollarFromDR(n, dr) : 0.0;
}

double financedPMIUpFront(const TcfDataRec& dr) {
    return financesCosts(1, dr) ? GetMtgPMIUpFrontDollarFromDR(1, dr) : 0.0;
}

// Mortgage 1's financed rehab, at most the rehab there is.
double financedRehab(const TcfDataRec& dr, double rehab) {
    if (!financesCosts(1, dr))
        return 0.0;
    return std::clamp(dr.cfMtgArr[1].MtgFinancedRehabCosts, 0.0, std::max(rehab, 0.0));
}

}  // namespace

namespace {

// The base amount of a loan the figures count, else 0.
double countedBaseLoanAmount(int n, const TcfDataRec& dr) {
    return MtgCountsInFigures(n, dr) ? GetMtgBaseLoanAmountFromDR(n, dr) : 0.0;
}

}  // namespace

double GetPurchaseDownPayment(const TcfDataRec& dr) {
    const double price = GetAcquirePriceFromDRDbl(dr);
    if (dr.cf100PctDown)
        return price;
    // Whatever loan holds a down payment of its own, the buyer brings what
    // the loans leave of the price: the whole price without a loan (a down
    // payment stored on no loan is no loan's), and loans that lend more than
    // the price leave nothing to bring (the costs are still brought).
    return std::max(0.0, price - countedBaseLoanAmount(1, dr) - countedBaseLoanAmount(2, dr));
}

QString LoansExceedPriceProblem(const TcfDataRec& dr) {
    if (!AnalTypeIsBuyer(dr.cfAnalType) || dr.cf100PctDown)
        return {};
    const double price = GetAcquirePriceFromDRDbl(dr);
    const double first = countedBaseLoanAmount(1, dr);
    const double second = countedBaseLoanAmount(2, dr);
    if (first + second <= price + 0.005)
        return {};
    const QString loans = maIsZero(second) ? QStringLiteral("Mortgage 1 lends %1").arg(stDTM2Nb(first))
                          : maIsZero(first)
                              ? QStringLiteral("Mortgage 2 lends %1").arg(stDTM2Nb(second))
                              : QStringLiteral("Mortgage 1 and Mortgage 2 lend %1 and %2, %3 together")
                                    .arg(stDTM2Nb(first), stDTM2Nb(second), stDTM2Nb(first + second));
    return QStringLiteral("%1, more than the purchase price of %2. The figures count no down payment until the "
                          "loans are corrected in the mortgage editors.")
        .arg(loans, stDTM2Nb(price));
}

TInitialInvestmentParts GetPurchaseInvestmentParts(const TcfDataRec& dr, double otherCosts, double rehab) {
    TInitialInvestmentParts p;
    p.downPayment = GetPurchaseDownPayment(dr);
    p.closingCosts = GetTotalClosingCostsDollar(dr) - financedClosingCosts(1, dr) - financedClosingCosts(2, dr);
    p.points = GetCountedTotalPointsDollar(dr) - financedPoints(1, dr) - financedPoints(2, dr);
    p.pmiUpFront = GetCountedTotalPMIUpFrontDollar(dr) - financedPMIUpFront(dr);
    p.otherCosts = otherCosts;
    p.rehab = rehab - financedRehab(dr, rehab);
    return p;
}

namespace {

// Mortgage 1's points only, so only its financed points come off.
TInitialInvestmentParts portfolioParts(const TProperty& prop) {
    const TcfDataRec& dr = prop.DR;
    TInitialInvestmentParts p;
    p.downPayment = GetTotalDownPmt(dr);
    p.closingCosts = GetTotalClosingCostsDollar(dr) - financedClosingCosts(1, dr) - financedClosingCosts(2, dr);
    p.points = GetCountedMtgPointsDollarFromDR(1, dr) - financedPoints(1, dr);
    p.otherCosts = GetOtherCosts(prop);
    return p;
}

}  // namespace

TInitialInvestmentParts GetInitialInvestmentParts(const TProperty& prop) {
    return isBuyer(prop) ? GetPurchaseInvestmentParts(prop.DR, GetOtherCosts(prop), rehabTotal(prop))
                         : portfolioParts(prop);
}

double CalcPurchaseInitialInvestment(const TProperty& prop) {
    return GetPurchaseInvestmentParts(prop.DR, GetOtherCosts(prop), rehabTotal(prop)).Total();
}

double CalcPortfolioInitialInvestment(const TProperty& prop) { return portfolioParts(prop).Total(); }

double CalcInitialInvestment(const TProperty& prop) {
    return isBuyer(prop) ? CalcPurchaseInitialInvestment(prop) : CalcPortfolioInitialInvestment(prop);
}

double CalcBasisAtAcquisition(const TProperty& prop) {
    const TcfDataRec& dr = prop.DR;
    return GetAcquirePriceFromDRDbl(dr) + GetTotalClosingCostsDollar(dr) + GetBasisAdjTotalLessSellerReserves(prop) +
           rehabTotal(prop);
}

bool MIRRRatesGiven(const TProperty& prop) {
    return !maIsZero(prop.DR.cfMIrrFinanceRate) && !maIsZero(prop.DR.cfMIrrReinvestRate);
}

bool NPVRateGiven(const TProperty& prop) { return !maIsZero(prop.DR.cfNpvDiscountRate); }

// ---------------------------------------------------------------------------
// Year figures

double GetPrincipalPaydownForYear(const TYearArrObj& yar, int y) {
    return yar.cfAllMtgPrincipalArrYear[y] + yar.cfAllMtgExtraPaymentArrYear[y];
}

void CalcInvestmentReturnsYears(const TProperty& prop, const TprMaxCalcVarsRec& horizon, TYearArrObj& yar) {
    const int years = yearsOf(horizon);
    const bool hidesTaxes = GetAnalHidesTaxes(prop);
    for (int y = 1; y <= years; ++y)
        yar.cfAccumulatedInvestmentArrBeginYear[y] =
            y == 1 ? prop.CO.cfInitialInvestment
                   : yar.cfAccumulatedInvestmentArrBeginYear[y - 1] + yar.cfAnnualAppreciationArrYear[y - 1] +
                         GetPrincipalPaydownForYear(yar, y - 1);

    const double initial = yar.cfAccumulatedInvestmentArrBeginYear[1];
    for (int y = 1; y <= years; ++y) {
        const double cashFlow = yar.cfBeforeTaxCashFlowArrYear[y];
        const double appreciation = yar.cfAnnualAppreciationArrYear[y];
        const double paydown = GetPrincipalPaydownForYear(yar, y);
        const double tax = yar.cfTaxLiabilitySavingsArrYear[y];
        double total = maRoundTo2(cashFlow) + maRoundTo2(appreciation) + maRoundTo2(paydown);
        if (!hidesTaxes)
            total -= maRoundTo2(tax);
        yar.cfTotalReturnDollarsArrEndYear[y] = total;
        yar.cfNegativeTaxLiabilitySavingsArrYear[y] = -tax;

        const double accumulated = yar.cfAccumulatedInvestmentArrBeginYear[y];
        const auto pctOn = [](double x, double base) { return maSafeDiv(x, base) * 100; };
        yar.cfPctReturnOnCashFlowInitInvestmentArrYear[y] = pctOn(cashFlow, initial);
        yar.cfPctReturnOnAppreciationInitInvestmentArrYear[y] = pctOn(appreciation, initial);
        yar.cfPctReturnOnMtgPaydownInitInvestmentArrYear[y] = pctOn(paydown, initial);
        yar.cfNegativePctReturnOnTaxesInitInvestmentArrYear[y] = pctOn(-tax, initial);
        // Without taxes the percent total leaves the tax out, as the dollar total does.
        const double taxPctShare = hidesTaxes ? 0.0 : 1.0;
        yar.cfPctReturnOnTotalInitInvestmentArrYear[y] =
            yar.cfPctReturnOnCashFlowInitInvestmentArrYear[y] + yar.cfPctReturnOnAppreciationInitInvestmentArrYear[y] +
            yar.cfPctReturnOnMtgPaydownInitInvestmentArrYear[y] +
            taxPctShare * yar.cfNegativePctReturnOnTaxesInitInvestmentArrYear[y];
        yar.cfPctReturnOnCashFlowAccumInvestmentArrYear[y] = pctOn(cashFlow, accumulated);
        yar.cfPctReturnOnAppreciationAccumInvestmentArrYear[y] = pctOn(appreciation, accumulated);
        yar.cfPctReturnOnMtgPaydownAccumInvestmentArrYear[y] = pctOn(paydown, accumulated);
        yar.cfNegativePctReturnOnTaxesAccumInvestmentArrYear[y] = pctOn(-tax, accumulated);
        yar.cfPctReturnOnTotalAccumInvestmentArrYear[y] =
            yar.cfPctReturnOnCashFlowAccumInvestmentArrYear[y] +
            yar.cfPctReturnOnAppreciationAccumInvestmentArrYear[y] +
            yar.cfPctReturnOnMtgPaydownAccumInvestmentArrYear[y] +
            taxPctShare * yar.cfNegativePctReturnOnTaxesAccumInvestmentArrYear[y];
    }
}

void CalcRatiosYears(const TprMaxCalcVarsRec& horizon, TYearArrObj& yar) {
    const int years = yearsOf(horizon);
    for (int y = 1; y <= years; ++y) {
        const double noi = yar.cfNOIArrYear[y];
        const double debtService = yar.cfAllMtgAnnualDebtSvcArrYear[y];
        const double price = yar.cfAppreciatedPriceArrBeginYear[y];
        yar.cfDCRArrBeginYear[y] = maSafeDiv(noi, debtService);
        yar.cfDCRRepResArrBeginYear[y] = maSafeDiv(noi - yar.cfRepResArrYearAnnualFunded[y], debtService);
        yar.cfDefaultRatioBeginYear[y] =
            maSafeDiv(debtService + yar.cfTotalExpensesArrYear[y], yar.cfGOIArrYear[y]) * 100;
        yar.cfCapRateArrBeginYear[y] = maSafeDiv(noi, price) * 100;
        yar.cfGRMArrBeginYear[y] = maSafeDiv(price, yar.cfGSIArrYear[y]);
    }
}

// ---------------------------------------------------------------------------
// Flows of a sale at the end of year n

namespace {

// GetIRRFlowsEndYear into f, which holds no flows yet.
void irrFlowsEndYear(TReturnFlows& f, const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n,
                     const TDblYearArr& cashFlow) {
    if (!validYear(n))
        return;
    f.F[0] = baseFlow(prop, yar, afterTax);
    // After tax the total proceeds, before tax the net equity: both hold the reserve balance.
    const double sale = afterTax ? yar.cfTotalProceedsAfterTaxArrYear[n] : yar.cfCostToSellNetEquityArrEndYear[n];
    fillYears(f, n, cashFlow, sale);
}

}  // namespace

TReturnFlows GetIRRFlowsEndYear(const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n,
                                const TDblYearArr& cashFlow) {
    TReturnFlows f;
    irrFlowsEndYear(f, prop, yar, afterTax, n, cashFlow);
    return f;
}

TReturnFlows GetMIRRFlowsEndYear(const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n) {
    TReturnFlows f;
    if (!validYear(n))
        return f;
    f.F[0] = baseFlow(prop, yar, afterTax);
    const double sale = afterTaxSale(yar, afterTax, n,
                                     isBuyer(prop) ? QStringLiteral("CalcPurchaseMIRREndYear, using BeforeTax")
                                                   : QStringLiteral("CalcPortfolioMIRREndYear, using BeforeTax"));
    fillYears(f, n, yar.cfAfterTaxCashFlowArrYear, sale);
    return f;
}

namespace {

// The after-tax cash flow of years 1 to n, each the sum of its months.
void afterTaxCashFlowByYear(const TMonthArrObj& ar, int n, TDblYearArr& byYear) {
    for (int i = 1; i <= n; ++i) {
        int first = 0;
        int last = 0;
        GetMonthRangeOfYear(i, first, last);
        byYear[i] = SumMonthArr(first, last, ar.cfAfterTaxCashFlowArrMonth);
    }
}

// GetNPVFlowsEndYear with the years' after-tax cash flows (afterTaxCashFlowByYear) given.
TReturnFlows npvFlowsEndYear(const TProperty& prop, const TYearArrObj& yar, const TDblYearArr& byYear,
                             bool afterTax, int n) {
    TReturnFlows f;
    if (!validYear(n))
        return f;
    f.F[0] = baseFlow(prop, yar, true);
    const double sale = afterTaxSale(yar, afterTax, n, QStringLiteral("CalcNPVEndYear, invalid BeforeTax"));
    fillYears(f, n, byYear, sale);
    return f;
}

double npvEndYear(const TProperty& prop, const TYearArrObj& yar, const TDblYearArr& byYear, bool afterTax,
                  int n, bool shortLine, const TMemoSink& memo) {
    if (!NPVRateGiven(prop) || !validYear(n))
        return 0;
    const TReturnFlows f = npvFlowsEndYear(prop, yar, byYear, afterTax, n);
    double npv = 0;
    if (!maAllZero(f.flows())) {
        const std::optional<double> value = fiNetPresentValue(f.flows(), prop.DR.cfNpvDiscountRate / 100);
        if (!value)
            return 0;
        npv = *value;
    }
    if (memo)
        writeMemo(memo, n, shortLine,
                  {maIsZero(npv) ? QStringLiteral("$") : stDTM2Nb(npv), QStringLiteral("NPV: ") + money(npv),
                   initialInvestmentLine(prop, true, f.F[0]), QStringLiteral("After-tax Cash Flow"),
                   QStringLiteral("Net Proceeds from Sale After Tax")},
                  f);
    return npv;
}

}  // namespace

TReturnFlows GetNPVFlowsEndYear(const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar,
                                bool afterTax, int n) {
    TDblYearArr byYear;
    if (validYear(n))
        afterTaxCashFlowByYear(ar, n, byYear);
    return npvFlowsEndYear(prop, yar, byYear, afterTax, n);
}

// ---------------------------------------------------------------------------
// Figures

std::optional<double> CalcIRREndYear(const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n,
                                     bool shortLine, const TMemoSink& memo, const TDblYearArr& cashFlow) {
    if (!validYear(n))
        return 0.0;
    const TReturnFlows f = GetIRRFlowsEndYear(prop, yar, afterTax, n, cashFlow);
    double irr = 0;
    if (!maAllZero(f.flows())) {
        const std::optional<double> rate = fiInternalRateOfReturn(f.flows(), 0);
        if (!rate)
            return std::nullopt;
        irr = *rate * 100;
    }
    if (memo)
        writeMemo(memo, n, shortLine,
                  {shortPercent(irr), QStringLiteral("IRR: ") + percent(irr),
                   initialInvestmentLine(prop, afterTax, f.F[0]),
                   afterTax ? QStringLiteral("After Tax Cash Flow") : QStringLiteral("Before Tax Cash Flow"),
                   afterTax ? QStringLiteral("Sales Proceeds after Tax") : QStringLiteral("Net Equity")},
                  f);
    return irr;
}

std::optional<double> CalcMIRREndYear(const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n,
                                      bool shortLine, const TMemoSink& memo) {
    if (!validYear(n))
        return 0.0;
    const TReturnFlows f = GetMIRRFlowsEndYear(prop, yar, afterTax, n);
    const double financeRate = prop.DR.cfMIrrFinanceRate;
    const double reinvestRate = prop.DR.cfMIrrReinvestRate;
    double mirr = 0;
    if (!maAllZero(f.flows()) && !(maIsZero(financeRate) && maIsZero(reinvestRate))) {
        const std::optional<double> rate = fiModifiedIRR(f.flows(), financeRate / 100, reinvestRate / 100);
        if (!rate)
            return std::nullopt;
        mirr = *rate * 100;
    }
    if (memo)
        writeMemo(memo, n, shortLine,
                  {shortPercent(mirr), QStringLiteral("Modified IRR: ") + percent(mirr),
                   initialInvestmentLine(prop, afterTax, f.F[0]), QStringLiteral("Cash Flow"),
                   QStringLiteral("Net Proceeds from Sale")},
                  f);
    return mirr;
}

double CalcNPVEndYear(const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar, bool afterTax,
                      int n, bool shortLine, const TMemoSink& memo) {
    if (!NPVRateGiven(prop) || !validYear(n))
        return 0;
    TDblYearArr byYear;
    afterTaxCashFlowByYear(ar, n, byYear);
    return npvEndYear(prop, yar, byYear, afterTax, n, shortLine, memo);
}

void CalcReturnsEndYears(const TProperty& prop, const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon,
                         TYearArrObj& yar) {
    const TMemoSink none;
    const int years = yearsOf(horizon);
    TDblYearArr afterTaxByYear;
    afterTaxCashFlowByYear(ar, years, afterTaxByYear);
    const auto store = [](const std::optional<double>& r, TDblYearArr& figure, TDblYearArr& noResult, int y) {
        figure[y] = r.value_or(0.0);
        noResult[y] = r ? 0.0 : 1.0;
    };
    // CalcIRREndYear before and after tax of every year: all the searches
    // first, side by side (before and after tax of one year next to each
    // other, then the next year), each giving the rate it gives alone.
    std::array<TReturnFlows, 2 * MaxYearArr> irrFlows;
    std::array<std::span<const double>, 2 * MaxYearArr> searched;  // empty for all-zero flows
    std::array<std::optional<double>, 2 * MaxYearArr> irrRates;
    for (int y = 1; y <= years; ++y) {
        const auto i = static_cast<std::size_t>(2 * (y - 1));
        irrFlowsEndYear(irrFlows[i], prop, yar, false, y, yar.cfBeforeTaxCashFlowArrYear);
        irrFlowsEndYear(irrFlows[i + 1], prop, yar, true, y, yar.cfAfterTaxCashFlowArrYear);
        for (std::size_t j = i; j <= i + 1; ++j)
            if (!maAllZero(irrFlows[j].flows()))
                searched[j] = irrFlows[j].flows();
    }
    const auto searches = static_cast<std::size_t>(2 * years);
    fiInternalRateOfReturnMany(std::span(searched).first(searches), 0, std::span(irrRates).first(searches));
    for (int y = 1; y <= years; ++y) {
        const auto i = static_cast<std::size_t>(2 * (y - 1));
        const bool beforeZero = searched[i].empty();
        const bool afterZero = searched[i + 1].empty();
        const std::optional<double>& beforeRate = irrRates[i];
        const std::optional<double>& afterRate = irrRates[i + 1];
        const auto asPercent = [](bool zero, const std::optional<double>& rate) -> std::optional<double> {
            if (zero)
                return 0.0;
            if (!rate)
                return std::nullopt;
            return *rate * 100;
        };
        store(asPercent(beforeZero, beforeRate), yar.cfBeforeTaxIRREndYear, yar.cfBeforeTaxIRRNoResultEndYear, y);
        store(asPercent(afterZero, afterRate), yar.cfAfterTaxIRREndYear, yar.cfAfterTaxIRRNoResultEndYear, y);
        store(CalcMIRREndYear(prop, yar, true, y, true, none), yar.cfAfterTaxMIRREndYear,
              yar.cfAfterTaxMIRRNoResultEndYear, y);
        yar.cfNPVEndYear[y] = npvEndYear(prop, yar, afterTaxByYear, true, y, true, none);
    }
}
