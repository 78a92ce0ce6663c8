// The amortization schedule: its rows against the projection and against the
// level-payment formula, its columns, the page break of a long table, and the
// first-mortgage editor's print through the installed seam.
#include "reports/amortization_report.h"

#include "app/calc_period_now.h"
#include "app/install_editors.h"
#include "common/text/money_texts.h"
#include "entry/mortgage/ed_mtg_buyer1.h"
#include "entry/mortgage/mortgage_services.h"
#include "model/mortgage_record.h"
#include "model/mortgage_type_desc.h"
#include "reports/engine/rp_base.h"
#include "tests/entry/mortgage/mortgage_test_support.h"
#include "tests/reports/property/print_test_support.h"

#include <QPushButton>

#include <cmath>

namespace {

using T = TcfMtgType;

// Sets up a loan, projects it, and gets the schedule as data (schedule) or as a PDF (printPdf).
// The tests compare both with the projection's arrays, where index 1 is the first mortgage and
// years and months count from 1, while the schedule's Rows and Cells count from 0.
class AmortizationTest : public PropReportTest {
protected:
    // 100,000 at 6 % over the years, cents shown.
    void useLoan(double years, double pmiPct = 0) {
        TProperty p = referenceR1();
        // With rounding off the payment shows as $599.55. With it on, it would be $600 and the
        // cents could not be checked.
        p.DR.cfRoundDollars = false;
        TMortgage& m = p.DR.cfMtgArr[1];
        m.MtgLoanAmountNotInclude = 100000;
        m.MtgDownPmtPct = 0;
        m.MtgDownPmtDollar = 100000;
        // Term and amortization are equal, so the loan pays itself off and has no balloon. A test
        // that wants one changes the record afterwards and projects again.
        m.MtgAmortPeriod = years;
        m.MtgTerm = years;
        m.MtgPMIMonthlyPct = pmiPct;
        // Projects the loan. Fields of prop changed after this call do not reach the projected
        // arrays.
        useProperty(p);
    }
    // Builds mortgage n's schedule, 1 for the first and 2 for the second. A failed build is
    // reported but does not stop the test, so callers check the row count before they index.
    TAmortSchedule schedule(int n) {
        TAmortSchedule s;
        EXPECT_TRUE(BuildAmortizationSchedule(go, n, s));
        return s;
    }
    // Selector 1 or 2 prints that mortgage, 3 prints both.
    QString printPdf(const QString& name, int selector) {
        return pdfOf(name, [&] {
            TBaseReport R;
            TPageRec rec;
            PrintAmortizationSchedule(selector, R, go, rec);
            R.ShowReport();
        });
    }
};

// A loan paid off by a balloon: its last year averages the regular months and
// the balloon follows on a line of its own with the whole last payment; the
// heading of an interest-only loan names its months; the PDF lists the line.
TEST_F(AmortizationTest, ABalloonIsItsOwnLineWithTheLastPayment) {
    // A nullptr marks a text that is not compared exactly for that case. The second loan's balloon
    // is checked against the projection and by range instead.
    const struct {
        const char* name;
        T type;
        double amortYears;
        const char* title;       // the section heading's end
        const char* lastYear;    // the average monthly payment of year 15
        const char* balloon;     // the last payment
        const char* principal;   // the principal it pays
    } cases[] = {
        // 100,000 interest-only at 6 %: 500.00 a month, then 100,500.00.
        {"interest only", T::FixedInterestOnly, 0, "180 months", "$500.00", "$100,500.00", "$100,000.00"},
        // 30-year amortization due after 15 years: 599.55 a month; the
        // balance after 179 payments, 71,406.40 or so, is paid with the last.
        {"due in 15", T::FixedFullyAmortized, 30, nullptr, "$599.55", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the term to 15 years. The second case then stretches only the amortization to 30,
        // which leaves a balance due at the end of the term.
        useLoan(15);
        TMortgage& m = prop.DR.cfMtgArr[1];
        m.MtgType = c.type;
        // Zero interest-only months: the heading has to name the whole term, 15 * 12 = 180 months,
        // and not "0 months".
        m.MtgInterestOnlyMonths = 0;
        if (c.amortYears > 0)
            m.MtgAmortPeriod = c.amortYears;
        // The record was changed in place, so the loan is projected again. go holds plain pointers
        // into what proj owns and must be rebuilt with it, or it would still point at the replaced
        // arrays.
        proj = project(prop);
        go = TPropGO(&prop, proj.ar.get(), proj.yar.get(), holder.get(), nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        const TAmortSchedule s = schedule(1);
        // Fifteen years and the balloon's line.
        ASSERT_EQ(s.Rows.size(), 16u);
        const TAmortTableRow& year15 = s.Rows[14];
        const TAmortTableRow& balloon = s.Rows[15];
        EXPECT_EQ(year15.Year, 15);
        EXPECT_FALSE(year15.Balloon);
        EXPECT_TRUE(balloon.Balloon);
        EXPECT_EQ(s.Cells[14][1], QString::fromLatin1(c.lastYear));
        // The year's balance is already that after the balloon, so it shows zero although the
        // balloon is listed below it.
        EXPECT_EQ(s.Cells[14].last(), "$0.00");
        const TMtgMonthArrRec& mm = proj.ar->MMArr[1];
        EXPECT_EQ(s.Cells[15][0], "Balloon");
        // Month 180 is the last payment. The balance at its beginning is the principal that
        // payment clears, so both balloon cells can be read from the projection.
        EXPECT_EQ(s.Cells[15][1], stDTM2Nb(mm.MtgDebtSvcArrMonth[180]));
        EXPECT_EQ(s.Cells[15][2], stDTM2Nb(mm.MtgLoanBalanceArrBeginMonth[180]));
        if (c.balloon) {
            EXPECT_EQ(s.Cells[15][1], QString::fromLatin1(c.balloon));
            EXPECT_EQ(s.Cells[15][2], QString::fromLatin1(c.principal));
        } else {
            EXPECT_GT(balloon.Principal, 70000);
            EXPECT_LT(balloon.Principal, 72000);
        }
        // Twelve regular payments and what the balloon pays beyond one are the year's debt service.
        EXPECT_NEAR(12 * year15.Payment + balloon.Payment - mm.MtgDebtSvcArrMonth[179],
                    proj.yar->MYArr[1].MtgAnnualDebtSvcArrYear[15], 0.01);
        // Total Paid on the line of year 15 includes the balloon: 14 * 6,000 + 106,000 = 190,000
        // for the interest-only loan.
        double paid = 0;
        for (int y = 1; y <= 15; ++y)
            paid += proj.yar->MYArr[1].MtgAnnualDebtSvcArrYear[y];
        EXPECT_DOUBLE_EQ(year15.TotalPaid, paid);
        if (c.title) {
            EXPECT_TRUE(s.SectionTitle.trimmed().endsWith(QString::fromLatin1(c.title))) << s.SectionTitle.toStdString();
            EXPECT_FALSE(s.SectionTitle.contains(QStringLiteral(" 0 months")));
        }

        const QString text = pdfText(printPdf(QStringLiteral("balloon_%1.pdf").arg(int(c.type)), 1));
        EXPECT_TRUE(text.contains(QStringLiteral("Balloon"))) << text.toStdString();
        EXPECT_TRUE(text.contains(s.Cells[15][1]));
    }
}

TEST_F(AmortizationTest, ThirtyYearLoanAgreesWithTheProjectionAndTheLevelPaymentFormula) {
    useLoan(30);
    const TAmortSchedule s = schedule(1);
    ASSERT_EQ(s.Rows.size(), 30u);
    EXPECT_EQ(s.YearCount, 30);
    EXPECT_FALSE(s.HasMtgIns);
    // P r / (1 - (1 + r)^-n) with r = 0.5 % and n = 360: 599.5505.
    const double level = 100000 * 0.005 / (1 - std::pow(1.005, -360));
    const QStringList year1 = s.Cells[0];
    // The year is padded with blanks to three characters.
    EXPECT_EQ(year1[0], "  1");
    EXPECT_EQ(year1[1], "$599.55");
    // The payment shown is tied to the formula here and to the projection's first month below, so
    // neither can drift from the other unnoticed.
    EXPECT_EQ(year1[1], stDTM2Nb(level));
    EXPECT_EQ(year1[1], stDTM2Nb(proj.ar->MMArr[1].MtgDebtSvcArrMonth[1]));
    double sum = 0;
    // The yearly debt service is added in the same order as a running total would add it, which
    // suits the exact comparison of doubles that follows.
    for (int y = 1; y <= 30; ++y)
        sum += proj.yar->MYArr[1].MtgAnnualDebtSvcArrYear[y];
    EXPECT_DOUBLE_EQ(s.Rows.back().TotalPaid, sum);
    // Each payment is a whole number of cents: at most half a cent off the formula.
    EXPECT_NEAR(s.Rows.back().TotalPaid, level * 360, 360 * 0.005);
    EXPECT_EQ(s.Cells.back().last(), "$0.00");
    EXPECT_EQ(s.SectionTitle.trimmed(), GetMtgTypeDesc(1, prop.DR));
    EXPECT_TRUE(s.LeftLines.contains(QStringLiteral("Loan Amount|$100,000.00")));
    EXPECT_TRUE(s.LeftLines.contains(QStringLiteral("Term (Due Date)|30.0 Years")));
    EXPECT_TRUE(s.RightLines.contains(QStringLiteral("Interest Rate |6.000%")));

    const QString pdf = printPdf(QStringLiteral("amort30.pdf"), 1);
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    for (const char* t : {"Amortization Schedule", "Monthly Amortization Table with Yearly Total Paid and Loan Balance",
                          "Loan Balance", "$599.55", "Prepared By"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(t))) << t;
    // The last Total Paid stands in the PDF, so the table was printed down to its final year.
    EXPECT_TRUE(text.contains(stDTM2Nb(sum)));
}

TEST_F(AmortizationTest, BalancesNearZeroCountAsZeroANegativeBalanceEndsTheTable) {
    useLoan(30);
    struct Case {
        double balance5;  // the end balance of year 5, put into the arrays
        int years;
        const char* printed;
    };
    // A millionth of a dollar on either side of zero is taken as zero: the table runs its 30 years
    // and prints "$0.00" without a sign. A balance of -3 is really negative and stops the table at
    // year 4, the last year before it.
    for (const Case c : {Case{-0.000001, 30, "$0.00"}, Case{0.000001, 30, "$0.00"}, Case{-3, 4, nullptr}}) {
        // Written straight into the projected array, which go points to, so the next schedule sees
        // it. Each case overwrites the value of the one before.
        proj.yar->MYArr[1].MtgLoanBalanceArrEndYear[5] = c.balance5;
        const TAmortSchedule s = schedule(1);
        EXPECT_EQ(s.YearCount, c.years) << c.balance5;
        // Cells[4] is year 5. In the -3 case the table ends before it, so that row must not be
        // read.
        if (c.printed) {
            EXPECT_EQ(s.Cells[4].last(), QString::fromLatin1(c.printed));
        }
    }
}

TEST_F(AmortizationTest, DollarRoundingPrintsWholeDollars) {
    useLoan(30);
    // Switched on after the projection, so the arrays keep their cents and the rounding happens
    // when the schedule is built: 599.55 becomes $600.
    prop.DR.cfRoundDollars = true;
    const TAmortSchedule s = schedule(1);
    ASSERT_EQ(s.Cells.size(), s.Rows.size());
    const QStringList cells = s.Cells[0];
    EXPECT_EQ(cells[1], "$600");
    // Starts at 1 because cell 0 is the year and not an amount.
    for (int i = 1; i < cells.size(); ++i)
        EXPECT_FALSE(cells[i].contains(QLatin1Char('.'))) << cells[i].toStdString();
    EXPECT_TRUE(s.LeftLines.contains(QStringLiteral("Loan Amount|$100,000")));
}

TEST_F(AmortizationTest, MortgageInsuranceAddsAColumnAndNarrowsTheMoneyColumns) {
    struct Case {
        double pmi;
        int columns;
        double width;
    };
    // Insurance brings a seventh column, and the money columns shrink from 1.2 to 1.08 inches.
    for (const Case c : {Case{0, 6, 1.2}, Case{0.5, 7, 1.08}}) {
        useLoan(30, c.pmi);
        const TAmortSchedule s = schedule(1);
        EXPECT_EQ(s.HasMtgIns, c.pmi != 0);
        // Headers and cells come from separate functions. Both must give the same count, or the
        // figures would stand under the wrong headings.
        EXPECT_EQ(AmortTableHeaders(s.HasMtgIns).size(), c.columns);
        EXPECT_EQ(AmortTableCells(s.Rows[0], s.HasMtgIns).size(), c.columns);
        if (c.pmi != 0) {
            EXPECT_GT(s.Rows[0].MtgIns, 0);
        }
        TBaseReport R;
        TPageRec rec;
        // The prepared pages are read in memory, without ShowReport, because the exact positions
        // of the memos are wanted.
        PrintAmortizationSchedule(1, R, go, rec);
        ASSERT_EQ(R.PreparedDocument().pages.size(), 1u);
        // If neither heading is found the difference is 0, which fails the width check below.
        double payment = -1, principal = -1;
        for (const RpMemo& m : pageMemos(R.PreparedDocument().pages[0])) {
            if (m.text == "Payment")
                payment = m.rect.left();
            if (m.text == "Principal")
                principal = m.rect.left();
        }
        // Payment and Principal are neighbours, so the distance between their left edges is one
        // column's width. At 96 units to the inch, 115.2 units make 1.2 inches.
        EXPECT_NEAR((principal - payment) / 96, c.width, 0.02) << c.pmi;
    }
}

TEST_F(AmortizationTest, FortyYearLoanGoesOnOnASecondPageAboveTheFooter) {
    useLoan(40);
    const TAmortSchedule s = schedule(1);
    ASSERT_EQ(s.Rows.size(), 40u);
    // A photo makes the page header as tall as it gets.
    prop.PropImage = pngBytes(300, 400, 0xFF3060A0);
    const QString pdf = printPdf(QStringLiteral("amort40.pdf"), 1);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Amortization Schedule Cont.")));
    EXPECT_TRUE(text.contains(kAmortTableTitle + QStringLiteral(" Cont.")));
    const QList<PdfWord> words = pdfWords(pdf);
    // Filled in full before the rows are checked, since each row is compared with the footer of
    // its own page.
    QMap<int, double> footerTop;  // page -> top of "Prepared"
    QMap<int, int> headerRows;
    for (const PdfWord& w : words) {
        if (w.text == "Prepared")
            footerTop[w.page] = w.yMin;
        if (w.text == "Principal")
            ++headerRows[w.page];
    }
    // The column headings must be repeated on the second page, once on each.
    EXPECT_EQ(headerRows.value(1), 1);
    EXPECT_EQ(headerRows.value(2), 1);
    // Each year once, every row above its page's footer.
    for (const TAmortTableRow& row : s.Rows) {
        // Total Paid grows with each year's payments, so the amount identifies its row among all
        // the words of the PDF.
        const QString total = stDTM2Nb(row.TotalPaid);
        int seen = 0;
        for (const PdfWord& w : words)
            if (w.text == total) {
                ++seen;
                // y grows down the page, so the row's lower edge must come before the footer's
                // top. On a page without a footer value() gives 0 and the check fails as well.
                EXPECT_LT(w.yMax, footerTop.value(w.page)) << row.Year;
            }
        // Zero would mean a row lost at the page break, two a row printed on both pages.
        EXPECT_EQ(seen, 1) << row.Year;
    }
}

TEST_F(AmortizationTest, SelectorsPrintOnlyValidLoans) {
    // R4: a fixed first and an adjustable second mortgage.
    useProperty(referenceR4());
    struct Case {
        int selector;
        int pages;
    };
    // Selector 3 gives each of the two loans a page of its own.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}}) {
        const QString pdf = printPdf(QStringLiteral("sel%1.pdf").arg(c.selector), c.selector);
        EXPECT_EQ(pdfPageCount(pdf), c.pages) << c.selector;
    }
    TAmortSchedule arm;
    ASSERT_TRUE(BuildAmortizationSchedule(go, 2, arm));
    EXPECT_TRUE(arm.RightLines.contains(QStringLiteral("+ Margin|2.500%")));
    EXPECT_TRUE(arm.RightLines.contains(QStringLiteral("  Index|3.000%")));

    // A second mortgage of no loan: selector 3 gives mortgage 1's page only.
    useLoan(30);
    // The next checks depend on the second mortgage being empty in this property.
    ASSERT_EQ(prop.DR.cfMtgArr[2].MtgType, T::NoLoan);
    TAmortSchedule none;
    EXPECT_FALSE(BuildAmortizationSchedule(go, 2, none));
    EXPECT_EQ(pdfPageCount(printPdf(QStringLiteral("sel3.pdf"), 3)), 1);
    // An empty mortgage is passed over silently: selector 3 prints the other one and shows no
    // message.
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(AmortizationTest, AnOwnersLoanWithoutTermsRunsThirtyYearsLeavingOutEmptyYears) {
    TProperty p = referenceR3();
    // With no term to go by, the schedule falls back to 30 years.
    p.DR.cfMtgArr[1].MtgTerm = 0;
    useProperty(p);
    const TAmortSchedule s = schedule(1);
    EXPECT_EQ(s.YearCount, 30);
    ASSERT_FALSE(s.Rows.empty());
    // YearCount is the span of years looked at. Years whose figures are all zero get no row, so
    // there may be fewer rows than years.
    EXPECT_LE(s.Rows.size(), 30u);
    for (const TAmortTableRow& row : s.Rows)
        EXPECT_FALSE(row.Payment == 0 && row.Principal == 0 && row.Interest == 0 && row.Balance == 0) << row.Year;
    // Total Paid adds every year, printed or not.
    double sum = 0;
    // Runs to the last printed year and not to the number of rows, which differ once a year has
    // been left out.
    for (int y = 1; y <= s.Rows.back().Year; ++y)
        sum += proj.yar->MYArr[1].MtgAnnualDebtSvcArrYear[y];
    EXPECT_DOUBLE_EQ(s.Rows.back().TotalPaid, sum);
}

TEST_F(AmortizationTest, ATypeWithoutLoanLinesShowsItsErrorAndStillPrintsTheTable) {
    useLoan(30);
    // Changed after the projection, so the table still has the fixed loan's figures, and just the
    // loan lines depend on the new type.
    prop.DR.cfMtgArr[1].MtgType = T::ArmHeloc;
    TAmortSchedule s;
    ASSERT_TRUE(BuildAmortizationSchedule(go, 1, s));
    // The build still returns true for such a type. It raises this flag and leaves the right-hand
    // lines empty, so the table can be printed.
    EXPECT_TRUE(s.InvalidType);
    EXPECT_TRUE(s.RightLines.isEmpty());
    const QString pdf = printPdf(QStringLiteral("heloc.pdf"), 1);
    EXPECT_TRUE(testMessages().texts().contains(QStringLiteral("Error: PrintAmortizationSchedule, invalid MtgType")));
    EXPECT_EQ(pdfPageCount(pdf), 1);
    EXPECT_TRUE(pdfText(pdf).contains(kAmortTableTitle));
}

TEST_F(AmortizationTest, TheFirstMortgageEditorsPrintShowsThePageThroughTheSink) {
    // The services and editors are installed before the form is created and its button clicked.
    installCalcPeriodServices();
    cfRec.Initialized1 = true;
    installEntryEditors();
    TcfEdMtgBuyer1Fm fm;
    fm.loadRecord(completeRecord());
    fm.show();
    // The click happens inside pdfOf, so the report the button prints ends up in this file.
    const QString pdf = pdfOf(QStringLiteral("editor.pdf"),
                              [&] { fm.findChild<QPushButton*>(QStringLiteral("PrintMtgBtn"))->click(); });
    // The test support's recorder of amortization prints stays empty, so the click went to the
    // installed print and not to the recorder.
    EXPECT_TRUE(recordedAmortPrints().empty());
    ASSERT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Amortization Schedule")));
    EXPECT_TRUE(text.contains(QStringLiteral("$899.33")));  // 150,000 at 6 % over 30 years
    EXPECT_TRUE(text.contains(QStringLiteral("Loan Balance")));
    // The flag must be down again once the print is over.
    EXPECT_FALSE(cfRec.PrintingAmortTable);
    EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join(QStringLiteral("; ")).toStdString();
}

}  // namespace
