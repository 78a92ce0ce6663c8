// The rent roll's rules without widgets: month numbers of the tabs, the
// vacancy sums and the stored category names.
#include "entry/income/rent_roll_model.h"
#include "tests/entry/income/income_editor_support.h"

TEST_F(IncomeEditorTest, MonthNumbersOfTheTabs) {
    // The listed months land in slots 0 to 2, and slot 3 is then set by hand. So index 1 gives 6,
    // index 3 gives 18 and the empty slot 9 gives 0.
    TProperty p = rentRollProperty(TcfPropType::cfMultiFamily, {0, 6, 12});
    p.IR.cfUnitMixMonthDataArr[3].mxMonthNum = 18.7;
    struct Case {
        int index;
        int month;
        QString error;
    };
    const Case cases[] = {
        {0, 1, {}},  // slot 0 is month 1 whatever it holds
        {1, 6, {}},
        {3, 18, {}},  // a stored fraction is cut
        {9, 0, {}},
        {-1, 0, "Error: MonthNumFromMonthIndex, TabIndex = -1"},
        {10, 0, "Error: MonthNumFromMonthIndex, TabIndex = 10"},
    };
    for (const Case& c : cases) {
        msgs().clear();
        EXPECT_EQ(MonthNumFromMonthIndex(p, c.index), c.month) << c.index;
        // The whole list of messages is compared, so an empty slot inside the range (9) has to
        // stay silent, while -1 and 10 each give exactly one error.
        EXPECT_EQ(msgs().texts(), c.error.isEmpty() ? QStringList() : QStringList({c.error})) << c.index;
    }
    RentRollModel m(p);
    EXPECT_EQ(m.lastMonthIndex(), 3);
    EXPECT_EQ(m.lastMonthNumber(), 18);
    EXPECT_EQ(m.monthTabCaption(2), "Month 12");
    m.setActiveIndex(2);
    EXPECT_EQ(m.rentRollCaption(), "Rent Roll at Month 12");
    EXPECT_EQ(m.editMonthButtonText(), "   Edit Month 12");
    // The edit text follows the active tab (month 12), but the delete text names the last month
    // (18), whichever tab is active.
    EXPECT_EQ(m.deleteMonthButtonText(), "   Delete Month 18");
}

TEST_F(IncomeEditorTest, VacancySumsAndNames) {
    struct SumCase {
        TmxVacancyPctArr pcts;
        double sum;
    };
    auto arr = [](std::initializer_list<double> v) {
        TmxVacancyPctArr a;
        int k = 0;
        for (double x : v)
            a[k++] = x;
        return a;
    };
    const SumCase sums[] = {
        {arr({}), 0},
        {arr({2.5, 1.25, 0, 0, 0, 1}), 4.8},  // 4.75 to one decimal, halves to even
        {arr({50, 55}), 105},
        {arr({-3, 1}), -2},
    };
    for (const SumCase& c : sums) {
        EXPECT_DOUBLE_EQ(SumVacGridPcts(c.pcts), c.sum);
        // Nothing is clamped: 50 + 55 gives 105 and an occupied share of -5, and a sum of -2 gives
        // 102.
        EXPECT_DOUBLE_EQ(GetVacGridOccupiedPct(c.pcts), 100 - c.sum);
    }
    const std::pair<QString, QString> names[] = {
        {"", "???"}, {"  ", "???"}, {",.", "???"}, {"\r\n", "???"}, {"Vacant", "Vacant"}, {" Other ", " Other "},
    };
    for (const auto& [in, out] : names)
        EXPECT_EQ(VacancyNameToStore(in), out) << in.toStdString();
}
