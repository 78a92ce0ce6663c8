#pragma once
// The rent roll editor "Rent Roll" (TcfEdIncFm): the itemized income of a
// multi-family or commercial property, up to ten months of the projection on
// tabs, each with its rent-roll grid (ResGrid or ComGrid) and its vacancy grid
// (VacGrid) with the estimated/itemized choice, on one MonthPanel moved onto
// the tab shown.
//
// The dialog edits the bundle's property in place; ExecuteEdInc gives it back
// the copy taken at entry when the dialog ends with anything but OK. What the
// dialog decides about months, clearing, vacancy and the changed mark is in
// RentRollModel; this file holds the widgets and the moves between the grids
// and the property.
//
// The shown month's grids reach the property when the month is saved (a tab
// change, the month commands, the vacancy switch and every commit: OK, saving
// after Cancel, Print, Export and the monthly/annual switch); after a save the
// dialog stays on, the shown month is loaded again from the property, so that
// the grids' rows always match the stored lines.

#include "entry/income/rent_roll_model.h"
#include "model/property.h"

#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include <memory>

// The written help of the rent roll editor's help menu.
inline constexpr int RentRollWrittenHelpTopic = 1230;

class GridObj;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TAllObj;

// A combo box that tells when its list opens.
class PopupComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void showPopup() override;
signals:
    void popupOpening();
};

// "Monthly Numbers" or "Annual Numbers" selected by the property's income
// mode, without the change handlers running.
void ShowIncMonthYearInCombo(QComboBox* combo, const TProperty& prop);

class TcfEdIncFm : public QDialog {
    Q_OBJECT
public:
    // ao is the caller's bundle: its property is edited in place.
    explicit TcfEdIncFm(TAllObj& ao, QWidget* parent = nullptr);
    ~TcfEdIncFm() override;

    RentRollModel& model() { return m_model; }
    GridObj* mixGridObj() const { return FMixGridObj.get(); }
    GridObj* vacGridObj() const { return FVacGridObj.get(); }
    QTableWidget* mixGrid() const;
    bool dataChanged() const { return m_model.changed(); }

    // The handlers, bound to their controls.
    void MonthTabControlChange(int index);
    void AddMonthBtnClick();
    void EditMonthBtnClick();
    void DeleteMonthBtnClick();
    void ClearBtnClick();
    void EstimatedRBChange();
    void EdIncMonthlyAnnualComboPopup();
    void EdIncMonthlyAnnualComboClosePopup();
    void OkBtnClick();
    void CancelBtnClick();
    void PrintBtnClick();
    void ExportBtnClick();
    void ImportBtnClick();
    void WrittenHelpMenuClick();
    void VideoHelpMenuClick();

    // The shown month into the property; its grids and vacancy.
    void SaveActiveMonth();
    // Ends an open cell edit, saves the shown month, sets the record's unit
    // count and square feet, and loads the month again.
    void CommitEdInc();

    QTabWidget* MonthTabControl = nullptr;
    QWidget* MonthPanel = nullptr;
    QLabel* lblUnitMix = nullptr;
    QLabel* MonthsLbl = nullptr;
    QTableWidget* ResGrid = nullptr;
    QTableWidget* ComGrid = nullptr;
    QTableWidget* VacGrid = nullptr;
    QRadioButton* EstimatedRB = nullptr;
    QRadioButton* ItemizedRB = nullptr;
    PopupComboBox* EdIncMonthlyAnnualCombo = nullptr;
    QPushButton* DeleteMonthBtn = nullptr;
    QPushButton* EditMonthBtn = nullptr;
    QPushButton* AddMonthBtn = nullptr;
    QPushButton* ClearBtn = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* ExportBtn = nullptr;
    QPushButton* ImportBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QMenu* PopHelp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void ShowActiveMonth();
    void LoadActiveMonth();
    void DefineMonthGridColumns();
    void LoadMixGrid();
    void LoadVacGrid();
    void showMonthTabs();
    void showMonthButtons();
    void selectShownTab();
    TmxVacancyPctArr vacGridPcts() const;
    void putOccupiedHeader(double occupiedPct);
    void ValidateResCell(int col, int row);
    void ValidateComCell(int col, int row);
    void ValidateVacCell(int col, int row);
    // After an edit of one of the columns, in an itemized month: the month saved
    // and shown again, so that the percents follow the rows.
    void RefreshItmVacancy(int col, std::initializer_list<int> cols);
    void SwitchRentRollMonthYear();
    void watchComboEditors(QTableWidget* grid);
    void startComboExitTimer();
    void endComboEdit();
    bool writeCsv(const QString& fileName);

    TAllObj* FAO;
    TProperty* FProp;
    RentRollModel m_model;
    std::unique_ptr<GridObj> FMixGridObj;
    std::unique_ptr<GridObj> FVacGridObj;
    bool FFormShown = false;
    bool FShowingEdIncData = false;
    QString FOrigComboText;
    // Ends the edit of a combo-box cell 100 ms after a status was picked.
    QTimer GVExitTimer;
};

// The editor at the given bounds (the main window's); True on OK. Any other
// end gives the bundle's property back exactly as it was at entry.
bool ExecuteEdInc(TAllObj& ao, int left, int top, int width, int height);
