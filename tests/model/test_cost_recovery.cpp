/*
 * Checks the monthly cost recovery of improvements, personal property and capital additions
 * against schedules worked out by hand and against published yearly percentages. A test sets the
 * inputs on one property, stores the annual amounts, and runs the model's calls in the order of a
 * projection; the results land in the month arrays and the history totals. Buyers start at
 * recovery month 1, while owners continue from the purchase date, so most owner tests add the
 * history to the projection and compare the sum with the share. The annual amounts must be stored
 * before each run, because the run does not recompute them itself.
 */
#include "model/cost_recovery.h"

#include "common/time/dates.h"
#include "model/income_tax.h"
#include "model/returns.h"
#include "common/services.h"
#include "model/property.h"
#include "tests/model/model_test_support.h"

#include <QDateTime>
#include <QFile>
#include <QStringList>

#include <limits>
#include <map>

namespace {

// Half a cent, the tolerance for expected figures written to two decimals, such as 798.61 for
// 798.6111. Amounts that can be stated exactly are held to 1e-9 instead.
constexpr double Cent = 0.005;

// The property, the month arrays and the horizon are shared by the helpers and last for one test.
// Inputs stay in `prop` between runs, so a test that loops over cases must overwrite or zero
// whatever the previous case set.
class CostRecovery : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // The clock has to be fixed before `today` is read, since the purchase and addition dates
        // are counted from `today` and the model's elapsed months must come out the same on any
        // day.
        setFixedClock(QDateTime(QDate(2024, 6, 15), QTime(9, 0)));
        today = tdGetToday();
        ar = TMonthArrObj::Create();
        // The count passed in is two months more than H, so the month loop runs to 482 while
        // recovery is expected to stop at 480.
        SetMaxCalcVars(482, horizon);  // H = 480
        prop.DR.cfUseBasisPct = false;
    }

    // Improvements and personal property as dollar shares, with the annual
    // amounts the driver stores.
    void setClasses(double improv, double improvYears, double personal = 0, double personalYears = 0) {
        // The inputs are written first because the two Calc functions read them from `prop`.
        // Rounding takes effect here as well: a test that wants whole-dollar annual amounts must
        // set stRoundDollars before calling this.
        prop.DR.cfImprov = improv;
        prop.DR.cfImprovCostRecoveryYrs = improvYears;
        prop.DR.cfPersonal = personal;
        prop.DR.cfPersonalCostRecoveryYrs = personalYears;
        prop.CO.cfImprovAnnualCostRecovery = CalcImprovAnnualCostRecovery(prop);
        prop.CO.cfPersonalAnnualCostRecovery = CalcPersonalAnnualCostRecovery(prop);
    }

    // An owner who bought `days` days before today.
    void setOwner(double days) {
        // The type is what makes the model look at the purchase date, so both are set together. A
        // negative `days` puts the purchase after today.
        prop.DR.cfAnalType = TcfAnalType::cfPortfolio;
        prop.DR.cfSellerPurchaseDate = today - days;
    }

    // The month loop's calls: the history at month 1, then every month.
    void run(bool historyTab = false) {
        // Several tests run more than once on the same arrays, so figures of an earlier case must
        // go first. The past additions are filled before the month loop, and the history totals
        // are taken after it.
        ar->ClearMAObj();
        FillCapAddHistoryCostRecovery(prop, horizon, ar->cfCostRecCapAddHistoryPrimArrMonth);
        for (int m = 1; m <= horizon.MaxCalcMonths; ++m)
            CalcCostRecoveryForMonth(prop, historyTab, horizon, m, *ar);
        CalcCostRecHistory(prop, horizon, *ar, prop.CO);
    }

    // Year 2, for example, covers months 12 * 2 - 11 = 13 to 24.
    double yearSum(const TDblMonthArr& a, int y) const { return SumMonthArr(12 * y - 11, 12 * y, a); }
    // Summing to the end of the array rather than to the horizon means that an amount written too
    // late would show up in the total.
    double total(const TDblMonthArr& a) const { return SumMonthArr(1, MaxMonthArr, a); }

    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar;
    TprMaxCalcVarsRec horizon;
    double today = 0;
};

// With percent shares, 80 % of the 275,000 basis is 220,000, and 220,000 / 27.5 = 8,000 a year. A
// period of zero years must give 0 rather than a division by zero. Rounding is switched on only
// for the last check.
TEST_F(CostRecovery, AnnualAmountIsTheShareOverTheYears) {
    prop.DR.cfUseBasisPct = true;
    prop.DR.cfImprov = 80;
    prop.DR.cfImprovCostRecoveryYrs = 27.5;
    prop.CO.cfBasisAtAcquisition = 275000;
    EXPECT_EQ(GetImprovCostRecoveryShare(prop), 220000);
    EXPECT_EQ(CalcImprovAnnualCostRecovery(prop), 8000);
    prop.DR.cfImprovCostRecoveryYrs = 0;
    EXPECT_EQ(CalcImprovAnnualCostRecovery(prop), 0);
    prop.DR.cfPersonal = 10;
    prop.DR.cfPersonalCostRecoveryYrs = 7;
    stRoundDollars = true;
    EXPECT_EQ(CalcPersonalAnnualCostRecovery(prop), 3929);  // 27,500 / 7 = 3,928.57
}

// The annual amount is 10,000, or 833.33 a month. The first twelve months take 23/24 of that,
// 798.61, which holds back 12 * 833.33 / 24 = 416.67. The 27.5 years are 330 months, so the amount
// held back arrives in month 331 and the total reaches the share.
TEST_F(CostRecovery, BuyerImprovementsOver27AndAHalfYears) {
    setClasses(275000, 27.5);
    run();
    for (int m = 1; m <= 12; ++m)
        EXPECT_NEAR(ar->cfCostRecImprovArrMonth[m], 798.61, Cent) << m;
    for (int m = 13; m <= 330; ++m)
        ASSERT_NEAR(ar->cfCostRecImprovArrMonth[m], 833.33, Cent) << m;
    // The half month the first year left out is made up in month 331.
    EXPECT_NEAR(ar->cfCostRecImprovArrMonth[331], 416.67, Cent);
    for (int m = 332; m <= MaxMonthArr; ++m)
        ASSERT_EQ(ar->cfCostRecImprovArrMonth[m], 0) << m;
    EXPECT_NEAR(total(ar->cfCostRecImprovArrMonth), 275000, 0.01);
    // With no personal property and no additions, the combined array must equal the improvements
    // alone.
    EXPECT_NEAR(total(ar->cfCostRecImprovPersonalCapAddArrMonth), 275000, 0.01);
    EXPECT_TRUE(MonthArrIsZero(ar->cfCostRecHistoryArrMonthForCharts));
}

// When the period outlasts the horizon, the factor applies twice: in months 1 to 12 and again in
// the last projection year, months 109 to 120, at 958.33 instead of 1,000. Months 121 and 122 are
// still calculated but get nothing, and no make-up month follows.
TEST_F(CostRecovery, PeriodBeyondTheHorizonTakesTheFactorInTheLastYear) {
    SetMaxCalcVars(122, horizon);  // H = 120
    setClasses(468000, 39);        // 1,000 a month
    run();
    for (int m = 1; m <= 122; ++m) {
        const bool factor = m <= 12 || (m >= 109 && m <= 120);
        const double expected = m > 120 ? 0.0 : factor ? 1000.0 * 23 / 24 : 1000.0;
        ASSERT_NEAR(ar->cfCostRecImprovArrMonth[m], expected, 1e-9) << m;
    }
}

// Personal property takes no 23/24 factor, so 10,000 over 5 years is 166.67 in each of 60 months
// and nothing in month 61.
TEST_F(CostRecovery, PersonalPropertyIsPlainStraightLine) {
    // The 5- and 7-year classes of the publication's declining-balance tables
    // are recovered evenly here.
    for (double years : {5.0, 7.0}) {
        SCOPED_TRACE(years);
        setClasses(0, 0, 10000, years);
        run();
        const int R = int(years * 12);
        for (int m = 1; m <= R; ++m)
            ASSERT_NEAR(ar->cfCostRecPersonalArrMonth[m], 10000.0 / R, 1e-9) << m;
        EXPECT_EQ(ar->cfCostRecPersonalArrMonth[R + 1], 0);
        // Dividing by 100 turns dollars into a percent of the 10,000 share: 20 a year over 5
        // years.
        for (int y = 1; y <= int(years); ++y)
            EXPECT_NEAR(yearSum(ar->cfCostRecPersonalArrMonth, y) / 100, 100 / years, 1e-9);
        EXPECT_EQ(yearSum(ar->cfCostRecPersonalArrMonth, int(years) + 1), 0);
    }
    // A period of 7.3 years is 87 whole months; month 88 makes up the rest.
    setClasses(0, 0, 8760, 7.3);
    // The annual amount is 8,760 / 7.3 = 1,200, so 87 months of 100 make 8,700 and month 88 takes
    // the remaining 60.
    run();
    EXPECT_NEAR(ar->cfCostRecPersonalArrMonth[87], 100, 1e-9);
    EXPECT_NEAR(ar->cfCostRecPersonalArrMonth[88], 60, 1e-9);
    EXPECT_NEAR(total(ar->cfCostRecPersonalArrMonth), 8760, 1e-6);
}

// Additions also recover evenly from their own month: 12,000 over 10 years is 100 a month for 120
// months, 25 to 144. Using slots 3 and 7 shows that blank slots before or between additions do not
// end the search.
TEST_F(CostRecovery, FutureCapitalAdditions) {
    prop.DR.cfCapAddFutureRecArr[3] = {25, "Roof", 12000, 10};
    prop.DR.cfCapAddFutureRecArr[7] = {1, "Long", 60000, 50};  // 600 months: the horizon ends it
    run();
    for (int m = 1; m <= horizon.MaxCalcMonths; ++m) {
        const double roof = m >= 25 && m <= 144 ? 100 : 0;
        const double longOne = m <= 480 ? 100 : 0;
        ASSERT_NEAR(ar->cfCostRecCapAddArrMonth[m], roof + longOne, 1e-9) << m;
        ASSERT_EQ(ar->cfCostRecCapAddHistFutureArrMonth[m], ar->cfCostRecCapAddArrMonth[m]);
        ASSERT_EQ(ar->cfCostRecImprovPersonalCapAddArrMonth[m], ar->cfCostRecCapAddArrMonth[m]);
    }
    // Month 144 is the last one in which both additions count, 100 each.
    EXPECT_NEAR(CalcFutureCapAddCostRecoveryMonth(prop, horizon, 144), 200, 1e-9);
}

// Each case must yield zeros in all three classes at once. The period of 0.05 years is 0.6 of a
// month: with no whole month it gives nothing at all, unlike 7.3 years, whose fraction is made up
// in an extra month.
TEST_F(CostRecovery, BlankOrAbsurdInputsGiveNoRecovery) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double amount, years;
    } cases[] = {{12000, 0}, {12000, nan}, {12000, -10}, {12000, 1e300}, {0, 10}, {12000, 0.05}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.years);
        setClasses(c.amount, c.years, c.amount, c.years);
        prop.DR.cfCapAddFutureRecArr[1] = {5, "", c.amount, c.years};
        run();
        EXPECT_TRUE(MonthArrIsZero(ar->cfCostRecImprovPersonalCapAddArrMonth));
    }
    // An addition needs a month of the projection.
    setClasses(0, 0);
    // The classes are zeroed above and slot 1 is overwritten on each pass, so only the start month
    // is under test.
    for (int month : {0, -3}) {
        prop.DR.cfCapAddFutureRecArr[1] = {month, "", 12000, 10};
        run();
        EXPECT_TRUE(MonthArrIsZero(ar->cfCostRecCapAddArrMonth)) << month;
    }
    // Unusable input is passed over without a message to the user.
    EXPECT_TRUE(msgs().texts().isEmpty());
}

// ---------------------------------------------------------------------------
// Owners

TEST_F(CostRecovery, OwnerContinuesTheRecoveryFromThePurchase) {
    // Years count as 365 days here, so 1,830 days are five years and 5 days, and the odd days add
    // no month.
    setOwner(5 * 365 + 5);  // 60 months and 5 days ago
    ASSERT_EQ(GetCostRecHistoryMonths(prop, horizon).elapsed, 60);
    setClasses(275000, 27.5);
    run();
    // Projection month 1 is recovery month 61: no factor, 270 months left.
    for (int m = 1; m <= 270; ++m)
        ASSERT_NEAR(ar->cfCostRecImprovArrMonth[m], 833.33, Cent) << m;
    // The history took 23/24 in its first and last twelve months (59 months'
    // worth); month 271 makes up the share.
    EXPECT_NEAR(prop.CO.cfCostRecImprovHistory, 59 * 10000.0 / 12, 1e-6);
    EXPECT_NEAR(ar->cfCostRecImprovArrMonth[271], 833.33, Cent);
    EXPECT_EQ(ar->cfCostRecImprovArrMonth[272], 0);
    EXPECT_NEAR(prop.CO.cfCostRecImprovHistory + total(ar->cfCostRecImprovArrMonth), 275000, 0.01);
    // The chart runs by month since the purchase.
    EXPECT_NEAR(ar->cfCostRecHistoryArrMonthForCharts[1], 798.61, Cent);
    EXPECT_NEAR(ar->cfCostRecHistoryArrMonthForCharts[13], 833.33, Cent);
    EXPECT_NEAR(ar->cfCostRecHistoryArrMonthForCharts[331], 416.67, Cent);
}

// Projection months 1 to 7 are recovery months 6 to 12 and still take the factor; month 8 is
// recovery month 13 and does not. The five history months fall in both the first and the last
// twelve, yet they are reduced only once. The 500 in month 326 is what twelve reduced months hold
// back, 12 * 1,000 / 24.
TEST_F(CostRecovery, RecentOwnerTakesTheFactorInRecoveryMonthsOneToTwelve) {
    setOwner(155);  // c = 5
    ASSERT_EQ(GetCostRecHistoryMonths(prop, horizon).elapsed, 5);
    setClasses(330000, 27.5);  // 1,000 a month
    run();
    for (int m = 1; m <= 7; ++m)
        EXPECT_NEAR(ar->cfCostRecImprovArrMonth[m], 1000.0 * 23 / 24, 1e-9) << m;
    EXPECT_NEAR(ar->cfCostRecImprovArrMonth[8], 1000, 1e-9);
    EXPECT_NEAR(prop.CO.cfCostRecImprovHistory, 5 * 1000.0 * 23 / 24, 1e-9);
    EXPECT_NEAR(ar->cfCostRecImprovArrMonth[326], 500, 1e-9);  // 330 - 5 + 1
    EXPECT_NEAR(prop.CO.cfCostRecImprovHistory + total(ar->cfCostRecImprovArrMonth), 330000, 1e-6);
}

// A future date is treated as a purchase today: nothing has elapsed, recovery starts at month 1
// with the factor, and the history range ends with the 482 projection months.
TEST_F(CostRecovery, PurchaseDateAfterTodayCountsAsToday) {
    setOwner(-400);
    EXPECT_EQ(GetCostRecHistoryMonths(prop, horizon).elapsed, 0);
    EXPECT_EQ(GetCostRecHistoryMonths(prop, horizon).historyEnd, 482);
    setClasses(330000, 27.5);
    run();
    EXPECT_NEAR(ar->cfCostRecImprovArrMonth[12], 1000.0 * 23 / 24, 1e-9);
    EXPECT_NEAR(ar->cfCostRecImprovArrMonth[13], 1000, 1e-9);
    EXPECT_EQ(prop.CO.cfCostRecImprovHistory, 0);
}

// setOwner is not used, so the type is set but the date is not. The elapsed count is 0 just as for
// a purchase today; a history end of 0 instead of 482 tells the two apart. Even the future
// addition gives nothing in this state.
TEST_F(CostRecovery, OwnerWithoutPurchaseDateGetsNoHistoryAndNoRecovery) {
    prop.DR.cfAnalType = TcfAnalType::cfPortfolio;
    setClasses(330000, 27.5);
    prop.DR.cfCapAddHistoryRecArr[1] = {today - 100, "Deck", 5000, 5};
    prop.DR.cfCapAddFutureRecArr[1] = {3, "Roof", 1200, 1};
    run();
    const TCostRecHistoryMonths hm = GetCostRecHistoryMonths(prop, horizon);
    EXPECT_EQ(hm.elapsed, 0);
    EXPECT_EQ(hm.historyEnd, 0);
    EXPECT_TRUE(MonthArrIsZero(ar->cfCostRecImprovPersonalCapAddArrMonth));
    EXPECT_TRUE(MonthArrIsZero(ar->cfCostRecCapAddArrMonth));
    for (double v : ar->cfCostRecCapAddHistoryPrimArrMonth)
        ASSERT_EQ(v, 0);
    EXPECT_EQ(prop.CO.cfCostRecImprovPersonalCapAddHistory, 0);
}

// The addition was made 733 days after the purchase, two years and 3 days, so it starts in month
// 25 and its 120 months end in month 144. Projection month m is month 120 + m since the purchase,
// which leaves 24 months to come and puts 144 - 24 - 24 = 96 months of 100 in the history. The
// undated entry in slot 4 must add nothing.
TEST_F(CostRecovery, PastAdditionsRunByMonthSinceThePurchase) {
    setOwner(3650 + 5);  // c = 120
    ASSERT_EQ(GetCostRecHistoryMonths(prop, horizon).elapsed, 120);
    prop.DR.cfCapAddHistoryRecArr[2] = {prop.DR.cfSellerPurchaseDate + 730 + 3, "Deck", 12000, 10};
    prop.DR.cfCapAddHistoryRecArr[4] = {0, "No date", 5000, 5};
    run();
    const auto& hist = ar->cfCostRecCapAddHistoryPrimArrMonth;
    EXPECT_EQ(hist[24], 0);
    EXPECT_NEAR(hist[25], 100, 1e-9);
    EXPECT_NEAR(hist[144], 100, 1e-9);
    EXPECT_EQ(hist[145], 0);
    EXPECT_NEAR(CalcHistoryCapAddCostRecoveryMonth(prop, horizon, 30), 100, 1e-9);
    for (int m = 1; m <= 24; ++m) {
        ASSERT_NEAR(ar->cfCostRecCapAddHistoryArrMonth[m], 100, 1e-9) << m;
        ASSERT_NEAR(ar->cfCostRecImprovPersonalCapAddArrMonth[m], 100, 1e-9) << m;
    }
    EXPECT_EQ(ar->cfCostRecCapAddHistoryArrMonth[25], 0);
    EXPECT_NEAR(prop.CO.cfCostRecCapAddHistory, 96 * 100, 1e-6);
    EXPECT_NEAR(prop.CO.cfCostRecImprovPersonalCapAddHistory, 9600, 1e-6);
    EXPECT_NEAR(ar->cfCostRecHistoryArrMonthForCharts[30], 100, 1e-9);
}

// 900 elapsed months and 482 to come would make 1,382, but the history range stops at 988. The
// past addition therefore ends at projection month 988 - 900 = 88, although its own 100 years run
// on. The other classes do not use that range.
TEST_F(CostRecovery, VeryOldPurchaseStopsOnlyThePastAdditionsAfterMonth988) {
    setOwner(75 * 365 + 5);  // c = 900
    ASSERT_EQ(GetCostRecHistoryMonths(prop, horizon).elapsed, 900);
    ASSERT_EQ(GetCostRecHistoryMonths(prop, horizon).historyEnd, 988);
    setClasses(1200000, 100, 12000, 100);  // 1,000 and 10 a month over 1,200 months
    prop.DR.cfCapAddHistoryRecArr[1] = {prop.DR.cfSellerPurchaseDate + 310, "Barn", 120000, 100};
    prop.DR.cfCapAddFutureRecArr[1] = {100, "Roof", 12000, 10};
    run();
    EXPECT_NEAR(ar->cfCostRecCapAddHistoryArrMonth[88], 100, 1e-9);
    EXPECT_EQ(ar->cfCostRecCapAddHistoryArrMonth[89], 0);
    EXPECT_NEAR(ar->cfCostRecImprovArrMonth[200], 1000, 1e-9);
    EXPECT_NEAR(ar->cfCostRecPersonalArrMonth[200], 10, 1e-9);
    EXPECT_NEAR(ar->cfCostRecCapAddArrMonth[200], 100, 1e-9);
    // The improvements give 1,000, the personal property 10 and the future addition 100; the past
    // addition is no longer part of the sum.
    EXPECT_NEAR(ar->cfCostRecImprovPersonalCapAddArrMonth[200], 1110, 1e-9);
    // 1,200 - 900 months left; month 301 makes up the share.
    EXPECT_GT(ar->cfCostRecImprovArrMonth[301], 0);
    EXPECT_EQ(ar->cfCostRecImprovArrMonth[302], 0);
    EXPECT_NEAR(prop.CO.cfCostRecImprovHistory + total(ar->cfCostRecImprovArrMonth), 1200000, 0.01);
}

// The page on screen never changes the projection: the cost recovery, the
// taxes and the returns built on it come out the same.
TEST_F(CostRecovery, HistoryPageChangesNothing) {
    setOwner(3 * 365 + 125);  // c = 40
    setClasses(275000, 27.5, 20000, 5);
    prop.DR.cfCapAddHistoryRecArr[1] = {prop.DR.cfSellerPurchaseDate + 200, "Deck", 12000, 7};
    prop.DR.cfCapAddFutureRecArr[1] = {30, "Roof", 9000, 15};
    prop.DR.cfInvestorTaxPct = 30;
    // Runs the recovery and then builds the taxes and returns on it with fixed figures: 1,500 a
    // month of income, 18,000 a year, and flat sale proceeds. Within a month the taxable income
    // must precede the tax, and the tax the cash flow after it; CalcReturnsEndYears comes last
    // because it works from the yearly arrays filled above.
    const auto project = [&](bool historyTab, TYearArrObj& yar) {
        run(historyTab);
        for (int m = 1; m <= horizon.MaxCalcMonths; ++m) {
            ar->cfRETaxableIncomeArrMonth[m] = 1500 - ar->cfCostRecImprovPersonalCapAddArrMonth[m];
            CalcTaxLiability(prop, *ar, m);
            ar->cfAfterTaxCashFlowArrMonth[m] = 1500 - ar->cfTaxLiabilitySavingsArrMonth[m];
        }
        for (int y = 1; y <= horizon.MaxCalcYears; ++y)
            yar.cfRETaxableIncomeArrYear[y] = yearSum(ar->cfRETaxableIncomeArrMonth, y);
        CalcTaxLiabilityYears(prop, horizon, yar);
        for (int y = 1; y <= horizon.MaxCalcYears; ++y) {
            yar.cfAfterTaxCashFlowArrYear[y] = 18000 - yar.cfTaxLiabilitySavingsArrYear[y];
            yar.cfSaleProceedsAfterTaxArrYear[y] = 150000;
            yar.cfTotalProceedsAfterTaxArrYear[y] = 150000;  // no reserve balance
        }
        CalcReturnsEndYears(prop, *ar, horizon, yar);
    };
    prop.CO.cfInitialInvestment = 100000;
    prop.DR.cfNpvDiscountRate = 8;
    auto yOff = TYearArrObj::Create();
    auto yOn = TYearArrObj::Create();
    project(false, *yOff);
    // The second run reuses `ar` and `prop`, so the results of the first are copied out before it
    // starts. The yearly results need no copy, as each run has its own object.
    auto off = TMonthArrObj::Create();
    off->Assign(*ar);
    const TCalcObj coOff = prop.CO;
    project(true, *yOn);
    for (const QString& name : TMonthArrObj::MonthArrayNames())
        ASSERT_EQ(*ar->FindMonthArray(name, 0), *off->FindMonthArray(name, 0)) << name.toStdString();
    for (const QString& name : TYearArrObj::YearArrayNames())
        ASSERT_EQ(*yOn->FindYearArray(name, 0), *yOff->FindYearArray(name, 0)) << name.toStdString();
    EXPECT_EQ(ar->cfCostRecCapAddHistoryPrimArrMonth, off->cfCostRecCapAddHistoryPrimArrMonth);
    EXPECT_EQ(prop.CO, coOff);
    // Two sets of zeros would also compare equal, so these checks make sure that there was
    // history, tax and a return to compare.
    EXPECT_FALSE(MonthArrIsZero(ar->cfCostRecHistoryArrMonthForCharts));
    EXPECT_FALSE(YearArrIsZero(yOn->cfTaxLiabilitySavingsArrYear));
    EXPECT_FALSE(YearArrIsZero(yOn->cfAfterTaxIRREndYear));
}

// The analysis type stays at its default, so this is a buyer even though a seller's purchase date
// and a past addition are filled in. Both must be ignored, as they may remain from another
// analysis type.
TEST_F(CostRecovery, BuyerReadsNoHistory) {
    prop.DR.cfSellerPurchaseDate = today - 2000;
    prop.DR.cfCapAddHistoryRecArr[1] = {today - 1000, "Deck", 12000, 7};
    setClasses(275000, 27.5);
    run();
    EXPECT_EQ(GetCostRecHistoryMonths(prop, horizon).elapsed, 0);
    for (double v : ar->cfCostRecCapAddHistoryPrimArrMonth)
        ASSERT_EQ(v, 0);
    EXPECT_TRUE(MonthArrIsZero(ar->cfCostRecCapAddHistoryArrMonth));
    EXPECT_TRUE(MonthArrIsZero(ar->cfCostRecHistoryArrMonthForCharts));
    EXPECT_EQ(prop.CO.cfCostRecImprovHistory, 0);
    EXPECT_EQ(prop.CO.cfCostRecCapAddHistory, 0);
    EXPECT_EQ(prop.CO.cfCostRecImprovPersonalCapAddHistory, 0);
}

// With whole-dollar annual amounts the months could add up to more than the
// share; they never do, and a recovery inside the horizon reaches it.
TEST_F(CostRecovery, NoClassExceedsItsShareWithRoundedAnnualAmounts) {
    stRoundDollars = true;
    // The cases round both ways. 100,010 / 27.5 = 3,636.73 becomes 3,637, and 27.5 years of that
    // are 100,017.50, so the end of the schedule must be cut by 7.50. 275,001 / 27.5 becomes
    // 10,000, which falls 1 short, and the lower bound requires that dollar to be made up.
    const struct {
        double improv, improvYears, personal, personalYears;
    } cases[] = {{100010, 27.5, 1000, 7}, {1000, 39, 999, 5}, {275001, 27.5, 10001, 3},
                 {12345, 27.5, 1001, 7.3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.improv);
        setClasses(c.improv, c.improvYears, c.personal, c.personalYears);
        run();
        const double improv = total(ar->cfCostRecImprovArrMonth);
        const double personal = total(ar->cfCostRecPersonalArrMonth);
        EXPECT_LE(improv, c.improv + 1e-9);
        EXPECT_GE(improv, c.improv - 0.01);
        EXPECT_LE(personal, c.personal + 1e-9);
        EXPECT_GE(personal, c.personal - 0.01);
        // Holding the total to the share must shorten the last months, not take recovery back with
        // a negative amount.
        for (int m = 1; m <= MaxMonthArr; ++m)
            ASSERT_GE(ar->cfCostRecImprovArrMonth[m], 0) << m;
    }
    // An owner's history counts against the share as well.
    setOwner(8 * 365 + 124);  // c = 100
    setClasses(1000, 39);
    run();
    EXPECT_LE(prop.CO.cfCostRecImprovHistory + total(ar->cfCostRecImprovArrMonth), 1000 + 1e-9);
    EXPECT_GE(prop.CO.cfCostRecImprovHistory + total(ar->cfCostRecImprovArrMonth), 1000 - 0.01);
}

// ---------------------------------------------------------------------------
// The publication's tables: a buyer's yearly recovery as a percent of the
// share follows the January column (property placed in service in month 1)
// within 0.005 points; the publication evens its columns out to 100 in the
// third decimal (3.637 in some years of Table A-6, 2.461 in the first year
// of Table A-7a where the months give 2.457).

std::map<int, double> januaryColumn(const QString& file) {
    // Reads the year and its January percent from each row. Lines starting with # are skipped, the
    // first other line must be the header, and a data row has 13 cells, the year and twelve
    // months. The checks are EXPECT because ASSERT cannot be used in a function that returns a
    // value; a file that does not open gives an empty map, which the caller's row count rejects.
    std::map<int, double> column;
    QFile f(QStringLiteral(QA_TEST_DATA_DIR "/") + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
    bool header = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith('#'))
            continue;
        if (!header) {
            header = true;
            EXPECT_TRUE(line.startsWith("year,month1,"));
            continue;
        }
        const QStringList cells = line.split(',');
        EXPECT_EQ(cells.size(), 13) << line.toStdString();
        bool ok = false;
        // value(1) gives an empty string when the cell is absent, so a short row fails the checks
        // instead of reading past the list.
        const double pct = cells.value(1).toDouble(&ok);
        EXPECT_TRUE(ok) << line.toStdString();
        column[cells[0].toInt()] = pct;
    }
    return column;
}

TEST_F(CostRecovery, YearsFollowThePublicationsMidMonthTables) {
    const struct {
        const char* file;
        double years;
        int rows;
        std::map<int, double> published;  // the January figures the tests rely on
    } tables[] = {
        {"pub946_a6_residential.csv", 27.5, 29, {{1, 3.485}, {2, 3.636}, {9, 3.636}, {10, 3.637}, {11, 3.636},
                                                 {26, 3.637}, {27, 3.636}, {28, 1.970}, {29, 0}}},
        {"pub946_a7a_nonresidential.csv", 39, 40, {{1, 2.461}, {2, 2.564}, {39, 2.564}, {40, 0.107}}},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.file);
        const std::map<int, double> column = januaryColumn(t.file);
        // The row count and the last year together show that no year is missing or repeated, since
        // a repeated year would overwrite its entry in the map.
        ASSERT_EQ(int(column.size()), t.rows);
        ASSERT_EQ(column.rbegin()->first, t.rows);
        // These figures are typed in separately, so a changed data file is noticed before the
        // model is measured against it.
        for (const auto& [year, pct] : t.published)
            EXPECT_DOUBLE_EQ(column.at(year), pct) << "year " << year;
        double sum = 0;
        for (const auto& [year, pct] : column)
            sum += pct;
        EXPECT_NEAR(sum, 100, 1e-9);
        // The percentages must not depend on the amount, so a round share and an uneven one are
        // held to the same column.
        for (double share : {275000.0, 123456.78}) {
            setClasses(share, t.years);
            run();
            // In year 28 of the residential table six full months and the half month made up give
            // 5,416.67 of 275,000, or 1.970 %. Years after the last row of the column must come to
            // 0.
            for (int y = 1; y <= horizon.MaxCalcYears; ++y) {
                const double pct = yearSum(ar->cfCostRecImprovArrMonth, y) / share * 100;
                const auto it = column.find(y);
                EXPECT_NEAR(pct, it == column.end() ? 0.0 : it->second, 0.005) << "year " << y;
            }
        }
    }
}

}  // namespace
