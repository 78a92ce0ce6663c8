#pragma once
// The page dispatch of the main window: the routines that refresh whatever
// page is visible, and the input-page guard that keeps the edits' change
// handlers quiet while a page routine fills them.
//
// Each page's routine is an entry of a table of std::function; an empty
// entry does nothing, so a page whose routine is not written yet is simply
// not refreshed. The page modules install their routines
// (apod_page.h, roi_page.h, the spreadsheet and chart pages); tests install
// their own. Every routine works on the one main window, reached only through
// pageDispatchHost() (app/ builds it when the window is made); without a
// window the dispatch does nothing.
//
// Pages of BtnNotebook: 0 "Entry", 1 "Analysis", 2 fix and flip, 3 quick
// analysis. Data-entry pages 0..7: "Property", "Financing", "Income",
// "Expenses", "Assume", "CapAdd/Res", "CostRec", "Taxes". Analysis pages
// 0..7: "APOD", "ROI", "Spreadsheets", "Charts", "Indicators", "Compare",
// "Retire", "Syndication". Chart pages 0..2: "Cash Flow", "Equity",
// "Comparison". An index outside a table does nothing.

#include <QString>

#include <array>
#include <functional>

class QObject;
class QWidget;
class TAllObj;
class TPropGO;

inline constexpr int DispatchEntryPageCount = 8;
inline constexpr int DispatchAnalysisPageCount = 8;
inline constexpr int DispatchChartPageCount = 3;

struct TPageDispatch {
    // ShowPropertyTab .. ShowTaxesTab: run under the input-page guard, which
    // the dispatch takes for them (a routine that must let go early calls
    // ClearLoadingInputTab).
    std::array<std::function<void()>, DispatchEntryPageCount> dataEntryPages;
    // ShowApodTab, ShowROITab, the spreadsheet page (below), ShowChartsTab,
    // ShowIndicatorsTab, the comparison (below), ShowRetireTab; the
    // "Syndication" entry is never run.
    std::array<std::function<void()>, DispatchAnalysisPageCount> analysisPages;
    // The spreadsheet page: (GO, section) -> CalcGO, LoadSpreadGrid, RestoreGridTopRow.
    std::function<void(TPropGO& go, int section)> showSpreadsheet;
    // The comparison page: (year, id of the current property, include summary).
    std::function<void(int year, int propID, bool includeSummary)> showGroupGrid;
    // The fix-and-flip and quick-analysis pages.
    std::function<void()> showFixFlipTab;
    std::function<void()> showQuickAnalysisTab;
    // The charts of the Charts page, drawn with the "Show Points on Chart" state.
    std::array<std::function<void(bool showPoints)>, DispatchChartPageCount> charts;

    // Set while the first property after start-up is loaded: the analysis
    // page refreshes then even though change events are otherwise ignored.
    bool loadingFirstProperty = false;
};

// The main window as the dispatch sees it at one moment: plain pointers into
// the window (its widget, its working flags, its bundles) and its controls by
// name. No window: `widget` is nullptr and nothing else is used.
struct TDispatchWindow {
    QWidget* widget = nullptr;
    std::function<QObject*(const QString& name)> control;
    bool* loadingInputTab = nullptr;             // FLoadingInputTab
    // The box the user is moving the focus into while the box left runs
    // its exit (FUserFocusTarget), or null.
    QWidget* const* userFocusTarget = nullptr;
    const bool* settingMainTabControlIndex = nullptr;  // FSettingMainTabControlIndex
    const bool* destroying = nullptr;            // FDestroyingCFTabsFm
    TAllObj* ao = nullptr;                       // FAO
    TPropGO* go = nullptr;                       // FGO
    // The comparison's include-summary choice.
    std::function<bool()> includeSummary;
};

// What the dispatch needs of the main window, built by app/ (plain data and
// std::function, no window header). Empty entries: there is no window.
struct TPageDispatchHost {
    // The window now (nullptr widget without one).
    std::function<TDispatchWindow()> window;
    // True while the window's change events must be ignored.
    std::function<bool()> ignoreControlChange;
    // The window's own spreadsheet page shows the section (the default of
    // TPageDispatch::showSpreadsheet).
    std::function<void(TPropGO& go, int section)> showSpreadsheetOnWindow;
};

// The host lives beside the dispatch: resetPageDispatch leaves it, since it
// only forwards to whatever window exists; the reset list empties it too (a
// new window installs it again).
TPageDispatchHost& pageDispatchHost();

TPageDispatch& pageDispatch();
// Every entry empty (the spreadsheet page the window's own) and the flag clear (fixtures).
void resetPageDispatch();

// The start sequence marks the first property's load with this scope.
class LoadingFirstPropertyScope {
public:
    LoadingFirstPropertyScope();
    ~LoadingFirstPropertyScope();
    LoadingFirstPropertyScope(const LoadingFirstPropertyScope&) = delete;
    LoadingFirstPropertyScope& operator=(const LoadingFirstPropertyScope&) = delete;

private:
    bool m_saved;
};

// --- The input-page guard ----------------------------------------------------

// Sets FLoadingInputTab and gives True when it was clear; False (nothing
// changed) when a page is already being filled or there is no window.
bool BeginLoadingInputTab();
// Clears FLoadingInputTab and gives the focus to FocusEdit (when it can take it).
void EndLoadingInputTab();
// Clears FLoadingInputTab without moving the focus.
void ClearLoadingInputTab();

// BeginLoadingInputTab for a scope; when it took the guard, the end of the
// scope releases it (EndLoadingInputTab), also when the scope is left by an
// exception.
class LoadingInputTabGuard {
public:
    LoadingInputTabGuard() : m_taken(BeginLoadingInputTab()) {}
    ~LoadingInputTabGuard() {
        if (m_taken)
            EndLoadingInputTab();
    }
    LoadingInputTabGuard(const LoadingInputTabGuard&) = delete;
    LoadingInputTabGuard& operator=(const LoadingInputTabGuard&) = delete;
    // True when this scope holds the guard.
    explicit operator bool() const { return m_taken; }

private:
    bool m_taken;
};

// --- The refresh routines ----------------------------------------------------

// The visible top page: 0 ShowDataEntryTab, 2 the fix-and-flip page, 3 the
// quick-analysis page; page 1 goes through ShowDataAnalysisTab. Nothing
// while the window is being destroyed or changes BtnNotebook in code.
void ShowBtnNotebookTab();
// The visible data-entry page, under the busy cursor (held against the page
// routines' busy-offs) and the input-page guard; every busy state ends after.
void ShowDataEntryTab();
// The visible analysis page, when "Analysis" shows. Nothing while the window
// is being destroyed or changes BtnNotebook in code, nor while change events
// are ignored, except during the first property's load.
void ShowDataAnalysisTab();
// The spreadsheet page for the section (through the installed routine).
void ShowSpreadsheet(TPropGO& go, int section);
// The spreadsheet help notice ("SpreadsheetHelp"), never while reports print.
void ShowSpreadsheetHelpNotice();
// CalcAO on the window's bundle, then the chart of the visible Charts page.
void ShowChartsTab();
// Moves "Show Points on Chart" onto the chart page's panel and draws that
// chart. An exception of the chart routine shows no message; its text goes
// to the warning log. Another page does nothing.
void ShowChart(int page);
