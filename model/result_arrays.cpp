/*
 * Clears, adds, shifts and tests the fixed-size result arrays, and finds them by name. Clearing,
 * adding, the lookup tables and the name lists are all generated from the two .def lists, so an
 * array entered there takes part in each of them without further code. Lookups by name go through
 * findArray, which serves months and years alike and reports a bad name or mortgage number before
 * giving nullptr.
 */
#include "model/result_arrays.h"

#include "common/math/numeric.h"
#include "model/engine_messages.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <unordered_map>

// ---------------------------------------------------------------------------
// Clearing and adding

void TMtgMonthArrRec::Clear() {
// Each include is preceded by just the macros that place needs, and the same macro is defined anew
// further down. This works only while the .def gives the others an empty meaning and undefines
// them all at its end.
#define QA_MTG_MONTH_ARR(name) name.clear();
#include "model/month_arrays.def"
}

void TMtgYearArrRec::Clear() {
#define QA_MTG_YEAR_ARR(name) name.clear();
#include "model/year_arrays.def"
}

// Every member after ResultsValid is an array of doubles, so one memset
// zeroes them all (0.0 is the value with every bit clear).
static_assert(std::is_standard_layout_v<TMonthArrObj> && std::is_trivially_copyable_v<TMonthArrObj>);
static_assert(std::is_standard_layout_v<TYearArrObj> && std::is_trivially_copyable_v<TYearArrObj>);

void TMonthArrObj::ClearMAObj() {
    ResultsValid = false;
    // The memset runs from MMArr to the end of the object, so MMArr must stay the first array: one
    // declared before it would keep its old values. A member that is not trivially copyable, such
    // as a QString, is stopped by the asserts above.
    constexpr std::size_t first = offsetof(TMonthArrObj, MMArr);
    std::memset(reinterpret_cast<char*>(this) + first, 0, sizeof(TMonthArrObj) - first);
}

void TYearArrObj::Clear() {
    ResultsValid = false;
    constexpr std::size_t first = offsetof(TYearArrObj, MYArr);
    std::memset(reinterpret_cast<char*>(this) + first, 0, sizeof(TYearArrObj) - first);
}

namespace {

void addYearArr(TDblYearArr& to, const TDblYearArr& from) {
    for (int y = 1; y <= MaxYearArr; ++y)
        to[y] += from[y];
}

}  // namespace

void TYearArrObj::Add(const TYearArrObj& other) {
    // Mortgage 1 is added to mortgage 1 and 2 to 2. Ratios are summed like amounts, so a DCR of
    // 1.2 and one of 1.5 give 2.7; ratios of the combined figures have to be calculated again
    // afterwards. ResultsValid is left as it was.
    for (int n = 1; n <= 2; ++n) {
#define QA_MTG_YEAR_ARR(name) addYearArr(MYArr[n].name, other.MYArr[n].name);
#include "model/year_arrays.def"
    }
#define QA_YEAR_ARR(name) addYearArr(name, other.name);
#include "model/year_arrays.def"
}

// ---------------------------------------------------------------------------
// Name tables

namespace {

// Holds pointers to members, not addresses, so one table serves every object of the type. One of
// the two is set and the other stays null, which is how findArray tells the two kinds apart.
template <class Rec, class Obj, class Arr>
struct NameEntry {
    Arr Rec::*mtgMember = nullptr;  // set for a mortgage array
    Arr Obj::*objMember = nullptr;  // set for a property array
};

using MonthEntry = NameEntry<TMtgMonthArrRec, TMonthArrObj, TDblMonthArr>;
using YearEntry = NameEntry<TMtgYearArrRec, TYearArrObj, TDblYearArr>;

const std::unordered_map<QString, MonthEntry>& monthTable() {
    // Built on the first call and kept until the program ends. The key is the member's own
    // spelling, so a lookup is case-sensitive and renaming a member changes the name its readers
    // must use.
    static const std::unordered_map<QString, MonthEntry> t = [] {
        std::unordered_map<QString, MonthEntry> h;
#define QA_MTG_MONTH_ARR(name) h.emplace(QStringLiteral(#name), MonthEntry{&TMtgMonthArrRec::name, nullptr});
#define QA_MONTH_ARR(name) h.emplace(QStringLiteral(#name), MonthEntry{nullptr, &TMonthArrObj::name});
#include "model/month_arrays.def"
        return h;
    }();
    return t;
}

const std::unordered_map<QString, YearEntry>& yearTable() {
    static const std::unordered_map<QString, YearEntry> t = [] {
        std::unordered_map<QString, YearEntry> h;
#define QA_MTG_YEAR_ARR(name) h.emplace(QStringLiteral(#name), YearEntry{&TMtgYearArrRec::name, nullptr});
#define QA_YEAR_ARR(name) h.emplace(QStringLiteral(#name), YearEntry{nullptr, &TYearArrObj::name});
#include "model/year_arrays.def"
        return h;
    }();
    return t;
}

// The shared lookup of both tables.
template <class Arr, class Entry, class Obj, class Pair>
Arr* findArray(const std::unordered_map<QString, Entry>& table, Obj& obj, Pair& pair, const QString& name, int mtgNum,
               const char* routine) {
    const auto it = table.find(name);
    if (it == table.end()) {
        // Both texts go into one arg call, so a "%1" inside an invalid name is not taken for a
        // placeholder.
        engErrorMsg(QStringLiteral("%1, invalid name %2").arg(QLatin1String(routine), name));
        return nullptr;
    }
    // Property arrays are settled before mtgNum is looked at, so any number will do for them. For
    // a mortgage array the number must be checked before pair is indexed, as it has only elements
    // 1 and 2.
    if (it->second.objMember)
        return &(obj.*(it->second.objMember));
    if (mtgNum != 1 && mtgNum != 2) {
        engErrorMsg(QStringLiteral("%1, MtgNum = %2").arg(QLatin1String(routine)).arg(mtgNum));
        return nullptr;
    }
    return &(pair[mtgNum].*(it->second.mtgMember));
}

}  // namespace

TDblMonthArr* TMonthArrObj::FindMonthArray(const QString& name, int mtgNum) {
    return findArray<TDblMonthArr>(monthTable(), *this, MMArr, name, mtgNum, "FindMonthArray");
}

const TDblMonthArr* TMonthArrObj::FindMonthArray(const QString& name, int mtgNum) const {
    // The cast is sound because the lookup changes nothing in the object, and the result goes back
    // out as a pointer to const.
    return const_cast<TMonthArrObj*>(this)->FindMonthArray(name, mtgNum);
}

TcfCapAddHistoryDblArr* TMonthArrObj::FindHistoryArray(const QString& name) {
// Expands to one comparison per history array instead of a table; the error below is reached only
// when none matched.
#define QA_HISTORY_ARR(arr) \
    if (name == QLatin1String(#arr)) \
        return &arr;
#include "model/month_arrays.def"
    engErrorMsg(QStringLiteral("FindHistoryArray, invalid name %1").arg(name));
    return nullptr;
}

const TcfCapAddHistoryDblArr* TMonthArrObj::FindHistoryArray(const QString& name) const {
    return const_cast<TMonthArrObj*>(this)->FindHistoryArray(name);
}

TDblYearArr* TYearArrObj::FindYearArray(const QString& name, int mtgNum) {
    return findArray<TDblYearArr>(yearTable(), *this, MYArr, name, mtgNum, "FindYearArray");
}

const TDblYearArr* TYearArrObj::FindYearArray(const QString& name, int mtgNum) const {
    return const_cast<TYearArrObj*>(this)->FindYearArray(name, mtgNum);
}

const QStringList& TMonthArrObj::MtgMonthArrayNames() {
    static const QStringList l = {
#define QA_MTG_MONTH_ARR(name) QStringLiteral(#name),
#include "model/month_arrays.def"
    };
    return l;
}

const QStringList& TMonthArrObj::MonthArrayNames() {
    static const QStringList l = {
#define QA_MONTH_ARR(name) QStringLiteral(#name),
#include "model/month_arrays.def"
    };
    return l;
}

const QStringList& TMonthArrObj::HistoryArrayNames() {
    static const QStringList l = {
#define QA_HISTORY_ARR(name) QStringLiteral(#name),
#include "model/month_arrays.def"
    };
    return l;
}

const QStringList& TYearArrObj::MtgYearArrayNames() {
    static const QStringList l = {
#define QA_MTG_YEAR_ARR(name) QStringLiteral(#name),
#include "model/year_arrays.def"
    };
    return l;
}

const QStringList& TYearArrObj::YearArrayNames() {
    static const QStringList l = {
#define QA_YEAR_ARR(name) QStringLiteral(#name),
#include "model/year_arrays.def"
    };
    return l;
}

// ---------------------------------------------------------------------------
// Shifting and tests

void ShiftMonthArrByYears(int n, const TDblMonthArr& source, TDblMonthArr& dest) {
    // Clearing comes first, so source and dest must be different arrays; with the same one the
    // values would be gone before the copy.
    dest.clear();
    const int shift = n * 12;
    // For n = 1 element 1 goes to 13 and 482 to 494, and later ones are dropped. For n = -1 the
    // shift is -12, so the copy starts at element 13, which goes to 1, and elements 483 to 494 of
    // dest stay zero.
    const int first = std::max(1, 1 - shift);
    for (int i = first; i <= MaxMonthArr && shift + i <= MaxMonthArr; ++i)
        dest[shift + i] = source[i];
}

bool MonthArrHasNonZero(const TprMaxCalcVarsRec& horizon, const TDblMonthArr& arr) {
    // The limit keeps a horizon longer than the array from reading past its end; a horizon of 0
    // gives false.
    const int last = std::min(horizon.MaxCalcYearsAsMonths, MaxMonthArr);
    for (int m = 1; m <= last; ++m)
        if (!maIsZero(arr[m]))
            return true;
    return false;
}

bool YearArrHasNonZero(const TprMaxCalcVarsRec& horizon, const TDblYearArr& arr) {
    const int last = std::min(horizon.MaxCalcYears, MaxYearArr);
    for (int y = 1; y <= last; ++y)
        if (!maIsZero(arr[y]))
            return true;
    return false;
}

bool MonthArrIsZero(const TDblMonthArr& arr) {
    // Looks at the whole array whatever the horizon, so this is not the opposite of
    // MonthArrHasNonZero: a value found only beyond the horizon makes both false.
    return std::all_of(arr.begin(), arr.end(), [](double x) { return maIsZero(x); });
}

bool YearArrIsZero(const TDblYearArr& arr) {
    return std::all_of(arr.begin(), arr.end(), [](double x) { return maIsZero(x); });
}
