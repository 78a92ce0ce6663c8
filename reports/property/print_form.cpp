/*
 * A dialog that gathers which property reports to print, keeps those choices in settings files and
 * starts the print run. Controls are registered under name strings, and the same names tie
 * together the layout, the settings, the enabling rules and the choice record. Construction builds
 * the controls, loads the saved states over the defaults and connects the signals last; the change
 * handlers do nothing until FormShow has set FInitialized. A run turns the controls into plain
 * choices and facts, saves the settings, and hands a plan made from them to the printing. The
 * surrounding application is reached through optional callbacks, each tested before it is called.
 */
#include "reports/property/print_form.h"

#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/files/path_texts.h"
#include "common/forms/please_wait.h"
#include "common/services.h"
#include "common/text/text_prims.h"
#include "common/ui/dialog_frame.h"
#include "common/ui/edit_binding.h"
#include "common/ui/pickers.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/unit_mix_slots.h"
#include "reports/engine/rp_procs.h"
#include "reports/property/cover_photo_pages.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString kDefaultHeading = QStringLiteral("Real Estate Investment Analysis");
constexpr int kHeadingMaxLength = 45;
constexpr int kSubHeadingMaxLength = 35;
constexpr int kYearPickerColumns = 5;
constexpr int kChartPickerColumns = 3;
// Given to the picker both when it is built and when its saved state is loaded; the initial choice
// of 5 has to be one of these.
const QList<int> kChartYears = {5, 10, 15, 20, 25, 30};

// The report boxes that "Check All Boxes" and "Clear All Boxes" set, and that
// the selection test looks at.
const QStringList kAllReportBoxes = {
    "CoverPageCB",       "AnnualReportCB",        "SummaryCB",           "AmenitiesCB",
    "PhysicalDataCB",    "IncomeAndExpenseDetailsCB", "MonthlyValuesCB", "RoiCB",
    "ProceedsFromSaleCB", "RentRollMonthsCB",     "AdditionalPhotosCB",  "PropDetailsCB",
    "AmortizationScheduleCB", "EquityChartCB",    "AnnualChartCB",       "ComparisonChartCB",
    "FinancingCB",       "BeforeTaxCashFlowCB",   "AfterTaxCashFlowCB",  "AfterTaxProceedsCB",
    "EquityCB",          "GridIndicatorsCB",      "GridROICB"};

// The spreadsheet boxes in section order.
const QStringList kSpreadsheetBoxes = {"SummaryCB",          "FinancingCB", "BeforeTaxCashFlowCB",
                                       "AfterTaxCashFlowCB", "AfterTaxProceedsCB", "EquityCB",
                                       "GridIndicatorsCB",   "GridROICB"};

// The options that follow AnnualReportCB.
const QStringList kAnnualOptionBoxes = {"AmenitiesCB", "PhysicalDataCB", "IncomeAndExpenseDetailsCB",
                                        "MonthlyValuesCB", "RoiCB", "ProceedsFromSaleCB"};

// Both pairs share one handler and one colouring rule, so a radio button missing here would
// neither react nor be coloured.
const QStringList kRadioButtons = {"UseInitialInvestmentRB", "UseAccumulatedInvestmentRB", "ColorChartRB",
                                   "BWChartRB"};

// The name becomes the object name and the key in FControls; the text is only the label.
struct BoxDef {
    const char* name;
    const char* text;
};

// Sets both text roles, so the colour holds whichever of the two the style draws the label with.
// The other colours of the widget's palette are kept.
void setTextColor(QWidget* w, QRgb color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(color));
    p.setColor(QPalette::ButtonText, QColor::fromRgba(color));
    w->setPalette(p);
}

}  // namespace

// ---------------------------------------------------------------------------

const QStringList& PrintFmSavedControls() {
    // The controls SavePrinterCtrlStatus writes. RestorePrinterCtrlStatus reads them back by its
    // own lists of names, so a new control has to be added in both places. The pickers are absent
    // because they have files of their own, and the rent roll months because that list is rebuilt
    // from the property.
    static const QStringList names = {
        "CoverPageCB",        "ptHeadingEdit",      "ptSubHdgEdit1",          "ptSubHdgEdit2",
        "AnnualReportCB",     "AmenitiesCB",        "PhysicalDataCB",         "IncomeAndExpenseDetailsCB",
        "MonthlyValuesCB",    "RoiCB",              "UseInitialInvestmentRB", "UseAccumulatedInvestmentRB",
        "ProceedsFromSaleCB", "SummaryCB",          "FinancingCB",            "BeforeTaxCashFlowCB",
        "AfterTaxCashFlowCB", "AfterTaxProceedsCB", "EquityCB",               "GridIndicatorsCB",
        "GridROICB",          "ColorChartRB",       "BWChartRB",              "RentRollMonthsCB",
        "AdditionalPhotosCB", "PropDetailsCB",      "AmortizationScheduleCB", "ComparisonChartCB",
        "EquityChartCB",      "AnnualChartCB"};
    return names;
}

int PrintYearPickerCount(double maxMtgTermYears) {
    // An exact zero is taken before truncation and offers 30 years, while 0.5 truncates to zero
    // and offers one. Further on, 15.5 gives 15 and 45 is cut to 40.
    if (maxMtgTermYears == 0)
        return 30;
    const double t = std::trunc(maxMtgTermYears);
    // Written as a negation so that a NaN term also ends here and never reaches the conversion to
    // int.
    if (!(t >= 1))
        return 1;  // a term under a year still offers year 1
    return t > 40 ? 40 : int(t);
}

// ---------------------------------------------------------------------------

TcfPrintForm::TcfPrintForm(TPropGO& go, TPrintFormHost host, QWidget* parent)
    : TPrintDialog(parent), FGO(go), FHost(std::move(host)) {
    // Only a null folder is replaced. One that is empty but not null stays as given, and
    // settingsFolderReady then reports it.
    if (FHost.settingsFolder.isNull())
        FHost.settingsFolder = paGetIniFilesPath();
    if (!FHost.db)
        FHost.db = &dbObj().main();
    setObjectName(QStringLiteral("TcfPrintForm"));
    setWindowTitle(QStringLiteral("Print Reports"));
    // The order matters: restoring needs the controls to exist, and connecting comes after it so
    // that loading the saved states does not run the change handlers.
    buildControls();
    RestorePrinterCtrlStatus();
    // Without a property this is false, so the four controls are hidden. Hiding leaves their check
    // state as it was; the run receives the buyer test separately through Facts.
    const bool buyer = FGO.Prop && AnalTypeIsBuyer(FGO.Prop->DR.cfAnalType);
    for (const char* n : {"RoiCB", "UseInitialInvestmentRB", "UseAccumulatedInvestmentRB", "ComparisonChartCB"})
        ctrl<QWidget>(QString::fromLatin1(n))->setVisible(buyer);
    connectHandlers();
}

TcfPrintForm::~TcfPrintForm() = default;

QCheckBox* TcfPrintForm::box(const QString& name) const { return ctrl<QCheckBox>(name); }

void TcfPrintForm::buildControls() {
    // The two columns scroll where the screen is lower (or narrower) than they are.
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new DialogScrollArea(this);
    scroll->setObjectName(QStringLiteral("PrintFmScrollBox"));
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("PrintFmBody"));
    auto* columns = new QHBoxLayout(body);
    scroll->setWidget(body);
    top->addWidget(scroll);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    // Every control that is looked up later must pass through here: its name is set and it enters
    // FControls. Names must be unique, since a second insert under the same name would replace the
    // first. The widgets are made without a parent and get one from the layout they are added to.
    const auto keep = [this](QWidget* w, const QString& name) {
        w->setObjectName(name);
        FControls.insert(name, w);
        return w;
    };
    const auto group = [](QVBoxLayout* into, const QString& title) {
        auto* g = new QGroupBox(title);
        auto* l = new QVBoxLayout(g);
        into->addWidget(g);
        return l;
    };
    const auto checkBox = [&](QVBoxLayout* into, const BoxDef& d) {
        auto* cb = new QCheckBox(QString::fromUtf8(d.text));
        keep(cb, QString::fromLatin1(d.name));
        into->addWidget(cb);
        return cb;
    };
    const auto button = [&](QLayout* into, const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        // Push buttons in a dialog are auto-default, so Enter would press whichever has the focus.
        // Turning that off leaves PreviewBtn, made the default at the end, as the button Enter
        // presses.
        b->setAutoDefault(false);
        keep(b, QString::fromLatin1(name));
        into->addWidget(b);
        return b;
    };
    const auto lineEdit = [&](QLayout* into, const char* name, int maxLength) {
        auto* e = new QLineEdit;
        keep(e, QString::fromLatin1(name));
        into->addWidget(e);
        // The length limit is applied by the binding, which may come back null and is therefore
        // tested. Line breaks are refused because a heading is one line.
        if (auto* b = EditModeBinding::attach(e, edStr, maxLength))
            b->setRefusedChars(QStringLiteral("\r\n"));
        return e;
    };
    const auto radios = [&](QVBoxLayout* into, const BoxDef& a, const BoxDef& b) {
        // Radio buttons exclude each other within one parent widget, so each pair gets its own
        // holder and choosing in one pair cannot clear the other.
        auto* holder = new QWidget;
        auto* l = new QHBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        for (const BoxDef& d : {a, b}) {
            auto* rb = new QRadioButton(QString::fromUtf8(d.text));
            keep(rb, QString::fromLatin1(d.name));
            l->addWidget(rb);
        }
        into->addWidget(holder);
    };

    // Cover page and heading
    QVBoxLayout* cover = group(left, QStringLiteral("Cover Page"));
    checkBox(cover, {"CoverPageCB", "Print Cover Page"});
    cover->addWidget(new QLabel(QStringLiteral("Page Heading")));
    auto* hdgRow = new QHBoxLayout;
    cover->addLayout(hdgRow);
    lineEdit(hdgRow, "ptHeadingEdit", kHeadingMaxLength);
    button(hdgRow, "ClearHeadingBtn", QStringLiteral("Clear"));
    cover->addWidget(new QLabel(QStringLiteral("Subheadings  (Price, Date, etc.)")));
    auto* subRow = new QHBoxLayout;
    cover->addLayout(subRow);
    auto* subCol = new QVBoxLayout;
    subRow->addLayout(subCol);
    lineEdit(subCol, "ptSubHdgEdit1", kSubHeadingMaxLength);
    lineEdit(subCol, "ptSubHdgEdit2", kSubHeadingMaxLength);
    button(subRow, "ClearSubHdgBtn", QStringLiteral("Clear"));
    checkBox(cover, {"AdditionalPhotosCB", "Include Additional Property Photos"});

    // Other reports
    QVBoxLayout* other = group(left, QStringLiteral("Other Reports"));
    checkBox(other, {"AmortizationScheduleCB", "Amortization Schedule"});
    checkBox(other, {"RentRollMonthsCB", "Rent Roll Months"});
    auto* rentRoll = new QListWidget;
    keep(rentRoll, QStringLiteral("RentRollLB"));
    rentRoll->setMaximumHeight(80);
    other->addWidget(rentRoll);
    checkBox(other, {"PropDetailsCB", "Property Details"});

    // Print / close, user data, check / clear
    QVBoxLayout* printClose = group(left, QStringLiteral("Print / Close"));
    button(printClose, "PreviewBtn", QStringLiteral("       Print / Preview / PDF"));
    auto* hc = new QHBoxLayout;
    printClose->addLayout(hc);
    button(hc, "HelpBtn", QStringLiteral("Help"));
    button(hc, "CloseBtn", QStringLiteral("Close"));
    QVBoxLayout* user = group(left, QStringLiteral("User Data in Reports"));
    button(user, "AddressBtn", QStringLiteral("Edit Name, Address, Images and Disclaimer"));
    QVBoxLayout* checkClear = group(left, QStringLiteral("Check / Clear Checkboxes"));
    auto* cc = new QHBoxLayout;
    checkClear->addLayout(cc);
    button(cc, "ClearAllBtn", QStringLiteral("Clear All Boxes"));
    button(cc, "CheckAllBtn", QStringLiteral("Check All Boxes"));

    // Annual report
    QVBoxLayout* apod = group(right, QStringLiteral("Annual Property Operating Data  (APOD)"));
    checkBox(apod, {"AnnualReportCB", "Print Annual Property Operating Data"});
    apod->addWidget(new QLabel(QStringLiteral("Select Years to Print")));
    auto* apodPicker = new CheckGroupPicker;
    keep(apodPicker, QStringLiteral("APODPicker"));
    apod->addWidget(apodPicker);
    auto* always = new QLabel(QStringLiteral(
        "Financing, Initial Investment, Income, Expenses, Net Operating Income, Cash Flow, and Financial Indicators"));
    always->setWordWrap(true);
    apod->addWidget(always);
    apod->addWidget(new QLabel(QStringLiteral("Include these Optional Report Sections")));
    checkBox(apod, {"AmenitiesCB", "Amenities and Features"});
    checkBox(apod, {"PhysicalDataCB", "Physical Property Data"});
    checkBox(apod, {"IncomeAndExpenseDetailsCB", "Income and Expense Details"});
    checkBox(apod, {"MonthlyValuesCB", "Monthly Values"});
    checkBox(apod, {"RoiCB", "Return on Investment"});
    radios(apod, {"UseInitialInvestmentRB", "Use Initial Investment"},
           {"UseAccumulatedInvestmentRB", "Use Accumulated Investment"});
    checkBox(apod, {"ProceedsFromSaleCB", "Proceeds from Sale"});

    // Spreadsheets
    QVBoxLayout* sheets = group(right, QStringLiteral("Annual Spreadsheets"));
    const BoxDef sheetDefs[] = {{"SummaryCB", "Investment Summary"},
                                {"FinancingCB", "Financing"},
                                {"BeforeTaxCashFlowCB", "Before-tax Cash Flow"},
                                {"AfterTaxCashFlowCB", "After-tax Cash Flow"},
                                {"AfterTaxProceedsCB", "After-tax Proceeds"},
                                {"EquityCB", "Equity"},
                                {"GridIndicatorsCB", "Indicators"},
                                {"GridROICB", "Return on Investment"}};
    for (const BoxDef& d : sheetDefs)
        checkBox(sheets, d);
    sheets->addWidget(new QLabel(QStringLiteral("Select Years to Print")));
    auto* sheetPicker = new CheckGroupPicker;
    keep(sheetPicker, QStringLiteral("SpreadsheetPicker"));
    sheets->addWidget(sheetPicker);

    // Charts
    QVBoxLayout* charts = group(right, QStringLiteral("Charts"));
    checkBox(charts, {"AnnualChartCB", "Cash Flow"});
    checkBox(charts, {"EquityChartCB", "Equity"});
    checkBox(charts, {"ComparisonChartCB", "Comparison"});
    radios(charts, {"ColorChartRB", "Color"}, {"BWChartRB", "BW"});
    charts->addWidget(new QLabel(QStringLiteral("Select Chart Years")));
    auto* chartPicker = new RadioGroupPicker;
    keep(chartPicker, QStringLiteral("ChartsPicker"));
    charts->addWidget(chartPicker);

    // The design states: the defaults of the settings file.
    for (const QString& n : kAllReportBoxes)
        box(n)->setChecked(true);
    // Runs after the loop that checks every report box. These three start off, in line with the
    // false default RestorePrinterCtrlStatus passes for them.
    for (const char* n : {"AnnualChartCB", "EquityChartCB", "ComparisonChartCB"})
        box(QString::fromLatin1(n))->setChecked(false);
    ctrl<QRadioButton>(QStringLiteral("UseInitialInvestmentRB"))->setChecked(true);
    ctrl<QRadioButton>(QStringLiteral("BWChartRB"))->setChecked(true);
    ctrl<QLineEdit>(QStringLiteral("ptHeadingEdit"))->setText(kDefaultHeading);
    // One count serves both year pickers. With no property at hand the term is taken as 30 years.
    const int n = PrintYearPickerCount(FGO.Prop ? GetMaxMtgTermFromDR(FGO.Prop->DR) : 30);
    cgSetCheckedFromSL(apodPicker, n, kYearPickerColumns, StringList());
    cgSetCheckedFromSL(sheetPicker, n, kYearPickerColumns, StringList());
    rgLoadNumberItems(chartPicker, kChartYears, kChartPickerColumns);
    rgSelectNumber(chartPicker, 5);
    ctrl<QPushButton>(QStringLiteral("PreviewBtn"))->setDefault(true);
}

void TcfPrintForm::connectHandlers() {
    // Three boxes have extra work to do and get handlers of their own, which finish by calling
    // CBChange; the rest go to CBChange directly.
    for (const QString& n : kAllReportBoxes) {
        QCheckBox* cb = box(n);
        if (n == QLatin1String("CoverPageCB"))
            connect(cb, &QCheckBox::toggled, this, [this] { CoverPageCBClick(); });
        else if (n == QLatin1String("AdditionalPhotosCB"))
            connect(cb, &QCheckBox::toggled, this, [this] { AdditionalPhotosCBChange(); });
        else if (n == QLatin1String("RentRollMonthsCB"))
            connect(cb, &QCheckBox::toggled, this, [this] { RentRollMonthsCBChange(); });
        else
            connect(cb, &QCheckBox::toggled, this, [this] { CBChange(); });
    }
    connect(ctrl<QListWidget>(QStringLiteral("RentRollLB")), &QListWidget::itemChanged, this, [this] { CBChange(); });
    // A switch within a pair signals twice, once for the button going off and once for the one
    // going on. Only the second is followed, so RBChange runs once per switch.
    for (const QString& n : kRadioButtons)
        connect(ctrl<QRadioButton>(n), &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RBChange();
        });
    connect(ctrl<QPushButton>(QStringLiteral("ClearHeadingBtn")), &QPushButton::clicked, this,
            [this] { ctrl<QLineEdit>(QStringLiteral("ptHeadingEdit"))->clear(); });
    connect(ctrl<QPushButton>(QStringLiteral("ClearSubHdgBtn")), &QPushButton::clicked, this, [this] {
        ctrl<QLineEdit>(QStringLiteral("ptSubHdgEdit1"))->clear();
        ctrl<QLineEdit>(QStringLiteral("ptSubHdgEdit2"))->clear();
    });
    connect(ctrl<QPushButton>(QStringLiteral("CheckAllBtn")), &QPushButton::clicked, this,
            [this] { CheckOrClearAll(true); });
    connect(ctrl<QPushButton>(QStringLiteral("ClearAllBtn")), &QPushButton::clicked, this,
            [this] { CheckOrClearAll(false); });
    connect(ctrl<QPushButton>(QStringLiteral("AddressBtn")), &QPushButton::clicked, this, [this] {
        // The callback is optional; without it the button does nothing.
        if (FHost.editUserInfo)
            FHost.editUserInfo();
    });
    connect(ctrl<QPushButton>(QStringLiteral("HelpBtn")), &QPushButton::clicked, this, [this] { HelpBtnClick(); });
    connect(ctrl<QPushButton>(QStringLiteral("PreviewBtn")), &QPushButton::clicked, this,
            [this] { PrintSelectedReports(); });
    connect(ctrl<QPushButton>(QStringLiteral("CloseBtn")), &QPushButton::clicked, this, [this] { reject(); });
}

// --- Settings ----------------------------------------------------------------

QString TcfPrintForm::iniPF() const { return fiNormalizePath(FHost.settingsFolder, fiSlash) + kPrintFmIniName; }

// Both the restoring and the saving go through this first and return without touching a file when
// it is false. The routine name serves only the message for a blank folder; otherwise the folder
// is created as needed and that result is the answer.
bool TcfPrintForm::settingsFolderReady(const QString& routine) const {
    if (stBlank(FHost.settingsFolder)) {
        viAssert(false, routine + QStringLiteral(", paGetIniFilesPath is blank"));
        return false;
    }
    return fiCreateDir(FHost.settingsFolder, viShowMsg);
}

void TcfPrintForm::RestorePrinterCtrlStatus() {
    // When the folder cannot be used, the states set in buildControls simply remain.
    if (!settingsFolderReady(QStringLiteral("RestorePrinterCtrlStatus")))
        return;
    const QString folder = fiNormalizePath(FHost.settingsFolder, fiSlash);
    IniFile ini(iniPF());
    const auto read = [&](const char* name, bool def) {
        fiReadIniCtrl(ini, kPrintFmSection, FControls.value(QString::fromLatin1(name)), def);
    };
    read("CoverPageCB", true);
    // The heading is read with a text default, so it falls back to the standard heading, where the
    // other controls pass a true or false default.
    fiReadIniCtrlDef(ini, kPrintFmSection, FControls.value(QStringLiteral("ptHeadingEdit")), kDefaultHeading);
    read("ptSubHdgEdit1", false);
    read("ptSubHdgEdit2", false);
    for (const char* n : {"AnnualReportCB", "AmenitiesCB", "PhysicalDataCB", "IncomeAndExpenseDetailsCB",
                          "MonthlyValuesCB", "RoiCB", "UseInitialInvestmentRB", "UseAccumulatedInvestmentRB",
                          "ProceedsFromSaleCB"})
        read(n, true);
    // The number of years offered follows the present property, not the files, so it can differ
    // from when the picks were saved.
    const int n = PrintYearPickerCount(FGO.Prop ? GetMaxMtgTermFromDR(FGO.Prop->DR) : 30);
    cgLoadFromFile(ctrl<CheckGroupPicker>(QStringLiteral("APODPicker")), folder + kApodPickerName, n,
                   kYearPickerColumns);
    for (const QString& s : kSpreadsheetBoxes)
        fiReadIniCtrl(ini, kPrintFmSection, FControls.value(s), true);
    cgLoadFromFile(ctrl<CheckGroupPicker>(QStringLiteral("SpreadsheetPicker")), folder + kSpreadsheetPickerName, n,
                   kYearPickerColumns);
    read("ColorChartRB", true);
    read("BWChartRB", true);
    rgLoadFromFile(ctrl<RadioGroupPicker>(QStringLiteral("ChartsPicker")), folder + kChartsPickerName, kChartYears,
                   kChartPickerColumns);
    for (const char* c : {"ComparisonChartCB", "EquityChartCB", "AnnualChartCB"})
        read(c, false);
    for (const char* c : {"RentRollMonthsCB", "PropDetailsCB", "AmortizationScheduleCB", "AdditionalPhotosCB"})
        read(c, true);
}

// Runs both before a print run and when the form closes, so the choices of a run are kept even
// before the form is left.
void TcfPrintForm::SavePrinterCtrlStatus() {
    if (!settingsFolderReady(QStringLiteral("SavePrinterCtrlStatus")))
        return;
    const QString folder = fiNormalizePath(FHost.settingsFolder, fiSlash);
    IniFile ini(iniPF());
    for (const QString& name : PrintFmSavedControls())
        fiWriteIniCtrl(ini, kPrintFmSection, FControls.value(name));
    cgSaveToFile(ctrl<CheckGroupPicker>(QStringLiteral("APODPicker")), folder + kApodPickerName);
    cgSaveToFile(ctrl<CheckGroupPicker>(QStringLiteral("SpreadsheetPicker")), folder + kSpreadsheetPickerName);
    rgSaveToFile(ctrl<RadioGroupPicker>(QStringLiteral("ChartsPicker")), folder + kChartsPickerName);
    // Called once, after all the named controls have been handed to the ini object; the pickers
    // have already been saved to their own files.
    ini.save();
}

// --- Showing and closing -----------------------------------------------------

void TcfPrintForm::FormShow() {
    // The tab is remembered here so that FormClose can pass it to reloadSpreadsheet.
    if (FHost.spreadsheetTabIndex)
        FOrigSpreadsheetTabIndex = FHost.spreadsheetTabIndex();
    // The analysis is recalculated first, before the steps below read the property.
    CalcGO(FGO);
    const bool useInitial = Fxd().fxUseInitialInvestment;
    // The stored fixed setting overrides what the settings file restored for this pair. On the
    // first showing FInitialized is still false, so the signal does not write the value back.
    ctrl<QRadioButton>(useInitial ? QStringLiteral("UseInitialInvestmentRB")
                                  : QStringLiteral("UseAccumulatedInvestmentRB"))
        ->setChecked(true);
    // Counted once per showing and kept; AdditionalPhotosCBChange relies on this number instead of
    // asking the database at every click.
    FPropPhotoCount = FGO.Prop ? CountPropertyPhotos(*FHost.db, FGO.Prop->DR.prID1) : 0;
    ShowAfterTaxBoxes();
    // The box is for additional pictures, so one alone is not enough. Here it is cleared without a
    // message, since the user has not just clicked it.
    if (FPropPhotoCount <= 1)
        box(QStringLiteral("AdditionalPhotosCB"))->setChecked(false);
    // ApplyEnablingRules does not handle the heading edits, so their state is set here and again
    // in CoverPageCBClick.
    const bool cover = box(QStringLiteral("CoverPageCB"))->isChecked();
    for (const char* e : {"ptHeadingEdit", "ptSubHdgEdit1", "ptSubHdgEdit2"})
        ctrl<QLineEdit>(QString::fromLatin1(e))->setEnabled(cover);
    // Has to come before ApplyEnablingRules: it settles whether RentRollMonthsCB is enabled, and
    // the colouring depends on that.
    LoadRentRollList();
    FInitialized = true;
    ApplyEnablingRules();
    if (FHost.hideMainForm)
        FHost.hideMainForm();
    // Ends the busy state that ExecutePrintFm began before it made the form.
    viBusyOff();
}

void TcfPrintForm::FormClose() {
    viBusyOn();
    SavePrinterCtrlStatus();
    if (FHost.reloadSpreadsheet)
        FHost.reloadSpreadsheet(FOrigSpreadsheetTabIndex);
    if (FHost.showMainFormAgain)
        FHost.showMainFormAgain();
    viBusyOff();
}

// --- Enabling rules and change handlers -----------------------------------------

void TcfPrintForm::ShowAfterTaxBoxes() {
    // With no property the boxes are shown. Hiding does not uncheck them, which is why Facts
    // reports HidesTaxes alongside the choices.
    const bool show = !(FGO.Prop && GetAnalHidesTaxes(*FGO.Prop));
    box(QStringLiteral("AfterTaxCashFlowCB"))->setVisible(show);
    box(QStringLiteral("AfterTaxProceedsCB"))->setVisible(show);
}

void TcfPrintForm::LoadRentRollList() {
    auto* lb = ctrl<QListWidget>(QStringLiteral("RentRollLB"));
    QCheckBox* cb = box(QStringLiteral("RentRollMonthsCB"));
    // Filling the list changes its items, and each change would otherwise run CBChange while the
    // list is half built.
    const QSignalBlocker block(lb);
    lb->clear();
    const bool itemized = FGO.Prop && UsesItemizedIncome(*FGO.Prop);
    // Months exist only for itemized income. In other cases the list stays empty and both the box
    // and the list are disabled.
    cb->setEnabled(itemized);
    if (itemized) {
        StringList months;
        LoadUnitMixMonthNumberSL(*FGO.Prop, months);
        for (const QString& m : months) {
            auto* item = new QListWidgetItem(m, lb);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Every month takes the state of the box, so each rebuild drops the ticks set on
            // single months. Unticking RentRollMonthsCB therefore clears all months and greys the
            // list.
            item->setCheckState(cb->isChecked() ? Qt::Checked : Qt::Unchecked);
        }
    }
    lb->setEnabled(cb->isChecked() && cb->isEnabled());
}

void TcfPrintForm::ApplyEnablingRules() {
    const bool annual = box(QStringLiteral("AnnualReportCB"))->isChecked();
    for (const QString& n : kAnnualOptionBoxes)
        box(n)->setEnabled(annual);
    // Property details need at least one source: itemized income, itemized expenses or a rehab
    // description. Without any of them, or without a property, the box is disabled but keeps its
    // tick.
    const bool details = FGO.Prop && (UsesItemizedIncome(*FGO.Prop) || UsesItemizedExpenses(*FGO.Prop) ||
                                      AnyRehabDescGiven(*FGO.Prop));
    box(QStringLiteral("PropDetailsCB"))->setEnabled(details);
    // The investment choice applies only when the return section prints, so both boxes must be
    // ticked. With RoiCB ticked and AnnualReportCB not, the pair stays disabled.
    const bool roi = box(QStringLiteral("RoiCB"))->isChecked() && annual;
    for (const char* rb : {"UseInitialInvestmentRB", "UseAccumulatedInvestmentRB"})
        ctrl<QRadioButton>(QString::fromLatin1(rb))->setEnabled(roi);
    // Colouring comes last because it reads the enabled states just set: only a button both
    // checked and enabled gets the checked colour. AnnualReportCB and SummaryCB are taken out and
    // keep their own colour.
    QStringList colored = kAllReportBoxes;
    colored.removeAll(QStringLiteral("AnnualReportCB"));
    colored.removeAll(QStringLiteral("SummaryCB"));
    colored << kRadioButtons;
    for (const QString& n : colored) {
        // The list mixes check boxes and radio buttons, so they are fetched by their common base
        // class.
        auto* b = ctrl<QAbstractButton>(n);
        setTextColor(b, b->isChecked() && b->isEnabled() ? kCheckedReportBoxColor : kReportBoxColor);
    }
}

void TcfPrintForm::CBChange() {
    if (!FInitialized)
        return;
    // Neither call changes a check state, so this handler cannot set itself off again.
    ShowAfterTaxBoxes();
    ApplyEnablingRules();
}

void TcfPrintForm::CoverPageCBClick() {
    if (!FInitialized)
        return;
    const bool cover = box(QStringLiteral("CoverPageCB"))->isChecked();
    for (const char* e : {"ptHeadingEdit", "ptSubHdgEdit1", "ptSubHdgEdit2"})
        ctrl<QLineEdit>(QString::fromLatin1(e))->setEnabled(cover);
    CBChange();
}

void TcfPrintForm::RentRollMonthsCBChange() {
    if (!FInitialized)
        return;
    // The list is rebuilt first because it also sets the enabled state of the box, which CBChange
    // then uses for the colour.
    LoadRentRollList();
    CBChange();
}

void TcfPrintForm::RBChange() {
    if (!FInitialized)
        return;
    // Qt clears the other button of the pair before it signals the new one, so this already reads
    // the new choice. The handler runs for the chart colour pair as well and then stores the same
    // value again.
    Fxd().fxUseInitialInvestment = ctrl<QRadioButton>(QStringLiteral("UseInitialInvestmentRB"))->isChecked();
    Fxd().UpdateFixed();
    // Waiting events are handled here, so another handler may run before the enabling rules are
    // applied.
    QCoreApplication::processEvents();
    CBChange();
}

void TcfPrintForm::AdditionalPhotosCBChange() {
    if (!FInitialized || FBlockPhotosCBChange)
        return;
    QCheckBox* cb = box(QStringLiteral("AdditionalPhotosCB"));
    if (cb->isChecked() && FPropPhotoCount <= 1) {
        // Clearing the box below signals this same handler again. The flag makes that nested call
        // return at once, so the rules run only once, after the box has reached its final state.
        FBlockPhotosCBChange = true;
        viInfo(FPropPhotoCount == 1 ? QStringLiteral("Only one property photo exists")
                                    : QStringLiteral("No property photos exist"));
        cb->setChecked(false);
        FBlockPhotosCBChange = false;
    }
    CBChange();
}

void TcfPrintForm::CheckOrClearAll(bool check) {
    // A refusal leaves every box as it was.
    if (!viYesNo(check ? QStringLiteral("Check all the check boxes") : QStringLiteral("Clear all the check boxes")))
        return;
    // Each box that really changes signals its own handler. Ticking AdditionalPhotosCB with fewer
    // than two pictures therefore shows its message and unticks it again.
    for (const QString& n : kAllReportBoxes)
        box(n)->setChecked(check);
    // Repeated after the loop because the handlers ran while only some of the boxes were set. The
    // calls here settle the state from the final ticks, even when no box changed and so no signal
    // came.
    ShowAfterTaxBoxes();
    LoadRentRollList();
    CBChange();
}

void TcfPrintForm::HelpBtnClick() {
    const int answer = DialogMac(QStringLiteral("Printing Help"), QStringLiteral("Select the type of help you want."),
                                 mtInformation,
                                 {QStringLiteral("Written Help"), QStringLiteral("Video Help"), QStringLiteral("&Cancel")},
                                 3, viNotBeep);
    // The answers count from 1 in the order of the buttons, so Cancel matches neither branch and
    // nothing opens.
    if (answer == 1)
        ShowHelpNum(PrintingHelpTopic);
    else if (answer == 2 && FHost.showHelpVideo)
        FHost.showHelpVideo(QStringLiteral("qaCreatingReports2"));
}

// --- The run -------------------------------------------------------------------

TPropReportFacts TcfPrintForm::Facts() const {
    // Without a property the record keeps its default values.
    TPropReportFacts f;
    if (FGO.Prop) {
        f.Buyer = AnalTypeIsBuyer(FGO.Prop->DR.cfAnalType);
        f.HidesTaxes = GetAnalHidesTaxes(*FGO.Prop);
        f.Mtg1Valid = MtgDataValidNoMsg(1, FGO.Prop->DR);
    }
    return f;
}

TPropReportChoices TcfPrintForm::Choices() const {
    // Counts a box only if it is ticked and enabled. With AnnualReportCB off, its six options are
    // disabled and come out false although their ticks remain on screen.
    const auto on = [this](const char* n) {
        QCheckBox* cb = box(QString::fromLatin1(n));
        return cb->isChecked() && cb->isEnabled();
    };
    const auto numbers = [this](const char* picker) {
        StringList sl;
        cgGetCheckedNumbers(ctrl<CheckGroupPicker>(QString::fromLatin1(picker)), sl);
        QList<int> out;
        // The picker gives its numbers as text; a text that is not a number would come out as 0.
        for (const QString& s : sl)
            out << s.toInt();
        return out;
    };
    TPropReportChoices c;
    c.CoverPage = on("CoverPageCB");
    c.Heading = ctrl<QLineEdit>(QStringLiteral("ptHeadingEdit"))->text();
    c.SubHeadings = {ctrl<QLineEdit>(QStringLiteral("ptSubHdgEdit1"))->text(),
                     ctrl<QLineEdit>(QStringLiteral("ptSubHdgEdit2"))->text()};
    c.AdditionalPhotos = on("AdditionalPhotosCB");
    c.AnnualReport = on("AnnualReportCB");
    c.ApodYears = numbers("APODPicker");
    c.Annual.Amenities = on("AmenitiesCB");
    c.Annual.PhysicalData = on("PhysicalDataCB");
    c.Annual.IncExpRehabDetails = on("IncomeAndExpenseDetailsCB");
    c.Annual.MonthlyValues = on("MonthlyValuesCB");
    c.Annual.ApodROI = on("RoiCB");
    c.Annual.ApodROIUseInitialInvestment = ctrl<QRadioButton>(QStringLiteral("UseInitialInvestmentRB"))->isChecked();
    c.Annual.ApodProceeds = on("ProceedsFromSaleCB");
    // The list and the Spreadsheet array share one index, so kSpreadsheetBoxes must keep the
    // section order and have an entry for every section. Only the tick is read, so a hidden
    // after-tax box can still count as chosen here, and HidesTaxes in the facts tells the plan
    // about it.
    for (int s = 0; s < kSpreadsheetSectionCount; ++s)
        c.Spreadsheet[size_t(s)] = box(kSpreadsheetBoxes[s])->isChecked();
    c.SpreadsheetYears = numbers("SpreadsheetPicker");
    // Ticked and enabled are passed on separately here and for the property details, not merged as
    // on() does, leaving it to the receiver to combine them.
    QCheckBox* rr = box(QStringLiteral("RentRollMonthsCB"));
    c.RentRollMonths = rr->isChecked();
    c.RentRollEnabled = rr->isEnabled();
    auto* lb = ctrl<QListWidget>(QStringLiteral("RentRollLB"));
    // Months are handed over as the texts shown in the list, in list order.
    for (int i = 0; i < lb->count(); ++i)
        if (lb->item(i)->checkState() == Qt::Checked)
            c.RentRollCheckedMonths << lb->item(i)->text();
    c.PropDetails = box(QStringLiteral("PropDetailsCB"))->isChecked();
    c.PropDetailsEnabled = box(QStringLiteral("PropDetailsCB"))->isEnabled();
    c.AmortizationSchedule = box(QStringLiteral("AmortizationScheduleCB"))->isChecked();
    c.CashFlowChart = box(QStringLiteral("AnnualChartCB"))->isChecked();
    c.EquityChart = box(QStringLiteral("EquityChartCB"))->isChecked();
    c.ComparisonChart = box(QStringLiteral("ComparisonChartCB"))->isChecked();
    c.ChartYears = rgGetSelectedNumber(ctrl<RadioGroupPicker>(QStringLiteral("ChartsPicker")));
    c.BWChart = ctrl<QRadioButton>(QStringLiteral("BWChartRB"))->isChecked();
    return c;
}

bool TcfPrintForm::PrintSelectedReports() {
    const TPropReportChoices choices = Choices();
    const TPropReportFacts facts = Facts();
    // The test sees the facts as well as the ticks. With nothing to print the function stops
    // before saving the settings or touching the page record.
    if (!PropReportSelected(choices, facts)) {
        viInfo(QStringLiteral("You must select at least one report to print"));
        return false;
    }
    SavePrinterCtrlStatus();
    TPropReportContext ctx;
    ctx.GO = &FGO;
    // The page record goes in as a copy and is taken back after the run, so what a run changes in
    // it is there for the next one.
    ctx.PageRec = FPageRec;
    ctx.PropImage = FHost.propImage;
    ctx.Heading = choices.Heading;
    ctx.SubHeadings = choices.SubHeadings;
    ctx.BWChart = choices.BWChart;
    // Both callbacks hold this variable by reference, so it must outlive the printing call below.
    // It stays 0 when the host gives no tab index, and that 0 is then the tab shown afterwards.
    int dataEntryTab = 0;
    ctx.beforeSpreadsheets = [&] {
        if (FHost.dataEntryTabIndex)
            dataEntryTab = FHost.dataEntryTabIndex();
    };
    ctx.afterSpreadsheets = [&] {
        if (FHost.showDataEntryTab)
            FHost.showDataEntryTab(dataEntryTab);
    };
    // The leading colons pick the free function; without them the name would find this member
    // function instead.
    const bool shown = ::PrintSelectedReports(PropertyReportPlan(choices, facts), ctx);
    FPageRec = ctx.PageRec;
    ctrl<QPushButton>(QStringLiteral("CloseBtn"))->setFocus();
    // False means either that nothing was selected or that the printing call itself returned
    // false.
    return shown;
}

// ---------------------------------------------------------------------------

void ExecutePrintFm(TPropGO& go, TPrintFormHost host) {
    // Turned on before the form is built, so the busy state covers the construction and the
    // recalculation up to the end of FormShow.
    viBusyOn();
    TcfPrintForm form(go, std::move(host));
    // Runs as a modal dialog, so the form can live on the stack and is destroyed on return. The
    // dialog's result is not used, since printing starts from within the form.
    form.exec();
}
