#pragma once
// The unit-mix month slot record and the vacancy statuses of rent-roll rows.
//
// A property's income record holds ten slots (0 to 9). Each says from which
// projection month its rents apply and how its vacancy is found. Slot 0
// always applies from month 1; a later slot whose mxMonthNum is 0 is not
// defined.

#include "model/checked_array.h"

#include <cstdint>

// How a slot's vacancy is found.
enum class TmxVacancyEstItm : uint8_t {
    mxVacancyEst = 0,  // estimated by category
    mxVacancyItm = 1,  // itemized from the rows' statuses
};

// A row's vacancy status in a slot: occupied, or vacant in category 0 to 5.
enum class TmxVacancyStatus : uint8_t {
    mxOccupied = 0,
    mxVacant0 = 1,
    mxVacant1 = 2,
    mxVacant2 = 3,
    mxVacant3 = 4,
    mxVacant4 = 5,
    mxVacant5 = 6,
};

inline constexpr int MixSlotCount = 10;       // slots 0..9
inline constexpr int VacancyCategoryCount = 6;  // categories 0..5

// Six estimated vacancy percents, categories 0 to 5.
using TmxVacancyPctArr = TCheckedArr<double, 0, VacancyCategoryCount - 1, TArrKind::VacancyCat>;

struct TUnitMixMonthDataRec {
    double mxMonthNum = 0;  // whole months; 0 = slot not defined (slot 0 is month 1)
    bool mxSmooth = false;  // always false
    TmxVacancyEstItm mxVacancyEstItm = TmxVacancyEstItm::mxVacancyEst;
    double mxTotalVacancyPct = 0;
    TmxVacancyPctArr mxEstVacancyPctArr;

    bool operator==(const TUnitMixMonthDataRec&) const = default;
};

// The ten slots of a property's income record.
using TUnitMixMonthDataArr = TCheckedArr<TUnitMixMonthDataRec, 0, MixSlotCount - 1, TArrKind::Slot>;
// One double per slot (the unit-mix income cache of TCalcObj).
using TmxMonthDblArr = TCheckedArr<double, 0, MixSlotCount - 1, TArrKind::Slot>;
