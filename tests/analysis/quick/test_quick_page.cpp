// The quick-analysis page on the program's own main window offscreen, over a
// real SQLite file: a quick-analysis property picked in the list shows its
// page with its figures; edits, the unit count, the two combos and the year
// box run through the window's own handlers; mortgage 1 is written only
// when its row is missing or its type changes, and never on a read-only copy.
#include "tests/analysis/quick/quick_window_fixture.h"

#include "app/handlers/window_targets.h"
#include "app/wiring/entry_points.h"
#include "common/forms/form_sizes.h"
#include "common/program_records.h"
#include "common/text/money_texts.h"
#include "model/calc_entry.h"
#include "database/agent.h"
#include "database/prop_read.h"
#include "database/sample_import.h"
#include "tests/model/projection_test_support.h"

#include <QDir>
#include <sqlite3.h>
#include <QPushButton>
#include <QPixmap>
#include <QtTest/QTest>

namespace {

namespace qn = quick_names;

// The figures of the year, computed apart from the window.
QString gsiOfYear(TProperty p, int year) {
    Projection proj = project(p);
    RoundDollarsScope rounding(p.DR.cfRoundDollars);
    return stDTM0(proj.yar->cfGSIArrYear[year]);
}

TEST_F(QuickWindowTest, AQuickAnalysisPropertyShowsItsPageWithFigures) {
    const TProperty p = quickProperty();
    const qint64 id = addProperty(p, true);
    show(id);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(fm->tabControl(QStringLiteral("BtnNotebook"))->currentIndex(), 3);
    EXPECT_FALSE(fm->tabControl(QStringLiteral("SelectSlideTabControl"))->isTabVisible(1));
    EXPECT_EQ(fm->spinBox(qn::Spinbox)->value(), 1);
    EXPECT_EQ(text(qn::AddressLbl), QStringLiteral("550 Elm Row"));
    EXPECT_EQ(text(qn::TypeLbl), QStringLiteral("Single-family"));
    EXPECT_EQ(text(qn::PriceEdit), QStringLiteral("$200,000"));
    EXPECT_EQ(text(qn::NumUnitsEdit), QStringLiteral("1"));
    EXPECT_EQ(text(qn::GSIEdit), QStringLiteral("$1,000"));
    EXPECT_EQ(text(qn::DownPmtPctEdit), QStringLiteral("20%"));
    EXPECT_EQ(text(qn::InterestEdit), QStringLiteral("6.00%"));
    EXPECT_EQ(text(qn::LoanAmountLbl), QStringLiteral("$160,000.00"));
    EXPECT_EQ(text(qn::PILbl), QStringLiteral("$959.28"));
    EXPECT_EQ(text(qn::GSIDollarsLbl), gsiOfYear(p, 1));
    EXPECT_EQ(text(qn::GSIDollarsLbl), QStringLiteral("$12,000"));
    EXPECT_FALSE(text(qn::CashFlowLbl).isEmpty());
    EXPECT_FALSE(text(qn::CapRateLbl).isEmpty());
    auto* rent = w<QComboBox>(qn::RentCombo);
    ASSERT_NE(rent, nullptr);
    EXPECT_EQ(rent->currentText(), QStringLiteral("Monthly Rent"));
    EXPECT_EQ(rent->count(), 2);
    EXPECT_EQ(fm->comboBox(qn::MtgTypeCombo)->currentIndex(), 0);
    EXPECT_FALSE(w(qn::InterestOnlyMonthsEdit)->isVisibleTo(fm.get()));
    EXPECT_TRUE(w(qn::PriceEdit)->isVisibleTo(fm.get()));
    // The frame's combo and year box sit in the page's groups.
    EXPECT_EQ(fm->comboBox(qn::MtgTypeCombo)->parentWidget()->objectName(), QStringLiteral("QuickInputsGB"));
    EXPECT_EQ(fm->spinBox(qn::Spinbox)->parentWidget()->objectName(), QStringLiteral("QuickResultsGB"));
    // A picture of the page for a look by hand.
    QDir().mkpath(QStringLiteral(QA_BINARY_DIR "/test_output"));
    fm->resize(1100, 760);
    fm->grab().save(QStringLiteral(QA_BINARY_DIR "/test_output/quick_page.png"));

    // Year 5 through the year box.
    fm->spinBox(qn::Spinbox)->setValue(5);
    QApplication::processEvents();
    EXPECT_EQ(text(qn::GSIDollarsLbl), gsiOfYear(p, 5));
    EXPECT_TRUE(msgs().messages().empty());

    // "Edit" opens the address and description dialog on the property.
    QString edited;
    windowTargets().ExecuteEdProp = [&edited](TProperty& shown) {
        edited = shown.DR.cfAddress;
        return false;
    };
    w<QPushButton>(qn::EditBtn)->click();
    EXPECT_EQ(edited, QStringLiteral("550 Elm Row"));
}

// A property without a row of mortgage 1: the page makes it a fully
// amortized loan and writes the row, unless the copy is read-only.
TEST_F(QuickWindowTest, AMissingMortgageRowIsWrittenOnceAndNeverOnAReadOnlyCopy) {
    for (const bool readOnly : {false, true}) {
        TProperty p = quickProperty();
        p.DR.cfMtgArr[1].MtgType = TcfMtgType::FixedInterestOnly;
        p.DR.cfAddress = readOnly ? QStringLiteral("9 Read Only Way") : QStringLiteral("8 Writable Way");
        const qint64 id = addProperty(p, false);
        ASSERT_EQ(mtgRows(id), 0);
        CloudReadOnly = readOnly;
        show(id);
        EXPECT_EQ(prop().DR.prID1, id);
        EXPECT_EQ(prop().DR.cfMtgArr[1].MtgType, TcfMtgType::FixedFullyAmortized) << readOnly;
        EXPECT_EQ(mtgRows(id), readOnly ? 0 : 1) << readOnly;
        if (!readOnly) {
            EXPECT_EQ(mtgType(id, 1), int(TcfMtgType::FixedFullyAmortized));
            // Shown again, the row is there: nothing more is written.
            show(id);
            EXPECT_EQ(mtgRows(id), 1);
        }
        CloudReadOnly = false;
    }
}

TEST_F(QuickWindowTest, ATypeChangeWritesMortgageOneUnlessTheCopyIsReadOnly) {
    for (const bool readOnly : {false, true}) {
        TProperty p = quickProperty();
        p.DR.cfAddress = readOnly ? QStringLiteral("9 Read Only Way") : QStringLiteral("8 Writable Way");
        const qint64 id = addProperty(p, true);
        show(id);
        ASSERT_EQ(mtgType(id, 1), int(TcfMtgType::FixedFullyAmortized));
        const int rows = mtgRows(id);
        CloudReadOnly = readOnly;
        choose(qn::MtgTypeCombo, 2);
        EXPECT_EQ(prop().DR.cfMtgArr[1].MtgType, TcfMtgType::FixedInterestOnlyFirst) << readOnly;
        EXPECT_TRUE(w(qn::InterestOnlyMonthsEdit)->isVisibleTo(fm.get()));
        EXPECT_TRUE(w(qn::InterestOnlyMonthsLbl)->isVisibleTo(fm.get()));
        EXPECT_EQ(mtgType(id, 1), readOnly ? int(TcfMtgType::FixedFullyAmortized) : int(TcfMtgType::FixedInterestOnlyFirst))
            << readOnly;
        EXPECT_EQ(mtgRows(id), rows);  // the row rewritten, none added
        typeInto(qn::InterestOnlyMonthsEdit, QStringLiteral("24"));
        EXPECT_EQ(prop().DR.cfMtgArr[1].MtgInterestOnlyMonths, 24);
        choose(qn::MtgTypeCombo, 1);
        EXPECT_EQ(prop().DR.cfMtgArr[1].MtgInterestOnlyMonths, 0);
        EXPECT_FALSE(w(qn::InterestOnlyMonthsEdit)->isVisibleTo(fm.get()));
        CloudReadOnly = false;
    }
}

TEST_F(QuickWindowTest, ALoanWriteThatAnotherConnectionStopsIsToldOnceAndThePageShowsTheFile) {
    // Another connection holds the write lock (the begin is refused), then a
    // read lock (the commit is refused): one message each time, the file
    // unchanged and the page back to what the file holds.
    const char* locks[] = {"BEGIN IMMEDIATE", "BEGIN; SELECT count(*) FROM prTbl1;"};
    const qint64 id = addProperty(quickProperty(), true);
    TProperty noLoan = quickProperty();
    noLoan.DR.cfAddress = QStringLiteral("3 No Loan Lane");
    noLoan.DR.cfMtgArr[1].MtgType = TcfMtgType::FixedInterestOnly;
    const qint64 bare = addProperty(noLoan, false);
    show(id);
    ASSERT_EQ(mtgType(id, 1), int(TcfMtgType::FixedFullyAmortized));
    const int rows = mtgRows(id);
    db().setBusyBoundMs(30);
    auto told = [this] {
        const QStringList texts = testMessages().texts();
        return texts.size() == 1 &&
               texts.front().startsWith("Error: The changes could not be saved in the database \"" + m_pf + "\"") &&
               texts.front().contains("another program or computer holds the database");
    };
    for (const char* lock : locks) {
        SCOPED_TRACE(lock);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(m_pf.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, lock, nullptr, nullptr, nullptr), SQLITE_OK);
        testMessages().clear();
        choose(qn::MtgTypeCombo, 2);
        EXPECT_TRUE(told()) << testMessages().texts().join(" | ").toStdString();
        EXPECT_EQ(mtgType(id, 1), int(TcfMtgType::FixedFullyAmortized));
        EXPECT_EQ(mtgRows(id), rows);
        EXPECT_EQ(prop().DR.cfMtgArr[1].MtgType, TcfMtgType::FixedFullyAmortized);
        EXPECT_EQ(fm->comboBox(qn::MtgTypeCombo)->currentIndex(), 0);
        EXPECT_FALSE(w(qn::InterestOnlyMonthsEdit)->isVisibleTo(fm.get()));

        // Opening a property without a first-loan row writes none either.
        testMessages().clear();
        show(bare);
        EXPECT_EQ(prop().DR.prID1, bare);
        EXPECT_TRUE(told()) << testMessages().texts().join(" | ").toStdString();
        EXPECT_EQ(mtgRows(bare), 0);
        EXPECT_EQ(fm->comboBox(qn::MtgTypeCombo)->currentIndex(), 0);
        EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        show(id);
        testMessages().clear();
    }
    // Once the file is free the same choice is written.
    choose(qn::MtgTypeCombo, 2);
    EXPECT_EQ(mtgType(id, 1), int(TcfMtgType::FixedInterestOnlyFirst));
    EXPECT_TRUE(testMessages().texts().isEmpty());
    show(bare);
    EXPECT_EQ(mtgRows(bare), 1);
}

TEST_F(QuickWindowTest, EditsMoveThePageIntoThePropertyThroughTheWindowsHandlers) {
    const qint64 id = addProperty(quickProperty(), true);
    show(id);
    typeInto(qn::PriceEdit, QStringLiteral("250000"));
    EXPECT_EQ(text(qn::PriceEdit), QStringLiteral("$250,000"));
    EXPECT_DOUBLE_EQ(prop().DR.cfBuyerPrice, 250000);
    EXPECT_EQ(text(qn::LoanAmountLbl), QStringLiteral("$200,000.00"));
    typeInto(qn::AmortPeriodEdit, QString());
    EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgTerm, 30);
    EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgAmortPeriod, 30);
    EXPECT_NE(text(qn::PILbl), QStringLiteral("$0.00"));

    // The rent combo keeps the annual income in its new basis.
    choose(qn::RentCombo, 1);
    EXPECT_DOUBLE_EQ(prop().IR.cfEstGSI, 12000);
    EXPECT_EQ(text(qn::GSIEdit), QStringLiteral("$12,000"));
    EXPECT_EQ(prop().IR.cfUseResIncMonthYear, TcfUseMonthYear::cfUseYear);

    // The unit count: 1 to 4 is a multi-family house with rents per unit;
    // a typed 0 gives the old count back; 4 to 1 a single-family one.
    typeInto(qn::NumUnitsEdit, QStringLiteral("4"));
    EXPECT_EQ(prop().DR.cfPropType, TcfPropType::cfMultiFamily);
    EXPECT_EQ(w<QComboBox>(qn::RentCombo)->itemText(0), QStringLiteral("Monthly Rent per Unit"));
    EXPECT_EQ(text(qn::TypeLbl), QStringLiteral("Multi-family"));
    typeInto(qn::NumUnitsEdit, QStringLiteral("0"));
    EXPECT_EQ(text(qn::NumUnitsEdit), QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(prop().DR.cfNumUnits, 4);
    typeInto(qn::NumUnitsEdit, QStringLiteral("1"));
    EXPECT_EQ(prop().DR.cfPropType, TcfPropType::cfSingleFamily);
    EXPECT_EQ(w<QComboBox>(qn::RentCombo)->itemText(0), QStringLiteral("Monthly Rent"));

    // The percent boxes keep the decimals typed, up to three.
    typeInto(qn::VacancyEdit, QStringLiteral("7.5"));
    EXPECT_EQ(text(qn::VacancyEdit), QStringLiteral("7.5%"));
    EXPECT_DOUBLE_EQ(prop().IR.cfEstVacancyPct, 7.5);
    typeInto(qn::InterestEdit, QStringLiteral("6.875"));
    EXPECT_EQ(text(qn::InterestEdit), QStringLiteral("6.875%"));
    EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgInterest, 6.875);
    typeInto(qn::DownPmtPctEdit, QStringLiteral("12.5"));
    EXPECT_EQ(text(qn::DownPmtPctEdit), QStringLiteral("12.5%"));
    EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgDownPmtPct, 12.5);
    EXPECT_TRUE(msgs().messages().empty());
}

TEST_F(QuickWindowTest, TheYearBoxStaysWithinTheLongerTermAndFortyOneYears) {
    struct Case {
        double term;
        int typed;
        int kept;
    } cases[] = {{50, 45, 41}, {15, 20, 15}, {30, 12, 12}};
    for (const Case& c : cases) {
        TProperty p = quickProperty();
        p.DR.cfMtgArr[1].MtgTerm = c.term;
        p.DR.cfMtgArr[1].MtgAmortPeriod = c.term;
        const qint64 id = addProperty(p, true);
        show(id);
        QSpinBox* year = fm->spinBox(qn::Spinbox);
        year->setValue(c.typed);
        QApplication::processEvents();
        EXPECT_EQ(year->value(), c.kept) << c.term;
        EXPECT_EQ(text(qn::GSIDollarsLbl), gsiOfYear(prop(), c.kept)) << c.term;
    }
}

// The program's own sample of a quick analysis, imported into the database
// and picked in the list: its page shows the sample's figures.
TEST_F(QuickWindowTest, TheSampleQuickAnalysisShowsItsFigures) {
    PropBundle importer;
    ASSERT_TRUE(ImportSampleFile(importer.ao, QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/SampleProperties.qadb")));
    SqlStatement st(db(), SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 WHERE Address = ?"),
                                  {SqlValue(QStringLiteral("550 Main Street (Quick)"))}));
    ASSERT_TRUE(st.next());
    const qint64 id = st.asInt(QStringLiteral("pr1ID"));
    show(id);
    ASSERT_EQ(prop().DR.prID1, id);
    EXPECT_EQ(fm->tabControl(QStringLiteral("BtnNotebook"))->currentIndex(), 3);
    EXPECT_EQ(text(qn::AddressLbl), QStringLiteral("550 Main Street (Quick)"));
    EXPECT_EQ(text(qn::TypeLbl), QStringLiteral("Multi-family"));
    EXPECT_EQ(text(qn::NumUnitsEdit), QStringLiteral("4"));
    EXPECT_EQ(text(qn::PriceEdit), QStringLiteral("$520,000"));
    EXPECT_EQ(text(qn::DownPmtPctEdit), QStringLiteral("25%"));
    EXPECT_EQ(text(qn::InterestEdit), QStringLiteral("6.75%"));  // the rate used, not 6.8 %
    EXPECT_EQ(text(qn::ExpensesEdit), QStringLiteral("38%"));
    EXPECT_EQ(w<QComboBox>(qn::RentCombo)->itemText(0), QStringLiteral("Monthly Rent per Unit"));

    // The figures of the sample computed apart from the window.
    TProperty read;
    ASSERT_TRUE(GetPropFromDB(read, db(), id));
    Projection proj = project(read);
    RoundDollarsScope rounding(read.DR.cfRoundDollars);
    EXPECT_EQ(text(qn::GSIDollarsLbl), stDTM0(proj.yar->cfGSIArrYear[1]));
    EXPECT_EQ(text(qn::GSIDollarsLbl), QStringLiteral("$57,600"));
    EXPECT_EQ(text(qn::CashFlowLbl), stDTM0(proj.yar->cfBeforeTaxCashFlowArrYear[1]));
    EXPECT_EQ(text(qn::PILbl), stcfDTMNb(proj.ar->MMArr[1].MtgDebtSvcArrMonth[1]));
    EXPECT_EQ(text(qn::LoanAmountLbl), stcfDTMNb(390000));
    EXPECT_FALSE(text(qn::DCRLbl).isEmpty());
    fm->resize(1100, 760);
    fm->grab().save(QStringLiteral(QA_BINARY_DIR "/test_output/quick_page_sample.png"));

    // A new price moves the page: the rate stays 6.75 %.
    typeInto(qn::PriceEdit, QStringLiteral("500000"));
    EXPECT_DOUBLE_EQ(prop().DR.cfBuyerPrice, 500000);
    EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgInterest, 6.75);
    EXPECT_DOUBLE_EQ(prop().IR.cfEstGSI, 57600);
    EXPECT_EQ(text(qn::LoanAmountLbl), stcfDTMNb(375000));
    typeInto(qn::InterestEdit, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgInterest, 7);
    // A rate typed with two decimals is kept and shown with them.
    typeInto(qn::InterestEdit, QStringLiteral("6.75"));
    EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgInterest, 6.75);
    EXPECT_EQ(text(qn::InterestEdit), QStringLiteral("6.75%"));
}

// A save of the window moves the quick page through the data-entry mover and
// writes the property with its loan.
TEST_F(QuickWindowTest, ASaveWritesWhatThePageHolds) {
    const qint64 id = addProperty(quickProperty(), true);
    show(id);
    typeInto(qn::PriceEdit, QStringLiteral("240000"));
    typeInto(qn::InterestEdit, QStringLiteral("7.5"));
    ASSERT_TRUE(SaveChangesIfChanged());
    TProperty read;
    ASSERT_TRUE(GetPropFromDB(read, db(), id));
    EXPECT_DOUBLE_EQ(read.DR.cfBuyerPrice, 240000);
    EXPECT_DOUBLE_EQ(read.DR.cfMtgArr[1].MtgInterest, 7.5);
    EXPECT_DOUBLE_EQ(read.DR.cfMtgArr[1].MtgLoanAmountNotInclude, 192000);
    EXPECT_DOUBLE_EQ(read.IR.cfEstGSI, 12000);
    EXPECT_TRUE(msgs().messages().empty());
}

// A page cleared (or filled from another property) moves nothing: its blank
// boxes never overwrite the property.
TEST_F(QuickWindowTest, APageNotFilledFromThePropertyMovesNothing) {
    const qint64 id = addProperty(quickProperty(), true);
    show(id);
    page()->ClearQuickEdits();
    page()->MoveQuickEditsToProp();
    EXPECT_DOUBLE_EQ(prop().DR.cfBuyerPrice, 200000);
    EXPECT_DOUBLE_EQ(prop().IR.cfEstGSI, 12000);
    EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgInterest, 6);
    page()->ShowQuickInputs();
    prop().DR.prID1 = id + 100;  // as if another property had been read in
    w<QLineEdit>(qn::PriceEdit)->setText(QString());
    page()->MoveQuickEditsToProp();
    EXPECT_DOUBLE_EQ(prop().DR.cfBuyerPrice, 200000);
    prop().DR.prID1 = id;
}

}  // namespace

namespace {

// A real click on the main window's Print button while an edit of the page
// has the focus (typed into or not): the edit's exit runs first, then Print,
// on the first click, every time.
TEST_F(QuickWindowTest, TheFirstClickOnPrintPrintsWhileAnEditHasTheFocus) {
    const qint64 id = addProperty(quickProperty(), true);
    show(id);
    fm->show();
    fm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fm.get()));
    auto* print = fm->findChild<QPushButton*>(QStringLiteral("cfTabsPrintBtn"));
    ASSERT_NE(print, nullptr);
    ASSERT_TRUE(print->isVisible());
    const QString choice = QStringLiteral("What to you want to do?");
    const struct {
        const char* edit;
        const char* typed;  // nothing: only the focus
    } cases[] = {{"QuickPriceEdit", "240000"}, {"QuickInterestEdit", "7.25"}, {"QuickVacancyEdit", nullptr},
                 {"QuickGSIEdit", "1100"},     {"QuickExpensesEdit", nullptr}};
    // The exit lets pending events run (its formatting does): mouse and key
    // events wait meanwhile, else the release would reach Print before its
    // press, leaving the button down and the click lost.
    const std::function<void()> update = windowTargets().UpdateQuickAnalysis;
    ASSERT_TRUE(update);
    QStringList exits;
    struct Restore {
        std::function<void()> update;
        ~Restore() { windowTargets().UpdateQuickAnalysis = update; }
    } restore{update};
    windowTargets().UpdateQuickAnalysis = [&] {
        exits << (LibHoldUserInputScope::holding() ? QStringLiteral("held") : QStringLiteral("let through"));
        update();
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        auto* e = w<QLineEdit>(QString::fromLatin1(c.edit));
        ASSERT_NE(e, nullptr);
        QTest::mouseClick(e, Qt::LeftButton);
        ASSERT_TRUE(e->hasFocus());
        if (c.typed) {
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(c.typed));
        }
        testMessages().clear();
        exits.clear();
        testMessages().answers({2, 4});  // print without the blank user data; Cancel
        // The button held down while the window runs what the edit's exit
        // posted, as a hand holds it, then released.
        QTest::mousePress(print, Qt::LeftButton);
        (void)QTest::qWaitFor([&] { return !exits.isEmpty(); }, 20000);
        QTest::mouseRelease(print, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(testMessages().count(choice), 1) << "round " << ++round << ": "
                                                   << testMessages().texts().join('|').toStdString();
        EXPECT_EQ(exits.value(0), QStringLiteral("held")) << exits.join('|').toStdString();
        EXPECT_FALSE(LibHoldUserInputScope::holding());
        if (std::string(c.edit) == "QuickPriceEdit") {
            EXPECT_DOUBLE_EQ(prop().DR.cfBuyerPrice, 240000);  // the exit ran before
        }
        if (std::string(c.edit) == "QuickInterestEdit") {
            EXPECT_DOUBLE_EQ(prop().DR.cfMtgArr[1].MtgInterest, 7.25);
        }
    }
}

}  // namespace
