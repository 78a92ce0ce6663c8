#pragma once
// The input variables a what-if slider row can drive, as pure functions over
// the property and the slider object: which variable a combo text names, the
// combo's items, how a row is set up (initial value, range, what is
// remembered), the value at a track-bar position, its text, and how a value
// is written into the property with the inputs that follow it. No widget
// header; nothing here recalculates: the caller recalculates after a write.

#include "analysis/sliders/slider_range.h"
#include "common/forms/edit_modes.h"
#include "model/property_enums.h"

#include <QString>
#include <QStringList>

class TProperty;
class TSliderObj;
struct TcfDataRec;

enum class TcfSliding {
    cfSlidingNil,
    cfSlidingPrice,
    cfSlidingAnnualIncome,
    cfSlidingAnnualExpenses,
    cfSlidingVacancy,
    cfSlidingDownPmt,
    cfSlidingInterest,  // never chosen
    cfSlidingTerm,      // never chosen
    cfSlidingAppreciation,
    cfSlidingMtg1Interest,
    cfSlidingMtg1Term,
    cfSlidingMtg2Interest,
    cfSlidingMtg2Term,
};

inline const QString SliderIncomeText = QStringLiteral("Gross Sched Income");
inline const QString SliderExpensesText = QStringLiteral("Annual Expenses");
inline const QString SliderAppreciationText = QStringLiteral("Appreciation %");
inline const QString SliderVacancyText = QStringLiteral("Vacancy %");
inline const QString SliderDownPmtText = QStringLiteral("Down Payment %");

// The variable a combo text names (exact texts); any other text, the empty
// entry included, is cfSlidingNil.
TcfSliding GetSlidingFromText(const QString& text);

// Whether mortgage n may be slid: a fixed-rate type or hard money with valid
// data. Adjustable types and "No Loan" give false quietly; a type outside the
// enumeration reports the mortgage-type error for "OKToSlideMtg".
bool OKToSlideMtg(int n, const TcfDataRec& dr);

// A row's combo items in order: the price label, income, expenses,
// appreciation (not when the future value comes from a cap rate or a gross
// rent multiplier), vacancy, down payment, the two items of each mortgage that
// may be slid, and an empty entry.
QStringList SliderComboItems(const TProperty& prop);

// Two rows may not show these texts together: the same text, or both
// containing "Income", or both "Expenses" (case and outer blanks ignored).
// An empty text clashes with nothing.
bool SliderTextsClash(const QString& a, const QString& b);

// A remembered row text as read from the settings file: any price label
// becomes this property's price label, a text beginning with "Gross Sched
// Income" that text, one beginning with "Expenses" "Annual Expenses".
QString NormaliseSliderInitText(const QString& text, const TcfDataRec& dr);

// What setting up a row found.
struct TSliderSetup {
    double Value = 0;                  // the initial value shown in the edit box
    TSliderRange Range;                // the track bar
    bool IncomeModeSwitched = false;   // the unit-mix rows went to the other entry mode
    bool ExpenseModeSwitched = false;  // the expenses went to the other entry mode
};

// Sets up variable v: remembers in so what its writes need and stores its
// range pair (MinPrice/PriceMult and so on). mode is the entry mode the
// income and expenses rows work in (annual when a row is chosen, the
// property's own after an edit); when it differs from the property's, the
// property is switched to it (the caller marks the property changed and shows
// the page again). year1Gsi is the gross scheduled income of year 1 from the
// window's year arrays. An expenses row of a property whose estimated
// expenses are 0 sets up nothing but a one-step bar at 0.
TSliderSetup SetUpSliderVar(TcfSliding v, TProperty& prop, TSliderObj& so, double year1Gsi, TcfUseMonthYear mode);

// What putting the entry modes back changed.
struct TEntryModesRestored {
    bool Income = false;    // the income entry mode (and the unit-mix rows with it)
    bool Expenses = false;  // the expenses entry mode
};

// The end of a slide: the income and expenses entry modes go back to those of
// `before` (the property as the slide began), so that what is kept of the
// slide is its slid values alone. The unit-mix rows are rewritten to the
// mode given back; rows the slide did not move are taken from `before` as
// they were.
TEntryModesRestored RestoreSliderEntryModes(TProperty& prop, const TProperty& before);

// The year-1 expenses the calculation uses, in the expenses' entry mode (a
// twelfth, rounded to the dollar, when they are entered monthly).
double SliderExpensesNow(const TProperty& prop);

// The value of variable v at track-bar position pos (pos x Mult + Min).
double SliderVarValueAt(TcfSliding v, const TSliderObj& so, int pos);

// The edit box's text of value x of variable v: money, percent with one or
// three decimals, or years with one decimal.
QString SliderVarText(TcfSliding v, const TProperty& prop, double x);

// Writes value x of variable v into the property with the inputs that follow
// it. Returns false when the row is inert (an expenses row while estimated
// expenses are 0) or names no variable.
bool WriteSliderVar(TcfSliding v, TProperty& prop, TSliderObj& so, double x);

// The text shown after a track-bar write: for the appreciation row the first
// future-value rate, for the others x itself.
double SliderVarShownAfterWrite(TcfSliding v, const TProperty& prop, double x);

// The edit mode a row's box takes typing in for variable v: money for the
// price, income and expenses, a percent for the rates and shares, a number
// for the years and a row without a variable. A character it refuses leaves
// the box as it was, with a message.
TEdMode SliderVarEditMode(TcfSliding v);

// The number of a row's typed text, read as a money text: "$", "%" and
// commas dropped; a text that is no number reads as 0.
double SliderTypedValue(const QString& text);

// What variable v holds now, as its edit box shows it (in the property's own
// entry mode; year1Gsi as for SetUpSliderVar); nothing is remembered.
double SliderVarNow(TcfSliding v, const TProperty& prop, double year1Gsi);

// The message for a typed text variable v can't take, empty when it may: a
// text that is no number, or a number outside the range of the box that
// holds the same value on the input pages and in the loan editors
// (entry/box_ranges.h: prices, income and expenses money, the vacancy, the
// down payment and the loans' rates shares of 0 to 100 %, the appreciation a
// rate of -100 to 100 %, the amortization periods up to 100 years).
QString SliderTypedProblem(TcfSliding v, const TProperty& prop, const QString& text);

// The row (1 to 3) of a slider control by its name: the kind's prefix
// ("SliderCombo", "SliderTrack" or "SliderEdit") and the row number. Any
// other name reports "Error: " with the routine's name and gives row 1.
int SliderRowOfName(const QString& kindPrefix, const QString& name, const QString& routine);
