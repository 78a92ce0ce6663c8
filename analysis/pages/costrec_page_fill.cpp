/*
 * Works out the texts, captions and colours of the cost recovery page as a PageFill keyed by box
 * name, with no widget touched. CostRecPanelsFill takes the purchase data from prop.DR, the basis
 * from prop.CO and the yearly amounts from yar, so the property has to be calculated before the
 * call. The rehab total goes into both the price caption and the price value, which keeps label
 * and number in step.
 */
#include "analysis/pages/costrec_page_fill.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "entry/page_movers.h"
#include "model/desc_amount.h"
#include "model/mortgage_amounts.h"
#include "model/result_arrays.h"

#include <cmath>

namespace {

// The total is a sum of doubles, so it is compared with a tolerance: 0.000004 counts as no rehab
// costs and leaves them out of the caption.
bool rehabIsZero(double total) { return std::fabs(total) < 0.00001; }

}  // namespace

double CostRecRehabTotal(const TProperty& prop) { return daSumRecArr(prop.DR.ffRehabRecArr); }

QString CostRecPriceCaption(const TProperty& prop) {
    const QString price = GetAcquirePriceStrFromDR(prop.DR);
    if (rehabIsZero(CostRecRehabTotal(prop)))
        return QStringLiteral("%1 $").arg(price);
    return QStringLiteral("%1 + %2 $").arg(price, QStringLiteral("Rehab Costs"));
}

PageFill CostRecPanelsFill(const TProperty& prop, const TYearArrObj& yar) {
    PageFill fill;
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TcfDataRec& dr = prop.DR;
    const double basis = prop.CO.cfBasisAtAcquisition;

    // The cost basis at acquisition.
    const double rehab = CostRecRehabTotal(prop);
    fill.setCaption(QStringLiteral("CostRecPurchasePriceLbl"), CostRecPriceCaption(prop));
    fill.setText(QStringLiteral("CostRecPurchasePriceValue"), stcfDTMNb(GetAcquirePriceFromDRDbl(dr) + rehab));
    fill.setText(QStringLiteral("CostRecClosingCostsValue"), stcfDTMNb(GetTotalClosingCostsDollar(dr)));
    const double adjustments = GetBasisAdjTotalLessSellerReserves(prop);
    fill.setText(QStringLiteral("BasisAdjDlg"), stcfDTM(adjustments));
    // Black is set as well as red, so a refill after a negative total puts the colour back. Zero
    // shows black.
    fill.look(QStringLiteral("BasisAdjDlg")).colour = adjustments < 0 ? LookRed : LookBlack;
    fill.setText(QStringLiteral("CostRecBasisValue"), stcfDTMNb(basis));

    // Its allocation.
    const struct {
        const char* dollars;
        const char* pct;
        double value;
    } parts[] = {
        {"LandDollarDlg", "LandPctDlg", dr.cfLand},
        {"ImprovDollarDlg", "ImprovPctDlg", dr.cfImprov},
        {"PersonalDollarDlg", "PersonalPctDlg", dr.cfPersonal},
    };
    // One stored number per part feeds both conversions; cfUseBasisPct says whether it is a
    // percent of the basis or dollars.
    for (const auto& p : parts) {
        fill.setText(QLatin1String(p.dollars), stcfDTMNb(GetDollarsFromPctOrDollars(dr.cfUseBasisPct, p.value, basis)));
        fill.setText(QLatin1String(p.pct), stDTPct1Nb(GetPctFromDollarsOrPct(dr.cfUseBasisPct, p.value, basis)));
    }
    // This is the basis itself, not the sum of the three parts above.
    fill.setText(QStringLiteral("CostRecAllocBasisValue"), stcfDTMNb(basis));

    // The recovery periods, on both pages, as the taxes mover shows them.
    PageTexts years;
    // Takes the first two movers of the taxes table, which must stay the ones for the two boxes
    // read below.
    FillBoxes(prop, years, TaxesBoxMovers().first(2));
    const QString improvYears = years.text(QStringLiteral("AssumeImprovCostRecYrsEdit"));
    const QString personalYears = years.text(QStringLiteral("AssumePersonalCostRecYrsEdit"));
    fill.setText(QStringLiteral("CostRecImprovCostRecYrsEdit"), improvYears);
    fill.setText(QStringLiteral("AssumeImprovCostRecYrsEdit"), improvYears);
    fill.setText(QStringLiteral("CostRecPersonalCostRecYrsEdit"), personalYears);
    fill.setText(QStringLiteral("AssumePersonalCostRecYrsEdit"), personalYears);

    // The yearly amounts.
    const double midMonth = yar.cfCostRecImprovArrYear[1];
    // Year 2 serves as the annual amount, while year 1 gives the mid-month one. In a seller
    // analysis a year-1 amount of 12,000 is shown as 11,500.
    fill.setText(QStringLiteral("CostRecImprovAnnualValue"), stcfDTMNb(yar.cfCostRecImprovArrYear[2]));
    fill.setText(QStringLiteral("CostRecImprovMidMonthValue"),
                 stcfDTMNb(AnalTypeIsSeller(dr.cfAnalType) ? midMonth * OwnerMidMonthFactor : midMonth));
    fill.setText(QStringLiteral("CostRecPersonalAnnualValue"), stcfDTMNb(yar.cfCostRecPersonalArrYear[2]));
    return fill;
}
