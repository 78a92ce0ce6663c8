// The balance estimate and the remaining term of an owner's existing loan,
// against the closed form of a level-payment loan computed here apart from
// the financial routines.
#include "common/time/dates.h"
#include "model/seller_mortgage.h"
#include "tests/model/model_test_support.h"

#include <QDate>

#include <cmath>

namespace {

class SellerMortgageTest : public ModelTest {};

double day(int y, int m, int d) { return tdEncodeSerial(QDate(y, m, d)); }

// The balance after k monthly payments: P (1 + r)^k - A ((1 + r)^k - 1) / r
// with the level payment A = P r / (1 - (1 + r)^-n).
double closedFormBalance(double principal, double yearlyPct, int n, int k) {
    const double r = yearlyPct / 1200.0;
    const double payment = principal * r / (1 - std::pow(1 + r, -n));
    const double g = std::pow(1 + r, k);
    return principal * g - payment * (g - 1) / r;
}

TEST_F(SellerMortgageTest, BalanceAfterTwoYearsOfPayments) {
    const double today = day(2024, 3, 1);
    // 731 days: 24 whole months.
    const double expected = closedFormBalance(200000, 6, 360, 24);
    EXPECT_NEAR(200000 - expected, 5063.53, 0.005);
    const auto balance = EstimateSellerLoanBalance(250000, 50000, 6, 30, day(2022, 3, 1), today);
    ASSERT_TRUE(balance);
    EXPECT_DOUBLE_EQ(*balance, std::nearbyint(expected));
    EXPECT_DOUBLE_EQ(*balance, 194936);
}

TEST_F(SellerMortgageTest, BalanceAtTheEdges) {
    const double today = day(2024, 3, 1);
    struct Case {
        const char* what;
        double amortYears;
        double purchaseDate;
        std::optional<double> balance;
    } cases[] = {
        {"bought after today: nothing repaid", 30, day(2025, 1, 1), 200000},
        {"bought today", 30, today, 200000},
        {"bought 40 years ago, past the last payment", 30, day(1984, 3, 1), 0},
        {"a fraction of a year is dropped: 10.9 years pays as 10", 10.9, day(2014, 3, 10),
         std::nearbyint(closedFormBalance(200000, 6, 120, 119))},
        {"under one whole year of amortisation", 0.5, day(2022, 3, 1), std::nullopt},
        {"no amortisation", 0, day(2022, 3, 1), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = EstimateSellerLoanBalance(250000, 50000, 6, c.amortYears, c.purchaseDate, today);
        ASSERT_EQ(got.has_value(), c.balance.has_value()) << c.what;
        if (c.balance) {
            EXPECT_DOUBLE_EQ(*got, *c.balance) << c.what;
            EXPECT_FALSE(std::signbit(*got)) << c.what;
        }
    }
    // At a zero rate the principal falls in equal steps: 24 of 360.
    EXPECT_DOUBLE_EQ(*EstimateSellerLoanBalance(250000, 50000, 0, 30, day(2022, 3, 1), today),
                     std::nearbyint(200000 - 24 * 200000.0 / 360));
}

TEST_F(SellerMortgageTest, RemainingTerm) {
    const double today = day(2024, 3, 1);
    // 10.5 years back by the day count of the date arithmetic (years of 365 days).
    EXPECT_NEAR(SellerMtgRemainingTerm(30, today - 10 * 365 - 6 * 30.5, today), 19.5, 0.01);
    EXPECT_NEAR(SellerMtgRemainingTerm(30, day(2013, 9, 1), today), 19.5, 0.01);
    EXPECT_DOUBLE_EQ(SellerMtgRemainingTerm(30, day(1989, 3, 1), today), 0);   // older than its amortisation
    EXPECT_DOUBLE_EQ(SellerMtgRemainingTerm(30, day(2026, 3, 1), today), 30);  // dated after today
    EXPECT_DOUBLE_EQ(SellerMtgRemainingTerm(0, day(2020, 3, 1), today), 0);
}

}  // namespace
