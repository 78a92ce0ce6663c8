// The relations that hold in every month of every property, whatever its
// income and expense modes: vacancy dollars from the GSI and its percent,
// GOI from GSI, other income and vacancy, NOI from GOI and expenses, and the
// months of an estimated expense year adding up to the rounded year figure.
#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/expense_month.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"
#include "tests/model/income_test_support.h"
#include "tests/model/model_test_support.h"

#include <functional>
#include <string>

namespace {

// Forty whole years, months 1 to 480, and two months of year 41, so the loops also run past the
// last complete year.
constexpr int kMonths = 482;

class IncomeIdentity : public ModelTest {};

// The builder is stored rather than called here, because it has to run under the case's own
// rounding setting: some builders already work out rent roll and expense totals.
struct PropertyCase {
    std::string name;
    bool rounding;
    std::function<TProperty()> make;
};

// The amounts do not divide evenly into months. A GSI of 123,457.89 is about 10,288.16 in each
// month of year 1, and 6.5 % of that is 668.73, which becomes 669 once dollars are rounded.
TProperty estimatedResidential() {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.DR.cfBuyerPrice = 400000;
    p.DR.cfNumUnits = 12;
    p.IR.cfEstGSI = 123457.89;
    p.IR.cfEstVacancyPct = 6.5;
    p.IR.cfEstRentEscPct = 2.75;
    p.IR.cfEstOIncome = 3333.33;
    p.IR.cfEstOIncomeEscPct = 1.5;
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    p.ER.cfEstExpenses = 37.5;
    return p;
}

TProperty estimatedPerUnit() {
    TProperty p = estimatedResidential();
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPerUnit;
    p.ER.cfEstExpenses = 1234.56;
    p.ER.cfEstExpenseEscPct = 3.1;
    return p;
}

TProperty estimatedDollarsCommercial() {
    TProperty p = estimatedResidential();
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.DR.cfLeaseType = TLease::cfTripleNetLease;
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
    p.ER.cfEstExpenses = 45678.9;
    p.ER.cfEstExpenseEscPct = 2.2;
    return p;
}

// A residential rent roll of three slots with itemized vacancy, other income
// by year, itemized expenses with a percent management fee.
TProperty itemizedResidential() {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfSingleFamily;
    p.DR.cfBuyerPrice = 310000;
    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseMonth;
    p.IR.cfUnitMixHighestMonthNumGsiEscalator = 3.3;
    p.IR.cfItmOIncomeEscPct = 2;
    // The first number of each pair is the slot, 0 to 2, and belongs to the entry of the same
    // index in the slot array below. The second unit is marked vacant in slot 0 only.
    p.UnitMixRowSL.add(resLine("1", "2Bd", 3, 850, {{0, 1125.5}, {1, 1180}, {2, 1215}}));
    p.UnitMixRowSL.add(resLine("2", "3Bd", 2, 1150, {{0, 1490}, {1, 1525.25}, {2, 1580}},
                               {{0, TmxVacancyStatus::mxVacant1}}));
    // Slots 1 and 2 begin inside a year, at month 9 of year 1 and at month 30 in year 3 (months 25
    // to 36). The GOI of these years is therefore not twelve times one of their months.
    TUnitMixMonthDataArr& a = p.IR.cfUnitMixMonthDataArr;
    a[0].mxMonthNum = 1;
    a[0].mxTotalVacancyPct = 7.3;
    a[1].mxMonthNum = 9;
    a[1].mxTotalVacancyPct = 4.1;
    a[2].mxMonthNum = 30;
    a[2].mxTotalVacancyPct = 3.95;
    // Has to follow the rows and the slots: it fills the cached GSI figures from which the monthly
    // GSI is read, so a row added afterwards would not count until the next call.
    CalcMixGSIArr(p);
    // Years 1 and 3 have other income and year 2 is left blank. The highest year entered decides
    // the count, so year 2 yields nothing and the 2 % growth starts after year 3.
    p.OIRA[1][1] = 1500;
    p.OIRA[3][2] = 1999.99;
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfItmExpenseEscPct = 2.9;
    for (int y = 1; y <= 3; ++y) {
        p.ERA[y].cfTaxesPctDol = 1.15;
        p.ERA[y].cfInsurancePctDol = 0.35;
        p.ERA[y].cfMgtFeePctDol = 6.5;
        p.ERA[y].cfRepairMaint = 2750 + 125 * y;
        p.ERA[y].cfUtilitiesAmountArr[3] = 3100.45;
        p.ERA[y].cfOtherExpensesAmountArr[1] = 410;
    }
    for (int n = 1; n <= ItemizedYearCount; ++n)
        CalcItemizedExpenseYearTotals(p, n);
    return p;
}

// Commercial tenants on annual rows, a double-net lease, dollar fees.
TProperty itemizedCommercial() {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.DR.cfLeaseType = TLease::cfDoubleNetLease;
    p.DR.cfBuyerPrice = 900000;
    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUseComIncMonthYear = TcfUseMonthYear::cfUseYear;
    p.IR.cfUnitMixHighestMonthNumGsiEscalator = 2.5;
    p.UnitMixRowSL.add(comLine("Acme", 2400, {{0, 18.5}, {1, 19.25}}, {{0, 1800}, {1, 1900}}));
    p.UnitMixRowSL.add(comLine("Baker", 1350, {{0, 21.75}, {1, 22.4}}, {{0, 950}}));
    TUnitMixMonthDataArr& a = p.IR.cfUnitMixMonthDataArr;
    a[0].mxMonthNum = 1;
    a[0].mxTotalVacancyPct = 5;
    a[1].mxMonthNum = 61;
    a[1].mxTotalVacancyPct = 2.5;
    CalcMixGSIArr(p);
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfItmExpenseEscPct = 3.4;
    for (int y = 1; y <= 2; ++y) {
        // The same field holds a percent or dollars depending on its flag. With the flags off,
        // 9,100 is the year's tax in dollars and the fee is 4,950 in year 1 and 5,100 in year 2,
        // while insurance keeps its default flag.
        p.ERA[y].cfUseTaxesPct = false;
        p.ERA[y].cfTaxesPctDol = 9100;
        p.ERA[y].cfInsurancePctDol = 0.2;
        p.ERA[y].cfUseMgtFeePct = false;
        p.ERA[y].cfMgtFeePctDol = 4800 + 150 * y;
        p.ERA[y].cfRepairMaint = 3900;
        p.ERA[y].cfServicesAmountArr[5] = 1234.56;
    }
    for (int n = 1; n <= ItemizedYearCount; ++n)
        CalcItemizedExpenseYearTotals(p, n);
    return p;
}

// Itemized income with estimated expenses as a percent of that GOI.
TProperty itemizedIncomeEstimatedExpenses() {
    TProperty p = itemizedResidential();
    // The itemized amounts and their totals stay in the property and only the switch is turned
    // off, so the expenses must come from the 41 % of GOI despite them.
    p.ER.cfUseItemizedExpenses = false;
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    p.ER.cfEstExpenses = 41;
    return p;
}

std::vector<PropertyCase> cases() {
    std::vector<PropertyCase> v;
    for (bool rounding : {true, false}) {
        const std::string r = rounding ? " rounded" : " cents";
        v.push_back({"estimated % of GOI" + r, rounding, estimatedResidential});
        v.push_back({"estimated per unit" + r, rounding, estimatedPerUnit});
        v.push_back({"estimated dollars, commercial" + r, rounding, estimatedDollarsCommercial});
        v.push_back({"itemized residential" + r, rounding, itemizedResidential});
        v.push_back({"itemized commercial" + r, rounding, itemizedCommercial});
        v.push_back({"itemized income, estimated expenses" + r, rounding, itemizedIncomeEstimatedExpenses});
    }
    return v;
}

TEST_F(IncomeIdentity, EveryMonthOfEveryProperty) {
    auto ar = TMonthArrObj::Create();
    for (const PropertyCase& c : cases()) {
        SCOPED_TRACE(c.name);
        RoundDollarsScope rounding(c.rounding);
        const TProperty p = c.make();
        int failures = 0;
        for (int m = 1; m <= kMonths && failures < 5; ++m) {
            const double noi = CalcNOIMonth(p, m, *ar);
            const double gsi = ar->cfGSIArrMonth[m];
            const double vacancy = ar->cfVacancyArrMonth[m];
            const double goi = ar->cfGOIArrMonth[m];
            // Compared exactly, not within a tolerance. This works because each formula adds and
            // rounds in the same order as the calculation; writing GOI as GSI less vacancy plus
            // other income could differ in the last bit.
            const bool ok = vacancy == maRoundDollars(gsi * GetVacancyPctForMonth(p, m) / 100) &&
                            goi == gsi + ar->cfOtherIncomeArrMonth[m] - vacancy &&
                            ar->cfEffectiveRentalIncomeArrMonth[m] == gsi - vacancy &&
                            noi == goi - ar->cfTotalExpensesArrMonth[m] && ar->cfNOIArrMonth[m] == noi &&
                            goi == GetGOIForMonth(p, m) && gsi == GetGSIForMonth(p, m);
            if (!ok) {
                ++failures;
                ADD_FAILURE() << "month " << m << ": GSI " << gsi << " vacancy " << vacancy << " GOI " << goi
                              << " NOI " << noi;
            }
        }
        EXPECT_GT(ar->cfGSIArrMonth[kMonths], ar->cfGSIArrMonth[1]);  // the income grew

        for (int y = 1; y <= 40; ++y) {
            double goi = 0;
            double expenses = 0;
            for (int m = 12 * y - 11; m <= 12 * y; ++m) {
                goi += ar->cfGOIArrMonth[m];
                expenses += ar->cfTotalExpensesArrMonth[m];
            }
            EXPECT_NEAR(goi, GetGOIForYear(p, y), 1e-6) << "year " << y;
            if (!UsesItemizedExpenses(p)) {
                const double annual = GetEstAnnualExpensesForYear(p, y);
                // Rounding twelve equal shares one by one would miss the year: 45,678.90 / 12 is
                // 3,806.575, which rounds to 3,807 and adds up to 45,684 instead of 45,679. With
                // rounding on, the months must meet the rounded year exactly.
                if (c.rounding)
                    EXPECT_EQ(expenses, maRoundDollars(annual)) << "year " << y;
                else
                    EXPECT_NEAR(expenses, annual, 1e-6) << "year " << y;
            }
        }
    }
}

}  // namespace

namespace {

// The loop's form, which works out what a year's months share once per year,
// fills the same month arrays as CalcNOIMonth month by month, bit for bit;
// also over a horizon that ends inside a year.
TEST_F(IncomeIdentity, LoopFormMatchesMonthByMonth) {
    auto byMonth = TMonthArrObj::Create();
    auto byLoop = TMonthArrObj::Create();
    // 482 months end two months into year 41, and 475 months end seven months into year 40.
    for (const PropertyCase& c : cases())
        for (const int months : {kMonths, 475}) {
            SCOPED_TRACE(c.name + " " + std::to_string(months));
            RoundDollarsScope rounding(c.rounding);
            const TProperty p = c.make();
            // The arrays are reused and compared in full. Uncleared, months 476 to 482 would still
            // hold the longer run's figures in both objects, and a loop that wrote beyond its
            // horizon could go unnoticed.
            byMonth->ClearMAObj();
            byLoop->ClearMAObj();
            for (int m = 1; m <= months; ++m)
                CalcNOIMonth(p, m, *byMonth);
            CalcNOIMonths(p, months, *byLoop);
            for (const QString& name : TMonthArrObj::MonthArrayNames())
                ASSERT_TRUE(*byMonth->FindMonthArray(name, 0) == *byLoop->FindMonthArray(name, 0))
                    << name.toStdString();
        }
}

}  // namespace
