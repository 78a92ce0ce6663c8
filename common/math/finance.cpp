#include "common/math/finance.h"

#include "common/math/numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

double periodRate(TStFrequency frequency, double yearlyRate) { return yearlyRate / fiPeriodsPerYear(frequency); }

double timingFactor(TfiPaymentTime timing) { return timing == ptStartOfPeriod ? 1.0 : 0.0; }

// The first n flows (all of them when n is larger); empty for n <= 0.
std::span<const double> firstFlows(std::span<const double> flows, int n) {
    if (n <= 0)
        return {};
    return flows.first(std::min<size_t>(size_t(n), flows.size()));
}

// The count of a span as the N of the N forms.
int countOf(std::span<const double> flows) { return int(std::min<size_t>(flows.size(), INT32_MAX)); }

bool allFinite(std::span<const double> flows) {
    return std::all_of(flows.begin(), flows.end(), [](double c) { return std::isfinite(c); });
}

// c0 + c1 v + c2 v^2 + ... with v = 1 / (1 + rate), by Horner's rule from the
// last flow: one multiplication and one addition per flow. Not finite when the
// rate is too close to -1 for the series.
double npvAt(std::span<const double> flows, double rate) {
    const double v = 1.0 / (1.0 + rate);
    double sum = 0.0;
    for (size_t i = flows.size(); i-- > 1;)
        sum = (sum + flows[i]) * v;
    return flows.empty() ? 0.0 : flows[0] + sum;
}

// npvAt at two rates in one pass: the two sums are computed exactly as npvAt
// computes each, side by side, so that neither waits for the other.
void npvAtBoth(std::span<const double> flows, double rateA, double rateB, double& npvA, double& npvB) {
    const double vA = 1.0 / (1.0 + rateA);
    const double vB = 1.0 / (1.0 + rateB);
    double sumA = 0.0;
    double sumB = 0.0;
    for (size_t i = flows.size(); i-- > 1;) {
        sumA = (sumA + flows[i]) * vA;
        sumB = (sumB + flows[i]) * vB;
    }
    npvA = flows.empty() ? 0.0 : flows[0] + sumA;
    npvB = flows.empty() ? 0.0 : flows[0] + sumB;
}

// The powers 1 + rate to the 1st, 2nd, ... of the latest few rates: the flows
// of the modified rate of return are asked at the same two rates over and
// over (a sale at every year end). An exact cache: a power is std::pow's own
// value for that base and exponent.
class PowerTable {
public:
    static constexpr int Kept = 64;

    double power(double base, int k) {
        if (k < 1 || k > Kept)
            return std::pow(base, double(k));
        return powers(base, k)[k - 1];
    }

    // The powers a^1 .. a^k and b^1 .. b^k in order (k at most Kept), each
    // power(base, i). A new entry for a may take the slot b was found in, so
    // b is looked up again after a (a new entry for b then takes another
    // slot): both pointers stay valid.
    void powersOfBoth(double a, double b, int k, const double*& pa, const double*& pb) {
        powers(b, k);
        pa = powers(a, k);
        pb = powers(b, k);
    }

private:
    // base^1 .. base^k (k at most Kept), filled as far as asked.
    const double* powers(double base, int k) {
        Entry& e = entryFor(base);
        for (; e.filled < k; ++e.filled)
            e.p[e.filled] = std::pow(base, double(e.filled + 1));
        return e.p;
    }

    struct Entry {
        uint64_t bits = 0;
        int filled = -1;  // powers 1..filled held; -1 unused
        double p[Kept] = {};
    };

    Entry& entryFor(double base) {
        uint64_t bits = 0;
        std::memcpy(&bits, &base, sizeof bits);
        for (Entry& e : m_entries)
            if (e.filled >= 0 && e.bits == bits)
                return e;
        Entry& e = m_entries[m_next];
        m_next = (m_next + 1) % Entries;
        e.bits = bits;
        e.filled = 0;
        return e;
    }

    static constexpr int Entries = 4;
    Entry m_entries[Entries];
    int m_next = 0;
};

thread_local PowerTable t_powers;

}  // namespace

int fiPeriodsPerYear(TStFrequency frequency) {
    switch (frequency) {
    case fqAnnual:
        return 1;
    case fqSemiAnnual:
        return 2;
    case fqQuarterly:
        return 4;
    case fqMonthly:
        return 12;
    }
    return 12;
}

double fiCompoundGrowth(double amount, double percentPerYear, double years) {
    const double k = std::isfinite(years) ? std::trunc(years) : 0.0;
    if (k <= 0)
        return maRoundDollars(amount);
    const double growth = maSafeDiv(percentPerYear, 100.0);
    // Year by year as the rule says; a horizon no caller comes near takes the power.
    constexpr double maxSteps = 1000;
    if (k > maxSteps)
        return maRoundDollars(amount * std::pow(1.0 + growth, k));
    for (int year = 0; year < int(k); ++year)
        amount = amount + amount * growth;
    return maRoundDollars(amount);
}

double fiFutureValue(int n, TStFrequency frequency, TfiPaymentTime timing, double yearlyRate, double payment,
                     double presentValue) {
    if (maIsZero(yearlyRate))
        return maRoundDollars(-(presentValue + payment * n));
    const double r = periodRate(frequency, yearlyRate);
    const double g = std::pow(1.0 + r, n);
    const double e = timingFactor(timing);
    return maRoundDollars(-(presentValue * g + payment * (1.0 + r * e) * (g - 1.0) / r));
}

double fiPayment(int n, TStFrequency frequency, TfiPaymentTime timing, double yearlyRate, double presentValue,
                 double futureValue) {
    if (!(presentValue > 0) || n <= 0)
        return 0.0;
    if (maIsZero(yearlyRate))
        return maRoundDollars(-(presentValue - futureValue) / n);
    const double r = periodRate(frequency, yearlyRate);
    const double g = std::pow(1.0 + r, n);
    const double e = timingFactor(timing);
    const double payment = r * (futureValue - g * presentValue) / ((1.0 + e * r) * (g - 1.0));
    // A rate at or below -100 % a period has no payment.
    return std::isfinite(payment) ? maRoundDollars(payment) : 0.0;
}

std::optional<double> fiCumulativePrincipal(int n, int first, int last, TStFrequency frequency, TfiPaymentTime timing,
                                            double yearlyRate, double presentValue) {
    if (!(presentValue > 0))
        return 0.0;
    if (n <= 0 || first <= 0 || last < first || !std::isfinite(yearlyRate))
        return std::nullopt;
    const bool zeroRate = maIsZero(yearlyRate);
    if (!zeroRate && yearlyRate < 0)
        return std::nullopt;
    // Nothing is owed after period n.
    if (first > n)
        return 0.0;
    last = std::min(last, n);
    if (zeroRate)
        return maRoundDollars(-double(last - first + 1) * presentValue / n);
    const double payment = fiPayment(n, frequency, timing, yearlyRate, presentValue, 0.0);
    const double before = fiFutureValue(first - 1, frequency, timing, yearlyRate, payment, presentValue);
    const double after = fiFutureValue(last, frequency, timing, yearlyRate, payment, presentValue);
    return maRoundDollars(before - after);
}

std::optional<double> fiNetPresentValueN(std::span<const double> flows, int n, double rate) {
    const auto used = firstFlows(flows, n);
    if (used.empty() || !(1.0 + rate > 0) || !allFinite(used))
        return std::nullopt;
    const double npv = npvAt(used, rate);
    if (!std::isfinite(npv))
        return std::nullopt;
    return npv;
}

std::optional<double> fiNetPresentValue(std::span<const double> flows, double rate) {
    return fiNetPresentValueN(flows, countOf(flows), rate);
}

namespace {

// The secant search of the rate of return, one iteration at a time: next()
// gives the two rates whose NPV the iteration needs, take() the two NPVs.
class IrrSearch {
public:
    IrrSearch(std::span<const double> flows, int n, double guess) : m_used(firstFlows(flows, n)) {
        m_done = true;
        if (m_used.size() < 2 || !allFinite(m_used))
            return;
        const bool anyPositive = std::any_of(m_used.begin(), m_used.end(), [](double c) { return c > 0; });
        const bool anyNegative = std::any_of(m_used.begin(), m_used.end(), [](double c) { return c < 0; });
        if (!anyPositive || !anyNegative)
            return;
        m_done = false;
        m_x = guess == 0 ? fiIrrDefaultGuess : guess;
        m_trial = m_x;
    }

    bool done() const { return m_done; }
    std::span<const double> flows() const { return m_used; }
    const std::optional<double>& result() const { return m_result; }

    void next(double& rate, double& stepped) {
        m_trial = m_x <= -1 ? fiIrrTrialFloor : m_x;
        rate = m_trial;
        stepped = m_trial + fiIrrSlopeStep;
    }

    void take(double npv, double steppedNpv) {
        const double slope = steppedNpv - npv;
        if (!std::isfinite(npv) || !std::isfinite(slope)) {
            m_done = true;
            return;
        }
        if (slope == 0)
            m_counter = fiIrrIterationLimit;  // flat: no rate
        else
            m_x = m_trial - fiIrrSlopeStep * npv / slope;
        if (!std::isfinite(m_x)) {
            m_done = true;
            return;
        }
        ++m_counter;
        if (!(std::fabs(m_x - m_trial) < fiIrrTolerance) && m_counter <= fiIrrIterationLimit)
            return;
        m_done = true;
        if (m_counter <= fiIrrIterationLimit)
            m_result = m_x;
    }

    void step() {
        double rate = 0;
        double stepped = 0;
        next(rate, stepped);
        double npv = 0;
        double steppedNpv = 0;
        npvAtBoth(m_used, rate, stepped, npv, steppedNpv);
        take(npv, steppedNpv);
    }

private:
    std::span<const double> m_used;
    bool m_done = true;
    double m_x = 0;
    double m_trial = 0;
    int m_counter = 0;
    std::optional<double> m_result;
};

// npvAtBoth for two searches over flows of the same length, in one pass.
void stepBoth(IrrSearch& a, IrrSearch& b) {
    double ra = 0, sa = 0, rb = 0, sb = 0;
    a.next(ra, sa);
    b.next(rb, sb);
    const std::span<const double> fa = a.flows();
    const std::span<const double> fb = b.flows();
    const double va = 1.0 / (1.0 + ra);
    const double wa = 1.0 / (1.0 + sa);
    const double vb = 1.0 / (1.0 + rb);
    const double wb = 1.0 / (1.0 + sb);
    double sumA = 0.0, sumSA = 0.0, sumB = 0.0, sumSB = 0.0;
    for (size_t i = fa.size(); i-- > 1;) {
        sumA = (sumA + fa[i]) * va;
        sumSA = (sumSA + fa[i]) * wa;
        sumB = (sumB + fb[i]) * vb;
        sumSB = (sumSB + fb[i]) * wb;
    }
    a.take(fa[0] + sumA, fa[0] + sumSA);
    b.take(fb[0] + sumB, fb[0] + sumSB);
}

}  // namespace

std::optional<double> fiInternalRateOfReturnN(std::span<const double> flows, int n, double guess) {
    IrrSearch s(flows, n, guess);
    while (!s.done())
        s.step();
    return s.result();
}

std::optional<double> fiInternalRateOfReturn(std::span<const double> flows, double guess) {
    return fiInternalRateOfReturnN(flows, countOf(flows), guess);
}

void fiInternalRateOfReturnPair(std::span<const double> flowsA, std::span<const double> flowsB, double guess,
                                std::optional<double>& rateA, std::optional<double>& rateB) {
    IrrSearch a(flowsA, countOf(flowsA), guess);
    IrrSearch b(flowsB, countOf(flowsB), guess);
    while (!a.done() || !b.done()) {
        if (!a.done() && !b.done() && a.flows().size() == b.flows().size()) {
            stepBoth(a, b);
            continue;
        }
        if (!a.done())
            a.step();
        if (!b.done())
            b.step();
    }
    rateA = a.result();
    rateB = b.result();
}

void fiInternalRateOfReturnMany(std::span<const std::span<const double>> flows, double guess,
                                std::span<std::optional<double>> rates) {
    // Groups of Group searches; each iteration evaluates the 2 x Group NPVs in
    // one pass over flows padded with zeros at the far end. A padded step of a
    // shorter flow keeps its sum at +0 (v is positive and finite), so every sum
    // is computed exactly as npvAtBoth computes it. A search's two sums (at its
    // rate and at the stepped rate) are the two lanes of one register: each
    // lane is the same addition and multiplication as the scalar sum.
    constexpr std::size_t Group = 8;
    constexpr std::size_t MaxLength = 64;
    typedef double Lanes __attribute__((vector_size(2 * sizeof(double))));
    const std::size_t count = std::min(flows.size(), rates.size());
    for (std::size_t first = 0; first < count; first += Group) {
        const std::size_t k = std::min(Group, count - first);
        IrrSearch s[Group] = {IrrSearch({}, 0, guess), IrrSearch({}, 0, guess), IrrSearch({}, 0, guess),
                              IrrSearch({}, 0, guess), IrrSearch({}, 0, guess), IrrSearch({}, 0, guess),
                              IrrSearch({}, 0, guess), IrrSearch({}, 0, guess)};
        std::size_t length = 0;
        for (std::size_t i = 0; i < k; ++i) {
            s[i] = IrrSearch(flows[first + i], countOf(flows[first + i]), guess);
            if (!s[i].done())
                length = std::max(length, s[i].flows().size());
        }
        if (length > MaxLength) {
            for (std::size_t i = 0; i < k; ++i)
                while (!s[i].done())
                    s[i].step();
        } else {
            // Row j: flow j of each search of the group, in both lanes (0 past
            // a search's last flow, and for a search that is not searched).
            Lanes padded[MaxLength][Group];
            for (std::size_t i = 0; i < Group; ++i) {
                const std::span<const double> f = i < k && !s[i].done() ? s[i].flows() : std::span<const double>();
                for (std::size_t j = 0; j < length; ++j)
                    padded[j][i] = j < f.size() ? Lanes{f[j], f[j]} : Lanes{0.0, 0.0};
            }
            for (;;) {
                bool any = false;
                Lanes v[Group];
                for (std::size_t i = 0; i < Group; ++i) {
                    v[i] = Lanes{0.0, 0.0};
                    if (i >= k || s[i].done())
                        continue;
                    any = true;
                    double rate = 0, stepped = 0;
                    s[i].next(rate, stepped);
                    // Lane 0 the rate, lane 1 the stepped rate.
                    v[i] = Lanes{1.0 / (1.0 + rate), 1.0 / (1.0 + stepped)};
                }
                if (!any)
                    break;
                // Sixteen running sums in eight registers, each lane a chain of its own.
                static_assert(Group == 8);
                Lanes a0 = {0.0, 0.0}, a1 = a0, a2 = a0, a3 = a0, a4 = a0, a5 = a0, a6 = a0, a7 = a0;
                for (std::size_t j = length; j-- > 1;) {
                    const Lanes* p = padded[j];
                    a0 = (a0 + p[0]) * v[0];
                    a1 = (a1 + p[1]) * v[1];
                    a2 = (a2 + p[2]) * v[2];
                    a3 = (a3 + p[3]) * v[3];
                    a4 = (a4 + p[4]) * v[4];
                    a5 = (a5 + p[5]) * v[5];
                    a6 = (a6 + p[6]) * v[6];
                    a7 = (a7 + p[7]) * v[7];
                }
                const Lanes sums[Group] = {a0, a1, a2, a3, a4, a5, a6, a7};
                for (std::size_t i = 0; i < k; ++i) {
                    if (s[i].done())
                        continue;
                    const double f0 = padded[0][i][0];
                    s[i].take(f0 + sums[i][0], f0 + sums[i][1]);
                }
            }
        }
        for (std::size_t i = 0; i < k; ++i)
            rates[first + i] = s[i].result();
    }
}

std::optional<double> fiModifiedIRRN(std::span<const double> flows, int n, double financeRate, double reinvestRate) {
    const auto used = firstFlows(flows, n);
    const double a1 = 1.0 + financeRate;
    const double b1 = 1.0 + reinvestRate;
    if (used.size() < 2 || !(a1 > 0) || !(b1 > 0) || !allFinite(used))
        return std::nullopt;
    double positive = 0.0;  // P: positive flows at the reinvestment rate
    double negative = 0.0;  // Q: the other flows at the finance rate
    bool anyPositive = false;
    bool anyNegative = false;
    const int size = int(used.size());
    // Both rates' powers looked up once from the table, past its reach one by one.
    const double* pa = nullptr;
    const double* pb = nullptr;
    if (size <= PowerTable::Kept)
        t_powers.powersOfBoth(a1, b1, size, pa, pb);
    const auto powerOfA = [&](int k) { return pa ? pa[k - 1] : t_powers.power(a1, k); };
    const auto powerOfB = [&](int k) { return pb ? pb[k - 1] : t_powers.power(b1, k); };
    for (int i = 0; i < size; ++i) {
        const double c = used[size_t(i)];
        if (c > 0) {
            positive += c / powerOfB(i + 1);
            anyPositive = true;
        } else {
            negative += c / powerOfA(i + 1);
            anyNegative = anyNegative || c < 0;
        }
    }
    const double lastPowerOfB = powerOfB(size);
    if (!anyPositive || !anyNegative)
        return std::nullopt;
    const double count = double(used.size());
    const double ratio = -positive * lastPowerOfB / (a1 * negative);
    const double mirr = std::pow(ratio, 1.0 / (count - 1.0)) - 1.0;
    if (!std::isfinite(mirr))
        return std::nullopt;
    return mirr;
}

std::optional<double> fiModifiedIRR(std::span<const double> flows, double financeRate, double reinvestRate) {
    return fiModifiedIRRN(flows, countOf(flows), financeRate, reinvestRate);
}
