// The fix-and-flip calculation and its result rows on properties built in
// code: the worked purchase-hold-sale example against a closed-form reference
// computed here, the loan kinds, the zero divisors, the invalid modes, and the
// rows' texts, order, numbering, signs and co-owners.
#include "analysis/core/fixflip_calc.h"
#include "analysis/core/fixflip_rows.h"

#include "common/text/string_list.h"
#include "model/calc_entry.h"
#include "model/data_rec.h"
#include "model/result_arrays.h"
#include "model/returns.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "tests/analysis/core/fixflip_worked_example.h"
#include "tests/analysis/core/page_fixtures.h"

#include <cmath>

namespace {

using Mode = TcfAnnualMonthlyPctPurchasePrice;

// Each call starts from a new record, so a test can compute several properties, or the same one
// twice, and compare the results without one run leaving figures in the next.
TffCalcRec calc(const TProperty& p) {
    TffCalcRec r;
    CalcFixFlipRec(p, r);
    return r;
}

// Matches the whole description, including the leading space and the sign, so " = Hold Costs" and
// " - Hold Costs" are different rows. Where a text occurs twice, as " After Repair Value" does,
// the first row wins. The pointer leads into the caller's vector: with a temporary vector it may
// be used only within the same full expression. It is null when no row matches, which the cash
// purchase test relies on.
const TFixFlipRow* rowOf(const std::vector<TFixFlipRow>& rows, const QString& description) {
    for (const TFixFlipRow& row : rows)
        if (row.description == description)
            return &row;
    return nullptr;
}

class FixFlipCalcTest : public PageTest {};

TEST_F(FixFlipCalcTest, WorkedExampleMatchesAClosedFormReference) {
    const TffCalcRec r = calc(FixFlipWorkedExample());

    // The reference, from the textbook formulas rather than the model's schedule.
    const double i = 0.06 / 12, L = 160000;
    // The annuity payment: 160,000 at 0.5 % a month over 360 months gives 959.28.
    const double pmt = L * i / (1 - std::pow(1 + i, -360));
    // The loan grown by six months of interest, less the six payments grown by the interest on
    // each. In numbers, about 164,860.40 - 5,828.11 = 159,032.29.
    const double balance6 = L * std::pow(1 + i, 6) - pmt * (std::pow(1 + i, 6) - 1) / i;
    // Six months of taxes (1,500) and of insurance (600) plus six loan payments (5,755.69) make
    // 7,855.69.
    const double hold = 1500 + 600 + 6 * pmt;
    // Down payment, closing costs, one point on 160,000 and the rehab: 64,600 of the buyer's own
    // money.
    const double ii = 40000 + 3000 + 1600 + 20000;
    // The sale has to return the initial investment as well as the payoff, the hold costs and the
    // sale costs, so what is left is profit: 260,000 - 159,032.29 - 64,600 - 7,855.69 - 18,600 =
    // 9,912.03.
    const double proceeds = 260000 - balance6 - ii - hold - 18600;

    EXPECT_DOUBLE_EQ(r.EstimatedPropertyTax, 1500);
    EXPECT_EQ(r.TaxNotes, QStringLiteral("6 months at 1.5% of Purchase Price"));
    EXPECT_DOUBLE_EQ(r.EstimatedInsurance, 600);
    EXPECT_EQ(r.InsuranceNotes, QStringLiteral("6 x $100  (Months x Monthly Dollars)"));
    EXPECT_DOUBLE_EQ(r.RECommissionOnSale, 15600);
    EXPECT_EQ(r.RECommissionNotes, QStringLiteral(" 6.0% x $260,000"));

    const TffLoanRec& loan = r.LoanRecArr[1];
    EXPECT_NEAR(loan.MonthlyPAndI, pmt, 1e-6);
    // The monthly figures describe the first payment: 160,000 x 0.005 = 800 of interest, which
    // leaves 159.28 of the 959.28 for principal. Later months split differently, so six times
    // these figures is not the hold's interest or principal.
    EXPECT_NEAR(loan.MonthlyInterest, 800, 1e-6);
    EXPECT_NEAR(loan.MonthlyPAndI, 959.28, 0.005);
    EXPECT_NEAR(r.TotalHoldCosts, hold, 1e-6);
    EXPECT_NEAR(r.TotalHoldCosts, 7855.69, 0.005);
    EXPECT_DOUBLE_EQ(r.InitialInvestment, ii);
    EXPECT_DOUBLE_EQ(r.InitialInvestment, 64600);
    EXPECT_DOUBLE_EQ(r.SaleCosts, 18600);
    // The payoff is the balance after all six payments, not the loan less one month's principal.
    EXPECT_NEAR(loan.LoanPayoff, balance6, 1e-6);
    EXPECT_NEAR(loan.LoanPayoff, 159032.29, 0.005);
    EXPECT_NEAR(r.TotalLoanPayoff, 159032.29, 0.005);
    EXPECT_NEAR(r.SaleProceeds, proceeds, 1e-6);
    EXPECT_NEAR(r.SaleProceeds, 9912.03, 0.005);
    // 9,912.03 / 64,600 x 100 = 15.34. The hold is half a year, and the rate is not scaled up to a
    // full one.
    EXPECT_NEAR(r.CashOnCashReturnRate, 15.34, 0.005);
    EXPECT_DOUBLE_EQ(loan.LoanLTV, 80);
    EXPECT_DOUBLE_EQ(r.TotalLTV, 80);
    EXPECT_EQ(loan.LoanAmortMonths, 360);
    // The 360 months belong to the single loan; the field of the totals is expected to stay 0 and
    // not to repeat or add up the loans' terms.
    EXPECT_EQ(r.TotalLoanAmortMonths, 0);
    EXPECT_EQ(r.ReturnDesc, QStringLiteral("($9,912 / $64,600) * 100;  (Net Profit / Purchase Costs)"));
    EXPECT_TRUE(msgs().texts().isEmpty());

    const auto rows = FixFlipRows(FixFlipWorkedExample());
    // A fatal check, because the next line dereferences the pointer: a renamed row then ends the
    // test with a message rather than a crash.
    ASSERT_NE(rowOf(rows, " = Net Proceeds from Sale"), nullptr);
    EXPECT_EQ(rowOf(rows, " = Net Proceeds from Sale")->data, QStringLiteral("=$9,912"));
    EXPECT_EQ(rowOf(rows, " Percent Return on Investment")->data, QStringLiteral(" 15.3 %"));
    EXPECT_EQ(rowOf(rows, " - Loan Payoff")->data, QStringLiteral("-$159,032"));
    EXPECT_EQ(rowOf(rows, " + R.E. Commission on Sale")->notes, QStringLiteral(" 6.0% x $260,000"));
}

TEST_F(FixFlipCalcTest, AnInterestOnlyLoanPaysInterestAndOwesItsWholeAmount) {
    TProperty p = FixFlipWorkedExample();
    TMortgage& m = p.DR.cfMtgArr[1];
    m.MtgType = TcfMtgType::FixedInterestOnly;
    // Mortgage 1's loan follows from the price less its down payment, so the amount is set through
    // the down payment: 200,000 - 100,000. At 6 % a year that costs 500 a month, and 3,000 over
    // the six months held.
    m.MtgDownPmtDollar = 100000;  // a loan of 100,000
    m.MtgPointsPct = 0;
    const TffCalcRec r = calc(p);
    EXPECT_DOUBLE_EQ(r.LoanRecArr[1].LoanAmount, 100000);
    EXPECT_DOUBLE_EQ(r.LoanRecArr[1].MonthlyInterest, 500);
    EXPECT_DOUBLE_EQ(r.LoanRecArr[1].MonthlyPrincipal, 0);
    EXPECT_DOUBLE_EQ(r.LoanRecArr[1].LoanPayoff, 100000);
    EXPECT_DOUBLE_EQ(r.TotalPAndI, 3000);
}

// The examples of loans held inside their interest-only months: the first
// payment, the hold's payments and the payoff are the loan's own schedule's
// (before, the sheet amortized them from month 1: 1,518.79, 12,150.35 and
// 210,775.57; 1,123 a month and 176,786).
TEST_F(FixFlipCalcTest, InterestOnlyMonthsAndInterestOnlyArmsOnTheSheet) {
    // The inputs come first, then the expected first payment, the sum of the hold's payments and
    // the payoff, and last the two row texts, which show the same amounts in whole dollars with
    // their signs.
    struct Case {
        const char* name;
        TcfMtgType type;
        bool rounding;
        double price, loan, rate;
        int ioMonths, hold;
        double payment, payments, payoff;
        const char* paymentsRow;
        const char* payoffRow;
    };
    // Worked by hand: 212,000 x 7.75 % / 12 = 1,369.17 a month, eight times that is 10,953.33;
    // 177,600 x 6.5 % / 12 = 962 a month, five times that is 4,810. Nothing is repaid in either
    // hold, so the payoff is the whole loan.
    const Case cases[] = {
        {"fixed, interest only first", TcfMtgType::FixedInterestOnlyFirst, false, 265000, 212000, 7.75, 24, 8,
         1369.1666666667, 10953.3333333333, 212000, "+$10,953", "-$212,000"},
        {"interest-only ARM", TcfMtgType::ArmInterestOnly, true, 222000, 177600, 6.5, 0, 5, 962, 4810, 177600,
         "+$4,810", "-$177,600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProperty p = FixFlipWorkedExample();
        p.DR.cfRoundDollars = c.rounding;
        p.DR.cfAcquirePrice = c.price;
        p.DR.ffEstHoldMonths = c.hold;
        TMortgage& m = p.DR.cfMtgArr[1];
        m.MtgType = c.type;
        m.MtgDownPmtDollar = c.price - c.loan;
        m.MtgPointsPct = 0;
        m.MtgAmortPeriod = 30;
        m.MtgTerm = 30;
        // In the fixed case the 24 months outlast the hold of 8, so no amortizing payment falls
        // within it. The ARM case passes 0 here: its type alone makes it interest only.
        m.MtgInterestOnlyMonths = c.ioMonths;
        if (c.type == TcfMtgType::ArmInterestOnly) {
            m.MtgInterest = 0;  // the ARM runs at its index and margin
            m.MtgArmIndex = 4;
            m.MtgArmMargin = 2.5;
        } else {
            m.MtgInterest = c.rate;
        }
        const TffCalcRec r = calc(p);
        const TffLoanRec& l = r.LoanRecArr[1];
        // For the ARM the expected 6.5 can come only from the index of 4 plus the margin of 2.5,
        // since its own interest field was set to 0.
        EXPECT_DOUBLE_EQ(l.LoanInterestRate, c.rate);
        EXPECT_NEAR(l.MonthlyPAndI, c.payment, 1e-6);
        // Interest equal to the full payment is what tells these loans from amortizing ones; the
        // principal of 0 on the next line is the other half of the same split.
        EXPECT_NEAR(l.MonthlyInterest, c.payment, 1e-6);
        EXPECT_DOUBLE_EQ(l.MonthlyPrincipal, 0);
        EXPECT_NEAR(r.TotalPAndI, c.payments, 1e-6);
        EXPECT_NEAR(l.LoanPayoff, c.payoff, 1e-6);
        const auto rows = FixFlipRows(p);
        EXPECT_EQ(rowOf(rows, " + Loan Payments")->data, QLatin1String(c.paymentsRow));
        EXPECT_EQ(rowOf(rows, " - Loan Payoff")->data, QLatin1String(c.payoffRow));
    }
}

// Every loan type, both mortgages: the hold's payments, principal, interest
// and payoff are those of the projection's own month schedule of the loan,
// month by month over the hold (extra payments included).
TEST_F(FixFlipCalcTest, EveryLoanTypeHoldsOnTheProjectionsOwnSchedule) {
    using T = TcfMtgType;
    const T types[] = {T::FixedFullyAmortized, T::FixedInterestOnly,        T::FixedInterestToAccrue,
                       T::FixedInterestOnlyFirst, T::ArmFullyAmortized,     T::ArmInterestOnly,
                       T::InterimArmFixedFirst,   T::InterimArmInterestOnlyFirst, T::HardMoney};
    // Nine types on either mortgage, with and without an extra payment: 36 combinations. Each
    // builds its own bundle, so no loan setting or calculated array survives into the next one.
    for (int n = 1; n <= 2; ++n)
        for (T type : types)
            for (double extra : {0.0, 250.0}) {
                SCOPED_TRACE(testing::Message() << "mortgage " << n << ", type " << int(type) << ", extra " << extra);
                PropBundle b(FixFlipWorkedExample());
                TcfDataRec& dr = b.prop.DR;
                dr.cfRoundDollars = true;
                dr.ffEstHoldMonths = 9;
                TMortgage& m = dr.cfMtgArr[n];
                if (n == 2) {
                    // The copy is taken before mortgage 1 is changed and before the tested type is
                    // set, so mortgage 1 keeps the example's terms while mortgage 2 gets the
                    // settings below. The copy also brings mortgage 1's number and down payment
                    // along, which is why both are replaced. The loans come to 130,000 and 30,000,
                    // together the example's 160,000.
                    m = dr.cfMtgArr[1];
                    m.MtgNum = 2;
                    m.MtgDownPmtDollar = 0;
                    m.MtgLoanAmountNotInclude = 30000;
                    dr.cfMtgArr[1].MtgDownPmtDollar = 70000;
                }
                m.MtgType = type;
                m.MtgInterestOnlyMonths = 24;
                m.MtgExtraPayment = extra;
                m.MtgArmIndex = 4;
                m.MtgArmMargin = 2.5;
                m.MtgArmAdjMonth1 = 4;  // a rate change within the hold
                m.MtgArmAdjPct1 = 1;
                // A term of five years still ends well after the nine months held, so the schedule
                // does not reach its end within the hold.
                m.MtgTerm = 5;
                // Stops here if the model does not accept the combination; comparing two
                // calculations of a rejected loan would prove nothing.
                ASSERT_TRUE(MtgDataValidNoMsg(n, dr));
                // The month arrays read below are filled by this call, so it has to come before
                // the comparison. The sheet's record is then computed from the property alone,
                // which gives two results to hold against each other.
                CalcAO(b.ao);
                const TffCalcRec r = calc(b.prop);
                const TMtgMonthArrRec& a = b.ar->MMArr[n];
                // The totals are of both loans (with mortgage 2, mortgage 1 holds 130,000).
                double payments = 0, principal = 0, interest = 0;
                for (int j = 1; j <= 2; ++j)
                    for (int k = 1; k <= 9; ++k) {
                        const TMtgMonthArrRec& l = b.ar->MMArr[j];
                        // The sheet's loan payments leave out the monthly mortgage insurance,
                        // while the projection's debt service contains it, so it is taken off
                        // here. Extra payments count as principal, as the next line shows.
                        payments += l.MtgDebtSvcArrMonth[k] - l.MtgPMIMonthlyDollarsArrMonth[k];
                        principal += l.MtgPrincipalArrMonth[k] + l.MtgExtraPaymentArrMonth[k];
                        interest += l.MtgInterestArrMonth[k];
                    }
                const TffLoanRec& l = r.LoanRecArr[n];
                // The record's monthly figures are those of month 1 of the schedule. With the rate
                // change set within the hold they cannot stand for all nine months, so the totals
                // are checked against the month by month sums instead.
                EXPECT_NEAR(l.MonthlyInterest, a.MtgInterestArrMonth[1], 1e-6);
                EXPECT_NEAR(l.MonthlyPrincipal, a.MtgPrincipalArrMonth[1] + a.MtgExtraPaymentArrMonth[1], 1e-6);
                EXPECT_NEAR(r.TotalPAndI, payments, 1e-6);
                EXPECT_NEAR(r.TotalPrincipal, principal, 1e-6);
                EXPECT_NEAR(r.TotalInterest, interest, 1e-6);
                // The payoff is the balance at the end of the last month held. The line after
                // checks the sum of both loans against the projection's own combined balance.
                EXPECT_NEAR(l.LoanPayoff, a.MtgLoanBalanceArrEndMonth[9], 1e-6);
                EXPECT_NEAR(r.TotalLoanPayoff, b.ar->cfAllMtgLoanBalanceArrEndMonth[9], 1e-6);
            }
}

// A hold of a fraction of a month pays that fraction of the month after the
// whole ones, on the loan's own schedule; the sale pays off the balance after
// the whole months. Before, the fraction was dropped: 6,712, 4,335 and 11,872
// on the rows of the first three cases.
TEST_F(FixFlipCalcTest, AFractionalHoldPaysItsFractionOfTheNextMonth) {
    using T = TcfMtgType;
    // Two fields can switch a check off: payments of 0 skips the fixed amount, and a null
    // paymentsRow skips the row text. The comparison with the projection's schedule runs for every
    // case.
    struct Case {
        const char* name;
        T type;
        double hold, extra;
        int ioMonths;
        double payments;  // 0: checked against the projection's schedule only
        const char* paymentsRow;
    };
    // Interest only makes the fraction easy to follow: 153,000 x 8.5 % / 12 = 1,083.75, and 4.5 of
    // those are 4,876.875. The third case holds past its six interest-only months, so its payments
    // are not all alike and no single product gives the sum. Half a month has no whole month at
    // all, and a hold of exactly 5 has no fraction.
    const Case cases[] = {
        {"fixed 8 % 30/30 of 182,940", T::FixedFullyAmortized, 5.5, 0, 0, 7382.92, "+$7,383"},
        {"interest only, 153,000 at 8.5 %", T::FixedInterestOnly, 4.5, 0, 0, 4876.875, "+$4,877"},
        {"interest only first, an extra payment", T::FixedInterestOnlyFirst, 9.5, 250, 6, 0, nullptr},
        {"half a month", T::FixedFullyAmortized, 0.5, 0, 0, 671.17, "+$671"},
        {"whole months", T::FixedFullyAmortized, 5, 0, 0, 6711.74, "+$6,712"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Price 170,000 with 10 % down: a base loan of 153,000; with 2 points
        // (3,060), 1,880 of closing costs and the rehab of 25,000 financed, the
        // loan is 182,940.
        PropBundle b(FixFlipWorkedExample());
        TcfDataRec& dr = b.prop.DR;
        dr.cfAcquirePrice = 170000;
        dr.cfMarketPrice = 240000;
        dr.ffEstHoldMonths = c.hold;
        dr.ffRehabRecArr[1] = {QStringLiteral("Rehab"), 25000};
        // The rehab is entered as a row and as a total, and the two have to agree. The loan
        // further down finances the same 25,000, so in the amortized cases none of it is paid in
        // cash.
        dr.ffRehabTotal = 25000;
        dr.ffTaxesType = Mode::FixFlipTaxesAsAnnualPctOfPurchasePrice;
        dr.ffTaxesValue = 1.2;
        dr.ffInsuranceValue = 90;
        dr.ffTitleEscrowSaleFeesTotal = 1500;
        dr.ffMarketingExpensesTotal = 0;
        dr.ffRECommissionPct = 5;
        TMortgage& m = dr.cfMtgArr[1];
        m.MtgType = c.type;
        m.MtgDownPmtDollar = 17000;
        m.MtgInterest = 8;
        m.MtgAmortPeriod = 30;
        m.MtgTerm = 30;
        m.MtgClosingCostsDollar = 1880;
        m.MtgClosingCostsInclude = true;
        m.MtgPointsPct = 2;
        m.MtgPointsInclude = true;
        m.MtgFinancedRehabCosts = 25000;
        m.MtgExtraPayment = c.extra;
        m.MtgInterestOnlyMonths = c.ioMonths;
        // With points, closing costs and rehab no longer financed, the loan falls back from
        // 182,940 to the base of 153,000 that the second case's figures are worked on.
        if (c.type == T::FixedInterestOnly) {
            m.MtgInterest = 8.5;
            m.MtgClosingCostsInclude = false;
            m.MtgPointsInclude = false;
            m.MtgFinancedRehabCosts = 0;
        }
        ASSERT_TRUE(MtgDataValidNoMsg(1, dr));
        CalcAO(b.ao);
        const TffCalcRec r = calc(b.prop);
        const TffLoanRec& l = r.LoanRecArr[1];
        // Checked first and fatally, since every figure after it depends on the amount borrowed:
        // 153,000 + 3,060 + 1,880 + 25,000 = 182,940.
        ASSERT_DOUBLE_EQ(l.LoanAmount, c.type == T::FixedInterestOnly ? 153000 : 182940);

        // The reference: the projection's months 1 to the whole hold and the
        // fraction of the month after.
        const TMtgMonthArrRec& a = b.ar->MMArr[1];
        // The conversion cuts toward zero: 5.5 gives 5 and 0.5, half a month gives 0 and 0.5, and
        // 5 gives 5 and 0.
        const int whole = int(c.hold);
        const double fraction = c.hold - whole;
        double payments = 0, principal = 0, interest = 0;
        // The loop goes one month past the whole ones and weights that month by the fraction. For
        // a whole hold the weight is 0 and the extra month adds nothing; for half a month only
        // half of month 1 is counted.
        for (int k = 1; k <= whole + 1; ++k) {
            const double share = k <= whole ? 1.0 : fraction;
            payments += share * a.MtgDebtSvcArrMonth[k];
            principal += share * (a.MtgPrincipalArrMonth[k] + a.MtgExtraPaymentArrMonth[k]);
            interest += share * a.MtgInterestArrMonth[k];
        }
        EXPECT_NEAR(r.TotalPAndI, payments, 1e-6);
        EXPECT_NEAR(r.TotalPrincipal, principal, 1e-6);
        EXPECT_NEAR(r.TotalInterest, interest, 1e-6);
        // The fraction has to apply to principal and interest alike, or the two would no longer
        // add up to the payments.
        EXPECT_NEAR(r.TotalPrincipal + r.TotalInterest, r.TotalPAndI, 1e-6);
        if (c.payments > 0) {
            EXPECT_NEAR(r.TotalPAndI, c.payments, 0.005);
        }
        // Part of a month costs a share of the payment but does not lower the balance. With no
        // whole month completed there is no month end to read, so the payoff is the full loan.
        const double balance = whole > 0 ? a.MtgLoanBalanceArrEndMonth[whole] : l.LoanAmount;
        EXPECT_NEAR(l.LoanPayoff, balance, 1e-6);
        // The taxes and the insurance count the whole hold as well.
        EXPECT_NEAR(r.EstimatedPropertyTax, c.hold * 170, 1e-6);
        EXPECT_NEAR(r.EstimatedInsurance, c.hold * 90, 1e-6);
        // Taxes are 170,000 x 1.2 % / 12 = 170 a month and insurance is 90, hence 260 a month; at
        // 5.5 months that is 1,430 before the loan payments.
        EXPECT_NEAR(r.TotalHoldCosts, c.hold * 260 + payments, 1e-6);
        // The 13,500 are the sale costs: 5 % commission on 240,000 is 12,000, plus 1,500 of title
        // and escrow fees, with no marketing.
        EXPECT_NEAR(r.SaleProceeds, 240000 - balance - r.InitialInvestment - r.TotalHoldCosts - 13500, 1e-6);
        if (c.paymentsRow) {
            EXPECT_EQ(rowOf(FixFlipRows(b.prop), " + Loan Payments")->data, QLatin1String(c.paymentsRow));
        }
    }

    // The first case by hand: the payment of 182,940 at 8 % over 30 years,
    // the balance after five of them, and what the sale leaves.
    const double i = 0.08 / 12, L = 182940;
    const double pmt = L * i / (1 - std::pow(1 + i, -360));
    const double balance5 = L * std::pow(1 + i, 5) - pmt * (std::pow(1 + i, 5) - 1) / i;
    EXPECT_NEAR(pmt, 1342.35, 0.005);
    EXPECT_NEAR(5.5 * pmt, 7382.92, 0.005);
    // The same property as the first case, built without a bundle and without running the
    // projection, so the closed formulas above are the only reference. Loan type, amortization
    // period and tax mode stay as the worked example has them.
    TProperty p = FixFlipWorkedExample();
    TcfDataRec& dr = p.DR;
    dr.cfAcquirePrice = 170000;
    dr.cfMarketPrice = 240000;
    dr.ffEstHoldMonths = 5.5;
    dr.ffRehabRecArr[1] = {QStringLiteral("Rehab"), 25000};
    dr.ffRehabTotal = 25000;
    dr.ffTaxesValue = 1.2;
    dr.ffInsuranceValue = 90;
    dr.ffTitleEscrowSaleFeesTotal = 1500;
    dr.ffMarketingExpensesTotal = 0;
    dr.ffRECommissionPct = 5;
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgDownPmtDollar = 17000;
    m.MtgInterest = 8;
    m.MtgClosingCostsDollar = 1880;
    m.MtgClosingCostsInclude = true;
    m.MtgPointsPct = 2;
    m.MtgPointsInclude = true;
    m.MtgFinancedRehabCosts = 25000;
    const TffCalcRec r = calc(p);
    // In numbers: 240,000 - 182,318.02 - 17,000 - (1,430 + 7,382.92) - 13,500 = 18,369.06. The
    // 17,000 down payment is the whole investment because the loan finances the closing costs, the
    // points and the rehab.
    const double proceeds = 240000 - balance5 - 17000 - (5.5 * 260 + 5.5 * pmt) - 13500;
    EXPECT_DOUBLE_EQ(r.InitialInvestment, 17000);
    EXPECT_NEAR(r.TotalLoanPayoff, balance5, 1e-6);
    EXPECT_NEAR(r.SaleProceeds, proceeds, 1e-6);
    // 18,369.06 / 17,000 is about 108.05 %, which the row shows as 108.1 %.
    EXPECT_NEAR(r.CashOnCashReturnRate, proceeds / 17000 * 100, 1e-9);
    const auto rows = FixFlipRows(p);
    EXPECT_NEAR(proceeds, 18369.06, 0.005);
    EXPECT_EQ(rowOf(rows, " - Loan Payoff")->data, QStringLiteral("-$182,318"));
    EXPECT_EQ(rowOf(rows, " + Loan Payments")->data, QStringLiteral("+$7,383"));
    EXPECT_EQ(rowOf(rows, " = Net Proceeds from Sale")->data, QStringLiteral("=$18,369"));
    EXPECT_EQ(rowOf(rows, " Percent Return on Investment")->data, QStringLiteral(" 108.1 %"));
}

// The buyer's up-front reserves are part of the other costs on the sheet as
// on every other page: 47,320 and 24,398 before.
TEST_F(FixFlipCalcTest, TheBuyersUpFrontReservesArePartOfTheInitialInvestment) {
    const TProperty p = FixFlipReservesExample();
    const TffCalcRec r = calc(p);
    // Counting the reserves raises the investment by 1,500, from 47,320 to 48,820. The proceeds
    // fall by the same 1,500, from 24,398 to 22,898, because the investment is subtracted from
    // them.
    EXPECT_DOUBLE_EQ(r.OtherPurchaseCosts, 2800);
    EXPECT_DOUBLE_EQ(r.InitialInvestment, 48820);
    // The sheet has to agree with the model's own function, not only with the fixed number, so
    // that a change to one of the two shows up here.
    EXPECT_DOUBLE_EQ(r.InitialInvestment, CalcInitialInvestment(p));
    EXPECT_NEAR(r.SaleProceeds, 22898, 0.5);
    EXPECT_NEAR(r.CashOnCashReturnRate, 46.90, 0.005);
    const auto rows = FixFlipRows(p);
    EXPECT_EQ(rowOf(rows, " Down Payment")->data, QStringLiteral(" $21,000"));
    EXPECT_EQ(rowOf(rows, " + Other Purchase Costs")->data, QStringLiteral("+$2,800"));
    EXPECT_EQ(rowOf(rows, " = Initial Investment")->data, QStringLiteral("=$48,820"));
    EXPECT_EQ(rowOf(rows, " = Net Proceeds from Sale")->data, QStringLiteral("=$22,898"));
    EXPECT_EQ(rowOf(rows, " Percent Return on Investment")->data, QStringLiteral(" 46.9 %"));
}

TEST_F(FixFlipCalcTest, ZeroDivisorsAndEmptyHoldsGiveZero) {
    // A case is one edit of the worked example plus the one field to look at. The edit is a plain
    // function pointer, so the lambdas in the table cannot capture anything; the field is a
    // pointer to member, applied to each result below.
    struct Case {
        const char* name;
        void (*change)(TcfDataRec&);
        double TffCalcRec::*field;
        double expected;
    };
    // A hold of 0 has no payments, so the full 160,000 is still owed, while 400 months run past
    // the loan's 360 and leave nothing to pay off. A price of 0 is the divisor of the loan to
    // value ratio.
    const Case cases[] = {
        {"hold 0: no hold costs", [](TcfDataRec& d) { d.ffEstHoldMonths = 0; }, &TffCalcRec::TotalHoldCosts, 0},
        {"hold 0: the loan is not paid down", [](TcfDataRec& d) { d.ffEstHoldMonths = 0; },
         &TffCalcRec::TotalLoanPayoff, 160000},
        {"price 0: LTV 0", [](TcfDataRec& d) { d.cfAcquirePrice = 0; }, &TffCalcRec::TotalLTV, 0},
        {"hold longer than the loan: nothing left to pay off",
         [](TcfDataRec& d) {
             d.ffEstHoldMonths = 400;
         },
         &TffCalcRec::TotalLoanPayoff, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProperty p = FixFlipWorkedExample();
        c.change(p.DR);
        EXPECT_NEAR(calc(p).*c.field, c.expected, 1e-6);
    }

    // No cash in (everything zero): the return is 0, not a division by zero.
    TProperty empty;
    empty.DR.cfAnalType = TcfAnalType::cfFixFlip;
    // The sale value gives the return something to divide while the investment stays 0, so the
    // zero divisor really is reached.
    empty.DR.cfMarketPrice = 1000;
    const TffCalcRec r = calc(empty);
    EXPECT_DOUBLE_EQ(r.InitialInvestment, 0);
    EXPECT_DOUBLE_EQ(r.CashOnCashReturnRate, 0);
    // The row leaves the number out altogether rather than showing 0.0, although the record itself
    // holds 0.
    EXPECT_EQ(rowOf(FixFlipRows(empty), " Percent Return on Investment")->data, QStringLiteral("  %"));
}

TEST_F(FixFlipCalcTest, TaxAndInsuranceModesAndTheirTexts) {
    struct Case {
        Mode mode;
        double price, months, value, amount;
        const char* text;
    };
    // The amounts: 1,200 a year x 6/12 = 600; 5 x 100 = 500; 200,000 x 1.5 % x 6/12 = 1,500. The
    // price is 0 where the mode does not use it, so a price slipping into those formulas would
    // show.
    const Case cases[] = {
        {Mode::FixFlipAsAnnualDollars, 0, 6, 1200, 600, "$1,200 * 0.5  (Annual Dollars * (Months/12))"},
        {Mode::FixFlipAsAnnualDollars, 0, 0, 1200, 0, "$1,200 * 0.0  (Annual Dollars * (Months/12))"},
        {Mode::FixFlipAsMonthlyDollars, 0, 5, 100, 500, "5 x $100  (Months x Monthly Dollars)"},
        {Mode::FixFlipTaxesAsAnnualPctOfPurchasePrice, 200000, 6, 1.5, 1500, "6 months at 1.5% of Purchase Price"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The amount and its text come from separate functions that get the same arguments, and
        // the two have to describe the same calculation.
        EXPECT_DOUBLE_EQ(GetValueFromAnnualMonthlyPctPurchasePriceData(c.mode, c.price, c.months, c.value), c.amount);
        EXPECT_EQ(GetFixFlipTaxesDescFromDR(c.mode, c.price, c.months, c.value), QLatin1String(c.text));
    }
    // The list has to be empty at this point, since the check at the end of the test compares
    // every message collected so far.
    EXPECT_TRUE(msgs().texts().isEmpty());

    // An unknown mode counts nothing and says so, instead of a made-up amount in every total.
    TProperty p = FixFlipWorkedExample();
    p.DR.ffTaxesType = static_cast<Mode>(7);
    const TffCalcRec r = calc(p);
    EXPECT_DOUBLE_EQ(r.EstimatedPropertyTax, 0);
    EXPECT_EQ(r.TaxNotes, QStringLiteral("???"));
    // Only the 1,500 of taxes drops out; insurance and loan payments still count, so one bad mode
    // does not empty the whole total.
    EXPECT_NEAR(r.TotalHoldCosts, calc(FixFlipWorkedExample()).TotalHoldCosts - 1500, 1e-6);
    // Exactly two messages in this order: the amount is asked for first, its text second. The
    // valid example calculated just above adds none.
    EXPECT_EQ(msgs().texts(),
              (QStringList{
                  QStringLiteral("Error: GetValueFromAnnualMonthlyPctPurchasePriceData, invalid "
                                 "AnnualMonthlyPctPurchasePriceType"),
                  QStringLiteral("Error: GetFixFlipTaxesDescFromDR, invalid ffFixFlipTaxesType")}));
}

TEST_F(FixFlipCalcTest, SecondMortgageLtvIsItsOwnShareOfThePrice) {
    TProperty p = FixFlipWorkedExample();
    TMortgage& m2 = p.DR.cfMtgArr[2];
    m2.MtgType = TcfMtgType::FixedFullyAmortized;
    // This amount is the second loan itself and is not derived from the price and a down payment.
    // 20,000 / 200,000 is 10 %, which adds to the first loan's 80 %.
    m2.MtgLoanAmountNotInclude = 20000;
    m2.MtgInterest = 8;
    m2.MtgAmortPeriod = 15;
    m2.MtgTerm = 15;
    const TffCalcRec r = calc(p);
    ASSERT_DOUBLE_EQ(r.LoanRecArr[2].LoanAmount, 20000);
    EXPECT_DOUBLE_EQ(r.LoanRecArr[2].LoanLTV, 10);
    EXPECT_DOUBLE_EQ(r.TotalLTV, 90);
    EXPECT_DOUBLE_EQ(r.TotalLoanAmount, 180000);
}

// The row table: order, numbering, headers, signs.
TEST_F(FixFlipCalcTest, RowsOfTheWorkedExampleInOrder) {
    TProperty p = FixFlipWorkedExample();
    p.DR.cfRoundDollars = true;  // the schedule runs on the rounded payment of 959
    const auto rows = FixFlipRows(p);
    QStringList lines;
    // The three texts go into a single arg call, which fills the places in one pass, so percent
    // signs inside a row's text are not taken for further markers.
    for (const TFixFlipRow& row : rows)
        lines << QStringLiteral("%1|%2|%3|%4").arg(row.number).arg(row.description, row.data, row.notes);
    // Numbers run on through headers and items without a gap, and blank rows carry 0 and use none
    // up. With rounding on, 6 x 959 = 5,754 and the hold costs are 7,854. The slightly smaller
    // payments leave 159,034 owed, so the proceeds still come to 9,912.
    const QStringList expected = {
        "1|PRICE AND AFTER REPAIR VALUE||",
        "2| Purchase Price| $200,000|",
        "3| After Repair Value| $260,000|",
        "0|||",
        "4|INITIAL INVESTMENT||",
        "5| Down Payment| $40,000|",
        "6| + Closing Costs|+$3,000|",
        "7| + Loan Points|+$1,600|",
        "8| + Other Purchase Costs|+$0|",
        "9| + Rehab Costs|+$20,000|",
        "10| = Initial Investment|=$64,600|",
        "0|||",
        "11|HOLD COSTS||",
        "12| Estimated Hold Months|6|",
        "13| Estimated Property Tax| $1,500|",
        "14| + Estimated Insurance|+$600|",
        "15| + Loan Payments|+$5,754|",
        "16| = Hold Costs|=$7,854|",
        "0|||",
        "17|SALE COSTS||",
        "18| Title and Escrow Sale Fees| $2,000|",
        "19| + Marketing Expenses|+$1,000|",
        "20| + Additional Sale Fees|+$0|",
        "21| + R.E. Commission on Sale|+$15,600| 6.0% x $260,000",
        "22| = Sale Costs|=$18,600|",
        "0|||",
        "23|NET PROCEEDS FROM SALE||",
        "24| After Repair Value| $260,000|",
        "25| - Loan Payoff|-$159,034|",
        "26| - Initial Investment|-$64,600|",
        "27| - Hold Costs|-$7,854|",
        "28| - Sale Costs|-$18,600|",
        "29| = Net Proceeds from Sale|=$9,912|",
        "0|||",
        "30|RETURN ON INVESTMENT||",
        "31| Percent Return on Investment| 15.3 %|Net Proceeds from Sale / Initial Investment",
        "0|||",
    };
    // Joined into one string, a failure shows the differing rows in the context of the whole
    // table.
    EXPECT_EQ(lines.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

TEST_F(FixFlipCalcTest, CashPurchasePointsWithoutDownPaymentAndNegatives) {
    // A cash purchase: the capitalized label, no payoff row, $0 loan payments.
    TProperty cash = FixFlipWorkedExample();
    // The example's mortgage stays in the data, but the flag overrides it: the whole price is the
    // down payment and no loan is paid or paid off. Index 4 is the header after the price block's
    // header, two items and blank row.
    cash.DR.cf100PctDown = true;
    auto rows = FixFlipRows(cash);
    EXPECT_EQ(rows[4].description, QStringLiteral("INITIAL INVESTMENT  100% DOWN"));
    EXPECT_EQ(rowOf(rows, " - Loan Payoff"), nullptr);
    EXPECT_EQ(rowOf(rows, " + Loan Payments")->data, QStringLiteral("+$0"));
    EXPECT_EQ(rowOf(rows, " Down Payment")->data, QStringLiteral(" $200,000"));

    // No down payment but points paid (the whole price borrowed on the second
    // mortgage): the points row is there and the rows add up.
    TProperty zeroDown = FixFlipWorkedExample();
    // Clearing mortgage 1 removes the one down payment in the example, and the second loan then
    // covers the whole price. One point on 200,000 is 2,000, the only cash needed besides the
    // 20,000 of rehab.
    ClearMtgKeepIDs(zeroDown.DR.cfMtgArr[1]);
    TMortgage& m2 = zeroDown.DR.cfMtgArr[2];
    m2.MtgType = TcfMtgType::FixedFullyAmortized;
    m2.MtgLoanAmountNotInclude = 200000;
    m2.MtgInterest = 6;
    m2.MtgAmortPeriod = 30;
    m2.MtgTerm = 30;
    m2.MtgPointsPct = 1;
    // Confirms that the setup really is the case meant here: no mortgage with a down payment,
    // although points are paid.
    ASSERT_EQ(CountMtgsWithDownPmt(zeroDown.DR), 0);
    ASSERT_TRUE(MtgDataValidNoMsg(2, zeroDown.DR));
    const TffCalcRec r = calc(zeroDown);
    rows = FixFlipRows(zeroDown);
    ASSERT_NE(rowOf(rows, " + Loan Points"), nullptr);
    EXPECT_EQ(rowOf(rows, " + Loan Points")->data, QStringLiteral("+$2,000"));
    EXPECT_DOUBLE_EQ(r.InitialInvestment, r.TotalDownPayment + r.TotalLoanClosingCostsDollars +
                                              r.TotalLoanPointsDollars + r.OtherPurchaseCosts + r.EstimatedRehabCosts);
    EXPECT_DOUBLE_EQ(r.InitialInvestment, 2000 + 20000);
    EXPECT_DOUBLE_EQ(r.TotalLTV, 100);

    // A loss: parentheses in money and percent.
    TProperty loss = FixFlipWorkedExample();
    // Selling at the purchase price leaves 200,000 - 159,032 - 64,600 - 7,856 - 15,000, about
    // 46,488 short. The sale costs are lower than in the example because the 6 % commission
    // follows the sale value.
    loss.DR.cfMarketPrice = 200000;
    rows = FixFlipRows(loss);
    EXPECT_TRUE(rowOf(rows, " = Net Proceeds from Sale")->data.startsWith(QStringLiteral("=($")));
    EXPECT_TRUE(rowOf(rows, " Percent Return on Investment")->data.startsWith(QStringLiteral(" (")));
    EXPECT_TRUE(rowOf(rows, " Percent Return on Investment")->data.endsWith(QStringLiteral(") %")));
}

TEST_F(FixFlipCalcTest, CoOwnerRowsSkipZeroAndUnreadablePercents) {
    TProperty p = FixFlipWorkedExample();
    p.DR.cfRoundDollars = true;
    // Each entry is a name and a percent split by a bar. The zero and the unreadable percent drop
    // out, while the entry with a blank name stays because its percent counts, which leaves three
    // co-owners under the header.
    p.PropSLObj.TICSL = StringList{QStringLiteral("Bob|50.0"), QStringLiteral("Zero|0.0"),
                                   QStringLiteral("Bad|abc"), QStringLiteral(" |25.0"),
                                   QStringLiteral("Ann|25.0")};
    const auto rows = FixFlipRows(p);
    const auto header = std::find_if(rows.begin(), rows.end(),
                                     [](const TFixFlipRow& r) { return r.description == "Tenants in Common"; });
    ASSERT_NE(header, rows.end());
    EXPECT_EQ(header->kind, TFixFlipRowKind::Header);
    EXPECT_EQ(header->number, 32);
    // Fatal, since the lines below index from the header up to 3. It also shows that the co-owners
    // end the table, with no blank row after them.
    ASSERT_EQ(rows.end() - header, 4);
    const TffCalcRec r = calc(p);
    EXPECT_EQ(header[1].description, QStringLiteral(" Bob"));
    EXPECT_EQ(header[1].number, 33);
    EXPECT_EQ(header[1].data, QStringLiteral(" 50.0 %"));
    // Bob's half of the 64,600 investment is 32,300. His share of the proceeds is taken from the
    // record, then rounded and grouped by thousands as the row does it.
    EXPECT_EQ(header[1].notes, QStringLiteral("Purchase Costs: $32,300   Net Proceeds: %1")
                                   .arg(QStringLiteral("$") + QLocale(QLocale::English)
                                                                  .toString(std::round(r.SaleProceeds / 2), 'f', 0)));
    EXPECT_EQ(header[2].number, 0);  // a co-owner without a name is not numbered
    EXPECT_EQ(header[2].data, QStringLiteral(" 25.0 %"));
    EXPECT_EQ(header[3].description, QStringLiteral(" Ann"));
    EXPECT_EQ(header[3].number, 34);

    p.PropSLObj.TICSL = StringList{QStringLiteral("Bob|0.0")};
    // With no co-owner left the header goes too, so the table is shorter by four rows: the header
    // and the three co-owners.
    EXPECT_EQ(FixFlipRows(p).size(), rows.size() - 4);
}

}  // namespace
