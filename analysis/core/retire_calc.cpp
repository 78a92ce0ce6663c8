/*
 * Projects what properties bought under a hold plan or a sell-and-rebuy plan are worth at
 * retirement, and renders the outcome as text lines and a chart. A TRetireSource wraps one
 * property's calculated arrays; the plans scale, shift and add that single series. RetirePHResults
 * and RetirePSResults take the same path: derive the counts, calculate the plan, build the texts,
 * then the chart. The calculation has to precede the texts, as it sets the flag in TRetireDataRec
 * that checkEnough reads. Values are taken at the start of a year, so retirement after Y years is
 * entry Y + 1.
 */
#include "analysis/core/retire_calc.h"

#include "analysis/core/prop_rec.h"
#include "analysis/core/main_chart_data.h"
#include "common/math/numeric.h"
#include "common/reset_list.h"
#include "common/text/money_texts.h"
#include "model/analysis_bundles.h"
#include "model/data_rec.h"
#include "model/month_loop.h"
#include "model/property.h"

#include <algorithm>
#include <cmath>

namespace {

// A comparison within the tolerance of the money helpers.
bool atLeast(double a, double b) { return a >= b - maTolerance; }

// Guarantees 1 to 40, so that entry Y + 1 is at most 41, and a record whose count was never
// derived still gives a usable year.
int yearsOf(const TRetireDataRec& rec) {
    return std::clamp(int(rec.YearsToRetirement), 1, RetireMaxYearsToRetirement);
}

// The first age a chart labels: any age an edit can hold, kept where the
// labels (age + up to 40) cannot overflow.
int chartFirstLabel(const TRetireDataRec& rec) { return std::clamp(int(rec.CurrentAge), -1000000000, 1000000000); }

// Month 12j - 11: the first month of year j.
constexpr int firstMonthOfYear(int j) { return 12 * j - 11; }

// Years out of range yield 0 instead of a bad index. The plans rely on this for year 0, that of a
// property bought in the very year of retirement, which has earned nothing yet.
double cashFlowOfYear(const TRetireSource& src, int year) {
    if (!src.yar || year < 1 || year > MaxYearArr)
        return 0;
    return src.yar->cfBeforeTaxCashFlowArrYear[year];
}

double bankCDMonth(const TRetireSource& src, int m) {
    return src.ar ? GetAfterTaxComparisonValue(src, src.ar->cfBankCDArrMonth, m) : 0.0;
}
double mutualFundMonth(const TRetireSource& src, int m) {
    return src.ar ? GetAfterTaxComparisonValue(src, src.ar->cfMutualFundArrMonth, m) : 0.0;
}
double bankCDYear(const TRetireSource& src, int j) {
    return src.yar ? GetAfterTaxComparisonValue(src, src.yar->cfBankCDArrYear, j) : 0.0;
}
double mutualFundYear(const TRetireSource& src, int j) {
    return src.yar ? GetAfterTaxComparisonValue(src, src.yar->cfMutualFundArrYear, j) : 0.0;
}

// The per-property value series shifted later by the years (0 before).
TDblMonthArr shiftedValues(const TRetireSource& src, int years) {
    // With 4 years the original month 1 lands on month 49, the first month of year 5. The whole
    // series is rebuilt on each call.
    TDblMonthArr out;
    ShiftMonthArrByYears(years, RetireValueSeries(src), out);
    return out;
}

// Shared by both plan records, which have these field names in common. It can run several times on
// one record while a plan loop changes the total, so both difference fields are cleared first and
// the last call decides. With a goal of 1000000, a total of 1200000 gives an excess of 200000, and
// 900000 gives a shortage of 100000.
template <class Rec>
void goalTest(const TRetireDataRec& rec, Rec& out) {
    const double total = out.TotalNetEquityOrSaleProceedsAtRetirement;
    out.EnoughEquityToRetire = atLeast(total, rec.DollarsToRetire);
    out.ExcessDollarsAtRetirement = 0;
    out.AdditionalDollarsNeededForRetirement = 0;
    // The tolerance lets a total just below the goal pass, and the floor of 0 keeps that from
    // showing as a negative excess.
    if (out.EnoughEquityToRetire)
        out.ExcessDollarsAtRetirement = std::max(0.0, total - rec.DollarsToRetire);
    else
        out.AdditionalDollarsNeededForRetirement = rec.DollarsToRetire - total;
}

// Tests the initial investment of a single property, not of the number planned. The answer is
// stored in rec for the text step as well as returned, which is why the plan functions need a rec
// they can change.
bool enoughDollars(TRetireDataRec& rec) {
    rec.EnoughInvestingDollarsForOneProp = atLeast(rec.InvestingDollars, rec.InitialInvestment);
    return rec.EnoughInvestingDollarsForOneProp;
}

QString money(const TProperty& prop, double x) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    return stcfDTMNb(x);
}

}  // namespace

// --- One property's series -------------------------------------------------

TRetireSource RetireSourceOf(const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar) {
    TRetireSource s;
    // Only the addresses are kept, so ar and yar must outlive every use of the source.
    s.ar = &ar;
    s.yar = &yar;
    s.hidesTaxes = GetAnalHidesTaxes(prop);
    // Stored as a fraction: 20 and 5 percent give 0.25.
    s.capGainsRate = (prop.DR.cfFederalCapGainsTaxRate + prop.DR.cfStateCapGainsTaxRate) / 100.0;
    s.afterTaxAtPurchase = GetSaleAtPurchase(prop, ar).afterTax;
    return s;
}

double GetRetireValueForMonth(const TRetireSource& src, int m) {
    if (!src.ar || !TDblMonthArr::InRange(m))
        return 0;
    if (src.hidesTaxes)
        return src.ar->cfCostToSellNetEquityArrBeginMonth[m];
    // The after-tax series is read one month back, so month 13, the start of year 2, uses entry
    // 12. Month 1 has no month before it and takes the sale-at-purchase value instead.
    return m == 1 ? src.afterTaxAtPurchase : src.ar->cfTotalProceedsAfterTaxArrMonth[m - 1];
}

TDblMonthArr RetireValueSeries(const TRetireSource& src) {
    TDblMonthArr out;
    for (int m = 1; m <= MaxMonthArr; ++m)
        out[m] = GetRetireValueForMonth(src, m);
    return out;
}

double GetRetireValueForYear(const TRetireSource& src, int j) {
    if (!TDblYearArr::InRange(j))
        return 0;
    return GetRetireValueForMonth(src, firstMonthOfYear(j));
}

// One body for the month and the year arrays. Only the growth over the first entry is taxed: from
// 100000 to 180000 at a rate of 0.25 leaves 100000 + 80000 x 0.75 = 160000. With taxes hidden the
// entry is returned as it is.
template <class Arr>
static double comparisonValue(const TRetireSource& src, const Arr& s, int k) {
    if (!Arr::InRange(k))
        return 0;
    if (src.hidesTaxes)
        return s[k];
    return s[1] + (s[k] - s[1]) * (1.0 - src.capGainsRate);
}

double GetAfterTaxComparisonValue(const TRetireSource& src, const TDblMonthArr& s, int k) {
    return comparisonValue(src, s, k);
}
double GetAfterTaxComparisonValue(const TRetireSource& src, const TDblYearArr& s, int k) {
    return comparisonValue(src, s, k);
}

QString GetRetireChartTitle(bool hidesTaxes) {
    return hidesTaxes ? QStringLiteral("Before-tax dollars at person's age.  Property value subtracts cost to sell.")
                      : QStringLiteral("After-tax dollars at person's age.  Property value subtracts cost to sell.");
}

QString GetRetireTotalLabel(bool hidesTaxes) {
    return hidesTaxes ? QStringLiteral("Net Equity before tax at Retirement")
                      : QStringLiteral("Sale Proceeds after tax at Retirement");
}

// --- Inputs -----------------------------------------------------------------

bool LoadRetireDataFromProperty(TAllObj& ao, TRetireDataRec& rec) {
    // Cleared before the checks, so a failed load leaves no figures of an earlier property behind.
    // The ages and the person's dollar amounts are not touched.
    rec.PropAddress.clear();
    rec.PurchasePrice = rec.MarketPrice = rec.InitialInvestment = rec.AnnualCashFlow = 0;
    rec.CapRate = rec.AppreciationRate = 0;
    if (!ao.Prop || !ao.AR || !ao.YAR)
        return false;
    TprPropRec pr;
    if (!FillPropRec(ao, 1, pr))
        return false;
    rec.PropAddress = pr.prAddress;
    rec.PurchasePrice = GetAcquirePriceFromDRDbl(ao.Prop->DR);
    rec.MarketPrice = pr.prApprecPriceBeginYear;
    rec.InitialInvestment = pr.prInitialInvestment;
    rec.AnnualCashFlow = ao.YAR->cfBeforeTaxCashFlowArrYear[1];
    rec.CapRate = pr.prCapRateBeginYear;
    rec.AppreciationRate = GetFutureValueRateForYear(1, *ao.Prop, *ao.AR);
    // Needs the initial investment just loaded, so it comes last.
    DeriveRetireCounts(rec);
    return true;
}

int RetireYearsBetween(int currentAge, int retirementAge) {
    // Widened before subtracting, because the difference of two extreme ints does not fit an int.
    // Ages 30 and 65 give 35, 30 and 80 give 40, and a retirement age at or below the current one
    // gives 1.
    const long long span = (long long)retirementAge - (long long)currentAge;
    return int(std::clamp<long long>(span, 1, RetireMaxYearsToRetirement));
}

void DeriveRetireCounts(TRetireDataRec& rec) {
    rec.YearsToRetirement = RetireYearsBetween(rec.CurrentAge, rec.RetirementAge);
    // 250000 to invest at 60000 per property gives 4.17, and so 4 whole properties.
    const double n = maSafeDiv(rec.InvestingDollars, rec.InitialInvestment);
    // A huge or negative ratio gives no meaningful count: keep it within int.
    rec.MaxNumPropsFromInvestingDollars = n <= 0 ? 0 : n >= 1e9 ? 1000000000 : int(std::trunc(n));
}

bool RetirementAgeTooFar(int currentAge, int retirementAge) {
    // Looks at the span before any clamping, which RetireYearsBetween would hide: from age 25, 65
    // is accepted and 66 is too far.
    return (long long)retirementAge - (long long)currentAge > RetireMaxYearsToRetirement;
}

QString RetirementAgeTooFarMessage(int correctedAge) {
    return QStringLiteral("Retirement Age can be at most 40 years after Current Age.;;Retirement Age is set to %1.")
        .arg(correctedAge);
}

// --- Text blocks --------------------------------------------------------------

QString RetireListLine(const QString& label, const QString& value) {
    return QStringLiteral("    ") + label + QStringLiteral(": ") + value;
}
QString RetireListLine(const QString& label, int value) { return RetireListLine(label, QString::number(value)); }

QString RetireResultsLabel(int retirementAge) {
    return QStringLiteral("Results at Retirement Age %1").arg(retirementAge);
}

void FillPersonalDataStrings(const TRetireDataRec& rec, const TProperty& prop, TPersonalDataStringsRec& out) {
    out = TPersonalDataStringsRec{};
    out.PersonalData = QStringLiteral("Personal Data");
    out.CurrentAge = RetireListLine(QStringLiteral("Current Age"), rec.CurrentAge);
    out.RetirementAge = RetireListLine(QStringLiteral("Retirement Age"), rec.RetirementAge);
    out.DesiredDollarsAtRetirement =
        RetireListLine(QStringLiteral("Desired Dollars at Retirement"), money(prop, rec.DollarsToRetire));
    out.AvailableInvestingDollars =
        RetireListLine(QStringLiteral("Available Investing Dollars"), money(prop, rec.InvestingDollars));
}

void FillPropertyDataStrings(const TRetireDataRec& rec, const TProperty& prop, TPropertyDataStringsRec& out) {
    out = TPropertyDataStringsRec{};
    out.SelectedInvestmentPropertyData = QStringLiteral("Property: ") + rec.PropAddress;
    out.InitialInvestment = RetireListLine(QStringLiteral("Initial Investment"), money(prop, rec.InitialInvestment));
    out.AnnualCashFlow = RetireListLine(QStringLiteral("Annual Cash Flow at Purchase"), money(prop, rec.AnnualCashFlow));
    // Both rates share one line; the four-space indent of the second piece is what separates it
    // from the first.
    out.CapAndAppreciationRate = RetireListLine(QStringLiteral("Cap Rate"), stDTPct2Nb(rec.CapRate)) +
                                 RetireListLine(QStringLiteral("Appreciation"), stDTPct2Nb(rec.AppreciationRate));
    // Only the discount analysis fills a market price beside the price paid. For other types
    // MarketPrice stays empty, and addBlocks leaves its line out.
    switch (prop.DR.cfAnalType) {
    case TcfAnalType::cfPurchase:
        out.PurchasePrice = RetireListLine(GetAcquirePriceStrFromDR(prop.DR), money(prop, rec.PurchasePrice));
        break;
    case TcfAnalType::cfDiscount:
        out.PurchasePrice = RetireListLine(GetAcquirePriceStrFromDR(prop.DR), money(prop, rec.PurchasePrice));
        out.MarketPrice = RetireListLine(QStringLiteral("Market Price"), money(prop, rec.MarketPrice));
        break;
    default:
        break;
    }
}

QString NotEnoughInvestingDollarsLine(const TRetireDataRec& rec, const TProperty& prop) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    return QStringLiteral("You must increase your Available Investing Dollars to %1 before you can purchase any "
                          "properties.")
        .arg(stcfDTM(rec.InitialInvestment));
}

// The difference is expected as a positive amount in both cases: the excess when the goal is met,
// the shortage otherwise. The caller picks which one to pass.
QString RetireBottomLine(bool goalMet, double goal, int retirementAge, double difference, const TProperty& prop) {
    if (goalMet)
        return QStringLiteral("Success: Your retirement dollars goal of %1 at age %2 has been exceeded by %3.")
            .arg(money(prop, goal))
            .arg(retirementAge)
            .arg(money(prop, difference));
    return QStringLiteral("Warning: Your retirement dollars goal of %1 at age %2 is short by %3.")
        .arg(money(prop, goal))
        .arg(retirementAge)
        .arg(money(prop, difference));
}

// --- The plans ----------------------------------------------------------------

void CalcRetirePHPurchaseNow(TRetireDataRec& rec, const TRetireSource& src, int n, TPurchaseHoldDataRec& out) {
    out = TPurchaseHoldDataRec{};
    // The record has just been cleared, so too little money gives a result of zeros.
    if (!enoughDollars(rec))
        return;
    n = std::max(n, 1);
    const int Y = yearsOf(rec);
    out.NumPropsToPurchase = n;
    out.NumPropsPurchased = n;
    // Month 12Y + 1 is the first month after Y full years, the same month that entry Y + 1 of the
    // yearly series reads; with Y = 35 that is month 421.
    out.TotalNetEquityOrSaleProceedsAtRetirement = n * GetRetireValueForMonth(src, 12 * Y + 1);
    out.TotalInitialInvestment = n * rec.InitialInvestment;
    goalTest(rec, out);
    for (int j = 1; j <= MaxYearArr; ++j) {
        const int m = firstMonthOfYear(j);
        out.BankCDArr[j] = n * bankCDMonth(src, m);
        out.MutualFundArr[j] = n * mutualFundMonth(src, m);
        out.NetEquityOrSaleProceedsArr[j] = n * GetRetireValueForMonth(src, m);
    }
    // Cash flow covers a whole year, so the last one before retirement is year Y, unlike the value
    // above, which is read at the start of year Y + 1.
    out.TotalAnnualCashFlowAtRetirement = n * cashFlowOfYear(src, Y);
}

void CalcRetirePHPurchaseAtIntervals(TRetireDataRec& rec, const TRetireSource& src, int n, int k,
                                     TPurchaseHoldDataRec& out) {
    out = TPurchaseHoldDataRec{};
    if (!enoughDollars(rec))
        return;
    n = std::max(n, 1);
    k = std::max(k, 1);
    const int Y = yearsOf(rec);
    out.NumPropsToPurchase = n;
    out.PurchaseCycleYears = k;
    out.MaxCyclesFromYearsToRetirement = Y / k;
    for (int j = 1; j <= MaxYearArr; ++j) {
        const int m = firstMonthOfYear(j);
        out.BankCDArr[j] = n * bankCDMonth(src, m);
        out.MutualFundArr[j] = n * mutualFundMonth(src, m);
    }
    int offset = 0;
    int count = 0;
    // Each pass buys one property and adds its series moved to its purchase year. With Y = 10 and
    // k = 4 the purchases fall at 0, 4 and 8 years; the next offset, 12, is past retirement and
    // ends the loop, so five requested properties become three purchased.
    for (int pass = 0; pass < n; ++pass) {
        out.TotalInitialInvestment += rec.InitialInvestment;
        out.NumPropsPurchased += 1;
        const TDblMonthArr shifted = shiftedValues(src, offset);
        for (int j = 1; j <= MaxYearArr; ++j)
            out.NetEquityOrSaleProceedsArr[j] += shifted[firstMonthOfYear(j)];
        // A property bought `offset` years from now has been held Y - offset years at retirement.
        out.TotalAnnualCashFlowAtRetirement += cashFlowOfYear(src, Y - offset);
        // Recomputed in each pass from the running sum, so the totals match the properties bought
        // so far wherever the loop stops. A property bought exactly Y years from now is included
        // at its first-month value.
        out.TotalNetEquityOrSaleProceedsAtRetirement = out.NetEquityOrSaleProceedsArr[Y + 1];
        goalTest(rec, out);
        offset += k;
        if (offset > Y)
            break;
        count += 1;
        if (count > out.MaxCyclesFromYearsToRetirement)
            break;
    }
}

// Finds the first year in which half of the ending net equity covers the initial investment, so
// that one sale can fund two purchases. An equity of 130000 passes against an investment of 60000,
// since 65000 covers it. The answer 0 means that no year qualifies.
int FindSellBuyYear(const TYearArrObj& yar) {
    for (int i = 1; i <= MaxYearArr; ++i) {
        const double E = yar.cfCostToSellNetEquityArrEndYear[i];
        const double I = yar.cfInitialInvestmentArrYear[i];
        if (atLeast(E / 2.0 - I, 0.0))
            return i;
    }
    return 0;
}

// Expects a record already cleared and a funds check already made, both done by CalcRetirePSPlan.
// It does not reset the record, so the cycle fields set there survive.
void CalcRetirePSNoCycles(const TRetireDataRec& rec, const TRetireSource& src, int n, TPurchaseSellDataRec& out) {
    const int Y = yearsOf(rec);
    out.TotalNumProps = n;
    out.TotalInitialInvestment = n * rec.InitialInvestment;
    out.TotalNetEquityOrSaleProceedsAtRetirement = n * GetRetireValueForMonth(src, 12 * Y + 1);
    goalTest(rec, out);
    for (int j = 1; j <= MaxYearArr; ++j) {
        out.NetEquityOrSaleProceedsArr[j] = n * GetRetireValueForMonth(src, firstMonthOfYear(j));
        out.BankCDArr[j] = n * bankCDYear(src, j);
        out.MutualFundArr[j] = n * mutualFundYear(src, j);
    }
    out.TotalAnnualCashFlowAtRetirement = n * cashFlowOfYear(src, Y);
}

void CalcRetirePSPlan(TRetireDataRec& rec, const TRetireSource& src, int n, int K, TPurchaseSellDataRec& out) {
    out = TPurchaseSellDataRec{};
    if (!enoughDollars(rec))
        return;
    n = std::max(n, 1);
    K = std::max(K, 0);
    const int Y = yearsOf(rec);
    out.SelectedNumPropsPurchased = n;
    out.YearsToSellBuyPoint = src.yar ? FindSellBuyYear(*src.yar) : 0;
    const int y = out.YearsToSellBuyPoint;
    // Whole cycles that fit before retirement: Y = 20 and y = 6 give 3. The test on y avoids a
    // division by zero when no year qualifies.
    out.MaxNumberSellBuyCycles = y > 0 ? Y / y : 0;
    out.SelectedNumSellBuyCycles = K;
    out.TotalInitialInvestment = n * rec.InitialInvestment;
    // A request beyond the possible count is cut down here, while SelectedNumSellBuyCycles keeps
    // the number asked for.
    const int cycles = std::min(K, int(out.MaxNumberSellBuyCycles));
    out.SellBuyCyclesPerformed = cycles;
    if (cycles == 0) {
        CalcRetirePSNoCycles(rec, src, n, out);
        return;
    }
    // The starting holding fills all years first. Each cycle below overwrites the property values
    // after its sale, so earlier years keep those of the holding at that time.
    for (int j = 1; j <= MaxYearArr; ++j) {
        out.NetEquityOrSaleProceedsArr[j] = n * GetRetireValueForMonth(src, firstMonthOfYear(j));
        out.BankCDArr[j] = n * bankCDYear(src, j);
        out.MutualFundArr[j] = n * mutualFundYear(src, j);
    }
    out.TotalNumProps = n;
    for (int k = 1; k <= cycles; ++k) {
        const int s = k * y;
        const TDblMonthArr shifted = shiftedValues(src, s);
        // TotalNumProps still holds the count before this sale, hence the factor 2. With one
        // property, y = 6 and three cycles, the count is 2 from year 7, 4 from year 13 and 8 from
        // year 19.
        for (int j = s + 1; j <= MaxYearArr; ++j)
            out.NetEquityOrSaleProceedsArr[j] = 2.0 * out.TotalNumProps * shifted[firstMonthOfYear(j)];
        // Entry Y + 1 lies in the part just written, because cycles x y is at most Y.
        out.TotalNetEquityOrSaleProceedsAtRetirement = out.NetEquityOrSaleProceedsArr[Y + 1];
        goalTest(rec, out);
        out.TotalNumProps = 2 * out.TotalNumProps;
    }
    // Every property held was bought at the last sale, `cycles` x y years from now.
    out.TotalAnnualCashFlowAtRetirement = out.TotalNumProps * cashFlowOfYear(src, Y - cycles * y);
}

void FillRetirePHRichRec(const TRetireDataRec& rec, const TPurchaseHoldDataRec& ph, const TRetireSource& src,
                         const TProperty& prop, TretPHRichRec& out) {
    out = TretPHRichRec{};
    out.ResultsatRetirementAge = QStringLiteral("Totals at Retirement Age: %1").arg(rec.RetirementAge);
    out.TotalPropertiesPurchased = RetireListLine(QStringLiteral("Properties Purchased"), int(ph.NumPropsPurchased));
    out.TotalInitialInvestment =
        RetireListLine(QStringLiteral("Initial Investment"), money(prop, ph.TotalInitialInvestment));
    out.TotalDollarsatRetirement =
        RetireListLine(GetRetireTotalLabel(src.hidesTaxes), money(prop, ph.TotalNetEquityOrSaleProceedsAtRetirement));
    out.TotalAnnualCashFlowAtRetirement = RetireListLine(QStringLiteral("Annual Cash Flow at Retirement"),
                                                         money(prop, ph.TotalAnnualCashFlowAtRetirement));
    // The flag picks the difference that goalTest filled; the other one is 0.
    out.BottomLine = RetireBottomLine(ph.EnoughEquityToRetire, rec.DollarsToRetire, rec.RetirementAge,
                                      ph.EnoughEquityToRetire ? ph.ExcessDollarsAtRetirement
                                                              : ph.AdditionalDollarsNeededForRetirement,
                                      prop);
}

void FillRetirePSRichRec(const TRetireDataRec& rec, const TPurchaseSellDataRec& ps, const TRetireSource& src,
                         const TProperty& prop, TretPSRichRec& out) {
    out = TretPSRichRec{};
    out.ResultsatRetirementAge = QStringLiteral("Totals at Retirement Age: %1").arg(rec.RetirementAge);
    out.NumberofSellBuyCycles =
        RetireListLine(QStringLiteral("Number of Sell-Buy Cycles"), int(ps.SellBuyCyclesPerformed));
    out.InitialPropertiesPurchased =
        RetireListLine(QStringLiteral("Initial Properties Purchased"), int(ps.SelectedNumPropsPurchased));
    // This is the number owned at retirement: one initial property after three cycles reads 8.
    out.TotalPropertiesPurchased = RetireListLine(QStringLiteral("Properties Purchased"), int(ps.TotalNumProps));
    out.TotalInitialInvestment =
        RetireListLine(QStringLiteral("Initial Investment"), money(prop, ps.TotalInitialInvestment));
    out.TotalDollarsatRetirement =
        RetireListLine(GetRetireTotalLabel(src.hidesTaxes), money(prop, ps.TotalNetEquityOrSaleProceedsAtRetirement));
    out.TotalAnnualCashFlowAtRetirement = RetireListLine(QStringLiteral("Annual Cash Flow at Retirement"),
                                                         money(prop, ps.TotalAnnualCashFlowAtRetirement));
    out.BottomLine = RetireBottomLine(ps.EnoughEquityToRetire, rec.DollarsToRetire, rec.RetirementAge,
                                      ps.EnoughEquityToRetire ? ps.ExcessDollarsAtRetirement
                                                              : ps.AdditionalDollarsNeededForRetirement,
                                      prop);
}

ChartData FillThreeSeriesChart(int count, int firstLabel, const QString& title, const TDblYearArr& property,
                               const TDblYearArr& bankCD, const TDblYearArr& mutualFund) {
    // The returned functions refer to the caller's arrays instead of copying them, so they are
    // valid only while those arrays exist. A year outside the array reads as 0.
    const auto of = [](const TDblYearArr& a) {
        return [&a](int year) { return TDblYearArr::InRange(year) ? a[year] : 0.0; };
    };
    const ChartYearSeries p{QStringLiteral("Property"), kComparisonPropertyColour, ChartMarker::Triangle, of(property)};
    const ChartYearSeries b{QStringLiteral("Bank CD"), kComparisonBankCDColour, ChartMarker::Rectangle, of(bankCD)};
    const ChartYearSeries f{QStringLiteral("Mutual Fund"), kComparisonMutualFundColour, ChartMarker::Circle,
                            of(mutualFund)};
    return ThreeSeriesChartData(count, firstLabel, title, p, b, f);
}

// --- Whole runs -----------------------------------------------------------------

namespace {

// Appends in print order and needs both text records filled. The market price is the one text
// dropped when blank; the empty strings serve as separator lines.
void addBlocks(TRetirePlanResults& r) {
    const auto plain = [&r](const QString& t) { r.lines.push_back({t, false, RetireBlack}); };
    plain(r.personal.PersonalData);
    plain(r.personal.CurrentAge);
    plain(r.personal.RetirementAge);
    plain(r.personal.DesiredDollarsAtRetirement);
    plain(r.personal.AvailableInvestingDollars);
    plain(QString());
    plain(r.property.SelectedInvestmentPropertyData);
    plain(r.property.PurchasePrice);
    if (!r.property.MarketPrice.trimmed().isEmpty())
        plain(r.property.MarketPrice);
    plain(r.property.InitialInvestment);
    plain(r.property.AnnualCashFlow);
    plain(r.property.CapAndAppreciationRate);
    plain(QString());
}

// Fills the part common to both plans. DeriveRetireCounts has to run before it, because the
// purchase-limit text reads the derived maximum.
TRetirePlanResults beginResults(TRetirePlan plan, TRetireDataRec& rec, const TProperty& prop,
                                const TRetireSource& src) {
    TRetirePlanResults r;
    r.plan = plan;
    r.calculated = true;
    r.showsTaxes = !src.hidesTaxes;
    FillPersonalDataStrings(rec, prop, r.personal);
    FillPropertyDataStrings(rec, prop, r.property);
    r.resultsLabel = RetireResultsLabel(rec.RetirementAge);
    r.chartTitle = GetRetireChartTitle(src.hidesTaxes);
    r.maxPropsLabel = QStringLiteral("The maximum number of properties you can purchase is %1.")
                          .arg(rec.MaxNumPropsFromInvestingDollars);
    addBlocks(r);
    return r;
}

// The bold line that asks for more dollars; True when the results follow.
bool checkEnough(TRetirePlanResults& r, const TRetireDataRec& rec, const TProperty& prop) {
    // Read from rec, where the plan calculation left it; calling this before the calculation would
    // report an old answer.
    r.enoughInvestingDollars = rec.EnoughInvestingDollarsForOneProp;
    if (!r.enoughInvestingDollars)
        r.lines.push_back({NotEnoughInvestingDollarsLine(rec, prop), true, RetireBlack});
    return r.enoughInvestingDollars;
}

void addBottomLine(TRetirePlanResults& r, const QString& text, bool met) {
    r.bottomLine = text;
    r.goalMet = met;
    r.bottomLineColour = met ? RetireGreen : RetireRed;
    r.lines.push_back({QString(), false, RetireBlack});
    r.lines.push_back({text, true, r.bottomLineColour});
}

}  // namespace

TRetirePlanResults RetirePHResults(TRetireDataRec& rec, const TProperty& prop, const TRetireSource& src,
                                   const TRetirePHChoice& choice) {
    DeriveRetireCounts(rec);
    TPurchaseHoldDataRec ph;
    if (choice.purchaseNow)
        CalcRetirePHPurchaseNow(rec, src, choice.numProps, ph);
    else
        CalcRetirePHPurchaseAtIntervals(rec, src, choice.numProps, choice.cycleYears, ph);
    TRetirePlanResults r = beginResults(TRetirePlan::PurchaseHold, rec, prop, src);
    r.ph = ph;
    if (checkEnough(r, rec, prop)) {
        // The same floor of 1 as in the calculation, so the sentence names the interval that was
        // really used.
        const int k = std::max(choice.cycleYears, 1);
        r.purchasingPlan = choice.purchaseNow ? QStringLiteral("Purchase all properties now")
                           : k == 1 ? QStringLiteral("Purchase a property now and then one each year")
                                    : QStringLiteral("Purchase a property now and then one every %1 years").arg(k);
        r.lines.push_back({QStringLiteral("Purchasing Plan"), false, RetireBlack});
        r.lines.push_back({QStringLiteral("    ") + r.purchasingPlan, false, RetireBlack});
        r.lines.push_back({QString(), false, RetireBlack});
        FillRetirePHRichRec(rec, ph, src, prop, r.phTexts);
        r.lines.push_back({r.phTexts.ResultsatRetirementAge, false, RetireBlack});
        r.lines.push_back({r.phTexts.TotalPropertiesPurchased, false, RetireBlack});
        r.lines.push_back({r.phTexts.TotalInitialInvestment, false, RetireBlack});
        r.lines.push_back({r.phTexts.TotalDollarsatRetirement, true, RetireBlack});
        r.lines.push_back({r.phTexts.TotalAnnualCashFlowAtRetirement, false, RetireBlack});
        addBottomLine(r, r.phTexts.BottomLine, ph.EnoughEquityToRetire);
    }
    // Copied at the end, when rec holds the derived counts and the funds flag.
    r.data = rec;
    // Built even when the funds do not suffice; the cleared arrays then supply zeros for all three
    // series.
    r.chart = FillThreeSeriesChart(yearsOf(rec), chartFirstLabel(rec), r.chartTitle, ph.NetEquityOrSaleProceedsArr,
                                   ph.BankCDArr, ph.MutualFundArr);
    return r;
}

TRetirePlanResults RetirePSResults(TRetireDataRec& rec, const TProperty& prop, const TRetireSource& src,
                                   const TRetirePSChoice& choice) {
    DeriveRetireCounts(rec);
    TPurchaseSellDataRec ps;
    CalcRetirePSPlan(rec, src, choice.numProps, choice.sellBuyCycles, ps);
    TRetirePlanResults r = beginResults(TRetirePlan::PurchaseSellPurchase, rec, prop, src);
    r.ps = ps;
    // Set before the funds check, so it is present in either case. Without enough money the plan
    // stops early and the maximum reads 0.
    r.maxTimesLabel =
        QStringLiteral("The maximum number of times you can sell one property and then buy two new properties is %1.")
            .arg(ps.MaxNumberSellBuyCycles);
    if (checkEnough(r, rec, prop)) {
        FillRetirePSRichRec(rec, ps, src, prop, r.psTexts);
        r.lines.push_back({r.psTexts.ResultsatRetirementAge, false, RetireBlack});
        r.lines.push_back({r.psTexts.NumberofSellBuyCycles, false, RetireBlack});
        r.lines.push_back({r.psTexts.InitialPropertiesPurchased, false, RetireBlack});
        r.lines.push_back({r.psTexts.TotalPropertiesPurchased, false, RetireBlack});
        r.lines.push_back({r.psTexts.TotalInitialInvestment, false, RetireBlack});
        r.lines.push_back({r.psTexts.TotalDollarsatRetirement, true, RetireBlack});
        r.lines.push_back({r.psTexts.TotalAnnualCashFlowAtRetirement, false, RetireBlack});
        addBottomLine(r, r.psTexts.BottomLine, ps.EnoughEquityToRetire);
    }
    r.data = rec;
    r.chart = FillThreeSeriesChart(yearsOf(rec), chartFirstLabel(rec), r.chartTitle, ps.NetEquityOrSaleProceedsArr,
                                   ps.BankCDArr, ps.MutualFundArr);
    return r;
}

// The pointer leads into this object, so it lasts as long as the object does and sees later
// changes to it. A plan other than the two gives null, which callers have to test.
const TRetirePlanResults* TRetireResults::forPlan(TRetirePlan plan) const {
    switch (plan) {
    case TRetirePlan::PurchaseHold:
        return &purchaseHold;
    case TRetirePlan::PurchaseSellPurchase:
        return &purchaseSell;
    default:
        return nullptr;
    }
}

TRetireResults& lastRetireResults() {
    // Created on the first call, so it can be used even during the static initialization of other
    // files, and every caller gets the same object.
    static TRetireResults r;
    return r;
}

// Assigns over the shared object instead of replacing it, so references from lastRetireResults
// stay valid and see empty results.
void resetLastRetireResults() { lastRetireResults() = TRetireResults{}; }

namespace {
// Constructed during static initialization from a name and a function address alone, so it does
// not need the results object to exist yet.
const ResetRegistration kRetireResultsReset{"lastRetireResults", resetLastRetireResults};
}  // namespace
