/*
 * Checks the return figures of a property: the IRR, MIRR and NPV of a sale at the end of a year,
 * the yearly investment returns and ratios, and the initial investment and basis that the returns
 * start from. Each test fills a property and its month and year arrays by hand, calls the
 * calculation, and compares the result with figures worked out in the test. The single-year
 * functions return a figure and write memo lines to a sink, while the calculations over all years
 * store into the year arrays, so a test sets its inputs before the call and reads the arrays after
 * it. The analysis type in the data record switches between a buyer, who starts from the cash
 * brought to the purchase, and an owner, whose IRR and NPV start from the proceeds of a sale in
 * year 1. The fixture shares one property, both arrays and the collected lines within a test.
 */
#include "model/returns.h"

#include "common/math/finance.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "tests/model/model_test_support.h"

#include <cmath>
#include <vector>

namespace {

// The rate at which the flows' NPV is zero, by bisection on [lo, hi].
double bisectIrr(std::span<const double> flows, double lo, double hi) {
    // Flow i is divided by (1 + r) to the power i, so flow 0, the investment, counts in full and
    // year 1 is the first one discounted.
    const auto npv = [&](double r) {
        double v = 0;
        for (std::size_t i = 0; i < flows.size(); ++i)
            v += flows[i] / std::pow(1 + r, double(i));
        return v;
    };
    // Each pass keeps the half in which the NPV changes sign, and 200 halvings go far past the
    // precision of a double. The range must hold one sign change: without any, lo moves up on
    // every pass and the result is simply hi.
    for (int k = 0; k < 200; ++k) {
        const double mid = (lo + hi) / 2;
        if ((npv(lo) > 0) == (npv(mid) > 0))
            lo = mid;
        else
            hi = mid;
    }
    // The result is a fraction, 0.1266 for 12.66 %, while the functions under test give percent.
    return (lo + hi) / 2;
}

// GoogleTest builds a new fixture for each test, so amounts, arrays and lines set in one test do
// not reach another.
class Returns : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ar = TMonthArrObj::Create();
        yar = TYearArrObj::Create();
        // 482 months reach into year 41, as 40 full years are 480 months; the check of every year
        // below therefore runs to 41.
        SetMaxCalcVars(482, horizon);
    }

    // The worked example: 100,000 in, 8,000 a year after tax, 130,000 from a
    // sale at the end of year 5.
    void setExample() {
        // Only the investment and the after-tax arrays are filled. The before-tax arrays stay at
        // zero, and some tests rely on that.
        prop.CO.cfInitialInvestment = 100000;
        for (int y = 1; y <= 5; ++y)
            yar->cfAfterTaxCashFlowArrYear[y] = 8000;
        yar->cfSaleProceedsAfterTaxArrYear[5] = 130000;
        yar->cfTotalProceedsAfterTaxArrYear[5] = 130000;  // no reserve balance
    }

    // A memo that collects its lines.
    TMemoSink collect() {
        // The sink holds a pointer to the fixture and appends, so the lines of several calls pile
        // up until a test clears them.
        return [this](const QString& line) { lines << line; };
    }

    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar;
    std::unique_ptr<TYearArrObj> yar;
    // Filled from the month count in SetUp and handed to each calculation that covers all years.
    TprMaxCalcVarsRec horizon;
    QStringList lines;
};

TEST_F(Returns, BuyerIrrOfTheWorkedExample) {
    setExample();
    const TReturnFlows f = GetIRRFlowsEndYear(prop, *yar, true, 5, yar->cfAfterTaxCashFlowArrYear);
    // Flow 0 is the investment with a minus sign, and the sale is added to the cash flow of the
    // last year: 8,000 + 130,000 = 138,000.
    EXPECT_EQ(std::vector<double>(f.flows().begin(), f.flows().end()),
              (std::vector<double>{-100000, 8000, 8000, 8000, 8000, 138000}));
    const std::optional<double> irr =
        CalcIRREndYear(prop, *yar, true, 5, false, collect(), yar->cfAfterTaxCashFlowArrYear);
    ASSERT_TRUE(irr);
    // The bisection solves the same flows independently of the code under test; times 100 turns
    // its fraction into percent.
    EXPECT_NEAR(*irr, bisectIrr(f.flows(), 0, 1) * 100, 1e-4);
    EXPECT_EQ(stDblToStrCommas2(*irr), "12.66");
    // The long memo has a heading, the result, the investment, one line for each year and an empty
    // closing line. Only the year of the sale spells out its sum.
    EXPECT_EQ(lines, (QStringList{"----- Year 5 -----", "IRR: 12.66%", "Initial Investment: $100,000",
                                  "After Tax Cash Flow[1]: $8,000", "After Tax Cash Flow[2]: $8,000",
                                  "After Tax Cash Flow[3]: $8,000", "After Tax Cash Flow[4]: $8,000",
                                  "After Tax Cash Flow[5]: $8,000 + Sales Proceeds after Tax: $130,000 = $138,000",
                                  ""}));
    lines.clear();
    // The fifth argument selects the short form, a single line with the year in two digits and the
    // rate.
    CalcIRREndYear(prop, *yar, true, 5, true, collect(), yar->cfAfterTaxCashFlowArrYear);
    EXPECT_EQ(lines, QStringList{"05           12.66%"});
}

TEST_F(Returns, BeforeTaxIrrAddsTheNetEquity) {
    prop.CO.cfInitialInvestment = 50000;
    yar->cfBeforeTaxCashFlowArrYear[1] = -2500;
    // Before tax, the sale adds the net equity at the end of the year instead of the after-tax
    // proceeds: -2,500 + 60,000 = 57,500.
    yar->cfCostToSellNetEquityArrEndYear[1] = 60000;
    const std::optional<double> irr =
        CalcIRREndYear(prop, *yar, false, 1, false, collect(), yar->cfBeforeTaxCashFlowArrYear);
    ASSERT_TRUE(irr);
    EXPECT_NEAR(*irr, 15, 1e-6);  // 57,500 / 50,000 - 1
    // Takes the three lines after the heading and leaves out the empty last one. A negative cash
    // flow is shown in parentheses.
    EXPECT_EQ(lines.mid(1, 3), (QStringList{"IRR: 15.00%", "Initial Investment: $50,000",
                                            "Before Tax Cash Flow[1]: ($2,500) + Net Equity: $60,000 = $57,500"}));
}

// The owner measures against a sale at the end of year 1.
TEST_F(Returns, OwnerStartsFromTheYearOneSaleProceeds) {
    prop.DR.cfAnalType = TcfAnalType::cfPortfolio;
    prop.CO.cfInitialInvestment = 1;  // not used by the owner's returns
    for (int y = 1; y <= 3; ++y) {
        yar->cfAfterTaxCashFlowArrYear[y] = 5000;
        yar->cfBeforeTaxCashFlowArrYear[y] = 6000;
        // The proceeds differ by year, 121,000, 122,000 and 123,000, so the flows reveal which
        // year each amount was taken from.
        yar->cfSaleProceedsAfterTaxArrYear[y] = 120000 + 1000 * y;
        yar->cfSaleProceedsBeforeTaxArrYear[y] = 130000 + 1000 * y;
        yar->cfTotalProceedsAfterTaxArrYear[y] = 120000 + 1000 * y;  // no reserve balance
        yar->cfTotalProceedsBeforeTaxArrYear[y] = 130000 + 1000 * y;
        yar->cfCostToSellNetEquityArrEndYear[y] = 140000;
    }
    // The base is the year 1 proceeds, 121,000, and the last flow adds the year 3 proceeds: 5,000
    // + 123,000 = 128,000.
    TReturnFlows f = GetIRRFlowsEndYear(prop, *yar, true, 3, yar->cfAfterTaxCashFlowArrYear);
    EXPECT_EQ(std::vector<double>(f.flows().begin(), f.flows().end()),
              (std::vector<double>{-121000, 5000, 5000, 128000}));
    f = GetIRRFlowsEndYear(prop, *yar, false, 3, yar->cfBeforeTaxCashFlowArrYear);
    EXPECT_EQ(f.F[0], -131000);
    // Before tax the two ends use different arrays: the base is the year 1 sale proceeds of
    // 131,000, but the last flow adds the net equity, 6,000 + 140,000.
    EXPECT_EQ(f.F[3], 146000);
    // Year 1 compares the sale with itself plus a year's cash flow.
    const std::optional<double> year1 =
        CalcIRREndYear(prop, *yar, true, 1, false, collect(), yar->cfAfterTaxCashFlowArrYear);
    ASSERT_TRUE(year1);
    // The flows are -121,000 and 126,000, so the rate is 5,000 / 121,000, about 4.13 %.
    EXPECT_NEAR(*year1, 5000.0 / 121000 * 100, 1e-6);
    EXPECT_EQ(lines[2], "Initial Investment (Sales Proceeds after Tax))$121,000");
    lines.clear();
    CalcIRREndYear(prop, *yar, false, 1, false, collect(), yar->cfBeforeTaxCashFlowArrYear);
    EXPECT_EQ(lines[2], "Initial Investment (Sales Proceeds before Tax): $131,000");

    // The NPV starts from the same base.
    prop.DR.cfNpvDiscountRate = 10;
    for (int m = 1; m <= 36; ++m)
        ar->cfAfterTaxCashFlowArrMonth[m] = 5000.0 / 12;
    lines.clear();
    const double npv = CalcNPVEndYear(prop, *ar, *yar, true, 1, false, collect());
    // The NPV sums twelve months of 5,000 / 12 to 5,000 and adds the same sale that set the base:
    // -121,000 + 126,000 / 1.1, about -6,455.
    EXPECT_NEAR(npv, -121000 + (5000 + 121000) / 1.1, 1e-6);
    EXPECT_EQ(lines[2], "Initial Investment (Sales Proceeds after Tax))$121,000");
}

// Three stages share the same arrays: an empty property, an investment with no return, and the
// worked example. Their order matters, because the last stage must find flags that the second one
// set.
TEST_F(Returns, NoRateIsStoredAsZeroWithItsFlag) {
    // An empty property: all flows zero, a defined 0 everywhere.
    prop.DR.cfMIrrFinanceRate = 5;
    prop.DR.cfMIrrReinvestRate = 10;
    prop.DR.cfNpvDiscountRate = 10;
    CalcReturnsEndYears(prop, *ar, horizon, *yar);
    // The arrays are looked up by name, so this also checks that each result and flag can be found
    // under its string. The flags must be zero too: flows that are all zero give a rate of 0, not
    // a missing one.
    for (const char* name : {"cfBeforeTaxIRREndYear", "cfAfterTaxIRREndYear", "cfAfterTaxMIRREndYear", "cfNPVEndYear",
                             "cfBeforeTaxIRRNoResultEndYear", "cfAfterTaxIRRNoResultEndYear",
                             "cfAfterTaxMIRRNoResultEndYear"})
        EXPECT_TRUE(YearArrIsZero(*yar->FindYearArray(name, 0))) << name;

    // Money in and nothing back: no rate of return exists.
    prop.CO.cfInitialInvestment = 100000;
    CalcReturnsEndYears(prop, *ar, horizon, *yar);
    // A stored 0 alone could mean a rate of zero, so the flag of 1 tells that there is none. The
    // NPV still exists in this case: with no inflow it is the investment itself, -100,000, in
    // every year.
    for (int y = 1; y <= 41; ++y) {
        ASSERT_EQ(yar->cfAfterTaxIRREndYear[y], 0);
        ASSERT_EQ(yar->cfBeforeTaxIRRNoResultEndYear[y], 1) << y;
        ASSERT_EQ(yar->cfAfterTaxIRRNoResultEndYear[y], 1) << y;
        ASSERT_EQ(yar->cfAfterTaxMIRRNoResultEndYear[y], 1) << y;
        ASSERT_EQ(yar->cfNPVEndYear[y], -100000);
    }
    // The single-year functions return an empty optional for the same case and write no line to
    // the memo.
    EXPECT_FALSE(CalcIRREndYear(prop, *yar, true, 3, false, collect(), yar->cfAfterTaxCashFlowArrYear));
    EXPECT_FALSE(CalcMIRREndYear(prop, *yar, true, 3, false, collect()));
    EXPECT_TRUE(lines.isEmpty());

    // A rate found clears the flag again.
    setExample();
    CalcReturnsEndYears(prop, *ar, horizon, *yar);
    EXPECT_NEAR(yar->cfAfterTaxIRREndYear[5], 12.66, 0.005);
    // The second stage left a 1 here, so a run that only set flags and did not reset them would
    // fail.
    EXPECT_EQ(yar->cfAfterTaxIRRNoResultEndYear[5], 0);
    EXPECT_EQ(yar->cfAfterTaxMIRRNoResultEndYear[5], 0);
    // The example has no before-tax amounts, so that rate is still missing and its flag stays set
    // beside the cleared after-tax ones.
    EXPECT_EQ(yar->cfBeforeTaxIRRNoResultEndYear[4], 1);
    EXPECT_NE(TYearArrObj::YearArrayNames().indexOf("cfAfterTaxMIRRNoResultEndYear"), -1);
    // A missing rate is an ordinary result and raises no message.
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(Returns, MirrNeedsOneRate) {
    setExample();
    EXPECT_FALSE(MIRRRatesGiven(prop));
    // With neither rate given the result is a present 0, not an empty optional; value_or(-1) would
    // turn an empty one into -1 and fail.
    EXPECT_EQ(CalcMIRREndYear(prop, *yar, true, 5, false, TMemoSink()).value_or(-1), 0.0);
    prop.DR.cfMIrrReinvestRate = 10;
    // MIRRRatesGiven asks for both rates, whereas CalcMIRREndYear below already works with the
    // reinvestment rate alone.
    EXPECT_FALSE(MIRRRatesGiven(prop));
    const TReturnFlows f = GetMIRRFlowsEndYear(prop, *yar, true, 5);
    const std::optional<double> mirr = CalcMIRREndYear(prop, *yar, true, 5, false, collect());
    ASSERT_TRUE(mirr);
    // The finance rate is passed as 0 and the reinvestment rate as the fraction 0.1, since the
    // property holds percent.
    EXPECT_NEAR(*mirr, *fiModifiedIRR(f.flows(), 0, 0.1) * 100, 1e-9);
    // Hand check: 8,000 reinvested at 10 % for 4..1 years plus 138,000, over 100,000.
    const double fv = 8000 * (std::pow(1.1, 4) + std::pow(1.1, 3) + std::pow(1.1, 2) + 1.1) + 138000;
    // The flow of year 1 earns for four years and that of year 4 for one, which gives 178,840.80
    // at the end of year 5. The fifth root of 1.788408 less 1 is about 12.33 %.
    EXPECT_NEAR(*mirr, (std::pow(fv / 100000, 0.2) - 1) * 100, 1e-9);
    prop.DR.cfMIrrFinanceRate = 6;
    EXPECT_TRUE(MIRRRatesGiven(prop));
    // Only one call has written here, since the first one was given an empty sink.
    EXPECT_EQ(lines, (QStringList{"----- Year 5 -----", "Modified IRR: " + stDblToStrCommas2(*mirr) + "%",
                                  "Initial Investment: $100,000", "Cash Flow[1]: $8,000", "Cash Flow[2]: $8,000",
                                  "Cash Flow[3]: $8,000", "Cash Flow[4]: $8,000",
                                  "Cash Flow[5]: $8,000 + Net Proceeds from Sale: $130,000 = $138,000", ""}));
}

TEST_F(Returns, NpvOfTheMonthsAfterTaxCashFlows) {
    setExample();
    // The months add up to 12,000 a year while the year array says 8,000, so the expected figures
    // show that the NPV reads the months.
    for (int m = 1; m <= 60; ++m)
        ar->cfAfterTaxCashFlowArrMonth[m] = 1000;
    // A discount rate of 0 counts as not given: the result is 0 and the memo stays empty, although
    // the flows themselves are not zero.
    EXPECT_EQ(CalcNPVEndYear(prop, *ar, *yar, true, 5, false, collect()), 0);  // no rate
    EXPECT_TRUE(lines.isEmpty());

    prop.DR.cfNpvDiscountRate = 10;
    // The investment is not discounted, the sale is discounted for five years, and the loop adds
    // each year's 12,000. The total is about 26,209.
    double expected = -100000 + 130000 / std::pow(1.1, 5);
    for (int i = 1; i <= 5; ++i)
        expected += 12000 / std::pow(1.1, i);
    const double npv = CalcNPVEndYear(prop, *ar, *yar, true, 5, false, collect());
    EXPECT_NEAR(npv, expected, 1e-6);
    EXPECT_EQ(lines, (QStringList{"----- Year 5 -----", "NPV: " + stDTM0Nb(npv),
                                  "Initial Investment: $100,000", "After-tax Cash Flow[1]: $12,000",
                                  "After-tax Cash Flow[2]: $12,000", "After-tax Cash Flow[3]: $12,000",
                                  "After-tax Cash Flow[4]: $12,000",
                                  "After-tax Cash Flow[5]: $12,000 + Net Proceeds from Sale After Tax: $130,000 = "
                                  "$142,000",
                                  ""}));
    lines.clear();
    // The short line formats the NPV with stDTM2Nb, the long memo above with stDTM0Nb.
    CalcNPVEndYear(prop, *ar, *yar, true, 5, true, collect());
    EXPECT_EQ(lines, QStringList{"05           " + stDTM2Nb(npv)});

    // A negative NPV in parentheses on both lines, never "$-".
    prop.DR.cfNpvDiscountRate = 30;
    // At 30 % the later flows shrink enough to make the NPV negative, about -35,760, and both
    // forms of the memo are checked with it.
    for (const bool shortLine : {true, false}) {
        lines.clear();
        const double negative = CalcNPVEndYear(prop, *ar, *yar, true, 5, shortLine, collect());
        ASSERT_LT(negative, 0);
        // The short form has its figure in the first line, the long form in the line below the
        // heading. value() gives an empty string for a missing line, so the checks fail without
        // reading out of range.
        const QString figure = shortLine ? lines.value(0) : lines.value(1);
        EXPECT_TRUE(figure.endsWith(shortLine ? stDTM2Nb(negative) : stDTM0Nb(negative))) << figure.toStdString();
        EXPECT_TRUE(figure.contains(QStringLiteral("($"))) << figure.toStdString();
        EXPECT_FALSE(lines.join(QLatin1Char('|')).contains(QStringLiteral("$-"))) << lines.join('|').toStdString();
    }
    // The expected figure was worked out at 10 %, so the rate must go back before the run over all
    // years is compared with it.
    prop.DR.cfNpvDiscountRate = 10;

    CalcReturnsEndYears(prop, *ar, horizon, *yar);
    EXPECT_NEAR(yar->cfNPVEndYear[5], expected, 1e-6);
}

TEST_F(Returns, BeforeTaxIsRefusedByTheMirrAndTheNpv) {
    setExample();
    prop.DR.cfNpvDiscountRate = 10;
    prop.DR.cfMIrrReinvestRate = 10;
    // The flows still come back when before tax is asked for, but without the sale: the MIRR flow
    // of year 5 is the bare 8,000, and the NPV flow is 0.
    EXPECT_EQ(GetMIRRFlowsEndYear(prop, *yar, false, 5).F[5], 8000);
    EXPECT_EQ(GetNPVFlowsEndYear(prop, *ar, *yar, false, 5).F[5], 0);
    prop.DR.cfAnalType = TcfAnalType::cfPortfolio;
    CalcMIRREndYear(prop, *yar, false, 5, true, TMemoSink());
    // One message for each of the three calls, in call order. The MIRR names the purchase or the
    // portfolio by the analysis type at the time of the call.
    EXPECT_EQ(msgs().texts(), (QStringList{"Error: CalcPurchaseMIRREndYear, using BeforeTax",
                                           "Error: CalcNPVEndYear, invalid BeforeTax",
                                           "Error: CalcPortfolioMIRREndYear, using BeforeTax"}));
}

TEST_F(Returns, ShortLinesOfEveryYear) {
    setExample();
    CalcIRREndYear(prop, *yar, true, 5, true, collect(), yar->cfAfterTaxCashFlowArrYear);
    // The sale year's amounts must go as well as the cash flows, so that every flow up to year 12
    // is zero.
    yar->cfAfterTaxCashFlowArrYear.clear();
    yar->cfSaleProceedsAfterTaxArrYear.clear();
    yar->cfTotalProceedsAfterTaxArrYear.clear();
    prop.CO.cfInitialInvestment = 0;
    CalcIRREndYear(prop, *yar, true, 12, true, collect(), yar->cfAfterTaxCashFlowArrYear);
    // With nothing invested and no flows, the short line keeps its year and percent sign but
    // leaves out the number. The lines of both calls are here because nothing was cleared between
    // them.
    EXPECT_EQ(lines, (QStringList{"05           12.66%", "12           %"}));
}

// ---------------------------------------------------------------------------
// Investment, return on investment and ratios

TEST_F(Returns, AccumulatedInvestmentTotalReturnAndPercentages) {
    prop.CO.cfInitialInvestment = 50000;
    yar->cfAnnualAppreciationArrYear[1] = 6000;
    yar->cfAllMtgPrincipalArrYear[1] = 1500;
    yar->cfAllMtgExtraPaymentArrYear[1] = 500;  // extra principal pays down as the scheduled does
    // The odd 0.004 makes the year's sum 10,500.004; the total return is expected as exactly
    // 10,500, so it has to be rounded.
    yar->cfBeforeTaxCashFlowArrYear[1] = 3000.004;
    yar->cfTaxLiabilitySavingsArrYear[1] = 500;
    yar->cfAnnualAppreciationArrYear[2] = 5800;
    yar->cfTaxLiabilitySavingsArrYear[2] = -2900;
    CalcInvestmentReturnsYears(prop, horizon, *yar);
    EXPECT_EQ(yar->cfAccumulatedInvestmentArrBeginYear[1], 50000);
    // Appreciation and all principal paid in a year raise the next year's base: 50,000 + 6,000 +
    // 1,500 + 500 = 58,000. Year 2 adds only its 5,800.
    EXPECT_EQ(yar->cfAccumulatedInvestmentArrBeginYear[2], 58000);
    EXPECT_EQ(yar->cfAccumulatedInvestmentArrBeginYear[3], 63800);
    // 6,000 appreciation + 2,000 principal + 3,000 cash flow - 500 tax.
    EXPECT_EQ(yar->cfTotalReturnDollarsArrEndYear[1], 10500);
    // The tax array holds a liability as a positive number, so its sign is turned before it joins
    // the return; the -2,900 of year 2 becomes a gain.
    EXPECT_EQ(yar->cfNegativeTaxLiabilitySavingsArrYear[1], -500);
    EXPECT_NEAR(yar->cfPctReturnOnCashFlowInitInvestmentArrYear[1], 6, 1e-4);
    EXPECT_NEAR(yar->cfPctReturnOnAppreciationInitInvestmentArrYear[1], 12, 1e-9);
    EXPECT_NEAR(yar->cfPctReturnOnMtgPaydownInitInvestmentArrYear[1], 4, 1e-9);
    EXPECT_NEAR(yar->cfNegativePctReturnOnTaxesInitInvestmentArrYear[1], -1, 1e-9);
    EXPECT_NEAR(yar->cfPctReturnOnTotalInitInvestmentArrYear[1], 21, 1e-4);
    // The same 5,800 is measured against two bases in year 2: 11.6 % of the initial 50,000 and 10
    // % of the accumulated 58,000.
    EXPECT_NEAR(yar->cfPctReturnOnAppreciationInitInvestmentArrYear[2], 11.6, 1e-9);
    EXPECT_NEAR(yar->cfPctReturnOnAppreciationAccumInvestmentArrYear[2], 10, 1e-9);
    EXPECT_NEAR(yar->cfNegativePctReturnOnTaxesAccumInvestmentArrYear[2], 5, 1e-9);
    // 5,800 + 2,900 = 8,700, which is 15 % of 58,000.
    EXPECT_NEAR(yar->cfPctReturnOnTotalAccumInvestmentArrYear[2], 15, 1e-9);

    prop.DR.cfAnalHidesTaxes = true;
    CalcInvestmentReturnsYears(prop, horizon, *yar);
    // With taxes hidden the 500 is no longer taken off, so the total rises from 10,500 to 11,000.
    EXPECT_EQ(yar->cfTotalReturnDollarsArrEndYear[1], 11000);

    prop.CO.cfInitialInvestment = 0;  // 100 % financed: no percentages
    // Wipes the results of the earlier runs, so that the zeros below come from this one.
    yar->Clear();
    yar->cfBeforeTaxCashFlowArrYear[1] = 3000;
    CalcInvestmentReturnsYears(prop, horizon, *yar);
    EXPECT_EQ(yar->cfPctReturnOnTotalInitInvestmentArrYear[1], 0);
    EXPECT_EQ(yar->cfPctReturnOnCashFlowAccumInvestmentArrYear[1], 0);
}

TEST_F(Returns, RatiosOfAYear) {
    yar->cfNOIArrYear[1] = 12000;
    yar->cfAllMtgAnnualDebtSvcArrYear[1] = 10000;
    yar->cfRepResArrYearAnnualFunded[1] = 1000;
    yar->cfTotalExpensesArrYear[1] = 6000;
    yar->cfGOIArrYear[1] = 20000;
    yar->cfGSIArrYear[1] = 21000;
    yar->cfAppreciatedPriceArrBeginYear[1] = 150000;
    yar->cfNOIArrYear[2] = 12000;  // no debt service, income or price
    CalcRatiosYears(horizon, *yar);
    // 12,000 of income over 10,000 of debt service. The variant below first takes off the 1,000
    // funded to the reserve: 11,000 / 10,000.
    EXPECT_DOUBLE_EQ(yar->cfDCRArrBeginYear[1], 1.2);
    EXPECT_DOUBLE_EQ(yar->cfDCRRepResArrBeginYear[1], 1.1);
    // Debt service plus expenses over the operating income, in percent: 16,000 / 20,000.
    EXPECT_DOUBLE_EQ(yar->cfDefaultRatioBeginYear[1], 80);
    // 12,000 / 150,000 in percent; the multiplier below divides the same price by the 21,000 of
    // cfGSIArrYear.
    EXPECT_DOUBLE_EQ(yar->cfCapRateArrBeginYear[1], 8);
    EXPECT_DOUBLE_EQ(yar->cfGRMArrBeginYear[1], 150000.0 / 21000);
    // Each ratio has a zero divisor in year 2 and must come out as 0, not as infinity or NaN.
    for (const TDblYearArr* a : {&yar->cfDCRArrBeginYear, &yar->cfDCRRepResArrBeginYear,
                                 &yar->cfDefaultRatioBeginYear, &yar->cfCapRateArrBeginYear, &yar->cfGRMArrBeginYear})
        EXPECT_EQ((*a)[2], 0);
}

// A loan the program holds complete: a rate, an amortization period and a
// term beside its amount (an incomplete loan counts in no figure).
void completeLoan(TMortgage& m) {
    m.MtgInterest = 6;
    m.MtgAmortPeriod = 30;
    m.MtgTerm = 30;
}

TEST_F(Returns, InitialInvestmentAndBasis) {
    TcfDataRec& dr = prop.DR;
    dr.cfBuyerPrice = 200000;
    TMortgage& first = dr.cfMtgArr[1];
    first.MtgType = TcfMtgType::FixedFullyAmortized;
    first.MtgDownPmtPct = 20;           // 40,000
    first.MtgClosingCostsDollar = 3000;
    first.MtgPointsPct = 1;             // of 160,000
    first.MtgPMIUpFrontDollar = 500;
    // Used once the analysis turns to the owner; the buyer's loan comes from the price and the
    // down payment.
    first.MtgSellerLoanBalance = 150000;
    completeLoan(first);
    TMortgage& second = dr.cfMtgArr[2];  // funds half of the down payment
    second.MtgType = TcfMtgType::FixedFullyAmortized;
    second.MtgLoanAmountNotInclude = 20000;
    second.MtgPointsDollar = 200;
    completeLoan(second);
    dr.ffOtherPurchaseCostsTotal = 500;
    prop.RRD.BuyerUpFrontDollars = 1000;
    prop.RRD.SellerUpFrontDollars = 1500;
    dr.cfBasisAdjTotal = 4000;
    dr.ffRehabRecArr[2] = {"Kitchen", 2000};

    // 500 of other purchase costs plus the buyer's 1,000. The seller's 1,500 is not part of it,
    // but it lowers the basis below.
    EXPECT_EQ(GetOtherCosts(prop), 1500);
    // 40,000 + 3,000 + 1,800 + 1,500 + 2,000 - 20,000: mortgage 1 finances
    // its 500 of up-front mortgage insurance.
    EXPECT_EQ(CalcPurchaseInitialInvestment(prop), 28300);
    // CalcInitialInvestment follows the analysis type, so for a buyer it must agree with the
    // purchase function.
    EXPECT_EQ(CalcInitialInvestment(prop), 28300);
    // 200,000 + 3,000 + (4,000 - 1,500) + 2,000
    EXPECT_EQ(CalcBasisAtAcquisition(prop), 207500);

    second.MtgType = TcfMtgType::NoLoan;  // a left-over amount is no loan
    second.MtgPointsDollar = 0;
    // Without the second loan its 20,000 must be brought in cash and its 200 of points fall away:
    // 28,300 + 20,000 - 200.
    EXPECT_EQ(CalcInitialInvestment(prop), 48100);

    // The owner counts mortgage 1's points only, and no insurance or rehab.
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    dr.cfSellerPrice = 200000;
    second.MtgType = TcfMtgType::FixedFullyAmortized;
    // The points are put back so that they would show in the owner's figure if they were counted.
    second.MtgPointsDollar = 200;
    // The points are 1 % of the 150,000 balance, not of the buyer's 160,000 loan, and the second
    // loan's amount is not subtracted.
    EXPECT_EQ(CalcPortfolioInitialInvestment(prop), 40000 + 3000 + 1500 + 1500);
    EXPECT_EQ(CalcInitialInvestment(prop), 46000);
    EXPECT_EQ(CalcBasisAtAcquisition(prop), 207500);
}

// The buyer brings the price less both loans' base amounts, whatever loan
// holds a down payment of its own (a second loan's own down payment is the
// part of the price the first loan left, not cash again); never below 0.
TEST_F(Returns, TheDownPaymentIsThePriceLessBothLoans) {
    using T = TcfMtgType;
    // Mortgage 2 is described either by down2Pct or by amount2. At 85 % down its base is 15 % of
    // 305,000, or 45,750, the same loan as the case that gives the amount.
    struct Case {
        const char* name;
        T type2;
        double down1Pct, down2Pct, amount2;
        bool cash;
        double down, investment, problem;  // problem: 1 when the loans lend more than the price
    };
    // Price 305,000; mortgage 1 at 25 % down (a base of 228,750), closing
    // costs 4,200.50, 0.75 point (1,715.625); mortgage 2 with 1 point of its
    // base. The first case is the example of the purchase: 335,500 and
    // 341,873.63 before.
    const Case cases[] = {
        {"second loan with a down payment of its own (base 45,750)", T::FixedFullyAmortized, 25, 85, 0, false, 30500,
         30500 + 4200.50 + 1715.625 + 457.50, 0},
        {"hard money as mortgage 2 at 90 % down (base 30,500)", T::HardMoney, 25, 90, 0, false, 45750,
         45750 + 4200.50 + 1715.625 + 305, 0},
        {"second loan of an amount (45,750)", T::FixedFullyAmortized, 25, 0, 45750, false, 30500,
         30500 + 4200.50 + 1715.625 + 457.50, 0},
        {"first loan only", T::NoLoan, 25, 0, 0, false, 76250, 76250 + 4200.50 + 1715.625, 0},
        {"loans lending more than the price", T::FixedFullyAmortized, 25, 10, 0, false, 0,
         4200.50 + 1715.625 + 2745, 1},
        {"bought for cash", T::NoLoan, 25, 0, 0, true, 305000, 305000 + 4200.50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new property for each case, so no loan or flag carries over from the one before.
        TProperty p;
        TcfDataRec& dr = p.DR;
        dr.cfBuyerPrice = 305000;
        dr.cf100PctDown = c.cash;
        TMortgage& m1 = dr.cfMtgArr[1];
        m1.MtgNum = 1;
        // The cash case sets both the flag and NoLoan. Mortgage 1 keeps its 0.75 point, which adds
        // nothing without a loan, while its closing costs still count.
        m1.MtgType = c.cash ? T::NoLoan : T::FixedFullyAmortized;
        m1.MtgDownPmtPct = c.down1Pct;
        m1.MtgInterest = 6.375;
        m1.MtgAmortPeriod = 30;
        m1.MtgTerm = 30;
        m1.MtgClosingCostsDollar = 4200.50;
        m1.MtgPointsPct = 0.75;
        TMortgage& m2 = dr.cfMtgArr[2];
        m2.MtgNum = 2;
        m2.MtgType = c.type2;
        m2.MtgDownPmtPct = c.down2Pct;
        m2.MtgLoanAmountNotInclude = c.amount2;
        m2.MtgInterest = 8.25;
        m2.MtgAmortPeriod = 20;
        m2.MtgTerm = 10;
        m2.MtgPointsPct = c.type2 == T::NoLoan ? 0 : 1;
        // First case: 305,000 - 228,750 - 45,750 = 30,500. When the loans lend too much, 228,750 +
        // 274,500 against 305,000, the result stops at 0 instead of going negative.
        EXPECT_DOUBLE_EQ(GetPurchaseDownPayment(dr), c.down);
        EXPECT_DOUBLE_EQ(GetInitialInvestmentParts(p).downPayment, c.down);
        EXPECT_NEAR(CalcInitialInvestment(p), c.investment, 1e-9);
        EXPECT_EQ(LoansExceedPriceProblem(dr).isEmpty(), c.problem == 0) << LoansExceedPriceProblem(dr).toStdString();
        // What the buyer brings and what the loans lend pay for the price, once.
        if (!c.cash && c.problem == 0) {
            // First case: 30,500 + 228,750 + 45,750 = 305,000. The sum cannot hold when the loans
            // exceed the price, because the down payment is then cut off at 0.
            EXPECT_NEAR(c.down + GetMtgBaseLoanAmountFromDR(1, dr) + GetMtgBaseLoanAmountFromDR(2, dr), 305000, 1e-9);
        }
    }
}

TEST_F(Returns, LoansThatLendMoreThanThePriceAreToldWithTheirAmounts) {
    TcfDataRec& dr = prop.DR;
    dr.cfBuyerPrice = 200000;
    TMortgage& m1 = dr.cfMtgArr[1];
    m1.MtgType = TcfMtgType::FixedFullyAmortized;
    // An amount given directly wins over the 20 % down payment set below, which alone would mean a
    // loan of 160,000.
    m1.MtgLoanAmountNotInclude = 210000;
    m1.MtgDownPmtPct = 20;
    completeLoan(m1);
    EXPECT_EQ(LoansExceedPriceProblem(dr),
              QStringLiteral("Mortgage 1 lends $210,000.00, more than the purchase price of $200,000.00. The figures "
                             "count no down payment until the loans are corrected in the mortgage editors."));
    EXPECT_EQ(GetPurchaseDownPayment(dr), 0);
    // With the amount at 0 the percentage counts again. Neither loan now exceeds the price alone,
    // only the two together, which calls for the other wording.
    m1.MtgLoanAmountNotInclude = 0;  // 160,000
    TMortgage& m2 = dr.cfMtgArr[2];
    m2.MtgType = TcfMtgType::FixedInterestOnly;
    m2.MtgLoanAmountNotInclude = 50000;
    completeLoan(m2);
    EXPECT_EQ(LoansExceedPriceProblem(dr),
              QStringLiteral("Mortgage 1 and Mortgage 2 lend $160,000.00 and $50,000.00, $210,000.00 together, more "
                             "than the purchase price of $200,000.00. The figures count no down payment until the "
                             "loans are corrected in the mortgage editors."));
    m2.MtgLoanAmountNotInclude = 40000;  // exactly the price: possible
    EXPECT_TRUE(LoansExceedPriceProblem(dr).isEmpty());
    dr.cfAnalType = TcfAnalType::cfPortfolio;  // an owner's loans are balances, not parts of a price
    m2.MtgSellerLoanBalance = 500000;
    EXPECT_TRUE(LoansExceedPriceProblem(dr).isEmpty());
}

// The initial investment counts what the buyer brings: closing costs and
// points that a loan finances come in through the loan amount and go out
// through its debt service, so they are not paid again at purchase. What the
// buyer brings and what the loans lend always pay for the price and all the
// costs; the basis counts the closing costs however they are paid.
TEST_F(Returns, InitialInvestmentLeavesOutWhatTheLoansFinance) {
    TcfDataRec& dr = prop.DR;
    dr.cfBuyerPrice = 200000;
    // Both mortgages are reset to their defaults before they are filled, so changes made to them
    // between calls are gone after the next one. The four flags say which costs are added to which
    // loan.
    const auto loans = [&dr](bool closing1, bool points1, bool closing2, bool points2) {
        TMortgage& first = dr.cfMtgArr[1];
        first = TMortgage{};
        first.MtgNum = 1;
        first.MtgType = TcfMtgType::FixedFullyAmortized;
        first.MtgDownPmtPct = 20;  // 40,000, a base loan of 160,000
        first.MtgClosingCostsDollar = 3000;
        first.MtgPointsPct = 1;    // 1,600
        first.MtgClosingCostsInclude = closing1;
        first.MtgPointsInclude = points1;
        first.MtgSellerLoanBalance = 160000;  // the owner's
        completeLoan(first);
        TMortgage& second = dr.cfMtgArr[2];  // funds half of the down payment
        second = TMortgage{};
        second.MtgNum = 2;
        second.MtgType = TcfMtgType::FixedFullyAmortized;
        second.MtgLoanAmountNotInclude = 20000;
        second.MtgClosingCostsPct = 0.25;  // 500 of the price
        second.MtgPointsDollar = 200;
        second.MtgClosingCostsInclude = closing2;
        second.MtgPointsInclude = points2;
        second.MtgSellerLoanBalance = 20000;
        completeLoan(second);
    };
    // The first row comes to 25,300 with nothing financed. Each later row moves a cost from the
    // investment into its loan: 3,000 of closing costs gives 22,300 and a first loan of 163,000.
    const struct {
        bool closing1, points1, closing2, points2;
        double investment, loan1, loan2;
    } cases[] = {
        {false, false, false, false, 40000 + 3000 + 1600 + 500 + 200 - 20000, 160000, 20000},
        {true, false, false, false, 25300 - 3000, 163000, 20000},
        {false, true, false, false, 25300 - 1600, 161600, 20000},
        {true, true, false, false, 25300 - 4600, 164600, 20000},
        {false, false, true, false, 25300 - 500, 160000, 20500},
        {false, false, false, true, 25300 - 200, 160000, 20200},
        {true, true, true, true, 40000 - 20000, 164600, 20700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.closing1 << c.points1 << c.closing2 << c.points2);
        loans(c.closing1, c.points1, c.closing2, c.points2);
        EXPECT_EQ(CalcPurchaseInitialInvestment(prop), c.investment);
        EXPECT_EQ(CalcInitialInvestment(prop), c.investment);
        EXPECT_EQ(GetMtgLoanAmountFromDR(1, dr), c.loan1);
        EXPECT_EQ(GetMtgLoanAmountFromDR(2, dr), c.loan2);
        // Financing a cost only changes who pays it, so the sum is the same in every row: 25,300 +
        // 180,000 with nothing financed, 20,000 + 185,300 with everything, both 205,300.
        EXPECT_EQ(CalcInitialInvestment(prop) + GetTotalLoanAmount(dr),
                  200000 + GetTotalClosingCostsDollar(dr) + GetTotalPointsDollar(dr));
        // 200,000 + 3,000 + 500 of closing costs. The points are not in the basis, financed or
        // not.
        EXPECT_EQ(CalcBasisAtAcquisition(prop), 203500);
    }

    // The same costs as the other member of their pairs.
    loans(true, true, false, false);
    // 1.5 % of the price is again 3,000 and the points are again 1,600, so the loan and the
    // investment must match the row that finances both costs of mortgage 1.
    dr.cfMtgArr[1].MtgClosingCostsDollar = 0;
    dr.cfMtgArr[1].MtgClosingCostsPct = 1.5;
    dr.cfMtgArr[1].MtgPointsPct = 0;
    dr.cfMtgArr[1].MtgPointsDollar = 1600;
    EXPECT_EQ(GetMtgLoanAmountFromDR(1, dr), 164600);
    EXPECT_EQ(CalcInitialInvestment(prop), 20700);

    // A NoLoan second mortgage lends nothing, finances nothing and has no
    // points, whatever its left-over amount, points and flags say.
    loans(false, false, true, true);
    dr.cfMtgArr[2].MtgType = TcfMtgType::NoLoan;
    // Taken with both financing flags set, then compared with the figure after they are cleared.
    const double noLoan = CalcInitialInvestment(prop);
    dr.cfMtgArr[2].MtgClosingCostsInclude = false;
    dr.cfMtgArr[2].MtgPointsInclude = false;
    EXPECT_EQ(CalcInitialInvestment(prop), noLoan);
    // The 500 of closing costs entered on mortgage 2 still counts without a loan; its 200 of
    // points and its 20,000 do not.
    EXPECT_EQ(noLoan, 40000 + 3000 + 1600 + 500);

    // The owner counts both loans' closing costs and mortgage 1's points: what
    // of them is financed comes off; mortgage 2's points are not counted.
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    dr.cfSellerPrice = 200000;
    // Only the flags of the table apply to the owner; its investment and loan columns are the
    // buyer's.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "owner " << c.closing1 << c.points1 << c.closing2 << c.points2);
        loans(c.closing1, c.points1, c.closing2, c.points2);
        const double points1 = GetMtgPointsDollarFromDR(1, dr);
        const double counted = 40000 + 3000 + 500 + points1;
        // points2 is left out on purpose: those points are not in the counted sum, so financing
        // them must take nothing off.
        const double financed = (c.closing1 ? 3000 : 0) + (c.closing2 ? 500 : 0) + (c.points1 ? points1 : 0);
        EXPECT_EQ(CalcPortfolioInitialInvestment(prop), counted - financed);
        EXPECT_EQ(CalcInitialInvestment(prop), counted - financed);
    }
}

}  // namespace
