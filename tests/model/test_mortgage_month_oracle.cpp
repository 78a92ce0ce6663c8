/*
 * Works out a loan's monthly figures by carrying one balance forward through a loop. OracleLoan
 * puts the loan type into a family, takes the month's rate from rateOf, which turns to
 * OracleArmRate for adjustable types, and runs that family's branch; OracleAnnuity supplies the
 * level payments. The balance, the payment in force and the count of amortizing months already
 * paid are locals of OracleLoan, so a month builds on the one before and nothing carries over from
 * one call to the next.
 */
#include "tests/model/test_mortgage_month_oracle.h"

#include <algorithm>
#include <cmath>

namespace {

using T = TcfMtgType;

enum class Family { InterestOnly, InterestOnlyFirst, Amortized, Accruing, OptionArm, None };

Family familyOf(T t) {
    switch (t) {
    case T::FixedInterestOnly:
    case T::ArmInterestOnly:
    case T::FixedInterestOnlyVariable: return Family::InterestOnly;
    case T::FixedInterestOnlyFirst:
    case T::InterimArmInterestOnlyFirst:
    case T::ArmHeloc: return Family::InterestOnlyFirst;
    case T::FixedFullyAmortized:
    case T::ArmFullyAmortized:
    case T::InterimArmFixedFirst:
    case T::HardMoney: return Family::Amortized;
    case T::FixedInterestToAccrue: return Family::Accruing;
    case T::OptionArmMinPayment:
    case T::ArmMTA: return Family::OptionArm;
    default: return Family::None;
    }
}

double rateOf(const TMortgage& g, int m, bool owner) {
    if (g.MtgType == T::NoLoan)
        return 0;
    if (owner)
        return g.MtgInterest;
    switch (g.MtgType) {
    case T::ArmFullyAmortized:
    case T::ArmInterestOnly:
    case T::OptionArmMinPayment:
    case T::InterimArmInterestOnlyFirst:
    case T::ArmHeloc:
    case T::ArmMTA: return OracleArmRate(g, m);
    case T::InterimArmFixedFirst:
        // The fixed period lasts at least a year, so 0 years still gives months 1 to 12 the fixed
        // rate. With 5 years the ARM rate starts in month 61, counted from the start of the loan.
        return m <= std::max(g.MtgArmFixedYears, 1) * 12 ? g.MtgArmFixedYearsRate : OracleArmRate(g, m);
    default: return g.MtgInterest;
    }
}

// Clears the money figures but keeps rate, minPmt and recast, because the tests compare the rate
// in repaid months too.
void zero(OracleMonth& o) {
    const double rate = o.rate;
    const double minPmt = o.minPmt;
    const bool recast = o.recast;
    o = OracleMonth{};
    o.rate = rate;
    o.minPmt = minPmt;
    o.recast = recast;
}

}  // namespace

double OracleAnnuity(double B, double r, int n) {
    if (n <= 0 || B <= 0)
        return 0;
    const double i = r / 1200.0;
    // At a zero rate the formula below would divide 0 by 0.
    if (i == 0)
        return B / n;
    return B * i / (1.0 - std::pow(1.0 + i, -n));
}

double OracleArmRate(const TMortgage& g, int m) {
    double adjustment = 0;
    if (m >= g.MtgArmAdjMonth1) {
        if (m < g.MtgArmAdjMonth2) {
            adjustment = g.MtgArmAdjPct1;
        } else {
            // In SetArmExample month 85 is one step past month 73, (85 - 73) / 12 = 1, so the rate
            // is 3 + 2.5 + 2 + 1 + 0.5 = 9.
            int steps = 0;
            if (g.MtgArmAdjMonth3 != 0) {
                int since = 1;
                if (g.MtgArmAdjMonth2 != 0)
                    since = g.MtgArmAdjMonth2;
                else if (g.MtgArmAdjMonth1 != 0)
                    since = g.MtgArmAdjMonth1;
                steps = (m - since) / g.MtgArmAdjMonth3;
            }
            adjustment = g.MtgArmAdjPct1 + g.MtgArmAdjPct2 + g.MtgArmAdjPct3 * steps;
        }
    }
    double rate = g.MtgArmIndex + g.MtgArmMargin + adjustment;
    rate = std::max(rate, g.MtgArmFloor);
    // The cap comes last, so it wins over a higher floor.
    if (g.MtgArmCap != 0)
        rate = std::min(rate, g.MtgArmCap);
    return rate;
}

OracleMonths OracleLoan(const TMortgage& g, double L, bool owner, int maxMonth) {
    OracleMonths out{};
    const Family family = familyOf(g.MtgType);
    if (family == Family::None || L <= 0)
        return out;
    const int amort = int(std::trunc(g.MtgAmortPeriod * 12));
    const int term = int(std::trunc(g.MtgTerm * 12));
    // An interest-only-first type has at least one interest-only month. N below can turn negative,
    // as in 360 - 400 = -40, and then no level payment is due.
    const int io = family == Family::InterestOnlyFirst ? std::max(g.MtgInterestOnlyMonths, 1) : 0;
    const int N = amort - io;  // months of the level-payment schedule
    const double E = std::max(g.MtgExtraPayment, 0.0);

    double B = L;
    bool started = false;
    double P = 0;
    double scheduleRate = 0;
    int paid = 0;
    // Option ARM
    int M = 0;
    double floating = 0;

    for (int m = 1; m <= std::min(maxMonth, 494); ++m) {
        OracleMonth& o = out[size_t(m)];
        const double r = rateOf(g, m, owner);
        o.rate = r;
        const bool termMonth = term > 0 && m == term;

        if (family == Family::InterestOnly || (family == Family::InterestOnlyFirst && m <= io)) {
            if (term == 0 || m > term) {
                B = 0;
                continue;
            }
            o.begin = L;
            o.interest = L * r / 1200.0;
            o.principal = termMonth ? L : 0;
            o.end = L - o.principal;
            o.debtSvc = o.interest + o.principal;
            B = o.end;
            continue;
        }

        if (family == Family::Accruing) {
            if (term == 0 || m > term)
                continue;
            o.begin = B;
            o.interest = B * r / 1200.0;
            if (termMonth) {
                o.principal = B;
                o.debtSvc = o.interest + B;
                o.end = 0;
            } else {
                // Unpaid interest is negative principal: at 12 % on 100,000, month 1 gives -1,000
                // and an end balance of 101,000.
                o.principal = -o.interest;
                o.end = B + o.interest;
            }
            B = o.end;
            continue;
        }

        if (family == Family::OptionArm) {
            if (amort <= 0)
                return out;
            if (m == 1) {
                // The first payment uses the start rate, not r. For 200,000 at 1.5 % over 360
                // months it is 690.24, against 1,000 of interest at 6 %, so the balance grows.
                P = OracleAnnuity(L, g.MtgArmMinPmtStartRate, amort);
                M = amort;
                floating = L;
            } else {
                auto recast = [&] {
                    floating = B;
                    M = amort - m + 1;
                    P = OracleAnnuity(B, r, M);
                    o.recast = true;
                };
                const double tracking = floating != 0 ? B / floating * 100 : 0;
                // At most one of the three cases runs in a month, in this order. The two recasts
                // set a new base for the balance percentage; the periodic adjustment leaves the
                // base alone.
                if (g.MtgArmPmtRecastYears != 0 && (m - 1) % (12 * g.MtgArmPmtRecastYears) == 0) {
                    recast();
                } else if (g.MtgArmNegAmortCapPct != 0 && tracking > g.MtgArmNegAmortCapPct) {
                    recast();
                } else if (g.MtgArmPmtAdjustMonths != 0 && (m - 1) % g.MtgArmPmtAdjustMonths == 0) {
                    M = amort - m + 1;
                    const double fresh = OracleAnnuity(B, r, M);
                    const double c = g.MtgArmPmtChangeCap * P / 100;
                    // A rise stops at c, a fall is taken whole: 690.24 with a 7.5 % cap goes to at
                    // most 742.01.
                    P = (fresh >= P + c && std::fabs(fresh - P) > std::fabs(c)) ? P + c : fresh;
                }
            }
            const double interest = B * r / 1200.0;
            // M changes at recasts and adjustments, not monthly. At zero or below, the payment
            // covers just the interest.
            if (M <= 0) {
                M = 0;
                P = interest;
            }
            o.minPmt = P;
            if (term == 0 || m > term || (m > 1 && B < 1e-5)) {
                B = 0;
                floating = 0;
                continue;
            }
            o.begin = B;
            o.interest = interest;
            if (termMonth) {
                o.principal = B;
                o.debtSvc = B + interest;
            } else {
                o.debtSvc = std::min(P, B + interest);
                o.principal = o.debtSvc - interest;
            }
            o.end = B - o.principal;
            B = o.end;
            continue;
        }

        // Amortized, and the amortizing months of the interest-only-first types.
        if (term == 0) {
            o.begin = L;
            o.end = L;
            continue;
        }
        if (m > term || B < 1e-5) {
            zero(o);
            B = 0;
            continue;
        }
        // The started flag is needed for a zero-rate loan, whose rate equals the initial
        // scheduleRate. Extra payments do not trigger a new payment, so they shorten the loan
        // instead.
        if (!started || r != scheduleRate) {
            P = OracleAnnuity(B, r, N - paid);
            scheduleRate = r;
            started = true;
        }
        const int left = N - paid;
        o.begin = B;
        o.interest = B * r / 1200.0;
        if (left <= 0) {
            o.principal = termMonth ? B : 0;
        } else if (termMonth) {
            o.extra = std::min(E, B);
            o.principal = B - o.extra;
        } else {
            o.principal = std::min(P - o.interest, B);
            o.extra = std::min(E, B - o.principal);
        }
        o.end = B - o.principal - o.extra;
        o.debtSvc = o.interest + o.principal + o.extra;
        B = o.end;
        ++paid;
    }
    return out;
}
