// The discount calculator's arithmetic: every pair of figures, the choice of
// the pair from the boxes typed last, and the figures that give no solution.
// Expected values are worked by hand from the definitions
// (discounted price = market price - discount, percent = discount / market price x 100).
#include "model/discount_solve.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using B = TDiscountBox;
using R = TDiscountResult;

struct SolveCase {
    std::string name;
    TDiscountFigures in;
    B last;
    B before;
    R result;
    TDiscountFigures out;  // the figures afterwards (the input where nothing is computed)
};

void PrintTo(const SolveCase& c, std::ostream* os) { *os << c.name; }

class DiscountSolve : public testing::TestWithParam<SolveCase> {};

TEST_P(DiscountSolve, GivesTheExpectedFigures) {
    const SolveCase& c = GetParam();
    TDiscountFigures f = c.in;
    EXPECT_EQ(discountSolve(f, c.last, c.before), c.result);
    EXPECT_NEAR(f.MarketPrice, c.out.MarketPrice, 1e-6);
    EXPECT_NEAR(f.DiscountDollars, c.out.DiscountDollars, 1e-6);
    EXPECT_NEAR(f.DiscountPct, c.out.DiscountPct, 1e-9);
    EXPECT_NEAR(f.DiscountPrice, c.out.DiscountPrice, 1e-6);
}

// Figures in the order market price, dollars, percent, discounted price.
TDiscountFigures fig(double m, double d, double pct, double p) { return {m, d, pct, p}; }

INSTANTIATE_TEST_SUITE_P(
    Pairs, DiscountSolve,
    testing::Values(SolveCase{"MarketAndPercent", fig(200000, 0, 10, 0), B::None, B::None, R::Solved,
                              fig(200000, 20000, 10, 180000)},
                    SolveCase{"PriceAndPercent", fig(0, 0, 10, 180000), B::None, B::None, R::Solved,
                              fig(200000, 20000, 10, 180000)},
                    SolveCase{"MarketAndPrice", fig(200000, 0, 0, 150000), B::None, B::None, R::Solved,
                              fig(200000, 50000, 25, 150000)},
                    SolveCase{"MarketAndDollars", fig(200000, 30000, 0, 0), B::None, B::None, R::Solved,
                              fig(200000, 30000, 15, 170000)},
                    SolveCase{"PriceAndDollars", fig(0, 30000, 0, 170000), B::None, B::None, R::Solved,
                              fig(200000, 30000, 15, 170000)},
                    SolveCase{"APremiumIsANegativeDiscount", fig(200000, 0, 0, 210000), B::None, B::None, R::Solved,
                              fig(200000, -10000, -5, 210000)},
                    // A loaded record with all four: market price and dollars decide.
                    SolveCase{"LoadedFourFilledMarketAndDollarsDecide", fig(200000, 20000, 50, 1), B::None, B::None,
                              R::Solved, fig(200000, 20000, 10, 180000)},
                    // Nothing to solve from.
                    SolveCase{"NothingFilled", fig(0, 0, 0, 0), B::None, B::None, R::TooFew, fig(0, 0, 0, 0)},
                    SolveCase{"OneBox", fig(200000, 0, 0, 0), B::MarketPrice, B::None, R::TooFew, fig(200000, 0, 0, 0)},
                    SolveCase{"BelowTheTolerance", fig(200000, 0.000001, 0, 0), B::None, B::None, R::TooFew,
                              fig(200000, 0.000001, 0, 0)},
                    SolveCase{"PercentAndDollarsWithoutAPrice", fig(0, 20000, 10, 0), B::None, B::None, R::NoPrice,
                              fig(0, 20000, 10, 0)},
                    SolveCase{"TypedPercentAndDollarsWithoutAPrice", fig(0, 20000, 10, 0), B::DiscountPct,
                              B::DiscountDollars, R::NoPrice, fig(0, 20000, 10, 0)},
                    // No market price can come out of these: nothing is computed.
                    SolveCase{"HundredPercentOfAPrice", fig(0, 0, 100, 180000), B::None, B::None, R::NoMarketPrice,
                              fig(0, 0, 100, 180000)},
                    SolveCase{"DollarsOfMinusThePrice", fig(0, -1000, 0, 1000), B::None, B::None, R::NoMarketPrice,
                              fig(0, -1000, 0, 1000)},
                    SolveCase{"TypedHundredPercentBesideAPrice", fig(200000, 20000, 100, 180000), B::DiscountPct,
                              B::DiscountPrice, R::NoMarketPrice, fig(200000, 20000, 100, 180000)}),
    [](const testing::TestParamInfo<SolveCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(TypedLast, DiscountSolve,
                         testing::Values(
                             // Four filled, the price typed again: the market price stays, the discount follows.
                             SolveCase{"PriceRetypedKeepsTheMarketPrice", fig(200000, 20000, 10, 170000),
                                       B::DiscountPrice, B::None, R::Solved, fig(200000, 30000, 15, 170000)},
                             SolveCase{"PercentRetypedAfterTheMarketPrice", fig(200000, 20000, 12, 180000),
                                       B::DiscountPct, B::MarketPrice, R::Solved, fig(200000, 24000, 12, 176000)},
                             // The box typed before holds no price with the percent: the market price partners it.
                             SolveCase{"PercentAfterDollarsTakesTheMarketPrice", fig(200000, 20000, 12, 180000),
                                       B::DiscountPct, B::DiscountDollars, R::Solved, fig(200000, 24000, 12, 176000)},
                             // Without a market price the discounted price partners the dollars.
                             SolveCase{"DollarsAfterPercentTakesThePrice", fig(0, 30000, 99, 170000),
                                       B::DiscountDollars, B::DiscountPct, R::Solved, fig(200000, 30000, 15, 170000)},
                             SolveCase{"PriceAfterPercentKeepsThePercent", fig(200000, 20000, 10, 90000),
                                       B::DiscountPrice, B::DiscountPct, R::Solved, fig(100000, 10000, 10, 90000)},
                             SolveCase{"MarketAfterPriceKeepsThePrice", fig(250000, 20000, 10, 180000), B::MarketPrice,
                                       B::DiscountPrice, R::Solved, fig(250000, 70000, 28, 180000)},
                             // The box typed before was emptied since: the first filled partner.
                             SolveCase{"EmptiedBeforeBoxIsPassedOver", fig(200000, 0, 10, 150000), B::DiscountPct,
                                       B::DiscountDollars, R::Solved, fig(200000, 20000, 10, 180000)},
                             // The box typed last was emptied: the order of a loaded record.
                             SolveCase{"EmptiedLastBoxGivesTheLoadedOrder", fig(200000, 20000, 0, 150000),
                                       B::DiscountPct, B::MarketPrice, R::Solved, fig(200000, 20000, 10, 180000)},
                             SolveCase{"SameBoxTwiceIsOneBox", fig(200000, 0, 10, 150000), B::DiscountPrice,
                                       B::DiscountPrice, R::Solved, fig(200000, 50000, 25, 150000)}),
                         [](const testing::TestParamInfo<SolveCase>& info) { return info.param.name; });

}  // namespace
