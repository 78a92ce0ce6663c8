/*
 * Pins down the results of the numeric helpers at their edges: values about the zero tolerance,
 * zero or NaN divisors, exact halves, numbers too large for an int, and empty arrays. Most checks
 * are plain calls or tables of inputs and expected outputs. The dollar tests also share the global
 * stRoundDollars, which switches rounding to whole dollars on. One of them leaves it true and
 * another expects to start from false, so within one process the flag must be cleared between
 * tests.
 */
#include "common/math/numeric.h"
#include "common/reset_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The fixture has no set-up or tear-down of its own, so a test that changes a global gets nothing
// restored from here.
class Numeric : public testing::Test {
protected:
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST_F(Numeric, ToleranceIsStrict) {
    // The tolerance itself is already outside: a value counts as zero only below 0.00001 in size.
    EXPECT_FALSE(maIsZero(0.00001));
    EXPECT_FALSE(maIsZero(-0.00001));
    EXPECT_TRUE(maIsZero(0.0000099));
    EXPECT_TRUE(maIsZero(-0.0000099));
    EXPECT_TRUE(maIsZero(0.0));
    EXPECT_TRUE(maIsZero(kNaN));  // a failed test counts as zero
    EXPECT_FALSE(maIsZero(kInf));
    EXPECT_TRUE(maSameValue(1.0, 1.0000099));
    EXPECT_FALSE(maSameValue(1.0, 1.00002));
    // 1.0, 1.5 and 0.5 are exact in binary, so this tests a distance equal to the tolerance
    // without rounding noise.
    EXPECT_FALSE(maWithin(1.0, 1.5, 0.5));
    EXPECT_TRUE(maWithin(1.0, 1.4, 0.5));
}

TEST_F(Numeric, DivisionsNeverFail) {
    // A divisor inside the tolerance counts as zero, so the result is 0 and not 5,000,000.
    EXPECT_EQ(maSafeDiv(5, 0.000001), 0.0);
    EXPECT_DOUBLE_EQ(maSafeDiv(5, -0.00002), -250000.0);
    EXPECT_EQ(maSafeDiv(5, kNaN), 0.0);
    EXPECT_EQ(maPercentOf(25, 200), 12.5);
    EXPECT_EQ(maPercentOf(25, 0), 0.0);
    // Integer division drops the fraction toward zero: -3.5 becomes -3, where a floor would give
    // -4.
    EXPECT_EQ(maIntDiv(-7, 2), -3);
    EXPECT_EQ(maIntDiv(7, 0), 0);
    EXPECT_EQ(maIntDiv(std::numeric_limits<int>::min(), -1), 0);  // would overflow
}

TEST_F(Numeric, DollarRoundingFollowsTheFlag) {
    // With the flag off the cents stay: 1005 * 10 / 100 = 100.5.
    EXPECT_EQ(maPctOfAmount(1005, 10), 100.5);
    EXPECT_EQ(maSafeDivRound(7, 2), 3.5);
    EXPECT_EQ(maRoundDollars(2.5), 2.5);
    stRoundDollars = true;
    EXPECT_EQ(maPctOfAmount(1005, 10), 100.0);  // 100.5 -> even 100
    EXPECT_EQ(maSafeDivRound(7, 2), 4.0);       // 3.5 -> 4
    EXPECT_EQ(maSafeDivRound(7, 0), 0.0);
    EXPECT_EQ(maRoundDollars(2.5), 2.0);
}

TEST_F(Numeric, RoundDollarsScopeRestoresOnExit) {
    EXPECT_FALSE(stRoundDollars);  // false at launch
    {
        RoundDollarsScope on(true);
        EXPECT_TRUE(stRoundDollars);
        {
            // Scopes nest: leaving the inner one brings back the outer scope's true, not the
            // launch value.
            RoundDollarsScope off(false);
            EXPECT_FALSE(stRoundDollars);
        }
        EXPECT_TRUE(stRoundDollars);
    }
    EXPECT_FALSE(stRoundDollars);
    // Set directly, with no scope to undo it, so only runAllResets can bring the flag back to
    // false.
    stRoundDollars = true;
    runAllResets();
    EXPECT_FALSE(stRoundDollars);
}

TEST_F(Numeric, RoundingHalvesGoToEven) {
    const struct {
        double in, out;
    } rows[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {-0.5, 0}, {2.51, 3}, {-3.5, -4},
    };
    // EXPECT_EQ holds -0.0 equal to 0.0, so the -0.5 row does not check the sign of its zero; the
    // next test does that with signbit.
    for (const auto& r : rows)
        EXPECT_EQ(maRound(r.in), r.out) << r.in;
}

// maRound is computed without a library call; it must give std::nearbyint's
// value bit for bit (sign of zero included) for halves, near-halves, values
// about 2^52 and beyond, negative numbers, infinities and NaN.
TEST_F(Numeric, RoundingAgreesWithNearbyintBitForBit) {
    // 0.49999999999999994 is the double just below 0.5, where adding 0.5 and flooring would
    // wrongly give 1. 4503599627370495.5 is 2^52 - 0.5, the largest double with a fraction.
    std::vector<double> xs = {0.0,
                              -0.0,
                              0.4,
                              -0.4,
                              0.5,
                              -0.5,
                              1.5,
                              -1.5,
                              0.49999999999999994,
                              -0.49999999999999994,
                              4503599627370495.5,
                              -4503599627370495.5,
                              4503599627370496.0,
                              4503599627370497.0,
                              9007199254740993.0,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::denorm_min(),
                              kInf,
                              -kInf};
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    uint64_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = double(seed >> 11) / 9007199254740992.0;  // [0, 1)
        // The exponent runs from -4 to 55, so the values reach from small fractions to beyond
        // 2^52, where doubles are whole.
        const double scale = std::ldexp(1.0, int(seed % 60) - 4);
        xs.push_back((unit - 0.5) * scale);
        xs.push_back(std::floor(unit * 1000) + 0.5);  // exact halves
    }
    for (double x : xs) {
        const double got = maRound(x);
        // nearbyint follows the current rounding mode; halves go to even under the default one.
        const double want = std::nearbyint(x);
        EXPECT_EQ(got, want) << x;
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << x;
    }
    EXPECT_TRUE(std::isnan(maRound(kNaN)));
}

TEST_F(Numeric, RoundToPlaces) {
    // The stored binary value decides apparent ties: 1.005 * 100 gives 100.49999999999999 and so
    // 1.0, while 2.675 * 100 comes out as exactly 267.5 and goes to the even 268, so 2.68.
    const struct {
        int sel;
        double in, out;
    } rows[] = {
        {2, 0.125, 0.12},
        {2, 0.375, 0.38},
        {2, 1.005, 1.0},
        {2, 2.675, 2.68},
        {2, 7, 7},
        {2, -0.125, -0.12},
        {0, 2.5, 2},
        {1, 0.25, 0.2},
        {3, 1.0005, 1.0},
        {4, 0.12346, 0.1235},
        {5, 0.123456, 0.12346},
        {6, 0.12345678, 0.1234568},  // selector 6 rounds to 7 places
        {9, 0.12345678, 0.12345678},
        {-1, 1.555, 1.555},  // other selectors: unchanged
        // Mended: whole values pass unchanged, however large.
        {2, 2000000000000, 2000000000000},
        {2, -3e9, -3e9},
        {7, 1e15, 1e15},
        {0, 2000000000000, 2000000000000},
    };
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(maRoundToNumDec(r.sel, r.in), r.out) << r.sel << " " << r.in;
    EXPECT_EQ(maRoundTo2(0.125), 0.12);
    EXPECT_EQ(maRoundTo1(0.05), 0.0);
    EXPECT_EQ(maRoundTo3(0.0125), maRoundToNumDec(3, 0.0125));
    EXPECT_EQ(maRoundTo4(1.23456), 1.2346);
    EXPECT_EQ(maRoundTo5(1.000005), maRoundToNumDec(5, 1.000005));
    EXPECT_EQ(maRoundTo7(0.12345678), 0.1234568);
    EXPECT_TRUE(std::isnan(maRoundTo2(kNaN)));
}

TEST_F(Numeric, SafeTruncAndCeil) {
    // The limit applies after the fraction is dropped: 2147483647.5 still fits as the largest int,
    // while 2147483648.0 gives 0. Casting an out-of-range double to int is undefined in C++, so
    // these rows matter.
    const struct {
        double in;
        int out;
    } trunc[] = {
        {2.9, 2},
        {-2.9, -2},
        {0, 0},
        {1e12 + 1, 0},
        {-1e12 - 1, 0},
        {2147483647.5, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {2147483648.0, 0},
        {-2147483649.0, 0},
        {5e11, 0},  // beyond 32 bits: 0
        {kNaN, 0},
        {kInf, 0},
        {-kInf, 0},
    };
    for (const auto& r : trunc)
        EXPECT_EQ(maSafeTrunc(r.in), r.out) << r.in;
    const struct {
        double in;
        int out;
    } ceil[] = {
        {2.1, 3}, {2, 2}, {-2.1, -2}, {-2, -2}, {0.0001, 1}, {kNaN, 0}, {kInf, 0},
    };
    for (const auto& r : ceil)
        EXPECT_EQ(maCeilToInt(r.in), r.out) << r.in;
}

TEST_F(Numeric, ArrayHelpers) {
    const std::vector<double> one{1.004};
    const std::vector<double> cents{1.004, 1.001, 0.999};
    const std::vector<double> apart{1.004, 1.006};
    const std::vector<double> none;
    // Amounts are compared as rounded cents, not by distance: 1.004 and 1.001 are both 1.00, while
    // 1.006, though nearer to 1.004, is 1.01.
    EXPECT_TRUE(maSameToCents(1.004, 1.001));
    EXPECT_FALSE(maSameToCents(1.004, 1.006));
    EXPECT_TRUE(maAllSameToCents(one));
    EXPECT_TRUE(maAllSameToCents(none));
    EXPECT_TRUE(maAllSameToCents(cents));
    EXPECT_FALSE(maAllSameToCents(apart));

    // The middle value lies within the zero tolerance, so it counts as a zero and two nonzero
    // values remain.
    const std::vector<double> z{3, 0.000001, 5};
    EXPECT_TRUE(maAnyZero(z));
    EXPECT_FALSE(maAnyZero(apart));
    EXPECT_EQ(maCountNonZero(z), 2);
    EXPECT_FALSE(maAllZero(z));
    EXPECT_TRUE(maAllZero(none));
    EXPECT_TRUE(maAllZero(std::vector<double>{0, -0.000009}));

    const std::vector<double> m{3, 7, 7, 1};
    EXPECT_EQ(maMaxOfDblArr(m), 7.0);
    EXPECT_EQ(maMinOfDblArr(m), 1.0);
    EXPECT_EQ(maMaxOfDblArr(none), 0.0);
    EXPECT_EQ(maMinOfDblArr(none), 0.0);
    // All values are negative, so a maximum search that started from 0 would wrongly return 0.
    const std::array<int, 4> ints{-3, -9, -1, -4};
    EXPECT_EQ(maMaxOfIntArr(ints), -1);
    EXPECT_EQ(maMaxOfIntArr(std::span<const int>{}), 0);
}

TEST_F(Numeric, SmallChoices) {
    EXPECT_EQ(maNonNegative(-0.01), 0.0);
    EXPECT_EQ(maNonNegative(0.01), 0.01);
    EXPECT_EQ(maMaxInt(3, -4), 3);
    EXPECT_EQ(maMinInt(3, -4), -4);
    EXPECT_EQ(maMaxSingle(1.5f, 2.5f), 2.5f);
    // Both ends belong to the range.
    EXPECT_TRUE(maInRangeInt(5, 5, 6));
    EXPECT_TRUE(maInRangeInt(6, 5, 6));
    EXPECT_FALSE(maInRangeInt(7, 5, 6));
    EXPECT_TRUE(maInRangeDbl(0.5, 0, 0.5));
    EXPECT_FALSE(maInRangeDbl(0.51, 0, 0.5));
    EXPECT_EQ(maIfThenInt(true, 1, 2), 1);
    EXPECT_EQ(maIfThenInt2(false, 1, 2), 2);
    // The point 2 lies halfway from 1 to 3, so the result is 10 + (30 - 10) * 1 / 2 = 20.
    EXPECT_EQ(maInterpolate(1, 2, 3, 10, 30), 20.0);
    EXPECT_EQ(maInterpolate(2, 5, 2, 10, 30), 10.0);  // same point: y0
}
