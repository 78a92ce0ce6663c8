#pragma once
// The replacement-reserve inputs of a property: the reserve budget lines, the
// annual funding as dollars or as a percent of gross operating income, and
// the reserve paid in by the buyer or credited by the seller at the start.
// Each property owns one TRepReservesData (its RRD); TRepReserves is the
// holder through which the reserves panel reaches it (it owns nothing).

#include "model/string_list_equal.h"

#include <QString>

#include <cstdint>

enum class TRepResAnnualMode : uint8_t {
    mDollars = 0,  // annual funding in dollars
    mPctGOI = 1,   // percent of the year's gross operating income
};

// One reserve budget line of RepResSL.
struct TRepResBudgetRec {
    QString Desc;
    double Dollars = 0;
    int32_t StartYear = 0;
    int32_t EndYear = 0;

    bool operator==(const TRepResBudgetRec&) const = default;
};

class TRepReservesData {
public:
    StringList RepResSL;  // the reserve budget lines
    TRepResAnnualMode AnnualMode = TRepResAnnualMode::mDollars;
    double AnnualPctGOI = 0;
    double AnnualDollars = 0;
    double BuyerUpFrontDollars = 0;
    double SellerUpFrontDollars = 0;

    // No lines, mDollars, the four amounts zero.
    void Clear() { *this = TRepReservesData{}; }
    // Copies the lines, the mode and the four amounts.
    void Assign(const TRepReservesData& source) { *this = source; }

    bool operator==(const TRepReservesData& o) const {
        return SameStringList(RepResSL, o.RepResSL) && AnnualMode == o.AnnualMode && AnnualPctGOI == o.AnnualPctGOI &&
               AnnualDollars == o.AnnualDollars && BuyerUpFrontDollars == o.BuyerUpFrontDollars &&
               SellerUpFrontDollars == o.SellerUpFrontDollars;
    }
};

// Refers to a property's reserve inputs; freeing the holder leaves them alone.
class TRepReserves {
public:
    explicit TRepReserves(TRepReservesData* rrd) : RRD(rrd) {}
    TRepReservesData* RRD = nullptr;
};
