/*
 * Converts between a property's unit mix and an array of ten month rows, with a check and a
 * tidying step in between. The functions share no state: edited rows go through the check, then
 * the clean-up, then the write into the property. Neither of the last two repeats the check, so a
 * caller must stop at a non-empty message.
 */
#include "entry/income/single_family_income.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/string_list.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"

#include <algorithm>
#include <set>

namespace {

// Either value alone counts, so a row with a vacancy but no rent still needs a month.
bool rowHasValues(const TSingleFamilyRow& r) { return !maIsZero(r.rent) || !maIsZero(r.vacancyPct); }

}  // namespace

TSingleFamilyRows LoadResMixGrid1Rows(const TProperty& prop) {
    TResMixRow line;
    GetResMixRowFromProp(line, prop, 0);
    TSingleFamilyRows rows;
    for (int i = 0; i < SingleFamilyRowCount; ++i) {
        rows[size_t(i)].month = i == 0 ? 1 : GetUnitMixMonthNumberFromProp(prop, i);
        rows[size_t(i)].rent = line.rmMonthArr[i].rmRent;
        rows[size_t(i)].vacancyPct = GetUnitMixTotalVacancyPct(prop, i);
    }
    return rows;
}

QString CheckResMixGrid1Rows(const TSingleFamilyRows& rows) {
    for (int i = 0; i < SingleFamilyRowCount; ++i) {
        const TSingleFamilyRow& r = rows[size_t(i)];
        if (r.month == 0 && rowHasValues(r))
            return QStringLiteral("Row %1 has no month number.;;Fill in its month or clear the row.").arg(i + 1);
    }
    std::set<int> seen;
    for (const TSingleFamilyRow& r : rows) {
        if (r.month == 0)
            continue;
        if (!seen.insert(r.month).second)
            return QStringLiteral("Month %1 is entered twice.").arg(r.month);
    }
    // A grid without any month passes, since the clean-up then supplies month 1.
    if (!seen.empty() && !seen.count(1))
        return QStringLiteral("There is no row for month 1.;;Add a row for month 1.");
    return {};
}

TSingleFamilyRows CleanUpResMixGrid1Rows(const TSingleFamilyRows& rows) {
    // Blank rows between filled ones close up: months 13, 0, 1 come out as 1, 13, 0.
    std::vector<TSingleFamilyRow> kept;
    for (const TSingleFamilyRow& r : rows)
        if (r.month != 0)
            kept.push_back(r);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const TSingleFamilyRow& a, const TSingleFamilyRow& b) { return a.month < b.month; });
    TSingleFamilyRows out;
    for (size_t i = 0; i < kept.size() && i < out.size(); ++i) {
        out[i].month = kept[i].month;
        // The values as their texts carry them: two decimals for the rent, one for the percent.
        out[i].rent = stFmtStrToDbl(stDblToStrCommas2BlankZero(kept[i].rent));
        out[i].vacancyPct = stFmtStrToDbl(stDblToStrCommas1BlankZero(kept[i].vacancyPct));
    }
    // With an empty grid nothing was kept, so the first slot gets its month here.
    if (out[0].month != 1)
        out[0].month = 1;
    return out;
}

void MoveResMixGrid1RowsToProperty(const TSingleFamilyRows& rows, TProperty& prop) {
    prop.UnitMixRowSL.clear();
    TResMixRow line;
    ClearResMixRow(line);
    for (int i = 0; i < SingleFamilyRowCount; ++i) {
        const TSingleFamilyRow& r = rows[size_t(i)];
        // Blank rows are written too, as month 0, so that a slot no longer used does not keep its
        // old month.
        PutUnitMixMonthNumberInProp(prop, i, r.month);
        PutUnitMixTotalVacancyPct(prop, i, r.vacancyPct);
        line.rmMonthArr[i].rmRent = r.rent;
        line.rmMonthArr[i].rmStatus = TmxVacancyStatus::mxOccupied;
    }
    prop.UnitMixRowSL.add(ResMixRowToStr(line));
    InvalidateMixCalcGSI(prop);
}
