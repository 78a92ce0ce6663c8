/*
 * Checks the reserve account of the projection: what funds it, how capital additions draw on it
 * and what they leave uncovered. run() takes the fixture's arrays through the months, and the
 * tests then read them, mostly with balance() and shortfall(). A month adds its funding to the
 * balance brought forward, which makes the subtotal, and takes off its additions; the balance
 * stops at zero and the rest is the shortfall. Two further tests need no month loop: one asks from
 * the inputs whether there is funding, the other reads year arrays filled by hand.
 */
#include "model/reserves.h"

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/model/income_test_support.h"
#include "tests/model/model_test_support.h"

namespace {

// 40 years and two months: month 481 is the first of year 41 and so takes a 41st yearly funding.
constexpr int kMonths = 482;

class Reserves : public ModelTest {
protected:
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();

    // The steps the reserves rely on: income, then each month's capital
    // additions before its reserve step.
    void run(const TProperty& p) {
        SetMaxCalcVars(kMonths);
        for (int m = 1; m <= kMonths; ++m)
            CalcNOIMonth(p, m, *ar);
        // Months must run upward, since each one starts from the balance of the month before.
        for (int m = 1; m <= kMonths; ++m) {
            ar->cfCapAddCurrentArrMonth[m] = GetCapAddCurrentForMonth(p, m);
            CalcRepResForMonth(p, *ar, m);
        }
    }

    double balance(int m) const { return ar->cfRepResArrMonthBalanceGt0[m]; }
    double shortfall(int m) const { return ar->cfRepResArrMonthShortfall[m]; }
};

void addCapitalAddition(TProperty& p, int row, int month, double amount) {
    p.DR.cfCapAddFutureRecArr[row].cfCapAddMonth = month;
    p.DR.cfCapAddFutureRecArr[row].cfCapAddAmount = amount;
}

TEST_F(Reserves, AnnualDollarsAccumulate) {
    TProperty p;
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    p.RRD.AnnualDollars = 1200;
    run(p);
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(balance(m), 1200) << m;
    // The year's dollars come in at once in its first month, not a twelfth each month.
    EXPECT_EQ(ar->cfRepResArrMonthAnnualFunded[1], 1200);
    EXPECT_EQ(ar->cfRepResArrMonthAnnualFunded[2], 0);
    // Month 13 brings forward 1,200 and adds its own 1,200, hence the subtotal of 2,400.
    EXPECT_EQ(ar->cfRepResArrMonthBalanceGt0Forward[13], 1200);
    EXPECT_EQ(ar->cfRepResArrMonthBalanceGt0Subtotal[13], 2400);
    EXPECT_EQ(balance(13), 2400);
    // Funding falls in months 1, 13 and so on to 481, which is (481 - 1) / 12 + 1 = 41 times, or
    // 49,200.
    EXPECT_EQ(balance(481), 41 * 1200);
    EXPECT_TRUE(RepResFundedInMonths(*ar));
    EXPECT_TRUE(RepResAnnualFundedInMonths(*ar));
    EXPECT_FALSE(RepResBuyerFundedInMonths(*ar));
}

TEST_F(Reserves, AdditionBeyondTheBalanceIsAShortfall) {
    TProperty p;
    p.RRD.BuyerUpFrontDollars = 1500;
    p.RRD.SellerUpFrontDollars = 500;
    addCapitalAddition(p, 1, 3, 5000);
    addCapitalAddition(p, 2, 6, 0);
    run(p);
    EXPECT_EQ(ar->cfRepResArrMonthBuyerFunded[1], 1500);
    EXPECT_EQ(ar->cfRepResArrMonthSellerFunded[1], 500);
    EXPECT_EQ(ar->cfRepResArrMonthTotalFunded[1], 2000);
    EXPECT_EQ(ar->cfRepResArrMonthBuyerFunded[2], 0);
    EXPECT_EQ(balance(2), 2000);
    // 2,000 on hand against an addition of 5,000: the account empties and 3,000 is left over. The
    // shortfall belongs to month 3 alone; month 4 starts from zero and not from -3,000.
    EXPECT_EQ(balance(3), 0);
    EXPECT_EQ(shortfall(3), 3000);
    EXPECT_EQ(ar->cfRepResArrMonthBalanceGt0Forward[4], 0);
    EXPECT_EQ(balance(4), 0);
    EXPECT_EQ(shortfall(4), 0);
    EXPECT_TRUE(RepResBuyerFundedInMonths(*ar));
    EXPECT_TRUE(RepResSellerFundedInMonths(*ar));
    EXPECT_FALSE(RepResAnnualFundedInMonths(*ar));
}

// Without funding the account stays empty: the cash flow pays the additions.
TEST_F(Reserves, NoFundingLeavesEveryReserveArrayZero) {
    // The percentage stays unset, so the mode in use funds nothing. With no funding from the
    // inputs even the 10,000 addition in month 5 gives no shortfall.
    TProperty p;
    p.RRD.AnnualMode = TRepResAnnualMode::mPctGOI;
    p.RRD.AnnualDollars = 1200;  // not the mode in use
    p.IR.cfEstGSI = 24000;
    addCapitalAddition(p, 1, 5, 10000);
    EXPECT_FALSE(RepResFundedByInputs(p));
    run(p);
    for (const TDblMonthArr* a :
         {&ar->cfRepResArrMonthAnnualFunded, &ar->cfRepResArrMonthBuyerFunded, &ar->cfRepResArrMonthSellerFunded,
          &ar->cfRepResArrMonthTotalFunded, &ar->cfRepResArrMonthBalanceGt0Forward,
          &ar->cfRepResArrMonthBalanceGt0Subtotal, &ar->cfRepResArrMonthBalanceGt0, &ar->cfRepResArrMonthShortfall})
        EXPECT_TRUE(MonthArrIsZero(*a));
    EXPECT_FALSE(RepResFundedInMonths(*ar));
}

// Funding in percent of a GOI that begins in year 2: the account starts in
// month 13. An addition before then is a shortfall, not charged nowhere.
TEST_F(Reserves, PercentOfGOIStartsWithTheIncome) {
    TProperty p = itemizedIncomeProperty({{0, 1, 0, 0}, {1, 13, 0, 120000}});
    p.RRD.AnnualMode = TRepResAnnualMode::mPctGOI;
    p.RRD.AnnualPctGOI = 5;
    EXPECT_TRUE(RepResFundedByInputs(p));
    run(p);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(balance(m), 0) << m;
        EXPECT_EQ(shortfall(m), 0) << m;
    }
    EXPECT_DOUBLE_EQ(ar->cfRepResArrMonthAnnualFunded[13], 6000);
    EXPECT_DOUBLE_EQ(balance(13), 6000);
    EXPECT_DOUBLE_EQ(GetRepResAnnualPctGOIForMonth(p, 13), 6000);
    // The 5 % of 120,000 falls due whole in month 13, so month 14 gets nothing.
    EXPECT_EQ(GetRepResAnnualPctGOIForMonth(p, 14), 0);

    // The inputs do fund an account here, only later, so this addition counts as a shortfall,
    // unlike in the test without funding. The 6,000 of month 13 stays whole: later funding does
    // not make up an earlier shortfall.
    addCapitalAddition(p, 1, 5, 3000);
    run(p);
    EXPECT_EQ(shortfall(5), 3000);
    EXPECT_EQ(balance(5), 0);
    EXPECT_DOUBLE_EQ(balance(13), 6000);
}

TEST_F(Reserves, FundingInputs) {
    struct Case {
        TRepResAnnualMode mode;
        double dollars, pct, buyer, seller;
        bool funded;
    };
    // The dollars and the percentage count only in their own mode; an up-front amount counts
    // beside either mode. The value 4 is neither of the two modes, so both yearly amounts are
    // ignored.
    const Case cases[] = {
        {TRepResAnnualMode::mDollars, 0, 0, 0, 0, false},
        {TRepResAnnualMode::mDollars, 100, 0, 0, 0, true},
        {TRepResAnnualMode::mDollars, 0, 3, 0, 0, false},
        {TRepResAnnualMode::mPctGOI, 0, 3, 0, 0, true},
        {TRepResAnnualMode::mPctGOI, 100, 0, 0, 0, false},
        {TRepResAnnualMode::mPctGOI, 0, 0, 50, 0, true},
        {TRepResAnnualMode::mDollars, 0, 0, 0, 50, true},
        {static_cast<TRepResAnnualMode>(4), 100, 3, 0, 0, false},
    };
    for (const Case& c : cases) {
        TProperty p;
        p.RRD.AnnualMode = c.mode;
        p.RRD.AnnualDollars = c.dollars;
        p.RRD.AnnualPctGOI = c.pct;
        p.RRD.BuyerUpFrontDollars = c.buyer;
        p.RRD.SellerUpFrontDollars = c.seller;
        EXPECT_EQ(RepResFundedByInputs(p), c.funded) << int(c.mode) << " " << c.dollars << " " << c.pct;
        // The property has no income, so 3 % of it is 0 in month 1 although the inputs count as
        // funded.
        EXPECT_EQ(GetRepResAnnualFundingForMonth(p, 1), c.mode == TRepResAnnualMode::mDollars ? c.dollars : 0.0);
    }
}

TEST_F(Reserves, YearFundingTestsReadTheHorizon) {
    // 362 months hold 30 whole years and a begun one, so years 1 to 31 are read.
    SetMaxCalcVars(362);  // 31 years
    auto yar = TYearArrObj::Create();
    EXPECT_FALSE(RepResFundedInYears(*yar));
    yar->cfRepResArrYearSellerFunded[32] = 100;  // beyond the horizon
    EXPECT_FALSE(RepResFundedInYears(*yar));
    yar->cfRepResArrYearSellerFunded[31] = 100;
    EXPECT_TRUE(RepResSellerFundedInYears(*yar));
    EXPECT_TRUE(RepResFundedInYears(*yar));
    EXPECT_FALSE(RepResAnnualFundedInYears(*yar));
    yar->cfRepResArrYearBuyerFunded[1] = 1;
    EXPECT_TRUE(RepResBuyerFundedInYears(*yar));
    yar->cfRepResArrYearAnnualFunded[2] = 1;
    EXPECT_TRUE(RepResAnnualFundedInYears(*yar));
}

}  // namespace
