/*
 * Completes the discount figures from two that are known. choosePair finds the first filled pair
 * in a fixed order, and discountSolve then runs the formula for that pair on a copy, which
 * replaces the caller's figures only at the end.
 */
#include "model/discount_solve.h"

#include "common/math/numeric.h"

#include <array>

namespace {

using B = TDiscountBox;

double valueOf(const TDiscountFigures& f, B box) {
    switch (box) {
    case B::MarketPrice:
        return f.MarketPrice;
    case B::DiscountDollars:
        return f.DiscountDollars;
    case B::DiscountPct:
        return f.DiscountPct;
    case B::DiscountPrice:
        return f.DiscountPrice;
    case B::None:
        break;
    }
    return 0;
}

bool filled(const TDiscountFigures& f, B box) { return box != B::None && !maIsZero(valueOf(f, box)); }

// Order does not matter here, so the branches below need not follow the order of names within
// kCaseOrder.
bool pairIs(B a, B b, B x, B y) { return (a == x && b == y) || (a == y && b == x); }

// The pairs in the order they are tried.
constexpr std::array<std::array<B, 2>, 6> kCaseOrder{{{B::MarketPrice, B::DiscountDollars},
                                                      {B::MarketPrice, B::DiscountPct},
                                                      {B::MarketPrice, B::DiscountPrice},
                                                      {B::DiscountPrice, B::DiscountPct},
                                                      {B::DiscountPrice, B::DiscountDollars},
                                                      {B::DiscountPct, B::DiscountDollars}}};

// The two figures to start from: the first pair of the order that is filled
// in; false when there is none.
bool choosePair(const TDiscountFigures& f, B& a, B& b) {
    for (const auto& pair : kCaseOrder)
        if (filled(f, pair[0]) && filled(f, pair[1])) {
            a = pair[0];
            b = pair[1];
            return true;
        }
    return false;
}

}  // namespace

TDiscountResult discountSolve(TDiscountFigures& f) {
    B a = B::None;
    B b = B::None;
    if (!choosePair(f, a, b))
        return TDiscountResult::TooFew;
    // The references below point into this copy, so an early return leaves the caller's figures
    // untouched.
    TDiscountFigures w = f;
    double& m = w.MarketPrice;
    double& d = w.DiscountDollars;
    double& pct = w.DiscountPct;
    double& p = w.DiscountPrice;
    if (pairIs(a, b, B::MarketPrice, B::DiscountDollars)) {
        p = m - d;
        // A market price of 200,000 with 20,000 off gives a price of 180,000 and 100 - 90 = 10
        // percent. A conflicting percent typed earlier is overwritten. Dividing by m is possible
        // because choosePair accepted it as not zero.
        pct = 100 - p / m * 100;
    } else if (pairIs(a, b, B::MarketPrice, B::DiscountPct)) {
        d = pct * m / 100;
        p = m - d;
    } else if (pairIs(a, b, B::MarketPrice, B::DiscountPrice)) {
        d = m - p;
        pct = (1 - p / m) * 100;
    } else if (pairIs(a, b, B::DiscountPrice, B::DiscountPct)) {
        // The share of the market price that was paid: at 10 percent it is 0.9, so a price of
        // 180,000 leads back to 200,000.
        const double paidShare = 1 - pct / 100;
        if (maIsZero(paidShare))
            return TDiscountResult::NoMarketPrice;
        m = p / paidShare;
        d = m - p;
    } else if (pairIs(a, b, B::DiscountPrice, B::DiscountDollars)) {
        // Checked before m is used as a divisor, since dollars of -5,000 and a price of 5,000
        // would make it 0.
        if (maIsZero(d + p))
            return TDiscountResult::NoMarketPrice;
        m = d + p;
        pct = 100 - p / m * 100;
    } else {
        // Only percent with dollars gets here, because any price filled in beside them would have
        // matched an earlier pair.
        return TDiscountResult::NoPrice;
    }
    f = w;
    return TDiscountResult::Solved;
}
