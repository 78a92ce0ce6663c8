/*
 * Splits description-and-amount lists into separate arrays, joins them again, and totals, counts
 * and formats their rows. Splitting and joining keep the row numbers, so gaps between filled rows
 * survive a round trip.
 */
#include "model/desc_amount.h"

#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/text/text_prims.h"

TdaDescArr daGetDescArr(const TdaDescAmountRecArr& rows) {
    TdaDescArr out;
    for (int i = 1; i <= DescAmountRowCount; ++i)
        out[i] = rows[i].daDesc;
    return out;
}

TdaAmountArr daGetAmountArr(const TdaDescAmountRecArr& rows) {
    TdaAmountArr out;
    for (int i = 1; i <= DescAmountRowCount; ++i)
        out[i] = rows[i].daAmount;
    return out;
}

TdaDescAmountRecArr daSetRecArr(const TdaDescArr& descs, const TdaAmountArr& amounts) {
    TdaDescAmountRecArr out;
    for (int i = 1; i <= DescAmountRowCount; ++i) {
        out[i].daDesc = descs[i];
        out[i].daAmount = amounts[i];
    }
    return out;
}

double daSumRecArr(const TdaDescAmountRecArr& rows) {
    double s = 0;
    // A row with an amount but no description still counts towards the total.
    for (const auto& r : rows)
        s += r.daAmount;
    return s;
}

double daSumAmountArr(const TdaAmountArr& amounts) {
    double s = 0;
    for (double a : amounts)
        s += a;
    return s;
}

int daCountNonZeroAmounts(const TdaDescAmountRecArr& rows) {
    int n = 0;
    // Amounts of 500 and -500 count as two rows although they sum to 0.
    for (const auto& r : rows)
        if (!maIsZero(r.daAmount))
            ++n;
    return n;
}

int daCountDescs(const TdaDescArr& descs) {
    int n = 0;
    for (const auto& d : descs)
        if (stNotBlank(d))
            ++n;
    return n;
}

// The index is the row number itself, starting at 1, not a zero-based offset.
QString daAmountStr(int n, const TdaAmountArr& amounts) { return stDblToStrCommas2BlankZero(amounts[n]); }
