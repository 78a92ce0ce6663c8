/*
 * Builds one section of the projection spreadsheet as a Sheet of headers and rows. buildSection
 * takes the buyer or owner family from the property's analysis type, tests the section's gate for
 * that family and period, then hands a load context and a writer on the sheet to the matching
 * loader. One section number indexes Sections and the four loader tables, so their entries must
 * stay in the same order. The column helpers turn a horizon into column counts and header texts,
 * which share three leading columns.
 */
#include "spreadsheets/sheet.h"

#include "common/messages.h"
#include "common/text/number_texts.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "spreadsheets/buyer_sections.h"
#include "spreadsheets/owner_sections.h"
#include "spreadsheets/sheet_services.h"

#include <algorithm>

namespace {

// The gate of a section: whether it loads at all. A section that does not
// load writes nothing, not even its section end.
enum class Gate : uint8_t {
    Always,
    TabShown,          // its tab is visible
    TabShownAndTaxes,  // its tab is visible and the analysis shows taxes
};

struct SectionEntry {
    const char* loaderName;
    const char* caption;
    const char* ownerFailureName;  // what the owner's failure report names
    Gate buyerGate;
    Gate ownerGate;
    // The monthly sheets: the buyer's after-tax sections load whatever the
    // analysis's tax setting (their after-tax blocks test it), and sections 6
    // and 7 only show that they have no monthly form.
    Gate buyerMonthGate;
    Gate ownerMonthGate;
};

// The index is the section number. Section 3, for example, loads in the buyer's yearly sheet only
// when its tab is visible and taxes are shown, while in the buyer's monthly sheet the visible tab
// is enough.
constexpr SectionEntry Sections[SheetSectionCount] = {
    {"LoadSummaryValues", "Summary", "LoadSummaryValues", Gate::Always, Gate::Always, Gate::Always, Gate::Always},
    {"LoadFinancingValues", "Financing", "LoadFinancingValues", Gate::Always, Gate::Always, Gate::Always,
     Gate::Always},
    {"LoadBeforeTaxValues", "Cash Flow BT", "LoadBeforeTaxValues", Gate::Always, Gate::Always, Gate::Always,
     Gate::Always},
    {"LoadAfterTaxCashFlowValues", "Cash Flow AT", "LoadAfterTaxCashFlowValues", Gate::TabShownAndTaxes,
     Gate::TabShown, Gate::TabShown, Gate::TabShown},
    {"LoadAfterTaxProceedsValues", "Proceeds", "LoadAfterTaxProceedsValues", Gate::TabShownAndTaxes,
     Gate::TabShown, Gate::TabShown, Gate::TabShown},
    {"LoadEquityValues", "Equity", "LoadEquityValues", Gate::Always, Gate::TabShown, Gate::Always, Gate::TabShown},
    {"LoadIndicatorsValues", "Indicators", "LoadindicatorsValues", Gate::Always, Gate::TabShown, Gate::Always,
     Gate::Always},
    {"LoadROIValues", "ROI", "LoadROIValues", Gate::Always, Gate::TabShown, Gate::Always, Gate::Always},
};

// Indexes Sections without a range check, so the number must have passed validSection, as it has
// in buildSection.
bool sectionLoads(const SheetInput& in, int section, bool buyer, TSheetPeriod period) {
    const SectionEntry& e = Sections[section];
    const Gate gate = period == TSheetPeriod::Year ? (buyer ? e.buyerGate : e.ownerGate)
                                                   : (buyer ? e.buyerMonthGate : e.ownerMonthGate);
    switch (gate) {
    case Gate::Always: return true;
    case Gate::TabShown: return in.tabVisible[size_t(section)];
    case Gate::TabShownAndTaxes: return in.tabVisible[size_t(section)] && !in.hidesTaxes;
    }
    // Reached only by a Gate value outside the enumerators; such a section does not load.
    return false;
}

bool validSection(int s) { return s >= 0 && s < SheetSectionCount; }

// The section loaders of one family and period.
using YearLoader = void (*)(SheetLoadCtx&, GridYWriter&);
using MonthLoader = void (*)(SheetLoadCtx&, GridMWriter&);

// A monthly entry runs in the loader frame (busy cursor, section end, the
// failure report), or, for the sections without a monthly form, shows its
// message and writes nothing.
struct MonthEntry {
    MonthLoader load;
    bool framed;
};

constexpr YearLoader BuyerYearLoaders[SheetSectionCount] = {
    LoadSummaryValues,          LoadFinancingValues, LoadBeforeTaxValues,  LoadAfterTaxCashFlowValues,
    LoadAfterTaxProceedsValues, LoadEquityValues,    LoadIndicatorsValues, LoadROIValues};
constexpr YearLoader OwnerYearLoaders[SheetSectionCount] = {
    OwnerYear::LoadSummaryValues,          OwnerYear::LoadFinancingValues, OwnerYear::LoadBeforeTaxValues,
    OwnerYear::LoadAfterTaxCashFlowValues, OwnerYear::LoadAfterTaxProceedsValues, OwnerYear::LoadEquityValues,
    OwnerYear::LoadIndicatorsValues,       OwnerYear::LoadROIValues};
constexpr MonthEntry BuyerMonthLoaders[SheetSectionCount] = {
    {BuyerMonth::LoadSummaryValues, true},          {BuyerMonth::LoadFinancingValues, true},
    {BuyerMonth::LoadBeforeTaxValues, true},        {BuyerMonth::LoadAfterTaxCashFlowValues, true},
    {BuyerMonth::LoadAfterTaxProceedsValues, true}, {BuyerMonth::LoadEquityValues, true},
    {BuyerMonth::ShowNoIndicatorsSection, false},   {BuyerMonth::ShowNoROISection, false}};
constexpr MonthEntry OwnerMonthLoaders[SheetSectionCount] = {
    {OwnerMonth::LoadSummaryValues, true},          {OwnerMonth::LoadFinancingValues, true},
    {OwnerMonth::LoadBeforeTaxValues, true},        {OwnerMonth::LoadAfterTaxCashFlowValues, true},
    {OwnerMonth::LoadAfterTaxProceedsValues, true}, {OwnerMonth::LoadEquityValues, true},
    {OwnerMonth::ShowNoIndicatorsSection, false},   {OwnerMonth::ShowNoROISection, false}};

}  // namespace

const char* SheetSectionLoaderName(int section) { return validSection(section) ? Sections[section].loaderName : ""; }

const char* SheetSectionFailureName(bool buyer, int section) {
    if (!validSection(section))
        return "";
    // The two names differ only for section 6, so for the other sections the family makes no
    // difference here.
    return buyer ? Sections[section].loaderName : Sections[section].ownerFailureName;
}

QString SheetSectionCaption(int section) {
    return validSection(section) ? QString::fromLatin1(Sections[section].caption) : QString();
}

// The input keeps pointers to the bundle's property and arrays, so these must outlive it. A bundle
// without a property is accepted: hidesTaxes is then false and buildSection gives columns without
// rows. tabVisible keeps its default, every tab visible, so a caller that follows the page's tabs
// has to set it afterwards.
SheetInput MakeSheetInput(const TPropGO& go, const TprMaxCalcVarsRec& horizon, TGridLoad load) {
    SheetInput in;
    in.prop = go.Prop;
    in.yar = go.YAR;
    in.ar = go.AR;
    in.horizon = horizon;
    in.testGrid = sheetTestGrid();
    in.load = load;
    in.hidesTaxes = go.Prop ? GetAnalHidesTaxes(*go.Prop) : false;
    return in;
}

int SheetYearColumns(const TprMaxCalcVarsRec& horizon) {
    // One year less than the horizon, held to 0..MaxYearArr - 1 so that the count is never
    // negative and stays below the array bound. MaxCalcYears 11 gives 10 columns; 0 gives -1,
    // which becomes 0.
    return std::clamp(horizon.MaxCalcYears - 1, 0, MaxYearArr - 1);
}

int SheetColumns(const TprMaxCalcVarsRec& horizon, TSheetPeriod period) {
    const int years = SheetYearColumns(horizon);
    return period == TSheetPeriod::Year ? years : years * 12;
}

std::optional<TSheetPeriod> SheetPeriodOfInitHow(TInitSpreadGridHow how) {
    switch (how) {
    case TInitSpreadGridHow::InitForViewAnnual:
    case TInitSpreadGridHow::InitForPrintAnnual: return TSheetPeriod::Year;
    case TInitSpreadGridHow::InitForViewMonthly:
    case TInitSpreadGridHow::InitForPrintMonthly: return TSheetPeriod::Month;
    }
    // Only a value outside the four cases gets here; the empty result makes GetTotalColCount
    // return 0.
    viErrorMsg(QStringLiteral("cfSpreadGrid, GetTotalColCount, invalid InitHow"));
    return std::nullopt;
}

int GetTotalColCount(TInitSpreadGridHow how, const TprMaxCalcVarsRec& horizon) {
    const std::optional<TSheetPeriod> period = SheetPeriodOfInitHow(how);
    // The 3 stands for the row number, help and label columns that SheetHeaders puts first. With
    // 10 years this gives 13 columns yearly and 123 monthly.
    return period ? SheetColumns(horizon, *period) + 3 : 0;
}

QStringList SheetHeaders(TSheetPeriod period, int valueColumns) {
    QStringList h;
    h.reserve(valueColumns + 3);
    h << QString() << QStringLiteral("Help");
    if (period == TSheetPeriod::Year) {
        h << QStringLiteral(" ");
        for (int y = 1; y <= valueColumns; ++y)
            h << QStringLiteral("Year ") + stIntToStr(y);
    } else {
        h << QStringLiteral(" Monthly Figures");
        // c counts from 0, the shown years and months from 1: c = 13 gives 13 / 12 + 1 = 2 and 13
        // % 12 + 1 = 2, so "Y 2, M 2".
        for (int c = 0; c < valueColumns; ++c)
            h << QStringLiteral("Y %1, M %2").arg(stIntToStr(c / 12 + 1), stIntToStr(c % 12 + 1));
    }
    return h;
}

Sheet buildSection(const SheetInput& in, int section, TSheetPeriod period) {
    Sheet sheet;
    const int n = SheetColumns(in.horizon, period);
    sheet.headers = SheetHeaders(period, n);
    // Must come before the context is made, since its constructor dereferences prop and yar. The
    // headers are already set, so each early return still gives a sheet with its columns.
    if (!validSection(section) || !in.prop || !in.yar)
        return sheet;
    const bool buyer = AnalTypeIsBuyer(in.prop->DR.cfAnalType);
    const bool printFlag = in.load == TGridLoad::GridLoadPrint;
    const bool roundDollars = in.prop->DR.cfRoundDollars;
    if (!sectionLoads(in, section, buyer, period))
        return sheet;
    // Without month arrays a monthly section ends here with no failure report; a loader asking
    // SheetMonths for them would throw.
    if (period == TSheetPeriod::Month && !in.ar)
        return sheet;
    SheetLoadCtx ctx(in, printFlag, period);
    if (!buyer)
        ctx.showAll = false;  // the owner sheet has no TestGrid rows
    const QString name = QString::fromLatin1(SheetSectionFailureName(buyer, section));
    if (period == TSheetPeriod::Year) {
        const YearLoader load = (buyer ? BuyerYearLoaders : OwnerYearLoaders)[section];
        // The writer fills this sheet directly, so when the loader fails partway the rows written
        // before the failure are still returned.
        GridYWriter w(sheet, n, roundDollars, printFlag);
        RunSectionLoader(name, period, w, [&] { load(ctx, w); });
    } else {
        const MonthEntry& entry = (buyer ? BuyerMonthLoaders : OwnerMonthLoaders)[section];
        GridMWriter w(sheet, n, roundDollars, printFlag);
        if (entry.framed)
            RunSectionLoader(name, period, w, [&] { entry.load(ctx, w); });
        else
            entry.load(ctx, w);
    }
    return sheet;
}
