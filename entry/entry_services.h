#pragma once
// The seam of the data-entry layer toward the page routines, the slider, the
// mortgage editors and the one-line editor: what the edit session and the
// change handlers call but do not own.
//
// Every member has a default. The movers of the itemized expenses, the lease
// choice and the future-value boxes do by default what the page routines
// do with them (StdMove... below); the page redraws do nothing, slider mode
// is never on, no mortgage editor opens, and the one-line editor is the
// dialog of common/ui. The main window and the analysis pages install the
// real ones; tests install their own. resetEntryServices() restores them.

#include "common/forms/edit_modes.h"
#include "model/data_rec.h"
#include "model/property.h"

#include <QString>

#include <cstdint>
#include <functional>

struct PageTexts;

// Which data-entry page a move takes: the one now selected, or the one left
// at the last tab change.
enum class TmvUseTabIndex : uint8_t { mvUseSelectedTabIndex, mvUseLastTabIndex };

// The mortgage editors the Financing page opens.
enum class TMtgEditorKind : uint8_t { Buyer1, Buyer2, Arm, Arm6, Arm7, HardMoney, Seller };

struct EntryServices {
    // Movers of the pages that have their own. Default: nothing.
    std::function<void(TProperty&, TmvUseTabIndex, const PageTexts&)> moveFixFlipEditsToProp;
    std::function<void(TProperty&, const PageTexts&)> moveQuickEditsToProp;
    // One itemized expense year from the Expenses page. Default StdMoveItmExpEditsToProp.
    std::function<void(TProperty&, int year, const PageTexts&)> moveItmExpEditsToProp;
    // The itemized escalator and the lease. Default StdMoveExpAsEditToProp.
    std::function<void(TProperty&, const PageTexts&)> moveExpAsEditToProp;
    // Fills the future-value boxes of years 2 to 4. Default StdAutoPopulateFutureValueEdits.
    std::function<void(TUseFutureValue, TFutureValuePopulate, PageTexts&)> autoPopulateFutureValueEdits;

    // Page redraws. Default: nothing.
    std::function<void()> showFinancingTab;
    std::function<void()> showIncomeTab;
    std::function<void()> showROITab;
    std::function<void()> showApodTab;
    std::function<void()> showDataAnalysisTab;
    std::function<void(const TcfDataRec&)> showFixFlipTab;
    std::function<void(int section)> saveGridTopRow;
    std::function<void(int section)> showSpreadsheet;
    std::function<void(int year, qint64 propID, bool includeSummary)> showGroupGrid;
    std::function<void()> refreshCostRecChart;
    std::function<void()> setCostRecChartTitle;

    // Slider mode. Default: never on; stopSliding gives False.
    std::function<bool()> sliding;
    std::function<bool()> stopSliding;
    std::function<void()> beginSliding;

    // A mortgage editor on the property's record; True on OK. Default: False.
    std::function<bool(TMtgEditorKind, int mtgNum, TcfDataRec&)> executeMtgEditor;
    // The one-line editor (caption, prompt, text in and out, maximum length,
    // mode); True on OK. Default: edEditOneString.
    std::function<bool(const QString&, const QString&, QString&, int, TEdMode)> editOneString;
};

EntryServices& entryServices();
void resetEntryServices();

// ---------------------------------------------------------------------------
// The default movers.

// One itemized expense year: taxes and insurance as a percent when their combo
// reads "% of " + the acquire-price label, the management fee when its combo
// reads "% of GOI"; each value from its percent or dollar box (dollars x 12
// under monthly entry), the maintenance from its box; then the year's totals.
void StdMoveItmExpEditsToProp(TProperty& prop, int year, const PageTexts& page);
// cfItmExpenseEscPct from ItmExpensesEscEdit; cfLeaseType from the lease radio
// buttons when the page has them (single 1, double 2, triple 3, else other).
void StdMoveExpAsEditToProp(TProperty& prop, const PageTexts& page);
// Appreciation by year: a blank box of years 2 to 4 takes the box before it;
// cap rate and gross rent multiplier: each takes the box before it unless the
// population is manual.
void StdAutoPopulateFutureValueEdits(TUseFutureValue use, TFutureValuePopulate populate, PageTexts& page);
