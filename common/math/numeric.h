#pragma once
// Numeric helpers: the tolerance test, divisions that never fail, rounding to a
// fixed number of decimals, whole-dollar rounding and small array tests.
//
// Every money and rate computation goes through these, so their rules decide
// the figures the user sees:
//   - a value is zero when |x| < 0.00001 (strict); NaN counts as zero;
//   - rounding to a whole number sends halves to the even neighbour
//     (std::nearbyint under the default rounding mode);
//   - rounding to N places is literally x * 10^N, round, / 10^N; a whole value
//     passes unchanged.

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

inline constexpr double maTolerance = 0.00001;

// The current property's whole-dollar option. False at launch; the property
// reader sets it. Code that works on another property than the current one
// uses RoundDollarsScope, which puts the old value back on exit.
extern bool stRoundDollars;

class RoundDollarsScope {
public:
    explicit RoundDollarsScope(bool roundDollars) : m_saved(stRoundDollars) { stRoundDollars = roundDollars; }
    ~RoundDollarsScope() { stRoundDollars = m_saved; }
    RoundDollarsScope(const RoundDollarsScope&) = delete;
    RoundDollarsScope& operator=(const RoundDollarsScope&) = delete;

private:
    bool m_saved;
};

// Puts the globals of the common layer back to their launch values (fixtures).
void resetCommonGlobals();

// The helpers the projection calls in every month are defined here, inline.

inline bool maIsZero(double x) {
    // NaN fails every comparison, so it counts as zero, as a failed test does
    // (one comparison: |x| >= tolerance is false for NaN).
    return !(std::fabs(x) >= maTolerance);
}
inline bool maSameValue(double a, double b) { return std::fabs(a - b) < maTolerance; }
bool maWithin(double a, double b, double tolerance);

// std::nearbyint under the default rounding mode, without a call: below 2^52,
// adding and taking away 2^52 rounds the magnitude to a whole number, halves
// to even; the sign is put back (-0.4 gives -0.0 as nearbyint does). Larger
// values are whole already; infinities and NaN pass unchanged.
inline double maRound(double x) {
    constexpr double two52 = 4503599627370496.0;
    const double a = std::fabs(x);
    if (!(a < two52))
        return x;
    return std::copysign((a + two52) - two52, x);
}
inline double maRoundDollars(double x) { return stRoundDollars ? maRound(x) : x; }

inline double maSafeDiv(double a, double b) { return maIsZero(b) ? 0.0 : a / b; }
inline double maSafeDivRound(double a, double b) {
    if (maIsZero(b))
        return 0.0;
    const double q = a / b;
    return stRoundDollars ? maRound(q) : q;
}
inline double maPercentOf(double a, double b) { return maSafeDiv(a, b) * 100.0; }
inline double maPctOfAmount(double amount, double percent) { return maRoundDollars(percent * amount / 100.0); }
int maIntDiv(int a, int b);

inline int maSafeTrunc(double x) {
    if (std::isnan(x) || x > 1e12 || x < -1e12)
        return 0;
    const double t = std::trunc(x);
    if (t > double(std::numeric_limits<int32_t>::max()) || t < double(std::numeric_limits<int32_t>::min()))
        return 0;
    return int(t);
}
int maCeilToInt(double x);

// x rounded to the places of scale (10 for one place, 100 for two, ...):
// nearbyint(x * scale) / scale when x has a fraction, else x unchanged (a
// whole value, infinity, NaN). A double of magnitude 2^52 or more is whole.
inline double maRoundToScale(double x, double scale) {
    if (!(std::fabs(x) < 4503599627370496.0) || double(int64_t(x)) == x)
        return x;
    return maRound(x * scale) / scale;
}

inline double maRoundTo1(double x) { return maRoundToScale(x, 1e1); }
inline double maRoundTo2(double x) { return maRoundToScale(x, 1e2); }
inline double maRoundTo3(double x) { return maRoundToScale(x, 1e3); }
inline double maRoundTo4(double x) { return maRoundToScale(x, 1e4); }
inline double maRoundTo5(double x) { return maRoundToScale(x, 1e5); }
inline double maRoundTo7(double x) { return maRoundToScale(x, 1e7); }
// 0 -> maRound, 1..5 -> maRoundTo1..5, 6 -> maRoundTo7; any other selector: x unchanged.
double maRoundToNumDec(int selector, double x);

bool maSameToCents(double a, double b);
bool maAllSameToCents(std::span<const double> values);
bool maAnyZero(std::span<const double> values);
int maCountNonZero(std::span<const double> values);
bool maAllZero(std::span<const double> values);

int maMaxInt(int a, int b);
int maMinInt(int a, int b);
float maMaxSingle(float a, float b);
// Largest / smallest element; 0 for an empty array.
int maMaxOfIntArr(std::span<const int> values);
double maMaxOfDblArr(std::span<const double> values);
double maMinOfDblArr(std::span<const double> values);
double maNonNegative(double x);

bool maInRangeInt(int value, int low, int high);
bool maInRangeDbl(double value, double low, double high);
int maIfThenInt(bool flag, int a, int b);
int maIfThenInt2(bool flag, int a, int b);
// Linear interpolation; y0 when x1 and x0 are the same point.
double maInterpolate(double x0, double x, double x1, double y0, double y1);
