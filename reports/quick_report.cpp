/*
 * Prints a one-page summary of a property for one year and shows it. PrintQuickAnalysisReport owns
 * the report object and turns a failure into a message, while PrintQuickAnalysisPage lays out the
 * page. The sections share one TPropReportRec, whose prTopPos carries the vertical position from
 * one to the next, so their order matters: the input data comes first, and the position it leaves
 * is the common top of the two lower sections. The figures are read from the property and its
 * month and year arrays, which must already be calculated.
 */
#include "reports/quick_report.h"

#include "analysis/core/quick_rules.h"
#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_rates.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "reports/engine/rp_base.h"
#include "reports/engine/rp_procs.h"
#include "reports/writer/print_prim.h"
#include "reports/writer/print_vars.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace {

constexpr double kTabMargin = 3;           // hundredths of an inch
constexpr double kRightColumnOffset = 4.4;  // inches from the left column
constexpr double kBelowInputs = 0.3;

using Line = std::pair<QString, QString>;

// The first tab is placed at the current section left edge, so a caller that shifts the section
// has to do so before calling this.
void setLabelValueTabs(TBaseReport& R, const TPropReportRec& PRR, double valueWidth) {
    rpClearTabsSetFont(R, PRR.prDataFontName, PRR.prDataFontSize, 0);
    R.SetTab(R.SectionLeft(), pjLeft, 2.0, kTabMargin, rpFrameNone, 0);
    R.SetTab(-1, pjRight, valueWidth, kTabMargin, rpFrameNone, 0);
}

void printLines(TBaseReport& R, const QList<Line>& lines) {
    for (const Line& l : lines)
        rpPrintLabelValue(R, l);
}

// Prints the left column, notes where it ended, then goes back to the same top for the right
// column. BeginNextSection at the end moves on from the lower of the two ends.
void PrintQuickInputData(TBaseReport& R, TPropReportRec& PRR, const TAllObj& AO) {
    const TProperty& prop = *AO.Prop;
    const TcfDataRec& dr = prop.DR;
    // The loan rows describe mortgage 1 alone, whereas the loan payments in the cash flow section
    // come from the array for all mortgages.
    const TMortgage& mtg = dr.cfMtgArr[1];
    ResetSectionsAndDataFont(R, PRR);
    RestoreSectionTopPos(R, PRR);
    PrintSectionHeader(R, PRR, QStringLiteral("Input Data"));

    RestoreSectionTopPos(R, PRR);
    setLabelValueTabs(R, PRR, 1.1);
    // The interest rate and the debt service are those of month 1, whatever year the page is
    // printed for.
    QList<Line> left = {
        {QStringLiteral("Number of Units"), stIntToStrCommas2(maSafeTrunc(dr.cfNumUnits))},
        {QStringLiteral("Purchase Price"), stDTM0(dr.cfBuyerPrice)},
        {QStringLiteral("Down Pmt (% of Price)"), QuickPctText(GetMtgDownPmtPctFromDR(1, dr))},
        {QStringLiteral("Down Payment"), stDTM0(GetMtgDownPmtDollarFromDR(1, dr))},
        {QStringLiteral("Loan Amount"), stDTM0(GetMtgBaseLoanAmount(1, mtg, dr))},
        {QStringLiteral("Mortgage Type"), GetQuickMtgTypeText(mtg.MtgType)},
        {QStringLiteral("Interest Rate"), QuickInterestText(GetMtgInterestPctAtMonth(1, dr, 1))},
        {QStringLiteral("Loan Term (Years)"), stDblToStrCommas1BlankZero(mtg.MtgTerm)},
        {QStringLiteral("Monthly Debt Service"), stcfDTMNb(AO.AR->MMArr[1].MtgDebtSvcArrMonth[1])},
    };
    // This loan type adds a tenth row to the nine above, so the height of the column is not fixed.
    if (mtg.MtgType == TcfMtgType::FixedInterestOnlyFirst)
        left << Line{QStringLiteral("Interest-only Months"), stDblToStrCommas0BlankZero(mtg.MtgInterestOnlyMonths)};
    printLines(R, left);
    // Has to be read before the right column moves the position back to the top.
    const double y1 = R.YPos();

    RestoreSectionTopPos(R, PRR);
    R.SetSectionLeft(R.SectionLeft() + kRightColumnOffset);
    R.Home();
    setLabelValueTabs(R, PRR, 1.0);
    // The expenses are a percent of the rent (the gross operating income), as the page says.
    printLines(R, {
                      {QStringLiteral("Vacancy Loss Pct."), QuickPctText(prop.IR.cfEstVacancyPct)},
                      {QStringLiteral("Expenses (% of Rent)"), QuickPctText(prop.ER.cfEstExpenses)},
                      {QStringLiteral("Investor's Tax Rate"), stDTPct0(dr.cfInvestorTaxPct)},
                  });
    // The left column has nine or ten rows and the right one three. Without the maximum the next
    // section would start beside the left column's last rows.
    R.SetYPos(std::max(y1, R.YPos()));
    BeginNextSection(R, PRR);
}

// Both lower sections start at X, the left one at the margin, the right one
// kRightColumnOffset further.
void beginLowerSection(TBaseReport& R, TPropReportRec& PRR, double X, double leftOffset, const QString& title) {
    // X is written back each time because printing a section can move prTopPos; the second section
    // would otherwise start below the first instead of beside it.
    PRR.prTopPos = X;
    ResetSectionsAndDataFont(R, PRR);
    RestoreSectionTopPos(R, PRR);
    rpSetSectionTopBelowYPos(R, kBelowInputs);
    R.Home();
    if (leftOffset > 0) {
        R.SetSectionLeft(R.SectionLeft() + leftOffset);
        // SectionLeft() already includes the offset here, and the right edge is a position, not a
        // width. With a margin of 0.5 the section runs from 4.9 to 7.9.
        R.SetSectionRight(R.SectionLeft() + 3.0);
    } else {
        R.SetSectionRight(3.0);
    }
    R.Home();
    PrintSectionHeader(R, PRR, title);
    setLabelValueTabs(R, PRR, 1.0);
}

// Nothing is added up here: each amount, the cash flow included, is read from the year arrays at
// y, and the signs are only text in front of it.
void PrintQuickCashFlow(TBaseReport& R, TPropReportRec& PRR, double X, const TYearArrObj& yar, int y) {
    beginLowerSection(R, PRR, X, 0, QStringLiteral("Annual Cash Flow Before Tax"));
    printLines(R, {
                      {QStringLiteral("Gross Scheduled Income"), stDTM0(yar.cfGSIArrYear[y])},
                      {QStringLiteral("- Loan Payments"), QStringLiteral("- ") + stDTM0(yar.cfAllMtgAnnualDebtSvcArrYear[y])},
                      {QStringLiteral("- Vacancy Loss"), QStringLiteral("- ") + stDTM0(yar.cfVacancyArrYear[y])},
                      {QStringLiteral("- Expenses"), QStringLiteral("- ") + stDTM0(yar.cfTotalExpensesArrYear[y])},
                      {QStringLiteral("= Cash Flow"), QStringLiteral("= ") + stDTM0(yar.cfBeforeTaxCashFlowArrYear[y])},
                  });
}

// Cash on Cash is read from aoYar and the other three figures from yar. Both parameters have the
// same type, so the compiler won't notice if they are swapped.
void PrintQuickIndicators(TBaseReport& R, TPropReportRec& PRR, double X, const TYearArrObj& aoYar,
                          const TYearArrObj& yar, int y) {
    beginLowerSection(R, PRR, X, kRightColumnOffset, QStringLiteral("Before Tax Indicators"));
    printLines(R, {
                      {QStringLiteral("Cap Rate"), stDTPct2(yar.cfCapRateArrBeginYear[y])},
                      {QStringLiteral("Gross Rent Multiplier"), stDblToStrCommas2BlankZero(yar.cfGRMArrBeginYear[y])},
                      {QStringLiteral("Cash on Cash"), stDTPct2(aoYar.cfBeforeTaxCashOnCashArrYear[y])},
                      {QStringLiteral("Debt Coverage Ratio"), stDblToStrCommas2BlankZero(yar.cfDCRArrBeginYear[y])},
                  });
    BeginNextSection(R, PRR);
}

}  // namespace

void PrintQuickAnalysisPage(TBaseReport& R, int Year, const TAllObj& AO, const TYearArrObj& YAR) {
    // The section functions dereference these three pointers without checking them.
    if (!AO.Prop || !AO.AR || !AO.YAR)
        return;
    const TProperty& prop = *AO.Prop;
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    // The year indexes the arrays directly, so it is brought into range first. The title uses the
    // same value: a Year of 0 prints as Year 1.
    const int y = std::clamp(Year, 1, QuickMaxYears);
    rpNewPage(R);
    TPropReportRec PRR;
    InitPropReportRec(PRR, prSetFirstPass);
    const TPrintBundle bundle{&prop, nullptr};
    PRR.prPageHeader = QStringLiteral("Quick Analysis for %1, Year %2").arg(prop.DR.cfAddress).arg(y);
    PrintTitlePageHeaderAO(R, &bundle, PRR.prPageHeader, PRR);
    PrintQuickInputData(R, PRR, AO);
    // Has to be taken between the two calls: PrintQuickInputData sets it, and the lower sections
    // change it again.
    const double X = PRR.prTopPos;
    PrintQuickCashFlow(R, PRR, X, *AO.YAR, y);
    PrintQuickIndicators(R, PRR, X, *AO.YAR, YAR, y);
    PrintPageFooter(R, PRR);
    rpEndPage(R);
}

void PrintQuickAnalysisReport(int Year, TAllObj& AO, TYearArrObj& YAR) {
    auto R = std::make_unique<TBaseReport>();
    QString failure;
    bool failed = false;
    try {
        PrintQuickAnalysisPage(*R, Year, AO, YAR);
        rpShowReportAndClearTemp(*R);
    } catch (const std::exception& e) {
        failed = true;
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        // The reason stays empty here, so the message below shows the function name alone.
        failed = true;
    }
    if (failed) {
        // Frees the partly printed report before the message appears; it is not shown afterwards.
        R.reset();
        viExceptionMsg(failure.isEmpty() ? QStringLiteral("PrintQuickAnalysisReport")
                                         : QStringLiteral("PrintQuickAnalysisReport;;") + failure);
    }
}
