/*
 * Computes one option ARM month from the loan's inputs and the arrays of the month before.
 * CalcOptionArmMtgMonth first settles the minimum payment and its period in a TOptionArmPayment,
 * then limits the payment to what is owed, splits it into interest and principal and stores the
 * month. Each later month reads the payment, period, floating loan amount and balance stored at m
 * - 1, so months must run in order from month 1.
 */
#include "model/option_arm.h"

#include "common/math/numeric.h"
#include "model/level_payment.h"
#include "model/result_arrays.h"

#include <cmath>

namespace {

double prevEndBalance(const TMtgMonthInputs& in, const TMtgMonthArrRec& a) {
    return in.m == 1 ? in.L : a.MtgLoanBalanceArrEndMonth[in.m - 1];
}

// Counts the current month: N = 360 at month 61 leaves 300.
int monthsLeft(const TMtgMonthInputs& in) { return in.N - in.m + 1; }

}  // namespace

void RecastMtgMinPmt(const TMtgMonthInputs& in, TMtgMonthArrRec& a, TOptionArmPayment& p, bool byYears) {
    const int m = in.m;
    a.MtgMinPmtWasRecastArrMonth[m] = 1;
    p.B = prevEndBalance(in, a);
    a.MtgFloatingLoanAmountArrMonth[m] = p.B;
    p.M = monthsLeft(in);
    p.P = CalcMtgPayment(p.M, p.B, in.r);
    if (byYears)
        a.LoanBalanceTrackingPctArrMonth[m] = 100;
}

bool CheckRecastAtMtgRecastYears(const TMortgage& mtg, const TMtgMonthInputs& in, TMtgMonthArrRec& a,
                                 TOptionArmPayment& p) {
    // Five years give 60, so months 61 and 121 recast. Month 1 would pass the test too, but the
    // caller settles it before asking.
    const int every = 12 * mtg.MtgArmPmtRecastYears;
    if (every == 0 || (in.m - 1) % every != 0)
        return false;
    RecastMtgMinPmt(in, a, p, true);
    return true;
}

bool CheckRecastAtMtgNegAmortCap(const TMortgage& mtg, const TMtgMonthInputs& in, TMtgMonthArrRec& a,
                                 TOptionArmPayment& p) {
    const int m = in.m;
    const double floating = a.MtgFloatingLoanAmountArrMonth[m - 1];
    // Measured against the balance of the last recast, not the original loan. With a cap of 110,
    // exactly 110 percent does not recast but 110.5 does; that month keeps the 110.5 as its
    // tracking percent, and the next is measured against the new floating amount.
    const double t = maPercentOf(a.MtgLoanBalanceArrEndMonth[m - 1], floating);
    a.LoanBalanceTrackingPctArrMonth[m] = t;
    // A cap of 0 is no cap.
    if (!maIsZero(mtg.MtgArmNegAmortCapPct) && t > mtg.MtgArmNegAmortCapPct) {
        RecastMtgMinPmt(in, a, p, false);
        return true;
    }
    a.MtgFloatingLoanAmountArrMonth[m] = floating;
    return false;
}

bool CheckMtgPmtAdjustment(const TMortgage& mtg, const TMtgMonthInputs& in, TMtgMonthArrRec& a,
                           TOptionArmPayment& p) {
    const int every = mtg.MtgArmPmtAdjustMonths;
    if (every == 0 || (in.m - 1) % every != 0)
        return false;
    const double before = a.MtgMinPmtDollarArrMonth[in.m - 1];
    p.B = prevEndBalance(in, a);
    p.M = monthsLeft(in);
    const double g = CalcMtgPayment(p.M, p.B, in.r);
    // A rise is held to the change cap; a fall is taken as it is.
    const double c = mtg.MtgArmPmtChangeCap * before / 100.0;
    // A payment of 1000 with a change cap of 7.5 gives c = 75: a new payment of 1100 is held to
    // 1075, while 1050 or 900 is taken whole.
    if (g >= before + c && std::fabs(g - before) > std::fabs(c)) {
        // With dollar rounding, the whole dollar at or below the cap.
        const double capped = before + c;
        // A cap of 1085.75 rounded to 1086 would exceed the limit, so 1085 is kept.
        const double whole = maRoundDollars(capped);
        p.P = whole > capped ? whole - 1.0 : whole;
    } else {
        p.P = g;
    }
    return true;
}

void CalcOptionArmMtgMonth(const TMortgage& mtg, const TMtgMonthInputs& in, TMtgMonthArrRec& a) {
    const int m = in.m;
    if (!(in.L > 0) || in.N <= 0) {
        ZeroMtgMonth(a, m);  // nothing to compute
        return;
    }

    // The order of the checks matters beyond priority: the negative amortization check also
    // carries the floating loan amount forward, so it must run before the payment adjustment in
    // every month that the yearly recast does not decide.
    TOptionArmPayment p;
    if (m == 1) {
        p.P = CalcMtgPayment(in.N, in.L, mtg.MtgArmMinPmtStartRate);
        p.M = in.N;
        p.B = in.L;
        a.MtgFloatingLoanAmountArrMonth[m] = in.L;
        a.LoanBalanceTrackingPctArrMonth[m] = 100;
    } else if (!CheckRecastAtMtgRecastYears(mtg, in, a, p) && !CheckRecastAtMtgNegAmortCap(mtg, in, a, p) &&
               !CheckMtgPmtAdjustment(mtg, in, a, p)) {
        p.B = a.MtgLoanBalanceArrEndMonth[m - 1];
        p.P = a.MtgMinPmtDollarArrMonth[m - 1];
        // The period is copied, not shortened: after a recast over 300 months in month 61, month
        // 62 stores 300 as well. A stored 0 carries over too and keeps the month at interest only.
        p.M = int(std::trunc(a.MtgMinPmtAmortPeriodArrMonth[m - 1]));
    }

    const double e = prevEndBalance(in, a);  // owed before the month's payment
    const double interest = maRoundDollars(e * in.r / 1200.0);
    if (p.M <= 0) {
        // No amortization months left: the month pays its interest only.
        p.M = 0;
        p.P = interest;
    }
    // Stored before the early return below, because the next month may carry both figures over.
    a.MtgMinPmtDollarArrMonth[m] = p.P;
    a.MtgMinPmtAmortPeriodArrMonth[m] = p.M;

    const bool noTerm = in.T == 0;
    // The negated comparison also treats a balance that is not a number as repaid. Month 1 is
    // exempt, so even a tiny loan gets its first month.
    if (noTerm || m > in.T || (m > 1 && !(e >= maTolerance))) {
        ZeroMtgMonth(a, m);  // past the term, no term, or repaid; the payment stays as decided
        return;
    }
    const double cumInterestBefore = m == 1 ? 0.0 : a.MtgCumInterestArrMonth[m - 1];
    const double cumBegin = m == 1 ? 0.0 : a.MtgCumPrincipalArrEndMonth[m - 1];
    double payment = 0;
    double principal = 0;
    if (m == in.T) {
        principal = e;  // the loan falls due
        payment = e + interest;
    } else {
        // The payment never takes the balance below zero.
        payment = std::min(p.P, e + interest);
        // At 6 percent a balance of 200000 owes 1000 of interest; a payment of 700 gives principal
        // -300, so the end balance grows to 200300 and the cumulative principal falls by 300.
        principal = payment - interest;  // negative while the payment does not cover the interest
    }
    a.MtgInterestArrMonth[m] = interest;
    a.MtgPrincipalArrMonth[m] = principal;
    a.MtgExtraPaymentArrMonth[m] = 0;
    a.MtgDebtSvcArrMonth[m] = payment;
    a.MtgCumInterestArrMonth[m] = cumInterestBefore + interest;
    a.MtgCumPrincipalArrBeginMonth[m] = cumBegin;
    a.MtgCumPrincipalArrEndMonth[m] = cumBegin + principal;
    a.MtgLoanBalanceArrBeginMonth[m] = e;
    a.MtgLoanBalanceArrEndMonth[m] = e - principal;
}
