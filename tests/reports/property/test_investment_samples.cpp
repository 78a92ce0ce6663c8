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
#include "analysis/core/fixflip_calc.h"
#include "analysis/core/fixflip_rows.h"
#include "analysis/pages/financing_page_fill.h"
#include "common/text/money_texts.h"
#include "common/text/words.h"
#include "common/math/numeric.h"
#include "database/prop_read.h"
#include "model/mortgage_amounts.h"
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
        CalcFixFlipRec(prop.DR, r);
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
    CalcFixFlipRec(prop.DR, r);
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

}  // namespace
