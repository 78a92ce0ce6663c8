#pragma once
// The fix-and-flip calculation: what the purchase costs in cash, what the hold
// and the sale cost, what remains of the after-repair value at the sale, and
// that amount as a percent of the cash put in. One pass over the property's
// data record; nothing of it is stored. Headless: no widget header.
//
// Money follows the property's own dollar-rounding option. A ratio whose
// divisor is zero is 0. An invalid tax or insurance mode reports its internal
// error and counts 0 with the text "???".

#include "model/data_rec.h"
#include "model/property_enums.h"
#include "model/returns.h"

#include <QString>

#include <array>
#include <cstdint>

class TProperty;

struct TffLoanRec {
    double DownPayment = 0;
    double LoanPoints = 0;        // percent of the loan
    double LoanInterestRate = 0;  // month 1, percent a year
    double LoanAmount = 0;
    double LoanPayoff = 0;        // the balance after the hold's payments (its own schedule)
    double LoanPointsDollars = 0;
    double LoanLTV = 0;           // loan amount as a percent of the purchase price
    double LoanClosingCostsDollars = 0;
    double LoanClosingCostsPct = 0;
    int32_t LoanAmortYears = 0;
    int32_t LoanAmortMonths = 0;
    double MonthlyPrincipal = 0;  // of payment 1, extra principal included
    double MonthlyInterest = 0;   // of payment 1
    double MonthlyPAndI = 0;
};

// The two loans, indexed 1 and 2 by mortgage number.
struct TffRecLoanArr {
    std::array<TffLoanRec, 2> items{};
    TffLoanRec& operator[](int n) { return items[size_t(n == 2 ? 1 : 0)]; }
    const TffLoanRec& operator[](int n) const { return items[size_t(n == 2 ? 1 : 0)]; }
};

struct TffCalcRec {
    TffRecLoanArr LoanRecArr;
    double PurchasePrice = 0;
    double AfterRepairValue = 0;
    double TotalLTV = 0;
    double TotalLoanAmount = 0;
    double TotalLoanPayoff = 0;
    double TotalLoanClosingCostsDollars = 0;
    double TotalLoanPointsDollars = 0;
    double TotalDownPayment = 0;
    int32_t TotalLoanAmortMonths = 0;  // not filled
    double TotalMonthlyPrincipal = 0;
    double TotalMonthlyInterest = 0;
    double TotalMonthlyPAndI = 0;
    double TotalPrincipal = 0;  // over the hold
    double TotalInterest = 0;
    double TotalPAndI = 0;
    double OtherPurchaseCosts = 0;
    double EstimatedRehabCosts = 0;
    double EstimatedPropertyTax = 0;
    QString TaxNotes;
    double EstimatedInsurance = 0;
    QString InsuranceNotes;
    // What the buyer brings, part by part, as the calculation counts it: the
    // down payment with both loans taken off, the costs a loan finances left
    // out (the totals above are whole). InitialInvestment is their sum.
    TInitialInvestmentParts Investment;
    double InitialInvestment = 0;
    double EstimatedHoldMonths = 0;
    double TotalHoldCosts = 0;
    double MarketingExpenses = 0;
    double RECommissionOnSale = 0;
    QString RECommissionNotes;
    double TitleAndEscrowSaleFees = 0;
    double AdditionalSaleFees = 0;
    double SaleCosts = 0;
    double SaleProceeds = 0;  // net proceeds from sale
    QString ReturnDesc;
    double CashOnCashReturnRate = 0;
};

// The amount of the hold for a tax or insurance entry; 0 (with the internal
// error) for an invalid mode.
double GetValueFromAnnualMonthlyPctPurchasePriceData(TcfAnnualMonthlyPctPurchasePrice mode, double purchasePrice,
                                                     double holdMonths, double value);
// How that amount was computed; "???" (with the internal error) for an invalid mode.
QString GetFixFlipTaxesDescFromDR(TcfAnnualMonthlyPctPurchasePrice mode, double purchasePrice, double holdMonths,
                                  double value);

double GetFixFlipTaxesFromDR(const TcfDataRec& dr);
QString GetFixFlipTaxesNotesFromDR(const TcfDataRec& dr);
double GetFixFlipInsuranceFromDR(const TcfDataRec& dr);
QString GetFixFlipInsuranceNotesFromDR(const TcfDataRec& dr);

// Fills r from the property (r is cleared first). The other purchase costs
// are GetOtherCosts (the buyer's up-front reserves with the listed costs);
// each loan's payments over the hold and its payoff come from the loan's own
// month schedule, whatever its type.
void CalcFixFlipRec(const TProperty& prop, TffCalcRec& r);
