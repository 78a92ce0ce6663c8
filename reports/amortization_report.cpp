/*
 * Builds and prints a year-by-year payment schedule for one or both loans of a property. Building
 * turns calculated year arrays into a schedule of finished texts, and the page printer lays these
 * out without further loan arithmetic, starting a new page when a row does not fit. The printing
 * entry points recalculate the property first; the builder does not, so a direct caller must
 * supply figures that are already up to date.
 */
#include "reports/amortization_report.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/text/words.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_record.h"
#include "model/mortgage_type_desc.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/result_arrays.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "reports/report_bundle.h"
#include "reports/writer/print_prim.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kTabMargin = 3;  // hundredths of an inch
constexpr double kLabelWidth = 2.0;
constexpr double kValueWidth = 1.0;
constexpr double kRightColumnOffset = 3.5;
constexpr double kYearWidth = 0.5;
constexpr double kMoneyWidth = 1.2;
// Narrower so that a sixth money column fits: 6 x 1.08 plus the year column of 0.5 is 6.98, where
// 1.2 each would need 7.7. Without insurance, 5 x 1.2 + 0.5 is 6.5.
constexpr double kMoneyWidthWithIns = 1.08;
constexpr double kLoanSectionGap = 0.18;
constexpr double kTableSectionGap = 0.2;

using T = TcfMtgType;

// A balance within the tolerance of zero is zero.
double cleanBalance(double b) { return maIsZero(b) ? 0.0 : b; }

// Label and value travel as one joined text that printLoanColumn splits again, so neither may
// contain the separator.
void addLine(StringList& sl, const QString& label, const QString& value) { sl.add(stJoinBars({label, value})); }

QString pct3(double x) { return stDTPct3Nb(x); }

// The loan lines of the right column; false for a type without them.
bool loanTypeLines(const TcfDataRec& dr, const TYearArrObj& yar, int n, StringList& sl) {
    const TMortgage& m = dr.cfMtgArr[n];
    // The rate shown is the average over the twelve months of year 1, so a rate that changes
    // within that year appears as a blend.
    const double r1 = yar.MYArr[n].MtgInterestPctArrYear[1];
    // Points appear only in a buyer's analysis; for an owner the line is left out, not shown as
    // zero.
    const auto points = [&] {
        if (AnalTypeIsBuyer(dr.cfAnalType))
            addLine(sl, QStringLiteral("Points"), stDTPct1Nb(GetMtgPointsPctFromDR(n, dr)));
    };
    // Laid out as a sum, but nothing is added here: the index and the full rate come from the year
    // arrays and the margin from the loan record.
    const auto armLines = [&] {
        points();
        addLine(sl, QStringLiteral("  Index"), pct3(yar.MYArr[n].MtgFloatingIndexPctArrYear[1]));
        addLine(sl, QStringLiteral("+ Margin"), pct3(m.MtgArmMargin));
        addLine(sl, QStringLiteral("= Fully Indexed Rate"), pct3(r1));
    };
    const QString seeFinancing = QStringLiteral("See Financing Spreadsheet for loan details");
    switch (m.MtgType) {
        case T::FixedFullyAmortized:
            points();
            addLine(sl, QStringLiteral("Interest Rate "), pct3(r1));
            if (m.MtgExtraPayment != 0)
                addLine(sl, QStringLiteral("Extra Monthly Payment"), stcfDTMNb(m.MtgExtraPayment));
            return true;
        case T::FixedInterestOnly:
        case T::FixedInterestToAccrue:
        case T::HardMoney:
            points();
            addLine(sl, QStringLiteral("Interest Rate "), pct3(r1));
            return true;
        case T::FixedInterestOnlyFirst:
            points();
            addLine(sl, QStringLiteral("Interest Only Months"), stMonthsToStr(m.MtgInterestOnlyMonths));
            addLine(sl, QStringLiteral("Interest Rate Year 1"), pct3(r1));
            return true;
        case T::FixedInterestOnlyVariable:
            points();
            addLine(sl, QStringLiteral("Interest Rate Year 1"), pct3(r1));
            return true;
        case T::ArmFullyAmortized:
        case T::ArmInterestOnly:
        case T::InterimArmInterestOnlyFirst:
            armLines();
            return true;
        case T::OptionArmMinPayment:
            armLines();
            // An empty value lets the sentence stand alone in the label column.
            addLine(sl, seeFinancing, QString());
            return true;
        case T::InterimArmFixedFirst:
            points();
            addLine(sl, seeFinancing, QString());
            return true;
        default:
            // Nothing has been added to the list at this point. The caller records the type as
            // invalid and still builds the rest of the schedule.
            return false;
    }
}

// ---- Printing

void setTableTabs(TBaseReport& R, const TPropReportRec& PRR, bool hasMtgIns) {
    rpClearTabsSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    R.SetTab(R.SectionLeft(), pjLeft, kYearWidth, kTabMargin, rpFrameNone, 0);
    const double w = hasMtgIns ? kMoneyWidthWithIns : kMoneyWidth;
    // One tab per money column. Together with the year tab this makes 7 or 6, which must match the
    // cell counts of AmortTableHeaders and AmortTableCells.
    const int money = hasMtgIns ? 6 : 5;
    for (int i = 0; i < money; ++i)
        R.SetTab(-1, pjRight, w, kTabMargin, rpFrameNone, 0);
}

// The last cell is printed by the call that ends the line, so a row must have at least one cell.
void printRow(TBaseReport& R, const QStringList& cells) {
    for (int i = 0; i + 1 < cells.size(); ++i)
        R.PrintTab(cells[i]);
    R.PrintTabLn(cells.last());
}

// The column header row and the empty line under it; the rows start below.
void printTableHeader(TBaseReport& R, TPropReportRec& PRR, bool hasMtgIns) {
    setTableTabs(R, PRR, hasMtgIns);
    R.SetBold(true);
    printRow(R, AmortTableHeaders(hasMtgIns));
    SetSectionTopPos(R, PRR, R.YPos() - R.FontHeight());
    R.Println(QString());
    R.SetBold(false);
    SetSectionTopPos(R, PRR, R.YPos() + 0.05);
    rpSetLineSpacingDefault(R);
    R.ResetSectionsToMargins();
    rpSetMemoWidthToSection(R);
    // The sections have just been reset to the margins and the first tab is placed from the
    // section's left edge, so the tabs are set again for the rows.
    setTableTabs(R, PRR, hasMtgIns);
}

void printTableTop(TBaseReport& R, TPropReportRec& PRR, double top, const QString& title, bool hasMtgIns) {
    BeginDataSectionAt(R, PRR, top);
    PrintSectionHeader(R, PRR, title);
    printTableHeader(R, PRR, hasMtgIns);
}

// Starts from the margins so that a second column is not offset from the first. It leaves the
// print position below its last line, which the caller reads to find the longer column.
void printLoanColumn(TBaseReport& R, const TPropReportRec& PRR, double left, double top, const StringList& lines) {
    R.ResetSectionsToMargins();
    R.SetSectionLeft(left);
    R.SetSectionTop(top);
    R.Home();
    rpSetMemoWidthToSection(R);
    rpClearTabsSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    R.SetTab(R.SectionLeft(), pjLeft, kLabelWidth, kTabMargin, rpFrameNone, 0);
    R.SetTab(-1, pjRight, kValueWidth, kTabMargin, rpFrameNone, 0);
    for (int i = 0; i < lines.count(); ++i)
        rpPrintTwoTabsLn(R, stExtractBarField(1, lines[i]), stExtractBarField(2, lines[i]));
}

void printSchedulePage(TBaseReport& R, const TReportBundle& bundle, const TAmortSchedule& s) {
    rpNewPage(R);
    TPropReportRec PRR;
    InitPropReportRec(PRR, prSetFirstPass);
    PrintLogoPhotoPageHeaderGO(R, bundle.get(), kAmortScheduleTitle, PRR);

    // The loan's data.
    BeginDataSectionAt(R, PRR, R.SectionTop() + kLoanSectionGap);
    PrintSectionHeader(R, PRR, s.SectionTitle);
    // Saved before either column is printed, since printing the left one moves the position and
    // the right one must start at the same height.
    const double columnsTop = PRR.prTopPos + 0.05;
    const double left = R.SectionLeft();
    printLoanColumn(R, PRR, left, columnsTop, s.LeftLines);
    const double y1 = R.YPos();
    // The message does not stop the page; the right column is printed with whatever lines it has.
    if (s.InvalidType)
        viErrorMsg(QStringLiteral("PrintAmortizationSchedule, invalid MtgType"));
    printLoanColumn(R, PRR, left + kRightColumnOffset, columnsTop, s.RightLines);
    const double y2 = R.YPos();
    R.ResetSectionsToMargins();
    rpSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    // Continues below the longer column: if the left one ends at 3.1 and the right one at 3.4, the
    // next section starts from 3.4.
    R.SetYPos(std::max(y1, y2));
    BeginNextSection(R, PRR);

    // The table; a row that does not fit above the footer goes to a new page.
    printTableTop(R, PRR, R.SectionTop() + kTableSectionGap, kAmortTableTitle, s.HasMtgIns);
    for (const QStringList& cells : s.Cells) {
        const double footer = GetPageFooterHeight(R);
        setTableTabs(R, PRR, s.HasMtgIns);
        // The small tolerance keeps a row that fits exactly from being pushed to a new page by
        // floating-point error.
        if (R.YPos() + R.FontHeight() > R.SectionBottom() - footer + 1e-9) {
            // The footer belongs to the page being closed, so it is printed before the page ends.
            // The report record is then set up afresh for the new page, and the table header is
            // repeated there.
            PrintPageFooter(R, PRR);
            rpEndPage(R);
            rpNewPage(R);
            InitPropReportRec(PRR, prSetFirstPass);
            PrintLogoPhotoPageHeaderGO(R, bundle.get(), kAmortScheduleTitle + QStringLiteral(" Cont."), PRR);
            PRR.prLastColHeader = kAmortTableTitle;  // the header reads "<title> Cont."
            printTableTop(R, PRR, R.SectionTop() + kLoanSectionGap, kAmortTableTitle, s.HasMtgIns);
        }
        printRow(R, cells);
    }
    PrintPageFooter(R, PRR);
    rpEndPage(R);
}

}  // namespace

int GetAmortizationYearCount(const TcfDataRec& DR, const TYearArrObj& YAR, int n) {
    // The limit takes no account of n: both loans share the longest term, cut to whole years, so
    // the shorter loan can reach years in which it has no figures.
    int years = int(std::trunc(GetMaxMtgTermFromDR(DR)));
    years = std::clamp(years, 0, MaxYearArr);
    if (n < 1 || n > 2)
        return 0;
    // Stops before the first year whose balance is below zero: if year 8 ends at -20, the count is
    // 7. A balance of zero does not stop it; the builder leaves out empty years itself.
    for (int y = 1; y <= years; ++y)
        if (cleanBalance(YAR.MYArr[n].MtgLoanBalanceArrEndYear[y]) < 0)
            return y - 1;
    return years;
}

QStringList AmortTableHeaders(bool hasMtgIns) {
    QStringList h{QStringLiteral("Year"), QStringLiteral("Payment"), QStringLiteral("Principal"),
                  QStringLiteral("Interest")};
    if (hasMtgIns)
        h << QStringLiteral("Mtg. Ins.");
    h << QStringLiteral("Total Paid") << QStringLiteral("Loan Balance");
    return h;
}

QStringList AmortTableCells(const TAmortTableRow& row, bool hasMtgIns) {
    // The total and the balance are blank because the regular row of the same year, directly
    // above, already shows them. The blanks keep the cell count equal to the number of tabs.
    if (row.Balloon) {
        QStringList c{QStringLiteral("Balloon"), stcfDTMNb(row.Payment), stcfDTMNb(row.Principal),
                      stcfDTMNb(row.Interest)};
        if (hasMtgIns)
            c << QString();
        c << QString() << QString();
        return c;
    }
    QStringList c{QStringLiteral("  ") + QString::number(row.Year), stcfDTMNb(row.Payment), stcfDTMNb(row.Principal),
                  stcfDTMNb(row.Interest)};
    if (hasMtgIns)
        c << stcfDTMNb(row.MtgIns);
    c << stcfDTMNb(row.TotalPaid) << stcfDTMNb(row.Balance);
    return c;
}

namespace {

// The month of year y in which mortgage n is paid off by a payment larger
// than its regular one (an interest-only loan or a loan due before it is
// amortized), or 0.
int balloonMonth(const TMtgMonthArrRec& a, int y) {
    // Month 1 is passed over because the test reads the payment of the month before.
    for (int m = std::max(12 * y - 11, 2); m <= 12 * y && m <= MaxMonthArr; ++m) {
        const double begin = a.MtgLoanBalanceArrBeginMonth[m];
        // Only a month that opens with a positive balance and closes at zero can be the payoff
        // month.
        if (maIsZero(begin) || begin < 0 || !maIsZero(cleanBalance(a.MtgLoanBalanceArrEndMonth[m])))
            continue;
        const double regular = a.MtgDebtSvcArrMonth[m - 1];
        // Both tests must hold. After payments of 600, a last payment of 100600 with 100000 of
        // principal is a balloon; a last payment of 600 with 597 of principal is not. The half
        // cent absorbs rounding differences.
        return a.MtgDebtSvcArrMonth[m] > regular + 0.005 && a.MtgPrincipalArrMonth[m] > regular ? m : 0;
    }
    return 0;
}

// A fixed interest-only loan is interest-only for its whole term.
QString sectionTitle(const TcfDataRec& dr, int n) {
    const TMortgage& m = dr.cfMtgArr[n];
    QString desc = GetMtgTypeDesc(n, dr);
    const bool namesMonths = m.MtgType == T::FixedInterestOnly || m.MtgType == T::FixedInterestOnlyFirst ||
                             m.MtgType == T::InterimArmInterestOnlyFirst;
    // Only a title whose months were not entered is corrected. With 0 entered and a term of 60
    // months, an ending of " 0 months" becomes " 60 months"; a description that ends otherwise
    // stays as it is.
    if (namesMonths && m.MtgInterestOnlyMonths <= 0) {
        const int months =
            m.MtgType == T::FixedInterestOnly ? GetMtgTermMonths(n, dr) : GetMtgInterestOnlyMonths(n, dr);
        const QString zero = QStringLiteral(" %1 months").arg(stIntToStr(m.MtgInterestOnlyMonths));
        if (desc.endsWith(zero))
            desc = desc.left(desc.size() - zero.size()) + QStringLiteral(" %1 months").arg(stIntToStr(months));
    }
    return QStringLiteral("%1 %2").arg(desc, GetCloneDescLine(QStringLiteral("("), dr, QStringLiteral(")")));
}

}  // namespace

bool BuildAmortizationSchedule(const TPropGO& GO, int n, TAmortSchedule& out) {
    // Cleared first, so a call that returns false leaves an empty schedule and not the previous
    // loan's data.
    out = TAmortSchedule{};
    if (!GO.Prop || !GO.YAR || n < 1 || n > 2)
        return false;
    const TcfDataRec& dr = GO.Prop->DR;
    if (!MtgDataValidNoMsg(n, dr))
        return false;
    const TYearArrObj& yar = *GO.YAR;
    const TMortgage& m = dr.cfMtgArr[n];
    // Held until the function returns, so it spans the money texts made below, including the table
    // cells.
    const RoundDollarsScope rounding(dr.cfRoundDollars);
    out.MtgNum = n;
    out.SectionTitle = sectionTitle(dr, n);
    addLine(out.LeftLines, QStringLiteral("Loan Amount"), stcfDTMNb(GetMtgLoanAmountFromDR(n, dr)));
    addLine(out.LeftLines, QStringLiteral("Loan to Value (LTV)"), stDTPct2Nb(GetMtgLTVFromDR(n, dr)));
    if (m.MtgAmortPeriod != 0)
        addLine(out.LeftLines, QStringLiteral("Amortization Period"), stYearsToStr(m.MtgAmortPeriod));
    addLine(out.LeftLines, QStringLiteral("Term (Due Date)"), stYearsToStr(m.MtgTerm));
    out.InvalidType = !loanTypeLines(dr, yar, n, out.RightLines);

    out.HasMtgIns = GetMtgPMIMonthlyPctIfAllowed(n, dr) != 0;
    out.YearCount = GetAmortizationYearCount(dr, yar, n);
    const TMtgYearArrRec& a = yar.MYArr[n];
    double totalPaid = 0;
    for (int y = 1; y <= out.YearCount; ++y) {
        // The total grows by whole years while the other payment columns show a monthly average:
        // 12000 a year appears as 1000, with a total of 36000 after three years. Insurance is not
        // added to it here.
        totalPaid += a.MtgAnnualDebtSvcArrYear[y];
        TAmortTableRow row;
        row.Year = y;
        row.Payment = a.MtgAnnualDebtSvcArrYear[y] / 12;
        row.Principal = a.MtgPrincipalArrYear[y] / 12;
        row.Interest = a.MtgInterestArrYear[y] / 12;
        row.MtgIns = a.MtgPMIMonthlyDollarsArrYear[y] / 12;
        row.TotalPaid = totalPaid;
        row.Balance = cleanBalance(a.MtgLoanBalanceArrEndYear[y]);
        // Leaves out years without any loan activity, such as those after payoff. Insurance is not
        // part of this test.
        if (row.Payment == 0 && row.Principal == 0 && row.Interest == 0 && row.Balance == 0)
            continue;
        // Month arrays are optional; without them no balloon is looked for and the year's figures
        // stay plain averages.
        const int last = GO.AR ? balloonMonth(GO.AR->MMArr[n], y) : 0;
        TAmortTableRow balloon;
        if (last > 0) {
            const TMtgMonthArrRec& mm = GO.AR->MMArr[n];
            // What the last payment pays beyond a regular one.
            const double extra = mm.MtgDebtSvcArrMonth[last] - mm.MtgDebtSvcArrMonth[last - 1];
            // Takes the excess out before averaging, so the row shows the regular payment. Eleven
            // payments of 600 and one of 100600 make 107200; less the extra 100000 that is 7200,
            // or 600 a month.
            row.Payment = (a.MtgAnnualDebtSvcArrYear[y] - extra) / 12;
            row.Principal = (a.MtgPrincipalArrYear[y] - extra) / 12;
            balloon.Year = y;
            balloon.Balloon = true;
            balloon.Payment = mm.MtgDebtSvcArrMonth[last];
            balloon.Principal = mm.MtgPrincipalArrMonth[last];
            balloon.Interest = mm.MtgInterestArrMonth[last];
            balloon.TotalPaid = totalPaid;
        }
        // Rows and cells are appended together, so the same index refers to the same line in both
        // lists. The balloon follows the row of its year.
        out.Rows.push_back(row);
        out.Cells.push_back(AmortTableCells(row, out.HasMtgIns));
        if (balloon.Balloon) {
            out.Rows.push_back(balloon);
            out.Cells.push_back(AmortTableCells(balloon, out.HasMtgIns));
        }
    }
    return true;
}

void PrintAmortizationSchedule(int Selector, TBaseReport& R, TPropGO& GO, TPageRec& /*PageRec*/) {
    if (!GO.Prop || !GO.YAR)
        return;
    // Must come before building, which only reads the stored arrays.
    CalcGO(GO);
    const TReportBundle bundle(GO.Prop);
    const RoundDollarsScope rounding(GO.Prop->DR.cfRoundDollars);
    QList<int> mortgages;
    // 1 or 2 prints that loan, 3 or more prints both in order, and 0 or less prints nothing.
    if (Selector == 1 || Selector == 2)
        mortgages << Selector;
    else if (Selector >= 3)
        mortgages << 1 << 2;
    for (int n : mortgages) {
        TAmortSchedule s;
        // A loan without valid data is skipped and takes no page.
        if (BuildAmortizationSchedule(GO, n, s))
            printSchedulePage(R, bundle, s);
    }
}

void PrintMtgAmortizationReport(int mtgSelector, int /*option*/, TPropGO& GO) {
    auto R = std::make_unique<TBaseReport>();
    try {
        CalcGO(GO);
        TPageRec pageRec;
        PrintAmortizationSchedule(mtgSelector, *R, GO, pageRec);
    } catch (...) {
        // Pages finished before the failure are still shown and the temporary data is cleared, as
        // on the normal path; the exception then goes on to the caller.
        rpShowReportAndClearTemp(*R);
        throw;
    }
    rpShowReportAndClearTemp(*R);
}
