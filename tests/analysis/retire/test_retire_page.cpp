// The Retire page on the program's real main window, offscreen: the four
// personal edits and their user settings, the property labels, both plan
// tabs with their rich text, labels, charts and spin boxes, the deferred spin
// box handling through the window's own timers, and the print buttons.

#include "analysis/retire/retire_page.h"
#include "app/commands/window_commands.h"
#include "app/handlers/window_targets.h"
#include "common/files/user_settings.h"
#include "common/services.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/model/reference_properties.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>

#include <gtest/gtest.h>

namespace {

// Drives the Retire page through the main window that the base fixture provides. A test writes the
// four personal values with settings(), then calls showRetire(), which makes the page load them,
// correct them if needed and calculate the plan on the chosen tab. Results are read back from the
// widgets, from RetirePageDataRec() for the inputs and from lastRetireResults() for the plans.
// Settings or a property changed later reach the page when showRetire() is called again. The
// remaining helpers turn rich text and charts into plain lists, formats and counts that can be
// compared.
class RetirePageTest : public MainWindowPageTest {
protected:
    // The base set-up has to run first, because use() dereferences fm and the property it holds.
    void SetUp() override {
        MainWindowPageTest::SetUp();
        use(purchaseFixture());
    }
    void use(const TProperty& p) {
        fm->FProp->Assign(p);
        // Written after the assignment, so whichever property a test passes in ends up with this
        // same address.
        fm->FProp->DR.cfAddress = QStringLiteral("12 Oak St");
    }
    template <class T>
    T* c(const char* name) {
        // A missing control is reported by name and the null pointer still goes back to the
        // caller, because gtest's fatal ASSERT form can't be used in a function that returns a
        // value. Callers dereference the result at once, so the name and the type T must match a
        // real widget.
        T* w = fm->ctrl<T>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The settings of the four edits, then the page shown on the tab.
    void settings(const QString& current, const QString& retirement, const QString& goal, const QString& investing) {
        // The values go to the user settings and not into the edits, so they show up on the page
        // with the next showRetire().
        const QString s = QString::fromLatin1(RetireIniSection);
        usWriteStr(s, QStringLiteral("retCurrentAgeEdit"), current);
        usWriteStr(s, QStringLiteral("retRetirementAgeEdit"), retirement);
        usWriteStr(s, QStringLiteral("retDollarsToRetireEdit"), goal);
        usWriteStr(s, QStringLiteral("retInvestingDollarsEdit"), investing);
    }
    void showRetire(int tab) {
        // The tab is chosen before the page is shown. select() changes it without calculating, so
        // the work is done once the page appears with the right tab already in front.
        select("RetireTabControl", tab);
        showAnalysisPage(6);
        ShowDataAnalysisTab();
    }
    // The initial investment of the shown property (as the page loaded it).
    double initialInvestment() {
        // The investing dollars are just a filler here, since the caller wants the cost of one
        // property. The $1 stays in the settings, so callers must write their own figures and show
        // the page again afterwards.
        settings("40", "67", "$1,000,000", "$1");
        showRetire(0);
        return RetirePageDataRec().InitialInvestment;
    }
    QStringList richLines(const char* editor) {
        QString t = c<QTextEdit>(editor)->toPlainText();
        QStringList lines = t.split(QLatin1Char('\n'));
        // Trailing empty lines are dropped so that lines.back() is the last line with text. Blank
        // lines between paragraphs stay, and an editor without text gives an empty list.
        while (!lines.isEmpty() && lines.back().isEmpty())
            lines.removeLast();
        return lines;
    }
    // The format of the line with exactly that text: bold and colour.
    std::optional<std::pair<bool, quint32>> lineFormat(const char* editor, const QString& text) {
        QTextDocument* doc = c<QTextEdit>(editor)->document();
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // The whole line has to match, leading spaces included, and the first such line wins.
            if (b.text() != text)
                continue;
            // The first fragment stands for the line, so a change of format further along the same
            // line would not be noticed.
            const QTextCharFormat f = b.begin().fragment().charFormat();
            // The colour is compared as a 32-bit value with alpha, so the Retire colour constants
            // must include the alpha byte too.
            return std::pair{f.fontWeight() >= QFont::Bold, quint32(f.foreground().color().rgba())};
        }
        return std::nullopt;
    }
    int chartPoints(const char* chart) {
        QChart* ch = c<QChartView>(chart)->chart();
        for (QAbstractSeries* s : ch->series())
            if (auto* l = qobject_cast<QLineSeries*>(s))
                return int(l->count());
        // Tells a chart without a line series (-1) from one whose line has no points (0).
        return -1;
    }
};

TEST_F(RetirePageTest, TheEditsComeFromTheUserSettingsAndGoBackAsShown) {
    settings("40", "67", "$1,000,000", "$250,000");
    showRetire(0);
    EXPECT_EQ(c<QLineEdit>("retCurrentAgeEdit")->text(), QStringLiteral("40"));
    EXPECT_EQ(c<QLineEdit>("retDollarsToRetireEdit")->text(), QStringLiteral("$1,000,000"));
    const TRetireDataRec& r = RetirePageDataRec();
    EXPECT_EQ(r.CurrentAge, 40);
    EXPECT_EQ(r.RetirementAge, 67);
    // 67 - 40 = 27.
    EXPECT_EQ(r.YearsToRetirement, 27);
    EXPECT_DOUBLE_EQ(r.DollarsToRetire, 1000000);
    EXPECT_DOUBLE_EQ(r.InvestingDollars, 250000);
    EXPECT_GT(r.InitialInvestment, 0);
    // The cast drops the fraction, since part of a property can't be bought: dollars for 4.9
    // properties count as 4.
    EXPECT_EQ(r.MaxNumPropsFromInvestingDollars, int(250000 / r.InitialInvestment));

    // Leaving an edit stores the four texts as they are shown.
    c<QLineEdit>("retDollarsToRetireEdit")->setText(QStringLiteral("$2,000,000"));
    // Called directly in place of a focus change. It writes the settings and also refreshes the
    // data record, as the check on DollarsToRetire below shows.
    StoreRetirePersonalData();
    EXPECT_EQ(usReadStr(QString::fromLatin1(RetireIniSection), QStringLiteral("retDollarsToRetireEdit")),
              QStringLiteral("$2,000,000"));
    EXPECT_DOUBLE_EQ(RetirePageDataRec().DollarsToRetire, 2000000);
    // A missing key reads as an empty text, a blank edit as 0.
    QFile::remove(paGetUserIniPF());
    showRetire(0);
    EXPECT_TRUE(c<QLineEdit>("retCurrentAgeEdit")->text().isEmpty());
    EXPECT_EQ(RetirePageDataRec().CurrentAge, 0);
    // With the whole settings file gone both ages are blank, yet the years to retirement come out
    // as 1 and not 0, so the plans have at least one year to run.
    EXPECT_EQ(RetirePageDataRec().YearsToRetirement, 1);
}

TEST_F(RetirePageTest, ARetirementAgeMoreThanFortyYearsOutIsSetBack) {
    // The page is first shown with ages 20 years apart, which is allowed, so the message checked
    // below can't stem from loading.
    settings("30", "50", "$1,000,000", "$250,000");
    showRetire(0);
    // 80 is 50 years after 30, so the age is set back to 30 + 40 = 70.
    c<QLineEdit>("retRetirementAgeEdit")->setText(QStringLiteral("80"));
    StoreRetirePersonalData();
    EXPECT_TRUE(msgs().has(
        QStringLiteral("Retirement Age can be at most 40 years after Current Age.;;Retirement Age is set to 70.")));
    // The corrected age must reach the edit, the settings and the data record alike, or the next
    // load would bring the 80 back.
    EXPECT_EQ(c<QLineEdit>("retRetirementAgeEdit")->text(), QStringLiteral("70"));
    EXPECT_EQ(usReadStr(QString::fromLatin1(RetireIniSection), QStringLiteral("retRetirementAgeEdit")),
              QStringLiteral("70"));
    EXPECT_EQ(RetirePageDataRec().YearsToRetirement, 40);
    showRetire(1);
    // 40 years give 41 points, because both the current age and the retirement age are plotted.
    EXPECT_EQ(chartPoints("retPHChart"), 41);

    // Settings written before the limit are corrected when the page shows.
    settings("20", "90", "$1,000,000", "$250,000");
    // 90 is 70 years after 20, so loading alone sets it to 20 + 40 = 60 and writes that back to
    // the settings, without a call to StoreRetirePersonalData().
    showRetire(0);
    EXPECT_EQ(c<QLineEdit>("retRetirementAgeEdit")->text(), QStringLiteral("60"));
    EXPECT_EQ(usReadStr(QString::fromLatin1(RetireIniSection), QStringLiteral("retRetirementAgeEdit")),
              QStringLiteral("60"));
}

TEST_F(RetirePageTest, PriceLabelsByAnalysisType) {
    settings("40", "67", "$1,000,000", "$250,000");
    showRetire(0);
    EXPECT_EQ(c<QLabel>("retPurchasePriceDescLbl")->text(), QStringLiteral("Purchase Price"));
    EXPECT_EQ(c<QLabel>("retPurchasePriceLbl")->text(), QStringLiteral("$200,000"));
    // isHidden() reports the label's own state, so the result doesn't depend on whether its
    // parents are on screen.
    EXPECT_TRUE(c<QLabel>("retMarketPriceLbl")->isHidden());
    EXPECT_TRUE(c<QLabel>("retMarketPriceDescLbl")->isHidden());
    EXPECT_TRUE(c<QLabel>("retInitInvestmentLbl0")->text().startsWith(QLatin1Char('$')));
    EXPECT_TRUE(c<QLabel>("retCapRateLbl0")->text().endsWith(QLatin1Char('%')));
    EXPECT_EQ(c<QLabel>("retAppreciationRateLbl0")->text(), QStringLiteral("3.00%"));
    EXPECT_EQ(c<QLabel>("retAddrLbl")->text(), QStringLiteral("???, ???"));  // no item selected

    TProperty d = purchaseFixture();
    d.DR.cfAnalType = TcfAnalType::cfDiscount;
    d.DR.cfDiscountDollars = 20000;
    use(d);
    // A new property changes the labels when the page is shown again, not at the assignment.
    showRetire(0);
    EXPECT_EQ(c<QLabel>("retPurchasePriceDescLbl")->text(), QStringLiteral("Discounted Price"));
    EXPECT_EQ(c<QLabel>("retMarketPriceDescLbl")->text(), QStringLiteral("Market Price"));
    EXPECT_FALSE(c<QLabel>("retMarketPriceLbl")->isHidden());
    showRetire(1);
    const QStringList lines = richLines("retPHRichEdit");
    // filter() keeps the lines that contain the text, so a size of 1 means the price is listed
    // once, whatever its amount.
    EXPECT_EQ(lines.filter(QStringLiteral("    Discounted Price: $")).size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("    Market Price: $")).size(), 1);

    // A click on a price description opens its written help.
    QList<int> topics;
    // The hook collects the topic numbers in click order, so one comparison at the end checks all
    // three clicks.
    commonServices().upward.showHelpNum = [&](int n) { topics << n; };
    showRetire(0);
    QTest::mouseClick(c<QLabel>("retPurchasePriceDescLbl"), Qt::LeftButton);
    QTest::mouseClick(c<QLabel>("retMarketPriceDescLbl"), Qt::LeftButton);
    use(purchaseFixture());
    showRetire(0);
    // The same label as in the first click, but now for a plain purchase: its topic follows the
    // analysis type, 1159 for a discounted price and 1165 for a purchase price.
    QTest::mouseClick(c<QLabel>("retPurchasePriceDescLbl"), Qt::LeftButton);
    EXPECT_EQ(topics, (QList<int>{1159, 1160, 1165}));
}

TEST_F(RetirePageTest, PurchaseAndHoldShowsItsTextsChartAndPanel) {
    settings("40", "67", "$1,000,000", "$250,000");
    showRetire(1);
    EXPECT_EQ(c<QLabel>("retPHResultsLbl")->text(), QStringLiteral("Results at Retirement Age 67"));
    const TRetireDataRec& r = RetirePageDataRec();
    EXPECT_EQ(c<QLabel>("retPHMaxNumberPropsLbl")->text(),
              QStringLiteral("The maximum number of properties you can purchase is %1.")
                  .arg(r.MaxNumPropsFromInvestingDollars));
    // The expected texts are taken from the calculation itself, so the test checks that the editor
    // shows what was calculated without repeating the figures here.
    const TRetirePlanResults& last = lastRetireResults().purchaseHold;
    ASSERT_TRUE(last.calculated);
    QStringList expected;
    for (const TRetireRichLine& l : last.lines)
        expected << l.text;
    EXPECT_EQ(richLines("retPHRichEdit"), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("    Purchase all properties now")));
    const auto total = lineFormat("retPHRichEdit", last.phTexts.TotalDollarsatRetirement);
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->first);
    EXPECT_EQ(total->second, RetireBlack);
    const auto bottom = lineFormat("retPHRichEdit", last.bottomLine);
    ASSERT_TRUE(bottom);
    EXPECT_TRUE(bottom->first);
    // The colour of the bottom line depends on whether the goal is met, so the test follows the
    // result and does not assume either outcome.
    EXPECT_EQ(bottom->second, last.goalMet ? RetireGreen : RetireRed);
    // Ages 40 to 67 with both ends included: 27 + 1 = 28 points.
    EXPECT_EQ(chartPoints("retPHChart"), 28);
    // 28 ages side by side would be cut to "..." by the axis: every second one shows.
    auto* ages = qobject_cast<QCategoryAxis*>(c<QChartView>("retPHChart")->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(ages, nullptr);
    // 40, 42, 44 and so on up to 66 make 14 labels, so the retirement age 67 itself has none.
    EXPECT_EQ(ages->categoriesLabels().size(), 14);
    EXPECT_EQ(ages->categoriesLabels().front(), QStringLiteral("40"));
    EXPECT_EQ(ages->categoriesLabels().back(), QStringLiteral("66"));

    // "all now": the years hidden, the panel 167 high; at intervals 235 with them shown.
    EXPECT_EQ(c<QWidget>("retPurchaseHoldPanel")->maximumHeight(), 167);
    EXPECT_TRUE(c<QWidget>("retPHPurchaseCycleYearsSpinBox")->isHidden());
    EXPECT_TRUE(c<QWidget>("retPHSelectYearsLbl")->isHidden());
    // Checking one radio button has to uncheck the other and redo the panel and the text by
    // itself, since no page function is called in between.
    c<QRadioButton>("retPurchaseAtIntervalsRB")->setChecked(true);
    EXPECT_FALSE(c<QRadioButton>("retPurchaseNowRB")->isChecked());
    EXPECT_EQ(c<QWidget>("retPurchaseHoldPanel")->maximumHeight(), 235);
    EXPECT_FALSE(c<QWidget>("retPHPurchaseCycleYearsSpinBox")->isHidden());
    EXPECT_TRUE(richLines("retPHRichEdit").contains(QStringLiteral("    Purchase a property now and then one each year")));
    c<QRadioButton>("retPurchaseNowRB")->setChecked(true);
    EXPECT_EQ(c<QWidget>("retPurchaseHoldPanel")->maximumHeight(), 167);

    // Points on the chart follow the check box.
    c<QCheckBox>("retPHShowPointsCB")->setChecked(true);
    // Showing the points changes how the line is drawn but not its data, so the count stays at 28.
    EXPECT_EQ(chartPoints("retPHChart"), 28);
}

TEST_F(RetirePageTest, TooFewInvestingDollarsAskForMoreOnBothTabs) {
    const double ii = initialInvestment();
    // One dollar short of a single property. The cents are cut off first, so an investment of
    // 45,678.90 would give $45,677.
    settings("40", "67", "$1,000,000", QStringLiteral("$%1").arg(qint64(ii) - 1));
    for (const auto& [tab, editor] : {std::pair{1, "retPHRichEdit"}, std::pair{2, "retPSRichEdit"}}) {
        showRetire(tab);
        const QStringList lines = richLines(editor);
        // Must stop the test here, because back() on an empty list is undefined.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.back().startsWith(QStringLiteral("You must increase your Available Investing Dollars to $")))
            << lines.back().toStdString();
        EXPECT_FALSE(lines.join('\n').contains(QStringLiteral("Totals at Retirement Age")));
        const auto f = lineFormat(editor, lines.back());
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->first);
        EXPECT_EQ(f->second, RetireBlack);
    }
}

TEST_F(RetirePageTest, SpinBoxesSettleThroughTheWindowTimersIntoTheirRanges) {
    const double ii = initialInvestment();
    // Dollars for four properties and a bit.
    settings("40", "67", "$1,000,000", QStringLiteral("$%1").arg(qint64(ii * 4.5)));
    showRetire(1);
    // The expected values in the table rest on this count of 4, so the test ends here if it
    // differs.
    ASSERT_EQ(RetirePageDataRec().MaxNumPropsFromInvestingDollars, 4);

    struct Case {
        int tab;
        const char* box;
        const char* timer;
        int typed, expected;
    };
    // The two counts settle between 1 and the 4 affordable properties, and the cycle years between
    // 1 and the 27 years to retirement. The 3 lies inside its range and stays.
    const Case cases[] = {
        {1, "retPHNumPropsToPurchaseSpinBox", "retTimer1", 9, 4},
        {1, "retPHNumPropsToPurchaseSpinBox", "retTimer1", 0, 1},
        {1, "retPHNumPropsToPurchaseSpinBox", "retTimer1", 3, 3},
        {1, "retPHPurchaseCycleYearsSpinBox", "retTimer2", 99, 27},
        {1, "retPHPurchaseCycleYearsSpinBox", "retTimer2", 0, 1},
        {2, "retPSInitialPurchasesSpinBox", "retTimer3", 7, 4},
        {2, "retPSInitialPurchasesSpinBox", "retTimer3", 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.box);
        showRetire(k.tab);
        QSpinBox* box = c<QSpinBox>(k.box);
        QTimer* timer = fm->timer(QString::fromLatin1(k.timer));
        ASSERT_NE(timer, nullptr);
        // Clears a start left over from showing the page, so an active timer below can be put down
        // to the changed box.
        timer->stop();
        // A spin box signals just a real change, so each typed value must differ from the one it
        // holds. The order of the rows matters for this: 9 settles at 4, then 0 at 1, then 3.
        box->setValue(k.typed);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 250);
        // Runs the event loop until the timer has fired, for at most two seconds. Without a
        // running loop the 250 ms would never elapse for the timer.
        QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 2000);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->value(), k.expected);
        // The page's own clamp starts no timer.
        EXPECT_FALSE(timer->isActive());
    }
    // The purchase-and-hold text counts what the box now holds.
    showRetire(1);
    c<QSpinBox>("retPHNumPropsToPurchaseSpinBox")->setValue(3);
    // Calls the timer's handler directly to save the wait. The delay itself is covered by the loop
    // above.
    HandleRetTimer1();
    EXPECT_TRUE(richLines("retPHRichEdit").contains(QStringLiteral("    Properties Purchased: 3")));
}

TEST_F(RetirePageTest, PurchaseSellPurchaseShowsItsMaximaAndCycles) {
    settings("40", "67", "$1,000,000", "$250,000");
    showRetire(2);
    const TRetirePlanResults& last = lastRetireResults().purchaseSell;
    ASSERT_TRUE(last.calculated);
    // The limit is read from the result, so the test holds whatever number the property and the
    // ages lead to.
    const int maxCycles = last.ps.MaxNumberSellBuyCycles;
    EXPECT_EQ(c<QLabel>("retPSMaxNumberTimesLbl")->text(),
              QStringLiteral("The maximum number of times you can sell one property and then buy two new properties "
                             "is %1.")
                  .arg(maxCycles));
    EXPECT_EQ(c<QLabel>("retPSResultsLbl")->text(), QStringLiteral("Results at Retirement Age 67"));
    EXPECT_TRUE(richLines("retPSRichEdit").contains(QStringLiteral("    Number of Sell-Buy Cycles: 0")));
    EXPECT_EQ(chartPoints("retPSChart"), 28);

    // A cycles box above the maximum settles at it.
    QSpinBox* cycles = c<QSpinBox>("retPSRepeatPurchasesSpinBox");
    cycles->setValue(maxCycles + 5);
    // The handler clamps the box and calculates again, so the text below must already count the
    // clamped cycles.
    HandleRetTimer4();
    EXPECT_EQ(cycles->value(), maxCycles);
    EXPECT_TRUE(richLines("retPSRichEdit")
                    .contains(QStringLiteral("    Number of Sell-Buy Cycles: %1").arg(maxCycles)));
}

TEST_F(RetirePageTest, ATabChangeSavesTheEditsAndCalculatesOnlyTheShownPlan) {
    settings("40", "67", "$1,000,000", "$250,000");
    showRetire(0);
    // Forgets the plans calculated so far, so a calculated flag below can come from the tab change
    // alone.
    resetLastRetireResults();
    c<QLineEdit>("retCurrentAgeEdit")->setText(QStringLiteral("45"));
    // The tab strip's own change, as the user clicks it.
    c<QTabWidget>("RetireTabControl")->setCurrentIndex(1);
    // The 45 was never stored explicitly: the tab change has to save the edits before it
    // calculates, or the plan would use the old age.
    EXPECT_EQ(usReadStr(QString::fromLatin1(RetireIniSection), QStringLiteral("retCurrentAgeEdit")),
              QStringLiteral("45"));
    EXPECT_TRUE(lastRetireResults().purchaseHold.calculated);
    EXPECT_FALSE(lastRetireResults().purchaseSell.calculated);
    // While the window sets tabs in code nothing is calculated.
    resetLastRetireResults();
    // Contrast with setCurrentIndex() above: the tab moves in the same way, but the fixture's
    // select() marks it as a change made in code.
    select("RetireTabControl", 2);
    EXPECT_FALSE(lastRetireResults().purchaseSell.calculated);
}

TEST_F(RetirePageTest, ThePrintButtonsOpenTheRetirementPrintDialog) {
    settings("40", "67", "$1,000,000", "$250,000");
    showRetire(1);
    // Without the dialog the click is cancelled quietly.
    c<QPushButton>("retPrintPHReportBtn")->click();
    EXPECT_TRUE(msgs().texts().isEmpty());
    int runs = 0;
    windowTargets().ExecuteRetirePrintFm = [&runs] {
        ++runs;
        return true;
    };
    c<QPushButton>("retPrintPHReportBtn")->click();
    showRetire(2);
    c<QPushButton>("retPrintPSReportBtn")->click();
    // One run for each plan's button. The earlier click without a dialog is not counted.
    EXPECT_EQ(runs, 2);
}

}  // namespace

