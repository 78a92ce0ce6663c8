// What the "Income" and "Expenses" pages show, worked out without widgets on
// properties projected for real: the estimated and itemized lines in both
// modes, the captions and help topics by property type, the basis of the
// estimated expense and its conversion, the lease strike-out, and that a
// page shown and read back stores nothing.
#include "analysis/pages/expense_page_fill.h"
#include "analysis/pages/income_page_fill.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "entry/page_movers.h"
#include "model/calc_entry.h"
#include "model/expense_month.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "tests/analysis/core/page_fixtures.h"

namespace {

// Builds the contents of the two pages as plain data and compares the texts, captions and looks
// held under each box's name with expected values. The usual path is a sample property in a
// PropBundle, altered by the test, projected by calc(), then handed with its result arrays to a
// page builder or to one of the Add functions, and read through text() and caption(). Order
// matters: a field changed after calc() reaches the fill, while the arrays still hold the earlier
// projection. readBack() closes the circle by moving the page's texts into a copy of the property,
// which must equal the one it started from.
class IncExpFill : public PageTest {
protected:
    // A purchase with estimated income: GSI 60,000, other income 6,000, 5 %
    // vacancy, no growth, rounding on; estimated expenses 18,000 a year.
    static TProperty estimated() {
        // The numbers are chosen to divide evenly: 60,000 over 4 units is 15,000, over 3,000 feet
        // it is 20, and a twelfth of it is 5,000. The gross operating income is 60,000 + 6,000 -
        // 3,000 = 63,000.
        TProperty p = purchaseFixture();
        p.IR.cfEstGSI = 60000;
        p.IR.cfEstOIncome = 6000;
        p.IR.cfEstVacancyPct = 5;
        p.IR.cfEstRentEscPct = 0;
        p.IR.cfEstOIncomeEscPct = 0;
        p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
        p.ER.cfEstExpenses = 18000;
        p.ER.cfEstExpenseEscPct = 0;
        p.DR.cfNumUnits = 4;
        p.DR.cfSqFt = 3000;
        return p;
    }
    // ASSERT_EQ leaves only this helper when it fails. The calling test is marked as failed but
    // runs on, so later mismatches in the same test may just follow from a projection that did not
    // finish.
    static void calc(PropBundle& b) { ASSERT_EQ(CalcAO(b.ao), TCalcStatus::Done); }
    static TIncExpArrays arrays(PropBundle& b) { return {*b.ar, *b.yar}; }
    static QString caption(const TIncExpFill& f, const char* name) {
        return f.page.lookOf(QLatin1String(name)).caption.value_or(QStringLiteral("<none>"));
    }
    static QString text(const TIncExpFill& f, const char* name) { return f.page.text(QLatin1String(name)); }
    // The page's texts moved back into a copy of the property.
    static TProperty readBack(const TProperty& p, int page, const PageTexts& texts) {
        // The copy starts out equal to the property, so a field the page does not write compares
        // equal anyway. A difference after the move therefore comes from a text that was read back
        // as another value.
        PropBundle back(p);
        TMoveContext ctx;
        ctx.thisDataEntryTabIndex = page;
        MoveEditsToProp(back.ao, page, texts, ctx);
        return back.prop;
    }
};

// The divisor is what the mode does to a yearly figure: 60,000 / 12 gives "$5,000" and 60,000 / 1
// gives "$60,000". The vacancy is a percentage and reads "5.0%" in both modes.
TEST_F(IncExpFill, EstimatedIncomeShowsTwelfthsInMonthlyModeAndTheWholeYearInAnnualMode) {
    const struct {
        TcfUseMonthYear mode;
        const char *gsi, *other, *caption, *stats;
        double divisor;
    } cases[] = {
        {TcfUseMonthYear::cfUseMonth, "$5,000", "$500", " Estimated Monthly Income ",
         " Estimated Monthly Income Statistics ", 12},
        {TcfUseMonthYear::cfUseYear, "$60,000", "$6,000", " Estimated Annual Income ",
         " Estimated Annual Income Statistics ", 1},
    };
    for (const auto& c : cases) {
        PropBundle b(estimated());
        b.prop.IR.cfUseResIncMonthYear = c.mode;
        calc(b);
        // Year 2 is asked for on the estimated side and period 1 on the itemized side. The cash
        // flow and the cap rate below are expected from year 2, while the operating income stays
        // at the first month or year.
        const TIncExpFill f = BuildIncomePageFill(b.prop, arrays(b), 2, 1, true);
        EXPECT_EQ(text(f, "EstGSIEdit"), QLatin1String(c.gsi));
        EXPECT_EQ(text(f, "EstOIncomeEdit"), QLatin1String(c.other));
        EXPECT_EQ(text(f, "EstVacancyEdit"), QStringLiteral("5.0%"));
        EXPECT_EQ(caption(f, "IncEstGSIGBLbl"), QLatin1String(c.caption));
        EXPECT_EQ(caption(f, "EstIncStatisticsLbl"), QLatin1String(c.stats));
        EXPECT_EQ(caption(f, "EstIncYearMonthLbl"), c.divisor == 12 ? QStringLiteral("Month") : QStringLiteral("Year"));
        EXPECT_EQ(text(f, "IncMonthlyAnnualCombo"), IncMonthYearToStr(c.mode));
        // The expected texts from here on are formatted by the test itself and need dollar
        // rounding as well. The page was built before this scope opened, so its own rounding does
        // not depend on it.
        RoundDollarsScope rounding(true);
        EXPECT_EQ(text(f, "EstIncCashFlowData"), stcfDTMNb(b.yar->cfBeforeTaxCashFlowArrYear[2] / c.divisor));
        EXPECT_EQ(text(f, "EstIncTotalRentData"), stcfDTMNb(60000 / c.divisor));
        // In monthly mode the operating income is month 1 of the monthly array, not a twelfth of
        // the year as the cash flow is. A fill that divided the yearly figure could differ once
        // the months of a year are not alike.
        EXPECT_EQ(text(f, "EstGOIData"),
                  stcfDTMNb(c.divisor == 12 ? b.ar->cfGOIArrMonth[1] : b.yar->cfGOIArrYear[1]));
        // The cap rate is a yearly ratio, so it is not divided in monthly mode.
        EXPECT_EQ(text(f, "EstIncCapRateData"), stDTPct2Nb(b.yar->cfCapRateArrBeginYear[2]));
        EXPECT_EQ(text(f, "EstIncCapRateLbl"), QStringLiteral("Cap Rate"));
        // What the page shows, read back, leaves the property as it was.
        EXPECT_TRUE(readBack(b.prop, deIncomePage, f.page.values) == b.prop) << c.caption;
    }
}

// The first case would divide by zero in every column, and the page must show zero amounts there.
// The others are 60,000 / 4 = 15,000 a unit, 60,000 / 3,000 = 20.00 a foot and 60,000 / 48,000 =
// 1.25 a foot. Amounts per unit carry no cents, amounts per foot carry two places.
TEST_F(IncExpFill, PerUnitAndPerFootFiguresOfAPropertyWithoutUnitsOrFeetAreZero) {
    const struct {
        double units, sqFt;
        const char *perUnit, *perFoot, *itmPerUnit, *itmPerFoot;
    } cases[] = {
        {0, 0, "$0", "$0.00", "$0", "$0.00"},
        {4, 3000, "$15,000", "$20.00", "$15,000", "$20.00"},
        // A rent per foot keeps its cents under dollar rounding.
        {4, 48000, "$15,000", "$1.25", "$15,000", "$1.25"},
    };
    for (const auto& c : cases) {
        PropBundle b(estimated());
        // Annual mode keeps the whole 60,000 as the dividend; with the monthly mode the rent shown
        // would be 5,000.
        b.prop.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseYear;
        b.prop.DR.cfNumUnits = c.units;
        b.prop.DR.cfSqFt = c.sqFt;
        calc(b);
        const TIncExpFill f = BuildIncomePageFill(b.prop, arrays(b), 1, 1, true);
        EXPECT_EQ(text(f, "EstIncAveUnitData"), QLatin1String(c.perUnit)) << c.units;
        EXPECT_EQ(text(f, "EstIncAveSqFtData"), QLatin1String(c.perFoot)) << c.sqFt;
        // The itemized statistics divide the possible rent shown (the
        // estimated GSI here, the projection's year 1).
        EXPECT_EQ(text(f, "ItmIncAveUnitData"), QLatin1String(c.itmPerUnit)) << c.units;
        EXPECT_EQ(text(f, "ItmIncAveSqFtData"), QLatin1String(c.itmPerFoot)) << c.sqFt;
    }
}

// A month belongs to year (month - 1) / 12 + 1 in whole numbers. The cases sit on both sides of
// each year's end: 12 is still year 1, 13 starts year 2, 24 ends it and 25 starts year 3.
TEST_F(IncExpFill, ItemizedIncomeOfAMonthTakesTheCashFlowOfTheYearTheMonthFallsIn) {
    PropBundle b(referenceR4());  // itemized, monthly, 4 units with 5 % vacancy
    b.prop.DR.cfNumUnits = 4;
    calc(b);
    const QString monthly = QStringLiteral("Monthly Numbers");
    // This scope covers both the AddItmIncome calls and the expected texts, so the two sides are
    // rounded alike.
    RoundDollarsScope rounding(true);
    const struct {
        int month, year;
    } cases[] = {{1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}};
    for (const auto& c : cases) {
        // A fresh fill for each month keeps a text left by the month before from satisfying the
        // checks.
        TIncExpFill f;
        AddItmIncome(f, b.prop, arrays(b), monthly, c.month);
        EXPECT_EQ(text(f, "ItmGSIDlg"), stcfDTMNb(b.ar->cfGSIArrMonth[c.month])) << c.month;
        EXPECT_EQ(text(f, "ItmVacancyDlg"), stcfDTMNb(b.ar->cfVacancyArrMonth[c.month])) << c.month;
        // The percentage in the caption is that of the month shown, with one decimal, and so has
        // to be looked up anew for each month.
        EXPECT_EQ(caption(f, "ItmVacancyDlgLbl"),
                  QStringLiteral("- Vacancy Loss @ %1%").arg(stDblToStrCommas1(GetVacancyPctForMonth(b.prop, c.month))));
        // Rent and vacancy come from the monthly arrays, but the cash flow is a twelfth of its
        // year. Month 13 therefore shows year 2's cash flow / 12.
        EXPECT_EQ(text(f, "ItmIncCashFlowData"), stcfDTMNb(b.yar->cfBeforeTaxCashFlowArrYear[c.year] / 12)) << c.month;
        EXPECT_EQ(caption(f, "IncItmGSIGBLbl"), QStringLiteral(" Itemized Monthly Income "));
        EXPECT_EQ(caption(f, "ItmIncYearMonthLbl2"), QStringLiteral("Month"));
    }
    // Month 13 is checked once more against fixed texts, because the loop takes its expected
    // percentage from a helper and would not notice if that helper were wrong.
    TIncExpFill f;
    AddItmIncome(f, b.prop, arrays(b), monthly, 13);
    EXPECT_EQ(caption(f, "ItmVacancyDlgLbl"), QStringLiteral("- Vacancy Loss @ 5.0%"));
    // P, V and O come back from the texts shown; 5 % of 4 units are vacant.
    EXPECT_EQ(text(f, "ItmIncPossibleRentData"), text(f, "ItmGSIDlg"));
    // The statistics repeat the line above them to the last digit, since they are taken from the
    // rounded texts and not worked out again from the arrays.
    EXPECT_EQ(text(f, "ItmIncVacancyRentData"), text(f, "ItmVacancyDlg"));
    EXPECT_EQ(text(f, "ItmIncOccupiedRentData"), text(f, "ItmEffRentData"));
    // 4 units * 5 % = 0.2 vacant units, so a part of a unit is shown and not rounded to a whole
    // one. Occupancy is the rest, 95 %.
    EXPECT_EQ(text(f, "ItmIncVacantUnitsData"), QStringLiteral("0.2"));
    EXPECT_EQ(text(f, "ItmIncOccupancyData"), QStringLiteral("95.0%"));
    EXPECT_EQ(caption(f, "ItmGSIDlgLbl"), QStringLiteral("Rent Roll (GSI)"));

    // With "Annual Numbers" the same last argument counts years instead of months. Here 2 means
    // year 2, and the cash flow is shown whole, without the division by 12.
    TIncExpFill annual;
    AddItmIncome(annual, b.prop, arrays(b), QStringLiteral("Annual Numbers"), 2);
    EXPECT_EQ(text(annual, "ItmGSIDlg"), stcfDTMNb(b.yar->cfGSIArrYear[2]));
    EXPECT_EQ(text(annual, "ItmIncCashFlowData"), stcfDTMNb(b.yar->cfBeforeTaxCashFlowArrYear[2]));
    EXPECT_EQ(caption(annual, "ItmIncStatsLbl"), QStringLiteral(" Itemized Annual Income Statistics "));
}

// Only the single family type changes the first income line, and only the commercial type changes
// the per-unit and per-foot captions and the four unit topics. Single and multi family therefore
// share a row of topics but differ in their first line.
TEST_F(IncExpFill, CaptionsAndHelpTopicsFollowThePropertyType) {
    const struct {
        TcfPropType type;
        const char *firstLine, *perUnit, *perFoot;
        int estUnitTopic, itmUnitTopic, estUnitsTopic, itmUnitsTopic;
    } cases[] = {
        {TcfPropType::cfSingleFamily, "Gross Scheduled Income", "Ave Rent/Unit", "Ave Rent/SqFt", 1014, 1011, 1013, 1021},
        {TcfPropType::cfMultiFamily, "Rent Roll (GSI)", "Ave Rent/Unit", "Ave Rent/SqFt", 1014, 1011, 1013, 1021},
        {TcfPropType::cfCommercial, "Rent Roll (GSI)", "Ave Income/Unit", "Ave Income/SqFt", 1017, 1012, 1016, 1022},
    };
    for (const auto& c : cases) {
        PropBundle b(estimated());
        b.prop.DR.cfPropType = c.type;
        calc(b);
        const TIncExpFill f = BuildIncomePageFill(b.prop, arrays(b), 1, 1, true);
        EXPECT_EQ(caption(f, "ItmGSIDlgLbl"), QLatin1String(c.firstLine));
        EXPECT_EQ(caption(f, "EstIncAveUnitLbl"), QLatin1String(c.perUnit));
        EXPECT_EQ(caption(f, "ItmIncAveUnitLbl"), QLatin1String(c.perUnit));
        EXPECT_EQ(caption(f, "EstIncAveSqFtLbl"), QLatin1String(c.perFoot));
        EXPECT_EQ(f.helpTopics.value(QStringLiteral("EstIncAveUnitLbl")), c.estUnitTopic);
        EXPECT_EQ(f.helpTopics.value(QStringLiteral("ItmIncAveUnitLbl")), c.itmUnitTopic);
        EXPECT_EQ(f.helpTopics.value(QStringLiteral("EstIncTotalUnitsLbl")), c.estUnitsTopic);
        EXPECT_EQ(f.helpTopics.value(QStringLiteral("ItmIncTotalUnitsLbl")), c.itmUnitsTopic);
        // The topics of the two square-foot labels are the same for the three types, although the
        // captions of the averages beside them change.
        EXPECT_EQ(f.helpTopics.value(QStringLiteral("EstIncSqFtLbl")), 135);
        EXPECT_EQ(f.helpTopics.value(QStringLiteral("ItmIncSqFtLbl")), 1023);
    }

    // The escalator captions count the rent roll's months and the other income's years.
    PropBundle b(referenceR4());
    // An entry with month number 13 in the rent roll and an amount in year 2 of the other income
    // move the two captions apart: one reads "after Month 13", the other "after Year 2". The
    // escalators apply behind the last period entered, so the captions must follow such entries.
    b.prop.IR.cfUnitMixMonthDataArr[1].mxMonthNum = 13;
    b.prop.OIRA[2][1] = 100;
    calc(b);
    TIncExpFill f;
    AddItmIncome(f, b.prop, arrays(b), QStringLiteral("Annual Numbers"), 1);
    EXPECT_EQ(caption(f, "ItmGsiEscEditLbl"), QStringLiteral("GSI after Month 13"));
    EXPECT_EQ(caption(f, "ItmOtherIncEscEditLbl"), QStringLiteral("Other Income after Year 2"));
    EXPECT_EQ(text(f, "ItmGsiEscEdit"), QStringLiteral("3.0%"));
    // A discounted purchase shows market figures.
    b.prop.DR.cfAnalType = TcfAnalType::cfDiscount;
    TIncExpFill market;
    // The four names are the controls that receive the two captions and the two values, so short
    // made-up ones will do. The captions are stored as texts and not as looks, which is why they
    // are read with text() here.
    AddCapRateAndGRM(market, b.prop, *b.yar, 1, QStringLiteral("c"), QStringLiteral("g"), QStringLiteral("cv"),
                     QStringLiteral("gv"));
    EXPECT_EQ(text(market, "c"), QStringLiteral("Market Cap Rate"));
    EXPECT_EQ(text(market, "g"), QStringLiteral("Market GRM"));
    // The multiplier keeps two decimals and is the value at the beginning of year 1; the word
    // "Market" changes only its caption.
    EXPECT_EQ(text(market, "gv"), stDblToStrCommas2(b.yar->cfGRMArrBeginYear[1]));
}

TEST_F(IncExpFill, BeforeTheWindowsFirstShowingTheItemizedPageIsLeftAlone) {
    PropBundle b(estimated());
    calc(b);
    // The last argument tells whether the window has been shown. With false the itemized names
    // must be absent from both the texts and the looks, while the estimated side is filled as
    // usual.
    const TIncExpFill f = BuildIncomePageFill(b.prop, arrays(b), 1, 1, false);
    EXPECT_FALSE(f.page.values.has(QStringLiteral("ItmGSIDlg")));
    EXPECT_FALSE(f.page.looks.contains(QStringLiteral("IncItmGSIGBLbl")));
    EXPECT_TRUE(f.page.values.has(QStringLiteral("EstGSIEdit")));
}

// Dollars and dollars per unit follow the mode: 12,000 / 12 = 1,000 and 600 / 12 = 50. A
// percentage of income is the same for a month and a year, so 30.4 is shown undivided, and as it
// grows with the income it has no escalator of its own.
TEST_F(IncExpFill, TheEstimatedExpenseShowsItsBasisAndItsEscalatorOnlyWhenItIsInDollars) {
    const struct {
        TUseEstExpensesAs basis;
        double stored;
        TcfUseMonthYear mode;
        const char *combo, *edit;
        bool escalatorBox;
    } cases[] = {
        {TUseEstExpensesAs::AsDollars, 12000, TcfUseMonthYear::cfUseMonth, "Dollars", "$1,000", true},
        {TUseEstExpensesAs::AsDollars, 12345.67, TcfUseMonthYear::cfUseYear, "Dollars", "$12,346", true},
        {TUseEstExpensesAs::AsPerUnit, 600, TcfUseMonthYear::cfUseMonth, "Dollars per unit", "$50", true},
        {TUseEstExpensesAs::AsPctGOI, 30.4, TcfUseMonthYear::cfUseMonth, "Percent of Gross Operating Income", "30.4%",
         false},
    };
    for (const auto& c : cases) {
        PropBundle b(estimated());
        b.prop.ER.cfUseEstExpensesAs = c.basis;
        b.prop.ER.cfEstExpenses = c.stored;
        b.prop.ER.cfUseExpMonthYear = c.mode;
        calc(b);
        const TIncExpFill f = BuildExpensePageFill(b.prop, arrays(b));
        // The list is compared as a whole, so the order of the bases counts as well as their
        // names.
        EXPECT_EQ(f.page.comboItems.value(QStringLiteral("EstExpCombo")), EstExpBasisItems());
        EXPECT_EQ(text(f, "EstExpCombo"), QLatin1String(c.combo));
        EXPECT_EQ(text(f, "EstExpEdit"), QLatin1String(c.edit)) << c.stored;
        // The two panels exclude each other: one holds the escalator box, the other the text that
        // takes its place.
        EXPECT_EQ(f.page.lookOf(QStringLiteral("EstExpEscEditPanel")).visible, c.escalatorBox);
        EXPECT_EQ(f.page.lookOf(QStringLiteral("EstExpEscTextPanel")).visible, !c.escalatorBox);
        EXPECT_TRUE(f.errors.isEmpty());
        // Shown and read back: the stored figure stays bit for bit.
        const TProperty back = readBack(b.prop, deExpensesPage, f.page.values);
        // The comparison is exact on purpose. 12,345.67 is shown as "$12,346", and reading that
        // text back must not replace the stored cents with the rounded amount.
        EXPECT_EQ(back.ER.cfEstExpenses, c.stored) << c.edit;
        EXPECT_TRUE(back == b.prop) << c.edit;
    }
}

TEST_F(IncExpFill, ExpenseStatisticsOfZeroIncomeAreZeroPercents) {
    PropBundle b(estimated());
    // Both incomes must be zero to bring the operating income to zero. The expenses stay above
    // zero, so the percentages would be a division of a positive amount by zero.
    b.prop.IR.cfEstGSI = 0;
    b.prop.IR.cfEstOIncome = 0;
    b.prop.ER.cfUseItemizedExpenses = true;
    b.prop.ERA[1].cfRepairMaint = 1200;
    calc(b);
    const TIncExpFill f = BuildExpensePageFill(b.prop, arrays(b));
    // The two statistics differ in their format even at zero: the estimated one has no decimals,
    // the itemized one has one.
    EXPECT_EQ(text(f, "EstExpPctGOIData"), QStringLiteral("0%"));
    EXPECT_EQ(text(f, "ItmExpPctGOIData"), QStringLiteral("0.0%"));

    // With income: the estimated percent of 18,000 over 60,000 + 6,000 - 3,000.
    PropBundle g(estimated());
    g.prop.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseYear;
    calc(g);
    const TIncExpFill e = BuildExpensePageFill(g.prop, arrays(g));
    // 18,000 / 63,000 is 28.57 %, shown as "29%"; 18,000 / 3,000 feet is "$6.00".
    EXPECT_EQ(text(e, "EstExpPctGOIData"), QStringLiteral("29%"));
    EXPECT_EQ(text(e, "EstExpExpensesData"), QStringLiteral("$18,000"));
    EXPECT_EQ(text(e, "EstExpPerSqFtData"), QStringLiteral("$6.00"));
    EXPECT_EQ(caption(e, "ExpEstExpGBLbl"), QStringLiteral(" Estimated Annual Expenses"));
    // Without feet this page leaves the figure empty, where the income page shows "$0.00".
    // QString() compares equal to any empty text, so a missing entry and an empty one would both
    // pass.
    g.prop.DR.cfSqFt = 0;
    EXPECT_EQ(text(BuildExpensePageFill(g.prop, arrays(g)), "EstExpPerSqFtData"), QString());
}

TEST_F(IncExpFill, AnUndefinedBasisIsReportedAndLeavesTheBoxAlone) {
    PropBundle b(estimated());
    b.prop.ER.cfUseEstExpensesAs = static_cast<TUseEstExpensesAs>(7);
    // It starts as true, so the false checked below proves that the function wrote to it. The
    // amount returned for an undefined basis is 0.
    bool valid = true;
    EXPECT_EQ(GetcfEstExpeneseAndExpDollars(b.prop, TcfUseMonthYear::cfUseYear, b.prop.ER.cfUseEstExpensesAs, 100,
                                            &valid),
              0);
    EXPECT_FALSE(valid);
    // The projection must still finish with the undefined basis; it is the page that reports it,
    // with exactly one message.
    calc(b);
    const TIncExpFill f = BuildExpensePageFill(b.prop, arrays(b));
    EXPECT_EQ(f.errors, QStringList{EstExpInvalidBasisMsg});
    EXPECT_FALSE(f.page.values.has(QStringLiteral("EstExpEdit")));
    EXPECT_TRUE(f.page.values.has(QStringLiteral("EstExpensesEscEdit")));  // the refresh goes on
}

// The text shown is in dollars of the current mode and is turned into the new basis. Monthly,
// 1,500 is set against 60,000 / 12 = 5,000 and gives 30 %; yearly, 18,000 against 60,000 gives the
// same. Per unit, 18,000 / 4 = 4,500, and without units the answer is "$0" instead of a division
// by zero.
TEST_F(IncExpFill, ABasisChangeConvertsTheExpensesShown) {
    PropBundle b(estimated());
    b.prop.DR.cfNumUnits = 4;
    const struct {
        TUseEstExpensesAs basis;
        bool monthly;
        const char *shown, *edit;
        double units;
    } cases[] = {
        {TUseEstExpensesAs::AsPctGOI, true, "$1,500", "30%", 4},   // 1,500 of 60,000 / 12
        {TUseEstExpensesAs::AsPctGOI, false, "$18,000", "30%", 4},
        {TUseEstExpensesAs::AsDollars, true, "$1,500", "$1,500", 4},
        {TUseEstExpensesAs::AsPerUnit, false, "$18,000", "$4,500", 4},
        {TUseEstExpensesAs::AsPerUnit, true, "$1,500", "$0", 0},
    };
    for (const auto& c : cases) {
        b.prop.DR.cfNumUnits = c.units;
        EXPECT_EQ(EstExpEditForBasis(b.prop, c.basis, c.monthly, QLatin1String(c.shown), 60000), QLatin1String(c.edit))
            << c.shown;
    }
    // An income of zero gives "0%" by the same rule.
    EXPECT_EQ(EstExpEditForBasis(b.prop, TUseEstExpensesAs::AsPctGOI, true, QStringLiteral("$1,500"), 0),
              QStringLiteral("0%"));
    // The last case above left the property with 0 units. The per-unit line still expects 250 for
    // 250, so this function does not multiply by the units; it only applies the mode, as in 1,200
    // / 12 = 100.
    const struct {
        TUseEstExpensesAs basis;
        TcfUseMonthYear mode;
        double amount, dollars;
    } dollars[] = {
        {TUseEstExpensesAs::AsPctGOI, TcfUseMonthYear::cfUseYear, 10, GetGOIForYear(b.prop, 1) / 10},
        {TUseEstExpensesAs::AsDollars, TcfUseMonthYear::cfUseMonth, 1200, 100},
        {TUseEstExpensesAs::AsPerUnit, TcfUseMonthYear::cfUseYear, 250, 250},
    };
    for (const auto& d : dollars)
        EXPECT_DOUBLE_EQ(GetcfEstExpeneseAndExpDollars(b.prop, d.mode, d.basis, d.amount), d.dollars);
}

// Each net lease adds one group to those before it: taxes, then insurance, then maintenance. The
// other lease strikes out nothing.
TEST_F(IncExpFill, TheLeaseStrikesOutWhatTheTenantPays) {
    const struct {
        TLease lease;
        bool taxes, insurance, maintenance;
        const char* radio;
    } cases[] = {
        {TLease::cfSingleNetLease, true, false, false, "SingleNetRB"},
        {TLease::cfDoubleNetLease, true, true, false, "DoubleNetRB"},
        {TLease::cfTripleNetLease, true, true, true, "TripleNetRB"},
        {TLease::cfOtherLease, false, false, false, "OtherNetRB"},
    };
    for (const auto& c : cases) {
        PropBundle b(estimated());
        b.prop.DR.cfPropType = TcfPropType::cfCommercial;
        b.prop.DR.cfLeaseType = c.lease;
        b.prop.ER.cfUseItemizedExpenses = true;
        b.prop.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
        TExpenseRecYear& y = b.prop.ERA[1];
        // With the percentage switch off the amount is read as dollars a year, so 2,400 shows as
        // 200 a month.
        y.cfUseTaxesPct = false;
        y.cfTaxesPctDol = 2400;
        y.cfUseInsurancePct = false;
        y.cfInsurancePctDol = 1200;
        y.cfRepairMaint = 600;
        calc(b);
        const TIncExpFill f = BuildExpensePageFill(b.prop, arrays(b));
        // A control without a strike-out setting counts as not struck, so a name the fill does not
        // mention passes only where false is expected.
        const auto struck = [&](const char* name) {
            return f.page.lookOf(QLatin1String(name)).struck.value_or(false);
        };
        EXPECT_EQ(struck("ExpTaxAsLbl"), c.taxes) << c.radio;
        EXPECT_EQ(struck("ExpTaxDolEdit"), c.taxes) << c.radio;
        EXPECT_EQ(struck("ExpInsuranceDolLbl"), c.insurance) << c.radio;
        EXPECT_EQ(struck("ExpRepairMaintEdit"), c.maintenance) << c.radio;
        EXPECT_EQ(struck("ExpRepairMaintLbl"), c.maintenance) << c.radio;
        // The management fee stays unstruck under all four leases, the triple net one included.
        EXPECT_FALSE(struck("ExpMgtFeeAsLbl"));
        EXPECT_TRUE(f.page.values.isChecked(QLatin1String(c.radio)));
        EXPECT_EQ(f.page.lookOf(QStringLiteral("LeaseTypeGBPanel")).visible, true);
        // Monthly entry shows a twelfth.
        EXPECT_EQ(text(f, "ExpTaxDolEdit"), QStringLiteral("$200"));
        EXPECT_EQ(text(f, "ExpRepairMaintEdit"), QStringLiteral("$50"));
        EXPECT_EQ(caption(f, "ExpItmExpGBLbl"), QStringLiteral("Itemized Monthly Expenses"));
        EXPECT_EQ(caption(f, "ItmExpStatsLbl"), QStringLiteral(" Itemized Monthly Expense Statistics "));
        EXPECT_TRUE(readBack(b.prop, deExpensesPage, f.page.values) == b.prop) << c.radio;
    }
    // This property keeps the sample's own type and not the commercial one, and the lease panel
    // must then be hidden explicitly.
    PropBundle other(estimated());
    calc(other);
    EXPECT_EQ(BuildExpensePageFill(other.prop, arrays(other)).page.lookOf(QStringLiteral("LeaseTypeGBPanel")).visible,
              false);
}

TEST_F(IncExpFill, ItemizedStatisticsOfAYear) {
    PropBundle b(estimated());
    b.prop.ER.cfUseItemizedExpenses = true;
    b.prop.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseYear;
    b.prop.ER.cfItmExpenseEscPct = 2.5;
    b.prop.ERA[1].cfRepairMaint = 6000;
    // Year 2 gets an entry of its own, which is what the caption "after Year 2" below refers to.
    b.prop.ERA[2].cfRepairMaint = 6000;
    calc(b);
    TIncExpFill f;
    AddItmExpenses(f, b.prop, arrays(b), 1);
    RoundDollarsScope rounding(true);
    const double ie = GetItemizedAnnualExpensesForYear(b.prop, 1);
    EXPECT_EQ(text(f, "ItmExpPctGOIData"), stDTPct1Nb(ie / b.yar->cfGOIArrYear[1] * 100));
    // The percentage is taken from the itemized sum, but the amounts per unit and per foot divide
    // the projected total expenses, by the sample's 4 units and 3,000 feet.
    EXPECT_EQ(text(f, "ItmExpPerUnitData"), stcfDTMNbDiv(b.yar->cfTotalExpensesArrYear[1], 4));
    EXPECT_EQ(text(f, "ItmExpPerSqFtData"), stDTM2NbDiv(b.yar->cfTotalExpensesArrYear[1], 3000));
    EXPECT_EQ(text(f, "ItmExpensesEscEdit"), QStringLiteral("2.5%"));
    EXPECT_EQ(caption(f, "ItmExpensesEscEditLbl"), QStringLiteral("Expenses escalator after Year 2"));
    EXPECT_EQ(text(f, "ExpItmTotalDataLbl"), stcfDTMNb(ie));
}

}  // namespace
