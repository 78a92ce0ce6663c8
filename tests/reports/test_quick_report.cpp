// The quick analysis report through the PDF sink, read back with poppler:
// one page, its title and sections, every figure of a year as the quick
// analysis page shows it, the cash-flow lines adding up, the zero vacancy,
// the interest-only months of the third loan type only, and the two lower
// sections side by side.
#include "reports/quick_report.h"

#include "analysis/core/quick_rules.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "tests/analysis/core/quick_fixture.h"
#include "tests/reports/property/print_test_support.h"

#include <QRegularExpression>

#include <stdexcept>

#include <algorithm>
#include <map>

namespace {

namespace qn = quick_names;

// Word positions read back from the PDF are in points, 72 to the inch, while the layout is stated
// in inches. A column edge of 4.0 inches is therefore x = 288, the figure some tests write
// directly.
constexpr double kPointsPerInch = 72;

// The words of one page as lines of a column: words whose left edge lies in
// [xFrom, xTo), grouped by their baseline, each line's words joined by blanks.
QStringList columnLines(const QList<PdfWord>& words, double xFrom, double xTo) {
    // The key is the baseline rounded to a whole point, so words that differ by a fraction still
    // share a line: 99.6 and 100.4 both go to 100. The ordered map then hands the lines back by
    // rising y, which runs down the page.
    std::map<int, QList<PdfWord>> byLine;
    for (const PdfWord& w : words)
        if (w.page == 1 && w.xMin >= xFrom && w.xMin < xTo)
            byLine[int(w.yMax + 0.5)].push_back(w);
    QStringList out;
    for (auto& [y, line] : byLine) {
        // Labels are matched as joined text, so the words must stand from left to right whatever
        // order they were read in.
        std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
        QStringList texts;
        for (const PdfWord& w : line)
            texts << w.text;
        out << texts.join(QLatin1Char(' '));
    }
    return out;
}

// The rest of the first line that starts with the label, or "<none>".
QString valueOf(const QStringList& lines, const QString& label) {
    for (const QString& l : lines)
        if (l.startsWith(label + QLatin1Char(' ')) || l == label)
            return l.mid(label.size()).trimmed();
    return QStringLiteral("<none>");
}

// "$1,234" or "($1,234)" as a number.
double amount(QString text) {
    text.remove(QRegularExpression(QStringLiteral("^[-=] ?")));
    const bool negative = text.startsWith(QLatin1Char('('));
    text.remove(QRegularExpression(QStringLiteral("[$,()]")));
    return negative ? -text.toDouble() : text.toDouble();
}

class QuickReportTest : public PropReportTest {
protected:
    // The pointers in ao are taken after useProperty, so that they refer to what it leaves in the
    // fixture. A test that changes its property has to come through here again before it prints.
    void useQuick(TProperty p) {
        useProperty(p);
        ao = TAllObj(&prop, proj.ar.get(), proj.yar.get(), holder.get(), nullptr, nullptr);
    }
    // The report is run inside pdfOf and the result is the path of the PDF, which the tests hand
    // to the poppler helpers. The year is the one named in the title and whose figures are
    // printed.
    QString print(const QString& name, int year) {
        return pdfOf(name, [&] { PrintQuickAnalysisReport(year, ao, *proj.yar); });
    }
    // Holds plain pointers to the fixture's prop, proj and holder, which keep the ownership; it
    // must not be used once they are replaced.
    TAllObj ao;
};

TEST_F(QuickReportTest, OnePageWithItsTitleSectionsAndTheExpensesAsAPercentOfTheRent) {
    useQuick(quickProperty());
    const QString pdf = print(QStringLiteral("quick_title.pdf"), 5);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    for (const char* s : {"Quick Analysis for 550 Elm Row, Year 5", "Input Data", "Annual Cash Flow Before Tax",
                          "Before Tax Indicators", "Expenses (% of Rent)", "Fully Amortized", "Prepared By",
                          "Number of Units", "Loan Term (Years)", "Investor's Tax Rate", "Vacancy Loss Pct."})
        EXPECT_TRUE(text.contains(QString::fromLatin1(s))) << s;
    // The expense label names its base, so the price wording must be absent when the share is one
    // of the rent. The interest-only line must likewise be missing altogether for this loan, not
    // printed with a zero.
    EXPECT_FALSE(text.contains(QStringLiteral("Expenses (% of Price)")));
    EXPECT_FALSE(text.contains(QStringLiteral("Interest-only Months")));
    EXPECT_TRUE(msgs().messages().empty());
}

// Every figure of year 5 is the page's label of year 5, and the five
// cash-flow lines add up (no other income, no reserves).
TEST_F(QuickReportTest, YearFiguresEqualThePagesLabelsAndTheCashFlowAddsUp) {
    TProperty p = quickProperty();
    p.DR.cfNumUnits = 4;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.IR.cfEstGSI = 38400;
    useQuick(p);
    const QString pdf = print(QStringLiteral("quick_year5.pdf"), 5);
    const QList<PdfWord> words = pdfWords(pdf);
    // The lower right section begins 4.4 inches to the right of the left one, so a cut at 4 inches
    // parts labels and values of the two. The 1000 points used as the right limit are nearly 14
    // inches, enough to take in the rest of the line.
    const double split = 4.0 * kPointsPerInch;
    const QStringList left = columnLines(words, 0, split);
    const QStringList right = columnLines(words, split, 1000);
    // The expected texts are built from the same prop and yearly arrays that the report was given,
    // so the comparisons are of formatted text, not of rounded numbers.
    const PageTexts page = BuildQuickResults(prop, *proj.yar, 5);
    EXPECT_EQ(valueOf(left, QStringLiteral("Gross Scheduled Income")), page.text(qn::GSIDollarsLbl));
    // The minus occurs twice on such a line, once as part of the label and once before the amount.
    // valueOf removes the first with the label, so the second has to be added to the page's text;
    // the cash-flow line does the same with its equals sign.
    EXPECT_EQ(valueOf(left, QStringLiteral("- Vacancy Loss")), QStringLiteral("- ") + page.text(qn::VacancyDollarsLbl));
    EXPECT_EQ(valueOf(left, QStringLiteral("- Expenses")), QStringLiteral("- ") + page.text(qn::ExpensesDollarsLbl));
    EXPECT_EQ(valueOf(left, QStringLiteral("= Cash Flow")), QStringLiteral("= ") + page.text(qn::CashFlowLbl));
    EXPECT_EQ(valueOf(right, QStringLiteral("Cap Rate")), page.text(qn::CapRateLbl));
    EXPECT_EQ(valueOf(right, QStringLiteral("Gross Rent Multiplier")), page.text(qn::GRMLbl));
    EXPECT_EQ(valueOf(right, QStringLiteral("Cash on Cash")), page.text(qn::CashOnCashLbl));
    EXPECT_EQ(valueOf(right, QStringLiteral("Debt Coverage Ratio")), page.text(qn::DCRLbl));
    EXPECT_EQ(valueOf(left, QStringLiteral("Number of Units")), QStringLiteral("4"));
    EXPECT_EQ(valueOf(left, QStringLiteral("Loan Amount")), QStringLiteral("$160,000"));
    EXPECT_EQ(valueOf(left, QStringLiteral("Monthly Debt Service")), QStringLiteral("$959.28"));

    const double gsi = amount(valueOf(left, QStringLiteral("Gross Scheduled Income")));
    const double loan = amount(valueOf(left, QStringLiteral("- Loan Payments")));
    const double vacancy = amount(valueOf(left, QStringLiteral("- Vacancy Loss")));
    const double expenses = amount(valueOf(left, QStringLiteral("- Expenses")));
    const double cashFlow = amount(valueOf(left, QStringLiteral("= Cash Flow")));
    EXPECT_GT(gsi, 38400);  // the rent escalates
    // Five amounts rounded to the nearest dollar can be off by 2.5 in total, but a sum of whole
    // dollars is itself whole, so the difference can reach 2 and no more.
    EXPECT_NEAR(gsi - loan - vacancy - expenses, cashFlow, 2.0);  // whole dollars, each rounded
    // Twelve payments of 959.28 make 11,511.36, which prints as 11,511; the 0.36 lost is within
    // the half dollar allowed.
    EXPECT_NEAR(loan, 12 * 959.28, 0.5);
}

// The percents print as the page's boxes show them, the decimals typed kept:
// a 7.5 % vacancy, a 32.5 % expense share, 12.5 % down and a 6.875 % rate.
TEST_F(QuickReportTest, ThePercentsPrintAsTheBoxesShowThem) {
    TProperty p = quickProperty();
    p.IR.cfEstVacancyPct = 7.5;
    p.ER.cfEstExpenses = 32.5;
    p.DR.cfMtgArr[1].MtgDownPmtPct = 12.5;
    // With the dollar amount at zero, the percent is the one statement of the down payment left in
    // the loan.
    p.DR.cfMtgArr[1].MtgDownPmtDollar = 0;
    p.DR.cfMtgArr[1].MtgInterest = 6.875;
    useQuick(p);
    const QString pdf = print(QStringLiteral("quick_percents.pdf"), 1);
    const QList<PdfWord> words = pdfWords(pdf);
    // The labels checked here lie in both columns. Each column is cut into lines by itself before
    // the lists are joined, since otherwise a left label and a right label on one baseline would
    // run together.
    const QStringList lines =
        columnLines(words, 0, 4.0 * kPointsPerInch) + columnLines(words, 4.0 * kPointsPerInch, 1000);
    // BuildQuickInputs gets a copy, so the fixture's property stays as the report saw it whatever
    // the call does to its argument.
    TProperty shown = prop;
    const PageTexts boxes = BuildQuickInputs(shown, *proj.ar).texts;
    const struct {
        const char* label;
        QString box;
        const char* text;
    } cases[] = {
        {"Vacancy Loss Pct.", qn::VacancyEdit, "7.5%"},
        {"Expenses (% of Rent)", qn::ExpensesEdit, "32.5%"},
        {"Down Pmt (% of Price)", qn::DownPmtPctEdit, "12.5%"},
        {"Interest Rate", qn::InterestEdit, "6.875%"},
    };
    // Box and report are both held against the literal text, so a wrong format shared by the two
    // would still fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(boxes.text(c.box).toStdString(), c.text);
        EXPECT_EQ(valueOf(lines, QLatin1String(c.label)).toStdString(), c.text);
    }
}

TEST_F(QuickReportTest, ZeroVacancyPrintsTheMinusAlone) {
    TProperty p = quickProperty();
    p.IR.cfEstVacancyPct = 0;
    useQuick(p);
    const QStringList left = columnLines(pdfWords(print(QStringLiteral("quick_novacancy.pdf"), 1)), 0, 288);
    // The whole line reads "- Vacancy Loss -": the sign stays and no "$0" follows it.
    EXPECT_EQ(valueOf(left, QStringLiteral("- Vacancy Loss")), QStringLiteral("-"));
}

TEST_F(QuickReportTest, InterestOnlyMonthsOnlyForTheThirdLoanType) {
    using T = TcfMtgType;
    const struct {
        T type;
        const char* text;
        bool months;
    } cases[] = {{T::FixedFullyAmortized, "Fully Amortized", false},
                 {T::FixedInterestOnly, "Interest-only", false},
                 {T::FixedInterestOnlyFirst, "Interest-only First 'n' Months", true}};
    // Numbers the output files, quick_type1.pdf to quick_type3.pdf, so each loan type keeps its
    // own sample.
    int n = 0;
    for (const auto& c : cases) {
        TProperty p = quickProperty();
        p.DR.cfMtgArr[1].MtgType = c.type;
        p.DR.cfMtgArr[1].MtgInterestOnlyMonths = c.months ? 36 : 0;
        useQuick(p);
        const QStringList left =
            columnLines(pdfWords(print(QStringLiteral("quick_type%1.pdf").arg(++n), 1)), 0, 288);
        EXPECT_EQ(valueOf(left, QStringLiteral("Mortgage Type")), QString::fromLatin1(c.text));
        EXPECT_EQ(valueOf(left, QStringLiteral("Interest-only Months")),
                  c.months ? QStringLiteral("36") : QStringLiteral("<none>"))
            << c.text;
    }
}

TEST_F(QuickReportTest, TheLowerSectionsBeginAtOneHeightTheRightOneFourPointFourInchesOver) {
    useQuick(quickProperty());
    const QList<PdfWord> words = pdfWords(print(QStringLiteral("quick_columns.pdf"), 1));
    const PdfWord annual = pdfFindWord(words, QStringLiteral("Annual"));
    const PdfWord before = pdfFindWord(words, QStringLiteral("Before"));
    // Page 0 is how a word that was not found shows itself. Pages count from 1, so this must hold
    // before the positions are worth comparing.
    ASSERT_NE(annual.page, 0);
    ASSERT_NE(before.page, 0);
    EXPECT_NEAR(annual.yMin, before.yMin, 0.5);
    const PdfWord gross = pdfFindWord(words, QStringLiteral("Gross"));  // "Gross Scheduled Income"
    const PdfWord cap = pdfFindWord(words, QStringLiteral("Cap"));
    EXPECT_NEAR(gross.yMin, cap.yMin, 0.5);
    // 4.4 inches are 316.8 points; one point of play is left for the placing of the letters.
    EXPECT_NEAR(cap.xMin - gross.xMin, 4.4 * kPointsPerInch, 1.0);
    // The input data's right column as well.
    const PdfWord units = pdfFindWord(words, QStringLiteral("Number"));
    const PdfWord vacancy = pdfFindWord(words, QStringLiteral("Vacancy"));
    EXPECT_NEAR(vacancy.xMin - units.xMin, 4.4 * kPointsPerInch, 1.0);
    EXPECT_NEAR(vacancy.yMin, units.yMin, 0.5);
    // y grows down the page, so the bottom of an input line being less than the top of the section
    // title means that the input data stands above it.
    EXPECT_LT(units.yMax, annual.yMin);
}

}  // namespace

namespace {

TEST_F(QuickReportTest, AFailureIsReportedWithTheRoutinesNameAndTheNextReportPrints) {
    useQuick(quickProperty());
    // The sink is the last step, called with the finished document, so this failure comes after
    // the report has been built and not while it reads the property.
    reportServices().outputSink = [](const RpDocument&) { throw std::runtime_error("the disk is full"); };
    // The report routine has to catch the exception itself and turn it into a message that carries
    // both its own name and the text of the exception.
    EXPECT_NO_THROW(PrintQuickAnalysisReport(1, ao, *proj.yar));
    const QString shown = msgs().texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(shown.contains(QStringLiteral("Exception: PrintQuickAnalysisReport")));
    EXPECT_TRUE(shown.contains(QStringLiteral("the disk is full")));
    // This succeeds only if the throwing sink is no longer in place and the failed run left
    // nothing behind that stops a new report.
    EXPECT_EQ(pdfPageCount(print(QStringLiteral("quick_after_failure.pdf"), 1)), 1);
}

}  // namespace
