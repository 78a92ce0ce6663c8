/*
 * Resets the per-property objects; the unit-mix cache and its key pass through TCalcObj::Clear
 * together, so they still match afterwards.
 */
#include "model/calc_objects.h"

void TCalcObj::Clear() {
    TCalcObj cleared;
    cleared.cfMixCalcGSIArr = cfMixCalcGSIArr;
    cleared.cfMixCalcKey = cfMixCalcKey;
    *this = cleared;
}

void TCalcObj::InvalidateMixCalcGSI() {
    cfMixCalcGSIArr[0] = 0;
    cfMixCalcKey = TMixCalcKey{};
}

void TStringListObj::Clear() {
    AmenitiesSL.clear();
    PrivateNotesSL.clear();
    TICSL.clear();
    SyndicationSL.clear();
}
