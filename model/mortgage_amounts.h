#pragma once
// Figures derived from a mortgage without running the projection: base loan
// amount, down payment, closing costs, points, mortgage insurance, loan amount
// with financed costs, loan-to-value, the type-dependent term and amortization
// values, the type texts, the validity check and the adjustment to a new price.
//
// Mortgages are addressed as a record or, in the routines whose names end in
// FromDR / InDR, by their number n (1 or 2) inside a TcfDataRec. A buyer
// analysis is one for which AnalTypeIsBuyer holds; the acquire and market
// prices are those of model/data_rec.h. Dollar/percent pairs: the dollars when
// they are not zero, else the percent of the pair's base. A zero price, base
// or divisor gives 0.

#include "model/data_rec.h"
#include "model/mortgage_record.h"

#include <QString>

#include <cstdint>
#include <optional>

// ---------------------------------------------------------------------------
// Record upkeep

// All zero, NoLoan.
void InitMtg(TMortgage& mtg);
// InitMtg keeping mtID, MtgNum and mtTbl1ID.
void ClearMtgKeepIDs(TMortgage& mtg);
// ClearMtgKeepIDs on both mortgages.
void ClearMtgsInDR(TcfDataRec& dr);
// ClearMtgKeepIDs that also keeps MtgType (the editors, when the type changes).
void ClearMtgKeepType(TMortgage& mtg);

// Switches the property to a 100 % down payment. With both loan amounts zero
// the mortgages are cleared at once; otherwise the user is asked first ("Use
// 100% Down Payment" or "&Cancel"). True when the switch was made.
bool Set100PctDown(TcfDataRec& dr);

void PutMtgLoanAmountNotInclude(TMortgage& mtg, double value);
// The base loan of a buyer's mortgage from its stored down payment, as the
// first-mortgage and ARM editors keep it: 0 with cf100PctDown; else the
// acquire price of dr less the dollars when they are not zero, else less
// percent / 100 x price (not rounded).
void PutMtgBaseLoanFromDownPmt(TMortgage& mtg, const TcfDataRec& dr);
void PutMtgInterest(TMortgage& mtg, double value);
void PutMtgInterestInDR(int n, TcfDataRec& dr, double value);
void PutMtgAmortPeriod(TMortgage& mtg, double value);
void PutMtgAmortPeriodInDR(int n, TcfDataRec& dr, double value);
void PutMtgTerm(TMortgage& mtg, double value);
void PutMtgExtraPayment(TMortgage& mtg, double value);
// The pair setters store one member and zero the other.
void PutMtgDownPmtPct(TMortgage& mtg, double value);
void PutMtgDownPmtPctInDR(int n, TcfDataRec& dr, double value);
void PutMtgDownPmtDollar(TMortgage& mtg, double value);
void PutMtgClosingCostsPct(TMortgage& mtg, double value);
void PutMtgClosingCostsDollar(TMortgage& mtg, double value);
void PutMtgClosingCostsDollarInDR(int n, TcfDataRec& dr, double value);
void PutMtgPointsPct(TMortgage& mtg, double value);
void PutMtgPointsDollar(TMortgage& mtg, double value);
void PutMtgPMIUpFrontPct(TMortgage& mtg, double value);
void PutMtgPMIUpFrontDollar(TMortgage& mtg, double value);
void PutMtgPMIMonthlyPct(TMortgage& mtg, double value);
void PutMtgPMIMonthlyDollar(TMortgage& mtg, double value);

// a x (100 - b) / 100.
double AmountLessPct(double a, double b);
// True when points percent + interest + amortization + term is zero (no loan data).
bool MtgPointsRateTermBlank(const TMortgage& mtg);

// ---------------------------------------------------------------------------
// Type texts

// The long text without its leading number ("Hard Money", "No Loan",
// "Undefined MtgType" above 13).
QString GetMtgTypeStr(TcfMtgType t);
// "No Loan" when that text is blank.
QString GetMtgTypeStrNoLoanIfBlank(TcfMtgType t);
// The short text without its leading number; "No Loan" for 11 and above 13.
QString GetMtgTypeShortStr(TcfMtgType t);
QString GetMtgTypeShortStrFromDR(int n, const TcfDataRec& dr);
// The type whose long text equals the text, both without leading digits and
// surrounding blanks, case-sensitive ("Hard Money" and "11 Hard Money" give
// HardMoney). A text that matches none gives FixedFullyAmortized.
TcfMtgType GetMtgTypeFromStr(const QString& text);
// The same match for importers: no value when the text matches none.
std::optional<TcfMtgType> TryGetMtgTypeFromStr(const QString& text);
// MtgType of mortgage n; a mortgage number other than 1 or 2 is a caller
// error ("GetMtgTypeFromDR, MtgNum = 0") and gives NoLoan.
TcfMtgType GetMtgTypeFromDR(int n, const TcfDataRec& dr);
// "Error: ShowMtgTypeError: <routine>, MtgType = <code>".
void ShowMtgTypeError(TcfMtgType t, const QString& routineName);

// ---------------------------------------------------------------------------
// Amounts

// The loan before financed costs: 0 for NoLoan; buyer: MtgLoanAmountNotInclude
// when not zero, else acquire price - down payment; owner: the refinance
// amount when refinanced, else the current balance.
double GetMtgBaseLoanAmount(int n, const TMortgage& mtg, const TcfDataRec& dr);
double GetMtgBaseLoanAmountFromDR(int n, const TcfDataRec& dr);
// With cf100PctDown: the acquire price for mortgage 1, 0 for mortgage 2;
// else the dollars (rounded) when not zero, else the percent of the acquire price.
double GetMtgDownPmtDollar(int n, const TMortgage& mtg, const TcfDataRec& dr);
double GetMtgDownPmtDollarFromDR(int n, const TcfDataRec& dr);
double GetMtgDownPmtPctFromDR(int n, const TcfDataRec& dr);
double GetTotalDownPmt(const TcfDataRec& dr);
int CountMtgsWithDownPmt(const TcfDataRec& dr);
// Dollars (rounded) when not zero, else the percent of the acquire price.
double GetMtgClosingCostsDollar(const TMortgage& mtg, const TcfDataRec& dr);
double GetMtgClosingCostsDollarFromDR(int n, const TcfDataRec& dr);
double GetMtgClosingCostsPctFromDR(int n, const TcfDataRec& dr);
double GetTotalClosingCostsDollar(const TcfDataRec& dr);
// Dollars when not zero, else the percent of the base loan amount.
double GetMtgPointsDollar(int n, const TMortgage& mtg, const TcfDataRec& dr);
double GetMtgPointsDollarFromDR(int n, const TcfDataRec& dr);
double GetMtgPointsPctFromDR(int n, const TcfDataRec& dr);
double GetTotalPointsDollar(const TcfDataRec& dr);
bool GetMtgClosingCostsIncludeFromDR(int n, const TcfDataRec& dr);
bool GetMtgPointsIncludeFromDR(int n, const TcfDataRec& dr);
// MtgFinancedRehabCosts as stored (the editor shows it).
double GetMtgFinancedRehabCostsFromDR(int n, const TcfDataRec& dr);
// The rehab costs mortgage 1 finances as the figures count them: the stored
// amount, never below 0 nor above the rehab list's total (a loan pays out no
// rehab that is not on the list). 0 for mortgage 2 and for no loan.
double GetMtgFinancedRehabCountedFromDR(int n, const TcfDataRec& dr);
// For a buyer whose first loan finances more rehab than the rehab list holds
// (a stored state): the reason, to tell once when the property is opened;
// empty otherwise.
QString FinancedRehabExceedsRehabProblem(const TcfDataRec& dr);
// The closing costs and points financed in the loan (0 unless included).
double GetMtgFinancedClosingCostsFromDR(int n, const TcfDataRec& dr);
double GetMtgFinancedPointsFromDR(int n, const TcfDataRec& dr);
// Mortgage insurance: 0 unless the loan is FixedFullyAmortized; the percents
// are of the base loan amount.
double GetMtgPMIUpFrontDollarFromDR(int n, const TcfDataRec& dr);
double GetMtgPMIUpFrontPctFromDR(int n, const TcfDataRec& dr);
double GetMtgPMIMonthlyDollarFromDR(int n, const TcfDataRec& dr);
double GetMtgPMIMonthlyPctFromDR(int n, const TcfDataRec& dr);
// MtgPMIMonthlyPct as stored, for a FixedFullyAmortized loan; else 0.
double GetMtgPMIMonthlyPctIfAllowed(int n, const TcfDataRec& dr);
double GetTotalPMIUpFrontDollar(const TcfDataRec& dr);
// Owner: the base loan amount. Buyer: base + financed closing costs + financed
// points, and for mortgage 1 also the up-front mortgage insurance and the
// financed rehab costs (GetMtgFinancedRehabCountedFromDR); rounded.
double GetMtgLoanAmountFromDR(int n, const TcfDataRec& dr);
double GetTotalLoanAmount(const TcfDataRec& dr);
bool MtgLoanAmountsAllZero(const TcfDataRec& dr);
// The loan amount as a percent of the market price (0 for a zero price).
double GetMtgLTVFromDR(int n, const TcfDataRec& dr);
// MtgArmIndex + MtgArmMargin.
double GetMtgFullyIndexedRate(const TMortgage& mtg);
double GetMtgFullyIndexedRateFromDR(int n, const TcfDataRec& dr);
// The points of an owner's loan (its closing costs are part of the basis).
double GetClosingCostsForSellerMtg(int n, const TcfDataRec& dr);
// The day an owner's loan n was obtained: its refinance date when it was
// refinanced, else the property's purchase date (either may be blank).
double GetSellerMtgLoanDate(int n, const TcfDataRec& dr);

// ---------------------------------------------------------------------------
// Term, amortization and counts

// MtgTerm, 0 for NoLoan.
double GetMtgTermFromDR(int n, const TcfDataRec& dr);
// The larger MtgTerm of the two, 30 when both are zero.
double GetMaxMtgTermFromDR(const TcfDataRec& dr);
// Trunc(MtgTerm x 12).
int GetMtgTermMonths(int n, const TcfDataRec& dr);
bool MtgTermIsBlank(int n, const TcfDataRec& dr);
bool MtgMonthIsBeforeTerm(int n, const TcfDataRec& dr, int m);
bool MtgMonthIsTermMonth(int n, const TcfDataRec& dr, int m);
bool MtgMonthIsAfterTermMonth(int n, const TcfDataRec& dr, int m);
bool MtgMonthIsPastTerm(int n, const TcfDataRec& dr, int m);
// MtgAmortPeriod for the amortizing types; 0 for FixedInterestOnly,
// ArmInterestOnly, NoLoan, FixedInterestOnlyVariable (and undefined codes).
double GetMtgAmortPeriodFromDR(int n, const TcfDataRec& dr);
int GetMtgAmortMonths(int n, const TcfDataRec& dr);
// The stored interest-only months, at least 1. Nothing is written.
int GetMtgInterestOnlyMonths(int n, const TcfDataRec& dr);
bool MtgMonthIsInterestOnly(int n, const TcfDataRec& dr, int m);
// The stored fixed-rate years of an interim ARM, at least 1.
int GetMtgArmFixedYears(int n, const TcfDataRec& dr);
bool MtgMonthInArmFixedPeriod(int n, const TcfDataRec& dr, int m);
// The amortization months that schedule month m's payment.
int GetMtgAmortMonthsAtMonth(int n, const TcfDataRec& dr, int m);
// The number of the level payment that falls in month m.
int GetMtgPaymentNumber(int n, const TcfDataRec& dr, int m);
// What GetMtgAmortMonthsAtMonth and GetMtgPaymentNumber read of loan n that
// does not change from month to month, read once for a run of months.
struct TMtgScheduleShape {
    enum class Kind : uint8_t { Level, InterestOnlyFirst, None };
    Kind kind = Kind::None;
    bool buyer = true;
    int amortMonths = 0;         // GetMtgAmortMonths
    int interestOnlyMonths = 0;  // GetMtgInterestOnlyMonths
    int AmortMonthsAtMonth(int m) const;  // GetMtgAmortMonthsAtMonth
    int PaymentNumber(int m) const;       // GetMtgPaymentNumber
};
TMtgScheduleShape GetMtgScheduleShape(int n, const TcfDataRec& dr);
double GetMtgExtraPaymentFromDR(int n, const TcfDataRec& dr);
double GetMtgExtraPaymentsThroughMonth(int k, int n, const TcfDataRec& dr);

// ---------------------------------------------------------------------------
// Validity

// Buyer: BuyerMtgDataValid; owner: the base loan amount is not zero (no message).
bool MtgDataValid(int n, const TcfDataRec& dr, bool quiet);
bool MtgDataValidNoMsg(int n, const TcfDataRec& dr);
bool MtgDataValidShowMsg(int n, const TcfDataRec& dr);
// Checks in order and stops at the first missing item, which is reported
// (unless quiet) in the "Information" dialog: mortgage 1's down payment,
// mortgage 2's base loan amount, by type the amortization period or the
// interest rate of month 1, then the term. NoLoan is invalid without a
// message; a HELOC is checked as an interest-only-first interim ARM, an MTA
// loan as an option ARM, the variable interest-only loan as a fixed
// interest-only loan; an undefined code is invalid and reported
// ("prMtg.m, BuyerMtgDataValid, InvalidMtgType") unless quiet.
bool BuyerMtgDataValid(int n, const TcfDataRec& dr, bool quiet);
// The text BuyerMtgDataValid reports for a buyer's loan n that misses an
// item ("Down Payment is missing", ...); empty for a complete loan, for no
// loan, for a type no buyer's loan can have and for an owner's loan.
QString MtgDataMissingText(int n, const TcfDataRec& dr);
// The texts of both loans' missing items (MtgDataMissingText), one line each
// (";" between them), to tell once when a property whose stored loans are
// incomplete is opened; empty when every loan is complete or no loan. A loan
// row that holds no loan data at all (no rate, period, term, points, amount
// or down payment) is not told of; it counts nowhere all the same.
QString IncompleteLoansProblem(const TcfDataRec& dr);

// A loan the figures count: one the program holds complete
// (MtgDataValidNoMsg). An incomplete loan counts nowhere: not in the months
// or the years, not in the down payment, the costs it would finance, its
// points or mortgage insurance, the equity or the sale.
bool MtgCountsInFigures(int n, const TcfDataRec& dr);
// GetMtgLoanAmountFromDR of a loan the figures count, else 0.
double GetCountedMtgLoanAmountFromDR(int n, const TcfDataRec& dr);
double GetCountedTotalLoanAmount(const TcfDataRec& dr);
// GetMtgPointsDollarFromDR of a loan the figures count, else 0.
double GetCountedMtgPointsDollarFromDR(int n, const TcfDataRec& dr);
double GetCountedTotalPointsDollar(const TcfDataRec& dr);
// GetMtgPMIUpFrontDollarFromDR of a loan the figures count, else 0.
double GetCountedMtgPMIUpFrontDollarFromDR(int n, const TcfDataRec& dr);
double GetCountedTotalPMIUpFrontDollar(const TcfDataRec& dr);

// ---------------------------------------------------------------------------
// Price change

// Brings mortgage 1 of a buyer analysis to a new price when it is valid: a
// down payment in percent keeps its percent, one in dollars keeps its ratio to
// the price (its dollars when the old price was 0); the loan amount becomes
// the new price less the down payment. Mortgage 2 keeps its amount. An equal
// price changes nothing.
void UpdateMtgsForNewPrice(TcfDataRec& dr, double oldPrice, double newPrice);
