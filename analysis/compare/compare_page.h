#pragma once
// The Compare page on the main window's xCompareTab: the buttons Add, Print
// and Clear, "Show Full Address ", the help panel, and the window's year box,
// "Without Summary" box, grid object and timer. It keeps the group
// (comparison_group.h) and shows its table (comparison_table.h) on the grid.
//
// The window is reached only through TComparePageHost (built in app/); an
// empty member does nothing (or gives no property, no database).

#include "analysis/core/comparison_table.h"

#include <QCheckBox>
#include <QObject>
#include <QPointer>
#include <QSpinBox>
#include <QTimer>

#include <functional>

class GridObj;
class QLabel;
class QPushButton;
class QWidget;
class SqliteDb;
class StringList;
class TProperty;

// The written-help topic of the Compare page (its Help button and heading).
inline constexpr int CompareHelpTopic = 1421;

struct TComparePageHost {
    std::function<SqliteDb*()> db;
    // The window's current property (unsaved edits included) and its id.
    std::function<const TProperty*()> currentProp;
    // The ids of the properties selected in the property list, in list order.
    std::function<QList<qint64>()> selectedIDs;
    // True (after its message) when no property is selected.
    std::function<bool()> noPropSelected;
    std::function<void()> refreshMainForm;
    // The frame's summary choice (GetGrIncludeSummaryFromCB).
    std::function<bool()> includeSummary;
    // Saves a changed property first; false when the save failed (nothing else then).
    std::function<bool()> saveChangesBeforeAction;
    // The window's comparison print command.
    std::function<void()> printComparison;
    std::function<bool()> ignoreControlChange;
};

class ComparePage : public QObject {
    Q_OBJECT
public:
    ComparePage(QWidget* tab, QSpinBox* spin, QCheckBox* summaryCB, GridObj* grid, QTimer* timer,
                TComparePageHost host);

    void SetGroupControls(int count);
    void ClearGroup(bool includeSummary);
    // Loads every slot for the year and rebuilds the grid; a call while one runs does nothing.
    // False when the user stopped the load (the group's figures and the grid stay as they were).
    bool ShowGroupGrid(int year, qint64 currentID, bool includeSummary);
    void HandleGroupAddClick(bool includeSummary);
    void HandleGroupSpinboxChange();
    void RefreshGroupGridForSpinYear();
    void HandleGroupShowFullAddressChange() { RefreshGroupGridForSpinYear(); }
    void ClearGroupIfPropsDeleted(const StringList& deleted);
    // The Clear button: asks "Clear the comparison grid?".
    void ClearGroupClick();
    // The Add button: saves a changed property first.
    void AddClick();
    void PrintClick();

    const ComparisonTable& table() const { return m_table; }
    int spinYear() const;
    void setSpinYear(int year);
    qint64 currentID() const;
    bool includeSummary() const;

    QPushButton* addBtn() const { return m_add; }
    QPushButton* printBtn() const { return m_print; }
    QPushButton* clearBtn() const { return m_clear; }
    QCheckBox* fullAddressCB() const { return m_fullAddress; }
    QPushButton* helpBtn() const { return m_helpBtn; }
    QWidget* helpPanel() const { return m_help; }
    QSpinBox* spinBox() const { return m_spin; }
    QTimer* timer() const { return m_timer; }

private:
    void AddPropsToGroupAndShow(bool includeSummary);
    void BuildGroupGridColumns();
    void FillGroupGrid();

    QPointer<QSpinBox> m_spin;
    QPointer<QCheckBox> m_summaryCB;
    GridObj* m_grid = nullptr;  // the window's, alive as long as the page
    QPointer<QTimer> m_timer;
    TComparePageHost m_host;
    QPushButton* m_add = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_helpBtn = nullptr;
    QCheckBox* m_fullAddress = nullptr;
    QWidget* m_help = nullptr;
    QLabel* m_summaryNote = nullptr;  // which "Group of N" rows are totals, which averages
    ComparisonTable m_table;
    bool m_showing = false;
    bool FSpinboxChanging = false;
};
