// The what-if slider mode on the program's main window, offscreen, over a
// property in a real database file: entry, the locks, the rows, a drag, the
// question's three answers, "Reset", and a refused save.
#include "app/wiring/slider_wiring.h"

#include "analysis/sliders/slider_file.h"
#include "analysis/sliders/slider_mode.h"
#include "analysis/sliders/slider_vars.h"
#include "app/main_refresh.h"
#include "app/page_buttons.h"
#include "app/prop_tree.h"
#include "common/text/money_texts.h"
#include "database/db_obj.h"
#include "database/prop_write.h"
#include "database/sql_value.h"
#include "entry/entry_services.h"
#include "model/mortgage_amounts.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "tests/app/prop_tree_fixture.h"
#include "tests/model/reference_properties.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QtTest/QTest>

#include <cmath>

namespace {

const QString Address = QStringLiteral("7 Elm St");
const QString Question = QStringLiteral(
    "You used the slider to change the property data for;\"7 Elm St\";;What do you want to do with the changes?");

class SliderMode : public WindowOnFile {
protected:
    void SetUp() override {
        WindowOnFile::SetUp();
        QFile::remove(GetSliderFilePF());  // every test starts from the defaults
        m_id = add({"7 Elm St"});
        TProperty p = referenceR1();
        p.DR.cfAddress = Address;
        p.DR.prID1 = int(m_id);
        TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(UpdatePropInDB(ao, dbObj().main()));
        ReloadPropTree(tree());
        SelectPropTreeItemByID(tree(), m_id);
        ShowPropByID(m_id);
        ASSERT_EQ(fm->FProp->DR.cfBuyerPrice, 200000);
        testMessages().clear();
    }
    void TearDown() override {
        fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
        WindowOnFile::TearDown();
    }

    void slide() {
        fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }
    QSlider* track(int row) { return fm->ctrl<QSlider>(QStringLiteral("SliderTrack%1").arg(row)); }
    QLineEdit* edit(int row) { return fm->ctrl<QLineEdit>(QStringLiteral("SliderEdit%1").arg(row)); }
    QComboBox* combo(int row) { return fm->ctrl<QComboBox>(QStringLiteral("SliderCombo%1").arg(row)); }
    // One number from the file.
    double number(const QString& sql, const QList<SqlValue>& values = {}) const {
        SqlStatement q(dbObj().main(), SqlText(sql, values));
        return q.next() ? sqlToDouble(q.fieldValue(0)) : -1;
    }
    double storedPrice() const { return number(QStringLiteral("SELECT Price FROM prTbl1 WHERE pr1ID = ?"), {SqlValue(m_id)}); }
    double storedRate1() const {
        return number(QStringLiteral("SELECT MtgInterestPct FROM mtTbl WHERE prTbl1ID = ? AND MtgNumber = 1"), {SqlValue(m_id)});
    }
    // A user's move of row 1's thumb to position pos, mouse down and up.
    void drag(int row, int pos) {
        track(row)->setSliderDown(true);
        track(row)->setValue(pos);
        track(row)->setSliderDown(false);
    }
    // Chooses text in row's combo as a user does: the list opens, the item
    // is picked with the keyboard and the list closes before the box shows it.
    void choose(int row, const QString& text) {
        QComboBox* c = combo(row);
        const int at = c->findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        c->showPopup();
        QAbstractItemView* view = c->view();
        view->setCurrentIndex(c->model()->index(at, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_EQ(c->currentText(), text);
    }
    // A figure of the APOD page: panel name and line number.
    QString apod(const char* panel, int line) {
        QLabel* l = fm->findChild<QLabel*>(QStringLiteral("%1ValLbl%2").arg(QLatin1String(panel)).arg(line));
        return l ? l->text().trimmed() : QStringLiteral("(no label)");
    }
    void showApod() {
        DataAnalysisBtnClick();
        fm->tabControl(QStringLiteral("DataAnalysisTabControl"))->setCurrentIndex(0);
        QCoreApplication::processEvents();
    }
    void stop() {
        fm->ctrl<QPushButton>(QStringLiteral("StopSlidingBtn"))->click();
        QCoreApplication::processEvents();
    }

    qint64 m_id = 0;
};

TEST_F(SliderMode, EntrySavesPendingEditsLocksAndHidesAndSetsTheRowsUp) {
    // A pending edit of the data-entry view is saved on entry, without the question.
    ASSERT_EQ(cfRec.BtnNotebookTabIndex, 0);
    fm->FProp->DR.cfMtgArr[1].MtgInterest = 6.25;
    mainWindowEntry()->session().SetPropChanged();
    slide();
    EXPECT_TRUE(IsSliding());
    // (The income and expense pages may show their own first-time notes.)
    EXPECT_EQ(testMessages().count(Question), 0);
    EXPECT_EQ(storedRate1(), 6.25);
    EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());

    for (const QString& name : SlidingLockedControls())
        if (QWidget* w = fm->ctrl<QWidget>(name)) {
            EXPECT_FALSE(w->isEnabled()) << name.toStdString();
        }
    for (const char* name : {"cfTabsPrintBtn", "cfTabsDelBtn", "NewBtn", "CopyBtn", "UndoBtn"})
        EXPECT_TRUE(fm->ctrl<QWidget>(QLatin1String(name))->isHidden()) << name;
    EXPECT_EQ(fm->ctrl<QLabel>(QStringLiteral("SlideAddrLbl"))->text(), Address);

    // The rows from the missing settings file; row 1 the price around 200,000.
    const struct {
        int row;
        const char* text;
    } rows[] = {{1, "Purchase Price"}, {2, "Gross Sched Income"}, {3, "Annual Expenses"}};
    for (const auto& r : rows)
        EXPECT_EQ(combo(r.row)->currentText(), QLatin1String(r.text)) << r.row;
    EXPECT_EQ(track(1)->maximum(), 400);
    EXPECT_EQ(track(1)->value(), 200);
    EXPECT_EQ(edit(1)->text(), QStringLiteral("$200,000"));
    EXPECT_TRUE(combo(1)->findText(QStringLiteral("Mortgage 1 Interest %")) >= 0);

    // Leaving with the "Select" tab: no change, no question, everything back.
    fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsSliding());
    EXPECT_EQ(testMessages().count(Question), 0);
    EXPECT_TRUE(fm->ctrl<QWidget>(QStringLiteral("PropBuyerPurchasePriceEdit"))->isEnabled());
    EXPECT_FALSE(fm->ctrl<QWidget>(QStringLiteral("NewBtn"))->isHidden());
}

TEST_F(SliderMode, ADragMovesOnlyTheEditUntilTheRelease) {
    slide();
    track(1)->setSliderDown(true);
    track(1)->setValue(280);
    EXPECT_EQ(edit(1)->text(), QStringLiteral("$240,000"));
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 200000);
    track(1)->setSliderDown(false);
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 240000);
    EXPECT_EQ(fm->FProp->DR.cfMtgArr[1].MtgLoanAmountNotInclude, 192000);
    EXPECT_TRUE(fm->ctrl<QWidget>(QStringLiteral("StopSlidingBtn"))->isEnabled());
}

TEST_F(SliderMode, StoppingIsSilentWithoutChangesAndAsksAfterARowWithoutAVariable) {
    slide();
    stop();
    EXPECT_EQ(testMessages().count(Question), 0);
    EXPECT_TRUE(IsSliding());  // the "Slide" tab stays selected: sliding begins again

    // Row 3 emptied: its moves change nothing but mark the property changed.
    combo(3)->setCurrentIndex(combo(3)->findText(QString()));
    InitSliderFromCombo(combo(3));
    drag(3, 50);
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 200000);
    testMessages().answer(1);
    stop();
    ASSERT_EQ(testMessages().count(Question), 1);
    const RecordedMessage& m = testMessages().messages().back();
    EXPECT_EQ(m.caption, QStringLiteral("Property Data Changed"));
    EXPECT_EQ(m.text, Question);
    EXPECT_EQ(m.buttons, (QStringList{"&Discard the changes", "&Save the changes",
                                      "&Create a changed copy under the selected address"}));
    EXPECT_EQ(m.cancelButton, 0);
    EXPECT_EQ(m.icon, MsgIcon::Confirmation);
}

TEST_F(SliderMode, TheAnswersDiscardSaveOrCopyAndResetAsksNothing) {
    const struct {
        int answer;  // 0: "Reset" instead of stopping
        bool fromAnalysis;
        double price;      // in the file afterwards
        double interest;   // mortgage 1's rate in the file afterwards
        int rows;          // rows of the address afterwards
    } cases[] = {
        {1, false, 200000, 6, 1},
        {2, true, 240000, 7.125, 1},
        {0, false, 200000, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        if (c.fromAnalysis)
            DataAnalysisBtnClick();
        slide();
        // Row 2 becomes mortgage 1's rate; row 1 slides the price.
        combo(2)->setCurrentIndex(combo(2)->findText(QStringLiteral("Mortgage 1 Interest %")));
        InitSliderFromCombo(combo(2));
        drag(1, 280);
        edit(2)->setText(QStringLiteral("7.125"));
        HandleSliderEditExit(edit(2));
        EXPECT_EQ(track(2)->value(), 114);
        EXPECT_EQ(fm->FProp->DR.cfMtgArr[1].MtgInterest, 7.125);
        testMessages().clear();
        if (c.answer == 0) {
            fm->ctrl<QPushButton>(QStringLiteral("ResetSlidingBtn"))->click();
            EXPECT_EQ(testMessages().count(Question), 0);
        } else {
            testMessages().answer(c.answer);
            stop();
            EXPECT_EQ(testMessages().count(Question), 1);
        }
        EXPECT_EQ(storedPrice(), c.price);
        EXPECT_EQ(storedRate1(), c.interest);
        EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, c.price);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM prTbl1")), c.rows);
        EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
        // Put the file back for the next case.
        fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
        DataEntryBtnClick();
        fm->FProp->DR.cfBuyerPrice = 200000;
        fm->FProp->DR.cfMtgArr[1].MtgInterest = 6;
        PutMtgDownPmtPctInDR(1, fm->FProp->DR, 20);
        ASSERT_EQ(mainWindowEntry()->session().WriteCurrentProp(), TPropWriteStatus::Written);
        mainWindowEntry()->session().ClearPropChanged();
        mainWindowEntry()->session().SaveUndoSnapshot();
    }
}

TEST_F(SliderMode, ARefusedSaveShowsOneErrorAndKeepsMarksAndValuesOverTheRestart) {
    DataAnalysisBtnClick();
    slide();
    drag(1, 280);
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral(
        "CREATE TRIGGER NoUpdates BEFORE UPDATE ON prTbl1 BEGIN SELECT RAISE(ABORT, 'locked for the test'); END"))));
    testMessages().answer(2);
    stop();
    int errors = 0;
    for (const QString& t : testMessages().texts())
        errors += t.startsWith(QLatin1String("Error: "));
    EXPECT_EQ(errors, 1) << testMessages().texts().join("|").toStdString();
    EXPECT_TRUE(IsSliding());
    EXPECT_TRUE(mainWindowEntry()->session().IsPropChanged());
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 240000);
    EXPECT_EQ(mainWindowEntry()->session().Snapshot().DR.cfBuyerPrice, 200000);
    EXPECT_EQ(storedPrice(), 200000);

    // The trigger gone, the next stop asks again and "Save" writes the slid price.
    ASSERT_TRUE(sqExecSql(SqlText(QStringLiteral("DROP TRIGGER NoUpdates"))));
    testMessages().clear();
    testMessages().answer(2);
    stop();
    EXPECT_EQ(testMessages().count(Question), 1);
    EXPECT_EQ(storedPrice(), 240000);
}

TEST_F(SliderMode, ACopyOfTheChangedPropertyKeepsTheSourceAsItWas) {
    const auto editOneString = entryServices().editOneString;
    entryServices().editOneString = [](const QString&, const QString&, QString& text, int, TEdMode) {
        text = QStringLiteral("What If");
        return true;
    };
    slide();
    drag(1, 280);
    testMessages().answer(3);
    stop();
    entryServices().editOneString = editOneString;
    EXPECT_EQ(testMessages().count(Question), 1);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM prTbl1")), 2);
    EXPECT_EQ(storedPrice(), 200000);
    EXPECT_EQ(number(QStringLiteral("SELECT Price FROM prTbl1 WHERE CloneDesc = ?"), {SqlValue("What If")}), 240000);
    // The copy is the list's entry and the current property.
    EXPECT_NE(fm->FProp->DR.prID1, m_id);
    EXPECT_EQ(fm->FProp->DR.cfBuyerPrice, 240000);
    EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
}

TEST_F(SliderMode, ARowThatClashesWithAnotherResetsTheOther) {
    const struct {
        int row;            // the row whose combo is closed on...
        const char* text;   // ...this text
        int other;          // the row reset to its empty entry
    } cases[] = {
        {2, "Purchase Price", 1},
        {3, "Gross Sched Income", 2},
        {1, "Annual Expenses", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        fm->tabControl(QStringLiteral("SelectSlideTabControl"))->setCurrentIndex(0);
        QFile::remove(GetSliderFilePF());
        slide();
        ASSERT_FALSE(combo(c.other)->currentText().isEmpty());
        combo(c.row)->setCurrentIndex(combo(c.row)->findText(QLatin1String(c.text)));
        InitSliderFromCombo(combo(c.row));
        EXPECT_EQ(combo(c.row)->currentText(), QLatin1String(c.text));
        EXPECT_TRUE(combo(c.other)->currentText().isEmpty());
        EXPECT_TRUE(edit(c.other)->text().isEmpty());
        EXPECT_FALSE(edit(c.row)->text().isEmpty());
    }
}

// Row 3 switched to each variable through its list: the row shows the
// property's value at once with the thumb at its place in the new range; one
// step moves the value by one step of that range and the APOD page follows;
// "Reset" puts the property and the row back.
TEST_F(SliderMode, ARowSwitchedToAVariableIsSetUpForItAndOneStepMovesItOneStep) {
    showApod();
    slide();
    // R1: price 200,000, 20 % down, 6 % over 30 years, 24,000 income less 5 %
    // vacancy, expenses 35 % of the operating income, appreciation 3 %.
    ASSERT_EQ(apod("ApodIncome", 1), QStringLiteral("$24,000"));
    ASSERT_EQ(apod("ApodNOI", 2), QStringLiteral("$7,980"));
    const struct {
        const char* text;
        const char* shown;      // the row's edit right after the switch
        int thumb;              // its thumb
        double stepped;         // the property's value one step to the right
        const char* apodPanel;  // the APOD figure that follows the step
        int apodLine;
    } cases[] = {
        // Bounded ranges: 0.0625 points of interest, 0.1 years, 0.225 points
        // of down payment, 0.125 of appreciation a step.
        {"Mortgage 1 Interest %", "6.000%", 96, 6.0625, "ApodDebtService", 5},
        {"Mortgage 1 Amort Yrs", "30.0", 300, 30.1, "ApodDebtService", 5},
        {"Down Payment %", "20.0%", 88, 89 * 0.225, "ApodInitialInvestment", 1},
        {"Appreciation %", "3.0%", 24, 3.125, nullptr, 0},
        // Centred ranges from half to one and a half times the value, their
        // ends whole numbers (vacancy: 2 to 7 in steps of 0.0125).
        {"Purchase Price", "$200,000", 200, 200500, "ApodDebtService", 5},
        {"Gross Sched Income", "$24,000", 200, 24060, "ApodIncome", 1},
        {"Annual Expenses", "$7,980", 200, 7999.95, "ApodNOI", 2},
        {"Vacancy %", "5.0%", 200, 2 + 201 * 0.0125, "ApodIncome", 2},
    };
    const QStringList others = {QStringLiteral("Down Payment %"), QStringLiteral("Appreciation %"),
                                QStringLiteral("Vacancy %")};
    const auto value = [this](const QString& text) {
        const TProperty& p = *fm->FProp;
        if (text.startsWith(QLatin1String("Mortgage 1 Interest")))
            return p.DR.cfMtgArr[1].MtgInterest;
        if (text.startsWith(QLatin1String("Mortgage 1 Amort")))
            return p.DR.cfMtgArr[1].MtgAmortPeriod;
        if (text.startsWith(QLatin1String("Down")))
            return GetMtgDownPmtPctFromDR(1, p.DR);
        if (text.startsWith(QLatin1String("Appreciation")))
            return p.FV.cfFutureValue1;
        if (text.startsWith(QLatin1String("Vacancy")))
            return p.IR.cfEstVacancyPct;
        if (text.startsWith(QLatin1String("Purchase")))
            return p.DR.cfBuyerPrice;
        if (text.startsWith(QLatin1String("Gross")))
            return p.IR.cfEstGSI;
        return p.ER.cfEstExpenses * 22800 / 100;  // of the unchanged operating income
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        // Rows 1 and 2 on two other variables, then row 3 switched to this one.
        QStringList rest = others;
        rest.removeAll(text);
        choose(1, rest[0]);
        choose(2, rest[1]);
        const double original = value(text);
        choose(3, text);
        EXPECT_EQ(edit(3)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(track(3)->maximum(), 400);
        EXPECT_EQ(track(3)->value(), c.thumb);
        const QString before = c.apodPanel ? apod(c.apodPanel, c.apodLine) : QString();
        drag(3, c.thumb + 1);
        EXPECT_NEAR(value(text), c.stepped, 1e-9);
        if (c.apodPanel) {
            EXPECT_NE(apod(c.apodPanel, c.apodLine), before);
            EXPECT_NE(apod(c.apodPanel, c.apodLine), QStringLiteral("$0"));
        }
        // The money rows show what the APOD page shows.
        if (text == QLatin1String("Gross Sched Income")) {
            EXPECT_EQ(edit(3)->text(), apod("ApodIncome", 1));
        }
        if (text == QLatin1String("Annual Expenses")) {
            EXPECT_EQ(edit(3)->text(), apod("ApodNOI", 2));
        }

        fm->ctrl<QPushButton>(QStringLiteral("ResetSlidingBtn"))->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(value(text), original);
        EXPECT_EQ(combo(3)->currentText(), text);
        EXPECT_EQ(edit(3)->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(track(3)->value(), c.thumb);
        EXPECT_EQ(apod("ApodIncome", 1), QStringLiteral("$24,000"));
        EXPECT_EQ(apod("ApodNOI", 2), QStringLiteral("$7,980"));
    }
}

// The expenses are a percent of the income: after the income moved, the
// expenses row shows the expenses the calculation uses, and a dollar figure
// slid there becomes the year-1 expenses of the APOD page.
TEST_F(SliderMode, TheExpensesRowShowsAndAppliesTheExpensesTheCalculationUses) {
    showApod();
    slide();
    ASSERT_EQ(combo(2)->currentText(), QStringLiteral("Gross Sched Income"));
    ASSERT_EQ(combo(3)->currentText(), QStringLiteral("Annual Expenses"));
    ASSERT_EQ(edit(3)->text(), QStringLiteral("$7,980"));
    drag(2, 280);  // 28,800 of income, 27,360 operating
    EXPECT_EQ(edit(2)->text(), QStringLiteral("$28,800"));
    EXPECT_EQ(apod("ApodNOI", 2), QStringLiteral("$9,576"));
    EXPECT_EQ(edit(3)->text(), QStringLiteral("$9,576"));
    EXPECT_EQ(track(3)->value(), 200);
    for (const int pos : {150, 320, 0}) {
        SCOPED_TRACE(pos);
        drag(3, pos);
        EXPECT_EQ(apod("ApodNOI", 2), edit(3)->text());
        const double figure = stFmtStrToDbl(edit(3)->text());
        EXPECT_NEAR(figure, 4788 + pos * (14364 - 4788) / 400.0, 0.5);
        // The percent re-based on the current income.
        EXPECT_NEAR(fm->FProp->ER.cfEstExpenses, 100 * (4788 + pos * 23.94) / 27360, 1e-9);
    }
    // A typed figure too.
    edit(3)->setText(QStringLiteral("$10,000"));
    HandleSliderEditExit(edit(3));
    EXPECT_EQ(apod("ApodNOI", 2), QStringLiteral("$10,000"));
    EXPECT_EQ(edit(3)->text(), QStringLiteral("$10,000"));
}

// A typed value has the range and the message of the box that holds it on
// the input pages and in the loan editors: mortgage 1's rate typed as 1400
// is refused, the box shows the rate held, and "Save the changes" stores the
// rate the property had.
TEST_F(SliderMode, ATypedValueOutsideItsRangeIsRefusedAndNeverStored) {
    slide();
    choose(2, QStringLiteral("Mortgage 1 Interest %"));
    const QString shown = edit(2)->text();
    const double rate = fm->FProp->DR.cfMtgArr[1].MtgInterest;
    ASSERT_EQ(storedRate1(), rate);
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"1400", "\"1400\" is not possible here: the value must lie between 0.000% and 100.000%.;The value stays as "
                 "it was."},
        {"-2", "\"-2\" is not possible here: the value must lie between 0.000% and 100.000%.;The value stays as it "
               "was."},
        {"7.1.2", "\"7.1.2\" can't be read as a number.;The value stays as it was."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        testMessages().clear();
        edit(2)->setText(QString::fromLatin1(c.typed));
        HandleSliderEditExit(edit(2));
        EXPECT_EQ(testMessages().texts(), QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(edit(2)->text(), shown);
        EXPECT_EQ(fm->FProp->DR.cfMtgArr[1].MtgInterest, rate);
    }
    EXPECT_FALSE(mainWindowEntry()->session().IsPropChanged());
    // A rate the box takes is stored at "Save the changes"; the refused ones never were.
    edit(2)->setText(QStringLiteral("7.5"));
    HandleSliderEditExit(edit(2));
    EXPECT_EQ(fm->FProp->DR.cfMtgArr[1].MtgInterest, 7.5);
    testMessages().clear();
    testMessages().answer(2);  // "&Save the changes"
    stop();
    EXPECT_EQ(testMessages().count(Question), 1);
    EXPECT_EQ(storedRate1(), 7.5);
}

}  // namespace

namespace {

// The mortgage tabs are locked while sliding: a row that moves a loan's rate
// or term shows that loan's tab of the Financing page.
TEST_F(SliderMode, MovingAMortgageRowShowsThatMortgagesTab) {
    TProperty p = referenceR1();
    p.DR.cfAddress = Address;
    p.DR.prID1 = int(m_id);
    TMortgage& m2 = p.DR.cfMtgArr[2];
    m2 = TMortgage{};
    m2.MtgNum = 2;
    m2.MtgType = TcfMtgType::FixedFullyAmortized;
    m2.MtgLoanAmountNotInclude = 20000;
    m2.MtgInterest = 7;
    m2.MtgAmortPeriod = 15;
    m2.MtgTerm = 15;
    TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(UpdatePropInDB(ao, dbObj().main()));
    ShowPropByID(m_id);
    ASSERT_EQ(fm->FProp->DR.cfMtgArr[2].MtgType, TcfMtgType::FixedFullyAmortized);
    QTabWidget* tabs = fm->tabControl(QStringLiteral("BuyerMtgTabControl"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(0);
    slide();
    ASSERT_FALSE(tabs->isEnabled());

    const struct {
        int row;
        const char* text;
        int tab;  // shown after the move
    } cases[] = {
        {1, "Mortgage 2 Interest %", 1},
        {2, "Mortgage 1 Amort Yrs", 0},
        {1, "Mortgage 2 Amort Yrs", 1},
        {2, "Vacancy %", 1},  // no loan's row: the tab stays
        {3, "Mortgage 1 Interest %", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        choose(c.row, QString::fromLatin1(c.text));
        drag(c.row, track(c.row)->value() + 1);
        QCoreApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), c.tab);
    }
    // A value typed into a row's box and left does the same.
    choose(1, QStringLiteral("Mortgage 2 Interest %"));
    tabs->setCurrentIndex(0);
    edit(1)->setText(QStringLiteral("7.5"));
    HandleSliderEditExit(edit(1));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfMtgArr[2].MtgInterest, 7.5);
}

}  // namespace
