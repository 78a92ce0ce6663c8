#pragma once
// The rent roll report: for each chosen month a page "Rent Roll at Month %d"
// with a summary of rent and vacancy and a table of the unit-mix rows'
// values in that month's slot (a month that names no slot shows slot 0).
// Residential rows with no units are left out and get no row number; rows
// are numbered from 1 on every month's page; a long table goes on on a new
// page with the page header and the table header again.
//
// The summary's three money lines are amounts of one month, M, the month
// number of the slot the page shows: the gross scheduled income, the vacancy
// and the effective rental income of month M, so that Possible Rent less
// Vacancy Rent is Occupied Rent. The projection runs on the printing horizon;
// a month beyond it shows $0 in all three.
//
// The page's rows are built without the writer (BuildRentRollPage), then
// printed. TcfSelPrintRentRollFm is the rent-roll editor's month form.

#include "reports/writer/print_vars.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class QListWidget;
class QPushButton;
class TAllObj;
class TBaseReport;
class TProperty;

enum class TRentRollKind { None, Residential, Commercial };

struct TRentRollColumn {
    QString Header;
    double Width = 0;  // inches
};

struct TRentRollSummary {
    QString Title;           // "Rent Roll Summary  (<copy>)"
    int Month = 0;           // M: the month the three amounts are of
    double PossibleRent = 0;
    double VacancyRent = 0;
    double OccupiedRent = 0;
    double TotalUnits = 0;
    double VacantPct = 0;
    double OccupiedPct = 0;
};

struct TRentRollPage {
    int Month = 0;  // the chosen month
    int Slot = 0;   // the slot shown
    QString Title;  // "Rent Roll at Month %d"
    TRentRollSummary Summary;
    std::vector<TRentRollColumn> Columns;
    bool PrintHeader = true;          // the table's header row
    std::vector<QStringList> Rows;    // cells, the row number first
};

TRentRollKind GetRentRollKind(const TProperty& prop);

// The page of one month from the bundle's calculated arrays (not recalculated).
TRentRollPage BuildRentRollPage(const TAllObj& AO, int Month);

// Adds the rent roll pages of the month texts (blank = 0) to the report; the
// bundle is recalculated first. The page record is not read.
void PrintRentRoll(TBaseReport& R, TAllObj& AO, TPageRec& PageRec, const QStringList& Months);

// "Print Rent Roll": the months of the property's defined slots, the first
// checked; Print hides the form and prints the checked months, Cancel
// closes it.
class TcfSelPrintRentRollFm : public QDialog {
public:
    TcfSelPrintRentRollFm(TAllObj& AO, QWidget* parent = nullptr);

    // Shows the form modally on the bundle and prints what the user chooses
    // (installed into the rent-roll editor's print seam).
    static void ExecuteSelPrintRentRoll(TAllObj& AO);

    QListWidget* LB = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void PrintBtnClick();
    void CancelBtnClick();

    TAllObj& FAO;
    QStringList FMonths;
};
