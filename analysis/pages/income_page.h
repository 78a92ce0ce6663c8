#pragma once
// The "Income" page of the main window (data-entry page 2): its boxes as a
// table (input_page_controls.h), their arrangement on the frame's EstIncTab,
// and its routines. What the routines show is built headless
// (income_page_fill.h); here it is put on the window under the input-page
// guard.

#include "analysis/pages/income_page_fill.h"
#include "analysis/pages/input_page_controls.h"

#include <functional>
#include <optional>
#include <span>

class QWidget;

std::span<const TInputCtrlDef> IncomePageControls();

// What the income and expense pages need of the main window beyond the page
// dispatch's view of it (app/ fills it when the window is made). Empty
// entries: the window has finished its first showing, no tab flag, expense
// year 1, no move of the edits.
struct TIncExpPagesHost {
    std::function<bool()> initialized;                  // FInitialized
    std::function<bool*()> settingMainTabControlIndex;  // FSettingMainTabControlIndex
    std::function<int*()> expItmTabYear;                // FExpItmTabYear
    // The data-entry move of the shown page and the recalculation.
    std::function<void()> moveEditsToPropAndRecalc;
};
TIncExpPagesHost& incExpPagesHost();

// Once, after the table is built on the tab: the frame's "View" and "Using"
// combos captioned, the year spin boxes moved into the statistics panels,
// the column captions placed over the value column.
void ArrangeIncomePage(QWidget* tab);

// Shared by the income and expense pages' arrangement and routines.
class QLabel;
struct TIncExpFill;
// The label the frame put before one of its controls, named (and, unless
// caption is null, captioned) anew.
QLabel* NameFrameCaption(QWidget* control, const QString& name, const QString& caption);
// The table's controls made usable at the window's size: boxes wide enough
// for their amounts, right-aligned; captions taking the spare width; the
// page's groups at its top.
void TidyInputPageTable(QWidget* tab, std::span<const TInputCtrlDef> defs);
// A page's content (a control made on a tab page) in a scroll area that
// takes its place.
void ScrollInputPage(QWidget* content);
// A frame control's line (its caption and it) moved to the top of a panel.
void MoveFrameLineInto(QWidget* control, QWidget* panel);
// The control (an ellipsis edit with its button) moved to that cell of the
// grid of its group or panel.
void MoveIntoGridCell(QWidget* root, const char* name, int row, int col, int colSpan = 1);
// Puts a fill on the window (with FSettingMainTabControlIndex set while the
// tab pages are chosen when selectingTab), then the captions' help topics;
// reports the fill's internal errors. The caller holds the input-page guard.
void ApplyIncExpFill(QWidget* root, const TIncExpFill& fill, bool selectingTab);
// The window's current property with its arrays, recalculated: what the
// income and expense routines fill from; nullopt without a window.
struct TIncExpShown {
    TDispatchWindow w;
    TProperty& prop;
    TIncExpArrays arrays;
};
std::optional<TIncExpShown> ShownIncExpProperty();
// The text selected in a combo box under root ("" without it).
QString IncExpComboText(QWidget* root, const char* name);
// The control under root is on the screen: its page is the one shown. The
// pages' first-visit notices wait for it (a page refreshed behind another,
// as a slide refreshes both, says nothing).
bool IncExpControlInView(QWidget* root, const char* name);

// Refreshes the page: under the input-page guard (nothing when a page is
// being filled already).
void ShowIncomeTab();
// The same without taking the guard (the page dispatch holds it): the
// notice, the two choices and the tab page, the itemized page (once the
// window has shown itself), the estimated page.
void ShowIncomeTabBody();
// The estimated page, in the mode of IncMonthlyAnnualCombo, statistics for
// the year of EstIncSpinBox; under the guard.
void ShowEstIncome();
// The itemized page for ItmIncSpinBox's year (month in monthly mode); under
// the guard; nothing before the window's first showing.
void ShowItmIncome();
// The notice about the two choices, unless a presentation runs.
void ExplainEstItmIncome();
