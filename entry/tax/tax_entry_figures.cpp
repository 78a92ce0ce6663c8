/*
 * Checks whether a basis allocation adds up, words the message for one that does not, and picks
 * the monthly values for the cost-recovery chart.
 */
#include "entry/tax/tax_entry_figures.h"

#include "common/math/numeric.h"
#include "common/text/number_texts.h"
#include "model/calendar.h"
#include "model/result_arrays.h"

#include <cmath>

TBasisTotalsCheck CheckBasisTotals(bool pctMode, double land, double improv, double personal, double basisShown) {
    const auto pct = [&](double v) { return pctMode ? v : maSafeDiv(v, basisShown) * 100; };
    TBasisTotalsCheck r;
    r.pctSum = pct(personal) + pct(land) + pct(improv);
    // Rounded parts may miss 100 slightly: three times 33.33 gives 99.99 and passes, while 99.80
    // fails.
    r.ok = maIsZero(r.pctSum) || std::fabs(r.pctSum - 100) < 0.1;
    return r;
}

QString BasisTotalsMessage(double pctSum) {
    return QStringLiteral("Land, Improvements, and Personal;add up to %1%2,;but should add up to 100%3.")
        .arg(stDblToStrCommas(0, 2, pctSum), QStringLiteral("%"), QStringLiteral("%"));
}

ChartPoints CostRecChartPoints(const TMonthArrObj& ar, int first, int last, int n, bool annualOnly) {
    ChartPoints points;
    const auto& month = ar.cfCostRecImprovPersonalCapAddArrMonth;
    for (int i = std::max(first, 1); i <= std::min(last, MaxMonthArr); ++i) {
        // The last month repeats the one before, except month 1, which has none. A last beyond
        // MaxMonthArr is not reached, so no month is replaced then.
        const int from = i == last && i > 1 ? i - 1 : i;
        points.addMonth(i, n, annualOnly, month[from] * 12);
    }
    return points;
}
