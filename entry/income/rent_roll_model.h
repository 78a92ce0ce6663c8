#pragma once
// The rent roll editor without its widgets: the month slots shown as tabs
// (add, edit, delete), clearing a row or the whole rent roll, the commit
// totals, the monthly/annual switch, the vacancy column of the shown month
// and the dialog's changed mark. The editor keeps the grids and moves them to
// and from the property; everything it decides goes through here.
//
// The model edits the property it is given in place. Questions and notices go
// to the message service; the number dialogs to entryServices().editOneString.
//
// Slot 0 is always month 1. A later slot is in use (its tab shown) while its
// month number is not 0; months are added after the last slot in use and only
// the last one is deleted, so the slots in use form a run from slot 0.

#include "model/property_enums.h"
#include "model/unit_mix_slot.h"

#include <QString>
#include <QStringList>

class TProperty;

inline constexpr int RentRollMonthTabs = 10;

// 1 for slot 0, else the slot's whole month number; an index outside 0..9 is
// reported ("MonthNumFromMonthIndex, TabIndex = %d") and gives 0.
int MonthNumFromMonthIndex(const TProperty& prop, int index);

// The six vacancy percents of a month in the vacancy grid: their sum to one
// decimal, and the occupied percent 100 less that sum.
double SumVacGridPcts(const TmxVacancyPctArr& pcts);
double GetVacGridOccupiedPct(const TmxVacancyPctArr& pcts);
// A vacancy-category name as it is stored: "???" for a blank one.
QString VacancyNameToStore(const QString& name);

class RentRollModel {
public:
    explicit RentRollModel(TProperty& prop);

    TProperty& prop() const { return *m_prop; }

    // --- the shown month ------------------------------------------------------
    int activeIndex() const { return m_activeIndex; }
    int activeMonth() const { return m_activeMonth; }
    // Shows the slot: its index and its month number from the property.
    void setActiveIndex(int index);
    // An accepted new number of the shown month (stored by the next save).
    void setActiveMonthNumber(int month) { m_activeMonth = month; }
    // The highest slot in use (0 when only month 1 is) and its month number.
    int lastMonthIndex() const;
    int lastMonthNumber() const;
    bool monthTabVisible(int index) const;
    // "Month %d" with the stored month number of the slot.
    QString monthTabCaption(int index) const;
    // "Rent Roll at Month %d" for the shown slot.
    QString rentRollCaption() const;
    // The texts of the Edit and Delete buttons; both hidden while only month 1 is in use.
    bool monthButtonsShown() const { return lastMonthIndex() > 0; }
    QString editMonthButtonText() const;
    QString deleteMonthButtonText() const;

    // --- the changed mark -----------------------------------------------------
    bool changed() const { return m_changed; }
    void SetEdIncDataChanged() { m_changed = true; }
    void clearChanged() { m_changed = false; }

    // --- months (the caller saves the shown month first) ---------------------
    // Add a Month: the limit of ten tabs, then the number dialog; a refused or
    // cancelled answer is told and gives False. On True, month is the number.
    bool AskNewMonthNumber(int& month) const;
    // The new month after the last one in use: every row's values of the slot
    // before are copied to it, the slot gets the number and the estimated
    // percents of the slot before; it becomes the shown month.
    void AddRentRollMonth(int month);
    // Edit Month: the number dialog on the shown month with its bounds; True
    // with the accepted number.
    bool AskEditMonthNumber(int& month) const;
    // The two questions before deleting the last month.
    bool AskDeleteLastMonth() const;
    // The last month in use and its values in every row cleared; month 1 shown.
    void DeleteLastRentRollMonth();

    // --- clearing -------------------------------------------------------------
    enum class ClearChoice { Row, All, Cancel };
    ClearChoice AskClearRentRoll() const;
    // The row number dialog: True with a row from 1 to RentRollGridRows.
    bool AskRowToClear(int& row) const;
    // Line row - 1 of the rows, when it exists, becomes empty: the row is
    // blank in every month until the next save drops it.
    void ClearRentRollRow(int row);
    // The two delete questions for the whole rent roll.
    bool AskClearEntireRentRoll() const;
    // No rows, all ten slots zeroed with slot 0 at month 1, the escalator
    // beyond the last month 0; the category names stay. Month 1 shown.
    void ClearRentRoll();

    // --- commits ----------------------------------------------------------------
    // After the shown month was saved: the income cache invalidated, the unit
    // count and the square feet of the record from the rows.
    void CommitTotals();
    // Every stored amount into the other mode (x 12 to annual, / 12 to monthly),
    // then the new mode stored. Nothing when the mode is already the property's.
    void SwitchRentRollMonthYear(TcfUseMonthYear mode);

    // --- vacancy of the shown month ---------------------------------------------
    bool shownMonthEstimated() const;
    // The six percents the vacancy grid shows: stored ones for estimated
    // vacancy, else those computed from the rows.
    TmxVacancyPctArr vacancyPctsToShow() const;
    QStringList vacancyNames() const;
    // The vacancy grid into the shown slot (after its rows): the names (blank
    // ones as "???"), the mode, the percents (for itemized vacancy those
    // computed from the stored rows) and the total (the stored percents' sum
    // for itemized vacancy, the grid's rounded sum for estimated).
    void SaveVacancy(const QStringList& names, const TmxVacancyPctArr& pcts, bool estimated);
    // Stores the shown month's number in its slot.
    void SaveActiveMonthNumber();

private:
    // The number dialog ("Month Number"); False on Cancel or a blank answer.
    bool askMonthNumber(const QString& initial, int& month) const;

    TProperty* m_prop;
    int m_activeIndex = 0;
    int m_activeMonth = 1;
    bool m_changed = false;
};
