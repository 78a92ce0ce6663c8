/*
 * Prints the rent roll of a property, one page or more for each chosen month, and holds the dialog
 * that picks the months. The dialog passes the checked months as text to PrintRentRoll, which
 * recalculates the property and, month by month, has BuildRentRollPage collect the title, summary,
 * columns and cell texts before printMonth lays them out. Building a page needs no report object,
 * so the contents can be had without printing. The summary amounts come from the calculated month
 * arrays, so the recalculation must run before the first page is built.
 */
#include "reports/rent_roll_report.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/string_list.h"
#include "common/text/words.h"
#include "common/ui/form_sizing.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/calendar.h"
#include "model/data_rec.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/result_arrays.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "reports/report_bundle.h"
#include "reports/writer/print_prim.h"
#include "state/cf_recs.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace {

constexpr double kTabMargin = 3;  // hundredths of an inch

QString count0(double x) { return stDblToStrCommasBlankZero(0, 0, x); }

// Month M's amount of an array; 0 outside the horizon.
double monthAmount(const TMonthArrObj* ar, const TDblMonthArr TMonthArrObj::*arr, int m) {
    // The arrays are indexed by the month number itself, starting at 1. The upper limit is the
    // smaller of the current horizon and the array size, so a month entered beyond the horizon
    // reads as 0.
    if (!ar || m < 1 || m > std::min(TprMaxCalcVars.MaxCalcMonths, MaxMonthArr))
        return 0;
    return (ar->*arr)[m];
}

// Fills the summary from two sources: the rents come from the month arrays, while the vacant
// percent is added up from the property's vacancy list for the slot.
TRentRollSummary buildSummary(const TAllObj& AO, int slot) {
    const TProperty& prop = *AO.Prop;
    TRentRollSummary s;
    s.Title = QStringLiteral("Rent Roll Summary  %1")
                  .arg(GetCloneDescLine(QStringLiteral("("), prop.DR, QStringLiteral(")")));
    // The month number stored for the slot, not the one asked for, selects the amounts below.
    s.Month = GetUnitMixMonthNumberFromProp(prop, slot);
    s.PossibleRent = monthAmount(AO.AR, &TMonthArrObj::cfGSIArrMonth, s.Month);
    s.VacancyRent = monthAmount(AO.AR, &TMonthArrObj::cfVacancyArrMonth, s.Month);
    s.OccupiedRent = monthAmount(AO.AR, &TMonthArrObj::cfEffectiveRentalIncomeArrMonth, s.Month);
    s.TotalUnits = prop.DR.cfNumUnits;
    StringList vacancies;
    LoadMixVacancyDescPctSL(prop, slot, vacancies);
    double vacant = 0;
    for (int i = 0; i < vacancies.count(); ++i) {
        // The percent is the second field of the "|" line. A whole number is taken as it is;
        // anything else is rounded before it is added, so the total is a sum of rounded values.
        double pct = stFmtStrToDbl(stExtractBarField(2, vacancies[i]));
        if (pct != std::trunc(pct))
            pct = maRoundTo1(pct);
        vacant += pct;
    }
    s.VacantPct = vacant;
    // Taken as the remainder, so the two percents add up to 100: entries of 5 and 3 give 8 vacant
    // and 92 occupied. An empty list gives 0 and 100.
    s.OccupiedPct = 100 - vacant;
    return s;
}

void residentialTable(const TProperty& prop, int slot, bool vacancy, TRentRollPage& page) {
    // The cells built below must follow this column order, since a cell is matched to its column
    // by position only. The widths add up to 6.4, or 7.4 with the Vacancy column.
    page.Columns = {{QStringLiteral("Row"), 0.4},       {QStringLiteral("Unit #"), 0.6},
                    {QStringLiteral("Unit Type"), 1.0}, {QStringLiteral("# of Units"), 0.8},
                    {QStringLiteral("Beds"), 0.5},      {QStringLiteral("Baths"), 0.6},
                    {QStringLiteral("Sq Ft"), 0.7},     {QStringLiteral("Rent/Unit"), 0.9},
                    {QStringLiteral("Rent/SqFt"), 0.9}};
    if (vacancy)
        page.Columns.push_back({QStringLiteral("Vacancy"), 1.0});
    int rowNum = 0;
    for (int i = 0; i < prop.UnitMixRowSL.count(); ++i) {
        TResMixRow row;
        StrToResMixRow(row, prop.UnitMixRowSL[i]);
        // Rows with no units are left out and don't use up a number: counts of 4, 0 and 2 print as
        // rows 1 and 2.
        if (row.rmNumOfType == 0)
            continue;
        const TResMixMonthRec& m = row.rmMonthArr[slot];
        QStringList cells{QString::number(++rowNum),
                          row.rmUnitNum,
                          row.rmUnitType,
                          count0(row.rmNumOfType),
                          count0(row.rmBd),
                          stDblToStrCommasBlankZero(0, 2, row.rmBa),
                          count0(row.rmSqFt),
                          stcfDTMNb(m.rmRent),
                          stDTM2Div(m.rmRent, row.rmSqFt)};
        // Depends on the same flag as the extra column above, so that there are as many cells as
        // columns.
        if (vacancy)
            cells << MixVacancyStatusToStr(m.rmStatus, prop.VacancyDescSL);
        page.Rows.push_back(cells);
    }
}

// Unlike the residential table, this one prints every row of the unit mix, so the row number is
// simply the position in the list.
void commercialTable(const TProperty& prop, int slot, bool vacancy, TRentRollPage& page) {
    page.Columns = {{QStringLiteral("Row"), 0.4},  {QStringLiteral("Tenant "), 1.65},  {QStringLiteral("SqFt"), 0.7},
                    {QStringLiteral("Rent/SqFt"), 0.8}, {QStringLiteral("CAMS"), 0.7}, {QStringLiteral("Rent"), 1.0},
                    {QStringLiteral("Income"), 1.0}};
    if (vacancy)
        page.Columns.push_back({QStringLiteral("Vacancy"), 1.0});
    const TcfUseMonthYear mode = prop.IR.cfUseComIncMonthYear;
    // The header row is printed only in the month and year modes. In another mode the columns
    // still exist, because they also set the tabs of the rows.
    page.PrintHeader = mode == TcfUseMonthYear::cfUseMonth || mode == TcfUseMonthYear::cfUseYear;
    for (int i = 0; i < prop.UnitMixRowSL.count(); ++i) {
        TComMixRow row;
        MoveStrToComMixRow(row, prop.UnitMixRowSL[i]);
        const TComMixMonthRec& m = row.cmMonthArr[slot];
        // The rent is rate times area, while CAMS is added as a whole amount: 1.50 a square foot
        // on 2,000 square feet is 3,000, and with CAMS of 200 the income is 3,200.
        const double rent = m.cmRentSqFt * row.cmSqFt;
        QStringList cells{QString::number(i + 1),      row.cmTenant,        count0(row.cmSqFt),
                          stDTMUpTo5Nb(m.cmRentSqFt), stcfDTMNb(m.cmCAMS), stcfDTMNb(rent),
                          stcfDTMNb(rent + m.cmCAMS)};
        if (vacancy)
            cells << MixVacancyStatusToStr(m.cmStatus, prop.VacancyDescSL);
        page.Rows.push_back(cells);
    }
}

// ---- Printing

void setColumnTabs(TBaseReport& R, const TPropReportRec& PRR, const TRentRollPage& page, TrpFrame frame) {
    rpClearTabsSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    bool first = true;
    for (const TRentRollColumn& c : page.Columns) {
        // Only the first tab gets a position of its own, the section's left edge, so the section
        // must be in place before this call.
        R.SetTab(first ? R.SectionLeft() : -1, pjCenter, c.Width, kTabMargin, frame, 0);
        first = false;
    }
}

// The last cell is printed apart from the others because it also ends the line. An empty list
// still prints one empty line.
void printCells(TBaseReport& R, const QStringList& cells) {
    for (int i = 0; i + 1 < cells.size(); ++i)
        R.PrintTab(cells[i]);
    R.PrintTabLn(cells.isEmpty() ? QString() : cells.last());
}

void printTableHeader(TBaseReport& R, const TPropReportRec& PRR, const TRentRollPage& page) {
    if (page.PrintHeader) {
        setColumnTabs(R, PRR, page, rpFrameBottom);
        QStringList headers;
        for (const TRentRollColumn& c : page.Columns)
            headers << c.Header;
        printCells(R, headers);
        R.SetYPos(R.YPos() + 0.03);  // the rule under the header clear of the first row
    }
    // Set again without the frame, otherwise the rows would be ruled like the header. It also runs
    // when no header is printed, because the rows need their tabs either way.
    setColumnTabs(R, PRR, page, rpFrameNone);
}

// Each call goes back to the section's top position, so two calls in a row print side by side as
// long as prTopPos isn't changed between them. A right of 0 keeps the right edge that the reset
// gave.
void printTwoColumnBlock(TBaseReport& R, TPropReportRec& PRR, double left, double right, double labelWidth,
                         const QList<QPair<QString, QString>>& lines) {
    ResetSectionsAndDataFont(R, PRR);
    RestoreSectionTopPos(R, PRR);
    R.SetSectionLeft(left);
    if (right > 0)
        R.SetSectionRight(right);
    R.Home();
    rpSetMemoWidthToSection(R);
    rpClearTabsSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    R.SetTab(R.SectionLeft(), pjLeft, labelWidth, kTabMargin, rpFrameNone, 0);
    R.SetTab(-1, pjRight, 1.0, kTabMargin, rpFrameNone, 0);
    for (const auto& line : lines)
        rpPrintTwoTabsLn(R, line.first, line.second);
}

void printSummary(TBaseReport& R, TPropReportRec& PRR, const TRentRollSummary& s) {
    ResetSectionsAndDataFont(R, PRR);
    RestoreSectionTopPos(R, PRR);
    MoveSectionTopUp(R, PRR, 0.1);
    PrintSectionHeader(R, PRR, s.Title);

    R.ResetSectionsToMargins();
    // Both blocks are measured from this margin: the first ends at 2.2 and the second starts at
    // 2.8, which leaves a gap of 0.6.
    const double left = R.SectionLeft();
    printTwoColumnBlock(R, PRR, left, left + 2.2, 1.2,
                        {{QStringLiteral("Possible Rent"), stcfDTMNb(s.PossibleRent)},
                         {QStringLiteral("- Vacancy Rent"), stcfDTMNb(s.VacancyRent)},
                         {QStringLiteral("= Occupied Rent"), stcfDTMNb(s.OccupiedRent)}});
    // Read now, because the second block starts again from the top.
    const double y1 = R.YPos();
    printTwoColumnBlock(R, PRR, left + 2.8, 0, 1.1,
                        {{QStringLiteral("Total Units"), count0(s.TotalUnits)},
                         {QStringLiteral("Vacant"), stDTPct1Nb(s.VacantPct)},
                         {QStringLiteral("Occupied"), stDTPct1Nb(s.OccupiedPct)}});
    const double y2 = R.YPos();
    R.ResetSectionsToMargins();
    rpSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    // The table has to clear the longer block, whichever that is.
    R.SetYPos(std::max(y1, y2) + 0.3);
    BeginNextSection(R, PRR);
    rpSetSectionFullWidthAndHome(R);
}

// Prints one month: the page header, the summary and then the table. The first month gets the
// header with logo and photo; each later month starts a new page.
void printMonth(TBaseReport& R, const TReportBundle& bundle, TPropReportRec& PRR, const TRentRollPage& page,
                bool first) {
    if (first)
        PrintLogoPhotoPageHeaderAO(R, bundle.get(), page.Title, PRR);
    else
        NewPageWithHeaderAO(R, bundle.get(), page.Title, PRR);
    AdvanceSectionTop(R, PRR, 0.14);
    printSummary(R, PRR, page.Summary);
    MoveSectionTopUp(R, PRR, 0.1);
    printTableHeader(R, PRR, page);
    for (const QStringList& cells : page.Rows) {
        // Checked before each row, so a row is never begun without the test. On a new page the gap
        // and the table header are repeated, but the summary is not.
        if (NewPageIfNoRoomAO(R, bundle.get(), page.Title, PRR, 2)) {
            AdvanceSectionTop(R, PRR, 0.14);
            printTableHeader(R, PRR, page);
        }
        setColumnTabs(R, PRR, page, rpFrameNone);
        printCells(R, cells);
    }
}

// PrintingReports for the length of one print, as it was before afterwards.
class PrintingReportsScope {
public:
    PrintingReportsScope() : m_saved(cfRec.PrintingReports) { cfRec.PrintingReports = true; }
    // Puts back the saved value rather than false, so a print started while the flag was already
    // set leaves it set. As a destructor it also runs when printing throws.
    ~PrintingReportsScope() { cfRec.PrintingReports = m_saved; }
    // A copy would restore the flag a second time, possibly while another print is still running.
    PrintingReportsScope(const PrintingReportsScope&) = delete;
    PrintingReportsScope& operator=(const PrintingReportsScope&) = delete;

private:
    bool m_saved;
};

}  // namespace

// The property type alone decides which table is built. For None, BuildRentRollPage adds no table
// and PrintRentRoll prints no rent roll.
TRentRollKind GetRentRollKind(const TProperty& prop) {
    switch (prop.DR.cfPropType) {
        case TcfPropType::cfCommercial: return TRentRollKind::Commercial;
        case TcfPropType::cfSingleFamily:
        case TcfPropType::cfMultiFamily: return TRentRollKind::Residential;
        default: return TRentRollKind::None;
    }
}

TRentRollPage BuildRentRollPage(const TAllObj& AO, int Month) {
    TRentRollPage page;
    page.Month = Month;
    page.Title = QStringLiteral("Rent Roll at Month %1").arg(Month);
    // Without a property the page carries only its month and title, with no columns or rows.
    if (!AO.Prop)
        return page;
    const TProperty& prop = *AO.Prop;
    const RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    // Only a defined slot answers for a month: month 0 (a blank text) would
    // otherwise match the first undefined slot, whose month number is 0.
    page.Slot = Month >= 1 ? GetUnitMixMonthIndexFromMonthNumber(prop, Month) : 0;
    // Falls back to slot 0 when the slot found is not a defined one. This must be settled before
    // the summary, the vacancy test and the table, which all read the same slot.
    if (!UnitMixMonthIsDefined(prop, page.Slot))
        page.Slot = 0;
    page.Summary = buildSummary(AO, page.Slot);
    const bool vacancy = PropUsesItmVacancyForMonth(prop, page.Slot);
    switch (GetRentRollKind(prop)) {
        case TRentRollKind::Residential: residentialTable(prop, page.Slot, vacancy, page); break;
        case TRentRollKind::Commercial: commercialTable(prop, page.Slot, vacancy, page); break;
        case TRentRollKind::None: break;
    }
    return page;
}

// The page is begun and ended outside the test, so a property without a rent roll still gives one
// page, left without content.
void PrintRentRoll(TBaseReport& R, TAllObj& AO, TPageRec& /*PageRec*/, const QStringList& Months) {
    rpNewPage(R);
    if (AO.Prop && GetRentRollKind(*AO.Prop) != TRentRollKind::None) {
        // Recalculates only when both result arrays exist. With no month array the summary rents
        // print from 0, as monthAmount returns that for a null pointer.
        if (AO.AR && AO.YAR)
            CalcAO(AO);
        const TReportBundle bundle(AO.Prop);
        // BuildRentRollPage has a scope of its own for the cell texts, but it ends when that
        // function returns. The summary amounts become text later, in printSummary, so this scope
        // has to span the whole loop.
        const RoundDollarsScope rounding(AO.Prop->DR.cfRoundDollars);
        TPropReportRec PRR;
        InitPropReportRec(PRR, prSetFirstPass);
        bool first = true;
        QString title;
        for (const QString& text : Months) {
            const TRentRollPage page = BuildRentRollPage(AO, stStrToInt(text));
            printMonth(R, bundle, PRR, page, first);
            title = page.Title;
            first = false;
        }
        if (!NewPageIfNoRoomAO(R, bundle.get(), title, PRR, 0))
            PrintPageFooter(R, PRR);
    }
    rpEndPage(R);
}

// ---------------------------------------------------------------------------
// The month form

TcfSelPrintRentRollFm::TcfSelPrintRentRollFm(TAllObj& AO, QWidget* parent) : QDialog(parent), FAO(AO) {
    setObjectName(QStringLiteral("TcfSelPrintRentRollFm"));
    setWindowTitle(QStringLiteral("Print Rent Roll"));
    auto* label = new QLabel(QStringLiteral("Select Months to Print"), this);
    label->setObjectName(QStringLiteral("Label1"));
    LB = new QListWidget(this);
    LB->setObjectName(QStringLiteral("LB"));
    LB->setFont(QFont(QStringLiteral("Arial"), 12));
    PrintBtn = new QPushButton(QStringLiteral("  Print"), this);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    PrintBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("     Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // With autoDefault off, Enter still goes to the default Print button while Cancel has the
    // focus.
    CancelBtn->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(PrintBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(LB, 1);
    layout->addLayout(buttons);
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    fmSizeDialog(this, QSize(244, 256));
}

void TcfSelPrintRentRollFm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// Runs each time the dialog is shown and rebuilds the list from the property's current months, so
// earlier check marks are dropped.
void TcfSelPrintRentRollFm::FormShow() {
    FMonths.clear();
    if (FAO.Prop) {
        StringList months;
        LoadUnitMixMonthNumberSL(*FAO.Prop, months);
        for (int i = 0; i < months.count(); ++i)
            FMonths << months[i];
    }
    LB->clear();
    for (const QString& m : FMonths) {
        // Passing LB to the constructor appends the item and makes the list its owner, so it needs
        // no delete; LB->clear() above frees the earlier ones.
        auto* item = new QListWidgetItem(m, LB);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The first month starts checked, so pressing Print at once prints that month.
    if (LB->count() > 0)
        LB->item(0)->setCheckState(Qt::Checked);
}

void TcfSelPrintRentRollFm::PrintBtnClick() {
    hide();
    // Until now FMonths held every month offered; from here it holds only the checked ones, in
    // list order.
    FMonths.clear();
    for (int i = 0; i < LB->count(); ++i)
        if (LB->item(i)->checkState() == Qt::Checked)
            FMonths << LB->item(i)->text();
    auto R = std::make_unique<TBaseReport>();
    {
        // The inner block ends the scope before the report is shown, so PrintingReports is set
        // only during the printing itself.
        const PrintingReportsScope printing;
        TPageRec pageRec;
        // A failure ends the printing; what was printed is still shown.
        try {
            PrintRentRoll(*R, FAO, pageRec, FMonths);
        } catch (const std::exception& e) {
            // Caught here because Qt doesn't support an exception leaving a slot.
            viExceptionMsg(QStringLiteral("PrintBtnClick, ") + QString::fromUtf8(e.what()));
        } catch (...) {
            viExceptionMsg(QStringLiteral("PrintBtnClick"));
        }
    }
    rpShowReportAndClearTemp(*R);
    accept();
}

void TcfSelPrintRentRollFm::CancelBtnClick() { reject(); }

// The dialog lives on the stack; exec() returns once it has been accepted or rejected, and the
// printing takes place inside that call.
void TcfSelPrintRentRollFm::ExecuteSelPrintRentRoll(TAllObj& AO) {
    TcfSelPrintRentRollFm fm(AO);
    fm.exec();
}
