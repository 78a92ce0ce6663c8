#include "common/math/finance.h"
#include "common/math/numeric.h"
#include "tests/common/reference_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_ = std::numeric_limits<double>::infinity();

// 100,000 over 360 monthly periods at 6 % a year.
constexpr double loan = 100000;
constexpr int months = 360;
constexpr double rate6 = 0.06;

std::vector<double> yearlyFlows() {  // -100,000; 8,000 x 39; 138,000
    std::vector<double> f(41, 8000.0);
    f.front() = -100000;
    f.back() = 138000;
    return f;
}

std::vector<double> monthlyFlows() {  // -100,000; 800 x 492; 150,800
    std::vector<double> f(494, 800.0);
    f.front() = -100000;
    f.back() = 150800;
    return f;
}

}  // namespace

// ---------------------------------------------------------------------------
// Compound growth

TEST(FinanceCompoundGrowth, GrowsByWholeYearsAndFollowsDollarRounding) {
    struct Case {
        double amount, percent, years, plain, rounded;
    };
    const Case cases[] = {
        {100000, 3, 10, 134391.6379, 134392}, {100000, 3, 2.9, 106090, 106090},  // 2.9 years count as 2
        {100000.4, 3, -1, 100000.4, 100000},  // no years: the amount, rounded by the option
        {100000.4, 3, 0.9, 100000.4, 100000}, {100000, 0, 41, 100000, 100000},  {100000, -10, 2, 81000, 81000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.percent << " for " << c.years);
        EXPECT_NEAR(fiCompoundGrowth(c.amount, c.percent, c.years), c.plain, 0.0001);
        RoundDollarsScope on(true);
        EXPECT_EQ(fiCompoundGrowth(c.amount, c.percent, c.years), c.rounded);
    }
    EXPECT_EQ(maRoundTo2(fiCompoundGrowth(100000, 3, 10)), 134391.64);
}

// ---------------------------------------------------------------------------
// Payment and future value

TEST(FinancePayment, WorkedExamples) {
    EXPECT_EQ(maRoundTo2(fiPayment(months, fqMonthly, ptEndOfPeriod, rate6, loan, 0)), -599.55);
    EXPECT_EQ(maRoundTo2(fiPayment(months, fqMonthly, ptStartOfPeriod, rate6, loan, 0)), -596.57);
    // The balloon is the balance still owed: PMT(0.005; 360; 100000; -50000).
    EXPECT_EQ(maRoundTo2(fiPayment(months, fqMonthly, ptEndOfPeriod, rate6, loan, 50000)), -549.78);
    // Zero by the tolerance: the straight-line share.
    EXPECT_EQ(maRoundTo2(fiPayment(months, fqMonthly, ptEndOfPeriod, 0.000001, loan, 0)), -277.78);

    RoundDollarsScope on(true);
    EXPECT_EQ(fiPayment(months, fqMonthly, ptEndOfPeriod, rate6, loan, 0), -600);
    EXPECT_EQ(fiPayment(months, fqMonthly, ptStartOfPeriod, rate6, loan, 0), -597);
    EXPECT_EQ(fiPayment(months, fqMonthly, ptEndOfPeriod, 0.000001, loan, 0), -278);
}

TEST(FinancePayment, FrequencySetsTheRateOfOnePeriod) {
    EXPECT_EQ(fiPeriodsPerYear(fqAnnual), 1);
    EXPECT_EQ(fiPeriodsPerYear(fqSemiAnnual), 2);
    EXPECT_EQ(fiPeriodsPerYear(fqQuarterly), 4);
    EXPECT_EQ(fiPeriodsPerYear(fqMonthly), 12);
    // 30 years quarterly at 6 % a year is 120 periods at 1.5 %.
    EXPECT_DOUBLE_EQ(fiPayment(120, fqQuarterly, ptEndOfPeriod, 0.06, loan, 0),
                     fiPayment(120, fqAnnual, ptEndOfPeriod, 0.015, loan, 0));
    EXPECT_DOUBLE_EQ(fiPayment(60, fqSemiAnnual, ptEndOfPeriod, 0.06, loan, 0),
                     fiPayment(60, fqAnnual, ptEndOfPeriod, 0.03, loan, 0));
}

TEST(FinancePayment, NoLoanNoPeriodsAndZeroRate) {
    for (const double pv : {0.0, -5.0, nan_})
        EXPECT_EQ(fiPayment(months, fqMonthly, ptEndOfPeriod, rate6, pv, 0), 0.0) << pv;
    for (const int n : {0, -12})
        EXPECT_EQ(fiPayment(n, fqMonthly, ptEndOfPeriod, rate6, loan, 0), 0.0) << n;
    EXPECT_EQ(fiPayment(0, fqMonthly, ptEndOfPeriod, 0, loan, 0), 0.0);  // not a division by 0
    // At a zero rate the balance still owed plays its part: -(PV - FV) / n.
    EXPECT_NEAR(fiPayment(months, fqMonthly, ptEndOfPeriod, 0, loan, 50000), -138.888889, 1e-6);
    EXPECT_NEAR(fiPayment(months, fqMonthly, ptStartOfPeriod, 0, loan, 0), -277.777778, 1e-6);
}

TEST(FinanceFutureValue, IsTheNegativeOfTheBalanceOwed) {
    const double pay = fiPayment(months, fqMonthly, ptEndOfPeriod, rate6, loan, 0);
    EXPECT_NEAR(fiFutureValue(months, fqMonthly, ptEndOfPeriod, rate6, pay, loan), 0, 1e-6);
    EXPECT_EQ(fiFutureValue(0, fqMonthly, ptEndOfPeriod, rate6, pay, loan), -loan);
    const double balloon = fiPayment(months, fqMonthly, ptEndOfPeriod, rate6, loan, 50000);
    EXPECT_NEAR(fiFutureValue(months, fqMonthly, ptEndOfPeriod, rate6, balloon, loan), -50000, 1e-6);
    // Zero rate: -(PV + payment x n), whatever the timing.
    EXPECT_NEAR(fiFutureValue(12, fqMonthly, ptEndOfPeriod, 0, -277.78, loan), -96666.64, 1e-9);
    EXPECT_NEAR(fiFutureValue(12, fqMonthly, ptStartOfPeriod, 0, -277.78, loan), -96666.64, 1e-9);
    RoundDollarsScope on(true);
    EXPECT_EQ(fiFutureValue(12, fqMonthly, ptEndOfPeriod, 0, -277.78, loan), -96667);
}

// ---------------------------------------------------------------------------
// Cumulative principal

TEST(FinanceCumulativePrincipal, WorkedExamples) {
    EXPECT_EQ(maRoundTo2(*fiCumulativePrincipal(months, 1, 12, fqMonthly, ptEndOfPeriod, rate6, loan)), -1228.01);
    EXPECT_NEAR(*fiCumulativePrincipal(months, 1, 360, fqMonthly, ptEndOfPeriod, rate6, loan), -loan, 1e-6);
    EXPECT_EQ(maRoundTo2(*fiCumulativePrincipal(months, 1, 12, fqMonthly, ptEndOfPeriod, 0, loan)), -3333.33);
    {
        // Payment -600, balances 100,000 and 98,766.
        RoundDollarsScope on(true);
        EXPECT_EQ(*fiCumulativePrincipal(months, 1, 12, fqMonthly, ptEndOfPeriod, rate6, loan), -1234);
        EXPECT_EQ(*fiCumulativePrincipal(months, 1, 12, fqMonthly, ptEndOfPeriod, 0, loan), -3333);
    }
}

TEST(FinanceCumulativePrincipal, InvalidArgumentsGiveNoValue) {
    struct Case {
        int n, first, last;
        double rate;
    };
    const Case cases[] = {
        {360, 12, 1, rate6},                      // last before first
        {360, 1, 12, -0.06},                      // negative rate
        {0, 1, 12, rate6},   {-1, 1, 12, rate6},  // no periods
        {0, 1, 12, 0},                            // no periods at a zero rate: tested before the share PV / n
        {360, 0, 12, rate6}, {360, -3, 12, rate6}, {360, 0, 0, rate6},  // first <= 0
        {360, 1, 12, nan_},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " " << c.first << "-" << c.last << " at " << c.rate);
        EXPECT_FALSE(fiCumulativePrincipal(c.n, c.first, c.last, fqMonthly, ptEndOfPeriod, c.rate, loan));
    }
    // No loan repays nothing.
    EXPECT_EQ(fiCumulativePrincipal(months, 1, 12, fqMonthly, ptEndOfPeriod, rate6, 0), 0.0);
    EXPECT_EQ(fiCumulativePrincipal(months, 12, 1, fqMonthly, ptEndOfPeriod, rate6, -5), 0.0);
    // A rate that is zero by the tolerance is zero, not negative.
    EXPECT_TRUE(fiCumulativePrincipal(months, 1, 12, fqMonthly, ptEndOfPeriod, -0.000001, loan));
}

TEST(FinanceCumulativePrincipal, NeverRepaysMoreThanTheLoan) {
    const auto principal = [](int first, int last, double rate) {
        return *fiCumulativePrincipal(months, first, last, fqMonthly, ptEndOfPeriod, rate, loan);
    };
    for (const double rate : {rate6, 0.0}) {
        SCOPED_TRACE(rate);
        EXPECT_DOUBLE_EQ(principal(350, 494, rate), principal(350, 360, rate));  // last cut to n
        EXPECT_EQ(principal(361, 494, rate), 0.0);                               // all past n
        EXPECT_NEAR(principal(1, 494, rate), -loan, 1e-6);
        for (int first = 1; first <= 494; first += 31)
            EXPECT_GE(principal(first, 494, rate), -loan - 1e-6) << first;
    }
}

TEST(FinanceCumulativePrincipal, PeriodsAddUpToTheRange) {
    double sum = 0;
    for (int k = 13; k <= 24; ++k)
        sum += *fiCumulativePrincipal(months, k, k, fqMonthly, ptEndOfPeriod, rate6, loan);
    EXPECT_NEAR(sum, *fiCumulativePrincipal(months, 13, 24, fqMonthly, ptEndOfPeriod, rate6, loan), 1e-8);
}

// ---------------------------------------------------------------------------
// Net present value

TEST(FinanceNetPresentValue, CashAtTimeZeroIsNotDiscounted) {
    const std::vector<double> flows{-100, 60, 60};
    EXPECT_NEAR(*fiNetPresentValue(flows, 0.1), 4.1322, 0.0001);
    EXPECT_EQ(*fiNetPresentValueN(flows, 1, 0.1), -100);  // one flow: unchanged
    EXPECT_NEAR(*fiNetPresentValue(flows, 0), 20, 1e-12);
    // The N form reads the first N values only.
    const std::vector<double> longer{-100, 60, 60, 1e9, nan_};
    EXPECT_DOUBLE_EQ(*fiNetPresentValueN(longer, 3, 0.1), *fiNetPresentValue(flows, 0.1));
    // A count beyond the flows reads what is there.
    EXPECT_DOUBLE_EQ(*fiNetPresentValueN(flows, 10, 0.1), *fiNetPresentValue(flows, 0.1));
}

TEST(FinanceNetPresentValue, NoValueWithoutFlowsOrAtOneHundredPercentLoss) {
    const std::vector<double> flows{-100, 60, 60};
    EXPECT_FALSE(fiNetPresentValue(flows, -1));
    EXPECT_FALSE(fiNetPresentValue(flows, -1.5));
    EXPECT_FALSE(fiNetPresentValue(flows, nan_));
    EXPECT_FALSE(fiNetPresentValue({}, 0.1));
    EXPECT_FALSE(fiNetPresentValueN(flows, 0, 0.1));
    EXPECT_FALSE(fiNetPresentValue(std::vector<double>{-100, nan_, 60}, 0.1));
    EXPECT_FALSE(fiNetPresentValue(std::vector<double>{-100, inf_, 60}, 0.1));
    EXPECT_TRUE(fiNetPresentValue(flows, -0.999));
}

// ---------------------------------------------------------------------------
// Internal rate of return

TEST(FinanceIrr, WorkedExamples) {
    const std::vector<double> flows{-100, 60, 60};
    for (const double guess : {0.1, 0.0, -2.0, 0.5}) {
        SCOPED_TRACE(guess);
        const auto irr = fiInternalRateOfReturn(flows, guess);
        ASSERT_TRUE(irr);
        EXPECT_NEAR(*irr, 0.130662, 0.0000005);
    }
    // Guess 0 starts from 0.1; a guess at or below -1 makes the first trial -0.999.
    EXPECT_EQ(*fiInternalRateOfReturn(flows, 0), *fiInternalRateOfReturn(flows, 0.1));
    EXPECT_EQ(*fiInternalRateOfReturn(flows, -2), *fiInternalRateOfReturn(flows, -0.999));
    EXPECT_EQ(*fiInternalRateOfReturn(flows, -1), *fiInternalRateOfReturn(flows, -0.999));
    EXPECT_NEAR(*fiInternalRateOfReturn(std::vector<double>{-1000, 100, 100, 100, 100, 1100}, 0.1), 0.1, 1e-9);
    // The N form reads the first N values only.
    EXPECT_EQ(*fiInternalRateOfReturnN(std::vector<double>{-100, 60, 60, 5000}, 3, 0.1),
              *fiInternalRateOfReturn(flows, 0.1));
}

TEST(FinanceIrr, NoRateIsNoValueNotZero) {
    const std::vector<std::vector<double>> cases{
        {},                 // nothing
        {-100},             // one flow
        {10, 20, 30},       // all positive
        {-10, -20, -30},    // all negative
        {0, 0, 0},          // all zeros
        {-100, 250, -157},  // a sign change, no real rate: the secant never settles
        {-100, 0, 0},       // flat NPV: zero slope
        {-100, nan_, 60},
        {-100, inf_, 60},
    };
    for (const auto& flows : cases) {
        SCOPED_TRACE(testing::PrintToString(flows));
        EXPECT_FALSE(fiInternalRateOfReturn(flows, 0.1));
        EXPECT_FALSE(fiInternalRateOfReturn(flows, 0));
    }
    EXPECT_FALSE(fiInternalRateOfReturn(std::vector<double>{-100, 60, 60}, nan_));
    EXPECT_FALSE(fiInternalRateOfReturnN(std::vector<double>{-100, 60, 60}, 1, 0.1));
}

TEST(FinanceIrr, ATrueZeroIsFound) {
    const auto irr = fiInternalRateOfReturn(std::vector<double>{-100, 50, 50}, 0.1);
    ASSERT_TRUE(irr);
    EXPECT_NEAR(*irr, 0, 1e-9);
}

TEST(FinanceIrr, TwoRatesFollowTheGuess) {
    const std::vector<double> flows{-100, 230, -132};  // 10 % and 20 %
    EXPECT_NEAR(*fiInternalRateOfReturn(flows, 0), 0.1, 1e-9);
    EXPECT_NEAR(*fiInternalRateOfReturn(flows, 0.25), 0.2, 1e-9);
}

TEST(FinanceIrr, LongSeries) {
    EXPECT_NEAR(*fiInternalRateOfReturn(yearlyFlows(), 0.1), 0.0811242425, 1e-7);
    EXPECT_NEAR(*fiInternalRateOfReturn(monthlyFlows(), 0.1 / 12), 0.0080779781, 1e-7);
    // From guess 0 (a first trial of 0.1 a month) the search leaves the monthly
    // series through -0.999, where its NPV is no longer finite: no rate.
    EXPECT_FALSE(fiInternalRateOfReturn(monthlyFlows(), 0));
}

// The searches side by side give each search's own result, bit for bit,
// with flows of the same or of different lengths, and with searches that
// find no rate or stop at different iterations.
TEST(FinanceIrr, PairGivesTheSingleResults) {
    const std::vector<std::vector<double>> cases{
        {-100, 60, 60},
        {-100, 230, -132},
        {-1000, 100, 100, 100, 100, 1100},
        {-100, 250, -157},
        {-100, 0, 0},
        {10, 20, 30},
        {-100, 50, 50},
        {-5000, 900, 950, -200, 7000},
        {},
        yearlyFlows(),
        monthlyFlows(),
    };
    for (const auto& a : cases)
        for (const auto& b : cases)
            for (const double guess : {0.0, 0.25, -2.0}) {
                SCOPED_TRACE(testing::PrintToString(a) + " / " + testing::PrintToString(b));
                std::optional<double> ra;
                std::optional<double> rb;
                fiInternalRateOfReturnPair(a, b, guess, ra, rb);
                const auto wa = fiInternalRateOfReturn(a, guess);
                const auto wb = fiInternalRateOfReturn(b, guess);
                ASSERT_EQ(ra.has_value(), wa.has_value());
                ASSERT_EQ(rb.has_value(), wb.has_value());
                if (wa) {
                    EXPECT_EQ(*ra, *wa);
                }
                if (wb) {
                    EXPECT_EQ(*rb, *wb);
                }
            }
}

// Many searches side by side give each search's own result, bit for bit: in
// groups of flows of mixed lengths (a sale at every year end, before and after
// tax), with searches that find no rate, empty flows, flows longer than a
// group pads, and fewer rate slots than flows.
TEST(FinanceIrr, ManyGiveTheSingleResults) {
    std::vector<std::vector<double>> cases{
        {-100, 60, 60},
        {-100, 230, -132},
        {-1000, 100, 100, 100, 100, 1100},
        {-100, 250, -157},
        {-100, 0, 0},
        {10, 20, 30},
        {-100, 50, 50},
        {-5000, 900, 950, -200, 7000},
        {},
        yearlyFlows(),
        monthlyFlows(),
        {-1, 1e300, -1e300, 1},
    };
    for (int n = 1; n <= 41; ++n) {  // sales at the end of years 1 to 41
        std::vector<double> before{-43000}, after{-43000};
        for (int i = 1; i <= n; ++i) {
            before.push_back(3312 + 97.5 * i);
            after.push_back(2900 + 81.25 * i - (i % 7 == 0 ? 4000 : 0));
        }
        before.back() += 60000 + 1500 * n;
        after.back() += 52000 + 1200 * n;
        cases.push_back(before);
        cases.push_back(after);
    }
    std::vector<std::span<const double>> flows(cases.begin(), cases.end());
    for (const double guess : {0.0, 0.25, -2.0})
        for (const std::size_t kept : {flows.size(), flows.size() - 3}) {
            std::vector<std::optional<double>> rates(kept, std::optional<double>(-7.0));
            fiInternalRateOfReturnMany(flows, guess, rates);
            for (std::size_t i = 0; i < kept; ++i) {
                SCOPED_TRACE(testing::PrintToString(cases[i]) + " guess " + std::to_string(guess));
                const auto want = fiInternalRateOfReturn(cases[i], guess);
                ASSERT_EQ(rates[i].has_value(), want.has_value());
                if (want) {
                    EXPECT_EQ(*rates[i], *want);
                }
            }
        }
}

// ---------------------------------------------------------------------------
// Modified internal rate of return

TEST(FinanceMirr, WorkedExampleAndZeroFlows) {
    EXPECT_NEAR(*fiModifiedIRR(std::vector<double>{-100, 60, 60}, 0.1, 0.12), 0.12783, 0.000005);
    // A flow of exactly 0 counts with the negative ones and adds nothing.
    EXPECT_NEAR(*fiModifiedIRR(std::vector<double>{-100, 0, 121}, 0.1, 0.1), 0.1, 1e-12);
    EXPECT_NEAR(*fiModifiedIRR(std::vector<double>{0, -100, 60, 60}, 0.1, 0.12),
                std::pow(127.2 / (100 / 1.1), 1.0 / 3) - 1, 1e-12);
    EXPECT_DOUBLE_EQ(*fiModifiedIRRN(std::vector<double>{-100, 60, 60, -1e6}, 3, 0.1, 0.12),
                     *fiModifiedIRR(std::vector<double>{-100, 60, 60}, 0.1, 0.12));
}

namespace {

// The modified rate straight from its definition, a std::pow per flow.
double mirrByDefinition(const std::vector<double>& flows, double financeRate, double reinvestRate) {
    double positive = 0;
    double negative = 0;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        if (flows[i] > 0)
            positive += flows[i] / std::pow(1 + reinvestRate, double(i + 1));
        else
            negative += flows[i] / std::pow(1 + financeRate, double(i + 1));
    }
    const double ratio = -positive * std::pow(1 + reinvestRate, double(flows.size())) / ((1 + financeRate) * negative);
    return std::pow(ratio, 1.0 / (double(flows.size()) - 1.0)) - 1.0;
}

}  // namespace

// The powers are kept between calls for a few rates: cycling through more
// rate pairs than are kept (one rate shared by two pairs, one pair with equal
// rates), over short and long flows (past the kept powers), every result is
// bit for bit the definition's.
TEST(FinanceMirr, KeptPowersGiveTheDefinitionsValue) {
    const double pairs[][2] = {{0.06, 0.08}, {0.05, 0.05}, {0.07, 0.08}, {0.06, 0.09}, {0.1, 0.12}, {0.04, 0.11}};
    for (int round = 0; round < 3; ++round)
        for (const auto& p : pairs)
            for (int n : {2, 5, 41, 64, 65, 90}) {
                std::vector<double> flows(std::size_t(n), 0.0);
                flows[0] = -100000;
                for (int i = 1; i < n; ++i)
                    flows[std::size_t(i)] = (i % 7 == 3 ? -2500.0 : 3100.0) + 17.25 * i;
                flows[std::size_t(n - 1)] += 150000;
                const auto got = fiModifiedIRR(flows, p[0], p[1]);
                ASSERT_TRUE(got.has_value());
                EXPECT_EQ(*got, mirrByDefinition(flows, p[0], p[1])) << "rates " << p[0] << " " << p[1] << " n " << n;
            }
}

TEST(FinanceMirr, NoValueCases) {
    const std::vector<double> flows{-100, 60, 60};
    EXPECT_FALSE(fiModifiedIRRN(flows, 1, 0.1, 0.12));  // N < 2
    EXPECT_FALSE(fiModifiedIRR({}, 0.1, 0.12));
    EXPECT_FALSE(fiModifiedIRR(std::vector<double>{10, 20, 30}, 0.1, 0.12));   // no negative flow
    EXPECT_FALSE(fiModifiedIRR(std::vector<double>{0, 20, 30}, 0.1, 0.12));    // a zero is no negative flow
    EXPECT_FALSE(fiModifiedIRR(std::vector<double>{-10, -20, 0}, 0.1, 0.12));  // no positive flow
    EXPECT_FALSE(fiModifiedIRR(flows, -1, 0.12));
    EXPECT_FALSE(fiModifiedIRR(flows, -1.5, 0.12));
    EXPECT_FALSE(fiModifiedIRR(flows, 0.1, -1));
    EXPECT_FALSE(fiModifiedIRR(std::vector<double>{-100, nan_, 60}, 0.1, 0.12));
    EXPECT_FALSE(fiModifiedIRR(std::vector<double>{-1e-300, 1e300}, 0.1, 0.12));  // overflows
}

// ---------------------------------------------------------------------------
// The reference table: the spreadsheet functions computed in high precision.

namespace {

// A row's arguments: scalars, and {a;b;...} lists with "v*k" runs.
struct Args {
    std::vector<std::vector<double>> items;
    double operator[](size_t i) const { return items.at(i).at(0); }
    int whole(size_t i) const { return int(std::lround((*this)[i])); }
    const std::vector<double>& list(size_t i) const { return items.at(i); }
};

Args parseArgs(const QString& text) {
    Args args;
    int i = 0;
    while (i < text.size()) {
        std::vector<double> item;
        if (text[i] == u'{') {
            const int close = text.indexOf(u'}', i);
            for (const QString& part : text.mid(i + 1, close - i - 1).split(u';')) {
                const QStringList run = part.split(u'*');
                const int count = run.size() == 2 ? run[1].toInt() : 1;
                item.insert(item.end(), size_t(count), run[0].toDouble());
            }
            i = close + 2;  // past "};"
        } else {
            int end = text.indexOf(u';', i);
            if (end < 0)
                end = int(text.size());
            item.push_back(text.mid(i, end - i).toDouble());
            i = end + 1;
        }
        args.items.push_back(item);
    }
    return args;
}

TfiPaymentTime timing(double type) { return type == 1 ? ptStartOfPeriod : ptEndOfPeriod; }

enum class Kind { Money, Rate };

// Money within 1e-6 of the unrounded reference and equal to it in cents; rates within 1e-6.
void expectReference(std::optional<double> ours, const QString& expected, Kind kind) {
    if (expected == u"error" || expected == u"none") {
        EXPECT_FALSE(ours.has_value()) << "ours: " << ours.value_or(0);
        return;
    }
    ASSERT_TRUE(ours.has_value()) << "no value; expected " << expected.toStdString();
    bool ok = false;
    const double reference = expected.toDouble(&ok);
    ASSERT_TRUE(ok) << expected.toStdString();
    EXPECT_NEAR(*ours, reference, 1e-6);
    if (kind == Kind::Money) {
        EXPECT_EQ(maRoundTo2(*ours), maRoundTo2(reference));
    }
}

struct Checked {
    int rows = 0;
    std::optional<double> ours;
    Kind kind = Kind::Money;
    bool singleRounding = false;  // one maRoundDollars at the end: checkable with the flag on
};

Checked evaluate(const QString& function, const Args& a) {
    Checked c;
    c.rows = 1;
    const auto cum = [](int n, int first, int last, double type, double rate, double pv) {
        return fiCumulativePrincipal(n, first, last, fqAnnual, timing(type), rate, pv);
    };
    const auto pay = [](int n, double type, double rate, double pv, double balance) {
        return fiPayment(n, fqAnnual, timing(type), rate, pv, balance);
    };
    if (function == u"PMT") {  // r; n; pv; fv; type
        c.ours = pay(a.whole(1), a[4], a[0], a[2], -a[3]);
        c.singleRounding = true;
    } else if (function == u"fiPayment") {  // n; type; r; pv; balance
        c.ours = pay(a.whole(0), a[1], a[2], a[3], a[4]);
        c.singleRounding = true;
    } else if (function == u"FV") {  // r; n; pmt; pv; type
        c.ours = fiFutureValue(a.whole(1), fqAnnual, timing(a[4]), a[0], a[2], a[3]);
        c.singleRounding = true;
    } else if (function == u"PPMT") {  // r; k; n; pv; 0; type
        EXPECT_EQ(a[4], 0.0);
        c.ours = cum(a.whole(2), a.whole(1), a.whole(1), a[5], a[0], a[3]);
    } else if (function == u"IPMT") {  // payment less principal
        EXPECT_EQ(a[4], 0.0);
        const auto principal = cum(a.whole(2), a.whole(1), a.whole(1), a[5], a[0], a[3]);
        if (principal)
            c.ours = pay(a.whole(2), a[5], a[0], a[3], 0) - *principal;
    } else if (function == u"CUMPRINC") {  // r; n; pv; first; last; type
        c.ours = cum(a.whole(1), a.whole(3), a.whole(4), a[5], a[0], a[2]);
    } else if (function == u"fiCumulativePrincipal") {  // n; first; last; type; r; pv
        c.ours = cum(a.whole(0), a.whole(1), a.whole(2), a[3], a[4], a[5]);
    } else if (function == u"CUMIPMT") {  // payments less principal
        const auto principal = cum(a.whole(1), a.whole(3), a.whole(4), a[5], a[0], a[2]);
        if (principal)
            c.ours = (a.whole(4) - a.whole(3) + 1) * pay(a.whole(1), a[5], a[0], a[2], 0) - *principal;
    } else if (function == u"NPV") {  // r; {v1..vn}: ours with a flow of 0 at time 0
        std::vector<double> flows{0.0};
        flows.insert(flows.end(), a.list(1).begin(), a.list(1).end());
        c.ours = fiNetPresentValue(flows, a[0]);
    } else if (function == u"fiNetPresentValue") {  // {c0..}; r
        c.ours = fiNetPresentValue(a.list(0), a[1]);
    } else if (function == u"IRR" || function == u"fiInternalRateOfReturn") {  // {..}; guess
        c.ours = fiInternalRateOfReturn(a.list(0), a[1]);
        c.kind = Kind::Rate;
    } else if (function == u"MIRR") {  // {..}; finance; reinvest
        c.ours = fiModifiedIRR(a.list(0), a[1], a[2]);
        c.kind = Kind::Rate;
    } else {
        ADD_FAILURE() << "unknown function " << function.toStdString();
        c.rows = 0;
    }
    return c;
}

}  // namespace

TEST(FinanceReference, EveryRowOfTheTable) {
    const auto rows = readReferenceCsv(QStringLiteral("finance_reference.csv"));
    ASSERT_GT(rows.size(), 100u);
    QHash<QString, int> checked;
    for (const CsvRow& row : rows) {
        if (row["note"].startsWith(u"differs:"))
            continue;  // recorded; our rule is the fi row after it
        SCOPED_TRACE(testing::Message() << "line " << row.line << ": " << row["function"].toStdString() << "("
                                        << row["arguments"].toStdString() << ") = " << row["expected"].toStdString());
        const Args args = parseArgs(row["arguments"]);
        const Checked c = evaluate(row["function"], args);
        expectReference(c.ours, row["expected"], c.kind);
        if (c.singleRounding && c.ours && row["expected"] != u"error") {
            RoundDollarsScope on(true);
            const Checked rounded = evaluate(row["function"], args);
            EXPECT_EQ(*rounded.ours, std::nearbyint(row["expected"].toDouble()));
        }
        checked[row["function"]] += c.rows;
    }
    for (const char* f : {"PMT", "IPMT", "PPMT", "CUMPRINC", "CUMIPMT", "NPV", "IRR", "MIRR", "FV", "fiPayment",
                          "fiCumulativePrincipal", "fiNetPresentValue", "fiInternalRateOfReturn"})
        EXPECT_GT(checked.value(QString::fromLatin1(f)), 0) << f;
}
