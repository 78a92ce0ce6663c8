// The "Other Property Data" dialog on real widgets (offscreen): the formats
// of the boxes, the three ratios from the price of the analysis type, the
// recompute on leaving a number box, OK and Cancel.
#include "entry/property/ed_other.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/entry/property/property_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Drives the dialog by simulated typing and clicks, and checks both what the boxes and ratio
// labels show and what the dialog's edited property holds. Tests either open() a dialog and press
// OK directly, or call ExecuteEdOther with a handler registered beforehand that acts on the modal
// window. The dialog lives in m_fm, so a second open() ends references to the first. Messages are
// recorded in msgs(), and an answer has to be queued before the click that raises the question.
class EdOtherTest : public PropertyDialogTest {
protected:
    // The dialog goes first, so that no widget outlives what the base class set up.
    void TearDown() override {
        m_fm.reset();
        PropertyDialogTest::TearDown();
    }
    // Loading comes before show(), so the first display already has the property's values. The new
    // dialog is constructed before the assignment destroys the old one; the returned reference is
    // good until the next open() or TearDown().
    TcfEdOtherFm& open(const TProperty& prop) {
        m_fm = std::make_unique<TcfEdOtherFm>();
        m_fm->loadProperty(prop);
        m_fm->show();
        return *m_fm;
    }
    QLineEdit* box(const char* name) const { return m_fm->box(QString::fromLatin1(name)); }
    // Joins price per unit, price per square foot and parking per unit in that order, so that one
    // comparison checks all three, as in "$20,833.33|$26.04|1.5".
    QString ratios() const {
        return m_fm->PricePerUnitLbl->text() + "|" + m_fm->PricePerSqFtLbl->text() + "|" +
               m_fm->ParkingPerUnitLbl->text();
    }
    // Units and area are left unset, so each test supplies its own divisors. The 18 parking spaces
    // give 1.5 per unit once 12 units are typed, and rounding is off so that cents show.
    static TProperty building(double price = 250000) {
        TProperty p;
        p.DR.prID1 = 4;
        p.DR.cfAnalType = TcfAnalType::cfPurchase;
        p.DR.cfPropType = TcfPropType::cfMultiFamily;
        p.DR.cfRoundDollars = false;
        p.DR.cfBuyerPrice = price;
        p.DR.cfParking = 18;
        return p;
    }

    std::unique_ptr<TcfEdOtherFm> m_fm;
};

// With no units and no area there is nothing to divide by, and the labels must show zero instead
// of an infinite or undefined figure.
TEST_F(EdOtherTest, NoUnitsAndNoAreaGiveZeroRatios) {
    for (bool rounding : {false, true}) {
        SCOPED_TRACE(rounding);
        TProperty prop = building();
        prop.DR.cfRoundDollars = rounding;
        open(prop);
        // Whole-dollar rounding changes the two money labels only; parking per unit keeps its one
        // decimal.
        EXPECT_EQ(ratios(), rounding ? "$0|$0|0.0" : "$0.00|$0.00|0.0");
        EXPECT_EQ(box("NumUnitsEdit")->text(), "");
        EXPECT_EQ(box("ParkingEdit")->text(), "18");
    }
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
}

// The purchase row works out as 250,000 / 12 = 20,833.33 per unit, 250,000 / 9,600 = 26.04 per
// square foot and 18 / 12 = 1.5 spaces per unit.
TEST_F(EdOtherTest, LeavingANumberBoxRecomputesTheRatiosFromThePriceOfTheType) {
    struct Case {
        const char* name;
        TcfAnalType type;
        // A pointer to member, so that each row fills just the price field that its analysis type
        // reads.
        double TcfDataRec::*priceField;
        double price;
        bool rounding;
        const char* afterUnits;  // after 12 units
        const char* afterArea;   // after 9,600 sq ft too
    } const cases[] = {
        {"Purchase", TcfAnalType::cfPurchase, &TcfDataRec::cfBuyerPrice, 250000, false, "$20,833.33|$0.00|1.5",
         "$20,833.33|$26.04|1.5"},
        {"PurchaseInWholeDollars", TcfAnalType::cfPurchase, &TcfDataRec::cfBuyerPrice, 250000, true, "$20,833|$0|1.5",
         "$20,833|$26|1.5"},
        {"PortfolioCurrentValue", TcfAnalType::cfPortfolio, &TcfDataRec::cfSellerCurrentValue, 300000, false,
         "$25,000.00|$0.00|1.5", "$25,000.00|$31.25|1.5"},
        {"DiscountMarketPrice", TcfAnalType::cfDiscount, &TcfDataRec::cfMarketPrice, 192000, false,
         "$16,000.00|$0.00|1.5", "$16,000.00|$20.00|1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The buyer price starts at 0, so a ratio taken from the wrong price field would show as
        // $0 in the portfolio and discount rows.
        TProperty prop = building(0);
        prop.DR.cfAnalType = c.type;
        prop.DR.*c.priceField = c.price;
        prop.DR.cfRoundDollars = c.rounding;
        TcfEdOtherFm& fm = open(prop);
        typeInto(box("NumUnitsEdit"), QStringLiteral("12"));
        // The area is still missing here, so the middle ratio stays zero while the other two
        // already follow the units.
        EXPECT_EQ(ratios(), c.afterUnits);
        typeInto(box("SqFtEdit"), QStringLiteral("9600"));
        EXPECT_EQ(box("SqFtEdit")->text(), "9,600");
        EXPECT_EQ(ratios(), c.afterArea);
        // The typed units are in the edited property as soon as the box is left, before OK is
        // pressed.
        EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfNumUnits, 12);
        EXPECT_TRUE(fm.dataChanged());
    }
}

TEST_F(EdOtherTest, TheBoxesShowAndStoreTheirFormats) {
    TProperty prop = building();
    prop.DR.cfZoning = QStringLiteral("R-4");
    TcfEdOtherFm& fm = open(prop);
    struct Case {
        const char* box;
        const char* typed;
        const char* shown;
        double TcfDataRec::*field;
        double stored;
    } const cases[] = {
        {"YearBuiltEdit", "1985", "1985", &TcfDataRec::cfYearBuilt, 1985},
        {"OccupancyEdit", "96.5", "96.5%", &TcfDataRec::cfOccupancy, 96.5},
        {"BuildingsEdit", "1234", "1,234", &TcfDataRec::cfBuildings, 1234},
        {"StoriesEdit", "3", "3", &TcfDataRec::cfStories, 3},
        {"GasMetersEdit", "0", "", &TcfDataRec::cfGasMeters, 0},
        {"ElectricMetersEdit", "12", "12", &TcfDataRec::cfElectricMeters, 12},
    };
    // Leaving a box rewrites its text: 1234 buildings gain a thousands separator but the year 1985
    // does not, the occupancy gains a percent sign, and a zero count shows as an empty box while 0
    // is stored.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        typeInto(box(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(box(c.box)->text(), c.shown);
        EXPECT_DOUBLE_EQ(fm.editedProp().DR.*c.field, c.stored);
    }
    EXPECT_EQ(box("ZoningEdit")->text(), "R-4");
    typeInto(box("RoofEdit"), QStringLiteral("Metal, 2019"));
    fm.OkBtnClick();
    ASSERT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_EQ(fm.editedProp().DR.cfRoof, "Metal, 2019");
    EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfOccupancy, 96.5);
    EXPECT_EQ(fm.editedProp().DR.cfZoning, "R-4");
}

// The box shows one unit and is locked, while the stored 3 stays in the edited property until OK
// replaces it with 1.
TEST_F(EdOtherTest, ASingleFamilyHomeShowsOneUnitAndStoresIt) {
    TProperty prop = building(240000);
    prop.DR.cfPropType = TcfPropType::cfSingleFamily;
    prop.DR.cfNumUnits = 3;  // as a damaged row may hold it
    TcfEdOtherFm& fm = open(prop);
    QLineEdit* units = box("NumUnitsEdit");
    EXPECT_EQ(units->text(), "1");
    EXPECT_FALSE(units->isEnabled());
    // 240,000 / 3 = 80,000; the one unit shown in the box would give 240,000.
    EXPECT_EQ(fm.PricePerUnitLbl->text(), "$80,000.00") << "the ratios use the stored units";
    fm.OkBtnClick();
    ASSERT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfNumUnits, 1);
}

TEST_F(EdOtherTest, CancelAfterTypingAsksAndSaveGivesTheTypedValues) {
    for (int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        msgs().clear();
        TProperty prop = building();
        // The answer and the handler below are both set up first, because ExecuteEdOther does not
        // return until the dialog has closed.
        msgs().answer(answer);
        whenModalOfClass<TcfEdOtherFm>([](TcfEdOtherFm* fm) {
            typeInto(fm->box(QStringLiteral("NumUnitsEdit")), QStringLiteral("12"));
            QLineEdit* year = fm->box(QStringLiteral("YearBuiltEdit"));
            // Unlike the units, the year is typed without leaving its box, so saving from Cancel
            // must also take a value still being edited.
            year->selectAll();
            typeText(year, QStringLiteral("1990"));  // still in the box
            fm->CancelBtn->click();
        });
        const bool ok = ExecuteEdOther(prop);
        EXPECT_TRUE(msgs().has("You clicked the \"Cancel\" button,;but you changed the data on this form."));
        EXPECT_EQ(ok, answer == 1);
        // Discarding leaves the caller's property at its zeros, including the units that the
        // dialog had already taken when their box was left.
        EXPECT_DOUBLE_EQ(prop.DR.cfNumUnits, answer == 1 ? 12 : 0);
        EXPECT_DOUBLE_EQ(prop.DR.cfYearBuilt, answer == 1 ? 1990 : 0);
    }
    // Untouched, Cancel asks nothing.
    msgs().clear();
    TProperty prop = building();
    whenModalOfClass<TcfEdOtherFm>([](TcfEdOtherFm* fm) { fm->CancelBtn->click(); });
    EXPECT_FALSE(ExecuteEdOther(prop));
    EXPECT_TRUE(msgs().messages().empty());
}

// "1e9" over 18 parking spaces: the "1" taken before the refused "e" goes
// too, the box shows 18 again, Cancel asks nothing and the count stays.
TEST_F(EdOtherTest, ARefusedCharacterLeavesTheParkingAsItWasAndCancelAsksNothing) {
    msgs().clear();
    TProperty prop = building();
    QString shown;
    whenModalOfClass<TcfEdOtherFm>([&](TcfEdOtherFm* fm) {
        QLineEdit* parking = fm->box(QStringLiteral("ParkingEdit"));
        parking->setFocus();
        parking->selectAll();
        typeText(parking, QStringLiteral("1e9"));
        // Pending events run first, so the text read next is what the box settles on after the
        // refusal.
        QApplication::processEvents();
        // Copied out here because the dialog can be reached only inside the handler.
        shown = parking->text();
        fm->CancelBtn->click();
    });
    EXPECT_FALSE(ExecuteEdOther(prop));
    EXPECT_EQ(shown, "18");
    // The message quotes the text up to and including the refused character, so the 9 typed after
    // it does not appear.
    EXPECT_EQ(msgs().texts(), QStringList{"\"1e\" can't be read as a number.;The value stays as it was."});
    EXPECT_DOUBLE_EQ(prop.DR.cfParking, 18);
}

// The occupancy is 100 less the first month's vacancy: shown with its own
// decimals (untouched it stays bit for bit), typed it sets the estimated
// vacancy, it can't pass 100 %, and itemized income has it from its unit mix.
TEST_F(EdOtherTest, TheOccupancyIsOneFigureWithTheVacancy) {
    // The two figures are set to agree, 100 - 7.25 = 92.75, as the test relies on them being one
    // figure.
    TProperty prop = building();
    prop.IR.cfEstVacancyPct = 7.25;
    prop.DR.cfOccupancy = 92.75;
    {
        TcfEdOtherFm& fm = open(prop);
        EXPECT_EQ(box("OccupancyEdit")->text(), "92.75%");
        EXPECT_TRUE(box("OccupancyEdit")->isEnabled());
        fm.OkBtnClick();
        ASSERT_EQ(fm.result(), QDialog::Accepted);
        // EXPECT_EQ compares exactly; EXPECT_DOUBLE_EQ would let a tiny rounding difference from
        // the text conversion pass.
        EXPECT_EQ(fm.editedProp().DR.cfOccupancy, 92.75);
        EXPECT_EQ(fm.editedProp().IR.cfEstVacancyPct, 7.25);
    }
    {
        // The first dialog edited its own copy, so this one starts again from 92.75.
        TcfEdOtherFm& fm = open(prop);
        msgs().clear();
        typeInto(box("OccupancyEdit"), QStringLiteral("150"));
        EXPECT_EQ(box("OccupancyEdit")->text(), "92.75%");
        EXPECT_TRUE(msgs().has("\"150\" is not possible here: the value must lie between 0.0% and 100.0%.;"
                               "The value stays as it was."));
        typeInto(box("OccupancyEdit"), QStringLiteral("90.5"));
        EXPECT_EQ(box("OccupancyEdit")->text(), "90.5%");
        fm.OkBtnClick();
        ASSERT_EQ(fm.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfOccupancy, 90.5);
        // 100 - 90.5 = 9.5, written to the income record although only the occupancy was typed.
        EXPECT_DOUBLE_EQ(fm.editedProp().IR.cfEstVacancyPct, 9.5);
    }
    prop.IR.cfUseItemizedIncome = true;
    open(prop);
    EXPECT_FALSE(box("OccupancyEdit")->isEnabled());
}

// Every number box refuses one value past each end of what a building can
// have (5,000,000,000,000 buildings among them), where it is typed: the box
// shows the stored value, the message names the range, nothing is stored.
TEST_F(EdOtherTest, EveryNumberBoxRefusesAValuePastEachEnd) {
    TProperty prop = building();
    prop.DR.cfYearBuilt = 1985;
    prop.DR.cfBuildings = 2;
    prop.DR.cfNumUnits = 12;
    prop.DR.cfSqFt = 9600;
    struct Case {
        const char* box;
        const char* typed;
        const char* low;
        const char* high;
    } const cases[] = {
        {"YearBuiltEdit", "2201", "0", "2200"},
        {"BuildingsEdit", "5000000000000", "0", "10,000"},
        {"BuildingsEdit", "-1", "0", "10,000"},
        {"StoriesEdit", "10001", "0", "10,000"},
        {"NumUnitsEdit", "10001", "0", "10,000"},
        {"SqFtEdit", "100000001", "0", "100,000,000"},
        {"ParkingEdit", "10001", "0", "10,000"},
        {"GasMetersEdit", "-3", "0", "10,000"},
        {"ElectricMetersEdit", "10001", "0", "10,000"},
        {"OccupancyEdit", "-1", "0.0%", "100.0%"},
    };
    // One dialog serves all rows, because each refusal puts the box back and so leaves the next
    // row the same starting values.
    TcfEdOtherFm& fm = open(prop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Read from the box, since some rows start with a figure and others, such as the stories,
        // have none stored.
        const QString before = box(c.box)->text();
        msgs().clear();
        typeInto(box(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(box(c.box)->text(), before);
        EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("\"%1\" is not possible here: the value must lie between "
                                                             "%2 and %3.;The value stays as it was.")
                                                  .arg(c.typed, c.low, c.high)});
    }
    // The ends are taken.
    msgs().clear();
    // The limits themselves are valid, so 10,000 buildings and the year 2200 raise no message.
    typeInto(box("BuildingsEdit"), QStringLiteral("10000"));
    typeInto(box("YearBuiltEdit"), QStringLiteral("2200"));
    EXPECT_TRUE(msgs().messages().empty()) << msgs().texts().join('|').toStdString();
    fm.OkBtnClick();
    ASSERT_EQ(fm.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfBuildings, 10000);
    EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfYearBuilt, 2200);
    // Units and area each refused a value above, and OK still stores the figures they were loaded
    // with.
    EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfNumUnits, 12);
    EXPECT_DOUBLE_EQ(fm.editedProp().DR.cfSqFt, 9600);
}

}  // namespace
