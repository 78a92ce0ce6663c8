#include "model/seller_mortgage.h"

#include "common/math/finance.h"
#include "common/math/numeric.h"
#include "common/time/dates.h"

#include <cmath>

namespace {

// The distance from the date to today; 0 for a date after today.
double monthsElapsed(double date, double today) { return date > today ? 0.0 : tdMonthsBetween(date, today); }

// The payments made from the date to today: one at the end of each whole
// month. The balance and the months left both count them this way, so that
// the balance amortized over the months left is paid at the loan's own
// scheduled payment.
int paymentsMade(double date, double today) { return maSafeTrunc(monthsElapsed(date, today)); }

// The payments of the whole amortisation: whole years of 12 payments.
int amortPayments(double amortYears) { return maSafeTrunc(amortYears) * 12; }

}  // namespace

std::optional<double> EstimateSellerLoanBalance(double price, double downPmt, double ratePct, double amortYears,
                                                double purchaseDate, double today) {
    const int periods = amortPayments(amortYears);
    if (periods <= 0)
        return std::nullopt;
    const double loan = price - downPmt;
    const int months = paymentsMade(purchaseDate, today);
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
    const int left = amortPayments(amortYears) - paymentsMade(loanDate, today);
    // Whole months as years: the month count reads back exactly (m / 12 * 12 == m).
    return left > 0 ? left / 12.0 : 0.0;
}
