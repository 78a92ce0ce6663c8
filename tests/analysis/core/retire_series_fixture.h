#pragma once
// A property projection with series simple enough to check the retirement
// plans by hand: one property's value at the start of month m is 100 m before
// tax, after tax the month-end sale of month m - 1, 50 (m - 1) (month 1: the
// sale at purchase, the net equity of 100 with no gain to tax), the bank CD is 10,000 + 10 m a month and 10,000 + 100 j a year,
// the mutual fund 10,000 + 20 m and 10,000 + 300 j, the cash flow of year j
// is 1,000 j, the equity at the end of year j 20,000 j against an initial
// investment of 60,000 each year (so half the equity first pays for a new
// property in year 6).

#include "analysis/core/retire_calc.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <memory>

struct RetireSeriesFixture {
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    TProperty prop;

    explicit RetireSeriesFixture(double equityPerYear = 20000) {
        for (int m = 1; m <= MaxMonthArr; ++m) {
            ar->cfCostToSellNetEquityArrBeginMonth[m] = 100.0 * m;
            ar->cfTotalProceedsAfterTaxArrMonth[m] = 50.0 * m;
            ar->cfBankCDArrMonth[m] = 10000 + 10.0 * m;
            ar->cfMutualFundArrMonth[m] = 10000 + 20.0 * m;
        }
        for (int j = 1; j <= MaxYearArr; ++j) {
            yar->cfBankCDArrYear[j] = 10000 + 100.0 * j;
            yar->cfMutualFundArrYear[j] = 10000 + 300.0 * j;
            yar->cfBeforeTaxCashFlowArrYear[j] = 1000.0 * j;
            yar->cfCostToSellNetEquityArrEndYear[j] = equityPerYear * j;
            yar->cfInitialInvestmentArrYear[j] = 60000;
        }
        prop.DR.cfAnalType = TcfAnalType::cfPurchase;
        prop.DR.cfRoundDollars = true;
        prop.DR.cfAnalHidesTaxes = true;
        prop.DR.cfFederalCapGainsTaxRate = 15;
        prop.DR.cfStateCapGainsTaxRate = 5;
    }

    // V(m) of the fixture.
    static double V(int m, bool hidesTaxes = true) {
        if (hidesTaxes || m == 1)
            return 100.0 * m;
        return 50.0 * (m - 1);
    }

    TRetireSource source() const { return RetireSourceOf(prop, *ar, *yar); }

    // Ages, goal and dollars; the property figures as a load would give them.
    static TRetireDataRec inputs(int current, int retirement, double goal = 1000000, double investing = 250000,
                                 double initialInvestment = 60000) {
        TRetireDataRec r;
        r.PropAddress = QStringLiteral("12 Elm St");
        r.PurchasePrice = 200000;
        r.MarketPrice = 210000;
        r.InitialInvestment = initialInvestment;
        r.AnnualCashFlow = 1000;
        r.CapRate = 7.5;
        r.AppreciationRate = 3;
        r.CurrentAge = current;
        r.RetirementAge = retirement;
        r.DollarsToRetire = goal;
        r.InvestingDollars = investing;
        DeriveRetireCounts(r);
        return r;
    }
};
