#include "model/level_payment.h"

#include "common/math/finance.h"
#include "common/math/numeric.h"
#include "model/calendar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

double finiteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace

// The constants and the cumulative principal through payments 1..Kept of one
// schedule (a quiet NaN where not computed yet: the figures are never NaN).
struct TLevelPaymentMemo {
    static constexpr int Kept = MaxMonthArr;  // no projection asks past its last month
    int N = 0;
    double L = 0;
    double r = 0;
    bool roundDollars = false;
    bool used = false;
    double payment = 0;  // fiPayment of the schedule
    double before = 0;   // the future value after no payment
    std::array<double, Kept + 1> cum{};

    bool holds(int n, double l, double rate, bool round) const {
        return used && N == n && round == roundDollars && std::memcmp(&L, &l, sizeof l) == 0 &&
               std::memcmp(&r, &rate, sizeof rate) == 0;
    }
};

namespace {

// The schedules kept (an adjustable loan starts one at each change of rate),
// each new one taking the place of the oldest.
struct TLevelPaymentMemos {
    static constexpr int Count = 32;
    std::array<TLevelPaymentMemo, Count> memos;
    int next = 0;

    // The schedule's memo and whether it was kept already.
    TLevelPaymentMemo& of(int n, double l, double rate, bool round, bool& kept) {
        kept = true;
        for (TLevelPaymentMemo& m : memos)
            if (m.holds(n, l, rate, round))
                return m;
        kept = false;
        TLevelPaymentMemo& m = memos[static_cast<std::size_t>(next)];
        next = (next + 1) % Count;
        m.N = n;
        m.L = l;
        m.r = rate;
        m.roundDollars = round;
        m.used = true;
        m.cum.fill(std::numeric_limits<double>::quiet_NaN());
        return m;
    }
};

TLevelPaymentMemos& levelPaymentMemos() {
    static thread_local TLevelPaymentMemos memos;
    return memos;
}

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
    m_memo = nullptr;
    if (m_closedForm) {
        bool kept = false;
        m_memo = &levelPaymentMemos().of(N, L, r, m_roundDollars, kept);
        if (!kept) {
            m_memo->payment = fiPayment(N, fqMonthly, ptEndOfPeriod, rate, L, 0.0);
            m_memo->before = fiFutureValue(0, fqMonthly, ptEndOfPeriod, rate, m_memo->payment, L);
        }
        m_payment = m_memo->payment;
        m_before = m_memo->before;
    }
}

double TLevelPaymentRun::Payment() const {
    // CalcMtgPayment's path for a positive amount, N > 0 and a finite rate is
    // the rounded negative of the closed form's payment.
    if (m_closedForm && m_roundDollars == stRoundDollars)
        return finiteOrZero(maRoundDollars(-m_payment));
    return CalcMtgPayment(m_N, m_L, m_r);
}

double TLevelPaymentRun::cumulative(int k) const {
    if (!m_closedForm || k <= 0)
        return CalcCumPrincipalThroughPmt(m_N, k, m_L, m_r);
    const int last = std::min(k, m_N);
    const bool kept = m_memo && last <= TLevelPaymentMemo::Kept && m_memo->holds(m_N, m_L, m_r, m_roundDollars);
    if (kept && !std::isnan(m_memo->cum[static_cast<std::size_t>(last)]))
        return m_memo->cum[static_cast<std::size_t>(last)];
    const double after = fiFutureValue(last, fqMonthly, ptEndOfPeriod, m_r / 100.0, m_payment, m_L);
    const double cum = finiteOrZero(maRoundDollars(-maRoundDollars(m_before - after)));
    if (kept)
        m_memo->cum[static_cast<std::size_t>(last)] = cum;
    return cum;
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
