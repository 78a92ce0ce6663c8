#pragma once
// The interest rate of a mortgage in a month of the projection.

#include "model/data_rec.h"
#include "model/mortgage_record.h"

// The annual rate in percent of mortgage n in month m. Owner analyses:
// GetSellerInterest. Buyer analyses: MtgInterest for the fixed types (the
// variable interest-only loan included) and hard money; the ARM rate for the
// ARM types (the interest-only ARM included); the interim ARM's fixed rate
// through its fixed years, then the ARM rate; 0 for NoLoan and undefined codes.
double GetMtgInterestPctAtMonth(int n, const TcfDataRec& dr, int m);
// GetMtgInterestPctAtMonth of a buyer's analysis (the analysis type not asked).
double GetBuyerMtgInterestPctAtMonth(int n, const TcfDataRec& dr, int m);
// True for the types whose buyer's rate GetBuyerMtgInterestPctAtMonth gives the
// same in every month (the fixed types, hard money, NoLoan, undefined codes);
// false for the ARM types, whose rate follows the month.
bool MtgBuyerRateIsConstant(TcfMtgType t);
// The rate of an owner's loan: MtgInterest (0 for NoLoan). A type other than
// FixedFullyAmortized, FixedInterestOnly and NoLoan is reported through
// ShowMtgTypeError (once per calculation); an undefined code gives 0.
double GetSellerInterest(int n, const TcfDataRec& dr);
// MtgArmIndex + MtgArmMargin + the adjustment of month m, within floor and cap.
double GetMtgArmRateAtMonth(const TMortgage& mtg, int m);
// 0 before MtgArmAdjMonth1; MtgArmAdjPct1 before MtgArmAdjMonth2; then
// MtgArmAdjPct1 + MtgArmAdjPct2 + MtgArmAdjPct3 for every MtgArmAdjMonth3
// months since the last given adjustment month.
double GetMtgArmAdjustmentAtMonth(const TMortgage& mtg, int m);
// Raised to MtgArmFloor when below it, then lowered to a non-zero MtgArmCap.
double ApplyMtgArmFloorAndCap(const TMortgage& mtg, double rate);
