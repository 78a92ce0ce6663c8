#pragma once
// "Print Reports": the print dialog of the current property. The user picks
// the cover page, photo pages, annual reports by year, spreadsheet sections by
// year, rent-roll months, property details, amortization schedule and charts;
// "Print / Preview / PDF" builds one report of every chosen section and shows
// it. The dialog keeps its control states in cfPrintFm.ini (section
// cfPrintFm, one key per control) and its picker choices in ApodPicker.txt,
// SpreadsheetPicker.txt and ChartsPicker.txt, all in the settings folder.
//
// Every control carries its name as objectName. The main window is reached
// only through TPrintFormHost, so the dialog also runs without it. The two
// columns of controls sit in a DialogScrollArea: the dialog opens showing all
// of them where the screen allows and scrolls them on a lower screen
// (1024 x 768), never squeezing them below their minimum size.

#include "reports/print_dialog.h"
#include "reports/property/print_run.h"
#include "analysis/core/property_report_plan.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

// The written help of the print dialogs' Help button.
inline constexpr int PrintingHelpTopic = 412;

class CheckGroupPicker;
class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class RadioGroupPicker;
class SqliteDb;
class TPropGO;

// The main window's side of the dialog; each entry may be empty.
struct TPrintFormHost {
    QString settingsFolder;  // default: paGetIniFilesPath()
    SqliteDb* db = nullptr;  // default: dbObj().main()
    QImage propImage;        // the window's property picture
    std::function<void()> hideMainForm;
    std::function<void()> showMainFormAgain;
    std::function<int()> spreadsheetTabIndex;
    std::function<void(int)> reloadSpreadsheet;
    std::function<int()> dataEntryTabIndex;
    std::function<void(int)> showDataEntryTab;
    std::function<void()> editUserInfo;
    std::function<void(const QString&)> showHelpVideo;
};

// The 30 controls kept in the settings file, in the order they are written.
const QStringList& PrintFmSavedControls();
// Items of the year pickers: 1 .. the longer mortgage term in whole years
// (30 when both terms are zero), never past the 40 printed year columns.
int PrintYearPickerCount(double maxMtgTermYears);
// The colour of a report box's text: maroon while checked and enabled.
constexpr QRgb kCheckedReportBoxColor = 0xFF800000;
constexpr QRgb kReportBoxColor = 0xFF000000;

inline const QString kPrintFmIniName = QStringLiteral("cfPrintFm.ini");
inline const QString kPrintFmSection = QStringLiteral("cfPrintFm");
inline const QString kApodPickerName = QStringLiteral("ApodPicker.txt");
inline const QString kSpreadsheetPickerName = QStringLiteral("SpreadsheetPicker.txt");
inline const QString kChartsPickerName = QStringLiteral("ChartsPicker.txt");

class TcfPrintForm : public TPrintDialog {
    Q_OBJECT
public:
    TcfPrintForm(TPropGO& go, TPrintFormHost host, QWidget* parent = nullptr);
    ~TcfPrintForm() override;

    template <class T>
    T* ctrl(const QString& name) const {
        return qobject_cast<T*>(FControls.value(name));
    }
    QCheckBox* box(const QString& name) const;

    void RestorePrinterCtrlStatus();
    void SavePrinterCtrlStatus();
    // The dialog's choices as the run reads them, and the property's facts.
    TPropReportChoices Choices() const;
    TPropReportFacts Facts() const;
    // The selection test with its message; then the run. True when a report was shown.
    bool PrintSelectedReports();

    int propPhotoCount() const { return FPropPhotoCount; }

private:
    void buildControls();
    void connectHandlers();
    void FormShow() override;
    void FormClose() override;
    void CBChange();
    void RBChange();
    void CoverPageCBClick();
    void AdditionalPhotosCBChange();
    void RentRollMonthsCBChange();
    void CheckOrClearAll(bool check);
    void HelpBtnClick();
    void ShowAfterTaxBoxes();
    void LoadRentRollList();
    void ApplyEnablingRules();
    QString iniPF() const;
    bool settingsFolderReady(const QString& routine) const;

    TPropGO& FGO;
    TPrintFormHost FHost;
    QHash<QString, QObject*> FControls;
    bool FBlockPhotosCBChange = false;
    int FOrigSpreadsheetTabIndex = 0;
    int FPropPhotoCount = 0;
    TPageRec FPageRec;
};

// Creates the dialog for the main window's property, shows it modally and frees it.
void ExecutePrintFm(TPropGO& go, TPrintFormHost host);
