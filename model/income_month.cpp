/*
 * Turns rents, vacancy and other income into monthly income, and combines it with the expenses to
 * give NOI. A month's annual rent and vacancy percent come from a unit-mix slot search or from the
 * estimate, and monthIncome turns them into monthly amounts for both modes. The getters return
 * these figures without storing them, while the Calc routines write them to the month arrays and
 * then call the expense code. Itemized rent is read from a cache in the property, which must be
 * filled beforehand. CalcNOIMonths gives the same results as calling month by month, but shares
 * the work of each year.
 */
#include "model/income_month.h"

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/escalation.h"
#include "model/expense_month.h"
#include "model/result_arrays.h"
#include "model/unit_mix_slots.h"

#include <algorithm>

namespace {

// A value of -1 means no slot was found, so check the search result before using a slot as an
// index.
struct SlotRange {
    int startSlot = -1;
    int endSlot = -1;
    int startMonth = -1;
    int endMonth = -1;

    void set(int s, int sm, int e, int em) {
        startSlot = s;
        startMonth = sm;
        endSlot = e;
        endMonth = em;
    }
};

// The month numbers of the ten slots (slot 0 at month 1), read once per search.
struct SlotMonths {
    int month[MixSlotCount] = {};
    int highestMonth = 0;  // GetUnitMixHighestMonthNumber
    int highestSlot = 0;   // GetUnitMixHighestMonthIndex

    // With slot months 1, 13, 25 and zeros after them, highestMonth is 25 and highestSlot is 2. A
    // month number of 0 marks an undefined slot; slot 0 stays the highest slot when no other is
    // defined.
    explicit SlotMonths(const TProperty& prop) {
        for (int n = 0; n < MixSlotCount; ++n) {
            month[n] = GetUnitMixMonthNumberFromProp(prop, n);
            highestMonth = std::max(highestMonth, month[n]);
            if (n > 0 && month[n] != 0)
                highestSlot = n;
        }
    }

};

// Applies only after the last defined month: with slots at 1, 13 and 25, month 30 gives slot 2 as
// both start and end, while month 25 is left to the exact match.
bool checkForOverDefinedRange(const SlotMonths& s, int m, SlotRange& r) {
    if (s.highestMonth >= m)
        return false;
    r.set(s.highestSlot, s.highestMonth, s.highestSlot, s.highestMonth);
    return true;
}

bool checkForExactMatch(const SlotMonths& s, int m, SlotRange& r) {
    for (int n = 0; n < MixSlotCount; ++n) {
        // The first undefined slot ends the list, so a slot entered after a gap is not matched.
        if (s.month[n] == 0)
            return false;
        if (s.month[n] == m) {
            r.set(n, m, n, m);
            return true;
        }
    }
    return false;
}

// Takes the first slot whose successor is not earlier than m, which relies on month numbers that
// rise from slot to slot. With slots at 1, 13 and 25, month 15 passes slot 0 and gives slots 1 and
// 2.
bool checkForNotExactMatch(const SlotMonths& s, int m, SlotRange& r) {
    for (int n = 0; n < MixSlotCount; ++n) {
        if (s.month[n] == 0)
            return false;
        const int next = n < MixSlotCount - 1 ? s.month[n + 1] : 0;
        // Reached when a gap precedes a later slot: with months 1, 13, 0, 40, month 20 is below
        // the highest month, yet slot 1 has no successor and applies alone.
        if (next == 0) {
            r.set(n, s.month[n], n, s.month[n]);
            return true;
        }
        if (m <= next) {
            r.set(n, s.month[n], n + 1, next);
            return true;
        }
    }
    return false;
}

// The order matters. Month 13 with slots at 1 and 13 must be caught as an exact match, because the
// last check accepts m <= next and would give slot 0 as the start.
bool findSlotRange(const SlotMonths& s, int m, SlotRange& r) {
    r = SlotRange{};
    return checkForOverDefinedRange(s, m, r) || checkForExactMatch(s, m, r) || checkForNotExactMatch(s, m, r);
}

// The annual GSI and the vacancy percent of month m, from one slot search.
struct MonthRent {
    double annualGSI = 0;
    double vacancyPct = 0;
};

// The caller supplies the slot months, so a loop over many months reads them from the property
// once.
MonthRent itemizedRent(const TProperty& prop, const SlotMonths& s, int m) {
    MonthRent r;
    SlotRange range;
    // Returning zero rent and vacancy here keeps a start slot of -1 away from the array reads
    // below.
    if (!findSlotRange(s, m, range))
        return r;
    r.vacancyPct = GetUnitMixTotalVacancyPct(prop, range.startSlot);
    // Rent changes in steps: between two slots the earlier one's income applies in full, with no
    // interpolation towards the later one.
    r.annualGSI = prop.CO.cfMixCalcGSIArr[range.startSlot];
    // One escalation per anniversary of the highest slot's month.
    if (m > s.highestMonth)
        r.annualGSI = EscalateByYears(r.annualGSI, (m - s.highestMonth) / 12,
                                      prop.IR.cfUnitMixHighestMonthNumGsiEscalator);
    return r;
}

// Growth follows projection years: month 12 is still year 1 with no growth, and month 13 gets the
// first step.
MonthRent estimatedRent(const TProperty& prop, int m) {
    const TIncomeRec& ir = prop.IR;
    return {EscalateByYears(ir.cfEstGSI, GetYearOfMonth(m) - 1, ir.cfEstRentEscPct), ir.cfEstVacancyPct};
}

MonthRent monthRent(const TProperty& prop, int m) {
    if (!UsesItemizedIncome(prop))
        return estimatedRent(prop, m);
    return itemizedRent(prop, SlotMonths(prop), m);
}

// The income of one month, in the order the month arrays receive it.
struct MonthIncome {
    double gsi = 0;
    double vacancyPct = 0;
    double vacancy = 0;
    double otherIncome = 0;
    double goi = 0;
};

// Vacancy is taken from rent only, not from other income. An annual GSI of 120000 at 5 percent
// with 200 of other income gives 10000 rent, 500 vacancy and a GOI of 9700.
MonthIncome monthIncome(const MonthRent& rent, double otherIncome) {
    MonthIncome r;
    r.gsi = maSafeDiv(rent.annualGSI, 12);
    r.vacancyPct = rent.vacancyPct;
    r.vacancy = maRoundDollars(r.gsi * r.vacancyPct / 100);
    r.otherIncome = otherIncome;
    r.goi = r.gsi + r.otherIncome - r.vacancy;
    return r;
}

MonthIncome monthIncome(const TProperty& prop, int m) {
    return monthIncome(monthRent(prop, m), GetOtherIncomeForMonth(prop, m));
}

}  // namespace

bool inGetStartAndEndMonthIndex(const TProperty& prop, int m, int& startSlot, int& endSlot, int& startMonth,
                                int& endMonth) {
    // The outputs are written even when nothing is found, so the caller then receives -1 in all
    // four.
    SlotRange r;
    const bool found = findSlotRange(SlotMonths(prop), m, r);
    startSlot = r.startSlot;
    endSlot = r.endSlot;
    startMonth = r.startMonth;
    endMonth = r.endMonth;
    return found;
}

double GetAnnualGSIForMonth(const TProperty& prop, int m) { return monthRent(prop, m).annualGSI; }

double GetGSIForMonth(const TProperty& prop, int m) { return maSafeDiv(GetAnnualGSIForMonth(prop, m), 12); }

double GetVacancyPctForMonth(const TProperty& prop, int m) { return monthRent(prop, m).vacancyPct; }

namespace {

// GetOtherIncomeYearCount, keeping the total of the last entered year.
int itemizedOtherIncomeYears(const TProperty& prop) {
    // Counts down from the last year, so a blank year in between does not end the range: with only
    // years 1 and 3 filled the result is 3. Expense years differ, as their count stops at the
    // first blank. Year 1 is returned without being tested.
    int n = ItemizedYearCount;
    while (n > 1 && OtherIncomeYearIsBlank(prop.OIRA, n))
        --n;
    return n;
}

// GetAnnualOtherIncomeForYear with the itemized years counted (n, used with itemized income only).
double annualOtherIncomeForYear(const TProperty& prop, int y, int n) {
    // n must be at least 1 with itemized income, since it is used as a year number below.
    const TIncomeRec& ir = prop.IR;
    if (!UsesItemizedIncome(prop))
        return EscalateByYears(ir.cfEstOIncome, y - 1, ir.cfEstOIncomeEscPct);
    if (y < n)
        return GetOtherIncomeYearTotal(prop, std::max(y, 1));
    // Year n itself comes through here with zero steps and stays unchanged. With n = 2, a total of
    // 1000 and 10 percent, year 4 grows twice, to 1100 and then 1210.
    return EscalateByYears(GetOtherIncomeYearTotal(prop, n), y - n, ir.cfItmOIncomeEscPct);
}

}  // namespace

double GetAnnualOtherIncomeForYear(const TProperty& prop, int y) {
    return annualOtherIncomeForYear(prop, y, UsesItemizedIncome(prop) ? itemizedOtherIncomeYears(prop) : 0);
}

double GetOtherIncomeForMonth(const TProperty& prop, int m) {
    return maSafeDiv(GetAnnualOtherIncomeForYear(prop, GetYearOfMonth(m)), 12);
}

double GetGOIForMonth(const TProperty& prop, int m) { return monthIncome(prop, m).goi; }

double GetGOIForYear(const TProperty& prop, int y) {
    // Year 2 covers months 13 to 24.
    const int first = 12 * y - 11;
    const int last = 12 * y;
    // Other income is a yearly figure, the same in every month of the year;
    // estimated rent too, so its months are one value added twelve times.
    const double otherIncome = GetOtherIncomeForMonth(prop, first);
    double sum = 0;
    if (!UsesItemizedIncome(prop)) {
        // Repeated addition, not a multiplication by 12, keeps the sum bit for bit equal to adding
        // the months; CalcExpensesMonthForGOI adds the same way.
        const double goi = monthIncome(estimatedRent(prop, first), otherIncome).goi;
        for (int m = first; m <= last; ++m)
            sum += goi;
        return sum;
    }
    // A slot can start in the middle of a year, so each itemized month needs its own search,
    // though the slot months are read just once.
    const SlotMonths months(prop);
    for (int m = first; m <= last; ++m)
        sum += monthIncome(itemizedRent(prop, months, m), otherIncome).goi;
    return sum;
}

// Averages by month, so a change during the year is weighted by its length: 6 percent for six
// months and 3 percent for the other six gives 4.5.
double GetAverageVacancyPctForYear(const TProperty& prop, int y) {
    double sum = 0;
    for (int m = 12 * y - 11; m <= 12 * y; ++m)
        sum += GetVacancyPctForMonth(prop, m);
    return sum / 12;
}

double GetVacancyPctAtHightestMonthNum(const TProperty& prop) {
    if (!UsesItemizedIncome(prop))
        return prop.IR.cfEstVacancyPct;
    return GetUnitMixTotalVacancyPct(prop, GetUnitMixHighestMonthIndex(prop));
}

// The sum decides, not the presence of entries, so amounts of 500 and -500 make a blank year. The
// loop only avoids the summing when everything is zero.
bool OtherIncomeYearIsBlank(const TOtherIncomeYearsArr& years, int y) {
    // A year without any amount is blank without adding up its 25 zeros.
    const TdaAmountArr& amounts = years[y];
    for (double a : amounts)
        if (a != 0)
            return maIsZero(daSumAmountArr(amounts));
    return true;
}

// Uses the same rule as itemizedOtherIncomeYears; change both together, or the reported count will
// no longer match the year from which growth starts.
int GetOtherIncomeYearCount(const TOtherIncomeYearsArr& years) {
    for (int y = ItemizedYearCount; y >= 2; --y)
        if (!OtherIncomeYearIsBlank(years, y))
            return y;
    return 1;
}

namespace {

// Stores the values as computed, so the arrays hold the same GOI that is handed to the expense
// routines.
void storeIncome(const MonthIncome& r, int m, TMonthArrObj& ar) {
    ar.cfGSIArrMonth[m] = r.gsi;
    ar.cfVacancyArrMonth[m] = r.vacancy;
    ar.cfEffectiveRentalIncomeArrMonth[m] = r.gsi - r.vacancy;
    ar.cfOtherIncomeArrMonth[m] = r.otherIncome;
    ar.cfGOIArrMonth[m] = r.goi;
}

}  // namespace

double CalcIncomeMonth(const TProperty& prop, int m, TMonthArrObj& ar) {
    const MonthIncome r = monthIncome(prop, m);
    storeIncome(r, m, ar);
    return r.goi;
}

double CalcNOIMonth(const TProperty& prop, int m, TMonthArrObj& ar) {
    // CalcIncomeMonth runs first, as an argument: it stores the GOI read on the next line and
    // returns it for the expenses. The NOI is formed only once both arrays hold month m.
    CalcExpensesMonthForGOI(prop, m, CalcIncomeMonth(prop, m, ar), ar);
    const double noi = ar.cfGOIArrMonth[m] - ar.cfTotalExpensesArrMonth[m];
    ar.cfNOIArrMonth[m] = noi;
    return noi;
}

// The property must stay unchanged during the loop, because slot months, the other-income year
// count and each year's figures are reused.
void CalcNOIMonths(const TProperty& prop, int n, TMonthArrObj& ar) {
    const bool itemized = UsesItemizedIncome(prop);
    // Estimated expenses as a percent of GOI with itemized income: the year's
    // GOI (GetGOIForYear) is the sum of the twelve months the loop computes.
    const bool expensesOfYearGOI = itemized && !UsesItemizedExpenses(prop) &&
                                   prop.ER.cfUseEstExpensesAs == TUseEstExpensesAs::AsPctGOI;
    const SlotMonths slotMonths(prop);
    TEstExpensesOfYear expenses;
    int year = 0;
    double otherIncome = 0;
    MonthRent estimated;
    MonthIncome ofYear[12];  // the months of the year, itemized income
    const int otherIncomeYears = itemized ? itemizedOtherIncomeYears(prop) : 0;
    for (int m = 1; m <= n; ++m) {
        const int y = GetYearOfMonth(m);
        const int first = 12 * y - 11;
        // True in the first month of each year, because m rises one at a time from 1.
        if (y != year) {
            year = y;
            otherIncome = maSafeDiv(annualOtherIncomeForYear(prop, y, otherIncomeYears), 12);  // GetOtherIncomeForMonth
            if (!itemized) {
                estimated = estimatedRent(prop, m);
            } else {
                double goiOfYear = 0;
                // All twelve months are computed even when n ends within the year, since a percent
                // estimate needs the GOI of the full year. With n = 18, months 13 to 24 are
                // computed but only 13 to 18 are stored.
                for (int k = 0; k < 12; ++k) {
                    ofYear[k] = monthIncome(itemizedRent(prop, slotMonths, first + k), otherIncome);
                    goiOfYear += ofYear[k].goi;
                }
                if (expensesOfYearGOI) {
                    // Filling the holder in advance makes CalcExpensesMonthForGOI find this year
                    // already known, which saves a second pass over the same months through
                    // GetGOIForYear.
                    expenses.year = y;
                    expenses.annual = prop.ER.cfEstExpenses * goiOfYear / 100;  // GetEstAnnualExpensesForYear
                }
            }
        }
        // The index is the offset in the year: month 15 has first = 13 and takes entry 2.
        const MonthIncome r = itemized ? ofYear[m - first] : monthIncome(estimated, otherIncome);
        storeIncome(r, m, ar);
        CalcExpensesMonthForGOI(prop, m, r.goi, ar, expenses);
        ar.cfNOIArrMonth[m] = ar.cfGOIArrMonth[m] - ar.cfTotalExpensesArrMonth[m];
    }
}

// The rent routines here read the cached array without checking whether it is current, so the
// refill must happen before income is asked for again.
void InvalidateMixCalcGSI(TProperty& prop) { prop.CO.InvalidateMixCalcGSI(); }
