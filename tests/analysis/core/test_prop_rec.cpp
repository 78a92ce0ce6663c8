// The yearly summary record: worked examples on arrays written by hand (the
// calculation held back, so the record reads exactly what the arrays hold),
// and the invariants on real projections.
#include "analysis/core/prop_rec.h"

#include "model/property.h"
#include "tests/analysis/core/page_fixtures.h"

#include <cmath>

namespace {

class PropRecTest : public PageTest {};

// The inputs run up to the rounding flag, and the expected figures follow. The last two are the
// unit count and the area as the record reports them, which can differ from what was entered.
struct PerUnitCase {
    const char* what;
    double units, sqFt, gsi, price, expenses;
    bool rounding;
    double pricePerUnit, rentPerUnit, expensesPerUnit, pricePerSqFt, rentPerSqFt, numUnits, sqFtOut;
};

}  // namespace

TEST_F(PropRecTest, PerUnitAndPerFootFigures) {
    // For 4 units: 200,000 / 4 = 50,000, 48,000 / 4 / 12 = 1,000 a month, 12,000 / 4 = 3,000, and
    // per foot 200,000 / 2,000 = 100 and 48,000 / 2,000 / 12 = 2. A count of zero gives zero
    // figures but is reported as 1, while a negative count also gives zeros yet is passed through
    // unchanged.
    const PerUnitCase cases[] = {
        {"no units, no square feet", 0, 0, 48000, 200000, 12000, true, 0, 0, 0, 0, 0, 1, 1},
        {"4 units, GSI 48,000", 4, 2000, 48000, 200000, 12000, true, 50000, 1000, 3000, 100, 2, 4, 2000},
        // the first division rounded to whole dollars, the /12 plain
        {"3 units, GSI 50,000, rounding on", 3, 0, 50000, 100000, 10000, true, 33333, 16667.0 / 12, 3333, 0, 0, 3, 1},
        {"3 units, GSI 50,000, rounding off", 3, 0, 50000, 100000, 10000, false, 100000.0 / 3, 50000.0 / 3 / 12,
         10000.0 / 3, 0, 0, 3, 1},
        {"negative units count as none", -2, -5, 48000, 200000, 12000, true, 0, 0, 0, 0, 0, -2, -5},
    };
    // Needed before the first fill; otherwise the calculation would replace the figures written
    // into the arrays below.
    freezeCalculation();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropBundle b;
        b.prop.DR.cfAnalType = TcfAnalType::cfPurchase;
        b.prop.DR.cfBuyerPrice = c.price;
        b.prop.DR.cfRoundDollars = c.rounding;
        b.prop.DR.cfNumUnits = c.units;
        b.prop.DR.cfSqFt = c.sqFt;
        b.yar->cfGSIArrYear[1] = c.gsi;
        b.yar->cfTotalExpensesArrYear[1] = c.expenses;
        TprPropRec r;
        ASSERT_TRUE(FillPropRec(b.ao, 1, r));
        EXPECT_DOUBLE_EQ(r.prAcquirePrice, c.price);
        EXPECT_DOUBLE_EQ(r.prPricePerUnit, c.pricePerUnit);
        EXPECT_DOUBLE_EQ(r.prRentPerUnit, c.rentPerUnit);
        // Both rent fields hold the monthly amount, although only one of them says so in its name.
        EXPECT_DOUBLE_EQ(r.prMonthlyRentPerUnit, c.rentPerUnit);
        EXPECT_DOUBLE_EQ(r.prExpensesPerUnit, c.expensesPerUnit);
        EXPECT_DOUBLE_EQ(r.prPricePerSqFt, c.pricePerSqFt);
        EXPECT_DOUBLE_EQ(r.prRentPerSqFt, c.rentPerSqFt);
        EXPECT_DOUBLE_EQ(r.prNumUnits, c.numUnits);
        EXPECT_DOUBLE_EQ(r.prSqFt, c.sqFtOut);
    }
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
}

TEST_F(PropRecTest, DerivedFiguresFromHandWrittenArrays) {
    freezeCalculation();
    PropBundle b;
    TcfDataRec& dr = b.prop.DR;
    dr.cfAnalType = TcfAnalType::cfPurchase;
    dr.cfBuyerPrice = 200000;
    dr.prID1 = 17;
    // Spaces at the ends go, and each run of spaces or tabs inside becomes a single space.
    dr.cfAddress = QStringLiteral("  12\tElm   Street ");
    dr.cfPropDesc = QStringLiteral("Duplex");
    dr.cfCloneDesc = QStringLiteral("Proforma");
    dr.cfInvestorTaxPct = 28;
    dr.cfCostToSellPct = 6;
    dr.cfLeaseType = TLease::cfDoubleNetLease;
    TYearArrObj& y = *b.yar;
    y.cfCostToSellNetEquityArrEndYear[2] = 150000;
    y.cfCostToSellNetEquityArrBeginYear[2] = 90000;
    b.prop.CO.cfInitialInvestment = 50000;  // the initial investment of the calculation
    y.cfAllMtgAnnualDebtSvcArrYear[2] = 12345;
    y.MYArr[1].MtgAnnualDebtSvcArrYear[2] = 10000;
    y.MYArr[2].MtgAnnualDebtSvcArrYear[2] = 2345;
    // The record takes its IRR from the before-tax array and its MIRR from the after-tax one. The
    // two values differ, so a mix-up would show.
    y.cfBeforeTaxIRREndYear[2] = 11.5;
    y.cfAfterTaxMIRREndYear[2] = 7.25;
    y.cfBeforeTaxIRREndYear[1] = 99;  // another year: never read

    TprPropRec r;
    ASSERT_TRUE(FillPropRec(b.ao, 2, r));
    EXPECT_EQ(r.prYear, 2);
    EXPECT_EQ(r.prID, 17);
    EXPECT_EQ(r.prAddress, QStringLiteral("12 Elm Street"));
    EXPECT_EQ(r.prPropDesc, QStringLiteral("Duplex"));
    EXPECT_EQ(r.prCloneDesc, QStringLiteral("Proforma"));
    EXPECT_EQ(r.prAcquirePriceStr, QStringLiteral("Purchase Price"));
    EXPECT_EQ(r.prLeaseType, TLease::cfDoubleNetLease);
    // the gain in percent of the price, not of the investment
    EXPECT_DOUBLE_EQ(r.prNetGainOnInvestmentEndYear, 100000);
    // 150,000 - 50,000 = 100,000 of gain, and over the price of 200,000 that is 50 %; over the
    // investment it would be 200 %.
    EXPECT_DOUBLE_EQ(r.prNetPctGainOnInvestmentEndYear, 50);
    EXPECT_DOUBLE_EQ(r.prNetGainOnInvestmentBeginYear, 40000);
    EXPECT_DOUBLE_EQ(r.prMonthlyPayment, 12345.0 / 12);
    EXPECT_DOUBLE_EQ(r.prTotalDebtSvc, 12345);
    EXPECT_DOUBLE_EQ(r.prIRR, 11.5);
    EXPECT_DOUBLE_EQ(r.prMIRR, 7.25);
    EXPECT_DOUBLE_EQ(r.prTaxBracketPct, 28);
    EXPECT_DOUBLE_EQ(r.prCostToSellPct, 6);
}

TEST_F(PropRecTest, TypesWithoutAPriceGiveZerosAfterTheModelsMessage) {
    freezeCalculation();
    PropBundle b;
    b.prop.DR.cfAnalType = TcfAnalType::cfRefinance;
    // With units present, the price per unit of 0 below can only come from the missing price.
    b.prop.DR.cfNumUnits = 2;
    b.yar->cfCostToSellNetEquityArrEndYear[1] = 150000;
    TprPropRec r;
    // A missing price is not a failure: the fill succeeds, reports a message and leaves 0 wherever
    // the price is a factor or a divisor, even though there is equity to compute a gain from.
    ASSERT_TRUE(FillPropRec(b.ao, 1, r));
    EXPECT_DOUBLE_EQ(r.prAcquirePrice, 0);
    EXPECT_DOUBLE_EQ(r.prPricePerUnit, 0);
    EXPECT_DOUBLE_EQ(r.prNetPctGainOnInvestmentEndYear, 0);
    EXPECT_FALSE(msgs().texts().isEmpty());
}

TEST_F(PropRecTest, YearOutsideTheArraysIsRefusedAndLeavesTheRecordCleared) {
    PropBundle b(purchaseFixture());
    for (int year : {0, 42, -1}) {
        SCOPED_TRACE(year);
        // The check at the end of the loop compares the whole list, so messages from the previous
        // year have to go first.
        msgs().clear();
        TprPropRec r;
        // Values are put in beforehand so that the comparison with an empty record proves a reset
        // and not merely an untouched record.
        r.prYear = 5;
        r.prAddress = QStringLiteral("left over");
        r.prNetOpIncome = 1;
        EXPECT_FALSE(FillPropRec(b.ao, year, r));
        EXPECT_EQ(r, TprPropRec{});
        EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("Error: FillPropRec, invalid Year = %1").arg(year)});
    }
    // The calculation is not held back in this test, so results still marked invalid mean that the
    // year is refused before any calculating starts.
    EXPECT_FALSE(b.yar->ResultsValid);  // nothing was calculated
}

TEST_F(PropRecTest, InvariantsOverEveryYearOfAThirtyYearProjection) {
    PropBundle b(purchaseFixture());
    // The second loan repeats the first, with its own number and no down payment, so that the debt
    // service total has two mortgages to add.
    b.prop.DR.cfMtgArr[2] = b.prop.DR.cfMtgArr[1];
    b.prop.DR.cfMtgArr[2].MtgNum = 2;
    b.prop.DR.cfMtgArr[2].MtgDownPmtPct = 0;
    for (int year = 1; year <= 30; ++year) {
        SCOPED_TRACE(year);
        TprPropRec r;
        ASSERT_TRUE(FillPropRec(b.ao, year, r));
        EXPECT_EQ(r.prYear, year);
        EXPECT_GT(r.prMtg1DebtSvc, 0);
        EXPECT_DOUBLE_EQ(r.prTotalDebtSvc, r.prMtg1DebtSvc + r.prMtg2DebtSvc);
        EXPECT_NEAR(r.prNetGainOnInvestmentEndYear + r.prInitialInvestment, r.prNetEquityEndYear, 1e-6);
        // These four fields are expected to stay 0 in every year; the percent gain is filled for
        // the end of the year only.
        EXPECT_EQ(r.prCapitalizedImprovements, 0);
        EXPECT_EQ(r.prShelteredExpenses, 0);
        EXPECT_EQ(r.prCostToSellPctOfInitInvest, 0);
        EXPECT_EQ(r.prNetPctGainOnInvestmentBeginYear, 0);
        EXPECT_EQ(r.prNumUnits, 1);
        EXPECT_EQ(r.prSqFt, 1);
        EXPECT_DOUBLE_EQ(r.prGrossSchedIncome, b.yar->cfGSIArrYear[year]);
        EXPECT_DOUBLE_EQ(r.prIRR, b.yar->cfBeforeTaxIRREndYear[year]);
        EXPECT_DOUBLE_EQ(r.prMIRR, b.yar->cfAfterTaxMIRREndYear[year]);
    }
    EXPECT_TRUE(b.yar->ResultsValid);
}

TEST_F(PropRecTest, AnEarlierYearAfterALaterOneKeepsNothingOfIt) {
    PropBundle b(purchaseFixture());
    TprPropRec year3;
    ASSERT_TRUE(FillPropRec(b.ao, 3, year3));
    TprPropRec r;
    ASSERT_TRUE(FillPropRec(b.ao, 7, r));
    // Without a difference between the two years, the equality at the end would hold even if the
    // record kept year 7's income.
    EXPECT_NE(r.prGrossSchedIncome, year3.prGrossSchedIncome);
    ASSERT_TRUE(FillPropRec(b.ao, 3, r));
    EXPECT_EQ(r, year3);
}

TEST_F(PropRecTest, TheRecalculationShowsTheCurrentInputs) {
    PropBundle b(purchaseFixture());
    TprPropRec r;
    ASSERT_TRUE(FillPropRec(b.ao, 1, r));
    EXPECT_DOUBLE_EQ(r.prGrossSchedIncome, 24000);
    b.prop.IR.cfEstGSI = 48000;
    // The first fill has already calculated this bundle, so the second passes only if the changed
    // income triggers a new calculation instead of reading the old arrays.
    ASSERT_TRUE(FillPropRec(b.ao, 1, r));
    EXPECT_DOUBLE_EQ(r.prGrossSchedIncome, 48000);
}

TEST_F(PropRecTest, LoadForPropertyFillsThroughATemporaryBundle) {
    PropBundle b(purchaseFixture());
    TprPropRec viaGo, viaAo;
    // This load comes first, before the bundle's own fill has calculated anything it could lean
    // on. The check on the operating income at the end rules out two empty records that merely
    // match.
    ASSERT_TRUE(LoadPropRecForProperty(b.go, 4, viaGo));
    ASSERT_TRUE(FillPropRec(b.ao, 4, viaAo));
    EXPECT_EQ(viaGo, viaAo);
    EXPECT_GT(viaGo.prNetOpIncome, 0);
}

// The record's investment lines are what the buyer brings and add up to the
// initial investment; the rehab the first loan finances stays in the rehab
// total (the fix and flip's price plus rehab) but not in the cash brought.
TEST_F(PropRecTest, InvestmentLinesAddUpWhateverTheLoansFinance) {
    TProperty p = purchaseFixture();
    TMortgage& m1 = p.DR.cfMtgArr[1];
    m1.MtgClosingCostsInclude = true;
    m1.MtgPMIUpFrontDollar = 1200;
    // The loan pays 5,000 of the 8,000 roof, so 3,000 is left for the buyer: 40,000 + 3,000 =
    // 43,000 of initial investment.
    m1.MtgFinancedRehabCosts = 5000;
    p.DR.ffRehabRecArr[1] = {QStringLiteral("Roof"), 8000};
    PropBundle b(p);
    TprPropRec r;
    ASSERT_TRUE(FillPropRec(b.ao, 1, r));
    EXPECT_EQ(r.prDownPmt, 40000);
    EXPECT_EQ(r.prClosingCosts, 0);       // financed
    EXPECT_EQ(r.prPMIUpFrontDollars, 0);  // mortgage 1 always finances it
    EXPECT_EQ(r.prRehabCosts, 3000);
    EXPECT_EQ(r.prRehabTotal, 8000);
    EXPECT_EQ(r.prInitialInvestment, 43000);
    // Adding prRehabTotal here instead of prRehabCosts would count the financed 5,000 as cash and
    // overshoot the investment by that amount.
    EXPECT_EQ(r.prDownPmt + r.prClosingCosts + r.prLoanPointsDollars + r.prPMIUpFrontDollars +
                  r.prOtherInitInvestmentCosts + r.prRehabCosts,
              r.prInitialInvestment);
}
