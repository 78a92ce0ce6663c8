// The line formats of a property's list memos.
#include "database/prop_lines.h"

#include "common/time/dates.h"
#include "common/math/numeric.h"

#include <gtest/gtest.h>

TEST(PropLines, DescAmountListKeepsAmountOnlyRowsAndPacks) {
    RoundDollarsScope round(false);
    TdaDescAmountRecArr rows;
    rows[2] = {"Roof", 1234.5};
    rows[3] = {"", 75};  // an amount without a description is kept
    rows[5] = {"Paint|Labor", 300};
    rows[7] = {"   ", 0};  // blank rows with 0 are skipped
    const StringList lines = DescAmountArrToLines(rows);
    ASSERT_EQ(lines.count(), 3);
    EXPECT_EQ(lines[0], "Roof|1,234.50");
    EXPECT_EQ(lines[1], " |75.00");
    EXPECT_EQ(lines[2], "Paint/Labor|300.00");

    TdaDescAmountRecArr back;
    double total = -1;
    DescAmountArrFromLines(lines, back, total);
    EXPECT_EQ(back[1], (TdaDescAmountRec{"Roof", 1234.5}));
    EXPECT_EQ(back[2], (TdaDescAmountRec{"", 75}));
    EXPECT_EQ(back[3], (TdaDescAmountRec{"Paint/Labor", 300}));
    EXPECT_EQ(back[4], TdaDescAmountRec{});
    EXPECT_DOUBLE_EQ(total, 1609.5);
}

TEST(PropLines, RoundingOfListsAndBasisTotals) {
    RoundDollarsScope round(true);
    TdaDescAmountRecArr rows;
    double total = 0;
    DescAmountArrFromLines(StringList{"A|100.40", "B|200.40"}, rows, total);
    EXPECT_EQ(rows[1].daAmount, 100);
    EXPECT_EQ(rows[2].daAmount, 200);
    EXPECT_EQ(total, 300);

    TcfBasisAdjRecArr basis;
    double basisTotal = 0;
    BasisAdjFromLines(StringList{"A|100.40", "B|200.40"}, basis, basisTotal);
    EXPECT_EQ(basis[1].Amount, 100);
    EXPECT_EQ(basis[2].Amount, 200);
    EXPECT_NEAR(basisTotal, 300.80, 1e-9);
}

TEST(PropLines, ListsNeverReadPastTheirRows) {
    StringList many;
    for (int i = 0; i < 40; ++i) many.add("X|1");
    TdaDescAmountRecArr rows;
    double total = 0;
    DescAmountArrFromLines(many, rows, total);
    EXPECT_EQ(total, 25);
    TcfBasisAdjRecArr basis;
    BasisAdjFromLines(many, basis, total);
    EXPECT_EQ(total, 6);
    TcfCapAddFutureRecArr future;
    CapAddFutureFromLines(many, future);
    EXPECT_EQ(future[12].cfCapAddDesc, "1");
}

TEST(PropLines, BasisAndCapitalAdditionsKeepEveryRow) {
    RoundDollarsScope round(false);
    TcfBasisAdjRecArr basis;
    basis[3] = {"Survey", 450.25};
    const StringList b = BasisAdjToLines(basis);
    ASSERT_EQ(b.count(), 6);
    EXPECT_EQ(b[0], " |0.00");
    EXPECT_EQ(b[2], "Survey|450.25");
    TcfBasisAdjRecArr basisBack;
    double t = 0;
    BasisAdjFromLines(b, basisBack, t);
    EXPECT_EQ(basisBack, basis);
    EXPECT_DOUBLE_EQ(t, 450.25);

    TcfCapAddFutureRecArr future;
    future[1] = {24, "New roof", 15000, 27.5};
    const StringList f = CapAddFutureToLines(future);
    ASSERT_EQ(f.count(), 12);
    EXPECT_EQ(f[0], "24|New roof|15,000.00|27.50");
    EXPECT_EQ(f[1], "0| |0.00|0.00");
    TcfCapAddFutureRecArr futureBack;
    CapAddFutureFromLines(f, futureBack);
    EXPECT_EQ(futureBack, future);

    TcfCapAddHistoryRecArr history;
    history[1] = {tdEncodeDateSafe(2019, 3, 7), "Boiler", 8200.5, 15};
    history[2] = {-1, "No date", 10, 5};
    const StringList h = CapAddHistoryToLines(history);
    ASSERT_EQ(h.count(), 12);
    EXPECT_EQ(h[0], "Mar 7, 2019|Boiler|8,200.50|15.00");
    EXPECT_EQ(h[1], " |No date|10.00|5.00");
    TcfCapAddHistoryRecArr historyBack;
    CapAddHistoryFromLines(h, historyBack);
    EXPECT_EQ(historyBack[1], history[1]);
    EXPECT_EQ(historyBack[2], history[2]);
    EXPECT_EQ(historyBack[3].cfCapAddDate, -1);  // blank rows read with date -1
}

TEST(PropLines, OtherIncomeMemo) {
    RoundDollarsScope round(false);
    TdaDescArr descs;
    TOtherIncomeYearsArr years;
    descs[1] = "Laundry";
    descs[25] = "Parking";
    years[1][1] = 1200;
    years[5][25] = 99.5;
    const StringList lines = OtherIncomeToLines(descs, years);
    ASSERT_EQ(lines.count(), OtherIncomeMemoLineCount);
    EXPECT_EQ(lines[0], "Laundry");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[25], "1,200.00");
    EXPECT_EQ(lines[26], "");  // 0 is written as an empty line
    EXPECT_EQ(lines[149], "99.50");

    TdaDescArr descsBack;
    TOtherIncomeYearsArr yearsBack;
    yearsBack[3][3] = 7;
    OtherIncomeFromLines(lines, descsBack, yearsBack);
    EXPECT_EQ(descsBack, descs);
    EXPECT_EQ(yearsBack, years);

    // Only the descriptions: every year reads 0.
    StringList onlyDescs;
    for (int i = 0; i < 25; ++i) onlyDescs.add(lines[i]);
    yearsBack[2][2] = 5;
    OtherIncomeFromLines(onlyDescs, descsBack, yearsBack);
    EXPECT_EQ(yearsBack, TOtherIncomeYearsArr{});
    EXPECT_EQ(descsBack, descs);

    // An empty memo leaves the descriptions as they were.
    TdaDescArr kept;
    kept[4] = "Kept";
    OtherIncomeFromLines(StringList{}, kept, yearsBack);
    EXPECT_EQ(kept[4], "Kept");
}

TEST(PropLines, ExpenseMemo) {
    RoundDollarsScope round(true);
    TExpenseDefRec er;
    TExpenseYearsArr years;
    er.cfUtilitiesDescArr[1] = "Water";
    er.cfServicesDescArr[2] = "Snow";
    er.cfOtherExpensesDescArr[25] = "Misc";
    for (int y = 1; y <= 5; ++y) {
        years[y].cfUseTaxesPct = y % 2 == 0;
        years[y].cfTaxesPctDol = y % 2 == 0 ? 1.25 : 3000 + y;
        years[y].cfUseInsurancePct = false;
        years[y].cfInsurancePctDol = 800;
        years[y].cfUseMgtFeePct = true;
        years[y].cfMgtFeePctDol = 6.5;
        years[y].cfRepairMaint = 450.75;  // not rounded on reading
        years[y].cfUtilitiesAmountArr[1] = 100.25 * y;
        years[y].cfServicesAmountArr[2] = 50;
        years[y].cfOtherExpensesAmountArr[25] = 10;
    }
    const StringList lines = ExpensesToLines(er, years);
    ASSERT_EQ(lines.count(), ExpenseMemoLineCount);
    EXPECT_EQ(lines[0], "Water");
    EXPECT_EQ(lines[75], "False");
    EXPECT_EQ(lines[76], "3,001.00");
    EXPECT_EQ(lines[81], "450.75");
    EXPECT_EQ(lines[82], "100.25");
    EXPECT_EQ(lines[83], "");
    EXPECT_EQ(lines[75 + 82], "True");

    TExpenseDefRec erBack;
    TExpenseYearsArr yearsBack;
    ExpensesFromLines(lines, erBack, yearsBack);
    EXPECT_EQ(erBack, er);
    EXPECT_EQ(yearsBack, years);

    // Cut after the first year's block: years 2 to 5 stay as cleared.
    StringList cut;
    for (int i = 0; i < 75 + 82; ++i) cut.add(lines[i]);
    TExpenseYearsArr yearsCut;
    ExpensesFromLines(cut, erBack, yearsCut);
    EXPECT_EQ(yearsCut[1], years[1]);
    for (int y = 2; y <= 5; ++y) EXPECT_EQ(yearsCut[y], TExpenseRecYear{}) << y;
}
