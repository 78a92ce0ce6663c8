// The retirement plans on a projection with hand-checkable series
// (retire_series_fixture.h): every expected value below is worked out from
// the fixture's formulas, not from the code under test.

#include "analysis/core/retire_calc.h"
#include "tests/analysis/core/retire_series_fixture.h"

#include <gtest/gtest.h>

namespace {

using F = RetireSeriesFixture;

// Collects the text of the result lines in their order, without bold or colour, so that a whole
// block can be compared as one list. A test that cares about the style of a line finds that line
// with lineWith instead.
QStringList texts(const TRetirePlanResults& r) {
    QStringList out;
    for (const TRetireRichLine& l : r.lines)
        out << l.text;
    return out;
}

// Returns the first line whose whole text matches, leading spaces included, or nullptr if there is
// none. The pointer leads into r.lines, so it is valid only as long as the results live and their
// lines stay unchanged; callers must check for nullptr before reading the style.
const TRetireRichLine* lineWith(const TRetirePlanResults& r, const QString& text) {
    for (const TRetireRichLine& l : r.lines)
        if (l.text == text)
            return &l;
    return nullptr;
}

}  // namespace

// The years are retirement age less current age, held between 1 and 40: 67 - 40 = 27, 80 - 30 = 50
// becomes 40, and 55 - 60 becomes 1. The property count is the investing dollars divided by the
// initial investment and cut to a whole number: 250,000 / 60,000 gives 4, while 59,999.99 is one
// cent short of a single property.
TEST(RetireInputs, YearsAndMaximumPropertiesFromTheInputs) {
    struct Case {
        int current, retirement;
        double investing, initial;
        int years, maxProps;
    };
    const Case cases[] = {
        {40, 67, 250000, 60000, 27, 4},
        {30, 80, 250000, 60000, 40, 4},   // a span past 40 years is cut to 40
        {50, 50, 250000, 60000, 1, 4},    // not above the current age: one year
        {60, 55, 120000, 60000, 1, 2},
        {0, 0, 0, 60000, 1, 0},           // blank edits read 0
        {40, 67, 250000, 0, 27, 0},       // no initial investment: no count
        {40, 67, 59999.99, 60000, 27, 0},
        {-2147483647 - 1, 2147483647, 250000, 60000, 40, 4},  // no overflow on any ages
        {2147483647, -2147483647 - 1, 250000, 60000, 1, 4},
    };
    for (const Case& c : cases) {
        // The fixture takes the ages, the desired dollars, the investing dollars and the initial
        // investment, and both derived counts are already filled in on the record it returns.
        TRetireDataRec r = F::inputs(c.current, c.retirement, 1000000, c.investing, c.initial);
        EXPECT_EQ(r.YearsToRetirement, c.years) << c.current << " " << c.retirement;
        EXPECT_EQ(r.MaxNumPropsFromInvestingDollars, c.maxProps) << c.investing << " " << c.initial;
    }
    EXPECT_TRUE(RetirementAgeTooFar(30, 80));
    // A span of exactly 40 years is still allowed; 30 to 80 above is 50 years and too far.
    EXPECT_FALSE(RetirementAgeTooFar(30, 70));
    // The difference of these two ages does not fit in an int, so a plain subtraction would
    // overflow and could give the wrong answer.
    EXPECT_TRUE(RetirementAgeTooFar(-2147483647 - 1, 2147483647));
    EXPECT_FALSE(RetirementAgeTooFar(2147483647, -2147483647 - 1));
    EXPECT_EQ(RetirementAgeTooFarMessage(70),
              QStringLiteral("Retirement Age can be at most 40 years after Current Age.;;Retirement Age is set to 70."));
}

TEST(RetireInputs, ValueSeriesAndComparisonFollowTheTaxSetting) {
    F f;
    TRetireSource s = f.source();
    EXPECT_TRUE(s.hidesTaxes);
    EXPECT_DOUBLE_EQ(s.capGainsRate, 0.20);
    EXPECT_DOUBLE_EQ(GetRetireValueForMonth(s, 121), 12100);
    EXPECT_DOUBLE_EQ(GetRetireValueForYear(s, 11), 12100);  // month 12 x 11 - 11
    EXPECT_DOUBLE_EQ(GetRetireValueForMonth(s, 495), 0);    // never past the array
    // With taxes hidden the comparison value is the plain array element; the capital gains rate
    // plays no part.
    EXPECT_DOUBLE_EQ(GetAfterTaxComparisonValue(s, f.yar->cfBankCDArrYear, 11), 11100);
    EXPECT_EQ(GetRetireChartTitle(true),
              QStringLiteral("Before-tax dollars at person's age.  Property value subtracts cost to sell."));
    EXPECT_EQ(GetRetireTotalLabel(true), QStringLiteral("Net Equity before tax at Retirement"));

    f.prop.DR.cfAnalHidesTaxes = false;
    s = f.source();
    // With taxes shown the same month reads the after-tax sale proceeds instead of the equity,
    // 6,000 in place of 12,100. The source is built again after the flag changes.
    EXPECT_DOUBLE_EQ(GetRetireValueForMonth(s, 121), 6000);  // the sale at the end of month 120
    EXPECT_DOUBLE_EQ(GetRetireValueForMonth(s, 1), 100);     // the sale at purchase
    // S1 + (Sk - S1)(1 - r): 10,100 + 1,000 x 0.8
    EXPECT_DOUBLE_EQ(GetAfterTaxComparisonValue(s, f.yar->cfBankCDArrYear, 11), 10900);
    // The same rule on a month array: the gain is counted from month 1, which is 10,020, so month
    // 121 gives 10,020 + 1,920 = 11,940.
    EXPECT_DOUBLE_EQ(GetAfterTaxComparisonValue(s, f.ar->cfMutualFundArrMonth, 121), 10020 + 2400 * 0.8);
    EXPECT_EQ(GetRetireChartTitle(false),
              QStringLiteral("After-tax dollars at person's age.  Property value subtracts cost to sell."));
    EXPECT_EQ(GetRetireTotalLabel(false), QStringLiteral("Sale Proceeds after tax at Retirement"));
}

// The property block depends on the analysis type. The discount type names the price differently
// and adds a market price, which stays empty for the fixture's own type. Both blocks indent the
// lines under their heading by four spaces, and those spaces are part of the expected texts.
TEST(RetireInputs, TextBlocksByAnalysisType) {
    F f;
    const TRetireDataRec r = F::inputs(40, 67);
    TPersonalDataStringsRec p;
    FillPersonalDataStrings(r, f.prop, p);
    EXPECT_EQ(p.PersonalData, QStringLiteral("Personal Data"));
    EXPECT_EQ(p.CurrentAge, QStringLiteral("    Current Age: 40"));
    EXPECT_EQ(p.RetirementAge, QStringLiteral("    Retirement Age: 67"));
    EXPECT_EQ(p.DesiredDollarsAtRetirement, QStringLiteral("    Desired Dollars at Retirement: $1,000,000"));
    EXPECT_EQ(p.AvailableInvestingDollars, QStringLiteral("    Available Investing Dollars: $250,000"));

    TPropertyDataStringsRec d;
    FillPropertyDataStrings(r, f.prop, d);
    EXPECT_EQ(d.SelectedInvestmentPropertyData, QStringLiteral("Property: 12 Elm St"));
    EXPECT_EQ(d.PurchasePrice, QStringLiteral("    Purchase Price: $200,000"));
    EXPECT_TRUE(d.MarketPrice.isEmpty());
    EXPECT_EQ(d.InitialInvestment, QStringLiteral("    Initial Investment: $60,000"));
    EXPECT_EQ(d.AnnualCashFlow, QStringLiteral("    Annual Cash Flow at Purchase: $1,000"));
    EXPECT_EQ(d.CapAndAppreciationRate, QStringLiteral("    Cap Rate: 7.50%    Appreciation: 3.00%"));

    f.prop.DR.cfAnalType = TcfAnalType::cfDiscount;
    f.prop.DR.cfRoundDollars = false;
    // The record from the first call is filled again, so the new price text must replace the old
    // one. With rounding off, the amounts now carry cents.
    FillPropertyDataStrings(r, f.prop, d);
    EXPECT_EQ(d.PurchasePrice, QStringLiteral("    Discounted Price: $200,000.00"));
    EXPECT_EQ(d.MarketPrice, QStringLiteral("    Market Price: $210,000.00"));
}

// With 50,000 to invest and 60,000 needed for one property, neither plan can start. Both stop
// after the personal and property blocks and ask for more dollars, naming the amount needed.
TEST(RetireInputs, TooFewInvestingDollarsShowTheBlocksAndTheRequestOnly) {
    F f;
    for (const bool purchaseHold : {true, false}) {
        TRetireDataRec r = F::inputs(40, 67, 1000000, 50000, 60000);
        const TRetirePlanResults res = purchaseHold ? RetirePHResults(r, f.prop, f.source(), {})
                                                    : RetirePSResults(r, f.prop, f.source(), {});
        EXPECT_FALSE(res.enoughInvestingDollars);
        // The assertion ends the test on an empty list, because calling back() on it would be
        // undefined.
        ASSERT_FALSE(res.lines.empty());
        const TRetireRichLine& last = res.lines.back();
        EXPECT_EQ(last.text, QStringLiteral("You must increase your Available Investing Dollars to $60,000 before you "
                                            "can purchase any properties."));
        EXPECT_TRUE(last.bold);
        EXPECT_EQ(last.colour, RetireBlack);
        // Personal block (5 + blank) and property block without market price (5 + blank), then the request.
        EXPECT_EQ(res.lines.size(), size_t(13));
        EXPECT_TRUE(res.bottomLine.isEmpty());
        // Element 27 is the point for age 67. The chart still has its points when no plan is made,
        // but the property series is 0.
        EXPECT_DOUBLE_EQ(res.chart.series[0].points[27].value, 0);
    }
    // No initial investment: any dollars are enough, and no property can be counted.
    TRetireDataRec r = F::inputs(40, 67, 1000000, 1000, 0);
    EXPECT_TRUE(RetirePHResults(r, f.prop, f.source(), {}).enoughInvestingDollars);
    EXPECT_EQ(r.MaxNumPropsFromInvestingDollars, 0);
}

// Each property counts from its own purchase: one held for h years is worth V(12 x h + 1) at
// retirement and brings in 1,000 x h in its last year. In the "every 3" case the purchases of
// years 0, 3, 6 and 9 have been held for 9, 6, 3 and 0 years, which gives months 109, 73, 37 and
// 1, and a cash flow of 9,000 + 6,000 + 3,000 + 0. The fifth would fall in year 12, after
// retirement.
TEST(RetirePurchaseHold, PlansOnTheFixture) {
    F f;
    const TRetireSource s = f.source();
    struct Case {
        const char* name;
        int current, retirement;
        bool now;
        int n, k;
        double total, investment, cashFlow;
        int bought;
        const char* planLine;
    };
    const Case cases[] = {
        // One property now, Y = 10: V(121).
        {"one now", 50, 60, true, 1, 1, F::V(121), 60000, 10000, 1, "    Purchase all properties now"},
        {"three now", 40, 67, true, 3, 1, 3 * F::V(12 * 27 + 1), 180000, 3 * 27000, 3,
         "    Purchase all properties now"},
        // n = 5, k = 3, Y = 9: bought in years 0, 3, 6 and 9; the fifth never.
        {"every 3", 50, 59, false, 5, 3, F::V(109) + F::V(73) + F::V(37) + F::V(1), 4 * 60000.0, 9000 + 6000 + 3000,
         4, "    Purchase a property now and then one every 3 years"},
        {"each year", 50, 53, false, 2, 1, F::V(37) + F::V(25), 120000, 3000 + 2000, 2,
         "    Purchase a property now and then one each year"},
        // A blank or 0 box counts as one property.
        {"zero box", 50, 60, false, 0, 0, F::V(121), 60000, 10000, 1,
         "    Purchase a property now and then one each year"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRetireDataRec r = F::inputs(c.current, c.retirement);
        const TRetirePlanResults res = RetirePHResults(r, f.prop, s, {c.now, c.n, c.k});
        // The plain difference is enough here, since the spans in this table all lie between 1 and
        // 40 years.
        const int Y = c.retirement - c.current;
        EXPECT_DOUBLE_EQ(res.ph.TotalNetEquityOrSaleProceedsAtRetirement, c.total);
        // Element 1 is the start of the plan, so the value after Y full years is in element Y + 1:
        // for Y = 10 that is element 11, month 121.
        EXPECT_DOUBLE_EQ(res.ph.NetEquityOrSaleProceedsArr[Y + 1], c.total);
        // Only properties really bought cost money, so "every 3" pays for four of its five planned
        // ones.
        EXPECT_DOUBLE_EQ(res.ph.TotalInitialInvestment, c.investment);
        EXPECT_DOUBLE_EQ(res.ph.TotalAnnualCashFlowAtRetirement, c.cashFlow);
        EXPECT_EQ(res.ph.NumPropsPurchased, c.bought);
        EXPECT_EQ(res.phTexts.TotalPropertiesPurchased, QStringLiteral("    Properties Purchased: %1").arg(c.bought));
        EXPECT_NE(lineWith(res, QString::fromLatin1(c.planLine)), nullptr);
        // The comparison always stands for all n planned properties.
        const int n = std::max(c.n, 1);
        // Element 2 is month 13, taken from the month arrays. For "every 3" the five planned
        // properties give 5 x 10,130 = 50,650, although only four are bought.
        EXPECT_DOUBLE_EQ(res.ph.BankCDArr[2], n * (10000 + 10.0 * 13));
        EXPECT_DOUBLE_EQ(res.ph.MutualFundArr[2], n * (10000 + 20.0 * 13));
        // The chart: Y + 1 points labelled from the current age.
        ASSERT_EQ(res.chart.series.size(), size_t(3));
        // Stops the test here if the count is wrong, since the lines below read the points by
        // index up to Y.
        ASSERT_EQ(res.chart.series[0].points.size(), Y + 1);
        EXPECT_EQ(res.chart.series[0].points[0].label, QString::number(c.current));
        EXPECT_EQ(res.chart.series[0].points[Y].label, QString::number(c.retirement));
        EXPECT_DOUBLE_EQ(res.chart.series[0].points[Y].value, c.total);
    }
}

// Element e of the series stands for month 12 x e - 11, so elements 3, 4 and 10 are months 25, 37
// and 109. A property enters the sum in the very element of its purchase, with its first month's
// value.
TEST(RetirePurchaseHold, IntervalSeriesAddEachPurchaseFromItsFirstMonth) {
    F f;
    TRetireDataRec r = F::inputs(50, 59);
    const TRetirePlanResults res = RetirePHResults(r, f.prop, f.source(), {false, 5, 3});
    // Element 10 (month 109) holds the year-9 purchase's first month, V(1).
    EXPECT_DOUBLE_EQ(res.ph.NetEquityOrSaleProceedsArr[10], F::V(109) + F::V(73) + F::V(37) + F::V(1));
    // Element 4 (month 37): the year-0 property and the year-3 one in its first month.
    EXPECT_DOUBLE_EQ(res.ph.NetEquityOrSaleProceedsArr[4], F::V(37) + F::V(1));
    // One element before the second purchase the first property still stands alone.
    EXPECT_DOUBLE_EQ(res.ph.NetEquityOrSaleProceedsArr[3], F::V(25));
    // In 9 years an interval of 3 fits three times, which makes three purchases after the first
    // one.
    EXPECT_EQ(res.ph.MaxCyclesFromYearsToRetirement, 3);
}

// The fixture gives 12,100 at age 60 for one property. Reaching the goal exactly counts as
// success, exceeded by $0; with a goal of 20,000 the plan is short by 20,000 - 12,100 = 7,900. The
// rounding setting decides whether the amounts in the sentence carry cents.
TEST(RetirePurchaseHold, BottomLineMetExactlyMissedAndItsColours) {
    F f;
    struct Case {
        double goal;
        bool roundDollars;
        const char* text;
        quint32 colour;
    };
    const Case cases[] = {
        {12100, true, "Success: Your retirement dollars goal of $12,100 at age 60 has been exceeded by $0.", RetireGreen},
        {12100, false, "Success: Your retirement dollars goal of $12,100.00 at age 60 has been exceeded by $0.00.",
         RetireGreen},
        {10000, true, "Success: Your retirement dollars goal of $10,000 at age 60 has been exceeded by $2,100.",
         RetireGreen},
        {20000, true, "Warning: Your retirement dollars goal of $20,000 at age 60 is short by $7,900.", RetireRed},
    };
    for (const Case& c : cases) {
        f.prop.DR.cfRoundDollars = c.roundDollars;
        TRetireDataRec r = F::inputs(50, 60, c.goal);
        const TRetirePlanResults res = RetirePHResults(r, f.prop, f.source(), {true, 1, 1});
        EXPECT_EQ(res.bottomLine, QString::fromLatin1(c.text));
        EXPECT_EQ(res.bottomLineColour, c.colour);
        ASSERT_FALSE(res.lines.empty());
        // The rich text ends with the same sentence as bottomLine, in bold and in the same colour,
        // so the two places cannot tell the user different things.
        EXPECT_EQ(res.lines.back(), (TRetireRichLine{QString::fromLatin1(c.text), true, c.colour}));
    }
}

// The order of the lines is fixed, with an empty line between the blocks. The missing market price
// leaves no gap in the property block. The total is two properties at 6,000 after tax, 12,000 in
// all, which exceeds the goal of 1,000 by 11,000.
TEST(RetirePurchaseHold, RichTextOrderAndBoldTotal) {
    F f;
    f.prop.DR.cfAnalHidesTaxes = false;
    TRetireDataRec r = F::inputs(50, 60, 1000);
    const TRetirePlanResults res = RetirePHResults(r, f.prop, f.source(), {true, 2, 1});
    const QStringList expected = {
        "Personal Data",
        "    Current Age: 50",
        "    Retirement Age: 60",
        "    Desired Dollars at Retirement: $1,000",
        "    Available Investing Dollars: $250,000",
        "",
        "Property: 12 Elm St",
        "    Purchase Price: $200,000",
        "    Initial Investment: $60,000",
        "    Annual Cash Flow at Purchase: $1,000",
        "    Cap Rate: 7.50%    Appreciation: 3.00%",
        "",
        "Purchasing Plan",
        "    Purchase all properties now",
        "",
        "Totals at Retirement Age: 60",
        "    Properties Purchased: 2",
        "    Initial Investment: $120,000",
        "    Sale Proceeds after tax at Retirement: $12,000",
        "    Annual Cash Flow at Retirement: $20,000",
        "",
        "Success: Your retirement dollars goal of $1,000 at age 60 has been exceeded by $11,000.",
    };
    // Compares the whole list at once, so a line in the wrong place fails as clearly as a wrong
    // amount.
    EXPECT_EQ(texts(res), expected);
    const TRetireRichLine* total = lineWith(res, QStringLiteral("    Sale Proceeds after tax at Retirement: $12,000"));
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(total->bold);
    EXPECT_EQ(total->colour, RetireBlack);
    EXPECT_TRUE(res.showsTaxes);
    EXPECT_EQ(res.resultsLabel, QStringLiteral("Results at Retirement Age 60"));
    EXPECT_EQ(res.chart.title, GetRetireChartTitle(false));
}

// The sale of one property has to pay for two new ones, so the year found is the first in which
// half of the equity covers an initial investment of 60,000. At 20,000 a year, year 5 gives 50,000
// and year 6 gives exactly 60,000, which is enough. At 1,000 a year even year 41 gives only
// 20,500, and 0 stands for no such year.
TEST(RetirePurchaseSell, SellBuyYear) {
    EXPECT_EQ(FindSellBuyYear(*F().yar), 6);        // 20,000 j / 2 >= 60,000 first at j = 6
    EXPECT_EQ(FindSellBuyYear(*F(120000).yar), 1);  // at once
    EXPECT_EQ(FindSellBuyYear(*F(1000).yar), 0);    // never within 41 years
}

// A cycle sells every property and buys two for each one sold, so n properties become n x 2 for
// each cycle performed. With a sale every 6 years, 20 years allow 20 / 6 = 3 cycles, and 2
// properties become 16. Those were bought after year 18 and have been held for 2 years at
// retirement, hence V(25) and a cash flow of 2,000 each.
TEST(RetirePurchaseSell, PlansOnTheFixture) {
    struct Case {
        const char* name;
        double equityPerYear;
        int current, retirement, n, K;
        int maxCycles, cycles, props;
        double total, cashFlow;
    };
    const Case cases[] = {
        // y = 6, Y = 20: sales after years 6, 12, 18; 16 properties in their third year at retirement.
        {"three cycles", 20000, 40, 60, 2, 3, 3, 3, 16, 16 * F::V(25), 16 * 2000.0},
        // A box above the maximum performs (and shows) the maximum.
        {"box above max", 20000, 40, 60, 2, 5, 3, 3, 16, 16 * F::V(25), 16 * 2000.0},
        {"one cycle", 20000, 40, 60, 3, 1, 3, 1, 6, 6 * F::V(12 * 14 + 1), 6 * 14000.0},
        // No cycles: n properties held from now.
        {"K = 0", 20000, 40, 60, 2, 0, 3, 0, 2, 2 * F::V(241), 2 * 20000.0},
        // No year qualifies: the plan without cycles.
        {"no sell-buy year", 1000, 40, 60, 2, 3, 0, 0, 2, 2 * F::V(241), 2 * 20000.0},
        // Sale in the retirement year itself: the new properties hold no cash flow year yet.
        {"sale at retirement", 20000, 40, 52, 1, 2, 2, 2, 4, 4 * F::V(1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        F f(c.equityPerYear);
        TRetireDataRec r = F::inputs(c.current, c.retirement);
        const TRetirePlanResults res = RetirePSResults(r, f.prop, f.source(), {c.n, c.K});
        EXPECT_EQ(res.ps.MaxNumberSellBuyCycles, c.maxCycles);
        EXPECT_EQ(res.ps.SellBuyCyclesPerformed, c.cycles);
        EXPECT_EQ(res.ps.TotalNumProps, c.props);
        EXPECT_DOUBLE_EQ(res.ps.TotalNetEquityOrSaleProceedsAtRetirement, c.total);
        EXPECT_DOUBLE_EQ(res.ps.TotalAnnualCashFlowAtRetirement, c.cashFlow);
        // Only the n properties bought now need money from outside. The later ones are paid for by
        // the sales, so their number does not change this total.
        EXPECT_DOUBLE_EQ(res.ps.TotalInitialInvestment, c.n * 60000.0);
        EXPECT_EQ(res.psTexts.NumberofSellBuyCycles, QStringLiteral("    Number of Sell-Buy Cycles: %1").arg(c.cycles));
        EXPECT_EQ(res.psTexts.InitialPropertiesPurchased,
                  QStringLiteral("    Initial Properties Purchased: %1").arg(c.n));
        // Counts the properties held at retirement: 16 after three cycles, not the sum 2 + 4 + 8 +
        // 16 of all that were ever bought.
        EXPECT_EQ(res.psTexts.TotalPropertiesPurchased, QStringLiteral("    Properties Purchased: %1").arg(c.props));
        // The label names the possible maximum even when fewer cycles are performed, so the "one
        // cycle" case still says 3.
        EXPECT_EQ(res.maxTimesLabel, QStringLiteral("The maximum number of times you can sell one property and then "
                                                    "buy two new properties is %1.")
                                         .arg(c.maxCycles));
        // The comparison series from the year arrays, for the n properties bought now.
        EXPECT_DOUBLE_EQ(res.ps.BankCDArr[5], c.n * 10500.0);
        EXPECT_DOUBLE_EQ(res.ps.MutualFundArr[5], c.n * 11500.0);
    }
}

// The sales come after years 6, 12 and 18, so elements 7, 13 and 19 start again at the first month
// with twice as many properties. The value can therefore fall at a sale even though the count
// doubles.
TEST(RetirePurchaseSell, SeriesDoubleAtEachSale) {
    F f;
    TRetireDataRec r = F::inputs(40, 60);
    const TRetirePlanResults res = RetirePSResults(r, f.prop, f.source(), {2, 3});
    const TDblYearArr& v = res.ps.NetEquityOrSaleProceedsArr;
    EXPECT_DOUBLE_EQ(v[1], 2 * F::V(1));
    EXPECT_DOUBLE_EQ(v[6], 2 * F::V(61));   // the first properties, before their sale
    EXPECT_DOUBLE_EQ(v[7], 4 * F::V(1));    // four new ones from year 7
    EXPECT_DOUBLE_EQ(v[13], 8 * F::V(1));
    EXPECT_DOUBLE_EQ(v[19], 16 * F::V(1));
    EXPECT_DOUBLE_EQ(v[20], 16 * F::V(13));
    EXPECT_DOUBLE_EQ(v[21], 16 * F::V(25));
    // Past retirement the series runs on to element 41 without another sale: the 16 properties
    // bought at element 19 have then been held for 22 years.
    EXPECT_DOUBLE_EQ(v[41], 16 * F::V(12 * 22 + 1));
    EXPECT_EQ(res.chart.series[0].points.size(), 21);
    // The chart stops at retirement although the series goes further. Its points count from 0, so
    // point 20 is element 21 of the series.
    EXPECT_DOUBLE_EQ(res.chart.series[0].points[20].value, 16 * F::V(25));
}

TEST(RetirePurchaseSell, TaxShowingAnalysisUsesAfterTaxProceedsThroughout) {
    F f;
    f.prop.DR.cfAnalHidesTaxes = false;
    TRetireDataRec r = F::inputs(40, 60, 1);
    const TRetirePlanResults res = RetirePSResults(r, f.prop, f.source(), {2, 3});
    EXPECT_DOUBLE_EQ(res.ps.NetEquityOrSaleProceedsArr[6], 2 * F::V(61, false));
    // Each property sells for 1,200 after tax in its 25th month, which makes up the 19,200 in the
    // text below.
    EXPECT_DOUBLE_EQ(res.ps.NetEquityOrSaleProceedsArr[21], 16 * F::V(25, false));
    // The sell-buy point stays on before-tax equity.
    EXPECT_EQ(res.ps.YearsToSellBuyPoint, 6);
    EXPECT_EQ(res.psTexts.TotalDollarsatRetirement, QStringLiteral("    Sale Proceeds after tax at Retirement: $19,200"));  // 16 x V(25)
    // The comparison is taxed too: 10,100 + 1,000 x 0.8 = 10,900 for each of the two properties.
    EXPECT_DOUBLE_EQ(res.ps.BankCDArr[11], 2 * 10900.0);
}

// A span of Y years gives Y + 1 points, since both the current and the retirement age are drawn.
// Ages 30 and 80 are cut to 40 years, so the last label is 70 and not 80. Equal ages count as one
// year and give two points, 50 and 51.
TEST(RetireResults, AgesFortyAndSixtySevenGiveTwentyEightPoints) {
    F f;
    for (const auto& [current, retirement, points] : {std::tuple{40, 67, 28}, std::tuple{30, 70, 41},
                                                      std::tuple{30, 80, 41}, std::tuple{50, 50, 2}}) {
        TRetireDataRec r = F::inputs(current, retirement);
        const TRetirePlanResults res = RetirePHResults(r, f.prop, f.source(), {});
        for (const ChartSeriesData& s : res.chart.series) {
            // All three series must have the same length, and the assertion also guards the read
            // of the last point below.
            ASSERT_EQ(s.points.size(), points);
            EXPECT_EQ(s.points[0].label, QString::number(current));
            EXPECT_EQ(s.points[points - 1].label, QString::number(current + points - 1));
        }
        EXPECT_EQ(res.chart.series[0].title, QStringLiteral("Property"));
        EXPECT_EQ(res.chart.series[1].title, QStringLiteral("Bank CD"));
        EXPECT_EQ(res.chart.series[2].title, QStringLiteral("Mutual Fund"));
    }
}
