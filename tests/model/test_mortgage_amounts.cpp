/*
 * Checks the figures of a property's two mortgages, from down payment and loan amount to type
 * texts, validity and the rate of a month. The tests change a data record directly or through the
 * Put functions and read it back through functions that take a mortgage number and the record.
 * Several amounts form a dollar and percent pair, so the latest Put call decides which one counts.
 * Buyer and owner loans follow different rules, chosen by the analysis type. The texts collected
 * by msgs() show which problems are reported and which pass silently.
 */
#include "model/mortgage_amounts.h"
#include "model/mortgage_rates.h"

#include "model/engine_messages.h"
#include "tests/model/model_test_support.h"

#include <vector>

namespace {

using T = TcfMtgType;

class MortgageAmounts : public ModelTest {
protected:
    // Purchase and Hold at 200,000; mortgage 1 a 30/30 loan at 6 % with 20 % down.
    static TcfDataRec purchase() {
        TcfDataRec dr;
        dr.cfAnalType = TcfAnalType::cfPurchase;
        dr.cfBuyerPrice = 200000;
        for (int n = 1; n <= 2; ++n) {
            TMortgage& m = dr.cfMtgArr[n];
            // Values that differ from the defaults, so that later tests can see which operations
            // keep these three fields when a loan is cleared.
            m.mtID = 100 + n;
            m.MtgNum = n;
            m.mtTbl1ID = 7;
            m.MtgType = T::FixedFullyAmortized;
            m.MtgInterest = 6;
            m.MtgAmortPeriod = 30;
            m.MtgTerm = 30;
        }
        dr.cfMtgArr[1].MtgDownPmtPct = 20;
        dr.cfMtgArr[2].MtgType = T::NoLoan;
        return dr;
    }
};

TEST_F(MortgageAmounts, LoanAmountWithFinancedCosts) {
    TcfDataRec dr = purchase();
    EXPECT_EQ(GetMtgDownPmtDollarFromDR(1, dr), 40000);
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(1, dr), 160000);
    // Points are a percent of the base loan, 2 % of 160,000 = 3,200, while closing costs are a
    // percent of the price, 3,000 / 200,000 = 1.5 %. The loan is the base plus the included costs:
    // 160,000 + 3,200 + 3,000.
    PutMtgPointsPct(dr.cfMtgArr[1], 2);
    dr.cfMtgArr[1].MtgPointsInclude = true;
    PutMtgClosingCostsDollar(dr.cfMtgArr[1], 3000);
    dr.cfMtgArr[1].MtgClosingCostsInclude = true;
    EXPECT_EQ(GetMtgPointsDollarFromDR(1, dr), 3200);
    EXPECT_EQ(GetMtgFinancedPointsFromDR(1, dr), 3200);
    EXPECT_EQ(GetMtgFinancedClosingCostsFromDR(1, dr), 3000);
    EXPECT_EQ(GetMtgLoanAmountFromDR(1, dr), 166200);
    EXPECT_DOUBLE_EQ(GetMtgClosingCostsPctFromDR(1, dr), 1.5);
    EXPECT_EQ(GetMtgDownPmtPctFromDR(1, dr), 20);

    // Points in dollars are financed by the dollar amount; rehab and up-front
    // insurance belong to mortgage 1 only.
    PutMtgPointsDollar(dr.cfMtgArr[1], 1500);
    dr.cfMtgArr[1].MtgFinancedRehabCosts = 10000;
    dr.ffRehabRecArr[1] = {QStringLiteral("Roof"), 10000};
    PutMtgPMIUpFrontPct(dr.cfMtgArr[1], 1);
    EXPECT_EQ(GetMtgPMIUpFrontDollarFromDR(1, dr), 1600);
    EXPECT_EQ(GetMtgLoanAmountFromDR(1, dr), 160000 + 3000 + 1500 + 1600 + 10000);
    dr.cfMtgArr[1].MtgType = T::HardMoney;  // no mortgage insurance but on code 0
    EXPECT_EQ(GetMtgPMIUpFrontDollarFromDR(1, dr), 0);
    EXPECT_EQ(GetMtgPMIUpFrontPctFromDR(1, dr), 0);

    dr.cfMtgArr[2].MtgType = T::FixedFullyAmortized;
    // The second loan has an entered amount instead of a down payment. Neither its rehab costs nor
    // its insurance is added to the 20,000, though the 700 still counts in the total of up-front
    // insurance.
    PutMtgLoanAmountNotInclude(dr.cfMtgArr[2], 20000);
    dr.cfMtgArr[2].MtgFinancedRehabCosts = 5000;
    PutMtgPMIUpFrontDollar(dr.cfMtgArr[2], 700);
    EXPECT_EQ(GetMtgPMIUpFrontDollarFromDR(2, dr), 700);
    EXPECT_EQ(GetMtgLoanAmountFromDR(2, dr), 20000);
    EXPECT_EQ(GetTotalPMIUpFrontDollar(dr), 700);
    EXPECT_EQ(GetTotalDownPmt(dr), 40000);
    EXPECT_EQ(CountMtgsWithDownPmt(dr), 1);
    EXPECT_TRUE(msgs().texts().isEmpty());
}

// The first loan finances at most the rehab on the rehab list: the loan
// amount counts no more (before, all of it: a loan paid out to no cost), and
// a stored state with more is told, naming both amounts.
TEST_F(MortgageAmounts, FinancedRehabCountsAtMostTheRehabList) {
    // financed is the amount entered and list the sum of the rehab rows. For a loan, counted is
    // the smaller of the two but not below 0, and loan is 160,000 plus counted; told says whether
    // a problem text is returned.
    struct Case {
        const char* name;
        double financed, list;
        TcfAnalType type;
        T loanType;
        double counted, loan;
        bool told;
    };
    // Above the list, 50,000 entered against 40,000 counts 40,000 and gives a loan of 200,000. A
    // negative amount counts as 0 without a text, and with no loan there is neither a count nor a
    // text.
    const Case cases[] = {
        {"within the list", 30000, 40000, TcfAnalType::cfFixFlip, T::FixedFullyAmortized, 30000, 190000, false},
        {"all of the list", 40000, 40000, TcfAnalType::cfFixFlip, T::FixedFullyAmortized, 40000, 200000, false},
        {"above the list", 50000, 40000, TcfAnalType::cfFixFlip, T::FixedFullyAmortized, 40000, 200000, true},
        {"no list", 10000, 0, TcfAnalType::cfPurchase, T::FixedFullyAmortized, 0, 160000, true},
        {"a purchase above its list", 9000, 8000, TcfAnalType::cfPurchase, T::FixedInterestOnly, 8000, 168000, true},
        {"negative", -5000, 8000, TcfAnalType::cfPurchase, T::FixedFullyAmortized, 0, 160000, false},
        {"no loan", 50000, 40000, TcfAnalType::cfFixFlip, T::NoLoan, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcfDataRec dr = purchase();
        dr.cfAnalType = c.type;
        // Both prices are 200,000, so 20 % down leaves the same base of 160,000 for a purchase and
        // for a fix and flip.
        dr.cfAcquirePrice = 200000;  // a fix and flip's price
        dr.cfMtgArr[1].MtgType = c.loanType;
        dr.cfMtgArr[1].MtgFinancedRehabCosts = c.financed;
        // Split over two rows, so the limit has to be their sum: a list of 40,000 is 39,000 and
        // 1,000. A list of 0 leaves the rows blank.
        if (c.list > 0) {
            dr.ffRehabRecArr[1] = {QStringLiteral("Kitchen"), c.list - 1000};
            dr.ffRehabRecArr[2] = {QStringLiteral("Paint"), 1000};
        }
        // The plain function returns the entered amount, even a negative one; only the counted one
        // applies the limit.
        EXPECT_DOUBLE_EQ(GetMtgFinancedRehabCostsFromDR(1, dr), c.financed);
        EXPECT_DOUBLE_EQ(GetMtgFinancedRehabCountedFromDR(1, dr), c.counted);
        EXPECT_DOUBLE_EQ(GetMtgFinancedRehabCountedFromDR(2, dr), 0);
        EXPECT_DOUBLE_EQ(GetMtgLoanAmountFromDR(1, dr), c.loan);
        EXPECT_EQ(!FinancedRehabExceedsRehabProblem(dr).isEmpty(), c.told)
            << FinancedRehabExceedsRehabProblem(dr).toStdString();
    }
    TcfDataRec dr = purchase();
    dr.cfAnalType = TcfAnalType::cfFixFlip;
    dr.cfMtgArr[1].MtgFinancedRehabCosts = 50000;
    dr.ffRehabRecArr[1] = {QStringLiteral("Kitchen"), 40000};
    EXPECT_EQ(FinancedRehabExceedsRehabProblem(dr),
              QStringLiteral("Mortgage 1 finances rehab costs of $50,000.00, more than the $40,000.00 of the "
                             "estimated rehab costs. The figures count $40,000.00 of it until the financed rehab "
                             "costs or the rehab list are corrected."));
    // An owner's loans finance nothing at purchase.
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    EXPECT_TRUE(FinancedRehabExceedsRehabProblem(dr).isEmpty());
}

TEST_F(MortgageAmounts, PairsAndRounding) {
    TcfDataRec dr = purchase();
    TMortgage& m = dr.cfMtgArr[1];
    // Storing one half of a pair clears the other, so just one of them counts. The percent is then
    // derived from the price: 40,000.60 / 200,000 is 20.0003 %.
    PutMtgDownPmtDollar(m, 40000.6);
    EXPECT_EQ(m.MtgDownPmtPct, 0);
    EXPECT_DOUBLE_EQ(GetMtgDownPmtDollarFromDR(1, dr), 40000.6);
    EXPECT_DOUBLE_EQ(GetMtgDownPmtPctFromDR(1, dr), 20.0003);
    {
        RoundDollarsScope round(true);
        EXPECT_EQ(GetMtgDownPmtDollarFromDR(1, dr), 40001);
        PutMtgClosingCostsPct(m, 1.23456);  // 2,469.12 -> 2,469
        EXPECT_EQ(GetMtgClosingCostsDollarFromDR(1, dr), 2469);
    }
    // 25 % down leaves a base loan of 150,000, on which the insurance figures below rest: 85
    // dollars is 85 / 150,000 of it, and 0.5 % is 750, with no division by twelve.
    PutMtgDownPmtPctInDR(1, dr, 25);
    EXPECT_EQ(m.MtgDownPmtDollar, 0);
    EXPECT_EQ(GetMtgDownPmtDollarFromDR(1, dr), 50000);
    PutMtgPMIMonthlyDollar(m, 85);
    EXPECT_EQ(m.MtgPMIMonthlyPct, 0);
    EXPECT_EQ(GetMtgPMIMonthlyDollarFromDR(1, dr), 85);
    EXPECT_DOUBLE_EQ(GetMtgPMIMonthlyPctFromDR(1, dr), 85.0 / 150000 * 100);
    EXPECT_EQ(GetMtgPMIMonthlyPctIfAllowed(1, dr), 0);  // charged from the stored percent only
    PutMtgPMIMonthlyPct(m, 0.5);
    EXPECT_EQ(m.MtgPMIMonthlyDollar, 0);
    EXPECT_EQ(GetMtgPMIMonthlyPctIfAllowed(1, dr), 0.5);
    EXPECT_EQ(GetMtgPMIMonthlyDollarFromDR(1, dr), 750);
    EXPECT_EQ(AmountLessPct(200000, 20), 160000);
    EXPECT_TRUE(MtgPointsRateTermBlank(TMortgage{}));
    EXPECT_FALSE(MtgPointsRateTermBlank(m));
}

TEST_F(MortgageAmounts, OneHundredPercentDownAndOwnerLoans) {
    TcfDataRec dr = purchase();
    // The switch overrides the stored 20 %. The first loan's down payment becomes the whole price
    // and the second's 0, while the percent is given as 0 and not 100.
    dr.cf100PctDown = true;
    EXPECT_EQ(GetMtgDownPmtDollarFromDR(1, dr), 200000);
    EXPECT_EQ(GetMtgDownPmtDollarFromDR(2, dr), 0);
    EXPECT_EQ(GetMtgDownPmtPctFromDR(1, dr), 0);
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(1, dr), 0);

    TcfDataRec owner = purchase();
    owner.cfAnalType = TcfAnalType::cfPortfolio;
    owner.cfSellerPrice = 120000;
    owner.cfSellerCurrentValue = 160000;
    TMortgage& m = owner.cfMtgArr[1];
    // An owner's base loan is the stored balance, not a share of a price, and its loan-to-value is
    // measured against the current value: 80,000 / 160,000 = 50 %, although the seller price is
    // 120,000.
    m.MtgSellerLoanBalance = 80000;
    m.MtgSellerRefiLoanAmount = 90000;
    PutMtgClosingCostsDollar(m, 2500);
    m.MtgClosingCostsInclude = true;
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(1, owner), 80000);
    EXPECT_EQ(GetMtgLoanAmountFromDR(1, owner), 80000);  // nothing financed in an owner's loan
    EXPECT_EQ(GetMtgLTVFromDR(1, owner), 50);
    // From here the refinanced amount of 90,000 replaces the balance of 80,000, also as the base
    // for points: 1 % is 900.
    m.MtgSellerRefinanced = true;
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(1, owner), 90000);
    PutMtgPointsPct(m, 1);
    EXPECT_EQ(GetClosingCostsForSellerMtg(1, owner), 900);  // the loan's own points, not the closing costs
    EXPECT_TRUE(MtgDataValidShowMsg(1, owner));
    // A refinanced loan without its new amount is invalid even though the old balance is still
    // there, and no text is shown for it.
    m.MtgSellerRefiLoanAmount = 0;
    EXPECT_FALSE(MtgDataValidShowMsg(1, owner));
    EXPECT_TRUE(msgs().texts().isEmpty());
}

TEST_F(MortgageAmounts, BaseLoanFromTheStoredDownPayment) {
    TcfDataRec dr;
    dr.cfAnalType = TcfAnalType::cfPurchase;
    dr.cfBuyerPrice = 123457;
    // base is the price less the down payment: 17.5 % of 123,457 is 21,604.975, which leaves
    // 101,852.025 with its fraction of a cent kept. With no down payment at all the base is the
    // whole price.
    struct Case {
        double dollars, pct;
        bool allDown;
        double base;
    } cases[] = {
        {30000, 0, false, 93457},
        {0, 17.5, false, 123457 - 0.175 * 123457},  // not rounded to the cent
        {30000, 17.5, false, 93457},                // the dollars when both are set
        {0, 0, false, 123457},
        {30000, 0, true, 0},
    };
    for (const Case& c : cases) {
        dr.cf100PctDown = c.allDown;
        TMortgage m;
        m.MtgLoanAmountNotInclude = 150000;  // stale
        m.MtgDownPmtDollar = c.dollars;
        m.MtgDownPmtPct = c.pct;
        PutMtgBaseLoanFromDownPmt(m, dr);
        EXPECT_DOUBLE_EQ(m.MtgLoanAmountNotInclude, c.base) << c.dollars << " " << c.pct;
    }
}

TEST_F(MortgageAmounts, LoanToValue) {
    TcfDataRec dr = purchase();
    // A loan amount entered this way counts in place of the 20 % down payment, which alone would
    // leave 160,000 and a ratio of 80.
    PutMtgLoanAmountNotInclude(dr.cfMtgArr[1], 200000);
    EXPECT_EQ(GetMtgLTVFromDR(1, dr), 100);
    dr.cfAnalType = TcfAnalType::cfDiscount;
    // For a discount purchase the loan is compared with the market price, 200,000 / 250,000 = 80
    // %, not with the 180,000 paid. A missing market price gives 0 instead of a division by zero.
    dr.cfAcquirePrice = 180000;
    dr.cfMarketPrice = 0;
    EXPECT_EQ(GetMtgLTVFromDR(1, dr), 0);
    dr.cfMarketPrice = 250000;
    EXPECT_EQ(GetMtgLTVFromDR(1, dr), 80);
}

TEST_F(MortgageAmounts, Set100PctDown) {
    TcfDataRec dr = purchase();
    const TcfDataRec before = dr;
    // Answers count from 1 in the order of the buttons, so 2 is Cancel, which must leave the
    // record exactly as it was.
    msgs().answer(2);
    EXPECT_FALSE(Set100PctDown(dr));
    EXPECT_EQ(dr, before);
    ASSERT_EQ(msgs().messages().size(), 1u);
    const auto& q = msgs().messages().front();
    EXPECT_EQ(q.kind, MsgKind::Dialog);
    EXPECT_EQ(q.caption, "100% Down Payment");
    EXPECT_EQ(q.text, "If you select 100% Down Payment;all existing mortgages will be cleared.");
    EXPECT_EQ(q.buttons, (QStringList{"Use 100% Down Payment", "&Cancel"}));

    msgs().clear();
    msgs().answer(1);
    EXPECT_TRUE(Set100PctDown(dr));
    EXPECT_TRUE(dr.cf100PctDown);
    for (int n = 1; n <= 2; ++n) {
        // Clearing sets the type to no loan and wipes the terms, but the identifiers and the
        // number survive.
        const TMortgage& m = dr.cfMtgArr[n];
        EXPECT_EQ(m.MtgType, T::NoLoan);
        EXPECT_EQ(m.mtID, 100 + n);
        EXPECT_EQ(m.MtgNum, n);
        EXPECT_EQ(m.mtTbl1ID, 7);
        EXPECT_EQ(m.MtgInterest, 0);
    }
    msgs().clear();
    dr.cf100PctDown = false;
    EXPECT_TRUE(Set100PctDown(dr));  // both loans are zero: no question
    EXPECT_TRUE(msgs().messages().empty());
}

TEST_F(MortgageAmounts, RecordUpkeep) {
    TMortgage m = purchase().cfMtgArr[1];
    // Two degrees of clearing: this one keeps the type and the identifiers and wipes the terms,
    // while InitMtg returns the record to its defaults.
    ClearMtgKeepType(m);
    EXPECT_EQ(m.MtgType, T::FixedFullyAmortized);
    EXPECT_EQ(m.mtID, 101);
    EXPECT_EQ(m.MtgInterest, 0);
    InitMtg(m);
    EXPECT_EQ(m, TMortgage{});
}

TEST_F(MortgageAmounts, TypeTexts) {
    EXPECT_EQ(GetMtgTypeStr(T::FixedFullyAmortized), "Fixed, Fully Amortized");
    EXPECT_EQ(GetMtgTypeStr(T::HardMoney), "Hard Money");
    EXPECT_EQ(GetMtgTypeStr(T::ArmMTA), "Fixed Period MTA ARM");
    EXPECT_EQ(GetMtgTypeStr(T::NoLoan), "No Loan");
    EXPECT_EQ(GetMtgTypeStr(MtgTypeFromCode(14)), "Undefined MtgType");
    EXPECT_EQ(GetMtgTypeStrNoLoanIfBlank(T::HardMoney), "Hard Money");
    EXPECT_EQ(GetMtgTypeShortStr(T::InterimArmInterestOnlyFirst), "Interim ARM, Int. Only First");
    EXPECT_EQ(GetMtgTypeShortStr(MtgTypeFromCode(20)), "No Loan");
    TcfDataRec dr = purchase();
    EXPECT_EQ(GetMtgTypeShortStrFromDR(1, dr), "Fxd, Fully Amortized");

    // Text is matched by its long name, with upper and lower case as written. Outer blanks and a
    // leading number do not matter, so 9 HELOC and HELOC read alike; text that matches no name
    // gives no type.
    const struct {
        const char* text;
        std::optional<T> type;
    } cases[] = {
        {"Hard Money", T::HardMoney},
        {"11 Hard Money", T::HardMoney},
        {"  Hard Money  ", T::HardMoney},
        {"hard money", std::nullopt},
        {"No Loan", T::NoLoan},
        {"9 HELOC", T::ArmHeloc},
        {"HELOC", T::ArmHeloc},
        {"12 Fixed, Interest-only, Variable", T::FixedInterestOnlyVariable},
        {"Fixed, Interest-only", T::FixedInterestOnly},
        {"Interim ARM, Interest-only first 'n' Years", T::InterimArmInterestOnlyFirst},
        {"", std::nullopt},
        {"Undefined MtgType", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TryGetMtgTypeFromStr(c.text), c.type) << c.text;
        // This form has to return some type, so unknown text becomes the fixed, fully amortized
        // loan.
        EXPECT_EQ(GetMtgTypeFromStr(c.text), c.type.value_or(T::FixedFullyAmortized)) << c.text;
    }
    for (int code = 0; code < MtgTypeCount; ++code)  // every long text reads back as its type
        EXPECT_EQ(GetMtgTypeFromStr(MtgTypeStoredLongStr(MtgTypeFromCode(code))), MtgTypeFromCode(code)) << code;
}

TEST_F(MortgageAmounts, TypeOfAMortgageNumber) {
    TcfDataRec dr = purchase();
    EXPECT_EQ(GetMtgTypeFromDR(1, dr), T::FixedFullyAmortized);
    // Number 0 is told as information and treated as no loan, while number 3 below is reported as
    // an array index error and gives an amount of 0.
    EXPECT_EQ(GetMtgTypeFromDR(0, dr), T::NoLoan);
    EXPECT_EQ(msgs().texts(), QStringList{"GetMtgTypeFromDR, MtgNum = 0"});
    EXPECT_EQ(msgs().messages().front().caption, "Information");
    msgs().clear();
    ShowMtgTypeError(T::ArmMTA, "GetSellerInterest");
    EXPECT_EQ(msgs().texts(), QStringList{"Error: ShowMtgTypeError: GetSellerInterest, MtgType = 10"});
    msgs().clear();
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(3, dr), 0);  // a third mortgage does not exist
    EXPECT_EQ(msgs().texts(), QStringList{"Error: MtgArr, Index = 3"});
}

TEST_F(MortgageAmounts, TermAmortizationAndCounts) {
    TcfDataRec dr = purchase();
    TMortgage& m = dr.cfMtgArr[1];
    // Years turn into months: 5 years end with month 60, which is the term month itself, neither
    // before nor past the term.
    m.MtgTerm = 5;
    EXPECT_EQ(GetMtgTermMonths(1, dr), 60);
    EXPECT_TRUE(MtgMonthIsBeforeTerm(1, dr, 59));
    EXPECT_TRUE(MtgMonthIsTermMonth(1, dr, 60));
    EXPECT_TRUE(MtgMonthIsAfterTermMonth(1, dr, 61));
    EXPECT_TRUE(MtgMonthIsPastTerm(1, dr, 61));
    EXPECT_FALSE(MtgMonthIsPastTerm(1, dr, 60));
    EXPECT_EQ(GetMaxMtgTermFromDR(dr), 30);  // mortgage 2 holds 30
    dr.cfMtgArr[2].MtgTerm = 0;
    EXPECT_EQ(GetMaxMtgTermFromDR(dr), 5);
    m.MtgTerm = 0;
    EXPECT_EQ(GetMaxMtgTermFromDR(dr), 30);
    EXPECT_TRUE(MtgTermIsBlank(1, dr));
    // A blank term is 0 months, but month 0 must not match it, and month 400 does not count as
    // past a term that was never entered.
    EXPECT_FALSE(MtgMonthIsTermMonth(1, dr, 0));
    EXPECT_FALSE(MtgMonthIsPastTerm(1, dr, 400));
    // 1e15 years would be 1.2e16 months, more than an int of 32 bits can hold, so the term is
    // taken as 0.
    m.MtgTerm = 1e15;  // absurd years give no term at all
    EXPECT_EQ(GetMtgTermMonths(1, dr), 0);
    m.MtgTerm = 30;
    dr.cfMtgArr[2].MtgType = T::NoLoan;
    dr.cfMtgArr[2].MtgTerm = 30;
    EXPECT_EQ(GetMtgTermFromDR(2, dr), 0);

    // For a buyer's types with interest only first, amortization starts over at month 60: 360 - 60
    // = 300 months remain, and the payment number becomes the month less 60, so month 60 is 0 and
    // month 61 is payment 1. Types that do not amortize give 0 throughout.
    m.MtgInterestOnlyMonths = 60;
    const struct {
        T type;
        double amortPeriod;
        int at1, at60, at61;  // amortization months at months 1, 60, 61
        int k1, k60, k61;     // payment numbers
    } cases[] = {
        {T::FixedFullyAmortized, 30, 360, 360, 360, 1, 60, 61},
        {T::FixedInterestOnly, 0, 0, 0, 0, 0, 0, 0},
        {T::FixedInterestOnlyFirst, 30, 360, 300, 300, 1, 0, 1},
        {T::FixedInterestToAccrue, 30, 360, 360, 360, 1, 60, 61},
        {T::ArmInterestOnly, 0, 0, 0, 0, 0, 0, 0},
        {T::InterimArmInterestOnlyFirst, 30, 360, 300, 300, 1, 0, 1},
        {T::ArmHeloc, 30, 360, 300, 300, 1, 0, 1},
        {T::ArmMTA, 30, 360, 360, 360, 1, 60, 61},
        {T::NoLoan, 0, 0, 0, 0, 0, 0, 0},
        {T::FixedInterestOnlyVariable, 0, 0, 0, 0, 0, 0, 0},
        {T::HardMoney, 30, 360, 360, 360, 1, 60, 61},
        {MtgTypeFromCode(14), 0, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        m.MtgType = c.type;
        const int code = MtgTypeCode(c.type);
        EXPECT_EQ(GetMtgAmortPeriodFromDR(1, dr), c.amortPeriod) << code;
        EXPECT_EQ(GetMtgAmortMonthsAtMonth(1, dr, 1), c.at1) << code;
        EXPECT_EQ(GetMtgAmortMonthsAtMonth(1, dr, 60), c.at60) << code;
        EXPECT_EQ(GetMtgAmortMonthsAtMonth(1, dr, 61), c.at61) << code;
        EXPECT_EQ(GetMtgPaymentNumber(1, dr, 1), c.k1) << code;
        EXPECT_EQ(GetMtgPaymentNumber(1, dr, 60), c.k60) << code;
        EXPECT_EQ(GetMtgPaymentNumber(1, dr, 61), c.k61) << code;
    }
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    m.MtgType = T::FixedInterestOnly;
    EXPECT_EQ(GetMtgPaymentNumber(1, dr, 61), 61);  // an owner's loan counts every month

    m.MtgExtraPayment = 200;
    EXPECT_EQ(GetMtgExtraPaymentFromDR(1, dr), 200);
    EXPECT_EQ(GetMtgExtraPaymentsThroughMonth(12, 1, dr), 2400);
    // 0 fixed years are read as 1, so months 1 to 12 are fixed. The stored 0 is not replaced, as
    // the last check shows.
    m.MtgArmFixedYears = 0;
    EXPECT_EQ(GetMtgArmFixedYears(1, dr), 1);
    EXPECT_TRUE(MtgMonthInArmFixedPeriod(1, dr, 12));
    EXPECT_FALSE(MtgMonthInArmFixedPeriod(1, dr, 13));
    EXPECT_EQ(m.MtgArmFixedYears, 0);
}

TEST_F(MortgageAmounts, InterestOnlyMonthsOfAConstRecordAreAtLeastOne) {
    const TcfDataRec dr = purchase();
    ASSERT_EQ(dr.cfMtgArr[1].MtgInterestOnlyMonths, 0);
    EXPECT_EQ(GetMtgInterestOnlyMonths(1, dr), 1);
    EXPECT_TRUE(MtgMonthIsInterestOnly(1, dr, 1));
    EXPECT_FALSE(MtgMonthIsInterestOnly(1, dr, 2));
    EXPECT_EQ(dr.cfMtgArr[1].MtgInterestOnlyMonths, 0);
}

TEST_F(MortgageAmounts, FullyIndexedRateOfMortgageN) {
    TcfDataRec dr = purchase();
    dr.cfMtgArr[2].MtgArmIndex = 3;
    dr.cfMtgArr[2].MtgArmMargin = 2.5;
    // The mortgage is chosen by the number passed in, so a record whose own number is still 0
    // works. The rate is index plus margin, 3 + 2.5, and the first loan, which has neither, gives
    // 0 despite its 6 % interest.
    dr.cfMtgArr[2].MtgNum = 0;  // a fresh record
    EXPECT_EQ(GetMtgFullyIndexedRateFromDR(2, dr), 5.5);
    EXPECT_EQ(GetMtgFullyIndexedRateFromDR(1, dr), 0);
    EXPECT_TRUE(msgs().texts().isEmpty());
}

// ---------------------------------------------------------------------------
// Validity: every code, each item missing in turn, in check order.

enum class Item { DownPayment, LoanAmount, AmortPeriod, InterestRate, Term };

// These must match the reported texts word for word, since the checks compare them exactly.
const char* itemText(Item i) {
    switch (i) {
    case Item::DownPayment: return "Down Payment is missing";
    case Item::LoanAmount: return "Loan Amount is missing";
    case Item::AmortPeriod: return "Amortization Period is missing";
    case Item::InterestRate: return "Interest Rate is missing";
    case Item::Term: return "Term (Due Date) is missing";
    }
    return "";
}

// Fills only mortgage n. The first loan gets a down payment and the second an amount, which is
// what validity asks of each; a fixed rate and index plus margin are both set, so fixed and ARM
// types alike find a rate.
TcfDataRec completeLoan(int n, T type) {
    TcfDataRec dr;
    dr.cfBuyerPrice = 200000;
    TMortgage& m = dr.cfMtgArr[n];
    m.MtgType = type;
    m.MtgDownPmtPct = n == 1 ? 20 : 0;
    m.MtgLoanAmountNotInclude = n == 2 ? 20000 : 0;
    m.MtgInterest = 6;
    m.MtgArmIndex = 3;
    m.MtgArmMargin = 2.5;
    m.MtgAmortPeriod = 30;
    m.MtgTerm = 30;
    return dr;
}

void blank(TcfDataRec& dr, int n, Item item) {
    TMortgage& m = dr.cfMtgArr[n];
    switch (item) {
    case Item::DownPayment: m.MtgDownPmtPct = 0; break;
    case Item::LoanAmount:
        m.MtgLoanAmountNotInclude = 0;
        dr.cfBuyerPrice = 0;
        break;
    case Item::AmortPeriod: m.MtgAmortPeriod = 0; break;
    // Clears the fixed rate and both parts of the ARM rate, so that the rate is missing whichever
    // kind the type uses.
    case Item::InterestRate:
        m.MtgInterest = 0;
        m.MtgArmIndex = 0;
        m.MtgArmMargin = 0;
        break;
    case Item::Term: m.MtgTerm = 0; break;
    }
}

TEST_F(MortgageAmounts, BuyerValidityOfEveryCode) {
    for (int code = 0; code < MtgTypeCount; ++code) {
        const T type = MtgTypeFromCode(code);
        // These four codes are checked for an interest rate, the other loan types for an
        // amortization period.
        const bool rateChecked = code == 1 || code == 3 || code == 5 || code == 12;
        for (int n = 1; n <= 2; ++n) {
            std::vector<Item> order{n == 1 ? Item::DownPayment : Item::LoanAmount,
                                    rateChecked ? Item::InterestRate : Item::AmortPeriod, Item::Term};
            msgs().clear();
            TcfDataRec dr = completeLoan(n, type);
            if (type == T::NoLoan) {
                EXPECT_FALSE(MtgDataValidShowMsg(n, dr));
                EXPECT_TRUE(msgs().texts().isEmpty());
                continue;
            }
            EXPECT_TRUE(MtgDataValidShowMsg(n, dr)) << code << "/" << n;
            EXPECT_TRUE(msgs().texts().isEmpty()) << code << "/" << n;
            // Blank the items from the last to the first: each time the first blank one is reported.
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                // Blanks add up, as dr is not rebuilt: in the last round three items are missing,
                // and still only the first in check order is told.
                blank(dr, n, *it);
                msgs().clear();
                EXPECT_FALSE(MtgDataValidNoMsg(n, dr)) << code << "/" << n;
                EXPECT_TRUE(msgs().texts().isEmpty()) << code << "/" << n;
                EXPECT_FALSE(MtgDataValidShowMsg(n, dr)) << code << "/" << n;
                EXPECT_EQ(msgs().texts(), QStringList{itemText(*it)}) << code << "/" << n;
                ASSERT_EQ(msgs().messages().size(), 1u);
                EXPECT_EQ(msgs().messages().front().caption, "Information");
            }
        }
    }
}

TEST_F(MortgageAmounts, UndefinedTypeIsInvalidAndReportedUnlessQuiet) {
    TcfDataRec dr = completeLoan(1, MtgTypeFromCode(14));
    EXPECT_FALSE(MtgDataValidNoMsg(1, dr));
    EXPECT_TRUE(msgs().texts().isEmpty());
    EXPECT_FALSE(MtgDataValidShowMsg(1, dr));
    EXPECT_EQ(msgs().texts(), QStringList{"Error: prMtg.m, BuyerMtgDataValid, InvalidMtgType"});
}

TEST_F(MortgageAmounts, UpdateMtgsForNewPrice) {
    TcfDataRec dr = completeLoan(1, T::FixedFullyAmortized);
    // Holds the 20 % as dollars, so the down payment has to move with the price: 40,000 * 250,000
    // / 200,000 = 50,000. The second loan's entered amount has no tie to the price and stays.
    dr.cfMtgArr[1].MtgDownPmtPct = 0;
    dr.cfMtgArr[1].MtgDownPmtDollar = 40000;
    dr.cfMtgArr[2] = completeLoan(2, T::FixedFullyAmortized).cfMtgArr[2];
    dr.cfBuyerPrice = 250000;
    UpdateMtgsForNewPrice(dr, 200000, 250000);
    EXPECT_EQ(dr.cfMtgArr[1].MtgDownPmtDollar, 50000);
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(1, dr), 200000);
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(2, dr), 20000);

    // The same price again (a page move) keeps a typed loan amount.
    dr.cfMtgArr[1].MtgLoanAmountNotInclude = 150000;
    UpdateMtgsForNewPrice(dr, 250000, 250000);
    EXPECT_EQ(dr.cfMtgArr[1].MtgLoanAmountNotInclude, 150000);
    EXPECT_EQ(dr.cfMtgArr[1].MtgDownPmtDollar, 50000);

    // A first price keeps a dollar down payment.
    UpdateMtgsForNewPrice(dr, 0, 300000);
    // With an old price of 0 there is no ratio to scale by. The loan is the new price less the
    // same dollars, 300,000 - 50,000, with the price taken from the argument while the record
    // still holds 250,000.
    EXPECT_EQ(dr.cfMtgArr[1].MtgDownPmtDollar, 50000);
    EXPECT_EQ(dr.cfMtgArr[1].MtgLoanAmountNotInclude, 250000);

    // A percent keeps its percent.
    PutMtgDownPmtPct(dr.cfMtgArr[1], 20);
    dr.cfBuyerPrice = 300000;
    UpdateMtgsForNewPrice(dr, 300000, 400000);
    EXPECT_EQ(dr.cfMtgArr[1].MtgDownPmtPct, 20);
    EXPECT_EQ(dr.cfMtgArr[1].MtgDownPmtDollar, 0);
    EXPECT_EQ(dr.cfMtgArr[1].MtgLoanAmountNotInclude, 320000);
    EXPECT_EQ(dr.cfMtgArr[2].MtgLoanAmountNotInclude, 20000);

    // An invalid loan is left alone.
    dr.cfMtgArr[1].MtgTerm = 0;
    UpdateMtgsForNewPrice(dr, 400000, 500000);
    EXPECT_EQ(dr.cfMtgArr[1].MtgLoanAmountNotInclude, 320000);
    EXPECT_TRUE(msgs().texts().isEmpty());
}

// ---------------------------------------------------------------------------
// Rate of a month

class MortgageRates : public ModelTest {};

TEST_F(MortgageRates, ArmAdjustmentsFloorAndCap) {
    TMortgage m;
    m.MtgType = T::ArmFullyAmortized;
    m.MtgArmIndex = 3;
    m.MtgArmMargin = 2.5;
    // The adjustments add up: 3 + 2.5 = 5.5 up to month 60, 7.5 from month 61 and 8.5 from month
    // 73. After that 0.5 is added every 12 months, giving 9 at month 85 and 9.5 at month 97, which
    // the cap holds at 9.
    m.MtgArmAdjMonth1 = 61;
    m.MtgArmAdjPct1 = 2;
    m.MtgArmAdjMonth2 = 73;
    m.MtgArmAdjPct2 = 1;
    m.MtgArmAdjMonth3 = 12;
    m.MtgArmAdjPct3 = 0.5;
    m.MtgArmCap = 9;
    const struct {
        int month;
        double rate;
    } cases[] = {{1, 5.5}, {60, 5.5}, {61, 7.5}, {72, 7.5}, {73, 8.5}, {84, 8.5}, {85, 9}, {97, 9}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GetMtgArmRateAtMonth(m, c.month), c.rate) << c.month;
    m.MtgArmCap = 0;  // no cap
    EXPECT_DOUBLE_EQ(GetMtgArmRateAtMonth(m, 97), 9.5);
    m.MtgArmFloor = 6;
    EXPECT_DOUBLE_EQ(GetMtgArmRateAtMonth(m, 60), 6);
    EXPECT_DOUBLE_EQ(GetMtgArmRateAtMonth(m, 61), 7.5);
    // Further adjustments counted from the first adjustment month, or from month 1.
    TMortgage a;
    a.MtgArmAdjMonth1 = 13;
    a.MtgArmAdjPct1 = 1;
    a.MtgArmAdjMonth3 = 12;
    a.MtgArmAdjPct3 = 0.25;
    EXPECT_DOUBLE_EQ(GetMtgArmAdjustmentAtMonth(a, 12), 0);
    EXPECT_DOUBLE_EQ(GetMtgArmAdjustmentAtMonth(a, 13), 1);
    EXPECT_DOUBLE_EQ(GetMtgArmAdjustmentAtMonth(a, 25), 1.25);
    // Counting now starts at month 1, so two steps of 12 months are complete at month 25: 1 + 2 *
    // 0.25 = 1.5.
    a.MtgArmAdjMonth1 = 0;
    EXPECT_DOUBLE_EQ(GetMtgArmAdjustmentAtMonth(a, 25), 1.5);
    // An interval of 0 means no further adjustments, so only the first one of 1 remains.
    a.MtgArmAdjMonth3 = 0;
    EXPECT_DOUBLE_EQ(GetMtgArmAdjustmentAtMonth(a, 25), 1);
}

// A buyer's first loan with a fixed rate of 6, an ARM rate of 5.5 and an
// interim fixed rate of 4 for five years (no adjustments).
TcfDataRec buyerLoanRates() {
    TcfDataRec dr;
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgInterest = 6;
    m.MtgArmIndex = 3;
    m.MtgArmMargin = 2.5;
    m.MtgArmFixedYears = 5;
    m.MtgArmFixedYearsRate = 4;
    return dr;
}

TEST_F(MortgageRates, BuyerRateByType) {
    TcfDataRec dr = buyerLoanRates();
    TMortgage& m = dr.cfMtgArr[1];
    // Fixed types return 6 and ARM types 5.5. Code 7 pays the interim 4 for 5 * 12 = 60 months and
    // then 5.5. Code 11 and the undefined 14 give 0 without a message.
    const struct {
        int code;
        double month1, month61;
    } cases[] = {{0, 6, 6},     {1, 6, 6},     {2, 6, 6},     {3, 6, 6}, {4, 5.5, 5.5},  {5, 5.5, 5.5}, {6, 5.5, 5.5},
                 {7, 4, 5.5},   {8, 5.5, 5.5}, {9, 5.5, 5.5}, {10, 5.5, 5.5}, {11, 0, 0}, {12, 6, 6},     {13, 6, 6},
                 {14, 0, 0}};
    for (const auto& c : cases) {
        m.MtgType = MtgTypeFromCode(c.code);
        EXPECT_DOUBLE_EQ(GetMtgInterestPctAtMonth(1, dr, 1), c.month1) << c.code;
        EXPECT_DOUBLE_EQ(GetMtgInterestPctAtMonth(1, dr, 61), c.month61) << c.code;
    }
    m.MtgType = T::InterimArmFixedFirst;
    EXPECT_DOUBLE_EQ(GetMtgInterestPctAtMonth(1, dr, 60), 4);
    EXPECT_TRUE(msgs().texts().isEmpty());
}

// The loan month keeps a buyer's rate for the whole run when the type says it
// is constant: for every code, with ARM terms that move the rate, a type is
// constant exactly when its rate is the same in every month.
TEST_F(MortgageRates, ConstantBuyerRateTypesHaveOneRateInEveryMonth) {
    TcfDataRec dr = buyerLoanRates();
    TMortgage& m = dr.cfMtgArr[1];
    // Without these adjustments index plus margin would be flat, and an ARM type would look
    // constant.
    m.MtgArmAdjMonth1 = 13;
    m.MtgArmAdjPct1 = 1;
    m.MtgArmAdjMonth2 = 25;
    m.MtgArmAdjPct2 = 0.5;
    for (int code = 0; code <= MtgTypeCount; ++code) {
        m.MtgType = MtgTypeFromCode(code);
        bool same = true;
        for (int month = 2; month <= MaxMonthArr; ++month)
            same = same && GetBuyerMtgInterestPctAtMonth(1, dr, month) == GetBuyerMtgInterestPctAtMonth(1, dr, 1);
        EXPECT_EQ(MtgBuyerRateIsConstant(m.MtgType), same) << code;
    }
}

TEST_F(MortgageRates, OwnerRateAndItsMessageOncePerCalculation) {
    TcfDataRec dr;
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgInterest = 5;
    m.MtgArmIndex = 3;
    m.MtgType = T::FixedFullyAmortized;
    EXPECT_EQ(GetMtgInterestPctAtMonth(1, dr, 1), 5);
    m.MtgType = T::FixedInterestOnly;
    EXPECT_EQ(GetSellerInterest(1, dr), 5);
    m.MtgType = T::NoLoan;
    EXPECT_EQ(GetSellerInterest(1, dr), 0);
    EXPECT_TRUE(msgs().texts().isEmpty());
    // An ARM type is reported on an owner's loan, but the stored 5 % is still returned and not the
    // index. The message appears once although 482 months are asked.
    m.MtgType = T::ArmFullyAmortized;
    {
        CalcMessageScope calc;
        for (int month = 1; month <= 482; ++month)
            EXPECT_EQ(GetMtgInterestPctAtMonth(1, dr, month), 5);
    }
    EXPECT_EQ(msgs().texts(), QStringList{"Error: ShowMtgTypeError: GetSellerInterest, MtgType = 4"});
    msgs().clear();
    // An undefined type gives 0, unlike the ARM type above, and is reported as well.
    m.MtgType = MtgTypeFromCode(14);
    EXPECT_EQ(GetSellerInterest(1, dr), 0);
    EXPECT_EQ(msgs().texts(), QStringList{"Error: ShowMtgTypeError: GetSellerInterest, MtgType = 14"});
}

}  // namespace
