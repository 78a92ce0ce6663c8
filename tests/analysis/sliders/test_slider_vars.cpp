// The what-if slider arithmetic and variable writes on properties built in
// code: ranges, combo items, row clashes, settings-file texts, and how each
// variable writes itself and the inputs that follow it.

#include "analysis/sliders/slider_range.h"
#include "analysis/sliders/slider_vars.h"
#include "model/analysis_bundles.h"
#include "model/expense_month.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"
#include "tests/model/reference_properties.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

using V = TcfSliding;

// A multi-family property with itemized income: one unit of each row, the
// same rent in all ten month slots, rents entered per year.
TProperty rentRollProperty(std::initializer_list<double> rents) {
    // Each rent becomes one row with a single unit, so the rents add up to the income of any slot:
    // {1000, 1200} gives 2200.
    TProperty p = referenceR1();
    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseYear;
    for (double rent : rents) {
        TResMixRow row;
        row.rmUnitType = QStringLiteral("2BR");
        row.rmNumOfType = 1;
        // Filling all the slots alike lets a test see at once if a write has skipped one.
        for (int n = 0; n < MixSlotCount; ++n)
            row.rmMonthArr[n].rmRent = rent;
        // Rows are kept as text in the property, so a changed TResMixRow has no effect until it is
        // converted and stored.
        p.UnitMixRowSL.add(ResMixRowToStr(row));
    }
    return p;
}

double rentOf(const TProperty& p, int line, int slot) {
    TResMixRow row;
    // Reads the row back from the stored text, so the tests see what a write really left in the
    // property and not a cached value.
    GetResMixRowFromProp(row, p, line);
    return row.rmMonthArr[slot].rmRent;
}

TEST(SliderRange, CenteredAndBoundedTable) {
    // A centred range runs from half the value to one and a half times it: 200,000 gives 100,000
    // to 300,000 in 400 steps of 500, with the thumb in the middle. A bounded range divides its
    // span by 400, so 0 to 90 has steps of 0.225. The thumb position is cut to a whole step, 20 /
    // 0.225 = 88.9 giving 88, and stops at 0 or 400 for values outside the bounds.
    struct Case {
        const char* what;
        TSliderRange r;
        double min, mult;
        int trackMax, thumb;
    } cases[] = {
        {"price 200,000", CenteredSliderRange(200000), 100000, 500, 400, 200},
        {"centred 0", CenteredSliderRange(0), 0, 0, 1, 0},
        {"down payment 20", BoundedSliderRange(0, 90, 20), 0, 0.225, 400, 88},
        {"down payment 95", BoundedSliderRange(0, 90, 95), 0, 0.225, 400, 400},
        {"down payment -5", BoundedSliderRange(0, 90, -5), 0, 0.225, 400, 0},
        {"interest 6.5", BoundedSliderRange(0, 25, 6.5), 0, 0.0625, 400, 104},
        {"interest 7.125", BoundedSliderRange(0, 25, 7.125), 0, 0.0625, 400, 114},
        {"amortization 30", BoundedSliderRange(0, 40, 30), 0, 0.1, 400, 300},
        {"amortization 0.3", BoundedSliderRange(0, 40, 0.3), 0, 0.1, 400, 3},
        {"appreciation 3", BoundedSliderRange(0, 50, 3), 0, 0.125, 400, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.r.Min, c.min);
        EXPECT_DOUBLE_EQ(c.r.Mult, c.mult);
        EXPECT_EQ(c.r.TrackMax, c.trackMax);
        EXPECT_EQ(c.r.Thumb, c.thumb);
    }
    // A one-step bar around 0 gives 0 at both ends.
    const TSliderRange zero = CenteredSliderRange(0);
    EXPECT_DOUBLE_EQ(SliderValueAtPos(zero.Min, zero.Mult, 0), 0);
    EXPECT_DOUBLE_EQ(SliderValueAtPos(zero.Min, zero.Mult, 1), 0);
    // Each end of a centred range is truncated to whole dollars.
    const TSliderRange odd = CenteredSliderRange(1001);
    EXPECT_DOUBLE_EQ(odd.Min, 500);
    EXPECT_DOUBLE_EQ(SliderValueAtPos(odd.Min, odd.Mult, 400), 1501);
    // Beyond the safe range the ends are 0: a one-step bar.
    EXPECT_EQ(CenteredSliderRange(1e13).TrackMax, 1);
}

TEST(SliderVars, VariablesByComboText) {
    // The four price labels lead to the same variable, since the label depends on the analysis
    // type. The match is exact: the lower-case "purchase price" is not recognised.
    const struct {
        const char* text;
        TcfSliding v;
    } cases[] = {
        {"Purchase Price", V::cfSlidingPrice},
        {"Projected Market Price", V::cfSlidingPrice},
        {"Market Price", V::cfSlidingPrice},
        {"Current Value", V::cfSlidingPrice},
        {"Gross Sched Income", V::cfSlidingAnnualIncome},
        {"Annual Expenses", V::cfSlidingAnnualExpenses},
        {"Vacancy %", V::cfSlidingVacancy},
        {"Down Payment %", V::cfSlidingDownPmt},
        {"Appreciation %", V::cfSlidingAppreciation},
        {"Mortgage 1 Interest %", V::cfSlidingMtg1Interest},
        {"Mortgage 1 Amort Yrs", V::cfSlidingMtg1Term},
        {"Mortgage 2 Interest %", V::cfSlidingMtg2Interest},
        {"Mortgage 2 Amort Yrs", V::cfSlidingMtg2Term},
        {"", V::cfSlidingNil},
        {"GetMarketPriceOrCurrentValueStrFromDR", V::cfSlidingNil},
        {"purchase price", V::cfSlidingNil},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSlidingFromText(QString::fromLatin1(c.text)), c.v) << c.text;

    // A type without a price label offers a first item that sets up nothing.
    TProperty refi = referenceR1();
    refi.DR.cfAnalType = TcfAnalType::cfRefinance;
    const QString first = SliderComboItems(refi).first();
    EXPECT_EQ(GetSlidingFromText(first), V::cfSlidingNil) << first.toStdString();
}

TEST(SliderVars, ComboItemsFollowFutureValueAndLoans) {
    RecordingMessages& msgs = testMessages();
    // The recorder is shared between tests, so it is emptied here for the check at the end that
    // building the lists reported nothing.
    msgs.clear();
    // The order counts, because the lists are compared item by item. The blank last item lets the
    // user leave a row without a variable.
    const QStringList fixedItems{"Purchase Price",
                                 "Gross Sched Income",
                                 "Annual Expenses",
                                 "Appreciation %",
                                 "Vacancy %",
                                 "Down Payment %",
                                 "Mortgage 1 Interest %",
                                 "Mortgage 1 Amort Yrs",
                                 ""};
    EXPECT_EQ(SliderComboItems(referenceR1()), fixedItems);

    // Each case changes one thing on a fresh reference property and names the items that must be
    // offered afterwards. The changes are lambdas without captures, so they fit a plain function
    // pointer.
    struct Case {
        const char* what;
        void (*change)(TProperty&);
        bool appreciation, mtg1, mtg2;
    } cases[] = {
        {"cap rate", [](TProperty& p) { p.DR.cfUseFutureValue = TUseFutureValue::cfUseCapRate; }, false, true, false},
        {"gross rent multiplier", [](TProperty& p) { p.DR.cfUseFutureValue = TUseFutureValue::cfUseGRM; }, false, true,
         false},
        {"ARM", [](TProperty& p) { p.DR.cfMtgArr[1].MtgType = TcfMtgType::ArmFullyAmortized; }, true, false, false},
        {"HELOC", [](TProperty& p) { p.DR.cfMtgArr[1].MtgType = TcfMtgType::ArmHeloc; }, true, false, false},
        {"no loan", [](TProperty& p) { p.DR.cfMtgArr[1].MtgType = TcfMtgType::NoLoan; }, true, false, false},
        {"hard money", [](TProperty& p) { p.DR.cfMtgArr[1].MtgType = TcfMtgType::HardMoney; }, true, true, false},
        {"second fixed loan", [](TProperty& p) { fixedLoan(p.DR, 2, 8, 15).MtgLoanAmountNotInclude = 10000; }, true,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case keeps one change from leaking into the next.
        TProperty p = referenceR1();
        c.change(p);
        const QStringList items = SliderComboItems(p);
        // Appreciation is offered only while the future value is worked out from it; a cap rate or
        // a gross rent multiplier takes its place and removes the item.
        EXPECT_EQ(items.contains("Appreciation %"), c.appreciation);
        // The interest and term items of a loan come and go together. Adjustable loans, a HELOC
        // and no loan drop them, while hard money keeps them.
        EXPECT_EQ(items.contains("Mortgage 1 Interest %"), c.mtg1);
        EXPECT_EQ(items.contains("Mortgage 1 Amort Yrs"), c.mtg1);
        EXPECT_EQ(items.contains("Mortgage 2 Interest %"), c.mtg2);
        EXPECT_EQ(items.last(), QString());
    }
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
}

TEST(SliderVars, RowTextsClashAndSettingsTextsNormalise) {
    // Two rows must not move the same input. Texts clash when they are equal apart from case and
    // outer spaces, or when both speak of income or both of expenses. Two blank rows are allowed
    // side by side.
    const struct {
        const char* a;
        const char* b;
        bool clash;
    } clashes[] = {
        {"Vacancy %", "Vacancy %", true},
        {" vacancy % ", "Vacancy %", true},
        {"Gross Sched Income", "Other Income", true},
        {"Annual Expenses", "expenses per unit", true},
        {"Vacancy %", "Down Payment %", false},
        {"Gross Sched Income", "Annual Expenses", false},
        {"", "", false},
    };
    for (const auto& c : clashes)
        EXPECT_EQ(SliderTextsClash(c.a, c.b), c.clash) << c.a << " / " << c.b;

    // Kept as local variables because the table below stores pointers to them.
    TcfDataRec purchase = referenceR1().DR;
    TcfDataRec owner = referenceR3().DR;
    // Any price text turns into the label that suits the property: "Current Value" becomes
    // "Purchase Price" for a purchase, and the other way round for an owner. Longer income and
    // expense texts are cut back to their standard item, and a blank stays blank.
    const struct {
        const TcfDataRec* dr;
        const char* in;
        const char* out;
    } texts[] = {
        {&purchase, "Current Value", "Purchase Price"},
        {&purchase, "Market Price", "Purchase Price"},
        {&owner, "Purchase Price", "Current Value"},
        {&purchase, "Gross Sched Income (monthly)", "Gross Sched Income"},
        {&purchase, "Expenses xyz", "Annual Expenses"},
        {&purchase, "Vacancy %", "Vacancy %"},
        {&purchase, "", ""},
    };
    for (const auto& t : texts)
        EXPECT_EQ(NormaliseSliderInitText(t.in, *t.dr), QString::fromLatin1(t.out)) << t.in;
}

TEST(SliderVars, PriceMovesDollarBasisAndFirstMortgage) {
    TProperty p = referenceR1();
    // The basis is held in dollars here, so it has to follow the price. In percent it would adjust
    // by itself, as the second property below shows.
    p.DR.cfUseBasisPct = false;
    p.DR.cfLand = 40000;
    p.DR.cfImprov = 150000;
    p.DR.cfPersonal = 10000;
    TMortgage& m1 = p.DR.cfMtgArr[1];
    // With the percent at 0 the down payment is held in dollars, so the price change has to scale
    // it.
    m1.MtgDownPmtPct = 0;
    m1.MtgDownPmtDollar = 40000;
    m1.MtgClosingCostsDollar = 3000;
    TMortgage& m2 = fixedLoan(p.DR, 2, 8, 15);
    m2.MtgLoanAmountNotInclude = 10000;
    // A copy to prove that the second mortgage is not scaled along with the first.
    const TMortgage m2Before = m2;

    TSliderObj so;
    const TSliderSetup s = SetUpSliderVar(V::cfSlidingPrice, p, so, 0, TcfUseMonthYear::cfUseYear);
    EXPECT_DOUBLE_EQ(s.Value, 200000);
    EXPECT_DOUBLE_EQ(so.MinPrice, 100000);
    EXPECT_DOUBLE_EQ(so.PriceMult, 500);
    // Position 280 stands for 100,000 + 280 * 500 = 240,000, which is 1.2 times the starting
    // price.
    EXPECT_EQ(SliderVarText(V::cfSlidingPrice, p, SliderVarValueAt(V::cfSlidingPrice, so, 280)), "$240,000");

    ASSERT_TRUE(WriteSliderVar(V::cfSlidingPrice, p, so, SliderVarValueAt(V::cfSlidingPrice, so, 280)));
    EXPECT_DOUBLE_EQ(p.DR.cfBuyerPrice, 240000);
    // The dollar figures grow by the same 1.2: land 40,000 to 48,000, improvements 150,000 to
    // 180,000, personal property 10,000 to 12,000. They still add up to the price.
    EXPECT_DOUBLE_EQ(p.DR.cfLand, 48000);
    EXPECT_DOUBLE_EQ(p.DR.cfImprov, 180000);
    EXPECT_DOUBLE_EQ(p.DR.cfPersonal, 12000);
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[1].MtgDownPmtDollar, 48000);
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[1].MtgClosingCostsDollar, 3600);
    // The loan is what the down payment leaves open: 240,000 - 48,000 = 192,000.
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[1].MtgLoanAmountNotInclude, 192000);
    EXPECT_TRUE(p.DR.cfMtgArr[2] == m2Before);

    // A basis in percent and a down payment in percent keep their percents.
    TProperty q = referenceR1();
    const double land = q.DR.cfLand, improv = q.DR.cfImprov;
    // The slider object still holds the range set up for the first property. The write takes the
    // value it is given, so this does no harm to the result.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingPrice, q, so, 240000));
    EXPECT_DOUBLE_EQ(q.DR.cfLand, land);
    EXPECT_DOUBLE_EQ(q.DR.cfImprov, improv);
    EXPECT_DOUBLE_EQ(q.DR.cfMtgArr[1].MtgDownPmtPct, 20);
    // 20% of 240,000 is 48,000, which leaves the same loan of 192,000.
    EXPECT_DOUBLE_EQ(q.DR.cfMtgArr[1].MtgLoanAmountNotInclude, 192000);
    EXPECT_DOUBLE_EQ(q.DR.cfMtgArr[1].MtgClosingCostsDollar, 3600);

    // A cash purchase keeps its closing costs on mortgage 1 and gets no loan.
    TProperty cash = referenceR2();
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingPrice, cash, so, 240000));
    // The closing costs scale even though there is no mortgage to finance the purchase, while loan
    // and down payment stay at 0.
    EXPECT_DOUBLE_EQ(cash.DR.cfMtgArr[1].MtgClosingCostsDollar, 3600);
    EXPECT_DOUBLE_EQ(cash.DR.cfMtgArr[1].MtgLoanAmountNotInclude, 0);
    EXPECT_DOUBLE_EQ(cash.DR.cfMtgArr[1].MtgDownPmtDollar, 0);

    // From a price of 0 there is no proportion: the dollar figures become 0.
    TProperty z = p;
    // The ratio of new to old price would divide by 0 here.
    z.DR.cfBuyerPrice = 0;
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingPrice, z, so, 50000));
    EXPECT_DOUBLE_EQ(z.DR.cfLand, 0);
    // The down payment has become 0 as well, so the loan covers the full 50,000.
    EXPECT_DOUBLE_EQ(z.DR.cfMtgArr[1].MtgLoanAmountNotInclude, 50000);
}

TEST(SliderVars, IncomeScalesUnitMixRents) {
    TProperty p = rentRollProperty({1000, 1200});
    TSliderObj so;
    // The income is handed in by the caller and must match the rows, 1000 + 1200 = 2200, because
    // it is the base of the scaling ratio.
    const TSliderSetup s = SetUpSliderVar(V::cfSlidingAnnualIncome, p, so, 2200, TcfUseMonthYear::cfUseYear);
    EXPECT_FALSE(s.IncomeModeSwitched);
    EXPECT_DOUBLE_EQ(so.OrigIncomeM0, 2200);
    // 2420 / 2200 = 1.1, so the rents become 1100 and 1320.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingAnnualIncome, p, so, 2420));
    // The first, a middle and the last of the ten slots stand for them all.
    for (int slot : {0, 4, 9}) {
        SCOPED_TRACE(slot);
        EXPECT_DOUBLE_EQ(rentOf(p, 0, slot), 1100);
        EXPECT_DOUBLE_EQ(rentOf(p, 1, slot), 1320);
    }
    // The stored total for the first slot has to follow the rents, or later calculations would use
    // the old income.
    EXPECT_DOUBLE_EQ(p.CO.cfMixCalcGSIArr[0], 2420);
    // Every write starts from the remembered rows, not from the last write.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingAnnualIncome, p, so, 2200));
    // Back to exactly 1200. Scaling the previous result instead would pile up rounding errors
    // while the slider is dragged.
    EXPECT_DOUBLE_EQ(rentOf(p, 1, 0), 1200);

    // Estimated income is written as it stands in annual entry.
    TProperty e = referenceR1();
    // Without itemized income there are no rows to scale, so the new figure simply replaces the
    // estimate.
    SetUpSliderVar(V::cfSlidingAnnualIncome, e, so, 24000, TcfUseMonthYear::cfUseYear);
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingAnnualIncome, e, so, 30000));
    EXPECT_DOUBLE_EQ(e.IR.cfEstGSI, 30000);
}

TEST(SliderVars, SettingUpOnMonthlyEntrySwitchesToAnnual) {
    // Income: the rows are converted and the income mode stored; the
    // expenses' own mode is left alone.
    TProperty p = rentRollProperty({1000});
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseMonth;
    p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
    TSliderObj so;
    // The caller asks for annual figures while the property is in monthly entry, so the set-up
    // itself changes the property: 1000 a month is stored as 12,000 a year.
    TSliderSetup s = SetUpSliderVar(V::cfSlidingAnnualIncome, p, so, 12000, TcfUseMonthYear::cfUseYear);
    EXPECT_TRUE(s.IncomeModeSwitched);
    EXPECT_EQ(GetIncMonthYearFromProp(p), TcfUseMonthYear::cfUseYear);
    EXPECT_DOUBLE_EQ(rentOf(p, 0, 0), 12000);
    // Income and expenses each have their own entry mode, and switching one must not reinterpret
    // the amounts of the other.
    EXPECT_EQ(p.ER.cfUseExpMonthYear, TcfUseMonthYear::cfUseMonth);

    // Expenses: only the expenses' mode switches; income rows stay.
    TProperty q = rentRollProperty({1000});
    q.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
    // A copy of the rows, so that an unwanted conversion to annual rents would be noticed below.
    const StringList rowsBefore = q.UnitMixRowSL;
    s = SetUpSliderVar(V::cfSlidingAnnualExpenses, q, so, 0, TcfUseMonthYear::cfUseYear);
    EXPECT_TRUE(s.ExpenseModeSwitched);
    EXPECT_FALSE(s.IncomeModeSwitched);
    EXPECT_EQ(q.ER.cfUseExpMonthYear, TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(GetIncMonthYearFromProp(q), TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(q.UnitMixRowSL.line(0), rowsBefore.line(0));

    // Set up in monthly entry, the initial values are a twelfth of the year's.
    TProperty m = referenceR1();
    m.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseMonth;
    // The last argument is the entry mode the slider works in. With monthly entry nothing is
    // switched; instead the year's 24,000 is shown as 2,000.
    s = SetUpSliderVar(V::cfSlidingAnnualIncome, m, so, 24000, TcfUseMonthYear::cfUseMonth);
    EXPECT_DOUBLE_EQ(s.Value, 2000);
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingAnnualIncome, m, so, 2500));
    // The monthly 2,500 is turned back into a year's amount for storing: 2,500 * 12 = 30,000.
    EXPECT_DOUBLE_EQ(m.IR.cfEstGSI, 30000);
}

TEST(SliderVars, ItemizedExpensesScaleEveryAmountAndTheirTotals) {
    TProperty p = referenceR1();
    p.ER.cfUseItemizedExpenses = true;
    // Years are counted from 1 in this array, so this is the first year and not the second.
    TExpenseRecYear& y1 = p.ERA[1];
    // Taxes are a percentage while insurance is a dollar amount, so one property covers both kinds
    // of entry.
    y1.cfUseTaxesPct = true;
    y1.cfTaxesPctDol = 1.5;
    y1.cfUseInsurancePct = false;
    y1.cfInsurancePctDol = 500;
    y1.cfRepairMaint = 350;
    y1.cfUtilitiesAmountArr[1] = 100;
    // Amounts at scattered positions show that the scaling walks through the whole array and not
    // just its start.
    y1.cfUtilitiesAmountArr[7] = 50;
    y1.cfUtilitiesTotal = 150;
    y1.cfOtherExpensesAmountArr[25] = 10;
    y1.cfOtherExpensesTotal = 10;
    // The stored total covers the dollar entries: 500 + 350 + 150 + 10 = 1010.
    y1.cfItemizedAnnualExpensesYearTotal = 1010;
    // Year 2 blank: year 3 is not copied.
    p.ERA[3] = y1;
    const TExpenseRecYear y3Before = p.ERA[3];

    TSliderObj so;
    const TSliderSetup s = SetUpSliderVar(V::cfSlidingAnnualExpenses, p, so, 0, TcfUseMonthYear::cfUseYear);
    // The set-up has to start from the same figure that the model calculates, percentage taxes
    // included.
    EXPECT_DOUBLE_EQ(s.Value, GetAnnualExpensesForYear(p, 1));
    // From expenses of 0 there would be no ratio and the write would be refused, so the rest of
    // the test would be pointless.
    ASSERT_GT(s.Value, 0);
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingAnnualExpenses, p, so, s.Value * 1.2));
    const TExpenseRecYear& w = p.ERA[1];
    EXPECT_DOUBLE_EQ(w.cfUtilitiesAmountArr[1], 120);
    EXPECT_DOUBLE_EQ(w.cfUtilitiesAmountArr[7], 60);
    // The subtotals are scaled together with their parts: 120 + 60 = 180. If they were left
    // behind, the lists and their totals would disagree.
    EXPECT_DOUBLE_EQ(w.cfUtilitiesTotal, 180);
    EXPECT_DOUBLE_EQ(w.cfOtherExpensesAmountArr[25], 12);
    EXPECT_DOUBLE_EQ(w.cfOtherExpensesTotal, 12);
    EXPECT_DOUBLE_EQ(w.cfInsurancePctDol, 600);
    EXPECT_DOUBLE_EQ(w.cfRepairMaint, 420);
    // The percentage stays as entered, although the dollar amounts around it grow by 1.2.
    EXPECT_DOUBLE_EQ(w.cfTaxesPctDol, 1.5);
    EXPECT_TRUE(p.ERA[3] == y3Before);
}

TEST(SliderVars, EstimatedExpensesByTheirKind) {
    // The three kinds describe the same 18,000 a year: 30% of 60,000, 1,500 for each of 12 units,
    // and the plain amount. Moving to 21,600 is a factor of 1.2, which each kind applies to its
    // own stored number.
    struct Case {
        TUseEstExpensesAs as;
        double stored, after;
    } cases[] = {
        {TUseEstExpensesAs::AsPctGOI, 30, 36},
        {TUseEstExpensesAs::AsPerUnit, 1500, 1800},
        {TUseEstExpensesAs::AsDollars, 18000, 21600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.as));
        TProperty p = referenceR1();
        p.IR.cfEstGSI = 60000;
        // Without vacancy the operating income equals the scheduled 60,000, which keeps the
        // percentage case simple.
        p.IR.cfEstVacancyPct = 0;
        p.DR.cfNumUnits = 12;
        p.ER.cfUseEstExpensesAs = c.as;
        p.ER.cfEstExpenses = c.stored;
        p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseYear;
        TSliderObj so;
        const TSliderSetup s = SetUpSliderVar(V::cfSlidingAnnualExpenses, p, so, 0, TcfUseMonthYear::cfUseYear);
        EXPECT_DOUBLE_EQ(s.Value, 18000);
        ASSERT_TRUE(WriteSliderVar(V::cfSlidingAnnualExpenses, p, so, 21600));
        // Compared with a tolerance, since the conversion into percent or per unit may leave a
        // tiny rounding difference.
        EXPECT_NEAR(p.ER.cfEstExpenses, c.after, 1e-9);
    }

    // Estimated expenses of 0: the row shows 0 on a one-step bar and writes nothing.
    TProperty z = referenceR1();
    z.ER.cfEstExpenses = 0;
    // Monthly entry is chosen on purpose: a row that can't write anything must not switch the
    // entry mode either.
    z.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
    TSliderObj so;
    const TSliderSetup s = SetUpSliderVar(V::cfSlidingAnnualExpenses, z, so, 0, TcfUseMonthYear::cfUseYear);
    EXPECT_DOUBLE_EQ(s.Value, 0);
    EXPECT_EQ(s.Range.TrackMax, 1);
    EXPECT_FALSE(s.ExpenseModeSwitched);
    EXPECT_EQ(SliderVarText(V::cfSlidingAnnualExpenses, z, s.Value), "$0");
    // The whole property is compared afterwards, so a refused write that changed some other field
    // would be found too.
    const TProperty before = z;
    EXPECT_FALSE(WriteSliderVar(V::cfSlidingAnnualExpenses, z, so, 5000));
    EXPECT_TRUE(z == before);
}

TEST(SliderVars, VacancyCarriesItsRatioToTheOtherSlots) {
    TProperty p = rentRollProperty({1000});
    PutUnitMixTotalVacancyPct(p, 0, 5);
    PutUnitMixTotalVacancyPct(p, 1, 10);
    TSliderObj so;
    // The row shows the vacancy of slot 0. The other slots are not shown but follow its ratio.
    TSliderSetup s = SetUpSliderVar(V::cfSlidingVacancy, p, so, 0, TcfUseMonthYear::cfUseYear);
    EXPECT_DOUBLE_EQ(s.Value, 5);
    // From 5 to 6 is a factor of 1.2, so slot 1 goes from 10 to 12. Slot 2 holds 0 and stays
    // there.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingVacancy, p, so, 6));
    EXPECT_DOUBLE_EQ(GetUnitMixTotalVacancyPct(p, 0), 6);
    EXPECT_DOUBLE_EQ(GetUnitMixTotalVacancyPct(p, 1), 12);
    EXPECT_DOUBLE_EQ(GetUnitMixTotalVacancyPct(p, 2), 0);

    // A typed 0 leaves a row that still writes: slot 0 takes the next value.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingVacancy, p, so, 0));
    s = SetUpSliderVar(V::cfSlidingVacancy, p, so, 0, TcfUseMonthYear::cfUseYear);
    EXPECT_DOUBLE_EQ(s.Value, 0);
    // Set after the vacancy has become 0, so this slot has a value while slot 0 has none to build
    // a ratio on.
    PutUnitMixTotalVacancyPct(p, 3, 7);
    // Set up again so that the slider object knows the property as it now stands, slot 3 included.
    s = SetUpSliderVar(V::cfSlidingVacancy, p, so, 0, TcfUseMonthYear::cfUseYear);
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingVacancy, p, so, 4));
    EXPECT_DOUBLE_EQ(GetVacancyPctMonth1(p), 4);
    // From 0 to 4 there is no ratio, so the other slots keep their values and do not jump.
    EXPECT_DOUBLE_EQ(GetUnitMixTotalVacancyPct(p, 3), 7);

    // Estimated vacancy of 0 is written too.
    TProperty e = referenceR1();
    // Unlike estimated expenses of 0, a vacancy of 0 needs no conversion by ratio, so the row can
    // still write.
    e.IR.cfEstVacancyPct = 0;
    SetUpSliderVar(V::cfSlidingVacancy, e, so, 0, TcfUseMonthYear::cfUseYear);
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingVacancy, e, so, 4));
    EXPECT_DOUBLE_EQ(e.IR.cfEstVacancyPct, 4);
    EXPECT_EQ(SliderVarText(V::cfSlidingVacancy, e, 4), "4.0%");
}

TEST(SliderVars, BoundedVariablesWriteTheirFields) {
    TProperty p = referenceR1();
    // Four different rates, so the test can tell a common shift from a common factor.
    p.FV.cfFutureValue1 = 3;
    p.FV.cfFutureValue2 = 4;
    p.FV.cfFutureValue3 = 5;
    p.FV.cfFutureValue4 = 6;
    TSliderObj so;
    TSliderSetup s = SetUpSliderVar(V::cfSlidingAppreciation, p, so, 0, TcfUseMonthYear::cfUseYear);
    // 3 / 0.125 = 24.
    EXPECT_EQ(s.Range.Thumb, 24);
    const double x = SliderVarValueAt(V::cfSlidingAppreciation, so, 40);
    EXPECT_DOUBLE_EQ(x, 5);
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingAppreciation, p, so, x));
    // The later rates move by the same two points as the first one: 3, 4, 5, 6 become 5, 6, 7, 8.
    // Scaling would have made the second 6.67.
    EXPECT_DOUBLE_EQ(p.FV.cfFutureValue1, 5);
    EXPECT_DOUBLE_EQ(p.FV.cfFutureValue2, 6);
    EXPECT_DOUBLE_EQ(p.FV.cfFutureValue3, 7);
    EXPECT_DOUBLE_EQ(p.FV.cfFutureValue4, 8);
    EXPECT_DOUBLE_EQ(SliderVarShownAfterWrite(V::cfSlidingAppreciation, p, x), 5);

    s = SetUpSliderVar(V::cfSlidingDownPmt, p, so, 0, TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(s.Range.Thumb, 88);
    // Position 100 stands for 100 * 0.225 = 22.5 percent.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingDownPmt, p, so, SliderVarValueAt(V::cfSlidingDownPmt, so, 100)));
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[1].MtgDownPmtPct, 22.5);

    // A typed interest rate is stored and the row set up again on it.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingMtg1Interest, p, so, 7.125));
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[1].MtgInterest, 7.125);
    s = SetUpSliderVar(V::cfSlidingMtg1Interest, p, so, 0, TcfUseMonthYear::cfUseYear);
    // 7.125 / 0.0625 = 114, so the thumb follows the typed rate.
    EXPECT_EQ(s.Range.Thumb, 114);
    EXPECT_EQ(SliderVarText(V::cfSlidingMtg1Interest, p, 7.125), "7.125%");

    // A value above the bounds is stored as typed; only the thumb stops at the end.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingDownPmt, p, so, 95));
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[1].MtgDownPmtPct, 95);
    // 95 lies beyond the slider's upper bound of 90. The next set-up reads it from the property
    // and puts the thumb at the last position, 400, without cutting the stored value.
    EXPECT_EQ(SetUpSliderVar(V::cfSlidingDownPmt, p, so, 0, TcfUseMonthYear::cfUseYear).Range.Thumb, 400);

    s = SetUpSliderVar(V::cfSlidingMtg1Term, p, so, 0, TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(s.Range.Thumb, 300);
    // Terms move in steps of 0.1 year, so position 250 stands for 25 years.
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingMtg1Term, p, so, SliderVarValueAt(V::cfSlidingMtg1Term, so, 250)));
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[1].MtgAmortPeriod, 25);
    EXPECT_EQ(SliderVarText(V::cfSlidingMtg1Term, p, 25), "25.0");

    // Mortgage 2 rows write mortgage 2.
    fixedLoan(p.DR, 2, 8, 15);
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingMtg2Interest, p, so, 9));
    ASSERT_TRUE(WriteSliderVar(V::cfSlidingMtg2Term, p, so, 10));
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[2].MtgInterest, 9);
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[2].MtgAmortPeriod, 10);
    // Still the rate typed earlier, which shows that the writes went to the second mortgage alone.
    EXPECT_DOUBLE_EQ(p.DR.cfMtgArr[1].MtgInterest, 7.125);

    // No variable: nothing is written.
    const TProperty before = p;
    EXPECT_FALSE(WriteSliderVar(V::cfSlidingNil, p, so, 5));
    EXPECT_TRUE(p == before);
}

TEST(SliderVars, TypedTextsAndRowNames) {
    // Currency signs, thousands separators and percent signs are ignored, and brackets mean a
    // negative amount. A text that is no number, such as "1.2.3", counts as 0 here; telling it
    // from a real 0 is left to SliderTypedProblem().
    const struct {
        const char* text;
        double value;
    } typed[] = {
        {"$240,000", 240000}, {"7.125%", 7.125}, {"($1,500)", -1500}, {"abc", 0}, {"", 0}, {"1.2.3", 0},
    };
    for (const auto& t : typed)
        EXPECT_DOUBLE_EQ(SliderTypedValue(t.text), t.value) << t.text;

    RecordingMessages& msgs = testMessages();
    msgs.clear();
    // The row is the number after the prefix. The third argument is the name that appears in the
    // error message if the control doesn't fit.
    EXPECT_EQ(SliderRowOfName("SliderEdit", "SliderEdit3", "GetEditFromTrackbar"), 3);
    EXPECT_EQ(SliderRowOfName("SliderTrack", "SliderTrack2", "GetComboFromTrackbar"), 2);
    EXPECT_TRUE(msgs.texts().isEmpty());
    // A control with another prefix, or a row number out of range as in the next line, gives row 1
    // plus an error message, so the caller still gets a usable row.
    EXPECT_EQ(SliderRowOfName("SliderCombo", "SliderEdit2", "GetSliderComboTypeFromCombo"), 1);
    EXPECT_EQ(SliderRowOfName("SliderCombo", "SliderCombo4", "GetEditFromSliderCombo"), 1);
    EXPECT_EQ(msgs.texts(), QStringList({"Error: GetSliderComboTypeFromCombo", "Error: GetEditFromSliderCombo"}));
}

}  // namespace

namespace {

// A typed value has the range and the message of the box that holds the same
// value on the input pages and in the loan editors; the ends are taken.
TEST(SliderVars, ATypedValueOutsideItsRangeIsRefusedWithTheBoxesMessage) {
    TProperty p = referenceR1();
    p.DR.cfRoundDollars = true;
    // The text is quoted as it was typed, while the two bounds appear in the variable's own
    // format: three decimals for interest, one for terms and other percentages, whole dollars for
    // amounts.
    const QString outside = QStringLiteral("\"%1\" is not possible here: the value must lie between %2 and %3.;The "
                                           "value stays as it was.");
    // Dollar amounts below 0 get this shorter message without bounds. Too large an amount gets the
    // one with the range.
    const QString negative =
        QStringLiteral("\"%1\" is not possible here: the value can't be negative.;The value stays as it was.");
    // The limits belong to the range, so 100, -100 and a trillion dollars are accepted. They are
    // wider than the slider's own bounds: 40 years end the bar for a term, but up to 100 can be
    // typed. Text that can't be read is refused and not taken as 0, and without a variable there
    // is nothing to check.
    const struct {
        V v;
        const char* typed;
        QString message;  // empty: taken
    } cases[] = {
        {V::cfSlidingMtg1Interest, "1400", outside.arg("1400", "0.000%", "100.000%")},
        {V::cfSlidingMtg2Interest, "-1", outside.arg("-1", "0.000%", "100.000%")},
        {V::cfSlidingMtg1Interest, "100", QString()},
        {V::cfSlidingMtg1Term, "200", outside.arg("200", "0.0", "100.0")},
        {V::cfSlidingMtg2Term, "100", QString()},
        {V::cfSlidingDownPmt, "150", outside.arg("150", "0.0%", "100.0%")},
        {V::cfSlidingVacancy, "100.5", outside.arg("100.5", "0.0%", "100.0%")},
        {V::cfSlidingAppreciation, "-101", outside.arg("-101", "-100.0%", "100.0%")},
        {V::cfSlidingAppreciation, "-100", QString()},
        {V::cfSlidingPrice, "-5", negative.arg("-5")},
        {V::cfSlidingPrice, "2,000,000,000,000", outside.arg("2,000,000,000,000", "$0", "$1,000,000,000,000")},
        {V::cfSlidingAnnualIncome, "($1,500)", negative.arg("($1,500)")},
        {V::cfSlidingAnnualExpenses, "$1,000,000,000,000", QString()},
        {V::cfSlidingMtg1Interest, "1.2.3", "\"1.2.3\" can't be read as a number.;The value stays as it was."},
        {V::cfSlidingNil, "1400", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(SliderTypedProblem(c.v, p, QString::fromLatin1(c.typed)), c.message);
    }
    // The box shows what the property holds again.
    p.DR.cfMtgArr[1].MtgInterest = 6.25;
    EXPECT_EQ(SliderVarText(V::cfSlidingMtg1Interest, p, SliderVarNow(V::cfSlidingMtg1Interest, p, 0)), "6.250%");
}

}  // namespace
