#pragma once
// The comparison report and its dialog "Print Comparison Report": for each
// chosen year the Compare page's table rebuilt for that year and printed as
// pages "Property Comparison    Year %d, Page %d" (a legend of the group,
// the column headings, the rows in blocks that are never split). The report
// reads the table (analysis/compare/comparison_table.h), never the grid.
//
// The year picker offers 1 .. the longer loan term (30 without terms), at
// most 41 years, the projection's; its choice is kept in GroupApodPicker.txt
// in the settings folder. The window is reached only through
// TComparePrintHost, built in app/.

#include "analysis/core/comparison_table.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

class CheckGroupPicker;
class ComparisonGroup;
class TBaseReport;
struct TPrintBundle;

inline const QString kGroupApodPickerName = QStringLiteral("GroupApodPicker.txt");

// The years offered: the term in whole years, 30 when it is 0, at most 41.
int GetComparePickerYearCount(double maxMtgTermYears);

// The page's layout of value columns: 2.3 in label tab, then one tab per
// value column (1.0 in, or 0.87 in with six), font size 9 (8 with six).
struct TCompareTabs {
    int valueTabs = 5;
    double valueWidth = 1.0;
    int fontSize = 9;
};
TCompareTabs CompareTabsFor(const ComparisonTable& table);

// One year's pages from the table (group: the legend's records).
void PrintComparisonReport(TBaseReport& R, const TPrintBundle* GO, const ComparisonGroup& group,
                           const ComparisonTable& table, int year);

struct TComparePrintHost {
    QString settingsFolder;        // default: paGetIniFilesPath()
    double maxMtgTermYears = 0;    // of the window's current property
    const TPrintBundle* bundle = nullptr;
    // The Compare page rebuilt for a year (its year box set to it); the table then shown.
    std::function<const ComparisonTable&(int year)> rebuildForYear;
    // The Compare page rebuilt for the year in its box (on closing).
    std::function<void()> rebuildForSpinYear;
    std::function<const ComparisonGroup&()> group;
    std::function<void()> hideMainForm;
    std::function<void()> showMainFormAgain;
    std::function<void()> editUserInfo;
};

class TcfComparePrintForm : public QDialog {
    Q_OBJECT
public:
    explicit TcfComparePrintForm(TComparePrintHost host, QWidget* parent = nullptr);

    template <class T>
    T* ctrl(const QString& name) const {
        return qobject_cast<T*>(FControls.value(name));
    }
    CheckGroupPicker* picker() const;

    void RestorePrinterCtrlStatus();
    void SavePrinterCtrlStatus();
    // The selection test with its message, then the run. True when a report was shown.
    bool HandlePrintBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool settingsFolderReady(const QString& routine) const;

    TComparePrintHost FHost;
    QHash<QString, QObject*> FControls;
    bool FClosed = false;
};

// Creates the dialog, shows it modally and frees it.
bool ExecuteComparePrintFm(TComparePrintHost host);
