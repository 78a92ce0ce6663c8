#include "model/escalation.h"

#include "common/math/numeric.h"

#include <bit>
#include <cstdint>

// The month steps ask for the same growth of the same amount over and over
// (every month of a 41-year horizon escalates its year's income and expenses
// from year 1). A small table remembers, for the latest few amounts, the
// values after 0 to 41 steps, so a step is computed once per amount and
// horizon instead of once per month. The table is an exact cache: a value is
// computed by the same steps from the same start, so it is bit for bit what
// the loop gives; amounts are told apart by their bits, the percent and
// whether the steps are rounded. The entry asked last is tried first: the
// months of one year ask for the same amount again.

namespace {

constexpr int kKeptSteps = 41;  // one step per year of the result arrays
constexpr int kEntries = 16;  // a power of two

struct Entry {
    uint64_t x = 0;
    uint64_t pct = 0;
    bool rounded = false;
    int filled = -1;  // the highest step held; -1 for an unused entry
    double v[kKeptSteps + 1] = {};
};

// Entries are found by a hash of the key: an amount can sit in its own
// bucket or the one beside it; a newcomer replaces the older of the two.
struct Memo {
    Entry entries[kEntries];
    unsigned age[kEntries] = {};
    unsigned clock = 0;
    int last = -1;  // the entry found or made last: the months of a year ask it again
};

thread_local Memo t_memo;

double step(double x, double pct, bool rounded) {
    const double inc = x * pct / 100;
    return x + (rounded ? maRound(inc) : inc);
}

Entry& entryFor(double x, double pct, bool rounded) {
    Memo& memo = t_memo;
    const uint64_t xb = std::bit_cast<uint64_t>(x);
    const uint64_t pb = std::bit_cast<uint64_t>(pct);
    if (memo.last >= 0) {
        Entry& e = memo.entries[memo.last];
        if (e.x == xb && e.pct == pb && e.rounded == rounded) {
            memo.age[memo.last] = ++memo.clock;
            return e;
        }
    }
    const uint64_t h = (xb * 0x9E3779B97F4A7C15ULL) ^ (pb * 0xC2B2AE3D27D4EB4FULL) ^ uint64_t(rounded);
    const int a = int((h >> 59) & (kEntries - 1));
    const int b = a ^ 1;
    ++memo.clock;
    for (int i : {a, b}) {
        Entry& e = memo.entries[i];
        if (e.filled >= 0 && e.x == xb && e.pct == pb && e.rounded == rounded) {
            memo.age[i] = memo.clock;
            memo.last = i;
            return e;
        }
    }
    const int i = memo.age[a] <= memo.age[b] ? a : b;
    memo.age[i] = memo.clock;
    memo.last = i;
    Entry& e = memo.entries[i];
    e.x = xb;
    e.pct = pb;
    e.rounded = rounded;
    e.filled = 0;
    e.v[0] = x;
    return e;
}

double grow(double x, int k, double pct, bool rounded) {
    if (k <= 0)
        return x;
    Entry& e = entryFor(x, pct, rounded);
    const int kept = k < kKeptSteps ? k : kKeptSteps;
    for (; e.filled < kept; ++e.filled)
        e.v[e.filled + 1] = step(e.v[e.filled], pct, rounded);
    double r = e.v[kept];
    for (int i = kept; i < k; ++i)
        r = step(r, pct, rounded);
    return r;
}

}  // namespace

double EscalateByYears(double x, int k, double pct) { return grow(x, k, pct, stRoundDollars); }

double GrowByYears(double x, int k, double pct) { return grow(x, k, pct, false); }
