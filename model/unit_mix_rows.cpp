/*
 * Turns rent-roll lines into typed rows and back, edits all lines of a property in one pass, and
 * works out incomes, gross income, unit counts and areas. Fields are found by position, so each
 * writer and its reader must keep the same order. Reading also recalculates the derived values,
 * and rents or incomes that follow from other fields are not stored in the text. The editing
 * functions take the row layout for granted, while the sums at the end choose it from the property
 * type.
 */
#include "model/unit_mix_rows.h"

#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "model/bar_fields.h"
#include "model/engine_messages.h"
#include "model/property.h"

#include <QStringList>

namespace {

// Field n of a line as text: a missing field reads as one blank.
QString textField(int n, const TBarFields& line) {
    QString s = line.field(n);
    if (s.isEmpty())
        s = QStringLiteral(" ");
    return s;
}

double numberField(int n, const TBarFields& line) { return stFmtStrToDbl(line.field(n)); }

TmxVacancyStatus statusField(int n, const TBarFields& line, const char* reader) {
    const int v = stStrToInt(line.field(n));
    // mxVacant5 is taken as the highest status, so adding one after it means moving this bound. A
    // number outside the range is reported with the reader's name and then read as occupied.
    if (v < 0 || v > static_cast<int>(TmxVacancyStatus::mxVacant5)) {
        engErrorMsg(QStringLiteral("%1, invalid status = %2").arg(QLatin1String(reader)).arg(v));
        return TmxVacancyStatus::mxOccupied;
    }
    return static_cast<TmxVacancyStatus>(v);
}

QString statusText(TmxVacancyStatus s) { return stIntToStr(static_cast<int>(s)); }

QString joinFields(const QStringList& fields) { return slToStrBars(StringList(fields)); }

// True when the mode converts (monthly or annual amounts); cfUseOnce does not.
bool convertsMonthYear(TcfUseMonthYear mode) {
    return mode == TcfUseMonthYear::cfUseMonth || mode == TcfUseMonthYear::cfUseYear;
}

// Monthly amounts x 12, annual ones / 12.
double convert(double x, TcfUseMonthYear mode) {
    // The mode names the unit the amounts have before the conversion: 1,000 under cfUseMonth
    // becomes 12,000, and 12,000 under cfUseYear becomes 1,000. Switching the mode itself is left
    // to the caller; a second call without that would convert again.
    switch (mode) {
    case TcfUseMonthYear::cfUseMonth: return x * 12;
    case TcfUseMonthYear::cfUseYear: return x / 12;
    default: return x;
    }
}

// These overloads let rewriteRows find the writer from the row type.
QString writeMixRow(const TComMixRow& row) { return MoveComMixRowToStr(row); }
QString writeMixRow(const TResMixRow& row) { return ResMixRowToStr(row); }

// Reads every line as a row of type Row, lets change() alter it and writes it back.
template <class Row, class Change>
void rewriteRows(StringList& sl, Change change) {
    // One row object serves all lines, so this relies on ReadMixRow resetting it before filling
    // it.
    Row row;
    for (int i = 0; i < sl.count(); ++i) {
        ReadMixRow(row, sl[i]);
        change(row);
        // Lines are replaced in place, so their number and order stay the same even when change()
        // clears the row.
        sl.setLine(i, writeMixRow(row));
    }
}

bool isResidentialRowsType(TcfPropType t) {
    return t == TcfPropType::cfSingleFamily || t == TcfPropType::cfMultiFamily;
}

}  // namespace

// ---------------------------------------------------------------------------
// Commercial rows

void CalcComMixRowDerived(TComMixRow& row) {
    // At 2.50 per square foot, 1,000 square feet give a rent of 2,500, and CAMS of 300 make the
    // income 2,800. Nothing is rounded at this point.
    for (TComMixMonthRec& s : row.cmMonthArr) {
        s.cmRent = s.cmRentSqFt * row.cmSqFt;
        s.cmIncome = s.cmRent + s.cmCAMS;
    }
}

// Only the fields shared by the slots decide; rents, CAMS and statuses do not keep a row from
// being blank.
bool ComMixRowIsBlank(const TComMixRow& row) { return stBlank(row.cmTenant) && maIsZero(row.cmSqFt); }

void ClearComMixRow(TComMixRow& row) { row = TComMixRow{}; }

QString MoveComMixRowToStr(const TComMixRow& row) {
    // The order is tenant, area, then rent and CAMS in pairs slot by slot, then all statuses.
    // MoveStrToComMixRow depends on it. cmRent and cmIncome are left out because reading
    // calculates them again.
    QStringList f;
    f.reserve(ComMixFieldCount);
    f << row.cmTenant << stDblToStrCommas2BlankZero(row.cmSqFt);
    for (const TComMixMonthRec& s : row.cmMonthArr)
        f << stDTMUpTo5(s.cmRentSqFt) << stDblToStrCommas2BlankZero(s.cmCAMS);
    for (const TComMixMonthRec& s : row.cmMonthArr)
        f << statusText(s.cmStatus);
    return joinFields(f);
}

void MoveStrToComMixRow(TComMixRow& row, const QString& text) {
    ClearComMixRow(row);
    const TBarFields line(text);
    row.cmTenant = textField(1, line);
    row.cmSqFt = numberField(2, line);
    // Slot 1 reads its rent from field 5, its CAMS from field 6 and its status from field 24. The
    // ten pairs fill fields 3 to 22, which is why the statuses start at 23; another MixSlotCount
    // would need another start.
    for (int n = 0; n < MixSlotCount; ++n) {
        TComMixMonthRec& s = row.cmMonthArr[n];
        s.cmRentSqFt = numberField(3 + 2 * n, line);
        s.cmCAMS = numberField(4 + 2 * n, line);
        s.cmStatus = statusField(23 + n, line, "MoveStrToComMixRow");
    }
    CalcComMixRowDerived(row);
}

void GetComMixRowFromProp(TComMixRow& row, const TProperty& prop, int i) {
    // An index outside the list gives a cleared row, so the lookups by row number below answer
    // with the values of an empty row instead of failing.
    if (i >= 0 && i < prop.UnitMixRowSL.count())
        MoveStrToComMixRow(row, prop.UnitMixRowSL[i]);
    else
        ClearComMixRow(row);
}

void CopyComMixMonth(TProperty& prop, int a, int b) {
    // The whole slot is copied, status included, and the earlier content of slot b is lost.
    rewriteRows<TComMixRow>(prop.UnitMixRowSL, [a, b](TComMixRow& r) { r.cmMonthArr[b] = r.cmMonthArr[a]; });
}

void ClearComMixMonth(TProperty& prop, int n) {
    rewriteRows<TComMixRow>(prop.UnitMixRowSL, [n](TComMixRow& r) { r.cmMonthArr[n] = TComMixMonthRec{}; });
}

void ClearComMixRows(TProperty& prop) {
    // The cleared lines remain in the list, so a count of lines does not change.
    rewriteRows<TComMixRow>(prop.UnitMixRowSL, [](TComMixRow& r) { ClearComMixRow(r); });
}

void ConvertComMixRowsMonthlyAnnual(TProperty& prop) {
    const TcfUseMonthYear mode = prop.IR.cfUseComIncMonthYear;
    // Leaving before rewriteRows keeps the texts exactly as they are; a rewrite could reformat
    // them even with unchanged amounts.
    if (!convertsMonthYear(mode))
        return;
    rewriteRows<TComMixRow>(prop.UnitMixRowSL, [mode](TComMixRow& r) {
        for (TComMixMonthRec& s : r.cmMonthArr) {
            s.cmRentSqFt = convert(s.cmRentSqFt, mode);
            // cmRent and cmIncome are converted so that the row stays consistent in itself, though
            // of these four amounts only the rent per square foot and CAMS reach the line.
            s.cmRent = convert(s.cmRent, mode);
            s.cmCAMS = convert(s.cmCAMS, mode);
            s.cmIncome = convert(s.cmIncome, mode);
        }
    });
}

double ComMixRowIncomeOfSlot(const TComMixRow& row, int n) {
    // Only the rent is rounded: 1,234.56 with CAMS of 50.25 gives 1,235 + 50.25 = 1,285.25. The
    // gross income functions further down do not round, so their totals can differ from sums of
    // this value.
    return maRoundDollars(row.cmMonthArr[n].cmRent) + row.cmMonthArr[n].cmCAMS;
}

double GetComMixRowIncomeForMonth(const TProperty& prop, int i, int n) {
    TComMixRow row;
    GetComMixRowFromProp(row, prop, i);
    return ComMixRowIncomeOfSlot(row, n);
}

double SumComMixIncomeForMonth(const TProperty& prop, int n) {
    double sum = 0;
    // Each row is rounded before it is added, so the total equals the sum of the single row
    // incomes.
    ForEachMixRow<TComMixRow>(prop.UnitMixRowSL, [&](const TComMixRow& r) { sum += ComMixRowIncomeOfSlot(r, n); });
    return sum;
}

TmxVacancyStatus GetComMixRowStatusForMonth(const TProperty& prop, int i, int n) {
    TComMixRow row;
    GetComMixRowFromProp(row, prop, i);
    return row.cmMonthArr[n].cmStatus;
}

// ---------------------------------------------------------------------------
// Residential rows

void CalcResMixRowDerived(TResMixRow& row) {
    bool anyRent = false;
    for (TResMixMonthRec& s : row.rmMonthArr) {
        // The area can be 0, for instance in a line without one, hence maSafeDiv.
        s.rmRentSqFt = maSafeDiv(s.rmRent, row.rmSqFt);
        anyRent = anyRent || !maIsZero(s.rmRent);
    }
    // A rent in any slot implies at least one unit; with a count of 0 the income, rent times
    // units, would vanish. A count that is already there is kept.
    if (row.rmNumOfType == 0 && anyRent)
        row.rmNumOfType = 1;
}

bool ResMixRowIsBlank(const TResMixRow& row) {
    // The rents need no test here once CalcResMixRowDerived has run, because it gives a row with a
    // rent a unit count and so makes it not blank.
    return stBlank(row.rmUnitNum) && stBlank(row.rmUnitType) && maIsZero(row.rmNumOfType) &&
           maIsZero(row.rmBd) && maIsZero(row.rmBa) && maIsZero(row.rmSqFt);
}

void ClearResMixRow(TResMixRow& row) { row = TResMixRow{}; }

QString ResMixRowToStr(const TResMixRow& row) {
    QStringList f;
    f.reserve(ResMixFieldCount);
    // Six shared fields come first, then all rents, then all statuses, the order StrToResMixRow
    // expects. A slot has a single amount here, so nothing is paired as in the commercial line.
    f << row.rmUnitNum << row.rmUnitType << stDblToStrCommas2BlankZero(row.rmNumOfType)
      << stDblToStrCommas2BlankZero(row.rmBd) << stDblToStrCommas2BlankZero(row.rmBa)
      << stDblToStrCommas2BlankZero(row.rmSqFt);
    for (const TResMixMonthRec& s : row.rmMonthArr)
        f << stDblToStrCommas2BlankZero(s.rmRent);
    for (const TResMixMonthRec& s : row.rmMonthArr)
        f << statusText(s.rmStatus);
    return joinFields(f);
}

void StrToResMixRow(TResMixRow& row, const QString& text) {
    ClearResMixRow(row);
    const TBarFields line(text);
    row.rmUnitNum = textField(1, line);
    row.rmUnitType = textField(2, line);
    row.rmNumOfType = numberField(3, line);
    row.rmBd = numberField(4, line);
    row.rmBa = numberField(5, line);
    row.rmSqFt = numberField(6, line);
    for (int n = 0; n < MixSlotCount; ++n) {
        TResMixMonthRec& s = row.rmMonthArr[n];
        // With ten slots the rents take fields 7 to 16 and the statuses 17 to 26; slot 2 reads
        // fields 9 and 19.
        s.rmRent = numberField(7 + n, line);
        s.rmStatus = statusField(17 + n, line, "StrToResMixRow");
    }
    // This has to wait until the loop is done, since the unit count depends on the rents of all
    // slots.
    CalcResMixRowDerived(row);
}

void GetResMixRowFromProp(TResMixRow& row, const TProperty& prop, int i) {
    if (i >= 0 && i < prop.UnitMixRowSL.count())
        StrToResMixRow(row, prop.UnitMixRowSL[i]);
    else
        ClearResMixRow(row);
}

void CopyResMixMonth(TProperty& prop, int a, int b) {
    rewriteRows<TResMixRow>(prop.UnitMixRowSL, [a, b](TResMixRow& r) { r.rmMonthArr[b] = r.rmMonthArr[a]; });
}

void ClearResMixMonth(TProperty& prop, int n) {
    rewriteRows<TResMixRow>(prop.UnitMixRowSL, [n](TResMixRow& r) { r.rmMonthArr[n] = TResMixMonthRec{}; });
}

void ClearAllResMixRows(TProperty& prop, int /*n*/) {
    rewriteRows<TResMixRow>(prop.UnitMixRowSL, [](TResMixRow& r) { ClearResMixRow(r); });
}

void ConvertResMixRentsMonthlyAnnual(TProperty& prop) {
    const TcfUseMonthYear mode = prop.IR.cfUseResIncMonthYear;
    if (!convertsMonthYear(mode))
        return;
    rewriteRows<TResMixRow>(prop.UnitMixRowSL, [mode](TResMixRow& r) {
        for (TResMixMonthRec& s : r.rmMonthArr) {
            s.rmRent = convert(s.rmRent, mode);
            // Converted only to match rmRent within the row; the line does not store it.
            s.rmRentSqFt = convert(s.rmRentSqFt, mode);
        }
    });
}

void CleanResMixRowSL(StringList& sl) {
    rewriteRows<TResMixRow>(sl, [](TResMixRow& r) {
        // The unit number is deliberately absent from this test: a line with nothing but a unit
        // number keeps its count of 0, while one with a unit type and no count gets 1.
        const bool holdsNothing = stBlank(r.rmUnitType) && maIsZero(r.rmNumOfType) && maIsZero(r.rmBd) &&
                                  maIsZero(r.rmBa) && maIsZero(r.rmSqFt);
        if (!holdsNothing && r.rmNumOfType == 0)
            r.rmNumOfType = 1;
    });
}

double ResMixRowIncomeOfSlot(const TResMixRow& row, int n) {
    // The rent of one unit is rounded before it is multiplied: 1,000.60 for 4 units gives 1,001 ×
    // 4 = 4,004, not 4,002.40.
    return maRoundDollars(row.rmMonthArr[n].rmRent) * row.rmNumOfType;
}

double GetResMixRowIncomeForMonth(const TProperty& prop, int i, int n) {
    TResMixRow row;
    GetResMixRowFromProp(row, prop, i);
    return ResMixRowIncomeOfSlot(row, n);
}

double SumResMixIncomeForMonth(const TProperty& prop, int n) {
    double sum = 0;
    ForEachMixRow<TResMixRow>(prop.UnitMixRowSL, [&](const TResMixRow& r) { sum += ResMixRowIncomeOfSlot(r, n); });
    return sum;
}

TmxVacancyStatus GetResMixRowStatusForMonth(const TProperty& prop, int i, int n) {
    TResMixRow row;
    GetResMixRowFromProp(row, prop, i);
    return row.rmMonthArr[n].rmStatus;
}

// ---------------------------------------------------------------------------
// Sums over the rows

double CalcMixGSIForMonthSlot(const TProperty& prop, int n) {
    // Works from the unrounded amounts. A property type that is neither commercial nor single or
    // multi-family has no rows to add, and the result stays 0.
    double sum = 0;
    if (PropTypeIsCommercial(prop)) {
        ForEachMixRow<TComMixRow>(prop.UnitMixRowSL, [&](const TComMixRow& r) {
            sum += r.cmMonthArr[n].cmRentSqFt * r.cmSqFt + r.cmMonthArr[n].cmCAMS;
        });
    } else if (isResidentialRowsType(prop.DR.cfPropType)) {
        ForEachMixRow<TResMixRow>(prop.UnitMixRowSL,
                                  [&](const TResMixRow& r) { sum += r.rmMonthArr[n].rmRent * r.rmNumOfType; });
    }
    // The result is a yearly figure: monthly amounts totalling 5,000 become 60,000, and amounts in
    // any other mode are returned as they are.
    if (GetIncMonthYearFromProp(prop) == TcfUseMonthYear::cfUseMonth)
        sum *= 12;
    return sum;
}

void CalcMixGSIArr(const TProperty& prop, TmxMonthDblArr& gsi) {
    // Each line is read once for all ten slots; every slot adds its rows in
    // the order CalcMixGSIForMonthSlot does, so the sums are the same.
    double sum[MixSlotCount] = {};
    if (PropTypeIsCommercial(prop)) {
        ForEachMixRow<TComMixRow>(prop.UnitMixRowSL, [&](const TComMixRow& r) {
            for (int n = 0; n < MixSlotCount; ++n)
                sum[n] += r.cmMonthArr[n].cmRentSqFt * r.cmSqFt + r.cmMonthArr[n].cmCAMS;
        });
    } else if (isResidentialRowsType(prop.DR.cfPropType)) {
        ForEachMixRow<TResMixRow>(prop.UnitMixRowSL, [&](const TResMixRow& r) {
            for (int n = 0; n < MixSlotCount; ++n)
                sum[n] += r.rmMonthArr[n].rmRent * r.rmNumOfType;
        });
    }
    const bool monthly = GetIncMonthYearFromProp(prop) == TcfUseMonthYear::cfUseMonth;
    // All slots of gsi are overwritten, with zeros when the property type has no rows, so no
    // earlier result is left behind.
    for (int n = 0; n < MixSlotCount; ++n)
        gsi[n] = monthly ? sum[n] * 12 : sum[n];
}

// Keeps the result in the property's own record. The editing functions above do not refresh it, so
// it must be called again after they change the lines.
void CalcMixGSIArr(TProperty& prop) { CalcMixGSIArr(prop, prop.CO.cfMixCalcGSIArr); }

double GetUnitMixUnitCount(const TProperty& prop) {
    if (PropTypeIsCommercial(prop))
        return prop.UnitMixRowSL.count();
    double sum = 0;
    if (isResidentialRowsType(prop.DR.cfPropType))
        ForEachMixRow<TResMixRow>(prop.UnitMixRowSL, [&](const TResMixRow& r) { sum += r.rmNumOfType; });
    return sum;
}

double GetUnitMixTotalSqFt(const TProperty& prop) {
    double sum = 0;
    if (PropTypeIsCommercial(prop))
        ForEachMixRow<TComMixRow>(prop.UnitMixRowSL, [&](const TComMixRow& r) { sum += r.cmSqFt; });
    else if (isResidentialRowsType(prop.DR.cfPropType))
        ForEachMixRow<TResMixRow>(prop.UnitMixRowSL, [&](const TResMixRow& r) { sum += r.rmSqFt * r.rmNumOfType; });
    return sum;
}
