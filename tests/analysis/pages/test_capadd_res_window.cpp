// The "CapAdd/Res" page on the program's own main window, through the page
// dispatch the window runs: the page made visible and filled from the
// property (grids, funding panel, chart), read back unchanged, and the
// user's edits of the grids and the reserve boxes reaching the property.
// A screenshot of the page goes to the build folder.
#include "charts/chart_view.h"
#include "analysis/pages/capadd_res_fill.h"
#include "analysis/analysis_points.h"
#include "analysis/pages/capadd_res_page.h"
#include "app/calc_period_now.h"
#include "app/handlers/window_targets.h"
#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/time/dates.h"
#include "common/ui/grid_obj.h"
#include "entry/edit_session.h"
#include "model/calc_entry.h"
#include "model/property_enums.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"
#include "state/cf_recs.h"
#include "tests/analysis/pages/main_window_fixture.h"
#include "tests/common/ui/grid_test_support.h"
#include "tests/model/reference_properties.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <QtCharts/QChartView>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString pngPath(const char* name) {
    const QString dir = QStringLiteral(QA_BINARY_DIR "/test_output");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + QLatin1String(name);
}

void waitMs(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void focusIn(QWidget* w) {
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}
void focusOut(QWidget* w) {
    QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w, &e);
}

// The user enters the box, replaces its text by typing and leaves it.
void retype(QLineEdit* edit, const QString& text) {
    focusIn(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    focusOut(edit);
}

// A buyer with two future additions, the reserves funded as a percent of
// GOI, amounts in cents (the dollar rounding off).
TProperty buyer() {
    TProperty p = purchaseFixture();
    p.DR.cfRoundDollars = false;
    TcfCapAddFutureRec& roof = p.DR.cfCapAddFutureRecArr[1];
    roof.cfCapAddMonth = 27;  // year 3, month 3
    roof.cfCapAddDesc = QStringLiteral("Roof");
    roof.cfCapAddAmount = 12000.45;
    roof.cfCapAddPeriod = 27.55;
    TcfCapAddFutureRec& hvac = p.DR.cfCapAddFutureRecArr[2];
    hvac.cfCapAddMonth = 120;  // year 10, month 12
    hvac.cfCapAddDesc = QStringLiteral("HVAC units, all four");
    hvac.cfCapAddAmount = 8000;
    hvac.cfCapAddPeriod = 15;
    p.RRD.AnnualMode = TRepResAnnualMode::mPctGOI;
    p.RRD.AnnualPctGOI = 5.125;
    p.RRD.AnnualDollars = 900.5;
    p.RRD.BuyerUpFrontDollars = 1234.56;
    return p;
}

// An owner with a historical addition, the reserves in dollars, whole
// dollars shown (the stored cents must survive the rounded display).
TProperty owner() {
    TProperty p = referenceR3();
    p.DR.cfRoundDollars = true;
    TcfCapAddHistoryRec& boiler = p.DR.cfCapAddHistoryRecArr[1];
    boiler.cfCapAddDate = tdStrToDate(QStringLiteral("Mar 3, 2021"));
    boiler.cfCapAddDesc = QStringLiteral("Boiler");
    boiler.cfCapAddAmount = 8500.5;
    boiler.cfCapAddPeriod = 39;
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    p.RRD.AnnualDollars = 1234.56;
    p.RRD.SellerUpFrontDollars = 2500.4;
    return p;
}

class CapAddResWindowTest : public MainWindowPageTest {
protected:
    void SetUp() override {
        MainWindowPageTest::SetUp();
        cfRec.TrackbarPos = 2;
        // A property in the list: the window keeps its Entry page (an empty
        // list shows the "NoProps" page at every refresh).
        cfRec.PropTreeRecordCount = 1;
    }
    template <class T = QWidget>
    T* ctrl(const char* name) {
        return fm->ctrl<T>(QString::fromLatin1(name));
    }
    EditSession& session() { return mainWindowEntry()->session(); }
    // The property shown on page 5 as a user gets there: the Entry page, the
    // CapAdd/Res tab, the window's own dispatch.
    void showPage(const TProperty& p, int capAddTab) {
        fm->FProp->Assign(p);
        fm->resize(830, 662);
        fm->show();
        select("BtnNotebook", 0);
        select("DataEntryTabControl", 5);
        select("CapAddTabControl", capAddTab);
        // What the window's page handlers note of the pages shown (the
        // selections above rest them).
        cfRec.BtnNotebookTabIndex = 0;
        cfRec.ThisDataEntryNotebookTabIndex = 5;
        QApplication::processEvents();
        ShowDataEntryTab();
        QApplication::processEvents();
    }
    GridObj* future() { return fm->FCapAddFutureGridObj.get(); }
    GridObj* history() { return fm->FCapAddHistoryGridObj.get(); }
    QString chartTitle() { return ChartFooterTitle(ctrl<QChartView>("CapAddChart")); }
    // The colour of the chart's line of that name; invalid when there is none.
    QColor lineColour(const QString& name) {
        for (QAbstractSeries* s : ctrl<QChartView>("CapAddChart")->chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(s); line && line->name() == name)
                return line->color();
        return {};
    }
};

TEST_F(CapAddResWindowTest, TheDispatchShowsTheTabAndFillsItFromTheProperty) {
    // The tab hidden before: the page's refresh makes it visible again.
    fm->tabControl(QStringLiteral("DataEntryTabControl"))->setTabVisible(5, false);
    const TProperty p = buyer();
    showPage(p, 1);
    EXPECT_TRUE(fm->tabControl(QStringLiteral("DataEntryTabControl"))->isTabVisible(5));
    EXPECT_FALSE(fm->FLoadingInputTab);

    GridObj* g = future();
    ASSERT_NE(g, nullptr);
    const int top = g->GetTopDataRowIndex();
    const struct {
        int col, row;
        const char* text;
    } cells[] = {
        {1, 0, "3"}, {2, 0, "3"}, {3, 0, "Roof"}, {4, 0, "$12,000.45"}, {5, 0, "27.6"},
        {1, 1, "10"}, {2, 1, "12"}, {3, 1, "HVAC units, all four"}, {4, 1, "$8,000.00"}, {5, 1, "15.0"},
        {1, 2, ""}, {3, 2, ""},
    };
    for (const auto& c : cells)
        EXPECT_EQ(g->GetStr(c.col, top + c.row), QLatin1String(c.text)) << c.col << "," << c.row;
    EXPECT_EQ(fm->ctrl<QTableWidget>(QStringLiteral("CapAddFutureGrid"))->columnCount(), 6);
    EXPECT_EQ(fm->ctrl<QTableWidget>(QStringLiteral("CapAddHistoryGrid"))->columnCount(), 5);

    EXPECT_EQ(ctrl<QComboBox>("RepResFundingCombo")->currentIndex(), 1);
    EXPECT_EQ(fm->tabControl(QStringLiteral("FundingMethodTabControl"))->currentIndex(), 1);
    EXPECT_EQ(ctrl<QLineEdit>("RepResPctGOIEdit")->text(), QStringLiteral("5.125%"));  // all three decimals
    EXPECT_EQ(ctrl<QLineEdit>("RepResDollarsEdit")->text(), QStringLiteral("$900.50"));
    EXPECT_EQ(ctrl<QLineEdit>("RepResBuyerFundingEdit")->text(), QStringLiteral("$1,234.56"));
    EXPECT_EQ(ctrl<QLineEdit>("RepResSellerFundingEdit")->text(), QStringLiteral("$0.00"));
    const double goi = fm->YAR->cfGOIArrYear[1];
    ASSERT_GT(goi, 0);
    {
        RoundDollarsScope cents(false);
        EXPECT_EQ(ctrl<QLabel>("RepResPctGoiMathLbl")->text(),
                  stcfDTMNb(goi) + QStringLiteral(" = ") + stcfDTMNb(goi * 5.125 / 100));
    }
    EXPECT_EQ(fm->tabControl(QStringLiteral("RepResAnnualUpfrontTabControl"))->tabText(1),
              QStringLiteral("Up-front Funding"));
    EXPECT_EQ(chartTitle(), QStringLiteral("Cost Recovery and Funded Reserves, 10 Year Analysis Period"));
    EXPECT_EQ(ctrl<QSlider>("CapAddTrackbar")->value(), 2);
    select("CapAddTabControl", 2);
    QApplication::processEvents();
    EXPECT_TRUE(fm->grab().save(pngPath("capadd_res_buyer_reserves.png")));
    select("RepResAnnualUpfrontTabControl", 1);
    QApplication::processEvents();
    EXPECT_TRUE(ctrl("RepResBuyerFundingEdit")->isVisible());
    EXPECT_FALSE(ctrl("RepResFundingCombo")->isVisible());
    EXPECT_FALSE(ctrl("RepResPctGOIEdit")->isVisible());  // the annual method belongs to the annual page
    EXPECT_TRUE(fm->grab().save(pngPath("capadd_res_buyer_upfront.png")));
    select("RepResAnnualUpfrontTabControl", 0);
    select("CapAddTabControl", 1);
    QApplication::processEvents();
    EXPECT_TRUE(fm->grab().save(pngPath("capadd_res_buyer_future.png")));
}

TEST_F(CapAddResWindowTest, AnOwnersHistoryShowsItsDatesTheHistoryTitleAndNoSeries) {
    showPage(owner(), 0);
    GridObj* g = history();
    ASSERT_NE(g, nullptr);
    const int top = g->GetTopDataRowIndex();
    EXPECT_EQ(g->GetStr(1, top), tdDateToStrLong(tdStrToDate(QStringLiteral("Mar 3, 2021"))));
    EXPECT_FALSE(g->GetStr(1, top).isEmpty());
    EXPECT_EQ(g->GetStr(2, top), QStringLiteral("Boiler"));
    EXPECT_EQ(g->GetStr(3, top), QStringLiteral("$8,500"));  // halves to even
    EXPECT_EQ(ctrl<QLineEdit>("RepResDollarsEdit")->text(), QStringLiteral("$1,235"));
    EXPECT_EQ(ctrl<QComboBox>("RepResFundingCombo")->currentIndex(), 0);
    EXPECT_EQ(fm->tabControl(QStringLiteral("RepResAnnualUpfrontTabControl"))->tabText(1),
              QStringLiteral("Historical Funding"));
    EXPECT_FALSE(IsCapAddFutureShowing());
    EXPECT_EQ(chartTitle(), QStringLiteral("Cost Recovery History, 10 Year Analysis Period (Year 0 is Today)"));
    EXPECT_TRUE(ctrl<QChartView>("CapAddChart")->chart()->series().isEmpty());
    QApplication::processEvents();
    EXPECT_TRUE(fm->grab().save(pngPath("capadd_res_owner_history.png")));
    // The future view of the same owner: both reserve series, the other title.
    select("CapAddTabControl", 1);
    ShowCapAddResTab();
    EXPECT_TRUE(IsCapAddFutureShowing());
    EXPECT_EQ(chartTitle(), QStringLiteral("Cost Recovery and Funded Reserves, 10 Year Analysis Period"));
    EXPECT_FALSE(ctrl<QChartView>("CapAddChart")->chart()->series().isEmpty());
}

TEST_F(CapAddResWindowTest, APageLeftUntouchedReadsBackIntoTheSamePropertyAndMarksNothing) {
    for (const TProperty& p : {buyer(), owner()}) {
        SCOPED_TRACE(GetAnalTypeStr(p.DR.cfAnalType).toStdString());
        showPage(p, AnalTypeIsBuyer(p.DR.cfAnalType) ? 1 : 0);
        session().ClearPropChanged();
        const TProperty before = *fm->FProp;
        session().MoveEditsToProp(5);
        EXPECT_TRUE(*fm->FProp == before);
        EXPECT_FALSE(session().IsPropChanged());
        // Every reserve box left without typing stores nothing either.
        for (const char* box :
             {"RepResDollarsEdit", "RepResPctGOIEdit", "RepResBuyerFundingEdit", "RepResSellerFundingEdit"}) {
            auto* edit = ctrl<QLineEdit>(box);
            focusIn(edit);
            focusOut(edit);
        }
        EXPECT_TRUE(*fm->FProp == before);
        EXPECT_TRUE(msgs().texts().isEmpty());
    }
}

TEST_F(CapAddResWindowTest, TheReserveBoxesAndTheFundingComboReachTheProperty) {
    showPage(buyer(), 2);
    const struct {
        const char* box;
        const char* typed;
        double TRepReservesData::*field;
        double stored;
    } cases[] = {
        {"RepResPctGOIEdit", "7.5", &TRepReservesData::AnnualPctGOI, 7.5},
        {"RepResPctGOIEdit", "3.456", &TRepReservesData::AnnualPctGOI, 3.456},  // the decimals typed, up to three
        {"RepResBuyerFundingEdit", "750.25", &TRepReservesData::BuyerUpFrontDollars, 750.25},
        {"RepResSellerFundingEdit", "1,000", &TRepReservesData::SellerUpFrontDollars, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        session().ClearPropChanged();
        retype(ctrl<QLineEdit>(c.box), QString::fromLatin1(c.typed));
        EXPECT_NEAR(fm->FProp->RRD.*(c.field), c.stored, 1e-9);
        EXPECT_TRUE(session().IsPropChanged());
    }
    // The result line follows the new percent.
    const double goi = fm->YAR->cfGOIArrYear[1];
    {
        RoundDollarsScope cents(false);
        EXPECT_EQ(ctrl<QLabel>("RepResPctGoiMathLbl")->text(), RepResPctGoiMathText(goi, 3.456));
    }

    // The funding method: dollars, then the dollars box.
    session().ClearPropChanged();
    auto* combo = ctrl<QComboBox>("RepResFundingCombo");
    // The user opens the list and picks the item; the window handles the
    // close-up on its combo-box timer.
    focusIn(combo);
    combo->showPopup();
    combo->setCurrentIndex(combo->findText(QStringLiteral("Annual Dollar Amount")));
    combo->hidePopup();
    waitMs(300);
    EXPECT_EQ(fm->FProp->RRD.AnnualMode, TRepResAnnualMode::mDollars);
    EXPECT_TRUE(session().IsPropChanged());
    EXPECT_EQ(fm->tabControl(QStringLiteral("FundingMethodTabControl"))->currentIndex(), 0);
    retype(ctrl<QLineEdit>("RepResDollarsEdit"), QStringLiteral("2400"));
    EXPECT_DOUBLE_EQ(fm->FProp->RRD.AnnualDollars, 2400);
    EXPECT_EQ(ctrl<QLineEdit>("RepResDollarsEdit")->text(), QStringLiteral("$2,400.00"));
    // In dollars mode the percent box is not moved, whatever it shows.
    ctrl<QLineEdit>("RepResPctGOIEdit")->setText(QStringLiteral("9.99%"));
    session().MoveEditsToProp(5);
    EXPECT_DOUBLE_EQ(fm->FProp->RRD.AnnualPctGOI, 3.456);

    // While change events are ignored an exit stores nothing.
    fm->FLoadingEdits = true;
    retype(ctrl<QLineEdit>("RepResDollarsEdit"), QStringLiteral("1"));
    fm->FLoadingEdits = false;
    EXPECT_DOUBLE_EQ(fm->FProp->RRD.AnnualDollars, 2400);
}

TEST_F(CapAddResWindowTest, GridEditsReachThePropertyThroughTheGridTimers) {
    showPage(buyer(), 1);
    auto* grid = fm->ctrl<QTableWidget>(QStringLiteral("CapAddFutureGrid"));
    GridObj* g = future();
    const int row = g->GetTopDataRowIndex() + 2;  // the first empty row
    const struct {
        int col;
        const char* typed;
    } typed[] = {{1, "5"}, {2, "7"}, {3, "Parking lot"}, {4, "4500.5"}, {5, "15"}};
    for (const auto& t : typed) {
        ASSERT_TRUE(typeIntoCell(grid, t.col, row, QString::fromLatin1(t.typed))) << t.col;
        waitMs(40);  // the grid's validation timer, then the window's
    }
    const TcfCapAddFutureRec& rec = fm->FProp->DR.cfCapAddFutureRecArr[3];
    EXPECT_EQ(rec.cfCapAddMonth, 4 * 12 + 7);
    EXPECT_EQ(rec.cfCapAddDesc, QStringLiteral("Parking lot"));
    EXPECT_DOUBLE_EQ(rec.cfCapAddAmount, 4500.5);
    EXPECT_DOUBLE_EQ(rec.cfCapAddPeriod, 15);
    EXPECT_TRUE(session().IsPropChanged());
    // The rows typed before are kept as they were.
    EXPECT_EQ(fm->FProp->DR.cfCapAddFutureRecArr[1].cfCapAddMonth, 27);
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfCapAddFutureRecArr[1].cfCapAddAmount, 12000.45);

    // The history grid of an owner.
    showPage(owner(), 0);
    auto* hist = fm->ctrl<QTableWidget>(QStringLiteral("CapAddHistoryGrid"));
    const int hrow = history()->GetTopDataRowIndex() + 1;
    ASSERT_TRUE(typeIntoCell(hist, 2, hrow, QStringLiteral("Windows")));
    waitMs(40);
    ASSERT_TRUE(typeIntoCell(hist, 3, hrow, QStringLiteral("3000")));
    waitMs(40);
    EXPECT_EQ(fm->FProp->DR.cfCapAddHistoryRecArr[2].cfCapAddDesc, QStringLiteral("Windows"));
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfCapAddHistoryRecArr[2].cfCapAddAmount, 3000);
    EXPECT_DOUBLE_EQ(fm->FProp->DR.cfCapAddHistoryRecArr[1].cfCapAddDate,
                     tdStrToDate(QStringLiteral("Mar 3, 2021")));
}

// A row typed cell after cell without a pause reaches the property whole; a
// row with a year but no month is told once, when the row is left, not while
// its year is typed; an addition typed into it (a description, an amount) is
// refused where it is typed, as it would stand in no month.
TEST_F(CapAddResWindowTest, AWholeRowTypedWithoutAPauseArrivesAndIsCheckedWhenTheRowIsLeft) {
    showPage(buyer(), 1);
    auto* grid = fm->ctrl<QTableWidget>(QStringLiteral("CapAddFutureGrid"));
    GridObj* g = future();
    const int row = g->GetTopDataRowIndex() + 2;  // the first empty row
    while (grid->rowCount() <= row + 2)
        grid->setRowCount(grid->rowCount() + 1);
    msgs().clear();
    const struct {
        int col;
        const char* typed;
    } whole[] = {{1, "5"}, {2, "7"}, {3, "Parking lot"}, {4, "4500.5"}, {5, "15"}};
    for (const auto& t : whole)
        ASSERT_TRUE(typeIntoCell(grid, t.col, row, QString::fromLatin1(t.typed))) << t.col;
    waitMs(60);  // the grid's validation timer, then the window's
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join('|').toStdString();
    const TcfCapAddFutureRec& rec = fm->FProp->DR.cfCapAddFutureRecArr[3];
    EXPECT_EQ(rec.cfCapAddMonth, 4 * 12 + 7);
    EXPECT_EQ(rec.cfCapAddDesc, QStringLiteral("Parking lot"));
    EXPECT_DOUBLE_EQ(rec.cfCapAddAmount, 4500.5);
    EXPECT_DOUBLE_EQ(rec.cfCapAddPeriod, 15);

    // Year 3 and no month, then a description and an amount.
    const QString valid = QStringLiteral("Valid Months are 1 to 12.;;Valid Years are 1 to 40");
    ASSERT_TRUE(typeIntoCell(grid, 1, row + 1, QStringLiteral("3")));
    waitMs(60);
    EXPECT_TRUE(msgs().texts().isEmpty()) << msgs().texts().join('|').toStdString();
    const struct {
        int col;
        const char* typed;
    } unfinished[] = {{3, "Roof"}, {4, "900"}};
    for (const auto& t : unfinished)
        ASSERT_TRUE(typeIntoCell(grid, t.col, row + 1, QString::fromLatin1(t.typed))) << t.col;
    waitMs(60);
    EXPECT_EQ(msgs().texts(), QStringList({valid, valid}));
    EXPECT_EQ(g->GetStr(3, row + 1), QString());
    EXPECT_EQ(g->GetStr(4, row + 1), QString());
    msgs().clear();
    grid->setCurrentCell(row + 2, 1);
    EXPECT_EQ(msgs().texts(), QStringList{valid});
    const TcfCapAddFutureRec& unstored = fm->FProp->DR.cfCapAddFutureRecArr[4];
    EXPECT_EQ(unstored.cfCapAddMonth, 0);
    EXPECT_EQ(unstored.cfCapAddDesc, QString());
    EXPECT_DOUBLE_EQ(unstored.cfCapAddAmount, 0);
}

TEST_F(CapAddResWindowTest, TheFutureChecksAndTheTabChangesOnTheWindow) {
    TProperty p = buyer();
    p.DR.cfCapAddFutureRecArr[3].cfCapAddDesc = QStringLiteral("Paint");
    p.DR.cfCapAddFutureRecArr[1].cfCapAddMonth = 27;  // year 3, month 3
    p.DR.cfCapAddFutureRecArr[2].cfCapAddMonth = 15;  // year 2, month 3
    showPage(p, 1);
    GridObj* g = future();
    const int top = g->GetTopDataRowIndex();
    struct Case {
        const char* what;
        int year1, month1, year2, month2;
        int column;
        int messages;
    };
    const Case cases[] = {
        {"year 3, month 0", 3, 0, 10, 12, 3, 1},
        {"both 0", 0, 0, 10, 12, 3, 0},
        {"the Year column", 3, 0, 10, 12, 1, 0},
        {"the Month column", 3, 0, 10, 12, 2, 0},
        {"two wrong rows", 41, 1, 1, 13, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        msgs().clear();
        g->PutInt(1, top, c.year1);
        g->PutInt(2, top, c.month1);
        g->PutInt(1, top + 1, c.year2);
        g->PutInt(2, top + 1, c.month2);
        windowTargets().ValidateCapAddFutureCell(c.column, top);
        ASSERT_EQ(int(msgs().texts().size()), c.messages);
        if (c.messages) {
            EXPECT_EQ(msgs().messages().back().caption, QStringLiteral("Information"));
        }
        if (c.messages) {
            EXPECT_EQ(msgs().texts()[0], QStringLiteral("Valid Months are 1 to 12.;;Valid Years are 1 to 40"));
        }
    }
    // A wrong row is refused: the grid shows the stored year and month again,
    // which stay.
    EXPECT_EQ(g->GetInt(1, top), 3);
    EXPECT_EQ(g->GetInt(2, top), 3);
    EXPECT_EQ(g->GetInt(1, top + 1), 2);
    EXPECT_EQ(g->GetInt(2, top + 1), 3);
    session().MoveEditsToProp(5);
    EXPECT_EQ(fm->FProp->DR.cfCapAddFutureRecArr[1].cfCapAddMonth, 27);
    EXPECT_EQ(fm->FProp->DR.cfCapAddFutureRecArr[2].cfCapAddMonth, 15);

    // The user's change of the capital-additions tab moves the page and
    // refreshes it; the up-front tab's change likewise.
    g->PutStr(3, top + 2, QStringLiteral("Fence"));
    session().ClearPropChanged();
    fm->tabControl(QStringLiteral("CapAddTabControl"))->setCurrentIndex(2);
    QApplication::processEvents();
    EXPECT_EQ(fm->FProp->DR.cfCapAddFutureRecArr[3].cfCapAddDesc, QStringLiteral("Fence"));
    EXPECT_TRUE(session().IsPropChanged());
    EXPECT_FALSE(fm->FLoadingInputTab);
    ctrl<QLineEdit>("RepResBuyerFundingEdit")->setText(QStringLiteral("$99.00"));
    fm->tabControl(QStringLiteral("RepResAnnualUpfrontTabControl"))->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(fm->FProp->RRD.BuyerUpFrontDollars, 99);
    EXPECT_EQ(fm->tabControl(QStringLiteral("RepResAnnualUpfrontTabControl"))->tabText(1),
              QStringLiteral("Up-front Funding"));
    // A look at another tab with nothing changed sets no change mark (Undo
    // stays off).
    session().ClearPropChanged();
    const TProperty before = *fm->FProp;
    fm->tabControl(QStringLiteral("CapAddTabControl"))->setCurrentIndex(0);
    QApplication::processEvents();
    fm->tabControl(QStringLiteral("RepResAnnualUpfrontTabControl"))->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(*fm->FProp == before);
    EXPECT_FALSE(session().IsPropChanged());
}

}  // namespace

namespace {

TEST_F(CapAddResWindowTest, FivePercentOfAGrossOperatingIncomeOf120000) {
    TProperty p = buyer();
    p.IR.cfUseItemizedIncome = false;
    p.IR.cfEstGSI = 120000;
    p.IR.cfEstVacancyPct = 0;
    p.IR.cfEstOIncome = 0;
    p.RRD.AnnualPctGOI = 5;
    const struct {
        bool roundDollars;
        const char* line;
    } cases[] = {
        {false, "$120,000.00 = $6,000.00"},
        {true, "$120,000 = $6,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        p.DR.cfRoundDollars = c.roundDollars;
        showPage(p, 2);
        ASSERT_DOUBLE_EQ(fm->YAR->cfGOIArrYear[1], 120000);
        EXPECT_EQ(ctrl<QLabel>("RepResPctGoiMathLbl")->text(), QLatin1String(c.line));
        EXPECT_EQ(ctrl<QLineEdit>("RepResPctGOIEdit")->text(), QStringLiteral("5.00%"));
    }
}

TEST_F(CapAddResWindowTest, TheShortfallLineIsRedWhenAnyShownMonthIsShort) {
    TProperty funded = buyer();
    for (int r = 1; r <= CapAddRowCount; ++r)
        funded.DR.cfCapAddFutureRecArr[r] = TcfCapAddFutureRec{};
    TProperty big = buyer();
    big.DR.cfCapAddFutureRecArr[1].cfCapAddAmount = 90000;
    const struct {
        const TProperty& prop;
        bool short_;
    } cases[] = {{funded, false}, {big, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.short_ ? "a 90,000 roof" : "no additions");
        showPage(c.prop, 1);
        bool anyShort = false;
        for (int m = 1; m <= GetMonthFromTrackbar(); ++m)
            anyShort = anyShort || fm->AR->cfRepResArrMonthShortfall[m] > 0;
        const QColor colour = lineColour(QStringLiteral("Shortfall"));
        ASSERT_TRUE(colour.isValid());
        EXPECT_EQ(colour.rgba(), anyShort ? kCapAddShortfallRed : kCapAddShortfallGreen);
        EXPECT_EQ(anyShort, c.short_);
        // A shortfall falls in one month, between the chart's quarterly points:
        // the line still goes down to it and the value axis below $0 with it.
        double largest = 0;
        for (int m = 1; m <= GetMonthFromTrackbar(); ++m)
            largest = std::max(largest, fm->AR->cfRepResArrMonthShortfall[m]);
        const QList<QAbstractAxis*> axes = ctrl<QChartView>("CapAddChart")->chart()->axes(Qt::Vertical);
        ASSERT_EQ(axes.size(), 1);
        auto* values = qobject_cast<QValueAxis*>(axes.first());
        ASSERT_TRUE(values);
        if (c.short_) {
            EXPECT_LT(values->min(), 0);
            EXPECT_LE(values->min(), -largest);
            double lowest = 0;
            for (QAbstractSeries* s : ctrl<QChartView>("CapAddChart")->chart()->series())
                if (auto* line = qobject_cast<QLineSeries*>(s); line && line->name() == QLatin1String("Shortfall"))
                    for (const QPointF& p : line->points())
                        lowest = std::min(lowest, p.y());
            EXPECT_NEAR(lowest, -largest, 0.005);
        } else {
            EXPECT_GE(values->min(), 0);
        }
    }
}

TEST_F(CapAddResWindowTest, TheFirstTabsAreSelectedInCodeWithoutMovingThePage) {
    showPage(owner(), 2);
    select("RepResAnnualUpfrontTabControl", 1);
    session().ClearPropChanged();
    const TProperty before = *fm->FProp;
    // Typed but not left: the page is not moved by tab changes made in code.
    ctrl<QLineEdit>("RepResSellerFundingEdit")->setText(QStringLiteral("$1.00"));
    SelectCapAddFirstTab();
    SelectRepResAnnualTab();
    QApplication::processEvents();
    EXPECT_EQ(fm->tabControl(QStringLiteral("CapAddTabControl"))->currentIndex(), 1);
    EXPECT_EQ(fm->tabControl(QStringLiteral("RepResAnnualUpfrontTabControl"))->currentIndex(), 0);
    EXPECT_FALSE(fm->FSettingTabControlIndex);
    EXPECT_FALSE(session().IsPropChanged());
    EXPECT_TRUE(*fm->FProp == before);
}

}  // namespace

namespace {

TEST_F(CapAddResWindowTest, TheHistoryTabIsAnOwnersOnly) {
    const struct {
        const char* what;
        TProperty prop;
        int selected;       // CapAddTabControl's page before the refresh
        bool historyShown;
        int selectedAfter;
    } cases[] = {
        {"a buyer on the history tab", buyer(), 0, false, 1},
        {"a buyer on the reserves", buyer(), 2, false, 2},
        {"an owner on the history tab", owner(), 0, true, 0},
        {"an owner on the future tab", owner(), 1, true, 1},
    };
    QTabWidget* tabs = fm->tabControl(QStringLiteral("CapAddTabControl"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tabs->setTabVisible(0, true);
        showPage(c.prop, c.selected);
        EXPECT_EQ(tabs->isTabVisible(0), c.historyShown);
        EXPECT_EQ(tabs->currentIndex(), c.selectedAfter);
        EXPECT_FALSE(fm->FSettingTabControlIndex);
        EXPECT_EQ(IsCapAddHistoryTabShowing(*fm->FProp), c.historyShown && c.selectedAfter == 0);
    }
    // The start's selection hides it; an owner's page shows it again.
    SelectCapAddFirstTab();
    EXPECT_FALSE(tabs->isTabVisible(0));
    EXPECT_EQ(tabs->currentIndex(), 1);
    ShowCapAddResTab();
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_EQ(tabs->currentIndex(), 1);
}

}  // namespace

namespace {

// The grid timers on the window: the capital-addition grids rest while
// change events are ignored, the reserve budget grid's timer does not.
TEST_F(CapAddResWindowTest, TheReserveBudgetTimerRunsAlsoWhileChangesAreIgnored) {
    showPage(buyer(), 2);
    const struct {
        const char* what;
        std::function<void()> timer;
        bool movesWhileIgnored;
    } cases[] = {
        {"the future grid", windowTargets().HandleCapAddFutureGridTimer, false},
        {"the history grid", windowTargets().HandleCapAddHistGridTimer, false},
        {"the reserve budget grid", windowTargets().HandleRepResGTTimer, true},
    };
    double typed = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.timer);
        typed += 1;
        session().ClearPropChanged();
        const double before = fm->FProp->RRD.BuyerUpFrontDollars;
        ctrl<QLineEdit>("RepResBuyerFundingEdit")->setText(stcfDTMNb(typed));
        fm->FLoadingEdits = true;
        c.timer();
        fm->FLoadingEdits = false;
        EXPECT_DOUBLE_EQ(fm->FProp->RRD.BuyerUpFrontDollars, c.movesWhileIgnored ? typed : before);
        EXPECT_EQ(session().IsPropChanged(), c.movesWhileIgnored);
        c.timer();
        EXPECT_DOUBLE_EQ(fm->FProp->RRD.BuyerUpFrontDollars, typed);
        EXPECT_TRUE(session().IsPropChanged());
    }
}

}  // namespace
