#pragma once
// The replacement-reserve account, month by month, and the tests that tell
// whether reserves are funded.
//
// The account is funded once at the start (the buyer's and the seller's
// up-front dollars, month 1) and in the first month of every year (annual
// dollars, or a percent of that year's GOI); it pays the month's planned
// capital additions, and what it cannot pay is the month's shortfall, which
// the cash flow bears.
//
// Whether the reserves are funded at all is decided from the inputs, once,
// before the month loop (RepResFundedByInputs): with funding the cash flow
// bears the annual funding and the shortfalls, without it the capital
// additions themselves. The same test runs the account here, so a capital
// addition made before the first annual funding (a percent of a GOI that
// starts later) is a shortfall, never charged nowhere. The array forms below
// serve the displays.

#include "model/calendar.h"

class TMonthArrObj;
class TYearArrObj;
class TProperty;

// The month step, run for every month after the month's capital additions
// (cfCapAddCurrentArrMonth) are stored: funding, balance brought forward,
// subtotal, balance (never negative) and shortfall of month m.
void CalcRepResForMonth(const TProperty& prop, TMonthArrObj& ar, int m);

// True when any annual dollars (mDollars), annual percent (mPctGOI), buyer or
// seller up-front amount is given.
bool RepResFundedByInputs(const TProperty& prop);

// The annual funding of month m by the annual mode; 0 for an unknown mode.
double GetRepResAnnualFundingForMonth(const TProperty& prop, int m);
// AnnualDollars in the first month of each year, else 0.
double GetRepResAnnualDollarsForMonth(const TProperty& prop, int m);
// AnnualPctGOI percent of the GOI of the month's year in the first month of
// each year (unrounded), else 0.
double GetRepResAnnualPctGOIForMonth(const TProperty& prop, int m);
// Month 1: the buyer's and the seller's up-front dollars; other months 0 and 0.
void GetRepResUpFrontForMonth(const TProperty& prop, int m, double& buyer, double& seller);

// A funding array holds a non-zero value within the horizon (months 1 to
// MaxCalcYearsAsMonths, years 1 to MaxCalcYears).
bool RepResAnnualFundedInMonths(const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon = TprMaxCalcVars);
bool RepResBuyerFundedInMonths(const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon = TprMaxCalcVars);
bool RepResSellerFundedInMonths(const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon = TprMaxCalcVars);
bool RepResFundedInMonths(const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon = TprMaxCalcVars);
bool RepResAnnualFundedInYears(const TYearArrObj& yar, const TprMaxCalcVarsRec& horizon = TprMaxCalcVars);
bool RepResBuyerFundedInYears(const TYearArrObj& yar, const TprMaxCalcVarsRec& horizon = TprMaxCalcVars);
bool RepResSellerFundedInYears(const TYearArrObj& yar, const TprMaxCalcVarsRec& horizon = TprMaxCalcVars);
bool RepResFundedInYears(const TYearArrObj& yar, const TprMaxCalcVarsRec& horizon = TprMaxCalcVars);
