#pragma once
// The result arrays of a projection.
//
// TMonthArrObj holds one value per month (1..494), TYearArrObj one per year
// (1..41): per mortgage a record of arrays, then the property's arrays. Both
// are created once on the heap (Create) and refilled from scratch by every
// calculation; every array is a fixed-size member, so a calculation allocates
// nothing. Arrays whose names end in BeginMonth/BeginYear hold the value at
// the start of the period, EndMonth/EndYear at its end.
//
// The members come from model/month_arrays.def and model/year_arrays.def;
// readers that know an array only by its name (spreadsheet rows, reports,
// golden files) find it through FindMonthArray / FindYearArray.

#include "model/calendar.h"
#include "model/checked_array.h"
#include "model/unit_mix_slot.h"

#include <QString>
#include <QStringList>

#include <memory>

using TDblMonthArr = TCheckedArr<double, 1, MaxMonthArr, TArrKind::Month>;
using TDblYearArr = TCheckedArr<double, 1, MaxYearArr, TArrKind::Year>;
// The months since an owner bought the property followed by the projection months.
using TcfCapAddHistoryDblArr = TCheckedArr<double, 1, MaxHistoryArr, TArrKind::History>;

struct TMtgMonthArrRec {
#define QA_MTG_MONTH_ARR(name) TDblMonthArr name;
#include "model/month_arrays.def"

    void Clear();
};

struct TMtgYearArrRec {
#define QA_MTG_YEAR_ARR(name) TDblYearArr name;
#include "model/year_arrays.def"

    void Clear();
};

using TMtgMonthArrPair = TCheckedArr<TMtgMonthArrRec, 1, 2, TArrKind::Mtg>;
using TMtgYearArrPair = TCheckedArr<TMtgYearArrRec, 1, 2, TArrKind::Mtg>;

class TMonthArrObj {
public:
    TMonthArrObj() = default;
    // The object lives on the heap (about 600 KB).
    static std::unique_ptr<TMonthArrObj> Create() { return std::make_unique<TMonthArrObj>(); }

    // True once a calculation has filled the arrays without a failed step;
    // ClearMAObj makes it false.
    bool ResultsValid = false;
    TMtgMonthArrPair MMArr;  // mortgages 1 and 2
#define QA_MONTH_ARR(name) TDblMonthArr name;
#define QA_HISTORY_ARR(name) TcfCapAddHistoryDblArr name;
#include "model/month_arrays.def"

    // Zeroes every month array, both mortgages' records included.
    void ClearMAObj();
    void Assign(const TMonthArrObj& source) { *this = source; }

    // The array of that name: a mortgage array (Mtg...) of mortgage mtgNum (1
    // or 2), or a property array (cf...), for which mtgNum is not used. An
    // unknown name or mortgage number is an internal error and gives nullptr.
    TDblMonthArr* FindMonthArray(const QString& name, int mtgNum);
    const TDblMonthArr* FindMonthArray(const QString& name, int mtgNum) const;
    // The capital-addition history array of that name (the one array of 988 values).
    TcfCapAddHistoryDblArr* FindHistoryArray(const QString& name);
    const TcfCapAddHistoryDblArr* FindHistoryArray(const QString& name) const;

    // Names in declaration order: the arrays of one mortgage record, the
    // property's 494-month arrays, and the history array.
    static const QStringList& MtgMonthArrayNames();
    static const QStringList& MonthArrayNames();
    static const QStringList& HistoryArrayNames();
};

class TYearArrObj {
public:
    TYearArrObj() = default;
    static std::unique_ptr<TYearArrObj> Create() { return std::make_unique<TYearArrObj>(); }

    // True once a calculation has filled the arrays without a failed step;
    // Clear makes it false.
    bool ResultsValid = false;
    TMtgYearArrPair MYArr;  // mortgages 1 and 2
#define QA_YEAR_ARR(name) TDblYearArr name;
#include "model/year_arrays.def"

    // Zeroes every year array, both mortgages' records included.
    void Clear();
    // Adds the other object's year arrays into this one, element by element
    // over all 41 years, for every year array.
    void Add(const TYearArrObj& other);
    void Assign(const TYearArrObj& source) { *this = source; }

    // As TMonthArrObj::FindMonthArray, for year arrays.
    TDblYearArr* FindYearArray(const QString& name, int mtgNum);
    const TDblYearArr* FindYearArray(const QString& name, int mtgNum) const;

    static const QStringList& MtgYearArrayNames();
    static const QStringList& YearArrayNames();
};

// Zeroes the destination, then copies source element i to destination
// element n x 12 + i for every i while that stays within 1..494.
void ShiftMonthArrByYears(int n, const TDblMonthArr& source, TDblMonthArr& dest);

// True when one of elements 1 to MaxCalcYearsAsMonths is not zero.
bool MonthArrHasNonZero(const TprMaxCalcVarsRec& horizon, const TDblMonthArr& arr);
// True when one of elements 1 to MaxCalcYears is not zero.
bool YearArrHasNonZero(const TprMaxCalcVarsRec& horizon, const TDblYearArr& arr);
// All 494 (41) elements are zero.
bool MonthArrIsZero(const TDblMonthArr& arr);
bool YearArrIsZero(const TDblYearArr& arr);
