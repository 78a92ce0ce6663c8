/*
 * Turns a loan's type, its rate fields and a month into an annual percent. An owner's analysis
 * takes one stored rate whatever the month. A buyer's goes by type, either to a stored rate or to
 * the ARM path, which adds index, margin and the month's adjustment and then holds the sum within
 * floor and cap. No rate is kept here between calls.
 */
#include "model/mortgage_rates.h"

#include "model/mortgage_amounts.h"

double GetMtgArmAdjustmentAtMonth(const TMortgage& mtg, int m) {
    if (m < mtg.MtgArmAdjMonth1)
        return 0;
    if (m < mtg.MtgArmAdjMonth2)
        return mtg.MtgArmAdjPct1;
    int j = 0;
    if (mtg.MtgArmAdjMonth3 != 0) {
        const int from = mtg.MtgArmAdjMonth2 != 0 ? mtg.MtgArmAdjMonth2 : mtg.MtgArmAdjMonth1 != 0 ? mtg.MtgArmAdjMonth1 : 1;
        // Whole intervals only: with MtgArmAdjMonth2 = 25 and an interval of 12, month 36 gives j
        // = 0 and month 37 gives 1. An interval of 0 skips the division and leaves j at 0.
        j = (m - from) / mtg.MtgArmAdjMonth3;
    }
    return mtg.MtgArmAdjPct1 + mtg.MtgArmAdjPct2 + mtg.MtgArmAdjPct3 * j;
}

// The cap is applied last, so it wins over a higher floor: floor 5 and cap 4 give 4. A floor of 0
// still raises a negative rate to 0.
double ApplyMtgArmFloorAndCap(const TMortgage& mtg, double rate) {
    if (rate < mtg.MtgArmFloor)
        rate = mtg.MtgArmFloor;
    if (mtg.MtgArmCap != 0 && rate > mtg.MtgArmCap)
        rate = mtg.MtgArmCap;
    return rate;
}

double GetMtgArmRateAtMonth(const TMortgage& mtg, int m) {
    return ApplyMtgArmFloorAndCap(mtg, mtg.MtgArmIndex + mtg.MtgArmMargin + GetMtgArmAdjustmentAtMonth(mtg, m));
}

double GetSellerInterest(int n, const TcfDataRec& dr) {
    const TMortgage& mtg = dr.cfMtgArr[n];
    switch (mtg.MtgType) {
    case TcfMtgType::NoLoan: return 0;
    case TcfMtgType::FixedFullyAmortized:
    case TcfMtgType::FixedInterestOnly: return mtg.MtgInterest;
    default: break;
    }
    ShowMtgTypeError(mtg.MtgType, QStringLiteral("GetSellerInterest"));
    return MtgTypeIsDefined(mtg.MtgType) ? mtg.MtgInterest : 0;
}

double GetMtgInterestPctAtMonth(int n, const TcfDataRec& dr, int m) {
    if (!AnalTypeIsBuyer(dr.cfAnalType))
        return GetSellerInterest(n, dr);
    return GetBuyerMtgInterestPctAtMonth(n, dr, m);
}

// TMtgLoanCalcState holds one buyer's rate for a whole run of months on this answer; true for a
// type whose rate moves would freeze it at the run's first month.
bool MtgBuyerRateIsConstant(TcfMtgType t) { return !MtgTypeIsArm(t); }

double GetBuyerMtgInterestPctAtMonth(int n, const TcfDataRec& dr, int m) {
    const TMortgage& mtg = dr.cfMtgArr[n];
    if (MtgTypeIsArm(mtg.MtgType)) {
        if (mtg.MtgType == TcfMtgType::InterimArmFixedFirst && MtgMonthInArmFixedPeriod(n, dr, m))
            return mtg.MtgArmFixedYearsRate;
        return GetMtgArmRateAtMonth(mtg, m);
    }
    switch (mtg.MtgType) {
    case TcfMtgType::FixedFullyAmortized:
    case TcfMtgType::FixedInterestOnly:
    case TcfMtgType::FixedInterestOnlyFirst:
    case TcfMtgType::FixedInterestToAccrue:
    case TcfMtgType::FixedInterestOnlyVariable:
    case TcfMtgType::HardMoney:
        return mtg.MtgInterest;
    default:
        return 0;
    }
}
