#pragma once
// Level-payment figures of a loan of amount L repaid monthly over N months at
// the annual percent r (payments at the end of each month).
//
// Every figure comes from the closed form of the balance after k payments
// (common/finance.h), so any payment of a schedule costs the same few
// operations however far into the schedule it lies. Money goes through
// maRoundDollars; with dollar rounding on, the schedule runs on the rounded
// payment (600 instead of 599.55 for 100,000 at 6 % over 360 months).
//
// A loan amount that is not positive, N <= 0, or a computation that fails
// (a negative rate, an overflow) gives 0: never NaN or infinity.

// The level payment, rounded; L / N at a zero rate.
double CalcMtgPayment(int N, double L, double r);

// The principal repaid by payments 1 to k (positive), rounded; 0 for k <= 0.
// Payments beyond N repay nothing more. At a zero rate every payment repays
// its whole amount until L is repaid.
double CalcCumPrincipalThroughPmt(int N, int k, double L, double r);

// The principal part of payment k: the cumulative principal through k less
// that through k - 1, so that the principal of a month and the cumulative
// principal never disagree, with or without dollar rounding.
double CalcPmtPrincipal(int N, int k, double L, double r);

// The interest part of payment k: the payment less its principal part.
double CalcPmtInterest(int N, int k, double L, double r);

// The balance after k payments: L less the cumulative principal through k.
double CalcBalanceAfterPmt(int N, int k, double L, double r);

// The payments of one schedule (N, L, r) taken in increasing order, as a
// loan's months take them: what does not change along the schedule (the
// unrounded level payment, the starting value) is computed once, and the
// cumulative principal through the payment before is kept, so a payment
// costs one power instead of six. The figures are those of
// CalcCumPrincipalThroughPmt and CalcPmtPrincipal, bit for bit.
//
// The cumulative principal of a schedule is a pure function of (N, L, r and
// the dollar-rounding option): the latest few schedules keep the values
// already computed (an exact cache, per thread), so that projecting the same
// loans again, as every recalculation of a property does, takes no power.
struct TLevelPaymentMemo;

class TLevelPaymentRun {
public:
    void Start(int N, double L, double r);
    // CalcCumPrincipalThroughPmt(N, k, L, r).
    double CumPrincipalThrough(int k);
    // CalcPmtPrincipal(N, k, L, r).
    double PmtPrincipal(int k);
    // CalcMtgPayment(N, L, r).
    double Payment() const;

private:
    double cumulative(int k) const;

    int m_N = 0;
    double m_L = 0;
    double m_r = 0;
    bool m_roundDollars = false;  // the rounding option the constants were computed with
    bool m_closedForm = false;    // a positive rate: the closed form applies
    double m_payment = 0;         // the unrounded level payment of the closed form
    double m_before = 0;          // the future value after no payment
    int m_lastK = -1;             // the payment whose cumulative principal is kept; -1 none
    double m_lastCum = 0;
    TLevelPaymentMemo* m_memo = nullptr;  // this schedule's kept values; nullptr when not kept
};
