/*
 * Prints the fix and flip report and runs the dialog that starts it. The preview button saves the
 * choices, gathers them in a run context and calls RunFixFlipReport, which recalculates the
 * property and then runs the cover, photo and report steps, in that order. The report step prints
 * a page of analysis rows, details in two columns and, when there are co-owners, their shares. Its
 * pages work on one FixFlipReport, which carries the print settings, the page number and the
 * current column. The dialog finds its controls by name, and the saved settings use the same
 * names.
 */
#include "reports/fixflip_report.h"

#include "analysis/core/fixflip_calc.h"
#include "analysis/core/fixflip_rows.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/files/path_texts.h"
#include "common/forms/please_wait.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/messages.h"
#include "common/services.h"
#include "common/text/money_texts.h"
#include "common/text/string_list.h"
#include "common/text/text_prims.h"
#include "common/text/words.h"
#include "common/ui/edit_binding.h"
#include "database/db_obj.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/data_rec.h"
#include "model/desc_amount.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/tic.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_fast.h"
#include "reports/engine/rp_procs.h"
#include "reports/property/cover_photo_pages.h"
#include "reports/writer/print_prim.h"
#include "reports/report_run.h"
#include "state/cf_recs.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("Fix and Flip Analysis");
const QString kDetailsTitle = QStringLiteral("Fix and Flip Analysis Details");
const QString kDefaultHeading = QStringLiteral("Real Estate Investment Analysis");
constexpr int kHeadingMaxLength = 45;
constexpr int kSubHeadingMaxLength = 35;
constexpr double kTabMargin = 3;
// Label and amount widths in inches, 3.3 together. Section titles and detail rows are both given
// these values, so their columns line up.
constexpr double kDetailW1 = 2.3, kDetailW2 = 1.0;

// The working state of one report.
struct FixFlipReport {
    TBaseReport& R;
    // A copy: the pages change these settings as they go, and the caller's record stays as it was.
    TPropReportRec PRR;
    TPropGO& GO;
    TPrintBundle bundle;
    int pageCounter = 0;
    // 1 is the left column and 2 the right. It has to change together with the calls that begin a
    // column, because the next overflow is decided by it.
    int pageColumn = 1;

    // A call uses up a page number, starting with 1, so it is made once for a numbered page.
    QString nextTitle() { return kTitle + QStringLiteral(", Page %1").arg(++pageCounter); }
    // Dereferences without a test; PrintFixFlipReport returns early when there is no property.
    const TProperty& prop() const { return *GO.Prop; }
};

// Takes off one space and leaves deeper indentation: three leading spaces become two.
QString stripOneLeadingSpace(const QString& s) { return s.startsWith(QLatin1Char(' ')) ? s.mid(1) : s; }

// Sorts the calculated rows into data rows and headings by their text alone. A row with a value,
// or with a lower-case letter in its description, is data; a description in capitals without a
// value is a heading. So "REHAB" alone is a heading, while "Rehab" alone prints as a data row.
void PrintFixFlipGridRows(FixFlipReport& F) {
    TBaseReport& R = F.R;
    const std::vector<TFixFlipRow> rows = FixFlipRows(F.prop());
    const size_t n = rows.size();
    for (size_t i = 0; i < n; ++i) {
        const QString D = rows[i].description;
        const QString V = rows[i].data;
        if (D.trimmed().compare(QStringLiteral("Tenants in Common"), Qt::CaseInsensitive) == 0)
            break;  // the co-owners have their own page
        // Blank rows are dropped; the space between groups comes from the empty line printed
        // before a heading.
        if (D.trimmed().isEmpty() && V.trimmed().isEmpty())
            continue;
        if (!V.trimmed().isEmpty() || D != D.toUpper()) {
            rpClearTabsSetFont(R, F.PRR.prDataFontName, F.PRR.prDataFontSize, 0);
            R.SetTab(R.SectionLeft(), pjLeft, 2.4, kTabMargin, rpFrameNone, 0);
            R.SetTab(-1, pjRight, 1.0, kTabMargin, rpFrameNone, 0);
            R.SetTab(-1, pjLeft, 4.0, kTabMargin, rpFrameNone, 0);
            // Six spaces are put before the notes and one is stripped again, which leaves five
            // between the right-aligned value and the note.
            StringList line{stripOneLeadingSpace(D), stripOneLeadingSpace(V),
                            stripOneLeadingSpace(QStringLiteral("      ") + rows[i].notes)};
            rpPrintTabsSL(R, &line);
        } else {
            // A heading in the last row has nothing below it, so it is left out.
            if (i + 1 == n)
                break;
            rpPrintLn(R, QString());
            rpClearTabsSetFont(R, F.PRR.prDataFontName, F.PRR.prDataFontSize, fsBold);
            // One tab across the whole section, so the bottom line runs the full width under the
            // heading.
            R.SetTab(R.SectionLeft(), pjLeft, R.SectionWidth(), kTabMargin, rpFrameBottom, 0);
            const QString text = stripOneLeadingSpace(D);
            if (text.isEmpty())
                rpPrintTab(R, text);
            else
                rpPrintTabLn(R, text);
            rpMoveYPos(R, 0.03);
        }
    }
}

void PrintFixFlipAnalysisPage(FixFlipReport& F) {
    rpNewPage(F.R);
    PrintLogoPhotoPageHeaderGO(F.R, &F.bundle, F.nextTitle(), F.PRR);
    // The tighter spacing applies to the grid rows. It stays set on the writer, so it is put back
    // before the footer is printed.
    rpSetLineSpacing(F.R, 0.9);
    PrintFixFlipGridRows(F);
    rpSetLineSpacingDefault(F.R);
    PrintPageFooter(F.R, F.PRR);
    rpEndPage(F.R);
}

// Moves on when a section does not fit: from the left column to the right one on the same page,
// and from the right column to the left one on a new page.
void ForcePrintNewColOrPageWithHeader(FixFlipReport& F) {
    switch (F.pageColumn) {
    case 1:
        F.pageColumn = 2;
        BeginRightPageColumn(F.R, F.PRR);
        break;
    case 2:
        // Uses the plain details title and leaves the page counter alone, so a continued details
        // page takes no number and the co-owner page keeps the one it would have had.
        NewPageWithHeaderGO(F.R, &F.bundle, kDetailsTitle, F.PRR);
        F.pageColumn = 1;
        BeginLeftPageColumn(F.R, F.PRR);
        break;
    // pageColumn is set to 1 or 2 in this code, so another value means the report's state is
    // broken.
    default:
        rpInternalError(QStringLiteral("cfPrintFixFlipReport, ForcePrintNewColOrPageWithHeader"));
        break;
    }
}

// Called before a section's title is printed, so that the title and its rows stay together. The
// test is made once for the section and not again between its rows.
void CheckFixFlipSectionFits(FixFlipReport& F, int lines) {
    TBaseReport& R = F.R;
    // The line height depends on the current font, so the data font must be set before it is read.
    rpSetFont(R, F.PRR.prDataFontName, F.PRR.prDataFontSize, 0);
    // Three lines are added for the title row and the space around it: a section of 5 rows asks
    // for 8 line heights, besides the footer.
    const double need = (lines + 3) * rpGetLineHeight(R);
    const double footer = GetPageFooterHeight(R);
    // Set again after the footer call, so the data font is current whatever that call selects.
    rpSetFont(R, F.PRR.prDataFontName, F.PRR.prDataFontSize, 0);
    if (need + footer > rpGetHeightLeft(R))
        ForcePrintNewColOrPageWithHeader(F);
}

// Prints an underlined title row with an optional total, after making sure that the given number
// of rows fits below it. A null total leaves the amount cell blank but still underlined.
void PrintFixFlipDetailSectionHeader(FixFlipReport& F, int lines, const QString& title, const double* total) {
    TBaseReport& R = F.R;
    // Must come first: it may move to another column or page, and the position and section edges
    // used below are read after that.
    CheckFixFlipSectionFits(F, lines);
    rpSetFont(R, F.PRR.prDataFontName, F.PRR.prDataFontSize, 0);
    rpSetSectionTopAndHome(R, R.YPos() + 0.2);
    rpClearTabsSetFont(R, F.PRR.prDataFontName, F.PRR.prDataFontSize, fsBold);
    R.SetTab(R.SectionLeft(), pjLeft, kDetailW1, kTabMargin, rpFrameBottom, 0);
    R.SetTab(-1, pjRight, kDetailW2, kTabMargin, rpFrameBottom, 0);
    rpPrintTab(R, title);
    rpPrintTabLn(R, total ? stDTM0Nb(*total) : QStringLiteral(" "));
    rpMoveYPos(R, 0.03);
}

// Every mortgage with valid data, unless the purchase is for cash. (A loan
// without a down payment is still a loan and belongs on the page.)
void PrintFixFlipMortgages(FixFlipReport& F) {
    const TcfDataRec& dr = F.prop().DR;
    if (dr.cf100PctDown)
        return;
    TffCalcRec r;
    // Fills r with the calculated loans; LoanRecArr is read by mortgage number, from 1.
    CalcFixFlipRec(F.prop(), r);
    rpSetLineSpacingDefault(F.R);
    for (int n = 1; n <= 2; ++n) {
        // A mortgage that fails the check is skipped and the other is still tried, so "Mortgage 2"
        // can appear alone under its own number.
        if (!MtgDataValidNoMsg(n, dr))
            continue;
        const TffLoanRec& loan = r.LoanRecArr[n];
        SetPrinting2TabCol(F.PRR, kDetailW1, kDetailW2);
        // Asks for five rows while three or four are printed, depending on whether there is an
        // interest rate, so the reserve is on the large side.
        PrintFixFlipDetailSectionHeader(F, 5, QStringLiteral("Mortgage %1").arg(n), nullptr);
        PrintMoneyRow(F.R, F.PRR, QStringLiteral("Loan Amount"), loan.LoanAmount);
        PrintMoneyRow(F.R, F.PRR, QStringLiteral("Down Payment"), loan.DownPayment);
        if (!maIsZero(loan.LoanInterestRate))
            PrintPctParenRow(F.R, F.PRR, QStringLiteral("Interest Rate"), loan.LoanInterestRate);
        PrintYearsRow(F.R, F.PRR, QStringLiteral("Amorization Period"), loan.LoanAmortYears);
    }
}

// Prints one list of costs under its total. A list that sums to zero gives neither title nor rows,
// so unused lists take no space.
void PrintFixFlipCostList(FixFlipReport& F, const QString& title, const TdaDescAmountRecArr& rows) {
    const double total = daSumRecArr(rows);
    if (maIsZero(total))
        return;
    // Counts the nonzero amounts, because those are the rows printed below; the empty ones need no
    // room.
    PrintFixFlipDetailSectionHeader(F, daCountNonZeroAmounts(rows), title, &total);
    SetPrinting2TabCol(F.PRR, kDetailW1, kDetailW2);
    // The rows are numbered from 1, with DescAmountRowCount as the last one.
    for (int i = 1; i <= DescAmountRowCount; ++i)
        if (!maIsZero(rows[i].daAmount))
            PrintMoneyRow(F.R, F.PRR, rows[i].daDesc, rows[i].daAmount);
}

void PrintFixFlipDetailsPage(FixFlipReport& F) {
    // Switches the settings to two columns before the header is printed, as the sections below are
    // laid out in them.
    InitPropReportRec2TabCol(F.PRR, prSetFirstPass, kDetailW1, kDetailW2);
    rpNewPage(F.R);
    PrintLogoPhotoPageHeaderGO(F.R, &F.bundle, F.nextTitle(), F.PRR);
    // Set before the first section, whose fit check may already move to the right column.
    F.pageColumn = 1;
    PrintFixFlipMortgages(F);
    const TcfDataRec& dr = F.prop().DR;
    // The lists print in the order of these calls, and a section that does not fit moves on as a
    // whole before its title.
    PrintFixFlipCostList(F, QStringLiteral("Other Purchase Costs"), dr.ffOtherPurchaseCostsRecArr);
    PrintFixFlipCostList(F, QStringLiteral("Title and Escrow Sale Fees"), dr.ffTitleEscrowSaleFeesRecArr);
    PrintFixFlipCostList(F, QStringLiteral("Marketing Expenses"), dr.ffMarketingExpensesRecArr);
    PrintFixFlipCostList(F, QStringLiteral("Additional Sale Fees"), dr.ffAdditionalSaleFeesRecArr);
    PrintFixFlipCostList(F, QStringLiteral("Rehab Costs"), dr.ffRehabRecArr);
    PrintPageFooter(F.R, F.PRR);
    rpEndPage(F.R);
}

// Sets the four columns, 4.7 inches together, for one row. Header and data rows differ only in the
// frame, so both go through here and stay aligned.
void setTicTabs(FixFlipReport& F, TrpFrame frame) {
    TBaseReport& R = F.R;
    // The old tabs must go first, or the new ones would be added to those of the previous row.
    rpClearTabsSetFont(R, F.PRR.prDataFontName, F.PRR.prDataFontSize, 0);
    R.SetTab(R.SectionLeft(), pjLeft, 1.5, kTabMargin, frame, 0);
    R.SetTab(-1, pjLeft, 0.9, kTabMargin, frame, 0);
    R.SetTab(-1, pjLeft, 1.3, kTabMargin, frame, 0);
    R.SetTab(-1, pjLeft, 1.0, kTabMargin, frame, 0);
}

void PrintFixFlipTicPage(FixFlipReport& F) {
    const TProperty& prop = F.prop();
    // Leaves before a page is started, so a property without co-owners gets no blank page and no
    // page number is used.
    if (GetTicCount(prop) == 0)
        return;
    F.PRR.prTopPos = 0;
    rpNewPage(F.R);
    PrintLogoPhotoPageHeaderGO(F.R, &F.bundle, F.nextTitle(), F.PRR);
    TffCalcRec r;
    CalcFixFlipRec(prop, r);
    const StringList& tic = prop.PropSLObj.TICSL;
    // The column titles wait for the first share that is not zero, so they do not print above an
    // empty table.
    bool headerDone = false;
    for (int i = 0; i < tic.count(); ++i) {
        // An entry holds fields separated by bars: the person is field 1 and the percentage field
        // 2, read here as text and turned into a number.
        const double pct = stFmtStrToDbl(stExtractBarField(2, tic[i]));
        if (maIsZero(pct))
            continue;
        if (!headerDone) {
            headerDone = true;
            setTicTabs(F, rpFrameBottom);
            StringList head{QStringLiteral("Person"), QStringLiteral("Percent"),
                            GetInitialInvestmentLabelFromDR(prop.DR), QStringLiteral("Net Profit")};
            rpPrintTabsSL(F.R, &head);
        }
        setTicTabs(F, rpFrameNone);
        // The percentage is a whole figure: a share of 25 in an initial investment of 40,000 gives
        // 25 / 100 * 40,000 = 10,000.
        StringList line{stExtractBarField(1, tic[i]), stDTPct1(pct), stcfDTM(pct / 100 * r.InitialInvestment),
                        stcfDTM(pct / 100 * r.SaleProceeds)};
        rpPrintTabsSL(F.R, &line);
    }
    PrintPageFooter(F.R, F.PRR);
    rpEndPage(F.R);
}

// The steps used unless a caller replaces them. They dereference ctx.GO, so a run with them needs
// it set.
TFixFlipRunParts defaultParts() {
    TFixFlipRunParts p;
    p.cover = [](TBaseReport& R, TFixFlipRunContext& ctx) {
        PrintCoverPage(R, *ctx.GO, &ctx.PropImage, ctx.Heading, ctx.SubHeadings);
    };
    p.photos = [](TBaseReport& R, TFixFlipRunContext& ctx) { PrintPropertyPhotos(R, *ctx.GO); };
    p.report = [](TBaseReport& R, TFixFlipRunContext& ctx) { PrintFixFlipReport(R, ctx.PRR, *ctx.GO); };
    return p;
}

// Sets both text roles, since it depends on the widget style which of them a check box draws its
// label in. The other colours of the palette are kept.
void setTextColor(QWidget* w, QRgb color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(color));
    p.setColor(QPalette::ButtonText, QColor::fromRgba(color));
    w->setPalette(p);
}

}  // namespace

void PrintFixFlipReport(TBaseReport& R, const TPropReportRec& PRR, TPropGO& GO) {
    if (!GO.Prop)
        return;
    // The rounding choice holds for the lifetime of this object, so it is created before the first
    // page and lasts until the last one is printed.
    RoundDollarsScope rounding(GO.Prop->DR.cfRoundDollars);
    // Built anew for a report, so page numbers start at 1 and the column at the left.
    FixFlipReport F{R, PRR, GO, TPrintBundle{GO.Prop, nullptr}};
    PrintFixFlipAnalysisPage(F);
    PrintFixFlipDetailsPage(F);
    PrintFixFlipTicPage(F);
}

// Returns the one shared set by reference, so a caller can replace single steps. A replacement
// stays in force for later runs until resetFixFlipRunParts is called.
TFixFlipRunParts& fixFlipRunParts() {
    static TFixFlipRunParts parts = defaultParts();
    return parts;
}

void resetFixFlipRunParts() { fixFlipRunParts() = defaultParts(); }

// Gives the report runner a function that prints the chosen parts, and returns the runner's
// result. A step that is empty is skipped, even when its flag is set.
bool RunFixFlipReport(TFixFlipRunContext& ctx, bool coverPage, bool photos) {
    return PrintAndShowReport(QStringLiteral("PrintFixFlipReport"), [&](TBaseReport& R) {
        SetPrintingReports();
        // The recalculation and the settings come before the steps, so that cover, photos and
        // report work from the same figures.
        if (ctx.GO)
            CalcGO(*ctx.GO);
        InitPropReportRec(ctx.PRR, prSetFirstPass);
        const TFixFlipRunParts& parts = fixFlipRunParts();
        if (coverPage && parts.cover)
            parts.cover(R, ctx);
        if (photos && parts.photos)
            parts.photos(R, ctx);
        if (parts.report)
            parts.report(R, ctx);
    });
}

// ---------------------------------------------------------------------------

const QStringList& PrintFixFlipFmSavedControls() {
    // These must match the names given in buildControls, because SavePrinterCtrlStatus looks the
    // controls up by them.
    static const QStringList names = {"CoverPageCB",   "ptHeadingEdit", "ptSubHdgEdit1",
                                      "ptSubHdgEdit2", "ptSubHdgEdit3", "AdditionalPhotosCB"};
    return names;
}

TcfPrintFixFlipForm::TcfPrintFixFlipForm(TPropGO& go, TPrintFormHost host, QWidget* parent)
    : TPrintDialog(parent), FGO(go), FHost(std::move(host)) {
    // A null folder means that none was given. One passed as an empty, non-null text is kept and
    // is then turned down by settingsFolderReady.
    if (FHost.settingsFolder.isNull())
        FHost.settingsFolder = paGetIniFilesPath();
    if (!FHost.db)
        FHost.db = &dbObj().main();
    setObjectName(QStringLiteral("TcfPrintFixFlipForm"));
    setWindowTitle(QStringLiteral("Print Fix/Flip Report"));
    // The controls must exist before the saved settings are read into them.
    buildControls();
    RestorePrinterCtrlStatus();
}

TcfPrintFixFlipForm::~TcfPrintFixFlipForm() = default;

void TcfPrintFixFlipForm::buildControls() {
    auto* top = new QVBoxLayout(this);
    // Registers a control under one name in two places: as its object name and as its key in
    // FControls, which the settings code reads.
    const auto keep = [this](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        FControls.insert(QString::fromLatin1(name), w);
        return w;
    };
    const auto group = [&](const QString& title) {
        auto* g = new QGroupBox(title);
        auto* l = new QVBoxLayout(g);
        top->addWidget(g);
        return l;
    };
    const auto button = [&](QLayout* into, const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        // Push buttons in a dialog may take over the Enter key when they have the focus; switching
        // that off leaves Enter to the preview button.
        b->setAutoDefault(false);
        keep(b, name);
        into->addWidget(b);
        return b;
    };
    const auto lineEdit = [&](QLayout* into, const char* name, int maxLength) {
        auto* e = new QLineEdit;
        keep(e, name);
        // Wide enough for a text of its full length in ordinary letters.
        e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(maxLength, QLatin1Char('n'))) + 16);
        into->addWidget(e);
        // The heading and subheadings are single lines, so CR and LF are refused. The binding is
        // tested because attach may give none.
        if (auto* b = EditModeBinding::attach(e, edStr, maxLength))
            b->setRefusedChars(QStringLiteral("\r\n"));
        return e;
    };

    QVBoxLayout* cover = group(QStringLiteral("Cover Page"));
    auto* coverCB = new QCheckBox(QStringLiteral("Print Cover Page"));
    keep(coverCB, "CoverPageCB");
    cover->addWidget(coverCB);
    cover->addWidget(new QLabel(QStringLiteral("Page Heading")));
    auto* hdgRow = new QHBoxLayout;
    cover->addLayout(hdgRow);
    lineEdit(hdgRow, "ptHeadingEdit", kHeadingMaxLength);
    QPushButton* clearHdg = button(hdgRow, "ClearHeadingBtn", QStringLiteral("Clear"));
    cover->addWidget(new QLabel(QStringLiteral("Subheadings  (Price, Date, etc.)")));
    auto* subRow = new QHBoxLayout;
    cover->addLayout(subRow);
    auto* subCol = new QVBoxLayout;
    subRow->addLayout(subCol);
    for (const char* n : {"ptSubHdgEdit1", "ptSubHdgEdit2", "ptSubHdgEdit3"})
        lineEdit(subCol, n, kSubHeadingMaxLength);
    QPushButton* clearSub = button(subRow, "ClearSubHdgBtn", QStringLiteral("Clear"));

    QVBoxLayout* other = group(QStringLiteral("Other Reports"));
    auto* photosCB = new QCheckBox(QStringLiteral("Additional Property Photos"));
    keep(photosCB, "AdditionalPhotosCB");
    other->addWidget(photosCB);

    QVBoxLayout* printClose = group(QStringLiteral("Print / Close"));
    QPushButton* preview = button(printClose, "PreviewBtn", QStringLiteral("Print / Preview / PDF"));
    auto* hc = new QHBoxLayout;
    printClose->addLayout(hc);
    QPushButton* help = button(hc, "Button1", QStringLiteral("Help"));
    QPushButton* close = button(hc, "CloseBtn", QStringLiteral("Close"));
    QPushButton* newBtn = button(hc, "NewBtn", QString());
    newBtn->setVisible(false);
    QVBoxLayout* user = group(QStringLiteral("User Data in Reports"));
    QPushButton* address = button(user, "AddressBtn", QStringLiteral("Name, Address, Images and Disclaimer"));

    // The defaults of the settings file.
    coverCB->setChecked(true);
    // These starting values stay when the settings folder is not ready, because
    // RestorePrinterCtrlStatus then returns before reading.
    photosCB->setChecked(true);
    ctrl<QLineEdit>(QStringLiteral("ptHeadingEdit"))->setText(kDefaultHeading);
    preview->setDefault(true);

    // Connected after the starting values are set, so that setting them does not run the handlers.
    connect(coverCB, &QCheckBox::toggled, this, [this] { CoverPageCBChange(); });
    connect(photosCB, &QCheckBox::toggled, this, [this] { AdditionalPhotosCBChange(); });
    connect(clearHdg, &QPushButton::clicked, this, [this] { ctrl<QLineEdit>(QStringLiteral("ptHeadingEdit"))->clear(); });
    connect(clearSub, &QPushButton::clicked, this, [this] {
        for (const char* n : {"ptSubHdgEdit1", "ptSubHdgEdit2", "ptSubHdgEdit3"})
            ctrl<QLineEdit>(QString::fromLatin1(n))->clear();
    });
    connect(address, &QPushButton::clicked, this, [this] {
        if (FHost.editUserInfo)
            FHost.editUserInfo();
    });
    connect(help, &QPushButton::clicked, this, [] { ShowHelpNum(PrintingHelpTopic); });
    connect(preview, &QPushButton::clicked, this, [this] { PreviewBtnClick(); });
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    connect(newBtn, &QPushButton::clicked, this, [this] { reject(); });
}

QString TcfPrintFixFlipForm::iniPF() const {
    return fiNormalizePath(FHost.settingsFolder, fiSlash) + kPrintFixFlipFmIniName;
}

// Checked before settings are read or written. When it gives false, both callers leave the file
// alone and the dialog goes on with the values it shows.
bool TcfPrintFixFlipForm::settingsFolderReady(const QString& routine) const {
    if (stBlank(FHost.settingsFolder)) {
        viAssert(false, routine + QStringLiteral(", paGetIniFilesPath is blank"));
        return false;
    }
    return fiCreateDir(FHost.settingsFolder, viShowMsg);
}

void TcfPrintFixFlipForm::RestorePrinterCtrlStatus() {
    if (!settingsFolderReady(QStringLiteral("RestorePrinterCtrlStatus")))
        return;
    IniFile ini(iniPF());
    // The fallback values here repeat those of buildControls; change them in both places.
    fiReadIniCtrl(ini, kPrintFixFlipFmSection, FControls.value(QStringLiteral("CoverPageCB")), true);
    fiReadIniCtrlDef(ini, kPrintFixFlipFmSection, FControls.value(QStringLiteral("ptHeadingEdit")), kDefaultHeading);
    for (const char* n : {"ptSubHdgEdit1", "ptSubHdgEdit2", "ptSubHdgEdit3"})
        fiReadIniCtrl(ini, kPrintFixFlipFmSection, FControls.value(QString::fromLatin1(n)), false);
    fiReadIniCtrl(ini, kPrintFixFlipFmSection, FControls.value(QStringLiteral("AdditionalPhotosCB")), true);
}

void TcfPrintFixFlipForm::SavePrinterCtrlStatus() {
    if (!settingsFolderReady(QStringLiteral("SavePrinterCtrlStatus")))
        return;
    IniFile ini(iniPF());
    // Saving goes through the shared name list, while reading names the controls one by one, so a
    // newly saved control also needs a read in RestorePrinterCtrlStatus.
    for (const QString& name : PrintFixFlipFmSavedControls())
        fiWriteIniCtrl(ini, kPrintFixFlipFmSection, FControls.value(name));
    ini.save();
}

// Prepares the dialog as it appears: recalculates, counts the photos, brings the controls into
// line with both, and then lets the change handlers work.
void TcfPrintFixFlipForm::FormShow() {
    CalcGO(FGO);
    // The count is kept for AdditionalPhotosCBChange; without a property it is 0.
    FPropPhotoCount = FGO.Prop ? CountPropertyPhotos(*FHost.db, FGO.Prop->DR.prID1) : 0;
    // With one photo there are no additional ones to print, so the saved tick is taken off.
    if (FPropPhotoCount <= 1)
        ctrl<QCheckBox>(QStringLiteral("AdditionalPhotosCB"))->setChecked(false);
    // Done here directly, because CoverPageCBChange ignores toggles until FInitialized is set.
    const bool cover = ctrl<QCheckBox>(QStringLiteral("CoverPageCB"))->isChecked();
    for (const char* e : {"ptHeadingEdit", "ptSubHdgEdit1", "ptSubHdgEdit2", "ptSubHdgEdit3"})
        ctrl<QLineEdit>(QString::fromLatin1(e))->setEnabled(cover);
    FInitialized = true;
    ColourPrintCheckBoxes();
    if (FHost.hideMainForm)
        FHost.hideMainForm();
    // Ends the busy state that ExecutePrintFixFlipFm switched on before building the dialog.
    viBusyOff();
}

void TcfPrintFixFlipForm::ColourPrintCheckBoxes() {
    for (const char* n : {"CoverPageCB", "AdditionalPhotosCB"}) {
        auto* b = ctrl<QCheckBox>(QString::fromLatin1(n));
        // The highlight marks what will print: the test is the same one that PreviewBtnClick
        // applies to the box.
        setTextColor(b, b->isChecked() && b->isEnabled() ? kCheckedReportBoxColor : kReportBoxColor);
    }
}

void TcfPrintFixFlipForm::CoverPageCBChange() {
    if (!FInitialized)
        return;
    const bool cover = ctrl<QCheckBox>(QStringLiteral("CoverPageCB"))->isChecked();
    for (const char* e : {"ptHeadingEdit", "ptSubHdgEdit1", "ptSubHdgEdit2", "ptSubHdgEdit3"})
        ctrl<QLineEdit>(QString::fromLatin1(e))->setEnabled(cover);
    ColourPrintCheckBoxes();
}

void TcfPrintFixFlipForm::AdditionalPhotosCBChange() {
    // The second flag stops the nested call that setChecked(false) causes below.
    if (!FInitialized || FBlockPhotosCBChange)
        return;
    auto* cb = ctrl<QCheckBox>(QStringLiteral("AdditionalPhotosCB"));
    // A tick that cannot be met is explained and taken back at once, so the box does not promise
    // pages that would not print.
    if (cb->isChecked() && FPropPhotoCount <= 1) {
        FBlockPhotosCBChange = true;
        viInfo(FPropPhotoCount == 1 ? QStringLiteral("Only one property photo exists")
                                    : QStringLiteral("No property photos exist"));
        cb->setChecked(false);
        FBlockPhotosCBChange = false;
    }
    ColourPrintCheckBoxes();
}

// Saves the choices again on closing, which also keeps changes made after the last preview, and
// then brings back the main form if the host gave a function for it.
void TcfPrintFixFlipForm::FormClose() {
    viBusyOn();
    SavePrinterCtrlStatus();
    if (FHost.showMainFormAgain)
        FHost.showMainFormAgain();
    viBusyOff();
}

bool TcfPrintFixFlipForm::PreviewBtnClick() {
    // Saved before the report runs, so the choices are kept even when printing fails.
    SavePrinterCtrlStatus();
    TFixFlipRunContext ctx;
    ctx.GO = &FGO;
    ctx.PropImage = FHost.propImage;
    ctx.Heading = ctrl<QLineEdit>(QStringLiteral("ptHeadingEdit"))->text();
    for (const char* n : {"ptSubHdgEdit1", "ptSubHdgEdit2", "ptSubHdgEdit3"})
        ctx.SubHeadings << ctrl<QLineEdit>(QString::fromLatin1(n))->text();
    const auto on = [this](const char* n) {
        auto* cb = ctrl<QCheckBox>(QString::fromLatin1(n));
        // A disabled box counts as off, even when it is ticked.
        return cb->isChecked() && cb->isEnabled();
    };
    // The context is local to this click, so a later preview starts from the current controls with
    // fresh settings.
    const bool shown = RunFixFlipReport(ctx, on("CoverPageCB"), on("AdditionalPhotosCB"));
    ctrl<QPushButton>(QStringLiteral("CloseBtn"))->setFocus();
    return shown;
}

// Shows the busy state while the dialog is built; FormShow ends it. exec returns when the dialog
// closes, so the form can live on the stack.
void ExecutePrintFixFlipFm(TPropGO& go, TPrintFormHost host) {
    viBusyOn();
    TcfPrintFixFlipForm form(go, std::move(host));
    form.exec();
}
