#pragma once
// The one range rule of the program's number boxes: what a box may hold, by
// the kind of number it holds, and the message for a number outside it. The
// page boxes (BoxRangeOf in entry/page_movers.h), the loan editors, the
// dialogs and the slider rows all refuse through it, so one value has one
// range and one message wherever it is typed.

#include <QString>

#include <cstdint>
#include <functional>

// The kinds of numbers a property has, and what each may be:
enum class TBoxKind : uint8_t {
    Share,         // a part of a whole (of a price, an income, a loan), a loan's rate, a tax rate: 0 to 100 %
    Rate,          // a change or a return a year (appreciation, escalators, discount rates): -100 to 100 %
    Money,         // an amount: 0 to $1,000,000,000,000
    SignedMoney,   // an amount that may be negative on purpose (a basis adjustment): -$1,000,000,000,000 to
                   // $1,000,000,000,000
    Years,         // a period or a term: 0 to 100 years
    Months,        // a count of months: 0 to 1,200 (100 years)
    Count,         // units, buildings, stories, parking spaces, meters: 0 to 10,000
    Area,          // square feet: 0 to 100,000,000
    CalendarYear,  // a year of the calendar (0 for none): 0 to 2,200
    Age,           // a person's age: 0 to 120
};

struct TBoxRange {
    double min;
    double max;
};

// The largest amount of money a box takes.
inline constexpr double BoxMoneyMax = 1e12;

TBoxRange BoxKindRange(TBoxKind kind);

// True when value lies within the range, slack included at both ends.
bool BoxRangeHolds(const TBoxRange& range, double value, double slack = 0);

// The message for the typed text whose number (value) lies outside the
// range: "\"typed\" is not possible here: the value must lie between low and
// high.;The value stays as it was.", the bounds written by show as the box
// writes numbers; below 0 in an amount box, "the value can't be negative.".
QString BoxRangeText(const QString& typed, double value, const TBoxRange& range,
                     const std::function<QString(double)>& show);

// A box's typed text against the range of its kind: the message of
// BoxRangeText, empty when the number may be held or the text is no number
// (the box's own exit tells that). show writes a bound as the box does.
QString BoxKindRefusal(TBoxKind kind, const QString& typed, const std::function<QString(double)>& show);
