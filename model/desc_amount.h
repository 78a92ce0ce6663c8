#pragma once
// Description-and-amount lists: short lists of up to 25 costs or incomes, each
// a description with an amount (rehab costs, other purchase costs, sale fees,
// other income, utilities, services, other expenses). A list always has 25
// rows, empty rows included; nothing compacts them. Rows are numbered 1 to 25.

#include "model/checked_array.h"

#include <QString>

inline constexpr int DescAmountRowCount = 25;

struct TdaDescAmountRec {
    QString daDesc;
    double daAmount = 0;

    bool operator==(const TdaDescAmountRec&) const = default;
};

using TdaDescAmountRecArr = TCheckedArr<TdaDescAmountRec, 1, DescAmountRowCount, TArrKind::DescAmount>;
using TdaDescArr = TCheckedArr<QString, 1, DescAmountRowCount, TArrKind::DescAmount>;
using TdaAmountArr = TCheckedArr<double, 1, DescAmountRowCount, TArrKind::DescAmount>;

TdaDescArr daGetDescArr(const TdaDescAmountRecArr& rows);
TdaAmountArr daGetAmountArr(const TdaDescAmountRecArr& rows);
// Row i from element i of each array.
TdaDescAmountRecArr daSetRecArr(const TdaDescArr& descs, const TdaAmountArr& amounts);
double daSumRecArr(const TdaDescAmountRecArr& rows);
double daSumAmountArr(const TdaAmountArr& amounts);
// Rows whose amount is not zero (by the tolerance).
int daCountNonZeroAmounts(const TdaDescAmountRecArr& rows);
// Descriptions that are not blank.
int daCountDescs(const TdaDescArr& descs);
// Amount n (1 to 25) with thousands commas and 2 decimals; empty for zero.
QString daAmountStr(int n, const TdaAmountArr& amounts);
