/*
 * Runs the replacement-reserve account for one month at a time and answers whether it is funded.
 * CalcRepResForMonth gathers the month's funding from the property's inputs, adds the balance the
 * month before left, pays the capital additions and stores every step in the month arrays. Since
 * it reads the stored balance of month m - 1, the months have to be run in ascending order. The
 * tests at the end look only at stored arrays, so they can say no where RepResFundedByInputs says
 * yes, as with a percent of a GOI that is zero.
 */
#include "model/reserves.h"

#include "common/math/numeric.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/result_arrays.h"

void CalcRepResForMonth(const TProperty& prop, TMonthArrObj& ar, int m) {
    // The arrays start at element 1, so month 1 has nothing to read and opens at zero. Only the
    // balance comes forward; a shortfall is not carried into the next month.
    const double forward = m <= 1 ? 0.0 : ar.cfRepResArrMonthBalanceGt0[m - 1];
    const double annual = GetRepResAnnualFundingForMonth(prop, m);
    double buyer = 0;
    double seller = 0;
    GetRepResUpFrontForMonth(prop, m, buyer, seller);
    const double total = buyer + annual + seller;
    const double subtotal = total + forward;

    ar.cfRepResArrMonthBalanceGt0Forward[m] = forward;
    ar.cfRepResArrMonthAnnualFunded[m] = annual;
    ar.cfRepResArrMonthBuyerFunded[m] = buyer;
    ar.cfRepResArrMonthSellerFunded[m] = seller;
    ar.cfRepResArrMonthTotalFunded[m] = total;
    ar.cfRepResArrMonthBalanceGt0Subtotal[m] = subtotal;

    double balance = 0;
    double shortfall = 0;
    if (RepResFundedByInputs(prop)) {
        // With a subtotal of 1,000, additions of 400 leave a balance of 600; additions of 1,500
        // leave a balance of 0 and a shortfall of 500. At most one of the two is non-zero, and
        // without funding both stay 0 whatever the additions are.
        const double d = subtotal - ar.cfCapAddCurrentArrMonth[m];
        if (d >= 0)
            balance = d;
        else
            shortfall = -d;
    }
    ar.cfRepResArrMonthBalanceGt0[m] = balance;
    ar.cfRepResArrMonthShortfall[m] = shortfall;
}

bool RepResFundedByInputs(const TProperty& prop) {
    const TRepReservesData& rrd = prop.RRD;
    // Only the amount of the chosen mode counts: a percent still stored while the mode is mDollars
    // does not make the reserves funded.
    const bool annual = (rrd.AnnualMode == TRepResAnnualMode::mDollars && !maIsZero(rrd.AnnualDollars)) ||
                        (rrd.AnnualMode == TRepResAnnualMode::mPctGOI && !maIsZero(rrd.AnnualPctGOI));
    return annual || !maIsZero(rrd.BuyerUpFrontDollars) || !maIsZero(rrd.SellerUpFrontDollars);
}

double GetRepResAnnualFundingForMonth(const TProperty& prop, int m) {
    switch (prop.RRD.AnnualMode) {
    case TRepResAnnualMode::mDollars: return GetRepResAnnualDollarsForMonth(prop, m);
    case TRepResAnnualMode::mPctGOI: return GetRepResAnnualPctGOIForMonth(prop, m);
    }
    return 0;
}

double GetRepResAnnualDollarsForMonth(const TProperty& prop, int m) {
    return IsFirstMonthOfYear(m) ? prop.RRD.AnnualDollars : 0.0;
}

double GetRepResAnnualPctGOIForMonth(const TProperty& prop, int m) {
    if (!IsFirstMonthOfYear(m))
        return 0;
    // The percent is held as a whole figure, hence the division: 5 percent of a GOI of 120,000
    // puts 6,000 into the year's first month, not 500 into each.
    return prop.RRD.AnnualPctGOI * GetGOIForYear(prop, GetYearOfMonth(m)) / 100;
}

void GetRepResUpFrontForMonth(const TProperty& prop, int m, double& buyer, double& seller) {
    buyer = m == 1 ? prop.RRD.BuyerUpFrontDollars : 0.0;
    seller = m == 1 ? prop.RRD.SellerUpFrontDollars : 0.0;
}

bool RepResAnnualFundedInMonths(const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon) {
    return MonthArrHasNonZero(horizon, ar.cfRepResArrMonthAnnualFunded);
}

bool RepResBuyerFundedInMonths(const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon) {
    return MonthArrHasNonZero(horizon, ar.cfRepResArrMonthBuyerFunded);
}

bool RepResSellerFundedInMonths(const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon) {
    return MonthArrHasNonZero(horizon, ar.cfRepResArrMonthSellerFunded);
}

bool RepResFundedInMonths(const TMonthArrObj& ar, const TprMaxCalcVarsRec& horizon) {
    // The three sources are tested one by one and not through the stored total, where amounts of
    // opposite sign could cancel out.
    return RepResAnnualFundedInMonths(ar, horizon) || RepResBuyerFundedInMonths(ar, horizon) ||
           RepResSellerFundedInMonths(ar, horizon);
}

bool RepResAnnualFundedInYears(const TYearArrObj& yar, const TprMaxCalcVarsRec& horizon) {
    // The year forms read arrays that the month step above does not fill, so the yearly figures
    // must be stored before they are asked.
    return YearArrHasNonZero(horizon, yar.cfRepResArrYearAnnualFunded);
}

bool RepResBuyerFundedInYears(const TYearArrObj& yar, const TprMaxCalcVarsRec& horizon) {
    return YearArrHasNonZero(horizon, yar.cfRepResArrYearBuyerFunded);
}

bool RepResSellerFundedInYears(const TYearArrObj& yar, const TprMaxCalcVarsRec& horizon) {
    return YearArrHasNonZero(horizon, yar.cfRepResArrYearSellerFunded);
}

bool RepResFundedInYears(const TYearArrObj& yar, const TprMaxCalcVarsRec& horizon) {
    return RepResAnnualFundedInYears(yar, horizon) || RepResBuyerFundedInYears(yar, horizon) ||
           RepResSellerFundedInYears(yar, horizon);
}
