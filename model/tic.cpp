/*
 * Converts co-owner rows between a fixed array and bar-separated lines, and counts and totals
 * their percents. The counting functions read the property's list while the totals work on an
 * array, so a change made in an array shows in the count only after it has been written to that
 * list.
 */
#include "model/tic.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/string_list.h"
#include "common/text/words.h"
#include "model/property.h"

#include <algorithm>

void TicArrToSL(StringList& list, const TTicArr& rows) {
    slClear(list);
    for (const TTicRec& r : rows)
        list.add(stJoinBars({r.TicName, stDblToStrCommas1(r.TicPct)}));
}

void TicSLToArr(const StringList& list, TTicArr& rows) {
    // Resetting first matters for short lists: with three lines, the last five rows end up empty
    // instead of keeping earlier values.
    rows.fill(TTicRec{});
    const int n = std::min(list.count(), kTicRows);
    for (int i = 0; i < n; ++i) {
        const QString& line = list[i];
        rows[size_t(i)].TicName = stExtractBarField(1, line);
        rows[size_t(i)].TicPct = stFmtStrToDbl(stExtractBarField(2, line));
    }
}

int GetTicCount(const TProperty& prop) {
    const StringList& list = prop.PropSLObj.TICSL;
    int count = 0;
    for (int i = 0; i < list.count(); ++i)
        if (!maIsZero(stFmtStrToDbl(stExtractBarField(2, list[i]))))
            ++count;
    return count;
}

QString GetTicCountStr(const TProperty& prop) {
    const int n = GetTicCount(prop);
    return n == 0 ? QString() : QString::asprintf("%d", n);
}

double TicTotalPct(const TTicArr& rows) {
    double total = 0;
    for (const TTicRec& r : rows)
        total += r.TicPct;
    return total;
}

bool TicTotalIsValid(const TTicArr& rows) {
    const double total = TicTotalPct(rows);
    // Shares of 30, 30 and 40 pass, and so does a table with no shares; 60 and 30 total 90 and
    // fail.
    return maIsZero(total) || maSameValue(total, 100);
}
