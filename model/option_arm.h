#pragma once
// Option ARM minimum-payment loans (OptionArmMinPayment, ArmMTA).
//
// The borrower pays a minimum payment that may be less than the month's
// interest; the unpaid interest is added to the balance. Month 1's payment is
// the level payment of the loan amount at MtgArmMinPmtStartRate. In every
// later month the first of these decides the payment:
//   1. a recast every MtgArmPmtRecastYears years (months 12y + 1, 24y + 1, ...);
//   2. a recast when the balance passes MtgArmNegAmortCapPct percent of the
//      floating loan amount (the balance at the last recast; 0 = no cap);
//   3. an adjustment every MtgArmPmtAdjustMonths months to the fully
//      amortizing payment at the month's rate, a rise held to
//      MtgArmPmtChangeCap percent of the payment before;
//   4. otherwise the payment carries over.
// A recast is the fully amortizing payment of the balance over the
// amortization months left at the month's rate. When no months are left the
// month pays its interest only; the term month repays the balance.
//
// The loan's state from month to month lives in its month arrays only.

#include "model/mortgage_month.h"

// The payment a month's decision step settles on.
struct TOptionArmPayment {
    double P = 0;  // minimum payment
    int M = 0;     // months over which it was computed; <= 0: none left
    double B = 0;  // balance it was computed from
};

// The month routine: the decision step, then the figures of the month.
void CalcOptionArmMtgMonth(const TMortgage& mtg, const TMtgMonthInputs& in, TMtgMonthArrRec& a);

// The four steps of a month m > 1. Each returns true when it decides the month.
// A recast: flag 1, B = the end balance of m - 1, which becomes the floating
// loan amount; M = N - m + 1; P = the fully amortizing payment of B over M at
// the month's rate; a recast by years tracks 100 %.
void RecastMtgMinPmt(const TMtgMonthInputs& in, TMtgMonthArrRec& a, TOptionArmPayment& p, bool byYears);
bool CheckRecastAtMtgRecastYears(const TMortgage& mtg, const TMtgMonthInputs& in, TMtgMonthArrRec& a,
                                 TOptionArmPayment& p);
// Stores the balance tracking percent of month m; carries the floating loan
// amount over when it does not recast.
bool CheckRecastAtMtgNegAmortCap(const TMortgage& mtg, const TMtgMonthInputs& in, TMtgMonthArrRec& a,
                                 TOptionArmPayment& p);
bool CheckMtgPmtAdjustment(const TMortgage& mtg, const TMtgMonthInputs& in, TMtgMonthArrRec& a,
                           TOptionArmPayment& p);
