#pragma once
// Moving the edits of one data-entry page into the property (no widgets, no
// database, no recalculation): the page is read into PageTexts by the window
// and applied here by tables of (control, field, format, monthly factor).
//
// A number box is stored only when its text differs from the stored value as
// the page shows it (StoreBoxIfChanged): a box the user did not touch leaves
// its field bit-identical, so the round trip through a rounded display (a
// yearly amount shown monthly, a percent shown with one decimal, whole
// dollars) never drifts. A text that is no number, or a number the box can't
// hold (a negative price, a vacancy of 150 %), stores nothing.

#include "common/forms/edit_modes.h"
#include "entry/box_ranges.h"
#include "entry/entry_services.h"
#include "analysis/core/page_texts.h"
#include "model/property.h"

#include <QString>

#include <functional>
#include <optional>
#include <span>

class TAllObj;

// The pages of the data-entry notebook DataEntryTabControl.
enum TDataEntryPage : int {
    dePropertyPage = 0,
    deFinancingPage = 1,
    deIncomePage = 2,
    deExpensesPage = 3,
    deAssumePage = 4,
    deCapAddResPage = 5,
    deCostRecPage = 6,
    deTaxesPage = 7,
};
inline constexpr int DataEntryPageCount = 8;

// The page of BtnNotebook on show.
enum class TBtnNotebookPage : uint8_t { Entry, Analysis, FixFlip, QuickAnalysis, Other };

// What MoveEditsToProp needs of the window besides the page.
struct TMoveContext {
    TBtnNotebookPage btnPage = TBtnNotebookPage::Entry;
    int thisDataEntryTabIndex = 0;  // the page selected in DataEntryTabControl
    int thisFixFlipTabIndex = 0;    // the page selected in FixFlipTabControl
    int expItmTabYear = 1;          // the itemized-expense year the Expenses page shows
};

// ---------------------------------------------------------------------------
// The one rule for number boxes

// The stored value as the box shows it: value / factor in the mode's format,
// under the property's own dollar rounding; a percent with the decimals it
// has, up to three (edFormatDblKeepingDecimals). A percent box keeps the
// decimals typed: a state rate of 4.95 is stored and shown as 4.95 %.
QString ShownBoxText(double stored, TEdMode mode, double factor);
// Stores the box's number x factor into field unless the box shows the field
// as it is (see above) and force is off. True when the field was written.
// A changed text that can't be read, or whose number can't be true for the
// box (BoxRangeOf), is refused: the field keeps its value and the user is
// told (nothing more for "???", which the box's exit already reported).
bool StoreBoxIfChanged(const QString& text, TEdMode mode, double factor, double& field, bool force = false,
                       const QString& control = {});

// The numbers a box may hold, as the box shows them (the kinds and their
// ranges are those of entry/box_ranges.h): percents of a price, vacancies,
// fees, loan rates and tax rates a share (0 to 100 %), other percents
// (appreciation, escalators, rates of return) a rate (-100 to 100 %); periods
// in years, months, ages, counts, areas and the year built by the box's name;
// other amounts money. By the box's name first, then by its mode; none for
// text modes.
std::optional<TBoxKind> BoxKindOf(const QString& control, TEdMode mode);
std::optional<TBoxRange> BoxRangeOf(const QString& control, TEdMode mode);
// The message for a number the box can't hold; empty when it may.
QString BoxRangeMessage(const QString& control, const QString& text, TEdMode mode);
// The same for a date box: stored unless the box shows the stored date.
bool StoreDateIfChanged(const QString& text, double& field);

// One row of a mover table: the box, the field, the format the page shows it
// in and the factor between the stored and the shown value (12 for a yearly
// amount entered monthly). mode and factor may depend on the property.
struct BoxMover {
    const char* control;
    std::function<double&(TProperty&)> field;
    std::function<TEdMode(const TProperty&)> mode;
    std::function<double(const TProperty&)> factor;  // empty: 1
};

// Applies the rows whose boxes the page has. force stores every box.
void MoveBoxes(TProperty& prop, const PageTexts& page, std::span<const BoxMover> rows, bool force = false);
// The opposite: writes the shown texts of the rows into the page (what a page
// routine puts into the boxes).
void FillBoxes(const TProperty& prop, PageTexts& page, std::span<const BoxMover> rows);

// The tables of the pages with plain number boxes (income 2, expenses 3,
// assumptions 4, taxes 7; prices by analysis type for page 0).
std::span<const BoxMover> IncomeBoxMovers();
std::span<const BoxMover> ExpenseBoxMovers();
std::span<const BoxMover> AssumeBoxMovers();
std::span<const BoxMover> TaxesBoxMovers();
std::span<const BoxMover> ReservesBoxMovers();

// ---------------------------------------------------------------------------
// The movers

// One page into the property of ao (see the page table in the README).
// Fix-and-flip and quick-analysis properties go to their own movers.
void MoveEditsToProp(TAllObj& ao, int pageIndex, const PageTexts& page, const TMoveContext& ctx);
// The Property page's price boxes by analysis type; the mortgages follow the
// price change from the old stored price before the new one is stored.
void SavePrice(TProperty& prop, const PageTexts& page);
// A buyer's price box into its price field (every road that changes a price
// from a box): when the box changed the price, the mortgages follow it from
// the old price first (UpdateMtgsForNewPrice), once. A box the page does not
// have, or an unchanged one, leaves both alone. True when the price changed.
bool StorePriceBox(TcfDataRec& dr, const PageTexts& page, const QString& control, double& price,
                   bool force = false);
// Capital additions and funded reserves (page 5).
void MoveCapAddResEditsToProp(TProperty& prop, const PageTexts& page);
// "Passive Investor", "Active Investor", "Real Estate Professional"; any
// other text keeps the stored status.
void MoveInvestorStatus(TProperty& prop, const QString& text);
// The Property page's picture: a deep copy of the image shown; the stored
// bytes stay when they already decode to that image.
void MovePictureToProp(TProperty& prop, const QImage& shown);

// The page the window fills for a property (the shown texts of the tables
// above), for page routines and tests.
PageTexts FillPageTexts(const TProperty& prop, int pageIndex);
