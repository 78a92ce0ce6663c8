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
