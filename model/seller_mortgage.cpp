#include "model/seller_mortgage.h"

#include "common/math/finance.h"
#include "common/math/numeric.h"
#include "common/time/dates.h"

#include <cmath>

namespace {

// The distance from the date to today; 0 for a date after today.
double monthsElapsed(double date, double today) { return date > today ? 0.0 : tdMonthsBetween(date, today); }

}  // namespace

std::optional<double> EstimateSellerLoanBalance(double price, double downPmt, double ratePct, double amortYears,
                                                double purchaseDate, double today) {
    const int periods = maSafeTrunc(amortYears) * 12;
    if (periods <= 0)
        return std::nullopt;
    const double loan = price - downPmt;
    const int months = maSafeTrunc(monthsElapsed(purchaseDate, today));
    double repaid = 0;
    if (months > 0) {
        const std::optional<double> principal =
            fiCumulativePrincipal(periods, 1, months, fqMonthly, ptEndOfPeriod, ratePct / 100.0, loan);
        if (!principal)
            return std::nullopt;
        repaid = -*principal;
    }
    return std::nearbyint(loan - repaid) + 0.0;  // never -0
}

double SellerMtgRemainingTerm(double amortYears, double loanDate, double today) {
    const double left = amortYears - monthsElapsed(loanDate, today) / 12.0;
    return left > 0 ? left : 0.0;
}
