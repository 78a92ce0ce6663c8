// The quick-analysis page's rules without widgets: the move of the page's
// texts into the property (rent bases, units, loan, amortization, mortgage
// types), what the page shows, the unit-count change and the year range.
#include "analysis/core/quick_rules.h"

#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"
#include "tests/analysis/core/page_fixtures.h"
#include "tests/analysis/core/quick_fixture.h"

#include <gtest/gtest.h>

namespace {

namespace qn = quick_names;

// Gives each test a new sample property together with its calculation. A typical test takes a page
// from shown(), changes some of its texts, moves them into b.prop with MoveQuickTextsToProp and
// then calls shown() again to see the page that results. Calculated figures such as the loan
// payment follow a move only after that recalculation.
class QuickRulesTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        b.prop = quickProperty();
    }
    // Recalculates before it builds the page, because the page is made from the property and from
    // the calculated results together. Without CalcAO the labels could still show figures from
    // before the last move.
    PageTexts shown() {
        CalcAO(b.ao);
        return quickPageOf(b.prop, *b.ar);
    }
    PropBundle b;
};

// The rent in the edit is read in the basis it was shown in, then the
// combo's basis is stored: a change of the combo keeps the annual income.
TEST_F(QuickRulesTest, RentIsReadInTheBasisItWasShownInAndTheNewBasisStored) {
    // The stored income is annual and covers all units: 800 a month per unit with 4 units is 800 x
    // 12 x 4 = 38,400. Shown as annual rent per unit it is 38,400 / 4 = 9,600. With 0 units the
    // income becomes 0 and the rent box is blank.
    struct Case {
        double units;
        const char* rent;
        const char* shownItem;  // the combo when the rent was typed
        const char* nowItem;    // the combo now
        double gsi;
        const char* rentShownAfter;
    } cases[] = {
        {1, "1,000", "Monthly Rent", "Monthly Rent", 12000, "$1,000"},
        {1, "$1,000", "Monthly Rent", "Annual Rent", 12000, "$12,000"},
        {1, "12,000", "Annual Rent", "Monthly Rent", 12000, "$1,000"},
        {4, "800", "Monthly Rent per Unit", "Monthly Rent per Unit", 38400, "$800"},
        {4, "800", "Monthly Rent per Unit", "Annual Rent per Unit", 38400, "$9,600"},
        {4, "9,600", "Annual Rent per Unit", "Annual Rent per Unit", 38400, "$9,600"},
        {0, "800", "Monthly Rent per Unit", "Monthly Rent per Unit", 0, ""},
    };
    for (const Case& c : cases) {
        b.prop = quickProperty();
        b.prop.DR.cfNumUnits = c.units;
        // The move takes the old basis from the property and the new one from the combo on the
        // page, so the property must hold the basis the rent was typed in before the move runs.
        b.prop.IR.cfUseResIncMonthYear = GetQuickRentBasisOfText(QString::fromLatin1(c.shownItem));
        PageTexts page = shown();
        page.setText(qn::NumUnitsEdit, QString::number(c.units));
        page.setText(qn::GSIEdit, QString::fromLatin1(c.rent));
        page.setText(qn::RentCombo, QString::fromLatin1(c.nowItem));
        MoveQuickTextsToProp(b.prop, page);
        EXPECT_DOUBLE_EQ(b.prop.IR.cfEstGSI, c.gsi) << c.rent << " " << c.nowItem;
        EXPECT_EQ(b.prop.IR.cfUseResIncMonthYear, GetQuickRentBasisOfText(QString::fromLatin1(c.nowItem)));
        const PageTexts after = shown();
        EXPECT_EQ(after.text(qn::GSIEdit), QString::fromLatin1(c.rentShownAfter)) << c.rent << " " << c.nowItem;
        // The next move of the same page keeps the income.
        MoveQuickTextsToProp(b.prop, quickPageOf(b.prop, *b.ar));
        // The page was built again in the new basis, which is now the stored one too. Reading it
        // back must not apply the factor of 12 a second time.
        EXPECT_DOUBLE_EQ(b.prop.IR.cfEstGSI, c.gsi);
    }
}

TEST_F(QuickRulesTest, RentItemsFollowTheUnitCount) {
    EXPECT_EQ(QuickRentItems(1), (QStringList{"Monthly Rent", "Annual Rent"}));
    // A count of 0 gets the per-unit items just as several units do; of the counts tried here only
    // 1 gets the short ones.
    for (double units : {0.0, 2.0, 4.0, 120.0})
        EXPECT_EQ(QuickRentItems(units), (QStringList{"Monthly Rent per Unit", "Annual Rent per Unit"})) << units;
    EXPECT_EQ(GetQuickRentBasis(0), TcfUseMonthYear::cfUseMonth);
    EXPECT_EQ(GetQuickRentBasis(1), TcfUseMonthYear::cfUseYear);
    // No selected item (-1) and an empty text both read as annual rent.
    EXPECT_EQ(GetQuickRentBasis(-1), TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(GetQuickRentBasisOfText(QString()), TcfUseMonthYear::cfUseYear);
}

TEST_F(QuickRulesTest, UnitCountChangesSwitchThePropertyTypeAndZeroKeepsTheOldCount) {
    using P = TcfPropType;
    // A zero, blank or unreadable new count falls back to the old one: "2" changed to "abc" gives
    // 2 units and the text "2". If the old count is blank as well, the result is 0 units and a
    // blank text. Moving between 1 and several units switches single-family and multi-family,
    // while 1 to 1 leaves a commercial property as it is. The returned text is formatted again, so
    // "12000" comes back as "12,000".
    struct Case {
        const char* orig;
        const char* now;
        P before;
        int units;
        const char* text;
        P after;
    } cases[] = {
        {"1", "4", P::cfSingleFamily, 4, "4", P::cfMultiFamily},
        {"4", "1", P::cfMultiFamily, 1, "1", P::cfSingleFamily},
        {"4", "6", P::cfMultiFamily, 6, "6", P::cfMultiFamily},
        {"1", "1", P::cfCommercial, 1, "1", P::cfCommercial},
        {"4", "0", P::cfMultiFamily, 4, "4", P::cfMultiFamily},
        {"4", "", P::cfMultiFamily, 4, "4", P::cfMultiFamily},
        {"1,200", "12000", P::cfMultiFamily, 12000, "12,000", P::cfMultiFamily},
        {"", "0", P::cfSingleFamily, 0, "", P::cfSingleFamily},
        {"2", "abc", P::cfMultiFamily, 2, "2", P::cfMultiFamily},
    };
    for (const Case& c : cases) {
        const TQuickUnitsChange ch = QuickUnitsChange(QString::fromLatin1(c.orig), QString::fromLatin1(c.now), c.before);
        EXPECT_EQ(ch.units, c.units) << c.orig << " -> " << c.now;
        EXPECT_EQ(ch.text, QString::fromLatin1(c.text)) << c.orig << " -> " << c.now;
        EXPECT_EQ(ch.type, c.after) << c.orig << " -> " << c.now;
    }
}

TEST_F(QuickRulesTest, TheLoanIsThePriceLessTheDownPaymentWithCentsWhenRoundingIsOff) {
    PageTexts page = shown();
    page.setText(qn::PriceEdit, QStringLiteral("$200,000"));
    page.setText(qn::DownPmtPctEdit, QStringLiteral("20%"));
    // A dollar down payment left from before. The move has to clear it so that the percentage
    // alone sets the loan: 200,000 less 20 % (40,000) is 160,000.
    b.prop.DR.cfMtgArr[1].MtgDownPmtDollar = 5000;
    MoveQuickTextsToProp(b.prop, page);
    const TMortgage& m = b.prop.DR.cfMtgArr[1];
    EXPECT_DOUBLE_EQ(m.MtgLoanAmountNotInclude, 160000);
    EXPECT_DOUBLE_EQ(m.MtgDownPmtDollar, 0);
    EXPECT_DOUBLE_EQ(m.MtgDownPmtPct, 20);
    EXPECT_EQ(shown().text(qn::LoanAmountLbl), QStringLiteral("$160,000.00"));
    // Only the rounding flag changes here, with no further move, so the same stored loan is shown
    // without its cents.
    b.prop.DR.cfRoundDollars = true;
    EXPECT_EQ(shown().text(qn::LoanAmountLbl), QStringLiteral("$160,000"));
}

// A blank or zero amortization would give a payment of 0: both the term and
// the amortization period become 30 years.
TEST_F(QuickRulesTest, BlankOrZeroAmortizationStoresThirtyYearsAndAPayment) {
    // 160,000 at 6 %: 959.28 a month over 30 years, 1,350.17 over 15 (the level-payment formula).
    struct Case {
        const char* text;
        double years;
        const char* payment;
    } cases[] = {{"", 30, "$959.28"}, {"0", 30, "$959.28"}, {"abc", 30, "$959.28"}, {"15", 15, "$1,350.17"}};
    // The property is made new for each text, so the years stored by one case cannot hide a
    // failure in the next. An unreadable text such as "abc" is treated like a blank one, and a
    // usable number such as 15 is kept.
    for (const Case& c : cases) {
        b.prop = quickProperty();
        PageTexts page = shown();
        page.setText(qn::AmortPeriodEdit, QString::fromLatin1(c.text));
        MoveQuickTextsToProp(b.prop, page);
        EXPECT_DOUBLE_EQ(b.prop.DR.cfMtgArr[1].MtgTerm, c.years) << c.text;
        EXPECT_DOUBLE_EQ(b.prop.DR.cfMtgArr[1].MtgAmortPeriod, c.years) << c.text;
        const PageTexts after = shown();
        EXPECT_EQ(after.text(qn::PILbl), QString::fromLatin1(c.payment)) << c.text;
        // The box shows the 30 years that were stored, not the blank or unreadable text that was
        // typed.
        EXPECT_EQ(after.text(qn::AmortPeriodEdit), stDblToStrCommas1BlankZero(c.years)) << c.text;
    }
}

TEST_F(QuickRulesTest, MortgageItemsMapToTypesAndOnlyTheThirdKeepsItsMonths) {
    using T = TcfMtgType;
    EXPECT_EQ(GetQuickMtgTypeIndex(0), T::FixedFullyAmortized);
    EXPECT_EQ(GetQuickMtgTypeIndex(1), T::FixedInterestOnly);
    EXPECT_EQ(GetQuickMtgTypeIndex(2), T::FixedInterestOnlyFirst);
    // No selected item maps to the third type, and the empty combo text in the table below does
    // the same.
    EXPECT_EQ(GetQuickMtgTypeIndex(-1), T::FixedInterestOnlyFirst);
    EXPECT_EQ(GetQuickMtgTypeText(T::FixedInterestOnlyFirst), QStringLiteral("Interest-only First 'n' Months"));
    // Every case types 24 months. Just the interest-only-first type keeps them; the other two
    // store 0, so a number left in the box by an earlier choice does not stay in the mortgage.
    struct Case {
        const char* item;
        T type;
        int months;
        bool shown;
    } cases[] = {
        {"Interest-only First 'n' Months", T::FixedInterestOnlyFirst, 24, true},
        {"Fully Amortized", T::FixedFullyAmortized, 0, false},
        {"Interest-only", T::FixedInterestOnly, 0, false},
        {"", T::FixedInterestOnlyFirst, 24, true},
    };
    for (const Case& c : cases) {
        b.prop = quickProperty();
        PageTexts page = shown();
        page.setText(qn::MtgTypeCombo, QString::fromLatin1(c.item));
        page.setText(qn::InterestOnlyMonthsEdit, QStringLiteral("24"));
        // The move returns whether the months box belongs on the page, and BuildQuickInputs must
        // come to the same answer from the stored type further down.
        EXPECT_EQ(MoveQuickTextsToProp(b.prop, page), c.shown) << c.item;
        EXPECT_EQ(b.prop.DR.cfMtgArr[1].MtgType, c.type) << c.item;
        EXPECT_EQ(b.prop.DR.cfMtgArr[1].MtgInterestOnlyMonths, c.months) << c.item;
        CalcAO(b.ao);
        const TQuickInputs in = BuildQuickInputs(b.prop, *b.ar);
        // This value has three states: 1 shows the months box, 0 hides it, and -1, in the next
        // test, leaves it as it is.
        EXPECT_EQ(in.monthsVisible, c.shown ? 1 : 0) << c.item;
        // A hidden months box gets no text at all, which is different from getting an empty one.
        EXPECT_EQ(in.texts.has(qn::InterestOnlyMonthsEdit), c.shown) << c.item;
    }
}

// A stored type the combo does not hold leaves the combo and the months
// alone when shown; the next move stores the combo's type.
TEST_F(QuickRulesTest, ATypeOutsideTheComboIsLeftUntilTheNextMove) {
    b.prop.DR.cfMtgArr[1].MtgType = TcfMtgType::ArmFullyAmortized;
    b.prop.DR.cfMtgArr[1].MtgInterestOnlyMonths = 7;
    CalcAO(b.ao);
    const TQuickInputs in = BuildQuickInputs(b.prop, *b.ar);
    // With -1 there is no item to select, so the combo keeps whatever it showed before.
    EXPECT_EQ(in.mtgItem, -1);
    EXPECT_EQ(in.monthsVisible, -1);
    // Building the inputs only reads the property: the 7 months survive although the combo cannot
    // show their type.
    EXPECT_EQ(b.prop.DR.cfMtgArr[1].MtgInterestOnlyMonths, 7);
    PageTexts page = in.texts;
    page.setText(qn::MtgTypeCombo, QStringLiteral("Interest-only"));
    MoveQuickTextsToProp(b.prop, page);
    EXPECT_EQ(b.prop.DR.cfMtgArr[1].MtgType, TcfMtgType::FixedInterestOnly);
}

TEST_F(QuickRulesTest, TheMoveStoresThePercentsAsTheQuickAnalysisReadsThem) {
    // Both settings start on another choice, so the test can see the move switch them. The page's
    // 40 is a percentage of GOI; stored with the setting still on dollars, it would be taken as 40
    // dollars.
    b.prop.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
    b.prop.DR.cfUseFutureValue = TUseFutureValue::cfUseCapRate;
    PageTexts page = shown();
    page.setText(qn::VacancyEdit, QStringLiteral("7%"));
    page.setText(qn::ExpensesEdit, QStringLiteral("40%"));
    page.setText(qn::AppreciationEdit, QStringLiteral("4"));
    page.setText(qn::InterestEdit, QStringLiteral("6.5%"));
    page.setText(qn::NumUnitsEdit, QStringLiteral("x"));
    MoveQuickTextsToProp(b.prop, page);
    EXPECT_DOUBLE_EQ(b.prop.IR.cfEstVacancyPct, 7);
    EXPECT_DOUBLE_EQ(b.prop.ER.cfEstExpenses, 40);
    EXPECT_EQ(b.prop.ER.cfUseEstExpensesAs, TUseEstExpensesAs::AsPctGOI);
    EXPECT_EQ(b.prop.DR.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
    EXPECT_DOUBLE_EQ(b.prop.FV.cfFutureValue1, 4);
    EXPECT_DOUBLE_EQ(b.prop.DR.cfMtgArr[1].MtgInterest, 6.5);
    EXPECT_DOUBLE_EQ(b.prop.DR.cfNumUnits, 0);  // no number reads as 0
    const PageTexts after = shown();
    EXPECT_EQ(after.text(qn::GSIEdit), QString());  // no units: the rent shows nothing
    EXPECT_EQ(after.text(qn::VacancyEdit), QStringLiteral("7%"));
    // The rate is shown with two decimals, so a typed 6.5% comes back as 6.50%.
    EXPECT_EQ(after.text(qn::InterestEdit), QStringLiteral("6.50%"));
}

TEST_F(QuickRulesTest, ResultsAreTheYearArraysOfTheYear) {
    CalcAO(b.ao);
    // The arrays are indexed by the year itself, with the first year at 1 and the last one used
    // here at 41.
    for (int year : {1, 5, 41}) {
        const PageTexts r = BuildQuickResults(b.prop, *b.yar, year);
        EXPECT_EQ(r.text(qn::GSIDollarsLbl), stDTM0(b.yar->cfGSIArrYear[year])) << year;
        EXPECT_EQ(r.text(qn::CashFlowLbl), stDTM0(b.yar->cfBeforeTaxCashFlowArrYear[year])) << year;
        EXPECT_EQ(r.text(qn::DCRLbl), stDblToStrCommas2BlankZero(b.yar->cfDCRArrBeginYear[year])) << year;
    }
    // 12,000 escalating 3 % a year: year 5 is 12,000 x 1.03^4.
    EXPECT_EQ(BuildQuickResults(b.prop, *b.yar, 5).text(qn::GSIDollarsLbl), QStringLiteral("$13,506"));
    // A year outside the arrays is brought into them, never an error.
    EXPECT_EQ(BuildQuickResults(b.prop, *b.yar, 0).text(qn::GSIDollarsLbl),
              BuildQuickResults(b.prop, *b.yar, 1).text(qn::GSIDollarsLbl));
    // Bringing year 0 up to year 1 happens silently: no message may reach the user.
    EXPECT_TRUE(msgs().messages().empty());
}

TEST_F(QuickRulesTest, TheYearStopsAtTheLongerTermAndAtFortyOne) {
    // The longer of the two terms sets the limit: 10 and 25 give 25. Fractions are cut, so 15.9
    // gives 15, and 50 is held at 41. With no term at all the limit is 30, but a term of 0.5 gives
    // 1, because a mortgage does exist there.
    struct Case {
        double term1, term2;
        int max;
    } cases[] = {{30, 0, 30}, {50, 0, 41}, {0, 0, 30}, {10, 25, 25}, {0.5, 0, 1}, {15.9, 0, 15}};
    for (const Case& c : cases) {
        // A new record for each case keeps the terms of the case before out of the maximum.
        TcfDataRec dr;
        dr.cfMtgArr[1].MtgTerm = c.term1;
        dr.cfMtgArr[2].MtgTerm = c.term2;
        EXPECT_EQ(QuickMaxYear(dr), c.max) << c.term1 << " " << c.term2;
        EXPECT_EQ(QuickClampYear(0, dr), 1);
        EXPECT_EQ(QuickClampYear(99, dr), c.max);
    }
}

// The boxes show rounded values; a move after a change of one box keeps the
// stored values of the boxes still showing them.
TEST_F(QuickRulesTest, BoxesStillShowingTheirValuesKeepTheStoredFigures) {
    b.prop.DR.cfMtgArr[1].MtgInterest = 6.75;
    b.prop.DR.cfMtgArr[1].MtgDownPmtPct = 22.5;
    b.prop.IR.cfEstVacancyPct = 5.5;
    b.prop.ER.cfEstExpenses = 37.25;
    b.prop.FV.cfFutureValue1 = 2.5;
    b.prop.DR.cfBuyerPrice = 200000.5;
    // This is 1,000.50 a month, a rent the box cannot show in full, so reading the box back would
    // lose 6 a year.
    b.prop.IR.cfEstGSI = 12006;
    // These texts must be taken before the edit. The move compares the page with them to tell a
    // box that was typed into from one that still shows its stored value.
    const PageTexts shownTexts = shown();
    EXPECT_EQ(shownTexts.text(qn::InterestEdit), QStringLiteral("6.75%"));
    PageTexts page = shownTexts;
    page.setText(qn::AmortPeriodEdit, QStringLiteral("25"));
    // Only the amortization text differs from the shown texts, so the term becomes 25 and the
    // other figures keep their stored decimals.
    MoveQuickTextsToProp(b.prop, page, &shownTexts);
    const TMortgage& m = b.prop.DR.cfMtgArr[1];
    EXPECT_DOUBLE_EQ(m.MtgTerm, 25);
    EXPECT_DOUBLE_EQ(m.MtgInterest, 6.75);
    EXPECT_DOUBLE_EQ(m.MtgDownPmtPct, 22.5);
    EXPECT_DOUBLE_EQ(b.prop.IR.cfEstVacancyPct, 5.5);
    EXPECT_DOUBLE_EQ(b.prop.ER.cfEstExpenses, 37.25);
    EXPECT_DOUBLE_EQ(b.prop.FV.cfFutureValue1, 2.5);
    EXPECT_DOUBLE_EQ(b.prop.DR.cfBuyerPrice, 200000.5);
    EXPECT_DOUBLE_EQ(b.prop.IR.cfEstGSI, 12006);
    // The loan is worked out from the stored price and percentage, not from the rounded texts: 100
    // % less 22.5 % leaves 77.5 % of 200,000.50.
    EXPECT_DOUBLE_EQ(m.MtgLoanAmountNotInclude, 200000.5 * 0.775);
    // Without the shown texts (or for a box typed into) the box is read.
    MoveQuickTextsToProp(b.prop, page);
    EXPECT_DOUBLE_EQ(b.prop.DR.cfMtgArr[1].MtgInterest, 6.75);  // the rate box shows all its decimals
    EXPECT_DOUBLE_EQ(b.prop.IR.cfEstGSI, 12000);  // 1,000.50 a month shows as "$1,000" (halves to even)
}

}  // namespace
