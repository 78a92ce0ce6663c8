// The Financing page: its lines worked out headless from real projections,
// then the page on the program's own main window offscreen (the mortgage
// tabs, the type pages, the price panel, the cash purchase, the owner's
// loans), driven by key events where a user types.
#include "analysis/pages/financing_page.h"
#include "analysis/pages/financing_page_fill.h"

#include "analysis/pages/page_dispatch.h"
#include "app/wiring/main_window_entry.h"
#include "common/program_records.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/time/dates.h"
#include "common/ui/form_helpers.h"
#include "entry/change_bodies.h"
#include "entry/edit_session.h"
#include "entry/page_movers.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"
#include "model/result_arrays.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/model/reference_properties.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using T = TcfMtgType;

// A line of MtgDisplayLines by its key.
const TMtgDisplayLine& lineOf(const std::vector<TMtgDisplayLine>& lines, const char* key) {
    // A linear search that returns a reference into the caller's vector. Passing a temporary
    // vector works as long as the result is used within the same full expression, as the financed
    // closing costs check does.
    for (const TMtgDisplayLine& l : lines)
        if (l.key == QLatin1String(key))
            return l;
    // Static, because a reference to it is returned. A key that is not found gives this default
    // line, so the calling check fails on a text mismatch instead of reading past the vector.
    static const TMtgDisplayLine none;
    return none;
}

// Money as the reference properties show it (their rounding is on).
QString rounded(double x) {
    // The scope object holds the rounding on while the text is built, so the expected text is
    // formatted in whole dollars whatever the setting was before the call.
    RoundDollarsScope rounding(true);
    return stcfDTMNb(x);
}

// Keys of the visible lines, in the order the vector holds them. A hidden line stays in the vector
// with visible off, so its absence here doesn't mean that its key is missing there.
QStringList shownKeys(const std::vector<TMtgDisplayLine>& lines) {
    QStringList keys;
    for (const TMtgDisplayLine& l : lines)
        if (l.visible)
            keys << l.key;
    return keys;
}

// Works without a window: a test changes b.prop, runs project, then reads the display lines or the
// page fill. The projection is not rerun by itself, so a later change to b.prop reaches the arrays
// in b.ar after another call of project.
class FinancingFillTest : public PageTest {
protected:
    // The property's projection, as the page routine runs it.
    void project(PropBundle& b) { CalcAO(b.ao); }
};

// Runs one table of loan types through the projection and compares which lines are visible, then
// which month the debt-service line takes its amount from. That month is the first one after the
// interest-only months, so 24 gives month 25 and 36 gives month 37.
TEST_F(FinancingFillTest, EachLoanTypeShowsItsLinesWithTheMonthsOfItsOwnSchedule) {
    struct Case {
        T type;
        int ioMonths, fixedYears;
        QStringList shown;
        const char* debtCaption;  // "" when the debt-service line is hidden
        int debtMonth;            // the month whose debt service it shows
    };
    // The lines shared by the fixed types, the fully amortized ARM and the interest-only-first
    // interim ARM. The option ARM and the fixed-first interim ARM spell out their own lists
    // because they show other rate lines in place of InterestRate.
    const QStringList common = {"DownPmt", "ClosingCosts", "Points", "LoanAmount", "LTV", "InterestRate", "AmortPeriod", "Term"};
    const Case cases[] = {
        {T::FixedFullyAmortized, 0, 0, common + QStringList{"DebtSvc"}, "Monthly Debt Service", 1},
        {T::FixedInterestOnly, 0, 0, common + QStringList{"DebtSvc"}, "Monthly Debt Service", 1},
        // A stored 0 reads as one interest-only month: month 2 amortizes.
        {T::FixedInterestOnlyFirst, 0, 0, common + QStringList{"MonthlyInterest", "DebtSvc"},
         "Monthly Debt Service at Month 2", 2},
        {T::FixedInterestOnlyFirst, 24, 0, common + QStringList{"MonthlyInterest", "DebtSvc"},
         "Monthly Debt Service at Month 25", 25},
        {T::ArmFullyAmortized, 0, 0, common, "", 0},
        {T::OptionArmMinPayment, 0, 0,
         QStringList{"DownPmt", "ClosingCosts", "Points", "LoanAmount", "LTV", "PmtStartRate", "PmtChangeCap",
                     "FullyIndexedRate", "LifetimeCap", "RecastPeriod", "NegAmortCap", "AmortPeriod", "Term"},
         "", 0},
        {T::InterimArmFixedFirst, 0, 5,
         QStringList{"DownPmt", "ClosingCosts", "Points", "LoanAmount", "LTV", "FixedRatePeriod", "InitialFixedRate",
                     "EstimatedRate", "AmortPeriod", "Term", "BOY1Interest", "PI"},
         "", 0},
        {T::InterimArmInterestOnlyFirst, 36, 0,
         common + QStringList{"IOMonths", "FullyIndexedRate", "ForecastRate", "MonthlyInterest", "DebtSvc"},
         "Monthly Debt Service at Month 37", 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(GetMtgTypeStr(c.type).toStdString() + " io " + std::to_string(c.ioMonths));
        // A fresh bundle for each case, so the type, months and rates of one case can't leak into
        // the next.
        PropBundle b(purchaseFixture());
        // Loans are counted from 1 in this array: element 1 is the first mortgage, element 2 the
        // second.
        TMortgage& m = b.prop.DR.cfMtgArr[1];
        m.MtgType = c.type;
        m.MtgInterestOnlyMonths = c.ioMonths;
        m.MtgArmFixedYears = c.fixedYears;
        // The ARM figures are set for the fixed types too. That does no harm to the comparison,
        // since it looks at which keys are visible and at a debt service read from the same
        // projection.
        m.MtgArmFixedYearsRate = 5.5;
        m.MtgArmIndex = 4;
        m.MtgArmMargin = 2.5;
        project(b);
        const auto lines = MtgDisplayLines(c.type, 1, b.prop.DR, *b.ar);
        QStringList expected = c.shown;
        QStringList got = shownKeys(lines);
        // Both lists are sorted, so the check covers which lines are shown and not their order. A
        // key shown twice would still fail, and joining the lists lets a failure print both in
        // full.
        expected.sort();
        got.sort();
        EXPECT_EQ(got.join(",").toStdString(), expected.join(",").toStdString());
        // An empty caption has the terminating zero as its first character, so the types without a
        // debt-service line skip these two checks. Their missing line is already covered by the
        // key comparison.
        if (*c.debtCaption) {
            EXPECT_EQ(lineOf(lines, "DebtSvc").caption.toStdString(), c.debtCaption);
            // The expected amount comes from the projection's own month array. This proves that
            // the right month is picked and formatted, not that the payment itself is right; the
            // reference purchase test pins a payment to a fixed number.
            EXPECT_EQ(lineOf(lines, "DebtSvc").value, rounded(b.ar->MMArr[1].MtgDebtSvcArrMonth[c.debtMonth]));
        }
        // It matters most for the stored 0, which is displayed as one interest-only month: that
        // reading must stay in the display and not turn the property's 0 into a 1.
        EXPECT_EQ(b.prop.DR.cfMtgArr[1].MtgInterestOnlyMonths, c.ioMonths);  // nothing written back
    }
}

// The figures can be checked by hand: 20 % of 200,000 is 40,000, which leaves a loan of 160,000 or
// 80 % of the price, and closing costs of 3,000 are 1.5 % of the price.
TEST_F(FinancingFillTest, TheLineValuesOfTheReferencePurchase) {
    PropBundle b(purchaseFixture());  // 200,000, 20 % down, closing 3,000, 6 % 30/30, rounding on
    project(b);
    const auto lines = MtgDisplayLines(T::FixedFullyAmortized, 1, b.prop.DR, *b.ar);
    EXPECT_EQ(lineOf(lines, "DownPmt").value.toStdString(), "20.00%  $40,000");
    EXPECT_EQ(lineOf(lines, "ClosingCosts").value.toStdString(), "1.50%  $3,000");
    EXPECT_EQ(lineOf(lines, "LoanAmount").value.toStdString(), "$160,000");
    EXPECT_EQ(lineOf(lines, "LTV").value.toStdString(), "80.00%");
    EXPECT_EQ(lineOf(lines, "InterestRate").value.toStdString(), "6.000%");
    EXPECT_EQ(lineOf(lines, "AmortPeriod").value.toStdString(), "30.0");
    // At 0.5 % a month over 360 payments the exact amount is about 959.28, shown as $959 because
    // the property rounds to dollars.
    EXPECT_EQ(lineOf(lines, "DebtSvc").value.toStdString(), "$959");  // 160,000 at 6 % over 360 months
    EXPECT_EQ(lineOf(lines, "DebtSvc").designText.toStdString(), "Monthly Debt Service");

    // Financed closing costs are marked; an interest-only loan has no amortization.
    b.prop.DR.cfMtgArr[1].MtgClosingCostsInclude = true;
    // The projection is not run again after the flag is set, so the mark has to come from the
    // property itself. The temporary vector lives until the end of this statement, which keeps the
    // reference from lineOf valid.
    EXPECT_TRUE(lineOf(MtgDisplayLines(T::FixedFullyAmortized, 1, b.prop.DR, *b.ar), "ClosingCosts")
                    .value.endsWith(QLatin1String(" (Financed)")));
    // The type is passed as an argument while the stored loan type stays as it was, so the N/A
    // must follow from the argument.
    EXPECT_EQ(lineOf(MtgDisplayLines(T::FixedInterestOnly, 1, b.prop.DR, *b.ar), "AmortPeriod").value.toStdString(),
              "N/A");
    const auto accrue = MtgDisplayLines(T::FixedInterestToAccrue, 1, b.prop.DR, *b.ar);
    EXPECT_EQ(lineOf(accrue, "DebtSvc").value.toStdString(), "N/A");
    EXPECT_EQ(lineOf(accrue, "AmortPeriod").value.toStdString(), "N/A");
}

// Five fixed years are 60 payments, so the first payment at the new rate is month 61, at the
// beginning of year 6. The estimated rate is index plus margin, 4 + 3 = 7 %, against the initial 5
// %.
TEST_F(FinancingFillTest, TheInterimArmShowsTheFirstPaymentAfterItsFixedYears) {
    PropBundle b(purchaseFixture());
    TMortgage& m = b.prop.DR.cfMtgArr[1];
    m.MtgType = T::InterimArmFixedFirst;
    m.MtgArmFixedYears = 5;
    m.MtgArmFixedYearsRate = 5;
    m.MtgArmIndex = 4;
    m.MtgArmMargin = 3;
    project(b);
    const auto lines = MtgDisplayLines(T::InterimArmFixedFirst, 1, b.prop.DR, *b.ar);
    EXPECT_EQ(lineOf(lines, "PI").caption.toStdString(), "Monthly P&I BOY 6 $");
    EXPECT_EQ(lineOf(lines, "PI").value, rounded(b.ar->MMArr[1].MtgDebtSvcArrMonth[61]));
    // Guards the check above: if months 60 and 61 held the same payment, a display that was one
    // month off would go unnoticed.
    EXPECT_NE(b.ar->MMArr[1].MtgDebtSvcArrMonth[61], b.ar->MMArr[1].MtgDebtSvcArrMonth[60]);
    EXPECT_EQ(lineOf(lines, "FixedRatePeriod").value.toStdString(), "5");
    EXPECT_EQ(lineOf(lines, "InitialFixedRate").value.toStdString(), "5.000%");
    EXPECT_EQ(lineOf(lines, "EstimatedRate").caption.toStdString(), "BOY 6 Estimated Rate");
    EXPECT_EQ(lineOf(lines, "EstimatedRate").value.toStdString(), "7.000%");
}

// The first loan is offered ten types and the second five, all fixed apart from No Loan. The page
// fill has to hand the shorter list to the combo of the type page it selects.
TEST_F(FinancingFillTest, CombosOfferTheAdjustableTypesOnlyForTheFirstLoan) {
    EXPECT_EQ(BuyerMtgTypeItems(1).size(), 10);
    EXPECT_EQ(BuyerMtgTypeItems(2), (QStringList{"No Loan", "Fixed, Fully Amortized", "Fixed, Interest-only",
                                                 GetMtgTypeStr(T::FixedInterestOnlyFirst),
                                                 GetMtgTypeStr(T::FixedInterestToAccrue)}));
    // These types exist in the enumeration but are not offered even for the first loan, which has
    // the longer list.
    for (T never : {T::ArmHeloc, T::ArmMTA, T::FixedInterestOnlyVariable, T::HardMoney})
        EXPECT_FALSE(BuyerMtgTypeItems(1).contains(GetMtgTypeStr(never)));

    PropBundle b(purchaseFixture());
    project(b);
    TFinancingPageInputs in;
    // The tab index counts from 0 and the loan number from 1, so tab 1 means loan 2.
    in.buyerMtgTab = 1;
    const TFinancingPageFill f = FinancingPageFill(b.prop, *b.ar, in);
    EXPECT_EQ(f.mtgNum, 2);
    EXPECT_EQ(f.buyerTypePage, 10);  // No Loan
    // The combo's name ends in the number of its type page. With page 10 selected, Combo10 gets
    // its items and Combo9 gets no entry in the fill.
    EXPECT_FALSE(f.fill.comboItems.contains(QStringLiteral("BuyerMtgTypeCombo9")));
    EXPECT_EQ(f.fill.comboItems.value(QStringLiteral("BuyerMtgTypeCombo10")).size(), 5);
}

// An unsupported type ends up as a text in the fill's error list and yields no visible loan lines.
// The price and the down payment total must still be filled, so one bad loan doesn't blank the
// page.
TEST_F(FinancingFillTest, TypesWithoutADisplayAreReportedAndThePageGoesOn) {
    PropBundle b(purchaseFixture());
    b.prop.DR.cfMtgArr[1].MtgType = T::ArmHeloc;
    project(b);
    msgs().clear();
    const TFinancingPageFill f = FinancingPageFill(b.prop, *b.ar, TFinancingPageInputs{});
    EXPECT_EQ(f.errors, QStringList{"ShowBuyerMtg, invalid MtgType"});
    EXPECT_TRUE(shownKeys(MtgDisplayLines(T::ArmHeloc, 1, b.prop.DR, *b.ar)).isEmpty());
    // The rest of the page is there.
    EXPECT_EQ(f.fill.text(QStringLiteral("FinPriceLbl1")).toStdString(), "$200,000");
    EXPECT_TRUE(f.fill.text(QStringLiteral("BuyerDownPmtTotalLbl")).startsWith(QLatin1Char('$')));
}

TEST_F(FinancingFillTest, TheInvestmentCaptionCountsTwoLoansWithADownPayment) {
    PropBundle b(purchaseFixture());
    // fixedLoan sets up the loan in place and returns a reference to it, so this down payment is
    // written straight into b.prop.
    TMortgage& m2 = fixedLoan(b.prop.DR, 2, 7, 15);
    m2.MtgDownPmtPct = 10;
    project(b);
    // Captures by reference and fills the page anew on each call, so the second call sees the down
    // payment set to 0. A missing caption becomes an empty string and fails the comparison instead
    // of throwing.
    const auto caption = [&] {
        return FinancingPageFill(b.prop, *b.ar, TFinancingPageInputs{})
            .fill.lookOf(QStringLiteral("InitialInvestmentLbl"))
            .caption.value_or(QString())
            .toStdString();
    };
    EXPECT_EQ(caption(), " Initial Investment (2 Mtgs)");
    b.prop.DR.cfMtgArr[2].MtgDownPmtPct = 0;
    // The second loan still has its type here; with no down payment of its own it is not counted.
    // The projection was not rerun, so the caption follows the property's percentage.
    EXPECT_EQ(caption(), " Initial Investment ");
}

TEST_F(FinancingFillTest, TheOwnersOriginalAmountsFollowTheRounding) {
    PropBundle b(purchaseFixture());
    // An alias into the bundle, not a copy: the changes below are what project and the page fill
    // see, including the rounding switched off later.
    TcfDataRec& dr = b.prop.DR;
    // This analysis type selects the owner's side of the page, which is why the fill reports buyer
    // as false and picks tab 1.
    dr.cfAnalType = TcfAnalType::cfPortfolio;
    dr.cfRoundDollars = true;
    dr.cfSellerPrice = 180000;
    dr.cfSellerCurrentValue = 210000;
    dr.cfSellerPurchaseDate = tdEncodeDateSafe(2020, 3, 9);
    TMortgage& m = dr.cfMtgArr[1];
    m.MtgDownPmtDollar = 36000;
    m.MtgClosingCostsDollar = 2500;
    m.MtgPointsDollar = 1234;
    m.MtgSellerLoanBalance = 140000;
    project(b);
    const TFinancingPageFill f = FinancingPageFill(b.prop, *b.ar, TFinancingPageInputs{});
    EXPECT_FALSE(f.buyer);
    EXPECT_EQ(f.fill.tabIndex.value(QStringLiteral("FinancingTabControl")), 1);
    // A whole-dollar property shows no cents, like the total they add up to.
    EXPECT_EQ(f.fill.text(QStringLiteral("SellerDownPmtTotalLbl")).toStdString(), "$36,000");
    EXPECT_EQ(f.fill.text(QStringLiteral("SellerClosingCostsTotalLbl")).toStdString(), "$2,500");
    EXPECT_EQ(f.fill.text(QStringLiteral("SellerPointsTotalLbl")).toStdString(), "$1,234");
    // The other owner amounts follow the rounding.
    EXPECT_EQ(f.fill.text(QStringLiteral("SellerMtgClosingCostsLbl")).toStdString(), "$2,500");
    EXPECT_EQ(f.fill.text(QStringLiteral("FinPriceLbl3")).toStdString(), "Mar 9, 2020");
    EXPECT_EQ(f.fill.text(QStringLiteral("SellerMtgRefinancedLbl")).toStdString(), "No");
    // The loan amount is the owner's stored balance of 140,000, not the 160,000 that follows from
    // the purchase price and down payment percentage.
    EXPECT_EQ(f.fill.text(QStringLiteral("SellerMtgLoanAmountLbl")).toStdString(), "$140,000");
    EXPECT_EQ(f.fill.text(QStringLiteral("SellerMtgTermLbl")).toStdString(), "30.0 Years");
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.join("\n").toStdString();

    // Without the rounding, cents.
    dr.cfRoundDollars = false;
    // Nothing but the rounding flag has changed since the first fill, so the cents that now appear
    // are due to it alone.
    project(b);
    const TFinancingPageFill cents = FinancingPageFill(b.prop, *b.ar, TFinancingPageInputs{});
    EXPECT_EQ(cents.fill.text(QStringLiteral("SellerDownPmtTotalLbl")).toStdString(), "$36,000.00");
    EXPECT_EQ(cents.fill.text(QStringLiteral("SellerPointsTotalLbl")).toStdString(), "$1,234.00");
}

// The refinance date is stored from the start but ignored until the loan is marked as refinanced.
// The mark belongs to one loan: loan 1 keeps the purchase date after loan 2 is marked. No
// projection is needed.
TEST_F(FinancingFillTest, AnOwnersLoanDateIsItsRefinanceDateOrThePurchaseDate) {
    TcfDataRec dr;
    dr.cfSellerPurchaseDate = tdEncodeDateSafe(2019, 5, 1);
    dr.cfMtgArr[2].MtgSellerRefiLoanDate = tdEncodeDateSafe(2022, 8, 15);
    EXPECT_EQ(GetSellerMtgLoanDate(2, dr), tdEncodeDateSafe(2019, 5, 1));
    dr.cfMtgArr[2].MtgSellerRefinanced = true;
    EXPECT_EQ(GetSellerMtgLoanDate(2, dr), tdEncodeDateSafe(2022, 8, 15));
    EXPECT_EQ(GetSellerMtgLoanDate(1, dr), tdEncodeDateSafe(2019, 5, 1));
}

// --- the page on the main window ---------------------------------------------------

class FinancingPageTest : public MainWindowPageTest {
protected:
    // The base class must run first, since fm is used right after it. The window gets a fixed size
    // and is shown, then the Financing page is brought to the front so that its controls count as
    // visible.
    void SetUp() override {
        MainWindowPageTest::SetUp();
        fm->resize(830, 662);
        fm->show();
        select("BtnNotebook", 0);
        select("DataEntryTabControl", 1);
    }
    // Puts the property into the window's own FProp and fills the page from it. The pending events
    // are run before returning, so layout changes have taken effect when a test reads positions or
    // grabs an image.
    void showProperty(const TProperty& p) {
        fm->FProp->Assign(p);
        ShowFinancingTab();
        QApplication::processEvents();
    }
    template <class W = QWidget>
    W* ctrl(const char* name) {
        // A missing control is recorded as a failure but the test goes on with a null pointer. The
        // text and shown helpers check for that; a caller that dereferences the result directly
        // relies on the control being there.
        auto* w = fm->ctrl<W>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QString text(const char* name) {
        auto* l = ctrl<QLabel>(name);
        return l ? l->text() : QString();
    }
    bool shown(const char* name) {
        QWidget* w = ctrl(name);
        // Asks whether the control would be visible with the window shown, so it is also false
        // when a parent is hidden, such as a tab page that is not the current one.
        return w && w->isVisibleTo(fm.get());
    }
    int yOnTab(const char* name) {
        QWidget* w = ctrl(name);
        // Positions are mapped to the common tab, so controls with different parents can be
        // compared and a move of a parent panel shows up too.
        return w->mapTo(ctrl("BuyerFinTab"), QPoint(0, 0)).y();
    }
    void selectMtgTab(int index) {
        QTabBar* bar = ctrl<QTabWidget>("BuyerMtgTabControl")->tabBar();
        // Clicks the tab itself instead of setting the index, so the page reacts along the same
        // path as for a user.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    static QString pngPath(const char* name) {
        const QString dir = QStringLiteral(QA_BINARY_DIR "/test_output");
        QDir().mkpath(dir);
        return dir + QLatin1Char('/') + QLatin1String(name);
    }
};

TEST_F(FinancingPageTest, EveryBoxTheMoversReadIsOnThePage) {
    QWidget* tab = ctrl("BuyerFinTab");
    const PageTexts texts = FillPageTexts(TProperty(), 1);
    QStringList keys = texts.texts.keys() + texts.checked.keys() + texts.grids.keys();
    // Without this an empty key list would let the loop below pass without checking anything.
    EXPECT_FALSE(keys.isEmpty());
    for (const QString& key : keys) {
        QWidget* w = fm->ctrl<QWidget>(key);
        EXPECT_TRUE(w && tab->isAncestorOf(w)) << key.toStdString();
    }
    for (const char* name : {"BuyerMtgTypeCombo0", "BuyerMtgTypeCombo11", "EditBuyerMtgBtn1", "EditBuyerMtgBtn2",
                             "BuyerClosingCostsDollarEdit", "Buyer100PctDownCB", "Seller100PctDownCB",
                             "FinSellerPurchaseDatePanel", "FinSellerDownPmtPanel", "EditSellerMtgBtn",
                             "SellerMtgLbl", "InitialInvestmentLbl", "BuyerOtherCostsDlg", "SellerInitOthercostsDlg"})
        EXPECT_TRUE(tab->isAncestorOf(ctrl(name))) << name;
}

TEST_F(FinancingPageTest, ASecondMortgageWithoutALoanIsStruckThroughAndHasNoEditButton) {
    showProperty(purchaseFixture());
    QTabWidget* tabs = ctrl<QTabWidget>("BuyerMtgTabControl");
    QTabBar* bar = tabs->tabBar();
    // The tab's look is kept in dynamic properties of the tab bar, with the tab index at the end
    // of the name. A property that was not set reads as false.
    EXPECT_FALSE(bar->property("qaTabItalic0").toBool());
    EXPECT_TRUE(bar->property("qaTabItalic1").toBool());
    EXPECT_TRUE(bar->property("qaTabStruck1").toBool());
    EXPECT_EQ(bar->tabText(1), QStringLiteral("2nd Mortgage"));
    // The struck tab is drawn so: the same tab with a loan paints differently.
    const QImage struck = bar->grab(bar->tabRect(1)).toImage();
    EXPECT_TRUE(shown("EditBuyerMtgBtn1"));
    EXPECT_EQ(ctrl<QComboBox>("BuyerMtgTypeCombo0")->count(), 10);
    EXPECT_EQ(text("BuyerMtgLoanAmountLbl").toStdString(), "$160,000");

    selectMtgTab(1);
    // An assert, because the checks that follow describe the second mortgage and would mean
    // nothing on the first tab.
    ASSERT_EQ(tabs->currentIndex(), 1);
    QTabWidget* types = ctrl<QTabWidget>("BuyerMtgTypeTabControl");
    EXPECT_EQ(types->currentIndex(), 10);
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(types));
    EXPECT_FALSE(shown("EditBuyerMtgBtn1"));
    EXPECT_FALSE(shown("EditBuyerMtgBtn2"));
    EXPECT_FALSE(shown("BuyerMtgLinesPanel"));
    QComboBox* combo = ctrl<QComboBox>("BuyerMtgTypeCombo10");
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->maxVisibleItems(), 5);
    EXPECT_EQ(combo->currentText().toStdString(), "No Loan");

    TProperty two = purchaseFixture();
    // The second loan now has a type, while the second tab is still selected from before; the page
    // has to keep that selection when it is filled again.
    fixedLoan(two.DR, 2, 7, 15).MtgDownPmtPct = 5;
    showProperty(two);
    EXPECT_FALSE(bar->property("qaTabStruck1").toBool());
    EXPECT_NE(bar->grab(bar->tabRect(1)).toImage(), struck);
    EXPECT_EQ(types->currentIndex(), 0);
    EXPECT_TRUE(shown("EditBuyerMtgBtn1"));
    EXPECT_TRUE(shown("EditBuyerMtgBtn2"));
    // The same combo offered ten types for the first loan above. Five here show that the list was
    // replaced for the second loan.
    EXPECT_EQ(ctrl<QComboBox>("BuyerMtgTypeCombo0")->count(), 5);
    EXPECT_EQ(text("InitialInvestmentLbl").toStdString(), " Initial Investment (2 Mtgs)");
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
    EXPECT_TRUE(fm->grab().save(pngPath("financing_page_second_loan.png")));
}

TEST_F(FinancingPageTest, APurchaseShowsOnePriceLineAndThePanelsBelowMoveUp) {
    TProperty discount = purchaseFixture();
    discount.DR.cfAnalType = TcfAnalType::cfDiscount;
    discount.DR.cfAcquirePrice = 180000;
    discount.DR.cfMarketPrice = 200000;
    showProperty(discount);
    QWidget* panel = ctrl("FinancingBuyerPricePanel");
    // The measurements are taken with both price lines showing. The purchase further down must
    // come out shorter and higher by exactly one line.
    const int designHeight = panel->height();
    const int investY = yOnTab("BuyerInitInvestmentPanel");
    const int tabsY = yOnTab("BuyerMtgTabControl");
    EXPECT_EQ(text("FinPriceDescLbl1").toStdString(), "Discounted Price");
    EXPECT_EQ(text("FinPriceLbl1").toStdString(), "$180,000");
    EXPECT_EQ(text("FinPriceLbl2").toStdString(), "$200,000");
    EXPECT_TRUE(shown("FinPriceLbl2"));
    EXPECT_EQ(fmTag(ctrl("FinPriceDescLbl1")), 673);

    showProperty(purchaseFixture());
    // The height given up is 1.4 times the label's size hint, rounded to the nearest pixel: a hint
    // of 17 gives 23.8 and so 24. Taking it from the label keeps the test independent of the font.
    const int line = int(1.4 * ctrl("FinPriceDescLbl2")->sizeHint().height() + 0.5);
    EXPECT_EQ(text("FinPriceDescLbl1").toStdString(), "Purchase Price");
    EXPECT_EQ(text("FinPriceLbl1").toStdString(), "$200,000");
    EXPECT_FALSE(shown("FinPriceLbl2"));
    EXPECT_EQ(fmTag(ctrl("FinPriceDescLbl1")), 494);
    EXPECT_EQ(panel->height(), designHeight - line);
    EXPECT_EQ(yOnTab("BuyerInitInvestmentPanel"), investY - line);
    EXPECT_EQ(yOnTab("BuyerMtgTabControl"), tabsY - line);

    // Going back must restore the first measurements exactly. A layout that subtracted a line at
    // each fill without adding it back would fail here.
    showProperty(discount);
    EXPECT_EQ(panel->height(), designHeight);
    EXPECT_EQ(yOnTab("BuyerInitInvestmentPanel"), investY);
    EXPECT_TRUE(fm->grab().save(pngPath("financing_page_discount.png")));
}

TEST_F(FinancingPageTest, ACashPurchaseShowsTheClosingCostsBoxAndStoresOnlyWhatIsTyped) {
    TProperty cash = purchaseFixture();
    cash.DR.cf100PctDown = true;
    cash.DR.cfMtgArr[1].MtgClosingCostsDollar = 2750;
    showProperty(cash);
    EditSession& s = mainWindowEntry()->session();
    s.ClearPropChanged();
    QLineEdit* box = ctrl<QLineEdit>("BuyerClosingCostsDollarEdit");
    EXPECT_TRUE(shown("BuyerClosingCostsDollarEdit"));
    EXPECT_EQ(box->text().toStdString(), "$2,750");
    for (const char* hidden : {"BuyerMtgTabControl", "BuyerClosingCostsTotalLbl", "BuyerPointsTotalLbl",
                               "BuyerPMIUpFrontTotalLbl"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_TRUE(ctrl<QCheckBox>("Buyer100PctDownCB")->isChecked());
    EXPECT_FALSE(s.IsPropChanged());  // filling the page changes nothing
    EXPECT_TRUE(fm->grab().save(pngPath("financing_page_cash.png")));

    // Passing through the box stores nothing; typing stores the amount.
    fm->FProp->DR.cfMtgArr[1].MtgClosingCostsDollar = 2750.4;
    // The stored 2750.4 differs from the 2,750 in the box. If leaving the box wrote its text back,
    // the fraction would be lost, so the unchanged value shows that an untouched box stores
    // nothing.
    box->setFocus();
    ctrl("FocusEdit")->setFocus();
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfMtgArr[1].MtgClosingCostsDollar, 2750.4);
    box->setFocus();
    // With the old text selected, the typed digits replace it instead of being added to it. The
    // change is flagged while typing; the amount is checked after the focus has left the box.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3100"));
    EXPECT_TRUE(s.IsPropChanged());
    ctrl("FocusEdit")->setFocus();
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfMtgArr[1].MtgClosingCostsDollar, 3100);

    showProperty(purchaseFixture());
    EXPECT_FALSE(shown("BuyerClosingCostsDollarEdit"));
    EXPECT_TRUE(shown("BuyerMtgTabControl"));
    EXPECT_TRUE(shown("BuyerClosingCostsTotalLbl"));
    EXPECT_FALSE(ctrl<QCheckBox>("Buyer100PctDownCB")->isChecked());
}

TEST_F(FinancingPageTest, TheOwnersControlsFollowTheOwnerMortgageTab) {
    TProperty owner = purchaseFixture();
    owner.DR.cfAnalType = TcfAnalType::cfPortfolio;
    owner.DR.cfSellerPrice = 150000;
    owner.DR.cfSellerCurrentValue = 190000;
    owner.DR.cfMtgArr[1].MtgSellerLoanBalance = 100000;
    fixedLoan(owner.DR, 2, 7, 10).MtgType = T::FixedInterestOnly;
    owner.DR.cfMtgArr[2].MtgSellerLoanBalance = 20000;
    showProperty(owner);
    EXPECT_EQ(ctrl<QTabWidget>("FinancingTabControl")->currentIndex(), 1);
    // One data panel serves both owner loans. It is moved under the page of the selected mortgage
    // tab, so the pointer taken here stays in use while its parent changes.
    QWidget* data = ctrl("FinSellerDownPmtPanel");
    EXPECT_TRUE(ctrl("SellerMtgPanel1st")->isAncestorOf(data));
    EXPECT_TRUE(shown("EditSellerMtgBtn"));
    EXPECT_EQ(text("SellerMtgLoanAmountLbl").toStdString(), "$100,000");
    EXPECT_EQ(text("FinPriceLbl2").toStdString(), "$190,000");

    QTabBar* bar = ctrl<QTabWidget>("SellerMtgTabControl")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_TRUE(ctrl("SellerMtgPanel2nd")->isAncestorOf(data));
    EXPECT_TRUE(ctrl("SellerMtgPanel2nd")->isAncestorOf(ctrl("SellerMtgTypeCombo")));
    EXPECT_EQ(ctrl<QComboBox>("SellerMtgTypeCombo")->currentText().toStdString(), "Fixed, Interest-only");
    EXPECT_EQ(text("SellerMtgLoanAmountLbl").toStdString(), "$20,000");
    EXPECT_TRUE(shown("FinSellerDownPmtPanel"));
    EXPECT_TRUE(fm->grab().save(pngPath("financing_page_owner.png")));

    // A second loan without a loan hides the data and Edit Loan; the first shows them again.
    fm->FProp->DR.cfMtgArr[2].MtgType = T::NoLoan;
    ShowFinancingTab();
    EXPECT_FALSE(shown("FinSellerDownPmtPanel"));
    EXPECT_FALSE(shown("FinSellerPurchaseDatePanel"));
    EXPECT_FALSE(shown("EditSellerMtgBtn"));
    EXPECT_TRUE(bar->property("qaTabStruck1").toBool());
    // The page is not filled by a direct call this time: the tab change alone has to bring back
    // the panels and the Edit button that the missing second loan had hidden.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QApplication::processEvents();
    EXPECT_TRUE(ctrl("SellerMtgPanel1st")->isAncestorOf(data));
    EXPECT_TRUE(shown("FinSellerDownPmtPanel"));
    EXPECT_TRUE(shown("FinSellerPurchaseDatePanel"));
    EXPECT_TRUE(shown("EditSellerMtgBtn"));

    // The purchase date changed: the loan lines follow, the price lines stay,
    // and the focus stays where it is.
    QWidget* focus = ctrl("SellerMtgTypeCombo");
    focus->setFocus();
    fm->FProp->DR.cfSellerPurchaseDate = tdEncodeDateSafe(2021, 4, 2);
    // A marker value: if the date change refilled the price lines too, the label would turn from
    // $190,000 into $1.
    fm->FProp->DR.cfSellerCurrentValue = 1;
    HandleSellerPurchaseDateChange();
    EXPECT_EQ(text("SellerMtgPurchaseDateLbl").toStdString(), "Apr 2, 2021");
    EXPECT_EQ(text("FinPriceLbl2").toStdString(), "$190,000");
    // The loading flag has to be off again once the handler returns; the same is checked after a
    // full page fill.
    EXPECT_FALSE(fm->FLoadingInputTab);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    // The whole page gives the focus to FocusEdit.
    ShowFinancingTab();
    EXPECT_EQ(QApplication::focusWidget(), ctrl("FocusEdit"));
    EXPECT_FALSE(fm->FLoadingInputTab);
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join("\n").toStdString();
}

TEST_F(FinancingPageTest, AnInterimArmAndAnInvalidTypeOnTheWindow) {
    TProperty arm = purchaseFixture();
    TMortgage& m = arm.DR.cfMtgArr[1];
    m.MtgType = T::InterimArmFixedFirst;
    m.MtgArmFixedYears = 5;
    m.MtgArmFixedYearsRate = 5;
    m.MtgArmIndex = 4;
    m.MtgArmMargin = 3;
    showProperty(arm);
    EXPECT_EQ(ctrl<QTabWidget>("BuyerMtgTypeTabControl")->currentIndex(), 7);
    EXPECT_EQ(text("BuyerMtgPIDescLbl").toStdString(), "Monthly P&I BOY 6 $");
    EXPECT_EQ(ctrl<QLabel>("BuyerMtgPIDescLbl")->buddy(), nullptr);  // no mnemonic: one ampersand shows
    // The expected payment is read from the window's own projection at month 61, the first one
    // after the five fixed years.
    EXPECT_EQ(text("BuyerMtgPILbl"), rounded(fm->FAO->AR->MMArr[1].MtgDebtSvcArrMonth[61]));
    // The lines panel and the Edit button must sit on the type page that is showing, here page 7,
    // or they would be hidden along with another page.
    EXPECT_TRUE(ctrl("BuyerMtgTypeTabControlPage7")->isAncestorOf(ctrl("BuyerMtgLinesPanel")));
    EXPECT_TRUE(ctrl("BuyerMtgTypeTabControlPage7")->isAncestorOf(ctrl("EditBuyerMtgBtn1")));
    EXPECT_FALSE(shown("BuyerMtgInterestRateLbl"));
    EXPECT_TRUE(fm->grab().save(pngPath("financing_page_interim_arm.png")));

    arm.DR.cfMtgArr[1].MtgType = T::ArmHeloc;
    // Drops earlier messages, so the error found below must come from showing the invalid type.
    msgs().clear();
    showProperty(arm);
    EXPECT_TRUE(msgs().texts().contains(QStringLiteral("Error: ShowBuyerMtg, invalid MtgType")))
        << msgs().texts().join("\n").toStdString();
    EXPECT_EQ(text("FinPriceLbl1").toStdString(), "$200,000");  // the page went on
    // The flag must be cleared on the error path as well, not just after a fill without errors.
    EXPECT_FALSE(fm->FLoadingInputTab);
}

}  // namespace
