#pragma once
// Fixed-size arrays with the numbering of the model (months 1..494, years
// 1..41, history 1..988, unit-mix slots 0..9, list rows 1..25 and so on).
//
// An index outside the range is an internal error ("MonthArr, Index = 495"):
// reading gives the element type's empty value, writing lands in a spare
// element that nothing reads. Nothing ever goes past the end.
// The storage is a plain member, so an object made of these arrays allocates
// nothing beyond itself.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

enum class TArrKind : uint8_t {
    Month,        // "MonthArr": months 1..494
    Year,         // "YearArr": years 1..41
    History,      // "HistoryArr": capital-addition history months 1..988
    Slot,         // "SlotArr": unit-mix month slots 0..9
    Mtg,          // "MtgArr": mortgages 1 and 2
    DescAmount,   // "DescAmountArr": description-and-amount rows 1..25
    BasisAdj,     // "BasisAdjArr": basis adjustments 1..6
    CapAdd,       // "CapAddArr": capital additions 1..12
    ExpenseYear,  // "ExpenseYearArr": itemized years 1..5
    VacancyCat,   // "VacancyCatArr": vacancy categories 0..5
};

// The routine name of an array kind ("MonthArr", ...).
const char* ArrKindName(TArrKind kind);
// Reports "<kind>, Index = <index>" as an internal error.
[[gnu::cold]] void ReportArrIndexError(TArrKind kind, int index);

// Tells the optimizer that index i lies within lo..hi, so that the range checks
// of a loop over known-good indices can go. Only for loops whose bounds the
// code itself has clamped; an index outside the range there is undefined.
#define QA_INDEX_IN_RANGE(i, lo, hi) \
    do { \
        if (!((i) >= (lo) && (i) <= (hi))) \
            __builtin_unreachable(); \
    } while (0)

template <class T, int Lo, int Hi, TArrKind Kind>
class TCheckedArr {
    static_assert(Hi >= Lo);

public:
    using value_type = T;
    static constexpr int Low = Lo;
    static constexpr int High = Hi;
    static constexpr int Count = Hi - Lo + 1;
    static constexpr TArrKind kind = Kind;

    static constexpr bool InRange(int i) { return i >= Lo && i <= Hi; }

    const T& operator[](int i) const {
        if (InRange(i)) [[likely]]
            return m_v[static_cast<std::size_t>(i - Lo)];
        ReportArrIndexError(Kind, i);
        return emptyValue();
    }

    T& operator[](int i) {
        if (InRange(i)) [[likely]]
            return m_v[static_cast<std::size_t>(i - Lo)];
        ReportArrIndexError(Kind, i);
        T& s = spare();
        s = T{};
        return s;
    }

    // Every element back to the empty value.
    void clear() { m_v.fill(T{}); }
    void fill(const T& x) { m_v.fill(x); }

    // The valid elements, first index first.
    std::span<T, Count> span() { return std::span<T, Count>(m_v); }
    std::span<const T, Count> span() const { return std::span<const T, Count>(m_v); }
    T* data() { return m_v.data(); }
    const T* data() const { return m_v.data(); }
    auto begin() { return m_v.begin(); }
    auto end() { return m_v.end(); }
    auto begin() const { return m_v.begin(); }
    auto end() const { return m_v.end(); }

    bool operator==(const TCheckedArr& other) const { return m_v == other.m_v; }

private:
    static const T& emptyValue() {
        static const T empty{};
        return empty;
    }

    // Where writes through a bad index land; shared by the arrays of one type.
    static T& spare() {
        static T s{};
        return s;
    }

    std::array<T, Count> m_v{};
};

// Sum of elements a to b of any numbered double array; 0 when a < 1 or b < a.
// Elements beyond the array's last index are not read.
template <class Arr>
double SumMonthArr(int a, int b, const Arr& arr) {
    if (a < 1 || b < a)
        return 0.0;
    a = std::max(a, Arr::Low);
    b = std::min(b, Arr::High);
    const auto* v = arr.data();  // a and b lie within the array
    double s = 0.0;
    for (int i = a; i <= b; ++i)
        s += v[i - Arr::Low];
    return s;
}
