// The rent roll report: its pages per month, the rows of a month's slot, the
// columns of each kind, the summary against the month arrays, a long table
// going on on a new page, and the month form on real widgets (offscreen).
#include "reports/rent_roll_report.h"

#include "app/install_editors.h"
#include "common/text/money_texts.h"
#include "entry/income/income_services.h"
#include "model/unit_mix_slots.h"
#include "reports/engine/rp_base.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/model/income_test_support.h"
#include "tests/reports/property/print_test_support.h"

#include <QListWidget>
#include <QPushButton>

namespace {

using V = TmxVacancyStatus;

class RentRollTest : public PropReportTest {
protected:
    // R4's rent roll with a second slot at month 13, a unit group of no units
    // between the two rows and vacancy categories; rows extra rows added.
    void useRentRoll(bool itemizedVacancy = false, int extraRows = 0) {
        // The pairs given to resLine are slot and rent: the first unit rents for 500 in slot 0 and
        // 520 in slot 1, and is vacant in slot 1 only. Tests for month 1 and month 13 can
        // therefore tell by the amounts which slot was read.
        TProperty p = referenceR4();
        // Without rounding the amounts print with cents, as in "$500.00", which is the form the
        // tests look for.
        p.DR.cfRoundDollars = false;
        p.UnitMixRowSL.clear();
        p.UnitMixRowSL.add(resLine(QStringLiteral("1"), QStringLiteral("2Bd"), 2, 850, {{0, 500}, {1, 520}},
                                   {{1, V::mxVacant0}}));
        p.UnitMixRowSL.add(resLine(QStringLiteral("9"), QStringLiteral("Empty"), 0, 0, {}));
        p.UnitMixRowSL.add(resLine(QStringLiteral("2"), QStringLiteral("3Bd"), 2, 1100, {{0, 600}, {1, 640}}));
        for (int i = 0; i < extraRows; ++i)
            p.UnitMixRowSL.add(resLine(QStringLiteral("X%1").arg(i), QStringLiteral("1Bd"), 1, 500, {{0, 400}, {1, 410}}));
        p.VacancyDescSL.clear();
        for (const char* d : {"Vacant", "Eviction", "Model", "Down", "Office", "Other"})
            p.VacancyDescSL.add(QString::fromLatin1(d));
        TUnitMixMonthDataRec& s1 = p.IR.cfUnitMixMonthDataArr[1];
        s1.mxMonthNum = 13;
        // The stored total is kept equal to its two parts, 5.5 and 2.5, so the summary's vacant
        // percent has one right answer.
        s1.mxTotalVacancyPct = 8;
        s1.mxEstVacancyPctArr[0] = 5.5;
        s1.mxEstVacancyPctArr[2] = 2.5;
        if (itemizedVacancy)
            s1.mxVacancyEstItm = TmxVacancyEstItm::mxVacancyItm;
        // Two groups of 2 units make 4, the group "Empty" adds none and each extra row adds one.
        // The count has to follow the rows when they are changed here.
        p.DR.cfNumUnits = 4 + extraRows;
        // Comes after the rows and months are changed and before the property is used, so that no
        // income worked out from the former unit mix is carried along.
        p.CO.InvalidateMixCalcGSI();
        useProperty(p);
    }
    // PrintRentRoll only adds pages to R; the document goes out with ShowReport. All months of the
    // list therefore end up in one PDF, and an empty list still goes through the same path.
    QString printPdf(const QString& name, const QStringList& months) {
        return pdfOf(name, [&] {
            TBaseReport R;
            TPageRec rec;
            PrintRentRoll(R, go, rec, months);
            R.ShowReport();
        });
    }
    // The index counts from 0: 0 is the row number, 1 the unit, 7 the rent, 8 the rent per square
    // foot and 9 the vacancy status where there is one. A row too short for the index gives an
    // empty string, so a missing cell shows up as a failed comparison.
    static QStringList column(const TRentRollPage& page, int c) {
        QStringList out;
        for (const QStringList& row : page.Rows)
            out << row.value(c);
        return out;
    }
    static QStringList headers(const TRentRollPage& page) {
        QStringList out;
        for (const TRentRollColumn& c : page.Columns)
            out << c.Header;
        return out;
    }
};

TEST_F(RentRollTest, NoMonthGivesOnePageWithOnlyTheFooter) {
    useRentRoll();
    const QString pdf = printPdf(QStringLiteral("none.pdf"), {});
    EXPECT_EQ(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Prepared By")));
    EXPECT_FALSE(text.contains(QStringLiteral("Rent Roll")));

    // A property type without a rent roll: the empty page only.
    prop.DR.cfPropType = TcfPropType::cfObsResidential;
    const QString empty = printPdf(QStringLiteral("obs.pdf"), {QStringLiteral("1")});
    EXPECT_EQ(pdfPageCount(empty), 1);
    EXPECT_TRUE(pdfText(empty).trimmed().isEmpty());
}

TEST_F(RentRollTest, EachMonthHasItsPageWithRowsNumberedFromOne) {
    useRentRoll();
    struct Case {
        int month;
        int slot;
        QStringList rents;
    };
    // Month 7 names no slot: slot 0's values under its own title.
    for (const Case& c : {Case{1, 0, {"$500.00", "$600.00"}}, Case{13, 1, {"$520.00", "$640.00"}},
                          Case{7, 0, {"$500.00", "$600.00"}}}) {
        // The page is built as data here, without printing, so slot, rows and texts can be checked
        // apart from their layout.
        const TRentRollPage page = BuildRentRollPage(go, c.month);
        EXPECT_EQ(page.Title, QStringLiteral("Rent Roll at Month %1").arg(c.month));
        EXPECT_EQ(page.Slot, c.slot);
        // The group of no units is left out and takes no number.
        EXPECT_EQ(column(page, 0), (QStringList{"1", "2"})) << c.month;
        EXPECT_EQ(column(page, 1), (QStringList{"1", "2"}));
        EXPECT_EQ(column(page, 7), c.rents) << c.month;
        // The expected rent per square foot is worked out from the rent text of the case: 500 or
        // 520 over 850 for the first unit, 600 or 640 over 1100 for the second.
        EXPECT_EQ(column(page, 8), (QStringList{stDTM2Div(c.rents[0] == "$500.00" ? 500 : 520, 850),
                                                stDTM2Div(c.rents[1] == "$600.00" ? 600 : 640, 1100)}));
        EXPECT_EQ(column(page, 3), (QStringList{"2", "2"}));
    }
    // A blank month text is month 0: slot 0.
    const QString blank = pdfText(printPdf(QStringLiteral("blank.pdf"), {QString()}));
    EXPECT_TRUE(blank.contains(QStringLiteral("Rent Roll at Month 0")));
    EXPECT_TRUE(blank.contains(QStringLiteral("$500.00")));

    const QString pdf = printPdf(QStringLiteral("two.pdf"), {QStringLiteral("1"), QStringLiteral("13")});
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QList<PdfWord> words = pdfWords(pdf);
    // Words are gathered by page because the text of the whole PDF could not show that each month
    // has its own summary and footer.
    QMap<int, QStringList> pageWords;
    for (const PdfWord& w : words)
        pageWords[w.page] << w.text;
    for (int page : {1, 2}) {
        EXPECT_EQ(pageWords[page].count(QStringLiteral("Summary")), 1) << page;
        EXPECT_EQ(pageWords[page].count(QStringLiteral("Prepared")), 1) << page;
        EXPECT_TRUE(pageWords[page].contains(QStringLiteral("3Bd")));
    }
    // The amounts differ by slot, so they also show that the pages follow the order of the months
    // in the list.
    EXPECT_TRUE(pageWords[1].contains(QStringLiteral("$500.00")));
    EXPECT_TRUE(pageWords[2].contains(QStringLiteral("$520.00")));
    EXPECT_FALSE(pageWords[1].contains(QStringLiteral("Empty")));
    const QString text = pdfText(pdf);
    // "Rent Roll at Month 1" is also the beginning of "Rent Roll at Month 13", so the character
    // after the 1 is checked too.
    EXPECT_TRUE(text.contains(QStringLiteral("Rent Roll at Month 1\n")) || text.contains(QStringLiteral("Rent Roll at Month 1 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rent Roll at Month 13")));
}

TEST_F(RentRollTest, TheVacancyColumnOnlyWithItemizedVacancy) {
    for (const bool itemized : {false, true}) {
        // The property is set up anew in each round, because the itemized flag is stored in the
        // data of slot 1 and not passed to the report.
        useRentRoll(itemized);
        const TRentRollPage page = BuildRentRollPage(go, 13);
        EXPECT_EQ(headers(page).contains(QStringLiteral("Vacancy")), itemized);
        EXPECT_EQ(page.Columns.size(), itemized ? 10u : 9u);
        if (itemized) {
            // The second unit was given no status and prints as "Occupied"; the first is vacant in
            // slot 1, the slot of month 13.
            EXPECT_EQ(column(page, 9), (QStringList{"Vacant", "Occupied"}));
        }
        // "Vacancy" of "- Vacancy Rent", and the column header.
        int vacancyWords = 0;
        for (const PdfWord& w : pdfWords(printPdf(QStringLiteral("vac%1.pdf").arg(itemized), {QStringLiteral("13")})))
            vacancyWords += w.text == QStringLiteral("Vacancy");
        EXPECT_EQ(vacancyWords, itemized ? 2 : 1);
    }
}

TEST_F(RentRollTest, TheSummaryAddsUpAndIsTheMonthOfTheSlot) {
    useRentRoll();
    for (const int month : {1, 13, 7}) {
        const TRentRollPage page = BuildRentRollPage(go, month);
        const TRentRollSummary& s = page.Summary;
        // Month 7 falls back to slot 0, whose month is 1. The summary follows the slot, so it
        // shows month 1 and its amounts although the page title says month 7.
        const int m = month == 7 ? 1 : month;
        EXPECT_EQ(s.Month, m);
        // These amounts are compared exactly, since the summary is expected to take them from the
        // month arrays and not to work them out again.
        EXPECT_EQ(s.PossibleRent, proj.ar->cfGSIArrMonth[m]);
        EXPECT_EQ(s.VacancyRent, proj.ar->cfVacancyArrMonth[m]);
        EXPECT_EQ(s.OccupiedRent, proj.ar->cfEffectiveRentalIncomeArrMonth[m]);
        EXPECT_GT(s.PossibleRent, 0);
        // The amounts are formatted and read back, so the check is made on the cents a reader
        // sees. The tolerance of 0.001 forgives floating-point noise but not a difference of one
        // cent.
        EXPECT_NEAR(stFmtStrToDbl(stDTM2Nb(s.PossibleRent)) - stFmtStrToDbl(stDTM2Nb(s.VacancyRent)),
                    stFmtStrToDbl(stDTM2Nb(s.OccupiedRent)), 0.001)
            << month;
    }
    const TRentRollSummary s13 = BuildRentRollPage(go, 13).Summary;
    EXPECT_GT(s13.VacancyRent, 0);
    EXPECT_DOUBLE_EQ(s13.VacantPct, 8);  // 5.5 + 2.5
    EXPECT_DOUBLE_EQ(s13.OccupiedPct, 92);
    const QString text = pdfText(printPdf(QStringLiteral("summary.pdf"), {QStringLiteral("13")}));
    for (const QString& t : {QStringLiteral("Possible Rent"), QStringLiteral("- Vacancy Rent"),
                             QStringLiteral("= Occupied Rent"), stDTM2Nb(s13.PossibleRent), stDTM2Nb(s13.VacancyRent),
                             stDTM2Nb(s13.OccupiedRent), QStringLiteral("8.0%"), QStringLiteral("92.0%"),
                             QStringLiteral("Rent Roll Summary")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString();

    // A copy's description follows the summary title.
    prop.DR.cfCloneDesc = QStringLiteral("Actual");
    // The two blanks before the parenthesis belong to the expected text.
    EXPECT_EQ(BuildRentRollPage(go, 1).Summary.Title, QStringLiteral("Rent Roll Summary  (Actual)"));
}

TEST_F(RentRollTest, ALongTableGoesOnWithBothHeaders) {
    // With the two units of the base data this makes 62 printed rows, more than one page holds.
    // The number of pages is left open so that a change of row height does not break the test.
    useRentRoll(false, 60);
    const QString pdf = printPdf(QStringLiteral("long.pdf"), {QStringLiteral("1")});
    const int pages = pdfPageCount(pdf);
    ASSERT_GE(pages, 2);
    const QList<PdfWord> words = pdfWords(pdf);
    // Each count relies on a word that stands once on a page: "Month" in the page title,
    // "Rent/Unit" in the table header and "Prepared" in the footer.
    QMap<int, int> titles, tableHeaders;
    QMap<int, double> footerTop;
    for (const PdfWord& w : words) {
        if (w.text == "Month")
            ++titles[w.page];
        if (w.text == "Rent/Unit")
            ++tableHeaders[w.page];
        if (w.text == "Prepared")
            footerTop[w.page] = w.yMin;
    }
    for (int p = 1; p <= pages; ++p) {
        EXPECT_EQ(titles.value(p), 1) << p;
        EXPECT_EQ(tableHeaders.value(p), 1) << p;
    }
    // Every row once, above its page's footer.
    for (int i = 0; i < 60; ++i) {
        int seen = 0;
        // The whole word is compared, so X1 is not counted again at X10 to X19.
        for (const PdfWord& w : words)
            if (w.text == QStringLiteral("X%1").arg(i)) {
                ++seen;
                // A page without a footer has no entry and gives 0, which no word can lie above,
                // so a missing footer fails here as well.
                EXPECT_LT(w.yMax, footerTop.value(w.page));
            }
        EXPECT_EQ(seen, 1) << i;
    }
}

TEST_F(RentRollTest, CommercialRowsAndTheirHeaderByIncomeMode) {
    TProperty p = referenceR4();
    p.DR.cfPropType = TcfPropType::cfCommercial;
    p.DR.cfRoundDollars = false;
    p.UnitMixRowSL.clear();
    // The Bakery's line follows from these figures: 1,200 square feet at 1.50 give a rent of
    // 1,800, and the 100 of CAMS bring the income to 1,900.
    p.UnitMixRowSL.add(comLine(QStringLiteral("Bakery"), 1200, {{0, 1.5}}, {{0, 100}}));
    // A tenant of zero square feet and no rent keeps its row and its number, unlike a residential
    // group of no units.
    p.UnitMixRowSL.add(comLine(QStringLiteral("Vacant bay"), 0, {}));
    p.CO.InvalidateMixCalcGSI();
    struct Case {
        TcfUseMonthYear mode;
        bool header;
    };
    // The mode decides whether the header is printed, not which columns exist: the page carries
    // the same seven headers and amounts in the three cases.
    for (const Case c : {Case{TcfUseMonthYear::cfUseMonth, true}, Case{TcfUseMonthYear::cfUseYear, true},
                         Case{TcfUseMonthYear::cfUseOnce, false}}) {
        p.IR.cfUseComIncMonthYear = c.mode;
        useProperty(p);
        const TRentRollPage page = BuildRentRollPage(go, 1);
        EXPECT_EQ(page.PrintHeader, c.header);
        // The blank after "Tenant" is part of the header text and has to match.
        EXPECT_EQ(headers(page), (QStringList{"Row", "Tenant ", "SqFt", "Rent/SqFt", "CAMS", "Rent", "Income"}));
        ASSERT_EQ(page.Rows.size(), 2u);  // every commercial row, numbered
        EXPECT_EQ(page.Rows[0], (QStringList{"1", "Bakery", "1,200", "$1.50", "$100.00", "$1,800.00", "$1,900.00"}));
        EXPECT_EQ(page.Rows[1][0], "2");
        const QString text = pdfText(printPdf(QStringLiteral("com%1.pdf").arg(int(c.mode)), {QStringLiteral("1")}));
        EXPECT_TRUE(text.contains(QStringLiteral("Bakery")));
        // None of the tenant names contains the word "Tenant", so finding it in the PDF means that
        // the header was printed.
        EXPECT_EQ(text.contains(QStringLiteral("Tenant")), c.header);
    }
}

// ---- The month form

class RentRollFormTest : public RentRollTest {
protected:
    // The property has to be in place before a test builds the form, which takes its months from
    // go. The base SetUp runs first because useRentRoll works on the fixture it prepares.
    void SetUp() override {
        RentRollTest::SetUp();
        useRentRoll();
    }
};

TEST_F(RentRollFormTest, CheckedMonthsPrintInOneReport) {
    TcfSelPrintRentRollFm fm(go);
    EXPECT_EQ(fm.windowTitle(), QStringLiteral("Print Rent Roll"));
    EXPECT_EQ(fm.PrintBtn->text(), QStringLiteral("  Print"));
    EXPECT_EQ(fm.CancelBtn->text(), QStringLiteral("     Cancel"));
    QString pdf;
    // Registered before exec, which does not return until the form closes; the checks and clicks
    // run while the form is showing.
    whenModalShows([&](QWidget*) {
        ASSERT_EQ(fm.LB->count(), 2);
        EXPECT_EQ(fm.LB->item(0)->text(), "1");
        EXPECT_EQ(fm.LB->item(1)->text(), "13");
        // The form opens with the first month checked, so checking the second as well must give
        // both months, two pages in one PDF.
        EXPECT_EQ(fm.LB->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(fm.LB->item(1)->checkState(), Qt::Unchecked);
        fm.LB->item(1)->setCheckState(Qt::Checked);
        // The click is made inside pdfOf so that its sink is in place while the form prints. The
        // click also closes the form, which lets exec return Accepted.
        pdf = pdfOf(QStringLiteral("form.pdf"), [&] { fm.PrintBtn->click(); });
    });
    EXPECT_EQ(fm.exec(), QDialog::Accepted);
    ASSERT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Rent Roll at Month 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rent Roll at Month 13")));
    // The shared printing flag has to be down again once the form is done, or later code would
    // still take a report to be in progress.
    EXPECT_FALSE(cfRec.PrintingReports);
}

TEST_F(RentRollFormTest, CancelPrintsNothingAndTheEditorsSeamOpensTheForm) {
    int sinkCalls = 0;
    // Counts the documents sent out instead of writing them, so that cancelling can be shown to
    // send none.
    reportServices().outputSink = [&](const RpDocument&) { ++sinkCalls; };
    // Must come before ExecuteSelPrintRentRoll, since it installs the editors through which that
    // call reaches the real form.
    installEntryEditors();
    QString name;
    // The form is created inside the call and the test has no variable for it, so it is known by
    // its object name and its button is looked up by name too.
    whenModalShows([&](QWidget* w) {
        name = w->objectName();
        if (auto* cancel = w->findChild<QPushButton*>(QStringLiteral("CancelBtn")))
            cancel->click();
    });
    ExecuteSelPrintRentRoll(go);
    EXPECT_EQ(name, QStringLiteral("TcfSelPrintRentRollFm"));
    EXPECT_EQ(sinkCalls, 0);
    // An empty record shows that the request went to the installed form and not to the recorder of
    // the test support.
    EXPECT_TRUE(recordedRentRollPrints().empty());
}

}  // namespace
