// The annual property operating data report: its rows as built for a year,
// and the printed pages read back with pdftotext.

#include "reports/property/annual_report.h"
#include "reports/property/print_form.h"
#include "tests/reports/property/apod_figures.h"
#include "tests/reports/property/print_test_support.h"

#include "analysis/core/apod_view_model.h"
#include "analysis/core/prop_rec.h"
#include "common/text/money_texts.h"
#include "common/text/words.h"
#include "model/mortgage_month.h"
#include "common/ui/pickers.h"
#include "reports/engine/rp_base.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>

namespace {

// Tests the annual report along two paths. The builder path loads the property record for a year,
// builds the blocks of "label|value" rows and compares their texts exactly. The print path runs
// the same data through the writer into a PDF and searches the text read back from it. Both work
// on the property last passed to useProperty, so a test that changes its copy has to call that
// again before it builds or prints.
class AnnualReportTest : public PropReportTest {
protected:
    // Returned by value, so a test can switch off one option in its own copy and leave the others
    // on.
    TAnnualReportOptions allOptions() const {
        TAnnualReportOptions o;
        o.Amenities = o.PhysicalData = o.IncExpRehabDetails = o.MonthlyValues = true;
        o.ApodROI = o.ApodROIUseInitialInvestment = o.ApodProceeds = true;
        return o;
    }
    // The record has to be loaded for the same year that is then built. A failed load is recorded
    // with EXPECT, since ASSERT cannot be used in a function that returns a value, and building
    // goes on.
    QList<TAnnualReportBlock> blocks(int year, const TAnnualReportOptions& o) {
        TprPropRec rec;
        EXPECT_TRUE(LoadPropRecForProperty(go, year, rec));
        return BuildAnnualReportBlocks(go, year, rec, o);
    }
    // Every row's description, and the block titles, in print order.
    QStringList labels(int year, const TAnnualReportOptions& o) {
        // Titles get a "# " in front so that a block title is not mistaken for a row with the same
        // words, and so that tests can look for the place where a block begins.
        QStringList out;
        for (const TAnnualReportBlock& b : blocks(year, o)) {
            out << QStringLiteral("# ") + b.Title;
            for (const QString& line : b.Rows)
                out << stExtractBarField(1, line);
        }
        return out;
    }
    // Returns the whole first row whose label matches exactly, such as "Gross Scheduled
    // Income|$24,000", or a null string when there is none. A null string compares equal to empty
    // text, which lets a test expect a missing row with "". The blocks are rebuilt on each call.
    QString rowOf(int year, const QString& label, const TAnnualReportOptions& o) {
        for (const TAnnualReportBlock& b : blocks(year, o))
            for (const QString& line : b.Rows)
                if (stExtractBarField(1, line) == label)
                    return line;
        return QString();
    }
    QString print(const QString& name, int year, const TAnnualReportOptions& o) {
        // PrintAnnualReport takes no options argument, so they have to be stored before the print
        // starts.
        SetAnnualReportOptions(o);
        // pdfOf installs the PDF sink before it runs this function, so ShowReport has to be called
        // inside it. The ASSERT leaves only the lambda: the test itself goes on with the returned
        // path.
        return pdfOf(name, [&] {
            TprPropRec rec;
            ASSERT_TRUE(LoadPropRecForProperty(go, year, rec));
            TBaseReport R;
            TPageRec page;
            PrintAnnualReport(R, go, year, page, rec);
            R.ShowReport();
        });
    }
};

TEST_F(AnnualReportTest, FinancedPurchasePrintsEverySectionOnOnePage) {
    const QString path = print(QStringLiteral("r1.pdf"), 1, allOptions());
    EXPECT_EQ(pdfPageCount(path), 1);
    const QString text = pdfText(path);
    for (const char* t : {"Annual Report, Year 1", "12 Oak St", "Proposed Financing", "Purchase Price",
                          "Down Payment", "Loan Balance", "Annual Loan Payment", "Monthly Loan Payment",
                          "Initial Investment", "+ Closing Costs", "= Initial Investment", "Income",
                          "Gross Scheduled Income", "- Vacancy @ 5.0%", "= Effective Rental Income",
                          "Expenses", "Estimated Annual Expenses", "Net Operating Income", "Cash Flow",
                          "- Annual Debt Service", "= Monthly Cash Flow Before Tax", "Proceeds from Sale",
                          "Return on Initial Investment", "Return %", "= Total Return", "Financial Indicators",
                          "Cap Rate", "Debt Coverage Ratio", "$24,000"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    // The page count alone does not show that no continuation title was printed, so its mark is
    // looked for as well.
    EXPECT_FALSE(text.contains(QStringLiteral("Cont.")));
    // Zero values give no row: no loan points, no rehab, no funded reserves.
    for (const char* t : {"+ Loan Points", "+ Rehab Costs", "- Annual Funded Reserves", "+ Other Income"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(t))) << t;
    // The rows whose texts are kept verbatim.
    EXPECT_TRUE(labels(1, allOptions()).contains(QStringLiteral("- Annual Debt Service ")));
    EXPECT_EQ(rowOf(1, QStringLiteral("Gross Scheduled Income"), allOptions()),
              QStringLiteral("Gross Scheduled Income|$24,000"));
}

TEST_F(AnnualReportTest, CashPurchase) {
    useProperty(referenceR2());
    const QStringList l = labels(1, allOptions());
    EXPECT_TRUE(l.contains(QStringLiteral("# Proposed Financing, Cash Purchase")));
    // The built title has two spaces before "100% Down". The printed check below looks only for
    // the part after them and so does not depend on how the PDF text keeps the spacing.
    EXPECT_TRUE(l.contains(QStringLiteral("# Initial Investment  100% Down")));
    EXPECT_TRUE(l.contains(QStringLiteral("Cash Purchase")));
    EXPECT_FALSE(l.contains(QStringLiteral("+ Loan Points")));
    EXPECT_FALSE(l.contains(QStringLiteral("Loan Balance")));
    const QString text = pdfText(print(QStringLiteral("cash.pdf"), 1, allOptions()));
    EXPECT_TRUE(text.contains(QStringLiteral("Proposed Financing, Cash Purchase")));
    EXPECT_TRUE(text.contains(QStringLiteral("100% Down")));
}

TEST_F(AnnualReportTest, PhysicalDataByNumberOfUnits) {
    struct Case {
        double units;
        bool unitRows;
    };
    // One unit and zero units are treated alike: neither prints the rows about units. Only the
    // property with several units has them.
    for (const Case k : {Case{1, false}, Case{0, false}, Case{4, true}}) {
        TProperty p = referenceR1();
        p.DR.cfNumUnits = k.units;
        p.DR.cfSqFt = 3200;
        p.DR.cfBuildings = 1;
        p.DR.cfStories = 2;
        p.DR.cfZoning = QStringLiteral("R-2");
        useProperty(p);
        const QStringList l = labels(1, allOptions());
        EXPECT_EQ(l.contains(QStringLiteral("Number of Units")), k.unitRows) << k.units;
        EXPECT_EQ(l.contains(QStringLiteral("Price Per Unit")), k.unitRows) << k.units;
        // The price per square foot depends on the number of units too, although the area is 3200
        // in all the cases. The area itself is always listed.
        EXPECT_EQ(l.contains(QStringLiteral("Price Per Sq Ft")), k.unitRows) << k.units;
        // A single building gives no row, while the two stories do.
        EXPECT_FALSE(l.contains(QStringLiteral("Buildings")));
        EXPECT_TRUE(l.contains(QStringLiteral("Stories")));
        EXPECT_TRUE(l.contains(QStringLiteral("Rentable Sq Ft")));
        if (k.unitRows) {
            // The reference price of 200,000 over 4 units.
            EXPECT_EQ(rowOf(1, QStringLiteral("Price Per Unit"), allOptions()),
                      QStringLiteral("Price Per Unit|$50,000"));
        }
    }
}

TEST_F(AnnualReportTest, TaxesShownOrHidden) {
    TProperty p = referenceR1();
    p.DR.cfInvestorTaxPct = 28;
    useProperty(p);
    // A zero tax gives no row, so the test looks for the first year in which the projection has a
    // liability or a saving. The arrays are indexed by year from 1, which leaves 0 free to mean
    // that none was found.
    int taxYear = 0;
    for (int y = 1; y <= 30 && !taxYear; ++y)
        if (go.YAR->cfTaxLiabilitySavingsArrYear[y] != 0)
            taxYear = y;
    ASSERT_GT(taxYear, 0);
    QStringList l = labels(taxYear, allOptions());
    EXPECT_TRUE(l.contains(QStringLiteral("- Tax Liability (Savings) @ 28 %")));
    EXPECT_TRUE(l.contains(QStringLiteral("= Annual Cash Flow After Tax")));

    // The tax rate stays at 28 and only the display flag changes, so what differs below is due to
    // hiding. useProperty copies the property, hence the second call.
    p.DR.cfAnalHidesTaxes = true;
    useProperty(p);
    TAnnualReportOptions o = allOptions();
    // Without the monthly values the annual cash flow before tax is the last row of its block,
    // which the check on the row before the next title relies on.
    o.MonthlyValues = false;
    l = labels(taxYear, o);
    const int next = int(l.indexOf(QStringLiteral("# Proceeds from Sale")));
    // indexOf gives -1 for a missing title, so this also guards the access to the row before it.
    ASSERT_GT(next, 0);
    EXPECT_EQ(l[next - 1], QStringLiteral("= Annual Cash Flow Before Tax"));
    for (const QString& s : l) {
        EXPECT_FALSE(s.contains(QStringLiteral("Tax Liability")) || s.contains(QStringLiteral("Tax Savings")))
            << s.toStdString();
    }
    // The total is cash flow + appreciation + principal, not reduced by a tax.
    const TYearArrObj& yar = *go.YAR;
    const double expected = yar.cfBeforeTaxCashFlowArrYear[taxYear] + yar.cfAnnualAppreciationArrYear[taxYear] +
                            GetAllMtgPrincipalForYear(*go.AR, taxYear);
    const QString total = rowOf(taxYear, QStringLiteral("= Total Return"), o);
    // Opened after the row was built, so it affects only the formatting of the expected amount,
    // which has to be in whole dollars like the report's.
    RoundDollarsScope rounding(true);
    EXPECT_EQ(stExtractBarField(2, total), stcfDTMNb(expected));
}

TEST_F(AnnualReportTest, MonthlyBeforeTaxLineFollowsTheFundedReserves) {
    TAnnualReportOptions o = allOptions();
    EXPECT_TRUE(labels(1, o).contains(QStringLiteral("= Monthly Cash Flow Before Tax")));
    TProperty p = referenceR1();
    // The reserves need both the mode and the amount: 1200 dollars a year makes the funded
    // reserves row appear, since it is no longer zero.
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    p.RRD.AnnualDollars = 1200;
    useProperty(p);
    const QStringList l = labels(1, o);
    // With funded reserves the label has no "Cash" in it. Labels are compared as whole texts, so
    // the two forms cannot be confused.
    EXPECT_TRUE(l.contains(QStringLiteral("= Monthly Flow Before Tax")));
    EXPECT_TRUE(l.contains(QStringLiteral("- Annual Funded Reserves")));
    EXPECT_FALSE(l.contains(QStringLiteral("= Monthly Cash Flow Before Tax")));
    o.MonthlyValues = false;
    EXPECT_FALSE(labels(1, o).contains(QStringLiteral("= Monthly Flow Before Tax")));
}

TEST_F(AnnualReportTest, ItemizedDetailsOnlyInYearOneAndRehabEveryYear) {
    TProperty p = referenceR1();
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseYear;
    p.ER.cfUtilitiesDescArr[1] = QStringLiteral("Water");
    p.ER.cfUtilitiesDescArr[2] = QStringLiteral("Electric");
    for (int y = 1; y <= 2; ++y) {
        TExpenseRecYear& e = p.ERA[y];
        e.cfTaxesPctDol = 3000;
        e.cfRepairMaint = 1200;
        // Water rises by 50 in year 2 while electricity stays the same: 600 + 300 = 900 in year 1
        // and 650 + 300 = 950 in year 2. The total is a field of its own and has to be kept in
        // step with the two amounts.
        e.cfUtilitiesAmountArr[1] = 600 + 50 * (y - 1);
        e.cfUtilitiesAmountArr[2] = 300;
        e.cfUtilitiesTotal = 900 + 50 * (y - 1);
    }
    p.DR.ffRehabRecArr[1].daDesc = QStringLiteral("New roof");
    p.DR.ffRehabRecArr[1].daAmount = 8000;
    p.DR.cfMtgArr[1].MtgFinancedRehabCosts = 0;  // the investor brings the rehab
    useProperty(p);
    const TAnnualReportOptions o = allOptions();
    QStringList y1 = labels(1, o);
    QStringList y2 = labels(2, o);
    EXPECT_TRUE(y1.contains(QStringLiteral("+ Water")));
    EXPECT_TRUE(y1.contains(QStringLiteral("+ Electric")));
    // The single utilities row and its itemized rows exclude each other: year 1 lists water and
    // electricity, year 2 only their sum. Printing both would show the same expense twice.
    EXPECT_FALSE(y1.contains(QStringLiteral("+ Utilities")));
    EXPECT_FALSE(y2.contains(QStringLiteral("+ Water")));
    EXPECT_TRUE(y2.contains(QStringLiteral("+ Utilities")));
    EXPECT_EQ(rowOf(2, QStringLiteral("+ Utilities"), o), QStringLiteral("+ Utilities|$950"));
    // The label carries the monthly share of the yearly amount: 1200 / 12 = 100.
    EXPECT_TRUE(y1.contains(QStringLiteral("+ Maint. & Repair (/Month $100)")));
    // The rehab list is of the initial investment: every year. (A purchase
    // whose first loan finances none of it: the investor brings all of it.)
    ASSERT_EQ(go.Prop->DR.cfAnalType, TcfAnalType::cfPurchase);
    // The amounts below are whole only while mortgage 1 finances none of the rehab, so the
    // precondition is checked on the data the report really gets.
    ASSERT_EQ(go.Prop->DR.cfMtgArr[1].MtgFinancedRehabCosts, 0);
    for (int y : {1, 2})
        EXPECT_EQ(rowOf(y, QStringLiteral("+ New roof"), o), QStringLiteral("+ New roof|$8,000")) << y;
}

// The initial-investment section adds up to the initial investment of APOD:
// itemized rehab rows are whole, so the part mortgage 1 finances comes off
// in a row of its own.
TEST_F(AnnualReportTest, ItemizedRehabLessItsFinancedPartAddsUpToTheInitialInvestment) {
    struct Case {
        double financed;
        bool details;
        const char* financedRow;  // empty: none
    };
    // The rehab items come to 8,000 + 12,000 = 20,000. With 6,000 financed the itemized rows add
    // 20,000 and take off 6,000, leaving 14,000 for the investor. Without the details there is no
    // row for the financed part, nor is there one when nothing is financed.
    const Case cases[] = {
        {6000, true, "- Financed in Mortgage 1|$6,000"},
        {0, true, ""},
        {6000, false, ""},
        {20000, true, ""},  // all of it financed: no rehab rows at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.financed << (c.details ? " itemized" : ""));
        TProperty p = referenceR1();
        p.DR.ffRehabRecArr[1] = {QStringLiteral("New roof"), 8000};
        p.DR.ffRehabRecArr[2] = {QStringLiteral("Kitchen"), 12000};
        // The total is set by hand next to the items and has to equal their sum, 8,000 + 12,000.
        p.DR.ffRehabTotal = 20000;
        p.DR.cfMtgArr[1].MtgFinancedRehabCosts = c.financed;
        useProperty(p);
        TAnnualReportOptions o = allOptions();
        o.IncExpRehabDetails = c.details;
        // For the cases without such a row, rowOf returns a null string, which equals the empty
        // text.
        EXPECT_EQ(rowOf(1, QStringLiteral("- Financed in Mortgage 1"), o), QLatin1String(c.financedRow));
        // The rows of the section add up to its total, which is APOD's.
        TprPropRec rec;
        ASSERT_TRUE(LoadPropRecForProperty(go, 1, rec));
        double sum = 0;
        // Starts at a value the section cannot have, so a block or total row that was not found
        // fails the comparison instead of passing as zero.
        double total = -1;
        for (const TAnnualReportBlock& b : blocks(1, o)) {
            // The title varies with the purchase, as "100% Down" shows for cash, so it is taken
            // from the same label function rather than written out.
            if (b.Title != GetInitialInvestmentLabelFromDR(prop.DR))
                continue;
            for (const QString& line : b.Rows) {
                const QString label = stExtractBarField(1, line);
                const double v = stFmtStrToDbl(stExtractBarField(2, line));
                // The first character of the label gives the row's role: "=" is the total, "-" is
                // taken off, and anything else is added, including rows with no sign.
                if (label.startsWith(u'='))
                    total = v;
                else
                    sum += label.startsWith(u'-') ? -v : v;
            }
        }
        EXPECT_EQ(total, std::round(prop.CO.cfInitialInvestment));
        // Each row is rounded to whole dollars on its own, so their sum may differ slightly from
        // the rounded total. The total itself has to match exactly.
        EXPECT_NEAR(sum, total, 1.0);
    }
    // Printed: the row stands under the rehab rows.
    TProperty p = referenceR1();
    p.DR.ffRehabRecArr[1] = {QStringLiteral("New roof"), 8000};
    p.DR.ffRehabTotal = 8000;
    p.DR.cfMtgArr[1].MtgFinancedRehabCosts = 3000;
    useProperty(p);
    const QString text = pdfText(print(QStringLiteral("financed-rehab.pdf"), 1, allOptions()));
    EXPECT_TRUE(text.contains(QStringLiteral("- Financed in Mortgage 1"))) << text.toStdString();
    // The position in the extracted text stands for the order on the page.
    EXPECT_LT(text.indexOf(QStringLiteral("+ New roof")), text.indexOf(QStringLiteral("- Financed in Mortgage 1")));
}

TEST_F(AnnualReportTest, OverflowContinuesOnAPageTitledCont) {
    TProperty p = referenceR1();
    for (int i = 0; i < 60; ++i)
        p.PropSLObj.AmenitiesSL.add(QStringLiteral("Amenity line %1 with a few words of description").arg(i + 1));
    useProperty(p);
    const QString path = print(QStringLiteral("overflow.pdf"), 1, allOptions());
    // Only a lower limit, because the exact number of pages depends on how the lines fall in the
    // layout.
    EXPECT_GE(pdfPageCount(path), 2);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Annual Report, Year 1 Cont.")));
    // The last of the 60 amenities and the indicators must both be there: nothing may be lost
    // where the page breaks.
    EXPECT_TRUE(text.contains(QStringLiteral("Amenity line 60")));
    EXPECT_TRUE(text.contains(QStringLiteral("Financial Indicators")));
}

TEST_F(AnnualReportTest, DialogRunPrintsTheChosenYearsOnly) {
    TPrintFormHost host;
    // The form saves its settings here during the run, so the folder lies in the temporary
    // directory and goes away with it.
    host.settingsFolder = dir.filePath(QStringLiteral("IniFiles"));
    TcfPrintForm form(go, host);
    form.show();
    QApplication::processEvents();
    // Every other report named here is switched off, so that the pages counted below belong to the
    // annual report alone.
    for (const QString& n : {QStringLiteral("CoverPageCB"), QStringLiteral("AdditionalPhotosCB"),
                             QStringLiteral("AmortizationScheduleCB"), QStringLiteral("PropDetailsCB"),
                             QStringLiteral("RentRollMonthsCB"), QStringLiteral("SummaryCB"),
                             QStringLiteral("FinancingCB"), QStringLiteral("BeforeTaxCashFlowCB"),
                             QStringLiteral("AfterTaxCashFlowCB"), QStringLiteral("AfterTaxProceedsCB"),
                             QStringLiteral("EquityCB"), QStringLiteral("GridIndicatorsCB"), QStringLiteral("GridROICB"),
                             QStringLiteral("RoiCB")})
        form.box(n)->setChecked(false);
    // The picker counts from 0, so item 2 is year 3. Year 1 is already checked, which makes two
    // pages, and year 2 stays out.
    form.ctrl<CheckGroupPicker>(QStringLiteral("APODPicker"))->setChecked(2, true);
    bool shown = false;
    const QString path = pdfOf(QStringLiteral("dialog.pdf"), [&] { shown = form.PrintSelectedReports(); });
    EXPECT_TRUE(shown);
    EXPECT_EQ(pdfPageCount(path), 2);
    const QString text = pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Annual Report, Year 1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Annual Report, Year 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Return on")));
    EXPECT_FALSE(text.contains(QStringLiteral("Report Prepared By")));
    // The flag that marks a running print must be cleared once the run is over.
    EXPECT_FALSE(cfRec.PrintingReports);
    // The run saved the settings first.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("IniFiles/cfPrintFm.ini"))));
    form.reject();
}

TEST_F(AnnualReportTest, ReportShowsTheOperatingDataPagesFigures) {
    TProperty p = referenceR1();
    p.DR.cfRoundDollars = false;  // cents: both must agree to the cent
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    // An amount with cents, so that a figure rounded on only one of the two sides would not match.
    p.RRD.AnnualDollars = 1234.56;
    useProperty(p);
    ApodViewModel apod;
    ASSERT_TRUE(apod.Refresh(go, 1, false));
    const QString text = pdfText(print(QStringLiteral("apod.pdf"), 1, allOptions()));
    for (const auto& [what, figure] : ApodFiguresForReport(apod)) {
        // An empty text is contained in any other, so a caption the page does not have would pass
        // the next check unnoticed.
        ASSERT_FALSE(figure.isEmpty()) << what.toStdString();
        // Only the figure is looked for: the captions differ between page and report, as in "-
        // Vacancy" and "- Vacancy @ 5.0%".
        EXPECT_TRUE(text.contains(figure)) << what.toStdString() << " " << figure.toStdString();
    }
}

}  // namespace

namespace {

// The default ratio is a percent on the printed report as on the APOD page
// (and on both spreadsheets): the same text in both places.
TEST_F(AnnualReportTest, TheDefaultRatioPrintsAsThePercentOfTheApodPage) {
    for (const TProperty& p : {referenceR1(), referenceR3()}) {
        useProperty(p);
        SCOPED_TRACE(int(p.DR.cfAnalType));
        ApodViewModel apod;
        ASSERT_TRUE(apod.Refresh(go, 1, false));
        // The line is taken by its position in the panel, so inserting a row above it means
        // changing this index.
        const QString shown = apod.panel(ApodViewModel::Indicators).lines[3].text;
        ASSERT_TRUE(shown.endsWith(QLatin1Char('%'))) << shown.toStdString();
        const QString row = rowOf(1, QStringLiteral("Default Ratio (Break Even)"), allOptions());
        // Compared as text, so the number of decimals and the percent sign have to agree, not just
        // the value.
        EXPECT_EQ(stExtractBarField(2, row), shown) << row.toStdString();
        // The analysis type in the file name keeps the PDFs of different types apart.
        const QString text = pdfText(print(QStringLiteral("ratio%1.pdf").arg(int(p.DR.cfAnalType)), 1, allOptions()));
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString();
    }
}

}  // namespace
