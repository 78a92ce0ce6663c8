/*
 * Applies the rent roll editor's commands to a property and refuses month numbers that would break
 * the rising order of its slots. Each Ask method only puts questions and checks the answer,
 * leaving the property alone; the method that follows it makes the change without asking again.
 * The shown slot and a working copy of its month number are kept here, while rows, slots and
 * percents are read from the property at each call. Callers save the shown month's rows before
 * totals, itemized vacancy or a new month are taken from them.
 */
#include "entry/income/rent_roll_model.h"

#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "entry/entry_services.h"
#include "entry/page_movers.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/ui/rent_roll_grids.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"

int MonthNumFromMonthIndex(const TProperty& prop, int index) {
    if (index < 0 || index >= RentRollMonthTabs) {
        viErrorMsg(QStringLiteral("MonthNumFromMonthIndex, TabIndex = %1").arg(index));
        return 0;
    }
    // Slot 0 answers 1 whatever number is stored in it.
    if (index == 0)
        return 1;
    return GetUnitMixMonthNumberFromProp(prop, index);
}

double SumVacGridPcts(const TmxVacancyPctArr& pcts) {
    double sum = 0;
    for (int k = 0; k < VacancyCategoryCount; ++k)
        sum += pcts[k];
    // Rounded once, after adding: 3.04 and 2.04 give 5.08 and so 5.1, where rounding each first
    // would give 5.0.
    return maRoundTo1(sum);
}

double GetVacGridOccupiedPct(const TmxVacancyPctArr& pcts) { return 100 - SumVacGridPcts(pcts); }

QString VacancyNameToStore(const QString& name) { return stBlank(name) ? QStringLiteral("???") : name; }

RentRollModel::RentRollModel(TProperty& prop) : m_prop(&prop) {}

void RentRollModel::setActiveIndex(int index) {
    m_activeIndex = index;
    // Takes the number from the slot again, so an accepted number that wasn't saved yet is lost
    // here.
    m_activeMonth = MonthNumFromMonthIndex(*m_prop, index);
}

int RentRollModel::lastMonthIndex() const {
    // Searches down from the last tab and stops at the first slot in use: months 1, 13 and 25 in
    // slots 0 to 2 give 2.
    for (int i = RentRollMonthTabs - 1; i >= 1; --i)
        if (monthTabVisible(i))
            return i;
    return 0;
}

int RentRollModel::lastMonthNumber() const { return MonthNumFromMonthIndex(*m_prop, lastMonthIndex()); }

bool RentRollModel::monthTabVisible(int index) const {
    return index == 0 || MonthNumFromMonthIndex(*m_prop, index) != 0;
}

QString RentRollModel::monthTabCaption(int index) const {
    return QStringLiteral("Month %1").arg(MonthNumFromMonthIndex(*m_prop, index));
}

QString RentRollModel::rentRollCaption() const {
    return QStringLiteral("Rent Roll at Month %1").arg(MonthNumFromMonthIndex(*m_prop, m_activeIndex));
}

QString RentRollModel::editMonthButtonText() const {
    // Shows the working number, while rentRollCaption reads the slot; after an accepted edit the
    // two differ until the number is saved.
    return QStringLiteral("   Edit %1").arg(QStringLiteral("Month ") + QString::number(m_activeMonth));
}

QString RentRollModel::deleteMonthButtonText() const {
    return QStringLiteral("   Delete %1").arg(QStringLiteral("Month ") + QString::number(lastMonthNumber()));
}

// ---------------------------------------------------------------------------
// Months

bool RentRollModel::askMonthNumber(const QString& initial, int& month) const {
    QString answer = initial;
    if (!entryServices().editOneString(QStringLiteral("Month Number"), QStringLiteral("Month Number"), answer, 8,
                                       edIntNb))
        return false;
    // Tested before the conversion, so that a blank answer gets its own message and never reaches
    // stStrToInt. The caller's month is written only once every check has passed.
    if (stBlank(answer)) {
        viInfo(QStringLiteral("Month can't be blank"));
        return false;
    }
    if (const QString refused = BoxRangeMessage(QStringLiteral("RentRollMonthNumber"), answer, edIntNb);
        !refused.isEmpty()) {
        viInfo(refused);
        return false;
    }
    month = stStrToInt(answer);
    return true;
}

bool RentRollModel::AskNewMonthNumber(int& month) const {
    // Ten tabs have the indexes 0 to 9, so a last index of 9 means full. This comes before the
    // dialog, so no number is asked for that has no slot to go to.
    if (lastMonthIndex() >= RentRollMonthTabs - 1) {
        viInfo(QStringLiteral("You are limited to %1 tabs.").arg(RentRollMonthTabs));
        return false;
    }
    int typed = 0;
    if (!askMonthNumber(QString(), typed))
        return false;
    const int highest = GetUnitMixHighestMonthNumber(*m_prop);
    // Keeps the numbers rising from slot to slot: with 25 as the highest, 25 is refused and 26
    // accepted.
    if (typed <= highest) {
        viInfo(QStringLiteral("Month must be greater than ") + QString::number(highest));
        return false;
    }
    month = typed;
    return true;
}

void RentRollModel::AddRentRollMonth(int month) {
    // The number isn't checked again here: it must come from AskNewMonthNumber. A 0 would leave
    // slot k counted as unused, although rows were copied into it.
    const int k = lastMonthIndex() + 1;
    if (k >= RentRollMonthTabs)
        return;
    CopyUnitMixMonthInRows(*m_prop, k - 1, k);
    // The new slot: its number and the estimated percents of the slot before.
    PutUnitMixMonthNumberInProp(*m_prop, k, month);
    PutUnitMixEstVacancyPctArr(*m_prop, k, GetUnitMixEstVacancyPctArr(*m_prop, k - 1));
    m_activeIndex = k;
    m_activeMonth = month;
}

bool RentRollModel::AskEditMonthNumber(int& month) const {
    if (m_activeIndex == 0) {
        viInfo(QStringLiteral("You can't edit Month 1"));
        return false;
    }
    int typed = 0;
    if (!askMonthNumber(QString::number(m_activeMonth), typed))
        return false;
    // The last month can only be moved later: at month 25 it takes 26 or more, even if the slot
    // before holds 13.
    if (m_activeIndex == lastMonthIndex()) {
        if (typed <= m_activeMonth) {
            viInfo(QStringLiteral("Month must be greater than %1").arg(m_activeMonth));
            return false;
        }
    } else {
        // A month in the middle stays strictly between its neighbours: with 1, 13 and 25, the 13
        // may become 2 to 24. Typing the same number again is accepted.
        const int before = MonthNumFromMonthIndex(*m_prop, m_activeIndex - 1);
        const int after = MonthNumFromMonthIndex(*m_prop, m_activeIndex + 1);
        if (typed <= before || typed >= after) {
            viInfo(QStringLiteral("Month must be greater than %1 and less than %2").arg(before).arg(after));
            return false;
        }
    }
    month = typed;
    return true;
}

bool RentRollModel::AskDeleteLastMonth() const {
    const QString n = QStringLiteral("Month ") + QString::number(lastMonthNumber());
    if (!viYesNo(QStringLiteral("Delete month %1").arg(n)))
        return false;
    return viYesNo(QStringLiteral("Delete month %1 and it's data").arg(n));
}

void RentRollModel::DeleteLastRentRollMonth() {
    // Kept in a local because clearing the slot lowers lastMonthIndex(), and the rows must be
    // cleared at the same slot.
    const int last = lastMonthIndex();
    if (last > 0) {
        ClearUnitMixMonth(*m_prop, last);
        ClearUnitMixMonthInRows(*m_prop, last);
    }
    setActiveIndex(0);
}

// ---------------------------------------------------------------------------
// Clearing

RentRollModel::ClearChoice RentRollModel::AskClearRentRoll() const {
    const int answer =
        viAskDlg(QStringLiteral("Clear Rent Roll"), QStringLiteral("Clear a row or the entire grid?"),
                 {QStringLiteral("Clear a row"), QStringLiteral("Clear the entire grid"), QStringLiteral("&Cancel")}, 3,
                 TviBeep::viNotBeep);
    switch (answer) {
    case 1:
        return ClearChoice::Row;
    case 2:
        return ClearChoice::All;
    // The third button and any answer other than 1 or 2 change nothing.
    default:
        return ClearChoice::Cancel;
    }
}

bool RentRollModel::AskRowToClear(int& row) const {
    QString answer;
    if (!entryServices().editOneString(QStringLiteral("Clear Row"), QStringLiteral("Row Number to Clear"), answer, 3,
                                       edIntNb))
        return false;
    // A blank answer counts as Cancel here and gets no message, unlike in the month number dialog.
    if (stBlank(answer))
        return false;
    const int typed = stStrToInt(answer);
    if (typed < 1 || typed > RentRollGridRows) {
        // A row the grid doesn't have: told with the range message.
        viInfo(BoxRangeText(answer, typed, TBoxRange{1, double(RentRollGridRows)},
                            [](double bound) { return QString::number(bound, 'f', 0); }));
        return false;
    }
    row = typed;
    return true;
}

void RentRollModel::ClearRentRollRow(int row) {
    const int i = row - 1;
    if (i >= 0 && i < m_prop->UnitMixRowSL.count())
        m_prop->UnitMixRowSL.setLine(i, QString());
}

bool RentRollModel::AskClearEntireRentRoll() const {
    return viAskDeleteTwice(QStringLiteral("all the data in the Rent Roll"));
}

void RentRollModel::ClearRentRoll() {
    m_prop->UnitMixRowSL.clear();
    for (int n = 0; n < MixSlotCount; ++n)
        m_prop->IR.cfUnitMixMonthDataArr[n] = TUnitMixMonthDataRec{};
    // Must follow the loop, which has just reset slot 0 along with the others.
    m_prop->IR.cfUnitMixMonthDataArr[0].mxMonthNum = 1;
    ClearUnitMixRows(*m_prop, 0);
    m_prop->IR.cfUnitMixHighestMonthNumGsiEscalator = 0;
    setActiveIndex(0);
}

// ---------------------------------------------------------------------------
// Commits

void RentRollModel::CommitTotals() {
    InvalidateMixCalcGSI(*m_prop);
    // Both totals are counted from the stored rows, so grid edits that weren't saved yet would be
    // left out.
    m_prop->DR.cfNumUnits = GetUnitMixUnitCount(*m_prop);
    m_prop->DR.cfSqFt = GetUnitMixTotalSqFt(*m_prop);
}

void RentRollModel::SwitchRentRollMonthYear(TcfUseMonthYear mode) {
    // Without this return, picking the mode already in use would convert the amounts again: a
    // monthly rent of 1,000 would become 12,000 and still be marked monthly.
    if (mode == GetIncMonthYearFromProp(*m_prop))
        return;
    // The rows go first: this call is given no mode, so the property must still hold the old one
    // to tell the direction.
    SwitchUnitMixRowsMonthYear(*m_prop);
    PutIncMonthYearInProp(*m_prop, mode);
    InvalidateMixCalcGSI(*m_prop);
}

// ---------------------------------------------------------------------------
// Vacancy

bool RentRollModel::shownMonthEstimated() const { return UnitMixMonthUsesEstVacancy(*m_prop, m_activeIndex); }

TmxVacancyPctArr RentRollModel::vacancyPctsToShow() const {
    return shownMonthEstimated() ? GetUnitMixEstVacancyPctArr(*m_prop, m_activeIndex)
                                 : CalcUnitMixItmVacancyPctArr(*m_prop, m_activeIndex);
}

QStringList RentRollModel::vacancyNames() const {
    QStringList names;
    for (int k = 0; k < VacancyCategoryCount; ++k)
        names.append(MixVacancyStatusToStr(VacancyIndexToMixStatus(k), m_prop->VacancyDescSL));
    return names;
}

void RentRollModel::SaveVacancy(const QStringList& names, const TmxVacancyPctArr& pcts, bool estimated) {
    const int n = m_activeIndex;
    PutUnitMixVacancyEstItm(*m_prop, n, GetMixVacancyEstItmFromRB(estimated));
    // The list is rebuilt with one name for each category in index order, since position k stands
    // for category k. It belongs to the whole property, so a name changed in one month changes in
    // all of them.
    m_prop->VacancyDescSL.clear();
    for (int k = 0; k < VacancyCategoryCount; ++k)
        m_prop->VacancyDescSL.add(VacancyNameToStore(k < names.size() ? names[k] : QString()));
    // Itemized percents follow the rows just stored, not the grid, which may
    // still show those of the rows before the last edit.
    const TmxVacancyPctArr stored = estimated ? pcts : CalcUnitMixItmVacancyPctArr(*m_prop, n);
    // Both modes write to the same place, so saving an itemized month replaces its estimated
    // percents, and a later switch to estimated starts from these.
    for (int k = 0; k < VacancyCategoryCount; ++k)
        PutUnitMixEstVacancyPct(*m_prop, n, k, stored[k]);
    // Must come after the loop: the itemized total adds up the percents just stored.
    PutUnitMixTotalVacancyPct(*m_prop, n, estimated ? SumVacGridPcts(pcts) : SumUnitMixEstVacancyPct(*m_prop, n));
}

// Until this runs, tab captions still show the old number after an edit.
void RentRollModel::SaveActiveMonthNumber() { PutUnitMixMonthNumberInProp(*m_prop, m_activeIndex, m_activeMonth); }
