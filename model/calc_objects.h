#pragma once
// Per-property objects of a calculation: TCalcObj, the intermediate values of
// one calculation, and TStringListObj, the property's text lists.

#include "model/string_list_equal.h"
#include "model/property_enums.h"
#include "model/unit_mix_slot.h"

// What the unit-mix income cache was computed from. The projection compares it
// with the property before it reuses the cache; a cleared key never matches.
struct TMixCalcKey {
    bool valid = false;
    StringList rows;  // a shallow copy of the property's UnitMixRowSL
    TcfPropType propType = TcfPropType::cfObsResidential;
    TcfUseMonthYear incMonthYear = TcfUseMonthYear::cfUseMonth;

    bool operator==(const TMixCalcKey& o) const {
        return valid == o.valid && SameStringList(rows, o.rows) && propType == o.propType &&
               incMonthYear == o.incMonthYear;
    }
};

class TCalcObj {
public:
    // The yearly gross scheduled income of each unit-mix month slot: a cache
    // that survives Clear and is refilled when its slot 0 is zero (or its key
    // no longer matches the property).
    TmxMonthDblArr cfMixCalcGSIArr;
    TMixCalcKey cfMixCalcKey;
    double cfInitialInvestment = 0;
    double cfBasisAtAcquisition = 0;
    double cfImprovAnnualCostRecovery = 0;
    double cfPersonalAnnualCostRecovery = 0;
    double cfCostRecImprovHistory = 0;
    double cfCostRecPersonalHistory = 0;
    double cfCostRecCapAddHistory = 0;
    double cfCostRecImprovPersonalCapAddHistory = 0;

    // Zeroes every value except the unit-mix cache.
    void Clear();
    // Copies the ten slots (with their key) and the eight values.
    void Assign(const TCalcObj& source) { *this = source; }
    // Forces the next calculation to refill the unit-mix cache (reading a
    // property, editing its rent roll).
    void InvalidateMixCalcGSI();

    bool operator==(const TCalcObj&) const = default;
};

// The property's text lists: amenities, private notes, the tenants-in-common
// lines ("name|percent", the co-owners) and the syndication's investor lines
// ("name|percent|dollars"). The two investor lists are kept apart: each of
// their editors rewrites only its own.
class TStringListObj {
public:
    StringList AmenitiesSL;
    StringList PrivateNotesSL;
    StringList TICSL;
    StringList SyndicationSL;

    void Clear();
    // Copies the lines of each list.
    void Assign(const TStringListObj& source) { *this = source; }

    bool operator==(const TStringListObj& o) const {
        return SameStringList(AmenitiesSL, o.AmenitiesSL) && SameStringList(PrivateNotesSL, o.PrivateNotesSL) &&
               SameStringList(TICSL, o.TICSL) && SameStringList(SyndicationSL, o.SyndicationSL);
    }
};
