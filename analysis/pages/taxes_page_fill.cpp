/*
 * Works out the taxes page from the property and two measured heights: the mover's texts fill the
 * boxes, then the investor's status decides which lines show and how far the panels close up.
 */
#include "analysis/pages/taxes_page_fill.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "entry/page_movers.h"

#include <cmath>

int TaxesShrink(const TTaxesPageHeights& heights) {
    // Each term is truncated on its own before the sum: heights of 22 and 17 give 22 + 30 (from
    // 30.6) = 52.
    return int(std::trunc(heights.incomeEdit)) + int(std::trunc(1.8 * heights.allowanceLabel));
}

PageFill TaxesPageFill(const TProperty& prop, const TTaxesPageHeights& heights) {
    PageFill fill;
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TcfDataRec& dr = prop.DR;
    // The periods, the rates, the income and the status as the mover reads them.
    fill.values = FillPageTexts(prop, deTaxesPage);

    fill.setVisible(QStringLiteral("TaxesProceedsGB"), true);
    fill.setVisible(QStringLiteral("InvestorStatusDlg"), true);
    const bool active = dr.cfInvestorStatus == TInvestorStatus::ActiveInvestor;
    fill.setVisible(QStringLiteral("BuyerIncomeEdit"), active);
    fill.setVisible(QStringLiteral("PassiveLossExemptionValue"), active);
    if (active) {
        fill.setText(QStringLiteral("PassiveLossExemptionValue"),
                     stcfDTMNb(GetPassiveLossAllowance(dr.cfInvestorStatus, dr.cfInvestorAnnualIncome)));
        fill.look(QStringLiteral("TaxesCashFlowGB")).heightDelta = 0;
        fill.look(QStringLiteral("TaxesProceedsGB")).offsetY = 0;
    } else {
        fill.setText(QStringLiteral("PassiveLossExemptionValue"), QString());
        // One value serves both panels: the upper one loses e in height and the lower one moves up
        // by e, so the gap between them stays the same.
        const int e = TaxesShrink(heights);
        fill.look(QStringLiteral("TaxesCashFlowGB")).heightDelta = -e;
        fill.look(QStringLiteral("TaxesProceedsGB")).offsetY = -e;
    }
    return fill;
}
