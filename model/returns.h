#pragma once
// What the investor puts in and what the investment returns: the initial
// investment and the basis at acquisition (stored in TCalcObj before the
// month loop), and, within the year arrays, the accumulated investment, the
// total return, the return-on-investment percentages, the debt coverage and
// default ratios, the cap rate, the gross rent multiplier and, for a sale at
// the end of every year, the IRR before and after tax, the MIRR and the NPV.
//
// The buyer analyses measure the IRR and MIRR against the initial investment;
// the owner analyses against the proceeds of a sale at the end of year 1, and
// so does the owner's NPV (one base per family). Rates of return are in
// percent.
//
// An IRR or MIRR that the financial routine cannot find is stored as 0 with 1
// in its "no result" year array (cfBeforeTaxIRRNoResultEndYear,
// cfAfterTaxIRRNoResultEndYear, cfAfterTaxMIRRNoResultEndYear), so that views
// can show a blank; flows that are all zero give a defined 0.
//
// The rate-of-return routines can explain themselves to a line sink: one
// short line per year, or the cash flows behind the figure.

#include "model/calendar.h"
#include "model/result_arrays.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <span>

class TProperty;
struct TcfDataRec;

// Receives memo lines; an empty function means no memo.
using TMemoSink = std::function<void(const QString&)>;

// ffOtherPurchaseCostsTotal + the buyer's up-front reserve.
double GetOtherCosts(const TProperty& prop);
// What the investor brings at purchase, part by part; the parts add up to the
// initial investment. A part leaves out what a loan finances: the closing
// costs and points a loan takes in (its flags), mortgage 1's up-front mortgage
// insurance (always financed) and its financed rehab (at most the rehab
// total). They are paid through the loan amount and its debt service, not
// again at purchase. The basis counts the costs however they are paid.
struct TInitialInvestmentParts {
    double downPayment = 0;  // buyers: GetPurchaseDownPayment
    double closingCosts = 0;
    double points = 0;       // owners: mortgage 1's only
    double pmiUpFront = 0;   // buyers only
    double otherCosts = 0;   // GetOtherCosts (the fix-and-flip sheet: its own)
    double rehab = 0;        // buyers only
    double Total() const { return downPayment + closingCosts + points + pmiUpFront + otherCosts + rehab; }
};
// By family (AnalTypeIsBuyer).
TInitialInvestmentParts GetInitialInvestmentParts(const TProperty& prop);
// The down payment a buyer brings: the acquire price less both loans' base
// amounts (whatever loan holds a down payment of its own), never below 0;
// the whole price for a cash purchase and without a loan. Only the loans the
// figures count come off (MtgCountsInFigures).
double GetPurchaseDownPayment(const TcfDataRec& dr);
// For a buyer whose loans lend more than the price (one loan alone, or the two
// together): the reason, to tell once when the property is opened; empty
// otherwise. The figures then count no down payment, never a negative one.
QString LoansExceedPriceProblem(const TcfDataRec& dr);
// A buyer's parts with the other costs and the rehab total given.
TInitialInvestmentParts GetPurchaseInvestmentParts(const TcfDataRec& dr, double otherCosts, double rehabTotal);
// The buyer's parts added up: the price less the loans' base amounts (never
// below no down payment) + what of the closing costs, points, up-front
// mortgage insurance and rehab total no loan finances + other costs. The
// points and the insurance are those of the loans the figures count.
double CalcPurchaseInitialInvestment(const TProperty& prop);
// Down payments + closing costs + mortgage 1's points + other costs - the
// financed closing costs of both loans and mortgage 1's financed points.
double CalcPortfolioInitialInvestment(const TProperty& prop);
// By family (AnalTypeIsBuyer).
double CalcInitialInvestment(const TProperty& prop);
// Acquire price + closing costs + basis adjustments - the seller's up-front
// reserve + rehab total.
double CalcBasisAtAcquisition(const TProperty& prop);
// Both MIRR rates non-zero.
bool MIRRRatesGiven(const TProperty& prop);
bool NPVRateGiven(const TProperty& prop);

// What year y pays down of both loans: the scheduled principal and the extra
// principal (cfAllMtgPrincipalArrYear + cfAllMtgExtraPaymentArrYear). Every
// return that counts the principal paid down counts this.
double GetPrincipalPaydownForYear(const TYearArrObj& yar, int y);

// Years 1 to MaxCalcYears. The accumulated investment starts from
// CO.cfInitialInvestment and grows by the year before's appreciation and
// principal paydown (GetPrincipalPaydownForYear); then the total return and the ten return-on-investment
// percentages (0 where the investment is zero).
void CalcInvestmentReturnsYears(const TProperty& prop, const TprMaxCalcVarsRec& horizon, TYearArrObj& yar);
// Years 1 to MaxCalcYears: DCR (also after the reserves' annual funding),
// default ratio, cap rate and GRM; 0 where a divisor is zero.
void CalcRatiosYears(const TprMaxCalcVarsRec& horizon, TYearArrObj& yar);

// The cash flows of a sale at the end of year n: F[0] at the start, F[1] to
// F[n] at the year ends.
struct TReturnFlows {
    std::array<double, MaxYearArr + 1> F{};
    int n = 0;
    double lastCashFlow = 0;  // year n's cash flow before the sale is added
    double saleAdded = 0;     // what the sale adds to F[n]
    std::span<const double> flows() const { return std::span<const double>(F.data(), std::size_t(n) + 1); }
};

// The IRR's flows: F[0] the negative initial investment (owners: the negative
// year-1 sale proceeds after or before tax), F[i] = cashFlow[i], and F[n] adds
// the sale proceeds after tax (before tax: the net equity at the year's end).
TReturnFlows GetIRRFlowsEndYear(const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n,
                                const TDblYearArr& cashFlow);
// The MIRR's flows: the IRR's after-tax flows from cfAfterTaxCashFlowArrYear.
// Before tax the routine's internal error is shown and F[n] adds nothing.
TReturnFlows GetMIRRFlowsEndYear(const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n);
// The NPV's flows: F[0] as for the IRR after tax, F[i] the unrounded sum of
// the year's cfAfterTaxCashFlowArrMonth, F[n] adding the sale proceeds after
// tax. Before tax: "CalcNPVEndYear, invalid BeforeTax" and F[n] adds nothing.
TReturnFlows GetNPVFlowsEndYear(const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar,
                                bool afterTax, int n);

// The IRR in percent of a sale at the end of year n (1..41): 0 for all-zero
// flows, no value where the search finds no rate.
std::optional<double> CalcIRREndYear(const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n,
                                     bool shortLine, const TMemoSink& memo, const TDblYearArr& cashFlow);
// The MIRR in percent: 0 for all-zero flows or when both rates are zero (one
// zero rate counts as 0 %), no value where the routine gives none.
std::optional<double> CalcMIRREndYear(const TProperty& prop, const TYearArrObj& yar, bool afterTax, int n,
                                      bool shortLine, const TMemoSink& memo);
// The NPV in dollars at cfNpvDiscountRate, F[0] not discounted: 0 (and no
// memo) without a rate, 0 for all-zero flows or where the routine gives none.
double CalcNPVEndYear(const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar, bool afterTax,
                      int n, bool shortLine, const TMemoSink& memo);

// Years 1 to MaxCalcYears: cfBeforeTaxIRREndYear, cfAfterTaxIRREndYear,
// cfAfterTaxMIRREndYear, cfNPVEndYear and the three "no result" arrays.
void CalcReturnsEndYears(const TProperty& prop, const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon,
                         TYearArrObj& yar);
