#include "model/mortgage_month.h"

#include "model/expense_month.h"

#include "common/math/numeric.h"
#include "common/program_records.h"
#include "model/engine_messages.h"
#include "model/level_payment.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_rates.h"
#include "model/option_arm.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <algorithm>
#include <cmath>

namespace {

using T = TcfMtgType;

// The all-mortgage month arrays of month m (CalcAllMtgMonthSums) with the total loan amount given.
void allMtgMonthSums(int m, double totalLoanAmount, TMonthArrObj& ar);

// The state of the calculation in progress, for the forms without a state.
TMtgCalcState& runningCalcState() {
    static TMtgCalcState state;
    return state;
}

// A balance that is still owed (above the tolerance).
bool owed(double balance) { return balance >= maTolerance; }

// One month's interest on a balance, rounded.
double monthInterest(double balance, double r) { return maRoundDollars(balance * r / 1200.0); }

double beginBalance(const TMtgMonthInputs& in, const TMtgMonthArrRec& a) {
    return in.m == 1 ? in.L : a.MtgLoanBalanceArrEndMonth[in.m - 1];
}

double cumPrincipalBefore(const TMtgMonthInputs& in, const TMtgMonthArrRec& a) {
    return in.m == 1 ? 0.0 : a.MtgCumPrincipalArrEndMonth[in.m - 1];
}

// Stores one month's figures; the cumulative principal runs on from the
// month before.
void storeMonth(const TMtgMonthInputs& in, TMtgMonthArrRec& a, double begin, double interest, double principal,
                double extra) {
    const int m = in.m;
    const double cumBegin = cumPrincipalBefore(in, a);
    a.MtgInterestArrMonth[m] = interest;
    a.MtgPrincipalArrMonth[m] = principal;
    a.MtgExtraPaymentArrMonth[m] = extra;
    a.MtgDebtSvcArrMonth[m] = maRoundDollars(interest + principal + extra);
    a.MtgCumPrincipalArrBeginMonth[m] = cumBegin;
    a.MtgCumPrincipalArrEndMonth[m] = cumBegin + principal;
    a.MtgLoanBalanceArrBeginMonth[m] = begin;
    a.MtgLoanBalanceArrEndMonth[m] = begin - principal - extra;
    a.MtgFloatingLoanAmountArrMonth[m] = in.L;
}

// A new schedule: the balance over the months left at the month's rate.
void startSchedule(TMtgSchedule& s, const TMtgMonthInputs& in, double balance) {
    s.active = true;
    s.anchorBalance = balance;
    s.firstPayment = in.k;
    s.months = in.N - in.k + 1;
    s.rate = in.r;
    s.run.Start(s.months, balance, in.r);
    s.payment = s.months > 0 ? s.run.Payment() : 0.0;  // CalcMtgPayment(s.months, balance, in.r)
}

// The month's share of the year's taxes and insurance (0 without itemized expenses).
double taxesAndInsuranceForMonth(const TProperty& prop, int m) {
    if (!UsesItemizedExpenses(prop))
        return 0.0;
    const int y = GetItmExpenseYearForMonth(prop, m);
    return GetTaxesDollarsForYear(prop, y) / 12.0 + GetInsuranceDollarsForYear(prop, y) / 12.0;
}

bool lastMonthOfTerm(const TMtgMonthInputs& in) { return in.T > 0 && in.m == in.T; }

double rateOfMonth(const TProperty& prop, int n, int m, TMtgLoanCalcState& state) {
    if (state.buyer)
        return state.buyerRateConstant ? state.buyerRate : GetBuyerMtgInterestPctAtMonth(n, prop.DR, m);
    // An owner's rate is the same in every month: asked once per calculation,
    // so a type the owner's loan cannot have is reported once.
    if (!state.ownerRateKnown) {
        state.ownerRate = GetMtgInterestPctAtMonth(n, prop.DR, m);
        state.ownerRateKnown = true;
    }
    return state.ownerRate;
}

bool validOnce(const TProperty& prop, int n, TMtgLoanCalcState& state) {
    if (state.validity < 0)
        state.validity = MtgDataValidNoMsg(n, prop.DR) ? 1 : 0;
    return state.validity == 1;
}

// A month whose figures overflowed (an absurd rate) becomes a zero month, and
// so do the months after it: no figure is ever infinite or NaN.
void zeroIfNotFinite(TMtgMonthArrRec& a, int m) {
    // A finite figure times 0 is a zero, an infinite or NaN one gives NaN, so
    // the sum of the figures times 0 is zero exactly when all are finite.
    const double zeros = a.MtgDebtSvcArrMonth[m] * 0.0 + a.MtgPrincipalArrMonth[m] * 0.0 +
                         a.MtgInterestArrMonth[m] * 0.0 + a.MtgExtraPaymentArrMonth[m] * 0.0 +
                         a.MtgCumPrincipalArrBeginMonth[m] * 0.0 + a.MtgCumPrincipalArrEndMonth[m] * 0.0 +
                         a.MtgLoanBalanceArrBeginMonth[m] * 0.0 + a.MtgLoanBalanceArrEndMonth[m] * 0.0 +
                         a.MtgCumInterestArrMonth[m] * 0.0 + a.MtgMinPmtDollarArrMonth[m] * 0.0;
    if (!(zeros == 0.0)) [[unlikely]] {
        ZeroMtgMonth(a, m);
        a.MtgCumInterestArrMonth[m] = 0;
        a.MtgMinPmtDollarArrMonth[m] = 0;
    }
}

// Without mortgage insurance, also once it has been added to the debt service.
void storePITI(const TProperty& prop, TMtgMonthArrRec& a, int m) {
    a.MtgPITIArrMonth[m] =
        a.MtgDebtSvcArrMonth[m] - a.MtgPMIMonthlyDollarsArrMonth[m] + taxesAndInsuranceForMonth(prop, m);
}

}  // namespace

// ---------------------------------------------------------------------------
// Months

void ZeroMtgMonth(TMtgMonthArrRec& a, int m) {
    a.MtgDebtSvcArrMonth[m] = 0;
    a.MtgPrincipalArrMonth[m] = 0;
    a.MtgInterestArrMonth[m] = 0;
    a.MtgExtraPaymentArrMonth[m] = 0;
    a.MtgCumPrincipalArrBeginMonth[m] = 0;
    a.MtgCumPrincipalArrEndMonth[m] = 0;
    a.MtgLoanBalanceArrBeginMonth[m] = 0;
    a.MtgLoanBalanceArrEndMonth[m] = 0;
    a.MtgFloatingLoanAmountArrMonth[m] = 0;
}

void CalcAmortizedMtgMonth(const TMtgMonthInputs& in, TMtgMonthArrRec& a, TMtgSchedule& s) {
    const int m = in.m;
    if (in.T == 0) {
        // No term: the loan is owed in full and nothing is paid.
        ZeroMtgMonth(a, m);
        a.MtgLoanBalanceArrBeginMonth[m] = in.L;
        a.MtgLoanBalanceArrEndMonth[m] = in.L;
        a.MtgFloatingLoanAmountArrMonth[m] = in.L;
        return;
    }
    const double begin = beginBalance(in, a);
    if (m > in.T || !owed(begin)) {
        ZeroMtgMonth(a, m);  // past the term, or repaid
        return;
    }
    if (!s.active || s.rate != in.r)
        startSchedule(s, in, begin);

    const int j = in.k - s.firstPayment + 1;  // payment number within the schedule
    const bool monthsLeft = s.months > 0 && j >= 1 && j <= s.months;
    const bool termMonth = lastMonthOfTerm(in);
    const double extraWanted = std::max(maRoundDollars(in.E), 0.0);

    double interest = 0;
    double principal = 0;
    double extra = 0;
    if (!monthsLeft) {
        // Nothing left to amortize: interest only until the term month.
        interest = monthInterest(begin, in.r);
        principal = termMonth ? begin : 0.0;
    } else if (!maIsZero(extraWanted)) {
        // Extra payments: the month runs on the actual balance.
        interest = monthInterest(begin, in.r);
        if (termMonth) {
            extra = std::min(extraWanted, begin);
            principal = begin - extra;
        } else {
            principal = std::clamp(s.payment - interest, 0.0, begin);
            extra = std::min(extraWanted, begin - principal);
        }
    } else {
        principal = s.run.PmtPrincipal(j);  // CalcPmtPrincipal(s.months, j, s.anchorBalance, s.rate)
        interest = s.payment - principal;
        if (principal >= begin - maTolerance) {
            // The schedule's last payment, or a rounded payment that would take
            // the balance below zero: the loan is repaid with one month's
            // interest on what is owed.
            interest = monthInterest(begin, in.r);
            principal = begin;
        } else if (termMonth) {
            principal = begin;  // the term month repays what is owed
        }
    }
    storeMonth(in, a, begin, interest, principal, extra);
}

void CalcInterestOnlyMtgMonth(const TMtgMonthInputs& in, TMtgMonthArrRec& a) {
    const int m = in.m;
    if (in.T == 0 || m > in.T) {
        ZeroMtgMonth(a, m);
        return;
    }
    const double interest = in.L * in.r / 1200.0;
    const bool termMonth = m == in.T;
    const double principal = termMonth ? in.L : 0.0;
    a.MtgInterestArrMonth[m] = interest;
    a.MtgPrincipalArrMonth[m] = principal;
    a.MtgExtraPaymentArrMonth[m] = 0;
    a.MtgDebtSvcArrMonth[m] = interest + principal;
    a.MtgCumPrincipalArrBeginMonth[m] = 0;
    a.MtgCumPrincipalArrEndMonth[m] = principal;
    a.MtgLoanBalanceArrBeginMonth[m] = in.L;
    a.MtgLoanBalanceArrEndMonth[m] = in.L - principal;
    a.MtgFloatingLoanAmountArrMonth[m] = in.L;
}

void CalcInterestOnlyFirstMtgMonth(const TProperty& prop, const TMtgMonthInputs& in, TMtgMonthArrRec& a,
                                   TMtgSchedule& schedule) {
    if (MtgMonthIsInterestOnly(in.n, prop.DR, in.m)) {
        schedule.active = false;
        CalcInterestOnlyMtgMonth(in, a);
    } else {
        CalcAmortizedMtgMonth(in, a, schedule);
    }
}

void CalcAccruingMtgMonth(const TMtgMonthInputs& in, TMtgMonthArrRec& a) {
    const int m = in.m;
    if (in.T == 0 || m > in.T) {
        ZeroMtgMonth(a, m);
        return;
    }
    const double cumBegin = cumPrincipalBefore(in, a);
    const double owedNow = in.L - cumBegin;  // the loan with the interest accrued so far
    const double interest = owedNow * in.r / 1200.0;
    const bool termMonth = m == in.T;
    const double principal = termMonth ? owedNow : -interest;
    a.MtgInterestArrMonth[m] = interest;
    a.MtgPrincipalArrMonth[m] = principal;
    a.MtgExtraPaymentArrMonth[m] = 0;
    a.MtgDebtSvcArrMonth[m] = termMonth ? interest + principal : 0.0;
    a.MtgCumPrincipalArrBeginMonth[m] = cumBegin;
    a.MtgCumPrincipalArrEndMonth[m] = cumBegin + principal;
    a.MtgLoanBalanceArrBeginMonth[m] = owedNow;
    a.MtgLoanBalanceArrEndMonth[m] = owedNow - principal;
    a.MtgFloatingLoanAmountArrMonth[m] = in.L;
}

void CalcMtg(const TProperty& prop, int m, int n, TMtgMonthArrRec& a) {
    CalcMtg(prop, m, n, a, runningCalcState().of(n));
}

namespace {

[[gnu::always_inline]] inline void calcMtg(const TProperty& prop, int m, int n, TMtgMonthArrRec& a,
                                           TMtgLoanCalcState& state);

}  // namespace

void CalcMtg(const TProperty& prop, int m, int n, TMtgMonthArrRec& a, TMtgLoanCalcState& state) {
    // The months of a calculation lie within the arrays: that path is compiled
    // knowing so; any other month goes through the arrays' index checks.
    if (m >= 1 && m <= MaxMonthArr) [[likely]] {
        QA_INDEX_IN_RANGE(m, 1, MaxMonthArr);
        calcMtg(prop, m, n, a, state);
    } else {
        calcMtg(prop, m, n, a, state);
    }
}

namespace {

// Month m of no loan: nothing owed or paid, at a rate of 0.
void noLoanMonth(const TProperty& prop, int m, TMtgMonthArrRec& a) {
    ZeroMtgMonth(a, m);
    a.MtgInterestPctArrMonth[m] = 0;
    a.MtgFloatingIndexPctArrMonth[m] = 0;
    storePITI(prop, a, m);
}

void calcMtg(const TProperty& prop, int m, int n, TMtgMonthArrRec& a, TMtgLoanCalcState& state) {
    if (m == 1)
        state.Reset();
    if (state.lastMonth != m - 1) {
        state.schedule.active = false;  // not the month after the last one: start again from the arrays
        state.amountsKnown = false;
    }
    state.lastMonth = m;

    const TcfDataRec& dr = prop.DR;
    const TMortgage& mtg = dr.cfMtgArr[n];
    if (!MtgTypeIsDefined(mtg.MtgType)) {
        if (!state.typeErrorShown)
            ShowMtgTypeError(mtg.MtgType, QStringLiteral("CalcMtg"));
        state.typeErrorShown = true;
        return;
    }

    if (!state.amountsKnown || state.amountsRounded != stRoundDollars) {
        state.loanAmount = GetMtgLoanAmountFromDR(n, dr);
        state.termMonths = GetMtgTermMonths(n, dr);
        state.shape = GetMtgScheduleShape(n, dr);
        state.buyer = AnalTypeIsBuyer(dr.cfAnalType);
        state.buyerRateConstant = state.buyer && MtgBuyerRateIsConstant(mtg.MtgType);
        if (state.buyerRateConstant)
            state.buyerRate = GetBuyerMtgInterestPctAtMonth(n, dr, m);
        state.amountsKnown = true;
        state.amountsRounded = stRoundDollars;
    }
    // A loan the program holds incomplete (no down payment, rate, period or
    // term) counts nowhere: none of its months is computed, as the years,
    // the investment and the sale leave it out.
    if (mtg.MtgType != T::NoLoan && !validOnce(prop, n, state)) {
        if (!state.gateNoticeShown && glDebuggingOrCreateBlankDb())
            engInfoNoBeep(QStringLiteral("Debug, CalcMtg, Error check failed"));
        state.gateNoticeShown = true;
        noLoanMonth(prop, m, a);
        return;
    }

    TMtgMonthInputs in;
    in.n = n;
    in.m = m;
    in.r = rateOfMonth(prop, n, m, state);
    a.MtgInterestPctArrMonth[m] = in.r;
    a.MtgFloatingIndexPctArrMonth[m] = in.r - mtg.MtgArmMargin;

    if (mtg.MtgType != T::NoLoan) {
        in.L = state.loanAmount;
        if (!owed(in.L)) {
            ZeroMtgMonth(a, m);  // no loan to compute
        } else {
            in.N = state.shape.AmortMonthsAtMonth(m);  // GetMtgAmortMonthsAtMonth
            in.k = state.shape.PaymentNumber(m);       // GetMtgPaymentNumber
            in.T = state.termMonths;
            in.E = GetMtgExtraPaymentFromDR(n, dr);
            switch (mtg.MtgType) {
            case T::FixedFullyAmortized:
            case T::ArmFullyAmortized:
            case T::InterimArmFixedFirst:
            case T::HardMoney:
                CalcAmortizedMtgMonth(in, a, state.schedule);
                break;
            case T::FixedInterestOnly:
            case T::ArmInterestOnly:
            case T::FixedInterestOnlyVariable:
                CalcInterestOnlyMtgMonth(in, a);
                break;
            case T::FixedInterestOnlyFirst:
            case T::InterimArmInterestOnlyFirst:
            case T::ArmHeloc:
                CalcInterestOnlyFirstMtgMonth(prop, in, a, state.schedule);
                break;
            case T::FixedInterestToAccrue:
                CalcAccruingMtgMonth(in, a);
                break;
            case T::OptionArmMinPayment:
            case T::ArmMTA:
                CalcOptionArmMtgMonth(mtg, in, a);
                break;
            case T::NoLoan:
                break;
            }
            zeroIfNotFinite(a, m);
        }
    }
    storePITI(prop, a, m);
}

}  // namespace

void CalcMtgsForMonth(int m, const TProperty& prop, TMonthArrObj& ar) {
    CalcMtgsForMonth(m, prop, ar, runningCalcState());
}

void CalcMtgsForMonth(int m, const TProperty& prop, TMonthArrObj& ar, TMtgCalcState& state) {
    // As CalcMtg, both loans inline on the path of months in range.
    if (m >= 1 && m <= MaxMonthArr) [[likely]] {
        QA_INDEX_IN_RANGE(m, 1, MaxMonthArr);
        calcMtg(prop, m, 1, ar.MMArr[1], state.of(1));
        calcMtg(prop, m, 2, ar.MMArr[2], state.of(2));
    } else {
        CalcMtg(prop, m, 1, ar.MMArr[1], state.of(1));
        CalcMtg(prop, m, 2, ar.MMArr[2], state.of(2));
    }
    if (m == 1 || state.lastMonth != m - 1 || !state.totalKnown || state.totalRounded != stRoundDollars) {
        state.totalLoanAmount = GetCountedTotalLoanAmount(prop.DR);
        state.totalKnown = true;
        state.totalRounded = stRoundDollars;
    }
    state.lastMonth = m;
    allMtgMonthSums(m, state.totalLoanAmount, ar);
}

void CalcMtgsForAllMonths(const TProperty& prop, TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon) {
    const int last = std::min(horizon.MaxCalcMonths, MaxMonthArr);
    TMtgCalcState state;
    for (int m = 1; m <= last; ++m)
        CalcMtgsForMonth(m, prop, ar, state);
    CalcMtgPMIMonthlyDollarsArr(prop, horizon, ar);
    for (int m = 1; m <= last; ++m)
        AddMtgPMIToDebtSvc(m, ar);
}

// ---------------------------------------------------------------------------
// Mortgage insurance

double CalcMtgPMIForMonth(const TProperty& prop, int n, double averageBalance) {
    return maRoundDollars(GetMtgPMIMonthlyPctIfAllowed(n, prop.DR) / 100.0 * averageBalance / 12.0);
}

void CalcMtgPMIMonthlyDollarsArr(const TProperty& prop, const TprMaxCalcVarsRec& horizon, TMonthArrObj& ar) {
    const int lastFirst = std::min(horizon.MaxCalcMonths, MaxMonthArr);
    for (int first = 1; first <= lastFirst; first += 12) {
        const int last = std::min(first + 11, MaxMonthArr);
        for (int n = 1; n <= 2; ++n) {
            TMtgMonthArrRec& a = ar.MMArr[n];
            const TMortgage& mtg = prop.DR.cfMtgArr[n];
            if (!maIsZero(GetMtgPMIMonthlyPctIfAllowed(n, prop.DR))) {
                // The block's 12 months over 12, also for a last block of fewer months.
                const double average = SumMonthArr(first, last, a.MtgLoanBalanceArrBeginMonth) / 12.0;
                const double amount = CalcMtgPMIForMonth(prop, n, average);
                for (int m = first; m <= last; ++m)
                    a.MtgPMIMonthlyDollarsArrMonth[m] = amount;
            } else {
                const bool dollars = MtgTypeAllowsPMI(mtg.MtgType) && !maIsZero(mtg.MtgPMIMonthlyDollar);
                const double amount = dollars ? maRoundDollars(mtg.MtgPMIMonthlyDollar) : 0.0;
                for (int m = first; m <= last; ++m)
                    a.MtgPMIMonthlyDollarsArrMonth[m] = owed(a.MtgLoanBalanceArrBeginMonth[m]) ? amount : 0.0;
            }
        }
        for (int m = first; m <= last; ++m)
            ar.cfAllMtgPMIMonthlyDollarsArrMonth[m] =
                ar.MMArr[1].MtgPMIMonthlyDollarsArrMonth[m] + ar.MMArr[2].MtgPMIMonthlyDollarsArrMonth[m];
    }
}

void AddMtgPMIToDebtSvc(int m, TMonthArrObj& ar) {
    for (int n = 1; n <= 2; ++n)
        ar.MMArr[n].MtgDebtSvcArrMonth[m] += ar.MMArr[n].MtgPMIMonthlyDollarsArrMonth[m];
    ar.cfAllMtgAnnualDebtSvcArrMonth[m] += ar.cfAllMtgPMIMonthlyDollarsArrMonth[m];
}

// ---------------------------------------------------------------------------
// PITI and sums

double GetMtgPITIForMonth(int n, const TProperty& prop, TMonthArrObj& ar, int m) {
    TMtgMonthArrRec& a = ar.MMArr[n];
    storePITI(prop, a, m);
    return a.MtgPITIArrMonth[m];
}

void CalcAllMtgMonthSums(int m, const TcfDataRec& dr, TMonthArrObj& ar) {
    allMtgMonthSums(m, GetCountedTotalLoanAmount(dr), ar);
}

namespace {

void allMtgMonthSums(int m, double totalLoanAmount, TMonthArrObj& ar) {
    const TMtgMonthArrRec& a1 = ar.MMArr[1];
    const TMtgMonthArrRec& a2 = ar.MMArr[2];
    const double beginSum = a1.MtgLoanBalanceArrBeginMonth[m] + a2.MtgLoanBalanceArrBeginMonth[m];
    ar.cfAllMtgLoanBalanceArrBeginMonth[m] = beginSum;
    if (m > 1)
        ar.cfAllMtgLoanBalanceArrEndMonth[m - 1] = beginSum;
    ar.cfAllMtgAnnualDebtSvcArrMonth[m] = a1.MtgDebtSvcArrMonth[m] + a2.MtgDebtSvcArrMonth[m];
    ar.cfAllMtgPrincipalArrMonth[m] = a1.MtgPrincipalArrMonth[m] + a2.MtgPrincipalArrMonth[m];
    ar.cfAllMtgExtraPaymentArrMonth[m] = a1.MtgExtraPaymentArrMonth[m] + a2.MtgExtraPaymentArrMonth[m];
    ar.cfAllMtgCumPrincipalArrMonth[m] = a1.MtgCumPrincipalArrEndMonth[m] + a2.MtgCumPrincipalArrEndMonth[m];
    ar.cfAllMtgInterestArrMonth[m] = a1.MtgInterestArrMonth[m] + a2.MtgInterestArrMonth[m];
    ar.cfAllMtgPITIArrMonth[m] = a1.MtgPITIArrMonth[m] + a2.MtgPITIArrMonth[m];
    ar.cfAllMtgFloatingLoanAmountArrMonth[m] =
        a1.MtgFloatingLoanAmountArrMonth[m] + a2.MtgFloatingLoanAmountArrMonth[m];
    ar.cfAllMtgPrincipalPaidInterestDeferredArrMonth[m] =
        totalLoanAmount - (a1.MtgLoanBalanceArrEndMonth[m] + a2.MtgLoanBalanceArrEndMonth[m]);
}

}  // namespace

double GetAllMtgPrincipalForYear(const TMonthArrObj& ar, int y) {
    int first = 0;
    int last = 0;
    GetMonthRangeOfYear(y, first, last);
    return SumMonthArr(first, last, ar.MMArr[1].MtgPrincipalArrMonth) +
           SumMonthArr(first, last, ar.MMArr[2].MtgPrincipalArrMonth);
}

double GetMtgPayoffAfterMonths(int n, const TMonthArrObj& ar, int h) {
    const TMtgMonthArrRec& a = ar.MMArr[n];
    if (h <= 0)
        return a.MtgLoanBalanceArrBeginMonth[1];
    return a.MtgLoanBalanceArrEndMonth[std::min(h, MaxMonthArr)];
}
