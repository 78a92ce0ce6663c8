#pragma once
// The discount calculator's arithmetic: of a property bought below its market
// price, the four figures market price, discount in dollars, discount in
// percent and discounted purchase price, of which two (one of them a price)
// give the other two.
//
// A figure counts as filled in when it is not zero (maIsZero). The two
// figures a solution starts from stay as they are; the other two are
// computed:
//   market price and dollars    price := M - D; percent := 100 - P / M x 100
//   market price and percent    D := Pct x M / 100; P := M - D
//   market price and price      D := M - P; Pct := (1 - P / M) x 100
//   price and percent           M := P / (1 - Pct / 100); D := M - P
//   price and dollars           M := D + P; Pct := 100 - P / M x 100
//
// Which two: the first of these pairs that is filled in, whatever was typed
// last: market price and dollars, market price and percent, market price and
// price, price and percent, price and dollars. With all four filled in, the
// market price and the dollars decide. Percent and dollars without a price
// give no solution.

#include <cstdint>

struct TDiscountFigures {
    double MarketPrice = 0;      // dollars
    double DiscountDollars = 0;  // dollars
    double DiscountPct = 0;      // percent of the market price, 10 for 10 %
    double DiscountPrice = 0;    // dollars: the price paid

    bool operator==(const TDiscountFigures&) const = default;
};

// The four boxes of the calculator; None: no box.
enum class TDiscountBox : uint8_t { None, MarketPrice, DiscountDollars, DiscountPct, DiscountPrice };

enum class TDiscountResult : uint8_t {
    Solved,        // the two other figures computed
    TooFew,        // fewer than two figures filled in: nothing computed
    NoPrice,       // a percent and dollars without any price: nothing computed
    NoMarketPrice  // a 100 % discount of a price, or dollars of minus the price: nothing computed
};

// Completes the figures; f changes only on Solved.
TDiscountResult discountSolve(TDiscountFigures& f);
