#pragma once
// A short list of up to six described amounts as a dialog edits it: the
// amounts Var1..Var6 with their descriptions Desc1..Desc6 and their total.
// The basis-adjustment dialog works on one (rows 1 to 6, as
// TcfDataRec::cfBasisAdjRecArr). A row outside 1..6 is refused as in every
// checked array ("BasisAdjArr, Index = 7"), never written past the end.

#include "model/checked_array.h"

#include <QString>

inline constexpr int ItmRecRowCount = 6;

struct TcfItmRec {
    TCheckedArr<double, 1, ItmRecRowCount, TArrKind::BasisAdj> VarArr;
    double Total = 0;
    TCheckedArr<QString, 1, ItmRecRowCount, TArrKind::BasisAdj> DescArr;

    double& Var(int n) { return VarArr[n]; }
    double Var(int n) const { return VarArr[n]; }
    QString& Desc(int n) { return DescArr[n]; }
    const QString& Desc(int n) const { return DescArr[n]; }
    // Var1 + ... + Var6.
    double SumOfVars() const {
        double s = 0;
        for (double v : VarArr)
            s += v;
        return s;
    }

    bool operator==(const TcfItmRec&) const = default;
};
