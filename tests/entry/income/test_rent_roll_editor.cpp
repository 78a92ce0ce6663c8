// The rent roll editor on real widgets (offscreen): month tabs and their
// commands, clearing, the vacancy grid, the monthly/annual switch, the
// changed mark with Cancel, OK with the projection, printing and the CSV export.
#include "common/math/numeric.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/ui/form_helpers.h"
#include "common/ui/grid_helpers.h"
#include "entry/income/income_services.h"
#include "entry/income/rent_roll_editor.h"
#include "model/calc_entry.h"
#include "model/model_services.h"
#include "model/ui/rent_roll_grids.h"
#include "tests/common/ui/file_dialog_driver.h"
#include "tests/entry/income/income_editor_support.h"
#include "tests/model/csv_reader.h"
#include "tests/support/scratch_mount.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Residential columns.
constexpr int cUnitNum = 1;
// GetStr, CommitCellText and typeIntoCell take the column first and count the rows from 1, while
// item() of the widget takes the row first and counts from 0. So GetStr(cRent, 1) and item(0,
// cRent) are the same cell.
constexpr int cUnits = 3;
constexpr int cRent = 7;
constexpr int cStatus = 8;

// One dialog at a time over one bundle. The dialog is built on the bundle's ao and works on its
// property, so the bundle has to outlive it. That is why m_fm is declared last, which destroys it
// first, and why open and TearDown also reset it before the bundle.
class RentRollEditorTest : public IncomeEditorTest {
protected:
    // The dialog goes before the data it points to, and both go before the base class cleans up.
    void TearDown() override {
        m_fm.reset();
        m_bundle.reset();
        IncomeEditorTest::TearDown();
    }
    // Takes the property by value: the test's own copy stays as it was, and prop() is the one the
    // dialog edits. It may be called again in one test, in which case the former dialog is closed
    // before its bundle is replaced.
    TcfEdIncFm& open(TProperty p) {
        m_fm.reset();
        m_bundle = std::make_unique<Bundle>(std::move(p));
        m_fm = std::make_unique<TcfEdIncFm>(m_bundle->ao);
        m_fm->resize(1000, 700);
        m_fm->show();
        QApplication::processEvents();
        return *m_fm;
    }
    TProperty& prop() { return m_bundle->prop; }
    QTabWidget* tabs() { return m_fm->MonthTabControl; }
    // The tab widget also holds hidden tabs, so count() alone doesn't tell how many months there
    // are. The index of a tab is also the slot number of its month.
    QStringList visibleTabs() {
        QStringList out;
        for (int i = 0; i < tabs()->count(); ++i)
            if (tabs()->isTabVisible(i))
                out.append(tabs()->tabText(i));
        return out;
    }
    // The answer has to be prepared before the click, because the number dialog is modal and
    // click() returns only after it has closed. The same holds for editMonth, which works on the
    // month of the current tab.
    void addMonth(const QString& typed) {
        answerOneString(typed);
        m_fm->AddMonthBtn->click();
    }
    void editMonth(const QString& typed) {
        answerOneString(typed);
        m_fm->EditMonthBtn->click();
    }
    GridObj& mix() { return *m_fm->mixGridObj(); }
    GridObj& vac() { return *m_fm->vacGridObj(); }

    std::unique_ptr<Bundle> m_bundle;
    std::unique_ptr<TcfEdIncFm> m_fm;
};

// Multi-family, months 1, 6 and 12; month 12 with estimated percents 2 and 1.
TProperty months1_6_12() {
    TProperty p = rentRollProperty(TcfPropType::cfMultiFamily, {1, 6, 12});
    // The arguments are unit number, type, number of units, square feet, and then pairs of month
    // slot and rent. Row 1A thus has 2 units at 1,000 in month 1, 1,050 in month 6 and 1,100 in
    // month 12.
    p.UnitMixRowSL.add(resLine("1A", "2 bed", 2, 900, {{0, 1000}, {1, 1050}, {2, 1100}}));
    p.UnitMixRowSL.add(resLine("1B", "Studio", 1, 400, {{0, 600}, {1, 625}, {2, 650}}));
    // Only slot 2 gets estimates. Slots 0 and 1 stay at zero percent, so a test that finds 2 and 1
    // in a new month knows they were copied from month 12.
    p.IR.cfUnitMixMonthDataArr[2].mxEstVacancyPctArr[0] = 2;
    p.IR.cfUnitMixMonthDataArr[2].mxEstVacancyPctArr[1] = 1;
    return p;
}

}  // namespace

// Walks one dialog through the whole life of a month. The steps build on each other: month 13
// added here is the one deleted later, and the middle month must be 2 by the time the tabs are
// compared again.
TEST_F(RentRollEditorTest, MonthTabsAddEditAndDelete) {
    TcfEdIncFm& fm = open(months1_6_12());
    EXPECT_EQ(fm.windowTitle(), "Rent Roll");
    EXPECT_EQ(visibleTabs(), QStringList({"Month 1", "Month 6", "Month 12"}));
    EXPECT_EQ(fm.lblUnitMix->text(), "Rent Roll at Month 1");
    EXPECT_EQ(fm.MonthsLbl->text(), "(Months 1..12 are in the current year)");

    // A month not after the highest is refused and changes nothing.
    addMonth("12");
    EXPECT_TRUE(msgs().has("Month must be greater than 12"));
    EXPECT_EQ(visibleTabs().size(), 3);
    // A month number of 0 marks an unused slot, so the refused answer must not have taken slot 3.
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(prop(), 3), 0);

    addMonth("13");
    EXPECT_EQ(visibleTabs(), QStringList({"Month 1", "Month 6", "Month 12", "Month 13"}));
    EXPECT_EQ(tabs()->currentIndex(), 3);
    EXPECT_EQ(fm.lblUnitMix->text(), "Rent Roll at Month 13");
    EXPECT_EQ(fm.DeleteMonthBtn->text(), "   Delete Month 13");
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(prop(), 3), 13);
    // A new month starts as a copy of the month before it: rents, statuses and, further down, the
    // estimated vacancy percents. Its tab is selected at once, so the grids already show the
    // copied values, such as 1,100 for row 1A.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(resRowOf(prop(), i).rmMonthArr[3], resRowOf(prop(), i).rmMonthArr[2]) << i;
    EXPECT_EQ(mix().GetStr(cRent, 1), "$1,100.00");
    EXPECT_EQ(GetUnitMixEstVacancyPctArr(prop(), 3), GetUnitMixEstVacancyPctArr(prop(), 2));
    EXPECT_EQ(vac().GetStr(1, 1), "2.0%");

    // The middle month moves between its neighbours only.
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(fm.EditMonthBtn->text(), "   Edit Month 6");
    struct Case {
        const char* typed;
        int monthAfter;
    };
    // Both neighbours are excluded, so 1 and 12 are refused and 11 and 2 are taken. The refused
    // ones come first, while the month is still 6, because an expected 6 also stands for "refused"
    // in the message check below. The last case moves the month from 11 to 2.
    const Case cases[] = {{"1", 6}, {"12", 6}, {"11", 11}, {"2", 2}};
    for (const Case& c : cases) {
        msgs().clear();
        editMonth(c.typed);
        EXPECT_EQ(GetUnitMixMonthNumberFromProp(prop(), 1), c.monthAfter) << c.typed;
        EXPECT_EQ(msgs().has("Month must be greater than 1 and less than 12"), c.monthAfter == 6) << c.typed;
    }
    EXPECT_EQ(tabs()->tabText(1), "Month 2");
    // The last month only moves later; month 1 is never edited; a blank answer is told.
    tabs()->setCurrentIndex(3);
    // The last month has no upper neighbour, only its own number as lower limit, so typing the
    // same 13 again is refused.
    msgs().clear();
    editMonth("13");
    EXPECT_TRUE(msgs().has("Month must be greater than 13"));
    editMonth("");
    EXPECT_TRUE(msgs().has("Month can't be blank"));
    tabs()->setCurrentIndex(0);
    // Calls the handler itself instead of clicking, so its own check for month 1 is reached
    // whatever state the button is in.
    m_fm->EditMonthBtnClick();
    EXPECT_TRUE(msgs().has("You can't edit Month 1"));

    // Delete always takes the last month, after two questions.
    tabs()->setCurrentIndex(1);
    msgs().clear();
    // Answers are button numbers counted from 1: here 1 is Yes and 2 is No. One is used for each
    // question, in the order given.
    msgs().answers({1, 1});
    fm.DeleteMonthBtn->click();
    EXPECT_EQ(msgs().texts(), QStringList({"Delete month Month 13?", "Delete month Month 13 and it's data?"}));
    EXPECT_EQ(visibleTabs(), QStringList({"Month 1", "Month 2", "Month 12"}));
    // The tab of month 2 was current, yet month 13 was deleted and the selection went to the first
    // tab.
    EXPECT_EQ(tabs()->currentIndex(), 0);
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(prop(), 3), 0);
    // The slot is emptied in the rows as well as in the month list, so no rent of the deleted
    // month stays behind in the unit mix lines.
    EXPECT_EQ(resRowOf(prop(), 0).rmMonthArr[3], TResMixMonthRec{});
    // A No keeps it.
    msgs().answers({1, 2});
    fm.DeleteMonthBtn->click();
    EXPECT_EQ(visibleTabs().size(), 3);

    // Ten tabs are the limit.
    for (int m = 13; m <= 19; ++m)
        addMonth(QString::number(m));
    // Three months were left, and the seven from 13 to 19 fill the ten slots.
    EXPECT_EQ(visibleTabs().size(), 10);
    msgs().clear();
    // No number dialog is prepared here: the limit is told before a month is asked for.
    fm.AddMonthBtnClick();
    EXPECT_EQ(msgs().texts(), QStringList({"You are limited to 10 tabs."}));
    EXPECT_TRUE(msgs().unscripted().isEmpty());
}

// Month 1 can be neither edited nor deleted, so both buttons are hidden while it is the only
// month, and the second month brings them back. The property type decides which of the two grids
// is shown.
TEST_F(RentRollEditorTest, OnlyMonthOneHidesEditAndDelete) {
    TcfEdIncFm& fm = open(rentRollProperty(TcfPropType::cfCommercial, {1}));
    EXPECT_TRUE(fm.EditMonthBtn->isHidden());
    EXPECT_TRUE(fm.DeleteMonthBtn->isHidden());
    EXPECT_TRUE(fm.ResGrid->isHidden());
    EXPECT_FALSE(fm.ComGrid->isHidden());
    addMonth("4");
    EXPECT_FALSE(fm.EditMonthBtn->isHidden());
    EXPECT_FALSE(fm.DeleteMonthBtn->isHidden());
}

TEST_F(RentRollEditorTest, AnObsoleteTypeHasMonthsAndVacancyButNoRows) {
    TProperty p = rentRollProperty(TcfPropType::cfObsResidential, {1});
    p.UnitMixRowSL.add(resLine("1", "Flat", 1, 0, {{0, 500}}));
    // The stored text is kept for comparison at the end. The dialog can't show this row, so it has
    // to pass through adding, deleting and OK without being rewritten or dropped.
    const QString line = p.UnitMixRowSL[0];
    TcfEdIncFm& fm = open(p);
    EXPECT_EQ(fm.ResGrid->columnCount(), 0);
    ASSERT_TRUE(typeIntoCell(fm.VacGrid, 1, 1, "4"));
    addMonth("7");
    EXPECT_EQ(visibleTabs(), QStringList({"Month 1", "Month 7"}));
    // The 4 was typed but not yet saved when the month was added. Adding saves the shown month
    // first and then copies it, so the new slot has the 4 too.
    EXPECT_EQ(GetUnitMixEstVacancyPctArr(prop(), 1)[0], 4);
    msgs().answers({1, 1});
    fm.DeleteMonthBtn->click();
    EXPECT_EQ(visibleTabs(), QStringList({"Month 1"}));
    fm.OKBtn->click();
    EXPECT_EQ(prop().UnitMixRowSL.lines(), QStringList({line}));
    EXPECT_EQ(GetUnitMixTotalVacancyPct(prop(), 0), 4);
}

TEST_F(RentRollEditorTest, ClearARowAndTheWholeRentRoll) {
    TProperty p = rentRollProperty(TcfPropType::cfMultiFamily, {1, 6});
    // The rents tell the rows apart after a move: row i has 100 times i in month 1 and 110 times i
    // in month 6, so a rent of 440 in month 6 can only be the former row 4.
    for (int i = 1; i <= 5; ++i)
        p.UnitMixRowSL.add(resLine(QString("U%1").arg(i), "Flat", 1, 500, {{0, 100.0 * i}, {1, 110.0 * i}}));
    TcfEdIncFm& fm = open(p);

    // Row numbers outside the grid, blank or cancelled: nothing happens.
    for (const QString& typed : {QString("501"), QString("0"), QString(""), QString()}) {
        // Answer 1 takes the first button, "Clear a row", after which the row number is asked. The
        // grid has rows 1 to 500, so 0 and 501 lie just outside it. The empty text confirms a
        // blank field, and the null text presses Cancel.
        msgs().answer(1);
        answerOneString(typed);
        fm.ClearBtn->click();
        EXPECT_EQ(prop().UnitMixRowSL.count(), 5) << typed.toStdString();
        EXPECT_FALSE(fm.dataChanged()) << typed.toStdString();
    }
    // The last row of the grid is accepted (there is no line to clear there).
    msgs().answer(1);
    answerOneString("500");
    fm.ClearBtn->click();
    // An accepted row number marks the dialog as changed even where the row was empty already.
    EXPECT_TRUE(fm.dataChanged());
    EXPECT_EQ(prop().UnitMixRowSL.count(), 5);

    // An unsaved edit of the shown month is dropped by the clear.
    ASSERT_TRUE(typeIntoCell(fm.ResGrid, cRent, 1, "999"));
    msgs().answer(1);
    answerOneString("3");
    fm.ClearBtn->click();
    const QStringList& ask = msgs().messages().back().buttons;
    EXPECT_EQ(ask, QStringList({"Clear a row", "Clear the entire grid", "&Cancel"}));
    EXPECT_EQ(mix().GetStr(cUnitNum, 3), "");
    EXPECT_EQ(mix().GetStr(cRent, 1), "$100.00");
    EXPECT_EQ(prop().UnitMixRowSL[2], "");
    // The next save drops the row: the former row 4 is row 3 in every month.
    tabs()->setCurrentIndex(1);
    // Changing the tab saves the month that is left, and this save takes the empty line out. Grid
    // and list then agree again on which line belongs to which row.
    ASSERT_EQ(prop().UnitMixRowSL.count(), 4);
    EXPECT_EQ(resRowOf(prop(), 2).rmUnitNum, "U4");
    EXPECT_EQ(resRowOf(prop(), 2).rmMonthArr[1].rmRent, 440);
    // The typed 999 was never saved: the clear reloaded the grid from the property, so the later
    // save wrote back 100.
    EXPECT_EQ(resRowOf(prop(), 0).rmMonthArr[0].rmRent, 100);
    EXPECT_EQ(mix().GetStr(cUnitNum, 3), "U4");

    // The whole grid: the clear choice, then both delete questions.
    msgs().answers({2, 1, 1});
    fm.ClearBtn->click();
    EXPECT_TRUE(prop().UnitMixRowSL.lines().isEmpty());
    EXPECT_EQ(prop().VacancyDescSL.lines(), kVacancyNames);
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(prop(), 0), 1);
    // Slot 0 keeps month 1, because a rent roll has at least that month, and the vacancy names
    // survive too. The other slots return to their default record.
    for (int n = 1; n < MixSlotCount; ++n)
        EXPECT_EQ(prop().IR.cfUnitMixMonthDataArr[n], TUnitMixMonthDataRec{}) << n;
    EXPECT_EQ(visibleTabs(), QStringList({"Month 1"}));
    EXPECT_EQ(mix().GetStr(cUnitNum, 1), "");
    EXPECT_TRUE(msgs().unscripted().isEmpty());
}

// Here the row is emptied cell by cell, not by the clear command. The first commit drops its line
// and moves U4 and U5 up. If the grid didn't follow, the second commit would work from rows that
// no longer match the lines and could lose or mix up a unit.
TEST_F(RentRollEditorTest, AnErasedRowStaysErasedThroughTwoCommits) {
    TProperty p = rentRollProperty(TcfPropType::cfMultiFamily, {1});
    for (int i = 1; i <= 5; ++i)
        p.UnitMixRowSL.add(resLine(QString("U%1").arg(i), "Flat", 1, 500, {{0, 100.0 * i}}));
    TcfEdIncFm& fm = open(p);
    // Every fact and the rent erased (a rent alone keeps one unit).
    for (int col : {1, 2, 3, 6, 7})
        ASSERT_TRUE(typeIntoCell(fm.ResGrid, col, 3, ""));
    // Print commits and the dialog stays on the month: the grid follows the dropped line.
    fm.PrintBtn->click();
    ASSERT_EQ(prop().UnitMixRowSL.count(), 4);
    EXPECT_EQ(mix().GetStr(cUnitNum, 3), "U4");
    fm.OKBtn->click();
    ASSERT_EQ(prop().UnitMixRowSL.count(), 4);
    const QStringList kept = {"U1", "U2", "U4", "U5"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(resRowOf(prop(), i).rmUnitNum, kept[i]) << i;
        // The number in the unit's name gives its rent back: "U4" has 100 times 4, which is 400. A
        // row that kept its name but took another row's rent would fail here.
        EXPECT_EQ(resRowOf(prop(), i).rmMonthArr[0].rmRent, 100.0 * kept[i].mid(1).toInt()) << i;
    }
}

// The occupied percent in the header is 100 minus the sum of the six estimates. Month 1 starts
// with none, so 50 gives 50.0%, and a further 55 gives 100 - 105 = -5.0%. The message warns but
// doesn't refuse the value.
TEST_F(RentRollEditorTest, EstimatedPercentsOverOneHundred) {
    TcfEdIncFm& fm = open(months1_6_12());
    EXPECT_EQ(fm.VacGrid->horizontalHeaderItem(0)->text(), "Occupied");
    EXPECT_EQ(fm.VacGrid->horizontalHeaderItem(1)->text(), "100.0%");
    // The header follows through the grid's timers; on a loaded machine they
    // may take longer than one settle.
    const auto header = [&] { return fm.VacGrid->horizontalHeaderItem(1)->text(); };
    ASSERT_TRUE(typeIntoCell(fm.VacGrid, 1, 1, "50"));
    EXPECT_TRUE(waitUntil([&] { return header() == "50.0%"; })) << header().toStdString();
    settle();
    EXPECT_TRUE(msgs().texts().isEmpty());
    ASSERT_TRUE(typeIntoCell(fm.VacGrid, 1, 4, "55"));
    // Header and message are awaited together, since either may come first.
    EXPECT_TRUE(waitUntil([&] { return header() == "-5.0%" && !msgs().texts().isEmpty(); }))
        << header().toStdString();
    EXPECT_EQ(msgs().texts(), QStringList({"The Occupied Percent is less than zero.;;Please edit the vacancy data."}));
    // Accepted as typed: the month's total vacancy exceeds 100 percent.
    tabs()->setCurrentIndex(1);
    // The tab change has saved month 1, so slot 0 holds both numbers as typed, and their sum of
    // 105 isn't cut to 100.
    EXPECT_EQ(GetUnitMixEstVacancyPctArr(prop(), 0)[0], 50);
    EXPECT_EQ(GetUnitMixEstVacancyPctArr(prop(), 0)[3], 55);
    EXPECT_EQ(GetUnitMixTotalVacancyPct(prop(), 0), 105);
}

TEST_F(RentRollEditorTest, ItemizedVacancyEditableCellsAndNames) {
    TProperty p = months1_6_12();
    // A row with a unit number but no type, units or rent, used for the check that fills in one
    // unit.
    p.UnitMixRowSL.add(resLine("2A", "", 0, 0, {}));
    TcfEdIncFm& fm = open(p);

    // Month 1: every fact and the names can be typed.
    for (int col : {cUnitNum, cUnits, cRent})
        EXPECT_TRUE(fm.ResGrid->item(0, col)->flags() & Qt::ItemIsEditable) << col;
    EXPECT_TRUE(fm.VacGrid->item(0, 0)->flags() & Qt::ItemIsEditable);

    // A rent without units gets one unit by the deferred check.
    ASSERT_TRUE(typeIntoCell(fm.ResGrid, cRent, 3, "700"));
    EXPECT_TRUE(waitUntil([&] { return mix().GetStr(cUnits, 3) == "1"; })) << mix().GetStr(cUnits, 3).toStdString();

    // A cleared name is stored as "???", shown so in every month and offered as a status.
    ASSERT_TRUE(typeIntoCell(fm.VacGrid, 0, 2, ""));
    tabs()->setCurrentIndex(1);
    // The tab change saved month 1, and with it the replaced name and the one unit of row 3.
    EXPECT_EQ(prop().VacancyDescSL[1], "???");
    EXPECT_EQ(resRowOf(prop(), 2).rmNumOfType, 1);
    EXPECT_EQ(vac().GetStr(0, 2), "???");

    // Month 6: only the rent (and the status) can be typed, the names are fixed.
    EXPECT_FALSE(fm.ResGrid->item(0, cUnitNum)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(fm.ResGrid->item(0, cUnits)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(fm.ResGrid->item(0, cRent)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(fm.VacGrid->item(0, 0)->flags() & Qt::ItemIsEditable);

    // Itemized: every row occupied gives six zeros and 100 percent occupied.
    fm.ItemizedRB->click();
    EXPECT_TRUE(fm.dataChanged());
    // The choice between estimated and itemized vacancy belongs to the month, so it is read from
    // slot 1, the month shown.
    EXPECT_EQ(GetUnitMixVacancyEstItm(prop(), 1), TmxVacancyEstItm::mxVacancyItm);
    EXPECT_EQ(fm.ResGrid->horizontalHeaderItem(cStatus)->text(), "Vacancy Status");
    EXPECT_EQ(mix().GetStr(cStatus, 1), "Occupied");
    for (int k = 1; k <= 6; ++k)
        EXPECT_EQ(vac().GetStr(1, k), "") << k;  // zero percents show blank
    EXPECT_EQ(fm.VacGrid->horizontalHeaderItem(1)->text(), "100.0%");
    // Itemized percents are computed from the statuses of the rows, so they can't be typed over.
    EXPECT_FALSE(fm.VacGrid->item(0, 1)->flags() & Qt::ItemIsEditable);
    // The status list starts with "Occupied", followed by the six names in their order, so
    // position k is the vacancy row k of the other grid.
    QStringList choices = {"Occupied"};
    choices += prop().VacancyDescSL.lines();
    for (int i = 0; i < choices.size(); ++i)
        EXPECT_EQ(mix().CellComboItems().value(i), choices[i]) << i;
    EXPECT_TRUE(mix().CellComboItems().contains("???"));

    // A status chosen for a row moves the itemized percents at once.
    mix().CommitCellText(cStatus, 1, "Vacant");
    // Vacant rent over all rent of month 6. Row 1A has 2 units at 1,050, which is 2,100, row 1B
    // has 625, and the added row has no rent in this month, only in month 1. So 2,100 of 2,725 is
    // about 77.06, shown as 77.1%.
    const double expected = 1050 * 2 / (1050 * 2 + 625 + 0.0 + 0) * 100;
    // After the row's deferred check (a short timer), however busy the machine.
    EXPECT_TRUE(waitUntil([&] { return std::abs(CalcUnitMixItmVacancyPctArr(prop(), 1)[0] - expected) < 1e-9; }));
    EXPECT_NEAR(CalcUnitMixItmVacancyPctArr(prop(), 1)[0], expected, 1e-9);
    EXPECT_EQ(vac().GetStr(1, 1), QString::number(expected, 'f', 1) + "%");
    EXPECT_NEAR(GetUnitMixTotalVacancyPct(prop(), 1), expected, 1e-9);
    // A status committed just before OK, before its deferred check: the total still follows the rows.
    mix().CommitCellText(cStatus, 2, "Vacant");
    fm.OKBtn->click();
    // Rows 1 and 2 are now both vacant and row 3 has no rent this month, so the whole rent is
    // vacant. A total left from before the second status would still be about 77.
    EXPECT_NEAR(GetUnitMixTotalVacancyPct(prop(), 1), 100, 1e-9);
}

TEST_F(RentRollEditorTest, MonthlyToAnnualRents) {
    TProperty p = rentRollProperty(TcfPropType::cfMultiFamily, {1});
    p.UnitMixRowSL.add(resLine("1", "Flat", 1, 0, {{0, 1000}}));
    TcfEdIncFm& fm = open(p);
    QComboBox* combo = fm.EdIncMonthlyAnnualCombo;
    EXPECT_EQ(combo->currentText(), "Monthly Numbers");
    EXPECT_EQ(fm.ResGrid->horizontalHeaderItem(cRent)->text(), "Rent / Unit /\nMonth");

    // The popup handler runs before the choice, as it does when a user opens the list. The
    // activated signal is sent by hand because setCurrentIndex doesn't send it; Qt keeps it for
    // choices made by the user.
    fm.EdIncMonthlyAnnualComboPopup();
    combo->setCurrentIndex(combo->findText("Annual Numbers"));
    emit combo->activated(combo->currentIndex());
    // The switch converts the stored rent, not just its display: 1,000 a month becomes 12,000 a
    // year.
    EXPECT_EQ(resRowOf(prop(), 0).rmMonthArr[0].rmRent, 12000);
    EXPECT_EQ(prop().IR.cfUseResIncMonthYear, TcfUseMonthYear::cfUseYear);
    EXPECT_EQ(mix().GetStr(cRent, 1), "$12,000.00");
    EXPECT_EQ(fm.ResGrid->horizontalHeaderItem(cRent)->text(), "Rent / Unit /\nYear");
    EXPECT_TRUE(fm.dataChanged());

    // The blank item puts the choice back and changes nothing.
    fm.EdIncMonthlyAnnualComboPopup();
    // The last item of the list is the blank one. The rent must not be multiplied a second time,
    // so it is checked again below.
    combo->setCurrentIndex(combo->count() - 1);
    emit combo->activated(combo->currentIndex());
    EXPECT_EQ(combo->currentText(), "Annual Numbers");
    EXPECT_EQ(resRowOf(prop(), 0).rmMonthArr[0].rmRent, 12000);
}

// Runs the dialog through ExecuteEdInc, which returns true only when the changes are kept. After a
// discard the whole property must equal the copy taken before the call, including changes the
// dialog had already written to it.
TEST_F(RentRollEditorTest, CancelAsksOnlyAfterChangesAndRestoresTheEntryCopy) {
    struct Case {
        const char* name;
        bool edit;
        int answer;  // to "Data Changed"; 0: no question expected
        bool kept;
        bool typedOnly = false;  // a rent typed, its cell still being edited
    };
    const Case cases[] = {
        {"cancel right after opening", false, 0, false},
        {"added month, discarded", true, 2, false},
        {"added month, saved", true, 1, true},
        {"a rent still being typed, discarded", false, 2, false, true},
    };
    for (const Case& c : cases) {
        msgs().clear();
        Bundle b(months1_6_12());
        const TProperty entry = b.prop;
        // This has to be set up before ExecuteEdInc, which returns only when the dialog has
        // closed. The code inside then runs while the dialog is open, and its last step closes it.
        whenModalOfClass<TcfEdIncFm>([&c, this](TcfEdIncFm* fm) {
            if (c.typedOnly) {
                // The editor is left open on purpose. The typed 777 is not in the grid yet when
                // Cancel is clicked, and Cancel must still notice it and ask.
                auto* le = qobject_cast<QLineEdit*>(editCell(fm->ResGrid, cRent, 1));
                if (le) {
                    le->selectAll();
                    typeText(le, "777");
                }
                msgs().answer(c.answer);
            }
            if (c.edit) {
                answerOneString("13");
                fm->AddMonthBtn->click();
                // The added month is the current tab, so the rent goes to slot 3, where the saved
                // case looks for 1234.
                typeIntoCell(fm->ResGrid, cRent, 1, "1234");
                msgs().answer(c.answer);
            }
            fm->CancelBtn->click();
        });
        const bool ok = ExecuteEdInc(b.ao, 10, 20, 1000, 700);
        EXPECT_EQ(ok, c.kept) << c.name;
        // Searched by caption, because other messages may have been recorded in the same case.
        const bool asked = std::any_of(msgs().messages().begin(), msgs().messages().end(),
                                       [](const RecordedMessage& m) { return m.caption == "Data Changed"; });
        EXPECT_EQ(asked, c.answer != 0) << c.name;
        if (c.kept) {
            EXPECT_EQ(GetUnitMixMonthNumberFromProp(b.prop, 3), 13) << c.name;
            EXPECT_EQ(resRowOf(b.prop, 0).rmMonthArr[3].rmRent, 1234) << c.name;
        } else {
            EXPECT_TRUE(b.prop == entry) << c.name;
        }
        EXPECT_TRUE(msgs().unscripted().isEmpty()) << c.name;
    }
}

TEST_F(RentRollEditorTest, OkFeedsTheProjectionAndPrintCommitsFirst) {
    modelServices().calcInitialized = [] { return true; };
    TProperty p = rentRollProperty(TcfPropType::cfMultiFamily, {1});
    p.UnitMixRowSL.add(resLine("1", "Flat", 3, 800, {{0, 900}}));
    TcfEdIncFm& fm = open(p);

    // Printing alone leaves nothing to ask about.
    fm.PrintBtn->click();
    ASSERT_EQ(recordedRentRollPrints().size(), 1u);
    EXPECT_FALSE(fm.dataChanged());
    // The typed rent is committed and projected before the print dialog gets the bundle.
    ASSERT_TRUE(typeIntoCell(fm.ResGrid, cRent, 1, "1,250"));
    fm.PrintBtn->click();
    ASSERT_EQ(recordedRentRollPrints().size(), 2u);
    // The second recorded print holds the property as the print dialog received it, so it proves
    // that the typed 1,250 was saved before printing and not after.
    EXPECT_EQ(resRowOf(recordedRentRollPrints()[1].prop, 0).rmMonthArr[0].rmRent, 1250);
    EXPECT_TRUE(recordedRentRollPrints()[1].resultsValid);
    EXPECT_TRUE(fm.isVisible());
    // The totals of the property follow the unit mix: 3 units of 800 square feet make 2,400.
    EXPECT_EQ(prop().DR.cfNumUnits, 3);
    EXPECT_EQ(prop().DR.cfSqFt, 2400);
    // Printing has saved the new rent into the property but has not cleared the mark, so the
    // change still counts as one the user may discard.
    EXPECT_TRUE(fm.dataChanged());

    ASSERT_TRUE(typeIntoCell(fm.ResGrid, cRent, 1, "1,300"));
    fm.OKBtn->click();
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    ASSERT_EQ(CalcAO(m_bundle->ao), TCalcStatus::Done);
    // 3 units at 1,300 for 12 months make 46,800, and the projection must reach the same sum for
    // its first year.
    EXPECT_DOUBLE_EQ(CalcMixGSIForMonthSlot(prop(), 0), 1300.0 * 3 * 12);
    EXPECT_NEAR(m_bundle->yar->cfGSIArrYear[1], 1300.0 * 3 * 12, 0.005);
}

TEST_F(RentRollEditorTest, EveryEditMarksTheDialogPrintAndExportDoNot) {
    struct Case {
        const char* name;
        std::function<void(TcfEdIncFm&)> act;
        bool changed;
    };
    // Each case runs in a newly opened dialog, so no mark is left over from the case before. The
    // answers are prepared inside the case, right before the click that needs them.
    const Case cases[] = {
        {"add a month",
         [](TcfEdIncFm& fm) {
             answerOneString("13");
             fm.AddMonthBtn->click();
         },
         true},
        {"edit a month",
         [](TcfEdIncFm& fm) {
             // The last of the three months is chosen because it may move to any later number,
             // here from 12 to 14.
             fm.MonthTabControl->setCurrentIndex(2);
             answerOneString("14");
             fm.EditMonthBtn->click();
         },
         true},
        {"delete a month",
         [this](TcfEdIncFm& fm) {
             msgs().answers({1, 1});
             fm.DeleteMonthBtn->click();
         },
         true},
        {"clear a row",
         [this](TcfEdIncFm& fm) {
             msgs().answer(1);
             answerOneString("1");
             fm.ClearBtn->click();
         },
         true},
        {"clear the rent roll",
         [this](TcfEdIncFm& fm) {
             msgs().answers({2, 1, 1});
             fm.ClearBtn->click();
         },
         true},
        {"itemized vacancy", [](TcfEdIncFm& fm) { fm.ItemizedRB->click(); }, true},
        {"annual rents",
         [](TcfEdIncFm& fm) {
             QComboBox* combo = fm.EdIncMonthlyAnnualCombo;
             fm.EdIncMonthlyAnnualComboPopup();
             combo->setCurrentIndex(combo->findText("Annual Numbers"));
             emit combo->activated(combo->currentIndex());
         },
         true},
        {"a commit that changes nothing (Print)", [](TcfEdIncFm& fm) { fm.PrintBtn->click(); }, false},
        {"cancelled clear",
         [this](TcfEdIncFm& fm) {
             // Answer 3 is the Cancel button of the clear question, so no row number is asked for.
             msgs().answer(3);
             fm.ClearBtn->click();
         },
         false},
        {"import", [](TcfEdIncFm& fm) { fm.ImportBtn->click(); }, false},
    };
    for (const Case& c : cases) {
        msgs().clear();
        TcfEdIncFm& fm = open(months1_6_12());
        // Filling the grids while opening must not count as an edit.
        EXPECT_FALSE(fm.dataChanged()) << c.name;
        c.act(fm);
        EXPECT_EQ(fm.dataChanged(), c.changed) << c.name;
        // The mark stays after a later commit.
        fm.PrintBtn->click();
        // Print saves once more. This must neither clear a mark that was set nor set one where
        // nothing was edited.
        EXPECT_EQ(fm.dataChanged(), c.changed) << c.name;
        EXPECT_TRUE(msgs().unscripted().isEmpty()) << c.name;
    }
}

TEST_F(RentRollEditorTest, AStatusPickedInItsComboEndsTheEdit) {
    TProperty p = months1_6_12();
    // Month 1 is itemized from the start, so the status column can be edited and the picks decide
    // the vacancy percents.
    p.IR.cfUnitMixMonthDataArr[0].mxVacancyEstItm = TmxVacancyEstItm::mxVacancyItm;
    TcfEdIncFm& fm = open(p);
    auto* co = qobject_cast<QComboBox*>(editCell(fm.ResGrid, cStatus, 2));
    ASSERT_NE(co, nullptr);
    QApplication::processEvents();
    // Both steps are needed to act like a user: the first selects the item, and the second sends
    // the signal that Qt gives only for a user's choice.
    co->setCurrentIndex(co->findText("Concessions"));
    emit co->activated(co->currentIndex());
    // The text in the cell alone isn't enough to wait for. The check behind the cell must have
    // finished and the status must have reached the property, where "Concessions", the third name,
    // is stored as mxVacant2.
    EXPECT_TRUE(waitUntil([&] {
        return mix().GetStr(cStatus, 2) == "Concessions" && !mix().ValidateTimer()->isActive() &&
               resRowOf(prop(), 1).rmMonthArr[0].rmStatus == TmxVacancyStatus::mxVacant2;
    }));
    settle();
    // The edit ended by itself: the pick went through the cell's validation and its check.
    EXPECT_EQ(mix().GetStr(cStatus, 2), "Concessions");
    EXPECT_EQ(resRowOf(prop(), 1).rmMonthArr[0].rmStatus, TmxVacancyStatus::mxVacant2);
    // Row 1B has 1 unit at 600 and is vacant, and row 1A has 2 units at 1,000. So 600 of 2,600 is
    // about 23.08 percent vacant, and the header shows the rest, 76.9%.
    const double expected = 600.0 / (2 * 1000 + 600) * 100;
    EXPECT_NEAR(GetUnitMixTotalVacancyPct(prop(), 0), expected, 1e-9);
    EXPECT_EQ(fm.VacGrid->horizontalHeaderItem(1)->text(), stDTPct1Nb(100 - expected));
}

TEST_F(RentRollEditorTest, ImportAndHelp) {
    TcfEdIncFm& fm = open(rentRollProperty(TcfPropType::cfMultiFamily, {1}));
    fm.ImportBtn->click();
    EXPECT_EQ(msgs().texts(), QStringList({"This function has not yet been implemented.;;Contact tech support if you "
                                           "want to import a rent roll"}));
    int topic = 0;
    // The help call is replaced by one that only notes the topic number, so no help window opens.
    commonServices().upward.showHelpNum = [&topic](int t) { topic = t; };
    fm.WrittenHelpMenuClick();
    EXPECT_EQ(topic, 1230);
    fm.VideoHelpMenuClick();
    EXPECT_EQ(recordedIncomeHelpVideos(), std::vector<QString>({"qaRentRollEdit"}));
    EXPECT_EQ(fmTag(fm.lblUnitMix), 1237);
}

TEST_F(RentRollEditorTest, ExportWritesTheCommittedRollAsCsv) {
    TProperty p = rentRollProperty(TcfPropType::cfCommercial, {1, 4});
    // The tenant's name has a comma and quotation marks, the characters that need quoting in CSV.
    // The pairs after the square feet are the rents by month slot, and the second list has the
    // CAMS.
    p.UnitMixRowSL.add(comLine("Smith, Jones & \"Co\"", 1200, {{0, 1.75}, {1, 1.8}}, {{0, 150}, {1, 160}}));
    p.UnitMixRowSL.add(comLine("Corner Deli", 800, {{0, 2.125}, {1, 2.2}}, {{0, 90}, {1, 95.5}}));
    TcfEdIncFm& fm = open(p);
    // A CAMS typed just before the export is in it.
    ASSERT_TRUE(typeIntoCell(fm.ComGrid, 4, 2, "91.25"));

    QTemporaryDir dir;
    // The name is chosen without an extension, and the export has to add ".csv" itself.
    const QString target = dir.filePath("roll");
    answerFileDialog(target);
    fm.ExportBtn->click();
    const QString written = target + ".csv";
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_EQ(msgs().texts().value(0), "The rent roll was exported to;" + QDir::toNativeSeparators(written));

    QFile f(written);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // Checked in the raw text too: the field is enclosed in quotes and each quote inside it is
    // doubled. A reader that is lenient with wrong quoting would not show the difference.
    EXPECT_TRUE(text.contains(",\"Smith, Jones & \"\"Co\"\"\","));
    const CsvRead csv = readCsv(text);
    EXPECT_TRUE(csv.wellFormed);
    // One header and two tenants in each of two months: 1 + 2 * 2 = 5. The records go by month
    // first and by tenant within the month.
    ASSERT_EQ(csv.records.size(), 5u);
    EXPECT_EQ(csv.records[0],
              QStringList({"Month", "Tenant", "SqFt", "Rent / Sq Ft / Month", "CAMS / Month", "Vacancy Status"}));
    int line = 1;
    for (int n : {0, 1}) {
        for (int i : {0, 1}) {
            const QStringList& rec = csv.records[size_t(line++)];
            const TComMixRow row = comRowOf(prop(), i);
            ASSERT_EQ(rec.size(), 6);
            EXPECT_EQ(rec[0].toInt(), GetUnitMixMonthNumberFromProp(prop(), n));
            EXPECT_EQ(rec[1], row.cmTenant);
            EXPECT_NEAR(rec[2].toDouble(), row.cmSqFt, 0.005);
            EXPECT_NEAR(rec[3].toDouble(), row.cmMonthArr[n].cmRentSqFt, 0.005);
            EXPECT_NEAR(rec[4].toDouble(), row.cmMonthArr[n].cmCAMS, 0.005);
            // The vacancy is not itemized in these months, so the status column is there but
            // empty.
            EXPECT_EQ(rec[5], "");
        }
    }
    // Record 2 is the second tenant in month 1, where the typed 91.25 replaced the 90.
    EXPECT_EQ(csv.records[2][4], "91.25");
}

TEST_F(RentRollEditorTest, ExportIntoAReadOnlyFolderLeavesNoFile) {
    // A small disk of its own lets the write really fail. Where it can't be mounted, the test is
    // skipped with the reason and not failed.
    ScratchMount disk(1024 * 1024);
    if (!disk.mounted())
        GTEST_SKIP() << qPrintable(disk.reason());
    TProperty p = rentRollProperty(TcfPropType::cfCommercial, {1});
    p.UnitMixRowSL.add(comLine("Tenant", 100, {{0, 1}}));
    TcfEdIncFm& fm = open(p);
    // Locked only now, right before the export, and unlocked again before the results are checked,
    // since a failed ASSERT leaves the test at once.
    ASSERT_TRUE(disk.setReadOnly(true));
    answerFileDialog(disk.filePath("roll.csv"));
    fm.ExportBtn->click();
    ASSERT_TRUE(disk.setReadOnly(false));
    ASSERT_FALSE(msgs().texts().isEmpty());
    EXPECT_TRUE(msgs().texts().back().startsWith("Error: ")) << qPrintable(msgs().texts().back());
    EXPECT_FALSE(msgs().texts().back().contains("exported"));
    // Exporting alone leaves nothing to ask about.
    EXPECT_FALSE(fm.dataChanged());
    // Hidden entries are listed as well, so a temporary or half-written file would be found.
    EXPECT_TRUE(QDir(disk.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
}

// The unit mix's cells and the month number asked on its own hold what a
// property can have: 10,001 units, 100,000,001 square feet, a 101 % vacancy
// and month 1,201 are refused with the range message and nothing changes;
// the ends are taken.
TEST_F(RentRollEditorTest, CellsAndTheMonthNumberRefuseNumbersNoPropertyHas) {
    TcfEdIncFm& fm = open(months1_6_12());
    constexpr int cSqFt = 6;
    const QString tail = QStringLiteral(";The value stays as it was.");
    const struct {
        int col;
        const char* typed;
        const char* message;  // empty: taken
    } cells[] = {
        {cUnits, "10001", "\"10001\" is not possible here: the value must lie between 0 and 10000."},
        {cUnits, "10000", ""},
        {cSqFt, "100000001", "\"100000001\" is not possible here: the value must lie between 0 and 100,000,000."},
        {cSqFt, "100000000", ""},
        {cRent, "-5", "\"-5\" is not possible here: the value can't be negative."},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(c.typed);
        // Read anew for each case, because the accepted numbers stay in the cell and the next case
        // starts from them.
        const QString before = mix().GetStr(c.col, 1);
        msgs().clear();
        mix().CommitCellText(c.col, 1, QString::fromLatin1(c.typed));
        // The check and its message may come from the grid's timers, so the result is read only
        // after these have run.
        settle();
        if (*c.message) {
            EXPECT_EQ(msgs().texts(), QStringList{QString::fromLatin1(c.message) + tail});
            EXPECT_EQ(mix().GetStr(c.col, 1), before);
        } else {
            EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join('|').toStdString();
            EXPECT_NE(mix().GetStr(c.col, 1), before);
        }
    }
    msgs().clear();
    // 1201 is later than month 12, so the order of the months would allow it; only the range
    // refuses it. The list must hold this one message and slot 3 must stay unused.
    addMonth("1201");
    EXPECT_EQ(
        msgs().texts(),
        QStringList{QStringLiteral("\"1201\" is not possible here: the value must lie between 0 and 1200.") + tail});
    EXPECT_EQ(visibleTabs().size(), 3);
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(prop(), 3), 0);
    fm.CancelBtn->click();
}

namespace {

// A "-" typed into a unit mix cell's editor, over the cell's number: the
// cell keeps its number, the "3" typed after it is not taken, and the cell
// says why.
TEST_F(RentRollEditorTest, ASignTypedIntoTheUnitsCellChangesNothingAndSaysWhy) {
    TcfEdIncFm& fm = open(months1_6_12());
    QTableWidget* grid = mix().Grid();
    ASSERT_TRUE(grid);
    // The cell holds the 2 units of row 1A. It must not be empty, or the checks for an unchanged
    // value would prove little.
    const QString before = mix().GetStr(cUnits, 1);
    ASSERT_FALSE(before.isEmpty());
    msgs().clear();
    auto* le = qobject_cast<QLineEdit*>(editCell(grid, cUnits, 1));
    ASSERT_TRUE(le);
    le->selectAll();
    typeText(le, "-3");
    // The whole number is selected again after the refused sign. A "3" that was taken would have
    // replaced the selection and turned 2 units into 3, so text and selection are both compared.
    EXPECT_EQ(le->text(), before);
    EXPECT_EQ(le->selectedText(), before);
    settle();
    // Exactly one message, for the sign; the "3" after it is dropped without a second one.
    EXPECT_EQ(msgs().texts(),
              QStringList{"\"-\" is not possible here: the value can't be negative.;The value stays as it was."});
    // Ending the edit commits whatever the editor holds, so this shows that the old number is what
    // goes back into the cell.
    grStopEdit(grid);
    settle();
    EXPECT_EQ(mix().GetStr(cUnits, 1), before);
    fm.CancelBtn->click();
}

}  // namespace
