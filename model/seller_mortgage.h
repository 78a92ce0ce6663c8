#pragma once
// Figures of an owner's existing loan that depend on the day: the estimate of
// the balance still owed on the purchase loan, and the years left of its
// amortisation. Dates are day numbers; "today" is passed in, so the figures
// are the same whatever the clock says when a test runs.

#include <optional>

// The balance of a loan of price - downPmt at ratePct (yearly percent) over
// the whole years of amortYears, after the whole months from purchaseDate to
// today (monthly payments at the end of each month), in whole dollars. A
// purchase date after today has repaid nothing; past the last payment the
// balance is 0. No value under one whole year of amortisation.
std::optional<double> EstimateSellerLoanBalance(double price, double downPmt, double ratePct, double amortYears,
                                                double purchaseDate, double today);

// The years of amortisation left: the payments of the whole years of
// amortYears less the payments made from loanDate to today (one for each whole
// month, as the balance estimate counts them), as years of 12 payments, never
// below 0; a loan date after today has used none of it. The term's months
// (the years × 12) are then exactly the payments left, so the balance of the
// payments made, amortized over them, is paid at the loan's own payment.
double SellerMtgRemainingTerm(double amortYears, double loanDate, double today);
