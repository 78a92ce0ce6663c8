#pragma once
// An independent model of one loan, month by month, for the mortgage month
// tests: a plain loop over the balance with the textbook annuity formula,
// written apart from the production code (no closed form of the schedule, no
// finance routines, no rate routines of the model). Dollar rounding off.
//
// It follows the loan rules as the program should apply them: the rate of a
// month by type; a level payment recomputed from the balance over the months
// left whenever the rate changes; interest on the actual balance; extra
// payments until the loan is repaid; interest only when no amortization
// months are left; the term month repays the balance; the option ARM's
// minimum payment, recasts and adjustments.

#include "model/mortgage_record.h"

#include <array>

struct OracleMonth {
    double debtSvc = 0;
    double interest = 0;
    double principal = 0;
    double extra = 0;
    double begin = 0;
    double end = 0;
    double rate = 0;
    double minPmt = 0;  // option ARM
    bool recast = false;
};

// Months 1..494 (element 0 unused).
using OracleMonths = std::array<OracleMonth, 495>;

// The month-by-month figures of a loan of amount L with the inputs of mtg
// (its type, rates, periods, extra payment); owner = an owner's existing loan
// (the rate is MtgInterest whatever the type). Months past maxMonth stay zero.
OracleMonths OracleLoan(const TMortgage& mtg, double L, bool owner, int maxMonth = 482);

// The textbook level payment of B over n months at the annual percent r
// (B / n at a zero rate; 0 for n <= 0).
double OracleAnnuity(double B, double r, int n);
// The ARM rate of month m: index + margin + the scheduled adjustments, held
// between floor and cap (a cap of 0 is no cap).
double OracleArmRate(const TMortgage& mtg, int m);
