#pragma once
// The retirement reports and their dialog "Print Retire Report".
//
// Each report is one page of the plan whose tab the Retire page shows:
// "Property Purchase and Hold Retirement Analysis" (tab 1) or "Property
// Purchase-Sell-Purchase Retirement Analysis" (tab 2). It prints the texts of
// the plan's last calculation (the personal and property blocks, the results,
// the bottom line) and the plan's chart drawn offscreen from its ChartData,
// never anything read back from the page's widgets. The dialog keeps the
// client's name in cfRetirePrintFm.ini (section cfRetirePrintFm) in the
// settings folder and reaches the main window only through TRetirePrintHost.

#include "reports/print_dialog.h"
#include "analysis/core/chart_points.h"
#include "reports/writer/print_vars.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

class TBaseReport;
class TPropGO;
struct TRetirePlanResults;

inline const QString kRetirePrintFmIniName = QStringLiteral("cfRetirePrintFm.ini");
inline const QString kRetirePrintFmSection = QStringLiteral("cfRetirePrintFm");
inline constexpr int kRetireClientNameMaxLength = 45;

// The Retire page's plan tabs.
inline constexpr int kRetirePurchaseHoldTab = 1;
inline constexpr int kRetirePurchaseSellTab = 2;

// What one plan's report prints: the texts and chart of its last calculation.
struct TRetireReportTexts {
    // The personal-data block.
    QString PersonalData, CurrentAge, RetirementAge, DesiredDollarsAtRetirement, AvailableInvestingDollars;
    // The property-data block (MarketPrice prints only when not blank).
    QString SelectedInvestmentPropertyData, PurchasePrice, MarketPrice, InitialInvestment, AnnualCashFlow,
        CapAndAppreciationRate;
    // The results; the first two belong to the purchase-sell-purchase plan only.
    QString NumberofSellBuyCycles, InitialPropertiesPurchased;
    QString ResultsatRetirementAge, TotalPropertiesPurchased, TotalInitialInvestment, TotalDollarsatRetirement,
        TotalAnnualCashFlowAtRetirement, BottomLine;
    // False when the investing dollars do not buy one property: the calculation
    // then has no results, and the report prints NotEnoughLine (the screen's
    // line asking for more investing dollars) in their place.
    bool EnoughInvestingDollars = true;
    QString NotEnoughLine;
    // Whether the analysis shows taxes (the disclaimer depends on it).
    bool TaxesShown = false;
    // The chart and its caption.
    ChartData Chart;
    QString ChartTitle;
};

// The report's texts from the results of one plan calculation
// (analysis/retire/retire_calc.h): its blocks, result texts, bottom line,
// chart and whether it shows taxes.
void RetireReportTextsFromResults(const TRetirePlanResults& results, TRetireReportTexts& out);
// The texts of the last calculation of the tab's plan (lastRetireResults());
// false when that plan has not been calculated.
bool LastRetireReportTexts(int tab, TRetireReportTexts& out);

QString RetireReportTitle(int tab);
QString RetireReportIntroduction(int tab);
// The second sentence says whether the analysis ignores taxes.
QString RetireReportDisclaimer(bool taxesShown);

// The one-page reports onto R, on a copy of PRR. Every wrapped text is
// measured in the font it prints in (Arial 11).
void PrintRetirePHReport(TBaseReport& R, const TPropReportRec& PRR, const TRetireReportTexts& texts,
                         const QString& clientName);
void PrintRetirePSReport(TBaseReport& R, const TPropReportRec& PRR, const TRetireReportTexts& texts,
                         const QString& clientName);

// What the dialog needs of the main window; built in app/.
struct TRetirePrintHost {
    QString settingsFolder;   // default: paGetIniFilesPath()
    TPropGO* go = nullptr;    // the window's property, recalculated before printing
    std::function<int()> retireTabIndex;
    // The texts of the last calculation of the plan on that tab; false when
    // there is none. Empty: LastRetireReportTexts.
    std::function<bool(int tab, TRetireReportTexts& out)> lastResults;
    std::function<void()> hideMainForm;
    std::function<void()> showMainFormAgain;
    std::function<void()> editUserInfo;
};

// One run: the report of the given tab (any other tab builds an empty
// report), the printing flags cleared whatever happens, then the preview. A
// failure shows "Exception: PreviewRetireReport" with its text and no
// preview; false then.
bool RunRetireReport(const TRetirePrintHost& host, int tab, const QString& clientName);

class TcfRetirePrintForm : public TPrintDialog {
    Q_OBJECT
public:
    explicit TcfRetirePrintForm(TRetirePrintHost host, QWidget* parent = nullptr);
    ~TcfRetirePrintForm() override;

    template <class T>
    T* ctrl(const QString& name) const {
        return qobject_cast<T*>(FControls.value(name));
    }

    void RestorePrinterCtrlStatus();
    void SavePrinterCtrlStatus();
    // The run; true when a report was shown.
    bool PreviewBtnClick();

    bool ok() const { return FOk; }

private:
    void buildControls();
    void FormShow() override;
    void FormClose() override;
    QString iniPF() const;
    bool settingsFolderReady(const QString& routine) const;

    TRetirePrintHost FHost;
    QHash<QString, QObject*> FControls;
    bool FOk = false;
};

// Creates the dialog, shows it modally and frees it; true when it was shown.
bool ExecuteRetirePrintFm(TRetirePrintHost host);
