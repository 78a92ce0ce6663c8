#include "model/level_payment.h"

#include "common/finance.h"
#include "common/numeric.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

double finiteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

}  // namespace

// The cumulative principal through payments 1..Kept of one schedule.
struct TLevelPaymentMemo {
    static constexpr int Kept = 600;  // payments of a 50-year schedule
    int N = 0;
    double L = 0;
    double r = 0;
    bool roundDollars = false;
    bool used = false;
    std::array<double, Kept + 1> cum{};
    std::array<bool, Kept + 1> known{};

    bool holds(int n, double l, double rate, bool round) const {
        return used && N == n && round == roundDollars && std::memcmp(&L, &l, sizeof l) == 0 &&
               std::memcmp(&r, &rate, sizeof rate) == 0;
    }
};

namespace {

// The schedules kept, taken in turn.
struct TLevelPaymentMemos {
    static constexpr int Count = 8;
    std::array<TLevelPaymentMemo, Count> memos;
    int next = 0;

    TLevelPaymentMemo& of(int n, double l, double rate, bool round) {
        for (TLevelPaymentMemo& m : memos)
            if (m.holds(n, l, rate, round))
                return m;
        TLevelPaymentMemo& m = memos[static_cast<std::size_t>(next)];
        next = (next + 1) % Count;
        m.N = n;
        m.L = l;
        m.r = rate;
        m.roundDollars = round;
        m.used = true;
        m.known.fill(false);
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
        m_payment = fiPayment(N, fqMonthly, ptEndOfPeriod, rate, L, 0.0);
        m_before = fiFutureValue(0, fqMonthly, ptEndOfPeriod, rate, m_payment, L);
        m_memo = &levelPaymentMemos().of(N, L, r, m_roundDollars);
    }
}

double TLevelPaymentRun::cumulative(int k) const {
    if (!m_closedForm || k <= 0)
        return CalcCumPrincipalThroughPmt(m_N, k, m_L, m_r);
    const int last = std::min(k, m_N);
    const bool kept = m_memo && last <= TLevelPaymentMemo::Kept && m_memo->holds(m_N, m_L, m_r, m_roundDollars);
    if (kept && m_memo->known[static_cast<std::size_t>(last)])
        return m_memo->cum[static_cast<std::size_t>(last)];
    const double after = fiFutureValue(last, fqMonthly, ptEndOfPeriod, m_r / 100.0, m_payment, m_L);
    const double cum = finiteOrZero(maRoundDollars(-maRoundDollars(m_before - after)));
    if (kept) {
        m_memo->cum[static_cast<std::size_t>(last)] = cum;
        m_memo->known[static_cast<std::size_t>(last)] = true;
    }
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
