/*
 * Prints a comparison of a group of properties for one or more years, and holds the dialog in
 * which the years are checked. PrintComparisonReport cuts the table into blocks at its blank rows
 * and keeps each block together on a page; its helpers share tabs, header record and page number
 * through one CompareRun. The dialog works through the callbacks of its TComparePrintHost: for
 * each checked year it has the table rebuilt, prints it at once into a common report, and shows
 * that report at the end. Closing the dialog saves the checked years and has the table rebuilt for
 * the spin year.
 */
#include "reports/compare_report.h"

#include "analysis/core/comparison_group.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/path_texts.h"
#include "common/forms/please_wait.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "common/ui/form_sizing.h"
#include "common/ui/images.h"
#include "common/ui/pickers.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "reports/writer/print_prim.h"
#include "reports/writer/print_vars.h"
#include "state/cf_recs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

const QString kArial = QStringLiteral("Arial");
// With six value columns of 0.87 a row takes 2.3 + 5.22 = 7.52 inches, so a wider label column has
// to be paid for in CompareTabsFor.
constexpr double kLabelTabWidth = 2.3;
constexpr int kMaxBlocks = 40;

// The state of printing one year. Group and table are held by reference and must outlive the run;
// PRR and page change at each page break, while the tabs stay as chosen at the start.
struct CompareRun {
    TBaseReport& R;
    const TPrintBundle* GO;
    const ComparisonGroup& group;
    const ComparisonTable& table;
    int year;
    TCompareTabs tabs;
    TPropReportRec PRR;
    int page = 1;
};

// Sets the font along with the tabs, so it has to be called again after any step that changes
// either, such as the page header or the measuring in CompareNewPageIfNeeded.
void setTabs(CompareRun& run, bool bold) {
    TBaseReport& R = run.R;
    rpClearTabsSetFont(R, kArial, run.tabs.fontSize, bold ? 1 : 0);
    rpSetTab(R, R.SectionLeft(), pjLeft, kLabelTabWidth, 3, rpFrameNone, 0);
    for (int i = 0; i < run.tabs.valueTabs; ++i)
        rpSetTab(R, -32768, pjRight, run.tabs.valueWidth, 3, rpFrameNone, 0);
}

void printCells(TBaseReport& R, const QStringList& cells) {
    StringList sl(cells);
    rpPrintTabsSL(R, &sl);
}

void PrintCompareLegend(CompareRun& run) {
    TBaseReport& R = run.R;
    const int count = run.group.GetGroupPropCount();
    rpPrintLn(R, QStringLiteral("This is a comparison of %1 properties.").arg(count));
    if (run.table.includeSummary)
        rpPrintLn(R, QStringLiteral("The \"Group\" values above the Indicators are totals  The \"Group\" Indicators are averages."));
    rpPrintLn(R, QString());
    // Every slot of the group, the fifth too.
    for (int i = 1; i <= kGroupMaxProps; ++i) {
        // Slots count from 1 and one with a blank address is skipped. The number printed is that
        // of the slot, not a running count.
        const TprPropRec& rec = run.group.GroupSlotRecs[i];
        if (rec.prAddress.trimmed().isEmpty())
            continue;
        QStringList parts;
        // Blank descriptions are left out, so the joined line has no empty items.
        for (const QString& s : {rec.prAddress, rec.prCloneDesc, rec.prPropDesc})
            if (!s.trimmed().isEmpty())
                parts << s;
        rpPrintLn(R, QStringLiteral("%1 %2: %3").arg(QStringLiteral("Property")).arg(i).arg(stJoinCommas(parts)));
    }
    rpPrintLn(R, QString());
}

void PrintCompareColumnHeaders(CompareRun& run) {
    TBaseReport& R = run.R;
    rpPrintLn(R, QString());
    rpClearTabsSetFont(R, kArial, run.tabs.fontSize, 1);
    // An empty cell as wide as the section, framed at the bottom, draws the rule above the column
    // titles.
    rpSetTab(R, R.SectionLeft(), pjLeft, R.SectionRight() - R.SectionLeft(), 3, rpFrameBottom, 0);
    rpPrintTab(R, QString());
    setTabs(run, true);
    QStringList cells{QString()};
    const int count = run.table.count;
    // There is a title cell for each value tab, and the group column uses up one of them. With six
    // tabs and five properties the cells are "Group of 5" and "Property 1" to "Property 5";
    // columns beyond the property count get an empty title.
    int propCols = run.tabs.valueTabs;
    if (run.table.includeSummary) {
        cells << QStringLiteral("%1 of %2").arg(QStringLiteral("Group")).arg(count);
        --propCols;
    }
    for (int i = 1; i <= propCols; ++i)
        cells << (i <= count ? QStringLiteral("Property %1").arg(i) : QString());
    printCells(R, cells);
    rpMoveYPos(R, 0.03);
    // Leaves the plain row font and tabs set, so table rows can follow directly.
    setTabs(run, false);
}

// Used for the first page and for each page after a break, so every page repeats the legend and
// the column titles.
void PrintComparePageHeader(CompareRun& run) {
    TBaseReport& R = run.R;
    PrintTitlePageHeaderGO(
        R, run.GO, QStringLiteral("Property Comparison    Year %1, Page %2").arg(run.year).arg(run.page), run.PRR);
    // The title header leaves the section top where it ended.
    rpSetSectionTopAndHome(R, R.SectionTop());
    rpSetFont(R, kArial, 9, 1);
    PrintCompareLegend(run);
    PrintCompareColumnHeaders(run);
}

// A block that does not fit above the footer goes whole to a new page.
void CompareNewPageIfNeeded(CompareRun& run, int rowCount) {
    TBaseReport& R = run.R;
    const double footer = GetPageFooterHeight(R);
    // Measured at the rows' own font: a block of 9-point rows counted in
    // 8-point lines could run into the footer.
    rpSetFont(R, kArial, run.tabs.fontSize, 0);
    // The extra line is for the blank row printed after the block. Nine rows of 0.15 inches and a
    // footer of 0.5 need 10 * 0.15 + 0.5 = 2.0 inches; with less than that left, the block moves.
    const double needed = (rowCount + 1) * R.LineHeight() + footer;
    if (R.SectionBottom() - R.YPos() >= needed)
        return;
    // The number goes up first because the new header prints it. The footer of the old page must
    // be printed before PRR is reset for the new one.
    ++run.page;
    PrintPageFooter(R, run.PRR);
    R.EndPageBeginPage();
    InitPropReportRec(run.PRR, prSetFirstPass);
    PrintComparePageHeader(run);
}

// A row outside the table prints as an empty line. The last block relies on this, as the blank row
// after it may lie past the end of the table.
void PrintCompareRow(CompareRun& run, int row) {
    QStringList cells;
    if (row >= 0 && row < int(run.table.rows.size())) {
        const TGroupTableRow& r = run.table.rows[row];
        cells << r.label;
        const int n = std::min<int>(r.cells.size(), run.table.printedValueColumns());
        for (int i = 0; i < n; ++i)
            cells << stDeleteLeadingSpace(r.cells.at(i));
    } else {
        cells << QString();
    }
    printCells(run.R, cells);
}

// Looks at the label and the first value only, so a row with text just in later columns still
// separates blocks. A row without cells is handled, since value(0) then gives an empty string.
bool rowIsBlank(const ComparisonTable& t, int row) {
    if (row < 0 || row >= int(t.rows.size()))
        return true;
    const TGroupTableRow& r = t.rows[row];
    return r.label.trimmed().isEmpty() && r.cells.value(0).trimmed().isEmpty();
}

}  // namespace

// The mortgage term sets the number of years offered, with kGroupLastYear as the upper bound.
int GetComparePickerYearCount(double maxMtgTermYears) {
    return std::min(GroupMaxYearForTerm(maxMtgTermYears), kGroupLastYear);
}

TCompareTabs CompareTabsFor(const ComparisonTable& table) {
    TCompareTabs t;
    if (table.printedValueColumns() > 5) {
        // Five properties and the group column: six cells in 7.52 in.
        t.valueTabs = 6;
        t.valueWidth = 0.87;
        t.fontSize = 8;
    }
    return t;
}

void PrintComparisonReport(TBaseReport& R, const TPrintBundle* GO, const ComparisonGroup& group,
                           const ComparisonTable& table, int year) {
    // Each call starts on a new page and counts its pages from 1, so several years can follow one
    // another in the same report.
    CompareRun run{R, GO, group, table, year, CompareTabsFor(table), TPropReportRec(), 1};
    rpNewPage(R);
    InitPropReportRec(run.PRR, prSetFirstPass);
    const int rows = int(table.rows.size());
    // With a copy description in the group the table begins with the Copy row
    // and its blank row; they are not printed: the legend names the copies.
    const int first = std::min(group.GetGroupCopyDescCount() > 0 ? 2 : 0, rows);
    // The block plan: rows between blank rows.
    std::vector<int> blocks;
    // Rows a, b, blank, c give the blocks 2 and 1. A blank row right after another, or at the
    // start, gives a block of 0.
    int inBlock = 0;
    for (int i = first; i < rows; ++i) {
        if (rowIsBlank(table, i)) {
            blocks.push_back(inBlock);
            inBlock = 0;
        } else {
            ++inBlock;
        }
    }
    // No blank row closes the last block, so it is added here; it is 0 when the table is empty or
    // ends in a blank row.
    blocks.push_back(inBlock);
    // Rows beyond the fortieth block are not printed.
    if (int(blocks.size()) > kMaxBlocks)
        blocks.resize(kMaxBlocks);
    PrintComparePageHeader(run);
    int row = first;
    // A block of 0 ends the printing. Otherwise count + 1 rows are printed, the last being the
    // blank separator, and row moves past it: blocks 2 and 1 print rows 0 to 2, then rows 3 and 4.
    for (int count : blocks) {
        if (count <= 0)
            break;
        CompareNewPageIfNeeded(run, count);
        setTabs(run, false);
        for (int i = 0; i <= count; ++i)
            PrintCompareRow(run, row + i);
        row += count + 1;
    }
    PrintPageFooter(R, run.PRR);
    rpEndPage(R);
}

// --- The dialog ----------------------------------------------------------------

TcfComparePrintForm::TcfComparePrintForm(TComparePrintHost host, QWidget* parent)
    : QDialog(parent), FHost(std::move(host)) {
    setObjectName(QStringLiteral("cfComparePrintForm"));
    setWindowTitle(QStringLiteral("Print Comparison Report"));
    // Only a null folder means that none was given. One that is set but blank is kept and stopped
    // later by settingsFolderReady.
    if (FHost.settingsFolder.isNull())
        FHost.settingsFolder = paGetIniFilesPath();
    // The name is also the key under which ctrl finds the control later, as with "APODPicker" and
    // "CloseBtn", so a name changed here must change there too.
    const auto reg = [this](QObject* o, const char* name) {
        o->setObjectName(QString::fromLatin1(name));
        FControls.insert(o->objectName(), o);
    };
    auto* layout = new QGridLayout(this);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    layout->addLayout(left, 0, 0);
    layout->addLayout(right, 0, 1);

    auto* label18 = new QLabel(QStringLiteral("Print / Close"), this);
    reg(label18, "Label18");
    auto* preview = new QPushButton(QStringLiteral("       Preview / PDF / Print"), this);
    reg(preview, "PreviewBtn");
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    reg(close, "CloseBtn");
    // The picture button beside Close: the "Cancel" picture, no caption; it
    // closes the dialog as Close does.
    auto* cancel = new QPushButton(this);
    cancel->setToolTip(QStringLiteral("Cancel"));
    cancel->setAccessibleName(QStringLiteral("Cancel"));
    cfSetButtonPicture(cancel, QStringLiteral("Cancel"));
    // Keeps Enter from closing the dialog by way of this button while another control has the
    // focus.
    cancel->setAutoDefault(false);
    reg(cancel, "NewBtn");
    auto* label19 = new QLabel(QStringLiteral("User Data in Reports"), this);
    reg(label19, "Label19");
    auto* address = new QPushButton(QStringLiteral("Name, Address, Images and Disclaimer"), this);
    reg(address, "AddressBtn");
    for (QWidget* w : std::initializer_list<QWidget*>{label18, preview, close, cancel, label19, address})
        left->addWidget(w);
    left->addStretch(1);

    auto* label11 = new QLabel(QStringLiteral("Years to Print"), this);
    reg(label11, "Label11");
    auto* label8 = new QLabel(QStringLiteral("Select Years to Print"), this);
    reg(label8, "Label8");
    auto* picker = new CheckGroupPicker(this);
    reg(picker, "APODPicker");
    // The design's items until the file is read.
    cgLoadNumberItems(picker, 5, 4);
    right->addWidget(label11);
    right->addWidget(label8);
    right->addWidget(picker);
    right->addStretch(1);

    connect(preview, &QPushButton::clicked, this, [this] { HandlePrintBtnClick(); });
    // Both buttons go through reject, as Esc does, and so end in done, where the choice is saved
    // and the main form comes back.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(address, &QPushButton::clicked, this, [this] {
        if (FHost.editUserInfo)
            FHost.editUserInfo();
    });

    fmSizeDialog(this, QSize(481, 253));
    // Must follow the registration of the picker, which is looked up by name, and replaces the
    // items loaded above.
    RestorePrinterCtrlStatus();
}

CheckGroupPicker* TcfComparePrintForm::picker() const { return ctrl<CheckGroupPicker>(QStringLiteral("APODPicker")); }

// When this returns false, loading and saving are both skipped and the picker keeps the items it
// has.
bool TcfComparePrintForm::settingsFolderReady(const QString& routine) const {
    if (stBlank(FHost.settingsFolder)) {
        viAssert(false, routine + QStringLiteral(", paGetIniFilesPath is blank"));
        return false;
    }
    return fiCreateDir(FHost.settingsFolder, viShowMsg);
}

void TcfComparePrintForm::RestorePrinterCtrlStatus() {
    if (!settingsFolderReady(QStringLiteral("RestorePrinterCtrlStatus")))
        return;
    // The file name is appended directly, so the folder has to end in a slash.
    const QString folder = fiNormalizePath(FHost.settingsFolder, fiSlash);
    cgLoadFromFile(picker(), folder + kGroupApodPickerName, GetComparePickerYearCount(FHost.maxMtgTermYears), 4);
}

void TcfComparePrintForm::SavePrinterCtrlStatus() {
    if (!settingsFolderReady(QStringLiteral("SavePrinterCtrlStatus")))
        return;
    const QString folder = fiNormalizePath(FHost.settingsFolder, fiSlash);
    cgSaveToFile(picker(), folder + kGroupApodPickerName);
}

// True only when the report was shown; false when no year is checked or an exception was caught.
bool TcfComparePrintForm::HandlePrintBtnClick() {
    StringList years;
    cgGetCheckedNumbers(picker(), years);
    if (years.isEmpty()) {
        viInfo(QStringLiteral("You must select at least one year to print"));
        return false;
    }
    // Saved before printing, so the choice is kept even if the printing fails.
    SavePrinterCtrlStatus();
    auto R = std::make_unique<TBaseReport>();
    viBusyOnAbs();
    bool shown = false;
    try {
        SetPrintingReports();
        for (const QString& line : years) {
            const int year = line.toInt();
            // Text that is no number gives 0 and is skipped. Without the rebuild or group callback
            // no year is printed.
            if (year < 1 || !FHost.rebuildForYear || !FHost.group)
                continue;
            // The table is the host's, held by reference, so it is printed before the next year is
            // asked for.
            const ComparisonTable& table = FHost.rebuildForYear(year);
            PrintComparisonReport(*R, FHost.bundle, FHost.group(), table, year);
        }
        // The printing flag is cleared before the preview opens, and again in both handlers so
        // that it does not stay set after a failure.
        ClearPrintingReports();
        rpShowReportAndClearTemp(*R);
        shown = true;
    } catch (const std::exception& e) {
        ClearPrintingReports();
        viExceptionMsg(QStringLiteral("HandlePrintBtnClick;;") + QString::fromUtf8(e.what()));
    } catch (...) {
        ClearPrintingReports();
        viExceptionMsg(QStringLiteral("HandlePrintBtnClick"));
    }
    R.reset();
    if (auto* close = ctrl<QPushButton>(QStringLiteral("CloseBtn")))
        close->setFocus();
    viBusyOffAbs();
    return shown;
}

void TcfComparePrintForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous event comes from the window system, for example when a minimized window is
    // restored; the main form is hidden only when the program itself shows the dialog.
    if (event->spontaneous())
        return;
    if (FHost.hideMainForm)
        FHost.hideMainForm();
    // Ends the busy state begun in ExecuteComparePrintFm, now that the dialog is opening.
    viBusyOff();
}

void TcfComparePrintForm::done(int result) {
    // The closing work runs once, even if done is called again. The rebuild is needed because
    // printing leaves the table at the last year printed, and it comes before the main form is
    // shown again.
    if (!FClosed) {
        FClosed = true;
        viBusyOn();
        SavePrinterCtrlStatus();
        if (FHost.rebuildForSpinYear)
            FHost.rebuildForSpinYear();
        if (FHost.showMainFormAgain)
            FHost.showMainFormAgain();
        viBusyOff();
    }
    QDialog::done(result);
}

// Blocks until the dialog is closed and returns true however that happens, so the result does not
// tell whether anything was printed.
bool ExecuteComparePrintFm(TComparePrintHost host) {
    viBusyOn();
    TcfComparePrintForm form(std::move(host));
    form.exec();
    return true;
}
