#include "model/level_payment.h"

#include "common/finance.h"
#include "common/numeric.h"

#include <algorithm>
#include <cmath>

namespace {

double finiteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace

double CalcMtgPayment(int N, double L, double r) {
    if (!(L > 0) || N <= 0 || !std::isfinite(r))
        return 0.0;
    return finiteOrZero(maRoundDollars(-fiPayment(N, fqMonthly, ptEndOfPeriod, r / 100.0, L, 0.0)));
}

double CalcCumPrincipalThroughPmt(int N, int k, double L, double r) {
    if (!(L > 0) || N <= 0 || k <= 0)
        return 0.0;
    if (maIsZero(r / 100.0)) {
        // Straight line at the payment itself, so that with a rounded payment
        // no month of an interest-free loan shows interest.
        return std::min(std::min(k, N) * CalcMtgPayment(N, L, r), maRoundDollars(L));
    }
    const auto cum = fiCumulativePrincipal(N, 1, k, fqMonthly, ptEndOfPeriod, r / 100.0, L);
    return cum ? finiteOrZero(maRoundDollars(-*cum)) : 0.0;
}

double CalcPmtPrincipal(int N, int k, double L, double r) {
    if (k <= 0)
        return 0.0;
    return CalcCumPrincipalThroughPmt(N, k, L, r) - CalcCumPrincipalThroughPmt(N, k - 1, L, r);
}

double CalcPmtInterest(int N, int k, double L, double r) {
    return CalcMtgPayment(N, L, r) - CalcPmtPrincipal(N, k, L, r);
}

double CalcBalanceAfterPmt(int N, int k, double L, double r) {
    return L - CalcCumPrincipalThroughPmt(N, k, L, r);
}

// ---------------------------------------------------------------------------

void TLevelPaymentRun::Start(int N, double L, double r) {
    m_N = N;
    m_L = L;
    m_r = r;
    m_roundDollars = stRoundDollars;
    m_lastK = -1;
    m_lastCum = 0;
    // The path of CalcCumPrincipalThroughPmt into fiCumulativePrincipal with
    // first = 1: a positive amount, N > 0, a finite rate that is neither zero
    // nor negative.
    const double rate = r / 100.0;
    m_closedForm = L > 0 && N > 0 && !maIsZero(rate) && std::isfinite(rate) && !(rate < 0);
    if (m_closedForm) {
        m_payment = fiPayment(N, fqMonthly, ptEndOfPeriod, rate, L, 0.0);
        m_before = fiFutureValue(0, fqMonthly, ptEndOfPeriod, rate, m_payment, L);
    }
}

double TLevelPaymentRun::cumulative(int k) const {
    if (!m_closedForm || k <= 0)
        return CalcCumPrincipalThroughPmt(m_N, k, m_L, m_r);
    const int last = std::min(k, m_N);
    const double after = fiFutureValue(last, fqMonthly, ptEndOfPeriod, m_r / 100.0, m_payment, m_L);
    return finiteOrZero(maRoundDollars(-maRoundDollars(m_before - after)));
}

double TLevelPaymentRun::CumPrincipalThrough(int k) {
    if (m_roundDollars != stRoundDollars)
        return CalcCumPrincipalThroughPmt(m_N, k, m_L, m_r);
    if (k != m_lastK) {
        m_lastCum = cumulative(k);
        m_lastK = k;
    }
    return m_lastCum;
}

double TLevelPaymentRun::PmtPrincipal(int k) {
    if (k <= 0)
        return 0.0;
    if (m_roundDollars != stRoundDollars)
        return CalcPmtPrincipal(m_N, k, m_L, m_r);
    const double before = k - 1 == m_lastK ? m_lastCum : cumulative(k - 1);
    return CumPrincipalThrough(k) - before;
}
