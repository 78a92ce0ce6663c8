/*
 * Out-of-line numeric helpers, built on the inline tolerance test and rounding of the header.
 * Integer division and the ceiling give 0 where the result does not fit an int. The yes/no array
 * tests stop at the first deciding element. The one shared state is stRoundDollars, which the
 * inline dollar rounding reads at each call, so changing it affects later results only.
 */
#include "common/math/numeric.h"

#include "common/messages.h"
#include "common/reset_list.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

bool stRoundDollars = false;

void resetCommonGlobals() {
    stRoundDollars = false;
    crResetCursorValue();
}

bool maWithin(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

int maIntDiv(int a, int b) {
    if (b == 0)
        return 0;
    // The one quotient that does not fit (INT_MIN / -1) gives 0 like a failed division.
    if (a == std::numeric_limits<int>::min() && b == -1)
        return 0;
    return a / b;
}

int maCeilToInt(double x) {
    const double whole = std::trunc(x);
    // trunc cuts toward zero, so only a positive fraction needs one added: 2.1 gives 2 + 1 = 3,
    // while -2.5 leaves -0.5 and stays at -2.
    if (x - whole > 0)
        return maSafeTrunc(whole + 1);
    return maSafeTrunc(x);
}

double maRoundToNumDec(int selector, double x) {
    switch (selector) {
    case 0:
        return maRound(x);
    case 1:
        return maRoundTo1(x);
    case 2:
        return maRoundTo2(x);
    case 3:
        return maRoundTo3(x);
    case 4:
        return maRoundTo4(x);
    case 5:
        return maRoundTo5(x);
    case 6:
        return maRoundTo7(x);
    default:
        return x;
    }
}

bool maSameToCents(double a, double b) { return maRoundTo2(a) == maRoundTo2(b); }

bool maAllSameToCents(std::span<const double> values) {
    // With an empty array the loop body never runs, so front() is not reached and the answer is
    // true.
    for (double v : values)
        if (!maSameToCents(values.front(), v))
            return false;
    return true;
}

bool maAnyZero(std::span<const double> values) {
    for (double v : values)
        if (maIsZero(v))
            return true;
    return false;
}

int maCountNonZero(std::span<const double> values) {
    int n = 0;
    for (double v : values)
        if (!maIsZero(v))
            ++n;
    return n;
}

bool maAllZero(std::span<const double> values) {
    for (double v : values)
        if (!maIsZero(v))
            return false;
    // An empty array counts as all zero, although maAnyZero finds no zero in it.
    return true;
}

int maMaxInt(int a, int b) { return a > b ? a : b; }
int maMinInt(int a, int b) { return a < b ? a : b; }
float maMaxSingle(float a, float b) { return a >= b ? a : b; }

namespace {

// The first element, replaced only by a strictly better later one; 0 for none.
template <class T, class Better>
T bestOf(std::span<const T> values, Better better) {
    if (values.empty())
        return T(0);
    // A NaN in front stays the result, since nothing compares better than it; a later NaN is never
    // picked.
    T r = values.front();
    for (T v : values)
        if (better(v, r))
            r = v;
    return r;
}

}  // namespace

int maMaxOfIntArr(std::span<const int> values) { return bestOf(values, std::greater<int>()); }
double maMaxOfDblArr(std::span<const double> values) { return bestOf(values, std::greater<double>()); }
double maMinOfDblArr(std::span<const double> values) { return bestOf(values, std::less<double>()); }

double maNonNegative(double x) { return x >= 0 ? x : 0.0; }

bool maInRangeInt(int value, int low, int high) { return low <= value && value <= high; }
bool maInRangeDbl(double value, double low, double high) { return low <= value && value <= high; }
int maIfThenInt(bool flag, int a, int b) { return flag ? a : b; }
int maIfThenInt2(bool flag, int a, int b) { return flag ? a : b; }

double maInterpolate(double x0, double x, double x1, double y0, double y1) {
    if (x1 == x0)
        return y0;
    // An x outside the two points is extrapolated, not clamped: (10, 100) and (20, 200) give 150
    // at 15 and 250 at 25.
    return y0 + (x - x0) / (x1 - x0) * (y1 - y0);
}

namespace {
const ResetRegistration kResets{"stRoundDollars", [] { stRoundDollars = false; }};
}  // namespace
