// The calculation horizon: the worked rows, the edge cases and the cut at the
// size of the result arrays.
#include "model/calc_period.h"
#include "model/property_enums.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Setup = std::function<void(TCalcPeriodState&)>;

// Notebook index 0 selects the data-entry notebook, and `page` picks the page inside it. The other
// fields keep their defaults, so a row such as "Financing page" shows what the page number decides
// without further input.
TCalcPeriodState entry(int page) {
    TCalcPeriodState s;
    s.BtnNotebookTabIndex = 0;
    s.ThisDataEntryNotebookTabIndex = page;
    return s;
}

// Notebook index 1 selects the analysis notebook, which has a page field of its own. The page
// numbers overlap: entry(5) is the CapAdd/Res page while analysis(5) is Compare, so a row must use
// the matching helper. The defaults matter too: plain analysis(3) has to give 120 months, the
// answer for track position 2.
TCalcPeriodState analysis(int page) {
    TCalcPeriodState s;
    s.BtnNotebookTabIndex = 1;
    s.ThisAnalysisNotebookTabIndex = page;
    return s;
}

// The state comes in by value, so `f` edits a copy and a row can be built inside the array
// initializer without affecting another row.
TCalcPeriodState with(TCalcPeriodState s, const Setup& f) {
    f(s);
    return s;
}

// The three numbers are the expected MaxCalcMonths, MaxCalcYears and MaxCalcYearsAsMonths. Below
// the array limit they hang together: 360 in the last means 360 + 2 = 362 months and 360 / 12 + 1
// = 31 years. At the limit of 492 the years stay at 41, where the same sum would give 42.
struct Row {
    const char* what;
    TCalcPeriodState state;
    int months, years, yearsAsMonths;
};

}  // namespace

TEST(CalcPeriod, WorkedRowsAndEdgeCases) {
    const Row rows[] = {
        // The worked rows
        {"report on the property page", with(entry(0), [](auto& s) { s.PrintingReports = true; }), 482, 41, 480},
        {"Financing page", entry(1), 362, 31, 360},
        {"amortization-table window printing", with(analysis(6), [](auto& s) { s.FinancingTabPrintBtnClicked = true; }),
         362, 31, 360},
        {"30-year mortgage schedule",
         with(analysis(0),
              [](auto& s) {
                  // A schedule takes its own length, 30 * 12 = 360, without the extra year that
                  // the year spin boxes add.
                  s.PrintingAmortTable = true;
                  s.PrintingAmortTableYears = 30;
              }),
         362, 31, 360},
        {"Charts at 2", analysis(3), 122, 11, 120},
        {"Indicators at 8", with(analysis(4), [](auto& s) { s.TrackbarPos = 8; }), 482, 41, 480},
        {"Spreadsheets 10 years", analysis(2), 122, 11, 120},
        {"Spreadsheets 40 years", with(analysis(2), [](auto& s) { s.SpreadsheetSpinboxValue = 40; }), 482, 41, 480},
        {"APOD year 1", analysis(0), 26, 3, 24},
        {"ROI year 30", with(analysis(1), [](auto& s) { s.ReturnSpinBoxText = QStringLiteral("30"); }), 374, 32, 372},
        {"Compare year 39", with(analysis(5), [](auto& s) { s.GroupSpinboxText = QStringLiteral("39"); }), 482, 41,
         480},
        {"Income at 30", with(entry(2), [](auto& s) { s.ItmIncSpinBoxValue = 30; }), 374, 32, 372},
        // Printing wins on any page
        {"printing on Spreadsheets",
         with(analysis(2),
              [](auto& s) {
                  // Five spreadsheet years alone would mean 60 months, so the expected 480 can
                  // come only from the printing flag.
                  s.PrintingReports = true;
                  s.SpreadsheetSpinboxValue = 5;
              }),
         482, 41, 480},
        {"printing on Income", with(entry(2), [](auto& s) { s.PrintingReports = true; }), 482, 41, 480},
        {"25-year schedule on Spreadsheets",
         with(analysis(2),
              [](auto& s) {
                  s.PrintingAmortTable = true;
                  s.PrintingAmortTableYears = 25;
              }),
         302, 26, 300},
        {"Income wins over the amortization window",
         with(entry(2),
              [](auto& s) {
                  // On the amortization window this flag gives 360 months. The Income page must
                  // answer from its spin box instead: 4.9 drops to 4, and one more year makes 5 *
                  // 12 = 60.
                  s.FinancingTabPrintBtnClicked = true;
                  s.ItmIncSpinBoxValue = 4.9;
              }),
         62, 6, 60},
        // Track position 1 on the four track-bar pages
        {"CostRec at 1", with(entry(6), [](auto& s) { s.TrackbarPos = 1; }), 62, 6, 60},
        {"CapAdd/Res at 1", with(entry(5), [](auto& s) { s.TrackbarPos = 1; }), 62, 6, 60},
        {"Charts at 1", with(analysis(3), [](auto& s) { s.TrackbarPos = 1; }), 62, 6, 60},
        {"Indicators at 1", with(analysis(4), [](auto& s) { s.TrackbarPos = 1; }), 62, 6, 60},
        // Pages without a rule of their own
        {"Retire", analysis(6), 482, 41, 480},
        {"Syndication", analysis(7), 482, 41, 480},
        {"fix and flip", with(TCalcPeriodState{}, [](auto& s) { s.BtnNotebookTabIndex = 2; }), 482, 41, 480},
        {"quick analysis", with(TCalcPeriodState{}, [](auto& s) { s.BtnNotebookTabIndex = 3; }), 482, 41, 480},
        {"no property", with(TCalcPeriodState{}, [](auto& s) { s.BtnNotebookTabIndex = 4; }), 482, 41, 480},
        {"Assumptions", entry(4), 482, 41, 480},
        // Blank and year 0
        {"APOD blank", with(analysis(0), [](auto& s) { s.ApodSpinBoxText = QString(); }), 14, 2, 12},
        {"ROI year 0", with(analysis(1), [](auto& s) { s.ReturnSpinBoxText = QStringLiteral("0"); }), 14, 2, 12},
        {"Compare negative", with(analysis(5), [](auto& s) { s.GroupSpinboxText = QStringLiteral("-3"); }), 14, 2, 12},
        // Never beyond the arrays
        {"APOD 40", with(analysis(0), [](auto& s) { s.ApodSpinBoxText = QStringLiteral("40"); }), 494, 41, 492},
        {"APOD 41", with(analysis(0), [](auto& s) { s.ApodSpinBoxText = QStringLiteral("41"); }), 494, 41, 492},
        {"APOD 45", with(analysis(0), [](auto& s) { s.ApodSpinBoxText = QStringLiteral("45"); }), 494, 41, 492},
        {"Income 40", with(entry(2), [](auto& s) { s.ItmIncSpinBoxValue = 40; }), 494, 41, 492},
        {"Income negative", with(entry(2), [](auto& s) { s.ItmIncSpinBoxValue = -7; }), 2, 1, 0},
        {"schedule of 50 years",
         with(entry(0),
              [](auto& s) {
                  // 50 * 12 = 600 months would pass the end of the arrays, so the result is cut to
                  // 492.
                  s.PrintingAmortTable = true;
                  s.PrintingAmortTableYears = 50;
              }),
         494, 41, 492},
    };
    for (const Row& r : rows) {
        // A new record for each row keeps one row's result from standing in for the next.
        TprMaxCalcVarsRec rec;
        GetCalcPeriod(r.state, rec);
        EXPECT_EQ(rec.MaxCalcMonths, r.months) << r.what;
        EXPECT_EQ(rec.MaxCalcYears, r.years) << r.what;
        EXPECT_EQ(rec.MaxCalcYearsAsMonths, r.yearsAsMonths) << r.what;
        // The seam's month count gives the same record through the engine's rule.
        EXPECT_EQ(GetCalcPeriodMonthCount(r.state) + 2, r.months) << r.what;
    }
}

// Up to 40, a positive year gets one year more: 39 gives 40 * 12 = 480. Blank, zero and negative
// text give a single year. The entries 41 and 45 are multiplied as they are, so 41 gives the same
// 492 as 40. The 540 for 45 also shows that this function does not apply the array limit;
// GetCalcPeriod does, with 492 for APOD 45.
TEST(CalcPeriod, YearSpinBoxMonths) {
    const struct {
        const char* text;
        int months;
    } rows[] = {{"", 12},    {"  ", 12},  {"0", 12},   {"1", 24}, {"39", 480},
                {"40", 492}, {"41", 492}, {"45", 540}, {"-2", 12}};
    for (const auto& r : rows)
        EXPECT_EQ(GetYearSpinBoxMonths(QString::fromLatin1(r.text)), r.months) << r.text;
}

// The analysis type, the entry page and the tab must all match for a true answer. `compare`
// carries the same page number 5 in the other notebook, so a check of the number alone would fail
// here, and `futureTab` differs from `capAdd` only in its tab.
TEST(CalcPeriod, CapAddHistoryTabOnTheCapAddEntryPage) {
    TCalcPeriodState capAdd = entry(5);
    TCalcPeriodState compare = analysis(5);
    TCalcPeriodState futureTab = entry(5);
    futureTab.CapAddTabIndex = 1;
    for (TcfAnalType owner : {TcfAnalType::cfPortfolio, TcfAnalType::cfRefinance, TcfAnalType::cfStayVsBuy}) {
        EXPECT_TRUE(IsCapAddHistoryTabShowing(owner, capAdd));
        EXPECT_FALSE(IsCapAddHistoryTabShowing(owner, compare));
        EXPECT_FALSE(IsCapAddHistoryTabShowing(owner, futureTab));
    }
    // `capAdd` is the state that answers true for the owner types above, so each false here is due
    // to the analysis type alone.
    for (TcfAnalType other :
         {TcfAnalType::cfPurchase, TcfAnalType::cfDiscount, TcfAnalType::cfFixFlip, TcfAnalType::cfRentVsBuy,
          TcfAnalType::cfSpecHome, TcfAnalType::cfQuickAnalysis, TcfAnalType::cfObsListX, TcfAnalType::cfObsFixHold,
          TcfAnalType::cfNoAnalType, static_cast<TcfAnalType>(12)})
        EXPECT_FALSE(IsCapAddHistoryTabShowing(other, capAdd));
}
