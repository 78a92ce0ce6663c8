#pragma once
// A short list of up to six described amounts as a dialog edits it: the
// amounts Var1..Var6 with their descriptions Desc1..Desc6 and their total.
// The basis-adjustment dialog works on one (rows 1 to 6, as
// TcfDataRec::cfBasisAdjRecArr).

#include <QString>

#include <array>

inline constexpr int ItmRecRowCount = 6;

struct TcfItmRec {
    std::array<double, ItmRecRowCount> VarArr{};
    double Total = 0;
    std::array<QString, ItmRecRowCount> DescArr{};

    // Row n, 1 to 6 (outside that range: row 1, never past the end).
    double& Var(int n) { return VarArr[index(n)]; }
    double Var(int n) const { return VarArr[index(n)]; }
    QString& Desc(int n) { return DescArr[index(n)]; }
    const QString& Desc(int n) const { return DescArr[index(n)]; }
    // Var1 + ... + Var6.
    double SumOfVars() const {
        double s = 0;
        for (double v : VarArr)
            s += v;
        return s;
    }

    bool operator==(const TcfItmRec&) const = default;

private:
    static size_t index(int n) { return n >= 1 && n <= ItmRecRowCount ? size_t(n - 1) : 0; }
};
