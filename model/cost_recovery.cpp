/*
 * Works out monthly cost recovery in two stages. MakeCostRecoveryPlan turns the property and the
 * horizon into class schedules and month windows, and CalcCostRecoveryForMonth then evaluates that
 * plan for one month and stores the results. For owners the history array has to be filled by
 * FillCapAddHistoryCostRecovery first, because both the month routine and CalcCostRecHistory read
 * it. The basis and the annual amounts in the property's CO must also be current before a plan is
 * made.
 */
#include "model/cost_recovery.h"

#include "common/time/dates.h"
#include "common/math/numeric.h"
#include "model/property.h"

#include <algorithm>
#include <array>

namespace {

// The closed forms below express the same factor as 1/24 less for each such month, so a change
// here has to be made there too.
constexpr double FirstYearFactor = 23.0 / 24.0;  // a month's part under the mid-month convention

// 27.5 years give 330 months; a negative period is held to 0, which the callers treat as no
// recovery.
int recoveryMonths(double years) { return std::max(0, maSafeTrunc(years * 12)); }

bool purchaseDateBlank(const TProperty& prop) { return tdDateIsBlank(prop.DR.cfSellerPurchaseDate); }

// Integers of [lo, hi] that lie within [1, n].
int countIn(int lo, int hi, int n) { return std::max(0, std::min(hi, n) - std::max(lo, 1) + 1); }

// Integers of [1, n] that lie in [lo1, hi1] or in [lo2, hi2].
int countInEither(int lo1, int hi1, int lo2, int hi2, int n) {
    // Months in both ranges are taken off once so that they do not count twice: 1..12 and 7..18
    // with n = 15 give 12 + 9 - 6 = 15.
    return countIn(lo1, hi1, n) + countIn(lo2, hi2, n) - countIn(std::max(lo1, lo2), std::min(hi1, hi2), n);
}

using ClassSchedule = TCostRecClassSchedule;

// c = 0: a buyer, or the layout by month since an owner's purchase; otherwise
// an owner's projection months, c months after the purchase.
ClassSchedule makeSchedule(double annual, double share, double years, bool midMonth, int c, double prior,
                           const TprMaxCalcVarsRec& horizon) {
    ClassSchedule s;
    const int R = recoveryMonths(years);
    const int H = horizon.MaxCalcYearsAsMonths;
    // The schedule stays all zero, and amount() returns 0 for a zero monthly amount.
    if (R <= 0)
        return s;
    s.monthly = annual / 12;
    s.share = share;
    s.prior = prior;
    // The c months before the projection have used up part of the period: R = 330 and c = 60 leave
    // 270 months, cut to H when the horizon is shorter.
    s.last = std::max(0, std::min(R - c, H));
    s.endFactorAfter = s.last;
    if (midMonth) {
        // Only the part of the first twelve months that falls inside the projection is left: with
        // c = 5 it is months 1 to 7, and from c = 12 on there is none.
        s.firstFactorEnd = std::max(0, 12 - c);
        // For a buyer with 27.5 years and H = 120, last is 120 and endFactorAfter 108, so months
        // 109 to 120 take the reduced amount.
        if (years * 12 > H)
            s.endFactorAfter = s.last - 12;
    }
    // The make-up month follows the end of the full period, not the end of the horizon. With c = R
    // it is month 1, so an owner whose period has just run out still gets the remainder; with a
    // larger c there is none.
    const int next = R - c + 1;
    if (next >= 1 && next <= H)
        s.makeUp = next;
    return s;
}

// What an owner recovered on the improvements in the n = min(R, c) months
// before the projection: 23/24 in the first twelve and, while the period runs
// on, in the last twelve of them.
double improvHistoryAmount(const TProperty& prop, int c) {
    const double years = prop.DR.cfImprovCostRecoveryYrs;
    const int R = recoveryMonths(years);
    const int n = std::min(R, c);
    if (n <= 0)
        return 0;
    const double monthly = prop.CO.cfImprovAnnualCostRecovery / 12;
    // With R = 330 and c = 60, months 1 to 12 and 49 to 60 are reduced, 24 in all, so the owner
    // has recovered 60 - 24 / 24 = 59 monthly amounts.
    const int factors = countInEither(1, 12, n - 11, R - 1, n);
    const double amount = monthly * (n - factors / 24.0);
    // The inner max keeps the upper bound from falling below 0 for a negative share, since
    // std::clamp requires ordered bounds.
    return std::clamp(amount, 0.0, std::max(GetImprovCostRecoveryShare(prop), 0.0));
}

double personalHistoryAmount(const TProperty& prop, int c) {
    // An owner who has held the property longer than the period gets no more than the R months of
    // it.
    const int n = std::min(recoveryMonths(prop.DR.cfPersonalCostRecoveryYrs), c);
    if (n <= 0)
        return 0;
    const double amount = n * prop.CO.cfPersonalAnnualCostRecovery / 12;
    return std::clamp(amount, 0.0, std::max(GetPersonalCostRecoveryShare(prop), 0.0));
}

ClassSchedule improvSchedule(const TProperty& prop, const TprMaxCalcVarsRec& horizon, int c, double prior) {
    return makeSchedule(prop.CO.cfImprovAnnualCostRecovery, GetImprovCostRecoveryShare(prop),
                        prop.DR.cfImprovCostRecoveryYrs, true, c, prior, horizon);
}

ClassSchedule personalSchedule(const TProperty& prop, const TprMaxCalcVarsRec& horizon, int c, double prior) {
    return makeSchedule(prop.CO.cfPersonalAnnualCostRecovery, GetPersonalCostRecoveryShare(prop),
                        prop.DR.cfPersonalCostRecoveryYrs, false, c, prior, horizon);
}

// One past capital addition: amount / R in months first .. end - 1 since the purchase.
struct HistoryWindow {
    double monthly = 0;
    int first = 0;
    int end = 0;
};
using HistoryWindows = std::array<HistoryWindow, CapAddRowCount>;

HistoryWindows historyWindows(const TProperty& prop, const TprMaxCalcVarsRec& horizon) {
    HistoryWindows w{};
    const double purchase = prop.DR.cfSellerPurchaseDate;
    const double today = tdGetToday();
    for (int k = 1; k <= CapAddRowCount; ++k) {
        const TcfCapAddHistoryRec& r = prop.DR.cfCapAddHistoryRecArr[k];
        const int R = recoveryMonths(r.cfCapAddPeriod);
        // A skipped row keeps its zero window, whose first and end are equal, so historyMonth
        // finds no month in it.
        if (maIsZero(r.cfCapAddAmount) || R <= 0 || tdDateIsBlank(r.cfCapAddDate))
            continue;
        // Month numbers count from the purchase: an addition made 14 whole months after it starts
        // in month 15, and with R = 60 its window ends before month 75.
        const int f = maSafeTrunc(tdMonthsBetween(purchase, r.cfCapAddDate)) + 1;
        // The second limit is the time from the addition to the end of the horizon: made 24 months
        // ago with H = 120, it can recover for at most 144 months.
        const int d = f + std::min(R, horizon.MaxCalcYearsAsMonths +
                                          maSafeTrunc(tdMonthsBetween(r.cfCapAddDate, today)));
        w[static_cast<std::size_t>(k - 1)] = {r.cfCapAddAmount / R, f, std::min(f + R, d)};
    }
    return w;
}

// Windows may overlap, so the monthly amounts of all additions running in month i are summed. The
// end month itself is excluded.
double historyMonth(const HistoryWindows& w, int i) {
    double sum = 0;
    for (const HistoryWindow& h : w)
        if (i >= h.first && i < h.end)
            sum += h.monthly;
    return sum;
}

}  // namespace

double TCostRecClassSchedule::scheduledThrough(int n) const {
    if (n <= 0)
        return 0;
    // A closed form instead of a loop over the months: 14 months of 240 with the first 12 reduced
    // give 240 x (14 - 12 / 24) = 3240.
    const int factors = countInEither(1, firstFactorEnd, endFactorAfter + 1, last, n);
    return monthly * (n - factors / 24.0);
}

double TCostRecClassSchedule::amount(int m) const {
    if (monthly <= 0 || share <= 0 || m < 1)
        return 0;
    double a = 0;
    double before = 0;
    if (m <= last) {
        a = factorMonth(m) ? monthly * FirstYearFactor : monthly;
        // What was recovered before month m is recomputed on each call, so months can be asked for
        // in any order.
        before = prior + scheduledThrough(m - 1);
    } else if (m == makeUp) {
        // The make-up month returns what the 23/24 factors held back. For a buyer with a share of
        // 27,500 over 27.5 years and a horizon of 480 months, 330 months at 1,000 a year give
        // 27,458.33, which leaves 41.67.
        before = prior + scheduledThrough(last);
        a = share - before;
        if (maIsZero(a))
            return 0;
    } else {
        return 0;
    }
    // An annual amount rounded up would overshoot the share: 2,000 over 3 years is stored as 667,
    // so a straight-line month 36 is cut from 55.58 to 54.58.
    if (before + a > share)
        a = share - before;
    // When the earlier recovery has already reached or passed the share, the difference is zero or
    // negative and the month gives 0.
    return std::max(a, 0.0);
}

TCostRecHistoryMonths GetCostRecHistoryMonths(const TProperty& prop, const TprMaxCalcVarsRec& horizon) {
    TCostRecHistoryMonths r;
    if (AnalTypeIsBuyer(prop.DR.cfAnalType) || purchaseDateBlank(prop))
        return r;
    const double purchase = prop.DR.cfSellerPurchaseDate;
    const double today = tdGetToday();
    // A purchase date after today leaves elapsed at 0, but historyEnd below still covers the
    // horizon.
    if (purchase <= today)
        r.elapsed = std::clamp(maSafeTrunc(tdMonthsBetween(purchase, today)), 0, MaxHistoryArr);
    // 482 months and 60 elapsed give 542; 482 and 600 would give 1082 and are cut to the 988
    // months the history array holds.
    r.historyEnd = std::clamp(horizon.MaxCalcMonths + r.elapsed, 0, MaxHistoryArr);
    return r;
}

double GetImprovCostRecoveryShare(const TProperty& prop) {
    return GetDollarsFromPctOrDollars(prop.DR.cfUseBasisPct, prop.DR.cfImprov, prop.CO.cfBasisAtAcquisition);
}

double GetPersonalCostRecoveryShare(const TProperty& prop) {
    return GetDollarsFromPctOrDollars(prop.DR.cfUseBasisPct, prop.DR.cfPersonal, prop.CO.cfBasisAtAcquisition);
}

double CalcImprovAnnualCostRecovery(const TProperty& prop) {
    // The schedules read the annual amount from the property's CO and do not call this function,
    // so its result has to be stored there before a plan is made.
    return maSafeDivRound(GetImprovCostRecoveryShare(prop), prop.DR.cfImprovCostRecoveryYrs);
}

double CalcPersonalAnnualCostRecovery(const TProperty& prop) {
    return maSafeDivRound(GetPersonalCostRecoveryShare(prop), prop.DR.cfPersonalCostRecoveryYrs);
}

// The plan is a snapshot: after a change to the property, its CO values or the horizon it has to
// be made again.
TCostRecoveryPlan MakeCostRecoveryPlan(const TProperty& prop, const TprMaxCalcVarsRec& horizon) {
    TCostRecoveryPlan p;
    for (const TcfCapAddFutureRec& r : prop.DR.cfCapAddFutureRecArr) {
        const int R = recoveryMonths(r.cfCapAddPeriod);
        const int s = r.cfCapAddMonth;
        if (maIsZero(r.cfCapAddAmount) || R <= 0 || s < 1)
            continue;
        const int disposal = s + std::min(R, horizon.MaxCalcYearsAsMonths);
        // Usable rows are packed to the front, so futureCount bounds the loop over them and an
        // index here need not match the row number.
        p.future[static_cast<std::size_t>(p.futureCount++)] = {r.cfCapAddAmount / R, s, std::min(s + R, disposal)};
    }
    p.buyer = AnalTypeIsBuyer(prop.DR.cfAnalType);
    p.purchaseDateBlank = purchaseDateBlank(prop);
    // These two run from month 1 with nothing recovered before. They serve as a buyer's projection
    // and as an owner's layout since the purchase.
    p.improvSince = improvSchedule(prop, horizon, 0, 0);
    p.personalSince = personalSchedule(prop, horizon, 0, 0);
    if (!p.buyer && !p.purchaseDateBlank) {
        p.history = GetCostRecHistoryMonths(prop, horizon);
        const int c = p.history.elapsed;
        // An owner's projection starts c months into the period, and the amount already recovered
        // goes in as prior so that the share limit covers both parts.
        p.improv = improvSchedule(prop, horizon, c, improvHistoryAmount(prop, c));
        p.personal = personalSchedule(prop, horizon, c, personalHistoryAmount(prop, c));
    }
    return p;
}

double CalcFutureCapAddCostRecoveryMonth(const TCostRecoveryPlan& plan, int m) {
    double sum = 0;
    for (int k = 0; k < plan.futureCount; ++k) {
        const TCapAddRecoveryWindow& w = plan.future[static_cast<std::size_t>(k)];
        if (m >= w.first && m < w.end)
            sum += w.monthly;
    }
    return sum;
}

double CalcFutureCapAddCostRecoveryMonth(const TProperty& prop, const TprMaxCalcVarsRec& horizon, int m) {
    return CalcFutureCapAddCostRecoveryMonth(MakeCostRecoveryPlan(prop, horizon), m);
}

double CalcHistoryCapAddCostRecoveryMonth(const TProperty& prop, const TprMaxCalcVarsRec& horizon, int i) {
    return historyMonth(historyWindows(prop, horizon), i);
}

void FillCapAddHistoryCostRecovery(const TProperty& prop, const TprMaxCalcVarsRec& horizon,
                                   TcfCapAddHistoryDblArr& history) {
    // Cleared before the early return, so a buyer or a blank purchase date leaves zeros instead of
    // an earlier calculation's values.
    history.clear();
    if (AnalTypeIsBuyer(prop.DR.cfAnalType) || purchaseDateBlank(prop))
        return;
    const int end = GetCostRecHistoryMonths(prop, horizon).historyEnd;
    // The windows are built once for the whole fill; CalcHistoryCapAddCostRecoveryMonth rebuilds
    // them on every call.
    const HistoryWindows w = historyWindows(prop, horizon);
    for (int i = 1; i <= end; ++i)
        history[i] = historyMonth(w, i);
}

void CalcCostRecoveryForMonth(const TProperty& prop, bool /*capAddHistoryTabShowing*/,
                              const TprMaxCalcVarsRec& horizon, int m, TMonthArrObj& ar) {
    // Tested before the plan is built, so a month outside the arrays costs no work and raises no
    // index error.
    if (!TDblMonthArr::InRange(m))
        return;
    CalcCostRecoveryForMonth(MakeCostRecoveryPlan(prop, horizon), m, ar);
}

void CalcCostRecoveryForMonth(const TCostRecoveryPlan& plan, int m, TMonthArrObj& ar) {
    if (!TDblMonthArr::InRange(m))
        return;
    const double future = CalcFutureCapAddCostRecoveryMonth(plan, m);
    // A buyer has no past additions, so the history and chart arrays are left untouched and the
    // combined column equals the future additions alone.
    if (plan.buyer) {
        const double improv = plan.improvSince.amount(m);
        const double personal = plan.personalSince.amount(m);
        ar.cfCostRecImprovArrMonth[m] = improv;
        ar.cfCostRecPersonalArrMonth[m] = personal;
        ar.cfCostRecCapAddArrMonth[m] = future;
        ar.cfCostRecCapAddHistFutureArrMonth[m] = future;
        ar.cfCostRecImprovPersonalCapAddArrMonth[m] = improv + personal + future;
        return;
    }
    if (plan.purchaseDateBlank)
        return;

    const TCostRecHistoryMonths& hm = plan.history;
    const int c = hm.elapsed;
    const double improv = plan.improv.amount(m);
    const double personal = plan.personal.amount(m);
    // Projection month m is month m + c since the purchase: with 60 elapsed months, month 1 reads
    // history month 61. The test against historyEnd also keeps the index within the array.
    const double past = m + c > hm.historyEnd ? 0.0 : ar.cfCostRecCapAddHistoryPrimArrMonth[m + c];
    ar.cfCostRecImprovArrMonth[m] = improv;
    ar.cfCostRecPersonalArrMonth[m] = personal;
    ar.cfCostRecCapAddArrMonth[m] = future;
    ar.cfCostRecCapAddHistoryArrMonth[m] = past;
    ar.cfCostRecCapAddHistFutureArrMonth[m] = past + future;
    ar.cfCostRecImprovPersonalCapAddArrMonth[m] = improv + personal + past + future;

    // By month since the purchase, for the chart of the capital-additions history.
    const double improvSince = plan.improvSince.amount(m);
    const double personalSince = plan.personalSince.amount(m);
    // Here the history is read at m itself, without the shift by c, because the chart counts from
    // the purchase.
    const double pastSince = m > hm.historyEnd ? 0.0 : ar.cfCostRecCapAddHistoryPrimArrMonth[m];
    ar.cfCostRecHistoryArrMonthForCharts[m] = improvSince + personalSince + pastSince + future;
}

void CalcCostRecHistory(const TProperty& prop, const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar,
                        TCalcObj& co) {
    double improv = 0;
    double personal = 0;
    double capAdd = 0;
    if (!AnalTypeIsBuyer(prop.DR.cfAnalType) && !purchaseDateBlank(prop)) {
        const int c = GetCostRecHistoryMonths(prop, horizon).elapsed;
        improv = improvHistoryAmount(prop, c);
        personal = personalHistoryAmount(prop, c);
        // With no elapsed months the range 1 to 0 is empty and the sum is 0. The months read are
        // filled ones, as historyEnd is never below the elapsed count.
        capAdd = SumMonthArr(1, std::min(c, MaxHistoryArr), ar.cfCostRecCapAddHistoryPrimArrMonth);
    }
    // Stored only after all reading is done, which is what lets co be the property's own CO.
    co.cfCostRecImprovHistory = improv;
    co.cfCostRecPersonalHistory = personal;
    co.cfCostRecCapAddHistory = capAdd;
    co.cfCostRecImprovPersonalCapAddHistory = improv + personal + capAdd;
}
