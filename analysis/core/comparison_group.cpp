/*
 * Keeps a small group of comparable properties and calculates their figures for one year.
 * AddPropsToGroup passes each id through ValidatePropForGroup, which either lets it into the next
 * slot or notes the refusal for GroupRefusalShows to word. Adding stores only ids; the records are
 * filled by the load method, which runs LoadGroupPropRec slot by slot. Counting, adding and
 * loading all rely on the used slots being contiguous from 1. The first property accepted fixes
 * the analysis type and dollar rounding that later ones must match.
 */
#include "analysis/core/comparison_group.h"

#include "common/math/numeric.h"
#include "common/reset_list.h"
#include "database/db_row.h"
#include "database/prop_read.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/rep_reserves_data.h"
#include "model/result_arrays.h"

#include <cmath>
#include <exception>
#include <memory>

namespace {

// Text of blanks only becomes an empty string; other text keeps its outer spaces.
QString blankIfBlank(const QString& s) { return s.trimmed().isEmpty() ? QString() : s; }

}  // namespace

TGroupControls GroupControlsFor(int count, bool includeSummary) {
    TGroupControls c;
    c.spinEnabled = count > 0;
    c.clearEnabled = count > 0;
    c.helpVisible = count == 0;
    c.printEnabled = count > 1;
    // With the summary included, adding stops one property earlier: at a count of 4 it is
    // disabled, while without the summary a fifth is still allowed.
    c.addEnabled = includeSummary ? count < 4 : count < kGroupMaxProps;
    return c;
}

int GroupMaxYearForTerm(double maxMtgTermYears) {
    const int years = static_cast<int>(maSafeTrunc(maxMtgTermYears));
    // A term of 0.5 truncates to 0 and so falls back to 30, while 15.5 gives 15.
    return years > 0 ? years : 30;
}

int GroupTimerYear(double value) {
    // The clamp comes before the truncation, so the cast only sees values within the projection:
    // 0.4 becomes 1 and 41.7 becomes 41.
    if (value > kGroupLastYear)
        value = kGroupLastYear;
    else if (value < kGroupFirstYear)
        value = kGroupFirstYear;
    return static_cast<int>(maSafeTrunc(value));
}

int ComparisonGroup::GetGroupPropCount() const {
    int n = 0;
    for (int i = 1; i <= kGroupMaxProps; ++i)
        if (GroupSlotIDs[i] != 0)
            ++n;
    return n;
}

int ComparisonGroup::GetGroupCopyDescCount() const {
    int n = 0;
    for (int i = 1; i <= kGroupMaxProps; ++i)
        if (!GroupSlotRecs[i].prCloneDesc.trimmed().isEmpty())
            ++n;
    return n;
}

// An id of 0 matches any empty slot, so callers must rule out 0 first, as ValidatePropForGroup and
// HoldsAnyOf do.
bool ComparisonGroup::IsPropInGroup(qint64 id) const {
    for (int i = 1; i <= kGroupMaxProps; ++i)
        if (GroupSlotIDs[i] == id)
            return true;
    return false;
}

void ComparisonGroup::ClearRecs() {
    for (TprPropRec& r : GroupSlotRecs)
        r = TprPropRec();
}

// The first property's type and rounding are left as they were: with a count of 0 the next
// validation overwrites them before they are compared.
void ComparisonGroup::ClearGroupData() {
    GroupSlotIDs.fill(0);
    ClearRecs();
}

// Not a pure test: with a count of 0 it also records the property's type and rounding as the
// group's. A property is listed under the first test it fails only; an id of 0 or a row that can't
// be opened or found is refused without an entry.
bool ComparisonGroup::ValidatePropForGroup(SqliteDb& db, int count, qint64 id, TGroupRefusals& refusals) {
    if (id == 0)
        return false;
    DbRow row;
    if (!row.open(db, QStringLiteral("prTbl1"),
                  {QStringLiteral("pr1ID"), QStringLiteral("Address"), QStringLiteral("PropDesc"),
                   QStringLiteral("CloneDesc"), QStringLiteral("AnalysisType"), QStringLiteral("RoundDollars")}))
        return false;
    if (!dbLocateID(row, QStringLiteral("pr1ID"), id))
        return false;
    const QString address = row.asStr(QStringLiteral("Address"));
    const QString desc = blankIfBlank(row.asStr(QStringLiteral("PropDesc")));
    const QString copy = blankIfBlank(row.asStr(QStringLiteral("CloneDesc")));
    const auto analType = static_cast<TcfAnalType>(row.asInt(QStringLiteral("AnalysisType")));
    const bool rounding = row.asBool(QStringLiteral("RoundDollars"));
    const QString addressText = QStringLiteral("Address: ") + address;
    const QString descText = QStringLiteral("Description: ") + desc;
    if (IsPropInGroup(id)) {
        // The arguments are filled in by one multi-argument call, so a "%1" typed in an address or
        // description is not taken for a placeholder.
        refusals.alreadyIn.add(QStringLiteral("%1 %2 %3").arg(addressText, descText, QStringLiteral("Copy: ") + copy));
        return false;
    }
    if (count == 0)
        FGroupCol1AnalType = analType;
    else if (analType != FGroupCol1AnalType) {
        refusals.analType.add(QStringLiteral("%1 %2").arg(addressText, descText));
        return false;
    }
    if (count == 0)
        FGroupCol1DollarRoundingType = rounding;
    else if (rounding != FGroupCol1DollarRoundingType) {
        refusals.rounding.add(QStringLiteral("%1 %2").arg(addressText, descText));
        return false;
    }
    return true;
}

bool ComparisonGroup::AddPropsToGroup(SqliteDb& db, const QList<qint64>& ids, TGroupRefusals& refusals) {
    bool added = false;
    for (qint64 id : ids) {
        // Recounted for each id because an accepted one moves the next free slot. With four slots
        // used and three new ids, a valid first id takes slot 5, and the second sets limitReached
        // and ends the loop without being validated.
        const int count = GetGroupPropCount();
        if (count >= kGroupMaxProps) {
            refusals.limitReached = true;
            break;
        }
        if (ValidatePropForGroup(db, count, id, refusals)) {
            GroupSlotIDs[count + 1] = id;
            added = true;
        }
    }
    return added;
}

bool ComparisonGroup::HoldsAnyOf(const QList<qint64>& ids) const {
    for (qint64 id : ids)
        if (id != 0 && IsPropInGroup(id))
            return true;
    return false;
}

bool LoadGroupPropRec(const TProperty& source, int year, TprPropRec& rec) {
    // A private copy with its own arrays: the calculation runs under the
    // property's own dollar rounding, and the global one is put back after.
    auto prop = std::make_unique<TProperty>(source);
    // The scope follows the copy because it needs that property's own option. Everything ao points
    // to is declared before ao and therefore outlives it.
    RoundDollarsScope rounding(prop->DR.cfRoundDollars);
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
    TRepReserves holder(&prop->RRD);
    TAllObj ao(prop.get(), ar.get(), yar.get(), &holder, nullptr, nullptr);
    return FillPropRec(ao, year, rec);
}

bool ComparisonGroup::LoadVGApodRecArrForYearWithValidatedProperties(SqliteDb* db, int year, qint64 currentID,
                                                                     const TProperty* current,
                                                                     const TGroupLoadProgress& progress) {
    const int count = GetGroupPropCount();
    if (count == 0)
        return true;
    // Kept so that a stopped run can put back the old figures; the records are cleared up front so
    // that a failed slot shows none from an earlier year.
    const auto before = GroupSlotRecs;
    ClearRecs();
    if (progress.begin)
        progress.begin(QStringLiteral("Loading Properties"), count);
    for (int i = 1; i <= count; ++i) {
        const qint64 id = GroupSlotIDs[i];
        TprPropRec rec;
        bool ok = false;
        QString address;
        // An exception is confined to its slot: it counts as a failure and the loop goes on with
        // the next property.
        try {
            TProperty prop;
            if (current && id == currentID) {
                prop = *current;
                ok = true;
            } else if (db) {
                // The read sets the global rounding to the property's: put it back.
                RoundDollarsScope keep(stRoundDollars);
                ok = GetPropFromDB(prop, *db, id);
            }
            if (ok) {
                address = prop.DR.cfAddress;
                ok = LoadGroupPropRec(prop, year, rec);
            }
        } catch (const std::exception&) {
            ok = false;
        } catch (...) {
            ok = false;
        }
        // The step is reported for failed slots too, so progress still reaches count; if the read
        // failed, the address is empty.
        if (progress.step)
            progress.step(QStringLiteral("Loading ") + address);
        if (ok)
            GroupSlotRecs[i] = rec;
        else if (progress.failed)
            progress.failed(QStringLiteral("LoadVGApodRecArrForYearWithValidatedProperties"));
        // A stop is not asked for after the last slot, since by then the run is complete and its
        // records are kept.
        if (i < count && progress.stopRequested && progress.stopRequested()) {
            GroupSlotRecs = before;
            if (progress.end)
                progress.end();
            return false;
        }
    }
    if (progress.end)
        progress.end();
    return true;
}

// limitReached produces no entry here, so the caller has to check that flag itself.
QList<TGroupRefusalShow> GroupRefusalShows(const TGroupRefusals& r) {
    QList<TGroupRefusalShow> out;
    if (!r.alreadyIn.isEmpty())
        out.append({QStringLiteral("These properties were already in the grid."), r.alreadyIn});
    if (!r.analType.isEmpty()) {
        StringList lines{QStringLiteral("Because the properties below have a different Analysis Type"),
                         QStringLiteral("than the first property in the group, they were ignored."), QString()};
        for (const QString& l : r.analType)
            lines.add(l);
        out.append({QStringLiteral("Different Analysis Type"), lines});
    }
    if (!r.rounding.isEmpty()) {
        StringList lines{QStringLiteral("Because the properties below have a different Dollar Rounding"),
                         QStringLiteral("than the first property in the group, they were ignored."), QString()};
        for (const QString& l : r.rounding)
            lines.add(l);
        out.append({QStringLiteral("Different Dollar Rounding "), lines});
    }
    return out;
}

namespace {
ComparisonGroup g_group;
// Assigning in place keeps references from comparisonGroup() valid, and unlike ClearGroupData it
// also restores the default type and rounding.
void resetGroup() { g_group = ComparisonGroup(); }
const ResetRegistration kResets{"comparisonGroup", resetGroup};
}  // namespace

ComparisonGroup& comparisonGroup() { return g_group; }
