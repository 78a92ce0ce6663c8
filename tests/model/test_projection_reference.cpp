// The five reference properties, projected over the default horizon and
// checked year by year against figures computed here in another way (income
// and expenses from the inputs, balances from the closed form or a plain
// re-amortizing loop, the sale from the month values, the IRR from the
// flows), and against their golden files tests/data/projection/R1.txt to
// R5.txt: every year array of the name table, "name<TAB>y1...y41" with two
// decimals. QA_UPDATE_GOLDEN=1 rewrites the golden files.

#include "common/math/finance.h"
#include "common/math/numeric.h"
#include "model/mortgage_amounts.h"
#include "model/reserves.h"
#include "tests/model/projection_test_support.h"

#include <QFile>
#include <QTextStream>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

double rd(double x) { return std::nearbyint(x); }

// The level payment of L over n months at r percent, rounded.
double payment(double L, double r, int n) {
    const double i = r / 1200;
    return rd(L * i / (1 - std::pow(1 + i, -n)));
}

// The balance after k payments of the rounded payment, its principal to
// date rounded (as the schedule keeps it).
double closedFormBalance(double L, double r, int n, int k) {
    const double i = r / 1200;
    const double P = payment(L, r, n);
    const double g = std::pow(1 + i, k);
    const double balance = L * g - P * (g - 1) / i;
    return L - rd(L - balance);
}

// End-of-month balances of an ARM: every change of rate re-amortizes the
// balance over the months left; the payment is rounded.
std::vector<double> armBalances(double L, int n, const std::function<double(int)>& rate) {
    std::vector<double> end(std::size_t(n) + 1, 0.0);
    double balance = L;
    double r = -1;
    double P = 0;
    for (int m = 1; m <= n; ++m) {
        if (rate(m) != r) {
            r = rate(m);
            balance = rd(balance);  // the schedule's balances are whole dollars
            P = payment(balance, r, n - m + 1);
        }
        balance = balance * (1 + r / 1200) - P;
        end[std::size_t(m)] = balance;
    }
    return end;
}

// The year's figures of estimated income (5 % vacancy, 3 % escalator,
// expenses 35 % of GOI), dollar rounding on.
struct IncomeYear {
    double gsi, vacancy, goi, expenses, noi;
};
std::vector<IncomeYear> estimatedIncome(double gsi) {
    std::vector<IncomeYear> out(42);
    double g = gsi;
    for (int y = 1; y <= 41; ++y) {
        if (y > 1)
            g += rd(g * 3 / 100);
        const double vacancy = 12 * rd(g / 12 * 5 / 100);
        const double goi = g - vacancy;
        const double expenses = rd(goi * 35 / 100);  // a half dollar may go either way: see below
        out[std::size_t(y)] = {g, vacancy, goi, expenses, goi - expenses};
    }
    return out;
}

double expectedInitialInvestment(int r) {
    switch (r) {
    case 1: return 40000 + 3000;
    case 2: return 200000 + 3000;
    case 3: return 30000 + 2500;
    case 4: return 60000 - 30000 + 3000;  // the down payment once, the second loan once
    default: return 30000 + 2000 + 2400 + 25000;
    }
}

double estimatedGSI(int r) {
    switch (r) {
    case 3: return 30000;
    case 5: return 18000;
    default: return 24000;
    }
}

class Reference : public ProjectionTest, public testing::WithParamInterface<int> {
protected:
    TProperty prop;
    Projection run;

    void SetUp() override {
        ProjectionTest::SetUp();
        prop = referenceProperty(GetParam());
        run = project(prop);
    }
    const TYearArrObj& y() const { return *run.yar; }
    const TMonthArrObj& a() const { return *run.ar; }
};

TEST_P(Reference, RunsCleanly) {
    EXPECT_EQ(run.status, TCalcStatus::Done);
    EXPECT_TRUE(run.yar->ResultsValid);
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join('|').toStdString();
    EXPECT_NEAR(prop.CO.cfInitialInvestment, expectedInitialInvestment(GetParam()), 1e-6);
}

TEST_P(Reference, IncomeAndExpensesFromTheInputs) {
    const int r = GetParam();
    for (int k = 1; k <= 40; ++k) {
        EXPECT_NEAR(y().cfGOIArrYear[k], y().cfGSIArrYear[k] - y().cfVacancyArrYear[k] + y().cfOtherIncomeArrYear[k],
                    0.005)
            << k;
        EXPECT_NEAR(y().cfNOIArrYear[k], y().cfGOIArrYear[k] - y().cfTotalExpensesArrYear[k], 0.005) << k;
    }
    if (r == 4) {  // the rent roll: 2,200 a month, 5 % vacancy
        EXPECT_EQ(y().cfGSIArrYear[1], 26400);
        EXPECT_EQ(y().cfVacancyArrYear[1], 1320);
        EXPECT_EQ(y().cfGSIArrYear[2], 26400 + rd(26400 * 0.03));
        return;
    }
    const std::vector<IncomeYear> inc = estimatedIncome(estimatedGSI(r));
    for (int k = 1; k <= 40; ++k) {
        const IncomeYear& e = inc[std::size_t(k)];
        ASSERT_NEAR(y().cfGSIArrYear[k], e.gsi, 0.005) << k;
        ASSERT_NEAR(y().cfVacancyArrYear[k], e.vacancy, 0.005) << k;
        ASSERT_NEAR(y().cfGOIArrYear[k], e.goi, 0.005) << k;
        // 35 % of a whole GOI can end in exactly half a dollar, which the
        // floating sum of the twelve months may put on either side.
        const double exact = e.goi * 35 / 100;
        const bool half = std::fabs(exact - std::floor(exact) - 0.5) < 1e-6;
        ASSERT_NEAR(y().cfTotalExpensesArrYear[k], e.expenses, half ? 1.0 : 0.005) << k;
        ASSERT_NEAR(y().cfNOIArrYear[k], e.noi, half ? 1.0 : 0.005) << k;
    }
}

// The cash flow takes both debt services and, with reserves, their funding
// and shortfall, without them the additions.
TEST_P(Reference, CashFlowTakesBothDebtServices) {
    const bool funded = RepResFundedByInputs(prop);
    EXPECT_EQ(funded, GetParam() == 4);
    for (int k = 1; k <= 41; ++k) {
        const double charged = funded ? y().cfRepResArrYearAnnualFunded[k] + y().cfRepResArrYearShortfall[k]
                                      : y().cfCapAddCurrentArrYear[k];
        EXPECT_NEAR(y().cfBeforeTaxCashFlowArrYear[k],
                    y().cfNOIArrYear[k] - y().MYArr[1].MtgAnnualDebtSvcArrYear[k] -
                        y().MYArr[2].MtgAnnualDebtSvcArrYear[k] - charged,
                    0.005)
            << k;
        EXPECT_NEAR(y().cfAfterTaxCashFlowArrYear[k], y().cfBeforeTaxCashFlowArrYear[k] - y().cfTaxLiabilitySavingsArrYear[k],
                    0.005)
            << k;
        EXPECT_NEAR(y().cfAllMtgAnnualDebtSvcArrYear[k],
                    y().MYArr[1].MtgAnnualDebtSvcArrYear[k] + y().MYArr[2].MtgAnnualDebtSvcArrYear[k], 0.005);
    }
    if (GetParam() == 4) {
        // The 5,000 addition of month 30 against two years of 1,200.
        EXPECT_EQ(y().cfRepResArrYearShortfall[3], 5000 - 2 * 1200 - 1200);
        EXPECT_EQ(y().cfRepResArrYearBalanceGt0[3], 0);
        EXPECT_EQ(y().cfRepResArrYearBalanceGt0[4], 1200);
    }
}

TEST_P(Reference, LoanBalancesFromTheClosedForm) {
    const int r = GetParam();
    const auto balance = [this](int n, int k) { return y().MYArr[n].MtgLoanBalanceArrEndYear[k]; };
    switch (r) {
    case 1:
    case 4: {
        const double L = r == 1 ? 160000 : 140000;
        for (int k = 1; k <= 29; ++k) {
            ASSERT_NEAR(balance(1, k), closedFormBalance(L, 6, 360, 12 * k), 0.005) << k;
            ASSERT_EQ(y().MYArr[1].MtgAnnualDebtSvcArrYear[k], 12 * payment(L, 6, 360)) << k;
        }
        EXPECT_EQ(balance(1, 30), 0);
        if (r == 4) {
            const auto rate = [](int m) { return m <= 60 ? 5.5 : m <= 72 ? 7.5 : m <= 84 ? 8.5 : 9.0; };
            const std::vector<double> arm = armBalances(30000, 360, rate);
            for (int k = 1; k <= 29; ++k)
                ASSERT_NEAR(balance(2, k), arm[std::size_t(12 * k)], 0.51) << k;
            EXPECT_EQ(y().MYArr[2].MtgAnnualDebtSvcArrYear[1], 12 * payment(30000, 5.5, 360));
            EXPECT_NEAR(y().MYArr[2].MtgInterestPctArrYear[6], 7.5, 1e-9);
            EXPECT_NEAR(y().MYArr[2].MtgInterestPctArrYear[9], 9, 1e-9);
        }
        break;
    }
    case 3:
        for (int k = 1; k <= 19; ++k) {
            ASSERT_NEAR(balance(1, k), closedFormBalance(80000, 5, 240, 12 * k), 0.005) << k;
            ASSERT_EQ(y().MYArr[1].MtgAnnualDebtSvcArrYear[k], 12 * payment(80000, 5, 240)) << k;
        }
        EXPECT_EQ(balance(1, 20), 0);
        break;
    case 5:
        EXPECT_NEAR(a().MMArr[1].MtgLoanBalanceArrEndMonth[11], closedFormBalance(120000, 12, 360, 11), 0.005);
        EXPECT_EQ(balance(1, 1), 0);  // the term month repays it
        EXPECT_EQ(y().MYArr[1].MtgAnnualDebtSvcArrYear[2], 0);
        break;
    default:
        EXPECT_TRUE(YearArrIsZero(y().cfAllMtgLoanBalanceArrEndYear));
        EXPECT_TRUE(YearArrIsZero(y().cfAllMtgAnnualDebtSvcArrYear));
    }
}

// The sale at the end of year n from the values of month 12n.
TEST_P(Reference, SaleAtTheYearEndFromMonth12n) {
    for (int n = 1; n <= 40; ++n) {
        const int m = 12 * n;
        const double price = a().cfAppreciatedPriceArrEndMonth[m];
        const double costToSell = a().cfCostToSellArrEndMonth[m];
        EXPECT_EQ(y().cfAppreciatedPriceArrEndYear[n], price) << n;
        EXPECT_EQ(costToSell, rd(price * 6 / 100)) << n;
        const double loans = a().MMArr[1].MtgLoanBalanceArrEndMonth[m] + a().MMArr[2].MtgLoanBalanceArrEndMonth[m];
        ASSERT_NEAR(y().cfSaleProceedsBeforeTaxArrYear[n], price - costToSell - loans + a().cfReleasedSavingsArrMonth[m],
                    0.005)
            << n;
        // The net equity holds the reserve balance, as the total proceeds do.
        EXPECT_NEAR(y().cfCostToSellNetEquityArrEndYear[n],
                    a().cfGrossEquityArrEndMonth[m] + a().cfRepResArrMonthBalanceGt0[m] - costToSell, 0.005)
            << n;
        EXPECT_NEAR(y().cfCostToSellNetEquityArrEndYear[n], y().cfTotalProceedsBeforeTaxArrYear[n], 0.005) << n;
    }
}

// The equity at every month's end is the appreciated price less both loans'
// balances (month N's end stays open), at every month's start the value at
// the end of the month before; so the net equity that ends the before-tax
// IRR equals the proceeds of the sale before tax in every year (no savings
// are released in any reference).
TEST_P(Reference, EquityIsTheAppreciatedPriceLessTheDebt) {
    const int n = TprMaxCalcVars.MaxCalcMonths;
    ASSERT_GT(n, 12 * 40);
    const auto debt = [this](int m, bool end) {
        return end ? a().MMArr[1].MtgLoanBalanceArrEndMonth[m] + a().MMArr[2].MtgLoanBalanceArrEndMonth[m]
                   : a().MMArr[1].MtgLoanBalanceArrBeginMonth[m] + a().MMArr[2].MtgLoanBalanceArrBeginMonth[m];
    };
    EXPECT_EQ(a().cfGrossEquityArrBeginMonth[1], a().cfAppreciatedPriceArrBeginMonth[1] - debt(1, false));
    for (int m = 1; m < n; ++m) {
        ASSERT_NEAR(a().cfGrossEquityArrEndMonth[m], a().cfAppreciatedPriceArrEndMonth[m] - debt(m, true), 0.005)
            << m;
        ASSERT_EQ(a().cfGrossEquityArrBeginMonth[m + 1], a().cfGrossEquityArrEndMonth[m]) << m;
    }
    EXPECT_EQ(a().cfGrossEquityArrEndMonth[n], 0);
    ASSERT_TRUE(YearArrIsZero(y().cfReleasedSavingsArrEndYear));
    for (int k = 1; k <= TprMaxCalcVars.MaxCalcYears; ++k) {
        ASSERT_NEAR(y().cfGrossEquityArrEndYear[k], y().cfAppreciatedPriceArrEndYear[k] -
                                                        y().MYArr[1].MtgLoanBalanceArrEndYear[k] -
                                                        y().MYArr[2].MtgLoanBalanceArrEndYear[k],
                    0.005)
            << k;
        // Both with the reserve balance (the last year's end, month N's, stays open).
        if (12 * k < n)
            ASSERT_NEAR(y().cfCostToSellNetEquityArrEndYear[k], y().cfTotalProceedsBeforeTaxArrYear[k], 0.005) << k;
        else
            ASSERT_NEAR(y().cfCostToSellNetEquityArrEndYear[k], y().cfSaleProceedsBeforeTaxArrYear[k], 0.005) << k;
    }
}

// IRR of year n from (F0, cash flows, + net equity or proceeds after tax).
TEST_P(Reference, ReturnsFromTheirFlows) {
    const bool buyer = GetParam() != 3;
    for (int n = 1; n <= 40; ++n) {
        std::vector<double> before(std::size_t(n) + 1);
        std::vector<double> after(std::size_t(n) + 1);
        // A sale returns the reserve balance with the proceeds (the total proceeds).
        before[0] = buyer ? -prop.CO.cfInitialInvestment : -y().cfTotalProceedsBeforeTaxArrYear[1];
        after[0] = buyer ? -prop.CO.cfInitialInvestment : -y().cfTotalProceedsAfterTaxArrYear[1];
        for (int i = 1; i <= n; ++i) {
            before[std::size_t(i)] = y().cfBeforeTaxCashFlowArrYear[i];
            after[std::size_t(i)] = y().cfAfterTaxCashFlowArrYear[i];
        }
        before[std::size_t(n)] += y().cfCostToSellNetEquityArrEndYear[n];
        after[std::size_t(n)] += y().cfTotalProceedsAfterTaxArrYear[n];
        const std::optional<double> bt = fiInternalRateOfReturn(before, 0);
        const std::optional<double> at = fiInternalRateOfReturn(after, 0);
        EXPECT_NEAR(y().cfBeforeTaxIRREndYear[n], bt.value_or(0) * 100, 1e-9) << n;
        EXPECT_EQ(y().cfBeforeTaxIRRNoResultEndYear[n], bt ? 0 : 1) << n;
        EXPECT_NEAR(y().cfAfterTaxIRREndYear[n], at.value_or(0) * 100, 1e-9) << n;
    }
    const THeadlineResults h = GetHeadlineResults(y());
    EXPECT_EQ(h.IRR, y().cfBeforeTaxIRREndYear[5]);
    EXPECT_EQ(h.CashFlow, y().cfBeforeTaxCashFlowArrYear[1]);
    EXPECT_EQ(h.CapRate, y().cfCapRateArrBeginYear[1]);
}

TEST_P(Reference, MonthsAddUpToTheirYears) {
    for (int k = 1; k <= 40; ++k) {
        const int first = 12 * (k - 1) + 1;
        const auto sum = [first](const TDblMonthArr& arr) { return maRoundTo2(SumMonthArr(first, first + 11, arr)); };
        ASSERT_EQ(y().cfGSIArrYear[k], sum(a().cfGSIArrMonth)) << k;
        ASSERT_EQ(y().cfAllMtgInterestArrYear[k],
                  sum(a().MMArr[1].MtgInterestArrMonth) + sum(a().MMArr[2].MtgInterestArrMonth))
            << k;
        ASSERT_NEAR(y().cfRETaxableIncomeArrYear[k], sum(a().cfRETaxableIncomeArrMonth), 0.05) << k;
        ASSERT_NEAR(y().cfBeforeTaxCashFlowArrYear[k], sum(a().cfBeforeTaxCashFlowArrMonth), 0.05) << k;
    }
}

class ReferenceR1 : public ProjectionTest {};

TEST_F(ReferenceR1, FirstYear) {
    TProperty p = referenceR1();
    const Projection r = project(p);
    const TYearArrObj& y = *r.yar;
    EXPECT_EQ(y.cfGSIArrYear[1], 24000);
    EXPECT_EQ(y.cfVacancyArrYear[1], 1200);
    EXPECT_EQ(y.cfGOIArrYear[1], 22800);
    EXPECT_EQ(y.cfTotalExpensesArrYear[1], 7980);
    EXPECT_EQ(y.cfNOIArrYear[1], 14820);
    EXPECT_EQ(y.cfAllMtgAnnualDebtSvcArrYear[1], 11508);
    EXPECT_EQ(y.cfBeforeTaxCashFlowArrYear[1], 3312);
    EXPECT_EQ(p.CO.cfInitialInvestment, 43000);
    EXPECT_EQ(y.cfInitialInvestmentArrYear[1], 43000);
    EXPECT_EQ(y.cfDownPmtArrYear[7], 40000);
    EXPECT_EQ(y.cfAppreciatedPriceArrEndYear[1], 206000);
}

// ---------------------------------------------------------------------------
// P: R1 without tax. The initial investment counts what the buyer brings, and
// with no tax the before-tax and the after-tax IRR agree in every year.

class PurchaseWithoutTax : public ProjectionTest {};

TEST_F(PurchaseWithoutTax, FinancedClosingCostsAndPointsArePaidOnceThroughTheLoan) {
    TProperty dollars = purchaseWithoutTaxFinanced();
    TProperty pairs = purchaseWithoutTaxFinanced();  // the closing costs as a percent, the points in dollars
    TMortgage& m = pairs.DR.cfMtgArr[1];
    m.MtgClosingCostsDollar = 0;
    m.MtgClosingCostsPct = 1.5;
    m.MtgPointsPct = 0;
    m.MtgPointsDollar = 1600;
    for (TProperty* p : {&dollars, &pairs}) {
        SCOPED_TRACE(p == &dollars ? "closing costs in dollars" : "closing costs as a percent");
        const Projection r = project(*p);
        ASSERT_EQ(r.status, TCalcStatus::Done);
        const TYearArrObj& y = *r.yar;
        EXPECT_EQ(GetMtgLoanAmountFromDR(1, p->DR), 164600);
        EXPECT_EQ(p->CO.cfInitialInvestment, 40000);  // 44,600 when counted twice
        EXPECT_EQ(p->CO.cfBasisAtAcquisition, 203000);
        EXPECT_EQ(y.cfAccumulatedInvestmentArrBeginYear[1], 40000);
        EXPECT_EQ(r.ar->cfBankCDArrMonth[1], 40000);
        EXPECT_EQ(r.ar->cfMutualFundArrMonth[1], 40000);
        // The year's costs are whole (the basis counts them); its initial
        // investment is the calculation's.
        EXPECT_EQ(y.cfClosingCostsArrYear[1], 3000);
        EXPECT_EQ(y.cfLoanPointsDollarsArrYear[1], 1600);
        EXPECT_EQ(y.cfInitialInvestmentArrYear[1], 40000);

        EXPECT_EQ(y.cfBeforeTaxCashFlowArrYear[1], 14820 - 12 * 987);
        EXPECT_NEAR(y.cfBeforeTaxCashOnCashArrYear[1], 7.44, 0.005);  // 6.67 before
        EXPECT_NEAR(y.cfPctReturnOnCashFlowInitInvestmentArrYear[1], 2976.0 / 40000 * 100, 1e-9);
        EXPECT_NEAR(y.cfAfterTaxIRREndYear[1], 16.00, 0.005);   // 4.03 before
        EXPECT_NEAR(y.cfAfterTaxIRREndYear[5], 21.82, 0.005);   // 18.87 before
        EXPECT_NEAR(y.cfAfterTaxIRREndYear[10], 19.91, 0.005);  // 18.22 before
        for (int k = 1; k <= 30; ++k)
            ASSERT_NEAR(y.cfBeforeTaxIRREndYear[k], y.cfAfterTaxIRREndYear[k], 1e-9) << k;
        const THeadlineResults h = GetHeadlineResults(y);  // what the database stores
        EXPECT_NEAR(h.IRR, 21.82, 0.005);
        EXPECT_NEAR(h.CashOnCash, 7.44, 0.005);
    }
}

TEST_F(PurchaseWithoutTax, BeforeAndAfterTaxIrrAgreeInEveryYear) {
    TProperty p = purchaseWithoutTax();
    const Projection r = project(p);
    ASSERT_EQ(r.status, TCalcStatus::Done);
    const TYearArrObj& y = *r.yar;
    EXPECT_EQ(p.CO.cfInitialInvestment, 43000);
    for (int k = 1; k <= 30; ++k) {
        ASSERT_EQ(y.cfTaxLiabilitySavingsArrYear[k], 0) << k;
        ASSERT_EQ(y.cfCostToSellNetEquityArrEndYear[k], y.cfSaleProceedsAfterTaxArrYear[k]) << k;
        ASSERT_NEAR(y.cfBeforeTaxIRREndYear[k], y.cfAfterTaxIRREndYear[k], 1e-9) << k;
    }
    // Before equity followed the price, the before-tax IRR read 22.0054,
    // 21.5169, 19.5350 and 16.4964 %.
    EXPECT_NEAR(y.cfBeforeTaxIRREndYear[2], 22.0201, 0.00005);
    EXPECT_NEAR(y.cfBeforeTaxIRREndYear[5], 21.5321, 0.00005);
    EXPECT_NEAR(y.cfBeforeTaxIRREndYear[10], 19.5444, 0.00005);
    EXPECT_NEAR(y.cfBeforeTaxIRREndYear[30], 16.4980, 0.00005);
}

// ---------------------------------------------------------------------------
// Golden files

QString goldenPath(int r) { return QStringLiteral(QA_TEST_DATA_DIR "/projection/R%1.txt").arg(r); }

QString fixed2(double v) {
    if (std::fabs(v) < 0.005)
        v = 0;
    return QString::number(v, 'f', 2);
}

// Every year array by its name: both mortgages' arrays, then the property's.
std::vector<std::pair<QString, const TDblYearArr*>> namedYearArrays(const TYearArrObj& yar) {
    std::vector<std::pair<QString, const TDblYearArr*>> out;
    for (int n = 1; n <= 2; ++n)
        for (const QString& name : TYearArrObj::MtgYearArrayNames())
            out.emplace_back(QStringLiteral("MYArr[%1].%2").arg(n).arg(name), yar.FindYearArray(name, n));
    for (const QString& name : TYearArrObj::YearArrayNames())
        out.emplace_back(name, yar.FindYearArray(name, 0));
    return out;
}

QString goldenText(const TYearArrObj& yar) {
    QString text;
    for (const auto& [name, arr] : namedYearArrays(yar)) {
        text += name;
        for (int k = 1; k <= MaxYearArr; ++k)
            text += QLatin1Char('\t') + fixed2((*arr)[k]);
        text += QLatin1Char('\n');
    }
    return text;
}

TEST_P(Reference, MatchesItsGoldenFile) {
    const QString path = goldenPath(GetParam());
    if (std::getenv("QA_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        out.write(goldenText(y()).toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString() << " is missing: run with QA_UPDATE_GOLDEN=1";
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto arrays = namedYearArrays(y());
    ASSERT_EQ(lines.size(), qsizetype(arrays.size())) << "the name table changed: rewrite the golden files";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        const auto& [name, arr] = arrays[std::size_t(i)];
        ASSERT_EQ(fields.size(), MaxYearArr + 1) << name.toStdString();
        ASSERT_EQ(fields[0], name);
        for (int k = 1; k <= MaxYearArr; ++k) {
            bool ok = false;
            const double expected = fields[k].toDouble(&ok);
            ASSERT_TRUE(ok) << name.toStdString() << " year " << k;
            EXPECT_NEAR((*arr)[k], expected, 0.005 + 1e-9) << name.toStdString() << " year " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(R, Reference, testing::Values(1, 2, 3, 4, 5),
                         [](const testing::TestParamInfo<int>& info) { return "R" + std::to_string(info.param); });

}  // namespace
