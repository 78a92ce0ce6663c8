#pragma once
// Set-up shared by the mortgage month tests: a property with its month arrays
// and a buyer loan of 100,000 at 6 % over 30 years with a 30-year term.

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/mortgage_month.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/model/model_test_support.h"

#include <memory>

// The worked ARM: index 3, margin 2.5, +2 points from month 61, +1 from 73,
// +0.5 every 12 months after that, capped at 9 %.
inline void SetArmExample(TMortgage& g) {
    g.MtgArmIndex = 3;
    g.MtgArmMargin = 2.5;
    g.MtgArmAdjMonth1 = 61;
    g.MtgArmAdjPct1 = 2;
    g.MtgArmAdjMonth2 = 73;
    g.MtgArmAdjPct2 = 1;
    g.MtgArmAdjMonth3 = 12;
    g.MtgArmAdjPct3 = 0.5;
    g.MtgArmCap = 9;
}

class MortgageMonthTest : public ModelTest {
protected:
    std::unique_ptr<TProperty> prop = TProperty::Create();
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();

    void SetUp() override {
        ModelTest::SetUp();
        stRoundDollars = false;
        prop->DR.cfAnalType = TcfAnalType::cfPurchase;
    }

    TMortgage& mtg(int n = 1) { return prop->DR.cfMtgArr[n]; }
    const TMtgMonthArrRec& a(int n = 1) const { return ar->MMArr[n]; }

    // Mortgage n of a Purchase and Hold: loan amount L (entered directly; the
    // price is set so that mortgage 1 has a down payment of 25,000).
    TMortgage& buyerLoan(int n = 1, double L = 100000, TcfMtgType type = TcfMtgType::FixedFullyAmortized) {
        TMortgage& g = mtg(n);
        g = TMortgage{};
        g.MtgNum = n;
        g.MtgType = type;
        g.MtgLoanAmountNotInclude = L;
        g.MtgInterest = 6;
        g.MtgAmortPeriod = 30;
        g.MtgTerm = 30;
        if (n == 1) {
            g.MtgDownPmtDollar = 25000;
            prop->DR.cfBuyerPrice = L + 25000;
        }
        return g;
    }

    // The mortgage part of a projection of that many months (arrays zeroed first).
    void run(int months = 482) {
        SetMaxCalcVars(months);
        ar->ClearMAObj();
        CalcMtgsForAllMonths(*prop, *ar, TprMaxCalcVars);
    }
};
