#pragma once
// Cost recovery (tax depreciation) by month: the improvements and the personal
// property bought with the property, the planned capital additions of the
// projection and, for the owner analyses, the capital additions made between
// the owner's purchase and today, with the recovery an owner took before the
// projection.
//
// Our rules, which differ from the tables of IRS Publication 946 on purpose:
//   - recovery runs in projection months; month 1 counts as the first month of
//     the tax year;
//   - the improvements take 23/24 of a month's amount in months 1 to 12, and
//     in the horizon's last 12 months when the recovery period outruns the
//     horizon (a sale at the horizon's end);
//   - personal property and capital additions are plain straight line
//     (amount / trunc(years x 12) a month), with no mid-month convention and
//     no declining-balance tables.
// In the month after a class's last recovery month (within the horizon), the
// class takes its share of the basis less everything recovered before and
// during the projection, so that a recovery inside the horizon reaches the
// share; no class ever recovers more than its share, also when the annual
// amount was rounded to whole dollars.
//
// R = trunc(period x 12) is a recovery period in whole months; H is the
// horizon's MaxCalcYearsAsMonths. Blank, zero or absurd periods give R = 0 and
// no recovery. "Today" comes from the Clock.
//
// The month arrays always use projection months. The layout by month since
// the owner's purchase fills only cfCostRecHistoryArrMonthForCharts, for every
// owner with a purchase date, whichever page shows.

#include "model/calendar.h"
#include "model/data_rec.h"
#include "model/result_arrays.h"

#include <array>

class TProperty;
class TCalcObj;

// c: the whole months from the owner's purchase to today (0 for a purchase
// date after today, at most 988); historyEnd = min(MaxCalcMonths + c, 988).
// Both 0 for the buyer analyses and for a blank cfSellerPurchaseDate.
struct TCostRecHistoryMonths {
    int elapsed = 0;
    int historyEnd = 0;
};
TCostRecHistoryMonths GetCostRecHistoryMonths(const TProperty& prop, const TprMaxCalcVarsRec& horizon);

// The improvements' and the personal property's shares of the basis at
// acquisition (cfImprov / cfPersonal as a percent of CO.cfBasisAtAcquisition,
// or dollars).
double GetImprovCostRecoveryShare(const TProperty& prop);
double GetPersonalCostRecoveryShare(const TProperty& prop);
// The share over the recovery years with the dollar-rounding safe division;
// 0 when the years are zero. What the driver stores in cfImprovAnnualCostRecovery
// and cfPersonalAnnualCostRecovery.
double CalcImprovAnnualCostRecovery(const TProperty& prop);
double CalcPersonalAnnualCostRecovery(const TProperty& prop);

// The planned capital additions' recovery in projection month m: each record
// of amount A made in month s (at least 1) over R months gives A / R in months
// s to s + R - 1, not beyond month s + min(R, H) - 1.
double CalcFutureCapAddCostRecoveryMonth(const TProperty& prop, const TprMaxCalcVarsRec& horizon, int m);
// The past capital additions' recovery in month i since the owner's purchase
// (1 = the first month after it). Records with a blank date add nothing.
double CalcHistoryCapAddCostRecoveryMonth(const TProperty& prop, const TprMaxCalcVarsRec& horizon, int i);
// Zeroes the 988 months, then, for an owner with a purchase date, fills months
// 1 to historyEnd with CalcHistoryCapAddCostRecoveryMonth. Called at month 1.
void FillCapAddHistoryCostRecovery(const TProperty& prop, const TprMaxCalcVarsRec& horizon,
                                   TcfCapAddHistoryDblArr& history);

// The recovery of one class (improvements or personal property) over a run
// of months 1, 2, ...: `monthly` a month in months 1 to `last`, 23/24 of it in
// months 1 to firstFactorEnd and in months after endFactorAfter, then the
// make-up month; never more than `share` together with `prior`, what was
// recovered before month 1.
struct TCostRecClassSchedule {
    double monthly = 0;
    double share = 0;
    double prior = 0;
    int last = 0;
    int firstFactorEnd = 0;
    int endFactorAfter = 0;  // = last: no factor at the end
    int makeUp = 0;          // 0: none

    bool factorMonth(int m) const { return m <= firstFactorEnd || m > endFactorAfter; }
    // Months 1 to n (n <= last) before the share is applied.
    double scheduledThrough(int n) const;
    double amount(int m) const;
};

// One future capital addition: amount / R in projection months first .. end - 1.
struct TCapAddRecoveryWindow {
    double monthly = 0;
    int first = 0;
    int end = 0;
};

// What the month routine of cost recovery reads, worked out once for a
// projection (the month routine then allocates and reads nothing else but
// the history array of the month arrays).
struct TCostRecoveryPlan {
    bool buyer = true;
    bool purchaseDateBlank = false;
    TCostRecHistoryMonths history;         // owners
    TCostRecClassSchedule improvSince;     // by month since the purchase (a buyer's projection months)
    TCostRecClassSchedule personalSince;
    TCostRecClassSchedule improv;          // an owner's projection months
    TCostRecClassSchedule personal;
    std::array<TCapAddRecoveryWindow, CapAddRowCount> future{};  // in the order of the rows
    int futureCount = 0;
};

TCostRecoveryPlan MakeCostRecoveryPlan(const TProperty& prop, const TprMaxCalcVarsRec& horizon);
// CalcFutureCapAddCostRecoveryMonth and CalcCostRecoveryForMonth from a plan.
double CalcFutureCapAddCostRecoveryMonth(const TCostRecoveryPlan& plan, int m);
void CalcCostRecoveryForMonth(const TCostRecoveryPlan& plan, int m, TMonthArrObj& ar);


// Month m of cfCostRecImprovArrMonth, cfCostRecPersonalArrMonth,
// cfCostRecCapAddArrMonth, cfCostRecCapAddHistoryArrMonth (owners),
// cfCostRecCapAddHistFutureArrMonth, cfCostRecImprovPersonalCapAddArrMonth and
// (owners) cfCostRecHistoryArrMonthForCharts. Reads CO's annual amounts and
// basis and, for owners, the history array filled at month 1. An owner with a
// blank purchase date gets nothing stored. capAddHistoryTabShowing (the page
// on screen) changes nothing: it is taken for the callers' sake only.
void CalcCostRecoveryForMonth(const TProperty& prop, bool capAddHistoryTabShowing,
                              const TprMaxCalcVarsRec& horizon, int m, TMonthArrObj& ar);

// The recovery an owner took before the projection, into co's
// cfCostRecImprovHistory, cfCostRecPersonalHistory, cfCostRecCapAddHistory and
// cfCostRecImprovPersonalCapAddHistory (all 0 for buyers and a blank purchase
// date). co may be prop.CO: only those four fields are written.
void CalcCostRecHistory(const TProperty& prop, const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar,
                        TCalcObj& co);
