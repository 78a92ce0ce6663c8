/*
 * Works out what one month of the projection costs to operate, either from entered expense years
 * or from a single annual estimate, and writes it to the month arrays. Each public month routine
 * ends in one of two local routines, itemizedExpensesMonth or estimatedExpensesMonth; they differ
 * in where the month's GOI or annual figure comes from. Itemized figures depend on the stored year
 * totals, so CalcItemizedExpenseYearTotals has to run before any month is asked for. GOI is
 * obtained from the income routines, either passed in by the caller or computed on demand.
 */
#include "model/expense_month.h"

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/escalation.h"
#include "model/income_month.h"
#include "model/result_arrays.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

// Month k (1 to 12) of the year that month m belongs to.
int monthOfYear(int m) { return m < 1 ? 1 : (m - 1) % 12 + 1; }

// Where month m stands among the entered expense years.
struct ExpenseYears {
    int count = 0;    // GetItemizedExpenseYearCount
    int year = 1;     // the year of month m
    // Kept at 1 even when no year is entered, so it can index ERA without a check.
    int current = 1;  // GetItmExpenseYearForMonth

    ExpenseYears(const TProperty& prop, int m)
        : count(GetItemizedExpenseYearCount(prop.ERA)),
          year(GetYearOfMonth(m)),
          current(std::max(1, std::min(count, year))) {}
};

// The monthly amount of one expense whose amount of year y is read(y).
template <class Read>
double itmExpenseForMonth(const ExpenseYears& ey, Read read, double pct) {
    // With no entered year, read(ey.count) would ask for year 0, so this return has to come first.
    if (ey.count == 0)
        return 0;
    // Past the entered years, current equals count. With 3 years entered, year 5 takes the amount
    // of year 3 and grows it twice: 1200 at 10 percent becomes 1320, then 1452, or 121 a month.
    const double annual = ey.year == ey.current ? read(ey.year) : GrowByYears(read(ey.count), ey.year - ey.current, pct);
    return annual / 12;
}

// The management fee of month m; goiOfMonth() gives the month's GOI when a
// percent fee needs it.
template <class Goi>
double itmMgtFeeForMonth(const TProperty& prop, const ExpenseYears& ey, Goi goiOfMonth) {
    // The flag and the amount come from the same expense year. A percent fee is not escalated,
    // because it already follows the GOI; a dollar fee grows like the other items.
    const TExpenseRecYear& year = prop.ERA[ey.current];
    if (year.cfUseMgtFeePct)
        return maRoundDollars(goiOfMonth() * year.cfMgtFeePctDol / 100);
    return itmExpenseForMonth(ey, [&](int y) { return prop.ERA[y].cfMgtFeePctDol; }, GetExpenseEscalatorPct(prop));
}

// Stores month m's share of the estimated annual expenses and zeroes the item arrays.
void estimatedExpensesMonth(int m, TMonthArrObj& ar, double annual) {
    // Rounding the running total and taking differences makes the twelve months add up to the
    // rounded annual figure. For 1000 a year the first three months are 83, 167 - 83 = 84 and 250
    // - 167 = 83; rounding each twelfth by itself would give 83 every time and only 996 for the
    // year.
    double total = 0;
    if (stRoundDollars) {
        const int k = monthOfYear(m);
        total = maRound(annual * k / 12) - maRound(annual * (k - 1) / 12);
    } else {
        total = annual / 12;
    }
    ar.cfTotalExpensesArrMonth[m] = total;
    // An estimate has no breakdown, so the items are cleared to keep amounts from an earlier
    // itemized run out of the arrays.
    ar.cfTaxesArrMonthItm[m] = 0;
    ar.cfInsuranceArrMonthItm[m] = 0;
    ar.cfRepairMaintArrMonthItm[m] = 0;
    ar.cfUtilitiesArrMonthItm[m] = 0;
    ar.cfMgtFeeArrMonthItm[m] = 0;
    ar.cfServicesArrMonthItm[m] = 0;
    ar.cfOtherExpensesArrMonthItm[m] = 0;
}

// The GOI arrives as a callable because only a percent management fee needs it; with a dollar fee
// the income of the month is not computed here.
template <class Goi>
void itemizedExpensesMonth(const TProperty& prop, int m, TMonthArrObj& ar, Goi goiOfMonth) {
    const TExpenseYearsArr& era = prop.ERA;
    const ExpenseYears ey(prop, m);
    const double pct = GetExpenseEscalatorPct(prop);
    const auto monthly = [&](auto read) { return itmExpenseForMonth(ey, read, pct); };

    const double taxes = monthly([&](int y) { return GetTaxesDollarsForYear(prop, y); });
    const double insurance = monthly([&](int y) { return GetInsuranceDollarsForYear(prop, y); });
    const double repairs = monthly([&](int y) { return era[y].cfRepairMaint; });
    const double utilities = monthly([&](int y) { return era[y].cfUtilitiesTotal; });
    const double mgtFee = itmMgtFeeForMonth(prop, ey, goiOfMonth);
    const double services = monthly([&](int y) { return era[y].cfServicesTotal; });
    const double other = monthly([&](int y) { return era[y].cfOtherExpensesTotal; });

    ar.cfTaxesArrMonthItm[m] = taxes;
    ar.cfInsuranceArrMonthItm[m] = insurance;
    ar.cfRepairMaintArrMonthItm[m] = repairs;
    ar.cfUtilitiesArrMonthItm[m] = utilities;
    ar.cfMgtFeeArrMonthItm[m] = mgtFee;
    ar.cfServicesArrMonthItm[m] = services;
    ar.cfOtherExpensesArrMonthItm[m] = other;

    // The tenant of a net lease pays the items the owner does not.
    double total = 0;
    // Only these three items depend on the lease. The arrays above already hold the full amounts,
    // so under a net lease the items can add up to more than the stored total.
    if (OwnerPaysTaxes(prop))
        total += taxes;
    if (OwnerPaysInsurance(prop))
        total += insurance;
    if (OwnerPaysRepairMaint(prop))
        total += repairs;
    total += utilities + mgtFee + services + other;
    ar.cfTotalExpensesArrMonth[m] = total;
}

}  // namespace

void CalcExpensesMonth(const TProperty& prop, int m, TMonthArrObj& ar) {
    if (UsesItemizedExpenses(prop))
        CalcItemizedExpensesMonth(prop, m, ar);
    else
        CalcEstimatedExpensesMonth(prop, m, ar);
}

void CalcExpensesMonthForGOI(const TProperty& prop, int m, double goiOfMonth, TMonthArrObj& ar) {
    // A fresh holder for each call means nothing carries over between calls, so single months may
    // be asked for in any order.
    TEstExpensesOfYear kept;
    CalcExpensesMonthForGOI(prop, m, goiOfMonth, ar, kept);
}

// The year branch below recognises a kept figure by its year number alone. A holder must therefore
// serve one property with unchanged inputs; start a new one after an edit.
void CalcExpensesMonthForGOI(const TProperty& prop, int m, double goiOfMonth, TMonthArrObj& ar,
                             TEstExpensesOfYear& kept) {
    if (UsesItemizedExpenses(prop)) {
        itemizedExpensesMonth(prop, m, ar, [goiOfMonth] { return goiOfMonth; });
    } else if (prop.ER.cfUseEstExpensesAs == TUseEstExpensesAs::AsPctGOI && UsesEstimatedIncome(prop)) {
        // Estimated income is the same in every month of a year, so the
        // year's GOI is this month's added twelve times, as GetGOIForYear
        // adds it.
        const double pct = prop.ER.cfEstExpenses;
        // Comparing bits reuses the annual figure only for exactly the same GOI and percent, so
        // the result is identical to computing it again.
        if (!(kept.ofGOIKnown && std::bit_cast<uint64_t>(goiOfMonth) == std::bit_cast<uint64_t>(kept.ofGOIMonth) &&
              std::bit_cast<uint64_t>(pct) == std::bit_cast<uint64_t>(kept.ofGOIPct))) {
            // Added in a loop because 12 * goiOfMonth can differ in the last bit from the sum
            // GetGOIForYear forms.
            double goiOfYear = 0;
            for (int k = 0; k < 12; ++k)
                goiOfYear += goiOfMonth;
            kept.ofGOIKnown = true;
            kept.ofGOIMonth = goiOfMonth;
            kept.ofGOIPct = pct;
            kept.ofGOIAnnual = pct * goiOfYear / 100;
        }
        estimatedExpensesMonth(m, ar, kept.ofGOIAnnual);
    } else {
        const int y = GetYearOfMonth(m);
        // CalcNOIMonths may have filled in the year and the annual figure already, in which case
        // this test skips the call that would add up the year's GOI again.
        if (kept.year != y) {
            kept.year = y;
            kept.annual = GetEstAnnualExpensesForYear(prop, y);
        }
        estimatedExpensesMonth(m, ar, kept.annual);
    }
}

void CalcItemizedExpensesMonth(const TProperty& prop, int m, TMonthArrObj& ar) {
    // The GOI is computed from the inputs rather than read from ar, so the income of month m need
    // not have been stored first.
    itemizedExpensesMonth(prop, m, ar, [&] { return GetGOIForMonth(prop, m); });
}

void CalcEstimatedExpensesMonth(const TProperty& prop, int m, TMonthArrObj& ar) {
    estimatedExpensesMonth(m, ar, GetEstAnnualExpensesForYear(prop, GetYearOfMonth(m)));
}

bool ExpenseYearIsBlank(const TExpenseYearsArr& years, int y) {
    // Tests the stored total, not the individual amounts, so an edited year counts correctly only
    // after its totals have been brought up to date.
    return maIsZero(years[y].cfItemizedAnnualExpensesYearTotal);
}

int GetItemizedExpenseYearCount(const TExpenseYearsArr& years) {
    // Stops at the first gap: with years 1, 2 and 4 filled the count is 2 and year 4 is ignored.
    for (int y = 1; y <= ItemizedYearCount; ++y)
        if (ExpenseYearIsBlank(years, y))
            return y - 1;
    return ItemizedYearCount;
}

int GetItmExpenseYearForMonth(const TProperty& prop, int m) { return ExpenseYears(prop, m).current; }

double GetItmExpenseForMonth(const TProperty& prop, int m, const TExpenseYearAmounts& amounts, double pct) {
    // The years asked for run from 1 to the entered count, while the array starts at 0.
    return itmExpenseForMonth(ExpenseYears(prop, m), [&](int y) { return amounts[std::size_t(y - 1)]; }, pct);
}

double GetItmMgtFeeForMonth(const TProperty& prop, int m) {
    return itmMgtFeeForMonth(prop, ExpenseYears(prop, m), [&] { return GetGOIForMonth(prop, m); });
}

// The three subtotals are stored in the record before CalcExpenseYearTotal receives the property,
// so keep this order. The GOI of the year, a sum of twelve months, is worked out only when the fee
// is a percent.
void CalcItemizedExpenseYearTotals(TProperty& prop, int n) {
    TExpenseRecYear& year = prop.ERA[n];
    year.cfUtilitiesTotal = daSumAmountArr(year.cfUtilitiesAmountArr);
    year.cfServicesTotal = daSumAmountArr(year.cfServicesAmountArr);
    year.cfOtherExpensesTotal = daSumAmountArr(year.cfOtherExpensesAmountArr);
    const double goi = year.cfUseMgtFeePct ? GetGOIForYear(prop, n) : 0.0;
    year.cfItemizedAnnualExpensesYearTotal = CalcExpenseYearTotal(prop, n, goi);
}

double GetItemizedAnnualExpensesForYear(const TProperty& prop, int n) {
    return prop.ERA[n].cfItemizedAnnualExpensesYearTotal;
}

double GetEstAnnualExpensesForYear(const TProperty& prop, int n) {
    const TExpenseDefRec& er = prop.ER;
    switch (er.cfUseEstExpensesAs) {
    // No escalation here: the percent is constant and the figure changes only as the GOI does.
    case TUseEstExpensesAs::AsPctGOI: return er.cfEstExpenses * GetGOIForYear(prop, n) / 100;
    case TUseEstExpensesAs::AsDollars: return EscalateByYears(er.cfEstExpenses, n - 1, er.cfEstExpenseEscPct);
    case TUseEstExpensesAs::AsPerUnit:
        // Units are multiplied in before growing, so any dollar rounding applies to the whole
        // property's increase and not to one unit's. For 500 a unit, 10 units and 4 percent, year
        // 3 is 5000, 5200, then 5408.
        return EscalateByYears(er.cfEstExpenses * prop.DR.cfNumUnits, n - 1, er.cfEstExpenseEscPct);
    }
    return 0;
}

// The itemized side indexes ERA directly and does not grow past the last record, so n must be an
// expense year there; the estimate accepts later years.
double GetAnnualExpensesForYear(const TProperty& prop, int n) {
    return UsesItemizedExpenses(prop) ? GetItemizedAnnualExpensesForYear(prop, n) : GetEstAnnualExpensesForYear(prop, n);
}

double GetMgtFeePctForYear(const TProperty& prop, int n) {
    // Only the record is limited to the expense years; the GOI is still that of year n itself, so
    // a fixed dollar fee is compared with the later year's income.
    const TExpenseRecYear& year = prop.ERA[std::clamp(n, 1, ItemizedYearCount)];
    return GetPctFromDollarsOrPct(year.cfUseMgtFeePct, year.cfMgtFeePctDol, GetGOIForYear(prop, n));
}
