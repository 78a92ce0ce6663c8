/*
 * Holds the one table of replaceable functions that the data-entry code calls through, together
 * with the defaults it starts with. The table is built on first use, and a reset assigns fresh
 * defaults over it in place. The default movers carry box texts into the property: they settle
 * whether an amount is a percent or dollars, store it, then total the year. A box or combo missing
 * from the page texts leaves its field as it was.
 */
#include "entry/entry_services.h"

#include "common/math/numeric.h"
#include "common/reset_list.h"
#include "common/text/text_prims.h"
#include "common/ui/small_editors.h"
#include "entry/page_movers.h"
#include "analysis/core/page_texts.h"
#include "model/expense_month.h"

namespace {

EntryServices makeDefaults() {
    EntryServices s;
    s.moveFixFlipEditsToProp = [](TProperty&, TmvUseTabIndex, const PageTexts&) {};
    s.moveQuickEditsToProp = [](TProperty&, const PageTexts&) {};
    s.moveItmExpEditsToProp = StdMoveItmExpEditsToProp;
    s.moveExpAsEditToProp = StdMoveExpAsEditToProp;
    s.autoPopulateFutureValueEdits = StdAutoPopulateFutureValueEdits;
    s.showFinancingTab = [] {};
    s.showIncomeTab = [] {};
    s.showROITab = [] {};
    s.showApodTab = [] {};
    s.showDataAnalysisTab = [] {};
    s.showFixFlipTab = [](const TcfDataRec&) {};
    s.saveGridTopRow = [](int) {};
    s.showSpreadsheet = [](int) {};
    s.showGroupGrid = [](int, qint64, bool) {};
    s.refreshCostRecChart = [] {};
    s.setCostRecChartTitle = [] {};
    s.sliding = [] { return false; };
    s.stopSliding = [] { return false; };
    s.beginSliding = [] {};
    s.executeMtgEditor = [](TMtgEditorKind, int, TcfDataRec&) { return false; };
    s.editOneString = [](const QString& caption, const QString& prompt, QString& text, int maxLength, TEdMode mode) {
        return edEditOneString(caption, prompt, text, maxLength, mode);
    };
    return s;
}

// One itemized amount: its percent box when the percent form is chosen, else its dollar box.
void moveItmPair(const PageTexts& page, const QString& pctBox, const QString& dolBox, bool usePct, bool wasPct,
                 double dollarFactor, double& field) {
    const QString box = usePct ? pctBox : dolBox;
    if (!page.has(box))
        return;
    // Dollars carry the entry factor, percents always 1: under monthly entry a box of 100 stands
    // for 1200 a year. The last argument reports a switch between percent and dollars, because the
    // same digits then mean a different amount.
    StoreBoxIfChanged(page.text(box), usePct ? edDTPct1Nb : edcfDTM2Nb, usePct ? 1 : dollarFactor, field,
                      usePct != wasPct);
}

}  // namespace

EntryServices& entryServices() {
    // A function-local static is built at the first call, so code that runs during static
    // initialisation also finds a filled table.
    static EntryServices services = makeDefaults();
    return services;
}

// Assigns into the existing object, so references taken earlier stay valid, but every installed
// function is replaced.
void resetEntryServices() { entryServices() = makeDefaults(); }

void StdMoveItmExpEditsToProp(TProperty& prop, int year, const PageTexts& page) {
    // Years count from 1 up to and including ItemizedYearCount; the test also guards the ERA index
    // below.
    if (year < 1 || year > ItemizedYearCount)
        return;
    // Lives until the function returns, so the box moves and the totals both run under the
    // property's rounding choice.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    TExpenseRecYear& y = prop.ERA[year];
    const double factor = prop.ER.cfUseExpMonthYear == TcfUseMonthYear::cfUseMonth ? 12 : 1;
    // This must be a copy taken before the combos are read. Through the reference y, the old and
    // new percent choices would always compare equal.
    const TExpenseRecYear before = y;
    // The combos come before the amounts because each choice decides which of the two boxes is
    // read.
    if (page.has(QStringLiteral("ExpTaxCombo")))
        y.cfUseTaxesPct = TaxesStrIsPctOfPrice(prop, page.text(QStringLiteral("ExpTaxCombo")));
    if (page.has(QStringLiteral("ExpInsuranceCombo")))
        y.cfUseInsurancePct = InsuranceStrIsPctOfPrice(prop, page.text(QStringLiteral("ExpInsuranceCombo")));
    if (page.has(QStringLiteral("ExpMgtFeeCombo")))
        y.cfUseMgtFeePct = IsPctOfGOIStr(page.text(QStringLiteral("ExpMgtFeeCombo")));
    moveItmPair(page, QStringLiteral("ExpTaxPctEdit"), QStringLiteral("ExpTaxDolEdit"), y.cfUseTaxesPct,
                before.cfUseTaxesPct, factor, y.cfTaxesPctDol);
    moveItmPair(page, QStringLiteral("ExpInsurancePctEdit"), QStringLiteral("ExpInsuranceDolEdit"),
                y.cfUseInsurancePct, before.cfUseInsurancePct, factor, y.cfInsurancePctDol);
    moveItmPair(page, QStringLiteral("ExpMgtFeePctEdit"), QStringLiteral("ExpMgtFeeDolEdit"), y.cfUseMgtFeePct,
                before.cfUseMgtFeePct, factor, y.cfMgtFeePctDol);
    if (page.has(QStringLiteral("ExpRepairMaintEdit")))
        StoreBoxIfChanged(page.text(QStringLiteral("ExpRepairMaintEdit")), edcfDTM2Nb, factor, y.cfRepairMaint);
    // Runs last because it needs the amounts just moved.
    CalcItemizedExpenseYearTotals(prop, year);
}

void StdMoveExpAsEditToProp(TProperty& prop, const PageTexts& page) {
    if (page.has(QStringLiteral("ItmExpensesEscEdit")))
        StoreBoxIfChanged(page.text(QStringLiteral("ItmExpensesEscEdit")), edDTPct1Nb, 1, prop.ER.cfItmExpenseEscPct);
    // One radio button stands for the whole group: without it the lease type is kept, while the
    // escalator above has already been moved.
    if (!page.hasCheck(QStringLiteral("SingleNetRB")))
        return;
    if (page.isChecked(QStringLiteral("SingleNetRB")))
        prop.DR.cfLeaseType = TLease::cfSingleNetLease;
    else if (page.isChecked(QStringLiteral("DoubleNetRB")))
        prop.DR.cfLeaseType = TLease::cfDoubleNetLease;
    else if (page.isChecked(QStringLiteral("TripleNetRB")))
        prop.DR.cfLeaseType = TLease::cfTripleNetLease;
    else
        prop.DR.cfLeaseType = TLease::cfOtherLease;
}

void StdAutoPopulateFutureValueEdits(TUseFutureValue use, TFutureValuePopulate populate, PageTexts& page) {
    const bool appreciation = use == TUseFutureValue::cfUseAppreciation || use == TUseFutureValue::cfUseSAppreciation;
    if (!appreciation && populate == TFutureValuePopulate::ManualPopulate)
        return;
    // Ascending order lets a value travel onward. With appreciation, boxes of 3, blank, 5, blank
    // become 3, 3, 5, 5; in the other uses all three later boxes end up equal to the first.
    for (int i = 2; i <= 4; ++i) {
        const QString box = QStringLiteral("FutureValueEdit%1").arg(i);
        const QString prev = QStringLiteral("FutureValueEdit%1").arg(i - 1);
        if (!page.has(box) || !page.has(prev))
            continue;
        if (!appreciation || stBlank(page.text(box)))
            page.setText(box, page.text(prev));
    }
}

namespace {
const ResetRegistration kResets{"entryServices", resetEntryServices, ResetStage::Services};
}  // namespace
