#pragma once
// The program's state record TcfRec (one global, cfRec) and the small
// routines around it: the texts of the program's enumerations for combo boxes
// and labels and back, the buyer mortgage layout pages, and the period and
// page tests.
//
// Nothing in the record is stored; every start begins from the defaults
// (resetCfRec() gives them back, for test fixtures). The combo-box and
// widget routines are in app/cf_rec_combos.h; the tax and cash-on-cash texts
// and the tax figures of a year in model/tax_texts.h; the calculation horizon
// in model/calc_period.h (its rule) and app/calc_period_now.h (the state of
// the moment).

#include "model/mortgage_record.h"
#include "model/mortgage_type_desc.h"
#include "model/property_enums.h"
#include "model/sheet_kinds.h"

#include <QString>

#include <cstdint>

struct TcfDataRec;

enum class TcfOrderBy : uint8_t {
    cfOrderAddress,
    cfOrderDescription,
    cfOrderWhenUpdated,
    cfOrderPrice,
    cfOrderCapRate,
    cfOrderGRM,
    cfOrderCashOnCash,
    cfOrderCashFlowBT,
    cfOrderIrrYear5,
    cfOrderNPV,
};
inline constexpr int cfOrderByCount = 10;

enum class TcfShowInTree : uint8_t { cfShowOnlyParents, cfShowParentAndChildren };

// The state shared by the main window and the units around it. Each field
// says who sets it.
struct TcfRec {
    bool Testing = false;             // not used
    QString Text;                     // not used
    bool FutureIsMutualFund = false;  // not used
    bool UpdatingTo1228 = false;      // set by the upgrade to 12.28; the start asks and clears it
    bool AddingAProperty = false;     // nothing sets it
    bool TestGrid = false;            // read beside the command-line word "TestGrid"
    int32_t BtnNotebookTabIndex = 0;  // page of BtnNotebook
    int32_t LastDataEntryNotebookTabIndex = 0;
    int32_t ThisDataEntryNotebookTabIndex = 0;
    int32_t LastAnalysisNotebookTabIndex = 0;
    int32_t ThisAnalysisNotebookTabIndex = 0;
    int32_t LastFixFlipNotebookTabIndex = 0;
    int32_t ThisFixFlipNotebookTabIndex = 0;
    int32_t ThisFixQuickAnalysisTabIndex = 0;  // nothing sets it
    int32_t IncomeNotebookTabIndex = 0;        // not used
    int32_t ExpensesNotebookTabIndex = 0;      // not used
    int32_t CapAddNotebookTabIndex = 0;        // not used
    int32_t PropTreeRecordCount = 0;           // properties loaded into the property list
    TcfOrderBy OrderBy = TcfOrderBy::cfOrderAddress;
    TcfShowInTree cfShowInTree = TcfShowInTree::cfShowOnlyParents;
    bool ShowingAllTabs = false;
    bool CloseShouldTerminateApplication = true;
    int32_t TrackbarPos = 0;    // year track bars, 1 to 8 (5 years a step); 2 after set-up
    bool Initialized1 = false;  // calculations allowed (set by the start sequence)
    bool ShowingFuture = false;
    int32_t MaxCalcMonthFuture = 0;
    bool PrintingAmortTable = false;
    int32_t PrintingAmortTableYears = 0;
    bool PrintAmenities = false;
    bool PrintPhysicalData = false;
    bool PrintIncExpRehabDetails = false;
    bool PrintMonthlyValues = false;
    bool PrintApodROI = false;
    bool PrintApodROIUseInitialInvestment = false;
    bool PrintApodProceeds = false;
    bool PrintYearSummary = false;  // not used
    bool PrintingReports = false;
    bool PrintingChartShowHidePoints = false;
    TInitSpreadGridHow InitHowFromGridRB = TInitSpreadGridHow::InitForViewAnnual;
    int32_t SpreadsheetSpinboxValue = 0;  // spreadsheet years; 10 after set-up
    bool ShowingAverages = false;         // not used
    bool SavingData = false;              // a property is being written or copied
    int32_t NextPresIndex = 0;
    int32_t PrevPresIndex = 0;
    int32_t EdPresFmSplitterPosition = 0;  // not used
    bool EdPresFmExpanded = false;         // not used
    bool Importing = false;
    int32_t ImportingPgmVerInt = 0;
    int32_t ImportingDatVerInt = 0;
    bool BlockSaveDataToDiskDuringImport = false;
    bool PresentationRunning = false;
    bool PresentationRunningTabFormShowing = false;
    QString JumpedFromBtnName;
    bool JumpedFromEdit = false;
};

extern TcfRec cfRec;
void resetCfRec();

// --- Order of the property list ----------------------------------------------

// "Address", "Description", "Date Modified", the price name of the record's
// analysis type, "Cap Rate", "GRM", "Cash on Cash", "Cash Flow B.T.",
// "IRR Year 5", "NPV"; another value: an internal error and "".
QString GetOrderByTextFromType(const TcfDataRec& dr, TcfOrderBy order);
// cfShowOnlyParents "No Copy", cfShowParentAndChildren "".
QString GetShowInTreeTextFromType(TcfShowInTree show);
// The order a combo text names (containment, case ignored; the price names
// first). A text naming none: the internal error "GetOrderByTypeFromText" and
// cfOrderAddress.
TcfOrderBy GetOrderByTypeFromText(const QString& text);
// cfShowOnlyParents when the text holds "No Copy,", else cfShowParentAndChildren.
TcfShowInTree GetShowInTreeTypeFromText(const QString& text);
// The 19 items of PropOrderByCombo (before the hidden last item): the ten
// orders, a blank separator " ", then "No Copy, ..." for the eight orders
// after "Description".
QStringList GetPropOrderByItems(const TcfDataRec& dr);

// --- Texts of values ----------------------------------------------------------

QString GetYearStr(int n);  // "Year %d"
QString cfGetStrFromUseFutureValue(TUseFutureValue method);
QString GetInvestorStatusStr(TInvestorStatus status);
TInvestorStatus GetInvestorStatusFromStr(const QString& text);  // exact texts
// 0 "Percent of Gross Operating Income", 1 "Dollars", 2 "Dollars per unit";
// another value gives `unchanged`.
QString GetExpenseBasisStr(int basis, const QString& unchanged = QString());
int GetExpenseBasisFromStr(const QString& text);  // exact texts, else 0
QString GetItemizedOrEstimatedStr(bool itemized);

// --- Mortgage help topics and descriptions ------------------------------------

// Page of the buyer mortgage-type layouts: types 0..8 -> 0..8,
// FixedInterestOnlyVariable 9, NoLoan 10, HardMoney 11; another: the
// mortgage-type error and 0.
int GetBuyerMtgTypeControlIndexFromMtgType(TcfMtgType type);
// GetMtgTypeHelpNumFromDR, GetMtgHelpNumFromDR, GetMtgTypeDesc and
// GetMtgTypeDescAndHelpNum: model/mortgage_type_desc.h.

// --- Period and state ---------------------------------------------------------

void SetPrintingReports();
void ClearPrintingReports();
int GetMonthFromTrackbar();      // TrackbarPos x 60 + 1
int GetFirstMonthOfYear(int n);  // n x 12 - 11
// True when BtnNotebook shows `page` and that page's recorded inner page is
// `innerPage`; pages above 3 equal to BtnNotebookTabIndex show an internal
// error and give true.
bool IsBtnNotebookTabIndex(int page, int innerPage);
double GetNegative(double x);

// --- Database texts -----------------------------------------------------------

QString GetDataFileNameWithExt(const QString& name);  // "<name>.qadb"
QString GetSamplePropsPF();                           // installed folder + "SampleProperties.qadb"
