#pragma once
// The calculation entry: the projection is one call.
//
// CalcAO (or CalcGO) takes an analysis bundle, asks the main window for the
// horizon and runs CalcTimeArrays, which rebuilds the property's intermediate
// values (TCalcObj), the month arrays and the year arrays from the property's
// inputs alone. Only the unit-mix income cache survives between calculations.
//
// A calculation opens one message scope (each distinct message once), runs
// with the property's own dollar-rounding option (the global flag is put
// back afterwards) and reports a status: a failed step has shown its
// "Exception: ..." message, and the arrays' ResultsValid is false, so that a
// storing caller can refuse the results.

#include "model/calendar.h"

#include <cstdint>

class TAllObj;
class TPropGO;
class TProperty;
class TMonthArrObj;
class TYearArrObj;
class TRepReserves;
struct TcfDataRec;

enum class TCalcStatus : uint8_t {
    Done,    // every step ran; the arrays hold the projection
    NotRun,  // calculations are not allowed yet; nothing was touched
    Failed,  // a step failed (its message was shown); the results are not valid
};

// Nothing until calculations are allowed (calcInitialized()); then the
// horizon SetMaxCalcVars(calcPeriodMonths() + 2) (held to 494 months and 41
// years) and CalcTimeArrays on the bundle. A bundle without a property or
// arrays reports "CalcAO, incomplete bundle" and fails.
TCalcStatus CalcAO(TAllObj& ao);
// CalcAO on a temporary TAllObj over the bundle's six references.
TCalcStatus CalcGO(TPropGO& go);

// The driver, with the horizon as a parameter (the global horizon record is
// not changed): TCalcObj cleared (the unit-mix cache kept), CalcCalcObjInputs,
// the itemized expense-year totals 1 to 5, the month loop, the owner's cost
// recovery before the projection, the year arrays. The reserves holder is
// passed along but not read. A step that fails shows "Exception: <step>"
// and the later steps are skipped; the month loop and the year arrays handle
// their own steps' failures.
TCalcStatus CalcTimeArrays(TProperty& prop, bool capAddHistoryTabShowing, const TprMaxCalcVarsRec& horizon,
                           TMonthArrObj& ar, TYearArrObj& yar, const TRepReserves* repRes);

// Fills CO before the month loop: the unit-mix income cache when it is not
// current, the initial investment, the basis at acquisition and the annual
// cost recovery of the improvements and the personal property.
void CalcCalcObjInputs(TProperty& prop);

// The unit-mix income cache matches the property: slot 0 is not zero and
// its key (a shallow copy of UnitMixRowSL, the property type and the income
// month/year mode) is the property's. The rows compare in O(1) while they
// share the property's storage, that is, until the rows are edited.
bool MixCalcCacheIsCurrent(const TProperty& prop);

// The seven headline results stored with a property.
struct THeadlineResults {
    double IRR = 0;         // before-tax IRR of year 5
    double MIRR = 0;        // after-tax MIRR of year 5
    double NPV = 0;         // NPV of year 1
    double CapRate = 0;     // cap rate of year 1
    double GRM = 0;         // gross rent multiplier of year 1
    double CashFlow = 0;    // before-tax cash flow of year 1
    double CashOnCash = 0;  // before-tax cash on cash of year 1
};
THeadlineResults GetHeadlineResults(const TYearArrObj& yar);
// Into cfIRR, cfMIRR, cfNPV, cfCapRate, cfGRM, cfCashFlow, cfCashOnCash.
void PutHeadlineResultsInDR(TcfDataRec& dr, const THeadlineResults& results);
// The same from the year arrays, refused (false, DR unchanged) when they do
// not hold valid results.
bool PutHeadlineResultsInDR(TcfDataRec& dr, const TYearArrObj& yar);
