/*
 * Works out the money, term and validity figures of a property's two loans from the record each
 * time they are asked for. The setters keep the stored fields consistent. From these and the price
 * come the down payment and the base loan, then points, insurance and financed costs as shares of
 * it, and last the full loan amount and its ratio to the market price. The validity check sits on
 * top of these getters, and the "Counted" getters let a loan's figures through only when that
 * check passes. A stored base loan wins over the down payment, so code that changes a down payment
 * or price must bring the base loan up to date as well.
 */
#include "model/mortgage_amounts.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/text_prims.h"
#include "model/desc_amount.h"
#include "model/engine_messages.h"
#include "model/mortgage_rates.h"

#include <algorithm>
#include <array>

namespace {

using T = TcfMtgType;

bool isBuyer(const TcfDataRec& dr) { return AnalTypeIsBuyer(dr.cfAnalType); }

// The number is used directly as the array index, so loan 1 is in slot 1 and loan 2 in slot 2.
// There is no range check here: callers pass 1 or 2, or test the number first as
// MtgCountsInFigures does.
const TMortgage& mtgOf(int n, const TcfDataRec& dr) { return dr.cfMtgArr[n]; }

// Dollars when not zero, else that percent of the base (rounded).
double pairDollars(double dollars, double pct, double base) {
    // Zero dollars means "not entered", so a stored 0 falls through to the percent. The dollars
    // come back as stored, and only the percent path rounds.
    return !maIsZero(dollars) ? dollars : maPctOfAmount(base, pct);
}

// The percent when not zero, else the dollars as a percent of the base.
double pairPct(double dollars, double pct, double base) {
    // With no percent stored, 20,000 dollars on a base of 200,000 gives 10.
    return !maIsZero(pct) ? pct : maPercentOf(dollars, base);
}

}  // namespace

// ---------------------------------------------------------------------------
// Record upkeep

void InitMtg(TMortgage& mtg) { mtg = TMortgage{}; }

void ClearMtgKeepIDs(TMortgage& mtg) {
    TMortgage cleared;
    // Whatever is not copied back here is lost, so a new identifying field of the record has to be
    // added to this list.
    cleared.mtID = mtg.mtID;
    cleared.MtgNum = mtg.MtgNum;
    cleared.mtTbl1ID = mtg.mtTbl1ID;
    mtg = cleared;
}

void ClearMtgsInDR(TcfDataRec& dr) {
    ClearMtgKeepIDs(dr.cfMtgArr[1]);
    ClearMtgKeepIDs(dr.cfMtgArr[2]);
}

void ClearMtgKeepType(TMortgage& mtg) {
    // The type has to be read before the clearing, which resets it along with the loan data.
    const TcfMtgType type = mtg.MtgType;
    ClearMtgKeepIDs(mtg);
    mtg.MtgType = type;
}

bool Set100PctDown(TcfDataRec& dr) {
    // The amounts are judged while the record is still unchanged; once the loans are cleared there
    // would be nothing left to ask about.
    if (!MtgLoanAmountsAllZero(dr)) {
        const int answer = engAskDlg(QStringLiteral("100% Down Payment"),
                                     QStringLiteral("If you select 100% Down Payment;all existing mortgages will be cleared."),
                                     QStringList{QStringLiteral("Use 100% Down Payment"), QStringLiteral("&Cancel")}, 2,
                                     true);
        // Only the first button goes on. Any other answer leaves the loans and the flag as they
        // were.
        if (answer != 1)
            return false;
    }
    // This wipes the stored down payments too. From here on the flag alone carries the down
    // payment, which GetMtgDownPmtDollar reports as the whole price on loan 1.
    ClearMtgsInDR(dr);
    dr.cf100PctDown = true;
    return true;
}

namespace {

// A pair setter: stores one member and zeroes the other.
void putPair(double& member, double& other, double value) {
    // Zeroing the partner keeps at most one of the two set. Without it, old dollars would go on
    // hiding a newly entered percent, since the readers look at the dollars first. Storing 0
    // leaves the pair empty.
    member = value;
    other = 0;
}

}  // namespace

void PutMtgLoanAmountNotInclude(TMortgage& mtg, double value) { mtg.MtgLoanAmountNotInclude = value; }

void PutMtgBaseLoanFromDownPmt(TMortgage& mtg, const TcfDataRec& dr) {
    const double price = GetAcquirePriceFromDRDbl(dr);
    // The same order of choice as in GetMtgDownPmtDollar: flag, dollars, percent. A price of
    // 300,000 with 20 percent down stores 240,000; with neither dollars nor percent the whole
    // price is stored.
    if (dr.cf100PctDown)
        mtg.MtgLoanAmountNotInclude = 0;
    else if (!maIsZero(mtg.MtgDownPmtDollar))
        mtg.MtgLoanAmountNotInclude = price - mtg.MtgDownPmtDollar;
    else
        mtg.MtgLoanAmountNotInclude = price - mtg.MtgDownPmtPct / 100.0 * price;
}
void PutMtgInterest(TMortgage& mtg, double value) { mtg.MtgInterest = value; }
void PutMtgInterestInDR(int n, TcfDataRec& dr, double value) { PutMtgInterest(dr.cfMtgArr[n], value); }
void PutMtgAmortPeriod(TMortgage& mtg, double value) { mtg.MtgAmortPeriod = value; }
void PutMtgAmortPeriodInDR(int n, TcfDataRec& dr, double value) { PutMtgAmortPeriod(dr.cfMtgArr[n], value); }
void PutMtgTerm(TMortgage& mtg, double value) { mtg.MtgTerm = value; }
void PutMtgExtraPayment(TMortgage& mtg, double value) { mtg.MtgExtraPayment = value; }

// The down payment setters leave MtgLoanAmountNotInclude alone. As a stored amount there takes
// precedence, the base loan does not follow the new down payment until PutMtgBaseLoanFromDownPmt
// is called.
void PutMtgDownPmtPct(TMortgage& mtg, double value) { putPair(mtg.MtgDownPmtPct, mtg.MtgDownPmtDollar, value); }
void PutMtgDownPmtPctInDR(int n, TcfDataRec& dr, double value) { PutMtgDownPmtPct(dr.cfMtgArr[n], value); }
void PutMtgDownPmtDollar(TMortgage& mtg, double value) { putPair(mtg.MtgDownPmtDollar, mtg.MtgDownPmtPct, value); }
void PutMtgClosingCostsPct(TMortgage& mtg, double value) { putPair(mtg.MtgClosingCostsPct, mtg.MtgClosingCostsDollar, value); }
void PutMtgClosingCostsDollar(TMortgage& mtg, double value) { putPair(mtg.MtgClosingCostsDollar, mtg.MtgClosingCostsPct, value); }
void PutMtgClosingCostsDollarInDR(int n, TcfDataRec& dr, double value) {
    PutMtgClosingCostsDollar(dr.cfMtgArr[n], value);
}
void PutMtgPointsPct(TMortgage& mtg, double value) { putPair(mtg.MtgPointsPct, mtg.MtgPointsDollar, value); }
void PutMtgPointsDollar(TMortgage& mtg, double value) { putPair(mtg.MtgPointsDollar, mtg.MtgPointsPct, value); }
void PutMtgPMIUpFrontPct(TMortgage& mtg, double value) { putPair(mtg.MtgPMIUpFrontPct, mtg.MtgPMIUpFrontDollar, value); }
void PutMtgPMIUpFrontDollar(TMortgage& mtg, double value) { putPair(mtg.MtgPMIUpFrontDollar, mtg.MtgPMIUpFrontPct, value); }
void PutMtgPMIMonthlyPct(TMortgage& mtg, double value) { putPair(mtg.MtgPMIMonthlyPct, mtg.MtgPMIMonthlyDollar, value); }
void PutMtgPMIMonthlyDollar(TMortgage& mtg, double value) { putPair(mtg.MtgPMIMonthlyDollar, mtg.MtgPMIMonthlyPct, value); }

double AmountLessPct(double a, double b) { return a * (100 - b) / 100; }

bool MtgPointsRateTermBlank(const TMortgage& mtg) {
    // One test of the sum stands for four separate tests as long as none of the four values is
    // negative.
    return maIsZero(mtg.MtgPointsPct + mtg.MtgInterest + mtg.MtgAmortPeriod + mtg.MtgTerm);
}

// ---------------------------------------------------------------------------
// Type texts

QString GetMtgTypeStr(TcfMtgType t) { return stTrimLeadingDigits(MtgTypeStoredLongStr(t)); }

QString GetMtgTypeStrNoLoanIfBlank(TcfMtgType t) {
    const QString s = GetMtgTypeStr(t);
    return stBlank(s) ? QStringLiteral("No Loan") : s;
}

QString GetMtgTypeShortStr(TcfMtgType t) { return stTrimLeadingDigits(MtgTypeStoredShortStr(t)); }

QString GetMtgTypeShortStrFromDR(int n, const TcfDataRec& dr) { return GetMtgTypeShortStr(mtgOf(n, dr).MtgType); }

std::optional<TcfMtgType> TryGetMtgTypeFromStr(const QString& text) {
    // The first match wins. A new loan type has to be listed here, and the array size raised,
    // before its text can be recognised.
    static constexpr std::array<T, 14> order = {T::NoLoan,
                                                T::FixedFullyAmortized,
                                                T::HardMoney,
                                                T::FixedInterestOnly,
                                                T::FixedInterestOnlyVariable,
                                                T::FixedInterestOnlyFirst,
                                                T::FixedInterestToAccrue,
                                                T::ArmFullyAmortized,
                                                T::ArmInterestOnly,
                                                T::OptionArmMinPayment,
                                                T::InterimArmFixedFirst,
                                                T::InterimArmInterestOnlyFirst,
                                                T::ArmHeloc,
                                                T::ArmMTA};
    // Both sides lose their leading digits before they are compared, so a text matches with or
    // without its number, whatever that number is.
    const QString wanted = stTrimLeadingDigits(text);
    for (T t : order)
        if (stSameTrim(wanted, stTrimLeadingDigits(MtgTypeStoredLongStr(t))))
            return t;
    return std::nullopt;
}

TcfMtgType GetMtgTypeFromStr(const QString& text) {
    // An unknown text cannot be told from a real FixedFullyAmortized here; callers that need the
    // difference use TryGetMtgTypeFromStr.
    return TryGetMtgTypeFromStr(text).value_or(T::FixedFullyAmortized);
}

TcfMtgType GetMtgTypeFromDR(int n, const TcfDataRec& dr) {
    // The test comes before the array access, so a wrong number never becomes an index.
    if (n != 1 && n != 2) {
        engAssert(false, QStringLiteral("GetMtgTypeFromDR, MtgNum = %1").arg(n));
        return T::NoLoan;
    }
    return dr.cfMtgArr[n].MtgType;
}

void ShowMtgTypeError(TcfMtgType t, const QString& routineName) {
    engErrorMsg(QStringLiteral("ShowMtgTypeError: %1, MtgType = %2").arg(routineName).arg(MtgTypeCode(t)));
}

// ---------------------------------------------------------------------------
// Amounts

double GetMtgDownPmtDollar(int n, const TMortgage& mtg, const TcfDataRec& dr) {
    const double price = GetAcquirePriceFromDRDbl(dr);
    // The whole price is put on loan 1 and nothing on loan 2, so that GetTotalDownPmt counts the
    // price once.
    if (dr.cf100PctDown)
        return n == 1 ? price : 0;
    if (!maIsZero(mtg.MtgDownPmtDollar))
        return maRoundDollars(mtg.MtgDownPmtDollar);
    return maPctOfAmount(price, mtg.MtgDownPmtPct);
}

double GetMtgDownPmtDollarFromDR(int n, const TcfDataRec& dr) { return GetMtgDownPmtDollar(n, mtgOf(n, dr), dr); }

double GetMtgDownPmtPctFromDR(int n, const TcfDataRec& dr) {
    if (dr.cf100PctDown)
        return 0;
    const TMortgage& m = mtgOf(n, dr);
    return pairPct(m.MtgDownPmtDollar, m.MtgDownPmtPct, GetAcquirePriceFromDRDbl(dr));
}

double GetTotalDownPmt(const TcfDataRec& dr) { return GetMtgDownPmtDollarFromDR(1, dr) + GetMtgDownPmtDollarFromDR(2, dr); }

int CountMtgsWithDownPmt(const TcfDataRec& dr) {
    // Each test turns into 0 or 1, so the result is 0 to 2. With the 100 percent flag set it is 1,
    // or 0 when the price is zero.
    return int(!maIsZero(GetMtgDownPmtDollarFromDR(1, dr))) + int(!maIsZero(GetMtgDownPmtDollarFromDR(2, dr)));
}

double GetMtgBaseLoanAmount(int n, const TMortgage& mtg, const TcfDataRec& dr) {
    // Tested first, so that amounts still stored on a row without a loan do not count.
    if (mtg.MtgType == T::NoLoan)
        return 0;
    if (isBuyer(dr)) {
        // A stored amount is returned as it is, without a look at price or down payment.
        if (!maIsZero(mtg.MtgLoanAmountNotInclude))
            return mtg.MtgLoanAmountNotInclude;
        // A second loan is the amount the user typed: without one (and without
        // a down payment of its own) it is no loan, not the whole price again.
        if (n == 2 && maIsZero(mtg.MtgDownPmtDollar) && maIsZero(mtg.MtgDownPmtPct))
            return 0;
        // The down payment must never be derived from the base loan, or the two routines would
        // call each other without end. At 300,000 with 20 percent down, 60,000 comes off and
        // 240,000 is left.
        return GetAcquirePriceFromDRDbl(dr) - GetMtgDownPmtDollar(n, mtg, dr);
    }
    // For an owner the price and the down payment play no part.
    return mtg.MtgSellerRefinanced ? mtg.MtgSellerRefiLoanAmount : mtg.MtgSellerLoanBalance;
}

double GetMtgBaseLoanAmountFromDR(int n, const TcfDataRec& dr) { return GetMtgBaseLoanAmount(n, mtgOf(n, dr), dr); }

double GetMtgClosingCostsDollar(const TMortgage& mtg, const TcfDataRec& dr) {
    // This is the full cost whether or not it is financed; GetMtgFinancedClosingCostsFromDR is the
    // one that looks at the include flag. The base is the acquire price, not the loan.
    if (!maIsZero(mtg.MtgClosingCostsDollar))
        return maRoundDollars(mtg.MtgClosingCostsDollar);
    return maPctOfAmount(GetAcquirePriceFromDRDbl(dr), mtg.MtgClosingCostsPct);
}

double GetMtgClosingCostsDollarFromDR(int n, const TcfDataRec& dr) { return GetMtgClosingCostsDollar(mtgOf(n, dr), dr); }

double GetMtgClosingCostsPctFromDR(int n, const TcfDataRec& dr) {
    const TMortgage& m = mtgOf(n, dr);
    return pairPct(m.MtgClosingCostsDollar, m.MtgClosingCostsPct, GetAcquirePriceFromDRDbl(dr));
}

double GetTotalClosingCostsDollar(const TcfDataRec& dr) {
    return GetMtgClosingCostsDollarFromDR(1, dr) + GetMtgClosingCostsDollarFromDR(2, dr);
}

double GetMtgPointsDollar(int n, const TMortgage& mtg, const TcfDataRec& dr) {
    // Points are taken of the base loan, before any financed costs. Financing the points therefore
    // does not raise the points themselves: 2 percent of 240,000 is 4,800 either way.
    return pairDollars(mtg.MtgPointsDollar, mtg.MtgPointsPct, GetMtgBaseLoanAmount(n, mtg, dr));
}

double GetMtgPointsDollarFromDR(int n, const TcfDataRec& dr) { return GetMtgPointsDollar(n, mtgOf(n, dr), dr); }

double GetMtgPointsPctFromDR(int n, const TcfDataRec& dr) {
    const TMortgage& m = mtgOf(n, dr);
    return pairPct(m.MtgPointsDollar, m.MtgPointsPct, GetMtgBaseLoanAmountFromDR(n, dr));
}

double GetTotalPointsDollar(const TcfDataRec& dr) { return GetMtgPointsDollarFromDR(1, dr) + GetMtgPointsDollarFromDR(2, dr); }

bool GetMtgClosingCostsIncludeFromDR(int n, const TcfDataRec& dr) { return mtgOf(n, dr).MtgClosingCostsInclude; }
bool GetMtgPointsIncludeFromDR(int n, const TcfDataRec& dr) { return mtgOf(n, dr).MtgPointsInclude; }
double GetMtgFinancedRehabCostsFromDR(int n, const TcfDataRec& dr) { return mtgOf(n, dr).MtgFinancedRehabCosts; }

double GetMtgFinancedRehabCountedFromDR(int n, const TcfDataRec& dr) {
    if (n != 1 || mtgOf(1, dr).MtgType == T::NoLoan)
        return 0;
    // The floor of 0 also guards the clamp below, whose upper bound must not be less than its
    // lower one; a negative list total would break that.
    const double rehab = std::max(daSumRecArr(dr.ffRehabRecArr), 0.0);
    // With 30,000 stored and 20,000 on the rehab list, 20,000 counts; with an empty list nothing
    // does.
    return std::clamp(mtgOf(1, dr).MtgFinancedRehabCosts, 0.0, rehab);
}

QString FinancedRehabExceedsRehabProblem(const TcfDataRec& dr) {
    const TMortgage& m = mtgOf(1, dr);
    if (!isBuyer(dr) || m.MtgType == T::NoLoan)
        return {};
    const double financed = m.MtgFinancedRehabCosts;
    const double rehab = std::max(daSumRecArr(dr.ffRehabRecArr), 0.0);
    // The half-cent margin keeps rounding noise in the sums from raising the message.
    if (financed <= rehab + 0.005)
        return {};
    // The two-argument form of arg fills both %2 places in a single pass, so the second amount is
    // given only once.
    return QStringLiteral("Mortgage 1 finances rehab costs of %1, more than the %2 of the estimated rehab costs. The "
                          "figures count %2 of it until the financed rehab costs or the rehab list are corrected.")
        .arg(stDTM2Nb(financed), stDTM2Nb(rehab));
}

double GetMtgFinancedClosingCostsFromDR(int n, const TcfDataRec& dr) {
    const TMortgage& m = mtgOf(n, dr);
    if (!m.MtgClosingCostsInclude)
        return 0;
    // Entered dollars are not rounded here, unlike in GetMtgClosingCostsDollar;
    // GetMtgLoanAmountFromDR rounds once, after adding everything up.
    return pairDollars(m.MtgClosingCostsDollar, m.MtgClosingCostsPct, GetAcquirePriceFromDRDbl(dr));
}

double GetMtgFinancedPointsFromDR(int n, const TcfDataRec& dr) {
    return mtgOf(n, dr).MtgPointsInclude ? GetMtgPointsDollarFromDR(n, dr) : 0;
}

namespace {

enum class PmiPair { UpFront, Monthly };

// One figure of a mortgage-insurance pair: 0 unless the loan allows insurance;
// the percents are of the base loan amount.
double pmiFigure(int n, const TcfDataRec& dr, PmiPair pair, bool wantDollars) {
    const TMortgage& m = mtgOf(n, dr);
    // Insurance figures may stay stored on a loan whose type does not allow them. This test keeps
    // them out without erasing them.
    if (!MtgTypeAllowsPMI(m.MtgType))
        return 0;
    const double dollars = pair == PmiPair::UpFront ? m.MtgPMIUpFrontDollar : m.MtgPMIMonthlyDollar;
    const double pct = pair == PmiPair::UpFront ? m.MtgPMIUpFrontPct : m.MtgPMIMonthlyPct;
    const double base = GetMtgBaseLoanAmountFromDR(n, dr);
    // Both percents apply to the whole base loan, and the monthly one is not divided by 12: 0.05
    // percent of 200,000 is 100.
    return wantDollars ? pairDollars(dollars, pct, base) : pairPct(dollars, pct, base);
}

}  // namespace

double GetMtgPMIUpFrontDollarFromDR(int n, const TcfDataRec& dr) { return pmiFigure(n, dr, PmiPair::UpFront, true); }
double GetMtgPMIUpFrontPctFromDR(int n, const TcfDataRec& dr) { return pmiFigure(n, dr, PmiPair::UpFront, false); }
double GetMtgPMIMonthlyDollarFromDR(int n, const TcfDataRec& dr) { return pmiFigure(n, dr, PmiPair::Monthly, true); }
double GetMtgPMIMonthlyPctFromDR(int n, const TcfDataRec& dr) { return pmiFigure(n, dr, PmiPair::Monthly, false); }

double GetMtgPMIMonthlyPctIfAllowed(int n, const TcfDataRec& dr) {
    const TMortgage& m = mtgOf(n, dr);
    // No conversion is made here: insurance stored in dollars gives 0, where
    // GetMtgPMIMonthlyPctFromDR would turn it into a percent.
    return MtgTypeAllowsPMI(m.MtgType) ? m.MtgPMIMonthlyPct : 0;
}

double GetTotalPMIUpFrontDollar(const TcfDataRec& dr) {
    return GetMtgPMIUpFrontDollarFromDR(1, dr) + GetMtgPMIUpFrontDollarFromDR(2, dr);
}

double GetMtgLoanAmountFromDR(int n, const TcfDataRec& dr) {
    const double base = GetMtgBaseLoanAmountFromDR(n, dr);
    // An owner's balance is returned unrounded and with nothing added.
    if (!isBuyer(dr))
        return base;
    // Each part is worked out from the price, the base loan or a stored amount, never from the
    // running total, so the order of adding does not matter. For loan 1, a base of 240,000 with
    // 6,000 closing costs, 4,800 points, 2,400 insurance and 10,000 rehab gives 263,200.
    double amount = base + GetMtgFinancedClosingCostsFromDR(n, dr) + GetMtgFinancedPointsFromDR(n, dr);
    if (n == 1)
        amount += GetMtgPMIUpFrontDollarFromDR(n, dr) + GetMtgFinancedRehabCountedFromDR(n, dr);
    return maRoundDollars(amount);
}

// Incomplete loans are included here; GetCountedTotalLoanAmount leaves them out.
double GetTotalLoanAmount(const TcfDataRec& dr) { return GetMtgLoanAmountFromDR(1, dr) + GetMtgLoanAmountFromDR(2, dr); }

bool MtgLoanAmountsAllZero(const TcfDataRec& dr) {
    return maIsZero(GetMtgLoanAmountFromDR(1, dr)) && maIsZero(GetMtgLoanAmountFromDR(2, dr));
}

double GetMtgLTVFromDR(int n, const TcfDataRec& dr) {
    // The market price is the base here, while down payment and closing costs use the acquire
    // price. A loan of 240,000 on a market price of 320,000 gives 75.
    return maPercentOf(GetMtgLoanAmountFromDR(n, dr), GetMarketPriceFromDRDbl(dr));
}

double GetMtgFullyIndexedRate(const TMortgage& mtg) { return mtg.MtgArmIndex + mtg.MtgArmMargin; }

double GetMtgFullyIndexedRateFromDR(int n, const TcfDataRec& dr) { return GetMtgFullyIndexedRate(mtgOf(n, dr)); }

double GetClosingCostsForSellerMtg(int n, const TcfDataRec& dr) { return GetMtgPointsDollarFromDR(n, dr); }

double GetSellerMtgLoanDate(int n, const TcfDataRec& dr) {
    const TMortgage& m = mtgOf(n, dr);
    return m.MtgSellerRefinanced ? m.MtgSellerRefiLoanDate : dr.cfSellerPurchaseDate;
}

// ---------------------------------------------------------------------------
// Term, amortization and counts

double GetMtgTermFromDR(int n, const TcfDataRec& dr) {
    const TMortgage& m = mtgOf(n, dr);
    return m.MtgType == T::NoLoan ? 0 : m.MtgTerm;
}

double GetMaxMtgTermFromDR(const TcfDataRec& dr) {
    const double t = std::max(dr.cfMtgArr[1].MtgTerm, dr.cfMtgArr[2].MtgTerm);
    return maIsZero(dr.cfMtgArr[1].MtgTerm) && maIsZero(dr.cfMtgArr[2].MtgTerm) ? 30 : t;
}

// Part months are dropped: 2.5 years give 30 months, while 0.05 years give 0 and so pass for a
// blank term.
int GetMtgTermMonths(int n, const TcfDataRec& dr) { return maSafeTrunc(mtgOf(n, dr).MtgTerm * 12); }

bool MtgTermIsBlank(int n, const TcfDataRec& dr) { return GetMtgTermMonths(n, dr) == 0; }
// For a term of 30 months, month 29 is before the term, 30 is the term month, 31 is both after and
// past it, and 32 is only past it. With a blank term all four tests are false from month 1 on.
bool MtgMonthIsBeforeTerm(int n, const TcfDataRec& dr, int m) { return m < GetMtgTermMonths(n, dr); }

bool MtgMonthIsTermMonth(int n, const TcfDataRec& dr, int m) {
    const int t = GetMtgTermMonths(n, dr);
    // Without the test for a positive term, month 0 would pass for the due month of a loan that
    // has no term. The two routines below need it for the same reason.
    return t > 0 && m == t;
}

bool MtgMonthIsAfterTermMonth(int n, const TcfDataRec& dr, int m) {
    const int t = GetMtgTermMonths(n, dr);
    return t > 0 && m == t + 1;
}

bool MtgMonthIsPastTerm(int n, const TcfDataRec& dr, int m) {
    const int t = GetMtgTermMonths(n, dr);
    return t > 0 && m > t;
}

double GetMtgAmortPeriodFromDR(int n, const TcfDataRec& dr) {
    const TMortgage& m = mtgOf(n, dr);
    // A period stored on a type not listed here is ignored. A new amortizing type has to be added
    // here, in scheduleOf and in thirdCheckOf, since each keeps its own list.
    switch (m.MtgType) {
    case T::FixedFullyAmortized:
    case T::FixedInterestOnlyFirst:
    case T::FixedInterestToAccrue:
    case T::ArmFullyAmortized:
    case T::OptionArmMinPayment:
    case T::InterimArmFixedFirst:
    case T::InterimArmInterestOnlyFirst:
    case T::ArmHeloc:
    case T::ArmMTA:
    case T::HardMoney:
        return m.MtgAmortPeriod;
    default:
        return 0;
    }
}

int GetMtgAmortMonths(int n, const TcfDataRec& dr) { return maSafeTrunc(GetMtgAmortPeriodFromDR(n, dr) * 12); }

int GetMtgInterestOnlyMonths(int n, const TcfDataRec& dr) { return std::max(mtgOf(n, dr).MtgInterestOnlyMonths, 1); }

// The type is not looked at, and because of the minimum of 1, month 1 passes for every loan. Ask
// this only for a type that has an interest-only period.
bool MtgMonthIsInterestOnly(int n, const TcfDataRec& dr, int m) { return m <= GetMtgInterestOnlyMonths(n, dr); }

int GetMtgArmFixedYears(int n, const TcfDataRec& dr) { return std::max(mtgOf(n, dr).MtgArmFixedYears, 1); }

// Five fixed years cover months 1 to 60, the last one included. As above, the caller has to know
// that the type has such a period.
bool MtgMonthInArmFixedPeriod(int n, const TcfDataRec& dr, int m) { return m <= GetMtgArmFixedYears(n, dr) * 12; }

namespace {

enum class Schedule { Level, InterestOnlyFirst, None };

// Sorts the types by how their payments run. Pure interest-only loans and NoLoan end up as None,
// which has no amortization months.
Schedule scheduleOf(TcfMtgType t) {
    switch (t) {
    case T::FixedFullyAmortized:
    case T::FixedInterestToAccrue:
    case T::ArmFullyAmortized:
    case T::OptionArmMinPayment:
    case T::InterimArmFixedFirst:
    case T::ArmMTA:
    case T::HardMoney:
        return Schedule::Level;
    case T::FixedInterestOnlyFirst:
    case T::InterimArmInterestOnlyFirst:
    case T::ArmHeloc:
        return Schedule::InterestOnlyFirst;
    default:
        return Schedule::None;
    }
}

}  // namespace

TMtgScheduleShape GetMtgScheduleShape(int n, const TcfDataRec& dr) {
    TMtgScheduleShape shape;
    shape.buyer = isBuyer(dr);
    switch (scheduleOf(mtgOf(n, dr).MtgType)) {
    case Schedule::Level: shape.kind = TMtgScheduleShape::Kind::Level; break;
    case Schedule::InterestOnlyFirst: shape.kind = TMtgScheduleShape::Kind::InterestOnlyFirst; break;
    case Schedule::None: shape.kind = TMtgScheduleShape::Kind::None; break;
    }
    // For None the months stay at the 0 they start with.
    if (shape.kind != TMtgScheduleShape::Kind::None)
        shape.amortMonths = GetMtgAmortMonths(n, dr);
    // An owner's existing loan starts the projection at its current balance
    // with its remaining term: it is paid at the scheduled payment, the
    // balance amortized over the months left, not over the whole period again.
    if (!shape.buyer && shape.kind == TMtgScheduleShape::Kind::Level && !mtgOf(n, dr).MtgSellerRefinanced) {
        // With a 360-month period and 264 months of term left, the payment is figured over 264. A
        // blank term, or one at least as long as the period, changes nothing. Only the Level kind
        // is shortened this way.
        const int termMonths = GetMtgTermMonths(n, dr);
        if (termMonths > 0 && termMonths < shape.amortMonths)
            shape.amortMonths = termMonths;
    }
    if (shape.kind == TMtgScheduleShape::Kind::InterestOnlyFirst)
        shape.interestOnlyMonths = GetMtgInterestOnlyMonths(n, dr);
    return shape;
}

int TMtgScheduleShape::AmortMonthsAtMonth(int m) const {
    switch (kind) {
    case Kind::Level: return amortMonths;
    // The switch comes in the last interest-only month, not the one after it. With 360 and 60
    // months, month 59 gives 360 and month 60 gives 300.
    case Kind::InterestOnlyFirst: return m >= interestOnlyMonths ? amortMonths - interestOnlyMonths : amortMonths;
    case Kind::None: break;
    }
    return 0;
}

int TMtgScheduleShape::PaymentNumber(int m) const {
    // An owner's payments are numbered by the month itself for every kind, without setting back
    // the count after an interest-only period.
    if (!buyer)
        return m;
    switch (kind) {
    case Kind::Level: return m;
    // With 60 interest-only months, month 60 gives 0 and month 61 gives 1, the first level
    // payment. This must change over in the same month as AmortMonthsAtMonth, so that number and
    // period belong together.
    case Kind::InterestOnlyFirst: return m >= interestOnlyMonths ? m - interestOnlyMonths : m;
    case Kind::None: break;
    }
    return 0;
}

int GetMtgAmortMonthsAtMonth(int n, const TcfDataRec& dr, int m) { return GetMtgScheduleShape(n, dr).AmortMonthsAtMonth(m); }

int GetMtgPaymentNumber(int n, const TcfDataRec& dr, int m) { return GetMtgScheduleShape(n, dr).PaymentNumber(m); }

double GetMtgExtraPaymentFromDR(int n, const TcfDataRec& dr) { return mtgOf(n, dr).MtgExtraPayment; }

// A plain product: 100 a month over 24 months gives 2,400. It is not limited to what is still
// owed.
double GetMtgExtraPaymentsThroughMonth(int k, int n, const TcfDataRec& dr) { return k * mtgOf(n, dr).MtgExtraPayment; }

// ---------------------------------------------------------------------------
// Validity

bool MtgDataValid(int n, const TcfDataRec& dr, bool quiet) {
    if (isBuyer(dr))
        return BuyerMtgDataValid(n, dr, quiet);
    // NoLoan needs no test of its own, as its base loan amount is already 0. Rate and term are not
    // checked for an owner.
    return !maIsZero(GetMtgBaseLoanAmountFromDR(n, dr));
}

bool MtgDataValidNoMsg(int n, const TcfDataRec& dr) { return MtgDataValid(n, dr, true); }
bool MtgDataValidShowMsg(int n, const TcfDataRec& dr) { return MtgDataValid(n, dr, false); }

namespace {

enum class ThirdCheck { AmortPeriod, InterestRate };

// The type whose checks a loan type follows; nullopt for a type that no buyer
// loan can have (NoLoan, undefined codes).
std::optional<ThirdCheck> thirdCheckOf(TcfMtgType t) {
    switch (t) {
    case T::FixedFullyAmortized:
    case T::FixedInterestOnlyFirst:
    case T::ArmFullyAmortized:
    case T::OptionArmMinPayment:
    case T::InterimArmFixedFirst:
    case T::InterimArmInterestOnlyFirst:
    case T::ArmHeloc:  // as the interest-only-first interim ARM
    case T::ArmMTA:    // as the option ARM
    case T::HardMoney:
        return ThirdCheck::AmortPeriod;
    case T::FixedInterestOnly:
    case T::FixedInterestToAccrue:
    case T::ArmInterestOnly:
    case T::FixedInterestOnlyVariable:  // as the fixed interest-only loan
        // FixedInterestToAccrue is checked for its rate although it also has an amortization
        // period, so a valid loan of this type may still have 0 amortization months.
        return ThirdCheck::InterestRate;
    default:
        // A type left out of both lists makes a buyer's loan invalid.
        return std::nullopt;
    }
}

}  // namespace

namespace {

enum class BuyerCheck { Valid, NoLoan, InvalidType, Missing };

struct BuyerCheckResult {
    BuyerCheck result = BuyerCheck::Valid;
    // Set only with Missing, and null otherwise. It points to a string literal, so the result can
    // be copied and kept freely.
    const char* missing = nullptr;  // the first missing item's text
};

BuyerCheckResult checkBuyerMtg(int n, const TcfDataRec& dr) {
    const TcfMtgType type = mtgOf(n, dr).MtgType;
    if (type == T::NoLoan)
        return {BuyerCheck::NoLoan};
    const std::optional<ThirdCheck> third = thirdCheckOf(type);
    // This has to come before the checks below, which read the value of third without testing it
    // again.
    if (!third)
        return {BuyerCheck::InvalidType};
    const auto missing = [](const char* text) { return BuyerCheckResult{BuyerCheck::Missing, text}; };
    // The computed amount is tested, not the stored field. A percent down payment therefore also
    // counts as missing while the price is zero, and the 100 percent flag satisfies the check when
    // there is a price.
    if (n == 1 && maIsZero(GetMtgDownPmtDollarFromDR(1, dr)))
        return missing("Down Payment is missing");
    // Loan 2 may go without a down payment of its own, so its amount is what has to be there.
    if (n == 2 && maIsZero(GetMtgBaseLoanAmountFromDR(2, dr)))
        return missing("Loan Amount is missing");
    if (*third == ThirdCheck::AmortPeriod && maIsZero(GetMtgAmortPeriodFromDR(n, dr)))
        return missing("Amortization Period is missing");
    if (*third == ThirdCheck::InterestRate && maIsZero(GetMtgInterestPctAtMonth(n, dr, 1)))
        return missing("Interest Rate is missing");
    if (maIsZero(GetMtgTermFromDR(n, dr)))
        return missing("Term (Due Date) is missing");
    return {};
}

}  // namespace

bool BuyerMtgDataValid(int n, const TcfDataRec& dr, bool quiet) {
    const BuyerCheckResult check = checkBuyerMtg(n, dr);
    switch (check.result) {
    case BuyerCheck::Valid: return true;
    case BuyerCheck::NoLoan: return false;
    case BuyerCheck::InvalidType:
        if (!quiet)
            engErrorMsg(QStringLiteral("prMtg.m, BuyerMtgDataValid, InvalidMtgType"));
        return false;
    case BuyerCheck::Missing:
        if (!quiet)
            engInfoNoBeep(QString::fromLatin1(check.missing));
        return false;
    }
    return false;
}

QString MtgDataMissingText(int n, const TcfDataRec& dr) {
    if (!isBuyer(dr) || (n != 1 && n != 2))
        return {};
    const BuyerCheckResult check = checkBuyerMtg(n, dr);
    // An empty text does not prove that the loan is valid: NoLoan and an invalid type give one
    // too.
    return check.result == BuyerCheck::Missing ? QString::fromLatin1(check.missing) : QString();
}

QString IncompleteLoansProblem(const TcfDataRec& dr) {
    QStringList texts;
    for (int n = 1; n <= 2; ++n) {
        // A row that holds no loan data at all is no loan to speak of.
        const TMortgage& m = mtgOf(n, dr);
        if (MtgPointsRateTermBlank(m) && maIsZero(m.MtgLoanAmountNotInclude) && maIsZero(m.MtgDownPmtPct) &&
            maIsZero(m.MtgDownPmtDollar))
            continue;
        // The texts do not name the loan, so when both loans lack the same item it is told once.
        if (const QString text = MtgDataMissingText(n, dr); !text.isEmpty() && !texts.contains(text))
            texts << text;
    }
    return texts.join(QLatin1Char(';'));
}

// The number is tested first, so that a wrong one gives false before anything is read from the
// array. The check is the quiet one, so no dialog appears while figures are computed.
bool MtgCountsInFigures(int n, const TcfDataRec& dr) { return (n == 1 || n == 2) && MtgDataValidNoMsg(n, dr); }

double GetCountedMtgLoanAmountFromDR(int n, const TcfDataRec& dr) {
    return MtgCountsInFigures(n, dr) ? GetMtgLoanAmountFromDR(n, dr) : 0.0;
}

double GetCountedTotalLoanAmount(const TcfDataRec& dr) {
    // With a complete loan of 240,000 and a second one of 40,000 that has no term, this gives
    // 240,000, where GetTotalLoanAmount gives 280,000.
    return GetCountedMtgLoanAmountFromDR(1, dr) + GetCountedMtgLoanAmountFromDR(2, dr);
}

double GetCountedMtgPointsDollarFromDR(int n, const TcfDataRec& dr) {
    return MtgCountsInFigures(n, dr) ? GetMtgPointsDollarFromDR(n, dr) : 0.0;
}

double GetCountedTotalPointsDollar(const TcfDataRec& dr) {
    return GetCountedMtgPointsDollarFromDR(1, dr) + GetCountedMtgPointsDollarFromDR(2, dr);
}

double GetCountedMtgPMIUpFrontDollarFromDR(int n, const TcfDataRec& dr) {
    return MtgCountsInFigures(n, dr) ? GetMtgPMIUpFrontDollarFromDR(n, dr) : 0.0;
}

double GetCountedTotalPMIUpFrontDollar(const TcfDataRec& dr) {
    return GetCountedMtgPMIUpFrontDollarFromDR(1, dr) + GetCountedMtgPMIUpFrontDollarFromDR(2, dr);
}

// ---------------------------------------------------------------------------
// Price change

void UpdateMtgsForNewPrice(TcfDataRec& dr, double oldPrice, double newPrice) {
    if (maSameValue(oldPrice, newPrice))
        return;
    // Validity is judged with the price held in the record at the time of the call, not with
    // either argument. If that price is zero, a percent down payment comes to 0, the loan counts
    // as invalid and nothing is changed. The new price itself is not stored here.
    if (!isBuyer(dr) || !MtgDataValidNoMsg(1, dr))
        return;
    TMortgage& m = dr.cfMtgArr[1];
    if (maIsZero(m.MtgDownPmtDollar)) {
        m.MtgDownPmtDollar = 0;
        // The stored loan amount has to be rewritten because it takes precedence over the down
        // payment. At 20 percent, a new price of 350,000 gives 280,000.
        m.MtgLoanAmountNotInclude = newPrice - m.MtgDownPmtPct / 100 * newPrice;
    } else {
        // A down payment of 60,000 at an old price of 300,000 becomes 70,000 at 350,000. An old
        // price of zero offers no ratio, so the dollars stay.
        if (!maIsZero(oldPrice))
            m.MtgDownPmtDollar = maSafeDiv(m.MtgDownPmtDollar, oldPrice) * newPrice;
        // This uses the down payment as just adjusted, so it must come after the scaling: 350,000
        // less 70,000 leaves 280,000.
        m.MtgLoanAmountNotInclude = newPrice - m.MtgDownPmtDollar;
    }
}
