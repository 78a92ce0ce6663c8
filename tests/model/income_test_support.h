#pragma once
// Builders of rent rolls and income properties shared by the unit-mix,
// income, expense and reserve tests.

#include "model/property.h"
#include "model/unit_mix_rows.h"

#include <QString>

#include <initializer_list>
#include <utility>

// (slot, value) pairs.
using SlotValues = std::initializer_list<std::pair<int, double>>;
using SlotStatuses = std::initializer_list<std::pair<int, TmxVacancyStatus>>;

// A residential line: units of one type with their rents and statuses by slot.
inline QString resLine(const QString& unitNum, const QString& unitType, double units, double sqFt, SlotValues rents,
                       SlotStatuses statuses = {}) {
    TResMixRow row;
    row.rmUnitNum = unitNum;
    row.rmUnitType = unitType;
    row.rmNumOfType = units;
    row.rmSqFt = sqFt;
    for (const auto& [n, rent] : rents)
        row.rmMonthArr[n].rmRent = rent;
    for (const auto& [n, status] : statuses)
        row.rmMonthArr[n].rmStatus = status;
    return ResMixRowToStr(row);
}

// A commercial line: a tenant's area with rent per square foot and CAMS by slot.
inline QString comLine(const QString& tenant, double sqFt, SlotValues rentSqFt, SlotValues cams = {},
                       SlotStatuses statuses = {}) {
    TComMixRow row;
    row.cmTenant = tenant;
    row.cmSqFt = sqFt;
    for (const auto& [n, r] : rentSqFt)
        row.cmMonthArr[n].cmRentSqFt = r;
    for (const auto& [n, c] : cams)
        row.cmMonthArr[n].cmCAMS = c;
    for (const auto& [n, status] : statuses)
        row.cmMonthArr[n].cmStatus = status;
    return MoveComMixRowToStr(row);
}

// A property with itemized income, slot 0 at month 1 and the given slots
// (slot, month, total vacancy percent), its unit-mix cache set to the given
// annual incomes.
struct SlotDef {
    int slot;
    int month;
    double vacancyPct;
    double annualGSI;
};

inline TProperty itemizedIncomeProperty(std::initializer_list<SlotDef> slotDefs, double escalatorPct = 0) {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUnitMixHighestMonthNumGsiEscalator = escalatorPct;
    p.IR.cfUnitMixMonthDataArr[0].mxMonthNum = 1;
    for (const SlotDef& d : slotDefs) {
        p.IR.cfUnitMixMonthDataArr[d.slot].mxMonthNum = d.month;
        p.IR.cfUnitMixMonthDataArr[d.slot].mxTotalVacancyPct = d.vacancyPct;
        p.CO.cfMixCalcGSIArr[d.slot] = d.annualGSI;
    }
    return p;
}
