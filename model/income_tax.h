#pragma once
// Income tax of the projection, passive losses and the taxes at a sale.
//
// The tax rules turn the real-estate taxable income I of a period (a month of
// TMonthArrObj or a year of TYearArrObj) into a tax liability (positive) or
// saving (negative) by the investor's status:
//   - a passive investor suspends every loss and uses the suspended losses
//     against later income;
//   - an active investor deducts a loss up to the special allowance
//     (GetPassiveLossAllowance; a twelfth of it in a month) and suspends the
//     rest;
//   - a real-estate professional deducts every loss in full.
// Suspended losses are carried only through the arrays: the amount carried
// into a period is 0 in the first period, else the amount carried out of the
// period before. The year step applies the rules to the year's own taxable
// income, so twelve month taxes need not add up to the year's tax.
//
// The sale routines of a month return unrounded taxes; the sale at every year
// end (CalcSaleYears) rounds its taxes by the dollar-rounding option.

#include "model/calendar.h"

class TProperty;
class TMonthArrObj;
class TYearArrObj;

// What one tax rule gives for one period.
struct TTaxPeriodResult {
    double taxableIncomeMin0 = 0;   // max(I, 0)
    double suspendedLoss = 0;       // loss of the period that is suspended
    double carriedIn = 0;           // suspended losses carried into the period
    double carriedOut = 0;          // suspended losses carried out of it
    double suspendedUsed = 0;       // suspended losses used against its income
    double allowanceDeducted = 0;   // loss deducted under the active investor's allowance
    double adjustedIncome = 0;      // income taxed (negative for a deducted loss)
    double tax = 0;                 // adjustedIncome x rate
};

// Passive investor: I the period's taxable income, rate a fraction (0.28).
TTaxPeriodResult CalcPassiveInvestorTax(double income, double carriedIn, double rate);
// Active investor: as the passive rule for income of 0 or more; a loss is
// deducted up to allowance (the year's allowance, or a twelfth of it for a
// month) and the rest suspended.
TTaxPeriodResult CalcActiveInvestorTax(double income, double carriedIn, double rate, double allowance);
// Real-estate professional: taxPct x I / 100 (a loss gives a saving).
double CalcRealEstateProfessionalTax(double income, double taxPct);

// Month m (1..494): the tax arrays of the month from cfRETaxableIncomeArrMonth
// by cfInvestorStatus. The carried-in losses are month m - 1's carried-out
// ones, so months are computed in order from month 1. Any other status value
// reports "CalcTaxLiability, cfInvestorStatus" and writes nothing.
void CalcTaxLiability(const TProperty& prop, TMonthArrObj& ar, int m);
// The same rules for years 1 to MaxCalcYears from cfRETaxableIncomeArrYear.
void CalcTaxLiabilityYears(const TProperty& prop, const TprMaxCalcVarsRec& horizon, TYearArrObj& yar);

// Taxes at a sale in month m, amount x rate / 100, unrounded:
// cfOrdinaryTaxableIncomeArrMonthNeg at cfInvestorTaxPct (negative: a saving),
double CalcTaxOnOrdinaryIncomeAtSale(const TProperty& prop, const TMonthArrObj& ar, int m);
// cfTotalCostRecTakenLTGArrMonth at cfCostRecRecaptureRate,
double CalcTaxOnCostRecAtSale(const TProperty& prop, const TMonthArrObj& ar, int m);
// cfCapGainFromApprecArrMonthGt0 at the federal and the state capital-gains rate.
double CalcFedTaxOnGainAtSale(const TProperty& prop, const TMonthArrObj& ar, int m);
double CalcStateTaxOnGainAtSale(const TProperty& prop, const TMonthArrObj& ar, int m);

// The loan points not yet recovered at month m, as a negative amount: month 1
// -(points of both mortgages the figures count) + cfAllMtgPointsCostRecoveryArrMonth[1]; later
// months cfUnamortizedLoanPointsArrMonthNeg[m - 1] + the month's points
// recovery. The same rule for buyers and owners.
double CalcUnamortizedLoanPointsNeg(const TProperty& prop, const TMonthArrObj& ar, int m);

// The sale at the end of every year 1 to MaxCalcYears: proceeds before tax,
// the gain and its recapture part, the ordinary income at sale (with month
// 12y's unamortized points and suspended losses), the four taxes (rounded by
// the dollar-rounding option) and the proceeds after tax.
void CalcSaleYears(const TProperty& prop, const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar,
                   TYearArrObj& yar);
