/*
 * Runs the projection for one property and hands out its headline figures. CalcGO narrows its
 * bundle to a TAllObj for CalcAO, which sets the global horizon and calls CalcTimeArrays; that
 * runs the steps in order and marks both result arrays valid or not. CalcCalcObjInputs recomputes
 * the unit-mix income only when its key no longer fits the property. The headline functions then
 * copy chosen years into the property's record.
 */
#include "model/calc_entry.h"

#include "common/math/numeric.h"
#include "model/analysis_bundles.h"
#include "model/cost_recovery.h"
#include "model/engine_messages.h"
#include "model/expense_month.h"
#include "model/model_services.h"
#include "model/month_loop.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "model/returns.h"
#include "model/unit_mix_rows.h"
#include "model/year_arrays_fill.h"

#include <algorithm>

namespace {

TMixCalcKey mixCalcKeyOf(const TProperty& prop) {
    TMixCalcKey k;
    k.valid = true;
    k.rows = prop.UnitMixRowSL;  // shares the lines until either side changes
    k.propType = prop.DR.cfPropType;
    k.incMonthYear = GetIncMonthYearFromProp(prop);
    return k;
}

// Only the lines decide the income; shared lines compare by their storage.
bool sameLines(const StringList& a, const StringList& b) {
    // Two empty lists are equal, and an empty one never equals a filled one.
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() && b.isEmpty();
    return a.lines() == b.lines();
}

void markResults(TMonthArrObj& ar, TYearArrObj& yar, bool valid) {
    ar.ResultsValid = valid;
    yar.ResultsValid = valid;
}

}  // namespace

bool MixCalcCacheIsCurrent(const TProperty& prop) {
    const TCalcObj& co = prop.CO;
    const TMixCalcKey& k = co.cfMixCalcKey;
    // A zero in slot 0 counts as not calculated, so a mix whose income is zero there is recomputed
    // on each run.
    return !maIsZero(co.cfMixCalcGSIArr[0]) && k.valid && k.propType == prop.DR.cfPropType &&
           k.incMonthYear == GetIncMonthYearFromProp(prop) && sameLines(k.rows, prop.UnitMixRowSL);
}

void CalcCalcObjInputs(TProperty& prop) {
    TCalcObj& co = prop.CO;
    if (!MixCalcCacheIsCurrent(prop)) {
        CalcMixGSIArr(prop);
        // The key is renewed only after the calculation returns, so an exception in it leaves no
        // new key behind.
        co.cfMixCalcKey = mixCalcKeyOf(prop);
    }
    co.cfInitialInvestment = CalcInitialInvestment(prop);
    co.cfBasisAtAcquisition = CalcBasisAtAcquisition(prop);
    co.cfImprovAnnualCostRecovery = CalcImprovAnnualCostRecovery(prop);
    co.cfPersonalAnnualCostRecovery = CalcPersonalAnnualCostRecovery(prop);
}

TCalcStatus CalcTimeArrays(TProperty& prop, bool capAddHistoryTabShowing, const TprMaxCalcVarsRec& horizon,
                           TMonthArrObj& ar, TYearArrObj& yar, const TRepReserves* repRes) {
    CalcMessageScope messages;
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    // Declared outside the try block so that the handler can name the step that threw.
    QString step;
    bool ok = true;
    try {
        step = QStringLiteral("CalcCalcObjInputs");
        beforeStep(step, 0);
        // The clearing must come before the inputs are filled, or it would wipe them.
        prop.CO.Clear();
        CalcCalcObjInputs(prop);
        step = QStringLiteral("CalcItemizedExpenseYearTotals");
        for (int n = 1; n <= ItemizedYearCount; ++n) {
            beforeStep(step, n);
            CalcItemizedExpenseYearTotals(prop, n);
        }
        step = QStringLiteral("FillMonthTimeArray");
        beforeStep(step, 0);
        ok = FillMonthTimeArray(prop, capAddHistoryTabShowing, horizon, ar, yar, repRes);
        step = QStringLiteral("CalcCostRecHistory");
        beforeStep(step, 0);
        // This reads the month arrays, so it has to follow the month loop.
        CalcCostRecHistory(prop, horizon, ar, prop.CO);
        // The call stands left of && on purpose: with ok already false, the other order would skip
        // it. The year arrays are filled even then, but the result stays false.
        ok = FillYearTimeArray(prop, horizon, ar, yar) && ok;
    } catch (...) {
        engExceptionMsg(step);
        ok = false;
    }
    // Reached after success and failure alike, so a failed run also withdraws the valid mark of an
    // earlier one.
    markResults(ar, yar, ok);
    return ok ? TCalcStatus::Done : TCalcStatus::Failed;
}

TCalcStatus CalcAO(TAllObj& ao) {
    if (!calcInitialized())
        return TCalcStatus::NotRun;
    if (!ao.Prop || !ao.AR || !ao.YAR) {
        engErrorMsg(QStringLiteral("CalcAO, incomplete bundle"));
        return TCalcStatus::Failed;
    }
    CalcMessageScope messages;
    RoundDollarsScope rounding(ao.Prop->DR.cfRoundDollars);
    try {
        // A period of 360 months gives a horizon of 362; a negative one is raised to 0 and gives
        // 2.
        const int months = std::clamp(calcPeriodMonths(), 0, MaxMonthArr);
        SetMaxCalcVars(months + 2);
        // The capital-additions history page changes no array: not asked.
        return CalcTimeArrays(*ao.Prop, false, TprMaxCalcVars, *ao.AR, *ao.YAR, ao.RepRes);
    } catch (...) {
        // CalcTimeArrays catches its own steps' exceptions; this mainly covers finding and setting
        // the horizon, where the arrays would otherwise keep their old valid mark.
        engExceptionMsg(QStringLiteral("CalcAO"));
        markResults(*ao.AR, *ao.YAR, false);
        return TCalcStatus::Failed;
    }
}

TCalcStatus CalcGO(TPropGO& go) {
    // The temporary copies only pointers, so the results land in the arrays that go refers to.
    TAllObj ao(go.Prop, go.AR, go.YAR, go.RepRes, go.TreeList, go.PropImage);
    return CalcAO(ao);
}

// Reads the arrays without checking ResultsValid; the PutHeadlineResultsInDR overload that takes
// year arrays checks it first.
THeadlineResults GetHeadlineResults(const TYearArrObj& yar) {
    THeadlineResults r;
    r.IRR = yar.cfBeforeTaxIRREndYear[5];
    r.MIRR = yar.cfAfterTaxMIRREndYear[5];
    r.NPV = yar.cfNPVEndYear[1];
    r.CapRate = yar.cfCapRateArrBeginYear[1];
    r.GRM = yar.cfGRMArrBeginYear[1];
    r.CashFlow = yar.cfBeforeTaxCashFlowArrYear[1];
    r.CashOnCash = yar.cfBeforeTaxCashOnCashArrYear[1];
    return r;
}

void PutHeadlineResultsInDR(TcfDataRec& dr, const THeadlineResults& r) {
    dr.cfIRR = r.IRR;
    dr.cfMIRR = r.MIRR;
    dr.cfNPV = r.NPV;
    dr.cfCapRate = r.CapRate;
    dr.cfGRM = r.GRM;
    dr.cfCashFlow = r.CashFlow;
    dr.cfCashOnCash = r.CashOnCash;
}

bool PutHeadlineResultsInDR(TcfDataRec& dr, const TYearArrObj& yar) {
    if (!yar.ResultsValid)
        return false;
    PutHeadlineResultsInDR(dr, GetHeadlineResults(yar));
    return true;
}
