#pragma once
// The figures of the cost-recovery and taxes dialogs without widgets: the
// totals check of the basis allocation and the points of the cost-recovery
// chart. (The basis adjustments' totals are the dialog's own, from the texts
// its panels show: ed_basis_adj.h.)

#include "analysis/core/chart_points.h"
#include "model/itm_rec.h"

#include <QString>

class TMonthArrObj;

// --- Basis allocation --------------------------------------------------------

struct TBasisTotalsCheck {
    bool ok = true;
    double pctSum = 0;  // the three parts as percents of the basis, added
};

// The three parts as typed in the dialog's mode: percents in percent mode,
// dollars in dollar mode, where each is divided by the basis as BasisPanel
// shows it (0 when that shows nothing or zero). A sum of zero passes (nothing
// allocated yet); otherwise the sum must differ from 100 by less than 0.1.
TBasisTotalsCheck CheckBasisTotals(bool pctMode, double land, double improv, double personal, double basisShown);
// "Land, Improvements, and Personal;add up to 99.80%,;but should add up to 100%."
QString BasisTotalsMessage(double pctSum);

// --- Cost-recovery chart -------------------------------------------------------

// Months first to last of the annual cost recovery (12 x the month's
// cfCostRecImprovPersonalCapAddArrMonth; the last month takes the previous
// month's value), as points of a chart of n years (ChartPoints::forMonth).
// Months outside 1..494 give no point.
ChartPoints CostRecChartPoints(const TMonthArrObj& ar, int first, int last, int n, bool annualOnly);
