/*
 * Ties each change handler to an edit mode, a length limit and its edit boxes in one constant
 * table, and finds a box's row by the box's name. ChangeBodies hands out a view of the table and
 * ChangeBodyOf a pointer into it, so neither result is the caller's to free.
 */
#include "entry/change_bodies.h"

namespace {

// A box belongs in one row only, because the lookup stops at its first match. Rows with equal mode
// and length stay apart when their handlers differ: DollarChange and DblChange both use edcfDTM2Nb
// with 14.
const TChangeBody kBodies[] = {
    {"DollarChange", edcfDTM2Nb, 14,
     {"PropBuyerPurchasePriceEdit", "PropSellerPurchasePriceEdit", "PropSellerCurrentValueEdit", "EstGSIEdit",
      "EstOIncomeEdit", "EstExpEdit", "ExpTaxDolEdit", "ExpInsuranceDolEdit", "ExpMgtFeeDolEdit",
      "ExpRepairMaintEdit", "RepResDollarsEdit", "RepResBuyerFundingEdit", "RepResSellerFundingEdit",
      "BuyerIncomeEdit", "BuyerClosingCostsDollarEdit", "retInvestingDollarsEdit", "retDollarsToRetireEdit",
      "FixFlipPurchasePriceEdit", "FixFlipAfterRepairValueEdit"}},
    {"DblChange", edcfDTM2Nb, 14,
     {"AssumeImprovCostRecYrsEdit", "AssumePersonalCostRecYrsEdit", "ffRECommissionEdit",
      "QuickInterestOnlyMonthsEdit", "CostRecPersonalCostRecYrsEdit", "CostRecImprovCostRecYrsEdit"}},
    {"QuickDbl0EditChange", edcfDTM2Nb, 14, {"QuickAmortPeriodEdit"}},
    {"QuickDollar0Change", edDTM0Nb, 14, {"QuickGSIEdit", "QuickPriceEdit"}},
    {"IntegerChange", edIntNb, 10, {"FixFlipEstHoldMonthsEdit", "retCurrentAgeEdit", "retRetirementAgeEdit"}},
    {"QuickPct0EditChange", edDTPct0Nb, 5,
     {"QuickAppreciationEdit", "QuickDownPmtPctEdit", "QuickExpensesEdit", "QuickVacancyEdit"}},
    {"Pct1Change", edDTPct1Nb, 5,
     {"EstVacancyEdit", "EstGSIEscalatorEdit", "EstOIncomeEscEdit", "EstExpensesEscEdit", "ItmExpensesEscEdit",
      "ExpTaxPctEdit", "ExpInsurancePctEdit", "ExpMgtFeePctEdit", "CostToSellPctEdit", "AppreciationEdit",
      "FutureValueEdit1", "FutureValueEdit2", "FutureValueEdit3", "FutureValueEdit4", "BankCDPctEdit",
      "MutualFundPctEdit", "NpvDiscountRateEdit", "MIRRFinanceRateEdit", "MirrReinvestRateEdit",
      "FedCapGainTaxRateEdit", "StateCapGainTaxRateEdit", "CostRecTaxRateEdit", "ItmOtherIncEscEdit",
      "ItmGsiEscEdit"}},
    {"QuickPct1EditChange", edDTPct1Nb, 5, {"QuickInterestEdit"}},
    {"Pct2Change", edDTPct2Nb, 6, {"RepResPctGOIEdit"}},
    {"IncExpSellerPurchaseDateEditChange", edDate, 14, {"PropSellerPurchaseDateEdit"}},
    // A count of units: whole, never negative (a sign is refused as it is typed).
    {"QuickNumUnitsEditChange", edIntComma, 4, {"QuickNumUnitsEdit"}},
};

}  // namespace

std::span<const TChangeBody> ChangeBodies() { return kBodies; }

// Compares whole names, case included, row by row: "QuickPriceEdit" gives the QuickDollar0Change
// row with edDTM0Nb and 14, while "quickpriceedit" matches nothing and gives nullptr.
const TChangeBody* ChangeBodyOf(const QString& control) {
    for (const TChangeBody& body : kBodies)
        for (const char* name : body.controls)
            if (control == QLatin1String(name))
                return &body;
    return nullptr;
}
