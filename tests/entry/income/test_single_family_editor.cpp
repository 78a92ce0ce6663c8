// The single-family itemized income on real widgets (offscreen): the ten
// rows, Check Data with its refusals, OK, the monthly/annual switch and Cancel.
#include "common/services.h"
#include "entry/income/rent_roll_editor.h"
#include "entry/income/single_family_editor.h"
#include "tests/entry/income/income_editor_support.h"

#include <QComboBox>
#include <QTableWidget>

#include <algorithm>

namespace {

class SingleFamilyEditorTest : public IncomeEditorTest {
protected:
    // The form goes first because it was built on the bundle's ao, and the base class cleans up
    // last, once neither is left.
    void TearDown() override {
        m_fm.reset();
        m_bundle.reset();
        IncomeEditorTest::TearDown();
    }
    // May be called several times in one test, as the loop over refused rows does. The old form is
    // destroyed before its bundle is replaced, so a reference from an earlier call is dead
    // afterwards.
    TcfEdInc1Fm& open(TProperty p) {
        m_fm.reset();
        m_bundle = std::make_unique<Bundle>(std::move(p));
        m_fm = std::make_unique<TcfEdInc1Fm>(m_bundle->ao);
        m_fm->show();
        QApplication::processEvents();
        return *m_fm;
    }
    TProperty& prop() { return m_bundle->prop; }
    // Types the rows' cells (month, rent, vacancy; nullptr leaves a cell alone).
    void typeRow(int row, const char* month, const char* rent, const char* vacancy) {
        const char* texts[] = {month, rent, vacancy};
        for (int col = 0; col < 3; ++col) {
            if (texts[col]) {
                // Cells are addressed column first, then row. A failed ASSERT leaves only this
                // helper, not the calling test, so the test goes on with the row half typed.
                ASSERT_TRUE(typeIntoCell(m_fm->Grid, col, row, QString::fromLatin1(texts[col])));
            }
        }
    }
    // Imitates a user's choice: the popup handler runs before the index changes, and activated is
    // emitted by hand because Qt does not send it for an index set from code.
    void pick(const QString& text) {
        QComboBox* combo = m_fm->EdInc1MonthlyAnnualCombo;
        m_fm->EdInc1MonthlyAnnualComboPopup();
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    }

    // Declared before the form so that, even without TearDown, the form would be destroyed first.
    std::unique_ptr<Bundle> m_bundle;
    std::unique_ptr<TcfEdInc1Fm> m_fm;
};

TProperty singleFamily() { return rentRollProperty(TcfPropType::cfSingleFamily, {1}); }

}  // namespace

TEST_F(SingleFamilyEditorTest, CheckDataOrdersTheRowsByMonth) {
    TcfEdInc1Fm& fm = open(singleFamily());
    EXPECT_EQ(fm.windowTitle(), "Single-family Itemized Income");
    EXPECT_EQ(fm.gridObj()->GetDataRowCount(), 10);
    EXPECT_EQ(fm.Grid->horizontalHeaderItem(0)->text(), "Month #");
    EXPECT_EQ(fm.Grid->horizontalHeaderItem(1)->text(), "Rent $");
    EXPECT_EQ(fm.Grid->horizontalHeaderItem(2)->text(), "Vacancy %");
    EXPECT_EQ(fm.gridObj()->GetStr(0, 1), "1");
    int topic = 0;
    commonServices().upward.showHelpNum = [&topic](int t) { topic = t; };
    fm.HelpBtn->click();
    EXPECT_EQ(topic, 1337);

    // The rows are typed in the order 12, 6, 1, and row 3 repeats the month that row 1 held at
    // opening. Typing 12 into row 1 first leaves month 1 entered only once, so the check has no
    // duplicate to refuse.
    typeRow(1, "12", "1,700", "3");
    typeRow(2, "6", "1,600.456", "2.26");
    typeRow(3, "1", "1,500", "5");
    EXPECT_TRUE(fm.CheckDataBtnClick());
    const TSingleFamilyRows rows = fm.gridRows();
    // gridRows counts from 0 while the grid's data rows count from 1, so rows[0] is grid row 1.
    // After the sort it holds what was typed into row 3.
    EXPECT_EQ(rows[0], (TSingleFamilyRow{1, 1500, 5}));
    EXPECT_EQ(rows[1].month, 6);
    // The check also rounds: the rent 1,600.456 becomes 1600.46 and the vacancy 2.26 becomes 2.3.
    // The small tolerance allows for binary fractions.
    EXPECT_NEAR(rows[1].rent, 1600.46, 1e-9);
    EXPECT_NEAR(rows[1].vacancyPct, 2.3, 1e-9);
    EXPECT_EQ(rows[2], (TSingleFamilyRow{12, 1700, 3}));
    for (int i = 3; i < 10; ++i)
        EXPECT_EQ(rows[size_t(i)], TSingleFamilyRow{}) << i;
    EXPECT_TRUE(fm.dataChanged());

    fm.OKBtn->click();
    EXPECT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_EQ(prop().UnitMixRowSL.count(), 1);
    const TResMixRow line = resRowOf(prop(), 0);
    // OK turns the sorted rows into month slots: month 6 is slot 1 and month 12 is slot 2. The
    // rents sit in one unit mix line, while month number and vacancy are read from the property by
    // slot.
    EXPECT_EQ(line.rmMonthArr[1].rmRent, 1600.46);
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(prop(), 2), 12);
    EXPECT_EQ(GetUnitMixTotalVacancyPct(prop(), 2), 3);
    EXPECT_EQ(GetUnitMixMonthNumberFromProp(prop(), 3), 0);
}

TEST_F(SingleFamilyEditorTest, RefusedRowsChangeNothing) {
    struct Case {
        const char* name;
        std::vector<std::array<const char*, 3>> rows;  // from row 1
        QString message;
    };
    const Case cases[] = {
        {"months 6 and 12 only",
         {{"6", "1,000", ""}, {"12", "1,100", ""}},
         "There is no row for month 1.;;Add a row for month 1."},
        {"a rent without a month",
         {{"1", "1,000", ""}, {"", "1,100", ""}},
         "Row 2 has no month number.;;Fill in its month or clear the row."},
        {"a vacancy without a month",
         {{"1", "1,000", ""}, {"", "", "4"}},
         "Row 2 has no month number.;;Fill in its month or clear the row."},
        {"month 6 twice", {{"1", "900", ""}, {"6", "1,000", ""}, {"6", "1,050", ""}}, "Month 6 is entered twice."},
    };
    for (const Case& c : cases) {
        msgs().clear();
        TcfEdInc1Fm& fm = open(singleFamily());
        const TProperty entry = prop();
        // Row 1 opens with month 1 in it. The first case overwrites that with 6, which is how the
        // month 1 row goes missing.
        int r = 1;
        for (const auto& row : c.rows) {
            typeRow(r++, row[0], row[1], row[2]);
        }
        // Taken after typing, so it holds the values as the grid reads them back. Each refusal
        // below is compared with it to show that no row was sorted, rounded or cleared.
        const TSingleFamilyRows typed = fm.gridRows();
        EXPECT_FALSE(fm.CheckDataBtnClick()) << c.name;
        EXPECT_EQ(fm.gridRows(), typed) << c.name;
        EXPECT_FALSE(fm.OKBtnClick()) << c.name;
        EXPECT_TRUE(fm.isVisible()) << c.name;
        EXPECT_EQ(fm.gridRows(), typed) << c.name;
        EXPECT_TRUE(prop() == entry) << c.name;
        // The monthly/annual switch is refused too and keeps its choice.
        pick("Annual Numbers");
        EXPECT_EQ(fm.EdInc1MonthlyAnnualCombo->currentText(), "Monthly Numbers") << c.name;
        EXPECT_TRUE(prop() == entry) << c.name;
        // One message for each refusal so far: Check Data, OK and the switch. A path that skipped
        // the check, or ran it twice, would change the count.
        EXPECT_EQ(msgs().count(c.message), 3) << c.name;
        // So is saving after Cancel.
        msgs().answer(1);
        fm.CancelBtnClick();
        EXPECT_TRUE(fm.isVisible()) << c.name;
        EXPECT_EQ(msgs().count(c.message), 4) << c.name;
    }
}

TEST_F(SingleFamilyEditorTest, MonthlyAnnualSwitchConvertsRentsOnly) {
    TProperty p = singleFamily();
    p.IR.cfUnitMixMonthDataArr[1].mxMonthNum = 7;
    p.IR.cfUnitMixMonthDataArr[0].mxTotalVacancyPct = 4;
    p.IR.cfUnitMixMonthDataArr[1].mxTotalVacancyPct = 2.5;
    // Each pair is a slot and its rent: slot 0 is month 1 at 1500 and slot 1 is month 7 at 1550.
    p.UnitMixRowSL.add(resLine("", "", 0, 0, {{0, 1500}, {1, 1550}}));
    TcfEdInc1Fm& fm = open(p);
    EXPECT_EQ(fm.EdInc1MonthlyAnnualCombo->currentText(), "Monthly Numbers");
    EXPECT_EQ(fm.gridObj()->GetStr(1, 1), "$1,500.00");

    // Switching to annual multiplies the rents by 12, 1500 to 18,000 and 1550 to 18,600, and
    // writes them and the new mode into the property at once, without OK.
    pick("Annual Numbers");
    EXPECT_EQ(fm.gridObj()->GetStr(1, 1), "$18,000.00");
    EXPECT_EQ(resRowOf(prop(), 0).rmMonthArr[1].rmRent, 1550 * 12);
    EXPECT_EQ(prop().IR.cfUseResIncMonthYear, TcfUseMonthYear::cfUseYear);
    EXPECT_TRUE(fm.dataChanged());
    pick("Monthly Numbers");
    EXPECT_EQ(fm.gridObj()->GetStr(1, 1), "$1,500.00");
    // The way back has to restore the exact rents, and the vacancies of 4 and 2.5 must come
    // through both switches untouched, since a percentage does not depend on the period.
    EXPECT_EQ(resRowOf(prop(), 0).rmMonthArr[1].rmRent, 1550);
    EXPECT_EQ(GetUnitMixTotalVacancyPct(prop(), 0), 4);
    EXPECT_EQ(GetUnitMixTotalVacancyPct(prop(), 1), 2.5);
}

TEST_F(SingleFamilyEditorTest, CancelAndOkThroughExecute) {
    struct Case {
        const char* name;
        int answer;  // to "Data Changed"
        bool kept;
    };
    for (const Case& c : {Case{"discard after a switch", 2, false}, Case{"save after a switch", 1, true}}) {
        msgs().clear();
        TProperty p = singleFamily();
        p.UnitMixRowSL.add(resLine("", "", 0, 0, {{0, 1500}}));
        Bundle b(p);
        const TProperty entry = b.prop;
        // Registered before the editor is executed, because that call does not return until the
        // dialog closes. The answer is queued before the click on Cancel, which raises the
        // question while the click is still running.
        whenModalOfClass<TcfEdInc1Fm>([&c, this](TcfEdInc1Fm* fm) {
            QComboBox* combo = fm->EdInc1MonthlyAnnualCombo;
            fm->EdInc1MonthlyAnnualComboPopup();
            combo->setCurrentIndex(combo->findText("Annual Numbers"));
            emit combo->activated(combo->currentIndex());
            msgs().answer(c.answer);
            fm->CancelBtn->click();
        });
        // The result tells whether the data was kept. The switch has already changed the property
        // by then, so discarding has to put back the whole entry state, and saving leaves 1500 *
        // 12 = 18000.
        EXPECT_EQ(ExecuteItemizedIncomeEditor(b.ao, 0, 0, 800, 600), c.kept) << c.name;
        if (c.kept)
            EXPECT_EQ(resRowOf(b.prop, 0).rmMonthArr[0].rmRent, 18000) << c.name;
        else
            EXPECT_TRUE(b.prop == entry) << c.name;
        EXPECT_TRUE(msgs().unscripted().isEmpty()) << c.name;
    }

    // OK on an empty grid: month 1 in slot 0, no other month, one line of zero rents.
    TProperty p = singleFamily();
    // A leftover month in slot 3 shows that OK clears the slots the grid no longer names instead
    // of only writing the filled ones.
    p.IR.cfUnitMixMonthDataArr[3].mxMonthNum = 30;
    Bundle b(p);
    whenModalOfClass<TcfEdInc1Fm>([](TcfEdInc1Fm* fm) {
        // Blanks the month of all ten rows, including the 1 that row 1 opens with. An entirely
        // empty grid is accepted, unlike one with rows but no month 1.
        for (int r = 1; r <= 10; ++r)
            typeIntoCell(fm->Grid, 0, r, "");
        fm->OKBtn->click();
    });
    EXPECT_TRUE(ExecuteEdInc1(b.ao));
    EXPECT_EQ(b.prop.IR.cfUnitMixMonthDataArr[0].mxMonthNum, 1);
    for (int n = 1; n < MixSlotCount; ++n)
        EXPECT_EQ(b.prop.IR.cfUnitMixMonthDataArr[n].mxMonthNum, 0) << n;
    ASSERT_EQ(b.prop.UnitMixRowSL.count(), 1);
    for (int n = 0; n < MixSlotCount; ++n)
        EXPECT_EQ(resRowOf(b.prop, 0).rmMonthArr[n].rmRent, 0) << n;
}
