/*
 * Turns the ten month slots of a property into bar-joined text lines and back, and answers
 * questions about their months and vacancy. The slots sit in prop.IR.cfUnitMixMonthDataArr, which
 * nearly all the slot functions read or change directly. Vacancy percents come either from a
 * slot's stored figures or from a pass over the rent-roll lines in UnitMixRowSL, and
 * GetMixVacancyPctArr makes that choice for the description lists. Row clearing, copying and rate
 * conversion are passed on to the commercial or residential routines by property type. The
 * first-month figures at the end build on each other, from vacancy percent to vacant units to
 * occupied units.
 */
#include "model/unit_mix_slots.h"

#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "model/bar_fields.h"
#include "model/engine_messages.h"
#include "model/property.h"
#include "model/unit_mix_rows.h"

#include <QStringList>

#include <algorithm>

namespace {

// This text is written to field 3 of a month line and is also what StrToMixVacancyEstItm compares
// against. If it changed, estimated slots in lines stored earlier would read back as itemized.
const QString& estimatedVacancyText() {
    static const QString t = QStringLiteral("Estimated Vacancy");
    return t;
}

const QString& itemizedVacancyText() {
    static const QString t = QStringLiteral("Itemized Vacancy");
    return t;
}

const QString& occupiedText() {
    static const QString t = QStringLiteral("Occupied");
    return t;
}

// The kind of rows a property keeps, for the row operations.
enum class RowKind { Commercial, Residential, None };

RowKind rowKind(const TProperty& prop) {
    switch (prop.DR.cfPropType) {
    case TcfPropType::cfCommercial: return RowKind::Commercial;
    case TcfPropType::cfSingleFamily:
    case TcfPropType::cfMultiFamily: return RowKind::Residential;
    default: return RowKind::None;
    }
}

bool slotInRange(int n) { return TUnitMixMonthDataArr::InRange(n); }

// The slot is reset before its fields are read, so nothing of its former content survives. Field 2
// is skipped because smoothing is always off, and fields 5 to 10 fill categories 0 to 5. A field 3
// that is not exactly the estimated text, even an empty one, selects itemized vacancy.
void readMonthLine(TUnitMixMonthDataRec& slot, const QString& text) {
    const TBarFields line(text);
    slot = TUnitMixMonthDataRec{};
    slot.mxMonthNum = stStrToInt(line.field(1));
    slot.mxSmooth = false;
    slot.mxVacancyEstItm = StrToMixVacancyEstItm(line.field(3));
    slot.mxTotalVacancyPct = stFmtStrToDbl(line.field(4));
    for (int c = 0; c < VacancyCategoryCount; ++c)
        slot.mxEstVacancyPctArr[c] = stFmtStrToDbl(line.field(5 + c));
}

// The order of the fields is the contract with readMonthLine, which finds them by position: month,
// smoothing, vacancy choice, total, then the six category percents. A field added or moved here
// has to be changed there too.
QString monthLine(const TUnitMixMonthDataRec& slot) {
    QStringList f;
    f << stDblToStrCommas0BlankZero(slot.mxMonthNum) << QStringLiteral("No")
      << MixVacancyEstItmToStr(slot.mxVacancyEstItm) << stDblToStrCommas2BlankZero(slot.mxTotalVacancyPct);
    for (double pct : slot.mxEstVacancyPctArr)
        f << stDblToStrCommas2BlankZero(pct);
    return slToStrBars(StringList(f));
}

}  // namespace

// ---------------------------------------------------------------------------
// Month lines

void MoveUnitMixMonthDataRecToSL(const TProperty& prop, StringList& sl) {
    sl.clear();
    for (const TUnitMixMonthDataRec& slot : prop.IR.cfUnitMixMonthDataArr)
        sl.add(monthLine(slot));
}

void MoveSLToUnitMixMonthDataRec(TProperty& prop, const StringList& sl) {
    TUnitMixMonthDataArr& arr = prop.IR.cfUnitMixMonthDataArr;
    arr.clear();
    if (!sl.isEmpty()) {
        if (sl.count() != MixSlotCount)
            engErrorMsg(QStringLiteral("UnitMixProcs.m, MoveSLToUnitMixMonthDataRec, SL.Count of %1 <> CMixMonth9+1")
                            .arg(sl.count()));
        // Both limits are needed: the slot count keeps surplus lines out of the array, and the
        // list count stops a short list from being read past its end.
        for (int n = 0; n < MixSlotCount && n < sl.count(); ++n)
            readMonthLine(arr[n], sl[n]);
    }
    // This runs after both paths, because an empty list leaves slot 0 cleared and a stored line
    // may hold another number there.
    arr[0].mxMonthNum = 1;
}

// ---------------------------------------------------------------------------
// Slots

int GetUnitMixMonthNumberFromProp(const TProperty& prop, int n) {
    if (!slotInRange(n)) {
        engErrorMsg(QStringLiteral("GetUnitMixMonthNumberFromProp, MonthIndex = %1").arg(n));
        return 0;
    }
    if (n == 0)
        return 1;
    // The fraction is cut off, so a stored 13.9 counts as month 13 and a stored 0.5 counts as 0,
    // which makes the slot undefined.
    return maSafeTrunc(prop.IR.cfUnitMixMonthDataArr[n].mxMonthNum);
}

void PutUnitMixMonthNumberInProp(TProperty& prop, int n, int month) {
    prop.IR.cfUnitMixMonthDataArr[n].mxMonthNum = month;
}

bool UnitMixMonthIsDefined(const TProperty& prop, int n) { return GetUnitMixMonthNumberFromProp(prop, n) != 0; }

void LoadUnitMixMonthNumberSL(const TProperty& prop, StringList& sl) {
    sl.clear();
    for (int n = 0; n < MixSlotCount; ++n) {
        const int month = GetUnitMixMonthNumberFromProp(prop, n);
        if (month > 0)
            sl.add(stIntToStr(month));
    }
}

// A result of 0 has two meanings: month 1 belongs to slot 0, or no slot starts in that month. With
// slots starting at months 1, 13 and 25, month 13 gives 1, while month 14 gives 0 because only
// exact starts match. Month 0 finds the first undefined slot, if there is one.
int GetUnitMixMonthIndexFromMonthNumber(const TProperty& prop, int month) {
    for (int n = 0; n < MixSlotCount; ++n)
        if (GetUnitMixMonthNumberFromProp(prop, n) == month)
            return n;
    return 0;
}

int GetUnitMixHighestMonthIndex(const TProperty& prop) {
    for (int n = MixSlotCount - 1; n >= 1; --n)
        if (UnitMixMonthIsDefined(prop, n))
            return n;
    return 0;
}

// Slots need not be in month order, so all ten are compared. With slot 1 at month 25 and slot 2 at
// month 13 as the only later slots, this gives 25, while GetUnitMixHighestMonthIndex gives slot 2.
int GetUnitMixHighestMonthNumber(const TProperty& prop) {
    int highest = GetUnitMixMonthNumberFromProp(prop, 0);
    for (int n = 1; n < MixSlotCount; ++n)
        highest = std::max(highest, GetUnitMixMonthNumberFromProp(prop, n));
    return highest;
}

void ClearUnitMixMonth(TProperty& prop, int n) {
    if (n <= 0)
        return;
    TUnitMixMonthDataRec& slot = prop.IR.cfUnitMixMonthDataArr[n];
    slot.mxMonthNum = 0;
    slot.mxSmooth = false;
    slot.mxEstVacancyPctArr.clear();
}

bool UnitMixSmoothingEnabled() { return false; }

TmxVacancyEstItm GetUnitMixVacancyEstItm(const TProperty& prop, int n) {
    return prop.IR.cfUnitMixMonthDataArr[n].mxVacancyEstItm;
}

void PutUnitMixVacancyEstItm(TProperty& prop, int n, TmxVacancyEstItm value) {
    prop.IR.cfUnitMixMonthDataArr[n].mxVacancyEstItm = value;
}

bool UnitMixMonthIsItmVacancy(const TProperty& prop, int n) {
    return GetUnitMixVacancyEstItm(prop, n) == TmxVacancyEstItm::mxVacancyItm;
}

bool UnitMixMonthUsesEstVacancy(const TProperty& prop, int n) {
    return GetUnitMixVacancyEstItm(prop, n) == TmxVacancyEstItm::mxVacancyEst;
}

// Both conditions count, since a slot can hold the itemized choice while the property does not use
// itemized income. GetMixVacancyPctArr looks at the slot's choice alone.
bool PropUsesItmVacancyForMonth(const TProperty& prop, int n) {
    return UsesItemizedIncome(prop) && UnitMixMonthIsItmVacancy(prop, n);
}

double GetUnitMixTotalVacancyPct(const TProperty& prop, int n) {
    return prop.IR.cfUnitMixMonthDataArr[n].mxTotalVacancyPct;
}

void PutUnitMixTotalVacancyPct(TProperty& prop, int n, double pct) {
    prop.IR.cfUnitMixMonthDataArr[n].mxTotalVacancyPct = pct;
}

TmxVacancyPctArr GetUnitMixEstVacancyPctArr(const TProperty& prop, int n) {
    return prop.IR.cfUnitMixMonthDataArr[n].mxEstVacancyPctArr;
}

void PutUnitMixEstVacancyPctArr(TProperty& prop, int n, const TmxVacancyPctArr& pcts) {
    prop.IR.cfUnitMixMonthDataArr[n].mxEstVacancyPctArr = pcts;
}

// The slot's total percent is a separate stored value and does not follow this change; it is set
// through PutUnitMixTotalVacancyPct.
void PutUnitMixEstVacancyPct(TProperty& prop, int n, int category, double pct) {
    prop.IR.cfUnitMixMonthDataArr[n].mxEstVacancyPctArr[category] = pct;
}

double SumUnitMixEstVacancyPct(const TProperty& prop, int n) {
    double sum = 0;
    for (double pct : prop.IR.cfUnitMixMonthDataArr[n].mxEstVacancyPctArr)
        sum += pct;
    return sum;
}

// The array first collects income per category and becomes percents only in the last loop, once
// the total over all rows is known. For example, rows earning 1,000 occupied, 600 in mxVacant0 and
// 400 in mxVacant2 total 2,000, which gives 30 percent for category 0 and 20 percent for category
// 2.
TmxVacancyPctArr CalcUnitMixItmVacancyPctArr(const TProperty& prop, int n) {
    TmxVacancyPctArr vacant;
    double total = 0;
    const auto add = [&](double income, TmxVacancyStatus status) {
        total += income;
        // Occupied rows add to the total only. Status values 1 to 6 map to categories 0 to 5, so
        // the test keeps the index below within the array.
        if (status != TmxVacancyStatus::mxOccupied && status <= TmxVacancyStatus::mxVacant5)
            vacant[static_cast<int>(status) - 1] += income;
    };
    if (rowKind(prop) == RowKind::Commercial) {
        ForEachMixRow<TComMixRow>(prop.UnitMixRowSL,
                                  [&](const TComMixRow& r) { add(ComMixRowIncomeOfSlot(r, n), r.cmMonthArr[n].cmStatus); });
    } else {
        // Residential rows; any other property type counts every row occupied.
        const bool statuses = rowKind(prop) == RowKind::Residential;
        ForEachMixRow<TResMixRow>(prop.UnitMixRowSL, [&](const TResMixRow& r) {
            add(ResMixRowIncomeOfSlot(r, n), statuses ? r.rmMonthArr[n].rmStatus : TmxVacancyStatus::mxOccupied);
        });
    }
    for (double& pct : vacant)
        pct = maSafeDiv(pct, total) * 100;
    return vacant;
}

// For an itemized slot each call reads and parses every row line again, so a caller that needs
// several categories should fetch the array once instead of calling GetMixVacancyPctForCategory
// repeatedly.
TmxVacancyPctArr GetMixVacancyPctArr(const TProperty& prop, int n) {
    if (UnitMixMonthUsesEstVacancy(prop, n))
        return GetUnitMixEstVacancyPctArr(prop, n);
    return CalcUnitMixItmVacancyPctArr(prop, n);
}

double GetMixVacancyPctForCategory(const TProperty& prop, int n, int category) {
    return GetMixVacancyPctArr(prop, n)[category];
}

double GetOccupiedPctFromVacancyArr(const TmxVacancyPctArr& pcts) {
    double sum = 0;
    for (double pct : pcts)
        sum += pct;
    return maIsZero(sum) ? 100.0 : 100.0 - sum;
}

QString MixVacancyEstItmToStr(TmxVacancyEstItm value) {
    switch (value) {
    case TmxVacancyEstItm::mxVacancyEst: return estimatedVacancyText();
    case TmxVacancyEstItm::mxVacancyItm: return itemizedVacancyText();
    }
    return QString();
}

TmxVacancyEstItm StrToMixVacancyEstItm(const QString& text) {
    return text == estimatedVacancyText() ? TmxVacancyEstItm::mxVacancyEst : TmxVacancyEstItm::mxVacancyItm;
}

TMixVacancyEstItmRB ShowMixVacancyEstItmInRB(const TProperty& prop, int n) {
    const TmxVacancyEstItm v = GetUnitMixVacancyEstItm(prop, n);
    return {v == TmxVacancyEstItm::mxVacancyEst, v == TmxVacancyEstItm::mxVacancyItm};
}

TmxVacancyEstItm GetMixVacancyEstItmFromRB(bool estChecked) {
    return estChecked ? TmxVacancyEstItm::mxVacancyEst : TmxVacancyEstItm::mxVacancyItm;
}

// ---------------------------------------------------------------------------
// Vacancy statuses

QString MixVacancyStatusToStr(TmxVacancyStatus status, const StringList& vacancyDescSL) {
    if (status == TmxVacancyStatus::mxOccupied)
        return occupiedText();
    if (status <= TmxVacancyStatus::mxVacant5)
        return vacancyDescSL.line(static_cast<int>(status) - 1);
    engErrorMsg(QStringLiteral("MixVacancyStatusToStr, invalid status"));
    return QStringLiteral("???");
}

// The occupied and blank texts are tested before the list, so a description that reads "Occupied"
// can never select a vacant category. A description found beyond the sixth line has no status and
// gives no value.
std::optional<TmxVacancyStatus> StrToMixVacancyStatus(const QString& text, const StringList& vacancyDescSL) {
    if (text == occupiedText() || stBlank(text))
        return TmxVacancyStatus::mxOccupied;
    const int i = slIndexOf(text, vacancyDescSL);
    if (i >= 0 && i < VacancyCategoryCount)
        return VacancyIndexToMixStatus(i);
    return std::nullopt;
}

bool PutMixVacancyStatusFromStr(const QString& text, const StringList& vacancyDescSL, TmxVacancyStatus& status) {
    const std::optional<TmxVacancyStatus> s = StrToMixVacancyStatus(text, vacancyDescSL);
    if (!s) {
        engErrorMsg(QStringLiteral("StrToMixVacancyStatus, unknown status: %1").arg(text));
        return false;
    }
    status = *s;
    return true;
}

// The shift by one is the inverse of the "status - 1" used for reading descriptions and summing
// itemized vacancy, because value 0 is taken by mxOccupied.
TmxVacancyStatus VacancyIndexToMixStatus(int category) {
    if (category < 0 || category >= VacancyCategoryCount)
        return TmxVacancyStatus::mxOccupied;
    return static_cast<TmxVacancyStatus>(category + 1);
}

void LoadMixVacancyDescPctSL(const TProperty& prop, int n, StringList& sl) {
    sl.clear();
    const TmxVacancyPctArr pcts = GetMixVacancyPctArr(prop, n);
    for (int c = 0; c < VacancyCategoryCount; ++c)
        if (!maIsZero(pcts[c]))
            sl.add(stJoinBars({prop.VacancyDescSL.line(c), stDTPct2(pcts[c])}));
}

// All ten slots are examined, including undefined ones, so percents left in a slot without a month
// still mark their category as used. Itemized slots each cost a full pass over the rows.
void LoadUsedMixVacancyDescSL(const TProperty& prop, StringList& sl) {
    sl.clear();
    bool used[VacancyCategoryCount] = {};
    for (int n = 0; n < MixSlotCount; ++n) {
        const TmxVacancyPctArr pcts = GetMixVacancyPctArr(prop, n);
        for (int c = 0; c < VacancyCategoryCount; ++c)
            used[c] = used[c] || !maIsZero(pcts[c]);
    }
    // The list may hold fewer than six descriptions, so its count also limits the loop; a used
    // category without a description is left out.
    for (int c = 0; c < VacancyCategoryCount && c < prop.VacancyDescSL.count(); ++c)
        if (used[c])
            sl.add(prop.VacancyDescSL[c]);
}

// ---------------------------------------------------------------------------
// Rows of either kind

void ClearUnitMixMonthInRows(TProperty& prop, int n) {
    // The two kinds of row have different line formats and are rewritten in place, so the routine
    // has to match the property type or the fields would be read at the wrong positions.
    switch (rowKind(prop)) {
    case RowKind::Commercial: ClearComMixMonth(prop, n); break;
    case RowKind::Residential: ClearResMixMonth(prop, n); break;
    case RowKind::None: break;
    }
}

void ClearUnitMixRows(TProperty& prop, int n) {
    switch (rowKind(prop)) {
    case RowKind::Commercial: ClearComMixRows(prop); break;
    case RowKind::Residential: ClearAllResMixRows(prop, n); break;
    case RowKind::None: break;
    }
}

void CopyUnitMixMonthInRows(TProperty& prop, int a, int b) {
    switch (rowKind(prop)) {
    case RowKind::Commercial: CopyComMixMonth(prop, a, b); break;
    case RowKind::Residential: CopyResMixMonth(prop, a, b); break;
    case RowKind::None: break;
    }
}

// The direction comes from the mode still stored in the property. A monthly 1,000 becomes 12,000;
// if the annual mode had been stored first, the same 1,000 would be divided by 12 instead.
void SwitchUnitMixRowsMonthYear(TProperty& prop) {
    if (PropTypeIsCommercial(prop))
        ConvertComMixRowsMonthlyAnnual(prop);
    else
        ConvertResMixRentsMonthlyAnnual(prop);
}

// ---------------------------------------------------------------------------
// First month

double GetVacancyPctMonth1(const TProperty& prop) {
    return UsesItemizedIncome(prop) ? GetUnitMixTotalVacancyPct(prop, 0) : prop.IR.cfEstVacancyPct;
}

double GetOccupancyPctMonth1(const TProperty& prop) { return 100 - GetVacancyPctMonth1(prop); }

// Fractions of a vacant unit are dropped, which favours occupancy: 10 units at 25 percent give
// 2.5, so 2 are vacant.
int GetVacantUnitsMonth1(const TProperty& prop) {
    return maSafeTrunc(prop.DR.cfNumUnits * GetVacancyPctMonth1(prop) / 100);
}

// Subtracting the already truncated vacant count, rather than applying the occupancy percent,
// makes the two figures add up to a whole unit count. In the example of 10 units, 8 are occupied,
// not 7.
int GetOccupiedUnitsMonth1(const TProperty& prop) {
    return maSafeTrunc(prop.DR.cfNumUnits - GetVacantUnitsMonth1(prop));
}
