/*
 * Projects a property month by month. FillMonthTimeArray clears the arrays, gathers the unchanging
 * inputs in LoopInputs and fills the month arrays in stages: income, future values, appreciated
 * prices with additions and reserves, mortgages, the month steps and at last the sale. A stage
 * reads what earlier ones stored, and many steps read month m - 1 as well, so neither stages nor
 * months can change places. An exception inside a guarded stage is reported and makes the result
 * false, while the stages after it still run. The later functions supply the future values and
 * single figures.
 */
#include "model/month_loop.h"

#include "common/time/dates.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "model/cost_recovery.h"
#include "model/engine_messages.h"
#include "model/income_month.h"
#include "model/income_tax.h"
#include "model/model_services.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_month.h"
#include "model/property.h"
#include "model/reserves.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// The month steps of the loop, in their order.
enum class MonthStep : uint8_t {
    AddMtgPMIToDebtSvc,
    CalcCostRecoveryMonthTotals,
    CalcAdjustedBasisMonth,
    CalcRETaxableIncomeMonth,
    CalcTaxLiability,
    CalcBeforeTaxCashFlowMonth,
    CalcAfterTaxCashFlowMonth,
    CalcShelteredInterestMonth,
    CalcReturnOnInvestmentMonth,
    CalcCostToSellMonth,
    CalcGrossEquityMonth,
    CalcNetEquityMonth,
    CalcPctReturnsMonth,
    CalcComparisonsMonth,
    // Runs in a loop of its own, after the steps above are done for every month.
    CalcSaleAtMonths,
};

// The enum value is the index into this list, so a new step needs its name at the same position.
// The names go to the test hook and into the error messages.
const QString& stepName(MonthStep s) {
    static const QString names[] = {
        QStringLiteral("AddMtgPMIToDebtSvc"),          QStringLiteral("CalcCostRecoveryMonthTotals"),
        QStringLiteral("CalcAdjustedBasisMonth"),      QStringLiteral("CalcRETaxableIncomeMonth"),
        QStringLiteral("CalcTaxLiability"),            QStringLiteral("CalcBeforeTaxCashFlowMonth"),
        QStringLiteral("CalcAfterTaxCashFlowMonth"),   QStringLiteral("CalcShelteredInterestMonth"),
        QStringLiteral("CalcReturnOnInvestmentMonth"), QStringLiteral("CalcCostToSellMonth"),
        QStringLiteral("CalcGrossEquityMonth"),        QStringLiteral("CalcNetEquityMonth"),
        QStringLiteral("CalcPctReturnsMonth"),         QStringLiteral("CalcComparisonsMonth"),
        QStringLiteral("CalcSaleAtMonths"),
    };
    return names[static_cast<int>(s)];
}

const QString& prelimStepName() {
    static const QString name = QStringLiteral("CalcPrelimVars");
    return name;
}

const QString& mutualFundStepName() {
    static const QString name = QStringLiteral("CalcMutualFundArr");
    return name;
}

// What the month steps read that does not change from month to month,
// worked out once before the loop.
struct LoopInputs {
    // These are references, not copies, so the property and the horizon must live as long as the
    // loop.
    const TProperty& prop;
    const TcfDataRec& dr;
    const TprMaxCalcVarsRec& horizon;
    bool capAddHistoryTabShowing = false;
    bool buyer = true;
    bool reservesFunded = false;  // RepResFundedByInputs
    double price = 0;             // GetMarketPriceOrCurrentValueDblFromDR
    double initialInvestment = 0;
    double taxPct = 0;
    double costToSellPct = 0;
    double basisAdjustments = 0;  // GetBasisAdjTotalLessSellerReserves
    double grossEquityAtPurchase = 0;
    // Index 0 is the first loan and 1 the second, whereas loan numbers and MMArr start at 1.
    TPointsRecovery points[2];
    int termMonths[2] = {0, 0};  // GetMtgTermMonths
    // All the cost recovery taken before the projection (improvements,
    // personal property and past capital additions), worked out in month 1
    // once the past additions' recovery is filled; owners only.
    double historyCostRecTaken = 0;
    TCostRecoveryPlan costRecovery;
    // The future capital additions that fall in a projection month, in the order of their rows.
    struct CapAdd {
        int month = 0;
        double amount = 0;
    };
    std::array<CapAdd, CapAddRowCount> capAdds{};
    int capAddCount = 0;
    bool releasedSavingsApply = false;
    bool releasedEquityApply = false;
    double releasedFactor = 1;
    double bankCDFactor = 1;
    // The fund's value at its latest yearly step, kept between calls because the array elements in
    // between are each rounded.
    double mutualFundRunning = 0;
    bool hooked = false;  // a test hook runs before the steps
    // Set by any of the guards and not reset afterwards; it decides what FillMonthTimeArray
    // returns.
    bool failed = false;

    LoopInputs(const TProperty& p, const TprMaxCalcVarsRec& h) : prop(p), dr(p.DR), horizon(h) {}
};

// The debt service for the charts: a twelfth in the month right after the term month.
double chartDebtService(double debtService, int termMonths, int m) {
    // The chart figure is later multiplied by 12. With a term of 360 months and a debt service of
    // 1,200, month 361 gives 100 here and so counts as one payment instead of twelve. A term of 0
    // switches this off.
    return termMonths > 0 && m == termMonths + 1 ? debtService / 12 : debtService;
}

// A twelfth of the growth during year k: from 100,000 to 103,000 gives 250 a month. Year k - 1 is
// read too, so k starts at 1.
double yearsFutureValue(const TFutureValueTable& fv, int k) { return maRoundDollars((fv.at(k) - fv.at(k - 1)) / 12); }

// ---------------------------------------------------------------------------
// CalcPrelimVars

// The monthly appreciation of each year (yearsFutureValue of years 1 to 41).
using TYearsFutureValues = std::array<double, MaxYearArr + 1>;

void calcAppreciatedPriceForMonth(const LoopInputs& in, const TYearsFutureValues& yearFV, TMonthArrObj& ar, int m) {
    // The step is that of the prior month's year, so a new year's step first acts in its second
    // month. From a price of 100,000 with 250 a month in year 1 and 260 in year 2, month 13 runs
    // from 103,000 to 103,250 and month 14 begins at 103,260. Years past the table repeat its last
    // step.
    const double a = yearFV[static_cast<std::size_t>(std::min(GetYearOfPriorMonth(m), MaxYearArr))];
    const double begin = m == 1 ? in.price : ar.cfAppreciatedPriceArrBeginMonth[m - 1] + a;
    ar.cfAppreciatedPriceArrBeginMonth[m] = begin;
    ar.cfAppreciatedPriceArrEndMonth[m] = begin + a;
    // Takes the year of month m itself, so month 13 already shows 260 in that example.
    ar.cfAppreciationForMonthArr[m] = yearFV[static_cast<std::size_t>(std::min(GetYearOfMonth(m), MaxYearArr))];
}

// The month's appreciation is the step of the appreciated price's end value
// (month 1 from the price), the step the equity grows by; so the beginning
// equity, the appreciation and the principal of a month or a year add up to
// its ending equity. (The month's start-to-end change would not do: the end
// value of a year's first month adds last year's step, its start value the
// new year's.)
void calcAnnualAppreciationMonth(const LoopInputs& in, TMonthArrObj& ar, int m) {
    // Added up over months 1 to m, these differences give the end price of month m less the
    // starting price, with nothing lost at a change of year.
    const double before = m == 1 ? in.price : ar.cfAppreciatedPriceArrEndMonth[m - 1];
    ar.cfAnnualAppreciationArrMonth[m] = ar.cfAppreciatedPriceArrEndMonth[m] - before;
}

void calcCapAddMonth(const LoopInputs& in, TMonthArrObj& ar, int m) {
    // Past additions are booked once, in month 1, and only for an owner. calcAdjustedBasisMonth
    // relies on this when it adds the amount in each month.
    const double history = !in.buyer && m == 1 ? GetCapAddHistoryTotal(in.prop) : 0.0;
    double current = 0;  // GetCapAddCurrentForMonth
    // Rows with the same month add up: two additions of 500 in month 7 give 1,000.
    for (int k = 0; k < in.capAddCount; ++k)
        if (in.capAdds[static_cast<std::size_t>(k)].month == m)
            current += in.capAdds[static_cast<std::size_t>(k)].amount;
    ar.cfCapAddHistoryArrMonth[m] = history;
    ar.cfCapAddCurrentArrMonth[m] = current;
    ar.cfCapAddCurrentAndHistoryArrMonth[m] = history + current;
    ar.cfCapAddAccumulatedTotalArrMonth[m] =
        (m == 1 ? 0.0 : ar.cfCapAddAccumulatedTotalArrMonth[m - 1]) + history + current;
}

void calcPrelimVars(LoopInputs& in, const TFutureValueTable& fv, TMonthArrObj& ar) {
    const int n = in.horizon.MaxCalcMonths;
    TYearsFutureValues yearFV{};
    // Worked out once for all years, so that the months only look their step up.
    for (int k = 1; k <= MaxYearArr; ++k)
        yearFV[static_cast<std::size_t>(k)] = yearsFutureValue(fv, k);
    int m = 1;
    try {
        for (; m <= n; ++m) {
            QA_INDEX_IN_RANGE(m, 1, MaxMonthArr);
            if (in.hooked) [[unlikely]]
                beforeStep(prelimStepName(), m);
            calcAppreciatedPriceForMonth(in, yearFV, ar, m);
            calcAnnualAppreciationMonth(in, ar, m);
            calcCapAddMonth(in, ar, m);
            CalcRepResForMonth(in.prop, ar, m);
        }
    } catch (...) {
        // A failure ends this loop only. Later months stay unfilled here, the mortgages and month
        // steps still run, and the projection reports false at its end.
        engExceptionMsg(prelimStepName());
        in.failed = true;
    }
}

// ---------------------------------------------------------------------------
// The month steps

double runningTotal(const TDblMonthArr& total, int m, double value) { return (m == 1 ? 0.0 : total[m - 1]) + value; }

void calcCostRecoveryMonthTotals(LoopInputs& in, TMonthArrObj& ar, int m) {
    double points = 0;
    for (int n = 1; n <= 2; ++n) {
        const double p = in.points[n - 1].at(m);
        ar.MMArr[n].MtgPointsCostRecoveryArrMonth[m] = p;
        points += p;
    }
    ar.cfAllMtgPointsCostRecoveryArrMonth[m] = points;

    if (m == 1) {
        // The past additions' recovery has to be in the arrays before CalcCostRecHistory receives
        // them. For a buyer the history total stays 0.
        FillCapAddHistoryCostRecovery(in.prop, in.horizon, ar.cfCostRecCapAddHistoryPrimArrMonth);
        in.historyCostRecTaken = 0;
        if (!in.buyer) {
            // A scratch object: one figure is taken from it and it is released at the end of the
            // block.
            auto history = std::make_unique<TCalcObj>();
            CalcCostRecHistory(in.prop, in.horizon, ar, *history);
            in.historyCostRecTaken = history->cfCostRecImprovPersonalCapAddHistory;
        }
    }
    CalcCostRecoveryForMonth(in.costRecovery, m, ar);
    // The recovery comes from the call just above, the interest from the mortgage stage that ran
    // before this loop.
    ar.cfInterestAndCostRecoveryArrMonth[m] = ar.cfCostRecImprovPersonalCapAddArrMonth[m] + ar.cfAllMtgInterestArrMonth[m];

    ar.cfCostRecImprovArrMonthSum[m] = runningTotal(ar.cfCostRecImprovArrMonthSum, m, ar.cfCostRecImprovArrMonth[m]);
    ar.cfCostRecPersonalArrMonthSum[m] =
        runningTotal(ar.cfCostRecPersonalArrMonthSum, m, ar.cfCostRecPersonalArrMonth[m]);
    ar.cfCostRecCapAddHistFutureArrMonthSum[m] =
        runningTotal(ar.cfCostRecCapAddHistFutureArrMonthSum, m, ar.cfCostRecCapAddHistFutureArrMonth[m]);

    // Month 1 starts from all the recovery taken before the projection: the
    // basis has lost it, so a sale recaptures it.
    const double previous = m == 1 ? in.historyCostRecTaken : ar.cfTotalCostRecTakenArrMonth[m - 1];
    // An owner with 30,000 taken earlier and 250 a month stands at 30,250 after month 1 and 30,500
    // after month 2.
    ar.cfTotalCostRecTakenArrMonth[m] = previous + ar.cfCostRecImprovPersonalCapAddArrMonth[m];
    // Covers capital additions only: everything added so far less what has been recovered of it.
    ar.cfCostRecRemainingArrMonthSum[m] =
        ar.cfCapAddAccumulatedTotalArrMonth[m] - ar.cfCostRecCapAddHistFutureArrMonthSum[m];
}

void calcAdjustedBasisMonth(const LoopInputs& in, TMonthArrObj& ar, int m) {
    // Each month starts from the basis the month before ended with, so an error in one month runs
    // through all later ones.
    const double forward = m == 1 ? in.prop.CO.cfBasisAtAcquisition : ar.cfAdjustedBasisArrMonth[m - 1];
    ar.cfAdjustedBasisArrMonthBalanceForward[m] = forward;
    // Stored as the same amount in every month; the sum below does not include it.
    ar.cfBasisAdjustmentsArrMonth[m] = in.basisAdjustments;
    double basis = forward + ar.cfCapAddCurrentArrMonth[m] - ar.cfCostRecImprovArrMonth[m] -
                   ar.cfCostRecPersonalArrMonth[m] - ar.cfCostRecCapAddHistFutureArrMonth[m];
    // An owner's basis also holds the past capital additions and, in month 1,
    // loses the cost recovery taken before the projection, as the year's does.
    if (!in.buyer) {
        // This is zero after month 1, so adding it in every month does not count it twice.
        basis += ar.cfCapAddHistoryArrMonth[m];
        // With a basis of 200,000, past additions of 10,000, earlier recovery of 30,000 and 500
        // for the month, month 1 ends at 179,500. Later months inherit the deduction through the
        // balance forward.
        if (m == 1)
            basis -= in.historyCostRecTaken;
    }
    ar.cfAdjustedBasisArrMonth[m] = basis;
}

void calcRETaxableIncomeMonth(TMonthArrObj& ar, int m) {
    // Principal is not deducted, only the cost of borrowing and the recoveries. Net operating
    // income of 2,000 less interest 900, PMI 50, cost recovery 600 and points 10 leaves 440.
    // CalcTaxLiability reads this element in the next step.
    ar.cfRETaxableIncomeArrMonth[m] = ar.cfNOIArrMonth[m] - ar.cfAllMtgInterestArrMonth[m] -
                                      ar.cfAllMtgPMIMonthlyDollarsArrMonth[m] -
                                      ar.cfCostRecImprovPersonalCapAddArrMonth[m] -
                                      ar.MMArr[1].MtgPointsCostRecoveryArrMonth[m] -
                                      ar.MMArr[2].MtgPointsCostRecoveryArrMonth[m];
}

void calcBeforeTaxCashFlowMonth(const LoopInputs& in, TMonthArrObj& ar, int m) {
    const double noi = ar.cfNOIArrMonth[m];
    const double debtService = ar.MMArr[1].MtgDebtSvcArrMonth[m] + ar.MMArr[2].MtgDebtSvcArrMonth[m];
    const double chartDebtServices = chartDebtService(ar.MMArr[1].MtgDebtSvcArrMonth[m], in.termMonths[0], m) +
                                     chartDebtService(ar.MMArr[2].MtgDebtSvcArrMonth[m], in.termMonths[1], m);
    // With reserves the account pays the capital additions and the cash flow
    // bears the funding and the shortfall; without, it bears the additions.
    const double charged = in.reservesFunded
                               ? ar.cfRepResArrMonthAnnualFunded[m] + ar.cfRepResArrMonthShortfall[m]
                               : ar.cfCapAddCurrentArrMonth[m];
    ar.cfBeforeTaxCashFlowArrMonth[m] = noi - debtService - charged;
    // The chart shows a yearly rate, but the charged amount is taken once and not twelve times.
    // Income of 2,000, debt service of 1,200 and a charge of 500 give 300 for the month and 9,100
    // for the chart.
    ar.cfBeforeTaxCashFlowArrMonthForCharts[m] = (noi - chartDebtServices) * 12 - charged;
}

void calcAfterTaxCashFlowMonth(TMonthArrObj& ar, int m) {
    const double tax = ar.cfTaxLiabilitySavingsArrMonth[m];
    // A tax saving is negative, so subtracting it raises the cash flow.
    ar.cfAfterTaxCashFlowArrMonth[m] = ar.cfBeforeTaxCashFlowArrMonth[m] - tax;
    ar.cfAfterTaxCashFlowArrMonthForCharts[m] = ar.cfBeforeTaxCashFlowArrMonthForCharts[m] - 12 * tax;
}

void calcShelteredInterestMonth(const LoopInputs& in, TMonthArrObj& ar, int m) {
    // Rounded before it is accumulated, so the running total is the sum of the stored months.
    const double sheltered = maRoundDollars(ar.cfAllMtgInterestArrMonth[m] * in.taxPct / 100);
    ar.cfShelteredInterestArrMonth[m] = sheltered;
    ar.cfCumShelteredInterestArrMonth[m] = runningTotal(ar.cfCumShelteredInterestArrMonth, m, sheltered);
    // Rounded from the combined amount, so with dollar rounding it can differ slightly from the
    // sum of separately rounded parts.
    ar.cfShelteredInterestAndCostRecoveryArrMonth[m] =
        maRoundDollars(ar.cfInterestAndCostRecoveryArrMonth[m] * in.taxPct / 100);
}

// The principal a month pays down: the scheduled and the extra, of both loans.
double principalPaidDown(const TMonthArrObj& ar, int m) {
    return ar.MMArr[1].MtgPrincipalArrMonth[m] + ar.MMArr[2].MtgPrincipalArrMonth[m] +
           ar.cfAllMtgExtraPaymentArrMonth[m];
}

void calcReturnOnInvestmentMonth(TMonthArrObj& ar, int m) {
    // Uses the appreciation step of the month's own year, not cfAnnualAppreciationArrMonth, by
    // which the equity grows.
    const double r = ar.MMArr[1].MtgPrincipalArrMonth[m] + ar.cfBeforeTaxCashFlowArrMonth[m] +
                     ar.MMArr[2].MtgPrincipalArrMonth[m] + ar.cfAllMtgExtraPaymentArrMonth[m] +
                     ar.cfAppreciationForMonthArr[m];
    ar.cfReturnOnInvestmentArrEndMonth[m] = r;
    ar.cfReturnOnInvestmentCumArrMonth[m] = runningTotal(ar.cfReturnOnInvestmentCumArrMonth, m, r);
}

void calcCostToSellMonth(const LoopInputs& in, TMonthArrObj& ar, int m) {
    // Within a year a month begins at the very price the month before ended
    // at: the same figure gives the same cost, already made.
    const double begin = ar.cfAppreciatedPriceArrBeginMonth[m];
    // Comparing bits makes sure the copied cost belongs to the identical input; a mismatch only
    // costs another computation. Month 1 has no month before it to compare with.
    if (m > 1 && std::bit_cast<std::uint64_t>(begin) == std::bit_cast<std::uint64_t>(ar.cfAppreciatedPriceArrEndMonth[m - 1]))
        ar.cfCostToSellArrBeginMonth[m] = ar.cfCostToSellArrEndMonth[m - 1];
    else
        ar.cfCostToSellArrBeginMonth[m] = maRoundDollars(begin * in.costToSellPct / 100);
    ar.cfCostToSellArrEndMonth[m] = maRoundDollars(ar.cfAppreciatedPriceArrEndMonth[m] * in.costToSellPct / 100);
}

// The start values of month m and the end values of month m - 1. A month's
// equity grows by the month's appreciation (the step of the appreciated
// price) and the principal both loans repay, the regular and the extra, so
// the equity at a month's end is the appreciated price less both loans'
// balances. The equity with reserves adds the reserve balance of the same
// point in time: the balance brought forward at a month's start, the balance
// after it at its end.
void calcGrossEquityMonth(const LoopInputs& in, TMonthArrObj& ar, int m) {
    if (m == 1) {
        ar.cfGrossEquityArrBeginMonth[1] = in.grossEquityAtPurchase;
        ar.cfGrossEquityPlusRepResArrBeginMonth[1] = in.grossEquityAtPurchase + ar.cfRepResArrMonthBalanceGt0Forward[1];
        return;
    }
    // A call for month m closes month m - 1, so the last month of the horizon gets a start value
    // here but no end value. Whoever needs the end of month m must project at least one month
    // further.
    const int k = m - 1;
    // A start of 20,000 with appreciation of 250, principal of 100 and an extra payment of 50 ends
    // at 20,400.
    const double end = ar.cfAnnualAppreciationArrMonth[k] + ar.cfGrossEquityArrBeginMonth[k] +
                       ar.cfAllMtgPrincipalArrMonth[k] + ar.cfAllMtgExtraPaymentArrMonth[k];
    ar.cfGrossEquityArrEndMonth[k] = end;
    ar.cfGrossEquityPlusRepResArrEndMonth[k] = end + ar.cfRepResArrMonthBalanceGt0[k];
    ar.cfGrossEquityArrBeginMonth[m] = end;
    // The reserve part is not copied from the end of month k; it is the balance month m itself
    // brings forward.
    ar.cfGrossEquityPlusRepResArrBeginMonth[m] = end + ar.cfRepResArrMonthBalanceGt0Forward[m];
}

// Month 1's start value reads the month's released savings before they are
// written (0); a month's end value takes the equity at its end.
void calcNetEquityMonth(TMonthArrObj& ar, int m) {
    if (m == 1) {
        ar.cfCostToSellNetEquityArrBeginMonth[1] = ar.cfReleasedSavingsArrMonth[1] +
                                                   ar.cfGrossEquityPlusRepResArrBeginMonth[1] -
                                                   ar.cfCostToSellArrBeginMonth[1];
        return;
    }
    const int k = m - 1;
    // The equity at the end of month k was written a moment ago by calcGrossEquityMonth for the
    // same m, so that step has to come first. The released savings of month k date from the
    // previous pass of the loop.
    const double end =
        ar.cfReleasedSavingsArrMonth[k] + ar.cfGrossEquityPlusRepResArrEndMonth[k] - ar.cfCostToSellArrEndMonth[k];
    ar.cfCostToSellNetEquityArrEndMonth[k] = end;
    ar.cfCostToSellNetEquityArrBeginMonth[m] = end;
}

void calcPctReturnsMonth(const LoopInputs& in, TMonthArrObj& ar, int m) {
    const double ii = in.initialInvestment;
    // Without an initial investment the percentages have no base and their elements are not
    // written; the equity returns below are computed all the same.
    if (!maIsZero(ii)) {
        const double equity = principalPaidDown(ar, m) / ii * 100;
        const double cashOnCash = ar.cfBeforeTaxCashFlowArrMonth[m] / ii * 100;
        const double appreciation = ar.cfAppreciationForMonthArr[m] / ii * 100;
        ar.cfEquityPctArrMonth[m] = equity;
        ar.cfBeforeTaxCashOnCashArrMonth[m] = cashOnCash;
        ar.cfAppreciationPctArrMonth[m] = appreciation;
        // These are percentages of one month, not of a year. On an investment of 50,000, principal
        // of 100, cash flow of 300 and appreciation of 250 give 0.2 + 0.6 + 0.5 = 1.3.
        ar.cfWoShelterPercentReturnArrMonth[m] = equity + cashOnCash + appreciation;
    }
    if (m < 2)
        return;
    const int k = m - 1;
    // The cash flow of month k is measured against the equity at the end of the month before.
    // Month 1 has none before it and uses its own end value, which the equity steps of this pass
    // have just written.
    const int j = k == 1 ? 1 : k - 1;
    const double cashFlow = ar.cfBeforeTaxCashFlowArrMonth[k];
    // The factor 1200 turns a monthly fraction into a yearly percentage: 300 on an equity of
    // 60,000 is 0.005, shown as 6.
    ar.cfCashFlowPctReturnOnGrossEquityEndMonth[k] = maSafeDiv(cashFlow, ar.cfGrossEquityArrEndMonth[j]) * 1200;
    ar.cfCashFlowPctReturnOnNetEquityEndMonth[k] = maSafeDiv(cashFlow, ar.cfCostToSellNetEquityArrEndMonth[j]) * 1200;
}

// A positive value grows by a month's daily compounding, rounded; a negative
// one is carried unchanged.
double growForMonth(double value, double factor) { return value > 0 ? maRoundDollars(value * factor) : value; }

void calcReleasedSavingsArr(const LoopInputs& in, TMonthArrObj& ar, int m) {
    if (!in.releasedSavingsApply && !in.releasedEquityApply)
        return;
    // The savings amount is added every month, the equity amount once in month 1. With 100 and
    // 5,000, month 1 holds 5,100 and month 2 holds 5,100 grown by the factor, plus 100.
    double value = in.releasedSavingsApply ? in.dr.cfReleasedSavingsAmount : 0.0;
    if (m == 1 && in.releasedEquityApply)
        value += in.dr.cfReleasedEquityAmount;
    // Only the old balance grows, so the amount added this month earns nothing until the next one.
    if (m > 1)
        value += growForMonth(ar.cfReleasedSavingsArrMonth[m - 1], in.releasedFactor);
    ar.cfReleasedSavingsArrMonth[m] = value;
}

void calcBankCDArr(const LoopInputs& in, TMonthArrObj& ar, int m) {
    // Grows from the stored, rounded value of the month before, so rounding carries through the
    // series.
    ar.cfBankCDArrMonth[m] =
        m == 1 ? in.initialInvestment : maRoundDollars(ar.cfBankCDArrMonth[m - 1] * in.bankCDFactor);
}

// The fund grows once a year; its growth is spread over the months m - 10 to
// m + 1 in equal steps.
void calcMutualFundArr(LoopInputs& in, TMonthArrObj& ar, int m) {
    if (m == 1) {
        ar.cfMutualFundArrMonth[1] = in.initialInvestment;
        in.mutualFundRunning = in.initialInvestment;
    }
    // Nothing is filled until a year is complete: month 12 writes months 2 to 13, month 24 writes
    // 14 to 25. Months after the last such block get no value.
    if (m % 12 != 0)
        return;
    const double old = in.mutualFundRunning;
    in.mutualFundRunning += maRoundDollars(in.mutualFundRunning * in.dr.cfMutualFundPct / 100);
    // A fund of 12,000 at 10 percent grows by 1,200, a step of 100: month 2 holds 12,100 and month
    // 13 holds 13,200.
    const double step = (in.mutualFundRunning - old) / 12;
    // Each element builds on the one before, so the order is ascending. The block reaches one
    // month past m, hence the test against the array's end.
    for (int i = m - 10; i <= m + 1 && i <= MaxMonthArr; ++i)
        ar.cfMutualFundArrMonth[i] = maRoundDollars(ar.cfMutualFundArrMonth[i - 1] + step);
}

void calcComparisonsMonth(LoopInputs& in, TMonthArrObj& ar, int m) {
    calcReleasedSavingsArr(in, ar, m);
    calcBankCDArr(in, ar, m);
    // The fund has a guard of its own: a failure is reported under its name and the projection
    // goes on, whereas a failure in another step ends the whole loop.
    try {
        if (in.hooked) [[unlikely]]
            beforeStep(mutualFundStepName(), m);
        calcMutualFundArr(in, ar, m);
    } catch (...) {
        engExceptionMsg(mutualFundStepName() + QStringLiteral(", Month = ") + stIntToStr(m));
        in.failed = true;
    }
}

// Steps 8 and 9: the month steps for every month, then the sale of every
// month, under one guard. A failure names its step and month and ends both.
// The steps of a month run one after the other in the order of MonthStep.
void runMonthStepsAndSale(LoopInputs& in, TMonthArrObj& ar) {
    const int n = in.horizon.MaxCalcMonths;
    const bool hooked = in.hooked;
    // Declared outside the try block so that the handler can still say which step and month were
    // running.
    MonthStep current = MonthStep::AddMtgPMIToDebtSvc;
    int month = 0;
    const auto run = [&](MonthStep s, int m, auto&& step) {
        // Recorded before the hook is called, so an exception thrown by the hook is reported under
        // the right step.
        current = s;
        if (hooked) [[unlikely]]
            beforeStep(stepName(s), m);
        step();
    };
    try {
        using S = MonthStep;
        for (int m = 1; m <= n; ++m) {
            QA_INDEX_IN_RANGE(m, 1, MaxMonthArr);
            month = m;
            run(S::AddMtgPMIToDebtSvc, m, [&] { AddMtgPMIToDebtSvc(m, ar); });
            // Comes before the basis and the taxable income, which both subtract the recovery
            // worked out here.
            run(S::CalcCostRecoveryMonthTotals, m, [&] { calcCostRecoveryMonthTotals(in, ar, m); });
            run(S::CalcAdjustedBasisMonth, m, [&] { calcAdjustedBasisMonth(in, ar, m); });
            run(S::CalcRETaxableIncomeMonth, m, [&] { calcRETaxableIncomeMonth(ar, m); });
            run(S::CalcTaxLiability, m, [&] { CalcTaxLiability(in.prop, ar, m); });
            // Comes before the after-tax figure, which subtracts the tax from the cash flow stored
            // here, and before the return on investment, which includes that cash flow.
            run(S::CalcBeforeTaxCashFlowMonth, m, [&] { calcBeforeTaxCashFlowMonth(in, ar, m); });
            run(S::CalcAfterTaxCashFlowMonth, m, [&] { calcAfterTaxCashFlowMonth(ar, m); });
            run(S::CalcShelteredInterestMonth, m, [&] { calcShelteredInterestMonth(in, ar, m); });
            run(S::CalcReturnOnInvestmentMonth, m, [&] { calcReturnOnInvestmentMonth(ar, m); });
            // Cost to sell, gross equity, net equity and percentage returns form a chain in which
            // the later steps read what the earlier ones stored in the same pass.
            run(S::CalcCostToSellMonth, m, [&] { calcCostToSellMonth(in, ar, m); });
            run(S::CalcGrossEquityMonth, m, [&] { calcGrossEquityMonth(in, ar, m); });
            run(S::CalcNetEquityMonth, m, [&] { calcNetEquityMonth(ar, m); });
            run(S::CalcPctReturnsMonth, m, [&] { calcPctReturnsMonth(in, ar, m); });
            // Has to stay behind calcNetEquityMonth, which in month 1 counts on the released
            // savings not being written yet.
            run(S::CalcComparisonsMonth, m, [&] { calcComparisonsMonth(in, ar, m); });
        }
        // Reached only when every month came through the steps above; an exception there skips all
        // sales.
        for (int m = 1; m <= n; ++m) {
            QA_INDEX_IN_RANGE(m, 1, MaxMonthArr);
            month = m;
            // One month per call, so that the hook and the error message can name it.
            run(S::CalcSaleAtMonths, m, [&] { CalcSaleAtMonths(in.prop, ar, m, m); });
        }
    } catch (...) {
        engExceptionMsg(stepName(current) + QStringLiteral(", Month = ") + stIntToStr(month));
        in.failed = true;
    }
}

}  // namespace

// ---------------------------------------------------------------------------

bool FillMonthTimeArray(const TProperty& prop, bool capAddHistoryTabShowing, const TprMaxCalcVarsRec& horizon,
                        TMonthArrObj& ar, TYearArrObj& yar, const TRepReserves* /*repRes*/) {
    const TcfDataRec& dr = prop.DR;
    // A horizon longer than the arrays is cut to their length and a negative one becomes 0, with
    // which the month loops do nothing.
    const int n = std::clamp(horizon.MaxCalcMonths, 0, MaxMonthArr);
    // LoopInputs keeps a reference to this copy, so it has to live until the last step is done.
    TprMaxCalcVarsRec h = horizon;
    h.MaxCalcMonths = n;
    h.MaxCalcYears = std::clamp(h.MaxCalcYears, 0, MaxYearArr);

    TprVars.LastMaxCalcMonths = n;
    // Several steps leave elements unwritten, such as the suspended losses of a real-estate
    // professional, so figures of an earlier projection would otherwise show through.
    ar.ClearMAObj();
    yar.Clear();

    LoopInputs in(prop, h);
    in.capAddHistoryTabShowing = capAddHistoryTabShowing;
    in.buyer = AnalTypeIsBuyer(dr.cfAnalType);
    in.reservesFunded = RepResFundedByInputs(prop);
    in.price = GetMarketPriceOrCurrentValueDblFromDR(dr);
    in.initialInvestment = prop.CO.cfInitialInvestment;
    in.taxPct = dr.cfInvestorTaxPct;
    in.costToSellPct = dr.cfCostToSellPct;
    in.basisAdjustments = GetBasisAdjTotalLessSellerReserves(prop);
    in.grossEquityAtPurchase = CalcGrossEquityAtPurchase(prop);
    // The date is read once and used for both loans. A buyer's points do not depend on it, so 0
    // will do.
    const double today = in.buyer ? 0.0 : tdGetToday();
    in.points[0] = GetMtgPointsRecovery(prop, 1, today);
    in.points[1] = GetMtgPointsRecovery(prop, 2, today);
    in.termMonths[0] = GetMtgTermMonths(1, dr);
    in.termMonths[1] = GetMtgTermMonths(2, dr);
    in.costRecovery = MakeCostRecoveryPlan(prop, h);
    // Additions outside months 1 to n are dropped here, so they reach neither the cash flow nor
    // the basis.
    for (const TcfCapAddFutureRec& r : dr.cfCapAddFutureRecArr)
        if (r.cfCapAddMonth >= 1 && r.cfCapAddMonth <= n)
            in.capAdds[static_cast<std::size_t>(in.capAddCount++)] = {r.cfCapAddMonth, r.cfCapAddAmount};
    in.releasedSavingsApply = dr.cfReleasedSavingsApplyTo == TprApplyTo::ApplyToSavings;
    in.releasedEquityApply = dr.cfReleasedEquityApplyTo == TprApplyTo::ApplyToSavings;
    in.releasedFactor = MonthlyDailyCompoundFactor(dr.cfReleasedSavingsPct);
    in.bankCDFactor = MonthlyDailyCompoundFactor(dr.cfBankCDPct);
    in.mutualFundRunning = 0;
    in.hooked = bool(modelServices().beforeStep);

    // Income comes before the future values, because a cap rate builds them from the sums of
    // cfNOIArrMonth.
    CalcNOIMonths(prop, n, ar);

    TFutureValueTable fv;
    CalcFutureValueYears(prop, h, ar, fv);

    calcPrelimVars(in, fv, ar);

    TMtgCalcState mortgages;
    // One state object is handed through all the months, so this loop must run upwards from month
    // 1.
    for (int m = 1; m <= n; ++m) {
        QA_INDEX_IN_RANGE(m, 1, MaxMonthArr);
        CalcMtgsForMonth(m, prop, ar, mortgages);
    }
    CalcMtgPMIMonthlyDollarsArr(prop, h, ar);

    // The interest, principal, balances and PMI that these steps read are in place by now.
    runMonthStepsAndSale(in, ar);
    return !in.failed;
}

// ---------------------------------------------------------------------------
// Future values

bool FutureValueRatesGiven(const TProperty& prop, const TMonthArrObj& ar) {
    if (maIsZero(GetMarketPriceOrCurrentValueDblFromDR(prop.DR)))
        return false;
    // Four years are enough, as capitalizingRate asks for no year beyond the fourth.
    for (int k = 1; k <= 4; ++k)
        if (maIsZero(GetFutureValueRateForYear(k, prop, ar)))
            return false;
    return true;
}

namespace {

// The sum of year y's months, or its extrapolation from the two years before.
struct YearOrTrend {
    bool known = false;
    double value = 0;  // the year's sum when known
    double b = 0;      // two years before
    double c = 0;      // the year before
};

YearOrTrend yearOrTrend(const TprMaxCalcVarsRec& horizon, const TDblMonthArr& arr, int y) {
    YearOrTrend t;
    // A year is known only if its twelfth month lies within the horizon. Year 3 covers months 25
    // to 36.
    const int last = y * 12;
    if (last <= horizon.MaxCalcMonths) {
        t.known = true;
        t.value = SumMonthArr(last - 11, last, arr);
        return t;
    }
    // For year 5, last is 60: b sums months 25 to 36 (year 3) and c months 37 to 48 (year 4).
    t.b = SumMonthArr(last - 35, last - 24, arr);
    t.c = SumMonthArr(last - 23, last - 12, arr);
    return t;
}

// Two zero years do not count as a break: the trend then simply gives 0.
bool exactlyOneZero(double b, double c) { return maIsZero(b) != maIsZero(c); }

// The rate of the value at the end of year i (cap rate and GRM): none for the
// start, then the rates of years 2, 3 and 4 on.
double capitalizingRate(const TProperty& prop, const TMonthArrObj& ar, int i) {
    if (i == 0)
        return 0;
    // The value at the end of year i rests on the income of year i + 1 and so takes that year's
    // rate: i = 1 uses year 2, i = 5 uses year 4.
    return GetFutureValueRateForYear(std::min(i + 1, 4), prop, ar);
}

}  // namespace

double CalcForCapRate(const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar, int y, double r) {
    // When year y is not known, sums of 20,000 and 21,000 at a rate of 6 give 21,000 + 1.005 x
    // 1,000 = 22,005.
    const YearOrTrend t = yearOrTrend(horizon, ar.cfNOIArrMonth, y);
    if (t.known)
        return t.value;
    // Reports the break and returns 0, so no value is built on it.
    if (exactlyOneZero(t.b, t.c)) {
        engInfo(QStringLiteral("Error: You are using Cap Rate to determine future value;and you have specified a "
                               "Custom Future Rent as $0.00 dollars."));
        return 0;
    }
    // Kept as it stands: the monthly rate grows the last year's change.
    return t.c + (r / 100 / 12 + 1) * (t.c - t.b);
}

double CalcForGRM(const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar, int y, double r) {
    const YearOrTrend t = yearOrTrend(horizon, ar.cfGSIArrMonth, y);
    if (t.known)
        return t.value;
    // Only reports; unlike the cap-rate routine it goes on to the extrapolation.
    if (exactlyOneZero(t.b, t.c))
        engErrorMsg(QStringLiteral("CalcForGRM;D1 = %1;D2 = %2").arg(stDblToStrCommas0(t.b), stDblToStrCommas0(t.c)));
    return t.c + (r / 12 + 1) * (t.c - t.b);
}

void CalcFutureValueYears(const TProperty& prop, const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar,
                          TFutureValueTable& fv) {
    // Zeroed first, so each early return leaves a table of zeros, from which yearsFutureValue
    // makes no appreciation at all.
    fv.FV.fill(0.0);
    const double price = GetMarketPriceOrCurrentValueDblFromDR(prop.DR);
    // One year more than the full years, since months beyond the last full year need a step too:
    // 480 months ask for 41 years.
    const int years = std::min(horizon.MaxCalcMonths / 12 + 1, MaxYearArr);
    const auto at = [&fv](int i) -> double& { return fv.FV[static_cast<std::size_t>(i)]; };
    switch (prop.DR.cfUseFutureValue) {
    case TUseFutureValue::cfUseAppreciation:
    // Both settings compound the same way, each year on the rounded value before it: 100,000 at 3
    // percent becomes 103,000 and then 106,090.
    case TUseFutureValue::cfUseSAppreciation:
        if (maIsZero(price))
            return;
        at(0) = price;
        for (int i = 1; i <= years; ++i)
            at(i) = at(i - 1) + maRoundDollars(at(i - 1) * GetFutureValueRateForYear(i, prop, ar) / 100);
        return;
    case TUseFutureValue::cfUseCapRate:
    case TUseFutureValue::cfUseGRM: {
        // One zero rate among the first four years, or no price, leaves the whole table at 0.
        if (!FutureValueRatesGiven(prop, ar))
            return;
        const bool capRate = prop.DR.cfUseFutureValue == TUseFutureValue::cfUseCapRate;
        at(0) = price;
        for (int i = 1; i <= years; ++i) {
            const double r = capitalizingRate(prop, ar, i);
            if (capRate) {
                // A year end is valued by the following year's income: 6,000 at a cap rate of 6
                // percent gives 100,000. That year can lie past the horizon, where the income is
                // extrapolated.
                const double noi = CalcForCapRate(horizon, ar, i + 1, r);
                if (!maIsZero(r))
                    at(i) = maSafeDiv(noi, r / 100);
            } else {
                // Here the rate is a multiplier: 10 times a yearly income of 12,000 gives 120,000.
                at(i) = r * CalcForGRM(horizon, ar, i + 1, r);
            }
        }
        return;
    }
    }
}

// ---------------------------------------------------------------------------
// Single figures

double GetCapAddHistoryTotal(const TProperty& prop) {
    double s = 0;
    for (const auto& r : prop.DR.cfCapAddHistoryRecArr)
        s += r.cfCapAddAmount;
    return s;
}

double CalcGrossEquityAtPurchase(const TProperty& prop) {
    // Nothing holds this at 0, so loans above the price give a negative starting equity.
    return GetMarketPriceOrCurrentValueDblFromDR(prop.DR) - GetCountedTotalLoanAmount(prop.DR);
}

TPointsRecovery GetMtgPointsRecovery(const TProperty& prop, int n, double today) {
    TPointsRecovery r;
    const TcfDataRec& dr = prop.DR;
    if (!MtgCountsInFigures(n, dr))
        return r;  // no loan, or one the program holds incomplete: no points
    if (AnalTypeIsBuyer(dr.cfAnalType)) {
        // A buyer's loan starts with the projection, so its points spread over the full term:
        // 3,600 over 360 months gives 10 a month through month 360.
        const int term = GetMtgTermMonths(n, dr);
        if (term <= 0)
            return r;
        r.amount = GetMtgPointsDollarFromDR(n, dr) / term;
        r.lastMonth = term;
        return r;
    }
    const TMortgage& mtg = dr.cfMtgArr[n];
    // An owner's loan is already running. Costs of 3,600 on a 30-year loan of which 100 months
    // have passed still give 10 a month, as the whole term divides them, but only for the 260
    // months left.
    const int term = maSafeTrunc(mtg.MtgTerm * 12);
    const int elapsed = maSafeTrunc(tdMonthsBetween(mtg.MtgSellerRefiLoanDate, today));
    const int left = term - elapsed;
    // The term has already run out, so nothing remains to be recovered.
    if (left <= 0)
        return r;
    r.amount = maSafeDivRound(GetClosingCostsForSellerMtg(n, dr), term);
    r.lastMonth = left;
    return r;
}

double CalcMtgPointsCostRecovery(const TProperty& prop, int n, int m) {
    // The date is read anew at each call; for a run of months, take one TPointsRecovery and ask it
    // for each of them.
    const double today = AnalTypeIsBuyer(prop.DR.cfAnalType) ? 0.0 : tdGetToday();
    return GetMtgPointsRecovery(prop, n, today).at(m);
}

// Daily compounding over an average month of 365 / 12 days, so twelve months together make exactly
// 365 daily steps. A rate of 0 gives 1, and 5 percent gives about 1.0042.
double MonthlyDailyCompoundFactor(double pctPerYear) { return std::pow(1 + pctPerYear / 365 / 100, 365.0 / 12); }

double CalcChartMtgDebtService(int n, const TProperty& prop, const TMonthArrObj& ar, int m) {
    if (n != 1 && n != 2) {
        engErrorMsg(QStringLiteral("CalcChartMtgDebtService, MtgNumber = ") + stIntToStr(n));
        return 0;
    }
    return chartDebtService(ar.MMArr[n].MtgDebtSvcArrMonth[m], GetMtgTermMonths(n, prop.DR), m);
}

void CalcSaleAtMonths(const TProperty& prop, TMonthArrObj& ar, int first, int last) {
    // A range wider than the arrays is cut down, and one that is then empty does nothing.
    first = std::max(first, 1);
    last = std::min(last, MaxMonthArr);
    for (int m = first; m <= last; ++m) {
        // Kept apart from the sale and added only to the two totals, so the sale proceeds never
        // include reserves.
        const double reserves = ar.cfRepResArrMonthBalanceGt0[m];
        const double beforeTax = ar.cfReleasedSavingsArrMonth[m] + ar.cfAppreciatedPriceArrEndMonth[m] -
                                 ar.cfCostToSellArrEndMonth[m] - ar.MMArr[1].MtgLoanBalanceArrEndMonth[m] -
                                 ar.MMArr[2].MtgLoanBalanceArrEndMonth[m];
        ar.cfSaleProceedsBeforeTaxArrMonth[m] = beforeTax;
        ar.cfTotalProceedsBeforeTaxArrMonth[m] = reserves + beforeTax;

        const double gain =
            ar.cfAppreciatedPriceArrEndMonth[m] - ar.cfCostToSellArrEndMonth[m] - ar.cfAdjustedBasisArrMonth[m];
        ar.cfTotalGainLossArrMonth[m] = gain;
        double fromAppreciation = 0;
        if (gain > 0) {
            // A gain of 15,000 with 20,000 of recovery taken is recapture as a whole and leaves
            // nothing from appreciation.
            const double recapture = std::min(gain, ar.cfTotalCostRecTakenArrMonth[m]);
            ar.cfTotalCostRecTakenLTGArrMonth[m] = recapture;
            fromAppreciation = gain - recapture;
            ar.cfCapGainFromApprecArrMonth[m] = fromAppreciation;
        } else {
            ar.cfTotalCostRecTakenLTGArrMonth[m] = 0;
        }
        ar.cfCapGainFromApprecArrMonthGt0[m] = std::max(fromAppreciation, 0.0);
        ar.cfLossAtDispositionArrMonth[m] = gain < 0 ? gain : 0.0;

        // From month 2 on this reads the same array at m - 1, so the months have to be processed
        // in ascending order.
        ar.cfUnamortizedLoanPointsArrMonthNeg[m] = CalcUnamortizedLoanPointsNeg(prop, ar, m);
        // Makes the amount negative whatever its stored sign, so that it lowers the ordinary
        // income.
        ar.cfCumSuspendedLossesAvailArrEndMonthNeg[m] = -std::fabs(ar.cfCumSuspendedLossesAvailArrEndMonth[m]);
        ar.cfOrdinaryTaxableIncomeArrMonthNeg[m] = ar.cfUnamortizedLoanPointsArrMonthNeg[m] +
                                                   ar.cfCumSuspendedLossesAvailArrEndMonthNeg[m] +
                                                   ar.cfLossAtDispositionArrMonth[m];

        // The four routines read the elements stored just above, so those assignments must stay
        // ahead of these calls.
        const double ordinary = CalcTaxOnOrdinaryIncomeAtSale(prop, ar, m);
        const double recaptureTax = CalcTaxOnCostRecAtSale(prop, ar, m);
        const double federal = CalcFedTaxOnGainAtSale(prop, ar, m);
        const double state = CalcStateTaxOnGainAtSale(prop, ar, m);
        ar.cfTaxOnOrdinaryIncomeArrMonth[m] = ordinary;
        ar.cfTaxOnCostRecArrMonthCombinedLTG[m] = recaptureTax;
        ar.cfFedTaxOnGainArrMonth[m] = federal;
        ar.cfStateTaxOnGainArrMonth[m] = state;
        const double afterTax = beforeTax - ordinary - recaptureTax - federal - state;
        ar.cfSaleProceedsAfterTaxArrMonth[m] = afterTax;
        ar.cfTotalProceedsAfterTaxArrMonth[m] = reserves + afterTax;
    }
}

TSaleAtPurchase GetSaleAtPurchase(const TProperty& prop, const TMonthArrObj& ar) {
    const TcfDataRec& dr = prop.DR;
    TSaleAtPurchase out;
    // The starting net equity of month 1, so the projection has to have run before this is called.
    out.beforeTax = ar.cfCostToSellNetEquityArrBeginMonth[1];
    // The basis before month 1's own additions and cost recovery.
    const double basis = ar.cfAdjustedBasisArrMonth[1] - ar.cfCapAddCurrentArrMonth[1] + ar.cfCostRecImprovArrMonth[1] +
                         ar.cfCostRecPersonalArrMonth[1] + ar.cfCostRecCapAddHistFutureArrMonth[1];
    // Uses month 1's start values for price and cost, to match a basis with that month's own
    // changes undone.
    const double gain = ar.cfAppreciatedPriceArrBeginMonth[1] - ar.cfCostToSellArrBeginMonth[1] - basis;
    // All the cost recovery taken before the projection.
    const double taken = ar.cfTotalCostRecTakenArrMonth[1] - ar.cfCostRecImprovPersonalCapAddArrMonth[1];
    const double recapture = gain > 0 ? std::min(gain, taken) : 0.0;
    const double fromAppreciation = gain > 0 ? gain - recapture : 0.0;
    // Undoes month 1's recovery: -3,590 less 10 gives -3,600, the points before anything was
    // recovered in the projection.
    const double unamortizedPoints = ar.cfUnamortizedLoanPointsArrMonthNeg[1] - ar.cfAllMtgPointsCostRecoveryArrMonth[1];
    const double ordinary = unamortizedPoints - std::fabs(ar.cfCumSuspendedLossesAvailArrBeginMonth[1]) +
                            (gain < 0 ? gain : 0.0);
    // These taxes are not rounded. A negative ordinary income makes the first term a saving, which
    // raises the proceeds after tax.
    const double taxes = ordinary * dr.cfInvestorTaxPct / 100 + recapture * dr.cfCostRecRecaptureRate / 100 +
                         fromAppreciation * dr.cfFederalCapGainsTaxRate / 100 +
                         fromAppreciation * dr.cfStateCapGainsTaxRate / 100;
    out.afterTax = out.beforeTax - taxes;
    return out;
}
