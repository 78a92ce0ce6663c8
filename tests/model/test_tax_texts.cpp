// The tax and cash-on-cash texts and the tax figures of one year.
#include "model/tax_texts.h"

#include "model/data_rec.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <gtest/gtest.h>

// The switch from savings to liability lies just above zero: a tax of exactly 0 still reads as
// savings, while 0.01 already reads as a liability. The three functions differ only in their
// leading sign, and must agree on that limit.
TEST(TaxTexts, TaxAndCashOnCashLabels) {
    const struct {
        double tax;
        const char *signedText, *total, *plain;
    } rows[] = {{0, "+ Tax Savings", "= Tax Savings", "Tax Savings"},
                {-10, "+ Tax Savings", "= Tax Savings", "Tax Savings"},
                {0.01, "- Tax Liability", "= Tax Liability", "Tax Liability"}};
    for (const auto& r : rows) {
        EXPECT_EQ(GetTaxLabelSigned(r.tax), QString::fromLatin1(r.signedText));
        EXPECT_EQ(GetTaxLabelTotal(r.tax), QString::fromLatin1(r.total));
        EXPECT_EQ(GetTaxLabel(r.tax), QString::fromLatin1(r.plain));
    }

    EXPECT_EQ(GetCashOnCashLabel(TcfAnalType::cfPurchase), QStringLiteral("Cash on Cash"));
    EXPECT_EQ(GetCashOnCashLabel(TcfAnalType::cfPortfolio), QStringLiteral("Cash on Original Cash"));
}

TEST(TaxTexts, TaxFiguresByInvestorStatus) {
    TProperty prop;
    prop.DR.cfInvestorTaxPct = 28;
    TYearArrObj yar;
    // All amounts go in at this one index, so a figure taken from another year would not match.
    const int y = 3;
    yar.cfNOIArrYear[y] = 1000;
    // Interest is added over the mortgages: 300 + 50 gives the 350 expected in MtgInterest.
    yar.MYArr[1].MtgInterestArrYear[y] = 300;
    yar.MYArr[2].MtgInterestArrYear[y] = 50;
    yar.cfAllMtgPointsCostRecoveryArrYear[y] = 7;
    yar.cfCostRecImprovPersonalCapAddArrYear[y] = 400;
    yar.cfRETaxableIncomeArrYear[y] = -100;
    yar.cfRETaxableIncomeMin0ArrYear[y] = 0;
    yar.cfPassiveLossesAllowedArrYear[y] = 60;
    yar.cfSuspendedLossesAllowedArrYear[y] = 40;
    yar.cfAdjustedRETaxableIncomeArrYear[y] = -20;
    yar.cfTaxLiabilitySavingsArrYear[y] = -28;
    // Only the status changes between rows. A passive investor loses the 60 of allowed passive
    // losses, an active one keeps every figure, and a professional gets 0 for both losses, the
    // adjusted income and the tax percentage.
    const struct {
        TInvestorStatus status;
        double passive, suspended, adjusted, pct;
    } rows[] = {{TInvestorStatus::PassiveInvestor, 0, 40, -20, 28},
                {TInvestorStatus::ActiveInvestor, 60, 40, -20, 28},
                {TInvestorStatus::RealEstateProfessional, 0, 0, 0, 0}};
    for (const auto& r : rows) {
        prop.DR.cfInvestorStatus = r.status;
        TTaxCalculationsRec t;
        t.NOI = 99999;  // cleared first
        FillTaxCalculationsRec(y, prop, yar, t);
        EXPECT_EQ(t.NOI, 1000);
        EXPECT_EQ(t.MtgInterest, 350);
        EXPECT_EQ(t.PointsAmortization, 7);
        EXPECT_EQ(t.CostRecovery, 400);
        EXPECT_EQ(t.TaxableIncome, -100);
        EXPECT_EQ(t.TaxableIncomeMin0, 0);
        // This stays -28 even for the professional, whose percentage is 0, so it comes from the
        // year's array and not from the percentage in the record.
        EXPECT_EQ(t.TaxLiabilitySavings, -28);
        EXPECT_EQ(t.PassiveLossesAllowed, r.passive);
        EXPECT_EQ(t.SuspendedLossesAllowed, r.suspended);
        EXPECT_EQ(t.AdjustedRETaxableIncome, r.adjusted);
        EXPECT_EQ(t.InvestorTaxPct, r.pct);
    }
}
