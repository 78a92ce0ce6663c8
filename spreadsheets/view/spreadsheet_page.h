#pragma once
// The Spreadsheets page: over the annual/monthly choice and the eight section
// tabs of a window (the main window's, or SpreadsheetPageWidget's own), the one
// grid that moves onto the panel of the section shown.
//
// LoadSpreadGrid lays out the columns for the view and fills the grid with
// the section's Sheet (spreadsheets/sheet.h); printing and the Excel export
// read currentSheet(), never the widget. Each section remembers the top row
// it was left at (TGridRec.TopRowIndex).
//
// Hooks for the main window's change handlers: SaveGridTopRow,
// RestoreGridTopRow, ShowSpreadsheetSection, ShowSpreadsheet and
// LoadSpreadGrid are public; a tab change and a change of the annual/monthly
// choice run tabChangeHandler and viewChangeHandler, which default to "save
// the top row under the tab now selected, then ShowSpreadsheet" and
// "ShowSpreadsheet". Change handlers that take the tab change over (and call
// SaveGridTopRow and ShowSpreadsheetSection themselves) empty tabChangeHandler.

#include "spreadsheets/sheet.h"

#include <QObject>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class QComboBox;
class QTabWidget;
class SheetModel;
class SpreadGridView;
class TPropGO;

// The scroll memory of one section; only TopRowIndex is used.
struct TGridRec {
    int32_t TopRowIndex = 0;
    int32_t FromColumn = 0;
    int32_t ToColumn = 0;
    int32_t FromRowIndex = 0;
    int32_t ToRowIndex = 0;
};

class SpreadsheetPage : public QObject {
    Q_OBJECT
public:
    // Over the window's tab control (its pages hold the section panels, found
    // by their names "SpreadGridSummaryPanel" ... "SpreadGridROIPanel", else
    // the pages themselves) and its annual/monthly combo box.
    SpreadsheetPage(QTabWidget* tabs, QComboBox* combo, QObject* parent = nullptr);

    // The bundle the page shows (the main window's FGO); not owned.
    void setBundle(TPropGO* go) { m_go = go; }
    TPropGO* bundle() const { return m_go; }

    // Moves the grid onto the section's panel (a section outside 0..7 leaves
    // it), lays out the columns for the layout and loads the section's rows.
    // An invalid layout shows "cfSpreadGrid, GetTotalColCount, invalid
    // InitHow" and loads nothing. The monthly columns are set up under the
    // please-wait text "Loading Monthly Spreadsheet".
    void LoadSpreadGrid(TPropGO& go, int section, TInitSpreadGridHow initHow);
    // Recalculates the bundle, loads the section in the view chosen by the
    // annual/monthly box and scrolls to the section's remembered top row.
    void ShowSpreadsheet(TPropGO& go, int section);
    // ShowSpreadsheet of the page's bundle (nothing without one): of the
    // section given, or of the tab selected.
    void ShowSpreadsheetSection(int section);
    void ShowSelectedSection();

    void SaveGridTopRow(int section);
    void RestoreGridTopRow(int section);

    // InitForViewMonthly when the box reads "Monthly", else InitForViewAnnual.
    TInitSpreadGridHow initHowFromCombo() const;

    const Sheet& currentSheet() const;
    int shownSection() const { return m_shownSection; }
    TGridRec& gridRec(int section) { return m_gridRecs[size_t(section)]; }

    QTabWidget* tabControl() const { return m_tabs; }
    QComboBox* monthlyAnnualCombo() const { return m_combo; }
    SpreadGridView* grid() const { return m_grid; }
    QWidget* sectionPanel(int section) const;

    std::function<void(int tabIndex)> tabChangeHandler;
    std::function<void()> viewChangeHandler;

private:
    void MoveSpreadGridToSection(int section);

    QWidget* m_panels[SheetSectionCount] = {};

    TPropGO* m_go = nullptr;
    QComboBox* m_combo;
    QTabWidget* m_tabs;
    SheetModel* m_model;
    SpreadGridView* m_grid;
    std::array<TGridRec, SheetSectionCount> m_gridRecs{};
    int m_shownSection = -1;
};

// A page of its own: the combo box "SpreadsheetMonthlyAnnualCombo" ("Annual",
// "Monthly"), the tab control "SpreadGridTabControl" with its eight panels and
// the page over them.
class SpreadsheetPageWidget : public QWidget {
    Q_OBJECT
public:
    explicit SpreadsheetPageWidget(QWidget* parent = nullptr);
    SpreadsheetPage* page() const { return m_page; }

private:
    SpreadsheetPage* m_page;
};
