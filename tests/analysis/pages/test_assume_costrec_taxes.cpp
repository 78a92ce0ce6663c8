// The "Assume", "CostRec" and "Taxes" pages: their fills worked out without
// widgets (the escalator by method and analysis type, the notices, the
// locks while sliding, the cost basis panels, the investor's lines), and
// the pages on the program's own main window offscreen: every box the
// movers and change bodies name is there, typing in one marks the property
// changed, a filled page read back stores nothing, a fill never marks the
// property changed and one that throws leaves the guard free.
#include "analysis/pages/assume_page.h"
#include "analysis/pages/assume_page_fill.h"
#include "analysis/pages/costrec_page.h"
#include "analysis/pages/costrec_page_fill.h"
#include "analysis/pages/taxes_page.h"
#include "analysis/pages/taxes_page_fill.h"

#include "app/handlers/window_targets.h"
#include "common/files/user_settings.h"
#include "database/db_obj.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_maker.h"
#include "common/text/money_texts.h"
#include "common/ui/form_helpers.h"
#include "entry/change_bodies.h"
#include "entry/page_movers.h"
#include "entry/widget_pages.h"
#include "model/calc_entry.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

namespace {

// The anonymous namespace makes this helper local to the file, so the function of the same name in
// another test file does not clash with it.
QString pngPath(const char* name) {
    const QString dir = QStringLiteral(QA_BINARY_DIR "/test_output");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

// The four yearly boxes are numbered from 1, so loops over them subtract 1 when they index a list
// of expected texts.
QString fv(const PageFill& f, int n) { return f.text(QStringLiteral("FutureValueEdit%1").arg(n)); }
// An empty optional means that the fill gives no order for the control and leaves its state alone,
// which is different from false. Comparing the result with true or false therefore also fails when
// the fill is silent.
std::optional<bool> enabledOf(const PageFill& f, const char* name) {
    return f.lookOf(QLatin1String(name)).enabled;
}
std::optional<bool> visibleOf(const PageFill& f, const char* name) {
    return f.lookOf(QLatin1String(name)).visible;
}

// A purchase and hold property, calculated, with its method.
struct Calculated : PropBundle {
    // The calculation runs in the constructor, so prop, ar and yar already belong together when a
    // test first reads them. A test that changes prop afterwards works with figures calculated
    // before the change.
    explicit Calculated(TProperty p) : PropBundle(std::move(p)) { CalcAO(ao); }
};

// Builds on the purchase fixture and changes just the method, the populate choice and the four
// future values. The meaning of the values depends on the method: 8.25 is a percent for a cap rate
// but a plain factor for a GRM. Values left out are 0.
TProperty withMethod(TUseFutureValue use, TFutureValuePopulate populate, double fv1, double fv2 = 0, double fv3 = 0,
                     double fv4 = 0) {
    TProperty p = purchaseFixture();
    p.DR.cfUseFutureValue = use;
    p.DR.cfFutureValuePopulate = populate;
    p.FV.cfFutureValue1 = fv1;
    p.FV.cfFutureValue2 = fv2;
    p.FV.cfFutureValue3 = fv3;
    p.FV.cfFutureValue4 = fv4;
    return p;
}

// The user's ini file is removed before and after each test, so a setting stored by one test, such
// as a silenced notice, cannot change which messages the next one sees.
class AssumeFillTest : public PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        QFile::remove(paGetUserIniPF());
    }
    void TearDown() override {
        QFile::remove(paGetUserIniPF());
        PageTest::TearDown();
    }
    // Works on a calculated copy of p and returns the fill by value, so the result outlives the
    // copy. The default context stands for a first refresh with no sliding, in which the notices
    // still come.
    PageFill fill(const TProperty& p, TAssumeFillContext ctx = {}) {
        Calculated c(p);
        return AssumePageFill(c.prop, *c.ar, *c.yar, ctx);
    }
};

}  // namespace

TEST_F(AssumeFillTest, TheSimpleFormShowsOneRateAndTheEscalatorTheMethodsFigures) {
    const PageFill simple = fill(withMethod(TUseFutureValue::cfUseSAppreciation, TFutureValuePopulate::AutoPopulate, 3));
    EXPECT_EQ(visibleOf(simple, "SimpleFutureValueEscGB"), true);
    EXPECT_EQ(visibleOf(simple, "OtherFutureValueEscGB"), false);
    EXPECT_EQ(visibleOf(simple, "HideFutureValueEscBtn"), false);
    EXPECT_EQ(simple.text(QStringLiteral("AppreciationEdit")), QStringLiteral("3.0%"));
    EXPECT_EQ(visibleOf(simple, "OtherAssumptionsGB"), true);
    EXPECT_EQ(simple.text(QStringLiteral("CostToSellPctEdit")), QStringLiteral("6.0%"));
    EXPECT_EQ(simple.text(QStringLiteral("NpvDiscountRateEdit")), QStringLiteral("10.0%"));
    EXPECT_EQ(simple.text(QStringLiteral("MIRRFinanceRateEdit")), QStringLiteral("6.0%"));  // filled, not shown
    EXPECT_EQ(visibleOf(simple, "MIRRFinanceRateEdit"), false);
    EXPECT_EQ(visibleOf(simple, "MirrReinvestRateEdit"), false);

    // Auto-populate is set, yet the yearly rates 3.5, 4 and 4.5 are shown as stored and stay
    // editable. The populate choice has no effect for the appreciation method, which is why its
    // group is hidden as well.
    const PageFill byYear =
        fill(withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::AutoPopulate, 3, 3.5, 4, 4.5));
    EXPECT_EQ(visibleOf(byYear, "SimpleFutureValueEscGB"), false);
    EXPECT_EQ(visibleOf(byYear, "OtherFutureValueEscGB"), true);
    EXPECT_EQ(byYear.values.isChecked(QStringLiteral("AppreciationRB")), true);
    EXPECT_EQ(byYear.lookOf(QStringLiteral("Assume4YearLbl")).caption, QStringLiteral(" Appreciation "));
    EXPECT_EQ(visibleOf(byYear, "FutureValuePopulateRG"), false);
    EXPECT_EQ(visibleOf(byYear, "FutureValuePctLbl"), true);
    const QStringList expected = {"3.0%", "3.5%", "4.0%", "4.5%"};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(fv(byYear, n), expected[n - 1]) << n;
        EXPECT_EQ(enabledOf(byYear, qPrintable(QStringLiteral("FutureValueEdit%1").arg(n))), true) << n;
    }
}

TEST_F(AssumeFillTest, CapRateAndGrmBoxesFollowThePopulateChoice) {
    msgs().answers({2, 2, 2, 2});  // "Remind me again next time"
    struct Case {
        TUseFutureValue use;
        TFutureValuePopulate populate;
        QStringList boxes;  // edits 1..4
        bool laterEditable;
        bool percentShown;
        const char* noticeKey;
    };
    Calculated c(purchaseFixture());
    // The expected text is taken from the calculated cap rate at the beginning of year 1, not from
    // the 7.75 stored in the case loop. With auto-populate that one text fills all four boxes.
    const QString capRate1 = edFormatDblKeepingDecimals(edDTPct1Nb, c.yar->cfCapRateArrBeginYear[1]);
    const Case cases[] = {
        {TUseFutureValue::cfUseCapRate, TFutureValuePopulate::AutoPopulate, {capRate1, capRate1, capRate1, capRate1},
         false, true, "ShowCapRateEdits"},
        {TUseFutureValue::cfUseCapRate, TFutureValuePopulate::ManualPopulate, {capRate1, "8.0%", "8.5%", "9.0%"}, true,
         true, nullptr},
        // A gross rent multiplier is a plain number, never a percent.
        {TUseFutureValue::cfUseGRM, TFutureValuePopulate::ManualPopulate, {"8.25", "8.00", "8.50", "9.00"}, true,
         false, nullptr},
    };
    for (const Case& k : cases) {
        // Messages are cleared for each case so that the count at the end of the pass belongs to
        // this case alone: one notice for auto-populate, none for manual.
        msgs().clear();
        TProperty p = withMethod(k.use, k.populate, 8.25, 8, 8.5, 9);
        if (k.use == TUseFutureValue::cfUseCapRate)
            p.FV.cfFutureValue1 = 7.75;
        const PageFill f = fill(p);
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(fv(f, n), k.boxes[n - 1]) << int(k.use) << " box " << n;
        // Box 1 is locked in all three cases, manual ones included. The populate choice only
        // decides whether boxes 2 to 4 can be edited.
        EXPECT_EQ(enabledOf(f, "FutureValueEdit1"), false);
        for (const char* later : {"FutureValueEdit2", "FutureValueEdit3", "FutureValueEdit4"})
            EXPECT_EQ(enabledOf(f, later), k.laterEditable) << later;
        EXPECT_EQ(visibleOf(f, "FutureValuePctLbl"), k.percentShown);
        EXPECT_EQ(visibleOf(f, "FutureValuePopulateRG"), true);
        EXPECT_EQ(f.values.isChecked(QStringLiteral("AutoPopulateRB")), k.populate == TFutureValuePopulate::AutoPopulate);
        EXPECT_EQ(f.values.isChecked(QStringLiteral("ManualEditRB")), k.populate == TFutureValuePopulate::ManualPopulate);
        EXPECT_EQ(int(msgs().messages().size()), k.noticeKey ? 1 : 0) << msgs().texts().join("|").toStdString();
    }
}

TEST_F(AssumeFillTest, TheAutoPopulateNoticeComesUntilTheUserSilencesItEachMethodByItsOwnKey) {
    const TProperty capRate = withMethod(TUseFutureValue::cfUseCapRate, TFutureValuePopulate::AutoPopulate, 0);
    const TProperty grm = withMethod(TUseFutureValue::cfUseGRM, TFutureValuePopulate::AutoPopulate, 0);
    // Four fills meet three answers. The first two answers keep the notice alive, the third
    // silences it, and the fourth fill passes without a message, so three messages are recorded.
    msgs().answers({2, 2, 1});  // remind, remind, then "Do not show again"
    fill(capRate);
    fill(capRate);
    fill(capRate);
    fill(capRate);  // silenced
    ASSERT_EQ(msgs().messages().size(), 3u);
    EXPECT_EQ(msgs().messages()[0].caption, QStringLiteral("Auto-Populate"));
    EXPECT_EQ(msgs().messages()[0].text, QLatin1String(CapRateAutoPopulateNotice));
    EXPECT_TRUE(usIsNotShowAgain(QStringLiteral("ShowCapRateEdits")));
    // The key for the GRM notice is still unset after the cap rate notice was silenced, so the GRM
    // fill below has to show its own notice.
    EXPECT_FALSE(usIsNotShowAgain(QStringLiteral("ShowGRMEdits")));
    msgs().clear();
    msgs().answer(2);
    fill(grm);
    ASSERT_EQ(msgs().messages().size(), 1u);
    EXPECT_TRUE(msgs().messages()[0].text.startsWith(
        QStringLiteral("The Future Value Escalator The \"Auto-Populate\" radio button is checked.")));
}

// The analysis type decides two things: the captions of the method buttons, and whether a message
// comes. Types with a null caption leave the captions without an order, and each of those reports
// a message instead. The yearly figures are filled in either way.
TEST_F(AssumeFillTest, MethodButtonsAndNoticesByAnalysisType) {
    struct Case {
        TcfAnalType type;
        const char* capRate;  // nullptr: the captions are left alone
        const char* grm;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {TcfAnalType::cfPurchase, "Cap Rate", "GRM", nullptr},
        {TcfAnalType::cfPortfolio, "Cap Rate", "GRM", nullptr},
        {TcfAnalType::cfDiscount, "Mkt Cap Rate", "Mkt GRM", nullptr},
        {TcfAnalType::cfFixFlip, "Mkt Cap Rate", "Mkt GRM", nullptr},
        {TcfAnalType::cfRefinance, nullptr, nullptr,
         "\"cfShowIn, ShowFutureValueEscalator, cfRefinance\" is under construction."},
        {TcfAnalType::cfRentVsBuy, nullptr, nullptr,
         "\"cfShowIn, ShowFutureValueEscalator, cfRentVsBuy\" is under construction."},
        {TcfAnalType::cfStayVsBuy, nullptr, nullptr,
         "\"cfShowIn, ShowFutureValueEscalator, cfStayVsBuy\" is under construction."},
        {TcfAnalType::cfSpecHome, nullptr, nullptr,
         "\"cfShowIn, ShowFutureValueEscalator, cfSpecHome\" is under construction."},
        {TcfAnalType::cfQuickAnalysis, nullptr, nullptr, "Error: Invalid cfAnalType ShowFutureValueEscalator"},
    };
    // The appreciation method with manual editing brings no auto-populate notice, so the messages
    // compared below come from the analysis type alone. One calculation serves the whole table, as
    // only the type changes between the cases.
    Calculated c(withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::ManualPopulate, 3));
    for (const Case& k : cases) {
        c.prop.DR.cfAnalType = k.type;
        msgs().clear();
        PageFill f;
        FillFutureValueEscalator(f, c.prop, *c.ar, *c.yar, {});
        const auto caption = [&](const char* name) { return f.lookOf(QLatin1String(name)).caption; };
        if (k.capRate) {
            EXPECT_EQ(caption("MktCapRateRB"), QLatin1String(k.capRate)) << int(k.type);
            EXPECT_EQ(caption("MktGrmRB"), QLatin1String(k.grm)) << int(k.type);
        } else {
            EXPECT_FALSE(caption("MktCapRateRB").has_value()) << int(k.type);
        }
        EXPECT_EQ(msgs().texts(), k.message ? QStringList{QLatin1String(k.message)} : QStringList()) << int(k.type);
        EXPECT_EQ(fv(f, 1), QStringLiteral("3.0%")) << "the page is filled all the same";
        // Not the first refresh after the load: no notice of the type.
        msgs().clear();
        PageFill again;
        // The second value of the context turns off the notices of a first refresh after loading.
        // A fresh PageFill is used, so nothing carries over from the fill before.
        FillFutureValueEscalator(again, c.prop, *c.ar, *c.yar, {false, false});
        // The quick analysis is left out of this check, as its message reports an invalid type and
        // is not a notice of work under construction.
        if (k.type != TcfAnalType::cfQuickAnalysis) {
            EXPECT_TRUE(msgs().texts().isEmpty()) << int(k.type);
        }
    }
    // The simple method reaching the escalator is an internal error.
    c.prop.DR.cfAnalType = TcfAnalType::cfPurchase;
    // The page's own fill shows the simple panel for this method, so the error is reached here by
    // calling the escalator fill directly.
    c.prop.DR.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    msgs().clear();
    PageFill f;
    FillFutureValueEscalator(f, c.prop, *c.ar, *c.yar, {});
    EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("Error: ShowFutureValueEscalator, cfUseSAppreciation")});
}

// While sliding, the fill locks the controls but gives no order about the panels, so whichever
// form is on screen stays there. The list holds controls of both forms, because either may be the
// one shown.
TEST_F(AssumeFillTest, WhileSlidingThePanelsStayAndTheEscalatorIsLocked) {
    const char* const locked[] = {"AppreciationRB",   "MktCapRateRB",          "MktGrmRB",         "AutoPopulateRB",
                                  "ManualEditRB",     "FutureValueEdit1",      "FutureValueEdit2", "FutureValueEdit3",
                                  "FutureValueEdit4", "HideFutureValueEscBtn", "AppreciationEdit", "ShowFutureValueEscBtn"};
    const TProperty byYear = withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::ManualPopulate, 3);
    const PageFill sliding = fill(byYear, {true, true});
    for (const char* name : locked)
        EXPECT_EQ(enabledOf(sliding, name), false) << name;
    for (const char* panel : {"OtherFutureValueEscGB", "SimpleFutureValueEscGB", "HideFutureValueEscBtn"})
        EXPECT_FALSE(visibleOf(sliding, panel).has_value()) << panel;
    // The next fill has to set enabled to true explicitly. A control that the fill merely left out
    // would stay locked on the window after the sliding ends.
    const PageFill after = fill(byYear);
    for (const char* name : locked)
        EXPECT_EQ(enabledOf(after, name), true) << name << " is usable again";
    const PageFill simple =
        fill(withMethod(TUseFutureValue::cfUseSAppreciation, TFutureValuePopulate::ManualPopulate, 3), {true, true});
    EXPECT_FALSE(visibleOf(simple, "SimpleFutureValueEscGB").has_value());
    EXPECT_EQ(enabledOf(simple, "AppreciationEdit"), false);
}

// Fills a page and moves the result straight back into a copy of the property. The comparison is
// exact, so 3.04 or 8.333 may not come back rounded to what a box shows, and the 0 between 3.5 and
// 4.25 has to stay 0.
TEST_F(AssumeFillTest, AFilledPageReadBackStoresNothingForEveryMethod) {
    msgs().answers({2, 2, 2, 2, 2, 2});
    const TProperty cases[] = {
        withMethod(TUseFutureValue::cfUseSAppreciation, TFutureValuePopulate::AutoPopulate, 3.25),
        withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::AutoPopulate, 3.04, 3.5, 0, 4.25),
        withMethod(TUseFutureValue::cfUseGRM, TFutureValuePopulate::ManualPopulate, 8.25, 8.3, 8.333, 9),
    };
    for (const TProperty& p : cases) {
        Calculated c(p);
        PageFill f = AssumePageFill(c.prop, *c.ar, *c.yar, {});
        // The page as the window reads it: the panels' visibility, the checks.
        f.values.setVisible(QStringLiteral("SimpleFutureValueEscGB"), visibleOf(f, "SimpleFutureValueEscGB").value());
        // On a window each radio button has a state, while a fill lists only the checks it sets.
        // The missing ones are therefore added as unchecked before the values are read back.
        for (const char* rb : {"AppreciationRB", "MktCapRateRB", "MktGrmRB", "AutoPopulateRB", "ManualEditRB"})
            if (!f.values.hasCheck(QLatin1String(rb)))
                f.values.setChecked(QLatin1String(rb), false);
        // The move writes into its own copy of the property. Only the Prop pointer of the copied
        // TAllObj is redirected, so c.prop stays as the calculation left it and serves as the
        // value to compare with.
        TProperty moved = c.prop;
        TAllObj ao = c.ao;
        ao.Prop = &moved;
        MoveEditsToProp(ao, deAssumePage, f.values, {});
        EXPECT_TRUE(moved.DR == c.prop.DR) << int(p.DR.cfUseFutureValue) << " " << int(moved.DR.cfUseFutureValue)
                                           << " " << moved.DR.cfCostToSellPct << " " << moved.DR.cfMIrrFinanceRate;
        EXPECT_TRUE(moved.FV == c.prop.FV) << int(p.DR.cfUseFutureValue) << " " << moved.FV.cfFutureValue3;
    }
}

// --- Cost recovery -------------------------------------------------------------

TEST_F(AssumeFillTest, TheCostBasisPanelsCaptionsAndColours) {
    struct Case {
        TcfAnalType type;
        double rehab;
        double basisAdj;
        const char* caption;
        const char* adjText;
        quint32 colour;
    };
    // The second case adds the rehab costs to the price, 200,000 + 25,000 = $225,000, and changes
    // the caption to match; its negative adjustment is shown in brackets and in red. An adjustment
    // of 0 leaves the box blank. In the last case a rehab amount of 0.000001 counts as none, so
    // the caption does not mention it.
    const Case cases[] = {
        {TcfAnalType::cfPurchase, 0, 0, "Purchase Price $", "", LookBlack},
        {TcfAnalType::cfPurchase, 25000, -2000, "Purchase Price + Rehab Costs $", "($2,000)", LookRed},
        {TcfAnalType::cfPortfolio, 0, 1500, "Original Purchase Price $", "$1,500", LookBlack},
        {TcfAnalType::cfDiscount, 0.000001, 0, "Discounted Price $", "", LookBlack},  // within the tolerance
    };
    for (const Case& k : cases) {
        TProperty p = purchaseFixture();
        p.DR.cfAnalType = k.type;
        // The seller's and the acquisition price are set to the buyer's price, so the expected
        // $200,000 holds whichever of them an analysis type uses.
        p.DR.cfSellerPrice = p.DR.cfBuyerPrice;
        p.DR.cfAcquirePrice = p.DR.cfBuyerPrice;
        // Both the first adjustment row and the total are set here, because the total is a field
        // of its own and is not worked out by assigning the row.
        p.DR.ffRehabRecArr[1].daAmount = k.rehab;
        p.DR.cfBasisAdjRecArr[1].Amount = k.basisAdj;
        p.DR.cfBasisAdjTotal = k.basisAdj;
        Calculated c(p);
        const PageFill f = CostRecPanelsFill(c.prop, *c.yar);
        EXPECT_EQ(f.lookOf(QStringLiteral("CostRecPurchasePriceLbl")).caption, QLatin1String(k.caption));
        EXPECT_EQ(f.text(QStringLiteral("CostRecPurchasePriceValue")),
                  k.rehab >= 1 ? QStringLiteral("$225,000") : QStringLiteral("$200,000"));
        EXPECT_EQ(f.text(QStringLiteral("BasisAdjDlg")), QLatin1String(k.adjText));
        EXPECT_EQ(f.lookOf(QStringLiteral("BasisAdjDlg")).colour, k.colour);
        // The expected texts depend on the rounding in force, which this scope turns on until the
        // end of the pass. The fill ran before it, so the whole dollars in the fill come from the
        // fill itself.
        RoundDollarsScope rounding(true);
        const QString basis = stcfDTMNb(c.prop.CO.cfBasisAtAcquisition);
        EXPECT_EQ(f.text(QStringLiteral("CostRecBasisValue")), basis);
        EXPECT_EQ(f.text(QStringLiteral("CostRecAllocBasisValue")), basis);
        EXPECT_EQ(f.text(QStringLiteral("LandPctDlg")), QStringLiteral("20.0%"));
        EXPECT_EQ(f.text(QStringLiteral("ImprovPctDlg")), QStringLiteral("80.0%"));
        EXPECT_EQ(f.text(QStringLiteral("PersonalPctDlg")), QStringLiteral("0.0%"));
        // The dollar amount is the share of the basis at acquisition, here 20 percent for the
        // land, with the other 80 percent on the improvements.
        EXPECT_EQ(f.text(QStringLiteral("LandDollarDlg")), stcfDTMNb(c.prop.CO.cfBasisAtAcquisition * 0.2));
        EXPECT_EQ(f.text(QStringLiteral("CostRecImprovCostRecYrsEdit")), QStringLiteral("27.5"));
        // The same recovery years are written to a second box under another name, so both places
        // show 27.5 after one fill.
        EXPECT_EQ(f.text(QStringLiteral("AssumeImprovCostRecYrsEdit")), QStringLiteral("27.5"));
    }
}

// An owner's first year is shown as 11.5 of 12 months: 10,000 * 11.5 / 12 = 9,583.33. For a
// purchase the calculated amount of year 1 is shown as it is, $10,000.00.
TEST_F(AssumeFillTest, TheMidMonthAmountOfAnOwnerIsElevenAndAHalfTwelfths) {
    struct Case {
        TcfAnalType type;
        bool roundDollars;
        const char* midMonth;
    };
    const Case cases[] = {
        {TcfAnalType::cfPortfolio, false, "$9,583.33"},
        {TcfAnalType::cfPortfolio, true, "$9,583"},
        {TcfAnalType::cfPurchase, false, "$10,000.00"},
    };
    for (const Case& k : cases) {
        TProperty p = purchaseFixture();
        p.DR.cfAnalType = k.type;
        p.DR.cfRoundDollars = k.roundDollars;
        // The year arrays are set by hand and nothing is calculated, so the texts depend on the
        // fill alone. Element 1 feeds the mid-month amount and element 2 the annual one, which is
        // why the annual text is $12,000.25 and not a figure from year 1.
        TYearArrObj yar;
        yar.cfCostRecImprovArrYear[1] = 10000;
        yar.cfCostRecImprovArrYear[2] = 12000.25;
        yar.cfCostRecPersonalArrYear[2] = 800;
        const PageFill f = CostRecPanelsFill(p, yar);
        EXPECT_EQ(f.text(QStringLiteral("CostRecImprovMidMonthValue")), QLatin1String(k.midMonth)) << int(k.type);
        EXPECT_EQ(f.text(QStringLiteral("CostRecImprovAnnualValue")),
                  k.roundDollars ? QStringLiteral("$12,000") : QStringLiteral("$12,000.25"));
        EXPECT_EQ(f.text(QStringLiteral("CostRecPersonalAnnualValue")),
                  k.roundDollars ? QStringLiteral("$800") : QStringLiteral("$800.00"));
    }
}

// --- Taxes ---------------------------------------------------------------------

TEST_F(AssumeFillTest, OnlyAnActiveInvestorHasTheIncomeLinesOtherwiseThePanelsShrink) {
    // Each part is cut to a whole number before the two are added, 22 + 32 = 54. Adding first
    // gives 54.92, which would round to 55.
    const TTaxesPageHeights heights{22.7, 17.9};  // e = 22 + trunc(32.22) = 54
    EXPECT_EQ(TaxesShrink(heights), 54);
    struct Case {
        TInvestorStatus status;
        const char* statusText;
        bool lines;
        const char* allowance;
        int shift;
    };
    // With an income of 120,000 the allowance of 25,000 is reduced by half of the 20,000 above
    // 100,000, which leaves $15,000. The other two statuses get a blank text and the shrink of 54.
    const Case cases[] = {
        {TInvestorStatus::PassiveInvestor, "Passive Investor", false, "", -54},
        {TInvestorStatus::ActiveInvestor, "Active Investor", true, "$15,000", 0},
        {TInvestorStatus::RealEstateProfessional, "Real Estate Professional", false, "", -54},
    };
    for (const Case& k : cases) {
        TProperty p = purchaseFixture();
        p.DR.cfInvestorStatus = k.status;
        p.DR.cfInvestorAnnualIncome = 120000;
        const PageFill f = TaxesPageFill(p, heights);
        EXPECT_EQ(f.text(QStringLiteral("InvestorStatusDlg")), QLatin1String(k.statusText));
        EXPECT_EQ(visibleOf(f, "BuyerIncomeEdit"), k.lines);
        EXPECT_EQ(visibleOf(f, "PassiveLossExemptionValue"), k.lines);
        EXPECT_EQ(visibleOf(f, "InvestorStatusDlg"), true);
        EXPECT_EQ(visibleOf(f, "TaxesProceedsGB"), true);
        EXPECT_EQ(f.text(QStringLiteral("PassiveLossExemptionValue")), QLatin1String(k.allowance));
        // The first panel loses as much height as the second moves up, so the gap between them
        // stays the same. For an active investor both are 0, which puts the panels back after
        // another status was shown.
        EXPECT_EQ(f.lookOf(QStringLiteral("TaxesCashFlowGB")).heightDelta, k.shift);
        EXPECT_EQ(f.lookOf(QStringLiteral("TaxesProceedsGB")).offsetY, k.shift);
        // The income is filled for all three statuses, even where its box is hidden, so a later
        // read of the page still finds the stored figure there.
        EXPECT_EQ(f.text(QStringLiteral("BuyerIncomeEdit")), QStringLiteral("$120,000"));
        EXPECT_EQ(f.text(QStringLiteral("MarginalTaxRateCombo")), QStringLiteral("28.0%"));
        EXPECT_EQ(f.text(QStringLiteral("FedCapGainTaxRateEdit")), QStringLiteral("15.0%"));
        EXPECT_EQ(f.text(QStringLiteral("StateCapGainTaxRateEdit")), QStringLiteral("5.0%"));
        EXPECT_EQ(f.text(QStringLiteral("CostRecTaxRateEdit")), QStringLiteral("25.0%"));
        EXPECT_EQ(f.text(QStringLiteral("AssumeImprovCostRecYrsEdit")), QStringLiteral("27.5"));
    }
}

// --- On the main window ----------------------------------------------------------

namespace {

// This list and kOwnPages are read with the same index, so their orders have to agree: TabSheet11
// is the tab of the Assume page.
const char* const kOwnTabs[] = {"TabSheet11", "CostRecTab", "TaxesTab"};
constexpr int kOwnPages[] = {deAssumePage, deCostRecPage, deTaxesPage};

// The change-body boxes of the three pages.
const char* const kTypedBoxes[] = {
    "CostToSellPctEdit",          "AppreciationEdit",           "FutureValueEdit1",
    "FutureValueEdit2",           "FutureValueEdit3",           "FutureValueEdit4",
    "BankCDPctEdit",              "MutualFundPctEdit",          "NpvDiscountRateEdit",
    "MIRRFinanceRateEdit",        "MirrReinvestRateEdit",       "CostRecImprovCostRecYrsEdit",
    "CostRecPersonalCostRecYrsEdit", "AssumeImprovCostRecYrsEdit", "AssumePersonalCostRecYrsEdit",
    "BuyerIncomeEdit",            "FedCapGainTaxRateEdit",      "StateCapGainTaxRateEdit",
    "CostRecTaxRateEdit",
};

// Keys typed into the focused box, as the keyboard sends them.
void typeInto(QWidget* w, const QString& text) {
    // The key code is 0 and the character travels in the event's text, which is what a QLineEdit
    // inserts. sendEvent delivers at once, so the events may live on the stack and the change
    // handlers have run when the function returns.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(w, &release);
    }
}

// Runs the three pages on the real window. SetUp sets the initialized flags by hand, since the
// start sequence is replaced by an empty one, then brings the data-entry side to the front and
// shows the window, which the checks of visibility and focus need.
class InputPagesOnTheWindowTest : public MainWindowPageTest {
protected:
    void SetUp() override {
        MainWindowPageTest::SetUp();
        fm->FInitialized = true;
        cfRec.Initialized1 = true;
        entry = mainWindowEntry();
        // A null entry ends SetUp here and the test body does not run, so the tests can use entry
        // without checking it.
        ASSERT_NE(entry, nullptr);
        select("BtnNotebook", 0);
        fm->resize(830, 662);
        fm->show();
        QApplication::processEvents();
    }
    QWidget* tab(const char* name) { return fm->ctrl<QWidget>(QLatin1String(name)); }
    // Finds a control only below the given tab and gives nullptr if it sits elsewhere, so it can
    // prove that a box is on its own page. ctrl() below searches the whole window instead.
    template <class T = QWidget>
    T* on(const char* tabName, const QString& name) {
        QWidget* t = tab(tabName);
        return t ? t->findChild<T*>(name) : nullptr;
    }
    template <class T = QWidget>
    T* ctrl(const char* name) {
        return fm->ctrl<T>(QLatin1String(name));
    }
    // Puts the property into the window without filling a page, so a test has to call a refresh
    // itself. Clearing the mark last means that IsPropChanged afterwards reports only what the
    // test did.
    void load(const TProperty& p) {
        fm->FProp->Assign(p);
        entry->session().ClearPropChanged();
    }
    // The layouts done: the panels at the places and sizes their rows give.
    void settle() {
        // Laying out a panel can post a new layout request for its parent, so one pass may not be
        // enough to bring the nested panels to rest.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QApplication::processEvents();
        }
        if (QLayout* l = fm->layout())
            l->activate();
        // Activated from the tab down to the two panels, so that positions and heights read
        // afterwards are final.
        for (QWidget* w : {tab("TaxesTab"), ctrl("TaxesCashFlowGB"), ctrl("TaxesProceedsGB")})
            if (w && w->layout())
                w->layout()->activate();
    }
    void showAll() {
        ShowAssumeTab();
        ShowCostRecTab();
        ShowTaxesTab();
    }
    MainWindowEntry* entry = nullptr;
};

}  // namespace

// Checks the names that tie the code to the window. A name the movers use has to exist on its own
// page and with the right widget type; a name a fill writes or dresses only has to exist somewhere
// on the window, since a fill may reach controls of other pages.
TEST_F(InputPagesOnTheWindowTest, EveryBoxTheMoversAndTheFillsNameIsOnItsPage) {
    for (int i = 0; i < 3; ++i) {
        const PageTexts page = FillPageTexts(TProperty(), kOwnPages[i]);
        for (auto it = page.texts.cbegin(); it != page.texts.cend(); ++it)
            EXPECT_NE(on(kOwnTabs[i], it.key()), nullptr) << kOwnTabs[i] << " " << it.key().toStdString();
        for (auto it = page.checked.cbegin(); it != page.checked.cend(); ++it)
            EXPECT_NE(on<QRadioButton>(kOwnTabs[i], it.key()), nullptr) << it.key().toStdString();
        for (auto it = page.visible.cbegin(); it != page.visible.cend(); ++it)
            EXPECT_NE(on<QGroupBox>(kOwnTabs[i], it.key()), nullptr) << it.key().toStdString();
    }
    // Every control a fill writes or dresses is a control of the window.
    msgs().answers({2, 2, 2, 2});
    // The two methods bring up the two forms of the Assume page, so the controls of both are
    // covered. The active status below does the same for the income lines of the Taxes page.
    for (TUseFutureValue use : {TUseFutureValue::cfUseSAppreciation, TUseFutureValue::cfUseCapRate}) {
        Calculated c(withMethod(use, TFutureValuePopulate::AutoPopulate, 3));
        c.prop.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
        for (const PageFill& f : {AssumePageFill(c.prop, *c.ar, *c.yar, {}), CostRecPanelsFill(c.prop, *c.yar),
                                  TaxesPageFill(c.prop, {})}) {
            for (auto it = f.values.texts.cbegin(); it != f.values.texts.cend(); ++it)
                EXPECT_NE(fm->control(it.key()), nullptr) << it.key().toStdString();
            for (auto it = f.values.checked.cbegin(); it != f.values.checked.cend(); ++it)
                EXPECT_NE(fm->control(it.key()), nullptr) << it.key().toStdString();
            for (auto it = f.looks.cbegin(); it != f.looks.cend(); ++it)
                EXPECT_NE(fm->control(it.key()), nullptr) << it.key().toStdString();
        }
    }
    // Captions with their help topics.
    const struct {
        const char* label;
        const char* caption;
        int help;
    } captions[] = {
        {"CostToSellPctEditLbl", "Cost to Sell", 167},
        {"NpvDiscountRateEditLbl", "NPV Discount Rate", 408},
        {"AppreciationEditLbl", "Annual Appreciation", 1409},
        {"Assume4YearLbl", " Appreciation ", 172},
        {"CostRecPurchasePriceLbl", "Purchase Price $", 245},
        {"BasisAdjDlgLbl", "+ 1031 Exchange Basis Adj.", 350},
        {"CostRecBasisValueLbl", "= Cost Basis at Acquistion", 246},
        {"LandDollarDlgLbl", "Land Value", 247},
        {"MarginalTaxRateComboLbl", "Investor's Marginal Tax Rate", 525},
        {"InvestorStatusDlgLbl", "Investor's Status", 460},
        {"PassiveLossExemptionValueLbl", "Passive Loss Exemption Available", 459},
        {"CostRecTaxRateEditLbl", "Cost Recovery Recapture Tax Rate", 440},
    };
    for (const auto& c : captions) {
        auto* l = ctrl<QLabel>(c.label);
        ASSERT_NE(l, nullptr) << c.label;
        EXPECT_EQ(l->text(), QLatin1String(c.caption));
        // The help topic is kept as the label's tag, so a wrong number would open the wrong topic
        // although the caption reads correctly.
        EXPECT_EQ(fmTag(l), c.help) << c.label;
    }
    for (const char* button : {"LandDollarDlgBtn", "LandPctDlgBtn", "BasisAdjDlgBtn", "InvestorStatusDlgBtn",
                               "MarginalTaxRateComboBtn", "HideFutureValueEscBtn", "ShowFutureValueEscBtn"})
        EXPECT_NE(fm->control(QLatin1String(button)), nullptr) << button;
}

TEST_F(InputPagesOnTheWindowTest, TypingInEveryBoxOfThePagesMarksThePropertyChanged) {
    load(purchaseFixture());
    // A change body must be registered for the box, the box must lie on one of the three tabs, and
    // typing a single character must reach that body.
    for (const char* name : kTypedBoxes) {
        EXPECT_NE(ChangeBodyOf(QLatin1String(name)), nullptr) << name;
        auto* edit = ctrl<QLineEdit>(name);
        ASSERT_NE(edit, nullptr) << name;
        bool onOwnPage = false;
        for (const char* t : kOwnTabs)
            onOwnPage = onOwnPage || tab(t)->isAncestorOf(edit);
        EXPECT_TRUE(onOwnPage) << name;
        // Into the box first: leaving the one before runs its exit handler.
        edit->setFocus();
        QApplication::processEvents();
        edit->clear();
        // Cleared only after the focus change and the emptying of the box, since both may run
        // handlers of their own. What marks the property from here on is the typed character.
        entry->session().ClearPropChanged();
        typeInto(edit, QStringLiteral("7"));
        // The text has to be exactly what was typed: formatting belongs to leaving the box, not to
        // the typing.
        EXPECT_EQ(edit->text(), QStringLiteral("7")) << name << " " << edit->text().toStdString();
        EXPECT_TRUE(entry->session().IsPropChanged()) << name;
    }
}

TEST_F(InputPagesOnTheWindowTest, FilledPagesReadBackStoreNothingAndMarkNothingChanged) {
    msgs().answers({2, 2, 2, 2, 2, 2, 2, 2});
    TProperty grm = withMethod(TUseFutureValue::cfUseGRM, TFutureValuePopulate::ManualPopulate, 8.25, 8.3, 8.5, 9);
    grm.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    // The comparison below is exact, so the 40 cents have to survive even where the box shows
    // whole dollars.
    grm.DR.cfInvestorAnnualIncome = 87654.4;
    TProperty simple = withMethod(TUseFutureValue::cfUseSAppreciation, TFutureValuePopulate::AutoPopulate, 3.04);
    simple.DR.cfRoundDollars = false;
    simple.DR.cfPersonalCostRecoveryYrs = 0;
    TProperty byYear = withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::ManualPopulate, 3, 0, 4.25);
    for (const TProperty& p : {grm, simple, byYear}) {
        load(p);
        // Three properties, three front pages and three pages read give 27 moves. Pages behind the
        // front one are hidden together with their tab, so reading them back cannot depend on
        // whether a control is on screen at that moment.
        for (int shown = 0; shown < 3; ++shown) {
            // Whichever data-entry page is in front, each page reads back as filled.
            select("DataEntryTabControl", kOwnPages[shown]);
            showAll();
            EXPECT_FALSE(entry->session().IsPropChanged()) << "a fill marks nothing changed";
            // The loading guard has to be free again after the three fills, or the next refresh
            // would do nothing.
            EXPECT_FALSE(fm->FLoadingInputTab);
            for (int i = 0; i < 3; ++i) {
                // A new copy is taken before each move, so a difference points to the page that
                // was just moved.
                const TProperty before = *fm->FProp;
                MoveEditsToProp(*fm->FAO, kOwnPages[i], ReadPageTexts(tab(kOwnTabs[i])), {});
                EXPECT_TRUE(fm->FProp->DR == before.DR) << kOwnTabs[i] << " method " << int(p.DR.cfUseFutureValue)
                                                        << " in front " << shown;
                EXPECT_TRUE(fm->FProp->FV == before.FV) << kOwnTabs[i] << " method " << int(p.DR.cfUseFutureValue)
                                                        << " in front " << shown;
            }
        }
    }
}

TEST_F(InputPagesOnTheWindowTest, TheAssumePageOnTheWindow) {
    load(withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::ManualPopulate, 3));
    // The page has to be in front before the checks below, because isVisible() is false for
    // everything on a tab that is not current.
    select("DataEntryTabControl", deAssumePage);
    ShowAssumeTab();
    QApplication::processEvents();
    EXPECT_TRUE(ctrl("OtherFutureValueEscGB")->isVisible());
    EXPECT_FALSE(ctrl("SimpleFutureValueEscGB")->isVisible());
    EXPECT_TRUE(ctrl<QRadioButton>("AppreciationRB")->isChecked());
    EXPECT_FALSE(ctrl("MIRRFinanceRateEdit")->isVisible());
    EXPECT_FALSE(ctrl("MIRRFinanceRateEditLbl")->isVisible());
    EXPECT_TRUE(ctrl("CostToSellPctEdit")->isVisible());
    EXPECT_TRUE(tab("TabSheet11")->grab().save(pngPath("assume_page_escalator.png")));

    // The user leaves a yearly box: the blank ones after it take its text.
    struct Case {
        QStringList typed;
        QStringList shown;
    };
    // A blank box takes the nearest filled box before it, not simply box 1: with 3.0% and 4.0% in
    // boxes 1 and 3, box 4 becomes 4.0%. If nothing is filled there is nothing to copy, and the
    // boxes stay blank.
    const Case cases[] = {
        {{"3.0%", "", "", ""}, {"3.0%", "3.0%", "3.0%", "3.0%"}},
        {{"3.0%", "", "4.0%", ""}, {"3.0%", "3.0%", "4.0%", "4.0%"}},
        {{"", "", "", ""}, {"", "", "", ""}},
    };
    for (const Case& k : cases) {
        for (int n = 1; n <= 4; ++n)
            ctrl<QLineEdit>(qPrintable(QStringLiteral("FutureValueEdit%1").arg(n)))->setText(k.typed[n - 1]);
        windowTargets().AutoPopulateFutureValueEdits();
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(ctrl<QLineEdit>(qPrintable(QStringLiteral("FutureValueEdit%1").arg(n)))->text(), k.shown[n - 1])
                << k.typed.join("|").toStdString() << " box " << n;
    }

    // The simple form in the full panel's place.
    fm->FProp->DR.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
    ShowAssumeTab();
    QApplication::processEvents();
    EXPECT_FALSE(ctrl("OtherFutureValueEscGB")->isVisible());
    EXPECT_TRUE(ctrl("SimpleFutureValueEscGB")->isVisible());
    // The rate is still 3.0% although the yearly boxes were just emptied, because the fill reads
    // the property and those texts were not moved into it.
    EXPECT_EQ(ctrl<QLineEdit>("AppreciationEdit")->text(), QStringLiteral("3.0%"));
    EXPECT_TRUE(tab("TabSheet11")->grab().save(pngPath("assume_page_simple.png")));

    // GRM with auto-populate: the boxes follow box 1 and are locked.
    msgs().answer(2);
    fm->FProp->DR.cfUseFutureValue = TUseFutureValue::cfUseGRM;
    fm->FProp->DR.cfFutureValuePopulate = TFutureValuePopulate::AutoPopulate;
    ShowAssumeTab();
    EXPECT_EQ(msgs().count(QLatin1String(GRMAutoPopulateNotice)), 1);
    // The number itself is left to the calculation; what matters here is that a multiplier carries
    // no percent sign and that the later boxes repeat it, although their own stored values are 0.
    const QString first = ctrl<QLineEdit>("FutureValueEdit1")->text();
    EXPECT_FALSE(first.contains(QLatin1Char('%'))) << first.toStdString();
    for (const char* later : {"FutureValueEdit2", "FutureValueEdit3", "FutureValueEdit4"}) {
        EXPECT_EQ(ctrl<QLineEdit>(later)->text(), first);
        EXPECT_FALSE(ctrl(later)->isEnabled());
    }
    EXPECT_TRUE(ctrl("FutureValuePopulateRG")->isVisible());
    EXPECT_FALSE(ctrl("FutureValuePctLbl")->isVisible());
    // Texts set from code and refreshes do not count as edits, so after three fills in different
    // forms the property is still unchanged.
    EXPECT_FALSE(entry->session().IsPropChanged());
}

TEST_F(InputPagesOnTheWindowTest, TheUnderConstructionNoticeComesOncePerPropertyLoad) {
    TProperty p = withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::ManualPopulate, 3);
    p.DR.cfAnalType = TcfAnalType::cfRefinance;
    p.DR.prID1 = 41;
    load(p);
    const QString notice = QStringLiteral("\"cfShowIn, ShowFutureValueEscalator, cfRefinance\" is under construction.");
    ShowAssumeTab();
    ShowAssumeTab();
    // Refreshing the escalator alone shares the memory of the page refresh, so it does not bring
    // the notice a second time.
    ShowFutureValueEscalator();
    EXPECT_EQ(msgs().count(notice), 1);
    NoteAssumePropertyLoaded();
    ShowAssumeTab();
    EXPECT_EQ(msgs().count(notice), 2);
    // A different prID1 is enough to bring the notice back once; NoteAssumePropertyLoaded is not
    // called for it. Of the two refreshes that follow, only the first one shows it.
    p.DR.prID1 = 42;  // another property
    load(p);
    ShowAssumeTab();
    ShowAssumeTab();
    EXPECT_EQ(msgs().count(notice), 3);
}

TEST_F(InputPagesOnTheWindowTest, TheCostRecPageAndItsChart) {
    int charts = 0, titles = 0;
    // Counters take the place of the two chart services, so the test can tell how often a refresh
    // asks for the chart without one being drawn.
    entryServices().refreshCostRecChart = [&] { ++charts; };
    entryServices().setCostRecChartTitle = [&] { ++titles; };
    TProperty p = purchaseFixture();
    p.DR.cfBasisAdjTotal = -2000;
    load(p);
    select("DataEntryTabControl", deCostRecPage);
    ShowCostRecTab();
    QApplication::processEvents();
    EXPECT_EQ(charts, 1);
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(ctrl<QLabel>("CostRecPurchasePriceLbl")->text(), QStringLiteral("Purchase Price $"));
    EXPECT_EQ(ctrl<QLabel>("CostRecPurchasePriceValue")->text(), QStringLiteral("$200,000"));
    EXPECT_EQ(ctrl<QLineEdit>("BasisAdjDlg")->text(), QStringLiteral("($2,000)"));
    EXPECT_EQ(ctrl<QLineEdit>("BasisAdjDlg")->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(ctrl<QLineEdit>("CostRecImprovCostRecYrsEdit")->text(), QStringLiteral("27.5"));
    EXPECT_EQ(ctrl<QLineEdit>("AssumeImprovCostRecYrsEdit")->text(), QStringLiteral("27.5"));
    {
        RoundDollarsScope rounding(true);
        // Element 2 of the window's year array is the annual amount. The rounding scope makes the
        // expected text whole dollars, and the braces end it before the later checks.
        EXPECT_EQ(ctrl<QLabel>("CostRecImprovAnnualValue")->text(), stcfDTMNb(fm->YAR->cfCostRecImprovArrYear[2]));
    }
    EXPECT_EQ(ctrl<QLabel>("CostRecPurchasePriceValue")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(tab("CostRecTab")->grab().save(pngPath("costrec_page.png")));

    // An analysis that hides taxes leaves the page as it was; the refresh
    // after a purchase date change does not ask.
    fm->FProp->DR.cfAnalHidesTaxes = true;
    // The new total works as a probe: as long as the box shows ($2,000), the page has not been
    // filled again.
    fm->FProp->DR.cfBasisAdjTotal = 500;
    ShowCostRecTab();
    EXPECT_EQ(ctrl<QLineEdit>("BasisAdjDlg")->text(), QStringLiteral("($2,000)"));
    EXPECT_EQ(charts, 1);
    // This refresh does not look at the flag that hides taxes, so the box goes from ($2,000) in
    // red to $500 in black and the chart is asked for a second time.
    RefreshCostRecAfterPurchaseDate();
    EXPECT_EQ(ctrl<QLineEdit>("BasisAdjDlg")->text(), QStringLiteral("$500"));
    EXPECT_EQ(ctrl<QLineEdit>("BasisAdjDlg")->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(charts, 2);
    EXPECT_FALSE(fm->FLoadingInputTab);
    windowTargets().RefreshCostRecAfterPurchaseDate();  // the handlers' way to it
    EXPECT_EQ(charts, 3);
    EXPECT_FALSE(entry->session().IsPropChanged());
}

TEST_F(InputPagesOnTheWindowTest, ThePassiveInvestorsTaxesPageHasNoIncomeLinesAndThePanelsMoveUp) {
    TProperty p = purchaseFixture();
    p.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    p.DR.cfInvestorAnnualIncome = 80000;
    load(p);
    select("DataEntryTabControl", deTaxesPage);
    fm->resize(830, 662);
    ShowTaxesTab();
    // The tops and heights read below are right only once the layouts have finished.
    settle();
    EXPECT_TRUE(ctrl("BuyerIncomeEdit")->isVisible());
    // At 80,000 the income is below the 100,000 where the reduction starts, so the full allowance
    // is shown.
    EXPECT_EQ(ctrl<QLabel>("PassiveLossExemptionValue")->text(), QStringLiteral("$25,000"));
    const int activeTop = ctrl("TaxesProceedsGB")->y();
    const int activeHeight = ctrl("TaxesCashFlowGB")->height();
    EXPECT_TRUE(tab("TaxesTab")->grab().save(pngPath("taxes_page_active.png")));

    fm->FProp->DR.cfInvestorStatus = TInvestorStatus::PassiveInvestor;
    ShowTaxesTab();
    settle();
    EXPECT_FALSE(ctrl("BuyerIncomeEdit")->isVisible());
    EXPECT_FALSE(ctrl("BuyerIncomeEditLbl")->isVisible());
    EXPECT_FALSE(ctrl("PassiveLossExemptionValue")->isVisible());
    EXPECT_EQ(ctrl<QLineEdit>("InvestorStatusDlg")->text(), QStringLiteral("Passive Investor"));
    EXPECT_LT(ctrl("TaxesProceedsGB")->y(), activeTop);
    EXPECT_LT(ctrl("TaxesCashFlowGB")->height(), activeHeight);
    // The shrink depends on the real heights of the controls, so the test compares the two
    // differences and not a fixed number of pixels: the lower panel moves up by what the upper one
    // loses.
    EXPECT_EQ(activeTop - ctrl("TaxesProceedsGB")->y(), activeHeight - ctrl("TaxesCashFlowGB")->height());
    EXPECT_TRUE(tab("TaxesTab")->grab().save(pngPath("taxes_page_passive.png")));
    EXPECT_FALSE(entry->session().IsPropChanged());
}

TEST_F(InputPagesOnTheWindowTest, AFillThatThrowsLeavesTheGuardFree) {
    load(withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::ManualPopulate, 3));
    // The replaced service throws in the middle of the Assume fill, after the guard was taken. The
    // guard has to be released while the exception passes through, or the pages could not be
    // refreshed any more.
    entryServices().autoPopulateFutureValueEdits = [](TUseFutureValue, TFutureValuePopulate, PageTexts&) {
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(ShowAssumeTab(), std::runtime_error);
    EXPECT_FALSE(fm->FLoadingInputTab);
    // Puts the normal services back, so that the next refresh runs the real fill.
    resetEntryServices();
    ShowAssumeTab();  // the next refresh fills the page
    EXPECT_EQ(ctrl<QLineEdit>("FutureValueEdit1")->text(), QStringLiteral("3.0%"));
    EXPECT_FALSE(fm->FLoadingInputTab);
    // A refresh while another page is filled does nothing.
    fm->FLoadingInputTab = true;
    // The changed value shows whether a refresh got through: the box would then read 5.0% instead
    // of 3.0%.
    fm->FProp->FV.cfFutureValue1 = 5;
    ShowAssumeTab();
    ShowTaxesTab();
    ShowCostRecTab();
    RefreshCostRecAfterPurchaseDate();
    EXPECT_EQ(ctrl<QLineEdit>("FutureValueEdit1")->text(), QStringLiteral("3.0%"));
    // A refresh that finds the guard taken must also leave it taken, since it belongs to the fill
    // that is still running. The test set it by hand and so frees it by hand.
    EXPECT_TRUE(fm->FLoadingInputTab);
    fm->FLoadingInputTab = false;
}

TEST_F(InputPagesOnTheWindowTest, AGrossRentMultiplierStaysAPlainNumberWhenTheUserLeavesItsBox) {
    load(withMethod(TUseFutureValue::cfUseGRM, TFutureValuePopulate::ManualPopulate, 8.25, 8.3, 8.5, 9));
    select("DataEntryTabControl", deAssumePage);
    ShowAssumeTab();
    auto* second = ctrl<QLineEdit>("FutureValueEdit2");
    auto* third = ctrl<QLineEdit>("FutureValueEdit3");
    EXPECT_EQ(ctrl<QLineEdit>("FutureValueEdit1")->text(), QStringLiteral("8.25"));
    EXPECT_EQ(second->text(), QStringLiteral("8.30"));
    // Into the box and out again without a change, then a new multiplier.
    const auto leave = [](QWidget* w) {
        // The focus events are sent straight to the box, so its enter and exit handlers run
        // without depending on which widget the platform gives the focus.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(w, &out);
    };
    leave(second);
    // A multiplier that was not edited keeps its two decimals and gets no percent sign when its
    // box is left.
    EXPECT_EQ(second->text(), QStringLiteral("8.30"));
    third->setFocus();
    QApplication::processEvents();
    third->clear();
    typeInto(third, QStringLiteral("8.75"));
    EXPECT_EQ(third->text(), QStringLiteral("8.75"));
    leave(third);
    EXPECT_EQ(third->text(), QStringLiteral("8.75"));
    // Only the third value may change, from 8.5 to the typed 8.75. The other three have to come
    // back exactly as stored, although 8.3 was shown as 8.30.
    MoveEditsToProp(*fm->FAO, deAssumePage, ReadPageTexts(tab("TabSheet11")), {});
    EXPECT_EQ(fm->FProp->FV.cfFutureValue1, 8.25);
    EXPECT_EQ(fm->FProp->FV.cfFutureValue2, 8.3);
    EXPECT_EQ(fm->FProp->FV.cfFutureValue3, 8.75);
    EXPECT_EQ(fm->FProp->FV.cfFutureValue4, 9);
}

// The round trip through a real file: a property stored, loaded, its three
// pages filled and moved back and stored again reads back as it was.
TEST_F(InputPagesOnTheWindowTest, PagesFilledFromTheFileAndMovedBackStoreTheRowAsItWas) {
    const QString path = testHome() + QStringLiteral("/assume_costrec_taxes.qadb");
    QFile::remove(path);
    // A new file with its tables is made first, then the main connection is moved to it; rows
    // written below go to this file and not to a database opened earlier.
    ASSERT_TRUE(dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing));
    dbObj().CloseMainConnection();
    ASSERT_TRUE(dbObj().OpenMainConnection(path));
    msgs().answers({2, 2, 2, 2});

    TProperty grm = withMethod(TUseFutureValue::cfUseGRM, TFutureValuePopulate::ManualPopulate, 8.25, 8.3, 8.333, 9.1);
    grm.DR.cfAddress = QStringLiteral("12 Oak St");
    grm.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    grm.DR.cfInvestorAnnualIncome = 87654;
    grm.DR.cfInvestorTaxPct = 32.55;
    grm.DR.cfImprovCostRecoveryYrs = 39;
    grm.DR.cfPersonalCostRecoveryYrs = 7.25;
    TProperty simple = withMethod(TUseFutureValue::cfUseSAppreciation, TFutureValuePopulate::AutoPopulate, 3.04);
    simple.DR.cfAddress = QStringLiteral("14 Oak St");
    simple.DR.cfRoundDollars = false;
    simple.DR.cfCostToSellPct = 5.55;
    // The references let p stand for the original objects and not for copies held by the list.
    for (TProperty& p : {std::ref(grm), std::ref(simple)}) {
        // Adding needs only the property, so the other pointers stay null. The new row's key comes
        // back through the last argument of the call and is used for the reads that follow.
        TAllObj add(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
        qint64 key = 0;
        ASSERT_TRUE(AddNewPropToDB(add, dbObj().main(), key));
        TProperty stored;
        ASSERT_TRUE(GetPropFromDB(stored, dbObj().main(), key));
        // The row as storing the property untouched leaves it.
        load(stored);
        ASSERT_TRUE(UpdatePropInDB(*fm->FAO, dbObj().main()));
        // This row was stored without filling a page, and the final comparison of DR uses it. A
        // difference there can only come from the fill and the move, not from what storing does by
        // itself.
        TProperty untouched;
        ASSERT_TRUE(GetPropFromDB(untouched, dbObj().main(), key));
        // Loaded again so that the pages start from the row as first read, whatever the store
        // above did to the property in the window.
        load(stored);
        select("DataEntryTabControl", deAssumePage);
        showAll();
        EXPECT_TRUE(fm->FProp->DR == stored.DR) << "filled";
        for (int i = 0; i < 3; ++i) {
            select("DataEntryTabControl", kOwnPages[i]);  // each page read as the user leaves it
            MoveEditsToProp(*fm->FAO, kOwnPages[i], ReadPageTexts(tab(kOwnTabs[i])), {});
            EXPECT_TRUE(fm->FProp->DR == stored.DR) << "moved " << i;
        }
        ASSERT_TRUE(UpdatePropInDB(*fm->FAO, dbObj().main()));
        TProperty back;
        ASSERT_TRUE(GetPropFromDB(back, dbObj().main(), key));
        EXPECT_TRUE(back.DR == untouched.DR) << stored.DR.cfAddress.toStdString();
        EXPECT_TRUE(back.FV == stored.FV) << stored.DR.cfAddress.toStdString();
        // Compared with the value the test set at the start, so 8.333 has to pass through the
        // file, the box and the file again without losing its last decimal.
        EXPECT_EQ(back.FV.cfFutureValue3, p.FV.cfFutureValue3);
        EXPECT_EQ(back.DR.cfInvestorAnnualIncome, p.DR.cfInvestorAnnualIncome);
    }
    dbObj().CloseMainConnection();
    QFile::remove(path);
}

TEST_F(InputPagesOnTheWindowTest, TheTwoButtonsSwitchBetweenTheSimpleFormAndTheEscalator) {
    load(withMethod(TUseFutureValue::cfUseAppreciation, TFutureValuePopulate::ManualPopulate, 3, 3.5, 4, 4.5));
    select("DataEntryTabControl", deAssumePage);
    ShowAssumeTab();
    msgs().answer(1);  // "Switch to simple appreciation": Yes
    // The click goes through the button's real handler, which asks first and changes the method
    // only after Yes.
    ctrl<QPushButton>("HideFutureValueEscBtn")->click();
    QApplication::processEvents();
    EXPECT_EQ(msgs().texts(), QStringList{QStringLiteral("Switch to simple appreciation?")})
        << msgs().texts().join("|").toStdString();
    EXPECT_EQ(fm->FProp->DR.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
    EXPECT_TRUE(ctrl("SimpleFutureValueEscGB")->isVisible());
    EXPECT_FALSE(ctrl("OtherFutureValueEscGB")->isVisible());
    EXPECT_EQ(ctrl<QLineEdit>("AppreciationEdit")->text(), QStringLiteral("3.0%"));
    // Switching the form changes the stored method, so unlike a refresh it has to mark the
    // property changed.
    EXPECT_TRUE(entry->session().IsPropChanged());

    ctrl<QPushButton>("ShowFutureValueEscBtn")->click();
    QApplication::processEvents();
    EXPECT_EQ(fm->FProp->DR.cfUseFutureValue, TUseFutureValue::cfUseAppreciation);
    EXPECT_TRUE(ctrl("OtherFutureValueEscGB")->isVisible());
    EXPECT_FALSE(ctrl("SimpleFutureValueEscGB")->isVisible());
    // Going to the simple form gave up the separate rates 3.5, 4 and 4.5. On the way back the one
    // simple rate fills all four years.
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(ctrl<QLineEdit>(qPrintable(QStringLiteral("FutureValueEdit%1").arg(n)))->text(), QStringLiteral("3.0%"));
}

TEST_F(InputPagesOnTheWindowTest, LeavingTheAssumePageInItsSimpleFormKeepsTheMethod) {
    TProperty p = withMethod(TUseFutureValue::cfUseSAppreciation, TFutureValuePopulate::AutoPopulate, 3.25);
    load(p);
    // select() keeps the tab handlers at rest while the starting page is set up. The change to the
    // Taxes page below goes straight to the tab control, so there the handlers do run and move the
    // page left.
    select("DataEntryTabControl", deAssumePage);
    ShowAssumeTab();
    // The user picks the Taxes tab: the page left is moved into the property.
    fm->tabControl(QStringLiteral("DataEntryTabControl"))->setCurrentIndex(deTaxesPage);
    QApplication::processEvents();
    EXPECT_EQ(fm->tabControl(QStringLiteral("DataEntryTabControl"))->currentIndex(), deTaxesPage);
    // A QTabWidget has already hidden the page left when it reports the change. The move therefore
    // cannot judge the form by what is on screen, or it would take the hidden simple panel for the
    // escalator and store another method.
    EXPECT_EQ(fm->FProp->DR.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
    EXPECT_TRUE(fm->FProp->FV == p.FV);
    EXPECT_FALSE(entry->session().IsPropChanged());
}

TEST_F(InputPagesOnTheWindowTest, GoingToTheAnalysisFromTheSimpleFormKeepsTheMethod) {
    TProperty p = withMethod(TUseFutureValue::cfUseSAppreciation, TFutureValuePopulate::AutoPopulate, 3.25);
    load(p);
    select("DataEntryTabControl", deAssumePage);
    ShowAssumeTab();
    // The user picks "Analysis": the data-entry page shown is moved into the property.
    fm->tabControl(QStringLiteral("BtnNotebook"))->setCurrentIndex(1);
    QApplication::processEvents();
    // The handler may refuse a tab change and go back, so the index is checked before the method
    // and the figures.
    EXPECT_EQ(fm->tabControl(QStringLiteral("BtnNotebook"))->currentIndex(), 1);
    EXPECT_EQ(fm->FProp->DR.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
    EXPECT_TRUE(fm->FProp->FV == p.FV);
    // A move of the last data-entry page while the analysis is in front (a
    // save before another property is chosen) reads it as it was shown.
    entry->session().MoveEditsToPropAndRecalc(TmvUseTabIndex::mvUseLastTabIndex);
    EXPECT_EQ(fm->FProp->DR.cfUseFutureValue, TUseFutureValue::cfUseSAppreciation);
    EXPECT_TRUE(fm->FProp->FV == p.FV);
}

TEST_F(InputPagesOnTheWindowTest, AFixAndFlipsMarketMethodsAndTheLocksWhileSliding) {
    msgs().answers({2, 2});
    TProperty p = withMethod(TUseFutureValue::cfUseCapRate, TFutureValuePopulate::ManualPopulate, 7.5, 7.5, 7.75, 8);
    p.DR.cfAnalType = TcfAnalType::cfFixFlip;
    // The acquisition and market prices follow the buyer's price, so the fix and flip analysis has
    // the prices it works with.
    p.DR.cfAcquirePrice = p.DR.cfMarketPrice = p.DR.cfBuyerPrice;
    load(p);
    select("DataEntryTabControl", deAssumePage);
    ShowAssumeTab();
    EXPECT_EQ(ctrl<QRadioButton>("MktCapRateRB")->text(), QStringLiteral("Mkt Cap Rate"));
    EXPECT_EQ(ctrl<QRadioButton>("MktGrmRB")->text(), QStringLiteral("Mkt GRM"));
    EXPECT_TRUE(ctrl<QRadioButton>("MktCapRateRB")->isChecked());
    EXPECT_TRUE(ctrl<QRadioButton>("ManualEditRB")->isChecked());
    EXPECT_EQ(ctrl<QLabel>("Assume4YearLbl")->text(), QStringLiteral(" Cap Rate "));
    // The rate keeps both decimals of 7.75, whereas a rate such as 8 is shown with one, as 8.0%.
    EXPECT_EQ(ctrl<QLineEdit>("FutureValueEdit3")->text(), QStringLiteral("7.75%"));
    QApplication::processEvents();
    EXPECT_TRUE(tab("TabSheet11")->grab().save(pngPath("assume_page_cap_rate.png")));

    // The pages ask this service at each refresh, so replacing it and refreshing is enough to
    // start or end the sliding. The panel has to stay visible while its controls are locked.
    entryServices().sliding = [] { return true; };
    ShowAssumeTab();
    for (const char* name : {"AppreciationRB", "MktCapRateRB", "MktGrmRB", "AutoPopulateRB", "ManualEditRB",
                             "FutureValueEdit2", "HideFutureValueEscBtn"})
        EXPECT_FALSE(ctrl(name)->isEnabled()) << name;
    EXPECT_TRUE(ctrl("OtherFutureValueEscGB")->isVisible());
    entryServices().sliding = [] { return false; };
    ShowAssumeTab();
    for (const char* name : {"AppreciationRB", "MktCapRateRB", "MktGrmRB", "AutoPopulateRB", "ManualEditRB",
                             "FutureValueEdit2", "HideFutureValueEscBtn"})
        EXPECT_TRUE(ctrl(name)->isEnabled()) << name;
    // Box 1 stays locked after the sliding because the cap rate method locks it by itself, also
    // with manual editing. Ending the slide must not unlock more than the method allows.
    EXPECT_FALSE(ctrl("FutureValueEdit1")->isEnabled());
    EXPECT_FALSE(entry->session().IsPropChanged());
}
