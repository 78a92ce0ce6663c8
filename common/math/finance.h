#pragma once
// Financial mathematics: compound growth, future value, level payment,
// principal repaid over a range of payments, and the net present value,
// internal rate of return and modified internal rate of return of a series
// of cash flows.
//
// Sign convention of a spreadsheet: a present value received (a loan amount)
// is positive, payments made are negative, and a future value returned is the
// negative of the balance still owed. The future value passed to fiPayment is
// that balance itself (the balloon): a spreadsheet's PMT(r; n; pv; -fv).
//
// The loan routines take yearly rates as fractions with a frequency; counts
// are payment periods. The flow routines take the rate per period of the
// flows. Flow 0 is the flow at time 0, flow i the flow at the end of period i.
// The N forms read the first N values of the flows; the plain forms all of them.
//
// Money results go through maRoundDollars. Results that can be missing are
// std::optional: callers show no value, never 0 %. No routine shows a message.

#include <optional>
#include <span>

enum TStFrequency { fqAnnual, fqSemiAnnual, fqQuarterly, fqMonthly };
enum TfiPaymentTime { ptEndOfPeriod, ptStartOfPeriod };

// Search constants of the rate of return.
inline constexpr double fiIrrDefaultGuess = 0.1;   // used when the caller's guess is 0
inline constexpr double fiIrrSlopeStep = 0.00001;  // step for the slope of the NPV
inline constexpr double fiIrrTolerance = 0.00001;  // convergence: |new - trial| below it
inline constexpr int fiIrrIterationLimit = 100;
inline constexpr double fiIrrTrialFloor = -0.999;  // replaces a trial rate at or below -1

// 1, 2, 4 or 12.
int fiPeriodsPerYear(TStFrequency frequency);

// The amount grown yearly by the percent for the whole years (cut toward zero;
// none or fewer leave it unchanged).
double fiCompoundGrowth(double amount, double percentPerYear, double years);

// Future value after n periods: -(PV g + payment (1 + r e) (g - 1) / r) with
// g = (1 + r)^n; at a zero rate -(PV + payment n).
double fiFutureValue(int n, TStFrequency frequency, TfiPaymentTime timing, double yearlyRate, double payment,
                     double presentValue);

// The level payment (negative) that brings the present value down to the
// balance futureValue after n periods. 0 for a present value of 0 or less and
// for n <= 0; at a zero rate -(PV - FV) / n.
double fiPayment(int n, TStFrequency frequency, TfiPaymentTime timing, double yearlyRate, double presentValue,
                 double futureValue);

// Principal repaid (negative) by payments first to last of a fully amortised
// loan. 0 for a present value of 0 or less. No value for n <= 0, first <= 0,
// last < first or a negative rate. Periods past n repay nothing: last is cut to
// n and a first beyond n gives 0. At a zero rate -(last - first + 1) PV / n.
std::optional<double> fiCumulativePrincipal(int n, int first, int last, TStFrequency frequency, TfiPaymentTime timing,
                                            double yearlyRate, double presentValue);

// c0 + sum of ci / (1 + rate)^i; c0 alone for one flow. No value for no flows,
// 1 + rate <= 0, or a result that is not finite.
std::optional<double> fiNetPresentValueN(std::span<const double> flows, int n, double rate);
std::optional<double> fiNetPresentValue(std::span<const double> flows, double rate);

// Secant search for the rate at which the NPV is zero, from the guess (0.1 when
// the guess is 0). No value for fewer than two flows, flows that do not change
// sign, a non-finite flow, a flat NPV, no convergence within the limit, or a
// trial that is not finite.
std::optional<double> fiInternalRateOfReturnN(std::span<const double> flows, int n, double guess);
std::optional<double> fiInternalRateOfReturn(std::span<const double> flows, double guess);
// Two searches of fiInternalRateOfReturn run side by side (the flows of one
// sale before and after tax): each result is bit for bit the one
// fiInternalRateOfReturn gives for its flows; flows of the same length are
// read in one pass for both.
void fiInternalRateOfReturnPair(std::span<const double> flowsA, std::span<const double> flowsB, double guess,
                                std::optional<double>& rateA, std::optional<double>& rateB);
// fiInternalRateOfReturn of each of several flows (rates[i] for flows[i], as
// many as both spans hold), the searches of neighbouring flows stepped side
// by side so that they overlap in time; each rate is bit for bit the one
// fiInternalRateOfReturn gives for its flows. Flows of similar lengths next to
// one another (the sales at consecutive year ends) go fastest.
void fiInternalRateOfReturnMany(std::span<const std::span<const double>> flows, double guess,
                                std::span<std::optional<double>> rates);

// The positive flows compounded to the last flow at the reinvestment rate, over
// the negative flows discounted to time 0 at the finance rate, to the power
// 1 / (N - 1), less 1. A flow of 0 adds nothing. No value for N < 2, no negative
// or no positive flow, 1 + a rate <= 0, a non-finite flow or result.
std::optional<double> fiModifiedIRRN(std::span<const double> flows, int n, double financeRate, double reinvestRate);
std::optional<double> fiModifiedIRR(std::span<const double> flows, double financeRate, double reinvestRate);
