#pragma once
// The comparison group of the Compare page: up to five properties, each in a
// slot (1 to 5, filled from 1 without gaps), with that property's figures for
// the year shown. Headless: the rules for adding, the refusal lists, the
// state of the page's controls and the loading of the yearly figures; the
// page (compare_page.h) shows the messages and the grid.
//
// Loading never touches the main window's current property: every slot's
// property is read by its id into a private property and bundle and
// calculated there; the slot of the current property copies it from memory
// (unsaved edits included).

#include "analysis/core/prop_rec.h"
#include "common/text/string_list.h"
#include "model/property_enums.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class SqliteDb;
class TProperty;

inline constexpr int kGroupMaxProps = 5;
// The year box's range for the timer: the projection's years.
inline constexpr int kGroupFirstYear = 1;
inline constexpr int kGroupLastYear = 41;

// The lists that one Add gathers, shown after the loop.
struct TGroupRefusals {
    StringList alreadyIn;     // "Address: … Description: … Copy: …"
    StringList analType;      // "Address: … Description: …"
    StringList rounding;      // "Address: … Description: …"
    bool limitReached = false;  // "You have reached the limit of 5 properties." was due
};

// The enabled and visible states of the page's controls for a count.
struct TGroupControls {
    bool spinEnabled = false;
    bool clearEnabled = false;
    bool helpVisible = true;
    bool printEnabled = false;
    bool addEnabled = true;
    bool operator==(const TGroupControls&) const = default;
};
TGroupControls GroupControlsFor(int count, bool includeSummary);

// The year box: 1 .. the longer loan term in whole years (30 without terms).
int GroupMaxYearForTerm(double maxMtgTermYears);
// The timer's clamp: 1 .. 41.
int GroupTimerYear(double value);

// How one load run reports: begin (text, maximum), a step (text), the end,
// and a slot that failed ("Exception: LoadVGApodRecArrForYearWithValidatedProperties");
// stopRequested, asked after each step, true when the user cancelled the run.
struct TGroupLoadProgress {
    std::function<void(const QString&, int)> begin;
    std::function<void(const QString&)> step;
    std::function<void()> end;
    std::function<void(const QString&)> failed;
    std::function<bool()> stopRequested;
};

class ComparisonGroup {
public:
    // Slots 1..5 (index 0 unused); 0 marks an empty slot.
    std::array<qint64, kGroupMaxProps + 1> GroupSlotIDs{};
    std::array<TprPropRec, kGroupMaxProps + 1> GroupSlotRecs{};
    // The analysis type and dollar rounding of the property added first.
    TcfAnalType FGroupCol1AnalType = TcfAnalType::cfPurchase;
    bool FGroupCol1DollarRoundingType = true;

    int GetGroupPropCount() const;
    int GetGroupCopyDescCount() const;
    bool IsPropInGroup(qint64 id) const;
    // Every slot id 0, every record empty.
    void ClearGroupData();
    void ClearRecs();

    // The tests a property must pass, in their order, on its row of prTbl1.
    bool ValidatePropForGroup(SqliteDb& db, int count, qint64 id, TGroupRefusals& refusals);
    // The ids in list order; stops at five (limitReached). True when one was added.
    bool AddPropsToGroup(SqliteDb& db, const QList<qint64>& ids, TGroupRefusals& refusals);
    // True when any of the ids is in a slot (the whole group is then to be cleared).
    bool HoldsAnyOf(const QList<qint64>& ids) const;

    // Fills the records for the year: each slot's property read by its id
    // (the one with currentID copied from current when given), calculated on
    // a private bundle. A slot that fails stays empty. Nothing of the
    // caller's property or of the global rounding changes. A run the user
    // stops gives false and leaves every record as it was before the run.
    bool LoadVGApodRecArrForYearWithValidatedProperties(SqliteDb* db, int year, qint64 currentID,
                                                        const TProperty* current, const TGroupLoadProgress& progress);
};

// Reads one property into rec for the year on a private bundle (true when filled).
bool LoadGroupPropRec(const TProperty& prop, int year, TprPropRec& rec);

// The refusal lists as the page shows them: caption and lines, in their order.
struct TGroupRefusalShow {
    QString caption;
    StringList lines;
};
QList<TGroupRefusalShow> GroupRefusalShows(const TGroupRefusals& r);

// The program's one group (emptied by the reset list).
ComparisonGroup& comparisonGroup();
