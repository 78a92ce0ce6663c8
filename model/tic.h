#pragma once
// Tenants in common: up to eight co-owners of a property, each with a name
// and a percent share, kept in the property's TICSL list as one line per row,
// "name|percent" (the percent with one decimal). A row is a co-owner only when
// its percent is not zero, whatever its name.

#include <QString>

#include <array>

class StringList;
class TProperty;

struct TTicRec {
    QString TicName;
    double TicPct = 0;
};

constexpr int kTicRows = 8;
using TTicArr = std::array<TTicRec, kTicRows>;

// Empties the list, then writes the eight rows in order (a blank name as one
// space, a "|" in a name as "/").
void TicArrToSL(StringList& list, const TTicArr& rows);
// Empties the eight rows, then fills them from the first eight lines; later
// lines are ignored. A percent that is no number reads 0.
void TicSLToArr(const StringList& list, TTicArr& rows);
// The number of TICSL lines with a non-zero percent.
int GetTicCount(const TProperty& prop);
// That number, or an empty text for none.
QString GetTicCountStr(const TProperty& prop);
// The sum of the eight percents.
double TicTotalPct(const TTicArr& rows);
// True when the shares total zero (no co-owners) or 100.
bool TicTotalIsValid(const TTicArr& rows);
