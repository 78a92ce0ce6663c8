// The sums of the yearly and monthly sheets add up as shown: the initial
// investment's rows come to the calculation's initial investment (the buyer's
// down payment with both loans taken off, what a loan finances left out), and
// the gross equity's rows (beginning equity, appreciation, principal, extra
// principal) come to the ending equity in every year and month.

#include "spreadsheets/sheet.h"

#include "model/mortgage_amounts.h"
#include "model/returns.h"
#include "spreadsheets/cell_format.h"
#include "tests/spreadsheets/sheet_test_support.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class InvestmentEquityRows : public SheetTest {};

// A money cell as shown: "$1,234", "$1,234.56", "($1,234)" or "-$1,234".
double shown(const QString& cell) {
    QString digits = cell;
    digits.remove(QRegularExpression(QStringLiteral("[^0-9.]")));
    const bool negative = cell.contains(QLatin1Char('(')) || cell.contains(QLatin1Char('-'));
    return (negative ? -1 : 1) * digits.toDouble();
}

// The rows of every section, in order.
std::vector<SheetRow> allRows(const SheetFixture& f, TSheetPeriod period) {
    std::vector<SheetRow> rows;
    for (int s = 0; s <= 7; ++s)
        for (const SheetRow& r : buildSection(f.input(), s, period).rows)
            rows.push_back(r);
    return rows;
}

// The rows after the heading that holds `heading` up to the first row whose
// label starts with " =" (that row last).
std::vector<SheetRow> block(const std::vector<SheetRow>& rows, const QString& heading) {
    std::vector<SheetRow> b;
    bool in = false;
    for (const SheetRow& r : rows) {
        if (!in) {
            in = r.label.contains(heading);
            continue;
        }
        if (r.cells.isEmpty() || r.cells[0].isEmpty())
            continue;
        b.push_back(r);
        if (r.label.startsWith(QLatin1String(" =")))
            break;
    }
    return b;
}

std::vector<std::pair<QString, std::function<TProperty()>>> fixtures() {
    auto all = sheetFixtureMakers();
    for (auto& f : ownerSheetFixtureMakers())
        all.push_back(f);
    // Costs that loans finance, a second loan and extra principal on both.
    all.push_back({QStringLiteral("financed_costs_extra"), [] {
                       TProperty p = referenceR1();
                       TMortgage& m1 = p.DR.cfMtgArr[1];
                       m1.MtgPointsPct = 1;
                       m1.MtgClosingCostsInclude = true;
                       m1.MtgPointsInclude = true;
                       m1.MtgPMIUpFrontDollar = 2400;
                       m1.MtgPMIMonthlyPct = 0.5;
                       m1.MtgFinancedRehabCosts = 6000;
                       m1.MtgExtraPayment = 150;
                       p.DR.ffRehabRecArr[1] = {QStringLiteral("Roof"), 9000};
                       TMortgage& m2 = secondFixedLoan(p.DR, 20000);
                       m2.MtgExtraPayment = 50;
                       m2.MtgPMIUpFrontDollar = 300;  // not financed: paid in cash
                       return p;
                   }});
    return all;
}

TEST_F(InvestmentEquityRows, TheInitialInvestmentRowsAddUpToTheCalculation) {
    for (const auto& [name, make] : fixtures()) {
        SCOPED_TRACE(qPrintable(name));
        const SheetFixture f = makeSheetFixture(name, make);
        const double investment = f.prop.CO.cfInitialInvestment;
        const TInitialInvestmentParts parts = GetInitialInvestmentParts(f.prop);
        EXPECT_EQ(parts.Total(), investment);
        EXPECT_EQ(f.proj.yar->cfInitialInvestmentArrYear[1], investment);
        EXPECT_EQ(f.proj.yar->cfDownPmtArrYear[1], parts.downPayment);
        for (TSheetPeriod period : {TSheetPeriod::Year, TSheetPeriod::Month}) {
            if (name == QLatin1String("testgrid") && period == TSheetPeriod::Month)
                continue;
            const std::vector<SheetRow> rows = block(allRows(f, period), QStringLiteral("INITIAL INVESTMENT"));
            ASSERT_GE(rows.size(), 3u);
            const SheetRow& total = rows.back();
            EXPECT_TRUE(total.label == QLatin1String(" = Total Investment") ||
                        total.label == QLatin1String(" = Sale Investment"))
                << qPrintable(total.label);
            for (int c : {0, int(total.cells.size()) - 1}) {
                double sum = 0;
                for (size_t i = 0; i + 1 < rows.size(); ++i)
                    sum += shown(rows[i].cells[c]);
                EXPECT_NEAR(sum, shown(total.cells[c]), 0.005) << c;
                EXPECT_EQ(total.cells[c], formatCell(TgrDollarPctYear::dpyDollar, GetRowDescSign(total.label.mid(1)), investment,
                                                      f.prop.DR.cfRoundDollars));
            }
        }
    }
}

TEST_F(InvestmentEquityRows, TheGrossEquityRowsAddUpInEveryYearAndMonth) {
    int extraRows = 0;
    for (const auto& [name, make] : fixtures()) {
        SCOPED_TRACE(qPrintable(name));
        const SheetFixture f = makeSheetFixture(name, make);
        for (TSheetPeriod period : {TSheetPeriod::Year, TSheetPeriod::Month}) {
            if (name == QLatin1String("testgrid") && period == TSheetPeriod::Month)
                continue;
            const bool year = period == TSheetPeriod::Year;
            const std::vector<SheetRow> rows =
                block(allRows(f, period), year ? QStringLiteral("GROSS EQUITY (EOY)") : QStringLiteral("GROSS EQUITY (EOM)"));
            if (rows.empty())
                continue;  // a sheet without the equity section
            ASSERT_GE(rows.size(), 4u);
            extraRows += rows.size() == 5 ? 1 : 0;
            const SheetRow& end = rows.back();
            // The last column's end stays open (the horizon's last month).
            for (int c = 0; c + 1 < int(end.cells.size()); ++c) {
                double sum = 0;
                for (size_t i = 0; i + 1 < rows.size(); ++i)
                    sum += shown(rows[i].cells[c]);
                ASSERT_NEAR(sum, shown(end.cells[c]), f.prop.DR.cfRoundDollars ? 0.005 : 0.015)
                    << (year ? "year " : "month ") << c + 1;
            }
        }
    }
    EXPECT_EQ(extraRows, 2);  // the fixture with extra principal, yearly and monthly
}

}  // namespace
