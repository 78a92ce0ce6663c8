// One purchase, one initial investment: for every installed sample property
// and a fix and flip with two loans, the figure of the calculation is the
// one that APOD, the year's record, the Financing page's total, the yearly
// spreadsheet's "= Total Investment" (on screen, printed and read back with
// pdftotext, exported to .xlsx and read back with libzip) and the
// fix-and-flip rows and report show, and each list of parts adds up to it.
// The fix-and-flip net proceeds take each loan's payoff off once.

#include "tests/reports/property/installed_samples.h"
#include "tests/reports/property/print_test_support.h"

#include "analysis/core/apod_view_model.h"
#include "analysis/core/prop_rec.h"
#include "analysis/core/roi_view_model.h"
#include "analysis/core/retire_calc.h"
#include "analysis/core/comparison_group.h"
#include "analysis/core/comparison_table.h"
#include "analysis/core/syndication_calc.h"
#include "analysis/core/fixflip_calc.h"
#include "analysis/core/fixflip_rows.h"
#include "analysis/pages/financing_page_fill.h"
#include "common/text/money_texts.h"
#include "common/text/words.h"
#include "common/math/numeric.h"
#include "database/prop_read.h"
#include "model/mortgage_amounts.h"
#include "model/month_loop.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/returns.h"
#include "reports/engine/rp_base.h"
#include "reports/fixflip_report.h"
#include "reports/property/spreadsheet_report.h"
#include "spreadsheets/cell_format.h"
#include "spreadsheets/sheet.h"
#include "spreadsheets/xlsx_export.h"
#include "tests/analysis/core/fixflip_worked_example.h"
#include "tests/support/zip_entry.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <optional>


namespace {


// The lines of a PDF: words of one baseline joined by blanks.
QStringList pdfLineTexts(const QString& path) {
    std::map<std::pair<int, int>, QList<PdfWord>> lines;
    for (const PdfWord& w : pdfWords(path))
        lines[{w.page, int(std::lround(w.yMax))}].append(w);
    QStringList out;
    for (auto& [key, words] : lines) {
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        QStringList texts;
        for (const PdfWord& w : words)
            texts << w.text;
        out << texts.join(QLatin1Char(' '));
    }
    return out;
}

// A money text as a number: "$1,234", "=$1,234", "($1,234)".
double moneyOf(const QString& text) {
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
    return (text.contains(QLatin1Char('(')) || text.contains(QLatin1Char('-')) ? -1 : 1) * digits.toDouble();
}

// A property of each family with two loans, financed costs, buyer (or
// seller) reserves, annual reserve funding, capital additions and an extra
// payment of 250 a month.
TProperty fullBuyer() {
    TProperty p = referenceR4();  // two loans, 1,200 a year of reserves, a 5,000 addition
    p.DR.cfAddress = QStringLiteral("1 Full Buyer");
    TMortgage& m1 = p.DR.cfMtgArr[1];
    m1.MtgClosingCostsInclude = true;
    m1.MtgPointsPct = 1;
    m1.MtgExtraPayment = 250;
    m1.MtgFinancedRehabCosts = 6000;
    p.DR.ffRehabRecArr[1] = {QStringLiteral("Kitchen"), 10000};
    p.DR.ffRehabTotal = 10000;
    p.DR.ffOtherPurchaseCostsRecArr[1] = {QStringLiteral("Inspection"), 800};
    p.DR.ffOtherPurchaseCostsTotal = 800;
    p.RRD.BuyerUpFrontDollars = 5000;
    return p;
}

TProperty fullOwner() {
    TProperty p = referenceR3();
    p.DR.cfAddress = QStringLiteral("2 Full Owner");
    TMortgage& m1 = p.DR.cfMtgArr[1];
    m1.MtgExtraPayment = 250;
    TMortgage& m2 = p.DR.cfMtgArr[2];
    m2 = m1;
    m2.MtgNum = 2;
    m2.MtgSellerLoanBalance = 20000;
    m2.MtgInterest = 7;
    m2.MtgExtraPayment = 0;
    m2.MtgDownPmtDollar = 0;
    m2.MtgClosingCostsDollar = 0;
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    p.RRD.AnnualDollars = 1000;
    p.RRD.SellerUpFrontDollars = 3000;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddMonth = 20;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddDesc = QStringLiteral("Boiler");
    p.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 4000;
    p.DR.cfCapAddFutureRecArr[1].cfCapAddPeriod = 15;
    return p;
}

QList<TProperty> samplesAndFullProperties() {
    QList<TProperty> all = installedSampleProperties();
    all << fullBuyer() << fullOwner();
    return all;
}

class InvestmentSamples : public PropReportTest {
protected:
    QList<TProperty> samples() { return installedSampleProperties(); }

    // A fix and flip bought with two loans: the worked example with 30,000 of
    // its 40,000 down payment lent by a second mortgage.
    static TProperty twoLoanFixFlip() {
        TProperty p = FixFlipWorkedExample();
        p.DR.cfAddress = QStringLiteral("7 Two Loan Flip");
        TMortgage& m2 = p.DR.cfMtgArr[2];
        m2.MtgType = TcfMtgType::FixedInterestOnly;
        m2.MtgLoanAmountNotInclude = 30000;
        m2.MtgInterest = 9;
        m2.MtgAmortPeriod = 1;
        m2.MtgTerm = 1;
        m2.MtgClosingCostsDollar = 500;
        return p;
    }

    // The yearly sheet's investment rows, from the heading to "= Total Investment".
    struct Found {
        int section = -1;
        int row = -1;  // index of the total row in its section
        Sheet sheet;
    };
    Found totalInvestmentRow() {
        Found f;
        for (int s = 0; s <= 7 && f.row < 0; ++s) {
            f.sheet = buildSection(MakeSheetInput(go, TprMaxCalcVars, TGridLoad::GridLoadView), s, TSheetPeriod::Year);
            for (size_t i = 0; i < f.sheet.rows.size(); ++i)
                if (f.sheet.rows[i].label == QLatin1String(" = Total Investment")) {
                    f.section = s;
                    f.row = int(i);
                    break;
                }
        }
        return f;
    }

    // Every place the initial investment is shown agrees with the calculation.
    void checkShownEverywhere(int index) {
        const double investment = prop.CO.cfInitialInvestment;
        RoundDollarsScope rounding(prop.DR.cfRoundDollars);
        const QString money = stcfDTMNb(investment);
        const bool buyer = AnalTypeIsBuyer(prop.DR.cfAnalType);

        // The parts add up to it; the year record and APOD show it.
        EXPECT_EQ(GetInitialInvestmentParts(prop).Total(), investment);
        TprPropRec rec;
        ASSERT_TRUE(LoadPropRecForProperty(go, 1, rec));
        EXPECT_EQ(rec.prInitialInvestment, investment);
        EXPECT_NEAR(rec.prDownPmt + rec.prClosingCosts + rec.prLoanPointsDollars + rec.prPMIUpFrontDollars +
                        rec.prOtherInitInvestmentCosts + rec.prRehabCosts,
                    investment, 0.005);
        ApodViewModel apod;
        apod.Refresh(go, 1, false);
        EXPECT_EQ(apod.initInvestTotal().text, money);
        // The ROI page and the year arrays that the comparison, syndication
        // and retirement read.
        RoiViewModel roi;
        roi.Refresh(go, 1, true);
        EXPECT_EQ(roi.initialInvestmentText(), money);
        EXPECT_EQ(proj.yar->cfInitialInvestmentArrYear[1], investment);
        EXPECT_EQ(proj.yar->cfAccumulatedInvestmentArrBeginYear[1], investment);

        // The Financing page: its lines add up to its total, the same figure.
        const TFinancingPageFill page = FinancingPageFill(prop, *proj.ar, TFinancingPageInputs{});
        const PageFill& pf = page.fill;
        if (buyer) {
            EXPECT_EQ(pf.text(QStringLiteral("BuyerInitialInvestmentTotalLbl")), money);
            double lines = 0;
            for (const char* name : {"BuyerDownPmtTotalLbl", "BuyerOtherCostsDlg", "BuyerRehabCostsDlg"})
                lines += moneyOf(pf.text(QLatin1String(name)));
            if (prop.DR.cf100PctDown)
                lines += moneyOf(pf.text(QStringLiteral("BuyerClosingCostsDollarEdit")));
            else
                for (const char* name : {"BuyerClosingCostsTotalLbl", "BuyerPointsTotalLbl", "BuyerPMIUpFrontTotalLbl"})
                    lines += moneyOf(pf.text(QLatin1String(name)));
            EXPECT_NEAR(lines, moneyOf(money), 0.005);
        } else {
            EXPECT_EQ(pf.text(QStringLiteral("SellerInitialInvestmentTotalLbl")), money);
            double lines = 0;
            for (const char* name : {"SellerDownPmtTotalLbl", "SellerClosingCostsTotalLbl", "SellerPointsTotalLbl",
                                     "SellerInitOthercostsDlg"})
                lines += moneyOf(pf.text(QLatin1String(name)));
            EXPECT_NEAR(lines, investment, 0.01);
        }

        // The yearly sheet on screen, printed and exported.
        const Found f = totalInvestmentRow();
        ASSERT_GE(f.row, 0);
        const SheetRow& total = f.sheet.rows[size_t(f.row)];
        const QString cell = formatCell(TgrDollarPctYear::dpyDollar, GetRowDescSign(total.label.mid(1)), investment,
                                        prop.DR.cfRoundDollars);
        EXPECT_EQ(total.cells.value(0), cell);

        const QString pdf = pdfOf(QStringLiteral("sheet%1.pdf").arg(index), [&] {
            TBaseReport R;
            TPageRec pageRec;
            PrintSpreadsheetSection(R, f.section, {1}, go, pageRec);
            R.ShowReport();
        });
        const QStringList lines = pdfLineTexts(pdf);
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^= Total Investment "))),
                  QStringList{QStringLiteral("= Total Investment ") + cell.simplified()})
            << lines.join(QLatin1Char('\n')).toStdString();

        const QString xlsx = dir.filePath(QStringLiteral("sheet%1.xlsx").arg(index));
        ASSERT_FALSE(WriteSheetXlsx(f.sheet, xlsx).has_value());
        const QString ws = QString::fromUtf8(zipEntry(xlsx, "xl/worksheets/sheet1.xml"));
        // The header is row 1; the year-1 cell is column C.
        const QRegularExpression year1(QStringLiteral("<c r=\"C%1\"[^>]*><v>([^<]*)</v>").arg(f.row + 2));
        const QRegularExpressionMatch m = year1.match(ws);
        ASSERT_TRUE(m.hasMatch()) << ws.toStdString();
        EXPECT_NEAR(m.captured(1).toDouble(), moneyOf(cell), 0.005);
    }

    // The fix-and-flip rows and report show the calculation's figure, and the
    // net proceeds take each loan's payoff off once.
    void checkFixFlip(int index) {
        const double investment = prop.CO.cfInitialInvestment;
        TffCalcRec r;
        CalcFixFlipRec(prop, r);
        EXPECT_NEAR(r.InitialInvestment, investment, 0.005);
        double payoff = 0;
        for (int n = 1; n <= 2; ++n)
            payoff += r.LoanRecArr[n].LoanPayoff;
        EXPECT_NEAR(r.SaleProceeds, r.AfterRepairValue - payoff - investment - r.TotalHoldCosts - r.SaleCosts, 0.005);
        const std::vector<TFixFlipRow> rows = FixFlipRows(prop);
        double parts = 0;
        double shownTotal = -1;
        bool inInvestment = false;
        for (const TFixFlipRow& row : rows) {
            if (row.kind == TFixFlipRowKind::Header) {
                inInvestment = row.description.contains(QStringLiteral("INITIAL INVESTMENT"));
                continue;
            }
            if (!inInvestment || row.description.trimmed().isEmpty())
                continue;
            if (row.description.trimmed() == QLatin1String("= Initial Investment"))
                shownTotal = moneyOf(row.data);
            else
                parts += moneyOf(row.data);
        }
        EXPECT_NEAR(shownTotal, std::round(investment), 0.5);
        EXPECT_NEAR(parts, shownTotal, 1.0);  // whole dollars each

        const QString pdf = pdfOf(QStringLiteral("flip%1.pdf").arg(index), [&] {
            TFixFlipRunContext ctx;
            ctx.GO = &go;
            EXPECT_TRUE(RunFixFlipReport(ctx, false, false));
        });
        const QStringList lines = pdfLineTexts(pdf).filter(QRegularExpression(QStringLiteral("^= Initial Investment ")));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_NEAR(moneyOf(lines[0]), shownTotal, 0.5) << lines[0].toStdString();
    }
};

TEST_F(InvestmentSamples, EverySampleShowsOneInitialInvestmentEverywhere) {
    const QList<TProperty> all = samples();
    ASSERT_EQ(all.size(), 9);
    int index = 0;
    int flips = 0;
    int twoLoans = 0;
    for (const TProperty& sample : all) {
        useProperty(sample);
        SCOPED_TRACE(sample.DR.cfAddress.toStdString());
        checkShownEverywhere(++index);
        if (AnalTypeIsBuyer(prop.DR.cfAnalType) && MtgDataValidNoMsg(2, prop.DR)) {
            ++twoLoans;
            // The down payment is the price less both loans: 960,000 less
            // 720,000 and 48,000 for "200 Birch".
            EXPECT_EQ(GetInitialInvestmentParts(prop).downPayment,
                      GetAcquirePriceFromDRDbl(prop.DR) - GetTotalLoanAmount(prop.DR));
        }
        if (prop.DR.cfAnalType == TcfAnalType::cfFixFlip) {
            ++flips;
            checkFixFlip(index);
        }
    }
    EXPECT_EQ(twoLoans, 1);
    EXPECT_EQ(flips, 1);
}

TEST_F(InvestmentSamples, AFixAndFlipWithTwoLoansCountsEachLoanOnce) {
    useProperty(twoLoanFixFlip());
    // 40,000 down less the 30,000 loan, closing 3,000 + 500, 1 point (1,600),
    // rehab 20,000.
    EXPECT_EQ(prop.CO.cfInitialInvestment, 10000 + 3500 + 1600 + 20000);
    checkShownEverywhere(1);
    checkFixFlip(1);
    TffCalcRec r;
    CalcFixFlipRec(prop, r);
    EXPECT_EQ(r.LoanRecArr[2].LoanPayoff, 30000);  // interest only: repaid whole at the sale
    const std::vector<TFixFlipRow> rows = FixFlipRows(prop);
    const auto row = [&rows](const char* d) {
        for (const TFixFlipRow& x : rows)
            if (x.description.trimmed() == QLatin1String(d))
                return x.data;
        return QString();
    };
    EXPECT_EQ(moneyOf(row("Down Payment")), 10000);
    EXPECT_EQ(std::abs(moneyOf(row("- Loan Payoff"))), std::round(r.TotalLoanPayoff));  // both loans, each once
    EXPECT_NEAR(moneyOf(row("= Net Proceeds from Sale")), std::round(r.SaleProceeds), 0.5);
}

TEST_F(InvestmentSamples, AFullPropertyOfEachFamilyShowsOneInitialInvestmentEverywhere) {
    int index = 20;
    for (const TProperty& p : {fullBuyer(), fullOwner()}) {
        useProperty(p);
        SCOPED_TRACE(p.DR.cfAddress.toStdString());
        EXPECT_TRUE(LoansExceedPriceProblem(prop.DR).isEmpty());
        checkShownEverywhere(++index);
    }
    // The buyer: 200,000 less 140,000 and 30,000 of loans, closing costs 3,000
    // financed, 1 point (1,400) paid, 800 of other costs and 5,000 of
    // reserves, 4,000 of the 10,000 rehab (6,000 financed).
    useProperty(fullBuyer());
    EXPECT_EQ(GetInitialInvestmentParts(prop).downPayment, 30000);
    EXPECT_EQ(prop.CO.cfInitialInvestment, 30000 + 1400 + 5800 + 4000);
}

// The fix and flip with 1,500 of buyer reserves: one initial investment of
// 48,820 on APOD, the Financing page, the sheets, the fix-and-flip rows and
// its printed report (47,320 on the sheet and the report before), proceeds
// 22,898 (24,398 before).
TEST_F(InvestmentSamples, TheFixAndFlipCountsTheBuyersReservesEverywhere) {
    useProperty(FixFlipReservesExample());
    EXPECT_EQ(prop.CO.cfInitialInvestment, 48820);
    checkShownEverywhere(31);
    checkFixFlip(31);
    const QString pdf = pdfOf(QStringLiteral("flip-reserves.pdf"), [&] {
        TFixFlipRunContext ctx;
        ctx.GO = &go;
        EXPECT_TRUE(RunFixFlipReport(ctx, false, false));
    });
    const QStringList lines = pdfLineTexts(pdf);
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\+ Other Purchase Costs "))),
              QStringList{QStringLiteral("+ Other Purchase Costs +$2,800")});
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^= Net Proceeds from Sale "))),
              QStringList{QStringLiteral("= Net Proceeds from Sale =$22,898")});
}

// A second loan with a down payment of its own (85 %, a base of 45,750 beside
// the first loan's 228,750 on a price of 305,000): the buyer brings 30,500,
// an initial investment of 36,873.63 (335,500 and 341,873.63 before), on
// every page and in every print and export.
TProperty ownDownPaymentExample() {
    TProperty p = referenceR1();
    p.DR.cfAddress = QStringLiteral("3 Own Down Payment");
    TcfDataRec& dr = p.DR;
    dr.cfRoundDollars = false;
    dr.cfBuyerPrice = 305000;
    TMortgage& m1 = dr.cfMtgArr[1];
    m1.MtgDownPmtDollar = 0;
    m1.MtgDownPmtPct = 25;
    m1.MtgInterest = 6.375;
    m1.MtgClosingCostsDollar = 4200.50;
    m1.MtgPointsPct = 0.75;
    TMortgage& m2 = dr.cfMtgArr[2];
    m2 = m1;
    m2.MtgNum = 2;
    m2.MtgDownPmtPct = 85;
    m2.MtgInterest = 8.25;
    m2.MtgAmortPeriod = 20;
    m2.MtgTerm = 10;
    m2.MtgClosingCostsDollar = 0;
    m2.MtgPointsPct = 1;
    return p;
}

TEST_F(InvestmentSamples, ASecondLoansOwnDownPaymentIsNotCashAgain) {
    useProperty(ownDownPaymentExample());
    EXPECT_EQ(GetMtgBaseLoanAmountFromDR(2, prop.DR), 45750);
    EXPECT_EQ(GetInitialInvestmentParts(prop).downPayment, 30500);
    EXPECT_NEAR(prop.CO.cfInitialInvestment, 36873.625, 1e-6);
    checkShownEverywhere(32);
    TprPropRec rec;
    ASSERT_TRUE(LoadPropRecForProperty(go, 1, rec));
    EXPECT_EQ(rec.prDownPmt, 30500);
    // 36,873.625 to the cent, halves to even as every money text of the program.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    EXPECT_EQ(stcfDTMNb(rec.prInitialInvestment), QStringLiteral("$36,873.62"));
}

// A purchase whose first loan is "No Loan" (its 20 % down stored as it was):
// the buyer brings the price, 200,000, and 3,000 of closing costs (43,000
// before).
TProperty noLoanPurchase() {
    TProperty p = referenceR1();
    p.DR.cfAddress = QStringLiteral("4 No Loan");
    p.DR.cfMtgArr[1].MtgType = TcfMtgType::NoLoan;
    return p;
}

// The fix and flip with a first loan of the whole price: no down payment, so
// the program holds the loan incomplete and it counts nowhere: the buyer
// brings the price, 3,000 of closing costs and the 20,000 of rehab, no
// points (3,000 + 20,000 and the 2,000 points of the loan before).
TProperty incompleteLoanFlip() {
    TProperty p = FixFlipWorkedExample();
    p.DR.cfAddress = QStringLiteral("5 Incomplete Loan Flip");
    p.DR.cfMtgArr[1].MtgDownPmtDollar = 0;
    return p;
}

// For a purchase with no loan, one with an incomplete loan and one with two
// loans: one initial investment on every page, sheet, print and export, and
// month 12y's sale is year y's.
TEST_F(InvestmentSamples, NoLoanAnIncompleteLoanAndTwoLoansShowOneInitialInvestmentEverywhere) {
    struct Case {
        const char* name;
        TProperty property;
        double investment;
    };
    const Case cases[] = {
        {"no loan", noLoanPurchase(), 203000},
        {"incomplete loan", incompleteLoanFlip(), 223000},
        {"two loans", fullBuyer(), 30000 + 1400 + 5800 + 4000},
    };
    int index = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useProperty(c.property);
        EXPECT_EQ(prop.CO.cfInitialInvestment, c.investment);
        checkShownEverywhere(++index);
        if (prop.DR.cfAnalType == TcfAnalType::cfFixFlip)
            checkFixFlip(index);
        const TMonthArrObj& ar = *proj.ar;
        const TYearArrObj& y = *proj.yar;
        for (int year = 1; year <= 10; ++year) {
            const int m = 12 * year;
            EXPECT_NEAR(ar.cfSaleProceedsBeforeTaxArrMonth[m], y.cfSaleProceedsBeforeTaxArrYear[year], 1e-6) << year;
            EXPECT_NEAR(ar.cfTotalProceedsAfterTaxArrMonth[m], y.cfTotalProceedsAfterTaxArrYear[year], 2.0) << year;
        }
    }
    // The incomplete loan is in none of the fix-and-flip figures either.
    useProperty(incompleteLoanFlip());
    TffCalcRec r;
    CalcFixFlipRec(prop, r);
    EXPECT_EQ(r.TotalLoanAmount, 0);
    EXPECT_EQ(r.TotalLoanPayoff, 0);
    EXPECT_EQ(r.TotalPAndI, 0);
    EXPECT_EQ(r.Investment.downPayment, 200000);
}

// "600 Lakeview": the 115,156 of cost recovery its owner took before the
// projection is in the adjusted basis and in the recapture part of every
// year's sale, taxed at the 25 % of "- Cost Recovery Recapture @ 25.00%".
TEST_F(InvestmentSamples, TheOwnersRecoveryTakenBeforeTheProjectionIsRecaptured) {
    const QList<TProperty> all = samples();
    const auto it = std::find_if(all.begin(), all.end(), [](const TProperty& p) {
        return p.DR.cfAddress == QLatin1String("600 Lakeview (Portfolio)");
    });
    ASSERT_NE(it, all.end());
    setFixedClock(QDateTime(QDate(2026, 12, 18), QTime(9, 0)));  // 126 months after the purchase
    useProperty(*it);
    const TMonthArrObj& ar = *proj.ar;
    const TYearArrObj& y = *proj.yar;
    EXPECT_NEAR(prop.CO.cfCostRecImprovPersonalCapAddHistory, 115156, 0.5);
    for (int year : {1, 5, 10}) {
        SCOPED_TRACE(year);
        const double taken = prop.CO.cfCostRecImprovPersonalCapAddHistory +
                             SumMonthArr(1, 12 * year, ar.cfCostRecImprovPersonalCapAddArrMonth);
        EXPECT_NEAR(y.cfTotalCostRecTakenArrYear[year], taken, 1e-6);
        ASSERT_GT(y.cfTotalGainLossArrYear[year], taken);
        EXPECT_NEAR(y.cfTotalCostRecTakenLTGArrYear[year], taken, 1e-6);
        EXPECT_EQ(y.cfTaxOnCostRecArrYearCombinedLTG[year], std::nearbyint(taken * 0.25));
        EXPECT_NEAR(y.cfCapGainFromApprecArrYear[year], y.cfTotalGainLossArrYear[year] - taken, 1e-6);
    }
}

// The comparison, the syndication and the retirement plans read the
// purchase as the property's own pages do: for the fix and flip with the
// buyer's reserves (48,820) and the second loan with a down payment of its
// own (30,500 down, 36,873.62 invested), the comparison's down payment,
// total and initial investment, IRR, total return and return on the initial
// investment, the syndication's initial investment and the retirement plan's
// initial investment and cash flow are the figures of the property's record
// (what APOD and the ROI page show).
TEST_F(InvestmentSamples, TheComparisonSyndicationAndRetirementShowThePropertysOwnFigures) {
    struct Case {
        const char* name;
        TProperty property;
        double downPayment;
        QString investmentText;
    };
    const Case cases[] = {
        {"fix and flip with reserves", FixFlipReservesExample(), 210000 - 168000 - 21000, QStringLiteral("$48,820")},
        {"second loan's own down payment", ownDownPaymentExample(), 30500, QStringLiteral("$36,873.62")},
        {"no loan", noLoanPurchase(), 200000, QStringLiteral("$203,000")},
        {"incomplete loan", incompleteLoanFlip(), 200000, QStringLiteral("$223,000.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useProperty(c.property);
        RoundDollarsScope rounding(prop.DR.cfRoundDollars);
        const double ii = prop.CO.cfInitialInvestment;
        EXPECT_EQ(stcfDTMNb(ii), c.investmentText);
        for (int year : {1, 2}) {
            SCOPED_TRACE(year);
            TprPropRec own;
            ASSERT_TRUE(LoadPropRecForProperty(go, year, own));
            EXPECT_EQ(own.prInitialInvestment, ii);
            EXPECT_EQ(own.prDownPmt, c.downPayment);
            RoiViewModel roi;
            roi.Refresh(go, year, true);
            EXPECT_EQ(roi.initialInvestmentText(), c.investmentText);

            // The comparison: one slot, read on its own bundle.
            ComparisonGroup group;
            group.GroupSlotIDs[1] = 1;
            ASSERT_TRUE(LoadGroupPropRec(prop, year, group.GroupSlotRecs[1]));
            group.FGroupCol1AnalType = prop.DR.cfAnalType;
            group.FGroupCol1DollarRoundingType = prop.DR.cfRoundDollars;
            const ComparisonTable table = BuildComparisonTable(group, year, false);
            const auto cellOf = [&](const char* label) {
                const int row = table.findRow(QString::fromLatin1(label));
                EXPECT_GE(row, 0) << label;
                return row < 0 ? QString() : table.cell(row, 1).trimmed();
            };
            EXPECT_EQ(cellOf("Down Payment"), stcfDTMNb(own.prDownPmt));
            EXPECT_EQ(cellOf("Total Investment"), c.investmentText);
            EXPECT_EQ(cellOf("Initial Investment"), c.investmentText);
            EXPECT_EQ(cellOf("Total Investment Return"), stcfDTMNb(own.prTotalInvestmentReturn));
            EXPECT_EQ(cellOf("Internal Rate of Return"), stDTPct2Nb(proj.yar->cfBeforeTaxIRREndYear[year]));
            EXPECT_EQ(cellOf("Return on Initial Investment"),
                      stDTPct2Nb(proj.yar->cfPctReturnOnTotalInitInvestmentArrYear[year]));
        }

        // The syndication: the investors' share of the same investment.
        EXPECT_EQ(GetInvestorInitInvDollars(prop, 100), ii);
        EXPECT_TRUE(SyndicationListing(prop).contains(QStringLiteral("    Initial Investment: ") + c.investmentText));

        // The retirement plans: the same investment and first year's cash flow.
        TAllObj ao{&prop, proj.ar.get(), proj.yar.get(), holder.get(), nullptr, nullptr};
        TRetireDataRec rec;
        rec.CurrentAge = 40;
        rec.RetirementAge = 50;
        rec.DollarsToRetire = 1000000;
        rec.InvestingDollars = 500000;
        ASSERT_TRUE(LoadRetireDataFromProperty(ao, rec));
        EXPECT_EQ(rec.InitialInvestment, ii);
        EXPECT_EQ(rec.AnnualCashFlow, proj.yar->cfBeforeTaxCashFlowArrYear[1]);
        const TRetirePlanResults ph = RetirePHResults(rec, prop, RetireSourceOf(prop, *proj.ar, *proj.yar), {true, 1, 1});
        EXPECT_EQ(ph.property.InitialInvestment, QStringLiteral("    Initial Investment: ") + c.investmentText);
        EXPECT_EQ(ph.phTexts.TotalInitialInvestment, QStringLiteral("    Initial Investment: ") + c.investmentText);
    }
}

// "100 Aspen" in year 2: the beginning equity, the appreciation (the change of
// the appreciated price, 344,788 - 334,744) and the principal add up to the
// ending equity on the sheet, and the ROI page shows the same appreciation.
TEST_F(InvestmentSamples, TheEquityRowsAddUpAndTheRoiPageShowsTheSameAppreciation) {
    const QList<TProperty> all = samples();
    const auto it = std::find_if(all.begin(), all.end(), [](const TProperty& p) {
        return p.DR.cfAddress == QLatin1String("100 Aspen (Single-family)");
    });
    ASSERT_NE(it, all.end());
    useProperty(*it);
    const TYearArrObj& y = *proj.yar;
    EXPECT_EQ(y.cfAppreciatedPriceArrEndYear[1], 334744);
    EXPECT_EQ(y.cfAppreciatedPriceArrEndYear[2], 344788);
    EXPECT_EQ(y.cfGrossEquityArrBeginYear[2], 77645);
    EXPECT_EQ(y.cfAnnualAppreciationArrYear[2], 10044);  // 10,019 before
    EXPECT_EQ(y.cfAllMtgPrincipalArrYear[2], 3096);
    EXPECT_EQ(y.cfGrossEquityArrEndYear[2], 90785);

    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    Sheet sheet;
    qsizetype head = -1;
    for (int s = 0; s <= 7 && head < 0; ++s) {
        sheet = buildSection(MakeSheetInput(go, TprMaxCalcVars, TGridLoad::GridLoadView), s, TSheetPeriod::Year);
        for (size_t i = 0; i < sheet.rows.size(); ++i)
            if (sheet.rows[i].label == QLatin1String(" GROSS EQUITY (EOY)"))
                head = qsizetype(i);
    }
    ASSERT_GE(head, 0);
    const auto cell = [&](int k, int year) { return moneyOf(sheet.rows[size_t(head + k)].cells.value(year - 1)); };
    for (int year = 1; year <= 30; ++year)
        EXPECT_EQ(cell(1, year) + cell(2, year) + cell(3, year), cell(4, year)) << year;
    EXPECT_EQ(cell(2, 2), 10044);

    RoiViewModel roi;
    roi.Refresh(go, 2, true);
    const TPanelView& panel = roi.returnPanel();
    EXPECT_EQ(panel.lines[size_t(RoiViewModel::AppreciationLine)].text, stcfDTMNb(10044));
    EXPECT_EQ(panel.lines[size_t(RoiViewModel::TotalLine)].text, stcfDTMNb(y.cfTotalReturnDollarsArrEndYear[2]));
    EXPECT_EQ(y.cfTotalReturnDollarsArrEndYear[2], y.cfBeforeTaxCashFlowArrYear[2] + 10044 + 3096 -
                                                        y.cfTaxLiabilitySavingsArrYear[2]);
}

// A number of a sheet cell: money or percent, parentheses for a negative;
// no value for a blank cell.
std::optional<double> cellNumber(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("$") || t == QLatin1String("%"))
        return std::nullopt;
    QString digits = t;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
    if (digits.isEmpty())
        return std::nullopt;
    // A leading "+", "-" or "=" is the row's sign; a negative stands in parentheses.
    const bool negative = t.contains(QLatin1Char('('));
    return (negative ? -1 : 1) * digits.toDouble();
}

// Walks every block of a sheet: an unsigned row starts a sum, "+" and "-"
// rows add to it and subtract from it, an "=" row must equal it (within half
// a shown unit, a dollar or a cent, for each row rounded to its cell) and
// starts the next sum. A block with a ratio ("x", "div", "/") is not a sum and
// is left out. Returns the rows that do not add up, with the column.
QStringList unbalancedRows(const Sheet& sheet, bool years, double unit) {
    QStringList out;
    const int columns = sheet.valueColumnCount();
    // The rows of one block, from a heading to the next.
    std::vector<const SheetRow*> block;
    const auto check = [&] {
        bool ratio = false;
        for (const SheetRow* r : block) {
            const QString l = r->label.trimmed();
            if (l.startsWith(QLatin1String("x ")) || l.startsWith(QLatin1String("div ")) ||
                l.startsWith(QLatin1String("/ ")) || l.startsWith(QLatin1String("* ")))
                ratio = true;
        }
        // A year's return on equity: the cash flow over the row below it, in percent.
        if (ratio && years && block.size() == 3 && block[1]->label.trimmed().startsWith(QLatin1String("div ")) &&
            block[2]->label.trimmed().startsWith(u'=')) {
            for (int c = 0; c < columns; ++c) {
                const std::optional<double> a = cellNumber(block[0]->cells.value(c));
                const std::optional<double> b = cellNumber(block[1]->cells.value(c));
                const std::optional<double> q = cellNumber(block[2]->cells.value(c));
                if (a && b && q && std::abs(*b) >= 1000 && std::abs(*q - *a / *b * 100) > 0.02)
                    out << QStringLiteral("%1 | column %2: %3, the rows above give %4")
                               .arg(block[2]->label)
                               .arg(c + 1)
                               .arg(*q, 0, 'f', 2)
                               .arg(*a / *b * 100, 0, 'f', 2);
            }
        }
        if (ratio)
            return;
        for (int c = 0; c < columns; ++c) {
            bool summing = false;  // a sum has started
            double sum = 0;
            int parts = 0;
            for (const SheetRow* r : block) {
                const QString l = r->label.trimmed();
                const std::optional<double> v = cellNumber(r->cells.value(c));
                const QChar sign = l.isEmpty() ? QChar() : l[0];
                if (sign == u'=') {
                    if (l.contains(QLatin1String("(Min 0)")))
                        sum = std::max(sum, 0.0);
                    if (v && summing && std::abs(*v - sum) > unit / 2 * (parts + 1) + 1e-6)
                        out << QStringLiteral("%1 | column %2: %3, the rows above give %4")
                                   .arg(r->label)
                                   .arg(c + 1)
                                   .arg(*v, 0, 'f', 2)
                                   .arg(sum, 0, 'f', 2);
                    summing = v.has_value();
                    sum = v.value_or(0.0);
                    parts = 0;
                } else if (sign == u'+' || sign == u'-') {
                    if (summing && v) {  // a blank part counts nothing
                        sum += sign == u'+' ? *v : -*v;
                        ++parts;
                    }
                } else {
                    summing = v.has_value();
                    sum = v.value_or(0.0);
                    parts = 0;
                }
            }
        }
    };
    for (const SheetRow& row : sheet.rows) {
        const bool heading = row.cells.isEmpty() || std::all_of(row.cells.begin(), row.cells.end(), [](const QString& x) {
                                 return x.trimmed().isEmpty();
                             });
        if (heading && row.label.trimmed() == row.label.trimmed().toUpper() && !row.label.trimmed().isEmpty()) {
            check();
            block.clear();
            continue;
        }
        block.push_back(&row);
    }
    check();
    return out;
}

// Every "=" row of both sheets (years and months, every section, every
// block) equals the signed rows above it in its block, for every sample and
// for properties of both families with two loans, extra payments, owner
// loans, reserves that fall short of a capital addition, cost recovery of
// past additions and capital additions, in whole dollars and in cents.
TEST_F(InvestmentSamples, EveryEqualsRowOfBothSheetsAddsUp) {
    QList<TProperty> all = samplesAndFullProperties();
    // The reserves fall short of an addition: the cash flow pays the rest.
    TProperty buyerShort = fullBuyer();
    buyerShort.DR.cfAddress = QStringLiteral("3 Buyer Shortfall");
    buyerShort.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 20000;
    TProperty ownerShort = fullOwner();
    ownerShort.DR.cfAddress = QStringLiteral("4 Owner Shortfall");
    ownerShort.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 9000;
    ownerShort.DR.cfMtgArr[2].MtgExtraPayment = 40;
    all << buyerShort << ownerShort;
    int shortfalls = 0;
    for (const TProperty& sample : all)
        for (const bool cents : {false, true}) {
            TProperty p = sample;
            if (cents)
                p.DR.cfRoundDollars = false;
            useProperty(p);
            SCOPED_TRACE(p.DR.cfAddress.toStdString() + (cents ? ", cents" : ", dollars"));
            if (!YearArrIsZero(proj.yar->cfRepResArrYearShortfall))
                ++shortfalls;
            RoundDollarsScope rounding(prop.DR.cfRoundDollars);
            const double unit = prop.DR.cfRoundDollars ? 1.0 : 0.01;
            for (TSheetPeriod period : {TSheetPeriod::Year, TSheetPeriod::Month})
                for (int s = 0; s < SheetSectionCount; ++s) {
                    const Sheet sheet =
                        buildSection(MakeSheetInput(go, TprMaxCalcVars, TGridLoad::GridLoadView), s, period);
                    const QStringList bad = unbalancedRows(sheet, period == TSheetPeriod::Year, unit);
                    EXPECT_TRUE(bad.isEmpty()) << (period == TSheetPeriod::Year ? "years" : "months") << ", section "
                                               << s << ":\n"
                                               << bad.mid(0, 12).join(QLatin1Char('\n')).toStdString();
                }
        }
    EXPECT_GE(shortfalls, 4);  // both shortfall properties, in dollars and in cents
}

// A sale in a month stands at the month's end, every figure of it (the
// monthly sheet's "Sale Price (EOM)", cost of sale and balances above its "=
// Sale Proceeds before Tax"): month 12y is the year's sale of year y, and the
// retirement plans, which sell at the start of a year, read the sale at the
// end of the year before; the total at retirement after Y years is year Y's
// sale on the yearly sheet (after tax: the year rounds its taxes to dollars).
TEST_F(InvestmentSamples, TheMonthsSaleIsTheYearsSaleAndRetirementSellsAtItsYearEnd) {
    for (const TProperty& p : samplesAndFullProperties()) {
        useProperty(p);
        SCOPED_TRACE(p.DR.cfAddress.toStdString());
        const TMonthArrObj& ar = *proj.ar;
        const TYearArrObj& y = *proj.yar;
        for (int year = 1; year <= std::min(10, TprMaxCalcVars.MaxCalcYears - 1); ++year) {
            const int m = 12 * year;
            EXPECT_NEAR(ar.cfSaleProceedsBeforeTaxArrMonth[m], y.cfSaleProceedsBeforeTaxArrYear[year], 1e-6) << year;
            EXPECT_NEAR(ar.cfTotalProceedsBeforeTaxArrMonth[m], y.cfTotalProceedsBeforeTaxArrYear[year], 1e-6) << year;
            EXPECT_NEAR(ar.cfSaleProceedsBeforeTaxArrMonth[m],
                        ar.cfReleasedSavingsArrMonth[m] + ar.cfAppreciatedPriceArrEndMonth[m] -
                            ar.cfCostToSellArrEndMonth[m] - ar.MMArr[1].MtgLoanBalanceArrEndMonth[m] -
                            ar.MMArr[2].MtgLoanBalanceArrEndMonth[m],
                        1e-6);
            EXPECT_NEAR(ar.cfTotalProceedsAfterTaxArrMonth[m], y.cfTotalProceedsAfterTaxArrYear[year], 2.0) << year;
        }
        for (const bool hides : {true, false}) {
            TProperty shown = prop;
            shown.DR.cfAnalHidesTaxes = hides;
            const TRetireSource src = RetireSourceOf(shown, ar, y);
            ASSERT_EQ(src.hidesTaxes, GetAnalHidesTaxes(shown));
            for (int years : {1, 5, 10}) {
                const double atRetirement = GetRetireValueForMonth(src, 12 * years + 1);
                if (src.hidesTaxes)
                    EXPECT_NEAR(atRetirement, y.cfCostToSellNetEquityArrEndYear[years], 1e-6) << years;
                else
                    EXPECT_NEAR(atRetirement, y.cfTotalProceedsAfterTaxArrYear[years], 2.0) << years;
                TRetireDataRec rec;
                rec.CurrentAge = 40;
                rec.RetirementAge = 40 + years;
                rec.DollarsToRetire = 1000000;
                rec.InvestingDollars = 10 * std::max(prop.CO.cfInitialInvestment, 1.0);
                rec.InitialInvestment = prop.CO.cfInitialInvestment;
                DeriveRetireCounts(rec);
                const TRetirePlanResults res = RetirePHResults(rec, shown, src, {true, 2, 1});
                EXPECT_NEAR(res.ph.TotalNetEquityOrSaleProceedsAtRetirement, 2 * atRetirement, 1e-6) << years;
            }
            // Bought at once: the sale at purchase, the net equity less the
            // tax of selling then.
            EXPECT_NEAR(GetRetireValueForMonth(src, 1),
                        src.hidesTaxes ? ar.cfCostToSellNetEquityArrBeginMonth[1] : GetSaleAtPurchase(shown, ar).afterTax,
                        1e-6);
        }
    }
}

// Each year the principal paid down (the scheduled and the extra) and the
// appreciation make the change in gross equity (the appreciated price less
// both balances); the ROI page, the year's record, the comparison's principal
// paydown and the total return count the same principal.
TEST_F(InvestmentSamples, PrincipalReductionAndAppreciationMakeTheChangeInGrossEquity) {
    int withExtra = 0;
    for (const TProperty& p : samplesAndFullProperties()) {
        useProperty(p);
        SCOPED_TRACE(p.DR.cfAddress.toStdString());
        if (prop.DR.cfAnalType == TcfAnalType::cfFixFlip)
            continue;  // no yearly projection on its pages
        const TYearArrObj& y = *proj.yar;
        if (!maIsZero(y.cfAllMtgExtraPaymentArrYear[1]))
            ++withExtra;
        for (int year = 1; year <= 30; ++year) {
            const double paydown = GetPrincipalPaydownForYear(y, year);
            EXPECT_NEAR(paydown + y.cfAnnualAppreciationArrYear[year],
                        y.cfGrossEquityArrEndYear[year] - y.cfGrossEquityArrBeginYear[year], 0.011)
                << year;
            EXPECT_NEAR(y.cfGrossEquityArrEndYear[year],
                        y.cfAppreciatedPriceArrEndYear[year] - y.cfAllMtgLoanBalanceArrEndYear[year], 0.011)
                << year;
        }
        RoundDollarsScope rounding(prop.DR.cfRoundDollars);
        for (int year : {1, 2, 5}) {
            TprPropRec rec;
            ASSERT_TRUE(LoadPropRecForProperty(go, year, rec));
            EXPECT_EQ(rec.prLoanEquity, GetPrincipalPaydownForYear(y, year));
            RoiViewModel roi;
            roi.Refresh(go, year, true);
            const TPanelView& panel = roi.returnPanel();
            EXPECT_EQ(panel.lines[size_t(RoiViewModel::PrincipalLine)].text,
                      stcfDTMNb(GetPrincipalPaydownForYear(y, year)));
            double total = maRoundTo2(y.cfBeforeTaxCashFlowArrYear[year]) +
                           maRoundTo2(y.cfAnnualAppreciationArrYear[year]) +
                           maRoundTo2(GetPrincipalPaydownForYear(y, year));
            if (!GetAnalHidesTaxes(prop))
                total -= maRoundTo2(y.cfTaxLiabilitySavingsArrYear[year]);
            EXPECT_NEAR(y.cfTotalReturnDollarsArrEndYear[year], total, 1e-6);
            EXPECT_NEAR(y.cfPctReturnOnMtgPaydownInitInvestmentArrYear[year],
                        maSafeDiv(GetPrincipalPaydownForYear(y, year), prop.CO.cfInitialInvestment) * 100, 1e-9);
        }
        for (int year = 2; year <= 10; ++year)
            EXPECT_NEAR(y.cfAccumulatedInvestmentArrBeginYear[year],
                        y.cfAccumulatedInvestmentArrBeginYear[year - 1] + y.cfAnnualAppreciationArrYear[year - 1] +
                            GetPrincipalPaydownForYear(y, year - 1),
                        1e-6);
    }
    EXPECT_EQ(withExtra, 2);
}

// The reserves the buyer paid in come back at a sale: net equity, the
// before-tax and after-tax sale flows of the IRRs, the MIRR and the NPV hold
// the reserve balance. "100 Aspen" with 5,000 of buyer reserves: year 1's net
// equity is 82,645 - 20,085 = 62,560 (57,560 before).
TEST_F(InvestmentSamples, TheReserveBalanceComesBackWithTheSale) {
    const QList<TProperty> all = samples();
    const auto it = std::find_if(all.begin(), all.end(), [](const TProperty& p) {
        return p.DR.cfAddress == QLatin1String("100 Aspen (Single-family)");
    });
    ASSERT_NE(it, all.end());
    TProperty p = *it;
    p.RRD.BuyerUpFrontDollars = 5000;
    useProperty(p);
    const TYearArrObj& y = *proj.yar;
    EXPECT_EQ(y.cfGrossEquityPlusRepResArrEndYear[1], 82645);
    EXPECT_EQ(y.cfCostToSellArrEndYear[1], 20085);
    EXPECT_EQ(y.cfCostToSellNetEquityArrEndYear[1], 62560);
    for (int n : {1, 2, 5, 10}) {
        SCOPED_TRACE(n);
        const double balance = y.cfRepResArrYearBalanceGt0[n];
        EXPECT_GT(balance, 0);
        EXPECT_NEAR(y.cfCostToSellNetEquityArrEndYear[n],
                    y.cfGrossEquityArrEndYear[n] + balance - y.cfCostToSellArrEndYear[n], 1e-6);
        const TReturnFlows before = GetIRRFlowsEndYear(prop, y, false, n, y.cfBeforeTaxCashFlowArrYear);
        EXPECT_NEAR(before.saleAdded, y.cfCostToSellNetEquityArrEndYear[n], 1e-6);
        const TReturnFlows after = GetIRRFlowsEndYear(prop, y, true, n, y.cfAfterTaxCashFlowArrYear);
        EXPECT_NEAR(after.saleAdded, y.cfSaleProceedsAfterTaxArrYear[n] + balance, 1e-6);
        EXPECT_NEAR(GetMIRRFlowsEndYear(prop, y, true, n).saleAdded, after.saleAdded, 1e-6);
        EXPECT_NEAR(GetNPVFlowsEndYear(prop, *proj.ar, y, true, n).saleAdded, after.saleAdded, 1e-6);
    }
    // The printed proceeds add up with the reserve balance.
    TprPropRec rec;
    ASSERT_TRUE(LoadPropRecForProperty(go, 1, rec));
    EXPECT_EQ(rec.prReplacementReserveBalance, y.cfRepResArrYearBalanceGt0[1]);
    EXPECT_EQ(rec.prGrossEquityEndYear + rec.prReplacementReserveBalance - rec.prCostToSellEndYear,
              rec.prNetEquityEndYear);
}

}  // namespace
