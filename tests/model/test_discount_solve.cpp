// The discount calculator's arithmetic: every pair of figures, the order in
// which the pairs are tried, and the figures that give no solution.
// Expected values are worked by hand from the definitions
// (discounted price = market price - discount, percent = discount / market price x 100).
#include "model/discount_solve.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using R = TDiscountResult;

struct SolveCase {
    std::string name;
    TDiscountFigures in;
    R result;
    TDiscountFigures out;  // the figures afterwards (the input where nothing is computed)
};

void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

class DiscountSolve : public testing::TestWithParam<SolveCase> {};

TEST_P(DiscountSolve, GivesTheExpectedFigures) {
    const SolveCase& c = GetParam();
    TDiscountFigures f = c.in;
    EXPECT_EQ(discountSolve(f), c.result);
    EXPECT_NEAR(f.MarketPrice, c.out.MarketPrice, 1e-6);
    EXPECT_NEAR(f.DiscountDollars, c.out.DiscountDollars, 1e-6);
    EXPECT_NEAR(f.DiscountPct, c.out.DiscountPct, 1e-9);
    EXPECT_NEAR(f.DiscountPrice, c.out.DiscountPrice, 1e-6);
}

// Figures in the order market price, dollars, percent, discounted price.
TDiscountFigures fig(double m, double d, double pct, double p) { return {m, d, pct, p}; }

INSTANTIATE_TEST_SUITE_P(
    Pairs, DiscountSolve,
    testing::Values(SolveCase{"MarketAndPercent", fig(200000, 0, 10, 0), R::Solved,
                              fig(200000, 20000, 10, 180000)},
                    SolveCase{"PriceAndPercent", fig(0, 0, 10, 180000), R::Solved,
                              fig(200000, 20000, 10, 180000)},
                    SolveCase{"MarketAndPrice", fig(200000, 0, 0, 150000), R::Solved,
                              fig(200000, 50000, 25, 150000)},
                    SolveCase{"MarketAndDollars", fig(200000, 30000, 0, 0), R::Solved,
                              fig(200000, 30000, 15, 170000)},
                    SolveCase{"PriceAndDollars", fig(0, 30000, 0, 170000), R::Solved,
                              fig(200000, 30000, 15, 170000)},
                    SolveCase{"APremiumIsANegativeDiscount", fig(200000, 0, 0, 210000), R::Solved,
                              fig(200000, -10000, -5, 210000)},
                    // A loaded record with all four: market price and dollars decide.
                    SolveCase{"LoadedFourFilledMarketAndDollarsDecide", fig(200000, 20000, 50, 1), R::Solved, fig(200000, 20000, 10, 180000)},
                    // Nothing to solve from.
                    SolveCase{"NothingFilled", fig(0, 0, 0, 0), R::TooFew, fig(0, 0, 0, 0)},
                    SolveCase{"OneBox", fig(200000, 0, 0, 0), R::TooFew, fig(200000, 0, 0, 0)},
                    SolveCase{"BelowTheTolerance", fig(200000, 0.000001, 0, 0), R::TooFew,
                              fig(200000, 0.000001, 0, 0)},
                    SolveCase{"PercentAndDollarsWithoutAPrice", fig(0, 20000, 10, 0), R::NoPrice,
                              fig(0, 20000, 10, 0)},
                    // No market price can come out of these: nothing is computed.
                    SolveCase{"HundredPercentOfAPrice", fig(0, 0, 100, 180000), R::NoMarketPrice,
                              fig(0, 0, 100, 180000)},
                    SolveCase{"DollarsOfMinusThePrice", fig(0, -1000, 0, 1000), R::NoMarketPrice,
                              fig(0, -1000, 0, 1000)}),
    [](const testing::TestParamInfo<SolveCase>& info) { return info.param.name; });

// The first pair filled in decides, whichever box was typed last: with all
// four filled the market price and the dollars, without dollars the market
// price and the percent, without a market price the price and the percent.
INSTANTIATE_TEST_SUITE_P(
    CaseOrder, DiscountSolve,
    testing::Values(SolveCase{"FourFilledTheMarketPriceAndDollarsDecide", fig(250000, 20000, 10, 180000), R::Solved,
                              fig(250000, 20000, 8, 230000)},
                    SolveCase{"WithoutDollarsTheMarketPriceAndPercent", fig(200000, 0, 10, 150000), R::Solved,
                              fig(200000, 20000, 10, 180000)},
                    SolveCase{"WithoutAMarketPriceThePriceAndPercent", fig(0, 30000, 99, 170000), R::Solved,
                              fig(17000000, 16830000, 99, 170000)},
                    SolveCase{"APercentBesideAllThreeIsRecomputed", fig(200000, 20000, 12, 150000), R::Solved,
                              fig(200000, 20000, 10, 180000)}),
    [](const testing::TestParamInfo<SolveCase>& info) { return info.param.name; });

}  // namespace
