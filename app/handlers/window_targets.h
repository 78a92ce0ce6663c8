#pragma once
// The routines the main window's input handlers hand over to that belong to
// pages and analyses still to come: one seam of std::function members, named
// after the routine each stands for. An empty member does nothing; the page
// that owns a routine fills its member when it is attached to the window, and
// tests put recorders in. resetWindowTargets() empties them all.
//
// Routines that exist already (the edit session, the page dispatch, the
// spreadsheet and chart pages, the property list) are called directly and
// have no member here.

#include <QString>

#include <cstdint>
#include <functional>

class QComboBox;
class QObject;
class QSlider;
class StringList;
class TProperty;
enum class TInvestorStatus : uint8_t;

struct TWindowTargets {
    // Income, expenses and the taxes page.
    std::function<void()> ShowEstIncome;
    std::function<void()> ShowEstExpenses;
    std::function<void(int year)> ShowItmExpenses;
    std::function<void()> HandleEstExpEditExit;
    // Future values: the boxes of years 2 to 4 from the first ones.
    std::function<void()> AutoPopulateFutureValueEdits;
    // Reserves.
    std::function<void(QObject* edit)> HandleUpFrontFundingEditExit;
    std::function<void()> HandleRepResPctGOIEditExit;
    std::function<void()> HandleRepResDollarsEditExit;
    std::function<void()> HandleRepResFundingComboChange;
    std::function<void()> HandleRepResAnnualUpfrontTabControlChange;
    std::function<void()> HandleRepResGTTimer;
    // Property page of an existing portfolio.
    std::function<void()> HandleSellerPurchaseDateChange;
    std::function<void()> RefreshCostRecAfterPurchaseDate;
    // What-if sliders.
    std::function<void(QObject* edit)> HandleSliderEditExit;
    std::function<void(QComboBox* combo)> InitSliderFromCombo;
    std::function<void(QSlider* track)> HandleSliderTrackChange;
    // Retirement.
    std::function<void()> StoreRetirePersonalData;
    std::function<void()> HandleRetireTabChange;
    std::function<void()> HandleRetPurchaseRBChange;
    std::function<void()> ShowRetirePHResultsChart;
    std::function<void()> ShowRetirePSResultsChart;
    std::function<void()> HandleRetTimer1;
    std::function<void()> HandleRetTimer2;
    std::function<void()> HandleRetTimer3;
    std::function<void()> HandleRetTimer4;
    // True while the retirement code sets spin box `which` (1 to 4) itself.
    std::function<bool(int which)> RetireSettingSpinBox;
    // Quick analysis.
    std::function<void()> UpdateQuickAnalysis;
    std::function<void()> HandleQuickNumUnitsEditChange;
    std::function<void()> HandleQuickSpinboxChange;
    std::function<void()> HandleQuickComboChange;
    std::function<void()> HandleQuickMtgTypeComboChange;
    // Indicators and charts.
    std::function<void()> ShowIndicatorsTab;
    std::function<void(bool showPoints)> ShowAnnualChart;
    std::function<void(bool showPoints)> ShowEquityChart;
    std::function<void(bool showPoints)> ShowComparisonChart;
    std::function<void()> SetCostRecChartTitle;
    std::function<void()> RefreshCostRecChart;
    std::function<void()> SetCapAddChartTitle;
    std::function<void()> RefreshCapAddChart;
    // Capital additions.
    std::function<void()> HandleCapAddTabChange;
    std::function<void()> HandleCapAddHistGridTimer;
    std::function<void()> HandleCapAddFutureGridTimer;
    std::function<void(int col, int row)> ValidateCapAddFutureCell;
    // The comparison.
    std::function<void()> HandleGroupSpinboxChange;
    std::function<void()> HandleGroupShowFullAddressChange;
    std::function<void()> RefreshGroupGridForSpinYear;
    // Removes the listed properties (entries carry the IDs) from the comparison.
    std::function<void(const StringList& deletedIDs)> ClearGroupIfPropsDeleted;

    // Dialogs of the property: True when confirmed. Empty: cancelled.
    // "Address and Description" on a property (a new one, a copy or the current one).
    std::function<bool(TProperty& prop)> ExecuteEdProp;
    // "Defaults" of a new property.
    std::function<bool(TProperty& prop)> ExecuteEdDefltForProp;
    // The other (physical) data of a property.
    std::function<bool(TProperty& prop)> ExecuteEdOther;
    // The itemized income: the single-family dialog, and the other property
    // types' dialog placed over the main window's rectangle (x, y, width, height).
    std::function<bool(TProperty& prop)> ExecuteEdInc1;
    std::function<bool(TProperty& prop, int x, int y, int width, int height)> ExecuteEdInc;
    // Editors of parts of the property (on a copy; True on OK): the discount,
    // the basis allocation, the other income list, the other income and the
    // expenses by year.
    std::function<bool(TProperty& prop)> ExecuteEdDiscount;
    std::function<bool(TProperty& prop)> ExecuteEdBasis;
    // The six basis adjustments and the seller's reserve funding.
    std::function<bool(TProperty& prop)> ExecuteEdBasisAdj;
    // The taxes page's investor status and tax bracket (True: changed).
    std::function<bool(TInvestorStatus& status)> ExecuteEdInvestor;
    std::function<bool(double& pct)> ExecuteTaxFm;
    std::function<bool(TProperty& prop)> ExecuteEdOtherIncome;
    std::function<bool(TProperty& prop)> ExecuteEdOInc;
    std::function<bool(TProperty& prop)> ExecuteEdExp;
    // The itemized expense lists of the year the Expenses page shows.
    std::function<bool(TProperty& prop)> ExecuteEdUtilities;
    std::function<bool(TProperty& prop)> ExecuteEdServices;
    std::function<bool(TProperty& prop)> ExecuteEdOtherExpenses;
    // The other purchase costs with the buyer's up-front reserve.
    std::function<bool(TProperty& prop)> ExecuteEdCosts;
    // The new-property defaults (Setup menu).
    std::function<bool()> ExecuteEdDeflt;
    // The photos of the property with that key.
    std::function<bool(qint64 prID1)> ExecuteEdImages;
    // The syndication editor of the Syndication page.
    std::function<bool(TProperty& prop)> ExecuteSyEdit;

    // Printing: the comparison, the fix-and-flip reports and forms, the quick analysis.
    // The number of properties in the comparison (empty: none).
    std::function<int()> GetGroupPropCount;
    std::function<bool()> ExecuteComparePrintFm;
    std::function<bool()> ExecutePrintFixFlipFm;
    // "Print Retire Report" of the Retire page's plan tabs.
    std::function<bool()> ExecuteRetirePrintFm;
    std::function<void()> PrintFixFlipBlankForm;
    std::function<void(int years)> PrintQuickAnalysisReport;
    std::function<void()> PrintQuickAnalysisBlankForm;
};

TWindowTargets& windowTargets();
void resetWindowTargets();

// Runs a dialog's member: False (cancelled) when it is empty.
template <class F, class... A>
bool callDialogTarget(const F& member, A&&... args) {
    return member ? bool(member(std::forward<A>(args)...)) : false;
}

// Runs the member when it is filled.
template <class F, class... A>
void callTarget(const F& member, A&&... args) {
    if (member)
        member(std::forward<A>(args)...);
}
