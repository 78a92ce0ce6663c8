#pragma once
// The month arithmetic of both mortgages of a property.
//
// For each month m, in increasing order from month 1 and on arrays zeroed
// before month 1, CalcMtgsForMonth fills month m of each mortgage's month
// arrays (MMArr[1], MMArr[2]) and the all-mortgage month arrays. After the last
// month CalcMtgPMIMonthlyDollarsArr fills the mortgage insurance and
// AddMtgPMIToDebtSvc adds it to the debt service month by month.
// CalcMtgsForAllMonths does all three.
//
// The month routines by type:
//   amortized           FixedFullyAmortized, ArmFullyAmortized, InterimArmFixedFirst, HardMoney
//   interest only       FixedInterestOnly, ArmInterestOnly, FixedInterestOnlyVariable
//   interest only first FixedInterestOnlyFirst, InterimArmInterestOnlyFirst, ArmHeloc
//   accruing            FixedInterestToAccrue
//   option ARM          OptionArmMinPayment, ArmMTA (model/option_arm.h)
//   nothing             NoLoan
//
// An amortizing month is a payment of a level-payment schedule (closed form,
// model/level_payment.h). The schedule starts with the loan's first
// amortizing month (the loan amount over the amortization months); whenever
// the rate of a month differs from the schedule's, the balance at the end of
// the month before is re-amortized over the months left at the new rate, so
// the balance runs on without a jump. With an extra payment the month runs on
// the actual balance instead: interest on that balance, principal the
// schedule's payment less that interest, then the extra payment, until the
// loan is repaid. When no amortization months are left (a term longer than the
// amortization period) the month pays interest only until the term month
// repays the balance. The term month always repays what is owed.
//
// Every figure of a month is O(1): no month reads more than the month before,
// and nothing is allocated.

#include "model/calendar.h"
#include "model/level_payment.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_record.h"

#include <cstdint>

class TProperty;
class TMonthArrObj;
struct TMtgMonthArrRec;
struct TcfDataRec;

// The inputs of one mortgage in one month.
struct TMtgMonthInputs {
    int n = 0;            // mortgage 1 or 2
    int m = 0;            // month
    double L = 0;         // loan amount (GetMtgLoanAmountFromDR)
    double r = 0;         // annual percent of the month
    int N = 0;            // amortization months at the month (GetMtgAmortMonthsAtMonth)
    int k = 0;            // payment number (GetMtgPaymentNumber)
    int T = 0;            // term months; 0 = no term
    double E = 0;         // extra payment every month
};

// The level-payment schedule an amortizing loan runs on.
struct TMtgSchedule {
    bool active = false;
    double anchorBalance = 0;  // the balance it amortizes
    int firstPayment = 0;      // payment number of its first month
    int months = 0;            // months it runs; <= 0: none left
    double rate = 0;           // annual percent
    double payment = 0;        // its level payment
    TLevelPaymentRun run;      // its payments, one after the other
};

// The state of one loan within one calculation. Month 1 starts it afresh;
// a month that does not follow the one computed last starts a new schedule
// from the balance of the month before in the arrays (the same figures, but
// with an extra payment the payment of the balance as it then stands).
struct TMtgLoanCalcState {
    TMtgSchedule schedule;
    int lastMonth = 0;           // the month computed last; 0 before month 1
    int8_t validity = -1;        // quiet validity: -1 not yet checked, else 0 or 1
    bool typeErrorShown = false;  // an undefined type was reported
    bool gateNoticeShown = false;
    bool ownerRateKnown = false;  // an owner's rate does not change by month
    double ownerRate = 0;
    // The loan amount and the term months, read once for a run of
    // consecutive months (again after a break or a change of the rounding option).
    bool amountsKnown = false;
    bool amountsRounded = false;
    double loanAmount = 0;  // GetMtgLoanAmountFromDR
    int termMonths = 0;     // GetMtgTermMonths
    TMtgScheduleShape shape;  // GetMtgScheduleShape
    // A buyer's rate when the loan's type has one rate for every month
    // (GetMtgInterestPctAtMonth of the run's first month), read with the amounts.
    bool buyer = true;
    bool buyerRateConstant = false;
    double buyerRate = 0;

    void Reset() { *this = TMtgLoanCalcState{}; }
};

// Both loans of one calculation.
struct TMtgCalcState {
    TMtgLoanCalcState loan[2];
    // The total of both loan amounts, kept as each loan's amounts are.
    int lastMonth = 0;
    bool totalKnown = false;
    bool totalRounded = false;
    double totalLoanAmount = 0;  // GetTotalLoanAmount

    TMtgLoanCalcState& of(int n) { return loan[n == 2 ? 1 : 0]; }
    void Reset() { *this = TMtgCalcState{}; }
};

// ---------------------------------------------------------------------------
// Months

// CalcMtg for mortgage 1 into MMArr[1], for mortgage 2 into MMArr[2], then
// CalcAllMtgMonthSums for month m. The form without a state keeps the state
// of the calculation in progress itself (month 1 starts a new one).
void CalcMtgsForMonth(int m, const TProperty& prop, TMonthArrObj& ar);
void CalcMtgsForMonth(int m, const TProperty& prop, TMonthArrObj& ar, TMtgCalcState& state);

// One mortgage, one month: the rate of the month (MtgInterestPctArrMonth, and
// MtgFloatingIndexPctArrMonth = rate - MtgArmMargin), the type's month
// routine, then the PITI. A type code above 13 computes nothing and is
// reported once ("ShowMtgTypeError: CalcMtg, MtgType = 14"). A loan the
// program holds incomplete (quiet validity, checked once per loan) counts
// nowhere: its months are no loan's (zero, at a rate of 0). A loan amount that
// is not positive gives zero months.
void CalcMtg(const TProperty& prop, int m, int n, TMtgMonthArrRec& a);
void CalcMtg(const TProperty& prop, int m, int n, TMtgMonthArrRec& a, TMtgLoanCalcState& state);

// Mortgages of months 1 to horizon.MaxCalcMonths, then their insurance added
// to the debt service: the mortgage part of one projection.
void CalcMtgsForAllMonths(const TProperty& prop, TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon);

// Month m of a past-term or ended loan: payment, principal, interest, extra,
// cumulative principals, balances and the floating loan amount zeroed.
void ZeroMtgMonth(TMtgMonthArrRec& a, int m);

// The month routines (inputs of month in.m).
// No term: full balance, no payments. Past the term: zero month.
void CalcAmortizedMtgMonth(const TMtgMonthInputs& in, TMtgMonthArrRec& a, TMtgSchedule& schedule);
// Interest L x r / 1200 (not rounded); the term month repays L; no term: zero months.
void CalcInterestOnlyMtgMonth(const TMtgMonthInputs& in, TMtgMonthArrRec& a);
// Interest only through the interest-only months, then amortized over the
// amortization months left.
void CalcInterestOnlyFirstMtgMonth(const TProperty& prop, const TMtgMonthInputs& in, TMtgMonthArrRec& a,
                                   TMtgSchedule& schedule);
// Interest added to the balance every month; the term month repays it all.
void CalcAccruingMtgMonth(const TMtgMonthInputs& in, TMtgMonthArrRec& a);

// ---------------------------------------------------------------------------
// Mortgage insurance

// In blocks of 12 months from month 1 while a block's first month is within
// the horizon (never past month 494): a percent (GetMtgPMIMonthlyPctIfAllowed)
// gives every month of the block CalcMtgPMIForMonth of the block's average
// begin balance (the sum of its months over 12); a FixedFullyAmortized loan
// with no percent but dollars pays those dollars (rounded) in every month its
// begin balance is positive. cfAllMtgPMIMonthlyDollarsArrMonth is the sum.
void CalcMtgPMIMonthlyDollarsArr(const TProperty& prop, const TprMaxCalcVarsRec& horizon, TMonthArrObj& ar);
// (percent / 100 x average balance) / 12, rounded.
double CalcMtgPMIForMonth(const TProperty& prop, int n, double averageBalance);
// Adds month m's insurance to each mortgage's debt service and the sum to
// cfAllMtgAnnualDebtSvcArrMonth.
void AddMtgPMIToDebtSvc(int m, TMonthArrObj& ar);

// ---------------------------------------------------------------------------
// PITI and sums

// Debt service of month m without mortgage insurance (also after it has been
// added) plus, with itemized expenses, the month's share of the year's taxes
// and insurance (the year of m, at most the count of itemized expense years,
// at least 1); stored in MtgPITIArrMonth and returned.
double GetMtgPITIForMonth(int n, const TProperty& prop, TMonthArrObj& ar, int m);

// Month m of the all-mortgage arrays: sums of both mortgages; the begin
// balance of m is also the end balance of m - 1 (set when m is computed).
// cfAllMtgPrincipalPaidInterestDeferredArrMonth = GetTotalLoanAmount - both end balances.
void CalcAllMtgMonthSums(int m, const TcfDataRec& dr, TMonthArrObj& ar);

// The principal of both mortgages over the 12 months of year y.
double GetAllMtgPrincipalForYear(const TMonthArrObj& ar, int y);

// What it takes to pay off mortgage n after h months: the end balance of
// month h; for h <= 0 the balance the projection began with (month 1's begin
// balance: the loan amount of a loan that has months).
double GetMtgPayoffAfterMonths(int n, const TMonthArrObj& ar, int h);
