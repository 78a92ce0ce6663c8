/*
 * Checks the tax on a property's income and on its sale, with figures small enough to follow by
 * hand. The fixture holds one property with its year and month arrays; runYears and runMonths
 * write taxable incomes into these and run the tax step, which leaves its results in the same
 * arrays. Losses that cannot be deducted are carried from one period to the next, so months and
 * years build on the ones before. The sale tests add capital gain and recapture rates to that
 * fixture and take some year figures from the last month of the year.
 */
#include "model/income_tax.h"

#include "model/engine_messages.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/model/model_test_support.h"

#include <vector>

namespace {

class IncomeTax : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        prop.DR.cfInvestorTaxPct = 28;
        yar = TYearArrObj::Create();
        ar = TMonthArrObj::Create();
    }

    // Runs the year step over the given taxable incomes.
    void runYears(const std::vector<double>& incomes) {
        for (std::size_t i = 0; i < incomes.size(); ++i)
            yar->cfRETaxableIncomeArrYear[int(i) + 1] = incomes[i];
        TprMaxCalcVarsRec horizon;
        SetMaxCalcVars(int(incomes.size()) * 12, horizon);
        CalcTaxLiabilityYears(prop, horizon, *yar);
    }

    // Runs the month step over the given taxable incomes, months 1, 2, ...
    void runMonths(const std::vector<double>& incomes) {
        // Goes month by month because each month starts from the suspended losses the month before
        // left behind; a month's income has to be in place before its step runs.
        for (std::size_t i = 0; i < incomes.size(); ++i) {
            ar->cfRETaxableIncomeArrMonth[int(i) + 1] = incomes[i];
            CalcTaxLiability(prop, *ar, int(i) + 1);
        }
    }

    TProperty prop;
    std::unique_ptr<TYearArrObj> yar;
    std::unique_ptr<TMonthArrObj> ar;
};

TEST_F(IncomeTax, PassiveInvestorCarriesLossesUntilIncomeUsesThem) {
    runYears({-10000, 4000, 9000});
    // min0 is the taxable income with a loss counted as 0, used is the carried loss set against
    // it, and adjusted is what remains to be taxed.
    struct Row {
        double tax, carriedIn, carriedOut, used, suspended, min0, adjusted;
    };
    // Year 1 suspends its whole loss of 10,000. Year 2 uses 4,000 of it and owes nothing, leaving
    // 6,000. Year 3 uses the rest against 9,000, so 3,000 is taxed at 28 %, which is 840.
    const Row expected[] = {
        {0, 0, 10000, 0, 10000, 0, 0},
        {0, 10000, 6000, 4000, 0, 4000, 0},
        {840, 6000, 0, 6000, 0, 9000, 3000},
    };
    for (int y = 1; y <= 3; ++y) {
        const Row& e = expected[y - 1];
        SCOPED_TRACE(y);
        EXPECT_NEAR(yar->cfTaxLiabilitySavingsArrYear[y], e.tax, 1e-9);
        EXPECT_EQ(yar->cfCumSuspendedLossesAvailArrBeginYear[y], e.carriedIn);
        EXPECT_EQ(yar->cfCumSuspendedLossesAvailArrEndYear[y], e.carriedOut);
        EXPECT_EQ(yar->cfSuspendedLossesAllowedArrYear[y], e.used);
        EXPECT_EQ(yar->cfAnnualSuspendedLossesArrYear[y], e.suspended);
        EXPECT_EQ(yar->cfRETaxableIncomeMin0ArrYear[y], e.min0);
        EXPECT_EQ(yar->cfAdjustedRETaxableIncomeArrYear[y], e.adjusted);
        EXPECT_EQ(yar->cfPassiveLossesAllowedArrYear[y], 0);
    }
    EXPECT_EQ(yar->cfTaxLiabilitySavingsArrYear[4], 0);  // beyond the horizon
}

TEST_F(IncomeTax, ActiveInvestorDeductsUpToTheAllowanceAndSuspendsTheRest) {
    prop.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    // The allowance is 25,000 less half of the income above 100,000, here 15,000. Of the loss of
    // 20,000 that much is deducted, saving 4,200, and 5,000 is suspended. In year 2 the 8,000 less
    // these 5,000 leaves 3,000 to tax.
    prop.DR.cfInvestorAnnualIncome = 120000;
    runYears({-20000, 8000});
    EXPECT_EQ(yar->cfPassiveLossesAllowedArrYear[1], 15000);
    EXPECT_NEAR(yar->cfTaxLiabilitySavingsArrYear[1], -4200, 1e-9);
    EXPECT_EQ(yar->cfAdjustedRETaxableIncomeArrYear[1], -15000);
    EXPECT_EQ(yar->cfAnnualSuspendedLossesArrYear[1], 5000);
    EXPECT_EQ(yar->cfCumSuspendedLossesAvailArrEndYear[1], 5000);
    EXPECT_EQ(yar->cfRETaxableIncomeMin0ArrYear[1], 0);
    // Income uses the carried losses first, as for a passive investor.
    EXPECT_EQ(yar->cfSuspendedLossesAllowedArrYear[2], 5000);
    EXPECT_EQ(yar->cfPassiveLossesAllowedArrYear[2], 0);
    EXPECT_NEAR(yar->cfTaxLiabilitySavingsArrYear[2], 840, 1e-9);
    EXPECT_EQ(yar->cfCumSuspendedLossesAvailArrEndYear[2], 0);
}

TEST_F(IncomeTax, ActiveInvestorAbove150000SuspendsAllAsAPassiveInvestor) {
    const std::vector<double> incomes{-20000, -5000, 30000};
    runYears(incomes);
    auto passive = TYearArrObj::Create();
    passive->Assign(*yar);
    prop.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    prop.DR.cfInvestorAnnualIncome = 150001;
    // Results left from the first run would otherwise pass the comparison even where the second
    // run wrote nothing.
    yar->Clear();
    runYears(incomes);
    for (const QString& name : TYearArrObj::YearArrayNames())
        EXPECT_EQ(*yar->FindYearArray(name, 0), *passive->FindYearArray(name, 0)) << name.toStdString();
    EXPECT_NEAR(yar->cfTaxLiabilitySavingsArrYear[3], 5000 * 0.28, 1e-9);
}

TEST_F(IncomeTax, RealEstateProfessionalDeductsEveryLoss) {
    prop.DR.cfInvestorStatus = TInvestorStatus::RealEstateProfessional;
    // The whole loss is deducted at once: 28 % of 20,000 is 5,600. Nothing is left to carry, so
    // the full 10,000 of year 2 is taxed.
    runYears({-20000, 10000});
    EXPECT_NEAR(yar->cfTaxLiabilitySavingsArrYear[1], -5600, 1e-9);
    EXPECT_NEAR(yar->cfTaxLiabilitySavingsArrYear[2], 2800, 1e-9);
    for (int y = 1; y <= 2; ++y) {
        EXPECT_EQ(yar->cfCumSuspendedLossesAvailArrEndYear[y], 0);
        EXPECT_EQ(yar->cfAnnualSuspendedLossesArrYear[y], 0);
        // Stays 0 for this status although tax is worked out, so the tax cannot be recomputed from
        // the adjusted income.
        EXPECT_EQ(yar->cfAdjustedRETaxableIncomeArrYear[y], 0);
    }
}

// The month step allows a twelfth of the allowance in each loss month; the
// year step applies the whole allowance to the year's net loss, so the months
// need not add up to the year.
TEST_F(IncomeTax, MonthlyActiveLossesDeductATwelfthOfTheAllowance) {
    prop.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    prop.DR.cfInvestorAnnualIncome = 120000;
    // A month may deduct 15,000 / 12 = 1,250. Six losses of 5,000 therefore suspend 3,750 each,
    // together 22,500, and six incomes of 2,000 use up 12,000 of that, which leaves 10,500 at the
    // end of month 12.
    std::vector<double> months(6, -5000.0);
    months.insert(months.end(), 6, 2000.0);
    months.push_back(-1000);  // month 13, the next year
    runMonths(months);
    double monthTaxes = 0;
    for (int m = 1; m <= 6; ++m) {
        EXPECT_EQ(ar->cfPassiveLossesAllowedArrMonth[m], 1250);
        EXPECT_EQ(ar->cfMonthlySuspendedLossesArrMonth[m], 3750);
        EXPECT_EQ(ar->cfCumSuspendedLossesAvailArrEndMonth[m], 3750 * m);
    }
    for (int m = 7; m <= 12; ++m) {
        EXPECT_EQ(ar->cfSuspendedLossesAllowedArrMonth[m], 2000);
        EXPECT_EQ(ar->cfTaxLiabilitySavingsArrMonth[m], 0);
    }
    for (int m = 1; m <= 12; ++m)
        monthTaxes += ar->cfTaxLiabilitySavingsArrMonth[m];
    EXPECT_NEAR(monthTaxes, -7500 * 0.28, 1e-9);
    EXPECT_EQ(ar->cfCumSuspendedLossesAvailArrEndMonth[12], 22500 - 12000);
    EXPECT_EQ(ar->cfPassiveLossesAllowedArrMonth[13], 1000);
    EXPECT_EQ(ar->cfCumSuspendedLossesAvailArrBeginMonth[13], 10500);

    // The same year taken as one net loss of 18,000 may deduct 15,000 and saves 4,200, twice the
    // 2,100 of the months.
    runYears({-30000 + 12000});
    EXPECT_EQ(yar->cfPassiveLossesAllowedArrYear[1], 15000);
    EXPECT_NEAR(yar->cfTaxLiabilitySavingsArrYear[1], -4200, 1e-9);
}

TEST_F(IncomeTax, PassiveLossAllowanceByIncome) {
    // Above 100,000 each further dollar of income costs 50 cents of the allowance, for example
    // 25,000 - 12,500 at 125,000, until none is left at 150,000.
    const struct {
        double income;
        double allowance;
    } cases[] = {{90000, 25000}, {100000, 25000}, {120000, 15000}, {125000, 12500}, {150000, 0}, {150001, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetPassiveLossAllowance(TInvestorStatus::ActiveInvestor, c.income), c.allowance) << c.income;
        EXPECT_EQ(GetPassiveLossAllowance(TInvestorStatus::PassiveInvestor, c.income), 0);
        EXPECT_EQ(GetPassiveLossAllowance(TInvestorStatus::RealEstateProfessional, c.income), 0);
    }
}

TEST_F(IncomeTax, InvalidStatusIsReportedOncePerCalculationAndWritesNothing) {
    prop.DR.cfInvestorStatus = EnumFromOrdinal<TInvestorStatus>(7);
    {
        // One message scope spans both runs, so the 24 months and the two years together give a
        // single message.
        CalcMessageScope scope;
        runMonths(std::vector<double>(24, -1000.0));
        runYears({-12000, -12000});
    }
    EXPECT_EQ(msgs().texts(), QStringList{"Error: CalcTaxLiability, cfInvestorStatus"});
    EXPECT_TRUE(MonthArrIsZero(ar->cfTaxLiabilitySavingsArrMonth));
    EXPECT_TRUE(MonthArrIsZero(ar->cfCumSuspendedLossesAvailArrEndMonth));
    EXPECT_TRUE(YearArrIsZero(yar->cfTaxLiabilitySavingsArrYear));
    EXPECT_TRUE(YearArrIsZero(yar->cfRETaxableIncomeMin0ArrYear));
}

// ---------------------------------------------------------------------------
// Sale

class SaleTax : public IncomeTax {
protected:
    // The base set-up has to run first, since it makes the arrays and sets the 28 % tax. The
    // horizon of 24 months gives two sale years.
    void SetUp() override {
        IncomeTax::SetUp();
        prop.DR.cfCostRecRecaptureRate = 25;
        prop.DR.cfFederalCapGainsTaxRate = 15;
        prop.DR.cfStateCapGainsTaxRate = 5;
        SetMaxCalcVars(24, horizon);
    }

    // Year 1 of a sale: price 200,000 less 12,000 to sell and a 150,000 balance.
    void setYear1(double adjustedBasis, double costRecTaken) {
        // The loan is paid from the net price: 188,000 - 150,000 = 38,000 before tax, plus 1,000
        // of reserves. The gain is 188,000 less the adjusted basis passed in.
        yar->cfAppreciatedPriceArrEndYear[1] = 200000;
        yar->cfCostToSellArrEndYear[1] = 12000;
        yar->MYArr[1].MtgLoanBalanceArrEndYear[1] = 150000;
        yar->cfRepResArrYearBalanceGt0[1] = 1000;
        yar->cfAdjustedBasisArrYear[1] = adjustedBasis;
        yar->cfTotalCostRecTakenArrYear[1] = costRecTaken;
    }

    TprMaxCalcVarsRec horizon;
};

TEST_F(SaleTax, SaleAtALossLowersTheOrdinaryIncomeTax) {
    setYear1(210000, 15000);
    // The sale at the end of year 1 reads month 12. The loss of 22,000, the unrecovered points of
    // 1,000 and the suspended losses of 3,000 make 26,000, and 28 % of it is 7,280. Being
    // negative, this tax adds to the proceeds.
    ar->cfUnamortizedLoanPointsArrMonthNeg[12] = -1000;
    ar->cfCumSuspendedLossesAvailArrEndMonthNeg[12] = -3000;
    CalcSaleYears(prop, horizon, *ar, *yar);
    EXPECT_EQ(yar->cfSaleProceedsBeforeTaxArrYear[1], 38000);
    EXPECT_EQ(yar->cfTotalProceedsBeforeTaxArrYear[1], 39000);
    EXPECT_EQ(yar->cfTotalGainLossArrYear[1], -22000);
    EXPECT_EQ(yar->cfTotalCostRecTakenLTGArrYear[1], 0);
    EXPECT_EQ(yar->cfCapGainFromApprecArrYear[1], 0);
    EXPECT_EQ(yar->cfCapGainFromApprecArrYearGt0[1], 0);
    EXPECT_EQ(yar->cfLossAtDispositionArrYear[1], -22000);
    EXPECT_EQ(yar->cfOrdinaryTaxableIncomeArrYearNeg[1], -26000);
    EXPECT_EQ(yar->cfTaxOnOrdinaryIncomeArrYear[1], -7280);
    EXPECT_EQ(yar->cfTaxOnCostRecArrYearCombinedLTG[1], 0);
    EXPECT_EQ(yar->cfFedTaxOnGainArrYear[1] + yar->cfStateTaxOnGainArrYear[1], 0);
    EXPECT_EQ(yar->cfSaleProceedsAfterTaxArrYear[1], 38000 + 7280);
    EXPECT_EQ(yar->cfTotalProceedsAfterTaxArrYear[1], 38000 + 7280 + 1000);
}

TEST_F(SaleTax, GainIsRecapturedFirstThenTaxedAsCapitalGain) {
    // Recapture is the smaller of the gain and the cost recovery taken, taxed at 25 %. Only a gain
    // beyond it is taxed at 15 % federal and 5 % state: a gain of 100,000 with 60,000 taken leaves
    // 40,000.
    const struct {
        double basis, taken, recapture, fromApprec, recaptureTax, fedTax, stateTax;
    } cases[] = {
        {138000, 60000, 50000, 0, 12500, 0, 0},           // gain 50,000 below the 60,000 taken
        {88000, 60000, 60000, 40000, 15000, 6000, 2000},  // gain 100,000
        {188000, 0, 0, 0, 0, 0, 0},                       // no gain
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.basis);
        setYear1(c.basis, c.taken);
        CalcSaleYears(prop, horizon, *ar, *yar);
        EXPECT_EQ(yar->cfTotalCostRecTakenLTGArrYear[1], c.recapture);
        EXPECT_EQ(yar->cfCapGainFromApprecArrYearGt0[1], c.fromApprec);
        EXPECT_EQ(yar->cfLossAtDispositionArrYear[1], 0);
        EXPECT_EQ(yar->cfTaxOnCostRecArrYearCombinedLTG[1], c.recaptureTax);
        EXPECT_EQ(yar->cfFedTaxOnGainArrYear[1], c.fedTax);
        EXPECT_EQ(yar->cfStateTaxOnGainArrYear[1], c.stateTax);
        EXPECT_EQ(yar->cfSaleProceedsAfterTaxArrYear[1], 38000 - c.recaptureTax - c.fedTax - c.stateTax);
    }
}

// Year taxes are rounded by the dollar-rounding option, month taxes never.
TEST_F(SaleTax, MonthTaxesAreUnroundedYearTaxesRounded) {
    stRoundDollars = true;
    ar->cfOrdinaryTaxableIncomeArrMonthNeg[3] = -1000.5;
    ar->cfTotalCostRecTakenLTGArrMonth[3] = 1001;
    ar->cfCapGainFromApprecArrMonthGt0[3] = 1003;
    EXPECT_DOUBLE_EQ(CalcTaxOnOrdinaryIncomeAtSale(prop, *ar, 3), -280.14);
    EXPECT_DOUBLE_EQ(CalcTaxOnCostRecAtSale(prop, *ar, 3), 250.25);
    EXPECT_DOUBLE_EQ(CalcFedTaxOnGainAtSale(prop, *ar, 3), 150.45);
    EXPECT_DOUBLE_EQ(CalcStateTaxOnGainAtSale(prop, *ar, 3), 50.15);

    // The basis of 186,997 gives a gain of 1,003 with nothing to recapture. The taxes of the month
    // above then come out in whole dollars: 150.45 becomes 150 and 50.15 becomes 50.
    setYear1(188000 - 1003, 0);
    ar->cfUnamortizedLoanPointsArrMonthNeg[12] = -1000.5;
    CalcSaleYears(prop, horizon, *ar, *yar);
    EXPECT_EQ(yar->cfTaxOnOrdinaryIncomeArrYear[1], -280);
    EXPECT_EQ(yar->cfFedTaxOnGainArrYear[1], 150);
    EXPECT_EQ(yar->cfStateTaxOnGainArrYear[1], 50);
    // Year 2 lies inside the horizon and reads month 24.
    EXPECT_EQ(yar->cfUnamortizedLoanPointsArrYearNeg[2], 0);
    ar->cfUnamortizedLoanPointsArrMonthNeg[24] = -7;
    CalcSaleYears(prop, horizon, *ar, *yar);
    EXPECT_EQ(yar->cfUnamortizedLoanPointsArrYearNeg[2], -7);
}

TEST_F(SaleTax, UnamortizedPointsRunDownByTheMonthsRecovery) {
    // Two complete loans (a loan the program holds incomplete has no points
    // to recover), with a balance each for the owner.
    prop.DR.cfBuyerPrice = 200000;
    for (int n : {1, 2}) {
        TMortgage& m = prop.DR.cfMtgArr[n];
        m.MtgType = TcfMtgType::FixedFullyAmortized;
        m.MtgInterest = 6;
        m.MtgAmortPeriod = 30;
        m.MtgTerm = 30;
        m.MtgSellerLoanBalance = 50000;
    }
    prop.DR.cfMtgArr[1].MtgDownPmtPct = 20;
    prop.DR.cfMtgArr[2].MtgLoanAmountNotInclude = 20000;
    prop.DR.cfMtgArr[1].MtgPointsDollar = 3000;
    prop.DR.cfMtgArr[2].MtgPointsDollar = 600;
    // Points of 3,000 and 600 are recovered at 10 a month, so month m leaves 3,600 - 10m: 3,590
    // after the first month and nothing after the last.
    for (int m = 1; m <= 360; ++m)
        ar->cfAllMtgPointsCostRecoveryArrMonth[m] = 10;
    for (int m = 1; m <= 360; ++m)
        ar->cfUnamortizedLoanPointsArrMonthNeg[m] = CalcUnamortizedLoanPointsNeg(prop, *ar, m);
    EXPECT_EQ(ar->cfUnamortizedLoanPointsArrMonthNeg[1], -3590);
    EXPECT_EQ(ar->cfUnamortizedLoanPointsArrMonthNeg[2], -3580);
    EXPECT_EQ(ar->cfUnamortizedLoanPointsArrMonthNeg[360], 0);

    prop.DR.cfAnalType = TcfAnalType::cfPortfolio;  // the same rule for an owner
    EXPECT_EQ(CalcUnamortizedLoanPointsNeg(prop, *ar, 1), -3590);
}

}  // namespace
