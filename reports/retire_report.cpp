/*
 * Lays out one retirement plan as a single page and runs the dialog that prints it. A run goes
 * from the dialog's preview button to RunRetireReport, which recalculates the host's property,
 * collects the plan's texts and hands them to RetireReport. That struct prints from top to bottom:
 * the two rows of blocks return their height in lines, and the next part's top is worked out from
 * it, so the order in print() matters. The row methods move the shared section margins and must
 * put them back. The dialog keeps the client's name in an ini file.
 */
#include "reports/retire_report.h"

#include "charts/chart_picture.h"
#include "analysis/core/retire_calc.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/files/path_texts.h"
#include "common/forms/please_wait.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/text_prims.h"
#include "common/ui/edit_binding.h"
#include "common/ui/form_sizing.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "reports/engine/rp_text.h"
#include "reports/writer/print_prim.h"
#include "reports/report_run.h"
#include "state/cf_recs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

const QString kFont = QStringLiteral("Arial");
constexpr int kTitleSize = 18;
constexpr int kTextSize = 11;
// Converts the report's inches to the pixels that the text measuring works in: a 3.5 inch block is
// measured as 336 pixels.
constexpr double kPxPerInch = 96.0;

// The lines of a text wrapped to width inches, measured in the font it prints in.
QStringList wrapToWidth(const QString& text, double widthInches, int styles = 0) {
    const RpFont font{kFont, kTextSize, styles};
    QStringList out;
    // A negative width counts as zero; one can arise when the indent taken off is wider than the
    // block.
    for (const RpTextLine& line : rpWrapText(font, text, std::max(0.0, widthInches) * kPxPerInch))
        out << line.text;
    return out;
}

// A listing line wrapped to width inches: its further lines begin with the
// listing's four blanks and are wrapped to the width that leaves. Always at
// least one line (an empty text prints an empty line).
QStringList wrapListing(const QString& text, double widthInches, int styles) {
    QStringList lines = wrapToWidth(text, widthInches, styles);
    if (lines.size() <= 1)
        return lines.isEmpty() ? QStringList{QString()} : lines;
    const QString indent = QStringLiteral("    ");
    const double indentInches = rpTextWidthPx(RpFont{kFont, kTextSize, styles}, indent) / kPxPerInch;
    const QString first = lines.first();
    QStringList out{first};
    // The rest is wrapped again from the text itself, because the first pass broke it for the full
    // width and its lines could overrun once indented. In a 3 inch block with a 0.2 inch indent
    // they get 2.8 inches. Trimming drops a blank left at the break, which would deepen the
    // indent.
    for (const QString& rest : wrapToWidth(text.mid(first.size()).trimmed(), widthInches - indentInches, styles))
        out << indent + rest;
    return out;
}

void printPlain(TBaseReport& R, const QString& text) { rpPrintLnNotBold(R, text); }

// The state of one page. PRR is a copy, so changes made to it while printing do not reach the
// caller's record, but T and clientName are references and must outlive print().
struct RetireReport {
    TBaseReport& R;
    TPropReportRec PRR;
    const TRetireReportTexts& T;
    const QString& clientName;
    int tab;

    bool sellBuy() const { return tab == kRetirePurchaseSellTab; }

    // A block of lines from left to right (page positions) starting at top;
    // the first line bold. A line wider than the block wraps inside it (its
    // further lines indented like a listing line), so the two blocks of a row
    // never run into each other. The count of lines printed.
    int printBlock(double top, double left, double right, const QStringList& lines) {
        // The margins are kept because centre() and the next block are worked out from them; left
        // narrowed, they would put what follows in the wrong place. The section top is not put
        // back, so whatever prints next sets its own.
        const double keepLeft = R.SectionLeft();
        const double keepRight = R.SectionRight();
        R.SetSectionLeft(left);
        R.SetSectionRight(right);
        rpSetSectionTopAndHome(R, top);
        rpSetMemoWidthToSection(R);
        int printed = 0;
        for (int i = 0; i < lines.size(); ++i) {
            rpSetFont(R, kFont, kTextSize, i == 0 ? rpStyleBold : 0);
            // The heading is measured in bold as it is printed in bold: bold letters run wider,
            // and a line measured as regular could overrun the block.
            for (const QString& part : wrapListing(lines[i], right - left, i == 0 ? rpStyleBold : 0)) {
                R.Println(part);
                // Counts wrapped parts, not entries: six texts of which one wraps into two lines
                // give 7, and print() turns that count into the row's height.
                ++printed;
            }
        }
        R.SetSectionLeft(keepLeft);
        R.SetSectionRight(keepRight);
        rpSetMemoWidthToSection(R);
        return printed;
    }

    // The page positions of the row blocks: the left one ends a small gap
    // before the section's centre, the right one begins there.
    double centre() const { return R.SectionLeft() + R.SectionWidth() / 2; }
    static constexpr double kBlockGap = 0.1;

    void printTitle() {
        rpSetSectionTopAndHome(R, 0.15);
        rpSetMemoWidthToSection(R);
        rpSetFont(R, kFont, kTitleSize, rpStyleBold);
        rpPrintLnCenterIfNotBlank(R, RetireReportTitle(tab).trimmed());
        rpSetSectionTopBelowYPosAndHome(R, 0.2);
    }

    void printIntroduction() {
        rpSetSectionIndentAndHome(R, sellBuy() ? 0.1 : 0.05);
        rpSetMemoWidthToSection(R);
        rpSetFont(R, kFont, kTextSize, 0);
        const double width = R.SectionWidth() - 0.5;
        for (const QString& paragraph : {RetireReportIntroduction(tab), RetireReportDisclaimer(T.TaxesShown)}) {
            for (const QString& line : wrapToWidth(paragraph, width))
                printPlain(R, line);
            printPlain(R, QString());
        }
        BeginNextSection(R, PRR);
        PrintHorzLine(R, PRR);
        AdvanceSectionTop(R, PRR, 0.15);
    }

    // The personal and property blocks side by side; the height in lines.
    int printFirstRow(double y0) {
        // This side has six entries and the property side five, or six with a market price, so the
        // row is at least six lines high.
        const QStringList personal{T.PersonalData,  QStringLiteral("    Prepared for: ") + clientName,
                                   T.CurrentAge,    T.RetirementAge,
                                   T.DesiredDollarsAtRetirement, T.AvailableInvestingDollars};
        QStringList property{T.SelectedInvestmentPropertyData, T.PurchasePrice};
        if (!stBlank(T.MarketPrice))
            property << T.MarketPrice;
        property << T.InitialInvestment << T.AnnualCashFlow << T.CapAndAppreciationRate;
        const int left = printBlock(y0, R.SectionLeft(), centre() - kBlockGap, personal);
        const int right = printBlock(y0, centre(), R.SectionRight() - kBlockGap, property);
        return std::max(left, right);
    }

    // The results and the bottom line side by side; the height in lines.
    int printSecondRow(double y1) {
        QStringList results;
        // Without enough investing dollars the left side stays empty and counts as 0 lines.
        // Otherwise it holds five entries, or seven for the purchase-sell-purchase plan. The
        // retirement age text comes first because printBlock sets the first entry in bold.
        if (T.EnoughInvestingDollars) {
            results << T.ResultsatRetirementAge;
            if (sellBuy())
                results << T.NumberofSellBuyCycles << T.InitialPropertiesPurchased;
            results << T.TotalPropertiesPurchased << T.TotalInitialInvestment << T.TotalDollarsatRetirement
                    << T.TotalAnnualCashFlowAtRetirement;
        }
        const int left = results.isEmpty() ? 0 : printBlock(y1, R.SectionLeft(), centre() - kBlockGap, results);

        // "Retirement Analysis Results", then the bottom line indented 0.2 and
        // wrapped to the rest of the half less 0.25.
        const double keepLeft = R.SectionLeft();
        R.SetSectionLeft(keepLeft + R.SectionWidth() / 2);
        rpSetSectionTopAndHome(R, y1);
        rpSetMemoWidthToSection(R);
        rpSetFont(R, kFont, kTextSize, rpStyleBold);
        rpPrintLnBold(R, QStringLiteral("Retirement Analysis Results"));
        // The left edge already stands at the section's centre here, so the indent is counted from
        // there. The memo width and the X position are then set again to match the new edge.
        R.SetSectionLeft(R.SectionLeft() + 0.2);
        R.SetBold(false);
        rpSetMemoWidthToSection(R);
        R.SetXPos(R.SectionLeft());
        const QString bottom = T.EnoughInvestingDollars ? T.BottomLine : T.NotEnoughLine;
        const QStringList lines = wrapToWidth(bottom, R.SectionWidth() - 0.25);
        for (const QString& line : lines)
            printPlain(R, line);
        R.SetSectionLeft(keepLeft);
        rpSetMemoWidthToSection(R);
        // At least three lines; a bottom line that wraps further pushes the chart down.
        const int right = std::max(3, 1 + int(lines.size()));
        return std::max(left, right);
    }

    void printChart(double y2) {
        // Texts that wrapped to more lines push the chart down: it then gets
        // shorter so that it and its caption stay above the footer. Both
        // plans carry the caption that tells what the chart shows.
        const double footerTop = R.SectionBottom() - GetPageFooterHeight(R);
        rpSetFont(R, kFont, kTextSize, 0);
        const double captionHeight = R.FontHeight();
        // With the footer at 10.0, y2 at 6.5 and a 0.2 inch caption, 3.3 inches are left, so the
        // chart is 3.3 inches high instead of 4.0. When nothing is left the height is 0, not
        // negative.
        const double height =
            std::max(0.0, std::min(sellBuy() ? 4.1 : 4.0, footerTop - y2 - captionHeight));
        rpSetSectionTopAndHome(R, y2);
        rpSetMemoWidthToSection(R);
        // Stays set after the chart is drawn; PrintAndShowReport clears it once the callback has
        // ended, also after an exception.
        cfRec.PrintingChartShowHidePoints = true;
        PrintChartPicture(R, T.Chart, R.SectionLeft(), y2, R.SectionWidth(), height);
        rpSetSectionTopBelowYPosAndHome(R, height);
        rpSetFont(R, kFont, kTextSize, 0);
        printPlain(R, QString(22, QLatin1Char(' ')) + T.ChartTitle);
    }

    void print() {
        InitPropReportRec(PRR, prSetFirstPass);
        rpNewPage(R);
        rpSetAllMargins(R, 0.75);
        printTitle();
        printIntroduction();
        rpSetFont(R, kFont, kTextSize, 0);
        const double y0 = R.YPos();
        const int rows1 = printFirstRow(y0);
        // The line height is taken from the current font, so the text font is set again after each
        // row has used its own styles. With y0 at 3.0 inches, a line of 0.17 and 7 rows, the
        // second row starts at 4.19.
        rpSetFont(R, kFont, kTextSize, 0);
        const double y1 = y0 + R.FontHeight() * rows1;
        const int rows2 = printSecondRow(y1);
        rpSetFont(R, kFont, kTextSize, 0);
        const double y2 = y1 + R.FontHeight() * rows2;
        printChart(y2);
        PrintPageFooter(R, PRR);
        rpEndPage(R);
    }
};

void printRetireReport(TBaseReport& R, const TPropReportRec& PRR, const TRetireReportTexts& texts,
                       const QString& clientName, int tab) {
    RetireReport rep{R, PRR, texts, clientName, tab};
    rep.print();
}

}  // namespace

void RetireReportTextsFromResults(const TRetirePlanResults& r, TRetireReportTexts& out) {
    // Everything is reset first, so a structure used again for another plan cannot keep old texts:
    // after a purchase-and-hold plan the two fields of the other plan are empty.
    out = TRetireReportTexts();
    out.PersonalData = r.personal.PersonalData;
    out.CurrentAge = r.personal.CurrentAge;
    out.RetirementAge = r.personal.RetirementAge;
    out.DesiredDollarsAtRetirement = r.personal.DesiredDollarsAtRetirement;
    out.AvailableInvestingDollars = r.personal.AvailableInvestingDollars;
    out.SelectedInvestmentPropertyData = r.property.SelectedInvestmentPropertyData;
    out.PurchasePrice = r.property.PurchasePrice;
    out.MarketPrice = r.property.MarketPrice;
    out.InitialInvestment = r.property.InitialInvestment;
    out.AnnualCashFlow = r.property.AnnualCashFlow;
    out.CapAndAppreciationRate = r.property.CapAndAppreciationRate;
    if (r.plan == TRetirePlan::PurchaseSellPurchase) {
        out.NumberofSellBuyCycles = r.psTexts.NumberofSellBuyCycles;
        out.InitialPropertiesPurchased = r.psTexts.InitialPropertiesPurchased;
        out.ResultsatRetirementAge = r.psTexts.ResultsatRetirementAge;
        out.TotalPropertiesPurchased = r.psTexts.TotalPropertiesPurchased;
        out.TotalInitialInvestment = r.psTexts.TotalInitialInvestment;
        out.TotalDollarsatRetirement = r.psTexts.TotalDollarsatRetirement;
        out.TotalAnnualCashFlowAtRetirement = r.psTexts.TotalAnnualCashFlowAtRetirement;
    } else {
        out.ResultsatRetirementAge = r.phTexts.ResultsatRetirementAge;
        out.TotalPropertiesPurchased = r.phTexts.TotalPropertiesPurchased;
        out.TotalInitialInvestment = r.phTexts.TotalInitialInvestment;
        out.TotalDollarsatRetirement = r.phTexts.TotalDollarsatRetirement;
        out.TotalAnnualCashFlowAtRetirement = r.phTexts.TotalAnnualCashFlowAtRetirement;
    }
    out.BottomLine = r.bottomLine;
    out.EnoughInvestingDollars = r.enoughInvestingDollars;
    // Without enough dollars the screen's text ends with the line asking for more.
    if (!r.enoughInvestingDollars && !r.lines.empty())
        out.NotEnoughLine = r.lines.back().text;
    out.TaxesShown = r.showsTaxes;
    out.Chart = r.chart;
    out.ChartTitle = r.chartTitle;
}

// Maps the tab to its plan and copies that plan's last results. The output is written only on
// success; after a false return it still holds what the caller had in it, which for a fresh
// structure means empty texts and EnoughInvestingDollars true.
bool LastRetireReportTexts(int tab, TRetireReportTexts& out) {
    const TRetirePlan plan = tab == kRetirePurchaseHoldTab   ? TRetirePlan::PurchaseHold
                             : tab == kRetirePurchaseSellTab ? TRetirePlan::PurchaseSellPurchase
                                                             : TRetirePlan::None;
    const TRetirePlanResults* r = lastRetireResults().forPlan(plan);
    if (!r || !r->calculated)
        return false;
    RetireReportTextsFromResults(*r, out);
    return true;
}

QString RetireReportTitle(int tab) {
    switch (tab) {
    case kRetirePurchaseHoldTab: return QStringLiteral("Property Purchase and Hold Retirement Analysis");
    case kRetirePurchaseSellTab: return QStringLiteral("Property Purchase-Sell-Purchase Retirement Analysis");
    default: return QString();
    }
}

QString RetireReportIntroduction(int tab) {
    switch (tab) {
    case kRetirePurchaseHoldTab:
        return QStringLiteral(
            "In this analysis you purchase one or more rental properties and hold them until you are ready to "
            "retire. As you hold the properties, the renter makes your mortgage payments and the property value "
            "appreciates.  Finally, you sell the properties and use the proceeds for retirement.");
    case kRetirePurchaseSellTab:
        return QStringLiteral(
            "In this analysis you purchase one or more rental properties. You then hold them until they appreciate "
            "enough to purchase two or more properties for each one sold. During this time the renter makes the "
            "mortgage payments. When you are ready to retire, you sell the properties and use the proceeds for "
            "retirement.");
    default: return QString();
    }
}

QString RetireReportDisclaimer(bool taxesShown) {
    // Ends in a blank so that the tax sentence can be joined straight on.
    const QString first = QStringLiteral(
        "Because it is impossible to accurately predict the future, the values shown below are approximations. ");
    return first + (taxesShown ? QStringLiteral(
                                     "This analysis uses after-tax sale proceeds and makes various simplifying "
                                     "assumptions.")
                               : QStringLiteral("This analysis ignores taxes and makes various simplifying "
                                                "assumptions."));
}

void PrintRetirePHReport(TBaseReport& R, const TPropReportRec& PRR, const TRetireReportTexts& texts,
                         const QString& clientName) {
    printRetireReport(R, PRR, texts, clientName, kRetirePurchaseHoldTab);
}

void PrintRetirePSReport(TBaseReport& R, const TPropReportRec& PRR, const TRetireReportTexts& texts,
                         const QString& clientName) {
    printRetireReport(R, PRR, texts, clientName, kRetirePurchaseSellTab);
}

bool RunRetireReport(const TRetirePrintHost& host, int tab, const QString& clientName) {
    // All the work is done inside the callback, so an exception from the recalculation or from
    // fetching the texts is handled like one from the printing. The recalculation comes before the
    // texts are fetched.
    return PrintAndShowReport(QStringLiteral("PreviewRetireReport"), [&](TBaseReport& R) {
        SetPrintingReports();
        if (host.go)
            CalcGO(*host.go);
        TPropReportRec PRR;
        InitPropReportRec(PRR, prSetFirstPass);
        // For another tab, such as the -1 that PreviewBtnClick passes when the host has no tab
        // callback, nothing is printed, yet the run still goes on to the preview and returns true.
        if (tab == kRetirePurchaseHoldTab || tab == kRetirePurchaseSellTab) {
            TRetireReportTexts texts;
            if (host.lastResults)
                host.lastResults(tab, texts);
            else
                LastRetireReportTexts(tab, texts);
            if (tab == kRetirePurchaseHoldTab)
                PrintRetirePHReport(R, PRR, texts, clientName);
            else
                PrintRetirePSReport(R, PRR, texts, clientName);
        }
    });
}

// ---------------------------------------------------------------------------

TcfRetirePrintForm::TcfRetirePrintForm(TRetirePrintHost host, QWidget* parent)
    : TPrintDialog(parent), FHost(std::move(host)) {
    // Only a null folder takes the default. A text that is empty but not null is kept, and
    // settingsFolderReady then refuses it as blank.
    if (FHost.settingsFolder.isNull())
        FHost.settingsFolder = paGetIniFilesPath();
    FOk = true;
    setObjectName(QStringLiteral("TcfRetirePrintForm"));
    setWindowTitle(QStringLiteral("Print Retire Report"));
    // The controls must exist before RestorePrinterCtrlStatus, which looks the name edit up in
    // FControls and fills it.
    buildControls();
    fmSizeDialog(this, QSize(300, 210));
    RestorePrinterCtrlStatus();
}

TcfRetirePrintForm::~TcfRetirePrintForm() = default;

// Widgets made here without a parent get one through the layouts they are added to, so the dialog
// frees them. FControls holds plain pointers for lookup and owns nothing.
void TcfRetirePrintForm::buildControls() {
    auto* top = new QVBoxLayout(this);
    // Files a widget under its object name, the key by which ctrl() and the settings methods find
    // it; a name changed here must be changed in those lookups too.
    const auto keep = [this](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        FControls.insert(QString::fromLatin1(name), w);
        return w;
    };
    const auto button = [&](QLayout* into, const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        // Turned off so that a focused button does not take over the Enter key, which stays with
        // the default button, PreviewBtn.
        b->setAutoDefault(false);
        keep(b, name);
        into->addWidget(b);
        return b;
    };

    auto* cover = new QGroupBox(QStringLiteral("Cover Page"));
    keep(cover, "gbPanel");
    auto* coverLayout = new QVBoxLayout(cover);
    auto* prepared = new QLabel(QStringLiteral("Prepared For"));
    keep(prepared, "Label2");
    coverLayout->addWidget(prepared);
    auto* nameRow = new QHBoxLayout;
    coverLayout->addLayout(nameRow);
    auto* nameLbl = new QLabel(QStringLiteral("Client's Name"));
    keep(nameLbl, "Label3");
    nameRow->addWidget(nameLbl);
    auto* name = new QLineEdit;
    keep(name, "ClientNameEdit");
    nameRow->addWidget(name);
    if (auto* b = EditModeBinding::attach(name, edStr, kRetireClientNameMaxLength))
        b->setRefusedChars(QStringLiteral("\r\n"));
    top->addWidget(cover);

    auto* printClose = new QHBoxLayout;
    top->addLayout(printClose);
    QPushButton* preview = button(printClose, "PreviewBtn", QStringLiteral("       Print / Preview / PDF"));
    QPushButton* close = button(printClose, "CloseBtn", QStringLiteral("Close"));
    auto* close2 = new QToolButton;
    keep(close2, "CloseBtn2");
    close2->setText(QStringLiteral("X"));
    close2->setToolTip(QStringLiteral("Close"));
    printClose->addWidget(close2);

    auto* user = new QGroupBox(QStringLiteral("User Data in Reports"));
    auto* userLayout = new QVBoxLayout(user);
    QPushButton* agent = button(userLayout, "AgentDataBtn", QStringLiteral("Name, Address, and Disclaimer"));
    top->addWidget(user);

    preview->setDefault(true);
    connect(preview, &QPushButton::clicked, this, [this] { PreviewBtnClick(); });
    connect(close, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(close2, &QToolButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(agent, &QPushButton::clicked, this, [this] {
        if (FHost.editUserInfo)
            FHost.editUserInfo();
    });
}

// The file name is joined on without a separator, so the normalized folder has to end in one.
QString TcfRetirePrintForm::iniPF() const {
    return fiNormalizePath(FHost.settingsFolder, fiSlash) + kRetirePrintFmIniName;
}

// Guards both settings methods: on false they read or write nothing. A blank folder is reported
// with the calling routine's name; any other folder is passed to fiCreateDir, whose result
// decides.
bool TcfRetirePrintForm::settingsFolderReady(const QString& routine) const {
    if (stBlank(FHost.settingsFolder)) {
        viAssert(false, routine + QStringLiteral(", paGetIniFilesPath is blank"));
        return false;
    }
    return fiCreateDir(FHost.settingsFolder, viShowMsg);
}

void TcfRetirePrintForm::RestorePrinterCtrlStatus() {
    if (!settingsFolderReady(QStringLiteral("TcfRetirePrintForm.RestorePrinterCtrlStatus")))
        return;
    IniFile ini(iniPF());
    fiReadIniCtrl(ini, kRetirePrintFmSection, FControls.value(QStringLiteral("ClientNameEdit")), false);
    // A hand-edited file may hold a longer name than the edit takes.
    auto* name = ctrl<QLineEdit>(QStringLiteral("ClientNameEdit"));
    // A stored name of 60 characters keeps its first 45.
    if (name->text().size() > kRetireClientNameMaxLength)
        name->setText(name->text().left(kRetireClientNameMaxLength));
}

// Called before each preview as well as on closing, so the typed name has been saved even when the
// report run fails.
void TcfRetirePrintForm::SavePrinterCtrlStatus() {
    if (!settingsFolderReady(QStringLiteral("SavePrinterCtrlStatus")))
        return;
    IniFile ini(iniPF());
    fiWriteIniCtrl(ini, kRetirePrintFmSection, FControls.value(QStringLiteral("ClientNameEdit")));
    ini.save();
}

// Recalculates the property before the main window is hidden, and ends the busy cursor that
// ExecuteRetirePrintFm turned on before it built the form. Each print recalculates again.
void TcfRetirePrintForm::FormShow() {
    if (FHost.go)
        CalcGO(*FHost.go);
    FInitialized = true;
    if (FHost.hideMainForm)
        FHost.hideMainForm();
    viBusyOff();
}

void TcfRetirePrintForm::FormClose() {
    viBusyOn();
    SavePrinterCtrlStatus();
    if (FHost.showMainFormAgain)
        FHost.showMainFormAgain();
    viBusyOff();
}

bool TcfRetirePrintForm::PreviewBtnClick() {
    SavePrinterCtrlStatus();
    // Asked at each click, not when the dialog opens, so the report follows the tab the host names
    // at that moment.
    const int tab = FHost.retireTabIndex ? FHost.retireTabIndex() : -1;
    const bool shown = RunRetireReport(FHost, tab, ctrl<QLineEdit>(QStringLiteral("ClientNameEdit"))->text());
    ctrl<QPushButton>(QStringLiteral("CloseBtn"))->setFocus();
    return shown;
}

// Returns only after the modal dialog has closed. The busy cursor turned on here is turned off in
// FormShow, so the two calls must stay paired. The result of exec() is not used, since both close
// buttons give the same one.
bool ExecuteRetirePrintFm(TRetirePrintHost host) {
    viBusyOn();
    TcfRetirePrintForm form(std::move(host));
    form.exec();
    return true;
}
