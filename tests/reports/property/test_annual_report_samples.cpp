// The annual report of every installed sample property, printed through the
// report run into a PDF and read back with pdftotext: its down payment, loan
// balance, initial investment and return block show the figures of the
// property's TprPropRec and of the ROI page, and the record agrees with
// itself (the price is the down payment and both loans; the initial
// investment is the sum of its parts).

#include "reports/property/annual_report.h"
#include "tests/reports/property/installed_samples.h"
#include "tests/reports/property/print_test_support.h"

#include "analysis/core/prop_rec.h"
#include "analysis/core/roi_view_model.h"
#include "common/text/money_texts.h"
#include "common/math/numeric.h"
#include "common/text/words.h"
#include "database/prop_read.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/property_enums.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <map>

namespace {


// The printed rows of a PDF: the words of one line of one page column, left
// to right, joined by single blanks ("Down Payment $192,000"). The columns
// are told apart at the middle of the page.
QStringList pdfRows(const QString& path) {
    std::map<std::tuple<int, int, int>, QList<PdfWord>> lines;
    for (const PdfWord& w : pdfWords(path))
        lines[{w.page, int(std::lround(w.yMin)), w.xMin < 306 ? 0 : 1}].append(w);
    QStringList rows;
    for (auto& [key, words] : lines) {
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        QStringList texts;
        for (const PdfWord& w : words)
            texts << w.text;
        rows << texts.join(QLatin1Char(' '));
    }
    return rows;
}

// The printed rows that begin with label followed by a blank.
QStringList rowsOf(const QStringList& rows, const QString& label) {
    QStringList out;
    for (const QString& r : rows)
        if (r.startsWith(label + QLatin1Char(' ')))
            out << r.mid(label.size() + 1);
    return out;
}

// A percent as shown ("12.34%", "(1.20%)" or "-1.20%"), as a number.
double pctNumber(QString text) {
    const bool paren = text.startsWith(QLatin1Char('('));
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('%'));
    const double v = stFmtStrToDbl(text);
    return paren ? -v : v;
}

class AnnualReportSamples : public PropReportTest {
protected:
    QList<TProperty> samples() { return installedSampleProperties(); }

    // The annual report of year 1 with every optional section, through the
    // plan and the run the print dialog uses (the return section only for a
    // buyer, as the dialog's plan has it).
    QString printYear1(const QString& name) {
        TPropReportChoices c;
        c.AnnualReport = true;
        c.ApodYears = {1};
        c.Annual.PhysicalData = c.Annual.MonthlyValues = c.Annual.ApodProceeds = true;
        c.Annual.ApodROI = c.Annual.ApodROIUseInitialInvestment = true;
        TPropReportFacts f;
        f.Buyer = AnalTypeIsBuyer(prop.DR.cfAnalType);
        f.HidesTaxes = GetAnalHidesTaxes(prop);
        TPropReportContext ctx;
        ctx.GO = &go;
        bool shown = false;
        const QString path = pdfOf(name, [&] { shown = PrintSelectedReports(PropertyReportPlan(c, f), ctx); });
        EXPECT_TRUE(shown);
        return path;
    }
};

TEST_F(AnnualReportSamples, EverySampleShowsTheFiguresOfItsRecordAndOfTheRoiPage) {
    const QList<TProperty> all = samples();
    ASSERT_EQ(all.size(), 9);
    int buyers = 0, twoLoans = 0, owners = 0;
    for (const TProperty& sample : all) {
        useProperty(sample);
        const QString address = sample.DR.cfAddress;
        SCOPED_TRACE(address.toStdString());
        const bool buyer = AnalTypeIsBuyer(prop.DR.cfAnalType);
        TprPropRec rec;
        ASSERT_TRUE(LoadPropRecForProperty(go, 1, rec));
        RoiViewModel roi;
        roi.Refresh(go, 1, true);
        const QStringList rows = pdfRows(printYear1(QStringLiteral("sample%1.pdf").arg(buyers + owners + 1)));
        ASSERT_FALSE(rows.isEmpty());
        RoundDollarsScope rounding(prop.DR.cfRoundDollars);
        const auto money = [](double v) { return stcfDTMNb(v); };

        // The record agrees with itself and with the ROI page.
        const bool financesCosts =
            GetMtgFinancedClosingCostsFromDR(1, prop.DR) + GetMtgFinancedClosingCostsFromDR(2, prop.DR) +
                GetMtgFinancedPointsFromDR(1, prop.DR) + GetMtgFinancedPointsFromDR(2, prop.DR) !=
            0;
        // The parts are what the investor brings: they add up however the
        // costs are paid.
        EXPECT_NEAR(rec.prDownPmt + rec.prClosingCosts + rec.prLoanPointsDollars + rec.prPMIUpFrontDollars +
                        rec.prOtherInitInvestmentCosts + rec.prRehabCosts,
                    rec.prInitialInvestment, 0.005);
        if (!financesCosts) {
            if (buyer && !rec.prPropIs100PctDown) {
                EXPECT_NEAR(rec.prDownPmt + rec.prAllMtgLoanBalanceBeginYear, rec.prAcquirePrice, 0.005);
            }
        }
        EXPECT_EQ(money(rec.prInitialInvestment), roi.initialInvestmentText());
        EXPECT_DOUBLE_EQ(rec.prAccumulatedInvestment, rec.prInitialInvestment);

        // Each row of the record's figures prints once in its section, twice
        // for the down payment (financing and initial investment).
        const auto expectRow = [&](const QString& label, double value, int times) {
            if (value == 0) {
                EXPECT_TRUE(rowsOf(rows, label).isEmpty()) << label.toStdString();
                return;
            }
            EXPECT_EQ(rowsOf(rows, label), QStringList(QList<QString>(times, money(value)))) << label.toStdString();
        };
        if (rec.prPropIs100PctDown) {
            expectRow(QStringLiteral("Cash Purchase"), rec.prDownPmt, 1);
            expectRow(QStringLiteral("Down Payment"), rec.prDownPmt, 1);
        } else {
            expectRow(QStringLiteral("Down Payment"), rec.prDownPmt, 2);
            expectRow(QStringLiteral("Loan Balance"), rec.prAllMtgLoanBalanceBeginYear, 1);
            expectRow(QStringLiteral("Annual Loan Payment"), rec.prTotalDebtSvc, 1);
            expectRow(QStringLiteral("+ Loan Points"), rec.prLoanPointsDollars, 1);
        }
        expectRow(QStringLiteral("+ Closing Costs"), rec.prClosingCosts, 1);
        expectRow(QStringLiteral("= Initial Investment"), rec.prInitialInvestment, 1);
        expectRow(QStringLiteral("= Annual Cash Flow Before Tax"), rec.prCashFlowBT, 1);

        const bool hasInvestmentRows = rec.prDownPmt != 0 || rec.prClosingCosts != 0 || rec.prInitialInvestment != 0;
        if (!hasInvestmentRows) {
            // No row, so no section: not even its title.
            for (const QString& r : rows)
                EXPECT_FALSE(r.contains(QStringLiteral("Initial Investment"))) << r.toStdString();
        }

        // The return section shows the ROI page's money and percents.
        QStringList heading = rowsOf(rows, QStringLiteral("Initial Investment"));
        heading.removeIf([](const QString& r) { return !r.endsWith(QStringLiteral(" Return %")); });
        if (!buyer) {
            EXPECT_TRUE(heading.isEmpty());
            EXPECT_TRUE(rowsOf(rows, QStringLiteral("= Total Return")).isEmpty());
            ++owners;
            continue;
        }
        ++buyers;
        if (rec.prMtg2 != 0)
            ++twoLoans;
        EXPECT_EQ(heading, QStringList{money(rec.prInitialInvestment) + QStringLiteral(" Return %")});
        const TPanelView& panel = roi.returnPanel();
        const struct {
            const char* label;
            int line;
        } returnRows[] = {{"Cash Flow Before Tax", RoiViewModel::CashFlowLine},
                          {"+ Principal Reduction", RoiViewModel::PrincipalLine},
                          {"= Total Return", RoiViewModel::TotalLine}};
        for (const auto& rr : returnRows) {
            const TPanelLine& line = panel.lines[size_t(rr.line)];
            const QStringList printed = rowsOf(rows, QString::fromLatin1(rr.label));
            if (stFmtStrToDbl(line.text) == 0) {
                EXPECT_TRUE(printed.isEmpty()) << rr.label;
                continue;
            }
            ASSERT_EQ(printed.size(), 1) << rr.label;
            const QStringList cells = printed[0].split(QLatin1Char(' '));
            ASSERT_EQ(cells.size(), 2) << printed[0].toStdString();
            EXPECT_EQ(cells[0], line.text) << rr.label;
            EXPECT_DOUBLE_EQ(pctNumber(cells[1]), pctNumber(line.pct)) << rr.label;
        }
        const QStringList apprec = rowsOf(rows, QStringLiteral("+ Appreciation @"));
        ASSERT_EQ(apprec.size(), 1);
        const TPanelLine& apprecLine = panel.lines[size_t(RoiViewModel::AppreciationLine)];
        EXPECT_TRUE(apprec[0].endsWith(apprecLine.text + QLatin1Char(' ') + stDTPct2(pctNumber(apprecLine.pct))))
            << apprec[0].toStdString() << " / " << apprecLine.text.toStdString();
    }
    EXPECT_EQ(buyers, 7);
    EXPECT_EQ(owners, 2);
    EXPECT_EQ(twoLoans, 1);
}

// The two-loan sample: the down payment is the price less both loans, and
// the initial investment section adds up to the figure that the return
// section divides by.
TEST_F(AnnualReportSamples, TheTwoLoanPurchaseAddsUp) {
    const QList<TProperty> all = samples();
    const auto it = std::find_if(all.begin(), all.end(), [](const TProperty& p) {
        return p.DR.cfAddress == QLatin1String("200 Birch (Multi-family)");
    });
    ASSERT_NE(it, all.end());
    useProperty(*it);
    TprPropRec rec;
    ASSERT_TRUE(LoadPropRecForProperty(go, 1, rec));
    EXPECT_DOUBLE_EQ(rec.prAcquirePrice, 960000);
    EXPECT_DOUBLE_EQ(rec.prMtg2, 48000);
    EXPECT_DOUBLE_EQ(rec.prDownPmt, rec.prAcquirePrice - rec.prMtg1 - rec.prMtg2);
    EXPECT_DOUBLE_EQ(rec.prInitialInvestment, prop.CO.cfInitialInvestment);
    const QString path = printYear1(QStringLiteral("birch.pdf"));
    const QStringList rows = pdfRows(path);
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    EXPECT_EQ(rowsOf(rows, QStringLiteral("Down Payment")),
              (QStringList{stcfDTMNb(rec.prDownPmt), stcfDTMNb(rec.prDownPmt)}));
    EXPECT_EQ(rowsOf(rows, QStringLiteral("Loan Balance")), QStringList{QStringLiteral("$768,000")});
    EXPECT_EQ(rowsOf(rows, QStringLiteral("= Initial Investment")), QStringList{stcfDTMNb(rec.prInitialInvestment)});
    EXPECT_EQ(rowsOf(rows, QStringLiteral("Initial Investment")),
              QStringList{stcfDTMNb(rec.prInitialInvestment) + QStringLiteral(" Return %")});
    EXPECT_EQ(pdfPageCount(path), 1);
    const QImage page = pdfPageImage(path, 1, 60);
    EXPECT_FALSE(page.isNull());
}

// No section prints a title without rows: the owner who put nothing down
// and paid no costs has no initial investment section, the fix and flip no
// income, expenses or operating income; the other samples have every section.
TEST_F(AnnualReportSamples, ASectionWithoutRowsIsLeftOut) {
    const std::map<QString, QStringList> leftOut = {
        {QStringLiteral("600 Lakeview (Portfolio)"), {QStringLiteral("Initial Investment")}},
        {QStringLiteral("500 Ranch Circle (Fix/Flip)"),
         {QStringLiteral("Income"), QStringLiteral("Expenses"), QStringLiteral("Net Operating Income")}},
    };
    TAnnualReportOptions o;
    o.PhysicalData = o.ApodProceeds = true;
    const QList<TProperty> all = samples();
    ASSERT_EQ(all.size(), 9);
    for (const TProperty& sample : all) {
        useProperty(sample);
        SCOPED_TRACE(sample.DR.cfAddress.toStdString());
        TprPropRec rec;
        ASSERT_TRUE(LoadPropRecForProperty(go, 1, rec));
        QStringList titles;
        for (const TAnnualReportBlock& b : BuildAnnualReportBlocks(go, 1, rec, o)) {
            EXPECT_FALSE(b.Rows.isEmpty()) << b.Title.toStdString();
            titles << b.Title;
        }
        const auto it = leftOut.find(sample.DR.cfAddress);
        const QStringList missing = it == leftOut.end() ? QStringList() : it->second;
        for (const QString& t : {QStringLiteral("Physical Data"), GetInitialInvestmentLabelFromDR(prop.DR),
                                 QStringLiteral("Income"), QStringLiteral("Expenses"),
                                 QStringLiteral("Net Operating Income"), QStringLiteral("Cash Flow"),
                                 QStringLiteral("Proceeds from Sale"), QStringLiteral("Financial Indicators")})
            EXPECT_EQ(titles.contains(t), !missing.contains(t)) << t.toStdString();
    }
}

}  // namespace
