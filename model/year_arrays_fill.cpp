/*
 * Turns the finished month arrays into year arrays by running numbered steps, in rising order,
 * over one shared context. The context refers to the property, the clamped horizon and both sets
 * of arrays, and adds the year count and a flag telling a buyer's analysis from an owner's. Many
 * figures are formed straight from the twelve months as a sum, average, first or last value; the
 * rest are worked out from year figures that lower steps stored. So step order is part of the
 * calculation: cash flow in step 10, for example, needs the debt service of step 2, the reserves
 * of step 8 and the NOI of step 9.
 */
#include "model/year_arrays_fill.h"

#include "common/math/numeric.h"
#include "model/desc_amount.h"
#include "model/engine_messages.h"
#include "model/expense_month.h"
#include "model/income_tax.h"
#include "model/model_services.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/reserves.h"
#include "model/returns.h"

#include <algorithm>

// The horizon is not consulted here: all twelve months of the year are added even when the horizon
// ends inside it, so the months beyond it must hold 0 for a partial year to come out right. Year 2
// starts at first = 13 and adds months 13 to 24.
double YearPlainSum(const TDblMonthArr& a, int y) {
    const int first = 12 * (y - 1) + 1;
    if (y >= 1 && y <= MaxYearArr) [[likely]] {
        // The twelve months, added in order from 0 as SumMonthArr adds them.
        const double* v = a.data() + (first - TDblMonthArr::Low);
        // Floating-point addition depends on its order. Adding the months in pairs could change
        // the last bits, make this path differ from the general one, and tip a later rounding to
        // the next cent.
        double s = 0.0;
        s += v[0];
        s += v[1];
        s += v[2];
        s += v[3];
        s += v[4];
        s += v[5];
        s += v[6];
        s += v[7];
        s += v[8];
        s += v[9];
        s += v[10];
        s += v[11];
        return s;
    }
    // A year outside 1 to MaxYearArr leaves the bounds question to SumMonthArr; y = 0 would ask
    // for months -11 to 0.
    return SumMonthArr(first, first + 11, a);
}
// Rounding happens once, after the adding. Twelve months of 0.004 make 0.048 and so 0.05, where
// rounding each month first would give 0.
double YearSum(const TDblMonthArr& a, int y) { return maRoundTo2(YearPlainSum(a, y)); }
// The divisor stays 12 whatever the horizon, so the average also counts months that hold 0.
double YearAverage(const TDblMonthArr& a, int y) { return maSafeDiv(YearPlainSum(a, y), 12); }
double YearFirst(const TDblMonthArr& a, int y) { return a[12 * (y - 1) + 1]; }
// Reads month 12y even if the horizon ends earlier in that year; year 3 takes month 36.
double YearLast(const TDblMonthArr& a, int y) { return a[12 * y]; }

namespace {

using TYearForm = double (*)(const TDblMonthArr&, int);

// Holds references only, so the property, horizon and arrays must outlive it. The steps take it as
// const, yet can still write to the arrays and the property, because constness does not reach
// through a reference member.
struct Ctx {
    TProperty& prop;
    const TcfDataRec& dr;
    const TprMaxCalcVarsRec& horizon;
    TMonthArrObj& ar;
    TYearArrObj& yar;
    // Stays 0 until the caller sets it after construction, and with 0 the year loops do nothing.
    int years = 0;  // 0..41
    // Chooses between the buyer's and the owner's loan data in step 1 and between two basis
    // formulas in step 15.
    bool buyer = true;

    // years, known to the optimizer to lie within 0..41.
    int yearCount() const {
        const int n = years;
        QA_INDEX_IN_RANGE(n, 0, MaxYearArr);
        return n;
    }

    Ctx(TProperty& p, const TprMaxCalcVarsRec& h, TMonthArrObj& a, TYearArrObj& y)
        : prop(p), dr(p.DR), horizon(h), ar(a), yar(y) {}

    // The form is a template argument, not a run-time pointer, so each instance calls a function
    // known at compile time. Entries past the year count keep what they held.
    template <TYearForm f>
    void form(TDblYearArr& out, const TDblMonthArr& in) const {
        for (int y = 1; y <= yearCount(); ++y)
            out[y] = f(in, y);
    }
    // For figures that do not vary by year: the same value goes into each year of the horizon.
    void fill(TDblYearArr& out, double value) const {
        for (int y = 1; y <= yearCount(); ++y)
            out[y] = value;
    }
    // out = a + b for every year.
    void add(TDblYearArr& out, const TDblYearArr& a, const TDblYearArr& b) const {
        for (int y = 1; y <= yearCount(); ++y)
            out[y] = a[y] + b[y];
    }
};

const QString& yearStepName() {
    static const QString name = QStringLiteral("FillYearTimeArray");
    return name;
}

// ---------------------------------------------------------------------------
// Step 1: the mortgages

bool typeHasAmortPeriod(TcfMtgType t) {
    // Only the listed types lack an amortization period. A type added to the enum later falls to
    // the default and counts as having one, unless it is listed here.
    switch (t) {
    case TcfMtgType::FixedInterestOnly:
    case TcfMtgType::ArmInterestOnly:
    case TcfMtgType::NoLoan:
    case TcfMtgType::FixedInterestOnlyVariable: return false;
    default: return true;
    }
}

// An owner's loan: the term left by year for the two types the owner sheet
// shows (the others leave it blank, without a message), then the data of a
// refinance.
void calcMtgSeller(const Ctx& c, int n) {
    const TMortgage& mtg = c.dr.cfMtgArr[n];
    TMtgYearArrRec& y = c.yar.MYArr[n];
    if (mtg.MtgType == TcfMtgType::FixedFullyAmortized || mtg.MtgType == TcfMtgType::FixedInterestToAccrue) {
        for (int k = 1; k <= c.yearCount(); ++k) {
            // Counts whole years already passed, so year 1 shows the full term. A term of 3 gives
            // 3, 2, 1, 0 for years 1 to 4 and stops at year 5; a term of 2.5 gives 2.5, 1.5, 0.5.
            // Later years are left unwritten.
            const double left = mtg.MtgTerm - (k - 1);
            if (left < 0)
                break;
            y.MtgSellerRemainingTerm[k] = left;
        }
    }
    // These are facts of the past refinance, so they are repeated unchanged in each year. Without
    // a refinance the history arrays are not touched.
    if (mtg.MtgSellerRefinanced) {
        c.fill(y.MtgSellerHistoryDateLoanObtainedArrYear, mtg.MtgSellerRefiLoanDate);
        c.fill(y.MtgSellerHistoryBeginningLoanAmountArrYear, mtg.MtgSellerRefiLoanAmount);
        c.fill(y.MtgSellerHistoryTermArrYear, mtg.MtgTerm);
        c.fill(y.MtgSellerHistoryPointsArrYear, GetClosingCostsForSellerMtg(n, c.dr));
    }
}

// A recast marks the year of its month.
void calcRecastYears(const Ctx& c, const TMtgMonthArrRec& a, TDblYearArr& out) {
    for (int y = 1; y <= c.yearCount(); ++y) {
        // The horizon cuts the last year short: with 482 months, year 41 looks at months 481 and
        // 482 only, and a mark in a later month does not count. The scan ends at the first marked
        // month, since one is enough.
        const int last = std::min(12 * y, c.horizon.MaxCalcMonths);
        bool recast = false;
        for (int m = 12 * (y - 1) + 1; m <= last && !recast; ++m)
            recast = a.MtgMinPmtWasRecastArrMonth[m] > 0;
        out[y] = recast ? 1.0 : 0.0;
    }
}

// A loan that fails the validity test writes nothing. Step 2 still adds the arrays of both loans,
// so it relies on an unused loan's arrays holding 0.
void stepMortgage(const Ctx& c, int n) {
    if (!MtgDataValidNoMsg(n, c.dr))
        return;
    const TMortgage& mtg = c.dr.cfMtgArr[n];
    const TMtgMonthArrRec& a = c.ar.MMArr[n];
    TMtgYearArrRec& y = c.yar.MYArr[n];
    if (c.buyer) {
        c.fill(y.MtgBuyerTermYear, mtg.MtgTerm);
        c.fill(y.MtgBuyerPointsYear, mtg.MtgPointsPct);
        if (typeHasAmortPeriod(mtg.MtgType))
            c.fill(y.MtgBuyerAmortPeriodYear, mtg.MtgAmortPeriod);
        // Monthly insurance gets a year figure only for a buyer's fully amortized loan. For other
        // loans the array is not written, and step 11 deducts whatever it holds through the
        // two-loan total.
        if (mtg.MtgType == TcfMtgType::FixedFullyAmortized)
            c.form<YearSum>(y.MtgPMIMonthlyDollarsArrYear, a.MtgPMIMonthlyDollarsArrMonth);
    } else {
        calcMtgSeller(c, n);
    }
    // The choice of form follows the kind of figure: payments of a period are summed, rates are
    // averaged, and balances or running totals are read at one end of the year, because adding
    // twelve balances would mean nothing.
    c.form<YearLast>(y.LoanBalanceTrackingPctArrYear, a.LoanBalanceTrackingPctArrMonth);
    c.form<YearAverage>(y.MtgInterestPctArrYear, a.MtgInterestPctArrMonth);
    c.form<YearAverage>(y.MtgFloatingIndexPctArrYear, a.MtgFloatingIndexPctArrMonth);
    c.form<YearSum>(y.MtgExtraPaymentArrYear, a.MtgExtraPaymentArrMonth);
    c.form<YearSum>(y.MtgAnnualDebtSvcArrYear, a.MtgDebtSvcArrMonth);
    c.form<YearSum>(y.MtgInterestArrYear, a.MtgInterestArrMonth);
    c.form<YearSum>(y.MtgPrincipalArrYear, a.MtgPrincipalArrMonth);
    c.form<YearFirst>(y.MtgCumPrincipalArrBeginYear, a.MtgCumPrincipalArrBeginMonth);
    c.form<YearLast>(y.MtgCumPrincipalArrEndYear, a.MtgCumPrincipalArrEndMonth);
    c.form<YearFirst>(y.MtgLoanBalanceArrBeginYear, a.MtgLoanBalanceArrBeginMonth);
    c.form<YearLast>(y.MtgLoanBalanceArrEndYear, a.MtgLoanBalanceArrEndMonth);
    calcRecastYears(c, a, y.MtgMinPmtWasRecastArrYear);
    if (mtg.MtgType == TcfMtgType::FixedInterestToAccrue) {
        // The accrued loan is repaid in the year of its term.
        const int t = maSafeTrunc(mtg.MtgTerm);
        // This must follow the sum formed above, which it overwrites. A term of 5.5 gives t = 5,
        // and year 5's principal becomes the balance at the start of month 49. A term below one
        // year or past the horizon changes nothing, and the year's debt service keeps its summed
        // value.
        if (t > 0 && t <= c.years)
            y.MtgPrincipalArrYear[t] = y.MtgLoanBalanceArrBeginYear[t];
    }
}

// Step 2: both mortgages together. The PITI of a loan that is not valid
// stays 0 with the rest of its year arrays.
void stepAllMortgages(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    TMtgYearArrRec& y1 = yar.MYArr[1];
    TMtgYearArrRec& y2 = yar.MYArr[2];
    c.add(yar.cfAllMtgInterestArrYear, y1.MtgInterestArrYear, y2.MtgInterestArrYear);
    c.add(yar.cfAllMtgExtraPaymentArrYear, y1.MtgExtraPaymentArrYear, y2.MtgExtraPaymentArrYear);
    c.add(yar.cfAllMtgLoanBalanceArrBeginYear, y1.MtgLoanBalanceArrBeginYear, y2.MtgLoanBalanceArrBeginYear);
    c.add(yar.cfAllMtgLoanBalanceArrEndYear, y1.MtgLoanBalanceArrEndYear, y2.MtgLoanBalanceArrEndYear);
    c.add(yar.cfAllMtgAnnualDebtSvcArrYear, y1.MtgAnnualDebtSvcArrYear, y2.MtgAnnualDebtSvcArrYear);
    c.add(yar.cfAllMtgPrincipalArrYear, y1.MtgPrincipalArrYear, y2.MtgPrincipalArrYear);
    c.add(yar.cfAllMtgCumPrincipalArrYear, y1.MtgCumPrincipalArrEndYear, y2.MtgCumPrincipalArrEndYear);
    // The loan amount less what is still owed shows principal paid when positive and interest
    // deferred when negative. Loans of 100000 with 97000 owed give 3000; if the debt has grown to
    // 102000 the result is -2000.
    const double loans = GetCountedTotalLoanAmount(c.dr);
    for (int y = 1; y <= c.yearCount(); ++y)
        yar.cfAllMtgPrincipalPaidInterestDeferredArrYear[y] =
            loans - y1.MtgLoanBalanceArrEndYear[y] - y2.MtgLoanBalanceArrEndYear[y];
    // Step 1 does not form the PITI, so the validity test is repeated here. The loop has to run
    // before the two loans are added below.
    for (int n = 1; n <= 2; ++n)
        if (MtgDataValidNoMsg(n, c.dr))
            c.form<YearSum>(yar.MYArr[n].MtgPITIArrYear, c.ar.MMArr[n].MtgPITIArrMonth);
    c.add(yar.cfAllMtgPITIArrYear, y1.MtgPITIArrYear, y2.MtgPITIArrYear);
    c.add(yar.cfAllMtgPMIMonthlyDollarsArrYear, y1.MtgPMIMonthlyDollarsArrYear, y2.MtgPMIMonthlyDollarsArrYear);
}

// Step 4: the costs of the purchase and the initial investment. The costs
// are whole (the basis counts them so); the down payment and the total are
// the calculation's: both loans taken off, financed costs left out.
void stepInitialInvestmentParts(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    // One call supplies both the down payment and the total, so those two come from the same
    // calculation. Each amount here is a single figure of the purchase, repeated in every year of
    // the horizon.
    const TInitialInvestmentParts parts = GetInitialInvestmentParts(c.prop);
    c.fill(yar.cfDownPmtArrYear, parts.downPayment);
    c.fill(yar.cfClosingCostsArrYear, GetTotalClosingCostsDollar(c.dr));
    c.fill(yar.cfLoanPointsDollarsArrYear, GetCountedTotalPointsDollar(c.dr));
    c.fill(yar.cfAllMtgPMIUpFrontDollarsArrYear, GetCountedTotalPMIUpFrontDollar(c.dr));
    c.fill(yar.cfOtherCostsArrYear, GetOtherCosts(c.prop));
    c.fill(yar.cfRehabCostsArrYear, daSumRecArr(c.dr.ffRehabRecArr));
    c.fill(yar.cfInitialInvestmentArrYear, parts.Total());
}

// Effective income and GOI are built from the rounded year sums, not from month totals, so the
// lines of a year add up as shown: 12000 less 600 vacancy is 11400, and 300 of other income makes
// 11700.
void stepIncome(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    c.form<YearSum>(yar.cfGSIArrYear, c.ar.cfGSIArrMonth);
    c.form<YearSum>(yar.cfVacancyArrYear, c.ar.cfVacancyArrMonth);
    c.form<YearSum>(yar.cfOtherIncomeArrYear, c.ar.cfOtherIncomeArrMonth);
    for (int y = 1; y <= c.yearCount(); ++y) {
        yar.cfEffectiveRentalIncomeArrYear[y] = yar.cfGSIArrYear[y] - yar.cfVacancyArrYear[y];
        yar.cfGOIArrYear[y] = yar.cfEffectiveRentalIncomeArrYear[y] + yar.cfOtherIncomeArrYear[y];
    }
}

void stepExpenses(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    const TMonthArrObj& ar = c.ar;
    // Without itemizing, the months already carry the total, and the itemized year arrays are left
    // as they were.
    if (!UsesItemizedExpenses(c.prop)) {
        c.form<YearSum>(yar.cfTotalExpensesArrYear, ar.cfTotalExpensesArrMonth);
        return;
    }
    c.form<YearSum>(yar.cfTaxesArrYearItm, ar.cfTaxesArrMonthItm);
    c.form<YearSum>(yar.cfInsuranceArrYearItm, ar.cfInsuranceArrMonthItm);
    c.form<YearSum>(yar.cfMgtFeeArrYearItm, ar.cfMgtFeeArrMonthItm);
    c.form<YearSum>(yar.cfRepairMaintArrYearItm, ar.cfRepairMaintArrMonthItm);
    c.form<YearSum>(yar.cfUtilitiesArrYearItm, ar.cfUtilitiesArrMonthItm);
    c.form<YearSum>(yar.cfServicesArrYearItm, ar.cfServicesArrMonthItm);
    c.form<YearSum>(yar.cfOtherExpensesArrYearItm, ar.cfOtherExpensesArrMonthItm);
    // The three items below are summed by year whoever pays them, but they enter the owner's total
    // only when the owner does. The management fee, utilities, services and other expenses count
    // in either case.
    const bool taxes = OwnerPaysTaxes(c.prop);
    const bool insurance = OwnerPaysInsurance(c.prop);
    const bool repairs = OwnerPaysRepairMaint(c.prop);
    for (int y = 1; y <= c.yearCount(); ++y) {
        double total = yar.cfMgtFeeArrYearItm[y] + yar.cfUtilitiesArrYearItm[y] + yar.cfServicesArrYearItm[y] +
                       yar.cfOtherExpensesArrYearItm[y];
        if (taxes)
            total += yar.cfTaxesArrYearItm[y];
        if (insurance)
            total += yar.cfInsuranceArrYearItm[y];
        if (repairs)
            total += yar.cfRepairMaintArrYearItm[y];
        yar.cfTotalExpensesArrYear[y] = total;
    }
}

// The yearly additions are sums, while the accumulated total is already a running figure and is
// read at month 12y; summing it would count early additions many times over. Steps 8, 10 and 15
// use the current additions stored here.
void stepCapitalAdditions(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    c.form<YearSum>(yar.cfCapAddHistoryArrYear, c.ar.cfCapAddHistoryArrMonth);
    c.form<YearSum>(yar.cfCapAddCurrentArrYear, c.ar.cfCapAddCurrentArrMonth);
    c.form<YearSum>(yar.cfCapAddCurrentAndHistoryArrYear, c.ar.cfCapAddCurrentAndHistoryArrMonth);
    c.form<YearLast>(yar.cfCapAddAccumulatedTotalArrYear, c.ar.cfCapAddAccumulatedTotalArrMonth);
}

// Step 8: the year's capital additions are paid from the reserves.
void stepReserves(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    c.form<YearSum>(yar.cfRepResArrYearAnnualFunded, c.ar.cfRepResArrMonthAnnualFunded);
    c.form<YearSum>(yar.cfRepResArrYearBuyerFunded, c.ar.cfRepResArrMonthBuyerFunded);
    c.form<YearSum>(yar.cfRepResArrYearSellerFunded, c.ar.cfRepResArrMonthSellerFunded);
    for (int y = 1; y <= c.yearCount(); ++y) {
        // Carries last year's closing balance, so the years must be worked in rising order.
        const double forward = y == 1 ? 0.0 : yar.cfRepResArrYearBalanceGt0[y - 1];
        const double total =
            yar.cfRepResArrYearAnnualFunded[y] + yar.cfRepResArrYearBuyerFunded[y] + yar.cfRepResArrYearSellerFunded[y];
        const double subtotal = total + forward;
        // Suppose 1000 is funded each year. Additions of 400 in year 1 leave a balance of 600;
        // year 2 then has 1600, and additions of 2000 make d = -400, stored as balance 0 and
        // shortfall 400. At most one of the two is above 0, and a shortfall is not carried into
        // the next year.
        const double d = subtotal - yar.cfCapAddCurrentArrYear[y];
        yar.cfRepResArrYearBalanceGt0Forward[y] = forward;
        yar.cfRepResArrYearTotalFunded[y] = total;
        yar.cfRepResArrYearBalanceGt0Subtotal[y] = subtotal;
        yar.cfRepResArrYearBalanceGt0[y] = d >= 0 ? d : 0.0;
        yar.cfRepResArrYearShortfall[y] = d >= 0 ? 0.0 : -d;
    }
}

// Uses the expense total as step 6 left it; step 11 later replaces that total with the sum of the
// months.
void stepNOI(const Ctx& c) {
    for (int y = 1; y <= c.yearCount(); ++y)
        c.yar.cfNOIArrYear[y] = c.yar.cfGOIArrYear[y] - c.yar.cfTotalExpensesArrYear[y];
}

// Step 10: the same funding rule as the months.
void stepBeforeTaxCashFlow(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    const bool funded = RepResFundedByInputs(c.prop);
    for (int y = 1; y <= c.yearCount(); ++y) {
        // With funded reserves the year bears its contribution plus what the reserves could not
        // cover; otherwise it bears the additions themselves, never both. NOI of 20000 and debt
        // service of 12000 leave 6600 after a contribution of 1000 and a shortfall of 400, or 6000
        // when additions of 2000 are charged directly.
        const double charged = funded ? yar.cfRepResArrYearAnnualFunded[y] + yar.cfRepResArrYearShortfall[y]
                                      : yar.cfCapAddCurrentArrYear[y];
        yar.cfBeforeTaxCashFlowArrYear[y] = yar.cfNOIArrYear[y] - yar.cfAllMtgAnnualDebtSvcArrYear[y] - charged;
    }
    // The percent is the sum of the monthly percents, not the year's cash flow divided by the
    // investment as step 13 does for the after-tax percent.
    c.form<YearSum>(yar.cfBeforeTaxCashOnCashArrYear, c.ar.cfBeforeTaxCashOnCashArrMonth);
}

// Step 11: the year's cost recovery is the sum of its months, past capital
// additions included, so that deductions, tax and basis agree with the months.
void stepTaxableIncome(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    const TMonthArrObj& ar = c.ar;
    // Overwrites the total of step 6. NOI has already been taken in step 9, so this changes only
    // what later steps read; moving it earlier would change the source of NOI.
    c.form<YearSum>(yar.cfTotalExpensesArrYear, ar.cfTotalExpensesArrMonth);
    c.form<YearSum>(yar.cfCostRecImprovArrYear, ar.cfCostRecImprovArrMonth);
    c.form<YearSum>(yar.cfCostRecPersonalArrYear, ar.cfCostRecPersonalArrMonth);
    c.form<YearSum>(yar.cfCostRecCapAddHistoryArrYear, ar.cfCostRecCapAddHistoryArrMonth);
    c.form<YearSum>(yar.cfCostRecCapAddArrYear, ar.cfCostRecCapAddArrMonth);
    c.form<YearSum>(yar.cfCostRecImprovPersonalCapAddArrYear, ar.cfCostRecImprovPersonalCapAddArrMonth);
    // There is no validity test here, so both loans take whatever their month arrays hold, and the
    // two results are then added.
    for (int n = 1; n <= 2; ++n)
        c.form<YearSum>(yar.MYArr[n].MtgPointsCostRecoveryArrYear, ar.MMArr[n].MtgPointsCostRecoveryArrMonth);
    c.add(yar.cfAllMtgPointsCostRecoveryArrYear, yar.MYArr[1].MtgPointsCostRecoveryArrYear,
          yar.MYArr[2].MtgPointsCostRecoveryArrYear);
    for (int y = 1; y <= c.yearCount(); ++y) {
        // Principal is absent because repaying a loan is not an expense. With NOI of 20000,
        // interest of 9000, cost recovery of 5000, insurance of 600 and points of 100, deductions
        // are 14700 and taxable income is 5300. A negative result is kept as a loss.
        yar.cfDeductibleExpensesArrYear[y] = yar.cfAllMtgInterestArrYear[y] +
                                             yar.cfCostRecImprovPersonalCapAddArrYear[y] +
                                             yar.cfAllMtgPMIMonthlyDollarsArrYear[y] +
                                             yar.cfAllMtgPointsCostRecoveryArrYear[y];
        yar.cfRETaxableIncomeArrYear[y] = yar.cfNOIArrYear[y] - yar.cfDeductibleExpensesArrYear[y];
    }
    c.form<YearSum>(yar.cfRETaxableIncomeMin0ArrYear, ar.cfRETaxableIncomeMin0ArrMonth);
}

void stepAfterTaxCashFlow(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    const double ii = c.prop.CO.cfInitialInvestment;
    for (int y = 1; y <= c.yearCount(); ++y) {
        // The tax figure is signed: a liability lowers the cash flow and a saving, being negative,
        // raises it. A flow of 6600 with -500 of tax becomes 7100, which on an investment of 50000
        // is 14.2 percent.
        yar.cfAfterTaxCashFlowArrYear[y] = yar.cfBeforeTaxCashFlowArrYear[y] - yar.cfTaxLiabilitySavingsArrYear[y];
        yar.cfAfterTaxCashOnCashArrYear[y] = maSafeDiv(yar.cfAfterTaxCashFlowArrYear[y], ii) * 100;
    }
}

void stepCostRecoveryTaken(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    const TMonthArrObj& ar = c.ar;
    const TCalcObj& co = c.prop.CO;
    // Recovery taken before the analysis goes into entry 1 alone. The owner's basis in step 15
    // subtracts this array year by year, so the past amount must appear once; filling it into each
    // year would deduct it repeatedly.
    yar.cfCostRecImprovHistArrYear[1] = co.cfCostRecImprovHistory;
    yar.cfCostRecPersonalHistArrYear[1] = co.cfCostRecPersonalHistory;
    yar.cfCostRecCapAddHistArrYear[1] = co.cfCostRecCapAddHistory;
    yar.cfCostRecImprovPersonalCapAddHistArrYear[1] =
        co.cfCostRecImprovHistory + co.cfCostRecPersonalHistory + co.cfCostRecCapAddHistory;
    for (int y = 1; y <= c.yearCount(); ++y) {
        // The month array is already a running sum, so its value at month 12y plus the earlier
        // recovery is all that has been taken by the end of year y.
        yar.cfCostRecImprovHistFutureArrYearSum[y] = ar.cfCostRecImprovArrMonthSum[12 * y] + co.cfCostRecImprovHistory;
        yar.cfCostRecPersonalHistFutureArrYearSum[y] =
            ar.cfCostRecPersonalArrMonthSum[12 * y] + co.cfCostRecPersonalHistory;
        yar.cfCostRecCapAddHistFutureArrYearSum[y] =
            ar.cfCostRecCapAddHistFutureArrMonthSum[12 * y] + co.cfCostRecCapAddHistory;
    }
    c.form<YearLast>(yar.cfTotalCostRecTakenArrYear, ar.cfTotalCostRecTakenArrMonth);
    for (int y = 1; y <= c.yearCount(); ++y)
        yar.cfCostRecRemainingArrYearSum[y] =
            yar.cfCapAddAccumulatedTotalArrYear[y] - yar.cfCostRecCapAddHistFutureArrYearSum[y];
}

void stepAdjustedBasis(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    c.form<YearFirst>(yar.cfBasisAdjustmentsArrYear, c.ar.cfBasisAdjustmentsArrMonth);
    for (int y = 1; y <= c.yearCount(); ++y) {
        // Year 1 opens with the basis at acquisition and each later year with the previous year's
        // result, so the loop must run upward. For a buyer, 200000 plus additions of 2000 less
        // recovery of 5000 gives 197000, which year 2 brings forward.
        const double forward = y == 1 ? c.prop.CO.cfBasisAtAcquisition : yar.cfAdjustedBasisArrYear[y - 1];
        yar.cfAdjustedBasisArrYearBalanceForward[y] = forward;
        // The owner's formula also brings in past additions and the recovery taken before the
        // analysis; the buyer's formula uses only current additions and the year's own recovery.
        if (c.buyer)
            yar.cfAdjustedBasisArrYear[y] = forward + yar.cfCapAddCurrentArrYear[y] - yar.cfCostRecImprovArrYear[y] -
                                            yar.cfCostRecPersonalArrYear[y] - yar.cfCostRecCapAddArrYear[y];
        else
            yar.cfAdjustedBasisArrYear[y] = forward + yar.cfCapAddHistoryArrYear[y] + yar.cfCapAddCurrentArrYear[y] -
                                            yar.cfCostRecImprovPersonalCapAddHistArrYear[y] -
                                            yar.cfCostRecImprovPersonalCapAddArrYear[y];
    }
}

// Gives a as a percent of b: 1500 of 30000 is 5. A zero base is left to maSafeDiv.
double pctOf(double a, double b) { return maSafeDiv(a, b) * 100; }

void stepEquityBegin(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    c.form<YearFirst>(yar.cfGrossEquityArrBeginYear, c.ar.cfGrossEquityArrBeginMonth);
    c.form<YearFirst>(yar.cfGrossEquityPlusRepResArrBeginYear, c.ar.cfGrossEquityPlusRepResArrBeginMonth);
    // Formed without rounding to cents, unlike the other year sums in these steps.
    c.form<YearPlainSum>(yar.cfAnnualAppreciationArrYear, c.ar.cfAnnualAppreciationArrMonth);
    for (int y = 1; y <= c.yearCount(); ++y)
        yar.cfBeforeTaxCashFlowPctReturnOnGrossEquityBeginYear[y] =
            pctOf(yar.cfBeforeTaxCashFlowArrYear[y], yar.cfGrossEquityArrBeginYear[y]);
}

void stepEquityEnd(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    c.form<YearLast>(yar.cfGrossEquityArrEndYear, c.ar.cfGrossEquityArrEndMonth);
    c.form<YearLast>(yar.cfGrossEquityPlusRepResArrEndYear, c.ar.cfGrossEquityPlusRepResArrEndMonth);
    // Both percents divide by the year-end equity formed just above. The after-tax one also needs
    // the cash flow of step 13.
    for (int y = 1; y <= c.yearCount(); ++y) {
        yar.cfBeforeTaxCashFlowPctReturnOnGrossEquityEndYear[y] =
            pctOf(yar.cfBeforeTaxCashFlowArrYear[y], yar.cfGrossEquityArrEndYear[y]);
        yar.cfAfterTaxCashFlowPctReturnOnGrossEquityEndYear[y] =
            pctOf(yar.cfAfterTaxCashFlowArrYear[y], yar.cfGrossEquityArrEndYear[y]);
    }
}

// Steps 18 and 19: the gross equity with the reserve balance less the cost to
// sell, and the cash flow as a percent of it, at the start (First) or the end
// (Last) of the year. The reserves the buyer paid in and never spent come
// back at a sale, so the net equity holds them as the total proceeds do.
void stepNetEquity(const Ctx& c, bool end) {
    TYearArrObj& yar = c.yar;
    // The flag picks one matching set of four arrays, so the formula below is written once for
    // both ends of the year. Mixing ends would compare a cost to sell with equity at another date.
    TDblYearArr& costToSell = end ? yar.cfCostToSellArrEndYear : yar.cfCostToSellArrBeginYear;
    const TDblYearArr& gross = end ? yar.cfGrossEquityPlusRepResArrEndYear : yar.cfGrossEquityPlusRepResArrBeginYear;
    TDblYearArr& net = end ? yar.cfCostToSellNetEquityArrEndYear : yar.cfCostToSellNetEquityArrBeginYear;
    TDblYearArr& pct = end ? yar.cfNetCashFlowPctReturnOnEquityEndYear : yar.cfNetCashFlowPctReturnOnEquityBeginYear;
    if (end)
        c.form<YearLast>(costToSell, c.ar.cfCostToSellArrEndMonth);
    else
        c.form<YearFirst>(costToSell, c.ar.cfCostToSellArrBeginMonth);
    // Equity of 80000 less a cost to sell of 12000 is 68000, and a cash flow of 6800 is 10 percent
    // of that. The gross figures must already be there from steps 16 and 17.
    for (int y = 1; y <= c.yearCount(); ++y) {
        net[y] = gross[y] - costToSell[y];
        pct[y] = pctOf(yar.cfBeforeTaxCashFlowArrYear[y], net[y]);
    }
}

// Step 22: the figure of each year, also written into its months and the
// first month of the next year (which that year overwrites).
void stepFutureValue(const Ctx& c) {
    for (int y = 1; y <= c.yearCount(); ++y) {
        // The month arrays handed over already hold the values written for earlier years. With two
        // years, months 1 to 12 end with year 1's value and months 13 to 25 with year 2's.
        const double v = GetFutureValueRateForYear(y, c.prop, c.ar);
        c.yar.cfFutureValueArrYear[y] = v;
        for (int m = 12 * (y - 1) + 1; m <= 12 * y + 1 && m <= MaxMonthArr; ++m)
            c.ar.cfFutureValueArrMonth[m] = v;
    }
}

void stepComparisons(const Ctx& c) {
    c.form<YearLast>(c.yar.cfBankCDArrYear, c.ar.cfBankCDArrMonth);
    c.form<YearLast>(c.yar.cfMutualFundArrYear, c.ar.cfMutualFundArrMonth);
}

// One month array serves both ends: year 2 begins with month 13 and ends with month 24.
void stepReleasedSavings(const Ctx& c) {
    c.form<YearFirst>(c.yar.cfReleasedSavingsArrBeginYear, c.ar.cfReleasedSavingsArrMonth);
    c.form<YearLast>(c.yar.cfReleasedSavingsArrEndYear, c.ar.cfReleasedSavingsArrMonth);
}

void stepHousingCost(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    // The share of interest left after deducting it from tax. At 25 percent, keep is 0.75, so
    // interest of 8000 and principal of 3000 cost 6000 + 3000 = 9000; principal gets no relief.
    const double keep = 1 - c.dr.cfInvestorTaxPct / 100;
    for (int y = 1; y <= c.yearCount(); ++y)
        yar.cfHousingCostArrYear[y] = keep * yar.cfAllMtgInterestArrYear[y] + yar.cfAllMtgPrincipalArrYear[y];
}

// Step 29: the year forms of the month figures that earlier steps leave
// unformed (tax shelter, return on investment, the percent returns).
void stepMonthFiguresByYear(const Ctx& c) {
    TYearArrObj& yar = c.yar;
    const TMonthArrObj& ar = c.ar;
    c.form<YearSum>(yar.cfInterestAndCostRecoveryArrYear, ar.cfInterestAndCostRecoveryArrMonth);
    c.form<YearSum>(yar.cfShelteredInterestAndCostRecoveryArrYear, ar.cfShelteredInterestAndCostRecoveryArrMonth);
    c.form<YearSum>(yar.cfShelteredInterestArrYear, ar.cfShelteredInterestArrMonth);
    c.form<YearSum>(yar.cfReturnOnInvestmentArrEndYear, ar.cfReturnOnInvestmentArrEndMonth);
    c.form<YearSum>(yar.cfEquityPctArrYear, ar.cfEquityPctArrMonth);
    c.form<YearSum>(yar.cfAppreciationPctArrYear, ar.cfAppreciationPctArrMonth);
    c.form<YearSum>(yar.cfWoShelterPercentReturnArrYear, ar.cfWoShelterPercentReturnArrMonth);
    // Cumulative figures already contain the earlier months, so the last month is read instead of
    // a sum.
    c.form<YearLast>(yar.cfCumShelteredInterestArrYear, ar.cfCumShelteredInterestArrMonth);
    c.form<YearLast>(yar.cfReturnOnInvestmentCumArrYear, ar.cfReturnOnInvestmentCumArrMonth);
}

// The case numbers are also what beforeStep is given, so they are visible outside. A new step
// needs its own case, a place after the steps it reads from, and a higher YearStepCount; a number
// without a case does nothing.
void runYearStep(Ctx& c, int step) {
    TYearArrObj& yar = c.yar;
    switch (step) {
    case 1:
        stepMortgage(c, 1);
        stepMortgage(c, 2);
        return;
    case 2: stepAllMortgages(c); return;
    case 3:
        c.form<YearFirst>(yar.cfAppreciatedPriceArrBeginYear, c.ar.cfAppreciatedPriceArrBeginMonth);
        c.form<YearLast>(yar.cfAppreciatedPriceArrEndYear, c.ar.cfAppreciatedPriceArrEndMonth);
        return;
    case 4: stepInitialInvestmentParts(c); return;
    case 5: stepIncome(c); return;
    case 6: stepExpenses(c); return;
    case 7: stepCapitalAdditions(c); return;
    case 8: stepReserves(c); return;
    case 9: stepNOI(c); return;
    case 10: stepBeforeTaxCashFlow(c); return;
    case 11: stepTaxableIncome(c); return;
    case 12: CalcTaxLiabilityYears(c.prop, c.horizon, yar); return;
    case 13: stepAfterTaxCashFlow(c); return;
    case 14: stepCostRecoveryTaken(c); return;
    case 15: stepAdjustedBasis(c); return;
    case 16: stepEquityBegin(c); return;
    case 17: stepEquityEnd(c); return;
    case 18: stepNetEquity(c, false); return;
    case 19: stepNetEquity(c, true); return;
    case 20: CalcInvestmentReturnsYears(c.prop, c.horizon, yar); return;
    case 21: CalcRatiosYears(c.horizon, yar); return;
    case 22: stepFutureValue(c); return;
    case 23: stepComparisons(c); return;
    case 24: stepReleasedSavings(c); return;
    case 25: CalcSaleYears(c.prop, c.horizon, c.ar, yar); return;
    case 26: CalcReturnsEndYears(c.prop, c.ar, c.horizon, yar); return;
    case 27: stepHousingCost(c); return;
    case 28:
        // Runs over the itemized expense years, a range of its own that does not depend on the
        // horizon, and updates the property instead of the year arrays.
        for (int n = 1; n <= ItemizedYearCount; ++n)
            CalcItemizedExpenseYearTotals(c.prop, n);
        return;
    case 29: stepMonthFiguresByYear(c); return;
    default: return;
    }
}

}  // namespace

bool FillYearTimeArray(TProperty& prop, const TprMaxCalcVarsRec& horizon, TMonthArrObj& ar, TYearArrObj& yar) {
    // A copy, so the limits below do not change the caller's horizon. The context keeps a
    // reference to it, and it therefore has to live until the last step is done.
    TprMaxCalcVarsRec h = horizon;
    // The limits keep year and month indexes inside the arrays: 50 years become 41 and a negative
    // count becomes 0, which leaves the year loops empty.
    h.MaxCalcMonths = std::clamp(h.MaxCalcMonths, 0, MaxMonthArr);
    h.MaxCalcYears = std::clamp(h.MaxCalcYears, 0, MaxYearArr);
    Ctx c(prop, h, ar, yar);
    c.years = h.MaxCalcYears;
    c.buyer = AnalTypeIsBuyer(prop.DR.cfAnalType);
    try {
        for (int step = 1; step <= YearStepCount; ++step) {
            // Called inside the try block, so an exception from the hook ends the fill in the same
            // way as one from the step itself.
            beforeStep(yearStepName(), step);
            runYearStep(c, step);
        }
    } catch (...) {
        engExceptionMsg(QStringLiteral("Exeption: cfTimeY.m, FillYearTimeArray"));
        return false;
    }
    return true;
}
